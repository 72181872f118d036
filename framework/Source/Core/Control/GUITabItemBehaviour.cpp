/*
 * Gives tab buttons their click: each behaviour holds a page index and a CSafeGUIObjectPtr to the
 * composite whose children are the pages. DoClick hands the index to the tab container owning that
 * client area, so the page also becomes the current tab, and otherwise sets the children's
 * visibility itself. Clone copies index and composite so a copied button targets the same page.
 */
#include "GUITabItemBehaviour.h"

#include "GUICompositeObject.h"
#include "GUITabClientArea.h"
#include "GUITabContainer.h"

CGUITabItemBehaviour::CGUITabItemBehaviour() : CGUITabItemBehaviour(0u)
{
}

CGUITabItemBehaviour::CGUITabItemBehaviour(const unsigned int& uiTabItemIndex)
    : CGUIBehaviourDecorator(nullptr), m_pkContainer(), m_uiTabItemIndex(uiTabItemIndex)
{
    SetXMLTag(XMLTAG_TABITEMBEHAVIOUR);
}

CGUITabItemBehaviour::~CGUITabItemBehaviour()
{
}

CGUIBehaviourDecorator* CGUITabItemBehaviour::Clone() const
{
    CGUITabItemBehaviour* pkClone = new CGUITabItemBehaviour(m_uiTabItemIndex);
    pkClone->SetContainer(GetContainer());
    return pkClone;
}

void CGUITabItemBehaviour::SetContainer(CGUICompositeObject* pkContainer)
{
    m_pkContainer = pkContainer;
}

CGUICompositeObject* CGUITabItemBehaviour::GetContainer() const
{
    // Only SetContainer stores into the pointer.
    return static_cast<CGUICompositeObject*>(m_pkContainer.get());
}

bool CGUITabItemBehaviour::DoClick(const float&, const float&)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
    {
        return false;
    }
    // In a tab container the page also becomes the current tab, so that the
    // next rebuild of the buttons (a resize, a new page) keeps showing it.
    CGUITabClientArea* pkClientArea = dynamic_cast<CGUITabClientArea*>(pkContainer);
    // The client area names its tab container; requiring that container's client area to be this
    // same object keeps an area from switching a container it no longer belongs to.
    CGUITabContainer* pkTabContainer = pkClientArea != nullptr ? pkClientArea->GetContainer() : nullptr;
    if (pkTabContainer != nullptr && pkTabContainer->GetClientArea() == pkClientArea &&
        m_uiTabItemIndex < pkContainer->GetNumberOfChildren())
    {
        pkTabContainer->SetCurrentTabIndex(m_uiTabItemIndex);
        return false;
    }
    for (unsigned int i = 0; i < pkContainer->GetNumberOfChildren(); ++i)
    {
        pkContainer->GetChild(i)->SetInvisible(i != m_uiTabItemIndex);
    }
    return false;
}
