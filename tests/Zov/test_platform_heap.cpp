// The core library's heap and its usage statistics, per variant: the firmware
// counts the kernel heap (falling back to the C library's heap until the
// kernel runs), the desktop counts the C runtime heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "Zov_Platform.h"

#if ONDRIVEL_FIRMWARE
#include "BoardPort.h"
#include "SimRtos.h"
#else
#include <malloc.h>  // _msize
#endif

// A refused request must come back as null here, not end the test.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)

namespace {

const int ciHeapThreads = 4, ciHeapRounds = 400;

// Room for the blocks each thread keeps, made before the test reads its first
// figures: where the core library's operators serve global new, the test's own
// containers would otherwise count among the blocks.
std::vector<std::vector<void*>> KeptBlockLists() {
  std::vector<std::vector<void*>> aapv(ciHeapThreads);
  for (std::vector<void*>& apv : aapv) apv.reserve(ciHeapRounds);
  return aapv;
}

// Several threads allocate and free at once; afterwards the figures must be
// exactly what the surviving blocks account for. Each thread keeps its blocks
// in its list from KeptBlockLists, which never grows.
void AllocateFromSeveralThreads(std::vector<std::vector<void*>>& aapvKept) {
  std::thread akThreads[ciHeapThreads];
  for (int t = 0; t < ciHeapThreads; ++t) {
    akThreads[t] = std::thread([t, &aapvKept] {
      std::mt19937 kRandom(1234u + static_cast<unsigned>(t));
      std::vector<void*>& apvLive = aapvKept[t];
      for (int i = 0; i < ciHeapRounds; ++i) {
        if (!apvLive.empty() && kRandom() % 3 == 0) {
          const size_t tIndex = kRandom() % apvLive.size();
          Zov_Free(apvLive[tIndex]);
          apvLive.erase(apvLive.begin() + static_cast<long>(tIndex));
        } else {
          void* pv = Zov_Malloc(1 + kRandom() % 300);
          ASSERT_NE(pv, nullptr);
          apvLive.push_back(pv);
        }
      }
    });
  }
  for (std::thread& k : akThreads) k.join();
}

#if ONDRIVEL_FIRMWARE

bool InKernelHeap(const void* pv) {
  const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pv);
  return uiAddress >= reinterpret_cast<uintptr_t>(GetHeapStart()) &&
         uiAddress < reinterpret_cast<uintptr_t>(GetHeapEnd());
}

// A static constructor allocates before the kernel runs, as the firmware's
// static objects do.
struct EarlyAllocation {
  EarlyAllocation() : pvBlock(Zov_Malloc(64)), tUsedBefore(Zov_GetUsedMemory()) {}
  void* pvBlock;
  size_t tUsedBefore;
};
EarlyAllocation g_kEarly;

class ZovHeapFirmware : public testing::Test {
 protected:
  void SetUp() override { SimRtos_TestStartScheduler(); }
};

TEST_F(ZovHeapFirmware, BlocksFromBeforeTheKernelRunsComeFromAndGoBackToTheCLibrary) {
  ASSERT_NE(g_kEarly.pvBlock, nullptr);
  EXPECT_EQ(g_kEarly.tUsedBefore, 0u);
  EXPECT_FALSE(InKernelHeap(g_kEarly.pvBlock));

  const size_t tUsed = Zov_GetUsedMemory();
  const size_t tAllocs = Zov_GetNumAllocs();
  const size_t tFree = Zov_GetFreeMemory();
  Zov_Free(g_kEarly.pvBlock);
  g_kEarly.pvBlock = nullptr;
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed);
  EXPECT_EQ(Zov_GetFreeMemory(), tFree);
  EXPECT_EQ(Zov_GetNumAllocs(), tAllocs - 1);

  // Once the kernel runs, blocks come from its heap.
  void* pv = Zov_Malloc(64);
  EXPECT_TRUE(InKernelHeap(pv));
  Zov_Free(pv);
}

TEST_F(ZovHeapFirmware, BoardReportsTheOneMebibyteRegion) {
  EXPECT_EQ(GetHeapSize(), 0x100000u);
  EXPECT_EQ(static_cast<unsigned char*>(GetHeapEnd()) - static_cast<unsigned char*>(GetHeapStart()),
            static_cast<ptrdiff_t>(GetHeapSize()));
  EXPECT_EQ(Zov_GetAvailableMemory(), 0x100000u);
  Zov_SetAvailableMemory(5);  // the firmware's figure is fixed
  EXPECT_EQ(Zov_GetAvailableMemory(), 0x100000u);
}

