// Touch panel of the board simulator: a driver task that hands queued reports
// to the registered callback, and the touch script player. See
// r_touch_panel_api.h and SimRZA2M.h.
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <pthread.h>

#include "SimRZA2M.h"
#include "SimRtos.h"

namespace {

struct Entry {
  TpEvt_EntryType eEvents;
  uint16_t unX, unY, unW, unH;
  TP_EventCallback pfnCallback;
};

std::mutex g_kLock;
std::condition_variable g_kChanged;
// Reports not yet handled: a ring; a flood beyond it is dropped, as a
// driver's buffer would. The simulator allocates nothing through the
// program's allocation operators, which serve from the board heap.
const size_t kuiMaxReports = 256;
TP_TouchFinger_st g_akReports[kuiMaxReports];
size_t g_uiFirstReport = 0;
size_t g_uiReports = 0;
bool g_bOpen = false;
bool g_bStop = false;
// Set when the program ends: a script still playing stops at once.
bool g_bScriptStop = false;
bool g_bBusy = false;  // the driver task is handling a report
Entry g_kEntry = {0, 0, 0, 0, 0, nullptr};
int_t g_iNextOpenResult = 0;
unsigned g_uiShotsAsked = 0;
unsigned g_uiShotsDone = 0;
pthread_t g_kDriver;

// The driver's task: one report at a time, the callback outside the lock.
void* DriverTask(void*) {
  std::unique_lock<std::mutex> kLock(g_kLock);
  for (;;) {
    g_kChanged.wait(kLock, [] { return g_bStop || g_uiReports > 0; });
    if (g_bStop) return nullptr;
    TP_TouchFinger_st kFinger = g_akReports[g_uiFirstReport];
    g_uiFirstReport = (g_uiFirstReport + 1) % kuiMaxReports;
    --g_uiReports;
    const Entry kEntry = g_kEntry;
    g_bBusy = true;
    kLock.unlock();
    const bool bInside = kFinger.unPosX >= kEntry.unX && kFinger.unPosX <= kEntry.unX + kEntry.unW &&
                         kFinger.unPosY >= kEntry.unY && kFinger.unPosY <= kEntry.unY + kEntry.unH;
    if (kEntry.pfnCallback != nullptr && (kFinger.eState & kEntry.eEvents) != 0 && bInside) {
      TP_TouchEvent_st kEvent;
      kEvent.sFinger[0] = kFinger;
      kEntry.pfnCallback(0, &kEvent);
    }
    kLock.lock();
    g_bBusy = false;
    g_kChanged.notify_all();
  }
}

// Reads one unsigned decimal number of at most 5 digits.
bool ParseNumber(const char*& pc, unsigned long ulMax, unsigned long& rulValue) {
  while (*pc == ' ' || *pc == '\t') ++pc;
  if (*pc < '0' || *pc > '9') return false;
  char* pcEnd = nullptr;
  errno = 0;
  const unsigned long ulValue = std::strtoul(pc, &pcEnd, 10);
  if (errno != 0 || ulValue > ulMax || pcEnd == pc) return false;
  pc = pcEnd;
  rulValue = ulValue;
  return true;
}

bool ScriptStopped() {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  return g_bScriptStop;
}

}  // namespace

extern "C" {

int_t TouchPanel_Init(void) { return 0; }

int_t TouchPanel_Open(uint16_t /*unWidth*/, uint16_t /*unHeight*/, uint32_t /*unIntLevel*/, uint16_t /*unTaskPri*/,
                      uint32_t /*unTaskStack*/) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  const int_t iResult = g_iNextOpenResult;
  g_iNextOpenResult = 0;
  if (iResult < 0 || g_bOpen) return iResult < 0 ? iResult : -1;
  g_bStop = false;
  g_uiReports = 0;
  if (pthread_create(&g_kDriver, nullptr, DriverTask, nullptr) != 0) return -1;
  g_bOpen = true;
  return 0;
}

int_t TouchPanel_EventEntry(TpEvt_EntryType eEvent, uint16_t unX, uint16_t unY, uint16_t unW, uint16_t unH,
                            TP_EventCallback pfnFunc) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  if (!g_bOpen || pfnFunc == nullptr) return -1;
  g_kEntry = Entry{eEvent, unX, unY, unW, unH, pfnFunc};
  g_kChanged.notify_all();
  return 0;
}

