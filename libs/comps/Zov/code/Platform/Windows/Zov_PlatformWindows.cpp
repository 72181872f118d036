// Desktop half of the core library's platform services: the C runtime heap
// with usage statistics, the high-resolution counter, sleeping, standard
// output and the C runtime's file streams.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Zov_Platform.h"

// The C runtime's _msize (malloc.h) and _wfsopen with its share modes
// (stdio.h, share.h); the kernel's counter and sleep (windows.h).
#include <malloc.h>
#include <share.h>
#include <stdio.h>
#include <windows.h>

namespace {

// Heap statistics. All framework code runs in one thread on the desktop, but
// the figures are atomic anyway so that a helper thread cannot corrupt them.
std::atomic<size_t> s_tUsed{0};
std::atomic<size_t> s_tUsedMax{0};
std::atomic<size_t> s_tLargest{0};
std::atomic<size_t> s_tLiveBlocks{0};
std::atomic<size_t> s_tAvailable{0};

void RaiseTo(std::atomic<size_t>& rkFigure, size_t tValue) {
  size_t tOld = rkFigure.load();
  while (tOld < tValue && !rkFigure.compare_exchange_weak(tOld, tValue)) {
  }
}

// The counter's frequency, fixed at boot; 0 until read. Any thread may
// convert a time first: threads that read it at once store the same value.
std::atomic<uint64_t> s_ulFrequency{0};

uint64_t Frequency() {
  uint64_t ulFrequency = s_ulFrequency.load(std::memory_order_relaxed);
  if (ulFrequency == 0) {
    LARGE_INTEGER kFrequency;
    if (!QueryPerformanceFrequency(&kFrequency) || kFrequency.QuadPart <= 0) return 0;
    ulFrequency = static_cast<uint64_t>(kFrequency.QuadPart);
    s_ulFrequency.store(ulFrequency, std::memory_order_relaxed);
  }
  return ulFrequency;
}

// Whole units of 1/uiPerSecond seconds in a counter value, exact (no rounding
// of the frequency, no floating point), low 32 bits.
Zov_UInt CounterTo(const Zov_Time64& tTime, uint64_t ulFrequency, uint64_t ulPerSecond) {
  if (ulFrequency == 0) return 0;
  const uint64_t ulCount = (static_cast<uint64_t>(tTime.m_uiHigh) << 32) | tTime.m_uiLow;
  // The first product may wrap; only its low 32 bits are wanted.
  const uint64_t ulUnits = (ulCount / ulFrequency) * ulPerSecond + (ulCount % ulFrequency) * ulPerSecond / ulFrequency;
  return static_cast<Zov_UInt>(ulUnits);
}

}  // namespace

void* Zov_Malloc(size_t tSize) {
  void* pvBlock = std::malloc(tSize);
  if (pvBlock == nullptr) return nullptr;
  // The figure counts what the C runtime records for the block, the same
  // amount Zov_Free takes off again, so it cannot drift where the runtime
  // rounds sizes up.
  const size_t tRecorded = _msize(pvBlock);
  RaiseTo(s_tUsedMax, s_tUsed.fetch_add(tRecorded) + tRecorded);
  s_tLiveBlocks.fetch_add(1);
  RaiseTo(s_tLargest, tSize);
  return pvBlock;
}

void Zov_Free(void* pkData) {
  if (pkData == nullptr) return;
  s_tUsed.fetch_sub(_msize(pkData));
  s_tLiveBlocks.fetch_sub(1);
  std::free(pkData);
}

// The C library's functions have undefined behaviour for null pointers even
// with a count of 0, which callers pass for empty ranges.
void* Zov_Memcpy(void* pDest, const void* pSrc, size_t tCount) {
  return tCount == 0 ? pDest : std::memcpy(pDest, pSrc, tCount);
}

void* Zov_Memmove(void* pDest, const void* pSrc, size_t tCount) {
  return tCount == 0 ? pDest : std::memmove(pDest, pSrc, tCount);
}

void* Zov_Memset(void* pDest, int iValue, size_t tCount) {
  return tCount == 0 ? pDest : std::memset(pDest, iValue, tCount);
}

size_t Zov_GetAvailableMemory() { return s_tAvailable.load(); }

void Zov_SetAvailableMemory(size_t tAvailable) { s_tAvailable.store(tAvailable); }

size_t Zov_GetFreeMemory() {
  // The desktop heap has no fixed size: what is left of the figure the
  // profiler set.
  const size_t tAvailable = s_tAvailable.load();
  const size_t tUsed = s_tUsed.load();
  return tAvailable > tUsed ? tAvailable - tUsed : 0;
}

size_t Zov_GetUsedMemory() { return s_tUsed.load(); }

