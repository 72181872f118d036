// Where the editable text draws its cursor and selection, how a tap becomes
// a cursor place, right-to-left places against fribidi's display order, and
// the drawing in real pixels (Zelm wrapper, RGB565, DejaVu Sans).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"
#include "GUIEditableText.h"
#include "GUITestPixelHarness.h"
#include "TraceCapture.h"

#include "test_editable_text_support.h"

namespace
{

using TestSupport::CEditProbe;
using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::ToStd;
typedef CGUIEditableText::CursorPos_t Pos;

std::string EditableTextDrawRectText(const CGUIRect& r)
{
    std::ostringstream k;
    k << r.GetX1() << ' ' << r.GetY1() << ' ' << r.GetX2() << ' ' << r.GetY2();
    return k.str();
}

class EditableTextDrawTest : public CTextTestBase
{
protected:
    std::vector<std::string> FilledRects() { return m_kScope.Gfx().CallsStartingWith("FilledRect"); }
};

TEST_F(EditableTextDrawTest, HitTestOnTheEntries)
{
    // Characters 10 wide: entries 0, 10, 20, 30 from the object's left edge.
    Fnt().m_vCharWidth = 10.0f;
    CEditProbe kText(&Object(), FromUTF8("abc"), 0, 0, 0, false);
    ASSERT_EQ(kText.Widths(), TestSupport::Widths({0, 10, 20, 30}));
    const struct
    {
        float x;
        unsigned int uiPlace;
    } akCases[] = {{4, 0}, {5, 1}, {14, 1}, {15, 2}, {26, 3}, {100, 3}, {-3, 0}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(kText.GetBestCursorPosition(rkCase.x, 6), Pos(rkCase.uiPlace, 0)) << "x " << rkCase.x;
        // The height of the tap does not matter on one line.
        EXPECT_EQ(kText.GetBestCursorPosition(rkCase.x, 500), Pos(rkCase.uiPlace, 0)) << "x " << rkCase.x;
    }
    EXPECT_FALSE(kText.IsLeftToRightEmbedding());

    // A text placed right of the object's edge: left of its start is place 0.
    CEditProbe kShifted(&Object(), FromUTF8("abc"), 20, 0, 0, false);
    EXPECT_EQ(kShifted.GetBestCursorPosition(12, 6), Pos(0, 0));
    EXPECT_EQ(kShifted.GetBestCursorPosition(26, 6), Pos(1, 0));

    // Lines of 12 pixels: above the first is line 0, below the last the last.
    CEditProbe kLines(&Object(), FromUTF8("abcd efgh ijk"), 0, 0, 50.0f, true);
    ASSERT_EQ(kLines.Lines(), std::vector<std::string>({"abcd ", "efgh ", "ijk"}));
    EXPECT_EQ(kLines.GetBestCursorPosition(21, -10), Pos(2, 0));
    EXPECT_EQ(kLines.GetBestCursorPosition(21, 14), Pos(2, 1));
    EXPECT_EQ(kLines.GetBestCursorPosition(21, 80), Pos(2, 2));
    EXPECT_EQ(kLines.GetBestCursorPosition(99, 30), Pos(3, 2));
}

TEST_F(EditableTextDrawTest, CursorRectangleAndVisibility)
{
    // An empty text: at the line's start, cursor wide, one line high.
    CEditProbe kEmpty(&Object(), FromUTF8(""), 5, 0, 0, false);
    EXPECT_EQ(EditableTextDrawRectText(kEmpty.GetCursorAbsRect()), "15 20 16 32");

    CEditProbe kText(&Object(), FromUTF8("abcd efgh"), 0, 0, 40.0f, true);
    kText.SetCursorWidth(2.0f);
    kText.SetCursorPosition(3, 1);
    EXPECT_EQ(EditableTextDrawRectText(kText.GetCursorAbsRect()), "34 32 36 44");

    Gfx().ResetInvalidation();
    kText.SetCursorVisible(true);
    kText.SetCursorVisible(true);
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>({"34 32 36 44"}));
    kText.ToggleCursor();
    EXPECT_FALSE(kText.IsCursorVisible());
    EXPECT_EQ(Gfx().InvalidatedRects().size(), 1u); // the same rectangle again
}

