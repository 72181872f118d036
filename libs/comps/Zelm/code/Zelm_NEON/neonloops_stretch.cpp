// The stretch loops of the optimised loop table and the clip entries the
// stretch blits reach them through. Firmware build only.
//
// Positions are unsigned 16.16 and advance by addition; a sample's integer
// part is the source column or row counted from the source buffer start.
// There is no half-pixel centring: bilinear sampling of the first pixel mixes
// source column x and its right neighbour by the fraction of the start.
#include "neonloops.h"

#ifdef ONDRIVEL_FIRMWARE

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Zelm_RGB565Rows.h"
#include "neonloops_math.h"

using namespace neonloops_math;

namespace {

// --- Sample readers ------------------------------------------------------------
// Each gives the bytes a pixel, a load, and the linear mix of two samples by
// a fraction together with how that fraction is taken from a 16.16 position.

struct Src565 {  // RGB565 colour, 5-bit fractions on the raw channels (B5)
  enum { BYTES = 2 };
  static uint32_t Load(const uint8_t* p) { return Load16(p); }
  static uint32_t Frac(uint32_t fxPos) { return (fxPos >> 11) & 31; }
  static uint32_t Lerp(uint32_t p0, uint32_t p1, uint32_t f) { return Mix565(p0, p1, static_cast<int32_t>(f), 5); }
};

struct Src565F6 {  // RGB565 colour, 6-bit fractions (B6)
  enum { BYTES = 2 };
  static uint32_t Load(const uint8_t* p) { return Load16(p); }
  static uint32_t Frac(uint32_t fxPos) { return (fxPos & 0xFFFFu) >> 10; }
  static uint32_t Lerp(uint32_t p0, uint32_t p1, uint32_t f) { return Mix565(p0, p1, static_cast<int32_t>(f), 6); }
};

struct Src8888 {  // ARGB32, all four channels (B8)
  enum { BYTES = 4 };
  static uint32_t Load(const uint8_t* p) { return Load32(p); }
  static uint32_t Frac(uint32_t fxPos) { return (fxPos >> 8) & 255; }
  static uint32_t Lerp(uint32_t p0, uint32_t p1, uint32_t f) { return Mix8888(p0, p1, f); }
};

struct SrcA8 {  // mask or alpha map byte (m8)
  enum { BYTES = 1 };
  static uint32_t Load(const uint8_t* p) { return *p; }
  static uint32_t Frac(uint32_t fxPos) { return (fxPos >> 8) & 255; }
  static uint32_t Lerp(uint32_t p0, uint32_t p1, uint32_t f) { return Mix8(p0, p1, f); }
};

struct NoMap {  // no alpha map: the map value is unused
  enum { BYTES = 0 };
  static uint32_t Load(const uint8_t*) { return 0; }
  static uint32_t Frac(uint32_t) { return 0; }
  static uint32_t Lerp(uint32_t, uint32_t, uint32_t) { return 0; }
};

struct Walk {
  uint8_t* d;
  const uint8_t* s;
  const uint8_t* m;
  Zov_UInt uiDstPitch, uiSrcPitch, uiMapPitch, uiWidth, uiHeight, sx, sy, uiStepX, uiStepY, uiEndX, uiEndY;
};

// Number of leading columns whose right neighbour lies inside the source
// rectangle (the rest repeat the last column, mixing vertically only).
Zov_UInt BilinearColumns(const Walk& k) {
  const uint32_t uiLast = k.uiEndX - 1;
  Zov_UInt n;
  if (k.uiStepX == 0) {
    n = k.uiWidth;
  } else if (uiLast <= (k.sx >> 16)) {
    n = 0;
  } else if (uiLast <= ((k.sx + k.uiWidth * k.uiStepX) >> 16)) {
    const float f = static_cast<float>((uiLast << 16) - k.sx) / static_cast<float>(k.uiStepX);
    n = static_cast<Zov_UInt>(f);
    if (n > k.uiWidth) n = k.uiWidth;
  } else {
    n = k.uiWidth;
  }
  // Single precision may count a column too many; a column is counted only
  // if its right neighbour is inside the rectangle, so none is read past it.
  while (n > 0 && ((k.sx + (n - 1) * k.uiStepX) >> 16) >= uiLast) --n;
  return n;
}

// Whether the destination rectangle (uiDstBytes a pixel) lies apart from the
// source rows and map rows the walk may read. A loop that takes a source
// row's samples once for several destination rows relies on it: onto
// itself (a bitmap stretched over its own pixels) the walk reads rows it
// has drawn over already, and those loops walk pixel by pixel there.
bool Apart(const Walk& k, Zov_UInt uiDstBytes) {
  if (k.uiWidth == 0 || k.uiHeight == 0) return true;  // nothing is drawn
  const uint64_t uD = reinterpret_cast<uintptr_t>(k.d);
  const uint64_t ulDEnd = uD + static_cast<uint64_t>(k.uiHeight - 1) * k.uiDstPitch +
                          static_cast<uint64_t>(k.uiWidth) * uiDstBytes;
  auto kApart = [uD, ulDEnd](const uint8_t* p, uint64_t ulBytes) {
    const uint64_t u = reinterpret_cast<uintptr_t>(p);
    return ulDEnd <= u || u + ulBytes <= uD;
  };
  return kApart(k.s, static_cast<uint64_t>(k.uiEndY) * k.uiSrcPitch) &&
         (!k.m || kApart(k.m, static_cast<uint64_t>(k.uiEndY) * k.uiMapPitch));
}

// Whether the walk draws: a rectangle and a source rectangle of pixels, the
// last sample's column not past end x, and no 16.16 position past 32 bits
// (it would wrap). Every loop refuses the rest whole, before any row.
inline bool Draws(const Walk& k) {
  if (k.uiWidth == 0 || k.uiHeight == 0 || k.uiEndX == 0 || k.uiEndY == 0) return false;
  const uint64_t ulEndPosX = static_cast<uint64_t>(k.sx) + static_cast<uint64_t>(k.uiWidth) * k.uiStepX;
  const uint64_t ulEndPosY = static_cast<uint64_t>(k.sy) + static_cast<uint64_t>(k.uiHeight - 1) * k.uiStepY;
  if ((ulEndPosX >> 16) > k.uiEndX) return false;
  if (ulEndPosX > 0xFFFFFFFFu || ulEndPosY > 0xFFFFFFFFu) return false;
  return true;
}

// Walks the destination rectangle; op(destination pixel, colour sample, map
// sample). Nothing is drawn where Draws refuses. Sample rows and columns are
// held inside the source rectangle, so even arguments the clip entries would
// never produce read nothing outside it.
template <class tSrc, class tMap, bool tBilinear, unsigned tDst, class tOp, class tKeptRow = std::nullptr_t>
void Stretch(const Walk& k, tOp op, tKeptRow kKeptRow = nullptr) {
  if (!Draws(k)) return;
  const uint32_t uiLastX = k.uiEndX - 1, uiLastY = k.uiEndY - 1;
  const Zov_UInt n = tBilinear ? BilinearColumns(k) : 0;

  // A bilinear row whose two source rows (and map rows) hold the same
  // pixels over the columns the row reads mixes equal values, which gives
  // each of them whatever the row fraction: its samples are kept, and a
  // later row whose rows hold those pixels again takes them as they are (the
  // side strips and the centre of a nine-patch). For rows of up to KEEP
  // pixels; the columns read run from the first sample's to its last one's
  // right neighbour, or to the last column.
  enum { KEEP = 256 };
  const bool bKeep = tBilinear && k.uiWidth <= KEEP && Apart(k, tDst);
  uint32_t auiKeptV[tBilinear ? KEEP : 1], auiKeptM[tBilinear && tMap::BYTES ? KEEP : 1];
  const uint8_t *pubKeptS = nullptr, *pubKeptM = nullptr;
  size_t tFirst = 0, tColumns = 0;
  if (bKeep) {
    const uint32_t uiFirst = (k.sx >> 16) < uiLastX ? (k.sx >> 16) : uiLastX;
    const uint64_t ulLastSample = (static_cast<uint64_t>(k.sx) + static_cast<uint64_t>(k.uiWidth - 1) * k.uiStepX) >> 16;
    const uint32_t uiLast = ulLastSample + 1 < uiLastX ? static_cast<uint32_t>(ulLastSample + 1) : uiLastX;
    tFirst = uiFirst;
    tColumns = uiLast - uiFirst + 1;
  }
  auto kAlike = [&](const uint8_t* a, const uint8_t* b, const uint8_t* ma, const uint8_t* mb) {
    return Zelm_BytesEqual(a + tFirst * tSrc::BYTES, b + tFirst * tSrc::BYTES, tColumns * tSrc::BYTES) &&
           (!tMap::BYTES || Zelm_BytesEqual(ma + tFirst * tMap::BYTES, mb + tFirst * tMap::BYTES, tColumns * tMap::BYTES));
  };

  uint8_t* pubRow = k.d;
  uint32_t fxY = k.sy;
  for (Zov_UInt j = 0; j < k.uiHeight; ++j, pubRow += k.uiDstPitch, fxY += k.uiStepY) {
    uint32_t uiRow0 = fxY >> 16;
    if (uiRow0 > uiLastY) uiRow0 = uiLastY;
    const uint32_t uiRow1 = uiRow0 + 1 < k.uiEndY ? uiRow0 + 1 : uiRow0;
    const uint8_t* s0 = k.s + static_cast<size_t>(uiRow0) * k.uiSrcPitch;
    const uint8_t* s1 = k.s + static_cast<size_t>(uiRow1) * k.uiSrcPitch;
    const uint8_t* m0 = tMap::BYTES ? k.m + static_cast<size_t>(uiRow0) * k.uiMapPitch : nullptr;
    const uint8_t* m1 = tMap::BYTES ? k.m + static_cast<size_t>(uiRow1) * k.uiMapPitch : nullptr;
    const bool bAlike = bKeep && (uiRow0 == uiRow1 || kAlike(s0, s1, m0, m1));
    if (bAlike && pubKeptS && kAlike(s0, pubKeptS, m0, pubKeptM)) {
      if constexpr (!std::is_same<tKeptRow, std::nullptr_t>::value) {
        kKeptRow(pubRow, auiKeptV, auiKeptM, k.uiWidth);
      } else {
        uint8_t* q = pubRow;
        for (Zov_UInt i = 0; i < k.uiWidth; ++i, q += tDst) op(q, auiKeptV[i], tMap::BYTES ? auiKeptM[i] : 0);
      }
      continue;
    }
    const uint32_t fy = tSrc::Frac(fxY), my = tMap::Frac(fxY);
    uint8_t* q = pubRow;
    uint32_t fxX = k.sx;
    for (Zov_UInt i = 0; i < k.uiWidth; ++i, q += tDst, fxX += k.uiStepX) {
      uint32_t c = fxX >> 16;
      if (c > uiLastX) c = uiLastX;
      uint32_t v, mv = 0;
      if (!tBilinear) {
        v = tSrc::Load(s0 + c * tSrc::BYTES);
        if (tMap::BYTES) mv = tMap::Load(m0 + c * tMap::BYTES);
      } else if (i < n) {
        const size_t o0 = static_cast<size_t>(c) * tSrc::BYTES, o1 = o0 + tSrc::BYTES;
        const uint32_t fx = tSrc::Frac(fxX);
        const uint32_t t = tSrc::Lerp(tSrc::Load(s0 + o0), tSrc::Load(s0 + o1), fx);
        const uint32_t b = tSrc::Lerp(tSrc::Load(s1 + o0), tSrc::Load(s1 + o1), fx);
        v = tSrc::Lerp(t, b, fy);
        if (tMap::BYTES) {
          const size_t p0 = static_cast<size_t>(c) * tMap::BYTES, p1 = p0 + tMap::BYTES;
          const uint32_t mx = tMap::Frac(fxX);
          mv = tMap::Lerp(tMap::Lerp(tMap::Load(m0 + p0), tMap::Load(m0 + p1), mx),
                          tMap::Lerp(tMap::Load(m1 + p0), tMap::Load(m1 + p1), mx), my);
        }
      } else {
        const size_t o = static_cast<size_t>(uiLastX) * tSrc::BYTES;
        v = tSrc::Lerp(tSrc::Load(s0 + o), tSrc::Load(s1 + o), fy);
        if (tMap::BYTES) {
          const size_t p = static_cast<size_t>(uiLastX) * tMap::BYTES;
          mv = tMap::Lerp(tMap::Load(m0 + p), tMap::Load(m1 + p), my);
        }
      }
      if (bAlike) {
        auiKeptV[i] = v;
        if (tMap::BYTES) auiKeptM[i] = mv;
      }
      op(q, v, mv);
    }
    if (bAlike) {
      pubKeptS = s0;
      pubKeptM = m0;
    }
  }
}

inline Walk MakeWalk(void* d, const void* s, const void* m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp, Zov_UInt w,
                     Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_UInt stx, Zov_UInt sty, Zov_UInt ex, Zov_UInt ey) {
  Walk k;
  k.d = static_cast<uint8_t*>(d);
  k.s = static_cast<const uint8_t*>(s);
  k.m = static_cast<const uint8_t*>(m);
  k.uiDstPitch = dp;
  k.uiSrcPitch = sp;
  k.uiMapPitch = mp;
  k.uiWidth = w;
  k.uiHeight = h;
  k.sx = sx;
  k.sy = sy;
  k.uiStepX = stx;
  k.uiStepY = sty;
  k.uiEndX = ex;
  k.uiEndY = ey;
  return k;
}

// Weights out of 64 for RGB565 destinations.
inline uint32_t WBlit(uint32_t a) { return (a + 1) >> 2; }
inline uint32_t WMask(uint32_t m) { return ((m >> 2) + 1) & 126u; }

// Words of an RGB565 destination (pixel in bits 0-15, weight out of 64 above
// them) drawn into uiRows rows: runs of one word as fills and blends of one
// colour, the rest eight pixels a step.
void BlockOfWords(uint8_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
  ZelmRGB565Rows::WordsBlock(
      reinterpret_cast<uint16_t*>(pD), uiPitch, uiRows, pH, n, 64,
      [](uint16_t* p, const uint32_t* h, size_t m) { ZelmRGB565Rows::TablePutWords(p, h, m); },
      [](uint16_t* p, size_t uiP, size_t uiR, size_t w, uint32_t x) {
        ZelmRGB565Rows::SpanOf(
            p, uiP, uiR, w, static_cast<uint16_t>(x), x >> 16, 64,
            [](uint16_t* q, size_t uiQ, size_t uiN, uint16_t c, uint32_t wt) {
              if (wt == 64) {
                ZelmRGB565Rows::StoreColumn(q, uiQ, uiN, c);
                return;
              }
              uint8_t* pub = reinterpret_cast<uint8_t*>(q);
              for (size_t y = 0; y < uiN; ++y, pub += uiQ) Store16(pub, K6(Load16(pub), c, wt));
            },
            [](uint16_t* q, size_t n, uint16_t c, uint32_t wt) { ZelmRGB565Rows::TableFillBlend(q, n, c, wt); });
      });
}

// The nearest walk of an RGB565 source into RGB565 as the rows of
// Zelm_NearestRowWalk, for a destination apart from what it reads (Apart):
// kColumns(pH, pRow, pMapRow, pOx, n) takes a source row's samples into
// words (pOx the clamped source columns; pMapRow null without map), drawn
// by BlockOfWords. The same samples, clamps and refusals as the walk.
template <class tColumns>
void NearestRows(const Walk& k, tColumns kColumns) {
  if (!Draws(k)) return;
  const Zelm_NearestRowFrame f = {k.s, k.m, k.d, k.uiSrcPitch, k.uiMapPitch, k.uiDstPitch, k.uiWidth, k.uiHeight,
                                  k.sx, k.sy, k.uiStepX, k.uiStepY, k.uiEndX - 1, k.uiEndY - 1};
  Zelm_NearestRowWalk<2, 2, true>(
      f, kColumns, [](uint8_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
        BlockOfWords(pD, uiPitch, uiRows, pH, n);
      });
}

// The walk of the opaque nearest stretch of RGB565 into RGB565 (source
// pixels stored): one instance for both of that loop's ways to the walk,
// whose registers then stay with the loop's own rows.
void CopyWalk565(const Walk& k) {
  Stretch<Src565, NoMap, false, 2>(k, [](uint8_t* q, uint32_t v, uint32_t) { Store16(q, v); });
}

}  // namespace

