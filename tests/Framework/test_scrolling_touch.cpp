// The touch scroll view on the step-mode clock: dragging along the
// destination axis only, the kinetic run-out (its speeds against the
// easing-functions package of the npm registry), bouncing or stopping at the
// ends, snapping a child's centre to the destination with inertia, clicks,
// presses that stop every animation, and the search for the closest child.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIScrollBar.h"
#include "GUITouchScrollView.h"
#include "GUIValue.h"

#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;
typedef CGUIScrollView SV;

class TouchScrollTest : public CSliderTestBase
{
protected:
    void TearDown() override
    {
        Events().SetFocussedObject(nullptr);
        Events().SetMouseWasUsed(false);
        m_pkView.reset();
        CSliderTestBase::TearDown();
    }
    /// A view of 200 x 300 whose items (iItems of vItemWidth x 50, the first
    /// at y 5, IDs 100 on) have their centres at 30, 80, 130, ...
    CGUITouchScrollView* Build(CE::AxisAlignment_t eAxis, float vDestination, int iItems = 10,
                               float vItemWidth = 150)
    {
        m_pkView.reset(new CGUITouchScrollView(nullptr, 0, 0, 200, 300, Handle(1)));
        m_pkView->SetDestination(eAxis, vDestination);
        m_kItems.clear();
        for (int i = 0; i < iItems; ++i)
        {
            CGUIObject* pkItem = new CGUIObject(nullptr, 0, 5.0f + 50.0f * i, vItemWidth, 50, Handle(100 + i));
            m_pkView->AddObject(pkItem);
            m_kItems.push_back(pkItem);
        }
        return m_pkView.get();
    }
    int Vertical() const { return m_pkView->GetVerticalScrollbar()->GetRange().GetValue(); }
    int Horizontal() const { return m_pkView->GetHorizontalScrollbar()->GetRange().GetValue(); }
    /// Presses at (10, 150), then one drag step of dy every uiStep ms, then
    /// releases after uiRelease ms more.
    void Fling(float vDY, int iSteps, unsigned int uiStep, unsigned int uiRelease)
    {
        m_pkView->DoButtonDown(10, 150);
        for (int i = 0; i < iSteps; ++i)
        {
            Tick(uiStep);
            m_pkView->DoDrag(0, vDY, 10, 150);
        }
        if (uiRelease > 0) Tick(uiRelease);
        m_pkView->DoDragEnd(10, 150);
    }
    /// The bar's move on each tick of 25 ms until the animation ends.
    std::vector<int> RunOut(int iMaxTicks = 200)
    {
        std::vector<int> kMoves;
        for (int i = 0; i < iMaxTicks && m_pkView->IsAnimating(); ++i)
        {
            const int iBefore = Vertical();
            Tick(25);
            kMoves.push_back(Vertical() - iBefore);
        }
        return kMoves;
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    std::unique_ptr<CGUITouchScrollView> m_pkView;
    std::vector<CGUIObject*> m_kItems;
};

TEST_F(TouchScrollTest, DefaultsOfANewView)
{
    CGUITouchScrollView kView;
    EXPECT_EQ(kView.GetScrollingInertia(), 3.0f);
    EXPECT_FALSE(kView.IsDisabled());
    EXPECT_EQ(kView.GetDestinationDirection(), CE::AA_NONE);
    EXPECT_EQ(kView.GetDestinationPosition(), -1.0f);
    EXPECT_TRUE(kView.ScrollsToImmediateChildrenOnly());
    EXPECT_EQ(kView.GetEasingType(), CGUIEasing::EASE_LINEAR);
    EXPECT_EQ(kView.GetEasingDuration(), 2000.0f);
    EXPECT_EQ(kView.GetElementIndexOfActiveObject(), -1);
    EXPECT_EQ(ToStd(kView.GetXMLTag()), "GUITouchScrollView");
}

TEST_F(TouchScrollTest, ACopyHasPartsOfItsOwnAndTheTouchSettings)
{
    Build(CE::AA_HORIZONTAL, 40.0f);
    m_pkView->SetScrollingInertia(5.0f);
    m_pkView->SetKineticScrolling(false, true);
    m_pkView->SetBounceBackFactor(0.5f);
    m_pkView->SetEasing(CGUIEasing::EASE_IN_SINE, 300.0f);
    m_pkView->ScrollToObject(m_kItems[1]);
    CGUITouchScrollView kCopy(*m_pkView);
    EXPECT_NE(kCopy.GetContainer(), m_pkView->GetContainer());
    EXPECT_EQ(kCopy.GetContainer()->GetNumberOfChildren(), 0u);
    EXPECT_EQ(kCopy.GetScrollingInertia(), 5.0f);
    EXPECT_EQ(kCopy.GetDestinationDirection(), CE::AA_HORIZONTAL);
    EXPECT_EQ(kCopy.GetDestinationPosition(), 40.0f);
    EXPECT_TRUE(kCopy.HasKineticScrollingHorizontal());
    EXPECT_EQ(kCopy.GetBounceBackFactor(), 0.5f);
    EXPECT_EQ(kCopy.GetEasingType(), CGUIEasing::EASE_IN_SINE);
    EXPECT_EQ(kCopy.GetEasingDuration(), 300.0f);
    EXPECT_EQ(kCopy.GetActiveObject(), nullptr);
    EXPECT_EQ(ToStd(kCopy.GetXMLTag()), "GUITouchScrollView");
}

TEST_F(TouchScrollTest, ADragMovesTheContentAlongTheDestinationAxisOnly)
{
    struct
    {
        CE::AxisAlignment_t eAxis;
        int iVertical, iHorizontal;
    } akCases[] = {{CE::AA_NONE, 0, 0}, {CE::AA_VERTICAL, 30, 0}, {CE::AA_HORIZONTAL, 0, 20}, {CE::AA_BOTH, 30, 20}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.eAxis);
        Build(rkCase.eAxis, -1.0f, 10, 300);
        m_pkView->SetKineticScrolling(true, true);
        EXPECT_TRUE(m_pkView->DoButtonDown(50, 50));
        Tick(20);
        EXPECT_TRUE(m_pkView->DoDrag(-20, -30, 30, 20));
        EXPECT_EQ(Vertical(), rkCase.iVertical);
        EXPECT_EQ(Horizontal(), rkCase.iHorizontal);
        EXPECT_EQ(m_pkView->GetContainer()->GetRelYPos(), -static_cast<float>(rkCase.iVertical));
        // A release of a drag that moved nothing does not coast.
        EXPECT_TRUE(m_pkView->DoDragEnd(30, 20));
        EXPECT_EQ(m_pkView->IsAnimating(), rkCase.eAxis != CE::AA_NONE);
    }
    // Without a destination a click is not the view's.
    Build(CE::AA_NONE, 100.0f);
    Events().SetMouseWasUsed(true);
    EXPECT_FALSE(m_pkView->DoClick(10, 10));
    EXPECT_FALSE(m_pkView->DoDragEnd(10, 10)) << "no drag is active";
}

