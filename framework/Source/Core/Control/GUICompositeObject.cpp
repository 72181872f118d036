/*
 * Keeps a tree of GUI objects: each composite owns its children and holds them in two lists, the
 * child list (order for indexes, focus steps, layout and streaming) and the draw order list
 * (painted first to last, hit-tested last to first). Adding appends to both lists, removing takes
 * from both, and deleting a composite deletes its children. State setters, flips and rotations
 * walk down the tree, while focus steps walk through siblings and up to parents. Steps that
 * resize, lay out or notify guard themselves with a CGUILifeWatch, because the party notified may
 * delete a child or the composite itself. Streaming writes a child count and then each child with
 * its class ID, and reading rebuilds the children through the factory manager in the same order.
 */
#include "GUICompositeObject.h"

#include "GUIComboBox.h"
#include "GUIComponentManager.h"
#include "GUIDrawClip.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingControlException.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Linear scan from the first node along m_pkNext; returns the first node holding exactly this
// pointer, or nullptr when the list does not hold it.
ListNode<CGUIObject*>* FindNode(const ObjectPtrList& rkList, const CGUIObject* pkObject)
{
    for (ListNode<CGUIObject*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == pkObject)
        {
            return pkNode;
        }
    }
    return nullptr;
}

/// Takes the object out of the list and puts it back before the entry at
/// uiIndex (counted without the object), or at the end.
void MoveToIndex(ObjectPtrList& rkList, CGUIObject* pkObject, unsigned int uiIndex)
{
    // Removing first makes uiIndex count without the object; e.g. A,B,C with C moved to 0 becomes
    // A,B, the walk stops at A, and C goes before it, giving C,A,B.
    rkList.Remove(pkObject);
    ListNode<CGUIObject*>* pkNode = rkList.GetBegin().GetNode();
    for (unsigned int i = 0; i < uiIndex && pkNode != nullptr; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    Zov_TIterator<CGUIObject*> kIt(pkNode);
    // An index at or past the size leaves pkNode null, so the object goes to the end; the iterator
    // is only used in the other branch.
    if (pkNode == nullptr)
    {
        rkList.AddAtEnd(pkObject);
    }
    else
    {
        rkList.AddBefore(pkObject, kIt);
    }
}
// The three pointer types let one helper call a plain child's one-flag setter, a composite child's
// two-flag setter and the composite's own one-flag setter; the overloaded setter names in the
// callers resolve by these types.
typedef void (CGUIObject::*ObjectState_t)(const bool&);
typedef void (CGUICompositeObject::*OwnState_t)(const bool&);
typedef void (CGUICompositeObject::*CompositeState_t)(const bool&, const bool&);

/// The state setters with a value for the children: every child gets
/// bChildren (composites hand it on to their own children through
/// pfComposite, other objects take it through pfObject), then the composite
/// itself gets bOwn through pfOwn. A state can take the focus away, and the
/// end of an input may delete a child or the whole composite (rkWatch): the
/// walk stops, and the composite is not touched, once it went.
void SetStateDown(CGUICompositeObject& rkThis, Zov_TListDoubleLinked<CGUIObject*>& rkChildren,
                  const CGUILifeWatch& rkWatch, CompositeState_t pfComposite, ObjectState_t pfObject, OwnState_t pfOwn,
                  bool bOwn, bool bChildren)
{
    WalkSafely(rkChildren, [&](CGUIObject* pkChild) {
        if (pkChild->IsCompositeObject())
        {
            (static_cast<CGUICompositeObject*>(pkChild)->*pfComposite)(bChildren, bChildren);
        }
        else
        {
            (pkChild->*pfObject)(bChildren);
        }
        return !rkWatch.Gone();
    });
    // The composite's own state is set last, after all its children.
    if (!rkWatch.Gone())
    {
        (rkThis.*pfOwn)(bOwn);
    }
}

} // namespace

// Every constructor ends in InitComposite, so each one starts with the same defaults and XML tag.
CGUICompositeObject::CGUICompositeObject() : CGUIObject()
{
    InitComposite();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos,
                                         const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vXPos, vYPos, vWidth, vHeight, eID)
{
    InitComposite();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    InitComposite();
}

// Only the CGUIObject part is copied; the child lists stay empty. InitComposite runs after the
// base copy and resets the cyclic flag, so the flag is taken from the source afterwards.
CGUICompositeObject::CGUICompositeObject(const CGUICompositeObject& rkOther) : CGUIObject(rkOther)
{
    InitComposite();
    m_bCyclicFocus = rkOther.m_bCyclicFocus;
}

