// Thin lines and the line entry point of the RGB565 bitmap: width rounding,
// rows, columns, diagonals, zero length, caps, the anti-aliased and
// high-quality span coverage, the clipped span ends, reversed end points,
// and random lines of every kind against a clip rectangle inside a buffer
// with guard rows. Expected pixels come from hand-worked examples and from
// the mixing arithmetic written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

const uint16_t kLinesBg = 0x0000;
const uint16_t kLinesCol = 0xFFFF;
const Zov_Flag AA = Zelm_Bitmap::LINE_ANTIALIAS, HQ = Zelm_Bitmap::LINE_HQAA, NOCLIP = Zelm_Bitmap::LINE_NOCLIP;

class LineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    // The bitmap lies between guard rows of the same buffer.
    m_kBuf.assign(static_cast<size_t>(kW) * (kH + 2 * kGuard), kSentinel);
    m_pkBmp = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_RAM, &m_kBuf[kGuard * kW]);
    ASSERT_NE(m_pkBmp, nullptr);
    Fill(kLinesBg);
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
  uint16_t& Px(int x, int y) { return m_kBuf[static_cast<size_t>(y + kGuard) * kW + x]; }
  std::vector<uint16_t> Snapshot() { return std::vector<uint16_t>(m_kBuf.begin(), m_kBuf.end()); }
  void Line(float x0, float y0, float x1, float y1, Zov_Flag f, float w = 1.0f, float w1 = -1.0f) {
    m_pkBmp->DrawLine(Zelm_Vector2(x0, y0), Zelm_Vector2(x1, y1), kLinesCol, f, w, w1 < 0.0f ? w : w1);
  }
  // Changed pixels as (x, y) pairs in raster order.
  std::vector<std::pair<int, int>> Set() {
    std::vector<std::pair<int, int>> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (Px(x, y) != kLinesBg) v.push_back({x, y});
    return v;
  }
  bool GuardsIntact() {
    for (int i = 0; i < kGuard * kW; ++i)
      if (m_kBuf[i] != kSentinel || m_kBuf[m_kBuf.size() - 1 - i] != kSentinel) return false;
    return true;
  }

  static constexpr int kW = 48, kH = 40, kGuard = 4;
  static constexpr uint16_t kSentinel = 0x5AA5;
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
  std::vector<uint16_t> m_kBuf;
};

typedef std::vector<std::pair<int, int>> Pixels;
Pixels Row(int y, int x0, int x1) {
  Pixels v;
  for (int x = x0; x <= x1; ++x) v.push_back({x, y});
  return v;
}

// --- Thin lines ------------------------------------------------------------------

TEST_F(LineTest, ThinRowsColumnsDiagonalsAndZeroLength) {
  struct Case {
    float x0, y0, x1, y1;
    Pixels px;
  };
  Pixels kDiag, kAnti, kCol5;
  for (int i = 0; i <= 10; ++i) kDiag.push_back({10 + i, 10 + i});
  for (int i = 0; i <= 10; ++i) kAnti.push_back({20 - i, 10 + i});
  for (int y = 10; y <= 20; ++y) kCol5.push_back({5, y});
  const Case aCases[] = {
      {10, 5, 20, 5, Row(5, 10, 20)},
      {20, 5, 10, 5, Row(5, 10, 20)},
      {10, 5.5f, 20, 5.5f, Row(6, 10, 20)},  // plain: halves move down
      {10.5f, 5, 20, 5, Row(5, 10, 20)},     // start rounds down at a half
      {10.51f, 5, 20, 5, Row(5, 11, 20)},    // and still ends on its end pixel
      {5, 10, 5, 20, kCol5},
      {10, 10, 20, 20, kDiag},               // 45 degrees: one pixel a row
      {10, 20, 20, 10, kAnti},
      {3, 10, 3, 10, {{3, 10}}},             // zero length: one pixel
      {3, 10.7f, 3, 10.7f, {}},              // its start rounds past its end
  };
  for (Zov_Flag f : {0u, NOCLIP}) {
    for (const Case& c : aCases) {
      Fill(kLinesBg);
      Line(c.x0, c.y0, c.x1, c.y1, f);
      EXPECT_EQ(Set(), c.px) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1 << " flags " << f;
    }
  }
}

