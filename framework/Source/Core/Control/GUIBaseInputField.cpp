/*
 * A bordered field holds one edit control as its child and switches it between idle, where the
 * edit lets pointer events through to the field, and editing, where it may take the focus. Editing
 * starts on a press inside the edit, on a character key or when the field gets the focus; losing
 * the focus ends it, validates the text and reports it to the input-finished observers and the
 * data pool. m_pkEdit only aliases a child the composite owns, so it is cleared wherever the
 * composite may delete its children. The action key runs the field's command.
 */
#include "GUIBaseInputField.h"

#include <algorithm>

#include "ArabicUTFConverter.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

/// A size of the edit control: never below 0, even in a field smaller
/// than its borders.
float Extent(float vSize)
{
    // Example: a field 20 high with top and bottom borders of 12 gives 20 - 24 = -4, clamped to 0.
    return vSize > 0.0f ? vSize : 0.0f;
}
} // namespace

CGUIBaseInputField::CGUIBaseInputField()
    : CGUICompositeObject(), m_pkEdit(nullptr), m_pkActionCmd(), m_pkValidator(nullptr)
{
    // This constructor does not go through Init, so focus, edit control and XML tag are set here
    // directly.
    SetFocussable(true);
    SetDisabled(false);
    // The edit control a stream without one would give, so that a default
    // field writes what it reads back; reading replaces it with the stream's.
    CreateEdit(Zov_String(""), CGUIEdit::AC_ALL);
    SetXMLTag(XMLTAG_BASEINPUTFIELD);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const Zov_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkEdit(nullptr), m_pkActionCmd(),
      m_pkValidator(nullptr)
{
    SetDisabled(false);
    Init(rkText, eAcceptedChars);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                                       CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), rkText,
                         eAcceptedChars, eID)
{
}

// A copy of the source's edit control is added as a child and made idle; the action command and
// the validator are not copied, so the copy starts with neither.
CGUIBaseInputField::CGUIBaseInputField(const CGUIBaseInputField& rkOther)
    : CGUICompositeObject(rkOther), m_pkEdit(nullptr), m_pkActionCmd(), m_pkValidator(nullptr)
{
    SetFocussable(rkOther.m_bIsFocussable);
    if (rkOther.m_pkEdit != nullptr)
    {
        CGUIEdit* pkEdit = new CGUIEdit(*rkOther.m_pkEdit);
        AddObject(pkEdit);
        AdoptEdit(pkEdit);
    }
}

CGUIBaseInputField& CGUIBaseInputField::operator=(const CGUIBaseInputField& rkOther)
{
    if (this != &rkOther)
    {
        // The composite's assignment deletes the children, the edit control
        // among them.
        m_pkEdit = nullptr;
        CGUICompositeObject::operator=(rkOther);
        // This field's action command and validator are kept, not taken from rkOther.
        SetFocussable(rkOther.m_bIsFocussable);
        if (rkOther.m_pkEdit != nullptr)
        {
            CGUIEdit* pkEdit = new CGUIEdit(*rkOther.m_pkEdit);
            AddObject(pkEdit);
            AdoptEdit(pkEdit);
        }
    }
    return *this;
}

CGUIBaseInputField::~CGUIBaseInputField()
{
    // The validator is owned by the field; the edit control is the composite's.
    delete m_pkValidator;
    m_pkValidator = nullptr;
    // The composite deletes the children.
    m_pkEdit = nullptr;
}

void CGUIBaseInputField::Init(const Zov_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    SetFocussable(true);
    // The old edit control leaves the children through this class's RemoveObject, which clears
    // m_pkEdit, before it is deleted; the validator is kept.
    m_pkActionCmd = CGUICommandPtr();
    if (m_pkEdit != nullptr)
    {
        CGUIEdit* pkOld = m_pkEdit;
        RemoveObject(pkOld);
        delete pkOld;
    }
    CreateEdit(rkString, eAcceptedChars);
    SetXMLTag(XMLTAG_BASEINPUTFIELD);
}

