// Rotated and scaled blits into RGB565 (plain, alpha, colour, two-colour):
// placements worked out by hand (identity, quarter turn, the bilinear sample
// positions of an identity blit), random placements checked against the
// float geometry of the turned rectangle, and blend results against the
// mixing arithmetic written out here. The destination's pixels outside the
// clip rectangle are sentinels that must survive every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RotBlit.h"
#include "Zelm_Screen.h"

namespace {

const float kRotateBlitPi = 3.14159265358979f;
const uint16_t kRotateBlitSentinel = 0x5AA5;
const Zov_Flag kBilinear = Zelm_Bitmap::BLIT_BILINEAR;

// --- Independent model of the RGB565 arithmetic -----------------------------

struct RotateBlitRGB {
  int r, g, b;
};
RotateBlitRGB RotateBlitWiden565(uint32_t c) {
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}
uint16_t RotateBlitNarrow(int r, int g, int b) { return static_cast<uint16_t>((r / 8) << 11 | (g / 4) << 5 | (b / 8)); }
int RotateBlitFloorDiv256(int v) { return static_cast<int>(std::floor(v / 256.0)); }
int RotateBlitWeight(int w) { return w == 255 ? 256 : (w % 2 ? w + 1 : w); }
int RotateBlitLerp(int a, int b, int k) { return a + RotateBlitFloorDiv256(k * (b - a)); }
// d blended towards c by w (0-255); 255 gives c, 0 gives d.
uint16_t RotateBlitMix565(uint32_t d, uint32_t c, int w) {
  const RotateBlitRGB a = RotateBlitWiden565(d), b = RotateBlitWiden565(c);
  const int k = RotateBlitWeight(w);
  return RotateBlitNarrow(RotateBlitLerp(a.r, b.r, k), RotateBlitLerp(a.g, b.g, k), RotateBlitLerp(a.b, b.b, k));
}
uint16_t Bilinear565(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int wx, int wy) {
  const RotateBlitRGB p = RotateBlitWiden565(c00), q = RotateBlitWiden565(c01), s = RotateBlitWiden565(c10),
                      t = RotateBlitWiden565(c11);
  const int kx = RotateBlitWeight(wx), ky = RotateBlitWeight(wy);
  return RotateBlitNarrow(RotateBlitLerp(RotateBlitLerp(p.r, q.r, kx), RotateBlitLerp(s.r, t.r, kx), ky),
                          RotateBlitLerp(RotateBlitLerp(p.g, q.g, kx), RotateBlitLerp(s.g, t.g, kx), ky),
                          RotateBlitLerp(RotateBlitLerp(p.b, q.b, kx), RotateBlitLerp(s.b, t.b, kx), ky));
}
int RotateBlitMul255(int a, int b) {
  const int x = a * b;
  return ((x + (x >> 8) + 1) >> 8) & 255;
}
uint16_t RotateBlitGrey(int g) { return RotateBlitNarrow(g, g, g); }
int DecodeA5_2(int b) { return (b & 6) == 2 ? (b | (b >> 5)) & 255 : ((b & 6) == 6 ? 255 : 0); }

// --- Fixture ------------------------------------------------------------------

typedef ZelmTestBitmapPtr BitmapPtr;

Zov_UInt RotateBlitBytesOf(Zov_UInt t) {
  switch (t) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      return 4;
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
    case Zelm::BM_RGB555:
      return 2;
    default:
      return 1;
  }
}
uint32_t RotateBlitGet(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
  uint32_t v = 0;
  const Zov_UInt n = RotateBlitBytesOf(pk->m_uiType);
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, n);
  return v;
}
void RotateBlitPut(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, uint32_t v) {
  const Zov_UInt n = RotateBlitBytesOf(pk->m_uiType);
  std::memcpy(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, &v, n);
}

// The RGB565 pixel a source pixel of type t converts to.
uint16_t Converted(Zov_UInt t, uint32_t s) {
  switch (t) {
    case Zelm::BM_RGB565:
      return static_cast<uint16_t>(s);
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      return RotateBlitNarrow((s >> 16) & 255, (s >> 8) & 255, s & 255);
    case Zelm::BM_ARGB4444:
      return RotateBlitNarrow(((s >> 8) & 15) * 17, ((s >> 4) & 15) * 17, (s & 15) * 17);
    case Zelm::BM_ALPHA5_2:
      return RotateBlitGrey(DecodeA5_2(static_cast<int>(s)));
    default:
      return RotateBlitGrey(static_cast<int>(s & 255));
  }
}

class RotateBlitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkDst = Make(Zelm::BM_RGB565, 64, 48);
    ASSERT_TRUE(m_pkDst);
    Fill(kRotateBlitSentinel);
  }
  void TearDown() override {
    m_pkDst.reset();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }

  BitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    if (uiType == Zelm::BM_ALPHA5_2 || uiType == Zelm::BM_RGB555)
      return BitmapPtr(new ZelmTestBitmap(m_pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
    return BitmapPtr(m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }
  void Fill(uint16_t c) {
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) RotateBlitPut(m_pkDst.get(), x, y, c);
  }
  uint16_t D(Zov_UInt x, Zov_UInt y) const { return static_cast<uint16_t>(RotateBlitGet(m_pkDst.get(), x, y)); }
  std::vector<uint16_t> Snapshot() const {
    std::vector<uint16_t> v;
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) v.push_back(D(x, y));
    return v;
  }
  // Source pixels that differ from each other and from the sentinel.
  BitmapPtr MakeSource(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    BitmapPtr p = Make(uiType, w, h);
    for (Zov_UInt y = 0; y < h; ++y)
      for (Zov_UInt x = 0; x < w; ++x) {
        uint32_t v = m_kRng();
        if (uiType == Zelm::BM_RGB565) v = 0x0841u * (y * w + x + 1) ^ 0x2000u;
        if (uiType == Zelm::BM_RGB565 && (v & 0xFFFF) == kRotateBlitSentinel) v = 0x1234;
        RotateBlitPut(p.get(), x, y, v);
      }
    return p;
  }
  // Identity-like placement at (10, 20), angle, no scaling, pivot (0, 0).
  void RotBlit(Zelm_Bitmap* pkSrc, Zov_UInt w, Zov_UInt h, float fAngle = 0.0f, Zov_Flag ulFlags = 0,
               Zov_UByte ubAlpha = 255, Zelm_Color cKey = 0) {
    m_pkDst->RotBlit(pkSrc, w, h, 0, 0, 10.0f, 20.0f, fAngle, ulFlags, 1.0f, 1.0f, 0.0f, 0.0f, ubAlpha, cKey);
  }
  // Every destination pixel outside [x0, x1) x [y0, y1) still holds the sentinel.
  void ExpectUntouchedOutside(int x0, int y0, int x1, int y1) const {
    for (int y = 0; y < static_cast<int>(m_pkDst->m_uiHeight); ++y)
      for (int x = 0; x < static_cast<int>(m_pkDst->m_uiWidth); ++x)
        if (x < x0 || x >= x1 || y < y0 || y >= y1) {
          ASSERT_EQ(D(x, y), kRotateBlitSentinel) << x << "," << y;
        }
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  BitmapPtr m_pkDst;
  std::mt19937 m_kRng{20240613u};
};

// --- Placement ------------------------------------------------------------------

TEST_F(RotateBlitTest, IdentityCopiesEverySourceFormat) {
  for (Zov_UInt t : {Zelm::BM_RGB565, Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_ALPHA5_2,
                     Zelm::BM_ARGB4444}) {
    SCOPED_TRACE(t);
    Fill(kRotateBlitSentinel);
    BitmapPtr pkSrc = MakeSource(t, 4, 3);
    ASSERT_TRUE(pkSrc);
    RotBlit(pkSrc.get(), 4, 3);
    for (Zov_UInt y = 20; y < 23; ++y)
      for (Zov_UInt x = 10; x < 14; ++x) EXPECT_EQ(D(x, y), Converted(t, RotateBlitGet(pkSrc.get(), x - 10, y - 20)));
    ExpectUntouchedOutside(10, 20, 14, 23);
  }
}

TEST_F(RotateBlitTest, QuarterTurnRunsTheTopRowDownTheRightColumn) {
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  RotBlit(pkSrc.get(), 4, 3, kRotateBlitPi / 2);
  for (Zov_UInt y = 20; y < 24; ++y)
    for (Zov_UInt x = 7; x < 10; ++x) EXPECT_EQ(D(x, y), RotateBlitGet(pkSrc.get(), y - 20, 9 - x)) << x << "," << y;
  ExpectUntouchedOutside(7, 20, 10, 24);
}

TEST_F(RotateBlitTest, HalfTurnMirrorsBothAxes) {
  // Corners (10,20) and (6,17): rows 17-19, columns 6-9.
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  RotBlit(pkSrc.get(), 4, 3, kRotateBlitPi);
  for (Zov_UInt y = 17; y < 20; ++y)
    for (Zov_UInt x = 6; x < 10; ++x) EXPECT_EQ(D(x, y), RotateBlitGet(pkSrc.get(), 9 - x, 19 - y)) << x << "," << y;
  ExpectUntouchedOutside(6, 17, 10, 20);
}

TEST_F(RotateBlitTest, BilinearIdentitySamplesOneStepLess) {
  // Columns at 0, 0.75, 1.5, 2.25 and rows at 0xAAA9, 0x15553, 0x1FFFD: the
  // sample of each pixel mixes the 2 x 2 block at its integer part.
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  RotBlit(pkSrc.get(), 4, 3, 0.0f, kBilinear);
  const int aiV[4] = {0, 0xC000, 0x18000, 0x24000};
  const int aiU[3] = {0xAAA9, 0x15553, 0x1FFFD};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) {
      const Zov_UInt sx = aiV[i] >> 16, sy = aiU[j] >> 16;
      const Zov_UInt sx1 = sx + 1 < 4 ? sx + 1 : sx, sy1 = sy + 1 < 3 ? sy + 1 : sy;
      const uint16_t e = Bilinear565(RotateBlitGet(pkSrc.get(), sx, sy), RotateBlitGet(pkSrc.get(), sx1, sy),
                                     RotateBlitGet(pkSrc.get(), sx, sy1), RotateBlitGet(pkSrc.get(), sx1, sy1),
                                     (aiV[i] >> 8) & 255, (aiU[j] >> 8) & 255);
      EXPECT_EQ(D(10 + i, 20 + j), e) << i << "," << j;
    }
  // The last row mixes rows 1 and 2 by 0xFF: it shows row 2 in its first column.
  EXPECT_EQ(D(10, 22), RotateBlitGet(pkSrc.get(), 0, 2));
  ExpectUntouchedOutside(10, 20, 14, 23);
}

