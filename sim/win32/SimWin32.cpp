// Windows stand-in over POSIX: the kernel and C runtime services declared
// under their Windows names in windows.h, stdio.h, malloc.h and share.h beside
// this file, with the results Windows gives. SimWin32.h has the controls that
// tests use.
#include "SimWin32.h"
#include "SimWin32File.h"
#include "SimWin32WindowBackend.h"

// The declarations stood in for (this folder's headers).
#include <malloc.h>
#include <share.h>
#include <stdio.h>
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <new>
#include <string>

#include "SimHostMemory.h"

namespace {

// Every handle starts with its kind, so a handle of the wrong kind fails the
// call as on Windows instead of being misread.
enum HandleKind : uint32_t { KIND_SEMAPHORE = 0x53454D41u, KIND_CLOSED = 0 };

struct HandleBase {
  uint32_t uiKind;
};

// The stand-in's semaphores and texts are the system's memory, not the
// program's (SimHostMemory.h).
struct Semaphore : SimHostObject {
  HandleBase kBase;
  pthread_mutex_t kMutex;
  pthread_cond_t kAvailable;
  long lCount;
  long lMaximum;
};

Semaphore* AsSemaphore(HANDLE h) {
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

using SimWin32File::ToUTF8;

pthread_mutex_t g_kDebugLock = PTHREAD_MUTEX_INITIALIZER;
struct DebugText : SimHostObject {
  SimHostString kText;
};
DebugText* g_pkDebugOutput = nullptr;
// Older output is dropped beyond this size.
const size_t ctDebugOutputCap = 1u << 16;

void AppendDebugOutput(const std::string& kText) {
  pthread_mutex_lock(&g_kDebugLock);
  if (g_pkDebugOutput == nullptr) g_pkDebugOutput = new DebugText();
  SimHostString& rkKept = g_pkDebugOutput->kText;
  rkKept.append(kText.data(), kText.size());
  if (rkKept.size() > ctDebugOutputCap) {
    rkKept.erase(0, rkKept.size() - ctDebugOutputCap);
  }
  pthread_mutex_unlock(&g_kDebugLock);
}

}  // namespace

extern "C" {

HANDLE WINAPI CreateSemaphoreW(LPSECURITY_ATTRIBUTES /*lpSemaphoreAttributes*/, LONG lInitialCount,
                               LONG lMaximumCount, LPCWSTR lpName) {
  // Named semaphores (shared between processes) are not stood in for.
  if (lpName != nullptr) return nullptr;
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

DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  Semaphore* p = AsSemaphore(hHandle);
  if (p == nullptr) return WAIT_FAILED;
  pthread_mutex_lock(&p->kMutex);
  bool bTaken = true;
  if (dwMilliseconds == INFINITE) {
    while (p->lCount == 0) pthread_cond_wait(&p->kAvailable, &p->kMutex);
  } else if (p->lCount == 0) {
    const timespec kDeadline = DeadlineAfter(dwMilliseconds);
    while (p->lCount == 0) {
      if (dwMilliseconds == 0 || pthread_cond_timedwait(&p->kAvailable, &p->kMutex, &kDeadline) == ETIMEDOUT) {
        bTaken = p->lCount > 0;
        break;
      }
    }
  }
  if (bTaken) --p->lCount;
  pthread_mutex_unlock(&p->kMutex);
  return bTaken ? WAIT_OBJECT_0 : static_cast<DWORD>(WAIT_TIMEOUT);
}

BOOL WINAPI ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
  Semaphore* p = AsSemaphore(hSemaphore);
  if (p == nullptr || lReleaseCount <= 0) return FALSE;
  pthread_mutex_lock(&p->kMutex);
  const bool bOk = lReleaseCount <= p->lMaximum - p->lCount;
  if (lpPreviousCount != nullptr) *lpPreviousCount = static_cast<LONG>(p->lCount);
  if (bOk) {
    p->lCount += lReleaseCount;
    pthread_cond_broadcast(&p->kAvailable);
  }
  pthread_mutex_unlock(&p->kMutex);
  return bOk ? TRUE : FALSE;
}

BOOL WINAPI CloseHandle(HANDLE hObject) {
  Semaphore* p = AsSemaphore(hObject);
  if (p == nullptr) {
    // Files and searches belong to the file part.
    if (SimWin32File::CloseHandle(hObject)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  p->kBase.uiKind = KIND_CLOSED;
  pthread_cond_destroy(&p->kAvailable);
  pthread_mutex_destroy(&p->kMutex);
  delete p;
  return TRUE;
}

// A 10 MHz counter, as on current Windows.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (lpPerformanceCount == nullptr) return FALSE;
  uint64_t ullVirtualMs = 0;
  if (SimWin32Core::VirtualTimeMs(&ullVirtualMs)) {
    lpPerformanceCount->QuadPart = static_cast<LONGLONG>(ullVirtualMs * 10000u);
    return TRUE;
  }
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(MonotonicNs() / 100u);
  return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (lpFrequency == nullptr) return FALSE;
  lpFrequency->QuadPart = 10000000;
  return TRUE;
}

// 0 gives up the rest of the time slice.
void WINAPI Sleep(DWORD dwMilliseconds) {
  if (SimWin32Core::VirtualSleep(dwMilliseconds)) {
    sched_yield();
    return;
  }
  if (dwMilliseconds == 0) {
    sched_yield();
    return;
  }
  const timespec kDeadline = DeadlineAfter(dwMilliseconds);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kDeadline, nullptr) == EINTR) {
  }
}

