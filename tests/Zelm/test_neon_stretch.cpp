// The stretch loops of the firmware build's loop table and their clip
// entries. Every one of the 30 loops is run over a few sampling geometries
// (enlarging, shrinking, a source rectangle ending at the buffer's last
// column, a start past the end) and checked pixel by pixel against sampling,
// bilinear fractions and blends written out here channel by channel. Source
// buffers are exactly as large as their pixels, so a read past the source
// rectangle's end is caught by the address sanitizer. The clip entries are
// checked against the frame (start, steps, clipped size) computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "neonloops.h"

#ifndef ONDRIVEL_FIRMWARE

TEST(NeonStretch, DesktopBuildHasNoStretchTable) {
#ifdef NEONLOOPS_STRETCH
  FAIL() << "the desktop build declares the stretch loops";
#endif
  SUCCEED();
}

#else

namespace {

// --- Independent model --------------------------------------------------------------

int NeonStretchFloorDiv(int v, int d) { return static_cast<int>(std::floor(static_cast<double>(v) / d)); }
uint32_t NeonStretchRefE(uint32_t x) { return x + (x & 1); }
int NeonStretchField(uint32_t v, int iShift, int iBits) {
  return static_cast<int>((v >> iShift) & ((1u << iBits) - 1));
}

struct Channel {
  int iShift, iBits;
};
const std::vector<Channel> k565 = {{11, 5}, {5, 6}, {0, 5}};
const std::vector<Channel> k8888 = {{0, 8}, {8, 8}, {16, 8}, {24, 8}};
const std::vector<Channel> k8 = {{0, 8}};

uint32_t NeonStretchRefW(uint32_t p) {
  const int r = NeonStretchField(p, 11, 5), g = NeonStretchField(p, 5, 6), b = NeonStretchField(p, 0, 5);
  return 0xFF000000u | static_cast<uint32_t>((r * 8 + r % 8) << 16 | (g * 4 + g % 4) << 8 | (b * 8 + b % 8));
}
uint32_t NeonStretchRefT(uint32_t c) {
  return static_cast<uint32_t>((NeonStretchField(c, 16, 8) / 8) << 11 | (NeonStretchField(c, 8, 8) / 4) << 5 |
                               (NeonStretchField(c, 0, 8) / 8));
}
uint32_t NeonStretchRefO(uint32_t c) { return 0xFF000000u | (c & 0xFFFFFFu); }
// Each channel moved from p0 toward p1 by f / 2^bits.
uint32_t NeonStretchLerp(const std::vector<Channel>& ch, uint32_t p0, uint32_t p1, int f, int iFracBits) {
  uint32_t out = 0;
  for (const Channel& c : ch) {
    const int x0 = NeonStretchField(p0, c.iShift, c.iBits), x1 = NeonStretchField(p1, c.iShift, c.iBits);
    out |= static_cast<uint32_t>(x0 + NeonStretchFloorDiv(f * (x1 - x0), 1 << iFracBits)) << c.iShift;
  }
  return out;
}
uint32_t NeonStretchRefK6(uint32_t d, uint32_t c, int w) { return NeonStretchLerp(k565, d, c, w, 6); }
uint32_t NeonStretchRefK8(uint32_t d, uint32_t c, int w) { return NeonStretchLerp(k8888, d, c, w, 8); }
uint32_t NeonStretchRefKZ(uint32_t d, uint32_t s, int w) {
  const int x[3] = {NeonStretchField(d, 11, 5) * 8, NeonStretchField(d, 5, 6) * 4, NeonStretchField(d, 0, 5) * 8};
  const int xs[3] = {NeonStretchField(s, 16, 8), NeonStretchField(s, 8, 8), NeonStretchField(s, 0, 8)};
  int r[3];
  for (int k = 0; k < 3; ++k) r[k] = x[k] + NeonStretchFloorDiv(w * (xs[k] - x[k]), 256);
  return static_cast<uint32_t>((r[0] / 8) << 11 | (r[1] / 4) << 5 | (r[2] / 8));
}
int E(int x) { return static_cast<int>(NeonStretchRefE(static_cast<uint32_t>(x))); }
int A(uint32_t c) { return static_cast<int>(c >> 24); }

// Fraction of a 16.16 position: 5 bits, 6 bits (of the fraction word) or 8 bits.
int Frac(uint32_t uiPos, int iBits) {
  if (iBits == 5) return static_cast<int>((uiPos >> 11) & 31);
  if (iBits == 6) return static_cast<int>((uiPos & 0xFFFF) >> 10);
  return static_cast<int>((uiPos >> 8) & 255);
}

struct Image {
  std::vector<uint8_t> kBytes;
  Zov_UInt uiPitch = 0;
  int iBytes = 0;
  const std::vector<uint8_t>* pkLive = nullptr;  // bytes read in place of kBytes
  uint32_t At(uint32_t uiCol, uint32_t uiRow) const {
    const std::vector<uint8_t>& rkBytes = pkLive ? *pkLive : kBytes;
    const size_t o = static_cast<size_t>(uiRow) * uiPitch + static_cast<size_t>(uiCol) * iBytes;
    EXPECT_LE(o + iBytes, rkBytes.size()) << "the model itself read outside the source";
    uint32_t v = 0;
    if (o + iBytes <= rkBytes.size()) std::memcpy(&v, &rkBytes[o], iBytes);
    return v;
  }
};

// Exactly uiW x uiH pixels, no slack after the last one; values hit the ends.
Image MakeImage(std::mt19937& rng, Zov_UInt uiW, Zov_UInt uiH, int iBytes) {
  Image k;
  k.iBytes = iBytes;
  k.uiPitch = uiW * iBytes;
  k.kBytes.resize(static_cast<size_t>(k.uiPitch) * uiH);
  for (size_t i = 0; i < k.kBytes.size(); ++i) {
    const uint32_t v = rng();
    k.kBytes[i] = static_cast<uint8_t>((v & 7) == 0 ? 0 : (v & 7) == 1 ? 255 : v >> 8);
  }
  return k;
}

struct Geometry {
  const char* pszName;
  Zov_UInt w, h, sx, sy, stx, sty, ex, ey;
  Zov_UInt uiSrcW, uiSrcH;  // the source buffer's size in pixels
};

const Geometry kGeometries[] = {
    // Two columns enlarged to four: step 0x8000, fractions 0 and 16 of 32,
    // then the last column; the buffer has no third column.
    {"2 to 4", 4, 3, 0, 0, 0x8000, 0x5555, 2, 2, 2, 2},
    // Shrinking from an inner rectangle with fractional starts.
    {"shrink", 3, 4, (2u << 16) + 0x1357, (1u << 16) + 0x0ACE, 0x24924, 0x1C000, 11, 8, 12, 9},
    // Enlarging a rectangle that ends at the buffer's last column and row.
    {"edge", 8, 5, 2u << 16, (1u << 16) + 0x8000, 0x6000, 0x4000, 5, 4, 5, 4},
    // The last sample would pass end x: nothing is drawn.
    {"past end", 4, 2, 0, 0, 0x10000, 0x10000, 3, 2, 3, 2},
    // A zero step keeps the start column; at the last column it has no
    // right neighbour and mixes vertically only.
    {"zero step at edge", 3, 2, 3u << 16, 0x8000, 0, 0x4000, 4, 2, 4, 2},
};

enum NeonStretchKind {
  STRETCH,
  STRETCH_AG,
  NEON_STRETCH_SRCA,
  NEON_STRETCH_SRCA_AG,
  NEON_STRETCH_COLOR,
  NEON_STRETCH_COLOR_AG
};
typedef void (*AnyFn)();
template <class F>
AnyFn NeonStretchAny(F* p) {
  return reinterpret_cast<AnyFn>(p);
}
// d: destination pixel, v: sample (nearest) or interpolated colour, m: map or
// mask value, a: global alpha, c: colour.
typedef std::function<uint32_t(uint32_t d, uint32_t v, int m, int a, uint32_t c)> Store;

struct NeonStretchCase {
  const char* pszName;
  NeonStretchKind eKind;
  bool bBilinear;
  int iDstBytes, iSrcBytes;
  int iFracBits;  // of the colour (or mask) source
  AnyFn pfnLoop, pfnClip;
  Store kStore;
};

const std::vector<Channel>& ChannelsOf(int iBytes) { return iBytes == 2 ? k565 : iBytes == 4 ? k8888 : k8; }

// Expected destination: rows and columns sampled at sx + i * step, bilinear
// columns past n repeating the last source column; the destination's first
// pixel at byte uiAt of d0. With bInPlace the destination is the source
// itself (d0 the source's bytes, uiDP its pitch): every pixel reads the
// source as it is when the pixel is drawn, row by row and left to right.
std::vector<uint8_t> Expect(const NeonStretchCase& k, const Geometry& g, const Image& src, const Image* pMap,
                            const std::vector<uint8_t>& d0, Zov_UInt uiDP, int a, uint32_t c, size_t uiAt = 0,
                            bool bInPlace = false) {
  std::vector<uint8_t> d = d0;
  Image kLive;
  kLive.uiPitch = src.uiPitch;
  kLive.iBytes = src.iBytes;
  kLive.pkLive = &d;
  const Image& rkSrc = bInPlace ? kLive : src;
  if ((static_cast<uint64_t>(g.sx) + static_cast<uint64_t>(g.w) * g.stx) >> 16 > g.ex) return d;
  Zov_UInt n = g.w;
  if (g.stx == 0) {
    n = g.w;
  } else if (g.ex - 1 <= (g.sx >> 16)) {
    n = 0;
  } else if (g.ex - 1 <= ((g.sx + g.w * g.stx) >> 16)) {
    n = static_cast<Zov_UInt>(static_cast<float>(((g.ex - 1) << 16) - g.sx) / static_cast<float>(g.stx));
    if (n > g.w) n = g.w;
  }
  // No sample reaches end x: a column whose right neighbour is end x mixes
  // vertically only.
  while (n > 0 && ((g.sx + (n - 1) * g.stx) >> 16) + 1 >= g.ex) --n;
  const std::vector<Channel>& ch = ChannelsOf(k.iSrcBytes);
  for (Zov_UInt j = 0; j < g.h; ++j) {
    const uint32_t py = g.sy + j * g.sty, r0 = py >> 16, r1 = r0 + 1 < g.ey ? r0 + 1 : r0;
    for (Zov_UInt i = 0; i < g.w; ++i) {
      const uint32_t px = g.sx + i * g.stx;
      uint32_t v;
      int m = 0;
      if (!k.bBilinear) {
        v = rkSrc.At(px >> 16, r0);
        if (pMap) m = static_cast<int>(pMap->At(px >> 16, r0));
      } else if (i < n) {
        const uint32_t q = px >> 16;
        const int fx = Frac(px, k.iFracBits), fy = Frac(py, k.iFracBits);
        v = NeonStretchLerp(ch, NeonStretchLerp(ch, rkSrc.At(q, r0), rkSrc.At(q + 1, r0), fx, k.iFracBits),
                 NeonStretchLerp(ch, rkSrc.At(q, r1), rkSrc.At(q + 1, r1), fx, k.iFracBits), fy, k.iFracBits);
        if (pMap)
          m = static_cast<int>(NeonStretchLerp(
              k8, NeonStretchLerp(k8, pMap->At(q, r0), pMap->At(q + 1, r0), Frac(px, 8), 8),
              NeonStretchLerp(k8, pMap->At(q, r1), pMap->At(q + 1, r1), Frac(px, 8), 8), Frac(py, 8), 8));
      } else {
        v = NeonStretchLerp(ch, rkSrc.At(g.ex - 1, r0), rkSrc.At(g.ex - 1, r1), Frac(py, k.iFracBits), k.iFracBits);
        if (pMap)
          m = static_cast<int>(NeonStretchLerp(k8, pMap->At(g.ex - 1, r0), pMap->At(g.ex - 1, r1), Frac(py, 8), 8));
      }
      if (k.eKind == NEON_STRETCH_COLOR || k.eKind == NEON_STRETCH_COLOR_AG) m = static_cast<int>(v);
      uint32_t dv = 0;
      uint8_t* q = &d[uiAt + j * uiDP + i * k.iDstBytes];
      std::memcpy(&dv, q, k.iDstBytes);
      const uint32_t out = k.kStore(dv, v, m, a, c);
      std::memcpy(q, &out, k.iDstBytes);
    }
  }
  return d;
}

void RunLoop(const NeonStretchCase& k, void* d, const Image& src, const Image& map, Zov_UInt uiDP, Zov_UInt w,
             Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_UInt stx, Zov_UInt sty, Zov_UInt ex, Zov_UInt ey, int a,
             uint32_t c) {
  const void* s = src.kBytes.data();
  const Zov_UByte ub = static_cast<Zov_UByte>(a);
  switch (k.eKind) {
    case STRETCH:
      reinterpret_cast<neonloops_stretch_t*>(k.pfnLoop)(d, s, uiDP, src.uiPitch, w, h, sx, sy, stx, sty, ex, ey);
      break;
    case STRETCH_AG:
      reinterpret_cast<neonloops_stretch_ag_t*>(k.pfnLoop)(d, s, uiDP, src.uiPitch, w, h, sx, sy, stx, sty, ex, ey, ub);
      break;
    case NEON_STRETCH_SRCA:
      reinterpret_cast<neonloops_stretchsrca_t*>(k.pfnLoop)(d, s, map.kBytes.data(), uiDP, src.uiPitch, map.uiPitch, w,
                                                            h, sx, sy, stx, sty, ex, ey);
      break;
    case NEON_STRETCH_SRCA_AG:
      reinterpret_cast<neonloops_stretchsrca_ag_t*>(k.pfnLoop)(d, s, map.kBytes.data(), uiDP, src.uiPitch, map.uiPitch,
                                                               w, h, sx, sy, stx, sty, ex, ey, ub);
      break;
    case NEON_STRETCH_COLOR:
      reinterpret_cast<neonloops_stretchcolor_t*>(k.pfnLoop)(d, s, uiDP, src.uiPitch, w, h, sx, sy, stx, sty, ex, ey,
                                                             c);
      break;
    case NEON_STRETCH_COLOR_AG:
      reinterpret_cast<neonloops_stretchcolor_ag_t*>(k.pfnLoop)(d, s, uiDP, src.uiPitch, w, h, sx, sy, stx, sty, ex, ey,
                                                                c, ub);
      break;
  }
}

struct ClipArgs {
  Zov_Int x, y;
  Zov_UInt dw, dh, sw, sh;
  uint16_t srcx, srcy;
  Zov_UInt cw, ch;
};

void RunClip(const NeonStretchCase& k, void* d, const Image& src, const Image& map, Zov_UInt uiDP, const ClipArgs& r,
             int a, uint32_t c) {
  const void* s = src.kBytes.data();
  const Zov_UByte ub = static_cast<Zov_UByte>(a);
  switch (k.eKind) {
    case STRETCH:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretch)>(k.pfnClip)(d, s, uiDP, src.uiPitch, r.x, r.y, r.dw, r.dh,
                                                                         r.sw, r.sh, r.srcx, r.srcy, r.cw, r.ch);
      break;
    case STRETCH_AG:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretch_ag)>(k.pfnClip)(
          d, s, uiDP, src.uiPitch, r.x, r.y, r.dw, r.dh, r.sw, r.sh, r.srcx, r.srcy, r.cw, r.ch, ub);
      break;
    case NEON_STRETCH_SRCA:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretchsrca)>(k.pfnClip)(d, s, map.kBytes.data(), uiDP, src.uiPitch,
                                                                             map.uiPitch, r.x, r.y, r.dw, r.dh, r.sw,
                                                                             r.sh, r.srcx, r.srcy, r.cw, r.ch);
      break;
    case NEON_STRETCH_SRCA_AG:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretchsrca_ag)>(k.pfnClip)(
          d, s, map.kBytes.data(), uiDP, src.uiPitch, map.uiPitch, r.x, r.y, r.dw, r.dh, r.sw, r.sh, r.srcx, r.srcy,
          r.cw, r.ch, ub);
      break;
    case NEON_STRETCH_COLOR:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretchcolor)>(k.pfnClip)(
          d, s, uiDP, src.uiPitch, r.x, r.y, r.dw, r.dh, r.sw, r.sh, r.srcx, r.srcy, r.cw, r.ch, c);
      break;
    case NEON_STRETCH_COLOR_AG:
      reinterpret_cast<void (*)(NEONLOOPS_CLIP_ARGS_stretchcolor_ag)>(k.pfnClip)(
          d, s, uiDP, src.uiPitch, r.x, r.y, r.dw, r.dh, r.sw, r.sh, r.srcx, r.srcy, r.cw, r.ch, c, ub);
      break;
  }
}

