// The graphics benchmark on a virtual clock (ticks of a quarter
// microsecond, so every span must go through the microsecond conversion):
// the position functions with their unsigned wrap, what the tests draw
// (colours, line widths, texts, blits, fill bytes), the records a run stores,
// a time of 0 and a run count of 0, the worked score examples, the exact
// summary lines and their layout, a second run, and the runner function.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GUIBenchmark.h"
#include "FntWrapFreeType.h"
#include "GUIBenchmarkRunner.h"
#include "GUIComponentManager.h"
#include "GUIInputTestSupport.h"
#include "GUIProfiler.h"
#include "GUITimer.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "ResourceTestWrappers.h"
#include "TestDataDir.h"
#include "TraceCapture.h"

/// Reaches the benchmark's private side: positions, tests, records, scores
/// and summaries.
class CGUIBenchmarkTestAccess
{
public:
    typedef CGUIBenchmark::TimeData_t TimeData_t;

    static float XPos(CGUIBenchmark& b, uint32_t r, uint32_t a) { return b.GetXPos(r, a); }
    static float YPos(CGUIBenchmark& b, uint32_t r, uint32_t a) { return b.GetYPos(r, a); }
    static void X2Pos(CGUIBenchmark& b, uint32_t r, uint32_t a, float& x1, float& x2) { b.GetX2Pos(r, a, x1, x2); }
    static void Y2Pos(CGUIBenchmark& b, uint32_t r, uint32_t a, float& y1, float& y2) { b.GetY2Pos(r, a, y1, y2); }

    static uint32_t Fill(CGUIBenchmark& b) { return b.BenchmarkFillScreen(); }
    static uint32_t Line(CGUIBenchmark& b) { return b.BenchmarkLine(); }
    static uint32_t Single(CGUIBenchmark& b) { return b.BenchmarkText_Single(); }
    static uint32_t Medium(CGUIBenchmark& b) { return b.BenchmarkText_Medium(); }
    static uint32_t Long(CGUIBenchmark& b) { return b.BenchmarkText_Long(); }

    static TimeData_t& FillData(CGUIBenchmark& b) { return b.m_kFillScreenData; }
    static TimeData_t& LineData(CGUIBenchmark& b) { return b.m_kLineData; }
    static TimeData_t* RectData(CGUIBenchmark& b) { return b.m_kRectData; }
    static TimeData_t* RingData(CGUIBenchmark& b) { return b.m_kRingData; }
    static TimeData_t& TextSingle(CGUIBenchmark& b) { return b.m_kTextSingleData; }
    static TimeData_t& TextMedium(CGUIBenchmark& b) { return b.m_kTextMediumData; }
    static TimeData_t& TextLong(CGUIBenchmark& b) { return b.m_kTextLongData; }
    static TimeData_t& BlitImg(CGUIBenchmark& b) { return b.m_kBlitImgData; }
    static TimeData_t* NinePatch(CGUIBenchmark& b) { return b.m_kBlitImgNinePatchData; }
    static TimeData_t* BlitExt(CGUIBenchmark& b) { return b.m_kBlitImgExtData; }
    static TimeData_t* SubImage(CGUIBenchmark& b) { return b.m_kBlitSubImageData; }
    static TimeData_t& Rotate(CGUIBenchmark& b) { return b.m_kRotateData; }
    static TimeData_t& RotateSub(CGUIBenchmark& b) { return b.m_kRotateSubImageData; }
    static float& TextScore(CGUIBenchmark& b) { return b.m_vTextScore; }
    static float& BlitScore(CGUIBenchmark& b) { return b.m_vBlitScore; }
    static float& NextLine(CGUIBenchmark& b) { return b.m_vNextLine; }
    static float& NextColumn(CGUIBenchmark& b) { return b.m_vNextColumn; }
    static FontResource_t& SummaryFont(CGUIBenchmark& b) { return b.m_eSummaryFontID; }

    static float TextScoreNow(CGUIBenchmark& b) { return b.CalcTextScore(); }
    static float BlitScoreNow(CGUIBenchmark& b) { return b.CalcBlitScore(); }
    static void PrintPrimitives(CGUIBenchmark& b) { b.PrintPrimitivesSummary(); }
    static void PrintTexts(CGUIBenchmark& b) { b.PrintTextSummary(); }
    static void PrintBlits(CGUIBenchmark& b) { b.PrintBlitSummary(); }
    static void PrintScores(CGUIBenchmark& b) { b.PrintScores(); }
    static void PrintLine(CGUIBenchmark& b, const char* pcText)
    {
        b.PrintSummaryLine(Zov_String(pcText), b.m_vNextLine, b.m_vNextColumn);
    }
};

