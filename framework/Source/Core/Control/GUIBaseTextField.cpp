/*
 * Shows one text object over an optional filled background colour, and streams both. The field
 * owns its CGUIText: Init, SetLabel, SetText, assignment and a successful stream read replace it
 * and delete the old one, and the destructor frees it through DeInit. The background lives in
 * colour property slot INDEX_BACKGROUNDCOLOR, which InitBackground creates before anything else
 * sets it. Size changes grow or shrink the text's area by the same amount, and SetValue writes a
 * value's string into the text and notifies value observers.
 */
#include "GUIBaseTextField.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// Keeps the shrunk area of a text at 0 or more.
float NotBelowZero(float vValue)
{
    // A text width of 30 shrunk by 50 gives 0.
    return vValue > 0.0f ? vValue : 0.0f;
}
} // namespace

CGUIBaseTextField::CGUIBaseTextField() : CGUIObject(), m_pkText(nullptr)
{
    // A streamed field reads its focus flag; one made in code is never focussed.
    m_bIsFocussable = false;
    // Colour 0 has a top byte of 0, so DoDraw fills no background.
    InitBackground(0u);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                     const float& vWidth, const float& vHeight, const Zov_String& kText,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr)
{
    Init(kText, bMultiLine);
    InitBackground(uiBackgroundColor);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText,
                        bMultiLine, uiBackgroundColor, eID)
{
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                     const float& vWidth, const float& vHeight, const TextResource_t& eTextID,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr)
{
    Init(eTextID, bMultiLine);
    InitBackground(uiBackgroundColor);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const TextResource_t& eTextID, const bool& bMultiLine,
                                     const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                        bMultiLine, uiBackgroundColor, eID)
{
}

CGUIBaseTextField::CGUIBaseTextField(const CGUIBaseTextField& rkOther)
    : CGUIObject(rkOther), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    // The slot has to exist before operator= sets it; the assignment below makes the copy's text.
    InitBackground(0u);
    SetXMLTag(rkOther.GetXMLTag());
    *this = rkOther;
}

CGUIBaseTextField& CGUIBaseTextField::operator=(const CGUIBaseTextField& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    CGUIObject::operator=(rkOther);
    SetColorProperty(INDEX_BACKGROUNDCOLOR, rkOther.GetColorProperty(INDEX_BACKGROUNDCOLOR));
    // The clone is made before the old text is deleted, so a throwing clone leaves the field
    // unchanged; the clone is then pointed at this field.
    CGUIText* pkCopy = rkOther.m_pkText != nullptr ? rkOther.m_pkText->Clone() : nullptr;
    delete m_pkText;
    m_pkText = pkCopy;
    if (m_pkText != nullptr)
    {
        m_pkText->SetContainingObject(this);
    }
    return *this;
}

CGUIBaseTextField::~CGUIBaseTextField()
{
    DeInit();
}

void CGUIBaseTextField::InitBackground(unsigned int uiColor)
{
    // The slot is added on first use; a second call only sets it, so the count of colour
    // properties stays the same.
    if (GetNOFColorProperties() <= INDEX_BACKGROUNDCOLOR)
    {
        AddColorProperty(INDEX_BACKGROUNDCOLOR, false, uiColor, DUMMY_PROPERTY);
    }
    else
    {
        SetColorProperty(INDEX_BACKGROUNDCOLOR, uiColor);
    }
}

void CGUIBaseTextField::Init(const Zov_String& kText, bool bMultiLine)
{
    SetFocussable(false);
    // Deletes any previous text, so Init can run again without leaving the old text behind.
    DeInit();
    // The last argument is the negation of bMultiLine.
    m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, !bMultiLine);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

void CGUIBaseTextField::Init(const TextResource_t& eTextID, bool bMultiLine)
{
    SetFocussable(false);
    DeInit();
    m_pkText = new CGUIText(this, eTextID, 0.0f, 0.0f, !bMultiLine);
    SetXMLTag(XMLTAG_BASETEXTFIELD);
}

void CGUIBaseTextField::DeInit()
{
    delete m_pkText;
    m_pkText = nullptr;
}

