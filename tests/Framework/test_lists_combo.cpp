// The combo box through the event handler: where the list opens (below,
// above) and how high, closing by every road, choosing with the command
// and the data pool told only on a new text, inserting and searching while
// typing, a press outside, force-visible moves to the root and further up
// and back, a first parent deleted while the box is away, items removed
// around the selection, values from the data pool, the frame as drawn, and
// a box that lost its parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBiDiHelper.h"
#include "GUIButton.h"
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUICommandHandler.h"
#include "GUIDataPool.h"
#include "GUIInputField.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollBar.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"
#include "SafeGUIObjectPtr.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;
typedef CGUIComboBox CB;

CGUICommandHandler& ListsComboCommands()
{
    return CGUIComponentManager::GetInstance().GetCommandHandler();
}

class ComboBoxTest : public ::testing::Test
{
protected:
    /// A combo box of 150 x 30 at (x, y) in the parent (the root by default),
    /// its button 20 wide, frame 1, with items of 150 x 20 of the texts.
    CB* Build(float vX, float vY, const std::vector<std::string>& kTexts, CGUICompositeObject* pkParent = nullptr)
    {
        CB* pkCombo = new CB(pkParent != nullptr ? pkParent : &m_kEnv.Root(), vX, vY, 150, 30, 20, Handle(1));
        for (const std::string& rkText : kTexts)
        {
            EXPECT_TRUE(pkCombo->AddItem(new CGUIListItem(nullptr, 0, 0, 10, 20, Zov_String(rkText.c_str()), false,
                                                          0, 0, DUMMY_IMAGE, NO_HANDLE),
                                         true));
        }
        m_kEnv.Layout();
        return pkCombo;
    }
    static std::vector<std::string> Fruit() { return {"apple", "banana", "cherry", "mango", "orange"}; }
    /// A click at the centre of the object as it is drawn now.
    void Click(const CGUIObject* pkObject)
    {
        m_kEnv.Layout();
        const CGUIRect kRect = pkObject->GetAbsRect();
        m_kEnv.Click(static_cast<int>(kRect.GetCenter().m_vX), static_cast<int>(kRect.GetCenter().m_vY));
    }
    CGUIObject* Focussed() { return m_kEnv.Handler().GetFocussedObject(); }

    CInputTestEnv m_kEnv{400, 300};
};

TEST_F(ComboBoxTest, WithRoomBelowTheListOpensBelowThreeItemsHigh)
{
    CB* pkCombo = Build(10, 10, Fruit());
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(RelGeometry(*pkCombo), "10 10 150 30");
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "1 31 148 0");
    EXPECT_EQ(pkCombo->GetItem(0)->GetWidth(), 148.0f);
    pkCombo->Open();
    ASSERT_TRUE(pkCombo->IsOpen());
    // T = 2 x 1 + 20 x 3 = 62: the list 60 high right below the header and
    // its frame; items 4 and 5 are reached by scrolling.
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "1 31 148 60");
    EXPECT_EQ(RelGeometry(*pkCombo), "10 10 150 92");
    EXPECT_EQ(pkCombo->GetHeader()->GetRelYPos(), 0.0f);
    EXPECT_FALSE(pkCombo->GetListBox()->GetVerticalScrollbar()->IsInvisible());
    EXPECT_TRUE(pkCombo->GetListBox()->GetHorizontalScrollbar()->IsInvisible());
    EXPECT_EQ(pkCombo->GetListBox()->GetVerticalScrollbar()->GetRange().GetMaxValue(), 40);
    // Drawn over its siblings, the focus on the button without a selection.
    EXPECT_EQ(m_kEnv.Root().GetDrawOrderList().GetEnd().GetNode()->m_tValue, pkCombo);
    EXPECT_EQ(Focussed(), pkCombo->GetHeader()->GetButton());
    // Opening again changes nothing; an empty box does not open.
    pkCombo->Open();
    EXPECT_EQ(RelGeometry(*pkCombo), "10 10 150 92");
    CB* pkEmpty = Build(200, 10, {});
    pkEmpty->Open();
    EXPECT_FALSE(pkEmpty->IsOpen());
    EXPECT_EQ(RelGeometry(*pkEmpty), "200 10 150 30");
    // Two items: the list is only as high as they are. Opening it moves
    // the focus from the first box, which closes without taking it back.
    CB* pkShort = Build(200, 100, {"a", "b"});
    pkShort->Open();
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_TRUE(pkShort->IsOpen());
    EXPECT_EQ(Focussed(), pkShort->GetHeader()->GetButton());
    EXPECT_EQ(RelGeometry(*pkShort->GetListBox()), "1 31 148 40");
    EXPECT_EQ(RelGeometry(*pkShort), "200 100 150 72");
}

