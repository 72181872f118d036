// The range slider, circular slider, knob and segment bar in real pixels: a
// dialog written with the XML writer, loaded through the factory and drawn
// by the Zelm wrapper into an RGB565 layer. Places are worked out by hand
// from the controls' geometry (handles by the span, the circular knob on
// its circle, the knob's indicator from the rim inwards, segments every
// width plus gap).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "GUICircularSlider.h"
#include "GUICompositeObject.h"
#include "GUIKnob.h"
#include "GUIProperties.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiKnobsPixelsScreen = 0x102030;
const uint32_t cuiHandle = 0xF80000;
const uint32_t cuiKnobsPixelsTrack = 0x0000F8;
const uint32_t cuiBand = 0x00FC00;
const uint32_t cuiDialKnob = 0xF8FC00;
const uint32_t cuiDialBack = 0x404040;
const uint32_t cuiKnobsPixelsKnob = 0x808080;
const uint32_t cuiLine = 0xF800F8;
const uint32_t cuiActive = 0x00FCF8;
const uint32_t cuiInactive = 0xC0C0C0;

/// A range slider (ID 2) at (10, 10), 300 x 30, values 20 and 80; a
/// circular slider (ID 3) at (10, 50), 100 x 100, radius 40, value 5 of
/// 0 ... 10 from -135 to 135 degrees; a knob (ID 4) at (120, 50), 100 x 100,
/// drawn as a circle of radius 40 with a 15 long indicator, value 5 of the
/// same; a segment bar (ID 5) at (230, 50), 80 x 20, 0 ... 4 with gaps of 4,
/// value 2.
CGUIObject* KnobsPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 160, Handle(1));
    CGUIRangeSlider* pkRange = new CGUIRangeSlider(pkDialog, 10, 10, 300, 30, Handle(2));
    pkRange->SetImages(Img(2), Img(1), Img(3));
    pkRange->SetValue(CGUIValue(20));
    pkRange->SetValue2(CGUIValue(80));
    CGUICircularSlider* pkDial = new CGUICircularSlider(pkDialog, 10, 50, 100, 100, 40, -135, 135, 5, 0, 10, 1,
                                                        CGUIRange::BASE_AT_MINIMUM, Handle(3));
    pkDial->SetImages(Img(5), Img(4), Img(4), Img(4), DUMMY_IMAGE);
    CGUIKnob* pkKnob =
        new CGUIKnob(pkDialog, 120, 50, 100, 100, -135, 135, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, Handle(4));
    pkKnob->SetKnobRadius(40);
    pkKnob->SetKnobColor(0xFF000000u | cuiKnobsPixelsKnob);
    pkKnob->SetLineColor(0xFF000000u | cuiLine);
    CGUISegmentBar* pkSegments = new CGUISegmentBar(pkDialog, 230, 50, 80, 20, Handle(5));
    pkSegments->SetRange(0, 4);
    pkSegments->SetGap(4);
    pkSegments->SetImages(Img(7), Img(6));
    pkSegments->SetValue(CGUIValue(2));
    return pkDialog;
}

/// The pixel at a point given as floats.
uint32_t KnobsPixelsAt(CPixelHarness& rkHarness, double x, double y)
{
    return rkHarness.PixelRGB(static_cast<unsigned int>(std::floor(x)), static_cast<unsigned int>(std::floor(y)));
}

