// The visuals command in a running root: animated moves and resizes along
// their own curves and durations, animations that delete themselves when
// they end while the command and its additional commands are long done,
// changes at once with one invalidation, the fade of a hidden target,
// non-finite streamed targets (of the visuals behaviour too), and targets
// that are not there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUIAnimation.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationSize.h"
#include "GUICallAPICmd.h"
#include "GUIObjectVisualsBehaviour.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUIStreamingException.h"
#include "TraceCapture.h"
#include "test_command_support.h"

using CommandTest::CCommandEnv;
using CommandTest::Obj;
using TestSupport::FromUTF8;

namespace
{

// The easing passed wherever a group is switched off or set at once, so the long constructor calls
// stay readable; the argument groups are position (set, x, y, animate, ms, easing), size (set,
// width, height, animate, ms, easing) and alpha (set, value, animate, ms, easing).
const CGUIEasing::EasingType_t ceNone = CGUIEasing::EASE_NONE;

/// The animations the handler holds, as "move", "size", "alpha" or "other".
std::vector<std::string> Animations()
{
    // Walks the handler's list node by node until the null next pointer, naming each animation by
    // the first cast that succeeds.
    std::vector<std::string> kKinds;
    const CGUIAnimationHandler::AnimationPtrList& rkList = GETANIMATIONHDL.GetAllAnimations();
    for (ListNode<CGUIAnimation*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        CGUIAnimation* pk = pkNode->m_tValue;
        kKinds.push_back(dynamic_cast<CGUIAnimationMove*>(pk)        ? "move"
                         : dynamic_cast<CGUIAnimationSize*>(pk)      ? "size"
                         : dynamic_cast<CGUIAnimationAttribute*>(pk) ? "alpha"
                                                                     : "other");
        // Every animation the handler still holds must delete itself when it ends and must still
        // be running, so a finished one left behind fails here.
        EXPECT_TRUE(pk->IsDeletedAfterFinish());
        EXPECT_TRUE(pk->IsAnimating());
    }
    return kKinds;
}

class VisualsCommandTest : public ::testing::Test
{
protected:
    // All tests address this object as ID 5, a plain child of the root at (10, 20), 50 wide and 40
    // high.
    VisualsCommandTest() : m_pkTarget(m_kEnv.Object(5, nullptr, 10, 20, 50, 40)) {}

