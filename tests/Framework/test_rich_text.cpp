// Rich texts on the recording wrapper with fixed-metric fonts (the normal and
// italic fonts 8 pixels a character, bold and bold-italic 10, all 12 high):
// markup parsed into runs, runs laid out into lines, and runs drawn in their
// fonts and colours for every rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"
#include "GUIProperties.h"
#include "GUIRichText.h"
#include "test_rich_text_support.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::TextFont;
using TestSupport::ToStd;

// Font IDs passed to TextFont. A run's "f<n>" in the expectations below is this number, so f2
// marks a run set in the bold font and f4 one set in the bold-italic font.
const int ciNormal = 1;
const int ciBold = 2;
const int ciItalic = 3;
const int ciBoldItalic = 4;
// The ink of all four states. Runs without a colour tag of their own show it as FF101010.
const unsigned int cuiInk = 0xFF101010u;

class RichTextTest : public CTextTestBase
{
protected:
    // The base setup runs first, then the styled font wrapper goes in place. Only bold and
    // bold-italic get 10 pixels a character; the others keep the wrapper's 8. A run measured in
    // the wrong font therefore shifts the widths the layout cases expect.
    void SetUp() override
    {
        CTextTestBase::SetUp();
        m_pkFont.reset(new TestSupport::CStyledFntWrap());
        m_pkFont->m_kCharWidths[ciBold] = 10.0f;
        m_pkFont->m_kCharWidths[ciBoldItalic] = 10.0f;
    }
    void TearDown() override
    {
        // This reverses SetUp: the font wrapper goes before the base fixture is torn down.
        m_pkFont.reset();
        CTextTestBase::TearDown();
    }

    /// A rich text in the object's area with the four fonts and the ink colour.
    std::unique_ptr<CGUIRichText> Make(const char* pcMarkup, float vWidth = 200.0f, float vHeight = 100.0f,
                                       bool bSingleLine = false)
    {
        // The text sits at (0, 0) inside the fixture's object. The drawing cases below find it at
        // the object's position, (10, 20).
        std::unique_ptr<CGUIRichText> pkText(new CGUIRichText(&Object(), FromUTF8(pcMarkup), 0, 0, bSingleLine));
        pkText->SetRichFonts(TextFont(ciNormal), TextFont(ciBold), TextFont(ciItalic), TextFont(ciBoldItalic));
        // Every state gets the same colour, so the parsed colours do not depend on the object's
        // state.
        pkText->SetTextColor(cuiInk, cuiInk, cuiInk, cuiInk);
        // Width and height bound the layout. The line counts and cuts expected in the layout cases
        // come from these.
        pkText->SetTextWidth(vWidth);
        pkText->SetTextHeight(vHeight);
        return pkText;
    }

    /// The texts drawn since the last call, each as "Text x y text".
    std::vector<std::string> DrawnTexts()
    {
        std::vector<std::string> kCalls;
        // Swapping empties the wrapper's record, so each call returns only the texts drawn since
        // the call before.
        kCalls.swap(m_pkFont->m_kCalls);
        return kCalls;
    }

    std::unique_ptr<TestSupport::CStyledFntWrap> m_pkFont;
};

/// A run as "text|f<font>|s<style bits>|<colour>" plus "|br<n>" for forced
/// breaks, "|li<n>" inside a list and "|nobr".
std::string RichTextDescribe(const CGUIRichText::CRichTextFragment& rkRun)
{
    // Sixteen bytes hold the eight hex digits of the colour and the terminator.
    char acColor[16];
    std::snprintf(acColor, sizeof(acColor), "%08X", rkRun.m_uiColorStandard);
    // The style number is a set of bits, as the parse cases show: italic 1, underlined 2, bold 4.
    // Bold inside italic therefore gives 5.
    std::string kOut = ToStd(rkRun.m_kText) + "|f" + std::to_string(static_cast<int>(rkRun.m_eFontID)) + "|s" +
                       std::to_string(rkRun.m_eFontStyle) + "|" + acColor;
    // The suffixes are added only when set, so most expectations need just text, font, style and
    // colour.
    if (rkRun.m_uiForcedLineBreaks != 0) kOut += "|br" + std::to_string(rkRun.m_uiForcedLineBreaks);
    if (rkRun.m_eListType != CGUIRichText::LT_NONE) kOut += "|li" + std::to_string(rkRun.m_uiPartOfListItem);
    if (!rkRun.m_bLineBreakAllowed) kOut += "|nobr";
    return kOut;
}

