// Blits into ARGB4444: the unscaled, stretched and rotated dispatch of every
// source, alpha bitmap, flag and global alpha checked pixel by pixel against
// the compositing formulas written out here (on destinations of opaque,
// translucent and transparent pixels, every pixel outside the drawn area
// unchanged); the destination's own alpha kept where nothing covers it;
// masks of formats the operations do not read refused; every store a 16-bit
// one inside the pixel memory; and pixman's a4r4g4b4 compositing as an
// outside oracle.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "ZelmSmallFormatTest.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using Zelm32Model::Lerp;

// Channel n (0 blue, 1 green, 2 red, 3 alpha) of an ARGB4444 pixel, widened.
uint32_t W4(uint32_t p, int n) { return ((p >> (4 * n)) & 15u) * 17u; }
// An 0xAARRGGBB colour cut to its high nibbles.
uint32_t Narrow(uint32_t c) {
  return ((c >> 16) & 0xF000u) | ((c >> 12) & 0x0F00u) | ((c >> 8) & 0x00F0u) | ((c >> 4) & 0x000Fu);
}
// The colour of c as an opaque ARGB4444 pixel.
uint32_t Opaque4444(uint32_t c) { return Narrow(c) | 0xF000u; }
uint32_t Argb4444BlitsPack4444(uint32_t a, int r, int g, int b) {
  return Narrow(Zelm32Model::Pack(a, static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b)));
}
// d's colour moved towards s by f / 128; alpha A.
uint32_t Towards(uint32_t d, uint32_t s, int f, uint32_t A) {
  return Argb4444BlitsPack4444(A, Lerp(W4(d, 2), W4(s, 2), f, 128), Lerp(W4(d, 1), W4(s, 1), f, 128),
                  Lerp(W4(d, 0), W4(s, 0), f, 128));
}
// The format's mix by a global weight: colour by a / 2 over 128, alpha a
// over the destination's alpha.
uint32_t Argb4444BlitsMix(uint32_t d, uint32_t s, uint32_t a) {
  return Towards(d, s, static_cast<int>(a >> 1), a + (255 - a) * W4(d, 3) / 255);
}
// The source's own alpha times the global alpha over the destination; an
// invisible source leaves the pixel.
uint32_t Argb4444BlitsSrcOver(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t as = a * W4(s, 3) / 255;
  if (as == 0) return d;
  const uint32_t A = as + (255 - as) * W4(d, 3) / 255;
  return Towards(d, s, static_cast<int>(A == 255 ? as >> 1 : a >> 1), A);
}
// The 32-bit colour mix of fills and colour blits over the destination with
// its own alpha, narrowed.
uint32_t ColourOver(uint32_t d, uint32_t c, uint32_t w) {
  return Narrow(Zelm32Model::FillMix(Zelm32Model::Widen4444(d), c, w));
}
// The alpha of a source pixel of type t, as the converting blit reads it.
uint32_t SourceAlpha(Zov_UInt t, uint32_t s) {
  if (t == Zelm::BM_ARGB32) return s >> 24;
  return t == Zelm::BM_ALPHA8 ? (s & 255) : 255;
}

// --- Unscaled blits ------------------------------------------------------------

