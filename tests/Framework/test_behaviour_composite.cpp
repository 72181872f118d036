// The composite behaviour: the order in which its decorators see events and
// where each walk stops, decorators that destroy the composite's object
// during a walk (also inside a nested walk), adding, removing and cloning.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "GUIAutoRepeatBehaviour.h"
#include "GUICompositeBehaviour.h"
#include "GUIConditionalBehaviour.h"
#include "GUIDataPool.h"
#include "GUISingleCmdBehaviour.h"
#include "GUIToggleBehaviour.h"

#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;
using BehaviourTest::CountingPtr;
using BehaviourTest::Runs;

typedef std::vector<std::string> Journal;

namespace
{

/// Journals "<name>:<hook>" into a journal, answers m_bHandled, may act
/// afterwards (and delete anything then), and counts its live instances.
class CChildProbe : public CGUIBehaviourDecorator
{
public:
    // Each instance raises ms_iAlive and the destructor lowers it, so the fixture's destructor can
    // check that every probe was deleted.
    CChildProbe(const std::string& kName, Journal* pkJournal, bool bHandled = false)
        : CGUIBehaviourDecorator(nullptr), m_kName(kName), m_pkJournal(pkJournal), m_bHandled(bHandled)
    {
        ++ms_iAlive;
    }
    ~CChildProbe() override { --ms_iAlive; }
    bool DoClick(const float&, const float&) override { return Note("Click"); }
    bool DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&) override { return Note("KeyDown"); }
    bool DoScroll(const float&, const float&, const float&, const bool&) override { return Note("Scroll"); }
    bool Decrease() override { return Note("Decrease"); }
    bool Increase() override { return Note("Increase"); }
    void GetFocus() override { Note("GetFocus"); }
    void OnShow() override { Note("Show"); }
    // The clone gets a primed name and no handled flag or action, so it always answers false and
    // does nothing after journaling.
    CGUIBehaviourDecorator* Clone() const override { return new CChildProbe(m_kName + "'", m_pkJournal); }

    std::string m_kName;
    Journal* m_pkJournal;
    bool m_bHandled;
    std::function<void(const std::string&)> m_kAction; ///< gets the hook
    static int ms_iAlive;

private:
    bool Note(const std::string& kHook)
    {
        // The answer is read before the action runs, because the action may delete this probe and
        // no member may be read afterwards.
        const bool bHandled = m_bHandled;
        m_pkJournal->push_back(m_kName + ":" + kHook);
        if (m_kAction)
        {
            std::function<void(const std::string&)> kAction = m_kAction; // may delete this probe
            kAction(kHook);
        }
        return bHandled;
    }
};
int CChildProbe::ms_iAlive = 0;

class CompositeBehaviourTest : public BehaviourFixture
{
protected:
    // Every probe must be gone by teardown, whether deleted with its object, removed from its
    // composite, or destroyed at the end of its scope.
    ~CompositeBehaviourTest() override { EXPECT_EQ(0, CChildProbe::ms_iAlive); }
    /// An object on the root with a composite of probes named a, b, c, ...
    CGUICompositeBehaviour* Composite(const std::vector<bool>& kHandled)
    {
        // Each call builds a new object with handle 5 at (10, 10), 50 by 50; the previous object
        // must already be deleted by the caller, as the walk test does at 492.
        m_pkObject = new CGUIObject(&m_kEnv.Root(), 10, 10, 50, 50, static_cast<ObjectHandle_t>(5));
        CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
        m_pkObject->SetBehaviour(pkComposite);
        // Raw pointers used only to reach the probes; the composite deletes them together with the
        // object.
        m_kChildren.clear();
        for (size_t i = 0; i < kHandled.size(); ++i)
        {
            m_kChildren.push_back(new CChildProbe(std::string(1, char('a' + i)), &m_kCalls, kHandled[i]));
            // Appended at the back, so the walk order is a, b, c.
            pkComposite->AddBehaviour(m_kChildren.back(), false);
        }
        return pkComposite;
    }
    // Swaps the journal out, so each check sees only the calls made since the previous one.
    Journal Calls()
    {
        Journal kCalls;
        kCalls.swap(m_kCalls);
        return kCalls;
    }

    CGUIObject* m_pkObject = nullptr;
    std::vector<CChildProbe*> m_kChildren;
    Journal m_kCalls;
};

