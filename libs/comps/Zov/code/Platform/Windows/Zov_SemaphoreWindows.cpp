// Desktop semaphore: an unnamed kernel semaphore with count 1 of at most 1,
// and the atomic counter service built on one.
#include <new>

#include "Zov_Platform.h"

#include <windows.h>

Zov_Semaphore::Zov_Semaphore() : pHandle(nullptr) {}

Zov_Semaphore::~Zov_Semaphore() {
  if (pHandle != nullptr) CloseHandle(pHandle);
}

bool Zov_Semaphore::Create(const char* /*pcName*/) {
  if (pHandle != nullptr) return true;
  // Unnamed: the name only helps debugging and must not make two semaphores
  // of the same name one.
  pHandle = CreateSemaphoreW(nullptr, 1, 1, nullptr);
  return pHandle != nullptr;
}

bool Zov_Semaphore::Enter(Zov_UInt uiMs) {
  if (pHandle == nullptr) return false;
  return WaitForSingleObject(pHandle, uiMs) == WAIT_OBJECT_0;
}

bool Zov_Semaphore::Leave() {
  if (pHandle == nullptr) return false;
  return ReleaseSemaphore(pHandle, 1, nullptr) != 0;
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
