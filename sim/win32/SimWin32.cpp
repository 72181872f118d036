// Windows stand-in over POSIX. See SimWin32.h.
#include "SimWin32.h"

#include <errno.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <new>
#include <string>

namespace {

// Every handle starts with its kind, so a handle of the wrong kind fails the
// call as on Windows instead of being misread.
enum HandleKind : uint32_t { KIND_SEMAPHORE = 0x53454D41u, KIND_FIND = 0x46494E44u, KIND_CLOSED = 0 };

struct HandleBase {
  uint32_t uiKind;
};

struct Semaphore {
  HandleBase kBase;
  pthread_mutex_t kMutex;
  pthread_cond_t kAvailable;
  long lCount;
  long lMaximum;
};

// A directory search (created by the directory-listing stand-in).
struct FindSearch {
  HandleBase kBase;
};

Semaphore* AsSemaphore(SimWin32_Handle h) {
  Semaphore* p = static_cast<Semaphore*>(h);
  return (p != nullptr && p->kBase.uiKind == KIND_SEMAPHORE) ? p : nullptr;
}

uint64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

timespec DeadlineAfter(uint32_t uiMs) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  ts.tv_sec += static_cast<time_t>(uiMs / 1000u);
  ts.tv_nsec += static_cast<long>(uiMs % 1000u) * 1000000L;
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_nsec -= 1000000000L;
    ++ts.tv_sec;
  }
  return ts;
}

