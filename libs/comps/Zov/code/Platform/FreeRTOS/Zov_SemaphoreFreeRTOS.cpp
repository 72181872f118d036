// Firmware semaphore: a kernel binary semaphore (a queue of length 1 and item
// size 0).
#include "FreeRTOS.h"
#include "semphr.h"

#include "Zov_Platform.h"

Zov_Semaphore::~Zov_Semaphore() {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle != nullptr) vSemaphoreDelete(static_cast<SemaphoreHandle_t>(pvHandle));
}

bool Zov_Semaphore::Create(const char* /*pcName*/) {
  if (pHandle.load(std::memory_order_acquire) != nullptr) return true;
  SemaphoreHandle_t hSemaphore = xSemaphoreCreateBinary();
  if (hSemaphore == nullptr) return false;
  // A new binary semaphore is taken; give it once so that it starts available.
  xSemaphoreGive(hSemaphore);
  // Another task's Create may have come first: its semaphore is kept.
  void* pvNone = nullptr;
  if (!pHandle.compare_exchange_strong(pvNone, hSemaphore, std::memory_order_acq_rel, std::memory_order_acquire)) {
    vSemaphoreDelete(hSemaphore);
  }
  return true;
}

bool Zov_Semaphore::Enter(Zov_UInt uiMs) {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle == nullptr) return false;
  // One tick is one millisecond; WAIT_FOREVER is the kernel's endless block time.
  return xSemaphoreTake(static_cast<SemaphoreHandle_t>(pvHandle), static_cast<TickType_t>(uiMs)) == pdTRUE;
}

bool Zov_Semaphore::Leave() {
  void* pvHandle = pHandle.load(std::memory_order_acquire);
  if (pvHandle == nullptr) return false;
  return xSemaphoreGive(static_cast<SemaphoreHandle_t>(pvHandle)) == pdTRUE;
}
