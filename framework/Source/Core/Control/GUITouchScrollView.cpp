/*
 * Adds touch dragging, kinetic run-out and snapping to a scroll view, all by moving the values of
 * its scroll bars. DoButtonDown stops any running animation. DoDrag shifts the bars by each delta
 * on the axes of m_eDestinationDirection and keeps a smoothed speed. DoDragEnd then either starts
 * the animation with that speed or snaps to the child closest to the destination point. DoAnimate
 * runs on each animation step: it eases the release speed, bounces at range ends and, once slow,
 * snaps m_pActiveObject's centre onto the destination. The destination is m_vDestination added to
 * the view's current absolute position on the chosen axes. The settings are streamed after the
 * base scroll view inside comment tags.
 */
#include "GUITouchScrollView.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "GUIAbstractBar.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIScrollBar.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{
typedef CGUICommonEnums CE;

// Differences of these timer values serve as elapsed times; unsigned subtraction keeps them right
// across a wraparound.
unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// A bar without a slider is treated as absent, so that axis never moves.
bool HasSlider(const CGUIScrollBar* pkBar)
{
    return pkBar != nullptr && pkBar->GetSlider() != nullptr;
}

/// The pixels a speed moves in one step.
int64_t StepOf(float vSpeed)
{
    return CGUIScrollView::TruncateToInt(vSpeed);
}

/// The bar's value plus the delta, clamped into int.
int Shifted(const CGUIScrollBar* pkBar, int64_t llDelta)
{
    // Adding in 64 bits before clamping keeps value plus delta from overflowing int.
    return CGUIAbstractBar::ClampToInt(static_cast<int64_t>(pkBar->GetRange().GetValue()) + llDelta);
}

bool IsInside(const CGUIObject* pkObject, const CGUIObject* pkPart)
{
    // True when pkPart is the object itself or one of its ancestors; null on either side gives
    // false.
    return pkObject != nullptr && pkPart != nullptr && (pkObject == pkPart || pkObject->IsDescendantOf(pkPart));
}
} // namespace

CGUITouchScrollView::CGUITouchScrollView() : CGUIScrollView()
{
    InitTouch();
}

CGUITouchScrollView::CGUITouchScrollView(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                         const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitTouch();
}

CGUITouchScrollView::CGUITouchScrollView(const CGUITouchScrollView& rkOther) : CGUIScrollView(rkOther)
{
    // InitTouch resets the drag state and sets the touch defaults, then CopySettings takes the
    // source's settings; the active object, speeds and drag state are not copied.
    InitTouch();
    CopySettings(rkOther);
}

CGUITouchScrollView& CGUITouchScrollView::operator=(const CGUITouchScrollView& rkOther)
{
    if (this != &rkOther)
    {
        CGUIScrollView::operator=(rkOther);
        // Assignment keeps this view's own active object, speeds and drag state.
        CopySettings(rkOther);
    }
    return *this;
}

CGUITouchScrollView::~CGUITouchScrollView()
{
    m_pActiveObject = nullptr;
}

void CGUITouchScrollView::InitTouch()
{
    m_pActiveObject = nullptr;
    m_uiLastDrag = 0;
    m_kDragStart = CGUIPoint(0.0f, 0.0f);
    m_vScrollSpeedX = 0.0f;
    m_vScrollSpeedY = 0.0f;
    m_vBounceBackFactor = 0.0f;
    // -1 marks no destination, because HasTargetPosition needs a value above 0.
    m_vDestination = -1.0f;
    m_eDestinationDirection = CE::AA_NONE;
    m_bScrollToImmediateChildrenOnly = true;
    m_bKineticScrollingVertical = false;
    m_bKineticScrollingHorizontal = false;
    m_eScrollAnimationDirection = CE::AA_NONE;
    m_eCurrentDragDirection = CE::AA_NONE;
    m_vActiveObjectDistanceFactor = 1.0f;
    m_uiDragTimeStamp = 0;
    m_vStartScrollSpeedX = 0.0f;
    m_vStartScrollSpeedY = 0.0f;
    m_eEasingType = CGUIEasing::EASE_LINEAR;
    // Run-out length, compared with elapsed timer units in DoAnimate.
    m_vEasingDuration = 2000.0f;
    m_bDragActive = false;
    SetXMLTag(XMLTAG_TOUCHSCROLLVIEW);
    SetDisabled(false);
    // With inertia 3 each snapping step moves a third of the remaining way.
    SetScrollingInertia(3.0f);
}