TEST_F(LineTest, ThinAntiAliasedStepsBlendTwoRowsAndHighQualityFour) {
  // Anti-aliased at a half: rows 5 and 6 half and half.
  Line(10, 5.5f, 20, 5.5f, AA);
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(Px(x, 5), Mix565(kLinesBg, kLinesCol, 127)) << x;
    EXPECT_EQ(Px(x, 6), Mix565(kLinesBg, kLinesCol, 128)) << x;
  }
  EXPECT_EQ(Set().size(), 22u);
  // On a whole row: one row at full colour.
  Fill(kLinesBg);
  Line(10, 5, 20, 5, AA);
  EXPECT_EQ(Set(), Row(5, 10, 20));
  // High quality: the centre (8.25 + 0.5 - 1.45 = 7.3) starts the four rows
  // at row 7 with the filter index (0.3 * 32).
  Fill(kLinesBg);
  Line(10, 8.25f, 20, 8.25f, HQ);
  const int g = ((static_cast<int>(8.25 * 65536) + 0x8000 - 95027) >> 11) & 31;
  const int aW[4] = {g_Zelm_ubFilter[g + 32], g_Zelm_ubFilter[g], g_Zelm_ubFilter[32 - g], g_Zelm_ubFilter[64 - g]};
  EXPECT_EQ(g, 9);
  for (int x = 10; x <= 20; ++x)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Px(x, 7 + r), Mix565(kLinesBg, kLinesCol, aW[r])) << x << "," << 7 + r;
}

TEST_F(LineTest, WidthRoundingDecidesThinOrWide) {
  // Rows covered in a middle column of a horizontal line at y = 10.
  struct Case {
    float w;
    Zov_Flag f;
    int top, bottom;
  };
  const Case aCases[] = {
      {0.2f, 0, 10, 10},  {1.0f, 0, 10, 10},  {1.4f, 0, 10, 10}, {1.5f, 0, 10, 10},  // 0.5, then 1: thin
      {1.6f, 0, 10, 11},  {2.0f, 0, 10, 11},  {2.5f, 0, 10, 11},                      // 1.5 wide
      {2.6f, 0, 9, 11},   {3.0f, 0, 9, 11},                                            // 2.5
      {4.0f, 0, 9, 12},                                                                 // 3.5
      {2.0f, NOCLIP, 9, 11},  // unclipped: not half a pixel narrower
  };
  for (const Case& c : aCases) {
    Fill(kLinesBg);
    Line(10, 10, 30, 10, c.f, c.w);
    int top = -1, bottom = -1;
    for (int y = 0; y < kH; ++y)
      if (Px(20, y) != kLinesBg) {
        if (top < 0) top = y;
        bottom = y;
      }
    EXPECT_EQ(top, c.top) << "width " << c.w;
    EXPECT_EQ(bottom, c.bottom) << "width " << c.w;
  }
}

TEST_F(LineTest, RoundCapsAreDotsAtTheUnclippedEndsFromWidthThree) {
  m_pkBmp->SetCliprect(10, 0, kW - 1, kH - 1);
  // Anti-aliased width 3: a dot of radius 1.5 at the start outside the clip.
  Line(8, 12, 30, 17, AA, 3.0f);
  Line(8, 30, 30, 24, AA, 3.0f);
  m_pkBmp->DrawDot(8, 12, 1.5f, kLinesCol, AA);
  m_pkBmp->DrawDot(30, 24, 1.5f, kLinesCol, AA);
  const std::vector<uint16_t> kExpect = Snapshot();
  Fill(kLinesBg);
  Line(8, 12, 30, 17, AA | Zelm_Bitmap::LINE_ROUND_START, 3.0f);
  Line(8, 30, 30, 24, AA | Zelm_Bitmap::LINE_ROUND_END, 3.0f);
  EXPECT_EQ(Snapshot(), kExpect);
  // Below width 3 (2.5 as given, or 3 rounded to 2.5 without anti-aliasing):
  // no caps.
  for (auto wf : {std::make_pair(2.5f, AA), std::make_pair(3.0f, 0u)}) {
    Fill(kLinesBg);
    Line(12, 12, 30, 17, wf.second, wf.first);
    const std::vector<uint16_t> kPlain = Snapshot();
    Fill(kLinesBg);
    Line(12, 12, 30, 17, wf.second | Zelm_Bitmap::LINE_ROUND_START | Zelm_Bitmap::LINE_ROUND_END, wf.first);
    EXPECT_EQ(Snapshot(), kPlain) << "width " << wf.first;
  }
}

