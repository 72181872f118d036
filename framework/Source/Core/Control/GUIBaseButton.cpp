/*
 * Draws a push button as a filled capsule with an optional text label that the button owns and
 * deletes, and runs an optional command through the command handler on each click. Exactly one
 * label or none is held at a time. Every way of installing a label (Init, SetLabel, SetText,
 * copying, ReadFromStream) ends with the label pointing back to this button, and replacing a label
 * deletes the old one. Resizing passes the same change on to the label's text box, and streaming
 * reads the command and label into locals before taking them over.
 */
#include "GUIBaseButton.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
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

/// Fills the horizontal capsule in (vL, vT) - (vR, vB) whose half-discs have
/// the diameter vDiameter: the middle rectangle, then each half-disc as the
/// ellipse of that diameter clipped to its outer half (and to kSaved).
void FillCapsule(CGfxWrap& rkGfx, const CGUIRect& kSaved, float vL, float vT, float vR, float vB, float vRadius,
                 float vDiameter)
{
    // With L=0, R=100, T=0, B=40, radius 20 and diameter 40: the rectangle fills x 20 to 80, the
    // left ellipse covers 0 to 40 clipped to 0 to 20, and the right ellipse covers 60 to 100
    // clipped to 80 to 100.
    rkGfx.FilledRect(CGUIRect(vL + vRadius, vT, vR - vRadius, vB));
    CGUIRect kClip(vL, vT, vL + vRadius, vB);
    // Each half-disc clip is intersected with the caller's clip, so nothing is drawn outside it;
    // the caller's clip is restored at the end.
    kClip.InterSect(kSaved);
    rkGfx.SetCliprect(kClip);
    rkGfx.Ellipse(CGUIRect(vL, vT, vL + vDiameter, vB), true);
    kClip.Assign(vR - vRadius, vT, vR, vB);
    kClip.InterSect(kSaved);
    rkGfx.SetCliprect(kClip);
    rkGfx.Ellipse(CGUIRect(vR - vDiameter, vT, vR, vB), true);
    rkGfx.SetCliprect(kSaved);
}
} // namespace

CGUIBaseButton::CGUIBaseButton() : CGUIObject(), m_pkCommandObject(), m_pkLabel(nullptr)
{
    // No label, no command.
    SetXMLTag(XMLTAG_BASEBUTTON);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                               const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    Init(kText);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText, pkCommand,
                     eID)
{
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                               const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand), m_pkLabel(nullptr)
{
    Init(eTextID);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                               CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                     pkCommand, eID)
{
}

CGUIBaseButton::CGUIBaseButton(const CGUIBaseButton& rkOther)
    : CGUIObject(rkOther), m_pkCommandObject(), m_pkLabel(nullptr)
{
    // Copying never takes the source's command.
    CopyAttributes(rkOther);
}

CGUIBaseButton& CGUIBaseButton::operator=(const CGUIBaseButton& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIBaseButton::~CGUIBaseButton()
{
    DeInit();
    // Drops this button's hold on its command.
    m_pkCommandObject = CGUICommandPtr();
}

void CGUIBaseButton::CopyAttributes(const CGUIBaseButton& rkSource)
{
    // A command runs once per click of the button that holds it: copies do
    // not share it.
    m_pkCommandObject = CGUICommandPtr();
    // When the source has no label, this button drops its own label.
    if (rkSource.m_pkLabel == nullptr)
    {
        DeInit();
        return;
    }
    if (m_pkLabel != nullptr)
    {
        *m_pkLabel = *rkSource.m_pkLabel;
    }
    else
    {
        m_pkLabel = rkSource.m_pkLabel->Clone();
        if (m_pkLabel == nullptr)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CGUIBaseButton::CopyAttributes: Allocation error.\n");
        }
    }
    // The label belongs to this button, not to the source.
    m_pkLabel->SetContainingObject(this);
}

// --- label --------------------------------------------------------------------------------------

CGUIText* CGUIBaseButton::NewLabel(const Zov_String& kText)
{
    return new CGUIText(this, kText, 0.0f, 0.0f, true);
}

CGUIText* CGUIBaseButton::NewLabel(const TextResource_t& eTextID)
{
    return new CGUIText(this, eTextID, 0.0f, 0.0f, true);
}

void CGUIBaseButton::ReplaceLabel(CGUIText* pkLabel)
{
    // Passing the label already held must not delete it.
    if (pkLabel == m_pkLabel)
    {
        return;
    }
    delete m_pkLabel;
    m_pkLabel = pkLabel;
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetContainingObject(this);
    }
}

void CGUIBaseButton::Init(const Zov_String& kText)
{
    DeInit();
    // Empty text means no label at all.
    if (!kText.IsEmpty())
    {
        m_pkLabel = NewLabel(kText);
        m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    SetXMLTag(XMLTAG_BASEBUTTON);
}

void CGUIBaseButton::Init(const TextResource_t& eTextID)
{
    SetXMLTag(XMLTAG_BASEBUTTON);
    // DUMMY_TEXT means no label, and any label built earlier is kept.
    if (eTextID == DUMMY_TEXT)
    {
        return;
    }
    // An invalid ID is logged and no label is made.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n");
        return;
    }
    DeInit();
    m_pkLabel = NewLabel(eTextID);
    m_pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
}

