// One scripted touch run per demo screen: the firmware program in the board
// simulator, headless, on the demo archive the build generates. Each run
// opens its screen through the menu (tap the toggle, wait for the slide, tap
// the icon, wait for the switch), acts on it, quits; the last frame is
// checked in regions that the generated dialogs place, and the output holds
// no error line.
//
// Each row is one case of a parameterised test, so each screen is a test
// case of its own. Runs are kept short: every wait costs real time.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DemoTouchRun.h"

namespace
{

using TestSupport::CDemoTouchScript;
using TestSupport::DemoFrame;
using TestSupport::DemoRunResult;

/// One screen's run: the script after the start, the dialog it must have
/// loaded, and the checks of the last frame (and of the output).
struct DemoTouchCase
{
    const char* pcName;
    const char* pcDialog;
    std::function<void(CDemoTouchScript&)> kScript;
    std::function<void(const DemoRunResult&)> kCheck;
};

void PrintTo(const DemoTouchCase& rkCase, std::ostream* pkStream)
{
    *pkStream << rkCase.pcName;
}

uint32_t Red(uint32_t ui)
{
    return (ui >> 16) & 0xFF;
}
uint32_t Green(uint32_t ui)
{
    return (ui >> 8) & 0xFF;
}
uint32_t Blue(uint32_t ui)
{
    return ui & 0xFF;
}

// --- Controls ---------------------------------------------------------------------------------
// The colour mixer: the red and the green slider (0 ... 255 over 300 pixels
// from x 40, at y 180 and 220) are dragged from near their start value 0xF5
// to the left end, so the geometry square (360, 180, 112 x 112, 2-pixel
// border) shows the blue that is left, 0xF4.

void ControlsScript(CDemoTouchScript& rkScript)
{
    rkScript.Drag(315, 196, 20, 196).Wait(200).Drag(315, 236, 20, 236).Wait(300);
}

void ControlsCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    EXPECT_GT(rkFrame.Count(366, 186, 466, 286,
                            [](uint32_t ui) { return Blue(ui) > 200 && Red(ui) < 40 && Green(ui) < 40; }),
              9000u)
        << "the mixed colour is not the blue left after red and green went to 0";
}

// --- Data -------------------------------------------------------------------------------------
// The plot (24, 330, 560 x 140; labels in its left 50 pixels, the zero line
// through its middle at y 400) is fed two waves every 500 ms, a sine in blue
// and a cosine in green: after a second the sine's trace leaves the zero line
// upwards and the cosine's, which starts at 10 x cos(90) < 0, runs below it,
// where nothing else of that colour is drawn.

void DataScript(CDemoTouchScript& rkScript)
{
    rkScript.Wait(1000);
}

void DataCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    const auto SineBlue = [](uint32_t ui) { return Blue(ui) > Red(ui) + 80 && Blue(ui) > Green(ui) + 40; };
    const auto CosineGreen = [](uint32_t ui) { return Green(ui) > Red(ui) + 40 && Green(ui) > Blue(ui) + 20; };
    EXPECT_GT(rkFrame.Count(80, 336, 584, 398, SineBlue), 10u) << "no trace of the sine above the zero line";
    EXPECT_GT(rkFrame.Count(80, 402, 584, 466, CosineGreen), 10u) << "no trace of the cosine below the zero line";
}

// --- Layer ------------------------------------------------------------------------------------
// The display has a second layer (ID 2, 160 x 120, RGB565, its chroma key
// 0xFFFF fully transparent): the layer controls show and the "not supported"
// text is hidden. "Layer 2" starts the fill of the second layer, one shade
// every 100 ms; where the layer is shown, its pixels all hold one RGB565
// value whose two bytes are equal, the fill value v in both.

void LayerScript(CDemoTouchScript& rkScript)
{
    // "Layer 2" (the controls start at 24, 76; the buttons at y 70 in them).
    rkScript.Tap(244, 170).Wait(400);
}

/// The colour an RGB565 pixel shows, widened by repeating its top bits.
uint32_t Shown565(uint32_t uiPixel)
{
    const uint32_t uiR5 = (uiPixel >> 11) & 0x1F, uiG6 = (uiPixel >> 5) & 0x3F, uiB5 = uiPixel & 0x1F;
    return (((uiR5 << 3) | (uiR5 >> 2)) << 16) | (((uiG6 << 2) | (uiG6 >> 4)) << 8) | ((uiB5 << 3) | (uiB5 >> 2));
}

void LayerCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    // The layer buttons' labels are inked; the "not supported" line is not.
    EXPECT_GT(rkFrame.CountInk(176, 148, 312, 194), 60u) << "the button \"Layer 2\"";
    EXPECT_EQ(0u, rkFrame.CountInk(24, 205, 776, 255)) << "the \"not supported\" text shows on a display with layers";

    // The shade that fills the most pixels: a fill value v (not the first,
    // black, nor the keyed 0xFFFF) in both bytes of every pixel of it.
    unsigned int uiMost = 0;
    for (uint32_t v = 5; v < 255; v += 5)
    {
        const unsigned int uiCount = rkFrame.CountColor(0, 0, 800, 480, Shown565(v + (v << 8)));
        uiMost = uiCount > uiMost ? uiCount : uiMost;
    }
    EXPECT_GT(uiMost, 1000u) << "no fill of the second layer shows";
}

