/*
 * Turns input events into calls on the object tree. Each event is offered first to the focussed
 * object's chain, then routed by type to key, pointer, wheel or gesture handlers. These handlers
 * hit-test the pointer and bubble the call from the target up through its parents until one
 * behaviour handles it. The handler keeps the interaction state in fields: the focussed,
 * highlighted, pressed and dragged objects and the click and drag timing. Any of these objects may
 * be destroyed by the calls it makes, so NotifyOfDestruction clears the fields, the guards of
 * running walks and queued focus changes. Modal dialogs form a stack whose last entry limits which
 * objects take part, and focus changes are queued so that one raised during another runs after it.
 */
#include "GUIEventHandler.h"

#include "GUI.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIEvent.h"
#include "GUIStandardIDs.h"
#include "GUITimer.h"
#include "GUITrace.h"

namespace
{
// Timer time is unsigned, and differences are taken by unsigned subtraction, which stays right
// across a wrap: with 32-bit time, a press at 4294967290 and now at 10 gives 16.
unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

ObjectHandle_t IDOf(const CGUIObject* pkObject)
{
    return pkObject != nullptr ? pkObject->GetID() : NO_HANDLE;
}

/// Pointer coordinates come from outside (input media, recorded event
/// files) and may lie anywhere in the int range: distances and deltas are
/// taken in 64 bits, where they cannot overflow.
long long Distance(int iA, int iB)
{
    // Example: from INT_MIN to INT_MAX the distance is 4294967295, which fits in long long but not
    // in int.
    return iA > iB ? static_cast<long long>(iA) - iB : static_cast<long long>(iB) - iA;
}

float Delta(int iTo, int iFrom)
{
    // Example: from INT_MIN to INT_MAX the delta is 4294967295 before rounding to float.
    return static_cast<float>(static_cast<long long>(iTo) - iFrom);
}

/// True when pkObject is pkComposite or lies below it.
bool IsSameOrBelow(const CGUIObject* pkObject, const CGUIObject* pkComposite)
{
    // pkObject must not be null; every caller checks that first.
    return pkObject == pkComposite || pkObject->IsDescendantOf(pkComposite);
}
} // namespace

// --- guards ------------------------------------------------------------------------------

CGUIEventHandler::CObjectGuard::CObjectGuard(CGUIEventHandler& rkHandler, CGUIObject* pkObject)
    : m_rkHandler(rkHandler), m_pkObject(pkObject), m_pkOuter(rkHandler.m_pkGuards)
{
    // The guards form a stack of locals: the destructor takes this one off
    // again before it goes, which the optimiser's dangling-pointer check
    // cannot see once the constructor is inlined.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    // Pushes this guard on the handler's stack. NotifyOfDestruction walks the stack and clears
    // m_pkObject in every guard holding a destroyed object, which is how a walk notices its
    // current object went.
    rkHandler.m_pkGuards = this;
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}

CGUIEventHandler::CObjectGuard::~CObjectGuard()
{
    // As locals, guards end in reverse order of creation, so this pop restores the stack as it was
    // before.
    m_rkHandler.m_pkGuards = m_pkOuter;
}

// --- service -------------------------------------------------------------------------------

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasEventHandler())
    {
        // Only one handler is created; a second call leaves the existing one in place.
        rkManager.SetEventHandler(new CGUIEventHandler());
    }
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

// Start state: no objects and positions -1 for none. m_bLongClickGenerated starts true, so no long
// click fires before a first press. The drag threshold is 40 coordinate units in either axis, a
// double click must come within 300 timer units and a long click fires after 1000. The scroll
// modifier is 1 (GKM_SHIFT).
CGUIEventHandler::CGUIEventHandler()
    : m_pkFormerlyUnderMouseObject(nullptr), m_pkFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkOriginallyPressedObject(nullptr), m_ePressedObjectID(NO_HANDLE),
      m_pkDraggedObject(nullptr), m_pkObjectUnderMousePointer(nullptr), m_bLeftButtonPressed(false),
      m_bRightButtonPressed(false), m_iOldMouseX(-1), m_iOldMouseY(-1), m_bMouseUsed(true),
      m_bDisableEventHandling(false), m_pkGuards(nullptr), m_pkEvent(nullptr), m_uiScrollModifiers(1),
      m_pkTempFocussedObject(nullptr), m_pkFormerlyFocussedObject(nullptr), m_iDragStartX(-1), m_iDragStartY(-1),
      m_iDragThreshold(40), m_iCurXPos(-1), m_iCurYPos(-1), m_vCurXPos(-1.0f), m_vCurYPos(-1.0f),
      m_bHighlightingDisabled(false), m_bIsDragging(false), m_uiLastClickTime(0), m_uiDoubleClickTime(300),
      m_uiLastButtonDownTime(0), m_uiLongClickTime(1000), m_bLongClickGenerated(true), m_pkLastClickedObject(nullptr),
      m_bForceDoButtonUpToPressedObject(false), m_bIgnorePressedObjectRect(false), m_bDragAndClick(false)
{
}

CGUIEventHandler::~CGUIEventHandler()
{
}

// --- walks ---------------------------------------------------------------------------------

bool CGUIEventHandler::PassesFilter(const CGUIObject* pkObject, WalkFilter_t eFilter) const
{
    // WALK_ALL and any value not listed pass every object.
    switch (eFilter)
    {
    case WALK_CLICKABLE:
        return pkObject->IsClickable();
    case WALK_HIGHLIGHTABLE:
        return pkObject->IsHighlightable();
    case WALK_DRAGGABLE:
        return pkObject->IsDragable();
    default:
        return true;
    }
}

