// One scripted touch run per demo screen: the firmware program in the board
// simulator, headless, on the demo archive the build generates. Each run
// opens its screen through the menu (tap the toggle, wait for the slide, tap
// the icon, wait for the switch), acts on it, quits; the last frame is
// checked in regions that the generated dialogs place, and the output holds
// no error line.
//
// Each row is one case of a parameterised test, so each screen is a test
// case of its own. The program runs on the simulator's virtual time, so a
// wait costs only the work the program does meanwhile.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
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
// value whose two bytes are equal, the fill value v in both. The other
// layers' buttons start nothing: the display lacks them.

void LayerScript(CDemoTouchScript& rkScript)
{
    // "Layer 2" (the controls start at 24, 76; the buttons at y 70 in them),
    // after a look at the screen before.
    rkScript.Shot().Tap(244, 170).Wait(400);
}

/// The colour an RGB565 pixel shows, widened by repeating its top bits.
uint32_t Shown565(uint32_t uiPixel)
{
    const uint32_t uiR5 = (uiPixel >> 11) & 0x1F, uiG6 = (uiPixel >> 5) & 0x3F, uiB5 = uiPixel & 0x1F;
    return (((uiR5 << 3) | (uiR5 >> 2)) << 16) | (((uiG6 << 2) | (uiG6 >> 4)) << 8) | ((uiB5 << 3) | (uiB5 >> 2));
}

void LayerCheck(const DemoRunResult& rkRun)
{
    // Before the fill: the second layer (its container at 200, 256) starts
    // see-through, not as a black box; the buttons of the main layer 1 and of
    // the missing layers 3 and 4 are greyed out (no dark label).
    ASSERT_EQ(1u, rkRun.kShots.size());
    const DemoFrame& rkBefore = rkRun.kShots[0];
    EXPECT_EQ(0u, rkBefore.Count(200, 256, 360, 376, [](uint32_t ui) { return Red(ui) + Green(ui) + Blue(ui) < 60; }))
        << "the second layer is black before its fill";
    EXPECT_GT(rkBefore.CountInk(176, 148, 312, 194), 60u) << "the button \"Layer 2\"";
    for (int iButton : {0, 2, 3})
    {
        EXPECT_EQ(0u, rkBefore.CountInk(26 + 150 * iButton, 148, 162 + 150 * iButton, 194)) << "Layer " << iButton + 1;
    }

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
// the opening on. The calendar (24, 80, 260 x 230: two rows of 30 over a
// grid of 7 x 6 cells) opens on 17 April 2021 (the 1st a Thursday, weeks from
// Monday); a tap on the 15th marks it with the marker's accent rim, and the
// 17th loses it.

const int CALENDAR_X = 24, CALENDAR_GRID_Y = 140;
const float CALENDAR_CELL_W = 260.0f / 7.0f, CALENDAR_CELL_H = 170.0f / 6.0f;

void AdvancedScript(CDemoTouchScript& rkScript)
{
    // The 15th: column 3, row 2.
    rkScript.Tap(CALENDAR_X + static_cast<int>(3.5f * CALENDAR_CELL_W),
                 CALENDAR_GRID_Y + static_cast<int>(2.5f * CALENDAR_CELL_H))
        .Wait(300);
}

void AdvancedCheck(const DemoRunResult& rkRun)
{
    EXPECT_GT(rkRun.kLast.CountInk(300, 250, 460, 282), 60u) << "the clock's time";
    const auto Rim = [&rkRun](int iColumn, int iRow) {
        const int x = CALENDAR_X + static_cast<int>(static_cast<float>(iColumn) * CALENDAR_CELL_W);
        const int y = CALENDAR_GRID_Y + static_cast<int>(static_cast<float>(iRow) * CALENDAR_CELL_H);
        return rkRun.kLast.Count(x, y, x + static_cast<int>(CALENDAR_CELL_W), y + static_cast<int>(CALENDAR_CELL_H),
                                 [](uint32_t ui) { return Blue(ui) > Red(ui) + 80 && Blue(ui) > Green(ui) + 20; });
    };
    EXPECT_GT(Rim(3, 2), 60u) << "the picked day is not marked";
    EXPECT_EQ(0u, Rim(5, 2)) << "the day picked before is still marked";
}

// --- Keyboard ---------------------------------------------------------------------------------
// The on-screen keyboard (24, 252, 752 x 222; five rows of keys, the letters
// "q" to "p" in the second, ten keys a row) types into the password field
// (420, 76, 360 x 44), which holds the preset "Ondrivel" and shows one mask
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
        const unsigned int uiInk = rkFrame.CountInk(422, y, 778, y + 1);
        iRow = uiInk > uiMost ? y : iRow;
        uiMost = std::max(uiMost, uiInk);
    }
    const std::vector<int> aiRuns = InkRuns(rkFrame, iRow, 422, 778);
    ASSERT_EQ(11u, aiRuns.size()) << "the preset's eight and three typed characters, row " << iRow;
    for (size_t i = 1; i < aiRuns.size(); ++i)
    {
        EXPECT_EQ(aiRuns[0], aiRuns[i]) << "the characters are one mask character";
    }
}