std::vector<std::string> RichTextRuns(const CGUIRichText::FragmentList_t& rkList)
{
    std::vector<std::string> kRuns;
    // Walks the list from its head until the iterator's node is null.
    for (Zov_TIterator<CGUIRichText::CRichTextFragment> it = rkList.GetBegin(); it.GetNode() != nullptr; ++it)
    {
        kRuns.push_back(RichTextDescribe(*it));
    }
    return kRuns;
}

/// The laid-out runs as "text@line".
std::vector<std::string> Placed(CGUIRichText& rkText)
{
    std::vector<std::string> kRuns;
    // GetFragments holds the runs after layout, split at line ends and each carrying its
    // zero-based line. GetParsedFragments holds them as the markup gave them.
    const CGUIRichText::FragmentList_t& rkList = rkText.GetFragments();
    for (Zov_TIterator<CGUIRichText::CRichTextFragment> it = rkList.GetBegin(); it.GetNode() != nullptr; ++it)
    {
        kRuns.push_back(ToStd(it->m_kText) + "@" + std::to_string(it->m_uiLine));
    }
    return kRuns;
}

std::vector<float> LineWidths(CGUIRichText& rkText)
{
    const Zov_TArray<float>& rkWidths = rkText.GetLineWidths();
    // One width per line. A line opened at the end of the text by a forced break or a list's end
    // counts with width 0.
    return std::vector<float>(rkWidths.GetArray(), rkWidths.GetArray() + rkWidths.GetQuantity());
}

// One parse case: a name for the trace, the markup, and the runs expected in RichTextDescribe's
// form.
struct ParseCase_t
{
    const char* pcName;
    const char* pcMarkup;
    std::vector<std::string> kRuns;
};