TEST_F(RotateBlitTest, PointedRowsGetAPixel) {
  // A square turned by 45 degrees around (30.3, 24.4): every row from the
  // top vertex's row to the row above the bottom vertex gets pixels, the
  // pointed ones included.
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 8, 8);
  m_pkDst->RotBlit(pkSrc.get(), 8, 8, 0, 0, 30.3f, 24.4f, kRotateBlitPi / 4, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
  const float fHalfDiag = 4.0f * std::sqrt(2.0f);
  const int iTop = static_cast<int>(std::floor(24.4f - fHalfDiag));
  const int iEnd = static_cast<int>(std::floor(24.4f + fHalfDiag));
  for (int y = 0; y < 48; ++y) {
    int n = 0;
    for (int x = 0; x < 64; ++x) n += D(x, y) != kRotateBlitSentinel;
    if (y >= iTop && y < iEnd) {
      EXPECT_GE(n, 1) << y;
    } else {
      EXPECT_EQ(n, 0) << y;
    }
  }
}

// Random placements: nothing outside the clip rectangle changes; in nearest
// mode each drawn pixel shows the source pixel near the inverse-mapped
// pixel centre; pixels well inside the turned rectangle are drawn and pixels
// well outside it are not.
TEST_F(RotateBlitTest, RandomPlacementsStayInsideClipAndGeometry) {
  const Zov_UInt W = 11, H = 7, SX = 3, SY = 2;
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 16, 12);
  const int cx0 = 9, cy0 = 7, cx1 = 53, cy1 = 40;  // clip, inclusive
  std::uniform_real_distribution<float> kAngle(-7.0f, 7.0f), kScale(0.8f, 3.0f), kPos(-20.0f, 80.0f),
      kPivot(-0.5f, 1.5f);
  for (int iCase = 0; iCase < 300; ++iCase) {
    Fill(kRotateBlitSentinel);
    m_pkDst->SetCliprect(cx0, cy0, cx1, cy1);
    const float a = kAngle(m_kRng), stx = kScale(m_kRng), sty = kScale(m_kRng);
    const float dx = kPos(m_kRng), dy = kPos(m_kRng), px = kPivot(m_kRng), py = kPivot(m_kRng);
    const bool bBil = iCase % 3 == 2;
    m_pkDst->RotBlit(pkSrc.get(), W, H, SX, SY, dx, dy, a, bBil ? kBilinear : 0, stx, sty, px, py, 255, 0);
    SCOPED_TRACE(testing::Message() << "case " << iCase << " a " << a << " st " << stx << "," << sty << " d " << dx
                                    << "," << dy << " p " << px << "," << py);
    ASSERT_NO_FATAL_FAILURE(ExpectUntouchedOutside(cx0, cy0, cx1 + 1, cy1 + 1));
    const double c = std::cos(a), s = std::sin(a);
    const double ox = dx - (c * W * stx * px - s * H * sty * py), oy = dy - (s * W * stx * px + c * H * sty * py);
    const double fTol = 1.0 + 1.5 / std::min(stx, sty);
    for (int y = cy0; y <= cy1; ++y)
      for (int x = cx0; x <= cx1; ++x) {
        // Pixel centre in scaled source units (a along the width, b along the height).
        const double qx = x + 0.5 - ox, qy = y + 0.5 - oy;
        const double fa = c * qx + s * qy, fb = -s * qx + c * qy;
        const double fIn = std::min(std::min(fa, W * stx - fa), std::min(fb, H * sty - fb));
        const uint16_t d = D(x, y);
        if (fIn > 1.5) {
          EXPECT_NE(d, kRotateBlitSentinel) << x << "," << y;
        }
        if (fIn < -1.5) {
          EXPECT_EQ(d, kRotateBlitSentinel) << x << "," << y;
        }
        if (bBil || d == kRotateBlitSentinel) continue;
        bool bFound = false;
        for (Zov_UInt j = 0; j < H && !bFound; ++j)
          for (Zov_UInt i = 0; i < W && !bFound; ++i)
            if (RotateBlitGet(pkSrc.get(), SX + i, SY + j) == d) {
              bFound = true;
              EXPECT_NEAR(i + 0.5, fa / stx, fTol) << x << "," << y;
              EXPECT_NEAR(j + 0.5, fb / sty, fTol) << x << "," << y;
            }
        EXPECT_TRUE(bFound) << "pixel from outside the source rectangle at " << x << "," << y;
      }
    if (HasFailure()) return;
  }
}

TEST_F(RotateBlitTest, OnePixelWideBilinearStaysInItsColumn) {
  // Mapped onto width - 1 = 0 column steps, the far side of a one pixel wide
  // rectangle lies one below it (-1), and a half turn starts the rows there;
  // the last row also steps to -1. Both are held at the rectangle's first
  // column and row instead of falling back to the start of the buffer.
  // Column 9, rows 16-19 at source rows 0x23FFF - j * 0xC000.
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 3, 4);
  RotBlit(pkSrc.get(), 1, 4, kRotateBlitPi, kBilinear);
  for (int j = 0; j < 4; ++j) {
    const int u = std::max(0, 0x23FFF - j * 0xC000);
    const Zov_UInt r = u >> 16, r1 = r + 1 < 4 ? r + 1 : r;
    const uint32_t c0 = RotateBlitGet(pkSrc.get(), 0, r), c1 = RotateBlitGet(pkSrc.get(), 0, r1);
    EXPECT_EQ(D(9, 16 + j), Bilinear565(c0, c0, c1, c1, 0, (u >> 8) & 255)) << j;
  }
  ExpectUntouchedOutside(9, 16, 10, 20);
}

// --- Per-pixel rules ------------------------------------------------------------

