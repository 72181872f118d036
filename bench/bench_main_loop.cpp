// The main loop and the event dispatch: one idle pass of CGUI::RunOnce with
// the profiler off (nothing to dispatch, nothing invalidated), and pointer
// events dispatched through a tree of 1,000 objects (hit test, highlight,
// enter and leave, hover and click walks).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "GUICompositeObject.h"

#include "BenchGUITree.h"
#include "GUIEventHandler.h"

#include "GUIInputTestSupport.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTestRoot;

/// A clickable box that handles clicks, as a button would.
class CBenchButton : public CGUIObject
{
public:
    CBenchButton(CGUICompositeObject* pkParent, float x, float y, float w, float h)
        : CGUIObject(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(0))
    {
    }
    bool DoClick(const float&, const float&) override
    {
        ++m_uiClicks;
        return true;
    }
    unsigned int m_uiClicks = 0;
};


/// The wrapper, a scripted media that never waits and a root of 1,000 objects.
struct CBenchGUI
{
    CBenchGUI() : m_pkMedia(new CScriptedInputMedia())
    {
        m_kScope.Gfx().m_bRecord = false;
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CTestRoot(800, 480));
        BenchBuildTree<CBenchButton>(*m_pkRoot, 1000, m_kLeaves);
        m_pkRoot->RunOnce();
        m_pkRoot->RunOnce();
    }
    ~CBenchGUI()
    {
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    CGUITestScope<> m_kScope;
    CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CTestRoot> m_pkRoot;
    std::vector<CGUIObject*> m_kLeaves;
};

void BM_MainLoopIdlePass(benchmark::State& rkState)
{
    CBenchGUI kGUI;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(kGUI.m_pkRoot->RunOnce());
    }
}
BENCHMARK(BM_MainLoopIdlePass);

/// Pointer moves to random buttons: every event changes the object under
/// the pointer (leave, enter, highlight and hover walks).
void BM_DispatchMoveThroughTree(benchmark::State& rkState)
{
    CBenchGUI kGUI;
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    std::mt19937 kRandom(11);
    std::vector<std::unique_ptr<CGUIMouseEvent>> kEvents;
    for (int i = 0; i < 256; ++i)
    {
        const CGUIObject* pkLeaf = kGUI.m_kLeaves[kRandom() % kGUI.m_kLeaves.size()];
        kEvents.emplace_back(new CGUIMouseEvent(ET_MOUSEMOVE, static_cast<int>(pkLeaf->GetAbsXPosCenter()),
                                                static_cast<int>(pkLeaf->GetAbsYPosCenter()), false, false, 0, 0));
    }
    size_t uiNext = 0;
    for (auto _ : rkState)
    {
        rkHandler.HandleEvent(kEvents[uiNext].get());
        uiNext = (uiNext + 1) & 255;
    }
    rkState.SetItemsProcessed(rkState.iterations());
}
BENCHMARK(BM_DispatchMoveThroughTree);

/// Press and release on random buttons: one click each (two events).
void BM_DispatchClickThroughTree(benchmark::State& rkState)
{
    CBenchGUI kGUI;
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    std::mt19937 kRandom(13);
    std::vector<std::unique_ptr<CGUIMouseEvent>> kEvents;
    for (int i = 0; i < 128; ++i)
    {
        const CGUIObject* pkLeaf = kGUI.m_kLeaves[kRandom() % kGUI.m_kLeaves.size()];
        const int x = static_cast<int>(pkLeaf->GetAbsXPosCenter());
        const int y = static_cast<int>(pkLeaf->GetAbsYPosCenter());
        kEvents.emplace_back(new CGUIMouseEvent(ET_LBUTTONDOWN, x, y, true, false, 0, 0));
        kEvents.emplace_back(new CGUIMouseEvent(ET_LBUTTONUP, x, y, false, false, 0, 0));
    }
    size_t uiNext = 0;
    for (auto _ : rkState)
    {
        rkHandler.HandleEvent(kEvents[uiNext].get());
        rkHandler.HandleEvent(kEvents[uiNext + 1].get());
        uiNext = (uiNext + 2) & 255;
    }
    rkState.SetItemsProcessed(rkState.iterations());
}
BENCHMARK(BM_DispatchClickThroughTree);

} // namespace

BENCHMARK_MAIN();
