// Unscaled blits, alpha and colour blits and fills into ARGB32: every source
// format, alpha bitmap, flag and global alpha checked pixel by pixel against
// the compositing formulas written out here, on a destination of mixed
// (also translucent) pixels whose every pixel outside the drawn rectangle
// must stay as it was; clipping with guard bands on all four edges; and
// pixman as an outside oracle for copies, fills and blends onto opaque
// destinations.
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
#include "Zelm_BitmapARGB32.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {


class Argb32BlitTest : public Zelm32BlitFixture<Zelm::BM_ARGB32> {};

// What one destination pixel d becomes from source pixel s and alpha value m.
uint32_t Argb32Blit_Expect(const Zelm32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                           uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  switch (c.eOp) {
    case ZELM32BLIT_PLAIN: {
      if ((c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) && Zelm32Model::KeyOf(c.uiSrc, s) == uiKey) return d;
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
          return a == 255 ? (s | 0xFF000000u) : Zelm32Model::SrcOver(d, s | 0xFF000000u, a);
        case Zelm::BM_ARGB32:
          return a == 255 ? s : Zelm32Model::SrcOver(d, s, a);
        case Zelm::BM_ALPHA8:
          return a == 255 ? (0xFF000000u | s * 0x010101u) : Zelm32Model::SrcOver(d, s * 0x01010101u, a);
        case Zelm::BM_RGB565:
          return a == 255 ? Zelm32Model::Widen565To32(s) : Zelm32Model::SrcOver(d, Zelm32Model::Widen565To32(s), a);
        default:
          return d;
      }
    }
    case ZELM32BLIT_ALPHA: {
      const Zov_UInt uiMask = c.uiMask ? c.uiMask : c.uiSrc;
      if (uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8) return d;
      const uint32_t w = a == 255 ? m : Zelm32Model::Div255(a * m);
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
        case Zelm::BM_ARGB32:
          return Zelm32Model::Mix(d, s, w);
        case Zelm::BM_ALPHA8: {
          const uint32_t g = 0xFF000000u | s * 0x010101u;
          if (a == 255) return m ? Zelm32Model::FillMix(d, g, m) : d;
          const uint32_t w8 = (a * m) >> 8;
          return w8 ? Zelm32Model::Mix(d, g, w8) : d;
        }
        case Zelm::BM_RGB565: {
          const uint32_t g = Zelm32Model::Widen565To32(s);
          if (uiMask == Zelm::BM_ALPHA8 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA)) {
            const uint32_t w8 = a == 255 ? m : (a * m) >> 8;
            return w8 ? (w8 << 24 | (g & 0xFFFFFFu)) : d;
          }
          return Zelm32Model::Mix(d, g, w);
        }
        default:
          return d;
      }
    }
    case ZELM32BLIT_COLOUR: {
      if (c.uiSrc != Zelm::BM_ARGB32 && c.uiSrc != Zelm::BM_ALPHA8) return d;
      return Zelm32Model::FillMix(d, uiColour, a == 255 ? m : Zelm32Model::Div255(a * m));
    }
  }
  return d;
}

TEST_F(Argb32BlitTest, DispatchTableMatchesTheFormulas) { CheckDispatchTable(&Argb32Blit_Expect); }

TEST_F(Argb32BlitTest, FillRectCopiesBlendsOrPunchesHoles) { CheckFillRect(&Zelm32Model::FillMix); }

TEST_F(Argb32BlitTest, ClippingKeepsTheGuardBands) { CheckClipping(&Zelm32Model::FillMix); }

TEST_F(Argb32BlitTest, EmptyAndSinglePixelSources) { CheckEmptyAndSinglePixelSources(); }

TEST_F(Argb32BlitTest, OptimisedPathStoresTheReferenceValues) { CheckOptimisedPath(); }

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's a8r8g8b8 images over our buffers: SRC copies and solid fills must
// match exactly; OVER onto opaque pixels within the rounding of the 7-bit
// weights (the colour moves by floor(e / 2) / 128 instead of e / 255).
TEST_F(Argb32BlitTest, PixmanAgrees) {
  CheckPixmanAgrees(
      [this](Zelm_Bitmap* pkSrc, pixman_image_t* pRef) {
        m_pkDst->Blit(pkSrc, 4, 3, 1, 1, 3, 2, Zelm_Bitmap::BLIT_BILINEAR, 200, 0);
        // Global alpha 200 as a solid mask; pixman premultiplies, so the
        // source goes in premultiplied.
        std::vector<uint32_t> aPre;
        for (Zov_UInt y = 0; y < pkSrc->m_uiHeight; ++y)
          for (Zov_UInt x = 0; x < pkSrc->m_uiWidth; ++x) {
            const uint32_t s = Zelm32Model::Get(pkSrc, x, y), a = s >> 24;
            aPre.push_back(Zelm32Model::Pack(a, (Zelm32Model::Ch(s, 16) * a + 127) / 255,
                                             (Zelm32Model::Ch(s, 8) * a + 127) / 255,
                                             (Zelm32Model::Ch(s, 0) * a + 127) / 255));
          }
        pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, pkSrc->m_uiWidth, pkSrc->m_uiHeight,
                                                        aPre.data(), pkSrc->m_uiWidth * 4);
        const pixman_color_t kM = {0, 0, 0, 200 * 257};
        pixman_image_t* pMask = pixman_image_create_solid_fill(&kM);
        pixman_image_composite32(PIXMAN_OP_OVER, pSrc, pMask, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
        pixman_image_unref(pMask);
        pixman_image_unref(pSrc);
      },
      3, 32);
}
#endif

}  // namespace
