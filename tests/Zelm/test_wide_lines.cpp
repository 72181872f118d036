// Wide and patterned lines into RGB565: the hand-worked examples of the end
// styles, tapers and span coverage, the clip edge of anti-aliased spans, the
// pattern's period, offset, reversal and advance (against the pattern's own
// colour table), and the total coverage of anti-aliased lines of random
// direction against the analytic area of the stroked segment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "RGB565Mix.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Linedraw.h"
#include "Zelm_Pattern.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

typedef Zelm_Linedraw<unsigned short, unsigned short*, Zelm_PixelRGB565_Access, false> LD;

using TestSupport::FloorDiv256;
using TestSupport::Mix565;
using TestSupport::RGB;
using TestSupport::Widen565;

const uint16_t kWideLinesBg = 0x0000;
const uint16_t kWideLinesCol = 0xFFFF;
const Zov_Flag WIDE_LINES_AA = Zelm_Bitmap::LINE_ANTIALIAS, WIDE_LINES_HQ = Zelm_Bitmap::LINE_HQAA,
               WIDE_LINES_NOCLIP = Zelm_Bitmap::LINE_NOCLIP, WIDE_S = Zelm_Bitmap::LINE_WIDE_S,
               WIDE_2 = Zelm_Bitmap::LINE_WIDE_2, WIDE_LINES_PATTERN = Zelm_Bitmap::LINE_PATTERN;

class WideLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr);
    ASSERT_NE(m_pkBmp, nullptr);
    Fill();
  }
  void TearDown() override {
    if (m_pkPattern) {
      m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(nullptr));
      m_pkPattern->Release();
    }
    if (m_pkBmp) m_pkBmp->Release();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  void Fill() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Px(x, y) = kWideLinesBg;
  }
  uint16_t& Px(int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_pkBmp->m_pkData) + y * m_pkBmp->m_uiPitch)[x];
  }
  // Columns and rows holding a changed pixel.
  void Extent(std::set<int>& rkCols, std::set<int>& rkRows) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Px(x, y) != kWideLinesBg) rkCols.insert(x), rkRows.insert(y);
  }
  std::vector<int> ColumnRows(int x) {
    std::vector<int> v;
    for (int y = 0; y < kH; ++y)
      if (Px(x, y) != kWideLinesBg) v.push_back(y);
    return v;
  }
  // Sum of the coverage of all pixels, white drawn on black, in pixels.
  double Coverage() {
    double s = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) s += Widen565(Px(x, y)).g / 255.0;
    return s;
  }
  void UsePattern(float vScale, float vOffset) {
    if (!m_pkPattern) {
      const Zelm_ColorARGB32 acl[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
      m_pkPattern = new Zelm_Pattern(acl, 4, m_pkBmp);
      m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(m_pkPattern));
    }
    m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNSCALE, vScale);
    m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNOFFSET, vOffset);
  }
  uint16_t Entry(int i) const { return static_cast<uint16_t>(m_pkPattern->GetColors()[i & 255]); }

  static constexpr int kW = 64, kH = 64;
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
  Zelm_Pattern* m_pkPattern = nullptr;
};

std::set<int> Range(int a, int b) {
  std::set<int> s;
  for (int i = a; i <= b; ++i) s.insert(i);
  return s;
}

TEST_F(WideLineTest, EndStylesMoveTheEndsByTheirWidth) {
  struct Case {
    float x0, y0, x1, y1, w0, w1;
    Zov_Flag f;
    int c0, c1, r0, r1;  // columns and rows filled
  };
  const Case aCases[] = {
      // The start column lies on the start edge; the end moves out a pixel.
      {10, 5, 20, 5, 2.5f, 2.5f, 0, 11, 20, 4, 6},
      {20, 5, 10, 5, 2.5f, 2.5f, 0, 11, 20, 4, 6},
      // Ends out by a quarter width: 9.375 and 20.625.
      {10, 5, 20, 5, 2.5f, 2.5f, WIDE_S, 10, 20, 4, 6},
      // Narrowing 8 -> 2: out by a quarter (eighth) of the own end width, so
      // the end stops at 40.5 (40.25), not at 42 (41).
      {10, 20, 40, 20, 8.0f, 2.0f, WIDE_S, 9, 40, 16, 24},
      {10, 20, 40, 20, 8.0f, 2.0f, WIDE_S | WIDE_2, 10, 40, 16, 24},
      // Vertical: the mirror image.
      {5, 10, 5, 20, 2.5f, 2.5f, 0, 4, 6, 11, 20},
  };
  for (const Case& c : aCases) {
    Fill();
    LD::WideLineClipped(m_pkBmp, Zelm_Vector2(c.x0, c.y0), Zelm_Vector2(c.x1, c.y1), kWideLinesCol, c.w0, c.w1, c.f,
                        nullptr);
    std::set<int> kCols, kRows;
    Extent(kCols, kRows);
    EXPECT_EQ(kCols, Range(c.c0, c.c1)) << c.x0 << "," << c.y0 << " flags " << c.f;
    EXPECT_EQ(kRows, Range(c.r0, c.r1)) << c.x0 << "," << c.y0 << " flags " << c.f;
  }
  // Every column of the plain 2.5 line is full.
  Fill();
  LD::WideLineClipped(m_pkBmp, Zelm_Vector2(10, 5), Zelm_Vector2(20, 5), kWideLinesCol, 2.5f, 2.5f, 0, nullptr);
  for (int x = 11; x <= 20; ++x) EXPECT_EQ(ColumnRows(x), (std::vector<int>{4, 5, 6})) << x;
}