// --- Span renderers on hand-made runs ----------------------------------------

// One x-major run over columns 10..14 with spans from row 17.0 to 23.0 and
// the distance along the line d = column - start.
struct RunFixture {
  Zelm_Line_octantData kPos{};
  Zelm_Line_rasterData kData{};
  RunFixture(float vStartMaj, float vLen) {
    kPos.fxStartMaj = static_cast<Zov_Fixed>(vStartMaj * 65536);
    kPos.fxStartMin = 20 << 16;
    kPos.fxDeltaMaj = static_cast<Zov_Fixed>(vLen * 65536);
    kPos.fxNormalMaj = 0x10000;
    kPos.fxLen = kPos.fxDeltaMaj;
    kData.fxPosMaj = 10 << 16;
    kData.fxMid1Maj = kData.fxMid2Maj = 10 << 16;
    kData.fxEndMaj = 14 << 16;
    kData.fxPosMin = 20 << 16;
    kData.fxSpan = 3 << 16;
  }
};

TEST_F(LineTest, AntiAliasedShortRunsFadeOverOnePixelAtBothEnds) {
  typedef Zelm_Linedraw_Octant<unsigned short, Zelm_VSpanRender_AA<unsigned short, unsigned short*, unsigned short,
                                                                    Zelm_PixelRGB565_Access>>
      Oct;
  // Length 3 (the run ends at distance 4): per column the alpha of every row
  // but the last, whose bottom edge lies on the row boundary.
  struct Case {
    float start;
    int alpha[5];
  };
  const Case aCases[] = {
      {9.5f, {128, 255, 255, 128, 0}},   // d = 0.5 .. 4.5
      {9.25f, {192, 255, 255, 64, 0}},   // d = 0.75 .. 4.75: 0.25 before the end
      {10.0f, {0, 255, 255, 255, 0}},    // d = 0 is not drawn, d = 4 is the last
  };
  for (const Case& c : aCases) {
    Fill(kLinesBg);
    RunFixture k(c.start, 3.0f);
    const unsigned short usCol = kLinesCol;
    Oct::rasterShort(m_pkBmp, usCol, k.kData, k.kPos, 0);
    for (int i = 0; i < 5; ++i) {
      for (int y = 17; y <= 22; ++y)
        EXPECT_EQ(Px(10 + i, y), Mix565(kLinesBg, kLinesCol, c.alpha[i])) << 10 + i << "," << y;
      EXPECT_EQ(Px(10 + i, 23), kLinesBg);
    }
  }
}

TEST_F(LineTest, ClippedRunsEndAtTheMinorRange) {
  typedef Zelm_VSpanRender_AA<unsigned short, unsigned short*, unsigned short, Zelm_PixelRGB565_Access> SAA;
  typedef Zelm_VSpanRender<unsigned short, unsigned short*, unsigned short, Zelm_PixelRGB565_Access> SP;
  RunFixture k(8.0f, 10.0f);
  k.kPos.kMajClip = {11 << 16, 12 << 16};
  k.kPos.kMinClip = {18 << 16, 20 << 16};
  const unsigned short usCol = kLinesCol;
  // Anti-aliased: rows whose position equals the range's end are left out.
  Zelm_Linedraw_Octant<unsigned short, SAA>::rasterShortClip(m_pkBmp, usCol, k.kData, k.kPos, 0);
  Pixels kAA;
  for (int y = 18; y <= 19; ++y)
    for (int x = 11; x <= 12; ++x) kAA.push_back({x, y});
  EXPECT_EQ(Set(), kAA);
  // Plain: the row holding the range's end is drawn.
  Fill(kLinesBg);
  Zelm_Linedraw_Octant<unsigned short, SP>::rasterShortClip(m_pkBmp, usCol, k.kData, k.kPos, 0);
  Pixels kPlain;
  for (int y = 18; y <= 20; ++y)
    for (int x = 11; x <= 12; ++x) kPlain.push_back({x, y});
  EXPECT_EQ(Set(), kPlain);
}

// --- Whole lines --------------------------------------------------------------------

