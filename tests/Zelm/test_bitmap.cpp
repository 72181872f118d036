/*
 * Checks how Zelm bitmaps clip blit and fill rectangles, including sums that wrap in 32 bits and a
 * randomized comparison against a 64-bit model. It also checks view setup, projection and
 * back-projection, colour and palette helpers, debug-text pen layout and measurement, and state
 * reads on a bitmap without a screen. Every test builds its bitmaps through NewBitmap and calls
 * Release on each before returning. Tests that pass a CallLog read back the text lines the test
 * bitmap records for each logged call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

#include "ZelmTestBitmap.h"
#include "Zelm_Bitmap.h"
#include "Zelm_DebugFont.h"

namespace {

// A bitmap without screen and without pixels: enough for geometry.
ZelmTestBitmap* NewBitmap(Zov_UInt uiWidth, Zov_UInt uiHeight, ZelmTestBitmap::CallLog* pkLog = nullptr) {
  // The caller owns the returned bitmap and must call Release on it. When pkLog is given, logged
  // calls append lines such as "#0 DrawDot ..." to it.
  return new ZelmTestBitmap(nullptr, Zelm::BM_RGB565, uiWidth, uiHeight, Zelm::BBT_RAM, nullptr, pkLog, 0);
}

// The first group of fields is the input rectangle. ClipBlitrect rewrites that rectangle through
// references, so the uiOut and iOut fields are the values those variables must hold afterwards.
struct BlitCase {
  const char* acName;
  Zov_UInt uiW, uiH, uiSrcX, uiSrcY;
  Zov_Int iDstX, iDstY;
  bool bResult;
  Zov_UInt uiOutW, uiOutH, uiOutSrcX, uiOutSrcY;
  Zov_Int iOutDstX, iOutDstY;
};

// Destination 100 x 50 with the default clip, source 20 x 20.
TEST(ZelmBitmapClip, BlitRectangleCases) {
  // Worked rows: "top left outside" at (-5, -5) loses 5 columns and 5 rows, so the size becomes 15
  // x 15, the source offset moves to (5, 5) and the destination to (0, 0). "touching the right
  // edge" starts at x 100, one past clip max 99, and comes back true with width 0. "huge size" is
  // cut by the 20 x 20 source, not by the wrapped sum. Every refused row expects the size to be 0
  // x 0.
  const BlitCase akCases[] = {
      {"inside", 20, 20, 0, 0, 10, 10, true, 20, 20, 0, 0, 10, 10},
      {"top left outside", 20, 20, 0, 0, -5, -5, true, 15, 15, 5, 5, 0, 0},
      {"bottom right outside", 20, 20, 0, 0, 90, 40, true, 10, 10, 0, 0, 90, 40},
      {"source rest only", 20, 20, 15, 12, 0, 0, true, 5, 8, 15, 12, 0, 0},
      {"touching the right edge", 20, 20, 0, 0, 100, 10, true, 0, 20, 0, 0, 100, 10},
      {"wholly right", 20, 20, 0, 0, 101, 10, false, 0, 0, 0, 0, 101, 10},
      {"wholly left", 20, 20, 0, 0, -21, 0, false, 0, 0, 0, 0, -21, 0},
      {"source offset at the source width", 5, 5, 20, 0, 0, 0, false, 0, 0, 20, 0, 0, 0},
      {"source offset at the source height", 5, 5, 0, 20, 0, 0, false, 0, 0, 0, 20, 0, 0},
      {"empty", 0, 0, 3, 3, 10, 10, true, 0, 0, 3, 3, 10, 10},
      // Hostile values: sums that wrap in 32 bits.
      {"huge size", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0, true, 20, 20, 0, 0, 0, 0},
      {"huge source offset", 5, 5, 0xFFFFFFF0u, 0, 0, 0, false, 0, 0, 0xFFFFFFF0u, 0, 0, 0},
      {"most negative destination", 0xFFFFFFFFu, 20, 0, 0, INT_MIN, 0, false, 0, 0, 0, 0, INT_MIN, 0},
      {"most positive destination", 20, 20, 0, 0, INT_MAX, INT_MAX, false, 0, 0, 0, 0, INT_MAX, INT_MAX},
  };
  ZelmTestBitmap* pkDst = NewBitmap(100, 50);
  ZelmTestBitmap* pkSrc = NewBitmap(20, 20);
  for (const BlitCase& c : akCases) {
    // The case values are copied into locals because ClipBlitrect overwrites its arguments.
    Zov_UInt w = c.uiW, h = c.uiH, sx = c.uiSrcX, sy = c.uiSrcY;
    Zov_Int dx = c.iDstX, dy = c.iDstY;
    EXPECT_EQ(pkDst->ClipBlitrect(pkSrc, w, h, sx, sy, dx, dy), c.bResult) << c.acName;
    EXPECT_EQ(w, c.uiOutW) << c.acName;
    EXPECT_EQ(h, c.uiOutH) << c.acName;
    // Offsets are pinned only when the blit goes ahead. On refusal only the size is checked.
    if (c.bResult) {
      EXPECT_EQ(sx, c.uiOutSrcX) << c.acName;
      EXPECT_EQ(sy, c.uiOutSrcY) << c.acName;
      EXPECT_EQ(dx, c.iOutDstX) << c.acName;
      EXPECT_EQ(dy, c.iOutDstY) << c.acName;
    }
  }
  Zov_UInt w = 5, h = 5, sx = 0, sy = 0;
  Zov_Int dx = 0, dy = 0;
  // A null source is refused even for a rectangle that lies wholly inside the destination.
  EXPECT_FALSE(pkDst->ClipBlitrect(nullptr, w, h, sx, sy, dx, dy));
  pkDst->Release();
  pkSrc->Release();
}

// Unlike the blit cases, every fill row pins all four outputs, and refused rows expect them
// unchanged. "top left outside" 30 x 30 at (-10, -20) loses 10 columns and 20 rows, giving 20 x 10
// at (0, 0). In "most negative corner", INT_MIN plus 0xFFFFFFFF reaches INT_MAX - 1 in 64 bits, so
// the fill spans the whole width of 100 from 0. A width of 0 at x 5 is accepted, but the same
// width at the clip minimum 0 is refused.
TEST(ZelmBitmapClip, FillRectangleCases) {
  const struct {
    const char* acName;
    Zov_UInt uiW, uiH;
    Zov_Int iX, iY;
    bool bResult;
    Zov_UInt uiOutW, uiOutH;
    Zov_Int iOutX, iOutY;
  } akCases[] = {
      {"inside", 30, 20, 10, 10, true, 30, 20, 10, 10},
      {"right part outside", 30, 5, 90, 0, true, 10, 5, 90, 0},
      {"right of the clip", 30, 5, 100, 0, false, 30, 5, 100, 0},
      {"top left outside", 30, 30, -10, -20, true, 20, 10, 0, 0},
      {"wholly left", 10, 10, -10, 0, false, 10, 10, -10, 0},
      {"covering all", 1000, 1000, -500, -500, true, 100, 50, 0, 0},
      {"empty right of the minimum", 0, 5, 5, 5, true, 0, 5, 5, 5},
      {"empty at the minimum", 0, 5, 0, 5, false, 0, 5, 0, 5},
      {"huge size from negative", 0xFFFFFFFFu, 0xFFFFFFFFu, -5, -5, true, 100, 50, 0, 0},
      {"most negative corner", 0xFFFFFFFFu, 10, INT_MIN, 0, true, 100, 10, 0, 0},
      {"most negative, short", 100, 10, INT_MIN, 0, false, 100, 10, INT_MIN, 0},
      {"most positive corner", 10, 10, INT_MAX, 0, false, 10, 10, INT_MAX, 0},
  };
  ZelmTestBitmap* pkDst = NewBitmap(100, 50);
  for (const auto& c : akCases) {
    Zov_UInt w = c.uiW, h = c.uiH;
    Zov_Int x = c.iX, y = c.iY;
    EXPECT_EQ(pkDst->ClipFillrect(w, h, x, y), c.bResult) << c.acName;
    EXPECT_EQ(w, c.uiOutW) << c.acName;
    EXPECT_EQ(h, c.uiOutH) << c.acName;
    EXPECT_EQ(x, c.iOutX) << c.acName;
    EXPECT_EQ(y, c.iOutY) << c.acName;
  }
  pkDst->Release();
}

// Independent model of both clips, per axis: the destination positions that
// lie inside the clip edges (and, for a blit, read an existing source pixel).
struct Span {
  // Empty whenever lFirst >= lEnd, including a negative lEnd.
  int64_t lFirst, lEnd;  // offsets into the requested run, [first, end)
};
// Works in 64 bits so nothing wraps. lFirst counts the leading positions left of lMin. lEnd is the
// smallest of the requested length, the source pixels left after lSrc, and the distance to lMax +
// 1. Example: lDst -5, lLen 20, lSrc 0, lSrcSize 20, clip 0..99 gives first 5 and end min(20, 20,
// 104) = 20, so 15 positions.
Span BlitSpan(int64_t lDst, int64_t lLen, int64_t lSrc, int64_t lSrcSize, int64_t lMin, int64_t lMax) {
  Span s;
  s.lFirst = std::max<int64_t>(0, lMin - lDst);
  s.lEnd = std::min({lLen, lSrcSize - lSrc, lMax + 1 - lDst});
  return s;
}

TEST(ZelmBitmapClip, RandomRectanglesMatchAModel) {
  // A fixed seed makes a failure reproducible from the reported round number.
  std::mt19937 kRng(12345);
  auto Pick = [&](int64_t lLo, int64_t lHi) { return std::uniform_int_distribution<int64_t>(lLo, lHi)(kRng); };
  // Offsets near the 32-bit limits as well as small ones.
  auto PickOffset = [&]() -> Zov_Int {
    // One offset in four is near INT_MIN, one in four is near INT_MAX, and the other half fall
    // around the bitmap.
    switch (Pick(0, 3)) {
      case 0: return static_cast<Zov_Int>(Pick(INT_MIN, INT_MIN + 100));
      case 1: return static_cast<Zov_Int>(Pick(INT_MAX - 100, INT_MAX));
      default: return static_cast<Zov_Int>(Pick(-40, 60));
    }
  };
  auto PickSize = [&]() -> Zov_UInt {
    // One size in five lies within 255 of 0xFFFFFFFF, so position plus size wraps in 32 bits.
    return Pick(0, 4) == 0 ? static_cast<Zov_UInt>(Pick(0xFFFFFF00u, 0xFFFFFFFFu)) : static_cast<Zov_UInt>(Pick(0, 40));
  };
  for (int iRound = 0; iRound < 20000; ++iRound) {
    const Zov_UInt uiDstW = static_cast<Zov_UInt>(Pick(1, 40)), uiDstH = static_cast<Zov_UInt>(Pick(1, 40));
    ZelmTestBitmap* pkDst = NewBitmap(uiDstW, uiDstH);
    // Values up to 45 may exceed a bitmap of at most 40 and may give min > max. The model
    // therefore reads the clip back after the bitmap has clamped it.
    pkDst->SetCliprect(static_cast<Zov_UInt>(Pick(0, 45)), static_cast<Zov_UInt>(Pick(0, 45)),
                       static_cast<Zov_UInt>(Pick(0, 45)), static_cast<Zov_UInt>(Pick(0, 45)));
    const int64_t lMinX = pkDst->GetClipMinX(), lMaxX = pkDst->GetClipMaxX();
    const int64_t lMinY = pkDst->GetClipMinY(), lMaxY = pkDst->GetClipMaxY();

    // Blit.
    ZelmTestBitmap* pkSrc = NewBitmap(static_cast<Zov_UInt>(Pick(1, 30)), static_cast<Zov_UInt>(Pick(1, 30)));
    Zov_UInt w = PickSize(), h = PickSize();
    // One source x in ten is 0xFFFFFFFF, past any source width.
    Zov_UInt sx = Pick(0, 9) == 0 ? 0xFFFFFFFFu : static_cast<Zov_UInt>(Pick(0, 32));
    Zov_UInt sy = static_cast<Zov_UInt>(Pick(0, 32));
    Zov_Int dx = PickOffset(), dy = PickOffset();
    const Zov_UInt w0 = w, h0 = h, sx0 = sx, sy0 = sy;
    const Zov_Int dx0 = dx, dy0 = dy;
    const bool bBlit = pkDst->ClipBlitrect(pkSrc, w, h, sx, sy, dx, dy);
    // An offset at or past the source size leaves no source pixel to read.
    const bool bSrcOk = sx0 < pkSrc->GetWidth() && sy0 < pkSrc->GetHeight();
    const Span kX = BlitSpan(dx0, w0, sx0, pkSrc->GetWidth(), lMinX, lMaxX);
    const Span kY = BlitSpan(dy0, h0, sy0, pkSrc->GetHeight(), lMinY, lMaxY);
    // When the model finds something to draw, the clipper must accept and return exactly that
    // span. The size is end minus first, and source and destination both advance by first.
    if (bSrcOk && kX.lFirst < kX.lEnd && kY.lFirst < kY.lEnd) {
      ASSERT_TRUE(bBlit) << "round " << iRound;
      EXPECT_EQ(w, kX.lEnd - kX.lFirst) << "round " << iRound;
      EXPECT_EQ(h, kY.lEnd - kY.lFirst) << "round " << iRound;
      EXPECT_EQ(sx, sx0 + kX.lFirst) << "round " << iRound;
      EXPECT_EQ(sy, sy0 + kY.lFirst) << "round " << iRound;
      EXPECT_EQ(dx, dx0 + kX.lFirst) << "round " << iRound;
      EXPECT_EQ(dy, dy0 + kY.lFirst) << "round " << iRound;
    } else {
      // Nothing to draw: either refused or an empty rectangle.
      EXPECT_TRUE(!bBlit || w == 0 || h == 0) << "round " << iRound;
    }

    // Fill.
    Zov_UInt fw = PickSize(), fh = PickSize();
    Zov_Int fx = PickOffset(), fy = PickOffset();
    // The last covered pixel is x + w - 1, computed in 64 bits. With w 0 the last pixel lies left
    // of the first, so the model treats the fill as empty.
    const int64_t lX0 = std::max<int64_t>(fx, lMinX), lX1 = std::min<int64_t>(int64_t(fx) + fw - 1, lMaxX);
    const int64_t lY0 = std::max<int64_t>(fy, lMinY), lY1 = std::min<int64_t>(int64_t(fy) + fh - 1, lMaxY);
    const bool bFill = pkDst->ClipFillrect(fw, fh, fx, fy);
    // As with the blit, an empty result may come back either refused or as a zero-size rectangle.
    if (lX0 <= lX1 && lY0 <= lY1) {
      ASSERT_TRUE(bFill) << "round " << iRound;
      EXPECT_EQ(fx, lX0);
      EXPECT_EQ(fy, lY0);
      EXPECT_EQ(fw, lX1 - lX0 + 1);
      EXPECT_EQ(fh, lY1 - lY0 + 1);
    } else {
      EXPECT_TRUE(!bFill || fw == 0 || fh == 0) << "round " << iRound;
    }
    pkSrc->Release();
    pkDst->Release();
  }
}

// The default clip is the whole bitmap. A maximum past the bitmap is cut to width - 1 and height -
// 1, and a minimum x of 200 is also cut to 99, leaving a one-column clip. A y maximum of 20 lies
// inside, so it stays.
TEST(ZelmBitmapClip, CliprectIsClampedToTheBitmap) {
  ZelmTestBitmap* pkBitmap = NewBitmap(100, 50);
  EXPECT_EQ(pkBitmap->GetClipMaxX(), 99u);
  EXPECT_EQ(pkBitmap->GetClipMaxY(), 49u);
  pkBitmap->SetCliprect(10, 10, 500, 500);
  EXPECT_EQ(pkBitmap->GetClipMinX(), 10u);
  EXPECT_EQ(pkBitmap->GetClipMinY(), 10u);
  EXPECT_EQ(pkBitmap->GetClipMaxX(), 99u);
  EXPECT_EQ(pkBitmap->GetClipMaxY(), 49u);
  pkBitmap->SetCliprect(200, 0, 150, 20);
  EXPECT_EQ(pkBitmap->GetClipMinX(), 99u);
  EXPECT_EQ(pkBitmap->GetClipMaxX(), 99u);
  EXPECT_EQ(pkBitmap->GetClipMinY(), 0u);
  EXPECT_EQ(pkBitmap->GetClipMaxY(), 20u);
  pkBitmap->Release();
}

// A 0 x 0 bitmap has no pixels, so every request must be refused or come back empty.
TEST(ZelmBitmapClip, BitmapWithoutPixelsClipsEverythingAway) {
  ZelmTestBitmap* pkEmpty = NewBitmap(0, 0);
  ZelmTestBitmap* pkSrc = NewBitmap(20, 20);
  for (Zov_Int iPos : {-10, 0, 10}) {
    Zov_UInt w = 20, h = 20, sx = 0, sy = 0;
    Zov_Int dx = iPos, dy = iPos;
    const bool bBlit = pkEmpty->ClipBlitrect(pkSrc, w, h, sx, sy, dx, dy);
    EXPECT_TRUE(!bBlit || w == 0 || h == 0) << iPos;
    Zov_UInt fw = 20, fh = 20;
    Zov_Int fx = iPos, fy = iPos;
    const bool bFill = pkEmpty->ClipFillrect(fw, fh, fx, fy);
    EXPECT_TRUE(!bFill || fw == 0 || fh == 0) << iPos;
  }
  pkEmpty->Release();
  pkSrc->Release();
}

// ---------------------------------------------------------------------------

const float kPi = 3.14159265358979f;

// Defaults are near 2, far 5000, FOV 90, and the centre at half the bitmap size.
TEST(ZelmBitmapView, DefaultViewAndPerspectiveMatrix) {
  ZelmTestBitmap* pkBitmap = NewBitmap(200, 100);
  EXPECT_FLOAT_EQ(pkBitmap->GetViewNear(), 2.0f) << "a near plane below 2 is raised to 2";
  EXPECT_FLOAT_EQ(pkBitmap->GetViewFar(), 5000.0f);
  EXPECT_FLOAT_EQ(pkBitmap->GetViewFOV(), 90.0f);
  EXPECT_EQ(pkBitmap->GetViewCenter(), Zelm_Vector2(100.0f, 50.0f));

  pkBitmap->SetView(1.5f, Zelm_Vector2(2.0f, 3.0f), Zelm_Vector2(7.0f, -4.0f), 10.0f, 800.0f, 60.0f);
  // dH is near times tan(FOV / 2): 10 * tan 30° ≈ 5.774. [0][0] is x scaling times half width over
  // dH, 2 * 100 / 5.774 ≈ 34.64. [1][1] also takes the 1.5 aspect, 3 * 1.5 * 50 / 5.774 ≈ 38.97.
  // [2][2] is 1 / near.
  const double dH = 10.0 * std::tan(60.0 * 0.5 * kPi / 180.0);
  const Zelm_Matrix3& rkM = pkBitmap->GetPrescaleMatrix();
  EXPECT_NEAR(rkM[0][0], 2.0 * 100.0 / dH, 1e-3);
  EXPECT_NEAR(rkM[1][1], 3.0 * 1.5 * 50.0 / dH, 1e-3);
  EXPECT_NEAR(rkM[2][2], 0.1, 1e-7);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (r != c) {
        EXPECT_EQ(rkM[r][c], 0.0f);
      }
    }
  }
  // The centre is half size plus offset: (100 + 7, 50 - 4).
  EXPECT_EQ(pkBitmap->GetViewCenter(), Zelm_Vector2(107.0f, 46.0f));
  EXPECT_EQ(pkBitmap->GetViewScaling(), Zelm_Vector2(2.0f, 3.0f));
  EXPECT_EQ(pkBitmap->GetViewOffset(), Zelm_Vector2(7.0f, -4.0f));

  // The rectangle form maps (-10, -5)-(30, 45) onto the bitmap.
  pkBitmap->SetView(-10.0f, -5.0f, 30.0f, 45.0f);
  // Scaling is bitmap size over rectangle size: 200 / 40 = 5 and 100 / 50 = 2. The offset is minus
  // the rectangle's minimum times that scale: 10 * 5 = 50 and 5 * 2 = 10.
  EXPECT_EQ(pkBitmap->GetViewScaling(), Zelm_Vector2(5.0f, 2.0f));
  EXPECT_EQ(pkBitmap->GetViewOffset(), Zelm_Vector2(50.0f, 10.0f));
  EXPECT_FLOAT_EQ(pkBitmap->GetViewFar(), 1000.0f);
  EXPECT_FLOAT_EQ(pkBitmap->GetAspect(), 1.5f);
  pkBitmap->Release();
}

TEST(ZelmBitmapView, ProjectionRefusesPointsOutsideTheDepthRange) {
  ZelmTestBitmap* pkBitmap = NewBitmap(100, 50);
  pkBitmap->SetView(1.0f, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 0.5f, 100.0f, 90.0f);
  EXPECT_FLOAT_EQ(pkBitmap->GetViewNear(), 2.0f);
  Zelm_Vector2 kOut(-1.0f, -1.0f);
  Zov_Value vRHW = -1.0f;
  EXPECT_FALSE(pkBitmap->ProjectPoint(Zelm_Vector3(0.0f, 0.0f, 1.0f), kOut, &vRHW));
  EXPECT_EQ(vRHW, 1.0f);
  EXPECT_FALSE(pkBitmap->ProjectPoint(Zelm_Vector3(0.0f, 0.0f, 100.5f), kOut, &vRHW));
  EXPECT_EQ(vRHW, 0.0f);
  EXPECT_EQ(kOut, Zelm_Vector2(-1.0f, -1.0f));
  EXPECT_FALSE(pkBitmap->ProjectPoint(Zelm_Vector3(0.0f, 0.0f, 1.0f), kOut));
  EXPECT_TRUE(pkBitmap->ProjectPoint(Zelm_Vector3(0.0f, 0.0f, 2.0f), kOut, &vRHW));
  // A point on the axis at the near plane lands on the view centre, half of 100 x 50.
  EXPECT_EQ(kOut, Zelm_Vector2(50.0f, 25.0f));
  EXPECT_FLOAT_EQ(vRHW, 1.0f);  // w = z / near
  pkBitmap->Release();
}

// Pixels are drawn up to 50 outside the 320 x 240 bitmap, so the rays also cover positions off the
// image.
TEST(ZelmBitmapView, ProjectionAndBackProjectionRoundTrip) {
  ZelmTestBitmap* pkBitmap = NewBitmap(320, 240);
  pkBitmap->SetView(1.25f, Zelm_Vector2(1.5f, 0.75f), Zelm_Vector2(12.0f, -8.0f), 4.0f, 900.0f, 70.0f);
  std::mt19937 kRng(7);
  std::uniform_real_distribution<float> kX(-50.0f, 370.0f), kY(-50.0f, 290.0f);
  for (int i = 0; i < 200; ++i) {
    const Zelm_Vector2 kPixel(kX(kRng), kY(kRng));
    Zelm_Vector3 kNear, kFar;
    pkBitmap->BackprojectPoint(kPixel, kNear, kFar);
    EXPECT_FLOAT_EQ(kNear.z, 4.0f);
    EXPECT_FLOAT_EQ(kFar.z, 900.0f);
    // Every point of the ray between them projects back onto the pixel.
    for (float t : {0.0f, 0.3f, 1.0f}) {
      const Zelm_Vector3 kPoint = kNear + (kFar - kNear) * t;
      Zelm_Vector2 kBack;
      // Capping z at the far plane keeps float rounding at t = 1 from pushing the point just past
      // it and getting it refused.
      ASSERT_TRUE(pkBitmap->ProjectPoint(Zelm_Vector3(kPoint.x, kPoint.y, std::min(kPoint.z, 900.0f)), kBack));
      EXPECT_NEAR(kBack.x, kPixel.x, 1e-2f) << i << " t " << t;
      EXPECT_NEAR(kBack.y, kPixel.y, 1e-2f) << i << " t " << t;
    }
  }
  pkBitmap->Release();
}

TEST(ZelmBitmapView, FrustumCornersProjectOntoTheWidenedClipRectangle) {
  ZelmTestBitmap* pkBitmap = NewBitmap(160, 120);
  pkBitmap->SetView(1.0f, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 8.0f, 400.0f, 50.0f);
  pkBitmap->SetCliprect(10, 20, 150, 100);
  Zelm_Vector3 akCorner[8];
  // With a margin of 2, the clip 10..150 x 20..100 widens to 8..152 x 18..102. The first four
  // corners lie on the near plane (z 8) and the last four on the far plane (z 400), in the same
  // pixel order.
  pkBitmap->GetViewFrustum(akCorner, 2.0f);
  const Zelm_Vector2 akExpected[4] = {Zelm_Vector2(8.0f, 18.0f), Zelm_Vector2(152.0f, 18.0f),
                                      Zelm_Vector2(152.0f, 102.0f), Zelm_Vector2(8.0f, 102.0f)};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(akCorner[i].z, i < 4 ? 8.0f : 400.0f) << i;
    Zelm_Vector2 kBack;
    ASSERT_TRUE(pkBitmap->ProjectPoint(akCorner[i], kBack)) << i;
    EXPECT_NEAR(kBack.x, akExpected[i % 4].x, 1e-3f) << i;
    EXPECT_NEAR(kBack.y, akExpected[i % 4].y, 1e-3f) << i;
  }
  pkBitmap->Release();
}

// The new size 60 x 40 resets the clip to 59 x 39, and the centre becomes half size plus the
// earlier offset (4, 2), which is (34, 22). A near of 1 is raised to 2. [0][0] is 30 / (2 * tan
// 45°) = 15, using the 90° horizontal FOV. [1][1] uses the 60° value.
TEST(ZelmBitmapView, PrescaleRecalculationNeverGrowsPastThePixels) {
  ZelmTestBitmap* pkBitmap = NewBitmap(100, 50);
  pkBitmap->SetView(1.0f, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(4.0f, 2.0f), 2.0f, 500.0f, 90.0f);
  pkBitmap->RecalculatePrescaleMatrix(60, 40, 1.0f, 300.0f, 90.0f, 60.0f);
  EXPECT_EQ(pkBitmap->GetWidth(), 60u);
  EXPECT_EQ(pkBitmap->GetHeight(), 40u);
  EXPECT_EQ(pkBitmap->GetClipMaxX(), 59u);
  EXPECT_EQ(pkBitmap->GetClipMaxY(), 39u);
  EXPECT_EQ(pkBitmap->GetViewCenter(), Zelm_Vector2(34.0f, 22.0f));
  EXPECT_FLOAT_EQ(pkBitmap->GetViewNear(), 2.0f);
  EXPECT_FLOAT_EQ(pkBitmap->GetViewFOV(), 90.0f);
  const Zelm_Matrix3& rkM = pkBitmap->GetPrescaleMatrix();
  EXPECT_NEAR(rkM[0][0], 30.0 / (2.0 * std::tan(45.0 * kPi / 180.0)), 1e-4);
  EXPECT_NEAR(rkM[1][1], 20.0 / (2.0 * std::tan(30.0 * kPi / 180.0)), 1e-4);
  // Back to the full size is fine; beyond it would let drawing run past the
  // pixel memory.
  pkBitmap->RecalculatePrescaleMatrix(100, 50, 2.0f, 300.0f, 90.0f, 90.0f);
  EXPECT_EQ(pkBitmap->GetWidth(), 100u);
  // A size larger than the pixels the bitmap was created with is ignored, so size and clip stay at
  // 100 x 50.
  pkBitmap->RecalculatePrescaleMatrix(4000, 3000, 2.0f, 300.0f, 90.0f, 90.0f);
  EXPECT_EQ(pkBitmap->GetWidth(), 100u);
  EXPECT_EQ(pkBitmap->GetHeight(), 50u);
  EXPECT_EQ(pkBitmap->GetClipMaxX(), 99u);
  pkBitmap->Release();
}

// ---------------------------------------------------------------------------

TEST(ZelmBitmapColor, PremultipliedColourRoundsEachChannel) {
  ZelmTestBitmap* pkBitmap = NewBitmap(4, 4);
  // 128 * 255 / 255 = 128 gives 0x80 in every byte, alpha included. Alpha 255 keeps the channels
  // unchanged, and alpha 0 zeroes all of them.
  EXPECT_EQ(pkBitmap->PremulColorFromARGB(128, 255, 255, 255), 0x80808080u);
  EXPECT_EQ(pkBitmap->PremulColorFromARGB(255, 1, 128, 254), 0xFF0180FEu);
  EXPECT_EQ(pkBitmap->PremulColorFromARGB(0, 1, 128, 255), 0x00000000u);
  // Within one step of the exact quotient everywhere.
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; c += 3) {
      // Only the red channel is swept, over every alpha and every third channel value.
      const Zov_UInt uiP = pkBitmap->PremulColorFromARGB(static_cast<Zov_UByte>(a), static_cast<Zov_UByte>(c), 0, 0);
      const double dExact = c * a / 255.0;
      EXPECT_LE(std::fabs(((uiP >> 16) & 0xFF) - dExact), 1.0) << a << " " << c;
    }
  }
  pkBitmap->Release();
}

TEST(ZelmBitmapColor, PaletteAndColourHelpersSplitChannels) {
  ZelmTestBitmap::CallLog kLog;
  ZelmTestBitmap* pkBitmap = NewBitmap(4, 4, &kLog);
  // The log packs the three bytes into one number.
  pkBitmap->SetPalette(3, 0x12, 0x34, 0x56);
  EXPECT_EQ(kLog.back(), "#0 SetPalette 3 1193046");  // 0x123456
  Zov_UByte r = 0, g = 0, b = 0;
  pkBitmap->GetPalette(1, r, g, b);  // the test bitmap answers 0x102030 + index
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(g, 0x20);
  EXPECT_EQ(b, 0x31);
  // The test bitmap logs the three bytes of 0xABCDEF as 171 205 239 and returns the same packing.
  EXPECT_EQ(pkBitmap->ColorFromRGB(0x00ABCDEFu), 0x00ABCDEFu);
  EXPECT_EQ(kLog.back(), "#0 ColorFromRGB 171 205 239");
  pkBitmap->DrawDot(Zelm_Vector2(1.5f, 2.5f), 3.0f, 7, 0x10000);
  EXPECT_EQ(kLog.back(), "#0 DrawDot 1.5 2.5 3 7 65536");
  pkBitmap->Release();
}

// ---------------------------------------------------------------------------

TEST(ZelmBitmapDebugText, PenWalksTabsLinesAndSpaces) {
  ZelmTestBitmap::CallLog kLog;
  ZelmTestBitmap* pkBitmap = NewBitmap(300, 100, &kLog);
  // Glyph widths are the low nibble: 'A' 1, 'B' 2, 'C' 3.
  pkBitmap->DebugText("A\tB", 10, 5, 0x00112233u);
  // Only glyph draws are kept, so other logged calls do not shift the indices.
  ZelmTestBitmap::CallLog kGlyphs;
  for (const std::string& s : kLog)
    if (s.find("DebugFontChar") != std::string::npos) kGlyphs.push_back(s);
  const Zov_UInt uiColor = 0x00112233u;  // the test bitmap's ColorFromRGB packing
  ASSERT_EQ(kGlyphs.size(), 2u);
  // 'A' is drawn at the start pen. The pen then advances by width 1 plus 1 to 12, and the tab
  // moves it to the next multiple of 64.
  EXPECT_EQ(kGlyphs[0], "#0 DebugFontChar 65 10 5 " + std::to_string(uiColor));
  EXPECT_EQ(kGlyphs[1], "#0 DebugFontChar 66 64 5 " + std::to_string(uiColor));

  kLog.clear();
  pkBitmap->DebugText("C B\r\nA\t\tA", 70, 20, 0);
  kGlyphs.clear();
  for (const std::string& s : kLog)
    if (s.find("DebugFontChar") != std::string::npos) kGlyphs.push_back(s);
  ASSERT_EQ(kGlyphs.size(), 4u);
  // "\r\n" counts as a single line break: the y position grows by 10 only once, and x returns to
  // the start at 70.
  EXPECT_EQ(kGlyphs[0], "#0 DebugFontChar 67 70 20 0");
  EXPECT_EQ(kGlyphs[1], "#0 DebugFontChar 66 78 20 0");   // 70 + 3 + 1 + 4
  EXPECT_EQ(kGlyphs[2], "#0 DebugFontChar 65 70 30 0");   // next line: height 8 + 2
  EXPECT_EQ(kGlyphs[3], "#0 DebugFontChar 65 192 30 0");  // 72 -> 128 -> 192
  // A null string must be accepted.
  pkBitmap->DebugText(nullptr, 0, 0, 0);
  pkBitmap->Release();
}

TEST(ZelmBitmapDebugText, MeasureWithoutAndWithAFont) {
  ZelmTestBitmap* pkBitmap = NewBitmap(300, 100);
  Zov_UInt uiWidth = 99, uiHeight = 99;
  // No font: glyphs take no room, spaces and tabs do.
  pkBitmap->DebugTextMeasure("AB  C", 3, 0, uiWidth, uiHeight);
  // With no font loaded, the two spaces at 4 each make the whole width of 8. One line measures 9
  // high.
  EXPECT_EQ(uiWidth, 8u);
  EXPECT_EQ(uiHeight, 9u);
  pkBitmap->DebugTextMeasure("A\n\t", 10, 0, uiWidth, uiHeight);
  // Width is measured from the start x, so a tab from 10 to 64 gives 54. A second line adds 10 to
  // the height.
  EXPECT_EQ(uiWidth, 54u);  // the tab reaches 64
  EXPECT_EQ(uiHeight, 19u);

  // A font where 'A' is 3 wide and 'B' lies outside the graphics block.
  chardef akFont[256] = {};
  akFont[static_cast<unsigned char>('A')] = {3, 0};
  akFont[static_cast<unsigned char>('B')] = {2, 20};
  akFont[static_cast<unsigned char>('C')] = {-4, 0};
  Zov_UByte aubGfx[24] = {};
  aubGfx[0] = 1;
  // The loader takes the character table, the graphics block and its size in bytes.
  ASSERT_TRUE(DebugFont_Load(akFont, aubGfx, sizeof(aubGfx)));
  const Zov_UByte* pubGlyph = nullptr;
  Zov_UInt uiGlyphW = 0, uiGlyphH = 0;
  EXPECT_TRUE(DebugFont_GetChar('A', &pubGlyph, uiGlyphW, uiGlyphH));
  EXPECT_EQ(uiGlyphW, 3u);
  EXPECT_EQ(uiGlyphH, 8u);
  ASSERT_NE(pubGlyph, nullptr);
  EXPECT_EQ(pubGlyph[0], 1);
  // A glyph rejected by the loader returns false and clears the out pointer. A negative width
  // ('C') and a null out pointer are also refused.
  EXPECT_FALSE(DebugFont_GetChar('B', &pubGlyph, uiGlyphW, uiGlyphH));
  EXPECT_EQ(pubGlyph, nullptr);
  EXPECT_FALSE(DebugFont_GetChar('C', &pubGlyph, uiGlyphW, uiGlyphH));
  EXPECT_FALSE(DebugFont_GetChar('A', nullptr, uiGlyphW, uiGlyphH));
  // Each 'A' takes 3 + 1, giving 8. 'B' has no glyph and takes no room, and there are two lines.
  pkBitmap->DebugTextMeasure("AAB\nA", 0, 0, uiWidth, uiHeight);
  EXPECT_EQ(uiWidth, 8u);
  EXPECT_EQ(uiHeight, 19u);
  DebugFont_Shutdown();
  // After shutdown no glyph is available, but the height still reports 8.
  EXPECT_FALSE(DebugFont_GetChar('A', &pubGlyph, uiGlyphW, uiGlyphH));
  EXPECT_EQ(DebugFont_GetHeight(), 8u);
  pkBitmap->Release();
}

TEST(ZelmBitmapState, BitmapWithoutScreenReadsZeroStates) {
  ZelmTestBitmap* pkBitmap = NewBitmap(4, 4);
  // Without a screen, every state reads 0, even an index such as 1000.
  EXPECT_EQ(pkBitmap->GetState(Zelm_RenderState::OPTIMIZED_BLIT).uiValue, 0u);
  EXPECT_EQ(pkBitmap->GetState(1000).uiValue, 0u);
  EXPECT_EQ(pkBitmap->GetScreen(), nullptr);
  EXPECT_FALSE(pkBitmap->HasAlpha());
  pkBitmap->Release();
}

}  // namespace
