// Kernel stand-in over POSIX threads: the kernel's API (FreeRTOS.h, task.h,
// queue.h, semphr.h) and the test controls of SimRtos.h.
#include "SimRtos.h"

#include "FreeRTOS.h"
#include "queue.h"
#include "semphr.h"
#include "task.h"

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cstddef>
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

// Under valgrind each block of the board heap is announced as a heap block,
// header included, so that a heap profiler (massif) shows what the board's
// kernel heap holds, by allocation site and to the byte, beside the
// simulator's own host allocations. The allocator goes on reading and writing
// its headers and free blocks, so the bytes stay defined and addressable for
// valgrind's memory checker. Outside valgrind the requests cost a few
// instructions and do nothing.
#if defined(__has_include)
#if __has_include(<valgrind/valgrind.h>) && __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#include <valgrind/valgrind.h>
#define SIMRTOS_HEAP_BLOCK_TAKEN(p, n) VALGRIND_MALLOCLIKE_BLOCK((p), (n), 0, 1)
#define SIMRTOS_HEAP_BLOCK_GIVEN(p, n)         \
  do {                                         \
    VALGRIND_FREELIKE_BLOCK((p), 0);           \
    (void)VALGRIND_MAKE_MEM_DEFINED((p), (n)); \
  } while (0)
#endif
#endif
#if !defined(SIMRTOS_HEAP_BLOCK_TAKEN)
#define SIMRTOS_HEAP_BLOCK_TAKEN(p, n) ((void)(p), (void)(n))
#define SIMRTOS_HEAP_BLOCK_GIVEN(p, n) ((void)(p), (void)(n))
#endif

