// Stretched and rotated blits into ARGB32 against exact models written out
// here: the stretch's sample positions (shrink, magnify, one pixel, the
// source's far corner) and each row's per-pixel rule, nearest and bilinear,
// opaque and translucent, with colour keys; rotations by 0, a quarter and a
// half turn, whose placements are exact, and the bilinear samples of an
// unturned blit. Every destination pixel outside the drawn area must keep
// its value.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_Screen.h"

namespace {

const float kArgb32ScaledPi = 3.14159265358979f;

enum Argb32ScaledFamily { ARGB32SCALED_PLAIN, ARGB32SCALED_ALPHA, ARGB32SCALED_COLOUR };

struct Argb32ScaledGeometry {
  Zov_UInt sw, sh, sx, sy, dw, dh;
  Zov_Int dx, dy;
};

class Argb32ScaledTest : public Zelm32ScaledFixture<Zelm::BM_ARGB32> {};

struct Argb32ScaledCase {
  Argb32ScaledFamily eFamily;
  Zov_UInt uiSrc, uiMask;
};

// What destination pixel d becomes at stretch index (i, j).
uint32_t Argb32Scaled_StretchModel(const Argb32ScaledCase& c, const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkMask,
                                   const Argb32ScaledGeometry& g, Zov_Flag f, uint32_t a, uint32_t uiKey,
                                   uint32_t uiCol, int i, int j, uint32_t d) {
  const bool bBi = (f & Zelm_Bitmap::BLIT_BILINEAR) && g.sw > 1 && g.sh > 1;
  const bool bKey = c.eFamily == ARGB32SCALED_PLAIN && (f & Zelm_Bitmap::BLIT_COLORKEY);
  const int64_t sx = Zelm32Model::Sample(bBi, g.sw, g.dw, g.sx, i), sy = Zelm32Model::Sample(bBi, g.sh, g.dh, g.sy, j);
  const int x = static_cast<int>(sx >> 16), y = static_cast<int>(sy >> 16);
  const int fx = static_cast<int>((sx >> 8) & 255), fy = static_cast<int>((sy >> 8) & 255);
  const Zov_UInt t = pkSrc->m_uiType;
  auto Read = [&](const Zelm_Bitmap* pk) {
    if (!bBi) return Zelm32Model::Get(pk, x, y);
    const uint32_t p[4] = {Zelm32Model::Get(pk, x, y), Zelm32Model::Get(pk, x + 1, y), Zelm32Model::Get(pk, x, y + 1),
                           Zelm32Model::Get(pk, x + 1, y + 1)};
    return Zelm32Model::Block(pk->m_uiType, p, fx, fy);
  };
  if (bKey) {
    for (int k = 0; k < (bBi ? 4 : 1); ++k)
      if (Zelm32Model::KeyOf(t, Zelm32Model::Get(pkSrc, x + k % 2, y + k / 2)) == uiKey) return d;
  }
  const uint32_t s = Read(pkSrc);
  switch (c.eFamily) {
    case ARGB32SCALED_PLAIN:
      if (t == Zelm::BM_ARGB32) return a == 255 ? s : Zelm32Model::SrcOver(d, s, a);
      if (t == Zelm::BM_ALPHA8 && bBi) return a == 255 ? s * 0x01010101u : Zelm32Model::SrcOver(d, s * 0x01010101u, a);
      return a == 255 ? Zelm32Model::Colour(t, s & (t == Zelm::BM_RGB32 ? 0xFFFFFFu : ~0u))
                      : Zelm32Model::Mix(d, Zelm32Model::Colour(t, s & 0xFFFFFFu), a);
    case ARGB32SCALED_ALPHA: {
      const uint32_t k = Zelm32Model::MaskOf(pkMask->m_uiType, Read(pkMask));
      const uint32_t w = a == 255 ? k : (t == Zelm::BM_ARGB32 ? a * k / 255 : (a * k) >> 8);
      return Zelm32Model::Mix(d, Zelm32Model::Colour(t, s & 0xFFFFFFu), w);
    }
    case ARGB32SCALED_COLOUR: {
      const uint32_t k = Zelm32Model::MaskOf(t, s);
      return Zelm32Model::Mix(d, uiCol, a == 255 ? k : a * k / 255);
    }
  }
  return d;
}

TEST_F(Argb32ScaledTest, StretchMatchesTheModel) {
  const Argb32ScaledCase aCases[] = {
      {ARGB32SCALED_PLAIN, Zelm::BM_RGB32, 0},           {ARGB32SCALED_PLAIN, Zelm::BM_ARGB32, 0},
      {ARGB32SCALED_PLAIN, Zelm::BM_ALPHA8, 0},          {ARGB32SCALED_PLAIN, Zelm::BM_RGB565, 0},
      {ARGB32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ALPHA8},  {ARGB32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ARGB32},
      {ARGB32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ALPHA8}, {ARGB32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32},
      {ARGB32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8}, {ARGB32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
      {ARGB32SCALED_COLOUR, Zelm::BM_ALPHA8, 0},         {ARGB32SCALED_COLOUR, Zelm::BM_ARGB32, 0},
  };
  // Source 16 x 12; destination 24 x 18 with the clip rectangle (2, 1)-(19, 14).
  const Argb32ScaledGeometry aGeom[] = {
      {5, 4, 3, 2, 15, 12, -2, 3},  // magnify 3x (clipped left)
      {14, 11, 1, 1, 6, 5, 4, 4},   // shrink
      {1, 1, 5, 5, 5, 3, 16, 12},   // one pixel (clipped right and below)
      {2, 2, 14, 10, 4, 4, 1, 0},   // the source's far corner (clipped above)
      {7, 5, 0, 0, 7, 5, 6, 6},     // equal size
  };
  const Zov_Flag aFlags[] = {0, Zelm_Bitmap::BLIT_BILINEAR, Zelm_Bitmap::BLIT_COLORKEY,
                             Zelm_Bitmap::BLIT_COLORKEY | Zelm_Bitmap::BLIT_BILINEAR};
  const int x0 = 2, y0 = 1, x1 = 19, y1 = 14;
  for (const Argb32ScaledCase& c : aCases) {
    ZelmTestBitmapPtr pkSrc = Make(c.uiSrc, 16, 12);
    ZelmTestBitmapPtr pkMask = c.uiMask ? Make(c.uiMask, 16, 12) : nullptr;
    for (const Argb32ScaledGeometry& g : aGeom)
      for (Zov_Flag f : aFlags)
        for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(160), Zov_UByte(0)}) {
          if ((f & Zelm_Bitmap::BLIT_COLORKEY) && c.eFamily != ARGB32SCALED_PLAIN) continue;
          SCOPED_TRACE(::testing::Message() << "family " << c.eFamily << " src " << c.uiSrc << " mask " << c.uiMask
                                            << " geometry " << (&g - aGeom) << " flags " << f << " alpha " << +a);
          Randomise(pkSrc.get());
          if (pkMask) Randomise(pkMask.get());
          Randomise(m_pkDst.get());
          m_pkDst->SetCliprect(x0, y0, x1, y1);
          const uint32_t uiKey = Zelm32Model::KeyOf(c.uiSrc, Zelm32Model::Get(pkSrc.get(), g.sx, g.sy));
          const uint32_t uiCol = 0x40E08020u;
          const std::vector<uint32_t> aBefore = Snapshot();
          if (c.eFamily == ARGB32SCALED_PLAIN)
            m_pkDst->StretchBlit(pkSrc.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, f, a, uiKey);
          else if (c.eFamily == ARGB32SCALED_ALPHA)
            m_pkDst->StretchBlitAlpha(pkSrc.get(), pkMask.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, f, a);
          else
            m_pkDst->StretchBlitColor(pkSrc.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, uiCol, f, a);
          for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 24; ++x) {
              const uint32_t d = aBefore[y * 24 + x];
              const bool bIn = x >= g.dx && x < g.dx + static_cast<int>(g.dw) && y >= g.dy &&
                               y < g.dy + static_cast<int>(g.dh) && x >= x0 && x <= x1 && y >= y0 && y <= y1;
              const uint32_t e = bIn ? Argb32Scaled_StretchModel(c, pkSrc.get(), pkMask.get(), g, f, a, uiKey, uiCol,
                                                                 x - g.dx, y - g.dy, d)
                                     : d;
              ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << std::hex << x << "," << y;
            }
        }
  }
}

