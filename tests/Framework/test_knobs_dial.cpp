// The circular slider and the knob on the recording wrapper: pointer angles
// against a table of Python's math.atan2, angles to values and back for
// both bases, clamping, equal start and end angles, smooth control, turning
// along an axis, key steps, images and knob sizes, drawing by state and the
// knob's colours and indicator line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUICircularSlider.h"
#include "GUIKnob.h"
#include "GUIProperties.h"
#include "GUIValue.h"

#include "test_knobs_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

// With the base at the minimum, value 0 lies at the start angle -135 and each step adds 27
// degrees; with the base at the maximum the values run the other way, value 0 at 135.
const CGUIRange::Base_t cKnobsDialMin = CGUIRange::BASE_AT_MINIMUM;
const CGUIRange::Base_t cKnobsDialMax = CGUIRange::BASE_AT_MAXIMUM;

/// The object's centre: both dials stand at (10, 20) and are 200 x 200.
const float cvCX = 110.0f;
// 20 + 200 / 2 = 120; in object coordinates the centre is (100, 100), which the knob rectangle
// checks use.
const float cvCY = 120.0f;

/// A pointer 50 pixels from the centre at the angle (0 up, clockwise).
void PointerAt(float vDegrees, float& rvX, float& rvY)
{
    // Screen y grows downwards, so x adds 50 sin a and y subtracts 50 cos a: 0 degrees gives (110,
    // 70), 90 degrees gives (160, 120).
    const double dRadians = vDegrees * 3.14159265358979 / 180.0;
    rvX = cvCX + static_cast<float>(50.0 * std::sin(dRadians));
    rvY = cvCY - static_cast<float>(50.0 * std::cos(dRadians));
}

class DialTest : public CKnobTestBase
{
protected:
    std::unique_ptr<CGUICircularSlider> Slider(CGUIRange::Base_t eBase = cKnobsDialMin, int iValue = 0)
    {
        // Both dials span -135 to 135 over the values 0 to 10 in steps of 1, so one step is 270 /
        // 10 = 27 degrees; the slider's knob runs on a circle of radius 80.
        return std::unique_ptr<CGUICircularSlider>(new CGUICircularSlider(
            nullptr, 10, 20, 200, 200, 80, -135, 135, iValue, 0, 10, 1, eBase, Handle(3)));
    }
    std::unique_ptr<CGUIKnob> Knob(CGUIRange::Base_t eBase = cKnobsDialMin, int iValue = 5)
    {
        // The guard lives until the knob is built, so the knob starts without standard images and
        // draws itself as an ellipse and a line, as the drawing tests expect.
        CNoStandardImages kOff;
        return std::unique_ptr<CGUIKnob>(
            new CGUIKnob(nullptr, 10, 20, 200, 200, -135, 135, iValue, 0, 10, 1, eBase, Handle(4)));
    }
    /// The middle of the circular slider's knob, relative to the slider.
    static std::vector<float> KnobCentre(const CGUICircularSlider& rkSlider)
    {
        // The rectangle is in slider coordinates, so the centre of a 200 x 200 slider is (100,
        // 100) here, not (110, 120).
        const CGUIRect& rkKnob = rkSlider.GetKnobRect();
        return {(rkKnob.GetX1() + rkKnob.GetX2()) / 2.0f, (rkKnob.GetY1() + rkKnob.GetY2()) / 2.0f};
    }
};

