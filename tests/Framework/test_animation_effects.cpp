// The attribute, blinking and trigger animations on the timer's virtual
// clock: one attribute along one curve, visibility over the blinking
// periods, and the trigger's command queued once per stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationTrigger.h"
#include "GUICommandHandler.h"
#include "GUIControlTestHelpers.h"
#include "GfxWrap.h"
#include "test_animation_support.h"
#include "test_animation_tree.h"

namespace
{

// Short name for the scope that holds the ATTR_ constants used below.
typedef CGUIAnimatedAttribute Attr;
// Every test here runs on the shared animated-tree fixture, whose Object, Run and m_kEnv the cases
// below call.
typedef TestSupport::CAnimatedTreeTest AnimationEffectTest;
using TestSupport::Geometry;

using TestSupport::CCountingCommand;

} // namespace

TEST_F(AnimationEffectTest, AttributeDrivesOneAttributeAndShowsItsObjectWhenStopped)
{
    CGUIObject* pkObject = Object(0, 0, 20, 20);
    pkObject->SetAlpha(0);
    // A 1000 ms linear fade of the alpha from 0 to 255; the object starts at alpha 0 and hidden,
    // so the checks can tell what running and stopping change.
    CGUIAnimationAttribute* pkFade =
        new CGUIAnimationAttribute(pkObject, 1000, Attr::ATTR_ALPHA, CGUIEasing::EASE_LINEAR, 0, 255);
    // A fresh attribute animation steps every 10 ms and is not deleted after it finishes.
    EXPECT_EQ(10u, pkFade->GetStepTime());
    EXPECT_FALSE(pkFade->IsDeletedAfterFinish());
    pkObject->SetInvisible(true);
    pkFade->StartAnimation();
    Run(500);
    // Halfway through, 255 * 500 / 1000 = 127.5 is stored as 127.
    EXPECT_EQ(127, pkObject->GetAlpha()) << "127.5 truncated";
    EXPECT_TRUE(pkObject->IsInvisible()) << "running leaves the visibility alone";
    pkFade->StopAnimation();
    EXPECT_FALSE(pkObject->IsInvisible());
    pkObject->SetInvisible(true);
    // The restart begins from the hidden state again, so the visibility check after the full 1000
    // ms shows that the finish shows the object.
    pkFade->StartAnimation();
    Run(1000);
    EXPECT_EQ(255, pkObject->GetAlpha());
    EXPECT_FALSE(pkObject->IsInvisible()) << "finishing is a stop too";

    // EASE_NONE, and a record of no attribute, only invalidate the object.
    CGfxWrap& rkGfx = m_kEnv.m_kScope.Gfx();
    // Neither animation may move the object: one has no easing, the other names no attribute.
    for (CGUIAnimationAttribute* pkIdle :
         {new CGUIAnimationAttribute(pkObject, 1000, Attr::ATTR_WIDTH, CGUIEasing::EASE_NONE, 50, 90),
          new CGUIAnimationAttribute(pkObject, 1000, Attr::ATTR_NONE, CGUIEasing::EASE_LINEAR, 50, 90)})
    {
        // Layout empties the invalidated rects, so the check after ApplyAnimation sees only what
        // that call invalidated.
        m_kEnv.Layout();
        ASSERT_TRUE(rkGfx.GetInvalidatedRectList().IsEmpty());
        pkIdle->ApplyAnimation(500);
        // At 500 of 1000 ms a width eased from 50 to 90 would have changed; the object keeps its
        // 20x20 and the alpha of 255 left by the fade.
        EXPECT_EQ("0,0 20x20", Geometry(*pkObject));
        EXPECT_EQ(255, pkObject->GetAlpha());
        EXPECT_FALSE(rkGfx.GetInvalidatedRectList().IsEmpty());
    }

    // The default: one record of no attribute.
    CGUIAnimationAttribute kDefault;
    EXPECT_EQ(Attr::ATTR_NONE, kDefault.GetAnimatedAttribute(0).GetAttributeType());
    EXPECT_EQ(1u, kDefault.GetAnimatedAttributes()->GetQuantity());
}

