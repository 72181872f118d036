#ifndef GUI_BASE_BUTTON_H
#define GUI_BASE_BUTTON_H

#include "GUICommand.h"
#include "GUILocalisationHandler.h"
#include "GUIObject.h"
#include "GUIText.h"
#include "Zov_String.h"

/// The root of every button, check box and radio button: a plain object that
/// queues its command when it is clicked and owns an optional label. Without
/// a derived class drawing images it draws a capsule in the default colours
/// of the global properties (normal, highlighted or focussed, pressed).
///
/// Ownership: the button holds one reference on its command and owns its
/// label (the label's containing object is always the button). The visual
/// states are the event handler's; the button only invalidates itself when
/// it is pressed and released. GUI thread only.
class CGUIBaseButton : public CGUIObject
{
public:
    static constexpr unsigned int GUIBASEBUTTON_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_BASEBUTTON = "GUIBaseButton";

    /// For factories: no command, no label.
    CGUIBaseButton();
    /// A non-empty text becomes a single-line label centred in the button.
    CGUIBaseButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    /// A text ID other than DUMMY_TEXT becomes a centred single-line label;
    /// an ID the localisation handler does not know is logged and gives none.
    CGUIBaseButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    /// Copies the object part and the label; the copy has no command.
    CGUIBaseButton(const CGUIBaseButton& rkOther);
    CGUIBaseButton& operator=(const CGUIBaseButton& rkOther);

    virtual ~CGUIBaseButton();

    /// Deletes the label first; the command and the label read replace the
    /// button's once the whole button part was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Queues the command (when one is set) and returns false, so that the
    /// click goes on to the parent.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Both invalidate the button, whose look follows the pressed state.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    /// The size change is passed on to the label's text area.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The default capsule and the label.
    virtual bool DoDraw() override;
    /// Shows the value as the label's text and hands it to the data-pool
    /// connector's observers; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;

    /// Copies the label of rkSource (assigned to an own label or cloned) and
    /// drops the own command. Throws CGUIException when the label cannot be
    /// copied.
    void CopyAttributes(const CGUIBaseButton& rkSource);

    CGUIText* GetLabel() const { return m_pkLabel; }
    /// Sets the label's text (nothing when it shows that text already); without
    /// a label, makes one at 0, 0 with the text object's default alignment.
    void SetLabel(const Zov_String& kText);
    /// The same with a text ID; an ID the localisation handler does not know
    /// is logged and applied all the same.
    void SetLabel(const TextResource_t& eTextID);
    /// Takes ownership of a text made by the caller (null removes the label).
    void SetText(CGUIText* pkText);

    CGUICommandPtr GetCommand() const { return m_pkCommandObject; }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommandObject = pkCommand; }

protected:
    /// A new centred label for a non-empty text (an empty one leaves none).
    void Init(const Zov_String& kText);
    void Init(const TextResource_t& eTextID);
    /// Deletes the label.
    void DeInit();

    CGUICommandPtr m_pkCommandObject;
    CGUIText* m_pkLabel;

private:
    /// A single-line label of the button at 0, 0.
    CGUIText* NewLabel(const Zov_String& kText);
    CGUIText* NewLabel(const TextResource_t& eTextID);
    /// Replaces the label without invalidating.
    void ReplaceLabel(CGUIText* pkLabel);
};

#endif // GUI_BASE_BUTTON_H
