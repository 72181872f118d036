// Layout of texts with the fixed-metric font (every character 8 x 12): line
// breaking at line feeds, spaces and soft hyphenation marks, the line limit
// of an area, the ellipsis, measuring, and the placement of lines for every
// alignment and rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIBiDiHelper.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CProbeText;
using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

// An empty subclass so TEST_F can name this suite; the fixed-metric font and the containing
// Object() come from CTextTestBase.
class TextLayoutTest : public CTextTestBase
{
};

// One row of the breaking table: a name for the trace, the text, the area's size, the line
// spacing, the ellipsis, whether to lay out twice, and the expected lines and cut flag.
struct TextLayoutCase_t
{
    const char* pcName;
    const char* pcText;
    float vWidth;
    float vHeight;
    float vLineSpacing;
    const char* pcEllipsis;
    /// Lay out once before: the line limit comes from the previous layout.
    bool bSecondLayout;
    // The expected lines as laid out, with trailing spaces kept, for example "aaa bbb ".
    std::vector<std::string> kLines;
    // The value IsTextCut must report after the layout.
    bool bCut;
};

TEST_F(TextLayoutTest, MultiLineBreakingTable)
{
    // The text is thirteen three-letter words, then a line feed and "zz"; at width 64 each line
    // holds 8 characters, that is two words and a space.
    const char* pcSixLines = "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm\nzz";
    // For example, with a line height of 12 x 1.25 = 15, a height of 100 holds 6 lines; the sixth
    // line, "kkk l...", is 5 x 8 + 24 = 64 wide. A height of 20 holds fewer than two 12-high
    // lines, so only "alpha" remains. A width of 48 holds 6 characters, which gives "auto-" and
    // "matic-", and the marks do not count towards that width.
    const std::vector<TextLayoutCase_t> kCases = {
        {"two line feeds give an empty middle line", "alpha\n\nbeta", 200, 100, 1, "...", true,
         {"alpha", "", "beta"}, false},
        {"a trailing line feed gives an empty last line", "alpha\n", 200, 100, 1, "...", true, {"alpha", ""}, false},
        {"under two lines: the first paragraph, cut", "alpha\nbeta", 200, 20, 1, "...", true, {"alpha"}, true},
        {"under two lines: a long first paragraph is shortened", "a very long paragraph\nb", 80, 20, 1, "...",
         true, {"a very ..."}, true},
        {"the first layout keeps every line", "a\nb\nc", 200, 20, 1, "...", false, {"a", "b", "c"}, false},
        {"height 100, line height 15: six lines, the sixth with the ellipsis", pcSixLines, 64, 100, 1.25f, "...",
         true, {"aaa bbb ", "ccc ddd ", "eee fff ", "ggg hhh ", "iii jjj ", "kkk l..."}, true},
        {"the empty ellipsis cuts where the characters stop", pcSixLines, 64, 100, 1.25f, "", true,
         {"aaa bbb ", "ccc ddd ", "eee fff ", "ggg hhh ", "iii jjj ", "kkk lll "}, true},
        {"the last line keeps a rest that fits", "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk", 64, 100, 1.25f,
         "...", true, {"aaa bbb ", "ccc ddd ", "eee fff ", "ggg hhh ", "iii jjj ", "kkk"}, false},
        {"hyphenation after automatic", "auto\\-matic\\-ally", 80, 100, 1, "...", true,
         {"automatic-", "ally"}, false},
        {"hyphenation twice, counted without the marks", "auto\\-matic\\-ally", 48, 100, 1, "...", true,
         {"auto-", "matic-", "ally"}, false},
        {"an escaped mark is no mark", "ab\\\\-cdef", 48, 100, 1, "...", true, {"ab\\\\-c", "def"}, false},
        {"a word without marks is cut hard", "abcdefghijklmnopq", 56, 100, 1, "...", true,
         {"abcdefg", "hijklmn", "opq"}, false},
        {"a word that fits stays on its line", "eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm", 80, 100, 1, "...",
         true, {"eeee ffff ", "gggg hhhh ", "iiii jjjj ", "kkkk llll ", "mmmm"}, false},
        {"a hard cut takes every character that fits", "abcdefghijkl", 40, 100, 1, "...", true,
         {"abcde", "fghij", "kl"}, false},
        {"a break at the last fitting space", "one two three", 64, 100, 1, "...", true, {"one two ", "three"}, false},
    };
    for (const TextLayoutCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The ellipsis is set on CGUIText itself rather than on one text, so each case sets its
        // own before it lays out.
        CGUIText::SetEllipsisString(Zov_String(rkCase.pcEllipsis));
        CProbeText kText(&Object(), FromUTF8(rkCase.pcText), 0.0f, 0.0f, false);
        // The spacing and the size are set before any layout is asked for.
        kText.SetLineSpacing(rkCase.vLineSpacing);
        kText.SetTextWidth(rkCase.vWidth);
        kText.SetTextHeight(rkCase.vHeight);
        if (rkCase.bSecondLayout)
        {
            // AdaptText lays the text out once, and InvalidateLayout forces the next read to lay
            // it out again, this time limited by the line height of the first layout.
            kText.AdaptText();
            kText.InvalidateLayout();
        }
        // LineTexts lays the text out when needed and returns each line as a UTF-8 string.
        EXPECT_EQ(kText.LineTexts(), rkCase.kLines);
        EXPECT_EQ(kText.IsTextCut(), rkCase.bCut);
    }
}

