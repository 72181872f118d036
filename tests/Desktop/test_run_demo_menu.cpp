// The real demo in the desktop program, walked through its menu: the
// demo's generator writes its GUI into the run's folder, the program starts
// it with the demo's root, and a scripted user opens the menu and taps each
// of its icons in turn, last the start screen's own. The desktop's window
// takes several touches at once and the configuration has a second display
// layer, so the menu holds all ten entries, "Layer" and "Extras" included.
// After each switch the icon's dialog must be the root's shown dialog, its
// screen the one the root notes, and the dialog before it gone; the run logs
// no error and ends cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopDemoRun.h"
#include "GUIComponentManager.h"
#include "Menu.h"
#include "MyGUI.h"
#include "TraceCapture.h"

// This program runs the real demo, whose clips take general-resource slots
// beyond the framework's standard keyboard layouts, as in the demo's
// programs.
extern const unsigned int cuiNOFGeneralResources =
    static_cast<unsigned int>(NOF_GENERALRESOURCES - RES_START_TAG - 1);

namespace
{

const int ciMenuIcons = DesktopTest::DEMO_DESKTOP_MENU_ICONS;

/// What the root showed after one switch.
struct Shown_t
{
    bool bDialog = false;       // the icon's dialog is the root's visible child
    bool bPreviousGone = false; // the dialog before it is gone
    bool bNoted = false;        // the root notes the icon's screen as the open one
};

Shown_t LookAt(ObjectHandle_t eDialog, ObjectHandle_t ePrevious)
{
    Shown_t kShown;
    CMyGUI* pkRoot = dynamic_cast<CMyGUI*>(&CGUI::GetInstance());
    if (pkRoot == nullptr) return kShown;
    const CGUIObject* pkDialog = pkRoot->GetObjectByID(eDialog, false);
    kShown.bDialog = pkDialog != nullptr && pkDialog->GetParent() == pkRoot && !pkDialog->IsInvisible();
    kShown.bPreviousGone = pkRoot->GetObjectByID(ePrevious, false) == nullptr;
    kShown.bNoted = pkRoot->GetSelectedMenu() == CMyGUI::MenuOfDialog(eDialog);
    return kShown;
}

} // namespace

TEST(KorvanelDemoMenuRun, EveryIconOfTheMenuOpensItsScreen)
{
    KorvanelTest::CDialogRun kRun(800, 480);
    ASSERT_FALSE(kRun.Folder().empty());
    ASSERT_TRUE(kRun.WriteGUI(&DesktopTest::WriteDemoForRun));
    kRun.SetApplicationRoot(&CMyGUI::CreateRoot);

    // The demo starts on the animation screen (icon 0): the walk ends there.
    const std::vector<int> kOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    std::vector<Shown_t> kShown(kOrder.size());
    unsigned int uiIcons = 0;
    bool bStarted = false;
    // Each frame copies the whole screen to the window: 20 frames a second
    // see the slides end and the dialogs switch, at a fraction of the cost.
    kRun.Pace(50).Wait(20).Do([&] {
        bStarted = LookAt(DLG_ANIMATION, DLG_CONTROLS).bDialog;
        const CMyGUI* pkRoot = dynamic_cast<CMyGUI*>(&CGUI::GetInstance());
        uiIcons = pkRoot != nullptr && pkRoot->GetMenu() != nullptr ? pkRoot->GetMenu()->GetTotalIconCount() : 0;
    });
    ObjectHandle_t ePrevious = DLG_ANIMATION;
    for (size_t i = 0; i < kOrder.size(); ++i)
    {
        const ObjectHandle_t eDialog = MenuObjects[kOrder[i]];
        // The slide takes Menu::SLIDE_TIME; the switch is the chosen
        // transition of DialogSwitch::TRANSITION_TIME after the new dialog
        // is loaded.
        DesktopTest::OpenDemoScreen(kRun, kOrder[i]).Do([&kShown, i, eDialog, ePrevious] {
            kShown[i] = LookAt(eDialog, ePrevious);
        });
        ePrevious = eDialog;
    }
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR:"));
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(static_cast<unsigned int>(ciMenuIcons), uiIcons);
    for (size_t i = 0; i < kOrder.size(); ++i)
    {
        SCOPED_TRACE(TestSupport::ToStd(MenuNames[kOrder[i]]));
        EXPECT_TRUE(kShown[i].bDialog);
        EXPECT_TRUE(kShown[i].bPreviousGone);
        EXPECT_TRUE(kShown[i].bNoted);
    }
}