namespace
{

typedef CGUIBenchmarkTestAccess Access;
typedef CGUIBenchmark::TimeData_t TimeData_t;
using TestSupport::Call;
using TestSupport::CTraceCapture;
using TestSupport::ToStd;

// --- the virtual clock: 4 ticks a microsecond ------------------------------------------------

uint64_t g_ullTicks = 0;
std::vector<unsigned int> g_kWaits;

void AdvanceMicro(uint64_t ullMicro)
{
    g_ullTicks += 4u * ullMicro;
}

uint64_t Ticks(const Zov_Time64& t)
{
    return (static_cast<uint64_t>(t.m_uiHigh) << 32) | t.m_uiLow;
}

Zov_Time64 NowTicks()
{
    Zov_Time64 t;
    t.m_uiHigh = static_cast<Zov_UInt>(g_ullTicks >> 32);
    t.m_uiLow = static_cast<Zov_UInt>(g_ullTicks);
    return t;
}

Zov_UInt MicroOf(const Zov_Time64& t)
{
    return static_cast<Zov_UInt>(Ticks(t) / 4u);
}

const CGUIBenchmark::Clock_t ckClock = {&NowTicks, &MicroOf, [](unsigned int uiMs, bool)
                                        {
                                            g_kWaits.push_back(uiMs);
                                            AdvanceMicro(1000ull * uiMs);
                                            return true;
                                        }};

const CGUIProfiler::Readings_t ckReadings = {
    &NowTicks,
    [](const Zov_Time64& t) { return static_cast<Zov_UInt>(Ticks(t) / 4000u); },
    &MicroOf,
    []() { return static_cast<size_t>(0); },
    []() { return static_cast<size_t>(0); },
    []() { return static_cast<size_t>(0); },
    []() { return static_cast<size_t>(0); },
    []() { return static_cast<size_t>(0); }};

/// The recording wrapper whose drawing calls cost virtual time (m_uiDrawCost
/// microseconds each, a refresh m_uiRefreshCost) and which records colours and
/// line widths; images load at the size their path names ("64x48.png"),
/// and a path starting with "missing" does not load.
class CBenchGfxWrap : public TestSupport::CResourceGfxWrap
{
public:
    void Line(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        AdvanceMicro(m_uiDrawCost);
        CRecordingGfxWrap::Line(x1, y1, x2, y2);
    }
    void FilledRect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        AdvanceMicro(m_uiDrawCost);
        CRecordingGfxWrap::FilledRect(x1, y1, x2, y2);
    }
    void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& sx, const unsigned int& sy,
                        const unsigned int& sw, const unsigned int& sh, const float& dx, const float& dy,
                        const float& dw, const float& dh, const unsigned char& a, const float& angle,
                        const float& cx, const float& cy) override
    {
        AdvanceMicro(m_uiDrawCost);
        CRecordingGfxWrap::BlitImgExtImpl(eID, sx, sy, sw, sh, dx, dy, dw, dh, a, angle, cx, cy);
    }
    bool Refresh(const RefreshCall_t eKind) override
    {
        AdvanceMicro(m_uiRefreshCost);
        if (m_kOnRefresh) m_kOnRefresh();
        return CRecordingGfxWrap::Refresh(eKind);
    }
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        CRecordingGfxWrap::SetForegroundColorImpl(r, g, b, a);
        Log(Call("Color", +r, +g, +b, +a));
    }
    float SetLineWidth(const float& vWidth) override
    {
        Log(Call("Width", vWidth));
        return CGfxWrap::SetLineWidth(vWidth);
    }
    void LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID) override
    {
        const std::string kName = ToStd(kPath);
        Log(Call("LoadImg", kName, static_cast<int>(eID)));
        unsigned int w = 0, h = 0;
        if (kName.compare(0, 7, "missing") != 0 && std::sscanf(kName.c_str(), "%ux%u", &w, &h) == 2)
        {
            m_kImages[static_cast<int>(eID)] = {w, h};
        }
    }
    unsigned int m_uiDrawCost = 10;
    unsigned int m_uiRefreshCost = 3000;
    std::function<void()> m_kOnRefresh;
};

/// Installs the wrappers above and a font wrapper that accepts dynamic
/// fonts; removes them, with the handlers the root objects brought to life.
class CBenchScope
{
public:
    CBenchScope() : m_pkGfx(new CBenchGfxWrap()), m_pkFnt(new TestSupport::CResourceFntWrap()) {}
    ~CBenchScope()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        m_pkGfx->DeInit();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
        delete m_pkFnt;
        delete m_pkGfx;
    }
    CBenchGfxWrap& Gfx() { return *m_pkGfx; }
    TestSupport::CResourceFntWrap& Fnt() { return *m_pkFnt; }

private:
    CBenchScope(const CBenchScope&) = delete;
    CBenchScope& operator=(const CBenchScope&) = delete;
    CBenchGfxWrap* m_pkGfx;
    TestSupport::CResourceFntWrap* m_pkFnt;
};

