// Services of the RZ/A2M board port.
#include "BoardPort.h"

#include <cstdio>

#include "FreeRTOS.h"
#include "r_cache_l1_rza2.h"

// Placed by the board's linker script: the resource archive at 0x31000000 in
// memory-mapped flash, and the start of the ".freertos_heap" section that the
// kernel's heap manages.
extern "C" unsigned char __ondrivelResources[];
extern "C" unsigned char __freertos_heap_start[];

namespace {
const uint32_t cuiScreenWidth = 800u;
const uint32_t cuiScreenHeight = 480u;
const uint32_t cuiHeapSize = 0x100000u;
static_assert(cuiHeapSize == configTOTAL_HEAP_SIZE, "the kernel heap is the whole section");

// The main layer's frame buffers, uninitialised in video memory.
__attribute__((section(".bss.video_memory"), aligned(64))) uint8_t framebuffer[2][cuiScreenWidth * cuiScreenHeight * 2];
}  // namespace

void* RZAFrameBuffers[2] = {framebuffer[1], framebuffer[0]};

uint32_t GetFrameBufferWidth() { return cuiScreenWidth; }

uint32_t GetFrameBufferHeight() { return cuiScreenHeight; }

void* GetHeapStart() { return __freertos_heap_start; }

void* GetHeapEnd() { return static_cast<unsigned char*>(GetHeapStart()) + cuiHeapSize; }

uint32_t GetHeapSize() { return cuiHeapSize; }

void PrintString(const char* message) {
  if (message == nullptr) return;
  // fputs, not printf: a trace line is data, never a format.
  std::fputs(message, stdout);
  std::fflush(stdout);
}

const uint8_t* GetResources() { return __ondrivelResources; }

uint32_t ClearDataCache(void* ptr, uint32_t size) {
  // The board's addresses are 32 bits wide.
  return static_cast<uint32_t>(
      R_CACHE_L1DataCleanLine(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ptr)), size));
}
