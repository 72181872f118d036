// The advanced screen on the demo's generated dialog: the calendar's date
// and names by language, the clock's time across visits, the knob and the
// circular slider kept at one value, the gauge animated to its presets with
// the wheel following, and each part left out alone when its objects are
// missing. The gauge animation never outlives the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoAdvanced.h"
#include "DemoDialogTestEnv.h"
#include "DemoSettings.h"
#include "GUIBaseTextField.h"
#include "GUICalendar.h"
#include "GUICircularSlider.h"
#include "GUIClock.h"
#include "GUIDataPool.h"
#include "GUIGauge.h"
#include "GUIKnob.h"
#include "GUIObserver.h"
#include "GUIText.h"
#include "GUIValue.h"
#include "GUIWheel.h"
#include "GaugeAnimation.h"
#include "ZovStringText.h"

using TestSupport::ToStd;

namespace
{

/// Counts the value notifications of one control.
class CountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        ++m_iCount;
        m_iLast = kValue.ToInt();
    }
    int m_iCount = 0;
    int m_iLast = 0;
};

std::string TextOf(CGUIBaseTextField* pkField)
{
    return pkField != nullptr && pkField->GetText() != nullptr ? ToStd(*pkField->GetText()->GetText()) : "";
}

class DemoAdvancedTest : public ::testing::Test
{
protected:
    /// Opens the screen as the root does.
    DemoAdvanced& Open(unsigned int uiTime = 23400, int iLanguage = DemoSettings::ENGLISH)
    {
        m_pkScreen.reset(new DemoAdvanced(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR));
        m_pkScreen->Init(uiTime);
        m_pkScreen->SetLanguage(iLanguage);
        return *m_pkScreen;
    }
    CGUIGauge* Gauge() { return m_kEnv.Find<CGUIGauge>(GAUGE_ANIMATED); }
    CGUIWheel* Wheel() { return m_kEnv.Find<CGUIWheel>(VERTICAL_WHEEL); }
    CGUIKnob* Knob() { return m_kEnv.Find<CGUIKnob>(OBJ_KNOB); }
    CGUICircularSlider* Slider() { return m_kEnv.Find<CGUICircularSlider>(OBJ_CIRC_SLIDER); }
    int GaugeValue() { return Gauge()->GetRange().GetValue(); }

    DemoTest::CDemoDialogEnv m_kEnv{DLG_ADVANCED};
    std::unique_ptr<DemoAdvanced> m_pkScreen;
};

} // namespace

TEST_F(DemoAdvancedTest, OpensOnTheDateWithTheTimeAndTheKnobAtMinusFive)
{
    ASSERT_NE(nullptr, Gauge());
    DemoAdvanced& rkScreen = Open(86400u + 3723u);
    unsigned char ubDay = 0, ubMonth = 0;
    unsigned int uiYear = 0;
    m_kEnv.Find<CGUICalendar>(OBJ_CALENDAR)->GetDate(ubDay, ubMonth, uiYear);
    EXPECT_EQ(17, ubDay);
    EXPECT_EQ(4, ubMonth);
    EXPECT_EQ(2021u, uiYear);
    EXPECT_EQ("2021-04-17", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CALENDAR_TEXT)));
    // The time is taken modulo one day and shown at once.
    EXPECT_EQ(3723u, rkScreen.GetTime());
    EXPECT_EQ("01:02:03", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CLOCK_TEXT)));
    EXPECT_EQ(-5, Knob()->GetRange().GetValue());
    EXPECT_EQ(-5, Slider()->GetRange().GetValue());
    EXPECT_EQ("-5", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CIRC_TEXT)));
}

TEST_F(DemoAdvancedTest, TheClockRunsOnAndShowsItsTime)
{
    // The dialog's clock starts by itself: the screen only sets its time.
    DemoAdvanced& rkScreen = Open(23400);
    m_kEnv.Run(3000, 100);
    EXPECT_EQ(23403u, rkScreen.GetTime());
    EXPECT_EQ("06:30:03", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CLOCK_TEXT)));
}

