// The editable text's width list, wrapping, position conversions, editing,
// password mode, cursor and selection, on the fixed-metric font (8 pixels a
// character, 12 high).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIEditableText.h"

#include "TraceCapture.h"
#include "test_editable_text_support.h"

namespace
{

using TestSupport::CEditProbe;
using TestSupport::CTextTestBase;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::Widths;
using TestSupport::ToStd;
// A position is (column, line): after "hello " / "world" with the cursor behind the last 'd' it is
// Pos(5, 1).
typedef CGUIEditableText::CursorPos_t Pos;

class EditableTextTest : public CTextTestBase
{
protected:
    /// A single-line text without containing object (its area is the text's).
    std::unique_ptr<CEditProbe> Single(const char* pcText)
    {
        // nullptr is no containing object; the last argument leaves word wrap off.
        return std::unique_ptr<CEditProbe>(new CEditProbe(nullptr, FromUTF8(pcText), 0, 0, 0, false));
    }
    /// A multi-line text wrapping at vWidth inside the containing object.
    std::unique_ptr<CEditProbe> Multi(const char* pcText, float vWidth)
    {
        // The same constructor with the fixture's object, the wrap width and word wrap on.
        return std::unique_ptr<CEditProbe>(new CEditProbe(&Object(), FromUTF8(pcText), 0, 0, vWidth, true));
    }
    /// Types the text character by character at the cursor.
    static void Type(CGUIEditableText& rkText, const std::string& kText)
    {
        // One Insert per character, so wrapping is redone after each keystroke rather than once
        // for the whole string.
        for (char c : kText)
        {
            rkText.Insert(Zov_String(std::string(1, c).c_str()));
        }
    }
};

TEST_F(EditableTextTest, SingleLineWidthList)
{
    // Empty: entry 0; the area is the cursor, or the containing object's width.
    std::unique_ptr<CEditProbe> pkEmpty = Single("");
    // The empty text's width list holds a single entry, 0, its only cursor place.
    EXPECT_EQ(pkEmpty->Widths(), Widths({0}));
    // Without a containing object the width is only the cursor's, 1 pixel before any
    // SetCursorWidth.
    EXPECT_EQ(pkEmpty->GetTextWidth(), 1.0f);
    CEditProbe kInside(&Object(), FromUTF8(""), 0, 0, 0, false);
    EXPECT_EQ(kInside.Widths(), Widths({0}));
    // 200 is the fixture object's width.
    EXPECT_EQ(kInside.GetTextWidth(), 200.0f);
    EXPECT_TRUE(kInside.GetLines().IsEmpty());

    std::unique_ptr<CEditProbe> pkABC = Single("abc");
    // One entry per cursor place: n characters give n + 1 entries, 8 pixels apart.
    EXPECT_EQ(pkABC->Widths(), Widths({0, 8, 16, 24}));
    // 24 pixels of text plus the 1-pixel cursor.
    EXPECT_EQ(pkABC->GetTextWidth(), 25.0f);
    EXPECT_EQ(pkABC->GetCursorPosition(), Pos(0, 0));
    pkABC->SetCursorWidth(3.0f);
    pkABC->SetCursorPosition(3, 0);
    pkABC->Insert(FromUTF8("d"));
    // Four characters, 32 pixels, plus the 3-pixel cursor width.
    EXPECT_EQ(pkABC->GetTextWidth(), 35.0f);
}

TEST_F(EditableTextTest, MiddleInsertionShiftsLaterEntriesWithoutMeasuringThem)
{
    std::string kLong(100, 'x');
    std::unique_ptr<CEditProbe> pkText = Single(kLong.c_str());
    pkText->SetCursorPosition(2, 0);
    // Clears the font's measurement counter so that only the insertion's measurements are counted.
    Fnt().m_uiMeasurements = 0;
    pkText->Insert(FromUTF8("ab"));
    // The left part and its last character, each new character's pair (and
    // the first one alone), the last one's pair with the character behind
    // it: never the 98 behind.
    EXPECT_EQ(Fnt().m_uiMeasurements, 7u);
    const std::vector<float> kWidths = pkText->Widths();
    // 102 characters give 103 entries, all still multiples of 8, so the shifted, unmeasured
    // entries are correct.
    ASSERT_EQ(kWidths.size(), 103u);
    for (unsigned int i = 0; i < kWidths.size(); ++i)
    {
        EXPECT_EQ(kWidths[i], 8.0f * static_cast<float>(i)) << i;
    }
    // The cursor index moves from 2 past both inserted characters.
    EXPECT_EQ(pkText->Cursor(), 4u);
}

TEST_F(EditableTextTest, WrappingWhileTyping)
{
    // Ten characters fit into 80 pixels.
    std::unique_ptr<CEditProbe> pkText = Multi("", 80.0f);
    // Ten characters are exactly 80 pixels and still fit on one line.
    Type(*pkText, "hello worl");
    EXPECT_EQ(pkText->Lines(), std::vector<std::string>({"hello worl"}));
    Type(*pkText, "d");
    // The eleventh character makes 88 pixels, so the line breaks after its last space and "world"
    // moves down.
    EXPECT_EQ(pkText->Lines(), std::vector<std::string>({"hello ", "world"}));
    // Each line's entries restart from 0: 7 for "hello " and 6 for "world", 13 in all.
    EXPECT_EQ(pkText->Widths(), Widths({0, 8, 16, 24, 32, 40, 48, 0, 8, 16, 24, 32, 40}));
    EXPECT_EQ(pkText->GetCursorPosition(), Pos(5, 1));
    // Two lines of 12 pixels each.
    EXPECT_EQ(pkText->GetTextHeight(), 24.0f);

    // A word without spaces is cut between characters.
    std::unique_ptr<CEditProbe> pkWord = Multi("", 80.0f);
    Type(*pkWord, "abcdefghijkl");
    EXPECT_EQ(pkWord->Lines(), std::vector<std::string>({"abcdefghij", "kl"}));
    // The cursor follows the typed text onto the new line.
    EXPECT_EQ(pkWord->GetCursorPosition(), Pos(2, 1));

    // A character wider than the line keeps a line of its own, and the
    // wrapping ends.
    std::unique_ptr<CEditProbe> pkNarrow = Multi("", 5.0f);
    Type(*pkNarrow, "ab c");
    EXPECT_EQ(pkNarrow->Lines(), std::vector<std::string>({"a", "b", " ", "c"}));
    // Four lines of one character each, two entries per line.
    EXPECT_EQ(pkNarrow->Widths().size(), 8u);

    // A line that gets room takes the head of the line below; a space typed
    // in a lower line lets the line above take a word of it.
    std::unique_ptr<CEditProbe> pkJoin = Multi("ab cdefghijkl", 80.0f);
    // All 13 characters would be 104 pixels; "cdefghijkl" alone is 80 and fits.
    EXPECT_EQ(pkJoin->Lines(), std::vector<std::string>({"ab ", "cdefghijkl"}));
    pkJoin->SetCursorPosition(2, 1);
    pkJoin->Insert(FromUTF8(" "));
    EXPECT_EQ(pkJoin->Lines(), std::vector<std::string>({"ab cd ", "efghijkl"}));
    EXPECT_EQ(pkJoin->GetCursorPosition(), Pos(6, 0));
    // 7 entries for "ab cd " and 9 for "efghijkl".
    EXPECT_EQ(pkJoin->Widths(), Widths({0, 8, 16, 24, 32, 40, 48, 0, 8, 16, 24, 32, 40, 48, 56, 64}));

    // Typing at the start of a full line pushes its end down into the next.
    std::unique_ptr<CEditProbe> pkPush = Multi("aaaa bbbb cccc", 80.0f);
    EXPECT_EQ(pkPush->Lines(), std::vector<std::string>({"aaaa bbbb ", "cccc"}));
    pkPush->SetCursorPosition(0, 0);
    pkPush->Insert(FromUTF8("x"));
    // "xaaaa bbbb " would be 88 pixels, so "bbbb " moves down and joins "cccc" in 72 pixels.
    EXPECT_EQ(pkPush->Lines(), std::vector<std::string>({"xaaaa ", "bbbb cccc"}));
    EXPECT_EQ(pkPush->GetCursorPosition(), Pos(1, 0));
}

TEST_F(EditableTextTest, TheWrappingOperationsInTheirIteratorForms)
{
    // A line of 72 pixels in a text area narrowed to 40: cut after the space.
    std::unique_ptr<CEditProbe> pkText = Multi("aaaa bbbb", 80.0f);
    pkText->SetTextWidth(40.0f);
    Zov_String kLine = FromUTF8("aaaa bbbb");
    Zov_String kRest;
    CGUIEditableText::WidthListIterator kAt = pkText->EntryIter(0);
    // The output line and the analysed line are the same object here.
    pkText->AdjustStr(&kLine, &kLine, &kRest, kAt);
    EXPECT_EQ(ToStd(kLine), "aaaa ") << "the result may be the analysed string";
    EXPECT_EQ(ToStd(kRest), "bbbb");
    EXPECT_EQ(*kAt, 40.0f) << "on the entry of the cut";

    CEditProbe::Iterator kLineIter = pkText->LineIter(0);
    CGUIEditableText::WidthListIterator kStart = pkText->EntryIter(0);
    CGUIEditableText::WidthListIterator kEnd = pkText->EntryIter(9);
    pkText->AdjustWidths(kLineIter, kStart, kEnd);
    EXPECT_EQ(pkText->Lines(), std::vector<std::string>({"aaaa ", "bbbb"}));
    // 6 entries for "aaaa " and 5 for "bbbb".
    EXPECT_EQ(pkText->Widths(), Widths({0, 8, 16, 24, 32, 40, 0, 8, 16, 24, 32}));
    EXPECT_EQ(*kStart, 0.0f);
    EXPECT_EQ(*kEnd, 40.0f);

    // The safe place of a cursor in a lower line is the end of the line above.
    CEditProbe::Iterator kSecond = pkText->LineIter(1);
    EXPECT_EQ(pkText->MoveCurrentWidthIndexToSafePos(8, 2, kSecond), 2u);
    EXPECT_EQ(pkText->Cursor(), 5u);
    // In the first line it is just after the last space before the cursor,
    // or the cursor's own place without one.
    std::unique_ptr<CEditProbe> pkFirst = Multi("ab cdef", 80.0f);
    CEditProbe::Iterator kOnly = pkFirst->LineIter(0);
    // The space is character 2, so the cursor lands on index 3 and the call returns 2.
    EXPECT_EQ(pkFirst->MoveCurrentWidthIndexToSafePos(5, 5, kOnly), 2u);
    EXPECT_EQ(pkFirst->Cursor(), 3u);
    // No space comes before index 2, so the cursor stays at 2 and 0 is returned.
    EXPECT_EQ(pkFirst->MoveCurrentWidthIndexToSafePos(2, 2, kOnly), 0u);
    EXPECT_EQ(pkFirst->Cursor(), 2u);
}

TEST_F(EditableTextTest, PositionConversionsAndTurningPoints)
{
    std::unique_ptr<CEditProbe> pkText = Multi("abcd efgh", 40.0f); // "abcd " / "efgh"
    ASSERT_EQ(pkText->Lines(), std::vector<std::string>({"abcd ", "efgh"}));
    EXPECT_EQ(pkText->LinePosToIndexOfWidthList(Pos(2, 1)), 8u);
    EXPECT_EQ(pkText->LinePosToIndexOfWidthList(Pos(9, 1)), 10u); // the line's last place
    EXPECT_EQ(pkText->LinePosToIndexOfWidthList(Pos(1, 7)), 7u);  // no line 7: its number
    EXPECT_EQ(pkText->GetCursorPositionFromIndex(5), Pos(5, 0));
    EXPECT_EQ(pkText->GetCursorPositionFromIndex(6), Pos(0, 1));
    EXPECT_EQ(pkText->GetCursorPositionFromIndex(11), Pos(0, 0)); // not below the count
    EXPECT_EQ(pkText->GetCursorPosByCharIndex(5), Pos(5, 0));     // a line's end before the next start
    EXPECT_EQ(pkText->GetCursorPosByCharIndex(7), Pos(2, 1));
    // In the wrapped text a character index past its 9 characters gives (0, 0).
    EXPECT_EQ(pkText->GetCursorPosByCharIndex(20), Pos(0, 0));
    // The last place is column 4, behind "efgh".
    EXPECT_EQ(pkText->GetLastCursorPos(), Pos(4, 1));
    EXPECT_EQ(ToStd(pkText->GetStrOfLine(1)), "efgh");
    // A line past the last one gives an empty string.
    EXPECT_EQ(ToStd(pkText->GetStrOfLine(2)), "");

    std::unique_ptr<CEditProbe> pkSingle = Single("abc");
    // In a single-line text column 9 is clamped to the last place, 3.
    EXPECT_EQ(pkSingle->LinePosToIndexOfWidthList(Pos(9, 0)), 3u);
    // A character index past the end gives the end here, unlike the wrapped text above.
    EXPECT_EQ(pkSingle->GetCursorPosByCharIndex(9), Pos(3, 0));
    // The single-line text returns its one string whatever line is asked for.
    EXPECT_EQ(ToStd(pkSingle->GetStrOfLine(4)), "abc");

    // No turning point, one (whatever the index), several.
    EXPECT_EQ(pkSingle->GetRtlTurnPnt(3), CGUIEditableText::ms_uiInvalidPivot);
    EXPECT_EQ(pkSingle->GetLtrTurnPnt(3), CGUIEditableText::ms_uiInvalidPivot);
    // Turning points are written straight into the lists, one in each direction.
    pkSingle->m_kBidiTurnPoints.fromRtLIndex.Add(4);
    pkSingle->m_kBidiTurnPoints.fromLtRIndex.Add(6);
    EXPECT_EQ(pkSingle->GetRtlTurnPnt(0), 4u);
    EXPECT_EQ(pkSingle->GetLtrTurnPnt(9), 6u);
    pkSingle->m_kBidiTurnPoints.fromRtLIndex.Add(9);
    pkSingle->m_kBidiTurnPoints.fromLtRIndex.Add(12);
    // With several right-to-left points the expected result is the last point not past the index:
    // 4 for index 8, none for index 3.
    EXPECT_EQ(pkSingle->GetRtlTurnPnt(8), 4u);
    EXPECT_EQ(pkSingle->GetRtlTurnPnt(3), CGUIEditableText::ms_uiInvalidPivot);
    // Left-to-right takes the first point not before the index: 12 for index 7, none for index 13.
    EXPECT_EQ(pkSingle->GetLtrTurnPnt(7), 12u);
    EXPECT_EQ(pkSingle->GetLtrTurnPnt(13), CGUIEditableText::ms_uiInvalidPivot);
}

TEST_F(EditableTextTest, SameFontOrWrapModeChangesNothing)
{
    std::unique_ptr<CEditProbe> pkText = Multi("abcd efgh", 40.0f);
    pkText->SetCursorPosition(2, 1);
    Fnt().m_uiMeasurements = 0;
    // Setting the font it already has must not re-measure anything.
    pkText->SetFont(pkText->GetFont());
    // Wrap stays on, and the different width 100 does not re-lay the text either: the counter
    // stays 0 and the cursor unchanged.
    pkText->SetWordWrap(true, 100.0f);
    EXPECT_EQ(pkText->GetCursorPosition(), Pos(2, 1));
    EXPECT_EQ(Fnt().m_uiMeasurements, 0u);

    // Switching does re-lay the text and sends the cursor home.
    pkText->SetWordWrap(false, 0.0f);
    EXPECT_TRUE(pkText->Lines().empty());
    // 9 characters, 10 entries, on one line without wrapping.
    EXPECT_EQ(pkText->Widths().size(), 10u);
    EXPECT_EQ(pkText->GetCursorPosition(), Pos(0, 0));
    pkText->SetWordWrap(true, 40.0f);
    // Turning wrap back on at 40 restores the two lines.
    EXPECT_EQ(pkText->Lines(), std::vector<std::string>({"abcd ", "efgh"}));
}

/// One row of the editing table: a text, what is done to it, and what it
/// holds afterwards.
struct EditCase_t
{
    const char* pcName;
    const char* pcText;
    float vWrapWidth; ///< 0: single-line
    std::function<void(CEditProbe&)> fnAct;
    // The text as displayed, masked in password mode (Text()).
    const char* pcShown;
    // The text as held, unmasked (Password()).
    const char* pcReal;
    // Cursor and selection ends are width-list indices.
    unsigned int uiCursor;
    unsigned int uiSelStart;
    unsigned int uiSelEnd;
    const char* pcTrace; ///< a line the trace must hold, or null
};

TEST_F(EditableTextTest, EditingCursorAndSelectionTable)
{
    // The exact trace lines written by rejected calls.
    const char* const pcInvalidRemove = "DEBUG: CGUIEditableText::RemoveString: Invalid parameters.\n";
    const char* const pcInvalidSelection = "DEBUG: CGUIEditableText::SetSelection: Invalid parameters.\n";
    const std::vector<EditCase_t> kCases = {
        {"two characters at place 2", "abc", 0,
         [](CEditProbe& t) {
             t.SetCursorPosition(2, 0);
             t.Insert(FromUTF8("XY"));
         },
         "abXYc", "abXYc", 4, 4, 4, nullptr},
        {"nothing inserted", "abc", 0,
         [](CEditProbe& t) {
             t.SetCursorPosition(1, 0);
             t.Insert(FromUTF8(""));
         },
         "abc", "abc", 1, 1, 1, nullptr},
        {"password typed", "", 0,
         [](CEditProbe& t) {
             t.SetPasswordMode(true);
             t.Insert(FromUTF8("pwd"));
             // An empty insert in password mode changes nothing.
             t.Insert(FromUTF8(""));
         },
         "***", "pwd", 3, 3, 3, nullptr},
        {"masking string of two characters", "", 0,
         [](CEditProbe& t) {
             Zov_String kMask = FromUTF8("#+");
             // The mask is cut to its first character in the passed string itself, and a warning
             // goes to the trace.
             t.SetPasswordCharacter(kMask);
             EXPECT_EQ(ToStd(kMask), "#");
             t.SetPasswordMode(true);
             t.Insert(FromUTF8("ab"));
         },
         "##", "ab", 2, 2, 2, "WARNING: CGUIEditableText::SetPasswordMode: password obfuscation string is truncated"},
        {"password on and off", "abc", 0,
         [](CEditProbe& t) {
             t.SetPasswordMode(true);
             EXPECT_EQ(t.Text(), "***");
             t.SetCursorPosition(1, 0);
             // Leaving password mode shows the real text; the cursor is expected at the end, 3,
             // not at 1.
             t.SetPasswordMode(false);
         },
         "abc", "abc", 3, 3, 3, nullptr},
        {"replacing a password replaces it", "", 0,
         [](CEditProbe& t) {
             t.SetPasswordMode(true);
             t.Insert(FromUTF8("old"));
             // SetTextString replaces the held text as well: "old" is gone, and "xnew" is shown as
             // four stars.
             t.SetTextString(FromUTF8("new"));
             t.SetCursorPosition(0, 0);
             t.Insert(FromUTF8("x"));
         },
         "****", "xnew", 1, 1, 1, nullptr},
        {"remove an empty range", "abcde", 0, [](CEditProbe& t) { t.RemoveString(3, 3); }, "abcde", "abcde", 0, 0, 0,
         nullptr},
        {"remove backwards", "abcde", 0, [](CEditProbe& t) { t.RemoveString(4, 2); }, "abcde", "abcde", 0, 0, 0,
         pcInvalidRemove},
        {"remove past the end", "abcde", 0, [](CEditProbe& t) { t.RemoveString(0, 6); }, "abcde", "abcde", 0, 0, 0,
         pcInvalidRemove},
        {"remove a middle range", "abcde", 0,
         [](CEditProbe& t) {
             t.SetCursorPosition(5, 0);
             // Takes characters 1 and 2, "bc"; the cursor, at 5 before, is expected at 1
             // afterwards.
             t.Delete(1, 3, 0, 0);
             EXPECT_EQ(t.Widths(), Widths({0, 8, 16, 24}));
         },
         "ade", "ade", 1, 1, 1, nullptr},
        {"empty the first of two lines", "abcd efgh", 40,
         [](CEditProbe& t) {
             t.Delete(0, 5, 0, 0);
             EXPECT_EQ(t.Lines(), std::vector<std::string>({"efgh"}));
             EXPECT_EQ(t.Widths(), Widths({0, 8, 16, 24, 32}));
             EXPECT_EQ(t.GetTextHeight(), 12.0f);
         },
         "efgh", "efgh", 0, 0, 0, nullptr},
        {"selection backwards", "abc", 0,
         [](CEditProbe& t) {
             t.SetSelection(0, 2);
             // The backwards range is rejected and the earlier 0..2 selection stays, with the
             // cursor at 0.
             t.SetSelection(2, 1);
         },
         "abc", "abc", 0, 0, 2, pcInvalidSelection},
        {"selection past the last place", "abc", 0, [](CEditProbe& t) { t.SetSelection(1, 4); }, "abc", "abc", 0, 0,
         0, pcInvalidSelection},
        {"extend from 5 to 2, then to 7", "abcdefgh", 0,
         [](CEditProbe& t) {
             t.SetCursorPosition(5, 0);
             // The cursor moves to the far end of the new selection.
             t.ExtendSelection(2, 0);
             EXPECT_EQ(t.SelStart(), 2u);
             EXPECT_EQ(t.SelEnd(), 5u);
             EXPECT_EQ(t.Cursor(), 2u);
             // The anchor stays at 5, so extending to 7 selects 5..7.
             t.ExtendSelection(7, 0);
         },
         "abcdefgh", "abcdefgh", 7, 5, 7, nullptr},
        {"select all", "abc", 0,
         [](CEditProbe& t) {
             t.SelectAll();
             EXPECT_EQ(ToStd(t.GetSelectedText()), "abc");
             EXPECT_TRUE(t.HasSelection());
         },
         "abc", "abc", 3, 0, 3, nullptr},
        {"select all, then type over it", "abc", 0,
         [](CEditProbe& t) {
             t.SelectAll();
             t.DeleteSelection();
             // "z" replaces the deleted selection; cursor and both selection ends end at 1.
             t.Insert(FromUTF8("z"));
         },
         "z", "z", 1, 1, 1, nullptr},
        {"cursor past the end", "abc", 0, [](CEditProbe& t) { t.SetCursorPosition(10, 0); }, "abc", "abc", 3, 3, 3,
         nullptr},
        {"the text already shown", "abc", 0,
         [](CEditProbe& t) {
             t.SetCursorPosition(1, 0);
             // Setting the string already held keeps the cursor at 1; a different string puts it
             // at the end, as the ID test shows.
             t.SetTextString(FromUTF8("abc"));
         },
         "abc", "abc", 1, 1, 1, nullptr},
    };
    for (const EditCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // A fresh capture per case, created before the text is built.
        CTraceCapture kTrace;
        std::unique_ptr<CEditProbe> pkText =
            rkCase.vWrapWidth > 0.0f ? Multi(rkCase.pcText, rkCase.vWrapWidth) : Single(rkCase.pcText);
        rkCase.fnAct(*pkText);
        EXPECT_EQ(pkText->Text(), rkCase.pcShown);
        EXPECT_EQ(pkText->Password(), rkCase.pcReal);
        EXPECT_EQ(pkText->Cursor(), rkCase.uiCursor);
        EXPECT_EQ(pkText->SelStart(), rkCase.uiSelStart);
        EXPECT_EQ(pkText->SelEnd(), rkCase.uiSelEnd);
        // CursorsSeated must hold after every case.
        EXPECT_TRUE(pkText->CursorsSeated());
        if (rkCase.pcTrace != nullptr)
        {
            EXPECT_TRUE(kTrace.Contains(rkCase.pcTrace)) << rkCase.pcTrace;
        }
    }
}

TEST_F(EditableTextTest, TextWithoutStringOrEntriesIgnoresCursorOperations)
{
    // An ID text has no string of its own: nothing to place a cursor in.
    Localisation().SetText(TestSupport::TextRes(7), FromUTF8("seven"), false);
    // Built from the resource ID, the text has an empty width list.
    CEditProbe kByID(&Object(), TestSupport::TextRes(7), 0, 0, 0, false);
    EXPECT_TRUE(kByID.Widths().empty());
    CTraceCapture kTrace;
    kByID.SetCursorPosition(3, 0);
    kByID.ExtendSelection(2, 0);
    kByID.SelectAll();
    kByID.ResetSelection();
    kByID.Insert(FromUTF8("x"));
    kByID.Delete(0, 1, 0, 0);
    EXPECT_EQ(kByID.GetCursorPosition(), Pos(0, 0));
    EXPECT_FALSE(kByID.HasSelection());
    EXPECT_EQ(ToStd(kByID.GetSelectedText()), "");
    EXPECT_EQ(kByID.GetBestCursorPosition(50, 5), Pos(0, 0));
    const CGUIRect kCursor = kByID.GetCursorAbsRect();
    EXPECT_EQ(kCursor.GetX1(), 0.0f);
    // None of the ignored operations writes a trace line.
    EXPECT_TRUE(kTrace.m_kLines.empty());
    kByID.SetCursorVisible(true);
    // Showing the cursor and printing are only run on such a text; nothing is checked about them.
    kByID.PrintText();

    // A string set on it makes it editable.
    kByID.SetTextString(FromUTF8("ab"));
    EXPECT_FALSE(kByID.IsTextID());
    EXPECT_EQ(kByID.Widths(), Widths({0, 8, 16}));
    // The cursor goes to the end of the new string, index 2.
    EXPECT_EQ(kByID.Cursor(), 2u);
}

TEST_F(EditableTextTest, CopiesKeepEverythingButTheContainingObject)
{
    std::unique_ptr<CEditProbe> pkSource = Multi("abcd efgh", 40.0f);
    pkSource->SetCursorPosition(1, 1);
    pkSource->ExtendSelection(3, 1);
    pkSource->SetSelectionColor(0xFF102030u);
    pkSource->SetCursorWidth(2.0f);
    std::unique_ptr<CGUIText> pkClone(pkSource->Clone());
    // Clone hands back a CGUIText pointer whose dynamic type must still be the editable text.
    ASSERT_NE(dynamic_cast<CGUIEditableText*>(pkClone.get()), nullptr);
    EXPECT_EQ(pkClone->GetContainingObject(), nullptr);

    CEditProbe kCopy(*pkSource);
    EXPECT_EQ(kCopy.GetContainingObject(), nullptr);
    EXPECT_EQ(kCopy.Lines(), pkSource->Lines());
    EXPECT_EQ(kCopy.Widths(), pkSource->Widths());
    EXPECT_EQ(kCopy.Cursor(), 9u);
    EXPECT_EQ(kCopy.SelStart(), 7u);
    EXPECT_EQ(kCopy.SelEnd(), 9u);
    EXPECT_TRUE(kCopy.CursorsSeated());
    EXPECT_EQ(kCopy.GetSelectionColor(), 0xFF102030u);
    EXPECT_EQ(kCopy.GetCursorWidth(), 2.0f);

    std::unique_ptr<CEditProbe> pkTarget = Single("xyz");
    pkTarget->SetPasswordMode(true);
    std::unique_ptr<CEditProbe> pkSecret = Single("");
    pkSecret->SetPasswordMode(true);
    pkSecret->Insert(FromUTF8("pin"));
    *pkTarget = *pkSecret;
    EXPECT_EQ(pkTarget->Text(), "***");
    EXPECT_EQ(pkTarget->Password(), "pin");
    // "pin" gives 4 entries in place of those of "xyz".
    EXPECT_EQ(pkTarget->Widths(), Widths({0, 8, 16, 24}));
    EXPECT_TRUE(pkTarget->CursorsSeated());
}

} // namespace
