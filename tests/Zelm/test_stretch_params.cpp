// Geometry of the stretch blits: 16.16 sample start, steps and the visible
// part after clipping, for the worked cases of shrinking, enlarging, equal
// sizes, single pixels, clipping and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

#include "ZelmTestBitmap.h"
#include "Zelm_Bitmap.h"
#include "Zelm_StretchBlitParam.h"

namespace {

const Zov_Flag NEAR = 0;
const Zov_Flag BILIN = Zelm_Bitmap::BLIT_BILINEAR;

// A bitmap without screen and without pixels: enough for geometry.
std::unique_ptr<ZelmTestBitmap> StretchParamsGeometry(Zov_UInt uiWidth, Zov_UInt uiHeight) {
  return std::unique_ptr<ZelmTestBitmap>(
      new ZelmTestBitmap(nullptr, Zelm::BM_RGB565, uiWidth, uiHeight, Zelm::BBT_RAM, nullptr, nullptr, 0));
}

struct Out {
  Zov_Fixed src_left, src_top, src_right, src_bottom, dst_left, dst_top, dst_right, dst_bottom, dx, dy;
  Zov_Int iWidth, iHeight;
};

struct StretchParamsCase {
  const char* acName;
  // Source bitmap 100 x 60 unless given; alpha bitmap size (0: none).
  Zov_UInt uiSrcBmpW, uiSrcBmpH, uiAlphaW, uiAlphaH;
  Zov_UInt uiSW, uiSH;
  Zov_Int iSX, iSY;
  Zov_UInt uiDW, uiDH;
  Zov_Int iDX, iDY;
  Zov_Flag ulFlags;
  bool bResult;
  Out kOut;  // checked only for a true result
};

bool Calc(const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkAlpha, const Zelm_Bitmap* pkDest, Zov_UInt uiSW,
          Zov_UInt uiSH, Zov_Int iSX, Zov_Int iSY, Zov_UInt uiDW, Zov_UInt uiDH, Zov_Int iDX, Zov_Int iDY,
          Zov_Flag ulFlags, Out& o) {
  return Zelm_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDest, uiSW, uiSH, iSX, iSY, uiDW, uiDH, iDX, iDY,
                                           ulFlags, o.src_left, o.src_top, o.src_right, o.src_bottom, o.dst_left,
                                           o.dst_top, o.dst_right, o.dst_bottom, o.dx, o.dy, o.iWidth, o.iHeight);
}

