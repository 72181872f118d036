// The RGB565 rows that are compiled once rather than in every caller.
#include "Zelm_RGB565Rows.h"

namespace ZelmRGB565Rows {

// Zero width or height returns before the pitch test, so a zero-sized rectangle never reaches a
// span call.
void FillRows(uint16_t* p, size_t uiPitch, size_t w, size_t h, uint16_t us) {
  if (w == 0 || h == 0) return;
  // A pitch of exactly two bytes a pixel means each row ends where the next begins, so all rows
  // are one span. For example, 100 pixels at pitch 200 over 4 rows give one 400-pixel span, which
  // reaches FILL_LONG although no single row does.
  if (uiPitch == w * 2) {
    FillSpan(p, us, w * h);
    return;
  }
  uint8_t* pub = reinterpret_cast<uint8_t*>(p);
  // Every row has the same width w, so the long or short kind of span is chosen here once rather
  // than on each row.
  if (w >= FILL_LONG) {
    for (size_t y = 0; y < h; ++y, pub += uiPitch) FillSpanOf<true>(reinterpret_cast<uint16_t*>(pub), us, w);
  } else {
    for (size_t y = 0; y < h; ++y, pub += uiPitch) FillSpanOf<false>(reinterpret_cast<uint16_t*>(pub), us, w);
  }
}

namespace {

// Eight 32-bit words from four 16-bit channel lanes (bits 24, 16, 8, 0).
inline void StoreWords(uint32_t* p, V a, V r, V g, V b) {
  typedef uint32_t V32 __attribute__((vector_size(32)));
  // Each 16-bit lane is widened to 32 bits before shifting, so the shift by 24 is not lost. The
  // channels must each be below 256, as Lerp of 8-bit channels gives, or they spill into the
  // neighbouring byte.
  const V32 x = (__builtin_convertvector(a, V32) << 24) | (__builtin_convertvector(r, V32) << 16) |
                (__builtin_convertvector(g, V32) << 8) | __builtin_convertvector(b, V32);
  std::memcpy(p, &x, sizeof x);
}
// Runs kStep(d, top, bottom) over n pixels in steps of eight; a row end of
// fewer goes through the step on zero-padded copies.
template <class tStep>
inline void Walk3(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, tStep kStep) {
  size_t i = 0;
  // Unlike Walk, the tail here does not overlap the last whole step; it is handled separately from
  // the lane where the loop stopped.
  for (; i + N <= n; i += N) kStep(pD + i, pTop + i, pBottom + i);
  if (i == n) return;
  // Element by element, each a copy of fixed size: a call of the C
  // library's memcpy for a few bytes cost a narrow row more than its
  // arithmetic.
  uint16_t d[N] = {};
  // The zero padding keeps the unused lanes defined for the step; only the first m lanes are
  // copied back below.
  uint32_t t[N] = {}, b[N] = {};
  const size_t m = n - i;
  for (size_t k = 0; k < m; ++k) {
    std::memcpy(d + k, pD + i + k, sizeof(uint16_t));
    std::memcpy(t + k, pTop + i + k, sizeof(uint32_t));
    std::memcpy(b + k, pBottom + i + k, sizeof(uint32_t));
  }
  kStep(d, t, b);
  for (size_t k = 0; k < m; ++k) std::memcpy(pD + i + k, d + k, sizeof(uint16_t));
}

// AlphaInt for one kind of global alpha.
template <bool tOpaque>
void AlphaIntOf(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, size_t n, uint8_t ga) {
  const V vga = Splat(ga);
  ThroughCoverage<tOpaque>(pD, pS, pM, n, [&vga](V d, V s, V w) {
    if (!tOpaque) {
      // The product fits a 16-bit lane since 255 x 255 = 65025. (x + (x >> 8) + 1) >> 8 is x / 255
      // rounded: for 255 x 255 it gives (65025 + 254 + 1) >> 8 = 255, and for 128 x 128 it gives
      // (16384 + 64 + 1) >> 8 = 64.
      const V x = w * vga;
      w = (x + (x >> 8) + 1) >> 8;
    }
    return BlendRounded(d, s, w);
  });
}

// The word x in all eight lanes, split into channels.
inline ARGB8 Words(uint32_t x) {
  uint32_t a[N];
  // The one word is copied into all eight slots so that ARGB8's eight-word load can split a single
  // pixel.
  for (int k = 0; k < N; ++k) a[k] = x;
  return ARGB8(a);
}

}  // namespace

void AlphaInt(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, size_t n, uint8_t ga, bool bOpaque) {
  // The flag is turned into a template argument once per call, so the per-group global-alpha
  // branch folds away inside the loop.
  if (bOpaque)
    AlphaIntOf<true>(pD, pS, pM, n, ga);
  else
    AlphaIntOf<false>(pD, pS, pM, n, ga);
}

namespace {

// BilinearColumns565 for one kind of source; tClamp says that a right
// neighbour may lie behind pLast (or pALast), which only the columns at the
// end of the bitmap's pixels need to look at.
template <BilinearSource tSource, bool tClamp>
void Columns565(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx, const uint8_t* pFx,
                size_t n, const uint16_t* pLast, const uint8_t* pALast, uint16_t usKey) {
  for (size_t i = 0; i < n; i += N) {
    // m is the lanes this step fills. For n = 13 it is 8 on the first step and 5 on the second;
    // the lanes past m stay zero.
    const size_t m = n - i < static_cast<size_t>(N) ? n - i : static_cast<size_t>(N);
    V l = V{}, r = V{}, x0 = V{}, x1 = V{};
    for (size_t j = 0; j < m; ++j) {
      const uint16_t* p = pRow + pOx[i + j];
      l[j] = p[0];
      // With tClamp, a column at or past pLast takes itself as its right neighbour, so no read
      // goes past pLast.
      r[j] = !tClamp || p < pLast ? p[1] : p[0];
      if (tSource == BS_A8) {
        const uint8_t* q = pARow + pOx[i + j];
        x0[j] = q[0];
        x1[j] = !tClamp || q < pALast ? q[1] : q[0];
      }
    }
    // A whole group loads its eight weights directly. A short one copies them into a zeroed
    // buffer, so LoadBytes does not read eight bytes past pFx + n.
    const V fx = m == static_cast<size_t>(N) ? LoadBytes(pFx + i) : [&] {
      uint8_t f[N] = {};
      for (size_t j = 0; j < m; ++j) f[j] = pFx[i + j];
      return LoadBytes(f);
    }();
    // The colour channels mix by the rounded even weight; the coverage below mixes by the raw fx,
    // as the words' layout in the header states.
    const V w = Rounded(fx);
    V a = V{};
    if (tSource == BS_A8) {
      a = Lerp(x0, x1, fx, 8);
    } else if (tSource == BS_KEY) {
      // A lane comparison yields 0xFFFF where true; masking to 0xFF puts 0xFF in bits 24-31 of a
      // word whose pair touches the key, and 0 elsewhere.
      a = (V)((l == Splat(usKey)) | (r == Splat(usKey))) & 0xFF;
    }
    if (m == static_cast<size_t>(N)) {
      StoreWords(pH + i, a, Lerp(Red8(l), Red8(r), w, 8), Lerp(Green8(l), Green8(r), w, 8),
                 Lerp(Blue8(l), Blue8(r), w, 8));
    } else {
      // A short group is built in a local buffer and only its m words are copied out, so pH past n
      // is not written.
      uint32_t h[N];
      StoreWords(h, a, Lerp(Red8(l), Red8(r), w, 8), Lerp(Green8(l), Green8(r), w, 8), Lerp(Blue8(l), Blue8(r), w, 8));
      for (size_t j = 0; j < m; ++j) std::memcpy(pH + i + j, h + j, sizeof(uint32_t));
    }
  }
}

template <BilinearSource tSource>
void Columns565Of(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx, const uint8_t* pFx,
                  size_t n, const uint16_t* pLast, const uint8_t* pALast, uint16_t usKey) {
  // The columns advance: the last one's neighbour is the furthest read.
  const bool bClamp = n != 0 && (pRow + pOx[n - 1] >= pLast || (tSource == BS_A8 && pARow + pOx[n - 1] >= pALast));
  // Offsets ascend, so when the last column lies before pLast every column does, and the variant
  // without a per-pixel compare runs.
  if (bClamp)
    Columns565<tSource, true>(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, usKey);
  else
    Columns565<tSource, false>(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, usKey);
}

}  // namespace

void BilinearColumns565(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx,
                        const uint8_t* pFx, size_t n, const uint16_t* pLast, const uint8_t* pALast,
                        BilinearSource eSource, uint16_t usKey) {
  // The runtime source kind picks a template instance; a value outside the three cases writes
  // nothing.
  switch (eSource) {
    case BS_OPAQUE:
      Columns565Of<BS_OPAQUE>(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, usKey);
      break;
    case BS_KEY:
      Columns565Of<BS_KEY>(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, usKey);
      break;
    case BS_A8:
      Columns565Of<BS_A8>(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, usKey);
      break;
  }
}

void BilinearRows565(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                     BilinearSource eSource, uint8_t ubAlpha) {
  // As in the columns, the coverage mixes by the raw fy and the colour by the rounded weight.
  const V fr = Splat(fy);
  const V w = Rounded(fr);
  const V ga = Splat(ubAlpha);
  const bool bOpaque = ubAlpha == 255;
  Walk3(pD, pTop, pBottom, n, [&](uint16_t* p, const uint32_t* t, const uint32_t* b) {
    const ARGB8 xt(t), xb(b);
    const V c = Narrow(Lerp(xt.r, xb.r, w, 8), Lerp(xt.g, xb.g, w, 8), Lerp(xt.b, xb.b, w, 8));
    switch (eSource) {
      case BS_OPAQUE:
        Put(p, c, ga, bOpaque);
        break;
      case BS_KEY: {
        const V keyed = xt.a | xb.a;
        // A group with no keyed lane goes the BS_OPAQUE way; otherwise the keyed lanes keep the
        // destination pixel.
        if (AllZero(keyed)) {
          Put(p, c, ga, bOpaque);
          break;
        }
        const V d = Load(p);
        const V mixed = bOpaque ? c : BlendRounded(d, c, ga);
        // The mask keyed == 0 selects the mixed pixel where neither row's pair was keyed and the
        // loaded destination where one was.
        Store(p, Select((V)(keyed == 0), mixed, d));
        break;
      }
      case BS_A8: {
        V a = Lerp(xt.a, xb.a, fr, 8);
        if (!bOpaque) {
          const V x = a * ga;
          a = ((x + (x >> 8) + 1) >> 8) & 0xFF;
        }
        Put(p, c, a, false);
        break;
      }
    }
  });
}

void BilinearRowsARGB32(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                        bool bOwnAlpha, uint8_t ubAlpha) {
  // fy >> 1 is a 7-bit weight out of 128, so fy = 255 gives 127: the lower row never contributes
  // fully.
  const V k = Splat(fy >> 1);
  const V ga = Splat(ubAlpha);
  const bool bOpaque = ubAlpha == 255;
  Walk3(pD, pTop, pBottom, n, [&](uint16_t* p, const uint32_t* t, const uint32_t* b) {
    const ARGB8 xt(t), xb(b);
    const V c = Narrow(Lerp(xt.r, xb.r, k, 7), Lerp(xt.g, xb.g, k, 7), Lerp(xt.b, xb.b, k, 7));
    if (!bOwnAlpha) {
      Put(p, c, ga, bOpaque);
      return;
    }
    V a = Lerp(xt.a, xb.a, k, 7);
    // This scaling truncates where the RGB565 path rounds: alpha 255 and global alpha 254 give 253
    // here.
    if (!bOpaque) a = (a * ga) >> 8;
    Put(p, c, a, false);
  });
}

namespace {

// The one pixel and coverage of the rows above where every word of the upper
// row is uiTop and every word of the lower uiBottom: the same arithmetic on
// eight equal lanes.
void ConstPixel565(uint32_t uiTop, uint32_t uiBottom, uint8_t fy, BilinearSource eSource, uint8_t ubAlpha,
                   uint16_t& rc, uint16_t& ra) {
  const ARGB8 xt = Words(uiTop), xb = Words(uiBottom);
  const V fr = Splat(fy);
  const V w = Rounded(fr);
  const V c = Narrow(Lerp(xt.r, xb.r, w, 8), Lerp(xt.g, xb.g, w, 8), Lerp(xt.b, xb.b, w, 8));
  uint16_t a = ubAlpha;
  // Any key bit in either word gives weight 0, which Span565 takes as nothing to draw. This
  // matches the lane test in BilinearRows565.
  if (eSource == BS_KEY && ((uiTop | uiBottom) >> 24) != 0) a = 0;
  if (eSource == BS_A8) {
    V va = Lerp(xt.a, xb.a, fr, 8);
    if (ubAlpha != 255) {
      const V x = va * Splat(ubAlpha);
      va = ((x + (x >> 8) + 1) >> 8) & 0xFF;
    }
    // All eight lanes hold the same value, so lane 0 is the pixel's result.
    a = va[0];
  }
  rc = c[0];
  ra = a;
}
void ConstPixelARGB32(uint32_t uiTop, uint32_t uiBottom, uint8_t fy, bool bOwnAlpha, uint8_t ubAlpha, uint16_t& rc,
                      uint16_t& ra) {
  const ARGB8 xt = Words(uiTop), xb = Words(uiBottom);
  const V k = Splat(fy >> 1);
  const V c = Narrow(Lerp(xt.r, xb.r, k, 7), Lerp(xt.g, xb.g, k, 7), Lerp(xt.b, xb.b, k, 7));
  uint16_t a = ubAlpha;
  if (bOwnAlpha) {
    V va = Lerp(xt.a, xb.a, k, 7);
    if (ubAlpha != 255) va = (va * Splat(ubAlpha)) >> 8;
    a = va[0];
  }
  rc = c[0];
  ra = a;
}

}  // namespace

void BilinearConst565(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, BilinearSource eSource,
                      uint8_t ubAlpha) {
  uint16_t c, a;
  ConstPixel565(uiTop, uiBottom, fy, eSource, ubAlpha, c, a);
  // Pitch 0 and one row make this a single run of n pixels. It is skipped at weight 0, filled at
  // 255, mixed by BlendColour otherwise, and a run of one goes through BlendColumn.
  Span565(pD, 0, 1, n, c, a);
}

void BilinearConstARGB32(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, bool bOwnAlpha,
                         uint8_t ubAlpha) {
  uint16_t c, a;
  ConstPixelARGB32(uiTop, uiBottom, fy, bOwnAlpha, ubAlpha, c, a);
  Span565(pD, 0, 1, n, c, a);
}

void BilinearBlock565(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n,
                      BilinearSource eSource, uint8_t ubAlpha) {
  Block(
      pD, uiPitch, uiRows, pH, n,
      [eSource, ubAlpha](uint16_t* p, const uint32_t* h, size_t m) {
        // With fy 0 the rounded weight is (0 + 1) & 0x1FE = 0 and the coverage weight is 0 too, so
        // the vertical step yields the top words unchanged.
        BilinearRows565(p, h, h, m, 0, eSource, ubAlpha);
      },
      [eSource, ubAlpha](uint16_t* p, size_t uiP, size_t uiR, size_t w, uint32_t x) {
        uint16_t c, a;
        ConstPixel565(x, x, 0, eSource, ubAlpha, c, a);
        Span565(p, uiP, uiR, w, c, a);
      });
}

void BilinearBlockARGB32(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, bool bOwnAlpha,
                         uint8_t ubAlpha) {
  Block(
      pD, uiPitch, uiRows, pH, n,
      [bOwnAlpha, ubAlpha](uint16_t* p, const uint32_t* h, size_t m) {
        // fy 0 makes k 0, so again only the one row of words counts.
        BilinearRowsARGB32(p, h, h, m, 0, bOwnAlpha, ubAlpha);
      },
      [bOwnAlpha, ubAlpha](uint16_t* p, size_t uiP, size_t uiR, size_t w, uint32_t x) {
        uint16_t c, a;
        ConstPixelARGB32(x, x, 0, bOwnAlpha, ubAlpha, c, a);
        Span565(p, uiP, uiR, w, c, a);
      });
}

void NearestColumns565(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx, size_t n,
                       uint8_t ubAlpha) {
  if (!pARow) {
    // Without a coverage map every word carries the global alpha as its weight.
    const uint32_t uiW = static_cast<uint32_t>(ubAlpha) << 16;
    for (size_t i = 0; i < n; ++i) pH[i] = uiW | pRow[pOx[i]];
  } else if (ubAlpha == 255) {
    for (size_t i = 0; i < n; ++i) pH[i] = static_cast<uint32_t>(pARow[pOx[i]]) << 16 | pRow[pOx[i]];
  } else {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t t = static_cast<uint32_t>(pARow[pOx[i]]) * ubAlpha;
      // The same rounded division by 255: coverage 200 at alpha 128 gives (25600 + 100 + 1) >> 8 =
      // 100.
      pH[i] = (((t + (t >> 8) + 1) >> 8) & 0xFFu) << 16 | pRow[pOx[i]];
    }
  }
}

void NearestBlock565(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
  // The storing weight 255 lets rows whose words all store be drawn once and copied down.
  WordsBlock(
      pD, uiPitch, uiRows, pH, n, 255, [](uint16_t* p, const uint32_t* h, size_t m) { PutWords(p, h, m); },
      [](uint16_t* p, size_t uiP, size_t uiR, size_t w, uint32_t x) {
        // The low 16 bits are the pixel and bits 16-23 its weight.
        Span565(p, uiP, uiR, w, static_cast<uint16_t>(x), x >> 16);
      });
}

}  // namespace ZelmRGB565Rows
