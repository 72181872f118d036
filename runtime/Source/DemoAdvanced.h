#ifndef DEMO_ADVANCED_H
#define DEMO_ADVANCED_H

#include "DemoBase.h"
#include "GUIAnimation.h"
#include "GUIEasing.h"
#include "GUIObserver.h"

class CGUIBaseTextField;
class CGUICalendar;
class CGUICircularSlider;
class CGUIClock;
class CGUIGauge;
class CGUIKnob;
class CGUIObject;
class CGUIWheel;
class GaugeAnimation;

/// Shows the value of the control it watches as the text of a text field.
class ValueTextObserver : public CGUIObserver
{
public:
    explicit ValueTextObserver(CGUIBaseTextField* pkTargetObject) : m_pkTargetObject(pkTargetObject) {}

    using CGUIObserver::OnNotification;
    /// The text field's text becomes the value as a string; nothing without
    /// a text field.
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

protected:
    CGUIBaseTextField* m_pkTargetObject;
};

/// Shows the calendar's date in a text field.
class CalendarObserver : public ValueTextObserver
{
public:
    using ValueTextObserver::ValueTextObserver;
};

/// Shows the clock's time in a text field.
class ClockObserver : public ValueTextObserver
{
public:
    using ValueTextObserver::ValueTextObserver;
};

/// Keeps two controls at one value: a change of either is handed to the
/// other while this observer is off the other's list, so the other's own
/// notification does not come back (one change, one notification each way).
class PartnerObserver : public CGUIObserver
{
public:
    PartnerObserver(CGUIObject* pkFirst, CGUIObject* pkSecond) : m_pkFirst(pkFirst), m_pkSecond(pkSecond) {}

protected:
    /// Hands the value of the notifying partner to the other one; false
    /// (and nothing done) without both partners.
    bool HandOver(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject);

    CGUIObject* m_pkFirst;
    CGUIObject* m_pkSecond;
};

/// Couples the knob and the circular slider and shows their value in a
/// text field.
class KnobObserver : public PartnerObserver
{
public:
    KnobObserver(CGUIBaseTextField* pkTargetObject, CGUIKnob* pkKnob, CGUICircularSlider* pkCircularSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUIBaseTextField* m_pkTargetObject;
};

/// Couples the gauge and the wheel.
class GaugeObserver : public PartnerObserver
{
public:
    GaugeObserver(CGUIGauge* pkGauge, CGUIWheel* pkWheel);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;
};

/// Screen class of the dialog "Advanced": calendar, clock, knob, circular
/// slider, gauge and wheel. The clock's time outlives the screen: the root
/// hands it in with Init(uiTime) and takes it back with GetTime.
///
/// Each part works on its own: an object that is missing or of another
/// class leaves out only the part that needs it.
class DemoAdvanced : public DemoBase, private CGUIAnimationObserver
{
public:
    /// The gauge's presets.
    static constexpr int HIGH_WHEEL = 300;
    static constexpr int MIDDLE_WHEEL = 150;
    static constexpr int LOW_WHEEL = 0;
    /// The date the calendar opens at: 17 April 2021.
    static constexpr unsigned char START_DAY = 17;
    static constexpr unsigned char START_MONTH = 4;
    static constexpr unsigned int START_YEAR = 2021;
    /// The knob's value at every opening.
    static constexpr int KNOB_START = -5;

    /// The gauge animation eases with eEasingUp towards a higher value and
    /// with eEasingDown towards a lower one.
    DemoAdvanced(CGUIEasing::EasingType_t eEasingUp, CGUIEasing::EasingType_t eEasingDown);
    virtual ~DemoAdvanced();

    /// Does nothing: the screen opens with Init(uiTime).
    virtual void Init() override;
    /// Stops and deletes the gauge animation and the observers.
    virtual void DeInit() override;
    /// "ToggleKnob", "HighWheel", "MiddleWheel" and "LowWheel"; kParam is
    /// not used.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
    /// Opens the screen with the clock at uiTime seconds since midnight
    /// (taken modulo one day).
    virtual void Init(const unsigned int& uiTime);

    /// The clock's time in seconds since midnight; 0 without a clock.
    unsigned int GetTime() const;
    /// Names the calendar's days and months in the language (a
    /// DemoSettings::Language_t value; Arabic and unknown values take the
    /// English names).
    void SetLanguage(const int& iActiveLanguage);

    /// The gauge animation started last; null before the first and after
    /// DeInit.
    GaugeAnimation* GetGaugeAnimation() const { return m_pkGaugeAnimation; }
    CalendarObserver* GetCalendarObserver() const { return m_pkCalendarObserver; }
    ClockObserver* GetClockObserver() const { return m_pkClockObserver; }
    KnobObserver* GetKnobObserver() const { return m_pkKnobObserver; }
    GaugeObserver* GetGaugeObserver() const { return m_pkGaugeObserver; }

private:
    /// Forgets the gauge animation when something else deletes it.
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    /// Stops and deletes the gauge animation, then starts one to iTarget.
    void AnimateGauge(int iTarget);
    void DeleteGaugeAnimation();

    CGUIEasing::EasingType_t m_eEasingUp;
    CGUIEasing::EasingType_t m_eEasingDown;

    CGUICalendar* m_pkCalendar;
    CGUIBaseTextField* m_pkCalendarTextField;
    CGUIClock* m_pkClock;
    CGUIBaseTextField* m_pkClockTextField;
    CGUIKnob* m_pkKnob;
    CGUICircularSlider* m_pkCircularSlider;
    CGUIBaseTextField* m_pkKnobTextField;
    CGUIGauge* m_pkMainGauge;
    CGUIWheel* m_pkWheelControl;

    CalendarObserver* m_pkCalendarObserver;
    ClockObserver* m_pkClockObserver;
    KnobObserver* m_pkKnobObserver;
    GaugeObserver* m_pkGaugeObserver;
    GaugeAnimation* m_pkGaugeAnimation;
};

#endif // DEMO_ADVANCED_H
