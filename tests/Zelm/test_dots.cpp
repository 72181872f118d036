// Dots drawn into RGB565: the small gamma-corrected dots checked pixel by
// pixel against the mixing arithmetic written out here, and the discs against
// the exact coverage function (R^2 - dx^2 - dy^2) / (2R) evaluated in double
// precision for the effective radius each flag combination selects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "RGB565Mix.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_Screen.h"

namespace {

using TestSupport::FloorDiv256;
using TestSupport::Mix565;
using TestSupport::RGB;
using TestSupport::Widen565;

const uint16_t kBg = 0x0000;   // black
const uint16_t kCol = 0xFFFF;  // white: every weight gives its own grey

// Smallest and largest weight giving pixel p over the background (-1 if none).
void WeightRange(uint16_t p, int& lo, int& hi) {
  lo = hi = -1;
  for (int w = 0; w < 256; ++w) {
    if (Mix565(kBg, kCol, w) == p) {
      if (lo < 0) lo = w;
      hi = w;
    }
  }
}

class DotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr);
    ASSERT_NE(m_pkBmp, nullptr);
    Fill(kBg);
  }
  void TearDown() override {
    if (m_pkBmp) m_pkBmp->Release();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  void Fill(uint16_t c) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Px(x, y) = c;
  }
  uint16_t& Px(int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_pkBmp->m_pkData) + y * m_pkBmp->m_uiPitch)[x];
  }
  std::vector<uint16_t> Snapshot() {
    std::vector<uint16_t> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) v.push_back(Px(x, y));
    return v;
  }
  int CountChanged() {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Px(x, y) != kBg;
    return n;
  }
  // Every pixel against the exact coverage of a disc of effective radius R
  // (halved for the two-pixel rim when bHalf).
  void ExpectDisc(double cx, double cy, double R, bool bAA, bool bHalf) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        double v = (R * R - (x - cx) * (x - cx) - (y - cy) * (y - cy)) / (2.0 * R);
        if (bHalf) v *= 0.5;
        const uint16_t p = Px(x, y);
        if (!bAA) {
          if (std::fabs(v - 0.5) < 0.01) continue;
          EXPECT_EQ(p, v > 0.5 ? kCol : kBg) << x << "," << y << " v=" << v;
          continue;
        }
        if (v <= -0.01) {
          EXPECT_EQ(p, kBg) << x << "," << y << " v=" << v;
        } else if (v >= 1.0) {
          EXPECT_EQ(p, kCol) << x << "," << y << " v=" << v;
        } else {
          int lo, hi;
          WeightRange(p, lo, hi);
          ASSERT_GE(lo, 0) << "not a mix at " << x << "," << y;
          const double a = std::fmax(0.0, v) * 256.0;
          EXPECT_TRUE(a >= lo - 4 && a <= hi + 4) << x << "," << y << " v=" << v << " got " << lo << ".." << hi;
        }
      }
    }
  }

  static constexpr int kW = 40, kH = 32;
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
};

// --- Small dots (radius up to 1) ---------------------------------------------

struct SmallCase {
  float x, y;
  Zov_Flag flags;
  // Expected pixels: x, y and gamma index (-1: the plain colour).
  struct Px {
    int x, y, g;
  } px[4];
  int n;
};

