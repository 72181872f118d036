// Command behaviours: the hook table, the single, multi, toggle and
// conditional behaviours reacting to events and data-pool notifications,
// and commands shared between behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIConditionalBehaviour.h"
#include "GUIDataPool.h"
#include "GUIMultiCmdBehaviour.h"
#include "GUISingleCmdBehaviour.h"
#include "GUIToggleBehaviour.h"

#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;
using BehaviourTest::CCountingCommand;
using BehaviourTest::CountingPtr;
using BehaviourTest::NameOf;
using BehaviourTest::Runs;
using TestSupport::CProbe;

typedef std::vector<std::string> Journal;

namespace
{

// Casts a plain number to a data-pool entry id, so the cases can name entries as 0, 1 and 2; the
// value is passed through unchecked.
DataPoolResource_t DP(int iID)
{
    return static_cast<DataPoolResource_t>(iID);
}

/// Records the types its hooks hand on.
class CTypeRecorder : public CGUICmdBehaviour
{
public:
    // Records the type instead of queuing a command, so the hooks inherited from CGUICmdBehaviour
    // can be watched; each hook under test is expected to call this with its own type.
    void ExecuteCommand(const BehaviourType_t& eType) override { m_kTypes.push_back(eType); }
    // Types in the order they arrived; a hook that hands nothing on leaves this empty.
    std::vector<int> m_kTypes;
};

// One hook per row: a label for failure messages, a call that returns what the hook answered, and
// the type the recorder should then hold.
struct HookCase_t
{
    const char* pcHook;
    std::function<bool(CGUIBehaviour&)> fnCall;
    int iType; ///< -1: the hook hands nothing on
};

TEST(CmdBehaviourHooks, EachHookHandsOnItsTypeAndDeclinesTheEvent)
{
    // The argument values are arbitrary; only the scroll delta decides which type a hook hands on.
    const float v = 3.0f;
    const bool b = false;
    const unsigned int u = 0;
    const GUIKeyIdentifier_t k = static_cast<GUIKeyIdentifier_t>(0);
    CGUIObject* const pkNone = nullptr;
    // Void lets hooks that return nothing sit in the same table; the wrapper always answers false,
    // so for those rows only the recorded type is really checked.
    auto Void = [](std::function<void(CGUIBehaviour&)> fnCall) {
        return [fnCall](CGUIBehaviour& rkB) {
            fnCall(rkB);
            return false;
        };
    };
    // In the scroll rows a delta of -1 hands on BT_WHEEL_UP, while both 0 and 2 hand on
    // BT_WHEEL_DOWN, with the boolean flag making no difference; DoMouseMove and DoUserEvent are
    // expected to hand on nothing.
    const HookCase_t akCases[] = {
        {"DoClick", [&](CGUIBehaviour& r) { return r.DoClick(v, v); }, BT_CLICK},
        {"DoLongClick", [&](CGUIBehaviour& r) { return r.DoLongClick(v, v); }, BT_LONG_CLICK},
        {"DoDoubleClick", [&](CGUIBehaviour& r) { return r.DoDoubleClick(v, v); }, BT_DOUBLE_CLICK},
        {"DoButtonDown", [&](CGUIBehaviour& r) { return r.DoButtonDown(v, v); }, BT_BUTTON_DOWN},
        {"DoButtonUp", [&](CGUIBehaviour& r) { return r.DoButtonUp(v, v); }, BT_BUTTON_UP},
        {"FocusPrevious", [&](CGUIBehaviour& r) { return r.FocusPrevious(pkNone, b); }, BT_FOCUS_PREVIOUS},
        {"FocusNext", [&](CGUIBehaviour& r) { return r.FocusNext(pkNone, b); }, BT_FOCUS_NEXT},
        {"Decrease", [&](CGUIBehaviour& r) { return r.Decrease(); }, BT_DECREASE},
        {"Increase", [&](CGUIBehaviour& r) { return r.Increase(); }, BT_INCREASE},
        {"DoDrag", [&](CGUIBehaviour& r) { return r.DoDrag(v, v, v, v); }, BT_DRAG},
        {"DoDragEnd", [&](CGUIBehaviour& r) { return r.DoDragEnd(v, v); }, BT_DRAGEND},
        {"DoMouseEnter", [&](CGUIBehaviour& r) { return r.DoMouseEnter(v, v); }, BT_MOUSE_ENTER},
        {"DoMouseLeave", [&](CGUIBehaviour& r) { return r.DoMouseLeave(v, v); }, BT_MOUSE_LEAVE},
        {"DoScroll -1", [&](CGUIBehaviour& r) { return r.DoScroll(v, v, -1.0f, b); }, BT_WHEEL_UP},
        {"DoScroll 0", [&](CGUIBehaviour& r) { return r.DoScroll(v, v, 0.0f, b); }, BT_WHEEL_DOWN},
        {"DoScroll 2", [&](CGUIBehaviour& r) { return r.DoScroll(v, v, 2.0f, true); }, BT_WHEEL_DOWN},
        {"DoKeyDown", [&](CGUIBehaviour& r) { return r.DoKeyDown(k, u); }, BT_KEY_DOWN},
        {"DoKeyUp", [&](CGUIBehaviour& r) { return r.DoKeyUp(k, u); }, BT_KEY_UP},
        {"DoChar", [&](CGUIBehaviour& r) { return r.DoChar(u, k, u); }, BT_CHAR},
        {"GetFocus", Void([](CGUIBehaviour& r) { r.GetFocus(); }), BT_GETFOCUS},
        {"LoseFocus", Void([](CGUIBehaviour& r) { r.LoseFocus(); }), BT_LOSEFOCUS},
        {"OnCreate", Void([](CGUIBehaviour& r) { r.OnCreate(); }), BT_ONCREATE},
        {"OnDelete", Void([](CGUIBehaviour& r) { r.OnDelete(); }), BT_ONDELETE},
        {"OnShow", Void([](CGUIBehaviour& r) { r.OnShow(); }), BT_ONSHOW},
        {"OnHide", Void([](CGUIBehaviour& r) { r.OnHide(); }), BT_ONHIDE},
        {"DoScale", [&](CGUIBehaviour& r) { return r.DoScale(v); }, BT_SCALE},
        {"OnDataPool", Void([](CGUIBehaviour& r) { r.OnDataPool(DP(1)); }), BT_ONDATAPOOL},
        {"DoMouseMove", [&](CGUIBehaviour& r) { return r.DoMouseMove(v, v); }, -1},
        {"DoUserEvent", [&](CGUIBehaviour& r) { return r.DoUserEvent(nullptr); }, -1},
    };
    for (const HookCase_t& rkCase : akCases)
    {
        // A fresh recorder for each row, so types recorded by one hook cannot show up in the next
        // row's check.
        std::unique_ptr<CTypeRecorder> pkRecorder(new CTypeRecorder());
        // Every hook must answer false, so the event is not claimed by the command behaviour.
        EXPECT_FALSE(rkCase.fnCall(*pkRecorder)) << rkCase.pcHook;
        // An iType of -1 maps to an empty expectation; any other value to a one-element list.
        const std::vector<int> kExpected =
            rkCase.iType < 0 ? std::vector<int>() : std::vector<int>({rkCase.iType});
        EXPECT_EQ(kExpected, pkRecorder->m_kTypes) << rkCase.pcHook;
    }
}

class CmdBehaviourTest : public BehaviourFixture
{
protected:
    // Puts a 50 by 50 probe under the environment's root at (x, 10), journaling its own calls into
    // m_kObjectCalls; the default x of 10 puts the point (20, 20) inside it.
    CProbe* Probe(const std::string& kName, float x = 10)
    {
        return new CProbe(&m_kEnv.Root(), kName, x, 10, 50, 50, &m_kObjectCalls);
    }
    // Holds entries such as "p:Click 20,20", written by the probes themselves rather than by their
    // behaviours.
    Journal m_kObjectCalls;
};

TEST_F(CmdBehaviourTest, SingleQueuesItsCommandOnceAndTheObjectStillGetsTheClick)
{
    CProbe* pkProbe = Probe("p");
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    const CountingPtr pkClicked = Cmd(1);
    pkSingle->SetCmdForBehaviour(pkClicked, BT_CLICK);
    pkProbe->SetBehaviour(pkSingle);
    // The behaviour only queues the command, so m_uiDone rises only after Pass has run the queue.
    m_kEnv.Click(20, 20);
    Pass();
    EXPECT_EQ(1u, pkClicked->m_uiDone);
    // The behaviour does not swallow the click: the probe's own Click handler still journals it.
    EXPECT_NE(std::find(m_kObjectCalls.begin(), m_kObjectCalls.end(), "p:Click 20,20"), m_kObjectCalls.end());

    // Another type: a click queues nothing.
    const CountingPtr pkLong = Cmd(2);
    // The single behaviour holds one command and one type, and this call replaces both, so a click
    // now matches nothing and pkClicked stays at 1.
    pkSingle->SetCmdForBehaviour(pkLong, BT_LONG_CLICK);
    m_kEnv.Click(20, 20);
    Pass();
    // Runs lists the run counts of the given commands in argument order, separated by spaces.
    EXPECT_EQ("1 0", Runs({pkClicked, pkLong}));
}

TEST_F(CmdBehaviourTest, MultiRunsTheSlotOfEachTypeAndIgnoresTypesBeyondItsSlots)
{
    CProbe* pkProbe = Probe("p");
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    const CountingPtr pkClick = Cmd(0), pkPool = Cmd(27);
    pkMulti->SetCmdForBehaviour(pkClick, BT_CLICK);
    pkMulti->SetCmdForBehaviour(pkPool, BT_ONDATAPOOL);
    pkProbe->SetBehaviour(pkMulti);

    // Registering delivers the current value at once, so a single Pass is enough to run the
    // BT_ONDATAPOOL slot here.
    CGUIDataPool::Register(DP(1), pkProbe);
    Pass();
    EXPECT_EQ("0 1", Runs({pkClick, pkPool})) << "registering delivers the current value";
    m_kEnv.Click(20, 20);
    Pass();
    EXPECT_EQ("1 1", Runs({pkClick, pkPool}));
    CGUIDataPool::Set(DP(1), CGUIValue(5));
    Pass(); // delivery, after this pass's command phase
    // The second pass runs the command that the delivery queued; after one pass the count would
    // still read 1.
    Pass();
    EXPECT_EQ("1 2", Runs({pkClick, pkPool}));

    std::vector<std::string> kBefore;
    // Takes a snapshot of every slot from 0 to BT_DUMMY - 1, to show that the refused types at 160
    // and 161 overwrite none of them.
    for (int i = 0; i < BT_DUMMY; ++i) kBefore.push_back(NameOf(pkMulti->GetCmdForBehaviour(BehaviourType_t(i))));
    const int iAlive = CCountingCommand::ms_iAlive;
    // BT_DUMMY and 200 lie beyond the slots: the behaviour must release the command it was handed
    // instead of keeping it, which leaves the live count unchanged.
    pkMulti->SetCmdForBehaviour(CCountingCommand::Make(), BT_DUMMY);
    pkMulti->SetCmdForBehaviour(CCountingCommand::Make(), BehaviourType_t(200));
    EXPECT_EQ(iAlive, CCountingCommand::ms_iAlive) << "the refused commands are released";
    for (int i = 0; i < BT_DUMMY; ++i)
    {
        EXPECT_EQ(kBefore[i], NameOf(pkMulti->GetCmdForBehaviour(BehaviourType_t(i)))) << "slot " << i;
    }
    // Executing the out-of-range type must queue nothing at all.
    pkMulti->ExecuteCommand(BT_DUMMY);
    EXPECT_EQ(0u, GETCMDHDL.GetNumberOfQueuedCommands());
}

TEST_F(CmdBehaviourTest, ToggleAlternatesFromItsInitialStateOnClicksOnly)
{
    CProbe* pkProbe = Probe("p");
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    const CountingPtr pkOn = Cmd(1), pkOff = Cmd(2);
    pkToggle->SetTrueCommand(pkOn);
    pkToggle->SetFalseCommand(pkOff);
    pkProbe->SetBehaviour(pkToggle);

    m_kEnv.Click(20, 20);
    Pass();
    EXPECT_EQ("1 0", Runs({pkOn, pkOff})) << "initial state false: the true command first";
    // After one click the current state is already true, so from here each click goes on
    // alternating. Each click flips the current state and runs the command for the new state:
    // false, then true, then false, which ends in the state checked at 190.
    pkToggle->SetInitialState(true);
    for (const char* pcRuns : {"1 1", "2 1", "2 2"})
    {
        m_kEnv.Click(20, 20);
        Pass();
        EXPECT_EQ(pcRuns, Runs({pkOn, pkOff}));
    }
    EXPECT_FALSE(pkToggle->GetCurrentState());
    EXPECT_TRUE(pkToggle->GetInitialState());

    // Other events do not flip the state; an unset command runs nothing.
    pkToggle->DoLongClick(0, 0);
    pkToggle->OnDataPool(DP(1));
    // With the true command unset, the next click still flips the state to true but queues
    // nothing, so the counts stay at "2 2".
    pkToggle->SetTrueCommand(CGUICommandPtr());
    m_kEnv.Click(20, 20);
    Pass();
    EXPECT_EQ("2 2", Runs({pkOn, pkOff}));
    EXPECT_TRUE(pkToggle->GetCurrentState());
}

// One comparison: what goes into the pool cell, what the behaviour stores, the operation as a raw
// int (so codes outside the named ones can be passed), and whether the command should run.
struct ConditionCase_t
{
    CGUIValue kInPool;
    CGUIValue kStored;
    int iOperation;
    bool bRuns;
};

TEST_F(CmdBehaviourTest, ConditionalComparesTheCellWithTheStoredValue)
{
    typedef CGUIConditionalBehaviour C;
    // Codes 6 and 255 are expected to run nothing. In the mixed-type rows the pool's text "7"
    // compares as greater than 5, 5.25 compares equal to the integer 5, and 5 compares equal to
    // the text "5".
    const ConditionCase_t akCases[] = {
        {CGUIValue(3), CGUIValue(5), C::OP_LESS, true},
        {CGUIValue(5), CGUIValue(5), C::OP_LESS, false},
        {CGUIValue(5), CGUIValue(5), C::OP_LESS_EQUAL, true},
        {CGUIValue(6), CGUIValue(5), C::OP_LESS_EQUAL, false},
        {CGUIValue(5), CGUIValue(5), C::OP_EQUAL, true},
        {CGUIValue(4), CGUIValue(5), C::OP_EQUAL, false},
        {CGUIValue(4), CGUIValue(5), C::OP_NOT_EQUAL, true},
        {CGUIValue(5), CGUIValue(5), C::OP_NOT_EQUAL, false},
        {CGUIValue(5), CGUIValue(5), C::OP_GREATER_EQUAL, true},
        {CGUIValue(4), CGUIValue(5), C::OP_GREATER_EQUAL, false},
        {CGUIValue(6), CGUIValue(5), C::OP_GREATER, true},
        {CGUIValue(5), CGUIValue(5), C::OP_GREATER, false},
        {CGUIValue(5), CGUIValue(5), 6, false},
        {CGUIValue(5), CGUIValue(5), 255, false},
        // The pool's value is taken in the stored value's type.
        {CGUIValue("7"), CGUIValue(5), C::OP_GREATER, true},
        {CGUIValue(5.25), CGUIValue(5), C::OP_EQUAL, true},
        {CGUIValue(5), CGUIValue("5"), C::OP_EQUAL, true},
    };
    // The behaviour reads cell (1, 0); cell (0, 0) holds a decoy.
    CGUIDataPool::SetQuantity(DP(2), 2, 1, false);
    // The decoy 1000 at (0, 0) makes a read of the wrong cell visible, and the default-index check
    // at 268 relies on it.
    CGUIDataPool::Set(DP(2), CGUIValue(1000), 0, 0);
    for (const ConditionCase_t& rkCase : akCases)
    {
        const std::string kCase = TestSupport::ToStd(rkCase.kInPool.ToString()) + " op " +
                                  std::to_string(rkCase.iOperation) + " " +
                                  TestSupport::ToStd(rkCase.kStored.ToString());
        // A fresh behaviour per case, attached to no object, so no state carries over; the
        // unique_ptr deletes it at the end of the iteration.
        std::unique_ptr<C> pkConditional(new C());
        pkConditional->SetDataPoolID(DP(2));
        pkConditional->SetIndex(1, 0);
        pkConditional->SetOperation(static_cast<C::Operation_t>(rkCase.iOperation));
        pkConditional->SetValue(rkCase.kStored);
        // A new command per case, so m_uiDone starts at 0 and counts this case only.
        const CountingPtr pkMet = Cmd(1);
        pkConditional->SetCommand(pkMet);
        CGUIDataPool::Set(DP(2), rkCase.kInPool, 1, 0);
        pkConditional->OnDataPool(DP(1)); // which entry changed is not looked at
        Pass();
        EXPECT_EQ(rkCase.bRuns ? 1u : 0u, pkMet->m_uiDone) << kCase;
    }

    // Clicks do nothing; the dummy entry never runs.
    std::unique_ptr<C> pkConditional(new C());
    const CountingPtr pkMet = Cmd(1);
    pkConditional->SetOperation(C::OP_EQUAL);
    pkConditional->SetCommand(pkMet);
    // No data-pool id has been set yet, so this notice runs nothing; the check at 265 covers it
    // together with the click.
    pkConditional->OnDataPool(DP(0));
    pkConditional->SetDataPoolID(DP(2));
    pkConditional->SetValue(CGUIValue(1000));
    // A click is not a data-pool notice, so nothing is queued even though the stored value now
    // matches cell (0, 0).
    pkConditional->DoClick(0, 0);
    Pass();
    EXPECT_EQ(0u, pkMet->m_uiDone);
    // SetIndex was never called, so the behaviour reads cell (0, 0), which holds the decoy 1000
    // and equals the stored 1000.
    pkConditional->OnDataPool(DP(2));
    Pass();
    EXPECT_EQ(1u, pkMet->m_uiDone) << "cell (0, 0) by default";
}

TEST_F(CmdBehaviourTest, ConditionalOnAnObjectRunsAfterTheDataPoolDelivers)
{
    CProbe* pkProbe = Probe("p");
    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    pkConditional->SetDataPoolID(DP(1));
    pkConditional->SetOperation(CGUIConditionalBehaviour::OP_GREATER);
    pkConditional->SetValue(CGUIValue(10));
    const CountingPtr pkHigh = Cmd(1);
    pkConditional->SetCommand(pkHigh);
    pkProbe->SetBehaviour(pkConditional);
    // The probe's notices reach its behaviour, which reads entry 1 itself.
    CGUIDataPool::Register(DP(1), pkProbe);
    CGUIDataPool::Set(DP(1), CGUIValue(11));
    Pass();
    // 11 > 10: the delivery happens after the first pass's command phase, and the queued command
    // runs on the second pass.
    Pass();
    EXPECT_EQ(1u, pkHigh->m_uiDone);
    CGUIDataPool::Set(DP(1), CGUIValue(9));
    Pass();
    Pass();
    // 9 is not greater than 10, so the count stays at 1.
    EXPECT_EQ(1u, pkHigh->m_uiDone);
}

TEST_F(CmdBehaviourTest, ACommandSharedByBehavioursRunsForEachAndIsDeletedOnce)
{
    const int iAlive = CCountingCommand::ms_iAlive;
    CountingPtr pkShared = Cmd(1);
    CProbe* pkFirst = Probe("a", 10);
    CProbe* pkSecond = Probe("b", 100);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(pkShared, BT_CLICK);
    pkFirst->SetBehaviour(pkSingle);
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    // The same command sits in two slots of the multi behaviour as well as in the single
    // behaviour, three references in all.
    pkMulti->SetCmdForBehaviour(pkShared, BT_CLICK);
    pkMulti->SetCmdForBehaviour(pkShared, BT_BUTTON_UP);
    pkSecond->SetBehaviour(pkMulti);
    // The clone keeps the type; deleting it must not release the shared command, which the live
    // count at 315 confirms.
    CGUIBehaviourDecorator* pkClone = pkSingle->Clone();
    EXPECT_EQ(BT_CLICK, static_cast<CGUISingleCmdBehaviour*>(pkClone)->GetBehaviourType());
    delete pkClone;

    m_kEnv.Click(20, 20);
    // x = 110 falls inside the second probe, which spans 100 to 150.
    m_kEnv.Click(110, 20);
    Pass();
    // One click run from the single behaviour, plus two from the multi behaviour, since the
    // environment's click also gives a button-up and both slots hold the command.
    EXPECT_EQ(3u, pkShared->m_uiDone) << "queued once per behaviour and type";
    // Deleting the objects deletes their behaviours, but pkShared still holds the command, so one
    // instance stays alive.
    delete pkFirst;
    delete pkSecond;
    EXPECT_EQ(iAlive + 1, CCountingCommand::ms_iAlive);
    // Dropping the last reference deletes the command exactly once; a second deletion would push
    // the count below iAlive.
    pkShared = CountingPtr();
    EXPECT_EQ(iAlive, CCountingCommand::ms_iAlive);
}

} // namespace
