// Profiler: the overlay's lines, colours and heap bar and the outlines of
// redrawn rectangles as the recording wrapper sees them; thresholds of 0;
// CPU load, redraw and refresh durations and frame rates on a virtual
// clock; the console line; switches, line counts and the update timer.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIProfiler.h"
#include "GUITimer.h"

#include "GUIInputTestSupport.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

using TestSupport::CGUITestScope;
using TestSupport::CRecordingGfxWrap;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTestRoot;
using TestSupport::CTraceCapture;

namespace
{

// The virtual clock (microseconds) and heap the profiler reads.
unsigned long long g_ullMicro = 0;
size_t g_tAvailable = 0;
size_t g_tUsed = 0;
size_t g_tMax = 0;
size_t g_tLargest = 0;
size_t g_tAllocs = 0;

unsigned long long Micro(const Zov_Time64& tTime)
{
    return (static_cast<unsigned long long>(tTime.m_uiHigh) << 32) | tTime.m_uiLow;
}

const CGUIProfiler::Readings_t ckVirtual = {
    []() { return Zov_Time64{static_cast<Zov_UInt>(g_ullMicro >> 32), static_cast<Zov_UInt>(g_ullMicro)}; },
    [](const Zov_Time64& t) { return static_cast<Zov_UInt>(Micro(t) / 1000u); },
    [](const Zov_Time64& t) { return static_cast<Zov_UInt>(Micro(t)); },
    []() { return g_tAvailable; },
    []() { return g_tUsed; },
    []() { return g_tMax; },
    []() { return g_tLargest; },
    []() { return g_tAllocs; }};

/// The recording wrapper that also records colours and lets the virtual
/// clock run while the root draws (draw) and while a frame is handed to the
/// display (refresh).
class CProfilerGfxWrap : public CRecordingGfxWrap
{
public:
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        char acText[20];
        std::snprintf(acText, sizeof(acText), "Color %02X%02X%02X%02X", a, r, g, b);
        Log(acText);
    }
    void StartHandleDraw(const CGUIRect& kRect) override
    {
        g_ullMicro += m_uiDrawMicro;
        CRecordingGfxWrap::StartHandleDraw(kRect);
    }
    bool Refresh(const RefreshCall_t eKind) override
    {
        g_ullMicro += m_uiRefreshMicro;
        return CRecordingGfxWrap::Refresh(eKind);
    }
    unsigned int m_uiDrawMicro = 0;
    unsigned int m_uiRefreshMicro = 0;
};

/// A root with a composite holding two objects, a scripted media whose wait
/// lasts m_uiWaitMicro on the virtual clock, and a fresh profiler on the
/// virtual readings, created at 5 s.
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ullMicro = 5000000u;
        g_tAvailable = 4000;
        g_tUsed = 1000;
        g_tMax = 1500;
        g_tLargest = 300;
        g_tAllocs = 42;
        CGUIProfiler::SetReadings(&ckVirtual);
        Manager().GetTimer().SetStepMode(true);
        m_pkMedia = new CScriptedInputMedia();
        m_pkMedia->m_bNeverWait = true;
        m_pkMedia->m_kOnPoll = [this](unsigned int) { g_ullMicro += m_uiWaitMicro; };
        Manager().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CTestRoot(800, 480));
        CGUICompositeObject* pkGroup =
            new CGUICompositeObject(m_pkRoot.get(), 0, 0, 100, 100, static_cast<ObjectHandle_t>(0));
        new CGUIObject(pkGroup, 0, 0, 10, 10, static_cast<ObjectHandle_t>(0));
        new CGUIObject(pkGroup, 20, 0, 10, 10, static_cast<ObjectHandle_t>(0));
        Manager().DeleteProfiler();
        CGUIProfiler::CreateInstance();
        m_pkRoot->RunOnce();  // draws the tree once
        Gfx().m_kCalls.clear();
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        Manager().DeleteInputMedia();
        CGUIProfiler::DeleteInstance();
        CGUIProfiler::SetReadings(nullptr);
    }

    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    CProfilerGfxWrap& Gfx() { return m_kScope.Gfx(); }
    static CGUIProfiler& Profiler() { return Manager().GetProfiler(); }

    /// Switches the profiler and its box on with the given groups.
    static void ShowBox()
    {
        Profiler().SetActive(true);
        Profiler().SetDisplayActive(true);
    }

    /// The calls from the first one equal to kFrom on.
    std::vector<std::string> CallsFrom(const std::string& kFrom)
    {
        const std::vector<std::string>& rkCalls = Gfx().m_kCalls;
        for (size_t i = 0; i < rkCalls.size(); ++i)
        {
            if (rkCalls[i] == kFrom)
            {
                return std::vector<std::string>(rkCalls.begin() + static_cast<long>(i), rkCalls.end());
            }
        }
        return {};
    }

    /// The colour set last before the first call starting with kPrefix.
    std::string ColorBefore(const std::string& kPrefix)
    {
        std::string kColor = "none";
        for (const std::string& rkCall : Gfx().m_kCalls)
        {
            if (rkCall.compare(0, kPrefix.size(), kPrefix) == 0)
            {
                return kColor;
            }
            if (rkCall.compare(0, 6, "Color ") == 0)
            {
                kColor = rkCall.substr(6);
            }
        }
        return "not drawn";
    }

    CGUITestScope<CProfilerGfxWrap> m_kScope;
    CScriptedInputMedia* m_pkMedia = nullptr;
    std::unique_ptr<CTestRoot> m_pkRoot;
    unsigned int m_uiWaitMicro = 0;
};