// Destination 200 x 100, clip rectangle (10, 5)-(150, 80).
TEST(ZelmStretchParams, Cases) {
  const Zov_Fixed F = 0x10000;
  const StretchParamsCase akCases[] = {
      // 100 onto 10: step 10.0, samples at 0, 10, ..., 90. 1 row onto 1.
      {"shrink nearest", 100, 60, 0, 0, 100, 1, 0, 0, 10, 1, 20, 10, NEAR, true,
       {0, 0, 99 * F, 0, 20 * F, 10 * F, 29 * F, 10 * F, 0xA0000, F, 10, 1}},
      // 3 onto 7: step floor(196608 / 7) = 28086, remainder 6 to the start.
      {"enlarge nearest", 100, 60, 0, 0, 3, 2, 4, 7, 7, 8, 20, 10, NEAR, true,
       {4 * F + 6, 7 * F + 0, 6 * F, 8 * F, 20 * F, 10 * F, 26 * F, 17 * F, 28086, 0x4000, 7, 8}},
      // 4 onto 2 bilinear: start 0.5, step 2.0: samples 0.5 and 2.5.
      {"shrink bilinear", 100, 60, 0, 0, 4, 4, 10, 20, 2, 2, 20, 10, BILIN, true,
       {10 * F + 0x8000, 20 * F + 0x8000, 13 * F, 23 * F, 20 * F, 10 * F, 21 * F, 11 * F, 0x20000, 0x20000, 2, 2}},
      // 2 onto 4 bilinear: step floor(65536 / 3) - 1; last sample 65532.
      {"enlarge bilinear", 100, 60, 0, 0, 2, 2, 0, 0, 4, 4, 20, 10, BILIN, true,
       {0, 0, F, F, 20 * F, 10 * F, 23 * F, 13 * F, 21844, 21844, 4, 4}},
      {"equal bilinear", 100, 60, 0, 0, 5, 5, 1, 1, 5, 5, 20, 10, BILIN, true,
       {F, F, 5 * F, 5 * F, 20 * F, 10 * F, 24 * F, 14 * F, 0xFFFF, 0xFFFF, 5, 5}},
      {"equal nearest", 100, 60, 0, 0, 5, 5, 1, 1, 5, 5, 20, 10, NEAR, true,
       {F, F, 5 * F, 5 * F, 20 * F, 10 * F, 24 * F, 14 * F, F, F, 5, 5}},
      // Bilinear onto one column: no step, the single column samples iSrcX.
      {"bilinear one column", 100, 60, 0, 0, 8, 4, 3, 0, 1, 4, 20, 10, BILIN, true,
       {3 * F, 0, 10 * F, 3 * F, 20 * F, 10 * F, 20 * F, 13 * F, 0, 0xFFFF, 1, 4}},
      // One source pixel onto 5: every sample in that pixel; bilinear falls
      // back to nearest for a one-pixel source.
      {"one pixel nearest", 100, 60, 0, 0, 1, 1, 7, 8, 5, 5, 20, 10, NEAR, true,
       {7 * F + 1, 8 * F + 1, 7 * F, 8 * F, 20 * F, 10 * F, 24 * F, 14 * F, 13107, 13107, 5, 5}},
      {"one pixel bilinear asked", 100, 60, 0, 0, 1, 1, 7, 8, 5, 5, 20, 10, BILIN, true,
       {7 * F + 1, 8 * F + 1, 7 * F, 8 * F, 20 * F, 10 * F, 24 * F, 14 * F, 13107, 13107, 5, 5}},
      {"one pixel onto one", 100, 60, 0, 0, 1, 1, 7, 8, 1, 1, 150, 80, NEAR, true,
       {7 * F, 8 * F, 7 * F, 8 * F, 150 * F, 80 * F, 150 * F, 80 * F, F, F, 1, 1}},
      // Half outside the left clip edge (10): 6 columns hidden, the start
      // advances by exactly 6 steps; 3 rows above the top edge (5).
      {"clipped left and top", 100, 60, 0, 0, 3, 2, 0, 0, 12, 8, 4, 2, NEAR, true,
       {6 * 16384, 3 * 0x4000, 2 * F, F, 10 * F, 5 * F, 15 * F, 9 * F, 16384, 0x4000, 6, 5}},
      // Past the right (150) and bottom (80) edges: the far source positions
      // move back by the hidden pixels times the step.
      {"clipped right and bottom", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, 147, 77, BILIN, true,
       {0, 0, 3 * F - 4 * 28085, 3 * F - 4 * 28085, 147 * F, 77 * F, 150 * F, 80 * F, 28085, 28085, 4, 4}},
      {"wholly left of the clip", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, 2, 10, NEAR, false, {}},
      {"wholly below the clip", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, 20, 81, NEAR, false, {}},
      {"touching the clip corner", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, 150, 80, NEAR, true,
       {0, 0, 3 * F - 7 * 0x8000, 3 * F - 7 * 0x8000, 150 * F, 80 * F, 150 * F, 80 * F, F / 2, F / 2, 1, 1}},
      // No clipping on the source side.
      {"source one past the width", 100, 60, 0, 0, 10, 4, 91, 0, 20, 8, 20, 10, NEAR, false, {}},
      {"source one past the height", 100, 60, 0, 0, 10, 4, 0, 57, 20, 8, 20, 10, NEAR, false, {}},
      {"source at the far edge", 100, 60, 0, 0, 10, 4, 90, 56, 20, 8, 20, 10, NEAR, true,
       {90 * F, 56 * F, 99 * F, 59 * F, 20 * F, 10 * F, 39 * F, 17 * F, 0x8000, 0x8000, 20, 8}},
      {"source left of the bitmap", 100, 60, 0, 0, 10, 4, -1, 0, 20, 8, 20, 10, NEAR, false, {}},
      {"alpha one row short", 100, 60, 10, 3, 10, 4, 0, 0, 20, 8, 20, 10, NEAR, false, {}},
      {"alpha one column short", 100, 60, 9, 4, 10, 4, 0, 0, 20, 8, 20, 10, NEAR, false, {}},
      {"alpha just big enough", 100, 60, 10, 4, 10, 4, 0, 0, 20, 8, 20, 10, NEAR, true,
       {0, 0, 9 * F, 3 * F, 20 * F, 10 * F, 39 * F, 17 * F, 0x8000, 0x8000, 20, 8}},
      // Zero sizes: nothing, and no division by zero on the way.
      {"destination width 0", 100, 60, 0, 0, 10, 4, 0, 0, 0, 8, 20, 10, NEAR, false, {}},
      {"destination height 0", 100, 60, 0, 0, 10, 4, 0, 0, 8, 0, 20, 10, BILIN, false, {}},
      {"source width 0", 100, 60, 0, 0, 0, 4, 0, 0, 8, 8, 20, 10, NEAR, false, {}},
      {"source height 0", 100, 60, 0, 0, 4, 0, 0, 0, 8, 8, 20, 10, BILIN, false, {}},
      // Out of the 16.16 range.
      {"destination x huge", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, 40000, 10, NEAR, false, {}},
      {"destination x very negative", 100, 60, 0, 0, 4, 4, 0, 0, 8, 8, -32768, 10, NEAR, false, {}},
      {"destination far edge too far", 100, 60, 0, 0, 4, 4, 0, 0, 100, 8, 32700, 10, NEAR, false, {}},
      {"destination width huge", 100, 60, 0, 0, 4, 4, 0, 0, 0x80000000u, 8, 0, 10, NEAR, false, {}},
      {"destination width 32768", 100, 60, 0, 0, 4, 4, 0, 0, 32768, 8, -100, 10, NEAR, false, {}},
      {"source width huge", 100, 60, 0, 0, 0xFFFFFFFFu, 4, 0, 0, 8, 8, 20, 10, NEAR, false, {}},
      {"source x negative from unsigned", 100, 60, 0, 0, 4, 4, static_cast<Zov_Int>(0x80000000u), 0, 8, 8, 20,
       10, NEAR, false, {}},
      // Large but representable: a far-away destination still clips.
      {"destination far left", 100, 60, 0, 0, 4, 4, 0, 0, 32000, 8, -31900, 10, NEAR, true,
       {6144 + 31910 * 8, 0, 3 * F, 3 * F, 10 * F, 10 * F, 99 * F, 17 * F, 8, 0x8000, 90, 8}},
  };
  auto kDest = StretchParamsGeometry(200, 100);
  kDest->SetCliprect(10, 5, 150, 80);
  for (const StretchParamsCase& c : akCases) {
    SCOPED_TRACE(c.acName);
    auto kSrc = StretchParamsGeometry(c.uiSrcBmpW, c.uiSrcBmpH);
    std::unique_ptr<ZelmTestBitmap> kAlpha;
    if (c.uiAlphaW) kAlpha = StretchParamsGeometry(c.uiAlphaW, c.uiAlphaH);
    Out o{};
    const bool bResult = Calc(kSrc.get(), kAlpha.get(), kDest.get(), c.uiSW, c.uiSH, c.iSX, c.iSY, c.uiDW, c.uiDH,
                              c.iDX, c.iDY, c.ulFlags, o);
    ASSERT_EQ(bResult, c.bResult);
    if (!bResult) continue;
    EXPECT_EQ(o.dx, c.kOut.dx);
    EXPECT_EQ(o.dy, c.kOut.dy);
    EXPECT_EQ(o.src_left, c.kOut.src_left);
    EXPECT_EQ(o.src_top, c.kOut.src_top);
    EXPECT_EQ(o.src_right, c.kOut.src_right);
    EXPECT_EQ(o.src_bottom, c.kOut.src_bottom);
    EXPECT_EQ(o.dst_left, c.kOut.dst_left);
    EXPECT_EQ(o.dst_top, c.kOut.dst_top);
    EXPECT_EQ(o.dst_right, c.kOut.dst_right);
    EXPECT_EQ(o.dst_bottom, c.kOut.dst_bottom);
    EXPECT_EQ(o.iWidth, c.kOut.iWidth);
    EXPECT_EQ(o.iHeight, c.kOut.iHeight);
  }
}