namespace {

// ---- time -----------------------------------------------------------------

uint64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Absolute CLOCK_MONOTONIC deadline uiTicks milliseconds from now.
timespec DeadlineAfter(TickType_t uiTicks) {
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
TickType_t g_uiTickBase = 0;
uint64_t g_ulTickStartMs = 0;
bool g_bTickHeld = false;
TickType_t g_uiTickHeld = 0;
// Delays move the held tick count instead of waiting (SimRtos.h).
std::atomic<bool> g_bVirtualDelays{false};

// ---- virtual time ----------------------------------------------------------
// While on (SimRtos.h), the tick count is g_uiVirtualNow. It stands still while
// any participant runs; when every participant waits it jumps to the earliest
// wake-up and wakes those due. Participants are the tasks created while it is
// on and the threads that joined; any other thread's wait counts only while
// it lasts. Guarded by g_kVirtualLock (taken after a queue's mutex, never
// before).

struct VirtualWait {
  bool bTimed;        // else it ends only by a send or receive on pkQueue
  TickType_t uiWake;  // when bTimed
  bool bLast;         // ends only after every other wait due by then ended
  bool bMember;       // the waiting thread is a participant
  const void* pvQueue;
  bool bWoken;
  VirtualWait* pkNext;
};

pthread_mutex_t g_kVirtualLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_kVirtualWoken = PTHREAD_COND_INITIALIZER;
std::atomic<bool> g_bVirtual{false};
std::atomic<TickType_t> g_uiVirtualNow{0};
unsigned g_uiVirtualRunning = 0;  // participants not waiting
VirtualWait* g_pkVirtualWaits = nullptr;
thread_local bool t_bVirtualMember = false;

void VirtualWake(VirtualWait* pkWait) {
  if (pkWait->bWoken) return;
  pkWait->bWoken = true;
  if (pkWait->bMember) ++g_uiVirtualRunning;
}

// One step of VirtualAdvance; false when no wait has an end.
bool VirtualAdvanceOnce() {
  bool bAny = false, bAnyLast = false;
  TickType_t uiFirst = 0, uiFirstLast = 0;
  for (VirtualWait* pk = g_pkVirtualWaits; pk != nullptr; pk = pk->pkNext) {
    if (!pk->bTimed || pk->bWoken) continue;
    if (pk->bLast) {
      uiFirstLast = !bAnyLast || pk->uiWake < uiFirstLast ? pk->uiWake : uiFirstLast;
      bAnyLast = true;
    } else {
      uiFirst = !bAny || pk->uiWake < uiFirst ? pk->uiWake : uiFirst;
      bAny = true;
    }
  }
  if (!bAny && !bAnyLast) return false;
  const bool bLast = !bAny || (bAnyLast && uiFirstLast < uiFirst);
  const TickType_t uiTo = bLast ? uiFirstLast : uiFirst;
  if (uiTo > g_uiVirtualNow.load()) g_uiVirtualNow.store(uiTo);
  for (VirtualWait* pk = g_pkVirtualWaits; pk != nullptr; pk = pk->pkNext) {
    if (pk->bTimed && !pk->bWoken && pk->bLast == bLast && pk->uiWake <= uiTo) VirtualWake(pk);
  }
  pthread_cond_broadcast(&g_kVirtualWoken);
  return true;
}

// Moves the clock on once nobody runs: to the earliest wake-up of the
// ordinary waits, or of the last-waits when none of those comes before; on
// again while what it woke holds no clock.
void VirtualAdvance() {
  while (g_uiVirtualRunning == 0 && VirtualAdvanceOnce()) {
  }
}

void VirtualBlock(VirtualWait* pkWait) {
  pkWait->bWoken = false;
  pkWait->bMember = t_bVirtualMember;
  pkWait->pkNext = g_pkVirtualWaits;
  g_pkVirtualWaits = pkWait;
  if (pkWait->bMember) --g_uiVirtualRunning;
  VirtualAdvance();
}

void VirtualRemove(VirtualWait* pkWait) {
  for (VirtualWait** ppk = &g_pkVirtualWaits; *ppk != nullptr; ppk = &(*ppk)->pkNext) {
    if (*ppk == pkWait) {
      *ppk = pkWait->pkNext;
      break;
    }
  }
  // A wait that ends by itself (virtual time turned off) runs again.
  VirtualWake(pkWait);
}

// A delay of virtual time: returns when the clock reached its end (at once
// when virtual time was turned off before or meanwhile).
void VirtualDelay(TickType_t uiTicks, bool bLast) {
  pthread_mutex_lock(&g_kVirtualLock);
  if (!g_bVirtual.load()) {
    pthread_mutex_unlock(&g_kVirtualLock);
    return;
  }
  VirtualWait kWait{true, static_cast<TickType_t>(g_uiVirtualNow.load() + uiTicks), bLast, false, nullptr, false,
                    nullptr};
  VirtualBlock(&kWait);
  while (!kWait.bWoken) pthread_cond_wait(&g_kVirtualWoken, &g_kVirtualLock);
  VirtualRemove(&kWait);
  pthread_mutex_unlock(&g_kVirtualLock);
}

// A send or receive on a queue: its waiters run again (they look whether it
// was for them).
void VirtualQueueChanged(const void* pvQueue) {
  if (!g_bVirtual.load()) return;
  pthread_mutex_lock(&g_kVirtualLock);
  for (VirtualWait* pk = g_pkVirtualWaits; pk != nullptr; pk = pk->pkNext) {
    if (pk->pvQueue == pvQueue) VirtualWake(pk);
  }
  pthread_mutex_unlock(&g_kVirtualLock);
}

void VirtualJoin() {
  pthread_mutex_lock(&g_kVirtualLock);
  if (!t_bVirtualMember) {
    t_bVirtualMember = true;
    ++g_uiVirtualRunning;
  }
  pthread_mutex_unlock(&g_kVirtualLock);
}

void VirtualLeave() {
  pthread_mutex_lock(&g_kVirtualLock);
  if (t_bVirtualMember) {
    t_bVirtualMember = false;
    --g_uiVirtualRunning;
    VirtualAdvance();
  }
  pthread_mutex_unlock(&g_kVirtualLock);
}

// ---- heap -----------------------------------------------------------------

// Blocks start, and the data behind their headers begins, at multiples of
// kAlign: what the program's allocation operators, which take their memory
// from this heap, must give any object on the host (16 bytes covers every
// fundamental type and the vector registers at 32 and at 64 bits).
const size_t kAlign = 16;
static_assert(kAlign >= alignof(std::max_align_t), "the heap serves objects of every type");

// Every block starts with this header; free blocks are kept in an address
// ordered list and merged with their neighbours when freed. The header is
// padded to kAlign (at 32 bits its two fields take 8 bytes), so that block
// sizes stay multiples of kAlign and the data keeps the alignment.
struct alignas(kAlign) BlockHeader {
  size_t tSize;        // whole block including the header
  BlockHeader* pNext;  // next free block; kAllocated while in use
};
static_assert(sizeof(BlockHeader) % kAlign == 0, "block data keeps the heap's alignment");

BlockHeader* const kAllocated = reinterpret_cast<BlockHeader*>(static_cast<uintptr_t>(1));
const size_t kHeaderSize = sizeof(BlockHeader);
const size_t kMinBlock = 2 * kHeaderSize;

}  // namespace

// The heap region: on the board the linker's ".freertos_heap" section, whose
// start the board port reads through this symbol.
extern "C" {
alignas(kAlign) unsigned char __freertos_heap_start[configTOTAL_HEAP_SIZE];
}

namespace {

unsigned char* const g_aubHeap = __freertos_heap_start;
BlockHeader* g_pFreeList = nullptr;
size_t g_tFreeBytes = 0;
size_t g_tMinFreeBytes = 0;
bool g_bHeapReady = false;

void HeapInit() {
  BlockHeader* pFirst = reinterpret_cast<BlockHeader*>(g_aubHeap);
  pFirst->tSize = configTOTAL_HEAP_SIZE;
  pFirst->pNext = nullptr;
  g_pFreeList = pFirst;
  g_tFreeBytes = configTOTAL_HEAP_SIZE;
  g_tMinFreeBytes = configTOTAL_HEAP_SIZE;
  SIMRTOS_POISON(g_aubHeap + kHeaderSize, configTOTAL_HEAP_SIZE - kHeaderSize);
  g_bHeapReady = true;
}

bool InHeap(const void* pv) {
  const unsigned char* p = static_cast<const unsigned char*>(pv);
  return p >= g_aubHeap + kHeaderSize && p < g_aubHeap + configTOTAL_HEAP_SIZE;
}

// ---- queues ---------------------------------------------------------------

}  // namespace

struct QueueDefinition {
  pthread_mutex_t kMutex;
  pthread_cond_t kNotEmpty;
  pthread_cond_t kNotFull;
  uint32_t uiLength;
  uint32_t uiItemSize;
  uint32_t uiCount;
  uint32_t uiHead;
  unsigned char* pubItems;
};

namespace {

typedef QueueDefinition Queue;

void InitCond(pthread_cond_t* pCond) {
  pthread_condattr_t kAttr;
  pthread_condattr_init(&kAttr);
  pthread_condattr_setclock(&kAttr, CLOCK_MONOTONIC);
  pthread_cond_init(pCond, &kAttr);
  pthread_condattr_destroy(&kAttr);
}

// Real time a queue's waiter runs on before it waits for virtual time: a
// queue that serves as a lock is given back within it by whoever holds it
// (a driver's thread too, which is no participant), so the clock does not
// jump while the lock is held for a moment.
const TickType_t kVirtualGraceMs = 20;

// On virtual time: waits on pCond until bReady() or the virtual time-out;
// the mutex is held. Sends and receives wake the queue's condition; the end
// of the time is seen by looking again every 2 ms of real time (the clock
// does not know the queue's mutex).
template <typename F>
bool VirtualWaitFor(Queue* pQueue, pthread_cond_t* pCond, TickType_t uiTicks, F bReady) {
  const bool bTimed = uiTicks != portMAX_DELAY;
  const TickType_t uiWake = static_cast<TickType_t>(g_uiVirtualNow.load() + uiTicks);
  const timespec kGrace = DeadlineAfter(kVirtualGraceMs);
  while (!bReady()) {
    if (pthread_cond_timedwait(pCond, &pQueue->kMutex, &kGrace) == ETIMEDOUT) break;
  }
  for (;;) {
    if (bReady()) return true;
    pthread_mutex_lock(&g_kVirtualLock);
    if (!g_bVirtual.load() || (bTimed && g_uiVirtualNow.load() >= uiWake)) {
      pthread_mutex_unlock(&g_kVirtualLock);
      return false;
    }
    VirtualWait kWait{bTimed, uiWake, false, false, pQueue, false, nullptr};
    VirtualBlock(&kWait);
    pthread_mutex_unlock(&g_kVirtualLock);
    for (;;) {
      const timespec kLook = DeadlineAfter(2);
      pthread_cond_timedwait(pCond, &pQueue->kMutex, &kLook);
      pthread_mutex_lock(&g_kVirtualLock);
      const bool bWoken = kWait.bWoken || !g_bVirtual.load();
      if (bWoken) VirtualRemove(&kWait);
      pthread_mutex_unlock(&g_kVirtualLock);
      if (bWoken) break;
    }
  }
}

// Waits on pCond until bReady() or the time-out; the mutex is held.
template <typename F>
bool WaitFor(Queue* pQueue, pthread_cond_t* pCond, TickType_t uiTicks, F bReady) {
  if (bReady()) return true;
  if (uiTicks == 0) return false;
  if (g_bVirtual.load()) return VirtualWaitFor(pQueue, pCond, uiTicks, bReady);
  if (uiTicks == portMAX_DELAY) {
    while (!bReady()) pthread_cond_wait(pCond, &pQueue->kMutex);
    return true;
  }
  const timespec kDeadline = DeadlineAfter(uiTicks);
  while (!bReady()) {
    if (pthread_cond_timedwait(pCond, &pQueue->kMutex, &kDeadline) == ETIMEDOUT) return bReady();
  }
  return true;
}

}  // namespace

// A task: the host thread running it, and what it was created with.
struct tskTaskControlBlock {
  TaskFunction_t pfnTask;
  void* pvParameter;
  UBaseType_t uxPriority;
  bool bVirtualMember;  // counted as a participant of virtual time from its creation
};

namespace {

thread_local tskTaskControlBlock* t_pkCurrentTask = nullptr;

// Counts the task out and frees its record when its thread ends, whether its
// function returned or the task deleted itself.
struct TaskEnd {
  tskTaskControlBlock* pkTask;
  ~TaskEnd() {
    if (pkTask->bVirtualMember) VirtualLeave();
    g_uiTasks.fetch_sub(1);
    t_pkCurrentTask = nullptr;
    std::free(pkTask);
  }
};

void* TaskTrampoline(void* pv) {
  tskTaskControlBlock* pkTask = static_cast<tskTaskControlBlock*>(pv);
  t_pkCurrentTask = pkTask;
  t_bVirtualMember = pkTask->bVirtualMember;
  TaskEnd kEnd{pkTask};
  pkTask->pfnTask(pkTask->pvParameter);
  return nullptr;
}

}  // namespace

extern "C" {

BaseType_t xTaskCreate(TaskFunction_t pxTaskCode, const char* const /*pcName*/,
                       const configSTACK_DEPTH_TYPE /*usStackDepth*/, void* const pvParameters,
                       UBaseType_t uxPriority, TaskHandle_t* const pxCreatedTask) {
  if (pxTaskCode == nullptr) return pdFAIL;
  // Host threads need more stack than the board's tasks (sanitizers), so the
  // requested depth is not applied.
  // The stand-in's own records come from the host's heap, never from the
  // program's allocation operators (which serve from the kernel heap).
  tskTaskControlBlock* pkTask = static_cast<tskTaskControlBlock*>(std::malloc(sizeof(tskTaskControlBlock)));
  if (pkTask == nullptr) return pdFAIL;
  *pkTask = tskTaskControlBlock{pxTaskCode, pvParameters, uxPriority, false};
  g_uiTasks.fetch_add(1);
  // On virtual time the new task holds the clock from now on, so that time
  // cannot pass before it ran.
  pthread_mutex_lock(&g_kVirtualLock);
  if (g_bVirtual.load()) {
    pkTask->bVirtualMember = true;
    ++g_uiVirtualRunning;
  }
  pthread_mutex_unlock(&g_kVirtualLock);
  // A short task may end (and free its record) before pthread_create returns.
  pthread_attr_t kAttr;
  pthread_attr_init(&kAttr);
  pthread_attr_setdetachstate(&kAttr, PTHREAD_CREATE_DETACHED);
  pthread_t kThread;
  const int iError = pthread_create(&kThread, &kAttr, TaskTrampoline, pkTask);
  pthread_attr_destroy(&kAttr);
  if (iError != 0) {
    if (pkTask->bVirtualMember) {
      pthread_mutex_lock(&g_kVirtualLock);
      --g_uiVirtualRunning;
      VirtualAdvance();
      pthread_mutex_unlock(&g_kVirtualLock);
    }
    g_uiTasks.fetch_sub(1);
    std::free(pkTask);
    return pdFAIL;
  }
  if (pxCreatedTask != nullptr) *pxCreatedTask = pkTask;
  return pdPASS;
}

void vTaskDelete(TaskHandle_t xTaskToDelete) {
  // A host thread can only end itself; deleting another task is not offered.
  if (xTaskToDelete != nullptr && xTaskToDelete != t_pkCurrentTask) return;
  if (t_pkCurrentTask == nullptr) return;  // not a task of this kernel
  pthread_exit(nullptr);
}

void vTaskDelay(const TickType_t xTicksToDelay) {
  if (xTicksToDelay == 0) {
    sched_yield();
    return;
  }
  if (g_bVirtual.load()) {
    VirtualDelay(xTicksToDelay, false);
    return;
  }
  if (g_bVirtualDelays.load()) {
    pthread_mutex_lock(&g_kKernelLock);
    TickType_t uiNow = g_uiTickHeld;
    if (!g_bTickHeld) {
      uiNow = g_bRunning.load() ? static_cast<TickType_t>(g_uiTickBase + (MonotonicMs() - g_ulTickStartMs)) : 0;
    }
    g_bTickHeld = true;
    g_uiTickHeld = uiNow + xTicksToDelay;
    pthread_mutex_unlock(&g_kKernelLock);
    return;
  }
  const timespec kDeadline = DeadlineAfter(xTicksToDelay);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kDeadline, nullptr) == EINTR) {
  }
}

