// The hotkeys and keyboard behaviours: the hotkey walk as a table of
// entries and key events, a click that closes the dialog mid-walk, the
// entry accessors and copies, and keys typed into edit controls by click,
// by slide and through the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIHotkeysBehaviour.h"
#include "GUIKeyboardBehaviour.h"
#include "GUIStandardIDs.h"

#include "TraceCapture.h"
#include "ZovStringText.h"
#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;
using BehaviourTest::CCountingCommand;
using BehaviourTest::CountingPtr;
using TestSupport::CProbe;
using TestSupport::CProbeComposite;

// Tests the hotkeys behaviour and the keyboard behaviour against probe objects that write every
// call they receive into a shared Journal of strings, which each test joins and compares. The
// hotkeys fixture builds a dialog with three children: a plain probe, one carrying a journalling
// decorator, and a disabled one with a decorator. Attach then installs a hotkeys behaviour built
// from a table of Entry_t rows on that dialog. The walk test sends one key event per case, runs
// Pass, and checks the answer, the journal, the run counts of two counting commands and the trace.
// The keyboard fixture owns an edit probe with ID 50 and builds buttons whose key behaviours type
// into it, either by target ID or through the focus.
typedef std::vector<std::string> Journal;

namespace
{

// Lets entry tables hold plain ints for object IDs; in the table, object 0 stands for an entry
// with a command and no object, and such an entry journals nothing.
ObjectHandle_t HotkeysBehavioursID(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

// Puts " | " only between lines, so {"a","b"} gives "a | b" and an empty journal gives "", which
// is what cases expecting no calls compare against.
std::string HotkeysBehavioursJoin(const Journal& rkJournal)
{
    std::string kText;
    for (const std::string& rkLine : rkJournal)
    {
        kText += (kText.empty() ? "" : " | ") + rkLine;
    }
    return kText;
}

/// A decorator that journals the calls the hotkeys make and answers m_bHandled.
class CJournalDecorator : public CGUIBehaviourDecorator
{
public:
    // Passes nullptr to the base, so nothing is wrapped and both overridden calls are answered by
    // Note alone.
    CJournalDecorator(const std::string& kName, Journal& rkJournal)
        : CGUIBehaviourDecorator(nullptr), m_kName(kName), m_rkJournal(rkJournal)
    {
    }
    // The coordinates are truncated to int, which is why the hotkeys' synthetic click journals as
    // "Click -1,-1".
    bool DoClick(const float& x, const float& y) override
    {
        return Note("Click " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    // The key is written as its integer value followed by the modifier bits, the format behind the
    // table's "KeyUp 1/1" for a shifted key-up.
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        return Note("KeyUp " + std::to_string(int(eKey)) + "/" + std::to_string(uiModifiers));
    }
    // Defaults to true, which makes obj2 and obj3 answer true through their decorators while the
    // probes underneath answer false.
    bool m_bHandled = true;

private:
    // Each call appends "<name>:<call>" and returns the current m_bHandled, so the journal and the
    // answer always come from the same place.
    bool Note(const std::string& kCall)
    {
        m_rkJournal.push_back(m_kName + ":" + kCall);
        return m_bHandled;
    }
    std::string m_kName;
    // Held by reference: every decorator and probe of a fixture writes into the one journal, so
    // the order of calls across objects shows in a single sequence.
    Journal& m_rkJournal;
};

// One row of AddHotKeyMap arguments, with fields in the order of its parameters; iObject becomes a
// handle through HotkeysBehavioursID and iCommand indexes m_apkCommands.
struct Entry_t
{
    GUIKeyIdentifier_t eKey;
    unsigned int uiModifiers;
    // The table expects a checked entry to fire only when the event's modifiers equal uiModifiers,
    // while an unchecked entry fires on any modifiers.
    bool bCheck;
    int iObject;
    // The table expects an abstract entry to call the target object itself rather than its
    // behaviour, even when that object is disabled.
    bool bAbstract;
    int iCommand; ///< tag of a counting command, -1 for none
    bool bActivated;
};

// Names the three children the fixture constructor builds, by the object IDs the entry tables use.
enum Target_t
{
    PLAIN,        ///< object 1: a probe answering false
    DECORATED,    ///< object 2: a probe answering false with a decorator answering true
    DISABLED,     ///< object 3: a disabled probe answering true, with a decorator
};

// One row of the walk table; pcName feeds SCOPED_TRACE so a failing expectation names its case.
struct HotkeyCase_t
{
    const char* pcName;
    std::vector<Entry_t> kEntries;
    bool bAlwaysHandled;
    // True sends DoKeyDown and false sends DoKeyUp, with the same key and modifiers.
    bool bKeyDown;
    GUIKeyIdentifier_t eKey;
    unsigned int uiModifiers;
    // The expected joined journal, where "" means no object was called.
    const char* pcJournal;
    const char* pcRuns; ///< runs of commands 0 and 1 after one pass
    bool bResult;
    const char* pcTrace; ///< part of the trace, or ""
};

/// The activation flags of the entries, in order, e.g. "0110".
std::string Activation(const CGUIHotkeysBehaviour& rkHotkeys)
{
    // Walks the list from GetBegin while the iterator is inside the list, so the flags come out in
    // insertion order; after the first and last entries are deactivated this gives "0110".
    std::string kFlags;
    for (auto kIt = rkHotkeys.GetHotKeyMaps().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kFlags += kIt->m_bActivated ? "1" : "0";
    }
    return kFlags;
}

// Shorthand for a non-abstract entry with modifiers 0 that are not checked, so it matches any
// modifiers; by default it has no command and is active.
Entry_t Map(GUIKeyIdentifier_t eKey, int iObject, int iCommand = -1, bool bActivated = true)
{
    return {eKey, 0, false, iObject, false, iCommand, bActivated};
}

class HotkeysTest : public BehaviourFixture
{
protected:
    // The dialog answers false itself, so any true answer must come from the hotkeys walk or a
    // mapped object.
    HotkeysTest()
    {
        m_pkDialog = new CProbeComposite(&m_kEnv.Root(), "dialog", 0, 0, 200, 200, &m_kJournal, 100);
        m_pkDialog->m_bHandled = false;
        // Nothing takes the focus in the main-loop passes (no journal lines).
        m_pkDialog->SetFocussable(false);
        // All three children overlap at the same spot, which does not matter because the hotkeys
        // address them by ID, never by position.
        auto Child = [&](const char* pcName, int iID, bool bHandled) {
            CProbe* pk = new CProbe(m_pkDialog, pcName, 0, 0, 10, 10, &m_kJournal, iID);
            pk->m_bHandled = bHandled;
            pk->SetFocussable(false);
            return pk;
        };
        Child("obj1", 1, false);
        // The decorator answers true over a probe that answers false, so a true result proves the
        // click went through the behaviour.
        Child("obj2", 2, false)->SetBehaviour(new CJournalDecorator("bhv2", m_kJournal));
        CProbe* pkDisabled = Child("obj3", 3, true);
        pkDisabled->SetBehaviour(new CJournalDecorator("bhv3", m_kJournal));
        // Disabled only after the behaviour is set; the table expects that a non-abstract entry
        // then reaches neither the probe nor its decorator.
        pkDisabled->SetDisabled(true);
    }

    // Each call builds a new hotkeys behaviour and hands it to the dialog, replacing the previous
    // one, so the walk test can call this once per case on the same dialog.
    CGUIHotkeysBehaviour* Attach(bool bAlwaysHandled, const std::vector<Entry_t>& rkEntries)
    {
        CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(bAlwaysHandled);
        for (const Entry_t& rkEntry : rkEntries)
        {
            CGUICommandPtr pkCommand;
            // A negative tag leaves the command pointer empty; only tags 0 and 1 index the array.
            if (rkEntry.iCommand >= 0) pkCommand = m_apkCommands[rkEntry.iCommand];
            pkHotkeys->AddHotKeyMap(rkEntry.eKey, rkEntry.uiModifiers, rkEntry.bCheck,
                                    HotkeysBehavioursID(rkEntry.iObject), rkEntry.bAbstract, pkCommand,
                                    rkEntry.bActivated);
        }
        m_pkDialog->SetBehaviour(pkHotkeys);
        return pkHotkeys;
    }

    Journal m_kJournal;
    CProbeComposite* m_pkDialog;
    // Two counting commands tagged 0 and 1, shared with whatever entries name them, so their
    // m_uiDone counts can be read after a pass.
    CountingPtr m_apkCommands[2] = {Cmd(0), Cmd(1)};
};

TEST_F(HotkeysTest, TheWalkClicksMappedObjectsQueuesCommandsAndAnswersAsTheTableSays)
{
    // Shift and control bits, combined with | in the case that checks modifiers which are not
    // equal.
    const unsigned int S = CGUIEvent::GKM_SHIFT, C = CGUIEvent::GKM_CONTROL;
    const HotkeyCase_t akCases[] = {
        {"decorated target: click at (-1,-1) through its behaviour, its answer", {Map(GK_ACTION, 2)}, false, true,
         GK_ACTION, 0, "bhv2:Click -1,-1", "0 0", true, ""},
        {"key-up goes to the behaviour's DoKeyUp", {Map(GK_ACTION, 2)}, false, false, GK_ACTION, S,
         "bhv2:KeyUp 1/1", "0 0", true, ""},
        {"plain target: its own click and answer", {Map(GK_ACTION, 1)}, false, true, GK_ACTION, 0,
         "obj1:Click -1,-1", "0 0", false, ""},
        {"a command is queued on the key-down", {Map(GK_ACTION, 1, 0)}, false, true, GK_ACTION, 0,
         "obj1:Click -1,-1", "1 0", true, ""},
        {"and again on the key-up", {Map(GK_ACTION, 1, 0)}, false, false, GK_ACTION, 0, "obj1:KeyUp 1", "1 0", true,
         ""},
        {"a command without an object", {Map(GK_ACTION, 0, 1)}, false, true, GK_ACTION, 0, "", "0 1", true, ""},
        {"an inactive entry first blocks the key", {Map(GK_ACTION, 1, 0, false), Map(GK_ACTION, 2, 1)}, false, true,
         GK_ACTION, 0, "", "0 0", false, ""},
        {"an inactive entry later: earlier work stays, the answer is false",
         {Map(GK_ACTION, 2, 0), Map(GK_ACTION, 1, -1, false), Map(GK_ACTION, 1, 1)}, false, true, GK_ACTION, 0,
         "bhv2:Click -1,-1", "1 0", false, ""},
        {"a missing object is named and the walk goes on", {Map(GK_ACTION, 99), Map(GK_ACTION, 2)}, false, true,
         GK_ACTION, 0, "bhv2:Click -1,-1", "0 0", true,
         "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID 99 for the key content 1 does "
         "not exist in the associated object.\n"},
        {"a disabled target gets nothing", {Map(GK_ACTION, 3)}, false, true, GK_ACTION, 0, "", "0 0", false, ""},
        {"always-handled counts it anyway", {Map(GK_ACTION, 3)}, true, true, GK_ACTION, 0, "", "0 0", true, ""},
        {"always-handled over a false answer", {Map(GK_ACTION, 1)}, true, true, GK_ACTION, 0, "obj1:Click -1,-1",
         "0 0", true, ""},
        {"an abstract target is called itself, disabled or not", {{GK_ACTION, 0, false, 3, true, -1, true}}, false,
         true, GK_ACTION, 0, "obj3:Click -1,-1", "0 0", true, ""},
        {"abstract key-up", {{GK_ACTION, 0, false, 3, true, -1, true}}, false, false, GK_ACTION, 0, "obj3:KeyUp 1",
         "0 0", true, ""},
        {"checked modifiers must be equal", {{GK_ACTION, S, true, 1, false, 0, true}}, false, true, GK_ACTION, S | C,
         "", "0 0", false, ""},
        {"checked modifiers that are equal", {{GK_ACTION, S, true, 1, false, 0, true}}, false, true, GK_ACTION, S,
         "obj1:Click -1,-1", "1 0", true, ""},
        {"unchecked modifiers match any", {{GK_ACTION, S, false, 1, false, -1, true}}, false, true, GK_ACTION, C,
         "obj1:Click -1,-1", "0 0", false, ""},
        {"another key matches nothing", {Map(GK_ACTION, 1, 0)}, false, true, GK_LEFT, 0, "", "0 0", false, ""},
        {"a key mapped twice acts on both in order", {Map(GK_ACTION, 2), Map(GK_ACTION, 1, 1)}, false, true,
         GK_ACTION, 0, "bhv2:Click -1,-1 | obj1:Click -1,-1", "0 1", true, ""},
        {"the last mapped object gives the answer", {Map(GK_ACTION, 2), Map(GK_ACTION, 1)}, false, true, GK_ACTION, 0,
         "bhv2:Click -1,-1 | obj1:Click -1,-1", "0 0", false, ""},
    };
    for (const HotkeyCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // Clearing the journal and the run counts after Attach keeps every case independent of the
        // ones before it.
        CGUIHotkeysBehaviour* pkHotkeys = Attach(rkCase.bAlwaysHandled, rkCase.kEntries);
        m_kJournal.clear();
        for (const CountingPtr& pkCommand : m_apkCommands) pkCommand->m_uiDone = 0;
        // A fresh capture per case, so a trace match or the absence of "ERROR: " refers to this
        // case alone.
        TestSupport::CTraceCapture kTrace;
        const bool bResult = rkCase.bKeyDown ? pkHotkeys->DoKeyDown(rkCase.eKey, rkCase.uiModifiers)
                                             : pkHotkeys->DoKeyUp(rkCase.eKey, rkCase.uiModifiers);
        // Queued commands run during the main-loop pass, so the run counts are compared only after
        // it.
        Pass();
        EXPECT_EQ(rkCase.bResult, bResult);
        EXPECT_EQ(rkCase.pcJournal, HotkeysBehavioursJoin(m_kJournal));
        // Runs formats the two counts separated by a space, e.g. "1 0" when only command 0 ran
        // once.
        EXPECT_EQ(rkCase.pcRuns, BehaviourTest::Runs({m_apkCommands[0], m_apkCommands[1]}));
        // A case that names a trace must find that text; every other case must log no error at
        // all.
        if (*rkCase.pcTrace != '\0')
        {
            EXPECT_TRUE(kTrace.Contains(rkCase.pcTrace));
        }
        else
        {
            EXPECT_FALSE(kTrace.Contains("ERROR: "));
        }
    }
}

TEST_F(HotkeysTest, AnOwnerThatIsNoCompositeLogsAnErrorOnEveryKey)
{
    CProbe* pkPlain = new CProbe(&m_kEnv.Root(), "plain", 0, 0, 10, 10, &m_kJournal, 5);
    pkPlain->SetFocussable(false);
    // The behaviour is made always-handled on purpose: both keys still answer false, so that flag
    // cannot hide the error path.
    CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(true);
    pkHotkeys->AddHotKeyMap(GK_ACTION, 0, false, HotkeysBehavioursID(5), true, m_apkCommands[0], true);
    pkPlain->SetBehaviour(pkHotkeys);
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(pkHotkeys->DoKeyDown(GK_ACTION, 0));
    EXPECT_FALSE(pkHotkeys->DoKeyUp(GK_ACTION, 0));
    Pass();
    const std::string kError =
        "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n";
    // Exactly two error lines are expected, one for the key-down and one for the key-up.
    EXPECT_EQ(2, std::count_if(kTrace.m_kLines.begin(), kTrace.m_kLines.end(), [&](const std::string& rkLine) {
                  return rkLine.find(kError) != std::string::npos;
              }));
    // No command is queued and no object is called when the owner is not a composite.
    EXPECT_EQ("0 0", BehaviourTest::Runs({m_apkCommands[0], m_apkCommands[1]}));
    EXPECT_TRUE(m_kJournal.empty());

    // A behaviour never attached to any object also answers false, and it logs a different error
    // from the non-composite owner.
    CGUIHotkeysBehaviour kLoose(true);
    EXPECT_FALSE(kLoose.DoKeyDown(GK_ACTION, 0));
    EXPECT_TRUE(kTrace.Contains("The associated object does not exist.\n"));
}

TEST_F(HotkeysTest, AKeyPressReachesTheHotkeysOfTheFocussedObjectsDialog)
{
    // A button inside the dialog has the focus: the key passes it and its
    // parent's hotkeys click the mapped button, whose command runs.
    CGUIButton* pkFocussed =
        new CGUIButton(m_pkDialog, 20, 20, 30, 30, Zov_String("F"), CGUICommandPtr(), HotkeysBehavioursID(10));
    // The mapped button, ID 11, carries command 0, while the focussed button has no command.
    new CGUIButton(m_pkDialog, 60, 20, 30, 30, Zov_String("OK"), m_apkCommands[0], HotkeysBehavioursID(11));
    Attach(false, {Map(GK_F1, 11)});
    // Layout runs before RequestFocus, and the assertion confirms the focus really moved before
    // any key is fed.
    m_kEnv.Layout();
    pkFocussed->RequestFocus();
    ASSERT_EQ(pkFocussed, m_kEnv.Handler().GetFocussedObject());
    // The key events go through the environment's handler rather than straight to the behaviour,
    // so they travel from the focussed button to the dialog.
    m_kEnv.Feed(TestSupport::Key(ET_KEYDOWN, GK_F1));
    m_kEnv.Feed(TestSupport::Key(ET_KEYUP, GK_F1));
    Pass();
    // One run after a full key-down and key-up pair through the handler.
    EXPECT_EQ(1u, m_apkCommands[0]->m_uiDone);
}

TEST_F(HotkeysTest, AClickThatClosesTheDialogEndsTheWalk)
{
    // The first mapped object deletes the dialog, and with it the hotkeys;
    // the walk must stop without touching the list (ASan watches), and the
    // command of the entry in hand still runs.
    bool bDestroyed = false;
    // The cast holds because the fixture built object 1 as a CProbe.
    CProbe* pkCloser = static_cast<CProbe*>(m_pkDialog->GetObjectByID(HotkeysBehavioursID(1), false));
    pkCloser->m_pbDestroyed = &bDestroyed;
    // Deleting the dialog also destroys the hotkeys behaviour it owns while its DoKeyDown is still
    // on the stack.
    pkCloser->m_kAction = [&](const std::string&) { delete m_pkDialog; };
    CGUIHotkeysBehaviour* pkHotkeys = Attach(false, {Map(GK_ACTION, 1, 0), Map(GK_ACTION, 2, 1)});
    // The walk still answers true after its owner has gone.
    EXPECT_TRUE(pkHotkeys->DoKeyDown(GK_ACTION, 0));
    Pass();
    EXPECT_TRUE(bDestroyed);
    // The second entry, for obj2, is never reached.
    EXPECT_EQ("obj1:Click -1,-1", HotkeysBehavioursJoin(m_kJournal));
    // Command 0, from the entry being handled, ran in the pass; command 1, from the entry never
    // reached, did not.
    EXPECT_EQ("1 0", BehaviourTest::Runs({m_apkCommands[0], m_apkCommands[1]}));
}

TEST_F(HotkeysTest, AccessorsActOnEveryMatchingEntryAndCopiesShareTheCommands)
{
    const Entry_t kShift = {GK_ACTION, CGUIEvent::GKM_SHIFT, true, 2, false, -1, true};
    // The rows are: GK_ACTION on object 1 with command 0; GK_ACTION needing shift on object 2;
    // GK_LEFT on object 2; GK_ACTION on object 3.
    CGUIHotkeysBehaviour* pkHotkeys = Attach(false, {Map(GK_ACTION, 1, 0), kShift, Map(GK_LEFT, 2), Map(GK_ACTION, 3)});
    // Deactivating what GK_ACTION without modifiers triggers: the two
    // unchecked entries, not the one that wants shift.
    EXPECT_EQ(2u, pkHotkeys->SetActivated(GK_ACTION, 0, false));
    EXPECT_EQ("0110", Activation(*pkHotkeys));
    // The first matching entry is now inactive, and as in the table an inactive match blocks the
    // key and the answer is false.
    EXPECT_FALSE(pkHotkeys->DoKeyDown(GK_ACTION, 0));
    // No entry has GK_RIGHT, so nothing changes and the count is 0.
    EXPECT_EQ(0u, pkHotkeys->SetActivated(GK_RIGHT, 0, false));
    // With shift all three GK_ACTION entries match.
    EXPECT_EQ(3u, pkHotkeys->SetActivated(GK_ACTION, CGUIEvent::GKM_SHIFT, true));
    // GK_LEFT was never touched, so all four flags now read 1.
    EXPECT_EQ("1111", Activation(*pkHotkeys));

    // Every entry of the key takes the modifiers.
    EXPECT_EQ(3u, pkHotkeys->SetModifiers(GK_ACTION, CGUIEvent::GKM_ALT, true));
    // No GK_ACTION entry matches modifiers 0 any more, which shows that all three now check their
    // modifiers.
    EXPECT_EQ(0u, pkHotkeys->SetActivated(GK_ACTION, 0, false));
    EXPECT_EQ(3u, pkHotkeys->SetActivated(GK_ACTION, CGUIEvent::GKM_ALT, false));
    // Only the GK_LEFT entry stays active.
    EXPECT_EQ("0010", Activation(*pkHotkeys));

    GUIKeyIdentifier_t eKey = GK_NONE;
    unsigned int uiModifiers = 77;
    // Object 2 has two entries, and the answer carries GK_ACTION with ALT, the values of the entry
    // listed before the GK_LEFT one.
    EXPECT_TRUE(pkHotkeys->GetHotKey(eKey, uiModifiers, HotkeysBehavioursID(2)));
    EXPECT_EQ(GK_ACTION, eKey);
    EXPECT_EQ(unsigned(CGUIEvent::GKM_ALT), uiModifiers);
    eKey = GK_NONE;
    uiModifiers = 77;
    // For an unknown object the result is false and both outputs keep their sentinel values.
    EXPECT_FALSE(pkHotkeys->GetHotKey(eKey, uiModifiers, HotkeysBehavioursID(42)));
    EXPECT_EQ(GK_NONE, eKey);
    EXPECT_EQ(77u, uiModifiers);

    // The clone holds the same entries and shares the command, which lives
    // on in it when the original goes.
    pkHotkeys->SetMarkAlwaysAsHandled(true);
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkHotkeys->Clone());
    CGUIHotkeysBehaviour* pkCopy = dynamic_cast<CGUIHotkeysBehaviour*>(pkClone.get());
    ASSERT_NE(nullptr, pkCopy);
    EXPECT_TRUE(pkCopy->GetMarkAlwaysAsHandled());
    ASSERT_EQ(4u, pkCopy->GetHotKeyMaps().GetQuantity());
    // The same raw pointer in the clone shows the command is shared, not duplicated.
    EXPECT_EQ(m_apkCommands[0].RawPtr(), pkCopy->GetHotKeyMaps().GetBegin()->m_pkCommand.RawPtr());
    CCountingCommand* pkShared = m_apkCommands[0].RawPtr();
    // ms_iAlive counts the live counting commands; it is recorded here to watch command 0's
    // lifetime.
    const int iAlive = CCountingCommand::ms_iAlive;
    m_apkCommands[0] = CountingPtr();
    // Drops both the fixture's reference and the original hotkeys owned by the dialog; the count
    // stays the same because the clone still holds the command.
    delete m_pkDialog;
    EXPECT_EQ(iAlive, CCountingCommand::ms_iAlive);
    EXPECT_EQ(pkShared, pkCopy->GetHotKeyMaps().GetBegin()->m_pkCommand.RawPtr());
    pkClone.reset();
    // Releasing the clone drops the last reference, so the count falls by one.
    EXPECT_EQ(iAlive - 1, CCountingCommand::ms_iAlive);

    // Copying replaces the own entries.
    CGUIHotkeysBehaviour kTarget(false);
    kTarget.AddHotKeyMap(GK_UP, 0, false, HotkeysBehavioursID(9), false, CGUICommandPtr(), true);
    CGUIHotkeysBehaviour kSource(true);
    kSource.AddHotKeyMap(GK_DOWN, 1, true, HotkeysBehavioursID(8), true, CGUICommandPtr(), false);
    // Afterwards the GK_UP entry is gone, only the source's single entry remains, and the
    // always-handled flag is taken from the source.
    kTarget.CopyAttributes(kSource);
    ASSERT_EQ(1u, kTarget.GetHotKeyMaps().GetQuantity());
    EXPECT_EQ(GK_DOWN, kTarget.GetHotKeyMaps().GetBegin()->m_eKeyID);
    EXPECT_TRUE(kTarget.GetMarkAlwaysAsHandled());
}

// --- keyboard behaviour ---------------------------------------------------

/// An edit control that journals the key calls before editing.
class HotkeysBehavioursCEditProbe : public CGUIEdit
{
public:
    // An empty edit of 100x20 at the origin accepting AC_ALL, with the given ID.
    HotkeysBehavioursCEditProbe(CGUICompositeObject* pkParent, int iID, Journal& rkJournal)
        : CGUIEdit(pkParent, 0, 0, 100, 20, Zov_String(""), AC_ALL, HotkeysBehavioursID(iID)), m_rkJournal(rkJournal)
    {
    }
    // Journals the call first, then forwards it, so the text changes as in a real edit.
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        m_rkJournal.push_back("KeyDown " + std::to_string(int(eKey)) + "/" + std::to_string(uiModifiers));
        return CGUIEdit::DoKeyDown(eKey, uiModifiers);
    }
    bool DoChar(const unsigned int& uiChar, const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        m_rkJournal.push_back("Char " + std::to_string(uiChar) + "/" + std::to_string(int(eKey)) + "/" +
                              std::to_string(uiModifiers));
        return CGUIEdit::DoChar(uiChar, eKey, uiModifiers);
    }
    // Reads the current text from the edit's label as a std::string.
    std::string Text() const { return TestSupport::ToStd(*GetLabel()->GetText()); }
    Journal& m_rkJournal;
};

class KeyboardBehaviourTest : public BehaviourFixture
{
protected:
    // The edit has ID 50, the ID the keyboard tests target directly.
    KeyboardBehaviourTest() : m_pkEdit(new HotkeysBehavioursCEditProbe(&m_kEnv.Root(), 50, m_kJournal)) {}

