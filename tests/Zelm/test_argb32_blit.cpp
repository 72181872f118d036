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


enum Argb32BlitOp { ARGB32BLIT_PLAIN, ARGB32BLIT_ALPHA, ARGB32BLIT_COLOUR };

class Argb32BlitTest : public Zelm32BlitFixture<Zelm::BM_ARGB32> {};

// One request of the dispatch table.
struct Argb32BlitCase {
  Argb32BlitOp eOp;
  Zov_UInt uiSrc;   // source (coverage for colour blits) type
  Zov_UInt uiMask;  // alpha bitmap type, 0 for none (the source stands in)
  Zov_Flag ulFlags;
  Zov_UByte ubAlpha;
  bool bKeyMatches;  // with BLIT_COLORKEY: the key is a pixel's value, else a value no pixel has
  std::string Name() const {
    std::ostringstream k;
    k << "op " << eOp << " src " << uiSrc << " mask " << uiMask << " flags 0x" << std::hex << ulFlags << std::dec
      << " alpha " << +ubAlpha << " keyhit " << bKeyMatches;
    return k.str();
  }
};

// What one destination pixel d becomes from source pixel s and alpha value m.
uint32_t Argb32Blit_Expect(const Argb32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                           uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  switch (c.eOp) {
    case ARGB32BLIT_PLAIN: {
      if ((c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) && Zelm32Model::KeyOf(c.uiSrc, s) == uiKey) return d;
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
          return a == 255 ? (s | 0xFF000000u) : Zelm32Model::SrcOver(d, s | 0xFF000000u, a);
        case Zelm::BM_ARGB32:
          return a == 255 ? s : Zelm32Model::SrcOver(d, s, a);
        case Zelm::BM_ALPHA8:
          return a == 255 ? (0xFF000000u | s * 0x010101u) : Zelm32Model::SrcOver(d, s * 0x01010101u, a);
        case Zelm::BM_RGB565:
          return a == 255 ? Zelm32Model::Widen565(s) : Zelm32Model::SrcOver(d, Zelm32Model::Widen565(s), a);
        default:
          return d;
      }
    }
    case ARGB32BLIT_ALPHA: {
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
          const uint32_t g = Zelm32Model::Widen565(s);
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
    case ARGB32BLIT_COLOUR: {
      if (c.uiSrc != Zelm::BM_ARGB32 && c.uiSrc != Zelm::BM_ALPHA8) return d;
      return Zelm32Model::FillMix(d, uiColour, a == 255 ? m : Zelm32Model::Div255(a * m));
    }
  }
  return d;
}