uint32_t Argb4444Blit_Expect(const Zelm32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                             uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  const Zov_UInt t = c.uiSrc;
  if (t == Zelm::BM_RGB32RLE8) return d;
  switch (c.eOp) {
    case ZELM32BLIT_PLAIN: {
      if (c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) {
        // ARGB4444 compares its 12-bit colour with the key's low 16 bits.
        const bool bHit =
            t == Zelm::BM_ARGB4444 ? (s & 0xFFFu) == (uiKey & 0xFFFFu) : Zelm32Model::KeyOf(t, s) == uiKey;
        if (bHit) return d;
      }
      if (t == Zelm::BM_ARGB4444) return a == 255 ? s : Argb4444BlitsSrcOver(d, s, a);
      const uint32_t p = Opaque4444(Zelm32Model::Colour(t, s));
      if (a == 255) return p;
      return Argb4444BlitsSrcOver(d, (p & 0x0FFFu) | (SourceAlpha(t, s) >> 4) << 12, a);
    }
    case ZELM32BLIT_ALPHA: {
      const Zov_UInt M = c.uiMask ? c.uiMask : (t == Zelm::BM_ARGB32 ? Zov_UInt(Zelm::BM_ARGB32) : 0u);
      const bool bMaskRead =
          M == Zelm::BM_ARGB32 || M == Zelm::BM_ALPHA8 || (t == Zelm::BM_RGB565 && M == Zelm::BM_ARGB4444);
      if (!bMaskRead || t == Zelm::BM_ARGB4444) return d;
      const uint32_t C = Zelm32Model::Colour(t, s);
      if (t == Zelm::BM_RGB565 && M == Zelm::BM_ALPHA8 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA)) {
        const uint32_t w = a == 255 ? m : (a * m) >> 8;
        return w ? ((w >> 4) << 12 | (Opaque4444(C) & 0x0FFFu)) : d;
      }
      if (a == 255) return m ? ColourOver(d, C, m) : d;
      const uint32_t w = (a * m) >> 8;
      return w ? Argb4444BlitsMix(d, Opaque4444(C), w) : d;
    }
    case ZELM32BLIT_COLOUR: {
      if (t != Zelm::BM_ARGB32 && t != Zelm::BM_ALPHA8) return d;
      const uint32_t w = a == 255 ? m : Zelm32Model::Div255(a * m);
      return w ? ColourOver(d, uiColour, w) : d;
    }
  }
  return d;
}

class Argb4444BlitTest : public Zelm32BlitFixture<Zelm::BM_ARGB4444> {};

TEST_F(Argb4444BlitTest, DispatchTableFollowsTheFormulas) { CheckDispatchTable(Argb4444Blit_Expect); }

// A transparent colour without BLIT_COPY_ONLY_ALPHA changes nothing (no
// pixel is made opaque); translucent ones lie over the pixels' own alpha.
TEST_F(Argb4444BlitTest, FillsCopyOrLieOverTheDestinationsAlpha) {
  CheckFillRect([](uint32_t d, uint32_t c, uint32_t a) { return a ? ColourOver(d, c, a) : d; }, Narrow);
}

// Glyph coverage on a transparent and on a translucent layer: a coverage of
// 0 keeps the pixel (alpha included) in every colour blit, full coverage
// writes the colour, partial coverage lies over the pixel's own alpha. Only
// the ink becomes opaque, never the glyph's box.
TEST_F(Argb4444BlitTest, GlyphsKeepTheLayersAlpha) {
  ZelmTestBitmapPtr pkGlyph = MakeBitmap(Zelm::BM_ALPHA8, 4, 2);
  const uint8_t aubCov[8] = {0, 255, 128, 0, 0, 1, 255, 0};
  std::memcpy(pkGlyph->m_pkData, aubCov, 8);
  const uint32_t uiInk = 0xFF2040C0u;
  for (uint32_t uiLayer : {0x0000u, 0x5ABCu}) {
    for (int iOp = 0; iOp < 3; ++iOp) {
      SCOPED_TRACE(::testing::Message() << "layer " << uiLayer << " op " << iOp);
      m_pkDst->Clear(uiLayer);
      if (iOp == 0) m_pkDst->BlitColor(pkGlyph.get(), 4, 2, 0, 0, 3, 2, uiInk, 0, 255);
      if (iOp == 1) m_pkDst->StretchBlitColor(pkGlyph.get(), 4, 2, 0, 0, 4, 2, 3, 2, uiInk, 0, 255);
      if (iOp == 2) m_pkDst->RotBlitColor(pkGlyph.get(), 4, 2, 0, 0, 3.0f, 2.0f, uiInk, 0.0f, 0, 1.0f, 1.0f, 0, 0, 255);
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 10; ++x) {
          const bool bIn = x >= 3 && x < 7 && y >= 2 && y < 4;
          const uint32_t m = bIn ? aubCov[(y - 2) * 4 + (x - 3)] : 0;
          const uint32_t uiGot = Zelm32Model::Get(m_pkDst.get(), x, y);
          if (m == 0) {
            ASSERT_EQ(uiGot, uiLayer) << x << "," << y;
          } else if (m == 255) {
            ASSERT_EQ(uiGot & 0x0FFFu, Narrow(uiInk) & 0x0FFFu) << x << "," << y;
            ASSERT_EQ(uiGot >> 12, 15u);
          } else {
            // alpha m over the layer's alpha, never opaque from half ink
            const uint32_t uiWant = (m + (255 - m) * W4(uiLayer, 3) / 255) >> 4;
            ASSERT_EQ(uiGot >> 12, uiWant) << x << "," << y;
          }
        }
    }
  }
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's image of a bitmap's pixels: rows copied to whole 32-bit words
// (pixman's row stride), pixel format eFormat; released by the caller.
pixman_image_t* Argb4444Blits_Pixman(const Zelm_Bitmap* pk, pixman_format_code_t eFormat,
                                     std::vector<uint32_t>& rBuffer) {
  const Zov_UInt uiStride = (pk->m_uiPitch + 3) / 4 * 4;
  rBuffer.assign(uiStride / 4 * pk->m_uiHeight, 0);
  for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
    std::memcpy(reinterpret_cast<uint8_t*>(rBuffer.data()) + y * uiStride,
                static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch, pk->m_uiPitch);
  return pixman_image_create_bits(eFormat, pk->m_uiWidth, pk->m_uiHeight, rBuffer.data(), uiStride);
}

