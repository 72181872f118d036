// The edit control: accepted characters (with the Unicode classes checked
// against Unicode's data file), the maximum length and multi-tap input, the
// keys as one table, pointer input, scrolling the text into view, the
// blinking cursor on the step-mode clock, focus loss, the text-changed
// notifications, and the label and length settings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GUICharClass.h"
#include "GUIEdit.h"
#include "GUILocalisationHandler.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestIDs.h"
#include "TraceCapture.h"
#include "UnicodeData.h"

namespace
{

using TestSupport::CNotificationCapture;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

using TestSupport::Handle;

/// The edit control on the input fixture: a root of 400 x 300, the
/// recording wrapper and the fixed-metric font (8 x 12 pixels a character,
/// a cursor 1 pixel wide), the timer in step mode.
class EditTest : public ::testing::Test
{
protected:
    /// An edit control at (10, 20), its geometry brought up to date.
    CGUIEdit* NewEdit(const char* pcText, CGUIEdit::AcceptedChars_t eSet = CGUIEdit::AC_ALL, float vWidth = 100)
    {
        // The control is placed under the fixture's root at (10, 20) and is 20 pixels high, so y =
        // 30 is its line's middle, and its left edge at x = 10 is where the pointer and scrolling
        // tests measure from.
        CGUIEdit* pkEdit = new CGUIEdit(&m_kEnv.Root(), 10, 20, vWidth, 20, FromUTF8(pcText), eSet, Handle(5));
        // Every control made in a test reports to the same capture, so tests call Clear() before
        // the step whose notifications they count.
        pkEdit->AddTextChangedObserver(&m_kChanges);
        // Layout gives the control its absolute rect, so hit tests, cursor rects and scrolling
        // work on real positions.
        m_kEnv.Layout();
        return pkEdit;
    }
    static std::string Text(const CGUIEdit& rkEdit) { return ToStd(*rkEdit.GetLabel()->GetText()); }
    static unsigned int Cursor(const CGUIEdit& rkEdit) { return rkEdit.GetLabel()->GetCursorPosition().m_uiCharIndex; }
    /// The selection as "start..end" (the cursor's place without one).
    static std::string Selection(const CGUIEdit& rkEdit)
    {
        // With no selection, start and end both equal the cursor's index, so a cursor at 3 reads
        // "3..3". The start is always printed first, whichever end the cursor is on.
        return std::to_string(rkEdit.GetLabel()->GetSelectionStart().m_uiCharIndex) + ".." +
               std::to_string(rkEdit.GetLabel()->GetSelectionEnd().m_uiCharIndex);
    }
    static void Type(CGUIEdit& rkEdit, unsigned int uiChar, GUIKeyIdentifier_t eKey = GK_NONE)
    {
        // DoChar is expected to return false for every character, accepted or refused, so a
        // refused character is not swallowed by the control.
        EXPECT_FALSE(rkEdit.DoChar(uiChar, eKey, 0)) << "characters go on to the parent";
    }
    TestSupport::CRecordingGfxWrap& Gfx() { return m_kEnv.m_kScope.Gfx(); }

