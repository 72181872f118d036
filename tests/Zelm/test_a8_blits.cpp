// Blits into A8: the unscaled, stretched and rotated dispatch of every
// source, alpha bitmap, flag and global alpha checked pixel by pixel against
// the grey formulas written out here, every pixel outside the drawn area
// unchanged; the two-colour glyph modes; masks of formats the operations do
// not read refused; a one-pixel source filling only its destination
// rectangle; every store inside the pixel memory; and pixman's a8
// compositing as an outside oracle.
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

using Zelm32Model::Ch;

// (r + 2g + b) / 4 of an 0xAARRGGBB colour, truncated.
uint32_t A8BlitsGrey(uint32_t c) { return (Ch(c, 16) + 2 * Ch(c, 8) + Ch(c, 0)) >> 2; }
// A grey as an opaque colour.
uint32_t Argb(uint32_t v) { return 0xFF000000u | v * 0x010101u; }
// d + floor((v - d) x w / 256).
uint32_t Blend(uint32_t d, uint32_t v, uint32_t w) {
  return static_cast<uint32_t>(Zelm32Model::Lerp(static_cast<int>(d), static_cast<int>(v), static_cast<int>(w), 256));
}
// The 32-bit colour mix towards c by w, taken to grey.
uint32_t GreyMix(uint32_t d, uint32_t c, uint32_t w) { return A8BlitsGrey(Zelm32Model::FillMix(Argb(d), c, w)); }
// The grey of a source pixel (or block mix) of type t.
uint32_t GreyOf(Zov_UInt t, uint32_t s) {
  return t == Zelm::BM_ALPHA8 ? (s & 255) : A8BlitsGrey(Zelm32Model::Colour(t, s));
}
// An RGB565 pixel as its policy's 32-bit colour: a grey one (red equal to
// blue, agreeing with green in the top five bits) takes green's value.
uint32_t Colour565(uint32_t s) {
  const uint32_t w = Zelm32Model::Widen565To32(s);
  uint32_t r = Ch(w, 16), g = Ch(w, 8), b = Ch(w, 0);
  if (r == b && (r >> 3) == (g >> 3)) r = b = g;
  return Zelm32Model::Pack(255, r, g, b);
}
// The rounded product of two 8-bit weights.
uint32_t Weight(uint32_t a, uint32_t m) { return a == 255 ? m : Zelm32Model::Div255(a * m); }
bool IsImage(Zov_UInt t) {
  return t == Zelm::BM_RGB32 || t == Zelm::BM_ARGB32 || t == Zelm::BM_ALPHA8 || t == Zelm::BM_RGB565;
}
bool IsMask(Zov_UInt t) { return t == Zelm::BM_ARGB32 || t == Zelm::BM_ALPHA8; }

// --- Unscaled blits ------------------------------------------------------------

uint32_t A8Blit_Expect(const Zelm32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey, uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  const Zov_UInt t = c.uiSrc;
  switch (c.eOp) {
    case ZELM32BLIT_PLAIN: {
      if (!IsImage(t)) return d;
      if ((c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) && Zelm32Model::KeyOf(t, s) == uiKey) return d;
      const uint32_t v = GreyOf(t, s);
      return a == 255 ? v : Blend(d, v, a);
    }
    case ZELM32BLIT_ALPHA: {
      if (!IsImage(t)) return d;
      if (t == Zelm::BM_RGB565) {  // no alpha: weight 255, the alpha bitmap is not read
        if (a == 255) return A8BlitsGrey(Colour565(s));
        const uint32_t w = (a * 255) >> 8;
        return w ? Blend(d, GreyOf(t, s), w) : d;
      }
      if (!IsMask(c.uiMask ? c.uiMask : t)) return d;
      if (t == Zelm::BM_ALPHA8) return Blend(d, s, Weight(a, m));
      if (a == 255) return m ? GreyMix(d, Zelm32Model::Colour(t, s), m) : d;
      const uint32_t w = (a * m) >> 8;
      return w ? Blend(d, GreyOf(t, s), w) : d;
    }
    case ZELM32BLIT_COLOUR: {
      if (t != Zelm::BM_ALPHA8) return d;  // coverage is read as A8 only
      const uint32_t w = Weight(a, m);
      return w ? GreyMix(d, uiColour, w) : d;
    }
  }
  return d;
}