TEST_F(ProfilerTest, TheBoxShowsEveryEnabledLineInOrderOverTheFrame)
{
    ShowBox();
    Profiler().SetRuntimeActive(true);
    Profiler().SetObjectCountActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetFPSActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().SetMemoryThresholds(2000, 3000);
    Profiler().SetPosition(10, 20);
    EXPECT_EQ(Profiler().GetLineCount(), 11u);

    // One loop: 3 ms waiting, 1 ms drawing, 2 ms refreshing: half of it is work.
    m_uiWaitMicro = 3000;
    Gfx().m_uiDrawMicro = 1000;
    Gfx().m_uiRefreshMicro = 2000;
    m_pkRoot->InvalidateArea();
    m_pkRoot->RunOnce();
    Gfx().m_uiDrawMicro = Gfx().m_uiRefreshMicro = 0;
    g_ullMicro += 3723000000ull;  // 1 h 2 min 3 s
    Profiler().DoAnimate(1.0f);

    // The box: 16 template characters of 8 pixels plus one per line wide,
    // 11 lines of 12 pixels high.
    const CGUIRect& rkBox = Profiler().GetBackRect();
    EXPECT_EQ(TestSupport::Call("", rkBox.GetX1(), rkBox.GetY1(), rkBox.GetX2(), rkBox.GetY2()), " 10 20 149 152");
    EXPECT_EQ(Gfx().InvalidatedRects(), (std::vector<std::string>{"10 20 149 152", "0 470 800 480"}));

    Gfx().m_kCalls.clear();
    m_kScope.Fnt().m_kCalls.clear();
    Gfx().RedrawGUI();
    // 1000 of 4000 bytes used: 200 of 800 pixels, the highest use up to 300,
    // warning and alert lines at 400 and 600.
    const std::vector<std::string> kOverlay = {
        "Color FF888888", "FilledRect 10 20 149 152 255 clip 10 20 149 152", "Color FF000000",
        "Color FF11CC11", "FilledRect 0 470 200 480 255 clip 0 470 800 480",
        "Color FF1111CC", "FilledRect 200 470 300 480 255 clip 0 470 800 480",
        "Color FF888888", "FilledRect 300 470 800 480 255 clip 0 470 800 480",
        "Color FFFFCC44", "Line 400 470 400 480 255",
        "Color FFFF1111", "Line 600 470 600 480 255",
        "Refresh 3"};
    EXPECT_EQ(CallsFrom("Color FF888888"), kOverlay);
    const std::vector<std::string> kLines = {
        "Text 12 20 Time: 1:02:03", "Text 12 32 3",           "Text 12 44 CPU: 50%",
        "Text 12 56 Used: 1000",    "Text 12 68 Max: 1500",   "Text 12 80 LBlk: 300",
        "Text 12 92 Num: 42",       "Text 12 104 DRW: 1ms",   "Text 12 116 RFR: 2ms",
        // No frame rate calculated yet: the first comes 200 ms after construction.
        "Text 12 128 ",             "Text 12 140 "};
    EXPECT_EQ(m_kScope.Fnt().m_kCalls, kLines);
}