    /// A button at x carrying a key behaviour.
    CGUIButton* Key(float x, unsigned int uiCode, ObjectHandle_t eTarget = NO_HANDLE)
    {
        // Buttons sit at y 100 and are 40 wide, so a click at (10,110) hits the one at x 0 and
        // (60,110) hits the one at x 50.
        CGUIButton* pkButton = new CGUIButton(&m_kEnv.Root(), x, 100, 40, 40, Zov_String("k"), CGUICommandPtr(),
                                              NO_HANDLE);
        // Unfocusable, so clicking a key never takes the focus from the edit it types into.
        pkButton->SetFocussable(false);
        pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiCode, eTarget));
        return pkButton;
    }

    Journal m_kJournal;
    HotkeysBehavioursCEditProbe* m_pkEdit;
};

TEST_F(KeyboardBehaviourTest, EachCodeReachesTheTargetAsAKeyDownOrACharacter)
{
    auto Down = [](GUIKeyIdentifier_t eKey) { return "KeyDown " + std::to_string(int(eKey)) + "/0"; };
    const struct
    {
        unsigned int uiCode;
        std::string kCall;
    } akCases[] = {
        {65, "Char 65/0/0"},       {127, Down(GK_DELETE)}, {8, Down(GK_BACKSPACE)}, {13, Down(GK_ACTION)},
        {0x2190, Down(GK_LEFT)},   {0x2192, Down(GK_RIGHT)}, {0x263A, "Char 9786/0/0"}, {0, "Char 0/0/0"},
        {0x2191, "Char 8593/0/0"},
    };
    // By target ID: the edit need not have the focus and may be invisible.
    m_pkEdit->SetInvisible(true);
    // HandleKey takes its code on each call, so the 0 given here plays no part in the loop.
    CGUIKeyboardBehaviour kKey(0, HotkeysBehavioursID(50));
    TestSupport::CTraceCapture kTrace;
    for (const auto& rkCase : akCases)
    {
        m_kJournal.clear();
        kKey.HandleKey(rkCase.uiCode);
        EXPECT_EQ(rkCase.kCall, HotkeysBehavioursJoin(m_kJournal)) << rkCase.uiCode;
    }
    // Typing into an invisible edit by ID raises no warning.
    EXPECT_TRUE(kTrace.m_kLines.empty());
}

