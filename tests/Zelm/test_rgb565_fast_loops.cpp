// The RGB565 row loops that handle eight pixels a step (the template loops'
// rows and, in the firmware build, the loop table's) against the
// straightforward per-pixel forms written out here from the blend formulas,
// for random pixels over odd widths, odd starting pixels, unaligned rows and
// odd pitches, at every alpha edge value; coverage comes in runs of 0 and
// 255 as well as mixed, so that the skipped and stored groups are met.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_RGB565Rows.h"
#include "Zelm_RenderState.h"
#include "Zelm_StretchBlitParam.h"
#include "test_fast_loop_inputs.h"
#ifdef ONDRIVEL_FIRMWARE
#include "neonloops.h"
#endif

namespace {

using FastLoopInputs::Coverage;
using FastLoopInputs::kEdgeAlphas;
const size_t kRgb565FastLoopsWidths[] = {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64, 71, 257};

// --- Per-pixel forms ---------------------------------------------------------

struct Rgb565FastLoopsCh {
  int r, g, b;
};
Rgb565FastLoopsCh Rgb565FastLoopsWiden(uint32_t p) {
  const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}
// As the pixel's ARGB32 colour: a grey pixel takes green's value throughout.
Rgb565FastLoopsCh WidenGrey(uint32_t p) {
  Rgb565FastLoopsCh c = Rgb565FastLoopsWiden(p);
  if (c.r == c.b && c.r / 8 == c.g / 8) c.r = c.b = c.g;
  return c;
}
int FloorShift(int v, int k) { return v >= 0 ? v >> k : -((-v + (1 << k) - 1) >> k); }
int Rgb565FastLoopsLerp(int x1, int x2, int w, int k) { return x1 + FloorShift(w * (x2 - x1), k); }
uint16_t Rgb565FastLoopsNarrow(Rgb565FastLoopsCh c) {
  return static_cast<uint16_t>((c.r / 8) << 11 | (c.g / 4) << 5 | (c.b / 8));
}
Rgb565FastLoopsCh Channels(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255), static_cast<int>(argb & 255)};
}
uint16_t MixTowardColour(uint32_t d, uint32_t argb, int w) {
  if (w == 255) return Rgb565FastLoopsNarrow(Channels(argb));
  const Rgb565FastLoopsCh a = WidenGrey(d), c = Channels(argb);
  return Rgb565FastLoopsNarrow(
      {Rgb565FastLoopsLerp(a.r, c.r, w, 8), Rgb565FastLoopsLerp(a.g, c.g, w, 8), Rgb565FastLoopsLerp(a.b, c.b, w, 8)});
}
uint16_t BlendGlobal(uint32_t d, uint32_t s, int a) {
  const int w = (a + 1) & 0x1FE;
  const Rgb565FastLoopsCh x = Rgb565FastLoopsWiden(d), y = Rgb565FastLoopsWiden(s);
  return Rgb565FastLoopsNarrow(
      {Rgb565FastLoopsLerp(x.r, y.r, w, 8), Rgb565FastLoopsLerp(x.g, y.g, w, 8), Rgb565FastLoopsLerp(x.b, y.b, w, 8)});
}
int Rgb565FastLoopsMul255(int m, int a) { return (m * a + ((m * a) >> 8) + 1) >> 8; }
#ifdef ONDRIVEL_FIRMWARE
// The table's mix of raw channels, w out of 64.
uint16_t Rgb565FastLoopsMix565(uint32_t d, uint32_t c, int w) {
  const int r = Rgb565FastLoopsLerp((d >> 11) & 31, (c >> 11) & 31, w, 6),
            g = Rgb565FastLoopsLerp((d >> 5) & 63, (c >> 5) & 63, w, 6), b = Rgb565FastLoopsLerp(d & 31, c & 31, w, 6);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}
int Rgb565FastLoopsE(int x) { return (x + 1) & ~1; }
// The table's ARGB32 over RGB565: destination widened with zero low bits.
uint16_t TableOver(uint32_t d, uint32_t c, int w) {
  const Rgb565FastLoopsCh x = {static_cast<int>((d >> 11) & 31) << 3, static_cast<int>((d >> 5) & 63) << 2,
                static_cast<int>(d & 31) << 3};
  const Rgb565FastLoopsCh y = Channels(c);
  return Rgb565FastLoopsNarrow(
      {Rgb565FastLoopsLerp(x.r, y.r, w, 8), Rgb565FastLoopsLerp(x.g, y.g, w, 8), Rgb565FastLoopsLerp(x.b, y.b, w, 8)});
}
#endif

// --- Inputs ------------------------------------------------------------------

// Pixels with some greys (red and blue at green's upper bits), which the
// grey rule widens differently.
std::vector<uint16_t> Rgb565FastLoopsPixels(std::mt19937& rng, size_t n) {
  std::vector<uint16_t> v(n);
  for (auto& p : v) {
    p = static_cast<uint16_t>(rng());
    if (rng() % 4 == 0) {
      const uint32_t g6 = (p >> 5) & 63;
      p = static_cast<uint16_t>((g6 >> 1) << 11 | g6 << 5 | (g6 >> 1));
    }
  }
  return v;
}

// The rows as the bitmaps call them (template loops).
using RGB565FastRowsBitmap = ZelmTestScreenFixture<Zelm::BM_RGB565, 8, 8>;

}  // namespace

// --- Template rows -----------------------------------------------------------

TEST(RGB565FastRows, FillSpanAndFillBlendMatchThePerPixelForm) {
  std::mt19937 rng(7);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u, 3u}) {
      std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d;
      const uint16_t us = static_cast<uint16_t>(rng());
      ZelmRGB565Rows::FillSpan(d.data() + x0, us, w);
      for (size_t i = 0; i < w; ++i) e[x0 + i] = us;
      EXPECT_EQ(d, e) << "fill w=" << w << " x0=" << x0;
      for (int a : {1, 127, 128, 254, static_cast<int>(1 + rng() % 254)}) {
        const uint32_t col = rng();
        d = Rgb565FastLoopsPixels(rng, w + 8);
        e = d;
        ZelmRGB565Rows::FillBlend(d.data() + x0, w, col, static_cast<uint8_t>(a));
        for (size_t i = 0; i < w; ++i) e[x0 + i] = MixTowardColour(e[x0 + i], col, a);
        EXPECT_EQ(d, e) << "fill blend w=" << w << " x0=" << x0 << " a=" << a;
      }
    }
  }
}

TEST(RGB565FastRows, BlendGlobalMatchesThePerPixelForm) {
  std::mt19937 rng(11);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u}) {
      for (int a : {0, 1, 127, 128, 254, static_cast<int>(rng() % 255)}) {
        std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d, s = Rgb565FastLoopsPixels(rng, w + 8);
        ZelmRGB565Rows::BlendGlobal(d.data() + x0, s.data() + 1, w, static_cast<uint8_t>(a));
        for (size_t i = 0; i < w; ++i) e[x0 + i] = BlendGlobal(e[x0 + i], s[1 + i], a);
        EXPECT_EQ(d, e) << "w=" << w << " x0=" << x0 << " a=" << a;
      }
    }
  }
}

// The translucent spans of filled polygons: one pixel blended in.
TEST(RGB565FastRows, BlendColourMatchesThePerPixelForm) {
  std::mt19937 rng(23);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u, 3u}) {
      for (int a : {0, 1, 127, 128, 254, 255, static_cast<int>(rng() % 256)}) {
        std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d;
        const uint16_t s = static_cast<uint16_t>(rng());
        ZelmRGB565Rows::BlendColour(d.data() + x0, w, s, static_cast<uint8_t>(a));
        for (size_t i = 0; i < w; ++i) e[x0 + i] = BlendGlobal(e[x0 + i], s, a);
        EXPECT_EQ(d, e) << "w=" << w << " x0=" << x0 << " a=" << a;
      }
    }
  }
}

