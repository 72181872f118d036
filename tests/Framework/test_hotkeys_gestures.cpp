// The multitouch, object-state, object-visuals and tab-switch behaviours:
// pinch and two-finger scroll on their own object, and clicks that change
// another object's states, geometry and alpha or switch a container's tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUIMultiTouchBehaviour.h"
#include "GUIObjectStateBehaviour.h"
#include "GUIObjectVisualsBehaviour.h"
#include "GUIStandardIDs.h"
#include "GUITabSwitchBehaviour.h"

#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;

namespace
{

// Casts a small test number to an object handle, so objects and behaviour targets are named by the
// same plain integers.
ObjectHandle_t HotkeysGesturesID(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

/// "x,y wxh" of an object.
std::string HotkeysGesturesGeometry(const CGUIObject& rkObject)
{
    // std::to_string prints six decimals, so trailing zeros are stripped and then a bare trailing
    // dot: "17.500000" becomes "17.5" and "20.000000" becomes "20". The dot stops the stripping
    // before it reaches an integer's own zeros, so "100.000000" stays "100".
    auto F = [](float v) {
        std::string k = std::to_string(v);
        k.erase(k.find_last_not_of('0') + 1);
        if (k.back() == '.') k.pop_back();
        return k;
    };
    return F(rkObject.GetRelXPos()) + "," + F(rkObject.GetRelYPos()) + " " + F(rkObject.GetWidth()) + "x" +
           F(rkObject.GetHeight());
}

/// The four states as letters: F focussable, I invisible, G grayed out, D
/// disabled, "-" where a state is off.
std::string States(const CGUIObject& rkObject)
{
    // The letters come in the fixed order F, I, G, D, so an object with only grayed out set reads
    // "--G-".
    return std::string(rkObject.IsFocussable() ? "F" : "-") + (rkObject.IsInvisible() ? "I" : "-") +
           (rkObject.IsGrayedOut() ? "G" : "-") + (rkObject.IsDisabled() ? "D" : "-");
}

class GestureBehaviourTest : public BehaviourFixture
{
protected:
    // Each object is a child of the fixture's root with the given ID.
    CGUIObject* Object(int iID, float x, float y, float w, float h)
    {
        return new CGUIObject(&m_kEnv.Root(), CGUIRect(CGUIPoint(x, y), w, h), HotkeysGesturesID(iID));
    }
};

TEST_F(GestureBehaviourTest, APinchResizesByTheSameAmountOnBothSidesAndNeverBelowZero)
{
    // The expected rectangles fit a change of vScale times 10, the third constructor argument, to
    // both width and height: 0.5 turns 100x40 into 105x45, and keeping the centre moves the corner
    // back by half of that, to 17.5,17.5. At -5 the width falls by 50 to 50, but the height falls
    // only by its 40, to 0. The kept centre then moves x by 25 and y by 20, giving 45,40.
    struct
    {
        bool bKeepCenter;
        float vScale;
        const char* pcGeometry;
    } akCases[] = {
        {true, 0.5f, "17.5,17.5 105x45"},
        {false, 0.5f, "20,20 105x45"},
        {true, -1.0f, "25,25 90x30"},
        // The height shrinks past nothing: it stops at 0, the centre stays.
        {true, -5.0f, "45,40 50x0"},
        {false, -5.0f, "20,20 50x0"},
    };
    for (const auto& rkCase : akCases)
    {
        CGUIObject* pkObject = Object(1, 20, 20, 100, 40);
        pkObject->SetBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCALE, rkCase.bKeepCenter, 10));
        // DoScale reports the pinch as handled in every case, also when it shrinks past zero.
        EXPECT_TRUE(pkObject->GetBehaviour()->DoScale(rkCase.vScale));
        EXPECT_EQ(rkCase.pcGeometry, HotkeysGesturesGeometry(*pkObject)) << rkCase.vScale << " " << rkCase.bKeepCenter;
        // A scale behaviour leaves scrolling to others.
        EXPECT_FALSE(pkObject->GetBehaviour()->DoScroll(0, 0, 3, false));
        // Deleted after each case, so each case starts from a fresh 20,20 100x40 object and no two
        // objects with ID 1 exist at once.
        delete pkObject;
    }
}