void CGUITouchScrollView::CopySettings(const CGUITouchScrollView& rkOther)
{
    // Construction set the touch default over the copied scroll view's.
    m_vScrollingInertia = rkOther.m_vScrollingInertia;
    // The runtime state (active object, speeds, timestamps) is left out.
    m_vBounceBackFactor = rkOther.m_vBounceBackFactor;
    m_vDestination = rkOther.m_vDestination;
    m_eDestinationDirection = rkOther.m_eDestinationDirection;
    m_bScrollToImmediateChildrenOnly = rkOther.m_bScrollToImmediateChildrenOnly;
    m_bKineticScrollingVertical = rkOther.m_bKineticScrollingVertical;
    m_bKineticScrollingHorizontal = rkOther.m_bKineticScrollingHorizontal;
    m_vActiveObjectDistanceFactor = rkOther.m_vActiveObjectDistanceFactor;
    m_eEasingType = rkOther.m_eEasingType;
    m_vEasingDuration = rkOther.m_vEasingDuration;
}

// --- auxiliaries ------------------------------------------------------------------------------

bool CGUITouchScrollView::HorizontalSet() const
{
    // AA_BOTH counts for both axes here and in VerticalSet.
    return m_eDestinationDirection == CE::AA_HORIZONTAL || m_eDestinationDirection == CE::AA_BOTH;
}

bool CGUITouchScrollView::VerticalSet() const
{
    return m_eDestinationDirection == CE::AA_VERTICAL || m_eDestinationDirection == CE::AA_BOTH;
}

bool CGUITouchScrollView::HasTargetPosition() const
{
    // Any value of 0 or below, the -1 default included, counts as no destination.
    return m_eDestinationDirection != CE::AA_NONE && m_vDestination > 0.0f;
}