// Argument lists of the loops, by kind.
#define NL_ARGS                                                                                                     \
  void *d, const void *s, Zov_UInt dp, Zov_UInt sp, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_UInt stx, \
      Zov_UInt sty, Zov_UInt ex, Zov_UInt ey
#define NL_ARGS_SRCA                                                                                                 \
  void *d, const void *s, const void *m, Zov_UInt dp, Zov_UInt sp, Zov_UInt mp, Zov_UInt w, Zov_UInt h, Zov_UInt sx, \
      Zov_UInt sy, Zov_UInt stx, Zov_UInt sty, Zov_UInt ex, Zov_UInt ey
#define NL_WALK MakeWalk(d, s, nullptr, dp, sp, 0, w, h, sx, sy, stx, sty, ex, ey)
#define NL_WALK_SRCA MakeWalk(d, s, m, dp, sp, mp, w, h, sx, sy, stx, sty, ex, ey)

// --- RGB565 <- RGB565 ---------------------------------------------------------------

void stretchblit_nearest_rgb565_rgb565_loop(NL_ARGS) {
  // A destination row sampling the same source row as the one before it is
  // that row again: copied from it when the destination rows cannot overlap
  // the source rows they read (otherwise the walk reads them anew).
  if (!Apart(NL_WALK, 2) || h < 2 || sty >= 0x10000u) {
    CopyWalk565(NL_WALK);
    return;
  }
  // The walk's refusals of the whole rectangle, before any row is drawn.
  if (!Draws(NL_WALK)) return;
  const bool bColumnsInside = ((static_cast<uint64_t>(sx) + static_cast<uint64_t>(w - 1) * stx) >> 16) < ex;
  uint8_t* pubPrev = nullptr;
  uint32_t uiPrevRow = 0;
  bool bTwinDrawn = false;
  uint32_t fxY = sy;
  for (Zov_UInt j = 0; j < h; ++j, fxY += sty) {
    uint8_t* pubRow = static_cast<uint8_t*>(d) + static_cast<size_t>(j) * dp;
    const uint32_t uiRow = fxY >> 16;
    if (pubPrev && uiRow == uiPrevRow) {
      if (!bTwinDrawn) std::memcpy(pubRow, pubPrev, static_cast<size_t>(w) * 2);
      bTwinDrawn = false;
    } else if (bColumnsInside && stx == 0x8000u) {
      // Enlarged by exactly two: every source pixel twice (after a first
      // column at an odd half), drawn at once into the next row too when
      // that row samples the same source row.
      const uint8_t* pubSrc = static_cast<const uint8_t*>(s) + static_cast<size_t>(uiRow < ey ? uiRow : ey - 1) * sp;
      uint8_t* pubTwin = j + 1 < h && ((fxY + sty) >> 16) == uiRow ? pubRow + dp : nullptr;
      ZelmRGB565Rows::Doubled(reinterpret_cast<uint16_t*>(pubRow), reinterpret_cast<uint16_t*>(pubTwin),
                              reinterpret_cast<const uint16_t*>(pubSrc + (sx >> 16) * 2), w, (sx & 0x8000u) != 0);
      bTwinDrawn = pubTwin != nullptr;
    } else if (bColumnsInside) {
      // The walk's row without its column clamp, which no column reaches.
      const uint8_t* pubSrc = static_cast<const uint8_t*>(s) + static_cast<size_t>(uiRow < ey ? uiRow : ey - 1) * sp;
      uint32_t fxX = sx;
      for (Zov_UInt i = 0; i < w; ++i, fxX += stx) Store16(pubRow + i * 2, Load16(pubSrc + (fxX >> 16) * 2));
    } else {
      // One row through the walk, which keeps its checks and clamps.
      CopyWalk565(MakeWalk(pubRow, s, nullptr, dp, sp, 0, w, 1, sx, fxY, stx, sty, ex, ey));
    }
    pubPrev = pubRow;
    uiPrevRow = uiRow;
  }
}
void stretchblit_nearest_rgb565_rgb565_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t wt = WBlit(a);
  const Walk k = NL_WALK;
  if (Apart(k, 2)) {
    NearestRows(k, [wt](uint32_t* pH, const uint8_t* pRow, const uint8_t*, const int32_t* pOx, size_t n) {
      for (size_t i = 0; i < n; ++i) pH[i] = wt << 16 | Load16(pRow + pOx[i] * 2);
    });
    return;
  }
  Stretch<Src565, NoMap, false, 2>(k, [wt](uint8_t* q, uint32_t v, uint32_t) { Store16(q, K6(Load16(q), v, wt)); });
}
void stretchblit_bilinear_rgb565_rgb565_loop(NL_ARGS) {
  Stretch<Src565, NoMap, true, 2>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store16(q, v); });
}
void stretchblit_bilinear_rgb565_rgb565_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t wt = WBlit(a);
  Stretch<Src565, NoMap, true, 2>(NL_WALK,
                                  [wt](uint8_t* q, uint32_t v, uint32_t) { Store16(q, K6(Load16(q), v, wt)); });
}