template <class TCall>
bool CGUIEventHandler::Walk(CGUIObject* pkStart, WalkFilter_t eFilter, TCall fCall)
{
    // The current object sits in a guard so its destruction during a call is seen. The walk then
    // stops, because a destroyed object's parent cannot be read.
    CObjectGuard kCurrent(*this, pkStart);
    bool bHandled = false;
    while (kCurrent.m_pkObject != nullptr && !bHandled)
    {
        CGUIObject* pkObject = kCurrent.m_pkObject;
        if (PassesFilter(pkObject, eFilter))
        {
            // Each object is offered twice, first to its behaviour decorator and then to itself.
            // The second call runs only when the first did not handle the event and the object
            // still exists.
            if (CGUIBehaviourDecorator* pkBehaviour = pkObject->GetBehaviour())
            {
                bHandled = fCall(*static_cast<CGUIBehaviour*>(pkBehaviour));
            }
            // The guard is cleared when the object went during the call.
            if (!bHandled && kCurrent.m_pkObject == pkObject)
            {
                bHandled = fCall(*static_cast<CGUIBehaviour*>(pkObject));
            }
        }
        // Only NotifyOfDestruction changes the guard, so a difference means the object was
        // destroyed.
        if (kCurrent.m_pkObject != pkObject)
        {
            break;
        }
        if (!bHandled)
        {
            // Objects failing the filter are skipped, not ended on: a click walk starting at a
            // non-clickable child moves on to its clickable parent.
            kCurrent.m_pkObject = pkObject->GetParent();
        }
    }
    // A null start returns false at once, without any call.
    return bHandled;
}

void CGUIEventHandler::FocusWalk(CGUIObject* pkStart, bool bGetFocus)
{
    // Every ancestor is told, whatever the calls return.
    m_pkTempFocussedObject = pkStart;
    // m_pkTempFocussedObject is this walk's guard: NotifyOfDestruction nulls it when its object
    // goes, which ends the walk after the current call.
    while (m_pkTempFocussedObject != nullptr)
    {
        CGUIObject* pkObject = m_pkTempFocussedObject;
        if (CGUIBehaviourDecorator* pkBehaviour = pkObject->GetBehaviour())
        {
            bGetFocus ? pkBehaviour->GetFocus() : pkBehaviour->LoseFocus();
        }
        if (m_pkTempFocussedObject != pkObject)
        {
            break;
        }
        bGetFocus ? pkObject->GetFocus() : pkObject->LoseFocus();
        if (m_pkTempFocussedObject != pkObject)
        {
            break;
        }
        m_pkTempFocussedObject = pkObject->GetParent();
    }
    // Reset so the field names an object only while a walk runs.
    m_pkTempFocussedObject = nullptr;
}

CGUIObject* CGUIEventHandler::HitTest(float vX, float vY) const
{
    // Without a GUI nothing is hit, and the handlers treat the pointer as over nothing.
    return CGUI::IsCreated() ? CGUI::GetInstance().FindObject(vX, vY) : nullptr;
}

bool CGUIEventHandler::IsInsideVisibleRect(const CGUIObject* pkObject, int iX, int iY)
{
    // Tests the absolute rectangle only; a null object is never inside.
    return pkObject != nullptr &&
           pkObject->GetAbsRect().IsInside(static_cast<float>(iX), static_cast<float>(iY));
}

// --- dispatch ------------------------------------------------------------------------------

void CGUIEventHandler::HandleEvent(CGUIEvent* pkEvent)
{
    bool bHandled = false;
    // Runs before the disable check, so a missing focus is repaired even while handling is
    // disabled and also for null events.
    HandleFocus(pkEvent, bHandled);
    if (m_bDisableEventHandling)
    {
        return;
    }
    // Long-click timing is checked on every call, null events included, so a long click can fire
    // while the pointer rests and no input arrives.
    if (IsButtonDown() && !m_bLongClickGenerated)
    {
        HandleLongClick(pkEvent, bHandled);
    }
    // A null event ends here, after the focus and long-click work.
    if (pkEvent == nullptr)
    {
        return;
    }
    const CGUIMouseEvent* pkMouse =
        pkEvent->GetEventSource() == CGUIEvent::ES_MOUSE ? dynamic_cast<const CGUIMouseEvent*>(pkEvent) : nullptr;
    if (pkMouse != nullptr)
    {
        m_iCurXPos = pkMouse->GetX();
        m_iCurYPos = pkMouse->GetY();
    }
    else
    {
        m_iCurXPos = -1;
        m_iCurYPos = -1;
    }
    m_vCurXPos = static_cast<float>(m_iCurXPos);
    m_vCurYPos = static_cast<float>(m_iCurYPos);

    // A modal loop inside a handler handles events of its own; the outer
    // event is current again afterwards, also when a handler throws (the
    // main loop deletes the event).
    struct CCurrentEvent
    {
        CGUIEvent*& m_rpkField;
        CGUIEvent* m_pkOuter;
        ~CCurrentEvent() { m_rpkField = m_pkOuter; }
    } kCurrent{m_pkEvent, m_pkEvent};
    m_pkEvent = pkEvent;
    // The focussed chain sees every event first through DoUserEvent; when it handles the event,
    // none of the type handlers below run.
    bHandled = Walk(m_pkFocussedObject, WALK_ALL,
                    [pkEvent](CGUIBehaviour& rkTarget) { return rkTarget.DoUserEvent(pkEvent); });
    if (!bHandled)
    {
        switch (pkEvent->GetType())
        {
        case ET_KEYDOWN:
            HandleKeyDown(pkEvent, bHandled);
            break;
        case ET_KEYUP:
            HandleKeyUp(pkEvent, bHandled);
            break;
        case ET_CHAR:
            HandleChar(pkEvent, bHandled);
            break;
        case ET_MOUSEMOVE:
            HandleMouseMove(pkEvent, bHandled);
            break;
        case ET_MOUSEWHEEL:
            HandleMouseWheel(pkEvent, bHandled);
            break;
        case ET_LBUTTONUP:
            HandleLButtonUp(pkEvent, bHandled);
            break;
        case ET_LBUTTONDOWN:
            HandleLButtonDown(pkEvent, bHandled);
            break;
        case ET_RBUTTONUP:
            HandleRButtonUp(pkEvent, bHandled);
            // Right-button events also run the left-button handlers, which leave the left-button
            // flag alone for them. A right click therefore presses, clicks and ends drags like a
            // left one.
            HandleLButtonUp(pkEvent, bHandled);
            break;
        case ET_RBUTTONDOWN:
            HandleRButtonDown(pkEvent, bHandled);
            HandleLButtonDown(pkEvent, bHandled);
            break;
        case ET_SCALE:
            HandleGesture(pkEvent, bHandled);
            break;
        default:
            break;
        }
    }
}