TEST_F(ComboBoxTest, WithLessRoomBelowTheListOpensAboveAndClosingMovesTheBoxBack)
{
    CB* pkCombo = Build(10, 240, Fruit());
    pkCombo->Open();
    // Below 300 - 270 = 30, above 270: upwards; the header keeps its place.
    EXPECT_EQ(RelGeometry(*pkCombo), "10 178 150 92");
    EXPECT_EQ(pkCombo->GetHeader()->GetRelYPos(), 62.0f);
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "1 1 148 60");
    EXPECT_EQ(pkCombo->GetHeader()->GetCurrentAbsYPos(), 240.0f);
    pkCombo->Close();
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(RelGeometry(*pkCombo), "10 240 150 30");
    EXPECT_EQ(pkCombo->GetHeader()->GetRelYPos(), 0.0f);
    // Closing picked item 0 for the empty header, and left the focus on the button.
    EXPECT_EQ(pkCombo->GetSelection(), 0);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "apple");
    EXPECT_EQ(Focussed(), pkCombo->GetHeader()->GetButton());
    // Closing a closed box changes nothing.
    pkCombo->Close();
    EXPECT_EQ(RelGeometry(*pkCombo), "10 240 150 30");
}

TEST_F(ComboBoxTest, SelectingTellsObserversAndRunsTheCommandOnlyForANewText)
{
    CB* pkCombo = Build(10, 10, {"red", "green", "red"});
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    pkCombo->SetCommand(pkCommand);
    CNotificationCapture kSelection, kValues;
    pkCombo->AddSelectionObserver(&kSelection);
    pkCombo->AddValueObserver(&kValues);
    struct
    {
        int iIndex;
        int iSelection;
        std::vector<std::string> kSelections, kValues;
        unsigned int uiCommands;
    } akSteps[] = {
        {0, 0, {"0@0,0"}, {"red@0,0"}, 1},
        // -1 and the current index change nothing.
        {-1, 0, {}, {}, 0},
        {0, 0, {}, {}, 0},
        // Indices beyond the items name nothing.
        {3, 0, {}, {}, 0},
        {1, 1, {"1@0,0"}, {"green@0,0"}, 1},
        {0, 0, {"0@0,0"}, {"red@0,0"}, 1},
        // Another item of the same text: the observers hear it, the command does not run.
        {2, 2, {"2@0,0"}, {}, 0},
    };
    for (const auto& rkStep : akSteps)
    {
        SCOPED_TRACE(rkStep.iIndex);
        kSelection.Clear();
        kValues.Clear();
        pkCombo->SetSelection(rkStep.iIndex);
        EXPECT_EQ(pkCombo->GetSelection(), rkStep.iSelection);
        EXPECT_EQ(kSelection.ValueTexts(), rkStep.kSelections);
        EXPECT_EQ(kValues.ValueTexts(), rkStep.kValues);
        EXPECT_EQ(ListsComboCommands().GetNumberOfQueuedCommands(), rkStep.uiCommands);
        ListsComboCommands().Process();
        EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), pkCombo->GetSelection() == 1 ? "green" : "red");
        EXPECT_EQ(pkCombo->GetListBox()->GetSelection(), rkStep.iSelection);
    }
    EXPECT_EQ(pkCommand->m_uiDone, 3u);
    for (const auto& rkValue : kSelection.m_kValues) EXPECT_EQ(rkValue.pkSender, pkCombo);
    EXPECT_EQ(ToStd(pkCombo->GetPreviousSelection()), "red");
}

