// Row loops of the RGB565 destination: eight pixels a step in 16-bit lanes,
// written with the GCC/Clang vector extensions, which compile to SSE2 on x86
// and to NEON on the ARMv7 board and to plain scalar code elsewhere, with the
// same integer results everywhere and no library behind them.
//
// Every channel mix x1 + floor(w * (x2 - x1) / 2^k) is computed as
// (x1 * (2^k - w) + x2 * w) >> k, which is the same number (2^k * x1 divides
// exactly) and stays below 2^16 for 8-bit channels and weights up to 2^k, so
// it fits a 16-bit lane. A group of eight pixels whose coverage is all 0
// is skipped, one whose coverage is all 255 is stored without mixing; a row
// end shorter than eight pixels goes through the same arithmetic on a copy.
#ifndef ZELM_RGB565ROWS_H
#define ZELM_RGB565ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "Zelm_RowLoops.h"

namespace ZelmRGB565Rows {

typedef uint16_t V __attribute__((vector_size(16)));
typedef uint8_t V8 __attribute__((vector_size(8)));
enum { N = 8 };

// Loads and stores through a vector type of byte alignment that may alias
// anything, so that they are single unaligned vector moves. (A memcpy of a
// vector compiles to that as well at -O2, but GCC at -O3 may move the
// constant of a fill into two general registers and store it as two 64-bit
// halves, which made small fills a third slower than memset.)
typedef uint16_t VU __attribute__((vector_size(16), aligned(1), may_alias));
inline V Load(const uint16_t* p) { return *reinterpret_cast<const VU*>(p); }
inline void Store(uint16_t* p, V v) { *reinterpret_cast<VU*>(p) = v; }
inline V Splat(uint32_t x) {
  const uint16_t s = static_cast<uint16_t>(x);
  return V{s, s, s, s, s, s, s, s};
}
inline V LoadBytes(const uint8_t* p) {
  V8 v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_convertvector(v, V);
}
// The four channels of eight 0xAARRGGBB pixels, a lane each.
struct ARGB8 {
  V a, r, g, b;
  explicit ARGB8(const uint32_t* p) {
    typedef uint32_t V32 __attribute__((vector_size(32)));
    V32 x;
    std::memcpy(&x, p, sizeof x);
    a = __builtin_convertvector(x >> 24, V);
    r = __builtin_convertvector((x >> 16) & 0xFF, V);
    g = __builtin_convertvector((x >> 8) & 0xFF, V);
    b = __builtin_convertvector(x & 0xFF, V);
  }
};
inline bool AllZero(V v) {
  uint64_t a[2];
  std::memcpy(a, &v, sizeof a);
  return (a[0] | a[1]) == 0;
}
inline bool AllEqual(V v, uint16_t us) {
  const V e = v == Splat(us);
  uint64_t a[2];
  std::memcpy(a, &e, sizeof a);
  return (a[0] & a[1]) == ~static_cast<uint64_t>(0);
}
inline V Select(V m, V a, V b) { return (a & m) | (b & ~m); }

// The channels widened to 8 bits by bit replication.
inline V Red8(V p) { return ((p >> 8) & 0xF8) | (p >> 13); }
inline V Green8(V p) { return ((p >> 3) & 0xFC) | ((p >> 9) & 3); }
inline V Blue8(V p) { return ((p << 3) & 0xF8) | ((p >> 2) & 7); }
// The same with the grey rule of the pixel's ARGB32 colour: red and blue
// equal and sharing green's upper five bits take green's value.
inline void WidenGrey(V p, V& r, V& g, V& b) {
  r = Red8(p);
  g = Green8(p);
  b = Blue8(p);
  const V grey = (V)((r == b) & ((r >> 3) == (g >> 3)));
  r = Select(grey, g, r);
  b = Select(grey, g, b);
}
// 8-bit channels narrowed by truncation.
inline V Narrow(V r, V g, V b) { return ((r << 8) & 0xF800) | ((g << 3) & 0x07E0) | (b >> 3); }

// x1 + floor((x2 - x1) w / 2^k) for w up to 2^k.
inline V Lerp(V x1, V x2, V w, int k) { return (x1 * (Splat(1u << k) - w) + x2 * w) >> k; }
// The weight 0-255 rounded up to an even value out of 256 (255 gives 256).
inline V Rounded(V w) { return (w + 1) & 0x1FE; }
// The RGB565 pixels d moved toward the pixels c by the weight a (0-255, a
// lane each), both widened by bit replication: the format's own blend
// (MixLinear of its pixel access), which every template row below uses, so
// that 0 leaves the pixel and 255 gives c.
inline V BlendRounded(V d, V c, V a) {
  const V w = Rounded(a);
  return Narrow(Lerp(Red8(d), Red8(c), w, 8), Lerp(Green8(d), Green8(c), w, 8), Lerp(Blue8(d), Blue8(c), w, 8));
}

// The destination's grey-ruled channels moved toward (cr, cg, cb) by w
// (0-255, raw, a lane each); 255 gives the colour's pixel cp itself.
inline V MixTowardColour(V d, V cr, V cg, V cb, V cp, V w) {
  V r, g, b;
  WidenGrey(d, r, g, b);
  const V iw = 256 - w;
  const V mixed = Narrow((r * iw + cr * w) >> 8, (g * iw + cg * w) >> 8, (b * iw + cb * w) >> 8);
  return Select((V)(w == 255), cp, mixed);
}

// Runs kStep(d, in) over n destination pixels and as many inputs in steps of
// eight. A row end that is no whole step is the step over the last eight
// pixels, worked on copies taken before anything of the row was stored: its
// pixels shared with the step before it come out the same from both (every
// pixel depends on its own values alone), so no pixel is mixed twice. A row
// shorter than a step works on zero-padded copies.
template <class tIn, class tStep>
inline void Walk(uint16_t* pD, const tIn* pIn, size_t n, tStep kStep) {
  if (n >= N) {
    const size_t last = n - N;
    size_t i = 0;
    for (; i + N <= last; i += N) kStep(pD + i, pIn + i);
    if (i == last) {
      kStep(pD + i, pIn + i);
      return;
    }
    uint16_t t[N];
    tIn u[N];
    std::memcpy(t, pD + last, sizeof t);
    std::memcpy(u, pIn + last, sizeof u);
    kStep(pD + i, pIn + i);
    kStep(t, static_cast<const tIn*>(u));
    std::memcpy(pD + last, t, sizeof t);
    return;
  }
  // Element by element, each a copy of fixed size (inlined, and allowed at
  // any alignment): a call of the C library's memcpy for a few bytes cost a
  // narrow row more than its arithmetic.
  uint16_t t[N] = {};
  tIn u[N] = {};
  for (size_t k = 0; k < n; ++k) {
    std::memcpy(t + k, pD + k, sizeof(uint16_t));
    std::memcpy(u + k, pIn + k, sizeof(tIn));
  }
  kStep(t, static_cast<const tIn*>(u));
  for (size_t k = 0; k < n; ++k) std::memcpy(pD + k, t + k, sizeof(uint16_t));
}

// Runs kStep(d, s, m) over n destination pixels, as many source values and
// as many coverage values, in steps of eight; a row end of fewer goes through
// the step on copies padded with coverage 0 (the lanes past the end are not
// stored back).
template <class tS, class tM, class tStep>
inline void WalkMapped(uint16_t* pD, const tS* pS, const tM* pM, size_t n, tStep kStep) {
  size_t i = 0;
  for (; i + N <= n; i += N) kStep(pD + i, pS + i, pM + i);
  if (i == n) return;
  uint16_t d[N] = {};
  tS t[N] = {};
  tM m[N] = {};
  const size_t r = n - i;
  for (size_t k = 0; k < r; ++k) {
    std::memcpy(d + k, pD + i + k, sizeof(uint16_t));
    std::memcpy(t + k, pS + i + k, sizeof(tS));
    std::memcpy(m + k, pM + i + k, sizeof(tM));
  }
  kStep(d, static_cast<const tS*>(t), static_cast<const tM*>(m));
  for (size_t k = 0; k < r; ++k) std::memcpy(pD + i + k, d + k, sizeof(uint16_t));
}
// Eight 32-bit words, each below 2^16, as 16-bit lanes.
inline V LoadWords(const uint32_t* p) {
  typedef uint32_t V32 __attribute__((vector_size(32)));
  V32 x;
  std::memcpy(&x, p, sizeof x);
  return __builtin_convertvector(x, V);
}

// The colour channels of an 8-bit colour, for the mixes above.
struct Colour {
  V r, g, b, p;
  explicit Colour(uint32_t c)
      : r(Splat((c >> 16) & 0xFF)),
        g(Splat((c >> 8) & 0xFF)),
        b(Splat(c & 0xFF)),
        p(Splat(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x1Fu))) {}
};