void CGUIEventHandler::HandleFocus(CGUIEvent*, bool&)
{
    if (m_pkFocussedObject == nullptr && CGUI::IsCreated())
    {
        // FocusAny gives some object the focus; each event retries while the focus stays empty.
        CGUI::GetInstance().FocusAny();
    }
}

void CGUIEventHandler::HandleLongClick(CGUIEvent*, bool& bHandled)
{
    // Not yet due while the press has lasted less than m_uiLongClickTime; the unsigned difference
    // stays right across a timer wrap.
    if (Now() - m_uiLastButtonDownTime < m_uiLongClickTime)
    {
        return;
    }
    // Set before the movement test, so each press gives at most one long-click attempt, even one
    // dropped for movement or a miss.
    m_bLongClickGenerated = true;
    // The last pointer position is compared with the press position: with threshold 40, moving
    // from 100 to 139 still allows a long click, while 140 does not.
    if (Distance(m_iOldMouseX, m_iDragStartX) >= m_iDragThreshold ||
        Distance(m_iOldMouseY, m_iDragStartY) >= m_iDragThreshold)
    {
        return;
    }
    const float vX = static_cast<float>(m_iOldMouseX);
    const float vY = static_cast<float>(m_iOldMouseY);
    m_pkObjectUnderMousePointer = HitTest(vX, vY);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::HandleLongClick: ObjectUnderMousePointer is NULL "
                                "(EVENT_LBUTTONLONGCLICK).\n");
        return;
    }
    m_pkObjectUnderMousePointer->InvalidateArea();
    // It fires only when the pointer is still over the pressed object and that object lies in the
    // current modal scope.
    if (m_pkObjectUnderMousePointer == m_pkPressedObject && IsWithinModalDialogIfAny(m_pkPressedObject))
    {
        bHandled = Walk(m_pkPressedObject, WALK_CLICKABLE,
                        [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoLongClick(vX, vY); });
    }
}

// --- pointer -------------------------------------------------------------------------------