/// Wrappers, virtual clock and a benchmark of 800 x 480 (created by Make).
class BenchmarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ullTicks = 1000000ull;
        g_kWaits.clear();
        CGUIBenchmark::SetClock(&ckClock);
        CGUIProfiler::SetReadings(&ckReadings);
        Manager().GetTimer().SetStepMode(true);
    }
    void TearDown() override
    {
        m_pkBenchmark.reset();
        Manager().DeleteInputMedia();
        Manager().DeleteProfiler();
        CGUIProfiler::SetReadings(nullptr);
        CGUIBenchmark::SetClock(nullptr);
        // The null environment the benchmark fell back to is the manager's.
        if (Manager().HasGfxEnv() && Manager().GetGfxEnv().IsNull())
        {
            Manager().DeleteGfxEnv();
        }
        Manager().SetGfxEnv(nullptr);
    }
    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    CGUIBenchmark& Make(uint32_t w = 800, uint32_t h = 480, uint32_t uiStride = 0, uint8_t ubBpp = 0,
                        uint8_t* pubBuffer = nullptr)
    {
        m_pkBenchmark.reset(new CGUIBenchmark(w, h, uiStride, ubBpp, pubBuffer));
        Gfx().m_kCalls.clear();
        Fnt().m_kCalls.clear();
        return *m_pkBenchmark;
    }
    CBenchGfxWrap& Gfx() { return m_kScope.Gfx(); }
    TestSupport::CResourceFntWrap& Fnt() { return m_kScope.Fnt(); }
    std::vector<std::string> Calls(const std::string& kPrefix) { return Gfx().CallsStartingWith(kPrefix); }
    /// The trace lines after the "INFO: " level.
    static std::vector<std::string> InfoLines(const CTraceCapture& kTrace)
    {
        std::vector<std::string> kLines;
        for (const std::string& rkLine : kTrace.m_kLines)
        {
            if (rkLine.compare(0, 6, "INFO: ") == 0) kLines.push_back(rkLine.substr(6));
        }
        return kLines;
    }

    CBenchScope m_kScope;
    std::unique_ptr<CGUIBenchmark> m_pkBenchmark;
};

TimeData_t Record(const char* pcName, float vTime, uint32_t uiOps, float vDraw = 0.0f, float vRefresh = 0.0f,
                  float vX = 0.0f, float vY = 0.0f, uint8_t ubAlpha = 0)
{
    return TimeData_t(true, Zov_String(pcName), vTime, uiOps, vDraw, vRefresh, vX != 0.0f, vX, vY, ubAlpha);
}

} // namespace

// The formulas with N = 10 on 800 x 480, checked against values worked out
// independently in 64-bit arithmetic reduced modulo 2^32: item 0 lies
// outside the top-left corner, and (N + 5) / 2 - a wraps for a >= 8.
TEST_F(BenchmarkTest, PositionsFollowTheUnsignedFormulas)
{
    CGUIBenchmark& b = Make();
    struct Case_t
    {
        uint32_t r, a;
        float x, y, x1, x2, y1, y2;
    };
    const Case_t akCases[] = {
        {4, 0, -49.7f, -50.3f, -49.7f, -49.7f, -50.3f, -50.3f},
        {0, 1, 239.7f, 70.3f, 389.7f, 829.7f, 30.3f, 110.3f},
        {0, 9, 39.7f, 186.3f, 489.7f, 1029.7f, 406.3f, 482.3f},
        {9, 49, 156.7f, 24.3f, 621.7f, 1293.7f, 82.3f, 454.3f},
        {3, 8, 234.3f, -50.3f, 662.3f, 910.3f, 233.7f, 477.7f},
        {5, 6, 550.3f, 129.7f, 400.3f, 1210.3f, 455.7f, 1101.7f},
        {9, 7, 308.7f, -49.7f, 503.7f, 1057.7f, 140.3f, 530.3f},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(Call("r a", c.r, c.a));
        EXPECT_FLOAT_EQ(c.x, Access::XPos(b, c.r, c.a));
        EXPECT_FLOAT_EQ(c.y, Access::YPos(b, c.r, c.a));
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        Access::X2Pos(b, c.r, c.a, x1, x2);
        Access::Y2Pos(b, c.r, c.a, y1, y2);
        EXPECT_FLOAT_EQ(c.x1, x1);
        EXPECT_FLOAT_EQ(c.x2, x2);
        EXPECT_FLOAT_EQ(c.y1, y1);
        EXPECT_FLOAT_EQ(c.y2, y2);
    }
}

// Two runs of three lines: every run clears in its colour, sets its line
// width, draws from the highest item down and refreshes once; the record
// holds the virtual times converted from ticks.
TEST_F(BenchmarkTest, LineTestDrawsThePatternAndTimesItsParts)
{
    CGUIBenchmark& b = Make();
    b.SetNumberOfRuns(2);
    b.SetNumberOfPrimitives(3);
    b.AllOff();
    b.SetPrimitiveLine(true);
    b.Run();

    const std::vector<std::string> kDrawn = Calls("Line");
    ASSERT_EQ(6u, kDrawn.size());
    float x1, x2, y1, y2;
    Access::X2Pos(b, 1, 2, x1, x2);
    Access::Y2Pos(b, 1, 2, y1, y2);
    // The colour of run 1, item 2: 1 + 12, 1 + 12, 1 + 32, alpha 1 + 20.
    EXPECT_EQ(Call("Line", x1, y1, x2, y2, 255), kDrawn[0]);
    const std::vector<std::string> kColors = Calls("Color");
    ASSERT_LE(4u, kColors.size());
    EXPECT_EQ("Color 61 51 121 255", kColors[0]);  // the clear of run 1
    EXPECT_EQ("Color 13 13 33 21", kColors[1]);    // run 1, item 2
    EXPECT_EQ("Color 7 7 17 11", kColors[2]);      // run 1, item 1
    EXPECT_EQ((std::vector<std::string>{"Width 2", "Width 1"}), Calls("Width"));
    EXPECT_EQ(Call("FilledRect", 0, 0, 800, 480, 255, "clip", 0, 0, 800, 480), Calls("FilledRect")[0]);

    // A run: clear 10 us, three lines 30 us, refresh 3000 us.
    const TimeData_t& kLine = Access::LineData(b);
    EXPECT_TRUE(kLine.DataPresent);
    EXPECT_EQ("Line", ToStd(kLine.Name));
    EXPECT_FLOAT_EQ(4.0f, kLine.TimePerRun);  // ceil(3.04)
    EXPECT_EQ(986u, kLine.OperationsPerSecond);  // 1e6 / (6080 / 6)
    EXPECT_FLOAT_EQ(0.03f, kLine.DrawTime);
    EXPECT_FLOAT_EQ(3.0f, kLine.RefreshTime);
    EXPECT_FALSE(kLine.HasAdditionalData);
    EXPECT_FALSE(Access::FillData(b).DataPresent);
    EXPECT_EQ((std::vector<unsigned int>{200}), g_kWaits);
}

