// The board port's services: heap bounds, frame buffers, console, resource
// data and cache cleaning; the start-up steps that can fail (the clock
// driver, the GUI task).
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <cstdint>
#include <string>

#include "BoardPort.h"
#include "FreeRTOS.h"
#include "SimRZA2M.h"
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

TEST(BoardPort, ClockDriverThatFailsToOpenStopsTheStart) {
  EXPECT_TRUE(BoardClockReady());
  EXPECT_EQ(SimRZA2M_TestOpenDrivers(), 0) << "opened and closed again";
  SimRZA2M_TestRefuseDriver("cpg");
  EXPECT_FALSE(BoardClockReady());
  SimRZA2M_TestRefuseDriver(nullptr);
  EXPECT_EQ(SimRZA2M_TestOpenDrivers(), 0);
}

TEST(BoardPort, RefusedGuiTaskIsReported) {
  // The kernel refuses with a null handle or with one whose bits are all set.
  for (int iMode : {SIMRZA2M_TASKS_REFUSE_NULL, SIMRZA2M_TASKS_REFUSE_ALL_BITS}) {
    SimRZA2M_TestTaskCreation(iMode);
    testing::internal::CaptureStdout();
    const bool bCreated = BoardCreateGuiTask();
    const std::string kOut = testing::internal::GetCapturedStdout();
    SimRZA2M_TestTaskCreation(SIMRZA2M_TASKS_CREATE);
    EXPECT_FALSE(bCreated) << iMode;
    EXPECT_EQ(kOut, "Failed to create task!\r\n") << iMode;
    char acName[32];
    size_t tStack = 0;
    int_t iPriority = -1;
    ASSERT_EQ(SimRZA2M_TestLastTaskRequest(acName, sizeof(acName), &tStack, &iPriority), 1);
    EXPECT_STREQ(acName, "Ondrivel");
    EXPECT_EQ(tStack, 32768u);
    EXPECT_EQ(iPriority, 1);
  }
}

}  // namespace

#endif
