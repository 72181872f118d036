// The arithmetic of the 32-bit destinations' row loops (see Zelm_ARGB32Rows.h),
// written over a vector width ZELM_ROWS32_BYTES (ZELM_ROWS32_X86: 1 for SSE2,
// 2 for AVX2, 0 for no x86 instructions). Included only by
// Zelm_ARGB32Rows.cpp, once for each instruction set it compiles the rows for,
// each time inside a namespace of its own; so it has no include guard.
//
// The two mixes of the 32-bit formats, exactly as the pixel access computes
// them one pixel at a time:
//   Mix7: the pixel access's MixLinear, c1 + floor((c2 - c1) x k / 128) with
//         k = w >> 1 on each colour channel (a signed 16-bit product: the
//         arithmetic shift is the floor), alpha w + div255((255 - w) x a1);
//   Mix8: ZelmBlit_MixLinear, (c1 x (256 - w) + c2 x w) >> 8 on each colour
//         channel (the same number as c1 + floor((c2 - c1) x w / 256), below
//         2^16), the same alpha, and c2 itself at w = 255.
// A product of two bytes is taken in the 16-bit half of a 32-bit lane whose
// other half is 0, so the multiplication of 16-bit lanes gives it exactly.
// A group whose weights are all 0 is skipped; a row end that is no whole
// group is the last whole group worked on copies (see Walk).


typedef uint16_t V __attribute__((vector_size(ZELM_ROWS32_BYTES)));
typedef int16_t VS __attribute__((vector_size(ZELM_ROWS32_BYTES)));
typedef uint32_t VW __attribute__((vector_size(ZELM_ROWS32_BYTES)));
typedef uint32_t VWU __attribute__((vector_size(ZELM_ROWS32_BYTES), aligned(1), may_alias));
enum { N = ZELM_ROWS32_BYTES / 4, WORDS64 = ZELM_ROWS32_BYTES / 8 };

inline VW Load(const uint32_t* p) { return *reinterpret_cast<const VWU*>(p); }
inline void Store(uint32_t* p, VW v) { *reinterpret_cast<VWU*>(p) = v; }
inline VW Splat(uint32_t x) { return VW{} + x; }
// N coverage bytes, one a lane.
// (GCC builds the conversion of a byte vector lane by lane; on x86 one
// zero-extension instruction does it.)
inline VW LoadBytes(const uint8_t* p) {
#if ZELM_ROWS32_X86 == 2
  return (VW)_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
#elif ZELM_ROWS32_X86 == 1
  int32_t i;
  std::memcpy(&i, p, sizeof i);
  const __m128i z = _mm_setzero_si128();
  return (VW)_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(i), z), z);
#else
  typedef uint8_t VBN __attribute__((vector_size(N)));
  VBN v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_convertvector(v, VW);
#endif
}
inline bool AnyBits(VW v) {
  uint64_t a[WORDS64];
  std::memcpy(a, &v, sizeof a);
  uint64_t u = 0;
  for (int i = 0; i < WORDS64; ++i) u |= a[i];
  return u != 0;
}
inline bool AllZero(VW v) { return !AnyBits(v); }
inline VW Select(VW m, VW a, VW b) { return (a & m) | (b & ~m); }

// A pixel word seen as two 16-bit lanes holds blue and red in the low bytes
// (Even) and green and alpha in the high bytes (Odd); the channels are
// worked on in these lanes, four pixels at once, with no shuffling.
inline V Even(VW x) { return (V)x & 0x00FF; }
inline V Odd(VW x) { return (V)x >> 8; }
inline VW Join(V e, V o) { return (VW)(e | (o << 8)); }
// A value below 2^16 in both 16-bit lanes of its pixel.
inline V Both(VW x) { return (V)(x | (x << 16)); }
// a x b for lanes below 2^16 whose product stays below 2^16.
inline VW Mul16(VW a, VW b) { return (VW)((V)a * (V)b); }
// floor(t / 255) for a product of two bytes.
inline VW Div255(VW t) { return (t + (t >> 8) + 1) >> 8; }
// The alpha of both mixes: w + div255((255 - w) x the destination's alpha).
inline VW MixedAlpha(VW d, VW w) { return (w + Div255(Mul16(Splat(255) - w, d >> 24))) << 24; }