TEST_F(TextLayoutTest, FirstLayoutUnlimitedThenLimitedByItsLineHeight)
{
    // With no earlier layout, the first one keeps all three lines, even though a height of 20
    // holds only one 12-high line.
    CProbeText kText(&Object(), FromUTF8("a\nb\nc"), 0.0f, 0.0f, false);
    kText.SetTextHeight(20.0f);
    EXPECT_EQ(kText.GetNumberOfLines(), 3u);
    EXPECT_FALSE(kText.IsTextCut());
    // Changing the width lays the text out again, now limited to what 20 holds, which is 1 line,
    // so the text is cut.
    kText.SetTextWidth(199.0f);
    EXPECT_EQ(kText.GetNumberOfLines(), 1u);
    EXPECT_TRUE(kText.IsTextCut());
}

TEST_F(TextLayoutTest, RequiredSizes)
{
    // The text is 14 characters long, that is 112 wide, in an area of 80 x 30.
    CProbeText kText(&Object(), FromUTF8("aaaa bbbb cccc"), 0.0f, 0.0f, false);
    kText.SetTextWidth(80.0f);
    kText.SetTextHeight(30.0f);
    float w = 0.0f;
    float h = 0.0f;
    // A width of 80 holds 10 characters: "aaaa bbbb " and "cccc", which makes 2 lines, so h is 2 x
    // 12 = 24.
    kText.GetRequiredTextSpace(w, h);
    EXPECT_EQ(w, 80.0f); // "aaaa bbbb " with its space
    EXPECT_EQ(h, 24.0f);

    // At the current width and at a narrower one, beyond the area's
    // height; the area stays as it was.
    EXPECT_EQ(kText.GetRequiredTextHeightForWidth(0.0f), 24.0f);
    // A width of 40 holds 5 characters: "aaaa ", "bbbb " and "cccc", which makes 3 lines, so the
    // height is 36, more than the area's 30.
    EXPECT_EQ(kText.GetRequiredTextHeightForWidth(40.0f), 36.0f);
    // Asking for a height at another width leaves the area at 80 x 30.
    EXPECT_EQ(kText.GetTextWidth(), 80.0f);
    EXPECT_EQ(kText.GetTextHeight(), 30.0f);

    kText.GetRequiredOrgTextSpace(w, h);
    // Without any breaking, the text is one line of 14 x 8 = 112 by 12.
    EXPECT_EQ(w, 14.0f * 8.0f);
    EXPECT_EQ(h, 12.0f);

    // The height shrinks from 30 to the 24 that the two lines need.
    kText.FitHeightToContainedText();
    EXPECT_EQ(kText.GetTextHeight(), 24.0f);
}