int_t TouchPanel_Close(void) {
  pthread_t kDriver;
  {
    std::lock_guard<std::mutex> kGuard(g_kLock);
    if (!g_bOpen) return 0;
    g_bOpen = false;
    g_bStop = true;
    g_kEntry = Entry{0, 0, 0, 0, 0, nullptr};
    g_uiReports = 0;
    kDriver = g_kDriver;
    g_kChanged.notify_all();
  }
  // A callback in progress finishes before Close returns (unless the
  // callback itself closes the panel).
  if (pthread_equal(kDriver, pthread_self())) {
    pthread_detach(kDriver);
  } else {
    pthread_join(kDriver, nullptr);
  }
  return 0;
}

void SimRZA2M_TouchReport(TpEvt_EntryType eState, uint16_t unX, uint16_t unY) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  if (!g_bOpen) return;
  TP_TouchFinger_st kFinger;
  kFinger.eState = eState;
  kFinger.unPosX = unX;
  kFinger.unPosY = unY;
  if (g_uiReports == kuiMaxReports) return;
  g_akReports[(g_uiFirstReport + g_uiReports) % kuiMaxReports] = kFinger;
  ++g_uiReports;
  g_kChanged.notify_all();
}

void SimRZA2M_TouchReportScreen(TpEvt_EntryType eState, int iX, int iY) {
  // The panel is mounted turned by 180 degrees.
  const int iW = static_cast<int>(SIMRZA2M_SCREEN_WIDTH), iH = static_cast<int>(SIMRZA2M_SCREEN_HEIGHT);
  iX = iX < 0 ? 0 : (iX > iW ? iW : iX);
  iY = iY < 0 ? 0 : (iY > iH ? iH : iY);
  SimRZA2M_TouchReport(eState, static_cast<uint16_t>(iW - iX), static_cast<uint16_t>(iH - iY));
}

void SimRZA2M_TouchFlush(void) {
  std::unique_lock<std::mutex> kLock(g_kLock);
  g_kChanged.wait(kLock, [] { return !g_bOpen || (g_uiReports == 0 && !g_bBusy); });
}

int SimRZA2M_TouchIsOpen(void) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  return g_bOpen ? 1 : 0;
}

void SimRZA2M_TouchSetOpenResult(int_t iResult) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  g_iNextOpenResult = iResult;
}

void SimRZA2M_TouchStopScripts(int iStop) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  g_bScriptStop = iStop != 0;
  g_kChanged.notify_all();
}

unsigned SimRZA2M_TouchShotsAsked(void) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  return g_uiShotsAsked;
}

void SimRZA2M_TouchShotsDone(unsigned uiDone) {
  std::lock_guard<std::mutex> kGuard(g_kLock);
  g_uiShotsDone = uiDone;
  g_kChanged.notify_all();
}