// The low word of the microsecond clock wraps during the test: the span is
// still the unsigned difference.
TEST_F(BenchmarkTest, ClockWrapDuringATestIsMeasuredAcrossIt)
{
    CGUIBenchmark& b = Make();
    b.SetNumberOfRuns(2);
    b.SetNumberOfPrimitives(3);
    g_ullTicks = 4ull * (0x100000000ull - 1000u);
    EXPECT_EQ(6080u, Access::Line(b));
    EXPECT_LT(0xFFFFFFFFull, g_ullTicks / 4u);
}

// Drawing that takes no time saturates instead of dividing by zero, and no
// run at all gives zeros, never NaN or infinity, in records and lines.
TEST_F(BenchmarkTest, ZeroTimeAndZeroRunsSaturate)
{
    {
        CGUIBenchmark& b = Make();
        Gfx().m_uiDrawCost = 0;
        Gfx().m_uiRefreshCost = 0;
        b.SetNumberOfRuns(2);
        b.AllOff();
        b.SetPrimitiveLine(true);
        CTraceCapture kTrace;
        b.Run();
        EXPECT_FLOAT_EQ(0.0f, Access::LineData(b).TimePerRun);
        EXPECT_EQ(2147483647u, Access::LineData(b).OperationsPerSecond);
        const std::vector<std::string> kLines = InfoLines(kTrace);
        EXPECT_NE(kLines.end(), std::find(kLines.begin(), kLines.end(), "Line: ;0;ms/run ;2147483647;/s ;0;ms ;0;ms\n"));
        m_pkBenchmark.reset();
        Manager().DeleteInputMedia();
    }
    CGUIBenchmark& b = Make();
    b.SetNumberOfRuns(0);
    b.AllOff();
    b.SetPrimitiveLine(true);
    b.SetPrimitiveRing(true);
    CTraceCapture kTrace;
    b.Run();
    EXPECT_TRUE(Calls("Line").empty());
    EXPECT_TRUE(Calls("Ring").empty());
    for (const TimeData_t* pkRecord : {&Access::LineData(b), &Access::RingData(b)[0], &Access::RingData(b)[1]})
    {
        EXPECT_TRUE(pkRecord->DataPresent);
        EXPECT_EQ(0.0f, pkRecord->TimePerRun);
        EXPECT_EQ(0u, pkRecord->OperationsPerSecond);
        EXPECT_EQ(0.0f, pkRecord->DrawTime);
        EXPECT_EQ(0.0f, pkRecord->RefreshTime);
    }
    const std::vector<std::string> kLines = InfoLines(kTrace);
    EXPECT_NE(kLines.end(), std::find(kLines.begin(), kLines.end(), "Primitive Score: 0.000000\n"));
}

// The fill writes each depth's bytes into every pixel of the screen: the
// first run (k = 1) and the last (k = N, r = 0) of ten.
TEST_F(BenchmarkTest, FillWritesTheBytesOfEachDepth)
{
    struct Case_t
    {
        uint8_t ubBpp;
        std::vector<uint8_t> kFirst, kLast;
    };
    const Case_t akCases[] = {
        {16, {20, 30}, {200, 44}},
        {32, {255, 20, 90, 30}, {255, 200, 0, 44}},
        {8, {9}, {0}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(+c.ubBpp);
        const uint32_t uiBytes = c.ubBpp / 8u;
        const uint32_t uiStride = 5 * uiBytes + 3;  // padded lines stay untouched past the width
        std::vector<uint8_t> kBuffer(3 * uiStride, 0xEE);
        CGUIBenchmark& b = Make(5, 3, uiStride, c.ubBpp, kBuffer.data());
        std::vector<uint8_t> kAfterFirst;
        Gfx().m_kOnRefresh = [&]() { if (kAfterFirst.empty()) kAfterFirst = kBuffer; };
        Access::Fill(b);
        Gfx().m_kOnRefresh = nullptr;
        for (uint32_t y = 0; y < 3; ++y)
        {
            for (uint32_t x = 0; x < 5; ++x)
            {
                const size_t i = y * uiStride + x * uiBytes;
                EXPECT_EQ(c.kFirst, std::vector<uint8_t>(kAfterFirst.begin() + i, kAfterFirst.begin() + i + uiBytes));
                EXPECT_EQ(c.kLast, std::vector<uint8_t>(kBuffer.begin() + i, kBuffer.begin() + i + uiBytes));
            }
            EXPECT_EQ(0xEE, kBuffer[y * uiStride + 5 * uiBytes]);
        }
        EXPECT_EQ(10u, Gfx().m_uiRefreshes);
        m_pkBenchmark.reset();
        Manager().DeleteInputMedia();
        Gfx().m_uiRefreshes = 0;
    }
}

// A benchmark larger than the display environment's surface fills only
// that surface (the buffer is exactly its size, so the address sanitizer
// sees any byte past it); without frame buffers the fill draws nothing.
TEST_F(BenchmarkTest, FillStaysInsideTheEnvironmentsSurface)
{
    std::vector<uint16_t> kPixels(8 * 4, 0x1234);
    void* apvBuffers[2] = {kPixels.data(), nullptr};
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 8, 4, 1, apvBuffers, false);
    Manager().SetGfxEnv(&kEnv);
    CGUIBenchmark& b = Make(20, 9);
    b.SetNumberOfRuns(1);
    Access::Fill(b);
    // 20 x 2 bytes a line over a 64-byte surface: line 0 whole (20 pixels =
    // 40 bytes), line 1 would end at byte 80: not written.
    for (size_t i = 0; i < 20; ++i)
    {
        EXPECT_EQ(0x1E14u, kPixels[i]) << i;  // bytes (20, 30)
    }
    for (size_t i = 20; i < kPixels.size(); ++i)
    {
        EXPECT_EQ(0x1234u, kPixels[i]) << i;
    }
    m_pkBenchmark.reset();
    Manager().DeleteInputMedia();
    Manager().SetGfxEnv(nullptr);

    Gfx().m_uiRefreshes = 0;
    CGUIBenchmark& b2 = Make();
    EXPECT_EQ(0u, Access::Fill(b2));
    EXPECT_EQ(0u, Gfx().m_uiRefreshes);
}