TEST(RGB565FastRows, ColourThroughA8MatchesThePerPixelForm) {
  std::mt19937 rng(13);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u}) {
      for (int ga : kEdgeAlphas) {
        const uint32_t col = rng();
        std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d;
        const std::vector<uint8_t> m = Coverage(rng, w + 8);
        if (ga == 255)
          ZelmRGB565Rows::ColorInt<true>(d.data() + x0, m.data() + 1, w, col, 255);
        else
          ZelmRGB565Rows::ColorInt<false>(d.data() + x0, m.data() + 1, w, col, static_cast<uint8_t>(ga));
        for (size_t i = 0; i < w; ++i) {
          const int wt = ga == 255 ? m[1 + i] : Rgb565FastLoopsMul255(m[1 + i], ga);
          if (wt != 0) e[x0 + i] = MixTowardColour(e[x0 + i], col, wt);
        }
        EXPECT_EQ(d, e) << "w=" << w << " x0=" << x0 << " alpha=" << ga;
      }
    }
  }
}

// RGB565 images by their A8 alpha bitmap: the blend of RGB565 (no grey
// rule) by the coverage, scaled by a global alpha below 255.
TEST(RGB565FastRows, RGB565ByA8CoverageMatchesThePerPixelForm) {
  std::mt19937 rng(19);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u}) {
      for (int ga : kEdgeAlphas) {
        std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d;
        const std::vector<uint16_t> s = Rgb565FastLoopsPixels(rng, w + 8);
        const std::vector<uint8_t> m = Coverage(rng, w + 8);
        ZelmRGB565Rows::AlphaInt(d.data() + x0, s.data() + 1, m.data() + 2, w, static_cast<uint8_t>(ga), ga == 255);
        for (size_t i = 0; i < w; ++i) {
          const int wt = ga == 255 ? m[2 + i] : Rgb565FastLoopsMul255(m[2 + i], ga);
          if (wt != 0) e[x0 + i] = BlendGlobal(e[x0 + i], s[1 + i], wt);
        }
        EXPECT_EQ(d, e) << "w=" << w << " x0=" << x0 << " alpha=" << ga;
      }
    }
  }
}

TEST(RGB565FastRows, ARGB32ByItsAlphaMatchesThePerPixelForm) {
  std::mt19937 rng(17);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (size_t x0 : {0u, 1u}) {
      for (bool bSeparate : {false, true}) {
        std::vector<uint16_t> d = Rgb565FastLoopsPixels(rng, w + 8), e = d;
        const std::vector<uint8_t> a = Coverage(rng, w + 8), a2 = Coverage(rng, w + 8);
        std::vector<uint32_t> s(w + 8), sa(w + 8);
        for (size_t i = 0; i < s.size(); ++i) {
          s[i] = static_cast<uint32_t>(a[i]) << 24 | (rng() & 0xFFFFFF);
          sa[i] = static_cast<uint32_t>(a2[i]) << 24 | (rng() & 0xFFFFFF);
        }
        const std::vector<uint32_t>& alpha = bSeparate ? sa : s;
        ZelmRGB565Rows::AlphaRGB(d.data() + x0, s.data() + 1, alpha.data() + 1, w);
        for (size_t i = 0; i < w; ++i) {
          const int m = static_cast<int>(alpha[1 + i] >> 24);
          if (m != 0) e[x0 + i] = MixTowardColour(e[x0 + i], s[1 + i], m);
        }
        EXPECT_EQ(d, e) << "w=" << w << " x0=" << x0 << " separate alpha=" << bSeparate;
      }
    }
  }
}

// The rows as the bitmaps call them, at an odd position: only the
// rectangle changes, every pixel as the per-pixel form gives it.
TEST_F(RGB565FastRowsBitmap, FillBlitAndColourBlitChangeOnlyTheirRectangle) {
  std::mt19937 rng(19);
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_RGB565, 29, 5), pkSrc = MakeBitmap(Zelm::BM_RGB565, 29, 5),
                    pkMask = MakeBitmap(Zelm::BM_ALPHA8, 29, 5);
  ASSERT_TRUE(pkDst && pkSrc && pkMask);
  auto Px = [](Zelm_Bitmap* pk, int x, int y) -> uint16_t& {
    return *reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * 2);
  };
  for (int op = 0; op < 3; ++op) {
    for (int a : kEdgeAlphas) {
      std::vector<uint16_t> before(29 * 5);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 29; ++x) {
          Px(pkDst.get(), x, y) = before[y * 29 + x] = static_cast<uint16_t>(rng());
          Px(pkSrc.get(), x, y) = static_cast<uint16_t>(rng());
          static_cast<uint8_t*>(pkMask->m_pkData)[y * pkMask->m_uiPitch + x] = static_cast<uint8_t>(rng());
        }
      const uint32_t col = static_cast<uint32_t>(a) << 24 | (rng() & 0xFFFFFF);
      if (op == 0) pkDst->FillRect(21, 3, 3, 1, col, 0);
      if (op == 1) pkDst->Blit(pkSrc.get(), 21, 3, 1, 2, 3, 1, 0, static_cast<Zov_UByte>(a), 0);
      if (op == 2) pkDst->BlitColor(pkMask.get(), 21, 3, 1, 2, 3, 1, col, 0, static_cast<Zov_UByte>(a));
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 29; ++x) {
          uint16_t e = before[y * 29 + x];
          if (x >= 3 && x < 24 && y >= 1 && y < 4) {
            const int sx = x - 2, sy = y + 1;
            if (op == 0) e = a == 255 ? Rgb565FastLoopsNarrow(Channels(col)) : a == 0 ? e : MixTowardColour(e, col, a);
            if (op == 1) e = a == 255 ? Px(pkSrc.get(), sx, sy) : BlendGlobal(e, Px(pkSrc.get(), sx, sy), a);
            if (op == 2) {
              const int m = static_cast<uint8_t*>(pkMask->m_pkData)[sy * pkMask->m_uiPitch + sx];
              const int wt = a == 255 ? m : Rgb565FastLoopsMul255(m, a);
              if (wt) e = MixTowardColour(e, col, wt);
            }
          }
          ASSERT_EQ(Px(pkDst.get(), x, y), e) << "op " << op << " alpha " << a << " at " << x << "," << y;
        }
    }
  }
}

