// Root object and main loop: the order of the phases, the idle time, one
// failing phase that does not stop the others, Quit, a second root, the
// destruction order, and input from another thread while the loop runs.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GUI.h"
#include "GUIAnimatable.h"
#include "GUIException.h"
#include "GUIInputTestSupport.h"
#include "GUIText.h"
#include "TraceCapture.h"

using TestSupport::CGUITestScope;
using TestSupport::CProbe;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTestRoot;
using TestSupport::Key;
using TestSupport::Mouse;
using TestSupport::ToStd;

namespace
{

// One ordered log shared by the input poll hook, the probe, the ticker and the redraw hook, so a
// test can compare the order of calls across components.
typedef std::vector<std::string> Journal;

/// A recording wrapper that journals the start of every redraw and may throw there.
class CJournalGfxWrap : public TestSupport::CRecordingGfxWrap
{
public:
    // Logs before throwing, so a failing redraw still appears in the order.
    void StartRedrawGUI() override
    {
        if (m_pkJournal) m_pkJournal->push_back("redraw");
        // Throws a double rather than an exception class, to show that RunOnce catches any type.
        if (m_bThrow) throw 3.5;
    }
    Journal* m_pkJournal = nullptr;
    bool m_bThrow = false;
};

/// An animatable that journals its calls and runs an optional action.
class CTicker : public CGUIAnimatable
{
public:
    explicit CTicker(Journal* pkJournal) : m_pkJournal(pkJournal) {}
    // Counts first, then logs, then runs the action. A call whose action throws or quits is
    // therefore still counted and logged.
    void DoAnimate(const float&) override
    {
        ++m_iCalls;
        if (m_pkJournal) m_pkJournal->push_back("timer");
        if (m_kAction) m_kAction();
    }
    Journal* m_pkJournal;
    int m_iCalls = 0;
    std::function<void()> m_kAction;
};

/// A root, a scripted media that never waits, and the step-mode clock.
class MainLoop : public ::testing::Test
{
protected:
    // The media is installed before the root is created. It never waits, so RunOnce never blocks,
    // and step mode moves time only through Advance.
    MainLoop() : m_pkMedia(new CScriptedInputMedia())
    {
        m_pkMedia->m_bNeverWait = true;
        // Each poll logs "input", which marks where the input phase falls in each iteration.
        m_pkMedia->m_kOnPoll = [this](unsigned int) { m_kJournal.push_back("input"); };
        // The fixture never deletes the media directly. It goes only through DeleteInputMedia in
        // the destructor.
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_kScope.Gfx().m_pkJournal = &m_kJournal;
        m_pkRoot.reset(new CTestRoot(400, 300));
        Timer().SetStepMode(true);
        // Allocated with the root as parent and never deleted by the fixture. Destroying the root
        // takes it down, as the destruction test shows with its witness child.
        m_pkProbe = new CProbe(m_pkRoot.get(), "P", 0, 0, 100, 100, &m_kJournal, 1);
        m_pkProbe->m_bUserEvents = true;
        m_pkProbe->m_bHandled = false;
    }
    ~MainLoop() override
    {
        // The root is destroyed while the media is still installed, and the media is removed
        // afterwards.
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    // Moves the step clock by exactly uiMs. For example, Advance(900) after a button press leaves
    // 100 ms until the 1000 ms long click.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    // Keeps only lines that do not contain kPart. Tests drop the focus lines so the checks concern
    // just the phase order.
    Journal Without(const std::string& kPart) const
    {
        Journal kResult;
        for (const std::string& rkLine : m_kJournal)
        {
            if (rkLine.find(kPart) == std::string::npos) kResult.push_back(rkLine);
        }
        return kResult;
    }

    Journal m_kJournal;
    CGUITestScope<CJournalGfxWrap> m_kScope;
    CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CTestRoot> m_pkRoot;
    CProbe* m_pkProbe;
};

/// A child that notes, while it is destroyed, what still exists.
class CWitness : public CGUIObject
{
public:
    CWitness(CGUICompositeObject* pkParent, std::string* pkNote)
        : CGUIObject(pkParent, 0, 0, 10, 10, static_cast<ObjectHandle_t>(0)), m_pkNote(pkNote)
    {
    }
    // Runs while the root is being destroyed and records which of the root, event handler and
    // timer still exist at that moment.
    ~CWitness() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        *m_pkNote = std::string(CGUI::IsCreated() ? "root " : "") + (rkManager.HasEventHandler() ? "handler " : "") +
                    (rkManager.HasTimer() ? "timer" : "");
    }
    std::string* m_pkNote;
};

} // namespace