TEST_F(RotateBlitTest, ColourKeyAndGlobalAlpha) {
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  const uint16_t kKey = 0xF81F;
  RotateBlitPut(pkSrc.get(), 1, 0, kKey);
  RotateBlitPut(pkSrc.get(), 2, 2, kKey);
  RotBlit(pkSrc.get(), 4, 3, 0.0f, Zelm_Bitmap::BLIT_COLORKEY, 255, kKey);
  for (Zov_UInt y = 0; y < 3; ++y)
    for (Zov_UInt x = 0; x < 4; ++x) {
      const uint32_t s = RotateBlitGet(pkSrc.get(), x, y);
      EXPECT_EQ(D(10 + x, 20 + y), s == kKey ? kRotateBlitSentinel : s);
    }
  // A key with bits above the pixel never matches.
  RotBlit(pkSrc.get(), 4, 3, 0.0f, Zelm_Bitmap::BLIT_COLORKEY, 255, 0x1F81F);
  EXPECT_EQ(D(11, 20), kKey);

  // Bilinear: only a sample that blends to exactly the key is skipped.
  BitmapPtr pkKeyed = Make(Zelm::BM_RGB565, 4, 3);
  for (Zov_UInt y = 0; y < 3; ++y)
    for (Zov_UInt x = 0; x < 4; ++x) RotateBlitPut(pkKeyed.get(), x, y, x == 3 ? 0x07E0 : kKey);
  Fill(kRotateBlitSentinel);
  RotBlit(pkKeyed.get(), 4, 3, 0.0f, Zelm_Bitmap::BLIT_COLORKEY | kBilinear, 255, kKey);
  for (Zov_UInt y = 20; y < 23; ++y) {
    EXPECT_EQ(D(10, y), kRotateBlitSentinel);  // column 0 by weight 0
    EXPECT_EQ(D(11, y), kRotateBlitSentinel);  // columns 0 and 1, both key
    EXPECT_EQ(D(12, y), kRotateBlitSentinel);
    EXPECT_EQ(D(13, y), Bilinear565(kKey, 0x07E0, kKey, 0x07E0, 0x40, 0));  // column 2 mixed with 3
  }

  // Global alpha: 0 leaves the destination, 128 blends by 128.
  Fill(kRotateBlitSentinel);
  RotBlit(pkSrc.get(), 4, 3, 0.0f, 0, 0);
  ExpectUntouchedOutside(0, 0, 0, 0);
  RotBlit(pkSrc.get(), 4, 3, 0.0f, 0, 128);
  for (Zov_UInt y = 0; y < 3; ++y)
    for (Zov_UInt x = 0; x < 4; ++x)
      EXPECT_EQ(D(10 + x, 20 + y), RotateBlitMix565(kRotateBlitSentinel, RotateBlitGet(pkSrc.get(), x, y), 128));
}

TEST_F(RotateBlitTest, ColourKeyBySourceFormat) {
  // No keyed loop for ARGB32, RGB32 and ARGB4444 sources: nothing drawn. Grey
  // sources ignore the key.
  for (Zov_UInt t : {Zelm::BM_ARGB32, Zelm::BM_RGB32, Zelm::BM_ARGB4444}) {
    BitmapPtr pkSrc = MakeSource(t, 4, 3);
    RotBlit(pkSrc.get(), 4, 3, 0.0f, Zelm_Bitmap::BLIT_COLORKEY, 255, 0);
    ExpectUntouchedOutside(0, 0, 0, 0);
  }
  BitmapPtr pkGrey = MakeSource(Zelm::BM_ALPHA8, 4, 3);
  RotateBlitPut(pkGrey.get(), 0, 0, 0);
  RotBlit(pkGrey.get(), 4, 3, 0.0f, Zelm_Bitmap::BLIT_COLORKEY, 255, 0);
  EXPECT_EQ(D(10, 20), 0);
}

TEST_F(RotateBlitTest, AlphaBitmapWeightsTheSource) {
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  BitmapPtr pkAlpha = MakeSource(Zelm::BM_ALPHA8, 4, 3);
  RotateBlitPut(pkAlpha.get(), 0, 0, 255);
  RotateBlitPut(pkAlpha.get(), 1, 0, 0);
  for (int ubGlobal : {255, 128}) {
    Fill(kRotateBlitSentinel);
    m_pkDst->RotBlitAlpha(pkSrc.get(), pkAlpha.get(), 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0,
                          static_cast<Zov_UByte>(ubGlobal));
    for (Zov_UInt y = 0; y < 3; ++y)
      for (Zov_UInt x = 0; x < 4; ++x) {
        const int a = static_cast<int>(RotateBlitGet(pkAlpha.get(), x, y));
        const int w = ubGlobal == 255 ? a : RotateBlitMul255(ubGlobal, a);
        EXPECT_EQ(D(10 + x, 20 + y), RotateBlitMix565(kRotateBlitSentinel, RotateBlitGet(pkSrc.get(), x, y), w))
            << ubGlobal;
      }
    EXPECT_EQ(D(11, 20), kRotateBlitSentinel);
  }
  EXPECT_EQ(D(10, 20), RotateBlitMix565(kRotateBlitSentinel, RotateBlitGet(pkSrc.get(), 0, 0), 128));

  // An ARGB32 source without alpha bitmap blends by its own alpha; an RGB565
  // source without one draws nothing.
  BitmapPtr pkArgb = MakeSource(Zelm::BM_ARGB32, 4, 3);
  Fill(kRotateBlitSentinel);
  m_pkDst->RotBlitAlpha(pkArgb.get(), nullptr, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0, 255);
  for (Zov_UInt y = 0; y < 3; ++y)
    for (Zov_UInt x = 0; x < 4; ++x) {
      const uint32_t s = RotateBlitGet(pkArgb.get(), x, y);
      EXPECT_EQ(D(10 + x, 20 + y),
                RotateBlitMix565(kRotateBlitSentinel, Converted(Zelm::BM_ARGB32, s), static_cast<int>(s >> 24)));
    }
  // ... while RotBlit copies its colours and ignores that alpha.
  RotBlit(pkArgb.get(), 4, 3);
  EXPECT_EQ(D(12, 21), Converted(Zelm::BM_ARGB32, RotateBlitGet(pkArgb.get(), 2, 1)));
  Fill(kRotateBlitSentinel);
  m_pkDst->RotBlitAlpha(pkSrc.get(), nullptr, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0, 255);
  ExpectUntouchedOutside(0, 0, 0, 0);
}