TEST(KnobPixels, AWrittenDialogShowsHandlesKnobsAndSegmentsWhereTheirValuesPutThem)
{
    CPixelHarness kHarness(320, 160, false);
    kHarness.UseStandardControls(false);
    kHarness.Images().Add(1, 20, 20, cuiHandle);
    kHarness.Images().Add(2, 8, 4, cuiKnobsPixelsTrack);
    kHarness.Images().Add(3, 4, 4, cuiBand);
    kHarness.Images().Add(4, 12, 12, cuiDialKnob);
    kHarness.Images().Add(5, 10, 10, cuiDialBack);
    kHarness.Images().Add(6, 20, 20, cuiActive);
    kHarness.Images().Add(7, 20, 20, cuiInactive);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(KnobsPixelsDialog());
    CGUIRangeSlider* pkRange = dynamic_cast<CGUIRangeSlider*>(pkRoot->GetObjectByID(Handle(2), false));
    CGUICircularSlider* pkDial = dynamic_cast<CGUICircularSlider*>(pkRoot->GetObjectByID(Handle(3), false));
    CGUIKnob* pkKnob = dynamic_cast<CGUIKnob*>(pkRoot->GetObjectByID(Handle(4), false));
    CGUISegmentBar* pkSegments = dynamic_cast<CGUISegmentBar*>(pkRoot->GetObjectByID(Handle(5), false));
    ASSERT_NE(pkRange, nullptr);
    ASSERT_NE(pkDial, nullptr);
    ASSERT_NE(pkKnob, nullptr);
    ASSERT_NE(pkSegments, nullptr);
    kHarness.Clear(cuiKnobsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("knobs");

    // Range slider: handles at 20 and 80 of a 280 track (56 and 224
    // from its left, 5 from its top); the band between their middles
    // over the track, 4 high in the middle of the 30.
    EXPECT_EQ(kHarness.OffRow(24, 66, 86, cuiHandle), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 234, 254, cuiHandle), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 86, 234, cuiBand), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 10, 66, cuiKnobsPixelsTrack), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 254, 310, cuiKnobsPixelsTrack), 0u);
    EXPECT_EQ(kHarness.OffRow(15, 66, 86, cuiHandle), 0u);
    EXPECT_EQ(kHarness.OffRow(34, 234, 254, cuiHandle), 0u);
    EXPECT_EQ(kHarness.PixelRGB(70, 14), Shown(cuiKnobsPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(150, 22), Shown(cuiKnobsPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(150, 27), Shown(cuiKnobsPixelsScreen));

    // Circular slider: straight up, 40 above the centre (60, 100), a
    // square of the knob size 16 (a stream does not take the size from
    // the images) with the 12 x 12 knob image unscaled at its top-left,
    // over the stretched background.
    EXPECT_EQ(kHarness.OffRow(60, 52, 64, cuiDialKnob), 0u);
    EXPECT_EQ(kHarness.PixelRGB(58, 52), Shown(cuiDialKnob));
    EXPECT_EQ(kHarness.PixelRGB(58, 63), Shown(cuiDialKnob));
    EXPECT_EQ(kHarness.PixelRGB(58, 64), Shown(cuiDialBack));
    EXPECT_EQ(kHarness.PixelRGB(51, 60), Shown(cuiDialBack));
    EXPECT_EQ(kHarness.PixelRGB(64, 60), Shown(cuiDialBack));
    EXPECT_EQ(kHarness.PixelRGB(60, 100), Shown(cuiDialBack));

    // Knob: a circle of radius 40 round (170, 100), the indicator up
    // from the rim 15 inwards (y 60 ... 75).
    EXPECT_EQ(kHarness.PixelRGB(170, 65), Shown(cuiLine));
    EXPECT_EQ(kHarness.PixelRGB(170, 72), Shown(cuiLine));
    EXPECT_EQ(kHarness.PixelRGB(170, 90), Shown(cuiKnobsPixelsKnob));
    EXPECT_EQ(kHarness.PixelRGB(140, 100), Shown(cuiKnobsPixelsKnob));
    EXPECT_EQ(kHarness.PixelRGB(185, 65), Shown(cuiKnobsPixelsKnob));
    EXPECT_EQ(kHarness.PixelRGB(125, 100), Shown(cuiKnobsPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(175, 58), Shown(cuiKnobsPixelsScreen));

    // Segment bar: four segments 17 wide every 21, the first two active.
    EXPECT_EQ(kHarness.OffRow(60, 230, 247, cuiActive), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 251, 268, cuiActive), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 272, 289, cuiInactive), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 293, 310, cuiInactive), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 247, 251, cuiKnobsPixelsScreen), 0u);
    EXPECT_EQ(kHarness.PixelRGB(240, 50), Shown(cuiActive));
    EXPECT_EQ(kHarness.PixelRGB(240, 69), Shown(cuiActive));
    EXPECT_EQ(kHarness.PixelRGB(240, 70), Shown(cuiKnobsPixelsScreen));

    // New values: the range 50 ... 60 (handles at 140 and 168, the band
    // between them); the circular slider at its maximum (135 degrees,
    // right and down); the knob at its minimum (-135, the indicator down
    // to the left); one segment.
    pkRange->SetValue(CGUIValue(50));
    pkRange->SetValue2(CGUIValue(60));
    pkDial->SetValue(CGUIValue(10));
    pkKnob->SetValue(CGUIValue(0));
    pkSegments->SetValue(CGUIValue(1));
    kHarness.Clear(cuiKnobsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("knobs_moved");
    EXPECT_EQ(kHarness.OffRow(24, 150, 170, cuiHandle), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 178, 198, cuiHandle), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 170, 178, cuiBand), 0u);
    EXPECT_EQ(kHarness.OffRow(24, 10, 150, cuiKnobsPixelsTrack), 0u);
    const double dRoot = std::sqrt(0.5);
    EXPECT_EQ(KnobsPixelsAt(kHarness, 58 + 40 * dRoot, 98 + 40 * dRoot), Shown(cuiDialKnob));
    EXPECT_EQ(KnobsPixelsAt(kHarness, 49 + 40 * dRoot, 98 + 40 * dRoot), Shown(cuiDialBack));
    EXPECT_EQ(kHarness.PixelRGB(58, 58), Shown(cuiDialBack));
    // The indicator from 40 to 25 from the centre towards the bottom left.
    for (double dDistance : {27.0, 32.0, 38.0})
    {
        EXPECT_EQ(KnobsPixelsAt(kHarness, 170 - dDistance * dRoot, 100 + dDistance * dRoot), Shown(cuiLine))
            << dDistance;
    }
    EXPECT_EQ(kHarness.PixelRGB(170, 65), Shown(cuiKnobsPixelsKnob));
    EXPECT_EQ(kHarness.OffRow(60, 230, 247, cuiActive), 0u);
    EXPECT_EQ(kHarness.OffRow(60, 251, 268, cuiInactive), 0u);

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
