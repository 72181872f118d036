// Every screen of the demo opened the way a user opens it, in-process on the
// generated GUI (in both variants, so also as the desktop program runs it):
// the menu's toggle, the slide, the screen's icon, the switch. The extras
// screen, which the menu lists only with multi-touch input, is opened by the
// call its icon would make. No step logs an error. A transition that loads
// the shown dialog again, and a second switch made before the first is done,
// leave every screen bound to the dialog that is shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DemoAnimation.h"
#include "DemoControls.h"
#include "DemoData.h"
#include "DemoScreenEnv.h"
#include "GUIButton.h"
#include "GUICallAPICmd.h"
#include "GUICommandHandler.h"
#include "GUIImage.h"
#include "GUITransitionBase.h"
#include "Menu.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using DemoTest::CDemoScreenEnv;

/// The loop runs for uiMs of virtual time, in steps of 50 ms.
void RunFor(CDemoScreenEnv& rkEnv, unsigned int uiMs)
{
    for (unsigned int t = 0; t < uiMs; t += 50)
    {
        rkEnv.Step(50);
    }
}

/// The shown dialog: the root's first child with an ID (the menu has none).
ObjectHandle_t ShownDialog(CDemoScreenEnv& rkEnv)
{
    for (unsigned int i = 0; i < rkEnv.Root().GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = rkEnv.Root().GetChild(i);
        if (pkChild != nullptr && pkChild->GetID() != NO_HANDLE)
        {
            return pkChild->GetID();
        }
    }
    return NO_HANDLE;
}

} // namespace

TEST(DemoScreens, EveryEntryOfTheMenuOpensItsScreenAndTheExtrasOpenByTheirCall)
{
    CDemoScreenEnv kEnv("Animation");
    ASSERT_TRUE(kEnv.Ready());
    Menu* pkMenu = kEnv.Root().GetMenu();
    ASSERT_NE(nullptr, pkMenu);
    // One display layer and single touch: the eight entries without
    // "Layer" and "Extras", centred in one row of the box.
    const unsigned int uiEntries = pkMenu->GetTotalIconCount();
    ASSERT_EQ(8u, uiEntries);
    const float vBoxX = pkMenu->GetButtonBox()->GetRelXPos();
    const float vRowX = vBoxX + static_cast<float>(static_cast<int>((pkMenu->GetWidth() - vBoxX -
                                                                     pkMenu->GetIconSize() * uiEntries) /
                                                                    2.0f));
    const CGUIRect kToggle = pkMenu->GetToggleButton()->GetAbsRect();

    struct Screen_t
    {
        unsigned int uiEntry;
        CMyGUI::SelectedMenu_t eSelected;
        std::function<bool(CMyGUI&)> fnOpen;
    };
    // From the start dialog (animation) through every other entry and back.
    const Screen_t akScreens[] = {
        {1, CMyGUI::MENU_CONTROLS, [](CMyGUI& rk) { return rk.GetControlsScreen() != nullptr; }},
        {2, CMyGUI::MENU_ADVANCED, [](CMyGUI& rk) { return rk.GetAdvancedScreen() != nullptr; }},
        {3, CMyGUI::MENU_DATA, [](CMyGUI& rk) { return rk.GetDataScreen() != nullptr; }},
        {4, CMyGUI::MENU_CONTAINER, [](CMyGUI& rk) { return rk.GetContainerScreen() != nullptr; }},
        {5, CMyGUI::MENU_KEYBOARD, [](CMyGUI& rk) { return rk.GetKeyboardScreen() != nullptr; }},
        {6, CMyGUI::MENU_SETTINGS, [](CMyGUI& rk) { return rk.GetSettingsScreen() != nullptr; }},
        {7, CMyGUI::MENU_PLAYGROUND, [](CMyGUI&) { return true; }},
        {0, CMyGUI::MENU_ANIMATION, [](CMyGUI& rk) { return rk.GetAnimationScreen() != nullptr; }},
    };
    TestSupport::CTraceCapture kTrace;
    for (const Screen_t& rkScreen : akScreens)
    {
        const std::string kName = TestSupport::ToStd(MenuNames[rkScreen.uiEntry]);
        SCOPED_TRACE(kName);
        kEnv.Tap(static_cast<int>(kToggle.GetX1() + kToggle.GetWidth() / 2),
                 static_cast<int>(kToggle.GetY1() + kToggle.GetHeight() / 2));
        RunFor(kEnv, Menu::SLIDE_TIME + 100);
        ASSERT_TRUE(pkMenu->IsExpanded());
        const float vIconSize = pkMenu->GetIconSize();
        kEnv.Tap(static_cast<int>(vRowX + vIconSize * (static_cast<float>(rkScreen.uiEntry) + 0.5f)),
                 static_cast<int>(Menu::ROW_GAP + vIconSize / 2.0f));
        RunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
        EXPECT_EQ(MenuObjects[rkScreen.uiEntry], ShownDialog(kEnv));
        EXPECT_EQ(rkScreen.eSelected, kEnv.Root().GetSelectedMenu());
        EXPECT_TRUE(rkScreen.fnOpen(kEnv.Root())) << "the screen class";
        EXPECT_FALSE(pkMenu->IsExpanded()) << "the switch folds the menu";
        RunFor(kEnv, Menu::SLIDE_TIME + 100);
    }

    // The extras' icon, without a menu to fold.
    std::unique_ptr<DialogSwitch> pkExtras(new DialogSwitch(nullptr, DLG_EXTRAS, MenuNames[9]));
    ASSERT_EQ(DLG_EXTRAS, MenuObjects[9]);
    pkExtras->DoClick(0.0f, 0.0f);
    RunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
    EXPECT_EQ(DLG_EXTRAS, ShownDialog(kEnv));
    EXPECT_EQ(CMyGUI::MENU_EXTRAS, kEnv.Root().GetSelectedMenu());
    EXPECT_EQ(nullptr, kEnv.Root().GetAnimationScreen()) << "the animation screen was left";
    CGUIImage* pkBackground = kEnv.Find<CGUIImage>(OBJ_BACKGROUND_IMAGE);
    ASSERT_NE(nullptr, pkBackground);
    EXPECT_FALSE(pkBackground->IsInvisible()) << "the extras show the background picture";

    for (const std::string& rkLine : kTrace.m_kLines)
    {
        EXPECT_EQ(std::string::npos, rkLine.find("ERROR:")) << rkLine;
    }
}