int SimRZA2M_TouchPlayScript(const char* pcPath, int* piQuit) {
  if (piQuit != nullptr) *piQuit = 0;
  FILE* pkFile = pcPath != nullptr ? std::fopen(pcPath, "r") : nullptr;
  if (pkFile == nullptr) {
    std::fprintf(stderr, "touch script: cannot open '%s'\n", pcPath != nullptr ? pcPath : "");
    return -1;
  }
  // The panel's callback must be registered before the first report.
  {
    std::unique_lock<std::mutex> kLock(g_kLock);
    g_kChanged.wait_for(kLock, std::chrono::seconds(30),
                        [] { return g_bScriptStop || g_kEntry.pfnCallback != nullptr; });
  }
  // On the kernel's virtual time the script takes part in it from here on:
  // the clock stands still while a line is played, and a wait ends once the
  // program has done all it had to do until its end.
  const bool bVirtual = SimRtos_TestIsVirtualTime() != 0;
  if (bVirtual) SimRtos_TestVirtualJoin();
  bool bQuit = false;
  char acLine[256];
  unsigned uiLine = 0;
  bool bSkipRest = false;
  while (!ScriptStopped() && std::fgets(acLine, sizeof(acLine), pkFile) != nullptr) {
    const bool bWhole = std::strchr(acLine, '\n') != nullptr || std::feof(pkFile);
    if (bSkipRest) {  // the tail of an overlong line
      bSkipRest = !bWhole;
      continue;
    }
    ++uiLine;
    if (!bWhole) {
      std::fprintf(stderr, "touch script line %u: too long, skipped\n", uiLine);
      bSkipRest = true;
      continue;
    }
    const char* pc = acLine;
    while (*pc == ' ' || *pc == '\t') ++pc;
    if (*pc == '#' || *pc == '\n' || *pc == '\r' || *pc == '\0') continue;
    char acWord[8] = {0};
    size_t n = 0;
    while (n < sizeof(acWord) - 1 && *pc >= 'a' && *pc <= 'z') acWord[n++] = *pc++;
    unsigned long ulA = 0, ulB = 0;
    const char* pcRest = pc;
    TpEvt_EntryType eState = TPEVT_ENTRY_NONE;
    bool bOk = true;
    const bool bQuitLine = std::strcmp(acWord, "quit") == 0;
    const bool bWait = std::strcmp(acWord, "wait") == 0;
    const bool bShot = std::strcmp(acWord, "shot") == 0;
    if (bWait) {
      bOk = ParseNumber(pcRest, 600000, ulA);
    } else if (!bQuitLine && !bShot) {
      if (std::strcmp(acWord, "down") == 0) eState = TPEVT_ENTRY_DOWN;
      else if (std::strcmp(acWord, "move") == 0) eState = TPEVT_ENTRY_MOVE;
      else if (std::strcmp(acWord, "up") == 0) eState = TPEVT_ENTRY_UP;
      else bOk = false;
      bOk = bOk && ParseNumber(pcRest, SIMRZA2M_SCREEN_WIDTH, ulA) && ParseNumber(pcRest, SIMRZA2M_SCREEN_HEIGHT, ulB);
    }
    if (bOk) {
      while (*pcRest == ' ' || *pcRest == '\t' || *pcRest == '\r' || *pcRest == '\n') ++pcRest;
      if (*pcRest != '\0' && *pcRest != '#') bOk = false;
    }
    if (bOk && bQuitLine) {
      if (piQuit != nullptr) *piQuit = 1;
      bQuit = true;
      break;
    }
    if (bOk && bShot) {
      // The frame loop writes the frame of the moment; a loop that is gone
      // (a window, or the program's end) never answers, hence the limit.
      SimRZA2M_TouchFlush();
      std::unique_lock<std::mutex> kLock(g_kLock);
      const unsigned uiAsked = ++g_uiShotsAsked;
      g_kChanged.wait_for(kLock, std::chrono::seconds(10),
                          [uiAsked] { return g_bScriptStop || g_uiShotsDone >= uiAsked; });
    } else if (bOk && bWait && bVirtual) {
      SimRZA2M_TouchFlush();
      // In steps, so that the end of the program stops a long wait.
      for (unsigned long ulLeft = ulA; ulLeft > 0 && !ScriptStopped();) {
        const unsigned long ulStep = ulLeft < 100 ? ulLeft : 100;
        SimRtos_TestDelayLast(static_cast<TickType_t>(ulStep));
        ulLeft -= ulStep;
      }
    } else if (bOk && bWait) {
      SimRZA2M_TouchFlush();
      std::unique_lock<std::mutex> kLock(g_kLock);
      g_kChanged.wait_for(kLock, std::chrono::milliseconds(ulA), [] { return g_bScriptStop; });
    } else if (bOk) {
      SimRZA2M_TouchReportScreen(eState, static_cast<int>(ulA), static_cast<int>(ulB));
    }
    if (!bOk) std::fprintf(stderr, "touch script line %u: not understood, skipped\n", uiLine);
  }
  std::fclose(pkFile);
  SimRZA2M_TouchFlush();
  // After a quit the clock stays where the script left it, so that the last
  // frame shows that moment; otherwise the program runs on without it.
  if (bVirtual && !bQuit) SimRtos_TestVirtualLeave();
  return 0;
}

}  // extern "C"
