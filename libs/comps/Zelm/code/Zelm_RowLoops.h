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

// Where the unfiltered stretch as rows (Zelm_NearestRowWalk) samples and
// draws. Positions are unsigned 16.16 and advance by addition; the caller
// has checked that no sample's position passes 32 bits. Where the walk
// clamps, a sample past column uiLastX or row uiLastY takes that column or
// row.
struct Zelm_NearestRowFrame {
  const uint8_t* pubSrc;    // the source's row 0 at column 0
  const uint8_t* pubAlpha;  // the same of an A8 coverage read beside it, or null
  uint8_t* pubDst;          // the first destination pixel drawn
  size_t tSrcPitch, tAlphaPitch, tDstPitch;  // bytes from a row to the next
  uint32_t uiWidth, uiHeight;                // the destination pixels drawn
  uint32_t sx, sy, uiStepX, uiStepY;         // the first sample, the steps
  uint32_t uiLastX, uiLastY;
};

// The unfiltered stretch as rows, for a destination whose pixels lie apart
// from those it reads (its rows are drawn before every source row is read):
// the samples of a source row are taken once, in strips of columns, into
// 32-bit words by kColumns(pH, pubRow, pubAlphaRow, pOx, n) (pOx the source
// columns counted from the row's start, pubAlphaRow null without coverage),
// and kBlock(pubD, tPitch, uiRows, pH, n) draws them into every destination
// row that samples that source row or a later one holding the same pixels
// (and coverage) over the columns the strip reads: the rows of a
// nine-patch's side strips and centre as one block, whose rows of stored
// pixels it may copy from the first one drawn and whose runs of one sample
// it may fill as rectangles. tSrcBytes and tDstBytes are the bytes of a
// source and of a destination pixel; tClamp false where the caller has
// checked that every sample lies inside the pixels. Always inlined: an
// instance has one caller, and its arrays would keep the compiler from
// merging it there, adding a call and the frame's passing to every stretch.
template <size_t tSrcBytes, size_t tDstBytes, bool tClamp, class tColumns, class tBlock>
__attribute__((always_inline)) inline void Zelm_NearestRowWalk(const Zelm_NearestRowFrame& f, tColumns kColumns,
                                                               tBlock kBlock) {
  // The frame in locals: the rows' stores and calls could change memory
  // behind a reference, which would have every field loaded again.
  const uint8_t* const pubSrc = f.pubSrc;
  const uint8_t* const pubAlpha = f.pubAlpha;
  uint8_t* const pubDst = f.pubDst;
  const size_t tSrcPitch = f.tSrcPitch, tAlphaPitch = f.tAlphaPitch, tDstPitch = f.tDstPitch;
  const uint32_t uiWidth = f.uiWidth, uiHeight = f.uiHeight, sx = f.sx, sy = f.sy;
  const uint32_t uiStepX = f.uiStepX, uiStepY = f.uiStepY, uiLastX = f.uiLastX, uiLastY = f.uiLastY;
  auto kRow = [sy, uiStepY, uiLastY](uint32_t r) {
    const uint32_t y = (sy + r * uiStepY) >> 16;
    return !tClamp || y < uiLastY ? y : uiLastY;
  };
  enum : uint32_t { STRIP = 256 };
  int32_t aiOx[STRIP];
  uint32_t akH[STRIP];
  for (uint32_t c0 = 0; c0 < uiWidth; c0 += STRIP) {
    const uint32_t n = uiWidth - c0 < STRIP ? uiWidth - c0 : STRIP;
    for (uint32_t c = 0; c < n; ++c) {
      const uint32_t x = (sx + (c0 + c) * uiStepX) >> 16;
      aiOx[c] = static_cast<int32_t>(!tClamp || x < uiLastX ? x : uiLastX);
    }
    // The pixels the strip's samples read in a row: the columns advance.
    const size_t tFirst = static_cast<size_t>(aiOx[0]);
    const size_t tSpan = static_cast<size_t>(aiOx[n - 1] - aiOx[0]) + 1;
    auto kAlike = [=](uint32_t uiA, uint32_t uiB) {
      if (!Zelm_BytesEqual(pubSrc + uiA * tSrcPitch + tFirst * tSrcBytes, pubSrc + uiB * tSrcPitch + tFirst * tSrcBytes,
                           tSpan * tSrcBytes))
        return false;
      return !pubAlpha ||
             Zelm_BytesEqual(pubAlpha + uiA * tAlphaPitch + tFirst, pubAlpha + uiB * tAlphaPitch + tFirst, tSpan);
    };
    uint8_t* pubRow = pubDst + static_cast<size_t>(c0) * tDstBytes;
    for (uint32_t r = 0; r < uiHeight;) {
      const uint32_t uiRow = kRow(r);
      // The destination rows from r on whose source rows repeat row uiRow.
      uint32_t e = r + 1;
      for (uint32_t uiLast = uiRow; e < uiHeight; ++e) {
        const uint32_t uiNext = kRow(e);
        if (uiNext != uiLast) {
          if (!kAlike(uiRow, uiNext)) break;
          uiLast = uiNext;
        }
      }
      kColumns(akH, pubSrc + uiRow * tSrcPitch, pubAlpha ? pubAlpha + uiRow * tAlphaPitch : nullptr, aiOx,
               static_cast<size_t>(n));
      kBlock(pubRow, tDstPitch, static_cast<size_t>(e - r), akH, static_cast<size_t>(n));
      pubRow += static_cast<size_t>(e - r) * tDstPitch;
      r = e;
    }
  }
}

// Whether a pixel access declares that its blend at weight 255 stores the
// colour and at weight 0 keeps the pixel (BLEND_ENDS_EXACT).
template <class A1, class = void>
struct Zelm_BlendEndsExact : std::false_type {};
template <class A1>
struct Zelm_BlendEndsExact<A1, std::void_t<decltype(A1::BLEND_ENDS_EXACT)>>
    : std::integral_constant<bool, A1::BLEND_ENDS_EXACT> {};

#endif
