/*
 * Wires up the "Advanced" dialog. Init(uiTime) looks up the dialog's objects, then builds an
 * observer for each part whose objects were all found, attaches it to their data pool connectors
 * and sets start values; DeInit deletes the gauge animation and the observers and resets their
 * pointers. Value observers copy a control's value into a text field, and partner observers keep
 * two controls at one value. HandleCallAPI toggles the knob or starts a gauge animation that eases
 * up or down. OnStatusChanged drops a gauge animation that the animation handler deleted. The
 * static tables hold the calendar's day and month names for each language.
 */
#include "DemoAdvanced.h"

#include "DemoIDs.h"
#include "DemoLookup.h"
#include "DemoSettings.h"
#include "GUIAnimationHandler.h"
#include "GUIBaseTextField.h"
#include "GUICalendar.h"
#include "GUICircularSlider.h"
#include "GUIClock.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIGauge.h"
#include "GUIKnob.h"
#include "GUIText.h"
#include "GUIValue.h"
#include "GUIWheel.h"
#include "GaugeAnimation.h"

namespace
{

// Marks the text as UTF-8, unlike the 8-bit literals in the English and German tables.
Zov_String Utf8(const char* pcText)
{
    return Zov_String(pcText, 0, Zov_String::eUTF8);
}

} // namespace