// Stores the pixel us at n pixels from p (p need only be byte-aligned, as
// every pointer these rows take: all access goes through memcpy). tLong
// says n >= FILL_LONG, which the callers decide once for all rows of a
// rectangle rather than on every row.
enum { FILL_LONG = 256 };  // from this many pixels a span goes through wmemset
template <bool tLong>
inline void FillSpanOf(uint16_t* p, uint16_t us, size_t n) {
  size_t i = 0;
  // Long spans: two pixels a 32-bit wide character through the C library's
  // wmemset, which uses the widest stores the processor has (the vector
  // type here is held to what every build target has; the library's
  // wider stores do not pay for their call on a widget's short rows).
  if (tLong && sizeof(wchar_t) == 4) {
    if (reinterpret_cast<uintptr_t>(p) & 3) std::memcpy(p + i++, &us, 2);
    const uint32_t uiPair = static_cast<uint32_t>(us) * 0x10001u;
    wchar_t wc;
    std::memcpy(&wc, &uiPair, sizeof wc);
    std::wmemset(reinterpret_cast<wchar_t*>(p + i), wc, (n - i) / 2);
    i += (n - i) & ~static_cast<size_t>(1);
  }
  const V v = Splat(us);
  for (; i + 4 * N <= n; i += 4 * N) {
    Store(p + i, v);
    Store(p + i + N, v);
    Store(p + i + 2 * N, v);
    Store(p + i + 3 * N, v);
  }
  for (; i + N <= n; i += N) Store(p + i, v);
  if (i == n) return;
  // The rest in stores that may overlap pixels already written (they hold
  // the same value): one vector store ending at the span's end, or for
  // short spans two of four or two pixels.
  if (n >= N) {
    Store(p + n - N, v);
  } else if (n - i >= 4) {
    const uint64_t ul = static_cast<uint64_t>(us) * 0x0001000100010001ull;
    std::memcpy(p + i, &ul, 8);
    std::memcpy(p + n - 4, &ul, 8);
  } else if (n - i >= 2) {
    const uint32_t ui = static_cast<uint32_t>(us) * 0x10001u;
    std::memcpy(p + i, &ui, 4);
    std::memcpy(p + n - 2, &ui, 4);
  } else {
    std::memcpy(p + i, &us, 2);
  }
}
inline void FillSpan(uint16_t* p, uint16_t us, size_t n) {
  if (n >= FILL_LONG)
    FillSpanOf<true>(p, us, n);
  else
    FillSpanOf<false>(p, us, n);
}
// h rows of w pixels, uiPitch bytes apart, set to us: one span when the
// rows lie end to end, else rows whose kind of span is chosen once. One
// copy of it serves the template loops and the loop table alike.
void FillRows(uint16_t* p, size_t uiPitch, size_t w, size_t h, uint16_t us);

