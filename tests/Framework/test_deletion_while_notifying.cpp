// Deletion while notifying: every class of the standard factory that
// notifies observers or the data pool survives being deleted by the party
// it notifies, and so does its dialog (see GUIDeletionWhileNotifying.h).
//
// The table has one row per class name of the standard factory's lists; a
// class that sends nothing says why. Each path of a row builds the object
// in a small dialog, registers an observer with every subject the object
// has, aims it at the object (first run) or the dialog (second run), drives
// the path through real input or the virtual clock, and checks that the
// notification came and deleted the victim. Any touch of the deleted object
// afterwards shows under the address sanitizer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GUIAbstractBar.h"
#include "GUIBaseInputField.h"
#include "GUIBaseRadioButton.h"
#include "GUICalendar.h"
#include "GUICheckBox.h"
#include "GUIClock.h"
#include "GUIComboBox.h"
#include "GUIDataPool.h"
#include "GUIEdit.h"
#include "GUIExpandingComposite.h"
#include "GUIImageStack.h"
#include "GUILayouterGrid.h"
#include "GUILayouterPercentage.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIRadioButtonGroup.h"
#include "GUIStandardFactoryTable.h"
#include "GUIWheel.h"

#include "GUIDeletionWhileNotifying.h"
#include "GUITestIDs.h"
#include "test_osk_support.h"

namespace
{

using TestSupport::CDeletionRun;

typedef std::function<CGUIObject*(CDeletionRun&)> Build_t;
typedef std::function<void(CDeletionRun&)> Drive_t;

struct Path_t
{
    const char* pcName;
    Drive_t fnDrive;
};

/// One class: how to build it (null: the factory's object at 10, 10 of
/// 200 x 40) and the paths that notify besides the data pool, which every
/// control row drives. pcSendsNothing: why a class sends nothing at all
/// (then it has no paths and no data-pool run).
struct Row_t
{
    Build_t fnBuild;
    std::vector<Path_t> kPaths;
    const char* pcSendsNothing = nullptr;
    /// What the data-pool entry changes to (an index, a count, a state).
    CGUIValue kPoolValue = CGUIValue(2);
};

using TestSupport::Handle;

const DataPoolResource_t DP_ENTRY = static_cast<DataPoolResource_t>(1);

/// The centre of the object as it is laid out now.
CGUIPoint Centre(const CGUIObject& rkObject)
{
    return rkObject.GetAbsRect().GetCenter();
}

void ClickCentre(CDeletionRun& rkRun)
{
    const CGUIPoint kAt = Centre(*rkRun.Object());
    rkRun.Click(kAt.m_vX, kAt.m_vY);
}

/// A drag across the object's middle, from its left quarter to its right
/// edge (and on a second run from the top to the bottom).
void DragAcross(CDeletionRun& rkRun)
{
    const CGUIRect kRect = rkRun.Object()->GetAbsRect();
    const float vY = kRect.GetCenter().m_vY;
    rkRun.Drag(kRect.GetX1() + kRect.GetWidth() * 0.25f, vY, kRect.GetX2() - 2.0f, vY, 6);
    if (!rkRun.Struck())
    {
        const float vX = kRect.GetCenter().m_vX;
        rkRun.Drag(vX, kRect.GetY1() + 2.0f, vX, kRect.GetY2() - 2.0f, 6);
    }
}

Drive_t FocusAndPress(GUIKeyIdentifier_t eKey)
{
    return [eKey](CDeletionRun& rkRun) {
        rkRun.Focus(rkRun.Object());
        rkRun.Press(eKey);
    };
}

/// The factory's object of the class, placed at (10, 10) with 200 x 40.
CGUIObject* FromFactory(CDeletionRun& rkRun, const std::string& kClass)
{
    const NGUIStandardFactoryTable::Table_t<ControlDescriptor> kTable = NGUIStandardFactoryTable::Controls();
    for (unsigned int i = 0; i < kTable.uiCount; ++i)
    {
        if (kClass == kTable.pkRows[i].m_kClassName)
        {
            return rkRun.Place(kTable.pkRows[i].m_pkCreate(), 10, 10, 200, 40);
        }
    }
    return nullptr;
}

/// A bar of the factory with the range 0 to 100 in steps of 1 at 50,
/// placed at (10, 10) with the size given.
Build_t DeletionWhileNotifyingBar(const char* pcClass, float w, float h)
{
    return [pcClass, w, h](CDeletionRun& rkRun) {
        CGUIObject* pkObject = FromFactory(rkRun, pcClass);
        CGUIAbstractBar* pkBar = dynamic_cast<CGUIAbstractBar*>(pkObject);
        pkBar->SetWidth(w);
        pkBar->SetHeight(h);
        pkBar->SetRange(0, 100);
        pkBar->SetStepSize(1);
        pkBar->SetValue(CGUIValue(50));
        rkRun.Env().Layout();
        return pkObject;
    };
}

/// The bar runs towards 100 on the timer.
void AnimateBar(CDeletionRun& rkRun)
{
    CGUIAbstractBar* pkBar = dynamic_cast<CGUIAbstractBar*>(rkRun.Object());
    pkBar->SetAnimationInterval(20);
    pkBar->AnimateToValue(pkBar->GetRange().GetValue() > 50 ? 0 : 100);
    rkRun.Tick(20, 200);
}

/// A click at three quarters of the bar's width (the value stands at half).
void ClickBar(CDeletionRun& rkRun)
{
    const CGUIRect kRect = rkRun.Object()->GetAbsRect();
    rkRun.Click(kRect.GetX1() + kRect.GetWidth() * 0.75f, kRect.GetCenter().m_vY);
}

/// The paths of every bar; bars that take pointer input add click and drag.
std::vector<Path_t> BarPaths(bool bPointer)
{
    std::vector<Path_t> kPaths = {
        {"page up", FocusAndPress(GK_PAGEUP)}, {"page down", FocusAndPress(GK_PAGEDOWN)}, {"tick", AnimateBar}};
    if (bPointer)
    {
        kPaths.push_back({"click", ClickBar});
        kPaths.push_back({"drag", DragAcross});
    }
    return kPaths;
}

/// The factory's object with three plain children of w x h (pages,
/// carousel items, wheel nodes), placed at (10, 10) with 200 x 80.
Build_t WithChildren(const char* pcClass, float w, float h)
{
    return [pcClass, w, h](CDeletionRun& rkRun) {
        CGUIObject* pkObject = FromFactory(rkRun, pcClass);
        pkObject->SetHeight(80);
        CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject);
        for (int i = 0; i < 3; ++i)
        {
            pkComposite->AddObject(new CGUIObject(nullptr, 0, 0, w, h, Handle(20 + i)));
        }
        rkRun.Env().Layout();
        return pkObject;
    };
}