// --- ARGB32 <- RGB565 ----------------------------------------------------------------

void stretchblit_nearest_argb32_rgb565_loop(NL_ARGS) {
  Stretch<Src565, NoMap, false, 4>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store32(q, W(v)); });
}
void stretchblit_nearest_argb32_rgb565_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t wt = E(a);
  Stretch<Src565, NoMap, false, 4>(NL_WALK,
                                   [wt](uint8_t* q, uint32_t v, uint32_t) { Store32(q, K8(Load32(q), W(v), wt)); });
}
void stretchblit_bilinear_argb32_rgb565_loop(NL_ARGS) {
  Stretch<Src565, NoMap, true, 4>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store32(q, W(v)); });
}
void stretchblit_bilinear_argb32_rgb565_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t wt = E(a);
  Stretch<Src565, NoMap, true, 4>(NL_WALK,
                                  [wt](uint8_t* q, uint32_t v, uint32_t) { Store32(q, K8(Load32(q), W(v), wt)); });
}

// --- RGB565 <- ARGB32 ----------------------------------------------------------------

void stretchblit_nearest_rgb565_argb32_loop(NL_ARGS) {
  Stretch<Src8888, NoMap, false, 2>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store16(q, T(v)); });
}
void stretchblit_nearest_rgb565_argb32_as_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src8888, NoMap, false, 2>(
      NL_WALK, [ea](uint8_t* q, uint32_t v, uint32_t) { Store16(q, KZ(Load16(q), v, E((ea * (v >> 24)) >> 8))); });
}
void stretchblit_bilinear_rgb565_argb32_loop(NL_ARGS) {
  Stretch<Src8888, NoMap, true, 2>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store16(q, T(v)); });
}
void stretchblit_bilinear_rgb565_argb32_as_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t ea = E(a);
  // The weight is not rounded to even here: an opaque source at full global
  // alpha weighs 255 of 256.
  Stretch<Src8888, NoMap, true, 2>(
      NL_WALK, [ea](uint8_t* q, uint32_t v, uint32_t) { Store16(q, KZ(Load16(q), v, (ea * (v >> 24)) >> 8)); });
}

