/* Board-kit stand-in: the operating-system abstraction over the kernel. */
#ifndef R_OS_ABSTRACTION_API_H
#define R_OS_ABSTRACTION_API_H

#include "r_typedefs.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void os_task_t;
typedef void (*os_task_code_t)(void* params);

/* Starts the kernel and runs os_main_task_t in the kernel's first task
 * ("Main", priority 6). On the board it never returns; the simulator returns
 * once the tasks created through R_OS_TaskCreate have all ended (see
 * SimRZA2M.h). */
void R_OS_KernelInit(void);
/* A task handle; NULL or all bits set on failure. stack_size in bytes. */
os_task_t* R_OS_TaskCreate(const char* name, os_task_code_t task_code, void* params, size_t stack_size,
                           int_t priority);
/* 0 while the scheduler does not run. */
uint32_t R_OS_TasksGetNumber(void);
/* Sleeps the calling task; one tick is 1 ms. */
void R_OS_TaskSleep(uint32_t sleep_ms);

/* Defined by the application: the routine of the kernel's first task. */
void os_main_task_t(void);

#ifdef __cplusplus
}
#endif

#endif
