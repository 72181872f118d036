// The abstract bar, the base slider and the image slider on the recording
// wrapper: value changes and their notices and redraws, the timed value
// animation on the step-mode clock, the mapping between pointer positions
// and values, the click modes and knob drags, the default look, and the
// image slider's images, knob sizes, states, stretching and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIAbstractBar.h"
#include "GUIBaseSlider.h"
#include "GUISlider.h"
#include "GUIValue.h"

#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

const CGUIRange::Base_t cSlidersMin = CGUIRange::BASE_AT_MINIMUM;
const CGUIRange::Base_t cSlidersMax = CGUIRange::BASE_AT_MAXIMUM;

/// A bar of 0 ... 100 at (10, 20), 100 x 30, that counts OnValueChange and
/// answers it with m_bOwnRedraw.
class CProbeBar : public CGUIAbstractBar
{
public:
    CProbeBar() : CGUIAbstractBar(nullptr, 10, 20, 100, 30, Handle(7)) { SetRange(0, 100); }
    bool OnValueChange() override
    {
        ++m_uiChanges;
        return m_bOwnRedraw;
    }
    unsigned int m_uiChanges = 0;
    bool m_bOwnRedraw = false;
};

/// A bar whose own SetValue never goes above 5 (as a subclass with limits of
/// its own may do).
class CLimitedBar : public CProbeBar
{
public:
    bool SetValue(const CGUIValue& kValue) override
    {
        return CGUIAbstractBar::SetValue(CGUIValue(kValue.ToInt() > 5 ? 5 : kValue.ToInt()));
    }
    using CGUIObject::SetValue;
};

class SliderTest : public CSliderTestBase
{
protected:
    /// Ticks of the bar's interval until it stops animating (at most 20):
    /// the value after each tick.
    std::vector<int> AnimateOut(CGUIAbstractBar& rkBar)
    {
        std::vector<int> kValues;
        for (int i = 0; i < 20 && rkBar.IsAnimating(); ++i)
        {
            Tick(rkBar.GetAnimationInterval());
            kValues.push_back(rkBar.GetRange().GetValue());
        }
        EXPECT_FALSE(rkBar.IsAnimating()) << "still animating after 20 ticks";
        return kValues;
    }
};

// --- abstract bar -----------------------------------------------------------------------------

TEST_F(SliderTest, BarChangesNotifyOnceAndRedrawUnlessTheSubclassRedrawsItself)
{
    CNotificationCapture kCapture;
    CProbeBar kBar;
    kBar.AddValueObserver(&kCapture);
    Gfx().ResetInvalidation();

    // The value it has: nothing at all.
    EXPECT_TRUE(kBar.SetValue(CGUIValue(0)));
    EXPECT_TRUE(kCapture.m_kValues.empty());
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_EQ(kBar.m_uiChanges, 0u);

    // A new value (clamped by the range): one notice from the bar, one redraw.
    EXPECT_TRUE(kBar.SetValue(CGUIValue(150)));
    EXPECT_EQ(kBar.GetRange().GetValue(), 100);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"100@0,0"});
    ASSERT_EQ(kCapture.m_kValues.size(), 1u);
    EXPECT_EQ(kCapture.m_kValues[0].pkSender, &kBar);
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{"10 20 110 50"});
    EXPECT_EQ(kBar.m_uiChanges, 1u);

    // Increase at the maximum changes nothing; below it one step, one
    // notice, one redraw; false in both cases.
    kCapture.Clear();
    Gfx().ResetInvalidation();
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(kBar.GetRange().GetValue(), 100);
    EXPECT_TRUE(kCapture.m_kValues.empty());
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    kBar.SetValue(CGUIValue(99));
    kCapture.Clear();
    Gfx().ResetInvalidation();
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(kBar.GetRange().GetValue(), 100);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"100@0,0"});
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{"10 20 110 50"});

    // A subclass that redraws itself: the notice, but no redraw of the bar.
    kBar.m_bOwnRedraw = true;
    kCapture.Clear();
    Gfx().ResetInvalidation();
    EXPECT_FALSE(kBar.Decrease());
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"99@0,0"});
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());

    // A change of the limits that moves the value is a change as well.
    kCapture.Clear();
    kBar.SetMaxValue(50);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"50@0,0"});
    kBar.RemoveValueObserver(&kCapture);
}

