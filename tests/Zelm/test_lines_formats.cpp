// Lines and dots into the ARGB32, RGB32, A8 and ARGB4444 bitmaps, one table
// of cases run for every format: width rounding, thin against wide, caps,
// 45-degree lines, reversed end points, the weights of anti-aliased thin
// lines and spans, pattern index, reversal and offset, dots, and guard bands
// around the bitmap on all four sides. Every expected pixel comes from the
// format's blend written out here from its arithmetic; the coverage of
// anti-aliased lines is compared with cairo's stroke of the same segment.
// Then the points of one format: A8's asymmetric blend and high-quality
// footprints, ARGB4444's alpha nibble, and ARGB32 and RGB32 walking the same
// octants and spans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Linedraw.h"
#include "Zelm_Pattern.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

const Zov_Flag LINES_FORMATS_AA = Zelm_Bitmap::LINE_ANTIALIAS, LINES_FORMATS_HQ = Zelm_Bitmap::LINE_HQAA,
               LINES_FORMATS_NOCLIP = Zelm_Bitmap::LINE_NOCLIP, PATTERN = Zelm_Bitmap::LINE_PATTERN,
               ROUND = Zelm_Bitmap::LINE_ROUND_START | Zelm_Bitmap::LINE_ROUND_END;

// --- Reference arithmetic
// ------------------------------------------------------

int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }
uint32_t LinesFormatsDiv255(uint32_t t) { return (t + (t >> 8) + 1) >> 8; }
// d moved toward c by f / 128 of the way, rounded toward minus infinity.
int Lerp7(int d, int c, int f) { return d + FloorDiv(f * (c - d), 128); }

// The Gaussian edge weights and the gamma ramp as the library describes
// them: 255 e^-(i/32)^2 truncated, and 0.5 + 255 (i / 255)^(1 / 2.2).
int Filter(int i) { return static_cast<int>(255.0 * std::exp(-(i / 32.0) * (i / 32.0))); }
int Gamma(int i) {
  const int g = static_cast<int>(0.5 + 255.0 * std::pow(i / 255.0, 1.0 / 2.2));
  return g > 255 ? 255 : g;
}

// Channels of a 0xAARRGGBB word mixed by the colour weight f; alpha given.
uint32_t LinesFormatsMix32(uint32_t d, uint32_t c, int f, uint32_t a) {
  uint32_t r = a << 24;
  for (int s = 0; s < 24; s += 8) r |= static_cast<uint32_t>(Lerp7((d >> s) & 0xFF, (c >> s) & 0xFF, f) & 0xFF) << s;
  return r;
}

struct ARGB32 {
  typedef uint32_t Px;
  typedef Zelm_PixelARGB32_Access Access;
  static constexpr Zelm::BitmapType kType = Zelm::BM_ARGB32;
  static constexpr bool kBlendsFullDots = true;
  static Px Bg() { return 0x60204080u; }
  static Px Col() { return 0xC0F08010u; }
  static Px White() { return 0xFFFFFFFFu; }
  static Px Sentinel() { return 0x5AA5A55Au; }
  // The colour's alpha times the weight over the pixel's alpha; the colour
  // channels move by that alpha where the result is opaque, else by the
  // weight. A colour that ends up invisible leaves the pixel as it was.
  static Px Blend(Px d, Px c, int w) {
    const uint32_t p = static_cast<uint32_t>(w) * (c >> 24), as = LinesFormatsDiv255(p) & 0xFF;
    if (as == 0) return d;
    const uint32_t a = (as + LinesFormatsDiv255((255 - as) * (d >> 24))) & 0xFF;
    const int f = a == 255 ? static_cast<int>(((p + (p >> 8) + 1) >> 9) & 0x7F) : w >> 1;
    return LinesFormatsMix32(d, c, f, a);
  }
  // White drawn over 0: the alpha is the coverage.
  static int Coverage(Px p) { return static_cast<int>(p >> 24); }
};

struct RGB32 {
  typedef uint32_t Px;
  typedef Zelm_PixelRGB32_Access Access;
  static constexpr Zelm::BitmapType kType = Zelm::BM_RGB32;
  static constexpr bool kBlendsFullDots = false;
  static Px Bg() { return 0x7F204080u; }   // a top byte that blends clear
  static Px Col() { return 0x11F08010u; }  // its top byte weighs nothing
  static Px White() { return 0xFFFFFFFFu; }
  static Px Sentinel() { return 0x5AA5A55Au; }
  static Px Blend(Px d, Px c, int w) { return LinesFormatsMix32(d, c, w >> 1, 0); }
  static int Coverage(Px p) { return static_cast<int>((p >> 16) & 0xFF); }
};

struct A8 {
  typedef uint8_t Px;
  typedef Zelm_PixelA8_Access Access;
  static constexpr Zelm::BitmapType kType = Zelm::BM_ALPHA8;
  static constexpr bool kBlendsFullDots = false;
  static Px Bg() { return 0x30; }
  static Px Col() { return 0xE0; }
  static Px White() { return 0xFF; }
  static Px Sentinel() { return 0x5A; }
  static Px Blend(Px d, Px c, int w) { return static_cast<Px>(d + FloorDiv((c - d) * w, 256)); }
  static int Coverage(Px p) { return p; }
};

