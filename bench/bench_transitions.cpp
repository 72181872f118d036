// Dialog transitions on the Zelm wrapper over an 800x480 RGB565 display in
// memory, two full-screen dialogs of plain colour: one step of the dissolve
// (timer step and the partial redraw of its tiles) and one step of the
// snapshot cross-fade (two full-screen planes blended), with the cost of
// taking the two snapshots at the start. One iteration is one step: the
// time column is the time per step in ms, "rects_per_redraw" the
// invalidated rectangles the step's redraw handles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchDisplay.h"
#include "GUIComponentManager.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "GUITransitionBlend.h"
#include "GUITransitionDissolve.h"

namespace
{

const unsigned int cuiWidth = CBenchDisplay::WIDTH;
const unsigned int cuiHeight = CBenchDisplay::HEIGHT;

/// A dialog that fills its area with one colour.
class CColourDialog : public CGUIObject
{
public:
    CColourDialog(CGUICompositeObject* pkParent, unsigned char r, unsigned char g, unsigned char b)
        : CGUIObject(pkParent, 0, 0, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                     static_cast<ObjectHandle_t>(0)),
          m_r(r), m_g(g), m_b(b)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(m_r, m_g, m_b, 255);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }

private:
    unsigned char m_r, m_g, m_b;
};

/// The display, the Zelm wrapper, a root with the two dialogs and the timer
/// in step mode.
class CTransitionBench
{
public:
    CTransitionBench() : m_kDisplay(new TestSupport::CFixedMetricFntWrap())
    {
        if (!Ready())
        {
            return;
        }
        m_pkSource = new CColourDialog(&m_kDisplay.Root(), 200, 40, 40);
        m_pkDest = new CColourDialog(&m_kDisplay.Root(), 40, 40, 200);
        Gfx().RedrawGUI();
    }
    bool Ready() const { return m_kDisplay.Ready(); }
    CGfxWrap& Gfx() { return m_kDisplay.Gfx(); }
    CGUITimer& Timer() { return m_kDisplay.Timer(); }

    /// Starts the transition from the source to the destination afresh.
    void Start(CGUITransitionBase& rkTransition)
    {
        m_pkSource->SetInvisible(false);
        m_kDisplay.Root().DrawOnTop(m_pkDest);
        rkTransition.StartTransition(m_pkSource, m_pkDest, false);
    }
    /// One step as the main loop makes it: the timer, then the redraw.
    /// Returns the number of rectangles redrawn.
    unsigned int Step(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().Process();
        const unsigned int uiRects = Gfx().GetInvalidatedRectList().GetQuantity();
        Gfx().RedrawGUI();
        return uiRects;
    }

private:
    CBenchDisplay m_kDisplay;
    CGUIObject* m_pkSource = nullptr;
    CGUIObject* m_pkDest = nullptr;
};

/// Runs whole transitions step by step; only the steps are timed.
void RunSteps(benchmark::State& rkState, CTransitionBench& rkBench, CGUITransitionBase& rkTransition)
{
    double dSteps = 0.0;
    double dRects = 0.0;
    rkBench.Start(rkTransition);
    rkBench.Gfx().RedrawGUI();
    for (auto _ : rkState)
    {
        dRects += rkBench.Step(rkTransition.GetStepInterval());
        dSteps += 1.0;
        if (!rkTransition.IsActive())
        {
            rkState.PauseTiming();
            rkBench.Start(rkTransition);
            rkBench.Gfx().RedrawGUI();
            rkState.ResumeTiming();
        }
    }
    rkState.counters["rects_per_redraw"] = benchmark::Counter(dSteps > 0.0 ? dRects / dSteps : 0.0);
}

void BM_DissolveStep(benchmark::State& rkState)
{
    CTransitionBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CGUITransitionDissolve kDissolve(1000, false);
    RunSteps(rkState, kBench, kDissolve);
}
BENCHMARK(BM_DissolveStep)->Unit(benchmark::kMillisecond);

void BM_SnapshotBlendStep(benchmark::State& rkState)
{
    CTransitionBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, false);
    RunSteps(rkState, kBench, kBlend);
}
BENCHMARK(BM_SnapshotBlendStep)->Unit(benchmark::kMillisecond);

/// The start of the cross-fade: two full-screen snapshots.
void BM_SnapshotBlendStart(benchmark::State& rkState)
{
    CTransitionBench kBench;
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    for (auto _ : rkState)
    {
        std::unique_ptr<CGUITransitionBlend> pkBlend(
            new CGUITransitionBlend(1000, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, false));
        kBench.Start(*pkBlend);
        rkState.PauseTiming();
        pkBlend.reset(); // destroyed early: the snapshots go
        rkState.ResumeTiming();
    }
}
BENCHMARK(BM_SnapshotBlendStart)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