// Every source pixel twice, the nearest stretch by exactly two: pD[i] =
// pS[(i + o) / 2] for i < n, where o is 1 when the first column lies at an
// odd half of a source pixel (bOddHalf) and 0 otherwise, written to the row
// pD2 as well unless it is null (a second destination row sampling the same
// source row, so that it is not read back to be copied). Eight source pixels
// a step, each widened to a 32-bit lane holding it twice.
inline void Doubled(uint16_t* pD, uint16_t* pD2, const uint16_t* pS, size_t n, bool bOddHalf) {
  if (bOddHalf && n > 0) {
    std::memcpy(pD++, pS, 2);
    if (pD2) std::memcpy(pD2++, pS, 2);
    ++pS;
    --n;
  }
  typedef uint32_t V32 __attribute__((vector_size(32)));
  size_t i = 0;
  for (; i + 2 * N <= n; i += 2 * N) {
    V32 x = __builtin_convertvector(Load(pS + i / 2), V32);
    x |= x << 16;
    std::memcpy(pD + i, &x, sizeof x);
    if (pD2) std::memcpy(pD2 + i, &x, sizeof x);
  }
  for (; i < n; ++i) {
    std::memcpy(pD + i, pS + i / 2, 2);
    if (pD2) std::memcpy(pD2 + i, pS + i / 2, 2);
  }
}

// --- The template loops' rows (8-bit arithmetic) ---------------------------

