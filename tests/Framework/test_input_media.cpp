// Input media: the queue's thresholds and what it keeps while switched off,
// direct delivery, the wait for events in steps, StopIdle from another
// thread, and the event types.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIInputMedia.h"
#include "GUITimer.h"

#include "GUIInputTestSupport.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

using TestSupport::CScriptedInputMedia;
using TestSupport::Key;
using TestSupport::Mouse;

namespace
{

/// Drains the media and returns the types of the events, in order.
std::vector<int> DrainTypes(CGUIInputMedia& rkMedia)
{
    std::vector<int> kTypes;
    while (CGUIEvent* pkEvent = rkMedia.RetrieveEvent())
    {
        kTypes.push_back(pkEvent->GetType());
        delete pkEvent;
    }
    return kTypes;
}

/// A timer on a standing step-mode clock for the waits.
class InputMediaWait : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIComponentManager::GetInstance().GetTimer().SetStepMode(true);
    }
    void TearDown() override { CGUITimer::DeleteInstance(); }
};

} // namespace

TEST(InputMediaQueue, SwitchesOffAboveTenKeepsEveryNonMoveAndCollapsesTrailingMoves)
{
    TestSupport::CTraceCapture kTrace;
    CScriptedInputMedia kMedia;
    for (int i = 0; i < 11; ++i)
    {
        kMedia.AddEvent(Key(ET_KEYDOWN, GK_A));
    }
    EXPECT_FALSE(kMedia.IsQueueSwitchedOff());
    // More than ten queued: off. A release is never dropped, or a button
    // or key would stay pressed for ever.
    kMedia.AddEvent(Mouse(ET_LBUTTONUP, 1, 1));
    EXPECT_TRUE(kMedia.IsQueueSwitchedOff());
    EXPECT_TRUE(kTrace.Contains("CGUIInputMedia::AddEvent: Deactivate Queue for Events.\n"));
    kMedia.AddEvent(Key(ET_KEYUP, GK_A));
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 1, 1));
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 2, 2));
    // Only the run of moves at the very end is replaced.
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 3, 3));
    EXPECT_TRUE(kTrace.Contains("CGUIInputMedia::AddEvent: Number of Events: 14.\n"));
    EXPECT_TRUE(kTrace.Contains("CGUIInputMedia::AddEvent: dropped 1 events.\n"));
    EXPECT_EQ(14u, kMedia.GetNumberOfQueuedEvents());

    std::vector<int> kExpected(11, ET_KEYDOWN);
    kExpected.insert(kExpected.end(), {ET_LBUTTONUP, ET_KEYUP, ET_MOUSEMOVE});
    EXPECT_EQ(kExpected, DrainTypes(kMedia));
}

TEST(InputMediaQueue, MoveBeforeAKeyStaysAndTwoTrailingMovesAreReplaced)
{
    CScriptedInputMedia kMedia;
    for (int i = 0; i < 9; ++i)
    {
        kMedia.AddEvent(Key(ET_CHAR, GK_B));
    }
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 5, 5));
    kMedia.AddEvent(Key(ET_KEYDOWN, GK_A));
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 6, 6));
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 7, 7));  // 12 queued: switches off, appended as a trailing move
    ASSERT_TRUE(kMedia.IsQueueSwitchedOff());
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 8, 8));
    std::vector<int> kTypes;
    std::vector<int> kXs;
    while (CGUIEvent* pkEvent = kMedia.RetrieveEvent())
    {
        kTypes.push_back(pkEvent->GetType());
        if (pkEvent->GetType() == ET_MOUSEMOVE) kXs.push_back(static_cast<CGUIMouseEvent*>(pkEvent)->GetX());
        delete pkEvent;
    }
    std::vector<int> kExpected(9, ET_CHAR);
    kExpected.insert(kExpected.end(), {ET_MOUSEMOVE, ET_KEYDOWN, ET_MOUSEMOVE});
    EXPECT_EQ(kExpected, kTypes);
    EXPECT_EQ((std::vector<int>{5, 8}), kXs);
}

