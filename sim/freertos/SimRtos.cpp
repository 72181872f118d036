// Kernel stand-in over POSIX threads. See SimRtos.h.
#include "SimRtos.h"

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SIMRTOS_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SIMRTOS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SIMRTOS_POISON(p, n) ((void)(p), (void)(n))
#define SIMRTOS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// ---- time -----------------------------------------------------------------

uint64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Absolute CLOCK_MONOTONIC deadline uiTicks milliseconds from now.
timespec DeadlineAfter(SimRtos_Tick uiTicks) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  ts.tv_sec += static_cast<time_t>(uiTicks / 1000u);
  ts.tv_nsec += static_cast<long>(uiTicks % 1000u) * 1000000L;
  if (ts.tv_nsec >= 1000000000L) {
    ts.tv_nsec -= 1000000000L;
    ++ts.tv_sec;
  }
  return ts;
}

// Kernel state. Guarded by g_kKernelLock except the atomics.
pthread_mutex_t g_kKernelLock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
std::atomic<bool> g_bRunning{false};
std::atomic<unsigned int> g_uiTasks{0};
// Tick count = g_uiTickBase + (now - g_ulTickStartMs), unless held.
SimRtos_Tick g_uiTickBase = 0;
uint64_t g_ulTickStartMs = 0;
bool g_bTickHeld = false;
SimRtos_Tick g_uiTickHeld = 0;

// ---- heap -----------------------------------------------------------------

// Every block starts with this header; free blocks are kept in an address
// ordered list and merged with their neighbours when freed.
struct BlockHeader {
  size_t tSize;        // whole block including the header
  BlockHeader* pNext;  // next free block; kAllocated while in use
};
static_assert(sizeof(BlockHeader) == 16, "blocks stay 16-byte aligned");

BlockHeader* const kAllocated = reinterpret_cast<BlockHeader*>(static_cast<uintptr_t>(1));
const size_t kAlign = 16;
const size_t kHeaderSize = sizeof(BlockHeader);
const size_t kMinBlock = 2 * kHeaderSize;

alignas(16) unsigned char g_aubHeap[SIMRTOS_HEAP_SIZE];
BlockHeader* g_pFreeList = nullptr;
size_t g_tFreeBytes = 0;
bool g_bHeapReady = false;

void HeapInit() {
  BlockHeader* pFirst = reinterpret_cast<BlockHeader*>(g_aubHeap);
  pFirst->tSize = SIMRTOS_HEAP_SIZE;
  pFirst->pNext = nullptr;
  g_pFreeList = pFirst;
  g_tFreeBytes = SIMRTOS_HEAP_SIZE;
  SIMRTOS_POISON(g_aubHeap + kHeaderSize, SIMRTOS_HEAP_SIZE - kHeaderSize);
  g_bHeapReady = true;
}

bool InHeap(const void* pv) {
  const unsigned char* p = static_cast<const unsigned char*>(pv);
  return p >= g_aubHeap + kHeaderSize && p < g_aubHeap + SIMRTOS_HEAP_SIZE;
}

// ---- queues ---------------------------------------------------------------

struct Queue {
  pthread_mutex_t kMutex;
  pthread_cond_t kNotEmpty;
  pthread_cond_t kNotFull;
  uint32_t uiLength;
  uint32_t uiItemSize;
  uint32_t uiCount;
  uint32_t uiHead;
  unsigned char* pubItems;
};

void InitCond(pthread_cond_t* pCond) {
  pthread_condattr_t kAttr;
  pthread_condattr_init(&kAttr);
  pthread_condattr_setclock(&kAttr, CLOCK_MONOTONIC);
  pthread_cond_init(pCond, &kAttr);
  pthread_condattr_destroy(&kAttr);
}

// Waits on pCond until bReady() or the time-out; the mutex is held.
template <typename F>
bool WaitFor(Queue* pQueue, pthread_cond_t* pCond, SimRtos_Tick uiTicks, F bReady) {
  if (bReady()) return true;
  if (uiTicks == 0) return false;
  if (uiTicks == SIMRTOS_MAX_DELAY) {
    while (!bReady()) pthread_cond_wait(pCond, &pQueue->kMutex);
    return true;
  }
  const timespec kDeadline = DeadlineAfter(uiTicks);
  while (!bReady()) {
    if (pthread_cond_timedwait(pCond, &pQueue->kMutex, &kDeadline) == ETIMEDOUT) return bReady();
  }
  return true;
}

struct TaskStart {
  SimRtos_TaskFunction pfnTask;
  void* pvParameter;
};

void* TaskTrampoline(void* pv) {
  TaskStart kStart = *static_cast<TaskStart*>(pv);
  delete static_cast<TaskStart*>(pv);
  kStart.pfnTask(kStart.pvParameter);
  return nullptr;
}

}  // namespace

