// Unscaled blits, alpha and colour blits and fills into RGB32: every source
// format, alpha bitmap, flag and global alpha checked pixel by pixel against
// the formulas written out here (RGB32 pixels count as opaque; the top byte
// each path stores is checked too), with every pixel outside the drawn
// rectangle unchanged; guard bands on all four clip edges; the optimised
// path; pixman for copies and fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

class Rgb32BlitTest : public Zelm32BlitFixture<Zelm::BM_RGB32> {};

// The fills' and colour blits' mix over a destination read as opaque; a zero
// weight leaves the pixel as it was (top byte included).
uint32_t Rgb32Blit_ColourBlend(uint32_t d, uint32_t c, uint32_t w) {
  return w ? Zelm32Model::FillMix(Zelm32Model::Opaque(d), c, w) : d;
}

// What one destination pixel d becomes from source pixel s and alpha value m.
// A zero weight leaves the pixel as it was (top byte included).
uint32_t Rgb32Blit_Expect(const Zelm32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                          uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  switch (c.eOp) {
    case ZELM32BLIT_PLAIN: {
      if ((c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) && Zelm32Model::KeyOf(c.uiSrc, s) == uiKey) return d;
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
        case Zelm::BM_ARGB32:
          // Whole words copied; the source alpha is not applied.
          return a == 255 ? s : Zelm32Model::Mix32(d, s, a);
        case Zelm::BM_ALPHA8:
          return a == 255 ? s * 0x010101u : Zelm32Model::Mix32(d, s * 0x010101u, a);
        case Zelm::BM_RGB565:
          // ARGB32 arithmetic over an opaque destination: top byte 255.
          return a == 255 ? Zelm32Model::Widen565To32(s)
                          : Zelm32Model::SrcOver(Zelm32Model::Opaque(d), Zelm32Model::Widen565To32(s), a);
        case Zelm::BM_ARGB4444:
          return a == 255 ? Zelm32Model::Opaque(Zelm32Model::Widen4444(s))
                          : Zelm32Model::SrcOver(Zelm32Model::Opaque(d), Zelm32Model::Widen4444(s), a);
        default:
          return d;
      }
    }
    case ZELM32BLIT_ALPHA: {
      const Zov_UInt uiMask = c.uiMask ? c.uiMask : c.uiSrc;
      bool bServed = false;
      if (c.uiSrc == Zelm::BM_RGB32 || c.uiSrc == Zelm::BM_ARGB32)
        bServed = uiMask == Zelm::BM_ARGB32 || uiMask == Zelm::BM_ALPHA8;
      if (c.uiSrc == Zelm::BM_ALPHA8 || c.uiSrc == Zelm::BM_RGB565) bServed = uiMask == Zelm::BM_ALPHA8;
      if (c.uiSrc == Zelm::BM_ARGB4444) bServed = uiMask == Zelm::BM_ARGB4444;
      if (!bServed) return d;
      if (c.uiSrc == Zelm::BM_RGB32 || c.uiSrc == Zelm::BM_ARGB32) {
        const uint32_t w = a == 255 ? m : Zelm32Model::Div255(a * m);
        return w ? Zelm32Model::Mix32(d, s, w) : d;
      }
      // The opaque source colour (RGB565 at 255: greys kept grey) by the
      // fills' mix at 255; below it the RGB32 mix by (a x m) >> 8.
      uint32_t g = Zelm32Model::Opaque(s * 0x010101u);
      if (c.uiSrc == Zelm::BM_RGB565)
        g = a == 255 ? Zelm32Model::Opaque565KeepingGrey(s) : Zelm32Model::Widen565To32(s);
      if (c.uiSrc == Zelm::BM_ARGB4444) g = Zelm32Model::Opaque(Zelm32Model::Widen4444(s));
      if (a == 255) return m ? Zelm32Model::FillMix(Zelm32Model::Opaque(d), g, m) : d;
      const uint32_t w8 = (a * m) >> 8;
      return w8 ? Zelm32Model::Mix32(d, g, w8) : d;
    }
    case ZELM32BLIT_COLOUR: {
      if (c.uiSrc != Zelm::BM_ARGB32 && c.uiSrc != Zelm::BM_ALPHA8 && c.uiSrc != Zelm::BM_ARGB4444) return d;
      return Rgb32Blit_ColourBlend(d, uiColour, a == 255 ? m : Zelm32Model::Div255(a * m));
    }
  }
  return d;
}

