/* Controls of the kernel stand-in that only tests and the board simulator
 * use; the firmware calls the kernel's own API (FreeRTOS.h, task.h, queue.h,
 * semphr.h), which this stand-in implements over POSIX threads: every task is
 * a host thread, one tick is one millisecond, the kernel heap is a fixed
 * 1 MiB region that becomes ready when the scheduler starts. */
#ifndef SIM_RTOS_H
#define SIM_RTOS_H

#include "FreeRTOS.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the scheduler (idempotent): the heap becomes ready, ticks count.
 * vTaskStartScheduler does the same and returns. */
void SimRtos_TestStartScheduler(void);
int SimRtos_TestIsSchedulerRunning(void);
/* Holds the tick count at uiTick until SimRtos_TestReleaseTickCount, which
 * lets it count on from there. Delays and time-outs keep real time. */
void SimRtos_TestHoldTickCount(TickType_t uiTick);
void SimRtos_TestReleaseTickCount(void);
/* While on, vTaskDelay waits no real time: it holds the tick count (where it
 * stands when not held yet) and moves it on by the delay, so that a test
 * sees how long a task would have slept. */
void SimRtos_TestVirtualDelays(int iOn);
/* The heap region's size under its former name. */
#define SIMRTOS_HEAP_SIZE configTOTAL_HEAP_SIZE
/* Start of the heap region (the board's ".freertos_heap" section). */
void* SimRtos_HeapRegionStart(void);

#ifdef __cplusplus
}
#endif

#endif