TEST_F(ComboBoxTest, ClicksOpenChooseAndClose)
{
    CB* pkCombo = Build(10, 10, Fruit());
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    pkCombo->SetCommand(pkCommand);
    CGUIButton* pkButton = pkCombo->GetHeader()->GetButton();
    Click(pkButton);
    ASSERT_TRUE(pkCombo->IsOpen());
    // The button again closes (on an empty header item 0 is taken).
    Click(pkButton);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 0);
    // Opened, an item is chosen by a click: header, selection, command, closed.
    Click(pkButton);
    EXPECT_EQ(Focussed(), pkCombo->GetItem(0));
    Click(pkCombo->GetItem(2));
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "cherry");
    m_kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 2u);
    // Opened again, the chosen item has the focus; Escape closes.
    Click(pkButton);
    EXPECT_EQ(Focussed(), pkCombo->GetItem(2));
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_ESCAPE));
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    // The arrows bring the focus back to the chosen item while open.
    Click(pkButton);
    pkButton->RequestFocus();
    EXPECT_FALSE(pkCombo->DoKeyDown(GK_DOWN, 0));
    EXPECT_EQ(Focussed(), pkCombo->GetItem(2));
    EXPECT_FALSE(pkCombo->DoKeyDown(GK_A, 0));
    // The focus leaving the box closes it.
    CGUIButton* pkOther = new CGUIButton(&m_kEnv.Root(), 300, 250, 50, 20, Zov_String(), CGUICommandPtr(), Handle(9));
    pkOther->RequestFocus();
    EXPECT_FALSE(pkCombo->IsOpen());
}

TEST_F(ComboBoxTest, APressOutsideClosesTheBoxAndReachesTheObjectUnderIt)
{
    CB* pkCombo = Build(10, 10, Fruit());
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    CGUIButton* pkOther = new CGUIButton(&m_kEnv.Root(), 300, 250, 50, 20, Zov_String(), pkCommand, Handle(9));
    Click(pkCombo->GetHeader()->GetButton());
    ASSERT_TRUE(pkCombo->IsOpen());
    Click(pkOther);
    EXPECT_FALSE(pkCombo->IsOpen());
    m_kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);
    // A press inside (on the list's bar) leaves it open.
    Click(pkCombo->GetHeader()->GetButton());
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 150, 60));
    EXPECT_TRUE(pkCombo->IsOpen());
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 150, 60));
}

TEST_F(ComboBoxTest, InsertModeAddsAFinishedNewTextBelowTheLastItem)
{
    CB* pkCombo = Build(10, 10, {"one", "two"});
    pkCombo->SetInputActionType(CB::INPUT_INSERTED);
    CGUIInputField* pkField = pkCombo->GetHeader()->GetInputField();
    const CGUIValue kText(Zov_String("x"), CGUIValue::ZOV_STRING);
    struct
    {
        const char* pcTyped;
        std::vector<std::string> kItems;
        int iSelection;
    } akSteps[] = {
        {"three", {"one", "two", "three"}, 2},
        {"", {"one", "two", "three"}, 2},
        {"one", {"one", "two", "three"}, 2},
        {"four", {"one", "two", "three", "four"}, 3},
    };
    for (const auto& rkStep : akSteps)
    {
        SCOPED_TRACE(rkStep.pcTyped);
        pkCombo->OnNotification(kText, pkField, 0, 0);
        EXPECT_TRUE(pkCombo->IsEditing());
        pkCombo->SetHeaderText(Zov_String(rkStep.pcTyped));
        pkCombo->OnNotification(kText, pkField, 0, 0);
        EXPECT_FALSE(pkCombo->IsEditing());
        std::vector<std::string> kItems;
        for (unsigned int i = 0; i < pkCombo->GetItemCount(); ++i)
        {
            kItems.push_back(ToStd(*pkCombo->GetItem(i)->GetText()->GetText()));
        }
        EXPECT_EQ(kItems, rkStep.kItems);
        EXPECT_EQ(pkCombo->GetSelection(), rkStep.iSelection);
    }
    // Each new item right below the one before, as high as it.
    EXPECT_EQ(RelGeometry(*pkCombo->GetItem(3)), "0 60 148 20");
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "four");
    // Notifications of other objects do not count; searching mode inserts nothing.
    pkCombo->OnNotification(kText, pkCombo->GetHeader(), 0, 0);
    EXPECT_FALSE(pkCombo->IsEditing());
    pkCombo->SetInputActionType(CB::INPUT_SEARCHED);
    pkCombo->OnNotification(kText, pkField, 0, 0);
    pkCombo->SetHeaderText(Zov_String("five"));
    pkCombo->OnNotification(kText, pkField, 0, 0);
    EXPECT_EQ(pkCombo->GetItemCount(), 4u);
}