TEST_F(DemoAdvancedTest, NamesTheCalendarsDaysAndMonthsInTheLanguage)
{
    const struct
    {
        int iLanguage;
        const char* pcSunday;
        const char* pcJanuary;
        const char* pcMarch;
        const char* pcDecember;
    } akCases[] = {{DemoSettings::ENGLISH, "Su", "January", "March", "December"},
                   {DemoSettings::GERMAN, "So", "Januar", "März", "Dezember"},
                   {DemoSettings::RUSSIAN, "ВС", "Январь", "Март", "Декабрь"},
                   {DemoSettings::ARABIC, "Su", "January", "March", "December"},
                   {17, "Su", "January", "March", "December"}};
    Open();
    CGUICalendar* pkCalendar = m_kEnv.Find<CGUICalendar>(OBJ_CALENDAR);
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iLanguage);
        m_pkScreen->SetLanguage(rkCase.iLanguage);
        EXPECT_EQ(rkCase.pcSunday, ToStd(pkCalendar->GetDayText(0)));
        EXPECT_EQ(rkCase.pcJanuary, ToStd(pkCalendar->GetMonthText(0)));
        EXPECT_EQ(rkCase.pcMarch, ToStd(pkCalendar->GetMonthText(2)));
        EXPECT_EQ(rkCase.pcDecember, ToStd(pkCalendar->GetMonthText(11)));
    }
}

TEST_F(DemoAdvancedTest, KnobAndSliderFollowEachOtherWithOneNotificationEachWay)
{
    Open();
    CountingObserver kKnob, kSlider;
    Knob()->GetDataPoolConnector()->AddObserver(&kKnob);
    Slider()->GetDataPoolConnector()->AddObserver(&kSlider);

    Knob()->SetValue(CGUIValue(20));
    EXPECT_EQ(20, Slider()->GetRange().GetValue());
    EXPECT_EQ("20", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CIRC_TEXT)));
    EXPECT_EQ(1, kKnob.m_iCount);
    EXPECT_EQ(1, kSlider.m_iCount);

    Slider()->SetValue(CGUIValue(-30));
    EXPECT_EQ(-30, Knob()->GetRange().GetValue());
    EXPECT_EQ("-30", TextOf(m_kEnv.Find<CGUIBaseTextField>(OBJ_CIRC_TEXT)));
    EXPECT_EQ(2, kKnob.m_iCount);
    EXPECT_EQ(2, kSlider.m_iCount);

    // The coupling goes on after a round in each direction.
    Knob()->SetValue(CGUIValue(7));
    EXPECT_EQ(7, Slider()->GetRange().GetValue());
}

TEST_F(DemoAdvancedTest, ToggleKnobInvertsTheAxisControl)
{
    Open();
    const bool bBefore = Knob()->GetAxisControl();
    m_pkScreen->HandleCallAPI("ToggleKnob", "");
    EXPECT_NE(bBefore, Knob()->GetAxisControl());
    m_pkScreen->HandleCallAPI("ToggleKnob", "");
    EXPECT_EQ(bBefore, Knob()->GetAxisControl());
}

TEST_F(DemoAdvancedTest, TheGaugeMovesLinearlyOverTwoSecondsAndTheWheelFollows)
{
    Open();
    ASSERT_EQ(0, GaugeValue());
    CountingObserver kWheel;
    Wheel()->GetDataPoolConnector()->AddObserver(&kWheel);
    m_pkScreen->HandleCallAPI("HighWheel", "");
    ASSERT_NE(nullptr, m_pkScreen->GetGaugeAnimation());
    for (unsigned int t = 100; t <= 2000; t += 100)
    {
        m_kEnv.Advance(100);
        EXPECT_EQ(static_cast<int>(300u * t / 2000u), GaugeValue()) << t << " ms";
    }
    EXPECT_EQ(300, GaugeValue());
    EXPECT_EQ("300", ToStd(Wheel()->GetCurrentValue()));
    // The wheel has an entry for every value of the gauge (0 to 300 in steps
    // of 1): it follows each of the 20 steps of 15 once.
    EXPECT_EQ(20, kWheel.m_iCount);
    EXPECT_EQ(300, kWheel.m_iLast);

    // And the other way: the wheel moves the gauge.
    Wheel()->SetValue(CGUIValue(150));
    EXPECT_EQ(150, GaugeValue());
}

TEST_F(DemoAdvancedTest, ASecondPresetWithinTwoSecondsRestartsFromTheGaugesValue)
{
    Open();
    m_pkScreen->HandleCallAPI("HighWheel", "");
    GaugeAnimation* pkFirst = m_pkScreen->GetGaugeAnimation();
    m_kEnv.Run(1000, 100);
    ASSERT_EQ(150, GaugeValue());

    m_pkScreen->HandleCallAPI("LowWheel", "");
    GaugeAnimation* pkSecond = m_pkScreen->GetGaugeAnimation();
    ASSERT_NE(nullptr, pkSecond);
    EXPECT_EQ(1u, m_kEnv.Animations().GetAllAnimations().GetQuantity()) << "the first one is deleted";
    EXPECT_NE(pkFirst, nullptr);
    EXPECT_EQ(150, pkSecond->GetStartValue());
    EXPECT_EQ(0, pkSecond->GetTargetValue());
    m_kEnv.Advance(1000);
    EXPECT_EQ(75, GaugeValue());
    m_kEnv.Run(1000, 100);
    EXPECT_EQ(0, GaugeValue());

    m_pkScreen->HandleCallAPI("MiddleWheel", "");
    m_kEnv.Run(2000, 100);
    EXPECT_EQ(150, GaugeValue());
}