// d moves toward the colour by a (raw weight, 1-254), grey rule on d.
inline void FillBlend(uint16_t* pD, size_t n, uint32_t clCol, uint8_t a) {
  const Colour c(clCol);
  const V w = Splat(a), iw = Splat(256u - a);
  const V kr = c.r * w, kg = c.g * w, kb = c.b * w;
  auto kMix = [&](V d) {
    V r, g, b;
    WidenGrey(d, r, g, b);
    return Narrow((r * iw + kr) >> 8, (g * iw + kg) >> 8, (b * iw + kb) >> 8);
  };
  Walk(pD, pD, n, [&](uint16_t* p, const uint16_t*) { Store(p, kMix(Load(p))); });
}

// d mixed toward s by a (0-254), the format's blend.
inline void BlendGlobal(uint16_t* pD, const uint16_t* pS, size_t n, uint8_t a) {
  const V w = Splat(a);
  Walk(pD, pS, n, [&](uint16_t* p, const uint16_t* s) { Store(p, BlendRounded(Load(p), Load(s), w)); });
}

// d mixed toward the one pixel s by a (0-255) as BlendGlobal mixes toward a
// source row.
inline void BlendColour(uint16_t* pD, size_t n, uint16_t s, uint8_t a) {
  const V w = Splat(a), vs = Splat(s);
  Walk(pD, pD, n, [&](uint16_t* p, const uint16_t*) { Store(p, BlendRounded(Load(p), vs, w)); });
}

// s stored into one pixel of each of n rows, uiPitch bytes apart, from pD
// down.
inline void StoreColumn(uint16_t* pD, size_t uiPitch, size_t n, uint16_t s) {
  uint8_t* const pub = reinterpret_cast<uint8_t*>(pD);
  for (size_t i = 0; i < n; ++i) std::memcpy(pub + i * uiPitch, &s, 2);
}
// The same pixels (a vertical edge of a rectangle, a line along the y axis):
// s stored where a is 255, else d mixed toward s by a as BlendColour mixes a
// run. One pixel a row, so plain integers; the colour's share of the mix is
// taken once.
inline void BlendColumn(uint16_t* pD, size_t uiPitch, size_t n, uint16_t s, uint8_t a) {
  if (a == 255) {
    StoreColumn(pD, uiPitch, n, s);
    return;
  }
  uint8_t* const pub = reinterpret_cast<uint8_t*>(pD);
  const uint32_t w = (a + 1u) & 0x1FEu, iw = 256u - w;
  const auto R8 = [](uint32_t p) { return ((p >> 8) & 0xF8u) | (p >> 13); };
  const auto G8 = [](uint32_t p) { return ((p >> 3) & 0xFCu) | ((p >> 9) & 3u); };
  const auto B8 = [](uint32_t p) { return ((p << 3) & 0xF8u) | ((p >> 2) & 7u); };
  const uint32_t kr = R8(s) * w, kg = G8(s) * w, kb = B8(s) * w;
  for (size_t i = 0; i < n; ++i) {
    uint8_t* const q = pub + i * uiPitch;
    uint16_t d;
    std::memcpy(&d, q, 2);
    const uint32_t r = (R8(d) * iw + kr) >> 8, g = (G8(d) * iw + kg) >> 8, b = (B8(d) * iw + kb) >> 8;
    const uint16_t o = static_cast<uint16_t>(((r << 8) & 0xF800u) | ((g << 3) & 0x07E0u) | (b >> 3));
    std::memcpy(q, &o, 2);
  }
}

// --- Rows drawn from a row of words, block by block ------------------------

// The packed pixels c (and their weights w, 0-255) written into p: stored
// where bStore, else mixed in by w. A group of weight 255 throughout is
// stored and one of 0 throughout left, which the blend would give as well.
inline void Put(uint16_t* p, V c, V w, bool bStore) {
  if (bStore || AllEqual(w, 255)) {
    Store(p, c);
    return;
  }
  if (AllZero(w)) return;
  Store(p, BlendRounded(Load(p), c, w));
}

