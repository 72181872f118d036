#include "GUIEventHandler.h"

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasEventHandler())
    {
        rkManager.SetEventHandler(new CGUIEventHandler());
    }
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

CGUIEventHandler::CGUIEventHandler()
    : m_pkFocussedObject(nullptr), m_pkFormerlyFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkOriginallyPressedObject(nullptr), m_pkDraggedObject(nullptr)
{
}

CGUIEventHandler::~CGUIEventHandler()
{
}

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
    {
        return;
    }
    m_kListOfObjectsToFocus.AddAtEnd(pkObject);
    if (m_kListOfObjectsToFocus.GetQuantity() > 1)
    {
        // A change is being processed further up the call stack; it applies
        // this one afterwards.
        return;
    }
    CGUIObject* pkNext = nullptr;
    while (m_kListOfObjectsToFocus.GetFirst(pkNext))
    {
        if (m_pkFocussedObject != nullptr)
        {
            m_pkFocussedObject->InvalidateArea();
        }
        m_pkFormerlyFocussedObject = m_pkFocussedObject;
        m_pkFocussedObject = pkNext;
        // The walks re-read the focus fields after every call: a handler may
        // destroy objects, which clears them through NotifyOfDestruction.
        for (CGUIObject* pkCur = m_pkFormerlyFocussedObject; pkCur != nullptr; pkCur = pkCur->GetParent())
        {
            if (pkCur->GetBehaviour() != nullptr)
            {
                pkCur->GetBehaviour()->LoseFocus();
            }
            pkCur->LoseFocus();
        }
        if (m_pkFocussedObject != nullptr)
        {
            m_pkFocussedObject->InvalidateArea();
            for (CGUIObject* pkCur = m_pkFocussedObject; pkCur != nullptr; pkCur = pkCur->GetParent())
            {
                if (pkCur->GetBehaviour() != nullptr)
                {
                    pkCur->GetBehaviour()->GetFocus();
                }
                pkCur->GetFocus();
            }
        }
        m_kListOfObjectsToFocus.RemoveFront(pkNext);
    }
}

void CGUIEventHandler::FocusLost()
{
    SetFocussedObject(nullptr);
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkHighlightedObject)
    {
        return;
    }
    if (m_pkHighlightedObject != nullptr)
    {
        m_pkHighlightedObject->InvalidateArea();
    }
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        pkObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, bool bOverwriteOriginal)
{
    if (pkObject == m_pkPressedObject)
    {
        return;
    }
    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    if (pkObject != nullptr)
    {
        pkObject->InvalidateArea();
        m_pkOriginallyPressedObject = pkObject;
    }
    else if (bOverwriteOriginal)
    {
        m_pkOriginallyPressedObject = nullptr;
    }
    m_pkPressedObject = pkObject;
}

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkDraggedObject)
    {
        return;
    }
    if (m_pkDraggedObject != nullptr)
    {
        m_pkDraggedObject->InvalidateArea();
    }
    m_pkDraggedObject = nullptr;
    for (CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        if (pkCur->IsDragable())
        {
            if (IsWithinModalDialogIfAny(pkCur))
            {
                m_pkDraggedObject = pkCur;
                pkCur->InvalidateArea();
            }
            break;
        }
    }
}

bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    return pkObject != nullptr;
}

void CGUIEventHandler::NotifyOfDestruction(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    if (m_pkHighlightedObject == pkObject)
    {
        m_pkHighlightedObject = nullptr;
    }
    if (m_pkFocussedObject == pkObject)
    {
        m_pkFocussedObject = nullptr;
        GUILOG(GUI_TRACE_DEBUG, "CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n");
    }
    if (m_pkPressedObject == pkObject)
    {
        m_pkPressedObject = nullptr;
        m_pkOriginallyPressedObject = nullptr;
    }
    if (m_pkOriginallyPressedObject == pkObject)
    {
        m_pkOriginallyPressedObject = nullptr;
    }
    if (m_pkFormerlyFocussedObject == pkObject)
    {
        m_pkFormerlyFocussedObject = nullptr;
    }
    if (m_pkDraggedObject == pkObject)
    {
        m_pkDraggedObject = nullptr;
    }
    // A pending focus change to the object is dropped (not the one being
    // processed: its entry is the list's front and is removed by its walk).
    for (ListNode<CGUIObject*>* pkNode = m_kListOfObjectsToFocus.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == pkObject)
        {
            pkNode->m_tValue = nullptr;
        }
    }
}
