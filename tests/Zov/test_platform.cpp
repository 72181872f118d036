// Platform services both variants share in behaviour: semaphores, atomic
// counters, memory copies, waiting and console output.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Zov_Platform.h"

#if ONDRIVEL_FIRMWARE
#include "SimRtos.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time judges only what a wait must last at least; the upper
// bounds below catch a hang (a wait that never returns), never a slow
// machine, so they are far beyond any load.
const long long cllHangMs = 60000;

long long MsSince(Clock::time_point tStart) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tStart).count();
}

TEST(ZovSemaphore, FailsUntilCreatedAndCreateTwiceKeepsIt) {
  Zov_Semaphore kSem;
  EXPECT_FALSE(kSem.Enter(0));
  EXPECT_FALSE(kSem.Leave());
  ASSERT_TRUE(kSem.Create("Test"));
  ASSERT_TRUE(kSem.Enter(0));
  // A second Create must not make a fresh (available) semaphore.
  EXPECT_TRUE(kSem.Create("Test"));
  EXPECT_FALSE(kSem.Enter(0));
  EXPECT_TRUE(kSem.Leave());
}

TEST(ZovSemaphore, TimeOutsZeroAndFiniteAndNoRecursion) {
  Zov_Semaphore kSem;
  ASSERT_TRUE(kSem.Create("Test"));
  ASSERT_TRUE(kSem.Enter(0));

  // The same thread cannot enter again: not recursive.
  Clock::time_point tStart = Clock::now();
  EXPECT_FALSE(kSem.Enter(0));
  EXPECT_LT(MsSince(tStart), cllHangMs);

  tStart = Clock::now();
  EXPECT_FALSE(kSem.Enter(30));
  EXPECT_GE(MsSince(tStart), 25);

  EXPECT_TRUE(kSem.Leave());
  EXPECT_TRUE(kSem.Enter(30));
  EXPECT_TRUE(kSem.Leave());
}

TEST(ZovSemaphore, StaysBinaryWhenLeftWhileAvailable) {
  Zov_Semaphore kSem;
  ASSERT_TRUE(kSem.Create("Test"));
  EXPECT_FALSE(kSem.Leave());
  EXPECT_TRUE(kSem.Enter(0));
  EXPECT_FALSE(kSem.Enter(0));
  EXPECT_TRUE(kSem.Leave());
}

TEST(ZovSemaphore, WaitForeverEndsWhenAnotherThreadLeaves) {
  Zov_Semaphore kSem;
  ASSERT_TRUE(kSem.Create("Test"));
  ASSERT_TRUE(kSem.Enter(Zov_Semaphore::WAIT_FOREVER));
  std::atomic<bool> bLeft{false};
  std::thread kOther([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bLeft = true;
    EXPECT_TRUE(kSem.Leave());
  });
  EXPECT_TRUE(kSem.Enter(Zov_Semaphore::WAIT_FOREVER));
  EXPECT_TRUE(bLeft);
  kOther.join();
  EXPECT_TRUE(kSem.Leave());
}

TEST(ZovSemaphore, GuardsACounterAcrossThreads) {
  Zov_Semaphore kSem;
  ASSERT_TRUE(kSem.Create("Counter"));
  int iCounter = 0;
  const int ciThreads = 4, ciRounds = 2000;
  std::vector<std::thread> akThreads;
  for (int t = 0; t < ciThreads; ++t) {
    akThreads.emplace_back([&] {
      for (int i = 0; i < ciRounds; ++i) {
        ASSERT_TRUE(kSem.Enter(Zov_Semaphore::WAIT_FOREVER));
        const int iSeen = iCounter;
        std::this_thread::yield();
        iCounter = iSeen + 1;
        ASSERT_TRUE(kSem.Leave());
      }
    });
  }
  for (std::thread& k : akThreads) k.join();
  EXPECT_EQ(iCounter, ciThreads * ciRounds);
}

TEST(ZovAtomicSem, IncrementAndDecrementReturnTheNewValue) {
  volatile int iCount = 1;
  EXPECT_EQ(Zov_Atomic_sem::decrement(&iCount), 0);
  EXPECT_EQ(iCount, 0);
  EXPECT_EQ(Zov_Atomic_sem::increment(&iCount), 1);
  EXPECT_EQ(Zov_Atomic_sem::increment(&iCount), 2);
  EXPECT_EQ(&Zov_Atomic_sem::getInstance(), &Zov_Atomic_sem::getInstance());
}

TEST(ZovAtomicSem, NoChangeIsLostAcrossThreads) {
  volatile int iCount = 0;
  const int ciThreads = 4, ciRounds = 5000;
  std::vector<std::thread> akThreads;
  for (int t = 0; t < ciThreads; ++t) {
    akThreads.emplace_back([&, t] {
      for (int i = 0; i < ciRounds; ++i) {
        // Two threads add 2 per round, two add 1 and take 1 again.
        Zov_Atomic_sem::increment(&iCount);
        if (t % 2 == 0) {
          Zov_Atomic_sem::increment(&iCount);
        } else {
          Zov_Atomic_sem::decrement(&iCount);
        }
      }
    });
  }
  for (std::thread& k : akThreads) k.join();
  EXPECT_EQ(iCount, 2 * 2 * ciRounds);
}