TEST_F(MainLoop, PhasesRunInOrderAndTheFirstWaitIsZero)
{
    CTicker kTicker(&m_kJournal);
    // A 10 ms callback combined with Advance(10) makes the timer due within this very iteration.
    Timer().AddAnimationCallback(10, &kTicker);
    Advance(10);
    m_pkMedia->AddEvent(Key(ET_KEYDOWN, GK_A));
    // The first iteration's wait is 0. The journal then shows input, dispatch to the probe, the
    // timer and finally the redraw.
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ(0u, m_pkMedia->LastIdleTime());
    EXPECT_EQ((Journal{"input", "P:UserEvent", "P:KeyDown 20", "timer", "redraw"}), Without("Focus"));
    EXPECT_TRUE(CGUI::IsRunning());
    // No event remains current once the iteration ends.
    EXPECT_EQ(nullptr, CGUIComponentManager::GetInstance().GetEventHandler().GetCurrentEvent());
    // The ticker lives on the stack, so it must be removed before it goes out of scope.
    Timer().RemoveAnimationCallback(&kTicker);
}

TEST_F(MainLoop, NextWaitIsTheSmallestIdleTimeMinusTheTimeSpent)
{
    CTicker kTicker(nullptr);
    Timer().AddAnimationCallback(250, &kTicker);
    m_pkRoot->RunOnce();
    // The step clock has not moved, so the second iteration waits the timer's full remaining 250
    // ms.
    m_pkRoot->RunOnce();
    EXPECT_EQ(250u, m_pkMedia->LastIdleTime()) << "the timer's rest time";
    EXPECT_EQ(250u, m_pkRoot->GetIdleTime());

    // A held button: the long click is due in 1000 ms, later than the timer.
    m_pkMedia->AddEvent(Mouse(ET_LBUTTONDOWN, 10, 10));
    m_pkRoot->RunOnce();
    // After 900 of the 1000 ms, removing the ticker leaves the long click as the only deadline,
    // 100 ms away.
    Advance(900);
    Timer().RemoveAnimationCallback(&kTicker);
    m_pkRoot->RunOnce();
    m_pkRoot->RunOnce();
    EXPECT_EQ(100u, m_pkMedia->LastIdleTime()) << "the time left until the long click";

    // Phases that took longer than the idle time make the next wait 0.
    kTicker.m_kAction = [this]() { Advance(300); };
    Timer().AddAnimationCallback(100, &kTicker);
    // The ticker is now due, and its action moves the clock 300 ms inside the timer phase, past
    // its 100 ms interval. The next computed wait is 100 minus 300, and it comes out as 0.
    Advance(100);
    m_pkRoot->RunOnce();
    m_pkRoot->RunOnce();
    EXPECT_EQ(0u, m_pkMedia->LastIdleTime());
    Timer().RemoveAnimationCallback(&kTicker);
}

