// Numeric helpers of the core library: scalar types, the
// 16.16 fixed-point operations, the alpha division, sine and cosine.
//
// The fixed-point results are checked against exact integer arithmetic in 128
// bits (no floating point): FixMul floors, FixDiv truncates toward zero, both
// keep the low 32 bits of the exact result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "Zov_Math.h"
#include "Zov_Types.h"

namespace {

// The exact values fit in 64 bits: a product of two 32-bit values, or a
// 32-bit value times 65536.
typedef int64_t i64;

// Floor division of exact integers.
i64 FloorDiv(i64 n, i64 d) {
  i64 q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

// The low 32 bits of an exact integer as a signed 32-bit value.
int32_t Low32(i64 v) {
  const uint32_t u = static_cast<uint32_t>(static_cast<uint64_t>(v));
  int32_t r;
  std::memcpy(&r, &u, sizeof r);
  return r;
}

int32_t ExactFixMul(int32_t a, int32_t b) { return Low32(FloorDiv(static_cast<i64>(a) * b, 65536)); }

int32_t ExactFixDiv(int32_t a, int32_t b) {
  return Low32((static_cast<i64>(a) * 65536) / b);  // C++ division truncates toward zero
}

int32_t ExactFixMulQ(int32_t a, int32_t b) {
  return Low32(FloorDiv(a, 256) * FloorDiv(b, 256));  // arithmetic shift = floor division
}

std::vector<int32_t> Operands() {
  std::vector<int32_t> v = {0,           1,           -1,          2,          -2,         0x8000,   -0x8000,
                            0xFFFF,      -0xFFFF,     0x10000,     -0x10000,   0x10001,    -0x10001, 0x18000,
                            -0x18000,    0x7FFF,      -0x7FFF,     100,        -100,       3,        -3,
                            0x7FFFFFFF,  INT32_MIN,   0x40000000,  -0x40000000, 0x12345678, -0x12345678, 255,
                            -255,        0x00FF00FF,  65535 * 3,   -65535 * 3};
  std::mt19937 rng(104);
  for (int i = 0; i < 400; ++i) {
    const uint32_t r = rng();
    int32_t x;
    std::memcpy(&x, &r, sizeof x);
    v.push_back(x >> (rng() % 31));  // all magnitudes, both signs
  }
  return v;
}

}  // namespace

TEST(ZovMath, ScalarTypes) {
  EXPECT_TRUE((std::is_same<Zov_Int, int32_t>::value));
  EXPECT_TRUE((std::is_same<Zov_UInt, uint32_t>::value));
  EXPECT_TRUE((std::is_same<Zov_UByte, uint8_t>::value));
  EXPECT_TRUE((std::is_same<Zov_Flag, uint32_t>::value));
  EXPECT_TRUE((std::is_same<Zov_Fixed, int32_t>::value));
  EXPECT_EQ(sizeof(Zov_Bool), 1u);
  EXPECT_TRUE((std::is_same<Zov_Float, float>::value));
  EXPECT_TRUE((std::is_same<Zov_Value, float>::value));
}

TEST(ZovMath, MixedTypeIsOneWordSeenAsEveryScalar) {
  EXPECT_EQ(sizeof(Zov_MixedType), sizeof(void*) > 4 ? sizeof(void*) : 4u);
  Zov_MixedType m;
  std::memset(&m, 0, sizeof m);
  // Every member starts at the union's first byte.
  EXPECT_EQ(static_cast<void*>(&m.uiValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.iValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.vValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.fxValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.kValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.bValue), static_cast<void*>(&m));
  EXPECT_EQ(static_cast<void*>(&m.pvValue), static_cast<void*>(&m));
  m.vValue = 1.0f;
  Zov_UInt bits;
  std::memcpy(&bits, &m, sizeof bits);
  EXPECT_EQ(bits, 0x3F800000u);  // the float's bit pattern in the same word
  m.fxValue = -0x10000;
  Zov_Int i;
  std::memcpy(&i, &m, sizeof i);
  EXPECT_EQ(i, -65536);
}

TEST(ZovMath, FixMulFloorsTheExactProduct) {
  const std::vector<int32_t> ops = Operands();
  for (int32_t a : ops) {
    for (int32_t b : ops) {
      ASSERT_EQ(Zov_FixMul(a, b), ExactFixMul(a, b)) << a << " * " << b;
    }
  }
  // The rounding direction: toward minus infinity.
  EXPECT_EQ(Zov_FixMul(0x10000, 0x10000), 0x10000);     // 1 * 1
  EXPECT_EQ(Zov_FixMul(0x18000, 0x20000), 0x30000);     // 1.5 * 2
  EXPECT_EQ(Zov_FixMul(-0x18000, 0x20000), -0x30000);   // -1.5 * 2
  EXPECT_EQ(Zov_FixMul(1, 1), 0);                       // 2^-32 floors to 0
  EXPECT_EQ(Zov_FixMul(-1, 1), -1);                     // -2^-32 floors to -2^-16
  EXPECT_EQ(Zov_FixMul(1, -1), -1);
  EXPECT_EQ(Zov_FixMul(-1, -1), 0);
  EXPECT_EQ(Zov_FixMul(0x8000, 1), 0);                  // 0.5 units floor to 0
  EXPECT_EQ(Zov_FixMul(-0x8000, 1), -1);                // -0.5 units floor to -1
  EXPECT_EQ(Zov_FixMul(0x8000, 3), 1);                  // 1.5 units floor to 1
  EXPECT_EQ(Zov_FixMul(-0x8000, 3), -2);                // -1.5 units floor to -2
  // No overflow check: the low 32 bits of the exact quotient.
  EXPECT_EQ(Zov_FixMul(0x7FFFFFFF, 0x7FFFFFFF), ExactFixMul(0x7FFFFFFF, 0x7FFFFFFF));
  EXPECT_EQ(Zov_FixMul(INT32_MIN, INT32_MIN), 0);       // 2^46 has no low 32 bits
  EXPECT_EQ(Zov_FixMul(0x1000000, 0x1000000), 0);       // 256 * 256 = 2^16 wraps to 0
}

TEST(ZovMath, FixDivTruncatesTheExactQuotientTowardZero) {
  const std::vector<int32_t> ops = Operands();
  for (int32_t a : ops) {
    for (int32_t b : ops) {
      if (b == 0) continue;  // callers never divide by zero
      ASSERT_EQ(Zov_FixDiv(a, b), ExactFixDiv(a, b)) << a << " / " << b;
    }
  }
  EXPECT_EQ(Zov_FixDiv(0x10000, 0x20000), 0x8000);      // 1 / 2
  EXPECT_EQ(Zov_FixDiv(-0x10000, 0x20000), -0x8000);
  EXPECT_EQ(Zov_FixDiv(0x10000, 0x30000), 0x5555);      // 1 / 3 truncated
  EXPECT_EQ(Zov_FixDiv(-0x10000, 0x30000), -0x5555);    // toward zero, not -0x5556
  EXPECT_EQ(Zov_FixDiv(0x10000, -0x30000), -0x5555);
  EXPECT_EQ(Zov_FixDiv(-0x10000, -0x30000), 0x5555);
  EXPECT_EQ(Zov_FixDiv(1, 0x20000), 0);                 // 0.5 units truncate to 0
  EXPECT_EQ(Zov_FixDiv(-1, 0x20000), 0);                // -0.5 units truncate to 0 (floor would be -1)
  EXPECT_EQ(Zov_FixDiv(-3, 0x20000), -1);               // -1.5 units truncate to -1
  // Quotients beyond 32 bits keep their low 32 bits.
  EXPECT_EQ(Zov_FixDiv(0x40000000, 1), 0);              // 2^46
  EXPECT_EQ(Zov_FixDiv(0x7FFFFFFF, 1), ExactFixDiv(0x7FFFFFFF, 1));
  EXPECT_EQ(Zov_FixDiv(INT32_MIN, -1), 0);              // 2^47: no overflow trap
}

TEST(ZovMath, OtherFixedPointHelpers) {
  const std::vector<int32_t> ops = Operands();
  for (int32_t a : ops) {
    for (int32_t b : ops) {
      ASSERT_EQ(Zov_FixMulQ(a, b), ExactFixMulQ(a, b)) << a << " *q " << b;
      ASSERT_EQ(Zov_FixMin(a, b), a < b ? a : b);
    }
    ASSERT_EQ(Zov_FixAbs(a), a == INT32_MIN ? INT32_MIN : (a < 0 ? -a : a));
  }
  EXPECT_EQ(Zov_FixMulQ(0x18000, 0x20000), 0x30000);
  EXPECT_EQ(Zov_FixMulQ(-1, 0x10000), -0x100);  // (-1 >> 8) is -1: an arithmetic shift
  EXPECT_EQ(Zov_FixMulQ(0x1FF, 0x10000), 0x100);  // the low 8 bits are dropped first
}

TEST(ZovMath, FixFromFloatTruncatesTowardZeroAndSaturates) {
  EXPECT_EQ(Zov_FixFromFloat(1.0f), 0x10000);
  EXPECT_EQ(Zov_FixFromFloat(-1.0f), -0x10000);
  EXPECT_EQ(Zov_FixFromFloat(0.5f), 0x8000);
  EXPECT_EQ(Zov_FixFromFloat(1.0f / 3.0f), 0x5555);     // 21845.33 truncated
  EXPECT_EQ(Zov_FixFromFloat(-1.0f / 3.0f), -0x5555);   // toward zero
  EXPECT_EQ(Zov_FixFromFloat(1e-6f), 0);
  EXPECT_EQ(Zov_FixFromFloat(-1e-6f), 0);
  EXPECT_EQ(Zov_FixFromFloat(32767.998046875f), 0x7FFFFF80);  // the largest float below 32768
  EXPECT_EQ(Zov_FixFromFloat(-32768.0f), INT32_MIN);
  EXPECT_EQ(Zov_FixFromFloat(32768.0f), INT32_MAX);     // saturates
  EXPECT_EQ(Zov_FixFromFloat(1e30f), INT32_MAX);
  EXPECT_EQ(Zov_FixFromFloat(-1e30f), INT32_MIN);
  EXPECT_EQ(Zov_FixFromFloat(std::numeric_limits<float>::infinity()), INT32_MAX);
  EXPECT_EQ(Zov_FixFromFloat(-std::numeric_limits<float>::infinity()), INT32_MIN);
  EXPECT_EQ(Zov_FixFromFloat(std::numeric_limits<float>::quiet_NaN()), 0);
  // The integer part of a value is its arithmetic shift right by 16.
  EXPECT_EQ(Zov_FixFromFloat(2.75f) >> 16, 2);
  EXPECT_EQ(Zov_FixFromFloat(-2.75f) >> 16, -3);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(-30000.0f, 30000.0f);
  for (int i = 0; i < 10000; ++i) {
    const float f = dist(rng);
    // Exact: f * 65536 is a float scaled by a power of two.
    const double scaled = static_cast<double>(f) * 65536.0;
    ASSERT_EQ(Zov_FixFromFloat(f), static_cast<int32_t>(std::trunc(scaled))) << f;
  }
}

// The quick division is the usual shift approximation of x / 255: exact at the
// multiples of 255 (so alpha 255 is neutral), never off by more than one step
// from the true quotient.
TEST(ZovMath, QuickDiv255ApproximatesDivisionBy255) {
  for (int a = 0; a < 256; ++a) {
    EXPECT_EQ(Zov_QUICKDIV_255(a * 255), a);
    for (int b = 0; b < 256; ++b) {
      const int x = a * b;
      const int q = Zov_QUICKDIV_255(x);
      EXPECT_GE(q, x / 255) << a << "*" << b;
      EXPECT_LE(q, (x + 254) / 255) << a << "*" << b;
      // It is the shift formula, and a byte.
      EXPECT_EQ(q, (x + (x >> 8) + 1) >> 8);
      EXPECT_LE(q, 255);
    }
  }
  // Neutral elements of alpha combination.
  EXPECT_EQ(Zov_QUICKDIV_255(255 * 255), 255);
  EXPECT_EQ(Zov_QUICKDIV_255(0), 0);
}

TEST(ZovMath, SineAndCosineInSinglePrecision) {
  EXPECT_TRUE((std::is_same<decltype(Zov_FltSin(0.0f)), Zov_Float>::value));
  EXPECT_TRUE((std::is_same<decltype(Zov_FltCos(0.0f)), Zov_Float>::value));
  EXPECT_EQ(Zov_FltSin(0.0f), 0.0f);
  EXPECT_EQ(Zov_FltCos(0.0f), 1.0f);
  const float pi = 3.14159265358979f;
  EXPECT_NEAR(Zov_FltSin(pi / 2), 1.0f, 1e-6f);
  EXPECT_NEAR(Zov_FltCos(pi), -1.0f, 1e-6f);
  EXPECT_NEAR(Zov_FltSin(pi / 6), 0.5f, 1e-6f);
  EXPECT_NEAR(Zov_FltCos(pi / 3), 0.5f, 1e-6f);
  for (int i = -720; i <= 720; ++i) {
    const float a = static_cast<float>(i) * pi / 180.0f;
    EXPECT_NEAR(Zov_FltSin(a), std::sin(static_cast<double>(a)), 2e-7) << i;
    EXPECT_NEAR(Zov_FltCos(a), std::cos(static_cast<double>(a)), 2e-7) << i;
  }
  EXPECT_FLOAT_EQ(Zov_FltLen2(3.0f, 4.0f), 5.0f);
  EXPECT_FLOAT_EQ(Zov_FltLen2(-3.0f, 0.0f), 3.0f);
}

TEST(ZovMath, MathInitTableDoesNothing) {
  Zov_MathInitTable();
  Zov_MathInitTable();  // may be called again; nothing to prepare
  EXPECT_EQ(Zov_FixMul(0x20000, 0x30000), 0x60000);
}