TEST_F(RichTextTest, MarkupIsParsedIntoRuns)
{
    // In the list cases each item's text gets its marker ("1. ", "2. ", "* ") and li<n> gives its
    // item number. An item after text or after another item carries br1, and so does whatever
    // follows the list's end, even an empty run. In the long colour case only the last eight
    // digits, 9ABCDEF0, remain.
    const std::vector<ParseCase_t> kCases = {
        {"bold and italic between plain words", "plain <b>bold</b> mid <i>ital</i> end",
         {"plain |f1|s0|FF101010", "bold|f2|s4|FF101010", " mid |f1|s0|FF101010", "ital|f3|s1|FF101010",
          " end|f1|s0|FF101010"}},
        {"bold in italic and italic in bold", "<b><i>x</i></b><i><b>y</b></i>",
         {"x|f4|s5|FF101010", "y|f4|s5|FF101010"}},
        {"underlined", "<u>u</u>", {"u|f1|s2|FF101010"}},
        {"a colour tag gives all four colours", "a<color0xFFFF0000>red</color0xFFFF0000>b",
         {"a|f1|s0|FF101010", "red|f1|s0|FFFF0000", "b|f1|s0|FF101010"}},
        {"the oldest of two open colours wins", "<colorFF0000FF><colorFF00FF00>x",
         {"x|f1|s0|FF0000FF"}},
        {"a colour without a value, a malformed one and a too long one", "<color>a<colorZZ>b",
         {"a|f1|s0|FF000000", "b|f1|s0|FF000000"}},
        {"more digits than fit wrap, they never overflow", "<color123456789ABCDEF0>x", {"x|f1|s0|9ABCDEF0"}},
        {"breaks are forced before the next run", "a<br>b<br><br>c",
         {"a|f1|s0|FF101010", "b|f1|s0|FF101010|br1", "c|f1|s0|FF101010|br2"}},
        {"an ordered list numbers its items and ends in a break", "<ol><li>one</li><li>two</li></ol>after",
         {"1. one|f1|s0|FF101010|li1", "2. two|f1|s0|FF101010|br1|li2", "after|f1|s0|FF101010|br1"}},
        {"an item after text starts on a line of its own; the list's end breaks", "x<ul><li>y</li></ul>",
         {"x|f1|s0|FF101010", "* y|f1|s0|FF101010|br1|li1", "|f1|s0|FF101010|br1"}},
        {"breaks at the end go to an empty run", "a<br>", {"a|f1|s0|FF101010", "|f1|s0|FF101010|br1"}},
        {"breaks of tags without text go to the next run", "a<br><b></b>c", {"a|f1|s0|FF101010", "c|f1|s0|FF101010|br1"}},
        {"unknown names are ignored", "<blink>x</blink>y", {"x|f1|s0|FF101010", "y|f1|s0|FF101010"}},
        {"a run that may not be broken", "<nobr>x y</nobr>", {"x y|f1|s0|FF101010|nobr"}},
        {"a tag without its closing delimiter takes the rest", "a<b", {"a|f1|s0|FF101010"}},
        {"line feeds and runs of spaces become single spaces", "  a\n\n b   c  ", {"a b c|f1|s0|FF101010"}},
        {"a lone line feed becomes a space", "a\nb", {"a b|f1|s0|FF101010"}},
    };
    for (const ParseCase_t& rkCase : kCases)
    {
        // Names the failing case in every failure message raised inside the loop.
        SCOPED_TRACE(rkCase.pcName);
        // Each case gets a fresh text, so no open tag or colour carries over from one case to the
        // next.
        std::unique_ptr<CGUIRichText> pkText = Make(rkCase.pcMarkup);
        EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()), rkCase.kRuns);
    }
}

TEST_F(RichTextTest, AColourClosedByTheBareNameIsAnErrorAndStaysOpen)
{
    // The capture starts before Make, so the parse's error is caught whenever the parse runs.
    TestSupport::CTraceCapture kTrace;
    // The bare "</color>" closes nothing. The green stays open for "h" too, and an error is
    // traced.
    std::unique_ptr<CGUIRichText> pkText = Make("<colorFF00FF00>g</color>h");
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()),
              std::vector<std::string>({"g|f1|s0|FF00FF00", "h|f1|s0|FF00FF00"}));
    EXPECT_TRUE(kTrace.Contains(
        "ERROR: CGUIRichText::ParseTextToRich: Closing tag /color found. But it wasn't opened before!\n"));
}

TEST_F(RichTextTest, TagsThatAreNeverClosedAreCappedWithOneWarning)
{
    // Every run walks the open tags: without a cap, a text of n unclosed
    // tags would take n * n steps to parse.
    std::string kMarkup;
    // MAX_OPEN_TAGS - 1 unknown tags and then "<u>" fill the cap exactly. "<b>" and "<i>" find no
    // room, so "b" and "c" stay underlined only (s2), and the warning is traced once although two
    // tags went over.
    for (unsigned int i = 0; i < CGUIRichText::MAX_OPEN_TAGS - 1; ++i) kMarkup += "<x>";
    kMarkup += "<u>a<b>b<i>c";
    // The text is made empty first, so the capture opened next sees only the parse of the long
    // markup.
    std::unique_ptr<CGUIRichText> pkText = Make("");
    TestSupport::CTraceCapture kTrace;
    pkText->SetTextString(FromUTF8(kMarkup.c_str()));
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()),
              std::vector<std::string>({"a|f1|s2|FF101010", "b|f1|s2|FF101010", "c|f1|s2|FF101010"}));
    EXPECT_EQ(std::count_if(kTrace.m_kLines.begin(), kTrace.m_kLines.end(),
                            [](const std::string& rkLine) {
                                return rkLine.find("More than 100 open tags") != std::string::npos;
                            }),
              1);

    // Items need no closing tag and fill nothing: after a long list the
    // styles still apply.
    std::string kList = "<ul>";
    // Twice the cap's number of items. If items counted as open tags, the bold after the list
    // would be dropped and the warning traced. The br1 on "bold" comes from the list's end.
    for (unsigned int i = 0; i < 2 * CGUIRichText::MAX_OPEN_TAGS; ++i) kList += "<li>x";
    kList += "</ul><b>bold</b>";
    TestSupport::CTraceCapture kListTrace;
    pkText->SetTextString(FromUTF8(kList.c_str()));
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()).back(), "bold|f2|s4|FF101010|br1");
    EXPECT_FALSE(kListTrace.Contains("open tags"));
}