TickType_t xTaskGetTickCount(void) {
  if (!g_bRunning.load()) return 0;
  if (g_bVirtual.load()) return g_uiVirtualNow.load();
  pthread_mutex_lock(&g_kKernelLock);
  const TickType_t uiTick =
      g_bTickHeld ? g_uiTickHeld : static_cast<TickType_t>(g_uiTickBase + (MonotonicMs() - g_ulTickStartMs));
  pthread_mutex_unlock(&g_kKernelLock);
  return uiTick;
}

UBaseType_t uxTaskGetNumberOfTasks(void) {
  // The idle task counts as one.
  return g_bRunning.load() ? g_uiTasks.load() + 1u : 0u;
}

BaseType_t xTaskGetSchedulerState(void) {
  return g_bRunning.load() ? taskSCHEDULER_RUNNING : taskSCHEDULER_NOT_STARTED;
}

void vTaskSuspendAll(void) { pthread_mutex_lock(&g_kKernelLock); }

BaseType_t xTaskResumeAll(void) {
  pthread_mutex_unlock(&g_kKernelLock);
  return pdFALSE;
}

void vTaskStartScheduler(void) { SimRtos_TestStartScheduler(); }

QueueHandle_t xQueueGenericCreate(const UBaseType_t uxQueueLength, const UBaseType_t uxItemSize,
                                  const uint8_t /*ucQueueType*/) {
  if (uxQueueLength == 0 || uxQueueLength > 0xFFFFFFu || uxItemSize > 0xFFFFFFu) return nullptr;
  Queue* pQueue = static_cast<Queue*>(std::calloc(1, sizeof(Queue)));
  if (pQueue == nullptr) return nullptr;
  if (uxItemSize != 0) {
    pQueue->pubItems = static_cast<unsigned char*>(calloc(uxQueueLength, uxItemSize));
    if (pQueue->pubItems == nullptr) {
      std::free(pQueue);
      return nullptr;
    }
  }
  pthread_mutex_init(&pQueue->kMutex, nullptr);
  InitCond(&pQueue->kNotEmpty);
  InitCond(&pQueue->kNotFull);
  pQueue->uiLength = static_cast<uint32_t>(uxQueueLength);
  pQueue->uiItemSize = static_cast<uint32_t>(uxItemSize);
  return pQueue;
}

