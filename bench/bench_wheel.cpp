// The value wheel with 100, 1,000 and 10,000 entries on the Zelm wrapper over
// an 800x480 RGB565 display in memory, with DejaVu Sans (16 px) through the
// FreeType wrapper; a horizontal cyclic wheel of 300 x 60 pixels, entries 60
// pixels wide, so five entries show.
//
//   drag_step/<n>   one drag step of 7 pixels and the redraw it causes
//   anim_step/<n>   one 50 ms step of the scrolling animation (the timer's
//                   pass) and its redraw; a whole turn to an entry half the
//                   wheel away is restarted when it ends (not timed)
//
// One iteration is one step: the time column is the time per step. Counters
// per step: "placed", the entries whose text object was placed anew;
// "printed", the entries whose text was asked to print; "drawn", the texts
// that reached the font wrapper (the others lay outside the clip). They tell
// whether placing and printing only the entries in view would pay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "BenchDisplay.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "GUIWheel.h"

namespace
{

const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The FreeType wrapper, counting the texts it draws.
class CCountingFntWrap : public CFntWrapFreeType
{
public:
    CCountingFntWrap() : CFntWrapFreeType(16384, 10, 10) {}
    void Text(const float& vX, const float& vY, const Zov_String* pkText) override
    {
        ++m_ullTexts;
        CFntWrapFreeType::Text(vX, vY, pkText);
    }
    unsigned long long m_ullTexts = 0;
};

/// A wheel that counts the entries it places and asks to print.
class CCountingWheel : public CGUIWheel
{
public:
    CCountingWheel(CGUICompositeObject* pkParent) : CGUIWheel(pkParent, 250, 210, 300, 60, static_cast<ObjectHandle_t>(1))
    {
    }
    bool DoDraw() override
    {
        m_ullPrinted += GetNumberOfEntries();
        return CGUIWheel::DoDraw();
    }
    unsigned long long m_ullPlaced = 0;
    unsigned long long m_ullPrinted = 0;

protected:
    void AdjustNodesRelativePositions() override
    {
        m_ullPlaced += GetNumberOfEntries();
        CGUIWheel::AdjustNodesRelativePositions();
    }
};

/// The display, the wrappers, a root holding one wheel of n entries and the
/// timer in step mode.
class CWheelBench
{
public:
    explicit CWheelBench(int iEntries) : m_kDisplay(new CCountingFntWrap())
    {
        if (!Ready())
        {
            return;
        }
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            Zov_String(cpcFont), static_cast<FontResource_t>(1), 16, CFntWrap::FNT_NORMAL, false);
        m_pkWheel = new CCountingWheel(&m_kDisplay.Root());
        m_pkWheel->SetMinValue(1);
        m_pkWheel->SetMaxValue(iEntries);
        m_pkWheel->SetStepSize(1);
        m_pkWheel->SetFocussedValue(Zov_String("1"));
        m_pkWheel->SetDefaultNodeSize(60, 60);
        m_pkWheel->SetEntriesColor(0xFFFFFFFFu);
        m_pkWheel->SetFocussedEntryColor(0xFFFF0000u);
        m_pkWheel->SetFocussedEntryFont(static_cast<FontResource_t>(1));
        m_pkWheel->SetEntriesFont(static_cast<FontResource_t>(1));
        m_kDisplay.RedrawAll();
    }
    bool Ready() const { return m_kDisplay.Ready(); }
    CGfxWrap& Gfx() { return m_kDisplay.Gfx(); }
    CGUITimer& Timer() { return m_kDisplay.Timer(); }
    CCountingWheel& Wheel() { return *m_pkWheel; }
    unsigned long long Drawn() { return static_cast<CCountingFntWrap*>(m_kDisplay.Fnt())->m_ullTexts; }

private:
    CBenchDisplay m_kDisplay;
    CCountingWheel* m_pkWheel = nullptr;
};

/// The counters per step, from the counts before and after the steps.
void Report(benchmark::State& rkState, CWheelBench& rkBench, unsigned long long ullPlaced,
            unsigned long long ullPrinted, unsigned long long ullDrawn, double dSteps)
{
    if (dSteps <= 0.0) return;
    rkState.counters["placed"] = static_cast<double>(rkBench.Wheel().m_ullPlaced - ullPlaced) / dSteps;
    rkState.counters["printed"] = static_cast<double>(rkBench.Wheel().m_ullPrinted - ullPrinted) / dSteps;
    rkState.counters["drawn"] = static_cast<double>(rkBench.Drawn() - ullDrawn) / dSteps;
}

void BM_WheelDragStep(benchmark::State& rkState)
{
    CWheelBench kBench(static_cast<int>(rkState.range(0)));
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CCountingWheel& rkWheel = kBench.Wheel();
    rkWheel.DoButtonDown(400, 240);
    const unsigned long long ullPlaced = rkWheel.m_ullPlaced, ullPrinted = rkWheel.m_ullPrinted;
    const unsigned long long ullDrawn = kBench.Drawn();
    double dSteps = 0.0;
    for (auto _ : rkState)
    {
        rkWheel.DoDrag(-7.0f, 0.0f, 400.0f, 240.0f);
        kBench.Gfx().RedrawGUI();
        dSteps += 1.0;
    }
    Report(rkState, kBench, ullPlaced, ullPrinted, ullDrawn, dSteps);
}

void BM_WheelAnimationStep(benchmark::State& rkState)
{
    const int iEntries = static_cast<int>(rkState.range(0));
    CWheelBench kBench(iEntries);
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CCountingWheel& rkWheel = kBench.Wheel();
    const unsigned int uiFar = static_cast<unsigned int>(iEntries / 2);
    rkWheel.ScrollToAnimated(uiFar);
    const unsigned long long ullPlaced = rkWheel.m_ullPlaced, ullPrinted = rkWheel.m_ullPrinted;
    const unsigned long long ullDrawn = kBench.Drawn();
    unsigned long long ullSkippedPlaced = 0;
    double dSteps = 0.0;
    for (auto _ : rkState)
    {
        kBench.Timer().SetStepDuration(50);
        kBench.Timer().NextTick();
        kBench.Timer().Process();
        kBench.Gfx().RedrawGUI();
        dSteps += 1.0;
        if (!rkWheel.IsAnimating())
        {
            rkState.PauseTiming();
            const unsigned long long ullBefore = rkWheel.m_ullPlaced;
            rkWheel.ScrollToAnimated(rkWheel.GetCurrentIndex() == 0 ? uiFar : 0u);
            ullSkippedPlaced += rkWheel.m_ullPlaced - ullBefore;
            rkState.ResumeTiming();
        }
    }
    Report(rkState, kBench, ullPlaced + ullSkippedPlaced, ullPrinted, ullDrawn, dSteps);
}

BENCHMARK(BM_WheelDragStep)->Name("drag_step")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelAnimationStep)->Name("anim_step")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