TEST_F(KeyboardBehaviourTest, AClickTypesIntoTheFocussedEdit)
{
    CGUIButton* pkA = Key(0, 'A');
    CGUIButton* pkBack = Key(50, 8);
    m_kEnv.Layout();
    m_pkEdit->RequestFocus();
    ASSERT_EQ(m_pkEdit, m_kEnv.Handler().GetFocussedObject());
    m_kEnv.Click(10, 110);
    EXPECT_EQ("Char 65/0/0", HotkeysBehavioursJoin(m_kJournal));
    EXPECT_EQ("A", m_pkEdit->Text());
    // A second "A" followed by a backspace leaves the text at "A" again.
    m_kEnv.Click(10, 110);
    m_kEnv.Click(60, 110);
    EXPECT_EQ("A", m_pkEdit->Text());
    // The behaviour declines: the button's own click still runs.
    EXPECT_FALSE(pkA->GetBehaviour()->DoClick(0, 0));
    EXPECT_FALSE(pkBack->GetBehaviour()->DoButtonUp(0, 0));
}

TEST_F(KeyboardBehaviourTest, SlidingOntoAKeyTypesItOncePressingOneKeyTypesItOnce)
{
    Key(0, 'a');
    Key(50, 'b');
    m_kEnv.Layout();
    m_pkEdit->RequestFocus();
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, 10, 110));
    // The move to x 35 stays on key a and the move to x 60 lands on key b, where the button is
    // released; only b is typed.
    m_kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, 35, 110));
    m_kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, 60, 110));
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, 60, 110));
    EXPECT_EQ("Char 98/0/0", HotkeysBehavioursJoin(m_kJournal));
    m_kJournal.clear();
    m_kEnv.Click(10, 110);
    EXPECT_EQ("Char 97/0/0", HotkeysBehavioursJoin(m_kJournal));
    // The slide typed b and the click typed a, in that order.
    EXPECT_EQ("ba", m_pkEdit->Text());
}

