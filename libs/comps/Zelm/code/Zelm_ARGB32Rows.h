// Row loops of the 32-bit destinations (ARGB32, and RGB32 through its views),
// offered to the template loops through Zelm_RowLoops: a colour or a 32-bit
// source mixed in by coverage, and translucent fills. Several pixels a step,
// each channel in a 16-bit lane, written with the GCC/Clang vector
// extensions like the RGB565 rows (the same integer results everywhere).
//
// They are compiled once, out of line (Zelm_ARGB32Rows.cpp): with 16-byte
// vectors for the board (NEON) and other targets, and on x86-64 twice, for
// SSE2 and for AVX2 with 32-byte vectors, the one the processor has being
// chosen once when the program starts.
#ifndef ZELM_ARGB32ROWS_H
#define ZELM_ARGB32ROWS_H

#include <cstddef>
#include <cstdint>

#include "Zelm_RowLoops.h"

namespace ZelmARGB32Rows {

// The source s mixed into d by the pixel access's MixLinear with the
// coverage m of pM (32-bit words' alpha byte, or A8 bytes) as weight at
// global alpha 255 (bOpaque), else m x ga / 255 rounded; a weight of 0 leaves
// the pixel. bAlpha: an ARGB32 destination; else RGB32 (top byte 0 where
// mixed).
void BlendBy(bool bAlpha, bool bOpaque, uint32_t* pD, const uint32_t* pS, const uint32_t* pM, size_t n,
             uint8_t ga);
void BlendBy(bool bAlpha, bool bOpaque, uint32_t* pD, const uint32_t* pS, const uint8_t* pM, size_t n, uint8_t ga);
// The colour c through A8 coverage by ZelmBlit_MixLinear: weight m at global
// alpha 255 (bOpaque), else m x ga / 255; 0 leaves the pixel, 255 stores the
// colour word. With bOpaqueDest the destination's top byte reads as 255 (an
// RGB32 destination), so the mixed pixels come out opaque.
void ColourBy(bool bOpaqueDest, bool bOpaque, uint32_t* pD, const uint8_t* pM, size_t n, uint32_t c, uint8_t ga);
// d toward the colour c by a (1-254) by ZelmBlit_MixLinear: a translucent
// fill. bOpaqueDest as for ColourBy.
void FillBlend(bool bOpaqueDest, uint32_t* pD, size_t n, uint32_t c, uint8_t a);
// The two steps of the bilinear mix of ARGB32 words (MixBilinear), as rows.
// BilinearColumns: column c of the row pH mixes pRow[pOx[c]] toward its right
// neighbour (the next word, or the pixel itself where that would lie behind
// pLast, the last word of the source's pixels) by pFx[c] >> 1.
// BilinearRows: pTop toward pBottom by fy >> 1, into pD.
void BilinearColumns(uint32_t* pH, const uint32_t* pRow, const int32_t* pOx, const uint8_t* pFx, size_t n,
                     const uint32_t* pLast);
void BilinearRows(uint32_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy);
// Which compiled form runs: "avx2" or "generic".
const char* Variant();

}  // namespace ZelmARGB32Rows


// The rows offered to the template loops. The pixels are 32-bit words of the
// library's own unsigned type, which need not be uint32_t (on the board it is
// another type of the same size); the rows read them through vector types
// and memcpy only.
class Zelm_PixelARGB32_Access;
class Zelm_PixelRGB32_Access;
class Zelm_PixelA8_Access;

namespace ZelmARGB32Rows {
template <class tP>
inline uint32_t* Words(tP* p) {
  static_assert(sizeof(tP) == 4, "32-bit pixels");
  return reinterpret_cast<uint32_t*>(p);
}
template <class tP>
inline const uint32_t* Words(const tP* p) {
  static_assert(sizeof(tP) == 4, "32-bit pixels");
  return reinterpret_cast<const uint32_t*>(p);
}
inline const uint8_t* Words(const uint8_t* p) { return p; }

// A source of 32-bit words mixed into a 32-bit destination by coverage
// (Zelm_AlphaBlit::Blit_Int): tAlpha for an ARGB32 destination.
template <bool tAlpha>
struct AlphaIntRows : Zelm_NoRowLoops {
  static constexpr bool ALPHA_INT = true;
  template <bool tOpaque, class tP, class tM>
  static void AlphaInt(tP* pD, const tP* pS, const tM* pM, size_t n, uint8_t ga) {
    BlendBy(tAlpha, tOpaque, Words(pD), Words(pS), Words(pM), n, ga);
  }
};

// A colour through A8 coverage into a 32-bit destination.
template <bool tOpaqueDest>
struct ColourRows : Zelm_NoRowLoops {
  static constexpr bool COLOR_INT = true;
  template <bool tOpaque, class tP>
  static void ColorInt(tP* pD, const uint8_t* pM, size_t n, uint32_t clCol, uint8_t ga) {
    ColourBy(tOpaqueDest, tOpaque, Words(pD), pM, n, clCol, ga);
  }
};
// The translucent fills of a 32-bit destination.
template <bool tOpaqueDest>
struct FillBlendRow {
  static constexpr bool FILL_BLEND = true;
  template <class tP>
  static void FillBlend(tP* pD, size_t n, uint32_t clCol, uint8_t a) {
    ZelmARGB32Rows::FillBlend(tOpaqueDest, Words(pD), n, clCol, a);
  }
};
}  // namespace ZelmARGB32Rows

// ARGB32 over ARGB32 (by its own alpha or an alpha bitmap), and the ARGB32
// destination's translucent fills.
template <>
struct Zelm_RowLoops<Zelm_PixelARGB32_Access, Zelm_PixelARGB32_Access> : ZelmARGB32Rows::AlphaIntRows<true>,
                                                                          ZelmARGB32Rows::FillBlendRow<false> {
  using ZelmARGB32Rows::FillBlendRow<false>::FILL_BLEND;
};
// RGB32 by an alpha bitmap into ARGB32.
template <>
struct Zelm_RowLoops<Zelm_PixelRGB32_Access, Zelm_PixelARGB32_Access> : ZelmARGB32Rows::AlphaIntRows<true> {};
// ARGB32 and RGB32 sources by coverage into RGB32.
template <>
struct Zelm_RowLoops<Zelm_PixelARGB32_Access, Zelm_PixelRGB32_Access> : ZelmARGB32Rows::AlphaIntRows<false> {};
template <>
struct Zelm_RowLoops<Zelm_PixelRGB32_Access, Zelm_PixelRGB32_Access> : ZelmARGB32Rows::AlphaIntRows<false> {};
// A colour through A8 coverage into ARGB32.
template <>
struct Zelm_RowLoops<Zelm_PixelA8_Access, Zelm_PixelARGB32_Access> : ZelmARGB32Rows::ColourRows<false> {};

#endif
