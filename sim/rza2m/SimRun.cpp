// Board simulator: the firmware program's run. The kernel's first task, the
// panel shown in a window or written as PNG frames, and the mouse or a script
// as the finger. See SimRZA2M.h.
#include <errno.h>
#include <png.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FreeRTOS.h"
#include "SimRZA2M.h"
#include "SimRZA2MRun.h"
#include "r_os_abstraction_api.h"
#include "task.h"

#if ONDRIVEL_SIM_SDL
#include <SDL.h>
#endif

namespace {

bool WritePng(const std::string& kPath, const std::vector<uint32_t>& auiPixels) {
  FILE* pkFile = std::fopen(kPath.c_str(), "wb");
  if (pkFile == nullptr) return false;
  png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pkInfo = pkPng != nullptr ? png_create_info_struct(pkPng) : nullptr;
  bool bOk = false;
  std::vector<png_byte> aubRow(SIMRZA2M_SCREEN_WIDTH * 3);
  if (pkInfo != nullptr && setjmp(png_jmpbuf(pkPng)) == 0) {
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    for (unsigned y = 0; y < SIMRZA2M_SCREEN_HEIGHT; ++y) {
      for (unsigned x = 0; x < SIMRZA2M_SCREEN_WIDTH; ++x) {
        const uint32_t ui = auiPixels[y * SIMRZA2M_SCREEN_WIDTH + x];
        aubRow[x * 3] = static_cast<png_byte>(ui >> 16);
        aubRow[x * 3 + 1] = static_cast<png_byte>(ui >> 8);
        aubRow[x * 3 + 2] = static_cast<png_byte>(ui);
      }
      png_write_row(pkPng, aubRow.data());
    }
    png_write_end(pkPng, nullptr);
    bOk = true;
  }
  png_destroy_write_struct(&pkPng, pkInfo != nullptr ? &pkInfo : nullptr);
  return std::fclose(pkFile) == 0 && bOk;
}

// Headless output: every changed frame as a numbered PNG, the latest also as
// last.png.
class FrameWriter {
 public:
  explicit FrameWriter(const std::string& kDir) : m_kDir(kDir) {
    if (mkdir(kDir.c_str(), 0777) != 0 && errno != EEXIST) {
      std::fprintf(stderr, "RZ/A2M simulator: cannot create the frame folder '%s'\n", kDir.c_str());
    }
  }
  void Show(const std::vector<uint32_t>& auiPixels) {
    if (auiPixels == m_auiLast) return;
    m_auiLast = auiPixels;
    char acName[32];
    std::snprintf(acName, sizeof(acName), "/frame_%05u.png", m_uiFrame++);
    if (!WritePng(m_kDir + acName, auiPixels) || !WritePng(m_kDir + "/last.png", auiPixels)) {
      std::fprintf(stderr, "RZ/A2M simulator: cannot write frames to '%s'\n", m_kDir.c_str());
    }
  }

 private:
  std::string m_kDir;
  std::vector<uint32_t> m_auiLast;
  unsigned m_uiFrame = 0;
};

// Set when a touch script asks to quit.
std::atomic<int> iQuit{0};

bool AllKitTasksEnded() { return SimRZA2M_AllKitTasksEnded() != 0; }

void MainTaskEntry(void*) { os_main_task_t(); }

}  // namespace