    TestSupport::CInputTestEnv m_kEnv;
    CNotificationCapture m_kChanges;
};

// --- accepted characters --------------------------------------------------------------------------------

/// The classes of every code unit above 127 as UnicodeData.txt gives them.
std::vector<unsigned char> ClassesFromUnicodeData()
{
    // The table is indexed by UTF-16 code unit, 0 to 0xFFFF; codes the file does not list keep
    // class 0.
    std::vector<unsigned char> kClasses(0x10000, 0);
    // If the file cannot be opened, getline fails at once and the table stays all zero. The test
    // catches this with its check on a known letter.
    std::ifstream kFile(TestSupport::UnicodeDataFile("UnicodeData.txt"));
    std::string kLine;
    unsigned int uiRangeStart = 0;
    bool bInRange = false;
    while (std::getline(kFile, kLine))
    {
        const std::vector<std::string> kFields = TestSupport::SplitFields(kLine);
        // Fields 0, 1, 2 and 4 are read below, so a line with fewer than five fields is skipped.
        if (kFields.size() < 5) continue;
        const unsigned int uiCode = static_cast<unsigned int>(std::stoul(kFields[0], nullptr, 16));
        const std::string& rkCategory = kFields[2];
        const std::string& rkBidi = kFields[4];
        unsigned char ubBits = 0;
        // Every general category that starts with L (Lu, Ll, Lt, Lm, Lo) sets the letter bit; only
        // Nd sets the digit bit.
        if (rkCategory[0] == 'L') ubBits |= GUI_CHAR_LETTER;
        if (rkCategory == "Nd") ubBits |= GUI_CHAR_DIGIT;
        // A code is a space if its category is a separator (Zs, Zl, Zp) or its bidi class is B, S
        // or WS, even when its category is a control category.
        if (rkCategory == "Zs" || rkCategory == "Zl" || rkCategory == "Zp" || rkBidi == "B" || rkBidi == "S" ||
            rkBidi == "WS")
            ubBits |= GUI_CHAR_SPACE;
        // The file gives a large block as two lines named "<..., First>" and "<..., Last>". The
        // First line only records where the block starts; the Last line's classes then fill the
        // whole block.
        const bool bFirst = kFields[1].find(", First>") != std::string::npos;
        if (bFirst)
        {
            uiRangeStart = uiCode;
            bInRange = true;
            continue;
        }
        // After a First line the fill starts at the block's start, otherwise at the line's own
        // code. The flag is cleared so the next line stands alone again.
        const unsigned int uiFrom = bInRange ? uiRangeStart : uiCode;
        bInRange = false;
        // The bound 0x10000 cuts off codes beyond one code unit, so a block reaching past 0xFFFF
        // fills only up to 0xFFFF.
        for (unsigned int c = uiFrom; c <= uiCode && c < 0x10000; ++c) kClasses[c] = ubBits;
    }
    return kClasses;
}

TEST(InputCharClasses, TheGeneratedTableHoldsUnicodesClassesOfEveryCodeUnit)
{
    const std::vector<unsigned char> kExpected = ClassesFromUnicodeData();
    // U+0416 is a letter, so a zero there means the data file was not read at all.
    ASSERT_NE(kExpected[0x416], 0) << "UnicodeData.txt not read";
    unsigned int uiWrong = 0;
    // Only codes from 0x80 up are compared against the data file.
    for (unsigned int c = 0x80; c < 0x10000; ++c)
    {
        // Only the first five mismatches are reported, to keep the output short; the counter keeps
        // running and is checked in full afterwards.
        if (GUICharClasses(c) != kExpected[c] && ++uiWrong <= 5)
            ADD_FAILURE() << "code " << std::hex << c << ": table " << GUICharClasses(c) << ", data " << +kExpected[c]
                          << " (run tools/unicode_tables/gen_char_classes.py again)";
    }
    EXPECT_EQ(uiWrong, 0u);
    // Any value above 0xFFFF, up to the largest unsigned value, has class 0.
    EXPECT_EQ(GUICharClasses(0x10000u), 0u) << "beyond one code unit";
    EXPECT_EQ(GUICharClasses(0xFFFFFFFFu), 0u);
}

TEST_F(EditTest, EachSetAcceptsItsCharacters)
{
    // a, 5, space, a-umlaut, Cyrillic Zhe, Arabic Beh, Arabic-Indic three.
    const unsigned int auiChars[] = {'a', '5', ' ', 0xE4, 0x416, 0x628, 0x663};
    // In each flag string, '1' means the character at the same place in the list above is
    // accepted. AC_LETTERS also takes the space. AC_DIGITS takes only '5' and refuses the
    // Arabic-Indic three, although that character is Nd.
    struct
    {
        CGUIEdit::AcceptedChars_t eSet;
        const char* pcAccepted; // one flag per character above
    } akRows[] = {
        {CGUIEdit::AC_ALL, "1111111"},          {CGUIEdit::AC_LETTERS, "1011110"},
        {CGUIEdit::AC_DIGITS, "0100000"},       {CGUIEdit::AC_ALPHANUMERIC, "1111111"},
        {CGUIEdit::AC_NONE, "0000000"},
    };
    for (const auto& rkRow : akRows)
    {
        for (size_t i = 0; i < sizeof(auiChars) / sizeof(auiChars[0]); ++i)
        {
            SCOPED_TRACE("set " + std::to_string(rkRow.eSet) + ", char " + std::to_string(auiChars[i]));
            // A fresh, empty control for each character makes the length exactly 1 when the
            // character is accepted and 0 when it is refused.
            CGUIEdit* pkEdit = NewEdit("");
            pkEdit->SetAcceptedChars(rkRow.eSet);
            Type(*pkEdit, auiChars[i]);
            EXPECT_EQ(pkEdit->GetLabel()->GetText()->GetLength(), rkRow.pcAccepted[i] == '1' ? 1u : 0u);
            delete pkEdit;
        }
        SCOPED_TRACE("control codes, set " + std::to_string(rkRow.eSet));
        CGUIEdit* pkEdit = NewEdit("");
        pkEdit->SetAcceptedChars(rkRow.eSet);
        // Control codes 0 to 31 are refused by every set, including AC_ALL.
        for (unsigned int c = 0; c < 32; ++c) Type(*pkEdit, c);
        EXPECT_EQ(Text(*pkEdit), "");
        delete pkEdit;
    }
}

TEST_F(EditTest, ARefusedCharacterChangesAndNotifiesNothing)
{
    CGUIEdit* pkEdit = NewEdit("", CGUIEdit::AC_DIGITS);
    // The invalidation record is reset so that only what the next character causes is seen.
    Gfx().ResetInvalidation();
    Type(*pkEdit, 'a', GK_A);
    EXPECT_EQ(Text(*pkEdit), "");
    EXPECT_TRUE(m_kChanges.m_kValues.empty());
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());