// The three text tests: the character of each run, the medium table entry
// r mod 10 (8-bit text read as ISO 8859-1), the long paragraph, and the
// colour alternating with the run's parity.
TEST_F(BenchmarkTest, TextTestsDrawTheirTextsInTheRunsColours)
{
    CGUIBenchmark& b = Make();
    b.SetNumberOfTexts(2);
    Access::Single(b);
    std::vector<std::string> kTexts;
    for (const std::string& rkCall : Fnt().m_kCalls)
    {
        if (rkCall.compare(0, 5, "Text ") == 0) kTexts.push_back(rkCall.substr(rkCall.rfind(' ') + 1));
    }
    const std::vector<std::string> kExpected = {"3", "1", "/", "-", "+", ")", "'", "%", "#", "!"};
    ASSERT_EQ(20u, kTexts.size());
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(kExpected[i], kTexts[2 * i]);
    }
    EXPECT_EQ(Call("Text", Access::XPos(b, 9, 1), Access::YPos(b, 9, 1), "3"), Fnt().m_kCalls[0]);
    const std::vector<std::string> kColors = Calls("Color");
    EXPECT_EQ("Color 204 34 170 136", kColors[1]);  // run 9: 0x88CC22AA
    EXPECT_EQ("Color 85 187 102 255", kColors[3]);  // run 8: 0xFF55BB66

    Fnt().m_kCalls.clear();
    b.SetNumberOfRuns(12);
    b.SetNumberOfTexts(1);
    Access::Medium(b);
    ASSERT_EQ(12u, Fnt().m_kCalls.size());
    const size_t auiLengths[10] = {44, 54, 56, 57, 64, 71, 77, 83, 89, 97};
    auto kTextOf = [](const std::string& rkCall)
    {
        size_t n = 0;
        for (int i = 0; i < 3; ++i) n = rkCall.find(' ', n) + 1;
        return rkCall.substr(n);
    };
    auto kCodePoints = [](const std::string& s)
    {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (uint32_t r = 0; r < 12; ++r)
    {
        EXPECT_EQ(auiLengths[r % 10], kCodePoints(kTextOf(Fnt().m_kCalls[11 - r]))) << r;
    }
    EXPECT_EQ("rtERFe rHTRh ERgTZj $% h$&JH 534 ZJ%453g$%\xC2\xA7H", kTextOf(Fnt().m_kCalls[11]));
    EXPECT_EQ("\xC3\xB6p\xC3\x96O:l P_po_\\) _89/L 867K %&4 hJ KI;/&%M 4 4 Hr 5e$GW wE AAdQf GRthETRH nzm ut mZRt MTU,z",
              kTextOf(Fnt().m_kCalls[3]));

    Fnt().m_kCalls.clear();
    b.SetNumberOfRuns(1);
    Access::Long(b);
    ASSERT_EQ(1u, Fnt().m_kCalls.size());
    const std::string kLong = kTextOf(Fnt().m_kCalls[0]);
    EXPECT_EQ(573u, kLong.size());
    EXPECT_EQ(0u, kLong.find("Lorem Ipsum is simply dummy text of the printing and typesetting industry."));
    EXPECT_EQ(kLong.size() - 64, kLong.find("software like Aldus PageMaker including versions of Lorem Ipsum."));
}