TEST_F(LineTest, ReversedEndPointsDrawTheSamePixels) {
  std::mt19937 kRng(11);
  std::uniform_real_distribution<float> kX(6.0f, 42.0f), kY(6.0f, 34.0f), kWd(0.0f, 5.0f);
  const Zov_Flag aFlags[] = {0, AA, HQ, AA | HQ, NOCLIP, AA | NOCLIP, HQ | NOCLIP};
  for (int i = 0; i < 300; ++i) {
    const float x0 = kX(kRng), y0 = kY(kRng), x1 = kX(kRng), y1 = kY(kRng);
    const float w0 = i % 3 == 0 ? 1.0f : kWd(kRng), w1 = i % 2 ? w0 : kWd(kRng);
    const Zov_Flag f = aFlags[i % 7];
    Fill(kLinesBg);
    Line(x0, y0, x1, y1, f, w0, w1);
    const std::vector<uint16_t> kForward = Snapshot();
    Fill(kLinesBg);
    Line(x1, y1, x0, y0, f, w1, w0);
    ASSERT_EQ(Snapshot(), kForward) << x0 << "," << y0 << " - " << x1 << "," << y1 << " widths " << w0 << "," << w1
                                    << " flags " << f;
  }
}

TEST_F(LineTest, RandomLinesNeverLeaveTheClipRectangle) {
  Zelm_ColorARGB32 aclColors[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  Zelm_Pattern* pkPattern = new Zelm_Pattern(aclColors, 3, m_pkBmp);
  m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(pkPattern));
  m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNSCALE, 7.0f);
  std::mt19937 kRng(3);
  std::uniform_real_distribution<float> kX(-30.0f, 80.0f), kWd(-1.0f, 14.0f);
  const Zov_Flag aFlags[] = {0,
                             AA,
                             HQ,
                             Zelm_Bitmap::LINE_PATTERN,
                             Zelm_Bitmap::LINE_PATTERN | AA | Zelm_Bitmap::LINE_ADVANCEPATTERN,
                             Zelm_Bitmap::LINE_PATTERN | HQ,
                             AA | Zelm_Bitmap::LINE_ROUND_START | Zelm_Bitmap::LINE_ROUND_END,
                             HQ | Zelm_Bitmap::LINE_ROUND_END};
  const int cx0 = 7, cy0 = 5, cx1 = 36, cy1 = 30;
  for (bool bNoClip : {false, true}) {
    Fill(kSentinel);
    if (bNoClip)
      m_pkBmp->SetCliprect(0, 0, kW - 1, kH - 1);
    else
      m_pkBmp->SetCliprect(cx0, cy0, cx1, cy1);
    for (int i = 0; i < 1500; ++i) {
      const float w = i % 4 == 0 ? 1.0f : kWd(kRng);
      Zov_Flag f = aFlags[kRng() % 8];
      if (bNoClip) f |= NOCLIP;
      Line(kX(kRng), kX(kRng), kX(kRng), kX(kRng), f, w, i % 5 == 0 ? kWd(kRng) : w);
    }
    ASSERT_TRUE(GuardsIntact()) << (bNoClip ? "unclipped" : "clipped");
    if (bNoClip) continue;
    int iInside = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (x >= cx0 && x <= cx1 && y >= cy0 && y <= cy1)
          iInside += Px(x, y) != kSentinel;
        else
          ASSERT_EQ(Px(x, y), kSentinel) << x << "," << y;
      }
    EXPECT_GT(iInside, 100);
  }
  m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(nullptr));
  pkPattern->Release();
}

TEST_F(LineTest, UnclippedLinesAtTheBitmapEdgeStayInsideIt) {
  // Lines that claim to need no clipping but reach the edge (the outer
  // filter rows of high-quality spans, caps, wide spans) are clipped: no
  // pixel wraps into the neighbouring row or leaves the buffer.
  const float e = 0.3f, r = kW - 1.3f, b = kH - 1.3f;
  const float aLines[][4] = {{r, 5, r, 30}, {e, 5, e, 30}, {5, e, 40, e}, {5, b, 40, b}, {r, 3, r - 6, 35}};
  for (Zov_Flag f : {0u, AA, HQ, AA | HQ, AA | Zelm_Bitmap::LINE_ROUND_START | Zelm_Bitmap::LINE_ROUND_END}) {
    for (float w : {1.0f, 3.0f, 6.0f}) {
      for (int i = 0; i < 5; ++i) {
        const float* l = aLines[i];
        Fill(kLinesBg);
        Line(l[0], l[1], l[2], l[3], f | NOCLIP, w);
        ASSERT_TRUE(GuardsIntact()) << i << " flags " << f << " width " << w;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const bool bNear = (i == 0 || i == 4) ? x >= kW - 12 : i == 1 ? x < 8 : i == 2 ? y < 8 : y >= kH - 8;
            ASSERT_TRUE(bNear || Px(x, y) == kLinesBg)
                << x << "," << y << " line " << i << " flags " << f << " width " << w;
          }
      }
    }
  }
}