    Type(*pkEdit, '5', GK_5);
    EXPECT_EQ(Text(*pkEdit), "5");
    // Exactly one notification is expected, carrying the new text; ValueTexts writes each one as
    // text@…, here "5@0,0".
    EXPECT_EQ(m_kChanges.ValueTexts(), std::vector<std::string>{"5@0,0"});
    EXPECT_FALSE(Gfx().InvalidatedRects().empty());
    // A code beyond one UTF-16 unit is not cut to its low bits.
    pkEdit->SetAcceptedChars(CGUIEdit::AC_ALL);
    // 0x10041 cut to 16 bits would be 0x41, 'A'. It is refused outright, even with AC_ALL.
    Type(*pkEdit, 0x10041);
    EXPECT_EQ(Text(*pkEdit), "5");
}

// --- maximum length and multi-tap input ------------------------------------------------------------------------

TEST_F(EditTest, TheMaximumLengthDropsAndCutsWhatDoesNotFit)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    pkEdit->SetMaxLength(3);
    m_kChanges.Clear();
    // "abc" already fills a maximum of 3, so 'd' is dropped and no notification is sent.
    Type(*pkEdit, 'd');
    EXPECT_EQ(Text(*pkEdit), "abc");
    EXPECT_TRUE(m_kChanges.m_kValues.empty());

    pkEdit->GetLabel()->SetCursorPosition(1, 0);
    // The selection 1..2 covers 'b'. Typing replaces it, so the length stays at the maximum of 3.
    pkEdit->GetLabel()->ExtendSelection(2, 0);
    Type(*pkEdit, 'x');
    EXPECT_EQ(Text(*pkEdit), "axc") << "a selection is replaced";

    pkEdit->SetTextString(FromUTF8("abcde"));
    EXPECT_EQ(Text(*pkEdit), "abc");

    pkEdit->SetTextString(FromUTF8("a"));
    // Only two of the four inserted characters fit after "a": 1 + 2 = 3.
    pkEdit->InsertTextString(FromUTF8("wxyz"));
    EXPECT_EQ(Text(*pkEdit), "awx");

    // A shorter maximum shortens the text and tells the observers once.
    pkEdit->SetMaxLength(10);
    pkEdit->SetTextString(FromUTF8("abcdef"));
    m_kChanges.Clear();
    // Lowering the maximum from 10 to 4 cuts "abcdef" to "abcd" and sends one notification with
    // the cut text.
    pkEdit->SetMaxLength(4);
    EXPECT_EQ(Text(*pkEdit), "abcd");
    EXPECT_EQ(m_kChanges.ValueTexts(), std::vector<std::string>{"abcd@0,0"});

    // The handler's text for an ID is cut the same way; an ID the handler
    // does not know changes and notifies nothing.
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // The localisation handler belongs to the shared component manager, so the text of ID 3 is
    // saved here and put back at the end of the test.
    const TextResource_t eKnown = static_cast<TextResource_t>(3);
    const Zov_String kSaved(*rkTexts.GetText(eKnown));
    rkTexts.SetText(eKnown, FromUTF8("uvwxyz"), false);
    m_kChanges.Clear();
    // "uvwxyz" is cut to the maximum of 4 set above.
    pkEdit->SetTextID(eKnown);
    EXPECT_EQ(Text(*pkEdit), "uvwx");
    // An unknown ID leaves "uvwx" in place, so only the known ID produced a notification.
    pkEdit->SetTextID(static_cast<TextResource_t>(5000));
    EXPECT_EQ(Text(*pkEdit), "uvwx");
    EXPECT_EQ(m_kChanges.ValueTexts(), std::vector<std::string>{"uvwx@0,0"});
    rkTexts.SetText(eKnown, kSaved, false);
}

