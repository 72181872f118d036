// The demo's data screen on its generated dialog, opened by the demo's
// root: the chart's ranges, representations and zoom, the graph's
// functions and scaling, the plot fed two waves on the step-mode clock, its
// scaling and its refresh set by the slider and by "AutoRefresh".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DemoData.h"
#include "DemoScreenEnv.h"
#include "GUIChart.h"
#include "GUIGraph.h"
#include "GUIPlot.h"
#include "GUISlider.h"
#include "GUIValue.h"
#include "Menu.h"

namespace
{

using DemoTest::CDemoScreenEnv;

class DemoDataScreen : public ::testing::Test
{
protected:
    // An ASSERT in SetUp skips the test body, so every test may assume the data screen is open and
    // the chart, graph and plot exist.
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        ASSERT_NE(nullptr, Screen());
        m_pkChart = m_kEnv.Find<CGUIChart>(OBJ_CHART);
        m_pkGraph = m_kEnv.Find<CGUIGraph>(OBJ_GRAPH);
        m_pkPlot = m_kEnv.Find<CGUIPlot>(OBJ_PLOT);
        ASSERT_TRUE(m_pkChart && m_pkGraph && m_pkPlot);
    }
    // This returns null once "Clean" has closed the screen, as the graph and feeding tests check.
    DemoData* Screen() { return m_kEnv.Root().GetDataScreen(); }
    void Call(const char* pcAPI, const char* pcParam = "") { m_kEnv.Root().DoCallAPI(pcAPI, pcParam); }
    void ExpectRefresh(bool bAuto, unsigned int uiInterval)
    {
        // The flag starts as the opposite of the expected value, so a GetRefresh that did not
        // write it fails the check.
        bool bPlotAuto = !bAuto;
        unsigned int uiPlotInterval = 0;
        m_pkPlot->GetRefresh(bPlotAuto, uiPlotInterval);
        EXPECT_EQ(bAuto, bPlotAuto);
        EXPECT_EQ(uiInterval, uiPlotInterval);
    }
    // This works for both the graph and the plot. The first value is the x scaling and the second
    // the y scaling.
    template <class T>
    std::pair<float, float> Scaling(const T* pkObject)
    {
        std::pair<float, float> kScaling;
        pkObject->GetScaling(kScaling.first, kScaling.second);
        return kScaling;
    }

    CDemoScreenEnv m_kEnv{"Data"};
    CGUIChart* m_pkChart = nullptr;
    CGUIGraph* m_pkGraph = nullptr;
    CGUIPlot* m_pkPlot = nullptr;
};

} // namespace

TEST_F(DemoDataScreen, ChartTypeCyclesThroughTheFiveDrawnRepresentations)
{
    // The chart is set to POINTS first so the cycle is checked from a known starting point:
    // POINTS_AND_LINES, BARS, STACKED_LINES, STACKED_BARS and back to POINTS.
    m_pkChart->SetDataRepresentation(CGUIChart::POINTS);
    const CGUIChart::DataRepresentation_t aeCycle[] = {CGUIChart::POINTS_AND_LINES, CGUIChart::BARS,
                                                       CGUIChart::STACKED_LINES, CGUIChart::STACKED_BARS,
                                                       CGUIChart::POINTS};
    for (CGUIChart::DataRepresentation_t eExpected : aeCycle)
    {
        Call("ChartType");
        EXPECT_EQ(eExpected, m_pkChart->GetDataRepresentation());
    }
    // The representations outside the cycle join it.
    struct Case
    {
        CGUIChart::DataRepresentation_t eFrom;
        CGUIChart::DataRepresentation_t eTo;
    };
    // LINES moves to BARS, and PIE and RING both move to POINTS.
    for (const Case& rkCase : {Case{CGUIChart::LINES, CGUIChart::BARS}, Case{CGUIChart::PIE, CGUIChart::POINTS},
                               Case{CGUIChart::RING, CGUIChart::POINTS}})
    {
        m_pkChart->SetDataRepresentation(rkCase.eFrom);
        Call("ChartType");
        EXPECT_EQ(rkCase.eTo, m_pkChart->GetDataRepresentation());
    }
}