TEST_F(DialTest, PointerAnglesFollowAtan2FromStraightUpClockwise)
{
    // math.atan2(dy, dx) * 180 / 3.1415927 + 90, less 360 from 180 on.
    struct
    {
        float dx, dy;
        double dAngle;
    } akCases[] = {
        {0, -80, 1.329554464746252e-06}, {80, 0, 90.0},
        {-80, 0, -90.00000265910893},    {50, -50, 45.00000066477723},
        {-50, -50, -44.99999800566829},  {-50, 50, -135.0000019943317},
        {50, 50, 134.99999933522275},    {30, -70, 23.19859150049389},
        {-0.5f, 100, -179.71352482350946}, {0.5f, 100, 179.71352216440053},
        {0, 0, 90.0},                    {-69.28f, -40, -59.999270003259255},
    };
    std::unique_ptr<CGUICircularSlider> pkSlider = Slider();
    std::unique_ptr<CGUIKnob> pkKnob = Knob();
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.dx) + ", " + std::to_string(rkCase.dy));
        // PointerAngle takes offsets from the centre, GetAngle screen coordinates, so the dials
        // get the centre plus the offset. Example: (-0.5, 100) gives atan2 90.29 + 90 = 180.29,
        // which is at least 180 and becomes -179.71; (0, 0) gives atan2 0 + 90 = 90.
        EXPECT_NEAR(CGUICircularSlider::PointerAngle(rkCase.dx, rkCase.dy), rkCase.dAngle, 1e-4);
        EXPECT_NEAR(pkSlider->GetAngle(cvCX + rkCase.dx, cvCY + rkCase.dy), rkCase.dAngle, 1e-4);
        EXPECT_NEAR(pkKnob->GetAngle(cvCX + rkCase.dx, cvCY + rkCase.dy), rkCase.dAngle, 1e-4);
    }
    // Straight down lies at the start of [-180, 180).
    EXPECT_EQ(CGUICircularSlider::PointerAngle(0, 80), -180.0f);
}

TEST_F(DialTest, ACircularSliderMovesToThePointersAngleAndStepsTheValue)
{
    struct
    {
        CGUIRange::Base_t eBase;
        float vPointer;
        int iValue;
    } akCases[] = {
        {cKnobsDialMin, 0, 5},    {cKnobsDialMax, 0, 5},    {cKnobsDialMax, -90, 9},  {cKnobsDialMin, -90, 1},
        {cKnobsDialMin, -135, 0}, {cKnobsDialMin, -170, 0}, {cKnobsDialMin, 170, 10}, {cKnobsDialMax, 170, 0},
        {cKnobsDialMin, 134, 9},  {cKnobsDialMin, 136, 10},
    };
    for (const auto& rkCase : akCases)
    {
        // The value counts whole steps from the start angle, cut down, and is mirrored from 10
        // with the base at the maximum: -90 is 45 degrees past -135, 1.67 steps, so 1, or 10 - 1 =
        // 9; 134 is 9.96 steps, so 9; 136 and 170 lie past the end and clamp to 10, -170 lies
        // before the start and gives 0.
        SCOPED_TRACE(std::to_string(rkCase.eBase) + " at " + std::to_string(rkCase.vPointer));
        std::unique_ptr<CGUICircularSlider> pkSlider = Slider(rkCase.eBase, 3);
        float x, y;
        PointerAt(rkCase.vPointer, x, y);
        // Every pointer event moves it, wherever in the object.
        EXPECT_TRUE(pkSlider->DoButtonDown(x, y));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue);
        // Without smooth control the knob stands at its value's angle.
        const float vValueAngle =
            rkCase.eBase == cKnobsDialMin ? -135.0f + 27.0f * rkCase.iValue : 135.0f - 27.0f * rkCase.iValue;
        EXPECT_FLOAT_EQ(pkSlider->GetAngle(), vValueAngle);
        // Each further event starts again from 3, so every one has to move the value on its own.
        pkSlider->SetValue(CGUIValue(3));
        EXPECT_TRUE(pkSlider->DoClick(x, y));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue);
        pkSlider->SetValue(CGUIValue(3));
        EXPECT_TRUE(pkSlider->DoDrag(1, 1, x, y));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue);
        pkSlider->SetValue(CGUIValue(3));
        EXPECT_TRUE(pkSlider->DoDragEnd(x, y));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue);
    }

    // Up: the knob's middle 80 pixels above the centre (100, 100).
    std::unique_ptr<CGUICircularSlider> pkSlider = Slider();
    // 50 pixels straight up is angle 0, so the knob sits on the radius-80 circle straight above
    // the object centre, at (100, 20).
    pkSlider->DoButtonDown(cvCX, cvCY - 50);
    EXPECT_EQ(pkSlider->GetAngle(), 0.0f);
    EXPECT_NEAR(KnobCentre(*pkSlider)[0], 100.0f, 1e-4);
    EXPECT_NEAR(KnobCentre(*pkSlider)[1], 20.0f, 1e-4);
    // The knob is placed from the start, not only after the first change.
    std::unique_ptr<CGUICircularSlider> pkNew = Slider(cKnobsDialMin, 10);
    // Value 10 is at 135 degrees: 100 + 80 sin 135 and 100 - 80 cos 135 both give about 156.57.
    EXPECT_NEAR(KnobCentre(*pkNew)[0], 100.0f + 80.0f * std::sin(135.0f * 3.14159265f / 180.0f), 1e-3);
    EXPECT_NEAR(KnobCentre(*pkNew)[1], 100.0f - 80.0f * std::cos(135.0f * 3.14159265f / 180.0f), 1e-3);
}