TEST_F(TouchScrollTest, AFastReleaseCoastsWithTheRunOutCurve)
{
    // One drag step of -70 px in 20 ms: 35 px per step at the release. The
    // speed then follows 35 x (1 - Quadratic.Out(t / 500)) of the
    // easing-functions package (npm), t counted from the last drag step,
    // every 25 ms; the bar moves by its whole pixels.
    Build(CE::AA_VERTICAL, -1.0f, 40);
    m_pkView->SetKineticScrolling(true, false);
    m_pkView->SetEasing(CGUIEasing::EASE_OUT_QUAD, 500.0f);
    Fling(-70, 1, 20, 0);
    EXPECT_EQ(Vertical(), 70);
    EXPECT_EQ(m_pkView->GetScrollAnimationDirection(), CE::AA_VERTICAL);
    const std::vector<int> kMoves = RunOut();
    EXPECT_EQ(kMoves, (std::vector<int>{31, 28, 25, 22, 19, 17, 14, 12, 10, 8, 7, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(m_pkView->IsAnimating());
    EXPECT_EQ(m_pkView->GetScrollAnimationDirection(), CE::AA_NONE);

    // Drag steps closer than 20 ms measure the speed as well: a flick coasts.
    Build(CE::AA_VERTICAL, -1.0f, 40);
    m_pkView->SetKineticScrolling(true, false);
    Fling(-10, 4, 5, 0);
    EXPECT_EQ(Vertical(), 40);
    ASSERT_TRUE(m_pkView->IsAnimating());
    Tick(25);
    EXPECT_GT(Vertical(), 40);

    // Without kinetic scrolling on the axis a release does not coast.
    Build(CE::AA_VERTICAL, -1.0f, 40);
    Fling(-70, 1, 20, 0);
    EXPECT_FALSE(m_pkView->IsAnimating());
}

TEST_F(TouchScrollTest, ARunOutWithoutDurationEndsAtOnce)
{
    for (float vDuration : {0.0f, -50.0f})
    {
        SCOPED_TRACE(vDuration);
        Build(CE::AA_VERTICAL, -1.0f, 40);
        m_pkView->SetKineticScrolling(true, false);
        m_pkView->SetEasing(CGUIEasing::EASE_OUT_QUAD, vDuration);
        Fling(-70, 1, 20, 0);
        // No speed to hand to the bar (the curve would divide by 0): the
        // first step ends the run-out where the drag left the content.
        EXPECT_EQ(RunOut(), std::vector<int>{0});
        EXPECT_EQ(Vertical(), 70);
    }
}

TEST_F(TouchScrollTest, AtTheEndOfTheRangeTheRunOutStopsOrBouncesBack)
{
    for (float vBounce : {0.0f, 0.5f})
    {
        SCOPED_TRACE(vBounce);
        // Range 0 ... 205; the fling leaves the content at 190.
        Build(CE::AA_VERTICAL, -1.0f);
        m_pkView->SetKineticScrolling(true, false);
        m_pkView->SetBounceBackFactor(vBounce);
        m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(150));
        Fling(-40, 1, 20, 0);
        ASSERT_EQ(Vertical(), 190);
        const std::vector<int> kMoves = RunOut();
        if (vBounce == 0.0f)
        {
            EXPECT_EQ(Vertical(), 190) << "stops instead of leaving the range";
        }
        else
        {
            ASSERT_FALSE(kMoves.empty());
            EXPECT_EQ(kMoves[0], -9) << "20 px per step turned back at half the speed";
            EXPECT_LT(Vertical(), 190);
        }
        EXPECT_FALSE(m_pkView->IsAnimating());
    }
}

TEST_F(TouchScrollTest, SnappingMovesAThirdOfTheRemainingWayAtLeastAPixel)
{
    Build(CE::AA_VERTICAL, 100.0f);
    // Item 2's centre is at 130: 30 pixels below the destination.
    m_pkView->ScrollToObjectAnimated(m_kItems[2]);
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[2]);
    EXPECT_EQ(m_pkView->GetElementIndexOfActiveObject(), 2);
    EXPECT_EQ(RunOut(), (std::vector<int>{10, 6, 4, 3, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(m_kItems[2]->GetCurrentAbsYPosCenter(), 100.0f);
    EXPECT_EQ(Events().GetFocussedObject(), m_kItems[2]);

    // Within a pixel of the destination: active and focused, no animation.
    Events().SetFocussedObject(nullptr);
    m_pkView->ScrollToObjectAnimated(m_kItems[2]);
    EXPECT_FALSE(m_pkView->IsAnimating());
    EXPECT_EQ(Events().GetFocussedObject(), m_kItems[2]);

    // Focusing another item snaps it with an animation.
    Events().SetFocussedObject(m_kItems[4]);
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[4]);
    RunOut();
    EXPECT_EQ(m_kItems[4]->GetCurrentAbsYPosCenter(), 100.0f);
}

TEST_F(TouchScrollTest, AReleaseLongAfterTheLastStepSnapsTheClosestChild)
{
    Build(CE::AA_VERTICAL, 100.0f);
    m_pkView->SetKineticScrolling(true, false);
    // Dragged by 40: centres at -10, 40, 90, 140: item 2 is 10 away.
    Fling(-40, 1, 20, 250);
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[2]);
    const std::vector<int> kMoves = RunOut();
    for (int iMove : kMoves) EXPECT_LE(iMove, 0) << "no coasting on";
    EXPECT_EQ(Vertical(), 30);
    EXPECT_EQ(Events().GetFocussedObject(), m_kItems[2]);

    // A fast release with a destination coasts, then snaps once slow.
    Build(CE::AA_VERTICAL, 100.0f, 40);
    m_pkView->SetKineticScrolling(true, false);
    m_pkView->SetEasing(CGUIEasing::EASE_OUT_QUAD, 500.0f);
    Fling(-70, 1, 20, 0);
    EXPECT_EQ(m_pkView->GetActiveObject(), nullptr);
    RunOut();
    ASSERT_NE(m_pkView->GetActiveObject(), nullptr);
    EXPECT_EQ(m_pkView->GetActiveObject()->GetCurrentAbsYPosCenter(), 100.0f);
    EXPECT_GT(Vertical(), 200);
}

TEST_F(TouchScrollTest, AtAReleaseTheActiveObjectsDistanceIsWeighted)
{
    for (float vFactor : {1.0f, 0.5f})
    {
        SCOPED_TRACE(vFactor);
        Build(CE::AA_VERTICAL, 100.0f);
        m_pkView->SetActiveObjectDistanceFactor(vFactor);
        m_pkView->ScrollToObjectAnimated(m_kItems[2]);
        RunOut();
        // Dragged by 30: item 2 is 30 from the destination, item 3 is 20.
        Fling(-30, 1, 20, 250);
        EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[vFactor == 1.0f ? 3 : 2]);
    }
}

TEST_F(TouchScrollTest, ADragOfABarIsTheBars)
{
    Build(CE::AA_VERTICAL, 100.0f);
    CGUIScrollBar* pkBar = m_pkView->GetVerticalScrollbar();
    Events().SetDraggedObject(pkBar->GetSlider());
    ASSERT_EQ(Events().GetDraggedObject(), pkBar->GetSlider());
    EXPECT_FALSE(m_pkView->DoDrag(0, -30, 190, 100));
    EXPECT_EQ(Vertical(), 0);
    Events().SetDraggedObject(m_kItems[1]);
    EXPECT_TRUE(m_pkView->DoDrag(0, -30, 50, 100));
    EXPECT_EQ(Vertical(), 30);
    Events().SetDraggedObject(nullptr);
}

TEST_F(TouchScrollTest, APressStopsAnyAnimation)
{
    Build(CE::AA_VERTICAL, 100.0f);
    m_pkView->ScrollToObjectAnimated(m_kItems[4]);
    Tick(25);
    const int iValue = Vertical();
    ASSERT_TRUE(m_pkView->IsAnimating());
    EXPECT_TRUE(m_pkView->DoButtonDown(10, 10));
    EXPECT_FALSE(m_pkView->IsAnimating());
    EXPECT_EQ(m_pkView->GetScrollAnimationDirection(), CE::AA_NONE);
    Tick(25);
    EXPECT_EQ(Vertical(), iValue);
}

TEST_F(TouchScrollTest, ImmediateSnapsMoveOneBarAndFocus)
{
    // Items 300 wide: both bars have a range.
    Build(CE::AA_BOTH, 100.0f, 10, 300);
    m_pkView->ScrollToObject(m_kItems[3]);
    EXPECT_EQ(Vertical(), 80);
    EXPECT_EQ(Horizontal(), 0);
    EXPECT_EQ(Events().GetFocussedObject(), m_kItems[3]);
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[3]);

    Build(CE::AA_HORIZONTAL, 50.0f, 10, 300);
    m_pkView->ScrollToObject(m_kItems[1]);
    EXPECT_EQ(Horizontal(), 100);
    EXPECT_EQ(Vertical(), 0);
    // Focused where it belongs: nothing left to animate.
    EXPECT_FALSE(m_pkView->IsAnimating());
    // Nothing without a destination, or for an object outside the clipper.
    m_pkView->SetDestination(CE::AA_HORIZONTAL, 0.0f);
    m_pkView->ScrollToObject(m_kItems[2]);
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[1]);
    m_pkView->SetDestination(CE::AA_HORIZONTAL, 50.0f);
    m_pkView->ScrollToObject(m_pkView->GetVerticalScrollbar());
    EXPECT_EQ(m_pkView->GetActiveObject(), m_kItems[1]);
    // A deleted active object is forgotten.
    delete m_kItems[1];
    EXPECT_EQ(m_pkView->GetActiveObject(), nullptr);
}

