// The transition base on the step-mode clock: step interval and elapsed
// time, the exact final progress, time 0, refused starts, the root as
// parent, input blocking (overlapping runs, early destruction), objects
// deleted while a run goes on, and the frame-rate limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "GUI.h"
#include "TraceCapture.h"
#include "test_transition_support.h"

using TestSupport::CTraceCapture;
using TransitionTest::CTransitionEnv;

namespace
{

/// What a journal transition saw: its hook calls in order, the updates'
/// progress values exactly. Kept outside, since transitions delete themselves.
struct TransitionBaseJournal
{
    // Hook names in call order, each one of "Init", "Update", "End" or "Destroyed"; the tests
    // compare whole sequences or the last few entries.
    std::vector<std::string> m_kCalls;
    // Each UpdateTransition argument is pushed here as it arrives, so the tests can compare exact
    // floats such as 1.0f with EXPECT_EQ and count how many times the final value was reached.
    std::vector<float> m_kProgress;
    // Returns an empty std::string on an empty journal, so StepUntilDestroyed keeps stepping until
    // "Destroyed" is actually recorded.
    std::string Last() const { return m_kCalls.empty() ? std::string() : m_kCalls.back(); }
};

// Test effect that only journals its hooks. The journal pointer must outlive the object, because
// the destructor still writes "Destroyed" into it.
class CJournalTransition : public CGUITransitionBase
{
public:
    CJournalTransition(unsigned int uiTime, bool bAutoDelete, TransitionBaseJournal* pkJournal)
        : CGUITransitionBase(uiTime, bAutoDelete), m_pkJournal(pkJournal)
    {
    }
    ~CJournalTransition() override
    {
        // Runs while the derived part still exists, so the closing Update and End reach this
        // class's overrides. The tests then see "Update", "End", "Destroyed" in that order, with
        // the final progress of 1.0 recorded before "Destroyed".
        FinishBeforeDestruction();
        m_pkJournal->m_kCalls.push_back("Destroyed");
    }
    void InitTransition() override
    {
        m_pkJournal->m_kCalls.push_back("Init");
        // "Init" is journaled before the throw, so a failing start still shows that the hook ran.
        if (m_bThrowInInit) throw std::runtime_error("init");
    }
    void UpdateTransition(float vProgress) override
    {
        m_pkJournal->m_kProgress.push_back(vProgress);
        m_pkJournal->m_kCalls.push_back("Update");
    }
    void EndTransition() override { m_pkJournal->m_kCalls.push_back("End"); }

    TransitionBaseJournal* m_pkJournal;
    // Only AnEffectFailingAtTheStartLeavesInputOn sets this, to check that a throwing
    // InitTransition leaves input unblocked and the source free.
    bool m_bThrowInInit = false;
};

class TransitionBaseTest : public ::testing::Test
{
protected:
    // Every test must leave no run behind. A stack transition that is still active when its test
    // ends is finished by its destructor before this check runs.
    void TearDown() override { EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 0u); }
    /// Steps 16 ms at a time while the transition journals no "Destroyed";
    /// false when it is still there after 200 steps.
    bool StepUntilDestroyed(const TransitionBaseJournal& rkJournal)
    {
        // At most 200 steps of 16 ms, which is 3200 ms, more than the longest transition used here
        // (1001 ms). It ends early only once the transition destroys itself, so it suits
        // auto-deleting runs or runs whose objects were deleted.
        for (int i = 0; i < 200 && rkJournal.Last() != "Destroyed"; ++i) m_kEnv.Step(16);
        return rkJournal.Last() == "Destroyed";
    }

    CTransitionEnv m_kEnv;
};

