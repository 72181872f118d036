// A whole run of the firmware program in the board simulator, headless: the
// fixture GUI written with the XML stream writer and packed with its font
// into the resource archive in flash, the boot through OndrivelStart in the
// GUI task, the dialog loaded (an image control, a text field and an image
// button), scripted touches, the button's pressed face while it is held, the
// composed display checked pixel by pixel and written as a PNG that is read
// back, and the shutdown, after which the kernel heap holds no block more
// than after the first run.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardPort.h"
#include "FreeRTOS.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIResourceFileHandler.h"
#include "GUITestWrappers.h"
#include "KorvanelBase.h"
#include "KorvanelFixtures.h"
#include "KorvanelStartup.h"
#include "RuntimeTestFiles.h"
#include "SimRZA2M.h"
#include "SimRtos.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "semphr.h"
#include "task.h"

namespace
{

const unsigned int cuiRunWidth = SIMRZA2M_SCREEN_WIDTH;
const unsigned int cuiRunHeight = SIMRZA2M_SCREEN_HEIGHT;
/// The fixture's button, which the script taps and which keeps the focus:
/// the text field that the last press hits takes none.
const int ciRunFocusAfterScript = NKorvanel::FIXTURE_BUTTON_ID;

bool RunWritePng(const std::string& kPath, const std::vector<uint32_t>& auiPixels)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    kImage.width = cuiRunWidth;
    kImage.height = cuiRunHeight;
    kImage.format = PNG_FORMAT_BGRA;
    // 0x00RRGGBB words in little-endian memory are B, G, R, 0 bytes.
    std::vector<uint32_t> auiOpaque(auiPixels);
    for (uint32_t& ruiPixel : auiOpaque) ruiPixel |= 0xFF000000u;
    return png_image_write_to_file(&kImage, kPath.c_str(), 0, auiOpaque.data(), 0, nullptr) != 0;
}

bool RunReadPng(const std::string& kPath, std::vector<unsigned char>& aubRGB, unsigned int& ruiWidth,
                unsigned int& ruiHeight)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&kImage, kPath.c_str()) == 0) return false;
    kImage.format = PNG_FORMAT_RGB;
    ruiWidth = kImage.width;
    ruiHeight = kImage.height;
    aubRGB.resize(PNG_IMAGE_SIZE(kImage));
    return png_image_finish_read(&kImage, nullptr, aubRGB.data(), 0, nullptr) != 0;
}

/// One report of the finger, the ID of the object that is pressed once the
/// GUI took it (0 none, -1 not awaited), and a pixel (x, y) whose colour the
/// display is to show afterwards (none when bAwaitPixel is false).
struct RunTouch
{
    TpEvt_EntryType eState;
    int iX;
    int iY;
    int iPressedAfter;
    bool bAwaitPixel = false;
    int iPixelX = 0;
    int iPixelY = 0;
    uint32_t uiPixel = 0;
};

/// The colour an RGB565 layer shows for a 0xRRGGBB colour, widened by
/// repeating the top bits.
uint32_t RunShown(uint32_t uiColor)
{
    const uint32_t uiR5 = (uiColor >> 19) & 0x1F, uiG6 = (uiColor >> 10) & 0x3F, uiB5 = (uiColor >> 3) & 0x1F;
    return (((uiR5 << 3) | (uiR5 >> 2)) << 16) | (((uiG6 << 2) | (uiG6 >> 4)) << 8) | ((uiB5 << 3) | (uiB5 >> 2));
}

/// The composed display's pixel, 0xRRGGBB.
uint32_t RunComposedPixel(int iX, int iY)
{
    static std::vector<uint32_t> s_auiPixels(cuiRunWidth * cuiRunHeight);
    SimRZA2M_VdcCompose(s_auiPixels.data());
    return s_auiPixels[static_cast<size_t>(iY) * cuiRunWidth + static_cast<size_t>(iX)] & 0xFFFFFFu;
}

struct RunShared
{
    SemaphoreHandle_t hDone = nullptr;
};

void RunGuiTask(void* pvShared)
{
    OndrivelStart();
    xSemaphoreGive(static_cast<RunShared*>(pvShared)->hDone);
    vTaskDelete(nullptr);
}

