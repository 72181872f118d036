// The animation base and the animation handler: IDs, the run of an
// animation on a virtual clock with its status reports, pause and continue,
// deletion after finish and while running, deletion policies for destroyed
// objects, observers, and the handler's teardown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIAnimation.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputTestSupport.h"
#include "GUITimer.h"
#include "TraceCapture.h"
#include "test_animation_support.h"

namespace
{

using TestSupport::CAnimationTestEnv;
using TestSupport::CProbeAnimation;
using TestSupport::CStatusJournal;
using TestSupport::CTraceCapture;

typedef std::vector<std::string> Journal_t;

class AnimationBaseTest : public ::testing::Test
{
protected:
    CAnimationTestEnv m_kEnv;
    Journal_t m_kJournal;
};

/// Steps of an animation started at 0 with the given step over uiUntil ms.
std::vector<unsigned int> Steps(unsigned int uiStep, unsigned int uiUntil)
{
    std::vector<unsigned int> kSteps;
    for (unsigned int t = uiStep; t <= uiUntil; t += uiStep) kSteps.push_back(t);
    return kSteps;
}

} // namespace

TEST_F(AnimationBaseTest, IdsCountOnFromTheLastRegisteredAnimation)
{
    CGUIAnimationHandler& rkHandler = m_kEnv.Handler();
    CProbeAnimation* pkA = new CProbeAnimation("a", 100);
    CProbeAnimation* pkB = new CProbeAnimation("b", 100);
    CProbeAnimation* pkC = new CProbeAnimation("c", 100);
    EXPECT_EQ(1u, pkA->GetID());
    EXPECT_EQ(2u, pkB->GetID());
    EXPECT_EQ(3u, pkC->GetID());

    // With 1, 2 and 7 registered (7 last) the next is 8; with 8 removed
    // again, the next after 7 is 8 once more.
    pkC->SetID(7);
    CProbeAnimation* pkD = new CProbeAnimation("d", 100);
    EXPECT_EQ(8u, pkD->GetID());
    EXPECT_TRUE(rkHandler.RemoveAnimation(pkD));
    CProbeAnimation* pkE = new CProbeAnimation("e", 100);
    EXPECT_EQ(8u, pkE->GetID());

    // Counting on skips taken IDs, wraps, and never hands out 0.
    pkE->SetID(0xFFFFFFFFu);
    pkA->SetID(1);
    CProbeAnimation* pkF = new CProbeAnimation("f", 100);
    EXPECT_EQ(3u, pkF->GetID()); // 1 and 2 are taken

    EXPECT_EQ(pkB, rkHandler.GetAnimation(2));
    EXPECT_EQ(nullptr, rkHandler.GetAnimation(5));
    EXPECT_EQ(0u, rkHandler.AddAnimation(nullptr));

    // Removing what the handler does not hold deletes nothing.
    bool bDestroyed = false;
    CProbeAnimation kLocal("local", 100);
    kLocal.m_pbDestroyed = &bDestroyed;
    rkHandler.NotifyOfDestruction(&kLocal);
    EXPECT_FALSE(rkHandler.RemoveAnimation(&kLocal));
    EXPECT_FALSE(bDestroyed);

    // Chains are counted on their own.
    CGUIAnimationChain* pkChain1 = new CGUIAnimationChain();
    CGUIAnimationChain* pkChain2 = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    EXPECT_EQ(1u, pkChain1->GetID());
    EXPECT_EQ(2u, pkChain2->GetID());
    EXPECT_EQ(pkChain2, rkHandler.GetAnimationChain(2));
    EXPECT_TRUE(rkHandler.RemoveAnimationChain(pkChain1));
    EXPECT_FALSE(rkHandler.RemoveAnimationChain(nullptr));
    EXPECT_EQ(nullptr, rkHandler.GetAnimationChain(1));
}