TEST_F(RichTextTest, ReplacedDelimitersAndNamesAreParsed)
{
    // Until the delimiters are replaced, "<b>" is markup. Afterwards only "[fett]" opens bold and
    // "[-fett]" closes it, and "<b>" stays as text in the last run.
    std::unique_ptr<CGUIRichText> pkText = Make("a[fett]b[-fett]c<b>");
    pkText->SetFormatTagOpening(FromUTF8("["));
    pkText->SetFormatTagClosing(FromUTF8("]"));
    pkText->SetFormatTagFinished(FromUTF8("-"));
    pkText->SetFormatTagBold(FromUTF8("fett"));
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()),
              std::vector<std::string>({"a|f1|s0|FF101010", "b|f2|s4|FF101010", "c<b>|f1|s0|FF101010"}));

    // Empty delimiters mean no markup at all.
    pkText->SetFormatTagOpening(Zov_String(""));
    // With no opening delimiter, the whole markup is one plain run, square and angle brackets
    // included.
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()),
              std::vector<std::string>({"a[fett]b[-fett]c<b>|f1|s0|FF101010"}));

    // A copy parses with the source's tags.
    std::unique_ptr<CGUIRichText> pkCopy(pkText->Clone());
    EXPECT_EQ(RichTextRuns(pkCopy->GetParsedFragments()), RichTextRuns(pkText->GetParsedFragments()));
    EXPECT_EQ(ToStd(pkCopy->GetFormatTagBold()), "fett");
}

TEST_F(RichTextTest, StyleFontsFallBackToTheNormalFontAndAllDummyFontsParseNothing)
{
    std::unique_ptr<CGUIRichText> pkText = Make("a<b>b</b>");
    pkText->SetRichFonts(TextFont(ciNormal), DUMMY_FONT, TextFont(ciItalic), DUMMY_FONT);
    // Bold and bold-italic given as DUMMY_FONT report the normal font instead.
    EXPECT_EQ(pkText->GetFontBold(), TextFont(ciNormal));
    EXPECT_EQ(pkText->GetFontBoldItalic(), TextFont(ciNormal));
    // The bold run is set in the normal font (f1) but keeps its bold bit (s4).
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments())[1], "b|f1|s4|FF101010");
    // The normal font is requested three times: once as itself and once for each of the two styles
    // that fall back to it.
    EXPECT_EQ(Resources().GetFontRequestCount(TextFont(ciNormal)), 3);

    // With the normal font set to the dummy, parsing yields no runs and PrintText records no
    // styled text.
    pkText->SetFont(DUMMY_FONT);
    EXPECT_TRUE(pkText->GetParsedFragments().IsEmpty());
    pkText->PrintText();
    EXPECT_TRUE(m_pkFont->m_kStyled.empty());
}