    CCommandEnv m_kEnv;
    CGUIObject* m_pkTarget;
};

TEST_F(VisualsCommandTest, MoveAndResizeRunAsTheirOwnAnimationsAndGoWhenDone)
{
    CGUISetObjectVisualsCmd* pkCmd =
        new CGUISetObjectVisualsCmd(Obj(5), true, 110, 220, true, 300, CGUIEasing::EASE_LINEAR, true, 150, 80, true,
                                    600, CGUIEasing::EASE_IN_QUAD, false, 0, false, 0, ceNone);
    // The additional command records "next()" on the root, so its presence after one Run shows it
    // was not held back by the animations.
    pkCmd->AddAdditionalCmd(new CGUICallAPICmd(FromUTF8("next"), Zov_String()), false);
    m_kEnv.Run(pkCmd);
    EXPECT_EQ(std::vector<std::string>({"next()"}), m_kEnv.Root().m_kCalls) << "the command does not wait";
    EXPECT_EQ(std::vector<std::string>({"move", "size"}), Animations());

    // Linear from (10, 20) to (110, 220) in 300 ms; quadratic in from
    // 50 x 40 to 150 x 80 in 600 ms.
    auto fnQuad = [](float b, float c, float t) { return b + c * (t / 600.0f) * (t / 600.0f); };
    // Steps of 25 ms run past both ends. For example, at 150 ms the move is halfway, giving x 60
    // and y 120, while the width is 50 + 100 * (150 / 600)^2 = 56.25.
    for (unsigned int uiAt = 25; uiAt <= 700; uiAt += 25)
    {
        m_kEnv.Loop(25);
        SCOPED_TRACE(uiAt);
        const float t = static_cast<float>(uiAt);
        const float vMove = t < 300 ? t / 300.0f : 1.0f;
        EXPECT_FLOAT_EQ(10 + 100 * vMove, m_pkTarget->GetRelXPos());
        EXPECT_FLOAT_EQ(20 + 200 * vMove, m_pkTarget->GetRelYPos());
        EXPECT_NEAR(uiAt < 600 ? fnQuad(50, 100, t) : 150.0f, m_pkTarget->GetWidth(), 1e-3);
        EXPECT_NEAR(uiAt < 600 ? fnQuad(40, 40, t) : 80.0f, m_pkTarget->GetHeight(), 1e-3);
        // Both animations run before 300 ms, only the resize until 600 ms, and none afterwards,
        // because an ended animation leaves the handler.
        const std::vector<std::string> kRunning =
            uiAt < 300 ? std::vector<std::string>({"move", "size"})
                       : (uiAt < 600 ? std::vector<std::string>({"size"}) : std::vector<std::string>());
        EXPECT_EQ(kRunning, Animations());
    }
}

TEST_F(VisualsCommandTest, ChangesAtOnceNeedNoAnimation)
{
    // One loop first, so the rectangle check below starts from an empty list.
    m_kEnv.Loop();
    ASSERT_TRUE(m_kEnv.Gfx().InvalidatedRects().empty());
    // Alpha is set without animation, so the 500 ms duration and linear easing given here have no
    // effect.
    CGUISetObjectVisualsCmd kAlpha(Obj(5), false, 0, 0, false, 0, ceNone, false, 0, 0, false, 0, ceNone, true, 99,
                                   false, 500, CGUIEasing::EASE_LINEAR);
    kAlpha.Do();
    EXPECT_EQ(99, m_pkTarget->GetAlpha());
    // The rectangle runs from the target's corner (10, 20) to (10 + 50, 20 + 40) = (60, 60).
    EXPECT_EQ(std::vector<std::string>({"10 20 60 60"}), m_kEnv.Gfx().InvalidatedRects()) << "invalidated once";
    EXPECT_TRUE(Animations().empty());

    // Both groups have their animate flag off, so the durations are ignored and the new place and
    // size hold after a single Run.
    m_kEnv.Run(new CGUISetObjectVisualsCmd(Obj(5), true, 30, 40, false, 300, CGUIEasing::EASE_LINEAR, true, 20, 10,
                                           false, 600, CGUIEasing::EASE_LINEAR, false, 0, false, 0, ceNone));
    EXPECT_EQ("30 40 20 10", TestSupport::Call("", m_pkTarget->GetRelXPos(), m_pkTarget->GetRelYPos(),
                                                m_pkTarget->GetWidth(), m_pkTarget->GetHeight())
                                      .substr(1));
    EXPECT_TRUE(Animations().empty());
}

TEST_F(VisualsCommandTest, AFadedHiddenTargetShowsAtTheEnd)
{
    // The target starts hidden and is faded to alpha 0 over 200 ms on a linear curve.
    m_pkTarget->SetInvisible(true);
    m_kEnv.Run(new CGUISetObjectVisualsCmd(Obj(5), false, 0, 0, false, 0, ceNone, false, 0, 0, false, 0, ceNone,
                                           true, 0, true, 200, CGUIEasing::EASE_LINEAR));
    EXPECT_EQ(std::vector<std::string>({"alpha"}), Animations());
    m_kEnv.Loop(100);
    // Halfway through a linear fade from 255 to 0 gives 127.5; the tolerance of 1 allows for the
    // whole-number alpha.
    EXPECT_NEAR(127.5, m_pkTarget->GetAlpha(), 1.0);
    // Four more 50 ms steps reach 300 ms, past the fade's end at 200 ms.
    for (int i = 0; i < 4; ++i) m_kEnv.Loop(50);
    EXPECT_EQ(0, m_pkTarget->GetAlpha());
    // The fade leaves the target visible even though its alpha is 0.
    EXPECT_FALSE(m_pkTarget->IsInvisible());
    EXPECT_TRUE(Animations().empty());
}

TEST_F(VisualsCommandTest, NonFiniteStreamedTargetsAreReadAsZeroWithAWarning)
{
    // The command (at once and animated) and the behaviour read their targets
    // alike: NaN and infinities become 0, the object never holds them.
    CGUISetObjectVisualsCmd kAtOnce(Obj(5), true, 1, 2, false, 0, ceNone, true, 3, 4, false, 0, ceNone, false, 0,
                                    false, 0, ceNone);
    CGUISetObjectVisualsCmd kAnimated(Obj(5), true, 1, 2, true, 100, CGUIEasing::EASE_LINEAR, true, 3, 4, true, 100,
                                      CGUIEasing::EASE_LINEAR, false, 0, false, 0, ceNone);
    CGUIObjectVisualsBehaviour kBehaviour(Obj(5), true, 1, 2, true, 3, 4, false, 0);
    struct Case_t
    {
        const char* pcName;
        std::string kXML;
        bool bBehaviour;
    } akCases[] = {{"CGUISetObjectVisualsCmd", TestSupport::WriteXML(kAtOnce), false},
                   {"CGUISetObjectVisualsCmd", TestSupport::WriteXML(kAnimated), false},
                   {"CGUIObjectVisualsBehaviour", TestSupport::WriteXML(kBehaviour), true}};
    for (Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kXML);
        // The written XML holds the values with six decimals, and these replacements put nan, inf
        // and -inf in their place.
        std::string kXML = TestSupport::Replaced(rkCase.kXML, "<TargetX>1.000000<", "<TargetX>nan<");
        kXML = TestSupport::Replaced(kXML, "<TargetY>2.000000<", "<TargetY>inf<");
        kXML = TestSupport::Replaced(kXML, "<TargetWidth>3.000000<", "<TargetWidth>-inf<");
        kXML = TestSupport::Replaced(kXML, "<TargetHeight>4.000000<", "<TargetHeight>nan<");
        // The previous case left the target at zeros, so it is reset before each read.
        m_pkTarget->SetRelXPos(10);
        m_pkTarget->SetRelYPos(20);
        m_pkTarget->SetWidth(50);
        m_pkTarget->SetHeight(40);
        TestSupport::CTraceCapture kTrace;
        if (rkCase.bBehaviour)
        {
            std::unique_ptr<CGUIBehaviourDecorator> pkRead =
                TestSupport::ReadXML(kXML, [] { return TestSupport::LoadBehaviour<CGUIBehaviourDecorator>(); });
            ASSERT_NE(nullptr, pkRead);
            // A click makes the behaviour apply its targets, which it does at once because its
            // groups have no animation.
            pkRead->DoClick(0, 0);
        }
        else
        {
            CGUICommandPtr pkRead = CommandTest::ReadXML(kXML);
            m_kEnv.Run(pkRead);
            // Five 25 ms loops pass the 100 ms end of the animated case, so its animations are
            // gone before the check.
            for (int i = 0; i < 5; ++i) m_kEnv.Loop(25);
            EXPECT_TRUE(Animations().empty());
        }
        for (const char* pcTag : {"TargetX", "TargetY", "TargetWidth", "TargetHeight"})
        {
            EXPECT_TRUE(kTrace.Contains(std::string("WARNING: ") + rkCase.pcName + "::ReadFromStream: " + pcTag +
                                        " is not a finite number; set to 0.\n"))
                << pcTag;
        }
        EXPECT_EQ("0 0 0 0", TestSupport::Call("", m_pkTarget->GetRelXPos(), m_pkTarget->GetRelYPos(),
                                                m_pkTarget->GetWidth(), m_pkTarget->GetHeight())
                                  .substr(1));
    }
}

