// Desktop semaphore: an unnamed kernel semaphore with count 1 of at most 1.
#include "Zov_Platform.h"

#include <windows.h>

Zov_Semaphore::~Zov_Semaphore() {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle != nullptr) CloseHandle(pvHandle);
}

bool Zov_Semaphore::Create(const char* /*pcName*/) {
  if (pHandle.load(std::memory_order_acquire) != nullptr) return true;
  // Unnamed: the name only helps debugging and must not make two semaphores
  // of the same name one.
  HANDLE hSemaphore = CreateSemaphoreW(nullptr, 1, 1, nullptr);
  if (hSemaphore == nullptr) return false;
  // Another thread's Create may have come first: its semaphore is kept.
  void* pvNone = nullptr;
  if (!pHandle.compare_exchange_strong(pvNone, hSemaphore, std::memory_order_acq_rel, std::memory_order_acquire)) {
    CloseHandle(hSemaphore);
  }
  return true;
}

bool Zov_Semaphore::Enter(Zov_UInt uiMs) {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle == nullptr) return false;
  return WaitForSingleObject(pvHandle, uiMs) == WAIT_OBJECT_0;
}

bool Zov_Semaphore::Leave() {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle == nullptr) return false;
  return ReleaseSemaphore(pvHandle, 1, nullptr) != 0;
}
