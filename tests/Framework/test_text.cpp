// The text object on the recording wrapper and the fixed-metric font (8 x 12
// per character): what it draws for each rotation and clip, colours by the
// containing object's state, invalidation, text IDs and language switches,
// copies, and its hold on fonts and registrations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIException.h"
#include "GUIControlTestHelpers.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CProbeText;
using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::TextFont;
using TestSupport::TextRes;
using TestSupport::ToStd;

// Fixture over CTextTestBase, whose helpers (Object, Gfx, Fnt, TakeDrawnTexts, Resources,
// Localisation) the tests reach through; it adds a builder for a ten-line text under a chosen
// rotation.
class TextTest : public CTextTestBase
{
protected:
    /// A multi-line text of ten lines "l0" to "l9" in an area of 300 x 300
    /// at the containing object's origin (10, 20).
    std::unique_ptr<CProbeText> TenLines(CGUICommonEnums::Rotation_t eRotation)
    {
        // The text starts at relative position (0, 0), so every drawn line is placed from the
        // containing object's origin (10, 20).
        std::unique_ptr<CProbeText> pkText(
            new CProbeText(&Object(), FromUTF8("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9"), 0.0f, 0.0f, false));
        pkText->SetTextWidth(300.0f);
        pkText->SetTextHeight(300.0f);
        // The rotation is set last, after the 300 x 300 area, so each case differs only in the
        // direction of the line walk.
        pkText->SetRotation(eRotation);
        return pkText;
    }
};

// One rotation case: the clip set before printing and the draw calls expected, in the wrapper's
// recorded form "Text x y text".
struct TextPrintCase_t
{
    CGUICommonEnums::Rotation_t eRotation;
    CGUIRect kClip;
    std::vector<std::string> kDrawn;
};

// Worked case for RO_0: line n starts at y = 20 + 12 n, so l2, l3 and l4 start at 44, 56 and 68;
// each 12-high line that overlaps the clip's 50 to 70 is drawn, while l1 (32 to 44) and l5 (from
// 80) are not.
TEST_F(TextTest, PrintDrawsOnlyTheLinesInsideTheClip)
{
    // Lines are 12 apart; the block is 16 x 120. The line walk runs down
    // (RO_0), left (RO_90), up (RO_180) or right (RO_270) from the start.
    const std::vector<TextPrintCase_t> kCases = {
        {CGUICommonEnums::RO_0, CGUIRect(0, 50, 800, 70), {"Text 10 44 l2", "Text 10 56 l3", "Text 10 68 l4"}},
        {CGUICommonEnums::RO_90, CGUIRect(80, 0, 100, 480), {"Text 106 20 l2", "Text 94 20 l3", "Text 82 20 l4"}},
        {CGUICommonEnums::RO_180,
         CGUIRect(0, 100, 800, 120),
         {"Text 26 128 l1", "Text 26 116 l2", "Text 26 104 l3", "Text 26 92 l4"}},
        {CGUICommonEnums::RO_270, CGUIRect(40, 0, 60, 480), {"Text 34 36 l2", "Text 46 36 l3", "Text 58 36 l4"}},
    };
    for (const TextPrintCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "rotation " << int(rkCase.eRotation));
        std::unique_ptr<CProbeText> pkText = TenLines(rkCase.eRotation);
        // The text is laid out before the clip is set, so the clip decides only which lines are
        // drawn.
        pkText->AdaptText();
        Gfx().SetCliprect(rkCase.kClip);
        pkText->PrintText();
        EXPECT_EQ(TakeDrawnTexts(), rkCase.kDrawn);
        // The clip and the font's rotation are as they were.
        EXPECT_EQ(Gfx().GetClip(), rkCase.kClip);
        EXPECT_EQ(Fnt().GetRotation(), CGUICommonEnums::RO_0);
        // The case's clip stays set after printing, so it is widened again before the next
        // rotation.
        ClipWholeScreen();
    }
}