TEST(DemoScreens, ScreenAndDialogMatchThroughAReloadOfTheShownDialogAndASecondSwitch)
{
    CDemoScreenEnv kEnv("Animation");
    ASSERT_TRUE(kEnv.Ready());
    TestSupport::CTraceCapture kTrace;

    // The shown dialog loaded again in place of itself, in the order the
    // menu uses: for the run of the transition two dialogs have its ID, and
    // the outgoing one is deleted at the end.
    CGUICommandPtr pkClean(new CGUICallAPICmd("Clean", Zov_String()));
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd("SetTransition", "Animation")), false);
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUITransitionCmd(CGUITransitionCmd::BLEND_ONLY_SIMPLE, DLG_ANIMATION,
                                                                   Zov_String("Animation"), 100)),
                              false);
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd("Animation", Zov_String())), false);
    GETCMDHDL.Execute(pkClean);
    pkClean = CGUICommandPtr();
    kEnv.Step(1);
    ASSERT_EQ(1u, CGUITransitionBase::GetNumberOfRunningTransitions());
    ASSERT_NE(nullptr, kEnv.Root().GetAnimationScreen());
    const CGUICompositeObject* pkBound = kEnv.Root().GetAnimationScreen()->GetDialog();
    ASSERT_NE(nullptr, pkBound);
    EXPECT_FALSE(CGUITransitionBase::IsSourceOfTransition(pkBound)) << "bound to the incoming dialog";
    RunFor(kEnv, 200);
    EXPECT_EQ(0u, CGUITransitionBase::GetNumberOfRunningTransitions());
    EXPECT_EQ(pkBound, kEnv.Root().GetObjectByID(DLG_ANIMATION, false));
    // The screen's objects are those on the screen: its drop animates them.
    kEnv.Root().DoCallAPI("StartAnimation", "linear");
    RunFor(kEnv, 2000);

    // Two switches inside one switch: one queued before the first has run,
    // one while its transition runs. Both are refused.
    DialogSwitch kData(nullptr, DLG_DATA, MenuNames[3]);
    DialogSwitch kControls(nullptr, DLG_CONTROLS, MenuNames[1]);
    ASSERT_EQ(DLG_DATA, MenuObjects[3]);
    ASSERT_EQ(DLG_CONTROLS, MenuObjects[1]);
    kData.DoClick(0.0f, 0.0f);
    kControls.DoClick(0.0f, 0.0f);
    kEnv.Step(1);
    ASSERT_EQ(1u, CGUITransitionBase::GetNumberOfRunningTransitions());
    kControls.DoClick(0.0f, 0.0f);
    RunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
    EXPECT_EQ(DLG_DATA, ShownDialog(kEnv));
    EXPECT_EQ(CMyGUI::MENU_DATA, kEnv.Root().GetSelectedMenu());
    EXPECT_EQ(nullptr, kEnv.Root().GetControlsScreen());
    ASSERT_NE(nullptr, kEnv.Root().GetDataScreen());
    EXPECT_EQ(kEnv.Root().GetObjectByID(DLG_DATA, false), kEnv.Root().GetDataScreen()->GetDialog());

    // Once the switch is done, the next one goes ahead.
    kControls.DoClick(0.0f, 0.0f);
    RunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
    EXPECT_EQ(DLG_CONTROLS, ShownDialog(kEnv));
    EXPECT_EQ(nullptr, kEnv.Root().GetDataScreen());
    ASSERT_NE(nullptr, kEnv.Root().GetControlsScreen());
    EXPECT_EQ(kEnv.Root().GetObjectByID(DLG_CONTROLS, false), kEnv.Root().GetControlsScreen()->GetDialog());

    for (const std::string& rkLine : kTrace.m_kLines)
    {
        EXPECT_EQ(std::string::npos, rkLine.find("ERROR:")) << rkLine;
    }
}