TEST_F(LineTest, LinesAndDotsIntoTinyBitmapsStayInside) {
  // Bitmaps smaller than the clipper's overflow margins and the filters'
  // reach, each between guard pixels of one buffer.
  std::mt19937 kRng(17);
  std::uniform_real_distribution<float> kX(-6.0f, 9.0f), kWd(0.0f, 7.0f);
  const Zov_Flag aFlags[] = {0, AA, HQ, AA | HQ, NOCLIP, HQ | NOCLIP, AA | Zelm_Bitmap::LINE_ROUND_START};
  for (auto wh : {std::make_pair(1, 1), std::make_pair(2, 2), std::make_pair(3, 5), std::make_pair(6, 2)}) {
    const int w = wh.first, h = wh.second, iGuard = 64;
    std::vector<uint16_t> kBuf(static_cast<size_t>(w * h + 2 * iGuard), kSentinel);
    Zelm_Bitmap* pk = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, w, h, Zelm::BBT_RAM, &kBuf[iGuard]);
    ASSERT_NE(pk, nullptr);
    for (int i = 0; i < 400; ++i) {
      const float w0 = kWd(kRng);
      pk->DrawLine(Zelm_Vector2(kX(kRng), kX(kRng)), Zelm_Vector2(kX(kRng), kX(kRng)), kLinesCol, aFlags[i % 7], w0,
                   i % 3 ? w0 : kWd(kRng));
      pk->DrawDot(kX(kRng), kX(kRng), kWd(kRng), kLinesCol, aFlags[i % 4]);
    }
    pk->Release();
    for (int i = 0; i < iGuard; ++i) {
      ASSERT_EQ(kBuf[i], kSentinel) << w << "x" << h;
      ASSERT_EQ(kBuf[kBuf.size() - 1 - i], kSentinel) << w << "x" << h;
    }
  }
}

TEST_F(LineTest, DegenerateLinesDrawNothingOrTheirDefinedForm) {
  const float fNaN = std::numeric_limits<float>::quiet_NaN(), fInf = std::numeric_limits<float>::infinity();
  const float aBad[][6] = {
      {fNaN, 5, 20, 5, 1, 1},  {5, 5, 20, fInf, 1, 1}, {5, 5, 20, 9, fNaN, 1}, {5, 5, 20, 9, 3, fInf},
      {5, 5, 20, 9, -fInf, 3}, {-fInf, 5, fInf, 5, 4, 4},
  };
  for (const auto& a : aBad)
    for (Zov_Flag f : {0u, AA, HQ, NOCLIP, AA | NOCLIP, Zov_Flag(Zelm_Bitmap::LINE_PATTERN)})
      m_pkBmp->DrawLine(Zelm_Vector2(a[0], a[1]), Zelm_Vector2(a[2], a[3]), kLinesCol, f, a[4], a[5]);
  EXPECT_TRUE(Set().empty());
  // Zero and negative widths are the thinnest line.
  Line(10, 5, 20, 5, 0, 0.0f);
  Line(10, 7, 20, 7, 0, -3.0f);
  Line(10, 9, 20, 9, AA, -1.0f, 0.0f);
  Pixels kThin = Row(5, 10, 20), k7 = Row(7, 10, 20), k9 = Row(9, 10, 20);
  kThin.insert(kThin.end(), k7.begin(), k7.end());
  kThin.insert(kThin.end(), k9.begin(), k9.end());
  EXPECT_EQ(Set(), kThin);
  // Huge coordinates and widths are clipped, not converted out of range.
  Fill(kLinesBg);
  for (Zov_Flag f : {0u, AA, HQ, NOCLIP | AA})
    m_pkBmp->DrawLine(Zelm_Vector2(-3e9f, 20), Zelm_Vector2(3e9f, 21), kLinesCol, f, 1e9f, 2.0f);
  EXPECT_TRUE(GuardsIntact());
  // A patterned line without a pattern draws nothing.
  Fill(kLinesBg);
  Line(10, 5, 20, 5, Zelm_Bitmap::LINE_PATTERN, 3.0f);
  EXPECT_TRUE(Set().empty());
}

}  // namespace