// --- ARGB32 <- ARGB32 ----------------------------------------------------------------

void stretchblit_nearest_argb32_argb32_loop(NL_ARGS) {
  Stretch<Src8888, NoMap, false, 4>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store32(q, v); });
}
void stretchblit_nearest_argb32_argb32_as_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src8888, NoMap, false, 4>(
      NL_WALK, [ea](uint8_t* q, uint32_t v, uint32_t) { Store32(q, K8(Load32(q), O(v), E((ea * (v >> 24)) >> 8))); });
}
void stretchblit_bilinear_argb32_argb32_loop(NL_ARGS) {
  Stretch<Src8888, NoMap, true, 4>(NL_WALK, [](uint8_t* q, uint32_t v, uint32_t) { Store32(q, v); });
}
void stretchblit_bilinear_argb32_argb32_as_ag_loop(NL_ARGS, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src8888, NoMap, true, 4>(
      NL_WALK, [ea](uint8_t* q, uint32_t v, uint32_t) { Store32(q, K8(Load32(q), O(v), (ea * (v >> 24)) >> 8)); });
}

// --- RGB565 plus A8 alpha map ----------------------------------------------------------

void stretchblit_nearest_rgb565_rgb565a8_as_ag_loop(NL_ARGS_SRCA, Zov_UByte a) {
  const uint32_t ea = E(a);
  const Walk k = NL_WALK_SRCA;
  if (Apart(k, 2)) {
    NearestRows(k, [ea](uint32_t* pH, const uint8_t* pRow, const uint8_t* pMapRow, const int32_t* pOx, size_t n) {
      for (size_t i = 0; i < n; ++i) pH[i] = WBlit((ea * pMapRow[pOx[i]]) >> 8) << 16 | Load16(pRow + pOx[i] * 2);
    });
    return;
  }
  Stretch<Src565, SrcA8, false, 2>(
      k, [ea](uint8_t* q, uint32_t v, uint32_t mv) { Store16(q, K6(Load16(q), v, WBlit((ea * mv) >> 8))); });
}
void stretchblit_bilinear_rgb565_rgb565a8_as_ag_loop(NL_ARGS_SRCA, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src565F6, SrcA8, true, 2>(
      NL_WALK_SRCA, [ea](uint8_t* q, uint32_t v, uint32_t mv) { Store16(q, K6(Load16(q), v, WBlit((ea * mv) >> 8))); },
      [ea](uint8_t* q, const uint32_t* pV, const uint32_t* pM, Zov_UInt n) {
        ZelmRGB565Rows::TableMixWords(reinterpret_cast<uint16_t*>(q), pV, pM, n, ea);
      });
}
void stretchblit_nearest_argb32_rgb565a8_loop(NL_ARGS_SRCA) {
  Stretch<Src565, SrcA8, false, 4>(
      NL_WALK_SRCA, [](uint8_t* q, uint32_t v, uint32_t mv) { Store32(q, (W(v) & 0x00FFFFFFu) | (mv << 24)); });
}
void stretchblit_nearest_argb32_rgb565a8_as_ag_loop(NL_ARGS_SRCA, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src565, SrcA8, false, 4>(
      NL_WALK_SRCA, [ea](uint8_t* q, uint32_t v, uint32_t mv) { Store32(q, K8(Load32(q), W(v), E((ea * mv) >> 8))); });
}
void stretchblit_bilinear_argb32_rgb565a8_loop(NL_ARGS_SRCA) {
  Stretch<Src565, SrcA8, true, 4>(
      NL_WALK_SRCA, [](uint8_t* q, uint32_t v, uint32_t mv) { Store32(q, (W(v) & 0x00FFFFFFu) | (mv << 24)); });
}
void stretchblit_bilinear_argb32_rgb565a8_as_ag_loop(NL_ARGS_SRCA, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<Src565, SrcA8, true, 4>(
      NL_WALK_SRCA, [ea](uint8_t* q, uint32_t v, uint32_t mv) { Store32(q, K8(Load32(q), W(v), E((ea * mv) >> 8))); });
}

