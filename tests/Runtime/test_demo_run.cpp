// The real demo in the board simulator, headless: its GUI made by the
// generator and packed into the resource archive in flash, the demo's root
// object, the menu sliding down, the settings screen and back, a skin
// switch, then the shutdown, twice, the kernel heap as the first run left
// it. The last frame, written as a PNG and read back, shows the generated
// background picture and the menu's toggle button.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BoardPort.h"
#include "DemoGUIWriter.h"
#include "DemoImages.h"
#include "FreeRTOS.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUITestWrappers.h"
#include "KorvanelBase.h"
#include "KorvanelStartup.h"
#include "Menu.h"
#include "PngFrameRead.h"
#include "MyGUI.h"
#include "RuntimeTestFiles.h"
#include "SimPngWriter.h"
#include "SimRZA2M.h"
#include "SimRtos.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "semphr.h"
#include "task.h"

namespace
{

const unsigned int cuiDemoWidth = SIMRZA2M_SCREEN_WIDTH;
const unsigned int cuiDemoHeight = SIMRZA2M_SCREEN_HEIGHT;

struct DemoRunShared
{
    SemaphoreHandle_t hDone = nullptr;
};

void DemoGuiTask(void* pvShared)
{
    OndrivelStart();
    xSemaphoreGive(static_cast<DemoRunShared*>(pvShared)->hDone);
    vTaskDelete(nullptr);
}

/// The demo's root while the GUI runs (null otherwise). Read from the test
/// task: only compared and asked for plain values.
CMyGUI* Demo()
{
    return CGUI::IsCreated() ? dynamic_cast<CMyGUI*>(&CGUI::GetInstance()) : nullptr;
}

/// Lets the GUI task run until the condition holds (bounded).
bool WaitFor(const std::function<bool()>& fnDone)
{
    for (int i = 0; i < 20000; ++i)
    {
        if (fnDone()) return true;
        vTaskDelay(1);
    }
    return fnDone();
}

/// A press and a release, each held until the GUI took it: the panel
/// reports its present state, so a release sent before the GUI saw the
/// press would lose the press.
void Tap(int iX, int iY)
{
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    SimRZA2M_TouchReportScreen(TPEVT_ENTRY_DOWN, iX, iY);
    SimRZA2M_TouchFlush();
    WaitFor([&rkEvents] { return rkEvents.GetPressedObject() != nullptr; });
    SimRZA2M_TouchReportScreen(TPEVT_ENTRY_UP, iX, iY);
    SimRZA2M_TouchFlush();
    WaitFor([&rkEvents] { return rkEvents.GetPressedObject() == nullptr; });
}

bool MenuOpen()
{
    CMyGUI* pkDemo = Demo();
    Menu* pkMenu = pkDemo != nullptr ? pkDemo->GetMenu() : nullptr;
    return pkMenu != nullptr && pkMenu->IsExpanded() && pkMenu->GetButtonBox()->GetRelYPos() == 0.0f;
}

bool Shows(ObjectHandle_t eDialog, CMyGUI::SelectedMenu_t eMenu)
{
    // The dialog is the only child with an ID, beside the menu (the last
    // frame shows the menu drawn above it).
    CMyGUI* pkDemo = Demo();
    if (pkDemo == nullptr || pkDemo->GetSelectedMenu() != eMenu || pkDemo->GetNumberOfChildren() != 2)
    {
        return false;
    }
    ObjectHandle_t eShown = NO_HANDLE;
    for (unsigned int i = 0; i < pkDemo->GetNumberOfChildren() && eShown == NO_HANDLE; ++i)
    {
        eShown = pkDemo->GetChild(i)->GetID();
    }
    return eShown == eDialog && pkDemo->GetObjectByID(eDialog, false) != nullptr;
}

/// One run: boot, the script, quit. Returns the exit status; rkSteps has
/// a "+" for each step of the script that was seen through, a "-" for one
/// that was not.
int DemoRunOnce(std::string& rkSteps)
{
    static DemoRunShared s_kShared;
    if (s_kShared.hDone == nullptr) s_kShared.hDone = xSemaphoreCreateBinary();
    if (xTaskCreate(DemoGuiTask, "Ondrivel", 32768, &s_kShared, 1, nullptr) != pdPASS) return -1;
    // The event handler comes with the GUI task's first pass, after the loop
    // runs; Tap asks for it from this task only once it is there, so that the
    // two tasks never create one each (this task would watch the one the GUI
    // never uses).
    if (!WaitFor([] {
            return CGUI::IsCreated() && CGUI::IsRunning() && CGUIComponentManager::GetInstance().HasEventHandler();
        }))
    {
        xSemaphoreTake(s_kShared.hDone, 20000);
        return OndrivelExitStatus() != 0 ? OndrivelExitStatus() : -2;
    }
    rkSteps.clear();
    auto Step = [&rkSteps](bool bSeen) { rkSteps += bSeen ? "+" : "-"; };
    // The menu slides down; its sixth icon opens the settings (the icons'
    // x positions hold for nine and for ten entries).
    Step(WaitFor([] { return Shows(DLG_ANIMATION, CMyGUI::MENU_ANIMATION); }));
    Tap(33, 32);
    Step(WaitFor(MenuOpen));
    Tap(520, 38);
    Step(WaitFor([] { return Shows(DLG_SETTINGS, CMyGUI::MENU_SETTINGS) && Demo()->GetSettingsScreen(); }));
    // The skin button: the dark image and property sets.
    Tap(410, 220);
    Step(WaitFor([] {
                    return Demo()->GetImageMode() == DemoSettings::IM_DARK_MODE &&
                           CGUIComponentManager::GetInstance().GetResourceManager().GetImagesFilename() == "Dark";
                }));
    // Back to the animation screen.
    Tap(33, 32);
    Step(WaitFor(MenuOpen));
    Tap(120, 38);
    Step(WaitFor([] {
                    return Shows(DLG_ANIMATION, CMyGUI::MENU_ANIMATION) && Demo()->GetAnimationScreen() != nullptr &&
                           Demo()->GetSettingsScreen() == nullptr && !Demo()->GetMenu()->IsExpanded();
                }));
    // The collapsing slide ends.
    Step(WaitFor([] { return Demo()->GetMenu()->GetButtonBox()->GetRelYPos() == -74.0f; }));
    vTaskDelay(100);
    CGUI::GetInstance().Quit();
    if (xSemaphoreTake(s_kShared.hDone, 20000) != pdTRUE) return -3;
    return OndrivelExitStatus();
}

} // namespace

