/*
 * A check box that belongs to a radio-button group, selects itself through that group and draws a
 * round icon. The group is stored in a pointer typed for any GUI object that only SetGroup fills.
 * Init adds the button to that group, so the constructors call SetGroup before Init. Streaming
 * wraps the check box's data in this class's own header.
 */
#include "GUIBaseRadioButton.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIRadioButtonGroup.h"
#include "GfxWrap.h"

// Without a group, Init only sets the XML tag.
CGUIBaseRadioButton::CGUIBaseRadioButton() : CGUIBaseCheckBox(), m_pkRbGroup()
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkRbGroup, const CGUIRect& kRect,
                                         const bool& bSelected, const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkRbGroup, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bSelected,
                          eID)
{
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkRbGroup, const float& vX, const float& vY,
                                         const float& vWidth, const float& vHeight, const bool& bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, vX, vY, vWidth, vHeight, bSelected, eID), m_pkRbGroup()
{
    SetGroup(pkRbGroup);
    Init();
}

// A copy starts without a group and joins none.
CGUIBaseRadioButton::CGUIBaseRadioButton(const CGUIBaseRadioButton& rkOther)
    : CGUIBaseCheckBox(rkOther), m_pkRbGroup()
{
}

CGUIBaseRadioButton& CGUIBaseRadioButton::operator=(const CGUIBaseRadioButton& rkOther)
{
    if (this != &rkOther)
    {
        CGUIBaseCheckBox::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIBaseRadioButton::~CGUIBaseRadioButton()
{
}

void CGUIBaseRadioButton::Init()
{
    SetXMLTag(XMLTAG_BASERADIOBUTTON);
    if (CGUIRadioButtonGroup* pkGroup = GetGroup())
    {
        pkGroup->AddObject(this);
    }
}

CGUIRadioButtonGroup* CGUIBaseRadioButton::GetGroup() const
{
    // Only SetGroup stores into the pointer.
    return static_cast<CGUIRadioButtonGroup*>(m_pkRbGroup.get());
}

void CGUIBaseRadioButton::SetGroup(CGUIRadioButtonGroup* pkRbGroup)
{
    m_pkRbGroup = pkRbGroup;
}

void CGUIBaseRadioButton::Select()
{
    CGUIRadioButtonGroup* pkGroup = GetGroup();
    // The group selects this button only when it is also its parent. Otherwise the button simply
    // selects itself, and no other button is deselected.
    if (pkGroup != nullptr && GetParent() == pkGroup)
    {
        pkGroup->SetSelectedRadioButton(*this);
        return;
    }
    SetSelected(true);
}

bool CGUIBaseRadioButton::DoClick(const float& vAbsX, const float& vAbsY)
{
    // This calls CGUIBaseButton directly, so the click bypasses CGUIBaseCheckBox's own DoClick.
    return CGUIBaseButton::DoClick(vAbsX, vAbsY);
}

bool CGUIBaseRadioButton::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kIcon = AbsoluteIconRect();
    const float vL = kIcon.GetX1();
    const float vT = kIcon.GetY1();
    const float vR = kIcon.GetX2();
    const float vB = kIcon.GetY2();
    // Filled ellipses in layers: the state colour as the rim, a dark disc inset by 2, and a
    // highlight dot inset by 5 when selected. Example: a 20 x 20 icon gives a 16 x 16 disc and a
    // 10 x 10 dot.
    rkGfx.SetForegroundColor(StateColor());
    rkGfx.Ellipse(vL, vT, vR, vB, true);
    rkGfx.SetForegroundColor(0xFF171717u);
    rkGfx.Ellipse(vL + 2.0f, vT + 2.0f, vR - 2.0f, vB - 2.0f, true);
    if (m_bIsSelected)
    {
        rkGfx.SetForegroundColor(
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        rkGfx.Ellipse(vL + 5.0f, vT + 5.0f, vR - 5.0f, vB - 5.0f, true);
    }
    PrintLabelBesideIcon();
    return true;
}

void CGUIBaseRadioButton::ReadFromStream()
{
    // Minimum version 0 accepts any version up to the current one. The header is read before the
    // check box's data, as WriteToStream writes it.
    ReadStreamingHeader(GUIBASERADIOBUTTON_CLASS_VERSION, 0);
    CGUIBaseCheckBox::ReadFromStream();
}

void CGUIBaseRadioButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASERADIOBUTTON, GUIBASERADIOBUTTON_CLASS_VERSION);
    CGUIBaseCheckBox::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