TEST_F(AnimationBaseTest, DuplicateIdsAreReportedAndNotAddedTwice)
{
    CTraceCapture kTrace;
    CGUIAnimationHandler& rkHandler = m_kEnv.Handler();
    CProbeAnimation* pkA = new CProbeAnimation("a", 100);
    CProbeAnimation* pkB = new CProbeAnimation("b", 100);
    pkB->SetID(pkA->GetID());
    rkHandler.AddAnimationInternal(pkB);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 1 already "
                                "exists. The animation will not be added.\n"));
    // Both stay registered (b under its old place); the lookup finds the first.
    EXPECT_EQ(2u, rkHandler.GetAllAnimations().GetQuantity());
    EXPECT_EQ(pkA, rkHandler.GetAnimation(1));
    // Re-adding an animation that is registered changes nothing.
    pkB->SetID(9);
    rkHandler.AddAnimationInternal(pkB);
    EXPECT_EQ(2u, rkHandler.GetAllAnimations().GetQuantity());

    kTrace.m_kLines.clear();
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    rkHandler.AddAnimationChainInternal(pkChain);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id 1 "
                                "already exists. The animation chain will not be added.\n"));
    EXPECT_EQ(1u, rkHandler.GetAnimationChains().GetQuantity());
}

TEST_F(AnimationBaseTest, RunsWithDefaultStepAndReportsStoppedThenFinished)
{
    CProbeAnimation* pkA = new CProbeAnimation("a", 300, &m_kJournal);
    CStatusJournal kObserver(&m_kJournal, false);
    pkA->AddAnimationObserver(&kObserver);
    pkA->AddAnimationObserver(&kObserver); // once only
    pkA->StartAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    EXPECT_EQ(20u, pkA->GetStepTime());
    EXPECT_EQ(1, pkA->m_iInits);
    // A second start of a running animation changes nothing.
    pkA->StartAnimation();
    EXPECT_EQ(1, pkA->m_iInits);

    m_kEnv.Run(400);
    // Every 20 ms a step; the last one applies at least the duration.
    EXPECT_EQ(Steps(20, 300), pkA->m_kApplied);
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_EQ((Journal_t{"a RUNNING", "a STOPPED", "a FINISHED"}), m_kJournal);
    EXPECT_EQ(pkA, m_kEnv.Handler().GetAnimation(pkA->GetID()));

    // The handler's default step applies to animations that name none; an
    // animation's own step wins.
    m_kEnv.Handler().SetDefaultSteptime(50);
    CProbeAnimation* pkB = new CProbeAnimation("b", 100);
    CProbeAnimation* pkC = new CProbeAnimation("c", 100, nullptr, 25);
    pkB->StartAnimation();
    pkC->StartAnimation();
    m_kEnv.Run(100, 5);
    EXPECT_EQ((std::vector<unsigned int>{50, 100}), pkB->m_kApplied);
    EXPECT_EQ((std::vector<unsigned int>{25, 50, 75, 100}), pkC->m_kApplied);

    // A late step reports the real elapsed time, and the end is decided by it.
    CProbeAnimation* pkD = new CProbeAnimation("d", 100, nullptr, 20);
    pkD->StartAnimation();
    m_kEnv.Run(130, 65);
    EXPECT_EQ((std::vector<unsigned int>{65, 130}), pkD->m_kApplied);
    EXPECT_FALSE(pkD->IsAnimating());
}

TEST_F(AnimationBaseTest, UnregisteredAnimationIsNotStarted)
{
    CTraceCapture kTrace;
    CProbeAnimation* pkA = new CProbeAnimation("a", 100, &m_kJournal);
    CStatusJournal kObserver(&m_kJournal, false);
    pkA->AddAnimationObserver(&kObserver);
    pkA->SetID(0);
    pkA->StartAnimation();
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_TRUE(kTrace.Contains(
        "WARNING: CGUIAnimation::Start: This Animation has not been added to the AnimationHandler and therefore "
        "cannot be started!\n                      Add the Animation with GETANIMATIONHDL.AddAnimation().\n"));
    // A running animation whose ID is taken away can be neither stopped nor paused.
    pkA->SetID(4);
    pkA->StartAnimation();
    pkA->SetID(0);
    pkA->StopAnimation();
    pkA->PauseAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    EXPECT_FALSE(pkA->IsPaused());
    EXPECT_EQ((Journal_t{"a RUNNING"}), m_kJournal);
    pkA->SetID(4);
}