TEST_F(GestureBehaviourTest, AScrollMovesDownOrWithTheModifierRightAndIgnoresTheFactor)
{
    CGUIObject* pkObject = Object(1, 20, 20, 100, 40);
    pkObject->SetBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCROLL, true, 10));
    CGUIBehaviourDecorator* pkScroll = pkObject->GetBehaviour();
    // A scroll of 3 moves the object down by 3, from y 20 to 23. The constructor's factor 10 is
    // not applied, or the step would be 30.
    EXPECT_TRUE(pkScroll->DoScroll(0, 0, 3, false));
    EXPECT_EQ("20,23 100x40", HotkeysGesturesGeometry(*pkObject));
    // With the modifier flag the same scroll moves the object right by 3 instead.
    EXPECT_TRUE(pkScroll->DoScroll(0, 0, 3, true));
    EXPECT_EQ("23,23 100x40", HotkeysGesturesGeometry(*pkObject));
    // A scroll behaviour refuses a pinch and leaves the geometry as it was.
    EXPECT_FALSE(pkScroll->DoScale(0.5f));
    EXPECT_EQ("23,23 100x40", HotkeysGesturesGeometry(*pkObject));

    // Without an object both still answer their own gesture.
    CGUIMultitouchBehaviour kLooseScale;
    // A default-constructed behaviour handles a pinch even with no object to resize, and refuses a
    // scroll. One built for MT_SCROLL with factor 0 accepts a scroll.
    EXPECT_TRUE(kLooseScale.DoScale(1.0f));
    EXPECT_FALSE(kLooseScale.DoScroll(0, 0, 1, false));
    CGUIMultitouchBehaviour kLooseScroll(CGUIMultitouchBehaviour::MT_SCROLL, false, 0);
    EXPECT_TRUE(kLooseScroll.DoScroll(0, 0, 1, false));
}

TEST_F(GestureBehaviourTest, ObjectStateTogglesOrSetsTheTargetsStates)
{
    CGUIObject* pkTarget = Object(5, 0, 0, 10, 10);
    pkTarget->SetGrayedOut(true);
    // The focussable letter is left out, so the precondition pins only invisible, grayed out and
    // disabled.
    ASSERT_EQ("-G-", States(*pkTarget).substr(1));
    // After the target, the arguments read as toggle mode, then focussable, invisible, grayed out
    // and disabled, as the expectations below show. In toggle mode only the flags passed as true
    // are flipped, here invisible, so grayed out survives both clicks. DoClick reports the click
    // as not consumed.
    CGUIObjectStateBehaviour kToggle(HotkeysGesturesID(5), true, false, true, false, false);
    EXPECT_FALSE(kToggle.DoClick(0, 0));
    EXPECT_EQ("-IG-", States(*pkTarget));
    kToggle.DoClick(0, 0);
    EXPECT_EQ("--G-", States(*pkTarget));

    // Set mode writes all four, also those that are false.
    CGUIObjectStateBehaviour kSet(HotkeysGesturesID(5), false, false, false, false, true);
    // In set mode the target gets exactly the four values passed. Grayed out, set earlier, is
    // therefore cleared: "--G-" becomes "---D".
    kSet.DoClick(0, 0);
    EXPECT_EQ("---D", States(*pkTarget));

    // Unknown and NO_HANDLE targets: nothing.
    CGUIObjectStateBehaviour kUnknown(HotkeysGesturesID(77), false, false, true, true, true);
    kUnknown.DoClick(0, 0);
    CGUIObjectStateBehaviour kNone;
    kNone.DoClick(0, 0);
    EXPECT_EQ("---D", States(*pkTarget));

    // A composite's children take the same states.
    CGUICompositeObject* pkGroup = new CGUICompositeObject(&m_kEnv.Root(), 0, 0, 50, 50, HotkeysGesturesID(6));
    CGUIObject* pkChild = new CGUIObject(pkGroup, CGUIRect(CGUIPoint(0, 0), 5, 5), HotkeysGesturesID(7));
    CGUIObjectStateBehaviour kHideGroup(HotkeysGesturesID(6), false, false, true, true, false);
    kHideGroup.DoClick(0, 0);
    EXPECT_TRUE(pkGroup->IsInvisible());
    EXPECT_TRUE(pkChild->IsInvisible());
    EXPECT_TRUE(pkChild->IsGrayedOut());
}

TEST_F(GestureBehaviourTest, AClickOnAButtonWithAStateBehaviourAlsoRunsTheButtonsCommand)
{
    // The target sits at x 200, outside the 40x40 button, so the click at 10,10 lands only on the
    // button. Afterwards the behaviour has hidden the target, and the button's command has still
    // run exactly once.
    CGUIObject* pkTarget = Object(5, 200, 0, 10, 10);
    BehaviourTest::CountingPtr pkCommand = Cmd(1);
    CGUIButton* pkButton =
        new CGUIButton(&m_kEnv.Root(), 0, 0, 40, 40, Zov_String("x"), pkCommand, HotkeysGesturesID(8));
    pkButton->SetBehaviour(new CGUIObjectStateBehaviour(HotkeysGesturesID(5), true, false, true, false, false));
    m_kEnv.Layout();
    m_kEnv.Click(10, 10);
    Pass();
    EXPECT_TRUE(pkTarget->IsInvisible());
    EXPECT_EQ(1u, pkCommand->m_uiDone);
}

