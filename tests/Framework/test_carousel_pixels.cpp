// The three containers in real pixels: a dialog written with the XML
// writer and loaded through the standard factory holds a carousel of four
// cards, a wheel container on a background image and a centre-focus strip;
// drawn through the Zelm wrapper into RGB565, the front card covers its
// neighbours, the current child of the wheel container rests at its
// snapping position and the focused item of the strip sits on the focus
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "GUICarousel.h"
#include "GUICenterFocusContainer.h"
#include "GUIImage.h"
#include "GUIStandardFactory.h"
#include "GUIWheelContainer.h"

#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"

namespace
{

using namespace TestSupport;

enum Colour_t : uint32_t
{
    RED = 0xF80000,
    GREEN = 0x00FC00,
    BLUE = 0x0000F8,
    YELLOW = 0xF8FC00,
    CYAN = 0x00FCF8,
    MAGENTA = 0xF800F8,
    WHITE = 0xF8FCF8,
    GREY = 0x808080,
    ORANGE = 0xF88000,
    DARK = 0x404040
};

/// The bounding box (x2, y2 exclusive) of the pixels of the colour inside
/// the region; invalid when there are none.
CGUIRect ColourBox(const CPixelHarness& rkHarness, uint32_t uiRGB, int x0, int y0, int x1, int y1)
{
    int ax = INT_MAX, ay = INT_MAX, bx = -1, by = -1;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            if (rkHarness.PixelRGB(static_cast<unsigned int>(x), static_cast<unsigned int>(y)) != Shown(uiRGB)) continue;
            ax = std::min(ax, x);
            ay = std::min(ay, y);
            bx = std::max(bx, x + 1);
            by = std::max(by, y + 1);
        }
    }
    if (bx < 0) return CGUIRect();
    return CGUIRect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx), static_cast<float>(by));
}

#define EXPECT_BOX_NEAR(kBox, x1, y1, x2, y2)                                                                         \
    do                                                                                                               \
    {                                                                                                                \
        EXPECT_NEAR((kBox).GetX1(), x1, 1.0);                                                                        \
        EXPECT_NEAR((kBox).GetY1(), y1, 1.0);                                                                        \
        EXPECT_NEAR((kBox).GetX2(), x2, 1.0);                                                                        \
        EXPECT_NEAR((kBox).GetY2(), y2, 1.0);                                                                        \
    } while (0)

/// The dialog: a carousel (0, 0, 240 x 160) of four cards 60 x 30, a
/// horizontal wheel container (260, 0, 200 x 60) of three children 80 x 40
/// resting on child 1 at snapping position 20, and a strip (0, 200,
/// 480 x 60) of five items 60 x 40 with the focus point (240, 230).
CGUICompositeObject* CarouselPixelsDialog(CPixelHarness& rkHarness)
{
    int iImage = 1;
    auto fnImage = [&](uint32_t uiRGB, unsigned int w, unsigned int h) {
        return rkHarness.Images().Add(iImage++, w, h, uiRGB);
    };
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 480, 320, static_cast<ObjectHandle_t>(1));

    CGUICarousel* pkCarousel = new CGUICarousel(pkDialog, 0, 0, 240, 160, static_cast<ObjectHandle_t>(2));
    pkCarousel->SetRadius(60);
    pkCarousel->SetTiltAngle(90);
    for (uint32_t uiRGB : {RED, GREEN, BLUE, YELLOW})
    {
        new CGUIImage(pkCarousel, 0, 0, 60, 30, fnImage(uiRGB, 60, 30), true, NO_HANDLE);
    }

    CGUIWheelContainer* pkRow = new CGUIWheelContainer(pkDialog, 260, 0, 200, 60, static_cast<ObjectHandle_t>(3));
    pkRow->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    pkRow->SetTargetSnappingPosition(20);
    pkRow->SetBGImage(fnImage(GREY, 8, 8));
    pkRow->SetNinePatch(CGUINinePatch(2, 2, 2, 2));
    for (uint32_t uiRGB : {CYAN, MAGENTA, WHITE})
    {
        new CGUIImage(pkRow, 0, 0, 80, 40, fnImage(uiRGB, 80, 40), true, NO_HANDLE);
    }
    pkRow->ScrollTo(1);

    CGUICenterFocusContainer* pkStrip =
        new CGUICenterFocusContainer(pkDialog, 0, 200, 480, 60, 240, 230, static_cast<ObjectHandle_t>(4));
    for (int i = 0; i < 5; ++i)
    {
        CGUIImage* pkItem = new CGUIImage(pkStrip, 80.0f * i, 10, 60, 40, fnImage(i == 3 ? ORANGE : DARK, 60, 40), true,
                                          static_cast<ObjectHandle_t>(10 + i));
        pkItem->SetFocussable(true);
    }
    return pkDialog;
}