TEST_F(AnimationBaseTest, DeletedAfterFinishReportsDeletedLastAndLeavesNoEntry)
{
    bool bDestroyed = false;
    CProbeAnimation* pkA = new CProbeAnimation("a", 100, nullptr, 20, true);
    pkA->m_pbDestroyed = &bDestroyed;
    const unsigned int uiID = pkA->GetID();
    CStatusJournal kObserver(&m_kJournal, false);
    pkA->AddAnimationObserver(&kObserver);
    pkA->StartAnimation();
    m_kEnv.Run(200);
    EXPECT_TRUE(bDestroyed);
    // The journal names a probe by its ID once the probe part is gone.
    EXPECT_EQ((Journal_t{"a RUNNING", "a STOPPED", "a FINISHED", "1 DELETED"}), m_kJournal);
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetAnimation(uiID));
    EXPECT_TRUE(m_kEnv.Handler().GetAllAnimations().IsEmpty());
    EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime()); // no timer entry left
}

TEST_F(AnimationBaseTest, DeletionWhileRunningOrFromItsOwnReportsIsSafe)
{
    // Deleted through the handler while it runs: its observers hear that it
    // stopped and then that it is deleted; the timer keeps no entry.
    CProbeAnimation* pkA = new CProbeAnimation("a", 500);
    CStatusJournal kObserver(&m_kJournal, false);
    pkA->AddAnimationObserver(&kObserver);
    pkA->StartAnimation();
    m_kEnv.Run(100);
    EXPECT_TRUE(m_kEnv.Handler().RemoveAnimation(pkA));
    EXPECT_EQ((Journal_t{"a RUNNING", "1 STOPPED", "1 DELETED"}), m_kJournal);
    EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());

    // Deleted by an observer of its finish, by its own step, and by an
    // observer of its stop: nothing touches it afterwards.
    struct Case_t
    {
        const char* pcWhen;
        CGUIAnimation::AnimationStatus_t eStatus;
        bool bInStep;
    };
    const Case_t akCases[] = {{"finished", CGUIAnimation::ANIMATION_FINISHED, false},
                              {"stopped", CGUIAnimation::ANIMATION_STOPPED, false},
                              {"step", CGUIAnimation::ANIMATION_RUNNING, true}};
    for (const Case_t& rkCase : akCases)
    {
        bool bDestroyed = false;
        CProbeAnimation* pkB = new CProbeAnimation("b", 40, nullptr, 20, true);
        pkB->m_pbDestroyed = &bDestroyed;
        CGUIAnimationHandler& rkHandler = m_kEnv.Handler();
        Journal_t kJournal;
        CStatusJournal kDeleter(&kJournal, false);
        CStatusJournal kSecond(&kJournal, false);
        pkB->AddAnimationObserver(&kSecond);
        pkB->AddAnimationObserver(&kDeleter); // told first
        if (rkCase.bInStep)
        {
            pkB->m_kOnApply = [&]() { rkHandler.RemoveAnimation(pkB); };
        }
        else
        {
            kDeleter.m_kAction = [&](CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) {
                if (eStatus == rkCase.eStatus) rkHandler.RemoveAnimation(pkAnimation);
            };
        }
        pkB->StartAnimation();
        m_kEnv.Run(100);
        EXPECT_TRUE(bDestroyed) << rkCase.pcWhen;
        EXPECT_TRUE(rkHandler.GetAllAnimations().IsEmpty()) << rkCase.pcWhen;
        EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime()) << rkCase.pcWhen;
        ASSERT_FALSE(kJournal.empty());
        EXPECT_NE(std::string::npos, kJournal.back().find("DELETED")) << rkCase.pcWhen;
    }
}

