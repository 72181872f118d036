#ifndef GUI_EVENT_HANDLER_H
#define GUI_EVENT_HANDLER_H

#include "Zov_TListDoubleLinked.h"

class CGUIObject;

/// Dispatches input events through the object tree; keeps focus, pressed,
/// dragged and highlighted objects and the modal dialogs.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. Here the object
/// tree's side of it: the objects it names, focus changes, and the notice
/// that clears every pointer to a destroyed object.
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

    /// Moves the focus to pkObject (null: nobody). Changes requested while
    /// one is being processed are queued and applied after it. The former
    /// focus and its ancestors (decorator first) are told LoseFocus, the new
    /// one and its ancestors GetFocus.
    void SetFocussedObject(CGUIObject* pkObject);
    /// SetFocussedObject(null).
    void FocusLost();
    /// Keeps pkObject highlighted when it is highlightable and within the
    /// modal dialog; the old and new highlights are invalidated.
    void SetHighlightedObject(CGUIObject* pkObject);
    void SetPressedObject(CGUIObject* pkObject, bool bOverwriteOriginal);
    void SetDraggedObject(CGUIObject* pkObject);

    /// True when no modal dialog is open (modal dialogs come with the event
    /// dispatch); false for null.
    bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;

    /// Clears every reference to the object (called by its destructor).
    void NotifyOfDestruction(const CGUIObject* pkObject);

private:
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkOriginallyPressedObject;
    CGUIObject* m_pkDraggedObject;
    Zov_TListDoubleLinked<CGUIObject*> m_kListOfObjectsToFocus;
};

#endif // GUI_EVENT_HANDLER_H
