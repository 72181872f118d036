// Scrolling in real pixels: a dialog with a scroll view of coloured items
// and a page container with indicators, written with the XML writer, loaded
// through the factory and drawn by the Zelm wrapper into an RGB565 layer,
// before and after the list is scrolled and the pages are dragged part way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIPageContainer.h"
#include "GUIProperties.h"
#include "GUIScrollBar.h"
#include "GUIScrollView.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

#include "GUITestIDs.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiScrollingPixelsScreen = 0x102030;
const uint32_t cauiScrollingPixelsItems[2] = {0x0000F8, 0xF8FC00};
const uint32_t cauiPages[3] = {0xF80000, 0x00FC00, 0x00FCF8};
const uint32_t cuiScrollingPixelsActive = 0xF8FCF8;
const uint32_t cuiScrollingPixelsInactive = 0x808080;

using TestSupport::Handle;

ImageResource_t ScrollingPixelsImg(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

/// A scroll view (ID 2) at (10, 10), 100 x 100, of ten items 80 x 20 in two
/// colours; a page container (ID 3) at (130, 10), 100 x 80, horizontal, of
/// three pages, with indicators of 8 x 8 at the bottom.
CGUIObject* ScrollingPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 120, Handle(1));
    CGUIScrollView* pkList = new CGUIScrollView(pkDialog, 10, 10, 100, 100, Handle(2));
    for (int i = 0; i < 10; ++i)
    {
        pkList->AddObject(
            new CGUIImage(nullptr, 0, 20.0f * i, 80, 20, ScrollingPixelsImg(1 + i % 2), false, NO_HANDLE));
    }
    CGUIPageContainer* pkPages = new CGUIPageContainer(pkDialog, 130, 10, 100, 80, Handle(3));
    pkPages->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    for (int i = 0; i < 3; ++i) new CGUIImage(pkPages, 0, 0, 100, 80, ScrollingPixelsImg(3 + i), false, NO_HANDLE);
    pkPages->SetIndicatorImages(ScrollingPixelsImg(7), ScrollingPixelsImg(6));
    pkPages->SetIndicatorSize(8, 8);
    return pkDialog;
}

/// Rows 0 ... 119 of column 50 that do not show the list scrolled by iValue
/// inside its clipper (y 10 ... 109) and the screen outside.
unsigned int OffList(CPixelHarness& rkHarness, int iValue)
{
    unsigned int uiOff = 0;
    for (int y = 0; y < 120; ++y)
    {
        const bool bInside = y >= 10 && y < 110;
        const uint32_t uiExpected =
            bInside ? cauiScrollingPixelsItems[((y - 10 + iValue) / 20) % 2] : cuiScrollingPixelsScreen;
        uiOff += rkHarness.PixelRGB(50, static_cast<unsigned int>(y)) != Shown(uiExpected) ? 1u : 0u;
    }
    return uiOff;
}

TEST(ScrollingPixels, AWrittenDialogShowsTheListAndThePagesWhereTheyWereScrolled)
{
    CPixelHarness kHarness(240, 120, false);
    kHarness.UseStandardControls();
    kHarness.Images().Add(1, 80, 20, cauiScrollingPixelsItems[0]);
    kHarness.Images().Add(2, 80, 20, cauiScrollingPixelsItems[1]);
    for (int i = 0; i < 3; ++i) kHarness.Images().Add(3 + i, 100, 80, cauiPages[i]);
    kHarness.Images().Add(6, 8, 8, cuiScrollingPixelsActive);
    kHarness.Images().Add(7, 8, 8, cuiScrollingPixelsInactive);
    for (int iID : {IMG_STDCTRL_SCROLLBAR_BACK_V, IMG_STDCTRL_SCROLLBAR_SLD_V, IMG_STDCTRL_BUTTON_UP,
                    IMG_STDCTRL_BUTTON_DOWN, IMG_STDCTRL_SCROLLBAR_BACK_H, IMG_STDCTRL_SCROLLBAR_SLD_H,
                    IMG_STDCTRL_BUTTON_LEFT, IMG_STDCTRL_BUTTON_RIGHT})
    {
        kHarness.Images().Add(iID, 20, 20, 0x404040);
    }
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(ScrollingPixelsDialog());
    CGUIScrollView* pkList = dynamic_cast<CGUIScrollView*>(pkRoot->GetObjectByID(Handle(2), false));
    CGUIPageContainer* pkPages = dynamic_cast<CGUIPageContainer*>(pkRoot->GetObjectByID(Handle(3), false));
    ASSERT_NE(pkList, nullptr);
    ASSERT_NE(pkPages, nullptr);
    kHarness.Clear(cuiScrollingPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("scrolling");

    // The list from its first item, cut at the clipper; the vertical bar
    // beside it (x 90 ... 109), no horizontal bar.
    EXPECT_EQ(OffList(kHarness, 0), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 90, 110, 0x404040), 0u);
    EXPECT_EQ(kHarness.OffRow(105, 10, 90, cauiScrollingPixelsItems[(95 / 20) % 2]), 0u);
    // The first page, the first indicator active (x 168 ... 175, y 82 ... 89).
    EXPECT_EQ(kHarness.OffRow(40, 130, 230, cauiPages[0]), 0u);
    EXPECT_EQ(kHarness.OffRow(85, 168, 176, cuiScrollingPixelsActive), 0u);
    EXPECT_EQ(kHarness.OffRow(85, 176, 192, cuiScrollingPixelsInactive), 0u);
    EXPECT_EQ(kHarness.OffRow(85, 160, 168, cauiPages[0]), 0u);
    EXPECT_EQ(kHarness.PixelRGB(180, 95), Shown(cuiScrollingPixelsScreen));

    // The list scrolled by 35; the pages dragged 60 pixels to the left.
    pkList->GetVerticalScrollbar()->SetValue(CGUIValue(35));
    EXPECT_TRUE(pkPages->DoButtonDown(190, 40));
    EXPECT_TRUE(pkPages->DoDrag(-60, 0, 130, 40));
    kHarness.Clear(cuiScrollingPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("scrolling_moved");
    EXPECT_EQ(OffList(kHarness, 35), 0u);
    EXPECT_EQ(kHarness.OffRow(40, 130, 170, cauiPages[0]), 0u);
    EXPECT_EQ(kHarness.OffRow(40, 170, 230, cauiPages[1]), 0u);
    EXPECT_EQ(kHarness.PixelRGB(129, 40), Shown(cuiScrollingPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(230, 40), Shown(cuiScrollingPixelsScreen));
    // The drag chose the next page: its indicator is active.
    EXPECT_EQ(kHarness.OffRow(85, 176, 184, cuiScrollingPixelsActive), 0u);
    EXPECT_EQ(kHarness.OffRow(85, 168, 176, cuiScrollingPixelsInactive), 0u);

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
