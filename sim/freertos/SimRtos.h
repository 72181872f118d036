/* Stand-in for the few kernel services the firmware code uses, over POSIX
 * threads: tasks, delay, a 1 ms tick count, queues (binary semaphores are
 * queues of length 1 and item size 0), the scheduler lock and the kernel heap
 * over a fixed 1 MiB region. Only the firmware's platform half and the board
 * port call it; tests use the SimRtos_Test* controls. */
#ifndef SIM_RTOS_H
#define SIM_RTOS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t SimRtos_Tick;
typedef void* SimRtos_TaskHandle;
typedef void* SimRtos_QueueHandle;
typedef void (*SimRtos_TaskFunction)(void* pvParameter);

/* One tick is one millisecond. */
#define SIMRTOS_TICK_RATE_HZ 1000u
/* Block time that waits for ever. */
#define SIMRTOS_MAX_DELAY 0xFFFFFFFFu
/* Size of the kernel heap region. */
#define SIMRTOS_HEAP_SIZE 0x100000u

/* Tasks. The priority is recorded but not used for scheduling: every task is
 * a host thread. Returns 1 and the handle on success, 0 on failure. */
int SimRtos_TaskCreate(SimRtos_TaskFunction pfnTask, const char* pcName, uint32_t uiStackBytes,
                       void* pvParameter, unsigned int uiPriority, SimRtos_TaskHandle* phTask);
/* Sleeps the calling task; 0 only yields. */
void SimRtos_TaskDelay(SimRtos_Tick uiTicks);
/* Ticks since the scheduler was started (0 before), wrapping at 2^32. */
SimRtos_Tick SimRtos_GetTickCount(void);
/* Number of tasks created; 0 while the scheduler is not running. */
unsigned int SimRtos_GetNumberOfTasks(void);

/* Scheduler lock: while held no other task runs kernel-protected code.
 * Nests within one task. */
void SimRtos_SuspendAll(void);
void SimRtos_ResumeAll(void);

/* Queues. A send to a full queue and a receive from an empty one wait at most
 * uiTicks (0: not at all, SIMRTOS_MAX_DELAY: for ever). Return 1 on success,
 * 0 on time-out. Item sizes of 0 make counting tokens (semaphores). */
SimRtos_QueueHandle SimRtos_QueueCreate(uint32_t uiLength, uint32_t uiItemSize);
void SimRtos_QueueDelete(SimRtos_QueueHandle hQueue);
int SimRtos_QueueSend(SimRtos_QueueHandle hQueue, const void* pvItem, SimRtos_Tick uiTicks);
int SimRtos_QueueReceive(SimRtos_QueueHandle hQueue, void* pvItem, SimRtos_Tick uiTicks);

/* Kernel heap: null and a free size of 0 until the scheduler runs. Blocks are
 * 16-byte aligned; each carries a header, which the free size includes. */
void* SimRtos_Malloc(size_t tSize);
void SimRtos_Free(void* pv);
size_t SimRtos_GetFreeHeapSize(void);
/* Bounds of the heap region (for the board's linker-section stand-in). */
void* SimRtos_HeapRegionStart(void);

/* Test controls. */
/* Starts the scheduler (idempotent): the heap becomes ready, ticks count. */
void SimRtos_TestStartScheduler(void);
int SimRtos_TestIsSchedulerRunning(void);
/* Holds the tick count at uiTick until SimRtos_TestReleaseTickCount, which
 * lets it count on from there. Delays and time-outs keep real time. */
void SimRtos_TestHoldTickCount(SimRtos_Tick uiTick);
void SimRtos_TestReleaseTickCount(void);

#ifdef __cplusplus
}
#endif

#endif
