// Sliders and scroll bars in a running program: the desktop program loads a
// dialog the test wrote with the XML writer (an image slider, a striped
// panel in a clipper, and a scroll bar over that panel), its images from
// resource lists, and a finger that drags the slider's knob and then
// presses the bar's right arrow, briefly and long; the screenshots show the
// knob where the drag left it and the panel moved by the bar's value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIProperties.h"
#include "GUIScrollBar.h"
#include "GUISlider.h"
#include "GUIStreamWriterXML.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::ShownColor;

const unsigned int cuiRunSlidersScreen = 0xFF202020u;
const uint32_t cuiRunSlidersTrack = 0x3060C0;
const uint32_t cuiRunSlidersKnob = 0xC06030;
const uint32_t cuiBarBack = 0x808080;
const uint32_t cuiBarKnob = 0x30C060;

using TestSupport::Handle;
using TestSupport::Image;

/// The panel's tile: 10 white columns, then 10 black ones.
uint32_t Stripe(unsigned int x, unsigned int)
{
    return (x % 20) < 10 ? 0xF8FCF8 : 0x000000;
}

/// Slider (ID 2) at (20, 20), 200 x 20, 0 ... 100 from 0, knob 10 x 20; a
/// clipper at (20, 60), 200 x 40, around a striped panel (ID 5) 400 wide;
/// a holder at (20, 110), 200 x 20, with a bar (ID 6) over the panel:
/// range 0 ... 200, arrows stepping 10.
CGUIObject* SliderDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUISlider* pkSlider = new CGUISlider(pkDialog, 20, 20, 200, 20, 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL, Handle(2));
    pkSlider->SetImages(Image(1), Image(2), Image(2), Image(2), DUMMY_IMAGE);
    CGUICompositeObject* pkClipper = new CGUICompositeObject(pkDialog, 20, 60, 200, 40, Handle(3));
    CGUIImage* pkPanel = new CGUIImage(pkClipper, 0, 0, 400, 40, Image(3), false, Handle(5));
    pkPanel->SetBlitType(CGUIImage::IBT_TILED);
    CGUICompositeObject* pkHolder = new CGUICompositeObject(pkDialog, 20, 110, 200, 20, Handle(4));
    CGUIScrollBar* pkBar = new CGUIScrollBar(pkHolder, pkPanel, 1, CGUIRange::BASE_AT_MINIMUM,
                                             CGUICommonEnums::OR_HORIZONTAL, Handle(6));
    pkBar->RecalculateScrollingRange(200);
    pkBar->SetScrollSpeed(10);
    return pkDialog;
}

/// Pixels of the panel's row y (20 ... 219) that do not show the stripes
/// moved iOffset pixels to the left.
unsigned int OffStripes(const KorvanelTest::CFrame& rkShot, int iY, int iOffset)
{
    unsigned int uiOff = 0;
    for (int x = 20; x < 220; ++x)
    {
        uiOff += rkShot.Pixel(x, iY) != ShownColor(Stripe(static_cast<unsigned int>(x - 20 + iOffset), 0)) ? 1u : 0u;
    }
    return uiOff;
}

int RunSlidersValueOf(int iID)
{
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(Handle(iID), false);
    CGUIAbstractBar* pkBar = dynamic_cast<CGUIAbstractBar*>(pkObject);
    CGUIScrollBar* pkScrollBar = dynamic_cast<CGUIScrollBar*>(pkObject);
    if (pkBar != nullptr) return pkBar->GetRange().GetValue();
    return pkScrollBar != nullptr ? pkScrollBar->GetRange().GetValue() : -1;
}

} // namespace

