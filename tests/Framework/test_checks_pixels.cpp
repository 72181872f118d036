// Check boxes, radio buttons and tabs in real pixels: a dialog written with
// the XML writer and loaded through the factory, drawn by the Zelm wrapper
// into an RGB565 layer with DejaVu Sans; the default looks checked against
// the default colours, the tab buttons and pages against the fake images'
// colours, before and after a click on another tab.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUIBaseCheckBox.h"
#include "GUIBaseRadioButton.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIProperties.h"
#include "GUIRadioButtonGroup.h"
#include "GUIStandardFactory.h"
#include "GUITabClientArea.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"

#include "GUIControlTestHelpers.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiChecksPixelsScreen = 0x102030;
const uint32_t cuiSelectedTab = 0xF80000;
const uint32_t cuiOtherTab = 0x0000F8;
const uint32_t cuiFirstPage = 0x00FC00;
const uint32_t cuiSecondPage = 0xF8FC00;

ObjectHandle_t ID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

CGUIObject* ChecksPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 340, 160, ID(1));
    CGUIBaseCheckBox* pkTicked = new CGUIBaseCheckBox(pkDialog, 10, 10, 100, 20, true, ID(2));
    pkTicked->SetLabel(Zov_String("Tick"));
    pkTicked->GetLabel()->SetFont(static_cast<FontResource_t>(CPixelHarness::FONT_SANS));
    pkTicked->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    new CGUIBaseCheckBox(pkDialog, 10, 40, 100, 20, false, ID(3));
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(pkDialog, 10, 80, 200, 20, ID(4));
    new CGUIBaseRadioButton(pkGroup, CGUIRect(0, 0, 100, 20), false, ID(5));
    new CGUIBaseRadioButton(pkGroup, CGUIRect(100, 0, 200, 20), true, ID(6));

    // Tabs of 40 x 20 above pages of 120 x 100; each page shows an image.
    CGUITabContainer* pkTabs = new CGUITabContainer(pkDialog, 210, 10, 120, 120, ID(7));
    const ImageResource_t eOther = static_cast<ImageResource_t>(1);
    const ImageResource_t eSelected = static_cast<ImageResource_t>(2);
    pkTabs->SetButtonImages(eOther, eOther, eOther, eOther, eOther, eSelected, eSelected, eSelected, eSelected,
                            eSelected);
    pkTabs->GetNinePatch().Assign(0, 0, 0, 0);
    pkTabs->SetButtonAutoSize(true);
    pkTabs->SetFontID(static_cast<FontResource_t>(CPixelHarness::FONT_SANS));
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, Zov_String(std::to_string(i + 1).c_str()), ID(10 + i));
        new CGUIImage(pkPage, 10, 10, 50, 50, static_cast<ImageResource_t>(i == 0 ? 3 : 4), true, ID(20 + i));
        pkTabs->AddObject(pkPage);
    }
    return pkDialog;
}