TEST_F(EditTest, ANegativeMaximumLengthAcceptsNothing)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    CTraceCapture kTrace;
    // A negative maximum triggers a warning, is stored as given and empties the text. After that
    // no typed, set or inserted text gets in.
    pkEdit->SetMaxLength(-2);
    EXPECT_TRUE(kTrace.Contains("WARNING: ")) << "a negative length is reported";
    EXPECT_EQ(pkEdit->GetMaxLength(), -2);
    EXPECT_EQ(Text(*pkEdit), "");
    Type(*pkEdit, 'x');
    pkEdit->SetTextString(FromUTF8("abc"));
    pkEdit->InsertTextString(FromUTF8("abc"));
    EXPECT_EQ(Text(*pkEdit), "");
}

TEST_F(EditTest, AProvisionalCharacterIsReplacedByTheNext)
{
    CGUIEdit* pkEdit = NewEdit("x");
    // End moves the cursor behind "x", so the typed characters go after it.
    pkEdit->DoKeyDown(GK_END, 0);
    // A character typed with GK_INTERMIT stays provisional: the next character, provisional or
    // not, takes its place instead of being added after it.
    Type(*pkEdit, 'a', GK_INTERMIT);
    Type(*pkEdit, 'b', GK_INTERMIT);
    EXPECT_EQ(Text(*pkEdit), "xb");
    Type(*pkEdit, 'c', GK_C);
    EXPECT_EQ(Text(*pkEdit), "xc") << "a normal character replaces the provisional one";
    Type(*pkEdit, 'd', GK_D);
    EXPECT_EQ(Text(*pkEdit), "xcd");

    // At the maximum length the provisional character still cycles.
    pkEdit->SetTextString(FromUTF8("x"));
    pkEdit->SetMaxLength(2);
    // "x" plus one provisional character reaches the maximum of 2, yet a, b and c keep replacing
    // one another. GK_D then fixes 'd' in that place, and 'e' finds no room.
    Type(*pkEdit, 'a', GK_INTERMIT);
    Type(*pkEdit, 'b', GK_INTERMIT);
    EXPECT_EQ(Text(*pkEdit), "xb");
    Type(*pkEdit, 'c', GK_INTERMIT);
    Type(*pkEdit, 'd', GK_D);
    EXPECT_EQ(Text(*pkEdit), "xd");
    Type(*pkEdit, 'e', GK_E);
    EXPECT_EQ(Text(*pkEdit), "xd");
}

// --- keys ----------------------------------------------------------------------------------------------------------