void CGUIBaseButton::DeInit()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIBaseButton::SetLabel(const Zov_String& kText)
{
    if (m_pkLabel != nullptr)
    {
        // The same text again causes no redraw.
        if (*m_pkLabel->GetText() == kText)
        {
            return;
        }
        m_pkLabel->SetTextString(kText);
    }
    else
    {
        m_pkLabel = NewLabel(kText);
    }
    InvalidateArea();
}

void CGUIBaseButton::SetLabel(const TextResource_t& eTextID)
{
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        // The error is only logged; the ID is still applied below.
        GUILOG(GUI_TRACE_ERROR, "CGUIBaseButton::SetLabel: The given text-ID is out of range.\n");
    }
    if (m_pkLabel != nullptr)
    {
        if (m_pkLabel->GetTextID() == eTextID)
        {
            return;
        }
        m_pkLabel->SetTextID(eTextID);
    }
    else
    {
        m_pkLabel = NewLabel(eTextID);
    }
    InvalidateArea();
}

void CGUIBaseButton::SetText(CGUIText* pkText)
{
    // The button takes ownership of pkText; handing back the current label changes nothing.
    if (pkText == m_pkLabel)
    {
        return;
    }
    if (m_pkLabel != nullptr)
    {
        // The old label's area is marked for redraw before ReplaceLabel deletes it.
        m_pkLabel->InvalidateArea();
    }
    ReplaceLabel(pkText);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->InvalidateArea();
    }
}

bool CGUIBaseButton::SetValue(const CGUIValue& kValue)
{
    // Without a label the value is only passed on to the connector.
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    return true;
}

// --- geometry -----------------------------------------------------------------------------------

void CGUIBaseButton::SetWidth(const float& vWidth)
{
    // Computed before the base call changes m_vWidth: shrinking the button from 120 to 100 shrinks
    // a 90-wide label text box to 70. Widening works the same way.
    const float vShrink = m_vWidth - vWidth;
    CGUIObject::SetWidth(vWidth);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextWidth(m_pkLabel->GetTextWidth() - vShrink);
    }
}

void CGUIBaseButton::SetHeight(const float& vHeight)
{
    const float vShrink = m_vHeight - vHeight;
    CGUIObject::SetHeight(vHeight);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextHeight(m_pkLabel->GetTextHeight() - vShrink);
    }
}

// --- events -------------------------------------------------------------------------------------

bool CGUIBaseButton::DoClick(const float&, const float&)
{
    if (m_pkCommandObject)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommandObject);
    }
    // Returning false lets the click travel on after the command has been executed.
    return false;
}

bool CGUIBaseButton::DoButtonDown(const float&, const float&)
{
    // Redraws so that DoDraw can switch between the pressed and normal look.
    InvalidateArea();
    return false;
}

bool CGUIBaseButton::DoButtonUp(const float&, const float&)
{
    InvalidateArea();
    return false;
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIBaseButton::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    const bool bPressed = IsPressed();
    GlobalProperty_t eColor = GUI_PROP_DEFAULT_COLOR;
    // Pressed wins over highlight or focus, which win over the default colour.
    if (bPressed)
    {
        eColor = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eColor = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eColor));

    const float vL = GetAbsXPos();
    const float vT = GetAbsYPos();
    const float vR = vL + m_vWidthVisible;
    const float vB = vT + m_vHeightVisible;
    // The ends are round when the full height is used as the diameter, while right and bottom come
    // from the visible size.
    const float vDiameter = m_vHeight;
    const float vRadius = vDiameter * 0.5f;
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    FillCapsule(rkGfx, kSaved, vL, vT, vR, vB, vRadius, vDiameter);
    if (bPressed)
    {
        // The pressed look: a capsule inset by 2 pixels in the highlight colour.
        rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        // Insetting by 2 on each side shrinks the diameter by 4 and the radius by 2.
        FillCapsule(rkGfx, kSaved, vL + 2.0f, vT + 2.0f, vR - 2.0f, vB - 2.0f, vRadius - 2.0f, vDiameter - 4.0f);
    }
    if (m_pkLabel != nullptr)
    {
        // The label is drawn last, on top of the capsule.
        m_pkLabel->PrintText();
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIBaseButton::ReadFromStream()
{
    // The old label goes before reading, so a failed read leaves the button without one.
    DeInit();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const unsigned int uiVersion = ReadStreamingHeader(GUIBASEBUTTON_CLASS_VERSION, 0);
    // Command and label are taken over once the whole button part was read.
    CGUICommandPtr pkCommand;
    CGUIText* pkLabel = nullptr;
    try
    {
        // Version 2 and later put the object part first; older streams put it after the command
        // and label.
        if (uiVersion >= 2)
        {
            CGUIObject::ReadFromStream();
            pkCommand = rkFactories.LoadCommandFromStream();
            pkLabel = rkFactories.LoadTextFromStream<CGUIText>();
        }
        else
        {
            pkCommand = rkFactories.LoadCommandFromStream();
            pkLabel = rkFactories.LoadTextFromStream<CGUIText>();
            CGUIObject::ReadFromStream();
        }
    }
    catch (...)
    {
        // The command pointer releases itself; the label, which was read but never taken over, has
        // to be deleted by hand.
        delete pkLabel;
        throw;
    }
    m_pkCommandObject = pkCommand;
    // ReplaceLabel deletes any label present and makes the new one point back to this button.
    ReplaceLabel(pkLabel);
}

void CGUIBaseButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the newest layout, with the object part before the command and label.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEBUTTON, GUIBASEBUTTON_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    WriteStreamingFooter(bWriteClassID);
}