TEST_F(ComboBoxTest, SearchModeSelectsAndRevealsTheFirstMatchWhileTyping)
{
    CB* pkCombo = Build(10, 10, Fruit());
    CGUIListBox* pkList = pkCombo->GetListBox();
    // Typed into the header through the event handler: "r" is no item, so
    // the list opens; it occurs earliest in orange (at 1, in cherry at 3),
    // which is selected in the list and scrolled into view.
    Click(pkCombo->GetHeader()->GetInputField());
    m_kEnv.Feed(Key(ET_CHAR, GK_R, 'r'));
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(pkList->GetSelection(), 4);
    EXPECT_GT(pkList->GetVerticalScrollbar()->GetRange().GetValue(), 0);
    m_kEnv.Feed(Key(ET_CHAR, GK_A, 'a'));
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "ra");
    EXPECT_EQ(pkList->GetSelection(), 4);
    // The combo box's own selection waits for the choice.
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    // A text equal to an item selects it and opens nothing.
    pkCombo->Close();
    pkCombo->SetHeaderText(Zov_String("cherry"));
    EXPECT_FALSE(pkCombo->DoChar('y', GK_Y, 0));
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkList->GetSelection(), 2);
    // No match: only opened.
    pkCombo->SetHeaderText(Zov_String("kiwi"));
    pkCombo->DoChar('i', GK_I, 0);
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(pkList->GetSelection(), 2);
    // Closing takes the header's text over: no item of it, none containing
    // it, and item 0 is chosen.
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetSelection(), 0);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "apple");
    // A text contained in an item chooses that one on closing.
    pkCombo->Open();
    pkCombo->SetHeaderText(Zov_String("ang"));
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetSelection(), 3);
    // In insert mode typing searches nothing.
    pkCombo->SetInputActionType(CB::INPUT_INSERTED);
    pkCombo->SetHeaderText(Zov_String("zzz"));
    pkCombo->DoChar('z', GK_Z, 0);
    EXPECT_FALSE(pkCombo->IsOpen());
}

TEST_F(ComboBoxTest, ClosingChoosesTheFirstItemThatContainsTheText)
{
    // Not the list's search, which would prefer "and" for starting with "an".
    struct
    {
        std::vector<std::string> kTexts;
        int iChosen;
    } akCases[] = {
        {{"banana", "and", "cyan"}, 0},
        {{"kiwi", "banana", "and"}, 1},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iChosen);
        CB* pkCombo = Build(10, 10, rkCase.kTexts);
        pkCombo->Open();
        pkCombo->SetHeaderText(Zov_String("an"));
        pkCombo->Close();
        EXPECT_EQ(pkCombo->GetSelection(), rkCase.iChosen);
        EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "banana");
        delete pkCombo;
    }
}

