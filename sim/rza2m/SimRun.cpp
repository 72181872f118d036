// Board simulator: the firmware program's run. The kernel's first task, the
// panel shown in a window or written as PNG frames, and the mouse or a script
// as the finger. See SimRZA2M.h.
#include <errno.h>
#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "FreeRTOS.h"
#include "SimRZA2M.h"
#include "SimFrameFolder.h"
#include "SimStopSignal.h"
#include "SimPngWriter.h"
#include "SimRZA2MRun.h"
#include "SimRtos.h"
#include "r_os_abstraction_api.h"
#include "task.h"

#if ONDRIVEL_SIM_SDL
#include <SDL.h>
#endif

namespace {

const size_t kuiPixels = SIMRZA2M_SCREEN_WIDTH * SIMRZA2M_SCREEN_HEIGHT;

bool WritePng(const char* pcPath, const uint32_t* puiPixels) {
  return SimWritePngXRGB(pcPath, puiPixels, SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT, SIMRZA2M_SCREEN_WIDTH);
}

// Headless output: every changed frame as a numbered PNG, the latest also as
// last.png. Its memory comes from the host's heap: the program's allocation
// operators serve from the board heap, which the simulator must not use.
class FrameWriter {
 public:
  explicit FrameWriter(const char* pcDir)
      : m_pcDir(pcDir),
        m_puiLast(pcDir != nullptr ? static_cast<uint32_t*>(std::calloc(kuiPixels, sizeof(uint32_t))) : nullptr) {}
  ~FrameWriter() { std::free(m_puiLast); }
  void Show(const uint32_t* puiPixels) {
    if (m_puiLast == nullptr) return;
    if (m_uiFrame > 0 && std::memcmp(puiPixels, m_puiLast, kuiPixels * sizeof(uint32_t)) == 0) return;
    std::memcpy(m_puiLast, puiPixels, kuiPixels * sizeof(uint32_t));
    char acPath[4096];
    std::snprintf(acPath, sizeof(acPath), "%s/frame_%05u.png", m_pcDir, m_uiFrame++);
    bool bOk = WritePng(acPath, puiPixels);
    std::snprintf(acPath, sizeof(acPath), "%s/last.png", m_pcDir);
    bOk = WritePng(acPath, puiPixels) && bOk;
    if (!bOk && !m_bFailed) std::fprintf(stderr, "RZ/A2M simulator: cannot write frames to '%s'\n", m_pcDir);
    m_bFailed = m_bFailed || !bOk;
  }
  bool Failed() const { return m_bFailed; }
  // The frame shown now, as shot_NN.png.
  void Shot(unsigned uiShot, const uint32_t* puiPixels) {
    if (m_puiLast == nullptr) return;
    char acPath[4096];
    std::snprintf(acPath, sizeof(acPath), "%s/shot_%02u.png", m_pcDir, uiShot);
    if (!WritePng(acPath, puiPixels) && !m_bFailed) {
      std::fprintf(stderr, "RZ/A2M simulator: cannot write frames to '%s'\n", m_pcDir);
      m_bFailed = true;
    }
  }

 private:
  FrameWriter(const FrameWriter&);
  FrameWriter& operator=(const FrameWriter&);
  const char* m_pcDir;
  uint32_t* m_puiLast;
  unsigned m_uiFrame = 0;
  bool m_bFailed = false;
};

// Set when a touch script asks to quit.
std::atomic<int> iQuit{0};

// RZA2M_HEAP_REPORT=1: the kernel heap's figures at the end of the run, on
// standard error: the most it held at once and what it holds at the end.
// Every block the program takes from it counts, with its header; the
// simulator's own memory (frames, window, the kernel's records) is not in it.
void ReportKernelHeap() {
  const char* pcReport = std::getenv("RZA2M_HEAP_REPORT");
  if (pcReport == nullptr || std::strcmp(pcReport, "1") != 0) return;
  const size_t tSize = configTOTAL_HEAP_SIZE;
  std::fprintf(stderr, "RZ/A2M simulator: kernel heap of %zu bytes: at most %zu in use, %zu at the end\n", tSize,
               tSize - xPortGetMinimumEverFreeHeapSize(), tSize - xPortGetFreeHeapSize());
}

bool AllKitTasksEnded() { return SimRZA2M_AllKitTasksEnded() != 0; }

void MainTaskEntry(void*) { os_main_task_t(); }

void* ScriptThread(void* pvPath) {
  int iAsked = 0;
  SimRZA2M_TouchPlayScript(static_cast<const char*>(pvPath), &iAsked);
  if (iAsked) iQuit.store(1);
  return nullptr;
}

}  // namespace