TEST_F(EditableTextDrawTest, SelectionUnderAndCursorOverTheText)
{
    CEditProbe kText(&Object(), FromUTF8("abcd efgh ij"), 0, 0, 40.0f, true);
    kText.SetTextColorStandard(0xFF112233u);
    kText.SetSelectionColor(0xFF445566u);

    // Neither selection nor cursor: the lines only.
    Gfx().ClearRecords();
    kText.PrintText();
    EXPECT_TRUE(FilledRects().empty());
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 10 20 abcd ", "Text 10 32 efgh ", "Text 10 44 ij"}));

    // A selection over three lines: one rectangle per line, in the
    // selection colour; the cursor hidden draws nothing over them.
    kText.SetCursorPosition(2, 0);
    kText.ExtendSelection(1, 2);
    Gfx().ClearRecords();
    kText.PrintText();
    EXPECT_EQ(Gfx().StyledStartingWith("FilledRect"),
              std::vector<std::string>({"FilledRect 26 20 50 32 255 clip 0 0 800 480 color=0xFF445566 width=1",
                                        "FilledRect 10 32 50 44 255 clip 0 0 800 480 color=0xFF445566 width=1",
                                        "FilledRect 10 44 18 56 255 clip 0 0 800 480 color=0xFF445566 width=1"}));
    TakeDrawnTexts();

    // The cursor in the standard colour, whatever the object's state.
    kText.ResetSelection();
    kText.SetCursorVisible(true);
    Object().SetGrayedOut(true);
    Gfx().ClearRecords();
    kText.PrintText();
    EXPECT_EQ(Gfx().StyledStartingWith("FilledRect"),
              std::vector<std::string>({"FilledRect 18 44 19 56 255 clip 0 0 800 480 color=0xFF112233 width=1"}));
}

// --- right-to-left text ----------------------------------------------------------------------------------

/// Arabic letters (shaped into their presentation forms when stored).
const char* const pcBeh = "\xD8\xA8";  // U+0628
const char* const pcTeh = "\xD8\xAA";  // U+062A
const char* const pcSeen = "\xD8\xB3"; // U+0633

bool HaveFribidi()
{
    return std::system("command -v fribidi > /dev/null 2>&1") == 0;
}

/// fribidi's visual-to-logical map of the text (UTF-8), as indices.
std::vector<unsigned int> FribidiVisualOrder(const std::string& kText)
{
    const std::string kPath = testing::TempDir() + "editable_bidi_" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << kText << "\n";
    }
    const std::string kCommand = "fribidi --nopad --novisual --vtol < '" + kPath + "' 2>/dev/null";
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    std::string kResult;
    char acBuffer[512];
    size_t tRead = 0;
    while (pkPipe != nullptr && (tRead = fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0)
    {
        kResult.append(acBuffer, tRead);
    }
    if (pkPipe != nullptr) pclose(pkPipe);
    std::remove(kPath.c_str());
    std::vector<unsigned int> kOrder;
    std::istringstream kIn(kResult);
    unsigned int ui = 0;
    while (kIn >> ui) kOrder.push_back(ui);
    return kOrder;
}

class EditableTextBidiTest : public EditableTextDrawTest
{
protected:
    void SetUp() override
    {
        EditableTextDrawTest::SetUp();
        CGUIBiDiHelper::SetActive(true);
    }
    void TearDown() override
    {
        CGUIBiDiHelper::SetActive(false);
        EditableTextDrawTest::TearDown();
    }
};