CGUIObject* Wheel(CDeletionRun& rkRun)
{
    CGUIWheel* pkWheel = dynamic_cast<CGUIWheel*>(FromFactory(rkRun, "CGUIWheel"));
    pkWheel->SetHeight(120);
    for (const char* pcEntry : {"a", "b", "c", "d"})
    {
        pkWheel->AddEntry(Zov_String(pcEntry), false);
    }
    rkRun.Env().Layout();
    return pkWheel;
}

/// A group of three radio buttons (the first selected); the object under
/// test is the group or its third button.
CGUIObject* RadioGroup(CDeletionRun& rkRun, bool bButton)
{
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(nullptr, 0, 0, 300, 30, Handle(2));
    rkRun.Place(pkGroup, 10, 10, 300, 30);
    new CGUIBaseRadioButton(pkGroup, CGUIRect(0, 0, 100, 30), true, Handle(3));
    new CGUIBaseRadioButton(pkGroup, CGUIRect(100, 0, 200, 30), false, Handle(4));
    CGUIObject* pkThird = new CGUIBaseRadioButton(pkGroup, CGUIRect(200, 0, 300, 30), false, Handle(5));
    return bButton ? rkRun.Adopt(pkThird) : rkRun.Adopt(pkGroup);
}

CGUIObject* ListBox(CDeletionRun& rkRun)
{
    CGUIListBox* pkList = new CGUIListBox(nullptr, 0, 0, 200, 100, CGUIListBox::VER_EXT, false, Handle(2));
    rkRun.Place(pkList, 10, 10, 200, 100);
    for (int i = 0; i < 3; ++i)
    {
        new CGUIListItem(pkList, 0, 0, 180, 20, Zov_String("item"), false, 0, 0, DUMMY_IMAGE, Handle(10 + i));
    }
    return rkRun.Adopt(pkList);
}

