// The five transition effects: one table of (effect, progress) against the
// geometry, alpha, plane and visibility of source and destination (with a
// missing source or destination as rows), the states the runs end in, the
// dissolve's rate and its tiles step by step, and the dissolve keeping its
// parked objects away from the graphics wrapper.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUITransitionBlend.h"
#include "GUITransitionDissolve.h"
#include "GUITransitionEnterLeave.h"
#include "GUITransitionPush.h"
#include "GUITransitionRotation.h"
#include "test_transition_support.h"

using TransitionTest::CTransitionEnv;
using TransitionTest::CTransitionGfxWrap;
using TransitionTest::Describe;

namespace
{

// Each case keeps a factory rather than an effect, so that every run builds a fresh effect with no
// state left over from an earlier case.
typedef std::function<CGUITransitionBase*()> MakeEffect;

const CGUIEasing::EasingType_t ceLinear = CGUIEasing::EASE_LINEAR;

// Every factory below builds a 1000 ms effect with linear easing. Progress values in the table
// therefore map to milliseconds: 0.25 is 250 ms.
MakeEffect Blend(CGUITransitionBlend::BlendMode_t eMode)
{
    return [eMode] { return new CGUITransitionBlend(1000, eMode, ceLinear, false); };
}
MakeEffect EnterLeave(CGUITransitionEnterLeave::EnterLeaveMode_t eMode)
{
    return [eMode] { return new CGUITransitionEnterLeave(1000, eMode, ceLinear, false); };
}
MakeEffect Push(CGUITransitionPush::PushMode_t eMode)
{
    return [eMode] { return new CGUITransitionPush(1000, eMode, ceLinear, false); };
}
MakeEffect Rotation(CGUITransitionRotation::RotationMode_t eMode)
{
    return [eMode] { return new CGUITransitionRotation(1000, eMode, ceLinear, false); };
}
MakeEffect Dissolve()
{
    return [] { return new CGUITransitionDissolve(1000, false); };
}

// Selects which of the two objects MakeObjects creates. The missing one stays null and is
// described as "deleted".
enum Objects_t
{
    BOTH,
    NO_SOURCE,
    NO_DEST
};

// Members are destroyed in reverse order, so both safe pointers go before the environment and its
// root.
class TransitionEffectsTest : public ::testing::Test
{
protected:
    /// The source at (40, 30) 200 x 100 and the destination at (60, 50)
    /// 120 x 80, children of the 400 x 300 root.
    void MakeObjects(Objects_t eObjects)
    {
        // The source and the destination overlap, and neither contains the other. Their different
        // sizes make it visible in the expected strings whose size an effect uses.
        m_pkSource = eObjects == NO_SOURCE ? nullptr : static_cast<CGUIObject*>(m_kEnv.Add(40, 30, 200, 100));
        m_pkDest = eObjects == NO_DEST ? nullptr : static_cast<CGUIObject*>(m_kEnv.Add(60, 50, 120, 80));
    }
    // Describe prints relative position, size, alpha, and (for objects with a bitmap) plane alpha
    // and angles, then visibility.
    std::string Source() const { return Describe("S", m_pkSource); }
    std::string Dest() const { return Describe("D", m_pkDest); }