extern "C" {

void R_OS_KernelInit(void) {
  const char* pcFlash = std::getenv("RZA2M_FLASH_IMAGE");
  if (pcFlash != nullptr && SimRZA2M_LoadFlash(pcFlash) != 0) {
    std::fprintf(stderr, "RZ/A2M simulator: cannot load '%s' into the flash\n", pcFlash);
  }
  // The window is set up before the kernel starts, and drawn through a
  // plain window surface (no GPU driver): whatever the host's libraries
  // allocate with the C++ operators once the kernel runs comes from the
  // board heap.
  const char* pcHeadless = std::getenv("RZA2M_HEADLESS");
  bool bWindow = std::getenv("DISPLAY") != nullptr && !(pcHeadless != nullptr && std::strcmp(pcHeadless, "1") == 0);
#if ONDRIVEL_SIM_SDL
  SDL_Window* pkWindow = nullptr;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (bWindow && SDL_Init(SDL_INIT_VIDEO) == 0) {
    pkWindow = SDL_CreateWindow("KV_OndrivelDemo (RZ/A2M simulator)", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT, 0);
  }
  bWindow = pkWindow != nullptr && SDL_GetWindowSurface(pkWindow) != nullptr;
  if (!bWindow) SDL_Quit();
#else
  bWindow = false;
#endif
  // Ctrl+C and SIGTERM end the run as closing the window does (SDL's own
  // handlers, installed by SDL_Init above, give way to these).
  SimCatchStopSignals();
  // Headless frames need their folder: checked before the program starts.
  const char* pcFrames = std::getenv("RZA2M_FRAMES_DIR");
  const char* pcFrameDir = bWindow ? nullptr : (pcFrames != nullptr && *pcFrames ? pcFrames : "frames");
  if (pcFrameDir != nullptr && !SimClaimFrameFolder(pcFrameDir, "RZ/A2M simulator", "RZA2M_FRAMES_DIR")) {
    std::fflush(nullptr);
    std::_Exit(1);
  }
  uint32_t* puiPixels = static_cast<uint32_t*>(std::calloc(kuiPixels, sizeof(uint32_t)));
  if (puiPixels == nullptr) {
    std::fprintf(stderr, "RZ/A2M simulator: out of host memory\n");
    return;
  }

  // Virtual time for tests: the program waits for nothing (SimRZA2M.h).
  const char* pcVirtual = std::getenv("RZA2M_VIRTUAL_TIME");
  const bool bVirtual = pcVirtual != nullptr && std::strcmp(pcVirtual, "1") == 0;
  if (bVirtual) SimRtos_TestVirtualTime(1);
  vTaskStartScheduler();
  if (xTaskCreate(MainTaskEntry, "Main", 1024, nullptr, 6, nullptr) != pdPASS) {
    std::fprintf(stderr, "RZ/A2M simulator: cannot start the first task\n");
    std::free(puiPixels);
    return;
  }

  // A script still playing when the program ends is stopped and joined
  // before anything it waits on goes away.
  pthread_t kScript;
  bool bScript = false;
  if (char* pcScript = std::getenv("RZA2M_TOUCH_SCRIPT")) {
    SimRZA2M_TouchStopScripts(0);
    bScript = pthread_create(&kScript, nullptr, ScriptThread, pcScript) == 0;
  }

  FrameWriter kFrames(pcFrameDir);
  FrameWriter* pkFrames = bWindow ? nullptr : &kFrames;

  bool bMouseDown = false;
  // Composing and showing the panel costs a core's tenth at 60 Hz: it is
  // done only when the display changed (or the window lost its pixels).
  bool bFirst = true;
  unsigned uiShown = 0;
  unsigned uiShots = 0;
  for (;;) {
    // Ends after the frame that follows the end of the program's tasks or a
    // script's quit, so that the last picture is shown.
    if (g_iSimStopSignal.load() != 0) iQuit.store(1);
    const bool bLast = AllKitTasksEnded() || iQuit.load() != 0;
#if ONDRIVEL_SIM_SDL
    if (bWindow) {
      SDL_Event kEvent;
      bool bExposed = false;
      while (SDL_PollEvent(&kEvent)) {
        if (kEvent.type == SDL_QUIT) iQuit.store(1);
        if (kEvent.type == SDL_WINDOWEVENT && (kEvent.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                               kEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          bExposed = true;
        }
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
      const unsigned uiChanges = SimRZA2M_VdcChangeCount();
      const bool bShow = bFirst || bExposed || uiChanges != uiShown;
      uiShown = uiChanges;
      SDL_Surface* pkSurface = bShow ? SDL_GetWindowSurface(pkWindow) : nullptr;
      if (pkSurface != nullptr) SimRZA2M_VdcCompose(puiPixels);
      if (pkSurface != nullptr && SDL_LockSurface(pkSurface) == 0) {
        SDL_ConvertPixels(SIMRZA2M_SCREEN_WIDTH, SIMRZA2M_SCREEN_HEIGHT, SDL_PIXELFORMAT_RGB888, puiPixels,
                          SIMRZA2M_SCREEN_WIDTH * 4, pkSurface->format->format, pkSurface->pixels, pkSurface->pitch);
        SDL_UnlockSurface(pkSurface);
        SDL_UpdateWindowSurface(pkWindow);
      }
    }
#endif
    (void)bMouseDown;
    if (pkFrames != nullptr) {
      const unsigned uiChanges = SimRZA2M_VdcChangeCount();
      if (bFirst || bLast || uiChanges != uiShown) {
        uiShown = uiChanges;
        SimRZA2M_VdcCompose(puiPixels);
        pkFrames->Show(puiPixels);
      }
      // The shots a script asked for show the display as it is now, composed
      // anew: the script waits for them, and on virtual time much may have
      // happened since the frame above.
      const unsigned uiAsked = SimRZA2M_TouchShotsAsked();
      if (uiShots < uiAsked) {
        uiShown = SimRZA2M_VdcChangeCount();
        SimRZA2M_VdcCompose(puiPixels);
        pkFrames->Show(puiPixels);
      }
      for (; uiShots < uiAsked; ++uiShots) pkFrames->Shot(uiShots, puiPixels);
      SimRZA2M_TouchShotsDone(uiShots);
    }
    bFirst = false;
    if (bLast) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(pkFrames != nullptr ? 50 : 16));
  }
  std::free(puiPixels);
  // The last frame is written: no wait of the program or the script may hold
  // up the end any longer.
  if (bVirtual) SimRtos_TestVirtualTime(0);
  if (bScript) {
    SimRZA2M_TouchStopScripts(1);
    pthread_join(kScript, nullptr);
  }
#if ONDRIVEL_SIM_SDL
  if (bWindow) {
    SDL_DestroyWindow(pkWindow);
    SDL_Quit();
  }
#endif
  ReportKernelHeap();
  // The program's tasks may still be running (a board is switched off, not
  // shut down), so the process ends here without running static destructors
  // under their feet.
  if (kFrames.Failed()) {
    std::fflush(nullptr);
    std::_Exit(1);
  }
  if (iQuit.load() != 0) {
    if (const int iSignal = g_iSimStopSignal.load()) {
      std::printf("RZ/A2M simulator: %s, the board is switched off\n", SimStopSignalName(iSignal));
    }
    std::fflush(nullptr);
    std::_Exit(0);
  }
}

}  // extern "C"