/// A click on the second item of the list box under test.
void ClickSecondItem(CDeletionRun& rkRun)
{
    CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(rkRun.Object());
    const CGUIPoint kAt = Centre(*pkList->GetItem(1));
    rkRun.Click(kAt.m_vX, kAt.m_vY);
}

CGUIObject* ComboBox(CDeletionRun& rkRun)
{
    CGUIComboBox* pkCombo = new CGUIComboBox(nullptr, 0, 0, 150, 30, 20, Handle(2));
    rkRun.Place(pkCombo, 10, 10, 150, 30);
    for (const char* pcText : {"apple", "banana", "cherry"})
    {
        pkCombo->AddItem(new CGUIListItem(nullptr, 0, 0, 10, 20, Zov_String(pcText), false, 0, 0, DUMMY_IMAGE,
                                          NO_HANDLE),
                         true);
    }
    return rkRun.Adopt(pkCombo);
}

/// Opens the combo box and picks its third item with a click.
void PickFromCombo(CDeletionRun& rkRun)
{
    CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(rkRun.Object());
    pkCombo->Open();
    rkRun.Env().Layout();
    const CGUIPoint kAt = Centre(*pkCombo->GetItem(2));
    rkRun.Click(kAt.m_vX, kAt.m_vY);
}

CGUIObject* Edit(CDeletionRun& rkRun)
{
    CGUIObject* pkEdit = new CGUIEdit(nullptr, 0, 0, 200, 30, Zov_String("abc"), CGUIEdit::AC_ALL, Handle(2));
    return rkRun.Place(pkEdit, 10, 10, 200, 30);
}

/// Focusses the edit, goes to its start (without a change) and presses the key.
Drive_t EditKey(GUIKeyIdentifier_t eKey)
{
    return [eKey](CDeletionRun& rkRun) {
        rkRun.Focus(rkRun.Object());
        rkRun.Press(eKey == GK_DELETE ? GK_HOME : GK_END);
        rkRun.Press(eKey);
    };
}

/// An input field with a plain object beside it that takes the focus.
Build_t InputField(const char* pcClass)
{
    return [pcClass](CDeletionRun& rkRun) {
        CGUIObject* pkField = FromFactory(rkRun, pcClass);
        pkField->SetHeight(40);
        dynamic_cast<CGUIBaseInputField*>(pkField)->SetText(Zov_String("abc"));
        new CGUIObject(rkRun.Dialog(), 10, 200, 100, 40, Handle(9));
        rkRun.Env().Layout();
        return rkRun.Adopt(pkField);
    };
}

/// Starts editing with a click (unarmed), then arms the observer and
/// clicks the object beside the field, which ends the input.
void FinishInput(CDeletionRun& rkRun)
{
    rkRun.Disarm();
    ClickCentre(rkRun);
    rkRun.Rearm();
    rkRun.Click(50, 220);
}

CGUIObject* ImageStack(CDeletionRun& rkRun)
{
    CGUIImageStack* pkStack = new CGUIImageStack(nullptr, 0, 0, 80, 80, 100, Handle(2));
    Zov_TArray<ImageResource_t> aImages;
    for (int i = 0; i < 3; ++i) aImages.AddElement(DUMMY_IMAGE, true);
    pkStack->SetImages(aImages);
    return rkRun.Place(pkStack, 10, 10, 80, 80);
}

/// A page key starts a transition; the timer ends it.
Drive_t PageAndTick(GUIKeyIdentifier_t eKey)
{
    return [eKey](CDeletionRun& rkRun) {
        FocusAndPress(eKey)(rkRun);
        rkRun.Tick(20, 50);
    };
}

CGUIObject* Clock(CDeletionRun& rkRun)
{
    CGUIClock* pkClock = new CGUIClock(nullptr, 0, 0, 100, 100, 10, 20, 30, Handle(2));
    rkRun.Place(pkClock, 10, 10, 100, 100);
    pkClock->SetAutoStart(true);
    return pkClock;
}

