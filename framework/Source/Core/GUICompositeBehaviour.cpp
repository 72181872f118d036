/*
 * Lets one behaviour slot carry an ordered list of child decorators and passes input and focus
 * hooks on to them, front to back. Every hook goes through the Forward template, which walks the
 * list with WalkSafely and keeps a CGUILifeWatch on the stack so that a call that destroys the
 * composite ends the walk at once. Adding a child makes the composite its parent and removing it
 * clears that parent again. Clone, assignment and ReadFromStream all fill the list through
 * AddBehaviour. WriteToStream stores a count followed by one block per child, which ReadFromStream
 * reads back in the same order.
 */
#include "GUICompositeBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUILifeWatch.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// The tag WriteToStream writes the child count under and ReadFromStream reads it back from; both
// must use this same string.
const char* const XMLTAG_NUMBEROFBEHAVIOURS = "NumberOfBehaviours";
}

// A null m_pkWalks means no Forward walk is running on this composite.
CGUICompositeBehaviour::CGUICompositeBehaviour() : CGUIBehaviourDecorator(nullptr), m_pkWalks(nullptr)
{
    // The tag this composite's blocks carry in the stream.
    SetXMLTag("GUICompositeBehaviour");
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    // Children go first; clearing each one's parent deletes it while the composite is still whole.
    RemoveAllBehaviours();
    // Any Forward still on the stack, such as the one whose call is destroying this composite,
    // learns of it here, so that its walk returns without touching m_kBehaviours.
    CGUILifeWatch::Destroyed(m_pkWalks);
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    // The new composite starts empty; only the child list is carried over, as clones in the same
    // order.
    CGUICompositeBehaviour* pkClone = new CGUICompositeBehaviour();
    pkClone->CopyBehaviours(*this);
    return pkClone;
}

bool CGUICompositeBehaviour::HoldsBehaviour(const CGUIBehaviourDecorator* pkBehaviour) const
{
    // The list stores non-const pointers, so the argument is cast to match the list's element
    // type.
    return m_kBehaviours.Contains(const_cast<CGUIBehaviourDecorator*>(pkBehaviour));
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAddAtFront)
{
    // A decorator is held at most once: adding it again neither moves it nor makes it receive each
    // event twice.
    if (pkBehaviour == nullptr || HoldsBehaviour(pkBehaviour))
    {
        return;
    }
    if (bAddAtFront)
    {
        // A child at the front is offered each event first, and it can end the walk before the
        // others see the event.
        m_kBehaviours.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviours.AddAtEnd(pkBehaviour);
    }
    // The parent is set only after the child is in the list.
    pkBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    // Remove reports false for a decorator this composite does not hold, so a decorator held
    // elsewhere keeps its parent.
    if (pkBehaviour == nullptr || !m_kBehaviours.Remove(pkBehaviour))
    {
        return;
    }
    // A decorator moving on to another composite keeps its new parent.
    if (pkBehaviour->GetParentBehaviour() == this)
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}

void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    // Each decorator is taken off the list before it is told, so one that
    // deletes others from its destructor cannot disturb the loop.
    CGUIBehaviourDecorator* pkBehaviour = nullptr;
    // The list is emptied from the front until RemoveFront finds nothing more to remove.
    while (m_kBehaviours.RemoveFront(pkBehaviour))
    {
        // A child whose parent was already set elsewhere is only dropped from the list and is not
        // deleted here.
        if (pkBehaviour->GetParentBehaviour() == this)
        {
            // Held decorators have no object: clearing the parent deletes it.
            pkBehaviour->SetParentBehaviour(nullptr);
        }
    }
}

void CGUICompositeBehaviour::CopyBehaviours(const CGUICompositeBehaviour& rkSource)
{
    // Counted first: copying a composite into itself must not reach its own clones.
    unsigned int uiLeft = rkSource.m_kBehaviours.GetQuantity();
    // Example: a source holding two children that is copied into itself grows to three and then
    // four entries during the loop, but uiLeft stops the walk after the original two.
    for (ListNode<CGUIBehaviourDecorator*>* pkNode = rkSource.m_kBehaviours.GetBegin().GetNode();
         pkNode != nullptr && uiLeft > 0; pkNode = pkNode->m_pkNext, --uiLeft)
    {
        // A null clone adds nothing, because AddBehaviour ignores null.
        AddBehaviour(pkNode->m_tValue->Clone(), false);
    }
}

CGUICompositeBehaviour& CGUICompositeBehaviour::operator=(const CGUICompositeBehaviour& rkSource)
{
    // Without this check, assigning a composite to itself would delete its children before they
    // could be copied, leaving it empty.
    if (this != &rkSource)
    {
        RemoveAllBehaviours();
        CopyBehaviours(rkSource);
    }
    return *this;
}

template <class TCall>
bool CGUICompositeBehaviour::Forward(bool bStopWhenHandled, TCall fCall)
{
    // The watch is a local on the stack, so it outlives the composite if a child's call destroys
    // it.
    CGUILifeWatch kWatch(m_pkWalks);
    bool bResult = false;
    // The lambda's return value tells WalkSafely whether to go on to the next child; false ends
    // the walk.
    WalkSafely(m_kBehaviours, [&](CGUIBehaviourDecorator* pkBehaviour) {
        // Each call overwrites bResult, so the value returned is the result of the last child that
        // was called.
        bResult = fCall(*pkBehaviour);
        if (kWatch.Gone())
        {
            // The composite went with the call: nothing of it may be touched.
            return false;
        }
        // Example: with bStopWhenHandled set and children returning false, then true, then false,
        // the walk stops at the second child and returns true. Without the flag all three are
        // called and the result is false.
        return !(bStopWhenHandled && bResult);
    });
    // Only the local result is read here, which stays valid even after the composite is gone; an
    // empty list yields false.
    return bResult;
}