// The pixel access's MixLinear of d toward s by w (0-255 a lane); with
// tAlpha the alpha of the mix, else a top byte of 0 (RGB32).
template <bool tAlpha>
inline VW Mix7(VW d, VW s, VW w) {
  const VS k = (VS)Both(w >> 1);
  const VS de = (VS)Even(d), dodd = (VS)Odd(d);
  const VS re = de + ((((VS)Even(s) - de) * k) >> 7);
  const VS ro = dodd + ((((VS)Odd(s) - dodd) * k) >> 7);
  const VW c = Join((V)re, (V)ro) & 0x00FFFFFFu;
  return tAlpha ? (c | MixedAlpha(d, w)) : c;
}

// ZelmBlit_MixLinear of d toward the colour c by w (0-254 a lane; the caller
// puts the colour itself where w is 255).
inline VW Mix8(VW d, VW c, VW w) {
  const V wv = Both(w), iw = 256 - wv;
  const V re = (Even(d) * iw + Even(c) * wv) >> 8;
  const V ro = (Odd(d) * iw + Odd(c) * wv) >> 8;
  return (Join(re, ro) & 0x00FFFFFFu) | MixedAlpha(d, w);
}

// The weight of a coverage m at a global alpha ga: m at 255, else
// m x ga / 255 rounded as the blits round it.
template <bool tOpaque>
inline VW Weight(VW m, uint32_t ga) {
  return tOpaque ? m : Div255(Mul16(m, Splat(ga)));
}

// Runs kStep(pD, pA, pB) over n pixels in steps of N. A row end that is no
// whole step is the step over the last N pixels, worked on copies taken
// before anything of the row was stored: its pixels shared with the step
// before it come out the same from both (every pixel depends on its own
// values alone), so no pixel is mixed twice. A row shorter than a step works
// on zero-padded copies (padding weights are 0).
template <class tA, class tB, class tStep>
inline void Walk(uint32_t* pD, const tA* pA, const tB* pB, size_t n, tStep kStep) {
  if (n >= N) {
    const size_t last = n - N;
    size_t i = 0;
    for (; i + N <= last; i += N) kStep(pD + i, pA + i, pB + i);
    if (i == last) {
      kStep(pD + i, pA + i, pB + i);
      return;
    }
    uint32_t d[N];
    tA a[N];
    tB b[N];
    std::memcpy(d, pD + last, sizeof d);
    std::memcpy(a, pA + last, sizeof a);
    std::memcpy(b, pB + last, sizeof b);
    kStep(pD + i, pA + i, pB + i);
    kStep(d, static_cast<const tA*>(a), static_cast<const tB*>(b));
    std::memcpy(pD + last, d, sizeof d);
    return;
  }
  uint32_t d[N] = {};
  tA a[N] = {};
  tB b[N] = {};
  for (size_t k = 0; k < n; ++k) {
    std::memcpy(d + k, pD + k, sizeof(uint32_t));
    std::memcpy(a + k, pA + k, sizeof(tA));
    std::memcpy(b + k, pB + k, sizeof(tB));
  }
  kStep(d, static_cast<const tA*>(a), static_cast<const tB*>(b));
  for (size_t k = 0; k < n; ++k) std::memcpy(pD + k, d + k, sizeof(uint32_t));
}

// Coverage of N pixels: the alpha byte of 32-bit words or A8 bytes.
inline VW Coverage(const uint32_t* p) { return Load(p) >> 24; }
inline VW Coverage(const uint8_t* p) { return LoadBytes(p); }

// The source s mixed into d by the pixel access's MixLinear with the
// coverage m of pM (32-bit words' alpha or A8 bytes) as weight at global
// alpha 255 (tOpaque), else m x ga / 255; a weight of 0 leaves the pixel.
// tAlpha: ARGB32 destination, else RGB32 (top byte 0 where mixed).
template <bool tAlpha, bool tOpaque, class tMask>
inline void BlendBy(uint32_t* pD, const uint32_t* pS, const tMask* pM, size_t n, uint8_t ga) {
  Walk(pD, pS, pM, n, [ga](uint32_t* p, const uint32_t* s, const tMask* m) {
    const VW w = Weight<tOpaque>(Coverage(m), ga);
    if (AllZero(w)) return;
    const VW d = Load(p);
    const VW r = Mix7<tAlpha>(d, Load(s), w);
    Store(p, tAlpha ? r : Select((VW)(w == 0), d, r));
  });
}