CGUIObject* Calendar(CDeletionRun& rkRun)
{
    CGUICalendar* pkCalendar = new CGUICalendar(nullptr, 0, 0, 280, 240, Handle(2));
    rkRun.Place(pkCalendar, 10, 10, 280, 240);
    pkCalendar->SetDate(15, 6, 2024);
    return pkCalendar;
}

/// A tap on the middle of the calendar's grid (a day of the month).
void TapDay(CDeletionRun& rkRun)
{
    const CGUIRect kRect = rkRun.Object()->GetAbsRect();
    rkRun.Click(kRect.GetCenter().m_vX, kRect.GetY1() + kRect.GetHeight() * 0.6f);
}

/// A swipe to the left: the next year.
void SwipeCalendar(CDeletionRun& rkRun)
{
    const CGUIRect kRect = rkRun.Object()->GetAbsRect();
    const float vY = kRect.GetCenter().m_vY;
    rkRun.Drag(kRect.GetX2() - 10.0f, vY, kRect.GetX1() + 10.0f, vY, 4);
}

/// A layout pass that resizes the calendar: its date is published on each
/// new size (bound to the data pool first, quietly), and the observer
/// deletes the calendar or the dialog in the middle of the pass. bGrid: the
/// dialog's grid walks its children (a sibling after the calendar is laid
/// out when only the calendar went); otherwise the calendar's own
/// percentage layouter sizes it.
Drive_t LayoutCalendar(bool bGrid)
{
    return [bGrid](CDeletionRun& rkRun) {
        rkRun.Disarm();
        CGUIDataPool::Register(DP_ENTRY, rkRun.Object());
        rkRun.Env().Idle();
        rkRun.Dialog()->AddObject(new CGUIObject(nullptr, 0, 0, 10, 10, Handle(3)));
        rkRun.Rearm();
        if (bGrid)
        {
            CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
            pkGrid->SetRow(2);
            pkGrid->SetColumn(2);
            pkGrid->SetMakeSameSize(true);
            rkRun.Dialog()->SetLayouter(pkGrid);
            if (rkRun.DialogAlive()) rkRun.Dialog()->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        }
        else
        {
            new CGUILayouterPercentage(rkRun.Object(), 0.1f, 0.1f, 0.5f, 0.5f);
            if (rkRun.ObjectAlive()) rkRun.Object()->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        }
    };
}

/// The dialog's child with the ID.
CGUIObject* DialogChild(CDeletionRun& rkRun, int iID)
{
    CGUICompositeObject* pkDialog = rkRun.Dialog();
    for (unsigned int i = 0; i < pkDialog->GetNumberOfChildren(); ++i)
    {
        if (pkDialog->GetChild(i)->GetID() == Handle(iID)) return pkDialog->GetChild(i);
    }
    return nullptr;
}

/// An on-screen keyboard (the layout of MakeOskLayout) at the dialog's
/// bottom typing into an edit (ID 5, text "xy") above it.
CGUIObject* OnscreenKeyboard(CDeletionRun& rkRun)
{
    CGUIEdit* pkEdit = new CGUIEdit(rkRun.Dialog(), 10, 10, 200, 30, Zov_String("xy"), CGUIEdit::AC_ALL, Handle(5));
    pkEdit->GetLabel()->SetCursorPosition(2, 0);
    CGUIOnscreenKeyboard* pkKeyboard = new CGUIOnscreenKeyboard(nullptr, 0, 0, 400, 100, Handle(2));
    pkKeyboard->SetLayout(TestSupport::MakeOskLayout());
    pkKeyboard->SetTargetObject(Handle(5));
    return rkRun.Place(pkKeyboard, 0, 200, 400, 100);
}

/// The centre of a key of the keyboard's shown page on screen.
CGUIPoint KeyCentre(const CGUIOnscreenKeyboard& rkKeyboard, unsigned int uiLine, unsigned int uiKey)
{
    const CGUIRect& rkRect =
        rkKeyboard.GetLayout()->GetPage(rkKeyboard.GetPageIndex())->GetLine(uiLine)->GetKey(uiKey)->kRect;
    return CGUIPoint(rkKeyboard.GetAbsXPos() + (rkRect.GetX1() + rkRect.GetX2()) / 2,
                     rkKeyboard.GetAbsYPosBEdge() - rkKeyboard.GetKeyAreaHeight() + (rkRect.GetY1() + rkRect.GetY2()) / 2);
}