TEST_F(DialTest, TheDefaultCircularSliderSelectsTheMinimumLeftOfItsCentre)
{
    CGUICircularSlider kSlider;
    kSlider.SetWidth(200);
    kSlider.SetHeight(200);
    EXPECT_EQ(kSlider.GetStartAngle(), 0.0f);
    EXPECT_EQ(kSlider.GetEndAngle(), 360.0f);
    EXPECT_EQ(kSlider.GetRadius(), 80.0f);
    EXPECT_EQ(kSlider.GetRange().GetMaxValue(), 10);
    for (float vDegrees : {-1.0f, -45.0f, -90.0f, -179.0f})
    {
        kSlider.SetValue(CGUIValue(7));
        float x, y;
        PointerAt(vDegrees, x, y);
        // Subtracting (10, 20) moves the points around (100, 100), this slider's centre; every
        // angle from -1 to -179 lies before the start angle 0 and selects 0.
        kSlider.DoClick(x - 10, y - 20);
        EXPECT_EQ(kSlider.GetRange().GetValue(), 0) << vDegrees;
    }
    // (150, 100) is 50 to the right of that centre, angle 90: 90 / 360 x 10 = 2.5 steps, cut to 2.
    kSlider.DoClick(150, 100);
    EXPECT_EQ(kSlider.GetRange().GetValue(), 2);
}

TEST_F(DialTest, EqualStartAndEndAnglesSelectTheBaseEnd)
{
    std::unique_ptr<CGUICircularSlider> pkSlider = Slider(cKnobsDialMin, 4);
    // An end equal to the start leaves no span, and the value goes to the base end at once: 0
    // here, 10 for the slider based at the maximum; no drag angle moves either afterwards.
    pkSlider->SetEndAngle(-135);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
    std::unique_ptr<CGUICircularSlider> pkAtMaximum = Slider(cKnobsDialMax, 4);
    pkAtMaximum->SetStartAngle(135);
    EXPECT_EQ(pkAtMaximum->GetRange().GetValue(), 10);
    for (float vDegrees : {-170.0f, -90.0f, 0.0f, 90.0f, 170.0f})
    {
        float x, y;
        PointerAt(vDegrees, x, y);
        pkSlider->DoDrag(0, 0, x, y);
        pkAtMaximum->DoDrag(0, 0, x, y);
        EXPECT_EQ(pkSlider->GetRange().GetValue(), 0) << vDegrees;
        EXPECT_EQ(pkAtMaximum->GetRange().GetValue(), 10) << vDegrees;
    }
}