struct ARGB4444 {
  typedef uint16_t Px;
  typedef Zelm_PixelARGB4444_Access Access;
  static constexpr Zelm::BitmapType kType = Zelm::BM_ARGB4444;
  static constexpr bool kBlendsFullDots = true;
  static Px Bg() { return 0x8248; }
  static Px Col() { return 0xCF81; }
  static Px White() { return 0xFFFF; }
  static Px Sentinel() { return 0x5AA5; }
  static int Nib(Px p, int s) { return ((p >> s) & 15) * 17; }
  // As ARGB32 on the channels widened to 8 bits, packed by the high nibbles.
  static Px Blend(Px d, Px c, int w) {
    const uint32_t p = static_cast<uint32_t>(w) * Nib(c, 12), as = LinesFormatsDiv255(p) & 0xFF;
    const uint32_t a = (as + LinesFormatsDiv255((255 - as) * Nib(d, 12))) & 0xFF;
    const int f = a == 255 ? static_cast<int>(as >> 1) : w >> 1;
    uint32_t r = (a >> 4) << 12;
    for (int s = 0; s < 12; s += 4) r |= static_cast<uint32_t>(Lerp7(Nib(d, s), Nib(c, s), f) >> 4) << s;
    return static_cast<Px>(r);
  }
  static int Coverage(Px p) { return Nib(p, 12); }
};

// --- Fixture
// -------------------------------------------------------------------

// A bitmap of kW x kH pixels inside a buffer with kG guard pixels on every
// side (the bitmap's pitch is the buffer's row).
template <class F>
class LineFormatTest : public ::testing::Test {
 protected:
  typedef typename F::Px Px;
  typedef typename F::Access Access;
  static constexpr int kW = 64, kH = 48, kG = 6, kStride = kW + 2 * kG;

  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_kBuf.assign(static_cast<size_t>(kStride) * (kH + 2 * kG), F::Sentinel());
    m_pkBmp = m_pkScreen->CreateBitmap(F::kType, kW, kH, Zelm::BBT_RAM, &m_kBuf[kG * kStride + kG]);
    ASSERT_NE(m_pkBmp, nullptr);
    m_pkBmp->m_uiPitch = kStride * sizeof(Px);
    Fill(F::Bg());
  }
  void TearDown() override {
    if (m_pkPattern) {
      m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void *>(nullptr));
      m_pkPattern->Release();
    }
    if (m_pkBmp) m_pkBmp->Release();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  void Fill(Px c) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) At(x, y) = c;
  }
  // x and y may reach kG pixels into the guard bands.
  Px &At(int x, int y) { return m_kBuf[static_cast<size_t>(y + kG) * kStride + x + kG]; }
  std::vector<Px> Snapshot() const { return m_kBuf; }
  void Line(float x0, float y0, float x1, float y1, Zov_Flag f, float w = 1.0f, float w1 = -1.0f,
            Zelm_Color c = F::Col()) {
    m_pkBmp->DrawLine(Zelm_Vector2(x0, y0), Zelm_Vector2(x1, y1), c, f, w, w1 < 0.0f ? w : w1);
  }
  std::vector<std::pair<int, int>> Changed() {
    std::vector<std::pair<int, int>> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(x, y) != F::Bg()) v.push_back({x, y});
    return v;
  }
  void UsePattern(float vScale, float vOffset) {
    if (!m_pkPattern) {
      const Zelm_ColorARGB32 acl[4] = {0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x40FFFFFFu};
      m_pkPattern = new Zelm_Pattern(acl, 4, m_pkBmp);
      m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERN, static_cast<void *>(m_pkPattern));
    }
    m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNSCALE, vScale);
    m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNOFFSET, vOffset);
  }
  // Entry i of the pattern's first table, i taken modulo 256.
  Px Entry(int i) const { return static_cast<Px>(m_pkPattern->GetColors()[i & 255]); }

  Zelm *m_pkZelm = nullptr;
  Zelm_Screen *m_pkScreen = nullptr;
  Zelm_Bitmap *m_pkBmp = nullptr;
  Zelm_Pattern *m_pkPattern = nullptr;
  std::vector<Px> m_kBuf;
};

typedef ::testing::Types<ARGB32, RGB32, A8, ARGB4444> Formats;
TYPED_TEST_SUITE(LineFormatTest, Formats);

typedef std::vector<std::pair<int, int>> Pixels;

// --- Geometry
// --------------------------------------------------------------------

TYPED_TEST(LineFormatTest, WidthRoundingThinWideCapsAndFortyFiveDegrees) {
  typedef TypeParam F;
  // Rows covered in column 20 of a horizontal line at y = 10; plain lines
  // store the colour word itself, wide or thin.
  struct Case {
    float w;
    Zov_Flag f;
    int top, bottom;
  };
  const Case aCases[] = {
      {0.2f, 0, 10, 10}, {1.5f, 0, 10, 10}, {1.6f, 0, 10, 11},     {2.5f, 0, 10, 11},
      {2.6f, 0, 9, 11},  {4.0f, 0, 9, 12},  {2.0f, LINES_FORMATS_NOCLIP, 9, 11},
  };
  for (const Case &c : aCases) {
    this->Fill(F::Bg());
    this->Line(10, 10, 30, 10, c.f, c.w);
    int top = -1, bottom = -1;
    for (int y = 0; y < this->kH; ++y)
      if (this->At(20, y) != F::Bg()) {
        if (top < 0) top = y;
        bottom = y;
        EXPECT_EQ(this->At(20, y), F::Col()) << "width " << c.w << " row " << y;
      }
    EXPECT_EQ(top, c.top) << "width " << c.w;
    EXPECT_EQ(bottom, c.bottom) << "width " << c.w;
  }
  // 45 degrees is y-major: one pixel a row, either way round.
  Pixels kDiag;
  for (int i = 0; i <= 10; ++i) kDiag.push_back({10 + i, 10 + i});
  for (bool bReverse : {false, true}) {
    this->Fill(F::Bg());
    if (bReverse)
      this->Line(20, 20, 10, 10, 0);
    else
      this->Line(10, 10, 20, 20, 0);
    EXPECT_EQ(this->Changed(), kDiag);
  }
  // Round caps: from width 3 on, dots of half the width at the given ends.
  this->Fill(F::Bg());
  this->Line(12, 12, 40, 20, LINES_FORMATS_AA, 5.0f);
  this->m_pkBmp->DrawDot(12, 12, 2.5f, F::Col(), LINES_FORMATS_AA);
  this->m_pkBmp->DrawDot(40, 20, 2.5f, F::Col(), LINES_FORMATS_AA);
  const auto kExpect = this->Snapshot();
  this->Fill(F::Bg());
  this->Line(12, 12, 40, 20, LINES_FORMATS_AA | ROUND, 5.0f);
  EXPECT_TRUE(this->Snapshot() == kExpect);
  this->Fill(F::Bg());
  this->Line(12, 12, 40, 20, LINES_FORMATS_AA, 2.5f);
  const auto kNoCaps = this->Snapshot();
  this->Fill(F::Bg());
  this->Line(12, 12, 40, 20, LINES_FORMATS_AA | ROUND, 2.5f);
  EXPECT_TRUE(this->Snapshot() == kNoCaps);
}