// On 300 ms and off 200 ms give a 500 ms period: the object is visible while the time within the
// period is from 0 to 300 inclusive and hidden from 301 to 499, so 801 (301 into its period) is
// hidden and 1000 (0 into it) is visible.
TEST_F(AnimationEffectTest, BlinkingShowsTheFirstOnTimeOfEveryPeriod)
{
    CGUIObject* pkObject = Object(0, 0, 20, 20);
    CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking();
    pkBlink->SetAnimatedObject(pkObject);
    pkBlink->SetOnTime(300);
    pkBlink->SetOffTime(200);
    struct Case_t
    {
        unsigned int uiTime;
        bool bVisible;
    };
    const Case_t akCases[] = {{0, true},   {150, true},  {300, true},  {301, false}, {499, false},
                              {500, true}, {800, true},  {801, false}, {999, false}, {1000, true}};
    for (const Case_t& rkCase : akCases)
    {
        // ApplyAnimation is fed the elapsed time directly, with no clock or start involved.
        pkBlink->ApplyAnimation(rkCase.uiTime);
        EXPECT_EQ(rkCase.bVisible, !pkObject->IsInvisible()) << rkCase.uiTime;
    }

    // A stop while the object is hidden shows it.
    pkBlink->SetDuration(5000);
    pkBlink->StartAnimation();
    Run(350);
    EXPECT_TRUE(pkObject->IsInvisible());
    pkBlink->StopAnimation();
    EXPECT_FALSE(pkObject->IsInvisible());

    // No period (0 and 0, or times that add up to 2^32): visible throughout;
    // no time on: only the first instant of every period.
    struct Times_t
    {
        unsigned int uiOn;
        unsigned int uiOff;
        unsigned int uiTime;
        bool bVisible;
    };
    // 0xFFFFFFFF + 1 wraps to 0 in unsigned arithmetic, so it counts as no period like 0 and 0;
    // with on 0 and off 100 only 0, 100, 200… are visible, so 1 is hidden and 200 is shown.
    const Times_t akTimes[] = {{0, 0, 0, true},          {0, 0, 123, true},          {0xFFFFFFFFu, 1, 77, true},
                               {0xFFFFFFFFu, 1, 0xFFFFFFFFu, true}, {0, 100, 0, true}, {0, 100, 1, false},
                               {0, 100, 200, true}};
    for (const Times_t& rkCase : akTimes)
    {
        pkBlink->SetOnTime(rkCase.uiOn);
        pkBlink->SetOffTime(rkCase.uiOff);
        pkBlink->ApplyAnimation(rkCase.uiTime);
        EXPECT_EQ(rkCase.bVisible, !pkObject->IsInvisible()) << rkCase.uiOn << "/" << rkCase.uiOff << " at "
                                                             << rkCase.uiTime;
    }
}

