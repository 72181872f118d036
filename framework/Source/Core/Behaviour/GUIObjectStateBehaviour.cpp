/*
 * Stores a target object ID and five flags. On a click it hands all of them to the
 * set-object-state command's static rule, so this behaviour and that command change states in the
 * same way. Writing always produces version 2, with a toggle tag and the focussable tag. Reading
 * also accepts version 1, which spells the focussable tag differently and has no toggle. Every
 * value is read into a local first and assigned only after the last read.
 */
#include "GUIObjectStateBehaviour.h"

#include "GUIFactory.h"
#include "GUISetObjectStateCmd.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const char* const XMLTAG_OBJECTID = "ObjectID";
const char* const XMLTAG_TOGGLE = "Toggle";
const char* const XMLTAG_FOCUSSABLE = "Focussable";
// The name version 1 streams carry.
const char* const XMLTAG_FOCUSSABLE_V1 = "Foccusable";
const char* const XMLTAG_INVISIBLE = "Invisible";
const char* const XMLTAG_GRAYEDOUT = "GrayedOut";
const char* const XMLTAG_DISABLED = "Disabled";
} // namespace

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : CGUIObjectStateBehaviour(NO_HANDLE, false, false, false, false, false)
{
}

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(ObjectHandle_t eObjID, bool bToggle, bool bFocusable,
                                                   bool bInvisible, bool bGrayedOut, bool bDisabled)
    : CGUIBehaviourDecorator(nullptr), m_eObjID(eObjID), m_bToggle(bToggle), m_bFocusable(bFocusable),
      m_bInvisible(bInvisible), m_bGrayedOut(bGrayedOut), m_bDisabled(bDisabled)
{
    SetXMLTag("GUIObjectStateBehaviour");
}

CGUIObjectStateBehaviour::~CGUIObjectStateBehaviour()
{
}

bool CGUIObjectStateBehaviour::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    CGUISetObjectStateCmd::ApplyStateRule(m_eObjID, m_bToggle, m_bFocusable, m_bInvisible, m_bGrayedOut,
                                          m_bDisabled);
    return false;
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUI_OBJECT_STATE_BEHAVIOUR_CLASS_VERSION, 0);
    const ObjectHandle_t eObjID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    // The toggle starts from the current value so that a version 1 stream leaves it untouched. The
    // focussable flag starts false, but both branches overwrite it.
    bool bToggle = m_bToggle;
    bool bFocusable = false;
    // Version 2 reads six values, with Toggle before Focussable; version 1 reads five. The order
    // has to match WriteToStream.
    if (uiVersion >= 2)
    {
        bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
        bFocusable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    }
    else
    {
        bFocusable = rkReader.ReadBool(XMLTAG_FOCUSSABLE_V1);
    }
    const bool bInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    const bool bGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    const bool bDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    m_eObjID = eObjID;
    m_bToggle = bToggle;
    m_bFocusable = bFocusable;
    m_bInvisible = bInvisible;
    m_bGrayedOut = bGrayedOut;
    m_bDisabled = bDisabled;
}

void CGUIObjectStateBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_STATE,
                         GUI_OBJECT_STATE_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eObjID, XMLTAG_OBJECTID);
    // The version 2 layout is always written, so a version 1 stream that is read and written back
    // gains the toggle tag and the current focussable spelling.
    rkWriter.WriteBool(m_bToggle, XMLTAG_TOGGLE);
    rkWriter.WriteBool(m_bFocusable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bDisabled, XMLTAG_DISABLED);
    WriteStreamingFooter(bWriteClassID);
}