void vQueueDelete(QueueHandle_t pQueue) {
  if (pQueue == nullptr) return;
  pthread_cond_destroy(&pQueue->kNotEmpty);
  pthread_cond_destroy(&pQueue->kNotFull);
  pthread_mutex_destroy(&pQueue->kMutex);
  free(pQueue->pubItems);
  std::free(pQueue);
}

BaseType_t xQueueGenericSend(QueueHandle_t pQueue, const void* const pvItem, TickType_t uiTicks,
                             const BaseType_t xCopyPosition) {
  if (pQueue == nullptr) return pdFAIL;
  pthread_mutex_lock(&pQueue->kMutex);
  const bool bRoom = WaitFor(pQueue, &pQueue->kNotFull, uiTicks, [pQueue] { return pQueue->uiCount < pQueue->uiLength; });
  if (bRoom) {
    if (pQueue->uiItemSize != 0 && pvItem != nullptr) {
      uint32_t uiSlot;
      if (xCopyPosition == queueSEND_TO_FRONT) {
        pQueue->uiHead = (pQueue->uiHead + pQueue->uiLength - 1) % pQueue->uiLength;
        uiSlot = pQueue->uiHead;
      } else {
        uiSlot = (pQueue->uiHead + pQueue->uiCount) % pQueue->uiLength;
      }
      memcpy(pQueue->pubItems + static_cast<size_t>(uiSlot) * pQueue->uiItemSize, pvItem, pQueue->uiItemSize);
    }
    ++pQueue->uiCount;
    VirtualQueueChanged(pQueue);
    pthread_cond_signal(&pQueue->kNotEmpty);
  }
  pthread_mutex_unlock(&pQueue->kMutex);
  return bRoom ? pdPASS : errQUEUE_FULL;
}

