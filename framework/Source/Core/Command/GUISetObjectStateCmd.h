#ifndef GUI_SET_OBJECT_STATE_CMD_H
#define GUI_SET_OBJECT_STATE_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"

class CGUIObject;

/// Sets or toggles the focussable, invisible, grayed-out and disabled states
/// of one object; a composite's children take the same states.
class CGUISetObjectStateCmd : public CGUICommand
{
public:
    static constexpr unsigned int SETOBJECTSTATE_COMMAND_CLASS_VERSION = 2;
    static constexpr unsigned int SETOBJECTSTATE_COMMAND_CLASS_MIN_VERSION = 2;
    static constexpr const char* XMLTAG_TARGETOBJECTID = "TargetObjectID";
    static constexpr const char* XMLTAG_TOGGLE = "Toggle";
    static constexpr const char* XMLTAG_FOCUSSABLE = "Focussable";
    static constexpr const char* XMLTAG_INVISIBLE = "Invisible";
    static constexpr const char* XMLTAG_GRAYEDOUT = "GrayedOut";
    static constexpr const char* XMLTAG_DISABLED = "Disabled";

    /// No target, all flags false.
    CGUISetObjectStateCmd();
    CGUISetObjectStateCmd(ObjectHandle_t eTargetObject, bool bToggle, bool bFocussable, bool bInvisible,
                          bool bGrayedOut, bool bDisabled);

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    virtual void Do();

    /// The state rule on the object of eTarget (looked up under the root,
    /// invisible objects included; NO_HANDLE and unknown IDs do nothing).
    /// Toggle mode flips each state whose flag is set and leaves the others;
    /// set mode writes all four. The target's area is invalidated.
    static void ApplyStateRule(ObjectHandle_t eTarget, bool bToggle, bool bFocussable, bool bInvisible,
                               bool bGrayedOut, bool bDisabled);

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    bool IsToggle() const { return m_bToggle; }
    bool GetFocussable() const { return m_bFocussable; }
    bool GetInvisible() const { return m_bInvisible; }
    bool GetGrayedOut() const { return m_bGrayedOut; }
    bool GetDisabled() const { return m_bDisabled; }

private:
    ObjectHandle_t m_eTargetObject;
    bool m_bToggle;
    bool m_bFocussable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

#endif // GUI_SET_OBJECT_STATE_CMD_H
