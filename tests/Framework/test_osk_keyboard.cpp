// The on-screen keyboard on the step-mode clock: taps, the held backspace,
// the sub-key popup with dragging and its placement, the enlarging for the
// popup, the key-code table, page keys, targets (edit, input field, focus,
// none), password fields kept out of the trace, and keyboards without
// usable layout or deleted during a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIBaseInputField.h"
#include "GUIOnscreenKeyboard.h"

#include "TraceCapture.h"
#include "test_osk_support.h"

namespace
{

using TestSupport::CJournalEdit;
using TestSupport::COskFixture;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::OskLayout;
using TestSupport::RectText;
using TestSupport::ToStd;

class OskKeyboardTest : public COskFixture
{
};

TEST_F(OskKeyboardTest, AShortPressTypesTheKeyOnce)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    EXPECT_FALSE(pkKeyboard->IsFocussable());
    int iX = 0;
    int iY = 0;
    Centre(*pkKeyboard, 0, 1, iX, iY);
    EXPECT_EQ(iX, 120);
    EXPECT_EQ(iY, 225);
    Down(iX, iY);
    EXPECT_TRUE(pkKeyboard->GetSelection().bSelected);
    EXPECT_TRUE(pkEdit->m_kCalls.empty()) << "nothing is typed before the release";
    Wait(100);
    Up(iX, iY);
    EXPECT_EQ(pkEdit->m_kCalls, std::vector<std::string>{"Char 98 0 0"});
    EXPECT_EQ(pkEdit->Text(), "b");
    EXPECT_FALSE(pkKeyboard->GetSelection().bSelected);
    Wait(1000);
    EXPECT_EQ(pkEdit->Text(), "b") << "the timer of the press never fires";
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown());
}

TEST_F(OskKeyboardTest, AHeldBackspaceRepeatsAndItsReleaseTypesNothingMore)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    pkEdit->SetTextString(FromUTF8("abcdefgh"));
    pkEdit->GetLabel()->SetCursorPosition(8, 0);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    int iX = 0;
    int iY = 0;
    Centre(*pkKeyboard, 1, 3, iX, iY);
    Down(iX, iY);
    Wait(499);
    EXPECT_EQ(pkEdit->Text(), "abcdefgh");
    Wait(1);
    EXPECT_EQ(pkEdit->Text(), "abcdefg") << "at 500 ms";
    Wait(249);
    EXPECT_EQ(pkEdit->Text(), "abcdefg");
    Wait(1);
    EXPECT_EQ(pkEdit->Text(), "abcdef") << "at 750 ms";
    Wait(250);
    EXPECT_EQ(pkEdit->Text(), "abcde") << "at 1000 ms";
    Up(iX, iY);
    Wait(1000);
    EXPECT_EQ(pkEdit->Text(), "abcde");
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown()) << "backspace opens no popup";

    // A short press deletes once, on the release.
    Down(iX, iY);
    Wait(100);
    Up(iX, iY);
    EXPECT_EQ(pkEdit->Text(), "abcd");
    EXPECT_EQ(pkEdit->m_kCalls.size(), 4u);
}

