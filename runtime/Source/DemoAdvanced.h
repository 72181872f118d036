#ifndef DEMO_ADVANCED_H
#define DEMO_ADVANCED_H

#include "DemoBase.h"
#include "GUIEasing.h"

/// Screen class of the dialog "Advanced": calendar, clock, knob, circular
/// slider, gauge and wheel. The clock's time outlives the screen: the root
/// hands it in with Init(uiTime) and takes it back with GetTime.
class DemoAdvanced : public DemoBase
{
public:
    DemoAdvanced(CGUIEasing::EasingType_t eEasingUp, CGUIEasing::EasingType_t eEasingDown);
    virtual ~DemoAdvanced();

    virtual void Init() override;
    virtual void DeInit() override;
    /// "ToggleKnob", "HighWheel", "MiddleWheel" and "LowWheel".
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
    /// Opens the screen with the clock at uiTime seconds since midnight.
    virtual void Init(const unsigned int& uiTime);

    /// The clock's time in seconds since midnight.
    unsigned int GetTime() const;
    /// Names the calendar's days and months in the language (a
    /// DemoSettings::Language_t value).
    void SetLanguage(const int& iActiveLanguage);

private:
    CGUIEasing::EasingType_t m_eEasingUp;
    CGUIEasing::EasingType_t m_eEasingDown;
    /// The time handed to Init until the screen has a clock of its own.
    unsigned int m_uiTime;
};

#endif // DEMO_ADVANCED_H