TEST_F(DialTest, SmoothControlKeepsTheKnobUnderThePointerWhileTheValueSteps)
{
    for (bool bSmooth : {false, true})
    {
        SCOPED_TRACE(bSmooth);
        std::unique_ptr<CGUICircularSlider> pkSlider = Slider();
        pkSlider->SetSmoothControl(bSmooth);
        for (float vDegrees : {10.0f, 20.0f})
        {
            float x, y;
            PointerAt(vDegrees, x, y);
            pkSlider->DoDrag(0, 0, x, y);
            // 145 / 270 x 10 = 5.4 and 155 / 270 x 10 = 5.7: both 5.
            EXPECT_EQ(pkSlider->GetRange().GetValue(), 5);
            // Smooth control leaves the knob at the pointer's 10 or 20 degrees; without it the
            // knob snaps to value 5's angle, -135 + 5 x 27 = 0.
            EXPECT_NEAR(pkSlider->GetAngle(), bSmooth ? vDegrees : 0.0f, 1e-3);
            // Taking 90 off turns the 0-up clockwise angle into one measured from the x axis, and
            // 0.017453292 is pi / 180; at 20 degrees, 100 + 80 cos(-70 degrees) is about 127.36.
            const float vRadians = (pkSlider->GetAngle() - 90.0f) * 0.017453292f;
            EXPECT_NEAR(KnobCentre(*pkSlider)[0], 100.0f + 80.0f * std::cos(vRadians), 1e-3);
        }
    }
}

TEST_F(DialTest, KeysAndNewLimitsMoveTheDialsToTheirValuesAngle)
{
    std::unique_ptr<CGUICircularSlider> pkSlider = Slider(cKnobsDialMin, 5);
    std::unique_ptr<CGUIKnob> pkKnob = Knob(cKnobsDialMin, 5);
    pkSlider->SetSmoothControl(true);
    pkKnob->SetSmoothControl(true);
    // Increase steps 5 to 6 and, though smooth control is on, puts each dial at value 6's angle,
    // -135 + 6 x 27 = 27.
    EXPECT_FALSE(pkSlider->Increase());
    EXPECT_FALSE(pkKnob->Increase());
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(), 27.0f);
    EXPECT_FLOAT_EQ(pkKnob->GetSmoothAngle(), 27.0f);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 27.0f);
    // The next turn starts there: 3 pixels on along the axis stay within 6.
    pkKnob->SetAxisControl(true);
    // The horizontal drag adds 3 degrees to 27, giving 30, still inside value 6's step from 27 to
    // 54.
    pkKnob->DoDrag(3, 0, 0, 0);
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 6);
    // Decrease brings the slider back to 5, at -135 + 5 x 27 = 0.
    EXPECT_FALSE(pkSlider->Decrease());
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(), 0.0f);
    // Value 5 of 0 ... 20.
    pkSlider->SetRange(0, 20);
    // Over 0 to 20 one step is 270 / 20 = 13.5 degrees: the slider's value 5 is at -135 + 67.5 =
    // -67.5, and the knob's value 6 at -135 + 81 = -54.
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(), -67.5f);
    pkKnob->SetRange(0, 20);
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), -54.0f);
}

