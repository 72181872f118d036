/* Stand-in for what the board's linker script and support package give the
 * board port. Only the board port (runtime/Common/Source/Platform/rza2m) uses
 * it. */
#ifndef SIM_RZA2M_H
#define SIM_RZA2M_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Start of the ".freertos_heap" section, the region the kernel heap manages. */
void* SimRZA2M_FreeRtosHeapSection(void);

#ifdef __cplusplus
}
#endif

#endif
