// On this machine the kernel heap region is the kernel stand-in's own array.
#include "SimRZA2M.h"

#include "SimRtos.h"

extern "C" void* SimRZA2M_FreeRtosHeapSection(void) { return SimRtos_HeapRegionStart(); }
