/*
 * Runs the "Keyboard" dialog's screen. Init binds to the dialog's objects and creates two
 * observers: one masks or reveals the password field when the check box changes, and one gives
 * both text fields the slider's value as their width. HandleCallAPI swaps which of the plain and
 * rich text fields is visible, or turns their text a further quarter turn, and LoadLayout gives
 * the on-screen keyboard the layout of a language. Every object pointer starts null, so these
 * calls do nothing until Init has found the dialog. DeInit deletes both observers, and the
 * destructor calls it.
 */
#include "DemoKeyboard.h"

#include "DemoLookup.h"
#include "DemoSettings.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseSlider.h"
#include "GUIEdit.h"
#include "GUIOnscreenKeyboard.h"
#include "GUITextField.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{

/// The next quarter turn: 0, 90, 180, 270, 0 degrees.
CGUICommonEnums::Rotation_t NextRotation(CGUICommonEnums::Rotation_t eRotation)
{
    // RO_270 and any value not listed fall to the default, so four calls starting from RO_0 come
    // back to RO_0.
    switch (eRotation)
    {
    case CGUICommonEnums::RO_0: return CGUICommonEnums::RO_90;
    case CGUICommonEnums::RO_90: return CGUICommonEnums::RO_180;
    case CGUICommonEnums::RO_180: return CGUICommonEnums::RO_270;
    default: return CGUICommonEnums::RO_0;
    }
}

void Rotate(CGUITextField* pkField, CGUICommonEnums::Rotation_t eRotation)
{
    // A field without a text object is still invalidated, so its area is redrawn either way.
    if (pkField->GetText() != nullptr)
    {
        pkField->GetText()->SetRotation(eRotation);
    }
    pkField->InvalidateArea();
}

} // namespace

// --- show password --------------------------------------------------------------------------

ObsvShowPassword::ObsvShowPassword(CGUIEdit* pkPasswordField, CGUIBaseCheckBox* pkCheckbox)
    : m_pkCheckbox(pkCheckbox), m_pkPasswordField(pkPasswordField)
{
    // A missing field is only logged. The observer still registers with the check box, and
    // OnNotification then returns early.
    if (pkPasswordField == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "EDIT_PASSWORD: InputField is missing\n");
    }
    if (pkCheckbox == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CHK_SHOWPASS: CheckBox is missing\n");
        // Without a check box nothing registers, so OnNotification is never reached through it.
        return;
    }
    pkCheckbox->AddValueObserver(this);
}

void ObsvShowPassword::OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* /*pkUpdatedObject*/,
                                      unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkPasswordField == nullptr || m_pkCheckbox == nullptr)
    {
        return;
    }
    if (m_pkPasswordField->GetLabel() != nullptr)
    {
        // Password mode is the inverse of the selection: a selected box shows the plain text, and
        // a cleared box masks it.
        m_pkPasswordField->GetLabel()->SetPasswordMode(!m_pkCheckbox->IsSelected());
    }
    m_pkPasswordField->InvalidateArea();
}

// --- text width -----------------------------------------------------------------------------

ObsvTextWidth::ObsvTextWidth(CGUITextField* pkField, CGUITextField* pkRichField, CGUIObject* pkSlider)
    : m_pkTargetObject(pkField), m_pkTargetObjectRich(pkRichField)
{
    if (pkSlider != nullptr)
    {
        pkSlider->AddValueObserver(this);
    }
}

void ObsvTextWidth::OnNotification(const CGUIValue& kValue, const CGUIObject* /*pkUpdatedObject*/,
                                   unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // Both fields are needed. If either one is missing, neither is resized.
    if (m_pkTargetObject == nullptr || m_pkTargetObjectRich == nullptr)
    {
        return;
    }
    // The slider's value is the width as it stands; for example, a value of 240 makes both fields
    // 240 wide.
    const float vWidth = kValue.ToFloat();
    m_pkTargetObject->SetWidth(vWidth);
    m_pkTargetObjectRich->SetWidth(vWidth);
    m_pkTargetObject->InvalidateArea();
    m_pkTargetObjectRich->InvalidateArea();
}