TEST_F(ComboBoxTest, ForceVisibleMovesTheBoxToTheRootAndBack)
{
    CGUICompositeObject* pkSmall = new CGUICompositeObject(&m_kEnv.Root(), 50, 100, 200, 60, Handle(5));
    CB* pkCombo = Build(10, 10, Fruit(), pkSmall);
    pkCombo->SetForceVisible(true);
    pkCombo->Open();
    // Below in the small parent 20 < 62 + 30: moved to the root, at the same
    // place on the screen, with all five items.
    EXPECT_EQ(pkCombo->GetParent(), &m_kEnv.Root());
    EXPECT_EQ(pkCombo->GetOriginalParent(), pkSmall);
    EXPECT_EQ(RelGeometry(*pkCombo), "60 110 150 132");
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "1 31 148 100");
    EXPECT_TRUE(pkCombo->GetListBox()->GetVerticalScrollbar()->IsInvisible());
    pkCombo->Close();
    EXPECT_EQ(pkCombo->GetParent(), pkSmall);
    EXPECT_EQ(pkCombo->GetOriginalParent(), nullptr);
    EXPECT_EQ(RelGeometry(*pkCombo), "10 10 150 30");
    EXPECT_EQ(pkSmall->GetNumberOfChildren(), 1u);

    // In a modal dialog too small as well, the box climbs on to the root
    // and still comes back to its first parent.
    CGUICompositeObject* pkModal = new CGUICompositeObject(&m_kEnv.Root(), 20, 20, 300, 100, Handle(6));
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkModal, 10, 10, 200, 50, Handle(7));
    CB* pkDeep = Build(10, 5, Fruit(), pkInner);
    pkDeep->SetForceVisible(true);
    m_kEnv.Handler().SetModalDialog(pkModal);
    pkDeep->Open();
    EXPECT_EQ(pkDeep->GetParent(), &m_kEnv.Root());
    EXPECT_EQ(pkDeep->GetOriginalParent(), pkInner);
    EXPECT_EQ(pkDeep->GetCurrentAbsYPos(), 35.0f);
    EXPECT_EQ(pkDeep->GetListBox()->GetRelYPos(), 31.0f);
    pkDeep->Close();
    EXPECT_EQ(pkDeep->GetParent(), pkInner);
    EXPECT_EQ(RelGeometry(*pkDeep), "10 5 150 30");
    m_kEnv.Handler().ReleaseModalDialog(pkModal);

    // Where the list fits on no side even in the topmost composite (here a
    // modal dialog without parent), it opens to the larger side as far as
    // that reaches.
    CGUICompositeObject kTop(nullptr, 0, 0, 200, 60, Handle(8));
    CGUICompositeObject* pkHome = new CGUICompositeObject(&kTop, 0, 0, 200, 40, Handle(9));
    CB* pkCramped = Build(10, 5, Fruit(), pkHome);
    pkCramped->SetForceVisible(true);
    m_kEnv.Handler().SetModalDialog(&kTop);
    pkCramped->Open();
    EXPECT_TRUE(pkCramped->IsOpen());
    EXPECT_EQ(pkCramped->GetParent(), &kTop);
    EXPECT_EQ(RelGeometry(*pkCramped), "10 -30 150 65");
    EXPECT_EQ(RelGeometry(*pkCramped->GetListBox()), "1 1 148 33");
    EXPECT_EQ(pkCramped->GetHeader()->GetRelYPos(), 35.0f);
    pkCramped->Close();
    EXPECT_EQ(pkCramped->GetParent(), pkHome);
    EXPECT_EQ(RelGeometry(*pkCramped), "10 5 150 30");
    m_kEnv.Handler().ReleaseModalDialog(&kTop);
}

TEST_F(ComboBoxTest, AFirstParentDeletedWhileTheBoxIsAwayTakesTheBoxAlong)
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(&m_kEnv.Root(), 50, 100, 200, 60, Handle(5));
    CB* pkCombo = Build(10, 10, Fruit(), pkDialog);
    pkCombo->SetForceVisible(true);
    pkCombo->Open();
    ASSERT_EQ(pkCombo->GetParent(), &m_kEnv.Root());
    CSafeGUIObjectPtr kCombo(pkCombo);
    const unsigned int uiRootChildren = m_kEnv.Root().GetNumberOfChildren();
    delete pkDialog;
    EXPECT_EQ(kCombo.get(), nullptr);
    EXPECT_EQ(m_kEnv.Root().GetNumberOfChildren(), uiRootChildren - 2);
    EXPECT_EQ(Focussed(), nullptr);
    m_kEnv.Layout();
    m_kEnv.Click(100, 150);

    // The box deleted while away leaves nothing in its first parent.
    CGUICompositeObject* pkOther = new CGUICompositeObject(&m_kEnv.Root(), 50, 100, 200, 60, Handle(6));
    CB* pkAway = Build(10, 10, Fruit(), pkOther);
    pkAway->SetForceVisible(true);
    pkAway->Open();
    EXPECT_EQ(pkOther->GetNumberOfChildren(), 1u);
    delete pkAway;
    EXPECT_EQ(pkOther->GetNumberOfChildren(), 0u);
}

TEST_F(ComboBoxTest, ARightToLeftEntryIsChosenWithTheTextItWasGiven)
{
    // Right-to-left texts are shaped into display order when set; the
    // selection's text (which the header shows, shaping it itself) is the
    // logical one, not the shaped one reversed once more.
    struct BiDiOn
    {
        BiDiOn() { CGUIBiDiHelper::SetActive(true); }
        ~BiDiOn() { CGUIBiDiHelper::SetActive(false); }
    } kBiDi;
    const std::string kArabic = "\xD8\xAF\xD9\x81\xD8\xB9 \xD9\x85\xD9\x86 \xD8\xA7\xD9\x84\xD9\x8A\xD9\x85\xD9\x8A\xD9\x86";
    CB* pkCombo = Build(10, 10, {"apple"});
    ASSERT_TRUE(pkCombo->AddItem(FromUTF8(kArabic.c_str()), true));
    ASSERT_TRUE(pkCombo->GetItem(1)->GetText()->IsBidi());
    pkCombo->SetSelection(1);
    EXPECT_EQ(ToStd(pkCombo->GetSelectedItemStr()), kArabic);
    pkCombo->SetSelection(0);
    EXPECT_EQ(ToStd(pkCombo->GetSelectedItemStr()), "apple");
}