// Blits of a 64 x 48 image: the six tests with their factors, alphas,
// source regions and rotation, and the records of rows 15 to 19. A 16 x 16
// image skips the inset sub-image variants; an image that does not load
// skips all its blit tests.
TEST_F(BenchmarkTest, BlitTestsDrawEveryVariantAndSkipInsetsOfSmallImages)
{
    CGUIBenchmark& b = Make();
    b.SetNumberOfRuns(2);
    b.SetNumberOfBlits(1);
    b.AllOff();
    b.SetBlitImg(true);
    b.SetBlitImgExt(true);
    b.SetBlitSubImage(true);
    b.SetRotate(true);
    b.SetRotateSubImage(true);
    b.SetBlitImgNinePatch(true);
    b.AddTestImage("missing.png");
    b.AddTestImage("64x48.png");
    b.AddTestImage("16x16.png");
    CTraceCapture kTrace;
    b.Run();

    std::vector<std::string> kBlits = Calls("Blit ");
    // 64 x 48: 2 runs of BlitImg, 10 nine-patches of at least one part,
    // 4 ext, 4 sub, rotate, rotate sub; then 16 x 16 without the 5 sub variants.
    const std::string kX = Call("", Access::XPos(b, 1, 0)).substr(1), kY = Call("", Access::YPos(b, 1, 0)).substr(1);
    const int iID = std::stoi(kBlits[0].substr(5));
    auto kBlit = [&](const char* pcRest) { return Call("Blit", iID) + " " + pcRest; };
    EXPECT_EQ(kBlit("0 0 64 48 ") + kX + " " + kY + " 64 48 255 0 0.5 0.5", kBlits[0]);
    auto kHas = [&](const std::string& s) { return std::find(kBlits.begin(), kBlits.end(), s) != kBlits.end(); };
    EXPECT_TRUE(kHas(kBlit("0 0 64 48 ") + kX + " " + kY + " 16 12 64 0 0.5 0.5"));    // ext 0.25, alpha 64
    EXPECT_TRUE(kHas(kBlit("10 20 44 23 ") + kX + " " + kY + " 128 96 64 0 0.5 0.5"));  // sub 2.0, alpha 64
    EXPECT_TRUE(kHas(kBlit("0 0 64 48 ") + kX + " " + kY + " 64 48 255 35 0.5 0.5"));   // rotate, run 1
    EXPECT_TRUE(kHas(kBlit("10 20 44 23 ") + kX + " " + kY + " 64 48 255 35 0.5 0.5")); // rotate sub, run 1

    const TimeData_t& kNine = Access::NinePatch(b)[6];
    EXPECT_TRUE(kNine.HasAdditionalData);
    EXPECT_EQ(1.52f, kNine.FactorX);
    EXPECT_EQ(0.56f, kNine.FactorY);
    EXPECT_EQ(127, kNine.Alpha);
    EXPECT_EQ(4.0f, Access::BlitExt(b)[3].FactorX);
    EXPECT_EQ(64, Access::BlitExt(b)[3].Alpha);
    EXPECT_EQ(1.0f, Access::Rotate(b).FactorX);
    // The last image was 16 x 16: its inset variants are not reported.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Access::SubImage(b)[i].DataPresent);
    EXPECT_FALSE(Access::RotateSub(b).DataPresent);
    EXPECT_TRUE(kTrace.Contains("Image Sub: image too small for its inset region, skipped."));
    const std::vector<std::string> kLines = InfoLines(kTrace);
    EXPECT_EQ(1, std::count(kLines.begin(), kLines.end(), "Using Image: missing.png\n"));
    EXPECT_EQ(2, std::count(kLines.begin(), kLines.end(), "Image...\n"));  // not for the missing one
    EXPECT_GT(Access::BlitScore(b), 0.0f);
}

// The worked examples: primitive score 20.5 and 204.999985, a text score of
// 150, a zero rate scoring 0, and the text score divided by every
// registered font, loaded or not.
TEST_F(BenchmarkTest, ScoresFollowTheWorkedExamples)
{
    CGUIBenchmark& b = Make();
    struct Case_t
    {
        uint32_t uiOps;
        const char* pcLine;
    };
    for (const Case_t& c : {Case_t{100, "Primitive Score: 20.500000\n"}, Case_t{1000, "Primitive Score: 204.999985\n"},
                            Case_t{0, "Primitive Score: 0.000000\n"}})
    {
        Access::LineData(b) = Record("Line", 1.0f, c.uiOps);
        CTraceCapture kTrace;
        Access::PrintPrimitives(b);
        const std::vector<std::string> kLines = InfoLines(kTrace);
        ASSERT_EQ(3u, kLines.size());
        EXPECT_EQ("Test Summary:\n", kLines[0]);
        EXPECT_EQ(c.pcLine, kLines[2]);
    }
    Access::TextSingle(b) = Record("TextSingle", 1.0f, 100);
    Access::TextMedium(b) = Record("TextMedium", 1.0f, 300);
    EXPECT_FLOAT_EQ(150.0f, Access::TextScoreNow(b));
    Access::TextLong(b) = Record("TextLong", 1.0f, 0);
    EXPECT_EQ(0.0f, Access::TextScoreNow(b));
    EXPECT_EQ(0.0f, Access::BlitScoreNow(b));

    b.AddTestFont("a.ttf");
    b.AddTestFont("b.ttf");
    Access::TextScore(b) = 150.0f;
    CTraceCapture kTrace;
    Access::PrintScores(b);
    EXPECT_EQ((std::vector<std::string>{"TextScore: 75.000000\n"}), InfoLines(kTrace));
}