size_t Zov_GetUsedMemoryMax() { return s_tUsedMax.load(); }

size_t Zov_GetUsedMemoryLargestBlock() { return s_tLargest.load(); }

size_t Zov_GetNumAllocs() { return s_tLiveBlocks.load(); }

void Zov_ClearUsedMemoryMax() { s_tUsedMax.store(s_tUsed.load()); }

void Zov_ClearUsedMemoryLargestBlock() { s_tLargest.store(0); }

void Zov_PlatformStringOut(const char* acMessage) {
  if (acMessage == nullptr) return;
  // fputs, not printf: the text is data, never a format.
  std::fputs(acMessage, stdout);
  std::fflush(stdout);
}

Zov_Time64 Zov_GetTicks64() {
  // Cannot fail on any supported Windows; a failure would read as 0.
  LARGE_INTEGER kCount;
  kCount.QuadPart = 0;
  QueryPerformanceCounter(&kCount);
  const uint64_t ulCount = static_cast<uint64_t>(kCount.QuadPart);
  Zov_Time64 tTime;
  tTime.m_uiHigh = static_cast<Zov_UInt>(ulCount >> 32);
  tTime.m_uiLow = static_cast<Zov_UInt>(ulCount);
  return tTime;
}

Zov_UInt Zov_GetMS(const Zov_Time64& tTime) { return CounterTo(tTime, Frequency(), 1000u); }

Zov_UInt Zov_GetMicroSec(const Zov_Time64& tTime) { return CounterTo(tTime, Frequency(), 1000000u); }

bool Zov_Wait(unsigned int uiMilliseconds, bool bBusy) {
  if (!bBusy) {
    Sleep(uiMilliseconds);
    return true;
  }
  // Elapsed time as an unsigned difference, so a wrap of the millisecond
  // clock during the wait neither ends it early nor makes it endless.
  const Zov_UInt uiStart = Zov_GetMS(Zov_GetTicks64());
  while (Zov_GetMS(Zov_GetTicks64()) - uiStart < uiMilliseconds) {
  }
  return true;
}

namespace Zov_PlatformFileIO {

void* Zov_PlatformFOpen(const char* acName, const char* acMode) {
  if (acName == nullptr || acMode == nullptr) return nullptr;
  return std::fopen(acName, acMode);
}

void* Zov_PlatformFOpen(const Zov_WChar* awcName, const Zov_WChar* awcMode) {
  if (awcName == nullptr || awcMode == nullptr) return nullptr;
  // Zov_WChar and WCHAR are both UTF-16 code units, of distinct types.
  return _wfsopen(reinterpret_cast<LPCWSTR>(awcName), reinterpret_cast<LPCWSTR>(awcMode), _SH_DENYNO);
}

void Zov_PlatformFClose(void* pvFile) {
  if (pvFile != nullptr) std::fclose(static_cast<FILE*>(pvFile));
}

bool Zov_PlatformFSeek(void* pvFile, Zov_Int iOffset, Zov_UInt uiFlag) {
  if (pvFile == nullptr) return false;
  int iWhence;
  switch (uiFlag) {
    case 0: iWhence = SEEK_SET; break;
    case 1: iWhence = SEEK_CUR; break;
    case 2: iWhence = SEEK_END; break;
    default: return false;
  }
  return std::fseek(static_cast<FILE*>(pvFile), iOffset, iWhence) == 0;
}

Zov_UInt Zov_PlatformFTell(void* pvFile) {
  if (pvFile == nullptr) return 0;
  const long lPosition = std::ftell(static_cast<FILE*>(pvFile));
  return lPosition < 0 ? 0 : static_cast<Zov_UInt>(lPosition);
}

Zov_UInt Zov_PlatformFRead(void* pvFile, void* pvData, Zov_UInt uiSize) {
  if (pvFile == nullptr || pvData == nullptr || uiSize == 0) return 0;
  return static_cast<Zov_UInt>(std::fread(pvData, 1, uiSize, static_cast<FILE*>(pvFile)));
}

Zov_UInt Zov_PlatformFWrite(void* pvFile, const void* pvData, Zov_UInt uiSize) {
  if (pvFile == nullptr || pvData == nullptr || uiSize == 0) return 0;
  return static_cast<Zov_UInt>(std::fwrite(pvData, 1, uiSize, static_cast<FILE*>(pvFile)));
}

bool Zov_PlatformFFlush(void* pvFile) { return pvFile != nullptr && std::fflush(static_cast<FILE*>(pvFile)) == 0; }

bool Zov_PlatformFindClose(void* pvFile) { return pvFile != nullptr && FindClose(pvFile) != 0; }

}  // namespace Zov_PlatformFileIO