extern "C" {

int SimRtos_TaskCreate(SimRtos_TaskFunction pfnTask, const char* /*pcName*/, uint32_t /*uiStackBytes*/,
                       void* pvParameter, unsigned int /*uiPriority*/, SimRtos_TaskHandle* phTask) {
  if (pfnTask == nullptr) return 0;
  // Host threads need more stack than the board's tasks (sanitizers), so the
  // requested size is not applied.
  TaskStart* pStart = new (std::nothrow) TaskStart{pfnTask, pvParameter};
  if (pStart == nullptr) return 0;
  pthread_t kThread;
  if (pthread_create(&kThread, nullptr, TaskTrampoline, pStart) != 0) {
    delete pStart;
    return 0;
  }
  pthread_detach(kThread);
  g_uiTasks.fetch_add(1);
  if (phTask != nullptr) *phTask = reinterpret_cast<SimRtos_TaskHandle>(static_cast<uintptr_t>(kThread));
  return 1;
}

void SimRtos_TaskDelay(SimRtos_Tick uiTicks) {
  if (uiTicks == 0) {
    sched_yield();
    return;
  }
  const timespec kDeadline = DeadlineAfter(uiTicks);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kDeadline, nullptr) == EINTR) {
  }
}

SimRtos_Tick SimRtos_GetTickCount(void) {
  if (!g_bRunning.load()) return 0;
  pthread_mutex_lock(&g_kKernelLock);
  const SimRtos_Tick uiTick =
      g_bTickHeld ? g_uiTickHeld : static_cast<SimRtos_Tick>(g_uiTickBase + (MonotonicMs() - g_ulTickStartMs));
  pthread_mutex_unlock(&g_kKernelLock);
  return uiTick;
}

unsigned int SimRtos_GetNumberOfTasks(void) {
  // The idle task counts as one.
  return g_bRunning.load() ? g_uiTasks.load() + 1u : 0u;
}

void SimRtos_SuspendAll(void) { pthread_mutex_lock(&g_kKernelLock); }

void SimRtos_ResumeAll(void) { pthread_mutex_unlock(&g_kKernelLock); }

SimRtos_QueueHandle SimRtos_QueueCreate(uint32_t uiLength, uint32_t uiItemSize) {
  if (uiLength == 0) return nullptr;
  Queue* pQueue = new (std::nothrow) Queue();
  if (pQueue == nullptr) return nullptr;
  if (uiItemSize != 0) {
    pQueue->pubItems = static_cast<unsigned char*>(calloc(uiLength, uiItemSize));
    if (pQueue->pubItems == nullptr) {
      delete pQueue;
      return nullptr;
    }
  }
  pthread_mutex_init(&pQueue->kMutex, nullptr);
  InitCond(&pQueue->kNotEmpty);
  InitCond(&pQueue->kNotFull);
  pQueue->uiLength = uiLength;
  pQueue->uiItemSize = uiItemSize;
  return pQueue;
}

void SimRtos_QueueDelete(SimRtos_QueueHandle hQueue) {
  Queue* pQueue = static_cast<Queue*>(hQueue);
  if (pQueue == nullptr) return;
  pthread_cond_destroy(&pQueue->kNotEmpty);
  pthread_cond_destroy(&pQueue->kNotFull);
  pthread_mutex_destroy(&pQueue->kMutex);
  free(pQueue->pubItems);
  delete pQueue;
}

int SimRtos_QueueSend(SimRtos_QueueHandle hQueue, const void* pvItem, SimRtos_Tick uiTicks) {
  Queue* pQueue = static_cast<Queue*>(hQueue);
  if (pQueue == nullptr) return 0;
  pthread_mutex_lock(&pQueue->kMutex);
  const bool bRoom = WaitFor(pQueue, &pQueue->kNotFull, uiTicks, [pQueue] { return pQueue->uiCount < pQueue->uiLength; });
  if (bRoom) {
    if (pQueue->uiItemSize != 0 && pvItem != nullptr) {
      const uint32_t uiTail = (pQueue->uiHead + pQueue->uiCount) % pQueue->uiLength;
      memcpy(pQueue->pubItems + static_cast<size_t>(uiTail) * pQueue->uiItemSize, pvItem, pQueue->uiItemSize);
    }
    ++pQueue->uiCount;
    pthread_cond_signal(&pQueue->kNotEmpty);
  }
  pthread_mutex_unlock(&pQueue->kMutex);
  return bRoom ? 1 : 0;
}

int SimRtos_QueueReceive(SimRtos_QueueHandle hQueue, void* pvItem, SimRtos_Tick uiTicks) {
  Queue* pQueue = static_cast<Queue*>(hQueue);
  if (pQueue == nullptr) return 0;
  pthread_mutex_lock(&pQueue->kMutex);
  const bool bItem = WaitFor(pQueue, &pQueue->kNotEmpty, uiTicks, [pQueue] { return pQueue->uiCount > 0; });
  if (bItem) {
    if (pQueue->uiItemSize != 0 && pvItem != nullptr) {
      memcpy(pvItem, pQueue->pubItems + static_cast<size_t>(pQueue->uiHead) * pQueue->uiItemSize, pQueue->uiItemSize);
    }
    pQueue->uiHead = (pQueue->uiHead + 1) % pQueue->uiLength;
    --pQueue->uiCount;
    pthread_cond_signal(&pQueue->kNotFull);
  }
  pthread_mutex_unlock(&pQueue->kMutex);
  return bItem ? 1 : 0;
}

