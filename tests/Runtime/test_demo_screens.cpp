// Every screen of the demo opened the way a user opens it, in-process on the
// generated GUI (in both variants, so also as the desktop program runs it):
// the menu's toggle, the slide, the screen's icon, the switch. The extras
// screen, which the menu lists only with multi-touch input, is opened by the
// call its icon would make. No step logs an error. A transition that loads
// the shown dialog again, and a second switch made before the first is done,
// leave every screen bound to the dialog that is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DemoAnimation.h"
#include "DemoControls.h"
#include "DemoData.h"
#include "DemoScreenEnv.h"
#include "GUIButton.h"
#include "GUICallAPICmd.h"
#include "GUIComboBox.h"
#include "GUICommandHandler.h"
#include "GUIImage.h"
#include "GUITransitionBase.h"
#include "Menu.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

#include <vector>

namespace
{

using DemoTest::CDemoScreenEnv;

/// The loop runs for uiMs of virtual time, in steps of 50 ms.
template <class tEnv>
void RunFor(tEnv& rkEnv, unsigned int uiMs)
{
    for (unsigned int t = 0; t < uiMs; t += 50)
    {
        rkEnv.Step(50);
    }
}

/// The shown dialog: the root's first child with an ID (the menu has none).
template <class tEnv>
ObjectHandle_t ShownDialog(tEnv& rkEnv)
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

namespace
{

using CPixelDemoEnv = DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<>>;
typedef std::vector<uint16_t> Frame_t;

/// The whole display redrawn, one main-loop iteration.
Frame_t FullFrame(CPixelDemoEnv& rkEnv)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(
        0.0f, 0.0f, static_cast<float>(CPixelDemoEnv::WIDTH), static_cast<float>(CPixelDemoEnv::HEIGHT));
    rkEnv.Step(1);
    return rkEnv.Scope().Frame();
}

/// The share of the display's pixels (the menu's toggle at the top left
/// left out: it stays above every dialog) for which fnTest holds.
double Share(const std::function<bool(unsigned int, unsigned int)>& fnTest)
{
    unsigned int uiCount = 0, uiAll = 0;
    for (unsigned int y = 0; y < CPixelDemoEnv::HEIGHT; ++y)
    {
        for (unsigned int x = 0; x < CPixelDemoEnv::WIDTH; ++x)
        {
            if (x >= 70 || y >= 70)
            {
                ++uiAll;
                uiCount += fnTest(x, y) ? 1u : 0u;
            }
        }
    }
    return static_cast<double>(uiCount) / uiAll;
}

} // namespace