TEST_F(SliderTest, BarAnimationStepsToTheTargetAndAlwaysEnds)
{
    // Speed 1, step 5: the target 12 lies off the grid and becomes 10.
    CNotificationCapture kCapture;
    CProbeBar kBar;
    kBar.SetStepSize(5);
    kBar.AddValueObserver(&kCapture);
    kBar.AnimateToValue(12);
    EXPECT_EQ(kBar.GetTargetValue(), 10);
    EXPECT_TRUE(kBar.IsAnimating());
    EXPECT_EQ(AnimateOut(kBar), (std::vector<int>{5, 10, 10}));
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"5@0,0", "10@0,0"}));
    kBar.RemoveValueObserver(&kCapture);

    // Speed and step 0 (a stream may say so): one unit per step.
    CProbeBar kStill;
    kStill.SetStepSize(0);
    kStill.SetAnimationSpeed(0);
    kStill.AnimateToValue(3);
    EXPECT_EQ(AnimateOut(kStill), (std::vector<int>{1, 2, 3, 3}));

    // A target that the subclass's SetValue cannot reach: the animation ends
    // with the first step that makes no progress.
    CLimitedBar kLimited;
    kLimited.SetAnimationSpeed(2);
    kLimited.AnimateToValue(10);
    EXPECT_EQ(AnimateOut(kLimited), (std::vector<int>{2, 4, 5, 5}));

    // Limits that shrink below the target while it runs clip the target.
    CProbeBar kShrinking;
    kShrinking.SetAnimationSpeed(10);
    kShrinking.AnimateToValue(50);
    Tick(30);
    EXPECT_EQ(kShrinking.GetRange().GetValue(), 10);
    kShrinking.SetMaxValue(25);
    EXPECT_EQ(kShrinking.GetTargetValue(), 25);
    EXPECT_EQ(AnimateOut(kShrinking), (std::vector<int>{20, 25}));

    // A second call while it runs only moves the target; downwards too.
    CProbeBar kBack;
    kBack.SetValue(CGUIValue(40));
    kBack.SetAnimationSpeed(10);
    kBack.AnimateToValue(0);
    Tick(30);
    kBack.AnimateToValue(25);
    EXPECT_EQ(AnimateOut(kBack), (std::vector<int>{25}));

    // An interval the timer cannot serve: the value is set at once.
    CProbeBar kNow;
    kNow.SetAnimationInterval(0);
    kNow.AnimateToValue(7);
    EXPECT_EQ(kNow.GetRange().GetValue(), 7);
    EXPECT_FALSE(kNow.IsAnimating());
}

TEST_F(SliderTest, BarBaseMirrorsTheValueAndItsLevel)
{
    CProbeBar kBar;
    kBar.SetValue(CGUIValue(30));
    kBar.SetBase(cSlidersMax);
    EXPECT_EQ(kBar.GetRange().GetValue(), 70);
    EXPECT_FLOAT_EQ(kBar.GetRange().GetLevel(), 0.7f);
}

// --- base slider: values and pixels -----------------------------------------------------------