TEST_F(TextTest, PrintedLinesAreClippedToTheTextArea)
{
    // Relative position (5, 6) on the origin (10, 20) puts line a at (15, 26) and b at (15, 38).
    CProbeText kText(&Object(), FromUTF8("a\nb\nc\nd"), 5.0f, 6.0f, false);
    kText.SetTextHeight(20.0f);
    // An all-zero specific clip rectangle leaves the clipping to the text area: 26 to 46
    // vertically, which only a and b overlap.
    kText.SetSpecificClipRect(CGUIRect(0.0f, 0.0f, 0.0f, 0.0f));
    kText.PrintText();
    // The first layout keeps all four lines; the clip (the area, 20 high)
    // lets the first two through.
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 15 26 a", "Text 15 38 b"}));

    // A specific clip rectangle relative to the containing object replaces
    // the area.
    kText.SetSpecificClipRect(CGUIRect(0.0f, 31.0f, 100.0f, 51.0f));
    // The specific clip's y range, 31 to 51, becomes 51 to 71 once the container's 20 is added; c
    // (50) and d (62) overlap it.
    kText.SetTextHeight(60.0f);
    kText.PrintText();
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 15 50 c", "Text 15 62 d"}));
}

TEST_F(TextTest, NothingIsDrawnForADummyTextOrWithoutContainingObject)
{
    CProbeText kDummy(&Object(), DUMMY_TEXT, 0.0f, 0.0f, true);
    kDummy.PrintText();
    // Without a containing object nothing is drawn or invalidated, but the font still measures the
    // text.
    CProbeText kLoose(nullptr, FromUTF8("loose"), 0.0f, 0.0f, true);
    kLoose.SetTextWidth(100.0f);
    kLoose.PrintText();
    kLoose.InvalidateArea();
    EXPECT_TRUE(TakeDrawnTexts().empty());
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    // It can still be measured.
    float w = 0.0f;
    float h = 0.0f;
    // "loose" is five characters of 8 x 12, giving 40 x 12.
    kLoose.GetRequiredTextSpace(w, h);
    EXPECT_EQ(w, 40.0f);
    EXPECT_EQ(h, 12.0f);

    // An empty string text is laid out and drawn (as nothing visible).
    CProbeText kEmpty(&Object(), FromUTF8(""), 0.0f, 0.0f, true);
    // Even empty, the text produces one draw call, at the container's origin.
    kEmpty.PrintText();
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 10 20 "}));
}

TEST_F(TextTest, WithoutAFontWrapperTheTextIsSkippedWithATraceLine)
{
    CProbeText kText(&Object(), FromUTF8("abc"), 0.0f, 0.0f, true);
    // Removing the manager's font wrapper makes PrintText return early with the warning below.
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    {
        TestSupport::CTraceCapture kTrace;
        kText.PrintText();
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUIText::PrintText: No font wrapper; the text is not drawn.\n"));
    }
    // The clip keeps its full-screen right edge of 800, so the early return leaves the clip state
    // untouched.
    CGUIRect kClip;
    Gfx().GetCliprect(kClip);
    EXPECT_EQ(kClip.GetX2(), 800.0f) << "the clip is left as it was";
    // The wrapper has to be restored before printing again; the same text then draws normally.
    CGUIComponentManager::GetInstance().SetFntWrap(&Fnt());
    kText.PrintText();
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 10 20 abc"}));
}

TEST_F(TextTest, ColourFollowsTheStateOfTheContainingObject)
{
    CProbeText kText(&Object(), FromUTF8("x"), 0.0f, 0.0f, true);
    // The first of the four colours is used in the normal state and the third when the container
    // is greyed out; the 0x80 alpha passes to the graphics wrapper unchanged.
    kText.SetTextColor(0x80112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu);
    kText.PrintText();
    EXPECT_EQ(Gfx().GetForegroundColor(), 0x80112233u);
    Object().SetGrayedOut(true);
    kText.PrintText();
    EXPECT_EQ(Gfx().GetForegroundColor(), 0xFF778899u);
}

