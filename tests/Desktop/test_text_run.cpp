// Text fields in a running program: the desktop program loads a dialog the
// test wrote with the XML writer (a base text field, a text field and a
// label turned by 90 degrees, in DejaVu Sans through the FreeType wrapper),
// draws it through the Zelm wrapper into its RGB565 screen, and the test
// looks at the screenshot.
#include <gtest/gtest.h>

#include <algorithm>

#include "GUI.h"
#include "GUIBaseTextField.h"
#include "GUITestIDs.h"
#include "GUITextField.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::Box_t;

const char* const cpcTextRunSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiTextRunScreen = 0xFF202020u;
const unsigned int cuiTextRunFieldBack = 0xFF0000C0u;
const unsigned int cuiTextRunInk = 0xFFFFFFFFu;

using TestSupport::Handle;

CGUIObject* TextDialog()
{
    const FontResource_t eFont = static_cast<FontResource_t>(1);
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));

    CGUIBaseTextField* pkBase = new CGUIBaseTextField(pkDialog, 10, 10, 140, 40, Zov_String("Hello"), false,
                                                      cuiTextRunFieldBack, Handle(2));
    pkBase->GetText()->SetFont(eFont);
    pkBase->GetText()->SetTextColor(cuiTextRunInk, cuiTextRunInk, cuiTextRunInk, cuiTextRunInk);
    pkBase->GetText()->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);

    CGUITextField* pkField = new CGUITextField(pkDialog, 10, 70, 140, 100, Zov_String("A text broken into lines"), true,
                                               DUMMY_IMAGE, Handle(3));
    pkField->GetText()->SetFont(eFont);
    pkField->GetText()->SetTextColor(cuiTextRunInk, cuiTextRunInk, cuiTextRunInk, cuiTextRunInk);

    CGUIBaseTextField* pkTurned =
        new CGUIBaseTextField(pkDialog, 200, 10, 60, 200, Zov_String("Turned"), false, 0u, Handle(4));
    pkTurned->GetText()->SetFont(eFont);
    pkTurned->GetText()->SetTextColor(cuiTextRunInk, cuiTextRunInk, cuiTextRunInk, cuiTextRunInk);
    pkTurned->GetText()->SetRotation(CGUICommonEnums::RO_90);
    return pkDialog;
}

} // namespace

TEST(KorvanelTextRun, TextFieldsDrawTheirTextInsideTheirAreas)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiTextRunScreen;
    ASSERT_TRUE(kRun.WriteDialog(&TextDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcTextRunSans), static_cast<FontResource_t>(1), 16,
                                         CFntWrap::FNT_NORMAL, false);
    }));

    float vTurnedWidth = 0.0f, vTurnedHeight = 0.0f;
    unsigned int uiLines = 0;
    kRun.Wait(50).Capture("text").Do([&] {
        CGUIObject* pkTurned = CGUI::GetInstance().GetObjectByID(Handle(4), false);
        CGUIObject* pkField = CGUI::GetInstance().GetObjectByID(Handle(3), false);
        if (pkTurned != nullptr && pkField != nullptr)
        {
            static_cast<CGUIBaseTextField*>(pkTurned)->GetText()->GetRequiredTextSpace(vTurnedWidth, vTurnedHeight);
            uiLines = static_cast<CGUITextField*>(pkField)->GetText()->GetNumberOfLines();
        }
    });
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: ")) << kTrace.m_kLines.size();

    const KorvanelTest::CFrame& rkFrame = kRun.Frame("text");
    ASSERT_EQ(320u, rkFrame.uiWidth);
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiTextRunScreen);
    const uint32_t uiFieldBack = KorvanelTest::ShownColor(cuiTextRunFieldBack);

    // The base field's background fills its rectangle; its text is inked
    // inside it, centred.
    EXPECT_EQ(uiFieldBack, rkFrame.Pixel(11, 11));
    EXPECT_EQ(uiFieldBack, rkFrame.Pixel(148, 48));
    const Box_t kHello = rkFrame.BoxOf(uiFieldBack, false, 10, 10, 150, 50);
    EXPECT_GT(kHello.x1 - kHello.x0, 20);
    EXPECT_NEAR((kHello.x0 + kHello.x1) / 2.0, 80.0, 3.0);
    EXPECT_NEAR((kHello.y0 + kHello.y1) / 2.0, 30.0, 4.0);

    // The text field (no background) breaks its text into lines, inked
    // inside its area only.
    EXPECT_GE(uiLines, 2u);
    const Box_t kLines = rkFrame.BoxOf(uiScreen, false, 10, 70, 150, 170);
    EXPECT_GT(kLines.y1 - kLines.y0, 25);
    EXPECT_LT(kLines.x1, 150);

    // The turned label's ink lies in its box: as wide as a line is high and
    // as high as the text is long, at the area's left and top.
    ASSERT_GT(vTurnedWidth, 20.0f);
    const Box_t kTurned = rkFrame.BoxOf(uiScreen, false, 200, 10, 260, 210);
    EXPECT_GE(kTurned.x0, 200);
    EXPECT_LE(kTurned.x1, 200 + static_cast<int>(vTurnedHeight) + 1);
    EXPECT_GE(kTurned.y0, 10);
    EXPECT_LE(kTurned.y1, 10 + static_cast<int>(vTurnedWidth) + 1);
    EXPECT_GT(kTurned.y1 - kTurned.y0, 2 * (kTurned.x1 - kTurned.x0));

    // Nothing is inked outside the three fields.
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 0, 320, 10));
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 150, 0, 200, 240));
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 260, 0, 320, 240));
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 50, 150, 70));
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 170, 200, 240));
}
