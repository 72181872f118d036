// The list box through the event handler: single, multiple and keyboard
// selection with Ctrl and Shift, the empty area, hover and arrow keys, the
// rubber band; searching, removing, the texts paired with their indices,
// the item walk surviving removals, items that are deleted or leave the
// container, and the arrangement in rows and columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollBar.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestIDs.h"
#include "TraceCapture.h"

namespace
{

using namespace TestSupport;
typedef CGUIListBox LB;

const unsigned int SHIFT = CGUIEvent::GKM_SHIFT;
const unsigned int CTRL = CGUIEvent::GKM_CONTROL;

using TestSupport::Handle;

std::vector<unsigned int> Indices(LB& rkList)
{
    std::vector<unsigned int> kIndices;
    const LB::IndexList_t kList = rkList.GetSelectionIndexList();
    for (ListNode<unsigned int>* pkNode = kList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        kIndices.push_back(pkNode->m_tValue);
    }
    return kIndices;
}

std::vector<std::string> Texts(LB& rkList)
{
    std::vector<std::string> kTexts;
    const LB::StringList_t kList = rkList.GetSelectedItemsStrList();
    for (ListNode<Zov_String>* pkNode = kList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        kTexts.push_back(ToStd(pkNode->m_tValue));
    }
    return kTexts;
}

/// The texts of all items, in list order.
std::vector<std::string> ItemTexts(LB& rkList)
{
    std::vector<std::string> kTexts;
    for (unsigned int i = 0; i < rkList.GetItemCount(); ++i)
    {
        kTexts.push_back(ToStd(*rkList.GetItem(i)->GetText()->GetText()));
    }
    return kTexts;
}

class ListBoxTest : public ::testing::Test
{
protected:
    /// A list box of 200 x 200 at (10, 10) in the root, rows of items of
    /// 180 x 20 (one per row) with the texts given.
    LB* Build(const std::vector<std::string>& kTexts, bool bMultiple, bool bKeyboard = false)
    {
        LB* pkList = new LB(&m_kEnv.Root(), 10, 10, 200, 200, LB::VER_EXT, bMultiple, Handle(1));
        pkList->SetUseKeyboard(bKeyboard);
        for (size_t i = 0; i < kTexts.size(); ++i)
        {
            new CGUIListItem(pkList, 0, 0, 180, 20, Zov_String(kTexts[i].c_str()), false, 0, 0, DUMMY_IMAGE,
                             Handle(10 + static_cast<int>(i)));
        }
        m_kEnv.Layout();
        return pkList;
    }
    static std::vector<std::string> Numbered(unsigned int uiCount)
    {
        std::vector<std::string> kTexts;
        for (unsigned int i = 0; i < uiCount; ++i) kTexts.push_back("Item " + std::to_string(i));
        return kTexts;
    }
    /// A click (down and up, with the modifiers) on item i, or for -1 on the
    /// list's empty area below the items.
    void Click(int iItem, unsigned int uiModifiers = 0)
    {
        const int iY = iItem < 0 ? 180 : 20 + 20 * iItem;
        m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 100, iY, uiModifiers));
        m_kEnv.Feed(Mouse(ET_LBUTTONUP, 100, iY, uiModifiers));
    }

    CInputTestEnv m_kEnv{400, 300};
};