BaseType_t xQueueReceive(QueueHandle_t pQueue, void* const pvItem, TickType_t uiTicks) {
  if (pQueue == nullptr) return pdFAIL;
  pthread_mutex_lock(&pQueue->kMutex);
  const bool bItem = WaitFor(pQueue, &pQueue->kNotEmpty, uiTicks, [pQueue] { return pQueue->uiCount > 0; });
  if (bItem) {
    if (pQueue->uiItemSize != 0 && pvItem != nullptr) {
      memcpy(pvItem, pQueue->pubItems + static_cast<size_t>(pQueue->uiHead) * pQueue->uiItemSize, pQueue->uiItemSize);
    }
    pQueue->uiHead = (pQueue->uiHead + 1) % pQueue->uiLength;
    --pQueue->uiCount;
    VirtualQueueChanged(pQueue);
    pthread_cond_signal(&pQueue->kNotFull);
  }
  pthread_mutex_unlock(&pQueue->kMutex);
  return bItem ? pdPASS : errQUEUE_EMPTY;
}

BaseType_t xQueueSemaphoreTake(QueueHandle_t xQueue, TickType_t xTicksToWait) {
  return xQueueReceive(xQueue, nullptr, xTicksToWait);
}

UBaseType_t uxQueueMessagesWaiting(const QueueHandle_t pQueue) {
  if (pQueue == nullptr) return 0;
  pthread_mutex_lock(&pQueue->kMutex);
  const UBaseType_t uxCount = pQueue->uiCount;
  pthread_mutex_unlock(&pQueue->kMutex);
  return uxCount;
}

