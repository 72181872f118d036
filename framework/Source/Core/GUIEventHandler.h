#ifndef GUI_EVENT_HANDLER_H
#define GUI_EVENT_HANDLER_H

#include "GUIStreamingTypes.h"
#include "Zov_TListDoubleLinked.h"

class CGUIBehaviour;
class CGUICompositeObject;
class CGUIEvent;
class CGUIObject;

/// Dispatches input events through the object tree and keeps the
/// interaction state of the whole GUI: focus, highlight, pressed and dragged
/// objects, the object under the pointer, button states, click times and the
/// modal dialogs.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. GUI thread only.
///
/// Every pointer the handler keeps is non-owning and cleared by
/// NotifyOfDestruction, which every object's destructor calls: an object may
/// destroy itself or others inside any handler call, and the walk that made
/// the call then ends.
class CGUIEventHandler
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIEventHandler();
    ~CGUIEventHandler();

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetFormerlyFocussedObject() const { return m_pkFormerlyFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }
    CGUIObject* GetObjectUnderMousePointer() const { return m_pkObjectUnderMousePointer; }
    CGUIObject* GetFormerlyUnderMouseObject() const { return m_pkFormerlyUnderMouseObject; }

    /// SetFocussedObject(null).
    void FocusLost();

    // --- modal dialogs -------------------------------------------------------
    /// The innermost modal dialog, or null.
    CGUICompositeObject* GetCurrentModalDialog() const;
    /// Makes the dialog the current modal one (moved to or appended at the
    /// end of the list); a pressed object outside it is released, a focus
    /// outside it moves into it or is lost. Null only logs.
    void SetModalDialog(CGUICompositeObject* pkModalDialog);
    /// Takes the dialog off the list; the one before it becomes current.
    void ReleaseModalDialog(CGUICompositeObject* pModalDialog);
    bool IsObjModalDialog(CGUICompositeObject* pObj) const;
    /// Composites whose subtrees stay usable while a modal dialog is open.
    void AddModalDialogException(CGUICompositeObject* pkException);
    void RemoveModalDialogException(CGUICompositeObject* pkException);
    /// False for null; true when no modal dialog is open, or the object is
    /// the innermost modal dialog, an exception, or a descendant of either.
    bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;

    // --- pointer and settings -----------------------------------------------
    bool MouseWasUsed() const { return m_bMouseUsed; }
    void SetMouseWasUsed(bool bMouseUsed) { m_bMouseUsed = bMouseUsed; }
    /// The previous pointer position.
    void GetLastMousePos(unsigned& uiMouseX, unsigned& uiMouseY) const;
    /// Switching handling back on (false) also clears the pressed object.
    void SetDisableEventHandling(bool bDisableEventHandling);
    bool GetDisableEventHandling() const { return m_bDisableEventHandling; }
    /// The event being handled; null outside HandleEvent.
    const CGUIEvent* GetCurrentEvent() const { return m_pkEvent; }
    /// The modifier set (compared for equality) that makes a wheel event's
    /// bModifierActive true.
    void SetScrollModifiers(unsigned uiScrollModifiers) { m_uiScrollModifiers = uiScrollModifiers; }
    void SetDragThreshold(int iDragThreshold) { m_iDragThreshold = iDragThreshold; }
    int GetDragThreshold() const { return m_iDragThreshold; }
    void SetHighlightingDisabled(bool bDisabled);
    void SetLongClickTime(unsigned uiLongClickTime) { m_uiLongClickTime = uiLongClickTime; }
    unsigned GetLongClickTime() const { return m_uiLongClickTime; }
    void SetDoubleClickTime(unsigned uiDoubleClickTime) { m_uiDoubleClickTime = uiDoubleClickTime; }
    unsigned GetDoubleClickTime() const { return m_uiDoubleClickTime; }
    void GetDragStart(int& iDragStartX, int& iDragStartY) const;
    unsigned GetLastButtonDownTime() const { return m_uiLastButtonDownTime; }
    bool IsLeftMouseButtonPressed() const { return m_bLeftButtonPressed; }
    bool IsRightMouseButtonPressed() const { return m_bRightButtonPressed; }
    /// Sets the three legacy switches: button-up to the pressed object,
    /// clicks wherever the release happens, clicks after drags.
    void SetLegacyBehaviour(bool bLegacyBehaviour);

    /// Milliseconds the main loop may sleep: 1000, or the time left until a
    /// pending long click.
    unsigned int GetIdleTime();
    /// Clicks an object programmatically at the centre of its visible
    /// rectangle; returns whether it was handled.
    bool ExecuteClickHandler(CGUIObject* pkObject);

    // --- used by the main loop, the objects and the component manager --------
    /// One main-loop step, also without an event (focus repair, long click).
    void HandleEvent(CGUIEvent* pkEvent);
    /// Clears every reference to the object (called by its destructor).
    void NotifyOfDestruction(const CGUIObject* pkObject);
    /// Moves the focus to pkObject (null: nobody). Changes requested while
    /// one is being processed are queued and applied after it. The former
    /// focus and its ancestors (decorator first) are told LoseFocus, the new
    /// one and its ancestors GetFocus.
    void SetFocussedObject(CGUIObject* pkObject);
    void SetPressedObject(CGUIObject* pkObject, bool bOverwriteOriginal);
    /// Keeps pkObject highlighted when it is highlightable and within the
    /// modal dialog; the old and new highlights are invalidated.
    void SetHighlightedObject(CGUIObject* pkObject);
    /// From pkObject up, the first draggable object within the modal dialog.
    void SetDraggedObject(CGUIObject* pkObject);
    /// One step of an application's modal loop: handles the event and
    /// returns the released object's ID when it is one of the three given
    /// (Escape on a pressed object answers eObjCancel); 0 (no handle) otherwise.
    ObjectHandle_t HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK, ObjectHandle_t eObjCancel,
                                     ObjectHandle_t eObjAdditional);

    void HandleFocus(CGUIEvent* pkEvent, bool& bHandled);
    void HandleLongClick(CGUIEvent* pkEvent, bool& bHandled);
    void HandleKeyDown(CGUIEvent* pkEvent, bool& bHandled);
    void HandleKeyUp(CGUIEvent* pkEvent, bool& bHandled);
    void HandleChar(CGUIEvent* pkEvent, bool& bHandled);
    void HandleMouseMove(CGUIEvent* pkEvent, bool& bHandled);
    void HandleMouseWheel(CGUIEvent* pkEvent, bool& bHandled);
    void HandleLButtonDown(CGUIEvent* pkEvent, bool& bHandled);
    void HandleLButtonUp(CGUIEvent* pkEvent, bool& bHandled);
    void HandleRButtonDown(CGUIEvent* pkEvent, bool& bHandled);
    void HandleRButtonUp(CGUIEvent* pkEvent, bool& bHandled);
    void HandleGesture(CGUIEvent* pkEvent, bool& bHandled);

