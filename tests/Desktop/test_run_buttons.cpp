// Buttons and images in a running program: the desktop program loads a
// dialog the test wrote with the XML writer (an image button with a normal
// and a pressed face and a label, a base button, an image control with a
// tiled image), its images and font from resource lists, and a finger that
// presses and releases the image button; the screenshots show the normal
// face, the pressed one while the button is held and the highlighted one
// while the pointer rests on it (over the focussed state), and the tiles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUITestIDs.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const char* const cpcSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunButtonsScreen = 0xFF202020u;
const uint32_t cuiNormal = 0x3060C0;
const uint32_t cuiPressed = 0xC06030;
const uint32_t cuiHighlighted = 0x30C060;

using TestSupport::Handle;
using TestSupport::Image;

/// The 4 x 4 tile: a quarter each of four colours.
uint32_t Tile(unsigned int x, unsigned int y)
{
    static const uint32_t auiQuarters[4] = {0xF8FCF8, 0x00FC00, 0xF800F8, 0x0000F8};
    return auiQuarters[(x / 2) + 2 * (y / 2)];
}

CGUIObject* ButtonDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIButton* pkButton = new CGUIButton(pkDialog, 20, 20, 120, 40, Zov_String("Press"), CGUICommandPtr(), Handle(2));
    pkButton->SetImages(Image(1), Image(2), Image(5), DUMMY_IMAGE, Image(1));
    pkButton->GetLabel()->SetFont(static_cast<FontResource_t>(1));
    pkButton->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    new CGUIBaseButton(pkDialog, 20, 80, 120, 40, Zov_String(), CGUICommandPtr(), Handle(3));
    CGUIImage* pkTiles = new CGUIImage(pkDialog, 180, 20, 30, 18, Image(3), false, Handle(4));
    pkTiles->SetBlitType(CGUIImage::IBT_TILED);
    return pkDialog;
}

} // namespace

TEST(KorvanelButtonRun, TheButtonShowsItsPressedFaceWhileHeldAndTheImageItsTiles)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunButtonsScreen;
    ASSERT_TRUE(kRun.WriteDialog(&ButtonDialog));
    ASSERT_TRUE(kRun.WriteSolidBmp("normal.bmp", 8, 8, cuiNormal));
    ASSERT_TRUE(kRun.WriteSolidBmp("pressed.bmp", 8, 8, cuiPressed));
    ASSERT_TRUE(kRun.WriteSolidBmp("highlighted.bmp", 8, 8, cuiHighlighted));
    ASSERT_TRUE(kRun.WriteBmp("tile.bmp", 4, 4, &Tile));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterImageResource(Zov_String("normal.bmp"), Image(1), false);
        rkResources.RegisterImageResource(Zov_String("pressed.bmp"), Image(2), false);
        rkResources.RegisterImageResource(Zov_String("tile.bmp"), Image(3), false);
        rkResources.RegisterImageResource(Zov_String("highlighted.bmp"), Image(5), false);
        rkResources.RegisterFontResource(Zov_String(cpcSans), static_cast<FontResource_t>(1), 16,
                                         CFntWrap::FNT_NORMAL, false);
    }));

    // The framework's standard properties (the default colours among them),
    // as a designed GUI's properties file brings them.
    ASSERT_TRUE(kRun.WriteStandardProperties());

    kRun.Wait(50).Capture("normal").Down(80, 40).Wait(50).Capture("pressed").Up(80, 40).Wait(50).Capture("released");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunButtonsScreen);
    struct
    {
        const char* pcFrame;
        uint32_t uiFace;
    } akFrames[] = {{"normal", cuiNormal}, {"pressed", cuiPressed}, {"released", cuiHighlighted}};
    for (const auto& rkFrame : akFrames)
    {
        SCOPED_TRACE(rkFrame.pcFrame);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rkFrame.pcFrame);
        ASSERT_EQ(320u, rkShot.uiWidth);
        const uint32_t uiFace = KorvanelTest::ShownColor(0xFF000000u | rkFrame.uiFace);
        // The face fills the button's corners; the white label lies in its middle.
        EXPECT_EQ(uiFace, rkShot.Pixel(20, 20));
        EXPECT_EQ(uiFace, rkShot.Pixel(139, 59));
        EXPECT_EQ(uiScreen, rkShot.Pixel(19, 20));
        EXPECT_EQ(uiScreen, rkShot.Pixel(140, 59));
        EXPECT_GT(rkShot.CountOtherThan(uiFace, 50, 25, 110, 55), 30u);
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiFace, 20, 20, 140, 24));
    }

    const KorvanelTest::CFrame& rkShot = kRun.Frame("released");
    // The base button: the default colour fills the capsule's middle and
    // ends, not its corners.
    const uint32_t uiDefault = KorvanelTest::ShownColor(0xFFADADADu);
    EXPECT_EQ(uiDefault, rkShot.Pixel(80, 100));
    EXPECT_EQ(uiDefault, rkShot.Pixel(21, 100));
    EXPECT_EQ(uiDefault, rkShot.Pixel(138, 100));
    EXPECT_EQ(uiScreen, rkShot.Pixel(20, 80));
    EXPECT_EQ(uiScreen, rkShot.Pixel(139, 119));
    // The tiles repeat from the control's corner and end at its edges.
    unsigned int uiWrong = 0;
    for (int y = 18; y < 40; ++y)
    {
        for (int x = 178; x < 212; ++x)
        {
            const bool bInside = x >= 180 && x < 210 && y >= 20 && y < 38;
            const uint32_t uiExpected =
                bInside ? KorvanelTest::ShownColor(0xFF000000u | Tile((x - 180) % 4, (y - 20) % 4)) : uiScreen;
            uiWrong += rkShot.Pixel(x, y) != uiExpected;
        }
    }
    EXPECT_EQ(0u, uiWrong);
}