TEST_F(CompositeBehaviourTest, SingleAndToggleBothRunOnOneClickAndDataPoolChangesStayOutside)
{
    CGUICompositeBehaviour* pkComposite = Composite({});
    const CountingPtr pkClicked = Cmd(1), pkOn = Cmd(2), pkOff = Cmd(3), pkPool = Cmd(4);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(pkClicked, BT_CLICK);
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(pkOn);
    pkToggle->SetFalseCommand(pkOff);
    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    pkConditional->SetDataPoolID(static_cast<DataPoolResource_t>(1));
    pkConditional->SetOperation(CGUIConditionalBehaviour::OP_NOT_EQUAL);
    pkConditional->SetCommand(pkPool);
    pkComposite->AddBehaviour(pkSingle, false);
    pkComposite->AddBehaviour(pkToggle, false);
    // A true second argument puts the child at the front, as the "front" probe at 534 shows.
    pkComposite->AddBehaviour(pkConditional, true);
    // Adding a child hands it the composite's object.
    EXPECT_EQ(m_pkObject, pkToggle->GetAssociatedObject());

    m_kEnv.Click(20, 20);
    Pass();
    // One click runs both the single's command and the toggle's first flip; the second click runs
    // the false command at 445.
    EXPECT_EQ("1 1 0", Runs({pkClicked, pkOn, pkOff}));
    m_kEnv.Click(20, 20);
    Pass();
    EXPECT_EQ("2 1 1", Runs({pkClicked, pkOn, pkOff}));

    // The object's data-pool notices reach the composite, not its children.
    CGUIDataPool::Register(static_cast<DataPoolResource_t>(1), m_pkObject);
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(1), CGUIValue(7));
    Pass();
    Pass();
    // No run even after the delivery passes: the conditional child never gets the object's notice.
    EXPECT_EQ(0u, pkPool->m_uiDone);
}

struct WalkCase_t
{
    const char* pcHook;
    std::vector<bool> kHandled; ///< what each child answers
    Journal kCalls;
    bool bResult;
};

TEST_F(CompositeBehaviourTest, EachHookWalksInOrderAndStopsWhereItShould)
{
    const GUIKeyIdentifier_t eKey = static_cast<GUIKeyIdentifier_t>(0);
    // KeyDown, Click and Increase stop at the first child that answers true. Decrease visits every
    // child and answers as its last child did in both rows. GetFocus visits all children
    // regardless of their answers, OnShow reaches none of them, and an empty composite answers
    // false.
    const WalkCase_t akCases[] = {
        {"KeyDown", {true, false, false}, {"a:KeyDown"}, true},
        {"KeyDown", {false, false, false}, {"a:KeyDown", "b:KeyDown", "c:KeyDown"}, false},
        {"Click", {false, true, true}, {"a:Click", "b:Click"}, true},
        {"Scroll", {false, false, true}, {"a:Scroll", "b:Scroll", "c:Scroll"}, true},
        {"Increase", {true, false, false}, {"a:Increase"}, true},
        {"Decrease", {true, false, false}, {"a:Decrease", "b:Decrease", "c:Decrease"}, false},
        {"Decrease", {false, false, true}, {"a:Decrease", "b:Decrease", "c:Decrease"}, true},
        {"GetFocus", {true, true, true}, {"a:GetFocus", "b:GetFocus", "c:GetFocus"}, false},
        {"Show", {true, true, true}, {}, false},
        {"Click", {}, {}, false},
    };
    for (const WalkCase_t& rkCase : akCases)
    {
        CGUICompositeBehaviour* pkComposite = Composite(rkCase.kHandled);
        const std::string kHook = rkCase.pcHook;
        bool bResult = false;
        if (kHook == "KeyDown") bResult = pkComposite->DoKeyDown(eKey, 0);
        if (kHook == "Click") bResult = pkComposite->DoClick(1, 1);
        if (kHook == "Scroll") bResult = pkComposite->DoScroll(1, 1, -1, false);
        if (kHook == "Increase") bResult = pkComposite->Increase();
        if (kHook == "Decrease") bResult = pkComposite->Decrease();
        if (kHook == "GetFocus") pkComposite->GetFocus();
        if (kHook == "Show") pkComposite->OnShow();
        EXPECT_EQ(rkCase.kCalls, Calls()) << kHook << " with " << rkCase.kHandled.size() << " children";
        EXPECT_EQ(rkCase.bResult, bResult) << kHook;
        // Deleting the object deletes the composite and its probes, keeping the live count at zero
        // between cases.
        delete m_pkObject;
    }
}

TEST_F(CompositeBehaviourTest, AChildDestroyingTheObjectEndsTheWalkAlsoInsideANestedWalk)
{
    // b deletes the object (and with it the composite and its children)
    // during the click; c is never offered it.
    CGUICompositeBehaviour* pkComposite = Composite({false, false, false});
    // The composite must not touch c or itself once the object is gone; DoClick then answers
    // false.
    m_kChildren[1]->m_kAction = [this](const std::string&) { delete m_pkObject; };
    EXPECT_FALSE(pkComposite->DoClick(1, 1));
    EXPECT_EQ(Journal({"a:Click", "b:Click"}), Calls());

    // a runs a whole walk of its own before b deletes the object: the outer
    // walk still learns of it.
    pkComposite = Composite({false, false, false});
    // a starts a nested KeyDown walk during its click; b deletes the object only on Click, not on
    // the nested KeyDown.
    m_kChildren[0]->m_kAction = [pkComposite](const std::string& kHook) {
        if (kHook == "Click") pkComposite->DoKeyDown(static_cast<GUIKeyIdentifier_t>(0), 0);
    };
    m_kChildren[1]->m_kAction = [this](const std::string& kHook) {
        if (kHook == "Click") delete m_pkObject;
    };
    m_kEnv.Click(20, 20);
    // The environment's click first gives focus, walked through all three probes; then comes a's
    // click, its nested KeyDown walk over a, b and c, and b's click, after which the outer walk
    // stops.
    EXPECT_EQ(Journal({"a:GetFocus", "b:GetFocus", "c:GetFocus", "a:Click", "a:KeyDown", "b:KeyDown", "c:KeyDown",
                       "b:Click"}),
              Calls());
    // The root has no child left, so the object really was deleted.
    EXPECT_EQ(nullptr, m_kEnv.Root().GetChild(0));
}