TEST_F(DialTest, TheCircularSlidersKnobSizeAndImagesByState)
{
    // From the standard images: the size the property gives (16, above the
    // minimum 10), not the knob image's.
    std::unique_ptr<CGUICircularSlider> pkStandard = Slider();
    ImageResource_t ae[5];
    pkStandard->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ((std::vector<int>{ae[0], ae[1], ae[2], ae[3], ae[4]}), (std::vector<int>{-24, -23, -22, -21, 0}));
    EXPECT_EQ(pkStandard->GetKnobSize(), 16.0f);
    pkStandard.reset();
    // Destroying the slider releases every standard image it requested.
    EXPECT_NO_RESOURCE_REQUESTS();

    CNoStandardImages kOff;
    // Highlighted while grayed out: the event handler allows it only to an
    // object that stays highlightable.
    struct CHighlightable : CGUICircularSlider
    {
        CHighlightable()
            : CGUICircularSlider(nullptr, 10, 20, 200, 200, 80, -135, 135, 5, 0, 10, 1, cKnobsDialMin, Handle(2))
        {
        }
        bool IsHighlightable() const override { return true; }
    } kSlider;
    // The order is background, normal knob, then the knobs for highlight or focus, for pressing
    // and for the grayed state, as the state table below maps them.
    kSlider.SetImages(Img(IMG_50x20), Img(IMG_20x30), Img(IMG_40x40), Img(IMG_30x10), Img(IMG_8x8));
    // The knob size is the normal knob's height; the knob image unscaled in
    // its square (cut to the image), the background over the object.
    EXPECT_EQ(kSlider.GetKnobSize(), 30.0f);
    Gfx().ClearRecords();
    kSlider.DoDraw();
    EXPECT_EQ(BlitTargets(IMG_50x20), std::vector<std::string>{"10 20 200 200"});
    // Value 5 stands at angle 0, so the 30-pixel knob square is centred 80 above (110, 120), at
    // (110, 40), and starts at (95, 25); the 20 x 30 image keeps its own size there.
    EXPECT_EQ(BlitTargets(IMG_20x30), std::vector<std::string>{"95 25 20 30"});
    struct
    {
        bool bPressed, bHighlighted, bFocussed, bGrayed;
        int iKnob;
    } akStates[] = {{false, false, false, false, IMG_20x30}, {true, true, false, false, IMG_30x10},
                    {false, true, false, true, IMG_40x40},   {false, false, true, false, IMG_40x40},
                    {false, false, false, true, IMG_8x8}};
    // Pressing wins over highlight and highlight over the grayed state; focus alone shows the same
    // image as highlight.
    for (const auto& rkState : akStates)
    {
        SCOPED_TRACE(rkState.iKnob);
        // Each case starts with no pressed, highlighted or focussed object, so no state carries
        // over from the case before.
        SetVisualState(nullptr, false, false, false);
        kSlider.SetGrayedOut(rkState.bGrayed);
        SetVisualState(&kSlider, rkState.bPressed, rkState.bHighlighted, rkState.bFocussed);
        Gfx().ClearRecords();
        kSlider.DoDraw();
        EXPECT_EQ(BlitIDs(), (std::vector<int>{IMG_50x20, rkState.iKnob}));
    }
    SetVisualState(nullptr, false, false, false);
    // A knob image smaller than the minimum size.
    kSlider.SetImages(DUMMY_IMAGE, Img(IMG_8x8), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // The 8 x 8 knob image is below the minimum 10, so the size is raised to 10.
    EXPECT_EQ(kSlider.GetKnobSize(), 10.0f);
    // The images replaced here are no longer counted; one entry with one request is left.
    EXPECT_EQ(RequestCounts(), "image 5:1");

    // A copy holds its own requests.
    std::unique_ptr<CGUICircularSlider> pkCopy(new CGUICircularSlider(kSlider));
    // The copy requests the same image again, so the count rises to 2, and it takes over the knob
    // rectangle and the value.
    EXPECT_EQ(RequestCounts(), "image 5:2");
    EXPECT_EQ(pkCopy->GetKnobRect(), kSlider.GetKnobRect());
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 5);
    // The knob rectangle's argument is not used.
    const CGUIRect kKnob = kSlider.GetKnobRect();
    kSlider.CalculateKnobRect(-7);
    EXPECT_EQ(kSlider.GetKnobRect(), kKnob);
}