// The last sample of an unclipped stretch: nearest lands one step short of
// the far edge, bilinear keeps its right neighbour inside the rectangle.
TEST(ZelmStretchParams, LastSampleStaysInsideTheSourceRectangle) {
  auto kSrc = StretchParamsGeometry(400, 400);
  auto kDest = StretchParamsGeometry(2000, 2000);
  std::mt19937 kRng(115);
  for (int i = 0; i < 2000; ++i) {
    const Zov_UInt S = 1 + kRng() % 300, D = 1 + kRng() % 1500;
    const Zov_Int iSX = static_cast<Zov_Int>(kRng() % 50);
    const bool bBilinear = (i & 1) != 0;
    Out o{};
    ASSERT_TRUE(Calc(kSrc.get(), nullptr, kDest.get(), S, S, iSX, iSX, D, D, 0, 0, bBilinear ? BILIN : NEAR, o));
    const int64_t lLast = static_cast<int64_t>(o.src_left) + static_cast<int64_t>(D - 1) * o.dx;
    const int64_t lFarEdge = static_cast<int64_t>(iSX + S) * 65536;
    if (!bBilinear || S == 1) {
      EXPECT_EQ(lLast, lFarEdge - o.dx) << S << " onto " << D;
    } else {
      EXPECT_GE(o.src_left, iSX * 65536);
      EXPECT_LT(lLast, lFarEdge - 65536) << S << " onto " << D;  // right neighbour <= iSX + S - 1
      // Close to the exact ratio: within one unit (enlarging) or the
      // truncations of the two divisions (shrinking).
      const double dExact = D == 1 ? 0.0
                                   : (S > D ? ((S - 1) * 65536.0 - 2 * (o.src_left - iSX * 65536)) / (D - 1)
                                            : (S - 1) * 65536.0 / (D - 1) - 1);
      EXPECT_NEAR(o.dx, dExact, 1.0) << S << " onto " << D;
    }
  }
}

