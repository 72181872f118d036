// The real demo in the desktop program, looked at in its window as a user
// sees it. The layer screen: the second display layer is see-through until
// its fill starts (no black box), the buttons of the layers the display
// lacks are greyed out, and the alpha slider blends the filled layer over
// the dialog in the window's pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "DemoIDs.h"
#include "DesktopDemoRun.h"
#include "GUIBaseSlider.h"
#include "GUIValue.h"
#include "MyGUI.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::CFrame;
using KorvanelTest::ShownColor;

/// The layer screen's second layer: its container at 200, 256 (160 x 120),
/// its button "Layer 2" around 244, 171; the slider sets the layers' alpha.
const int ciLayerX0 = 200, ciLayerY0 = 256, ciLayerX1 = 360, ciLayerY1 = 376;
const int ciLayer2ButtonX = 244, ciLayer2ButtonY = 171;

/// The 565 value of a colour the window shows (its channels rounded back).
unsigned int Back565(uint32_t uiRGB)
{
    const unsigned int r = (uiRGB >> 16) & 255u, g = (uiRGB >> 8) & 255u, b = uiRGB & 255u;
    return ((r * 31u + 127u) / 255u) << 11 | ((g * 63u + 127u) / 255u) << 5 | ((b * 31u + 127u) / 255u);
}

/// What the window shows for uiOver blended with alpha a over uiUnder, both
/// as the window showed them: mixed per 8-bit channel, rounded, stored in
/// 565 and shown again.
uint32_t BlendShown(uint32_t uiOver, uint32_t uiUnder, unsigned int a)
{
    uint32_t uiMix = 0;
    for (int iShift = 0; iShift < 24; iShift += 8)
    {
        const unsigned int cs = (uiOver >> iShift) & 255u, cd = (uiUnder >> iShift) & 255u;
        uiMix |= ((cs * a + cd * (255u - a) + 127u) / 255u) << iShift;
    }
    const unsigned int uw = Back565(uiMix);
    const unsigned int r = (uw >> 11) & 31u, g = (uw >> 5) & 63u, b = uw & 31u;
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

void SetLayerAlpha(int iAlpha)
{
    if (CGUIBaseSlider* pkSlider = KorvanelTest::Find<CGUIBaseSlider>(SLIDER_HORIZONTAL))
    {
        pkSlider->SetValue(CGUIValue(iAlpha));
    }
}

void HideLayer2(bool bHidden)
{
    if (CGUIObject* pkLayer = KorvanelTest::Find<CGUIObject>(OBJ_LAYER2))
    {
        pkLayer->SetInvisible(bHidden);
    }
}

} // namespace

TEST(KorvanelDemoLayerRun, TheLayerIsSeeThroughUntilFilledAndItsAlphaBlendsInTheWindow)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);
    bool abGreyed[4] = {false, false, false, false};
    kRun.Pace(20).Wait(300);
    DesktopTest::OpenDemoScreen(kRun, TestSupport::DEMO_MENU_LAYER).Capture("before");
    kRun.Do([&abGreyed] {
        const ObjectHandle_t aeButtons[] = {BTN_LAYER1, BTN_LAYER2, BTN_LAYER3, BTN_LAYER4};
        for (int i = 0; i < 4; ++i)
        {
            const CGUIObject* pkButton = KorvanelTest::Find<CGUIObject>(aeButtons[i]);
            abGreyed[i] = pkButton != nullptr && pkButton->IsGrayedOut();
        }
    });
    // The dialog without the layer, to compare with.
    kRun.Do([] { HideLayer2(true); }).Wait(100).Capture("hidden").Do([] { HideLayer2(false); }).Wait(100);
    // Started, it shows a new shade on every frame; stopped again, the
    // layer keeps its last shade.
    kRun.Tap(ciLayer2ButtonX, ciLayer2ButtonY).Wait(150).Capture("running").Wait(150).Capture("running later");
    kRun.Tap(ciLayer2ButtonX, ciLayer2ButtonY).Wait(150);
    kRun.Capture("opaque");
    kRun.Do([] { SetLayerAlpha(128); }).Wait(100).Capture("half");
    kRun.Do([] { SetLayerAlpha(0); }).Wait(100).Capture("clear");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));

    // The display has layers 0 (main) and 2: the others are greyed out.
    EXPECT_TRUE(abGreyed[0]);
    EXPECT_FALSE(abGreyed[1]);
    EXPECT_TRUE(abGreyed[2]);
    EXPECT_TRUE(abGreyed[3]);

    const CFrame& rkBefore = kRun.Frame("before");
    const CFrame& rkHidden = kRun.Frame("hidden");
    const CFrame& rkOpaque = kRun.Frame("opaque");
    const CFrame& rkHalf = kRun.Frame("half");
    const CFrame& rkClear = kRun.Frame("clear");
    ASSERT_EQ(800u, rkBefore.uiWidth);
    EXPECT_EQ(0u, rkBefore.CountOf(0x000000u, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1)) << "a black box";
    EXPECT_EQ(0u, rkBefore.CountChanged(rkHidden, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1))
        << "the unfilled layer shows the dialog under it";

    // Running: the window shows each shade the layer is filled with, whichever
    // of its two buffers the fill went to.
    const CFrame& rkRunning = kRun.Frame("running");
    const CFrame& rkLater = kRun.Frame("running later");
    EXPECT_GT(rkRunning.CountChanged(rkHidden, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1), 15000u);
    EXPECT_GT(rkLater.CountChanged(rkRunning, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1), 15000u);

    // Filled, at alpha 255: one shade over the whole layer, not the dialog.
    const uint32_t uiShade = rkOpaque.Pixel(ciLayerX0 + 5, ciLayerY0 + 5);
    EXPECT_EQ(0u, rkOpaque.CountOtherThan(uiShade, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1));
    EXPECT_GT(rkOpaque.CountChanged(rkHidden, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1), 15000u);
    // At 128 every pixel mixes the shade with the dialog under it; at 0 the
    // dialog shows alone.
    unsigned int uiWrong = 0;
    for (int y = ciLayerY0; y < ciLayerY1; ++y)
    {
        for (int x = ciLayerX0; x < ciLayerX1; ++x)
        {
            uiWrong += rkHalf.Pixel(x, y) != BlendShown(uiShade, rkHidden.Pixel(x, y), 128) ? 1u : 0u;
        }
    }
    EXPECT_EQ(0u, uiWrong);
    EXPECT_EQ(0u, rkClear.CountChanged(rkHidden, ciLayerX0, ciLayerY0, ciLayerX1, ciLayerY1));
    // Above and below the layer the dialog shows as it is.
    EXPECT_EQ(0u, rkHalf.CountChanged(rkHidden, 0, 200, 800, ciLayerY0));
    EXPECT_EQ(0u, rkHalf.CountChanged(rkHidden, 0, ciLayerY1, 800, 480));
}