// The table: source format x alpha bitmap x flags x global alpha, each drawn
// at (3, 2) from (1, 1) of the source and compared with the model at every
// destination pixel (outside the rectangle: untouched).
TEST_F(Argb32BlitTest, DispatchTableMatchesTheFormulas) {
  const Zov_UInt aSources[] = {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_RGB565, Zelm::BM_ARGB4444,
                               Zelm::BM_RGB32RLE8};
  const Zov_UByte aAlphas[] = {255, 254, 128, 0};
  std::vector<Argb32BlitCase> aCases;
  for (Zov_UInt t : aSources)
    for (Zov_UByte a : aAlphas) {
      for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_NOCLIP), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)})
        aCases.push_back({ARGB32BLIT_PLAIN, t, 0, f, a, false});
      aCases.push_back({ARGB32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, true});
      aCases.push_back({ARGB32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, false});
      for (Zov_UInt m : {Zov_UInt(0), Zov_UInt(Zelm::BM_ARGB32), Zov_UInt(Zelm::BM_ALPHA8),
                         Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_RGB32)}) {
        aCases.push_back({ARGB32BLIT_ALPHA, t, m, 0, a, false});
        aCases.push_back({ARGB32BLIT_ALPHA, t, m, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, a, false});
      }
      aCases.push_back({ARGB32BLIT_COLOUR, t, 0, 0, a, false});
    }
  const uint32_t uiColour = 0x7A3C9E51u;
  for (const Argb32BlitCase& c : aCases) {
    SCOPED_TRACE(c.Name());
    FillDest();
    const std::vector<uint32_t> aBefore = Snapshot();
    ZelmTestBitmapPtr pkSrc = MakeSource(c.uiSrc, 11 + c.uiSrc);
    ZelmTestBitmapPtr pkMask = c.uiMask ? MakeSource(c.uiMask, 29 + c.uiMask) : nullptr;
    Zelm_Bitmap* pkM = pkMask ? pkMask.get() : pkSrc.get();
    // A key that is the value of source pixel (2, 1), or one that only a
    // value with a top byte could have.
    uint32_t uiKey = Zelm32Model::KeyOf(c.uiSrc, Zelm32Model::Get(pkSrc.get(), 2, 1));
    if (!c.bKeyMatches) uiKey |= 0x01000000u;
    switch (c.eOp) {
      case ARGB32BLIT_PLAIN:
        m_pkDst->Blit(pkSrc.get(), kW, kH, 1, 1, kX, kY, c.ulFlags, c.ubAlpha,
                      uiKey);
        break;
      case ARGB32BLIT_ALPHA:
        m_pkDst->BlitAlpha(pkSrc.get(), pkMask.get(), kW, kH, 1, 1, kX, kY,
                           c.ulFlags, c.ubAlpha);
        break;
      case ARGB32BLIT_COLOUR:
        m_pkDst->BlitColor(pkSrc.get(), kW, kH, 1, 1, kX, kY, uiColour,
                           c.ulFlags, c.ubAlpha);
        break;
    }
    const bool bReadable = c.uiSrc != Zelm::BM_RGB32RLE8;
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) {
        const uint32_t d = aBefore[y * m_pkDst->m_uiWidth + x];
        const Zov_Int sx = static_cast<Zov_Int>(x) - kX + 1, sy = static_cast<Zov_Int>(y) - kY + 1;
        uint32_t e = d;
        if (bReadable && sx >= 1 && sy >= 1 && sx < 1 + static_cast<Zov_Int>(kW) &&
            sy < 1 + static_cast<Zov_Int>(kH)) {
          const uint32_t s = Zelm32Model::Get(pkSrc.get(), sx, sy);
          const uint32_t mv = Zelm32Model::Get(pkM, sx, sy);
          const uint32_t m = Zelm32Model::MaskOf(pkM->m_uiType, mv);
          e = Argb32Blit_Expect(c, d, s, m, uiKey, uiColour);
        }
        ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << std::hex << "at " << x << "," << y;
      }
  }
}

TEST_F(Argb32BlitTest, FillRectCopiesBlendsOrPunchesHoles) {
  struct {
    uint32_t uiColour;
    Zov_Flag ulFlags;
  } aCases[] = {{0xFF123456u, 0},
                {0x80FF8040u, 0},
                {0x00FFFFFFu, 0},
                {0x00FFFFFFu, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA},
                {0x80FF8040u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA},
                {0x01000000u, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.uiColour);
    FillDest();
    const std::vector<uint32_t> aBefore = Snapshot();
    m_pkDst->FillRect(4, 3, 2, 3, c.uiColour, c.ulFlags);
    const uint32_t a = c.uiColour >> 24;
    const bool bCopy = a == 255 || (a == 0 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA));
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x) {
        const uint32_t d = aBefore[y * 10 + x];
        const bool bIn = x >= 2 && x < 6 && y >= 3 && y < 6;
        const uint32_t e = !bIn ? d : (bCopy ? c.uiColour : Zelm32Model::FillMix(d, c.uiColour, a));
        ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << x << "," << y;
      }
  }
}

