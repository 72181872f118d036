// A chart in the running desktop program: the runtime loads a dialog the
// test wrote with the XML writer; the chart is bound to a data-pool entry
// that the script fills and changes while the program runs, the pointer
// drags the visible range, a zoom step narrows it, and a tap picks a value
// whose label appears above the plot. The screenshots are checked where
// the mapping of data to pixels puts each point.
#include <gtest/gtest.h>

#include "GUI.h"
#include "GUIChart.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUITestIDs.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const char* const cpcRunChartsSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunChartsScreen = 0xFF202020u;
const unsigned int cuiPoint = 0xFF00FF00u;
const unsigned int cuiPicked = 0xFFFF0000u;
const unsigned int cuiLabel = 0xFFFFFFFFu;

using TestSupport::Handle;

/// The chart's plot area is (20, 30) .. (300, 210): its axes draw lines
/// only, so the border of 10 pixels is all they take. Positions 0 to 14
/// are 20 pixels apart, values 0 to 90 two pixels per unit.
CGUIObject* ChartDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIChart* pkChart = new CGUIChart(pkDialog, 10, 20, 300, 200, Handle(2));
    pkChart->SetFont(static_cast<FontResource_t>(1));
    pkChart->SetDataRepresentation(CGUIChart::POINTS);
    pkChart->SetRepresentationXAxis(CGUIChart::LINE);
    pkChart->SetRepresentationYAxis(CGUIChart::LINE);
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    pkChart->SetAxisColor(0xFF808080u);
    pkChart->SetPointColor(0, cuiPoint);
    pkChart->SetPointSize(10);
    pkChart->SetTextLabelColor(cuiLabel);
    pkChart->SetSelectionColor(cuiPicked);
    pkChart->SetShowBarData(true);
    pkChart->SetRestrictNavigation(false);
    pkChart->SetRangeX(0, 14);
    pkChart->SetRangeY(0, 90);
    return pkDialog;
}

CGUIChart* Chart()
{
    return dynamic_cast<CGUIChart*>(CGUI::GetInstance().GetObjectByID(Handle(2), false));
}

} // namespace

TEST(ChartRun, DragZoomAndPickOnALiveChart)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunChartsScreen;
    ASSERT_TRUE(kRun.WriteDialog(&ChartDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunChartsSans), static_cast<FontResource_t>(1), 12,
                                         CFntWrap::FNT_NORMAL, false);
    }));

    DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(0);
    struct Seen_t
    {
        unsigned int uiValues = 0;
        float vLive = 0;
        CGUIRect kDragged, kZoomed;
        bool bPicked = false;
        unsigned int uiPicked = 0;
    } kSeen;
    // Twenty values 10, 13, 16, ... in one row of the entry: one series.
    kRun.Do([&] {
            eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::SetQuantity(eEntry, 20, 1, false);
            for (unsigned int i = 0; i < 20; ++i) CGUIDataPool::Set(eEntry, CGUIValue(10.0 + 3.0 * i), i, 0);
            if (Chart() != nullptr) CGUIDataPool::Register(eEntry, Chart());
        })
        .Wait(50)
        .Capture("fed")
        // A new value arrives while the program runs: position 5 becomes 60.
        .Do([&] { CGUIDataPool::Set(eEntry, CGUIValue(60.0), 5, 0); })
        .Wait(50)
        .Do([&] {
            if (Chart() == nullptr) return;
            kSeen.uiValues = static_cast<unsigned int>(Chart()->GetSeries(0).size());
            kSeen.vLive = Chart()->GetSeries(0).at(5).vData;
        })
        .Capture("live")
        // Sixty pixels to the left: three positions further on (3 .. 17).
        .Down(160, 120)
        .Wait(20)
        .Move(130, 120)
        .Move(100, 120)
        .Up(100, 120)
        .Wait(50)
        .Do([&] {
            if (Chart() == nullptr) return;
            kSeen.kDragged = Chart()->GetFocusArea();
            // One zoom step about the centre: 14 / 1.2 positions from 4.1667.
            Chart()->ZoomInX();
            kSeen.kZoomed = Chart()->GetFocusArea();
        })
        .Wait(50)
        .Capture("zoomed")
        // Position 10 (value 40) now stands at (160, 130).
        .Tap(160, 130)
        .Wait(50)
        .Do([&] {
            if (Chart() == nullptr) return;
            kSeen.bPicked = Chart()->IsValueSelected();
            kSeen.uiPicked = Chart()->GetSelectedDataIndex();
        })
        .Capture("picked");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(20u, kSeen.uiValues);
    EXPECT_EQ(60.0f, kSeen.vLive);
    EXPECT_FLOAT_EQ(3.0f, kSeen.kDragged.GetX1());
    EXPECT_FLOAT_EQ(17.0f, kSeen.kDragged.GetX2());
    EXPECT_NEAR(14.0 / 1.2, kSeen.kZoomed.GetWidth(), 1e-4);
    EXPECT_TRUE(kSeen.bPicked);
    EXPECT_EQ(10u, kSeen.uiPicked);

    const uint32_t uiPoint = KorvanelTest::ShownColor(cuiPoint);
    const uint32_t uiPicked = KorvanelTest::ShownColor(cuiPicked);
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunChartsScreen);
    // Position 5 at x = 20 + 5 x 20: value 25 at y = 30 + (90 - 25) x 2,
    // then 60 at y = 90.
    EXPECT_EQ(uiPoint, kRun.Frame("fed").Pixel(120, 160));
    EXPECT_EQ(uiScreen, kRun.Frame("fed").Pixel(120, 90));
    EXPECT_EQ(uiPoint, kRun.Frame("live").Pixel(120, 90));
    EXPECT_EQ(uiScreen, kRun.Frame("live").Pixel(120, 160));

    // Zoomed: position 10 at x = 20 + (10 - 4.1667) / 11.6667 x 280 = 160.
    const KorvanelTest::CFrame& rkZoomed = kRun.Frame("zoomed");
    EXPECT_EQ(uiPoint, rkZoomed.Pixel(160, 130));
    EXPECT_EQ(0u, rkZoomed.CountOf(uiPicked, 20, 30, 300, 210));
    EXPECT_EQ(0u, rkZoomed.CountOtherThan(uiScreen, 20, 0, 300, 29)) << "no label yet";

    // Picked: the point turns red and its label "(10, 40.000000)" appears
    // centred above the plot area, at the chart's top.
    const KorvanelTest::CFrame& rkPicked = kRun.Frame("picked");
    EXPECT_EQ(uiPicked, rkPicked.Pixel(160, 130));
    EXPECT_GT(rkPicked.CountOf(uiPicked, 150, 120, 170, 140), 50u);
    int iLeft = 320, iRight = -1;
    for (int y = 20; y < 29; ++y)
    {
        for (int x = 0; x < 320; ++x)
        {
            if (rkPicked.Pixel(x, y) == uiScreen) continue;
            iLeft = std::min(iLeft, x);
            iRight = std::max(iRight, x);
        }
    }
    ASSERT_GT(iRight, iLeft) << "a label above the plot";
    EXPECT_GT(iRight - iLeft, 60) << "fifteen characters";
    EXPECT_NEAR((iLeft + iRight) / 2.0, 160.0, 4.0) << "centred over the plot area";
    EXPECT_EQ(0u, rkPicked.CountOtherThan(uiScreen, 0, 0, 320, 19)) << "nothing above the chart";
}
