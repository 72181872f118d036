// The table of optimised row loops, its initialisation and the unscaled
// loops (fills, blits, colour blits). Firmware build only.
#include "neonloops.h"

#ifdef ONDRIVEL_FIRMWARE

#include <cstdint>
#include <cstring>

#include "Zelm_RGB565Rows.h"
#include "neonloops_math.h"

using namespace neonloops_math;

#define NEONLOOPS_DEFINE(name, kind) neonloops_##kind##_t* neonloops_##name = nullptr;
NEONLOOPS_UNSCALED(NEONLOOPS_DEFINE)
NEONLOOPS_STRETCH(NEONLOOPS_DEFINE)
#undef NEONLOOPS_DEFINE

int neonloops_init() {
#define NEONLOOPS_FILL(name, kind) neonloops_##name = &name##_loop;
  NEONLOOPS_UNSCALED(NEONLOOPS_FILL)
  NEONLOOPS_STRETCH(NEONLOOPS_FILL)
#undef NEONLOOPS_FILL
  return 1;
}

namespace {

// Walks height rows of width pixels; op(destination pixel, source pixel).
template <unsigned tDst, unsigned tSrc, class tOp>
inline void Rows(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth, Zov_UInt uiHeight,
                 tOp op) {
  uint8_t* pubD = static_cast<uint8_t*>(d);
  const uint8_t* pubS = static_cast<const uint8_t*>(s);
  for (Zov_UInt y = 0; y < uiHeight; ++y, pubD += uiDstPitch, pubS += uiSrcPitch) {
    uint8_t* q = pubD;
    const uint8_t* r = pubS;
    for (Zov_UInt x = 0; x < uiWidth; ++x, q += tDst, r += tSrc) op(q, r);
  }
}

// The same with an alpha map of one byte a pixel; op(destination, source, map byte).
template <unsigned tDst, unsigned tSrc, class tOp>
inline void RowsMap(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                    Zov_UInt uiMapPitch, Zov_UInt uiWidth, Zov_UInt uiHeight, tOp op) {
  uint8_t* pubD = static_cast<uint8_t*>(d);
  const uint8_t* pubS = static_cast<const uint8_t*>(s);
  const uint8_t* pubM = static_cast<const uint8_t*>(m);
  for (Zov_UInt y = 0; y < uiHeight; ++y, pubD += uiDstPitch, pubS += uiSrcPitch, pubM += uiMapPitch) {
    uint8_t* q = pubD;
    const uint8_t* r = pubS;
    for (Zov_UInt x = 0; x < uiWidth; ++x, q += tDst, r += tSrc) op(q, r, pubM[x]);
  }
}

// Destination pixels only; op(destination pixel).
template <unsigned tDst, class tOp>
inline void RowsFill(void* d, Zov_UInt uiPitch, Zov_UInt uiWidth, Zov_UInt uiHeight, tOp op) {
  uint8_t* pubD = static_cast<uint8_t*>(d);
  for (Zov_UInt y = 0; y < uiHeight; ++y, pubD += uiPitch) {
    uint8_t* q = pubD;
    for (Zov_UInt x = 0; x < uiWidth; ++x, q += tDst) op(q);
  }
}

// Whole-row copy of uiBytes bytes a pixel. Source and destination may be
// one bitmap (scrolling): each row is moved, and when the destination lies
// behind the source the rows go from the last to the first, so that no row
// is overwritten before it has been read.
inline void CopyRows(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth,
                     Zov_UInt uiHeight, Zov_UInt uiBytes) {
  uint8_t* pubD = static_cast<uint8_t*>(d);
  const uint8_t* pubS = static_cast<const uint8_t*>(s);
  const size_t uiRow = static_cast<size_t>(uiWidth) * uiBytes;
  if (uiRow == 0 || uiHeight == 0) return;
  if (uiDstPitch == uiRow && uiSrcPitch == uiRow) {
    // Rows end to end on both sides: one block, moved as a copy from an
    // unchanged source.
    std::memmove(pubD, pubS, uiRow * uiHeight);
    return;
  }
  if (reinterpret_cast<uintptr_t>(pubD) > reinterpret_cast<uintptr_t>(pubS)) {
    for (Zov_UInt y = uiHeight; y-- > 0;)
      std::memmove(pubD + static_cast<size_t>(y) * uiDstPitch, pubS + static_cast<size_t>(y) * uiSrcPitch, uiRow);
    return;
  }
  for (Zov_UInt y = 0; y < uiHeight; ++y, pubD += uiDstPitch, pubS += uiSrcPitch) std::memmove(pubD, pubS, uiRow);
}

// Whole RGB565 destination rows with their source rows (of type tSrc);
// op(destination row, source row). The row pointers may be unaligned: the
// row loops read and write through memcpy.
template <class tSrc, class tOp>
inline void RowsOf(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiHeight, tOp op) {
  uint8_t* pubD = static_cast<uint8_t*>(d);
  const uint8_t* pubS = static_cast<const uint8_t*>(s);
  for (Zov_UInt y = 0; y < uiHeight; ++y, pubD += uiDstPitch, pubS += uiSrcPitch)
    op(reinterpret_cast<uint16_t*>(pubD), reinterpret_cast<const tSrc*>(pubS));
}

// Whether h rows of tDstBytes bytes, dp bytes apart from d, share no memory
// with h rows of tBytes bytes, pp bytes apart from p.
inline bool Apart(const void* d, Zov_UInt dp, size_t tDstBytes, const void* p, Zov_UInt pp, size_t tBytes, Zov_UInt h) {
  const uintptr_t uD = reinterpret_cast<uintptr_t>(d), uP = reinterpret_cast<uintptr_t>(p);
  return h == 0 || uD + static_cast<uintptr_t>(h - 1) * dp + tDstBytes <= uP ||
         uP + static_cast<uintptr_t>(h - 1) * pp + tBytes <= uD;
}

// Weight of an RGB565 blend out of 64 from an 8-bit alpha, by the three
// rules the loops use (they differ for some alphas: 3 gives 1, 0, 0).
inline uint32_t WBlit(uint32_t a) { return (a + 1) >> 2; }
inline uint32_t WFill(uint32_t a) { return ((a >> 2) + 1) & 0xFFFEu; }

}  // namespace

