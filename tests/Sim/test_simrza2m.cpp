// The board kit's simulator: its touch panel and touch scripts, the checks of
// its display controller, and its flash.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "SimRZA2M.h"
#include "SimRtos.h"

// The flash region that SimRZA2M_LoadFlash fills; the test reads its bytes directly, up to index
// SIMRZA2M_FLASH_SIZE - 1.
extern "C" unsigned char __ondrivelResources[];

namespace {

// Guards g_akFingers while CollectFinger appends to it.
std::mutex g_kFingersLock;
// The fingers reported to CollectFinger, in arrival order. It is cleared before the script plays
// and read only after TouchPanel_Close.
std::vector<TP_TouchFinger_st> g_akFingers;

// Keeps only the first finger of each event; the int_t argument is not used.
void CollectFinger(int_t, TP_TouchEvent_st* pkEvent) {
  std::lock_guard<std::mutex> kGuard(g_kFingersLock);
  g_akFingers.push_back(pkEvent->sFinger[0]);
}

// pcName + 1 drops the leading '/' of names such as "/touch_script.txt". The path is returned even
// when fopen fails, so the caller then sees a missing file.
std::string WriteFile(const char* pcName, const std::string& kText) {
  // The process ID keeps runs of other build folders at the same time apart.
  const std::string kPath = testing::TempDir() + std::to_string(getpid()) + "_" + (pcName + 1);
  FILE* pk = std::fopen(kPath.c_str(), "wb");
  EXPECT_NE(pk, nullptr);
  if (pk != nullptr) {
    std::fwrite(kText.data(), 1, kText.size(), pk);
    std::fclose(pk);
  }
  return kPath;
}

// Valid commands are played in order with screen pixels turned into the
// panel's; broken lines (unknown words, numbers out of range, trailing text,
// overlong lines) are skipped; "quit" ends the script.
TEST(SimRZA2M, TouchScriptPlaysValidLinesAndSkipsBrokenOnes) {
  ASSERT_EQ(TouchPanel_Open(800, 480, 30, 10, 2), 0);
  // One entry over the whole 800 x 480 area for every event kind, so each played command reaches
  // CollectFinger.
  ASSERT_EQ(TouchPanel_EventEntry(TPEVT_ENTRY_ALL, 0, 0, 800, 480, CollectFinger), 0);
  // The vector is global, so earlier events must not count.
  g_akFingers.clear();
  // The panel's coordinates run opposite to the screen's: "down 100 40" arrives as 800 - 100 = 700
  // and 480 - 40 = 440, and "up 800 480" as 0, 0. "wait 0" plays but reports no finger. The line
  // after "quit" is never played.
  const std::string kScript = "# a press and a drag\n"
                              "down 100 40\n"
                              "wait 0\n"
                              "move 120 45   # comment\n"
                              "tap 1 2\n"
                              "move 801 10\n"
                              "move 10 -3\n"
                              "move 10 10 10\n"
                              "move 99999999999999999999 1\n"
                              "down\n" +
                              std::string(400, 'x') + "\n" +
                              "up 800 480\n"
                              "quit\n"
                              "down 1 1\n";
  // Set to 1 by the script's "quit".
  int iQuit = 0;
  EXPECT_EQ(SimRZA2M_TouchPlayScript(WriteFile("/touch_script.txt", kScript).c_str(), &iQuit), 0);
  EXPECT_EQ(iQuit, 1);
  TouchPanel_Close();
  EXPECT_FALSE(SimRZA2M_TouchIsOpen());
  const TP_TouchFinger_st akExpected[] = {
      {TPEVT_ENTRY_DOWN, 700, 440}, {TPEVT_ENTRY_MOVE, 680, 435}, {TPEVT_ENTRY_UP, 0, 0}};
  ASSERT_EQ(g_akFingers.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_akFingers[i].eState, akExpected[i].eState) << i;
    EXPECT_EQ(g_akFingers[i].unPosX, akExpected[i].unPosX) << i;
    EXPECT_EQ(g_akFingers[i].unPosY, akExpected[i].unPosY) << i;
  }
  // A script file that cannot be opened gives -1.
  EXPECT_EQ(SimRZA2M_TouchPlayScript((testing::TempDir() + "/no_such_script").c_str(), &iQuit), -1);
}