// The self check keeps a composite from deleting its own children in a self-assignment; otherwise
// the current children are deleted and none of the source's are copied.
CGUICompositeObject& CGUICompositeObject::operator=(const CGUICompositeObject& rkOther)
{
    if (this != &rkOther)
    {
        RemoveAllChildren();
        CGUIObject::operator=(rkOther);
        m_bCyclicFocus = rkOther.m_bCyclicFocus;
    }
    return *this;
}

// Composites start unfocussable, without cyclic focus, and written under their own XML tag;
// subclasses such as the combo box header may set another tag afterwards.
void CGUICompositeObject::InitComposite()
{
    m_bCyclicFocus = false;
    SetFocussable(false, false);
    SetXMLTag("GUICompositeObject");
}

CGUICompositeObject::~CGUICompositeObject()
{
    // Deletes every child, so a child still listed here must not be deleted by anyone else.
    RemoveAllChildren();
}

bool CGUICompositeObject::IsChild(const CGUIObject* pkObject) const
{
    // Needs both the parent link and an entry in the child list: an object that lists this as
    // parent but is not in the list, or the reverse, is not counted as a child.
    return pkObject != nullptr && pkObject->GetParent() == this && FindNode(m_kChildObjectsList, pkObject) != nullptr;
}

// --- children ------------------------------------------------------------------

bool CGUICompositeObject::AddObject(CGUIObject* pkObject)
{
    // Null, or the composite itself, is refused with a warning and false.
    if (pkObject == nullptr || pkObject == this)
    {
        CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                              "CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the object into itself. "
                              "Ignored.\n",
                              "", 0);
        return false;
    }
    bool bAdded = false;
    // An ancestor at any depth would close a cycle in the tree.
    if (!IsChild(pkObject) && !IsDescendantOf(pkObject))
    {
        // Appending to both lists places the new child last in index order and on top in painting.
        m_kChildObjectsList.AddAtEnd(pkObject);
        m_kDrawOrderList.AddAtEnd(pkObject);
        // Laying the object out may resize it, which may notify: the party
        // notified may delete the object or this composite.
        CGUILifeWatch kWatch(LifeWatch());
        {
            CGUILifeWatch kObjectWatch(pkObject->LifeWatch());
            // The parent link is set after the object joins the lists, so IsChild is already true
            // while the child's layout runs.
            pkObject->SetParentInternal(this);
            if (!kObjectWatch.Gone())
            {
                pkObject->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
            }
        }
        if (kWatch.Gone())
        {
            // The object was added, but this composite is gone, so none of its members may be
            // touched any more.
            return true;
        }
        bAdded = true;
    }
    // Runs also when the object was already a child or is an ancestor, in which case false is
    // returned.
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return bAdded;
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkObject)
{
    // Objects not in the child list are ignored; a removed child is not deleted, and the caller
    // owns it afterwards.
    if (pkObject == nullptr || FindNode(m_kChildObjectsList, pkObject) == nullptr)
    {
        return;
    }
    m_kChildObjectsList.Remove(pkObject);
    m_kDrawOrderList.Remove(pkObject);
    // The parent link is cleared only when it still points here, so a link to another parent is
    // kept.
    if (pkObject->GetParent() == this)
    {
        pkObject->SetParentInternal(nullptr);
    }
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Each child's destructor takes it out of both lists.
    CGUIObject* pkChild = nullptr;
    // GetFirst fills pkChild with the first entry and returns false once the list is empty.
    while (m_kChildObjectsList.GetFirst(pkChild))
    {
        delete pkChild;
        // A child that did not leave the list (it had lost its parent link)
        // must not be deleted twice.
        if (FindNode(m_kChildObjectsList, pkChild) != nullptr)
        {
            m_kChildObjectsList.Remove(pkChild);
        }
    }
    // Clears whatever entries remain, including draw order entries of children that were taken out
    // of the child list only at the step above.
    m_kChildObjectsList.RemoveAll();
    m_kDrawOrderList.RemoveAll();
}

bool CGUICompositeObject::InsertChildAt(unsigned int uiIndex, CGUIObject* pkObject)
{
    // Index equal to the number of children means the end; the count is taken before the object is
    // added.
    if (pkObject == nullptr || uiIndex > GetNumberOfChildren())
    {
        return false;
    }
    // Success is judged by the parent link, not by AddObject's result, so an object that already
    // is a child is moved too.
    AddObject(pkObject);
    if (pkObject->GetParent() != this)
    {
        return false;
    }
    // Example: children A,B,C with D inserted at 1; AddObject gives A,B,C,D, and the move gives
    // A,D,B,C. The draw order list gets the same index, even where its order differs from the
    // child list.
    MoveToIndex(m_kChildObjectsList, pkObject, uiIndex);
    MoveToIndex(m_kDrawOrderList, pkObject, uiIndex);
    return true;
}