bool CGUITouchScrollView::HasTargetPositionInScrollDirection() const
{
    // The directions must match exactly, so an AA_BOTH destination needs AA_BOTH as the scroll
    // direction too.
    return m_eScrollAnimationDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

bool CGUITouchScrollView::HasTargetPositionInDragDirection() const
{
    return m_eCurrentDragDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

float CGUITouchScrollView::GetAbsDestinationPosX() const
{
    // Gives -1 off the destination axes. For example, a view at x 100 with m_vDestination 50 gives
    // 150.
    return HorizontalSet() ? GetCurrentAbsXPos() + m_vDestination : -1.0f;
}

float CGUITouchScrollView::GetAbsDestinationPosY() const
{
    return VerticalSet() ? GetCurrentAbsYPos() + m_vDestination : -1.0f;
}

float CGUITouchScrollView::CalcDistanceToObject(const CGUIObject* pkObject, const float& vAbsPosInXDirection,
                                                const float& vAbsPosInYDirection) const
{
    if (pkObject == nullptr)
    {
        // FLT_MAX ensures a null object is never chosen as closest.
        return FLT_MAX;
    }
    const float vDX = pkObject->GetCurrentAbsXPosCenter() - vAbsPosInXDirection;
    const float vDY = pkObject->GetCurrentAbsYPosCenter() - vAbsPosInYDirection;
    float vDistance = FLT_MAX;
    // Centre distances per destination direction: with dx 3 and dy 4, AA_HORIZONTAL gives 3,
    // AA_VERTICAL gives 4 and AA_BOTH gives 5.
    switch (m_eDestinationDirection)
    {
    case CE::AA_HORIZONTAL:
        vDistance = std::fabs(vDX);
        break;
    case CE::AA_VERTICAL:
        vDistance = std::fabs(vDY);
        break;
    case CE::AA_BOTH:
        vDistance = std::sqrt(vDX * vDX + vDY * vDY);
        break;
    default:
        return FLT_MAX;
    }
    // While dragging, the active object may be made to hold on (or let go).
    if (m_eCurrentDragDirection != CE::AA_NONE && IsInside(pkObject, m_pActiveObject.get()))
    {
        // A factor below 1 makes the active object win against nearer items and one above 1 lets
        // them win; for example, 0.5 turns 40 px into 20.
        vDistance *= m_vActiveObjectDistanceFactor;
    }
    return vDistance;
}

CGUIObject* CGUITouchScrollView::FindClosest(const CGUICompositeObject* pkSearchIn, float vX, float vY,
                                             float& rvDistance) const
{
    CGUIObject* pkBest = nullptr;
    // FLT_MAX together with a null result means nothing was found.
    rvDistance = FLT_MAX;
    for (ListNode<CGUIObject*>* pkNode = pkSearchIn->GetChildObjectsList().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        // Clipper and container hold the content; they are never a target.
        const bool bPart = pkChild == m_pkClipper || pkChild == GetContainer();
        // Only focussable children are candidates themselves.
        if (pkChild->IsFocussable() && !bPart)
        {
            const float vDistance = CalcDistanceToObject(pkChild, vX, vY);
            if (vDistance < rvDistance)
            {
                rvDistance = vDistance;
                pkBest = pkChild;
            }
        }
        // Every composite child is searched recursively, focussable or not. On equal distance the
        // candidate found first keeps the place, because the comparison is strict.
        if (pkChild->IsCompositeObject())
        {
            float vDistance = FLT_MAX;
            CGUIObject* pkInner = FindClosest(static_cast<const CGUICompositeObject*>(pkChild), vX, vY, vDistance);
            if (pkInner != nullptr && vDistance < rvDistance)
            {
                rvDistance = vDistance;
                pkBest = pkInner;
            }
        }
    }
    return pkBest;
}

CGUIObject* CGUITouchScrollView::FindClosestObjectToPosition(const CGUICompositeObject* pSearchInObject,
                                                             const float& vAbsPosInXDirection,
                                                             const float& vAbsPosInYDirection) const
{
    if (pSearchInObject == nullptr)
    {
        return nullptr;
    }
    float vDistance = FLT_MAX;
    return FindClosest(pSearchInObject, vAbsPosInXDirection, vAbsPosInYDirection, vDistance);
}

CGUIObject* CGUITouchScrollView::GetValidScrollTarget(CGUIObject* pActiveObject)
{
    // Without a destination nothing is a target, and m_pActiveObject is left unchanged.
    if (!HasTargetPosition())
    {
        return nullptr;
    }
    if (pActiveObject == nullptr)
    {
        // A null object also clears the current snap target.
        m_pActiveObject = nullptr;
        return nullptr;
    }
    // Only objects inside the clipper can be scrolled to.
    if (m_pkClipper == nullptr || !pActiveObject->IsDescendantOf(m_pkClipper))
    {
        return nullptr;
    }
    if (!m_bScrollToImmediateChildrenOnly)
    {
        return pActiveObject;
    }
    // Up to the child of the clipper's child (the container) that holds it;
    // the container itself is no target.
    CGUIObject* pkTarget = pActiveObject;
    // For clipper, container, item and label, starting at the label: its parent is the item, whose
    // parent is not the clipper, so the walk moves up to the item. The item's parent's parent is
    // the clipper, so the item is returned. Starting at the container itself gives null.
    while (pkTarget->GetParent() != nullptr && pkTarget->GetParent() != m_pkClipper)
    {
        if (pkTarget->GetParent()->GetParent() == m_pkClipper)
        {
            return pkTarget;
        }
        pkTarget = pkTarget->GetParent();
    }
    return nullptr;
}

int CGUITouchScrollView::GetElementIndexOfActiveObject() const
{
    const CGUICompositeObject* pkContainer = GetContainer();
    const CGUIObject* pkObject = m_pActiveObject.get();
    // Climbs from the active object to the ancestor that sits directly in the container and
    // returns its index. It gives -1 with no active object, no container, or an object outside the
    // container.
    while (pkObject != nullptr && pkContainer != nullptr)
    {
        if (pkObject->GetParent() == pkContainer)
        {
            return pkContainer->GetIndexOfChild(pkObject);
        }
        pkObject = pkObject->GetParent();
    }
    return -1;
}

// --- events -----------------------------------------------------------------------------------

bool CGUITouchScrollView::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Press point and time are recorded so the first drag step measures its speed from the press.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiLastDrag = Now();
    // A press stops a run-out or snapping at once and drops its speed, so a following drag starts
    // from 0.
    if (IsAnimating())
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        m_eScrollAnimationDirection = CE::AA_NONE;
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    return true;
}

bool CGUITouchScrollView::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& /*vAbsX*/,
                                 const float& /*vAbsY*/)
{
    // A drag of a bar's knob or arrows is the bar's.
    const CGUIObject* pkDragged = Events().GetDraggedObject();
    if (IsInside(pkDragged, m_pkVerScrollBar) || IsInside(pkDragged, m_pkHorScrollBar))
    {
        // False here touches neither the speed nor the drag state.
        return false;
    }
    const unsigned int uiNow = Now();
    m_uiDragTimeStamp = uiNow;
    m_bDragActive = true;
    // The drag axis is always the destination axis; deltas on other axes are dropped.
    m_eCurrentDragDirection = m_eDestinationDirection;
    const float vDX = HorizontalSet() ? vDeltaX : 0.0f;
    const float vDY = VerticalSet() ? vDeltaY : 0.0f;
    // In units of 20 ms, as a fraction: drag steps closer than that (a fast
    // flick) must still measure the speed.
    const float vTime = static_cast<float>(uiNow - m_uiLastDrag) / SPEED_TIME_UNIT;
    m_uiLastDrag = uiNow;
    // Steps at the same timer value leave the speed unchanged, which avoids a division by 0.
    // Otherwise the speed is half the old speed plus half the negated new rate: the old speed 0
    // and a delta of 10 px over 40 ms (vTime 2) give (0 - 5) * 0.5 = -2.5.
    if (vTime > 0.0f)
    {
        m_vScrollSpeedX = (m_vScrollSpeedX - vDX / vTime) * 0.5f;
        m_vScrollSpeedY = (m_vScrollSpeedY - vDY / vTime) * 0.5f;
    }
    if (HasSlider(m_pkVerScrollBar))
    {
        // The value moves against the finger: dragging down 10 px lowers the value by 10.
        m_pkVerScrollBar->SetValue(CGUIValue(Shifted(m_pkVerScrollBar, -StepOf(vDY))));
        m_pkVerScrollBar->InvalidateArea();
    }
    if (HasSlider(m_pkHorScrollBar))
    {
        m_pkHorScrollBar->SetValue(CGUIValue(Shifted(m_pkHorScrollBar, -StepOf(vDX))));
        m_pkHorScrollBar->InvalidateArea();
    }
    return true;
}