TEST_F(ZovHeapFirmware, RefusalsAndZeroSizeGiveNullAndAreStillCounted) {
  const size_t tUsed = Zov_GetUsedMemory();
  const size_t tAllocs = Zov_GetNumAllocs();
  const size_t tFree = Zov_GetFreeMemory();
  struct Case {
    size_t tSize;
    const char* acWhat;
  } const akCases[] = {
      {0, "zero size"},
      {tFree + 1, "more than the free size"},
      {tFree, "the whole free size (no room for the block header)"},
      {SIZE_MAX, "absurd size"},
  };
  size_t tExpectedAllocs = tAllocs;
  for (const Case& k : akCases) {
    EXPECT_EQ(Zov_Malloc(k.tSize), nullptr) << k.acWhat;
    EXPECT_EQ(Zov_GetNumAllocs(), ++tExpectedAllocs) << k.acWhat;
    EXPECT_EQ(Zov_GetUsedMemory(), tUsed) << k.acWhat;
    EXPECT_EQ(Zov_GetFreeMemory(), tFree) << k.acWhat;
  }
  // Every Zov_Free call counts down, a null one too.
  Zov_Free(nullptr);
  EXPECT_EQ(Zov_GetNumAllocs(), tExpectedAllocs - 1);
}

TEST_F(ZovHeapFirmware, UsedMemoryIsTheDropOfTheFreeSize) {
  Zov_ClearUsedMemoryMax();
  const size_t tUsed0 = Zov_GetUsedMemory();
  EXPECT_EQ(Zov_GetUsedMemoryMax(), tUsed0);

  const size_t tFree0 = Zov_GetFreeMemory();
  void* pvA = Zov_Malloc(100);
  ASSERT_NE(pvA, nullptr);
  const size_t tFree1 = Zov_GetFreeMemory();
  void* pvB = Zov_Malloc(300);
  ASSERT_NE(pvB, nullptr);
  const size_t tFree2 = Zov_GetFreeMemory();
  // The kernel allocator's block headers count too.
  EXPECT_GT(tFree0 - tFree1, 100u);
  EXPECT_GT(tFree1 - tFree2, 300u);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0 + (tFree0 - tFree2));
  EXPECT_EQ(Zov_GetUsedMemoryMax(), tUsed0 + (tFree0 - tFree2));

  Zov_Free(pvB);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0 + (tFree0 - tFree1));
  EXPECT_EQ(Zov_GetUsedMemoryMax(), tUsed0 + (tFree0 - tFree2));
  EXPECT_EQ(Zov_GetUsedMemoryLargestBlock(), 0u);  // not tracked here
  Zov_ClearUsedMemoryMax();
  EXPECT_EQ(Zov_GetUsedMemoryMax(), Zov_GetUsedMemory());
  Zov_Free(pvA);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0);
  EXPECT_EQ(Zov_GetFreeMemory(), tFree0);
}

TEST_F(ZovHeapFirmware, StatisticsStayExactUnderConcurrentAllocation) {
  std::vector<std::vector<void*>> aapvKept = KeptBlockLists();
  const size_t tAllocs0 = Zov_GetNumAllocs();
  // Everything taken from the kernel heap went through Zov_Malloc, so the
  // used figure must equal what the heap is missing.
  ASSERT_EQ(Zov_GetUsedMemory(), SIMRTOS_HEAP_SIZE - Zov_GetFreeMemory());

  AllocateFromSeveralThreads(aapvKept);
  size_t tKept = 0;
  for (const auto& apv : aapvKept) tKept += apv.size();
  EXPECT_EQ(Zov_GetUsedMemory(), SIMRTOS_HEAP_SIZE - Zov_GetFreeMemory());
  EXPECT_EQ(Zov_GetNumAllocs(), tAllocs0 + tKept);
  EXPECT_GE(Zov_GetUsedMemoryMax(), Zov_GetUsedMemory());

  for (const auto& apv : aapvKept) {
    for (void* pv : apv) Zov_Free(pv);
  }
  EXPECT_EQ(Zov_GetUsedMemory(), SIMRTOS_HEAP_SIZE - Zov_GetFreeMemory());
  EXPECT_EQ(Zov_GetNumAllocs(), tAllocs0);
}

#else  // desktop

