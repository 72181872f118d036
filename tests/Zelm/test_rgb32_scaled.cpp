// Stretched and rotated blits into RGB32 against exact models written out
// here: the stretch's sample positions and each row's per-pixel rule
// (nearest and bilinear, opaque and translucent, colour keys), including
// what each path leaves in the top byte; single values worked out by hand;
// rotations by 0, a quarter and a half turn. Every destination pixel outside
// the drawn area must keep its value.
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

// What destination pixel d becomes from sample s (the source pixel, or the
// mix of its 2 x 2 block when bBi) and mask value m, written out per source
// and path. The RGB32 mix (Mix32) writes top byte 0; RGB565 and ARGB4444
// sources and ARGB4444 coverage run ARGB32 arithmetic on the buffer, which
// reads the stored top byte as alpha.
uint32_t Rgb32Scaled_StretchRule(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a,
                                 uint32_t uiCol, bool bBi, bool bKey) {
  using namespace Zelm32Model;
  const bool bOpaque = a == 255;
  const Zov_UInt t = c.uiSrc;
  switch (c.eFamily) {
    case ZELM32SCALED_PLAIN:
      switch (t) {
        case Zelm::BM_RGB32:
          // The word (nearest: whole, top byte included; filtered: the mix,
          // top byte 0); keyed and filtered, mixed in at weight 255 also at
          // global alpha 255.
          if (!bOpaque) return Mix32(d, s, a);
          return bBi && bKey ? Mix32(d, s, 255) : s;
        case Zelm::BM_ARGB32:  // its colour only
          return bOpaque ? (s & 0xFFFFFFu) : Mix32(d, s, a);
        case Zelm::BM_ALPHA8:  // grey; the level is no alpha
          return bOpaque ? s * 0x010101u : Mix32(d, s * 0x010101u, a);
        case Zelm::BM_RGB565:
          return bOpaque ? Widen565To32(s) : Mix(d, Widen565To32(s), a);
        default:  // ARGB4444, nearest: opaque colour
          return bOpaque ? Opaque(Widen4444(s)) : Mix(d, Opaque(Widen4444(s)), a);
      }
    case ZELM32SCALED_ALPHA: {
      // The source's colour through the mask value; below 255 the weight is
      // a x m / 255 for RGB32 sources and (a x m) >> 8 for the others.
      const uint32_t w = bOpaque ? m : (t == Zelm::BM_RGB32 ? Div255(a * m) : (a * m) >> 8);
      return Mix32(d, Colour(t, s & (t == Zelm::BM_ARGB4444 ? 0xFFFFu : 0xFFFFFFu)), w);
    }
    case ZELM32SCALED_COLOUR: {
      const uint32_t k = MaskOf(t, s);
      if (!bOpaque) {
        const uint32_t w = Div255(a * k);
        return t == Zelm::BM_ARGB4444 ? Mix(d, uiCol, w) : Mix32(d, uiCol, w);
      }
      if (t != Zelm::BM_ARGB4444) return Mix32(d, uiCol, k);
      // ARGB4444 coverage, filtered: the colour composed through its alpha.
      return bBi ? SrcOver(d, uiCol, k) : Mix(d, uiCol, k);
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

// Single values whose results are worked out by hand.
TEST_F(Rgb32ScaledTest, WorkedExamples) {
  const Zov_Flag F = Zelm_Bitmap::BLIT_BILINEAR, K = Zelm_Bitmap::BLIT_COLORKEY;
  const Zelm32ScaledExample aExamples[] = {
      {"RGB32 nearest: the word copied, top byte included", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x7F112233u, 0,
       0, 0u, 0, 255, 0, 0x7F112233u},
      {"RGB32 filtered: the mix, top byte 0", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x7F112233u, 0, 0, 0u, F, 255,
       0, 0x00112233u},
      {"RGB32 keyed and filtered: white over black 127/128 of the way", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32,
       0x00FFFFFFu, 0, 0, 0u, F | K, 255, 0x123456u, 0x00FDFDFDu},
      {"RGB32 keyed, nearest: stored", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x00FFFFFFu, 0, 0, 0u, K, 255,
       0x123456u, 0x00FFFFFFu},
      {"global alpha 0: colour kept, top byte 0", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x00FFFFFFu, 0, 0,
       0xAB102030u, 0, 0, 0, 0x00102030u},
      {"RGB565 nearest: top byte 255", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0xF800, 0, 0, 0u, 0, 255, 0,
       0xFFFF0000u},
      {"RGB565 filtered: top byte 255", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0xF800, 0, 0, 0u, F, 255, 0,
       0xFFFF0000u},
      {"ARGB4444 nearest: opaque colour", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444, 0x8F00, 0, 0, 0u, 0, 255, 0,
       0xFFFF0000u},
      {"ARGB4444 filtered: its alpha kept", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444, 0x8F00, 0, 0, 0u, F, 255, 0,
       0x88FF0000u},
      {"ARGB4444 filtered, translucent: composed through its alpha", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444,
       0x8F00, 0, 0, 0u, F, 128, 0, 0x447F0000u},
      {"ARGB4444 keyed, filtered, translucent: mixed by the global alpha", false, ZELM32SCALED_PLAIN,
       Zelm::BM_ARGB4444, 0x8F00, 0, 0, 0u, F | K, 128, 0x123, 0x807F0000u},
      {"A8 filtered: grey, no alpha", false, ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0x80, 0, 0, 0xFF000000u, F, 255, 0,
       0x00808080u},
      {"RGB32 through a mask: rounded weight", false, ZELM32SCALED_ALPHA, Zelm::BM_RGB32, 0x00FFFFFFu, Zelm::BM_ALPHA8,
       0xFF, 0u, 0, 200, 0, 0x00C7C7C7u},
      {"A8 through a mask: weight shifted down", false, ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, 0xFF, Zelm::BM_ALPHA8,
       0xFF, 0u, 0, 200, 0, 0x00C5C5C5u},
      {"colour filtered through A8: its alpha plays no part", false, ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0xFF, 0, 0,
       0u, F, 255, 0x00FF0000u, 0x00FD0000u},
      {"colour of alpha 0 filtered through ARGB4444: the pixel stays", false, ZELM32SCALED_COLOUR, Zelm::BM_ARGB4444,
       0xF000, 0, 0, 0xFF000001u, F, 255, 0x00FF0001u, 0xFF000001u},
      {"colour of alpha 0 through ARGB4444, nearest: mixed by coverage", false, ZELM32SCALED_COLOUR,
       Zelm::BM_ARGB4444, 0xF000, 0, 0, 0xFF000001u, 0, 255, 0x00FF0001u, 0xFFFD0001u},
      {"rotated RGB32 copy: the whole word", true, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x7F112233u, 0, 0, 0u, 0, 255, 0,
       0x7F112233u},
      {"rotated RGB32, keyed: the 24-bit colour", true, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x7F112233u, 0, 0, 0u, K,
       255, 0x123456u, 0x00112233u},
      {"rotated RGB32, keyed, translucent: the RGB32 mix", true, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x7F112233u, 0, 0,
       0u, K, 128, 0x123456u, 0x00081119u},
  };
  CheckExamples(aExamples);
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
// value m. RGB32 arithmetic writes top byte 0; the unfiltered opaque unkeyed
// copy of an RGB32 source keeps the source word; ARGB4444 runs ARGB32
// arithmetic.
uint32_t Rgb32Scaled_RotRule(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiKey,
                             bool bKey, uint32_t uiCol) {
  const Zov_UInt t = c.uiSrc;
  if (c.iOp == 0) {
    switch (t) {
      case Zelm::BM_RGB32:
        // Keyed: the 24-bit colour; unkeyed: the whole word.
        if (bKey && (s & 0xFFFFFFu) == uiKey) return d;
        if (a != 255) return Zelm32Model::Mix32(d, s, a);
        return bKey ? (s & 0xFFFFFFu) : s;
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
