// Stretched and rotated blits into ARGB32 against exact models written out
// here: the stretch's sample positions (shrink, magnify, one pixel, the
// source's far corner) and each row's per-pixel rule, nearest and bilinear,
// opaque and translucent, with colour keys; single values worked out by
// hand; rotations by 0, a quarter and a half turn, whose placements are
// exact, and the bilinear samples of an unturned blit. Every destination
// pixel outside the drawn area must keep its value.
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

class Argb32ScaledTest : public Zelm32ScaledFixture<Zelm::BM_ARGB32> {};

// What destination pixel d becomes from sample s (the source pixel, or the
// mix of its 2 x 2 block when bBi) and mask value m, written out per source
// and path: nearest or filtered, opaque (global alpha 255) or translucent,
// keyed or not.
uint32_t Argb32Scaled_StretchRule(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a,
                                  uint32_t uiCol, bool bBi, bool bKey) {
  using namespace Zelm32Model;
  const bool bOpaque = a == 255;
  switch (c.eFamily) {
    case ZELM32SCALED_PLAIN:
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
        case Zelm::BM_RGB565: {
          // An opaque colour word, stored or mixed in by the global alpha.
          const uint32_t w = c.uiSrc == Zelm::BM_RGB565 ? Widen565To32(s) : Opaque(s & 0xFFFFFFu);
          return bOpaque ? w : Mix(d, w, a);
        }
        case Zelm::BM_ARGB32:
          // The word with its alpha: stored, or composed through its alpha
          // below 255. Keyed and filtered it is composed at 255 too.
          if (!bOpaque) return SrcOver(d, s, a);
          return bBi && bKey ? SrcOver(d, s, 255) : s;
        case Zelm::BM_ALPHA8: {
          // Nearest: opaque grey. Filtered: grey whose alpha is its level,
          // stored, or below 255 composed through that alpha (keyed: mixed
          // by the global alpha alone).
          if (!bBi) return bOpaque ? Opaque(s * 0x010101u) : Mix(d, Opaque(s * 0x010101u), a);
          const uint32_t g = s * 0x01010101u;
          if (bOpaque) return g;
          return bKey ? Mix(d, g, a) : SrcOver(d, g, a);
        }
        default:
          return d;
      }
    case ZELM32SCALED_ALPHA: {
      // The source's colour through the mask value; below 255 the weight is
      // a x m / 255 for ARGB32 sources and (a x m) >> 8 for the others.
      const uint32_t w = bOpaque ? m : (c.uiSrc == Zelm::BM_ARGB32 ? Div255(a * m) : (a * m) >> 8);
      return Mix(d, Colour(c.uiSrc, s & 0xFFFFFFu), w);
    }
    case ZELM32SCALED_COLOUR: {
      // The colour through the coverage k; filtered at 255 the colour's own
      // alpha scales k (the colour is composed through it).
      const uint32_t k = MaskOf(c.uiSrc, s);
      if (!bOpaque) return Mix(d, uiCol, Div255(a * k));
      return bBi ? SrcOver(d, uiCol, k) : Mix(d, uiCol, k);
    }
  }
  return d;
}