bool CGUITouchScrollView::DoDragEnd(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    if (!m_bDragActive)
    {
        return false;
    }
    // A pause longer than KINETIC_RELEASE_TIME before release drops the speed, so there is no
    // run-out.
    if (Now() - m_uiDragTimeStamp > KINETIC_RELEASE_TIME)
    {
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    const bool bDragHorizontal =
        m_eCurrentDragDirection == CE::AA_HORIZONTAL || m_eCurrentDragDirection == CE::AA_BOTH;
    const bool bDragVertical = m_eCurrentDragDirection == CE::AA_VERTICAL || m_eCurrentDragDirection == CE::AA_BOTH;
    // Speed survives only on axes that are both dragged and enabled for kinetic scrolling.
    if (!(m_bKineticScrollingHorizontal && bDragHorizontal))
    {
        m_vScrollSpeedX = 0.0f;
    }
    if (!(m_bKineticScrollingVertical && bDragVertical))
    {
        m_vScrollSpeedY = 0.0f;
    }
    // The start speeds are the easing's starting points in DoAnimate.
    m_vStartScrollSpeedX = m_vScrollSpeedX;
    m_vStartScrollSpeedY = m_vScrollSpeedY;
    // Without any speed, the view snaps at once to the item nearest the destination point,
    // searched within the clipper.
    if (m_vScrollSpeedX == 0.0f && m_vScrollSpeedY == 0.0f)
    {
        if (HasTargetPosition())
        {
            ScrollToObjectAnimated(
                FindClosestObjectToPosition(m_pkClipper, GetAbsDestinationPosX(), GetAbsDestinationPosY()));
        }
    }
    else
    {
        // With a destination on the drag axis the old snap target is dropped, so the run-out picks
        // the nearest item anew once it is slow.
        if (HasTargetPositionInDragDirection())
        {
            m_pActiveObject = nullptr;
        }
        StartScrollingAnimation();
        m_eScrollAnimationDirection = m_eCurrentDragDirection;
    }
    // The drag state is reset whatever the outcome.
    m_eCurrentDragDirection = CE::AA_NONE;
    m_bDragActive = false;
    return true;
}

bool CGUITouchScrollView::DoClick(const float& vAbsX, const float& vAbsY)
{
    // Clicks matter only when a destination is set.
    if (!HasTargetPosition())
    {
        return false;
    }
    // Only when the event handler reports mouse use does a click snap to the item nearest the
    // clicked point; otherwise false is returned.
    const bool bMouse = Events().MouseWasUsed();
    if (bMouse)
    {
        ScrollToObjectAnimated(FindClosestObjectToPosition(m_pkClipper, vAbsX, vAbsY));
    }
    return bMouse;
}

// --- snapping ---------------------------------------------------------------------------------

void CGUITouchScrollView::ScrollToFocussedObject()
{
    ScrollToObjectAnimated(Events().GetFocussedObject());
}

void CGUITouchScrollView::ScrollToObjectAnimated(CGUIObject* pActiveObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pActiveObject);
    if (pkTarget == nullptr)
    {
        return;
    }
    // Within a pixel of the destination there is no animation: the target becomes active and
    // StopScrollingAnimation focuses it.
    if (std::fabs(CalcDistanceToObject(pkTarget, GetAbsDestinationPosX(), GetAbsDestinationPosY())) < 1.0f)
    {
        m_pActiveObject = pkTarget;
        StopScrollingAnimation();
        return;
    }
    // Setting the scroll direction to the destination direction makes DoAnimate take its snapping
    // branch.
    m_eScrollAnimationDirection = m_eDestinationDirection;
    m_pActiveObject = pkTarget;
    StartScrollingAnimation();
}