TEST_F(TransitionBaseTest, StepsOnTheIntervalAndEndsHidingTheSource)
{
    CGUIObject* pkSource = m_kEnv.Add(0, 0, 100, 100, 1);
    CGUIObject* pkDest = m_kEnv.Add(0, 0, 100, 100, 2);
    // Hidden first so the test can see StartTransition make the destination visible.
    pkDest->SetInvisible(true);
    TransitionBaseJournal kJournal;
    CJournalTransition* pkTransition = new CJournalTransition(1000, true, &kJournal);
    EXPECT_EQ(pkTransition->GetFrameRate(), 60u);
    // 1000 / 60 truncates to 16 ms per step, not 16.67.
    EXPECT_EQ(pkTransition->GetStepInterval(), 16u);

    pkTransition->StartTransition(pkSource, pkDest, false);
    EXPECT_TRUE(pkTransition->IsActive());
    EXPECT_EQ(pkTransition->GetTransitionParent(), &m_kEnv.Root());
    EXPECT_FALSE(pkDest->IsInvisible()) << "the destination is shown at the start";
    EXPECT_TRUE(m_kEnv.InputBlocked());
    EXPECT_EQ(kJournal.m_kCalls, std::vector<std::string>{"Init"});

    // The clock reaches 15 ms, which is below the 16 ms interval, so no update is due yet.
    m_kEnv.Step(15);
    EXPECT_TRUE(kJournal.m_kProgress.empty()) << "not due before 16 ms";
    m_kEnv.Step(1);
    ASSERT_EQ(kJournal.m_kProgress.size(), 1u);
    // After 16 ms the progress is 16 / 1000 = 0.016.
    EXPECT_FLOAT_EQ(kJournal.m_kProgress.back(), 0.016f);
    m_kEnv.Step(24); // 1.5 intervals
    EXPECT_FLOAT_EQ(pkTransition->GetElapsed(), 40.0f);
    // Progress follows the real elapsed time, not a count of intervals: 16 + 24 = 40 ms gives 40 /
    // 1000 = 0.04.
    EXPECT_FLOAT_EQ(kJournal.m_kProgress.back(), 0.04f);

    ASSERT_TRUE(StepUntilDestroyed(kJournal));
    const std::vector<std::string> kTail(kJournal.m_kCalls.end() - 3, kJournal.m_kCalls.end());
    EXPECT_EQ(kTail, (std::vector<std::string>{"Update", "End", "Destroyed"}));
    EXPECT_EQ(kJournal.m_kProgress.back(), 1.0f);
    // The final 1.0 is reached exactly once, and the update before it stays below 1.0.
    EXPECT_LT(kJournal.m_kProgress[kJournal.m_kProgress.size() - 2], 1.0f);
    EXPECT_TRUE(pkSource->IsInvisible()) << "hidden, not deleted";
    EXPECT_FALSE(pkDest->IsInvisible());
    EXPECT_FALSE(m_kEnv.InputBlocked());
    EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(pkDest));
}

TEST_F(TransitionBaseTest, TheLastUpdateIsExactlyOneForEveryTime)
{
    CGUIObject* pkSource = m_kEnv.Add(0, 0, 10, 10);
    for (unsigned int uiTime : {0u, 1u, 999u, 1000u, 1001u})
    {
        TransitionBaseJournal kJournal;
        // The same source serves every run and each run hides it, so it is shown again before the
        // next start.
        pkSource->SetInvisible(false);
        CJournalTransition* pkTransition = new CJournalTransition(uiTime, true, &kJournal);
        pkTransition->StartTransition(pkSource, nullptr, false);
        ASSERT_TRUE(StepUntilDestroyed(kJournal)) << uiTime;
        EXPECT_EQ(kJournal.m_kProgress.back(), 1.0f) << uiTime;
        // Exactly one update reports 1.0, both for times that are multiples of 16 ms and for times
        // such as 1 or 1001 that are not.
        EXPECT_EQ(std::count(kJournal.m_kProgress.begin(), kJournal.m_kProgress.end(), 1.0f), 1) << uiTime;
        if (uiTime == 0)
        {
            EXPECT_EQ(kJournal.m_kCalls, (std::vector<std::string>{"Init", "Update", "End", "Destroyed"}))
                << "time 0 ends on the first step";
        }
        EXPECT_TRUE(pkSource->IsInvisible());
    }
}

