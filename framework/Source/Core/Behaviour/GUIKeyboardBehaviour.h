#ifndef GUI_KEYBOARD_BEHAVIOUR_H
#define GUI_KEYBOARD_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIStreamingTypes.h"

/// The key of a soft keyboard: a click types one key code into a target
/// object, as a rule the focused edit control.
///
/// It has no Clone of its own: a clone is a plain decorator that types
/// nothing.
class CGUIKeyboardBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_KEYBOARD_BEHAVIOUR_CLASS_VERSION = 1;

    /// eTargetObject NO_HANDLE: the object that has the focus when the key
    /// is typed.
    CGUIKeyboardBehaviour(const unsigned int uiKeyCode, ObjectHandle_t eTargetObject);
    virtual ~CGUIKeyboardBehaviour();

    /// Only the key code is streamed: a streamed key types into the focused
    /// object.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Types the key; declines the click.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Types the key when the press began on another object (a finger slid
    /// onto this key); a press that began here types on the click that
    /// follows. Declines the event.
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;

    /// Types uiKeyCode into the target (by ID anywhere under the root,
    /// invisible objects included, or the focused object). A target that is
    /// no edit control is warned about and gets the key anyway; no target
    /// is warned about.
    void HandleKey(const unsigned int uiKeyCode);

    /// Delivers one code to the object itself (not its behaviour): 127, 8,
    /// 13, 0x2190 and 0x2192 as key-downs of delete, backspace, action, left
    /// and right without modifiers, every other code as a character.
    static void SendKey(CGUIObject& rkTarget, unsigned int uiKeyCode);

    unsigned int GetKeyCode() const { return m_uiKeyCode; }
    void SetKeyCode(unsigned int uiKeyCode) { m_uiKeyCode = uiKeyCode; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    void SetTargetObject(ObjectHandle_t eTargetObject) { m_eTargetObject = eTargetObject; }

private:
    CGUIKeyboardBehaviour(const CGUIKeyboardBehaviour&);
    CGUIKeyboardBehaviour& operator=(const CGUIKeyboardBehaviour&);

    ObjectHandle_t m_eTargetObject;
    unsigned int m_uiKeyCode;
};

#endif // GUI_KEYBOARD_BEHAVIOUR_H