    CTransitionEnv m_kEnv;
    // Safe: a source deleted at the end reads null ("deleted").
    CSafeGUIObjectPtr m_pkSource;
    CSafeGUIObjectPtr m_pkDest;
};

// Each row builds its objects, starts the effect, feeds the listed progress values directly
// through UpdateTransition (without the timer), then compares both descriptions. Worked examples:
// shrink at 0.5 halves the source to 100 x 50 about its centre (140, 80), giving (90, 55). Enter
// from the left at 0.25 starts the destination one source width left of the source's x, so 40 -
// 200 * 0.75 = -110. Fade before the middle at 0.49 leaves the source plane at 255 * (1 - 0.49 /
// 0.5) = 5.1, shown as 5.
TEST_F(TransitionEffectsTest, GeometryAlphaAndVisibilityPerStep)
{
    typedef CGUITransitionBlend B;
    typedef CGUITransitionEnterLeave E;
    typedef CGUITransitionPush P;
    typedef CGUITransitionRotation R;
    // One row per check. An empty kSteps list shows the state right after StartTransition.
    struct
    {
        const char* pcName;
        MakeEffect kMake;
        Objects_t eObjects;
        std::vector<float> kSteps;
        std::string kSource;
        std::string kDest;
    } akCases[] = {
        // Cross-fades: 127.5 is truncated.
        {"cross-fade", Blend(B::BLEND_ONLY), BOTH, {0.5f}, "S 40 30 200 100 a255 p127 r0,0 shown",
         "D 60 50 120 80 a255 p127 r0,0 shown"},
        {"cross-fade start", Blend(B::BLEND_ONLY), BOTH, {}, "S 40 30 200 100 a255 p255 r0,0 shown",
         "D 60 50 120 80 a255 p0 r0,0 shown"},
        {"simple cross-fade", Blend(B::BLEND_ONLY_SIMPLE), BOTH, {0.5f}, "S 40 30 200 100 a127 shown",
         "D 60 50 120 80 a127 shown"},
        // Out over the first 500 ms, in over the second.
        {"fade out", Blend(B::BLEND_FADE), BOTH, {0.25f}, "S 40 30 200 100 a255 p127 r0,0 shown",
         "D 60 50 120 80 a255 p0 r0,0 shown"},
        {"fade before the middle", Blend(B::BLEND_FADE), BOTH, {0.25f, 0.49f}, "S 40 30 200 100 a255 p5 r0,0 shown",
         "D 60 50 120 80 a255 p0 r0,0 shown"},
        {"fade at the middle", Blend(B::BLEND_FADE), BOTH, {0.25f, 0.5f}, "S 40 30 200 100 a255 p127 r0,0 shown",
         "D 60 50 120 80 a255 p0 r0,0 shown"},
        {"fade in", Blend(B::BLEND_FADE), BOTH, {0.25f, 0.75f}, "S 40 30 200 100 a255 p127 r0,0 shown",
         "D 60 50 120 80 a255 p127 r0,0 shown"},
        {"fade end", Blend(B::BLEND_FADE), BOTH, {1.0f}, "S 40 30 200 100 a255 p255 r0,0 shown",
         "D 60 50 120 80 a255 p255 r0,0 shown"},
        {"simple fade in", Blend(B::BLEND_FADE_SIMPLE), BOTH, {0.75f}, "S 40 30 200 100 a255 shown",
         "D 60 50 120 80 a127 shown"},
        // Shrink and zoom about the centres; the destination is opaque.
        {"shrink", Blend(B::BLEND_AND_SHRINK), BOTH, {0.5f}, "S 90 55 100 50 a255 p255 r0,0 shown",
         "D 90 70 60 40 a255 p255 r0,0 shown"},
        {"zoom", Blend(B::BLEND_AND_ZOOM), BOTH, {0.5f}, "S -10 5 300 150 a255 p255 r0,0 shown",
         "D 90 70 60 40 a255 p255 r0,0 shown"},
        // Enter and leave, by the source's size.
        {"enter from top, start", EnterLeave(E::ENTER_FROM_TOP), BOTH, {}, "S 40 30 200 100 a255 shown",
         "D 40 -70 120 80 a255 shown"},
        {"enter from top, end", EnterLeave(E::ENTER_FROM_TOP), BOTH, {1.0f}, "S 40 30 200 100 a255 shown",
         "D 40 30 120 80 a255 shown"},
        {"enter from left", EnterLeave(E::ENTER_FROM_LEFT), BOTH, {0.25f}, "S 40 30 200 100 a255 shown",
         "D -110 30 120 80 a255 shown"},
        {"enter from right", EnterLeave(E::ENTER_FROM_RIGHT), BOTH, {0.5f}, "S 40 30 200 100 a255 shown",
         "D 140 30 120 80 a255 shown"},
        {"enter from bottom", EnterLeave(E::ENTER_FROM_BOTTOM), BOTH, {0.5f}, "S 40 30 200 100 a255 shown",
         "D 40 80 120 80 a255 shown"},
        {"leave to right, end", EnterLeave(E::LEAVE_TO_RIGHT), BOTH, {1.0f}, "S 240 30 200 100 a255 shown",
         "D 40 30 120 80 a255 shown"},
        {"leave to left", EnterLeave(E::LEAVE_TO_LEFT), BOTH, {0.5f}, "S -60 30 200 100 a255 shown",
         "D 40 30 120 80 a255 shown"},
        {"leave to top", EnterLeave(E::LEAVE_TO_TOP), BOTH, {0.5f}, "S 40 -20 200 100 a255 shown",
         "D 40 30 120 80 a255 shown"},
        {"leave to bottom", EnterLeave(E::LEAVE_TO_BOTTOM), BOTH, {0.5f}, "S 40 80 200 100 a255 shown",
         "D 40 30 120 80 a255 shown"},
        // Push: the destination's other coordinate stays.
        {"push, start", Push(P::FROM_LEFT), BOTH, {}, "S 40 30 200 100 a255 shown", "D 60 50 120 80 a255 hidden"},
        {"push from left", Push(P::FROM_LEFT), BOTH, {0.5f}, "S 140 30 200 100 a255 shown",
         "D -60 50 120 80 a255 shown"},
        {"push from left, last update", Push(P::FROM_LEFT), BOTH, {1.0f}, "S 240 30 200 100 a255 shown",
         "D 40 50 120 80 a255 shown"},
        {"push from right", Push(P::FROM_RIGHT), BOTH, {0.5f}, "S -60 30 200 100 a255 shown",
         "D 140 50 120 80 a255 shown"},
        {"push from top", Push(P::FROM_TOP), BOTH, {0.5f}, "S 40 80 200 100 a255 shown",
         "D 60 -20 120 80 a255 shown"},
        {"push from bottom", Push(P::FROM_BOTTOM), BOTH, {0.5f}, "S 40 -20 200 100 a255 shown",
         "D 60 80 120 80 a255 shown"},
        // Rotation: the source turns to 90, then the destination from 270.
        {"rotate y cw, first half", Rotation(R::Y_AXIS_CW), BOTH, {0.25f}, "S 40 30 200 100 a255 p255 r0,45 shown",
         "D 60 50 120 80 a255 p255 r0,0 hidden"},
        {"rotate y cw, second half", Rotation(R::Y_AXIS_CW), BOTH, {0.25f, 0.75f},
         "S 40 30 200 100 a255 p255 r0,0 hidden", "D 60 50 120 80 a255 p255 r0,315 shown"},
        {"rotate x cw, half-way", Rotation(R::X_AXIS_CW), BOTH, {0.5f}, "S 40 30 200 100 a255 p255 r0,0 hidden",
         "D 60 50 120 80 a255 p255 r270,0 shown"},
        {"rotate x ccw, first half", Rotation(R::X_AXIS_CCW), BOTH, {0.25f}, "S 40 30 200 100 a255 p255 r-45,0 shown",
         "D 60 50 120 80 a255 p255 r0,0 hidden"},
        {"rotate x ccw, second half", Rotation(R::X_AXIS_CCW), BOTH, {0.75f}, "S 40 30 200 100 a255 p255 r0,0 hidden",
         "D 60 50 120 80 a255 p255 r45,0 shown"},
        {"rotate y ccw, second half", Rotation(R::Y_AXIS_CCW), BOTH, {0.75f}, "S 40 30 200 100 a255 p255 r0,0 hidden",
         "D 60 50 120 80 a255 p255 r0,45 shown"},
        // The dissolve parks the destination, then swaps: the source goes.
        {"dissolve, start", Dissolve(), BOTH, {}, "S 40 30 200 100 a255 shown", "D 3.40282e+38 50 120 80 a255 shown"},
        {"dissolve, first step", Dissolve(), BOTH, {0.05f}, "S 3.40282e+38 30 200 100 a255 shown",
         "D 60 50 120 80 a255 shown"},
        // A missing object is skipped; without a source the distance is the
        // root's size and the destination's own place the reference.
        {"cross-fade without destination", Blend(B::BLEND_ONLY), NO_DEST, {0.5f},
         "S 40 30 200 100 a255 p127 r0,0 shown", "D deleted"},
        {"shrink without source", Blend(B::BLEND_AND_SHRINK), NO_SOURCE, {0.5f}, "S deleted",
         "D 90 70 60 40 a255 p255 r0,0 shown"},
        {"enter without source", EnterLeave(E::ENTER_FROM_LEFT), NO_SOURCE, {}, "S deleted",
         "D -340 50 120 80 a255 shown"},
        {"enter without source, half-way", EnterLeave(E::ENTER_FROM_LEFT), NO_SOURCE, {0.5f}, "S deleted",
         "D -140 50 120 80 a255 shown"},
        {"enter without source, end", EnterLeave(E::ENTER_FROM_TOP), NO_SOURCE, {1.0f}, "S deleted",
         "D 60 50 120 80 a255 shown"},
        {"leave without source", EnterLeave(E::LEAVE_TO_LEFT), NO_SOURCE, {0.5f}, "S deleted",
         "D 60 50 120 80 a255 shown"},
        {"leave without destination", EnterLeave(E::LEAVE_TO_TOP), NO_DEST, {0.5f}, "S 40 -20 200 100 a255 shown",
         "D deleted"},
        {"push without source", Push(P::FROM_LEFT), NO_SOURCE, {0.5f}, "S deleted", "D -140 50 120 80 a255 shown"},
        {"push without source, end", Push(P::FROM_BOTTOM), NO_SOURCE, {1.0f}, "S deleted",
         "D 60 50 120 80 a255 shown"},
        {"push without destination", Push(P::FROM_TOP), NO_DEST, {0.5f}, "S 40 80 200 100 a255 shown", "D deleted"},
        {"rotate without source, first half", Rotation(R::Y_AXIS_CW), NO_SOURCE, {0.25f}, "S deleted",
         "D 60 50 120 80 a255 p255 r0,0 hidden"},
        {"rotate without source, second half", Rotation(R::Y_AXIS_CW), NO_SOURCE, {0.25f, 0.75f}, "S deleted",
         "D 60 50 120 80 a255 p255 r0,315 shown"},
        {"rotate without destination, second half", Rotation(R::Y_AXIS_CW), NO_DEST, {0.25f, 0.75f},
         "S 40 30 200 100 a255 p255 r0,0 hidden", "D deleted"},
        {"dissolve without destination", Dissolve(), NO_DEST, {0.05f, 0.1f}, "S 3.40282e+38 30 200 100 a255 shown",
         "D deleted"},
    };
    // Every case gets new objects and is cleaned up before the next one, so that no case sees
    // children of another.
    for (const auto& rkCase : akCases)
    {
        MakeObjects(rkCase.eObjects);
        {
            // The inner block destroys the effect before the root drops its children. The effect
            // therefore ends while both objects still exist.
            std::unique_ptr<CGUITransitionBase> pkEffect(rkCase.kMake());
            pkEffect->StartTransition(m_pkSource, m_pkDest, false);
            // An effect that fails to start stops the whole test, since the later checks would be
            // meaningless.
            ASSERT_TRUE(pkEffect->IsActive()) << rkCase.pcName;
            // Steps are applied in order. Several rows pass an earlier step first (0.25, then
            // 0.75) to reach the state of a second half.
            for (float vProgress : rkCase.kSteps) pkEffect->UpdateTransition(vProgress);
            EXPECT_EQ(Source(), rkCase.kSource) << rkCase.pcName;
            EXPECT_EQ(Dest(), rkCase.kDest) << rkCase.pcName;
        }
        // Clears the root so the next MakeObjects starts from an empty tree.
        m_kEnv.Root().RemoveAllChildren();
    }
}

// Here the timer drives each run to its end, so each row shows the state the effect leaves behind
// once it finishes. For example, the cross-fade source is hidden at its own geometry.
TEST_F(TransitionEffectsTest, RunsEndRestoredWithoutSnapshots)
{
    typedef CGUITransitionBlend B;
    typedef CGUITransitionRotation R;
    struct
    {
        const char* pcName;
        MakeEffect kMake;
        Objects_t eObjects;
        std::string kSource;
        std::string kDest;
    } akCases[] = {
        {"cross-fade", Blend(B::BLEND_ONLY), BOTH, "S 40 30 200 100 a255 hidden", "D 60 50 120 80 a255 shown"},
        {"simple cross-fade", Blend(B::BLEND_ONLY_SIMPLE), BOTH, "S 40 30 200 100 a0 hidden",
         "D 60 50 120 80 a255 shown"},
        {"shrink", Blend(B::BLEND_AND_SHRINK), BOTH, "S 40 30 200 100 a255 hidden", "D 60 50 120 80 a255 shown"},
        {"zoom", Blend(B::BLEND_AND_ZOOM), BOTH, "S 40 30 200 100 a255 hidden", "D 60 50 120 80 a255 shown"},
        {"push", Push(CGUITransitionPush::FROM_LEFT), BOTH, "S 40 30 200 100 a255 hidden",
         "D 40 50 120 80 a255 shown"},
        {"leave", EnterLeave(CGUITransitionEnterLeave::LEAVE_TO_RIGHT), BOTH, "S 240 30 200 100 a255 hidden",
         "D 40 30 120 80 a255 shown"},
        {"rotation", Rotation(R::X_AXIS_CCW), BOTH, "S 40 30 200 100 a255 hidden", "D 60 50 120 80 a255 shown"},
        // Without a source the destination still turns in and stays.
        {"rotation without source", Rotation(R::Y_AXIS_CW), NO_SOURCE, "S deleted", "D 60 50 120 80 a255 shown"},
        {"rotation without destination", Rotation(R::Y_AXIS_CW), NO_DEST, "S 40 30 200 100 a255 hidden",
         "D deleted"},
        {"dissolve", Dissolve(), BOTH, "S 40 30 200 100 a255 hidden", "D 60 50 120 80 a255 shown"},
    };
    for (const auto& rkCase : akCases)
    {
        MakeObjects(rkCase.eObjects);
        std::unique_ptr<CGUITransitionBase> pkEffect(rkCase.kMake());
        pkEffect->StartTransition(m_pkSource, m_pkDest, false);
        // Up to 100 steps of 16 ms (1600 ms in all) is well past the 1000 ms duration. The loop
        // stops as soon as the effect reports inactive.
        for (int i = 0; i < 100 && pkEffect->IsActive(); ++i) m_kEnv.Step(16);
        // An effect still active after the loop would make the end-state checks below meaningless.
        ASSERT_FALSE(pkEffect->IsActive()) << rkCase.pcName;
        EXPECT_EQ(Source(), rkCase.kSource) << rkCase.pcName;
        EXPECT_EQ(Dest(), rkCase.kDest) << rkCase.pcName;
        // The effect is released before the children are removed, for the same reason as in the
        // first test.
        pkEffect.reset();
        m_kEnv.Root().RemoveAllChildren();
    }
}

// The blend is started with the third argument true, advanced one 16 ms timer step, then destroyed
// while still running, when the block ends.
TEST_F(TransitionEffectsTest, EarlyDestructionLeavesTheEndStateBehind)
{
    MakeObjects(BOTH);
    {
        CGUITransitionBlend kBlend(1000, CGUITransitionBlend::BLEND_ONLY, ceLinear, false);
        kBlend.StartTransition(m_pkSource, m_pkDest, true);
        m_kEnv.Step(16);
    }
    // Not drawn from an invisible snapshot any more; neither object removed.
    EXPECT_EQ(Source(), "S 40 30 200 100 a255 shown");
    EXPECT_EQ(Dest(), "D 60 50 120 80 a255 shown");
}

// The expected rates fit 21000 / time, truncated and held between 1 and 1000. For example, 2000 ms
// gives 10.5, so 10; 20 ms gives 1050, so 1000; 0 ms gives 1000. For 1000 ms, 21 steps give an
// interval of 1000 / 21 = 47.6, truncated to 47.
TEST_F(TransitionEffectsTest, TheDissolveRunsAboutTwentyOneSteps)
{
    EXPECT_EQ(CGUITransitionDissolve(1000, false).GetFrameRate(), 21u);
    EXPECT_EQ(CGUITransitionDissolve(500, false).GetFrameRate(), 42u);
    EXPECT_EQ(CGUITransitionDissolve(1000, false).GetStepInterval(), 47u);
    struct
    {
        unsigned int uiTime;
        unsigned int uiRate;
    } akRates[] = {{2000, 10}, {21000, 1}, {21001, 1}, {100000, 1}, {0, 1000}, {1, 1000}, {20, 1000}, {100, 210}};
    for (const auto& rkRate : akRates)
    {
        // The time is streamed with each failure to show which row failed.
        EXPECT_EQ(CGUITransitionDissolve::FrameRateFor(rkRate.uiTime), rkRate.uiRate) << rkRate.uiTime;
    }
}

// The destination sits at (5, 10) inside a frame at (5, 10), so on screen it starts at (10, 20).
// Its 100 x 50 area gives tiles of 10 x 5.
TEST_F(TransitionEffectsTest, DissolveTilesSpreadFromTheTopLeftCorner)
{
    // Tiles of 10 x 5 from (10, 20).
    m_pkSource = m_kEnv.Add(0, 0, 400, 300);
    // The frame is a plain composite parent that offsets the destination. It shows that tile
    // rectangles use screen coordinates, not relative ones.
    CGUICompositeObject* pkFrame = m_kEnv.Add(5, 10, 300, 200);
    m_pkDest = m_kEnv.Add(5, 10, 100, 50, 0, pkFrame);
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, m_pkDest, false);
    CTransitionGfxWrap& rkGfx = m_kEnv.Gfx();
    // Each call clears the wrapper's record and runs one dissolve step. The progress value stays
    // 0.5 throughout, since only the step count matters to the tiles. The call returns the
    // rectangles invalidated by that step, as "x1 y1 x2 y2".
    auto kStep = [&] {
        rkGfx.ResetInvalidation();
        kDissolve.UpdateTransition(0.5f);
        return rkGfx.InvalidatedRects();
    };
    EXPECT_EQ(kStep(), std::vector<std::string>{}) << "the first step swaps and invalidates nothing";
    // Each step sets the tiles next to a set one (the seed (0, 0) joins
    // before the walk, but only as a neighbour), in rows from the top.
    EXPECT_EQ(kStep(), (std::vector<std::string>{"20 20 30 25", "10 25 20 30"})); // (1,0) (0,1)
    EXPECT_EQ(kStep(), (std::vector<std::string>{"10 20 20 25", "20 20 30 25", "30 20 40 25", "10 25 20 30",
                                                 "20 25 30 30", "10 30 20 35"})); // (0..2,0) (0..1,1) (0,2)
    // After the third step the set tiles are those with x + y <= 2. So (0, 2) is set, while (3, 0)
    // and (1, 2) are not.
    EXPECT_TRUE(kDissolve.IsTileSet(0, 2));
    EXPECT_FALSE(kDissolve.IsTileSet(3, 0));
    EXPECT_FALSE(kDissolve.IsTileSet(1, 2));
    std::vector<std::string> kFourth = kStep();
    // The tiles with x + y <= 3 are 1 + 2 + 3 + 4 = 10. They are listed from (0, 0) at 10 20 20 25
    // to (0, 3) at 10 35 20 40.
    EXPECT_EQ(kFourth.size(), 10u); // x + y <= 3
    EXPECT_EQ(kFourth.front(), "10 20 20 25");
    EXPECT_EQ(kFourth.back(), "10 35 20 40");
}

