// Fixed-point and small numeric helpers of the core library.
#ifndef ZOV_MATH_H
#define ZOV_MATH_H

#include <cmath>
#include <cstdint>

#include "Zov_Types.h"

// 16.16 product: the 64-bit product shifted right arithmetically by 16
// (rounding toward minus infinity), low 32 bits returned.
inline Zov_Fixed Zov_FixMul(Zov_Fixed a, Zov_Fixed b) {
  const int64_t p = static_cast<int64_t>(a) * static_cast<int64_t>(b);
  // Arithmetic shift of a negative value is implementation-defined before
  // C++20; floor division by 65536 gives the same result portably.
  const int64_t q = (p >= 0) ? (p / 65536) : -((-p + 65535) / 65536);
  return static_cast<Zov_Fixed>(static_cast<uint32_t>(static_cast<uint64_t>(q)));
}

// 16.16 quotient: a widened to 64 bits times 65536, divided by b truncating
// toward zero, low 32 bits returned. Callers never pass b == 0.
inline Zov_Fixed Zov_FixDiv(Zov_Fixed a, Zov_Fixed b) {
  const int64_t n = static_cast<int64_t>(a) * 65536;
  const int64_t q = n / static_cast<int64_t>(b);
  return static_cast<Zov_Fixed>(static_cast<uint32_t>(static_cast<uint64_t>(q)));
}

// Rounded division by 255 of a product of two bytes (0 .. 65025).
#define Zov_QUICKDIV_255(x) ((((x) + ((x) >> 8) + 1) >> 8))

inline Zov_Float Zov_FltSin(Zov_Float a) { return std::sin(a); }
inline Zov_Float Zov_FltCos(Zov_Float a) { return std::cos(a); }

// Start-up hook of the math tables; this system has none to prepare.
void Zov_MathInitTable();

#endif