// --- Colour through an A8 mask ----------------------------------------------------------

void stretchblitcolor_nearest_rgb565_a8_loop(NL_ARGS, Zov_UInt c) {
  Stretch<SrcA8, NoMap, false, 2>(NL_WALK,
                                  [c](uint8_t* q, uint32_t mv, uint32_t) { Store16(q, K6(Load16(q), c, WMask(mv))); });
}
void stretchblitcolor_nearest_rgb565_a8_ag_loop(NL_ARGS, Zov_UInt c, Zov_UByte a) {
  // The raw global alpha, not its even rounding: full coverage at alpha 255
  // weighs 63 of 64.
  const uint32_t ua = a;
  Stretch<SrcA8, NoMap, false, 2>(
      NL_WALK, [c, ua](uint8_t* q, uint32_t mv, uint32_t) { Store16(q, K6(Load16(q), c, WBlit((ua * mv) >> 8))); });
}
void stretchblitcolor_bilinear_rgb565_a8_loop(NL_ARGS, Zov_UInt c) {
  Stretch<SrcA8, NoMap, true, 2>(NL_WALK,
                                 [c](uint8_t* q, uint32_t mv, uint32_t) { Store16(q, K6(Load16(q), c, WBlit(mv))); });
}
void stretchblitcolor_bilinear_rgb565_a8_ag_loop(NL_ARGS, Zov_UInt c, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<SrcA8, NoMap, true, 2>(
      NL_WALK, [c, ea](uint8_t* q, uint32_t mv, uint32_t) { Store16(q, K6(Load16(q), c, WBlit((ea * mv) >> 8))); });
}
void stretchblitcolor_nearest_argb32_a8_loop(NL_ARGS, Zov_UInt c) {
  Stretch<SrcA8, NoMap, false, 4>(NL_WALK,
                                  [c](uint8_t* q, uint32_t mv, uint32_t) { Store32(q, K8(Load32(q), c, E(mv))); });
}
void stretchblitcolor_nearest_argb32_a8_ag_loop(NL_ARGS, Zov_UInt c, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<SrcA8, NoMap, false, 4>(
      NL_WALK, [c, ea](uint8_t* q, uint32_t mv, uint32_t) { Store32(q, K8(Load32(q), c, E((ea * mv) >> 8))); });
}
void stretchblitcolor_bilinear_argb32_a8_loop(NL_ARGS, Zov_UInt c) {
  Stretch<SrcA8, NoMap, true, 4>(NL_WALK,
                                 [c](uint8_t* q, uint32_t mv, uint32_t) { Store32(q, K8(Load32(q), c, E(mv))); });
}
void stretchblitcolor_bilinear_argb32_a8_ag_loop(NL_ARGS, Zov_UInt c, Zov_UByte a) {
  const uint32_t ea = E(a);
  Stretch<SrcA8, NoMap, true, 4>(
      NL_WALK, [c, ea](uint8_t* q, uint32_t mv, uint32_t) { Store32(q, K8(Load32(q), c, E((ea * mv) >> 8))); });
}