// The calendar's names: weekday 0 is Sunday, month 0 is January. English
// and German are 8-bit text ("M\xE4rz" is "März"), Russian is UTF-8.
const Zov_String WeekDays_English[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
const Zov_String WeekDays_German[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const Zov_String WeekDays_Russian[7] = {Utf8("ВС"), Utf8("ПО"), Utf8("ВТ"), Utf8("СР"),
                                        Utf8("ЧТ"), Utf8("ПТ"), Utf8("СБ")};
const Zov_String Months_English[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
const Zov_String Months_German[12] = {"Januar", "Februar", "M\xE4rz",    "April",   "Mai",      "Juni",
                                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const Zov_String Months_Russian[12] = {Utf8("Январь"), Utf8("Февраль"),  Utf8("Март"),    Utf8("Апрель"),
                                       Utf8("Май"),    Utf8("Июнь"),     Utf8("Июль"),    Utf8("Август"),
                                       Utf8("Сентябрь"), Utf8("Октябрь"), Utf8("Ноябрь"), Utf8("Декабрь")};

// --- observers ---------------------------------------------------------------------------------

void ValueTextObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* /*pkUpdatedObject*/,
                                       unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // A missing target, or a target without a text, is skipped before any dereference.
    if (m_pkTargetObject == nullptr || m_pkTargetObject->GetText() == nullptr)
    {
        return;
    }
    m_pkTargetObject->GetText()->SetTextString(kObservedValue.ToString());
    // Invalidated after the text changes, so the next redraw shows the new string.
    m_pkTargetObject->InvalidateArea();
}

// The same observer sits on both partners' connectors and tells them apart by pkUpdatedObject.
bool PartnerObserver::HandOver(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject)
{
    if (m_pkFirst == nullptr || m_pkSecond == nullptr)
    {
        return false;
    }
    // Picks the partner that did not notify. A notification from any other object gives null, so
    // nothing is handed over, yet the result stays true.
    CGUIObject* pkOther = pkUpdatedObject == m_pkFirst    ? m_pkSecond
                          : pkUpdatedObject == m_pkSecond ? m_pkFirst
                                                          : nullptr;
    if (pkOther != nullptr)
    {
        if (pkOther->DataPoolConnectorExists())
        {
            // Taken off the other's list first, so the notification raised by SetValue on the
            // other does not call back into this observer and bounce the value back.
            pkOther->GetDataPoolConnector()->RemoveObserver(this);
        }
        pkOther->SetValue(CGUIValue(kObservedValue.ToInt()));
        // Added back at once, so the other's own later changes are handed over again.
        pkOther->GetDataPoolConnector()->AddObserver(this);
    }
    return true;
}

KnobObserver::KnobObserver(CGUIBaseTextField* pkTargetObject, CGUIKnob* pkKnob, CGUICircularSlider* pkCircularSlider)
    : PartnerObserver(pkKnob, pkCircularSlider), m_pkTargetObject(pkTargetObject)
{
}

void KnobObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // The text is updated only when both partners exist; the area is invalidated even when the
    // field has no text.
    if (m_pkTargetObject == nullptr || !HandOver(kObservedValue, pkUpdatedObject))
    {
        return;
    }
    if (m_pkTargetObject->GetText() != nullptr)
    {
        m_pkTargetObject->GetText()->SetTextString(kObservedValue.ToString());
    }
    m_pkTargetObject->InvalidateArea();
}

GaugeObserver::GaugeObserver(CGUIGauge* pkGauge, CGUIWheel* pkWheel) : PartnerObserver(pkGauge, pkWheel) {}

void GaugeObserver::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                   unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // The result is not needed: the gauge and wheel pair has no text to update.
    HandOver(kObservedValue, pkUpdatedObject);
}

// --- the screen --------------------------------------------------------------------------------

DemoAdvanced::DemoAdvanced(CGUIEasing::EasingType_t eEasingUp, CGUIEasing::EasingType_t eEasingDown)
    : m_eEasingUp(eEasingUp), m_eEasingDown(eEasingDown), m_pkCalendar(nullptr), m_pkCalendarTextField(nullptr),
      m_pkClock(nullptr), m_pkClockTextField(nullptr), m_pkKnob(nullptr), m_pkCircularSlider(nullptr),
      m_pkKnobTextField(nullptr), m_pkMainGauge(nullptr), m_pkWheelControl(nullptr), m_pkCalendarObserver(nullptr),
      m_pkClockObserver(nullptr), m_pkKnobObserver(nullptr), m_pkGaugeObserver(nullptr), m_pkGaugeAnimation(nullptr)
{
}

// Releases the observers and the gauge animation together with the screen.
DemoAdvanced::~DemoAdvanced()
{
    DeInit();
}

// Does nothing: the screen needs the clock's time, which only Init(uiTime) takes.
void DemoAdvanced::Init() {}

void DemoAdvanced::Init(const unsigned int& uiTime)
{
    // A second opening of a screen that still exists starts afresh.
    DeInit();
    // Without the dialog every lookup reads null and nothing is wired up.
    m_pkDialog = DemoLookup::Dialog(DLG_ADVANCED);
    // Each lookup may give null; every part below checks all the objects it needs before touching
    // any of them.
    m_pkCalendar = DemoLookup::Find<CGUICalendar>(m_pkDialog, OBJ_CALENDAR);
    m_pkCalendarTextField = DemoLookup::Find<CGUIBaseTextField>(m_pkDialog, OBJ_CALENDAR_TEXT);
    m_pkClock = DemoLookup::Find<CGUIClock>(m_pkDialog, OBJ_CLOCK);
    m_pkClockTextField = DemoLookup::Find<CGUIBaseTextField>(m_pkDialog, OBJ_CLOCK_TEXT);
    m_pkKnob = DemoLookup::Find<CGUIKnob>(m_pkDialog, OBJ_KNOB);
    m_pkCircularSlider = DemoLookup::Find<CGUICircularSlider>(m_pkDialog, OBJ_CIRC_SLIDER);
    m_pkKnobTextField = DemoLookup::Find<CGUIBaseTextField>(m_pkDialog, OBJ_CIRC_TEXT);
    m_pkMainGauge = DemoLookup::Find<CGUIGauge>(m_pkDialog, GAUGE_ANIMATED);
    m_pkWheelControl = DemoLookup::Find<CGUIWheel>(m_pkDialog, VERTICAL_WHEEL);

    if (m_pkCalendar != nullptr && m_pkCalendarTextField != nullptr)
    {
        // Attached before SetDate, so the start date can reach the text field.
        m_pkCalendarObserver = new CalendarObserver(m_pkCalendarTextField);
        m_pkCalendar->GetDataPoolConnector()->AddObserver(m_pkCalendarObserver);
        m_pkCalendar->SetDate(START_DAY, START_MONTH, START_YEAR);
    }
    // uiTime is taken modulo 86400 seconds, so 90000 opens the clock at 3600, one hour past
    // midnight.
    if (m_pkClock != nullptr && m_pkClockTextField != nullptr)
    {
        m_pkClockObserver = new ClockObserver(m_pkClockTextField);
        m_pkClock->GetDataPoolConnector()->AddObserver(m_pkClockObserver);
        // Set through the value, so that the text field shows the time at
        // once rather than from the clock's next step on.
        m_pkClock->SetValue(CGUIValue(uiTime % 86400u));
    }
    if (m_pkKnob != nullptr && m_pkCircularSlider != nullptr && m_pkKnobTextField != nullptr)
    {
        // One observer serves both knob and slider and also writes the text field.
        m_pkKnobObserver = new KnobObserver(m_pkKnobTextField, m_pkKnob, m_pkCircularSlider);
        m_pkKnob->GetDataPoolConnector()->AddObserver(m_pkKnobObserver);
        m_pkCircularSlider->GetDataPoolConnector()->AddObserver(m_pkKnobObserver);
        // The start value goes from the knob through the observer to the slider and the text
        // field.
        m_pkKnob->SetValue(CGUIValue(KNOB_START));
    }
    if (m_pkMainGauge != nullptr && m_pkWheelControl != nullptr)
    {
        // The gauge and the wheel share one observer, so turning either one moves the other.
        m_pkGaugeObserver = new GaugeObserver(m_pkMainGauge, m_pkWheelControl);
        m_pkMainGauge->GetDataPoolConnector()->AddObserver(m_pkGaugeObserver);
        m_pkWheelControl->GetDataPoolConnector()->AddObserver(m_pkGaugeObserver);
        if (m_pkKnob != nullptr)
        {
            m_pkKnob->SetValue(CGUIValue(KNOB_START));
        }
    }
}

void DemoAdvanced::DeInit()
{
    // The animation goes first: it steps the gauge, which goes with the
    // dialog once the screen has been left.
    DeleteGaugeAnimation();
    // Every pointer is reset to null, so a second DeInit, from Init or the destructor, deletes
    // nothing twice.
    delete m_pkCalendarObserver;
    m_pkCalendarObserver = nullptr;
    delete m_pkClockObserver;
    m_pkClockObserver = nullptr;
    delete m_pkKnobObserver;
    m_pkKnobObserver = nullptr;
    delete m_pkGaugeObserver;
    m_pkGaugeObserver = nullptr;
}

void DemoAdvanced::HandleCallAPI(const Zov_String& kAPI, Zov_String /*kParam*/)
{
    // This check stands apart from the chain below; names outside all four do nothing.
    if (kAPI == "ToggleKnob")
    {
        if (m_pkKnob != nullptr)
        {
            // Flips the knob's axis control on every call.
            m_pkKnob->SetAxisControl(!m_pkKnob->GetAxisControl());
        }
    }
    if (kAPI == "HighWheel")
    {
        AnimateGauge(HIGH_WHEEL);
    }
    else if (kAPI == "MiddleWheel")
    {
        AnimateGauge(MIDDLE_WHEEL);
    }
    else if (kAPI == "LowWheel")
    {
        AnimateGauge(LOW_WHEEL);
    }
}

void DemoAdvanced::AnimateGauge(int iTarget)
{
    DeleteGaugeAnimation();
    // Without a gauge the start counts as 0, so any target of 0 or more eases up.
    const int iStart = m_pkMainGauge != nullptr ? m_pkMainGauge->GetRange().GetValue() : 0;
    m_pkGaugeAnimation =
        new GaugeAnimation(m_pkMainGauge, iTarget, iTarget >= iStart ? m_eEasingUp : m_eEasingDown);
    // Registered so that a deletion by the handler clears m_pkGaugeAnimation through
    // OnStatusChanged.
    m_pkGaugeAnimation->AddAnimationObserver(this);
    // Only one gauge animation runs at a time, since the previous one was deleted above.
    m_pkGaugeAnimation->StartAnimation();
}

void DemoAdvanced::DeleteGaugeAnimation()
{
    // The member is cleared and the observer removed before stopping and deleting, so no status
    // report from this animation can reach OnStatusChanged while it is still stored.
    GaugeAnimation* pkAnimation = m_pkGaugeAnimation;
    m_pkGaugeAnimation = nullptr;
    if (pkAnimation != nullptr)
    {
        pkAnimation->RemoveAnimationObserver(this);
        pkAnimation->StopAnimation();
        delete pkAnimation;
    }
}

void DemoAdvanced::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    // The handler deletes the animations of a destroyed gauge (with its
    // deletion policy) and every animation when it is deleted itself.
    if (eStatus == CGUIAnimation::ANIMATION_DELETED && pkAnimation == m_pkGaugeAnimation)
    {
        // Only forgotten, not deleted: whoever reported the deletion has already freed it.
        m_pkGaugeAnimation = nullptr;
    }
}

