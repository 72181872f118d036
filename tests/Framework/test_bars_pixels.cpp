// Bars in real pixels: a dialog with a progress bar, a radial slider and a
// gauge, written with the XML writer, loaded through the factory and drawn
// by the Zelm wrapper into an RGB565 layer. The fill is checked on both
// sides of its end, the ring where its angles put filled and unfilled
// parts and the knob, and the needle along its line and beside it, against
// positions worked out by hand from the geometry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GUICompositeObject.h"
#include "GUIGauge.h"
#include "GUIProgressBar.h"
#include "GUIProperties.h"
#include "GUIRadialSlider.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

#include "GUITestIDs.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiScreen = 0x102030;
const uint32_t cuiTrack = 0x808080;
const uint32_t cuiFill = 0x00FC00;
const uint32_t cuiRing = 0x404040;
const uint32_t cuiRingFilled = 0xF80000;
const uint32_t cuiKnob = 0x0000F8;
const uint32_t cuiNeedle = 0xF8FC00;

using TestSupport::Handle;

/// A progress bar (ID 2) at (10, 10), 200 x 20, at 30 over a grey track; a
/// radial slider (ID 3) at (10, 40), 100 x 100 (centre 60, 90, ring 20
/// wide, its middle 40 from the centre), at 50 with a 10 x 10 knob; a gauge
/// (ID 4) at (120, 40), 100 x 100 (centre 170, 90), at 50, needle 45 long.
CGUIObject* Dialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 150, Handle(1));
    CGUIProgressBar* pkBar = new CGUIProgressBar(pkDialog, 10, 10, 200, 20, static_cast<ImageResource_t>(2),
                                                 DUMMY_IMAGE, Handle(2));
    pkBar->SetForegroundColor(0xFF000000u | cuiFill);
    pkBar->SetValue(CGUIValue(30));
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(pkDialog, 10, 40, 100, 100, Handle(3));
    pkSlider->SetUnfilledColor(0xFF000000u | cuiRing);
    pkSlider->SetFilledColor(0xFF000000u | cuiRingFilled);
    pkSlider->SetKnobImage(static_cast<ImageResource_t>(1));
    pkSlider->SetValue(CGUIValue(50));
    CGUIGauge* pkGauge =
        new CGUIGauge(pkDialog, 120, 40, 100, 100, 0, 100, 0.0f, 180.0f, DUMMY_IMAGE, 45.0f, Handle(4));
    pkGauge->SetNeedleColor(0xFF000000u | cuiNeedle);
    pkGauge->SetValue(CGUIValue(50));
    return pkDialog;
}

/// Whether each channel of the pixel lies within 8 of the colour's.
bool Near(uint32_t uiPixel, uint32_t uiRGB)
{
    for (int iShift : {16, 8, 0})
    {
        if (std::abs(static_cast<int>((uiPixel >> iShift) & 0xFF) - static_cast<int>((uiRGB >> iShift) & 0xFF)) > 8)
            return false;
    }
    return true;
}

