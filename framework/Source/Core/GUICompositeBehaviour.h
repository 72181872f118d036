#ifndef GUI_COMPOSITE_BEHAVIOUR_H
#define GUI_COMPOSITE_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "Zov_TListDoubleLinked.h"

/// A behaviour decorator that holds further decorators. Here only what the
/// object model relies on: holding, adding and removing decorators; the
/// dispatch of events to them belongs to the concrete behaviours.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUICompositeBehaviour();
    /// Deletes every decorator it holds.
    virtual ~CGUICompositeBehaviour();

    virtual bool IsCompositeBehaviour() const { return true; }

    /// Ignores null and a decorator it holds already; otherwise adds it at
    /// the front or the end and makes itself the decorator's parent.
    void AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAddAtFront);
    /// When held: removes it and clears its parent (which deletes a
    /// decorator that has no object).
    void RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour);

    bool HoldsBehaviour(const CGUIBehaviourDecorator* pkBehaviour) const;
    unsigned int GetNumberOfBehaviours() const { return m_kBehaviours.GetQuantity(); }

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&);
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour&);

    Zov_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviours;
};

#endif // GUI_COMPOSITE_BEHAVIOUR_H