// UTF-16 to UTF-8; false on an unpaired surrogate.
bool ToUTF8(const SimWin32_WChar* awc, std::string& kOut) {
  kOut.clear();
  for (size_t i = 0; awc[i] != 0; ++i) {
    uint32_t c = awc[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      const uint32_t d = awc[i + 1];
      if (d < 0xDC00 || d > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      kOut += static_cast<char>(c);
    } else if (c < 0x800) {
      kOut += static_cast<char>(0xC0 | (c >> 6));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      kOut += static_cast<char>(0xE0 | (c >> 12));
      kOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      kOut += static_cast<char>(0xF0 | (c >> 18));
      kOut += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      kOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

pthread_mutex_t g_kDebugLock = PTHREAD_MUTEX_INITIALIZER;
std::string* g_pkDebugOutput = nullptr;
// Older output is dropped beyond this size.
const size_t ctDebugOutputCap = 1u << 16;

void AppendDebugOutput(const std::string& kText) {
  pthread_mutex_lock(&g_kDebugLock);
  if (g_pkDebugOutput == nullptr) g_pkDebugOutput = new std::string();
  *g_pkDebugOutput += kText;
  if (g_pkDebugOutput->size() > ctDebugOutputCap) {
    g_pkDebugOutput->erase(0, g_pkDebugOutput->size() - ctDebugOutputCap);
  }
  pthread_mutex_unlock(&g_kDebugLock);
}

}  // namespace

extern "C" {

SimWin32_Handle SimWin32_CreateSemaphore(long lInitialCount, long lMaximumCount) {
  if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) return nullptr;
  Semaphore* p = new (std::nothrow) Semaphore();
  if (p == nullptr) return nullptr;
  p->kBase.uiKind = KIND_SEMAPHORE;
  pthread_mutex_init(&p->kMutex, nullptr);
  pthread_condattr_t kAttr;
  pthread_condattr_init(&kAttr);
  pthread_condattr_setclock(&kAttr, CLOCK_MONOTONIC);
  pthread_cond_init(&p->kAvailable, &kAttr);
  pthread_condattr_destroy(&kAttr);
  p->lCount = lInitialCount;
  p->lMaximum = lMaximumCount;
  return p;
}

uint32_t SimWin32_WaitForSingleObject(SimWin32_Handle hHandle, uint32_t uiMilliseconds) {
  Semaphore* p = AsSemaphore(hHandle);
  if (p == nullptr) return SIMWIN32_WAIT_FAILED;
  pthread_mutex_lock(&p->kMutex);
  bool bTaken = true;
  if (uiMilliseconds == SIMWIN32_INFINITE) {
    while (p->lCount == 0) pthread_cond_wait(&p->kAvailable, &p->kMutex);
  } else if (p->lCount == 0) {
    const timespec kDeadline = DeadlineAfter(uiMilliseconds);
    while (p->lCount == 0) {
      if (uiMilliseconds == 0 || pthread_cond_timedwait(&p->kAvailable, &p->kMutex, &kDeadline) == ETIMEDOUT) {
        bTaken = p->lCount > 0;
        break;
      }
    }
  }
  if (bTaken) --p->lCount;
  pthread_mutex_unlock(&p->kMutex);
  return bTaken ? SIMWIN32_WAIT_OBJECT_0 : SIMWIN32_WAIT_TIMEOUT;
}

int SimWin32_ReleaseSemaphore(SimWin32_Handle hSemaphore, long lReleaseCount, long* plPreviousCount) {
  Semaphore* p = AsSemaphore(hSemaphore);
  if (p == nullptr || lReleaseCount <= 0) return 0;
  pthread_mutex_lock(&p->kMutex);
  const bool bOk = lReleaseCount <= p->lMaximum - p->lCount;
  if (plPreviousCount != nullptr) *plPreviousCount = p->lCount;
  if (bOk) {
    p->lCount += lReleaseCount;
    pthread_cond_broadcast(&p->kAvailable);
  }
  pthread_mutex_unlock(&p->kMutex);
  return bOk ? 1 : 0;
}

int SimWin32_CloseHandle(SimWin32_Handle hHandle) {
  Semaphore* p = AsSemaphore(hHandle);
  if (p == nullptr) return 0;
  p->kBase.uiKind = KIND_CLOSED;
  pthread_cond_destroy(&p->kAvailable);
  pthread_mutex_destroy(&p->kMutex);
  delete p;
  return 1;
}

int SimWin32_QueryPerformanceCounter(int64_t* plCount) {
  if (plCount == nullptr) return 0;
  *plCount = static_cast<int64_t>(MonotonicNs() / 100u);
  return 1;
}

int SimWin32_QueryPerformanceFrequency(int64_t* plFrequency) {
  if (plFrequency == nullptr) return 0;
  *plFrequency = 10000000;
  return 1;
}

void SimWin32_Sleep(uint32_t uiMilliseconds) {
  if (uiMilliseconds == 0) {
    sched_yield();
    return;
  }
  const timespec kDeadline = DeadlineAfter(uiMilliseconds);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kDeadline, nullptr) == EINTR) {
  }
}

FILE* SimWin32_wfsopen(const SimWin32_WChar* awcPath, const SimWin32_WChar* awcMode, int /*iShareFlag*/) {
  if (awcPath == nullptr || awcMode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // POSIX files are always shared among openers, so the share mode needs no
  // translation.
  std::string kPath, kMode;
  if (!ToUTF8(awcPath, kPath) || !ToUTF8(awcMode, kMode) || kPath.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  return fopen(kPath.c_str(), kMode.c_str());
}

int SimWin32_FindClose(SimWin32_Handle hFind) {
  FindSearch* p = static_cast<FindSearch*>(hFind);
  if (p == nullptr || p->kBase.uiKind != KIND_FIND) return 0;
  p->kBase.uiKind = KIND_CLOSED;
  delete p;
  return 1;
}

size_t SimWin32_msize(void* pvBlock) { return pvBlock == nullptr ? 0 : malloc_usable_size(pvBlock); }

void SimWin32_OutputDebugStringW(const SimWin32_WChar* awcText) {
  if (awcText == nullptr) return;
  std::string kText;
  if (!ToUTF8(awcText, kText)) kText = "?";
  AppendDebugOutput(kText);
}

void SimWin32_OutputDebugStringA(const char* acText) {
  if (acText == nullptr) return;
  AppendDebugOutput(acText);
}

size_t SimWin32_TestTakeDebugOutput(char* pcBuffer, size_t tCapacity) {
  if (pcBuffer == nullptr || tCapacity == 0) return 0;
  pthread_mutex_lock(&g_kDebugLock);
  size_t tCopied = 0;
  if (g_pkDebugOutput != nullptr) {
    tCopied = g_pkDebugOutput->copy(pcBuffer, tCapacity - 1);
    g_pkDebugOutput->clear();
  }
  pcBuffer[tCopied] = '\0';
  pthread_mutex_unlock(&g_kDebugLock);
  return tCopied;
}

}  // extern "C"