TEST_F(KeyboardBehaviourTest, AnUnsuitableOrMissingTargetIsWarnedAbout)
{
    Journal kProbeJournal;
    new CProbe(&m_kEnv.Root(), "plain", 0, 200, 10, 10, &kProbeJournal, 7);
    // The behaviour is not attached to any object and is driven directly through DoClick.
    CGUIKeyboardBehaviour kToPlain(65, HotkeysBehavioursID(7));
    TestSupport::CTraceCapture kTrace;
    kToPlain.DoClick(0, 0);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIKeyboard::HandleKey: Target object (ID: 7) is not of type CGUIEdit \n"));
    // Despite the warning, the probe still receives the character.
    EXPECT_EQ("plain:Char 65", HotkeysBehavioursJoin(kProbeJournal));

    // No focus and no target: the warning names ID 0; a missing ID is named.
    ASSERT_EQ(nullptr, m_kEnv.Handler().GetFocussedObject());
    // With no target ID the behaviour goes through the focus, and with nothing focussed the
    // warning names ID 0.
    CGUIKeyboardBehaviour kToFocus(65, NO_HANDLE);
    kToFocus.DoClick(0, 0);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIKeyboard::HandleKey: No target object found with ID 0\n"));
    CGUIKeyboardBehaviour kToMissing(65, HotkeysBehavioursID(55));
    kToMissing.DoClick(0, 0);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIKeyboard::HandleKey: No target object found with ID 55\n"));
    // The edit was never reached by any of the three behaviours.
    EXPECT_TRUE(m_kJournal.empty());
    EXPECT_EQ("plain:Char 65", HotkeysBehavioursJoin(kProbeJournal));
}

} // namespace