void* SimRtos_Malloc(size_t tSize) {
  if (tSize == 0 || tSize > SIMRTOS_HEAP_SIZE) return nullptr;
  const size_t tBlock = ((tSize + kAlign - 1) & ~(kAlign - 1)) + kHeaderSize;
  void* pvResult = nullptr;
  pthread_mutex_lock(&g_kKernelLock);
  if (g_bHeapReady && tBlock <= g_tFreeBytes) {
    BlockHeader** ppLink = &g_pFreeList;
    for (BlockHeader* pBlock = g_pFreeList; pBlock != nullptr; ppLink = &pBlock->pNext, pBlock = pBlock->pNext) {
      if (pBlock->tSize < tBlock) continue;
      if (pBlock->tSize - tBlock >= kMinBlock) {
        // Split: the rest stays free in the same place of the list.
        BlockHeader* pRest = reinterpret_cast<BlockHeader*>(reinterpret_cast<unsigned char*>(pBlock) + tBlock);
        SIMRTOS_UNPOISON(pRest, kHeaderSize);
        pRest->tSize = pBlock->tSize - tBlock;
        pRest->pNext = pBlock->pNext;
        pBlock->tSize = tBlock;
        *ppLink = pRest;
      } else {
        *ppLink = pBlock->pNext;
      }
      pBlock->pNext = kAllocated;
      g_tFreeBytes -= pBlock->tSize;
      unsigned char* pubData = reinterpret_cast<unsigned char*>(pBlock) + kHeaderSize;
      // Only the requested bytes are addressable; the padding is not.
      SIMRTOS_UNPOISON(pubData, tSize);
      pvResult = pubData;
      break;
    }
  }
  pthread_mutex_unlock(&g_kKernelLock);
  return pvResult;
}

void SimRtos_Free(void* pv) {
  if (pv == nullptr) return;
  pthread_mutex_lock(&g_kKernelLock);
  BlockHeader* pBlock = reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(pv) - kHeaderSize);
  if (!g_bHeapReady || !InHeap(pv) || pBlock->pNext != kAllocated) {
    // Not a live block of this heap: the kernel would assert here.
    pthread_mutex_unlock(&g_kKernelLock);
    abort();
  }
  g_tFreeBytes += pBlock->tSize;
  SIMRTOS_POISON(pv, pBlock->tSize - kHeaderSize);
  // Insert by address and merge with the neighbours.
  BlockHeader* pPrev = nullptr;
  BlockHeader* pNext = g_pFreeList;
  while (pNext != nullptr && pNext < pBlock) {
    pPrev = pNext;
    pNext = pNext->pNext;
  }
  pBlock->pNext = pNext;
  if (pNext != nullptr && reinterpret_cast<unsigned char*>(pBlock) + pBlock->tSize == reinterpret_cast<unsigned char*>(pNext)) {
    pBlock->tSize += pNext->tSize;
    pBlock->pNext = pNext->pNext;
    SIMRTOS_POISON(pNext, kHeaderSize);
  }
  if (pPrev != nullptr && reinterpret_cast<unsigned char*>(pPrev) + pPrev->tSize == reinterpret_cast<unsigned char*>(pBlock)) {
    pPrev->tSize += pBlock->tSize;
    pPrev->pNext = pBlock->pNext;
    SIMRTOS_POISON(pBlock, kHeaderSize);
  } else if (pPrev != nullptr) {
    pPrev->pNext = pBlock;
  } else {
    g_pFreeList = pBlock;
  }
  pthread_mutex_unlock(&g_kKernelLock);
}

size_t SimRtos_GetFreeHeapSize(void) {
  pthread_mutex_lock(&g_kKernelLock);
  const size_t tFree = g_bHeapReady ? g_tFreeBytes : 0;
  pthread_mutex_unlock(&g_kKernelLock);
  return tFree;
}

void* SimRtos_HeapRegionStart(void) { return g_aubHeap; }

void SimRtos_TestStartScheduler(void) {
  pthread_mutex_lock(&g_kKernelLock);
  if (!g_bRunning.load()) {
    HeapInit();
    g_uiTickBase = 0;
    g_ulTickStartMs = MonotonicMs();
    g_bRunning.store(true);
  }
  pthread_mutex_unlock(&g_kKernelLock);
}

int SimRtos_TestIsSchedulerRunning(void) { return g_bRunning.load() ? 1 : 0; }

void SimRtos_TestHoldTickCount(SimRtos_Tick uiTick) {
  pthread_mutex_lock(&g_kKernelLock);
  g_bTickHeld = true;
  g_uiTickHeld = uiTick;
  pthread_mutex_unlock(&g_kKernelLock);
}

void SimRtos_TestReleaseTickCount(void) {
  pthread_mutex_lock(&g_kKernelLock);
  if (g_bTickHeld) {
    g_bTickHeld = false;
    g_uiTickBase = g_uiTickHeld;
    g_ulTickStartMs = MonotonicMs();
  }
  pthread_mutex_unlock(&g_kKernelLock);
}

}  // extern "C"