/// Boots the program from the flash, plays the touches while the GUI runs,
/// quits it and waits for the shutdown. Returns the exit status; ruiMissed
/// counts the touches whose pressed object the GUI never showed.
int RunOnce(const std::vector<RunTouch>& kTouches, unsigned int& ruiChildren, int& riFocus,
            unsigned int& ruiPixelsSeen, unsigned int& ruiMissed)
{
    static RunShared s_kShared;
    if (s_kShared.hDone == nullptr) s_kShared.hDone = xSemaphoreCreateBinary();
    if (xTaskCreate(RunGuiTask, "Ondrivel", 32768, &s_kShared, 1, nullptr) != pdPASS) return -1;
    // Bounded: a GUI that never comes up fails the test instead of hanging it.
    for (int i = 0; i < 20000 && !(CGUI::IsCreated() && CGUI::IsRunning()); ++i) vTaskDelay(1);
    if (!CGUI::IsRunning())
    {
        xSemaphoreTake(s_kShared.hDone, 20000);
        return OndrivelExitStatus() != 0 ? OndrivelExitStatus() : -2;
    }
    // The tree stands complete before the loop runs and the GUI task does not
    // change it afterwards.
    ruiChildren = CGUI::GetInstance().GetNumberOfChildren();
    // The event handler is created by the GUI task on its first pass, after
    // the loop is already running. Asked for from here before that, it would
    // be created in this task, and both tasks may create one at the same
    // time: this task would then watch a handler that the GUI never uses
    // (no press ever seen, no focus). So this task only takes it once the GUI
    // task made it and gave the focus out (the root, before any touch).
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    auto GuiHandledFirstPass = [&rkManager]() {
        return rkManager.HasEventHandler() && rkManager.GetEventHandler().GetFocussedObject() != nullptr;
    };
    for (int i = 0; i < 20000 && !GuiHandledFirstPass(); ++i) vTaskDelay(1);
    if (!GuiHandledFirstPass())
    {
        CGUI::GetInstance().Quit();
        xSemaphoreTake(s_kShared.hDone, 20000);
        return -4;
    }
    // The board hands one touch at a time to the GUI task: each report waits
    // until the GUI shows it took it (the pressed object it names). The
    // pointers are read from here while the GUI task may change them; they
    // are only compared, never followed, except for an object's ID while it
    // is pressed, and the fixture dialog lives until the loop ends.
    CGUIEventHandler& rkEvents = rkManager.GetEventHandler();
    auto PressedID = [&rkEvents]() {
        CGUIObject* pkPressed = rkEvents.GetPressedObject();
        return pkPressed != nullptr ? static_cast<int>(pkPressed->GetID()) : 0;
    };
    for (const RunTouch& rkTouch : kTouches)
    {
        SimRZA2M_TouchReportScreen(rkTouch.eState, rkTouch.iX, rkTouch.iY);
        SimRZA2M_TouchFlush();
        for (int i = 0; i < 20000 && rkTouch.iPressedAfter >= 0 && PressedID() != rkTouch.iPressedAfter; ++i)
        {
            vTaskDelay(1);
        }
        // A wait that ran out would let the next report overtake this one.
        ruiMissed += rkTouch.iPressedAfter >= 0 && PressedID() != rkTouch.iPressedAfter ? 1u : 0u;
        // The GUI task draws between the test task's delays; on a loaded
        // machine a frame may take seconds.
        bool bSeen = false;
        for (int i = 0; i < 20000 && rkTouch.bAwaitPixel && !bSeen; ++i)
        {
            vTaskDelay(1);
            bSeen = RunComposedPixel(rkTouch.iPixelX, rkTouch.iPixelY) == rkTouch.uiPixel;
        }
        ruiPixelsSeen += bSeen ? 1u : 0u;
    }
    CGUIObject* pkFocus = rkEvents.GetFocussedObject();
    riFocus = pkFocus != nullptr ? static_cast<int>(pkFocus->GetID()) : 0;
    CGUI::GetInstance().Quit();
    if (xSemaphoreTake(s_kShared.hDone, 20000) != pdTRUE) return -3;
    return OndrivelExitStatus();
}

} // namespace

TEST(RuntimeRun, AResourceArchiveWithABadHeaderEndsTheRunCleanlyWithStatusOne)
{
    SimRtos_TestStartScheduler();
    RuntimeTest::CTempFolder kFolder("kv_run");
    ASSERT_FALSE(kFolder.Path().empty());
    const std::string kArchive = kFolder.Path() + "/resources.bin";
    // A header of version 9, which no reader knows, 16 bytes long.
    FILE* pk = std::fopen(kArchive.c_str(), "wb");
    ASSERT_NE(nullptr, pk);
    const unsigned char aubHeader[16] = {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16};
    std::fwrite(aubHeader, 1, sizeof aubHeader, pk);
    std::fclose(pk);
    ASSERT_EQ(0, SimRZA2M_LoadFlash(kArchive.c_str()));
    TestSupport::CTraceCapture kTrace;
    static RunShared s_kShared;
    if (s_kShared.hDone == nullptr) s_kShared.hDone = xSemaphoreCreateBinary();
    ASSERT_EQ(pdPASS, xTaskCreate(RunGuiTask, "Ondrivel", 32768, &s_kShared, 1, nullptr));
    ASSERT_EQ(pdTRUE, xSemaphoreTake(s_kShared.hDone, 20000));
    EXPECT_EQ(NKorvanel::CKorvanelBase::EXIT_NO_CONFIGURATION, OndrivelExitStatus());
    EXPECT_TRUE(kTrace.Contains("ERROR: OndrivelStart: The resource data in the flash cannot be used.\n"));
    EXPECT_TRUE(kTrace.Contains("DEBUG: Ondrivel shutdown complete.\n"));
    EXPECT_FALSE(CGUI::IsCreated());
}

