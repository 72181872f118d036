// The editable text's invariant under random sequences of its public
// operations, with the fixed-metric font and with DejaVu Sans and Bold
// through the FreeType wrapper (kerning, two fonts of different widths):
// after every step the width list has one entry per place, its entries are
// the widths of their prefixes (measured whole, within a pixel), no line is
// wider than the text width unless it holds one character, the lines hold
// the text, and every cursor stands on its entry. Typing at the end wraps
// as a greedy wrap of the whole text at spaces does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GUIEditableText.h"
#include "GUITestPixelHarness.h"

#include "test_editable_text_support.h"

namespace
{

using TestSupport::CEditProbe;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

// Measures the string in one call to the graphics wrapper's RequiredSpace, so any kerning between
// neighbouring characters is counted; the invariant compares every width entry against this within
// a pixel.
float MeasureWhole(const std::string& kText)
{
    // An empty prefix measures 0 without asking the wrapper, which matches the width list's first
    // entry of each line.
    if (kText.empty()) return 0.0f;
    const Zov_String kString = FromUTF8(kText.c_str());
    float w = 0.0f, h = 0.0f;
    CGUIComponentManager::GetInstance().GetGfxWrap().RequiredSpace(&kString, w, h);
    return w;
}

/// The lines of a greedy wrap of the whole text: each line the longest
/// head that fits and ends after a space (or ends the text); a head
/// without such a space is cut after the last character that fits, one
/// character at least.
std::vector<std::string> GreedyWrap(const std::string& kText, float vWidth)
{
    std::vector<std::string> kLines;
    // A do-while, so an empty text still yields one empty line.
    size_t uiPos = 0;
    do
    {
        const std::string kRest = kText.substr(uiPos);
        // f becomes the length of the longest head of the rest whose whole measure fits vWidth;
        // when the whole rest fits, k stays f and the rest is the last line.
        size_t f = 0;
        while (f < kRest.size() && MeasureWhole(kRest.substr(0, f + 1)) <= vWidth) ++f;
        size_t k = f;
        if (f < kRest.size())
        {
            // A first character already wider than vWidth is still taken alone, so uiPos always
            // advances and the loop ends.
            if (f == 0) f = 1;
            k = f;
            // Searches only the fitting head (positions 0 to f-1). For "ab cd" with room for four
            // characters, f is 4, the space is at 2 and the line is "ab " with "cd" left over;
            // with no space, the cut stays at f.
            const size_t s = kRest.rfind(' ', f - 1);
            if (s != std::string::npos) k = s + 1;
        }
        kLines.push_back(kRest.substr(0, k));
        uiPos += k;
    } while (uiPos < kText.size());
    return kLines;
}

/// Checks every part of the invariant; false (with failures) when one breaks.
bool CheckInvariant(CEditProbe& rkText, const std::string& kStep)
{
    SCOPED_TRACE(kStep);
    const std::vector<float> kWidths = rkText.Widths();
    const std::string kShown = rkText.Text();
    bool bGood = true;
    // gtest streams the message only when the expectation fails, so the comma expression clears
    // bGood only on a failure and still yields an empty string to print.
    EXPECT_TRUE(rkText.CursorsSeated()) << (bGood = false, "");
    EXPECT_LT(rkText.Cursor(), kWidths.size()) << (bGood = false, "");
    EXPECT_LE(rkText.SelStart(), rkText.SelEnd()) << (bGood = false, "");
    if (rkText.IsPasswordMode())
    {
        // In password mode the shown text must be one asterisk per byte of the password.
        EXPECT_EQ(kShown, std::string(rkText.Password().size(), '*')) << (bGood = false, "");
    }
    if (rkText.IsTextSingleLine())
    {
        // Single-line: one entry per character plus the end entry. Sizes are bytes, which equal
        // characters for the ASCII alphabets these tests use.
        EXPECT_EQ(kWidths.size(), kShown.size() + 1) << (bGood = false, "");
        EXPECT_TRUE(rkText.Lines().empty()) << (bGood = false, "");
        // Stops at the first bad entry so one fault gives one failure instead of one per place.
        for (size_t i = 0; bGood && i < kWidths.size(); ++i)
        {
            EXPECT_NEAR(kWidths[i], MeasureWhole(kShown.substr(0, i)), 1.0f) << (bGood = false, "place ") << i;
        }
        return bGood;
    }
    const std::vector<std::string> kLines = rkText.Lines();
    std::string kJoined;
    size_t uiExpected = 0;
    for (const std::string& rkLine : kLines)
    {
        kJoined += rkLine;
        // Each line owns its characters plus its own end entry: lines "ab " and "c" need 4 + 2 = 6
        // entries.
        uiExpected += rkLine.size() + 1;
    }
    EXPECT_EQ(kJoined, kShown) << (bGood = false, "");
    EXPECT_EQ(kWidths.size(), uiExpected) << (bGood = false, "");
    EXPECT_FALSE(kLines.empty()) << (bGood = false, "");
    // The loop below indexes kWidths by line offsets, so it runs only when the sizes agree.
    if (!bGood) return false;
    size_t uiIndex = 0;
    for (const std::string& rkLine : kLines)
    {
        // Inclusive bound: the entry after the line's last character is checked too.
        for (size_t i = 0; i <= rkLine.size() && bGood; ++i)
        {
            EXPECT_NEAR(kWidths[uiIndex + i], MeasureWhole(rkLine.substr(0, i)), 1.0f)
                << (bGood = false, "line \"") << rkLine << "\" place " << i;
        }
        // A one-character line may exceed the width, since a wider character cannot be split.
        if (rkLine.size() > 1)
        {
            EXPECT_LE(kWidths[uiIndex + rkLine.size()], rkText.GetTextWidth())
                << (bGood = false, "line \"") << rkLine << "\"";
        }
        // Skips this line's end entry to reach the next line's first.
        uiIndex += rkLine.size() + 1;
    }
    EXPECT_EQ(rkText.GetTextHeight(), rkText.GetLineHeight() * static_cast<float>(kLines.size()))
        << (bGood = false, "");
    return bGood;
}

/// Runs random operations on the text; fonts[0] and fonts[1] are switched
/// between, vWrap is the width of the multi-line mode.
void RandomOperations(CEditProbe& rkText, unsigned int uiSeed, unsigned int uiSteps, const char* pcAlphabet,
                      FontResource_t aeFonts[2], float vWrap)
{
    // A seeded generator makes every sequence reproducible from the seed printed in each step
    // label.
    std::mt19937 kRandom(uiSeed);
    const std::string kAlphabet(pcAlphabet);
    // Pick(0) takes the remainder by 1 and returns 0 instead of dividing by zero.
    auto Pick = [&kRandom](unsigned int n) { return static_cast<unsigned int>(kRandom() % (n == 0 ? 1 : n)); };
    auto Word = [&]() {
        std::string k;
        const unsigned int n = 1 + Pick(4);
        for (unsigned int i = 0; i < n; ++i) k += kAlphabet[Pick(static_cast<unsigned int>(kAlphabet.size()))];
        return k;
    };
    for (unsigned int uiStep = 0; uiStep < uiSteps; ++uiStep)
    {
        // Line and character are drawn up to one line past the last and up to 13, so places beyond
        // the text are exercised too.
        const unsigned int uiLines = rkText.IsTextSingleLine() ? 1 : rkText.GetNumberOfLines();
        const unsigned int uiLine = Pick(uiLines + 1);
        const unsigned int uiChar = Pick(14);
        std::string kStep = "seed " + std::to_string(uiSeed) + " step " + std::to_string(uiStep) + ": ";
        // Cases 0 to 3 make insertion four times as likely as a single case; picks 15 fall to the
        // drawing in default.
        switch (Pick(16))
        {
        case 0:
        case 1:
        case 2:
        case 3:
        {
            const std::string kWord = Word();
            kStep += "insert \"" + kWord + "\"";
            rkText.Insert(FromUTF8(kWord.c_str()));
            break;
        }
        case 4:
            kStep += "cursor " + std::to_string(uiChar) + "," + std::to_string(uiLine);
            rkText.SetCursorPosition(uiChar, uiLine);
            break;
        case 5:
        case 6:
        {
            const unsigned int uiEndChar = Pick(14);
            const unsigned int uiEndLine = uiLine + Pick(2);
            kStep += "delete " + std::to_string(uiChar) + "," + std::to_string(uiLine) + " to " +
                     std::to_string(uiEndChar) + "," + std::to_string(uiEndLine);
            rkText.Delete(uiChar, uiEndChar, uiLine, uiEndLine);
            break;
        }
        case 7:
            kStep += "extend to " + std::to_string(uiChar) + "," + std::to_string(uiLine);
            rkText.ExtendSelection(uiChar, uiLine);
            break;
        case 8:
            kStep += "delete selection";
            rkText.DeleteSelection();
            break;
        case 9:
            kStep += Pick(2) ? "select all" : "reset selection";
            // The label's last letter tells which branch was chosen: "select all" ends in 'l',
            // "reset selection" in 'n'.
            if (kStep.back() == 'l') rkText.SelectAll(); else rkText.ResetSelection();
            break;
        case 10:
        {
            const std::string kWords = Word() + " " + Word() + Word();
            kStep += "set text \"" + kWords + "\"";
            rkText.SetTextString(FromUTF8(kWords.c_str()));
            break;
        }
        case 11:
            kStep += "password mode toggled";
            rkText.SetPasswordMode(!rkText.IsPasswordMode());
            break;
        case 12:
        {
            const FontResource_t eFont = aeFonts[Pick(2)];
            kStep += "font " + std::to_string(static_cast<int>(eFont));
            rkText.SetFont(eFont);
            break;
        }
        case 13:
            kStep += "word wrap toggled";
            // Passing whether the text is single-line turns wrapping on for a single-line text and
            // off for a wrapped one.
            rkText.SetWordWrap(rkText.IsTextSingleLine(), vWrap);
            break;
        case 14:
        {
            const float x = static_cast<float>(Pick(160));
            const float y = static_cast<float>(Pick(60));
            const CGUIEditableText::CursorPos_t kPos = rkText.GetBestCursorPosition(x, y);
            kStep += "tap " + std::to_string(kPos.m_uiCharIndex) + "," + std::to_string(kPos.m_uiLineIndex);
            rkText.SetCursorPosition(kPos.m_uiCharIndex, kPos.m_uiLineIndex);
            break;
        }
        default:
            kStep += "draw";
            rkText.SetCursorVisible(Pick(2) != 0);
            rkText.PrintText();
            break;
        }
        // The first broken invariant ends the run, so later steps do not pile up failures caused
        // by it.
        if (!CheckInvariant(rkText, kStep)) return;
    }
}

/// Typing at the end only: the lines are those of a greedy wrap of the text.
void TypingAtTheEnd(CEditProbe& rkText, unsigned int uiSeed, const char* pcAlphabet, float vWrap)
{
    std::mt19937 kRandom(uiSeed);
    const std::string kAlphabet(pcAlphabet);
    std::string kTyped;
    // Sixty insertions of one to three characters each, always at the cursor, which must stay at
    // the end.
    for (unsigned int uiStep = 0; uiStep < 60; ++uiStep)
    {
        std::string kChars;
        const unsigned int n = 1 + kRandom() % 3;
        for (unsigned int i = 0; i < n; ++i) kChars += kAlphabet[kRandom() % kAlphabet.size()];
        kTyped += kChars;
        rkText.Insert(FromUTF8(kChars.c_str()));
        const std::string kStep = "seed " + std::to_string(uiSeed) + " typed \"" + kTyped + "\"";
        if (!CheckInvariant(rkText, kStep)) return;
        // The editor's incremental wrap must equal a fresh greedy wrap of everything typed so far.
        ASSERT_EQ(rkText.Lines(), GreedyWrap(kTyped, vWrap)) << kStep;
        const CGUIEditableText::CursorPos_t kEnd = rkText.GetLastCursorPos();
        ASSERT_EQ(rkText.GetCursorPosition(), kEnd) << kStep;
    }
}

class EditableTextPropertyTest : public TestSupport::CTextTestBase
{
};

TEST_F(EditableTextPropertyTest, FixedMetricFont)
{
    FontResource_t aeFonts[2] = {TestSupport::TextFont(2), TestSupport::TextFont(3)};
    for (unsigned int uiSeed = 1; uiSeed <= 6; ++uiSeed)
    {
        // Even seeds start wrapped at 60 with text, odd seeds single-line and empty; the alphabet
        // is two-fifths spaces so wraps at spaces happen often.
        const bool bWrap = uiSeed % 2 == 0;
        CEditProbe kText(&Object(), FromUTF8(bWrap ? "fixed width text" : ""), 0, 0, 60.0f, bWrap);
        RandomOperations(kText, uiSeed, 250, "ab  c", aeFonts, 60.0f);
    }
    for (unsigned int uiSeed = 1; uiSeed <= 3; ++uiSeed)
    {
        // A width of 52 together with the same alphabet gives lines that break both at spaces and
        // inside long words.
        CEditProbe kText(&Object(), FromUTF8(""), 0, 0, 52.0f, true);
        TypingAtTheEnd(kText, uiSeed, "abc  ", 52.0f);
    }
}

TEST(EditableTextPropertyFreeType, DejaVuSansAndBold)
{
    TestSupport::CPixelHarness kHarness(320, 200);
    {
        CGUIObject kObject(nullptr, 10.0f, 10.0f, 160.0f, 80.0f, static_cast<ObjectHandle_t>(1));
        FontResource_t aeFonts[2] = {static_cast<FontResource_t>(TestSupport::CPixelHarness::FONT_SANS),
                                     static_cast<FontResource_t>(TestSupport::CPixelHarness::FONT_BOLD)};
        for (unsigned int uiSeed = 11; uiSeed <= 14; ++uiSeed)
        {
            const bool bWrap = uiSeed % 2 == 0;
            // Even seeds start wrapped at 90 with "AVAST To Wave", odd seeds single-line with
            // "Ty"; the font is set right after construction so the run starts on Sans.
            CEditProbe kText(&kObject, FromUTF8(bWrap ? "AVAST To Wave" : "Ty"), 0, 0, 90.0f, bWrap);
            kText.SetFont(aeFonts[0]);
            RandomOperations(kText, uiSeed, 150, "AVTo aWy.", aeFonts, 90.0f);
        }
        for (unsigned int uiSeed = 21; uiSeed <= 22; ++uiSeed)
        {
            CEditProbe kText(&kObject, FromUTF8(""), 0, 0, 75.0f, true);
            // Seed 21 types in Bold and seed 22 in Sans, so each font gets one typing run.
            kText.SetFont(aeFonts[uiSeed % 2]);
            TypingAtTheEnd(kText, uiSeed, "AVTo aWy ", 75.0f);
        }
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