TEST_F(TransitionBaseTest, ABusyObjectRefusesTheStartVerbatimAndChangesNothing)
{
    CGUIObject* pkSource = m_kEnv.Add(0, 0, 10, 10);
    CGUIObject* pkDest = m_kEnv.Add(0, 0, 10, 10);
    CGUIObject* pkOther = m_kEnv.Add(0, 0, 10, 10);
    TransitionBaseJournal kRunningJournal;
    // This run keeps pkSource and pkDest busy during the whole loop. Being non-auto-deleting and
    // on the stack, its destructor finishes it at scope end, before TearDown checks the count.
    CJournalTransition kRunning(1000, false, &kRunningJournal);
    kRunning.StartTransition(pkSource, pkDest, false);

    // Compared verbatim, including the double space after "ERROR:" and the space before the
    // newline.
    const std::string kSourceLine = "ERROR:  Transition source is already part of a transition. Transition is aborted \n";
    const std::string kDestLine =
        "ERROR:  Transition destination is already part of a transition. Transition is aborted \n";
    struct
    {
        CGUIObject* pkFrom;
        CGUIObject* pkTo;
        std::string kLine;
    } akCases[] = {
        {pkSource, pkOther, kSourceLine},
        {pkDest, pkOther, kSourceLine}, // the destination of a running one as source
        {pkOther, pkSource, kDestLine},
        {pkOther, pkDest, kDestLine},
        {pkOther, pkOther,
         "ERROR:  Transition source and destination are the same object. Transition is aborted \n"},
    };
    for (const auto& rkCase : akCases)
    {
        // Hidden before each case so the test can see that a refused start shows nothing.
        pkOther->SetInvisible(true);
        CTraceCapture kTrace;
        TransitionBaseJournal kJournal;
        {
            // Inner scope: kSecond is destroyed before its journal is checked. A refused start
            // must leave only "Destroyed", with no Init, Update or End.
            CJournalTransition kSecond(1000, false, &kJournal);
            kSecond.StartTransition(rkCase.pkFrom, rkCase.pkTo, true);
            // Each refusal writes exactly one trace line.
            EXPECT_EQ(kTrace.m_kLines.size(), 1u);
            EXPECT_TRUE(kTrace.Contains(rkCase.kLine)) << rkCase.kLine;
            EXPECT_FALSE(kSecond.IsActive());
            EXPECT_FALSE(kSecond.IsAnimating());
        }
        EXPECT_EQ(kJournal.m_kCalls, std::vector<std::string>{"Destroyed"});
        EXPECT_TRUE(pkOther->IsInvisible()) << "not shown";
        EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(pkOther));
        // Input stays blocked by kRunning; a refused start neither blocks nor unblocks it.
        EXPECT_TRUE(m_kEnv.InputBlocked());
    }
    EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 1u);
    EXPECT_TRUE(kRunning.IsActive());
}

TEST_F(TransitionBaseTest, WithoutSourceTheRootIsTheParentAndNothingIsRemoved)
{
    CGUIObject* pkDest = m_kEnv.Add(0, 0, 10, 10);
    TransitionBaseJournal kJournal;
    // 32 ms is two 16 ms steps.
    CJournalTransition* pkTransition = new CJournalTransition(32, true, &kJournal);
    pkTransition->StartTransition(nullptr, pkDest, true);
    EXPECT_EQ(pkTransition->GetTransitionParent(), &m_kEnv.Root());
    ASSERT_TRUE(StepUntilDestroyed(kJournal));
    EXPECT_FALSE(pkDest->IsInvisible());
    // Deletion was requested, but with no source nothing is removed; the destination stays as the
    // root's only child.
    EXPECT_EQ(m_kEnv.Root().GetNumberOfChildren(), 1u);
}

TEST_F(TransitionBaseTest, ObjectsCanTakePartAgainAfterTheEnd)
{
    CGUICompositeObject* pkSource = m_kEnv.Add(0, 0, 10, 10);
    // pkInner is a child of pkSource, so the run's parent becomes pkSource rather than the root.
    CGUIObject* pkInner = m_kEnv.Add(0, 0, 5, 5, 0, pkSource);
    CGUIObject* pkDest = m_kEnv.Add(0, 0, 10, 10);
    TransitionBaseJournal kJournal;
    // Not auto-deleting, so the same object can be started a second time after it ends.
    CJournalTransition kTransition(16, false, &kJournal);
    kTransition.StartTransition(pkInner, pkDest, false);
    EXPECT_EQ(kTransition.GetTransitionParent(), pkSource) << "the source's parent";
    // With a time of 16 ms, one step completes the run.
    m_kEnv.Step(16);
    ASSERT_FALSE(kTransition.IsActive());

    // Started again, with the roles swapped.
    kTransition.StartTransition(pkDest, pkInner, false);
    EXPECT_TRUE(kTransition.IsActive());
    EXPECT_FALSE(pkInner->IsInvisible()) << "the hidden source of the first run is shown as destination";
    m_kEnv.Step(16);
    EXPECT_FALSE(kTransition.IsActive());
    // The second run's source is hidden at its end, just as pkInner was in the first run.
    EXPECT_TRUE(pkDest->IsInvisible());
}