TEST_F(CompositeBehaviourTest, AddingTwiceChangesNothingAndRemovingDeletes)
{
    CGUICompositeBehaviour* pkComposite = Composite({false, false});
    // Re-adding a held child, even at the front, keeps it where it was, and a null child is
    // ignored, so the count stays at 2.
    pkComposite->AddBehaviour(m_kChildren[1], true);
    pkComposite->AddBehaviour(nullptr, false);
    EXPECT_EQ(2u, pkComposite->GetNumberOfBehaviours());
    pkComposite->DoClick(1, 1);
    EXPECT_EQ(Journal({"a:Click", "b:Click"}), Calls()) << "b kept its place";

    // Lives on the stack and is never held by the composite, so removing it must neither detach
    // nor delete it.
    CChildProbe kStranger("s", &m_kCalls);
    pkComposite->RemoveBehaviour(&kStranger); // not held: left alone
    // Removing a held child deletes it, leaving b and the stranger alive.
    pkComposite->RemoveBehaviour(m_kChildren[0]);
    EXPECT_EQ(2, CChildProbe::ms_iAlive) << "b and the stranger";
    pkComposite->AddBehaviour(new CChildProbe("front", &m_kCalls), true);

    // A child removing itself during a walk: the walk goes on with the next.
    m_kChildren[1]->m_kAction = [pkComposite, this](const std::string&) {
        // b removes, and so deletes, itself from inside its own Note; Note reads nothing
        // afterwards, and the walk goes on with the next child.
        pkComposite->RemoveBehaviour(m_kChildren[1]);
    };
    pkComposite->AddBehaviour(new CChildProbe("last", &m_kCalls), false);
    pkComposite->DoClick(1, 1);
    EXPECT_EQ(Journal({"front:Click", "b:Click", "last:Click"}), Calls());
    // Left: front and last.
    EXPECT_EQ(2u, pkComposite->GetNumberOfBehaviours());
    pkComposite->RemoveAllBehaviours();
    // RemoveAllBehaviours deletes the remaining children; the stranger goes at the end of its
    // scope, before the fixture's check.
    EXPECT_EQ(1, CChildProbe::ms_iAlive) << "the stranger only";
}

TEST_F(CompositeBehaviourTest, ClonesHoldWorkingCommandClonesAndPlainDecoratorsForTheRest)
{
    CGUICompositeBehaviour* pkComposite = Composite({});
    const CountingPtr pkClicked = Cmd(1), pkOn = Cmd(2);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(pkClicked, BT_CLICK);
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(pkOn);
    pkComposite->AddBehaviour(pkSingle, false);
    pkComposite->AddBehaviour(pkToggle, false);
    pkComposite->AddBehaviour(new CGUIConditionalBehaviour(), false);
    pkComposite->AddBehaviour(new CGUIAutoRepeatBehaviour(), false);

    // A second object, spanning x 100 to 150 with handle 6, to hold the clone.
    CGUIObject* pkOther = new CGUIObject(&m_kEnv.Root(), 100, 10, 50, 50, static_cast<ObjectHandle_t>(6));
    CGUICompositeBehaviour* pkClone = static_cast<CGUICompositeBehaviour*>(pkComposite->Clone());
    pkOther->SetBehaviour(pkClone);
    ASSERT_EQ(4u, pkClone->GetNumberOfBehaviours());
    m_kEnv.Click(110, 20);
    Pass();
    // The single's clone queues the same command; the toggle's clone does not react, so pkOn stays
    // at 0.
    EXPECT_EQ("1 0", Runs({pkClicked, pkOn})) << "the clones share the command; the toggle's does not react";

    // Assignment replaces the children; assigning a composite to itself keeps them.
    *pkClone = *pkClone;
    EXPECT_EQ(4u, pkClone->GetNumberOfBehaviours());
    CGUICompositeBehaviour kOnlySingle;
    kOnlySingle.AddBehaviour(pkSingle->Clone(), false);
    *pkClone = kOnlySingle;
    EXPECT_EQ(1u, pkClone->GetNumberOfBehaviours());
    // Copying a composite's children into itself appends a copy of each, so one child becomes two.
    pkClone->CopyBehaviours(*pkClone);
    EXPECT_EQ(2u, pkClone->GetNumberOfBehaviours());
    m_kEnv.Click(110, 20);
    Pass();
    // Both single clones queue the shared command on one click, so its count goes from 1 to 3.
    EXPECT_EQ("3 0", Runs({pkClicked, pkOn}));
}

} // namespace