CGUIObject* CGUICompositeObject::GetChild(unsigned int uiIndex) const
{
    // Walks uiIndex steps from the first child; an index past the end yields nullptr.
    ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode();
    for (unsigned int i = 0; i < uiIndex && pkNode != nullptr; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    return pkNode != nullptr ? pkNode->m_tValue : nullptr;
}

int CGUICompositeObject::GetIndexOfChild(const CGUIObject* pkObject) const
{
    // The index is in the child list, not the draw order; -1 when the object is not listed.
    int iIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++iIndex)
    {
        if (pkNode->m_tValue == pkObject)
        {
            return iIndex;
        }
    }
    return -1;
}

bool CGUICompositeObject::IsAncestorOf(const CGUIObject* pkObject) const
{
    // A composite counts as its own ancestor.
    if (pkObject == this)
    {
        return true;
    }
    return pkObject != nullptr && pkObject->IsDescendantOf(this);
}

CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible)
{
    // NO_HANDLE never matches, not even objects whose ID is NO_HANDLE.
    if (eID == NO_HANDLE)
    {
        return nullptr;
    }
    if (eID == m_eID)
    {
        // An invisible composite is not returned itself when only visible objects count, but its
        // children are still searched below.
        if (!(bOnlyVisible && m_bIsInvisible))
        {
            return this;
        }
    }
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        // Invisible children are skipped together with their whole subtree; the search is depth
        // first in child order and the first match wins.
        if (bOnlyVisible && pkChild->IsInvisible())
        {
            continue;
        }
        if (CGUIObject* pkFound = pkChild->GetObjectByID(eID, bOnlyVisible))
        {
            return pkFound;
        }
    }
    return nullptr;
}

CGUIObject* CGUICompositeObject::GetAndCheckObjectByID(ObjectHandle_t eID, const Zov_String& kName)
{
    // Searches invisible objects too; kName only serves the message of the exception thrown when
    // nothing is found.
    CGUIObject* pkObject = GetObjectByID(eID, false);
    if (pkObject == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object "
                                          "with ID ") +
                                   Zov_String(static_cast<int>(eID)) + " (" + kName + ") is NULL.\n");
    }
    return pkObject;
}

void CGUICompositeObject::InvalidateChildren()
{
    // Only the direct children are invalidated; what they pass on is up to them.
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->InvalidateArea();
    }
}

// --- draw order ---------------------------------------------------------------------

void CGUICompositeObject::DrawOnTop(CGUIObject* pkObject)
{
    // The last entry of the draw order list is painted last, i.e. on top; nothing happens when the
    // object already is there or is not a child.
    ListNode<CGUIObject*>* pkLast = m_kDrawOrderList.GetEnd().GetNode();
    if (pkObject == nullptr || pkLast == nullptr || pkLast->m_tValue == pkObject || !IsChild(pkObject))
    {
        return;
    }
    m_kDrawOrderList.Remove(pkObject);
    m_kDrawOrderList.AddAtEnd(pkObject);
    pkObject->InvalidateArea();
}

void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkObject, CGUIObject* pkReference)
{
    // pkReference may be the composite itself, meaning just above its own drawing.
    if (!IsChild(pkObject) || pkObject == pkReference || (pkReference != this && !IsChild(pkReference)))
    {
        return;
    }
    m_kDrawOrderList.Remove(pkObject);
    if (pkReference == this)
    {
        // Add puts the object first in the draw order, so it is painted right after the
        // composite's own drawing and under all its siblings.
        m_kDrawOrderList.Add(pkObject);
        return;
    }
    Zov_TIterator<CGUIObject*> kIt(FindNode(m_kDrawOrderList, pkReference));
    // The object goes right after the reference, so it is painted just over it.
    m_kDrawOrderList.AddAfter(pkObject, kIt);
}

bool CGUICompositeObject::BringToFront(CGUIObject* pkObject)
{
    // Same as DrawOnTop, but reports whether the order changed.
    ListNode<CGUIObject*>* pkLast = m_kDrawOrderList.GetEnd().GetNode();
    if (pkObject == nullptr || pkLast == nullptr || pkLast->m_tValue == pkObject || !IsChild(pkObject))
    {
        return false;
    }
    m_kDrawOrderList.Remove(pkObject);
    m_kDrawOrderList.AddAtEnd(pkObject);
    pkObject->InvalidateArea();
    return true;
}