// An invalidation case: a label for SCOPED_TRACE, the relative position, the rotation and the
// expected rectangle as "x1 y1 x2 y2".
struct InvalidateCase_t
{
    const char* pcName;
    float vRelX;
    float vRelY;
    CGUICommonEnums::Rotation_t eRotation;
    const char* pcRect;
};

// Worked case "inside": "abc" is 24 x 12 at (15, 26); grown by 4 on each side it spans 11 to 43
// and 22 to 42. At the corner the box would start at (6, 16) and is cut to the container's (10,
// 20).
TEST_F(TextTest, InvalidationIsTheTextGrownByFourClippedToTheContainer)
{
    const std::vector<InvalidateCase_t> kCases = {
        {"inside", 5, 6, CGUICommonEnums::RO_0, "11 22 43 42"},
        {"at the container's corner", 0, 0, CGUICommonEnums::RO_0, "10 20 38 36"},
        {"turned by 90 degrees: the box lies left of the start", 5, 6, CGUICommonEnums::RO_90, "11 22 31 54"},
        {"turned by 180 degrees", 5, 6, CGUICommonEnums::RO_180, "11 22 43 42"},
        {"turned by 270 degrees", 5, 6, CGUICommonEnums::RO_270, "11 22 31 54"},
    };
    for (const InvalidateCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CProbeText kText(&Object(), FromUTF8("abc"), rkCase.vRelX, rkCase.vRelY, true);
        kText.SetRotation(rkCase.eRotation);
        // Earlier invalidations are cleared so each case sees only its own rectangle.
        Gfx().ResetInvalidation();
        kText.InvalidateArea();
        EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>({rkCase.pcRect}));
    }
    // Nothing for an invisible container.
    CProbeText kText(&Object(), FromUTF8("abc"), 0.0f, 0.0f, true);
    // An invisible container suppresses the invalidation entirely.
    Object().SetInvisible(true);
    Gfx().ResetInvalidation();
    kText.InvalidateArea();
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
}

// With auto size, the explicit width and height are overridden by the container's extent less the
// relative position: 200 - 10 = 190 and 100 - 30 = 70, for the 200 x 100 container whose rectangle
// shows up in the language-switch test.
TEST_F(TextTest, AutoSizeFollowsTheContainingObject)
{
    CProbeText kText(&Object(), FromUTF8("x"), 10.0f, 30.0f, true);
    kText.SetAutoSize(true);
    kText.SetTextWidth(100.0f);
    kText.SetTextHeight(5.0f);
    EXPECT_EQ(kText.GetTextWidth(), 190.0f);
    EXPECT_EQ(kText.GetTextHeight(), 70.0f);
}

TEST_F(TextTest, TextIDsAndTheirMessages)
{
    TestSupport::CTraceCapture kTrace;
    Localisation().SetText(TextRes(3), FromUTF8("drei"), false);

    // ID 900 is out of range, so the constructor falls back to DUMMY_TEXT and writes a trace line.
    CProbeText kByID(&Object(), TextRes(900), 0.0f, 0.0f, true);
    EXPECT_EQ(kByID.GetTextID(), DUMMY_TEXT);
    EXPECT_TRUE(kTrace.Contains("CGUIText::CGUIText: The text ID 900 is out of range. Using DUMMY_TEXT instead.\n"));

    // TEXT_START_TAG (-1) is rejected and the previous ID is kept.
    kByID.SetTextID(TEXT_START_TAG);
    EXPECT_EQ(kByID.GetTextID(), DUMMY_TEXT);
    EXPECT_TRUE(kTrace.Contains("CGUIText::SetTextID: Text ID -1 is not a valid ID. \n"));
    // ID 500 is stored even though a trace line calls it invalid; its text is empty.
    kByID.SetTextID(TextRes(500));
    EXPECT_EQ(kByID.GetTextID(), TextRes(500));
    EXPECT_TRUE(kTrace.Contains("CGUIText::SetTextID: Text ID 500 is not a valid ID. \n"));
    EXPECT_EQ(ToStd(*kByID.GetText()), "");

    kByID.SetTextID(TextRes(3));
    EXPECT_TRUE(kByID.IsTextID());
    EXPECT_EQ(ToStd(*kByID.GetText()), "drei");
    // Setting a string leaves ID mode, after which GetTextID reports TEXT_START_TAG.
    kByID.SetTextString(FromUTF8("own"));
    EXPECT_FALSE(kByID.IsTextID());
    EXPECT_EQ(kByID.GetTextID(), TEXT_START_TAG);

    // A null string pointer gives the empty text.
    const Zov_String* pkNull = nullptr;
    CProbeText kNull(&Object(), pkNull, 0.0f, 0.0f, true);
    EXPECT_EQ(ToStd(*kNull.GetText()), "");
}