TEST_F(DotTest, SmallDotsMixByGammaOfThePositionFractions) {
  const Zov_Flag AA = Zelm_Bitmap::DOT_ANTIALIAS;
  const SmallCase aCases[] = {
      {4.0f, 7.0f, AA, {{4, 7, -1}}, 1},
      {4.5f, 7.0f, AA, {{4, 7, 127}, {5, 7, 128}}, 2},
      {4.0f, 7.5f, AA, {{4, 7, 127}, {4, 8, 128}}, 2},
      {4.25f, 7.5f, AA,
       {{4, 7, (191 * 127) >> 8}, {5, 7, (64 * 127) >> 8}, {5, 8, (64 * 128) >> 8}, {4, 8, (128 * 191) >> 8}}, 4},
      {4.7f, 7.9f, 0, {{4, 7, -1}}, 1},                      // plain: the truncated position
      {4.5f, 7.0f, AA | Zelm_Bitmap::DOT_NOCLIP, {{4, 7, 127}, {5, 7, 128}}, 2},
  };
  for (const SmallCase& c : aCases) {
    Fill(kBg);
    for (float r : {0.0f, 0.5f, 1.0f}) {
      Fill(kBg);
      m_pkBmp->DrawDot(c.x, c.y, r, kCol, c.flags);
      std::vector<uint16_t> kExpect(kW * kH, kBg);
      for (int i = 0; i < c.n; ++i) {
        const auto& e = c.px[i];
        kExpect[e.y * kW + e.x] = e.g < 0 ? kCol : Mix565(kBg, kCol, g_Zelm_ubGammaRamp[e.g]);
      }
      EXPECT_EQ(Snapshot(), kExpect) << "dot at " << c.x << "," << c.y << " r " << r;
    }
  }
}