// --- Blits into A8 -------------------------------------------------------------

void blit_a8_a8_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  CopyRows(d, s, dp, sp, w, h, 1);
}

void blit_a8_rgb565_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  Rows<1, 2>(d, s, dp, sp, w, h, [](uint8_t* q, const uint8_t* r) {
    const uint32_t p = Load16(r);
    const uint32_t v = 3 * ((p >> 5) & 63) + 2 * (p >> 11) + ((p & 31) >> 1);
    *q = static_cast<uint8_t>(v > 255 ? 255 : v);
  });
}

void blit_a8_argb32_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  Rows<1, 4>(d, s, dp, sp, w, h, [](uint8_t* q, const uint8_t* r) {
    const uint32_t p = Load32(r);
    const uint32_t v = (((p >> 16) & 255) >> 2) + ((3 * ((p >> 8) & 255)) >> 2) + ((p & 255) >> 4);
    *q = static_cast<uint8_t>(v > 255 ? 255 : v);
  });
}

// --- Blits into RGB565 ---------------------------------------------------------

void blit_rgb565_rgb565_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  CopyRows(d, s, dp, sp, w, h, 2);
}

void blit_rgb565_rgb565_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = WBlit(a);
  // Eight pixels a step read sources a pixel-by-pixel walk would already
  // have blended where the rectangles overlap (a bitmap onto itself): that
  // case keeps the walk.
  if (!Apart(d, dp, 2u * w, s, sp, 2u * w, h)) {
    Rows<2, 2>(d, s, dp, sp, w, h, [wt](uint8_t* q, const uint8_t* r) { Store16(q, K6(Load16(q), Load16(r), wt)); });
    return;
  }
  RowsOf<uint16_t>(d, s, dp, sp, h, [w, wt](uint16_t* q, const uint16_t* r) { ZelmRGB565Rows::TableBlend(q, r, w, wt); });
}

void blit_rgb565_argb32_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  Rows<2, 4>(d, s, dp, sp, w, h, [](uint8_t* q, const uint8_t* r) { Store16(q, T(Load32(r))); });
}

void blit_rgb565_argb32_as_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  RowsOf<uint32_t>(d, s, dp, sp, h, [w](uint16_t* q, const uint32_t* r) { ZelmRGB565Rows::TableOverARGB32<true>(q, r, w, 256); });
}

void blit_rgb565_argb32_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = E(a);
  Rows<2, 4>(d, s, dp, sp, w, h, [wt](uint8_t* q, const uint8_t* r) { Store16(q, KZ(Load16(q), Load32(r), wt)); });
}

void blit_rgb565_argb32_as_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h,
                                   Zov_UByte a) {
  const uint32_t ea = E(a);
  RowsOf<uint32_t>(d, s, dp, sp, h,
         [w, ea](uint16_t* q, const uint32_t* r) { ZelmRGB565Rows::TableOverARGB32<false>(q, r, w, ea); });
}