TEST_F(EditTest, KeysMoveSelectAndDelete)
{
    // NONE marks the rows that start with no selection.
    const int NONE = -1;
    struct Row
    {
        const char* pcName;
        GUIKeyIdentifier_t eKey;
        unsigned int uiCursor;
        int iAnchor; // the other end of a selection, or NONE
        bool bShift;
        const char* pcText;
        unsigned int uiCursorAfter;
        const char* pcSelection;
        unsigned int uiNotifications;
    } akRows[] = {
        {"shift+right from 2", GK_RIGHT, 2, NONE, true, "abcde", 3, "2..3", 0},
        {"right from 2", GK_RIGHT, 2, NONE, false, "abcde", 3, "3..3", 0},
        {"down at the end", GK_DOWN, 5, NONE, false, "abcde", 5, "5..5", 0},
        {"left with a selection", GK_LEFT, 3, 1, false, "abcde", 1, "1..1", 0},
        {"left at 0", GK_UP, 0, NONE, false, "abcde", 0, "0..0", 0},
        {"shift+left from the selection end", GK_LEFT, 3, 1, true, "abcde", 2, "1..2", 0},
        {"shift+left from the selection start", GK_LEFT, 1, 3, true, "abcde", 0, "0..3", 0},
        {"shift+right from the selection end", GK_RIGHT, 3, 1, true, "abcde", 4, "1..4", 0},
        {"shift+right from the selection start", GK_RIGHT, 1, 3, true, "abcde", 2, "2..3", 0},
        {"right with a selection", GK_RIGHT, 1, 3, false, "abcde", 3, "3..3", 0},
        {"backspace at 0", GK_BACKSPACE, 0, NONE, false, "abcde", 0, "0..0", 0},
        {"delete at the end", GK_DELETE, 5, NONE, false, "abcde", 5, "5..5", 0},
        {"backspace at 3", GK_BACKSPACE, 3, NONE, false, "abde", 2, "2..2", 1},
        {"delete at 1", GK_DELETE, 1, NONE, false, "acde", 1, "1..1", 1},
        {"delete a selection", GK_DELETE, 3, 1, false, "ade", 1, "1..1", 1},
        {"backspace a selection", GK_BACKSPACE, 1, 3, false, "ade", 1, "1..1", 1},
        {"home", GK_HOME, 3, NONE, false, "abcde", 0, "0..0", 0},
        {"shift+home", GK_HOME, 3, NONE, true, "abcde", 0, "0..3", 0},
        {"end", GK_END, 1, NONE, false, "abcde", 5, "5..5", 0},
        {"shift+end", GK_END, 1, NONE, true, "abcde", 5, "1..5", 0},
        {"escape", GK_ESCAPE, 3, 1, false, "abcde", 3, "3..3", 0},
        {"tab does nothing", GK_TAB, 3, 1, false, "abcde", 3, "1..3", 0},
        {"copy is the field's", GK_COPY, 3, 1, false, "abcde", 3, "1..3", 0},
    };
    // Every row starts from a fresh "abcde" control, so no row is affected by the one before it.
    for (const Row& rkRow : akRows)
    {
        SCOPED_TRACE(rkRow.pcName);
        CGUIEdit* pkEdit = NewEdit("abcde");
        CGUIEditableText& rkLabel = *pkEdit->GetLabel();
        if (rkRow.iAnchor == NONE)
        {
            rkLabel.SetCursorPosition(rkRow.uiCursor, 0);
        }
        else
        {
            // The anchor is set first and the selection is then extended to uiCursor, so the
            // cursor ends at uiCursor. For example, anchor 1 and cursor 3 give the selection 1..3
            // with the cursor at 3.
            rkLabel.SetCursorPosition(static_cast<unsigned int>(rkRow.iAnchor), 0);
            rkLabel.ExtendSelection(rkRow.uiCursor, 0);
        }
        m_kChanges.Clear();
        Gfx().ResetInvalidation();
        // Shift is passed as the GKM_SHIFT modifier. DoKeyDown is expected to return false for
        // every row, including tab and copy, which leave text and selection unchanged.
        EXPECT_FALSE(pkEdit->DoKeyDown(rkRow.eKey, rkRow.bShift ? static_cast<unsigned int>(CGUIEvent::GKM_SHIFT) : 0u));
        EXPECT_EQ(Text(*pkEdit), rkRow.pcText);
        EXPECT_EQ(Cursor(*pkEdit), rkRow.uiCursorAfter);
        EXPECT_EQ(Selection(*pkEdit), rkRow.pcSelection);
        EXPECT_EQ(m_kChanges.m_kValues.size(), rkRow.uiNotifications);
        // Even keys that change nothing, such as backspace at 0, invalidate the control.
        EXPECT_FALSE(Gfx().InvalidatedRects().empty()) << "every key invalidates the control";
        delete pkEdit;
    }
}

TEST_F(EditTest, TheActionKeyMakesTheControlNotFocussable)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    pkEdit->SetFocussable(true);
    // The action key returns false and clears the control's focussable flag.
    EXPECT_FALSE(pkEdit->DoKeyDown(GK_ACTION, 0));
    EXPECT_FALSE(pkEdit->IsFocussable());
}

// --- pointer --------------------------------------------------------------------------------------------------------