TYPED_TEST(LineFormatTest, ReversedEndPointsGiveTheSamePixels) {
  typedef TypeParam F;
  std::mt19937 kRng(29);
  std::uniform_real_distribution<float> kX(7.0f, 57.0f), kY(7.0f, 41.0f), kWd(0.0f, 6.0f);
  const Zov_Flag aFlags[] = {0,
                             LINES_FORMATS_AA,
                             LINES_FORMATS_HQ,
                             LINES_FORMATS_AA | LINES_FORMATS_HQ,
                             LINES_FORMATS_NOCLIP,
                             LINES_FORMATS_AA | LINES_FORMATS_NOCLIP,
                             LINES_FORMATS_HQ | LINES_FORMATS_NOCLIP};
  for (int i = 0; i < 140; ++i) {
    const float x0 = kX(kRng), y0 = kY(kRng), x1 = kX(kRng), y1 = kY(kRng);
    const float w0 = i % 3 == 0 ? 1.0f : kWd(kRng), w1 = i % 2 ? w0 : kWd(kRng);
    const Zov_Flag f = aFlags[i % 7];
    this->Fill(F::Bg());
    this->Line(x0, y0, x1, y1, f, w0, w1);
    const auto kForward = this->Snapshot();
    this->Fill(F::Bg());
    this->Line(x1, y1, x0, y0, f, w1, w0);
    ASSERT_TRUE(this->Snapshot() == kForward)
        << x0 << "," << y0 << " - " << x1 << "," << y1 << " widths " << w0 << "," << w1 << " flags " << f;
  }
}

// --- Weights
// -----------------------------------------------------------------------

TYPED_TEST(LineFormatTest, ThinAntiAliasedAndHighQualityWeights) {
  typedef TypeParam F;
  const auto B = [](int w) { return F::Blend(F::Bg(), F::Col(), w); };
  // x-major at 5.25: rows 5 and 6 by 191 and 64.
  this->Line(10, 5.25f, 30, 5.25f, LINES_FORMATS_AA);
  for (int x = 10; x <= 30; ++x) {
    EXPECT_EQ(this->At(x, 5), B(191)) << x;
    EXPECT_EQ(this->At(x, 6), B(64)) << x;
    EXPECT_EQ(this->At(x, 7), F::Bg()) << x;
  }
  // On a whole row: a blend at full weight (not a store), and one of weight
  // 0 in the row below (which clears RGB32's top byte and nothing else).
  this->Fill(F::Bg());
  this->Line(10, 5, 30, 5, LINES_FORMATS_AA);
  EXPECT_EQ(this->At(20, 5), B(255));
  EXPECT_EQ(this->At(20, 6), B(0));
  // y-major at x = 7.5: columns 7 and 8 by 127 and 128.
  this->Fill(F::Bg());
  this->Line(7.5f, 10, 7.5f, 30, LINES_FORMATS_AA);
  for (int y = 10; y <= 30; ++y) {
    EXPECT_EQ(this->At(7, y), B(127)) << y;
    EXPECT_EQ(this->At(8, y), B(128)) << y;
  }
  // High quality: the filter starts 1.45 pixels before the centre (8.25 +
  // 0.5 - 1.45 = 7.3), rows 7 to 10 at the filter index 0.3 x 32 = 9.
  this->Fill(F::Bg());
  this->Line(10, 8.25f, 30, 8.25f, LINES_FORMATS_HQ);
  const int aW[4] = {Filter(9 + 32), Filter(9), Filter(32 - 9), Filter(64 - 9)};
  for (int x = 10; x <= 30; ++x) {
    EXPECT_EQ(this->At(x, 6), F::Bg());
    for (int r = 0; r < 4; ++r) EXPECT_EQ(this->At(x, 7 + r), B(aW[r])) << x << "," << 7 + r;
    EXPECT_EQ(this->At(x, 11), F::Bg());
  }
}

// One x-major run over columns 10 to 14, start 5 and end 25 along x, its
// spans from fTop to fBottom.
struct SpanRun {
  Zelm_Line_octantData kPos{};
  Zelm_Line_rasterData kData{};
  SpanRun(float fTop, float fBottom) {
    kPos.fxStartMaj = 5 << 16;
    kPos.fxStartMin = 12 << 16;
    kPos.fxDeltaMaj = 20 << 16;
    kPos.fxNormalMaj = 0x10000;
    kPos.fxLen = 20 << 16;
    kData.fxPosMaj = 10 << 16;
    kData.fxMid1Maj = 10 << 16;  // column 10: start part
    kData.fxMid2Maj = 13 << 16;  // 11 and 12: middle; 13: end part
    kData.fxEndMaj = 14 << 16;   // the short walks take column 14 as well
    kData.fxPosMin = static_cast<Zov_Fixed>((fTop + fBottom) * 32768.0f);
    kData.fxSpan = static_cast<Zov_Fixed>((fBottom - fTop) * 32768.0f);
  }
};

