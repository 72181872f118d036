// The real demo in a desktop run: its generator writes the GUI into the
// run's folder, and the menu opens its screens as a user opens them. The
// desktop's window takes several touches at once and the configuration has
// a second display layer, so the menu holds all ten entries.
#ifndef ONDRIVEL_TEST_DESKTOP_DEMO_RUN_H
#define ONDRIVEL_TEST_DESKTOP_DEMO_RUN_H

#include <gtest/gtest.h>

#include <string>

#include "DemoGUIWriter.h"
#include "DemoTouchRun.h"
#include "GUIComponentManager.h"
#include "KorvanelDialogRun.h"
#include "Menu.h"

namespace DesktopTest
{

/// The demo's GUI as its generator writes it, over the test wrappers (the
/// generator loads the images and fonts its dialogs name).
inline bool WriteDemoForRun(const std::string& kFolder)
{
    std::string kError;
    bool bWritten = false;
    {
        TestSupport::CGUITestScope<> kScope(800u, 480u);
        bWritten = DemoGUI::WriteDemoGUI(kFolder, kError);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteAnimationHandler();
    }
    EXPECT_TRUE(bWritten) << kError;
    return bWritten;
}

/// The icons' row on the 800 x 480 screen: right of the 66-pixel toggle,
/// 668 pixels free, ten 66-pixel icons centred in one row; the x of the
/// middle of the icon at that position.
const int DEMO_DESKTOP_MENU_ICONS = 10;
inline int DesktopMenuIconX(int iPosition)
{
    const int iIcon = 66;
    const int iRowStart = iIcon + (668 - iIcon * DEMO_DESKTOP_MENU_ICONS) / 2;
    return iRowStart + iIcon / 2 + iIcon * iPosition;
}

/// The menu's toggle, its slide, the icon at that position and the switch.
inline KorvanelTest::CDialogRun& OpenDemoScreen(KorvanelTest::CDialogRun& rkRun, int iPosition)
{
    return rkRun.Tap(TestSupport::DEMO_MENU_TOGGLE_X, TestSupport::DEMO_MENU_TOGGLE_Y)
        .Wait(Menu::SLIDE_TIME + 50)
        .Tap(DesktopMenuIconX(iPosition), TestSupport::DEMO_MENU_ICON_Y)
        .Wait(DialogSwitch::TRANSITION_TIME + 100);
}

} // namespace DesktopTest

#endif