TEST_F(EditableTextBidiTest, CursorInALeftToRightRunIsReflectedUntilATapChoosesItsSide)
{
    // Logically: beh teh, space, "ab", space, seen. The run "ab" (places 3
    // to 5) reads left to right inside text that reads from the right edge.
    const std::string kLogical = std::string(pcBeh) + pcTeh + " ab " + pcSeen;
    CEditProbe kText(&Object(), FromUTF8(kLogical.c_str()), 0, 0, 0, false);
    ASSERT_TRUE(kText.IsBidi());
    ASSERT_EQ(kText.Widths(), TestSupport::Widths({0, 8, 16, 24, 40, 32, 48, 56}));
    EXPECT_TRUE(kText.IsInLtRField(4));
    EXPECT_FALSE(kText.IsInLtRField(3));
    EXPECT_EQ(kText.GetRtlTurnPnt(0), 3u);
    EXPECT_EQ(kText.GetLtrTurnPnt(0), 5u);

    // The area is the object's (200 wide): its right edge R is 210.
    const float R = 210.0f;
    kText.SetCursorPosition(4, 0); // between a and b
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), R - 33.0f);
    kText.SetEmbeddingDirection(true);
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), R - 41.0f);

    // Places outside the run count from the right edge.
    kText.SetEmbeddingDirection(false);
    kText.SetCursorPosition(2, 0);
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), R - 17.0f);

    // The run's logical end (after "b") is drawn at the run's right end...
    kText.SetCursorPosition(5, 0);
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), R - 25.0f);
    // ...until a tap at the run's left end (x relative to the object) lands
    // on that turning point and sets the flag: then at its plain place.
    const Pos kTapped = kText.GetBestCursorPosition(R - 10.0f - 41.0f, 6);
    EXPECT_EQ(kTapped, Pos(5, 0));
    EXPECT_TRUE(kText.IsLeftToRightEmbedding());
    EXPECT_EQ(kText.GetCursorAbsRect().GetX1(), R - 33.0f);
    // A tap among the right-to-left characters clears it.
    EXPECT_EQ(kText.GetBestCursorPosition(R - 10.0f - 12.0f, 6), Pos(1, 0));
    EXPECT_FALSE(kText.IsLeftToRightEmbedding());

    // Each character's rectangle: "a" left of "b", both left of the space
    // before them in logical order.
    CGUIRect kA, kB, kSpace;
    ASSERT_TRUE(kText.GetRectOfIndex(3, kA));
    ASSERT_TRUE(kText.GetRectOfIndex(4, kB));
    ASSERT_TRUE(kText.GetRectOfIndex(2, kSpace));
    EXPECT_EQ(EditableTextDrawRectText(kA), "169 20 177 32");
    EXPECT_EQ(EditableTextDrawRectText(kB), "177 20 185 32");
    EXPECT_EQ(EditableTextDrawRectText(kSpace), "185 20 193 32");
    CGUIRect kNone;
    EXPECT_FALSE(kText.GetRectOfIndex(7, kNone));

    // A selection is drawn character by character.
    kText.SetSelection(2, 5);
    Gfx().ClearRecords();
    kText.PrintText();
    EXPECT_EQ(FilledRects().size(), 3u);
}

