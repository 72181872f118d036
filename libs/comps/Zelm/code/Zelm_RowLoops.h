// Row loops a pair of pixel formats may offer to the template blits in place
// of their per-pixel walk: tSrc is the source (or coverage) policy, tDst the
// destination's. The general case offers none; a format that has faster rows
// specialises this (see Zelm_RGB565Rows.h), deriving from Zelm_NoRowLoops and
// naming only the rows it offers, and the template loops hand whole rows to
// it. A row loop gives exactly the pixels of the per-pixel walk.
#ifndef ZELM_ROWLOOPS_H
#define ZELM_ROWLOOPS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct Zelm_NoRowLoops {
  // Fill_Color's opaque store: FillRows(pD, uiPitch, w, h, px).
  static constexpr bool FILL_ROWS = false;
  // Fill_Color below alpha 255: FillBlend(pD, n, clCol, a).
  static constexpr bool FILL_BLEND = false;
  // Blit_Int of the same format below global alpha 255: BlendGlobal(pD, pS, n, a).
  static constexpr bool BLEND_GLOBAL = false;
  // Blit_ColorInt: ColorInt(pD, pS, n, clCol, ubAlpha).
  static constexpr bool COLOR_INT = false;
  // Zelm_AlphaBlit::Blit_RGB at global alpha 255 with the alpha read in the
  // source's own format: AlphaRGB(pD, pS, pA, n).
  static constexpr bool ALPHA_RGB = false;
  // Zelm_AlphaBlit::Blit_Int, the source mixed in by the coverage of an
  // alpha bitmap of 32-bit words (their top byte) or A8 bytes:
  // AlphaInt<bOpaque>(pD, pS, pA, n, ubAlpha), bOpaque for global alpha 255.
  static constexpr bool ALPHA_INT = false;
  // The unfiltered opaque stretch of the same format: source pixels copied
  // (the template's own row walk, see ZelmStretch_NearestCopy); a format
  // that offers it gives Doubled(pD, pD2, pS, n, bOddHalf) for the stretch
  // by exactly two: pD[i] = pS[(i + bOddHalf) / 2], into the row pD2 as
  // well unless it is null.
  static constexpr bool NEAREST_COPY = false;
  // The unfiltered stretch into the destination at any global alpha, the
  // source in the destination's format, as the rows of
  // ZelmStretch_NearestRows: NearestColumns(pH, pRow, pARow, pOx, n,
  // ubAlpha), the samples pRow[pOx[i]] with their weight (the A8 coverage
  // pARow[pOx[i]] scaled by the global alpha with rounded division, or the
  // global alpha where pARow is null) as words, and NearestBlock(pD,
  // uiPitch, uiRows, pH, n), those words blended into uiRows rows as
  // tDst::BlendPixel blends one (stored at weight 255).
  static constexpr bool NEAREST_ROWS = false;
  // One colour blended into a run of a row, as tDst::BlendPixelSrcAlpha does
  // pixel by pixel (the translucent spans of filled polygons, rectangles,
  // ellipses and arcs): BlendColour(pD, n, px, a), a 0-255.
  static constexpr bool BLEND_COLOUR = false;
  // The same down a column, one pixel of each of n rows uiPitch bytes apart
  // (vertical edges, lines along the y axis), stored at a = 255 where the
  // format's blend at 255 stores: BlendColumn(pD, uiPitch, n, px, a).
  static constexpr bool BLEND_COLUMN = false;
  // The filtered stretch at global alpha 255 without colour key, of a source
  // stored into a destination of the same 32-bit layout, as two steps of
  // rows (see ZelmStretch_BilinearRows): BilinearColumns(pH, pRow, pOx, pFx,
  // n, pLast) and BilinearRows(pD, pTop, pBottom, n, fy).
  static constexpr bool BILINEAR_ROWS = false;
  // The filtered stretch into the destination at any global alpha, as the
  // two steps of rows of ZelmStretch_MixRows: MixColumns(pH, pRow, pARow,
  // pOx, pFx, n, pLast, pALast, eMix, uiKey) and MixRows(pD, pTop, pBottom,
  // n, fy, eMix, ubAlpha), eMix one of ZelmBilinearMix, and MixConst(pD, n,
  // uiTop, uiBottom, fy, eMix, ubAlpha), what MixRows writes where every
  // word of pTop is uiTop and every word of pBottom uiBottom. ZBM_KEY (a source
  // pixel equal to uiKey leaves the pixel) only where BILINEAR_MIX_KEY;
  // ZBM_ALPHA by an A8 alpha bitmap where BILINEAR_MIX_A8, by the source's
  // own alpha (no alpha bitmap rows) where BILINEAR_MIX_OWN_ALPHA. And
  // MixBlock(pD, uiPitch, uiRows, pH, n, eMix, ubAlpha): what MixRows writes
  // into uiRows rows, uiPitch bytes apart, where both rows of words are pH.
  static constexpr bool BILINEAR_MIX = false;
  static constexpr bool BILINEAR_MIX_KEY = false;
  static constexpr bool BILINEAR_MIX_A8 = false;
  static constexpr bool BILINEAR_MIX_OWN_ALPHA = false;
};

enum ZelmBilinearMix { ZBM_OPAQUE, ZBM_KEY, ZBM_ALPHA };

template <class tSrc, class tDst>
struct Zelm_RowLoops : Zelm_NoRowLoops {};

// Whether the n bytes at a and at b are equal: short runs (a strip of a
// nine-patch) compared inline eight bytes at a time, where the C library's
// call costs more than the compare; longer ones by memcmp.
inline bool Zelm_BytesEqual(const void* a, const void* b, size_t n) {
  if (n > 64) return std::memcmp(a, b, n) == 0;
  const uint8_t* pa = static_cast<const uint8_t*>(a);
  const uint8_t* pb = static_cast<const uint8_t*>(b);
  if (n >= 8) {
    // Overlapping words cover the tail.
    uint64_t x, y;
    for (size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&x, pa + i, 8);
      std::memcpy(&y, pb + i, 8);
      if (x != y) return false;
    }
    std::memcpy(&x, pa + n - 8, 8);
    std::memcpy(&y, pb + n - 8, 8);
    return x == y;
  }
  for (size_t i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return false;
  return true;
}

// Whether a pixel access declares that its blend at weight 255 stores the
// colour and at weight 0 keeps the pixel (BLEND_ENDS_EXACT).
template <class A1, class = void>
struct Zelm_BlendEndsExact : std::false_type {};
template <class A1>
struct Zelm_BlendEndsExact<A1, std::void_t<decltype(A1::BLEND_ENDS_EXACT)>>
    : std::integral_constant<bool, A1::BLEND_ENDS_EXACT> {};

#endif
