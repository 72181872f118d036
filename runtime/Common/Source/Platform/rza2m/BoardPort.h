// Services of the RZ/A2M board port: the panel's size and frame buffers, the
// bounds of the kernel heap region, the debug console, the resource archive
// in flash and the data-cache cleaning the display needs.
#ifndef BOARD_PORT_H
#define BOARD_PORT_H

#include <cstdint>

// The heap bounds and the console, which the core library's firmware half
// declares for the board to provide.
#include "Zov_BoardServices.h"

// The panel: 800 x 480 pixels.
uint32_t GetFrameBufferWidth();
uint32_t GetFrameBufferHeight();
// The main layer's two RGB565 frame buffers, in the order the display
// environment takes them: entry 0 is the second buffer, entry 1 the first.
extern void* RZAFrameBuffers[2];

// The kernel heap region is the ".freertos_heap" section of 1 MiB; the
// console is standard output (Zov_BoardServices.h).

// The resource archive in memory-mapped flash, read in place.
const uint8_t* GetResources();
// Writes the data-cache lines covering [ptr, ptr + size) back to memory so
// that the display controller sees what was drawn; 0 = success.
uint32_t ClearDataCache(void* ptr, uint32_t size);

// The GUI task's routine, provided by the runtime: runs the GUI from start-up
// to shutdown and returns.
void OndrivelStart();
// The GUI task: calls OndrivelStart; the parameter is not used.
void prvOndrivelTask(void* pvParameters);

// Start-up steps of the board (BoardStart.cpp), each false when it failed:
// sets up the kit's device table and opens and closes the clock driver
// "cpg"; creates the GUI task "Ondrivel" (32768-byte stack, priority 1),
// printing "Failed to create task!\r" when the kernel refuses it.
bool BoardClockReady();
bool BoardCreateGuiTask();

#endif