// The report lines character for character, in their order.
TEST_F(BenchmarkTest, SummaryLinesHaveTheirExactText)
{
    CGUIBenchmark& b = Make();
    Access::FillData(b) = Record("FillScreen", 12.9f, 0);
    Access::LineData(b) = Record("Line", 12.9f, 1234, 3.99f, 7.5f);
    Access::RectData(b)[1] = Record("FilledRect", -3.7f, 5);
    Access::TextMedium(b) = Record("TextMedium", 2.0f, 40, 1.0f, 1.0f);
    Access::BlitImg(b) = Record("BlitImg", 1.0f, 2, 0.0f, 3.0f);
    Access::NinePatch(b)[6] = Record("NinePatch", 4.0f, 77, 1.0f, 2.0f, 1.52f, 0.56f, 127);
    Access::BlitExt(b)[2] = Record("BlitImgExt", 5.0f, 88, 0.5f, 2.5f, 0.25f, 0.0f, 64);
    Access::RotateSub(b) = Record("RotateSub", 6.0f, 99, 1.0f, 1.0f, 1.0f, 0.0f, 255);
    CTraceCapture kTrace;
    Access::PrintPrimitives(b);
    Access::PrintTexts(b);
    Access::PrintBlits(b);
    const std::vector<std::string> kExpected = {
        "Test Summary:\n",
        "FillScreen: ;12.900000ms/run\n",
        "Line: ;12;ms/run ;1234;/s ;3;ms ;7;ms\n",
        "FilledRect: ;-3;ms/run ;5;/s ;0;ms ;0;ms\n",
        "Primitive Score: 2.041727\n",
        "TextMedium: ;2;ms/run ;40;/s ;1;ms ;1;ms\n",
        "BlitImg: ;1;ms/run ;2;/s ;0;ms ;3;ms\n",
        "NinePatch: 1.52 0.56 127 ;4;ms/run ;77;/s ;1;ms ;2;ms\n",
        "BlitImgExt: 0.25 64 ;5;ms/run ;88;/s ;0;ms ;2;ms\n",
        "RotateSub: 1.00 255 ;6;ms/run ;99;/s ;1;ms ;1;ms\n",
    };
    EXPECT_EQ(kExpected, InfoLines(kTrace));
}

// With a summary font the lines are drawn 24 pixels apart (20-pixel font
// plus 4) down to y = 480 and then continue at the top, 400 pixels right;
// without one nothing is drawn and the layout stands still.
TEST_F(BenchmarkTest, SummaryLinesAreLaidOutInColumns)
{
    CGUIBenchmark& b = Make();
    Fnt().m_vHeight = 20.0f;
    Access::PrintLine(b, "x\n");
    EXPECT_TRUE(Fnt().m_kCalls.empty());
    EXPECT_EQ(0.0f, Access::NextLine(b));

    Access::SummaryFont(b) = TestSupport::FontID(3);
    for (int i = 0; i < 22; ++i)
    {
        Access::PrintLine(b, "x");
    }
    ASSERT_EQ(22u, Fnt().m_kCalls.size());
    EXPECT_EQ(Call("Text", 0, 0, "x"), Fnt().m_kCalls[0]);
    EXPECT_EQ(Call("Text", 0, 480, "x"), Fnt().m_kCalls[20]);
    EXPECT_EQ(Call("Text", 400, 0, "x"), Fnt().m_kCalls[21]);
    EXPECT_EQ(24.0f, Access::NextLine(b));
    EXPECT_EQ(400.0f, Access::NextColumn(b));
}

// Defaults without fonts or images: the fill and nine primitive variants in
// table order, each followed by its 200 ms wait, the summary, no score
// lines. A second run does the same again, and the summary font's request
// is given back once over both runs.
TEST_F(BenchmarkTest, RunSequenceAndASecondRun)
{
    CGUIBenchmark& b = Make();
    b.SetNumberOfRuns(1);
    b.SetNumberOfPrimitives(1);
    b.AddTestFont("never.ttf");  // text tests are off: never loaded
    b.SetFontForSummary("summary.ttf");
    const FontResource_t eSummary = Access::SummaryFont(b);
    ASSERT_NE(0, static_cast<int>(eSummary));
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.RequestFontResource(eSummary);  // somebody else uses it too
    EXPECT_EQ(2, rkResources.GetFontRequestCount(eSummary));

    const std::vector<std::string> kProgress = {"Fillscreen...\n", "Line...\n",    "Rect...\n",
                                                "FilledRect...\n", "Ellipse...\n", "FilledEllipse...\n",
                                                "Arc...\n",        "FilledArc...\n", "Ring...\n",
                                                "FilledRing...\n"};
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        SCOPED_TRACE(iRun);
        g_kWaits.clear();
        CTraceCapture kTrace;
        b.Run();
        std::vector<std::string> kLines = InfoLines(kTrace);
        ASSERT_LE(kProgress.size() + 1, kLines.size());
        EXPECT_EQ(kProgress, std::vector<std::string>(kLines.begin(), kLines.begin() + 10));
        EXPECT_EQ("Test Summary:\n", kLines[10]);
        EXPECT_EQ("TextScore: 0.000000\n", kLines.back());  // one font registered, none tested
        EXPECT_EQ(std::vector<unsigned int>(10, 200), g_kWaits);
        EXPECT_EQ(0.0f, Access::TextScore(b));
        EXPECT_EQ(0.0f, Access::BlitScore(b));
        EXPECT_EQ(1, rkResources.GetFontRequestCount(eSummary));
        EXPECT_FALSE(kTrace.Contains("Using Font"));
    }
    // The fill found no frame buffer (the null environment): its record says 0.
    EXPECT_TRUE(Access::FillData(b).DataPresent);
    EXPECT_EQ(0.0f, Access::FillData(b).TimePerRun);
}