TEST_F(SliderTest, PointerPositionsMapToValuesAlongTheTrack)
{
    struct
    {
        CGUIRange::Base_t eBase;
        CE::Orientation_t eOrientation;
        float vAlong;
        int iValue;
    } akCases[] = {
        {cSlidersMin, CE::OR_HORIZONTAL, 100, 50},  {cSlidersMax, CE::OR_HORIZONTAL, 100, 50},
        {cSlidersMax, CE::OR_HORIZONTAL, 8, 100},   {cSlidersMin, CE::OR_HORIZONTAL, 8, 0},
        {cSlidersMin, CE::OR_HORIZONTAL, 192, 100}, {cSlidersMin, CE::OR_HORIZONTAL, -40, 0},
        {cSlidersMax, CE::OR_HORIZONTAL, 500, 0},   {cSlidersMin, CE::OR_HORIZONTAL, 9, 0},
        {cSlidersMax, CE::OR_HORIZONTAL, 9.5f, 99}, {cSlidersMin, CE::OR_VERTICAL, 100, 50},
        {cSlidersMax, CE::OR_VERTICAL, 8, 100},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.eBase) + " " + std::to_string(rkCase.eOrientation) + " at " +
                     std::to_string(rkCase.vAlong));
        const bool bHorizontal = rkCase.eOrientation == CE::OR_HORIZONTAL;
        CGUIBaseSlider kSlider(nullptr, 10, 20, bHorizontal ? 200.0f : 30.0f, bHorizontal ? 30.0f : 200.0f, 0, 0,
                               100, 1, rkCase.eBase, rkCase.eOrientation, Handle(3));
        EXPECT_EQ(kSlider.GetSliderMinPos(), 0.0f);
        EXPECT_EQ(kSlider.GetSliderMaxPos(), 184.0f);
        const float vX = kSlider.GetAbsXPos() + (bHorizontal ? rkCase.vAlong : 15.0f);
        const float vY = kSlider.GetAbsYPos() + (bHorizontal ? 15.0f : rkCase.vAlong);
        EXPECT_EQ(kSlider.GetSliderValue(vX, vY), rkCase.iValue);
        // SetSliderPos sets it and keeps the pointer as the dragging point.
        kSlider.SetSliderPos(vX, vY);
        EXPECT_EQ(kSlider.GetRange().GetValue(), rkCase.iValue);
    }

    // A range of one value maps everything to 0 (then clamped by the range);
    // a track without length (a knob as wide as the slider) maps everything
    // to the minimum instead of dividing by zero.
    CGUIBaseSlider kOne(nullptr, 0, 0, 200, 30, 7, 7, 7, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(4));
    EXPECT_EQ(kOne.GetSliderValue(100, 15), 0);
    for (CGUIRange::Base_t eBase : {cSlidersMin, cSlidersMax})
    {
        CGUIBaseSlider kNoTrack(nullptr, 0, 0, 16, 30, 20, 10, 50, 1, eBase, CE::OR_HORIZONTAL, Handle(5));
        EXPECT_EQ(kNoTrack.GetSliderTrackLength(), 0.0f);
        for (float vX : {-1000.0f, 0.0f, 8.0f, 1000.0f}) EXPECT_EQ(kNoTrack.GetSliderValue(vX, 15), 10);
    }
}

TEST_F(SliderTest, KnobSizesAndTrackLimits)
{
    // The minimum knob size applies along the track only.
    CGUIBaseSlider kHorizontal(nullptr, 0, 0, 200, 30, 0, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    kHorizontal.SetKnobSize(4);
    EXPECT_EQ(kHorizontal.GetKnobSizeHorizontal(), 10.0f);
    EXPECT_EQ(kHorizontal.GetKnobSizeVertical(), 4.0f);
    EXPECT_EQ(kHorizontal.GetSliderMaxPos(), 190.0f);
    CGUIBaseSlider kVertical(nullptr, 0, 0, 30, 200, 0, 0, 100, 1, cSlidersMin, CE::OR_VERTICAL, Handle(4));
    kVertical.SetKnobSize(4);
    EXPECT_EQ(kVertical.GetKnobSizeHorizontal(), 4.0f);
    EXPECT_EQ(kVertical.GetKnobSizeVertical(), 10.0f);
    EXPECT_EQ(kVertical.GetSliderMaxPos(), 190.0f);

    // A distance kept free at both ends; one larger than half the free
    // length swaps the two positions. A change invalidates; none does not.
    CGUIBaseSlider kSlider(nullptr, 0, 0, 200, 30, 0, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(5));
    Gfx().ResetInvalidation();
    kSlider.SetSliderTrackDistance(0);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    kSlider.SetSliderTrackDistance(60);
    EXPECT_EQ(kSlider.GetSliderMinPos(), 60.0f);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 124.0f);
    EXPECT_FALSE(Gfx().InvalidatedRects().empty());
    kSlider.SetSliderTrackDistance(100);
    EXPECT_EQ(kSlider.GetSliderMinPos(), 84.0f);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 100.0f);
    EXPECT_EQ(kSlider.GetSliderTrackLength(), 16.0f);

    // The limits follow the width of a horizontal slider (not its height).
    kSlider.SetSliderTrackDistance(10);
    kSlider.SetWidth(300);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 274.0f);
    kSlider.SetHeight(50);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 274.0f);
    kVertical.SetHeight(100);
    EXPECT_EQ(kVertical.GetSliderMaxPos(), 90.0f);
}