// --- Clip entries ------------------------------------------------------------------------

namespace {

// Where and how a clipped stretch samples.
struct Frame {
  uint8_t* d;
  Zov_UInt uiWidth, uiHeight, sx, sy, uiStepX, uiStepY, uiEndX, uiEndY;
};

// Clips the destination rectangle against the clip size, moving the 16.16
// start by the clipped columns and rows times the unclipped ratio (single
// precision, truncated). False when nothing is left.
bool loc_stretchblit_clip(Zov_Int& riX, Zov_Int& riY, Zov_UInt& ruiW, Zov_UInt& ruiH, Zov_UInt uiClipWidth,
                          Zov_UInt uiClipHeight, float fx, float fy, Zov_UInt& rsx, Zov_UInt& rsy) {
  const Zov_Int iX0 = riX, iY0 = riY;
  // Sizes and edges compared in 64 bits: nothing may wrap into range.
  int64_t lX = riX, lY = riY, lW = ruiW, lH = ruiH;
  if (lX < 0) {
    if (lW + lX <= 0) return false;
    lW += lX;
    lX = 0;
  }
  if (lY < 0) {
    if (lH + lY <= 0) return false;
    lH += lY;
    lY = 0;
  }
  if (lX + lW > static_cast<int64_t>(uiClipWidth)) {
    lW = static_cast<int64_t>(uiClipWidth) - lX;
    if (lW <= 0) return false;
  }
  if (lY + lH > static_cast<int64_t>(uiClipHeight)) {
    lH = static_cast<int64_t>(uiClipHeight) - lY;
    if (lH <= 0) return false;
  }
  riX = static_cast<Zov_Int>(lX);
  riY = static_cast<Zov_Int>(lY);
  ruiW = static_cast<Zov_UInt>(lW);
  ruiH = static_cast<Zov_UInt>(lH);
  rsx = static_cast<Zov_UInt>(static_cast<float>(rsx) + static_cast<float>(riX - iX0) * fx * 65536.0f);
  rsy = static_cast<Zov_UInt>(static_cast<float>(rsy) + static_cast<float>(riY - iY0) * fy * 65536.0f);
  return true;
}

// Shared geometry of every clip entry; uiBytes is the destination's bytes a
// pixel. Refuses zero sizes (nothing to sample or to cover) and sizes the
// 16-bit column counters and the 16.16 positions cannot hold.
bool loc_stretchblit_frame(void* d, Zov_UInt uiDstPitch, Zov_Int iX, Zov_Int iY, Zov_UInt uiDstWidth,
                           Zov_UInt uiDstHeight, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, uint16_t usSrcX,
                           uint16_t usSrcY, Zov_UInt uiClipWidth, Zov_UInt uiClipHeight, Zov_UInt uiBytes, Frame& rk) {
  if (uiDstWidth == 0 || uiDstHeight == 0 || uiSrcWidth == 0 || uiSrcHeight == 0) return false;
  if (uiDstWidth > 0xFFFF || uiDstHeight > 0xFFFF) return false;
  const Zov_UInt uiEndX = static_cast<Zov_UInt>(usSrcX) + uiSrcWidth;
  const Zov_UInt uiEndY = static_cast<Zov_UInt>(usSrcY) + uiSrcHeight;
  if (uiSrcWidth > 0xFFFF || uiSrcHeight > 0xFFFF || uiEndX > 0xFFFF || uiEndY > 0xFFFF) return false;
  Zov_UInt sx = static_cast<Zov_UInt>(usSrcX) << 16, sy = static_cast<Zov_UInt>(usSrcY) << 16;
  const float fx = static_cast<float>(uiSrcWidth) / static_cast<float>(uiDstWidth);
  const float fy = static_cast<float>(uiSrcHeight) / static_cast<float>(uiDstHeight);
  const Zov_UInt uiStepX = static_cast<Zov_UInt>(fx * 65536.0f);
  const Zov_UInt uiStepY = static_cast<Zov_UInt>(fy * 65536.0f);
  Zov_UInt uiW = uiDstWidth, uiH = uiDstHeight;
  if (!loc_stretchblit_clip(iX, iY, uiW, uiH, uiClipWidth, uiClipHeight, fx, fy, sx, sy)) return false;
  rk.d = static_cast<uint8_t*>(d) + static_cast<size_t>(iX) * uiBytes + static_cast<size_t>(iY) * uiDstPitch;
  rk.uiWidth = uiW;
  rk.uiHeight = uiH;
  rk.sx = sx;
  rk.sy = sy;
  rk.uiStepX = uiStepX;
  rk.uiStepY = uiStepY;
  rk.uiEndX = uiEndX;
  rk.uiEndY = uiEndY;
  return true;
}

template <class tLoop, class... tTail>
void loc_stretchblit_helper(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_Int iX, Zov_Int iY,
                            Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                            uint16_t usSrcX, uint16_t usSrcY, Zov_UInt uiClipWidth, Zov_UInt uiClipHeight,
                            Zov_UInt uiBytes, tLoop* pfnLoop, tTail... tail) {
  Frame k;
  if (!pfnLoop || !loc_stretchblit_frame(d, uiDstPitch, iX, iY, uiDstWidth, uiDstHeight, uiSrcWidth, uiSrcHeight,
                                         usSrcX, usSrcY, uiClipWidth, uiClipHeight, uiBytes, k))
    return;
  pfnLoop(k.d, s, uiDstPitch, uiSrcPitch, k.uiWidth, k.uiHeight, k.sx, k.sy, k.uiStepX, k.uiStepY, k.uiEndX, k.uiEndY,
          tail...);
}

template <class tLoop, class... tTail>
void loc_stretchblit_srca_helper(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                                 Zov_UInt uiMapPitch, Zov_Int iX, Zov_Int iY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                 Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, uint16_t usSrcX, uint16_t usSrcY,
                                 Zov_UInt uiClipWidth, Zov_UInt uiClipHeight, Zov_UInt uiBytes, tLoop* pfnLoop,
                                 tTail... tail) {
  Frame k;
  if (!pfnLoop || !loc_stretchblit_frame(d, uiDstPitch, iX, iY, uiDstWidth, uiDstHeight, uiSrcWidth, uiSrcHeight,
                                         usSrcX, usSrcY, uiClipWidth, uiClipHeight, uiBytes, k))
    return;
  pfnLoop(k.d, s, m, uiDstPitch, uiSrcPitch, uiMapPitch, k.uiWidth, k.uiHeight, k.sx, k.sy, k.uiStepX, k.uiStepY,
          k.uiEndX, k.uiEndY, tail...);
}

}  // namespace