void CGUITouchScrollView::ScrollToObject(CGUIObject* pActiveObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pActiveObject);
    if (pkTarget == nullptr)
    {
        return;
    }
    // Only one axis moves, vertical first when both are set. For example, centre 230 and
    // destination 200 give ceil(30) = 30 added to the value.
    if (VerticalSet() && HasSlider(m_pkVerScrollBar))
    {
        const float vMove = std::ceil(pkTarget->GetCurrentAbsYPosCenter() - GetAbsDestinationPosY());
        m_pkVerScrollBar->SetValue(CGUIValue(Shifted(m_pkVerScrollBar, StepOf(vMove))));
    }
    else if (HorizontalSet() && HasSlider(m_pkHorScrollBar))
    {
        const float vMove = std::ceil(pkTarget->GetCurrentAbsXPosCenter() - GetAbsDestinationPosX());
        m_pkHorScrollBar->SetValue(CGUIValue(Shifted(m_pkHorScrollBar, StepOf(vMove))));
    }
    // Any running animation ends here without StopScrollingAnimation; focus is requested directly.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    m_pActiveObject = pkTarget;
    pkTarget->RequestFocus();
}

void CGUITouchScrollView::StopScrollingAnimation()
{
    // After the base stops, the direction is cleared and the snap target, if any, takes the focus.
    CGUIScrollView::StopScrollingAnimation();
    m_eScrollAnimationDirection = CE::AA_NONE;
    if (CGUIObject* pkActive = m_pActiveObject.get())
    {
        pkActive->RequestFocus();
    }
}