TEST_F(ListBoxTest, ClicksSelectByTheListsKindAndTheModifiers)
{
    struct Step_t
    {
        int iItem;
        unsigned int uiModifiers;
    };
    struct
    {
        const char* pcName;
        bool bMultiple, bKeyboard;
        std::vector<Step_t> kSteps;
        std::vector<unsigned int> kIndices;
    } akCases[] = {
        {"single: the last click wins", false, false, {{2, 0}, {4, 0}}, {4}},
        {"multiple: a click toggles", true, false, {{1, 0}, {3, 0}, {1, 0}}, {3}},
        {"multiple: modifiers count only with the keyboard", true, false, {{1, 0}, {3, SHIFT}}, {1, 3}},
        {"keyboard: Shift spans from the anchor", true, true, {{5, 0}, {2, SHIFT}}, {5, 4, 3, 2}},
        {"keyboard: Shift downwards", true, true, {{2, 0}, {4, SHIFT}}, {2, 3, 4}},
        {"keyboard: Ctrl takes one out", true, true, {{5, 0}, {2, SHIFT}, {4, CTRL}}, {5, 3, 2}},
        {"keyboard: Ctrl adds one", true, true, {{1, 0}, {4, CTRL}}, {1, 4}},
        {"keyboard: a plain click is exclusive", true, true, {{1, 0}, {4, CTRL}, {2, 0}}, {2}},
        {"keyboard, single: Shift leaves the clicked one", false, true, {{1, 0}, {3, SHIFT}}, {3}},
        {"the empty area releases all", true, false, {{1, 0}, {3, 0}, {-1, 0}}, {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        LB* pkList = Build(Numbered(6), rkCase.bMultiple, rkCase.bKeyboard);
        CNotificationCapture kObserver;
        pkList->AddSelectionObserver(&kObserver);
        for (const Step_t& rkStep : rkCase.kSteps) Click(rkStep.iItem, rkStep.uiModifiers);
        EXPECT_EQ(Indices(*pkList), rkCase.kIndices);
        // The texts stay paired with the indices, and the items' flags agree.
        std::vector<std::string> kTexts;
        for (unsigned int i : rkCase.kIndices) kTexts.push_back("Item " + std::to_string(i));
        EXPECT_EQ(Texts(*pkList), kTexts);
        unsigned int uiFlags = 0;
        for (unsigned int i = 0; i < 6; ++i) uiFlags += pkList->GetItem(i)->IsSelected() ? 1u : 0u;
        EXPECT_EQ(uiFlags, rkCase.kIndices.size());
        EXPECT_EQ(pkList->GetSelection(), rkCase.kIndices.empty() ? -1 : static_cast<int>(rkCase.kIndices[0]));
        EXPECT_EQ(ToStd(pkList->GetSelectedItemStr()), kTexts.empty() ? "" : kTexts[0]);
        EXPECT_FALSE(kObserver.m_kObjects.empty());
        EXPECT_EQ(kObserver.m_kObjects.back(), pkList);
        delete pkList;
    }
}

TEST_F(ListBoxTest, SelectingInCode)
{
    LB* pkSingle = Build(Numbered(3), false);
    CNotificationCapture kObserver;
    pkSingle->AddSelectionObserver(&kObserver);
    // A single-selection list takes an added selection as the only one.
    EXPECT_FALSE(pkSingle->AddSelection(1));
    EXPECT_FALSE(pkSingle->AddSelection(2));
    EXPECT_EQ(Indices(*pkSingle), (std::vector<unsigned int>{2}));
    // Beyond the items: a debug line and no change, no notification.
    kObserver.Clear();
    CTraceCapture kTrace;
    pkSingle->SetSelection(3);
    EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n"));
    EXPECT_EQ(Indices(*pkSingle), (std::vector<unsigned int>{2}));
    EXPECT_TRUE(kObserver.m_kObjects.empty());
    EXPECT_FALSE(pkSingle->SelectObject(pkSingle));
    EXPECT_TRUE(pkSingle->SelectObject(pkSingle->GetItem(0)));
    EXPECT_EQ(pkSingle->GetSelection(), 0);
    pkSingle->ReleaseAllSelection();
    EXPECT_EQ(pkSingle->GetSelection(), -1);
    // Releasing nothing tells nobody.
    kObserver.Clear();
    pkSingle->ReleaseAllSelection();
    pkSingle->ReleaseSelection(1);
    EXPECT_TRUE(kObserver.m_kObjects.empty());
    delete pkSingle;

    LB* pkMultiple = Build(Numbered(3), true);
    EXPECT_TRUE(pkMultiple->AddSelection(2));
    EXPECT_FALSE(pkMultiple->AddSelection(2));
    EXPECT_FALSE(pkMultiple->AddSelection(7));
    EXPECT_TRUE(pkMultiple->AddSelection(0));
    EXPECT_EQ(Indices(*pkMultiple), (std::vector<unsigned int>{2, 0}));
    // The last listed selection takes the focus.
    EXPECT_TRUE(pkMultiple->FocusAny());
    EXPECT_EQ(m_kEnv.Handler().GetFocussedObject(), pkMultiple->GetItem(0));
}

TEST_F(ListBoxTest, EqualTextsStayWithTheirIndices)
{
    // Released in the middle, the text at the index's own place goes: the
    // first equal text belongs to another selection.
    LB* pkList = Build({"A", "B", "A"}, true);
    pkList->AddSelection(2);
    pkList->AddSelection(1);
    pkList->AddSelection(0);
    EXPECT_EQ(Texts(*pkList), (std::vector<std::string>{"A", "B", "A"}));
    pkList->ReleaseSelection(0);
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{2, 1}));
    EXPECT_EQ(Texts(*pkList), (std::vector<std::string>{"A", "B"}));
    pkList->ReleaseSelection(2);
    EXPECT_EQ(pkList->GetSelection(), 1);
    EXPECT_EQ(ToStd(pkList->GetSelectedItemStr()), "B");
    // A click that deselects does the same.
    pkList->AddSelection(0);
    pkList->AddSelection(2);
    Click(0);
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(Texts(*pkList), (std::vector<std::string>{"B", "A"}));
}

