#include "GUICompositeBehaviour.h"

CGUICompositeBehaviour::CGUICompositeBehaviour() : CGUIBehaviourDecorator(nullptr)
{
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    // Each decorator is taken off the list before it is told, so one that
    // deletes others from its destructor cannot disturb the walk.
    CGUIBehaviourDecorator* pkBehaviour = nullptr;
    while (m_kBehaviours.RemoveFront(pkBehaviour))
    {
        if (pkBehaviour->GetParentBehaviour() == this)
        {
            // Held decorators have no object: clearing the parent deletes it.
            pkBehaviour->SetParentBehaviour(nullptr);
        }
    }
}

bool CGUICompositeBehaviour::HoldsBehaviour(const CGUIBehaviourDecorator* pkBehaviour) const
{
    return m_kBehaviours.Contains(const_cast<CGUIBehaviourDecorator*>(pkBehaviour));
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAddAtFront)
{
    if (pkBehaviour == nullptr || HoldsBehaviour(pkBehaviour))
    {
        return;
    }
    if (bAddAtFront)
    {
        m_kBehaviours.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviours.AddAtEnd(pkBehaviour);
    }
    pkBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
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