// The colour c through A8 coverage by ZelmBlit_MixLinear: weight m at
// global alpha 255 (tOpaque), else m x ga / 255; 0 leaves the pixel, 255
// stores the colour word. With tOpaqueDest the destination's top byte reads
// as 255 (an RGB32 destination), so the mixed pixels come out opaque.
template <bool tOpaqueDest, bool tOpaque>
inline void ColourBy(uint32_t* pD, const uint8_t* pM, size_t n, uint32_t c, uint8_t ga) {
  const VW vc = Splat(c);
  Walk(pD, pM, pM, n, [&](uint32_t* p, const uint8_t* m, const uint8_t*) {
    const VW m8 = LoadBytes(m);
    if (AllZero(m8)) return;
    if (tOpaque && AllZero(m8 ^ 255u)) {
      Store(p, vc);
      return;
    }
    const VW w = Weight<tOpaque>(m8, ga);
    const VW d = Load(p);
    const VW r = Select((VW)(w == 255), vc, Mix8(tOpaqueDest ? (d | 0xFF000000u) : d, vc, w));
    // Weight 0 mixes d into itself, except for the top byte read as 255.
    Store(p, tOpaqueDest ? Select((VW)(w == 0), d, r) : r);
  });
}

// d toward the colour c by a (1-254) by ZelmBlit_MixLinear: a translucent
// fill. tOpaqueDest as for ColourBy.
template <bool tOpaqueDest>
inline void FillBlend(uint32_t* pD, size_t n, uint32_t c, uint8_t a) {
  const VW vc = Splat(c), w = Splat(a);
  Walk(pD, pD, pD, n, [&](uint32_t* p, const uint32_t*, const uint32_t*) {
    const VW d = Load(p);
    Store(p, Mix8(tOpaqueDest ? (d | 0xFF000000u) : d, vc, w));
  });
}

// Each channel of a moved toward b by k (0-127, both 16-bit lanes of its
// pixel), c1 + floor((c2 - c1) x k / 128) on all four channels: the steps of
// the bilinear mix.
inline VW Lerp7All(VW a, VW b, VS k) {
  const VS ae = (VS)Even(a), ao = (VS)Odd(a);
  const VS re = ae + ((((VS)Even(b) - ae) * k) >> 7);
  const VS ro = ao + ((((VS)Odd(b) - ao) * k) >> 7);
  return Join((V)re, (V)ro);
}

// The horizontal step of the bilinear mix for one source row: column c mixes
// pRow[ox_c] toward its right neighbour by fx_c >> 1. The right neighbour is
// the next word in memory, or the pixel itself where that would lie behind
// pLast, the last word of the source's pixels.
inline void BilinearColumns(uint32_t* pH, const uint32_t* pRow, const int32_t* pOx, const uint8_t* pFx, size_t n,
                            const uint32_t* pLast) {
  size_t i = 0;
  for (; i + N <= n; i += N) {
    VW a, b;
    for (int j = 0; j < N; ++j) {
      const uint32_t* p = pRow + pOx[i + j];
      a[j] = p[0];
      b[j] = p < pLast ? p[1] : p[0];
    }
    Store(pH + i, Lerp7All(a, b, (VS)Both(LoadBytes(pFx + i) >> 1)));
  }
  for (; i < n; ++i) {
    const uint32_t* p = pRow + pOx[i];
    VW a = Splat(p[0]), b = Splat(p < pLast ? p[1] : p[0]);
    const VW r = Lerp7All(a, b, (VS)(V{} + static_cast<uint16_t>(pFx[i] >> 1)));
    pH[i] = r[0];
  }
}

// The vertical step: every channel of pTop moved toward pBottom by fy >> 1,
// stored at pD.
inline void BilinearRows(uint32_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy) {
  const VS k = (VS)(V{} + static_cast<uint16_t>(fy >> 1));
  Walk(pD, pTop, pBottom, n,
       [k](uint32_t* p, const uint32_t* t, const uint32_t* b) { Store(p, Lerp7All(Load(t), Load(b), k)); });
}
