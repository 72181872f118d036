// The profiler's box and memory bar in the real demo of the desktop program,
// as a user sees them in the window: F2 (load and times), F3 (memory, with
// the bar) and the settings' "Frame rate" in every combination give whole,
// readable lines in the title row between the title and the info button;
// on every screen, also in a flipped picture, neither the box nor the bar
// covers a control; the box hides while the menu is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoCoverage.h"
#include "DemoIDs.h"
#include "DesktopDemoRun.h"
#include "GUICallAPICmd.h"
#include "GUICommandHandler.h"
#include "GUIProfiler.h"
#include "MyGUI.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::CFrame;
using KorvanelTest::ShownColor;

CGUIProfiler& BoxProfiler()
{
    return CGUIComponentManager::GetInstance().GetProfiler();
}

/// What covers a control now: the box's and the bar's overlaps.
std::string BoxAndBarOverlaps()
{
    const CGUIProfiler& rkProfiler = BoxProfiler();
    return TestSupport::DemoCovered(&CGUI::GetInstance(), rkProfiler.GetBackRect()) +
           TestSupport::DemoCovered(&CGUI::GetInstance(), rkProfiler.GetMemoryUsageBarRect());
}

/// A pixel of the profiler's black text on its grey (antialiased: well
/// darker than the grey).
bool BoxInk(uint32_t uiPixel)
{
    return ((uiPixel >> 16) & 255u) + ((uiPixel >> 8) & 255u) + (uiPixel & 255u) < 300u;
}

/// The switches of F2, F3 and the frame rate, as the keys and the settings
/// set them.
void SwitchBox(bool bF2, bool bF3, bool bFrameRate)
{
    CGUIProfiler& rkProfiler = BoxProfiler();
    rkProfiler.SetActive(true);
    rkProfiler.SetDisplayActive(true);
    rkProfiler.SetCPUProfilingActive(bF2);
    rkProfiler.SetGraphicsProfilingActive(bF2);
    rkProfiler.SetMemoryProfilingActive(bF3);
    rkProfiler.SetMemoryUsageBarActive(bF3);
    rkProfiler.SetFPSActive(bFrameRate);
    CGUI::GetInstance().InvalidateArea();
}

} // namespace