TEST_F(ProfilerTest, RunningTimeHasUnboundedHoursAndPaddedMinutesAndSeconds)
{
    ShowBox();
    Profiler().SetRuntimeActive(true);
    g_ullMicro += (27ull * 3600 + 5) * 1000000ull;
    Profiler().DoAnimate(1.0f);
    m_kScope.Fnt().m_kCalls.clear();
    Gfx().RedrawGUI();
    EXPECT_EQ(m_kScope.Fnt().m_kCalls, (std::vector<std::string>{"Text 2 0 Time: 27:00:05"}));
}

TEST_F(ProfilerTest, TheCPULineShowsALoadOfZeroToo)
{
    // No loop measured yet: the load is 0 %, which the line says rather than
    // staying empty until the load first changes.
    ShowBox();
    Profiler().SetCPUProfilingActive(true);
    Profiler().DoAnimate(1.0f);
    m_kScope.Fnt().m_kCalls.clear();
    Gfx().RedrawGUI();
    EXPECT_EQ(m_kScope.Fnt().m_kCalls, (std::vector<std::string>{"Text 2 0 CPU: 0%"}));
}

TEST_F(ProfilerTest, ABoxOfLimitedHeightContinuesItsLinesInColumnsToTheRight)
{
    // Seven lines (CPU, heap, durations) of 12 pixels, each column one
    // template line (16 characters of 8 pixels) wide, plus one pixel a line.
    ShowBox();
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    Profiler().SetPosition(10, 20);
    struct Case
    {
        float m_vMaxHeight;
        const char* m_pcBox;
        std::vector<std::string> m_kLines;
    };
    const std::vector<std::string> kOneColumn = {
        "Text 12 20 CPU: 0%", "Text 12 32 Used: 1000", "Text 12 44 Max: 1500", "Text 12 56 LBlk: 300",
        "Text 12 68 Num: 42", "Text 12 80 DRW: 0ms",   "Text 12 92 RFR: 0ms"};
    const Case akCases[] = {
        // No limit, or one that holds every line: one column.
        {0.0f, " 10 20 145 104", kOneColumn},
        {84.0f, " 10 20 145 104", kOneColumn},
        // Three lines fit below one another (36 of 47 pixels): three columns.
        {47.0f, " 10 20 401 56",
         {"Text 12 20 CPU: 0%", "Text 12 32 Used: 1000", "Text 12 44 Max: 1500", "Text 140 20 LBlk: 300",
          "Text 140 32 Num: 42", "Text 140 44 DRW: 0ms", "Text 268 20 RFR: 0ms"}},
        // Lower than one line: one line a column.
        {5.0f, " 10 20 913 32",
         {"Text 12 20 CPU: 0%", "Text 140 20 Used: 1000", "Text 268 20 Max: 1500", "Text 396 20 LBlk: 300",
          "Text 524 20 Num: 42", "Text 652 20 DRW: 0ms", "Text 780 20 RFR: 0ms"}},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_vMaxHeight);
        Profiler().SetMaxBoxHeight(rkCase.m_vMaxHeight);
        EXPECT_EQ(rkCase.m_vMaxHeight, Profiler().GetMaxBoxHeight());
        Profiler().DoAnimate(1.0f);
        const CGUIRect& rkBox = Profiler().GetBackRect();
        EXPECT_EQ(TestSupport::Call("", rkBox.GetX1(), rkBox.GetY1(), rkBox.GetX2(), rkBox.GetY2()), rkCase.m_pcBox);
        m_kScope.Fnt().m_kCalls.clear();
        Gfx().RedrawGUI();
        EXPECT_EQ(m_kScope.Fnt().m_kCalls, rkCase.m_kLines);
    }
    // A negative limit is none.
    Profiler().SetMaxBoxHeight(-3.0f);
    EXPECT_EQ(0.0f, Profiler().GetMaxBoxHeight());
}

struct ThresholdCase
{
    size_t m_tUsed;
    size_t m_tWarning;
    size_t m_tAlert;
    const char* m_pcUsedColor;
    std::vector<std::string> m_kLines;
    const char* m_pcConsole;
};

