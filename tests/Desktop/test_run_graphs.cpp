// A clock and a calendar in the running desktop program: the runtime loads
// a dialog the test wrote with the XML writer; data-pool entries are bound
// to both; on the virtual clock the clock ticks and publishes its time (the
// text it published coming back as that time), and a tapped day is
// published as a date and drawn over the marker.
#include <gtest/gtest.h>

#include <string>

#include "BmpBytes.h"
#include "GUI.h"
#include "GUICalendar.h"
#include "GUIClock.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using KorvanelTest::Find;
using KorvanelTest::PoolText;

const char* const cpcRunGraphsSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunGraphsScreen = 0xFF202020u;
const unsigned int cuiHour = 0xFF0000FFu;
const unsigned int cuiMinute = 0xFFFF0000u;
const unsigned int cuiMarker = 0x00FF00u;

using TestSupport::Handle;

/// A running clock at 08:00:00 in the left 120 x 120 pixels; a calendar of
/// 196 x 240 pixels (cells of 28 x 30, January 2019, the 1st selected)
/// right of it.
CGUIObject* Dialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIClock* pkClock =
        new CGUIClock(pkDialog, 0, 0, 120, 120, 8, 0, 0, cuiHour, cuiMinute, 0xFFFFFFFFu, 40, 50, 50, 4, 2, 1, Handle(2));
    pkClock->ShowSecondHandle(false);
    pkClock->SetAutoStart(true);
    CGUICalendar* pkCalendar = new CGUICalendar(pkDialog, 120, 0, 196, 240, Handle(3));
    pkCalendar->SetHeadlineFont(static_cast<FontResource_t>(1));
    pkCalendar->SetFont(static_cast<FontResource_t>(1));
    pkCalendar->SetInactiveFont(static_cast<FontResource_t>(1));
    pkCalendar->SetImages(DUMMY_IMAGE, static_cast<ImageResource_t>(5));
    return pkDialog;
}

} // namespace

TEST(KorvanelGraphsRun, TheClockTicksAndPublishesItsTimeAndATappedDayIsPublished)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunGraphsScreen;
    const std::vector<uint8_t> kMarker =
        TestSupport::MakeBmp24(20, 20, [](unsigned int, unsigned int) { return cuiMarker; });
    ASSERT_TRUE(kRun.WriteFile("marker.bmp", std::string(kMarker.begin(), kMarker.end())));
    ASSERT_TRUE(kRun.WriteDialog(&Dialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunGraphsSans), static_cast<FontResource_t>(1), 14,
                                         CFntWrap::FNT_NORMAL, false);
        rkResources.RegisterImageResource(Zov_String("marker.bmp"), static_cast<ImageResource_t>(5), false);
    }));

    DataPoolResource_t eTime = static_cast<DataPoolResource_t>(0);
    DataPoolResource_t eDate = static_cast<DataPoolResource_t>(0);
    std::string kBoundTime, kTime, kTimeCell, kDateBefore, kDate;
    kRun.Wait(50)
        .Do([&] {
            // Bound to an entry that holds a time, the clock shows it.
            eTime = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::Set(eTime, CGUIValue(Zov_String("10:00:00"), CGUIValue::ZOV_STRING));
            eDate = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::Set(eDate, CGUIValue(Zov_String("2019-01-01"), CGUIValue::ZOV_STRING));
            if (Find<CGUIClock>(2) != nullptr && Find<CGUICalendar>(3) != nullptr)
            {
                CGUIDataPool::Register(eTime, Find<CGUIClock>(2));
                CGUIDataPool::Register(eDate, Find<CGUICalendar>(3));
                kBoundTime = std::to_string(Find<CGUIClock>(2)->GetTimeInSeconds());
            }
        })
        .Wait(2500)
        .Do([&] {
            if (Find<CGUIClock>(2) != nullptr) kTime = std::to_string(Find<CGUIClock>(2)->GetTimeInSeconds());
            kTimeCell = PoolText(eTime);
            kDateBefore = PoolText(eDate);
        })
        .Capture("clock")
        .Tap(190, 75)
        .Wait(100)
        .Do([&] { kDate = PoolText(eDate); })
        .Capture("calendar");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    // Two ticks after 10:00:00: the entry holds the time the clock shows,
    // which the clock's own text coming back did not reset.
    EXPECT_EQ("36000", kBoundTime);
    EXPECT_EQ("36002", kTime);
    EXPECT_EQ("10:00:02", kTimeCell);
    EXPECT_EQ("2019-01-01", kDateBefore);
    EXPECT_EQ("2019-01-02", kDate);

    const KorvanelTest::CFrame& rkClock = kRun.Frame("clock");
    const KorvanelTest::CFrame& rkCalendar = kRun.Frame("calendar");
    ASSERT_EQ(320u, rkClock.uiWidth);
    ASSERT_EQ(320u, rkCalendar.uiWidth);
    // 10:00: the hour needle up and to the left of the centre (60, 60), the
    // minute needle straight up; nothing right of the centre below it.
    const uint32_t uiBlue = KorvanelTest::ShownColor(cuiHour);
    const uint32_t uiRed = KorvanelTest::ShownColor(cuiMinute);
    EXPECT_GT(rkClock.CountOf(uiBlue, 20, 36, 56, 58), 20u);
    EXPECT_GT(rkClock.CountOf(uiRed, 56, 10, 64, 50), 20u);
    EXPECT_EQ(0u, rkClock.CountOf(uiBlue, 62, 0, 120, 120));
    EXPECT_EQ(0u, rkClock.CountOtherThan(KorvanelTest::ShownColor(cuiRunGraphsScreen), 62, 62, 120, 120));
    // The marker under the 1st (second column) before the tap, under the
    // 2nd (third column) after it.
    const uint32_t uiGreen = KorvanelTest::ShownColor(0xFF000000u | cuiMarker);
    EXPECT_GT(rkClock.CountOf(uiGreen, 148, 60, 176, 90), 400u);
    EXPECT_EQ(0u, rkClock.CountOf(uiGreen, 176, 60, 204, 90));
    EXPECT_EQ(0u, rkCalendar.CountOf(uiGreen, 148, 60, 176, 90));
    EXPECT_GT(rkCalendar.CountOf(uiGreen, 176, 60, 204, 90), 400u);
}