TEST_F(RichTextTest, ANewTextSwitchesPreformattingOnAndAnIDTextIsPreformattedInACopy)
{
    std::unique_ptr<CGUIRichText> pkText = Make("x");
    pkText->EnablePreformatting(false);
    EXPECT_FALSE(pkText->IsTextPreformatted());
    // A new text turns preformatting back on. The line feeds and the run of spaces collapse, and
    // GetText returns the collapsed string.
    pkText->SetTextString(FromUTF8("a\n\n  b"));
    EXPECT_TRUE(pkText->IsTextPreformatted());
    EXPECT_EQ(ToStd(*pkText->GetText()), "a b");

    Localisation().SetText(TestSupport::TextRes(7), FromUTF8(" one\ntwo "), false);
    pkText->EnablePreformatting(false);
    pkText->SetTextID(TestSupport::TextRes(7));
    EXPECT_TRUE(pkText->IsTextPreformatted());
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()), std::vector<std::string>({"one two|f1|s0|FF101010"}));
    EXPECT_EQ(ToStd(*Localisation().GetText(TestSupport::TextRes(7))), " one\ntwo ");
}

TEST_F(RichTextTest, AChangedColourPropertyParsesTheTextAgain)
{
    CGUIProperties& rkProperties = Properties();
    const unsigned int uiSaved = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF111111u);
    std::unique_ptr<CGUIRichText> pkText = Make("a<color0xFF00FF00>b");
    // Colours given as the property ID follow the global colour property, which was set to
    // 0xFF111111 before.
    pkText->SetTextColor(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_COLOR,
                         GUI_PROP_DEFAULT_COLOR);
    // Changed after SetTextColor, the new value shows on the plain run at the next
    // GetParsedFragments. The run with its own colour tag keeps FF00FF00.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF222222u);
    EXPECT_EQ(RichTextRuns(pkText->GetParsedFragments()),
              std::vector<std::string>({"a|f1|s0|FF222222", "b|f1|s0|FF00FF00"}));
    pkText.reset();
    // Puts back the saved global value, so later tests see the default colour they started with.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, uiSaved);
}

// --- layout -----------------------------------------------------------------------------------------

struct LayoutCase_t
{
    const char* pcName;
    const char* pcMarkup;
    float vWidth;
    float vHeight;
    std::vector<std::string> kPlaced;
    std::vector<float> kLineWidths;
    // The expected IsTextCut: true where text was dropped and the last run ends in the ellipsis.
    bool bCut;
    bool bSingleLine;
};

