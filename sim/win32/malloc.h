/* The host's <malloc.h> plus the Windows C runtime's block size query. */
#ifndef SIM_WIN32_MALLOC_H
#define SIM_WIN32_MALLOC_H

#include_next <malloc.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The size the heap records for a block from malloc (at least the size asked
 * for); 0 for null. */
size_t _msize(void* memblock);

#ifdef __cplusplus
}
#endif

#endif