TEST_F(SliderTest, ClicksFollowTheModeAndOnlyTheInnerDrawnKnobCounts)
{
    CGUIBaseSlider kSlider(nullptr, 0, 0, 200, 30, 50, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    kSlider.SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
    EXPECT_EQ(kSlider.GetScrollDistance(), 40);

    // Before the first drawing no press is on the knob.
    EXPECT_FALSE(kSlider.DoButtonDown(100, 15));
    kSlider.DoDraw();
    // Knob 92 ... 108 x 7 ... 23; its 2-pixel rim is not on it.
    EXPECT_EQ(kSlider.GetKnobAbsRect(), CGUIRect(94, 9, 106, 21));
    struct
    {
        float x, y;
        bool bOnKnob;
    } akPresses[] = {{93, 15, false}, {94, 15, true}, {105.5f, 20.5f, true}, {106, 15, false}, {100, 8, false},
                     {100, 21, false}};
    for (const auto& rkPress : akPresses)
    {
        EXPECT_EQ(kSlider.DoButtonDown(rkPress.x, rkPress.y), rkPress.bOnKnob) << rkPress.x << "," << rkPress.y;
    }

    // On the knob: nothing changes; beside it: the scroll distance towards
    // the click, then clamped by the range.
    struct
    {
        float x;
        int iValue;
    } akClicks[] = {{100, 50}, {150, 90}, {190, 100}, {20, 60}};
    for (const auto& rkClick : akClicks)
    {
        EXPECT_TRUE(kSlider.DoClick(rkClick.x, 15)) << rkClick.x;
        EXPECT_EQ(kSlider.GetRange().GetValue(), rkClick.iValue) << rkClick.x;
    }

    // Jump mode sets the value under the pointer.
    kSlider.SetSliderMode(CGUIBaseSlider::SM_JUMPTOCLICK);
    EXPECT_TRUE(kSlider.DoClick(100, 15));
    EXPECT_EQ(kSlider.GetRange().GetValue(), 50);

    // No mode: a warning and nothing else.
    CTraceCapture kTrace;
    kSlider.SetSliderMode(CGUIBaseSlider::SM_NONE);
    EXPECT_FALSE(kSlider.DoClick(150, 15));
    EXPECT_EQ(kSlider.GetRange().GetValue(), 50);
    EXPECT_TRUE(kTrace.Contains("WARNING: invalid state\n"));
}

TEST_F(SliderTest, DraggingMovesTheValueWithThePointerAndTheKnobSnapsBackAtTheEnd)
{
    CGUIBaseSlider kSlider(nullptr, 0, 0, 200, 30, 50, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    kSlider.DoDraw();

    // Grabbed 2 pixels right of where the knob's middle counts (the inner
    // knob's left edge plus half the knob): the value follows that middle,
    // which stays 2 pixels left of the pointer.
    EXPECT_TRUE(kSlider.DoButtonDown(104, 15));
    EXPECT_TRUE(kSlider.DoDrag(50, 0, 152, 15));
    EXPECT_TRUE(kSlider.IsDragging());
    EXPECT_EQ(kSlider.GetRange().GetValue(), 77); // floor((150 - 8) * 100 / 184)
    // While dragging the knob is drawn at the pointer and clicks are ignored.
    EXPECT_EQ(kSlider.CalculateKnobRect(), CGUIRect(142, 7, 158, 23));
    EXPECT_FALSE(kSlider.DoClick(152, 15));
    // Beyond the track the knob stays at its end.
    kSlider.DoDrag(200, 0, 352, 15);
    EXPECT_EQ(kSlider.CalculateKnobRect().GetX1(), 184.0f);
    EXPECT_EQ(kSlider.GetRange().GetValue(), 100);
    EXPECT_TRUE(kSlider.DoDragEnd(352, 15));
    EXPECT_FALSE(kSlider.IsDragging());
    EXPECT_EQ(kSlider.CalculateKnobRect().GetX1(), 184.0f);
    EXPECT_FALSE(kSlider.DoDragEnd(352, 15));

    // A drag that starts beside the knob in jump mode puts the value under
    // the pointer: the offset of the earlier grab is gone.
    kSlider.DoDraw();
    EXPECT_FALSE(kSlider.DoButtonDown(20, 15));
    kSlider.DoDrag(80, 0, 100, 15);
    EXPECT_EQ(kSlider.GetRange().GetValue(), 50);
    kSlider.DoDragEnd(100, 15);

    // Scroll mode: only a drag that started on the knob moves it.
    kSlider.SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
    kSlider.DoDraw();
    EXPECT_FALSE(kSlider.DoButtonDown(20, 15));
    EXPECT_FALSE(kSlider.DoDrag(10, 0, 30, 15));
    EXPECT_EQ(kSlider.GetRange().GetValue(), 50);
    kSlider.DoDragEnd(30, 15);
    EXPECT_TRUE(kSlider.DoButtonDown(100, 15));
    EXPECT_TRUE(kSlider.DoDrag(-50, 0, 50, 15));
    EXPECT_EQ(kSlider.GetRange().GetValue(), 23); // floor((50 + 2 - 8) * 100 / 184)
}

TEST_F(SliderTest, DefaultLookDrawsTheTrackAndTheKnobInTheStateColour)
{
    CGUIBaseSlider kSlider(nullptr, 10, 20, 200, 30, 50, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    const std::vector<std::string> kCalls = {"Line 18 35 202 35 255", "Line 18 30 18 40 255",
                                             "Line 202 30 202 40 255", "Ellipse 102 27 118 43 1",
                                             "Ellipse 104 29 116 41 1"};
    struct
    {
        bool bPressed, bHighlighted, bFocussed;
        const char* pcKnob;
    } akStates[] = {{false, false, false, "0xFFADADAD"},
                    {false, true, false, "0xFFDFDFDF"},
                    {false, false, true, "0xFFDFDFDF"},
                    {true, true, true, "0xFF3D3D3D"}};
    for (const auto& rkState : akStates)
    {
        SCOPED_TRACE(rkState.pcKnob);
        SetVisualState(&kSlider, rkState.bPressed, rkState.bHighlighted, rkState.bFocussed);
        Gfx().ClearRecords();
        EXPECT_TRUE(kSlider.DoDraw());
        EXPECT_EQ(Gfx().m_kCalls, kCalls);
        ASSERT_EQ(Gfx().m_kStyled.size(), 5u);
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NE(Gfx().m_kStyled[i].find("color=0xFF2F2F2F"), std::string::npos) << Gfx().m_kStyled[i];
        }
        EXPECT_NE(Gfx().m_kStyled[4].find(std::string("color=") + rkState.pcKnob), std::string::npos);
    }
    SetVisualState(nullptr, false, false, false);

    // Vertical: the track down the middle.
    CGUIBaseSlider kVertical(nullptr, 10, 20, 30, 200, 0, 0, 100, 1, cSlidersMin, CE::OR_VERTICAL, Handle(4));
    Gfx().ClearRecords();
    kVertical.DoDraw();
    EXPECT_EQ(Gfx().m_kCalls, (std::vector<std::string>{"Line 25 28 25 212 255", "Line 20 28 30 28 255",
                                                         "Line 20 212 30 212 255", "Ellipse 17 20 33 36 1",
                                                         "Ellipse 19 22 31 34 1"}));
}

// --- image slider -----------------------------------------------------------------------------

TEST_F(SliderTest, ImageSliderTakesItsKnobSizeFromTheNormalKnobImage)
{
    {
        CNoStandardImages kOff;
        CGUISlider kPlain(nullptr, 0, 0, 200, 40, 0, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(2));
        EXPECT_EQ(ImagesOf(kPlain), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_EQ(kPlain.GetKnobSizeHorizontal(), 16.0f);
        EXPECT_EQ(kPlain.GetKnobSizeVertical(), 16.0f);

        // Knob 20 x 30: the track limits follow from the width.
        kPlain.SetImages(DUMMY_IMAGE, Img(IMG_20x30), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        EXPECT_EQ(kPlain.GetKnobSizeHorizontal(), 20.0f);
        EXPECT_EQ(kPlain.GetKnobSizeVertical(), 30.0f);
        EXPECT_EQ(kPlain.GetSliderMaxPos(), 180.0f);
        // A knob image narrower than the minimum along the track.
        kPlain.SetImages(DUMMY_IMAGE, Img(IMG_8x8), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        EXPECT_EQ(kPlain.GetKnobSizeHorizontal(), 10.0f);
        EXPECT_EQ(kPlain.GetKnobSizeVertical(), 8.0f);
    }
    // The standard images (without a grayed-out knob), the knob 12 x 18.
    CGUISlider kStandard(nullptr, 0, 0, 200, 40, 0, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    EXPECT_EQ(ImagesOf(kStandard), (std::vector<int>{-24, -23, -22, -21, 0}));
    EXPECT_EQ(kStandard.GetKnobSizeHorizontal(), 12.0f);
    EXPECT_EQ(kStandard.GetKnobSizeVertical(), 18.0f);
    EXPECT_EQ(RequestCounts(), "image -24:1 image -23:1 image -22:1 image -21:1");
}

TEST_F(SliderTest, ImageSliderDrawsBackgroundAndStateKnobStretchedOrNot)
{
    CNoStandardImages kOff;
    // Highlighted while grayed out: the event handler allows it only to an
    // object that stays highlightable.
    struct CHighlightableSlider : CGUISlider
    {
        CHighlightableSlider()
            : CGUISlider(nullptr, 10, 20, 200, 40, 50, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(2))
        {
        }
        bool IsHighlightable() const override { return true; }
    } kSlider;
    kSlider.SetImages(Img(IMG_50x20), Img(IMG_20x30), Img(IMG_40x40), Img(IMG_30x10), Img(IMG_8x8));
    kSlider.SetBackgroundMargin(4);

    // The background keeps its height, centred; the knob its image size at
    // the value (180 x 0.5 = 90 from the left).
    kSlider.DoDraw();
    EXPECT_EQ(BlitTargets(IMG_50x20), std::vector<std::string>{"14 30 192 20"});
    EXPECT_EQ(BlitTargets(IMG_20x30), std::vector<std::string>{"100 25 20 30"});
    EXPECT_EQ(kSlider.GetKnobAbsRect(), CGUIRect(100, 25, 120, 55));

    // Stretched: the background fills the height, the knob as high as the
    // object whatever the image's height.
    Gfx().ClearRecords();
    Gfx().ResetInvalidation();
    kSlider.SetStretchImages(true);
    EXPECT_FALSE(Gfx().InvalidatedRects().empty());
    kSlider.DoDraw();
    EXPECT_EQ(BlitTargets(IMG_50x20), std::vector<std::string>{"14 20 192 40"});
    EXPECT_EQ(BlitTargets(IMG_20x30), std::vector<std::string>{"100 20 20 40"});
    EXPECT_EQ(kSlider.GetKnobAbsRect(), CGUIRect(100, 20, 120, 60));

    // The knob of the state: pressed, highlighted or focussed (over grayed
    // out), grayed out, normal.
    struct
    {
        bool bPressed, bHighlighted, bFocussed, bGrayed;
        int iKnob;
    } akStates[] = {{false, false, false, false, IMG_20x30}, {true, true, false, false, IMG_30x10},
                    {false, true, false, true, IMG_40x40},   {false, false, true, false, IMG_40x40},
                    {false, false, false, true, IMG_8x8}};
    for (const auto& rkState : akStates)
    {
        SCOPED_TRACE(rkState.iKnob);
        SetVisualState(nullptr, false, false, false);
        kSlider.SetGrayedOut(rkState.bGrayed);
        SetVisualState(&kSlider, rkState.bPressed, rkState.bHighlighted, rkState.bFocussed);
        Gfx().ClearRecords();
        kSlider.DoDraw();
        EXPECT_EQ(BlitIDs(), (std::vector<int>{IMG_50x20, rkState.iKnob}));
    }
    SetVisualState(nullptr, false, false, false);

    // Vertical, not stretched: the background keeps its width, centred.
    CGUISlider kVertical(nullptr, 10, 20, 40, 200, 0, 0, 100, 1, cSlidersMin, CE::OR_VERTICAL, Handle(3));
    kVertical.SetImages(Img(IMG_30x10), Img(IMG_20x30), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kVertical.SetBackgroundMargin(5);
    Gfx().ClearRecords();
    kVertical.DoDraw();
    EXPECT_EQ(BlitTargets(IMG_30x10), std::vector<std::string>{"15 25 30 190"});
    EXPECT_EQ(BlitTargets(IMG_20x30), std::vector<std::string>{"20 20 20 30"});
}

TEST_F(SliderTest, ACopyOfAnImageSliderHasNoGrayedOutKnob)
{
    CNoStandardImages kOff;
    CGUISlider kSource(nullptr, 0, 0, 200, 40, 30, 0, 100, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(2));
    kSource.SetImages(Img(1), Img(IMG_20x30), Img(2), Img(3), Img(5));
    kSource.SetStretchImages(true);
    kSource.SetBackgroundMargin(3);
    kSource.GetNinePatch().Assign(1, 2, 3, 4);
    kSource.SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);

    std::unique_ptr<CGUISlider> pkCopy(new CGUISlider(kSource));
    EXPECT_EQ(ImagesOf(*pkCopy), (std::vector<int>{1, IMG_20x30, 2, 3, 0}));
    EXPECT_TRUE(pkCopy->GetStretchImages());
    EXPECT_EQ(pkCopy->GetBackgroundMargin(), 3.0f);
    EXPECT_EQ(pkCopy->GetNinePatch().GetRight(), 4u);
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 30);
    EXPECT_EQ(pkCopy->GetKnobSizeVertical(), 30.0f);
    EXPECT_EQ(pkCopy->GetSliderMode(), CGUIBaseSlider::SM_SCROLLTOCLICK);
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:2 image 5:1 image 6:2");

    // Assignment: the same images, the target's own click mode.
    CGUISlider kTarget(nullptr, 0, 0, 50, 20, 0, 0, 10, 1, cSlidersMin, CE::OR_HORIZONTAL, Handle(3));
    kTarget = kSource;
    EXPECT_EQ(ImagesOf(kTarget), (std::vector<int>{1, IMG_20x30, 2, 3, 0}));
    EXPECT_EQ(kTarget.GetSliderMode(), CGUIBaseSlider::SM_JUMPTOCLICK);
    EXPECT_EQ(kTarget.GetRange().GetValue(), 30);
    pkCopy.reset();
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:2 image 5:1 image 6:2");
}

TEST(SliderImages, SetImagesNeverUnloadsAnImageItKeeps)
{
    CResourceTestScope<> kScope;
    kScope.Images().Add(1, 8, 8);
    kScope.Images().Add(2, 10, 12);
    kScope.Images().Add(3, 11, 13);
    {
        CNoStandardImages kOff;
        CGUISlider kSlider(nullptr, 0, 0, 100, 20, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                           CGUICommonEnums::OR_HORIZONTAL, Handle(1));
        kSlider.SetImages(Img(1), Img(2), Img(2), DUMMY_IMAGE, DUMMY_IMAGE);
        kScope.Gfx().ClearRecords();
        // Image 1 stays the background, image 2 the highlighted knob.
        kSlider.SetImages(Img(1), Img(3), Img(2), DUMMY_IMAGE, DUMMY_IMAGE);
        EXPECT_TRUE(kScope.Gfx().CallsStartingWith("UnloadImg").empty());
        EXPECT_EQ(kScope.Gfx().CallsStartingWith("LoadImg").size(), 1u);
        EXPECT_EQ(kSlider.GetKnobSizeVertical(), 13.0f);
        // The same images again: no load, no unload.
        kScope.Gfx().ClearRecords();
        kSlider.SetImages(Img(1), Img(3), Img(2), DUMMY_IMAGE, DUMMY_IMAGE);
        EXPECT_TRUE(kScope.Gfx().CallsStartingWith("UnloadImg").empty());
        EXPECT_TRUE(kScope.Gfx().CallsStartingWith("LoadImg").empty());
    }
    // Destroyed: each image unloaded once.
    EXPECT_EQ(kScope.Gfx().CallsStartingWith("UnloadImg"),
              (std::vector<std::string>{"UnloadImg 1", "UnloadImg 3", "UnloadImg 2"}));
    EXPECT_NO_RESOURCE_REQUESTS();
    CGUIComponentManager::GetInstance().DeleteProperties();
}

} // namespace
