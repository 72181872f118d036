#include "GUILayouter.h"

#include "GUIObject.h"

CGUILayouter::CGUILayouter(CGUIObject* pkObject) : m_pkObject(nullptr)
{
    SetAssociatedObject(pkObject);
}

CGUILayouter::~CGUILayouter()
{
    if (m_pkObject != nullptr && m_pkObject->m_pkLayouter == this)
    {
        m_pkObject->m_pkLayouter = nullptr;
    }
    m_pkObject = nullptr;
}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
    {
        return;
    }
    if (pkObject != nullptr && pkObject->GetLayouter() != this)
    {
        // The object's side binds this layouter through this operation again.
        pkObject->SetLayouter(this);
        return;
    }
    if (pkObject == nullptr)
    {
        // Released by its object, which deletes it.
        m_pkObject->SetLayouter(nullptr);
        return;
    }
    m_pkObject = pkObject;
    InitLayouter(CHANGED_EDGE_ALL);
}