TEST(KorvanelDemoProfilerRun, EveryCombinationOfF2F3AndFrameRateShowsWholeReadableLinesInTheTitleRow)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);
    struct Seen_t
    {
        unsigned int uiLines = 0;
        CGUIRect kBox;
    };
    Seen_t akSeen[8];
    kRun.Pace(20).Wait(300);
    // Bit 0 F2, bit 1 F3, bit 2 the frame rate; one switch at a time, the
    // frame rate on from the fourth on.
    for (int iCombination : {1, 3, 2, 6, 7, 5, 4})
    {
        Seen_t& rkSeen = akSeen[iCombination];
        // The figures change every 500 ms; the first frame rates are ready
        // at the update after the first frames were counted.
        kRun.Do([iCombination] { SwitchBox((iCombination & 1) != 0, (iCombination & 2) != 0, (iCombination & 4) != 0); })
            .Wait(iCombination == 6 ? 1100 : 600)
            .Do([&rkSeen] {
                rkSeen.uiLines = BoxProfiler().GetLineCount();
                rkSeen.kBox = BoxProfiler().GetBackRect();
            })
            .Capture("box" + std::to_string(iCombination));
    }
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));

    const unsigned int auiLines[8] = {0, 3, 4, 7, 2, 5, 6, 9};
    const unsigned int uiRowsAtMost = 5;
    for (int iCombination = 1; iCombination < 8; ++iCombination)
    {
        SCOPED_TRACE("F2 " + std::to_string(iCombination & 1) + ", F3 " + std::to_string((iCombination >> 1) & 1) +
                     ", frame rate " + std::to_string((iCombination >> 2) & 1));
        const Seen_t& rkSeen = akSeen[iCombination];
        ASSERT_EQ(auiLines[iCombination], rkSeen.uiLines);
        const CGUIRect& rkBox = rkSeen.kBox;
        // In the title row, right of the titles, left of the info button.
        EXPECT_GE(rkBox.GetX1(), CMyGUI::PROFILER_BOX_LEFT);
        EXPECT_LE(rkBox.GetX2(), CMyGUI::PROFILER_BOX_RIGHT);
        EXPECT_GE(rkBox.GetY1(), 0.0f);
        EXPECT_LE(rkBox.GetY2(), CMyGUI::PROFILER_BOX_MAX_HEIGHT);

        // The lines in columns of at most five, each cell one line high and
        // one template line wide (plus a pixel a line for the box).
        const unsigned int uiRows = std::min(rkSeen.uiLines, uiRowsAtMost);
        const unsigned int uiColumns = (rkSeen.uiLines + uiRowsAtMost - 1) / uiRowsAtMost;
        const int iX0 = static_cast<int>(rkBox.GetX1()), iY0 = static_cast<int>(rkBox.GetY1());
        const int iLine = static_cast<int>(rkBox.GetHeight()) / static_cast<int>(uiRows);
        const int iColumn = (static_cast<int>(rkBox.GetWidth()) - static_cast<int>(rkSeen.uiLines)) /
                            static_cast<int>(uiColumns);
        ASSERT_EQ(static_cast<int>(rkBox.GetHeight()), iLine * static_cast<int>(uiRows));
        const CFrame& rkFrame = kRun.Frame("box" + std::to_string(iCombination));
        const uint32_t uiGrey = ShownColor(0xFF888888u);
        // The box shows as the profiler's grey at its corners.
        EXPECT_EQ(uiGrey, rkFrame.Pixel(iX0, iY0));
        EXPECT_EQ(uiGrey, rkFrame.Pixel(static_cast<int>(rkBox.GetX2()) - 1, static_cast<int>(rkBox.GetY2()) - 1));
        for (unsigned int uiLine = 0; uiLine < rkSeen.uiLines; ++uiLine)
        {
            SCOPED_TRACE("line " + std::to_string(uiLine));
            const int iCellX = iX0 + static_cast<int>(uiLine / uiRows) * iColumn;
            const int iCellY = iY0 + static_cast<int>(uiLine % uiRows) * iLine;
            // Whole: every row of ink inside the cell, none on its first or
            // last row (where a cut line would end); readable: the ink at
            // least 7 pixels high (8-pixel type's capitals and digits are 6).
            int iTop = -1, iBottom = -1;
            for (int y = iCellY; y < iCellY + iLine; ++y)
            {
                bool bInk = false;
                for (int x = iCellX; x < iCellX + iColumn; ++x)
                {
                    bInk = bInk || BoxInk(rkFrame.Pixel(x, y));
                }
                if (bInk)
                {
                    iTop = iTop < 0 ? y : iTop;
                    iBottom = y;
                }
            }
            ASSERT_GE(iTop, 0) << "an empty line";
            EXPECT_GT(iTop, iCellY) << "ink on the line's first row";
            EXPECT_LT(iBottom, iCellY + iLine - 1) << "ink on the line's last row";
            EXPECT_GE(iBottom - iTop + 1, 7) << "too small to read";
            // Nothing of the line runs into the next column or out of the box.
            int iRight = -1;
            for (int y = iCellY; y < iCellY + iLine; ++y)
            {
                for (int x = iCellX; x < iCellX + iColumn + 2; ++x)
                {
                    iRight = BoxInk(rkFrame.Pixel(x, y)) ? std::max(iRight, x) : iRight;
                }
            }
            EXPECT_LT(iRight, iCellX + iColumn) << "the line runs on beyond its column";
        }
    }
}