TEST_F(DemoDataScreen, TheChartStartsOnItsRangesAndZoomsOnlyTheNamedAxis)
{
    int iMinX = 0;
    int iMaxX = 0;
    float vMinY = 0.0f;
    float vMaxY = 0.0f;
    m_pkChart->GetRangeX(iMinX, iMaxX);
    m_pkChart->GetRangeY(vMinY, vMaxY);
    // The x range holds whole numbers (20 to 30) and the y range holds floats (50 to 90).
    EXPECT_EQ(20, iMinX);
    EXPECT_EQ(30, iMaxX);
    EXPECT_FLOAT_EQ(50.0f, vMinY);
    EXPECT_FLOAT_EQ(90.0f, vMaxY);

    // Zooming changes the shown area around its centre, one axis at a time
    // (on a chart with data, laid out by a frame).
    for (int i = 0; i < 40; ++i)
    {
        // The values 50 to 89 are added with a second argument of 0, and the following step lets a
        // frame lay them out before the focus area is read.
        m_pkChart->AddData(static_cast<float>(50 + i), 0);
    }
    m_kEnv.Step(10);
    auto Area = [this] {
        const CGUIRect kArea = m_pkChart->GetFocusArea();
        return std::make_pair(kArea.GetWidth(), kArea.GetHeight());
    };
    const auto kStart = Area();

    // ZoomIn with "Z" and ZoomOut with an empty parameter each change nothing, so the area is
    // still the starting one.
    Call("ZoomIn", "Z");
    Call("ZoomOut", "");
    EXPECT_EQ(kStart, Area());
    Call("ZoomIn", "X");
    const auto kZoomedX = Area();
    EXPECT_LT(kZoomedX.first, kStart.first);
    EXPECT_EQ(kStart.second, kZoomedX.second);
    // Zooming out on Y enlarges the height while the width keeps its zoomed-in X value.
    Call("ZoomOut", "Y");
    const auto kZoomedY = Area();
    EXPECT_EQ(kZoomedX.first, kZoomedY.first);
    EXPECT_GT(kZoomedY.second, kZoomedX.second);

    const bool bShown = m_pkChart->GetShowBarData();
    // SelectData flips whether bar data is shown, whatever its current state.
    Call("SelectData");
    EXPECT_EQ(!bShown, m_pkChart->GetShowBarData());
}

TEST_F(DemoDataScreen, TheGraphShowsTheThreeFunctionsUntilTheScreenIsLeft)
{
    struct Case
    {
        unsigned int uiIndex;
        float vX;
        float vY;
    };
    // Worked values: function 0 gives 6.5 at x=2 and 0.5 at x=-1, function 1 gives 19 at x=3, and
    // function 2 gives 20 at about pi/2 and 0 at 0, each within 1e-4.
    for (const Case& rkCase : {Case{0, 2.0f, 6.5f}, Case{0, -1.0f, 0.5f}, Case{1, 3.0f, 19.0f},
                               Case{2, 1.5707964f, 20.0f}, Case{2, 0.0f, 0.0f}})
    {
        CGUIGraphFunction* pkFunction = m_pkGraph->GetFunction(rkCase.uiIndex);
        ASSERT_NE(nullptr, pkFunction);
        EXPECT_NEAR(rkCase.vY, pkFunction->Calculate(rkCase.vX), 1e-4f);
    }
    // After "Clean" the graph object is still reached through m_pkGraph; only its three functions
    // are gone.
    Call("Clean");
    EXPECT_EQ(nullptr, Screen());
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(nullptr, m_pkGraph->GetFunction(i));
    }
}

TEST_F(DemoDataScreen, EveryZoomInButtonShowsLessOfTheDataAndEveryZoomOutMore)
{
    // The chart zooms around a frame's layout of some data.
    for (int i = 0; i < 40; ++i)
    {
        m_pkChart->AddData(static_cast<float>(50 + i), 0);
    }
    m_kEnv.Step(10);
    // With an x scaling of 4 the plot has room to zoom both ways: in gives 8, and out twice gives
    // 2, which shows more samples than at the start.
    m_pkPlot->SetScaling(4.0f, 0.1f);
    // What each control shows across its area along an axis, in data units:
    // the chart's focus area, the graph's scale (units per pixel) times its
    // size, the plot's samples shown and its y scale times its height.
    const auto Span = [this](const char* pcControl, bool bX) -> float {
        const std::string kControl = pcControl;
        if (kControl == "chart")
        {
            const CGUIRect kArea = m_pkChart->GetFocusArea();
            return bX ? kArea.GetWidth() : kArea.GetHeight();
        }
        if (kControl == "graph")
        {
            const auto kScale = Scaling(m_pkGraph);
            return bX ? kScale.first * m_pkGraph->GetWidth() : kScale.second * m_pkGraph->GetHeight();
        }
        // Any control name other than "chart" or "graph" falls through to the plot. Its X span is
        // the number of samples read and its Y span is the y scaling times the height.
        return bX ? static_cast<float>(m_pkPlot->GetReadLength()) : Scaling(m_pkPlot).second * m_pkPlot->GetHeight();
    };
    struct ZoomCase
    {
        const char* pcControl;
        const char* pcIn;
        const char* pcOut;
    };
    for (const ZoomCase& c : {ZoomCase{"chart", "ZoomIn", "ZoomOut"}, ZoomCase{"graph", "ZoomInGraph", "ZoomOutGraph"},
                              ZoomCase{"plot", "ZoomInPlot", "ZoomOutPlot"}})
    {
        for (const char* pcAxis : {"X", "Y"})
        {
            SCOPED_TRACE(std::string(c.pcControl) + " " + pcAxis);
            const bool bX = std::string(pcAxis) == "X";
            const float vStart = Span(c.pcControl, bX);
            const float vOther = Span(c.pcControl, !bX);
            Call(c.pcIn, pcAxis);
            const float vIn = Span(c.pcControl, bX);
            EXPECT_LT(vIn, vStart);
            EXPECT_FLOAT_EQ(vOther, Span(c.pcControl, !bX)) << "the other axis stays";
            Call(c.pcOut, pcAxis);
            // Two zoom-outs after one zoom-in must leave the span larger than it started.
            Call(c.pcOut, pcAxis);
            EXPECT_GT(Span(c.pcControl, bX), vStart);
            // Another parameter zooms nothing.
            const float vNow = Span(c.pcControl, bX);
            // "Z" names no axis, so the span stays as it is.
            Call(c.pcIn, "Z");
            EXPECT_FLOAT_EQ(vNow, Span(c.pcControl, bX));
        }
    }
}