class A8BlitTest : public Zelm32BlitFixture<Zelm::BM_ALPHA8> {};

TEST_F(A8BlitTest, DispatchTableFollowsTheFormulas) { CheckDispatchTable(A8Blit_Expect); }

// The loop table takes only the copies: both render states give the same.
TEST_F(A8BlitTest, FillsCopyTheGreyOrBlend) {
  for (Zov_UInt uiState : {Zov_UInt(Zelm_RenderState::OB_NONE), Zov_UInt(Zelm_RenderState::OB_NEON)}) {
    SCOPED_TRACE(uiState);
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, uiState);
    CheckFillRect([](uint32_t d, uint32_t c, uint32_t a) { return a ? GreyMix(d, c, a) : d; }, A8BlitsGrey);
  }
}

// The glyph bytes of every mode (bits 1-2) and coverage (bits 3-7), as two
// colours through Blit2Color (32-bit colours taken to grey; edge pixels
// ignore the global alpha) and through the unscaled, unturned stretch and
// rotation (A8 values; the global alpha weights edge pixels too).
TEST_F(A8BlitTest, GlyphModesFollowTheFormulas) {
  const uint8_t aubGlyph[12] = {0x00, 0x01, 0x02, 0xFA, 0x7A, 0x04, 0xFC, 0x84, 0x06, 0xFE, 0x80, 0x99};
  ZelmTestBitmapPtr pkGlyph = MakeBitmap(Zelm::BM_ALPHA8, 4, 3);
  std::memcpy(pkGlyph->m_pkData, aubGlyph, 12);
  const uint32_t uiCol1 = 0xFF204060u, uiCol2 = 0xFFE0C0A0u;
  for (int iOp = 0; iOp < 3; ++iOp)
    for (Zov_UByte ubAlpha : {Zov_UByte(255), Zov_UByte(128)}) {
      SCOPED_TRACE(::testing::Message() << "op " << iOp << " alpha " << +ubAlpha);
      FillDest();
      const std::vector<uint32_t> aBefore = Snapshot();
      if (iOp == 0) m_pkDst->Blit2Color(pkGlyph.get(), 4, 3, 0, 0, 3, 2, uiCol1, uiCol2, 0, ubAlpha);
      if (iOp == 1) m_pkDst->StretchBlit2Color(pkGlyph.get(), 4, 3, 0, 0, 4, 3, 3, 2, uiCol1, uiCol2, 0, ubAlpha);
      if (iOp == 2)
        m_pkDst->RotBlit2Color(pkGlyph.get(), 4, 3, 0, 0, 3.0f, 2.0f, uiCol1, uiCol2, 0.0f, 0, 1.0f, 1.0f, 0, 0,
                               ubAlpha);
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 10; ++x) {
          const uint32_t d = aBefore[y * 10 + x];
          uint32_t e = d;
          if (x >= 3 && x < 7 && y >= 2 && y < 5) {
            const uint32_t b = aubGlyph[(y - 2) * 4 + (x - 3)], cov = b | (b >> 5);
            const uint32_t g = (ubAlpha * 255u) >> 8;
            if (iOp == 0) {
              const uint32_t w = ubAlpha == 255 ? cov : (ubAlpha * cov) >> 8;
              if ((b & 6) == 4) e = w == 255 ? A8BlitsGrey(uiCol1) : GreyMix(d, uiCol1, w);
              if ((b & 6) == 6) e = ubAlpha == 255 ? A8BlitsGrey(uiCol2) : GreyMix(d, uiCol2, g);
              if ((b & 6) == 2) e = A8BlitsGrey(Zelm32Model::FillMix(uiCol1, uiCol2, cov & 255));
            } else if (b > 1) {
              const uint32_t c1 = uiCol1 & 255, c2 = uiCol2 & 255;
              const uint32_t uiEdge = Blend(c1, c2, cov & 255);
              const uint32_t w = ubAlpha == 255 ? cov : (ubAlpha * cov) >> 8;
              if ((b & 6) == 4) e = Blend(d, c1, w & 255);
              if ((b & 6) == 6) e = Blend(d, c2, ubAlpha == 255 ? 255 : g);
              if ((b & 6) == 2) e = Blend(d, uiEdge, ubAlpha == 255 ? 255 : g);
            }
          }
          ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << x << "," << y;
        }
    }
  // Filtered, a block of bytes 0 and 1 changes nothing.
  ZelmTestBitmapPtr pkEmpty = MakeBitmap(Zelm::BM_ALPHA8, 4, 4);
  for (int i = 0; i < 16; ++i) static_cast<uint8_t*>(pkEmpty->m_pkData)[i] = static_cast<uint8_t>(i % 3 == 0);
  FillDest();
  const std::vector<uint32_t> aBefore = Snapshot();
  m_pkDst->StretchBlit2Color(pkEmpty.get(), 4, 4, 0, 0, 9, 7, 0, 0, uiCol1, uiCol2, Zelm_Bitmap::BLIT_BILINEAR, 255);
  m_pkDst->RotBlit2Color(pkEmpty.get(), 4, 4, 0, 0, 1.0f, 1.0f, uiCol1, uiCol2, 0.5f, Zelm_Bitmap::BLIT_BILINEAR, 2.0f,
                         1.5f, 0, 0, 128);
  EXPECT_EQ(Snapshot(), aBefore);
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's a8 image over a copy of the destination: a copy and a solid fill
// (the grey of the colour as pixman's alpha) match exactly; white through
// an a8 coverage onto the destination (pixman's OVER of the alpha) within
// 2, as this format weighs by 1/256 where pixman divides by 255.
TEST_F(A8BlitTest, PixmanAgreesOnCopiesFillsAndOver) {
  Zelm_Bitmap* pkDst = m_pkDst.get();
  ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ALPHA8, 3);
  // pixman's rows are whole 32-bit words: a copy of the 5 x 4 source.
  std::vector<uint32_t> aBits(2 * 4, 0);
  for (Zov_UInt y = 0; y < 4; ++y)
    std::memcpy(reinterpret_cast<uint8_t*>(aBits.data()) + 8 * y, static_cast<uint8_t*>(pkSrc->m_pkData) + 5 * y, 5);
  for (int iOp = 0; iOp < 3; ++iOp) {
    SCOPED_TRACE(iOp);
    FillDest();
    std::vector<uint32_t> aRef(24);
    for (Zov_UInt y = 0; y < 8; ++y)
      std::memcpy(reinterpret_cast<uint8_t*>(aRef.data()) + 12 * y, static_cast<uint8_t*>(pkDst->m_pkData) + 10 * y,
                  10);
    pixman_image_t* pRef = pixman_image_create_bits(PIXMAN_a8, 10, 8, aRef.data(), 12);
    pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_a8, 5, 4, aBits.data(), 8);
    int iTolerance = 0;
    if (iOp == 0) {
      pkDst->Blit(pkSrc.get(), 4, 3, 1, 1, 3, 2, 0, 255, 0);
      pixman_image_composite32(PIXMAN_OP_SRC, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
    } else if (iOp == 1) {
      pkDst->FillRect(5, 4, 2, 3, 0xFF5A5A5Au, 0);
      const pixman_color_t kC = {0, 0, 0, 0x5A5A};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pRef, 0, 0, 0, 0, 2, 3, 5, 4);
      pixman_image_unref(pSolid);
    } else {
      pkDst->BlitColor(pkSrc.get(), 4, 3, 1, 1, 3, 2, 0xFFFFFFFFu, 0, 255);
      const pixman_color_t kC = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_OVER, pSolid, pSrc, pRef, 0, 0, 1, 1, 3, 2, 4, 3);
      pixman_image_unref(pSolid);
      iTolerance = 2;
    }
    pixman_image_unref(pSrc);
    pixman_image_unref(pRef);
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x) {
        const int iGot = static_cast<int>(Zelm32Model::Get(pkDst, x, y));
        const int iWant = reinterpret_cast<const uint8_t*>(aRef.data())[12 * y + x];
        ASSERT_LE(std::abs(iGot - iWant), iTolerance) << x << "," << y;
      }
  }
}
#endif

