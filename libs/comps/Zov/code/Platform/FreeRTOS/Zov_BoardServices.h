// What the core library's firmware half asks of the board it runs on: the
// bounds of the kernel heap region and the debug console. The board port
// implements them; the core never includes the board port itself.
#ifndef ZOV_BOARD_SERVICES_H
#define ZOV_BOARD_SERVICES_H

#include <cstdint>

// Start of the kernel heap region.
void* GetHeapStart();
// The address just behind the region.
void* GetHeapEnd();
// Size of the region in bytes.
uint32_t GetHeapSize();
// Writes the NUL-terminated text unchanged to the debug console; no newline
// is added and '%' is an ordinary character.
void PrintString(const char* message);

#endif
