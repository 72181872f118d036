#ifndef DEMO_KEYBOARD_H
#define DEMO_KEYBOARD_H

#include "DemoBase.h"
#include "GUIGeneralResourceManager.h"
#include "GUIObserver.h"

class CGUIBaseCheckBox;
class CGUIEdit;
class CGUIOnscreenKeyboard;
class CGUITextField;
class CGUIValue;

/// Masks the password field while the check box is not selected and shows
/// its text while it is.
class ObsvShowPassword : public CGUIObserver
{
public:
    /// Registers with the check box; logs each of the two objects that is
    /// missing.
    ObsvShowPassword(CGUIEdit* pkPasswordField, CGUIBaseCheckBox* pkCheckbox);

    using CGUIObserver::OnNotification;
    /// The check box's own state decides; the notified value is not used.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUIBaseCheckBox* m_pkCheckbox;
    CGUIEdit* m_pkPasswordField;
};

/// Gives both text fields the slider's value as their width.
class ObsvTextWidth : public CGUIObserver
{
public:
    /// Registers with the slider when there is one.
    ObsvTextWidth(CGUITextField* pkField, CGUITextField* pkRichField, CGUIObject* pkSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUITextField* m_pkTargetObject;
    CGUITextField* m_pkTargetObjectRich;
};

/// Screen class of the dialog "Keyboard": the on-screen keyboard in the
/// current language, a password field whose text a check box reveals, and a
/// plain and a rich text field whose width a slider sets, which can be
/// swapped and rotated.
class DemoKeyboard : public DemoBase
{
public:
    DemoKeyboard();
    virtual ~DemoKeyboard();

    virtual void Init() override;
    /// Deletes both observers.
    virtual void DeInit() override;
    /// "EnableRichText" and "RotateText". The root calls this form; the
    /// inherited by-value form stays hidden and keeps the base's empty body
    /// (on purpose, so the compiler's warning about it is off here).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual void HandleCallAPI(const Zov_String& kAPI, const Zov_String& kParam);
#pragma GCC diagnostic pop

    /// Loads the keyboard layout of the language (a DemoSettings::Language_t
    /// value).
    void LoadLayout(int iActiveLanguage);
    /// The layout of a language: German, Russian and Arabic have their own,
    /// every other value is English.
    static GeneralResource_t LayoutOfLanguage(int iActiveLanguage);

private:
    CGUIOnscreenKeyboard* m_pkKeyboard;
    CGUITextField* m_pkTextField;
    CGUITextField* m_pkRichTextField;
    ObsvShowPassword* m_pkShowPassword;
    ObsvTextWidth* m_pkWidthSlider;
};

#endif // DEMO_KEYBOARD_H
