// A chart of one series of 100,000 values (points and lines) on the Zelm
// wrapper over an 800x480 RGB565 display in memory: a redraw with every
// value visible and with 100 visible, one value added and drawn (the
// bounding box of all values recomputed), and one click's hit test, which
// looks at every value (a click that hits nothing). The time column is
// the time per redraw or per click in microseconds; "calls_per_redraw"
// counts the wrapper's lines, ellipses, rectangles and texts of one redraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "GUIChart.h"
#include "GUIComponentManager.h"
#include "GUITestWrappers.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"

namespace
{

const unsigned int cuiWidth = 800;
const unsigned int cuiHeight = 480;
const unsigned int cuiValues = 100000;

/// The Zelm wrapper, counting what it is asked to draw.
class CCountingZelm : public CGfxWrapZelm
{
public:
    using CGfxWrapZelm::CGfxWrapZelm;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    void Line(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        ++m_ullCalls;
        CGfxWrapZelm::Line(x1, y1, x2, y2);
    }
    void FilledRect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        ++m_ullCalls;
        CGfxWrapZelm::FilledRect(x1, y1, x2, y2);
    }
    void Ellipse(const float& x1, const float& y1, const float& x2, const float& y2, const bool& bFilled) override
    {
        ++m_ullCalls;
        CGfxWrapZelm::Ellipse(x1, y1, x2, y2, bFilled);
    }
    unsigned long long m_ullCalls = 0;
};

/// Fixed metrics; texts are counted, not kept.
class CCountingFont : public TestSupport::CFixedMetricFntWrap
{
public:
    void Text(const float&, const float&, const Zov_String*) override { ++m_ullTexts; }
    unsigned long long m_ullTexts = 0;
};

class CChartBench
{
public:
    CChartBench() : m_kFrame(cuiWidth * cuiHeight, 0)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        void* apvBuffers[2] = {m_kFrame.data(), nullptr};
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, cuiWidth, cuiHeight, 1,
                                  apvBuffers, false));
        rkManager.SetGfxEnv(m_pkEnv.get());
        m_pkGfx.reset(new CCountingZelm(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, float(cuiWidth), float(cuiHeight)));
        m_pkFnt.reset(new CCountingFont());
        m_pkChart.reset(new CGUIChart(nullptr, 0, 0, float(cuiWidth), float(cuiHeight), NO_HANDLE));
        m_pkChart->SetRangeY(-120, 120);
        m_pkChart->SetRestrictNavigation(false);
        for (unsigned int i = 0; i < cuiValues; ++i) m_pkChart->AddData(Value(i), 0);
        m_pkChart->DoDraw();
    }
    ~CChartBench()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkChart.reset();
        m_pkFnt.reset();
        rkManager.DeleteInstances();
        m_pkGfx->DeInit();
        m_pkGfx.reset();
        rkManager.SetGfxEnv(nullptr);
        m_pkEnv.reset();
    }
    static float Value(unsigned int i) { return 100.0f * std::sin(float(i) * 0.01f); }
    CGUIChart& Chart() { return *m_pkChart; }
    unsigned long long Calls() const { return m_pkGfx->m_ullCalls + m_pkFnt->m_ullTexts; }

private:
    std::vector<uint16_t> m_kFrame;
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CCountingZelm> m_pkGfx;
    std::unique_ptr<CCountingFont> m_pkFnt;
    std::unique_ptr<CGUIChart> m_pkChart;
};

/// Redraws with range(0) values visible from the middle of the series.
void BM_Redraw(benchmark::State& rkState)
{
    CChartBench kBench;
    const int iVisible = static_cast<int>(rkState.range(0));
    const int iFirst = iVisible >= int(cuiValues) ? 0 : int(cuiValues) / 2;
    kBench.Chart().SetRangeX(iFirst, iFirst + iVisible);
    const unsigned long long ullBefore = kBench.Calls();
    for (auto _ : rkState)
    {
        kBench.Chart().DoDraw();
    }
    rkState.counters["calls_per_redraw"] =
        benchmark::Counter(double(kBench.Calls() - ullBefore) / double(rkState.iterations()));
    rkState.SetLabel(std::to_string(iVisible) + " visible");
}
BENCHMARK(BM_Redraw)->Arg(cuiValues)->Arg(100)->Unit(benchmark::kMicrosecond);

/// One value added, then drawn: the bounding box runs over every value.
void BM_AddDataAndRedraw(benchmark::State& rkState)
{
    CChartBench kBench;
    kBench.Chart().SetRangeX(int(cuiValues) - 100, int(cuiValues));
    unsigned int i = cuiValues;
    const unsigned long long ullBefore = kBench.Calls();
    for (auto _ : rkState)
    {
        kBench.Chart().AddData(CChartBench::Value(i++), 0);
        kBench.Chart().DoDraw();
    }
    rkState.counters["calls_per_redraw"] =
        benchmark::Counter(double(kBench.Calls() - ullBefore) / double(rkState.iterations()));
}
BENCHMARK(BM_AddDataAndRedraw)->Unit(benchmark::kMicrosecond);

/// A click beside every point: the hit test looks at all 100,000.
void BM_ClickHitTest(benchmark::State& rkState)
{
    CChartBench kBench;
    kBench.Chart().SetRangeX(int(cuiValues) / 2, int(cuiValues) / 2 + 100);
    kBench.Chart().DoDraw();
    bool bHit = false;
    for (auto _ : rkState)
    {
        bHit |= kBench.Chart().DoClick(790.0f, 5.0f);
    }
    if (bHit) rkState.SkipWithError("the click hit a value");
}
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
