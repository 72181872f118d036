// An input field in a running program: the desktop program loads a dialog
// the test wrote with the XML writer (a focussable object that takes the
// first focus and a plain input field whose text is drawn in DejaVu Sans
// through the FreeType wrapper into the RGB565 screen of the Zelm wrapper).
// A scripted tap starts editing, typing replaces the selected text,
// Shift+Left selects the last character, Ctrl+C copies it, End and Ctrl+V
// paste it; the screenshots show the frame, the glyphs, the selection and
// the cursor, and the clipboard holds the copied text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "GUI.h"
#include "GUIBaseInputField.h"
#include "GUIClipboard.h"
#include "GUICompositeObject.h"
#include "GUITestIDs.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::Box_t;

const char* const cpcRunInputSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunInputScreen = 0xFF202020u;
const unsigned int cuiRunInputInk = 0xFF000000u;
const unsigned int cuiSelection = 0xFF3060C0u;
const unsigned int cuiFrame = 0xFFADADADu;      // the standard GUI_PROP_DEFAULT_COLOR
const unsigned int cuiFieldInside = 0xFFFFFFFFu; // the standard GUI_PROP_DEFAULT_FOREGROUND_COLOR
// The field at (20, 20), 200 x 40; its edit control 2 pixels inside.
const int ciFieldX = 20, ciFieldY = 20, ciFieldW = 200, ciFieldH = 40;

using TestSupport::Handle;

CGUIObject* InputDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    // Takes the focus when the program starts, so that the tap starts editing.
    CGUIObject* pkFirst = new CGUIObject(pkDialog, 250, 200, 20, 20, Handle(3));
    pkFirst->SetFocussable(true);
    CGUIBaseInputField* pkField = new CGUIBaseInputField(pkDialog, ciFieldX, ciFieldY, ciFieldW, ciFieldH,
                                                         Zov_String("Hi"), CGUIEdit::AC_ALL, Handle(2));
    CGUIEditableText* pkLabel = pkField->GetLabel();
    pkLabel->SetFont(static_cast<FontResource_t>(1));
    pkLabel->SetTextColor(cuiRunInputInk, cuiRunInputInk, cuiRunInputInk, cuiRunInputInk);
    pkField->SetSelectedTextColor(cuiSelection);
    return pkDialog;
}

/// The box of the pixels inside the edit control's area that are (bEqual)
/// or are not (!bEqual) of the colour.
Box_t BoxOf(const KorvanelTest::CFrame& rkFrame, uint32_t uiColor, bool bEqual)
{
    return rkFrame.BoxOf(uiColor, bEqual, ciFieldX + 2, ciFieldY + 2, ciFieldX + ciFieldW - 2, ciFieldY + ciFieldH - 2);
}

/// The frame: a 1-pixel border of the default colour around the inside colour.
void ExpectFrame(const KorvanelTest::CFrame& rkFrame)
{
    const uint32_t uiFrame = KorvanelTest::ShownColor(cuiFrame);
    const uint32_t uiInside = KorvanelTest::ShownColor(cuiFieldInside);
    const int x1 = ciFieldX + ciFieldW - 1, y1 = ciFieldY + ciFieldH - 1;
    EXPECT_EQ(uiFrame, rkFrame.Pixel(ciFieldX, ciFieldY));
    EXPECT_EQ(uiFrame, rkFrame.Pixel(x1, y1));
    EXPECT_EQ(uiFrame, rkFrame.Pixel(ciFieldX + 100, ciFieldY));
    EXPECT_EQ(uiFrame, rkFrame.Pixel(ciFieldX, ciFieldY + 20));
    EXPECT_EQ(uiInside, rkFrame.Pixel(ciFieldX + 1, ciFieldY + 1));
    EXPECT_EQ(uiInside, rkFrame.Pixel(x1 - 1, y1 - 1));
    EXPECT_EQ(KorvanelTest::ShownColor(cuiRunInputScreen), rkFrame.Pixel(ciFieldX - 1, ciFieldY));
}

} // namespace