TEST_F(TransitionBaseTest, InputStaysBlockedUntilTheLastRunEndsOrIsDestroyed)
{
    CGUIObject* apkObjects[6];
    for (CGUIObject*& rpkObject : apkObjects) rpkObject = m_kEnv.Add(0, 0, 10, 10);
    EXPECT_FALSE(m_kEnv.InputBlocked());

    TransitionBaseJournal kShort, kLong, kEarly;
    // Three overlapping runs: one short auto-deleting, one long that is only deleted by hand, and
    // one auto-deleting that is deleted before its end.
    CJournalTransition* pkShort = new CJournalTransition(32, true, &kShort);
    CJournalTransition* pkLong = new CJournalTransition(1000, false, &kLong);
    CJournalTransition* pkEarly = new CJournalTransition(1000, true, &kEarly);
    pkShort->StartTransition(apkObjects[0], apkObjects[1], false);
    pkLong->StartTransition(apkObjects[2], apkObjects[3], false);
    pkEarly->StartTransition(apkObjects[4], apkObjects[5], false);
    EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 3u);

    // The short run ends by itself, yet input stays blocked while others still run.
    ASSERT_TRUE(StepUntilDestroyed(kShort));
    EXPECT_TRUE(m_kEnv.InputBlocked()) << "two still run";

    // Destroyed early: the effect reaches its end state; nothing is hidden
    // or deleted, the objects are free again.
    delete pkEarly;
    // Deleting pkEarly finishes it in its destructor: a final Update at 1.0 and End come before
    // "Destroyed".
    EXPECT_EQ(kEarly.m_kCalls.end()[-3], "Update");
    EXPECT_EQ(kEarly.m_kProgress.back(), 1.0f);
    EXPECT_EQ(kEarly.m_kCalls.end()[-2], "End");
    EXPECT_TRUE(m_kEnv.InputBlocked()) << "one still runs";
    EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(apkObjects[4]));
    EXPECT_FALSE(apkObjects[4]->IsInvisible());

    delete pkLong;
    // pkLong was the last run, so deleting it unblocks input without any step.
    EXPECT_FALSE(m_kEnv.InputBlocked());
    const size_t uiCalls = kLong.m_kCalls.size();
    m_kEnv.Step(16);
    m_kEnv.Step(16);
    // Two more steps add nothing to the journal of the deleted transition.
    EXPECT_EQ(kLong.m_kCalls.size(), uiCalls) << "no timer entry of a destroyed transition is served";
}

TEST_F(TransitionBaseTest, ADeletedObjectEndsTheRunOnItsNextStep)
{
    // Runs once with the source deleted and once with the destination deleted.
    for (bool bDeleteSource : {true, false})
    {
        CGUIObject* pkSource = m_kEnv.Add(0, 0, 10, 10);
        CGUIObject* pkDest = m_kEnv.Add(0, 0, 10, 10);
        TransitionBaseJournal kJournal;
        CJournalTransition* pkTransition = new CJournalTransition(1000, true, &kJournal);
        pkTransition->StartTransition(pkSource, pkDest, true);
        // One step first, so the object is deleted while the run is under way.
        m_kEnv.Step(16);

        CTraceCapture kTrace;
        delete (bDeleteSource ? pkSource : pkDest);
        // The deleted object stops counting as part of a transition at once, but the run itself
        // only ends on the next step.
        EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(bDeleteSource ? pkSource : pkDest));
        EXPECT_TRUE(m_kEnv.InputBlocked());
        m_kEnv.Step(16);
        EXPECT_EQ(kJournal.m_kCalls.end()[-2], "End") << "ended at once";
        EXPECT_EQ(kJournal.m_kProgress.back(), 1.0f);
        EXPECT_EQ(kJournal.Last(), "Destroyed");
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUITransitionBase::DoAnimate: Source or destination was deleted during "
                                    "the transition. The transition ends now.\n"));
        EXPECT_FALSE(m_kEnv.InputBlocked());
        // A surviving source is deleted at the end as asked; a surviving
        // destination stays.
        EXPECT_EQ(m_kEnv.Root().GetNumberOfChildren(), bDeleteSource ? 1u : 0u);
        // Clears the root so the second iteration starts from an empty screen.
        m_kEnv.Root().RemoveAllChildren();
    }
}