TEST_F(DialTest, AKnobTurnsOnlyByDraggingAroundItsCentre)
{
    std::unique_ptr<CGUIKnob> pkKnob = Knob(cKnobsDialMin, 2);
    // A knob is not highlightable, and button down and click both return false and leave the value
    // at 2.
    EXPECT_FALSE(pkKnob->IsHighlightable());
    float x, y;
    PointerAt(0, x, y);
    EXPECT_FALSE(pkKnob->DoButtonDown(x, y));
    EXPECT_FALSE(pkKnob->DoClick(x, y));
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 2);
    struct
    {
        CGUIRange::Base_t eBase;
        float vPointer;
        int iValue;
        float vDrawn;
    } akCases[] = {
        {cKnobsDialMin, 0, 5, 0},      {cKnobsDialMin, -135, 0, -135}, {cKnobsDialMin, 100, 8, 81},
        {cKnobsDialMin, 179, 10, 135}, {cKnobsDialMax, -90, 9, -108},
    };
    // As with the slider, whole steps from -135 are cut down and mirrored for the maximum base,
    // and without smooth control the drawn angle is the value's: 100 is 8.7 steps, value 8, drawn
    // at -135 + 216 = 81; with the base at the maximum, -90 gives 10 - 1 = 9, drawn at 135 - 243 =
    // -108; 179 clamps to 10 at 135.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.eBase) + " at " + std::to_string(rkCase.vPointer));
        std::unique_ptr<CGUIKnob> pkTurned = Knob(rkCase.eBase, 2);
        PointerAt(rkCase.vPointer, x, y);
        EXPECT_TRUE(pkTurned->DoDrag(0, 0, x, y));
        EXPECT_EQ(pkTurned->GetRange().GetValue(), rkCase.iValue);
        EXPECT_FLOAT_EQ(pkTurned->GetDrawAngle(), rkCase.vDrawn);
        // Reset to 2 so that DoDragEnd has to set the value itself.
        pkTurned->SetValue(CGUIValue(2));
        EXPECT_TRUE(pkTurned->DoDragEnd(x, y));
        EXPECT_EQ(pkTurned->GetRange().GetValue(), rkCase.iValue);
    }

    // Up: the indicator from the rim (50 above the centre) 15 inwards.
    PointerAt(0, x, y);
    pkKnob->DoDrag(0, 0, x, y);
    Gfx().ClearRecords();
    pkKnob->DoDraw();
    // The ellipse spans 100 x 100 around the centre (110, 120), so its top is at y 70, where the
    // indicator starts.
    EXPECT_EQ(Gfx().m_kCalls, (std::vector<std::string>{"Ellipse 60 70 160 170 1", "Line 110 70 110 85 255"}));
}

TEST_F(DialTest, AlongAnAxisEachPixelTurnsTheKnobOneDegree)
{
    struct
    {
        CE::Orientation_t eOrientation;
        float dx, dy;
        bool bSmooth;
        float vTurned, vDrawn;
        int iValue;
    } akCases[] = {
        {CE::OR_HORIZONTAL, 30, 0, false, 30, 27, 6},  {CE::OR_HORIZONTAL, 30, 0, true, 30, 30, 6},
        {CE::OR_VERTICAL, 0, -30, false, 30, 27, 6},   {CE::OR_VERTICAL, 0, 30, true, -30, -30, 3},
        {CE::OR_HORIZONTAL, 0, -30, false, 0, 0, 5},   {CE::OR_HORIZONTAL, 200, 0, true, 135, 135, 10},
        {CE::OR_HORIZONTAL, -500, 9, true, -135, -135, 0},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.eOrientation) + " " + std::to_string(rkCase.dx) + " " +
                     std::to_string(rkCase.dy));
        std::unique_ptr<CGUIKnob> pkKnob = Knob(cKnobsDialMin, 5);
        pkKnob->SetAxisControl(true);
        pkKnob->SetDragOrientation(rkCase.eOrientation);
        // Horizontal drags turn by dx and vertical ones by -dy, one degree a pixel from value 5's
        // angle 0, the other axis ignored and the turn clamped to -135 and 135. 30 degrees is 165
        // / 27 = 6.1 steps, value 6, drawn at 27 without smooth control and at 30 with it; -30 is
        // 105 / 27 = 3.9 steps, value 3.
        pkKnob->SetSmoothControl(rkCase.bSmooth);
        // The pointer's own place plays no part.
        EXPECT_TRUE(pkKnob->DoDrag(rkCase.dx, rkCase.dy, 0, 0));
        EXPECT_TRUE(pkKnob->DoDragEnd(0, 0));
        EXPECT_FLOAT_EQ(pkKnob->GetSmoothAngle(), rkCase.vTurned);
        EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), rkCase.vDrawn);
        EXPECT_EQ(pkKnob->GetRange().GetValue(), rkCase.iValue);
    }
}

TEST_F(DialTest, AKnobWithItsBaseAtTheMaximumShowsTheMaximumAtTheStart)
{
    std::unique_ptr<CGUIKnob> pkKnob = Knob(cKnobsDialMax, 10);
    // With the base at the maximum the drawn angle is 135 - 27 x value: 10 is at -135, 0 at 135
    // and 7 at 135 - 189 = -54.
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), -135.0f);
    pkKnob->SetValue(CGUIValue(0));
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), 135.0f);
    pkKnob->SetValue(CGUIValue(7));
    EXPECT_FLOAT_EQ(pkKnob->GetDrawAngle(), -54.0f);
}

