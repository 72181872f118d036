// Timer and animatable: intervals and lateness, one entry per animatable,
// changes of the list during Process, idle time and step mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUIAnimatable.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"

#include "TraceCapture.h"

namespace
{

/// An animatable that journals its calls and runs an optional action.
class CTimerProbe : public CGUIAnimatable
{
public:
    CTimerProbe(std::string kName, std::vector<std::string>* pkJournal) : m_kName(kName), m_pkJournal(pkJournal) {}
    void DoAnimate(const float& vTimes) override
    {
        m_kTimes.push_back(vTimes);
        if (m_pkJournal) m_pkJournal->push_back(m_kName);
        if (m_kAction) m_kAction();
    }
    std::string m_kName;
    std::vector<std::string>* m_pkJournal;
    std::vector<float> m_kTimes;
    std::function<void()> m_kAction;
};

/// A fresh timer in step mode at time 0 for every test.
class GuiTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkTimer = &CGUIComponentManager::GetInstance().GetTimer();
        m_pkTimer->SetStepMode(true);
    }
    void TearDown() override { CGUITimer::DeleteInstance(); }
    void Advance(unsigned int uiMs)
    {
        m_pkTimer->SetStepDuration(uiMs);
        m_pkTimer->NextTick();
    }
    CGUITimer* m_pkTimer = nullptr;
    std::vector<std::string> m_kJournal;
};

TEST_F(GuiTimerTest, LateCallbackGetsItsIntervalCountAndRestartsTheFullInterval)
{
    CTimerProbe kProbe("a", &m_kJournal);
    m_pkTimer->AddAnimationCallback(20, &kProbe);
    Advance(30);
    m_pkTimer->Process();
    ASSERT_EQ(kProbe.m_kTimes.size(), 1u);
    EXPECT_FLOAT_EQ(kProbe.m_kTimes[0], 1.5f);
    // The lateness is not carried over: the next call is due 20 ms later.
    Advance(10);
    m_pkTimer->Process();
    EXPECT_EQ(kProbe.m_kTimes.size(), 1u);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 10u);
    Advance(10);
    m_pkTimer->Process();
    ASSERT_EQ(kProbe.m_kTimes.size(), 2u);
    EXPECT_FLOAT_EQ(kProbe.m_kTimes[1], 1.0f);
}

TEST_F(GuiTimerTest, OneEntryPerAnimatableAndZeroIntervalIgnored)
{
    CTimerProbe kProbe("a", &m_kJournal);
    EXPECT_FALSE(kProbe.IsAnimating());
    m_pkTimer->AddAnimationCallback(50, &kProbe);
    m_pkTimer->AddAnimationCallback(7, &kProbe);
    m_pkTimer->AddAnimationCallback(0, &kProbe);
    EXPECT_TRUE(kProbe.IsAnimating());
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 7u);
    m_pkTimer->RemoveAnimationCallback(&kProbe);
    EXPECT_FALSE(m_pkTimer->IsAnimating(&kProbe));
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 1000u);
    m_pkTimer->RemoveAnimationCallback(&kProbe);  // harmless
}

TEST_F(GuiTimerTest, DestroyedAnimatableLosesItsCallback)
{
    {
        CTimerProbe kProbe("a", &m_kJournal);
        m_pkTimer->AddAnimationCallback(10, &kProbe);
    }
    Advance(10);
    m_pkTimer->Process();  // would call a destroyed object under ASan
    EXPECT_TRUE(m_kJournal.empty());
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 1000u);
}

TEST_F(GuiTimerTest, ChangesDuringProcessNeitherSkipNorRepeatOthers)
{
    // New entries go to the front; so a, b, c are walked c, b, a.
    CTimerProbe a("a", &m_kJournal), b("b", &m_kJournal), c("c", &m_kJournal), n("new", &m_kJournal);
    m_pkTimer->AddAnimationCallback(10, &a);
    m_pkTimer->AddAnimationCallback(10, &b);
    m_pkTimer->AddAnimationCallback(10, &c);
    // c removes itself and adds a newcomer at the front (into the gap it
    // left); b removes a, which has not been served yet.
    c.m_kAction = [&] {
        m_pkTimer->RemoveAnimationCallback(&c);
        m_pkTimer->AddAnimationCallback(10, &n);
    };
    b.m_kAction = [&] { m_pkTimer->RemoveAnimationCallback(&a); };
    Advance(10);
    m_pkTimer->Process();
    EXPECT_EQ(m_kJournal, (std::vector<std::string>{"c", "b"}));
    // The newcomer is served from the next Process on, on its own schedule.
    m_kJournal.clear();
    Advance(10);
    m_pkTimer->Process();
    EXPECT_EQ(m_kJournal, (std::vector<std::string>{"new", "b"}));
}

TEST_F(GuiTimerTest, AnimatableDeletingItselfInsideDoAnimate)
{
    CTimerProbe* pkSelf = new CTimerProbe("self", &m_kJournal);
    CTimerProbe kOther("other", &m_kJournal);
    m_pkTimer->AddAnimationCallback(5, &kOther);
    m_pkTimer->AddAnimationCallback(5, pkSelf);
    pkSelf->m_kAction = [pkSelf] { delete pkSelf; };
    Advance(5);
    m_pkTimer->Process();
    EXPECT_EQ(m_kJournal, (std::vector<std::string>{"self", "other"}));
}

TEST_F(GuiTimerTest, StepModeClockMovesOnlyByTicksAndAlwaysMoves)
{
    const unsigned int uiStart = m_pkTimer->GetTime();
    EXPECT_EQ(m_pkTimer->GetTime(), uiStart);
    EXPECT_EQ(m_pkTimer->GetStepDuration(), 20u);
    m_pkTimer->NextTick();
    EXPECT_EQ(m_pkTimer->GetTime(), uiStart + 20u);
    // A step of 0 would freeze the clock for ever; it still advances.
    m_pkTimer->SetStepDuration(0);
    m_pkTimer->NextTick();
    EXPECT_EQ(m_pkTimer->GetTime(), uiStart + 21u);
}

TEST_F(GuiTimerTest, DefaultAnimatableOperationsOnlyLog)
{
    TestSupport::CTraceCapture kTrace;
    CGUIAnimatable kPlain;
    kPlain.DoAnimate(1.0f);
    kPlain.StartAnimation();
    kPlain.StopAnimation();
    EXPECT_TRUE(kTrace.Contains(" GUIAnimatable's default DoAnimate() method has just been called. \n"));
    EXPECT_TRUE(kTrace.Contains("default StartAnimation() method"));
    EXPECT_TRUE(kTrace.Contains("default StopAnimation() method"));
}

} // namespace
