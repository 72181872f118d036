// The real demo in the desktop program, looked at in its window as a user
// sees it. The layer screen: the second display layer is see-through until
// its fill starts (no black box), the buttons of the layers the display
// lacks are greyed out, and the alpha slider blends the filled layer over
// the dialog in the window's pixels. F3: the memory figures in a box in the
// title row, beside the title and clear of the menu's arrow, and the memory
// bar along the bottom edge, below every control, measured against the
// board's heap (the desktop's use shows in the colour of the threshold it
// passed).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DemoIDs.h"
#include "DesktopDemoRun.h"
#include "GUIBaseSlider.h"
#include "GUICompositeObject.h"
#include "GUIProfiler.h"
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

/// Names the shown objects under pkObject (itself included) whose
/// rectangles meet kBox, but for those that fill the whole screen (the
/// dialog and its background).
void CollectProfilerOverlaps(const CGUIObject* pkObject, const CGUIRect& kBox, std::string& rkHits)
{
    if (pkObject == nullptr || pkObject->IsInvisible())
    {
        return;
    }
    const CGUIRect kRect = pkObject->GetAbsRect();
    const bool bScreen = kRect.GetX1() <= 0.0f && kRect.GetY1() <= 0.0f && kRect.GetX2() >= 800.0f &&
                         kRect.GetY2() >= 480.0f;
    if (!bScreen && kRect.GetX1() < kBox.GetX2() && kBox.GetX1() < kRect.GetX2() && kRect.GetY1() < kBox.GetY2() &&
        kBox.GetY1() < kRect.GetY2())
    {
        rkHits += " " + std::to_string(pkObject->GetID()) + "@" + std::to_string(static_cast<int>(kRect.GetX1())) + "," +
                  std::to_string(static_cast<int>(kRect.GetY1()));
    }
    if (const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CollectProfilerOverlaps(pkComposite->GetChild(i), kBox, rkHits);
        }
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

TEST(KorvanelDemoProfilerRun, F3ShowsTheMemoryBarBelowTheControlsAndItsBoxInTheTitleRow)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);
    // The profiler's figures change every 500 ms.
    kRun.Pace(20).Wait(300).Capture("start").Key(VK_F3).Wait(1100).Capture("memory");
    kRun.Key(VK_F3).Wait(600).Capture("off");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));

    const CFrame& rkStart = kRun.Frame("start");
    const CFrame& rkMemory = kRun.Frame("memory");
    ASSERT_EQ(480u, rkMemory.uiHeight);
    // The bar: every pixel of the bottom rows in one of its colours, the
    // used part first (green below the warning mark), then the rest in grey.
    const int iBarTop = 480 - static_cast<int>(CMyGUI::MEMORY_BAR_HEIGHT);
    const uint32_t auiBar[] = {ShownColor(0xFF11CC11u), ShownColor(0xFFFFCC44u), ShownColor(0xFFFF1111u),
                               ShownColor(0xFF1111CCu), ShownColor(0xFF888888u)};
    unsigned int uiOther = 0;
    for (int y = iBarTop; y < 480; ++y)
    {
        for (int x = 0; x < 800; ++x)
        {
            bool bBar = false;
            for (uint32_t uiColour : auiBar)
            {
                bBar = bBar || rkMemory.Pixel(x, y) == uiColour;
            }
            uiOther += bBar ? 0u : 1u;
        }
    }
    EXPECT_EQ(0u, uiOther) << "the bar covers the bottom rows";
    // The used part starts at the left edge in the colour of its threshold.
    const uint32_t uiUsed = rkMemory.Pixel(0, 479);
    EXPECT_TRUE(uiUsed == auiBar[0] || uiUsed == auiBar[1] || uiUsed == auiBar[2]) << std::hex << uiUsed;
    // The box: the profiler's grey in the title row, left of the info button.
    const KorvanelTest::Box_t kBox = rkMemory.BoxOf(ShownColor(0xFF888888u), true, 0, 0, 800, iBarTop);
    ASSERT_FALSE(kBox.Empty()) << "no box";
    EXPECT_GE(kBox.x0, 800 - static_cast<int>(CMyGUI::PROFILER_BOX_FROM_RIGHT));
    EXPECT_LT(kBox.x1, 748) << "over the info button";
    EXPECT_LE(kBox.y1, 70) << "below the title row";
    // Nothing else changed: the arrow, the title and every control show.
    EXPECT_EQ(0u, rkMemory.CountChanged(rkStart, 0, kBox.y1, 800, iBarTop));
    EXPECT_EQ(0u, rkMemory.CountChanged(rkStart, 0, 0, kBox.x0, kBox.y1));
    // F3 again takes both away.
    EXPECT_EQ(0u, kRun.Frame("off").CountChanged(rkStart, 0, 0, 800, 480));
}

