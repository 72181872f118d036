#ifndef GUI_PRIMITIVE_BUTTON_H
#define GUI_PRIMITIVE_BUTTON_H

#include "GUICommand.h"
#include "GUICompositeObject.h"
#include "GUIText.h"
#include "Zov_String.h"

/// A button whose look is made of its children, one child per visual state
/// (shapes, images, texts, any objects), named by object ID. The button
/// follows its state from the pointer and focus events and shows only the
/// child of the current state; like the base button it has a label (drawn
/// beneath the children) and queues its command when clicked.
///
/// The button is one target for the pointer: a press on any of its children
/// is the button's, so that hiding the child under the pointer never takes
/// the press (and the click) away from it.
///
/// Ownership: the state children are ordinary children (owned by the
/// composite); the button owns its label and holds one reference on its
/// command. GUI thread only.
class CGUIPrimitiveButton : public CGUICompositeObject
{
public:
    /// The visual state; one byte.
    enum ButtonState_t : unsigned char
    {
        BUTTON_STATE_PRESSED = 0,
        BUTTON_STATE_HIGHLIGHTED = 1,
        BUTTON_STATE_STANDARD = 2,
        BUTTON_STATE_GRAYEDOUT = 3,
        BUTTON_STATE_FOCUSED = 4
    };

    static constexpr unsigned int GUIPRIMITIVE_BUTTON_CLASS_VERSION = 1;
    static constexpr unsigned int GUIPRIMITIVE_BUTTON_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_PRIMITIVEBUTTON = "GUIPrimitiveButton";
    static constexpr const char* XMLTAG_STANDARD = "Standard";
    static constexpr const char* XMLTAG_PRESSED = "Pressed";
    static constexpr const char* XMLTAG_HIGHLIGHTED = "Highlighted";
    static constexpr const char* XMLTAG_GRAYEDOUT = "GrayedOut";
    static constexpr const char* XMLTAG_FOCUSED = "Focused";

    /// For factories: standard state, no state children, command or label.
    CGUIPrimitiveButton();
    /// A non-empty text becomes a single-line label centred in the button.
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                        const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand,
                        const ObjectHandle_t& eID);
    /// A text ID other than DUMMY_TEXT becomes a centred label.
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                        CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                        const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                        const ObjectHandle_t& eID);
    /// A button at (vX, vY) without size (the children to come give it
    /// its look) with the five state IDs.
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                        const TextResource_t& eTextID, CGUICommandPtr pkCommand, const ObjectHandle_t& eID,
                        ObjectHandle_t eBtnStandard, ObjectHandle_t eBtnPressed, ObjectHandle_t eBtnHighlighted,
                        ObjectHandle_t eBtnGrayedOut, ObjectHandle_t eBtnFocused);
    /// The composite's copy (without children), the state IDs, the state
    /// and a copy of the label; no command.
    CGUIPrimitiveButton(const CGUIPrimitiveButton& rkOther);
    /// Deletes the children; then as the copy.
    CGUIPrimitiveButton& operator=(const CGUIPrimitiveButton& rkOther);

    /// Deletes the children and the label, releases the command.
    virtual ~CGUIPrimitiveButton();

    /// Deletes children and label first; the state becomes standard (grayed
    /// out for a grayed-out button) and its child is the one shown.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Queues the command (when one is set); false, so that the click goes
    /// on to the parent.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The state handlers return false, so the events also reach the parent.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseEnter(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseLeave(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseMove(const float& vAbsX, const float& vAbsY) override;
    virtual void GetFocus() override;
    virtual void LoseFocus() override;
    /// The label; the children are drawn over it.
    virtual bool DoDraw() override;
    /// The button's own flag (the children's stay); the state follows.
    virtual void SetGrayedOut(const bool& bGrayOut) override;
    using CGUICompositeObject::SetGrayedOut;
    /// The button for a point on it or on a state child (or inside one);
    /// a child without a state ID gets its own hits. Null outside, and the
    /// composite's answer for a click-through button.
    virtual CGUIObject* FindObject(const float& vX, const float& vY) override;

    /// Shows the child of the current state and hides the other state
    /// children (invisible ones are found too); IDs that name no child are
    /// skipped.
    virtual void SetButtonState();

    ButtonState_t GetButtonState() const { return m_eButtonState; }
    void SetHandles(ObjectHandle_t eBtnStandard, ObjectHandle_t eBtnPressed, ObjectHandle_t eBtnHighlighted,
                    ObjectHandle_t eBtnGrayedOut, ObjectHandle_t eBtnFocused);
    void GetHandles(ObjectHandle_t& reBtnStandard, ObjectHandle_t& reBtnPressed, ObjectHandle_t& reBtnHighlighted,
                    ObjectHandle_t& reBtnGrayedOut, ObjectHandle_t& reBtnFocused) const;
    CGUIText* GetLabel() const { return m_pkLabel; }
    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }

protected:
    /// A new centred label for a non-empty text (an empty one leaves none).
    void Init(const Zov_String& kText);
    /// A new centred label for a text ID other than DUMMY_TEXT; an ID the
    /// localisation handler does not know is logged and gives none.
    void Init(const TextResource_t& eTextID);
    /// Deletes every child and the label.
    void DeInit();

    ButtonState_t m_eButtonState;
    ObjectHandle_t m_eBtnStandard;
    ObjectHandle_t m_eBtnPressed;
    ObjectHandle_t m_eBtnHighlighted;
    ObjectHandle_t m_eBtnGrayedOut;
    ObjectHandle_t m_eBtnFocused;
    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel;

private:
    /// Passes of SetButtonState when its own hiding keeps changing the state.
    static constexpr unsigned int MAX_STATE_PASSES = 4;

    bool m_bSettingState;
    bool m_bStateChanged;

    /// One pass: the child of the current state visible, the others hidden.
    void ShowStateChild();
    /// Sets the state and shows its child.
    void ChangeState(ButtonState_t eState);
    /// The child in the subtree (not the button itself) with the ID; null
    /// for NO_HANDLE or when none has it.
    CGUIObject* FindStateChild(const ObjectHandle_t& eID);
    /// Replaces the label (deleting the old one) and makes the button its owner.
    void ReplaceLabel(CGUIText* pkLabel);
    /// State IDs, state and label of rkSource.
    void CopyAttributes(const CGUIPrimitiveButton& rkSource);
};

#endif // GUI_PRIMITIVE_BUTTON_H