#define NL_CLIP_FWD                                                                                              \
  uiDstPitch, uiSrcPitch, iX, iY, uiDstWidth, uiDstHeight, uiSrcWidth, uiSrcHeight, usSrcX, usSrcY, uiClipWidth, \
      uiClipHeight
#define NL_CLIP_FWD_SRCA                                                                                        \
  uiDstPitch, uiSrcPitch, uiMapPitch, iX, iY, uiDstWidth, uiDstHeight, uiSrcWidth, uiSrcHeight, usSrcX, usSrcY, \
      uiClipWidth, uiClipHeight

#define NL_CLIP_stretch(name, bpp)                                    \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretch) {         \
    loc_stretchblit_helper(d, s, NL_CLIP_FWD, bpp, neonloops_##name); \
  }
#define NL_CLIP_stretch_ag(name, bpp)                                    \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretch_ag) {         \
    loc_stretchblit_helper(d, s, NL_CLIP_FWD, bpp, neonloops_##name, a); \
  }
#define NL_CLIP_stretchsrca(name, bpp)                                             \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretchsrca) {                  \
    loc_stretchblit_srca_helper(d, s, m, NL_CLIP_FWD_SRCA, bpp, neonloops_##name); \
  }
#define NL_CLIP_stretchsrca_ag(name, bpp)                                             \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretchsrca_ag) {                  \
    loc_stretchblit_srca_helper(d, s, m, NL_CLIP_FWD_SRCA, bpp, neonloops_##name, a); \
  }