TEST_F(MainLoop, AnExceptionOfAnyTypeInOnePhaseIsTracedAndTheOthersStillRun)
{
    TestSupport::CTraceCapture kTrace;
    CTicker kTicker(&m_kJournal);
    // Three phases throw three different types: a standard exception in the timer, an int in
    // user-event dispatch, and a double in the redraw.
    kTicker.m_kAction = []() { throw std::runtime_error("timer"); };
    Timer().AddAnimationCallback(10, &kTicker);
    Advance(10);
    m_pkProbe->m_kAction = [](const std::string& kCall) {
        if (kCall == "UserEvent") throw 7;
    };
    m_kScope.Gfx().m_bThrow = true;
    m_pkMedia->AddEvent(Key(ET_KEYDOWN, GK_A));
    EXPECT_TRUE(m_pkRoot->RunOnce());
    // "P:KeyDown" is missing because the throw in UserEvent stops that event's dispatch. The timer
    // and redraw phases still run.
    EXPECT_EQ((Journal{"input", "P:UserEvent", "timer", "redraw"}), Without("Focus"));
    EXPECT_TRUE(kTrace.Contains("CGUI::RunOnce: Caught an exception during event handling.\n"));
    EXPECT_TRUE(kTrace.Contains("CGUI::RunOnce: Caught an exception during timer processing.\n"));
    EXPECT_TRUE(kTrace.Contains("CGUI::RunOnce: An error occurred while redrawing the GUI.\n"));
    // The event-handling failure carries the ERROR prefix.
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUI::RunOnce: Caught an exception during event handling.\n"));
    EXPECT_EQ(nullptr, CGUIComponentManager::GetInstance().GetEventHandler().GetCurrentEvent());

    // A focus handler that throws leaves the focus queue working.
    m_kScope.Gfx().m_bThrow = false;
    m_pkProbe->m_kAction = nullptr;
    // A second probe outside the first one's area, whose GetFocus throws.
    CProbe* pkOther = new CProbe(m_pkRoot.get(), "Q", 200, 0, 10, 10, &m_kJournal, 2);
    pkOther->m_kAction = [](const std::string& kCall) {
        if (kCall == "GetFocus") throw 1;
    };
    // RequestFocus passes the GetFocus exception on to the caller. Afterwards the first probe can
    // still take the focus.
    EXPECT_THROW(pkOther->RequestFocus(), int);
    pkOther->m_kAction = nullptr;
    EXPECT_TRUE(m_pkProbe->RequestFocus());
    EXPECT_EQ(m_pkProbe, CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject());
    Timer().RemoveAnimationCallback(&kTicker);
}

TEST_F(MainLoop, QuitEndsRunAfterTheIterationInProgress)
{
    CTicker kTicker(&m_kJournal);
    // Requests a quit on the third call. The iteration in progress still finishes.
    kTicker.m_kAction = [&kTicker, this]() {
        if (kTicker.m_iCalls == 3) m_pkRoot->RequestQuit();
    };
    Timer().AddAnimationCallback(10, &kTicker);
    // Each poll advances the clock 10 ms, so the ticker is due once per iteration and the third
    // iteration requests the quit.
    m_pkMedia->m_kOnPoll = [this](unsigned int) { Advance(10); };
    m_kJournal.clear();
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ(3, kTicker.m_iCalls);
    EXPECT_FALSE(CGUI::IsRunning());
    ASSERT_FALSE(m_kJournal.empty());
    EXPECT_EQ("redraw", m_kJournal.back()) << "the iteration that quit still redraws";
    Timer().RemoveAnimationCallback(&kTicker);
}

TEST_F(MainLoop, ASecondRootIsRefusedAndTheFirstKeepsWorking)
{
    TestSupport::CTraceCapture kTrace;
    // Constructing a temporary second root traces an error and throws, and the first instance
    // stays registered.
    EXPECT_THROW(CTestRoot(10, 10), CGUIException);
    EXPECT_TRUE(kTrace.Contains("Trying to create a second instance of CGUI!\n"));
    EXPECT_EQ(m_pkRoot.get(), &CGUI::GetInstance());
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ("-", ToStd(CGUIText::ms_kHyphen));
    EXPECT_EQ("...", ToStd(CGUIText::ms_kEllipsis));
    EXPECT_EQ("2.6.7285", ToStd(CGUI::GetVersionString()));
#ifdef ONDRIVEL_FIRMWARE
    EXPECT_EQ("RZ/A2M, FreeRTOS, GCC", ToStd(CGUI::GetPlatformString()));
#else
    EXPECT_EQ("X64, WIN32, GCC", ToStd(CGUI::GetPlatformString()));
#endif
    // Returns false until the mouse cursor is enabled.
    EXPECT_FALSE(m_pkRoot->DoPostDraw());
    m_pkRoot->EnableMouseCursor();
    EXPECT_TRUE(m_pkRoot->DoPostDraw());
    EXPECT_TRUE(m_pkRoot->RunOnce());
}

