// Buttons and the image control in real pixels: a dialog written with the XML
// writer and loaded through the factory, drawn by the Zelm wrapper into an
// RGB565 layer with DejaVu Sans, normal and pressed; colours checked against
// the fake images' own pixel formulas and the default colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiButtonPixelsScreen = 0x102030;
const uint32_t cuiNormal = 0xF80000;
const uint32_t cuiPressed = 0x0000F8;

/// The 4 x 4 tile of the image control: a quarter each of four colours.
uint32_t Tile(unsigned int x, unsigned int y)
{
    static const uint32_t auiQuarters[4] = {0xF8FCF8, 0x00FC00, 0xF800F8, 0x000000};
    return auiQuarters[(x / 2) + 2 * (y / 2)];
}

CGUIObject* ButtonPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 200, 100, static_cast<ObjectHandle_t>(1));
    CGUIButton* pkButton = new CGUIButton(pkDialog, 10, 10, 80, 30, Zov_String("OK"), CGUICommandPtr(),
                                          static_cast<ObjectHandle_t>(2));
    pkButton->SetImages(static_cast<ImageResource_t>(1), static_cast<ImageResource_t>(2), DUMMY_IMAGE, DUMMY_IMAGE,
                        DUMMY_IMAGE);
    pkButton->GetLabel()->SetFont(static_cast<FontResource_t>(CPixelHarness::FONT_SANS));
    pkButton->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    new CGUIBaseButton(pkDialog, 100, 10, 80, 30, Zov_String(), CGUICommandPtr(), static_cast<ObjectHandle_t>(3));
    CGUIImage* pkImage = new CGUIImage(pkDialog, 10, 60, 22, 10, static_cast<ImageResource_t>(3), false,
                                       static_cast<ObjectHandle_t>(4));
    pkImage->SetBlitType(CGUIImage::IBT_TILED);
    return pkDialog;
}

TEST(ButtonPixels, AWrittenDialogDrawsItsStatesImagesCapsuleAndTiles)
{
    CPixelHarness kHarness(200, 100);
    kHarness.UseStandardControls(false);
    kHarness.Images().Add(1, 8, 8, cuiNormal);
    kHarness.Images().Add(2, 8, 8, cuiPressed);
    kHarness.Images().Add(3, 4, 4, &Tile);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(ButtonPixelsDialog());
    CTestRoot& kRoot = *pkRoot;
    CGUIObject* pkButton = kRoot.GetObjectByID(static_cast<ObjectHandle_t>(2), false);
    CGUIObject* pkBase = kRoot.GetObjectByID(static_cast<ObjectHandle_t>(3), false);
    ASSERT_NE(pkButton, nullptr);
    ASSERT_NE(pkBase, nullptr);

    for (bool bPressed : {false, true})
    {
        SCOPED_TRACE(bPressed ? "pressed" : "normal");
        SetVisualState(pkButton, bPressed, false, false);
        kHarness.Clear(cuiButtonPixelsScreen);
        kHarness.Redraw();
        kHarness.DumpIfFailed(bPressed ? "pressed" : "normal");

        // The state image fills the button; the label is inked white in
        // its middle; nothing is drawn around it.
        const uint32_t uiFill = Shown(bPressed ? cuiPressed : cuiNormal);
        EXPECT_EQ(kHarness.PixelRGB(10, 10), uiFill);
        EXPECT_EQ(kHarness.PixelRGB(89, 39), uiFill);
        EXPECT_EQ(kHarness.PixelRGB(9, 10), Shown(cuiButtonPixelsScreen));
        EXPECT_EQ(kHarness.PixelRGB(90, 39), Shown(cuiButtonPixelsScreen));
        const CGUIRect kLabel = kHarness.InkBox(uiFill, CGUIRect(10, 10, 90, 40));
        ASSERT_TRUE(kLabel.IsComprehensive());
        EXPECT_NEAR((kLabel.GetX1() + kLabel.GetX2()) / 2.0f, 50.0f, 2.0f);
        EXPECT_NEAR((kLabel.GetY1() + kLabel.GetY2()) / 2.0f, 25.0f, 3.0f);
        EXPECT_EQ(kHarness.InkBox(Shown(cuiButtonPixelsScreen), CGUIRect(0, 0, 200, 10)).IsComprehensive(), false);
    }
    SetVisualState(nullptr, false, false, false);

    // The base button's capsule in the default colour: the corners stay
    // free, the middle and the ends of the centre line are filled.
    const uint32_t uiDefault = Shown(0xADADAD);
    EXPECT_EQ(kHarness.PixelRGB(140, 25), uiDefault);
    EXPECT_EQ(kHarness.PixelRGB(101, 25), uiDefault);
    EXPECT_EQ(kHarness.PixelRGB(178, 25), uiDefault);
    EXPECT_EQ(kHarness.PixelRGB(100, 10), Shown(cuiButtonPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(179, 39), Shown(cuiButtonPixelsScreen));
    // Pressed: the inner capsule in the highlight colour, a rim of the
    // pressed colour.
    SetVisualState(pkBase, true, false, false);
    kHarness.Clear(cuiButtonPixelsScreen);
    kHarness.Redraw();
    EXPECT_EQ(kHarness.PixelRGB(140, 25), Shown(0xDFDFDF));
    EXPECT_EQ(kHarness.PixelRGB(140, 10), Shown(0x3D3D3D));
    EXPECT_EQ(kHarness.PixelRGB(140, 39), Shown(0x3D3D3D));
    SetVisualState(nullptr, false, false, false);

    // The tiles repeat the image from the control's corner and are cut at
    // its edges (22 x 10: five and a half columns, two and a half rows).
    unsigned int uiWrong = 0;
    for (unsigned int y = 58; y < 72; ++y)
    {
        for (unsigned int x = 8; x < 34; ++x)
        {
            const bool bInside = x >= 10 && x < 32 && y >= 60 && y < 70;
            const uint32_t uiExpected =
                bInside ? Shown(Tile((x - 10) % 4, (y - 60) % 4)) : Shown(cuiButtonPixelsScreen);
            if (kHarness.PixelRGB(x, y) != uiExpected) ++uiWrong;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    kHarness.DumpIfFailed("tiles");

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