// --- Refused masks and the memory the loops touch ---------------------------------

class A8SafetyTest : public ZelmTestScreenFixture<Zelm::BM_ALPHA8> {
 protected:
  ZelmTestBitmapPtr Exact(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, Zov_UByte ubFill) {
    return ZelmSmallFormat_Exact(m_pkScreen, uiType, w, h, ubFill);
  }
};

// Coverage and glyph bytes are read from A8 bitmaps only, alpha bitmaps in
// their own format only (ARGB32 alpha bytes or A8 bytes): others, and
// sources without a loop, draw nothing and are not read. Without an alpha
// bitmap, ARGB32 and A8 sources are their own.
TEST_F(A8SafetyTest, MasksOfOtherFormatsDrawNothing) {
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_ALPHA8, 16, 16);
  ZelmTestBitmapPtr pkRGB32 = Exact(Zelm::BM_RGB32, 8, 8, 0x7F);
  ZelmTestBitmapPtr pkARGB = Exact(Zelm::BM_ARGB32, 8, 8, 0xFF);
  ZelmTestBitmapPtr pkA8 = Exact(Zelm::BM_ALPHA8, 8, 8, 0xC8);
  ZelmTestBitmapPtr pkA1 = Exact(Zelm::BM_ALPHA1, 8, 8, 0xFF);
  ZelmTestBitmapPtr pkRLE = Exact(Zelm::BM_RGB32RLE8, 8, 8, 0xFF);
  ZelmTestBitmapPtr pk4444 = Exact(Zelm::BM_ARGB4444, 8, 8, 0xFF);
  ZelmTestBitmapPtr pk565 = Exact(Zelm::BM_RGB565, 8, 8, 0xFF);
  const Zov_UInt W = 0xFFFFFFFFu, B = Zelm_Bitmap::BLIT_BILINEAR;
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(B)}) {
    pkDst->Clear(0x12);
    for (Zelm_Bitmap* pkMask : {pkARGB.get(), pkRGB32.get(), pkA1.get(), pkRLE.get(), pk4444.get()}) {
      pkDst->BlitColor(pkMask, 8, 8, 0, 0, 1, 1, W, 0, 255);
      pkDst->Blit2Color(pkMask, 8, 8, 0, 0, 1, 1, W, W, 0, 255);
      pkDst->StretchBlitColor(pkMask, 8, 8, 0, 0, 12, 12, 1, 1, W, f, 255);
      pkDst->StretchBlit2Color(pkMask, 8, 8, 0, 0, 12, 12, 1, 1, W, W, f, 255);
      pkDst->RotBlitColor(pkMask, 8, 8, 0, 0, 1.0f, 1.0f, W, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
      pkDst->RotBlit2Color(pkMask, 8, 8, 0, 0, 1.0f, 1.0f, W, W, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
    }
    for (Zelm_Bitmap* pkMask : {pkA1.get(), pkRLE.get(), pk4444.get(), pkRGB32.get()}) {
      pkDst->BlitAlpha(pkA8.get(), pkMask, 8, 8, 0, 0, 1, 1, 0, 255);
      pkDst->StretchBlitAlpha(pkARGB.get(), pkMask, 8, 8, 0, 0, 12, 12, 1, 1, f, 255);
      pkDst->RotBlitAlpha(pkA8.get(), pkMask, 8, 8, 0, 0, 1.0f, 1.0f, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
    }
    pkDst->BlitAlpha(pkRGB32.get(), nullptr, 8, 8, 0, 0, 1, 1, 0, 255);
    pkDst->StretchBlitAlpha(pkRGB32.get(), nullptr, 8, 8, 0, 0, 12, 12, 1, 1, f, 255);
    pkDst->RotBlitAlpha(pkRGB32.get(), nullptr, 8, 8, 0, 0, 1.0f, 1.0f, 0.3f, f, 1.5f, 1.5f, 0, 0, 255);
    // Sources without a loop into this format.
    for (Zelm_Bitmap* pk : {pk4444.get(), pkRLE.get(), pkA1.get()}) {
      pkDst->Blit(pk, 8, 8, 0, 0, 1, 1, 0, 255, 0);
      pkDst->StretchBlit(pk, 8, 8, 0, 0, 12, 12, 1, 1, f, 255, 0);
    }
    for (Zelm_Bitmap* pk : {pkARGB.get(), pk565.get(), pk4444.get()})
      pkDst->RotBlit(pk, 8, 8, 0, 0, 1.0f, 1.0f, 0.3f, f, 1.5f, 1.5f, 0, 0, 255, 0);
    // The converting rotation has no colour key: a keyed one draws nothing.
    pkDst->RotBlit(pkRGB32.get(), 8, 8, 0, 0, 1.0f, 1.0f, 0.3f, f | Zelm_Bitmap::BLIT_COLORKEY, 1.5f, 1.5f, 0, 0, 255,
                   0x123456);
    for (Zov_UInt y = 0; y < 16; ++y)
      for (Zov_UInt x = 0; x < 16; ++x) ASSERT_EQ(Zelm32Model::Get(pkDst.get(), x, y), 0x12u) << x << "," << y;
  }
  // Own alpha: the A8 bytes (0xC8 over 0x12 by 0xC8), the ARGB32 alpha bytes.
  pkDst->BlitAlpha(pkA8.get(), nullptr, 8, 8, 0, 0, 1, 1, 0, 255);
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 4, 4), Blend(0x12, 0xC8, 0xC8));
  pkDst->BlitAlpha(pkARGB.get(), nullptr, 8, 8, 0, 0, 1, 1, 0, 255);
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 4, 4), 0xFFu);
  EXPECT_EQ(Zelm32Model::Get(pkDst.get(), 0, 0), 0x12u);
}

