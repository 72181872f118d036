// The animated attribute's value and apply rules, and the object
// animations that move and resize: move, move-in/out, size and the
// standard-object animation, stepped on the timer's virtual clock; and, for
// all seven standard classes, steps after the animated object is gone and
// deletion after finish inside the animation's own step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GUIAnimationAttribute.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIException.h"
#include "GUIStandardFactory.h"
#include "test_animation_support.h"
#include "test_animation_tree.h"

namespace
{

// Short alias for the attribute record type, used below for its enum values and its static
// ApplyValue and GetObjectValue helpers.
typedef CGUIAnimatedAttribute Attr;

using TestSupport::Geometry;
// Each fixture test builds objects with Object(), advances the virtual clock and steps running
// animations with Run(ms), and reaches the root and timer through m_kEnv.
typedef TestSupport::CAnimatedTreeTest AnimationClassTest;

} // namespace

// Covers three things: what a default record holds, how GetValueAt interpolates over time, and how
// ApplyValue writes a float into an object, including out-of-range and non-finite values.
TEST(AnimatedAttribute, EasedValueAndApplyRule)
{
    const Attr kDefault;
    EXPECT_EQ(Attr::ATTR_NONE, kDefault.GetAttributeType());
    EXPECT_EQ(CGUIEasing::EASE_NONE, kDefault.GetEasingType());

    // One GetValueAt case: a record, a time and a duration in milliseconds, and the exact float
    // expected.
    struct Value_t
    {
        const char* pcCase;
        Attr kRecord;
        unsigned int uiTime;
        unsigned int uiDuration;
        float vExpected;
    };
    // 0.1 + (0.7 - 0.1) is not 0.7 in single precision: the end is exact all
    // the same.
    const Value_t akValues[] = {
        {"default record", kDefault, 500, 1000, 0.0f},
        {"EASE_NONE holds the start", Attr(Attr::ATTR_XPOS, CGUIEasing::EASE_NONE, 5, 50), 700, 1000, 5.0f},
        {"linear halfway", Attr(Attr::ATTR_ALPHA, CGUIEasing::EASE_LINEAR, 0, 255), 500, 1000, 127.5f},
        {"linear ends on the target", Attr(Attr::ATTR_XPOS, CGUIEasing::EASE_LINEAR, 0.1f, 0.7f), 1000, 1000, 0.7f},
        {"past the end", Attr(Attr::ATTR_XPOS, CGUIEasing::EASE_LINEAR, 0.1f, 0.7f), 4000, 1000, 0.7f},
        {"duration 0", Attr(Attr::ATTR_XPOS, CGUIEasing::EASE_LINEAR, 3, 9), 0, 0, 3.0f},
        {"duration 0, later", Attr(Attr::ATTR_XPOS, CGUIEasing::EASE_OUT_BOUNCE, 3, 9), 50, 0, 3.0f},
    };
    // Compared with exact equality, so the end value must come out as the target itself, not as
    // start plus the difference. With duration 0 the start value is returned at any time, whatever
    // the curve.
    for (const Value_t& rkCase : akValues)
    {
        EXPECT_EQ(rkCase.vExpected, rkCase.kRecord.GetValueAt(rkCase.uiTime, rkCase.uiDuration)) << rkCase.pcCase;
    }
    // Every curve clamps the time: past the duration it stays at its end.
    for (int iCurve = CGUIEasing::EASE_LINEAR; iCurve < CGUIEasing::EASE_NUM_OF; ++iCurve)
    {
        // For every curve from EASE_LINEAR up to EASE_NUM_OF, running from 10 to 90: at 1700 of
        // 1000 ms the value equals the value at 1000 ms, which is exactly 90.
        const Attr kRecord(Attr::ATTR_WIDTH, static_cast<CGUIEasing::EasingType_t>(iCurve), 10, 90);
        EXPECT_EQ(kRecord.GetValueAt(1000, 1000), kRecord.GetValueAt(1700, 1000)) << iCurve;
        EXPECT_EQ(90.0f, kRecord.GetValueAt(1700, 1000)) << iCurve;
    }

    TestSupport::CGUITestScope<> kScope;
    // A parentless object at 10,20 of size 30x40. The apply rows below run in order on this one
    // object, so each row's geometry and alpha carry over from the rows before it.
    CGUIObject kObject(nullptr, 10, 20, 30, 40, static_cast<ObjectHandle_t>(0));
    struct Apply_t
    {
        Attr::AnimatedAttribute_t eAttribute;
        float vValue;
        const char* pcGeometry;
        int iAlpha;
    };
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    // The alpha rows follow truncation toward zero, then a wrap modulo 256. For example, 255.99
    // gives 255, -0.5 gives 0, -1 gives 255, 513 gives 1 and 20000002 gives 2. NaN leaves the 2
    // from the row before. ATTR_NONE and the out-of-range type 9 change nothing. Positions keep
    // fractions such as -4.5. A negative width or height becomes 0. Infinity and NaN leave a
    // position unchanged. An iAlpha of -1 means alpha is not checked.
    const Apply_t akApply[] = {
        {Attr::ATTR_NONE, 77.0f, "10,20 30x40", 255},
        {static_cast<Attr::AnimatedAttribute_t>(9), 77.0f, "10,20 30x40", 255},
        {Attr::ATTR_ALPHA, 256.0f, "10,20 30x40", 0},
        {Attr::ATTR_ALPHA, 255.99f, "10,20 30x40", 255},
        {Attr::ATTR_ALPHA, 127.5f, "10,20 30x40", 127},
        {Attr::ATTR_ALPHA, -1.0f, "10,20 30x40", 255},
        {Attr::ATTR_ALPHA, -0.5f, "10,20 30x40", 0},
        {Attr::ATTR_ALPHA, 513.0f, "10,20 30x40", 1},
        {Attr::ATTR_ALPHA, 5.0e9f, "10,20 30x40", 0},
        {Attr::ATTR_ALPHA, 20000002.0f, "10,20 30x40", 2},
        {Attr::ATTR_ALPHA, vNaN, "10,20 30x40", 2},
        {Attr::ATTR_XPOS, -4.5f, "-4.5,20 30x40", -1},
        {Attr::ATTR_YPOS, 7.25f, "-4.5,7.25 30x40", -1},
        {Attr::ATTR_WIDTH, 12.0f, "-4.5,7.25 12x40", -1},
        {Attr::ATTR_HEIGHT, 8.0f, "-4.5,7.25 12x8", -1},
        {Attr::ATTR_WIDTH, -3.0f, "-4.5,7.25 0x8", -1},
        {Attr::ATTR_HEIGHT, -0.1f, "-4.5,7.25 0x0", -1},
        {Attr::ATTR_XPOS, vInf, "-4.5,7.25 0x0", -1},
        {Attr::ATTR_YPOS, vNaN, "-4.5,7.25 0x0", -1},
    };
    for (const Apply_t& rkCase : akApply)
    {
        // The case label joins the attribute's number and the value, so a failing row can be
        // identified.
        const std::string kCase = std::to_string(rkCase.eAttribute) + " " + std::to_string(rkCase.vValue);
        Attr::ApplyValue(kObject, rkCase.eAttribute, rkCase.vValue);
        EXPECT_EQ(rkCase.pcGeometry, Geometry(kObject)) << kCase;
        // Rows that touch only geometry pass -1 here and skip the alpha check.
        if (rkCase.iAlpha >= 0)
        {
            EXPECT_EQ(rkCase.iAlpha, kObject.GetAlpha()) << kCase;
        }
    }
    // GetObjectValue reads back what the rows left on the object: x is -4.5 after the last XPOS
    // row, and ATTR_NONE reads as 0.
    EXPECT_EQ(-4.5f, Attr::GetObjectValue(kObject, Attr::ATTR_XPOS));
    EXPECT_EQ(static_cast<float>(kObject.GetAlpha()), Attr::GetObjectValue(kObject, Attr::ATTR_ALPHA));
    EXPECT_EQ(0.0f, Attr::GetObjectValue(kObject, Attr::ATTR_NONE));
}