TEST_F(AnimationBaseTest, PauseAndContinueKeepTheElapsedTime)
{
    CProbeAnimation* pkA = new CProbeAnimation("a", 300, nullptr, 20);
    CStatusJournal kObserver(&m_kJournal, false);
    pkA->AddAnimationObserver(&kObserver);
    pkA->PauseAnimation(); // not running: nothing
    pkA->StartAnimation();
    m_kEnv.Run(120, 20);
    pkA->PauseAnimation();
    pkA->PauseAnimation(); // once only
    EXPECT_TRUE(pkA->IsPaused());
    EXPECT_FALSE(pkA->IsAnimating());
    m_kEnv.Run(5000, 100);
    EXPECT_EQ(Steps(20, 120), pkA->m_kApplied);

    pkA->ContinueAnimation();
    pkA->ContinueAnimation(); // once only
    EXPECT_FALSE(pkA->IsPaused());
    m_kEnv.Run(20, 20);
    // About 120 ms plus one step, not five seconds.
    EXPECT_EQ(140u, pkA->m_kApplied.back());
    EXPECT_EQ(1, pkA->m_iInits); // continuing does not initialise again
    m_kEnv.Run(200, 20);
    EXPECT_EQ(300u, pkA->m_kApplied.back());
    EXPECT_EQ((Journal_t{"a RUNNING", "a PAUSED", "a RUNNING", "a STOPPED", "a FINISHED"}), m_kJournal);

    // A start of a paused animation starts afresh from 0.
    pkA->StartAnimation();
    m_kEnv.Run(40, 20);
    pkA->PauseAnimation();
    pkA->StartAnimation();
    EXPECT_FALSE(pkA->IsPaused());
    pkA->m_kApplied.clear();
    m_kEnv.Run(20, 20);
    EXPECT_EQ((std::vector<unsigned int>{20}), pkA->m_kApplied);
    EXPECT_EQ(3, pkA->m_iInits);
}

TEST_F(AnimationBaseTest, DestroyedObserverLeavesEveryAnimation)
{
    CProbeAnimation* pkA = new CProbeAnimation("a", 40);
    CProbeAnimation* pkB = new CProbeAnimation("b", 40);
    Journal_t kKept;
    CStatusJournal kStays(&kKept, false);
    {
        CStatusJournal kGone(&m_kJournal, false);
        pkA->AddAnimationObserver(&kGone);
        pkB->AddAnimationObserver(&kGone);
        pkA->SetAnimationObserver(&kStays);
    }
    pkA->StartAnimation();
    pkB->StartAnimation();
    m_kEnv.Run(100);
    EXPECT_TRUE(m_kJournal.empty());
    EXPECT_EQ((Journal_t{"a RUNNING", "a STOPPED", "a FINISHED"}), kKept);
    pkA->RemoveAnimationObserver(&kStays);
    pkA->StartAnimation();
    EXPECT_EQ(3u, kKept.size());
}

TEST_F(AnimationBaseTest, AttributesAreKeptInOrder)
{
    CProbeAnimation* pkA = new CProbeAnimation("a", 40);
    EXPECT_EQ(nullptr, pkA->GetAnimatedAttributes());
    // No record to hand out: the index is refused, no made-up record returned.
    EXPECT_THROW(pkA->GetAnimatedAttribute(0), CGUIException);
    pkA->AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_OUT_BOUNCE, 1.0f, 9.0f));
    pkA->AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_ALPHA, CGUIEasing::EASE_LINEAR, 0.0f, 255.0f));
    ASSERT_NE(nullptr, pkA->GetAnimatedAttributes());
    EXPECT_EQ(2u, pkA->GetAnimatedAttributes()->GetQuantity());
    const CGUIAnimatedAttribute kSecond = pkA->GetAnimatedAttribute(1);
    EXPECT_EQ(CGUIAnimatedAttribute::ATTR_ALPHA, kSecond.GetAttributeType());
    EXPECT_EQ(CGUIEasing::EASE_LINEAR, kSecond.GetEasingType());
    EXPECT_EQ(255.0f, kSecond.GetTargetValue());
    EXPECT_EQ(CGUIEasing::EASE_OUT_BOUNCE, pkA->GetAnimatedAttribute(0).GetEasingType());
    {
        CTraceCapture kTrace;
        EXPECT_THROW(pkA->GetAnimatedAttribute(2), CGUIException);
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIAnimation::GetAnimatedAttribute: No attribute 2 in animation "));
    }
    pkA->RemoveAnimatedAttributes();
    EXPECT_EQ(0u, pkA->GetAnimatedAttributes()->GetQuantity());
    EXPECT_THROW(pkA->GetAnimatedAttribute(0), CGUIException);
}