TEST(KorvanelSliderRun, ADraggedKnobSetsItsValueAndTheArrowsMoveThePanel)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunSlidersScreen;
    ASSERT_TRUE(kRun.WriteDialog(&SliderDialog));
    ASSERT_TRUE(kRun.WriteSolidBmp("track.bmp", 8, 4, cuiRunSlidersTrack));
    ASSERT_TRUE(kRun.WriteSolidBmp("knob.bmp", 10, 20, cuiRunSlidersKnob));
    ASSERT_TRUE(kRun.WriteBmp("stripes.bmp", 20, 40, &Stripe));
    ASSERT_TRUE(kRun.WriteSolidBmp("bar_back.bmp", 8, 8, cuiBarBack));
    ASSERT_TRUE(kRun.WriteSolidBmp("bar_knob.bmp", 8, 8, cuiBarKnob));
    ASSERT_TRUE(kRun.WriteSolidBmp("arrow.bmp", 20, 20, 0xE0E0E0));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterImageResource(Zov_String("track.bmp"), Image(1), false);
        rkResources.RegisterImageResource(Zov_String("knob.bmp"), Image(2), false);
        rkResources.RegisterImageResource(Zov_String("stripes.bmp"), Image(3), false);
        rkResources.RegisterImageResource(Zov_String("bar_back.bmp"), IMG_STDCTRL_SCROLLBAR_BACK_H, false);
        rkResources.RegisterImageResource(Zov_String("bar_knob.bmp"), IMG_STDCTRL_SCROLLBAR_SLD_H, false);
        rkResources.RegisterImageResource(Zov_String("arrow.bmp"), IMG_STDCTRL_BUTTON_LEFT, false);
        rkResources.RegisterImageResource(Zov_String("arrow.bmp"), IMG_STDCTRL_BUTTON_RIGHT, false);
    }));

    int iDragged = -1, iClicked = -1, iHeld = -1;
    // The knob (x 20 ... 29) grabbed in its middle and dragged 95 pixels
    // right: the value under its middle, 95 x 100 / 190 = 50.
    kRun.Wait(50).Capture("start").Drag({{25, 30}, {70, 30}, {120, 30}}, 20);
    kRun.Wait(50).Do([&] { iDragged = RunSlidersValueOf(2); }).Capture("dragged");
    // The right arrow (x 200 ... 219 of the bar holder's row): a click steps
    // once; a long press steps every 40 ms and once more on release.
    kRun.Down(210, 120).Up(210, 120).Wait(50).Do([&] { iClicked = RunSlidersValueOf(6); }).Capture("clicked");
    kRun.Down(210, 120).Wait(130).Up(210, 120).Wait(50).Do([&] { iHeld = RunSlidersValueOf(6); }).Capture("held");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(iDragged, 50);
    EXPECT_EQ(iClicked, 10);
    // Held 130 ms: repeats at 40, 80 and 120 ms, one more step on release.
    EXPECT_EQ(iHeld, 50);

    // The knob before and after the drag (left = 190 x value / 100).
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    const KorvanelTest::CFrame& rkDragged = kRun.Frame("dragged");
    ASSERT_EQ(320u, rkDragged.uiWidth);
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiRunSlidersKnob), 20, 20, 30, 40));
    EXPECT_EQ(ShownColor(cuiRunSlidersTrack), rkStart.Pixel(120, 30));
    EXPECT_EQ(0u, rkDragged.CountOtherThan(ShownColor(cuiRunSlidersKnob), 115, 20, 125, 40));
    EXPECT_NE(ShownColor(cuiRunSlidersKnob), rkDragged.Pixel(114, 30));
    EXPECT_NE(ShownColor(cuiRunSlidersKnob), rkDragged.Pixel(125, 30));
    EXPECT_EQ(ShownColor(cuiRunSlidersTrack), rkDragged.Pixel(25, 30));
    EXPECT_EQ(0u, OffStripes(rkDragged, 80, 0));

    // The panel moved left by the bar's value, cut at the clipper.
    EXPECT_EQ(0u, OffStripes(kRun.Frame("clicked"), 80, iClicked));
    EXPECT_EQ(0u, OffStripes(kRun.Frame("held"), 80, iHeld));
    EXPECT_EQ(KorvanelTest::ShownColor(cuiRunSlidersScreen), kRun.Frame("held").Pixel(19, 80));
    // The bar's knob (71 long) moved along its slider (x 40 ... 199) away
    // from the start.
    EXPECT_EQ(ShownColor(cuiBarKnob), kRun.Frame("start").Pixel(45, 120));
    EXPECT_EQ(ShownColor(cuiBarBack), kRun.Frame("held").Pixel(45, 120));
}