// --- Settings ---------------------------------------------------------------------------------
// The version text names the framework, the wrapper and the platform; the
// check boxes show the display switches (NEON blitting on, frame rate and
// redrawn areas off).

void SettingsCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    // Two lines of small text in the version field (24, 392, 560 x 70).
    EXPECT_GT(rkFrame.CountInk(24, 392, 584, 462, 64), 400u) << "the version text";

    // The check boxes' icons (left of their labels, 32 pixels each): the
    // blue check mark shows in the selected one only.
    const auto Checked = [&rkFrame](int iRow) {
        return rkFrame.Count(24, 200 + 40 * iRow, 56, 232 + 40 * iRow,
                             [](uint32_t ui) { return Blue(ui) > Red(ui) + 80; });
    };
    EXPECT_GT(Checked(0), 30u) << "NEON blitting is on";
    EXPECT_EQ(0u, Checked(1)) << "the frame rate is off";
    EXPECT_EQ(0u, Checked(2)) << "the redrawn areas are off";
}

// --- Playground -------------------------------------------------------------------------------
// The dialog's three round images: blue, green and grey, 64 x 64 at y 200.

void PlaygroundCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    EXPECT_GT(rkFrame.Count(300, 200, 364, 264, [](uint32_t ui) { return Blue(ui) > Red(ui) + 80; }), 1500u);
    EXPECT_GT(rkFrame.Count(460, 200, 524, 264, [](uint32_t ui) { return Green(ui) > Red(ui) + 60; }), 1500u);
    EXPECT_EQ(0u, rkFrame.Count(620, 200, 684, 264, [](uint32_t ui) {
        return Blue(ui) > Red(ui) + 80 || Green(ui) > Red(ui) + 60;
    })) << "the grey image";
}

// --- Animation --------------------------------------------------------------------------------
// The start dialog: the easing button "linear" drops the red ball (48 x 48)
// in 1000 ms from the top of its lane (40, 76, 120 x 360; the ball at x 36 in
// it) to the lane's bottom, where it rests.

bool BallRed(uint32_t ui)
{
    return Red(ui) > Green(ui) + 100 && Red(ui) > Blue(ui) + 100;
}

void AnimationScript(CDemoTouchScript& rkScript)
{
    // "linear", the tenth easing button (the buttons start at 180, 80).
    rkScript.Tap(400, 363).Wait(1400);
}

void AnimationCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    EXPECT_GT(rkFrame.Count(76, 388, 124, 436, BallRed), 800u) << "the ball rests at the lane's bottom";
    EXPECT_EQ(0u, rkFrame.Count(40, 76, 160, 380, BallRed)) << "nothing of the ball above";
}

// --- Advanced ---------------------------------------------------------------------------------
// The clock's text field (300, 250, 160 x 32) shows the clock's time from
// the opening on.

void AdvancedCheck(const DemoRunResult& rkRun)
{
    EXPECT_GT(rkRun.kLast.CountInk(300, 250, 460, 282), 60u) << "the clock's time";
}

// --- Keyboard ---------------------------------------------------------------------------------
// The on-screen keyboard (24, 252, 752 x 222; five rows of keys, the letters
// "q" to "p" in the second, ten keys a row) types into the password field
// (24, 76, 260 x 44), which shows one mask character per letter: along the
// row through the masks' middle the ink runs are three, all of one width,
// where the letters "q", "w" and "e" would differ.

void KeyboardScript(CDemoTouchScript& rkScript)
{
    for (int iKey = 0; iKey < 3; ++iKey)
    {
        rkScript.Tap(24 + 752 * (2 * iKey + 1) / 20, 252 + 222 * 3 / 10).Wait(100);
    }
}

/// The widths of the ink runs along row iY from iX1 to iX2 (ink as in
/// DemoFrame::CountInk, against the lightest pixel of the row).
std::vector<int> InkRuns(const DemoFrame& rkFrame, int iY, int iX1, int iX2)
{
    const auto Sum = [](uint32_t ui) { return Red(ui) + Green(ui) + Blue(ui); };
    uint32_t uiLight = 0;
    for (int x = iX1; x < iX2; ++x)
    {
        uiLight = std::max(uiLight, Sum(rkFrame.At(x, iY)));
    }
    std::vector<int> aiRuns;
    int iRun = 0;
    for (int x = iX1; x <= iX2; ++x)
    {
        if (x < iX2 && Sum(rkFrame.At(x, iY)) + 3 * 96 <= uiLight)
        {
            ++iRun;
        }
        else if (iRun > 0)
        {
            aiRuns.push_back(iRun);
            iRun = 0;
        }
    }
    return aiRuns;
}

