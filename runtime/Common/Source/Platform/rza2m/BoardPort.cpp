// Heap bounds and console output of the RZ/A2M board port.
#include "BoardPort.h"

#include <cstdio>

#include "SimRZA2M.h"

namespace {
// The region the kernel heap manages: 1 MiB.
const uint32_t cuiHeapSize = 0x100000u;
}  // namespace

void* GetHeapStart() { return SimRZA2M_FreeRtosHeapSection(); }

void* GetHeapEnd() { return static_cast<unsigned char*>(GetHeapStart()) + cuiHeapSize; }

uint32_t GetHeapSize() { return cuiHeapSize; }

void PrintString(const char* message) {
  if (message == nullptr) return;
  // fputs, not printf: a trace line is data, never a format.
  std::fputs(message, stdout);
  std::fflush(stdout);
}