std::vector<NeonStretchCase> StretchCases() {
  auto wBlit = [](int a) { return (a + 1) / 4; };
  auto wMask = [](int m) { return (m / 4 + 1) / 2 * 2; };
  auto k6 = [=](uint32_t d, uint32_t v, int, int a, uint32_t) { return NeonStretchRefK6(d, v, wBlit(a)); };
  auto copy = [](uint32_t, uint32_t v, int, int, uint32_t) { return v; };
  auto w = [](uint32_t, uint32_t v, int, int, uint32_t) { return NeonStretchRefW(v); };
  auto wAg = [](uint32_t d, uint32_t v, int, int a, uint32_t) { return NeonStretchRefK8(d, NeonStretchRefW(v), E(a)); };
  auto t = [](uint32_t, uint32_t v, int, int, uint32_t) { return NeonStretchRefT(v); };
  auto wMap = [](uint32_t, uint32_t v, int m, int, uint32_t) {
    return (NeonStretchRefW(v) & 0xFFFFFFu) | static_cast<uint32_t>(m) << 24;
  };
  auto wMapAg = [](uint32_t d, uint32_t v, int m, int a, uint32_t) {
    return NeonStretchRefK8(d, NeonStretchRefW(v), E(E(a) * m / 256));
  };
  auto map565 = [=](uint32_t d, uint32_t v, int m, int a, uint32_t) {
    return NeonStretchRefK6(d, v, wBlit(E(a) * m / 256));
  };
  auto c8 = [](uint32_t d, uint32_t, int m, int, uint32_t c) { return NeonStretchRefK8(d, c, E(m)); };
  auto c8Ag = [](uint32_t d, uint32_t, int m, int a, uint32_t c) { return NeonStretchRefK8(d, c, E(E(a) * m / 256)); };
#define L(name) NeonStretchAny(neonloops_##name), NeonStretchAny(&neonloops_##name##_clip)
  return {
      {"nearest_rgb565_rgb565", STRETCH, false, 2, 2, 5, L(stretchblit_nearest_rgb565_rgb565), copy},
      {"nearest_rgb565_rgb565_ag", STRETCH_AG, false, 2, 2, 5, L(stretchblit_nearest_rgb565_rgb565_ag), k6},
      {"bilinear_rgb565_rgb565", STRETCH, true, 2, 2, 5, L(stretchblit_bilinear_rgb565_rgb565), copy},
      {"bilinear_rgb565_rgb565_ag", STRETCH_AG, true, 2, 2, 5, L(stretchblit_bilinear_rgb565_rgb565_ag), k6},
      {"nearest_argb32_rgb565", STRETCH, false, 4, 2, 5, L(stretchblit_nearest_argb32_rgb565), w},
      {"nearest_argb32_rgb565_ag", STRETCH_AG, false, 4, 2, 5, L(stretchblit_nearest_argb32_rgb565_ag), wAg},
      {"bilinear_argb32_rgb565", STRETCH, true, 4, 2, 5, L(stretchblit_bilinear_argb32_rgb565), w},
      {"bilinear_argb32_rgb565_ag", STRETCH_AG, true, 4, 2, 5, L(stretchblit_bilinear_argb32_rgb565_ag), wAg},
      {"nearest_rgb565_argb32", STRETCH, false, 2, 4, 8, L(stretchblit_nearest_rgb565_argb32), t},
      {"nearest_rgb565_argb32_as_ag", STRETCH_AG, false, 2, 4, 8, L(stretchblit_nearest_rgb565_argb32_as_ag),
       [](uint32_t d, uint32_t v, int, int a, uint32_t) { return NeonStretchRefKZ(d, v, E(E(a) * A(v) / 256)); }},
      {"bilinear_rgb565_argb32", STRETCH, true, 2, 4, 8, L(stretchblit_bilinear_rgb565_argb32), t},
      {"bilinear_rgb565_argb32_as_ag", STRETCH_AG, true, 2, 4, 8, L(stretchblit_bilinear_rgb565_argb32_as_ag),
       [](uint32_t d, uint32_t v, int, int a, uint32_t) { return NeonStretchRefKZ(d, v, E(a) * A(v) / 256); }},
      {"nearest_argb32_argb32", STRETCH, false, 4, 4, 8, L(stretchblit_nearest_argb32_argb32), copy},
      {"nearest_argb32_argb32_as_ag", STRETCH_AG, false, 4, 4, 8, L(stretchblit_nearest_argb32_argb32_as_ag),
       [](uint32_t d, uint32_t v, int, int a, uint32_t) {
         return NeonStretchRefK8(d, NeonStretchRefO(v), E(E(a) * A(v) / 256));
       }},
      {"bilinear_argb32_argb32", STRETCH, true, 4, 4, 8, L(stretchblit_bilinear_argb32_argb32), copy},
      {"bilinear_argb32_argb32_as_ag", STRETCH_AG, true, 4, 4, 8, L(stretchblit_bilinear_argb32_argb32_as_ag),
       [](uint32_t d, uint32_t v, int, int a, uint32_t) {
         return NeonStretchRefK8(d, NeonStretchRefO(v), E(a) * A(v) / 256);
       }},
      {"nearest_rgb565_rgb565a8_as_ag", NEON_STRETCH_SRCA_AG, false, 2, 2, 5,
       L(stretchblit_nearest_rgb565_rgb565a8_as_ag), map565},
      {"bilinear_rgb565_rgb565a8_as_ag", NEON_STRETCH_SRCA_AG, true, 2, 2, 6,
       L(stretchblit_bilinear_rgb565_rgb565a8_as_ag), map565},
      {"nearest_argb32_rgb565a8", NEON_STRETCH_SRCA, false, 4, 2, 5, L(stretchblit_nearest_argb32_rgb565a8), wMap},
      {"nearest_argb32_rgb565a8_as_ag", NEON_STRETCH_SRCA_AG, false, 4, 2, 5,
       L(stretchblit_nearest_argb32_rgb565a8_as_ag), wMapAg},
      {"bilinear_argb32_rgb565a8", NEON_STRETCH_SRCA, true, 4, 2, 5, L(stretchblit_bilinear_argb32_rgb565a8), wMap},
      {"bilinear_argb32_rgb565a8_as_ag", NEON_STRETCH_SRCA_AG, true, 4, 2, 5,
       L(stretchblit_bilinear_argb32_rgb565a8_as_ag), wMapAg},
      {"color_nearest_rgb565_a8", NEON_STRETCH_COLOR, false, 2, 1, 8, L(stretchblitcolor_nearest_rgb565_a8),
       [=](uint32_t d, uint32_t, int m, int, uint32_t c) { return NeonStretchRefK6(d, c, wMask(m)); }},
      {"color_nearest_rgb565_a8_ag", NEON_STRETCH_COLOR_AG, false, 2, 1, 8, L(stretchblitcolor_nearest_rgb565_a8_ag),
       [=](uint32_t d, uint32_t, int m, int a, uint32_t c) { return NeonStretchRefK6(d, c, wBlit(a * m / 256)); }},
      {"color_bilinear_rgb565_a8", NEON_STRETCH_COLOR, true, 2, 1, 8, L(stretchblitcolor_bilinear_rgb565_a8),
       [=](uint32_t d, uint32_t, int m, int, uint32_t c) { return NeonStretchRefK6(d, c, wBlit(m)); }},
      {"color_bilinear_rgb565_a8_ag", NEON_STRETCH_COLOR_AG, true, 2, 1, 8, L(stretchblitcolor_bilinear_rgb565_a8_ag),
       [=](uint32_t d, uint32_t, int m, int a, uint32_t c) { return NeonStretchRefK6(d, c, wBlit(E(a) * m / 256)); }},
      {"color_nearest_argb32_a8", NEON_STRETCH_COLOR, false, 4, 1, 8, L(stretchblitcolor_nearest_argb32_a8), c8},
      {"color_nearest_argb32_a8_ag", NEON_STRETCH_COLOR_AG, false, 4, 1, 8, L(stretchblitcolor_nearest_argb32_a8_ag),
       c8Ag},
      {"color_bilinear_argb32_a8", NEON_STRETCH_COLOR, true, 4, 1, 8, L(stretchblitcolor_bilinear_argb32_a8), c8},
      {"color_bilinear_argb32_a8_ag", NEON_STRETCH_COLOR_AG, true, 4, 1, 8, L(stretchblitcolor_bilinear_argb32_a8_ag),
       c8Ag},
  };
#undef L
}

