// Which engine the RGB565 stretched blits hand their work to when the render
// state asks for the optimised loop table: in the firmware build the table's
// stretch loops (through their clip entries, with the frame of the bitmap's
// clip rectangle), a rectangle fill for a single source pixel, the template
// loops whenever a colour key is asked for; in the desktop build always the
// template loops. Hostile source rectangles draw nothing on either path.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "neonloops.h"

namespace {

typedef ZelmTestBitmapPtr BitmapPtr;

const Zov_UInt kRgb565StretchDispatchW = 16, kRgb565StretchDispatchH = 12;

class StretchDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, kRgb565StretchDispatchW, kRgb565StretchDispatchH, 1, nullptr,
                                        Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkDst = m_pkScreen->GetActiveBitmap();
    ASSERT_NE(m_pkDst, nullptr);
  }
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  void Table(bool bOn) {
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                static_cast<Zov_UInt>(bOn ? Zelm_RenderState::OB_NEON : Zelm_RenderState::OB_NONE));
  }
  BitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    return BitmapPtr(m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }
  void Randomise(Zelm_Bitmap* pk) {
    uint8_t* p = static_cast<uint8_t*>(pk->m_pkData);
    for (size_t i = 0; i < static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight; ++i) {
      const uint32_t v = m_kRng();
      p[i] = static_cast<uint8_t>((v & 7) == 0 ? 0 : (v & 7) == 1 ? 255 : v >> 8);
    }
  }
  std::vector<uint8_t> Pixels() const {
    const uint8_t* p = static_cast<const uint8_t*>(m_pkDst->m_pkData);
    return std::vector<uint8_t>(p, p + static_cast<size_t>(m_pkDst->m_uiPitch) * m_pkDst->m_uiHeight);
  }
  void SetPixels(const std::vector<uint8_t>& k) { std::memcpy(m_pkDst->m_pkData, k.data(), k.size()); }
  uint32_t Px(Zov_UInt x, Zov_UInt y) const {
    uint16_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(m_pkDst->m_pkData) + y * m_pkDst->m_uiPitch + x * 2, 2);
    return v;
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkDst = nullptr;
  std::mt19937 m_kRng{0x130};
};

// One source pixel stretched: the visible part of the destination rectangle
// is filled (or blended by the fill's weight), nothing outside it changes.
TEST_F(StretchDispatch, SingleSourcePixelBecomesAClippedFill) {
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 3, 2);
  static_cast<uint16_t*>(pkSrc->m_pkData)[4] = 0xF81F;  // pixel (1, 1)
  m_pkDst->SetCliprect(2, 1, 9, 7);
  for (Zov_UByte a : {255, 128}) {
    std::vector<uint8_t> kResult[2];
    for (int iOn = 0; iOn < 2; ++iOn) {
      Table(iOn != 0);
      m_pkDst->Clear(0x07E0);
      m_pkDst->StretchBlit(pkSrc.get(), 1, 1, 1, 1, 10, 4, -3, 5, 0, a, 0);
      kResult[iOn] = Pixels();
    }
#ifdef ONDRIVEL_FIRMWARE
    for (Zov_UInt y = 0; y < kRgb565StretchDispatchH; ++y) {
      for (Zov_UInt x = 0; x < kRgb565StretchDispatchW; ++x) {
        const bool bInside = x >= 2 && x <= 6 && y >= 5 && y <= 7;  // -3..6 x 5..8 cut to the clip
        // Fill weight ((128 >> 2) + 1) AND ~1 = 32 of 64: red 15, green 31, blue 15.
        const uint32_t uiWant = !bInside ? 0x07E0 : a == 255 ? 0xF81F : (15u << 11 | 31u << 5 | 15u);
        ASSERT_EQ(Px(x, y), uiWant) << x << "," << y << " alpha " << +a;
      }
    }
    if (a == 255) {
      EXPECT_EQ(kResult[0], kResult[1]);  // the template loop stores the same pixel
    }
#else
    EXPECT_EQ(kResult[0], kResult[1]) << "alpha " << +a;
#endif
  }
}

#ifdef ONDRIVEL_FIRMWARE

// Runs clip entry fnClip the way the dispatch must: the destination address
// of the clip rectangle's top-left pixel, coordinates relative to it.
struct Rgb565StretchDispatchFrame {
  uint8_t* d;
  Zov_Int x, y;
  Zov_UInt cw, ch;
};

