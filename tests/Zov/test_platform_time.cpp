// Tick values and their conversion to milliseconds and microseconds, per
// variant: the firmware counts 1 ms kernel ticks in microseconds, the desktop
// hands out raw high-resolution counter values.
#include <gtest/gtest.h>

#include <cstdint>

#include "Zov_Platform.h"

#if ONDRIVEL_FIRMWARE
#include "SimRtos.h"
#else
#include <windows.h>
#endif

namespace {

#if ONDRIVEL_FIRMWARE

class ZovTimeFirmware : public testing::Test {
 protected:
  void SetUp() override { SimRtos_TestStartScheduler(); }
  void TearDown() override { SimRtos_TestReleaseTickCount(); }

  static Zov_Time64 TicksAt(uint32_t uiTick) {
    SimRtos_TestHoldTickCount(uiTick);
    return Zov_GetTicks64();
  }
};

TEST_F(ZovTimeFirmware, TicksAreMicrosecondsAndMillisecondsFollowTheTickCount) {
  const uint32_t auiTicks[] = {
      0u,          1u,          5000u,
      4294967u,    4294968u,    // the microseconds leave the low word here
      0x7FFFFFFFu, 0x80000000u,  // about 24.9 days
      2199023255u, 2199023256u,  // 2^41 microseconds: about 25.5 days
      3000000000u, 0xFFFFFFFFu,
  };
  for (uint32_t uiTick : auiTicks) {
    const Zov_Time64 t = TicksAt(uiTick);
    const uint64_t ulMicro = static_cast<uint64_t>(uiTick) * 1000u;
    EXPECT_EQ(t.m_uiHigh, static_cast<uint32_t>(ulMicro >> 32)) << uiTick;
    EXPECT_EQ(t.m_uiLow, static_cast<uint32_t>(ulMicro)) << uiTick;
    EXPECT_EQ(Zov_GetMS(t), uiTick) << uiTick;
    EXPECT_EQ(Zov_GetMicroSec(t), static_cast<uint32_t>(ulMicro)) << uiTick;
  }
  const Zov_Time64 t5000 = TicksAt(5000);
  EXPECT_EQ(t5000.m_uiHigh, 0u);
  EXPECT_EQ(t5000.m_uiLow, 5000000u);
}

TEST_F(ZovTimeFirmware, SpansAreUnsignedDifferencesAcrossEveryWrap) {
  // Spans of 1 ms and of 1000 ms across the points where a word of the
  // microsecond value overflows and where the tick counter itself wraps.
  const uint32_t auiStarts[] = {4294966u, 2199023255u, 0xFFFFFFFFu, 0xFFFFFC18u};
  for (uint32_t uiStart : auiStarts) {
    for (uint32_t uiSpan : {1u, 1000u}) {
      const Zov_UInt uiA = Zov_GetMS(TicksAt(uiStart));
      const Zov_UInt uiB = Zov_GetMS(TicksAt(uiStart + uiSpan));
      EXPECT_EQ(uiB - uiA, uiSpan) << uiStart << " + " << uiSpan;
    }
  }
}

TEST_F(ZovTimeFirmware, TheClockCountsOnThroughTheWrap) {
  const Zov_UInt uiBefore = Zov_GetMS(TicksAt(0xFFFFFFF0u));
  SimRtos_TestReleaseTickCount();
  Zov_Wait(40);
  const Zov_UInt uiAfter = Zov_GetMS(Zov_GetTicks64());
  // Wrapped: far below the value before. The upper bounds only catch a hang,
  // never a slow machine.
  EXPECT_LT(uiAfter, 60000u);
  EXPECT_GE(uiAfter - uiBefore, 40u);
  EXPECT_LT(uiAfter - uiBefore, 60000u);
}

#else  // desktop

int64_t Frequency() {
  LARGE_INTEGER kFrequency;
  kFrequency.QuadPart = 0;
  QueryPerformanceFrequency(&kFrequency);
  return kFrequency.QuadPart;
}

// ulCount * uiFactor / ulDivisor, rounded down, low 32 bits: the 96-bit
// product of two 32-bit halves, divided bit by bit (exact at every width,
// without a wider integer type; the divisor stays below 2^63).
uint32_t TimeMulDiv(uint64_t ulCount, uint32_t uiFactor, uint64_t ulDivisor) {
  const uint64_t ulLow = (ulCount & 0xFFFFFFFFu) * uiFactor;
  const uint64_t ulHigh = (ulCount >> 32) * uiFactor + (ulLow >> 32);  // bits 32..95
  uint64_t ulRest = 0, ulQuotient = 0;
  for (int iBit = 95; iBit >= 0; --iBit) {
    const uint64_t ulNext = iBit >= 32 ? (ulHigh >> (iBit - 32)) & 1u : (ulLow >> iBit) & 1u;
    ulRest = (ulRest << 1) | ulNext;
    ulQuotient <<= 1;
    if (ulRest >= ulDivisor) {
      ulRest -= ulDivisor;
      ulQuotient |= 1u;
    }
  }
  return static_cast<uint32_t>(ulQuotient);
}

Zov_Time64 Counter(uint64_t ulCount) {
  Zov_Time64 t;
  t.m_uiHigh = static_cast<Zov_UInt>(ulCount >> 32);
  t.m_uiLow = static_cast<Zov_UInt>(ulCount);
  return t;
}

TEST(ZovTimeDesktop, CounterValuesConvertToWholeTruncatedUnits) {
  const uint64_t f = static_cast<uint64_t>(Frequency());
  ASSERT_GT(f, 0u);
  ASSERT_LT(f, 1ull << 63);
  const uint64_t aulCounts[] = {
      0u, 1u, 9999u, 10000u,
      3000000u,                     // 0.3 s: exact, not 299.999...
      10000000u, 0xFFFFFFFFu, 0x100000000u,
      42949672960000ull,            // exactly 2^32 ms: the milliseconds wrap to 0
      42949672960000ull + 10000u,   // 2^32 + 1 ms
      0x7FFFFFFFFFFFFFFFull,
  };
  for (uint64_t ulCount : aulCounts) {
    const uint32_t uiMs = TimeMulDiv(ulCount, 1000u, f);
    const uint32_t uiUs = TimeMulDiv(ulCount, 1000000u, f);
    EXPECT_EQ(Zov_GetMS(Counter(ulCount)), uiMs) << ulCount;
    EXPECT_EQ(Zov_GetMicroSec(Counter(ulCount)), uiUs) << ulCount;
  }
  EXPECT_EQ(Zov_GetMS(Counter(0)), 0u);
  EXPECT_EQ(Zov_GetMS(Counter(42949672960000ull + 10000u)), 1u);
}

TEST(ZovTimeDesktop, TicksAreTheRawCounter) {
  LARGE_INTEGER kBefore, kAfter;
  ASSERT_TRUE(QueryPerformanceCounter(&kBefore));
  const Zov_Time64 t = Zov_GetTicks64();
  ASSERT_TRUE(QueryPerformanceCounter(&kAfter));
  const uint64_t ulTicks = (static_cast<uint64_t>(t.m_uiHigh) << 32) | t.m_uiLow;
  EXPECT_LE(static_cast<uint64_t>(kBefore.QuadPart), ulTicks);
  EXPECT_LE(ulTicks, static_cast<uint64_t>(kAfter.QuadPart));
}

#endif

}  // namespace