FILE* _wfsopen(const WCHAR* filename, const WCHAR* mode, int shflag) {
  if (filename == nullptr || mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // The path follows the stand-in's path rules (fileapi.h).
  std::string kPath, kMode;
  if (!SimWin32File::MapPath(filename, kPath) || !ToUTF8(mode, kMode) || kMode.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  // Only files are opened: a FIFO or a device of the host, which Windows
  // does not have under a file name, would block the open or the reads.
  struct stat kBefore;
  if (stat(kPath.c_str(), &kBefore) == 0 && !S_ISREG(kBefore.st_mode) && !S_ISDIR(kBefore.st_mode)) {
    errno = EACCES;
    return nullptr;
  }
  FILE* pkFile = nullptr;
  if (kMode[0] == 'r' && kMode.find('+') == std::string::npos) {
    // Readers are never refused here: the share modes below guard writers.
    pkFile = fopen(kPath.c_str(), kMode.c_str());
  } else {
    // A writer takes a lock on the file as long as it is open: exclusive
    // when its share mode denies others writing, shared otherwise. So a
    // second writer is refused while one that denies writing holds the
    // file, and one that denies writing is refused while another writes,
    // with Windows' sharing violation, before anything is truncated.
    int iFlags = kMode.find('+') != std::string::npos ? O_RDWR : O_WRONLY;
    if (kMode[0] == 'w' || kMode[0] == 'a') iFlags |= O_CREAT;
    if (kMode[0] == 'a') iFlags |= O_APPEND;
    const int iFile = open(kPath.c_str(), iFlags, 0666);
    if (iFile < 0) {
      if (errno == EISDIR) errno = EACCES;
      return nullptr;
    }
    const bool bDeniesWriting = shflag == _SH_DENYWR || shflag == _SH_DENYRW;
    if (flock(iFile, (bDeniesWriting ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      close(iFile);
      SetLastError(ERROR_SHARING_VIOLATION);
      errno = EACCES;
      return nullptr;
    }
    if (kMode[0] == 'w' && ftruncate(iFile, 0) != 0) {
      close(iFile);
      return nullptr;
    }
    pkFile = fdopen(iFile, kMode.c_str());
    if (pkFile == nullptr) close(iFile);
  }
  // Windows opens no folder as a file and says EACCES; POSIX opens one for
  // reading (its size then reads as garbage) and says EISDIR for writing.
  if (pkFile == nullptr) {
    if (errno == EISDIR) errno = EACCES;
    return nullptr;
  }
  struct stat kStatus;
  if (fstat(fileno(pkFile), &kStatus) == 0 && S_ISDIR(kStatus.st_mode)) {
    fclose(pkFile);
    errno = EACCES;
    return nullptr;
  }
  return pkFile;
}

size_t _msize(void* memblock) { return memblock == nullptr ? 0 : malloc_usable_size(memblock); }

// The text is kept for tests (as UTF-8), newest last.
void WINAPI OutputDebugStringW(LPCWSTR lpOutputString) {
  if (lpOutputString == nullptr) return;
  std::string kText;
  if (!ToUTF8(lpOutputString, kText)) kText = "?";
  AppendDebugOutput(kText);
}

void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
  if (lpOutputString == nullptr) return;
  AppendDebugOutput(lpOutputString);
}

size_t SimWin32_TestTakeDebugOutput(char* pcBuffer, size_t tCapacity) {
  if (pcBuffer == nullptr || tCapacity == 0) return 0;
  pthread_mutex_lock(&g_kDebugLock);
  size_t tCopied = 0;
  if (g_pkDebugOutput != nullptr) {
    tCopied = g_pkDebugOutput->kText.copy(pcBuffer, tCapacity - 1);
    g_pkDebugOutput->kText.clear();
  }
  pcBuffer[tCopied] = '\0';
  pthread_mutex_unlock(&g_kDebugLock);
  return tCopied;
}

}  // extern "C"