// The first uses, from several threads released at once, in a process of
// its own (the instance is made once per process, so only a fresh one has
// none yet): one semaphore serves them all. Built without thread-safe local
// statics (the firmware variant, tools/tsan.sh), this shows the first use
// does not rest on them.
void AtomicSemFirstUseRace() {
  // A hang guard: two semaphores made at once can leave every thread
  // blocked for ever.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(cllHangMs));
    std::_Exit(2);
  }).detach();
  const int ciThreads = 8, ciRounds = 2000;
  volatile int iCount = 0;
  std::atomic<int> iReady{0};
  std::atomic<bool> bGo{false};
  std::vector<std::thread> akThreads;
  for (int t = 0; t < ciThreads; ++t) {
    akThreads.emplace_back([&] {
      ++iReady;
      while (!bGo.load()) std::this_thread::yield();
      for (int i = 0; i < ciRounds; ++i) Zov_Atomic_sem::increment(&iCount);
    });
  }
  while (iReady.load() < ciThreads) std::this_thread::yield();
  bGo = true;
  for (std::thread& k : akThreads) k.join();
  std::exit(iCount == ciThreads * ciRounds ? 0 : 1);
}

TEST(ZovAtomicSemThreads, FirstUseFromSeveralThreadsAtOnceLosesNoChange) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AtomicSemFirstUseRace(), ::testing::ExitedWithCode(0), "");
}

TEST(ZovPlatformMemory, CopyMoveAndFillFollowTheCLibrary) {
  unsigned char aub[16];
  for (int i = 0; i < 16; ++i) aub[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(Zov_Memmove(aub + 2, aub, 8), aub + 2);  // overlapping
  const unsigned char aubMoved[16] = {0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(std::memcmp(aub, aubMoved, 16), 0);
  unsigned char aubCopy[16];
  EXPECT_EQ(Zov_Memcpy(aubCopy, aub, 16), aubCopy);
  EXPECT_EQ(std::memcmp(aub, aubCopy, 16), 0);
  EXPECT_EQ(Zov_Memset(aub, 0x1AB, 16), aub);  // the value is taken as a byte
  for (unsigned char ub : aub) EXPECT_EQ(ub, 0xAB);
  // Empty ranges may come with null pointers.
  EXPECT_EQ(Zov_Memcpy(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(Zov_Memmove(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(Zov_Memset(nullptr, 0, 0), nullptr);
}

TEST(ZovPlatformTime, WaitSleepsAtLeastTheTimeAndZeroReturnsAtOnce) {
  Clock::time_point tStart = Clock::now();
  EXPECT_TRUE(Zov_Wait(0, false));
  EXPECT_TRUE(Zov_Wait(0));
  EXPECT_LT(MsSince(tStart), cllHangMs);
  tStart = Clock::now();
  EXPECT_TRUE(Zov_Wait(15, false));
  EXPECT_GE(MsSince(tStart), 15);
  tStart = Clock::now();
  EXPECT_TRUE(Zov_Wait(15, true));
  EXPECT_GE(MsSince(tStart), 14);  // a busy wait counts whole milliseconds
}

TEST(ZovPlatformTime, SuccessiveReadingsNeverGoBack) {
#if ONDRIVEL_FIRMWARE
  SimRtos_TestStartScheduler();
#endif
  Zov_UInt uiLast = Zov_GetMS(Zov_GetTicks64());
  const Clock::time_point tStart = Clock::now();
  while (MsSince(tStart) < 20) {
    const Zov_UInt uiNow = Zov_GetMS(Zov_GetTicks64());
    ASSERT_LE(uiLast, uiNow);
    uiLast = uiNow;
  }
  const Zov_Time64 tA = Zov_GetTicks64();
  Zov_Wait(10);
  const Zov_UInt uiSpan = Zov_GetMS(Zov_GetTicks64() - tA);
  EXPECT_GE(uiSpan, 9u);
  EXPECT_LT(uiSpan, static_cast<Zov_UInt>(cllHangMs));
}

TEST(ZovPlatformTime, DifferenceBorrowsFromTheHighWord) {
  const Zov_Time64 tA = {5, 3};
  const Zov_Time64 tB = {2, 7};
  const Zov_Time64 tD = tA - tB;
  EXPECT_EQ(tD.m_uiHigh, 2u);
  EXPECT_EQ(tD.m_uiLow, 0xFFFFFFFCu);
}

TEST(ZovPlatformStringOut, WritesTheTextUnchanged) {
  testing::internal::CaptureStdout();
  Zov_PlatformStringOut("100% %s %n done\n");
  Zov_PlatformStringOut("");
  Zov_PlatformStringOut(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% %s %n done\n");
}

}  // namespace