bool CGUICompositeObject::SendToBack(CGUIObject* pkObject)
{
    // The first entry is painted first, i.e. at the bottom; false when the object already is there
    // or is not a child.
    ListNode<CGUIObject*>* pkFirst = m_kDrawOrderList.GetBegin().GetNode();
    if (pkObject == nullptr || pkFirst == nullptr || pkFirst->m_tValue == pkObject || !IsChild(pkObject))
    {
        return false;
    }
    m_kDrawOrderList.Remove(pkObject);
    m_kDrawOrderList.Add(pkObject);
    pkObject->InvalidateArea();
    return true;
}

bool CGUICompositeObject::RaiseOneLevel(CGUIObject* pkObject)
{
    // Only membership in the draw order list is checked, not the parent link.
    ListNode<CGUIObject*>* pkNode = pkObject != nullptr ? FindNode(m_kDrawOrderList, pkObject) : nullptr;
    if (pkNode == nullptr || pkNode->m_pkNext == nullptr)
    {
        return false;
    }
    // Values of adjacent nodes are swapped instead of relinking nodes; e.g. draw order A,B,C with
    // A raised gives B,A,C. The area is not invalidated here.
    std::swap(pkNode->m_tValue, pkNode->m_pkNext->m_tValue);
    return true;
}

bool CGUICompositeObject::LowerOneLevel(CGUIObject* pkObject)
{
    ListNode<CGUIObject*>* pkNode = pkObject != nullptr ? FindNode(m_kDrawOrderList, pkObject) : nullptr;
    if (pkNode == nullptr || pkNode->m_pkPrevious == nullptr)
    {
        return false;
    }
    // Same swap towards the bottom; false for the first entry.
    std::swap(pkNode->m_tValue, pkNode->m_pkPrevious->m_tValue);
    return true;
}

// --- state setters with a value for the children -----------------------------------

void CGUICompositeObject::SetDisabled(const bool& bDisabled, const bool& bChildrenDisabled)
{
    // The watch is taken before the walk so SetStateDown can tell whether this composite died on
    // the way.
    CGUILifeWatch kWatch(LifeWatch());
    SetStateDown(*this, m_kChildObjectsList, kWatch, &CGUICompositeObject::SetDisabled, &CGUIObject::SetDisabled,
                 &CGUICompositeObject::SetDisabled, bDisabled, bChildrenDisabled);
}

void CGUICompositeObject::SetInvisible(const bool& bInvisible, const bool& bChildrenInvisible)
{
    CGUILifeWatch kWatch(LifeWatch());
    SetStateDown(*this, m_kChildObjectsList, kWatch, &CGUICompositeObject::SetInvisible, &CGUIObject::SetInvisible,
                 &CGUICompositeObject::SetInvisible, bInvisible, bChildrenInvisible);
}

void CGUICompositeObject::SetGrayedOut(const bool& bGrayedOut, const bool& bChildrenGrayedOut)
{
    CGUILifeWatch kWatch(LifeWatch());
    SetStateDown(*this, m_kChildObjectsList, kWatch, &CGUICompositeObject::SetGrayedOut, &CGUIObject::SetGrayedOut,
                 &CGUICompositeObject::SetGrayedOut, bGrayedOut, bChildrenGrayedOut);
}

void CGUICompositeObject::SetFocussable(const bool& bFocussable, const bool& bChildrenFocussable)
{
    CGUILifeWatch kWatch(LifeWatch());
    SetStateDown(*this, m_kChildObjectsList, kWatch, &CGUICompositeObject::SetFocussable, &CGUIObject::SetFocussable,
                 &CGUICompositeObject::SetFocussable, bFocussable, bChildrenFocussable);
}

void CGUICompositeObject::SetClickThrough(const bool& bClickThrough, const bool& bChildrenClickThrough)
{
    CGUILifeWatch kWatch(LifeWatch());
    SetStateDown(*this, m_kChildObjectsList, kWatch, &CGUICompositeObject::SetClickThrough, &CGUIObject::SetClickThrough,
                 &CGUICompositeObject::SetClickThrough, bClickThrough, bChildrenClickThrough);
}

// --- geometry and layout -----------------------------------------------------------------

void CGUICompositeObject::SetWidth(const float& vWidth)
{
    // An unchanged width returns early and so runs no layout pass.
    if (vWidth == m_vWidth)
    {
        return;
    }
    CGUIObject::SetWidth(vWidth);
    // The new width has to be in place before the layout pass reads it.
    RefreshLayout(CGUILayouter::CHANGED_WIDTH);
}

