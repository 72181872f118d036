// The carousel with 10, 50 and 200 children on the Zelm wrapper over an
// 800x480 RGB565 display in memory: a horizontal carousel of 600 x 300
// pixels, radius 250, tilted by 70 degrees, whose children are image
// controls of 48 x 32 pixels (an RGB565 image in memory, stretched to the
// scaled size).
//
//   runout_step/<n>  one 20 ms step of the run-out after a drag (the timer's
//                    pass: the turn, the arrangement, the front child
//                    selected) and its redraw; a new drag and release start
//                    another run-out when one has settled (not timed)
//   drag_step/<n>    one drag step of 7 pixels (the turn, the arrangement,
//                    the front child selected) and its redraw
//
// One iteration is one step: the time column is the time per step. Two
// counters per step, counted in an untimed run of 100 steps before the
// timed ones: "moves", the children that the arrangement moved to the top
// of the draw order (every child that was not on top already), and
// "changed", the places of the draw order that hold another child
// afterwards. Far fewer changed places than moves tell that sorting only
// the children whose depth changed would pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchDisplay.h"
#include "GUICarousel.h"
#include "GUIComponentManager.h"
#include "GUIImage.h"
#include "GUIResourceManager.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"

namespace
{

const unsigned int cuiCardWidth = 48;
const unsigned int cuiCardHeight = 32;

/// A carousel that, when asked, counts how many children each arrangement
/// moves in the draw order.
class CCountingCarousel : public CGUICarousel
{
public:
    explicit CCountingCarousel(CGUICompositeObject* pkParent)
        : CGUICarousel(pkParent, 100, 90, 600, 300, static_cast<ObjectHandle_t>(1))
    {
    }
    bool m_bCount = false;
    unsigned long long m_ullMoves = 0;
    unsigned long long m_ullChanged = 0;

protected:
    void ArrangeChildren() override
    {
        if (!m_bCount)
        {
            CGUICarousel::ArrangeChildren();
            return;
        }
        const std::vector<CGUIObject*> kBefore = DrawOrder();
        CGUICarousel::ArrangeChildren();
        const std::vector<CGUIObject*> kAfter = DrawOrder();
        // Every child is brought to the top in its new order; a child
        // already on top stays where it is.
        std::vector<CGUIObject*> kOrder = kBefore;
        for (CGUIObject* pkChild : kAfter)
        {
            if (kOrder.back() == pkChild) continue;
            kOrder.erase(std::find(kOrder.begin(), kOrder.end(), pkChild));
            kOrder.push_back(pkChild);
            ++m_ullMoves;
        }
        for (size_t i = 0; i < kAfter.size(); ++i) m_ullChanged += kBefore[i] != kAfter[i] ? 1u : 0u;
    }

private:
    std::vector<CGUIObject*> DrawOrder() const
    {
        std::vector<CGUIObject*> kOrder;
        for (ListNode<CGUIObject*>* pkNode = GetDrawOrderList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            kOrder.push_back(pkNode->m_tValue);
        }
        return kOrder;
    }
};

/// The display, the wrappers, a root holding one carousel of n image cards
/// and the timer in step mode.
class CCarouselBench
{
public:
    explicit CCarouselBench(int iChildren)
        : m_kCard(cuiCardWidth * cuiCardHeight, 0), m_kDisplay(new TestSupport::CFixedMetricFntWrap())
    {
        if (!Ready())
        {
            return;
        }
        for (size_t i = 0; i < m_kCard.size(); ++i) m_kCard[i] = static_cast<uint16_t>(i * 2654435761u);
        const ImageResource_t eCard = CGUIComponentManager::GetInstance().GetResourceManager().RegisterDynamicImage(
            m_kCard.data(), cuiCardWidth, cuiCardHeight, CGUICommonEnums::RGB_565, false);
        m_pkCarousel = new CCountingCarousel(&m_kDisplay.Root());
        m_pkCarousel->SetRadius(250);
        m_pkCarousel->SetTiltAngle(70);
        for (int i = 0; i < iChildren; ++i)
        {
            new CGUIImage(m_pkCarousel, 0, 0, static_cast<float>(cuiCardWidth), static_cast<float>(cuiCardHeight),
                          eCard, true, NO_HANDLE);
        }
        Timer().SetStepDuration(20);
        m_kDisplay.RedrawAll();
    }
    bool Ready() const { return m_kDisplay.Ready(); }
    CGfxWrap& Gfx() { return m_kDisplay.Gfx(); }
    CGUITimer& Timer() { return m_kDisplay.Timer(); }
    CCountingCarousel& Carousel() { return *m_pkCarousel; }

    /// A flick to the left: three drag steps and the release.
    void Flick()
    {
        for (int i = 0; i < 3; ++i) m_pkCarousel->DoDrag(-25.0f, 0.0f, 0.0f, 0.0f);
        m_pkCarousel->DoDragEnd(0.0f, 0.0f);
    }
    /// One 20 ms pass of the timer and the redraw.
    void RunOutStep()
    {
        Timer().NextTick();
        Timer().Process();
        Gfx().RedrawGUI();
    }
    void DragStep()
    {
        m_pkCarousel->DoDrag(-7.0f, 0.0f, 0.0f, 0.0f);
        Gfx().RedrawGUI();
    }

private:
    // The card's pixels outlive the display, whose resource manager names them.
    std::vector<uint16_t> m_kCard;
    CBenchDisplay m_kDisplay;
    CCountingCarousel* m_pkCarousel = nullptr;
};

/// The draw-order moves per step over 100 untimed steps.
template <class StepFn>
void CountMoves(benchmark::State& rkState, CCarouselBench& rkBench, StepFn fnStep)
{
    CCountingCarousel& rkCarousel = rkBench.Carousel();
    rkCarousel.m_bCount = true;
    rkCarousel.m_ullMoves = 0;
    rkCarousel.m_ullChanged = 0;
    const int iSteps = 100;
    for (int i = 0; i < iSteps; ++i) fnStep();
    rkCarousel.m_bCount = false;
    rkState.counters["moves"] = static_cast<double>(rkCarousel.m_ullMoves) / iSteps;
    rkState.counters["changed"] = static_cast<double>(rkCarousel.m_ullChanged) / iSteps;
}

void BM_CarouselRunOutStep(benchmark::State& rkState)
{
    CCarouselBench kBench(static_cast<int>(rkState.range(0)));
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CCountingCarousel& rkCarousel = kBench.Carousel();
    auto fnStep = [&] {
        if (!rkCarousel.IsAnimating()) kBench.Flick();
        kBench.RunOutStep();
    };
    CountMoves(rkState, kBench, fnStep);
    for (auto _ : rkState)
    {
        if (!rkCarousel.IsAnimating())
        {
            rkState.PauseTiming();
            kBench.Flick();
            rkState.ResumeTiming();
        }
        kBench.RunOutStep();
    }
}

void BM_CarouselDragStep(benchmark::State& rkState)
{
    CCarouselBench kBench(static_cast<int>(rkState.range(0)));
    if (!kBench.Ready())
    {
        rkState.SkipWithError("no Zelm wrapper");
        return;
    }
    CountMoves(rkState, kBench, [&] { kBench.DragStep(); });
    for (auto _ : rkState)
    {
        kBench.DragStep();
    }
}

BENCHMARK(BM_CarouselRunOutStep)->Name("runout_step")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarouselDragStep)->Name("drag_step")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