TEST_F(ProfilerTest, HeapThresholdsColourTheBarDrawTheirLinesAndMarkTheConsole)
{
    const std::string kWarn = "Line 400 470 400 480 255";
    const std::string kAlert = "Line 600 470 600 480 255";
    const ThresholdCase akCases[] = {
        {1000, 2000, 3000, "FF11CC11", {kWarn, kAlert}, ""},
        // Equal to a threshold is not above it, and its line goes.
        {2000, 2000, 3000, "FF11CC11", {kAlert}, ""},
        {2500, 2000, 3000, "FFFFCC44", {kAlert}, "WARNING "},
        {3000, 2000, 3000, "FFFFCC44", {}, "WARNING "},
        {3500, 2000, 3000, "FFFF1111", {}, "ALERT "},
        // A threshold of 0 was never set: no colour, no line, no mark.
        {1000, 0, 0, "FF11CC11", {}, ""},
        {3900, 0, 0, "FF11CC11", {}, ""},
        {2500, 0, 3000, "FF11CC11", {kAlert}, ""},
        {2500, 2000, 0, "FFFFCC44", {}, "WARNING "},
    };
    ShowBox();
    Profiler().SetConsoleActive(true);
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    for (const ThresholdCase& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_tUsed) + " " + std::to_string(rkCase.m_tWarning) + " " +
                     std::to_string(rkCase.m_tAlert));
        g_tUsed = rkCase.m_tUsed;
        g_tMax = rkCase.m_tUsed;
        Profiler().SetMemoryThresholds(rkCase.m_tWarning, rkCase.m_tAlert);
        CTraceCapture kTrace;
        Profiler().DoAnimate(1.0f);
        Gfx().m_kCalls.clear();
        Gfx().RedrawGUI();
        EXPECT_EQ(ColorBefore("FilledRect 0 470"), rkCase.m_pcUsedColor);
        EXPECT_EQ(Gfx().CallsStartingWith("Line"), rkCase.m_kLines);
        ASSERT_EQ(kTrace.m_kLines.size(), 1u);
        EXPECT_EQ(kTrace.m_kLines[0], std::string("INFO: GUIProfiler: ") + rkCase.m_pcConsole + "Used: " +
                                          std::to_string(rkCase.m_tUsed) + " Max: " + std::to_string(rkCase.m_tUsed) +
                                          " LBlk: 300 Num: 42 | \n");
    }
}

TEST_F(ProfilerTest, NoHeapSizeMeansNoBarButTheFigures)
{
    g_tAvailable = 0;
    ShowBox();
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryUsageBarActive(true);
    Profiler().DoAnimate(1.0f);
    Gfx().m_kCalls.clear();
    m_kScope.Fnt().m_kCalls.clear();
    Gfx().RedrawGUI();
    EXPECT_TRUE(Gfx().CallsStartingWith("FilledRect 0 470").empty());
    EXPECT_EQ(m_kScope.Fnt().m_kCalls.size(), 4u);
}

TEST_F(ProfilerTest, OutlinesTakeTheColoursInTurnAndOnlyWhileActive)
{
    Profiler().SetInvalidationActive(true);
    Gfx().InvalidateRect(0, 0, 10, 10);
    Gfx().RedrawGUI();
    EXPECT_TRUE(Gfx().CallsStartingWith("Rect").empty()) << "master switch off";

    Profiler().SetActive(true);
    Gfx().SetLineWidth(5.0f);
    for (int i = 0; i < 9; ++i)
    {
        Gfx().InvalidateRect(static_cast<float>(20 * i), 0, static_cast<float>(20 * i + 10), 10);
    }
    Gfx().m_kCalls.clear();
    Gfx().RedrawGUI();
    const unsigned int auiTable[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu,
                                      0xFFFFFF00u, 0xFF00FFFFu, 0xFFFFFFFFu, 0xFF888888u};
    // Each outline: its colour, the outline and the diagonal, clipped to it.
    std::vector<unsigned int> kColors;
    const std::vector<std::string>& rkCalls = Gfx().m_kCalls;
    for (size_t i = 0; i + 2 < rkCalls.size(); ++i)
    {
        if (rkCalls[i + 1].compare(0, 5, "Rect ") == 0)
        {
            kColors.push_back(static_cast<unsigned int>(std::stoul(rkCalls[i].substr(6), nullptr, 16)));
            const int iX = 20 * static_cast<int>(kColors.size() - 1);
            EXPECT_EQ(rkCalls[i + 1], TestSupport::Call("Rect", iX, 0, iX + 10, 10, 255));
            EXPECT_EQ(rkCalls[i + 2], TestSupport::Call("Line", iX, 0, iX + 10, 10, 255));
        }
    }
    ASSERT_EQ(kColors.size(), 9u);
    unsigned int uiStart = 0;
    while (uiStart < 8 && auiTable[uiStart] != kColors[0])
    {
        ++uiStart;
    }
    ASSERT_LT(uiStart, 8u);
    for (unsigned int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(kColors[i], auiTable[(uiStart + i) % 8]) << i;
    }
    EXPECT_EQ(Gfx().GetLineWidth(), 1.0f) << "the outline's width stays";
}