bool HasAlphaArg(NeonStretchKind e) {
  return e == STRETCH_AG || e == NEON_STRETCH_SRCA_AG || e == NEON_STRETCH_COLOR_AG;
}

// Runs the loop of case k with geometry g over a random destination (slack
// after every row), a random colour and global alpha a; whether it drew what
// its arithmetic gives.
bool DrawsItsArithmetic(std::mt19937& rng, const NeonStretchCase& k, const Geometry& g, const Image& src, const Image& map,
                        int a) {
  const Zov_UInt uiDP = g.w * k.iDstBytes + 4;
  std::vector<uint8_t> d(static_cast<size_t>(uiDP) * g.h);
  for (auto& b : d) b = static_cast<uint8_t>(rng());
  uint32_t c = rng();
  if (k.iDstBytes == 2) c &= 0xFFFF;
  const std::vector<uint8_t> kWant =
      Expect(k, g, src, (k.eKind == NEON_STRETCH_SRCA || k.eKind == NEON_STRETCH_SRCA_AG) ? &map : nullptr, d, uiDP, a, c);
  RunLoop(k, d.data(), src, map, uiDP, g.w, g.h, g.sx, g.sy, g.stx, g.sty, g.ex, g.ey, a, c);
  return d == kWant;
}

class NeonStretch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(neonloops_init(), 1); }
  std::mt19937 m_kRng{0x5743};
};