TEST_F(ListBoxTest, SearchingTheTexts)
{
    struct
    {
        std::vector<std::string> kItems;
        std::string kSearch;
        int iExact, iSubstring;
    } akCases[] = {
        // A text that starts with the string wins at once.
        {{"banana", "and", "cyan"}, "an", -1, 1},
        // Otherwise the earliest occurrence (position 1 before 2).
        {{"banana", "cyan"}, "an", -1, 0},
        // On a tie the first item.
        {{"cyan", "clan"}, "an", -1, 0},
        {{"banana", "cyan"}, "", -1, -1},
        {{"banana", "cyan"}, "xyz", -1, -1},
        {{"banana", "cyan", "cyan"}, "cyan", 1, 1},
        {{}, "a", -1, -1},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kSearch);
        LB* pkList = Build(rkCase.kItems, false);
        const Zov_String kSearch(rkCase.kSearch.c_str());
        EXPECT_EQ(pkList->FindItem(kSearch), rkCase.iExact);
        EXPECT_EQ(pkList->FindItemBySubstring(kSearch), rkCase.iSubstring);
        delete pkList;
    }
    // Items without a text are skipped.
    LB* pkList = Build({"x", "ab"}, false);
    pkList->GetItem(0)->SetText(static_cast<CGUIText*>(nullptr));
    EXPECT_EQ(pkList->FindItemBySubstring(Zov_String("b")), 1);
    EXPECT_EQ(pkList->FindItem(Zov_String("")), -1);
}

TEST_F(ListBoxTest, RemovingItems)
{
    LB* pkList = Build(Numbered(5), true);
    EXPECT_FALSE(pkList->RemoveItems(4, 3, true));
    EXPECT_FALSE(pkList->RemoveItems(5, 9, true));
    pkList->AddSelection(4);
    pkList->AddSelection(1);
    // The end is clamped to the last item.
    EXPECT_TRUE(pkList->RemoveItems(3, 100, true));
    EXPECT_EQ(ItemTexts(*pkList), (std::vector<std::string>{"Item 0", "Item 1", "Item 2"}));
    EXPECT_EQ(pkList->GetContainer()->GetNumberOfChildren(), 3u);
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{1}));
    // The rest moves up.
    EXPECT_EQ(pkList->GetItem(2)->GetRelYPos(), 40.0f);
    EXPECT_TRUE(pkList->RemoveItem(pkList->GetItem(0), true));
    EXPECT_EQ(pkList->GetItem(0)->GetRelYPos(), 0.0f);
    // The selection follows its item to its new index.
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{0}));
    EXPECT_EQ(Texts(*pkList), (std::vector<std::string>{"Item 1"}));
    // Not an item of the list, null: false.
    CGUIListItem kStranger;
    EXPECT_FALSE(pkList->RemoveItem(&kStranger, true));
    EXPECT_FALSE(pkList->RemoveItem(nullptr, true));
    EXPECT_FALSE(pkList->AddItem(nullptr, true));
    // Deleting all needs no notification and leaves nothing selected.
    CNotificationCapture kObserver;
    pkList->AddSelectionObserver(&kObserver);
    pkList->DeleteAllItems();
    EXPECT_EQ(pkList->GetItemCount(), 0u);
    EXPECT_EQ(pkList->GetSelection(), -1);
    EXPECT_TRUE(kObserver.m_kObjects.empty());
    EXPECT_FALSE(pkList->RemoveItems(0, 0, true));
}