// w columns of uiRows rows, uiPitch bytes apart, given the pixel c at the
// weight a out of uiFull: left at 0, else a column by kColumn(p, uiPitch,
// uiRows, c, a) (c stored at uiFull, else mixed in), a wider rectangle filled
// at uiFull and otherwise mixed toward c row by row by kRow(p, w, c, a).
// Always inlined: a caller's span compiles as if written out in it.
template <class tColumn, class tRow>
__attribute__((always_inline)) inline void SpanOf(uint16_t* p, size_t uiPitch, size_t uiRows, size_t w, uint16_t c,
                                                  uint32_t a, uint32_t uiFull, tColumn kColumn, tRow kRow) {
  if (a == 0) return;
  if (w == 1) {
    kColumn(p, uiPitch, uiRows, c, a);
  } else if (a == uiFull) {
    FillRows(p, uiPitch, w, uiRows, c);
  } else {
    uint8_t* pub = reinterpret_cast<uint8_t*>(p);
    for (size_t y = 0; y < uiRows; ++y, pub += uiPitch) kRow(reinterpret_cast<uint16_t*>(pub), w, c, a);
  }
}
// The same at the weight a (0-255) as Put gives it.
inline void Span565(uint16_t* p, size_t uiPitch, size_t uiRows, size_t w, uint16_t c, uint32_t a) {
  SpanOf(
      p, uiPitch, uiRows, w, c, a, 255,
      [](uint16_t* q, size_t uiP, size_t uiR, uint16_t s, uint32_t x) {
        BlendColumn(q, uiP, uiR, s, static_cast<uint8_t>(x));
      },
      [](uint16_t* q, size_t n, uint16_t s, uint32_t x) { BlendColour(q, n, s, static_cast<uint8_t>(x)); });
}

// uiRows rows of n pixels, uiPitch bytes apart, each drawn from the one row
// of words pH (column j of every row from pH[j]; a word's pixel depends on
// it and on the destination pixel alone). Runs of one word go as rectangles,
// kSpan(p, uiPitch, uiRows, w, x) writing w columns of the word x down the
// rows (a column where w is 1); the columns between them as rows,
// kRows(p, h, m) writing m pixels of one row from the words h, or where they
// are fewer than a step, column by column through kSpan. A run is taken
// where its rectangle pays: two columns from eight rows on, sixteen pixels
// in all below that (a nine-patch's side strips and centre, an enlarged
// column). Runs are looked for at every t-th word, t half that length: a
// run at least 2t long holds two such words t apart.
template <class tRows, class tSpan>
inline void Block(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, tRows kRows,
                  tSpan kSpan) {
  if (uiRows == 0) return;
  uint8_t* const pubD = reinterpret_cast<uint8_t*>(pD);
  auto kRow = [pubD, uiPitch](size_t y) { return reinterpret_cast<uint16_t*>(pubD + y * uiPitch); };
  const size_t uiMinRun = uiRows >= 8 ? 2 : (15 + uiRows) / uiRows;
  const size_t t = uiMinRun / 2;
  auto kDiffering = [&](size_t j0, size_t j1) {
    if (j1 - j0 >= static_cast<size_t>(N)) {
      for (size_t y = 0; y < uiRows; ++y) kRows(kRow(y) + j0, pH + j0, j1 - j0);
      return;
    }
    for (size_t j = j0; j < j1; ++j) kSpan(pD + j, uiPitch, uiRows, 1, pH[j]);
  };
  size_t j0 = 0;  // the first column not yet written
  size_t p = 0;   // the next word looked at
  while (p + t < n) {
    if (pH[p] != pH[p + t]) {
      p += t;
      continue;
    }
    // The run through p and p + t, from its first word to behind its last.
    const uint32_t x = pH[p];
    size_t a = p, b = p + t + 1;
    while (a > j0 && pH[a - 1] == x) --a;
    while (b < n && pH[b] == x) ++b;
    if (b - a >= uiMinRun) {
      kDiffering(j0, a);
      kSpan(pD + a, uiPitch, uiRows, b - a, x);
      j0 = b;
    }
    p = b;
  }
  kDiffering(j0, n);
}

// Block for words that hold a weight in bits 16 and up, uiStore the weight
// that stores: uiRows rows of words that only store are the first row drawn
// and copied into the others.
template <class tRows, class tSpan>
inline void WordsBlock(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, uint32_t uiStore,
                       tRows kRows, tSpan kSpan) {
  bool bStores = uiRows > 1;
  for (size_t j = 0; bStores && j < n; ++j) bStores = (pH[j] >> 16) == uiStore;
  if (!bStores) {
    Block(pD, uiPitch, uiRows, pH, n, kRows, kSpan);
    return;
  }
  Block(pD, uiPitch, 1, pH, n, kRows, kSpan);
  uint8_t* pub = reinterpret_cast<uint8_t*>(pD);
  for (size_t y = 1; y < uiRows; ++y) std::memcpy(pub + y * uiPitch, pub, n * 2);
}

