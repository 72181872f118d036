/*
 * The combo box's header is a composite holding an input field as child 0 and a button as child 1
 * to its right, the button keeping its width and the input field taking the rest. Most text,
 * colour, validator and observer calls are forwarded to the input field, button images to the
 * button, and each is skipped when its part is missing. RemoveObject and the destructor null the
 * cached part pointers so that forwarding stops once a child has gone. After streaming in,
 * FindChildren recovers the parts by child position, so that order must hold.
 */
#include "GUIComboBoxHeader.h"

#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIFactory.h"
#include "GUIInputField.h"

// Creates no parts; the pointers stay null until ReadFromStream finds them among the streamed
// children.
CGUIComboBoxHeader::CGUIComboBoxHeader() : CGUICompositeObject(), m_pEdit(nullptr), m_pButton(nullptr)
{
    SetXMLTag(XMLTAG_COMBOBOXHEADER);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const Zov_String& rkText,
                                       const float& vButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pEdit(nullptr), m_pButton(nullptr)
{
    // Init runs after the base constructor has set m_vWidth and m_vHeight, which it uses to size
    // the parts.
    Init(vButtonWidth, rkText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const Zov_String& rkText, const float& vButtonWidth, const ObjectHandle_t& eID)
    : CGUIComboBoxHeader(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), rkText,
                         vButtonWidth, eID)
{
}

// With both pointers null, CopyAttributes takes its copying branch for each part the source has:
// the input field is inserted at the front and the button appended.
CGUIComboBoxHeader::CGUIComboBoxHeader(const CGUIComboBoxHeader& kSource)
    : CGUICompositeObject(kSource), m_pEdit(nullptr), m_pButton(nullptr)
{
    SetXMLTag(XMLTAG_COMBOBOXHEADER);
    CopyAttributes(kSource);
}

CGUIComboBoxHeader& CGUIComboBoxHeader::operator=(const CGUIComboBoxHeader& kSource)
{
    if (this != &kSource)
    {
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIComboBoxHeader::~CGUIComboBoxHeader()
{
    // The children go with the composite; once this body has run, their
    // removal no longer reaches this class.
    m_pEdit = nullptr;
    m_pButton = nullptr;
}

void CGUIComboBoxHeader::Init(const float& vButtonWidth, const Zov_String& rkText)
{
    // Created before the button, so it comes first as FindChildren expects. Example: header width
    // 200 and button width 24 give an input field 176 wide at x 0, with the button at x 176; both
    // take the header's height.
    m_pEdit = new CGUIInputField(this, 0.0f, 0.0f, m_vWidth - vButtonWidth, m_vHeight, rkText, CGUIEdit::AC_ALL,
                                 NO_HANDLE);
    // The button has no text and no command of its own.
    m_pButton = new CGUIButton(this, m_pEdit->GetRelXPos() + m_pEdit->GetWidth(), 0.0f, vButtonWidth, m_vHeight,
                               Zov_String(), CGUICommandPtr(), NO_HANDLE);
    SetXMLTag(XMLTAG_COMBOBOXHEADER);
}

void CGUIComboBoxHeader::CopyAttributes(const CGUIComboBoxHeader& kSource)
{
    // Each part has three cases: both exist (assign and re-attach), only this one exists (delete
    // it), or only the source's exists (copy it in). When neither exists, nothing happens.
    if (m_pEdit != nullptr && kSource.m_pEdit != nullptr)
    {
        *m_pEdit = *kSource.m_pEdit;
        // This makes the assigned input field belong to this header, whatever parent the
        // assignment left it with.
        m_pEdit->SetParent(this);
    }
    else if (m_pEdit != nullptr)
    {
        delete m_pEdit;
        m_pEdit = nullptr;
    }
    else if (kSource.m_pEdit != nullptr)
    {
        // At the front: the input field is child 0, before the button.
        CGUIInputField* pkCopy = new CGUIInputField(*kSource.m_pEdit);
        InsertChildAt(0, pkCopy);
        m_pEdit = pkCopy;
    }
    if (m_pButton != nullptr && kSource.m_pButton != nullptr)
    {
        *m_pButton = *kSource.m_pButton;
        m_pButton->SetParent(this);
    }
    else if (m_pButton != nullptr)
    {
        delete m_pButton;
        m_pButton = nullptr;
    }
    else if (kSource.m_pButton != nullptr)
    {
        CGUIButton* pkCopy = new CGUIButton(*kSource.m_pButton);
        // Appended after the input field, which keeps the button at child 1 when an input field
        // exists.
        AddObject(pkCopy);
        m_pButton = pkCopy;
    }
}

void CGUIComboBoxHeader::FindChildren()
{
    // dynamic_cast yields null for a missing child or a child of another type, and the forwarders
    // then do nothing.
    m_pEdit = dynamic_cast<CGUIInputField*>(GetChild(0));
    m_pButton = dynamic_cast<CGUIButton*>(GetChild(1));
}

void CGUIComboBoxHeader::RemoveObject(CGUIObject* pkObject)
{
    // A null argument matches neither part and goes straight to the base.
    if (pkObject != nullptr && pkObject == m_pEdit)
    {
        m_pEdit = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pButton)
    {
        m_pButton = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// --- text ---------------------------------------------------------------------------------------

void CGUIComboBoxHeader::SetText(const Zov_String& rkTextString)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetText(rkTextString);
    }
}

Zov_String CGUIComboBoxHeader::GetText() const
{
    // Returns an empty string when the input field, its label or the label's text is absent.
    const CGUIEditableText* pkLabel = GetLabel();
    const Zov_String* pkText = pkLabel != nullptr ? pkLabel->GetText() : nullptr;
    return pkText != nullptr ? *pkText : Zov_String();
}

CGUIEditableText* CGUIComboBoxHeader::GetLabel() const
{
    return m_pEdit != nullptr ? m_pEdit->GetLabel() : nullptr;
}

// Takes ownership of pkText either way: it is handed to the input field or deleted.
void CGUIComboBoxHeader::SetLabel(CGUIEditableText* pkText)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetLabel(pkText);
    }
    else
    {
        // Taken over in any case: the caller handed the text on.
        delete pkText;
    }
}

void CGUIComboBoxHeader::SetSelectedTextColor(unsigned int uiCol)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetSelectedTextColor(uiCol);
    }
}