// A whole-width rectangle of a bitmap without row padding is filled or
// copied as one block, by the template loops and by the loop table: the
// rows above and below stay as they were.
TEST_F(RGB565FastRowsBitmap, WholeWidthFillAndCopyStopAtTheirRows) {
  std::mt19937 rng(23);
  std::vector<Zov_UInt> kModes = {Zelm_RenderState::OB_NONE};
#ifdef ONDRIVEL_FIRMWARE
  kModes.push_back(Zelm_RenderState::OB_NEON);
#endif
  for (Zov_UInt uiMode : kModes) {
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, uiMode);
    for (Zov_UInt w : {1u, 29u, 300u}) {
      ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_RGB565, w, 6), pkSrc = MakeBitmap(Zelm::BM_RGB565, w, 6);
      ASSERT_TRUE(pkDst && pkSrc);
      ASSERT_EQ(pkDst->m_uiPitch, w * 2);
      uint16_t* pD = static_cast<uint16_t*>(pkDst->m_pkData);
      const uint16_t* pS = static_cast<const uint16_t*>(pkSrc->m_pkData);
      for (int op = 0; op < 2; ++op) {
        for (Zov_UInt i = 0; i < w * 6; ++i) {
          pD[i] = static_cast<uint16_t>(rng());
          static_cast<uint16_t*>(pkSrc->m_pkData)[i] = static_cast<uint16_t>(rng());
        }
        const std::vector<uint16_t> before(pD, pD + w * 6);
        if (op == 0) pkDst->FillRect(w, 3, 0, 1, 0xFF3366CCu, 0);
        if (op == 1) pkDst->Blit(pkSrc.get(), w, 3, 0, 2, 0, 1, 0, 255, 0);
        for (Zov_UInt y = 0; y < 6; ++y)
          for (Zov_UInt x = 0; x < w; ++x) {
            const Zov_UInt i = y * w + x;
            const uint16_t e = y < 1 || y > 3 ? before[i] : op == 0 ? 0x3339 : pS[i + w];
            ASSERT_EQ(pD[i], e) << "mode " << uiMode << " op " << op << " width " << w << " at " << x << "," << y;
          }
      }
    }
  }
}

// The unfiltered opaque stretch copies rows it has drawn already: the
// result equals the per-pixel walk's, which the same stretch takes with a
// colour key that no source pixel has. Enlarged, shrunk, at odd positions,
// and onto itself (where no row may be copied from one drawn before).
TEST_F(RGB565FastRowsBitmap, NearestStretchEqualsThePerPixelWalk) {
  std::mt19937 rng(31);
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  const uint16_t usKey = 0x1234;
  struct Case {
    Zov_UInt sw, sh, dw, dh;
    Zov_Int dx, dy;
  };
  const Case kCases[] = {{13, 7, 26, 14, 1, 3}, {13, 7, 39, 21, 0, 0}, {13, 7, 20, 11, 5, 1},
                         {13, 7, 9, 5, 2, 2},   {13, 7, 40, 23, -3, -2}, {1, 1, 17, 9, 1, 1},
                         // Enlarged by exactly two (every source pixel stored
                         // twice, into the next row too): clipped at an odd
                         // half column and row, and at even ones.
                         {15, 9, 30, 18, 3, 2}, {15, 9, 30, 18, -5, -3}, {15, 9, 30, 18, -4, -1},
                         {15, 9, 30, 36, 0, -7}, {1, 1, 2, 2, 40, 24}};
  for (bool bSelf : {false, true}) {
    for (const Case& c : kCases) {
      ZelmTestBitmapPtr pkA = MakeBitmap(Zelm::BM_RGB565, 41, 25), pkB = MakeBitmap(Zelm::BM_RGB565, 41, 25),
                        pkSrc = MakeBitmap(Zelm::BM_RGB565, 15, 9);
      ASSERT_TRUE(pkA && pkB && pkSrc);
      auto Fill = [&](Zelm_Bitmap* pk) {
        for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
          for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
            uint16_t v = static_cast<uint16_t>(rng());
            if (v == usKey) v ^= 1;
            reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch)[x] = v;
          }
      };
      Fill(pkA.get());
      Fill(pkSrc.get());
      std::memcpy(pkB->m_pkData, pkA->m_pkData, pkA->m_uiPitch * pkA->m_uiHeight);
      Zelm_Bitmap* pkFrom = bSelf ? pkA.get() : pkSrc.get();
      Zelm_Bitmap* pkFromB = bSelf ? pkB.get() : pkSrc.get();
      pkA->StretchBlit(pkFrom, c.sw, c.sh, 1, 1, c.dw, c.dh, c.dx, c.dy, 0, 255, 0);
      pkB->StretchBlit(pkFromB, c.sw, c.sh, 1, 1, c.dw, c.dh, c.dx, c.dy, Zelm_Bitmap::BLIT_COLORKEY, 255, usKey);
      ASSERT_EQ(0, std::memcmp(pkA->m_pkData, pkB->m_pkData, pkA->m_uiPitch * pkA->m_uiHeight))
          << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << c.dx << "," << c.dy
          << (bSelf ? " onto itself" : "");
    }
  }
}

// --- The filtered stretch into RGB565 --------------------------------------

namespace {

// The 2 x 2 block of the pixel at byte offset off, as the per-pixel walk
// reads it: the right neighbour the next pixel in memory, the lower one the
// next row; one that would lie behind the pixel memory is the pixel itself
// (the lower right one then the right one).
template <class T>
void Rgb565FastLoopsBlock(const Zelm_Bitmap* pk, size_t off, uint32_t q[4]) {
  const size_t size = static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight, bpp = sizeof(T);
  auto At = [pk](size_t o) {
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + o, sizeof v);
    return static_cast<uint32_t>(v);
  };
  const size_t right = off + 2 * bpp <= size ? off + bpp : off;
  size_t below = off, belowRight = right;
  if (off + pk->m_uiPitch + bpp <= size) {
    below = off + pk->m_uiPitch;
    belowRight = below + 2 * bpp <= size ? below + bpp : below;
  }
  q[0] = At(off);
  q[1] = At(right);
  q[2] = At(below);
  q[3] = At(belowRight);
}
int Bilinear(const int x[4], int wx, int wy, int k) {
  return Rgb565FastLoopsLerp(Rgb565FastLoopsLerp(x[0], x[1], wx, k), Rgb565FastLoopsLerp(x[2], x[3], wx, k), wy, k);
}

