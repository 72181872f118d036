// Firmware half of the core library's platform services: the kernel heap with
// usage statistics, time from the kernel tick (1 ms), sleeping, the board's
// console, and the file functions, which the firmware does not have.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FreeRTOS.h"
#include "task.h"

#include "Zov_BoardServices.h"
#include "Zov_Platform.h"

namespace {

// 0 until the kernel heap reports free memory, then 1 for the rest of the run.
// Before that (static constructors) the C library's heap serves.
std::atomic<int> heap_manager{0};
// Bounds of the kernel heap region; written once before heap_manager becomes 1.
uintptr_t heapStart = 0;
uintptr_t heapEnd = 0;

// Bytes taken from the kernel heap (including its block headers), the highest
// such figure, and Zov_Malloc calls minus Zov_Free calls. Several tasks
// allocate (the GUI and the touch task), so the figures are atomic and every
// free-size reading around one allocation sits in the same scheduler lock as
// the allocation itself.
std::atomic<size_t> tUsedMemory{0};
std::atomic<size_t> tUsedMemoryMax{0};
std::atomic<size_t> tNumAllocs{0};

bool InKernelHeap(const void* pv) {
  const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pv);
  return uiAddress >= heapStart && uiAddress < heapEnd;
}

void CheckHeapReady() {
  if (heap_manager.load(std::memory_order_acquire) != 0 || xPortGetFreeHeapSize() == 0) return;
  vTaskSuspendAll();
  if (heap_manager.load(std::memory_order_relaxed) == 0) {
    heapStart = reinterpret_cast<uintptr_t>(GetHeapStart());
    heapEnd = reinterpret_cast<uintptr_t>(GetHeapEnd());
    heap_manager.store(1, std::memory_order_release);
  }
  (void)xTaskResumeAll();
}

}  // namespace

void* Zov_Malloc(size_t tSize) {
  tNumAllocs.fetch_add(1);
  if (tSize == 0) return nullptr;
  CheckHeapReady();
  if (heap_manager.load(std::memory_order_acquire) == 0) return std::malloc(tSize);

  void* pvBlock = nullptr;
  vTaskSuspendAll();
  const size_t tFreeBefore = xPortGetFreeHeapSize();
  if (tSize <= tFreeBefore) {
    pvBlock = pvPortMalloc(tSize);
    const size_t tFreeAfter = xPortGetFreeHeapSize();
    if (pvBlock != nullptr && tFreeAfter < tFreeBefore) {
      const size_t tUsed = tUsedMemory.fetch_add(tFreeBefore - tFreeAfter) + (tFreeBefore - tFreeAfter);
      if (tUsed > tUsedMemoryMax.load()) tUsedMemoryMax.store(tUsed);
    }
  }
  (void)xTaskResumeAll();
  return pvBlock;
}

void Zov_Free(void* pkData) {
  tNumAllocs.fetch_sub(1);
  if (pkData != nullptr && heap_manager.load(std::memory_order_acquire) == 1 && InKernelHeap(pkData)) {
    vTaskSuspendAll();
    const size_t tFreeBefore = xPortGetFreeHeapSize();
    vPortFree(pkData);
    const size_t tFreeAfter = xPortGetFreeHeapSize();
    if (tFreeAfter > tFreeBefore) tUsedMemory.fetch_sub(tFreeAfter - tFreeBefore);
    (void)xTaskResumeAll();
    return;
  }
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

size_t Zov_GetAvailableMemory() { return GetHeapSize(); }

void Zov_SetAvailableMemory(size_t /*tAvailable*/) {
  // The firmware's figure is the size of the kernel heap region.
}

size_t Zov_GetFreeMemory() { return xPortGetFreeHeapSize(); }

size_t Zov_GetUsedMemory() { return tUsedMemory.load(); }

size_t Zov_GetUsedMemoryMax() { return tUsedMemoryMax.load(); }

size_t Zov_GetUsedMemoryLargestBlock() {
  // Not tracked on the firmware.
  return 0;
}

size_t Zov_GetNumAllocs() { return tNumAllocs.load(); }

void Zov_ClearUsedMemoryMax() {
  vTaskSuspendAll();
  tUsedMemoryMax.store(tUsedMemory.load());
  (void)xTaskResumeAll();
}

void Zov_ClearUsedMemoryLargestBlock() {}

void Zov_PlatformStringOut(const char* acMessage) {
  if (acMessage != nullptr) PrintString(acMessage);
}

Zov_Time64 Zov_GetTicks64() {
  // One tick is one millisecond; the pair holds microseconds.
  const uint64_t ulMicro = static_cast<uint64_t>(xTaskGetTickCount()) * 1000u;
  Zov_Time64 tTime;
  tTime.m_uiHigh = static_cast<Zov_UInt>(ulMicro >> 32);
  tTime.m_uiLow = static_cast<Zov_UInt>(ulMicro);
  return tTime;
}

Zov_UInt Zov_GetMS(const Zov_Time64& tTime) {
  // Divide the whole 64-bit value: the milliseconds then wrap only at 2^32 ms
  // (with the tick counter), never earlier.
  const uint64_t ulMicro = (static_cast<uint64_t>(tTime.m_uiHigh) << 32) | tTime.m_uiLow;
  return static_cast<Zov_UInt>(ulMicro / 1000u);
}

Zov_UInt Zov_GetMicroSec(const Zov_Time64& tTime) { return tTime.m_uiLow; }

bool Zov_Wait(unsigned int uiMilliseconds, bool /*bBusy*/) {
  vTaskDelay(uiMilliseconds);
  return true;
}

// The firmware has no file system: every platform file stays closed.
namespace Zov_PlatformFileIO {

void* Zov_PlatformFOpen(const char* /*acName*/, const char* /*acMode*/) { return nullptr; }

void* Zov_PlatformFOpen(const Zov_WChar* /*awcName*/, const Zov_WChar* /*awcMode*/) { return nullptr; }

void Zov_PlatformFClose(void* /*pvFile*/) {}

bool Zov_PlatformFSeek(void* /*pvFile*/, Zov_Int /*iOffset*/, Zov_UInt /*uiFlag*/) { return false; }

Zov_UInt Zov_PlatformFTell(void* /*pvFile*/) { return 0; }

Zov_UInt Zov_PlatformFRead(void* /*pvFile*/, void* /*pvData*/, Zov_UInt /*uiSize*/) { return 0; }

Zov_UInt Zov_PlatformFWrite(void* /*pvFile*/, const void* /*pvData*/, Zov_UInt /*uiSize*/) { return 0; }

bool Zov_PlatformFFlush(void* /*pvFile*/) { return false; }

bool Zov_PlatformFindClose(void* /*pvFile*/) { return false; }

}  // namespace Zov_PlatformFileIO
