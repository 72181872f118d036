/*
 * The decorator keeps two links, to the object it decorates and to the composite behaviour that
 * holds it. Each setter returns at once on an unchanged value, which ends the calls that pass back
 * and forth between the decorator, the object and the composite. Attaching to an object makes the
 * decorator leave its parent, and joining a parent drops the object. When a change leaves both
 * links null, the decorator deletes itself, so a caller must not touch it after such a call.
 */
#include "GUIBehaviourDecorator.h"

#include "GUICompositeBehaviour.h"
#include "GUIObject.h"
#include "GUIStreamWriter.h"

CGUIBehaviourDecorator::CGUIBehaviourDecorator(CGUIObject* pkObject) : m_pkObject(nullptr), m_pkParent(nullptr)
{
    // A null object skips the handshake entirely and leaves a fresh, unattached decorator.
    if (pkObject != nullptr)
    {
        SetObject(pkObject);
    }
}

CGUIBehaviourDecorator::CGUIBehaviourDecorator(const CGUIBehaviourDecorator& rkOther)
    : CGUIBehaviour(rkOther), m_pkObject(nullptr), m_pkParent(nullptr)
{
    // The copy starts with an empty XML tag, so it carries nothing of the source's stream
    // identity.
    m_kXMLTag = Zov_String();
}

CGUIBehaviourDecorator::~CGUIBehaviourDecorator()
{
    // Both links are cleared before the holders are told, so that their
    // handshakes see an unattached decorator and delete nothing.
    CGUICompositeBehaviour* pkParent = m_pkParent;
    m_pkParent = nullptr;
    if (pkParent != nullptr)
    {
        pkParent->RemoveBehaviour(this);
    }
    CGUIObject* pkObject = m_pkObject;
    m_pkObject = nullptr;
    // The object is cleared only while it still points here, so a behaviour that has already
    // replaced this decorator stays in place.
    if (pkObject != nullptr && pkObject->GetBehaviour() == this)
    {
        pkObject->SetBehaviour(nullptr);
    }
}

CGUIBehaviourDecorator* CGUIBehaviourDecorator::Clone() const
{
    return new CGUIBehaviourDecorator(*this);
}

void CGUIBehaviourDecorator::WriteToStream(bool bWriteClassID)
{
    if (bWriteClassID)
    {
        // A decorator has no data of its own to write, so a whole write emits the empty behaviour
        // block.
        CGUIStreamWriter::GetInstance().WriteBehaviourToFile(nullptr);
    }
}

CGUIObject* CGUIBehaviourDecorator::GetAssociatedObject() const
{
    if (m_pkParent != nullptr)
    {
        // Defers to the holding composite, so a decorator inside nested composites reports the
        // object of the outermost holder.
        return m_pkParent->GetAssociatedObject();
    }
    return m_pkObject;
}

void CGUIBehaviourDecorator::SetObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
    {
        return;
    }
    // The hook runs while m_pkObject still holds the old object.
    AssociatedObjectChanges(pkObject);
    CGUIObject* pkPrevious = m_pkObject;
    m_pkObject = pkObject;
    // This guard keeps the object's SetBehaviour from being re-entered once it already points
    // here.
    if (m_pkObject != nullptr && m_pkObject->GetBehaviour() != this)
    {
        m_pkObject->SetBehaviour(this);
    }
    if (m_pkObject != nullptr && m_pkParent != nullptr)
    {
        m_pkParent->RemoveBehaviour(this);
    }
    // The previous object is released only if it still names this decorator as its behaviour.
    if (pkPrevious != nullptr && pkPrevious->GetBehaviour() == this)
    {
        pkPrevious->SetBehaviour(nullptr);
    }
    if (m_pkObject == nullptr && m_pkParent == nullptr)
    {
        // Neither holder is left, so the decorator deletes itself, and nothing after this line may
        // touch a member.
        delete this;
    }
}

void CGUIBehaviourDecorator::SetParentBehaviour(CGUICompositeBehaviour* pkParent)
{
    if (pkParent == m_pkParent)
    {
        return;
    }
    CGUICompositeBehaviour* pkPrevious = m_pkParent;
    m_pkParent = pkParent;
    if (m_pkParent != nullptr)
    {
        // The new parent takes the decorator before the old one lets it go, so it is never held by
        // nobody in between.
        m_pkParent->AddBehaviour(this, false);
    }
    if (pkPrevious != nullptr)
    {
        pkPrevious->RemoveBehaviour(this);
    }
    if (m_pkParent != nullptr)
    {
        // m_pkParent is set, so SetObject(nullptr) detaches the object without reaching its
        // self-delete.
        SetObject(nullptr);
    }
    else if (m_pkObject == nullptr)
    {
        delete this;
    }
}