void* pvPortMalloc(size_t tSize) {
  if (tSize == 0 || tSize > configTOTAL_HEAP_SIZE) return nullptr;
  const size_t tBlock = ((tSize + kAlign - 1) & ~(kAlign - 1)) + kHeaderSize;
  void* pvResult = nullptr;
  size_t tTaken = 0;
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
      tTaken = pBlock->tSize;
      g_tFreeBytes -= pBlock->tSize;
      if (g_tFreeBytes < g_tMinFreeBytes) g_tMinFreeBytes = g_tFreeBytes;
      unsigned char* pubData = reinterpret_cast<unsigned char*>(pBlock) + kHeaderSize;
      // Only the requested bytes are addressable; the padding is not.
      SIMRTOS_UNPOISON(pubData, tSize);
      pvResult = pubData;
      break;
    }
  }
  pthread_mutex_unlock(&g_kKernelLock);
  if (pvResult != nullptr) SIMRTOS_HEAP_BLOCK_TAKEN(static_cast<unsigned char*>(pvResult) - kHeaderSize, tTaken);
  return pvResult;
}

void vPortFree(void* pv) {
  if (pv == nullptr) return;
  pthread_mutex_lock(&g_kKernelLock);
  BlockHeader* pBlock = reinterpret_cast<BlockHeader*>(static_cast<unsigned char*>(pv) - kHeaderSize);
  if (!g_bHeapReady || !InHeap(pv) || pBlock->pNext != kAllocated) {
    // Not a live block of this heap: the kernel would assert here.
    pthread_mutex_unlock(&g_kKernelLock);
    abort();
  }
  const size_t tGiven = pBlock->tSize;
  g_tFreeBytes += tGiven;
  SIMRTOS_HEAP_BLOCK_GIVEN(pBlock, tGiven);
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

size_t xPortGetFreeHeapSize(void) {
  pthread_mutex_lock(&g_kKernelLock);
  const size_t tFree = g_bHeapReady ? g_tFreeBytes : 0;
  pthread_mutex_unlock(&g_kKernelLock);
  return tFree;
}

size_t xPortGetMinimumEverFreeHeapSize(void) {
  pthread_mutex_lock(&g_kKernelLock);
  const size_t tMin = g_bHeapReady ? g_tMinFreeBytes : 0;
  pthread_mutex_unlock(&g_kKernelLock);
  return tMin;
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

void SimRtos_TestHoldTickCount(TickType_t uiTick) {
  pthread_mutex_lock(&g_kKernelLock);
  g_bTickHeld = true;
  g_uiTickHeld = uiTick;
  pthread_mutex_unlock(&g_kKernelLock);
}

void SimRtos_TestVirtualDelays(int iOn) { g_bVirtualDelays.store(iOn != 0); }

void SimRtos_TestVirtualTime(int iOn) {
  // The kernel's lock before the clock's, as a task that delays with the
  // scheduler suspended takes them.
  const TickType_t uiNow = iOn != 0 && !g_bVirtual.load() ? xTaskGetTickCount() : 0;
  pthread_mutex_lock(&g_kKernelLock);
  pthread_mutex_lock(&g_kVirtualLock);
  if (iOn != 0 && !g_bVirtual.load()) {
    g_uiVirtualNow.store(uiNow);
    g_bVirtual.store(true);
  } else if (iOn == 0 && g_bVirtual.load()) {
    // Every wait ends; the tick count counts on in real time from here.
    if (!g_bTickHeld) {
      g_uiTickBase = g_uiVirtualNow.load();
      g_ulTickStartMs = MonotonicMs();
    }
    g_bVirtual.store(false);
    for (VirtualWait* pk = g_pkVirtualWaits; pk != nullptr; pk = pk->pkNext) VirtualWake(pk);
    pthread_cond_broadcast(&g_kVirtualWoken);
  }
  pthread_mutex_unlock(&g_kVirtualLock);
  pthread_mutex_unlock(&g_kKernelLock);
}

int SimRtos_TestIsVirtualTime(void) { return g_bVirtual.load() ? 1 : 0; }

void SimRtos_TestVirtualJoin(void) { VirtualJoin(); }

void SimRtos_TestVirtualLeave(void) { VirtualLeave(); }

void SimRtos_TestDelayLast(TickType_t uiTicks) {
  if (!g_bVirtual.load()) {
    vTaskDelay(uiTicks);
    return;
  }
  if (uiTicks > 0) VirtualDelay(uiTicks, true);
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