void CGUIEventHandler::HandleLButtonDown(CGUIEvent* pkEvent, bool& bHandled)
{
    if (pkEvent->GetType() == ET_LBUTTONDOWN)
    {
        // A second left press without a release is dropped; right presses arrive with type
        // ET_RBUTTONDOWN and skip this check.
        if (m_bLeftButtonPressed)
        {
            GUILOG(GUI_TRACE_WARNING,
                   "CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n");
            return;
        }
        m_bLeftButtonPressed = true;
    }
    m_bMouseUsed = true;
    // Press time and position arm the long-click timer and the drag threshold for this press.
    m_uiLastButtonDownTime = Now();
    m_bLongClickGenerated = false;
    m_iDragStartX = m_iCurXPos;
    m_iDragStartY = m_iCurYPos;

    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    m_pkFormerlyUnderMouseObject = m_pkObjectUnderMousePointer;

    // The fields are read again after every call into objects: a handler
    // may destroy the hit object, which clears them.
    if (IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        // The drag target is chosen from the hit object upward. Pressing and focus apply only when
        // the hit object is clickable itself.
        SetDraggedObject(m_pkObjectUnderMousePointer);
        if (m_pkObjectUnderMousePointer != nullptr && m_pkObjectUnderMousePointer->IsClickable())
        {
            SetPressedObject(m_pkObjectUnderMousePointer, false);
            m_pkObjectUnderMousePointer->RequestFocus();
        }
        const float vX = m_vCurXPos;
        const float vY = m_vCurYPos;
        // DoButtonDown bubbles from the hit object even when that object is not clickable, so it
        // reaches a clickable parent.
        bHandled = Walk(m_pkObjectUnderMousePointer, WALK_CLICKABLE,
                        [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoButtonDown(vX, vY); });
    }
    else
    {
        // A press outside the modal scope clears the pressed object and its original, so the later
        // release clicks nothing.
        SetPressedObject(nullptr, true);
    }
    // The old position becomes the press position, the base of the first drag delta.
    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleLButtonUp(CGUIEvent* pkEvent, bool& bHandled)
{
    // Only a real left release clears the left flag; a right release passes through with its own
    // type.
    if (pkEvent->GetType() == ET_LBUTTONUP)
    {
        m_bLeftButtonPressed = false;
    }
    m_bMouseUsed = true;
    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    const float vX = m_vCurXPos;
    const float vY = m_vCurYPos;
    m_pkObjectUnderMousePointer = HitTest(vX, vY);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::HandleLButtonUp: ObjectUnderMousePointer is NULL (ET_LBUTTONUP).\n");
    }
    if (IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        // In legacy mode the button-up goes to the pressed object even when the pointer has left
        // it.
        CGUIObject* pkStart = m_bForceDoButtonUpToPressedObject ? m_pkPressedObject : m_pkObjectUnderMousePointer;
        if (pkStart != nullptr)
        {
            bHandled = Walk(pkStart, WALK_CLICKABLE,
                            [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoButtonUp(vX, vY); });
        }
    }

    // A click needs no drag (unless drag-and-click is on) and a pressed object that is clickable
    // and inside the modal scope. The pointer must also still be inside that object's rectangle,
    // unless that test is off.
    if ((m_bDragAndClick || !m_bIsDragging) && m_pkPressedObject != nullptr &&
        IsWithinModalDialogIfAny(m_pkPressedObject) && m_pkPressedObject->IsClickable() &&
        (m_bIgnorePressedObjectRect || IsInsideVisibleRect(m_pkPressedObject, m_iCurXPos, m_iCurYPos)))
    {
        const unsigned int uiNow = Now();
        // A second click on the same object within m_uiDoubleClickTime gets DoDoubleClick and then
        // DoClick as well. With 300, clicks at 1000 and 1250 give both, while 1000 and 1300 give
        // only a click.
        if (uiNow - m_uiLastClickTime < m_uiDoubleClickTime && m_pkPressedObject == m_pkLastClickedObject)
        {
            bHandled = Walk(m_pkPressedObject, WALK_CLICKABLE,
                            [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoDoubleClick(vX, vY); });
        }
        // Read again, because double-click handlers may have destroyed the pressed object.
        if (m_pkPressedObject != nullptr)
        {
            m_pkLastClickedObject = m_pkPressedObject;
            m_uiLastClickTime = Now();
            bHandled = Walk(m_pkPressedObject, WALK_CLICKABLE,
                            [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoClick(vX, vY); });
        }
    }
    // A drag ends on every release, whether or not a click fired, with no modal-scope test.
    if (m_pkDraggedObject != nullptr)
    {
        bHandled = Walk(m_pkDraggedObject, WALK_ALL,
                        [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoDragEnd(vX, vY); });
        SetDraggedObject(nullptr);
    }
    m_bIsDragging = false;
    m_iDragStartX = -1;
    m_iDragStartY = -1;
    // The released object's ID outlives the press; HandleModalEvents reads it to tell which button
    // ended a dialog.
    m_ePressedObjectID = IDOf(m_pkPressedObject);
    SetPressedObject(nullptr, true);
}

void CGUIEventHandler::HandleRButtonDown(CGUIEvent*, bool&)
{
    // Only the flag changes; the press itself is handled by HandleLButtonDown, which runs right
    // after.
    m_bRightButtonPressed = true;
}

void CGUIEventHandler::HandleRButtonUp(CGUIEvent*, bool&)
{
    m_bRightButtonPressed = false;
}

