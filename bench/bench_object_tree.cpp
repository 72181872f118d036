// Invalidate and redraw of GUI object trees of 100, 1,000 and 10,000
// objects with 1, 10 and 100 dirty rectangles per frame, through the
// recording graphics wrapper with recording off (so the figures are the
// tree's walk, clipping and the rectangle merge, not pixel fills).
// Counters: "rects" is the number of rectangles left after merging, per
// frame (one Refresh each).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "GUICompositeObject.h"

#include "BenchGUITree.h"

#include "GUITestWrappers.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTestRoot;

class CBenchBox : public CGUIObject
{
public:
    CBenchBox(CGUICompositeObject* pkParent, float x, float y, float w, float h)
        : CGUIObject(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(0))
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(0xFF336699u);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }
};


void BM_InvalidateAndRedraw(benchmark::State& rkState)
{
    const unsigned int uiObjects = static_cast<unsigned int>(rkState.range(0));
    const unsigned int uiDirty = static_cast<unsigned int>(rkState.range(1));
    CGUITestScope<> kScope;
    kScope.Gfx().m_bRecord = false;
    std::vector<CGUIObject*> kLeaves;
    {
        CTestRoot kRoot(800, 480);
        BenchBuildTree<CBenchBox>(kRoot, uiObjects, kLeaves);
        kScope.Gfx().RedrawGUI();
        kScope.Gfx().RedrawGUI();
        std::mt19937 kRandom(7);
        std::uniform_int_distribution<size_t> kPick(0, kLeaves.size() - 1);
        unsigned long long ullRects = 0;
        for (auto _ : rkState)
        {
            for (unsigned int i = 0; i < uiDirty; ++i)
            {
                kLeaves[kPick(kRandom)]->InvalidateArea();
            }
            const unsigned int uiBefore = kScope.Gfx().m_uiRefreshes;
            kScope.Gfx().RedrawGUI();
            ullRects += kScope.Gfx().m_uiRefreshes - uiBefore;
        }
        rkState.counters["rects"] = benchmark::Counter(static_cast<double>(ullRects), benchmark::Counter::kAvgIterations);
        rkState.counters["boxes"] = static_cast<double>(kLeaves.size());
    }
}

BENCHMARK(BM_InvalidateAndRedraw)
    ->ArgsProduct({{100, 1000, 10000}, {1, 10, 100}})
    ->ArgNames({"objects", "dirty"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