// Rectangles across each edge of a clip rectangle with a guard band of
// pixels around it: only the pixels inside both the clip rectangle and the
// rectangle change. BLIT_NOCLIP reaching outside the bitmap is clipped too.
TEST_F(Argb32BlitTest, ClippingKeepsTheGuardBands) {
  m_pkDst = Make(Zelm::BM_ARGB32, 16, 12);
  ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 5);
  const int x0 = 3, y0 = 2, x1 = 12, y1 = 9;  // inclusive clip
  struct {
    Zov_Int x, y;
    Zov_Flag f;
  } aPlaces[] = {{1, 4, 0},  {10, 4, 0},  {6, 0, 0},  {6, 8, 0},   {-2, -1, 0}, {14, 10, 0},
                 {1, 4, Zelm_Bitmap::BLIT_NOCLIP}, {-3, 10, Zelm_Bitmap::BLIT_NOCLIP}, {14, -2, Zelm_Bitmap::BLIT_NOCLIP}};
  for (const auto& p : aPlaces) {
    for (int iOp = 0; iOp < 3; ++iOp) {
      SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << " flags " << p.f << " op " << iOp);
      m_pkDst->SetCliprect(x0, y0, x1, y1);
      FillDest();
      const std::vector<uint32_t> aBefore = Snapshot();
      if (iOp == 0) m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, p.f, 255, 0);
      if (iOp == 1) m_pkDst->BlitColor(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, 0xFF00FF00u, p.f, 255);
      if (iOp == 2) m_pkDst->FillRect(4, 3, p.x, p.y, 0xFF00FF00u, p.f);
      // A NOCLIP request inside the bitmap is drawn unclipped; one that
      // reaches outside it is clipped to the clip rectangle.
      const bool bInsideBitmap = p.x >= 0 && p.y >= 0 && p.x + 4 <= 16 && p.y + 3 <= 12;
      const bool bUnclipped = (p.f & Zelm_Bitmap::BLIT_NOCLIP) && bInsideBitmap;
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint32_t d = aBefore[y * 16 + x];
          const bool bIn = x >= p.x && x < p.x + 4 && y >= p.y && y < p.y + 3 &&
                           (bUnclipped || (x >= x0 && x <= x1 && y >= y0 && y <= y1));
          uint32_t e = d;
          if (bIn) {
            const uint32_t s = Zelm32Model::Get(pkSrc.get(), x - p.x, y - p.y);
            e = iOp == 0 ? s : (iOp == 1 ? Zelm32Model::FillMix(d, 0xFF00FF00u, s >> 24) : 0xFF00FF00u);
          }
          ASSERT_EQ(Zelm32Model::Get(m_pkDst.get(), x, y), e) << x << "," << y;
        }
    }
  }
}

TEST_F(Argb32BlitTest, EmptyAndSinglePixelSources) {
  ZelmTestBitmapPtr pkOne = Make(Zelm::BM_ARGB32, 1, 1);
  Zelm32Model::Put(pkOne.get(), 0, 0, 0x80C0FFEEu);
  ZelmTestBitmapPtr pkNone = Make(Zelm::BM_ARGB32, 0, 0);
  FillDest();
  std::vector<uint32_t> aBefore = Snapshot();
  m_pkDst->Blit(pkOne.get(), 0, 0, 0, 0, 2, 2, 0, 255, 0);
  m_pkDst->Blit(pkOne.get(), 1, 1, 1, 0, 2, 2, 0, 255, 0);  // outside the source
  if (pkNone) {
    m_pkDst->Blit(pkNone.get(), 1, 1, 0, 0, 2, 2, 0, 255, 0);
    m_pkDst->BlitAlpha(pkNone.get(), nullptr, 1, 1, 0, 0, 2, 2, 0, 128);
  }
  EXPECT_EQ(Snapshot(), aBefore);
  m_pkDst->Blit(pkOne.get(), 5, 5, 0, 0, 2, 2, 0, 255, 0);  // more than the source has: one pixel
  aBefore[2 * 10 + 2] = 0x80C0FFEEu;
  EXPECT_EQ(Snapshot(), aBefore);
}