TEST_F(RichTextTest, RunsAreLaidOutIntoLines)
{
    // 100 pixels hold 12 normal or 10 bold characters.
    const std::vector<LayoutCase_t> kCases = {
        {"a run that may be broken breaks after the last fitting space", "aaaa bbbb cccc", 100, 100,
         {"aaaa bbbb @0", "cccc@1"}, {80, 32}, false, false},
        {"a run that may not be broken moves to the next line whole", "aaaa <nobr>bbbb cccc</nobr>", 100, 100,
         {"aaaa @0", "bbbb cccc@1"}, {40, 72}, false, false},
        {"a word that fits a line but not its rest moves whole", "aaaaaaaa <b>bbbbbbb</b>", 100, 100,
         {"aaaaaaaa @0", "bbbbbbb@1"}, {72, 70}, false, false},
        {"a word longer than a line is cut hard", "abcdefghijklmnopqrst", 100, 100,
         {"abcdefghijkl@0", "mnopqrst@1"}, {96, 64}, false, false},
        {"a word is broken at a hyphenation mark, without a hyphen", "abcdefgh\\-ijklmnop", 100, 100,
         {"abcdefgh@0", "ijklmnop@1"}, {64, 64}, false, false},
        {"a continuation line of an item is indented by the number's width too; the list's end breaks",
         "<ol><li>aaaa bbbb cccc dddd</li></ol>", 100, 100,
         {"1. aaaa @0", "bbbb @1", "cccc @2", "dddd@3"}, {69, 69, 69, 61, 0}, false, false},
        {"a forced break starts a line, a space at a line's start is dropped", "aa<br> bb", 100, 100,
         {"aa@0", "bb@1"}, {16, 16}, false, false},
        {"a break at the end starts a line of its own", "aa<br>", 100, 100, {"aa@0"}, {16, 0}, false, false},
        {"a low area drops the rest and ends the last run in the ellipsis", "aaaa bbbb cccc dddd eeee<b>x</b>",
         100, 30, {"aaaa bbbb @0", "cccc dddd...@1"}, {80, 96}, true, false},
        {"a single line ends in the ellipsis (here a bold one)", "aaaa <b>bbbbbbbbbb</b>", 100, 100,
         {"aaaa @0", "bbb...@0"}, {100}, true, true},
        {"a run glued to the word before it takes that word along (a whole run)", "aaaa aa <i>bbbb</i>,", 100,
         100, {"aaaa aa @0", "bbbb@1", ",@1"}, {64, 40}, false, false},
        {"a run glued to the word before it takes that word along (the run's last word)",
         "aaaa bbbbbbb<b>,</b>", 100, 100, {"aaaa @0", "bbbbbbb@1", ",@1"}, {40, 66}, false, false},
    };
    for (const LayoutCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUIRichText> pkText =
            Make(rkCase.pcMarkup, rkCase.vWidth, rkCase.vHeight, rkCase.bSingleLine);
        EXPECT_EQ(Placed(*pkText), rkCase.kPlaced);
        // A height of 30 holds two 12-pixel lines, so the second line ends in "..." at 12
        // characters, 96 pixels. In the single-line case "aaaa " takes 40 and the bold "bbb..."
        // takes six characters of 10, filling the 100 exactly.
        EXPECT_EQ(LineWidths(*pkText), rkCase.kLineWidths);
        EXPECT_EQ(pkText->IsTextCut(), rkCase.bCut);
        float w = 0.0f;
        float h = 0.0f;
        pkText->GetRequiredTextSpace(w, h);
        // The required height is 12 for each line counted in the widths, a trailing line of width
        // 0 included.
        EXPECT_EQ(h, 12.0f * static_cast<float>(rkCase.kLineWidths.size()));
    }
}

TEST_F(RichTextTest, RightToLeftTextKeepsItsTagsAndRunsFromTheRight)
{
    // Arabic is held shaped and in display order, which turns a tag's
    // characters around: the markup must be parsed in logical order.
    CGUIBiDiHelper::SetActive(true);
    TestSupport::CTraceCapture kTrace;
    const char* pcMarkup = "<b>\xD9\x86\xD8\xB5</b> \xD9\x85\xD9\x86\xD8\xB3\xD9\x82 "
                           "<color0xFF1E88E5>\xD9\x88\xD8\xA3\xD9\x84\xD9\x88\xD8\xA7\xD9\x86"
                           "</color0xFF1E88E5>";
    // Shapes a logical string on its own, giving the form in which each run is expected after
    // parsing.
    const auto Shaped = [](const char* pcLogical) {
        bool bShaped = false;
        return ToStd(ArabicUTFConverter::ConvertArabic(FromUTF8(pcLogical), bShaped));
    };
    const std::string kBold = Shaped("\xD9\x86\xD8\xB5");
    const std::string kPlain = Shaped(" \xD9\x85\xD9\x86\xD8\xB3\xD9\x82 ");
    const std::string kBlue = Shaped("\xD9\x88\xD8\xA3\xD9\x84\xD9\x88\xD8\xA7\xD9\x86");
    {
        // One line: the runs in logical order, each shaped on its own, drawn
        // from the right (the last run leftmost), in their fonts and colours.
        std::unique_ptr<CGUIRichText> pkText = Make(pcMarkup, 200.0f);
        const std::vector<std::string> kRuns = RichTextRuns(pkText->GetParsedFragments());
        // The assertion ends this block when the count differs, since the indices below would then
        // be out of range.
        ASSERT_EQ(3u, kRuns.size());
        EXPECT_EQ(kBold + "|f2|s4|FF101010", kRuns[0]);
        EXPECT_EQ(kBlue + "|f1|s0|FF1E88E5", kRuns[2]);
        EXPECT_EQ((std::vector<std::string>{kBlue + "@0", kPlain + "@0", kBold + "@0"}), Placed(*pkText));
    }
    {
        // Narrow: the lines follow the logical order, the first word first.
        std::unique_ptr<CGUIRichText> pkText = Make(pcMarkup, 50.0f);
        const std::vector<std::string> kPlaced = Placed(*pkText);
        EXPECT_NE(kPlaced.end(), std::find(kPlaced.begin(), kPlaced.end(), kBold + "@0"));
        EXPECT_NE(kPlaced.end(), std::find(kPlaced.begin(), kPlaced.end(), kBlue + "@2"));
    }
    CGUIBiDiHelper::SetActive(false);
    // No line traced during the parse or the layout may be an error.
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        EXPECT_EQ(std::string::npos, rkLine.find("ERROR:")) << rkLine;
    }
}

