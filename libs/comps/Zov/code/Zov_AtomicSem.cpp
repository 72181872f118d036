// The atomic counter service over one semaphore of the platform half. It is
// made without a guarded local static (the board's compiler has no
// thread-safe ones): the instance is constant-initialised, so it exists
// before any constructor of the program runs and no first use has to make
// it, and Zov_Semaphore::Create keeps exactly one platform semaphore when
// several threads make it at once.
#include "Zov_Platform.h"

// Never destroyed (the union runs no destructor of its member), so reference
// counts may still change while static objects are torn down.
union Zov_AtomicSemStorage {
  constexpr Zov_AtomicSemStorage() : kInstance() {}
  ~Zov_AtomicSemStorage() {}
  Zov_Atomic_sem kInstance;
};

namespace {
Zov_AtomicSemStorage s_kAtomicSem;
}  // namespace

Zov_Atomic_sem& Zov_Atomic_sem::getInstance() {
  Zov_Atomic_sem& rkInstance = s_kAtomicSem.kInstance;
  rkInstance.m_kSemaphore.Create("atomic_operations");
  return rkInstance;
}

int Zov_Atomic_sem::increment(volatile int* value) { return Change(value, 1); }

int Zov_Atomic_sem::decrement(volatile int* value) { return Change(value, -1); }

int Zov_Atomic_sem::Change(volatile int* value, int iDelta) {
  if (value == nullptr) return 0;
  Zov_Semaphore& kSemaphore = getInstance().m_kSemaphore;
  // Without a semaphore (it could not be made) the change goes on unguarded.
  const bool bEntered = kSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER);
  const int iResult = *value + iDelta;
  *value = iResult;
  if (bEntered) kSemaphore.Leave();
  return iResult;
}