void CGUICompositeObject::SetHeight(const float& vHeight)
{
    if (vHeight == m_vHeight)
    {
        return;
    }
    CGUIObject::SetHeight(vHeight);
    RefreshLayout(CGUILayouter::CHANGED_HEIGHT);
}

void CGUICompositeObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    // A pass resizes objects, which may notify (a calendar publishes its
    // date), and the party notified may delete a child or this composite:
    // the children left are laid out, and nothing goes on once this went.
    CGUICompositeObject& rkThis = const_cast<CGUICompositeObject&>(*this);
    // The method is const but laying out changes objects, hence the cast.
    CGUILifeWatch kWatch(rkThis.LifeWatch());
    // A layouter that depends on the parent's size is not run from here.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        m_pkLayouter->DoLayout(eMovedEdges);
        if (kWatch.Gone())
        {
            return;
        }
    }
    // Only the layouters of direct children run; the walk stops as soon as this composite is gone.
    WalkSafely(rkThis.m_kChildObjectsList, [&](CGUIObject* pkChild) {
        CGUILayouter* pkLayouter = pkChild->GetLayouter();
        if (pkLayouter != nullptr)
        {
            pkLayouter->DoLayout(eMovedEdges);
        }
        return !kWatch.Gone();
    });
}

void CGUICompositeObject::Flip(const bool& bHorizontal)
{
    if (m_pkParentObject != nullptr)
    {
        if (bHorizontal)
        {
            // Mirrors the position inside the parent: x' = parentWidth - (x + width); e.g. parent
            // 100 wide, x 10, width 30 gives x 60.
            SetRelXPos(m_pkParentObject->GetWidth() - (m_vXPosRel + m_vWidth));
        }
        else
        {
            SetRelYPos(m_pkParentObject->GetHeight() - (m_vYPosRel + m_vHeight));
        }
        InvalidateArea();
    }
    // Children are mirrored inside this composite, whose size does not change; a composite child
    // mirrors itself through its own parent link, which is this.
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->Flip(bHorizontal);
            continue;
        }
        if (bHorizontal)
        {
            pkChild->SetRelXPos(m_vWidth - (pkChild->GetRelXPos() + pkChild->GetWidth()));
        }
        else
        {
            pkChild->SetRelYPos(m_vHeight - (pkChild->GetRelYPos() + pkChild->GetHeight()));
        }
        pkChild->InvalidateArea();
    }
}

void CGUICompositeObject::Rotate(const unsigned int& uiAngle, const bool& bKeepOwnPosition)
{
    if (uiAngle == 180)
    {
        // 180 degrees is a vertical and a horizontal mirror in turn; angles other than 90, 180 and
        // 270 do nothing.
        Flip(false);
        Flip(true);
        return;
    }
    if (uiAngle != 90 && uiAngle != 270)
    {
        return;
    }
    // Repositions an object of the old size (x, y, w, h) inside a container
    // whose new width and height are vW, vH.
    auto kReposition = [uiAngle](CGUIObject& rkObject, float vW, float vH, float vX, float vY, float vOldW,
                                 float vOldH) {
        if (uiAngle == 90)
        {
            rkObject.SetRelXPos(vW - (vY + vOldH));
            rkObject.SetRelYPos(vX);
        }
        else
        {
            rkObject.SetRelXPos(vY);
            rkObject.SetRelYPos(vH - (vX + vOldW));
        }
    };
    const float vOldX = m_vXPosRel;
    const float vOldY = m_vYPosRel;
    const float vOldW = m_vWidth;
    const float vOldH = m_vHeight;
    // Width and height swap first, so the children below are placed in the new size; each setter
    // may run a layout pass.
    SetWidth(vOldH);
    SetHeight(vOldW);
    // Without a parent, or when asked to keep its place, only the size and the children change.
    if (!bKeepOwnPosition && m_pkParentObject != nullptr)
    {
        kReposition(*this, m_pkParentObject->GetWidth(), m_pkParentObject->GetHeight(), vOldX, vOldY, vOldW, vOldH);
    }
    InvalidateArea();
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (pkChild->IsCompositeObject())
        {
            // Composite children always move inside this composite and rotate their own children
            // in turn.
            static_cast<CGUICompositeObject*>(pkChild)->Rotate(uiAngle, false);
            continue;
        }
        const float vX = pkChild->GetRelXPos();
        const float vY = pkChild->GetRelYPos();
        const float vW = pkChild->GetWidth();
        const float vH = pkChild->GetHeight();
        pkChild->SetWidth(vH);
        pkChild->SetHeight(vW);
        kReposition(*pkChild, m_vWidth, m_vHeight, vX, vY, vW, vH);
        pkChild->InvalidateArea();
    }
}

