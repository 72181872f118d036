// The board port's services: heap bounds, frame buffers, console, resource
// data and cache cleaning.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <cstdint>
#include <string>

#include "BoardPort.h"
#include "FreeRTOS.h"
#include "SimRtos.h"

extern "C" unsigned char __ondrivelResources[];

namespace {

TEST(BoardPort, HeapFrameBuffersResourcesAndCache) {
  EXPECT_EQ(static_cast<unsigned char*>(GetHeapEnd()) - static_cast<unsigned char*>(GetHeapStart()),
            static_cast<ptrdiff_t>(GetHeapSize()));
  EXPECT_EQ(GetHeapSize(), 0x100000u);
  EXPECT_EQ(GetHeapStart(), SimRtos_HeapRegionStart());

  EXPECT_EQ(GetFrameBufferWidth(), 800u);
  EXPECT_EQ(GetFrameBufferHeight(), 480u);
  // Entry 0 is the second buffer, entry 1 the first, 768000 bytes each.
  const uintptr_t uiFirst = reinterpret_cast<uintptr_t>(RZAFrameBuffers[1]);
  const uintptr_t uiSecond = reinterpret_cast<uintptr_t>(RZAFrameBuffers[0]);
  EXPECT_EQ(uiSecond - uiFirst, 768000u);
  EXPECT_EQ(uiFirst % 64, 0u);

  EXPECT_EQ(GetResources(), __ondrivelResources);
  EXPECT_EQ(ClearDataCache(RZAFrameBuffers[0], 768000u), 0u);
}

TEST(BoardPort, ConsoleWritesTextUnchanged) {
  testing::internal::CaptureStdout();
  PrintString("100% %s %n %d\r");
  PrintString(nullptr);
  PrintString("");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% %s %n %d\r");
}

}  // namespace

#endif