void CGUIEventHandler::HandleMouseMove(CGUIEvent*, bool& bHandled)
{
    m_bMouseUsed = true;
    const float vX = m_vCurXPos;
    const float vY = m_vCurYPos;
    m_pkObjectUnderMousePointer = HitTest(vX, vY);
    // Highlighting follows the pointer within the modal scope; SetHighlightedObject also rejects
    // non-highlightable objects.
    SetHighlightedObject(IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer) ? m_pkObjectUnderMousePointer
                                                                                : nullptr);

    // While a press lasts, the pressed state follows the pointer into and out of the object first
    // pressed. Passing false keeps that original, so re-entering shows it pressed again. With the
    // rectangle test off, leaving changes nothing.
    if (m_pkOriginallyPressedObject != nullptr)
    {
        if (IsInsideVisibleRect(m_pkOriginallyPressedObject, m_iCurXPos, m_iCurYPos))
        {
            SetPressedObject(m_pkOriginallyPressedObject, false);
        }
        else if (!m_bIgnorePressedObjectRect)
        {
            SetPressedObject(nullptr, false);
        }
    }

    // When the hovered object changes, the old one gets DoMouseLeave before the new one gets
    // DoMouseEnter.
    if (m_pkObjectUnderMousePointer != m_pkFormerlyUnderMouseObject)
    {
        if (m_pkFormerlyUnderMouseObject != nullptr)
        {
            Walk(m_pkFormerlyUnderMouseObject, WALK_HIGHLIGHTABLE,
                 [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseLeave(vX, vY); });
        }
        // Read again: the leave handlers may have destroyed the entered object.
        if (m_pkObjectUnderMousePointer != nullptr)
        {
            Walk(m_pkObjectUnderMousePointer, WALK_HIGHLIGHTABLE,
                 [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseEnter(vX, vY); });
        }
        m_pkFormerlyUnderMouseObject = m_pkObjectUnderMousePointer;
    }

    if (!IsButtonDown())
    {
        // With no button held, moves go to the hovered object's chain; with a button held, they
        // feed the drag below.
        if (m_pkObjectUnderMousePointer != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
        {
            bHandled = Walk(m_pkObjectUnderMousePointer, WALK_ALL,
                            [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoMouseMove(vX, vY); });
        }
    }
    else
    {
        if (Distance(m_iCurXPos, m_iDragStartX) >= m_iDragThreshold ||
            Distance(m_iCurYPos, m_iDragStartY) >= m_iDragThreshold)
        {
            // Once the threshold is passed in either axis, the press counts as a drag until
            // release, even if the pointer comes back.
            m_bIsDragging = true;
        }
        if (m_pkDraggedObject != nullptr && IsWithinModalDialogIfAny(m_pkDraggedObject))
        {
            // Deltas are measured from the last event's position, not from the press: moving 100,
            // 105, 112 gives deltas 5 then 7.
            const float vDX = Delta(m_iCurXPos, m_iOldMouseX);
            const float vDY = Delta(m_iCurYPos, m_iOldMouseY);
            bHandled = Walk(m_pkDraggedObject, WALK_DRAGGABLE, [vDX, vDY, vX, vY](CGUIBehaviour& rkTarget) {
                return rkTarget.DoDrag(vDX, vDY, vX, vY);
            });
        }
    }
    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleMouseWheel(CGUIEvent* pkEvent, bool& bHandled)
{
    m_bMouseUsed = true;
    const float vX = m_vCurXPos;
    const float vY = m_vCurYPos;
    m_pkObjectUnderMousePointer = HitTest(vX, vY);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG,
               "CGUIEventHandler::HandleMouseWheel: ObjectUnderMousePointer is NULL (ET_MOUSEWHEEL).\n");
        return;
    }
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    // Only a mouse event carries a wheel delta; the scroll walk passes clickable objects only.
    if (pkMouse != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        const float vDelta = pkMouse->GetWheelDelta();
        // An equality, not a bit test: Shift+Control is not Shift.
        const bool bModifierActive = pkMouse->GetModifiers() == m_uiScrollModifiers;
        // With scroll modifier 1 (Shift), modifiers 1 give true, while 3 (Shift and Control) or 0
        // give false.
        bHandled = Walk(m_pkObjectUnderMousePointer, WALK_CLICKABLE,
                        [vX, vY, vDelta, bModifierActive](CGUIBehaviour& rkTarget) {
                            return rkTarget.DoScroll(vX, vY, vDelta, bModifierActive);
                        });
    }
}

void CGUIEventHandler::HandleGesture(CGUIEvent* pkEvent, bool& bHandled)
{
    const CGUIGestureEvent* pkGesture = dynamic_cast<const CGUIGestureEvent*>(pkEvent);
    if (pkGesture == nullptr)
    {
        return;
    }
    const float vSpan = pkGesture->GetSpan();
    // Gestures hit-test their own position, since the handler's current position is -1 for them.
    CGUIObject* pkHit = HitTest(static_cast<float>(pkGesture->GetX()), static_cast<float>(pkGesture->GetY()));
    // With no hit object there is no call and bHandled is false.
    bHandled = Walk(pkHit, WALK_ALL, [vSpan](CGUIBehaviour& rkTarget) { return rkTarget.DoScale(vSpan); });
}

// --- keys ----------------------------------------------------------------------------------

void CGUIEventHandler::HandleKeyDown(CGUIEvent* pkEvent, bool& bHandled)
{
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKey == nullptr)
    {
        return;
    }
    // A key press ends a pressed state left by an earlier key, but not one held by a mouse button;
    // its ID is kept for HandleModalEvents.
    if (m_pkPressedObject != nullptr && !IsButtonDown())
    {
        m_pkPressedObject->InvalidateArea();
        m_ePressedObjectID = m_pkPressedObject->GetID();
        SetPressedObject(nullptr, true);
    }
    // Marks keyboard use; the pointer handlers set it back to true.
    m_bMouseUsed = false;
    if (m_pkFocussedObject == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::HandleKeyDown: Focussed object is NULL (ET_KEYDOWN).\n");
        return;
    }
    const GUIKeyIdentifier_t eKey = pkKey->GetKeyIdentifier();
    const unsigned int uiModifiers = pkKey->GetModifiers();
    // The focussed chain sees the key first; only unhandled keys get the default actions below.
    bHandled = Walk(m_pkFocussedObject, WALK_ALL, [eKey, uiModifiers](CGUIBehaviour& rkTarget) {
        return rkTarget.DoKeyDown(eKey, uiModifiers);
    });
    if (bHandled)
    {
        return;
    }
    switch (eKey)
    {
    case GK_ACTION:
    case GK_SPACE:
        // Action and Space press the focussed object and click it at -1, -1, meaning no position;
        // the press lasts until key up.
        SetPressedObject(m_pkFocussedObject, true);
        m_ePressedObjectID = IDOf(m_pkFocussedObject);
        bHandled = Walk(m_pkFocussedObject, WALK_CLICKABLE,
                        [](CGUIBehaviour& rkTarget) { return rkTarget.DoClick(-1.0f, -1.0f); });
        break;
    case GK_ESCAPE:
        // Escape only presses the focussed object and records its ID; HandleModalEvents maps that
        // press to the cancel result.
        SetPressedObject(m_pkFocussedObject, true);
        m_ePressedObjectID = IDOf(m_pkFocussedObject);
        break;
    case GK_DOWN:
    case GK_UP:
    case GK_LEFT:
    case GK_RIGHT:
        if (CGUI::IsCreated())
        {
            const CGUIObject::FourWayFocus_t eDirection =
                eKey == GK_DOWN ? CGUIObject::FOCUS_DOWN
                                : (eKey == GK_UP ? CGUIObject::FOCUS_UP
                                                 : (eKey == GK_LEFT ? CGUIObject::FOCUS_LEFT : CGUIObject::FOCUS_RIGHT));
            // The GUI picks the next object to focus in that direction.
            CGUI::GetInstance().FourWayFocusNext(eDirection);
        }
        break;
    case GK_PAGEDOWN:
        // Page Down decreases and Page Up increases the value of the focussed chain.
        bHandled = Walk(m_pkFocussedObject, WALK_ALL, [](CGUIBehaviour& rkTarget) { return rkTarget.Decrease(); });
        break;
    case GK_PAGEUP:
        bHandled = Walk(m_pkFocussedObject, WALK_ALL, [](CGUIBehaviour& rkTarget) { return rkTarget.Increase(); });
        break;
    default:
        break;
    }
}