// Eight 32-bit words split into their low and high halves, a lane each.
inline void SplitWords(const uint32_t* p, V& lo, V& hi) {
  typedef uint32_t V32 __attribute__((vector_size(32)));
  V32 x;
  std::memcpy(&x, p, sizeof x);
  lo = __builtin_convertvector(x & 0xFFFF, V);
  hi = __builtin_convertvector(x >> 16, V);
}

// The unfiltered stretch's samples of one source row for an RGB565
// destination: a word a column, the source pixel in bits 0-15 and its weight
// 0-255 in bits 16-23 (the coverage scaled by the global alpha, or the
// global alpha alone), mixed in as the format's blend does.
inline void PutWords(uint16_t* pD, const uint32_t* pH, size_t n) {
  Walk(pD, pH, n, [](uint16_t* p, const uint32_t* h) {
    V c, w;
    SplitWords(h, c, w);
    Put(p, c, w, false);
  });
}
// The words of n columns sampling source pixels pRow[pOx[i]]: weighted by
// the A8 coverage pARow[pOx[i]], scaled by the global alpha with rounded
// division below 255, or by the global alpha alone where pARow is null.
void NearestColumns565(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx, size_t n,
                       uint8_t ubAlpha);
// uiRows rows drawn from one row of such words (destination rows whose
// source rows hold the same pixels); rows that only store are one row drawn
// and copied.
void NearestBlock565(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n);

// The colour through A8 coverage m: weight m at global alpha 255 (tOpaque),
// else m x alpha / 255 rounded.
template <bool tOpaque>
inline void ColorInt(uint16_t* pD, const uint8_t* pM, size_t n, uint32_t clCol, uint8_t ubAlpha) {
  const Colour c(clCol);
  const V ga = Splat(ubAlpha);
  auto kStep = [&](uint16_t* p, const uint8_t* m) {
    uint64_t ulBytes;
    std::memcpy(&ulBytes, m, 8);
    if (ulBytes == 0) return;
    if (tOpaque && ulBytes == ~static_cast<uint64_t>(0)) {
      Store(p, c.p);
      return;
    }
    V w = LoadBytes(m);
    if (!tOpaque) {
      const V x = w * ga;
      w = (x + (x >> 8) + 1) >> 8;
    }
    Store(p, MixTowardColour(Load(p), c.r, c.g, c.b, c.p, w));
  };
  Walk(pD, pM, n, kStep);
}

// RGB565 source pixels mixed into d by A8 coverage m as the format's blend
// does pixel by pixel: weight m at global alpha 255 (bOpaque), else m x ga /
// 255 rounded; the weight rounded up to an even value out of 256 on the
// replicated channels of both, so 0 leaves the pixel and 255 stores the
// source.
void AlphaInt(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, size_t n, uint8_t ga, bool bOpaque);

// ARGB32 colours by the alpha of the ARGB32 pixels at pA (the source itself
// or a separate alpha bitmap), global alpha 255.
inline void AlphaRGB(uint16_t* pD, const uint32_t* pS, const uint32_t* pA, size_t n) {
  auto kStep = [&](uint16_t* p, const uint32_t* s, const uint32_t* pa) {
    const ARGB8 c(s);
    const V w = pa == s ? c.a : ARGB8(pa).a;
    if (AllZero(w)) return;
    const V r = c.r, g = c.g, b = c.b;
    const V cp = Narrow(r, g, b);
    if (AllEqual(w, 255)) {
      Store(p, cp);
      return;
    }
    Store(p, MixTowardColour(Load(p), r, g, b, cp, w));
  };
  // The alpha walks as a second destination-sized input: its ends are
  // padded the same way, its lanes read only for their alpha.
  if (pA == pS) {
    Walk(pD, pS, n, [&](uint16_t* p, const uint32_t* s) { kStep(p, s, s); });
    return;
  }
  size_t i = 0;
  for (; i + N <= n; i += N) kStep(pD + i, pS + i, pA + i);
  if (i == n) return;
  uint32_t a[N] = {};
  std::memcpy(a, pA + i, (n - i) * 4);
  Walk(pD + i, pS + i, n - i, [&](uint16_t* p, const uint32_t* s) { kStep(p, s, a); });
}

// --- The loop table's rows (raw 5- and 6-bit channels) ----------------------