TEST_F(EditableTextBidiTest, DisplayOrderOfThePlacesMatchesFribidi)
{
    if (!HaveFribidi()) GTEST_SKIP() << "fribidi is not installed (libfribidi-bin)";
    const std::string kB(pcBeh), kT(pcTeh), kS(pcSeen);
    const std::vector<std::string> kTexts = {
        kB + kT + " ab " + kS,
        kB + " x " + kT + kS + " yz",
        kS + kT + " hello world " + kB + kB,
        kB + kT + kS,
        kT + " q " + kB + " rs " + kS + " t " + kB,
    };
    for (const std::string& kLogical : kTexts)
    {
        SCOPED_TRACE(kLogical);
        CEditProbe kText(&Object(), FromUTF8(kLogical.c_str()), 0, 0, 0, false);
        ASSERT_TRUE(kText.IsBidi());
        // The places count the internal (logical) form; fribidi reorders it.
        const Zov_String kInternal = ArabicUTFConverter::GetInternTextData(*kText.GetText(), false);
        const unsigned int n = kInternal.GetLength();
        ASSERT_EQ(kText.Widths().size(), n + 1);
        std::vector<std::pair<float, unsigned int>> kByX;
        for (unsigned int i = 0; i < n; ++i)
        {
            CGUIRect kRect;
            ASSERT_TRUE(kText.GetRectOfIndex(i, kRect)) << i;
            EXPECT_NEAR(kRect.GetWidth(), 8.0f, 0.01f) << i;
            kByX.push_back(std::make_pair(kRect.GetX1(), i));
        }
        std::sort(kByX.begin(), kByX.end());
        std::vector<unsigned int> kOrder;
        for (size_t i = 0; i < kByX.size(); ++i)
        {
            kOrder.push_back(kByX[i].second);
            if (i > 0)
            {
                EXPECT_EQ(kByX[i].first, kByX[i - 1].first + 8.0f) << "characters overlap or leave a gap";
            }
        }
        EXPECT_EQ(kOrder, FribidiVisualOrder(ToStd(kInternal)));
    }
}

TEST_F(EditableTextBidiTest, RightToLeftTextStaysSingleLineAndEditsKeepThePlaces)
{
    const std::string kLogical = std::string(pcBeh) + pcTeh + " ab";
    TestSupport::CTraceCapture kTrace;
    CEditProbe kText(&Object(), FromUTF8(kLogical.c_str()), 0, 0, 60.0f, true);
    EXPECT_TRUE(kText.IsTextSingleLine());
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIEditableText: right-to-left text is edited on a single line.\n"));
    kText.SetWordWrap(true, 60.0f);
    EXPECT_TRUE(kText.IsTextSingleLine());

    // Typed Arabic turns a wrapping text single-line as well.
    CEditProbe kLatin(&Object(), FromUTF8("ab cd"), 0, 0, 60.0f, true);
    kLatin.SetCursorPosition(5, 0);
    kLatin.Insert(FromUTF8((std::string(" ") + pcSeen).c_str()));
    EXPECT_TRUE(kLatin.IsTextSingleLine());
    EXPECT_EQ(kLatin.Widths().size(), 8u);

    // Insertions and removals keep one place per character of the internal form.
    kText.SetCursorPosition(2, 0);
    kText.Insert(FromUTF8(pcSeen));
    EXPECT_EQ(kText.Widths().size(), 7u);
    EXPECT_EQ(kText.Cursor(), 3u);
    kText.SetCursorPosition(0, 0);
    kText.Delete(0, 2, 0, 0);
    EXPECT_EQ(kText.Widths().size(), 5u);
    kText.SelectAll();
    kText.DeleteSelection();
    EXPECT_EQ(kText.Widths(), TestSupport::Widths({0}));
    EXPECT_FALSE(kText.IsBidi());
}

TEST_F(EditableTextBidiTest, LongRightToLeftTextIsMeasuredWhole)
{
    // Longer than the bidirectional resolver's 1024 units: every place has
    // its entry and nothing is read past the levels.
    std::string kLogical;
    for (unsigned int i = 0; i < 700; ++i) kLogical += std::string(pcBeh) + " ab ";
    TestSupport::CTraceCapture kTrace;
    CEditProbe kText(nullptr, FromUTF8(kLogical.c_str()), 0, 0, 0, false);
    ASSERT_TRUE(kText.IsBidi());
    const Zov_String kInternal = ArabicUTFConverter::GetInternTextData(*kText.GetText(), false);
    EXPECT_EQ(kText.Widths().size(), kInternal.GetLength() + 1);
    EXPECT_TRUE(kTrace.Contains("directions after the first 1024 follow their characters"));
}

