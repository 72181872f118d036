/* Kernel stand-in: the kernel heap. Included by FreeRTOS.h. */
#ifndef PORTABLE_H
#define PORTABLE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Null when the request cannot be served. Blocks are 16-byte aligned and
 * carry a header, which the free size includes. */
void* pvPortMalloc(size_t xWantedSize);
void vPortFree(void* pv);
/* 0 until the heap is set up (in this stand-in: when the scheduler starts). */
size_t xPortGetFreeHeapSize(void);
size_t xPortGetMinimumEverFreeHeapSize(void);

#ifdef __cplusplus
}
#endif

#endif
