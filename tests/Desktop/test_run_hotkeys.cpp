// A button keyboard and hotkeys in a running program: the desktop program
// loads a dialog the test wrote with the XML writer (an edit control, a
// button keyboard that names its layout file and brings no buttons, a
// button that hides the keyboard, and hotkeys on the dialog that press that
// button on F8), the keyboard builds its pages from the layout file of the
// general-resource list, and scripted taps focus the edit, type on the
// capital-letter page, switch to the numbers page and type there; F8 hides
// the keyboard. The screenshots (RGB565 through the Zelm wrapper, DejaVu
// Sans through FreeType) show the captions, the typed text and the page
// switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GUI.h"
#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIEdit.h"
#include "GUIHotkeysBehaviour.h"
#include "GUIKeyboard.h"
#include "GUISetObjectStateCmd.h"
#include "GUIStreamWriter.h"
#include "GUITestIDs.h"
#include "GUITestStreams.h"
#include "GUIText.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using KorvanelTest::Box_t;

const char* const cpcRunHotkeysSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunHotkeysScreen = 0xFF202020u;
const uint32_t cuiFace = 0x405060;
const uint32_t cuiPressedFace = 0xC06030;
const uint32_t cuiHighlightedFace = 0x30A060;
const unsigned int cuiInk = 0xFFFFFFFFu;
const FontResource_t ceFont = static_cast<FontResource_t>(1);

// The virtual key of F8 (the function keys follow F1 in order).
const int ciVkF8 = VK_F1 + 7;

// The keyboard fills the lower half, two rows of 60 pixels.
const int ciKeyboardY = 120;

using TestSupport::Handle;
using TestSupport::Image;

CGUIObject* KeyboardDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIEdit* pkEdit = new CGUIEdit(pkDialog, 10, 10, 300, 40, Zov_String(""), CGUIEdit::AC_ALL, Handle(2));
    pkEdit->GetLabel()->SetFont(ceFont);
    pkEdit->GetLabel()->SetTextColor(cuiInk, cuiInk, cuiInk, cuiInk);

    // Toggles the keyboard's visibility; F8 presses it.
    CGUIButton* pkHide = new CGUIButton(pkDialog, 280, 70, 30, 30, Zov_String(""),
                                        CGUICommandPtr(new CGUISetObjectStateCmd(Handle(10), true, false, true, false,
                                                                                 false)),
                                        Handle(3));
    pkHide->SetImages(Image(1), Image(2), Image(3), Image(1), Image(1));
    pkHide->SetFocussable(false);
    CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(false);
    pkHotkeys->AddHotKeyMap(GK_F8, 0, false, Handle(3), false, CGUICommandPtr(), true);
    pkDialog->SetBehaviour(pkHotkeys);

    CGUIKeyboard* pkKeyboard = new CGUIKeyboard(pkDialog, 0, ciKeyboardY, 320, 120, NO_HANDLE, Handle(10));
    pkKeyboard->SetImages(Image(1), Image(3), Image(2), Image(1), Image(1));
    pkKeyboard->SetColors(cuiInk, cuiInk, cuiInk, cuiInk);
    pkKeyboard->SetFont(ceFont);
    return pkDialog;
}

/// A version-1 layout file in the XML form: the capital letters, lower
/// case, numbers and symbols, each of two rows.
std::string LayoutXML()
{
    const std::vector<std::vector<std::vector<const char*>>> kGroups = {
        {{"H", "I", "J", "K"}, {"123", "BACK", "SPACE"}},
        {{"h", "i"}, {"ABC"}},
        {{"1", "2", "3", "4"}, {"ABC", "BACK"}},
        {{"!"}, {"ABC"}},
    };
    return TestSupport::WriteStream(TestSupport::XMLForm(), [&] {
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("KeyboardLayout");
        w.WriteInt(1, "Version");
        for (const auto& rkGroup : kGroups)
        {
            w.WriteCommentTag("Group");
            w.WriteInt(static_cast<int>(rkGroup.size()), "RowCount");
            for (const auto& rkRow : rkGroup)
            {
                w.WriteCommentTag("Row");
                w.WriteFloat(1.0f, "RowWidth");
                w.WriteInt(static_cast<int>(rkRow.size()), "CharCount");
                for (const char* pcChar : rkRow) w.WriteString(Zov_String(pcChar), "Char");
                w.WriteCommentTag("/Row");
            }
            w.WriteCommentTag("/Group");
        }
        w.WriteCommentTag("/KeyboardLayout");
    });
}