extern "C" {

void R_OS_KernelInit(void) {
  const char* pcFlash = std::getenv("RZA2M_FLASH_IMAGE");
  if (pcFlash != nullptr && SimRZA2M_LoadFlash(pcFlash) != 0) {
    std::fprintf(stderr, "RZ/A2M simulator: cannot load '%s' into the flash\n", pcFlash);
  }
  vTaskStartScheduler();
  if (xTaskCreate(MainTaskEntry, "Main", 1024, nullptr, 6, nullptr) != pdPASS) {
    std::fprintf(stderr, "RZ/A2M simulator: cannot start the first task\n");
    return;
  }

  std::thread kScript;
  if (const char* pcScript = std::getenv("RZA2M_TOUCH_SCRIPT")) {
    std::string kScriptPath(pcScript);
    kScript = std::thread([kScriptPath] {
      int iAsked = 0;
      SimRZA2M_TouchPlayScript(kScriptPath.c_str(), &iAsked);
      if (iAsked) iQuit.store(1);
    });
  }

  const char* pcHeadless = std::getenv("RZA2M_HEADLESS");
  bool bWindow = std::getenv("DISPLAY") != nullptr && !(pcHeadless != nullptr && std::strcmp(pcHeadless, "1") == 0);
  std::vector<uint32_t> auiPixels(SIMRZA2M_SCREEN_WIDTH * SIMRZA2M_SCREEN_HEIGHT);
#if ONDRIVEL_SIM_SDL
  SDL_Window* pkWindow = nullptr;
  SDL_Renderer* pkRenderer = nullptr;
  SDL_Texture* pkTexture = nullptr;
  if (bWindow && SDL_Init(SDL_INIT_VIDEO) == 0) {
    pkWindow = SDL_CreateWindow("KV_OndrivelDemo (RZ/A2M simulator)", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT, 0);
    pkRenderer = pkWindow != nullptr ? SDL_CreateRenderer(pkWindow, -1, 0) : nullptr;
    pkTexture = pkRenderer != nullptr ? SDL_CreateTexture(pkRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                                          SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT)
                                      : nullptr;
  }
  bWindow = pkTexture != nullptr;
  if (!bWindow) SDL_Quit();
#else
  bWindow = false;
#endif
  const char* pcFrames = std::getenv("RZA2M_FRAMES_DIR");
  FrameWriter* pkFrames = bWindow ? nullptr : new FrameWriter(pcFrames != nullptr && *pcFrames ? pcFrames : "frames");

  bool bMouseDown = false;
  for (;;) {
    // Ends after the frame that follows the end of the program's tasks or a
    // script's quit, so that the last picture is shown.
    const bool bLast = AllKitTasksEnded() || iQuit.load() != 0;
#if ONDRIVEL_SIM_SDL
    if (bWindow) {
      SDL_Event kEvent;
      while (SDL_PollEvent(&kEvent)) {
        if (kEvent.type == SDL_QUIT) std::exit(0);
        if (kEvent.type == SDL_MOUSEBUTTONDOWN && kEvent.button.button == SDL_BUTTON_LEFT) {
          bMouseDown = true;
          SimRZA2M_TouchReportScreen(TPEVT_ENTRY_DOWN, kEvent.button.x, kEvent.button.y);
        } else if (kEvent.type == SDL_MOUSEMOTION && bMouseDown) {
          SimRZA2M_TouchReportScreen(TPEVT_ENTRY_MOVE, kEvent.motion.x, kEvent.motion.y);
        } else if (kEvent.type == SDL_MOUSEBUTTONUP && kEvent.button.button == SDL_BUTTON_LEFT) {
          bMouseDown = false;
          SimRZA2M_TouchReportScreen(TPEVT_ENTRY_UP, kEvent.button.x, kEvent.button.y);
        }
      }
      SimRZA2M_VdcCompose(auiPixels.data());
      SDL_UpdateTexture(pkTexture, nullptr, auiPixels.data(), SIMRZA2M_SCREEN_WIDTH * 4);
      SDL_RenderCopy(pkRenderer, pkTexture, nullptr, nullptr);
      SDL_RenderPresent(pkRenderer);
    }
#endif
    (void)bMouseDown;
    if (pkFrames != nullptr) {
      SimRZA2M_VdcCompose(auiPixels.data());
      pkFrames->Show(auiPixels);
    }
    if (bLast) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(pkFrames != nullptr ? 50 : 16));
  }
  // A script still playing ends with the process.
  if (kScript.joinable()) kScript.detach();
  delete pkFrames;
#if ONDRIVEL_SIM_SDL
  if (bWindow) {
    SDL_DestroyTexture(pkTexture);
    SDL_DestroyRenderer(pkRenderer);
    SDL_DestroyWindow(pkWindow);
    SDL_Quit();
  }
#endif
  if (iQuit.load() != 0) std::exit(0);
}

}  // extern "C"
