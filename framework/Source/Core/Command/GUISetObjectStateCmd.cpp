/*
 * Stores a target handle, a toggle flag and four state flags, streams them, and on Do applies them
 * to the target through a table that pairs each state with its getter and setters. ReadFromStream
 * reads the fields in the order WriteToStream writes them. It fills locals first and assigns the
 * members only after the base class part has been read. ApplyStateRule is static, so it can be run
 * without a command instance.
 */
#include "GUISetObjectStateCmd.h"

#include "GUI.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "SafeGUIObjectPtr.h"

namespace
{
// The zero handle stands for "no target"; ApplyStateRule returns at once for it.
const ObjectHandle_t ceNoHandle = static_cast<ObjectHandle_t>(0);

/// One state of one object: its present value and its setters.
struct State_t
{
    // Reads the current state; only toggle mode calls it, to find the value to flip.
    bool (*pfnPresent)(const CGUIObject&);
    // Setter used for plain objects.
    void (CGUIObject::*pfnSet)(const bool&);
    // Setter used for composites; the rule passes the new value as both arguments.
    void (CGUICompositeObject::*pfnSetWithChildren)(const bool&, const bool&);
};

// In the order the rule applies them.
const State_t akStates[] = {
    {[](const CGUIObject& rkObject) { return rkObject.IsFocussable(); }, &CGUIObject::SetFocussable,
     &CGUICompositeObject::SetFocussable},
    {[](const CGUIObject& rkObject) { return rkObject.IsInvisible(); }, &CGUIObject::SetInvisible,
     &CGUICompositeObject::SetInvisible},
    {[](const CGUIObject& rkObject) { return rkObject.IsGrayedOut(); }, &CGUIObject::SetGrayedOut,
     &CGUICompositeObject::SetGrayedOut},
    {[](const CGUIObject& rkObject) { return rkObject.IsDisabled(); }, &CGUIObject::SetDisabled,
     &CGUICompositeObject::SetDisabled},
};
} // namespace

CGUISetObjectStateCmd::CGUISetObjectStateCmd()
    : CGUICommand(0, 0, true), m_eTargetObject(ceNoHandle), m_bToggle(false), m_bFocussable(false),
      m_bInvisible(false), m_bGrayedOut(false), m_bDisabled(false)
{
    SetXMLTag("GUISetObjectStateCmd");
}

CGUISetObjectStateCmd::CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, bool bToggle, bool bFocussable,
                                             bool bInvisible, bool bGrayedOut, bool bDisabled)
    : CGUICommand(0, 0, true), m_eTargetObject(eTargetObject), m_bToggle(bToggle), m_bFocussable(bFocussable),
      m_bInvisible(bInvisible), m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUISetObjectStateCmd");
}

void CGUISetObjectStateCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SETOBJECTSTATE_COMMAND_CLASS_VERSION, SETOBJECTSTATE_COMMAND_CLASS_MIN_VERSION);
    const ObjectHandle_t eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECTID);
    const bool bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
    const bool bFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    const bool bInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    const bool bGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    const bool bDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    // Members change only after every field, the base class part included, has been read.
    CGUICommand::ReadFromStream();
    m_eTargetObject = eTarget;
    m_bToggle = bToggle;
    m_bFocussable = bFocussable;
    m_bInvisible = bInvisible;
    m_bGrayedOut = bGrayedOut;
    m_bDisabled = bDisabled;
}

void CGUISetObjectStateCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTSTATE,
                         SETOBJECTSTATE_COMMAND_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, XMLTAG_TARGETOBJECTID);
    rkWriter.WriteBool(m_bToggle, XMLTAG_TOGGLE);
    rkWriter.WriteBool(m_bFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bDisabled, XMLTAG_DISABLED);
    // The base class part follows the command's own fields, in the same order ReadFromStream
    // expects.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUISetObjectStateCmd::Do()
{
    ApplyStateRule(m_eTargetObject, m_bToggle, m_bFocussable, m_bInvisible, m_bGrayedOut, m_bDisabled);
}

void CGUISetObjectStateCmd::ApplyStateRule(ObjectHandle_t eTarget, bool bToggle, bool bFocussable, bool bInvisible,
                                           bool bGrayedOut, bool bDisabled)
{
    if (eTarget == ceNoHandle)
    {
        return;
    }
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(eTarget, false);
    if (pkTarget == nullptr)
    {
        return;
    }
    // Must stay in the same order as akStates, because index i pairs flag i with state i.
    const bool abFlags[] = {bFocussable, bInvisible, bGrayedOut, bDisabled};
    // A state that takes the focus away ends an input, whose observers may
    // delete the target (or its dialog): the rule stops then.
    CSafeGUIObjectPtr kTarget(pkTarget);
    // The loop ends early once the safe pointer reports that the target has gone.
    for (unsigned int i = 0; i < sizeof(akStates) / sizeof(akStates[0]) && kTarget.get() != nullptr; ++i)
    {
        const State_t& rkState = akStates[i];
        // Toggle mode touches only the states whose flag is set. For example, with only bInvisible
        // set, an invisible object becomes visible and the other three states stay as they are.
        if (bToggle && !abFlags[i])
        {
            continue;
        }
        // In set mode the flag is written as given. For example, flags {true, false, false, false}
        // make the object focussable and clear the other three states.
        const bool bValue = bToggle ? !rkState.pfnPresent(*pkTarget) : abFlags[i];
        // Composites get the setter that takes children along, called through a static_cast to the
        // composite type.
        if (pkTarget->IsCompositeObject())
        {
            (static_cast<CGUICompositeObject*>(pkTarget)->*rkState.pfnSetWithChildren)(bValue, bValue);
        }
        else
        {
            (pkTarget->*rkState.pfnSet)(bValue);
        }
    }
    // The area is invalidated only if the target survived the setters.
    if (kTarget.get() != nullptr)
    {
        pkTarget->InvalidateArea();
    }
}