/// The box of the pixels of uiInk in the region; columns inked over
/// iSkipRun rows or more are left out (the edit's cursor, a line of the
/// text's full height, comes and goes as it blinks).
Box_t InkOf(const KorvanelTest::CFrame& rkFrame, uint32_t uiInk, int iX0, int iY0, int iX1, int iY1,
            int iSkipRun = 1000)
{
    return rkFrame.BoxOf(uiInk, true, iX0, iY0, iX1, iY1, iSkipRun);
}

std::string RunHotkeysReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    std::ostringstream kText;
    kText << kIn.rdbuf();
    return kText.str();
}

} // namespace

TEST(KorvanelHotkeysRun, TheButtonKeyboardTypesSwitchesPagesAndAHotkeyHidesIt)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunHotkeysScreen;
    ASSERT_TRUE(kRun.WriteFile("layout.xml", LayoutXML()));
    // Faces of one colour, larger than the keys' nine-patch borders (5 each).
    ASSERT_TRUE(kRun.WriteSolidBmp("face.bmp", 16, 16, cuiFace));
    ASSERT_TRUE(kRun.WriteSolidBmp("pressed.bmp", 16, 16, cuiPressedFace));
    ASSERT_TRUE(kRun.WriteSolidBmp("highlighted.bmp", 16, 16, cuiHighlightedFace));
    GeneralResource_t eLayout = DUMMY_RESOURCE;
    ASSERT_TRUE(kRun.WriteResourceLists([&eLayout](CGUIResourceManager& rkResources) {
        rkResources.RegisterImageResource(Zov_String("face.bmp"), Image(1), false);
        rkResources.RegisterImageResource(Zov_String("pressed.bmp"), Image(2), false);
        rkResources.RegisterImageResource(Zov_String("highlighted.bmp"), Image(3), false);
        rkResources.RegisterFontResource(Zov_String(cpcRunHotkeysSans), ceFont, 16, CFntWrap::FNT_NORMAL, false);
        eLayout = rkResources.RegisterDynamicGeneralResource(Zov_String("layout.xml"), false);
    }));
    ASSERT_NE(DUMMY_RESOURCE, eLayout);
    ASSERT_TRUE(kRun.WriteDialog(&KeyboardDialog));
    // The keyboard names its layout and brings no buttons: the program
    // builds them from the file.
    std::string kDialog = RunHotkeysReadFile(kRun.Folder() + "/Main.xml");
    const std::string kNoLayout = "<Layout>0</Layout>";
    const size_t tLayout = kDialog.find(kNoLayout);
    ASSERT_NE(std::string::npos, tLayout);
    kDialog.replace(tLayout, kNoLayout.size(), "<Layout>" + std::to_string(int(eLayout)) + "</Layout>");
    ASSERT_TRUE(kRun.WriteFile("Main.xml", kDialog));

    std::string kTyped;
    bool bKeyboardHidden = false;
    kRun.Wait(50).Capture("start");
    kRun.Tap(160, 30).Wait(50);                               // the edit takes the focus
    kRun.Tap(40, 150).Wait(50).Move(40, 100).Capture("H");    // "H", the pointer off the keys
    kRun.Tap(120, 150).Wait(50).Move(40, 100).Capture("HI");  // "I"
    kRun.Tap(53, 210).Wait(50).Move(40, 100).Capture("numbers"); // "123"
    kRun.Tap(280, 150).Wait(50).Move(40, 100).Capture("HI4"); // "4"
    kRun.Key(ciVkF8).Wait(50).Capture("hidden").Do([&] {
        CGUIEdit* pkEdit = KorvanelTest::Find<CGUIEdit>(2);
        CGUIObject* pkKeyboard = KorvanelTest::Find(10);
        if (pkEdit != nullptr) kTyped = TestSupport::ToStd(*pkEdit->GetLabel()->GetText());
        bKeyboardHidden = pkKeyboard != nullptr && pkKeyboard->IsInvisible();
    });
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_FALSE(kTrace.Contains("WARNING: CGUIKeyboard"));
    EXPECT_EQ("HI4", kTyped);
    EXPECT_TRUE(bKeyboardHidden);

    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunHotkeysScreen);
    const uint32_t uiFace = KorvanelTest::ShownColor(0xFF000000u | cuiFace);
    const uint32_t uiInk = KorvanelTest::ShownColor(cuiInk);
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);

    // The capital-letter page: faces fill the keys (four of 80 x 60 on the
    // first row, three of 106.7 on the second), a caption in the middle of
    // each.
    EXPECT_EQ(uiFace, rkStart.Pixel(1, ciKeyboardY + 1));
    EXPECT_EQ(uiFace, rkStart.Pixel(318, 238));
    EXPECT_EQ(uiScreen, rkStart.Pixel(1, ciKeyboardY - 1));
    for (int iKey = 0; iKey < 4; ++iKey)
    {
        const Box_t kCaption = InkOf(rkStart, uiInk, iKey * 80, ciKeyboardY, iKey * 80 + 80, ciKeyboardY + 60);
        EXPECT_GT(kCaption.Height(), 8) << iKey;
        EXPECT_NEAR((kCaption.x0 + kCaption.x1) / 2.0, iKey * 80 + 40, 3.0) << iKey;
        EXPECT_NEAR((kCaption.y0 + kCaption.y1) / 2.0, ciKeyboardY + 30, 4.0) << iKey;
    }
    // Each key of the lower row ("123", backspace, space) shows its caption.
    for (int iKey = 0; iKey < 3; ++iKey)
    {
        const int iX0 = iKey * 320 / 3;
        EXPECT_GT(rkStart.CountOtherThan(uiFace, iX0 + 2, ciKeyboardY + 62, iX0 + 104, 238), 5u) << iKey;
    }
    const Box_t k123 = InkOf(rkStart, uiInk, 2, ciKeyboardY + 60, 104, 240);
    EXPECT_NEAR((k123.x0 + k123.x1) / 2.0, 53, 3.0);
    // The edit is empty.
    EXPECT_EQ(0u, rkStart.CountOtherThan(uiScreen, 0, 0, 320, 60));

    // "H" typed: the glyph in the edit is the caption's glyph (same font and
    // size), at the edit's left.
    const Box_t kKeyH = InkOf(rkStart, uiInk, 0, ciKeyboardY, 80, ciKeyboardY + 60);
    const Box_t kEditH = InkOf(kRun.Frame("H"), uiInk, 10, 10, 310, 50, 16);
    EXPECT_EQ(kKeyH.Width(), kEditH.Width());
    EXPECT_EQ(kKeyH.Height(), kEditH.Height());
    EXPECT_LT(kEditH.x0, 16);
    const Box_t kEditHI = InkOf(kRun.Frame("HI"), uiInk, 10, 10, 310, 50, 16);
    EXPECT_EQ(kEditH.x0, kEditHI.x0);
    EXPECT_GT(kEditHI.Width(), kEditH.Width());

    // The numbers page replaces the capital letters: "1" is narrower than
    // "H" in the first key; the lower row holds two keys now.
    const KorvanelTest::CFrame& rkNumbers = kRun.Frame("numbers");
    const Box_t kKey1 = InkOf(rkNumbers, uiInk, 0, ciKeyboardY, 80, ciKeyboardY + 60);
    EXPECT_GT(kKey1.Height(), 8);
    EXPECT_LT(kKey1.Width(), kKeyH.Width());
    const Box_t kAbc = InkOf(rkNumbers, uiInk, 0, ciKeyboardY + 60, 160, 240);
    EXPECT_NEAR((kAbc.x0 + kAbc.x1) / 2.0, 80, 4.0);
    EXPECT_EQ(uiFace, rkNumbers.Pixel(159, 238));

    // "4" typed behind "HI".
    const Box_t kEditHI4 = InkOf(kRun.Frame("HI4"), uiInk, 10, 10, 310, 50, 16);
    EXPECT_EQ(kEditH.x0, kEditHI4.x0);
    EXPECT_GT(kEditHI4.x1, kEditHI.x1 + 4);

    // F8: the hotkeys press the button, whose command hides the keyboard.
    const KorvanelTest::CFrame& rkHidden = kRun.Frame("hidden");
    EXPECT_EQ(0u, rkHidden.CountOtherThan(uiScreen, 0, ciKeyboardY, 320, 240));
    EXPECT_EQ(kEditHI4.x1, InkOf(rkHidden, uiInk, 10, 10, 310, 50, 16).x1);
}