// pixman's a4r4g4b4 image over a copy of an opaque destination: a copy from
// an a4r4g4b4 source and a solid fill match exactly; an ARGB32 image over
// the destination through its own alpha, and a colour through an a8
// coverage, within one step of the 4-bit channels (pixman works on
// premultiplied colours and rounds where this format floors).
TEST_F(Argb4444BlitTest, PixmanAgreesOnCopiesFillsAndOver) {
  Zelm_Bitmap* pkDst = m_pkDst.get();
  ZelmTestBitmapPtr pk4444 = MakeSource(Zelm::BM_ARGB4444, 3);
  ZelmTestBitmapPtr pk32 = MakeSource(Zelm::BM_ARGB32, 9);
  ZelmTestBitmapPtr pkCov = MakeSource(Zelm::BM_ALPHA8, 4);
  // pixman's premultiplied copy of the ARGB32 source.
  std::vector<uint32_t> aPremul;
  for (Zov_UInt y = 0; y < pk32->m_uiHeight; ++y)
    for (Zov_UInt x = 0; x < pk32->m_uiWidth; ++x) {
      const uint32_t p = Zelm32Model::Get(pk32.get(), x, y), a = p >> 24;
      aPremul.push_back(Zelm32Model::Pack(a, (Zelm32Model::Ch(p, 16) * a + 127) / 255,
                                          (Zelm32Model::Ch(p, 8) * a + 127) / 255,
                                          (Zelm32Model::Ch(p, 0) * a + 127) / 255));
    }
  for (int iOp = 0; iOp < 4; ++iOp) {
    SCOPED_TRACE(iOp);
    FillDest();
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x) Zelm32Model::Put(pkDst, x, y, Zelm32Model::Get(pkDst, x, y) | 0xF000u);
    std::vector<uint16_t> aRef(80);
    std::memcpy(aRef.data(), pkDst->m_pkData, 160);
    pixman_image_t* pRef =
        pixman_image_create_bits(PIXMAN_a4r4g4b4, 10, 8, reinterpret_cast<uint32_t*>(aRef.data()), 20);
    int iTolerance = 0;
    if (iOp == 0) {
      std::vector<uint32_t> aBits;
      pixman_image_t* pSrc = Argb4444Blits_Pixman(pk4444.get(), PIXMAN_a4r4g4b4, aBits);
      pkDst->Blit(pk4444.get(), 4, 3, 1, 1, 3, 2, 0, 255, 0);
      pixman_image_composite32(PIXMAN_OP_SRC, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
      pixman_image_unref(pSrc);
    } else if (iOp == 1) {
      pkDst->FillRect(5, 4, 2, 3, 0xFF4080C0u, 0);
      const pixman_color_t kC = {0x4040, 0x8080, 0xC0C0, 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pRef, 0, 0, 0, 0, 2, 3, 5, 4);
      pixman_image_unref(pSolid);
    } else if (iOp == 2) {
      pixman_image_t* pSrc =
          pixman_image_create_bits(PIXMAN_a8r8g8b8, pk32->m_uiWidth, pk32->m_uiHeight, aPremul.data(), pk32->m_uiPitch);
      pkDst->BlitAlpha(pk32.get(), nullptr, 4, 3, 1, 1, 3, 2, 0, 255);
      pixman_image_composite32(PIXMAN_OP_OVER, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
      pixman_image_unref(pSrc);
      iTolerance = 1;
    } else {
      const pixman_color_t kC = {0x4040, 0x8080, 0xC0C0, 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      std::vector<uint32_t> aBits;
      pixman_image_t* pMask = Argb4444Blits_Pixman(pkCov.get(), PIXMAN_a8, aBits);
      pkDst->BlitColor(pkCov.get(), 4, 3, 1, 1, 3, 2, 0xFF4080C0u, 0, 255);
      pixman_image_composite32(PIXMAN_OP_OVER, pSolid, pMask, pRef, 0, 0, 1, 1, 3, 2, 4, 3);
      pixman_image_unref(pMask);
      pixman_image_unref(pSolid);
      iTolerance = 1;
    }
    pixman_image_unref(pRef);
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        for (int n = 0; n < 4; ++n) {
          const int iGot = static_cast<int>((Zelm32Model::Get(pkDst, x, y) >> (4 * n)) & 15u);
          const int iWant = static_cast<int>((aRef[y * 10 + x] >> (4 * n)) & 15u);
          ASSERT_LE(std::abs(iGot - iWant), iTolerance) << x << "," << y << " nibble " << n;
        }
  }
}
#endif

// --- Refused masks and the memory the loops touch ---------------------------------

class Argb4444SafetyTest : public ZelmTestScreenFixture<Zelm::BM_ARGB4444> {
 protected:
  ZelmTestBitmapPtr Exact(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, Zov_UByte ubFill) {
    return ZelmSmallFormat_Exact(m_pkScreen, uiType, w, h, ubFill);
  }
};

// Masks and coverage bitmaps of formats the operations do not read (A1,
// run-length, RGB565, RGB32 standing in for its own alpha) draw nothing and
// are not read; an ARGB32 source without an alpha bitmap uses its own alpha.
TEST_F(Argb4444SafetyTest, MasksOfOtherFormatsDrawNothing) {
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_ARGB4444, 16, 16);
  ZelmTestBitmapPtr pkRGB32 = Exact(Zelm::BM_RGB32, 8, 8, 0x7F);
  ZelmTestBitmapPtr pkARGB = Exact(Zelm::BM_ARGB32, 8, 8, 0xFF);
  ZelmTestBitmapPtr pkA1 = Exact(Zelm::BM_ALPHA1, 8, 8, 0xFF);
  ZelmTestBitmapPtr pkRLE = Exact(Zelm::BM_RGB32RLE8, 8, 8, 0xFF);
  ZelmTestBitmapPtr pk565 = Exact(Zelm::BM_RGB565, 8, 8, 0xFF);
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
    pkDst->Clear(0x1234);
    for (Zelm_Bitmap* pkMask : {pkA1.get(), pkRLE.get(), pk565.get(), static_cast<Zelm_Bitmap*>(nullptr)}) {
      pkDst->BlitAlpha(pkRGB32.get(), pkMask, 8, 8, 0, 0, 1, 1, 0, 255);
      pkDst->StretchBlitAlpha(pkRGB32.get(), pkMask, 8, 8, 0, 0, 12, 12, 1, 1, f, 255);
      pkDst->RotBlitAlpha(pkRGB32.get(), pkMask, 8, 8, 0, 0, 1.0f, 1.0f, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
      if (!pkMask) continue;
      pkDst->BlitColor(pkMask, 8, 8, 0, 0, 1, 1, 0xFFFFFFFFu, 0, 255);
      pkDst->StretchBlitColor(pkMask, 8, 8, 0, 0, 12, 12, 1, 1, 0xFFFFFFFFu, f, 255);
      pkDst->RotBlitColor(pkMask, 8, 8, 0, 0, 1.0f, 1.0f, 0xFFFFFFFFu, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
      pkDst->Blit(pkMask == pk565.get() ? pkRLE.get() : pkMask, 8, 8, 0, 0, 1, 1, 0, 255, 0);
    }
    // An RGB32 image through a run-length alpha bitmap is refused.
    pkDst->StretchBlitAlpha(pkRGB32.get(), pkRLE.get(), 8, 8, 0, 0, 8, 8, 0, 0, f, 128);
    for (Zov_UInt y = 0; y < 16; ++y)
      for (Zov_UInt x = 0; x < 16; ++x) ASSERT_EQ(Zelm32Model::Get(pkDst.get(), x, y), 0x1234u) << x << "," << y;
  }
  // The two-colour forms draw nothing into this format.
  ZelmTestBitmapPtr pkGlyph = Exact(Zelm::BM_ALPHA8, 8, 8, 0xFE);
  pkDst->Blit2Color(pkGlyph.get(), 8, 8, 0, 0, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
  pkDst->StretchBlit2Color(pkGlyph.get(), 8, 8, 0, 0, 12, 12, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
  pkDst->RotBlit2Color(pkGlyph.get(), 8, 8, 0, 0, 1.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0.3f, 0, 1.5f, 1.5f, 0, 0, 255);
  // A key with alpha bits (as ColorFromRGB makes it) matches no pixel: the
  // keyed copy copies every one.
  ZelmTestBitmapPtr pk4444 = Exact(Zelm::BM_ARGB4444, 8, 8, 0x23);
  pkDst->Blit(pk4444.get(), 2, 2, 0, 0, 14, 14, Zelm_Bitmap::BLIT_COLORKEY, 255, pkDst->ColorFromRGB(0x22, 0x30, 0x33));
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 15, 15), 0x2323u);
  pkDst->Clear(0x1234);
  pkDst->Blit(pk4444.get(), 2, 2, 0, 0, 14, 14, Zelm_Bitmap::BLIT_COLORKEY, 255, 0x0323u);  // every pixel keyed
  for (Zov_UInt y = 0; y < 16; ++y)
    for (Zov_UInt x = 0; x < 16; ++x) ASSERT_EQ(Zelm32Model::Get(pkDst.get(), x, y), 0x1234u) << x << "," << y;
  // The ARGB32 source as its own alpha bitmap: opaque white everywhere.
  pkDst->BlitAlpha(pkARGB.get(), nullptr, 8, 8, 0, 0, 1, 1, 0, 255);
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 4, 4), 0xFFFFu);
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 0, 0), 0x1234u);
}