// Half way through a switch from the settings screen, the frame shows the
// transition chosen there: for a slide, the old and the new screen each
// moved by half the display; for a blend, pixels between the old and the
// new; for the dissolve, some tiles of the new screen amid the old one.
// The virtual clock runs the 300 ms switch in whole steps, so the frame
// after 150 ms stands at exactly half its time.
TEST(DemoScreens, HalfWayThroughASwitchTheFrameShowsTheTransitionChosenInTheSettings)
{
    constexpr unsigned int W = CPixelDemoEnv::WIDTH, H = CPixelDemoEnv::HEIGHT;
    struct Case_t
    {
        int iIndex; ///< in the settings' transition list
        const char* pcName;
        /// The main loop's step: the slides and the blend move by the time
        /// passed, the dissolve by one ring of tiles per step of its own
        /// rate (every 14 ms), which a loop of 10 ms steps keeps up with.
        unsigned int uiStep;
        /// Where the half-way frame's pixel (x, y) comes from: the old
        /// screen's (false) or the new one's, at rx, ry; null for the blend
        /// and the dissolve.
        std::function<bool(unsigned int, unsigned int, unsigned int&, unsigned int&)> fnSource;
    };
    const Case_t akCases[] = {
        {0, "push from right", 30,
         [](unsigned int x, unsigned int y, unsigned int& rx, unsigned int& ry) {
             ry = y;
             rx = x < W / 2 ? x + W / 2 : x - W / 2;
             return x >= W / 2;
         }},
        {1, "blend", 30, nullptr},
        {2, "enter from top", 30,
         [](unsigned int x, unsigned int y, unsigned int& rx, unsigned int& ry) {
             rx = x;
             ry = y < H / 2 ? y + H / 2 : y;
             return y < H / 2;
         }},
        {3, "leave to bottom", 30,
         [](unsigned int x, unsigned int y, unsigned int& rx, unsigned int& ry) {
             rx = x;
             ry = y < H / 2 ? y : y - H / 2;
             return y < H / 2;
         }},
        {4, "dissolve", 10, nullptr}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CPixelDemoEnv kEnv("Settings");
        ASSERT_TRUE(kEnv.Ready());
        CGUIComboBox* pkCombo = kEnv.Find<CGUIComboBox>(TRANSITION_TYPE);
        ASSERT_NE(nullptr, pkCombo);
        pkCombo->SetSelection(rkCase.iIndex);
        RunFor(kEnv, 200);
        const Frame_t kOld = FullFrame(kEnv);
        DialogSwitch kControls(nullptr, DLG_CONTROLS, MenuNames[1]);
        kControls.DoClick(0.0f, 0.0f);
        kEnv.Step(1);
        ASSERT_EQ(1u, CGUITransitionBase::GetNumberOfRunningTransitions());
        for (unsigned int t = 0; t < DialogSwitch::TRANSITION_TIME / 2; t += rkCase.uiStep)
        {
            kEnv.Step(rkCase.uiStep);
        }
        const Frame_t kHalf = kEnv.Scope().Frame();
        RunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
        ASSERT_EQ(DLG_CONTROLS, ShownDialog(kEnv));
        const Frame_t kNew = FullFrame(kEnv);

        const auto At = [](const Frame_t& rk, unsigned int x, unsigned int y) { return rk[y * W + x]; };
        const auto Green = [](uint16_t uw) { return static_cast<int>((uw >> 5) & 0x3F); };
        // Neither screen alone, where the two differ.
        const double vDiffer = Share([&](unsigned int x, unsigned int y) { return At(kOld, x, y) != At(kNew, x, y); });
        ASSERT_GT(vDiffer, 0.05);
        for (const Frame_t* pkOne : {&kOld, &kNew})
        {
            EXPECT_LT(Share([&](unsigned int x, unsigned int y) {
                          return At(kOld, x, y) != At(kNew, x, y) && At(kHalf, x, y) == At(*pkOne, x, y);
                      }),
                      0.9 * vDiffer);
        }
        if (rkCase.fnSource)
        {
            EXPECT_GT(Share([&](unsigned int x, unsigned int y) {
                          unsigned int rx = 0, ry = 0;
                          const bool bNew = rkCase.fnSource(x, y, rx, ry);
                          return At(kHalf, x, y) == At(bNew ? kNew : kOld, rx, ry);
                      }),
                      0.97)
                << "each screen moved by half its way";
        }
        else if (rkCase.iIndex == 1)
        {
            // Where the two screens differ clearly, the blend lies between them.
            unsigned int uiDiffer = 0, uiBetween = 0;
            for (size_t i = 0; i < kHalf.size(); ++i)
            {
                const int iOld = Green(kOld[i]), iNew = Green(kNew[i]), iHalf = Green(kHalf[i]);
                if (std::abs(iOld - iNew) > 20)
                {
                    ++uiDiffer;
                    uiBetween += iHalf > std::min(iOld, iNew) + 3 && iHalf < std::max(iOld, iNew) - 3 ? 1u : 0u;
                }
            }
            ASSERT_GT(uiDiffer, 5000u);
            // Both screens are drawn half translucent over what lies behind
            // them, which pulls some pixels outside: most lie between.
            EXPECT_GT(uiBetween, uiDiffer * 17 / 20) << "the blend's pixels lie between the two screens";
        }
        else
        {
            // Every pixel from one of the two screens, tiles of both.
            EXPECT_GT(Share([&](unsigned int x, unsigned int y) {
                          return At(kHalf, x, y) == At(kOld, x, y) || At(kHalf, x, y) == At(kNew, x, y);
                      }),
                      0.97);
            const double vNew = Share([&](unsigned int x, unsigned int y) {
                return At(kHalf, x, y) == At(kNew, x, y) && At(kOld, x, y) != At(kNew, x, y);
            });
            const double vOld = Share([&](unsigned int x, unsigned int y) {
                return At(kHalf, x, y) == At(kOld, x, y) && At(kOld, x, y) != At(kNew, x, y);
            });
            EXPECT_GT(vNew, 0.1 * vDiffer) << "no tile of the new screen";
            EXPECT_GT(vOld, 0.1 * vDiffer) << "no tile of the old screen left";
        }
    }
}