// What the stretch draws, pixel by pixel, from the formulas: op 0 an RGB565
// source, 1 the same with a colour key, 2 an RGB565 source through an A8
// alpha bitmap, 3 an ARGB32 source (its alpha ignored), 4 an ARGB32 source
// through its own alpha; filtered unless ulFlags says otherwise. Each pixel
// reads the source as it is when the pixel is drawn, row by row and left to
// right, so that a stretch onto itself (pkSrc the same bitmap as pkDst) is
// the walk's too.
void ReferenceStretch(int op, Zelm_Bitmap* pkDst, const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkAlpha, Zov_UInt sw,
                      Zov_UInt sh, Zov_Int sx, Zov_Int sy, Zov_UInt dw, Zov_UInt dh, Zov_Int dx, Zov_Int dy, int a,
                      uint16_t usKey, Zov_Flag ulFlags = Zelm_Bitmap::BLIT_BILINEAR) {
  Zov_Fixed sl, st, sr, sb, dl, dt, dr, db, stepx, stepy;
  Zov_Int w, h;
  if (!Zelm_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDst, sw, sh, sx, sy, dw, dh, dx, dy, ulFlags, sl, st, sr,
                                         sb, dl, dt, dr, db, stepx, stepy, w, h))
    return;
  const bool bFiltered = Zelm_StretchBlitParam::IsBilinear(ulFlags, sw, sh);
  const size_t bpp = op >= 3 ? 4 : 2;
  for (Zov_Int r = 0; r < h; ++r)
    for (Zov_Int c = 0; c < w; ++c) {
      const Zov_Fixed fxX = sl + c * stepx, fxY = st + r * stepy;
      const int fx = bFiltered ? (fxX >> 8) & 255 : 0, fy = bFiltered ? (fxY >> 8) & 255 : 0;
      const size_t ox = static_cast<size_t>(fxX >> 16), oy = static_cast<size_t>(fxY >> 16);
      uint16_t& d = *reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pkDst->m_pkData) +
                                                 static_cast<size_t>((dt >> 16) + r) * pkDst->m_uiPitch +
                                                 static_cast<size_t>((dl >> 16) + c) * 2);
      uint32_t q[4];
      Rgb565FastLoopsCh px;
      int m = a;
      if (op < 3) {
        Rgb565FastLoopsBlock<uint16_t>(pkSrc, oy * pkSrc->m_uiPitch + ox * bpp, q);
        if (op == 1 && (q[0] == usKey || (bFiltered && (q[1] == usKey || q[2] == usKey || q[3] == usKey)))) continue;
        int rr[4], gg[4], bb[4];
        for (int i = 0; i < 4; ++i) {
          const Rgb565FastLoopsCh k = Rgb565FastLoopsWiden(q[i]);
          rr[i] = k.r, gg[i] = k.g, bb[i] = k.b;
        }
        const int wx = (fx + 1) & 0x1FE, wy = (fy + 1) & 0x1FE;
        px = {Bilinear(rr, wx, wy, 8), Bilinear(gg, wx, wy, 8), Bilinear(bb, wx, wy, 8)};
        if (op == 2) {
          uint32_t qa[4];
          Rgb565FastLoopsBlock<uint8_t>(pkAlpha, oy * pkAlpha->m_uiPitch + ox, qa);
          const int av[4] = {static_cast<int>(qa[0]), static_cast<int>(qa[1]), static_cast<int>(qa[2]),
                             static_cast<int>(qa[3])};
          const int cov = Bilinear(av, fx, fy, 8);
          m = a == 255 ? cov : Rgb565FastLoopsMul255(cov, a);
        }
      } else {
        Rgb565FastLoopsBlock<uint32_t>(pkSrc, oy * pkSrc->m_uiPitch + ox * bpp, q);
        int ch[4][4];
        for (int i = 0; i < 4; ++i)
          for (int k = 0; k < 4; ++k) ch[k][i] = static_cast<int>((q[i] >> (24 - 8 * k)) & 255);
        const int kx = fx >> 1, ky = fy >> 1;
        px = {Bilinear(ch[1], kx, ky, 7), Bilinear(ch[2], kx, ky, 7), Bilinear(ch[3], kx, ky, 7)};
        if (op == 4) {
          const int al = Bilinear(ch[0], kx, ky, 7);
          m = a == 255 ? al : (a * al) >> 8;
        }
      }
      const uint16_t p = Rgb565FastLoopsNarrow(px);
      d = (m == 255 && op != 2 && op != 4) ? p : BlendGlobal(d, p, m);
    }
}

}  // namespace