TEST_F(AnimationEffectTest, TriggerQueuesItsCommandOncePerStop)
{
    CCountingCommand* pkRaw = new CCountingCommand();
    // The smart pointer holds the first reference; each trigger that takes the command adds one,
    // as the reference-count checks below show.
    CGUICommandPtr pkCommand(pkRaw);
    std::vector<std::string> kJournal;
    TestSupport::CStatusJournal kObserver(&kJournal);
    {
        CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
        // A fresh trigger steps every 25 ms and has a duration of 0.
        EXPECT_EQ(25u, pkTrigger->GetStepTime());
        EXPECT_EQ(0u, pkTrigger->GetDuration());
        EXPECT_EQ(2, pkRaw->RefCount());
        pkTrigger->AddAnimationObserver(&kObserver);
        for (int iRun = 1; iRun <= 2; ++iRun)
        {
            pkTrigger->StartAnimation();
            unsigned int uiRanAt = 0;
            // The clock moves in 5 ms steps for 200 ms with an idle pass after each, and uiRanAt
            // records the first 5 ms mark at which the command has run iRun times; t + 5 is used
            // because the advance happened before the check.
            for (unsigned int t = 0; t < 200; t += 5)
            {
                m_kEnv.Advance(5);
                m_kEnv.Idle();
                if (uiRanAt == 0 && pkRaw->m_uiDone == static_cast<unsigned int>(iRun)) uiRanAt = t + 5;
            }
            EXPECT_EQ(static_cast<unsigned int>(iRun), pkRaw->m_uiDone);
            EXPECT_GE(uiRanAt, 25u) << iRun;
            EXPECT_LE(uiRanAt, 30u) << iRun << ": the command phase after the step";
        }
        // Duration 0: the first step stops and finishes it, in this order.
        const std::vector<std::string> kExpected = {"1000 1 RUNNING", "1025 1 STOPPED", "1025 1 FINISHED",
                                                    "1200 1 RUNNING", "1225 1 STOPPED", "1225 1 FINISHED"};
        // The trigger has ID 1; the first run starts at 1000 on the virtual clock and the second
        // 200 ms later at 1200, each stopping and finishing at its first 25 ms step.
        EXPECT_EQ(kExpected, kJournal);

        // A caller's stop, a chain's cancel: once each, never for a trigger
        // that does not run.
        pkTrigger->StartAnimation();
        pkTrigger->StopAnimation();
        // The second stop meets a trigger that no longer runs and queues nothing.
        pkTrigger->StopAnimation();
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        pkChain->AddAnimation(pkTrigger, 0);
        pkChain->StartAnimation();
        EXPECT_TRUE(pkTrigger->IsAnimating());
        // Stopping the chain cancels the running trigger; together with the caller's stop this
        // puts two commands in the queue.
        pkChain->StopAnimation();
        EXPECT_EQ(2u, GETCMDHDL.GetNumberOfQueuedCommands());
        // The idle pass runs both queued commands: 2 from the timed runs plus 2 makes 4, after
        // which only the local pointer and the trigger hold the command.
        m_kEnv.Idle();
        EXPECT_EQ(4u, pkRaw->m_uiDone);
        EXPECT_EQ(2, pkRaw->RefCount());

        // The chain is emptied first so that removing it does not take the trigger with it; the
        // trigger is then removed by the handler itself.
        pkChain->RemoveAllAnimations();
        GETANIMATIONHDL.RemoveAnimationChain(pkChain);
        GETANIMATIONHDL.RemoveAnimation(pkTrigger);
    }
    EXPECT_EQ(1, pkRaw->RefCount()) << "the trigger's reference went with it";

    // A new command replaces the old one; without command a trigger stops quietly.
    CGUIAnimationTrigger* pkEmpty = new CGUIAnimationTrigger();
    // A default trigger has no command.
    EXPECT_FALSE(pkEmpty->GetCommand());
    pkEmpty->SetCommand(pkCommand);
    EXPECT_EQ(2, pkRaw->RefCount());
    // Setting an empty pointer drops the trigger's reference, taking the count from 2 back to 1.
    pkEmpty->SetCommand(CGUICommandPtr());
    EXPECT_EQ(1, pkRaw->RefCount());
    kJournal.clear();
    // The false argument makes the journal write its lines without a time, as the expected lines
    // below show.
    TestSupport::CStatusJournal kUntimed(&kJournal, false);
    pkEmpty->AddAnimationObserver(&kUntimed);
    pkEmpty->StartAnimation();
    Run(100);
    EXPECT_FALSE(pkEmpty->IsAnimating());
    EXPECT_EQ(0u, GETCMDHDL.GetNumberOfQueuedCommands());
    const std::string kID = std::to_string(pkEmpty->GetID());
    EXPECT_EQ((std::vector<std::string>{kID + " RUNNING", kID + " STOPPED", kID + " FINISHED"}), kJournal);
}
