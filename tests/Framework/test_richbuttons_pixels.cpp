// A blend button and an image stack in real pixels: a dialog written with the
// XML writer and loaded through the factory, drawn by the Zelm wrapper into
// an RGB565 layer on the virtual clock. Halfway through its fade the button
// shows the pressed image over the normal one, each mixed by its own alpha
// (the 5-6-5 mix written out in tests/support); the stack shows its front
// image at the static scale about its centre, and nothing around it. A
// longer blend set on the button at rest leaves it at rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUIBlendButton.h"
#include "GUICompositeObject.h"
#include "GUIImageStack.h"
#include "GUITimer.h"

#include "GUIControlTestHelpers.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "RGB565Mix.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiRichbuttonsPixelsScreen = 0x102030;
const uint32_t cuiRichbuttonsPixelsNormal = 0xF80000;
const uint32_t cuiRichbuttonsPixelsPressed = 0x0000F8;
const uint32_t cuiFront = 0x00FC00;
const uint32_t cuiBack = 0xF8FC00;

CGUIObject* RichbuttonsPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 200, 100, static_cast<ObjectHandle_t>(1));
    CGUIBlendButton* pkButton = new CGUIBlendButton(pkDialog, 10, 10, 40, 20, Zov_String(), CGUICommandPtr(),
                                                    static_cast<ObjectHandle_t>(2));
    pkButton->SetImages(static_cast<ImageResource_t>(1), static_cast<ImageResource_t>(2), DUMMY_IMAGE, DUMMY_IMAGE,
                        DUMMY_IMAGE);
    CGUIImageStack* pkStack = new CGUIImageStack(pkDialog, 100, 10, 80, 80, 400, static_cast<ObjectHandle_t>(3));
    Zov_TArray<ImageResource_t> aImages(2);
    aImages[0] = static_cast<ImageResource_t>(3);
    aImages[1] = static_cast<ImageResource_t>(4);
    pkStack->SetImages(aImages);
    return pkDialog;
}

TEST(RichButtonPixels, ABlendHalfwayAndTheStackAtRest)
{
    CPixelHarness kHarness(200, 100);
    kHarness.UseStandardControls(false);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.SetStepMode(true);
    rkTimer.SetStepDuration(25);
    kHarness.Images().Add(1, 40, 20, cuiRichbuttonsPixelsNormal);
    kHarness.Images().Add(2, 40, 20, cuiRichbuttonsPixelsPressed);
    kHarness.Images().Add(3, 8, 8, cuiFront);
    kHarness.Images().Add(4, 8, 8, cuiBack);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(RichbuttonsPixelsDialog());
    CGUIObject* pkButton = pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(2), false);
    ASSERT_NE(pkButton, nullptr);

    // The first drawing shows the normal image at once; its blend runs out.
    kHarness.Clear(cuiRichbuttonsPixelsScreen);
    kHarness.Redraw();
    EXPECT_EQ(kHarness.PixelRGB(10, 10), Shown(cuiRichbuttonsPixelsNormal));
    for (int i = 0; i < 10; ++i)
    {
        rkTimer.NextTick();
        rkTimer.Process();
    }
    // Pressed, halfway: the normal image at 128 over the screen, the
    // pressed one at 127 over that.
    SetVisualState(pkButton, true, false, false);
    kHarness.Clear(cuiRichbuttonsPixelsScreen);
    kHarness.Redraw();
    EXPECT_EQ(kHarness.PixelRGB(20, 15), Shown(cuiRichbuttonsPixelsNormal));
    for (int i = 0; i < 5; ++i)
    {
        rkTimer.NextTick();
        rkTimer.Process();
    }
    kHarness.Clear(cuiRichbuttonsPixelsScreen);
    kHarness.Redraw();
    const uint32_t uiMixed =
        From565(Mix565(Mix565(To565(cuiRichbuttonsPixelsScreen), To565(cuiRichbuttonsPixelsNormal), 128),
                       To565(cuiRichbuttonsPixelsPressed), 127));
    unsigned int uiWrong = 0;
    for (unsigned int y = 8; y < 32; ++y)
    {
        for (unsigned int x = 8; x < 52; ++x)
        {
            const bool bInside = x >= 10 && x < 50 && y >= 10 && y < 30;
            uiWrong += kHarness.PixelRGB(x, y) != (bInside ? uiMixed : Shown(cuiRichbuttonsPixelsScreen)) ? 1u : 0u;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    kHarness.DumpIfFailed("blend");

    // At rest on the pressed image, a longer blend leaves it at rest: the
    // pressed image alone, not a mix with the normal one.
    for (int i = 0; i < 5; ++i)
    {
        rkTimer.NextTick();
        rkTimer.Process();
    }
    static_cast<CGUIBlendButton*>(pkButton)->SetBlendDuration(1000);
    kHarness.Clear(cuiRichbuttonsPixelsScreen);
    kHarness.Redraw();
    uiWrong = 0;
    for (unsigned int y = 10; y < 30; ++y)
    {
        for (unsigned int x = 10; x < 50; ++x)
        {
            uiWrong += kHarness.PixelRGB(x, y) != Shown(cuiRichbuttonsPixelsPressed) ? 1u : 0u;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    EXPECT_FALSE(static_cast<CGUIBlendButton*>(pkButton)->IsAnimating());
    kHarness.DumpIfFailed("blend at rest");
    SetVisualState(nullptr, false, false, false);

    // The stack at rest: the front image alone at half the control's
    // size (40 x 40) about its centre (140, 50).
    uiWrong = 0;
    for (unsigned int y = 8; y < 92; ++y)
    {
        for (unsigned int x = 98; x < 182; ++x)
        {
            const bool bInside = x >= 120 && x < 160 && y >= 30 && y < 70;
            uiWrong += kHarness.PixelRGB(x, y) != Shown(bInside ? cuiFront : cuiRichbuttonsPixelsScreen) ? 1u : 0u;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    kHarness.DumpIfFailed("stack");

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