// The filtered stretches into RGB565 (RGB565 with and without colour key,
// RGB565 through an A8 alpha bitmap, ARGB32 with and without its alpha), at
// global alphas from 0 to 255, enlarged, shrunk and clipped, over widths
// beyond a strip of columns, against the per-pixel form of the formulas.
// The sources are random, or one pixel (and one coverage) over the source
// rectangle, a row or the whole bitmap, where a row is written as a fill or
// a blend of one colour: a pixel that differs just beside the rectangle, at
// its last column or row, or anywhere in it must still be mixed in. Or one
// row repeated (runs of one pixel in it), over the whole bitmap or in bands,
// or with one pixel changed in a row of the rectangle or the row below it,
// where rows alike are written as columns and rectangles.
TEST_F(RGB565FastRowsBitmap, FilteredStretchEqualsThePerPixelForm) {
  std::mt19937 rng(37);
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  const uint16_t usKey = 0xF81F;
  const int kAlphas[] = {255, 128, 1, 0};
  enum Content {
    RANDOM,
    ONE,
    ROWS_OF_ONE,
    ONE_IN_RECT,
    ONE_BUT_LAST_COLUMN,
    ONE_BUT_LAST_ROW,
    ONE_BUT_ONE,
    REPEATED_ROWS,
    BANDS_OF_ROWS,
    REPEATED_BUT_ONE,
    CONTENTS
  };
  for (int iCase = 0; iCase < 120 + 20 * (CONTENTS - 1); ++iCase) {
    const int iContent = iCase < 120 ? RANDOM : 1 + (iCase - 120) % (CONTENTS - 1);
    const Zov_UInt uiSW = 1 + rng() % 23, uiSH = 1 + rng() % 17;
    const Zov_UInt uiDW = iCase % 10 == 0 ? 260 + rng() % 40 : 1 + rng() % 70, uiDH = 1 + rng() % 40;
    const Zov_Int iDX = static_cast<Zov_Int>(rng() % 30) - 10, iDY = static_cast<Zov_Int>(rng() % 20) - 6;
    const Zov_UInt uiSX = rng() % 4, uiSY = rng() % 3;
    const Zov_UInt uiBW = uiSX + uiSW + rng() % 3, uiBH = uiSY + uiSH + rng() % 2;
    for (int op = 0; op < 5; ++op) {
      const int a = kAlphas[rng() % 4];
      ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_RGB565, 301, 40), pkRef = MakeBitmap(Zelm::BM_RGB565, 301, 40);
      ZelmTestBitmapPtr pkSrc = MakeBitmap(op >= 3 ? Zelm::BM_ARGB32 : Zelm::BM_RGB565, uiBW, uiBH);
      ZelmTestBitmapPtr pkAlpha = MakeBitmap(Zelm::BM_ALPHA8, uiBW, uiBH);
      ASSERT_TRUE(pkDst && pkRef && pkSrc && pkAlpha);
      for (Zelm_Bitmap* pk : {pkDst.get(), pkSrc.get(), pkAlpha.get()}) {
        uint8_t* pub = static_cast<uint8_t*>(pk->m_pkData);
        for (size_t i = 0; i < static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight; ++i) {
          const uint32_t v = rng();
          pub[i] = static_cast<uint8_t>(v % 8 == 0 ? 0 : v % 8 == 1 ? 255 : v >> 8);
        }
      }
      if (op == 1 && iContent == RANDOM) {
        uint16_t* pS = static_cast<uint16_t*>(pkSrc->m_pkData);
        for (size_t i = 0; i < static_cast<size_t>(pkSrc->m_uiPitch / 2) * uiBH; ++i)
          if (rng() % 6 == 0) pS[i] = usKey;
      }
      if (iContent >= REPEATED_ROWS) {
        // A row of runs of one pixel and coverage (1 to 9 long; the key
        // now and then), copied into every row; a new one now and then
        // for bands.
        const size_t bpp = op >= 3 ? 4 : 2;
        uint8_t* pS = static_cast<uint8_t*>(pkSrc->m_pkData);
        uint8_t* pA = static_cast<uint8_t*>(pkAlpha->m_pkData);
        std::vector<uint8_t> kRow(pkSrc->m_uiPitch), kARow(pkAlpha->m_uiPitch);
        auto kNewRow = [&] {
          for (size_t x = 0; x < uiBW;) {
            uint32_t uiPx = rng();
            const uint8_t ubCov = static_cast<uint8_t>(rng() % 3 == 0 ? 255 : rng() % 3 == 0 ? 0 : rng() & 255);
            if (op == 1 && rng() % 6 == 0) uiPx = usKey;
            if (op == 4) uiPx = (uiPx & 0xFFFFFFu) | static_cast<uint32_t>(ubCov) << 24;
            for (size_t k = 1 + rng() % 9; k > 0 && x < uiBW; --k, ++x) {
              std::memcpy(kRow.data() + x * bpp, &uiPx, bpp);
              kARow[x] = ubCov;
            }
          }
        };
        kNewRow();
        for (Zov_UInt y = 0; y < uiBH; ++y) {
          if (iContent == BANDS_OF_ROWS && rng() % 4 == 0) kNewRow();
          std::memcpy(pS + y * pkSrc->m_uiPitch, kRow.data(), kRow.size());
          std::memcpy(pA + y * pkAlpha->m_uiPitch, kARow.data(), kARow.size());
        }
        if (iContent == REPEATED_BUT_ONE) {
          const Zov_UInt uiOddX = uiSX + rng() % uiSW;
          const Zov_UInt uiOddY = std::min<Zov_UInt>(uiSY + rng() % (uiSH + 1), uiBH - 1);
          pS[uiOddY * pkSrc->m_uiPitch + uiOddX * bpp + rng() % bpp] ^= static_cast<uint8_t>(1u << (rng() % 8));
          pA[uiOddY * pkAlpha->m_uiPitch + uiOddX] ^= static_cast<uint8_t>(1u << (rng() % 8));
        }
      } else if (iContent != RANDOM) {
        // One pixel and one coverage (the key itself now and then, or a
        // coverage of 0 or 255), per row for ROWS_OF_ONE; beside the
        // rectangle the random bytes (the key for a keyed stretch), and one
        // pixel in the rectangle changed for the last three contents.
        const size_t bpp = op >= 3 ? 4 : 2;
        uint8_t* pS = static_cast<uint8_t*>(pkSrc->m_pkData);
        uint8_t* pA = static_cast<uint8_t*>(pkAlpha->m_pkData);
        uint32_t uiPx = rng(), uiCov = rng() % 3 == 0 ? 255 : rng() % 3 == 0 ? 0 : rng() & 255;
        if (op == 1 && rng() % 4 == 0) uiPx = usKey;
        const bool bWhole = iContent == ONE || iContent == ROWS_OF_ONE;
        for (Zov_UInt y = 0; y < uiBH; ++y) {
          if (iContent == ROWS_OF_ONE) uiPx = rng(), uiCov = rng() & 255;
          if (op == 4) uiPx = (uiPx & 0xFFFFFFu) | uiCov << 24;
          for (Zov_UInt x = 0; x < uiBW; ++x) {
            const bool bIn = x >= uiSX && x < uiSX + uiSW && y >= uiSY && y < uiSY + uiSH;
            if (bWhole || bIn) {
              std::memcpy(pS + y * pkSrc->m_uiPitch + x * bpp, &uiPx, bpp);
              pA[y * pkAlpha->m_uiPitch + x] = static_cast<uint8_t>(uiCov);
            } else if (op == 1) {
              std::memcpy(pS + y * pkSrc->m_uiPitch + x * bpp, &usKey, 2);
            }
          }
        }
        Zov_UInt uiOddX = uiSX + rng() % uiSW, uiOddY = uiSY + rng() % uiSH;
        if (iContent == ONE_BUT_LAST_COLUMN) uiOddX = uiSX + uiSW - 1;
        if (iContent == ONE_BUT_LAST_ROW) uiOddY = uiSY + uiSH - 1;
        if (iContent >= ONE_BUT_LAST_COLUMN) {
          const uint32_t uiOdd = uiPx ^ (1u << (rng() % (8 * bpp)));
          std::memcpy(pS + uiOddY * pkSrc->m_uiPitch + uiOddX * bpp, &uiOdd, bpp);
          pA[uiOddY * pkAlpha->m_uiPitch + uiOddX] ^= static_cast<uint8_t>(1u << (rng() % 8));
        }
      }
      std::memcpy(pkRef->m_pkData, pkDst->m_pkData, static_cast<size_t>(pkDst->m_uiPitch) * pkDst->m_uiHeight);
      const Zov_UByte ub = static_cast<Zov_UByte>(a);
      switch (op) {
        case 0:
        case 3:
          pkDst->StretchBlit(pkSrc.get(), uiSW, uiSH, uiSX, uiSY, uiDW, uiDH, iDX, iDY, Zelm_Bitmap::BLIT_BILINEAR, ub,
                             0);
          break;
        case 1:
          pkDst->StretchBlit(pkSrc.get(), uiSW, uiSH, uiSX, uiSY, uiDW, uiDH, iDX, iDY,
                             Zelm_Bitmap::BLIT_BILINEAR | Zelm_Bitmap::BLIT_COLORKEY, ub, usKey);
          break;
        case 2:
          pkDst->StretchBlitAlpha(pkSrc.get(), pkAlpha.get(), uiSW, uiSH, uiSX, uiSY, uiDW, uiDH, iDX, iDY,
                                  Zelm_Bitmap::BLIT_BILINEAR, ub);
          break;
        case 4:
          pkDst->StretchBlitAlpha(pkSrc.get(), nullptr, uiSW, uiSH, uiSX, uiSY, uiDW, uiDH, iDX, iDY,
                                  Zelm_Bitmap::BLIT_BILINEAR, ub);
          break;
      }
      ReferenceStretch(op, pkRef.get(), pkSrc.get(), op == 2 ? pkAlpha.get() : nullptr, uiSW, uiSH,
                       static_cast<Zov_Int>(uiSX), static_cast<Zov_Int>(uiSY), uiDW, uiDH, iDX, iDY, a, usKey);
      ASSERT_EQ(0, std::memcmp(pkDst->m_pkData, pkRef->m_pkData,
                               static_cast<size_t>(pkDst->m_uiPitch) * pkDst->m_uiHeight))
          << "op " << op << " alpha " << a << " content " << iContent << ": " << uiSW << "x" << uiSH << " at " << uiSX
          << "," << uiSY << " -> " << uiDW << "x" << uiDH << " at " << iDX << "," << iDY;
    }
  }
}