void CGUITouchScrollView::DoAnimate(const float& /*vTimes*/)
{
    if (m_eScrollAnimationDirection == CE::AA_NONE)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        GUILOG(GUI_TRACE_DEBUG,
               "CGUITouchScrollView::DoAnimate: Scroll direction is DIRECTION_NONE and animation is active.\n");
    }
    // Time since the last drag step, which is the easing's clock.
    const unsigned int uiElapsed = Now() - m_uiDragTimeStamp;
    // The speed before this step, used for the SNAP_SPEED handover and the arrival check.
    const float vPrevious = std::sqrt(m_vScrollSpeedX * m_vScrollSpeedX + m_vScrollSpeedY * m_vScrollSpeedY);
    const bool bHorizontal = HorizontalSet();
    const bool bVertical = VerticalSet();
    float vRemainingX = 0.0f;
    float vRemainingY = 0.0f;
    // A duration of 0 or below has no curve to follow: the run-out is over.
    const bool bRunOutOver = !(m_vEasingDuration > 0.0f) || static_cast<float>(uiElapsed) > m_vEasingDuration;
    CGUIObject* pkActive = m_pActiveObject.get();
    // Snapping needs an active object, a destination matching the scroll direction and positive
    // inertia; otherwise the step is a run-out.
    if (pkActive != nullptr && HasTargetPositionInScrollDirection() && m_vScrollingInertia > 0.0f)
    {
        // Snapping: 1/inertia of the remaining way per step.
        const float vTargetX = GetAbsDestinationPosX();
        const float vTargetY = GetAbsDestinationPosY();
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
        if (bHorizontal)
        {
            const float vDelta = vTargetX - pkActive->GetCurrentAbsXPosCenter();
            vRemainingX = std::fabs(vDelta);
            // Target 200 and centre 260 give delta -60 and, with inertia 3, speed 20. The value
            // rises by 20 and the centre moves to 240, leaving 40.
            m_vScrollSpeedX = -vDelta / m_vScrollingInertia;
        }
        if (bVertical)
        {
            const float vDelta = vTargetY - pkActive->GetCurrentAbsYPosCenter();
            vRemainingY = std::fabs(vDelta);
            m_vScrollSpeedY = -vDelta / m_vScrollingInertia;
        }
    }
    else
    {
        // Run-out: the release speed eases to 0 over the duration.
        if (m_vEasingDuration > 0.0f)
        {
            CGUIEasing kEasing;
            const float vTime = static_cast<float>(uiElapsed);
            // Eases from the start speed by a change of minus the start speed over
            // m_vEasingDuration.
            m_vScrollSpeedX = kEasing(m_eEasingType, vTime, m_vStartScrollSpeedX, -m_vStartScrollSpeedX,
                                      m_vEasingDuration);
            m_vScrollSpeedY = kEasing(m_eEasingType, vTime, m_vStartScrollSpeedY, -m_vStartScrollSpeedY,
                                      m_vEasingDuration);
        }
        else
        {
            m_vScrollSpeedX = 0.0f;
            m_vScrollSpeedY = 0.0f;
        }
        // Tells whether the next step would push the bar's value past its minimum or maximum.
        auto fnLeavesRange = [](const CGUIScrollBar* pkBar, float vSpeed) {
            if (!HasSlider(pkBar))
            {
                return false;
            }
            const CGUIRange& rkRange = pkBar->GetRange();
            const int64_t llNext = static_cast<int64_t>(rkRange.GetValue()) + StepOf(vSpeed);
            return llNext < rkRange.GetMinValue() || llNext > rkRange.GetMaxValue();
        };
        // When the next step on any moving axis would leave its range, both speeds and their start
        // values flip sign and are scaled by the bounce factor. Factor 0.5 turns 8 into -4, and
        // factor 0 halts the run-out.
        if ((bHorizontal && fnLeavesRange(m_pkHorScrollBar, m_vScrollSpeedX)) ||
            (bVertical && fnLeavesRange(m_pkVerScrollBar, m_vScrollSpeedY)))
        {
            const float vFactor = -m_vBounceBackFactor;
            m_vScrollSpeedX *= vFactor;
            m_vScrollSpeedY *= vFactor;
            m_vStartScrollSpeedX *= vFactor;
            m_vStartScrollSpeedY *= vFactor;
        }
        // Once the speed at the start of this step is below SNAP_SPEED, the run-out hands over to
        // snapping on the nearest item, or stops when there is none; this step moves nothing.
        if (vPrevious < SNAP_SPEED && HasTargetPositionInScrollDirection())
        {
            CGUIObject* pkClosest =
                FindClosestObjectToPosition(m_pkClipper, GetAbsDestinationPosX(), GetAbsDestinationPosY());
            if (pkClosest != nullptr)
            {
                ScrollToObjectAnimated(pkClosest);
            }
            else
            {
                StopScrollingAnimation();
            }
            return;
        }
    }

    // Snapping moves at least a pixel a step until it arrives.
    if (pkActive != nullptr && m_vDestination >= 0.0f &&
        ((bHorizontal && vRemainingX > 0.0f) || (bVertical && vRemainingY > 0.0f)))
    {
        float* apvSpeeds[2] = {bHorizontal ? &m_vScrollSpeedX : nullptr, bVertical ? &m_vScrollSpeedY : nullptr};
        for (float* pvSpeed : apvSpeeds)
        {
            // A speed of 0.4 becomes 1 and -0.2 becomes -1, so truncation still moves a pixel.
            if (pvSpeed != nullptr && std::fabs(*pvSpeed) < 1.0f)
            {
                *pvSpeed = *pvSpeed < 0.0f ? -1.0f : 1.0f;
            }
        }
    }

    // Ensures StopScrollingAnimation runs at most once, even when both axes are stuck.
    bool bStopped = false;
    struct
    {
        bool bSet;
        CGUIScrollBar* pkBar;
        float vSpeed;
    } akAxes[2] = {{bHorizontal, m_pkHorScrollBar, m_vScrollSpeedX}, {bVertical, m_pkVerScrollBar, m_vScrollSpeedY}};
    for (const auto& rkAxis : akAxes)
    {
        if (!rkAxis.bSet || !HasSlider(rkAxis.pkBar))
        {
            continue;
        }
        // The value before the move, to detect an axis that cannot move further.
        const int iBefore = rkAxis.pkBar->GetRange().GetValue();
        rkAxis.pkBar->SetValue(CGUIValue(Shifted(rkAxis.pkBar, StepOf(rkAxis.vSpeed))));
        // Snapping against the end of the range: it cannot get closer.
        if (m_pActiveObject.get() != nullptr && rkAxis.pkBar->GetRange().GetValue() == iBefore && !bStopped)
        {
            StopScrollingAnimation();
            bStopped = true;
        }
    }
    if (bStopped)
    {
        return;
    }
    // Snapping ends once the remaining distance is no more than the previous speed, for example 2
    // px left at speed 3.
    const float vRemaining = std::sqrt(vRemainingX * vRemainingX + vRemainingY * vRemainingY);
    if (m_pActiveObject.get() != nullptr)
    {
        if (HasTargetPositionInScrollDirection() && vRemaining <= vPrevious)
        {
            StopScrollingAnimation();
        }
    }
    else if (bRunOutOver)
    {
        StopScrollingAnimation();
    }
}