// The runner runs the benchmark on the installed wrappers and gives the
// program its input media back; without a graphics wrapper, or with a root
// object in place, it refuses.
TEST_F(BenchmarkTest, RunnerRestoresTheProgramsInputMedia)
{
    GUIBenchmarkSettings_t kSettings;
    EXPECT_TRUE(GUIBenchmarkParseArgument("--benchmark", kSettings));
    EXPECT_TRUE(GUIBenchmarkParseArgument("--benchmark-runs=1", kSettings));
    EXPECT_TRUE(GUIBenchmarkParseArgument("--benchmark-primitives=2", kSettings));
    EXPECT_TRUE(GUIBenchmarkParseArgument("--benchmark-image=64x48.png", kSettings));
    EXPECT_FALSE(GUIBenchmarkParseArgument("--benchmark-runs=x", kSettings));
    EXPECT_FALSE(GUIBenchmarkParseArgument("--config", kSettings));
    EXPECT_EQ(1u, kSettings.uiRuns);
    EXPECT_EQ(2u, kSettings.uiPrimitives);
    ASSERT_EQ(1u, kSettings.kImages.size());

    TestSupport::CScriptedInputMedia* pkMedia = new TestSupport::CScriptedInputMedia();
    Manager().SetInputMedia(pkMedia);
    CTraceCapture kTrace;
    EXPECT_TRUE(GUIBenchmarkRun(kSettings));
    EXPECT_EQ(pkMedia, &Manager().GetInputMedia());
    EXPECT_FALSE(CGUI::IsCreated());
    EXPECT_TRUE(kTrace.Contains("BlitScore: "));
    EXPECT_EQ(2u, Calls("Line").size());

    TestSupport::CTestRoot* pkRoot = new TestSupport::CTestRoot(800, 480);
    EXPECT_FALSE(GUIBenchmarkRun(kSettings));
    delete pkRoot;
    EXPECT_EQ(pkMedia, &Manager().GetInputMedia());
}

// The runner on the wrappers of the programs: the Zelm wrapper over a small
// RGB565 display in memory and the FreeType font wrapper with DejaVu Sans, a
// JPEG too small for the inset variants, summaries drawn with the same font
// (also after the test font was released). Everything runs and reports; the
// board's build, which reads no disk files, runs it without font and image.
TEST(BenchmarkRealWrappers, RunsOnZelmAndFreeType)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    g_ullTicks = 1000000ull;
    CGUIBenchmark::SetClock(&ckClock);
    CGUIProfiler::SetReadings(&ckReadings);
    std::vector<uint16_t> kFrame(160 * 120, 0x5555);
    void* apvBuffers[2] = {kFrame.data(), nullptr};
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 160, 120, 1, apvBuffers, false);
    rkManager.SetGfxEnv(&kEnv);
    ASSERT_TRUE(CGfxWrapZelm::CreateInstance(&kEnv));
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(16384, 10, 10));

    GUIBenchmarkSettings_t kSettings;
    kSettings.kImages.push_back(Zov_String((std::string(OndrivelTestDataDir()) + "/../../Pelk/data/photo.jpg").c_str()));
    kSettings.kFonts.push_back(Zov_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    kSettings.kSummaryFont = kSettings.kFonts[0];
    kSettings.uiRuns = 1;
    kSettings.uiPrimitives = 2;
    kSettings.uiTexts = 2;
    kSettings.uiBlits = 2;
    {
        CTraceCapture kTrace;
        EXPECT_TRUE(GUIBenchmarkRun(kSettings));
        EXPECT_TRUE(kTrace.Contains("TextLong: ;"));
        EXPECT_TRUE(kTrace.Contains("TextScore: "));
        EXPECT_TRUE(kTrace.Contains("BlitScore: "));
#if defined(ONDRIVEL_FIRMWARE)
        // The board reads its files from the resource archive only: the
        // image does not load and its blit tests are skipped.
        EXPECT_TRUE(kTrace.Contains("Using Image: "));
        EXPECT_FALSE(kTrace.Contains("Rotate: "));
#else
        EXPECT_TRUE(kTrace.Contains("Rotate: 1.00 255 ;"));
        EXPECT_TRUE(kTrace.Contains("Image Sub: image too small for its inset region, skipped."));
#endif
    }
    EXPECT_FALSE(rkManager.HasInputMedia());
    EXPECT_NE(kFrame.end(), std::find_if(kFrame.begin(), kFrame.end(), [](uint16_t p) { return p != 0x5555; }));

    rkManager.DeleteFntWrap();
    rkManager.DeleteGfxWrap();
    rkManager.SetGfxEnv(nullptr);
    rkManager.DeleteProfiler();
    CGUIProfiler::SetReadings(nullptr);
    CGUIBenchmark::SetClock(nullptr);
}