// --- focus ------------------------------------------------------------------------------

bool CGUICompositeObject::FocusAny()
{
    // Tries the composite itself first, then each child's subtree depth first in child order, and
    // stops at the first object that takes the focus.
    if (RequestFocus())
    {
        return true;
    }
    Zov_TSafeIterator<CGUIObject*> kIt = m_kChildObjectsList.GetBeginSafe();
    for (; kIt.GetNode() != nullptr; ++kIt)
    {
        if ((*kIt)->FocusAny())
        {
            return true;
        }
    }
    return false;
}

bool CGUICompositeObject::FocusNextDown()
{
    return FocusIntoChildren(true);
}

bool CGUICompositeObject::FocusPreviousDown()
{
    return FocusIntoChildren(false);
}

bool CGUICompositeObject::FocusIntoChildren(bool bForward)
{
    // Without children the composite's own downward step decides.
    if (m_kChildObjectsList.IsEmpty())
    {
        return FocusDownStep(bForward, true);
    }
    ListNode<CGUIObject*>* pkNode =
        bForward ? m_kChildObjectsList.GetBegin().GetNode() : m_kChildObjectsList.GetEnd().GetNode();
    if (pkNode == nullptr || pkNode->m_tValue == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, bForward ? "CGUICompositeObject::FocusNextDown: Internal error, iterator invalid.\n"
                                         : "CGUICompositeObject::FocusPreviousDown: Internal error, iterator invalid.\n");
        return false;
    }
    return bForward ? pkNode->m_tValue->FocusNextDown() : pkNode->m_tValue->FocusPreviousDown();
}

bool CGUICompositeObject::FocusNext(CGUIObject* pkReferenceObject, const bool& bSubtreeDone)
{
    return CompositeFocusStep(pkReferenceObject, bSubtreeDone, true);
}

bool CGUICompositeObject::FocusPrevious(CGUIObject* pkReferenceObject, const bool& bSubtreeDone)
{
    return CompositeFocusStep(pkReferenceObject, bSubtreeDone, false);
}

bool CGUICompositeObject::CompositeFocusStep(CGUIObject* pkReferenceObject, bool bSubtreeDone, bool bForward)
{
    const char* pcCaller = bForward ? "CGUICompositeObject::FocusNext: " : "CGUICompositeObject::FocusPrevious: ";
    // Trying this composite (nothing when it has the focus already).
    auto fTry = [&]() -> FocusTry_t {
        // Focus results: REFUSED lets the traversal go on, any other result ends it, and only
        // TAKEN counts as success.
        return IsFocussed() ? FOCUS_TRY_REFUSED : TryFocusInTraversal(pcCaller, true);
    };
    // No reference means the traversal starts at this composite; StartFocusTraversal may end it at
    // once with bResult.
    if (pkReferenceObject == nullptr)
    {
        bool bResult = false;
        if (!StartFocusTraversal(pcCaller, bResult))
        {
            return bResult;
        }
        // The terminating object is static, shared by every object of the traversal now running.
        ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
        if (!m_kChildObjectsList.IsEmpty())
        {
            return FocusIntoChildren(bForward);
        }
        if (m_pkParentObject == nullptr)
        {
            if (!IsFocussable())
            {
                // A root without children that cannot take the focus leaves nothing focussed,
                // which the event handler is told.
                CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
            }
            return false;
        }
        // Composites that stop or cycle the focus never pass it on to their parent.
        if (m_bStopFocus || m_bCyclicFocus)
        {
            return false;
        }
        return ParentFocusStep(bForward);
    }

    // The terminating object is where stop and cyclic focus take effect; elsewhere those flags are
    // not looked at in the steps below.
    const bool bTerminating = this == ms_pkFocusTerminatingObj;
    if (m_kChildObjectsList.IsEmpty())
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String(pcCaller) + "Composite object has no children.\n");
        if (bTerminating && (m_bStopFocus || m_bCyclicFocus))
        {
            return fTry() == FOCUS_TRY_TAKEN;
        }
        if (m_pkParentObject == nullptr)
        {
            return false;
        }
        const FocusTry_t eTry = fTry();
        if (eTry != FOCUS_TRY_REFUSED)
        {
            return eTry == FOCUS_TRY_TAKEN;
        }
        return ParentFocusStep(bForward);
    }
    // The reference has to be a child; otherwise the step fails.
    ListNode<CGUIObject*>* pkNode = FindNode(m_kChildObjectsList, pkReferenceObject);
    if (pkNode == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String(pcCaller) + "Panic, pRefObj is not a child of current object.\n");
        return false;
    }
    // The reference's own subtree has not been visited yet, so the traversal goes into it first.
    if (!bSubtreeDone)
    {
        return bForward ? pkReferenceObject->FocusNextDown() : pkReferenceObject->FocusPreviousDown();
    }
    ListNode<CGUIObject*>* pkSibling = bForward ? pkNode->m_pkNext : pkNode->m_pkPrevious;
    if (pkSibling != nullptr)
    {
        // The sibling's subtree is entered as not yet visited.
        return CompositeFocusStep(pkSibling->m_tValue, false, bForward);
    }
    // Past the last (first) child.
    if ((bTerminating && m_bCyclicFocus) || m_pkParentObject == nullptr)
    {
        const FocusTry_t eTry = fTry();
        if (eTry != FOCUS_TRY_REFUSED)
        {
            return eTry == FOCUS_TRY_TAKEN;
        }
        return FocusIntoChildren(bForward);
    }
    // A stopping terminating composite ends here whether or not it takes the focus.
    if (bTerminating && m_bStopFocus)
    {
        return fTry() == FOCUS_TRY_TAKEN;
    }
    const FocusTry_t eTry = fTry();
    if (eTry != FOCUS_TRY_REFUSED)
    {
        return eTry == FOCUS_TRY_TAKEN;
    }
    // Refused here too: the parent goes on past this composite.
    return ParentFocusStep(bForward);
}