TEST_F(ComboBoxTest, AnOpenBoxIsExportedAsClosedAtItsPlaceInItsFirstParent)
{
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    // The box between two siblings of a dialog too small for its list: open,
    // it is a child of the root, a place holder in the dialog keeps its index.
    CGUICompositeObject* pkDialog = new CGUICompositeObject(&m_kEnv.Root(), 50, 100, 200, 60, Handle(5));
    new CGUIObject(pkDialog, 0, 0, 10, 10, Handle(6));
    CB* pkCombo = Build(10, 10, Fruit(), pkDialog);
    new CGUIObject(pkDialog, 0, 40, 10, 10, Handle(7));
    // A box opened upwards in its own parent (the root): no move, but an
    // open geometry all the same.
    CB* pkUpwards = Build(10, 250, Fruit());
    pkCombo->SetForceVisible(true);
    for (CB* pkBox : {pkCombo, pkUpwards})
    {
        // Once opened, the list keeps its height: the closed stream to compare with.
        pkBox->Open();
        pkBox->Close();
    }
    struct Export_t
    {
        std::string kDialog, kRoot;
    };
    auto Exports = [&](const StreamForm_t& rkForm) {
        return Export_t{WriteObject(rkForm, *pkDialog), WriteObject(rkForm, m_kEnv.Root())};
    };
    // One box open at a time: opening one takes the focus from the other,
    // which closes it.
    for (const StreamForm_t& rkForm : AllStreamForms())
    {
        SCOPED_TRACE(rkForm.Name());
        const Export_t kClosed = Exports(rkForm);
        pkCombo->Open();
        ASSERT_EQ(pkCombo->GetParent(), &m_kEnv.Root());
        ASSERT_EQ(pkDialog->GetNumberOfChildren(), 3u);
        Export_t kOpen = Exports(rkForm);
        EXPECT_EQ(kOpen.kDialog, kClosed.kDialog);
        EXPECT_EQ(kOpen.kRoot, kClosed.kRoot);
        // Writing changed nothing of the open box.
        EXPECT_EQ(RelGeometry(*pkCombo), "60 110 150 132");
        pkCombo->Close();
        EXPECT_EQ(pkDialog->GetIndexOfChild(pkCombo), 1);
        pkUpwards->Open();
        ASSERT_GT(pkUpwards->GetHeader()->GetRelYPos(), pkUpwards->GetListBox()->GetRelYPos());
        kOpen = Exports(rkForm);
        EXPECT_EQ(kOpen.kRoot, kClosed.kRoot);
        EXPECT_TRUE(pkUpwards->IsOpen());
        pkUpwards->Close();
        const Export_t kAgain = Exports(rkForm);
        EXPECT_EQ(kAgain.kDialog, kClosed.kDialog);
        EXPECT_EQ(kAgain.kRoot, kClosed.kRoot);
    }
    // What the open box wrote reads back as the closed box.
    pkCombo->Open();
    const std::string kWritten = WriteXML(*pkDialog);
    pkCombo->Close();
    std::unique_ptr<CGUICompositeObject> pkRead = ReadXML(kWritten, &LoadControl<CGUICompositeObject>);
    ASSERT_TRUE(pkRead);
    ASSERT_EQ(pkRead->GetNumberOfChildren(), 3u);
    CB* pkReadBox = dynamic_cast<CB*>(pkRead->GetChild(1));
    ASSERT_NE(pkReadBox, nullptr);
    EXPECT_FALSE(pkReadBox->IsOpen());
    EXPECT_EQ(RelGeometry(*pkReadBox), "10 10 150 30");
    EXPECT_EQ(WriteXML(*pkRead), kWritten);
}