TEST_F(TransitionBaseTest, ARunLeftBehindByItsGUIIsClearedByTheNextStart)
{
    CGUIObject* pkFirst = m_kEnv.Add(0, 0, 10, 10);
    CGUIObject* pkSecond = m_kEnv.Add(0, 0, 10, 10);
    TransitionBaseJournal kStale;
    (new CJournalTransition(1000, true, &kStale))->StartTransition(pkFirst, pkSecond, false);
    // The GUI's end takes the timer: nothing steps that run any more.
    CGUIComponentManager::GetInstance().DeleteTimer();
    // Step mode is set again on the environment's timer so the next run can be driven by Step.
    m_kEnv.Timer().SetStepMode(true);
    // The stale run still counts, so input stays blocked.
    EXPECT_TRUE(m_kEnv.InputBlocked());

    TransitionBaseJournal kNext;
    (new CJournalTransition(32, true, &kNext))->StartTransition(pkFirst, nullptr, false);
    // Starting a run on pkFirst disposes of the stale run: it is destroyed without Update or End.
    EXPECT_EQ(kStale.m_kCalls, (std::vector<std::string>{"Init", "Destroyed"})) << "no hook on objects of a gone run";
    EXPECT_EQ(kNext.m_kCalls, std::vector<std::string>{"Init"}) << "its objects are free";
    ASSERT_TRUE(StepUntilDestroyed(kNext));
    EXPECT_FALSE(m_kEnv.InputBlocked());
}

TEST_F(TransitionBaseTest, FrameRatesWithoutAnIntervalAreRefused)
{
    TransitionBaseJournal kJournal;
    CJournalTransition kTransition(1000, false, &kJournal);
    CTraceCapture kTrace;
    EXPECT_FALSE(kTransition.SetFrameRate(0));
    // 0 and 1001 are both outside 1 to 1000, and the rate stays at 60.
    EXPECT_FALSE(kTransition.SetFrameRate(1001));
    EXPECT_EQ(kTransition.GetFrameRate(), 60u);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUITransitionBase::SetFrameRate: Frame rate 0 is outside 1 to 1000. The "
                                "rate stays 60.\n"));
    EXPECT_TRUE(kTransition.SetFrameRate(1000));
    // 1000 / 1000 gives 1 ms per step; at 1 fps the interval is 1000 ms.
    EXPECT_EQ(kTransition.GetStepInterval(), 1u);
    EXPECT_TRUE(kTransition.SetFrameRate(1));
    EXPECT_EQ(kTransition.GetStepInterval(), 1000u);
}

TEST_F(TransitionBaseTest, AnEffectFailingAtTheStartLeavesInputOn)
{
    CGUIObject* pkSource = m_kEnv.Add(0, 0, 10, 10);
    TransitionBaseJournal kJournal;
    CJournalTransition kTransition(1000, false, &kJournal);
    kTransition.m_bThrowInInit = true;
    // The exception from InitTransition passes out of StartTransition to the caller.
    EXPECT_THROW(kTransition.StartTransition(pkSource, nullptr, false), std::runtime_error);
    EXPECT_FALSE(kTransition.IsActive());
    EXPECT_FALSE(m_kEnv.InputBlocked());
    EXPECT_FALSE(CGUITransitionBase::IsPartOfTransition(pkSource));
    // Everything StartTransition set up is undone: the run is inactive, input is on and the source
    // is free.
    EXPECT_FALSE(kTransition.IsAnimating());
}

} // namespace