// Every operation drawn across all four edges of a destination whose
// memory is surrounded by guard bytes, and again into an exact-size buffer
// (under the address sanitizer): only 16-bit pixels inside the bitmap
// change.
TEST_F(Argb4444SafetyTest, StoresStayInsideThePixels) {
  ZelmSmallFormat_CheckStoresStayInside(
      m_pkScreen, Zelm::BM_ARGB4444,
      {Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_RGB565, Zelm::BM_ARGB4444, Zelm::BM_RGB32});
}

TEST_F(Argb4444SafetyTest, CopiesOntoItselfReadAnUnchangedSource) {
  ZelmTestBitmapPtr pk = MakeBitmap(Zelm::BM_ARGB4444, 7, 5);
  ZelmSmallFormat_CheckSelfCopies(pk.get());
}

// A one-pixel source rectangle fills exactly the clipped destination
// rectangle with the source pixel at the given position, whatever the
// render state.
TEST_F(Argb4444SafetyTest, OnePixelSourceFillsOnlyTheDestinationRectangle) {
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_ARGB4444, 12, 10);
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ARGB4444, 3, 3);
  for (Zov_UInt i = 0; i < 9; ++i) static_cast<uint16_t*>(pkSrc->m_pkData)[i] = static_cast<uint16_t>(0xF100 + i);
  for (Zov_UInt uiState : {Zov_UInt(Zelm_RenderState::OB_NONE), Zov_UInt(Zelm_RenderState::OB_NEON)}) {
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, uiState);
    pkDst->Clear(0x0123);
    pkDst->SetCliprect(1, 1, 9, 7);
    pkDst->StretchBlit(pkSrc.get(), 1, 1, 2, 1, 5, 4, 6, 5, 0, 255, 0);
    for (Zov_UInt y = 0; y < 10; ++y)
      for (Zov_UInt x = 0; x < 12; ++x) {
        const bool bIn = x >= 6 && x <= 9 && y >= 5 && y <= 7;
        ASSERT_EQ(Zelm32Model::Get(pkDst.get(), x, y), bIn ? 0xF105u : 0x0123u) << x << "," << y;
      }
  }
}