#define NL_CLIP_stretchcolor(name, bpp)                                  \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretchcolor) {       \
    loc_stretchblit_helper(d, s, NL_CLIP_FWD, bpp, neonloops_##name, c); \
  }
#define NL_CLIP_stretchcolor_ag(name, bpp)                                  \
  void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_stretchcolor_ag) {       \
    loc_stretchblit_helper(d, s, NL_CLIP_FWD, bpp, neonloops_##name, c, a); \
  }

// clang-format off
NL_CLIP_stretch(stretchblit_nearest_rgb565_rgb565, 2)
NL_CLIP_stretch_ag(stretchblit_nearest_rgb565_rgb565_ag, 2)
NL_CLIP_stretch(stretchblit_bilinear_rgb565_rgb565, 2)
NL_CLIP_stretch_ag(stretchblit_bilinear_rgb565_rgb565_ag, 2)
NL_CLIP_stretch(stretchblit_nearest_argb32_rgb565, 4)
NL_CLIP_stretch_ag(stretchblit_nearest_argb32_rgb565_ag, 4)
NL_CLIP_stretch(stretchblit_bilinear_argb32_rgb565, 4)
NL_CLIP_stretch_ag(stretchblit_bilinear_argb32_rgb565_ag, 4)
NL_CLIP_stretch(stretchblit_nearest_rgb565_argb32, 2)
NL_CLIP_stretch_ag(stretchblit_nearest_rgb565_argb32_as_ag, 2)
NL_CLIP_stretch(stretchblit_bilinear_rgb565_argb32, 2)
NL_CLIP_stretch_ag(stretchblit_bilinear_rgb565_argb32_as_ag, 2)
NL_CLIP_stretch(stretchblit_nearest_argb32_argb32, 4)
NL_CLIP_stretch_ag(stretchblit_nearest_argb32_argb32_as_ag, 4)
NL_CLIP_stretch(stretchblit_bilinear_argb32_argb32, 4)
NL_CLIP_stretch_ag(stretchblit_bilinear_argb32_argb32_as_ag, 4)
NL_CLIP_stretchsrca_ag(stretchblit_nearest_rgb565_rgb565a8_as_ag, 2)
NL_CLIP_stretchsrca_ag(stretchblit_bilinear_rgb565_rgb565a8_as_ag, 2)
NL_CLIP_stretchsrca(stretchblit_nearest_argb32_rgb565a8, 4)
NL_CLIP_stretchsrca_ag(stretchblit_nearest_argb32_rgb565a8_as_ag, 4)
NL_CLIP_stretchsrca(stretchblit_bilinear_argb32_rgb565a8, 4)
NL_CLIP_stretchsrca_ag(stretchblit_bilinear_argb32_rgb565a8_as_ag, 4)
NL_CLIP_stretchcolor(stretchblitcolor_nearest_rgb565_a8, 2)
NL_CLIP_stretchcolor_ag(stretchblitcolor_nearest_rgb565_a8_ag, 2)
NL_CLIP_stretchcolor(stretchblitcolor_bilinear_rgb565_a8, 2)
NL_CLIP_stretchcolor_ag(stretchblitcolor_bilinear_rgb565_a8_ag, 2)
NL_CLIP_stretchcolor(stretchblitcolor_nearest_argb32_a8, 4)
NL_CLIP_stretchcolor_ag(stretchblitcolor_nearest_argb32_a8_ag, 4)
NL_CLIP_stretchcolor(stretchblitcolor_bilinear_argb32_a8, 4)
NL_CLIP_stretchcolor_ag(stretchblitcolor_bilinear_argb32_a8_ag, 4)
// clang-format on

#endif  // ONDRIVEL_FIRMWARE
