// Rich and scrolling text in a running program: the desktop program loads a
// dialog the test wrote with the XML writer (a text field holding a rich
// text with a plain, a coloured and a bold run, and a scrolling text field
// whose ticker does not fit), in DejaVu Sans and DejaVu Sans Bold through
// the FreeType wrapper, draws it through the Zelm wrapper into its RGB565
// screen, and the test looks at the screenshots.
#include <gtest/gtest.h>

#include <cstdint>

#include "GUI.h"
#include "GUIRichText.h"
#include "GUIScrollingTextField.h"
#include "GUITestIDs.h"
#include "GUITextField.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const char* const cpcRunRichTextSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const cpcBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const uint32_t cuiRunRichTextScreen = 0xFF202020u;
const uint32_t cuiFieldBack = 0xFF0000C0u;
const uint32_t cuiRunRichTextInk = 0xFFFFFFFFu;
const uint32_t cuiRunRichTextRed = 0xFFFF0000u;
const FontResource_t ceSans = static_cast<FontResource_t>(1);
const FontResource_t ceBold = static_cast<FontResource_t>(2);

// The ticker field: 150 x 24 at (60, 100).
const int ciTickerX = 60;
const int ciTickerY = 100;
const int ciTickerWidth = 150;
const int ciTickerHeight = 24;

using TestSupport::Handle;

CGUIObject* RichDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));

    // Line 0: "word " and the red "RED"; line 1: the same word in bold.
    CGUITextField* pkRichField =
        new CGUITextField(pkDialog, 10, 10, 200, 60, Zov_String(""), true, DUMMY_IMAGE, Handle(2));
    pkRichField->SetBackgroundColor(cuiFieldBack);
    CGUIRichText* pkRich = new CGUIRichText(
        pkRichField, Zov_String("word <colorFFFF0000>RED</colorFFFF0000><br><b>word</b>"), 0, 0, false);
    pkRich->SetRichFonts(ceSans, ceBold, ceSans, ceBold);
    pkRich->SetTextColor(cuiRunRichTextInk, cuiRunRichTextInk, cuiRunRichTextInk, cuiRunRichTextInk);
    pkRichField->SetText(pkRich);

    CGUIScrollingTextField* pkTicker = new CGUIScrollingTextField(
        pkDialog, ciTickerX, ciTickerY, ciTickerWidth, ciTickerHeight,
        Zov_String("A ticker far too long for its narrow window"), false, false, false, 30, 1, DUMMY_IMAGE, Handle(3));
    pkTicker->SetBackgroundColor(cuiFieldBack);
    pkTicker->GetText()->SetFont(ceSans);
    pkTicker->GetText()->SetTextColor(cuiRunRichTextInk, cuiRunRichTextInk, cuiRunRichTextInk, cuiRunRichTextInk);
    pkTicker->GetScrollingText()->SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
    return pkDialog;
}

CGUIScrollingText* Ticker()
{
    CGUIObject* pk = CGUI::GetInstance().GetObjectByID(Handle(3), false);
    CGUIScrollingTextField* pkField = dynamic_cast<CGUIScrollingTextField*>(pk);
    return pkField != nullptr ? pkField->GetScrollingText() : nullptr;
}

/// Holds the ticker where it is (step 0) and returns its own x, or starts
/// it again.
float FreezeTicker(bool bFreeze)
{
    CGUIScrollingText* pkText = Ticker();
    if (pkText == nullptr) return 1.0e9f;
    pkText->SetAnimationStepSize(bFreeze ? 0 : 1);
    return pkText->CGUIText::GetRelXPos();
}

} // namespace