TEST(KorvanelDemoProfilerRun, OnEveryScreenAndInAFlippedPictureTheBoxAndTheBarCoverNoControl)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);
    struct ScreenSeen_t
    {
        std::string kName;
        unsigned int uiLines = 0;
        std::string kHits;
    };
    std::vector<ScreenSeen_t> akSeen;
    const auto Look = [&kRun, &akSeen](const std::string& kName) {
        akSeen.push_back({kName, 0, ""});
        const size_t tIndex = akSeen.size() - 1;
        kRun.Wait(600).Do([&akSeen, tIndex] {
            akSeen[tIndex].uiLines = BoxProfiler().GetLineCount();
            akSeen[tIndex].kHits = BoxAndBarOverlaps();
        });
    };
    akSeen.reserve(16);
    // F2 and F3 as keys, the frame rate as the settings' check box (24, 240,
    // 250 x 32) is ticked.
    kRun.Pace(20).Wait(300).Key(VK_F2).Key(VK_F3);
    DesktopTest::OpenDemoScreen(kRun, TestSupport::DEMO_MENU_SETTINGS).Tap(100, 256);
    const int aiScreens[] = {TestSupport::DEMO_MENU_ANIMATION, TestSupport::DEMO_MENU_CONTROLS,
                             TestSupport::DEMO_MENU_ADVANCED,  TestSupport::DEMO_MENU_DATA,
                             TestSupport::DEMO_MENU_CONTAINER, TestSupport::DEMO_MENU_KEYBOARD,
                             TestSupport::DEMO_MENU_SETTINGS,  TestSupport::DEMO_MENU_LAYER,
                             TestSupport::DEMO_MENU_PLAYGROUND};
    for (int iScreen : aiScreens)
    {
        DesktopTest::OpenDemoScreen(kRun, iScreen);
        Look("screen " + std::to_string(iScreen));
    }

    // The open menu takes the title row: the box hides meanwhile (its
    // display switch off) and shows again when the menu closes.
    bool bShownMenuOpen = true, bShownMenuClosed = false;
    kRun.Tap(TestSupport::DEMO_MENU_TOGGLE_X, TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 300);
    kRun.Do([&bShownMenuOpen] { bShownMenuOpen = BoxProfiler().IsDisplayActive(); }).Capture("menu open");
    kRun.Tap(TestSupport::DEMO_MENU_TOGGLE_X, TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 300);
    kRun.Do([&bShownMenuClosed] { bShownMenuClosed = BoxProfiler().IsDisplayActive(); });

    // The playground's left-right arrow (24, 160, 105 x 50) flips the whole
    // picture: the menu's arrow goes to the top right, and so do the icons'
    // places; the data screen, the fullest, opens flipped too.
    const auto Flipped = [](int iX) { return 800 - iX; };
    kRun.Tap(76, 185).Wait(300);
    kRun.Tap(Flipped(TestSupport::DEMO_MENU_TOGGLE_X), TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 50);
    kRun.Tap(Flipped(DesktopTest::DesktopMenuIconX(TestSupport::DEMO_MENU_DATA)), TestSupport::DEMO_MENU_ICON_Y)
        .Wait(DialogSwitch::TRANSITION_TIME + 100);
    Look("data, left and right flipped");
    kRun.Capture("data flipped");
    // Then top and bottom as well (the up-down arrow's call): the title row
    // and the menu at the bottom, the bar at the top.
    kRun.Tap(Flipped(TestSupport::DEMO_MENU_TOGGLE_X), TestSupport::DEMO_MENU_TOGGLE_Y).Wait(Menu::SLIDE_TIME + 50);
    kRun.Tap(Flipped(DesktopTest::DesktopMenuIconX(TestSupport::DEMO_MENU_PLAYGROUND)), TestSupport::DEMO_MENU_ICON_Y)
        .Wait(DialogSwitch::TRANSITION_TIME + 100);
    kRun.Do([] { GETCMDHDL.Execute(CGUICommandPtr(new CGUICallAPICmd(Zov_String("FlipH"), Zov_String()))); })
        .Wait(100);
    kRun.Tap(Flipped(TestSupport::DEMO_MENU_TOGGLE_X), 480 - TestSupport::DEMO_MENU_TOGGLE_Y)
        .Wait(Menu::SLIDE_TIME + 50);
    kRun.Tap(Flipped(DesktopTest::DesktopMenuIconX(TestSupport::DEMO_MENU_DATA)), 480 - TestSupport::DEMO_MENU_ICON_Y)
        .Wait(DialogSwitch::TRANSITION_TIME + 100);
    Look("data, turned upside down");
    kRun.Capture("data upside down");
    CGUIRect kBoxUpsideDown, kBarUpsideDown;
    ObjectHandle_t eShown = NO_HANDLE;
    kRun.Do([&] {
        kBoxUpsideDown = BoxProfiler().GetBackRect();
        kBarUpsideDown = BoxProfiler().GetMemoryUsageBarRect();
        // The shown dialog: the root's first child with an ID.
        const CGUI& rkRoot = CGUI::GetInstance();
        for (unsigned int i = 0; i < rkRoot.GetNumberOfChildren() && eShown == NO_HANDLE; ++i)
        {
            eShown = rkRoot.GetChild(i)->GetID();
        }
    });
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));

    for (const ScreenSeen_t& rkSeen : akSeen)
    {
        SCOPED_TRACE(rkSeen.kName);
        EXPECT_EQ(9u, rkSeen.uiLines);
        EXPECT_EQ("", rkSeen.kHits) << "the box or the bar covers these controls";
    }
    EXPECT_FALSE(bShownMenuOpen) << "the box shows over the open menu";
    EXPECT_TRUE(bShownMenuClosed);
    // Nothing of the box's grey where it stands while the menu is open (but
    // for a few pixels of the icons' own).
    EXPECT_LT(kRun.Frame("menu open")
                  .CountOf(ShownColor(0xFF888888u), static_cast<int>(CMyGUI::PROFILER_BOX_LEFT), 0,
                           static_cast<int>(CMyGUI::PROFILER_BOX_RIGHT),
                           static_cast<int>(CMyGUI::PROFILER_BOX_MAX_HEIGHT)),
              100u);
    // Turned by half: the data screen is shown, the box at the bottom left
    // (its corner is its upright space's bottom right), the bar at the top.
    EXPECT_EQ(DLG_DATA, eShown);
    EXPECT_EQ(800.0f - CMyGUI::PROFILER_BOX_RIGHT, kBoxUpsideDown.GetX1());
    EXPECT_EQ(480.0f - CMyGUI::PROFILER_BOX_MAX_HEIGHT, kBoxUpsideDown.GetY1());
    EXPECT_EQ(0.0f, kBarUpsideDown.GetY1());
}