TEST_F(TransitionEffectsTest, TheParkedDissolveNeverReachesTheWrapper)
{
    // A redraw after each step, as the main loop does: every invalidated
    // area lies on the screen, so no coordinate near the largest float is
    // ever converted to an integer by clipping or drawing.
    MakeObjects(BOTH);
    // The third StartTransition argument is true here, unlike in the tile test.
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, m_pkDest, true);
    CTransitionGfxWrap& rkGfx = m_kEnv.Gfx();
    unsigned int uiSteps = 0;
    // The cap of 100 keeps a dissolve that never ends from hanging the test.
    while (kDissolve.IsActive() && uiSteps < 100)
    {
        rkGfx.RedrawGUI();
        // Stepping by the dissolve's own interval (47 ms for 1000 ms) lets each timer call perform
        // exactly one step.
        m_kEnv.Step(kDissolve.GetStepInterval());
        ++uiSteps;
        // The walk goes over the wrapper's raw invalidation list, filled since the last redraw.
        // Each rectangle must lie within the 400 x 300 root.
        for (ListNode<CGUIRect>* pkNode = rkGfx.GetInvalidatedRectList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            const CGUIRect& r = pkNode->m_tValue;
            EXPECT_TRUE(r.GetX1() >= 0 && r.GetY1() >= 0 && r.GetX2() <= 400 && r.GetY2() <= 300)
                << r.GetX1() << ' ' << r.GetY1() << ' ' << r.GetX2() << ' ' << r.GetY2() << " at step " << uiSteps;
        }
    }
    // The 21 steps come from the frame rate above, plus one more call that ends the transition.
    EXPECT_EQ(uiSteps, 22u) << "about 21 steps and the end";
    // A last redraw follows the end. The source then reads null through its safe pointer, and the
    // destination is back at its own place and shown.
    rkGfx.RedrawGUI();
    EXPECT_EQ(Source(), "S deleted");
    EXPECT_EQ(Dest(), "D 60 50 120 80 a255 shown");
}

} // namespace
