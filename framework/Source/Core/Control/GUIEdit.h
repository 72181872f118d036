#ifndef GUI_EDIT_H
#define GUI_EDIT_H

#include "GUIEditableText.h"
#include "GUIObject.h"
#include "GUISubject.h"

class CGUIObserver;

/// The control in which the user edits one line of text.
///
/// It owns an editable text as its label (the label's containing object is
/// the control, so the label's relative x is its horizontal scroll offset),
/// turns keys, characters and pointer events into cursor moves, selections,
/// insertions and deletions, keeps the cursor in view, blinks the cursor
/// every 500 ms while it has the focus, accepts only the characters of its
/// set up to its maximum length, and tells its observers (and an attached
/// data-pool connector) the text after every change made through it; in
/// password mode they receive the masked text.
///
/// Key and character events are always reported as not handled, so that
/// they go on to the parent (an input field handles the clipboard keys).
/// A negative maximum length accepts nothing. GUI thread only.
class CGUIEdit : public CGUIObject
{
public:
    enum AcceptedChars_t : unsigned char
    {
        AC_ALL = 0,
        AC_LETTERS = 1,
        AC_DIGITS = 2,
        AC_ALPHANUMERIC = 3,
        AC_NONE = 4
    };

    static constexpr unsigned int GUIEDIT_CLASS_VERSION = 5;
    static constexpr unsigned int GUIEDIT_CLASS_MINVERSION = 2;
    /// The maximum length of a new control: no limit in practice.
    static constexpr int UNLIMITED_LENGTH = 0x7FFFFFFF;
    /// The cursor blinks with this period (ms).
    static constexpr unsigned int CURSOR_BLINK_INTERVAL = 500;
    static constexpr const char* XMLTAG_EDIT = "GUIEdit";
    static constexpr const char* XMLTAG_ACCEPTEDCHARSET = "AcceptedCharSet";
    static constexpr const char* XMLTAG_MAXLENGTH = "MaxLength";
    static constexpr const char* XMLTAG_RESETCURSOR = "ResetCursorWhenFocusLost";

    /// For factories: all characters, no length limit, an empty label.
    CGUIEdit();
    /// A single-line label with the text at (0, 0) of the control.
    CGUIEdit(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
             const float& vHeight, const Zov_String& rkText, AcceptedChars_t eAcceptedChars,
             const ObjectHandle_t& eID);
    CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
             AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    /// Copies the object part, the settings and a clone of the label; the
    /// copy has no observers and no parent.
    CGUIEdit(const CGUIEdit& rkOther);
    CGUIEdit& operator=(const CGUIEdit& rkOther);

    /// Deletes the label and stops the blinking.
    virtual ~CGUIEdit();

    /// The label read replaces the control's once the whole control was
    /// read; a label that cannot be loaded (or is no editable text) is
    /// replaced by an empty one with a warning, a multi-line one made
    /// single-line with a warning.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDoubleClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX,
                        const float& vAbsY) override;
    /// Starts blinking.
    virtual void GetFocus() override;
    /// Clears the selection; with the reset flag the cursor goes to the
    /// start and stops blinking.
    virtual void LoseFocus() override;
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers) override;
    virtual bool DoChar(const unsigned int& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                        const unsigned int& uiModifiers) override;
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The label (selection, text, cursor); true.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }
    /// Sets the whole text, cut to the maximum length, and notifies.
    virtual void SetTextString(const Zov_String& rkTextString);
    /// The localisation handler's text for the ID as a string (nothing for
    /// an unknown ID).
    virtual void SetTextID(const TextResource_t& eTextID);
    /// One blink: shows or hides the cursor.
    virtual void DoAnimate(const float& vTimes) override;

    /// Replaces the selection by the text at the cursor, as far as the
    /// maximum length allows, and notifies.
    void InsertTextString(const Zov_String& rkTextString);
    Zov_String GetSelectedTextString() const;
    /// Deletes the selection and returns what it held.
    Zov_String DeleteSelectedTextString();
    /// The characters of the text that typing them would insert: control
    /// characters and characters outside the accepted set are left out.
    Zov_String GetAcceptedPart(const Zov_String& rkText) const;

    CGUIEditableText* GetLabel() const { return m_pkText; }
    /// Takes ownership of the label, deletes the old one and becomes the
    /// new one's containing object; a multi-line label is made single-line
    /// with a warning. Null is refused with a warning.
    void SetLabel(CGUIEditableText* pkText);
    int GetMaxLength() const { return m_iMaxLength; }
    /// A longer text is shortened (and the observers told); a negative
    /// length is kept with a warning and accepts nothing.
    void SetMaxLength(int iMaxLength);
    AcceptedChars_t GetAcceptedChars() const { return m_eAcceptedChars; }
    void SetAcceptedChars(AcceptedChars_t eAcceptedChars) { m_eAcceptedChars = eAcceptedChars; }
    void SetResetCursorWhenFocusLost(bool bReset) { m_bResetCursorWhenFocusLost = bReset; }
    bool GetResetCursorWhenFocusLost() const { return m_bResetCursorWhenFocusLost; }
    void AddTextChangedObserver(CGUIObserver* pObserver) { m_kTextChangedSubject.AddObserver(pObserver); }
    void RemoveTextChangedObserver(CGUIObserver* pObserver) { m_kTextChangedSubject.RemoveObserver(pObserver); }

    /// Scrolls the label horizontally so that the cursor lies inside the
    /// control: a text that fits starts at the left edge, a longer one never
    /// shows room after its end, and the cursor stays one cursor width
    /// inside the visible edges.
    void EnsureCursorVisible();

protected:
    void Init();
    void CopyAttributes(const CGUIEdit& rkSource);
    void StartCursorBlinking();
    void StopCursorBlinking();
    bool IsCharAllowed(unsigned int uiChar) const;

private:
    /// A new empty single-line label of this control.
    CGUIEditableText* NewLabel(const Zov_String& kText);
    /// Makes the label this control's (containing object, single line).
    void AdoptLabel(CGUIEditableText* pkText);
    /// The width of the label's area: its text with the cursor, at least
    /// the control's width.
    float LabelAreaWidth() const;
    /// The number of characters of the label's line.
    unsigned int TextLength() const;
    /// The maximum length as a count (0 for a negative one).
    unsigned int Capacity() const;
    /// The character position of the cursor in the label's line.
    unsigned int CursorChar() const;
    /// The text-changed notification to the observers and the connector.
    void NotifyTextChanged();
    /// Logs the warning of a negative maximum length.
    static void WarnNegativeMaxLength(int iMaxLength);

    CGUIEditableText* m_pkText;
    bool m_bPreviousCharacterWasIntermittent;
    AcceptedChars_t m_eAcceptedChars;
    CGUISubject m_kTextChangedSubject;
    int m_iMaxLength;
    bool m_bResetCursorWhenFocusLost;
};

#endif // GUI_EDIT_H