TEST(KorvanelInputRun, TapTypeSelectCopyAndPasteInAnInputField)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunInputScreen;
    ASSERT_TRUE(kRun.WriteDialog(&InputDialog));
    // The label's font, and the framework's standard font that a designed
    // GUI brings (the edit control made by the factory measures its empty
    // label in it before the stream's label replaces it).
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunInputSans), static_cast<FontResource_t>(1), 16,
                                         CFntWrap::FNT_NORMAL, false);
        rkResources.RegisterFontResource(Zov_String(cpcRunInputSans), static_cast<FontResource_t>(-1), 12,
                                         CFntWrap::FNT_NORMAL, false);
    }));
    // The framework's standard properties (the default colours among them).
    ASSERT_TRUE(kRun.WriteStandardProperties());

    std::string kStartedWith, kClipboard, kFinalText;
    bool bEditing = false;
    auto fnField = []() {
        return dynamic_cast<CGUIBaseInputField*>(CGUI::GetInstance().GetObjectByID(Handle(2), false));
    };
    kRun.Wait(50).Capture("start");
    kRun.Tap(ciFieldX + 150, ciFieldY + 20).Wait(50).Do([&] {
        CGUIBaseInputField* pkField = fnField();
        bEditing = pkField != nullptr && pkField->GetEdit()->IsFocussed() && pkField->GetLabel()->HasSelection();
    });
    // The pointer leaves the field, so that nothing is highlighted.
    kRun.Move(300, 230).Wait(50);
    kRun.Text("Hello").Wait(50);
    kRun.KeyDown(VK_SHIFT).Key(VK_LEFT).KeyUp(VK_SHIFT).Wait(50).Capture("selected");
    kRun.KeyDown(VK_CONTROL).Key('C').KeyUp(VK_CONTROL).Wait(200).Do([&] {
        kClipboard = TestSupport::ToStd(CGUIComponentManager::GetInstance().GetClipboard().GetString());
    });
    kRun.Key(VK_END).KeyDown(VK_CONTROL).Key('V').KeyUp(VK_CONTROL).Wait(50).Capture("pasted").Do([&] {
        if (CGUIBaseInputField* pkField = fnField()) kFinalText = TestSupport::ToStd(pkField->GetText());
    });

    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_TRUE(bEditing) << "the tap starts editing with the text selected";
    EXPECT_EQ(kClipboard, "o");
    EXPECT_EQ(kFinalText, "Helloo");

    const uint32_t uiInside = KorvanelTest::ShownColor(cuiFieldInside);
    const uint32_t uiSelection = KorvanelTest::ShownColor(cuiSelection);
    const uint32_t uiInk = KorvanelTest::ShownColor(cuiRunInputInk);

    // Idle: the frame and the glyphs of "Hi" from the edit control's left
    // edge, no selection, no cursor.
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);
    ExpectFrame(rkStart);
    const Box_t kHi = BoxOf(rkStart, uiInside, false);
    ASSERT_FALSE(kHi.Empty());
    EXPECT_GE(kHi.x0, ciFieldX + 2);
    EXPECT_LE(kHi.x0, ciFieldX + 5);
    EXPECT_GT(kHi.x1 - kHi.x0, 8);
    EXPECT_NEAR((kHi.y0 + kHi.y1) / 2.0, ciFieldY + ciFieldH / 2.0, 4.0) << "centred vertically";
    EXPECT_TRUE(BoxOf(rkStart, uiSelection, true).Empty());

    // "Hello" with its "o" selected: the selection's colour behind the last
    // glyph, the cursor a column of ink at the selection's left edge over
    // the selection's whole height.
    const KorvanelTest::CFrame& rkSelected = kRun.Frame("selected");
    ExpectFrame(rkSelected);
    const Box_t kText = BoxOf(rkSelected, uiInside, false);
    const Box_t kSel = BoxOf(rkSelected, uiSelection, true);
    ASSERT_FALSE(kSel.Empty());
    EXPECT_GT(kText.x1 - kText.x0, kHi.x1 - kHi.x0 + 20) << "five glyphs are wider than two";
    EXPECT_GT(kSel.x0, kText.x0 + 20) << "only the last glyph is selected";
    EXPECT_GE(kSel.x1, kText.x1 - 1);
    EXPECT_LT(kSel.x1 - kSel.x0, 14);
    EXPECT_GT(kSel.y1 - kSel.y0, 12) << "a line high";
    unsigned int uiCursorInk = 0;
    for (int y = kSel.y0; y < kSel.y1; ++y) uiCursorInk += rkSelected.Pixel(kSel.x0 - 1, y) == uiInk;
    EXPECT_EQ(uiCursorInk, static_cast<unsigned int>(kSel.y1 - kSel.y0));
    // Selected glyph pixels are drawn over the selection.
    EXPECT_GT(rkSelected.CountOtherThan(uiSelection, kSel.x0, kSel.y0, kSel.x1, kSel.y1), 10u);

    // After the paste: one glyph more, no selection.
    const KorvanelTest::CFrame& rkPasted = kRun.Frame("pasted");
    ExpectFrame(rkPasted);
    const Box_t kPasted = BoxOf(rkPasted, uiInside, false);
    EXPECT_GT(kPasted.x1, kText.x1 + 4);
    EXPECT_EQ(kPasted.x0, kText.x0);
    EXPECT_TRUE(BoxOf(rkPasted, uiSelection, true).Empty());
}