TEST_F(VisualsCommandTest, NoTargetOrAnUnknownIDDoesNothingAndBadCurvesAreRefused)
{
    // ID 0 is the no-target case and 77 is an ID that is not under the root.
    for (int iTarget : {0, 77})
    {
        TestSupport::CTraceCapture kTrace;
        m_kEnv.Run(new CGUISetObjectVisualsCmd(Obj(iTarget), true, 1, 1, true, 300, CGUIEasing::EASE_LINEAR, true,
                                               1, 1, false, 0, ceNone, true, 1, true, 100, ceNone));
        EXPECT_TRUE(Animations().empty());
        EXPECT_EQ(10, m_pkTarget->GetRelXPos());
        EXPECT_EQ(255, m_pkTarget->GetAlpha());
        // Neither case may write anything to the trace.
        EXPECT_TRUE(kTrace.m_kLines.empty());
    }
    CGUISetObjectVisualsCmd kCmd(Obj(5), true, 1, 2, true, 300, CGUIEasing::EASE_LINEAR, false, 0, 0, false, 0,
                                 ceNone, false, 0, false, 0, ceNone);
    std::string kText = TestSupport::WriteXML(kCmd);
    // The 14 characters cover the whole first easing element up to the next tag, and the value is
    // replaced with one outside the known curves, which the reader must refuse by throwing.
    kText.replace(kText.find("<EasingType>1<"), 14, "<EasingType>42<");
    EXPECT_THROW(CommandTest::ReadXML(kText), CGUIStreamingException);
}

} // namespace