namespace {

// An RGB565 image through its alpha map, eight pixels a step. Onto itself
// (the destination sharing memory with the source or the map) the pixel
// order of the walk decides what is read: that case keeps the walk.
template <bool tOpaque>
void BlitRGB565ByMap(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp, Zov_UInt w,
                     Zov_UInt h, uint32_t ea) {
  if (!Apart(d, dp, 2u * w, s, sp, 2u * w, h) || !Apart(d, dp, 2u * w, m, mp, w, h)) {
    RowsMap<2, 2>(d, s, m, dp, sp, mp, w, h, [ea](uint8_t* q, const uint8_t* r, uint32_t mb) {
      Store16(q, K6(Load16(q), Load16(r), WBlit(tOpaque ? mb : (ea * mb) >> 8)));
    });
    return;
  }
  uint8_t* pubD = static_cast<uint8_t*>(d);
  const uint8_t* pubS = static_cast<const uint8_t*>(s);
  const uint8_t* pubM = static_cast<const uint8_t*>(m);
  for (Zov_UInt y = 0; y < h; ++y, pubD += dp, pubS += sp, pubM += mp)
    ZelmRGB565Rows::TableAlphaA8<tOpaque>(reinterpret_cast<uint16_t*>(pubD), reinterpret_cast<const uint16_t*>(pubS),
                                          pubM, w, ea);
}

}  // namespace

void blit_rgb565_rgb565a8_as_loop(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp,
                                  Zov_UInt w, Zov_UInt h) {
  BlitRGB565ByMap<true>(d, s, m, dp, sp, mp, w, h, 256);
}

void blit_rgb565_rgb565a8_as_ag_loop(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp,
                                     Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  BlitRGB565ByMap<false>(d, s, m, dp, sp, mp, w, h, E(a));
}

// --- Blits into ARGB32 -----------------------------------------------------------

void blit_argb32_argb32_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  CopyRows(d, s, dp, sp, w, h, 4);
}

void blit_argb32_argb32_as_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  Rows<4, 4>(d, s, dp, sp, w, h, [](uint8_t* q, const uint8_t* r) {
    const uint32_t c = Load32(r);
    Store32(q, K8(Load32(q), O(c), E(c >> 24)));
  });
}

void blit_argb32_rgb32_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = E(a);
  Rows<4, 4>(d, s, dp, sp, w, h, [wt](uint8_t* q, const uint8_t* r) { Store32(q, K8(Load32(q), O(Load32(r)), wt)); });
}

void blit_argb32_argb32_as_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h,
                                   Zov_UByte a) {
  const uint32_t ea = E(a);
  Rows<4, 4>(d, s, dp, sp, w, h, [ea](uint8_t* q, const uint8_t* r) {
    const uint32_t c = Load32(r);
    Store32(q, K8(Load32(q), O(c), E((ea * (c >> 24)) >> 8)));
  });
}

void blit_argb32_rgb565_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h) {
  Rows<4, 2>(d, s, dp, sp, w, h, [](uint8_t* q, const uint8_t* r) { Store32(q, W(Load16(r))); });
}

void blit_argb32_rgb565_ag_loop(void* d, const void* s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = E(a);
  Rows<4, 2>(d, s, dp, sp, w, h, [wt](uint8_t* q, const uint8_t* r) { Store32(q, K8(Load32(q), W(Load16(r)), wt)); });
}

void blit_argb32_rgb565a8_loop(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp, Zov_UInt w,
                               Zov_UInt h) {
  RowsMap<4, 2>(d, s, m, dp, sp, mp, w, h, [](uint8_t* q, const uint8_t* r, uint32_t mb) {
    Store32(q, (W(Load16(r)) & 0x00FFFFFFu) | (mb << 24));
  });
}

void blit_argb32_rgb565a8_as_loop(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp,
                                  Zov_UInt w, Zov_UInt h) {
  RowsMap<4, 2>(d, s, m, dp, sp, mp, w, h,
                [](uint8_t* q, const uint8_t* r, uint32_t mb) { Store32(q, K8(Load32(q), W(Load16(r)), E(mb))); });
}

void blit_argb32_rgb565a8_as_ag_loop(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp,
                                     Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t ea = E(a);
  RowsMap<4, 2>(d, s, m, dp, sp, mp, w, h, [ea](uint8_t* q, const uint8_t* r, uint32_t mb) {
    Store32(q, K8(Load32(q), W(Load16(r)), E((ea * mb) >> 8)));
  });
}

// --- Colour blits through an A8 mask ---------------------------------------------

void blitcolor_rgb565_a8_loop(void* d, const void* m, Zov_UInt dp, Zov_UInt mp, Zov_UInt c, Zov_UInt w, Zov_UInt h) {
  RowsOf<uint8_t>(d, m, dp, mp, h,
         [c, w](uint16_t* q, const uint8_t* r) { ZelmRGB565Rows::TableColorA8<true>(q, r, w, c & 0xFFFFu, 256); });
}