TEST_F(NeonStretch, EveryLoopSamplesAndBlendsByItsArithmetic) {
  const std::vector<NeonStretchCase> kCases = StretchCases();
  ASSERT_EQ(kCases.size(), 30u);
  for (const NeonStretchCase& k : kCases) {
    for (const Geometry& g : kGeometries) {
      for (int a : {0, 4, 128, 255}) {
        if (!HasAlphaArg(k.eKind) && a != 255) continue;
        const Image src = MakeImage(m_kRng, g.uiSrcW, g.uiSrcH, k.iSrcBytes);
        const Image map = MakeImage(m_kRng, g.uiSrcW, g.uiSrcH, 1);
        ASSERT_TRUE(DrawsItsArithmetic(m_kRng, k, g, src, map, a)) << k.pszName << ", " << g.pszName << ", alpha " << a;
      }
    }
  }
}

// Sources whose rows repeat in bands (and maps whose bands may differ): the
// bilinear loops keep a row's samples for later rows that read the same
// pixels, and the unfiltered ones into RGB565 draw such rows as one block
// (runs of one sample as fills), a nine-patch's strips and centre; the
// pixels still by each loop's arithmetic, enlarged as a strip and a centre,
// and offset and shrunk.
TEST_F(NeonStretch, RowsOfRepeatedPixelsByTheirArithmetic) {
  const Geometry kBanded[] = {
      {"strip", 5, 35, 0, 0, 0x10000, 22 * 65536 / 35, 5, 22, 5, 22},
      {"centre", 66, 35, 0, 0x1234, 22 * 65536 / 66, 22 * 65536 / 35, 22, 22, 22, 22},
      {"offset", 40, 30, (3u << 16) + 0x1234, (2u << 16) + 0x777, 0x5000, 0x3000, 20, 14, 21, 15},
      {"shrunk", 8, 5, 0x8000, 0x4000, 0x23456, 0x2A000, 20, 15, 20, 15},
  };
  // Row y of the image becomes the first row of its band.
  auto kBands = [](Image& rk, Zov_UInt uiH, const std::vector<Zov_UInt>& kStarts) {
    for (Zov_UInt y = 0; y < uiH; ++y)
      std::memcpy(&rk.kBytes[y * rk.uiPitch], &rk.kBytes[kStarts[y] * rk.uiPitch], rk.uiPitch);
  };
  for (const NeonStretchCase& k : StretchCases()) {
    for (const Geometry& g : kBanded) {
      for (int iBands = 0; iBands < 3; ++iBands) {
        Image src = MakeImage(m_kRng, g.uiSrcW, g.uiSrcH, k.iSrcBytes);
        Image map = MakeImage(m_kRng, g.uiSrcW, g.uiSrcH, 1);
        std::vector<Zov_UInt> kStarts(g.uiSrcH), kMapStarts(g.uiSrcH);
        for (Zov_UInt y = 0; y < g.uiSrcH; ++y) {
          kStarts[y] = y == 0 || m_kRng() % 5 == 0 ? y : kStarts[y - 1];
          kMapStarts[y] = iBands == 2 && m_kRng() % 3 == 0 ? y : kStarts[y];
        }
        if (iBands == 0) {
          std::fill(kStarts.begin(), kStarts.end(), 0u);
          std::fill(kMapStarts.begin(), kMapStarts.end(), 0u);
        }
        kBands(src, g.uiSrcH, kStarts);
        kBands(map, g.uiSrcH, kMapStarts);
        ASSERT_TRUE(DrawsItsArithmetic(m_kRng, k, g, src, map, HasAlphaArg(k.eKind) ? 128 : 255))
            << k.pszName << ", " << g.pszName << ", bands " << iBands;
      }
    }
  }
}

