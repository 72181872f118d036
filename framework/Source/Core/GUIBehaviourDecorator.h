#ifndef GUI_BEHAVIOUR_DECORATOR_H
#define GUI_BEHAVIOUR_DECORATOR_H

#include "GUIBehaviour.h"

class CGUICompositeBehaviour;

/// A behaviour attached to one object (or held by a composite behaviour)
/// that receives the object's events before the object does.
///
/// Ownership: the object owns its decorator, a composite behaviour the
/// decorators it holds. A decorator that loses its last holder deletes
/// itself; it may do so inside one of its own handlers as long as it
/// touches no member afterwards.
class CGUIBehaviourDecorator : public CGUIBehaviour
{
public:
    /// Detaches from the parent behaviour and the object; deletes nothing further.
    virtual ~CGUIBehaviourDecorator();

    /// A new, unattached decorator of the same kind.
    virtual CGUIBehaviourDecorator* Clone() const;
    virtual bool IsCompositeBehaviour() const { return false; }
    /// Told the new object before the object pointer changes.
    virtual void AssociatedObjectChanges(CGUIObject* /*pkNewObject*/) {}

    /// A plain decorator (the clone of a class that has no Clone of its own)
    /// has no stream form: written as a whole it is the empty behaviour
    /// block, which reads back as none and keeps the stream in step.
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Internal handshake with CGUIObject::SetBehaviour and the composite
    /// behaviour's add and remove operations.
    void SetObject(CGUIObject* pkObject);
    void SetParentBehaviour(CGUICompositeBehaviour* pkParent);

    CGUIObject* GetObject() const { return m_pkObject; }
    CGUICompositeBehaviour* GetParentBehaviour() const { return m_pkParent; }

    /// The object of the outermost composite behaviour holding this one, or
    /// the own object.
    CGUIObject* GetAssociatedObject() const;

protected:
    explicit CGUIBehaviourDecorator(CGUIObject* pkObject);
    /// An unattached copy (no object, no parent, empty XML tag).
    CGUIBehaviourDecorator(const CGUIBehaviourDecorator& rkOther);

private:
    CGUIBehaviourDecorator& operator=(const CGUIBehaviourDecorator&);

    CGUIObject* m_pkObject;
    CGUICompositeBehaviour* m_pkParent;
};

#endif // GUI_BEHAVIOUR_DECORATOR_H