TEST_F(Argb32ScaledTest, StretchMatchesTheModel) {
  const Zelm32ScaledCase aCases[] = {
      {ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0},           {ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0},
      {ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0},          {ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0},
      {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ALPHA8},  {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ARGB32},
      {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ALPHA8}, {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32},
      {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8}, {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
      {ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0},         {ZELM32SCALED_COLOUR, Zelm::BM_ARGB32, 0},
  };
  CheckStretch(aCases, &Argb32Scaled_StretchRule);
}

// Single values whose results are worked out by hand.
TEST_F(Argb32ScaledTest, WorkedExamples) {
  const Zov_Flag F = Zelm_Bitmap::BLIT_BILINEAR, K = Zelm_Bitmap::BLIT_COLORKEY;
  const Zelm32ScaledExample aExamples[] = {
      {"ARGB32 nearest: copied with its alpha", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0x00FF0000u, 0, 0,
       0xFF0000FFu, 0, 255, 0, 0x00FF0000u},
      {"ARGB32 filtered: the mix stored", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0x80FF0000u, 0, 0, 0xFF0000FFu,
       F, 255, 0, 0x80FF0000u},
      {"ARGB32 keyed and filtered: the mix composed over the pixel", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB32,
       0x80FF0000u, 0, 0, 0xFF0000FFu, F | K, 255, 0x123456u, 0xFF7F007Fu},
      {"ARGB32 keyed, nearest: stored", false, ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0x80FF0000u, 0, 0, 0xFF0000FFu, K,
       255, 0x123456u, 0x80FF0000u},
      {"RGB32 filtered: opaque", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x00123456u, 0, 0, 0xFF0000FFu, F, 255, 0,
       0xFF123456u},
      {"a key with a top byte matches nothing", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x00123456u, 0, 0,
       0xFF0000FFu, K, 255, 0x01123456u, 0xFF123456u},
      {"a matching key leaves the pixel", false, ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0x77123456u, 0, 0, 0xFF0000FFu, K,
       255, 0x123456u, 0xFF0000FFu},
      {"A8 nearest: opaque grey", false, ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0x80, 0, 0, 0xFF0000FFu, 0, 255, 0,
       0xFF808080u},
      {"A8 filtered: grey with its level as alpha", false, ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0x80, 0, 0,
       0xFF0000FFu, F, 255, 0, 0x80808080u},
      {"A8 filtered, translucent: composed through its level", false, ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0x80, 0, 0,
       0x00000000u, F, 128, 0, 0x40404040u},
      {"A8 keyed, filtered, translucent: mixed by the global alpha", false, ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0x80,
       0, 0, 0x00000000u, F | K, 128, 0x11, 0x80404040u},
      {"mask 255 moves white over black 127/128 of the way", false, ZELM32SCALED_ALPHA, Zelm::BM_RGB32, 0x00FFFFFFu,
       Zelm::BM_ALPHA8, 0xFF, 0xFF000000u, 0, 255, 0, 0xFFFDFDFDu},
      {"A8 as its own mask: grey weighted by its value", false, ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, 0x80, 0, 0,
       0xFF000000u, 0, 255, 0, 0xFF404040u},
      {"colour of alpha 0, filtered: the pixel stays", false, ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0xFF, 0, 0,
       0xFF000001u, F, 255, 0x00FF0001u, 0xFF000001u},
      {"colour of alpha 0, nearest: its alpha plays no part", false, ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0xFF, 0, 0,
       0xFF000001u, 0, 255, 0x00FF0001u, 0xFFFD0001u},
      {"colour filtered through ARGB32 coverage: its alpha scales the coverage", false, ZELM32SCALED_COLOUR,
       Zelm::BM_ARGB32, 0xFF000000u, 0, 0, 0xFF000000u, F, 255, 0x80FFFFFFu, 0xFF7F7F7Fu},
      {"colour filtered, translucent: its alpha plays no part", false, ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0xFF, 0, 0,
       0xFF000000u, F, 128, 0x00FF0000u, 0xFF7F0000u},
  };
  CheckExamples(aExamples);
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

// The per-pixel rule of a rotated blit for sample s (source format) and mask
// value m.
uint32_t Argb32Scaled_RotRule(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiKey,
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

TEST_F(Argb32ScaledTest, RotateRulesOnUnturnedBlits) {
  const Zelm32RotCase aCases[] = {
      {0, Zelm::BM_RGB32, 0},           {0, Zelm::BM_ARGB32, 0},         {0, Zelm::BM_ALPHA8, 0},
      {1, Zelm::BM_RGB32, Zelm::BM_ALPHA8}, {1, Zelm::BM_ARGB32, Zelm::BM_ARGB32}, {1, Zelm::BM_ARGB32, 0},
      {1, Zelm::BM_RGB565, Zelm::BM_ALPHA8}, {1, Zelm::BM_RGB565, Zelm::BM_ARGB32}, {1, Zelm::BM_ALPHA8, 0},
      {2, Zelm::BM_ALPHA8, 0},          {2, Zelm::BM_ARGB32, 0},
  };
  CheckUnturnedRotations(aCases, &Argb32Scaled_RotRule);
}

TEST_F(Argb32ScaledTest, TurnsPlaceEveryPixel) { CheckTurns(); }

}  // namespace