TEST_F(DemoAdvancedTest, TheGaugeAnimationGoesWithTheScreen)
{
    Open();
    m_pkScreen->HandleCallAPI("HighWheel", "");
    m_kEnv.Advance(500);
    m_pkScreen.reset();
    EXPECT_EQ(0u, m_kEnv.Animations().GetAllAnimations().GetQuantity());
    // The dialog goes next, as after "Clean"; the timer runs on over it.
    m_kEnv.Remove(DLG_ADVANCED);
    m_kEnv.Run(2000, 100);
}

TEST(DemoAdvancedScreen, AnAnimationWhoseGaugeWentFirstStepsNothing)
{
    // A dialog deleted under an open screen: the handler's policy deletes
    // the gauge's animation, or stops it; either way no step reaches the
    // gauge and the screen forgets the animation.
    for (auto ePolicy : {CGUIAnimationHandler::DP_STOP, CGUIAnimationHandler::DP_REMOVE})
    {
        SCOPED_TRACE(static_cast<int>(ePolicy));
        DemoTest::CDemoDialogEnv kEnv(DLG_ADVANCED);
        kEnv.Animations().SetDeletionPolicy(ePolicy);
        DemoAdvanced kScreen(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        kScreen.Init(0);
        kScreen.HandleCallAPI("HighWheel", "");
        kEnv.Advance(500);
        kScreen.DeInit(); // the observers point into the dialog
        kScreen.HandleCallAPI("MiddleWheel", "");
        kEnv.Remove(DLG_ADVANCED);
        kEnv.Run(2000, 100);
        if (ePolicy == CGUIAnimationHandler::DP_REMOVE)
        {
            EXPECT_EQ(nullptr, kScreen.GetGaugeAnimation());
        }
    }
}

TEST(DemoAdvancedScreen, MissingObjectsLeaveOutOnlyTheirPart)
{
    // No clock: the time reads 0, so the root's stored time becomes midnight.
    {
        DemoTest::CDemoDialogEnv kEnv(DLG_ADVANCED);
        kEnv.Remove(OBJ_CLOCK);
        DemoAdvanced kScreen(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        kScreen.Init(23400);
        EXPECT_EQ(0u, kScreen.GetTime());
        EXPECT_EQ(nullptr, kScreen.GetClockObserver());
        EXPECT_NE(nullptr, kScreen.GetCalendarObserver());
    }
    // A knob without circular slider: no knob observer; the gauge step still
    // sets the knob to -5.
    {
        DemoTest::CDemoDialogEnv kEnv(DLG_ADVANCED);
        kEnv.Remove(OBJ_CIRC_SLIDER);
        kEnv.Find<CGUIKnob>(OBJ_KNOB)->SetValue(CGUIValue(30));
        DemoAdvanced kScreen(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        kScreen.Init(0);
        EXPECT_EQ(nullptr, kScreen.GetKnobObserver());
        EXPECT_NE(nullptr, kScreen.GetGaugeObserver());
        EXPECT_EQ(-5, kEnv.Find<CGUIKnob>(OBJ_KNOB)->GetRange().GetValue());
        EXPECT_EQ("", TextOf(kEnv.Find<CGUIBaseTextField>(OBJ_CIRC_TEXT)));
    }
    // No gauge: the presets animate nothing, and no wheel coupling exists.
    {
        DemoTest::CDemoDialogEnv kEnv(DLG_ADVANCED);
        kEnv.Remove(GAUGE_ANIMATED);
        DemoAdvanced kScreen(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        kScreen.Init(0);
        EXPECT_EQ(nullptr, kScreen.GetGaugeObserver());
        kScreen.HandleCallAPI("HighWheel", "");
        kEnv.Run(2100, 100);
        EXPECT_EQ("0", ToStd(kEnv.Find<CGUIWheel>(VERTICAL_WHEEL)->GetCurrentValue()));
    }
    // No dialog at all: nothing is wired up, every call is harmless.
    {
        DemoTest::CDemoDialogEnv kEnv;
        DemoAdvanced kScreen(CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR);
        kScreen.Init(100);
        kScreen.SetLanguage(DemoSettings::GERMAN);
        kScreen.HandleCallAPI("ToggleKnob", "");
        kScreen.HandleCallAPI("LowWheel", "");
        kEnv.Run(500, 100);
        EXPECT_EQ(0u, kScreen.GetTime());
        EXPECT_EQ(nullptr, kScreen.GetDialog());
    }
}