unsigned int DemoAdvanced::GetTime() const
{
    // With no clock found this is 0, which the next Init(0) takes as midnight.
    return m_pkClock != nullptr ? m_pkClock->GetTimeInSeconds() : 0u;
}

void DemoAdvanced::SetLanguage(const int& iActiveLanguage)
{
    // Without a calendar nothing is renamed, whatever the language.
    if (m_pkCalendar == nullptr)
    {
        return;
    }
    // English is the default, so any language other than German or Russian keeps these names.
    const Zov_String* pkDays = WeekDays_English;
    const Zov_String* pkMonths = Months_English;
    if (iActiveLanguage == DemoSettings::GERMAN)
    {
        pkDays = WeekDays_German;
        pkMonths = Months_German;
    }
    else if (iActiveLanguage == DemoSettings::RUSSIAN)
    {
        pkDays = WeekDays_Russian;
        pkMonths = Months_Russian;
    }
    for (unsigned char i = 0; i < 7; ++i)
    {
        // Day 0 is Sunday, so German index 0 sets "So".
        m_pkCalendar->SetDayText(i, pkDays[i]);
    }
    for (unsigned char i = 0; i < 12; ++i)
    {
        // Month 0 is January, so German index 2 sets "M\xE4rz".
        m_pkCalendar->SetMonthText(i, pkMonths[i]);
    }
}