// --- streaming --------------------------------------------------------------------------------

void CGUITouchScrollView::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUITOUCHSCROLLVIEW_CLASS_VERSION, GUITOUCHSCROLLVIEW_CLASS_MIN_VERSION);
    // The values are read into locals and assigned only after the whole block has been read.
    int iDirection = 0;
    float vDestination = -1.0f;
    bool bOnlyDirect = true;
    bool bKineticVertical = false;
    bool bKineticHorizontal = false;
    float vBounce = 0.0f;
    int iEasing = CGUIEasing::EASE_LINEAR;
    int iDuration = 0;
    auto fnReadFields = [&]() {
        iDirection = rkReader.ReadInt(XMLTAG_TARGETDIRECTION);
        vDestination = rkReader.ReadFloat(XMLTAG_TARGETPOSITIONCENTER);
        bOnlyDirect = rkReader.ReadBool(XMLTAG_ONLYDIRECTCHILDREN);
        bKineticVertical = rkReader.ReadBool(XMLTAG_KINETICVERTICAL);
        bKineticHorizontal = rkReader.ReadBool(XMLTAG_KINETICHORIZONTAL);
        vBounce = rkReader.ReadFloat(XMLTAG_BOUNCEBACKFACTOR);
        iEasing = rkReader.ReadInt(XMLTAG_EASINGTYPE);
        iDuration = rkReader.ReadInt(XMLTAG_EASINGDURATION);
    };
    // Below version 5 the fields come before the base; from version 5 they follow it inside
    // comment tags.
    if (uiVersion < 5)
    {
        fnReadFields();
        CGUIScrollView::ReadFromStream();
    }
    else
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_TOUCHSCROLLVIEW);
        fnReadFields();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_TOUCHSCROLLVIEW);
    }
    // Reading drops the snap target; speeds and drag state are left as they are.
    m_pActiveObject = nullptr;
    // Only the low byte of the streamed value is used as the direction.
    m_eDestinationDirection = static_cast<CE::AxisAlignment_t>(iDirection & 0xFF);
    m_vDestination = vDestination;
    m_bScrollToImmediateChildrenOnly = bOnlyDirect;
    m_bKineticScrollingVertical = bKineticVertical;
    m_bKineticScrollingHorizontal = bKineticHorizontal;
    m_vBounceBackFactor = vBounce;
    m_eEasingType = static_cast<CGUIEasing::EasingType_t>(iEasing & 0xFF);
    // The duration is streamed as an integer, and writing truncates it: 1500.7 is written as 1500.
    m_vEasingDuration = static_cast<float>(iDuration);
}

void CGUITouchScrollView::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TOUCHSCROLLVIEW, GUITOUCHSCROLLVIEW_CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_TOUCHSCROLLVIEW);
    rkWriter.WriteInt(m_eDestinationDirection, XMLTAG_TARGETDIRECTION);
    rkWriter.WriteFloat(m_vDestination, XMLTAG_TARGETPOSITIONCENTER);
    rkWriter.WriteBool(m_bScrollToImmediateChildrenOnly, XMLTAG_ONLYDIRECTCHILDREN);
    rkWriter.WriteBool(m_bKineticScrollingVertical, XMLTAG_KINETICVERTICAL);
    rkWriter.WriteBool(m_bKineticScrollingHorizontal, XMLTAG_KINETICHORIZONTAL);
    rkWriter.WriteFloat(m_vBounceBackFactor, XMLTAG_BOUNCEBACKFACTOR);
    rkWriter.WriteInt(m_eEasingType, XMLTAG_EASINGTYPE);
    rkWriter.WriteInt(TruncateToInt(m_vEasingDuration), XMLTAG_EASINGDURATION);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_TOUCHSCROLLVIEW);
    WriteStreamingFooter(bWriteClassID);
}