// A bitmap stretched onto itself, as a list scrolled and zoomed in place:
// every loop whose source and destination may be one bitmap (RGB565 into
// RGB565, with and without an alpha map, ARGB32 into ARGB32), nearest and
// bilinear, the destination moved from the source rectangle in each
// direction (and not at all), enlarged so that rows repeat, and shrunk.
// Sources of bands of repeated rows, which the loops would otherwise keep
// or draw as blocks: drawn pixel by pixel, each read as the walk finds it.
TEST_F(NeonStretch, OntoItselfEachPixelReadsWhatTheWalkLeft) {
  const Zov_UInt uiW = 26, uiH = 21, uiSX = 9, uiSY = 6, uiSW = 6, uiSH = 4;
  struct Size {
    Zov_UInt w, h;
  };
  const Size kSizes[] = {{9, 8}, {12, 11}, {4, 3}, {6, 4}};
  int iCases = 0;
  for (const NeonStretchCase& k : StretchCases()) {
    if (k.iSrcBytes != k.iDstBytes || k.eKind == NEON_STRETCH_COLOR || k.eKind == NEON_STRETCH_COLOR_AG) continue;
    for (const Size& z : kSizes) {
      for (int oy = -3; oy <= 3; oy += 3) {
        for (int ox = -3; ox <= 3; ox += 3) {
          for (int iTrial = 0; iTrial < 3; ++iTrial) {
            Image buf = MakeImage(m_kRng, uiW, uiH, k.iSrcBytes);
            const Image map = MakeImage(m_kRng, uiW, uiH, 1);
            // Bands of repeated rows.
            for (Zov_UInt y = 1; y < uiH; ++y)
              if (m_kRng() % 3 != 0)
                std::memcpy(&buf.kBytes[y * buf.uiPitch], &buf.kBytes[(y - 1) * buf.uiPitch], buf.uiPitch);
            const Geometry g = {"onto itself", z.w, z.h, uiSX << 16, uiSY << 16, (uiSW << 16) / z.w,
                                (uiSH << 16) / z.h, uiSX + uiSW, uiSY + uiSH, uiW, uiH};
            const size_t uiAt = static_cast<size_t>(static_cast<int>(uiSY) + oy) * buf.uiPitch +
                                static_cast<size_t>(static_cast<int>(uiSX) + ox) * k.iDstBytes;
            const int a = HasAlphaArg(k.eKind) ? (iTrial == 0 ? 255 : 160) : 255;
            const uint32_t c = 0;
            const bool bMap = k.eKind == NEON_STRETCH_SRCA || k.eKind == NEON_STRETCH_SRCA_AG;
            const std::vector<uint8_t> kWant =
                Expect(k, g, buf, bMap ? &map : nullptr, buf.kBytes, buf.uiPitch, a, c, uiAt, true);
            RunLoop(k, buf.kBytes.data() + uiAt, buf, map, buf.uiPitch, g.w, g.h, g.sx, g.sy, g.stx, g.sty, g.ex, g.ey,
                    a, c);
            ASSERT_EQ(buf.kBytes, kWant) << k.pszName << ", " << z.w << "x" << z.h << " moved " << ox << "," << oy
                                         << ", trial " << iTrial;
            ++iCases;
          }
        }
      }
    }
  }
  EXPECT_EQ(iCases, 10 * 4 * 9 * 3);
}