TEST_F(GestureBehaviourTest, ObjectVisualsChangesOnlyTheActiveGroups)
{
    CGUIObject* pkTarget = Object(5, 1, 2, 30, 40);
    // After the target, the arguments come in three groups, each an on flag followed by its
    // values: position x,y, size w,h, and alpha. Only alpha is on here, so the 9s are ignored and
    // the geometry stays 1,2 30x40.
    CGUIObjectVisualsBehaviour kAlpha(HotkeysGesturesID(5), false, 9, 9, false, 9, 9, true, 64);
    EXPECT_FALSE(kAlpha.DoClick(0, 0));
    EXPECT_EQ(64, pkTarget->GetAlpha());
    EXPECT_EQ("1,2 30x40", HotkeysGesturesGeometry(*pkTarget));

    CGUIObjectVisualsBehaviour kAll(HotkeysGesturesID(5), true, 7, 8, true, 50, 60, true, 200);
    kAll.DoClick(0, 0);
    EXPECT_EQ("7,8 50x60", HotkeysGesturesGeometry(*pkTarget));
    EXPECT_EQ(200, pkTarget->GetAlpha());

    // Invisible targets are found; NO_HANDLE and unknown ones do nothing.
    pkTarget->SetInvisible(true);
    // The invisible target is still found. Only the position group is on, so the 50x60 size from
    // the previous click stays.
    CGUIObjectVisualsBehaviour(HotkeysGesturesID(5), true, 3, 3, false, 0, 0, false, 0).DoClick(0, 0);
    EXPECT_EQ("3,3 50x60", HotkeysGesturesGeometry(*pkTarget));
    // NO_HANDLE, the unknown ID 99 and the default-constructed behaviour below leave geometry and
    // alpha untouched.
    CGUIObjectVisualsBehaviour(NO_HANDLE, true, 0, 0, true, 0, 0, true, 0).DoClick(0, 0);
    CGUIObjectVisualsBehaviour(HotkeysGesturesID(99), true, 0, 0, true, 0, 0, true, 0).DoClick(0, 0);
    CGUIObjectVisualsBehaviour().DoClick(0, 0);
    EXPECT_EQ("3,3 50x60", HotkeysGesturesGeometry(*pkTarget));
    EXPECT_EQ(200, pkTarget->GetAlpha());
}

class TabSwitchTest : public BehaviourFixture
{
protected:
    // Container 10 holds four composite pages with the IDs 1, 2, 3 and 2, and the repeated 2 lets
    // one switch show two pages. Object 20 is a grandchild of the container, inside page 0. Object
    // 30 is a plain object on the root, used as a container that is not composite.
    TabSwitchTest()
    {
        m_pkTabs = new CGUICompositeObject(&m_kEnv.Root(), 0, 0, 100, 100, HotkeysGesturesID(10));
        for (int iID : {1, 2, 3, 2})
        {
            m_apkPages.push_back(new CGUICompositeObject(m_pkTabs, 0, 0, 100, 100, HotkeysGesturesID(iID)));
        }
        m_pkNested = new CGUIObject(m_apkPages[0], CGUIRect(CGUIPoint(0, 0), 5, 5), HotkeysGesturesID(20));
        new CGUIObject(&m_kEnv.Root(), CGUIRect(CGUIPoint(0, 0), 5, 5), HotkeysGesturesID(30));
    }
    /// Visibility of the pages, e.g. "v-v-".
    std::string Pages() const
    {
        std::string k;
        // One letter per page in creation order: "v" visible, "-" invisible.
        for (const CGUIObject* pk : m_apkPages) k += pk->IsInvisible() ? "-" : "v";
        return k;
    }

    CGUICompositeObject* m_pkTabs;
    std::vector<CGUICompositeObject*> m_apkPages;
    CGUIObject* m_pkNested;
};

TEST_F(TabSwitchTest, TheTargetChildrenAreShownAndAllOthersHidden)
{
    // A switch hides every child of the container and shows those whose ID is the target, so an
    // unknown target or a grandchild's ID hides all pages. Some cases leave every page visible: a
    // container that is missing or not composite, container handle 0, and target 0.
    const struct
    {
        int iContainer;
        int iTarget;
        const char* pcPages;
    } akCases[] = {
        {10, 2, "-v-v"},  // both children with the ID
        {10, 1, "v---"},
        {10, 20, "----"}, // a grandchild is no child: all hidden
        {10, 99, "----"},
        {30, 1, "vvvv"},  // a plain object is no container
        {99, 1, "vvvv"},
        {0, 1, "vvvv"},
        {10, 0, "vvvv"},
    };
    for (const auto& rkCase : akCases)
    {
        // Every case starts with all pages visible, so "vvvv" means the switch changed nothing.
        for (CGUIObject* pk : m_apkPages) pk->SetInvisible(false);
        CGUITabSwitchBehaviour kSwitch(HotkeysGesturesID(rkCase.iContainer), HotkeysGesturesID(rkCase.iTarget));
        // The switch never reports the click as consumed, whether it changed pages or not.
        EXPECT_FALSE(kSwitch.DoClick(0, 0));
        EXPECT_EQ(rkCase.pcPages, Pages()) << rkCase.iContainer << " " << rkCase.iTarget;
        // Only the children's own flags change.
        EXPECT_FALSE(m_pkNested->IsInvisible());
    }
    // A hidden container is found too.
    m_pkTabs->CGUIObject::SetInvisible(true);
    CGUITabSwitchBehaviour(HotkeysGesturesID(10), HotkeysGesturesID(3)).DoClick(0, 0);
    EXPECT_EQ("--v-", Pages());
}

} // namespace
