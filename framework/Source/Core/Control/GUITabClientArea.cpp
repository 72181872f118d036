/*
 * Keeps a tab container's pages: only CGUITabItem children are accepted, and each add or remove is
 * followed by Refresh, which asks the owning container to rebuild its tab buttons. The container
 * link comes from the parent at construction or later from SetContainer, and Refresh acts only
 * while that container still names this area as its client area.
 */
#include "GUITabClientArea.h"

#include "GUIFactory.h"
#include "GUIIllegalChildException.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"
#include "GUITrace.h"

CGUITabClientArea::CGUITabClientArea() : CGUICompositeObject(), m_pkTabContainer()
{
    SetXMLTag(XMLTAG_TABCLIENTAREA);
}

CGUITabClientArea::CGUITabClientArea(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                     const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkTabContainer()
{
    SetXMLTag(XMLTAG_TABCLIENTAREA);
    // A parent of any other class, or none, yields null from the cast and leaves the area without
    // a container.
    SetContainer(dynamic_cast<CGUITabContainer*>(pkParent));
}

CGUITabClientArea::~CGUITabClientArea()
{
}

void CGUITabClientArea::SetContainer(CGUITabContainer* pkContainer)
{
    m_pkTabContainer = pkContainer;
}

CGUITabContainer* CGUITabClientArea::GetContainer() const
{
    // Only SetContainer stores into the pointer.
    return static_cast<CGUITabContainer*>(m_pkTabContainer.get());
}

bool CGUITabClientArea::AddObject(CGUIObject* pkObject)
{
    CGUITabItem* pkTabItem = dynamic_cast<CGUITabItem*>(pkObject);
    if (pkTabItem == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUITabClientArea::AddObject: Only CGUITabItems may be added to a "
                                "CGUITabClientArea. AddObject was canceled.\n");
        throw CGUIIllegalChildException();
    }
    // pkTabItem has the static type CGUITabItem*, so this calls the other overload rather than
    // itself.
    return AddObject(pkTabItem);
}

bool CGUITabClientArea::AddObject(CGUITabItem* pkTabItem)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkTabItem);
    // Refresh runs even when the composite refused the page, so the buttons are matched to
    // whatever pages there are.
    Refresh();
    return bAdded;
}

void CGUITabClientArea::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    Refresh();
}

void CGUITabClientArea::Refresh()
{
    // An area the container no longer holds (removed from it) leaves the
    // container's buttons alone.
    CGUITabContainer* pkContainer = GetContainer();
    if (pkContainer != nullptr && pkContainer->GetClientArea() == this)
    {
        pkContainer->RefreshButtons();
    }
}

void CGUITabClientArea::ReadFromStream()
{
    ReadStreamingHeader(GUITABCLIENTAREA_CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
}

void CGUITabClientArea::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABCLIENTAREA, GUITABCLIENTAREA_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