TEST_F(EditTest, PointerPlacesExtendsAndSelects)
{
    CGUIEdit* pkEdit = NewEdit("abcdef");
    pkEdit->SetFocussable(true);
    // Characters are 8 pixels wide from x = 10; y = 30 is the line's middle.
    m_kEnv.Click(10 + 2 * 8 + 2, 30);
    EXPECT_TRUE(pkEdit->IsFocussed());
    EXPECT_EQ(Cursor(*pkEdit), 2u);
    EXPECT_EQ(Selection(*pkEdit), "2..2");

    // 1000 ms of step-mode time passes, so the next click is not paired with the last one as a
    // double click.
    m_kEnv.Advance(1000); // no double click
    // x = 10 + 5 * 8 - 1 = 49 is the last pixel of character 4, past its middle, so the cursor
    // goes to 5.
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, 10 + 5 * 8 - 1, 30, CGUIEvent::GKM_SHIFT));
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, 10 + 5 * 8 - 1, 30, CGUIEvent::GKM_SHIFT));
    EXPECT_EQ(Selection(*pkEdit), "2..5") << "Shift extends";
    EXPECT_EQ(Cursor(*pkEdit), 5u);

    // x = 19 lies 1 pixel into character 1, so the cursor goes to 1. The anchor stays at 2, and
    // DoDrag returns true.
    EXPECT_TRUE(pkEdit->DoDrag(-24, 0, 10 + 8 + 1, 30));
    EXPECT_EQ(Selection(*pkEdit), "1..2") << "a drag extends from the anchor";

    Gfx().ResetInvalidation();
    // A double click selects all six characters and invalidates the control.
    EXPECT_TRUE(pkEdit->DoDoubleClick(20, 30));
    EXPECT_EQ(Selection(*pkEdit), "0..6");
    EXPECT_FALSE(Gfx().InvalidatedRects().empty()) << "the new selection is drawn";

    pkEdit->SetFocussable(false);
    pkEdit->GetLabel()->SetCursorPosition(4, 0);
    // Without the focussable flag, button-down and double-click return false and move nothing.
    EXPECT_FALSE(pkEdit->DoButtonDown(10 + 1, 30));
    EXPECT_FALSE(pkEdit->DoDoubleClick(10 + 1, 30));
    EXPECT_EQ(Cursor(*pkEdit), 4u);
    EXPECT_EQ(Selection(*pkEdit), "4..4");
    // A drag still returns true and moves the cursor, to index 0 at x = 11.
    EXPECT_TRUE(pkEdit->DoDrag(0, 0, 10 + 1, 30));
    EXPECT_EQ(Selection(*pkEdit), "0..0") << "a drag moves the cursor of a control that is not focussable";
}

// --- scrolling into view ------------------------------------------------------------------------------------------------

TEST_F(EditTest, TheCursorIsKeptInView)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    CGUIEditableText& rkLabel = *pkEdit->GetLabel();
    // Text narrower than the control stays at the left edge for every cursor position, 0 to 3.
    for (unsigned int c = 0; c <= 3; ++c)
    {
        rkLabel.SetCursorPosition(c, 0);
        pkEdit->EnsureCursorVisible();
        EXPECT_EQ(rkLabel.GetRelXPos(), 0.0f) << "a short text starts at the left edge, cursor " << c;
    }

    // 20 characters of 8 pixels in a control 100 wide at x = 10.
    pkEdit->SetTextString(FromUTF8("abcdefghijklmnopqrst"));
    const float vWidth = rkLabel.GetTextWidth();
    ASSERT_GE(vWidth, 160.0f);
    // 20 characters of 8 pixels make at least 160 pixels in a 100-pixel control. The text is
    // shifted so its end meets the right edge, and the cursor's right side lands at 10 + 100 =
    // 110.
    EXPECT_EQ(rkLabel.GetRelXPos(), 100.0f - vWidth) << "the end at the right edge, no room after it";
    EXPECT_EQ(rkLabel.GetCursorAbsRect().GetX2(), 110.0f);

    rkLabel.SetCursorPosition(7, 0);
    pkEdit->EnsureCursorVisible();
    // Moving the cursor to 7 leaves it left of the visible area. Scrolling brings its left side to
    // 10 + 1, one cursor width inside the edge.
    EXPECT_EQ(rkLabel.GetCursorAbsRect().GetX1(), 10.0f + 1.0f) << "one cursor width inside the left edge";

    pkEdit->DoKeyDown(GK_END, 0);
    // After five backspaces 15 characters remain, 120 pixels, still wider than 100, so the text's
    // end stays at the right edge with no gap.
    for (int i = 0; i < 5; ++i) pkEdit->DoKeyDown(GK_BACKSPACE, 0);
    EXPECT_EQ(rkLabel.GetRelXPos() + rkLabel.GetTextWidth(), 100.0f) << "a shorter text shows no room after its end";

    pkEdit->DoKeyDown(GK_HOME, 0);
    EXPECT_EQ(rkLabel.GetRelXPos(), 0.0f);
}