/// A key pressed on the keyboard (held for uiHoldMs on the clock) while the
/// observer listens to the target: what the target tells its observers
/// comes from inside the keyboard's press.
Drive_t TypeOnKeyboard(unsigned int uiLine, unsigned int uiKey, unsigned int uiHoldMs)
{
    return [uiLine, uiKey, uiHoldMs](CDeletionRun& rkRun) {
        CGUIOnscreenKeyboard* pkKeyboard = dynamic_cast<CGUIOnscreenKeyboard*>(rkRun.Object());
        rkRun.Listen(*DialogChild(rkRun, 5));
        const CGUIPoint kAt = KeyCentre(*pkKeyboard, uiLine, uiKey);
        rkRun.Down(kAt.m_vX, kAt.m_vY);
        rkRun.Tick(uiHoldMs / 10, 10);
        rkRun.Up(kAt.m_vX, kAt.m_vY);
    };
}

/// An expanding section at (10, 10) of 200 x 100 beside a calendar (ID 3).
CGUIObject* ExpandingSection(CDeletionRun& rkRun)
{
    CGUIObject* pkSection = rkRun.Place(new CGUIExpandingComposite(nullptr, 0, 0, 200, 100, Zov_String("Head"),
                                                                   Handle(2)),
                                        10, 10, 200, 100);
    new CGUICalendar(rkRun.Dialog(), 210, 10, 180, 150, Handle(3));
    return rkRun.Adopt(pkSection);
}

/// A click on the section's headline folds it. The dialog's grid lays out
/// again for the new height and resizes the calendar beside the section,
/// which publishes its date (bound to the data pool first, quietly; its
/// size disturbed so that the grid changes it): the observer listens to the
/// calendar and deletes the section or the dialog in the middle of the
/// fold. bAnimated: the fold runs on the timer.
Drive_t FoldBesideCalendar(bool bAnimated)
{
    return [bAnimated](CDeletionRun& rkRun) {
        CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(rkRun.Object());
        CGUIObject* pkCalendar = DialogChild(rkRun, 3);
        rkRun.Disarm();
        pkSection->SetAnimated(bAnimated);
        CGUIDataPool::Register(DP_ENTRY, pkCalendar);
        rkRun.Env().Idle();
        CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
        pkGrid->SetRow(1);
        pkGrid->SetColumn(2);
        pkGrid->SetMakeSameSize(true);
        rkRun.Dialog()->SetLayouter(pkGrid);
        rkRun.Dialog()->RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
        pkCalendar->SetHeight(50);
        rkRun.Env().Idle();
        rkRun.Listen(*pkCalendar);
        rkRun.Rearm();
        const CGUIPoint kAt = Centre(*pkSection->GetExpandButton());
        rkRun.Click(kAt.m_vX, kAt.m_vY);
        rkRun.Tick(CGUIExpandingComposite::ANIMATION_PERIOD, 40);
    };
}

