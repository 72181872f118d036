// Gesture detector: single fingers give nothing, a pinch is recognised at a
// span change of 20 and then reports every change of at least 0.5, a pan is
// recognised at 10 pixels of focus movement and reports wheel deltas
// (horizontal ones with Shift), a fourth finger is refused, and a change of
// fingers starts the recognition again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUIEvent.h"
#include "GUIGestureDetector.h"

#include "GUITestWrappers.h"

namespace
{

typedef CGUIGestureDetector GD;

/// Reports one pointer and describes what came back: "none", "Scale span
/// spanX spanY @x,y" or "Wheel delta mods @x,y".
std::string Report(GD::GestureEventType_t eType, unsigned int uiID, int iX, int iY)
{
    std::unique_ptr<CGUIEvent> pkEvent(
        GD::ProcessEvent(eType, GD::PointerState_t(true, eType == GD::GET_PRIMARY_DOWN, uiID, iX, iY)));
    if (!pkEvent)
    {
        return "none";
    }
    if (pkEvent->GetType() == ET_SCALE)
    {
        const CGUIGestureEvent& rkScale = static_cast<const CGUIGestureEvent&>(*pkEvent);
        return TestSupport::Call("Scale", rkScale.GetSpan(), rkScale.GetSpanX(), rkScale.GetSpanY(), "@") +
               std::to_string(rkScale.GetX()) + "," + std::to_string(rkScale.GetY());
    }
    const CGUIMouseEvent& rkWheel = static_cast<const CGUIMouseEvent&>(*pkEvent);
    EXPECT_EQ(rkWheel.GetType(), ET_MOUSEWHEEL);
    EXPECT_FALSE(rkWheel.IsLeftButtonPressed() || rkWheel.IsRightButtonPressed());
    return TestSupport::Call("Wheel", rkWheel.GetWheelDelta(), rkWheel.GetModifiers(), "@") +
           std::to_string(rkWheel.GetX()) + "," + std::to_string(rkWheel.GetY());
}

/// Fingers 1 at (100, 100) and 2 at (200, 100): span 100, focus (150, 100).
void TwoFingersDown()
{
    EXPECT_EQ(Report(GD::GET_PRIMARY_DOWN, 1, 100, 100), "none");
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_DOWN, 2, 200, 100), "none");
}

TEST(GestureDetector, OneFingerGivesNothing)
{
    EXPECT_EQ(Report(GD::GET_PRIMARY_DOWN, 7, 10, 10), "none");
    for (int i = 1; i <= 50; ++i)
    {
        EXPECT_EQ(Report(GD::GET_MOVE, 7, 10 + 3 * i, 10 - 2 * i), "none");
    }
    EXPECT_EQ(Report(GD::GET_PRIMARY_UP, 7, 160, -90), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 7, 0, 0), "none") << "a lifted finger is not tracked";
}

TEST(GestureDetector, PinchIsRecognisedAtTwentyAndReportsEachChangeSinceTheLastEvent)
{
    TwoFingersDown();
    // The fingers move apart in turns, so the focus returns to 150.
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 93, 100), "none");   // span 107
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 207, 100), "none");  // span 114: below 20
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 90, 100), "none");   // span 117
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 210, 100), "none");  // span 120: a pinch, no event yet
    // Spans are measured from the first one until an event is sent, then
    // from the last event; x and y are the first finger's down position.
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 89, 100), "Scale 21 60.5 0 @100,100");
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 211, 100), "Scale 1 61 0 @100,100");
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 211, 100), "none") << "no change";
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 210, 100), "Scale -1 60.5 0 @100,100");

    // Lifting the second finger starts again; one finger moves nothing.
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_UP, 2, 210, 100), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 50, 100), "none");
    // A new second finger must first be recognised again.
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_DOWN, 3, 150, 100), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 3, 151, 100), "none");
    EXPECT_EQ(Report(GD::GET_PRIMARY_UP, 1, 50, 100), "none");
}

TEST(GestureDetector, PanIsRecognisedAtTenAndGivesWheelDeltas)
{
    TwoFingersDown();
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 106, 100), "none");  // focus moved 3
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 206, 100), "none");  // 6
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 112, 100), "none");  // 9: below 10
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 212, 100), "none");  // 12: a pan
    // Horizontal deltas come with Shift, vertical ones without.
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 118, 100), "Wheel 3 1 @165,100");
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 212, 110), "Wheel 5 0 @165,105");
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 108, 100), "Wheel -5 1 @160,105");
    EXPECT_EQ(Report(GD::GET_PRIMARY_UP, 1, 108, 100), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 300, 300), "none") << "the first finger's lift ends the gesture";
}

TEST(GestureDetector, AFourthFingerIsRefusedAndChangesNothing)
{
    EXPECT_EQ(Report(GD::GET_PRIMARY_DOWN, 1, 0, 0), "none");
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_DOWN, 2, 100, 0), "none");
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_DOWN, 3, 50, 100), "none");
    // Three fingers moving right in turns: a pan after 12 pixels.
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 12, 0), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 2, 112, 0), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 3, 62, 100), "none");
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_DOWN, 4, 500, 500), "none");
    EXPECT_EQ(Report(GD::GET_MOVE, 4, 510, 500), "none") << "not tracked";
    EXPECT_EQ(Report(GD::GET_ADDITIONAL_UP, 4, 510, 500), "none") << "not tracked";
    // The pan goes on: the refused finger neither reset nor moved anything.
    EXPECT_EQ(Report(GD::GET_MOVE, 1, 24, 0), "Wheel 4 1 @66,33");
    EXPECT_EQ(Report(GD::GET_PRIMARY_UP, 1, 24, 0), "none");
}

} // namespace