// The unfiltered stretches into RGB565 that go as rows (an RGB565 source at
// a global alpha, with or without an A8 alpha bitmap) against the per-pixel
// form: every small source and destination size, destination offsets
// clipped on either side, a clip rectangle of the whole bitmap and one
// inside it, sources of random pixels and of runs and repeated rows (what
// the blocks and fills take), a destination wider than a strip of columns,
// and onto itself, the source rectangle overlapping the destination in each
// direction (where the walk's order decides what is read).
TEST_F(RGB565FastRowsBitmap, NearestStretchRowsEqualThePerPixelForm) {
  std::mt19937 rng(43);
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  const Zov_UInt uiW = 40, uiH = 14, uiSW = 8, uiSH = 6;
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_RGB565, uiW, uiH), pkRef = MakeBitmap(Zelm::BM_RGB565, uiW, uiH);
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_RGB565, uiSW, uiSH), pkAlpha = MakeBitmap(Zelm::BM_ALPHA8, uiW, uiH);
  ZelmTestBitmapPtr pkWide = MakeBitmap(Zelm::BM_RGB565, 301, 3), pkWideRef = MakeBitmap(Zelm::BM_RGB565, 301, 3);
  ASSERT_TRUE(pkDst && pkRef && pkSrc && pkAlpha && pkWide && pkWideRef);
  const size_t uiBytes = static_cast<size_t>(pkDst->m_uiPitch) * uiH;
  const std::vector<uint16_t> kBackground = Rgb565FastLoopsPixels(rng, uiBytes / 2);
  // Pixels (and coverage) at random, or runs of them and repeated rows.
  auto kContent = [&rng](Zelm_Bitmap* pk, bool bRuns) {
    const size_t uiBpp = pk->m_uiType == Zelm::BM_ALPHA8 ? 1 : 2;
    uint8_t* pub = static_cast<uint8_t*>(pk->m_pkData);
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y) {
      uint8_t* pRow = pub + y * pk->m_uiPitch;
      if (bRuns && y > 0 && rng() % 2 == 0) {
        std::memcpy(pRow, pRow - pk->m_uiPitch, pk->m_uiPitch);
        continue;
      }
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
        const uint32_t v = rng();
        if (bRuns && x > 0 && v % 3 != 0) {
          std::memcpy(pRow + x * uiBpp, pRow + (x - 1) * uiBpp, uiBpp);
        } else {
          const uint16_t us = static_cast<uint16_t>(v % 5 == 0 ? 0 : v % 5 == 1 ? 0xFFFF : v >> 8);
          std::memcpy(pRow + x * uiBpp, &us, uiBpp);
        }
      }
    }
  };
  struct Place {
    Zov_Int x, y;
  };
  const Place kPlaces[] = {{0, 0}, {3, 2}, {-2, -1}, {31, 9}};
  const Zov_UInt kClips[2][4] = {{0, 0, uiW - 1, uiH - 1}, {2, 1, uiW - 5, uiH - 3}};
  const Zov_UInt kDstWidths[] = {1, 2, 3, 7, 9, 17, 33}, kDstHeights[] = {1, 2, 5, 9};
  int iCase = 0;
  for (bool bMap : {false, true}) {
    for (int a : {255, 77}) {
      for (Zov_UInt sw : {1u, 2u, 3u, 5u}) {
        for (Zov_UInt sh : {1u, 2u, 3u}) {
          kContent(pkSrc.get(), iCase % 2 == 0);
          kContent(pkAlpha.get(), iCase % 3 == 0);
          const Zov_UInt sx = static_cast<Zov_UInt>(iCase) % (uiSW - sw + 1), sy = static_cast<Zov_UInt>(iCase) % 2;
          for (Zov_UInt dw : kDstWidths) {
            for (Zov_UInt dh : kDstHeights) {
              for (const Place& at : kPlaces) {
                for (const auto& clip : kClips) {
                  ++iCase;
                  for (Zelm_Bitmap* pk : {pkDst.get(), pkRef.get()}) {
                    std::memcpy(pk->m_pkData, kBackground.data(), uiBytes);
                    pk->SetCliprect(clip[0], clip[1], clip[2], clip[3]);
                  }
                  const Zov_UByte ub = static_cast<Zov_UByte>(a);
                  if (bMap)
                    pkDst->StretchBlitAlpha(pkSrc.get(), pkAlpha.get(), sw, sh, sx, sy, dw, dh, at.x, at.y, 0, ub);
                  else
                    pkDst->StretchBlit(pkSrc.get(), sw, sh, sx, sy, dw, dh, at.x, at.y, 0, ub, 0);
                  ReferenceStretch(bMap ? 2 : 0, pkRef.get(), pkSrc.get(), bMap ? pkAlpha.get() : nullptr, sw, sh,
                                   static_cast<Zov_Int>(sx), static_cast<Zov_Int>(sy), dw, dh, at.x, at.y, a, 0, 0);
                  ASSERT_EQ(0, std::memcmp(pkDst->m_pkData, pkRef->m_pkData, uiBytes))
                      << (bMap ? "alpha bitmap" : "plain") << " alpha " << a << ": " << sw << "x" << sh << " at "
                      << sx << "," << sy << " -> " << dw << "x" << dh << " at " << at.x << "," << at.y << " clip "
                      << clip[0] << "," << clip[1] << "-" << clip[2] << "," << clip[3];
                }
              }
            }
          }
          // Wider than a strip of columns.
          const size_t uiWideBytes = static_cast<size_t>(pkWide->m_uiPitch) * pkWide->m_uiHeight;
          std::memcpy(pkWideRef->m_pkData, pkWide->m_pkData, uiWideBytes);
          if (bMap)
            pkWide->StretchBlitAlpha(pkSrc.get(), pkAlpha.get(), sw, sh, sx, sy, 299, 3, 1, 0, 0,
                                     static_cast<Zov_UByte>(a));
          else
            pkWide->StretchBlit(pkSrc.get(), sw, sh, sx, sy, 299, 3, 1, 0, 0, static_cast<Zov_UByte>(a), 0);
          ReferenceStretch(bMap ? 2 : 0, pkWideRef.get(), pkSrc.get(), bMap ? pkAlpha.get() : nullptr, sw, sh,
                           static_cast<Zov_Int>(sx), static_cast<Zov_Int>(sy), 299, 3, 1, 0, a, 0, 0);
          ASSERT_EQ(0, std::memcmp(pkWide->m_pkData, pkWideRef->m_pkData, uiWideBytes)) << sw << "x" << sh;
        }
      }
      // Onto itself: the source rectangle at (12, 4), the destination
      // moved from it by up to two pixels each way, enlarged and shrunk.
      for (Zov_UInt sw : {3u, 6u}) {
        for (Zov_UInt sh : {2u, 5u}) {
          for (Zov_UInt dw : {2u, 6u, 13u}) {
            for (Zov_UInt dh : {3u, 5u, 9u}) {
              for (Zov_Int ox = -2; ox <= 2; ox += 2) {
                for (Zov_Int oy = -2; oy <= 2; oy += 2) {
                  kContent(pkDst.get(), (ox + oy) % 4 == 0);
                  pkDst->SetCliprect(0, 0, uiW - 1, uiH - 1);
                  pkRef->SetCliprect(0, 0, uiW - 1, uiH - 1);
                  std::memcpy(pkRef->m_pkData, pkDst->m_pkData, uiBytes);
                  const Zov_UByte ub = static_cast<Zov_UByte>(a);
                  if (bMap)
                    pkDst->StretchBlitAlpha(pkDst.get(), pkAlpha.get(), sw, sh, 12, 4, dw, dh, 12 + ox, 4 + oy, 0, ub);
                  else
                    pkDst->StretchBlit(pkDst.get(), sw, sh, 12, 4, dw, dh, 12 + ox, 4 + oy, 0, ub, 0);
                  ReferenceStretch(bMap ? 2 : 0, pkRef.get(), pkRef.get(), bMap ? pkAlpha.get() : nullptr, sw, sh, 12,
                                   4, dw, dh, 12 + ox, 4 + oy, a, 0, 0);
                  ASSERT_EQ(0, std::memcmp(pkDst->m_pkData, pkRef->m_pkData, uiBytes))
                      << "onto itself, " << (bMap ? "alpha bitmap" : "plain") << " alpha " << a << ": " << sw << "x"
                      << sh << " -> " << dw << "x" << dh << " moved " << ox << "," << oy;
                }
              }
            }
          }
        }
      }
    }
  }
}