/// Every class of the standard factory's lists by name, with its row.
std::map<std::string, Row_t> Table()
{
    std::map<std::string, Row_t> kRows;
    const std::vector<Path_t> kClick = {{"click", ClickCentre}, {"key action", FocusAndPress(GK_ACTION)}};
    const Build_t kFactory;
    // Controls. Every control echoes a value from the data pool to its value
    // observers, so each has the data-pool path; the paths here come on top.
    for (const char* pcClass :
         {"CGUIObject", "CGUICompositeObject", "CGUIRepositionCompositeObject", "CGUIImage", "CGUIShape",
          "CGUIGeometryObject", "CGUIPlot", "CGUIGraph", "CGUIKeyboard",
          "CGUIBaseMessageBox", "CGUIScrollView", "CGUITouchScrollView", "CGUICenterFocusContainer",
          "CGUIGroupContainer", "CGUILayerContainer", "CGUISplitContainer", "CGUIFragmentContainer",
          "CGUITabContainer", "CGUITabItem", "CGUITabClientArea", "CGUIListItem",
          "CGUIComboBoxHeader", "CGUIBaseTextField", "CGUITextField", "CGUIScrollingTextField", "CGUIVideo",
          "CGUIAnimatedImage", "CGUIScrollBar"})
    {
        kRows[pcClass] = Row_t{kFactory, {}};
    }
    for (const char* pcClass : {"CGUIBaseButton", "CGUIButton", "CGUIIconButton", "CGUIBlendButton",
                                "CGUIPrimitiveButton"})
    {
        // A click queues the button's command; only the data pool notifies.
        kRows[pcClass] = Row_t{kFactory, {}};
    }
    kRows["CGUIBaseCheckBox"] = Row_t{kFactory, kClick};
    kRows["CGUICheckBox"] = Row_t{kFactory, kClick};
    kRows["CGUIBaseRadioButton"] = Row_t{[](CDeletionRun& r) { return RadioGroup(r, true); }, kClick};
    kRows["CGUIRadioButton"] = Row_t{kFactory, {}};
    kRows["CGUIRadioButtonGroup"] = Row_t{[](CDeletionRun& r) { return RadioGroup(r, false); },
                                          {{"click a button", [](CDeletionRun& r) {
                                                const CGUIPoint kAt(r.Object()->GetAbsXPos() + 250.0f,
                                                                    r.Object()->GetAbsYPos() + 15.0f);
                                                r.Click(kAt.m_vX, kAt.m_vY);
                                            }}}};
    for (const char* pcClass : {"CGUISlider", "CGUIBaseSlider", "CGUIRangeSlider", "CGUISegmentBar"})
    {
        kRows[pcClass] = Row_t{DeletionWhileNotifyingBar(pcClass, 200, 30), BarPaths(true)};
    }
    kRows["CGUIProgressBar"] = Row_t{DeletionWhileNotifyingBar("CGUIProgressBar", 200, 30), BarPaths(false)};
    for (const char* pcClass : {"CGUIKnob", "CGUICircularSlider", "CGUIRadialSlider"})
    {
        kRows[pcClass] = Row_t{DeletionWhileNotifyingBar(pcClass, 120, 120), BarPaths(true)};
    }
    for (const char* pcClass : {"CGUIRadialProgressBar", "CGUIGauge"})
    {
        kRows[pcClass] = Row_t{DeletionWhileNotifyingBar(pcClass, 120, 120), BarPaths(false)};
    }
    kRows["CGUICarousel"] = Row_t{WithChildren("CGUICarousel", 100, 80),
                                  {{"drag", DragAcross},
                                   {"page up", FocusAndPress(GK_PAGEUP)},
                                   {"page down", FocusAndPress(GK_PAGEDOWN)}}};
    kRows["CGUIPageContainer"] = Row_t{WithChildren("CGUIPageContainer", 200, 80), {{"drag", DragAcross}}};
    kRows["CGUIWheelContainer"] = Row_t{WithChildren("CGUIWheelContainer", 200, 20), {{"drag", DragAcross}}};
    kRows["CGUIWheel"] =
        Row_t{Wheel, {{"drag", DragAcross}}, nullptr, CGUIValue(Zov_String("c"), CGUIValue::ZOV_STRING)};
    kRows["CGUIListBox"] = Row_t{ListBox, {{"click an item", ClickSecondItem}}};
    kRows["CGUIComboBox"] = Row_t{ComboBox, {{"pick an item", PickFromCombo}}};
    kRows["CGUIEdit"] = Row_t{Edit,
                              {{"type", [](CDeletionRun& r) {
                                    r.Focus(r.Object());
                                    r.Type('x');
                                }},
                               {"backspace", EditKey(GK_BACKSPACE)},
                               {"delete", EditKey(GK_DELETE)}}};
    for (const char* pcClass : {"CGUIBaseInputField", "CGUIInputField"})
    {
        kRows[pcClass] = Row_t{InputField(pcClass), {{"start", ClickCentre}, {"finish", FinishInput}}};
    }
    kRows["CGUIImageStack"] =
        Row_t{ImageStack, {{"page up", PageAndTick(GK_PAGEUP)}, {"page down", PageAndTick(GK_PAGEDOWN)}}};
    // The keyboard types into its target, whose observers hear of it
    // inside the press (a tap types on the release, a held backspace on
    // the timer).
    kRows["CGUIOnscreenKeyboard"] = Row_t{OnscreenKeyboard,
                                          {{"tap a key", TypeOnKeyboard(0, 1, 100)},
                                           {"held backspace", TypeOnKeyboard(1, 3, 1500)}}};
    kRows["CGUIExpandingComposite"] = Row_t{ExpandingSection,
                                            {{"fold beside a calendar", FoldBesideCalendar(false)},
                                             {"animated fold beside a calendar", FoldBesideCalendar(true)}}};
    kRows["CGUIChart"] = Row_t{kFactory, {}, "draws the data pool's series; notifies nobody"};
    kRows["CGUIClock"] = Row_t{Clock, {{"tick", [](CDeletionRun& r) { r.Tick(1000, 3); }}}};
    kRows["CGUICalendar"] = Row_t{Calendar,
                                  {{"tap a day", TapDay},
                                   {"swipe", SwipeCalendar},
                                   {"grid layout", LayoutCalendar(true)},
                                   {"percentage layout", LayoutCalendar(false)}}};

    // The other families notify nobody by themselves: behaviours queue
    // their commands and guard their own walks, commands run from the
    // command handler's queue, layouters, animations and texts tell no
    // observer (an animation's end reaches the application through the
    // animation chain, which guards itself).
    const char* const pcQueued = "queues commands through the command handler";
    const char* const pcRunFromQueue = "runs from the command handler's queue";
    const char* const pcPlaces = "places objects; notifies nobody";
    const char* const pcAnimates = "changes its object on the timer; notifies nobody";
    const char* const pcText = "a text of a control; notifies nobody";
    auto fnSendNothing = [&kRows](const auto& rkTable, const char* pcWhy) {
        for (unsigned int i = 0; i < rkTable.uiCount; ++i) kRows[rkTable.pkRows[i].m_kClassName] = Row_t{Build_t(), {}, pcWhy};
    };
    fnSendNothing(NGUIStandardFactoryTable::Behaviours(), pcQueued);
    fnSendNothing(NGUIStandardFactoryTable::Commands(), pcRunFromQueue);
    fnSendNothing(NGUIStandardFactoryTable::Layouters(), pcPlaces);
    fnSendNothing(NGUIStandardFactoryTable::Animations(), pcAnimates);
    fnSendNothing(NGUIStandardFactoryTable::TextTypes(), pcText);
    return kRows;
}