void CGUIBaseInputField::CreateEdit(const Zov_String& rkString, CGUIEdit::AcceptedChars_t eAcceptedChars)
{
    // When the field is at least two borders wide, the border getters read DEFAULT_BORDER on all
    // four edges until a size or border changes.
    AdoptEdit(new CGUIEdit(this, DEFAULT_BORDER, DEFAULT_BORDER, Extent(m_vWidth - 2.0f * DEFAULT_BORDER),
                           Extent(m_vHeight - 2.0f * DEFAULT_BORDER), rkString, eAcceptedChars, NO_HANDLE));
}

void CGUIBaseInputField::AdoptEdit(CGUIEdit* pkEdit)
{
    // pkEdit must not be null.
    m_pkEdit = pkEdit;
    // Idle: pointer events pass through it to the field until editing starts.
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
}

void CGUIBaseInputField::RemoveObject(CGUIObject* pkObject)
{
    // Any removal of the edit control clears the alias, not only Init's, so m_pkEdit does not keep
    // pointing at a removed child.
    if (pkObject != nullptr && pkObject == m_pkEdit)
    {
        m_pkEdit = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// --- text ---------------------------------------------------------------------------------------------

Zov_String CGUIBaseInputField::GetText() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr)
    {
        return Zov_String("");
    }
    // GetPassword gives the real text, also in password mode; a null text and a missing label both
    // give an empty string.
    const Zov_String* pkText = pkLabel->GetPassword();
    if (pkText == nullptr)
    {
        return Zov_String("");
    }
    // A bidirectional label's text is converted back through the converter before it leaves the
    // field.
    return pkLabel->IsBidi() ? ArabicUTFConverter::GetInternTextData(*pkText, false) : *pkText;
}

void CGUIBaseInputField::SetText(const Zov_String& rkText)
{
    // An equal text is not set again; without an edit control the call does nothing.
    if (m_pkEdit != nullptr && rkText != GetText())
    {
        m_pkEdit->SetTextString(rkText);
    }
}