TEST_F(RichTextTest, ALayoutWithoutRoomForOneCharacterStopsWithTheCutFlag)
{
    struct Case_t
    {
        float vWidth;
        float vFontHeight;
        std::vector<std::string> kPlaced;
    };
    // Narrower than one glyph, with and without a line height: no line
    // takes a character, so no number of lines would hold the text.
    for (const Case_t& rkCase : std::vector<Case_t>{{4, 12, {}}, {4, 0, {}}, {20, 0, {"aa@0", "bb@1", "c@2"}}})
    {
        SCOPED_TRACE(rkCase.vWidth);
        // Set before Make so that the text measures with this height.
        m_pkFont->m_vHeight = rkCase.vFontHeight;
        std::unique_ptr<CGUIRichText> pkText = Make("aabbc", rkCase.vWidth, 100);
        EXPECT_EQ(Placed(*pkText), rkCase.kPlaced);
        EXPECT_EQ(pkText->IsTextCut(), rkCase.kPlaced.empty());
    }
}

// --- drawing ----------------------------------------------------------------------------------------

struct PrintCase_t
{
    CGUICommonEnums::Rotation_t eRotation;
    std::vector<std::string> kTexts;
    std::string kUnderline;
};

TEST_F(RichTextTest, RunsAreDrawnInTheirFontsAndColoursForEveryRotation)
{
    // "ab" is 16 wide, bold "cd" 20; the object lies at (10, 20), 200 x 100.
    const std::string kClip = "clip 10 20 210 120";
    // Under RO_0, "cd" starts at 10 + 16 = 26, and the underline of "ab" runs at y = 20 + 12 = 32
    // from x 10 to 26. RO_90 moves along y (20, then 36) with x at 10 + 12 = 22. RO_180 starts at
    // the far end: "ab" at 10 + 20 + 16 = 46 and "cd" at 30. RO_270 runs upwards: "ab" at 20 + 20
    // + 16 = 56 and "cd" at 40.
    const std::vector<PrintCase_t> kCases = {
        {CGUICommonEnums::RO_0,
         {"Text 10 20 ab font=1 color=FF101010 rot=0 " + kClip, "Text 26 20 cd font=2 color=FFFF0000 rot=0 " + kClip},
         "Line 10 32 26 32"},
        {CGUICommonEnums::RO_90,
         {"Text 22 20 ab font=1 color=FF101010 rot=1 " + kClip, "Text 22 36 cd font=2 color=FFFF0000 rot=1 " + kClip},
         "Line 10 20 10 36"},
        {CGUICommonEnums::RO_180,
         {"Text 46 32 ab font=1 color=FF101010 rot=2 " + kClip, "Text 30 32 cd font=2 color=FFFF0000 rot=2 " + kClip},
         "Line 30 20 46 20"},
        {CGUICommonEnums::RO_270,
         {"Text 10 56 ab font=1 color=FF101010 rot=3 " + kClip, "Text 10 40 cd font=2 color=FFFF0000 rot=3 " + kClip},
         "Line 22 40 22 56"},
    };
    for (const PrintCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.eRotation));
        // Only "ab" is underlined. "cd" is bold and red, with its tags left open at the end.
        std::unique_ptr<CGUIRichText> pkText = Make("<u>ab</u><b><colorFFFF0000>cd");
        pkText->SetRotation(rkCase.eRotation);
        m_pkFont->m_kStyled.clear();
        // Both records are cleared for each rotation, so each case sees only its own drawing.
        Gfx().ClearRecords();
        // Read before drawing, to check that drawing leaves the line width as it found it.
        const float vLineWidth = Gfx().GetLineWidth();
        pkText->PrintText();
        EXPECT_EQ(m_pkFont->m_kStyled, rkCase.kTexts);
        const std::vector<std::string> kLines = Gfx().CallsStartingWith("Line ");
        // One underline, for the one underlined run.
        ASSERT_EQ(kLines.size(), 1u);
        EXPECT_EQ(kLines[0].substr(0, rkCase.kUnderline.size()), rkCase.kUnderline);
        // The styled record repeats the plain one and adds colour and width, so only the part
        // after the plain record is compared.
        EXPECT_EQ(Gfx().StyledStartingWith("Line ")[0].substr(kLines[0].size()), " color=0xFF101010 width=1");
        // Clip, line width and the font's rotation are as they were.
        EXPECT_EQ(Gfx().Clip(), "clip 0 0 800 480");
        EXPECT_EQ(Gfx().GetLineWidth(), vLineWidth);
        EXPECT_EQ(m_pkFont->GetRotation(), CGUICommonEnums::RO_0);
    }
}