// A 32 x 12 nine-patch image of one colour per row, each row at its own
// partial alpha, drawn stretched piece by piece as the graphics wrapper
// draws a nine-patch (borders 5, 5, 3, 3, filtered and unfiltered, into
// 120 x 40): every destination row of a stretched piece is one colour
// blended over a run longer than a step and no multiple of it, whose last
// pixels go through a copy of one step. The pixels against the per-pixel
// form.
TEST_F(RGB565FastRowsBitmap, NinePatchOfOneColourPerRowBlendsItsRowEnds) {
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  std::mt19937 rng(41);
  const Zov_UInt uiW = 32, uiH = 12, uiL = 5, uiR = 5, uiT = 3, uiB = 3, uiDW = 120, uiDH = 40;
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_RGB565, uiW, uiH), pkAlpha = MakeBitmap(Zelm::BM_ALPHA8, uiW, uiH);
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_RGB565, uiDW, uiDH), pkRef = MakeBitmap(Zelm::BM_RGB565, uiDW, uiDH);
  ASSERT_TRUE(pkSrc && pkAlpha && pkDst && pkRef);
  for (Zov_UInt y = 0; y < uiH; ++y) {
    const uint16_t usColour = static_cast<uint16_t>(rng());
    const uint8_t ubAlpha = static_cast<uint8_t>(20 + 19 * y);
    for (Zov_UInt x = 0; x < uiW; ++x) {
      std::memcpy(static_cast<uint8_t*>(pkSrc->m_pkData) + y * pkSrc->m_uiPitch + 2 * x, &usColour, 2);
      static_cast<uint8_t*>(pkAlpha->m_pkData)[y * pkAlpha->m_uiPitch + x] = ubAlpha;
    }
  }
  const std::vector<uint16_t> kBackground = Rgb565FastLoopsPixels(rng, static_cast<size_t>(uiDW) * uiDH);
  std::memcpy(pkDst->m_pkData, kBackground.data(), kBackground.size() * 2);
  std::memcpy(pkRef->m_pkData, kBackground.data(), kBackground.size() * 2);
  // Columns and rows of the three bands: source start and size, destination
  // start and size.
  const Zov_UInt aCols[3][4] = {{0, uiL, 0, uiL}, {uiL, uiW - uiL - uiR, uiL, uiDW - uiL - uiR},
                                {uiW - uiR, uiR, uiDW - uiR, uiR}};
  const Zov_UInt aRows[3][4] = {{0, uiT, 0, uiT}, {uiT, uiH - uiT - uiB, uiT, uiDH - uiT - uiB},
                                {uiH - uiB, uiB, uiDH - uiB, uiB}};
  for (Zov_Flag ulFlags : {static_cast<Zov_Flag>(Zelm_Bitmap::BLIT_BILINEAR), static_cast<Zov_Flag>(0)}) {
    for (const auto& r : aRows) {
      for (const auto& c : aCols) {
        const Zov_Int iDX = static_cast<Zov_Int>(c[2]), iDY = static_cast<Zov_Int>(r[2]);
        pkDst->StretchBlitAlpha(pkSrc.get(), pkAlpha.get(), c[1], r[1], c[0], r[0], c[3], r[3], iDX, iDY, ulFlags,
                                255);
        ReferenceStretch(2, pkRef.get(), pkSrc.get(), pkAlpha.get(), c[1], r[1], static_cast<Zov_Int>(c[0]),
                         static_cast<Zov_Int>(r[0]), c[3], r[3], iDX, iDY, 255, 0, ulFlags);
      }
    }
    EXPECT_EQ(0, std::memcmp(pkDst->m_pkData, pkRef->m_pkData, kBackground.size() * 2)) << "flags " << ulFlags;
  }
}

#ifdef ONDRIVEL_FIRMWARE
// --- The loop table's rows: odd pitches, rows starting at odd bytes ----------

namespace {

class RGB565FastTableRows : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(neonloops_init(), 1); }
  // h rows of w pixels, pitch in bytes odd, the first pixel at byte 1.
  struct Rows {
    size_t w, h, pitch;
    std::vector<uint8_t> mem;
    Rows(size_t uiW, size_t uiH, size_t uiBytes) : w(uiW), h(uiH), pitch(uiW * uiBytes + 3), mem(1 + pitch * uiH + 8) {}
    uint8_t* At(size_t x, size_t y, size_t uiBytes) { return mem.data() + 1 + y * pitch + x * uiBytes; }
    uint32_t Get16(size_t x, size_t y) {
      uint16_t v;
      std::memcpy(&v, At(x, y, 2), 2);
      return v;
    }
    void Set16(size_t x, size_t y, uint32_t v) {
      const uint16_t s = static_cast<uint16_t>(v);
      std::memcpy(At(x, y, 2), &s, 2);
    }
  };
  static void Randomise(std::mt19937& rng, Rows& r) {
    for (auto& b : r.mem) b = static_cast<uint8_t>(rng());
  }
};

}  // namespace

TEST_F(RGB565FastTableRows, FillsAndColourThroughA8MatchThePerPixelForm) {
  std::mt19937 rng(23);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (int a : kEdgeAlphas) {
      const uint32_t c = rng() & 0xFFFF;
      for (int op = 0; op < 3; ++op) {
        Rows d(w, 3, 2), m(w, 3, 1);
        Randomise(rng, d);
        for (size_t y = 0; y < 3; ++y) {
          const std::vector<uint8_t> cov = Coverage(rng, w);
          std::memcpy(m.At(0, y, 1), cov.data(), w);
        }
        const std::vector<uint8_t> before = d.mem;
        Rows e = d;
        for (size_t y = 0; y < 3; ++y)
          for (size_t x = 0; x < w; ++x) {
            const uint32_t p = e.Get16(x, y);
            const int mb = *m.At(x, y, 1), wm = ((mb >> 2) + 1) & 126;
            uint32_t v = p;
            if (op == 0) v = a == 255 ? c : p;
            if (op == 1) v = Rgb565FastLoopsMix565(p, c, ((a >> 2) + 1) & ~1);
            if (op == 2) v = Rgb565FastLoopsMix565(p, c, a == 255 ? wm : (Rgb565FastLoopsE(a) * wm) >> 8);
            e.Set16(x, y, v);
          }
        if (op == 0) {
          if (a != 255) continue;
          neonloops_fill_rgb565(d.At(0, 0, 2), static_cast<Zov_UInt>(d.pitch), c, w, 3);
        } else if (op == 1) {
          neonloops_fill_rgb565_ag(d.At(0, 0, 2), static_cast<Zov_UInt>(d.pitch), c, w, 3, static_cast<Zov_UByte>(a));
        } else if (a == 255) {
          neonloops_blitcolor_rgb565_a8(d.At(0, 0, 2), m.At(0, 0, 1), static_cast<Zov_UInt>(d.pitch),
                                        static_cast<Zov_UInt>(m.pitch), c, w, 3);
        } else {
          neonloops_blitcolor_rgb565_a8_ag(d.At(0, 0, 2), m.At(0, 0, 1), static_cast<Zov_UInt>(d.pitch),
                                           static_cast<Zov_UInt>(m.pitch), c, w, 3, static_cast<Zov_UByte>(a));
        }
        EXPECT_EQ(d.mem, e.mem) << "op " << op << " w=" << w << " alpha=" << a;
      }
    }
  }
}

// RGB565 over RGB565 at a global alpha, weight (a + 1) >> 2 out of 64: apart,
// eight pixels a step; onto itself shifted by a pixel, the walk's order.
TEST_F(RGB565FastTableRows, RGB565AtGlobalAlphaMatchesThePerPixelForm) {
  std::mt19937 rng(31);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (int a : kEdgeAlphas) {
      Rows d(w, 3, 2), s(w, 3, 2);
      Randomise(rng, d);
      Randomise(rng, s);
      Rows e = d;
      for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < w; ++x) e.Set16(x, y, Rgb565FastLoopsMix565(e.Get16(x, y), s.Get16(x, y), (a + 1) >> 2));
      neonloops_blit_rgb565_rgb565_ag(d.At(0, 0, 2), s.At(0, 0, 2), static_cast<Zov_UInt>(d.pitch),
                                      static_cast<Zov_UInt>(s.pitch), w, 3, static_cast<Zov_UByte>(a));
      EXPECT_EQ(d.mem, e.mem) << "w=" << w << " alpha=" << a;
      // Onto itself, the destination one pixel right of the source.
      Rows o(w + 1, 2, 2);
      Randomise(rng, o);
      Rows f = o;
      for (size_t y = 0; y < 2; ++y)
        for (size_t x = 0; x < w; ++x)
          f.Set16(x + 1, y, Rgb565FastLoopsMix565(f.Get16(x + 1, y), f.Get16(x, y), (a + 1) >> 2));
      neonloops_blit_rgb565_rgb565_ag(o.At(1, 0, 2), o.At(0, 0, 2), static_cast<Zov_UInt>(o.pitch),
                                      static_cast<Zov_UInt>(o.pitch), w, 2, static_cast<Zov_UByte>(a));
      EXPECT_EQ(o.mem, f.mem) << "onto itself w=" << w << " alpha=" << a;
    }
  }
}