// --- pixels --------------------------------------------------------------------------------------------------

TEST(EditableTextPixels, SelectionUnderTheGlyphsAndTheCursorAtTheTappedPlace)
{
    const uint32_t uiBack = 0x000000;
    const uint32_t uiInk = 0xFFFFFF;
    const uint32_t uiSelection = 0x0000FF;
    TestSupport::CPixelHarness kHarness(200, 60);
    {
        CGUIObject kObject(nullptr, 10.0f, 10.0f, 180.0f, 30.0f, static_cast<ObjectHandle_t>(1));
        CEditProbe kText(&kObject, FromUTF8("Hamburg"), 0, 0, 0, false);
        kText.SetFont(static_cast<FontResource_t>(TestSupport::CPixelHarness::FONT_SANS));
        kText.SetTextColor(0xFF000000u | uiInk, 0xFF000000u | uiInk, 0xFF000000u | uiInk, 0xFF000000u | uiInk);
        kText.SetSelectionColor(0xFF000000u | uiSelection);
        kText.SetCursorWidth(2.0f);
        const std::vector<float> kWidths = kText.Widths();
        ASSERT_EQ(kWidths.size(), 8u);

        // A tap a little right of the middle of the "b" puts the cursor after it.
        const float vTapX = (kWidths[3] + kWidths[4]) / 2.0f + 1.0f;
        const Pos kTap = kText.GetBestCursorPosition(vTapX, 5);
        EXPECT_EQ(kTap, Pos(4, 0));

        // One drawing: the selection under the glyphs, the cursor (in the
        // text's colour) over them.
        kText.SetCursorPosition(kTap.m_uiCharIndex, 0);
        kText.SetSelection(0, 3);
        kText.SetCursorVisible(true);
        kHarness.Clear(uiBack);
        kText.PrintText();

        const float vTop = 10.0f;
        const float vHeight = kText.GetLineHeight();
        const uint32_t uiSel565 = TestSupport::Shown(uiSelection);
        const uint32_t uiCursor565 = TestSupport::Shown(uiInk);
        // Under "Ham": selection colour where no glyph covers it, the glyphs
        // over it (pixels of neither pure colour but mixed towards white).
        unsigned int uiSelected = 0;
        unsigned int uiGlyph = 0;
        for (unsigned int y = static_cast<unsigned int>(vTop); y < static_cast<unsigned int>(vTop + vHeight); ++y)
        {
            for (unsigned int x = 10; x < static_cast<unsigned int>(10 + kWidths[3]); ++x)
            {
                const uint32_t uiPixel = kHarness.PixelRGB(x, y);
                if (uiPixel == uiSel565) ++uiSelected;
                else if (uiPixel != 0) ++uiGlyph;
            }
        }
        EXPECT_GT(uiSelected, 0u);
        EXPECT_GT(uiGlyph, 0u);
        // Nothing of the selection colour right of "Ham".
        for (unsigned int x = static_cast<unsigned int>(10 + kWidths[3]) + 1; x < 200; ++x)
        {
            EXPECT_NE(kHarness.PixelRGB(x, static_cast<unsigned int>(vTop) + 1), uiSel565) << x;
        }
        // The cursor column at the tapped place, the line's height.
        const unsigned int uiCursorX = static_cast<unsigned int>(10 + kWidths[4]);
        for (unsigned int y = static_cast<unsigned int>(vTop); y < static_cast<unsigned int>(vTop + vHeight); ++y)
        {
            EXPECT_EQ(kHarness.PixelRGB(uiCursorX, y), uiCursor565) << y;
            EXPECT_EQ(kHarness.PixelRGB(uiCursorX + 1, y), uiCursor565) << y;
        }
        EXPECT_NE(kHarness.PixelRGB(uiCursorX, static_cast<unsigned int>(vTop + vHeight) + 1), uiCursor565);
        kHarness.DumpIfFailed("editable_text");
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