TEST_F(StretchDispatch, TableStretchesRunTheirClipEntryInTheClipFrame) {
  m_pkDst->SetCliprect(3, 2, 13, 10);
  BitmapPtr pk565 = Make(Zelm::BM_RGB565, 7, 6);
  BitmapPtr pk8888 = Make(Zelm::BM_ARGB32, 7, 6);
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 7, 6);
  Randomise(pk565.get());
  Randomise(pk8888.get());
  Randomise(pkA8.get());
  const Zov_UInt sw = 4, sh = 3, sx = 2, sy = 3, dw = 11, dh = 9;
  const Zov_Int dx = 1, dy = 4;  // cut at the left; the bottom reaches past the clip
  std::vector<uint8_t> kStart(static_cast<size_t>(m_pkDst->m_uiPitch) * kRgb565StretchDispatchH);
  for (auto& b : kStart) b = static_cast<uint8_t>(m_kRng());
  const Rgb565StretchDispatchFrame f = {static_cast<uint8_t*>(m_pkDst->m_pkData) + 2 * m_pkDst->m_uiPitch + 3 * 2,
                                        dx - 3, dy - 2, 11, 9};
  const Zov_UInt uiDP = m_pkDst->m_uiPitch;
  const uint32_t clRed = 0xFFFF0000u;
  Table(true);
  for (Zov_Flag fl : {0u, static_cast<Zov_UInt>(Zelm_Bitmap::BLIT_BILINEAR)}) {
    const bool bBi = fl != 0;
    for (Zov_UByte a : {255, 77}) {
      SCOPED_TRACE(testing::Message() << "bilinear " << bBi << " alpha " << +a);
      // StretchBlit of RGB565.
      SetPixels(kStart);
      if (a == 255)
        (bBi ? neonloops_stretchblit_bilinear_rgb565_rgb565_clip : neonloops_stretchblit_nearest_rgb565_rgb565_clip)(
            f.d, pk565->m_pkData, uiDP, pk565->m_uiPitch, f.x, f.y, dw, dh, sw, sh, sx, sy, f.cw, f.ch);
      else
        (bBi ? neonloops_stretchblit_bilinear_rgb565_rgb565_ag_clip
             : neonloops_stretchblit_nearest_rgb565_rgb565_ag_clip)(f.d, pk565->m_pkData, uiDP, pk565->m_uiPitch, f.x,
                                                                    f.y, dw, dh, sw, sh, sx, sy, f.cw, f.ch, a);
      std::vector<uint8_t> kWant = Pixels();
      EXPECT_NE(kWant, kStart);
      SetPixels(kStart);
      m_pkDst->StretchBlit(pk565.get(), sw, sh, sx, sy, dw, dh, dx, dy, fl, a, 0);
      EXPECT_EQ(Pixels(), kWant) << "StretchBlit RGB565";

      // StretchBlit and StretchBlitAlpha (null alpha bitmap) of ARGB32:
      // blended through the source's own alpha at every global alpha.
      SetPixels(kStart);
      (bBi ? neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip
           : neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip)(f.d, pk8888->m_pkData, uiDP, pk8888->m_uiPitch,
                                                                     f.x, f.y, dw, dh, sw, sh, sx, sy, f.cw, f.ch, a);
      kWant = Pixels();
      SetPixels(kStart);
      m_pkDst->StretchBlit(pk8888.get(), sw, sh, sx, sy, dw, dh, dx, dy, fl, a, 0);
      EXPECT_EQ(Pixels(), kWant) << "StretchBlit ARGB32";
      SetPixels(kStart);
      m_pkDst->StretchBlitAlpha(pk8888.get(), nullptr, sw, sh, sx, sy, dw, dh, dx, dy, fl, a);
      EXPECT_EQ(Pixels(), kWant) << "StretchBlitAlpha ARGB32";

      // StretchBlitAlpha of RGB565 through an A8 alpha bitmap.
      SetPixels(kStart);
      (bBi ? neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip
           : neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip)(f.d, pk565->m_pkData, pkA8->m_pkData, uiDP,
                                                                       pk565->m_uiPitch, pkA8->m_uiPitch, f.x, f.y, dw,
                                                                       dh, sw, sh, sx, sy, f.cw, f.ch, a);
      kWant = Pixels();
      SetPixels(kStart);
      m_pkDst->StretchBlitAlpha(pk565.get(), pkA8.get(), sw, sh, sx, sy, dw, dh, dx, dy, fl, a);
      EXPECT_EQ(Pixels(), kWant) << "StretchBlitAlpha RGB565";

      // StretchBlitColor through A8 coverage, the colour as an RGB565 pixel.
      SetPixels(kStart);
      (bBi ? neonloops_stretchblitcolor_bilinear_rgb565_a8_ag_clip
           : neonloops_stretchblitcolor_nearest_rgb565_a8_ag_clip)(f.d, pkA8->m_pkData, uiDP, pkA8->m_uiPitch, f.x, f.y,
                                                                   dw, dh, sw, sh, sx, sy, f.cw, f.ch, 0xF800, a);
      kWant = Pixels();
      SetPixels(kStart);
      m_pkDst->StretchBlitColor(pkA8.get(), sw, sh, sx, sy, dw, dh, dx, dy, clRed, fl, a);
      EXPECT_EQ(Pixels(), kWant) << "StretchBlitColor";
    }
  }
}

