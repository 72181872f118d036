/*
 * Turns a click or a button release on its object into one key code sent to a target object: the
 * object named by ID, or else the focussed object. HandleKey finds the target, and SendKey turns
 * the code into either a key-down or a character event. Only the key code is streamed; the target
 * ID stays as the constructor set it.
 */
#include "GUIKeyboardBehaviour.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEdit.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
const char* const XMLTAG_KEYCODE = "KeyCode";
}

CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(const unsigned int uiKeyCode, ObjectHandle_t eTargetObject)
    : CGUIBehaviourDecorator(nullptr), m_eTargetObject(eTargetObject), m_uiKeyCode(uiKeyCode)
{
    SetXMLTag("GUIKeyboardBehaviour");
}

CGUIKeyboardBehaviour::~CGUIKeyboardBehaviour()
{
}

// The click position is ignored, and the event is declined so the object still sees it.
bool CGUIKeyboardBehaviour::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    HandleKey(m_uiKeyCode);
    return false;
}

bool CGUIKeyboardBehaviour::DoButtonUp(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // Sends only when the pressed object is another object or none. A release that follows a press
    // on this object itself does not send here.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() != GetAssociatedObject())
    {
        HandleKey(m_uiKeyCode);
    }
    return false;
}

void CGUIKeyboardBehaviour::HandleKey(const unsigned int uiKeyCode)
{
    // NO_HANDLE selects whatever object has the focus at the time of the event; any other ID is
    // looked up through CGUI.
    CGUIObject* pkTarget = (m_eTargetObject != NO_HANDLE)
                               ? CGUI::GetInstance().GetObjectByID(m_eTargetObject, false)
                               : CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkTarget == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIKeyboard::HandleKey: No target object found with ID ") +
                                      Zov_String(static_cast<int>(m_eTargetObject)) + "\n");
        return;
    }
    // A target that is not a CGUIEdit only draws a warning; the key is still sent.
    if (dynamic_cast<CGUIEdit*>(pkTarget) == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIKeyboard::HandleKey: Target object (ID: ") +
                                      Zov_String(static_cast<int>(pkTarget->GetID())) +
                                      ") is not of type CGUIEdit \n");
    }
    SendKey(*pkTarget, uiKeyCode);
}

void CGUIKeyboardBehaviour::SendKey(CGUIObject& rkTarget, unsigned int uiKeyCode)
{
    GUIKeyIdentifier_t eKey = GK_NONE;
    // Only the five listed codes become key identifiers. Code 13 goes out as DoKeyDown(GK_ACTION,
    // 0), while any other code, such as 65, goes out as DoChar(65, GK_NONE, 0).
    switch (uiKeyCode)
    {
    case 127:
        eKey = GK_DELETE;
        break;
    case 8:
        eKey = GK_BACKSPACE;
        break;
    case 13:
        eKey = GK_ACTION;
        break;
    case 0x2190:
        eKey = GK_LEFT;
        break;
    case 0x2192:
        eKey = GK_RIGHT;
        break;
    default:
        break;
    }
    const unsigned int uiNoModifiers = 0;
    // No modifiers are ever sent, and the target's answer is dropped.
    if (eKey != GK_NONE)
    {
        rkTarget.DoKeyDown(eKey, uiNoModifiers);
    }
    else
    {
        rkTarget.DoChar(uiKeyCode, GK_NONE, uiNoModifiers);
    }
}

void CGUIKeyboardBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_KEYBOARD_BEHAVIOUR_CLASS_VERSION, 0);
    // Only the key code is read, as hex, matching the WriteHex call in WriteToStream.
    m_uiKeyCode = rkReader.ReadHex(XMLTAG_KEYCODE);
}

void CGUIKeyboardBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_KEYBOARD,
                         GUI_KEYBOARD_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteHex(m_uiKeyCode, XMLTAG_KEYCODE);
    WriteStreamingFooter(bWriteClassID);
}