TEST_F(ComboBoxTest, RemovingItemsKeepsTheSelectionOnItsItem)
{
    CB* pkCombo = Build(10, 10, Fruit());
    pkCombo->SetSelection(3);
    // An item before the chosen one: the index moves with its item.
    EXPECT_TRUE(pkCombo->RemoveItem(Zov_String("apple"), true));
    EXPECT_EQ(pkCombo->GetSelection(), 2);
    EXPECT_EQ(ToStd(pkCombo->GetSelectedItemStr()), "mango");
    pkCombo->SetSelection(1);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "cherry");
    // The chosen item itself: no selection, empty header.
    EXPECT_TRUE(pkCombo->RemoveItem(pkCombo->GetItem(1), true));
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "");
    EXPECT_EQ(ToStd(pkCombo->GetPreviousSelection()), "");
    EXPECT_FALSE(pkCombo->RemoveItem(Zov_String("kiwi"), true));
    EXPECT_FALSE(pkCombo->RemoveItem(static_cast<CGUIListItem*>(nullptr), true));
    EXPECT_EQ(pkCombo->FindItem(Zov_String("orange")), 2);
    // Reset leaves nothing.
    pkCombo->SetSelection(0);
    pkCombo->Reset();
    EXPECT_EQ(pkCombo->GetItemCount(), 0u);
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "");
}

TEST_F(ComboBoxTest, ValuesFromTheDataPoolShowAsTextOrFillTheList)
{
    CB* pkCombo = Build(10, 10, {"x"});
    CNotificationCapture kValues;
    pkCombo->AddValueObserver(&kValues);
    CTestDataPoolEntry kOne(CGUIValue(Zov_String("shown"), CGUIValue::ZOV_STRING));
    EXPECT_TRUE(pkCombo->SetValue(kOne));
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "shown");
    EXPECT_EQ(pkCombo->GetItemCount(), 1u);
    // A row fills the list (the second row is not used), each item as high
    // as the header's input field, in its font.
    CTestDataPoolEntry kRow(3, 2);
    for (unsigned int x = 0; x < 3; ++x)
    {
        kRow.Cell(x, 0, CGUIValue(Zov_String(("r" + std::to_string(x)).c_str()), CGUIValue::ZOV_STRING));
        kRow.Cell(x, 1, CGUIValue(Zov_String("second"), CGUIValue::ZOV_STRING));
    }
    EXPECT_TRUE(pkCombo->SetValue(kRow));
    ASSERT_EQ(pkCombo->GetItemCount(), 3u);
    EXPECT_EQ(ToStd(*pkCombo->GetItem(2)->GetText()->GetText()), "r2");
    EXPECT_EQ(pkCombo->GetItem(1)->GetHeight(), pkCombo->GetHeader()->GetInputField()->GetHeight());
    EXPECT_EQ(pkCombo->GetItem(1)->GetRelYPos(), pkCombo->GetItem(1)->GetHeight());
    EXPECT_EQ(ToStd(pkCombo->GetHeaderText()), "r0");
    EXPECT_EQ(pkCombo->GetSelection(), -1);
    EXPECT_FALSE(kValues.m_kValues.empty());
    EXPECT_EQ(ToStd(kValues.m_kValues.back().kValue.ToString()), "r0");
}

TEST_F(ComboBoxTest, AStreamedSelectionIsChosenAsByHandSoTheDataPoolAgrees)
{
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CB* pkCombo = Build(10, 10, Fruit());
    pkCombo->SetSelection(0);
    const std::string kXML = WriteXML(*pkCombo);
    delete pkCombo;
    // Bound to an entry that holds another item's text when the box is read.
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    CGUIDataPool::Set(eEntry, CGUIValue(Zov_String("cherry"), CGUIValue::ZOV_STRING));
    CGUIDataPool::AutoRegister(eEntry, Handle(1));
    std::unique_ptr<CB> pkRead = ReadXML(kXML, &LoadControl<CB>);
    ASSERT_NE(pkRead, nullptr);
    ASSERT_TRUE(pkRead->DataPoolConnectorExists());
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        SCOPED_TRACE(iPass == 0 ? "read" : "after the pool's delivery");
        EXPECT_EQ(pkRead->GetSelection(), 0);
        EXPECT_EQ(ToStd(pkRead->GetHeaderText()), "apple");
        CGUIValue kInPool;
        CGUIDataPool::Get(eEntry, kInPool);
        EXPECT_EQ(ToStd(kInPool.ToString()), "apple");
        CGUIDataPool::ProcessNotifications();
    }
}

