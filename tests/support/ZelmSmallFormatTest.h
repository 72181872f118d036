// What the blit tests of the small destination formats (ARGB4444 and A8)
// share: bitmaps over exactly the memory their format needs, and a battery
// of drawing requests across every edge of a destination, for tests that
// watch the memory around the pixels.
#ifndef ZELM_SMALL_FORMAT_TEST_H
#define ZELM_SMALL_FORMAT_TEST_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Zelm.h"
#include "ZelmTestBitmap.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

// A bitmap of any type over exactly the memory its format needs, filled
// with the byte ubFill (a run-length type gets none), so that reading it as
// a wider format overruns it.
inline ZelmTestBitmapPtr ZelmSmallFormat_Exact(Zelm_Screen* pkScreen, Zov_UInt uiType, Zov_UInt w, Zov_UInt h,
                                               Zov_UByte ubFill) {
  ZelmTestBitmapPtr p(new ZelmTestBitmap(pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
  if (p->m_pkData) std::memset(p->m_pkData, ubFill, Zelm::GetBitmapBufferSize(uiType, w, h));
  return p;
}

// Every blit, stretch, rotation and fill of pkDst from the sources (12 x 10
// each, of several formats; pkA8 also serves as coverage and glyph bytes)
// placed across all four edges, with and without clipping and filtering,
// and from one-pixel-wide and one-pixel-high exact-size sources sampled
// bilinearly at their edges.
inline void ZelmSmallFormat_DrawEverywhere(Zelm_Screen* pkScreen, Zelm_Bitmap* pkDst,
                                           const std::vector<Zelm_Bitmap*>& aSources, Zelm_Bitmap* pkA8,
                                           Zelm_Bitmap* pkARGB32) {
  ZelmTestBitmapPtr pkColumn = ZelmSmallFormat_Exact(pkScreen, Zelm::BM_ALPHA8, 1, 3, 0xC8);
  ZelmTestBitmapPtr pkRow = ZelmSmallFormat_Exact(pkScreen, Zelm::BM_ARGB32, 3, 1, 0xC8);
  const Zov_Flag fBi = Zelm_Bitmap::BLIT_BILINEAR;
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_NOCLIP), fBi}) {
    for (Zov_Int p : {-3, 5}) {
      for (Zelm_Bitmap* pk : aSources) {
        pkDst->Blit(pk, 12, 10, 0, 0, p, p, f, 200, 0);
        pkDst->Blit(pk, 12, 10, 0, 0, p, -p, f, 255, 0);
        pkDst->BlitAlpha(pk, pkA8, 12, 10, 0, 0, p, p, f, 255);
        pkDst->StretchBlit(pk, 12, 10, 0, 0, 20, 15, p, -p, f, 200, 0);
        pkDst->StretchBlitAlpha(pk, pkARGB32, 12, 10, 0, 0, 20, 15, -p, p, f, 255);
        pkDst->RotBlit(pk, 12, 10, 0, 0, 4.0f, 3.0f, 0.7f, f, 2.0f, 2.0f, 6.0f, 5.0f, 255, 0);
        pkDst->RotBlitAlpha(pk, pkA8, 12, 10, 0, 0, 4.0f, 3.0f, -0.7f, f, 2.0f, 2.0f, 6.0f, 5.0f, 128);
      }
      pkDst->BlitColor(pkA8, 12, 10, 0, 0, p, p, 0xFF00FF00u, f, 255);
      pkDst->Blit2Color(pkA8, 12, 10, 0, 0, -p, p, 0xFF00FF00u, 0xFFFF0000u, f, 200);
      pkDst->StretchBlitColor(pkA8, 12, 10, 0, 0, 30, 30, p, p, 0xFF00FF00u, f, 90);
      pkDst->StretchBlit2Color(pkA8, 12, 10, 0, 0, 30, 30, -p, p, 0xFF00FF00u, 0xFFFF0000u, f, 255);
      pkDst->RotBlitColor(pkA8, 12, 10, 0, 0, 4.0f, 3.0f, 0xFF00FF00u, 2.0f, f, 2.0f, 2.0f, 6.0f, 5.0f, 255);
      pkDst->RotBlit2Color(pkA8, 12, 10, 0, 0, 4.0f, 3.0f, 0xFF00FF00u, 0xFFFF0000u, -2.0f, f, 2.0f, 2.0f, 6.0f, 5.0f,
                           200);
      pkDst->FillRect(20, 20, p, p, 0x80FF0000u, f);
      pkDst->FillRect(20, 20, -p, p, 0xFF0000FFu, f);
      pkDst->StretchBlit(pkColumn.get(), 1, 3, 0, 0, 9, 9, p, 0, f, 200, 0);
      pkDst->StretchBlitColor(pkColumn.get(), 1, 3, 0, 0, 9, 9, 0, p, 0xFF0000FFu, f, 255);
      pkDst->StretchBlit2Color(pkColumn.get(), 1, 3, 0, 0, 9, 9, 0, p, 0xFF0000FFu, 0xFF00FF00u, f, 255);
      pkDst->RotBlit(pkColumn.get(), 1, 3, 0, 0, 1.0f, 1.0f, 0.4f, fBi, 5.0f, 3.0f, 0, 0, 255, 0);
      pkDst->RotBlit(pkRow.get(), 3, 1, 0, 0, 1.0f, 1.0f, -0.4f, fBi, 3.0f, 5.0f, 0, 0, 200, 0);
      pkDst->RotBlitColor(pkColumn.get(), 1, 3, 0, 0, 2.0f, 0.0f, 0xFF00FFFFu, 0.4f, fBi, 5.0f, 3.0f, 0, 0, 255);
      pkDst->RotBlit2Color(pkColumn.get(), 1, 3, 0, 0, 2.0f, 0.0f, 0xFF00FFFFu, 0xFFFFFFFFu, 0.4f, fBi, 5.0f, 3.0f, 0,
                           0, 255);
    }
  }
}