void CGUIEventHandler::HandleKeyUp(CGUIEvent* pkEvent, bool& bHandled)
{
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKey == nullptr)
    {
        return;
    }
    const GUIKeyIdentifier_t eKey = pkKey->GetKeyIdentifier();
    // Releasing Action, Escape or Space ends a key press and records its ID; other keys, and
    // presses held by a mouse button, keep the pressed object.
    if (m_pkPressedObject != nullptr && !IsButtonDown() &&
        (eKey == GK_ACTION || eKey == GK_ESCAPE || eKey == GK_SPACE))
    {
        m_pkPressedObject->InvalidateArea();
        m_ePressedObjectID = m_pkPressedObject->GetID();
        SetPressedObject(nullptr, true);
    }
    if (m_pkFocussedObject == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::HandleKeyUp: Focussed object is NULL (ET_KEYUP).\n");
        return;
    }
    const unsigned int uiModifiers = pkKey->GetModifiers();
    bHandled = Walk(m_pkFocussedObject, WALK_ALL, [eKey, uiModifiers](CGUIBehaviour& rkTarget) {
        return rkTarget.DoKeyUp(eKey, uiModifiers);
    });
}

void CGUIEventHandler::HandleChar(CGUIEvent* pkEvent, bool& bHandled)
{
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKey == nullptr)
    {
        return;
    }
    if (m_pkFocussedObject == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::HandleChar: Focussed object is NULL (ET_CHAR).\n");
        return;
    }
    const unsigned int uiContent = pkKey->GetKeyContent();
    const GUIKeyIdentifier_t eKey = pkKey->GetKeyIdentifier();
    const unsigned int uiModifiers = pkKey->GetModifiers();
    // Character input goes only to the focussed chain and has no default action.
    bHandled = Walk(m_pkFocussedObject, WALK_ALL, [uiContent, eKey, uiModifiers](CGUIBehaviour& rkTarget) {
        return rkTarget.DoChar(uiContent, eKey, uiModifiers);
    });
}

// --- state setters ---------------------------------------------------------------------------

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
    {
        return;
    }
    // Every request is queued; the first caller runs the loop below and nested callers return at
    // once.
    m_kListOfObjectsToFocus.AddAtEnd(pkObject);
    if (m_kListOfObjectsToFocus.GetQuantity() > 1)
    {
        // A change is being processed further up the call stack; it applies
        // this one afterwards.
        return;
    }
    try
    {
        CGUIObject* pkNext = nullptr;
        // The front stays queued while it is processed, so nested calls see a count above 1.
        // Example: focus is on A and a change to B runs. A's LoseFocus asks for C, which is queued
        // behind B. After B has gained focus, the loop moves focus from B to C.
        while (m_kListOfObjectsToFocus.GetFirst(pkNext))
        {
            if (m_pkFocussedObject != nullptr)
            {
                m_pkFocussedObject->InvalidateArea();
            }
            m_pkFormerlyFocussedObject = m_pkFocussedObject;
            m_pkFocussedObject = pkNext;
            // The old chain loses focus before the new chain gains it. A queued null, or an entry
            // nulled by a destruction notice, leaves nothing focussed.
            FocusWalk(m_pkFormerlyFocussedObject, false);
            if (m_pkFocussedObject != nullptr)
            {
                m_pkFocussedObject->InvalidateArea();
                FocusWalk(m_pkFocussedObject, true);
            }
            m_kListOfObjectsToFocus.RemoveFront(pkNext);
        }
    }
    catch (...)
    {
        // A handler that throws must not leave the queue non-empty: every
        // later change would wait for a processing that never comes.
        m_kListOfObjectsToFocus.RemoveAll();
        m_pkTempFocussedObject = nullptr;
        throw;
    }
}

void CGUIEventHandler::FocusLost()
{
    // Focus loss goes through the queue like any change, so the old chain is told it lost focus.
    SetFocussedObject(nullptr);
}

