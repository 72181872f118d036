// Sliders in real pixels: a dialog with an image slider and a scroll bar
// over a striped panel in a clipper, written with the XML writer, loaded
// through the factory and drawn by the Zelm wrapper into an RGB565 layer.
// Knob places are checked against the slider's own formulas worked out by
// hand; the panel's stripes show how far the bar moved it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIProperties.h"
#include "GUIScrollBar.h"
#include "GUISlider.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

#include "GUITestIDs.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiSlidersPixelsScreen = 0x102030;
const uint32_t cuiSlidersPixelsTrack = 0x0000F8;
const uint32_t cuiSlidersPixelsKnob = 0xF80000;
const uint32_t cuiBarBack = 0x808080;
const uint32_t cuiBarKnob = 0x00FC00;
const uint32_t cuiLeft = 0xF8FC00;
const uint32_t cuiRight = 0x00FCF8;

using TestSupport::Handle;

ImageResource_t SlidersPixelsImg(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

/// The panel's tile: 10 white columns, then 10 black ones.
uint32_t Stripe(unsigned int x, unsigned int)
{
    return (x % 20) < 10 ? 0xF8FCF8 : 0x000000;
}

/// Slider at (20, 10), 200 x 20, value 25 of 0 ... 100, knob 10 x 20; a
/// clipper at (20, 40), 200 x 30, around a panel (ID 5) of 400 x 30 tiled
/// with stripes; a bar holder at (20, 80), 200 x 20, with a bar scrolling
/// the panel (range 0 ... 200, value 50).
CGUIObject* SlidersPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 120, Handle(1));
    CGUISlider* pkSlider = new CGUISlider(pkDialog, 20, 10, 200, 20, 25, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL, Handle(2));
    pkSlider->SetImages(SlidersPixelsImg(1), SlidersPixelsImg(2), SlidersPixelsImg(2), SlidersPixelsImg(2),
                        DUMMY_IMAGE);
    CGUICompositeObject* pkClipper = new CGUICompositeObject(pkDialog, 20, 40, 200, 30, Handle(3));
    CGUIImage* pkPanel = new CGUIImage(pkClipper, 0, 0, 400, 30, SlidersPixelsImg(3), false, Handle(5));
    pkPanel->SetBlitType(CGUIImage::IBT_TILED);
    CGUICompositeObject* pkHolder = new CGUICompositeObject(pkDialog, 20, 80, 200, 20, Handle(4));
    CGUIScrollBar* pkBar = new CGUIScrollBar(pkHolder, pkPanel, 1, CGUIRange::BASE_AT_MINIMUM,
                                             CGUICommonEnums::OR_HORIZONTAL, Handle(6));
    pkBar->RecalculateScrollingRange(200);
    pkBar->SetValue(CGUIValue(50));
    return pkDialog;
}

/// Pixels of the panel's row y (20 ... 219 on the screen) that do not show
/// the stripe of the panel moved iOffset pixels to the left.
unsigned int OffStripes(CPixelHarness& rkHarness, unsigned int y, int iOffset)
{
    unsigned int uiOff = 0;
    for (unsigned int x = 20; x < 220; ++x)
    {
        uiOff += rkHarness.PixelRGB(x, y) != Shown(Stripe(x - 20 + static_cast<unsigned int>(iOffset), 0)) ? 1u : 0u;
    }
    return uiOff;
}

