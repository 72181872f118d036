/* Board-kit stand-in: level-1 cache maintenance. */
#ifndef R_CACHE_L1_RZA2_H
#define R_CACHE_L1_RZA2_H

#include "r_typedefs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the data-cache lines covering [line_addr, line_addr + size) back to
 * memory; 0 = cleaned. The host has coherent memory: always 0. */
int_t R_CACHE_L1DataCleanLine(uint32_t line_addr, uint32_t size);

#ifdef __cplusplus
}
#endif

#endif