// --- blinking and focus ---------------------------------------------------------------------------------------------------

TEST_F(EditTest, TheCursorBlinksEvery500msInvalidatingOnlyItself)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    pkEdit->SetFocussable(true);
    // Taking the focus makes the cursor visible and starts its blink on the step-mode timer.
    m_kEnv.Handler().SetFocussedObject(pkEdit);
    CGUIEditableText& rkLabel = *pkEdit->GetLabel();
    ASSERT_TRUE(rkLabel.IsCursorVisible());
    const CGUIRect kCursor = rkLabel.GetCursorAbsRect();
    // The cursor rect is written in the recording wrapper's rect text, so it can be compared with
    // the invalidated rects.
    const std::string kCursorRect = TestSupport::Call("", kCursor.GetX1(), kCursor.GetY1(), kCursor.GetX2(),
                                                      kCursor.GetY2()).substr(1);
    // After each further 500 ms the cursor is expected to be hidden, shown, then hidden again. At
    // 499 ms it must still show the opposite state.
    for (bool bVisible : {false, true, false})
    {
        Gfx().ResetInvalidation();
        m_kEnv.Advance(499);
        m_kEnv.Timer().Process();
        EXPECT_NE(rkLabel.IsCursorVisible(), bVisible) << "not before 500 ms";
        m_kEnv.Advance(1);
        m_kEnv.Timer().Process();
        EXPECT_EQ(rkLabel.IsCursorVisible(), bVisible);
        // Each blink invalidates only the cursor's rect, not the whole control.
        EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{kCursorRect});
    }
}

TEST_F(EditTest, LosingTheFocusResetsTheCursorOnlyWithTheFlag)
{
    for (bool bReset : {true, false})
    {
        SCOPED_TRACE(bReset ? "reset" : "keep");
        CGUIEdit* pkEdit = NewEdit("abcde");
        pkEdit->SetFocussable(true);
        pkEdit->SetResetCursorWhenFocusLost(bReset);
        m_kEnv.Handler().SetFocussedObject(pkEdit);
        pkEdit->GetLabel()->SetCursorPosition(1, 0);
        pkEdit->GetLabel()->ExtendSelection(3, 0);
        // Losing the focus always drops the selection. With the flag set, the cursor goes to 0, is
        // hidden and stops blinking. Without it, the cursor stays at 3, the end the selection was
        // extended to, and keeps blinking.
        m_kEnv.Handler().SetFocussedObject(nullptr);
        EXPECT_FALSE(pkEdit->GetLabel()->HasSelection());
        EXPECT_EQ(Cursor(*pkEdit), bReset ? 0u : 3u);
        EXPECT_EQ(pkEdit->GetLabel()->IsCursorVisible(), !bReset);
        EXPECT_EQ(m_kEnv.Timer().IsAnimating(pkEdit), !bReset);
        delete pkEdit;
    }
}

TEST_F(EditTest, AFocusedControlDeletedLeavesNoBlinkCallback)
{
    CGUIEdit* pkEdit = NewEdit("abc");
    pkEdit->SetFocussable(true);
    m_kEnv.Handler().SetFocussedObject(pkEdit);
    // Deleting the focused control clears the handler's focus.
    delete pkEdit;
    EXPECT_EQ(m_kEnv.Handler().GetFocussedObject(), nullptr);
    // The timer and idle run after the delete past a blink's due time, so a blink callback left
    // behind would be reached on the deleted control.
    m_kEnv.Advance(1000);
    m_kEnv.Timer().Process();
    m_kEnv.Idle();
}

// --- notifications ---------------------------------------------------------------------------------------------------------