TEST_F(ListBoxTest, TheItemWalkSurvivesRemovals)
{
    LB* pkList = Build(Numbered(6), false);
    std::vector<CGUIListItem*> kItems;
    for (unsigned int i = 0; i < 6; ++i) kItems.push_back(pkList->GetItem(i));
    EXPECT_EQ(pkList->GetItem(0), kItems[0]);
    EXPECT_EQ(pkList->GetNextItem(), kItems[1]);
    // The next item goes: the walk goes on after it.
    pkList->RemoveItem(kItems[2], false);
    EXPECT_EQ(pkList->GetNextItem(), kItems[3]);
    // The item at the position goes, or is deleted: the walk carries on behind it.
    pkList->RemoveItem(kItems[3], false);
    EXPECT_EQ(pkList->GetNextItem(), kItems[4]);
    delete kItems[4];
    EXPECT_EQ(pkList->GetNextItem(), kItems[5]);
    EXPECT_EQ(pkList->GetNextItem(), nullptr);
    EXPECT_EQ(pkList->GetNextItem(), nullptr);
    // Several at once from the position: the first one behind them.
    pkList->GetItem(0);
    pkList->RemoveItems(0, 1, false);
    EXPECT_EQ(pkList->GetNextItem(), kItems[5]);
    // All.
    pkList->GetItem(0);
    pkList->DeleteAllItems();
    EXPECT_EQ(pkList->GetNextItem(), nullptr);
    EXPECT_EQ(pkList->GetItem(0), nullptr);
}

TEST_F(ListBoxTest, AnItemThatIsDeletedOrLeavesTheContainerIsNoLongerListed)
{
    LB* pkList = Build(Numbered(5), true);
    pkList->AddSelection(3);
    // Deleted by the application.
    delete pkList->GetItem(1);
    EXPECT_EQ(ItemTexts(*pkList), (std::vector<std::string>{"Item 0", "Item 2", "Item 3", "Item 4"}));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{2}));
    // Moved into another composite: no longer an item of this list.
    CGUICompositeObject kElsewhere(nullptr, 0, 0, 10, 10, NO_HANDLE);
    CGUIListItem* pkMoved = pkList->GetItem(0);
    kElsewhere.AddObject(pkMoved);
    EXPECT_EQ(pkList->GetItemCount(), 3u);
    EXPECT_FALSE(pkList->IsObjectAnItemInList(pkMoved));
    // Taken out of the container and deleted before the list looks again.
    CGUIListItem* pkTaken = pkList->GetItem(0);
    pkList->GetContainer()->RemoveObject(pkTaken);
    delete pkTaken;
    EXPECT_EQ(ItemTexts(*pkList), (std::vector<std::string>{"Item 3", "Item 4"}));
    // Taken by another list box: this one lets it go.
    LB* pkOther = Build({}, false);
    CGUIListItem* pkLast = pkList->GetItem(1);
    EXPECT_TRUE(pkOther->AddItem(pkLast, true));
    EXPECT_EQ(pkOther->GetItemCount(), 1u);
    delete pkLast;
    EXPECT_EQ(pkOther->GetItemCount(), 0u);
    EXPECT_EQ(ItemTexts(*pkList), (std::vector<std::string>{"Item 3"}));
    // A list box deleted before its items lets them go too.
    CGUIListItem* pkSurvivor = pkList->GetItem(0);
    kElsewhere.AddObject(pkSurvivor);
    delete pkList;
    kElsewhere.RemoveAllChildren();
}

TEST_F(ListBoxTest, TheRubberBandSelectsWhatItOverlaps)
{
    LB* pkList = Build(Numbered(6), true, true);
    pkList->AddSelection(5);
    // Pressed on item 1, dragged into item 3: items 1 to 3, the old
    // selection released; a drag within item 1 alone selects nothing.
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 100, 45));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 120, 48));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{5}));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 130, 85));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_EQ(pkList->GetSelectionFrame(), CGUIRect(100, 45, 130, 85));
    // Drawn over the items in its colour, after the background under them.
    pkList->SetBgColor(0xFF102030u);
    pkList->SetDraggedFrameBgColor(0x80FF0000u);
    CRecordingGfxWrap& rkGfx = m_kEnv.m_kScope.Gfx();
    rkGfx.ClearRecords();
    pkList->DoDraw();
    pkList->DoPostDraw();
    const std::vector<std::string> kFills = rkGfx.StyledStartingWith("FilledRect");
    ASSERT_EQ(kFills.size(), 2u);
    EXPECT_EQ(kFills[0].substr(0, 25), "FilledRect 10 10 210 210 ");
    EXPECT_NE(kFills[0].find("color=0xFF102030"), std::string::npos);
    EXPECT_EQ(kFills[1].substr(0, 25), "FilledRect 100 45 130 85 ");
    EXPECT_NE(kFills[1].find("color=0x80FF0000"), std::string::npos);
    // Back up to where it started: the frame flips, item 0 joins.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 60, 25));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(pkList->GetSelectionFrame(), CGUIRect(60, 25, 100, 45));
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 60, 25));
    EXPECT_FALSE(pkList->GetSelectionFrame().IsComprehensive());
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{0, 1}));
    // A single-selection list has no rubber band.
    pkList->SetMultipleSelection(false);
    EXPECT_FALSE(pkList->DoDrag(0, 10, 130, 85));
}