// Each raw channel of d moved toward c by w out of 64 (w a lane each, 0-64).
inline V Mix565(V d, V c, V w) {
  const V iw = 64 - w;
  const V r = ((d >> 11) * iw + (c >> 11) * w) >> 6;
  const V g = (((d >> 5) & 63) * iw + ((c >> 5) & 63) * w) >> 6;
  const V b = ((d & 31) * iw + (c & 31) * w) >> 6;
  return (r << 11) | (g << 5) | b;
}

// d toward the pixel c by the weight wt (0-64).
inline void TableFillBlend(uint16_t* pD, size_t n, uint32_t c, uint32_t wt) {
  const V vc = Splat(c), w = Splat(wt);
  Walk(pD, pD, n, [&](uint16_t* p, const uint16_t*) { Store(p, Mix565(Load(p), vc, w)); });
}

// d toward the source pixels by the weight wt (0-64): RGB565 over RGB565 at
// a global alpha.
inline void TableBlend(uint16_t* pD, const uint16_t* pS, size_t n, uint32_t wt) {
  const V w = Splat(wt);
  Walk(pD, pS, n, [&](uint16_t* p, const uint16_t* s) { Store(p, Mix565(Load(p), Load(s), w)); });
}

// The pixel c through A8 coverage: weight ((m >> 2) + 1) AND 126 out of 64,
// scaled by ea / 256 below global alpha 255 (tOpaque false).
template <bool tOpaque>
inline void TableColorA8(uint16_t* pD, const uint8_t* pM, size_t n, uint32_t c, uint32_t ea) {
  const V vc = Splat(c), vea = Splat(ea);
  auto kStep = [&](uint16_t* p, const uint8_t* m) {
    uint64_t ulBytes;
    std::memcpy(&ulBytes, m, 8);
    if (ulBytes == 0) return;
    if (tOpaque && ulBytes == ~static_cast<uint64_t>(0)) {
      Store(p, vc);
      return;
    }
    V w = ((LoadBytes(m) >> 2) + 1) & 126;
    if (!tOpaque) w = (vea * w) >> 8;
    Store(p, Mix565(Load(p), vc, w));
  };
  Walk(pD, pM, n, kStep);
}

// RGB565 source pixels through A8 coverage m: groups of eight with coverage
// 0 keep the destination, groups of 255 take the source at global alpha 255
// (tOpaque), the others kMix(d, s, m).
template <bool tOpaque, class tMix>
inline void ThroughCoverage(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, size_t n, tMix kMix) {
  WalkMapped(pD, pS, pM, n, [&kMix](uint16_t* p, const uint16_t* s, const uint8_t* m) {
    uint64_t ulBytes;
    std::memcpy(&ulBytes, m, 8);
    if (ulBytes == 0) return;
    if (tOpaque && ulBytes == ~static_cast<uint64_t>(0)) {
      Store(p, Load(s));
      return;
    }
    Store(p, kMix(Load(p), Load(s), LoadBytes(m)));
  });
}

// RGB565 source pixels through an A8 alpha map: weight (m + 1) >> 2 out of
// 64 (tOpaque), or that of (ea x m) >> 8 at a global alpha.
template <bool tOpaque>
inline void TableAlphaA8(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, size_t n, uint32_t ea) {
  const V vea = Splat(ea);
  ThroughCoverage<tOpaque>(pD, pS, pM, n, [&vea](V d, V s, V a) {
    if (!tOpaque) a = (vea * a) >> 8;
    return Mix565(d, s, (a + 1) >> 2);
  });
}

// RGB565 pixels pC through coverage pM (a 32-bit word each, the samples the
// table's filtered stretch through an A8 map keeps for a row): weight that of
// (ea x m) >> 8, (a + 1) >> 2 out of 64.
inline void TableMixWords(uint16_t* pD, const uint32_t* pC, const uint32_t* pM, size_t n, uint32_t ea) {
  const V vea = Splat(ea);
  WalkMapped(pD, pC, pM, n, [&vea](uint16_t* p, const uint32_t* c, const uint32_t* m) {
    const V a = (vea * LoadWords(m)) >> 8;
    Store(p, Mix565(Load(p), LoadWords(c), (a + 1) >> 2));
  });
}

