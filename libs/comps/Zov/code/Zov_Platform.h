// Platform services of the core library. One implementation per target lives
// in Platform/FreeRTOS (firmware) and Platform/Windows (desktop); callers see
// only these declarations.
#ifndef ZOV_PLATFORM_H
#define ZOV_PLATFORM_H

#include <atomic>
#include <cstddef>

#include "Zov_Types.h"

// Memory
void* Zov_Malloc(size_t tSize);
void Zov_Free(void* pkData);
void* Zov_Memcpy(void* pDest, const void* pSrc, size_t tCount);
void* Zov_Memmove(void* pDest, const void* pSrc, size_t tCount);
void* Zov_Memset(void* pDest, int iValue, size_t tCount);

// Heap figures for the profiler. Bytes, except the allocation count.
size_t Zov_GetAvailableMemory();
void Zov_SetAvailableMemory(size_t tAvailable);
size_t Zov_GetFreeMemory();
size_t Zov_GetUsedMemory();
size_t Zov_GetUsedMemoryMax();
size_t Zov_GetUsedMemoryLargestBlock();
size_t Zov_GetNumAllocs();
// Start a new measurement: the peak becomes the current use, the largest
// block 0.
void Zov_ClearUsedMemoryMax();
void Zov_ClearUsedMemoryLargestBlock();

// Console or debug output of the platform. The text is written unchanged.
void Zov_PlatformStringOut(const char* acMessage);

// A 64-bit tick value, high word first. Its unit belongs to the platform
// (microseconds on the firmware, performance-counter ticks on the desktop):
// only Zov_GetMS and Zov_GetMicroSec turn it into time.
struct Zov_Time64 {
  Zov_UInt m_uiHigh;
  Zov_UInt m_uiLow;
};

// Difference of two tick values; the low word borrows from the high word.
inline Zov_Time64 operator-(const Zov_Time64& tA, const Zov_Time64& tB) {
  Zov_Time64 tResult;
  tResult.m_uiLow = tA.m_uiLow - tB.m_uiLow;
  tResult.m_uiHigh = tA.m_uiHigh - tB.m_uiHigh - (tA.m_uiLow < tB.m_uiLow ? 1u : 0u);
  return tResult;
}

// Ticks since start; never fails.
Zov_Time64 Zov_GetTicks64();
// Milliseconds of a tick value, as unsigned 32 bits: wraps after about
// 49.7 days like every time span of the system, which is always an unsigned
// difference of two readings.
Zov_UInt Zov_GetMS(const Zov_Time64& tTime);
// Microseconds of a tick value, low 32 bits (wraps after about 71.6 minutes).
Zov_UInt Zov_GetMicroSec(const Zov_Time64& tTime);
// Suspends the calling thread for uiMilliseconds; with bBusy the desktop spins
// instead of sleeping (for waits below the sleep granularity). Returns true.
bool Zov_Wait(unsigned int uiMilliseconds, bool bBusy = false);

// Binary, non-recursive semaphore: starts available after Create, may be
// entered in one thread and left in another. A second Enter of the same thread
// without Leave blocks (or times out).
class Zov_Semaphore {
 public:
  // Enter's time-out that waits for ever.
  static constexpr Zov_UInt WAIT_FOREVER = 0xFFFFFFFFu;

  // No handle yet. Constant: a semaphore of static storage exists before any
  // constructor of the program runs.
  constexpr Zov_Semaphore() : pHandle(nullptr) {}
  ~Zov_Semaphore();

  // Makes the semaphore (available). True when it exists afterwards; a second
  // call changes nothing. Several threads may call it at once: one platform
  // semaphore is kept, the others are given back. The name only helps
  // debugging.
  bool Create(const char* pcName);
  // Takes the semaphore, waiting at most uiMs milliseconds (0: do not wait,
  // WAIT_FOREVER: wait for ever). False on time-out or without Create.
  bool Enter(Zov_UInt uiMs);
  // Gives the semaphore back. False without Create or when it was not taken.
  bool Leave();

 private:
  Zov_Semaphore(const Zov_Semaphore&) = delete;
  Zov_Semaphore& operator=(const Zov_Semaphore&) = delete;

  std::atomic<void*> pHandle;  // the platform's semaphore, null before Create
};

// Atomic changes of reference counts under one process-wide semaphore
// ("atomic_operations"). Any thread may be the first to use it.
class Zov_Atomic_sem {
 public:
  // The single instance, never destroyed; its semaphore is made on first use.
  static Zov_Atomic_sem& getInstance();
  // Add or subtract 1; each returns the new value.
  static int increment(volatile int* value);
  static int decrement(volatile int* value);

 private:
  friend union Zov_AtomicSemStorage;
  constexpr Zov_Atomic_sem() : m_kSemaphore() {}
  static int Change(volatile int* value, int iDelta);
  Zov_Atomic_sem(const Zov_Atomic_sem&) = delete;
  Zov_Atomic_sem& operator=(const Zov_Atomic_sem&) = delete;

  Zov_Semaphore m_kSemaphore;
};

// Thin file I/O for Zov_PlatformFile. Handles are the platform's file streams;
// every function fails softly (null, false or 0) on a null handle. The
// firmware has no file system: there every one of them fails.
namespace Zov_PlatformFileIO {
// Opens a file by 8-bit (UTF-8) path with a C mode string ("rb", "wb", "r+b").
void* Zov_PlatformFOpen(const char* acName, const char* acMode);
// Opens a file by UTF-16 path and mode, shared with other openers for reading
// and writing (desktop only; null on the firmware).
void* Zov_PlatformFOpen(const Zov_WChar* awcName, const Zov_WChar* awcMode);
void Zov_PlatformFClose(void* pvFile);
// Origin 0 start, 1 current position, 2 end; true when the seek succeeded.
bool Zov_PlatformFSeek(void* pvFile, Zov_Int iOffset, Zov_UInt uiFlag);
// Current position; 0 when it cannot be told.
Zov_UInt Zov_PlatformFTell(void* pvFile);
// Bytes read or written.
Zov_UInt Zov_PlatformFRead(void* pvFile, void* pvData, Zov_UInt uiSize);
Zov_UInt Zov_PlatformFWrite(void* pvFile, const void* pvData, Zov_UInt uiSize);
// Hands what was written to the system; true on success.
bool Zov_PlatformFFlush(void* pvFile);
// Closes a directory-search handle; true on success.
bool Zov_PlatformFindClose(void* pvFile);
}  // namespace Zov_PlatformFileIO

#endif