TEST(ZovHeapDesktop, ZeroSizeGivesADistinctCountedBlock) {
  const size_t tUsed = Zov_GetUsedMemory();
  const size_t tLive = Zov_GetNumAllocs();
  void* pvA = Zov_Malloc(0);
  void* pvB = Zov_Malloc(0);
  ASSERT_NE(pvA, nullptr);
  ASSERT_NE(pvB, nullptr);
  EXPECT_NE(pvA, pvB);
  EXPECT_EQ(Zov_GetNumAllocs(), tLive + 2);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed + _msize(pvA) + _msize(pvB));
  Zov_Free(pvA);
  Zov_Free(pvB);
  EXPECT_EQ(Zov_GetNumAllocs(), tLive);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed);
}

TEST(ZovHeapDesktop, FreeOfNullAndFailedAllocationChangeNothing) {
  Zov_ClearUsedMemoryMax();
  Zov_ClearUsedMemoryLargestBlock();
  const size_t tUsed = Zov_GetUsedMemory();
  const size_t tLive = Zov_GetNumAllocs();
  const size_t tMax = Zov_GetUsedMemoryMax();
  Zov_Free(nullptr);
  volatile size_t tHuge = static_cast<size_t>(1) << 62;
  EXPECT_EQ(Zov_Malloc(tHuge), nullptr);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed);
  EXPECT_EQ(Zov_GetNumAllocs(), tLive);
  EXPECT_EQ(Zov_GetUsedMemoryMax(), tMax);
  EXPECT_EQ(Zov_GetUsedMemoryLargestBlock(), 0u);
}

TEST(ZovHeapDesktop, UsedPeakLargestAndLiveBlocks) {
  Zov_ClearUsedMemoryMax();
  Zov_ClearUsedMemoryLargestBlock();
  const size_t tUsed0 = Zov_GetUsedMemory();
  const size_t tLive0 = Zov_GetNumAllocs();
  void* pv100 = Zov_Malloc(100);
  void* pv300 = Zov_Malloc(300);
  ASSERT_NE(pv100, nullptr);
  ASSERT_NE(pv300, nullptr);
  // The C runtime's recorded sizes: the requested ones under the sanitizers,
  // at least those elsewhere.
  const size_t t100 = _msize(pv100), t300 = _msize(pv300);
  EXPECT_GE(t100, 100u);
  EXPECT_GE(t300, 300u);
  Zov_Free(pv300);
  EXPECT_EQ(Zov_GetUsedMemory() - tUsed0, t100);
  EXPECT_EQ(Zov_GetUsedMemoryMax() - tUsed0, t100 + t300);
  EXPECT_EQ(Zov_GetUsedMemoryLargestBlock(), 300u);
  EXPECT_EQ(Zov_GetNumAllocs() - tLive0, 1u);

  Zov_ClearUsedMemoryMax();
  EXPECT_EQ(Zov_GetUsedMemoryMax(), Zov_GetUsedMemory());
  Zov_ClearUsedMemoryLargestBlock();
  EXPECT_EQ(Zov_GetUsedMemoryLargestBlock(), 0u);
  Zov_Free(pv100);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0);
  EXPECT_EQ(Zov_GetNumAllocs(), tLive0);
}

TEST(ZovHeapDesktop, AvailableMemoryIsTheFigureSetAndFreeWhatIsLeftOfIt) {
  const size_t tUsed = Zov_GetUsedMemory();
  Zov_SetAvailableMemory(tUsed + 1000);
  EXPECT_EQ(Zov_GetAvailableMemory(), tUsed + 1000);
  EXPECT_EQ(Zov_GetFreeMemory(), 1000u);
  Zov_SetAvailableMemory(0);
  EXPECT_EQ(Zov_GetAvailableMemory(), 0u);
  EXPECT_EQ(Zov_GetFreeMemory(), 0u);
}

TEST(ZovHeapDesktop, StatisticsStayExactUnderConcurrentAllocation) {
  std::vector<std::vector<void*>> aapvKept = KeptBlockLists();
  const size_t tUsed0 = Zov_GetUsedMemory();
  const size_t tLive0 = Zov_GetNumAllocs();
  AllocateFromSeveralThreads(aapvKept);
  size_t tKept = 0, tKeptBytes = 0;
  for (const auto& apv : aapvKept) {
    for (void* pv : apv) tKeptBytes += _msize(pv);
    tKept += apv.size();
  }
  EXPECT_EQ(Zov_GetNumAllocs(), tLive0 + tKept);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0 + tKeptBytes);
  EXPECT_GE(Zov_GetUsedMemoryMax(), Zov_GetUsedMemory());
  for (const auto& apv : aapvKept) {
    for (void* pv : apv) Zov_Free(pv);
  }
  EXPECT_EQ(Zov_GetNumAllocs(), tLive0);
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed0);
}

#endif

}  // namespace
