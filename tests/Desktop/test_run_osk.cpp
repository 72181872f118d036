// The on-screen keyboard in a running program: the desktop program loads a
// dialog the test wrote with the XML writer (an input field and an
// on-screen keyboard aimed at it), the keyboard's English layout, which the
// test wrote with the layout writer in the binary form, from the general
// resources, and DejaVu Sans through the FreeType wrapper into the RGB565
// screen of the Zelm wrapper. Scripted taps switch to the capital letters,
// type "H", switch back and type "i"; the screenshots show the pressed key,
// the labels (the erase and return symbols among them) and the typed text.
// With the field in password mode the trace holds no typed character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUIBaseInputField.h"
#include "GUICompositeObject.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStandardIDs.h"
#include "GUIStreamWriterBinary.h"
#include "GUITestIDs.h"
#include "KorvanelDialogRun.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"

namespace
{

typedef CGUIOnscreenKeyboardLayout Layout;

const char* const cpcRunOskSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunOskScreen = 0xFF202020u;
const unsigned int cuiKeys = 0xFF404040u;
const unsigned int cuiRunOskPressed = 0xFFE0A000u;
const unsigned int cuiRunOskLabel = 0xFFFFFFFFu;
const unsigned int cuiPressedLabel = 0xFF000000u;
// The field at (20, 20), 200 x 40; the keyboard fills the lower half: two
// lines of 60 pixels, "h" and "i" (each 160 wide) over "ABC", erase and return.
const int ciRunOskFieldX = 20, ciRunOskFieldY = 20, ciRunOskFieldW = 200, ciRunOskFieldH = 40;
const int ciRunOskKeyboardY = 120;

using TestSupport::Handle;

Layout::KeyboardKey_t* Key(Layout::KeyboardKeyType_t eType, const char* pcLabel, unsigned int uiCode)
{
    return new Layout::KeyboardKey_t(eType, TestSupport::FromUTF8(pcLabel), uiCode, 1, nullptr);
}

/// The lower-case page and the capital one, each "h i" over a page key,
/// erase and return; written in the plain binary form.
std::string EnglishLayout()
{
    Layout kLayout;
    const char* apcLetters[2][2] = {{"h", "i"}, {"H", "I"}};
    for (int p = 0; p < 2; ++p)
    {
        Layout::KeyboardPage_t* pkPage = new Layout::KeyboardPage_t(p == 0 ? Layout::PT_LOWERCASE : Layout::PT_UPPERCASE);
        Layout::KeyboardLine_t* pkLetters = new Layout::KeyboardLine_t();
        pkLetters->AddKey(Key(Layout::KT_PRINTABLE_KEY, apcLetters[p][0], apcLetters[p][0][0]));
        pkLetters->AddKey(Key(Layout::KT_PRINTABLE_KEY, apcLetters[p][1], apcLetters[p][1][0]));
        Layout::KeyboardLine_t* pkControls = new Layout::KeyboardLine_t();
        pkControls->AddKey(p == 0 ? Key(Layout::KT_PAGE_UPPERCASE, "ABC", 0) : Key(Layout::KT_PAGE_LOWERCASE, "abc", 0));
        pkControls->AddKey(Key(Layout::KT_SPECIAL_KEY, "\xE2\x8C\xAB", 8));
        pkControls->AddKey(Key(Layout::KT_SPECIAL_KEY, "\xE2\x8F\x8E", 13));
        pkPage->AddLine(pkLetters);
        pkPage->AddLine(pkControls);
        kLayout.AddPage(pkPage);
    }
    TestSupport::CGrowingMemoryFile kFile;
    CGUIStreamWriterBinary kWriter;
    kWriter.SetStreamingFile(&kFile);
    kLayout.WriteToStream(false);
    kWriter.SetStreamingFile(nullptr);
    return kFile.Text();
}

CGUIObject* RunOskKeyboardDialog(bool bPassword)
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIObject* pkFirst = new CGUIObject(pkDialog, 250, 80, 20, 20, Handle(3));
    pkFirst->SetFocussable(true);
    CGUIBaseInputField* pkField = new CGUIBaseInputField(pkDialog, ciRunOskFieldX, ciRunOskFieldY, ciRunOskFieldW,
                                                         ciRunOskFieldH, Zov_String(""), CGUIEdit::AC_ALL, Handle(2));
    pkField->GetLabel()->SetFont(static_cast<FontResource_t>(1));
    pkField->GetLabel()->SetTextColor(cuiRunOskLabel, cuiRunOskLabel, cuiRunOskLabel, cuiRunOskLabel);
    pkField->GetLabel()->SetPasswordMode(bPassword);
    CGUIOnscreenKeyboard* pkKeyboard =
        new CGUIOnscreenKeyboard(pkDialog, 0, ciRunOskKeyboardY, 320, 120, Handle(5));
    pkKeyboard->LoadLayout(KBD_LAYOUT_ENGLISH);
    pkKeyboard->SetFont(static_cast<FontResource_t>(1));
    pkKeyboard->SetBackgroundColor(cuiKeys);
    pkKeyboard->SetBackgroundColorSelected(cuiRunOskPressed);
    pkKeyboard->SetFontColor(cuiRunOskLabel);
    pkKeyboard->SetFontColorSelected(cuiPressedLabel);
    pkKeyboard->SetUseOverlay(false);
    pkKeyboard->SetAllowSubChars(false);
    pkKeyboard->SetTargetObject(Handle(2));
    return pkDialog;
}