// --- the screen -----------------------------------------------------------------------------

DemoKeyboard::DemoKeyboard()
    : m_pkKeyboard(nullptr), m_pkTextField(nullptr), m_pkRichTextField(nullptr), m_pkShowPassword(nullptr),
      m_pkWidthSlider(nullptr)
{
}

DemoKeyboard::~DemoKeyboard()
{
    DeInit();
}

void DemoKeyboard::Init()
{
    m_pkDialog = DemoLookup::Dialog(DLG_KEYBOARD);
    if (m_pkDialog == nullptr)
    {
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, "DEMO_KEYBOARD: get Password-field\n");
    // Deleting first means a repeated Init replaces the earlier observer instead of adding a
    // second one.
    delete m_pkShowPassword;
    m_pkShowPassword = new ObsvShowPassword(DemoLookup::Find<CGUIEdit>(m_pkDialog, EDIT_PASSWORD),
                                            DemoLookup::Find<CGUIBaseCheckBox>(m_pkDialog, CHK_SHOWPASS));

    // The keyboard may be null, in which case LoadLayout does nothing.
    m_pkKeyboard = DemoLookup::Find<CGUIOnscreenKeyboard>(m_pkDialog, OBJ_KEYBOARD);

    GUILOG(GUI_TRACE_DEBUG, "DEMO_TEXT:Fetching the normal textfield Object\n");
    m_pkTextField = DemoLookup::Find<CGUITextField>(m_pkDialog, NORMAL_TEXT_FIELD);
    GUILOG(GUI_TRACE_DEBUG, "DEMO_TEXT:Fetching the rich textfield Object\n");
    m_pkRichTextField = DemoLookup::Find<CGUITextField>(m_pkDialog, RICH_TEXT_FIELD);
    GUILOG(GUI_TRACE_DEBUG, "DEMO_TEXT:Fetching the width slider Object\n");
    delete m_pkWidthSlider;
    m_pkWidthSlider = new ObsvTextWidth(m_pkTextField, m_pkRichTextField,
                                        DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, TEXT_WIDTH));
}

void DemoKeyboard::DeInit()
{
    delete m_pkShowPassword;
    m_pkShowPassword = nullptr;
    delete m_pkWidthSlider;
    m_pkWidthSlider = nullptr;
}

void DemoKeyboard::HandleCallAPI(const Zov_String& kAPI, const Zov_String& /*kParam*/)
{
    if (kAPI == "EnableRichText")
    {
        if (m_pkTextField != nullptr && m_pkRichTextField != nullptr)
        {
            // Each field's visibility is flipped. When one starts visible and the other hidden,
            // each call swaps them.
            for (CGUITextField* pkField : {m_pkTextField, m_pkRichTextField})
            {
                pkField->SetInvisible(!pkField->IsInvisible());
            }
        }
    }
    else if (kAPI == "RotateText")
    {
        // The rotation is read from the plain field only, and the rich field is set to match. For
        // example, a plain field at RO_90 puts both fields at RO_180.
        if (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
        {
            const CGUICommonEnums::Rotation_t eRotation = NextRotation(m_pkTextField->GetText()->GetRotation());
            Rotate(m_pkTextField, eRotation);
            if (m_pkRichTextField != nullptr)
            {
                Rotate(m_pkRichTextField, eRotation);
            }
        }
    }
}

GeneralResource_t DemoKeyboard::LayoutOfLanguage(int iActiveLanguage)
{
    switch (iActiveLanguage)
    {
    case DemoSettings::GERMAN: return KBD_LAYOUT_GERMAN;
    case DemoSettings::RUSSIAN: return KBD_LAYOUT_RUSSIAN;
    case DemoSettings::ARABIC: return KBD_LAYOUT_ARABIC;
    default: return KBD_LAYOUT_ENGLISH;
    }
}

void DemoKeyboard::LoadLayout(int iActiveLanguage)
{
    if (m_pkKeyboard != nullptr)
    {
        m_pkKeyboard->LoadLayout(LayoutOfLanguage(iActiveLanguage));
    }
}