TEST_F(ComboBoxTest, TheFrameSurroundsTheOpenList)
{
    CB* pkCombo = Build(10, 10, Fruit());
    pkCombo->SetFrameBorderWidth(3);
    pkCombo->SetFrameBorderColor(0xFF00FF00u);
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "3 31 144 0");
    EXPECT_EQ(pkCombo->GetItem(4)->GetWidth(), 144.0f);
    CRecordingGfxWrap& rkGfx = m_kEnv.m_kScope.Gfx();
    m_kEnv.Layout();
    rkGfx.ClearRecords();
    pkCombo->DoDraw();
    EXPECT_TRUE(rkGfx.StyledStartingWith("FilledRect").empty());
    pkCombo->Open();
    EXPECT_EQ(RelGeometry(*pkCombo->GetListBox()), "3 33 144 60");
    EXPECT_EQ(pkCombo->GetHeight(), 96.0f);
    m_kEnv.Layout();
    rkGfx.ClearRecords();
    pkCombo->DoDraw();
    const std::vector<std::string> kFills = rkGfx.StyledStartingWith("FilledRect");
    ASSERT_EQ(kFills.size(), 1u);
    EXPECT_EQ(kFills[0].substr(0, kFills[0].find(" clip")), "FilledRect 10 40 160 106 255");
    EXPECT_NE(kFills[0].find("color=0xFF00FF00"), std::string::npos);
    // Wider: the header takes all of it, the list and the items less the frame.
    pkCombo->SetWidth(200);
    EXPECT_EQ(pkCombo->GetHeader()->GetWidth(), 200.0f);
    EXPECT_EQ(pkCombo->GetListBox()->GetWidth(), 194.0f);
    EXPECT_EQ(pkCombo->GetItem(0)->GetWidth(), 194.0f);
    // A header of another height: the box follows it.
    pkCombo->SetHeight(40);
    EXPECT_EQ(pkCombo->GetHeader()->GetHeight(), 40.0f);
    EXPECT_EQ(pkCombo->GetHeight(), 106.0f);
    // A negative frame counts as none.
    pkCombo->SetFrameBorderWidth(-5);
    EXPECT_EQ(pkCombo->GetFrameBorderWidth(), 0.0f);
    EXPECT_EQ(pkCombo->GetListBox()->GetWidth(), 200.0f);
    // Grayed out and disabled with all its parts.
    pkCombo->SetGrayedOut(true);
    EXPECT_TRUE(pkCombo->GetItem(0)->IsGrayedOut());
    pkCombo->SetDisabled(true);
    EXPECT_TRUE(pkCombo->GetHeader()->GetButton()->IsDisabled());
}

TEST_F(ComboBoxTest, ABoxWithoutItsPartsLogsAndDoesNothing)
{
    CB* pkCombo = Build(10, 10, {"a"});
    CGUIListBox* pkList = pkCombo->GetListBox();
    pkCombo->RemoveObject(pkList);
    delete pkList;
    EXPECT_EQ(pkCombo->GetListBox(), nullptr);
    CTraceCapture kTrace;
    EXPECT_FALSE(pkCombo->IsOpen());
    pkCombo->Open();
    pkCombo->SetSelection(0);
    EXPECT_FALSE(pkCombo->AddItem(Zov_String("b"), true));
    pkCombo->FocusAny();
    for (const char* pcLine : {"ERROR: CGUIComboBox::IsOpen: The list is not constructed.\n",
                               "ERROR: CGUIComboBox::Open: The header or the list is not constructed.\n",
                               "ERROR: CGUIComboBox::SetSelection: The header or the list is not constructed.\n",
                               "ERROR: CGUIComboBox::AddItem: The header or the list is not constructed.\n",
                               "ERROR: CGUIComboBox::FocusSelectedItem: The header or the list is not constructed.\n"})
    {
        EXPECT_TRUE(kTrace.Contains(pcLine)) << pcLine;
    }
    EXPECT_EQ(pkCombo->GetItemCount(), 0u);
    EXPECT_EQ(pkCombo->GetItem(0), nullptr);
    EXPECT_EQ(pkCombo->FindItem(Zov_String("a")), -1);
    EXPECT_FALSE(pkCombo->DoKeyDown(GK_ESCAPE, 0));
    EXPECT_FALSE(pkCombo->DoClick(0, 0));
    pkCombo->Close();
    pkCombo->Reset();
    pkCombo->SetWidth(90);
    EXPECT_TRUE(pkCombo->DoDraw());
    CTestDataPoolEntry kRow(std::vector<CGUIValue>{CGUIValue(1), CGUIValue(2)});
    EXPECT_FALSE(pkCombo->SetValue(kRow));
}

} // namespace