// The optimised loops take only the copies, where they store what the
// template loops store: the same requests with OB_NEON give the same pixels.
TEST_F(Argb32BlitTest, OptimisedPathStoresTheReferenceValues) {
  ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 3);
  ZelmTestBitmapPtr pkA8 = MakeSource(Zelm::BM_ALPHA8, 4);
  ZelmTestBitmapPtr pk565 = MakeSource(Zelm::BM_RGB565, 5);
  auto kDraw = [&]() {
    FillDest();
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 1, 1, 0, 255, 0);
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 5, 1, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 2, 4, 0, 100, 0);
    m_pkDst->Blit(pk565.get(), 4, 3, 0, 0, 6, 4, 0, 255, 0);
    m_pkDst->BlitColor(pkA8.get(), 4, 3, 0, 0, 0, 5, 0xFF336699u, 0, 200);
    m_pkDst->FillRect(3, 2, 0, 0, 0xFF102030u, 0);
    m_pkDst->FillRect(3, 2, 7, 0, 0x80102030u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA);
    return Snapshot();
  };
  const std::vector<uint32_t> aReference = kDraw();
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NEON));
  EXPECT_EQ(kDraw(), aReference);
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's a8r8g8b8 images over our buffers: SRC copies and solid fills must
// match exactly; OVER onto opaque pixels within the rounding of the 7-bit
// weights (the colour moves by floor(e / 2) / 128 instead of e / 255).
TEST_F(Argb32BlitTest, PixmanAgrees) {
  ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 9);
  for (int iOp = 0; iOp < 3; ++iOp) {
    SCOPED_TRACE(iOp);
    FillDest();
    // Opaque destination for the blends.
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        Zelm32Model::Put(m_pkDst.get(), x, y, Zelm32Model::Get(m_pkDst.get(), x, y) | 0xFF000000u);
    std::vector<uint32_t> aRef = Snapshot();
    pixman_image_t* pRef = pixman_image_create_bits(PIXMAN_a8r8g8b8, 10, 8, aRef.data(), 40);
    pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, pkSrc->m_uiWidth, pkSrc->m_uiHeight,
                                                    static_cast<uint32_t*>(pkSrc->m_pkData), pkSrc->m_uiPitch);
    int iTolerance = 0;
    if (iOp == 0) {
      m_pkDst->Blit(pkSrc.get(), 4, 3, 1, 1, 3, 2, 0, 255, 0);
      pixman_image_composite32(PIXMAN_OP_SRC, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
    } else if (iOp == 1) {
      m_pkDst->FillRect(5, 4, 2, 3, 0xFF4080C0u, 0);
      const pixman_color_t kC = {0x4040, 0x8080, 0xC0C0, 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pRef, 0, 0, 0, 0, 2, 3, 5, 4);
      pixman_image_unref(pSolid);
    } else {
      m_pkDst->Blit(pkSrc.get(), 4, 3, 1, 1, 3, 2, Zelm_Bitmap::BLIT_BILINEAR, 200, 0);
      // Global alpha 200 as a solid mask; pixman premultiplies, so the
      // source goes in premultiplied.
      std::vector<uint32_t> aPre;
      for (Zov_UInt y = 0; y < pkSrc->m_uiHeight; ++y)
        for (Zov_UInt x = 0; x < pkSrc->m_uiWidth; ++x) {
          const uint32_t s = Zelm32Model::Get(pkSrc.get(), x, y), a = s >> 24;
          aPre.push_back(Zelm32Model::Pack(a, (Zelm32Model::Ch(s, 16) * a + 127) / 255, (Zelm32Model::Ch(s, 8) * a + 127) / 255,
                                         (Zelm32Model::Ch(s, 0) * a + 127) / 255));
        }
      pixman_image_unref(pSrc);
      pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, pkSrc->m_uiWidth, pkSrc->m_uiHeight, aPre.data(),
                                      pkSrc->m_uiWidth * 4);
      const pixman_color_t kM = {0, 0, 0, 200 * 257};
      pixman_image_t* pMask = pixman_image_create_solid_fill(&kM);
      pixman_image_composite32(PIXMAN_OP_OVER, pSrc, pMask, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
      pixman_image_unref(pMask);
      iTolerance = 3;
    }
    pixman_image_unref(pSrc);
    pixman_image_unref(pRef);
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        for (int sh = 0; sh < 32; sh += 8) {
          const int iGot = static_cast<int>(Zelm32Model::Ch(Zelm32Model::Get(m_pkDst.get(), x, y), sh));
          const int iWant = static_cast<int>(Zelm32Model::Ch(aRef[y * 10 + x], sh));
          ASSERT_LE(std::abs(iGot - iWant), iTolerance) << x << "," << y << " shift " << sh;
        }
  }
}
#endif

}  // namespace
