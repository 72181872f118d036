// The auto-repeat behaviour on the timer's step-mode clock: scripts of
// presses, releases and drags against the times at which the object is
// clicked, a phase across the clock's 32-bit wrap, and a behaviour that its
// own repeated click destroys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUIAutoRepeatBehaviour.h"

#include "test_behaviour_support.h"

using TestSupport::CInputTestEnv;
using TestSupport::CProbe;
using TestSupport::Mouse;

namespace
{

typedef std::vector<unsigned int> Times;

enum ScriptAction_t
{
    PRESS,        ///< on the object
    RELEASE,      ///< on the object
    MOVE_AWAY,    ///< far off the object, a drag
    RELEASE_AWAY, ///< off the object
};

struct ScriptStep_t
{
    unsigned int uiAt; ///< ms after the press
    ScriptAction_t eAction;
};

struct RepeatCase_t
{
    const char* pcName;
    std::function<CGUIBehaviourDecorator*()> fnMake;
    std::vector<ScriptStep_t> kScript;
    Times kClicks; ///< ms after the press
    unsigned int uiPressClock; ///< the clock at the press; 0: where the environment starts
};

CGUIAutoRepeatBehaviour* Defaults()
{
    return new CGUIAutoRepeatBehaviour();
}

CGUIAutoRepeatBehaviour* WithPhase()
{
    CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour();
    pkRepeat->AddAdditionalPhase(2000, 20);
    return pkRepeat;
}

/// Every 100 ms from uiFirst to uiLast.
Times Every100(unsigned int uiFirst, unsigned int uiLast)
{
    Times kTimes;
    for (unsigned int t = uiFirst; t <= uiLast; t += 100) kTimes.push_back(t);
    return kTimes;
}

Times Join(Times kFirst, const Times& kSecond)
{
    kFirst.insert(kFirst.end(), kSecond.begin(), kSecond.end());
    return kFirst;
}

/// Runs the script in 10 ms steps (one main-loop pass each) and 300 ms
/// beyond its last step; returns the click times after the press.
Times RunScript(const RepeatCase_t& rkCase)
{
    CInputTestEnv kEnv;
    // Moves the clock so the press happens at uiPressClock. From 0xFFFFFFFF - 1500 the clock wraps
    // to 0 about 1501 ms after the press, in the middle of the repeating.
    if (rkCase.uiPressClock != 0) kEnv.Advance(rkCase.uiPressClock - kEnv.Timer().GetTime());
    // The probe covers 10 to 60 on both axes, so (30,30) is on it and (300,200) is off it.
    CProbe* pkProbe = new CProbe(&kEnv.Root(), "p", 10, 10, 50, 50, nullptr);
    pkProbe->SetBehaviour(rkCase.fnMake());
    const unsigned int uiPress = kEnv.Timer().GetTime();
    Times kClicks;
    pkProbe->m_kAction = [&](const std::string& kCall) {
        // rfind with position 0 is a prefix test. The unsigned subtraction keeps the offsets right
        // when the clock has wrapped since the press.
        if (kCall.rfind("Click", 0) == 0) kClicks.push_back(kEnv.Timer().GetTime() - uiPress);
    };
    // The loop runs 300 ms past the last step so a repeat that keeps going after a release shows
    // up. The script must not be empty.
    const unsigned int uiEnd = rkCase.kScript.back().uiAt + 300;
    for (unsigned int t = 0; t <= uiEnd; t += 10)
    {
        CGUIEvent* pkEvent = nullptr;
        // At most one event is fed per 10 ms pass: if two steps share a time, the later one in the
        // script wins.
        for (const ScriptStep_t& rkStep : rkCase.kScript)
        {
            if (rkStep.uiAt != t) continue;
            switch (rkStep.eAction)
            {
            case PRESS: pkEvent = Mouse(ET_LBUTTONDOWN, 30, 30); break;
            case RELEASE: pkEvent = Mouse(ET_LBUTTONUP, 30, 30); break;
            case MOVE_AWAY: pkEvent = Mouse(ET_MOUSEMOVE, 300, 200); break;
            case RELEASE_AWAY: pkEvent = Mouse(ET_LBUTTONUP, 300, 200); break;
            }
        }
        // Passes without an event still run a main-loop pass, which is when the timer-driven
        // repeats can fire.
        pkEvent != nullptr ? kEnv.Feed(pkEvent) : kEnv.Idle();
        kEnv.Advance(10);
    }
    return kClicks;
}

TEST(AutoRepeatBehaviour, ScriptsGiveTheirClickTimes)
{
    // Times are offsets from the press. With the defaults, holding until 1450 gives 1100, 1200,
    // 1300 and 1400, and the release adds nothing. The wrap case must give exactly the same times
    // as the case before it.
    const RepeatCase_t akCases[] = {
        {"defaults: repeats from 1100 ms on, the release click is swallowed", &Defaults,
         {{0, PRESS}, {1450, RELEASE}}, Every100(1100, 1400), 0},
        {"release before the delay: one ordinary click", &Defaults, {{0, PRESS}, {500, RELEASE}}, {500}, 0},
        {"delay 0: never repeats", [] { return new CGUIAutoRepeatBehaviour(false, 0, 100); },
         {{0, PRESS}, {2000, RELEASE}}, {2000}, 0},
        {"interval 0: no repeated click, the release click swallowed",
         [] { return new CGUIAutoRepeatBehaviour(false, 1000, 0); }, {{0, PRESS}, {2000, RELEASE}}, {}, 0},
        {"long-click mode, short press: no click at all", [] { return new CGUIAutoRepeatBehaviour(true, 0, 100); },
         {{0, PRESS}, {300, RELEASE}}, {}, 0},
        {"long-click mode, long press: repeats after the long click",
         [] { return new CGUIAutoRepeatBehaviour(true, 0, 100); }, {{0, PRESS}, {1450, RELEASE}},
         Every100(1100, 1400), 0},
        {"a phase 2000 ms after the first one's start, every 20 ms", &WithPhase, {{0, PRESS}, {3170, RELEASE}},
         Join(Every100(1100, 3000), {3100, 3120, 3140, 3160}), 0},
        {"the same across the clock's wrap", &WithPhase, {{0, PRESS}, {3170, RELEASE}},
         Join(Every100(1100, 3000), {3100, 3120, 3140, 3160}), 0xFFFFFFFFu - 1500u},
        {"a drag that ends off the object stops repeating", &Defaults,
         {{0, PRESS}, {1250, MOVE_AWAY}, {1500, RELEASE_AWAY}}, Every100(1100, 1400), 0},
        {"a clone does not repeat", [] { return CGUIAutoRepeatBehaviour().Clone(); },
         {{0, PRESS}, {1450, RELEASE}}, {1450}, 0},
    };
    for (const RepeatCase_t& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.kClicks, RunScript(rkCase)) << rkCase.pcName;
    }
}

