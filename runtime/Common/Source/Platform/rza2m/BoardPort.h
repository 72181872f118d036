// Services of the RZ/A2M board port that the libraries call: the bounds of the
// kernel heap region and the debug console.
#ifndef BOARD_PORT_H
#define BOARD_PORT_H

#include <cstdint>

// Start of the kernel heap region (the ".freertos_heap" section).
void* GetHeapStart();
// The address just behind the region.
void* GetHeapEnd();
// Size of the region in bytes.
uint32_t GetHeapSize();
// Writes the NUL-terminated text unchanged to the debug console (standard
// output); no newline is added and '%' is an ordinary character.
void PrintString(const char* message);

#endif
