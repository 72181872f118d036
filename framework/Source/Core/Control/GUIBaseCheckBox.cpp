/*
 * A check box built on the base button: a click flips the selected state, tells the selection
 * observers and the data pool, and only then queues the button's command. CalculateIconRect places
 * the icon by the layout mode and stores the result in m_kIconRelRect, from which the label is
 * then laid out beside the icon while drawing. DoDraw paints a framed field, a two-line check mark
 * when selected, and the label, in colours from the global properties. Streaming reads three older
 * file layouts and writes the newest, with the base button's part first.
 */
#include "GUIBaseCheckBox.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// Element names of the own fields in the stream, shared by the writer and every read version.
const char* const cpcSelected = "Selected";
const char* const cpcCheckBoxLayout = "CheckBoxLayout";
const char* const cpcIconRect = "IconRect";

/// The colour of the global property.
unsigned int PropertyColor(GlobalProperty_t eProperty)
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty);
}

/// An icon rectangle read from a file: one that is not made of finite
/// numbers becomes 0, 0, 0, 0, which nothing draws into.
void MakeFinite(CGUIRect& rkRect)
{
    // A NaN or infinite corner from a damaged file would otherwise reach the layout arithmetic and
    // the drawing; one bad coordinate drops the whole rectangle, not only that value.
    if (!std::isfinite(rkRect.GetX1()) || !std::isfinite(rkRect.GetY1()) || !std::isfinite(rkRect.GetX2()) ||
        !std::isfinite(rkRect.GetY2()))
    {
        rkRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    }
}
} // namespace

CGUIBaseCheckBox::CGUIBaseCheckBox()
    : CGUIBaseButton(), m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(), m_bIsSelected(false),
      m_kSelectionSubject()
{
    Init(false);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bSelected, eID)
{
}

// The base button gets an empty text and no command, so it makes no label; m_bIsSelected starts
// false and Init then stores bSelected without notifying anyone.
CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                   const float& vWidth, const float& vHeight, const bool& bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, Zov_String(), CGUICommandPtr(), eID),
      m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(), m_bIsSelected(false), m_kSelectionSubject()
{
    Init(bSelected);
}

// The base copy brings the label but no command; the selection subject is default-constructed, so
// observers of rkOther are not carried over.
CGUIBaseCheckBox::CGUIBaseCheckBox(const CGUIBaseCheckBox& rkOther)
    : CGUIBaseButton(rkOther), m_eCheckBoxLayout(ICON_LEFT_AUTOSCALE), m_kIconRelRect(), m_bIsSelected(false),
      m_kSelectionSubject()
{
    CopyAttributes(rkOther);
}