bool CGUIBaseInputField::SetValue(const CGUIValue& kValue)
{
    // Without a label the text is not shown but the value still reaches the value observers; true
    // is returned in every case, also after the field was deleted.
    if (GetLabel() != nullptr)
    {
        // The edit's observers hear of the text first; they may delete the field.
        CGUILifeWatch kWatch(LifeWatch());
        m_pkEdit->SetTextString(kValue.ToString());
        if (kWatch.Gone())
        {
            return true;
        }
        InvalidateArea();
    }
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

void CGUIBaseInputField::SetLabel(CGUIEditableText* pkText)
{
    // Ownership of pkText passes either way: it is deleted when there is no edit control to take
    // it.
    if (m_pkEdit == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIBaseInputField::SetLabel: no edit control to hold the label.\n");
        delete pkText;
        return;
    }
    m_pkEdit->SetLabel(pkText);
}

void CGUIBaseInputField::SetSelectedTextColor(unsigned int uiColor)
{
    if (GetLabel() != nullptr)
    {
        GetLabel()->SetSelectionColor(uiColor);
        // Only the edit control is invalidated, as the colour belongs to its label.
        m_pkEdit->InvalidateArea();
    }
}

unsigned int CGUIBaseInputField::GetSelectedTextColor() const
{
    return GetLabel() != nullptr ? GetLabel()->GetSelectionColor() : 0u;
}

void CGUIBaseInputField::SetValidator(CGUIValidator* pkValidator)
{
    // Setting the pointer already held must not delete it; null deletes the current validator and
    // leaves the field without one.
    if (pkValidator == m_pkValidator)
    {
        return;
    }
    delete m_pkValidator;
    m_pkValidator = pkValidator;
}

void CGUIBaseInputField::Validate()
{
    if (m_pkValidator == nullptr)
    {
        return;
    }
    const Zov_String kText = GetText();
    // Text that passes stays as it is; a corrected text equal to the old one changes nothing,
    // since SetText skips it.
    if (!m_pkValidator->IsValid(kText))
    {
        Zov_String kCorrected(kText);
        m_pkValidator->MakeValid(kCorrected);
        SetText(kCorrected);
    }
}

// --- geometry ---------------------------------------------------------------------------------------------

void CGUIBaseInputField::SetBorderWidths(float vLeftBorder, float vRightBorder, float vTopBorder, float vBottomBorder)
{
    // The borders are not stored but read back from the edit's position and size. Example: a field
    // 100 wide with left 4 and right 6 puts the edit at 4 with width 90, and GetBorderWidthRight
    // gives 100 - (4 + 90) = 6.
    if (m_pkEdit == nullptr)
    {
        return;
    }
    m_pkEdit->SetRelXPos(vLeftBorder);
    m_pkEdit->SetRelYPos(vTopBorder);
    m_pkEdit->SetWidth(Extent(m_vWidth - (vLeftBorder + vRightBorder)));
    m_pkEdit->SetHeight(Extent(m_vHeight - (vTopBorder + vBottomBorder)));
    InvalidateArea();
}

float CGUIBaseInputField::GetBorderWidthLeft() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelXPos() : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthTop() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelYPos() : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthRight() const
{
    return m_pkEdit != nullptr ? m_vWidth - (m_pkEdit->GetRelXPos() + m_pkEdit->GetWidth()) : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthBottom() const
{
    return m_pkEdit != nullptr ? m_vHeight - (m_pkEdit->GetRelYPos() + m_pkEdit->GetHeight()) : 0.0f;
}

void CGUIBaseInputField::SetWidth(const float& vWidth)
{
    if (m_pkEdit != nullptr)
    {
        // The edit is resized before the composite takes the new width, because the right border
        // derives from the old m_vWidth. Example: width 100, left 4, edit 90, right 6;
        // SetWidth(120) gives the edit 120 - 10 = 110. In the other order the right border would
        // read 120 - 94 = 26 and the edit would stay 90.
        m_pkEdit->SetWidth(Extent(vWidth - (GetBorderWidthLeft() + GetBorderWidthRight())));
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIBaseInputField::SetHeight(const float& vHeight)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetHeight(Extent(vHeight - (GetBorderWidthTop() + GetBorderWidthBottom())));
    }
    CGUICompositeObject::SetHeight(vHeight);
}

// --- editing ------------------------------------------------------------------------------------------------

void CGUIBaseInputField::StartEditing()
{
    // When the edit already holds the focus there is no second input-started notice.
    if (m_pkEdit == nullptr || m_pkEdit->IsFocussed())
    {
        return;
    }
    // The edit stops passing pointer events through and may take the focus before it asks for it.
    m_pkEdit->SetClickThrough(false);
    m_pkEdit->SetFocussable(true);
    // The focus leaves another field, whose observers may close the dialog.
    CGUILifeWatch kWatch(LifeWatch());
    m_pkEdit->RequestFocus();
    if (kWatch.Gone())
    {
        return;
    }
    // Editing starts with the whole text selected and the cursor in view; the observers then get
    // the text as a string.
    if (GetLabel() != nullptr)
    {
        GetLabel()->SelectAll();
    }
    m_pkEdit->EnsureCursorVisible();
    m_pkEdit->InvalidateArea();
    m_kInputStartedSubject.NotifyObservers(CGUIValue(GetText(), CGUIValue::ZOV_STRING), this, 0, 0);
}

void CGUIBaseInputField::GetFocus()
{
    // Focus that reaches the field itself is passed on to the edit control; once the edit holds it
    // this branch is skipped.
    CGUICompositeObject::GetFocus();
    if (m_pkEdit != nullptr && !m_pkEdit->IsFocussed() && GetLabel() != nullptr)
    {
        GetLabel()->SelectAll();
        CGUILifeWatch kWatch(LifeWatch());
        StartEditing();
        if (kWatch.Gone())
        {
            // Deleted by an observer of the started input.
            return;
        }
        InvalidateArea();
    }
}

void CGUIBaseInputField::LoseFocus()
{
    CGUICompositeObject::LoseFocus();
    // While the edit control holds the focus editing goes on; only a focus elsewhere ends it.
    if (m_pkEdit == nullptr || m_pkEdit->IsFocussed())
    {
        return;
    }
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
    if (GetLabel() != nullptr)
    {
        GetLabel()->ResetSelection();
    }
    // Validation runs before the text is read, so observers and data pool get the corrected text.
    Validate();
    const Zov_String kText = GetText();
    CGUILifeWatch kWatch(LifeWatch());
    // The input-finished observers hear first; the data pool is only told when the field survived
    // them.
    m_kInputFinishedSubject.NotifyObservers(CGUIValue(kText, CGUIValue::ZOV_STRING), this, 0, 0);
    if (kWatch.Gone())
    {
        // An observer of the finished input deleted the field (or its dialog).
        return;
    }
    if (m_pkDataPoolConnector != nullptr)
    {
        // The real text, a password too: the pool hands the value back to
        // this field in its next pass, and a mask taken back through SetValue
        // would replace the password the user typed.
        NotifyValueObservers(CGUIValue(kText, CGUIValue::ZOV_STRING), 0, 0);
        if (kWatch.Gone())
        {
            return;
        }
    }
    InvalidateArea();
}

// --- events ----------------------------------------------------------------------------------------------------

bool CGUIBaseInputField::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // A non-focussable field, or one without edit control, lets the press go on.
    if (!IsFocussable() || m_pkEdit == nullptr)
    {
        return false;
    }
    const CGUIRect kEdit = m_pkEdit->GetAbsRect();
    // The edit's rectangle is half-open: a press exactly on its right or bottom edge is outside. A
    // press inside is consumed and starts editing.
    if (kEdit.IsComprehensive() && vAbsX >= kEdit.GetX1() && vAbsX < kEdit.GetX2() && vAbsY >= kEdit.GetY1() &&
        vAbsY < kEdit.GetY2())
    {
        StartEditing();
        return true;
    }
    return false;
}

bool CGUIBaseInputField::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int&)
{
    // Without an action command the key goes on unhandled.
    if (eKeyIdentifier == GK_ACTION)
    {
        if (!m_pkActionCmd)
        {
            return false;
        }
        Manager().GetCommandHandler().Execute(m_pkActionCmd);
        return true;
    }
    // The identifiers from GK_A to GK_DIVIDE are treated as one range of character keys.
    if (eKeyIdentifier >= GK_A && eKeyIdentifier <= GK_DIVIDE)
    {
        // The key travels on, so that its character reaches the edit control.
        StartEditing();
        return false;
    }
    if (m_pkEdit == nullptr)
    {
        return false;
    }
    CGUIEditableText* pkLabel = GetLabel();
    // A password never reaches the clipboard.
    const bool bPassword = pkLabel != nullptr && pkLabel->IsPasswordMode();
    const bool bSelection = pkLabel != nullptr && pkLabel->HasSelection();
    switch (eKeyIdentifier)
    {
    case GK_DELETE:
        return true;
    case GK_SELECT_ALL:
        if (pkLabel != nullptr)
        {
            pkLabel->SelectAll();
            m_pkEdit->InvalidateArea();
        }
        return true;
    case GK_COPY:
        // Copy and cut need a selection and a label not in password mode; otherwise the key is
        // still consumed.
        if (!bPassword && bSelection)
        {
            Manager().GetClipboard().PutString(m_pkEdit->GetSelectedTextString());
        }
        return true;
    case GK_CUT:
        if (!bPassword && bSelection)
        {
            const Zov_String kTaken = m_pkEdit->DeleteSelectedTextString();
            Manager().GetClipboard().PutString(kTaken);
        }
        return true;
    case GK_PASTE:
        // Pasted text obeys the same rules as typed text.
        m_pkEdit->InsertTextString(m_pkEdit->GetAcceptedPart(Manager().GetClipboard().GetString()));
        return true;
    default:
        return false;
    }
}

