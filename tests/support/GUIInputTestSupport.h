// Scripted input for tests of the event dispatch, the focus and the main
// loop: an input media the test fills (and that can end every wait at
// once), probe objects that journal the calls they receive, and a fixture
// with a root object, the media and the timer's step-mode clock.
#ifndef ONDRIVEL_TEST_GUI_INPUT_TEST_SUPPORT_H
#define ONDRIVEL_TEST_GUI_INPUT_TEST_SUPPORT_H

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIInputMedia.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"

namespace TestSupport
{

/// An input media filled by the test. PollEvent runs the test's hook with
/// the pass number; with m_bNeverWait set it also ends the wait at once, so
/// a main-loop iteration without scripted input never sleeps.
class CScriptedInputMedia : public CGUIInputMedia
{
public:
    explicit CScriptedInputMedia(bool bQueued = true, AcquisitionType_t eType = Polling)
        : CGUIInputMedia(bQueued, eType)
    {
    }
    void PollEvent() override
    {
        const unsigned int uiPass = ++m_uiPolls;
        if (m_kOnPoll) m_kOnPoll(uiPass);
        if (m_bNeverWait) StopIdle();
    }
    unsigned int LastIdleTime() const { return m_uiIdleTime; }

    std::atomic<unsigned int> m_uiPolls{0};
    std::function<void(unsigned int)> m_kOnPoll;
    bool m_bNeverWait = false;
};

inline CGUIMouseEvent* Mouse(EventType_t eType, int iX, int iY, unsigned int uiModifiers = 0, float vWheel = 0.0f)
{
    return new CGUIMouseEvent(eType, iX, iY, eType == ET_LBUTTONDOWN, eType == ET_RBUTTONDOWN, uiModifiers, vWheel);
}

inline CGUIKeyboardEvent* Key(EventType_t eType, GUIKeyIdentifier_t eKey, unsigned int uiContent = 0,
                              unsigned int uiModifiers = 0)
{
    return new CGUIKeyboardEvent(eType, uiContent, eKey, uiModifiers);
}

/// Journals every handler call as "<name>:<call>" and answers m_bHandled.
/// m_kAction runs after a call is journalled (it may delete the probe).
template <class BaseT>
class CProbeT : public BaseT
{
public:
    CProbeT(CGUICompositeObject* pkParent, const std::string& kName, float x, float y, float w, float h,
            std::vector<std::string>* pkJournal, int iID = 0)
        : BaseT(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(iID)), m_kName(kName), m_pkJournal(pkJournal)
    {
    }
    ~CProbeT() override
    {
        if (m_pbDestroyed) *m_pbDestroyed = true;
    }

    bool DoClick(const float& x, const float& y) override { return Note("Click", x, y); }
    bool DoLongClick(const float& x, const float& y) override { return Note("LongClick", x, y); }
    bool DoDoubleClick(const float& x, const float& y) override { return Note("DoubleClick", x, y); }
    bool DoButtonDown(const float& x, const float& y) override { return Note("ButtonDown", x, y); }
    bool DoButtonUp(const float& x, const float& y) override { return Note("ButtonUp", x, y); }
    bool DoDrag(const float& dx, const float& dy, const float&, const float&) override
    {
        return Note("Drag", dx, dy);
    }
    bool DoDragEnd(const float& x, const float& y) override { return Note("DragEnd", x, y); }
    bool DoMouseEnter(const float&, const float&) override { return Note("Enter"); }
    bool DoMouseLeave(const float&, const float&) override { return Note("Leave"); }
    bool DoMouseMove(const float&, const float&) override { return Note("Move"); }
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int&) override
    {
        return Note("KeyDown " + std::to_string(static_cast<int>(eKey)));
    }
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int&) override
    {
        return Note("KeyUp " + std::to_string(static_cast<int>(eKey)));
    }
    bool DoChar(const unsigned int& uiChar, const GUIKeyIdentifier_t&, const unsigned int&) override
    {
        return Note("Char " + std::to_string(uiChar));
    }
    bool DoScroll(const float&, const float&, const float& vDelta, const bool& bModifier) override
    {
        return Note("Scroll " + std::to_string(static_cast<int>(vDelta)) + (bModifier ? " mod" : ""));
    }
    bool DoScale(const float& vSpan) override { return Note("Scale " + std::to_string(static_cast<int>(vSpan))); }
    bool DoUserEvent(CGUIEvent*) override { return m_bUserEvents ? Note("UserEvent") : false; }
    bool Decrease() override { return Note("Decrease"); }
    bool Increase() override { return Note("Increase"); }
    void GetFocus() override { Note("GetFocus"); }
    void LoseFocus() override { Note("LoseFocus"); }

    std::string m_kName;
    std::vector<std::string>* m_pkJournal;
    bool m_bHandled = true;
    bool m_bUserEvents = false;
    bool* m_pbDestroyed = nullptr;
    std::function<void(const std::string&)> m_kAction;

private:
    bool Note(const std::string& kCall)
    {
        const bool bHandled = m_bHandled;
        if (m_pkJournal) m_pkJournal->push_back(m_kName + ":" + kCall);
        if (m_kAction)
        {
            // A copy: the action may delete this probe and with it the function.
            std::function<void(const std::string&)> kAction = m_kAction;
            kAction(kCall);
        }
        return bHandled;
    }
    bool Note(const char* pcCall, float x, float y)
    {
        return Note(std::string(pcCall) + " " + std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)));
    }
};

typedef CProbeT<CGUIObject> CProbe;
typedef CProbeT<CGUICompositeObject> CProbeComposite;

/// A root object, a scripted media and the timer on a virtual clock (step
/// mode, at 1000 ms when the test starts). Feed hands one event to the media
/// and runs one main-loop iteration.
class CInputTestEnv
{
public:
    CInputTestEnv(float vWidth = 400, float vHeight = 300)
    {
        m_pkMedia = new CScriptedInputMedia(true, CGUIInputMedia::Polling);
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CTestRoot(vWidth, vHeight));
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        rkTimer.SetStepMode(true);
        Advance(1000);
    }
    ~CInputTestEnv()
    {
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    CTestRoot& Root() { return *m_pkRoot; }
    CScriptedInputMedia& Media() { return *m_pkMedia; }
    CGUIEventHandler& Handler() { return CGUIComponentManager::GetInstance().GetEventHandler(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    void Feed(CGUIEvent* pkEvent)
    {
        m_pkMedia->AddEvent(pkEvent);
        m_pkRoot->RunOnce();
    }
    void Idle() { m_pkRoot->RunOnce(); }
    void Click(int x, int y, EventType_t eDown = ET_LBUTTONDOWN, EventType_t eUp = ET_LBUTTONUP)
    {
        Feed(Mouse(eDown, x, y));
        Feed(Mouse(eUp, x, y));
    }
    /// Brings the visible geometry up to date (as the redraw phase does).
    void Layout() { m_kScope.Gfx().RedrawGUI(); }

    CGUITestScope<> m_kScope;
    CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

} // namespace TestSupport

#endif
