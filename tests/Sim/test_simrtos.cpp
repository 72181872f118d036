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
#include <vector>

#include "FreeRTOS.h"
#include "SimRtos.h"
#include "queue.h"
#include "semphr.h"
#include "task.h"

namespace {

TEST(SimRtos, HeapIsNotReadyBeforeTheSchedulerRuns) {
  if (SimRtos_TestIsSchedulerRunning()) GTEST_SKIP() << "scheduler started by an earlier test";
  EXPECT_EQ(xPortGetFreeHeapSize(), 0u);
  EXPECT_EQ(pvPortMalloc(16), nullptr);
  EXPECT_EQ(xTaskGetTickCount(), 0u);
  EXPECT_EQ(uxTaskGetNumberOfTasks(), 0u);
  SimRtos_TestStartScheduler();
  EXPECT_EQ(xPortGetFreeHeapSize(), configTOTAL_HEAP_SIZE);
}

// Random allocations and frees against a model: blocks are aligned, lie in
// the region, never overlap (each keeps its fill pattern), the free size moves
// by whole blocks, and freeing everything merges the region into one block
// again.
TEST(SimRtos, HeapKeepsBlocksApartAndMergesThemWhenFreed) {
  SimRtos_TestStartScheduler();
  const size_t tFree0 = xPortGetFreeHeapSize();
  const uintptr_t uiStart = reinterpret_cast<uintptr_t>(SimRtos_HeapRegionStart());
  std::mt19937 kRandom(42);
  std::map<unsigned char*, std::pair<size_t, unsigned char>> akLive;
  for (int i = 0; i < 3000; ++i) {
    if (!akLive.empty() && kRandom() % 2 == 0) {
      auto it = akLive.begin();
      std::advance(it, static_cast<long>(kRandom() % akLive.size()));
      for (size_t j = 0; j < it->second.first; ++j) ASSERT_EQ(it->first[j], it->second.second);
      const size_t tBefore = xPortGetFreeHeapSize();
      vPortFree(it->first);
      EXPECT_GT(xPortGetFreeHeapSize(), tBefore + it->second.first - 1);
      akLive.erase(it);
    } else {
      const size_t tSize = 1 + kRandom() % 5000;
      const size_t tBefore = xPortGetFreeHeapSize();
      unsigned char* pub = static_cast<unsigned char*>(pvPortMalloc(tSize));
      if (pub == nullptr) {
        EXPECT_LT(tBefore, tSize + 64);  // refused only when nearly full
        continue;
      }
      const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pub);
      EXPECT_EQ(uiAddress % 16, 0u);
      EXPECT_GE(uiAddress, uiStart);
      EXPECT_LE(uiAddress + tSize, uiStart + configTOTAL_HEAP_SIZE);
      EXPECT_GT(tBefore - xPortGetFreeHeapSize(), tSize - 1);
      const unsigned char ub = static_cast<unsigned char>(kRandom());
      std::memset(pub, ub, tSize);
      akLive[pub] = {tSize, ub};
    }
  }
  for (auto& k : akLive) vPortFree(k.first);
  EXPECT_EQ(xPortGetFreeHeapSize(), tFree0);
  if (tFree0 == configTOTAL_HEAP_SIZE) {
    void* pvAll = pvPortMalloc(configTOTAL_HEAP_SIZE - 16);
    EXPECT_NE(pvAll, nullptr);
    vPortFree(pvAll);
  }
}

TEST(SimRtos, QueuesKeepOrderAndTimeOut) {
  QueueHandle_t hQueue = xQueueCreate(2, sizeof(int));
  ASSERT_NE(hQueue, nullptr);
  int iValue = 1;
  EXPECT_EQ(xQueueSend(hQueue, &iValue, 0), 1);
  iValue = 2;
  EXPECT_EQ(xQueueSend(hQueue, &iValue, 0), 1);
  const auto tStart = std::chrono::steady_clock::now();
  EXPECT_EQ(xQueueSend(hQueue, &iValue, 20), 0);  // full
  EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(19));
  EXPECT_EQ(xQueueReceive(hQueue, &iValue, 0), 1);
  EXPECT_EQ(iValue, 1);
  EXPECT_EQ(xQueueReceive(hQueue, &iValue, 0), 1);
  EXPECT_EQ(iValue, 2);
  EXPECT_EQ(xQueueReceive(hQueue, &iValue, 0), 0);
  vQueueDelete(hQueue);
  EXPECT_EQ(xQueueCreate(0, 4), nullptr);
}

TEST(SimRtos, HeldTickCountStaysAndCountsOnWhenReleased) {
  SimRtos_TestStartScheduler();
  SimRtos_TestHoldTickCount(1000);
  vTaskDelay(5);
  EXPECT_EQ(xTaskGetTickCount(), 1000u);
  SimRtos_TestReleaseTickCount();
  vTaskDelay(5);
  const TickType_t uiNow = xTaskGetTickCount();
  EXPECT_GE(uiNow, 1005u);
  EXPECT_LT(uiNow, 6000u);
}

