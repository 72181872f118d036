// The clock and the calendar in real pixels: a dialog written with the XML
// writer and loaded through the factory, drawn by the Zelm wrapper into an
// RGB565 layer with DejaVu Sans: the needles where the time puts them, the
// marker under the selected day with its number on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUICalendar.h"
#include "GUIClock.h"
#include "GUICompositeObject.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"

#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiGraphsPixelsScreen = 0x102030;
const uint32_t cuiHour = 0x0000FF;
const uint32_t cuiMinute = 0xFF0000;
const uint32_t cuiMarker = 0x00FF00;

/// A 320 x 240 dialog: a clock at 03:00:00 in the left 120 x 120 pixels, a
/// calendar of 196 x 240 pixels (cells of 28 x 30) right of it.
CGUIObject* GraphsPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, static_cast<ObjectHandle_t>(1));
    CGUIClock* pkClock = new CGUIClock(pkDialog, 0, 0, 120, 120, 3, 0, 0, 0xFF000000u | cuiHour,
                                       0xFF000000u | cuiMinute, 0xFFFFFFFFu, 40, 50, 50, 4, 2, 1,
                                       static_cast<ObjectHandle_t>(2));
    pkClock->ShowSecondHandle(false);
    CGUICalendar* pkCalendar = new CGUICalendar(pkDialog, 120, 0, 196, 240, static_cast<ObjectHandle_t>(3));
    const FontResource_t eFont = static_cast<FontResource_t>(CPixelHarness::FONT_SANS);
    pkCalendar->SetHeadlineFont(eFont);
    pkCalendar->SetFont(eFont);
    pkCalendar->SetInactiveFont(eFont);
    pkCalendar->SetImages(DUMMY_IMAGE, static_cast<ImageResource_t>(5));
    pkCalendar->SetDate(2, 1, 2019);
    return pkDialog;
}

} // namespace

TEST(GraphsPixels, AWrittenDialogDrawsNeedlesAndTheDayMarker)
{
    CPixelHarness kHarness(320, 240);
    kHarness.UseStandardControls();
    kHarness.Images().Add(5, 20, 20, cuiMarker);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(GraphsPixelsDialog());
    ASSERT_NE(nullptr, dynamic_cast<CGUIClock*>(pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(2), false)));
    kHarness.Clear(cuiGraphsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed();

    // 03:00:00: the hour needle (4 pixels wide) from the centre (60, 60)
    // to the right, the minute needle (2 wide) straight up; nothing
    // left of or below the centre.
    auto fnAny = [&kHarness](uint32_t uiColor, int x1, int y1, int x2, int y2) {
        return kHarness.PixelRGB(x1, y1) == Shown(uiColor) || kHarness.PixelRGB(x2, y2) == Shown(uiColor);
    };
    for (int x : {70, 80, 95})
    {
        EXPECT_TRUE(fnAny(cuiHour, x, 59, x, 60)) << x;
    }
    for (int y : {20, 35, 50})
    {
        EXPECT_TRUE(fnAny(cuiMinute, 59, y, 60, y)) << y;
    }
    const CGUIRect kHour = kHarness.InkBox(cuiGraphsPixelsScreen, CGUIRect(63, 50, 120, 70));
    EXPECT_NEAR(100.0f, kHour.GetX2(), 2.0f) << "40 pixels long";
    const CGUIRect kMinute = kHarness.InkBox(cuiGraphsPixelsScreen, CGUIRect(50, 0, 70, 57));
    EXPECT_NEAR(10.0f, kMinute.GetY1(), 2.0f) << "50 pixels long";
    EXPECT_LE(kMinute.GetWidth(), 5.0f);
    EXPECT_EQ(0u, kHarness.InkCount(cuiGraphsPixelsScreen, CGUIRect(0, 0, 56, 120)));
    EXPECT_EQ(0u, kHarness.InkCount(cuiGraphsPixelsScreen, CGUIRect(0, 64, 120, 120)));

    // 2 January 2019, with weeks from Monday: the third column of the
    // first row, (176, 60) to (204, 90). The marker fills the cell; the
    // number lies on it in the day colour; the cells beside it have no
    // marker.
    const CGUIRect kCell(176, 60, 204, 90);
    EXPECT_EQ(Shown(cuiMarker), kHarness.PixelRGB(177, 61));
    EXPECT_EQ(Shown(cuiMarker), kHarness.PixelRGB(202, 88));
    EXPECT_EQ(Shown(cuiGraphsPixelsScreen), kHarness.PixelRGB(175, 61));
    EXPECT_EQ(Shown(cuiGraphsPixelsScreen), kHarness.PixelRGB(205, 61));
    EXPECT_EQ(Shown(cuiGraphsPixelsScreen), kHarness.PixelRGB(190, 91));
    const CGUIRect kNumber = kHarness.InkBox(Shown(cuiMarker), kCell);
    ASSERT_TRUE(kNumber.IsComprehensive());
    EXPECT_NEAR(190.0f, (kNumber.GetX1() + kNumber.GetX2()) / 2.0f, 3.0f);
    EXPECT_NEAR(75.0f, (kNumber.GetY1() + kNumber.GetY2()) / 2.0f, 4.0f);
    // Pixels of exactly the colour in the rectangle [x1, x2) x [y1, y2).
    auto fnCount = [&kHarness](uint32_t uiColor, int x1, int y1, int x2, int y2) {
        unsigned int uiCount = 0;
        for (int y = y1; y < y2; ++y)
        {
            for (int x = x1; x < x2; ++x) uiCount += kHarness.PixelRGB(x, y) == Shown(uiColor) ? 1u : 0u;
        }
        return uiCount;
    };
    EXPECT_GT(fnCount(0x0088AA, 176, 60, 204, 90), 5u) << "the number in the day colour";
    EXPECT_EQ(0u, fnCount(cuiMarker, 148, 60, 176, 90)) << "no marker under the 1st";
    EXPECT_GT(fnCount(0x0088AA, 148, 60, 176, 90), 5u) << "the 1st in the day colour";

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}