void CGUIBaseTextField::SetLabel(const Zov_String& kText)
{
    if (m_pkText != nullptr)
    {
        // Invalidated before and after the change, so both the old and the new text area are
        // redrawn.
        m_pkText->InvalidateArea();
        m_pkText->SetTextString(kText);
    }
    else
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIBaseTextField::SetLabel: Created new label with default attributes.\n");
        // With no text, a new one is made with the same last argument that a single-line Init
        // passes.
        m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, true);
    }
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetText(CGUIText* pkText)
{
    // Passing the current text does nothing; without this check it would be deleted and then kept.
    if (pkText == m_pkText)
    {
        return;
    }
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        delete m_pkText;
    }
    // The field takes ownership of pkText; null leaves the field without text.
    m_pkText = pkText;
    if (m_pkText != nullptr)
    {
        m_pkText->SetContainingObject(this);
        m_pkText->InvalidateArea();
    }
}

void CGUIBaseTextField::SetBackgroundColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_BACKGROUNDCOLOR, uiColor);
}

void CGUIBaseTextField::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_BACKGROUNDCOLOR, eProperty);
}

bool CGUIBaseTextField::SetValue(const CGUIValue& kValue)
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    // Observers are told even when there is no text, and the result is always true.
    NotifyValueObservers(kValue, 0, 0);
    return true;
}

void CGUIBaseTextField::SetWidth(const float& vWidth)
{
    // The change is old minus new: shrinking 200 to 150 takes 50 off the text width (180 becomes
    // 130), and growing to 250 adds 50.
    const float vChange = m_vWidth - vWidth;
    CGUIObject::SetWidth(vWidth);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextWidth(NotBelowZero(m_pkText->GetTextWidth() - vChange));
    }
}

void CGUIBaseTextField::SetHeight(const float& vHeight)
{
    const float vChange = m_vHeight - vHeight;
    CGUIObject::SetHeight(vHeight);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextHeight(NotBelowZero(m_pkText->GetTextHeight() - vChange));
    }
}

bool CGUIBaseTextField::DoDraw()
{
    const unsigned int uiColor = GetBackgroundColor();
    // Only a colour with a non-zero top byte is filled: 0x80000000 is filled, 0x00FFFFFF is not.
    if (uiColor > 0x00FFFFFFu)
    {
        CGfxWrap& rkGfx = Gfx();
        rkGfx.SetForegroundColor(uiColor);
        rkGfx.FilledRect(
            CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + GetVisibleWidth(), GetAbsYPos() + GetVisibleHeight()));
    }
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
    return true;
}

// --- streaming -------------------------------------------------------------------------------------

void CGUIBaseTextField::ReadBaseTextField(CGUIText*& rpkText)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const unsigned int uiVersion = ReadStreamingHeader(BASETEXTFIELD_CLASS_VERSION, BASETEXTFIELD_CLASS_MINVERSION);
    ColorValue_t kBackground;
    kBackground.eType = CT_COLOR;
    kBackground.uiColor = 0;
    // From version 3 the object's data comes first. Version 4 adds the comment tags, and version 5
    // stores the background as a colour entry instead of a hex number.
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        // The text is handed out through rpkText as soon as it is loaded, so ReadFromStream can
        // delete it when a later read throws.
        rpkText = rkFactories.LoadTextFromStream<CGUIText>();
        if (uiVersion >= 4)
        {
            rkReader.DeleteCommentTag(XMLTAG_BASETEXTFIELD);
        }
        if (uiVersion >= 5)
        {
            kBackground = rkReader.ReadColor(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
        }
        else
        {
            kBackground.uiColor = rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
        }
        if (uiVersion >= 4)
        {
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BASETEXTFIELD);
        }
    }
    else
    {
        // Before version 3 the text and the colour come before the object's data.
        rpkText = rkFactories.LoadTextFromStream<CGUIText>();
        kBackground.uiColor = rkReader.ReadHex(XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
        CGUIObject::ReadFromStream();
    }
    // An unknown colour property throws here, before the field changes.
    SetColorProperty(INDEX_BACKGROUNDCOLOR, kBackground);
}

void CGUIBaseTextField::ReadFromStream()
{
    CGUIText* pkText = nullptr;
    try
    {
        ReadBaseTextField(pkText);
    }
    catch (...)
    {
        // The half-read text is freed, and the field keeps its old text.
        delete pkText;
        throw;
    }
    // Only a complete read replaces the text; SetText deletes the old one.
    SetText(pkText);
}

void CGUIBaseTextField::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The newest layout is always written, in the order of ReadBaseTextField's version-5 branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASETEXTFIELD, BASETEXTFIELD_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(XMLTAG_BASETEXTFIELD);
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUNDCOLOR), XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BASETEXTFIELD);
    WriteStreamingFooter(bWriteClassID);
}