TEST_F(RotateBlitTest, ColourThroughCoverage) {
  BitmapPtr pkCov = Make(Zelm::BM_ALPHA8, 4, 3);
  const uint8_t aubCov[12] = {0, 255, 128, 1, 64, 200, 255, 0, 17, 99, 254, 255};
  for (int i = 0; i < 12; ++i) RotateBlitPut(pkCov.get(), i % 4, i / 4, aubCov[i]);
  const uint32_t kRed = 0xFFFF0000u;
  for (int ubGlobal : {255, 128}) {
    Fill(kRotateBlitSentinel);
    m_pkDst->RotBlitColor(pkCov.get(), 4, 3, 0, 0, 10, 20, kRed, 0, 0, 1, 1, 0, 0, static_cast<Zov_UByte>(ubGlobal));
    for (int i = 0; i < 12; ++i) {
      const int w = ubGlobal == 255 ? aubCov[i] : RotateBlitMul255(ubGlobal, aubCov[i]);
      EXPECT_EQ(D(10 + i % 4, 20 + i / 4), w ? RotateBlitMix565(kRotateBlitSentinel, 0xF800, w) : kRotateBlitSentinel)
          << i << " " << ubGlobal;
    }
    ExpectUntouchedOutside(10, 20, 14, 23);
  }
  Fill(kRotateBlitSentinel);
  m_pkDst->RotBlitColor(pkCov.get(), 4, 3, 0, 0, 10, 20, kRed, 0, 0, 1, 1, 0, 0, 255);
  EXPECT_EQ(D(11, 20), 0xF800);
  // Only A8 coverage is read.
  for (Zov_UInt t : {Zelm::BM_ARGB32, Zelm::BM_RGB565}) {
    Fill(kRotateBlitSentinel);
    BitmapPtr pkOther = MakeSource(t, 4, 3);
    m_pkDst->RotBlitColor(pkOther.get(), 4, 3, 0, 0, 10, 20, kRed, 0, 0, 1, 1, 0, 0, 255);
    m_pkDst->RotBlit2Color(pkOther.get(), 4, 3, 0, 0, 10, 20, kRed, kRed, 0, 0, 1, 1, 0, 0, 255);
    ExpectUntouchedOutside(0, 0, 0, 0);
  }
}

TEST_F(RotateBlitTest, TwoColourCodes) {
  const uint32_t kFirst = 0xFF00FF00u, kSecond = 0xFF0000FFu;
  const uint16_t p1 = 0x07E0, p2 = 0x001F;
  BitmapPtr pkCov = Make(Zelm::BM_ALPHA8, 4, 3);
  const uint8_t aubCode[12] = {0x06, 0xFE, 0x00, 0x01, 0xF8, 0xFC, 0x84, 0x82, 0x02, 0x7A, 0x0C, 0x16};
  for (int i = 0; i < 12; ++i) RotateBlitPut(pkCov.get(), i % 4, i / 4, aubCode[i]);
  for (int ubGlobal : {255, 128}) {
    Fill(kRotateBlitSentinel);
    m_pkDst->RotBlit2Color(pkCov.get(), 4, 3, 0, 0, 10, 20, kFirst, kSecond, 0, 0, 1, 1, 0, 0,
                           static_cast<Zov_UByte>(ubGlobal));
    auto g = [&](int x) { return ubGlobal == 255 ? x : (ubGlobal * x) >> 8; };
    for (int i = 0; i < 12; ++i) {
      const int b = aubCode[i], level = (b | (b >> 5)) & 255;
      uint16_t e = kRotateBlitSentinel;
      if (b > 1 && (b & 6) == 4) e = RotateBlitMix565(kRotateBlitSentinel, p1, g(level));
      if (b > 1 && (b & 6) == 6) e = RotateBlitMix565(kRotateBlitSentinel, p2, g(255));
      if (b > 1 && (b & 6) == 2) e = RotateBlitMix565(kRotateBlitSentinel, RotateBlitMix565(p1, p2, level), g(255));
      EXPECT_EQ(D(10 + i % 4, 20 + i / 4), e) << "code " << b << " alpha " << ubGlobal;
    }
    ExpectUntouchedOutside(10, 20, 14, 23);
  }
  // The hand-checked ones at full opacity.
  Fill(kRotateBlitSentinel);
  m_pkDst->RotBlit2Color(pkCov.get(), 4, 3, 0, 0, 10, 20, kFirst, kSecond, 0, 0, 1, 1, 0, 0, 255);
  EXPECT_EQ(D(10, 20), p2);
  EXPECT_EQ(D(11, 20), p2);
  EXPECT_EQ(D(12, 20), kRotateBlitSentinel);
  EXPECT_EQ(D(11, 21), p1);
  EXPECT_EQ(D(12, 21), RotateBlitMix565(kRotateBlitSentinel, p1, 0x84));
  EXPECT_EQ(D(13, 21), RotateBlitMix565(p1, p2, 0x86));
}