TEST_F(Argb32ScaledTest, RefusedFormatsDrawNothing) {
  ZelmTestBitmapPtr pk4444 = Make(Zelm::BM_ARGB4444, 4, 4);
  ZelmTestBitmapPtr pk565 = Make(Zelm::BM_RGB565, 4, 4);
  ZelmTestBitmapPtr pk32 = Make(Zelm::BM_RGB32, 4, 4);
  Randomise(pk4444.get());
  Randomise(m_pkDst.get());
  const std::vector<uint32_t> aBefore = Snapshot();
  m_pkDst->StretchBlit(pk4444.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
  m_pkDst->StretchBlitAlpha(pk565.get(), nullptr, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitAlpha(pk32.get(), nullptr, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitColor(pk4444.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFFFFFFu, 0, 255);
  m_pkDst->RotBlit(pk4444.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  m_pkDst->RotBlit(pk565.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  m_pkDst->RotBlitAlpha(pk32.get(), nullptr, 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->RotBlitAlpha(pk565.get(), pk4444.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->RotBlitColor(pk565.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0xFFFFFFFFu, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  // A source rectangle outside the source bitmap.
  m_pkDst->StretchBlit(pk32.get(), 4, 4, 2, 2, 8, 8, 0, 0, 0, 255, 0);
  // Empty source or destination rectangles.
  m_pkDst->StretchBlit(pk32.get(), 0, 0, 0, 0, 8, 8, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
  m_pkDst->StretchBlit(pk32.get(), 4, 4, 0, 0, 0, 0, 0, 0, 0, 255, 0);
  m_pkDst->RotBlit(pk32.get(), 0, 0, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  m_pkDst->RotBlit(pk32.get(), 4, 4, 1, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  EXPECT_EQ(Snapshot(), aBefore);
}

// --- Rotation ------------------------------------------------------------------

struct Argb32RotCase {
  int iOp;  // 0 RotBlit, 1 RotBlitAlpha, 2 RotBlitColor
  Zov_UInt uiSrc, uiMask;
};

// The per-pixel rule of a rotated blit for sample s (source format) and mask
// value m.
uint32_t Argb32Scaled_RotRule(const Argb32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiKey,
                              bool bKey, uint32_t uiCol) {
  const Zov_UInt t = c.uiSrc;
  if (c.iOp == 0) {
    if (t == Zelm::BM_RGB32) {
      if (bKey && (s & 0xFFFFFFu) == uiKey) return d;
      return a == 255 ? (0xFF000000u | s) : Zelm32Model::SrcOver(d, 0xFF000000u | s, a);
    }
    const uint32_t p = t == Zelm::BM_ALPHA8 ? s * 0x01010101u : s;
    return a == 255 ? p : Zelm32Model::SrcOver(d, p, a);
  }
  const uint32_t w = a == 255 ? m : a * m / 255;
  if (c.iOp == 2) return w ? Zelm32Model::Mix(d, uiCol, w) : d;
  return Zelm32Model::Mix(d, Zelm32Model::Colour(t, t == Zelm::BM_RGB565 ? s : s & 0xFFFFFFu), w);
}

// Unturned, unscaled blits at (10, 20): each destination pixel takes its
// source pixel (nearest) or the mix of the block at the sample positions of
// the rotate loops (bilinear), through every row's rule.
TEST_F(Argb32ScaledTest, RotateRulesOnUnturnedBlits) {
  const Argb32RotCase aCases[] = {
      {0, Zelm::BM_RGB32, 0},           {0, Zelm::BM_ARGB32, 0},         {0, Zelm::BM_ALPHA8, 0},
      {1, Zelm::BM_RGB32, Zelm::BM_ALPHA8}, {1, Zelm::BM_ARGB32, Zelm::BM_ARGB32}, {1, Zelm::BM_ARGB32, 0},
      {1, Zelm::BM_RGB565, Zelm::BM_ALPHA8}, {1, Zelm::BM_RGB565, Zelm::BM_ARGB32}, {1, Zelm::BM_ALPHA8, 0},
      {2, Zelm::BM_ALPHA8, 0},          {2, Zelm::BM_ARGB32, 0},
  };
  // Bilinear sample positions of a 4 x 3 unturned blit (see the RGB565 tests).
  const int aiV[4] = {0, 0xC000, 0x18000, 0x24000};
  const int aiU[3] = {0xAAA9, 0x15553, 0x1FFFD};
  const uint32_t uiCol = 0x00FF4020u;
  for (const Argb32RotCase& c : aCases)
    for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR), Zov_Flag(Zelm_Bitmap::BLIT_COLORKEY)})
      for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(254), Zov_UByte(90), Zov_UByte(0)}) {
        SCOPED_TRACE(::testing::Message() << "op " << c.iOp << " src " << c.uiSrc << " mask " << c.uiMask << " flags "
                                          << f << " alpha " << +a);
        m_pkDst = Make(Zelm::BM_ARGB32, 24, 30);
        ZelmTestBitmapPtr pkSrc = Make(c.uiSrc, 4, 3);
        ZelmTestBitmapPtr pkMask = c.uiMask ? Make(c.uiMask, 4, 3) : nullptr;
        Randomise(pkSrc.get());
        if (pkMask) Randomise(pkMask.get());
        Randomise(m_pkDst.get());
        const Zelm_Bitmap* pkM = pkMask ? pkMask.get() : pkSrc.get();
        const uint32_t uiKey = Zelm32Model::Get(pkSrc.get(), 1, 1) & 0xFFFFFFu;
        const std::vector<uint32_t> aBefore = Snapshot();
        if (c.iOp == 0)
          m_pkDst->RotBlit(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f, a, uiKey);
        else if (c.iOp == 1)
          m_pkDst->RotBlitAlpha(pkSrc.get(), pkMask.get(), 4, 3, 0, 0, 10.0f, 20.0f, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f,
                                a);
        else
          m_pkDst->RotBlitColor(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, uiCol, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f, a);
        const bool bBi = (f & Zelm_Bitmap::BLIT_BILINEAR) != 0;
        const bool bKey = (f & Zelm_Bitmap::BLIT_COLORKEY) != 0;
        for (int y = 0; y < 30; ++y)
          for (int x = 0; x < 24; ++x) {
            const uint32_t d = aBefore[y * 24 + x];
            uint32_t e = d;
            const int i = x - 10, j = y - 20;
            if (i >= 0 && i < 4 && j >= 0 && j < 3) {
              uint32_t s, mv;
              if (!bBi) {
                s = Zelm32Model::Get(pkSrc.get(), i, j);
                mv = Zelm32Model::Get(pkM, i, j);
              } else {
                const int sx = aiV[i] >> 16, sy = aiU[j] >> 16, fx = (aiV[i] >> 8) & 255, fy = (aiU[j] >> 8) & 255;
                const int sx1 = sx + 1 < 4 ? sx + 1 : sx, sy1 = sy + 1 < 3 ? sy + 1 : sy;
                auto Mix = [&](const Zelm_Bitmap* pk) {
                  const uint32_t p[4] = {Zelm32Model::Get(pk, sx, sy), Zelm32Model::Get(pk, sx1, sy),
                                         Zelm32Model::Get(pk, sx, sy1), Zelm32Model::Get(pk, sx1, sy1)};
                  return Zelm32Model::Block(pk->m_uiType, p, fx, fy);
                };
                s = Mix(pkSrc.get());
                mv = Mix(pkM);
              }
              e = Argb32Scaled_RotRule(c, d, s, Zelm32Model::MaskOf(pkM->m_uiType, mv), a, uiKey, bKey, uiCol);
            }
            ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << std::hex << x << "," << y;
          }
      }
}

// Quarter and half turns place every source pixel exactly (nearest, opaque
// ARGB32 copies), and nothing else changes.
TEST_F(Argb32ScaledTest, TurnsPlaceEveryPixel) {
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_ARGB32, 4, 3);
  struct {
    float fAngle;
    int x0, y0, x1, y1;  // covered rectangle, exclusive end
  } aTurns[] = {{0.0f, 10, 20, 14, 23}, {kArgb32ScaledPi / 2, 7, 20, 10, 24}, {kArgb32ScaledPi, 6, 17, 10, 20}};
  for (const auto& t : aTurns) {
    SCOPED_TRACE(t.fAngle);
    m_pkDst = Make(Zelm::BM_ARGB32, 24, 30);
    Randomise(pkSrc.get());
    Randomise(m_pkDst.get());
    const std::vector<uint32_t> aBefore = Snapshot();
    m_pkDst->RotBlit(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, t.fAngle, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 24; ++x) {
        uint32_t e = aBefore[y * 24 + x];
        if (x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1) {
          if (t.x0 == 10) e = Zelm32Model::Get(pkSrc.get(), x - 10, y - 20);
          if (t.x0 == 7) e = Zelm32Model::Get(pkSrc.get(), y - 20, 9 - x);
          if (t.x0 == 6) e = Zelm32Model::Get(pkSrc.get(), 9 - x, 19 - y);
        }
        ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << x << "," << y;
      }
  }
}

}  // namespace
