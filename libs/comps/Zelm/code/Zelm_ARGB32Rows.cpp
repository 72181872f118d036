// The 32-bit destinations' row loops, compiled once for the instruction sets
// they run on: 16-byte vectors everywhere, and on x86-64 with GCC also 32-byte
// vectors for AVX2, taken when the processor has it. Both are the same
// arithmetic (Zelm_ARGB32RowsImpl.h) and give the same pixels.
#include "Zelm_ARGB32Rows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ZelmARGB32Rows {

namespace {

// Each compiled form of the rows gets one such table. The front functions below index its arrays
// by their bool flags, false as 0 and true as 1, so [bAlpha][bOpaque] picks the template instance
// compiled with those same two values.
struct Table {
  void (*apfBlend32[2][2])(uint32_t*, const uint32_t*, const uint32_t*, size_t, uint8_t);
  void (*apfBlend8[2][2])(uint32_t*, const uint32_t*, const uint8_t*, size_t, uint8_t);
  void (*apfColour[2][2])(uint32_t*, const uint8_t*, size_t, uint32_t, uint8_t);
  void (*apfFill[2])(uint32_t*, size_t, uint32_t, uint8_t);
  void (*pfColumns)(uint32_t*, const uint32_t*, const int32_t*, const uint8_t*, size_t, const uint32_t*);
  void (*pfRows)(uint32_t*, const uint32_t*, const uint32_t*, size_t, uint8_t);
  const char* pcName;
};

}  // namespace

// Expanded inside Generic and inside Avx2, so the unqualified template names bind to that
// namespace's copy of the included row code. The order of each pair must match the flag order the
// front functions index by.
#define ZELM_ROWS32_TABLE(name)                                                                          \
  const Table kTable = {{{&BlendBy<false, false, uint32_t>, &BlendBy<false, true, uint32_t>},           \
                         {&BlendBy<true, false, uint32_t>, &BlendBy<true, true, uint32_t>}},            \
                        {{&BlendBy<false, false, uint8_t>, &BlendBy<false, true, uint8_t>},             \
                         {&BlendBy<true, false, uint8_t>, &BlendBy<true, true, uint8_t>}},              \
                        {{&ColourBy<false, false>, &ColourBy<false, true>},                              \
                         {&ColourBy<true, false>, &ColourBy<true, true>}},                               \
                        {&FillBlend<false>, &FillBlend<true>},                                           \
                        &BilinearColumns,                                                                \
                        &BilinearRows,                                                                   \
                        name};

namespace Generic {
// 16 bytes make N = 4 pixels a step in the included code.
#define ZELM_ROWS32_BYTES 16
#ifdef __SSE2__
#define ZELM_ROWS32_X86 1
#else
#define ZELM_ROWS32_X86 0
#endif
#include "Zelm_ARGB32RowsImpl.h"
#undef ZELM_ROWS32_BYTES
#undef ZELM_ROWS32_X86
ZELM_ROWS32_TABLE("generic")
}  // namespace Generic

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZELM_ROWS32_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace Avx2 {
#define ZELM_ROWS32_BYTES 32
#define ZELM_ROWS32_X86 2
#include "Zelm_ARGB32RowsImpl.h"
#undef ZELM_ROWS32_BYTES
#undef ZELM_ROWS32_X86
ZELM_ROWS32_TABLE("avx2")
}  // namespace Avx2
#pragma GCC pop_options
#endif

#undef ZELM_ROWS32_TABLE

namespace {

// A function-local static is initialised once, on the first call, so the processor check runs once
// and every later call returns the same table.
const Table& Active() {
#ifdef ZELM_ROWS32_AVX2
  // __builtin_cpu_supports is GCC's runtime check of the processor running the program.
  static const Table& s_rkTable = __builtin_cpu_supports("avx2") ? Avx2::kTable : Generic::kTable;
  return s_rkTable;
#else
  return Generic::kTable;
#endif
}

}  // namespace

void BlendBy(bool bAlpha, bool bOpaque, uint32_t* pD, const uint32_t* pS, const uint32_t* pM, size_t n,
             uint8_t ga) {
  // The bools convert to indices 0 and 1; a call with bAlpha true and bOpaque false runs the
  // BlendBy<true, false, uint32_t> of the chosen namespace.
  Active().apfBlend32[bAlpha][bOpaque](pD, pS, pM, n, ga);
}
void BlendBy(bool bAlpha, bool bOpaque, uint32_t* pD, const uint32_t* pS, const uint8_t* pM, size_t n, uint8_t ga) {
  Active().apfBlend8[bAlpha][bOpaque](pD, pS, pM, n, ga);
}
void ColourBy(bool bOpaqueDest, bool bOpaque, uint32_t* pD, const uint8_t* pM, size_t n, uint32_t c, uint8_t ga) {
  Active().apfColour[bOpaqueDest][bOpaque](pD, pM, n, c, ga);
}
void FillBlend(bool bOpaqueDest, uint32_t* pD, size_t n, uint32_t c, uint8_t a) {
  Active().apfFill[bOpaqueDest](pD, n, c, a);
}
void BilinearColumns(uint32_t* pH, const uint32_t* pRow, const int32_t* pOx, const uint8_t* pFx, size_t n,
                     const uint32_t* pLast) {
  Active().pfColumns(pH, pRow, pOx, pFx, n, pLast);
}
void BilinearRows(uint32_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy) {
  Active().pfRows(pD, pTop, pBottom, n, fy);
}
// Returns the pcName of the table Active chose, so a caller can see which form runs.
const char* Variant() { return Active().pcName; }

}  // namespace ZelmARGB32Rows