TEST(KorvanelRichTextRun, RichRunsShowTheirColourAndWeightAndTheTickerMovesInsideItsWindow)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunRichTextScreen;
    ASSERT_TRUE(kRun.WriteDialog(&RichDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunRichTextSans), ceSans, 16, CFntWrap::FNT_NORMAL, false);
        rkResources.RegisterFontResource(Zov_String(cpcBold), ceBold, 16, CFntWrap::FNT_BOLD, false);
    }));

    float vFirstX = 0.0f, vSecondX = 0.0f, vWordWidth = 0.0f, vLineHeight = 0.0f;
    bool bScrolling = false;
    kRun.Wait(100)
        .Do([&] {
            vFirstX = FreezeTicker(true);
            bScrolling = Ticker() != nullptr && Ticker()->IsAnimating();
            CGUITextField* pkField =
                dynamic_cast<CGUITextField*>(CGUI::GetInstance().GetObjectByID(Handle(2), false));
            CGUIRichText* pkRich = pkField != nullptr ? dynamic_cast<CGUIRichText*>(pkField->GetText()) : nullptr;
            if (pkRich != nullptr)
            {
                vWordWidth = pkRich->GetFragments().GetBegin()->m_vWidth;
                vLineHeight = pkRich->GetLineHeight();
            }
        })
        .Wait(50)
        .Capture("first")
        .Do([] { FreezeTicker(false); })
        .Wait(300)
        .Do([&] { vSecondX = FreezeTicker(true); })
        .Wait(50)
        .Capture("second");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    const KorvanelTest::CFrame& rkFirst = kRun.Frame("first");
    const KorvanelTest::CFrame& rkSecond = kRun.Frame("second");
    ASSERT_EQ(320u, rkFirst.uiWidth);
    ASSERT_EQ(320u, rkSecond.uiWidth);
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunRichTextScreen);
    const uint32_t uiBack = KorvanelTest::ShownColor(cuiFieldBack);
    const uint32_t uiRed = KorvanelTest::ShownColor(cuiRunRichTextRed);

    // The rich text: "word " is measured in the normal font; its red run
    // follows on the first line, the bold word fills the second.
    ASSERT_GT(vWordWidth, 20.0f);
    ASSERT_GT(vLineHeight, 10.0f);
    const int iRedStart = 10 + static_cast<int>(vWordWidth);
    const int iLine1 = 10 + static_cast<int>(vLineHeight);
    unsigned int uiRedPixels = 0;
    unsigned int uiRedElsewhere = 0;
    for (int y = 10; y < 70; ++y)
    {
        for (int x = 10; x < 210; ++x)
        {
            if (rkFirst.Pixel(x, y) != uiRed) continue;
            ++uiRedPixels;
            uiRedElsewhere += (x < iRedStart || y >= iLine1) ? 1u : 0u;
        }
    }
    EXPECT_GT(uiRedPixels, 20u);
    EXPECT_EQ(0u, uiRedElsewhere);
    // The same word, plain on the first line and bold on the second: the
    // bold one carries more ink.
    const unsigned int uiPlainInk = rkFirst.CountOtherThan(uiBack, 10, 10, iRedStart, iLine1);
    const unsigned int uiBoldInk = rkFirst.CountOtherThan(uiBack, 10, iLine1, 210, iLine1 + iLine1 - 10);
    EXPECT_GT(uiPlainInk, 30u);
    EXPECT_GT(uiBoldInk, uiPlainInk + uiPlainInk / 5);

    // The ticker scrolls; after n steps its pixels lie n pixels further left.
    EXPECT_TRUE(bScrolling);
    const int n = static_cast<int>(vFirstX - vSecondX);
    EXPECT_GE(n, 5);
    unsigned int uiCompared = 0;
    unsigned int uiDiffering = 0;
    unsigned int uiInk = 0;
    for (int y = ciTickerY; y < ciTickerY + ciTickerHeight; ++y)
    {
        for (int x = ciTickerX + n; x < ciTickerX + ciTickerWidth; ++x)
        {
            ++uiCompared;
            uiDiffering += rkSecond.Pixel(x - n, y) != rkFirst.Pixel(x, y) ? 1u : 0u;
            uiInk += rkFirst.Pixel(x, y) != uiBack ? 1u : 0u;
        }
    }
    EXPECT_GT(uiInk, 100u);
    EXPECT_EQ(0u, uiDiffering) << "of " << uiCompared;
    // Ink only inside the window: the screen around the field is untouched.
    for (const KorvanelTest::CFrame* pkFrame : {&rkFirst, &rkSecond})
    {
        EXPECT_EQ(0u, pkFrame->CountOtherThan(uiScreen, 0, ciTickerY, ciTickerX, ciTickerY + ciTickerHeight));
        EXPECT_EQ(0u, pkFrame->CountOtherThan(uiScreen, ciTickerX + ciTickerWidth, ciTickerY, 320,
                                              ciTickerY + ciTickerHeight));
    }
}
