/*
 * On a click, finds a container by ID and walks its direct children, showing the child whose ID
 * equals the stored target and hiding every other child. The click is declined in every case.
 * Streaming stores the container and target IDs, and reading takes both before assigning either.
 */
#include "GUITabSwitchBehaviour.h"

#include "GUI.h"
#include "GUIFactory.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "SafeGUIObjectPtr.h"

namespace
{
const char* const XMLTAG_CONTAINER = "Container";
const char* const XMLTAG_TARGETOBJECT = "TargetObject";
} // namespace

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour() : CGUITabSwitchBehaviour(NO_HANDLE, NO_HANDLE)
{
}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID, const ObjectHandle_t& eChildID)
    : CGUIBehaviourDecorator(nullptr), m_eContainer(eContainerID), m_eTargetObject(eChildID)
{
    SetXMLTag("GUITabSwitchBehaviour");
}

CGUITabSwitchBehaviour::~CGUITabSwitchBehaviour()
{
}

bool CGUITabSwitchBehaviour::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // If either ID is unset there is nothing to switch.
    if (m_eContainer == NO_HANDLE || m_eTargetObject == NO_HANDLE)
    {
        return false;
    }
    CGUIObject* pkFound = CGUI::GetInstance().GetObjectByID(m_eContainer, false);
    // The static_cast in the loop depends on this composite check.
    if (pkFound == nullptr || !pkFound->IsCompositeObject())
    {
        return false;
    }
    // A page that hides takes the focus with it, and the end of an input
    // may close the dialog (and with it this behaviour): the walk ends then.
    CSafeGUIObjectPtr kContainer(pkFound);
    // The target is copied to a local because the behaviour itself may be gone before the walk
    // ends.
    const ObjectHandle_t eTarget = m_eTargetObject;
    // The safe pointer and the child count are checked again on each pass, so a container that
    // disappears or shrinks during the walk ends the loop. Example: with three children and the
    // target at index 1, children 0 and 2 are hidden and child 1 is shown.
    for (unsigned int i = 0; kContainer.get() != nullptr; ++i)
    {
        CGUICompositeObject* pkContainer = static_cast<CGUICompositeObject*>(kContainer.get());
        if (i >= pkContainer->GetNumberOfChildren())
        {
            break;
        }
        CGUIObject* pkChild = pkContainer->GetChild(i);
        // If no child has the target ID, every child ends up hidden.
        pkChild->SetInvisible(pkChild->GetID() != eTarget);
    }
    return false;
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_TABSWITCH_BEHAVIOUR_CLASS_VERSION, 0);
    const ObjectHandle_t eContainer = rkReader.ReadObjectID(XMLTAG_CONTAINER);
    const ObjectHandle_t eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECT);
    m_eContainer = eContainer;
    m_eTargetObject = eTarget;
}

void CGUITabSwitchBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_TABSWITCH,
                         GUI_TABSWITCH_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eContainer, XMLTAG_CONTAINER);
    rkWriter.WriteObjectID(m_eTargetObject, XMLTAG_TARGETOBJECT);
    WriteStreamingFooter(bWriteClassID);
}