TEST(KorvanelDemoProfilerRun, F2AndF3TogetherHideNoControlOnAnyScreen)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);
    struct ScreenSeen_t
    {
        unsigned int uiLines = 0;
        CGUIRect kBox;
        std::string kHits;
    };
    const int aiScreens[] = {TestSupport::DEMO_MENU_ANIMATION, TestSupport::DEMO_MENU_CONTROLS,
                             TestSupport::DEMO_MENU_ADVANCED,  TestSupport::DEMO_MENU_DATA,
                             TestSupport::DEMO_MENU_CONTAINER, TestSupport::DEMO_MENU_KEYBOARD,
                             TestSupport::DEMO_MENU_SETTINGS,  TestSupport::DEMO_MENU_PLAYGROUND,
                             TestSupport::DEMO_MENU_LAYER};
    ScreenSeen_t akSeen[9];
    size_t tUsed = 0, tAvailable = 0;
    kRun.Pace(20).Wait(300).Key(VK_F2).Key(VK_F3).Wait(1100).Do([&tUsed, &tAvailable] {
        const CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        tUsed = rkProfiler.GetMemoryUsed();
        tAvailable = rkProfiler.GetMemoryAvailable();
    });
    kRun.Capture("memory");
    for (int i = 0; i < 9; ++i)
    {
        if (i > 0)
        {
            DesktopTest::OpenDemoScreen(kRun, aiScreens[i]);
        }
        ScreenSeen_t& rkSeen = akSeen[i];
        kRun.Wait(600).Do([&rkSeen] {
            const CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
            rkSeen.uiLines = rkProfiler.GetLineCount();
            rkSeen.kBox = rkProfiler.GetBackRect();
            const CGUI& rkRoot = CGUI::GetInstance();
            for (unsigned int c = 0; c < rkRoot.GetNumberOfChildren(); ++c)
            {
                // The menu's icons show only while it is open.
                const CGUIObject* pkChild = rkRoot.GetChild(c);
                if (dynamic_cast<const Menu*>(pkChild) == nullptr)
                {
                    CollectProfilerOverlaps(pkChild, rkSeen.kBox, rkSeen.kHits);
                }
            }
        });
    }
    // The open menu takes the title row: the box stands aside while it is
    // open and comes back when it closes.
    std::string kMenuHits;
    CGUIRect kBoxMenuOpen, kBoxMenuClosed;
    auto kMenuOverlaps = [](const CGUIRect& kBox, std::string& rkHits) {
        const CGUI& rkRoot = CGUI::GetInstance();
        for (unsigned int c = 0; c < rkRoot.GetNumberOfChildren(); ++c)
        {
            if (dynamic_cast<const Menu*>(rkRoot.GetChild(c)) != nullptr)
            {
                CollectProfilerOverlaps(rkRoot.GetChild(c), kBox, rkHits);
            }
        }
    };
    kRun.Tap(TestSupport::DEMO_MENU_TOGGLE_X, TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 300);
    kRun.Do([&] {
        kBoxMenuOpen = CGUIComponentManager::GetInstance().GetProfiler().GetBackRect();
        kMenuOverlaps(kBoxMenuOpen, kMenuHits);
    });
    kRun.Tap(TestSupport::DEMO_MENU_TOGGLE_X, TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 300);
    kRun.Do([&] { kBoxMenuClosed = CGUIComponentManager::GetInstance().GetProfiler().GetBackRect(); });
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));
    EXPECT_EQ("", kMenuHits) << "the box covers these icons of the open menu";
    EXPECT_GE(kBoxMenuOpen.GetX1(), 800.0f);
    EXPECT_EQ(akSeen[8].kBox.GetX1(), kBoxMenuClosed.GetX1());
    EXPECT_LT(kBoxMenuClosed.GetX2(), 800.0f);

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(7u, akSeen[i].uiLines) << "screen " << i;
        EXPECT_GT(akSeen[i].kBox.GetWidth(), 0.0f) << "screen " << i;
        EXPECT_EQ("", akSeen[i].kHits) << "screen " << i << ": the box covers these controls";
    }
    // The bar measures against the board's heap and has a used part.
    EXPECT_EQ(1024u * 1024u, tAvailable);
    EXPECT_GT(tUsed, 0u);
    EXPECT_NE(ShownColor(0xFF888888u), kRun.Frame("memory").Pixel(0, 479)) << "no used part";
}