TEST_F(WideLineTest, TaperStartsAtOnePixelAndGrowsByItsFactor) {
  // Start 0.5 is raised to 1; the factor 2.5 then ends the line 3.5 wide:
  // half span 0.5 + 1.25 * 30 / 31 at column 40 about the centre 20.5.
  LD::WideLineClipped(m_pkBmp, Zelm_Vector2(10, 20), Zelm_Vector2(40, 20), kWideLinesCol, 0.5f, 3.0f, 0, nullptr);
  EXPECT_EQ(ColumnRows(11), (std::vector<int>{19, 20, 21}));
  EXPECT_EQ(ColumnRows(40), (std::vector<int>{18, 19, 20, 21, 22}));
  EXPECT_TRUE(ColumnRows(41).empty());
  // The reverse taper gets a shrinking span: one row at its end.
  Fill();
  LD::WideLineClipped(m_pkBmp, Zelm_Vector2(10, 20), Zelm_Vector2(40, 20), kWideLinesCol, 3.0f, 0.5f, 0, nullptr);
  EXPECT_EQ(ColumnRows(11), (std::vector<int>{19, 20, 21}));
  EXPECT_EQ(ColumnRows(40), (std::vector<int>{20}));
}

TEST_F(WideLineTest, AntiAliasedAndHighQualitySpanRows) {
  // Middle columns of a span from 10.25 to 12.75.
  struct Case {
    float y;
    Zov_Flag f;
    int alpha[4];  // rows 10..13
  };
  const int f40 = g_Zelm_ubFilter[40], f8 = g_Zelm_ubFilter[8], f7 = g_Zelm_ubFilter[7], f39 = g_Zelm_ubFilter[39];
  const Case aCases[] = {
      {11.0f, WIDE_LINES_AA, {191, 255, 192, 0}},
      {11.5f, WIDE_LINES_HQ, {f40, f8, f7, f39}},  // no half-pixel offset for high quality
      {11.0f, WIDE_LINES_HQ | Zelm_LF_AA_CLIP_END_PART_CORRECTION, {f40, f8, f7, f39}},
      {11.0f, WIDE_LINES_HQ | WIDE_LINES_AA | Zelm_LF_AA_CLIP_END_PART_CORRECTION, {f40, f8, f7, f39}},
  };
  for (const Case& c : aCases) {
    Fill();
    LD::WideLineClipped(m_pkBmp, Zelm_Vector2(5, c.y), Zelm_Vector2(40, c.y), kWideLinesCol, 2.5f, 2.5f, c.f, nullptr);
    for (int x = 10; x <= 35; ++x) {
      for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Px(x, 10 + r), Mix565(kWideLinesBg, kWideLinesCol, c.alpha[r])) << x << "," << 10 + r;
      EXPECT_EQ(Px(x, 9), kWideLinesBg);
      EXPECT_EQ(Px(x, 14), kWideLinesBg);
    }
  }
}

TEST_F(WideLineTest, ClippedAntiAliasedSpansReachTheLastClipRowAndColumn) {
  m_pkBmp->SetCliprect(2, 3, 30, 20);
  for (Zov_Flag f : {WIDE_LINES_AA, WIDE_LINES_HQ, WIDE_LINES_AA | WIDE_LINES_HQ}) {
    Fill();
    m_pkBmp->DrawLine(Zelm_Vector2(-10, 19.5f), Zelm_Vector2(40, 20.5f), kWideLinesCol, f, 6.0f, 6.0f);  // x-major
    m_pkBmp->DrawLine(Zelm_Vector2(29.7f, 6), Zelm_Vector2(30.8f, 40), kWideLinesCol, f, 6.0f, 6.0f);  // y-major
    std::set<int> kCols, kRows;
    Extent(kCols, kRows);
    EXPECT_EQ(*kRows.rbegin(), 20) << f;
    EXPECT_EQ(*kCols.rbegin(), 30) << f;
    EXPECT_EQ(*kCols.begin(), 2) << f;
    EXPECT_NE(Px(15, 20), kWideLinesBg) << f;
    EXPECT_NE(Px(30, 10), kWideLinesBg) << f;
  }
}