// X eases linearly from 10 to 110 over 1000 ms, while y uses EASE_NONE and is never written. At
// 500 ms, x is 10 + (110 - 10) * 0.5 = 60. The y of 33 set by hand mid-run therefore survives to
// the end.
TEST_F(AnimationClassTest, MoveWithoutYEasingMovesAndStartsOnlyX)
{
    CGUIObject* pkObject = Object(5, 7, 20, 20);
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 10,
                                                      20, 110, 220, 1000, false, 10);
    EXPECT_EQ("5,7 20x20", Geometry(*pkObject)) << "nothing before the start";
    pkMove->StartAnimation();
    EXPECT_EQ("10,7 20x20", Geometry(*pkObject)) << "the start puts only x";
    Run(500);
    EXPECT_EQ("60,7 20x20", Geometry(*pkObject));
    pkObject->SetRelYPos(33);
    Run(600);
    EXPECT_FALSE(pkMove->IsAnimating());
    EXPECT_EQ("110,33 20x20", Geometry(*pkObject));

    // From the present position; start and target changed afterwards.
    CGUIAnimationMove* pkCurrent = new CGUIAnimationMove(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR,
                                                         -1, -1, 0, 0, 100, true, 10);
    EXPECT_EQ(110.0f, pkCurrent->GetAnimatedAttribute(0).GetStartValue());
    EXPECT_EQ(33.0f, pkCurrent->GetAnimatedAttribute(1).GetStartValue());
    pkCurrent->SetTargetPos(40, 50);
    pkCurrent->SetStartPos(0, 10);
    // With both axes linear, the start puts the start position 0,10 on the object, and 100 ms
    // later it sits exactly on 40,50.
    pkCurrent->StartAnimation();
    EXPECT_EQ("0,10 20x20", Geometry(*pkObject));
    Run(100);
    EXPECT_EQ("40,50 20x20", Geometry(*pkObject));
    EXPECT_EQ(Attr::ATTR_YPOS, pkCurrent->GetAnimatedAttribute(1).GetAttributeType());
}