bool CGUICompositeBehaviour::DoClick(const float& vAbsX, const float& vAbsY)
{
    // This and the other pointer, key, scroll and user-event hooks stop at the first child that
    // returns true. The arguments are captured by reference and passed unchanged to each child.
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoClick(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoLongClick(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoLongClick(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoDoubleClick(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoDoubleClick(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoButtonDown(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoButtonUp(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoButtonUp(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX,
                                    const float& vAbsY)
{
    return Forward(true,
                   [&](CGUIBehaviourDecorator& rkB) { return rkB.DoDrag(vDeltaX, vDeltaY, vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoDragEnd(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoMouseEnter(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoMouseEnter(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoMouseLeave(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoMouseLeave(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::DoMouseMove(const float& vAbsX, const float& vAbsY)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoMouseMove(vAbsX, vAbsY); });
}

bool CGUICompositeBehaviour::FocusPrevious(CGUIObject* pkReferenceObject, const bool& bSubtreeDone)
{
    return Forward(true,
                   [&](CGUIBehaviourDecorator& rkB) { return rkB.FocusPrevious(pkReferenceObject, bSubtreeDone); });
}

bool CGUICompositeBehaviour::FocusNext(CGUIObject* pkReferenceObject, const bool& bSubtreeDone)
{
    return Forward(true,
                   [&](CGUIBehaviourDecorator& rkB) { return rkB.FocusNext(pkReferenceObject, bSubtreeDone); });
}

void CGUICompositeBehaviour::GetFocus()
{
    // The lambda always returns false, so every child gets the focus, and the result is ignored.
    Forward(false, [](CGUIBehaviourDecorator& rkB) {
        rkB.GetFocus();
        return false;
    });
}

void CGUICompositeBehaviour::LoseFocus()
{
    Forward(false, [](CGUIBehaviourDecorator& rkB) {
        rkB.LoseFocus();
        return false;
    });
}

bool CGUICompositeBehaviour::Decrease()
{
    // Every child is asked to decrease, and the last child's answer is the one returned.
    return Forward(false, [](CGUIBehaviourDecorator& rkB) { return rkB.Decrease(); });
}

bool CGUICompositeBehaviour::Increase()
{
    // Unlike Decrease, the walk ends at the first child that reports true.
    return Forward(true, [](CGUIBehaviourDecorator& rkB) { return rkB.Increase(); });
}

bool CGUICompositeBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoKeyDown(eKey, uiModifiers); });
}

bool CGUICompositeBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoKeyUp(eKey, uiModifiers); });
}

bool CGUICompositeBehaviour::DoChar(const unsigned int& uiCharCode, const GUIKeyIdentifier_t& eKey,
                                    const unsigned int& uiModifiers)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoChar(uiCharCode, eKey, uiModifiers); });
}

bool CGUICompositeBehaviour::DoScroll(const float& vAbsX, const float& vAbsY, const float& vDelta,
                                      const bool& bModifierActive)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) {
        return rkB.DoScroll(vAbsX, vAbsY, vDelta, bModifierActive);
    });
}

bool CGUICompositeBehaviour::DoUserEvent(CGUIEvent* pkEvent)
{
    return Forward(true, [&](CGUIBehaviourDecorator& rkB) { return rkB.DoUserEvent(pkEvent); });
}

void CGUICompositeBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(COMPOSITE_BEHAVIOUR_CLASS_VERSION, 0);
    // A count of zero or less reads no blocks, yet the present children are still replaced by none
    // below.
    const int iCount = rkReader.ReadInt(XMLTAG_NUMBEROFBEHAVIOURS);
    // Read aside first, so that a stream that fails halfway leaves the
    // present decorators; each block consumes input, so a count beyond the
    // stream's end ends in the reader's exception.
    Zov_TListDoubleLinked<CGUIBehaviourDecorator*> kRead;
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    try
    {
        for (int i = 0; i < iCount; ++i)
        {
            CGUIBehaviourDecorator* pkBehaviour = rkFactoryManager.LoadBehaviourFromStream();
            // A block for which the factory returns null adds nothing, so fewer children than the
            // count can end up held.
            if (pkBehaviour != nullptr)
            {
                kRead.AddAtEnd(pkBehaviour);
            }
        }
    }
    catch (...)
    {
        // The children read so far have no parent yet, so they are deleted directly before the
        // exception is passed on.
        CGUIBehaviourDecorator* pkBehaviour = nullptr;
        while (kRead.RemoveFront(pkBehaviour))
        {
            delete pkBehaviour;
        }
        throw;
    }
    // The old children go only after every block has been read.
    RemoveAllBehaviours();
    CGUIBehaviourDecorator* pkBehaviour = nullptr;
    while (kRead.RemoveFront(pkBehaviour))
    {
        // The children are appended in stream order, and AddBehaviour makes this composite their
        // parent.
        AddBehaviour(pkBehaviour, false);
    }
}

void CGUICompositeBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_COMPOSITE,
                         COMPOSITE_BEHAVIOUR_CLASS_VERSION);
    // The count is written first so that ReadFromStream knows how many blocks follow.
    rkWriter.WriteInt(static_cast<int>(m_kBehaviours.GetQuantity()), XMLTAG_NUMBEROFBEHAVIOURS);
    for (ListNode<CGUIBehaviourDecorator*>* pkNode = m_kBehaviours.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // The children are written in list order, which ReadFromStream restores.
        rkWriter.WriteBehaviourToFile(pkNode->m_tValue);
    }
    // The footer takes the same bWriteClassID flag as the header.
    WriteStreamingFooter(bWriteClassID);
}