TEST_F(ListBoxTest, WithoutKeyboardUseTheRubberBandKeepsTheClickedSelection)
{
    // A touch list: clicks toggle items, and a drag over them (drawn as a
    // frame all the same) changes nothing of what the clicks chose.
    LB* pkList = Build(Numbered(6), true);
    Click(1);
    Click(3);
    ASSERT_EQ(Indices(*pkList), (std::vector<unsigned int>{1, 3}));
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 100, 25));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 130, 48));
    EXPECT_EQ(pkList->GetSelectionFrame(), CGUIRect(100, 25, 130, 48));
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 130, 48));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{1, 3}));
}

TEST_F(ListBoxTest, HoverAndArrowKeysMoveTheSelection)
{
    LB* pkList = Build(Numbered(4), false, true);
    pkList->SetSelectedByHighlighting(true);
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 100, 60));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{2}));
    EXPECT_EQ(m_kEnv.Handler().GetFocussedObject(), pkList->GetItem(2));
    // Keys: in rows the right arrow goes on to the next item, which is
    // selected as the focus comes to it from the keyboard.
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ(m_kEnv.Handler().GetFocussedObject(), pkList->GetItem(3));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{3}));
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_LEFT));
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_LEFT));
    EXPECT_EQ(Indices(*pkList), (std::vector<unsigned int>{1}));
    // The other axis is not the list's; without the keyboard nothing is.
    EXPECT_FALSE(pkList->DoKeyDown(GK_DOWN, 0));
    pkList->SetUseKeyboard(false);
    EXPECT_FALSE(pkList->DoKeyDown(GK_RIGHT, 0));
}

TEST_F(ListBoxTest, ItemsAreArrangedInRowsOrColumnsAroundTheBar)
{
    struct
    {
        const char* pcName;
        LB::Mode_t eMode;
        // Where item 5 lies, and whether the bar of the mode shows.
        float vX, vY;
        bool bVerticalBar, bHorizontalBar;
    } akCases[] = {
        // Four of 50 per row in 200; the bar then takes 20: three per row.
        {"rows", LB::VER_EXT, 100, 20, true, false},
        // Columns of three of 20 in 60; the bar takes 20 of the height: two.
        {"columns", LB::HOR_EXT, 100, 20, false, true},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        LB* pkList = new LB(&m_kEnv.Root(), 0, 0, 200, 60, rkCase.eMode, false, Handle(1));
        for (int i = 0; i < 20; ++i)
        {
            new CGUIListItem(pkList, 0, 0, 50, 20, Zov_String("x"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
        }
        const CGUIListItem* pkItem = pkList->GetItem(5);
        EXPECT_EQ(pkItem->GetRelXPos(), rkCase.vX);
        EXPECT_EQ(pkItem->GetRelYPos(), rkCase.vY);
        EXPECT_EQ(!pkList->GetVerticalScrollbar()->IsInvisible(), rkCase.bVerticalBar);
        EXPECT_EQ(!pkList->GetHorizontalScrollbar()->IsInvisible(), rkCase.bHorizontalBar);
        delete pkList;
    }
    // Unified sizes: every item as large as the largest.
    LB* pkList = new LB(&m_kEnv.Root(), 0, 0, 200, 200, LB::VER_EXT, false, Handle(1));
    new CGUIListItem(pkList, 0, 0, 30, 10, Zov_String("a"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    new CGUIListItem(pkList, 0, 0, 60, 25, Zov_String("b"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    EXPECT_EQ(pkList->GetItem(0)->GetWidth(), 60.0f);
    EXPECT_EQ(pkList->GetItem(0)->GetHeight(), 25.0f);
    EXPECT_EQ(pkList->GetItem(1)->GetRelXPos(), 60.0f);
    // A new item takes the first item's selected colour.
    pkList->GetItem(0)->SetSelectedColor(0xFF123456u);
    CGUIListItem* pkNew = new CGUIListItem(nullptr, 0, 0, 30, 10, Zov_String("c"), false, 0, 0, DUMMY_IMAGE,
                                           NO_HANDLE);
    EXPECT_TRUE(pkList->AddItem(pkNew, false));
    EXPECT_EQ(pkNew->GetSelectedColor(), 0xFF123456u);
    EXPECT_FALSE(pkList->AddItem(pkNew, false));
    pkList->SetItemSelectedColor(0xFF00FF00u);
    EXPECT_EQ(pkList->GetItem(1)->GetSelectedColor(), 0xFF00FF00u);
}

} // namespace