void KeyboardCheck(const DemoRunResult& rkRun)
{
    const DemoFrame& rkFrame = rkRun.kLast;
    // The row of the field (inside its border) with the most ink.
    int iRow = 0;
    unsigned int uiMost = 0;
    for (int y = 78; y < 118; ++y)
    {
        const unsigned int uiInk = rkFrame.CountInk(26, y, 282, y + 1);
        iRow = uiInk > uiMost ? y : iRow;
        uiMost = std::max(uiMost, uiInk);
    }
    const std::vector<int> aiRuns = InkRuns(rkFrame, iRow, 26, 282);
    ASSERT_EQ(3u, aiRuns.size()) << "three characters in the field, row " << iRow;
    EXPECT_EQ(aiRuns[0], aiRuns[1]) << "the characters are one mask character";
    EXPECT_EQ(aiRuns[0], aiRuns[2]) << "the characters are one mask character";
}

// --- Container --------------------------------------------------------------------------------
// The number slider (24, 432, 200 x 32; 1 to 10 entries, 5 at the start)
// dragged to its left end takes the carousel (24, 70, 440 x 260) down to
// one entry: fewer of its coloured cards show than on the screen left alone.

void ContainerScript(CDemoTouchScript& rkScript)
{
    rkScript.Drag(113, 448, 10, 448).Wait(600);
}

unsigned int CardPixels(const DemoFrame& rkFrame)
{
    return rkFrame.Count(24, 70, 464, 330, [](uint32_t ui) {
        const uint32_t uiMax = std::max(Red(ui), std::max(Green(ui), Blue(ui)));
        const uint32_t uiMin = std::min(Red(ui), std::min(Green(ui), Blue(ui)));
        return uiMax > uiMin + 80;
    });
}

void ContainerCheck(const DemoRunResult& rkRun)
{
    CDemoTouchScript kAlone;
    kAlone.OpenScreen(TestSupport::DEMO_MENU_CONTAINER).Wait(600).Quit();
    const DemoRunResult kBefore = TestSupport::RunDemoTouch(kAlone);
    ASSERT_EQ(0, kBefore.iStatus) << kBefore.kOutput;
    EXPECT_LT(CardPixels(rkRun.kLast) + 1000u, CardPixels(kBefore.kLast)) << "no entry was taken away";
}

const DemoTouchCase s_akCases[] = {
    // Animation (the start dialog: no menu tap).
    {"Animation", "Animation", AnimationScript, AnimationCheck},

    // Controls.
    {"Controls", "Controls",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_CONTROLS);
         ControlsScript(rk);
     },
     ControlsCheck},

    // Advanced.
    {"Advanced", "Advanced", [](CDemoTouchScript& rk) { rk.OpenScreen(TestSupport::DEMO_MENU_ADVANCED); },
     AdvancedCheck},

    // Data.
    {"Data", "Data",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_DATA);
         DataScript(rk);
     },
     DataCheck},

    // Container.
    {"Container", "Container",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_CONTAINER);
         ContainerScript(rk);
     },
     ContainerCheck},

    // Keyboard.
    {"Keyboard", "Keyboard",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_KEYBOARD);
         KeyboardScript(rk);
     },
     KeyboardCheck},

    // Settings.
    {"Settings", "Settings",
     [](CDemoTouchScript& rk) { rk.OpenScreen(TestSupport::DEMO_MENU_SETTINGS); }, SettingsCheck},
    {"Playground", "Playground",
     [](CDemoTouchScript& rk) { rk.OpenScreen(TestSupport::DEMO_MENU_PLAYGROUND); }, PlaygroundCheck},
    {"Layer", "Layer",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_LAYER);
         LayerScript(rk);
     },
     LayerCheck},
};

class DemoTouch : public ::testing::TestWithParam<DemoTouchCase>
{
};

TEST_P(DemoTouch, RunsTheScreenByTouchAndShowsIt)
{
    const DemoTouchCase& rkCase = GetParam();
    CDemoTouchScript kScript;
    rkCase.kScript(kScript);
    kScript.Quit();
    const DemoRunResult kRun = TestSupport::RunDemoTouch(kScript);
    ASSERT_EQ("", kRun.kError) << kRun.kOutput;
    ASSERT_EQ(0, kRun.iStatus) << kRun.kOutput;
    ASSERT_TRUE(kRun.Opened(rkCase.pcDialog)) << "the menu did not open " << rkCase.pcDialog << "\n" << kRun.kOutput;
    // The demo runs without a single error.
    const size_t tError = kRun.kOutput.find("ERROR:");
    EXPECT_EQ(std::string::npos, tError) << kRun.kOutput.substr(tError == std::string::npos ? 0 : tError, 200);
    ASSERT_EQ(800u, kRun.kLast.uiWidth);
    ASSERT_EQ(480u, kRun.kLast.uiHeight);
    rkCase.kCheck(kRun);
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoTouch, ::testing::ValuesIn(s_akCases),
                         [](const ::testing::TestParamInfo<DemoTouchCase>& rkInfo) {
                             return std::string(rkInfo.param.pcName);
                         });

} // namespace

#endif