unsigned int CGUIComboBoxHeader::GetSelectedTextColor() const
{
    return m_pEdit != nullptr ? m_pEdit->GetSelectedTextColor() : 0u;
}

// Like SetLabel, the validator is owned from here on and is deleted when there is no input field.
void CGUIComboBoxHeader::SetValidator(CGUIValidator* pValidator)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetValidator(pValidator);
    }
    else
    {
        delete pValidator;
    }
}

void CGUIComboBoxHeader::SetEditable(const bool& bEditable)
{
    if (m_pEdit == nullptr)
    {
        return;
    }
    // This is the CGUIObject version, called explicitly. Switching off also makes the inner edit
    // (the input field's child 0) unfocussable; switching on leaves that edit unchanged.
    m_pEdit->CGUIObject::SetFocussable(bEditable);
    CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(m_pEdit->GetChild(0));
    if (!bEditable && pkEdit != nullptr && pkEdit->IsFocussable())
    {
        pkEdit->SetFocussable(false);
    }
    InvalidateArea();
}

void CGUIComboBoxHeader::AddInputStartedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->AddInputStartedObserver(pObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputStartedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->RemoveInputStartedObserver(pObserver);
    }
}

void CGUIComboBoxHeader::AddInputFinishedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->AddInputFinishedObserver(pObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputFinishedObserver(CGUIObserver* pObserver)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->RemoveInputFinishedObserver(pObserver);
    }
}

// --- appearance and geometry --------------------------------------------------------------------

void CGUIComboBoxHeader::SetInputFieldImages(const ImageResource_t& eStandard, const ImageResource_t& eHighlighted,
                                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetImages(eStandard, eHighlighted, eFocussed, eGrayedOut);
    }
}

void CGUIComboBoxHeader::SetInputFieldBorderWidths(float vLeftBorder, float vRightBorder, float vTopBorder,
                                                   float vBottomBorder)
{
    if (m_pEdit != nullptr)
    {
        m_pEdit->SetBorderWidths(vLeftBorder, vRightBorder, vTopBorder, vBottomBorder);
    }
}

void CGUIComboBoxHeader::SetButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                                         const ImageResource_t& eBtnFocused)
{
    if (m_pButton != nullptr)
    {
        m_pButton->SetImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
    }
}

void CGUIComboBoxHeader::SetButtonWidth(const float& vWidth)
{
    if (m_pEdit == nullptr || m_pButton == nullptr)
    {
        return;
    }
    // This resizes within the current header width. Example: a header of 200 and a button of 30
    // give an input field of 170 and the button at x 170.
    m_pEdit->SetWidth(m_vWidth - vWidth);
    m_pButton->SetWidth(vWidth);
    m_pButton->SetRelXPos(m_vWidth - vWidth);
    InvalidateArea();
}

void CGUIComboBoxHeader::SetWidth(const float& vWidth)
{
    if (m_pEdit != nullptr && m_pButton != nullptr)
    {
        // Keeps the button's width. Example: growing from 200 to 250 with a 24-wide button gives
        // an input field of 226 and the button at x 226.
        m_pEdit->SetWidth(vWidth - m_pButton->GetWidth());
        m_pButton->SetRelXPos(m_pEdit->GetWidth());
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIComboBoxHeader::SetHeight(const float& vHeight)
{
    if (m_pEdit != nullptr)
    {
        // Both parts span the full height.
        m_pEdit->SetHeight(vHeight);
    }
    if (m_pButton != nullptr)
    {
        m_pButton->SetHeight(vHeight);
    }
    CGUICompositeObject::SetHeight(vHeight);
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIComboBoxHeader::ReadFromStream()
{
    ReadStreamingHeader(GUICOMBOBOXHEADER_CLASS_VERSION, GUICOMBOBOXHEADER_CLASS_MIN_VERSION);
    CGUICompositeObject::ReadFromStream();
    // Runs after the base has read the children, so the pointers refer to the streamed ones.
    FindChildren();
}

void CGUIComboBoxHeader::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMBOBOXHEADER, GUICOMBOBOXHEADER_CLASS_VERSION);
    // False, because the header's own streaming header already carries the class id.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