TEST_F(DialTest, TheDefaultKnobDrawsEveryValueAtZeroDegrees)
{
    CNoStandardImages kOff;
    CGUIKnob kKnob;
    kKnob.SetWidth(100);
    kKnob.SetHeight(100);
    // Start and end are both 0, so the values have no span to spread over and every one is drawn
    // at 0.
    EXPECT_EQ(kKnob.GetStartAngle(), 0.0f);
    EXPECT_EQ(kKnob.GetEndAngle(), 0.0f);
    for (int iValue = 0; iValue <= 10; ++iValue)
    {
        kKnob.SetValue(CGUIValue(iValue));
        EXPECT_EQ(kKnob.GetRange().GetValue(), iValue);
        EXPECT_EQ(kKnob.GetDrawAngle(), 0.0f);
    }
    // A turn anywhere selects the base end.
    for (float vDegrees : {-90.0f, 45.0f, 179.0f})
    {
        float x, y;
        PointerAt(vDegrees, x, y);
        // Subtracting (60, 70) moves the points around (50, 50), the middle of this 100 x 100
        // knob.
        kKnob.DoDrag(0, 0, x - 60, y - 70);
        EXPECT_EQ(kKnob.GetRange().GetValue(), 0) << vDegrees;
    }
}

TEST_F(DialTest, TheKnobsColoursAndLineWidthShowInTheDrawing)
{
    std::unique_ptr<CGUIKnob> pkKnob = Knob();
    EXPECT_EQ(pkKnob->GetKnobColor(), 0xFF888888u);
    EXPECT_EQ(pkKnob->GetLineColor(), 0xFFFF0000u);
    pkKnob->SetKnobColor(0xFF112233u);
    pkKnob->SetLineWidth(5);
    // The wrapper's width is set to 1 first, so the recording shows the ellipse drawn at width 1,
    // the switch to the knob's width 5 for the indicator only, and the return to 1 afterwards.
    Gfx().SetLineWidth(1);
    Gfx().ClearRecords();
    pkKnob->DoDraw();
    EXPECT_EQ(Gfx().m_kStyled,
              (std::vector<std::string>{"Ellipse 60 70 160 170 1 color=0xFF112233 width=1", "LineWidth 5",
                                        "Line 110 70 110 85 255 color=0xFFFF0000 width=5", "LineWidth 1"}));
    EXPECT_EQ(Gfx().GetLineWidth(), 1.0f);

    // A colour bound to a property follows it (drawn at the next redraw).
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFF445566u);
    // Binding to the property keeps the link: the property's later value, not the one at binding
    // time, is what GetLineColor and the next drawing give.
    pkKnob->SetLineColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFF778899u);
    EXPECT_EQ(pkKnob->GetLineColor(), 0xFF778899u);
    Gfx().ClearRecords();
    pkKnob->DoDraw();
    EXPECT_EQ(Gfx().StyledStartingWith("Line "),
              std::vector<std::string>{"Line 110 70 110 85 255 color=0xFF778899 width=5"});

    // With a knob image: the background and the knob image over the
    // object, the knob turned by the drawn angle about its middle.
    pkKnob->SetStandardImages();
    // Value 6 is at -135 + 6 x 27 = 27 degrees, the angle in the knob image's blit; with images
    // present no ellipse is drawn.
    pkKnob->SetValue(CGUIValue(6));
    Gfx().ClearRecords();
    pkKnob->DoDraw();
    EXPECT_EQ(Blits(), (std::vector<std::string>{"Blit -75 0 0 100 100 10 20 200 200 255 0 0.5 0.5",
                                                 "Blit -74 0 0 60 50 10 20 200 200 255 27 0.5 0.5"}));
    EXPECT_TRUE(Gfx().CallsStartingWith("Ellipse").empty());
    pkKnob.reset();
    // Destroying the knob releases the standard images it requested.
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