/// The class names of the standard factory's lists.
std::set<std::string> FactoryClasses()
{
    std::set<std::string> kNames;
    auto fnAdd = [&kNames](const auto& rkTable) {
        for (unsigned int i = 0; i < rkTable.uiCount; ++i) kNames.insert(rkTable.pkRows[i].m_kClassName);
    };
    fnAdd(NGUIStandardFactoryTable::Controls());
    fnAdd(NGUIStandardFactoryTable::Behaviours());
    fnAdd(NGUIStandardFactoryTable::Commands());
    fnAdd(NGUIStandardFactoryTable::Layouters());
    fnAdd(NGUIStandardFactoryTable::Animations());
    fnAdd(NGUIStandardFactoryTable::TextTypes());
    return kNames;
}

TEST(DeletionWhileNotifying, EveryFactoryClassHasARowAndEveryRowAClass)
{
    const std::map<std::string, Row_t> kRows = Table();
    const std::set<std::string> kClasses = FactoryClasses();
    for (const std::string& rkClass : kClasses)
    {
        EXPECT_EQ(1u, kRows.count(rkClass)) << rkClass << " needs a row: what does it notify, and how?";
    }
    for (const auto& rkRow : kRows)
    {
        EXPECT_EQ(1u, kClasses.count(rkRow.first)) << rkRow.first << " is no class of the standard factory";
        EXPECT_TRUE(rkRow.second.pcSendsNothing == nullptr || rkRow.second.kPaths.empty()) << rkRow.first;
    }
}

