// The kernel stand-in the firmware variant runs on: its heap (which the heap
// statistics measure), queues, tick count and tasks.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <thread>

#include "SimRtos.h"

namespace {

TEST(SimRtos, HeapIsNotReadyBeforeTheSchedulerRuns) {
  if (SimRtos_TestIsSchedulerRunning()) GTEST_SKIP() << "scheduler started by an earlier test";
  EXPECT_EQ(SimRtos_GetFreeHeapSize(), 0u);
  EXPECT_EQ(SimRtos_Malloc(16), nullptr);
  EXPECT_EQ(SimRtos_GetTickCount(), 0u);
  EXPECT_EQ(SimRtos_GetNumberOfTasks(), 0u);
  SimRtos_TestStartScheduler();
  EXPECT_EQ(SimRtos_GetFreeHeapSize(), SIMRTOS_HEAP_SIZE);
}

// Random allocations and frees against a model: blocks are aligned, lie in
// the region, never overlap (each keeps its fill pattern), the free size moves
// by whole blocks, and freeing everything merges the region into one block
// again.
TEST(SimRtos, HeapKeepsBlocksApartAndMergesThemWhenFreed) {
  SimRtos_TestStartScheduler();
  const size_t tFree0 = SimRtos_GetFreeHeapSize();
  const uintptr_t uiStart = reinterpret_cast<uintptr_t>(SimRtos_HeapRegionStart());
  std::mt19937 kRandom(42);
  std::map<unsigned char*, std::pair<size_t, unsigned char>> akLive;
  for (int i = 0; i < 3000; ++i) {
    if (!akLive.empty() && kRandom() % 2 == 0) {
      auto it = akLive.begin();
      std::advance(it, static_cast<long>(kRandom() % akLive.size()));
      for (size_t j = 0; j < it->second.first; ++j) ASSERT_EQ(it->first[j], it->second.second);
      const size_t tBefore = SimRtos_GetFreeHeapSize();
      SimRtos_Free(it->first);
      EXPECT_GT(SimRtos_GetFreeHeapSize(), tBefore + it->second.first - 1);
      akLive.erase(it);
    } else {
      const size_t tSize = 1 + kRandom() % 5000;
      const size_t tBefore = SimRtos_GetFreeHeapSize();
      unsigned char* pub = static_cast<unsigned char*>(SimRtos_Malloc(tSize));
      if (pub == nullptr) {
        EXPECT_LT(tBefore, tSize + 64);  // refused only when nearly full
        continue;
      }
      const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pub);
      EXPECT_EQ(uiAddress % 16, 0u);
      EXPECT_GE(uiAddress, uiStart);
      EXPECT_LE(uiAddress + tSize, uiStart + SIMRTOS_HEAP_SIZE);
      EXPECT_GT(tBefore - SimRtos_GetFreeHeapSize(), tSize - 1);
      const unsigned char ub = static_cast<unsigned char>(kRandom());
      std::memset(pub, ub, tSize);
      akLive[pub] = {tSize, ub};
    }
  }
  for (auto& k : akLive) SimRtos_Free(k.first);
  EXPECT_EQ(SimRtos_GetFreeHeapSize(), tFree0);
  if (tFree0 == SIMRTOS_HEAP_SIZE) {
    void* pvAll = SimRtos_Malloc(SIMRTOS_HEAP_SIZE - 16);
    EXPECT_NE(pvAll, nullptr);
    SimRtos_Free(pvAll);
  }
}

TEST(SimRtos, QueuesKeepOrderAndTimeOut) {
  SimRtos_QueueHandle hQueue = SimRtos_QueueCreate(2, sizeof(int));
  ASSERT_NE(hQueue, nullptr);
  int iValue = 1;
  EXPECT_EQ(SimRtos_QueueSend(hQueue, &iValue, 0), 1);
  iValue = 2;
  EXPECT_EQ(SimRtos_QueueSend(hQueue, &iValue, 0), 1);
  const auto tStart = std::chrono::steady_clock::now();
  EXPECT_EQ(SimRtos_QueueSend(hQueue, &iValue, 20), 0);  // full
  EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(19));
  EXPECT_EQ(SimRtos_QueueReceive(hQueue, &iValue, 0), 1);
  EXPECT_EQ(iValue, 1);
  EXPECT_EQ(SimRtos_QueueReceive(hQueue, &iValue, 0), 1);
  EXPECT_EQ(iValue, 2);
  EXPECT_EQ(SimRtos_QueueReceive(hQueue, &iValue, 0), 0);
  SimRtos_QueueDelete(hQueue);
  EXPECT_EQ(SimRtos_QueueCreate(0, 4), nullptr);
}

TEST(SimRtos, HeldTickCountStaysAndCountsOnWhenReleased) {
  SimRtos_TestStartScheduler();
  SimRtos_TestHoldTickCount(1000);
  SimRtos_TaskDelay(5);
  EXPECT_EQ(SimRtos_GetTickCount(), 1000u);
  SimRtos_TestReleaseTickCount();
  SimRtos_TaskDelay(5);
  const SimRtos_Tick uiNow = SimRtos_GetTickCount();
  EXPECT_GE(uiNow, 1005u);
  EXPECT_LT(uiNow, 6000u);
}

TEST(SimRtos, TasksRunWithTheirParameter) {
  SimRtos_TestStartScheduler();
  static std::atomic<int> s_iSeen{0};
  int iParameter = 17;
  SimRtos_TaskHandle hTask = nullptr;
  ASSERT_EQ(SimRtos_TaskCreate([](void* pv) { s_iSeen = *static_cast<int*>(pv); }, "Test", 32768, &iParameter, 1,
                               &hTask),
            1);
  for (int i = 0; i < 2000 && s_iSeen == 0; ++i) SimRtos_TaskDelay(1);
  EXPECT_EQ(s_iSeen, 17);
  EXPECT_GE(SimRtos_GetNumberOfTasks(), 2u);
  EXPECT_EQ(SimRtos_TaskCreate(nullptr, "None", 1024, nullptr, 1, nullptr), 0);
}

}  // namespace

#endif