TEST_F(EditTest, ChangesReachTheObserversAndTheDataPoolConnectorMaskedForPasswords)
{
    CGUIEdit* pkEdit = NewEdit("");
    CNotificationCapture kConnector;
    pkEdit->AddValueObserver(&kConnector);
    Type(*pkEdit, 'h');
    Type(*pkEdit, 'i');
    pkEdit->DoKeyDown(GK_BACKSPACE, 0);
    // A backspace notifies like a typed character; each change sends one value with the whole
    // text.
    EXPECT_EQ(m_kChanges.ValueTexts(), (std::vector<std::string>{"h@0,0", "hi@0,0", "h@0,0"}));
    ASSERT_EQ(m_kChanges.m_kValues.size(), 3u);
    EXPECT_EQ(m_kChanges.m_kValues[0].kValue.GetType(), CGUIValue::ZOV_STRING);
    // Text-changed observers get the parent as the sender, while the value observer below gets the
    // control itself.
    EXPECT_EQ(m_kChanges.m_kValues[0].pkSender, &m_kEnv.Root()) << "the subject names the parent";
    EXPECT_EQ(kConnector.ValueTexts(), m_kChanges.ValueTexts());
    EXPECT_EQ(kConnector.m_kValues[0].pkSender, pkEdit) << "the connector hears the control";

    pkEdit->GetLabel()->SetPasswordMode(true);
    m_kChanges.Clear();
    kConnector.Clear();
    Type(*pkEdit, 'x');
    // In password mode both kinds of observer see the text masked, one '*' for each of the two
    // characters, while GetPassword keeps the real "hx".
    EXPECT_EQ(m_kChanges.ValueTexts(), std::vector<std::string>{"**@0,0"});
    EXPECT_EQ(kConnector.ValueTexts(), std::vector<std::string>{"**@0,0"});
    EXPECT_EQ(ToStd(*pkEdit->GetLabel()->GetPassword()), "hx");
    // The local capture is removed here, so the control keeps no pointer to it once the test
    // returns.
    pkEdit->RemoveValueObserver(&kConnector);
}

// --- label and copies -----------------------------------------------------------------------------------------------------

TEST_F(EditTest, ANewLabelReplacesTheOldOneAndIsMadeSingleLine)
{
    CGUIEdit* pkEdit = NewEdit("old");
    CTraceCapture kTrace;
    // A null label is refused with a warning, and the old label and its text stay.
    pkEdit->SetLabel(nullptr);
    EXPECT_TRUE(kTrace.Contains("WARNING: "));
    ASSERT_NE(pkEdit->GetLabel(), nullptr);
    EXPECT_EQ(Text(*pkEdit), "old");

    // Deleting the old label is checked by the leak detector.
    CGUIEditableText* pkNew = new CGUIEditableText(nullptr, FromUTF8("a new label on lines"), 0, 0, 40, true);
    kTrace.m_kLines.clear();
    // SetLabel takes the new label: it becomes the label's containing object, makes the label
    // single line and warns about the change.
    pkEdit->SetLabel(pkNew);
    // End moves the cursor to the end of the new text, so '!' is added there.
    pkEdit->DoKeyDown(GK_END, 0);
    EXPECT_EQ(pkEdit->GetLabel(), pkNew);
    EXPECT_EQ(pkNew->GetContainingObject(), pkEdit);
    EXPECT_TRUE(pkNew->IsTextSingleLine());
    EXPECT_TRUE(kTrace.Contains("WARNING: "));
    Type(*pkEdit, '!');
    EXPECT_EQ(Text(*pkEdit), "a new label on lines!");
}

TEST_F(EditTest, ACopyHasItsOwnLabelAndTheSettings)
{
    CGUIEdit* pkEdit = NewEdit("abc", CGUIEdit::AC_DIGITS);
    pkEdit->SetMaxLength(5);
    pkEdit->SetResetCursorWhenFocusLost(false);
    // The copy gets its own label, contained by the copy, and the accepted set, the maximum length
    // and the focus-loss flag.
    std::unique_ptr<CGUIEdit> pkCopy(new CGUIEdit(*pkEdit));
    ASSERT_NE(pkCopy->GetLabel(), pkEdit->GetLabel());
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy.get());
    EXPECT_EQ(Text(*pkCopy), "abc");
    EXPECT_EQ(pkCopy->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    EXPECT_EQ(pkCopy->GetMaxLength(), 5);
    EXPECT_FALSE(pkCopy->GetResetCursorWhenFocusLost());
    // Changing the copy's text leaves the original unchanged and reaches no observer of the
    // original.
    pkCopy->SetTextString(FromUTF8("12"));
    EXPECT_EQ(Text(*pkEdit), "abc");
    EXPECT_TRUE(m_kChanges.m_kValues.empty()) << "observers are not copied";
}

} // namespace