TEST_F(ProfilerTest, CPULoadIsTheShareAfterTheWaitRoundedUp)
{
    struct Case
    {
        unsigned int m_uiWait;
        unsigned int m_uiWork;
        unsigned int m_uiLoad;
    };
    // 1 us of work in a 1000 us loop is 1 %, not 0; no work keeps the figure.
    const Case akCases[] = {{999, 1, 1}, {3000, 1000, 25}, {1, 99, 99}, {500, 0, 99}};
    Profiler().SetActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiLoad);
        m_uiWaitMicro = rkCase.m_uiWait;
        Gfx().m_uiDrawMicro = rkCase.m_uiWork;
        m_pkRoot->InvalidateArea();
        m_pkRoot->RunOnce();
        EXPECT_EQ(Profiler().GetCPUUsage(), rkCase.m_uiLoad);
    }
    // Redraw up to the hand-over, refresh around it.
    Gfx().m_uiDrawMicro = 3500;
    Gfx().m_uiRefreshMicro = 2000;
    Gfx().InvalidateRect(0, 0, 10, 10);
    Gfx().InvalidateRect(20, 0, 30, 10);
    Gfx().RedrawGUI();
    EXPECT_EQ(Profiler().GetRedrawDuration(), 3u) << "the first rectangle drawn, before its refresh";
    EXPECT_EQ(Profiler().GetRefreshDuration(), 7u) << "first refresh to last: 2 + 3.5 + 2 ms";

    Profiler().SetActive(false);
    m_uiWaitMicro = 1;
    Gfx().m_uiDrawMicro = 1000;
    m_pkRoot->InvalidateArea();
    m_pkRoot->RunOnce();
    EXPECT_EQ(Profiler().GetCPUUsage(), 99u) << "inactive: nothing measured";
}

TEST_F(ProfilerTest, FrameRatesAreCappedAndRecalculatedAtMostEvery200ms)
{
    ShowBox();
    Profiler().SetFPSActive(true);
    Profiler().SetConsoleActive(true);
    EXPECT_EQ(Profiler().GetLineCount(), 2u);
    // 20 frames of 50 us drawing, one every 10.05 ms: the first calculation
    // comes with the 20th frame, 201 ms after construction.
    Gfx().m_uiDrawMicro = 50;
    for (int i = 1; i <= 20; ++i)
    {
        g_ullMicro += 10000;
        Gfx().InvalidateRect(0, 0, 10, 10);
        Gfx().RedrawGUI();
        if (i == 1)
        {
            // Before the first calculation the lines are empty.
            Profiler().DoAnimate(1.0f);
            m_kScope.Fnt().m_kCalls.clear();
            Gfx().RedrawGUI();
            EXPECT_EQ(m_kScope.Fnt().m_kCalls, (std::vector<std::string>{"Text 2 0 ", "Text 2 12 "}));
        }
    }
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_FPS), 9999u) << "21 frames in 1 ms";
    // The extra redraw after the first frame counts too: 21 frames.
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_ABS_FPS), 104u) << "21 frames in 201 ms";
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::INVALID_COUNTER_ID), 0u);

    // Frames without drawing time keep the rate.
    Gfx().m_uiDrawMicro = 0;
    g_ullMicro += 300000;
    Gfx().InvalidateRect(0, 0, 10, 10);
    Gfx().RedrawGUI();
    EXPECT_EQ(Profiler().GetFPS(CGUIProfiler::DEFAULT_FPS), 9999u);
    CTraceCapture kTrace;
    Profiler().DoAnimate(1.0f);
    EXPECT_EQ(kTrace.m_kLines, (std::vector<std::string>{"INFO: GUIProfiler: FPS:9999 | AbsFPS:3 | \n"}));
}