// The own selection observers stay registered and are not told of the state copied in.
CGUIBaseCheckBox& CGUIBaseCheckBox::operator=(const CGUIBaseCheckBox& rkOther)
{
    if (this != &rkOther)
    {
        CGUIBaseButton::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIBaseCheckBox::~CGUIBaseCheckBox()
{
}

// The state is written directly, not through SetSelected, so no observer or data pool hears of it.
void CGUIBaseCheckBox::Init(const bool& bSelected)
{
    m_eCheckBoxLayout = ICON_LEFT_AUTOSCALE;
    DeInit();
    m_bIsSelected = bSelected;
    SetXMLTag(XMLTAG_BASECHECKBOX);
}

void CGUIBaseCheckBox::CopyAttributes(const CGUIBaseCheckBox& rkSource)
{
    m_eCheckBoxLayout = rkSource.m_eCheckBoxLayout;
    m_kIconRelRect = rkSource.m_kIconRelRect;
    m_bIsSelected = rkSource.m_bIsSelected;
}

// --- state --------------------------------------------------------------------------------------

void CGUIBaseCheckBox::SetSelected(bool bSelect)
{
    // Returning on an unchanged state keeps a repeated SetValue or radio-group call from notifying
    // again.
    if (bSelect == m_bIsSelected)
    {
        return;
    }
    m_bIsSelected = bSelect;
    // Invalidating comes first because the box may be gone once the observers have run.
    InvalidateArea();
    const CGUIValue kValue(bSelect);
    // Observers may delete the box (an application closes its panel).
    CGUILifeWatch kWatch(LifeWatch());
    // Selection observers come first; the data pool is only reached when the box survived them.
    m_kSelectionSubject.NotifyObservers(kValue, this, 0, 0);
    if (!kWatch.Gone() && DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
}

bool CGUIBaseCheckBox::SetValue(const CGUIValue& kValue)
{
    // The watch spans the whole call, since SetSelected's observers may delete the box. When the
    // state changes and a connector exists, the connector gets a bool from SetSelected and then
    // kValue as passed in; an unchanged state still sends kValue once.
    CGUILifeWatch kWatch(LifeWatch());
    SetSelected(kValue.ToBool());
    if (!kWatch.Gone() && DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    return true;
}

// The state is toggled before the command is queued, so it has changed by then; the click
// coordinates are not used, and the base gets -1, -1.
bool CGUIBaseCheckBox::DoClick(const float&, const float&)
{
    CGUILifeWatch kWatch(LifeWatch());
    SetSelected(!IsSelected());
    if (kWatch.Gone())
    {
        // Deleted by an observer of the new state: its command goes with it.
        return false;
    }
    return CGUIBaseButton::DoClick(-1.0f, -1.0f);
}

void CGUIBaseCheckBox::SetCheckBoxLayout(CheckBoxLayout_t eLayout)
{
    if (eLayout == m_eCheckBoxLayout)
    {
        return;
    }
    m_eCheckBoxLayout = eLayout;
    InvalidateArea();
}

// --- layout -------------------------------------------------------------------------------------

CGUIRect CGUIBaseCheckBox::CalculateIconRect()
{
    // Example, box 120 by 30: vSide is 30; left autoscale gives 0, 0, 30, 30 and right autoscale
    // 90, 0, 120, 30. A stored 16 by 16 icon gives vCentredY = 15 - 8 = 7, so left centred is 0,
    // 7, 16, 23.
    const float vW = m_vWidth;
    const float vH = m_vHeight;
    const float vSide = vW > vH ? vH : vW;
    const float vIconWidth = m_kIconRelRect.GetWidth();
    const float vIconHeight = m_kIconRelRect.GetHeight();
    const float vCentredY = vH * 0.5f - vIconHeight * 0.5f;
    // The centred layouts take their size from the stored rectangle, which the autoscale and fill
    // layouts overwrite; after ICON_LEFT_AUTOSCALE a centred layout keeps the square last computed
    // unless SetIconRect sets another size.
    switch (m_eCheckBoxLayout)
    {
    case ICON_LEFT_AUTOSCALE:
        m_kIconRelRect.Assign(0.0f, 0.0f, vSide, vSide);
        break;
    case ICON_RIGHT_AUTOSCALE:
        m_kIconRelRect.Assign(vW - vSide, 0.0f, vW, vSide);
        break;
    case ICON_LEFT_CENTERED:
        m_kIconRelRect.Assign(0.0f, vCentredY, vIconWidth, vCentredY + vIconHeight);
        break;
    case ICON_RIGHT_CENTERED:
        m_kIconRelRect.Assign(vW - vIconWidth, vCentredY, vW, vCentredY + vIconHeight);
        break;
    case ICON_FILL_OBJECT:
        m_kIconRelRect.Assign(0.0f, 0.0f, vW, vH);
        break;
    default:
        // MANUAL_LAYOUT, and layouts unknown to this version: the stored rectangle.
        break;
    }
    // The rectangle is stored as well as returned; PrintLabelBesideIcon reads the stored one, so
    // this has to run before it.
    return m_kIconRelRect;
}

CGUIRect CGUIBaseCheckBox::CalculateLabelRect(const CGUIRect& kIconRect)
{
    if (m_pkLabel == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The label's own position and text width stay for MANUAL_LAYOUT and ICON_FILL_OBJECT.
    const float vX = m_pkLabel->GetRelXPos();
    const float vY = m_pkLabel->GetRelYPos();
    float vX1 = vX;
    float vX2 = vX + m_pkLabel->GetTextWidth();
    const float vIconWidth = kIconRect.GetWidth();
    switch (m_eCheckBoxLayout)
    {
    case ICON_LEFT_AUTOSCALE:
    case ICON_LEFT_CENTERED:
        // Example, box 120 wide with a 30-wide icon: the label spans 35 to 120 in the left layouts
        // and 0 to 85 in the right ones.
        vX1 = vIconWidth + LABEL_GAP;
        vX2 = m_vWidth;
        break;
    case ICON_RIGHT_AUTOSCALE:
    case ICON_RIGHT_CENTERED:
        vX1 = 0.0f;
        vX2 = m_vWidth - vIconWidth - LABEL_GAP;
        break;
    default:
        break;
    }
    return CGUIRect(vX1, vY, vX2, vY + m_pkLabel->GetTextHeight());
}

CGUIRect CGUIBaseCheckBox::AbsoluteIconRect()
{
    CGUIRect kIcon = CalculateIconRect();
    kIcon.Move(GetAbsXPos(), GetAbsYPos());
    return kIcon;
}

void CGUIBaseCheckBox::PrintLabelBesideIcon()
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    // Only what differs is set, so that an unchanged label is not laid out again.
    const CGUIRect kLabel = CalculateLabelRect(m_kIconRelRect);
    if (m_pkLabel->GetRelXPos() != kLabel.GetX1())
    {
        m_pkLabel->SetRelXPos(kLabel.GetX1());
    }
    if (m_pkLabel->GetRelYPos() != kLabel.GetY1())
    {
        m_pkLabel->SetRelYPos(kLabel.GetY1());
    }
    if (m_pkLabel->GetTextWidth() != kLabel.GetWidth())
    {
        m_pkLabel->SetTextWidth(kLabel.GetWidth());
    }
    if (m_pkLabel->GetTextHeight() != kLabel.GetHeight())
    {
        m_pkLabel->SetTextHeight(kLabel.GetHeight());
    }
    m_pkLabel->PrintText();
}

// --- drawing ------------------------------------------------------------------------------------

unsigned int CGUIBaseCheckBox::StateColor() const
{
    if (IsPressed())
    {
        return PropertyColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    }
    if (IsHighlighted() || IsFocussed())
    {
        return PropertyColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    }
    return PropertyColor(GUI_PROP_DEFAULT_COLOR);
}

bool CGUIBaseCheckBox::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // CalculateIconRect runs here, so the stored icon rectangle is current when
    // PrintLabelBesideIcon reads it at the end.
    const CGUIRect kIcon = AbsoluteIconRect();
    rkGfx.SetForegroundColor(StateColor());
    rkGfx.FilledRect(kIcon);
    rkGfx.SetForegroundColor(0xFF373737u);
    // The inner field, inset 2 pixels on every side, covers all but a 2-pixel frame in the state
    // colour; its colour is fixed, not a property.
    rkGfx.FilledRect(kIcon.GetX1() + 2.0f, kIcon.GetY1() + 2.0f, kIcon.GetX2() - 2.0f, kIcon.GetY2() - 2.0f);
    if (m_bIsSelected)
    {
        // The check mark: a shadow 2 pixels lower, then the mark itself; the
        // line width is the wrapper's again afterwards.
        const float vOldWidth = rkGfx.SetLineWidth(static_cast<float>(
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH)));
        // Example, icon 0, 0, 30, 30: the inset edges are 4 and 26, so the mark runs from 4, 15
        // down to 9.5, 26 and up to 26, 4.
        const float vL = kIcon.GetX1() + 4.0f;
        const float vT = kIcon.GetY1() + 4.0f;
        const float vR = kIcon.GetX2() - 4.0f;
        const float vB = kIcon.GetY2() - 4.0f;
        const float vX1 = vL;
        const float vY1 = vT + (vB - vT) * 0.5f;
        const float vX2 = vL + (vR - vL) * 0.25f;
        const float vY2 = vB;
        const float vX3 = vR;
        const float vY3 = vT;
        rkGfx.SetForegroundColor(PropertyColor(GUI_PROP_DEFAULT_COLOR));
        rkGfx.Line(vX1, vY1 + 2.0f, vX2, vY2 + 2.0f);
        rkGfx.Line(vX2, vY2 + 2.0f, vX3, vY3 + 2.0f);
        rkGfx.SetForegroundColor(PropertyColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Line(vX1, vY1, vX2, vY2);
        rkGfx.Line(vX2, vY2, vX3, vY3);
        rkGfx.SetLineWidth(vOldWidth);
    }
    PrintLabelBesideIcon();
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIBaseCheckBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIBASECHECKBOX_CLASS_VERSION, GUIBASECHECKBOX_CLASS_MIN_VERSION);
    // The own fields are taken over once the whole box was read.
    bool bSelected = false;
    // Layout and icon rectangle start at the current values, so a version-1 file leaves them as
    // they were.
    int iLayout = m_eCheckBoxLayout;
    CGUIRect kIconRect(m_kIconRelRect);
    // Versions 3 and 4 hold the base button first; version 4 wraps the own fields in comment tags
    // with the class name, as WriteToStream writes them.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        if (uiVersion >= 4)
        {
            rkReader.DeleteCommentTag(XMLTAG_BASECHECKBOX);
        }
        bSelected = rkReader.ReadBool(cpcSelected);
        iLayout = rkReader.ReadInt(cpcCheckBoxLayout);
        kIconRect.ReadFromStream();
        if (uiVersion >= 4)
        {
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BASECHECKBOX);
        }
    }
    else if (uiVersion == 2)
    {
        // Version 2 put the own fields before the base button and wrapped only the icon rectangle,
        // in IconRect tags.
        bSelected = rkReader.ReadBool(cpcSelected);
        iLayout = rkReader.ReadInt(cpcCheckBoxLayout);
        rkReader.DeleteCommentTag(cpcIconRect);
        kIconRect.ReadFromStream();
        rkReader.DeleteCommentTag(Zov_String("/") + cpcIconRect);
        CGUIBaseButton::ReadFromStream();
    }
    else
    {
        // The first version knew neither command nor label.
        bSelected = rkReader.ReadBool(cpcSelected);
        // Only the plain object part is read; DeInit and the reset then drop any label and command
        // the box had.
        CGUIObject::ReadFromStream();
        DeInit();
        m_pkCommandObject = CGUICommandPtr();
    }
    MakeFinite(kIconRect);
    m_bIsSelected = bSelected;
    // The int is cast as read; a value outside the enum falls to the default branches of both
    // layout switches.
    m_eCheckBoxLayout = static_cast<CheckBoxLayout_t>(iLayout);
    m_kIconRelRect = kIconRect;
}

void CGUIBaseCheckBox::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The order matches version-4 reading: base part without class ID, own fields between the
    // comment tags, then the footer.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASECHECKBOX, GUIBASECHECKBOX_CLASS_VERSION);
    CGUIBaseButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_BASECHECKBOX);
    rkWriter.WriteBool(m_bIsSelected, cpcSelected);
    rkWriter.WriteInt(static_cast<int>(m_eCheckBoxLayout), cpcCheckBoxLayout);
    m_kIconRelRect.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BASECHECKBOX);
    WriteStreamingFooter(bWriteClassID);
}