// Every operation drawn across all four edges, into guarded and exact-size
// memory: only the bytes of the pixels change.
TEST_F(A8SafetyTest, StoresStayInsideThePixels) {
  ZelmSmallFormat_CheckStoresStayInside(m_pkScreen, Zelm::BM_ALPHA8,
                                        {Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_RGB565, Zelm::BM_RGB32});
}

TEST_F(A8SafetyTest, CopiesOntoItselfReadAnUnchangedSource) {
  ZelmTestBitmapPtr pk = MakeBitmap(Zelm::BM_ALPHA8, 7, 5);
  ZelmSmallFormat_CheckSelfCopies(pk.get());
}

// A one-pixel source rectangle fills exactly the clipped destination
// rectangle with the source pixel at the given position, opaque or blended,
// whatever the render state (never the whole clip rectangle from the
// source's first pixel).
TEST_F(A8SafetyTest, OnePixelSourceFillsOnlyTheDestinationRectangle) {
  ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_ALPHA8, 12, 10);
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ALPHA8, 3, 3);
  for (Zov_UInt i = 0; i < 9; ++i) static_cast<uint8_t*>(pkSrc->m_pkData)[i] = static_cast<uint8_t>(0x10 * i + 7);
  for (Zov_UInt uiState : {Zov_UInt(Zelm_RenderState::OB_NONE), Zov_UInt(Zelm_RenderState::OB_NEON)})
    for (Zov_UByte ubAlpha : {Zov_UByte(255), Zov_UByte(100)}) {
      m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, uiState);
      pkDst->Clear(0x20);
      pkDst->SetCliprect(1, 1, 9, 7);
      pkDst->StretchBlit(pkSrc.get(), 1, 1, 2, 1, 5, 4, 6, 5, 0, ubAlpha, 0);
      const uint32_t v = ubAlpha == 255 ? 0x57u : Blend(0x20, 0x57, ubAlpha);
      for (Zov_UInt y = 0; y < 10; ++y)
        for (Zov_UInt x = 0; x < 12; ++x) {
          const bool bIn = x >= 6 && x <= 9 && y >= 5 && y <= 7;
          ASSERT_EQ(Zelm32Model::Get(pkDst.get(), x, y), bIn ? v : 0x20u) << x << "," << y;
        }
    }
}