TEST_F(DotTest, SmallDotNeighboursStopAtTheClipRectangle) {
  m_pkBmp->SetCliprect(0, 0, 5, 8);
  // The right neighbour lies on the last clip column: drawn.
  m_pkBmp->DrawDot(4.5f, 3.0f, 1.0f, kCol, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(Px(5, 3), Mix565(kBg, kCol, g_Zelm_ubGammaRamp[128]));
  // On the last column with a fraction: only its own pixel.
  Fill(kBg);
  m_pkBmp->DrawDot(5.5f, 3.5f, 1.0f, kCol, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(Px(5, 3), Mix565(kBg, kCol, g_Zelm_ubGammaRamp[(127 * 127) >> 8]));
  EXPECT_EQ(CountChanged(), 1);
  // On the last row: the pixel and its right neighbour, nothing below.
  Fill(kBg);
  m_pkBmp->DrawDot(2.5f, 8.5f, 1.0f, kCol, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(CountChanged(), 2);
  EXPECT_NE(Px(3, 8), kBg);
  // Outside: nothing.
  Fill(kBg);
  m_pkBmp->DrawDot(6.0f, 3.0f, 1.0f, kCol, 0);
  m_pkBmp->DrawDot(2.0f, 9.0f, 0.5f, kCol, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(CountChanged(), 0);
}

// --- Discs -------------------------------------------------------------------

struct DiscCase {
  float x, y, r;
  Zov_Flag flags;
  double R;  // effective radius
  bool bAA, bHalf;
};

TEST_F(DotTest, DiscsFollowTheCoverageOfTheirEffectiveRadius) {
  const Zov_Flag AA = Zelm_Bitmap::DOT_ANTIALIAS, HQ = Zelm_Bitmap::DOT_HQAA;
  const DiscCase aCases[] = {
      {20.0f, 15.0f, 1.2f, 0, 1.7, false, false},         // 5 x 5 box
      {20.3f, 15.6f, 1.01f, 0, 1.51, false, false},
      {20.5f, 15.25f, 4.0f, 0, 4.5, false, false},
      {20.5f, 15.25f, 4.0f, AA, 4.25, true, false},
      {19.7f, 16.1f, 5.0f, AA | HQ, 5.25, true, false},   // HQAA dropped below radius 6
      {19.7f, 16.1f, 6.0f, AA | HQ, 6.5, true, true},     // two-pixel rim
      {19.7f, 16.1f, 9.3f, AA | HQ, 9.8, true, true},
      {19.7f, 16.1f, 5.0f, HQ, 5.25, false, false},       // hard edge
      {19.7f, 16.1f, 7.0f, HQ, 7.5, false, false},
      {12.0f, 12.0f, 11.0f, AA, 11.25, true, false},
  };
  for (const DiscCase& c : aCases) {
    SCOPED_TRACE(::testing::Message() << "disc " << c.x << "," << c.y << " r " << c.r << " flags " << c.flags);
    Fill(kBg);
    m_pkBmp->DrawDot(c.x, c.y, c.r, kCol, c.flags);
    ExpectDisc(c.x, c.y, c.R, c.bAA, c.bHalf);
  }
}

TEST_F(DotTest, DiscOfRadiusFiveIsTheSameWithAndWithoutHighQuality) {
  m_pkBmp->DrawDot(17.3f, 14.6f, 5.0f, kCol, Zelm_Bitmap::DOT_ANTIALIAS | Zelm_Bitmap::DOT_HQAA);
  const std::vector<uint16_t> kHQ = Snapshot();
  Fill(kBg);
  m_pkBmp->DrawDot(17.3f, 14.6f, 5.0f, kCol, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(Snapshot(), kHQ);
}

TEST_F(DotTest, ClippedDiscsKeepTheirShapeAndStayInside) {
  // Cut on every side: the visible part equals the unclipped disc there.
  for (Zov_Flag f : {0u, 0x10000u, 0x30000u}) {
    for (float cx : {3.3f, 36.6f}) {
      for (float cy : {2.2f, 29.5f}) {
        Fill(kBg);
        m_pkBmp->SetCliprect(0, 0, kW - 1, kH - 1);
        m_pkBmp->DrawDot(cx, cy, 7.5f, kCol, f);
        const std::vector<uint16_t> kFull = Snapshot();
        Fill(kBg);
        m_pkBmp->SetCliprect(5, 4, 33, 26);
        m_pkBmp->DrawDot(cx, cy, 7.5f, kCol, f);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const bool bIn = x >= 5 && x <= 33 && y >= 4 && y <= 26;
            ASSERT_EQ(Px(x, y), bIn ? kFull[y * kW + x] : kBg) << x << "," << y << " flags " << f;
          }
      }
    }
  }
}

TEST_F(DotTest, RandomDotsNeverLeaveTheClipRectangle) {
  std::mt19937 kRng(7);
  std::uniform_real_distribution<float> kPos(-20.0f, 60.0f), kRad(0.0f, 14.0f);
  const Zov_Flag aFlags[] = {0, 0x10000, 0x20000, 0x30000};
  m_pkBmp->SetCliprect(6, 5, 30, 24);
  const uint16_t kSentinel = 0x1234;
  Fill(kSentinel);
  for (int i = 0; i < 400; ++i)
    m_pkBmp->DrawDot(kPos(kRng), kPos(kRng), kRad(kRng), kCol, aFlags[kRng() & 3]);
  int iInside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (x >= 6 && x <= 30 && y >= 5 && y <= 24)
        iInside += Px(x, y) != kSentinel;
      else
        ASSERT_EQ(Px(x, y), kSentinel) << x << "," << y;
    }
  EXPECT_GT(iInside, 0);
}

TEST_F(DotTest, DegenerateDotsDrawNothing) {
  const float fNaN = std::numeric_limits<float>::quiet_NaN(), fInf = std::numeric_limits<float>::infinity();
  const float aBad[][3] = {
      {fNaN, 5, 3},   {5, fNaN, 3},  {5, 5, fNaN},    {fInf, 5, 0.5f}, {5, -fInf, 3}, {5, 5, fInf},
      {5, 5, -1.0f},  {5, 5, -20},   {3e9f, 5, 2},    {5, -3e9f, 0.5f}, {5, 5, 1e9f}, {-1e7f, -1e7f, 1e7f},
  };
  for (const auto& a : aBad) {
    for (Zov_Flag f : {0u, 0x10000u, 0x30000u}) m_pkBmp->DrawDot(a[0], a[1], a[2], kCol, f);
  }
  EXPECT_EQ(CountChanged(), 0);
  // Radius 0 is the smallest dot: one pixel.
  m_pkBmp->DrawDot(5.0f, 6.0f, 0.0f, kCol, 0);
  EXPECT_EQ(CountChanged(), 1);
  EXPECT_EQ(Px(5, 6), kCol);
}

}  // namespace
