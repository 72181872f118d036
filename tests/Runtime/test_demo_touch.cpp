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

#include <ft2build.h>
#include FT_FREETYPE_H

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
// (24, 76, 260 x 44), which holds the preset "Ondrivel" and shows one mask
// character per letter: along the row through the masks' middle the ink
// runs are eleven, all of one width, where the letters would differ.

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
    ASSERT_EQ(11u, aiRuns.size()) << "the preset's eight and three typed characters, row " << iRow;
    for (size_t i = 1; i < aiRuns.size(); ++i)
    {
        EXPECT_EQ(aiRuns[0], aiRuns[i]) << "the characters are one mask character";
    }
}

// "Show password" (the check box at 300, 82, 240 x 32) shows the preset the
// dialog's file holds: the field's ink is that of "Ondrivel" as FreeType
// draws it in the demo's text font (DejaVu Sans, 16 pixels), each cut to its
// bounding box and laid over the other.

/// Ink as a bitmap cut to its bounding box.
struct InkMask
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<bool> abInk;
    bool At(int iX, int iY) const
    {
        return iX >= 0 && iY >= 0 && iX < iWidth && iY < iHeight && abInk[static_cast<size_t>(iY * iWidth + iX)];
    }
};

InkMask CutToInk(const std::vector<bool>& rkInk, int iWidth, int iHeight)
{
    int iX1 = iWidth, iY1 = iHeight, iX2 = -1, iY2 = -1;
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            if (rkInk[static_cast<size_t>(y * iWidth + x)])
            {
                iX1 = std::min(iX1, x);
                iY1 = std::min(iY1, y);
                iX2 = std::max(iX2, x);
                iY2 = std::max(iY2, y);
            }
        }
    }
    InkMask kMask;
    if (iX2 < 0)
    {
        return kMask;
    }
    kMask.iWidth = iX2 - iX1 + 1;
    kMask.iHeight = iY2 - iY1 + 1;
    for (int y = iY1; y <= iY2; ++y)
    {
        for (int x = iX1; x <= iX2; ++x)
        {
            kMask.abInk.push_back(rkInk[static_cast<size_t>(y * iWidth + x)]);
        }
    }
    return kMask;
}

/// The text as FreeType renders it (coverage of at least 40 %).
InkMask FreeTypeInk(const char* pcText, const char* pcFont, int iPixels)
{
    const int iWidth = 400, iHeight = 3 * iPixels, iBaseline = 2 * iPixels;
    std::vector<bool> abInk(static_cast<size_t>(iWidth * iHeight), false);
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0 || FT_New_Face(pkLibrary, pcFont, 0, &pkFace) != 0 ||
        FT_Set_Pixel_Sizes(pkFace, static_cast<FT_UInt>(iPixels), static_cast<FT_UInt>(iPixels)) != 0)
    {
        ADD_FAILURE() << "FreeType cannot open " << pcFont;
        if (pkLibrary != nullptr) FT_Done_FreeType(pkLibrary);
        return InkMask();
    }
    // Whole pixels from glyph to glyph, as FreeType's small-bitmap cache
    // gives the advances.
    int iPen = 0;
    FT_UInt uiPrevious = 0;
    for (const char* pc = pcText; *pc != 0; ++pc)
    {
        const FT_UInt uiGlyph = FT_Get_Char_Index(pkFace, static_cast<FT_ULong>(static_cast<unsigned char>(*pc)));
        if (uiPrevious != 0 && FT_HAS_KERNING(pkFace))
        {
            FT_Vector kKerning;
            if (FT_Get_Kerning(pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kKerning) == 0)
            {
                iPen += static_cast<int>(kKerning.x >> 6);
            }
        }
        if (FT_Load_Glyph(pkFace, uiGlyph, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) == 0)
        {
            const FT_GlyphSlot pkSlot = pkFace->glyph;
            const FT_Bitmap& rkBitmap = pkSlot->bitmap;
            for (unsigned int y = 0; y < rkBitmap.rows; ++y)
            {
                for (unsigned int x = 0; x < rkBitmap.width; ++x)
                {
                    const int iX = iPen + pkSlot->bitmap_left + static_cast<int>(x);
                    const int iY = iBaseline - pkSlot->bitmap_top + static_cast<int>(y);
                    if (iX >= 0 && iX < iWidth && iY >= 0 && iY < iHeight &&
                        rkBitmap.buffer[y * static_cast<unsigned int>(rkBitmap.pitch) + x] >= 102)
                    {
                        abInk[static_cast<size_t>(iY * iWidth + iX)] = true;
                    }
                }
            }
            iPen += static_cast<int>((pkSlot->advance.x + 32) >> 6);
        }
        uiPrevious = uiGlyph;
    }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    return CutToInk(abInk, iWidth, iHeight);
}