// RGB565 images through their A8 map: weight (m + 1) >> 2 out of 64, or
// that of (E(a) x m) >> 8 at a global alpha; onto itself the walk's order.
TEST_F(RGB565FastTableRows, RGB565ThroughA8MapMatchesThePerPixelForm) {
  std::mt19937 rng(37);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (int a : kEdgeAlphas) {
      Rows d(w, 3, 2), s(w, 3, 2), m(w, 3, 1);
      Randomise(rng, d);
      Randomise(rng, s);
      for (size_t y = 0; y < 3; ++y) {
        const std::vector<uint8_t> kCov = Coverage(rng, w);
        std::memcpy(m.At(0, y, 1), kCov.data(), w);
      }
      Rows e = d;
      auto kWeight = [a](int mb) { return ((a == 255 ? mb : (Rgb565FastLoopsE(a) * mb) >> 8) + 1) >> 2; };
      // The entry a blit at this alpha takes.
      auto kBlit = [&](uint8_t* pD, const uint8_t* pS, size_t uiPitch, size_t uiSrcPitch, Zov_UInt h) {
        if (a == 255)
          neonloops_blit_rgb565_rgb565a8_as(pD, pS, m.At(0, 0, 1), static_cast<Zov_UInt>(uiPitch),
                                            static_cast<Zov_UInt>(uiSrcPitch), static_cast<Zov_UInt>(m.pitch), w, h);
        else
          neonloops_blit_rgb565_rgb565a8_as_ag(pD, pS, m.At(0, 0, 1), static_cast<Zov_UInt>(uiPitch),
                                               static_cast<Zov_UInt>(uiSrcPitch), static_cast<Zov_UInt>(m.pitch), w, h,
                                               static_cast<Zov_UByte>(a));
      };
      for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < w; ++x) e.Set16(x, y, Rgb565FastLoopsMix565(e.Get16(x, y), s.Get16(x, y), kWeight(*m.At(x, y, 1))));
      kBlit(d.At(0, 0, 2), s.At(0, 0, 2), d.pitch, s.pitch, 3);
      EXPECT_EQ(d.mem, e.mem) << "w=" << w << " alpha=" << a;
      // Onto itself, the destination one pixel right of the source.
      Rows o(w + 1, 2, 2);
      Randomise(rng, o);
      Rows f = o;
      for (size_t y = 0; y < 2; ++y)
        for (size_t x = 0; x < w; ++x)
          f.Set16(x + 1, y, Rgb565FastLoopsMix565(f.Get16(x + 1, y), f.Get16(x, y), kWeight(*m.At(x, y, 1))));
      kBlit(o.At(1, 0, 2), o.At(0, 0, 2), o.pitch, o.pitch, 2);
      EXPECT_EQ(o.mem, f.mem) << "onto itself w=" << w << " alpha=" << a;
    }
  }
}

TEST_F(RGB565FastTableRows, ARGB32ByItsAlphaMatchesThePerPixelForm) {
  std::mt19937 rng(29);
  for (size_t w : kRgb565FastLoopsWidths) {
    for (int a : kEdgeAlphas) {
      Rows d(w, 3, 2), s(w, 3, 4);
      Randomise(rng, d);
      for (size_t y = 0; y < 3; ++y) {
        const std::vector<uint8_t> cov = Coverage(rng, w);
        for (size_t x = 0; x < w; ++x) {
          const uint32_t v = static_cast<uint32_t>(cov[x]) << 24 | (rng() & 0xFFFFFF);
          std::memcpy(s.At(x, y, 4), &v, 4);
        }
      }
      Rows e = d;
      for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < w; ++x) {
          uint32_t c;
          std::memcpy(&c, s.At(x, y, 4), 4);
          const int ca = static_cast<int>(c >> 24);
          e.Set16(x, y,
                  TableOver(e.Get16(x, y), c,
                            a == 255 ? Rgb565FastLoopsE(ca) : Rgb565FastLoopsE((Rgb565FastLoopsE(a) * ca) >> 8)));
        }
      if (a == 255)
        neonloops_blit_rgb565_argb32_as(d.At(0, 0, 2), s.At(0, 0, 4), static_cast<Zov_UInt>(d.pitch),
                                        static_cast<Zov_UInt>(s.pitch), w, 3);
      else
        neonloops_blit_rgb565_argb32_as_ag(d.At(0, 0, 2), s.At(0, 0, 4), static_cast<Zov_UInt>(d.pitch),
                                           static_cast<Zov_UInt>(s.pitch), w, 3, static_cast<Zov_UByte>(a));
      EXPECT_EQ(d.mem, e.mem) << "w=" << w << " alpha=" << a;
    }
  }
}
// The table's unfiltered stretch copies a row whose source row repeats:
// every pixel is still the sample at its clamped 16.16 position.
TEST_F(RGB565FastTableRows, NearestStretchMatchesThePerPixelForm) {
  std::mt19937 rng(37);
  struct Case {
    Zov_UInt w, h, sx, sy, stx, sty, ex, ey;
  };
  const Case kCases[] = {{26, 14, 0x8000, 0x8000, 0x8000, 0x8000, 13, 7},
                         {39, 21, 0, 0x3000, 0x5555, 0x5555, 13, 7},
                         {9, 5, 0x10000, 0, 0x16000, 0x16000, 13, 7},
                         {17, 9, 0, 0, 0x1000, 0x1000, 13, 7},
                         // Enlarged by exactly two with every column inside: even
                         // and odd-half starts, odd widths, rows repeated 2 and 4 times.
                         {40, 10, 0, 0, 0x8000, 0x8000, 20, 5},
                         {37, 9, 0x18000, 0x4000, 0x8000, 0x8000, 21, 6},
                         {50, 7, 0x2000, 0, 0x8000, 0x4000, 27, 3},
                         {1, 3, 0x8000, 0x8000, 0x8000, 0x8000, 2, 3}};
  for (const Case& c : kCases) {
    Rows d(c.w, c.h, 2), s(c.ex, c.ey, 2);
    Randomise(rng, d);
    Randomise(rng, s);
    Rows e = d;
    for (size_t j = 0; j < c.h; ++j)
      for (size_t i = 0; i < c.w; ++i) {
        const uint32_t x = (c.sx + static_cast<uint32_t>(i) * c.stx) >> 16;
        const uint32_t y = (c.sy + static_cast<uint32_t>(j) * c.sty) >> 16;
        e.Set16(i, j, s.Get16(x < c.ex ? x : c.ex - 1, y < c.ey ? y : c.ey - 1));
      }
    neonloops_stretchblit_nearest_rgb565_rgb565(d.At(0, 0, 2), s.At(0, 0, 2), static_cast<Zov_UInt>(d.pitch),
                                                static_cast<Zov_UInt>(s.pitch), c.w, c.h, c.sx, c.sy, c.stx, c.sty,
                                                c.ex, c.ey);
    EXPECT_EQ(d.mem, e.mem) << c.w << "x" << c.h;
  }
}
#endif  // ONDRIVEL_FIRMWARE