// Full coverage of opaque red at full global alpha: the bilinear loop stores
// 0xF800; the nearest loop weighs the raw alpha product (254) and keeps a
// trace of the destination: over black, red 30 of 31.
TEST_F(StretchDispatch, ColourStretchAtFullCoverage) {
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 2, 2);
  std::memset(pkA8->m_pkData, 255, pkA8->m_uiPitch * 2);
  Table(true);
  m_pkDst->Clear(0);
  m_pkDst->StretchBlitColor(pkA8.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0xFFFF0000u, Zelm_Bitmap::BLIT_BILINEAR, 255);
  EXPECT_EQ(Px(1, 1), 0xF800u);
  m_pkDst->Clear(0);
  m_pkDst->StretchBlitColor(pkA8.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0xFFFF0000u, 0, 255);
  EXPECT_EQ(Px(1, 1), 0xF000u);
  Table(false);
  m_pkDst->Clear(0);
  m_pkDst->StretchBlitColor(pkA8.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0xFFFF0000u, 0, 255);
  EXPECT_EQ(Px(1, 1), 0xF800u);
}

#endif  // ONDRIVEL_FIRMWARE

// A half-transparent ARGB32 source blitted opaquely: with the table the
// destination shows through, on the template path the colour replaces it.
TEST_F(StretchDispatch, ARGB32SourceAlphaOnlyOnTheTablePath) {
  BitmapPtr pkSrc = Make(Zelm::BM_ARGB32, 2, 2);
  for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(pkSrc->m_pkData)[i] = 0x80FFFFFFu;
  Table(false);
  m_pkDst->Clear(0);
  m_pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0, 255, 0);
  EXPECT_EQ(Px(2, 2), 0xFFFFu);
  Table(true);
  m_pkDst->Clear(0);
  m_pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0, 255, 0);
#ifdef ONDRIVEL_FIRMWARE
  // Weight e((256 x 128) >> 8) = 128: 127, 127, 127 -> 15, 31, 15.
  EXPECT_EQ(Px(2, 2), 15u << 11 | 31u << 5 | 15u);
#else
  EXPECT_EQ(Px(2, 2), 0xFFFFu);
#endif
}

// A colour key keeps the template loops, table or not: key-coloured source
// pixels leave the destination, and both settings give the same picture.
TEST_F(StretchDispatch, ColourKeyForcesTheTemplatePath) {
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 4, 4);
  Randomise(pkSrc.get());
  uint16_t* ps = static_cast<uint16_t*>(pkSrc->m_pkData);
  for (int i = 0; i < 16; i += 3) ps[i] = 0x1234;
  std::vector<uint8_t> kStart(static_cast<size_t>(m_pkDst->m_uiPitch) * kRgb565StretchDispatchH);
  for (auto& b : kStart) b = static_cast<uint8_t>(m_kRng());
  std::vector<uint8_t> kResult[2];
  for (int iOn = 0; iOn < 2; ++iOn) {
    Table(iOn != 0);
    SetPixels(kStart);
    m_pkDst->StretchBlit(pkSrc.get(), 4, 4, 0, 0, 8, 8, 1, 1, Zelm_Bitmap::BLIT_COLORKEY, 255, 0x1234);
    kResult[iOn] = Pixels();
  }
  EXPECT_EQ(kResult[0], kResult[1]);
  SetPixels(kResult[1]);
  // Destination pixel (1 + 2i, 1 + 2j) samples source (i, j) at this scale.
  const std::vector<uint8_t> kBefore = kStart;
  for (Zov_UInt j = 0; j < 4; ++j) {
    for (Zov_UInt i = 0; i < 4; ++i) {
      const Zov_UInt x = 1 + 2 * i, y = 1 + 2 * j;
      uint16_t usBefore;
      std::memcpy(&usBefore, &kBefore[y * m_pkDst->m_uiPitch + x * 2], 2);
      const uint32_t uiWant = ps[j * 4 + i] == 0x1234 ? usBefore : ps[j * 4 + i];
      EXPECT_EQ(Px(x, y), uiWant) << i << "," << j;
    }
  }
}

