// The touch scroll view with 1,000 children on the Zelm wrapper over an
// 800x480 RGB565 display in memory: a vertical list of 400 x 480 pixels
// whose items (380 x 48, each filling its rectangle) snap their centres to
// y 240 and coast after a fast release.
//
//   drag_step    one drag step of 7 pixels (16 ms after the last) and the
//                redraw of the list's area it causes
//   runout_step  one 25 ms step of the kinetic run-out or of the snapping
//                that follows it (the timer's pass) and its redraw; a new
//                fling is started when one ends (not timed)
//   snap_search  one search for the item closest to the destination line
//
// One iteration is one step: the time column is the time per step. Counters
// per step: "drawn", the items that drew themselves (the others lay outside
// the clip); "visited", the items looked at: by the redraw's walk over the
// tree (drag and run-out steps) or by the snap search.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchDisplay.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIScrollBar.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "GUITouchScrollView.h"

namespace
{

const int ciItems = 1000;

/// An item that fills its rectangle and counts its draws and how often the
/// snap search asked whether it holds children.
class CCountingItem : public CGUIObject
{
public:
    CCountingItem(float vY, unsigned long long* pullDrawn, unsigned long long* pullVisited)
        : CGUIObject(nullptr, 0.0f, vY, 380.0f, 48.0f, NO_HANDLE), m_pullDrawn(pullDrawn), m_pullVisited(pullVisited)
    {
    }
    bool DoDraw() override
    {
        ++*m_pullDrawn;
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(0xFF3060C0u);
        rkGfx.FilledRect(GetAbsRect());
        return false;
    }
    bool IsCompositeObject() const override
    {
        ++*m_pullVisited;
        return false;
    }

private:
    unsigned long long* m_pullDrawn;
    unsigned long long* m_pullVisited;
};

/// The display, the wrapper, a root holding the list and the timer in step
/// mode.
class CScrollBench
{
public:
    CScrollBench()
    {
        if (!Ready())
        {
            return;
        }
        m_pkList = new CGUITouchScrollView(&m_kDisplay.Root(), 0, 0, 400, 480, static_cast<ObjectHandle_t>(1));
        m_pkList->SetDestination(CGUICommonEnums::AA_VERTICAL, 240.0f);
        m_pkList->SetKineticScrolling(true, false);
        m_pkList->SetBounceBackFactor(0.3f);
        m_pkList->SetEasing(CGUIEasing::EASE_OUT_QUAD, 800.0f);
        for (int i = 0; i < ciItems; ++i)
        {
            m_pkList->AddObject(new CCountingItem(48.0f * static_cast<float>(i), &m_ullDrawn, &m_ullVisited));
        }
        m_kDisplay.RedrawAll();
    }
    bool Ready() const { return m_kDisplay.Ready(); }
    CGfxWrap& Gfx() { return m_kDisplay.Gfx(); }
    CGUITimer& Timer() { return m_kDisplay.Timer(); }
    CGUITouchScrollView& List() { return *m_pkList; }
    void Advance(unsigned int uiMilliseconds)
    {
        Timer().SetStepDuration(uiMilliseconds);
        Timer().NextTick();
    }
    int Value() { return m_pkList->GetVerticalScrollbar()->GetRange().GetValue(); }
    /// A release after three fast drag steps towards the far end (up when in
    /// the upper half of the range, else down).
    void Fling()
    {
        const CGUIRange& rkRange = m_pkList->GetVerticalScrollbar()->GetRange();
        const float vStep = Value() < rkRange.GetMaxValue() / 2 ? -40.0f : 40.0f;
        m_pkList->DoButtonDown(200, 240);
        for (int i = 0; i < 3; ++i)
        {
            Advance(10);
            m_pkList->DoDrag(0, vStep, 200, 240);
        }
        m_pkList->DoDragEnd(200, 240);
    }

    unsigned long long m_ullDrawn = 0;
    unsigned long long m_ullVisited = 0;

private:
    CBenchDisplay m_kDisplay;
    CGUITouchScrollView* m_pkList = nullptr;
};

void Report(benchmark::State& rkState, const CScrollBench& rkBench, unsigned long long ullDrawn,
            unsigned long long ullVisited, double dSteps)
{
    if (dSteps <= 0.0) return;
    rkState.counters["drawn"] = static_cast<double>(rkBench.m_ullDrawn - ullDrawn) / dSteps;
    rkState.counters["visited"] = static_cast<double>(rkBench.m_ullVisited - ullVisited) / dSteps;
}

void BM_DragStep(benchmark::State& rkState)
{
    CScrollBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CGUITouchScrollView& rkList = kBench.List();
    rkList.DoButtonDown(200, 240);
    const int iMax = rkList.GetVerticalScrollbar()->GetRange().GetMaxValue();
    float vStep = -7.0f;
    const unsigned long long ullDrawn = kBench.m_ullDrawn, ullVisited = kBench.m_ullVisited;
    double dSteps = 0.0;
    for (auto _ : rkState)
    {
        kBench.Advance(16);
        rkList.DoDrag(0.0f, vStep, 200.0f, 240.0f);
        kBench.Gfx().RedrawGUI();
        dSteps += 1.0;
        // Back and forth over the whole list.
        const int iValue = kBench.Value();
        if ((vStep < 0.0f && iValue >= iMax) || (vStep > 0.0f && iValue <= 0)) vStep = -vStep;
    }
    Report(rkState, kBench, ullDrawn, ullVisited, dSteps);
}

void BM_RunOutStep(benchmark::State& rkState)
{
    CScrollBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    kBench.Fling();
    const unsigned long long ullDrawn = kBench.m_ullDrawn, ullVisited = kBench.m_ullVisited;
    unsigned long long ullSkippedDrawn = 0, ullSkippedVisited = 0;
    double dSteps = 0.0;
    for (auto _ : rkState)
    {
        kBench.Advance(25);
        kBench.Timer().Process();
        kBench.Gfx().RedrawGUI();
        dSteps += 1.0;
        if (!kBench.List().IsAnimating())
        {
            rkState.PauseTiming();
            const unsigned long long ullDrawnBefore = kBench.m_ullDrawn, ullVisitedBefore = kBench.m_ullVisited;
            kBench.Fling();
            ullSkippedDrawn += kBench.m_ullDrawn - ullDrawnBefore;
            ullSkippedVisited += kBench.m_ullVisited - ullVisitedBefore;
            rkState.ResumeTiming();
        }
    }
    Report(rkState, kBench, ullDrawn + ullSkippedDrawn, ullVisited + ullSkippedVisited, dSteps);
}

void BM_SnapSearch(benchmark::State& rkState)
{
    CScrollBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CGUITouchScrollView& rkList = kBench.List();
    const unsigned long long ullDrawn = kBench.m_ullDrawn, ullVisited = kBench.m_ullVisited;
    double dSteps = 0.0;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(rkList.FindClosestObjectToPosition(rkList.GetClipper(), -1.0f, 240.0f));
        dSteps += 1.0;
    }
    Report(rkState, kBench, ullDrawn, ullVisited, dSteps);
}

BENCHMARK(BM_DragStep)->Name("drag_step")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunOutStep)->Name("runout_step")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapSearch)->Name("snap_search")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