// Words of the table's unfiltered stretches: the source pixel in bits 0-15
// and its weight out of 64 in bits 16-22, mixed in by Mix565 (64 stores, 0
// leaves the pixel).
inline void TablePutWords(uint16_t* pD, const uint32_t* pH, size_t n) {
  Walk(pD, pH, n, [](uint16_t* p, const uint32_t* h) {
    V c, w;
    SplitWords(h, c, w);
    if (AllZero(w)) return;
    if (AllEqual(w, 64)) {
      Store(p, c);
      return;
    }
    Store(p, Mix565(Load(p), c, w));
  });
}

// ARGB32 over RGB565 by its alpha a: weight E(a) = (a + 1) AND ~1 out of 256
// (tOpaque), or E((ea x a) >> 8) at a global alpha; the destination widened
// with zero low bits, the result truncated.
template <bool tOpaque>
inline void TableOverARGB32(uint16_t* pD, const uint32_t* pS, size_t n, uint32_t ea) {
  const V vea = Splat(ea);
  auto kStep = [&](uint16_t* p, const uint32_t* s) {
    const ARGB8 c(s);
    V a = c.a;
    if (AllZero(a)) return;
    const V r = c.r, g = c.g, b = c.b;
    if (tOpaque && AllEqual(a, 255)) {
      Store(p, Narrow(r, g, b));
      return;
    }
    if (!tOpaque) a = (vea * a) >> 8;
    const V w = (a + 1) & 0x1FE, iw = 256 - w;
    const V d = Load(p);
    const V dr = (d >> 8) & 0xF8, dg = (d >> 3) & 0xFC, db = (d << 3) & 0xF8;
    Store(p, Narrow((dr * iw + r * w) >> 8, (dg * iw + g * w) >> 8, (db * iw + b * w) >> 8));
  };
  Walk(pD, pS, n, kStep);
}

// --- The filtered stretch into RGB565, as rows -------------------------------
// The two steps of the bilinear sample (see ZelmStretch_MixRows) for the
// sources the RGB565 destination stretches: the horizontal mixes of one
// source row into 32-bit words, then the vertical mix of two such rows and
// its store. Words of an RGB565 source hold the widened channels mixed by
// the rounded weight (fx + 1) & 0x1FE out of 256 in bits 16-23 (red), 8-15
// (green) and 0-7 (blue), and in bits 24-31 the A8 coverage mixed by the raw
// fx (BS_A8), or 0xFF where either pixel of the pair equals the colour key
// (BS_KEY). Words of an ARGB32 source are its channels mixed by fx >> 1. The
// right neighbour of a column is the next pixel in memory, or the pixel
// itself where that would lie behind pLast (pALast for the coverage).
enum BilinearSource { BS_OPAQUE, BS_KEY, BS_A8 };
void BilinearColumns565(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx,
                        const uint8_t* pFx, size_t n, const uint16_t* pLast, const uint8_t* pALast,
                        BilinearSource eSource, uint16_t usKey);
// The vertical step of RGB565 words by the rounded weight of fy (the
// coverage by the raw fy), packed by truncation, and stored into pD: BS_OPAQUE
// stores the pixel at global alpha 255 and mixes it in by the global alpha
// otherwise; BS_KEY does the same where neither row's pair was keyed and
// leaves the pixel elsewhere; BS_A8 mixes it in by the coverage, scaled by
// the global alpha with rounded division below 255.
void BilinearRows565(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                     BilinearSource eSource, uint8_t ubAlpha);
// The vertical step of ARGB32 words by fy >> 1, the colour packed by
// truncation: bOwnAlpha mixes it in by its alpha (scaled by the global alpha
// as (a x alpha) >> 8 below 255); otherwise it is stored at global alpha 255
// and mixed in by the global alpha below.
void BilinearRowsARGB32(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                        bool bOwnAlpha, uint8_t ubAlpha);
// The two rows above where every word of the upper row is uiTop and every
// word of the lower uiBottom: the same pixels, written as a fill or a blend
// of one colour.
void BilinearConst565(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, BilinearSource eSource,
                      uint8_t ubAlpha);
void BilinearConstARGB32(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, bool bOwnAlpha,
                         uint8_t ubAlpha);
// The rows above written into uiRows rows, uiPitch bytes apart, where both
// rows of words are pH (the pixels of each column alike down the rows): as
// columns, rectangles of one pixel and rows.
void BilinearBlock565(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n,
                      BilinearSource eSource, uint8_t ubAlpha);
void BilinearBlockARGB32(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, bool bOwnAlpha,
                         uint8_t ubAlpha);

}  // namespace ZelmRGB565Rows

#endif
