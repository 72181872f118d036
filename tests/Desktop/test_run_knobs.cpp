// A range slider, a knob, a segment bar and a circular slider in a running
// program: the desktop program loads a dialog the test wrote with the XML
// writer, data-pool entries are bound to the four controls, and a finger
// drags both handles, turns the knob, taps two segments and taps the
// circular slider; the entries hold each value, and the screenshots show
// handles, indicator, segments and knob where the values put them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "GUI.h"
#include "GUICircularSlider.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIKnob.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using KorvanelTest::PoolText;
using KorvanelTest::ShownColor;

const unsigned int cuiRunKnobsScreen = 0xFF202020u;
const uint32_t cuiHandle = 0xE02020;
const uint32_t cuiTrack = 0x2040E0;
const uint32_t cuiBand = 0x20E040;
const uint32_t cuiRunKnobsKnob = 0x808080;
const uint32_t cuiLine = 0xF0F000;
const uint32_t cuiActive = 0x20E0E0;
const uint32_t cuiInactive = 0xA0A0A0;
const uint32_t cuiDialKnob = 0xE020E0;

using TestSupport::Handle;
using TestSupport::Image;

/// A range slider (ID 2) at (10, 20), 300 x 30, values 20 and 80 of 0 ...
/// 100, handle 20 x 20; a knob (ID 3) at (20, 80), 100 x 100, a circle of
/// radius 40 with its indicator, 0 ... 10 from -135 to 135 degrees at 5; a
/// segment bar (ID 4) at (150, 100), 160 x 20, 0 ... 8 with gaps of 4; a
/// circular slider (ID 5) at (210, 130), 100 x 100, radius 40, 0 ... 10 from
/// -135 to 135 degrees.
CGUIObject* KnobDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIRangeSlider* pkRange = new CGUIRangeSlider(pkDialog, 10, 20, 300, 30, Handle(2));
    pkRange->SetImages(Image(2), Image(1), Image(3));
    pkRange->SetValue(CGUIValue(20));
    pkRange->SetValue2(CGUIValue(80));
    CGUIKnob* pkKnob =
        new CGUIKnob(pkDialog, 20, 80, 100, 100, -135, 135, 5, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, Handle(3));
    pkKnob->SetImages(DUMMY_IMAGE, DUMMY_IMAGE);
    pkKnob->SetKnobRadius(40);
    pkKnob->SetKnobColor(0xFF000000u | cuiRunKnobsKnob);
    pkKnob->SetLineColor(0xFF000000u | cuiLine);
    CGUISegmentBar* pkSegments = new CGUISegmentBar(pkDialog, 150, 100, 160, 20, Handle(4));
    pkSegments->SetRange(0, 8);
    pkSegments->SetGap(4);
    pkSegments->SetImages(Image(5), Image(4));
    CGUICircularSlider* pkDial = new CGUICircularSlider(pkDialog, 210, 130, 100, 100, 40, -135, 135, 0, 0, 10, 1,
                                                        CGUIRange::BASE_AT_MINIMUM, Handle(5));
    pkDial->SetImages(DUMMY_IMAGE, Image(6), Image(6), Image(6), DUMMY_IMAGE);
    return pkDialog;
}

/// Binds a new entry holding the values to the object.
DataPoolResource_t Bind(int iID, int iFirst, int iSecond = -1)
{
    const DataPoolResource_t eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
    if (iSecond >= 0)
    {
        CGUIDataPool::SetQuantity(eEntry, 2, 1, false);
        CGUIDataPool::Set(eEntry, CGUIValue(iSecond), 1, 0);
    }
    CGUIDataPool::Set(eEntry, CGUIValue(iFirst));
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(Handle(iID), false);
    if (pkObject != nullptr)
    {
        CGUIDataPool::Register(eEntry, pkObject);
    }
    return eEntry;
}

/// Segments of the bar lit in the frame (the middle of each of the eight).
std::string LitSegments(const KorvanelTest::CFrame& rkFrame)
{
    std::string kLit;
    for (int i = 0; i < 8; ++i)
    {
        const uint32_t uiPixel = rkFrame.Pixel(static_cast<int>(158.25 + 20.5 * i), 110);
        kLit += uiPixel == ShownColor(cuiActive) ? '#' : uiPixel == ShownColor(cuiInactive) ? '-' : '?';
    }
    return kLit;
}

} // namespace