bool CGUICompositeObject::FourWayNext(FourWayFocus_t eDirection)
{
    // The base result for the composite itself is not part of the returned value.
    CGUIObject::FourWayNext(eDirection);
    bool bResult = false;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // bResult stays on the right so every child is visited even after one returned true.
        bResult = pkNode->m_tValue->FourWayNext(eDirection) || bResult;
    }
    return bResult;
}

// --- hit test and drawing ----------------------------------------------------------------------

CGUIObject* CGUICompositeObject::FindObject(const float& vX, const float& vY)
{
    // A point outside the composite's own rectangle finds nothing, even where a child reaches
    // beyond it.
    if (m_bIsInvisible || !GetAbsRect().IsInside(vX, vY))
    {
        return nullptr;
    }
    // Walks from the last drawn child to the first, so the topmost child hit wins.
    for (ListNode<CGUIObject*>* pkNode = m_kDrawOrderList.GetEnd().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkPrevious)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (pkChild->IsInvisible())
        {
            continue;
        }
        if (CGUIObject* pkFound = pkChild->FindObject(vX, vY))
        {
            return pkFound;
        }
    }
    // When no child is hit, a click-through composite yields nullptr and passes the point on.
    return m_bClickThrough ? nullptr : this;
}

void CGUICompositeObject::HandleDraw(const CGUIRect& kRect)
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    // kClip becomes the area to draw in; nothing is drawn when GUIClipForDraw reports none.
    if (!GUIClipForDraw(rkWrap, GetAbsRect(), kRect, kClip))
    {
        return;
    }
    // The alpha scope applies m_ubAlpha for the composite and its children.
    CGfxWrap::CGlobalAlphaScope kAlpha(rkWrap, m_ubAlpha);
    if (m_bDrawSnapshot)
    {
        // A snapshot replaces both the composite's own drawing and its children's.
        DoDrawSnapshot();
        return;
    }
    DoDraw();
    // A child may delete itself or a sibling while drawing.
    Zov_TSafeIterator<CGUIObject*> kIt = m_kDrawOrderList.GetBeginSafe();
    while (kIt.GetNode() != nullptr)
    {
        ListNode<CGUIObject*>* pkDrawn = kIt.GetNode();
        (*kIt)->HandleDraw(kClip);
        // When drawing removed the drawn node, the safe iterator already points to the next node,
        // so advancing again would skip it.
        if (kIt.GetNode() == nullptr || kIt.GetNode() == pkDrawn)
        {
            ++kIt;
        }
    }
    // Children may have changed the clip, so it is restored before DoPostDraw paints above them.
    rkWrap.SetCliprect(kClip);
    DoPostDraw();
}