TEST_F(OskKeyboardTest, ALongPressOpensThePopupAndDraggingPicksASubKeyOrAMainKey)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    pkKeyboard->SetAllowSubChars(true);
    Down(40, 225);
    Wait(500);
    ASSERT_TRUE(pkKeyboard->IsSubCharsShown());
    // Six sub-keys: two rows of three cells of the key's size, 5 pixels
    // inside the left edge, overlapping the key's top by 5 pixels.
    EXPECT_EQ(RectText(pkKeyboard->GetSubCharsRect()), "5 105 245 205");
    const OskLayout::KeyboardKey_t& rkA = *pkKeyboard->GetLayout()->GetPage(0)->GetLine(0)->GetKey(0);
    EXPECT_EQ(RectText(rkA.GetSubKey(0)->kRect), "5 105 85 155");
    EXPECT_EQ(RectText(rkA.GetSubKey(2)->kRect), "165 105 245 155");
    EXPECT_EQ(RectText(rkA.GetSubKey(3)->kRect), "5 155 85 205");
    EXPECT_EQ(RectText(rkA.GetSubKey(5)->kRect), "165 155 245 205");
    // The popup passes the key's top: the keyboard grows upward by its
    // height, its bottom edge stays.
    EXPECT_TRUE(pkKeyboard->IsExpanded());
    EXPECT_EQ(RectText(pkKeyboard->GetRelRect()), "0 100 400 300");
    EXPECT_EQ(pkKeyboard->GetKeyAreaHeight(), 100.0f);

    Move(125, 130);
    EXPECT_TRUE(pkKeyboard->GetSelection().bSubCharsSelected);
    EXPECT_EQ(pkKeyboard->GetSelection().uiSubCharsKeyIndex, 1u);
    Up(125, 130);
    EXPECT_EQ(pkEdit->Text(), "\xC3\xA1");
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown());
    EXPECT_FALSE(pkKeyboard->IsExpanded());
    EXPECT_EQ(RectText(pkKeyboard->GetRelRect()), "0 200 400 300") << "restored on release";
    m_kEnv.Layout();

    // From a sub-key onto another main key: that key is typed.
    Down(40, 225);
    Wait(500);
    Move(125, 130);
    Move(120, 225);
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown());
    EXPECT_TRUE(pkKeyboard->IsExpanded()) << "the keyboard keeps its size until the release";
    Up(120, 225);
    EXPECT_EQ(pkEdit->Text(), "\xC3\xA1" "b");
    m_kEnv.Layout();

    // From a sub-key back onto the key itself: the key is typed.
    Down(40, 225);
    Wait(500);
    Move(45, 180);
    EXPECT_TRUE(pkKeyboard->GetSelection().bSubCharsSelected);
    Move(40, 230);
    EXPECT_FALSE(pkKeyboard->GetSelection().bSubCharsSelected);
    EXPECT_TRUE(pkKeyboard->IsSubCharsShown());
    Up(40, 230);
    EXPECT_EQ(pkEdit->Text(), "\xC3\xA1" "ba");
    m_kEnv.Layout();

    // A long press released without moving types the key.
    Down(120, 225);
    Wait(600);
    EXPECT_TRUE(pkKeyboard->IsSubCharsShown());
    EXPECT_FALSE(pkKeyboard->IsExpanded()) << "a key without sub-keys needs no room";
    Up(120, 225);
    EXPECT_EQ(pkEdit->Text(), "\xC3\xA1" "bab");
    m_kEnv.Layout();

    // Released beside the keyboard: nothing is typed, and the keyboard
    // closes the popup and takes back its size.
    Down(40, 225);
    Wait(500);
    Move(300, 60);
    Up(300, 60);
    EXPECT_EQ(pkEdit->Text(), "\xC3\xA1" "bab");
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown());
    EXPECT_FALSE(pkKeyboard->IsExpanded());
    EXPECT_EQ(RectText(pkKeyboard->GetRelRect()), "0 200 400 300");
}

TEST_F(OskKeyboardTest, PopupsStayFiveInsideAndNeedNoRoomBelowTheKeysTop)
{
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    pkKeyboard->SetAllowSubChars(true);
    // At the right edge: two cells of the key's width, ending 5 inside.
    Down(360, 225);
    Wait(500);
    EXPECT_EQ(RectText(pkKeyboard->GetSubCharsRect()), "235 155 395 205");
    EXPECT_EQ(RectText(pkKeyboard->GetRelRect()), "0 150 400 300");
    Up(360, 225);
    m_kEnv.Layout();

    Down(240, 225);
    Wait(500);
    // The key of weight 2 is 160 wide: two cells of 160 would end beyond
    // the right edge, so the popup moves left to end 5 inside.
    EXPECT_EQ(RectText(pkKeyboard->GetSubCharsRect()), "75 155 395 205");
    Up(240, 225);

    // Sub-keys switched off: no popup at all.
    pkKeyboard->SetAllowSubChars(false);
    m_kEnv.Layout();
    Down(40, 225);
    Wait(500);
    EXPECT_FALSE(pkKeyboard->IsSubCharsShown());
    EXPECT_FALSE(pkKeyboard->IsExpanded());
    Up(40, 225);
}