TEST(BarPixels, AWrittenDialogShowsFillRingKnobAndNeedleWhereTheirValuesPutThem)
{
    CPixelHarness kHarness(240, 150, false);
    kHarness.UseStandardControls();
    kHarness.Images().Add(1, 10, 10, cuiKnob);
    kHarness.Images().Add(2, 8, 20, cuiTrack);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(Dialog());
    CGUIProgressBar* pkBar = dynamic_cast<CGUIProgressBar*>(pkRoot->GetObjectByID(Handle(2), false));
    CGUIRadialSlider* pkSlider = dynamic_cast<CGUIRadialSlider*>(pkRoot->GetObjectByID(Handle(3), false));
    CGUIGauge* pkGauge = dynamic_cast<CGUIGauge*>(pkRoot->GetObjectByID(Handle(4), false));
    ASSERT_NE(pkBar, nullptr);
    ASSERT_NE(pkSlider, nullptr);
    ASSERT_NE(pkGauge, nullptr);
    kHarness.Clear(cuiScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("bars");

    // The fill: 30 % of 200 from x 10, so x 10 ... 69; the track beyond.
    EXPECT_EQ(kHarness.OffRow(20, 10, 70, cuiFill), 0u);
    EXPECT_EQ(kHarness.OffRow(20, 70, 210, cuiTrack), 0u);
    EXPECT_EQ(kHarness.OffRow(10, 10, 70, cuiFill), 0u);
    EXPECT_EQ(kHarness.OffRow(29, 10, 70, cuiFill), 0u);
    EXPECT_EQ(kHarness.PixelRGB(9, 20), Shown(cuiScreen));
    EXPECT_EQ(kHarness.PixelRGB(210, 20), Shown(cuiScreen));

    // The ring: filled from the left (180) to the top (90), unfilled
    // from there to the right; the knob on the middle of the ring at the
    // top (60, 50); nothing inside the ring.
    EXPECT_EQ(kHarness.PixelRGB(32, 62), Shown(cuiRingFilled)) << "135 degrees";
    EXPECT_EQ(kHarness.PixelRGB(15, 88), Shown(cuiRingFilled)) << "just above 180 degrees";
    EXPECT_EQ(kHarness.PixelRGB(88, 62), Shown(cuiRing)) << "45 degrees";
    EXPECT_EQ(kHarness.PixelRGB(105, 88), Shown(cuiRing)) << "just above 0 degrees";
    EXPECT_EQ(kHarness.OffRow(50, 56, 65, cuiKnob), 0u);
    EXPECT_EQ(kHarness.PixelRGB(60, 46), Shown(cuiKnob));
    EXPECT_EQ(kHarness.PixelRGB(60, 90), Shown(cuiScreen));
    EXPECT_EQ(kHarness.PixelRGB(60, 110), Shown(cuiScreen)) << "the lower half has no ring";

    // The needle straight up from (170, 90) to (170, 45), 3 wide (its
    // edges smoothed), over its shadow; the hub around the centre;
    // nothing beside the needle.
    for (unsigned int y = 50; y <= 80; y += 10)
    {
        EXPECT_EQ(kHarness.PixelRGB(170, y), Shown(cuiNeedle)) << y;
        EXPECT_NE(kHarness.PixelRGB(169, y), Shown(cuiScreen)) << y;
        EXPECT_NE(kHarness.PixelRGB(171, y), Shown(cuiScreen)) << y;
        EXPECT_EQ(kHarness.PixelRGB(160, y), Shown(cuiScreen)) << y;
        EXPECT_EQ(kHarness.PixelRGB(180, y), Shown(cuiScreen)) << y;
    }
    EXPECT_EQ(kHarness.PixelRGB(170, 40), Shown(cuiScreen)) << "beyond the tip";
    EXPECT_TRUE(Near(kHarness.PixelRGB(166, 90), 0xEEEEEE)) << std::hex << kHarness.PixelRGB(166, 90);

    // New values, redrawn: the fill to x 169, the ring filled to 36
    // degrees (the knob there), the needle to the right (tip 215, 90).
    pkBar->SetValue(CGUIValue(80));
    pkSlider->SetValue(CGUIValue(80));
    pkGauge->SetValue(CGUIValue(100));
    kHarness.Clear(cuiScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("bars_moved");
    EXPECT_EQ(kHarness.OffRow(20, 10, 170, cuiFill), 0u);
    EXPECT_EQ(kHarness.OffRow(20, 170, 210, cuiTrack), 0u);
    EXPECT_EQ(kHarness.PixelRGB(80, 56), Shown(cuiRingFilled)) << "58 degrees";
    EXPECT_EQ(kHarness.PixelRGB(105, 88), Shown(cuiRing)) << "just above 0 degrees";
    EXPECT_EQ(kHarness.PixelRGB(92, 66), Shown(cuiKnob)) << "36 degrees: (92.4, 66.5)";
    EXPECT_EQ(kHarness.OffRow(90, 180, 214, cuiNeedle), 0u);
    EXPECT_EQ(kHarness.PixelRGB(170, 60), Shown(cuiScreen)) << "the old needle is gone";

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