TEST(ChecksPixels, AWrittenDialogDrawsBoxesDiscsTabsAndTheShownPage)
{
    CPixelHarness kHarness(340, 160);
    kHarness.UseStandardControls(false);
    kHarness.Images().Add(1, 8, 8, cuiOtherTab);
    kHarness.Images().Add(2, 8, 8, cuiSelectedTab);
    kHarness.Images().Add(3, 8, 8, cuiFirstPage);
    kHarness.Images().Add(4, 8, 8, cuiSecondPage);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(ChecksPixelsDialog());
    kHarness.Clear(cuiChecksPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("checks");

    // The ticked box: frame, field, the mark in the highlight colour and
    // its shadow in the default colour; the white label beside the icon.
    const uint32_t uiFrame = Shown(0xADADAD);
    const uint32_t uiField = Shown(0x373737);
    const uint32_t uiMark = Shown(0xDFDFDF);
    EXPECT_EQ(kHarness.PixelRGB(10, 10), uiFrame);
    EXPECT_EQ(kHarness.PixelRGB(29, 29), uiFrame);
    EXPECT_EQ(kHarness.PixelRGB(26, 27), uiField);
    EXPECT_EQ(kHarness.PixelRGB(30, 20), Shown(cuiChecksPixelsScreen));
    const CGUIRect kIconInside(12, 12, 28, 28);
    EXPECT_GT(kHarness.InkCount(uiField, kIconInside), 20u);
    unsigned int uiMarkPixels = 0;
    for (unsigned int y = 12; y < 28; ++y)
    {
        for (unsigned int x = 12; x < 28; ++x) uiMarkPixels += kHarness.PixelRGB(x, y) == uiMark;
    }
    EXPECT_GT(uiMarkPixels, 10u);
    const CGUIRect kLabel = kHarness.InkBox(Shown(cuiChecksPixelsScreen), CGUIRect(30, 10, 110, 30));
    ASSERT_TRUE(kLabel.IsComprehensive());
    EXPECT_GE(kLabel.GetX1(), 35.0f);
    // The empty box: frame and field only.
    EXPECT_EQ(kHarness.PixelRGB(10, 40), uiFrame);
    EXPECT_EQ(kHarness.InkCount(uiField, CGUIRect(12, 42, 28, 58)), 0u);

    // Radio buttons: the unselected one shows its field in the middle,
    // the selected one the inner disc; the corners of the icons stay free.
    EXPECT_EQ(kHarness.PixelRGB(20, 90), Shown(0x171717));
    EXPECT_EQ(kHarness.PixelRGB(120, 90), uiMark);
    EXPECT_EQ(kHarness.PixelRGB(120, 81), uiFrame);
    EXPECT_EQ(kHarness.PixelRGB(110, 80), Shown(cuiChecksPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(10, 99), Shown(cuiChecksPixelsScreen));

    // Tabs: the first selected, the others not; the first page's image.
    struct
    {
        const char* pcState;
        uint32_t auiTabs[3];
        uint32_t uiPage;
    } akStates[] = {
        {"first tab", {cuiSelectedTab, cuiOtherTab, cuiOtherTab}, cuiFirstPage},
        {"second tab clicked", {cuiOtherTab, cuiSelectedTab, cuiOtherTab}, cuiSecondPage},
    };
    for (const auto& rkState : akStates)
    {
        SCOPED_TRACE(rkState.pcState);
        if (rkState.uiPage == cuiSecondPage)
        {
            CGUITabContainer* pkTabs = dynamic_cast<CGUITabContainer*>(pkRoot->GetObjectByID(ID(7), false));
            ASSERT_NE(pkTabs, nullptr);
            ClickRoad(pkTabs->GetButtonBox()->GetChild(1));
            kHarness.Clear(cuiChecksPixelsScreen);
            kHarness.Redraw();
            kHarness.DumpIfFailed("second_tab");
        }
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(kHarness.PixelRGB(210 + 40 * i, 10), Shown(rkState.auiTabs[i])) << i;
            EXPECT_EQ(kHarness.PixelRGB(249 + 40 * i, 29), Shown(rkState.auiTabs[i])) << i;
        }
        // The page's image at 10, 10 of the client area (220, 40), 50 x 50.
        EXPECT_EQ(kHarness.PixelRGB(220, 40), Shown(rkState.uiPage));
        EXPECT_EQ(kHarness.PixelRGB(269, 89), Shown(rkState.uiPage));
        EXPECT_EQ(kHarness.PixelRGB(270, 90), Shown(cuiChecksPixelsScreen));
        EXPECT_EQ(kHarness.PixelRGB(219, 40), Shown(cuiChecksPixelsScreen));
        const uint32_t uiHidden = rkState.uiPage == cuiFirstPage ? cuiSecondPage : cuiFirstPage;
        unsigned int uiHiddenPixels = 0;
        for (unsigned int y = 30; y < 130; ++y)
        {
            for (unsigned int x = 210; x < 330; ++x) uiHiddenPixels += kHarness.PixelRGB(x, y) == Shown(uiHidden);
        }
        EXPECT_EQ(uiHiddenPixels, 0u) << "the other page is hidden";
    }

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