// A destination of uiType over memory with guard bytes around it, and again
// over an exact-size buffer (watched by the address sanitizer), drawn into
// by ZelmSmallFormat_DrawEverywhere from sources of the given types (the
// first an ARGB32 one, the second an A8 one): no byte outside the pixels
// changes.
inline void ZelmSmallFormat_CheckStoresStayInside(Zelm_Screen* pkScreen, Zov_UInt uiType,
                                                  const std::vector<Zov_UInt>& aSourceTypes) {
  const Zov_UInt W = 9, H = 7, G = 64, uiBytes = Zelm::GetBitmapBufferSize(uiType, W, H);
  std::vector<uint8_t> aGuarded(G + uiBytes + G, 0xA5);
  std::vector<uint8_t> aExact(uiBytes);
  std::vector<ZelmTestBitmapPtr> aOwned;
  std::vector<Zelm_Bitmap*> aSources;
  for (Zov_UInt t : aSourceTypes) {
    aOwned.emplace_back(pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(t), 12, 10, Zelm::BBT_ZELM, nullptr));
    ASSERT_TRUE(aOwned.back() && aOwned.back()->m_pkData);
    std::memset(aOwned.back()->m_pkData, 0x9C, aOwned.back()->m_uiPitch * 10);
    aSources.push_back(aOwned.back().get());
  }
  ASSERT_GE(aSources.size(), 2u);
  for (uint8_t* pubBuffer : {aGuarded.data() + G, aExact.data()}) {
    ZelmTestBitmapPtr pkDst(
        pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), W, H, Zelm::BBT_RAM, pubBuffer));
    ASSERT_TRUE(pkDst);
    pkDst->Clear(0);
    ZelmSmallFormat_DrawEverywhere(pkScreen, pkDst.get(), aSources, aSources[1], aSources[0]);
  }
  for (Zov_UInt i = 0; i < G; ++i) {
    ASSERT_EQ(aGuarded[i], 0xA5u) << "before the pixels, byte " << i;
    ASSERT_EQ(aGuarded[G + uiBytes + i], 0xA5u) << "after the pixels, byte " << i;
  }
}

// A bitmap blitted onto itself at alpha 255 (as lists scroll) in every
// direction, on the row copy and (with a flag that takes no part) on the
// per-pixel copy: the result is that of a copy from the unchanged bitmap.
inline void ZelmSmallFormat_CheckSelfCopies(Zelm_Bitmap* pk) {
  struct {
    Zov_UInt w, h, sx, sy;
    Zov_Int dx, dy;
  } aMoves[] = {{6, 5, 0, 0, 1, 0}, {7, 4, 0, 0, 0, 1}, {6, 4, 1, 1, 0, 0}, {5, 3, 0, 2, 2, 0}, {5, 3, 2, 0, 0, 2}};
  const Zov_UInt uiBytes = pk->m_uiPitch * pk->m_uiHeight, uiPixel = pk->m_uiPitch / pk->m_uiWidth;
  for (const auto& m : aMoves)
    for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
      SCOPED_TRACE(::testing::Message() << m.sx << "," << m.sy << " to " << m.dx << "," << m.dy << " flags " << f);
      uint8_t* pub = static_cast<uint8_t*>(pk->m_pkData);
      for (Zov_UInt i = 0; i < uiBytes; ++i) pub[i] = static_cast<uint8_t>(i * 37 + 11);
      const std::vector<uint8_t> aBefore(pub, pub + uiBytes);
      pk->Blit(pk, m.w, m.h, m.sx, m.sy, m.dx, m.dy, f, 255, 0);
      for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
        for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
          const Zov_Int i = static_cast<Zov_Int>(x) - m.dx, j = static_cast<Zov_Int>(y) - m.dy;
          const bool bIn = i >= 0 && j >= 0 && i < static_cast<Zov_Int>(m.w) && j < static_cast<Zov_Int>(m.h);
          const Zov_UInt uiFrom =
              bIn ? (j + m.sy) * pk->m_uiPitch + (i + m.sx) * uiPixel : y * pk->m_uiPitch + x * uiPixel;
          ASSERT_EQ(0, std::memcmp(pub + y * pk->m_uiPitch + x * uiPixel, &aBefore[uiFrom], uiPixel)) << x << "," << y;
        }
    }
}

#endif