TEST_F(TextTest, LanguageSwitchRetextsAndInvalidates)
{
    // A two-language table; ID(2) reads "four" (4 x 8 = 32 wide) in language 0 and "vier!" (40
    // wide) in language 1.
    TestSupport::CTextTable kTexts(m_kFiles, {"one", "four"}, {"eins", "vier!"});
    std::unique_ptr<CProbeText> pkText(new CProbeText(&Object(), kTexts.ID(2), 0.0f, 0.0f, true));
    std::unique_ptr<CProbeText> pkGone(new CProbeText(&Object(), kTexts.ID(2), 0.0f, 0.0f, true));
    float w = 0.0f;
    float h = 0.0f;
    pkText->GetRequiredTextSpace(w, h);
    EXPECT_EQ(w, 32.0f);
    // The second text is destroyed before the switch, so the switch must not reach a text that is
    // gone.
    pkGone.reset();

    Gfx().ResetInvalidation();
    // Switching the language gives the live text its new wording and invalidates the whole
    // container, 10 20 210 120.
    kTexts.Use(1);
    pkText->GetRequiredTextSpace(w, h);
    EXPECT_EQ(ToStd(*pkText->GetText()), "vier!");
    EXPECT_EQ(w, 40.0f);
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>({"10 20 210 120"}));

    // A text that becomes a string text leaves the handler.
    pkText->SetTextString(FromUTF8("fixed"));
    Gfx().ResetInvalidation();
    kTexts.Use(0);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    // Once the text is destroyed, a further switch must find nothing left registered.
    pkText.reset();
    kTexts.Use(1);
}

TEST_F(TextTest, CloneKeepsColoursBoundToPropertiesButNoContainer)
{
    CGUIProperties& rkProperties = Properties();
    // The global colour is saved here and restored at the end, so other tests see the original
    // value.
    const unsigned int uiSaved = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR, 0xFF010203u);
    Localisation().SetText(TextRes(5), FromUTF8("five"), false);
    {
        CProbeText kText(&Object(), FromUTF8("auto\\-matic"), 3.0f, 4.0f, true);
        kText.SetTextColorStandard(GUI_PROP_DEFAULT_BG_DARK_COLOR);
        kText.SetTextColorPressed(0xFF00FF00u);
        kText.SetFont(TextFont(2));
        kText.SetAligned(CGUIText::V_BOTTOM, CGUIText::H_CENTERED);
        kText.SetRotation(CGUICommonEnums::RO_270);
        kText.AdaptText(); // the single line drops its marks into the hyphen list

        std::unique_ptr<CGUIText> pkCopy(kText.Clone());
        EXPECT_EQ(pkCopy->GetContainingObject(), nullptr);
        EXPECT_EQ(pkCopy->GetColorProperty(CGUIText::INDEX_COLOR_STANDARD).eType, CT_PROPERTY);
        EXPECT_EQ(pkCopy->GetTextColorStandard(), 0xFF010203u);
        EXPECT_EQ(pkCopy->GetTextColorPressed(), 0xFF00FF00u);
        EXPECT_EQ(pkCopy->GetVerAlign(), CGUIText::V_BOTTOM);
        EXPECT_EQ(pkCopy->GetHorAlign(), CGUIText::H_CENTERED);
        EXPECT_EQ(pkCopy->GetRotation(), CGUICommonEnums::RO_270);
        EXPECT_EQ(pkCopy->GetRelXPos(), 3.0f);
        EXPECT_EQ(pkCopy->GetFont(), TextFont(2));
        // Both the original and the copy hold a request on font 2, so the count is 2 until both
        // are destroyed.
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(2)), 2);
        // The copy keeps the hyphenation marks the original had.
        EXPECT_EQ(ToStd(*pkCopy->GetText()), "auto\\-matic");

        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR, 0xFF0A0B0Cu);
        // The copy's standard colour stays bound to the property, so a later change to the
        // property shows through.
        EXPECT_EQ(pkCopy->GetTextColorStandard(), 0xFF0A0B0Cu);

        // An ID text copies as an ID text registered with the handler.
        CProbeText kByID(&Object(), TextRes(5), 0.0f, 0.0f, true);
        std::unique_ptr<CGUIText> pkIDCopy(kByID.Clone());
        EXPECT_EQ(pkIDCopy->GetTextID(), TextRes(5));
        // A copy made from an ID text is registered with the handler, so a text changed through
        // the handler reaches it.
        Localisation().SetText(TextRes(5), FromUTF8("fuenf"), true);
        EXPECT_EQ(ToStd(*pkIDCopy->GetText()), "fuenf");
    }
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_DARK_COLOR, uiSaved);
}