TYPED_TEST(LineFormatTest, SpanWeightsOfShortLongAndClippedRuns) {
  typedef TypeParam F;
  typedef typename F::Px Px;
  typedef typename F::Access A;
  typedef Zelm_Linedraw_Octant<Px, Zelm_VSpanRender<Px, Px *, Px, A>> Plain;
  typedef Zelm_Linedraw_Octant<Px, Zelm_VSpanRender_AA<Px, Px *, Px, A>> Soft;
  typedef Zelm_Linedraw_Octant<Px, Zelm_VSpanRender_HQAA<Px, Px *, Px, A>> Hq;
  const Px c = F::Col();
  const Zov_Flag f0 = 0;
  const auto B = [](int w) { return F::Blend(F::Bg(), F::Col(), w); };
  // kPut marks a stored row, -1 an untouched one.
  const int kPut = 256;
  const auto Expect = [&](int x, int y0, std::vector<int> v, const char *acWhat) {
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
      const Px e = v[i] == kPut ? F::Col() : v[i] < 0 ? F::Bg() : B(v[i]);
      EXPECT_EQ(this->At(x, y0 + i), e) << acWhat << " column " << x << " row " << y0 + i;
    }
  };
  // Span 10.25 .. 13.5: rows 10 and 13 partly covered.
  SpanRun k(10.25f, 13.5f);
  Soft::rasterShort(this->m_pkBmp, c, k.kData, k.kPos, f0);
  for (int x = 10; x <= 14; ++x) Expect(x, 9, {-1, 191, 255, 255, 128, -1}, "AA short");
  this->Fill(F::Bg());
  Hq::rasterShort(this->m_pkBmp, c, k.kData, k.kPos, f0);
  for (int x = 10; x <= 14; ++x) Expect(x, 9, {-1, 191, 255, 255, 128, -1}, "HQAA short");
  this->Fill(F::Bg());
  Soft::rasterLongV(this->m_pkBmp, c, k.kData, k.kPos, f0);
  for (int x : {10, 13}) Expect(x, 9, {-1, 191, 255, 255, 128, -1}, "AA long, ends");
  for (int x : {11, 12}) Expect(x, 9, {-1, 191, kPut, kPut, 128, -1}, "AA long, middle");
  Expect(14, 9, {-1, -1, -1, -1, -1, -1}, "AA long, past the end");
  // High quality: the top edge at 8/32 weighs rows 10 and 11, the bottom
  // edge ((255 - 128) >> 3 = 15) rows 13 and 14.
  this->Fill(F::Bg());
  Hq::rasterLongV(this->m_pkBmp, c, k.kData, k.kPos, f0);
  for (int x : {10, 13}) Expect(x, 9, {-1, Filter(40), Filter(8), 255, Filter(15), Filter(47), -1}, "HQAA ends");
  for (int x : {11, 12}) Expect(x, 9, {-1, Filter(40), Filter(8), kPut, Filter(15), Filter(47), -1}, "HQAA middle");
  this->Fill(F::Bg());
  Plain::rasterShort(this->m_pkBmp, c, k.kData, k.kPos, f0);
  for (int x = 10; x <= 14; ++x) Expect(x, 9, {-1, kPut, kPut, kPut, kPut, -1}, "plain short");
  // A span ending on a whole row: the short walk leaves that row alone, the
  // long walk's middle blends it with weight 0.
  SpanRun kWhole(10.25f, 13.0f);
  this->Fill(F::Bg());
  Soft::rasterShort(this->m_pkBmp, c, kWhole.kData, kWhole.kPos, f0);
  Expect(11, 10, {191, 255, 255, -1}, "AA short, whole end");
  this->Fill(F::Bg());
  Soft::rasterLongV(this->m_pkBmp, c, kWhole.kData, kWhole.kPos, f0);
  Expect(11, 10, {191, kPut, kPut, 0}, "AA long, whole end");
  // Clipped, from -0.5 above the first row to 3.5: the rows from the
  // first one inside are written at their own positions, nothing lands
  // on row 0 for the row above it, and nothing outside is touched.
  SpanRun kTop(-0.5f, 3.5f);
  kTop.kPos.kMajClip = {0, (this->kW - 1) << 16};
  kTop.kPos.kMinClip = {0, this->kH << 16};
  const Zov_Flag fAA = LINES_FORMATS_AA;
  this->Fill(F::Bg());
  Soft::rasterShortClip(this->m_pkBmp, c, kTop.kData, kTop.kPos, fAA);
  for (int x = 10; x <= 14; ++x) {
    Expect(x, 0, {255, 255, 255, 128, -1}, "AA clipped at the top");
    EXPECT_EQ(this->At(x, -1), F::Sentinel()) << x;
  }
  EXPECT_EQ(this->At(0, 0), F::Bg());
  this->Fill(F::Bg());
  kTop.kPos.kMinClip.fxMax -= 0x10000;  // the plain walk's range is inclusive
  Plain::rasterShortClip(this->m_pkBmp, c, kTop.kData, kTop.kPos, f0);
  for (int x = 10; x <= 14; ++x) {
    Expect(x, 0, {kPut, kPut, kPut, kPut, -1}, "plain clipped at the top");
    EXPECT_EQ(this->At(x, -1), F::Sentinel()) << x;
  }
}