// --- Stretched and rotated blits ------------------------------------------------

class Argb4444ScaledTest : public Zelm32ScaledFixture<Zelm::BM_ARGB4444> {};

uint32_t Argb4444Stretch_Rule(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiCol,
                              bool bBilinear, bool) {
  const Zov_UInt t = c.uiSrc;
  switch (c.eFamily) {
    case ZELM32SCALED_PLAIN: {
      if (t == Zelm::BM_ARGB4444) return a == 255 ? s : Argb4444BlitsSrcOver(d, s, a);
      const uint32_t p = Opaque4444(Zelm32Model::Colour(t, s));
      if (a == 255) return p;
      return bBilinear ? Argb4444BlitsSrcOver(d, p, a) : Argb4444BlitsMix(d, p, a);
    }
    case ZELM32SCALED_ALPHA: {
      if (t == Zelm::BM_RGB565 || t == Zelm::BM_ARGB4444) return d;
      const uint32_t w = a == 255 ? m : (a * m) >> 8;
      return Argb4444BlitsMix(d, Opaque4444(Zelm32Model::Colour(t, s)), w);
    }
    case ZELM32SCALED_COLOUR: {
      if (t != Zelm::BM_ALPHA8 && t != Zelm::BM_ARGB32) return d;
      const uint32_t cov = Zelm32Model::MaskOf(t, s);
      return Argb4444BlitsMix(d, Narrow(uiCol), a == 255 ? cov : Zelm32Model::Div255(a * cov));
    }
  }
  return d;
}