// The frame a clip entry derives: start and steps from the unclipped sizes
// in single precision, the destination rectangle cut to the clip size.
struct Frame {
  bool bDraw;
  Zov_Int x, y;
  Zov_UInt w, h, sx, sy, stx, sty, ex, ey;
};
Frame ExpectFrame(const ClipArgs& r) {
  Frame f{};
  if (r.dw == 0 || r.dh == 0 || r.sw == 0 || r.sh == 0) return f;
  const float fx = static_cast<float>(r.sw) / static_cast<float>(r.dw);
  const float fy = static_cast<float>(r.sh) / static_cast<float>(r.dh);
  f.stx = static_cast<Zov_UInt>(fx * 65536.0f);
  f.sty = static_cast<Zov_UInt>(fy * 65536.0f);
  int64_t x = r.x, y = r.y, w = r.dw, h = r.dh;
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  if (x + w > r.cw) w = static_cast<int64_t>(r.cw) - x;
  if (y + h > r.ch) h = static_cast<int64_t>(r.ch) - y;
  if (w <= 0 || h <= 0) return f;
  f.bDraw = true;
  f.x = static_cast<Zov_Int>(x);
  f.y = static_cast<Zov_Int>(y);
  f.w = static_cast<Zov_UInt>(w);
  f.h = static_cast<Zov_UInt>(h);
  f.sx = static_cast<Zov_UInt>(static_cast<float>(static_cast<Zov_UInt>(r.srcx) << 16) +
                               static_cast<float>(x - r.x) * fx * 65536.0f);
  f.sy = static_cast<Zov_UInt>(static_cast<float>(static_cast<Zov_UInt>(r.srcy) << 16) +
                               static_cast<float>(y - r.y) * fy * 65536.0f);
  f.ex = r.srcx + r.sw;
  f.ey = r.srcy + r.sh;
  return f;
}