TEST(RuntimeRun, BootsLoadsTheFixtureDialogTakesTouchesAndShutsDownWithoutLeaks)
{
    SimRtos_TestStartScheduler();
    RuntimeTest::CTempFolder kFolder("kv_run");
    ASSERT_FALSE(kFolder.Path().empty());
    const std::string kFixtures = kFolder.Path() + "/fixtures";
    ASSERT_EQ(0, mkdir(kFixtures.c_str(), 0700));
    {
        TestSupport::CGUITestScope<> kScope;
        ASSERT_TRUE(NKorvanel::WriteFixtureGUI(TestSupport::FromUTF8(kFixtures.c_str()), cuiRunWidth, cuiRunHeight));
    }
    // The font comes beside the fixture, as the run scripts put it there.
    ASSERT_TRUE(NKorvanel::CopyFixtureFont(TestSupport::FromUTF8(kFixtures.c_str())))
        << NKorvanel::FIXTURE_FONT_SOURCE << " (fonts-dejavu-core)";
    const std::string kArchive = kFolder.Path() + "/resources.bin";
    ASSERT_TRUE(RuntimeTest::PackFolder(kFixtures, kArchive));
    ASSERT_EQ(0, SimRZA2M_LoadFlash(kArchive.c_str()));

    // A tap on the button (4), whose pressed face shows while it is held and
    // its normal face afterwards, then a drag from the text field (3).
    const CGUIRect kButton = NKorvanel::FixtureArea(NKorvanel::FIXTURE_BUTTON_ID, cuiRunWidth, cuiRunHeight);
    const int iFaceX = static_cast<int>(kButton.GetX1()) + 8, iFaceY = static_cast<int>(kButton.GetY1()) + 8;
    RunTouch kDown = {TPEVT_ENTRY_DOWN, 400, 400, 4};
    kDown.bAwaitPixel = true;
    kDown.iPixelX = iFaceX;
    kDown.iPixelY = iFaceY;
    kDown.uiPixel = RunShown(NKorvanel::FIXTURE_BUTTON_PRESSED_COLOR);
    RunTouch kUp = {TPEVT_ENTRY_UP, 400, 400, 0};
    kUp.bAwaitPixel = true;
    kUp.iPixelX = iFaceX;
    kUp.iPixelY = iFaceY;
    kUp.uiPixel = RunShown(NKorvanel::FIXTURE_BUTTON_COLOR);
    const std::vector<RunTouch> kTouches = {kDown, kUp,
                                            {TPEVT_ENTRY_DOWN, 250, 270, 3}, {TPEVT_ENTRY_MOVE, 400, 270, -1},
                                            {TPEVT_ENTRY_MOVE, 550, 270, -1}, {TPEVT_ENTRY_UP, 550, 270, 0}};
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();

    // The first run brings the process-wide services to life; the second
    // must end with the kernel heap exactly as the first left it.
    size_t tFreeAfterFirst = 0;
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        SCOPED_TRACE(iRun);
        TestSupport::CTraceCapture kTrace;
        unsigned int uiChildren = 0;
        int iFocus = 0;
        unsigned int uiPixelsSeen = 0;
        unsigned int uiMissed = 0;
        ASSERT_EQ(NKorvanel::CKorvanelBase::EXIT_CLEAN,
                  RunOnce(kTouches, uiChildren, iFocus, uiPixelsSeen, uiMissed));
        EXPECT_EQ(1u, uiChildren);
        EXPECT_EQ(0u, uiMissed) << "touches whose pressed object the GUI never showed";
        EXPECT_EQ(ciRunFocusAfterScript, iFocus);
        EXPECT_EQ(2u, uiPixelsSeen) << "the pressed face while held, the normal face after";
        EXPECT_TRUE(kTrace.Contains("LoadDialogFromFile: Opening file 'Main'"));
        EXPECT_TRUE(kTrace.Contains("Configurator::LoadConfiguration: Opened file \"KorvanelConfig.xml\""));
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

    // The last frame, against the fixture's own pixel formulas: the picture
    // centred in its area, the text field's background with white ink in its
    // middle, the button's frame and face, the configured background around
    // them; the hidden overlay layer adds nothing.
    std::vector<uint32_t> auiPixels(cuiRunWidth * cuiRunHeight);
    SimRZA2M_VdcCompose(auiPixels.data());
    const std::string kPng = kFolder.Path() + "/frame.png";
    ASSERT_TRUE(RunWritePng(kPng, auiPixels));
    std::vector<unsigned char> aubRGB;
    unsigned int uiWidth = 0, uiHeight = 0;
    ASSERT_TRUE(RunReadPng(kPng, aubRGB, uiWidth, uiHeight));
    ASSERT_EQ(cuiRunWidth, uiWidth);
    ASSERT_EQ(cuiRunHeight, uiHeight);
    auto Pixel = [&](unsigned int x, unsigned int y) {
        const size_t t = 3 * (static_cast<size_t>(y) * cuiRunWidth + x);
        const uint32_t uiPng = (static_cast<uint32_t>(aubRGB[t]) << 16) | (static_cast<uint32_t>(aubRGB[t + 1]) << 8) |
                               aubRGB[t + 2];
        EXPECT_EQ(uiPng, auiPixels[t / 3] & 0xFFFFFFu) << "the PNG differs at " << x << ", " << y;
        return uiPng;
    };
    const uint32_t uiBackground = RunShown(NKorvanel::FIXTURE_BACKGROUND_COLOR);
    const CGUIRect kPictureArea = NKorvanel::FixtureArea(NKorvanel::FIXTURE_PICTURE_ID, cuiRunWidth, cuiRunHeight);
    const unsigned int uiPictureX = static_cast<unsigned int>(kPictureArea.GetX1() +
                                                              (kPictureArea.GetWidth() - NKorvanel::FIXTURE_PICTURE_WIDTH) / 2);
    const unsigned int uiPictureY = static_cast<unsigned int>(kPictureArea.GetY1() +
                                                              (kPictureArea.GetHeight() - NKorvanel::FIXTURE_PICTURE_HEIGHT) / 2);
    const CGUIRect kText = NKorvanel::FixtureArea(NKorvanel::FIXTURE_TEXT_ID, cuiRunWidth, cuiRunHeight);
    const uint32_t uiTextBack = RunShown(NKorvanel::FIXTURE_TEXT_BACKGROUND_COLOR);
    unsigned int uiWrong = 0, uiTextInk = 0, uiFace = 0, uiFrame = 0;
    for (unsigned int y = 0; y < cuiRunHeight; ++y)
    {
        for (unsigned int x = 0; x < cuiRunWidth; ++x)
        {
            const uint32_t uiPixel = Pixel(x, y);
            // Pixel centres inside the rectangle.
            const float vX = static_cast<float>(x) + 0.5f, vY = static_cast<float>(y) + 0.5f;
            auto Inside = [vX, vY](const CGUIRect& rkRect) {
                return vX > rkRect.GetX1() && vX < rkRect.GetX2() && vY > rkRect.GetY1() && vY < rkRect.GetY2();
            };
            if (x >= uiPictureX && x < uiPictureX + NKorvanel::FIXTURE_PICTURE_WIDTH && y >= uiPictureY &&
                y < uiPictureY + NKorvanel::FIXTURE_PICTURE_HEIGHT)
            {
                uiWrong += uiPixel != RunShown(NKorvanel::FixturePicturePixel(x - uiPictureX, y - uiPictureY));
            }
            else if (Inside(kText))
            {
                uiTextInk += uiPixel != uiTextBack;
            }
            else if (Inside(kButton))
            {
                uiFace += uiPixel == RunShown(NKorvanel::FIXTURE_BUTTON_COLOR);
                uiFrame += uiPixel == RunShown(0xC0C8D0u);
            }
            else
            {
                uiWrong += uiPixel != uiBackground;
            }
        }
    }
    EXPECT_EQ(0u, uiWrong) << "picture or background pixels differ";
    // "Ondrivel on Korvanel" in 24 pixels inks a few hundred pixels.
    EXPECT_GT(uiTextInk, 300u);
    EXPECT_LT(uiTextInk, 4000u);
    // The 3-pixel frame runs round the 200 x 60 button; the face fills the
    // rest but for the label "Press".
    EXPECT_EQ(2u * 3u * (200u + 60u) - 4u * 9u, uiFrame);
    EXPECT_GT(uiFace, 194u * 54u - 1500u);
    EXPECT_LT(uiFace, 194u * 54u);
}

#endif