TEST_F(OskKeyboardTest, CodesBecomeKeysOrCharactersOfTheTarget)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    pkKeyboard->SetPageIndex(2);
    for (unsigned int uiKey = 0; uiKey < 7; ++uiKey)
    {
        Tap(*pkKeyboard, 0, uiKey);
    }
    const std::vector<std::string> kExpected = {
        "KeyDown " + std::to_string(GK_LEFT) + " 0",  "KeyDown " + std::to_string(GK_RIGHT) + " 0",
        "KeyDown " + std::to_string(GK_DELETE) + " 0", "KeyDown " + std::to_string(GK_ACTION) + " 0",
        "Char 49 0 0",                                 "Char 8364 0 0"};
    EXPECT_EQ(pkEdit->m_kCalls, kExpected) << "the separator types nothing";
    EXPECT_EQ(pkEdit->Text(), "1\xE2\x82\xAC");
}

TEST_F(OskKeyboardTest, PageKeysSwitchPagesWithoutATarget)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    pkEdit->SetFocussable(false);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    m_kEnv.Idle();
    ASSERT_EQ(m_kEnv.Handler().GetFocussedObject(), nullptr);
    Tap(*pkKeyboard, 0, 0);
    EXPECT_TRUE(pkEdit->m_kCalls.empty()) << "no target: keys are dropped";
    Tap(*pkKeyboard, 1, 0);
    EXPECT_EQ(pkKeyboard->GetPageIndex(), 1);
    Tap(*pkKeyboard, 0, 1);
    EXPECT_EQ(pkKeyboard->GetPageIndex(), 0);
    Tap(*pkKeyboard, 1, 1);
    EXPECT_EQ(pkKeyboard->GetPageIndex(), 3);

    // Without a target the focused edit receives the keys.
    pkKeyboard->SetPageIndex(0);
    pkEdit->SetFocussable(true);
    ASSERT_TRUE(pkEdit->RequestFocus());
    Tap(*pkKeyboard, 0, 3);
    EXPECT_EQ(pkEdit->Text(), "d");
    EXPECT_TRUE(pkEdit->IsFocussed()) << "the keyboard never takes the focus";

    // "SYM" where the layout has no symbols page does nothing.
    ReplaceLayout(*pkKeyboard, TestSupport::MakeOskLayout(false));
    Tap(*pkKeyboard, 1, 1);
    EXPECT_EQ(pkKeyboard->GetPageIndex(), 0);
    pkKeyboard->SetPageIndex(3);
    EXPECT_EQ(pkKeyboard->GetPageIndex(), 0) << "no such page";
}

TEST_F(OskKeyboardTest, ATargetInputFieldGetsTheKeysInItsEdit)
{
    CGUIBaseInputField* pkField = NewField("");
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(3);
    pkField->SetInvisible(true);
    Tap(*pkKeyboard, 0, 0);
    Tap(*pkKeyboard, 1, 2);
    Tap(*pkKeyboard, 0, 1);
    EXPECT_EQ(ToStd(pkField->GetText()), "a b") << "invisible targets are found too";
}

TEST_F(OskKeyboardTest, WhatIsTypedIntoAPasswordNeverReachesTheTrace)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    {
        CTraceCapture kTrace;
        Tap(*pkKeyboard, 0, 2);
        EXPECT_TRUE(kTrace.Contains("char: c code: 99\n"));
    }
    pkEdit->GetLabel()->SetPasswordMode(true);
    CTraceCapture kTrace;
    Tap(*pkKeyboard, 0, 3);
    Tap(*pkKeyboard, 1, 3);
    Tap(*pkKeyboard, 0, 1);
    EXPECT_EQ(pkEdit->Text(), "cb");
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        EXPECT_EQ(rkLine.find("char:"), std::string::npos) << rkLine;
        EXPECT_EQ(rkLine.find("code:"), std::string::npos) << rkLine;
    }
}