TEST_F(TouchScrollTest, TargetsAreTheContainersChildrenAndTheClosestWins)
{
    Build(CE::AA_VERTICAL, 100.0f, 4);
    // A focussable group with two focussable members and an unfocussable one.
    CGUICompositeObject* pkGroup = new CGUICompositeObject(nullptr, 0, 205, 150, 100, Handle(50));
    CGUIObject* pkUpper = new CGUIObject(pkGroup, 0, 0, 150, 40, Handle(51));
    CGUIObject* pkLower = new CGUIObject(pkGroup, 0, 60, 150, 40, Handle(52));
    CGUIObject* pkQuiet = new CGUIObject(pkGroup, 0, 40, 150, 20, Handle(53));
    pkQuiet->SetFocussable(false);
    pkGroup->SetFocussable(true);
    m_pkView->AddObject(pkGroup);
    const CGUICompositeObject* pkClipper = m_pkView->GetClipper();
    // Centres: items 30, 80, 130, 180; group 255, upper 225, quiet 255, lower 285.
    struct
    {
        float vY;
        const CGUIObject* pkExpected;
    } akCases[] = {{0, m_kItems[0]},  {55, m_kItems[0]}, {56, m_kItems[1]}, {200, m_kItems[3]},
                   {236, pkUpper},    {240, pkGroup} /* tie with upper: the earlier */, {250, pkGroup},    {275, pkLower},    {900, pkLower}};
    for (const auto& rkCase : akCases)
    {
        const CGUIObject* pkFound = m_pkView->FindClosestObjectToPosition(pkClipper, 0, rkCase.vY);
        EXPECT_EQ(pkFound, rkCase.pkExpected) << rkCase.vY << " found ID " << (pkFound ? pkFound->GetID() : -1);
    }
    EXPECT_EQ(m_pkView->FindClosestObjectToPosition(nullptr, 0, 0), nullptr);

    // A click snaps the closest; with direct children only, a member snaps
    // its group.
    Events().SetMouseWasUsed(true);
    EXPECT_TRUE(m_pkView->DoClick(10, 290));
    EXPECT_EQ(m_pkView->GetActiveObject(), pkGroup);
    EXPECT_EQ(m_pkView->GetElementIndexOfActiveObject(), 4);
    m_pkView->SetScrollToImmediateChildrenOnly(false);
    EXPECT_TRUE(m_pkView->DoClick(10, 290));
    EXPECT_EQ(m_pkView->GetActiveObject(), pkLower);
    EXPECT_EQ(m_pkView->GetElementIndexOfActiveObject(), 4);
    // A click by touch is left to the children.
    Events().SetMouseWasUsed(false);
    EXPECT_FALSE(m_pkView->DoClick(10, 10));
    EXPECT_EQ(m_pkView->GetActiveObject(), pkLower);
}

} // namespace