TEST(DemoRun, TheRealDemoRunsFromThePackedArchiveSwitchesScreensAndSkinAndEndsWithoutLeaks)
{
    SimRtos_TestStartScheduler();
    RuntimeTest::CTempFolder kFolder("kv_demo_run");
    ASSERT_FALSE(kFolder.Path().empty());
    const std::string kGui = kFolder.Path() + "/gui";
    ASSERT_EQ(0, mkdir(kGui.c_str(), 0700));
    {
        TestSupport::CGUITestScope<> kScope(800u, 480u);
        std::string kError;
        ASSERT_TRUE(DemoGUI::WriteDemoGUI(kGui, kError)) << kError;
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        CGUIComponentManager::GetInstance().DeleteAnimationHandler();
    }
    const std::string kArchive = kFolder.Path() + "/demo.bin";
    ASSERT_TRUE(RuntimeTest::PackFolder(kGui, kArchive));
    ASSERT_EQ(0, SimRZA2M_LoadFlash(kArchive.c_str()));

    NKorvanel::CKorvanelGUI::SetApplicationRoot(&CMyGUI::CreateRoot);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    size_t tFreeAfterFirst = 0;
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        SCOPED_TRACE(iRun);
        TestSupport::CTraceCapture kTrace;
        std::string kSteps;
        EXPECT_EQ(NKorvanel::CKorvanelBase::EXIT_CLEAN, DemoRunOnce(kSteps));
        EXPECT_EQ("+++++++", kSteps);
        EXPECT_TRUE(kTrace.Contains("DEBUG: Ondrivel shutdown complete.\n"));
        EXPECT_FALSE(kTrace.Contains("ERROR: "));
        EXPECT_FALSE(CGUI::IsCreated());
        rkFiles.RemoveResourceData(GetResources());
        if (iRun == 0)
        {
            tFreeAfterFirst = xPortGetFreeHeapSize();
        }
        else
        {
            EXPECT_EQ(tFreeAfterFirst, xPortGetFreeHeapSize());
        }
    }
    NKorvanel::CKorvanelGUI::SetApplicationRoot(nullptr);

    // The last frame: beside the animation screen's buttons (x < 170 below
    // the ball's lane, above the bottom bar) the background picture, as the
    // RGB565 display shows it; the toggle button at the top left is drawn
    // over it.
    std::vector<uint32_t> auiPixels(cuiDemoWidth * cuiDemoHeight);
    SimRZA2M_VdcCompose(auiPixels.data());
    const std::string kPng = kFolder.Path() + "/frame.png";
    ASSERT_TRUE(SimWritePngXRGB(kPng.c_str(), auiPixels.data(), cuiDemoWidth, cuiDemoHeight, cuiDemoWidth));
    unsigned int uiWidth = 0, uiHeight = 0;
    std::vector<uint32_t> auiRead;
    ASSERT_TRUE(TestSupport::ReadPngFrame(kPng, uiWidth, uiHeight, auiRead));
    ASSERT_EQ(cuiDemoWidth, uiWidth);
    ASSERT_EQ(cuiDemoHeight, uiHeight);
    auto Pixel = [&auiRead](unsigned int x, unsigned int y) { return auiRead[static_cast<size_t>(y) * cuiDemoWidth + x]; };
    unsigned int uiBackground = 0, uiOff = 0;
    for (unsigned int y = 140; y < 430; ++y)
    {
        for (unsigned int x = 0; x < 170; ++x)
        {
            (Pixel(x, y) == DemoGUI::BackgroundPixel(x, y, true) ? uiBackground : uiOff)++;
        }
    }
    EXPECT_EQ(0u, uiOff) << uiBackground << " pixels of the picture";
    unsigned int uiButton = 0;
    for (unsigned int y = 4; y < 60; ++y)
    {
        for (unsigned int x = 4; x < 62; ++x)
        {
            uiButton += Pixel(x, y) != DemoGUI::BackgroundPixel(x, y, true) ? 1u : 0u;
        }
    }
    EXPECT_GT(uiButton, 56u * 58u / 2u) << "the toggle button covers its place";
}

#endif // ONDRIVEL_FIRMWARE
