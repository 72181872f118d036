#ifndef DEMO_KEYBOARD_H
#define DEMO_KEYBOARD_H

#include "DemoBase.h"

/// Screen class of the dialog "Keyboard": the on-screen keyboard in the
/// current language, a password field and two text fields.
class DemoKeyboard : public DemoBase
{
public:
    DemoKeyboard();
    virtual ~DemoKeyboard();

    virtual void Init() override;
    virtual void DeInit() override;
    /// "EnableRichText" and "RotateText". The root calls this form; the
    /// inherited by-value form stays hidden and keeps the base's empty body.
    virtual void HandleCallAPI(const Zov_String& kAPI, const Zov_String& kParam);

    /// Loads the keyboard layout of the language (a DemoSettings::Language_t
    /// value).
    void LoadLayout(int iActiveLanguage);
};

#endif // DEMO_KEYBOARD_H