/// The ink of the frame's rectangle (as DemoFrame::CountInk tells it).
InkMask FrameInk(const DemoFrame& rkFrame, int iX1, int iY1, int iX2, int iY2)
{
    const auto Sum = [](uint32_t ui) { return Red(ui) + Green(ui) + Blue(ui); };
    uint32_t uiLight = 0;
    for (int y = iY1; y < iY2; ++y)
    {
        for (int x = iX1; x < iX2; ++x) uiLight = std::max(uiLight, Sum(rkFrame.At(x, y)));
    }
    std::vector<bool> abInk;
    for (int y = iY1; y < iY2; ++y)
    {
        for (int x = iX1; x < iX2; ++x) abInk.push_back(Sum(rkFrame.At(x, y)) + 3 * 96 <= uiLight);
    }
    return CutToInk(abInk, iX2 - iX1, iY2 - iY1);
}

/// The best share of ink pixels the two have in common (intersection over
/// union), laid over each other at their top left corners give or take a pixel.
double InkOverlap(const InkMask& rkA, const InkMask& rkB)
{
    double dBest = 0.0;
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            unsigned int uiBoth = 0, uiEither = 0;
            for (int y = -1; y <= std::max(rkA.iHeight, rkB.iHeight); ++y)
            {
                for (int x = -1; x <= std::max(rkA.iWidth, rkB.iWidth); ++x)
                {
                    const bool bA = rkA.At(x, y);
                    const bool bB = rkB.At(x + dx, y + dy);
                    uiBoth += bA && bB ? 1u : 0u;
                    uiEither += bA || bB ? 1u : 0u;
                }
            }
            if (uiEither > 0) dBest = std::max(dBest, static_cast<double>(uiBoth) / uiEither);
        }
    }
    return dBest;
}

void ShowPasswordCheck(const DemoRunResult& rkRun)
{
    const InkMask kShown = FrameInk(rkRun.kLast, 26, 78, 282, 118);
    const InkMask kExpected = FreeTypeInk("Ondrivel", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    ASSERT_GT(kExpected.iWidth, 40);
    ASSERT_GT(kShown.iWidth, 0) << "the field is empty";
    EXPECT_NEAR(kShown.iWidth, kExpected.iWidth, 3);
    EXPECT_NEAR(kShown.iHeight, kExpected.iHeight, 2);
    EXPECT_GT(InkOverlap(kShown, kExpected), 0.6) << "the field does not show \"Ondrivel\"";
}

// --- Container --------------------------------------------------------------------------------
// The number slider (24, 432, 200 x 32; 1 to 10 entries, 5 at the start)
// dragged to its right end adds entries to the carousel (24, 70, 440 x 260):
// more of its coloured cards show than on the screen left alone.

void ContainerScript(CDemoTouchScript& rkScript)
{
    rkScript.Drag(113, 448, 236, 448).Wait(600);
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
    EXPECT_GT(CardPixels(rkRun.kLast), CardPixels(kBefore.kLast) + 1000u) << "no entry was added";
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
    {"KeyboardShowPassword", "Keyboard",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_KEYBOARD);
         rk.Tap(310, 98).Wait(200);
     },
     ShowPasswordCheck},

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