private:
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    /// Which objects a chain walk offers the event to.
    enum WalkFilter_t
    {
        WALK_ALL,
        WALK_CLICKABLE,
        WALK_HIGHLIGHTABLE,
        WALK_DRAGGABLE
    };

    /// An object pointer held on the stack of a running call (a walk's
    /// current object, a saved pressed object); NotifyOfDestruction clears
    /// every registered one, so nested walks and modal loops stay safe.
    struct CObjectGuard
    {
        CObjectGuard(CGUIEventHandler& rkHandler, CGUIObject* pkObject);
        ~CObjectGuard();
        CGUIEventHandler& m_rkHandler;
        CGUIObject* m_pkObject;
        CObjectGuard* m_pkOuter;
    };

    /// Offers the call to each object from pkStart up to the root (its
    /// decorator first) until one handles it or the current object is
    /// destroyed; returns whether it was handled.
    template <class TCall>
    bool Walk(CGUIObject* pkStart, WalkFilter_t eFilter, TCall fCall);
    bool PassesFilter(const CGUIObject* pkObject, WalkFilter_t eFilter) const;
    /// The root's hit test, null without a root.
    CGUIObject* HitTest(float vX, float vY) const;
    /// Whether the point lies inside the object's visible absolute rectangle.
    static bool IsInsideVisibleRect(const CGUIObject* pkObject, int iX, int iY);
    bool IsButtonDown() const { return m_bLeftButtonPressed || m_bRightButtonPressed; }
    /// Tells LoseFocus or GetFocus to the object and its ancestors.
    void FocusWalk(CGUIObject* pkStart, bool bGetFocus);

    CGUIObject* m_pkFormerlyUnderMouseObject;
    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkOriginallyPressedObject;
    ObjectHandle_t m_ePressedObjectID;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkObjectUnderMousePointer;
    Zov_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogList;
    Zov_TListDoubleLinked<const CGUICompositeObject*> m_kModalDialogExceptionList;
    bool m_bLeftButtonPressed;
    bool m_bRightButtonPressed;
    int m_iOldMouseX;
    int m_iOldMouseY;
    bool m_bMouseUsed;
    bool m_bDisableEventHandling;
    /// Innermost registered guard; its object is the current object of the
    /// innermost running walk.
    CObjectGuard* m_pkGuards;
    CGUIEvent* m_pkEvent;
    unsigned int m_uiScrollModifiers;
    Zov_TListDoubleLinked<CGUIObject*> m_kListOfObjectsToFocus;
    CGUIObject* m_pkTempFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    int m_iDragStartX;
    int m_iDragStartY;
    int m_iDragThreshold;
    int m_iCurXPos;
    int m_iCurYPos;
    float m_vCurXPos;
    float m_vCurYPos;
    bool m_bHighlightingDisabled;
    bool m_bIsDragging;
    unsigned int m_uiLastClickTime;
    unsigned int m_uiDoubleClickTime;
    unsigned int m_uiLastButtonDownTime;
    unsigned int m_uiLongClickTime;
    bool m_bLongClickGenerated;
    CGUIObject* m_pkLastClickedObject;
    bool m_bForceDoButtonUpToPressedObject;
    bool m_bIgnorePressedObjectRect;
    bool m_bDragAndClick;
};

#endif // GUI_EVENT_HANDLER_H