TEST_F(TextTest, FontRequestsAreHeldOnceAndReleased)
{
    CGUIProperties& rkProperties = Properties();
    const int iSaved = rkProperties.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT);
    // With the default font set to 1, constructing a text requests font 1 once.
    rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, 1);
    {
        CProbeText kHeld(&Object(), FromUTF8("x"), 0.0f, 0.0f, true);
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(1)), 1);
        // Changing the font releases the old request before the new one is counted.
        kHeld.SetFont(TextFont(3));
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(1)), 0);
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(3)), 1);
        // Setting the same font again does not add a second request.
        kHeld.SetFont(TextFont(3));
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(3)), 1);
        // A text without containing object requests nothing, so it
        // releases nothing either.
        CProbeText kLoose(nullptr, FromUTF8("x"), 0.0f, 0.0f, true);
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(1)), 0);
    }
    rkProperties.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, iSaved);
}

TEST_F(TextTest, LayoutIsLazy)
{
    CProbeText kText(&Object(), FromUTF8("one two three four"), 0.0f, 0.0f, false);
    kText.SetTextWidth(64.0f);
    float w = 0.0f;
    float h = 0.0f;
    kText.GetRequiredTextSpace(w, h);
    // m_uiMeasurements counts the font's measurement calls; printing, measuring again, moving and
    // adjusting must not add to it, since none of them change the layout.
    const unsigned int uiMeasured = Fnt().m_uiMeasurements;
    kText.PrintText();
    kText.GetRequiredTextSpace(w, h);
    kText.SetRelXPos(3.0f);
    kText.SetAdjustment(1.0f, 1.0f);
    kText.GetRequiredTextSpace(w, h);
    EXPECT_EQ(Fnt().m_uiMeasurements, uiMeasured);

    // A single line ignores the height; a multi-line text does not.
    kText.SetTextHeight(50.0f);
    // Changing the height of a multi-line text forces a new layout and therefore new measurements.
    kText.GetRequiredTextSpace(w, h);
    EXPECT_GT(Fnt().m_uiMeasurements, uiMeasured);
    CProbeText kSingle(&Object(), FromUTF8("x"), 0.0f, 0.0f, true);
    kSingle.GetRequiredTextSpace(w, h);
    const unsigned int uiSingle = Fnt().m_uiMeasurements;
    // For the one-line text the height change causes no new measurements.
    kSingle.SetTextHeight(50.0f);
    kSingle.GetRequiredTextSpace(w, h);
    EXPECT_EQ(Fnt().m_uiMeasurements, uiSingle);
}

} // namespace