TYPED_TEST(LineFormatTest, PatternIndexFlipAndOffset) {
  typedef TypeParam F;
  this->UsePattern(16, 0.5f);
  // The table: 256 colours of this format, then the same reversed.
  EXPECT_EQ(this->m_pkPattern->GetColors()[0], this->m_pkBmp->ColorFromARGB(0xFF, 0xFF, 0, 0));
  const Zelm_Color *pk = this->m_pkPattern->GetColors();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(pk[256 + i], pk[255 - i]) << i;
  // Width 4 without anti-aliasing is 3.5: the start stays and the pattern
  // starts there at the offset's entry, scale entries per pixel.
  struct Case {
    float scale, offset;
    int start, step;
  };
  const Case aCases[] = {{16, 0.5f, 128, 16}, {8, 0.25f, 64, 32}, {32, 1.75f, 192, 8}};
  for (const Case &c : aCases) {
    this->UsePattern(c.scale, c.offset);
    this->Fill(F::Bg());
    this->Line(10, 20, 40, 20, PATTERN | LINES_FORMATS_NOCLIP, 4.0f);
    for (int x = 11; x <= 41; ++x)
      for (int y = 19; y <= 22; ++y)
        ASSERT_EQ(this->At(x, y), this->Entry(c.start + c.step * (x - 10))) << x << "," << y << " scale " << c.scale;
    // Given from the other end: the reversed table, anchored at 40.
    this->Fill(F::Bg());
    this->Line(40, 20, 10, 20, PATTERN | LINES_FORMATS_NOCLIP, 4.0f);
    for (int x = 11; x <= 41; ++x)
      ASSERT_EQ(this->At(x, 20), this->Entry(c.start + c.step * (40 - x) - 1)) << x << " reversed";
    // Anti-aliased: the entry blended by the coverage with its own alpha
    // (rows 18.5 to 22.5: row 18 by 127, rows 19 to 21 in full).
    this->Fill(F::Bg());
    this->Line(10, 20, 40, 20, PATTERN | LINES_FORMATS_NOCLIP | LINES_FORMATS_AA, 4.0f);
    for (int x = 11; x <= 40; ++x) {
      const typename F::Px e = this->Entry(c.start + c.step * (x - 10));
      ASSERT_EQ(this->At(x, 18), F::Blend(F::Bg(), e, 127)) << x;
      ASSERT_EQ(this->At(x, 20), F::Blend(F::Bg(), e, 255)) << x;
    }
  }
}

// --- Dots
// ---------------------------------------------------------------------------

TYPED_TEST(LineFormatTest, DotsStoreOrBlendTheirFullCoverage) {
  typedef TypeParam F;
  const auto B = [](int w) { return F::Blend(F::Bg(), F::Col(), w); };
  const typename F::Px kFull = F::kBlendsFullDots ? B(255) : F::Col();
  const Zov_Flag DAA = Zelm_Bitmap::DOT_ANTIALIAS, DHQ = Zelm_Bitmap::DOT_HQAA;
  // Small dots: one stored pixel at the truncated centre without
  // anti-aliasing; with it, the gamma-corrected fractions.
  this->m_pkBmp->DrawDot(10.7f, 20.2f, 1.0f, F::Col(), 0);
  EXPECT_EQ(this->Changed(), Pixels({{10, 20}}));
  EXPECT_EQ(this->At(10, 20), F::Col());
  this->Fill(F::Bg());
  this->m_pkBmp->DrawDot(10, 20, 0.5f, F::Col(), DAA);
  EXPECT_EQ(this->Changed(), Pixels({{10, 20}}));
  EXPECT_EQ(this->At(10, 20), kFull);
  this->Fill(F::Bg());
  this->m_pkBmp->DrawDot(10.5f, 20, 0.5f, F::Col(), DAA);
  EXPECT_EQ(this->At(10, 20), B(Gamma(127)));
  EXPECT_EQ(this->At(11, 20), B(Gamma(128)));
  this->Fill(F::Bg());
  this->m_pkBmp->DrawDot(10.25f, 20.75f, 0.5f, F::Col(), DAA);
  const int ax = 64, ay = 192;
  EXPECT_EQ(this->At(10, 20), B(Gamma(((255 - ax) * (255 - ay)) >> 8)));
  EXPECT_EQ(this->At(11, 20), B(Gamma((ax * (255 - ay)) >> 8)));
  EXPECT_EQ(this->At(11, 21), B(Gamma((ax * ay) >> 8)));
  EXPECT_EQ(this->At(10, 21), B(Gamma((ay * (255 - ax)) >> 8)));
  // Discs: without anti-aliasing every covered pixel holds the colour; with
  // it the inside is stored or blended at full weight by the format, the
  // rim blended by the coverage.
  for (Zov_Flag f : {Zov_Flag(0), DAA, DAA | DHQ}) {
    this->Fill(F::Bg());
    this->m_pkBmp->DrawDot(30.3f, 20.6f, 7.0f, F::Col(), f);
    std::set<typename F::Px> kInside;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) kInside.insert(this->At(30 + dx, 21 + dy));
    EXPECT_EQ(kInside, std::set<typename F::Px>({f ? kFull : F::Col()})) << "flags " << f;
    int iRim = 0;
    for (const auto &p : this->Changed()) {
      const typename F::Px v = this->At(p.first, p.second);
      if (!f) {
        EXPECT_EQ(v, F::Col());
      } else if (v != kFull) {
        bool bFound = false;
        for (int w = 0; w < 256 && !bFound; ++w) bFound = v == B(w);
        EXPECT_TRUE(bFound) << p.first << "," << p.second;
        ++iRim;
      }
    }
    if (f) {
      EXPECT_GT(iRim, 20) << "flags " << f;
    }
  }
}

// --- Safety
// ---------------------------------------------------------------------------