// A source rectangle one pixel wide, rotated and scaled with bilinear
// sampling, mixes only its own column: the neighbouring column of the
// bitmap (all 255) never shows, not even at the rectangle's far edges.
TEST_F(A8SafetyTest, BilinearRotationOfOneColumnStaysInIt) {
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ALPHA8, 2, 3);
  const uint8_t aubPixels[6] = {10, 255, 20, 255, 30, 255};
  std::memcpy(pkSrc->m_pkData, aubPixels, 6);
  for (float fAngle : {0.0f, 0.3f, 1.2f}) {
    SCOPED_TRACE(fAngle);
    ZelmTestBitmapPtr pkDst = MakeBitmap(Zelm::BM_ALPHA8, 24, 24);
    pkDst->Clear(0);
    pkDst->RotBlit(pkSrc.get(), 1, 3, 0, 0, 10.0f, 4.0f, fAngle, Zelm_Bitmap::BLIT_BILINEAR, 5.0f, 5.0f, 0, 0, 255, 0);
    int iDrawn = 0;
    for (Zov_UInt y = 0; y < 24; ++y)
      for (Zov_UInt x = 0; x < 24; ++x) {
        const uint32_t v = Zelm32Model::Get(pkDst.get(), x, y);
        if (v) ++iDrawn;
        ASSERT_LE(v, 30u) << x << "," << y;
      }
    EXPECT_GT(iDrawn, 20);
  }
}

