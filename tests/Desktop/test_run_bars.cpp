// Bars in a running program: the desktop program loads a dialog the test
// wrote with the XML writer (a radial slider, a gauge over a dial image and
// a progress bar), all three bound to one data-pool entry. A finger drags
// the slider's ring from its left end over the top to 45 degrees; the value
// travels through the data pool to the progress bar, which fills, and to
// the gauge, whose needle turns. The gauge's dial image is swapped without
// a redraw before the drag, so the screenshot shows the new dial exactly
// where the gauge redrew: in the areas of its old and new needles, and
// nowhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIGauge.h"
#include "GUIProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::Find;
using KorvanelTest::ShownColor;

const unsigned int cuiScreen = 0xFF202020u;
const uint32_t cuiRing = 0x404040;
const uint32_t cuiRingFilled = 0xC03030;
const uint32_t cuiKnob = 0x3030C0;
const uint32_t cuiDialBefore = 0x808080;
const uint32_t cuiDialAfter = 0x30A0C0;
const uint32_t cuiNeedle = 0xF8FC00;
const uint32_t cuiFill = 0x30C060;

using TestSupport::Handle;
using TestSupport::Image;

/// Radial slider (ID 2) at (10, 20), 140 x 140 (centre 80, 90; the ring's
/// middle 60 from it), knob 12 x 12; gauge (ID 3) at (170, 20), 140 x 140
/// (centre 240, 90), needle 60 long; progress bar (ID 4) at (10, 190),
/// 300 x 20. All 0 ... 100 from 0.
CGUIObject* BarsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIRadialSlider* pkSlider = new CGUIRadialSlider(pkDialog, 10, 20, 140, 140, Handle(2));
    pkSlider->SetUnfilledColor(0xFF000000u | cuiRing);
    pkSlider->SetFilledColor(0xFF000000u | cuiRingFilled);
    pkSlider->SetKnobImage(Image(1));
    CGUIGauge* pkGauge = new CGUIGauge(pkDialog, 170, 20, 140, 140, 0, 100, 0.0f, 180.0f, Image(2), 60.0f, Handle(3));
    pkGauge->SetNeedleColor(0xFF000000u | cuiNeedle);
    CGUIProgressBar* pkBar = new CGUIProgressBar(pkDialog, 10, 190, 300, 20, Handle(4));
    pkBar->SetForegroundColor(0xFF000000u | cuiFill);
    return pkDialog;
}

int ValueOf(int iID)
{
    CGUIAbstractBar* pkBar = Find<CGUIAbstractBar>(iID);
    return pkBar != nullptr ? pkBar->GetRange().GetValue() : -1;
}

} // namespace

TEST(KorvanelBarsRun, ADraggedRingFillsTheBarAndTurnsTheNeedleRedrawingOnlyItsAreas)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiScreen;
    ASSERT_TRUE(kRun.WriteDialog(&BarsDialog));
    ASSERT_TRUE(kRun.WriteSolidBmp("knob.bmp", 12, 12, cuiKnob));
    ASSERT_TRUE(kRun.WriteSolidBmp("dial_before.bmp", 20, 20, cuiDialBefore));
    ASSERT_TRUE(kRun.WriteSolidBmp("dial_after.bmp", 20, 20, cuiDialAfter));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterImageResource(Zov_String("knob.bmp"), Image(1), false);
        rkResources.RegisterImageResource(Zov_String("dial_before.bmp"), Image(2), false);
        rkResources.RegisterImageResource(Zov_String("dial_after.bmp"), Image(3), false);
    }));

    int iSlider = -1, iGauge = -1, iBar = -1;
    float vAngle = -1.0f;
    kRun.Wait(50)
        .Do([&] {
            const DataPoolResource_t eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
            for (int iID : {2, 3, 4})
            {
                if (Find(iID) != nullptr) CGUIDataPool::Register(eEntry, Find(iID));
            }
            // A new dial, not drawn until the gauge redraws a part of itself.
            CGUIGauge* pkGauge = Find<CGUIGauge>(3);
            if (pkGauge != nullptr) pkGauge->SetGaugeImage(Image(3));
        })
        .Wait(50)
        .Capture("start");
    // From the ring's left end (0) over the top (50) to 45 degrees (75).
    kRun.Drag({{20, 90}, {80, 30}, {122, 48}}, 20).Wait(100);
    kRun.Do([&] {
            iSlider = ValueOf(2);
            iGauge = ValueOf(3);
            iBar = ValueOf(4);
            CGUIGauge* pkGauge = Find<CGUIGauge>(3);
            if (pkGauge != nullptr) vAngle = pkGauge->GetAngle();
        })
        .Capture("dragged");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(iSlider, 75);
    EXPECT_EQ(iGauge, 75);
    EXPECT_EQ(iBar, 75);
    EXPECT_FLOAT_EQ(vAngle, 135.0f);

    // Before: the old dial everywhere, the needle pointing left, an empty bar.
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);
    EXPECT_EQ(ShownColor(cuiDialBefore), rkStart.Pixel(280, 85));
    EXPECT_EQ(ShownColor(cuiDialBefore), rkStart.Pixel(240, 140));
    EXPECT_EQ(ShownColor(cuiNeedle), rkStart.Pixel(200, 90));
    EXPECT_EQ(KorvanelTest::ShownColor(cuiScreen), rkStart.Pixel(100, 200));
    EXPECT_EQ(ShownColor(cuiRing), rkStart.Pixel(80, 30));

    const KorvanelTest::CFrame& rkShot = kRun.Frame("dragged");
    // The progress bar filled to 75 % of 300: x 10 ... 234.
    EXPECT_EQ(0u, rkShot.CountOtherThan(ShownColor(cuiFill), 10, 190, 235, 210));
    EXPECT_EQ(0u, rkShot.CountOtherThan(KorvanelTest::ShownColor(cuiScreen), 236, 190, 310, 210));
    // The ring filled from the left over the top to 45 degrees, the knob there.
    EXPECT_EQ(ShownColor(cuiRingFilled), rkShot.Pixel(80, 30));
    EXPECT_EQ(ShownColor(cuiRingFilled), rkShot.Pixel(28, 60));
    EXPECT_EQ(ShownColor(cuiRing), rkShot.Pixel(136, 70));
    EXPECT_EQ(ShownColor(cuiKnob), rkShot.Pixel(122, 47));
    // The needle up and to the right along (240, 90) - (282, 48).
    EXPECT_EQ(ShownColor(cuiNeedle), rkShot.Pixel(250, 79));
    EXPECT_EQ(ShownColor(cuiNeedle), rkShot.Pixel(260, 69));
    // The new dial where the needles were redrawn (beside the new needle,
    // and where the needle pointed left at the start), the old dial
    // everywhere else: outside the box of the needles' areas (the wrapper
    // unites the overlapping areas of the old and the new needle).
    EXPECT_EQ(ShownColor(cuiDialAfter), rkShot.Pixel(280, 85));
    EXPECT_EQ(ShownColor(cuiDialAfter), rkShot.Pixel(190, 92));
    EXPECT_EQ(ShownColor(cuiDialBefore), rkShot.Pixel(240, 140));
    EXPECT_EQ(ShownColor(cuiDialBefore), rkShot.Pixel(300, 30));
    EXPECT_EQ(ShownColor(cuiDialBefore), rkShot.Pixel(175, 110));
}