TEST_F(Rgb32BlitTest, DispatchTableMatchesTheFormulas) { CheckDispatchTable(&Rgb32Blit_Expect); }

// An RGB565 image through an A8 mask, worked out by hand: at global alpha
// 255 a grey stays grey (red and blue take green's widened value), a colour
// next to one does not; below 255 the widened colour is mixed.
TEST_F(Rgb32BlitTest, MaskedRgb565KeepsGreysGrey) {
  const struct {
    uint16_t usPixel;
    Zov_UByte ubMask, ubAlpha;
    uint32_t uiExpect;
  } aExamples[] = {
      {0x8430, 255, 255, 0xFF868686u}, {0x8410, 255, 255, 0xFF828282u}, {0x8431, 255, 255, 0xFF84868Cu},
      {0xF800, 255, 255, 0xFFFF0000u}, {0xFFFF, 255, 255, 0xFFFFFFFFu}, {0x8430, 128, 255, 0xFF434343u},
      {0x8430, 255, 254, 0x00818381u}, {0x8430, 0, 255, 0x00000000u},
  };
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB565, 1, 1);
  ZelmTestBitmapPtr pkMask = Make(Zelm::BM_ALPHA8, 1, 1);
  for (const auto& e : aExamples) {
    SCOPED_TRACE(::testing::Message() << std::hex << e.usPixel << " mask " << +e.ubMask << " alpha " << +e.ubAlpha);
    Zelm32Model::Put(pkSrc.get(), 0, 0, e.usPixel);
    Zelm32Model::Put(pkMask.get(), 0, 0, e.ubMask);
    Zelm32Model::Put(m_pkDst.get(), 2, 2, 0);
    m_pkDst->BlitAlpha(pkSrc.get(), pkMask.get(), 1, 1, 0, 0, 2, 2, 0, e.ubAlpha);
    EXPECT_EQ(Zelm32Model::Get(m_pkDst.get(), 2, 2), e.uiExpect);
  }
}

TEST_F(Rgb32BlitTest, FillRectCopiesBlendsOrPunchesHoles) { CheckFillRect(&Rgb32Blit_ColourBlend); }

TEST_F(Rgb32BlitTest, ClippingKeepsTheGuardBands) { CheckClipping(&Rgb32Blit_ColourBlend); }

TEST_F(Rgb32BlitTest, EmptyAndSinglePixelSources) { CheckEmptyAndSinglePixelSources(); }

TEST_F(Rgb32BlitTest, OptimisedPathStoresTheReferenceValues) { CheckOptimisedPath(); }

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's images over our buffers: SRC copies and solid fills must match
// exactly; the global-alpha mix within the rounding of its 7-bit weight.
TEST_F(Rgb32BlitTest, PixmanAgrees) {
  // The blend: an RGB32 source mixed by the global alpha, against pixman's
  // OVER of an opaque x8r8g8b8 image through a solid mask of that alpha;
  // the colour only.
  CheckPixmanAgrees(
      [this](Zelm_Bitmap*, pixman_image_t* pRef) {
        ZelmTestBitmapPtr pkRgb = MakeSource(Zelm::BM_RGB32, 10);
        m_pkDst->Blit(pkRgb.get(), 4, 3, 1, 1, 3, 2, 0, 200, 0);
        pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_x8r8g8b8, pkRgb->m_uiWidth, pkRgb->m_uiHeight,
                                                        static_cast<uint32_t*>(pkRgb->m_pkData), pkRgb->m_uiPitch);
        const pixman_color_t kM = {0, 0, 0, 200 * 257};
        pixman_image_t* pMask = pixman_image_create_solid_fill(&kM);
        pixman_image_composite32(PIXMAN_OP_OVER, pSrc, pMask, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
        pixman_image_unref(pMask);
        pixman_image_unref(pSrc);
      },
      2, 24);
}
#endif

}  // namespace