// Every key release is consumed.
bool CGUIBaseInputField::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return true;
}

bool CGUIBaseInputField::DoDraw()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    CGUIProperties& rkProperties = Manager().GetProperties();
    const float vX = GetAbsXPos();
    const float vY = GetAbsYPos();
    // Drawn at the visible size, not at m_vWidth and m_vHeight.
    const float vW = m_vWidthVisible;
    const float vH = m_vHeightVisible;
    // A 1-pixel frame in the state colour, highlighted or focussed else default; the inner area is
    // the light background colour when grayed out, else the foreground colour.
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(
        IsHighlighted() || IsFocussed() ? GUI_PROP_DEFAULT_HIGHLIGHT_COLOR : GUI_PROP_DEFAULT_COLOR));
    rkGfx.FilledRect(CGUIRect(vX, vY, vX + vW, vY + vH));
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(
        m_bIsGrayedOut ? GUI_PROP_DEFAULT_BG_LIGHT_COLOR : GUI_PROP_DEFAULT_FOREGROUND_COLOR));
    rkGfx.FilledRect(CGUIRect(vX + 1.0f, vY + 1.0f, vX + vW - 1.0f, vY + vH - 1.0f));
    return true;
}

// --- streaming -------------------------------------------------------------------------------------------------

void CGUIBaseInputField::ReadFromStream()
{
    CGUIFactoryManager& rkFactories = Manager().GetFactoryManager();
    // Version 2 and later hold the composite before the command, older files the command first;
    // WriteToStream writes the newer order.
    const unsigned int v = ReadStreamingHeader(BASEINPUTFIELD_CLASS_VERSION, 0);
    // The composite's reading deletes the children, the edit control among them.
    m_pkEdit = nullptr;
    CGUICommandPtr pkCommand;
    if (v >= 2)
    {
        CGUICompositeObject::ReadFromStream();
        pkCommand = rkFactories.LoadCommandFromStream();
    }
    else
    {
        pkCommand = rkFactories.LoadCommandFromStream();
        CGUICompositeObject::ReadFromStream();
    }
    m_pkActionCmd = pkCommand;
    // Only a first child that is an edit control is taken; anything else gives a fresh empty edit
    // that accepts all characters.
    CGUIEdit* pkFirst = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIEdit*>(GetChild(0)) : nullptr;
    if (pkFirst != nullptr)
    {
        AdoptEdit(pkFirst);
        if (m_pkDataPoolConnector != nullptr)
        {
            // With a data-pool connector the pool is asked for an update once the edit control is
            // in place.
            CGUIDataPool::GetUpdate(m_pkDataPoolConnector);
        }
    }
    else
    {
        // Only the edit control is made: the command and the flags read stay.
        CreateEdit(Zov_String(""), CGUIEdit::AC_ALL);
    }
}

void CGUIBaseInputField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEINPUTFIELD, BASEINPUTFIELD_CLASS_VERSION);
    {
        // The edit control is written idle, as reading makes it: editing is
        // a state of the running field, not of its file. The flag is set
        // directly, since SetFocussable would take the focus away.
        bool CGUIObject::*const pbFocussable = &CGUIBaseInputField::m_bIsFocussable;
        const bool bEditing = m_pkEdit != nullptr && !m_pkEdit->IsClickThrough();
        const bool bFocussable = bEditing && m_pkEdit->*pbFocussable;
        const auto Restore = [&] {
            if (bEditing)
            {
                m_pkEdit->*pbFocussable = bFocussable;
                m_pkEdit->SetClickThrough(false);
            }
        };
        if (bEditing)
        {
            m_pkEdit->*pbFocussable = false;
            m_pkEdit->SetClickThrough(true);
        }
        // Restore runs on both paths, so a throwing write leaves the edit control editing as it
        // was.
        try
        {
            CGUICompositeObject::WriteToStream(false);
        }
        catch (...)
        {
            Restore();
            throw;
        }
        Restore();
    }
    // The command follows the composite part, the version-2 reading order.
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkActionCmd);
    WriteStreamingFooter(bWriteClassID);
}