TEST_F(ProfilerTest, SwitchesCountLinesOnceAndDriveTheUpdateTimer)
{
    CGUITimer& rkTimer = Manager().GetTimer();
    Profiler().SetMemoryProfilingActive(true);
    Profiler().SetMemoryProfilingActive(true);
    EXPECT_EQ(Profiler().GetLineCount(), 4u);
    Profiler().SetFPSActive(true);
    Profiler().SetCPUProfilingActive(true);
    EXPECT_EQ(Profiler().GetLineCount(), 7u);
    Profiler().SetMemoryProfilingActive(false);
    EXPECT_EQ(Profiler().GetLineCount(), 3u);
    Profiler().SetFPSActive(false);
    Profiler().SetCPUProfilingActive(false);
    EXPECT_EQ(Profiler().GetLineCount(), 0u);

    Profiler().SetDisplayActive(true);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler())) << "master switch off";
    Profiler().SetActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));
    // No line enabled: the box has no height and nothing is drawn, the timer runs.
    Profiler().DoAnimate(1.0f);
    EXPECT_FALSE(Profiler().GetBackRect().IsComprehensive());
    Gfx().m_kCalls.clear();
    Gfx().InvalidateRect(0, 0, 800, 480);
    Gfx().RedrawGUI();
    EXPECT_TRUE(Gfx().CallsStartingWith("FilledRect").empty());
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));

    Profiler().SetUpdateInterval(0);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler())) << "an interval of 0 stops the updates";
    Profiler().SetUpdateInterval(250);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetDisplayActive(false);
    EXPECT_FALSE(rkTimer.IsAnimating(&Profiler()));
    Profiler().SetConsoleActive(true);
    EXPECT_TRUE(rkTimer.IsAnimating(&Profiler()));

    // The position moves box and text column together at the next update.
    Profiler().SetDisplayActive(true);
    Profiler().SetRuntimeActive(true);
    Profiler().SetPosition(100, 50);
    Profiler().DoAnimate(1.0f);
    const CGUIRect& rkBox = Profiler().GetBackRect();
    EXPECT_EQ(TestSupport::Call("", rkBox.GetX1(), rkBox.GetY1(), rkBox.GetX2(), rkBox.GetY2()), " 100 50 229 62");
    m_kScope.Fnt().m_kCalls.clear();
    Gfx().RedrawGUI();
    ASSERT_EQ(m_kScope.Fnt().m_kCalls.size(), 1u);
    EXPECT_EQ(m_kScope.Fnt().m_kCalls[0].compare(0, 15, "Text 102 50 Tim"), 0) << m_kScope.Fnt().m_kCalls[0];
}

TEST_F(ProfilerTest, ConsoleOnlyComputesAndWritesButNeitherInvalidatesNorDraws)
{
    Profiler().SetActive(true);
    Profiler().SetConsoleActive(true);
    Profiler().SetCPUProfilingActive(true);
    Profiler().SetGraphicsProfilingActive(true);
    m_uiWaitMicro = 3000;
    Gfx().m_uiDrawMicro = 1000;
    m_pkRoot->InvalidateArea();
    m_pkRoot->RunOnce();
    Profiler().DoAnimate(1.0f);  // measures the box once (the lines changed)
    Gfx().RedrawGUI();
    Gfx().m_kCalls.clear();
    CTraceCapture kTrace;
    Profiler().DoAnimate(1.0f);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    Gfx().RedrawGUI();
    EXPECT_TRUE(Gfx().m_kCalls.empty());
    EXPECT_EQ(kTrace.m_kLines, (std::vector<std::string>{"INFO: GUIProfiler: CPU: 25% | DRW: 1ms RFR: 0ms | \n"}));
}

} // namespace