TEST_F(Argb4444ScaledTest, StretchDispatchFollowsTheFormulas) {
  const Zelm32ScaledCase aCases[] = {{ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444, 0},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ALPHA8},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ARGB32},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_RGB565, Zelm::BM_ALPHA8},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ALPHA8},
                                     {ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0},
                                     {ZELM32SCALED_COLOUR, Zelm::BM_ARGB32, 0},
                                     {ZELM32SCALED_COLOUR, Zelm::BM_RGB565, 0}};
  CheckStretch(aCases, Argb4444Stretch_Rule);
}

uint32_t Argb4444Rot_Rule(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t, bool,
                          uint32_t uiCol) {
  const Zov_UInt t = c.uiSrc;
  if (c.iOp == 0) {
    if (t != Zelm::BM_ARGB32 && t != Zelm::BM_ALPHA8 && t != Zelm::BM_RGB32) return d;
    const uint32_t p = Opaque4444(Zelm32Model::Colour(t, s));
    return a == 255 ? p : Argb4444BlitsSrcOver(d, p, a);
  }
  if (c.iOp == 1) {
    const Zov_UInt M = c.uiMask ? c.uiMask : t;
    if (M != Zelm::BM_ARGB32 && M != Zelm::BM_ALPHA8) return d;
    if (t == Zelm::BM_ARGB4444) return d;
    // An ARGB32 source gives only its colour.
    return Argb4444BlitsMix(d, Opaque4444(Zelm32Model::Colour(t, s)), a == 255 ? m : Zelm32Model::Div255(a * m));
  }
  if (t != Zelm::BM_ALPHA8 && t != Zelm::BM_ARGB32) return d;
  const uint32_t w = a == 255 ? m : Zelm32Model::Div255(a * m);
  return w ? Argb4444BlitsMix(d, Narrow(uiCol), w) : d;
}

