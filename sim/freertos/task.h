/* Kernel stand-in: tasks, ticks, delays and the scheduler lock, written from
 * the kernel's public API. Every task is a host thread; priorities are
 * recorded, not used for scheduling. */
#ifndef INC_TASK_H
#define INC_TASK_H

#ifndef INC_FREERTOS_H
#error "include FreeRTOS.h must appear in source files before include task.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct tskTaskControlBlock;
typedef struct tskTaskControlBlock* TaskHandle_t;
typedef void (*TaskFunction_t)(void*);

#define taskSCHEDULER_SUSPENDED ((BaseType_t)0)
#define taskSCHEDULER_NOT_STARTED ((BaseType_t)1)
#define taskSCHEDULER_RUNNING ((BaseType_t)2)

/* usStackDepth counts stack words. pdPASS and the handle on success. */
BaseType_t xTaskCreate(TaskFunction_t pxTaskCode, const char* const pcName, const configSTACK_DEPTH_TYPE usStackDepth,
                       void* const pvParameters, UBaseType_t uxPriority, TaskHandle_t* const pxCreatedTask);
/* NULL deletes the calling task, which does not return from the call. */
void vTaskDelete(TaskHandle_t xTaskToDelete);
/* 0 only yields. */
void vTaskDelay(const TickType_t xTicksToDelay);
/* Ticks since the scheduler started, wrapping at 2^32. */
TickType_t xTaskGetTickCount(void);
/* Tasks the kernel knows, the idle task included. */
UBaseType_t uxTaskGetNumberOfTasks(void);
BaseType_t xTaskGetSchedulerState(void);
/* Scheduler lock: while held no other task runs kernel-protected code. Nests
 * within one task. */
void vTaskSuspendAll(void);
BaseType_t xTaskResumeAll(void);
/* Starts the kernel. On the board this never returns. */
void vTaskStartScheduler(void);

#ifdef __cplusplus
}
#endif

#endif