// Source rectangles that leave the source bitmap, sizes of zero, positions
// past the signed or 16-bit range: nothing is drawn and nothing is read
// outside the source (the sanitizers watch the reads).
TEST_F(StretchDispatch, HostileSourceRectanglesAreRefused) {
  BitmapPtr pk565 = Make(Zelm::BM_RGB565, 5, 4);
  BitmapPtr pk8888 = Make(Zelm::BM_ARGB32, 5, 4);
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 5, 4);
  BitmapPtr pkSmallA8 = Make(Zelm::BM_ALPHA8, 3, 4);
  Randomise(pk565.get());
  Randomise(pk8888.get());
  Randomise(pkA8.get());
  Randomise(pkSmallA8.get());
  struct Rect {
    Zov_UInt sw, sh, sx, sy, dw, dh;
  } aRects[] = {
      {5, 4, 1, 0, 8, 8},  // one column past the right edge
      {5, 4, 0, 1, 8, 8},  // one row past the bottom
      {1, 1, 5, 0, 8, 8},  // single pixel just outside
      {1, 1, 0, 4, 8, 8},
      {0, 4, 0, 0, 8, 8},            // zero source width
      {5, 0, 0, 0, 8, 8},            // zero source height
      {0, 0, 0, 0, 8, 8},            // both zero: no pixel to fill with
      {5, 4, 0, 0, 0, 8},            // zero destination width
      {2, 2, 0x10000, 0, 8, 8},      // x that a 16-bit cut would wrap to 0
      {2, 2, 0xFFFFFFFFu, 0, 8, 8},  // x -1 as unsigned
      {2, 2, 0x7FFFFFFFu, 0x7FFFFFFFu, 8, 8},
      {0xFFFFFFFFu, 2, 0, 0, 8, 8},  // width that wraps every sum
      {2, 0x80000000u, 0, 0, 8, 8},
      {3, 3, 0, 0, 0xFFFFFFFFu, 8},  // destination width beyond any clip
  };
  const std::vector<uint8_t> kBlank(static_cast<size_t>(m_pkDst->m_uiPitch) * kRgb565StretchDispatchH, 0x5A);
  for (bool bOn : {true, false}) {
    Table(bOn);
    for (const Rect& r : aRects) {
      for (Zov_Flag fl : {0u, static_cast<Zov_UInt>(Zelm_Bitmap::BLIT_BILINEAR)}) {
        for (Zov_UByte a : {255, 100}) {
          SetPixels(kBlank);
          m_pkDst->StretchBlit(pk565.get(), r.sw, r.sh, r.sx, r.sy, r.dw, r.dh, 0, 0, fl, a, 0);
          m_pkDst->StretchBlit(pk8888.get(), r.sw, r.sh, r.sx, r.sy, r.dw, r.dh, 0, 0, fl, a, 0);
          m_pkDst->StretchBlitAlpha(pk565.get(), pkA8.get(), r.sw, r.sh, r.sx, r.sy, r.dw, r.dh, 0, 0, fl, a);
          m_pkDst->StretchBlitAlpha(pk8888.get(), nullptr, r.sw, r.sh, r.sx, r.sy, r.dw, r.dh, 0, 0, fl, a);
          m_pkDst->StretchBlitColor(pkA8.get(), r.sw, r.sh, r.sx, r.sy, r.dw, r.dh, 0, 0, 0xFFFFFFFFu, fl, a);
          ASSERT_EQ(Pixels(), kBlank) << "table " << bOn << ": " << r.sw << "x" << r.sh << " at " << r.sx << "," << r.sy
                                      << " to " << r.dw << "x" << r.dh;
        }
      }
    }
    // An alpha bitmap narrower than the source rectangle is refused too.
    SetPixels(kBlank);
    m_pkDst->StretchBlitAlpha(pk565.get(), pkSmallA8.get(), 5, 4, 0, 0, 8, 8, 0, 0, 0, 255);
    EXPECT_EQ(Pixels(), kBlank) << "table " << bOn;
  }
}

}  // namespace