TEST_F(TextLayoutTest, SingleLineShortenedWithTheEllipsis)
{
    // This is a single-line text of 10 characters, that is 80 wide.
    CProbeText kText(&Object(), FromUTF8("abcdefghij"), 0.0f, 0.0f, true);
    kText.SetTextWidth(56.0f);
    EXPECT_EQ(kText.LineTexts(), std::vector<std::string>({"abcd..."})); // 4 x 8 + 24
    EXPECT_TRUE(kText.IsTextCut());

    // An ellipsis wider than the area leaves no room: no character, never
    // a wrapped count.
    CGUIText::SetEllipsisString(Zov_String("....."));
    // A width of 16 holds 2 characters, while "....." is 40 wide, so no character of the text is
    // left, only the ellipsis.
    kText.SetTextWidth(16.0f);
    EXPECT_EQ(kText.LineTexts(), std::vector<std::string>({"....."}));

    // Without the ellipsis the line stays whole (clipped when drawn).
    kText.SetUseEllipsis(false);
    // Without the ellipsis the full 80-wide line is kept and the text is not cut.
    EXPECT_EQ(kText.LineTexts(), std::vector<std::string>({"abcdefghij"}));
    EXPECT_FALSE(kText.IsTextCut());

    kText.SetTextWidth(200.0f);
    // At width 200 the line fits as it is; LineTexts is expected to be empty while
    // GetNumberOfLines still reports one line.
    EXPECT_TRUE(kText.LineTexts().empty());
    EXPECT_EQ(kText.GetNumberOfLines(), 1u);
}

TEST_F(TextLayoutTest, EmptyMultiLineTextInAnAreaUnderTwoLinesIsNoError)
{
    TestSupport::CTraceCapture kTrace;
    // The text is empty and multi-line, and its area height of 10 is lower than one line.
    CProbeText kText(&Object(), FromUTF8(""), 0.0f, 0.0f, false);
    kText.SetTextHeight(10.0f);
    // The first PrintText runs before any width is set; the second runs after a width change has
    // led to a new layout.
    kText.PrintText();
    kText.SetTextWidth(150.0f);
    EXPECT_NO_THROW(kText.PrintText());
    float w = 1.0f;
    float h = 1.0f;
    EXPECT_NO_THROW(kText.GetRequiredTextSpace(w, h));
    // The empty string list is only reported in the trace, and no exception is thrown.
    EXPECT_TRUE(kTrace.Contains("CGUIText::CreateStringList: No strings in list.\n"));
}

// One row of a placement table, holding the expected absolute position for an alignment and a
// rotation.
struct PlacementCase_t
{
    // An int so that one type can hold both HorAligned_t and VerAligned_t values; each loop casts
    // it back.
    int iAlign; // HorAligned_t or VerAligned_t
    CGUICommonEnums::Rotation_t eRotation;
    float vExpected;
};