// Unsigned arithmetic brings the timer to 2^32 - 500. The run then crosses the wrap after 500 ms,
// and only the elapsed time (100, 900, then 1000 ms) decides the position and the end.
TEST_F(AnimationClassTest, ElapsedTimeDecidesTheEndAcrossTheClockWrapAndForHugeDurations)
{
    // The 32-bit millisecond clock wraps every 49.7 days; start + duration
    // wraps with it. Started 500 ms before the wrap, a 1000 ms move runs its
    // whole second.
    m_kEnv.Advance((0u - 500u) - m_kEnv.Timer().GetTime());
    CGUIObject* pkObject = Object(0, 0, 20, 20);
    CGUIAnimationMove* pkMove = new CGUIAnimationMove(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0,
                                                      1000, 0, 1000, false, 10);
    pkMove->StartAnimation();
    Run(100);
    EXPECT_TRUE(pkMove->IsAnimating());
    EXPECT_EQ("100,0 20x20", Geometry(*pkObject));
    Run(800);
    EXPECT_TRUE(pkMove->IsAnimating()) << "past the wrap";
    EXPECT_EQ("900,0 20x20", Geometry(*pkObject));
    Run(100);
    EXPECT_FALSE(pkMove->IsAnimating());
    EXPECT_EQ("1000,0 20x20", Geometry(*pkObject));

    // A duration near 2^32 (a streamed "Duration" may hold one) is a very
    // long animation, not one that ends at its first step.
    CGUIAnimationMove* pkSlow = new CGUIAnimationMove(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 0, 0,
                                                      4294967040.0f, 0, 0xFFFFFF00u, false, 10);
    pkSlow->StartAnimation();
    Run(1000);
    EXPECT_TRUE(pkSlow->IsAnimating());
    EXPECT_EQ("1000,0 20x20", Geometry(*pkObject));
    // Stopped by hand, because this animation would otherwise keep running far past the end of the
    // test.
    pkSlow->StopAnimation();
}