// "Show password" (the check box at 420, 136, 210 x 32) shows the preset the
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
    const InkMask kShown = FrameInk(rkRun.kLast, 422, 78, 778, 118);
    const InkMask kExpected = FreeTypeInk("Ondrivel", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
    ASSERT_GT(kExpected.iWidth, 40);
    ASSERT_GT(kShown.iWidth, 0) << "the field is empty";
    EXPECT_NEAR(kShown.iWidth, kExpected.iWidth, 3);
    EXPECT_NEAR(kShown.iHeight, kExpected.iHeight, 2);
    EXPECT_GT(InkOverlap(kShown, kExpected), 0.6) << "the field does not show \"Ondrivel\"";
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
    {"Advanced", "Advanced",
     [](CDemoTouchScript& rk) {
         rk.OpenScreen(TestSupport::DEMO_MENU_ADVANCED);
         AdvancedScript(rk);
     },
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
         rk.Tap(436, 152).Wait(200);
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

// --- The tour: every screen as a person sees it, in both skins and all four languages --------
// One run per skin and language: the settings screen switches the language
// (and the skin), then the script walks through the screens and keeps a
// frame (Shot) wherever there is something to look at. The checks look at
// those frames as a person would: hands and needles at their angles, a
// list that covers what lies under it, heavier bold strokes, a whole card.

struct DemoTourCase
{
    const char* pcName;
    /// The language button on the settings screen (its middle).
    int iLanguageX, iLanguageY;
    bool bDark;
    /// Right-to-left: the rich text's first word stands at the right.
    bool bRightToLeft;
};

void PrintTo(const DemoTourCase& rkCase, std::ostream* pkStream)
{
    *pkStream << rkCase.pcName;
}

/// The shots of the tour, in the order the script takes them.
enum TourShot_t
{
    SHOT_LIST_OPEN,
    SHOT_RICH_TEXT,
    SHOT_ADVANCED,
    SHOT_GAUGE_HIGH,
    SHOT_KNOB_TURNED,
    SHOT_DATA,
    SHOT_CONTAINER,
    SHOT_PLAYGROUND,
    SHOT_STARTED,
    SHOT_MESSAGE_BOX,
    SHOT_COUNT
};

/// The menu's way to a screen, and time for the skin's images, which load
/// with each dialog.
CDemoTouchScript& Visit(CDemoTouchScript& rkScript, TestSupport::DemoMenuPosition_t ePosition)
{
    return rkScript.OpenScreen(ePosition).Wait(1500);
}

void TourScript(const DemoTourCase& rkCase, CDemoTouchScript& rkScript)
{
    Visit(rkScript, TestSupport::DEMO_MENU_SETTINGS).Tap(rkCase.iLanguageX, rkCase.iLanguageY).Wait(800);
    if (rkCase.bDark)
    {
        rkScript.Tap(410, 220).Wait(1500); // "Light / dark"
    }
    // The easing list (its header's button at 204, 96, 40 x 40) opened.
    rkScript.Tap(224, 116).Wait(800).Shot().Tap(224, 116).Wait(500);
    // The rich text ("Rich text" at 640, 130, 140 x 44).
    Visit(rkScript, TestSupport::DEMO_MENU_KEYBOARD).Tap(710, 152).Wait(500).Shot();
    // The clock and the gauge at 0; "300" (24, 376, 120 x 50) swings the
    // gauge and the wheel up in 2 s; the knob (480, 80, 110 x 110) dragged
    // to its right.
    Visit(rkScript, TestSupport::DEMO_MENU_ADVANCED).Shot();
    rkScript.Tap(84, 400).Wait(2600).Shot();
    rkScript.Drag(535, 150, 585, 135).Wait(800).Shot();
    // "Type" (the fifth chart button at 232, 276, 76 x 44): bars.
    Visit(rkScript, TestSupport::DEMO_MENU_DATA).Tap(301, 298).Wait(800).Shot();
    Visit(rkScript, TestSupport::DEMO_MENU_CONTAINER).Shot();
    // "Start" (24, 300, 220 x 50), then "Message box" (24, 90, 220 x 50).
    Visit(rkScript, TestSupport::DEMO_MENU_PLAYGROUND).Shot();
    rkScript.Tap(134, 325).Wait(600).Shot();
    rkScript.Tap(134, 115).Wait(500).Shot();
}

uint32_t Sum(uint32_t ui)
{
    return Red(ui) + Green(ui) + Blue(ui);
}

/// Blue-dominated: the accent colour of both skins (the needles' and the
/// knob's pointer, the first chart colour, the focussed wheel entry).
bool Accent(uint32_t ui)
{
    return Blue(ui) > Red(ui) + 80 && Blue(ui) > Green(ui) + 20;
}

/// How many of the points on the ray from (iCX, iCY) at vDegrees (clockwise
/// from 12 o'clock), from radius vR1 to vR2 in steps of 1, satisfy the test.
unsigned int OnRay(const DemoFrame& rkFrame, int iCX, int iCY, float vDegrees, float vR1, float vR2,
                   const std::function<bool(uint32_t)>& rkWhich)
{
    const float vRad = vDegrees * 3.14159265f / 180.0f;
    unsigned int uiCount = 0;
    for (float r = vR1; r <= vR2; r += 1.0f)
    {
        const int x = iCX + static_cast<int>(std::lround(r * std::sin(vRad)));
        const int y = iCY - static_cast<int>(std::lround(r * std::cos(vRad)));
        uiCount += rkWhich(rkFrame.At(x, y)) ? 1u : 0u;
    }
    return uiCount;
}

/// Colours that differ clearly from uiFace: ink on a dial.
std::function<bool(uint32_t)> NotFace(uint32_t uiFace)
{
    return [uiFace](uint32_t ui) {
        const int d = std::abs(static_cast<int>(Red(ui)) - static_cast<int>(Red(uiFace))) +
                      std::abs(static_cast<int>(Green(ui)) - static_cast<int>(Green(uiFace))) +
                      std::abs(static_cast<int>(Blue(ui)) - static_cast<int>(Blue(uiFace)));
        return d > 150;
    };
}

void CheckClockAndGauge(const DemoFrame& rkAtZero, const DemoFrame& rkAtHigh)
{
    // The clock (300, 80, 160 x 160) starts at 06:30:00 and runs some
    // seconds before the shot: the hour hand at 195 degrees, the minute hand
    // at 180 to 183.
    const int iCX = 380, iCY = 160;
    // The face: the colour most of the points at radius 40 show.
    std::map<uint32_t, int> kSeen;
    for (int iAngle = 15; iAngle < 360; iAngle += 30)
    {
        const float vRad = static_cast<float>(iAngle) * 3.14159265f / 180.0f;
        ++kSeen[rkAtZero.At(iCX + static_cast<int>(40.0f * std::sin(vRad)),
                            iCY - static_cast<int>(40.0f * std::cos(vRad)))];
    }
    uint32_t uiFace = 0;
    int iMost = 0;
    for (const auto& rkSeen : kSeen)
    {
        uiFace = rkSeen.second > iMost ? rkSeen.first : uiFace;
        iMost = std::max(iMost, rkSeen.second);
    }
    const auto Ink = NotFace(uiFace);
    EXPECT_GE(OnRay(rkAtZero, iCX, iCY, 195.0f, 18.0f, 34.0f, Ink), 14u) << "the hour hand at 6:30";
    EXPECT_GE(OnRay(rkAtZero, iCX, iCY, 181.5f, 40.0f, 58.0f, Ink), 16u) << "the minute hand at half past";
    // Hands turned a quarter too far would lie across the dial; the second
    // hand reaches 9 o'clock only after 45 s (its tail is shorter than 18).
    EXPECT_EQ(0u, OnRay(rkAtZero, iCX, iCY, 270.0f, 18.0f, 56.0f, Ink)) << "a hand lies across the dial";

    // The gauge (610, 70, 160 x 160) turns about its centre; 0 points to
    // the lower left (225 degrees clockwise from 12), 300 to the lower right.
    const int iGX = 690, iGY = 150;
    EXPECT_GE(OnRay(rkAtZero, iGX, iGY, 225.0f, 16.0f, 52.0f, Accent), 25u) << "the needle at 0";
    EXPECT_EQ(0u, OnRay(rkAtZero, iGX, iGY, 45.0f, 12.0f, 60.0f, Accent)) << "the needle pivots at the centre";
    EXPECT_GE(OnRay(rkAtHigh, iGX, iGY, 135.0f, 16.0f, 52.0f, Accent), 25u) << "the needle at 300";
    EXPECT_EQ(0u, OnRay(rkAtHigh, iGX, iGY, 225.0f, 16.0f, 52.0f, Accent)) << "the needle left 0";
}

void CheckWheelAndKnob(const DemoFrame& rkAtZero, const DemoFrame& rkAtHigh, const DemoFrame& rkTurned)
{
    // The vertical wheel (620, 250, 80 x 150) shows the gauge's value in its
    // middle row, the greater values above it and the smaller below: at 0
    // only entries above show, at 300 only entries below.
    const auto Text = [](const DemoFrame& rkFrame, int iY1, int iY2) {
        const uint32_t uiBack = rkFrame.At(612, (iY1 + iY2) / 2);
        return rkFrame.Count(622, iY1, 698, iY2, NotFace(uiBack));
    };
    EXPECT_GT(rkAtZero.Count(622, 308, 698, 342, Accent), 20u) << "the wheel's current entry";
    EXPECT_GT(Text(rkAtZero, 252, 300), 20u) << "the entries above 0";
    EXPECT_EQ(0u, Text(rkAtZero, 350, 398)) << "nothing below 0";
    EXPECT_GT(rkAtHigh.Count(622, 308, 698, 342, Accent), 20u) << "the wheel's current entry";
    EXPECT_EQ(0u, Text(rkAtHigh, 252, 300)) << "nothing above 300";
    EXPECT_GT(Text(rkAtHigh, 350, 398), 20u) << "the entries below 300";

    // The knob's pointer (the accent stroke near its rim) stands near the
    // top at -5 and at the right after the drag.
    const int iKX = 535, iKY = 135;
    EXPECT_GE(OnRay(rkAtZero, iKX, iKY, -13.5f, 14.0f, 26.0f, Accent), 8u) << "the knob's pointer at -5";
    EXPECT_GE(OnRay(rkTurned, iKX, iKY, 90.0f, 14.0f, 26.0f, Accent), 8u) << "the pointer follows the drag";
    EXPECT_EQ(0u, OnRay(rkTurned, iKX, iKY, -13.5f, 14.0f, 26.0f, Accent)) << "the pointer left the top";
}

/// The widths of the horizontal ink runs in the rectangle, by word: the
/// columns with ink, split where at least 4 empty columns lie between.
struct InkWord
{
    int iX1, iX2;
    double vMeanRun;
};

std::vector<InkWord> InkWords(const DemoFrame& rkFrame, int iX1, int iY1, int iX2, int iY2, unsigned int uiDifference)
{
    uint32_t uiLight = 0, uiDark = 3 * 255;
    for (int y = iY1; y < iY2; ++y)
    {
        for (int x = iX1; x < iX2; ++x)
        {
            uiLight = std::max(uiLight, Sum(rkFrame.At(x, y)));
            uiDark = std::min(uiDark, Sum(rkFrame.At(x, y)));
        }
    }
    // Ink is what lies far from the background, light text on a dark skin too.
    const uint32_t uiBack = rkFrame.At(iX2 - 1, iY1);
    const bool bLightText = Sum(uiBack) < (uiLight + uiDark) / 2;
    const auto IsInk = [&](int x, int y) {
        const uint32_t v = Sum(rkFrame.At(x, y));
        return bLightText ? v >= Sum(uiBack) + uiDifference : v + uiDifference <= Sum(uiBack);
    };
    std::vector<InkWord> akWords;
    int iGap = 1000, iStart = -1, iEnd = -1;
    const auto Close = [&]() {
        if (iStart < 0)
        {
            return;
        }
        unsigned int uiRuns = 0, uiInk = 0;
        for (int y = iY1; y < iY2; ++y)
        {
            bool bIn = false;
            for (int x = iStart; x <= iEnd; ++x)
            {
                const bool b = IsInk(x, y);
                uiInk += b ? 1u : 0u;
                uiRuns += b && !bIn ? 1u : 0u;
                bIn = b;
            }
        }
        akWords.push_back({iStart, iEnd, uiRuns > 0 ? static_cast<double>(uiInk) / uiRuns : 0.0});
        iStart = -1;
    };
    for (int x = iX1; x < iX2; ++x)
    {
        bool bInk = false;
        for (int y = iY1; y < iY2 && !bInk; ++y)
        {
            bInk = IsInk(x, y);
        }
        if (bInk)
        {
            if (iGap >= 4)
            {
                Close();
                iStart = x;
            }
            iEnd = x;
            iGap = 0;
        }
        else
        {
            ++iGap;
        }
    }
    Close();
    return akWords;
}

void CheckRichText(const DemoFrame& rkFrame, bool bRightToLeft)
{
    // The rich text field (24, 70, 380 x 180): its first line holds the
    // bold word first (at the right in Arabic), then plain words. Bold
    // strokes are wider: the mean horizontal ink run of the bold word is
    // longer than that of the plain words after it.
    int iTop = -1;
    for (int y = 72; y < 248 && iTop < 0; ++y)
    {
        iTop = rkFrame.CountInk(24, y, 404, y + 1, 80) > 0 ? y : -1;
    }
    ASSERT_GE(iTop, 0) << "the rich text shows";
    const std::vector<InkWord> akWords = InkWords(rkFrame, 24, iTop, 404, iTop + 16, 150);
    ASSERT_GE(akWords.size(), 2u) << "a bold word and plain words on the first line";
    const InkWord& rkBold = bRightToLeft ? akWords.back() : akWords.front();
    double vPlain = 0.0;
    for (size_t i = 0; i < akWords.size(); ++i)
    {
        if (&akWords[i] != &rkBold)
        {
            vPlain = std::max(vPlain, akWords[i].vMeanRun);
        }
    }
    EXPECT_GT(rkBold.vMeanRun, vPlain + 0.3) << "the bold word's strokes are not heavier";
}

void CheckListCovers(const DemoFrame& rkFrame)
{
    // The open easing list (24 to 244, from y 137, rows of 40 with the
    // entries' texts centred in them, at the left or, in Arabic, at the
    // right): the bands between the texts of its unselected first rows show
    // one colour, though the check box "NEON blitting" and its label lie
    // under the lowest band.
    std::vector<uint32_t> auiColors;
    for (const auto& rkBand : {std::make_pair(139, 144), std::make_pair(168, 187), std::make_pair(208, 216)})
    {
        for (int y = rkBand.first; y < rkBand.second; ++y)
        {
            for (int x = 30; x < 237; ++x)
            {
                const uint32_t ui = rkFrame.At(x, y);
                if (std::find(auiColors.begin(), auiColors.end(), ui) == auiColors.end())
                {
                    auiColors.push_back(ui);
                }
            }
        }
    }
    EXPECT_LE(auiColors.size(), 2u) << "the open list does not cover what lies under it";
}

void CheckDataAndContainer(const DemoFrame& rkData, const DemoFrame& rkContainer)
{
    // The chart (24, 70, 370 x 200) as bars of the first chart colour.
    EXPECT_GT(rkData.Count(30, 76, 390, 266, Accent), 4000u) << "no chart data";
    // The graph (410, 70, 370 x 200): three functions, three colours.
    const auto Green3 = [](uint32_t ui) { return Green(ui) > Red(ui) + 40 && Green(ui) > Blue(ui) + 40; };
    const auto Orange = [](uint32_t ui) { return Red(ui) > Blue(ui) + 120 && Green(ui) > Blue(ui) + 40; };
    EXPECT_GT(rkData.Count(412, 72, 778, 268, Accent), 60u) << "function 1";
    EXPECT_GT(rkData.Count(412, 72, 778, 268, Green3), 60u) << "function 2";
    EXPECT_GT(rkData.Count(412, 72, 778, 268, Orange), 60u) << "function 3";

    // The carousel (24, 70, 440 x 260): the front card (the red one, in
    // the middle) stands whole inside it, its red from top to bottom.
    const auto CardRed = [](uint32_t ui) { return Red(ui) > Green(ui) + 90 && Red(ui) > Blue(ui) + 90; };
    int iTop = -1, iBottom = -1;
    for (int y = 70; y < 330; ++y)
    {
        if (rkContainer.Count(234, y, 254, y + 1, CardRed) > 10)
        {
            iTop = iTop < 0 ? y : iTop;
            iBottom = y;
        }
    }
    ASSERT_GE(iTop, 0) << "no front card";
    EXPECT_GT(iTop, 74) << "the front card is cut at the top";
    EXPECT_LT(iBottom, 326) << "the front card is cut at the bottom";
    EXPECT_GT(iBottom - iTop, 110) << "the front card is not whole";
}

void CheckPlayground(const DemoFrame& rkBefore, const DemoFrame& rkStarted, const DemoFrame& rkBox)
{
    // The ticker (280, 90, 480 x 50) moved between the two shots.
    unsigned int uiChanged = 0;
    for (int y = 92; y < 138; ++y)
    {
        for (int x = 282; x < 758; ++x)
        {
            uiChanged += rkBefore.At(x, y) != rkStarted.At(x, y) ? 1u : 0u;
        }
    }
    EXPECT_GT(uiChanged, 200u) << "the ticker stands still";
    // "Start" slid the pulse (the blue ball at 300, 300) to the right.
    const auto BallBlue = [](uint32_t ui) { return Blue(ui) > Red(ui) + 80; };
    EXPECT_GT(rkBefore.Count(300, 300, 364, 364, BallBlue), 1500u) << "the pulse at its start";
    EXPECT_LT(rkStarted.Count(300, 300, 364, 364, BallBlue), 500u) << "the pulse did not move";
    EXPECT_GT(rkStarted.Count(364, 300, 700, 364, BallBlue), 1500u) << "the pulse did not move";
    // The message box (300 x 250, centred): "OK" on its button (350, 325,
    // 100 x 30), dark on the grey.
    EXPECT_GT(rkBox.CountInk(356, 328, 444, 352, 96), 30u) << "the OK button has no label";
}

class DemoTour : public ::testing::TestWithParam<DemoTourCase>
{
};

TEST_P(DemoTour, EveryScreenShowsWhatItShould)
{
    const DemoTourCase& rkCase = GetParam();
    CDemoTouchScript kScript;
    TourScript(rkCase, kScript);
    kScript.Quit();
    const DemoRunResult kRun = TestSupport::RunDemoTouch(kScript, 120);
    ASSERT_EQ("", kRun.kError) << kRun.kOutput;
    ASSERT_EQ(0, kRun.iStatus) << kRun.kOutput;
    const size_t tError = kRun.kOutput.find("ERROR:");
    EXPECT_EQ(std::string::npos, tError) << kRun.kOutput.substr(tError == std::string::npos ? 0 : tError, 200);
    ASSERT_EQ(static_cast<size_t>(SHOT_COUNT), kRun.kShots.size()) << kRun.kOutput;
    const std::vector<DemoFrame>& rkShots = kRun.kShots;
    CheckListCovers(rkShots[SHOT_LIST_OPEN]);
    CheckRichText(rkShots[SHOT_RICH_TEXT], rkCase.bRightToLeft);
    CheckClockAndGauge(rkShots[SHOT_ADVANCED], rkShots[SHOT_GAUGE_HIGH]);
    CheckWheelAndKnob(rkShots[SHOT_ADVANCED], rkShots[SHOT_GAUGE_HIGH], rkShots[SHOT_KNOB_TURNED]);
    CheckDataAndContainer(rkShots[SHOT_DATA], rkShots[SHOT_CONTAINER]);
    CheckPlayground(rkShots[SHOT_PLAYGROUND], rkShots[SHOT_STARTED], rkShots[SHOT_MESSAGE_BOX]);
}

// The language buttons of the settings screen: English 300, 284; Deutsch
// 416, 284; Russian 300, 334; Arabic 416, 334 (110 x 44 each).
const DemoTourCase s_akTours[] = {
    {"EnglishLight", 355, 306, false, false}, {"EnglishDark", 355, 306, true, false},
    {"GermanLight", 471, 306, false, false},  {"GermanDark", 471, 306, true, false},
    {"RussianLight", 355, 356, false, false}, {"RussianDark", 355, 356, true, false},
    {"ArabicLight", 471, 356, false, true},   {"ArabicDark", 471, 356, true, true},
};

INSTANTIATE_TEST_SUITE_P(SkinsAndLanguages, DemoTour, ::testing::ValuesIn(s_akTours),
                         [](const ::testing::TestParamInfo<DemoTourCase>& rkInfo) {
                             return std::string(rkInfo.param.pcName);
                         });

} // namespace

#endif