TEST(AnimationObjects, DeletionPolicyStopsOrRemovesTheAnimationsOfADestroyedObject)
{
    TestSupport::CInputTestEnv kEnv;
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    EXPECT_EQ(CGUIAnimationHandler::DP_REMOVE, rkHandler.GetDeletionPolicy());
    for (CGUIAnimationHandler::DeletionPolicy_t ePolicy :
         {CGUIAnimationHandler::DP_REMOVE, CGUIAnimationHandler::DP_STOP})
    {
        rkHandler.SetDeletionPolicy(ePolicy);
        CGUIObject* pkObject = new CGUIObject(&kEnv.Root(), 0, 0, 10, 10, static_cast<ObjectHandle_t>(5));
        CGUIObject* pkOther = new CGUIObject(&kEnv.Root(), 0, 0, 10, 10, static_cast<ObjectHandle_t>(6));
        bool bByPointer = false;
        bool bByID = false;
        CProbeAnimation* pkByPointer = new CProbeAnimation("p", 1000);
        pkByPointer->m_pbDestroyed = &bByPointer;
        pkByPointer->SetAnimatedObject(pkObject);
        CProbeAnimation* pkByID = new CProbeAnimation("i", 1000);
        pkByID->m_pbDestroyed = &bByID;
        pkByID->SetAnimatedObjectID(static_cast<ObjectHandle_t>(5));
        CProbeAnimation* pkOfOther = new CProbeAnimation("o", 1000);
        pkOfOther->SetAnimatedObject(pkOther);
        pkByPointer->StartAnimation();
        pkByID->StartAnimation(); // looks its object up by ID
        EXPECT_EQ(pkObject, pkByID->GetAnimatedObject());
        EXPECT_TRUE(rkHandler.ObjHasAnimations(pkObject));
        const CGUIAnimationHandler::AnimationPtrList kOfObject = rkHandler.GetAnimationsOfObject(pkObject);
        ASSERT_EQ(2u, kOfObject.GetQuantity());
        EXPECT_EQ(pkByPointer, kOfObject.GetBegin().GetNode()->m_tValue);
        EXPECT_EQ(pkByID, kOfObject.GetEnd().GetNode()->m_tValue);
        EXPECT_EQ(1u, rkHandler.GetAnimationsOfObject(pkOther).GetQuantity());
        EXPECT_EQ(1u, rkHandler.GetAnimations(pkOther).GetQuantity());

        delete pkObject;
        if (ePolicy == CGUIAnimationHandler::DP_REMOVE)
        {
            EXPECT_TRUE(bByPointer);
            EXPECT_TRUE(bByID);
        }
        else
        {
            EXPECT_FALSE(bByPointer);
            EXPECT_FALSE(bByID);
            for (CProbeAnimation* pkAnimation : {pkByPointer, pkByID})
            {
                EXPECT_FALSE(pkAnimation->IsAnimating());
                EXPECT_EQ(nullptr, pkAnimation->GetAnimatedObject());
                EXPECT_EQ(pkAnimation, rkHandler.GetAnimation(pkAnimation->GetID()));
            }
            EXPECT_EQ(static_cast<ObjectHandle_t>(5), pkByID->GetAnimatedObjectID());
            // The ID names no object any more: the pointer stays empty.
            pkByID->StartAnimation();
            EXPECT_EQ(nullptr, pkByID->GetAnimatedObject());
        }
        EXPECT_FALSE(rkHandler.ObjHasAnimations(pkObject));
        EXPECT_EQ(0u, rkHandler.GetAnimationsOfObject(pkObject).GetQuantity());
        EXPECT_EQ(pkOther, pkOfOther->GetAnimatedObject());
        delete pkOther;
        rkHandler.DeInit();
    }
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

TEST(AnimationObjects, HandlerTeardownDeletesEverythingWithoutComingBack)
{
    TestSupport::CAnimationTestEnv kEnv;
    bool bA = false;
    bool bB = false;
    CProbeAnimation* pkA = new CProbeAnimation("a", 300);
    CProbeAnimation* pkB = new CProbeAnimation("b", 300);
    pkA->m_pbDestroyed = &bA;
    pkB->m_pbDestroyed = &bB;
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 100);
    pkChain->StartAnimation();
    kEnv.Run(50);
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
    EXPECT_TRUE(bA);
    EXPECT_TRUE(bB);
    // Nothing in the teardown brought up a new handler or left a timer entry.
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasAnimationHandler());
    EXPECT_EQ(1000u, kEnv.Timer().GetIdleTime());
}