// A clipped stretch samples exactly where the unclipped one does over the
// visible part.
TEST(ZelmStretchParams, ClippingKeepsTheSamplePositions) {
  auto kSrc = StretchParamsGeometry(64, 64);
  auto kFull = StretchParamsGeometry(300, 300);
  auto kClipped = StretchParamsGeometry(300, 300);
  std::mt19937 kRng(1150);
  for (int i = 0; i < 500; ++i) {
    const Zov_UInt S = 2 + kRng() % 60, D = 1 + kRng() % 200;
    const Zov_Int iDX = static_cast<Zov_Int>(kRng() % 100), iDY = static_cast<Zov_Int>(kRng() % 100);
    const Zov_UInt uiMinX = kRng() % 150, uiMinY = kRng() % 150;
    kClipped->SetCliprect(uiMinX, uiMinY, uiMinX + kRng() % 150, uiMinY + kRng() % 150);
    const Zov_Flag ulFlags = (i & 1) ? BILIN : NEAR;
    Out f{}, c{};
    ASSERT_TRUE(Calc(kSrc.get(), nullptr, kFull.get(), S, S, 0, 0, D, D, iDX, iDY, ulFlags, f));
    if (!Calc(kSrc.get(), nullptr, kClipped.get(), S, S, 0, 0, D, D, iDX, iDY, ulFlags, c)) {
      const bool bMisses = iDX + static_cast<Zov_Int>(D) <= static_cast<Zov_Int>(kClipped->GetClipMinX()) ||
                           iDX > static_cast<Zov_Int>(kClipped->GetClipMaxX()) ||
                           iDY + static_cast<Zov_Int>(D) <= static_cast<Zov_Int>(kClipped->GetClipMinY()) ||
                           iDY > static_cast<Zov_Int>(kClipped->GetClipMaxY());
      EXPECT_TRUE(bMisses);
      continue;
    }
    const Zov_Int iSkipX = (c.dst_left - f.dst_left) >> 16, iSkipY = (c.dst_top - f.dst_top) >> 16;
    EXPECT_EQ(c.dx, f.dx);
    EXPECT_EQ(c.src_left, f.src_left + iSkipX * f.dx);
    EXPECT_EQ(c.src_top, f.src_top + iSkipY * f.dy);
    EXPECT_EQ(c.dst_left >> 16, std::max<Zov_Int>(iDX, kClipped->GetClipMinX()));
    EXPECT_EQ((c.dst_right >> 16) + 1,
              std::min<Zov_Int>(iDX + static_cast<Zov_Int>(D), kClipped->GetClipMaxX() + 1));
    EXPECT_EQ(c.iWidth, ((c.dst_right - c.dst_left) >> 16) + 1);
  }
}

// A clip rectangle reaching past the destination's pixels (the fields are
// public) is limited to them; a destination without pixels draws nothing.
TEST(ZelmStretchParams, ClipBeyondTheBitmapIsLimitedToIt) {
  auto kSrc = StretchParamsGeometry(8, 8);
  auto kDest = StretchParamsGeometry(20, 10);
  kDest->m_uiClipMaxX = 1000;
  kDest->m_uiClipMaxY = 0xFFFFFFFFu;
  Out o{};
  ASSERT_TRUE(Calc(kSrc.get(), nullptr, kDest.get(), 8, 8, 0, 0, 40, 40, 0, 0, NEAR, o));
  EXPECT_EQ(o.iWidth, 20);
  EXPECT_EQ(o.iHeight, 10);
  auto kEmpty = StretchParamsGeometry(0, 0);
  EXPECT_FALSE(Calc(kSrc.get(), nullptr, kEmpty.get(), 8, 8, 0, 0, 4, 4, 0, 0, NEAR, o));
  EXPECT_FALSE(Calc(nullptr, nullptr, kDest.get(), 8, 8, 0, 0, 4, 4, 0, 0, NEAR, o));
}

}  // namespace
