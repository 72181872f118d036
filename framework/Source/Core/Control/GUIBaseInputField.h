#ifndef GUI_BASE_INPUT_FIELD_H
#define GUI_BASE_INPUT_FIELD_H

#include "GUICommand.h"
#include "GUICompositeObject.h"
#include "GUIEdit.h"
#include "GUIInputValidator.h"
#include "GUISubject.h"

/// A focussable field around one edit control, drawn as a plain frame of
/// two colours.
///
/// Idle, the edit control is click-through and not focussable, so taps and
/// keys reach the field. A tap on the edit area, the focus or a character
/// key starts editing: the edit control takes the focus with its whole text
/// selected, and the input-started observers hear the text. When the focus
/// leaves the edit control editing ends: the selection is cleared, the
/// validator (if any) corrects the text, and the input-finished observers
/// (and an attached data-pool connector) hear the final text. The action
/// key runs the action command; select-all, copy, cut and paste work on
/// the edit control and the framework clipboard (copy and cut do nothing in
/// password mode, so that a password never reaches the clipboard).
///
/// Ownership: the edit control is a child (owned as one); the validator is
/// owned; the action command is shared. GUI thread only.
class CGUIBaseInputField : public CGUICompositeObject
{
public:
    static constexpr unsigned int BASEINPUTFIELD_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_BASEINPUTFIELD = "GUIBaseInputField";
    /// The border between field and edit control of a new field.
    static constexpr float DEFAULT_BORDER = 2.0f;

    /// For factories: focussable, with the empty edit control accepting
    /// everything that a stream without one also gives.
    CGUIBaseInputField();
    CGUIBaseInputField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const Zov_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars,
                       const ObjectHandle_t& eID);
    CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    /// The composite's copy with a copy of the edit control (idle); no
    /// action command, no validator, no observers.
    CGUIBaseInputField(const CGUIBaseInputField& rkOther);
    CGUIBaseInputField& operator=(const CGUIBaseInputField& rkOther);

    /// Deletes the validator (the children go with the composite).
    virtual ~CGUIBaseInputField();

    /// The first child becomes the edit control when it is one; a field
    /// read without one gets an empty edit control accepting everything.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Starts editing when the point lies on the edit control.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual void GetFocus() override;
    /// Ends editing when the focus left the edit control.
    virtual void LoseFocus() override;
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers) override;
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers) override;
    /// The edit control keeps its borders.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    virtual bool DoDraw() override;
    /// Shows the value's text and hands the value to the data-pool
    /// connector's observers; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// Sets the edit control's text (cut to its maximum length) unless it
    /// shows it already.
    virtual void SetText(const Zov_String& rkText);
    virtual void StartEditing();

    /// Creates the edit control inside borders of 2 and makes the field
    /// focussable; drops the action command.
    void Init(const Zov_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars);

    CGUIEdit* GetEdit() const { return m_pkEdit; }
    CGUIEditableText* GetLabel() const { return m_pkEdit != nullptr ? m_pkEdit->GetLabel() : nullptr; }
    /// Hands the label to the edit control (which deletes its old one); a
    /// field without edit control deletes it with a warning.
    void SetLabel(CGUIEditableText* pkText);
    /// The text in logical order: in password mode the real text, which
    /// the validator and the input observers receive.
    Zov_String GetText() const;
    void SetSelectedTextColor(unsigned int uiColor);
    unsigned int GetSelectedTextColor() const;
    /// Takes ownership of the validator and deletes the one held before
    /// (null: no validation).
    void SetValidator(CGUIValidator* pkValidator);
    CGUIValidator* GetValidator() const { return m_pkValidator; }
    void SetActionCommand(CGUICommandPtr pkCommand) { m_pkActionCmd = pkCommand; }
    CGUICommandPtr GetActionCommand() const { return m_pkActionCmd; }

    /// Places the edit control inside the borders (a size below 0 becomes 0).
    void SetBorderWidths(float vLeftBorder, float vRightBorder, float vTopBorder, float vBottomBorder);
    void SetBorderWidth(float vBorder) { SetBorderWidths(vBorder, vBorder, vBorder, vBorder); }
    float GetBorderWidthLeft() const;
    float GetBorderWidthRight() const;
    float GetBorderWidthTop() const;
    float GetBorderWidthBottom() const;

    void AddInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.AddObserver(pkObserver); }
    void RemoveInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.RemoveObserver(pkObserver); }
    void AddInputFinishedObserver(CGUIObserver* pkObserver) { m_kInputFinishedSubject.AddObserver(pkObserver); }
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver)
    {
        m_kInputFinishedSubject.RemoveObserver(pkObserver);
    }

    /// With a validator that refuses the text, stores the corrected text.
    void Validate();

protected:
    /// A new idle edit control at (2, 2) inside the field.
    void CreateEdit(const Zov_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars);
    /// Makes the child the idle edit control of the field.
    void AdoptEdit(CGUIEdit* pkEdit);

    CGUIEdit* m_pkEdit;
    CGUICommandPtr m_pkActionCmd;
    CGUISubject m_kInputStartedSubject;
    CGUISubject m_kInputFinishedSubject;
    CGUIValidator* m_pkValidator;
};

#endif // GUI_BASE_INPUT_FIELD_H