// --- Stretched and rotated blits ------------------------------------------------

class A8ScaledTest : public Zelm32ScaledFixture<Zelm::BM_ALPHA8> {};

uint32_t A8Stretch_Rule(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t uiCol,
                        bool, bool) {
  const Zov_UInt t = c.uiSrc;
  switch (c.eFamily) {
    case ZELM32SCALED_PLAIN:
      if (!IsImage(t)) return d;
      return a == 255 ? GreyOf(t, s) : Blend(d, GreyOf(t, s), a);
    case ZELM32SCALED_ALPHA:
      if (t == Zelm::BM_RGB565) return Blend(d, GreyOf(t, s), a == 255 ? 255 : (a * 255) >> 8);
      if (!IsImage(t) || !IsMask(c.uiMask)) return d;
      if (t == Zelm::BM_ALPHA8) return Blend(d, s, Weight(a, m));
      return Blend(d, GreyOf(t, s), a == 255 ? m : (a * m) >> 8);
    case ZELM32SCALED_COLOUR:
      if (t != Zelm::BM_ALPHA8) return d;
      return Blend(d, uiCol & 255, Weight(a, s));
  }
  return d;
}

TEST_F(A8ScaledTest, StretchDispatchFollowsTheFormulas) {
  const Zelm32ScaledCase aCases[] = {{ZELM32SCALED_PLAIN, Zelm::BM_RGB32, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ARGB32, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ALPHA8, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_RGB565, 0},
                                     {ZELM32SCALED_PLAIN, Zelm::BM_ARGB4444, 0},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_RGB32, Zelm::BM_ALPHA8},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_RGB565, Zelm::BM_ARGB32},
                                     {ZELM32SCALED_ALPHA, Zelm::BM_ARGB32, Zelm::BM_RGB565},
                                     {ZELM32SCALED_COLOUR, Zelm::BM_ALPHA8, 0},
                                     {ZELM32SCALED_COLOUR, Zelm::BM_ARGB32, 0}};
  CheckStretch(aCases, A8Stretch_Rule);
}

uint32_t A8Rot_Rule(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a, uint32_t, bool bKey,
                    uint32_t uiCol) {
  const Zov_UInt t = c.uiSrc;
  if (c.iOp == 0) {
    if (t != Zelm::BM_ALPHA8 && (t != Zelm::BM_RGB32 || bKey)) return d;
    return a == 255 ? GreyOf(t, s) : Blend(d, GreyOf(t, s), a);
  }
  if (c.iOp == 1) {
    if (t == Zelm::BM_RGB565) return Blend(d, GreyOf(t, s), Weight(a, 255));
    if (!IsImage(t) || !IsMask(c.uiMask ? c.uiMask : t)) return d;
    return Blend(d, GreyOf(t, s), Weight(a, m));
  }
  if (t != Zelm::BM_ALPHA8) return d;
  const uint32_t w = Weight(a, m);
  return w ? Blend(d, uiCol & 255, w) : d;
}

TEST_F(A8ScaledTest, RotateDispatchFollowsTheFormulas) {
  const Zelm32RotCase aCases[] = {{0, Zelm::BM_ALPHA8, 0}, {0, Zelm::BM_RGB32, 0},
                                  {0, Zelm::BM_ARGB32, 0}, {0, Zelm::BM_RGB565, 0},
                                  {1, Zelm::BM_ALPHA8, 0}, {1, Zelm::BM_ALPHA8, Zelm::BM_ARGB32},
                                  {1, Zelm::BM_ARGB32, 0}, {1, Zelm::BM_RGB32, Zelm::BM_ALPHA8},
                                  {1, Zelm::BM_RGB32, 0},  {1, Zelm::BM_RGB565, Zelm::BM_ALPHA8},
                                  {2, Zelm::BM_ALPHA8, 0}, {2, Zelm::BM_ARGB32, 0}};
  CheckUnturnedRotations(aCases, A8Rot_Rule);
}

TEST_F(A8ScaledTest, QuarterTurnsPlaceEveryPixel) { CheckTurns(); }

}  // namespace