TEST_F(Argb4444ScaledTest, RotateDispatchFollowsTheFormulas) {
  const Zelm32RotCase aCases[] = {{0, Zelm::BM_RGB32, 0},
                                  {0, Zelm::BM_ARGB32, 0},
                                  {0, Zelm::BM_ALPHA8, 0},
                                  {0, Zelm::BM_RGB565, 0},
                                  {1, Zelm::BM_RGB32, Zelm::BM_ALPHA8},
                                  {1, Zelm::BM_ARGB32, 0},
                                  {1, Zelm::BM_ARGB32, Zelm::BM_ALPHA8},
                                  {1, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
                                  {1, Zelm::BM_RGB565, Zelm::BM_ALPHA8},
                                  {1, Zelm::BM_RGB32, 0},
                                  {2, Zelm::BM_ALPHA8, 0},
                                  {2, Zelm::BM_ARGB32, 0},
                                  {2, Zelm::BM_RGB565, 0}};
  CheckUnturnedRotations(aCases, Argb4444Rot_Rule);
}

// The bilinear mix of a 2 x 2 ARGB4444 block: rows by fx / 2 over 128, red
// and blue cut back to 4 bits between the steps, then down by fy / 2.
uint32_t Block4444(const uint32_t p[4], int fx, int fy) {
  int c[4];
  for (int n = 0; n < 4; ++n) {
    int top = Lerp(static_cast<int>(W4(p[0], n)), static_cast<int>(W4(p[1], n)), fx >> 1, 128);
    int bottom = Lerp(static_cast<int>(W4(p[2], n)), static_cast<int>(W4(p[3], n)), fx >> 1, 128);
    if (n == 0 || n == 2) {
      top = (top >> 4) * 17;
      bottom = (bottom >> 4) * 17;
    }
    c[n] = Lerp(top, bottom, fy >> 1, 128);
  }
  return Argb4444BlitsPack4444(static_cast<uint32_t>(c[3]), c[2], c[1], c[0]);
}

// An ARGB4444 source stretched bilinearly: each pixel the format's own mix
// of its block, copied at 255 and composed through its alpha below; keyed,
// a block with the key in any pixel leaves its pixel. A source one pixel
// wide is sampled nearest.
TEST_F(Argb4444ScaledTest, SameFormatBilinearStretchMixesTheBlock) {
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_ARGB4444, 6, 5);
  Zelm_Bitmap* pkDst = m_pkDst.get();
  for (Zov_Flag f : {Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR | 1)})
    for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(128)})
      for (Zov_UInt sw : {4u, 1u}) {
        SCOPED_TRACE(::testing::Message() << "flags " << f << " alpha " << +a << " width " << sw);
        Randomise(pkSrc.get());
        Randomise(pkDst);
        const uint32_t uiKey = Zelm32Model::Get(pkSrc.get(), 2, 2) & 0xFFFu;
        const std::vector<uint32_t> aBefore = Snapshot();
        pkDst->StretchBlit(pkSrc.get(), sw, 3, 1, 1, 11, 9, 2, 2, f, a, uiKey);
        for (int y = 0; y < 18; ++y)
          for (int x = 0; x < 24; ++x) {
            const uint32_t d = aBefore[y * 24 + x];
            uint32_t e = d;
            if (x >= 2 && x < 13 && y >= 2 && y < 11) {
              const bool bBi = sw > 1;
              const int64_t sx = Zelm32Model::Sample(bBi, sw, 11, 1, x - 2),
                            sy = Zelm32Model::Sample(bBi, 3, 9, 1, y - 2);
              const int px = static_cast<int>(sx >> 16), py = static_cast<int>(sy >> 16);
              uint32_t p[4];
              bool bKeyed = false;
              for (int k = 0; k < (bBi ? 4 : 1); ++k) {
                p[k] = Zelm32Model::Get(pkSrc.get(), px + k % 2, py + k / 2);
                bKeyed = bKeyed || ((f & 1) && (p[k] & 0xFFFu) == uiKey);
              }
              if (!bKeyed) {
                const uint32_t m =
                    bBi ? Block4444(p, static_cast<int>((sx >> 8) & 255), static_cast<int>((sy >> 8) & 255)) : p[0];
                e = a == 255 ? m : Argb4444BlitsSrcOver(d, m, a);
              }
            }
            ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << x << "," << y;
          }
      }
}

}  // namespace