TEST(SliderPixels, AWrittenDialogShowsItsKnobsWhereTheirValuesPutThemAndThePanelScrolled)
{
    CPixelHarness kHarness(240, 120, false);
    kHarness.UseStandardControls(false);
    kHarness.Images().Add(1, 8, 4, cuiSlidersPixelsTrack);
    kHarness.Images().Add(2, 10, 20, cuiSlidersPixelsKnob);
    kHarness.Images().Add(3, 20, 30, &Stripe);
    kHarness.Images().Add(IMG_STDCTRL_SCROLLBAR_BACK_H, 8, 8, cuiBarBack);
    kHarness.Images().Add(IMG_STDCTRL_SCROLLBAR_SLD_H, 8, 8, cuiBarKnob);
    kHarness.Images().Add(IMG_STDCTRL_BUTTON_LEFT, 20, 20, cuiLeft);
    kHarness.Images().Add(IMG_STDCTRL_BUTTON_RIGHT, 20, 20, cuiRight);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(SlidersPixelsDialog());
    CGUISlider* pkSlider = dynamic_cast<CGUISlider*>(pkRoot->GetObjectByID(Handle(2), false));
    CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(pkRoot->GetObjectByID(Handle(6), false));
    ASSERT_NE(pkSlider, nullptr);
    ASSERT_NE(pkBar, nullptr);
    kHarness.Clear(cuiSlidersPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("sliders");

    // The slider's knob: left = 190 x 0.25 = 47.5, rounded to 48, so
    // x 68 ... 77, y 10 ... 29; the track 4 pixels high through the middle.
    EXPECT_EQ(kHarness.OffRow(20, 68, 78, cuiSlidersPixelsKnob), 0u);
    EXPECT_NE(kHarness.PixelRGB(67, 20), Shown(cuiSlidersPixelsKnob));
    EXPECT_NE(kHarness.PixelRGB(78, 20), Shown(cuiSlidersPixelsKnob));
    EXPECT_EQ(kHarness.PixelRGB(72, 10), Shown(cuiSlidersPixelsKnob));
    EXPECT_EQ(kHarness.PixelRGB(72, 29), Shown(cuiSlidersPixelsKnob));
    EXPECT_EQ(kHarness.OffRow(19, 20, 68, cuiSlidersPixelsTrack), 0u);
    EXPECT_EQ(kHarness.OffRow(19, 78, 220, cuiSlidersPixelsTrack), 0u);
    EXPECT_EQ(kHarness.PixelRGB(30, 17), Shown(cuiSlidersPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(30, 22), Shown(cuiSlidersPixelsScreen));

    // The panel shows from its 50th column on, cut at the clipper.
    EXPECT_EQ(OffStripes(kHarness, 55, 50), 0u);
    EXPECT_EQ(kHarness.PixelRGB(19, 55), Shown(cuiSlidersPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(220, 55), Shown(cuiSlidersPixelsScreen));

    // The bar: arrows at both ends, the slider between them (x 40 ...
    // 199) with a knob 71 long (160 x 160 / 360 = 71.1) at 22 (88.9 x
    // 0.25), stretched over the whole height.
    EXPECT_EQ(kHarness.OffRow(90, 20, 40, cuiLeft), 0u);
    EXPECT_EQ(kHarness.OffRow(90, 200, 220, cuiRight), 0u);
    EXPECT_EQ(kHarness.OffRow(90, 40, 62, cuiBarBack), 0u);
    EXPECT_EQ(kHarness.OffRow(90, 62, 133, cuiBarKnob), 0u);
    EXPECT_EQ(kHarness.OffRow(90, 133, 200, cuiBarBack), 0u);
    EXPECT_EQ(kHarness.PixelRGB(100, 80), Shown(cuiBarKnob));
    EXPECT_EQ(kHarness.PixelRGB(100, 99), Shown(cuiBarKnob));

    // New values: the slider's knob at 190 x 0.75 = 142.5 (143); the bar
    // at its maximum, knob at its end (x 129 ... 199), panel at column 200.
    pkSlider->SetValue(CGUIValue(75));
    pkBar->SetValue(CGUIValue(200));
    kHarness.Clear(cuiSlidersPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("sliders_moved");
    EXPECT_EQ(kHarness.OffRow(20, 163, 173, cuiSlidersPixelsKnob), 0u);
    EXPECT_NE(kHarness.PixelRGB(162, 20), Shown(cuiSlidersPixelsKnob));
    EXPECT_NE(kHarness.PixelRGB(173, 20), Shown(cuiSlidersPixelsKnob));
    EXPECT_EQ(OffStripes(kHarness, 55, 200), 0u);
    EXPECT_EQ(kHarness.OffRow(90, 129, 200, cuiBarKnob), 0u);
    EXPECT_EQ(kHarness.PixelRGB(128, 90), Shown(cuiBarBack));

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