void blitcolor_rgb565_a8_ag_loop(void* d, const void* m, Zov_UInt dp, Zov_UInt mp, Zov_UInt c, Zov_UInt w, Zov_UInt h,
                                 Zov_UByte a) {
  const uint32_t ea = E(a);
  RowsOf<uint8_t>(d, m, dp, mp, h,
         [c, w, ea](uint16_t* q, const uint8_t* r) { ZelmRGB565Rows::TableColorA8<false>(q, r, w, c & 0xFFFFu, ea); });
}

void blitcolor_argb32_a8_loop(void* d, const void* m, Zov_UInt dp, Zov_UInt mp, Zov_UInt c, Zov_UInt w, Zov_UInt h) {
  Rows<4, 1>(d, m, dp, mp, w, h, [c](uint8_t* q, const uint8_t* r) { Store32(q, K8(Load32(q), c, E(*r))); });
}

void blitcolor_argb32_a8_ag_loop(void* d, const void* m, Zov_UInt dp, Zov_UInt mp, Zov_UInt c, Zov_UInt w, Zov_UInt h,
                                 Zov_UByte a) {
  const uint32_t ea = E(a);
  Rows<4, 1>(d, m, dp, mp, w, h,
             [c, ea](uint8_t* q, const uint8_t* r) { Store32(q, K8(Load32(q), c, E((ea * *r) >> 8))); });
}

// --- Fills -------------------------------------------------------------------------

void fill_a8_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h) {
  uint8_t* pub = static_cast<uint8_t*>(d);
  if (w == 0) return;
  for (Zov_UInt y = 0; y < h; ++y, pub += p) std::memset(pub, static_cast<int>(c & 0xFF), w);
}

void fill_a8_ag_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = E(a), cb = c & 0xFF;
  RowsFill<1>(d, p, w, h, [wt, cb](uint8_t* q) { *q = static_cast<uint8_t>(Mix8(*q, cb, wt)); });
}

void fill_rgb565_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h) {
  ZelmRGB565Rows::FillRows(static_cast<uint16_t*>(d), p, w, h, static_cast<uint16_t>(c));
}

void fill_rgb565_ag_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = WFill(a);
  RowsOf<uint16_t>(d, d, p, p, h,
         [c, w, wt](uint16_t* q, const uint16_t*) { ZelmRGB565Rows::TableFillBlend(q, w, c & 0xFFFFu, wt); });
}

void fill_argb32_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h) {
  RowsFill<4>(d, p, w, h, [c](uint8_t* q) { Store32(q, c); });
}

void fill_argb32_ag_loop(void* d, Zov_UInt p, Zov_UInt c, Zov_UInt w, Zov_UInt h, Zov_UByte a) {
  const uint32_t wt = E(a), oc = O(c);
  RowsFill<4>(d, p, w, h, [oc, wt](uint8_t* q) { Store32(q, K8(Load32(q), oc, wt)); });
}

// --- Unscaled clip ---------------------------------------------------------------

int neonloops_blit_clip(Zov_Int iX, Zov_Int iY, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiClipWidth,
                        Zov_UInt uiClipHeight, Zov_UInt* puiDX, Zov_UInt* puiDY, Zov_UInt* puiWidth,
                        Zov_UInt* puiHeight) {
  *puiDX = 0;
  *puiDY = 0;
  if (uiWidth == 0 || uiHeight == 0) return 0;
  // Sizes and positions are compared in 64 bits: a huge size must not wrap
  // into a small one.
  int64_t lX = iX, lY = iY, lW = uiWidth, lH = uiHeight;
  if (lX < 0) {
    lW += lX;
    if (lW <= 0) return 0;
    lX = 0;
  }
  if (lY < 0) {
    lH += lY;
    if (lH <= 0) return 0;
    lY = 0;
  }
  if (lX + lW > static_cast<int64_t>(uiClipWidth)) {
    lW = static_cast<int64_t>(uiClipWidth) - lX;
    if (lW <= 0) return 0;
  }
  if (lY + lH > static_cast<int64_t>(uiClipHeight)) {
    lH = static_cast<int64_t>(uiClipHeight) - lY;
    if (lH <= 0) return 0;
  }
  *puiDX = static_cast<Zov_UInt>(lX - iX);
  *puiDY = static_cast<Zov_UInt>(lY - iY);
  *puiWidth = static_cast<Zov_UInt>(lW);
  *puiHeight = static_cast<Zov_UInt>(lH);
  return 1;
}

#endif  // ONDRIVEL_FIRMWARE
