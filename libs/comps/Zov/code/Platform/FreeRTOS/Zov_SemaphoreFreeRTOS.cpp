// Firmware semaphore: a kernel binary semaphore (a queue of length 1 and item
// size 0), and the atomic counter service built on one.
#include <new>

#include "FreeRTOS.h"
#include "semphr.h"

#include "Zov_Platform.h"

Zov_Semaphore::Zov_Semaphore() : pHandle(nullptr) {}

Zov_Semaphore::~Zov_Semaphore() {
  if (pHandle != nullptr) vSemaphoreDelete(static_cast<SemaphoreHandle_t>(pHandle));
}

bool Zov_Semaphore::Create(const char* /*pcName*/) {
  if (pHandle != nullptr) return true;
  SemaphoreHandle_t hSemaphore = xSemaphoreCreateBinary();
  if (hSemaphore == nullptr) return false;
  // A new binary semaphore is taken; give it once so that it starts available.
  xSemaphoreGive(hSemaphore);
  pHandle = hSemaphore;
  return true;
}

bool Zov_Semaphore::Enter(Zov_UInt uiMs) {
  if (pHandle == nullptr) return false;
  // One tick is one millisecond; WAIT_FOREVER is the kernel's endless block time.
  return xSemaphoreTake(static_cast<SemaphoreHandle_t>(pHandle), static_cast<TickType_t>(uiMs)) == pdTRUE;
}

bool Zov_Semaphore::Leave() {
  if (pHandle == nullptr) return false;
  return xSemaphoreGive(static_cast<SemaphoreHandle_t>(pHandle)) == pdTRUE;
}

Zov_Atomic_sem::Zov_Atomic_sem() { m_kSemaphore.Create("atomic_operations"); }

Zov_Atomic_sem& Zov_Atomic_sem::getInstance() {
  // Constructed in place on first use (thread-safe) and never destroyed, so
  // reference counts may still change while static objects are torn down.
  alignas(Zov_Atomic_sem) static unsigned char s_aubStorage[sizeof(Zov_Atomic_sem)];
  static Zov_Atomic_sem* const s_pkInstance = new (s_aubStorage) Zov_Atomic_sem();
  return *s_pkInstance;
}

int Zov_Atomic_sem::increment(volatile int* value) {
  if (value == nullptr) return 0;
  Zov_Semaphore& kSemaphore = getInstance().m_kSemaphore;
  const bool bEntered = kSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER);
  const int iResult = *value + 1;
  *value = iResult;
  if (bEntered) kSemaphore.Leave();
  return iResult;
}

int Zov_Atomic_sem::decrement(volatile int* value) {
  if (value == nullptr) return 0;
  Zov_Semaphore& kSemaphore = getInstance().m_kSemaphore;
  const bool bEntered = kSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER);
  const int iResult = *value - 1;
  *value = iResult;
  if (bEntered) kSemaphore.Leave();
  return iResult;
}