TEST_F(RotateBlitTest, TwoColourBilinear) {
  const uint32_t kFirst = 0xFFFF0000u, kSecond = 0xFF00FF00u;
  BitmapPtr pkCov = Make(Zelm::BM_ALPHA8, 8, 8);
  auto Run = [&](uint8_t b) {
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 8; ++x) RotateBlitPut(pkCov.get(), x, y, b);
    Fill(kRotateBlitSentinel);
    m_pkDst->RotBlit2Color(pkCov.get(), 8, 8, 0, 0, 30, 20, kFirst, kSecond, 0.3f, kBilinear, 1.5f, 1.5f, 0.5f, 0.5f,
                           255);
  };
  Run(0x01);
  ExpectUntouchedOutside(0, 0, 0, 0);
  Run(0x06);
  int n = 0;
  for (Zov_UInt y = 0; y < 48; ++y)
    for (Zov_UInt x = 0; x < 64; ++x) {
      if (D(x, y) == kRotateBlitSentinel) continue;
      ++n;
      EXPECT_EQ(D(x, y), 0x07E0) << x << "," << y;
    }
  EXPECT_GT(n, 80);

  // An edge fading into transparent bytes: the colour darkens as its
  // neighbours (colour 0) join the mix, and the alpha follows the raw weights.
  for (Zov_UInt y = 0; y < 3; ++y)
    for (Zov_UInt x = 0; x < 4; ++x) RotateBlitPut(pkCov.get(), x, y, x < 2 ? 0x06 : 0x00);
  Fill(kRotateBlitSentinel);
  m_pkDst->RotBlit2Color(pkCov.get(), 4, 3, 0, 0, 10, 20, kFirst, kSecond, 0, kBilinear, 1, 1, 0, 0, 255);
  // Column 12 samples column 1 (inside) mixed with column 2 (transparent) at weight 0x80.
  const int a = 255 + ((0 - 255) * 0x80 >> 8);
  EXPECT_EQ(D(12, 20), RotateBlitMix565(kRotateBlitSentinel, Bilinear565(0x07E0, 0, 0x07E0, 0, 0x80, 0xAA), a));
  EXPECT_EQ(D(10, 20), 0x07E0);
}

// --- Transparent borders ------------------------------------------------------------

namespace {

// The RGB565 access without the declaration that its blend keeps a pixel at
// weight 0: the rotation by an alpha bitmap then visits every pixel of the
// turned rectangle.
struct RotEveryPixel565 : Zelm_PixelRGB565_Access {
  static constexpr bool BLEND_ENDS_EXACT = false;
};
typedef Zelm_RotBlitAlpha<uint16_t, uint16_t*, Zelm_PixelRGB565_Access, uint16_t, uint16_t*, RotEveryPixel565,
                          uint8_t, uint8_t*, Zelm_PixelA8_Access>
    RotEveryPixel;

// Writes, where the coverage sampled at (v, u) is not 0, a value made of the
// coverage and the position.
template <bool tBilinear>
struct RotCoverageRule {
  const Zelm_Bitmap* pkCoverage;
  void operator()(uint16_t* p, Zov_Fixed v, Zov_Fixed u) const {
    const Zov_UInt m = ZelmRot_Sample<Zelm_PixelA8_Access, tBilinear>(pkCoverage, v, u) & 0xFFu;
    if (m != 0) *p = static_cast<uint16_t>(m ^ static_cast<Zov_UInt>(v >> 4) ^ (static_cast<Zov_UInt>(u) << 3));
  }
};

}  // namespace