TYPED_TEST(LineFormatTest, RandomLinesAndDotsKeepToTheClipRectangleAndTheBitmap) {
  typedef TypeParam F;
  this->UsePattern(7, 0.0f);
  std::mt19937 kRng(41);
  std::uniform_real_distribution<float> kX(-40.0f, 100.0f), kWd(-1.0f, 16.0f);
  const Zov_Flag aFlags[] = {0,
                             LINES_FORMATS_AA,
                             LINES_FORMATS_HQ,
                             LINES_FORMATS_AA | LINES_FORMATS_HQ,
                             PATTERN,
                             PATTERN | LINES_FORMATS_AA | Zelm_Bitmap::LINE_ADVANCEPATTERN,
                             PATTERN | LINES_FORMATS_HQ,
                             LINES_FORMATS_AA | ROUND,
                             LINES_FORMATS_HQ | ROUND,
                             ROUND};
  const float fNaN = std::numeric_limits<float>::quiet_NaN(), fInf = std::numeric_limits<float>::infinity();
  // Clip rectangles inside the bitmap, and the whole bitmap with lines that
  // claim to need no clipping; the guard bands lie beyond all four edges.
  struct Clip {
    int x0, y0, x1, y1;
    bool bNoClip;
  };
  const Clip aClips[] = {{9, 7, 50, 37, false}, {0, 0, this->kW - 1, this->kH - 1, true}};
  for (const Clip &k : aClips) {
    this->Fill(F::Sentinel());
    this->m_pkBmp->SetCliprect(k.x0, k.y0, k.x1, k.y1);
    for (int i = 0; i < 1200; ++i) {
      const float w = i % 4 == 0 ? 1.0f : kWd(kRng);
      Zov_Flag f = aFlags[kRng() % 10];
      if (k.bNoClip) f |= LINES_FORMATS_NOCLIP;
      this->Line(kX(kRng), kX(kRng), kX(kRng), kX(kRng), f, w, i % 5 == 0 ? kWd(kRng) : w);
      this->m_pkBmp->DrawDot(kX(kRng), kX(kRng), kWd(kRng), F::Col(), f & 0xF0000u);
    }
    // Not a number, infinite, huge: nothing, or something clipped.
    const float aBad[][6] = {{fNaN, 5, 20, 5, 3, 3}, {5, 5, 20, fInf, 1, 1},         {5, 5, 20, 9, fNaN, 1},
                             {5, 5, 20, 9, 3, fInf}, {-3e9f, 20, 3e9f, 21, 1e9f, 2}, {20, -1e7f, 21, 1e7f, 5, 5}};
    for (const auto &a : aBad)
      for (Zov_Flag f : {Zov_Flag(0), LINES_FORMATS_AA, LINES_FORMATS_HQ, PATTERN, LINES_FORMATS_AA | ROUND}) {
        this->Line(a[0], a[1], a[2], a[3], f | (k.bNoClip ? LINES_FORMATS_NOCLIP : 0), a[4], a[5]);
        this->m_pkBmp->DrawDot(a[0], a[3], a[4], F::Col(), f & 0xF0000u);
      }
    int iInside = 0;
    for (int y = -this->kG; y < this->kH + this->kG; ++y)
      for (int x = -this->kG; x < this->kW + this->kG; ++x) {
        if (x >= k.x0 && x <= k.x1 && y >= k.y0 && y <= k.y1)
          iInside += this->At(x, y) != F::Sentinel();
        else
          ASSERT_EQ(this->At(x, y), F::Sentinel()) << x << "," << y << (k.bNoClip ? " unclipped" : " clipped");
      }
    EXPECT_GT(iInside, 200);
  }
}

// --- Cairo as outside oracle
// ----------------------------------------------------------

#ifdef ONDRIVEL_HAVE_CAIRO
// Coverage (0 to 1) of the segment a-b stroked with butt ends at width w;
// pixel n covers n to n + 1 there and is centred on n here.
std::vector<double> CairoStroke(int iW, int iH, double ax, double ay, double bx, double by, double w) {
  cairo_surface_t *pkSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, iW, iH);
  cairo_t *pkCr = cairo_create(pkSurface);
  cairo_set_line_width(pkCr, w);
  cairo_set_line_cap(pkCr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(pkCr, ax + 0.5, ay + 0.5);
  cairo_line_to(pkCr, bx + 0.5, by + 0.5);
  cairo_stroke(pkCr);
  cairo_surface_flush(pkSurface);
  std::vector<double> v(static_cast<size_t>(iW) * iH);
  const unsigned char *pub = cairo_image_surface_get_data(pkSurface);
  const int iStride = cairo_image_surface_get_stride(pkSurface);
  for (int y = 0; y < iH; ++y)
    for (int x = 0; x < iW; ++x) v[static_cast<size_t>(y) * iW + x] = pub[y * iStride + x] / 255.0;
  cairo_destroy(pkCr);
  cairo_surface_destroy(pkSurface);
  return v;
}

TYPED_TEST(LineFormatTest, AntiAliasedCoverageAgreesWithCairo) {
  typedef TypeParam F;
  // Unclipped lines of width 3 and more have butt ends at the given points:
  // compared are the total and every pixel more than 2 pixels from both ends
  // (the ends fade over one pixel along the line, cairo cuts them square).
  // Clipped lines are half a pixel narrower, their ends moved out by an
  // eighth of the width: compared are the pixels away from the ends.
  std::mt19937 kRng(8);
  std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f), kWidth(3.0f, 8.0f), kJitter(-0.5f, 0.5f);
  const double dQuant = F::kType == Zelm::BM_ARGB4444 ? 17.0 / 255 : 0.0;
  for (int i = 0; i < 40; ++i) {
    const float a = kAngle(kRng), w = kWidth(kRng), len = 24.0f;
    const float cx = 32 + kJitter(kRng), cy = 24 + kJitter(kRng);
    const float ax = cx - 0.5f * len * std::cos(a), ay = cy - 0.5f * len * std::sin(a);
    const float bx = cx + 0.5f * len * std::cos(a), by = cy + 0.5f * len * std::sin(a);
    for (bool bClipped : {false, true}) {
      this->Fill(0);
      this->Line(ax, ay, bx, by, bClipped ? LINES_FORMATS_AA : LINES_FORMATS_AA | LINES_FORMATS_NOCLIP, w, w,
                 F::White());
      const std::vector<double> kRef = CairoStroke(this->kW, this->kH, ax, ay, bx, by, bClipped ? w - 0.5 : w);
      double dSum = 0, dRef = 0, dWorst = 0;
      for (int y = 0; y < this->kH; ++y)
        for (int x = 0; x < this->kW; ++x) {
          const double c = F::Coverage(this->At(x, y)) / 255.0, r = kRef[static_cast<size_t>(y) * this->kW + x];
          dSum += c;
          dRef += r;
          const double t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / len;
          if (t > 2.0 && t < len - 2.0) dWorst = std::fmax(dWorst, std::fabs(c - r));
        }
      if (!bClipped) {
        EXPECT_NEAR(dSum, dRef, 0.015 * dRef + dQuant * len) << "angle " << a << " width " << w;
      }
      EXPECT_LT(dWorst, 0.2 + dQuant) << "angle " << a << " width " << w << (bClipped ? " clipped" : "");
    }
  }
}
#endif