TEST_F(WideLineTest, AntiAliasedCoverageMatchesTheStrokedArea) {
  std::mt19937 kRng(5);
  std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f), kWidth(3.0f, 9.0f), kJitter(-0.5f, 0.5f);
  for (int i = 0; i < 60; ++i) {
    const float a = kAngle(kRng), w = kWidth(kRng), len = 24.0f;
    const float cx = 32 + kJitter(kRng), cy = 32 + kJitter(kRng);
    const Zelm_Vector2 kA(cx - 0.5f * len * std::cos(a), cy - 0.5f * len * std::sin(a));
    const Zelm_Vector2 kB(cx + 0.5f * len * std::cos(a), cy + 0.5f * len * std::sin(a));
    // Clipped: half a pixel narrower, each end out by an eighth width. The
    // columns of a run stop at the moved end, which cuts up to one pixel of
    // length off the end ramp of lines near an axis.
    Fill();
    m_pkBmp->DrawLine(kA, kB, kWideLinesCol, WIDE_LINES_AA, w, w);
    const double wc = w - 0.5;
    EXPECT_NEAR(Coverage(), wc * (len + wc / 4 - 0.5), wc * 0.5 + 0.02 * wc * len)
        << "angle " << a << " width " << w;
    // Unclipped (widths of 3 and more have no end style): butt ends. The
    // pixel positions sample the line, so the end moved a pixel out and the
    // one-pixel ramps at both ends make exactly the segment's length.
    Fill();
    m_pkBmp->DrawLine(kA, kB, kWideLinesCol, WIDE_LINES_AA | WIDE_LINES_NOCLIP, w, w);
    EXPECT_NEAR(Coverage(), w * len, 0.03 * w * len) << "angle " << a << " width " << w;
  }
}

TEST_F(WideLineTest, PatternPeriodOffsetAndFlip) {
  // Width 4 without anti-aliasing is 3.5: no end style, the start stays and
  // the pattern starts there at the offset's entry.
  struct Case {
    float scale, offset;
    int start, step;  // entry at distance 0 and entries per pixel
  };
  const Case aCases[] = {{16, 0.5f, 128, 16}, {16, 0.0f, 0, 16}, {8, 0.25f, 64, 32}, {32, 1.75f, 192, 8}};
  for (const Case& c : aCases) {
    UsePattern(c.scale, c.offset);
    Fill();
    m_pkBmp->DrawLine(Zelm_Vector2(10, 20), Zelm_Vector2(40, 20), 0, WIDE_LINES_PATTERN | WIDE_LINES_NOCLIP, 4.0f,
                      4.0f);
    for (int x = 11; x <= 41; ++x)
      for (int y = 19; y <= 22; ++y)
        ASSERT_EQ(Px(x, y), Entry(c.start + c.step * (x - 10))) << x << "," << y << " scale " << c.scale;
    EXPECT_EQ(Px(10, 20), kWideLinesBg);
    // Given from the other end: the reversed table, anchored at the given
    // start (40), one entry on.
    Fill();
    m_pkBmp->DrawLine(Zelm_Vector2(40, 20), Zelm_Vector2(10, 20), 0, WIDE_LINES_PATTERN | WIDE_LINES_NOCLIP, 4.0f,
                      4.0f);
    for (int x = 11; x <= 41; ++x)
      ASSERT_EQ(Px(x, 20), Entry(c.start + c.step * (40 - x) - 1)) << x << " reversed, scale " << c.scale;
  }
}

TEST_F(WideLineTest, AdvancingPatternsContinueWhereTheLastLineEnded) {
  UsePattern(10, 0.25f);  // factor 0.1
  m_pkBmp->DrawLine(Zelm_Vector2(10, 10), Zelm_Vector2(16, 18), 0,
                    WIDE_LINES_PATTERN | Zelm_Bitmap::LINE_ADVANCEPATTERN, 3, 3);
  EXPECT_FLOAT_EQ(m_pkScreen->RenderState.GetValue(Zelm_RenderState::LINEPATTERNOFFSET), 1.25f);
  // Rescaled: the advance is factor x reference length whatever the length.
  m_pkBmp->DrawLine(Zelm_Vector2(10, 10), Zelm_Vector2(35, 10), 0,
                    WIDE_LINES_PATTERN | Zelm_Bitmap::LINE_ADVANCEPATTERN | Zelm_LF_RESCALEPATTERN, 3, 3);
  EXPECT_FLOAT_EQ(m_pkScreen->RenderState.GetValue(Zelm_RenderState::LINEPATTERNOFFSET), 2.25f);
  // Without the flag, or for a zero-length line, the offset stays.
  m_pkBmp->DrawLine(Zelm_Vector2(10, 10), Zelm_Vector2(35, 10), 0, WIDE_LINES_PATTERN, 3, 3);
  m_pkBmp->DrawLine(Zelm_Vector2(10, 10), Zelm_Vector2(10, 10), 0,
                    WIDE_LINES_PATTERN | Zelm_Bitmap::LINE_ADVANCEPATTERN, 3, 3);
  EXPECT_FLOAT_EQ(m_pkScreen->RenderState.GetValue(Zelm_RenderState::LINEPATTERNOFFSET), 2.25f);
  // A patterned line of width 1 is drawn by the wide-line code (a span,
  // here coloured by the pattern).
  Fill();
  m_pkBmp->DrawLine(Zelm_Vector2(10, 30), Zelm_Vector2(40, 30), 0, WIDE_LINES_PATTERN, 1, 1);
  std::set<int> kCols, kRows;
  Extent(kCols, kRows);
  EXPECT_FALSE(kCols.empty());
}

}  // namespace