TEST(AutoRepeatBehaviour, DestroyedByItsOwnRepeatedClickItLeavesNoTimerCallback)
{
    CInputTestEnv kEnv;
    CProbe* pkProbe = new CProbe(&kEnv.Root(), "p", 10, 10, 50, 50, nullptr);
    // A 100 ms delay and a 50 ms interval give a second click well inside the 400 ms loop below.
    CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour(false, 100, 50);
    // Kept as a CGUIAnimatable so the timer can be asked about it after the probe is deleted.
    const CGUIAnimatable* pkAnimatable = pkRepeat;
    pkProbe->SetBehaviour(pkRepeat);
    int iClicks = 0;
    pkProbe->m_kAction = [&](const std::string& kCall) {
        // The probe is deleted from inside its own second click. If it were still running, the
        // repeat would go on clicking and iClicks would pass 2.
        if (kCall.rfind("Click", 0) == 0 && ++iClicks == 2) delete pkProbe;
    };
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 30, 30));
    for (int i = 0; i < 40; ++i)
    {
        kEnv.Advance(10);
        kEnv.Idle();
    }
    EXPECT_EQ(2, iClicks);
    EXPECT_FALSE(kEnv.Timer().IsAnimating(pkAnimatable));
    // The release is fed after the probe is gone.
    kEnv.Feed(Mouse(ET_LBUTTONUP, 30, 30));
}

} // namespace