TEST(InputMediaQueue, SwitchesOnAgainOnlyBelowFiveRemaining)
{
    TestSupport::CTraceCapture kTrace;
    CScriptedInputMedia kMedia;
    for (int i = 0; i < 12; ++i)
    {
        kMedia.AddEvent(Key(ET_KEYDOWN, GK_A));
    }
    ASSERT_TRUE(kMedia.IsQueueSwitchedOff());
    while (kMedia.GetNumberOfQueuedEvents() > 5)
    {
        delete kMedia.RetrieveEvent();
    }
    EXPECT_TRUE(kMedia.IsQueueSwitchedOff()) << "five remaining: still off";
    delete kMedia.RetrieveEvent();
    EXPECT_FALSE(kMedia.IsQueueSwitchedOff()) << "four remaining: on again";
    EXPECT_TRUE(kTrace.Contains("CGUIInputMedia::AddEvent: Re-Activate Queue for Events.\n"));
    // On again: moves queue up normally.
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 1, 1));
    kMedia.AddEvent(Mouse(ET_MOUSEMOVE, 2, 2));
    EXPECT_EQ(6u, kMedia.GetNumberOfQueuedEvents());
}

TEST(InputMediaDirect, ANewerEventReplacesAnUntakenOneAndNullIsIgnored)
{
    CScriptedInputMedia kMedia(false);
    kMedia.AddEvent(nullptr);
    EXPECT_EQ(nullptr, kMedia.RetrieveEvent());
    kMedia.AddEvent(Key(ET_KEYDOWN, GK_A));
    kMedia.AddEvent(Key(ET_KEYUP, GK_B));
    std::unique_ptr<CGUIEvent> pkEvent(kMedia.RetrieveEvent());
    ASSERT_NE(nullptr, pkEvent);
    EXPECT_EQ(ET_KEYUP, pkEvent->GetType());
    EXPECT_EQ(nullptr, kMedia.RetrieveEvent());
    // The destructor deletes an event still in the slot (checked by the leak checker).
    kMedia.AddEvent(Key(ET_CHAR, GK_C));
}

TEST_F(InputMediaWait, ZeroIdleTimeMakesExactlyOnePass)
{
    CScriptedInputMedia kMedia;
    kMedia.m_kOnPoll = [&](unsigned int) { kMedia.AddEvent(Key(ET_KEYDOWN, GK_A)); };
    std::unique_ptr<CGUIEvent> pkEvent(kMedia.GetEvent(0));
    EXPECT_EQ(1u, kMedia.m_uiPolls.load());
    ASSERT_NE(nullptr, pkEvent);
    kMedia.m_kOnPoll = nullptr;
    EXPECT_EQ(nullptr, kMedia.GetEvent(0));
    EXPECT_EQ(2u, kMedia.m_uiPolls.load());
    // A callback media is never polled.
    CScriptedInputMedia kCallback(true, CGUIInputMedia::Callback);
    EXPECT_EQ(nullptr, kCallback.GetEvent(0));
    EXPECT_EQ(0u, kCallback.m_uiPolls.load());
}

TEST_F(InputMediaWait, WaitsInStepsOfTheSleepIntervalEvenOnAStandingClock)
{
    // The step-mode clock stands still: the wait measures its own sleeps,
    // 10 + 10 + 10 + 5 ms, and ends after the pass at 35 ms.
    CScriptedInputMedia kMedia;
    EXPECT_EQ(nullptr, kMedia.GetEvent(35));
    EXPECT_EQ(5u, kMedia.m_uiPolls.load());
    EXPECT_EQ(35u, static_cast<TestSupport::CScriptedInputMedia&>(kMedia).LastIdleTime());

    // An event arriving on the third pass ends the wait there.
    kMedia.m_uiPolls = 0;
    kMedia.m_kOnPoll = [&](unsigned int uiPass) {
        if (uiPass == 3) kMedia.AddEvent(Mouse(ET_LBUTTONDOWN, 4, 4));
    };
    std::unique_ptr<CGUIEvent> pkEvent(kMedia.GetEvent(1000));
    ASSERT_NE(nullptr, pkEvent);
    EXPECT_EQ(3u, kMedia.m_uiPolls.load());

    // A sleep interval of 0 cannot make the wait endless either.
    kMedia.m_kOnPoll = nullptr;
    kMedia.m_uiPolls = 0;
    kMedia.SetSleepInterval(0);
    EXPECT_EQ(nullptr, kMedia.GetEvent(3));
    EXPECT_EQ(4u, kMedia.m_uiPolls.load());
}