void CGUICompositeObject::UpdateInvalidation()
{
    // The whole subtree is updated, each composite after its own invalidation.
    CGUIObject::UpdateInvalidation();
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (pkChild->IsCompositeObject())
        {
            static_cast<CGUICompositeObject*>(pkChild)->UpdateInvalidation();
        }
        else
        {
            pkChild->UpdateInvalidation();
        }
    }
}

// --- streaming ------------------------------------------------------------------------------------

namespace
{
/// A combo box opened out of its first parent is here only while its list
/// shows: the first parent writes it, at its place (the place holder there
/// writes it), so a whole tree holds it once.
bool IsWrittenAsChild(const CGUIObject* pkChild)
{
    const CGUIComboBox* pkComboBox = dynamic_cast<const CGUIComboBox*>(pkChild);
    // Every object that is not a combo box is written.
    return pkComboBox == nullptr || pkComboBox->GetOriginalParent() == nullptr;
}
} // namespace

void CGUICompositeObject::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Order here must match ReadFromStream: header, base part, children tag, count, children, end
    // tag, footer.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMPOSITEOBJECT, GUICOMPOSITEOBJECT_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN);
    // The count is taken with the same test as the writing loop, so it matches the number of
    // children written.
    int iWritten = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        iWritten += IsWrittenAsChild(pkNode->m_tValue) ? 1 : 0;
    }
    rkWriter.WriteInt(iWritten, XMLTAG_CHILDCOUNT);
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (IsWrittenAsChild(pkNode->m_tValue))
        {
            // Children carry their class ID so the reader's factory knows what to build.
            pkNode->m_tValue->WriteToStream(true);
        }
    }
    rkWriter.WriteCommentTag(XMLTAG_ENDCHILDREN);
    WriteStreamingFooter(bWriteClassID);
}

bool CGUICompositeObject::AdoptReadChild(CGUIObject* pkChild)
{
    // A child that AddObject refuses, by false or by an exception (composites
    // that accept only some kinds of children), belongs to nobody: it is
    // deleted here, and the exception goes on. A refusal that still found
    // the child a parent (a container that placed it elsewhere) leaves it there.
    bool bAdded = false;
    try
    {
        bAdded = AddObject(pkChild);
    }
    catch (...)
    {
        // A child that a container has placed elsewhere keeps that parent and is not deleted.
        if (pkChild->GetParent() == nullptr)
        {
            delete pkChild;
        }
        throw;
    }
    // Returns true only when this composite took the child.
    if (!bAdded && pkChild->GetParent() == nullptr)
    {
        delete pkChild;
    }
    return bAdded;
}

void CGUICompositeObject::ReadFromStream()
{
    // Reading replaces the children: the current ones are deleted first.
    RemoveAllChildren();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header's version is checked against the class's current and minimum versions.
    ReadStreamingHeader(GUICOMPOSITEOBJECT_CLASS_VERSION, GUICOMPOSITEOBJECT_CLASS_MINVERSION);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_CHILDREN);
    const int iCount = rkReader.ReadInt(XMLTAG_CHILDCOUNT);
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (int i = 0; i < iCount; ++i)
    {
        CGUIObject* pkChild = nullptr;
        try
        {
            // Builds the next child, of whatever class its stored ID names, together with its own
            // children.
            pkChild = rkFactoryManager.LoadDialogFromStream();
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // Keep what was read so far: the half-built child joins this
            // composite, and the loader receives the outermost object. A
            // child this composite refuses is deleted; the streaming failure
            // is what the loader is told.
            if (rkException.GetGUIObject() != nullptr)
            {
                try
                {
                    AdoptReadChild(rkException.GetGUIObject());
                }
                catch (...)
                {
                }
            }
            // The loader gets this composite, which now owns the children read so far.
            rkException.SetGUIObject(this);
            throw;
        }
        // Any other failure also ends the reading: the stream position is
        // unknown afterwards (binary streams have no tags to resynchronise
        // on), so reading on would fill the next children with garbage. The
        // children read so far stay owned by this composite, which its
        // loader deletes.
        if (pkChild != nullptr && AdoptReadChild(pkChild))
        {
            // The child is told of its creation only after it joined this composite; a refused
            // child gets no notice.
            pkChild->NotifyOfCreation();
            if (pkChild->GetLayouter() != nullptr)
            {
                pkChild->GetLayouter()->InitLayouter(CGUILayouter::CHANGED_EDGE_ALL);
            }
        }
    }
    // One layout pass after all children are in, instead of one for each child.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    rkReader.DeleteCommentTag(XMLTAG_ENDCHILDREN);
    // The composite is notified after all its children, with its children complete.
    NotifyOfCreation();
}