void CGUIEventHandler::SetHighlightingDisabled(bool bDisabled)
{
    // Disabling also drops the current highlight, and while disabled every set leaves none.
    m_bHighlightingDisabled = bDisabled;
    if (bDisabled)
    {
        SetHighlightedObject(nullptr);
    }
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    if (m_bHighlightingDisabled)
    {
        m_pkHighlightedObject = nullptr;
        return;
    }
    if (pkObject == m_pkHighlightedObject)
    {
        return;
    }
    if (m_pkHighlightedObject != nullptr)
    {
        m_pkHighlightedObject->InvalidateArea();
    }
    // Only a highlightable object within the modal scope is highlighted; any other request clears
    // the highlight.
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        pkObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, bool bOverwriteOriginal)
{
    if (pkObject == m_pkPressedObject)
    {
        return;
    }
    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    // bOverwriteOriginal matters only for null. A non-null object always becomes the original too,
    // while null with false keeps the original so a move back inside can press it again.
    if (pkObject != nullptr)
    {
        pkObject->InvalidateArea();
        m_pkOriginallyPressedObject = pkObject;
    }
    else if (bOverwriteOriginal)
    {
        m_pkOriginallyPressedObject = nullptr;
    }
    m_pkPressedObject = pkObject;
}

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkDraggedObject)
    {
        return;
    }
    if (m_pkDraggedObject != nullptr)
    {
        m_pkDraggedObject->InvalidateArea();
    }
    m_pkDraggedObject = nullptr;
    // Climbs from the object to its nearest draggable ancestor. When that one lies outside the
    // modal scope nothing is dragged, and higher draggable ancestors are not tried.
    for (CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        if (pkCur->IsDragable())
        {
            if (IsWithinModalDialogIfAny(pkCur))
            {
                m_pkDraggedObject = pkCur;
                pkCur->InvalidateArea();
            }
            break;
        }
    }
}

void CGUIEventHandler::SetDisableEventHandling(bool bDisableEventHandling)
{
    m_bDisableEventHandling = bDisableEventHandling;
    if (!bDisableEventHandling)
    {
        // Re-enabling unpresses but keeps the original, so a later move back over it shows it
        // pressed.
        SetPressedObject(nullptr, false);
    }
}

void CGUIEventHandler::SetLegacyBehaviour(bool bLegacyBehaviour)
{
    // The three legacy switches always change together.
    m_bForceDoButtonUpToPressedObject = bLegacyBehaviour;
    m_bIgnorePressedObjectRect = bLegacyBehaviour;
    m_bDragAndClick = bLegacyBehaviour;
}

void CGUIEventHandler::GetLastMousePos(unsigned& uiMouseX, unsigned& uiMouseY) const
{
    // Before any press or move, the stored -1 converts to the largest unsigned value.
    uiMouseX = static_cast<unsigned>(m_iOldMouseX);
    uiMouseY = static_cast<unsigned>(m_iOldMouseY);
}

void CGUIEventHandler::GetDragStart(int& iDragStartX, int& iDragStartY) const
{
    iDragStartX = m_iDragStartX;
    iDragStartY = m_iDragStartY;
}

// --- modal dialogs ---------------------------------------------------------------------------

CGUICompositeObject* CGUIEventHandler::GetCurrentModalDialog() const
{
    // The last dialog in the list is the current one; an empty list gives null.
    ListNode<CGUICompositeObject*>* pkLast = m_kModalDialogList.GetEnd().GetNode();
    return pkLast != nullptr ? pkLast->m_tValue : nullptr;
}

void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkModalDialog)
{
    if (pkModalDialog == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::SetModalDialog: If you want to release the modal dialog, use "
                                "CGUIEventHandler::ReleaseModalDialog().\n");
        return;
    }
    // Removing first keeps each dialog in the list once, and a repeated call brings it back to the
    // top.
    m_kModalDialogList.Remove(pkModalDialog);
    m_kModalDialogList.AddAtEnd(pkModalDialog);
    // Pressing and focus outside the new dialog end. Focus moves to some object in it, or is lost
    // when FocusAny finds none.
    if (m_pkPressedObject != nullptr && !IsSameOrBelow(m_pkPressedObject, pkModalDialog))
    {
        SetPressedObject(nullptr, true);
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n");
    }
    if (m_pkFocussedObject != nullptr && !IsSameOrBelow(m_pkFocussedObject, pkModalDialog))
    {
        if (!pkModalDialog->FocusAny())
        {
            FocusLost();
        }
    }
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pModalDialog)
{
    if (!m_kModalDialogList.Remove(pModalDialog))
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog. The "
                                "dialog that should be released needs to be modal when calling this function.\n");
        return;
    }
    // The dialog below becomes current again and gets the same unpressing and focus treatment.
    if (CGUICompositeObject* pkCurrent = GetCurrentModalDialog())
    {
        SetModalDialog(pkCurrent);
    }
}

bool CGUIEventHandler::IsObjModalDialog(CGUICompositeObject* pObj) const
{
    return pObj != nullptr && m_kModalDialogList.Contains(pObj);
}

void CGUIEventHandler::AddModalDialogException(CGUICompositeObject* pkException)
{
    if (pkException != nullptr)
    {
        // Each exception is kept once.
        m_kModalDialogExceptionList.AddUniqueAtEnd(pkException);
    }
}

void CGUIEventHandler::RemoveModalDialogException(CGUICompositeObject* pkException)
{
    m_kModalDialogExceptionList.Remove(pkException);
}

bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    if (pkObject == nullptr)
    {
        return false;
    }
    const CGUICompositeObject* pkModal = GetCurrentModalDialog();
    // With no modal dialog, every non-null object is in scope; otherwise it must lie in the
    // current dialog or under any exception.
    if (pkModal == nullptr || IsSameOrBelow(pkObject, pkModal))
    {
        return true;
    }
    for (ListNode<const CGUICompositeObject*>* pkNode = m_kModalDialogExceptionList.GetBegin().GetNode();
         pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        if (IsSameOrBelow(pkObject, pkNode->m_tValue))
        {
            return true;
        }
    }
    return false;
}

