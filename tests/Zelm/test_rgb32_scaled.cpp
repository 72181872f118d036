// Stretched and rotated blits into RGB32 against exact models written out
// here: the stretch's sample positions and each row's per-pixel rule
// (nearest and bilinear, opaque and translucent, colour keys), including
// what each path leaves in the top byte; rotations by 0, a quarter and a
// half turn. Every destination pixel outside the drawn area must keep its
// value.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_Screen.h"

namespace {

class Rgb32ScaledTest : public Zelm32ScaledFixture<Zelm::BM_RGB32> {};

// What destination pixel d becomes from sample s (and mask value m).
uint32_t Rgb32Scaled_StretchRule(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a,
                                 uint32_t uiCol, bool /*bBi*/) {
  const Zov_UInt t = c.uiSrc;
  switch (c.eFamily) {
    case ZELM32SCALED_PLAIN:
      switch (t) {
        case Zelm::BM_RGB32:  // the source word copied, the RGB32 mix otherwise
          return a == 255 ? s : Zelm32Model::Mix32(d, s, a);
        case Zelm::BM_ARGB32:  // its colour only
          return a == 255 ? (s & 0xFFFFFFu) : Zelm32Model::Mix32(d, s, a);
        case Zelm::BM_ALPHA8:
          return a == 255 ? s * 0x010101u : Zelm32Model::Mix32(d, s * 0x010101u, a);
        case Zelm::BM_RGB565:  // ARGB32 arithmetic: the stored top byte is read as alpha
          return a == 255 ? Zelm32Model::Widen565(s) : Zelm32Model::Mix(d, Zelm32Model::Widen565(s), a);
        default:  // ARGB4444, unfiltered: opaque colour, ARGB32 arithmetic
          return a == 255 ? Zelm32Model::Colour(t, s) : Zelm32Model::Mix(d, Zelm32Model::Colour(t, s), a);
      }
    case ZELM32SCALED_ALPHA: {
      const uint32_t w = a == 255 ? m : (t == Zelm::BM_RGB32 ? a * m / 255 : (a * m) >> 8);
      return Zelm32Model::Mix32(d, Zelm32Model::Colour(t, s & (t == Zelm::BM_ARGB4444 ? 0xFFFFu : 0xFFFFFFu)), w);
    }
    case ZELM32SCALED_COLOUR: {
      const uint32_t k = Zelm32Model::MaskOf(t, s);
      const uint32_t w = a == 255 ? k : a * k / 255;
      return t == Zelm::BM_ARGB4444 ? Zelm32Model::Mix(d, uiCol, w) : Zelm32Model::Mix32(d, uiCol, w);
    }
  }
  return d;
}

TEST_F(Rgb32ScaledTest, StretchMatchesTheModel) {
  const Zelm32ScaledCase aCases[] = {
      {ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0},           {ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0},
      {ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0},          {ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0},
      {ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444, 0},
      {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ALPHA8},  {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ARGB32},
      {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ALPHA8}, {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32},
      {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8}, {ZELM32SCALED_ALPHA, Zelm::BM_RGB565, Zelm::BM_ALPHA8},
      {ZELM32SCALED_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ARGB4444}, {ZELM32SCALED_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ALPHA8},
      {ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0},         {ZELM32SCALED_COLOUR, Zelm::BM_ARGB32, 0},
      {ZELM32SCALED_COLOUR, Zelm::BM_ARGB4444, 0},
  };
  CheckStretch(aCases, &Rgb32Scaled_StretchRule);
}

TEST_F(Rgb32ScaledTest, RefusedFormatsDrawNothing) {
  ZelmTestBitmapPtr pk4444 = Make(Zelm::BM_ARGB4444, 4, 4);
  ZelmTestBitmapPtr pk565 = Make(Zelm::BM_RGB565, 4, 4);
  ZelmTestBitmapPtr pk32 = Make(Zelm::BM_RGB32, 4, 4);
  ZelmTestBitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 4, 4);
  ZelmTestBitmapPtr pkARGB = Make(Zelm::BM_ARGB32, 4, 4);
  Randomise(pk4444.get());
  Randomise(m_pkDst.get());
  const std::vector<uint32_t> aBefore = Snapshot();
  m_pkDst->StretchBlitAlpha(pkA8.get(), pkARGB.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitAlpha(pk565.get(), nullptr, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitAlpha(pk32.get(), nullptr, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitAlpha(pk4444.get(), pkARGB.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
  m_pkDst->StretchBlitColor(pk565.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFFFFFFu, 0, 255);
  m_pkDst->RotBlit(pk565.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  m_pkDst->RotBlit(pk4444.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, Zelm_Bitmap::BLIT_COLORKEY, 1.0f, 1.0f, 0.0f, 0.0f,
                   255, 0x123);
  m_pkDst->RotBlitAlpha(pk32.get(), nullptr, 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->RotBlitAlpha(pk565.get(), nullptr, 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  // A mask of another format than the one the instance reads is not read.
  m_pkDst->RotBlitAlpha(pk4444.get(), pkA8.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->RotBlitAlpha(pkA8.get(), pk4444.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->RotBlitColor(pk565.get(), 4, 4, 0, 0, 3.0f, 3.0f, 0xFFFFFFFFu, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255);
  m_pkDst->StretchBlit(pk32.get(), 4, 4, 2, 2, 8, 8, 0, 0, 0, 255, 0);
  // Empty source or destination rectangles.
  m_pkDst->StretchBlit(pk32.get(), 0, 0, 0, 0, 8, 8, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
  m_pkDst->StretchBlit(pk32.get(), 4, 4, 0, 0, 0, 0, 0, 0, 0, 255, 0);
  m_pkDst->RotBlit(pk32.get(), 0, 0, 0, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  m_pkDst->RotBlit(pk32.get(), 4, 4, 1, 0, 3.0f, 3.0f, 0.3f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
  EXPECT_EQ(Snapshot(), aBefore);
}

// --- Rotation ------------------------------------------------------------------

// The per-pixel rule of a rotated blit for sample s (source format) and mask
// value m. RGB32 arithmetic writes top byte 0; the unfiltered opaque copy of
// an RGB32 source keeps the source word; ARGB4444 runs ARGB32 arithmetic.
uint32_t Rgb32Scaled_RotRule(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiKey,
                             bool bKey, uint32_t uiCol) {
  const Zov_UInt t = c.uiSrc;
  if (c.iOp == 0) {
    switch (t) {
      case Zelm::BM_RGB32:
        if (bKey && (s & 0xFFFFFFu) == uiKey) return d;
        return a == 255 ? s : Zelm32Model::Mix32(d, s, a);
      case Zelm::BM_ARGB32:
        return a == 255 ? (s & 0xFFFFFFu) : Zelm32Model::Mix32(d, s, a);
      case Zelm::BM_ALPHA8:
        return a == 255 ? s * 0x010101u : Zelm32Model::Mix32(d, s * 0x010101u, a);
      default:
        return a == 255 ? Zelm32Model::Widen4444(s) : Zelm32Model::SrcOver(d, Zelm32Model::Widen4444(s), a);
    }
  }
  const uint32_t w = a == 255 ? m : a * m / 255;
  if (c.iOp == 2) return w ? Zelm32Model::Mix32(d, uiCol, w) : d;
  if (t == Zelm::BM_ARGB4444) return Zelm32Model::Mix(d, Zelm32Model::Colour(t, s & 0xFFFFu), w);
  return Zelm32Model::Mix32(d, Zelm32Model::Colour(t, t == Zelm::BM_RGB565 ? s : s & 0xFFFFFFu), w);
}

TEST_F(Rgb32ScaledTest, RotateRulesOnUnturnedBlits) {
  const Zelm32RotCase aCases[] = {
      {0, Zelm::BM_RGB32, 0},           {0, Zelm::BM_ARGB32, 0},         {0, Zelm::BM_ALPHA8, 0},
      {0, Zelm::BM_ARGB4444, 0},
      {1, Zelm::BM_RGB32, Zelm::BM_ALPHA8}, {1, Zelm::BM_RGB32, Zelm::BM_ARGB32}, {1, Zelm::BM_ARGB32, 0},
      {1, Zelm::BM_ARGB32, Zelm::BM_ALPHA8}, {1, Zelm::BM_RGB565, Zelm::BM_ALPHA8}, {1, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8},
      {1, Zelm::BM_ARGB4444, 0},
      {2, Zelm::BM_ALPHA8, 0},          {2, Zelm::BM_ARGB32, 0},
  };
  CheckUnturnedRotations(aCases, &Rgb32Scaled_RotRule);
}

TEST_F(Rgb32ScaledTest, TurnsPlaceEveryPixel) { CheckTurns(); }

}  // namespace