TEST_F(NeonStretch, ClipEntriesClipAndDeriveTheirFrame) {
  const ClipArgs kArgs[] = {
      {1, 1, 6, 5, 3, 2, 1, 1, 8, 8},    // inside, enlarged
      {-3, -2, 9, 7, 4, 3, 0, 0, 8, 8},  // cut at left and top: the start moves by 3 x 4/9
      {5, 6, 6, 6, 5, 4, 0, 1, 8, 8},    // cut at right and bottom
      {0, 0, 3, 2, 7, 5, 1, 0, 8, 8},    // shrunk
      {-2, 0, 7, 3, 5, 2, 0, 0, 8, 8},   // bilinear columns limited by the unclipped end
      {8, 0, 4, 4, 2, 2, 0, 0, 8, 8},    // right of the clip rectangle
      {-6, 0, 6, 4, 2, 2, 0, 0, 8, 8},   // left of it
      {0, 0, 0, 4, 2, 2, 0, 0, 8, 8},    // zero destination width
      {0, 0, 4, 4, 0, 2, 0, 0, 8, 8},    // zero source width: reads nothing
      {0, 0, 4, 4, 2, 0, 0, 0, 8, 8},    // zero source height
  };
  const Zov_UInt uiSrcW = 8, uiSrcH = 6, uiClip = 8;
  for (const NeonStretchCase& k : StretchCases()) {
    for (const ClipArgs& r : kArgs) {
      for (int a : {128, 255}) {
        if (!HasAlphaArg(k.eKind) && a != 255) continue;
        // The source buffer ends with the source rectangle where it can.
        const Zov_UInt uiW = std::max<Zov_UInt>(1, std::min<Zov_UInt>(uiSrcW, r.srcx + r.sw));
        const Zov_UInt uiH = std::max<Zov_UInt>(1, std::min<Zov_UInt>(uiSrcH, r.srcy + r.sh));
        const Image src = MakeImage(m_kRng, uiW, uiH, k.iSrcBytes);
        const Image map = MakeImage(m_kRng, uiW, uiH, 1);
        const Zov_UInt uiDP = uiClip * k.iDstBytes + 4;
        std::vector<uint8_t> d(static_cast<size_t>(uiDP) * uiClip);
        for (auto& b : d) b = static_cast<uint8_t>(m_kRng());
        const uint32_t c = m_kRng() & (k.iDstBytes == 2 ? 0xFFFFu : 0xFFFFFFFFu);
        std::vector<uint8_t> kWant = d;
        const Frame f = ExpectFrame(r);
        if (f.bDraw)
          RunLoop(k, kWant.data() + f.y * uiDP + f.x * k.iDstBytes, src, map, uiDP, f.w, f.h, f.sx, f.sy, f.stx, f.sty,
                  f.ex, f.ey, a, c);
        RunClip(k, d.data(), src, map, uiDP, r, a, c);
        ASSERT_EQ(d, kWant) << k.pszName << " at " << r.x << "," << r.y << " " << r.dw << "x" << r.dh << " from "
                            << r.sw << "x" << r.sh;
      }
    }
  }
}