// --- Points of one format
// ----------------------------------------------------------------

class LineFormatA8 : public LineFormatTest<A8> {};

TEST_F(LineFormatA8, WeightAsymmetryAndHighQualityFootprints) {
  typedef Zelm_Linedraw_Octant<uint8_t, Zelm_VSpanRender_AA<uint8_t, uint8_t *, uint8_t, Zelm_PixelA8_Access>> Soft;
  typedef Zelm_Linedraw_Octant<uint8_t, Zelm_VSpanRender_HQAA<uint8_t, uint8_t *, uint8_t, Zelm_PixelA8_Access>> Hq;
  const uint8_t ubWhite = 255;
  const Zov_Flag f0 = 0;
  // A weight of 255 lifts 0 only to 254, but lowers 255 to 0.
  Fill(0);
  Line(10, 5, 30, 5, LINES_FORMATS_AA, 1.0f, 1.0f, 255);
  EXPECT_EQ(At(20, 5), 254);
  Fill(255);
  Line(10, 5, 30, 5, LINES_FORMATS_AA, 1.0f, 1.0f, 0);
  EXPECT_EQ(At(20, 5), 0);
  Fill(100);
  Line(10, 5.5f, 30, 5.5f, LINES_FORMATS_AA, 1.0f, 1.0f, 200);
  EXPECT_EQ(At(20, 6), 150);  // weight 128
  // The span from 2.25 to 5.75, 255 onto 0: 190, 254, 254, 191 in a short
  // walk; the middle of a long walk stores rows 3 and 4.
  SpanRun k(2.25f, 5.75f);
  Fill(0);
  Soft::rasterShort(m_pkBmp, ubWhite, k.kData, k.kPos, f0);
  EXPECT_EQ(std::vector<int>({At(11, 2), At(11, 3), At(11, 4), At(11, 5)}), std::vector<int>({190, 254, 254, 191}));
  Fill(0);
  Soft::rasterLongV(m_pkBmp, ubWhite, k.kData, k.kPos, f0);
  EXPECT_EQ(std::vector<int>({At(11, 2), At(11, 3), At(11, 4), At(11, 5)}), std::vector<int>({190, 255, 255, 191}));
  EXPECT_EQ(At(10, 3), 254);  // the start part blends
  // High quality, a span starting on a pixel boundary: row 2 by g[32] = 93
  // gives 92, row 3 by g[0] = 255 gives 254; a span inside one row draws
  // one pixel in the middle and two in the end parts.
  SpanRun kEdge(2.0f, 6.5f);
  Fill(0);
  Hq::rasterLongV(m_pkBmp, ubWhite, kEdge.kData, kEdge.kPos, f0);
  EXPECT_EQ(At(11, 2), 92);
  EXPECT_EQ(At(11, 3), 254);
  SpanRun kOne(2.25f, 2.75f);
  Fill(0);
  Hq::rasterLongV(m_pkBmp, ubWhite, kOne.kData, kOne.kPos, f0);
  EXPECT_EQ(std::vector<int>({At(11, 2), At(11, 3)}), std::vector<int>({255 * Filter(32 + 8) >> 8, 0}));
  EXPECT_EQ(std::vector<int>({At(10, 2), At(10, 3)}),
            std::vector<int>({255 * Filter(32 + 8) >> 8, 255 * Filter(8) >> 8}));
  // The thin high-quality footprint: four rows from 1.45 before the centre.
  Fill(0);
  Line(10, 20.5f, 30, 20.5f, LINES_FORMATS_HQ, 1.0f, 1.0f, 255);
  const int f = ((static_cast<int>(20.5 * 65536) + 0x8000 - 95027) >> 11) & 31;
  EXPECT_EQ(f, 17);
  const int aRows[4] = {Filter(32 + f), Filter(f), Filter(32 - f), Filter(64 - f)};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(At(20, 19 + r), 255 * aRows[r] >> 8) << r;
  EXPECT_EQ(At(20, 18), 0);
  EXPECT_EQ(At(20, 23), 0);
  // The colour argument's low byte is the value.
  Fill(0);
  Line(10, 30, 30, 30, 0, 1.0f, 1.0f, 0x1234);
  EXPECT_EQ(At(20, 30), 0x34);
}

class LineFormatARGB4444 : public LineFormatTest<ARGB4444> {};