// A rotated blit by coverage visits only the pixels that the box of the
// visible source pixels can reach: the walk narrowed to that box draws what
// the whole walk draws, for random boxes (none at all, one pixel, touching
// the rectangle's edges or lying partly beside it), random turns, scales,
// pivots and clip rectangles, in both sampling modes; and the RGB565 blit by
// an alpha bitmap gives the pixels of the same loop visiting every pixel.
TEST_F(RotateBlitTest, TransparentBordersAreSkippedWithTheSamePixels) {
  auto kUniform = [this](float a, float b) { return a + (b - a) * static_cast<float>(m_kRng() % 10001) / 10000.0f; };
  for (int iCase = 0; iCase < 600; ++iCase) {
    const Zov_UInt bw = 1 + m_kRng() % 30, bh = 1 + m_kRng() % 30;
    const Zov_UInt sx = m_kRng() % bw, sy = m_kRng() % bh;
    const Zov_UInt sw = 1 + m_kRng() % (bw - sx), sh = 1 + m_kRng() % (bh - sy);
    BitmapPtr pkA = Make(Zelm::BM_ALPHA8, bw, bh), pkS = MakeSource(Zelm::BM_RGB565, bw, bh);
    ASSERT_TRUE(pkA && pkS);
    const Zov_UInt x0 = m_kRng() % bw, y0 = m_kRng() % bh;
    const Zov_UInt x1 = x0 + m_kRng() % (bw - x0), y1 = y0 + m_kRng() % (bh - y0);
    for (Zov_UInt y = 0; y < bh; ++y)
      for (Zov_UInt x = 0; x < bw; ++x) {
        const bool bIn = iCase % 10 != 0 && x >= x0 && x <= x1 && y >= y0 && y <= y1;
        RotateBlitPut(pkA.get(), x, y, bIn && m_kRng() % 4 != 0 ? 1 + m_kRng() % 255 : 0);
      }
    const float vAngle = iCase % 8 == 0 ? 0.0f : (iCase % 8 == 1 ? kRotateBlitPi / 2 : kUniform(-2 * kRotateBlitPi, 2 * kRotateBlitPi));
    const Zelm_RotBlitGeometry g = {sw,
                                    sh,
                                    sx,
                                    sy,
                                    kUniform(-10.0f, 70.0f),
                                    kUniform(-10.0f, 55.0f),
                                    vAngle,
                                    iCase % 2 ? kBilinear : 0u,
                                    kUniform(0.3f, 3.0f),
                                    kUniform(0.3f, 3.0f),
                                    kUniform(0.0f, 1.0f),
                                    kUniform(0.0f, 1.0f)};
    BitmapPtr pkWhole = MakeSource(Zelm::BM_RGB565, 64, 48), pkNarrow = Make(Zelm::BM_RGB565, 64, 48);
    ASSERT_TRUE(pkWhole && pkNarrow);
    const Zov_UInt cx0 = m_kRng() % 40, cy0 = m_kRng() % 30;
    pkWhole->SetCliprect(cx0, cy0, cx0 + m_kRng() % 40, cy0 + m_kRng() % 30);
    pkNarrow->SetCliprect(pkWhole->m_uiClipMinX, pkWhole->m_uiClipMinY, pkWhole->m_uiClipMaxX, pkWhole->m_uiClipMaxY);
    const size_t tBytes = static_cast<size_t>(pkWhole->m_uiPitch) * pkWhole->m_uiHeight;
    std::memcpy(pkNarrow->m_pkData, pkWhole->m_pkData, tBytes);
    const std::vector<uint8_t> kBefore(static_cast<uint8_t*>(pkWhole->m_pkData),
                                       static_cast<uint8_t*>(pkWhole->m_pkData) + tBytes);
    ZelmRot_Visible kBox;
    const bool bVisible =
        ZelmRot_VisibleOf<Zelm_PixelA8_Access>(pkA.get(), g, [](Zov_UInt m) { return m & 0xFFu; }, kBox);
    Zelm_LoopSelect(iCase % 2 != 0, [&](auto kBilinearMode) {
      RotCoverageRule<decltype(kBilinearMode)::value> kRule{pkA.get()};
      ZelmRot_Walk<uint16_t*, Zelm_PixelRGB565_Access>(pkWhole.get(), g, kRule);
      if (bVisible) ZelmRot_Walk<uint16_t*, Zelm_PixelRGB565_Access>(pkNarrow.get(), g, kRule, &kBox);
    });
    ASSERT_EQ(0, std::memcmp(pkWhole->m_pkData, pkNarrow->m_pkData, tBytes))
        << "walk, case " << iCase << ": " << sw << "x" << sh << " at " << sx << "," << sy << " of " << bw << "x" << bh
        << ", visible " << x0 << "," << y0 << "-" << x1 << "," << y1;
    if (!bVisible) {
      EXPECT_EQ(0, std::memcmp(pkWhole->m_pkData, kBefore.data(), tBytes)) << "case " << iCase;
    }

    std::memcpy(pkWhole->m_pkData, kBefore.data(), tBytes);
    std::memcpy(pkNarrow->m_pkData, kBefore.data(), tBytes);
    const Zov_UByte ubAlpha = static_cast<Zov_UByte>(iCase % 3 == 0 ? 255 : (iCase % 3 == 1 ? 128 : 1));
    RotEveryPixel::RotBlit_IntAlpha(pkS.get(), pkA.get(), pkWhole.get(), sw, sh, sx, sy, g.vDstX, g.vDstY, g.vAngle,
                                    g.ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, ubAlpha);
    pkNarrow->RotBlitAlpha(pkS.get(), pkA.get(), sw, sh, sx, sy, g.vDstX, g.vDstY, g.vAngle, g.ulFlags, g.vStretchX,
                           g.vStretchY, g.vRotPosX, g.vRotPosY, ubAlpha);
    ASSERT_EQ(0, std::memcmp(pkWhole->m_pkData, pkNarrow->m_pkData, tBytes)) << "blit, case " << iCase;
  }
}

// --- Hostile input ----------------------------------------------------------------