// A task runs with its parameter, counts while it lives, and is counted out
// when it deletes itself; a binary semaphore starts taken and hands over one
// give to one take.
TEST(SimRtos, TasksAndBinarySemaphoresHandOver) {
  SimRtos_TestStartScheduler();
  struct Shared {
    SemaphoreHandle_t hGo;
    SemaphoreHandle_t hDone;
    int iParameter;
    std::atomic<int> iSeen;
  };
  static Shared s_kShared;
  s_kShared.hGo = xSemaphoreCreateBinary();
  s_kShared.hDone = xSemaphoreCreateBinary();
  ASSERT_NE(s_kShared.hGo, nullptr);
  ASSERT_NE(s_kShared.hDone, nullptr);
  EXPECT_EQ(xSemaphoreTake(s_kShared.hGo, 0), pdFALSE);  // created taken
  s_kShared.iParameter = 17;
  s_kShared.iSeen = 0;
  const UBaseType_t uxBefore = uxTaskGetNumberOfTasks();
  TaskHandle_t hTask = nullptr;
  ASSERT_EQ(xTaskCreate(
                [](void* pv) {
                  Shared* pk = static_cast<Shared*>(pv);
                  xSemaphoreTake(pk->hGo, portMAX_DELAY);
                  pk->iSeen = pk->iParameter;
                  xSemaphoreGive(pk->hDone);
                  vTaskDelete(nullptr);
                  pk->iSeen = -1;  // never reached
                },
                "Test", 8192, &s_kShared, 1, &hTask),
            pdPASS);
  EXPECT_NE(hTask, nullptr);
  EXPECT_EQ(uxTaskGetNumberOfTasks(), uxBefore + 1);
  EXPECT_EQ(xSemaphoreGive(s_kShared.hGo), pdTRUE);
  EXPECT_EQ(xSemaphoreTake(s_kShared.hDone, portMAX_DELAY), pdTRUE);
  EXPECT_EQ(s_kShared.iSeen, 17);
  // Counted out once its thread has ended.
  for (int i = 0; i < 5000 && uxTaskGetNumberOfTasks() != uxBefore; ++i) vTaskDelay(1);
  EXPECT_EQ(uxTaskGetNumberOfTasks(), uxBefore);
  EXPECT_EQ(s_kShared.iSeen, 17);
  vSemaphoreDelete(s_kShared.hGo);
  vSemaphoreDelete(s_kShared.hDone);
  EXPECT_EQ(xTaskCreate(nullptr, "None", 256, nullptr, 1, nullptr), pdFAIL);
}

// On virtual time the clock moves only when every task (and the test, which
// joins) waits, straight to the earliest end of a wait: each task sees
// exactly the ticks its delays add up to, a queue's time-out ends on its
// tick, and a last-wait that ends on the same tick as a task's delay sees
// what the task did then.
TEST(SimRtos, VirtualTimeJumpsToTheEarliestEndOfAWait) {
  SimRtos_TestStartScheduler();
  SimRtos_TestVirtualTime(1);
  SimRtos_TestVirtualJoin();
  struct VirtualShared {
    TickType_t uiStart;
    std::vector<TickType_t> auiFast, auiSlow;
    QueueHandle_t hEmpty;
    SemaphoreHandle_t hDone;
  };
  static VirtualShared s_kVirtual;
  s_kVirtual.uiStart = xTaskGetTickCount();
  s_kVirtual.auiFast.clear();
  s_kVirtual.auiSlow.clear();
  s_kVirtual.hEmpty = xQueueCreate(1, sizeof(int));
  s_kVirtual.hDone = xSemaphoreCreateBinary();
  ASSERT_NE(s_kVirtual.hEmpty, nullptr);
  ASSERT_NE(s_kVirtual.hDone, nullptr);
  ASSERT_EQ(xTaskCreate(
                [](void* pv) {
                  VirtualShared* pk = static_cast<VirtualShared*>(pv);
                  for (int i = 0; i < 5; ++i) {
                    vTaskDelay(100);
                    pk->auiFast.push_back(xTaskGetTickCount() - pk->uiStart);
                  }
                  xSemaphoreGive(pk->hDone);
                  vTaskDelete(nullptr);
                },
                "Fast", 8192, &s_kVirtual, 1, nullptr),
            pdPASS);
  ASSERT_EQ(xTaskCreate(
                [](void* pv) {
                  VirtualShared* pk = static_cast<VirtualShared*>(pv);
                  for (int i = 0; i < 2; ++i) {
                    vTaskDelay(250);
                    pk->auiSlow.push_back(xTaskGetTickCount() - pk->uiStart);
                  }
                  int iItem = 0;
                  if (xQueueReceive(pk->hEmpty, &iItem, 300) == errQUEUE_EMPTY) {
                    pk->auiSlow.push_back(xTaskGetTickCount() - pk->uiStart);
                  }
                  xSemaphoreGive(pk->hDone);
                  vTaskDelete(nullptr);
                },
                "Slow", 8192, &s_kVirtual, 1, nullptr),
            pdPASS);
  SimRtos_TestDelayLast(500);
  EXPECT_EQ(xTaskGetTickCount() - s_kVirtual.uiStart, 500u);
  EXPECT_EQ(s_kVirtual.auiFast.size(), 5u) << "the wait due at 500 ran before the last-wait";
  EXPECT_EQ(s_kVirtual.auiSlow.size(), 2u);
  EXPECT_EQ(xSemaphoreTake(s_kVirtual.hDone, portMAX_DELAY), pdTRUE);
  EXPECT_EQ(xSemaphoreTake(s_kVirtual.hDone, portMAX_DELAY), pdTRUE);
  EXPECT_EQ(s_kVirtual.auiFast, (std::vector<TickType_t>{100, 200, 300, 400, 500}));
  EXPECT_EQ(s_kVirtual.auiSlow, (std::vector<TickType_t>{250, 500, 800}));
  SimRtos_TestVirtualLeave();
  SimRtos_TestVirtualTime(0);
  vQueueDelete(s_kVirtual.hEmpty);
  vSemaphoreDelete(s_kVirtual.hDone);
}

}  // namespace

#endif
