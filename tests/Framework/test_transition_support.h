// What the transition tests share: a recording graphics wrapper whose
// bitmap planes keep the alpha they are given, an environment with a root
// object, the main loop's input media, a stream reader, dialog files in
// memory and the timer on the step-mode clock, and a one-line description
// of an object's geometry, alpha, plane and visibility.
#ifndef ONDRIVEL_TEST_TRANSITION_SUPPORT_H
#define ONDRIVEL_TEST_TRANSITION_SUPPORT_H

#include <memory>
#include <sstream>
#include <string>

#include "GUIBitmapPlane.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIInputTestSupport.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "GUITransitionBase.h"
#include "ResourceTestWrappers.h"

namespace TransitionTest
{

/// Records its drawing like the recording plane and keeps the alpha set.
class CAlphaPlane : public TestSupport::CRecordingBitmapPlane
{
public:
    using TestSupport::CRecordingBitmapPlane::CRecordingBitmapPlane;
    void SetAlphaValues(unsigned char ubAlpha, unsigned char, unsigned char, unsigned char) override
    {
        m_iAlpha = ubAlpha;
    }
    int m_iAlpha = 255;
};

class CTransitionGfxWrap : public TestSupport::CRecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent, const float& vWidth,
                                              const float& vHeight) override
    {
        if (m_bThrowOnPlane)
        {
            throw CGUIException();
        }
        return new CAlphaPlane(uiID, rkParent, vWidth, vHeight, m_bRecord ? &m_kCalls : nullptr);
    }
    /// Makes every new plane fail, as a wrapper out of memory does.
    bool m_bThrowOnPlane = false;
};

/// "<name> x y w h a<alpha>[ p<plane alpha> r<x angle>,<y angle>] shown|hidden",
/// or "<name> deleted" for null.
inline std::string Describe(const char* pcName, const CGUIObject* pkObject)
{
    std::ostringstream kOut;
    kOut << pcName;
    if (pkObject == nullptr)
    {
        kOut << " deleted";
        return kOut.str();
    }
    kOut << ' ' << pkObject->GetRelXPos() << ' ' << pkObject->GetRelYPos() << ' ' << pkObject->GetWidth() << ' '
         << pkObject->GetHeight() << " a" << +pkObject->GetAlpha();
    if (pkObject->GetBitmapID() != 0)
    {
        const CAlphaPlane& rkPlane = static_cast<const CAlphaPlane&>(pkObject->GetBitmapPlane());
        kOut << " p" << rkPlane.m_iAlpha << " r" << rkPlane.GetXAngle() << ',' << rkPlane.GetYAngle();
    }
    kOut << (pkObject->IsInvisible() ? " hidden" : " shown");
    return kOut.str();
}

/// A 400 x 300 root with the standard factory, an XML reader over dialog
/// files in memory (Files()), a scripted input media that never waits, and
/// the timer in step mode at 1000 ms.
class CTransitionEnv
{
public:
    CTransitionEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkMedia = new TestSupport::CScriptedInputMedia(true, CGUIInputMedia::Polling);
        m_pkMedia->m_bNeverWait = true;
        rkManager.SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new TestSupport::CTestRoot(400, 300));
        Timer().SetStepMode(true);
        Advance(1000);
    }
    ~CTransitionEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // The root's end deletes the installed file system; the scope owns it.
        rkManager.SetFileSystem(nullptr);
        m_pkRoot.reset();
        rkManager.DeleteInputMedia();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
    }

    CGUI& Root() { return *m_pkRoot; }
    CTransitionGfxWrap& Gfx() { return m_kScope.Gfx(); }
    TestSupport::CMemoryFileSys& Files() { return m_kScope.Files(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    bool InputBlocked() { return CGUIComponentManager::GetInstance().GetEventHandler().GetDisableEventHandling(); }

    /// Moves the clock on by uiMs.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    /// Moves the clock on by uiMs and serves the timer.
    void Step(unsigned int uiMs)
    {
        Advance(uiMs);
        Timer().Process();
    }
    /// Moves the clock on by uiMs and runs one main-loop iteration.
    void Loop(unsigned int uiMs)
    {
        Advance(uiMs);
        m_pkRoot->RunOnce();
    }
    /// A composite child of pkParent (the root for null).
    CGUICompositeObject* Add(float x, float y, float w, float h, int iID = 0, CGUICompositeObject* pkParent = nullptr)
    {
        return new CGUICompositeObject(pkParent != nullptr ? pkParent : m_pkRoot.get(), x, y, w, h,
                                       static_cast<ObjectHandle_t>(iID));
    }

private:
    TestSupport::CResourceTestScope<CTransitionGfxWrap> m_kScope;
    CGUIStreamReaderXML m_kReader;
    TestSupport::CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<TestSupport::CTestRoot> m_pkRoot;
};

} // namespace TransitionTest

#endif // ONDRIVEL_TEST_TRANSITION_SUPPORT_H