TEST_F(InputMediaWait, StopIdleFromAnotherThreadEndsTheWaitWithinOneSleep)
{
    CScriptedInputMedia kMedia;
    // A stop request sent while no wait runs ends the next wait after its first pass.
    kMedia.StopIdle();
    EXPECT_EQ(nullptr, kMedia.GetEvent(1000));
    EXPECT_EQ(1u, kMedia.m_uiPolls.load());

    kMedia.m_uiPolls = 0;
    // The other thread asks during the first pass (the pass waits for it),
    // so how busy the machine is cannot decide how many passes run.
    std::mutex kLock;
    std::condition_variable kChanged;
    bool bPolled = false, bAsked = false;
    kMedia.m_kOnPoll = [&](unsigned int uiPass) {
        if (uiPass != 1) return;
        std::unique_lock<std::mutex> kGuard(kLock);
        bPolled = true;
        kChanged.notify_all();
        kChanged.wait(kGuard, [&] { return bAsked; });
    };
    std::thread kOther([&]() {
        std::unique_lock<std::mutex> kGuard(kLock);
        kChanged.wait(kGuard, [&] { return bPolled; });
        kMedia.StopIdle();
        bAsked = true;
        kChanged.notify_all();
    });
    EXPECT_EQ(nullptr, kMedia.GetEvent(1000));
    kOther.join();
    kMedia.m_kOnPoll = nullptr;
    // Seen at the latest after the sleep in progress: at most one more pass,
    // far from the hundred passes of the whole second.
    EXPECT_LE(kMedia.m_uiPolls.load(), 2u);
    // The flag is clear again: the next wait runs its full length.
    kMedia.m_uiPolls = 0;
    EXPECT_EQ(nullptr, kMedia.GetEvent(20));
    EXPECT_EQ(3u, kMedia.m_uiPolls.load());
}

TEST(InputMediaSettings, SizeZeroTakesThePhysicalScreenAxisAndRotationIsTheCommonType)
{
    TestSupport::CGUITestScope<> kScope(640u, 360u);
    CScriptedInputMedia kMedia;
    int w = 0, h = 0;
    kMedia.SetSize(0, 480);
    kMedia.GetSize(w, h);
    EXPECT_EQ(640, w);
    EXPECT_EQ(480, h);
    kMedia.SetSize(100, 0);
    kMedia.GetSize(w, h);
    EXPECT_EQ(100, w);
    EXPECT_EQ(360, h);
    EXPECT_EQ(CGUICommonEnums::RO_0, kMedia.GetRotation());
    kMedia.SetRotation(CGUICommonEnums::RO_270);
    EXPECT_EQ(3, static_cast<int>(kMedia.GetRotation()));
    EXPECT_EQ(10u, kMedia.GetSleepInterval());
    EXPECT_EQ(10u, kMedia.GetMaxEventThreshold());
    EXPECT_EQ(5u, kMedia.GetMinEventThreshold());
    EXPECT_FALSE(kMedia.GetMulitpleTouches());
}

TEST(InputEvents, SourceFollowsTheTypeAloneAndKeyNumbersAreFixed)
{
    const struct
    {
        EventType_t eType;
        CGUIEvent::EventSource_t eSource;
    } akCases[] = {{ET_KEYDOWN, CGUIEvent::ES_KEYBOARD},  {ET_KEYUP, CGUIEvent::ES_KEYBOARD},
                   {ET_CHAR, CGUIEvent::ES_KEYBOARD},     {ET_HOTKEYDOWN, CGUIEvent::ES_KEYBOARD},
                   {ET_HOTKEYUP, CGUIEvent::ES_KEYBOARD}, {ET_MOUSEMOVE, CGUIEvent::ES_MOUSE},
                   {ET_MOUSEWHEEL, CGUIEvent::ES_MOUSE},  {ET_LBUTTONUP, CGUIEvent::ES_MOUSE},
                   {ET_LBUTTONDOWN, CGUIEvent::ES_MOUSE}, {ET_RBUTTONUP, CGUIEvent::ES_MOUSE},
                   {ET_RBUTTONDOWN, CGUIEvent::ES_MOUSE}, {ET_SCALE, CGUIEvent::ES_NONE},
                   {DEPRECATED_ET_MOUSEDRAG, CGUIEvent::ES_NONE}, {ONDRIVEL_INTERNAL_ET, CGUIEvent::ES_NONE}};
    for (const auto& rkCase : akCases)
    {
        // The source comes from the type, not from the class.
        CGUIEvent kEvent(rkCase.eType, 0);
        EXPECT_EQ(rkCase.eSource, kEvent.GetEventSource()) << rkCase.eType;
    }
    EXPECT_EQ(97, GK_F10);
    EXPECT_EQ(0x7FFFFFFF, ONDRIVEL_INTERNAL_GK);
    CGUIGestureEvent kGesture(ET_SCALE, 3, 4, 5.0f, 6.0f, 7.0f, CGUIEvent::GKM_ALT);
    EXPECT_EQ(4u, kGesture.GetModifiers());
    EXPECT_FLOAT_EQ(7.0f, kGesture.GetSpanY());
}