TEST_F(DemoDataScreen, ZoomStepsAreTwofoldAndThePlotKeepsOnePixelPerSample)
{
    m_pkPlot->SetScaling(4.0f, 0.1f);
    Call("ZoomInPlot", "X");
    EXPECT_FLOAT_EQ(8.0f, Scaling(m_pkPlot).first);
    // From 8, each ZoomOutPlot on X halves the scaling to 4, 2 and 1, and then stays at 1, so the
    // plot never draws fewer than one pixel per sample.
    for (float vExpected : {4.0f, 2.0f, 1.0f, 1.0f})
    {
        Call("ZoomOutPlot", "X");
        EXPECT_FLOAT_EQ(vExpected, Scaling(m_pkPlot).first);
    }
    Call("ZoomInPlot", "Y");
    EXPECT_FLOAT_EQ(0.05f, Scaling(m_pkPlot).second);
    const auto kGraph = Scaling(m_pkGraph);
    Call("ZoomInGraph", "X");
    EXPECT_FLOAT_EQ(kGraph.first * 0.5f, Scaling(m_pkGraph).first);
}

TEST_F(DemoDataScreen, TheSliderSetsTheIntervalWhileAutoRefreshStaysAsItIs)
{
    ExpectRefresh(false, DemoData::START_REFRESH_INTERVAL);
    CGUIBaseSlider* pkSlider = m_kEnv.Find<CGUIBaseSlider>(SLIDER_HORIZONTAL);
    ASSERT_NE(nullptr, pkSlider);
    pkSlider->SetValue(CGUIValue(600));
    ExpectRefresh(false, 600);
    Call("AutoRefresh");
    ExpectRefresh(true, 600);
    pkSlider->SetValue(CGUIValue(120));
    ExpectRefresh(true, 120);
    Call("AutoRefresh");
    ExpectRefresh(false, 120);
}

TEST_F(DemoDataScreen, EachTickAddsOneSampleOfEachWaveAndThePhasesRunOnAcrossOpenings)
{
    // The generated plot has a source for each wave.
    ASSERT_EQ(2u, m_pkPlot->GetNumberOfDataSources());
    // The phases outlive the screen, so they are reset to make the samples below predictable.
    DemoData::ResetPhases();
    const unsigned int uiFirst = m_pkPlot->GetWriteIndex();
    m_kEnv.Step(DemoData::FEED_INTERVAL);
    // The first sample is 10 times the sine of 0 on source 0 and 10 times the cosine of 90 on
    // source 1, so the two phases start at 0 and 90.
    EXPECT_FLOAT_EQ(0.0f, m_pkPlot->GetSample(0, uiFirst));
    EXPECT_FLOAT_EQ(10.0f * std::cos(90.0f), m_pkPlot->GetSample(1, uiFirst));
    const unsigned int uiSecond = m_pkPlot->GetWriteIndex();
    EXPECT_NE(uiFirst, uiSecond);

    // Three intervals late: still one sample each.
    m_kEnv.Step(3 * DemoData::FEED_INTERVAL);
    EXPECT_FLOAT_EQ(10.0f * std::sin(0.25f), m_pkPlot->GetSample(0, uiSecond));
    EXPECT_FLOAT_EQ(10.0f * std::cos(90.25f), m_pkPlot->GetSample(1, uiSecond));
    float vPhase1 = 0.0f;
    float vPhase2 = 0.0f;
    DemoData::GetPhases(vPhase1, vPhase2);
    // After two samples each phase has advanced twice by 0.25, which gives 0.5 and 90.5.
    EXPECT_FLOAT_EQ(0.5f, vPhase1);
    EXPECT_FLOAT_EQ(90.5f, vPhase2);

    // Closed, the screen feeds nothing; opened again, the waves go on.
    Call("Clean");
    const unsigned int uiClosed = m_pkPlot->GetWriteIndex();
    m_kEnv.Step(DemoData::FEED_INTERVAL);
    // While the screen is closed the write index stays put, so nothing is fed.
    EXPECT_EQ(uiClosed, m_pkPlot->GetWriteIndex());
    Call("Data");
    ASSERT_NE(nullptr, Screen());
    m_kEnv.Step(DemoData::FEED_INTERVAL);
    // After reopening, the next sample uses phase 0.5, which goes on from where the waves stopped.
    EXPECT_FLOAT_EQ(10.0f * std::sin(0.5f), m_pkPlot->GetSample(0, uiClosed));
    // Reopening restores the refresh setting to the start interval.
    ExpectRefresh(false, DemoData::START_REFRESH_INTERVAL);
}