TEST_F(TextLayoutTest, PlacementTables)
{
    // Area (15, 26) to (115, 76); a line of 30 x 12. The font corrects each
    // alignment by a fraction, the result is rounded up, then the text's
    // own adjustment (2, -1) is added.
    Fnt().m_avXAdjustment[0] = 0.25f;
    Fnt().m_avXAdjustment[1] = 0.5f;
    Fnt().m_avXAdjustment[2] = 0.75f;
    Fnt().m_avXAdjustment[3] = 0.1f;
    Fnt().m_avYAdjustment[0] = 0.5f;
    Fnt().m_avYAdjustment[1] = 0.25f;
    Fnt().m_avYAdjustment[2] = 0.75f;
    // Object() sits at (10, 20), so the text at (5, 6) with size 100 x 50 covers (15, 26) to (115,
    // 76).
    CProbeText kText(&Object(), FromUTF8("x"), 5.0f, 6.0f, true);
    kText.SetTextWidth(100.0f);
    kText.SetTextHeight(50.0f);
    kText.SetAdjustment(2.0f, -1.0f);
    // With DUMMY_PROPERTY as its alignment property, H_PROPERTY is expected to place the text like
    // H_LEFT; the table has the same values in those rows.
    kText.SetTextAlignmentProperty(DUMMY_PROPERTY);

    using R = CGUICommonEnums::Rotation_t;
    const R ro0 = CGUICommonEnums::RO_0, ro90 = CGUICommonEnums::RO_90, ro180 = CGUICommonEnums::RO_180,
            ro270 = CGUICommonEnums::RO_270;
    // Upright: H_LEFT gives 15 + 0.25, rounded up to 16, plus 2 = 18. H_CENTERED gives 15 + (100 -
    // 30) / 2 = 50, plus 0.5 rounded up to 51, plus 2 = 53. H_RIGHT gives 85 + 0.75, rounded up to
    // 86, plus 2 = 88.
    const std::vector<PlacementCase_t> kHorizontal = {
        {CGUIText::H_LEFT, ro0, 18},      {CGUIText::H_LEFT, ro90, 30},      {CGUIText::H_LEFT, ro180, 48},
        {CGUIText::H_LEFT, ro270, 18},    {CGUIText::H_CENTERED, ro0, 53},   {CGUIText::H_CENTERED, ro90, 74},
        {CGUIText::H_CENTERED, ro180, 83}, {CGUIText::H_CENTERED, ro270, 62}, {CGUIText::H_RIGHT, ro0, 88},
        {CGUIText::H_RIGHT, ro90, 118},   {CGUIText::H_RIGHT, ro180, 118},   {CGUIText::H_RIGHT, ro270, 106},
        {CGUIText::H_PROPERTY, ro0, 18},  {CGUIText::H_PROPERTY, ro90, 30},  {CGUIText::H_PROPERTY, ro180, 48},
        {CGUIText::H_PROPERTY, ro270, 18},
    };
    for (const PlacementCase_t& rkCase : kHorizontal)
    {
        // The trace prints the enum values as numbers, so a failing row can be found.
        SCOPED_TRACE(::testing::Message() << "hor " << rkCase.iAlign << " rot " << int(rkCase.eRotation));
        kText.SetAlignedHorizontal(static_cast<CGUIText::HorAligned_t>(rkCase.iAlign));
        kText.SetRotation(rkCase.eRotation);
        // Each call places a line of 30 x 12 with the alignment and rotation just set.
        EXPECT_EQ(kText.GetPrintLineAbsXPos(30.0f, 12.0f), rkCase.vExpected);
    }
    // Upright: V_TOP gives 26 + 0.5, rounded up to 27, minus 1 = 26. V_CENTERED gives 26 + (50 -
    // 12) / 2 = 45, plus 0.25 rounded up to 46, minus 1 = 45. V_BOTTOM gives 64 + 0.75, rounded up
    // to 65, minus 1 = 64.
    const std::vector<PlacementCase_t> kVertical = {
        {CGUIText::V_TOP, ro0, 26},       {CGUIText::V_TOP, ro90, 26},       {CGUIText::V_TOP, ro180, 38},
        {CGUIText::V_TOP, ro270, 56},     {CGUIText::V_CENTERED, ro0, 45},   {CGUIText::V_CENTERED, ro90, 36},
        {CGUIText::V_CENTERED, ro180, 57}, {CGUIText::V_CENTERED, ro270, 66}, {CGUIText::V_BOTTOM, ro0, 64},
        {CGUIText::V_BOTTOM, ro90, 46},   {CGUIText::V_BOTTOM, ro180, 76},   {CGUIText::V_BOTTOM, ro270, 76},
    };
    for (const PlacementCase_t& rkCase : kVertical)
    {
        SCOPED_TRACE(::testing::Message() << "ver " << rkCase.iAlign << " rot " << int(rkCase.eRotation));
        kText.SetAlignedVertical(static_cast<CGUIText::VerAligned_t>(rkCase.iAlign));
        kText.SetRotation(rkCase.eRotation);
        EXPECT_EQ(kText.GetPrintLineAbsYPos(30.0f, 12.0f), rkCase.vExpected);
    }
}

