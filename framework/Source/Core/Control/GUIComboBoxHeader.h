#ifndef GUI_COMBO_BOX_HEADER_H
#define GUI_COMBO_BOX_HEADER_H

#include "GUICompositeObject.h"
#include "Zov_String.h"

class CGUIButton;
class CGUIEditableText;
class CGUIInputField;
class CGUIObserver;
class CGUIValidator;

/// The always visible top row of a combo box: an input field (child 0)
/// showing or editing the text and, at its right, the button (child 1) that
/// opens and closes the list. The header forwards text, label, colour,
/// image, border and validator settings to them and registers observers of
/// the input field's input-started and input-finished notifications. It
/// draws nothing itself.
///
/// After construction and every width change the input field spans from 0
/// to the button, which reaches the right edge; both are as high as the
/// header. A header read from a stream takes its children from the stream;
/// a missing or misplaced child leaves its member null, and what would
/// forward to it does nothing.
class CGUIComboBoxHeader : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUICOMBOBOXHEADER_CLASS_VERSION = 2;
    static constexpr unsigned int GUICOMBOBOXHEADER_CLASS_MIN_VERSION = 2;
    static constexpr const char* XMLTAG_COMBOBOXHEADER = "GUIComboBoxHeader";

    /// For factories: no children.
    CGUIComboBoxHeader();
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const Zov_String& rkText, const float& vButtonWidth,
                       const ObjectHandle_t& eID);
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                       const float& vButtonWidth, const ObjectHandle_t& eID);
    /// The composite part without children, then copies of the source's
    /// input field and button.
    CGUIComboBoxHeader(const CGUIComboBoxHeader& kSource);
    /// Copies the children's settings; the composite part stays.
    CGUIComboBoxHeader& operator=(const CGUIComboBoxHeader& kSource);
    virtual ~CGUIComboBoxHeader();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The input field's width follows; the button keeps its width.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// The input field's text.
    virtual void SetText(const Zov_String& rkTextString);

    /// The input field (width less the button) and the button at its right.
    void Init(const float& vButtonWidth, const Zov_String& rkText);
    void DeInit() {}
    void CopyAttributes(const CGUIComboBoxHeader& kSource);

    CGUIInputField* GetInputField() const { return m_pEdit; }
    CGUIButton* GetButton() const { return m_pButton; }
    /// The text of the input field's label; empty without one.
    Zov_String GetText() const;
    CGUIEditableText* GetLabel() const;
    void SetLabel(CGUIEditableText* pkText);
    void SetSelectedTextColor(unsigned int uiCol);
    /// 0 without input field.
    unsigned int GetSelectedTextColor() const;
    void SetValidator(CGUIValidator* pValidator);
    /// The input field becomes focussable or not; not editable also makes
    /// its edit control unfocussable (editable again leaves the edit alone).
    void SetEditable(const bool& bEditable);
    void AddInputStartedObserver(CGUIObserver* pObserver);
    void RemoveInputStartedObserver(CGUIObserver* pObserver);
    void AddInputFinishedObserver(CGUIObserver* pObserver);
    void RemoveInputFinishedObserver(CGUIObserver* pObserver);

    void SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetInputFieldBorderWidths(float vLeftBorder, float vRightBorder, float vTopBorder, float vBottomBorder);
    void SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                         const ImageResource_t& eBtnFocused);
    /// With both children: the button gets the width at the right edge, the
    /// input field the rest.
    void SetButtonWidth(const float& vWidth);

private:
    /// Writes an open box as it is stored (closed) by setting the header's place for the moment of writing.
    friend class CGUIComboBox;

    /// The members from the children at 0 and 1.
    void FindChildren();

    CGUIInputField* m_pEdit;
    CGUIButton* m_pButton;
};

#endif // GUI_COMBO_BOX_HEADER_H