TEST(KorvanelKnobsRun, DraggedHandlesATurnedKnobAndTappedSegmentsReachTheDataPool)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunKnobsScreen;
    ASSERT_TRUE(kRun.WriteDialog(&KnobDialog));
    ASSERT_TRUE(kRun.WriteSolidBmp("handle.bmp", 20, 20, cuiHandle));
    ASSERT_TRUE(kRun.WriteSolidBmp("track.bmp", 8, 4, cuiTrack));
    ASSERT_TRUE(kRun.WriteSolidBmp("band.bmp", 4, 4, cuiBand));
    ASSERT_TRUE(kRun.WriteSolidBmp("active.bmp", 20, 20, cuiActive));
    ASSERT_TRUE(kRun.WriteSolidBmp("inactive.bmp", 20, 20, cuiInactive));
    ASSERT_TRUE(kRun.WriteSolidBmp("dial.bmp", 12, 12, cuiDialKnob));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterImageResource(Zov_String("handle.bmp"), Image(1), false);
        rkResources.RegisterImageResource(Zov_String("track.bmp"), Image(2), false);
        rkResources.RegisterImageResource(Zov_String("band.bmp"), Image(3), false);
        rkResources.RegisterImageResource(Zov_String("active.bmp"), Image(4), false);
        rkResources.RegisterImageResource(Zov_String("inactive.bmp"), Image(5), false);
        rkResources.RegisterImageResource(Zov_String("dial.bmp"), Image(6), false);
    }));

    DataPoolResource_t eRange = static_cast<DataPoolResource_t>(0);
    DataPoolResource_t eKnob = eRange, eSegments = eRange, eDial = eRange;
    std::string kFirstDragged, kBothDragged, kTurned, kFiveTapped, kOneTapped, kDial;
    kRun.Wait(50).Do([&] {
        eRange = Bind(2, 20, 80);
        eKnob = Bind(3, 5);
        eSegments = Bind(4, 0);
        eDial = Bind(5, 0);
    });
    kRun.Wait(50).Capture("start");
    // Handle 1 (x 66 ... 85) grabbed in its middle and dragged 70 pixels
    // right: its left edge at 126 of a 280 track, 45. Handle 2 (x 234 ...
    // 253) dragged 70 pixels left: 154, 55.
    kRun.Drag({{76, 35}, {110, 35}, {146, 35}}, 20).Wait(50);
    kRun.Do([&] { kFirstDragged = PoolText(eRange) + " " + PoolText(eRange, 1); });
    kRun.Drag({{244, 35}, {200, 36}, {174, 35}}, 20).Wait(50);
    kRun.Do([&] { kBothDragged = PoolText(eRange) + " " + PoolText(eRange, 1); });
    // The knob (centre 70, 130) turned from straight up to the right: 90
    // degrees, 225 / 270 x 10 = 8.3.
    kRun.Drag({{70, 95}, {90, 100}, {105, 130}}, 20).Wait(50);
    kRun.Do([&] { kTurned = PoolText(eKnob); });
    // Segments 16.5 wide every 20.5 from x 150: the fifth, then the first.
    kRun.Tap(237, 110).Wait(50).Do([&] { kFiveTapped = PoolText(eSegments); }).Capture("five");
    kRun.Tap(155, 110).Wait(50).Do([&] { kOneTapped = PoolText(eSegments); });
    // The circular slider (centre 260, 180) tapped left of its centre: -90
    // degrees, 45 / 270 x 10 = 1.7.
    kRun.Tap(215, 180).Wait(50).Do([&] { kDial = PoolText(eDial); }).Capture("end");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(kFirstDragged, "45 80");
    EXPECT_EQ(kBothDragged, "45 55");
    EXPECT_EQ(kTurned, "8");
    EXPECT_EQ(kFiveTapped, "5");
    EXPECT_EQ(kOneTapped, "1");
    EXPECT_EQ(kDial, "1");

    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    const KorvanelTest::CFrame& rkFive = kRun.Frame("five");
    const KorvanelTest::CFrame& rkEnd = kRun.Frame("end");
    ASSERT_EQ(320u, rkStart.uiWidth);
    ASSERT_EQ(320u, rkEnd.uiWidth);
    // The handles before (66 and 234) and after (136 and 164) the drags,
    // the band between their middles, the track beyond them.
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiHandle), 66, 25, 86, 45));
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiHandle), 234, 25, 254, 45));
    EXPECT_EQ(0u, rkEnd.CountOtherThan(ShownColor(cuiHandle), 136, 25, 156, 45));
    EXPECT_EQ(0u, rkEnd.CountOtherThan(ShownColor(cuiHandle), 164, 25, 184, 45));
    EXPECT_EQ(0u, rkEnd.CountOtherThan(ShownColor(cuiBand), 156, 34, 164, 36));
    EXPECT_EQ(0u, rkEnd.CountOtherThan(ShownColor(cuiTrack), 10, 34, 136, 36));
    EXPECT_EQ(0u, rkEnd.CountOtherThan(ShownColor(cuiTrack), 184, 34, 310, 36));
    EXPECT_EQ(KorvanelTest::ShownColor(cuiRunKnobsScreen), rkEnd.Pixel(100, 24));

    // The knob's indicator up at the start, at 81 degrees (value 8) at the
    // end: 32 pixels from the centre along it.
    EXPECT_EQ(ShownColor(cuiLine), rkStart.Pixel(70, 98));
    EXPECT_EQ(ShownColor(cuiRunKnobsKnob), rkEnd.Pixel(70, 98));
    const double dRadians = 81.0 * 3.14159265358979 / 180.0;
    EXPECT_EQ(ShownColor(cuiLine), rkEnd.Pixel(static_cast<int>(std::lround(70 + 32 * std::sin(dRadians))),
                                               static_cast<int>(std::lround(130 - 32 * std::cos(dRadians)))));
    EXPECT_EQ(ShownColor(cuiRunKnobsKnob), rkEnd.Pixel(70, 150));

    // Segments: none, five, then one lit.
    EXPECT_EQ("--------", LitSegments(rkStart));
    EXPECT_EQ("#####---", LitSegments(rkFive));
    EXPECT_EQ("#-------", LitSegments(rkEnd));

    // The circular slider's 12 x 12 knob at the top-left of its 16 x 16
    // square: down the left at the start (-135 degrees), at -108 at the end.
    auto fnKnobAt = [](const KorvanelTest::CFrame& rkFrame, double dDegrees) {
        const double dA = (dDegrees - 90.0) * 3.14159265358979 / 180.0;
        return rkFrame.Pixel(static_cast<int>(210 + 50 + 40 * std::cos(dA) - 2),
                             static_cast<int>(130 + 50 + 40 * std::sin(dA) - 2));
    };
    EXPECT_EQ(ShownColor(cuiDialKnob), fnKnobAt(rkStart, -135));
    EXPECT_EQ(ShownColor(cuiDialKnob), fnKnobAt(rkEnd, -108));
    EXPECT_NE(ShownColor(cuiDialKnob), fnKnobAt(rkEnd, -135));
}