// The keyboard's third party: the target itself goes from its own
// observer's hand while a tap or a held backspace types into it. The
// keyboard lives on, and its next key finds no target.
TEST(DeletionWhileNotifying, TheOnscreenKeyboardsTargetMayGoWhileItIsTypedInto)
{
    for (const Drive_t& rkDrive : {TypeOnKeyboard(0, 1, 100), TypeOnKeyboard(1, 3, 1500)})
    {
        CDeletionRun kRun;
        CGUIOnscreenKeyboard* pkKeyboard = dynamic_cast<CGUIOnscreenKeyboard*>(OnscreenKeyboard(kRun));
        TestSupport::CDeletingObserver kObserver(DialogChild(kRun, 5));
        TestSupport::ObserveEverything(*DialogChild(kRun, 5), kObserver);
        rkDrive(kRun);
        EXPECT_TRUE(kObserver.Struck());
        EXPECT_EQ(nullptr, DialogChild(kRun, 5));
        ASSERT_TRUE(kRun.ObjectAlive());
        EXPECT_FALSE(pkKeyboard->GetSelection().bSelected);
        const CGUIPoint kAt = KeyCentre(*pkKeyboard, 0, 0);
        kRun.Click(kAt.m_vX, kAt.m_vY);
        kRun.Settle();
    }
}

struct Case_t
{
    std::string kClass;
    std::string kPath;
    CDeletionRun::Victim_t eVictim;
};

std::vector<Case_t> Cases()
{
    std::vector<Case_t> kCases;
    for (const auto& rkRow : Table())
    {
        if (rkRow.second.pcSendsNothing != nullptr) continue;
        std::vector<std::string> kPaths = {"data pool"};
        for (const Path_t& rkPath : rkRow.second.kPaths) kPaths.push_back(rkPath.pcName);
        for (const std::string& rkPath : kPaths)
        {
            for (CDeletionRun::Victim_t eVictim : {CDeletionRun::VICTIM_OBJECT, CDeletionRun::VICTIM_DIALOG})
            {
                kCases.push_back({rkRow.first, rkPath, eVictim});
            }
        }
    }
    return kCases;
}

std::string CaseName(const ::testing::TestParamInfo<Case_t>& rkInfo)
{
    std::string kName = rkInfo.param.kClass + "_" + rkInfo.param.kPath + "_" +
                        (rkInfo.param.eVictim == CDeletionRun::VICTIM_OBJECT ? "object" : "dialog");
    for (char& c : kName)
    {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return kName;
}

class DeletionWhileNotifyingPath : public ::testing::TestWithParam<Case_t>
{
};

TEST_P(DeletionWhileNotifyingPath, TheVictimGoesAndNothingTouchesIt)
{
    const Case_t& rkCase = GetParam();
    const std::map<std::string, Row_t> kRows = Table();
    const Row_t& rkRow = kRows.at(rkCase.kClass);
    CDeletionRun kRun;
    CGUIObject* pkObject = rkRow.fnBuild ? rkRow.fnBuild(kRun) : FromFactory(kRun, rkCase.kClass);
    ASSERT_NE(nullptr, pkObject);
    kRun.Env().Layout();
    if (rkCase.kPath == "data pool")
    {
        // Bound now (which delivers the entry's value once), changed after
        // the observer is armed: the main loop delivers the change.
        CGUIDataPool::Register(DP_ENTRY, pkObject);
        kRun.Arm(rkCase.eVictim);
        CGUIDataPool::Set(DP_ENTRY, rkRow.kPoolValue);
        kRun.Env().Idle();
        // An animated change reports where it ends.
        kRun.Tick(20, 200);
    }
    else
    {
        kRun.Arm(rkCase.eVictim);
        for (const Path_t& rkPath : rkRow.kPaths)
        {
            if (rkCase.kPath == rkPath.pcName) rkPath.fnDrive(kRun);
        }
    }
    EXPECT_TRUE(kRun.Struck()) << "the path notified nobody";
    EXPECT_FALSE(kRun.ObjectAlive());
    EXPECT_EQ(rkCase.eVictim == CDeletionRun::VICTIM_OBJECT, kRun.DialogAlive());
    kRun.Settle();
}

INSTANTIATE_TEST_SUITE_P(Table, DeletionWhileNotifyingPath, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