/// Writes the dialog, the layout, the fonts and the keyboard's standard
/// images (which a keyboard made by the factory holds until its stream
/// names others).
void Prepare(KorvanelTest::CDialogRun& rkRun, bool bPassword)
{
    rkRun.Configuration().uiBackgroundColor = cuiRunOskScreen;
    ASSERT_TRUE(rkRun.WriteDialog([bPassword] { return RunOskKeyboardDialog(bPassword); }));
    ASSERT_TRUE(rkRun.WriteFile("keyboard_layout_english.bin", EnglishLayout()));
    ASSERT_TRUE(rkRun.WriteSolidBmp("key.bmp", 12, 12, 0x808080u));
    ASSERT_TRUE(rkRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        for (int iFont : {1, -1, -2})
        {
            rkResources.RegisterFontResource(Zov_String(cpcRunOskSans), static_cast<FontResource_t>(iFont), 16,
                                             CFntWrap::FNT_NORMAL, false);
        }
        rkResources.RegisterImageResource(Zov_String("key.bmp"), IMG_STDCTRL_KEYBOARDBTN_STANDARD, false);
        rkResources.RegisterImageResource(Zov_String("key.bmp"), IMG_STDCTRL_KEYBOARDBTN_PRESSED, false);
        rkResources.RegisterGeneralResource(Zov_String("keyboard_layout_english.bin"), KBD_LAYOUT_ENGLISH, false);
    }));
}

std::string FieldText()
{
    CGUIBaseInputField* pkField = KorvanelTest::Find<CGUIBaseInputField>(2);
    return pkField != nullptr ? TestSupport::ToStd(pkField->GetText()) : "(no field)";
}

/// Runs the program and types "Hi": capitals, "H", lower case, "i" (held
/// for a screenshot); rkText is the field's text at the end, rkTrace what
/// the program traced.
void RunTypingHi(KorvanelTest::CDialogRun& rkRun, bool bPassword, std::string& rkText,
                 TestSupport::CLineCapture& rkTrace)
{
    ASSERT_FALSE(rkRun.Folder().empty());
    Prepare(rkRun, bPassword);
    rkRun.Wait(50).Capture("start");
    rkRun.Tap(50, 210).Wait(50);
    rkRun.Tap(80, 150).Wait(50);
    rkRun.Tap(50, 210).Wait(50);
    rkRun.Down(240, 150).Wait(100).Capture("pressed").Up(240, 150).Wait(50).Capture("typed");
    rkRun.Do([&rkText] { rkText = FieldText(); });
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, rkRun.Run());
    rkTrace.m_kLines = kTrace.m_kLines;
    EXPECT_TRUE(rkRun.Completed());
    EXPECT_EQ(rkText, "Hi");
}

} // namespace