// Covers each direction both out and in. The out position is one side's length past the parent's
// edge: y = -10 for top, x = -20 for left, y = 100 and x = 200 for bottom and right. Moving out
// ends hidden there, while moving in ends visible at the home position 30,40.
TEST_F(AnimationClassTest, MoveInOutGoesToTheEdgeOfItsDirection)
{
    struct Case_t
    {
        CGUIAnimationMoveInOut::MoveDirection_t eDirection;
        const char* pcOut;
    };
    // Parent 200 x 100; the object of 20 x 10 sits at (30, 40).
    const Case_t akCases[] = {{CGUIAnimationMoveInOut::MOVE_TOP, "30,-10 20x10"},
                              {CGUIAnimationMoveInOut::MOVE_BOTTOM, "30,100 20x10"},
                              {CGUIAnimationMoveInOut::MOVE_LEFT, "-20,40 20x10"},
                              {CGUIAnimationMoveInOut::MOVE_RIGHT, "200,40 20x10"}};
    // The 200x100 parent under the root gives the edges that bottom and right need.
    CGUICompositeObject* pkParent =
        new CGUICompositeObject(&m_kEnv.Root(), 0, 0, 200, 100, static_cast<ObjectHandle_t>(0));
    for (const Case_t& rkCase : akCases)
    {
        for (bool bOut : {true, false})
        {
            const std::string kCase = std::to_string(rkCase.eDirection) + (bOut ? " out" : " in");
            CGUIObject* pkObject = Object(30, 40, 20, 10, pkParent);
            // The object starts invisible, so the check after StartAnimation shows that starting
            // is what makes it visible.
            pkObject->SetInvisible(true);
            CGUIAnimationMoveInOut* pkSlide = new CGUIAnimationMoveInOut();
            pkSlide->SetAnimatedObject(pkObject);
            pkSlide->SetDuration(200);
            pkSlide->SetDirection(rkCase.eDirection);
            pkSlide->SetEasing(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
            pkSlide->SetMovingOut(bOut);
            pkSlide->StartAnimation();
            EXPECT_FALSE(pkObject->IsInvisible()) << kCase << ": the start shows the object";
            EXPECT_EQ(30.0f, pkSlide->GetOriginalXPos()) << kCase;
            EXPECT_EQ(40.0f, pkSlide->GetOriginalYPos()) << kCase;
            Run(200);
            EXPECT_EQ(bOut ? std::string(rkCase.pcOut) + " hidden" : "30,40 20x10", Geometry(*pkObject)) << kCase;
            // Each case gets its own object, deleted after its check, while the animation itself
            // is not deleted here.
            delete pkObject;
        }
    }

    // Without a parent the bottom and the right edge are unknown: that axis
    // stays home.
    CGUIObject kLoose(nullptr, 30, 40, 20, 10, static_cast<ObjectHandle_t>(0));
    // On the parentless object, bottom and right have no edge to move to. The position stays at
    // 30,40, but moving out still hides the object.
    for (CGUIAnimationMoveInOut::MoveDirection_t eDirection :
         {CGUIAnimationMoveInOut::MOVE_BOTTOM, CGUIAnimationMoveInOut::MOVE_RIGHT})
    {
        CGUIAnimationMoveInOut* pkSlide = new CGUIAnimationMoveInOut();
        pkSlide->SetAnimatedObject(&kLoose);
        pkSlide->SetDuration(100);
        pkSlide->SetDirection(eDirection);
        pkSlide->SetEasing(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        pkSlide->SetMovingOut(true);
        pkSlide->StartAnimation();
        Run(100);
        EXPECT_EQ("30,40 20x10 hidden", Geometry(kLoose)) << eDirection;
        // Made visible again so the next direction's hidden result comes from its own run.
        kLoose.SetInvisible(false);
        delete pkSlide;
    }
}

// Y eases linearly from 50 toward the top out position -40, and x is held by EASE_NONE. At 500 ms
// y = 50 - 90 * 0.5 = 5, and at 600 ms y = 50 - 90 * 0.6 = -4. Pausing hides the object,
// continuing does not show it again, and stopping hides it even after it was shown by hand.
TEST_F(AnimationClassTest, MoveInOutHidesAtEveryStopWhereTheLastStepLeftIt)
{
    CGUIObject* pkObject = Object(0, 50, 40, 40);
    CGUIAnimationMoveInOut* pkSlide = new CGUIAnimationMoveInOut();
    pkSlide->SetAnimatedObject(pkObject);
    pkSlide->SetDuration(1000);
    pkSlide->SetDirection(CGUIAnimationMoveInOut::MOVE_TOP);
    pkSlide->SetEasing(CGUIEasing::EASE_NONE, CGUIEasing::EASE_LINEAR);
    pkSlide->SetMovingOut(true);
    pkSlide->StartAnimation();
    Run(500);
    EXPECT_EQ("0,5 40x40", Geometry(*pkObject));
    pkSlide->PauseAnimation();
    EXPECT_EQ("0,5 40x40 hidden", Geometry(*pkObject)) << "a pause is no run either";
    pkSlide->ContinueAnimation();
    Run(100);
    EXPECT_EQ("0,-4 40x40 hidden", Geometry(*pkObject)) << "running again shows nothing by itself";
    pkObject->SetInvisible(false);
    pkSlide->StopAnimation();
    EXPECT_EQ("0,-4 40x40 hidden", Geometry(*pkObject));

    // Each start takes the present position as home again; moving in never hides.
    pkSlide->SetMovingOut(false);
    pkSlide->StartAnimation();
    EXPECT_NEAR(-4.0f, pkSlide->GetOriginalYPos(), 1e-4f);
    EXPECT_EQ(-40.0f, pkSlide->GetOutOfScreenYPos());
    Run(1000);
    EXPECT_EQ("0,-4 40x40", Geometry(*pkObject));
}

// Keeping the centre at 60,35, the halfway size 110x60 puts the corner at 60 - 55, 35 - 30 = 5,5.
// The final 120x70 puts it at 0,0.
TEST_F(AnimationClassTest, SizeKeepsTheCentreAndShowsTheStartSizeFromTheFirstStep)
{
    CGUIObject* pkObject = Object(10, 10, 100, 50);
    CGUIAnimationSize* pkGrow = new CGUIAnimationSize(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR, 100,
                                                      50, 120, 70, true, 1000, 10);
    pkGrow->StartAnimation();
    Run(500);
    EXPECT_EQ("5,5 110x60", Geometry(*pkObject));
    Run(500);
    EXPECT_EQ("0,0 120x70", Geometry(*pkObject));

    // No start size is set before the first step; one side with EASE_NONE stays.
    CGUIObject* pkOther = Object(0, 0, 30, 30);
    // Not keeping the centre, with height on EASE_NONE. The start leaves 30x30 in place. After 10
    // of 1000 ms the width is 100 + 100 * 0.01 = 101, jumping from the record's start of 100,
    // while the height stays 30.
    CGUIAnimationSize* pkFrom = new CGUIAnimationSize(pkOther, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 100,
                                                      50, 200, 150, false, 1000, 10);
    EXPECT_FALSE(pkFrom->IsKeepingCenterPosition());
    pkFrom->StartAnimation();
    EXPECT_EQ("0,0 30x30", Geometry(*pkOther));
    Run(10);
    EXPECT_EQ("0,0 101x30", Geometry(*pkOther));
}

// Three animations share 400 ms. The size animation runs width in-back 0→80 and height out-back
// 40→0. The standard-object animation runs width from 0 and height out-back to 0. The attribute
// animation runs width in-elastic 0→80. Each 10 ms step checks that no side goes below zero.
TEST_F(AnimationClassTest, OvershootingCurvesNeverMakeASideNegative)
{
    // In-back dips below its start at first, out-back beyond its target at the end.
    CGUIObject* pkSized = Object(0, 0, 50, 50);
    CGUIAnimationSize* pkSize = new CGUIAnimationSize(pkSized, CGUIEasing::EASE_IN_BACK, CGUIEasing::EASE_OUT_BACK, 0,
                                                      40, 80, 0, true, 400, 10);
    CGUIObject* pkStd = Object(0, 0, 50, 50);
    CGUIAnimationStdGUIObject* pkStdAnimation =
        new CGUIAnimationStdGUIObject(pkStd, CGUIEasing::EASE_IN_BACK, 400, 10);
    pkStdAnimation->SetStartValueForNthAttribute(Attr::ATTR_WIDTH, 0);
    pkStdAnimation->SetEasingForNthAttribute(Attr::ATTR_HEIGHT, CGUIEasing::EASE_OUT_BACK);
    pkStdAnimation->SetTargetValueForNthAttribute(Attr::ATTR_HEIGHT, 0);
    CGUIObject* pkAttr = Object(0, 0, 50, 50);
    CGUIAnimationAttribute* pkAttrAnimation =
        new CGUIAnimationAttribute(pkAttr, 400, Attr::ATTR_WIDTH, CGUIEasing::EASE_IN_ELASTIC, 0, 80);
    for (CGUIAnimation* pkAnimation : std::vector<CGUIAnimation*>{pkSize, pkStdAnimation, pkAttrAnimation})
    {
        pkAnimation->StartAnimation();
    }
    bool bZeroSeen = false;
    for (unsigned int t = 0; t < 400; t += 10)
    {
        Run(10);
        for (CGUIObject* pkObject : {pkSized, pkStd, pkAttr})
        {
            ASSERT_GE(pkObject->GetWidth(), 0.0f) << t;
            ASSERT_GE(pkObject->GetHeight(), 0.0f) << t;
            // A side at exactly 0 shows that an overshooting curve was clamped, as opposed to
            // never passing its bounds.
            bZeroSeen = bZeroSeen || pkObject->GetWidth() == 0.0f;
        }
    }
    EXPECT_TRUE(bZeroSeen) << "the curves did overshoot";
    // The centre of the original 50x50 object, 25,25, holds. Final 80x0 gives a corner of 25 - 40,
    // 25 - 0 = -15,25.
    EXPECT_EQ("-15,25 80x0", Geometry(*pkSized)) << "the centre stays where the sides were set";
    EXPECT_EQ(80.0f, pkAttr->GetWidth());
}

TEST_F(AnimationClassTest, StandardObjectAnimatesWhatIsEnabledAndPinsEaseNone)
{
    CGUIObject* pkObject = Object(10, 20, 30, 40);
    pkObject->SetAlpha(200);
    // Built from the object, every record starts and ends at the object's own value. A full run
    // therefore leaves geometry and alpha 200 as they were.
    CGUIAnimationStdGUIObject* pkAnimation = new CGUIAnimationStdGUIObject(pkObject, CGUIEasing::EASE_LINEAR, 100, 10);
    pkAnimation->StartAnimation();
    Run(100);
    EXPECT_EQ("10,20 30x40", Geometry(*pkObject)) << "start and target are the object's own values";
    EXPECT_EQ(200, pkObject->GetAlpha());

    pkAnimation->SetTargetValueForNthAttribute(Attr::ATTR_XPOS, 110);
    pkAnimation->SetTargetValueForNthAttribute(Attr::ATTR_WIDTH, 130);
    pkAnimation->SetTargetValueForNthAttribute(Attr::ATTR_ALPHA, 0);
    // Y on EASE_NONE is written as its start value 5 on every step, regardless of the target 500.
    pkAnimation->SetEasingForNthAttribute(Attr::ATTR_YPOS, CGUIEasing::EASE_NONE);
    pkAnimation->SetStartValueForNthAttribute(Attr::ATTR_YPOS, 5);
    pkAnimation->SetTargetValueForNthAttribute(Attr::ATTR_YPOS, 500);
    pkAnimation->SetEnabledNthAttribute(Attr::ATTR_WIDTH, false);
    // Index 5 is past the five records. Disabling it is ignored here, and the getter reports false
    // for it.
    pkAnimation->SetEnabledNthAttribute(5, false);
    for (unsigned int n = 0; n < 5; ++n)
    {
        EXPECT_EQ(n != Attr::ATTR_WIDTH, pkAnimation->GetEnabledNthAttribute(n)) << n;
    }
    EXPECT_FALSE(pkAnimation->GetEnabledNthAttribute(5));
    pkAnimation->StartAnimation();
    Run(50);
    // Halfway through 100 ms: x = 10 + 100 * 0.5 = 60, alpha = 200 - 200 * 0.5 = 100, y is pinned
    // to 5, and the disabled width stays 30.
    EXPECT_EQ("60,5 30x40", Geometry(*pkObject));
    EXPECT_EQ(100, pkObject->GetAlpha());
    pkObject->SetRelYPos(77);
    Run(60);
    EXPECT_EQ("110,5 30x40", Geometry(*pkObject)) << "EASE_NONE holds y at its start on every step";
    EXPECT_EQ(0, pkObject->GetAlpha());

    // These read and write the object directly, not the records. Index 5 reads as 0 and writing it
    // changes nothing.
    EXPECT_EQ(30.0f, pkAnimation->GetAnimatedObjectNthAttribute(Attr::ATTR_WIDTH));
    EXPECT_EQ(0.0f, pkAnimation->GetAnimatedObjectNthAttribute(5));
    pkAnimation->SetAnimatedObjectNthAttribute(Attr::ATTR_HEIGHT, 12);
    pkAnimation->SetAnimatedObjectNthAttribute(5, 12);
    EXPECT_EQ("110,5 30x12", Geometry(*pkObject));
    // Out-of-range indices throw CGUIException from the start, target and easing accessors.
    EXPECT_THROW(pkAnimation->SetStartValueForNthAttribute(5, 1), CGUIException);
    EXPECT_THROW(pkAnimation->GetTargetValueForNthAttribute(5), CGUIException);
    EXPECT_THROW(pkAnimation->SetEasingForNthAttribute(7, CGUIEasing::EASE_LINEAR), CGUIException);

    // Start values from an object; null changes nothing.
    CGUIObject* pkOther = Object(1, 2, 3, 4);
    // Start values are copied from another object: width 3, and alpha 255 as that object reports
    // it. A null target source leaves the earlier width target 130.
    pkAnimation->SetStartValues(pkOther);
    pkAnimation->SetTargetValues(nullptr);
    EXPECT_EQ(3.0f, pkAnimation->GetStartValueForNthAttribute(Attr::ATTR_WIDTH));
    EXPECT_EQ(255.0f, pkAnimation->GetStartValueForNthAttribute(Attr::ATTR_ALPHA));
    EXPECT_EQ(130.0f, pkAnimation->GetTargetValueForNthAttribute(Attr::ATTR_WIDTH));

    // The default: five enabled linear records from 0 to 0.
    CGUIAnimationStdGUIObject kDefault;
    // Records sit in enum order, so record n has attribute type n. Each is enabled and linear.
    for (unsigned int n = 0; n < 5; ++n)
    {
        EXPECT_TRUE(kDefault.GetEnabledNthAttribute(n));
        EXPECT_EQ(static_cast<int>(n), kDefault.GetAnimatedAttribute(n).GetAttributeType());
        EXPECT_EQ(CGUIEasing::EASE_LINEAR, kDefault.GetEasingForNthAttribute(n));
    }
}

// Repeated for each factory class from ANIMATION_TRIGGER to ANIMATION_MOVE. Each class is checked
// in two situations: deleted after finishing inside its own step, and with its object destroyed
// mid-run under both deletion policies.
TEST_F(AnimationClassTest, EveryClassSurvivesItsObjectAndItsOwnDeletion)
{
    CGUIStandardFactory kFactory;
    CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    for (int iClass = ANIMATION_TRIGGER; iClass <= ANIMATION_MOVE; ++iClass)
    {
        const std::string kCase = std::to_string(iClass);
        // Deleted after finish inside its own last step.
        {
            CGUIObject* pkObject = Object(0, 0, 50, 50);
            bool bDestroyed = false;
            std::vector<std::string> kJournal;
            TestSupport::CStatusJournal kObserver(&kJournal, false);
            // The observer records whether the animation reported its own deletion.
            kObserver.m_kAction = [&bDestroyed](CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*) {
                bDestroyed = bDestroyed || eStatus == CGUIAnimation::ANIMATION_DELETED;
            };
            CGUIAnimation* pkAnimation = kFactory.CreateAnimation(static_cast<AnimationType_t>(iClass));
            ASSERT_NE(nullptr, pkAnimation) << kCase;
            pkAnimation->SetAnimatedObject(pkObject);
            // A trigger ends at its first step, which finishes it only at duration 0.
            pkAnimation->SetDuration(iClass == ANIMATION_TRIGGER ? 0 : 50);
            pkAnimation->SetDeletedAfterFinish(true);
            pkAnimation->AddAnimationObserver(&kObserver);
            pkAnimation->StartAnimation();
            Run(100);
            // After the run the animation has reported ANIMATION_DELETED and the handler holds
            // nothing for the object. The object is left visible, so it is not hidden by any
            // class's finish.
            EXPECT_TRUE(bDestroyed) << kCase;
            EXPECT_FALSE(rkHandler.ObjHasAnimations(pkObject)) << kCase;
            EXPECT_FALSE(pkObject->IsInvisible()) << kCase;
            delete pkObject;
        }
        // An object without ID destroyed while it is animated.
        for (CGUIAnimationHandler::DeletionPolicy_t ePolicy :
             {CGUIAnimationHandler::DP_STOP, CGUIAnimationHandler::DP_REMOVE})
        {
            rkHandler.SetDeletionPolicy(ePolicy);
            CGUIObject* pkObject = Object(0, 0, 50, 50);
            CGUIAnimation* pkAnimation = kFactory.CreateAnimation(static_cast<AnimationType_t>(iClass));
            // The ID is taken before the object dies, because under DP_REMOVE the animation can
            // only be checked through a handler lookup.
            const unsigned int uiID = pkAnimation->GetID();
            pkAnimation->SetAnimatedObject(pkObject);
            pkAnimation->SetDuration(1000);
            pkAnimation->StartAnimation();
            Run(20);
            delete pkObject;
            // Under DP_REMOVE the handler no longer finds the animation, so the pointer is not
            // used again.
            if (ePolicy == CGUIAnimationHandler::DP_REMOVE)
            {
                EXPECT_EQ(nullptr, rkHandler.GetAnimation(uiID)) << kCase;
                continue;
            }
            // Under DP_STOP the handler still holds the animation with its object pointer cleared.
            // Restarting, running and applying at 500 ms must all cope with the missing object
            // before the animation is removed by hand.
            ASSERT_EQ(pkAnimation, rkHandler.GetAnimation(uiID)) << kCase;
            EXPECT_EQ(nullptr, pkAnimation->GetAnimatedObject()) << kCase;
            pkAnimation->StartAnimation();
            Run(100);
            pkAnimation->ApplyAnimation(500);
            rkHandler.RemoveAnimation(pkAnimation);
        }
    }
    // Leaves the handler on DP_REMOVE so the last DP_STOP setting does not carry into later tests.
    rkHandler.SetDeletionPolicy(CGUIAnimationHandler::DP_REMOVE);
}

TEST_F(AnimationClassTest, PointerOfADestroyedObjectIsNeverUsed)
{
    // The pointer set directly (no ID to look it up by) clears itself with
    // the object, whatever the handler does with the animation.
    CGUIObject* pkObject = Object(0, 0, 10, 10);
    // The move lives on the stack and is given the object pointer directly.
    CGUIAnimationMove kMove(pkObject, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR, 0, 0, 100, 100, 1000, false,
                            10);
    // An animation the handler does not hold: nothing else would tell it.
    GETANIMATIONHDL.NotifyOfDestruction(static_cast<CGUIAnimation*>(&kMove));
    kMove.StartAnimation();
    EXPECT_EQ(nullptr, GETANIMATIONHDL.GetAnimation(kMove.GetID()));
    // Deleting the object clears the move's pointer by itself. The steps that follow and the stop
    // then run with no object.
    delete pkObject;
    EXPECT_EQ(nullptr, kMove.GetAnimatedObject());
    Run(50);
    kMove.StopAnimation();
}
