#ifndef GUI_COMPOSITE_OBJECT_H
#define GUI_COMPOSITE_OBJECT_H

#include "GUIObject.h"
#include "Zov_TListDoubleLinked.h"

typedef Zov_TListDoubleLinked<CGUIObject*> ObjectPtrList;

/// The GUI object that owns children.
///
/// Children are kept twice: in logical order (focus traversal, searching,
/// streaming, recursive state changes) and in draw order (drawing and hit
/// testing; first drawn is the bottom). Both lists hold the same objects,
/// each once, and each has this composite as its parent. A composite owns
/// its children: they are deleted with it.
class CGUICompositeObject : public CGUIObject
{
public:
    static constexpr int GUI_COMPOSITEOBJECT = -21;
    static constexpr unsigned int GUICOMPOSITEOBJECT_CLASS_VERSION = 1;
    static constexpr unsigned int GUICOMPOSITEOBJECT_CLASS_MINVERSION = 0;
    static constexpr const char* XMLTAG_CHILDREN = "Children";
    static constexpr const char* XMLTAG_ENDCHILDREN = "/Children";
    static constexpr const char* XMLTAG_CHILDCOUNT = "ChildCount";

    CGUICompositeObject();
    CGUICompositeObject(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                        const float& vHeight, const ObjectHandle_t& eID);
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Children are not copied; the copy has none.
    CGUICompositeObject(const CGUICompositeObject& rkOther);
    /// Deletes the target's children, then copies the object part.
    CGUICompositeObject& operator=(const CGUICompositeObject& rkOther);
    void CopyAttributes(const CGUICompositeObject& rkOther) { m_bCyclicFocus = rkOther.m_bCyclicFocus; }

    virtual ~CGUICompositeObject();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    virtual void SetWidth(const float& vWidth);
    virtual void SetHeight(const float& vHeight);
    virtual CGUIObject* FindObject(const float& vX, const float& vY);
    virtual bool FocusAny();
    /// Focus traversal through the children in logical order: a composite
    /// with children is offered the focus only when the traversal leaves it
    /// upwards; a cyclic composite that terminates the traversal keeps it
    /// inside, the root goes back to its first child.
    virtual bool FocusNext(CGUIObject* pkReferenceObject, const bool& bSubtreeDone);
    virtual bool FocusPrevious(CGUIObject* pkReferenceObject, const bool& bSubtreeDone);
    virtual bool FocusNextDown();
    virtual bool FocusPreviousDown();
    /// Offers itself, then every child (composites recursively).
    virtual bool FourWayNext(FourWayFocus_t eDirection);
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual void SetGrayedOut(const bool& bGrayedOut) { CGUIObject::SetGrayedOut(bGrayedOut); }
    virtual void SetInvisible(const bool& bInvisible) { CGUIObject::SetInvisible(bInvisible); }
    virtual void SetDisabled(const bool& bDisabled) { CGUIObject::SetDisabled(bDisabled); }
    virtual void SetFocussable(const bool& bFocussable) { CGUIObject::SetFocussable(bFocussable); }
    virtual bool IsCompositeObject() const { return true; }
    virtual void HandleDraw(const CGUIRect& kRect);
    virtual CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible);

    /// Appends the object to both lists and moves it here. Refused (false):
    /// null, the composite itself (with a warning), an existing child, and
    /// any ancestor of this composite.
    virtual bool AddObject(CGUIObject* pkObject);
    /// Takes a child out of both lists without deleting it.
    virtual void RemoveObject(CGUIObject* pkObject);
    /// Draws over the children; nothing here.
    virtual bool DoPostDraw() { return false; }
    virtual void SetDisabled(const bool& bDisabled, const bool& bChildrenDisabled);
    virtual void SetInvisible(const bool& bInvisible, const bool& bChildrenInvisible);
    virtual void SetGrayedOut(const bool& bGrayedOut, const bool& bChildrenGrayedOut);
    virtual void SetFocussable(const bool& bFocussable, const bool& bChildrenFocussable);
    virtual void SetClickThrough(const bool& bClickThrough) { CGUIObject::SetClickThrough(bClickThrough); }
    virtual void SetClickThrough(const bool& bClickThrough, const bool& bChildrenClickThrough);

    /// Deletes every child (logical order).
    void RemoveAllChildren();
    bool InsertChildAt(unsigned int uiIndex, CGUIObject* pkObject);
    CGUIObject* GetChild(unsigned int uiIndex) const;
    int GetIndexOfChild(const CGUIObject* pkObject) const;
    unsigned int GetNumberOfChildren() const { return m_kChildObjectsList.GetQuantity(); }
    const ObjectPtrList& GetChildObjectsList() const { return m_kChildObjectsList; }
    const ObjectPtrList& GetDrawOrderList() const { return m_kDrawOrderList; }
    bool IsAncestorOf(const CGUIObject* pkObject) const;
    /// Like GetObjectByID without the visibility filter; a missing object
    /// is traced and throws CGUIException.
    CGUIObject* GetAndCheckObjectByID(ObjectHandle_t eID, const Zov_String& kName);
    void InvalidateChildren();

    // Draw order (the logical order stays).
    void DrawOnTop(CGUIObject* pkObject);
    void DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pkReference);
    bool BringToFront(CGUIObject* pkObject);
    bool SendToBack(CGUIObject* pkObject);
    bool RaiseOneLevel(CGUIObject* pkObject);
    bool LowerOneLevel(CGUIObject* pkObject);

    /// Mirrors the subtree horizontally or vertically.
    void Flip(const bool& bHorizontal);
    /// Rotates the subtree by 90, 180 or 270 degrees; other angles do nothing.
    void Rotate(const unsigned int& uiAngle, const bool& bKeepOwnPosition);

    void SetCyclicFocus(const bool& bCyclicFocus) { m_bCyclicFocus = bCyclicFocus; }
    bool CanBeCyclicFocussed() const { return m_bCyclicFocus; }

    /// The composite's own visible geometry, then every child's (logical order).
    void UpdateInvalidation();

protected:
    virtual void UpdateInvalidationTree() { UpdateInvalidation(); }

    ObjectPtrList m_kChildObjectsList;
    ObjectPtrList m_kDrawOrderList;
    bool m_bCyclicFocus;

private:
    /// AddObject for a child read from a stream; a refused child (false or
    /// an exception, which goes on) is deleted unless it found a parent.
    bool AdoptReadChild(CGUIObject* pkChild);
    void InitComposite();
    bool CompositeFocusStep(CGUIObject* pkReferenceObject, bool bSubtreeDone, bool bForward);
    /// Into the first (last) child, or like a plain object without children.
    bool FocusIntoChildren(bool bForward);
    bool IsChild(const CGUIObject* pkObject) const;
};

#endif // GUI_COMPOSITE_OBJECT_H