TEST_F(RotateBlitTest, HostileInputDrawsNothing) {
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 4, 3);
  BitmapPtr pkA8 = MakeSource(Zelm::BM_ALPHA8, 4, 3);
  BitmapPtr pkSmallA8 = MakeSource(Zelm::BM_ALPHA8, 2, 2);
  BitmapPtr pkRgb555 = Make(Zelm::BM_RGB555, 4, 3);
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fInf = std::numeric_limits<float>::infinity();
  struct Case {
    Zov_UInt w, h, sx, sy;
    float dx, dy, a, stx, sty, px, py;
  };
  const Case akCases[] = {
      {4, 3, 0, 0, fNaN, 20, 0, 1, 1, 0, 0},        {4, 3, 0, 0, 10, fInf, 0, 1, 1, 0, 0},
      {4, 3, 0, 0, 10, 20, fNaN, 1, 1, 0, 0},       {4, 3, 0, 0, 10, 20, 1e9f, 1, 1, 0, 0},
      {4, 3, 0, 0, 10, 20, 0, fNaN, 1, 0, 0},       {4, 3, 0, 0, 10, 20, 0, 1, 1e20f, 0, 0},
      {4, 3, 0, 0, 10, 20, 0, 1, 1, fNaN, 0},       {4, 3, 0, 0, 10, 20, 0, 1, 1, 0, -fInf},
      {4, 3, 0, 0, 40000, 20, 0, 1, 1, 0, 0},       {4, 3, 0, 0, 10, 20, 0, 0.005f, 1, 0, 0},
      {0, 3, 0, 0, 10, 20, 0, 1, 1, 0, 0},          {4, 0, 0, 0, 10, 20, 0, 1, 1, 0, 0},
      {5, 3, 0, 0, 10, 20, 0.5f, 1, 1, 0, 0},       {4, 3, 1, 0, 10, 20, 0.5f, 1, 1, 0, 0},
      {4, 3, 0, 1, 10, 20, 0.5f, 1, 1, 0, 0},       {4, 3, 0xFFFFFFFFu, 0, 10, 20, 0.5f, 1, 1, 0, 0},
      {0xFFFFFFFFu, 3, 1, 0, 10, 20, 0, 1, 1, 0, 0}, {4, 3, 0, 0x7FFFFFFF, 10, 20, 0, 1, 1, 0, 0},
  };
  for (const Case& k : akCases) {
    for (Zov_Flag f : {Zov_Flag(0), kBilinear}) {
      m_pkDst->RotBlit(pkSrc.get(), k.w, k.h, k.sx, k.sy, k.dx, k.dy, k.a, f, k.stx, k.sty, k.px, k.py, 255, 0);
      m_pkDst->RotBlitAlpha(pkSrc.get(), pkA8.get(), k.w, k.h, k.sx, k.sy, k.dx, k.dy, k.a, f, k.stx, k.sty, k.px,
                            k.py, 255);
      m_pkDst->RotBlitColor(pkA8.get(), k.w, k.h, k.sx, k.sy, k.dx, k.dy, 0xFFFFFFFFu, k.a, f, k.stx, k.sty, k.px,
                            k.py, 255);
      m_pkDst->RotBlit2Color(pkA8.get(), k.w, k.h, k.sx, k.sy, k.dx, k.dy, 0xFFFFFFFFu, 0xFF000000u, k.a, f, k.stx,
                             k.sty, k.px, k.py, 255);
    }
  }
  // An alpha bitmap smaller than the rectangle, a missing or unsupported
  // source, no alpha bitmap for an RGB565 source.
  m_pkDst->RotBlitAlpha(pkSrc.get(), pkSmallA8.get(), 4, 3, 0, 0, 10, 20, 0.3f, 0, 1, 1, 0, 0, 255);
  m_pkDst->RotBlitAlpha(pkSrc.get(), pkSmallA8.get(), 4, 3, 0, 0, 10, 20, 0.3f, kBilinear, 1, 1, 0, 0, 255);
  m_pkDst->RotBlitAlpha(pkSrc.get(), nullptr, 4, 3, 0, 0, 10, 20, 0.3f, 0, 1, 1, 0, 0, 255);
  m_pkDst->RotBlit(nullptr, 4, 3, 0, 0, 10, 20, 0.3f, 0, 1, 1, 0, 0, 255, 0);
  m_pkDst->RotBlit(pkRgb555.get(), 4, 3, 0, 0, 10, 20, 0.3f, 0, 1, 1, 0, 0, 255, 0);
  m_pkDst->RotBlitColor(nullptr, 4, 3, 0, 0, 10, 20, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
  m_pkDst->RotBlitColor(pkSmallA8.get(), 4, 3, 0, 0, 10, 20, 0xFFFFFFFFu, 0, 0, 1, 1, 0, 0, 255);
  ExpectUntouchedOutside(0, 0, 0, 0);
}

TEST_F(RotateBlitTest, SourceRectangleAtTheFarCornerStaysInside) {
  // The rectangle ends at the source's last row and column, with turns and
  // scales whose rounding steps past its far side: every sample must come
  // from the rectangle (ASan watches the reads) and equal one of its pixels.
  const Zov_UInt W = 5, H = 4;
  BitmapPtr pkSrc = MakeSource(Zelm::BM_RGB565, 9, 7);
  BitmapPtr pkA8 = MakeSource(Zelm::BM_ALPHA8, 9, 7);
  std::uniform_real_distribution<float> kAngle(-3.2f, 3.2f), kScale(0.5f, 6.0f);
  for (int i = 0; i < 60; ++i) {
    Fill(kRotateBlitSentinel);
    const float a = kAngle(m_kRng), st = kScale(m_kRng);
    const Zov_Flag f = i % 2 ? kBilinear : 0;
    m_pkDst->RotBlit(pkSrc.get(), W, H, 4, 3, 32.0f, 24.0f, a, f, st, st, 0.5f, 0.5f, 255, 0);
    m_pkDst->RotBlitAlpha(pkSrc.get(), pkA8.get(), W, H, 4, 3, 32.0f, 24.0f, a, f, st, st, 0.5f, 0.5f, 128);
    m_pkDst->RotBlit2Color(pkA8.get(), W, H, 4, 3, 32.0f, 24.0f, 0xFFFF0000u, 0xFF0000FFu, a, f, st, st, 0.5f, 0.5f,
                           255);
    if (f) continue;
    Fill(kRotateBlitSentinel);
    m_pkDst->RotBlit(pkSrc.get(), W, H, 4, 3, 32.0f, 24.0f, a, 0, st, st, 0.5f, 0.5f, 255, 0);
    for (Zov_UInt y = 0; y < 48; ++y)
      for (Zov_UInt x = 0; x < 64; ++x) {
        const uint16_t d = D(x, y);
        if (d == kRotateBlitSentinel) continue;
        bool bFound = false;
        for (Zov_UInt sy = 3; sy < 7; ++sy)
          for (Zov_UInt sx = 4; sx < 9; ++sx) bFound |= RotateBlitGet(pkSrc.get(), sx, sy) == d;
        ASSERT_TRUE(bFound) << "angle " << a << " scale " << st << " at " << x << "," << y;
      }
  }
}

}  // namespace