TEST_F(OskKeyboardTest, KeyboardsWithoutKeysHitNothing)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    bool bSubChars = false;
    unsigned int uiLine = 9;
    unsigned int uiKey = 9;
    EXPECT_TRUE(pkKeyboard->GetKeyIndex(120, 290, bSubChars, uiLine, uiKey));
    EXPECT_EQ(uiLine, 1u);
    EXPECT_EQ(uiKey, 1u);
    EXPECT_FALSE(bSubChars);
    // Above, below and beside the key area there is no key.
    EXPECT_FALSE(pkKeyboard->GetKeyIndex(120, 150, bSubChars, uiLine, uiKey));
    EXPECT_FALSE(pkKeyboard->GetKeyIndex(120, 300, bSubChars, uiLine, uiKey));
    EXPECT_FALSE(pkKeyboard->GetKeyIndex(401, 250, bSubChars, uiLine, uiKey));

    // A page without lines.
    OskLayout* pkEmptyPage = new OskLayout();
    pkEmptyPage->AddPage(new OskLayout::KeyboardPage_t(OskLayout::PT_LOWERCASE));
    ReplaceLayout(*pkKeyboard, pkEmptyPage);
    EXPECT_FALSE(pkKeyboard->GetKeyIndex(120, 250, bSubChars, uiLine, uiKey));
    // A keyboard of height 0.
    ReplaceLayout(*pkKeyboard, TestSupport::MakeOskLayout());
    pkKeyboard->SetHeight(0);
    m_kEnv.Layout();
    EXPECT_FALSE(pkKeyboard->GetKeyIndex(120, 300, bSubChars, uiLine, uiKey));
    // No layout.
    ReplaceLayout(*pkKeyboard, nullptr);
    pkKeyboard->SetHeight(100);
    m_kEnv.Layout();
    Down(120, 250);
    Wait(600);
    Up(120, 250);
    EXPECT_TRUE(pkEdit->m_kCalls.empty());
}

TEST_F(OskKeyboardTest, AKeyboardDeletedDuringAPressLeavesNoTimerBehind)
{
    CJournalEdit* pkEdit = new CJournalEdit(&m_kEnv.Root(), 5);
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(5);
    Down(40, 225);
    EXPECT_TRUE(m_kEnv.Timer().IsAnimating(pkKeyboard));
    m_kEnv.Root().RemoveObject(pkKeyboard);
    delete pkKeyboard;
    Wait(600);
    Up(40, 225);

    // A target that deletes the keyboard while it types: the keyboard
    // touches nothing of itself afterwards.
    pkKeyboard = NewKeyboard(5);
    pkEdit->SetTextString(FromUTF8("xy"));
    pkEdit->GetLabel()->SetCursorPosition(2, 0);
    class CDeletingEdit : public CJournalEdit
    {
    public:
        CDeletingEdit(CGUICompositeObject* pkParent, CGUIObject** ppkVictim) : CJournalEdit(pkParent, 6), m_ppkVictim(ppkVictim) {}
        bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
        {
            Remove();
            return CJournalEdit::DoKeyDown(eKey, uiModifiers);
        }
        bool DoChar(const unsigned int& uiChar, const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
        {
            Remove();
            return CJournalEdit::DoChar(uiChar, eKey, uiModifiers);
        }
        void Remove()
        {
            if (*m_ppkVictim == nullptr) return;
            (*m_ppkVictim)->GetParent()->RemoveObject(*m_ppkVictim);
            delete *m_ppkVictim;
            *m_ppkVictim = nullptr;
        }
        CGUIObject** m_ppkVictim;
    };
    CGUIObject* pkVictim = pkKeyboard;
    CDeletingEdit* pkDeleting = new CDeletingEdit(&m_kEnv.Root(), &pkVictim);
    pkKeyboard->SetTargetObject(static_cast<ObjectHandle_t>(6));
    Tap(*pkKeyboard, 0, 0);
    EXPECT_EQ(pkVictim, nullptr);
    EXPECT_EQ(pkDeleting->Text(), "a");

    // The same from the repeat of a held backspace.
    pkKeyboard = NewKeyboard(6);
    pkVictim = pkKeyboard;
    Down(360, 275);
    Wait(500);
    EXPECT_EQ(pkVictim, nullptr);
    EXPECT_EQ(pkDeleting->Text(), "");
    Wait(500);
    Up(360, 275);
}

} // namespace