TEST_F(RichTextTest, ListLinesAreDrawnIndentedAndTheStateColourIsTheRunsOwn)
{
    std::unique_ptr<CGUIRichText> pkText = Make("<ol><li>aaaa bbbb<colorFF00FF00>x</colorFF00FF00></li></ol>", 100);
    // Each state gets a distinct colour: standard, highlighted, grayed out and pressed end in 1,
    // 2, 3 and 4.
    pkText->SetTextColor(0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u);
    Object().SetGrayedOut(true);
    pkText->PrintText();
    // The item starts at the indentation 5, its second line 24 further in
    // ("1. " in the normal font); a grayed-out object shows the grayed-out
    // colour, a coloured run its own.
    EXPECT_EQ(DrawnTexts(),
              std::vector<std::string>({"Text 15 20 1. aaaa ", "Text 39 32 bbbb", "Text 71 32 x"}));
    EXPECT_NE(m_pkFont->m_kStyled[0].find("color=FF000003"), std::string::npos);
    EXPECT_NE(m_pkFont->m_kStyled[2].find("color=FF00FF00"), std::string::npos);
}

TEST_F(RichTextTest, DrawingSkipsLinesAboveTheClipAndStopsBelowIt)
{
    std::unique_ptr<CGUIRichText> pkText = Make("l0<br>l1<br>l2<br>l3<br>l4<br>l5<br>l6", 200, 100);
    // Lines lie at y = 20 + 12 i; the clip keeps 45 to 67.
    Gfx().SetCliprect(CGUIRect(0.0f, 45.0f, 800.0f, 67.0f));
    pkText->PrintText();
    // "l2" spans 44 to 56 and "l3" spans 56 to 68, so both meet the clip. "l1" ends at 44, above
    // it, and "l4" starts at 68, below it.
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>({"Text 10 44 l2", "Text 10 56 l3"}));
    // Drawing leaves the clip as it was given.
    EXPECT_EQ(Gfx().Clip(), "clip 0 45 800 67");
}

} // namespace