TEST(KorvanelOskRun, TapsOnTheKeyboardTypeIntoTheInputField)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    std::string kText;
    TestSupport::CLineCapture kTrace;
    RunTypingHi(kRun, false, kText, kTrace);
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_TRUE(kTrace.Contains("char: H code: 72\n"));

    const uint32_t uiKeys = KorvanelTest::ShownColor(cuiKeys);
    const uint32_t uiPressed = KorvanelTest::ShownColor(cuiRunOskPressed);
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);
    // The key area in the keys' colour with the labels in white: the letters
    // and the erase and return symbols.
    EXPECT_EQ(uiKeys, rkStart.Pixel(2, ciRunOskKeyboardY + 2));
    EXPECT_EQ(uiKeys, rkStart.Pixel(317, 237));
    for (int iKey = 0; iKey < 3; ++iKey)
    {
        SCOPED_TRACE(iKey);
        const int iX0 = iKey * 320 / 3 + 1;
        EXPECT_GT(rkStart.CountOtherThan(uiKeys, iX0, 181, iX0 + 104, 239), 10u) << "a glyph is drawn";
    }
    unsigned int uiBright = 0;
    for (int y = ciRunOskKeyboardY; y < ciRunOskKeyboardY + 60; ++y)
    {
        for (int x = 0; x < 160; ++x) uiBright += (rkStart.Pixel(x, y) & 0xC0C0C0u) == 0xC0C0C0u ? 1u : 0u;
    }
    EXPECT_GT(uiBright, 5u) << "\"h\" in the label's colour";

    // "i" held: its key in the pressed colour with a dark glyph, "h" as before.
    const KorvanelTest::CFrame& rkPressed = kRun.Frame("pressed");
    EXPECT_EQ(uiPressed, rkPressed.Pixel(162, ciRunOskKeyboardY + 2));
    EXPECT_EQ(uiPressed, rkPressed.Pixel(317, ciRunOskKeyboardY + 57));
    EXPECT_GT(rkPressed.CountOtherThan(uiPressed, 160, ciRunOskKeyboardY, 320, ciRunOskKeyboardY + 60), 10u);
    EXPECT_EQ(uiKeys, rkPressed.Pixel(2, ciRunOskKeyboardY + 2));
    EXPECT_GT(rkPressed.CountOtherThan(uiKeys, 0, ciRunOskKeyboardY, 160, ciRunOskKeyboardY + 60), 10u);

    // Released: the key as the others again, "Hi" in the field.
    const KorvanelTest::CFrame& rkTyped = kRun.Frame("typed");
    EXPECT_EQ(uiKeys, rkTyped.Pixel(162, ciRunOskKeyboardY + 2));
    EXPECT_GT(rkTyped.CountChanged(rkStart, ciRunOskFieldX + 2, ciRunOskFieldY + 2, ciRunOskFieldX + ciRunOskFieldW - 2,
                                   ciRunOskFieldY + ciRunOskFieldH - 2),
              20u)
        << "the glyphs of \"Hi\"";
    EXPECT_EQ(rkTyped.Pixel(ciRunOskFieldX + ciRunOskFieldW - 4, ciRunOskFieldY + 4),
              rkStart.Pixel(ciRunOskFieldX + ciRunOskFieldW - 4, ciRunOskFieldY + 4));
}

TEST(KorvanelOskRun, NothingTypedIntoAPasswordFieldReachesTheTrace)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    std::string kText;
    TestSupport::CLineCapture kTrace;
    RunTypingHi(kRun, true, kText, kTrace);
    EXPECT_FALSE(kTrace.Contains("char:"));
    EXPECT_FALSE(kTrace.Contains("code: 72"));
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
}
