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
/* Virtual time. While on, no wait of the kernel takes real time: the tick
 * count stands still while any participant runs, and once every participant
 * waits (a delay, or a queue's time-out after a moment of real time in which
 * a lock is given back) it jumps to the earliest end of a wait. Participants
 * are the tasks created while it is on, from their creation to their end, and
 * the threads that joined; the wait of any other thread takes part only while
 * it lasts. On: the clock starts from the tick count of the moment. Off:
 * every wait ends, and the tick count counts on in real time. */
void SimRtos_TestVirtualTime(int iOn);
int SimRtos_TestIsVirtualTime(void);
void SimRtos_TestVirtualJoin(void);
void SimRtos_TestVirtualLeave(void);
/* A delay that, on virtual time, ends only after every other wait that ends
 * by then has ended and its thread waits again: a driver from outside (a
 * touch script) acts on a system that did all it had to do until then.
 * Without virtual time, vTaskDelay. */
void SimRtos_TestDelayLast(TickType_t uiTicks);
/* The heap region's size under its former name. */
#define SIMRTOS_HEAP_SIZE configTOTAL_HEAP_SIZE
/* Start of the heap region (the board's ".freertos_heap" section). */
void* SimRtos_HeapRegionStart(void);

#ifdef __cplusplus
}
#endif

#endif