TEST(DemoDataOpening, ThePlotsTraceHasNoJumpOnAnyVisit)
{
    // The plot is loaded afresh on each visit while the waves go on where
    // they stopped. Whatever the plot shows, each drawn segment of either
    // trace is no steeper than a wave itself: at most the amplitude times
    // the phase step between two samples.
    CDemoScreenEnv kEnv("Animation");
    ASSERT_TRUE(kEnv.Ready());
    DemoData::ResetPhases();
    // The click starts the switch, and stepping in 50 ms slices until TRANSITION_TIME plus 200 ms
    // have passed lets the transition end.
    const auto Open = [&kEnv](ObjectHandle_t eDialog, const char* pcName) {
        DialogSwitch kSwitch(nullptr, eDialog, Zov_String(pcName));
        kSwitch.DoClick(0.0f, 0.0f);
        for (unsigned int t = 0; t < DialogSwitch::TRANSITION_TIME + 200; t += 50)
        {
            kEnv.Step(50);
        }
    };
    // The change between two samples of amplitude times sine cannot exceed the amplitude times the
    // phase step. The 1e-3 margin absorbs float rounding.
    const float fLargestStep = DemoData::WAVE_AMPLITUDE * DemoData::PHASE_STEP + 1e-3f;
    for (int iVisit = 1; iVisit <= 2; ++iVisit)
    {
        SCOPED_TRACE("visit " + std::to_string(iVisit));
        Open(DLG_DATA, "Data");
        ASSERT_NE(nullptr, kEnv.Root().GetDataScreen());
        // Each visit is checked right after opening and again after two and nine feed intervals.
        for (unsigned int uiSeen : {0u, 2u * DemoData::FEED_INTERVAL, 9u * DemoData::FEED_INTERVAL})
        {
            SCOPED_TRACE(std::to_string(uiSeen) + " ms after the opening");
            for (unsigned int t = 0; t < uiSeen; t += 50)
            {
                kEnv.Step(50);
            }
            const CGUIPlot* pkPlot = kEnv.Find<CGUIPlot>(OBJ_PLOT);
            ASSERT_NE(nullptr, pkPlot);
            // The drawn segments, as the plot draws them.
            const unsigned int uiSize = pkPlot->GetBufferSize();
            const unsigned int uiLength = pkPlot->GetReadLength();
            ASSERT_GT(uiLength, 1u);
            // Start is the read index minus (length + 1), wrapped around. Adding uiSize first
            // keeps the unsigned result from going below zero. For example, a size of 100, read
            // index 3 and length 10 give (3 + 100 - 11) % 100 = 92.
            const unsigned int uiStart = (pkPlot->GetReadIndex() + uiSize - (uiLength + 1) % uiSize) % uiSize;
            for (unsigned int uiSource = 0; uiSource < 2; ++uiSource)
            {
                float fSteepest = 0.0f;
                // The loop compares each sample with the next one, so uiLength segments span
                // uiLength + 1 samples, wrapping past the buffer's end.
                for (unsigned int k = 0; k < uiLength; ++k)
                {
                    const float fStep = std::fabs(pkPlot->GetSample(uiSource, (uiStart + k + 1) % uiSize) -
                                                  pkPlot->GetSample(uiSource, (uiStart + k) % uiSize));
                    fSteepest = std::max(fSteepest, fStep);
                }
                EXPECT_LE(fSteepest, fLargestStep) << "source " << uiSource;
            }
        }
        // Going on to the controls screen means the next visit loads the plot afresh, while the
        // phases keep running.
        Open(DLG_CONTROLS, "Controls");
    }
}