TEST(SimRZA2M, DisplayControllerRefusesSurfacesOffTheScreen) {
  // Clears layers left by earlier tests.
  SimRZA2M_VdcReset();
  static uint32_t s_auiPixels[16 * 8];
  gr_surface_disp_config_t kConfig = {};
  kConfig.layer_id = VDC_LAYER_ID_2_RD;
  kConfig.disp_area = {470, 20, 0, 16};  // past the bottom
  kConfig.fb_buff = s_auiPixels;
  // 16 pixels of 4 bytes each make one 64-byte line.
  kConfig.fb_stride = 16 * 4;
  kConfig.read_format = VDC_GR_FORMAT_RGB888;
  kConfig.disp_mode = VDC_DISPSEL_CURRENT;
  EXPECT_EQ(R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kConfig), VDC_ERR_PARAM_EXCEED_RANGE);
  // Eight lines by 16 columns from the top left corner, exactly the size of s_auiPixels.
  kConfig.disp_area = {0, 8, 0, 16};
  kConfig.layer_id = VDC_LAYER_ID_0_WR;
  EXPECT_EQ(R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kConfig), VDC_ERR_PARAM_LAYER_ID);
  kConfig.layer_id = VDC_LAYER_ID_2_RD;
  kConfig.fb_stride = 8;  // shorter than a line
  EXPECT_EQ(R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kConfig), VDC_ERR_PARAM_EXCEED_RANGE);
  kConfig.fb_stride = 16 * 4;
  // Layer 2 has no surface yet, so its chroma key is refused as a resource error rather than a
  // parameter error.
  EXPECT_EQ(R_RVAPI_ChromakeyVDC(VDC_CHANNEL_0, VDC_LAYER_ID_2_RD, VDC_ON, 0, 0), VDC_ERR_RESOURCE_LAYER);
  ASSERT_EQ(R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kConfig), VDC_OK);
  // It starts at column 790 and is 16 wide, so it ends at 806, past the 800-pixel screen.
  const vdc_period_rect_t kOff = {0, 8, 790, 16};
  EXPECT_EQ(R_RVAPI_GraphChangeSurfaceConfigVDC(VDC_CHANNEL_0, VDC_LAYER_ID_2_RD, s_auiPixels, &kOff, nullptr, nullptr),
            VDC_ERR_PARAM_EXCEED_RANGE);

  // An opaque 32-bit layer shows its pixels as they are.
  for (unsigned i = 0; i < 16 * 8; ++i) s_auiPixels[i] = 0xFF000000u | (i * 0x010203u);
  std::vector<uint32_t> auiOut(SIMRZA2M_SCREEN_WIDTH * SIMRZA2M_SCREEN_HEIGHT);
  SimRZA2M_VdcCompose(auiOut.data());
  for (unsigned y = 0; y < 8; ++y)
    for (unsigned x = 0; x < 16; ++x) EXPECT_EQ(auiOut[y * SIMRZA2M_SCREEN_WIDTH + x], s_auiPixels[y * 16 + x] & 0xFFFFFFu);
  // Pixel (20, 20) lies outside the 16 x 8 layer and shows the background 0.
  EXPECT_EQ(auiOut[20 * SIMRZA2M_SCREEN_WIDTH + 20], 0u);
  // Leaves no layer pointing at the static buffer for later tests.
  SimRZA2M_VdcReset();
}

TEST(SimRZA2M, FlashTakesAFileAndErasesTheRest) {
  // The three file bytes land at the start of the region.
  ASSERT_EQ(SimRZA2M_LoadFlash(WriteFile("/flash.bin", "ABC").c_str()), 0);
  EXPECT_EQ(__ondrivelResources[0], 'A');
  EXPECT_EQ(__ondrivelResources[2], 'C');
  // Every byte past the file reads 0xFF, as erased flash does.
  EXPECT_EQ(__ondrivelResources[3], 0xFF);
  EXPECT_EQ(__ondrivelResources[SIMRZA2M_FLASH_SIZE - 1], 0xFF);
  EXPECT_EQ(SimRZA2M_LoadFlash((testing::TempDir() + "/no_such_flash").c_str()), -1);
}

}  // namespace

#endif