TEST(CarouselPixels, ADialogOfTheThreeContainersShowsTheFrontCardAndTheCentredItem)
{
    CPixelHarness kHarness(480, 320);
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    std::string kXML;
    {
        std::unique_ptr<CGUICompositeObject> pkDialog(CarouselPixelsDialog(kHarness));
        kXML = WriteXML(*pkDialog);
    }
    {
        std::unique_ptr<CGUICompositeObject> pkDialog = ReadXML(kXML, &LoadControl<CGUICompositeObject>);
        ASSERT_TRUE(pkDialog);
        ASSERT_EQ(pkDialog->GetNumberOfChildren(), 3u);
        CGUICenterFocusContainer* pkStrip = dynamic_cast<CGUICenterFocusContainer*>(pkDialog->GetChild(2));
        ASSERT_NE(pkStrip, nullptr);
        ASSERT_TRUE(pkStrip->GetChild(3)->RequestFocus());
        for (int i = 0; i < 200 && pkStrip->IsAnimating(); ++i) pkStrip->DoAnimate(1);
        EXPECT_FALSE(pkStrip->IsAnimating());

        kHarness.Clear(0x000000);
        pkDialog->UpdateInvalidation();
        pkDialog->HandleDraw(CGUIRect(0, 0, 480, 320));
        kHarness.DumpIfFailed();

        // The carousel: the front card, half again as large, lies over the
        // cards at its sides and hides the one behind it.
        EXPECT_BOX_NEAR(ColourBox(kHarness, RED, 0, 0, 240, 160), 75, 57.5, 165, 102.5);
        EXPECT_BOX_NEAR(ColourBox(kHarness, GREEN, 0, 0, 240, 160), 165, 65, 210, 95);
        EXPECT_BOX_NEAR(ColourBox(kHarness, YELLOW, 0, 0, 240, 160), 30, 65, 75, 95);
        EXPECT_FALSE(ColourBox(kHarness, BLUE, 0, 0, 480, 320).IsComprehensive()) << "the back card is hidden";
        EXPECT_EQ(kHarness.PixelRGB(120, 80), Shown(RED));

        // The wheel container: child 1 at the snapping position, the part of
        // child 0 before it, child 2 after it, the background around them.
        EXPECT_BOX_NEAR(ColourBox(kHarness, MAGENTA, 240, 0, 480, 80), 280, 10, 360, 50);
        EXPECT_BOX_NEAR(ColourBox(kHarness, CYAN, 240, 0, 480, 80), 260, 10, 280, 50);
        EXPECT_BOX_NEAR(ColourBox(kHarness, WHITE, 240, 0, 480, 80), 360, 10, 440, 50);
        EXPECT_EQ(kHarness.PixelRGB(300, 5), Shown(GREY));
        EXPECT_EQ(kHarness.PixelRGB(450, 30), Shown(GREY));
        EXPECT_EQ(kHarness.PixelRGB(465, 30), 0u) << "nothing beyond the container";

        // The strip: the focused item centred on (240, 230), its neighbours
        // 20 pixels to either side.
        EXPECT_BOX_NEAR(ColourBox(kHarness, ORANGE, 0, 160, 480, 320), 210, 210, 270, 250);
        EXPECT_EQ(kHarness.PixelRGB(185, 230), Shown(DARK));
        EXPECT_EQ(kHarness.PixelRGB(295, 230), Shown(DARK));
        EXPECT_EQ(kHarness.PixelRGB(200, 230), 0u);
        EXPECT_EQ(kHarness.PixelRGB(240, 205), 0u);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace

// The test files of a program are compiled in batches: no macro outlives its file.
#undef EXPECT_BOX_NEAR