ObjectHandle_t CGUIEventHandler::HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK,
                                                   ObjectHandle_t eObjCancel, ObjectHandle_t eObjAdditional)
{
    // Reset first, so any ID found afterwards comes from this event's release or key handling.
    m_ePressedObjectID = NO_HANDLE;
    HandleEvent(pkEvent);
    if (pkEvent == nullptr || m_ePressedObjectID == NO_HANDLE)
    {
        return NO_HANDLE;
    }
    // A press of any other object does not end the modal loop.
    if (m_ePressedObjectID != eObjOK && m_ePressedObjectID != eObjCancel && m_ePressedObjectID != eObjAdditional)
    {
        return NO_HANDLE;
    }
    // Escape with the object still pressed, that is on key down, gives eObjCancel even when the
    // focussed button was eObjOK or eObjAdditional.
    if (pkEvent->GetEventSource() == CGUIEvent::ES_KEYBOARD && m_pkPressedObject != nullptr)
    {
        const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
        if (pkKey != nullptr && pkKey->GetKeyIdentifier() == GK_ESCAPE)
        {
            return eObjCancel;
        }
    }
    return m_ePressedObjectID;
}

// --- idle time and programmatic clicks ---------------------------------------------------------

unsigned int CGUIEventHandler::GetIdleTime()
{
    // The longest wait reported when no long click is pending.
    const unsigned int cuiMaxIdleTime = 1000;
    if (m_bLongClickGenerated || !IsButtonDown())
    {
        return cuiMaxIdleTime;
    }
    const unsigned int uiHeld = Now() - m_uiLastButtonDownTime;
    // Time left until the long click is due: held 700 of 1000 gives 300, and an overdue press
    // gives 0.
    return uiHeld >= m_uiLongClickTime ? 0u : m_uiLongClickTime - uiHeld;
}

bool CGUIEventHandler::ExecuteClickHandler(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return false;
    }
    // The previous pressed object is guarded: it may go during the click.
    CObjectGuard kPrevious(*this, m_pkPressedObject);
    // Set directly, not through SetPressedObject, so nothing is repainted and the original pressed
    // object stays as it was.
    m_pkPressedObject = pkObject;
    bool bHandled = false;
    if (pkObject->IsClickable())
    {
        // The programmatic click is reported at the object's centre.
        const float vX = pkObject->GetAbsXPosCenter();
        const float vY = pkObject->GetAbsYPosCenter();
        bHandled = Walk(pkObject, WALK_CLICKABLE, [vX, vY](CGUIBehaviour& rkTarget) { return rkTarget.DoClick(vX, vY); });
    }
    // Restores the previous pressed object, or null when it was destroyed during the click.
    m_pkPressedObject = kPrevious.m_pkObject;
    return bHandled;
}

// --- destruction notice ------------------------------------------------------------------------

void CGUIEventHandler::NotifyOfDestruction(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    // Each field holding the object is cleared. The setters used for some fields repaint the old
    // object first.
    if (m_pkHighlightedObject == pkObject)
    {
        SetHighlightedObject(nullptr);
        m_pkHighlightedObject = nullptr;
    }
    // Focus is dropped directly, with no lose-focus walk; the next HandleFocus lets the GUI focus
    // another object.
    if (m_pkFocussedObject == pkObject)
    {
        m_pkFocussedObject = nullptr;
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n");
    }
    if (m_pkFormerlyUnderMouseObject == pkObject)
    {
        m_pkFormerlyUnderMouseObject = nullptr;
    }
    if (m_pkPressedObject == pkObject)
    {
        SetPressedObject(nullptr, true);
    }
    if (m_pkObjectUnderMousePointer == pkObject)
    {
        m_pkObjectUnderMousePointer = nullptr;
    }
    // The list holds composites; compare as objects (the object part is the
    // composite's only base on that path, so the addresses agree).
    for (ListNode<CGUICompositeObject*>* pkNode = m_kModalDialogList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (static_cast<const CGUIObject*>(pkNode->m_tValue) == pkObject)
        {
            // Releasing makes the next dialog current; the loop stops because the list has just
            // changed.
            ReleaseModalDialog(pkNode->m_tValue);
            break;
        }
    }
    for (ListNode<const CGUICompositeObject*>* pkNode = m_kModalDialogExceptionList.GetBegin().GetNode();
         pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        if (static_cast<const CGUIObject*>(pkNode->m_tValue) == pkObject)
        {
            m_kModalDialogExceptionList.Remove(pkNode);
            break;
        }
    }
    // Running walks find their guard cleared and stop after the current call.
    for (CObjectGuard* pkGuard = m_pkGuards; pkGuard != nullptr; pkGuard = pkGuard->m_pkOuter)
    {
        if (pkGuard->m_pkObject == pkObject)
        {
            pkGuard->m_pkObject = nullptr;
        }
    }
    if (m_pkFormerlyFocussedObject == pkObject)
    {
        m_pkFormerlyFocussedObject = nullptr;
    }
    if (m_pkTempFocussedObject == pkObject)
    {
        m_pkTempFocussedObject = nullptr;
    }
    if (m_pkDraggedObject == pkObject)
    {
        // Repaints the dying object's area and leaves no drag target.
        SetDraggedObject(nullptr);
    }
    if (m_pkOriginallyPressedObject == pkObject)
    {
        m_pkOriginallyPressedObject = nullptr;
    }
    if (m_pkLastClickedObject == pkObject)
    {
        m_pkLastClickedObject = nullptr;
    }
    // A pending focus change to the object is dropped (the one being
    // processed is the list's front and is removed by its own loop).
    for (ListNode<CGUIObject*>* pkNode = m_kListOfObjectsToFocus.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == pkObject)
        {
            pkNode->m_tValue = nullptr;
        }
    }
}
