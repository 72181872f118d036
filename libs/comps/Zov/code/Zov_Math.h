// Fixed-point and small numeric helpers of the core library. Every helper is
// inline and stateless, and none of them relies on signed overflow or on the implementation's treatment of
// negative shifts: results are computed exactly in 64 bits and cut to their
// low 32 bits, which is what the firmware's 32-bit arithmetic yields.
#ifndef ZOV_MATH_H
#define ZOV_MATH_H

#include <cmath>
#include <cstdint>

#include "Zov_Types.h"

// Low 32 bits of a 64-bit value as a signed 32-bit number (two's complement).
inline Zov_Int Zov_LowInt32(int64_t v) {
  const uint32_t u = static_cast<uint32_t>(static_cast<uint64_t>(v));
  return (u & 0x80000000u) ? -static_cast<Zov_Int>(~u) - 1 : static_cast<Zov_Int>(u);
}

// Arithmetic shift right of a signed value (rounding toward minus infinity).
inline int64_t Zov_Asr64(int64_t v, unsigned n) { return v >= 0 ? (v >> n) : ~((~v) >> n); }

// Float to 16.16: v times 65536, truncated toward zero. Out-of-range values
// saturate at the 32-bit limits and NaN gives 0 (as the firmware's conversion
// instruction does; the C++ conversion would be undefined there).
inline Zov_Fixed Zov_FixFromFloat(Zov_Float v) {
  const double d = static_cast<double>(v) * 65536.0;  // exact
  if (d != d) return 0;
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<Zov_Fixed>(d);
}

// 16.16 product: the signed 64-bit product shifted right arithmetically by 16
// (rounding toward minus infinity), low 32 bits returned. No overflow check.
inline Zov_Fixed Zov_FixMul(Zov_Fixed a, Zov_Fixed b) {
  return Zov_LowInt32(Zov_Asr64(static_cast<int64_t>(a) * static_cast<int64_t>(b), 16));
}

// Quick 16.16 product: (a >> 8) * (b >> 8), both shifts arithmetic, the
// product cut to 32 bits.
inline Zov_Fixed Zov_FixMulQ(Zov_Fixed a, Zov_Fixed b) {
  return Zov_LowInt32(Zov_Asr64(a, 8) * Zov_Asr64(b, 8));
}

// 16.16 quotient: a widened to 64 bits times 65536, divided by b truncating
// toward zero, low 32 bits returned. The divisor must not be 0 (callers test
// it first).
inline Zov_Fixed Zov_FixDiv(Zov_Fixed a, Zov_Fixed b) {
  return Zov_LowInt32((static_cast<int64_t>(a) * 65536) / static_cast<int64_t>(b));
}

// Magnitude of a 16.16 value (the most negative value stays itself).
inline Zov_Fixed Zov_FixAbs(Zov_Fixed a) { return a < 0 ? Zov_LowInt32(-static_cast<int64_t>(a)) : a; }

// The smaller of two 16.16 values, compared as signed numbers.
inline Zov_Fixed Zov_FixMin(Zov_Fixed a, Zov_Fixed b) { return a < b ? a : b; }

// Rounded division by 255 of a product of two bytes (0 .. 65025):
// (x + (x >> 8) + 1) >> 8, used to combine two alphas. Exact at the multiples
// of 255; x is evaluated more than once.
#define Zov_QUICKDIV_255(x) ((((x) + ((x) >> 8) + 1) >> 8))

// Single-precision sine and cosine of an angle in radians.
inline Zov_Float Zov_FltSin(Zov_Float a) { return std::sin(a); }
inline Zov_Float Zov_FltCos(Zov_Float a) { return std::cos(a); }

// Square root of a*a + b*b in single precision.
inline Zov_Float Zov_FltLen2(Zov_Float a, Zov_Float b) { return std::sqrt(a * a + b * b); }

// Start-up hook of the math tables (called once by Zelm::Init); this system
// has none to prepare, so it returns at once.
void Zov_MathInitTable();

#endif
