// The display the control benchmarks draw on: an 800 x 480 RGB565 frame
// buffer in memory under the Zelm wrapper, the font wrapper the benchmark
// brings, a root of the display's size and the timer in step mode; every
// service goes again at its end.
#ifndef ONDRIVEL_BENCH_DISPLAY_H
#define ONDRIVEL_BENCH_DISPLAY_H

#include <cstdint>
#include <memory>
#include <vector>

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"

class CBenchDisplay
{
public:
    static constexpr unsigned int WIDTH = 800;
    static constexpr unsigned int HEIGHT = 480;

    /// pkFnt (owned; nullptr for none) becomes the font wrapper.
    explicit CBenchDisplay(CFntWrap* pkFnt = nullptr) : m_kFrame(WIDTH * HEIGHT, 0), m_pkFnt(pkFnt)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        void* apvBuffers[2] = {m_kFrame.data(), nullptr};
        m_pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, WIDTH, HEIGHT, 1, apvBuffers, false);
        rkManager.SetGfxEnv(m_pkEnv);
        m_bReady = CGfxWrapZelm::CreateInstance(m_pkEnv);
        if (!m_bReady)
        {
            return;
        }
        if (m_pkFnt)
        {
            rkManager.SetFntWrap(m_pkFnt.get());
        }
        m_pkRoot.reset(new TestSupport::CTestRoot(static_cast<float>(WIDTH), static_cast<float>(HEIGHT)));
        Timer().SetStepMode(true);
    }
    ~CBenchDisplay()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkRoot.reset();
        rkManager.DeleteResourceManager();
        if (m_pkFnt && rkManager.HasFntWrap() && &rkManager.GetFntWrap() == m_pkFnt.get())
        {
            rkManager.SetFntWrap(nullptr);
        }
        m_pkFnt.reset();
        rkManager.DeleteInstances();
        rkManager.DeleteGfxWrap();
        rkManager.DeleteGfxEnv();
    }

    /// False when the Zelm wrapper could not be made (nothing else is then).
    bool Ready() const { return m_bReady; }
    CGfxWrap& Gfx() { return CGUIComponentManager::GetInstance().GetGfxWrap(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    CFntWrap* Fnt() { return m_pkFnt.get(); }
    TestSupport::CTestRoot& Root() { return *m_pkRoot; }
    /// Invalidates the whole display and redraws the tree.
    void RedrawAll()
    {
        Gfx().InvalidateRect(0.0f, 0.0f, static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
        Gfx().RedrawGUI();
    }

private:
    CBenchDisplay(const CBenchDisplay&) = delete;
    CBenchDisplay& operator=(const CBenchDisplay&) = delete;

    std::vector<uint16_t> m_kFrame;
    CGfxEnv* m_pkEnv = nullptr;
    bool m_bReady = false;
    std::unique_ptr<CFntWrap> m_pkFnt;
    std::unique_ptr<TestSupport::CTestRoot> m_pkRoot;
};

#endif