TEST_F(LineFormatARGB4444, AlphaNibbleKeptOnStoresAndComposedOnBlends) {
  // Plain stores keep the colour's alpha nibble; the upper 16 bits of the
  // argument play no part.
  Line(10, 5, 30, 5, 0, 1.0f, 1.0f, 0xABCD8F00u);
  EXPECT_EQ(At(20, 5), 0x8F00);
  m_pkBmp->DrawDot(40, 20, 3, 0x80FF, 0);
  EXPECT_EQ(At(40, 20), 0x80FF);
  EXPECT_EQ(At(42, 20), 0x80FF);
  // Anti-aliased over opaque black: rows 5 and 6 by 191 and 64, staying
  // opaque.
  Fill(0xF000);
  Line(10, 5.25f, 30, 5.25f, LINES_FORMATS_AA, 1.0f, 1.0f, 0x8F00);
  EXPECT_EQ(At(20, 5), ARGB4444::Blend(0xF000, 0x8F00, 191));
  EXPECT_EQ(At(20, 6), ARGB4444::Blend(0xF000, 0x8F00, 64));
  EXPECT_EQ(At(20, 5) >> 12, 15);
  // Over transparent pixels the alpha is the colour's times the coverage.
  Fill(0);
  Line(10, 5.25f, 30, 5.25f, LINES_FORMATS_AA, 1.0f, 1.0f, 0xFF00);
  EXPECT_EQ(At(20, 5) >> 12, LinesFormatsDiv255(191 * 255) >> 4);
  EXPECT_EQ(At(20, 6) >> 12, 64 >> 4);
  // An anti-aliased dot blends even its full pixels: a translucent colour
  // lets the pixel show through.
  Fill(0xF000);
  m_pkBmp->DrawDot(10, 20, 0.5f, 0x80F0, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(At(10, 20), ARGB4444::Blend(0xF000, 0x80F0, 255));
  EXPECT_NE(At(10, 20), 0x80F0);
}

// ARGB32 and RGB32 run the same walks: every pixel operation, recorded with
// its pixel and weight, is the same for the same lines; only the arithmetic
// behind the operations differs.
typedef std::vector<std::tuple<char, long, int>> OpLog;
OpLog g_kOps;
const void *g_pvBase = nullptr;

template <class A>
struct Recording : A {
  typedef typename A::Pixel Pixel;
  typedef typename A::Offset Offset;
  static long Index(const Pixel *p) {
    return static_cast<long>((reinterpret_cast<const uint8_t *>(p) - static_cast<const uint8_t *>(g_pvBase)) / 4);
  }
  static void PutPixel(Offset p, Pixel c) {
    g_kOps.emplace_back('p', Index(p), 0);
    A::PutPixel(p, c);
  }
  static void PutSpan(Offset &rp, Pixel c, Zov_Int n) {
    g_kOps.emplace_back('s', Index(rp), n);
    A::PutSpan(rp, c, n);
  }
  static void BlendPixelSrcAlpha(Offset p, Pixel c, Zov_UByte a) {
    g_kOps.emplace_back('b', Index(p), a);
    A::BlendPixelSrcAlpha(p, c, a);
  }
};

class LineFormatRecords : public LineFormatTest<ARGB32> {};

TEST_F(LineFormatRecords, ArgbAndRgbWalkTheSameOctantsAndSpans) {
  typedef Zelm_Linedraw<unsigned int, unsigned int *, Recording<Zelm_PixelARGB32_Access>, true> LA;
  typedef Zelm_Linedraw<unsigned int, unsigned int *, Recording<Zelm_PixelRGB32_Access>, false> LR;
  UsePattern(9, 0.3f);
  m_pkBmp->SetCliprect(4, 3, 57, 42);
  g_pvBase = m_pkBmp->m_pkData;
  std::mt19937 kRng(77);
  std::uniform_real_distribution<float> kX(-20.0f, 80.0f), kWd(0.0f, 12.0f);
  // (Round caps are dots, compared below.)
  const Zov_Flag aFlags[] = {0,
                             LINES_FORMATS_AA,
                             LINES_FORMATS_HQ,
                             PATTERN,
                             PATTERN | LINES_FORMATS_AA,
                             PATTERN | LINES_FORMATS_HQ,
                             LINES_FORMATS_AA | LINES_FORMATS_HQ,
                             LINES_FORMATS_NOCLIP | LINES_FORMATS_AA,
                             LINES_FORMATS_NOCLIP | LINES_FORMATS_HQ};
  size_t uiOps = 0;
  for (int i = 0; i < 300; ++i) {
    const Zelm_Vector2 kA(kX(kRng), kX(kRng)), kB(kX(kRng), kX(kRng));
    const float w0 = i % 3 ? kWd(kRng) : 1.0f, w1 = i % 4 ? w0 : kWd(kRng);
    const Zov_Flag f = aFlags[i % 9];
    const float fOffset = m_pkScreen->RenderState.GetValue(Zelm_RenderState::LINEPATTERNOFFSET);
    g_kOps.clear();
    LA::DrawLine(m_pkBmp, kA, kB, 0x80FF8040u, f, w0, w1);
    const OpLog kArgb = g_kOps;
    m_pkScreen->RenderState.Set(Zelm_RenderState::LINEPATTERNOFFSET, fOffset);
    g_kOps.clear();
    LR::DrawLine(m_pkBmp, kA, kB, 0x80FF8040u, f, w0, w1);
    ASSERT_TRUE(g_kOps == kArgb) << i << ": " << kA.x << "," << kA.y << " - " << kB.x << "," << kB.y << " flags " << f;
    uiOps += g_kOps.size();
  }
  EXPECT_GT(uiOps, 20000u);
  // Dots differ exactly where the full coverage is blended or stored.
  g_kOps.clear();
  LA::DrawDot(m_pkBmp, 30, 20, 6, 0x80FF8040u, Zelm_Bitmap::DOT_ANTIALIAS);
  const OpLog kArgb = g_kOps;
  g_kOps.clear();
  LR::DrawDot(m_pkBmp, 30, 20, 6, 0x80FF8040u, Zelm_Bitmap::DOT_ANTIALIAS);
  std::set<long> kA, kR;
  for (const auto &t : kArgb) kA.insert(std::get<1>(t));
  for (const auto &t : g_kOps) {
    if (std::get<0>(t) == 's')
      for (int n = 0; n < std::get<2>(t); ++n) kR.insert(std::get<1>(t) + n);
    else
      kR.insert(std::get<1>(t));
  }
  EXPECT_EQ(kA, kR);
  EXPECT_TRUE(std::any_of(g_kOps.begin(), g_kOps.end(), [](const auto &t) { return std::get<0>(t) == 's'; }));
  EXPECT_TRUE(std::none_of(kArgb.begin(), kArgb.end(), [](const auto &t) { return std::get<0>(t) != 'b'; }));
}

}  // namespace