// The unfiltered loops into RGB565 that draw rows, blocks of alike rows and
// runs of one sample (plain, at a global alpha, through an alpha map),
// reached through their clip entries over every small source and
// destination size, destinations clipped on every side and source
// rectangles at an offset, from sources of random pixels and of runs and
// repeated rows: the pixels of the walk's arithmetic over the frame the
// clip entry derives.
TEST_F(NeonStretch, NearestRowsOverSmallSizesAndClipsByTheirArithmetic) {
  const Zov_UInt uiCW = 24, uiCH = 12;
  int iCases = 0;
  for (const NeonStretchCase& k : StretchCases()) {
    if (k.bBilinear || k.iDstBytes != 2 || k.iSrcBytes != 2) continue;
    for (Zov_UInt sw = 1; sw <= 4; ++sw) {
      for (Zov_UInt sh = 1; sh <= 3; ++sh) {
        for (Zov_UInt dw : {1u, 2u, 3u, 7u, 9u, 17u, 33u}) {
          for (Zov_UInt dh : {1u, 2u, 5u}) {
            for (Zov_Int x : {-2, 0, 3, 20}) {
              for (Zov_Int y : {-1, 0, 9}) {
                ++iCases;
                const uint16_t srcx = static_cast<uint16_t>(iCases % 2), srcy = static_cast<uint16_t>(iCases % 3 / 2);
                Image src = MakeImage(m_kRng, srcx + sw, srcy + sh, 2);
                Image map = MakeImage(m_kRng, srcx + sw, srcy + sh, 1);
                if (iCases % 2 == 0) {
                  // Runs of one pixel and map value, and repeated rows.
                  for (Zov_UInt r = 0; r < srcy + sh; ++r)
                    for (Zov_UInt i = 1; i < srcx + sw; ++i) {
                      if (m_kRng() % 3 == 0) continue;
                      std::memcpy(&src.kBytes[r * src.uiPitch + i * 2], &src.kBytes[r * src.uiPitch + i * 2 - 2], 2);
                      map.kBytes[r * map.uiPitch + i] = map.kBytes[r * map.uiPitch + i - 1];
                    }
                  for (Zov_UInt r = 1; r < srcy + sh; ++r)
                    if (m_kRng() % 2 == 0) {
                      std::memcpy(&src.kBytes[r * src.uiPitch], &src.kBytes[(r - 1) * src.uiPitch], src.uiPitch);
                      std::memcpy(&map.kBytes[r * map.uiPitch], &map.kBytes[(r - 1) * map.uiPitch], map.uiPitch);
                    }
                }
                const int a = HasAlphaArg(k.eKind) ? (iCases % 3 == 0 ? 255 : 77) : 255;
                const ClipArgs r = {x, y, dw, dh, sw, sh, srcx, srcy, uiCW, uiCH};
                const Zov_UInt uiDP = uiCW * 2 + 6;
                std::vector<uint8_t> d(static_cast<size_t>(uiDP) * uiCH);
                for (auto& b : d) b = static_cast<uint8_t>(m_kRng());
                std::vector<uint8_t> kWant = d;
                const Frame f = ExpectFrame(r);
                if (f.bDraw) {
                  const Geometry g = {"small", f.w, f.h, f.sx, f.sy, f.stx, f.sty, f.ex, f.ey, srcx + sw, srcy + sh};
                  kWant = Expect(k, g, src, k.eKind == NEON_STRETCH_SRCA_AG ? &map : nullptr, d, uiDP, a, 0,
                                 static_cast<size_t>(f.y) * uiDP + static_cast<size_t>(f.x) * 2);
                }
                RunClip(k, d.data(), src, map, uiDP, r, a, 0);
                ASSERT_EQ(d, kWant) << k.pszName << ": " << sw << "x" << sh << " at " << srcx << "," << srcy << " -> "
                                    << dw << "x" << dh << " at " << x << "," << y;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(iCases, 3 * 4 * 3 * 7 * 3 * 4 * 3);
}

// Worked values: the two-to-four example, and the entries where full
// coverage at full global alpha keeps a trace of the destination.
TEST_F(NeonStretch, HandWorkedValues) {
  const uint16_t aSrc[2] = {0x0000, 0xFFFF};
  uint16_t aDst[4] = {1, 1, 1, 1};
  neonloops_stretchblit_bilinear_rgb565_rgb565_clip(aDst, aSrc, 8, 4, 0, 0, 4, 1, 2, 1, 0, 0, 4, 1);
  EXPECT_EQ(aDst[0], 0x0000);
  EXPECT_EQ(aDst[1], 0x7BEF);  // fraction 16 of 32: 15, 31, 15
  EXPECT_EQ(aDst[2], 0xFFFF);
  EXPECT_EQ(aDst[3], 0xFFFF);

  const uint8_t ubFull = 255;
  uint16_t us = 0;
  neonloops_stretchblitcolor_nearest_rgb565_a8_ag(&us, &ubFull, 2, 1, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 0xFFFF, 255);
  EXPECT_EQ(us, 0xF7DE);  // weight 63: 30, 62, 30
  us = 0;
  neonloops_stretchblitcolor_bilinear_rgb565_a8_ag(&us, &ubFull, 2, 1, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 0xFFFF, 255);
  EXPECT_EQ(us, 0xFFFF);
  const uint32_t ulWhite = 0xFFFFFFFFu;
  uint32_t ul = 0;
  neonloops_stretchblit_bilinear_argb32_argb32_as_ag(&ul, &ulWhite, 4, 4, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 255);
  EXPECT_EQ(ul, 0xFEFEFEFEu);  // weight 255 of 256
  ul = 0;
  neonloops_stretchblit_nearest_argb32_argb32_as_ag(&ul, &ulWhite, 4, 4, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 255);
  EXPECT_EQ(ul, 0xFFFFFFFFu);
  // Blue 8 of an opaque source: weight 255 leaves 7, which truncates to 0.
  const uint32_t ulBlue8 = 0xFF000008u;
  us = 0;
  neonloops_stretchblit_bilinear_rgb565_argb32_as_ag(&us, &ulBlue8, 2, 4, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 255);
  EXPECT_EQ(us, 0x0000);
  neonloops_stretchblit_nearest_rgb565_argb32_as_ag(&us, &ulBlue8, 2, 4, 1, 1, 0, 0, 0x10000, 0x10000, 1, 1, 255);
  EXPECT_EQ(us, 0x0001);
}

}  // namespace

#endif  // ONDRIVEL_FIRMWARE