TEST_F(TextLayoutTest, VerticallyCentredBlockCorrectsTheInternalLeading)
{
    // "abc" is 24 x 12; with a leading of 3 the glyphs (9 high) are centred:
    // 26 + (50 - 9) / 2 - 3 = 43.5, plus 0.25 from the font, rounded up, -1.
    Fnt().m_vInternalLeading = 3.0f;
    Fnt().m_avYAdjustment[1] = 0.25f;
    CProbeText kText(&Object(), FromUTF8("abc"), 5.0f, 6.0f, true);
    kText.SetTextHeight(50.0f);
    kText.SetAdjustment(0.0f, -1.0f);
    kText.SetAlignedVertical(CGUIText::V_CENTERED);
    // 43.5 + 0.25 = 43.75, rounded up to 44, minus 1 = 43.
    EXPECT_EQ(kText.GetVerStartAbsYPos(), 43.0f);
    kText.SetRotation(CGUICommonEnums::RO_180);
    EXPECT_EQ(kText.GetVerStartAbsYPos(), 58.0f);
    // Turned texts and single lines keep the plain table.
    kText.SetRotation(CGUICommonEnums::RO_90);
    // Turned by 90 degrees, the 24-wide line stands 24 high: 26 + 13 = 39, plus 0.25 rounded up to
    // 40, minus 1 = 39.
    EXPECT_EQ(kText.GetVerStartAbsYPos(), 26.0f + (50.0f - 24.0f) / 2.0f + 0.0f);
}

TEST_F(TextLayoutTest, RightToLeftTextIsPlacedRightUnlessCentred)
{
    // The helper is active only while the string is set; IsBidi stays true after it is switched
    // off, so the text keeps what was found when its string was set.
    CGUIBiDiHelper::SetActive(true);
    CProbeText kText(&Object(), FromUTF8(""), 0.0f, 0.0f, true);
    kText.SetTextString(FromUTF8("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")); // Arabic "salam"
    CGUIBiDiHelper::SetActive(false);
    ASSERT_TRUE(kText.IsBidi());
    kText.SetTextAlignmentProperty(DUMMY_PROPERTY);
    kText.SetAlignedHorizontal(CGUIText::H_LEFT);
    // A right-to-left text with H_LEFT goes to the right edge: 10 + 200 - 40 = 170.
    EXPECT_EQ(kText.GetPrintLineAbsXPos(40.0f, 12.0f), 10.0f + 200.0f - 40.0f);
    kText.SetAlignedHorizontal(CGUIText::H_CENTERED);
    // H_CENTERED stays centred: 10 + (200 - 40) / 2 = 90.
    EXPECT_EQ(kText.GetPrintLineAbsXPos(40.0f, 12.0f), 10.0f + 80.0f);
}

TEST_F(TextLayoutTest, AlignmentPropertyIsFollowed)
{
    CGUIProperties& rkProperties = Properties();
    // The global property is shared by every test, so its value is saved here and restored at the
    // end.
    const int iSaved = rkProperties.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT);
    rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIText::H_RIGHT);
    {
        CProbeText kText(&Object(), FromUTF8("x"), 0.0f, 0.0f, true);
        kText.SetAlignedHorizontal(CGUIText::H_PROPERTY);
        // The text follows the property's H_RIGHT: 10 + 200 - 40 = 170.
        EXPECT_EQ(kText.GetPrintLineAbsXPos(40.0f, 12.0f), 170.0f);

        Gfx().ResetInvalidation();
        rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIText::H_CENTERED);
        // A change of the property alone moves the text to the centre: 10 + 80 = 90.
        EXPECT_EQ(kText.GetPrintLineAbsXPos(40.0f, 12.0f), 90.0f);
        // The change redraws the containing object.
        EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>({"10 20 210 120"}));

        // Another alignment stops following the property.
        kText.SetAlignedHorizontal(CGUIText::H_LEFT);
        Gfx().ResetInvalidation();
        // With H_LEFT set, changing the property causes no invalidation, and the text stays at x
        // 10.
        rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIText::H_RIGHT);
        EXPECT_TRUE(Gfx().InvalidatedRects().empty());
        EXPECT_EQ(kText.GetPrintLineAbsXPos(40.0f, 12.0f), 10.0f);
    }
    // The saved value is restored after the block, so the text is gone before the property changes
    // back.
    rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, iSaved);
}

} // namespace