TEST_F(MainLoop, DestructionDeletesChildrenFirstThenTheHandlersAndKeepsTheWrappers)
{
    std::string kNote;
    // Owned through its parent. The test never deletes it.
    new CWitness(m_pkRoot.get(), &kNote);
    m_pkRoot->RunOnce();
    // Creates a plane in the wrapper so the test can check that destroying the root deletes the
    // planes while the wrapper itself remains.
    const unsigned int uiPlane = m_kScope.Gfx().CreateBitmapPlane(*m_pkProbe, 4, 4);
    ASSERT_NE(0u, uiPlane);
    m_pkRoot.reset();
    EXPECT_EQ("root handler timer", kNote) << "children go while the root and the handlers still exist";
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    EXPECT_FALSE(CGUI::IsCreated());
    EXPECT_FALSE(rkManager.HasEventHandler());
    EXPECT_FALSE(rkManager.HasTimer());
    EXPECT_FALSE(rkManager.HasCommandHandler());
    // The trace, graphics wrapper and input media outlive the root, while the event handler, timer
    // and command handler are gone.
    EXPECT_TRUE(rkManager.HasTrace());
    EXPECT_TRUE(rkManager.HasGfxWrap());
    EXPECT_TRUE(rkManager.HasInputMedia());
    // Captures any trace output from looking up the deleted plane.
    TestSupport::CTraceCapture kTrace;
    EXPECT_EQ(0u, m_kScope.Gfx().GetBitmapPlane(uiPlane).GetID()) << "the wrapper's planes were deleted";
}

TEST(MainLoopThreads, InputFromAnotherThreadWhileTheLoopRunsLosesNoButtonEvent)
{
    // Real clock and real waits: the device thread wakes the loop with StopIdle.
    CGUITestScope<> kScope;
    CScriptedInputMedia* pkMedia = new CScriptedInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    {
        // The root lives in an inner block so it is destroyed before the media is deleted.
        CTestRoot kRoot(400, 300);
        const int ciPresses = 200;
        std::atomic<int> iUps{0};
        CProbe* pkTarget = new CProbe(&kRoot, "T", 0, 0, 400, 300, nullptr, 1);
        pkTarget->m_kAction = [&](const std::string& kCall) {
            // Quitting on the 200th release ends Run.
            if (kCall.compare(0, 8, "ButtonUp") == 0 && ++iUps == ciPresses) kRoot.Quit();
        };
        // Guards the test against a lost release: the loop ends anyway.
        CTicker kGuard(nullptr);
        kGuard.m_kAction = [&kRoot]() { kRoot.Quit(); };
        // After 20000 ms the guard ends the loop if a release is lost. The test expects it never
        // fires.
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(20000, &kGuard);

        // Each press is 12 events: five moves, the press, five more moves and the release.
        // StopIdle then wakes a loop that is waiting for input. The x position cycles through 100
        // to 106.
        std::thread kDevice([pkMedia]() {
            for (int i = 0; i < ciPresses; ++i)
            {
                const int x = 100 + (i % 7);
                for (int m = 0; m < 5; ++m) pkMedia->AddEvent(Mouse(ET_MOUSEMOVE, x + m, 100));
                pkMedia->AddEvent(Mouse(ET_LBUTTONDOWN, x, 100));
                for (int m = 0; m < 5; ++m) pkMedia->AddEvent(Mouse(ET_MOUSEMOVE, x, 100 + m));
                pkMedia->AddEvent(Mouse(ET_LBUTTONUP, x, 104));
                pkMedia->StopIdle();
            }
        });
        kRoot.Run();
        kDevice.join();
        EXPECT_EQ(ciPresses, iUps.load());
        // Zero guard calls show that the loop ended through the 200th release.
        EXPECT_EQ(0, kGuard.m_iCalls);
        // Removed before the stack-allocated guard goes out of scope.
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(&kGuard);
    }
    // The media is deleted only after the root's block has ended.
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}
