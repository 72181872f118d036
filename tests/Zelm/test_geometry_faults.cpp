// Geometry faults of the RGB565 polygon and line code, drawn as a user would
// and compared with exact geometry:
//  - the solid fill with nearly flat edges around row centres, against a
//    double-precision model of the fill's coverage rule (row r samples
//    y = r + 0.5; an edge from ya to yb takes part when ya < r + 0.5 <= yb;
//    a pair of crossings xl, xr fills columns floor(xl + 0.1) ..
//    floor(xr - 0.4) when xr - xl > 0.5);
//  - wide tapered lines that vouch for lying inside (LINE_NOCLIP), against
//    the same line drawn away from every border;
//  - end points far outside the bitmap, which must leave the sanitizers
//    silent and still draw the visible part where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Pattern.h"
#include "Zelm_Primitive.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Vector2.h"
#include "Zelm_Zoror.h"

namespace {

typedef std::vector<Zelm_Coord2D> GeoOutline;

const uint16_t kGeoBack = 0x0000;
const uint16_t kGeoInk = 0xFFFF;
enum GeoCover { GEO_OUT = 0, GEO_IN = 1, GEO_UNSURE = 2 };

// The solid fill's coverage rule in double precision over columns 0 .. w - 1
// (crossings held to [0, w], where the clipped outline runs along the clip
// edge). A column whose decision lies within 1e-3 of its boundary is
// GEO_UNSURE; with bVertexSlack so is every row whose centre lies within
// 1e-5 of a vertex (random outlines, whose shifted coordinates the fill may
// round), otherwise the row decisions are taken as exact.
std::vector<int> GeoSolidModel(const GeoOutline& kPoly, int w, int h, bool bVertexSlack) {
  const double eps = 1e-3;
  std::vector<int> out(static_cast<size_t>(w * h), GEO_OUT);
  const size_t n = kPoly.size();
  for (int r = 0; r < h; ++r) {
    const double ys = r + 0.5;
    int* row = &out[static_cast<size_t>(r * w)];
    std::vector<double> xs;
    bool bRowUnsure = false;
    for (size_t i = 0; i < n; ++i) {
      const Zelm_Coord2D& a = kPoly[(i + n - 1) % n];
      const Zelm_Coord2D& b = kPoly[i];
      double xa = a.x, ya = a.y, xb = b.x, yb = b.y;
      if (ya > yb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
      }
      if (bVertexSlack && (std::fabs(ya - ys) < 1e-5 || std::fabs(yb - ys) < 1e-5)) bRowUnsure = true;
      if (!(ya < ys && ys <= yb)) continue;
      const double x = xa + (xb - xa) * ((ys - ya) / (yb - ya));
      xs.push_back(std::min(std::max(x, 0.0), static_cast<double>(w)));
    }
    if (bRowUnsure) {
      std::fill(row, row + w, static_cast<int>(GEO_UNSURE));
      continue;
    }
    std::sort(xs.begin(), xs.end());
    const auto Mark = [&](int c, int v) {
      if (c < 0 || c >= w) return;
      if (v == GEO_UNSURE || row[c] == GEO_UNSURE)
        row[c] = GEO_UNSURE;
      else if (v == GEO_IN)
        row[c] = GEO_IN;
    };
    const auto Near = [&](double v) { return std::fabs(v - std::round(v)) < eps; };
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double xl = xs[i], xr = xs[i + 1], lo = xl + 0.1, hi = xr - 0.4;
      const int iLo = static_cast<int>(std::floor(lo)), iHi = static_cast<int>(std::floor(hi));
      if (std::fabs((xr - xl) - 0.5) < eps) {
        for (int c = iLo - 1; c <= iHi + 1; ++c) Mark(c, GEO_UNSURE);
        continue;
      }
      if (xr - xl <= 0.5) continue;
      for (int c = iLo; c <= iHi; ++c) Mark(c, GEO_IN);
      for (double v : {lo, hi})
        if (Near(v)) {
          Mark(static_cast<int>(std::round(v)) - 1, GEO_UNSURE);
          Mark(static_cast<int>(std::round(v)), GEO_UNSURE);
        }
    }
  }
  return out;
}

class GeoFaultTest : public ::testing::Test {
 protected:
  static constexpr int W = 64, H = 48;

  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, W, H, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->GetBuffer(0);
    ASSERT_NE(m_pkBmp, nullptr);
    Clear(m_pkBmp);
  }
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }

  static uint16_t& Px(Zelm_Bitmap* pk, int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch)[x];
  }
  uint16_t& Px(int x, int y) { return Px(m_pkBmp, x, y); }
  static void Clear(Zelm_Bitmap* pk) {
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) Px(pk, static_cast<int>(x), static_cast<int>(y)) = kGeoBack;
  }
  // The inked columns of row y, in order.
  std::vector<int> Row(int y) {
    std::vector<int> v;
    for (int x = 0; x < W; ++x)
      if (Px(x, y) != kGeoBack) v.push_back(x);
    return v;
  }
  static std::vector<int> Cols(int a, int b) {
    std::vector<int> v;
    for (int x = a; x <= b; ++x) v.push_back(x);
    return v;
  }
  // Fills kPoly (solid, clipped) on a clear bitmap and counts the sure
  // pixels that differ from the model; also the number of sure pixels.
  int FillMismatches(const GeoOutline& kPoly, bool bVertexSlack, int* piSure = nullptr) {
    Clear(m_pkBmp);
    m_pkBmp->DrawPolygon(kPoly.data(), static_cast<Zov_UInt>(kPoly.size()), kGeoInk, Zelm_Bitmap::POLY_NONE);
    const std::vector<int> kModel = GeoSolidModel(kPoly, W, H, bVertexSlack);
    int iBad = 0, iSure = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int m = kModel[static_cast<size_t>(y * W + x)];
        if (m == GEO_UNSURE) continue;
        ++iSure;
        const uint16_t want = m == GEO_IN ? kGeoInk : kGeoBack;
        if (Px(x, y) != want && iBad++ < 4)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Px(x, y) << ", want " << want;
      }
    if (piSure) *piSure = iSure;
    return iBad;
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
};

// --- Solid fill with nearly flat edges -----------------------------------------

TEST_F(GeoFaultTest, FlatTopEdgeKeepsBothFlanksOnTheirRows) {
  // The top edge rises 0.006 across the centre of row 24: row 24 runs from
  // the left flank to where the top edge crosses the centre (x = 55), row 25
  // between the two flanks.
  const GeoOutline kPoly = {{10, 24.497f}, {100, 24.503f}, {0, 27}};
  EXPECT_EQ(FillMismatches(kPoly, false), 0);
  EXPECT_EQ(Row(23), std::vector<int>());
  EXPECT_EQ(Row(24), Cols(10, 54));
  EXPECT_EQ(Row(25), Cols(6, 59));
}

TEST_F(GeoFaultTest, FlatNotchBottomSplitsItsRow) {
  // A notch from the top whose bottom tilts by 0.006 across the centre of
  // row 40: the row is filled left and right of the notch only.
  const GeoOutline kPoly = {{5, 30},        {30, 30}, {32, 40.497f}, {50, 40.503f},
                            {52, 30},       {60, 30}, {60, 46},      {5, 46}};
  EXPECT_EQ(FillMismatches(kPoly, false), 0);
  std::vector<int> kWant = Cols(5, 40);
  for (int x = 50; x <= 59; ++x) kWant.push_back(x);
  EXPECT_EQ(Row(40), kWant);
  EXPECT_EQ(Row(41), Cols(5, 59));
}

TEST_F(GeoFaultTest, FlatEdgesOfEveryHeightAroundRowCentresMatchTheModel) {
  // Edges of height 0, 1e-6, 0.005 and 0.01 placed across, ending on and
  // starting on a row centre, just above and just below it, tilted either
  // way; as the top of a trapezoid with slanted flanks and as the bottom of
  // a notch. The rows chosen keep y + 0.5 exact in single precision, so the
  // model's row decisions are the fill's.
  const float afHeights[] = {0.0f, 1e-6f, 0.005f, 0.01f};
  struct Place {
    float a, b;  // the edge's lower and upper y offset from the centre, in heights
  };
  const Place aPlaces[] = {{-0.5f, 0.5f}, {-1, 0}, {0, 1}, {-2, -1}, {1, 2}};
  int iCases = 0;
  for (const float c : {10.5f, 13.5f}) {
    for (const float h : afHeights) {
      for (const Place& p : aPlaces) {
        for (const bool bRising : {false, true}) {
          const float y0 = c + p.a * h, y1 = c + p.b * h;
          const float yl = bRising ? y1 : y0, yr = bRising ? y0 : y1;
          SCOPED_TRACE(testing::Message() << "centre " << c << " height " << h << " from " << p.a << " to " << p.b
                                          << (bRising ? " rising" : " falling"));
          int iSure = 0;
          const GeoOutline kTop = {{12, yl}, {50, yr}, {61, 40}, {3, 40}};
          EXPECT_EQ(FillMismatches(kTop, false, &iSure), 0);
          EXPECT_GT(iSure, W * H - 3 * W);
          const GeoOutline kNotch = {{2, 3}, {18, 3}, {22, yl}, {40, yr}, {47, 3}, {62, 3}, {62, 44}, {2, 44}};
          EXPECT_EQ(FillMismatches(kNotch, false, &iSure), 0);
          EXPECT_GT(iSure, W * H - 3 * W);
          ++iCases;
        }
      }
    }
  }
  EXPECT_EQ(iCases, 80);
}

TEST_F(GeoFaultTest, ThousandsOfCrossingsPerRowFillLikeTheModel) {
  // Random outlines of many vertices: every row holds hundreds of crossings
  // in no particular order.
  std::mt19937 rng(4321);
  std::uniform_real_distribution<float> ux(-2, W + 2), uy(-2, H + 2);
  for (const int n : {40, 400, 3000}) {
    GeoOutline k;
    for (int i = 0; i < n; ++i) k.push_back({ux(rng), uy(rng)});
    SCOPED_TRACE(n);
    int iSure = 0;
    EXPECT_EQ(FillMismatches(k, true, &iSure), 0);
    EXPECT_GT(iSure, W * H / 4);
  }
}

TEST_F(GeoFaultTest, PieSlicesAndRingSegmentsWithFlatRadiiMatchTheModel) {
  // The outlines of the builders: a circle centred on the centre of row 24
  // and an ellipse just above it. A radius a few thousandths of a degree off
  // the horizontal crosses the row centre within a hundredth of a pixel.
  const Zelm_ZOROR_RECT aRects[] = {{12, 4, 53, 45}, {12, 3.996f, 52, 45}};
  const float afStart[] = {0.003f, 0.01f, 0.02f, 179.99f, -0.01f, -0.007f};
  int iDrawn = 0;
  for (const Zelm_ZOROR_RECT& kRect : aRects) {
    for (const float vStart : afStart) {
      for (const bool bRing : {false, true}) {
        SCOPED_TRACE(testing::Message() << "start " << vStart << (bRing ? " ring" : " pie") << " top " << kRect.y1);
        Zelm_Primitive* pk =
            bRing ? Zelm_Zoror::CreateRing(m_pkScreen, kRect, Zelm_Zoror::ARC_OPEN, 12, 7, vStart, vStart + 100, 0,
                                           nullptr)
                  : Zelm_Zoror::CreateEllipse(m_pkScreen, kRect, Zelm_Zoror::ARC_MIDPOINT_CLOSED, 12, vStart,
                                              vStart + 100, 0, nullptr);
        ASSERT_NE(pk, nullptr);
        const Zov_Float* pf = reinterpret_cast<const Zov_Float*>(pk->GetBuffer(Zelm_Primitive::BT_COORD, 0));
        ASSERT_NE(pf, nullptr);
        GeoOutline kPoly;
        for (Zov_UInt i = 0; i < pk->GetVertexCount(); ++i) kPoly.push_back({pf[2 * i], pf[2 * i + 1]});
        pk->Release();
        EXPECT_EQ(FillMismatches(kPoly, false), 0);
        iDrawn += Row(24).size() > 0 || Row(23).size() > 0;
      }
    }
  }
  EXPECT_GT(iDrawn, 10);
}

// --- Wide lines that vouch for lying inside ---------------------------------------

TEST_F(GeoFaultTest, NoClipTaperedLineDrawsItsLastRowsWhereTheyBelong) {
  const Zelm_Vector2 a(16, 26), b(11.5f, 31);
  m_pkBmp->DrawLine(a, b, kGeoInk, Zelm_Bitmap::LINE_ANTIALIAS | Zelm_Bitmap::LINE_NOCLIP, 4, 10);
  EXPECT_EQ(Row(0), std::vector<int>());
  for (int x = 15; x <= 18; ++x) EXPECT_NE(Px(x, 35), kGeoBack) << x;
}

TEST_F(GeoFaultTest, NoClipTaperedLinesNearEveryBorderMatchTheSameLineAwayFromIt) {
  // Each line is drawn into the bitmap and, moved by (kOff, kOff), into a
  // bitmap with room all round: the pixels inside must agree and nothing may
  // lie outside. End points on a 1/64 grid keep the moved line exact.
  const int kOff = 24;
  Zelm_Bitmap* pkBig =
      m_pkScreen->CreateBitmap(Zelm::BM_RGB565, W + 2 * kOff, H + 2 * kOff, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkBig, nullptr);
  std::mt19937 rng(77);
  std::uniform_real_distribution<float> uw(0.5f, 14), u01(0, 1);
  const Zov_Flag aFlags[] = {Zelm_Bitmap::LINE_NONE, Zelm_Bitmap::LINE_ANTIALIAS, Zelm_Bitmap::LINE_HQAA,
                             Zelm_Bitmap::LINE_ANTIALIAS | Zelm_Bitmap::LINE_ROUND_END};
  const auto Grid = [](float v) { return std::floor(v * 64) / 64; };
  int iDrawn = 0;
  for (int i = 0; i < 240; ++i) {
    const float w0 = uw(rng), w1 = uw(rng);
    const Zov_Flag f = aFlags[i % 4] | Zelm_Bitmap::LINE_NOCLIP;
    // The library's inside test: every end point at least 0.75 w + 4 from
    // each border (a little more for the snapped widths and the grid).
    const float reach = 0.75f * std::max(w0, w1) + 4.6f;
    const float x0 = reach, x1 = W - reach - 0.1f, y0 = reach, y1 = H - reach - 0.1f;
    if (x1 <= x0 || y1 <= y0) continue;
    float ax = Grid(x0 + (x1 - x0) * u01(rng)), ay = Grid(y0 + (y1 - y0) * u01(rng));
    // Push the start onto one border in turn.
    switch (i / 4 % 4) {
      case 0: ax = Grid(x0) + 1.0f / 64; break;
      case 1: ax = Grid(x1); break;
      case 2: ay = Grid(y0) + 1.0f / 64; break;
      default: ay = Grid(y1); break;
    }
    float bx = Grid(x0 + (x1 - x0) * u01(rng)), by = Grid(y0 + (y1 - y0) * u01(rng));
    if (i % 32 >= 16) {
      // Short lines whose width changes fast, ending on the border: their
      // end spans reach far beyond the pixels the end test keeps.
      const float t = 6.2832f * u01(rng), len = 2 + 8 * u01(rng);
      bx = ax;
      by = ay;
      ax = Grid(std::min(std::max(bx + len * std::cos(t), x0), x1));
      ay = Grid(std::min(std::max(by + len * std::sin(t), y0), y1));
    }
    SCOPED_TRACE(testing::Message() << "(" << ax << ", " << ay << ") - (" << bx << ", " << by << ") widths " << w0
                                    << ", " << w1 << " flags " << std::hex << f);
    Clear(m_pkBmp);
    Clear(pkBig);
    m_pkBmp->DrawLine(Zelm_Vector2(ax, ay), Zelm_Vector2(bx, by), kGeoInk, f, w0, w1);
    pkBig->DrawLine(Zelm_Vector2(ax + kOff, ay + kOff), Zelm_Vector2(bx + kOff, by + kOff), kGeoInk, f, w0, w1);
    int iBad = 0, iInk = 0;
    for (int y = -kOff; y < H + kOff; ++y)
      for (int x = -kOff; x < W + kOff; ++x) {
        const uint16_t big = Px(pkBig, x + kOff, y + kOff);
        const bool bInside = x >= 0 && x < W && y >= 0 && y < H;
        const uint16_t small = bInside ? Px(x, y) : kGeoBack;
        iInk += big != kGeoBack;
        if (big != small && iBad++ < 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
      }
    ASSERT_EQ(iBad, 0);
    iDrawn += iInk > 0;
  }
  EXPECT_GT(iDrawn, 200);
  pkBig->Release();
}

// --- Far end points -----------------------------------------------------------------

TEST_F(GeoFaultTest, FarEndPointsDrawTheirVisiblePartWithoutOverflow) {
  Zelm_ColorARGB32 acl[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  Zelm_Pattern* pkPattern = new Zelm_Pattern(acl, 4, m_pkBmp);
  Zelm_RenderState& rs = m_pkScreen->RenderState;
  rs.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(pkPattern));
  rs.Set(Zelm_RenderState::LINEPATTERNSCALE, 10.0f);
  const Zov_Flag AA = Zelm_Bitmap::LINE_ANTIALIAS, HQ = Zelm_Bitmap::LINE_HQAA, PAT = Zelm_Bitmap::LINE_PATTERN;
  const Zov_Flag CAPS = Zelm_Bitmap::LINE_ROUND_START | Zelm_Bitmap::LINE_ROUND_END;
  const Zov_Flag aFlags[] = {0, AA, HQ, AA | CAPS, Zelm_Bitmap::LINE_NOCLIP | AA};

  // Nearly vertical at x = 30 below row 20, patterned: column 30 from row 21
  // down, nothing above row 18.
  for (const Zov_Flag f : aFlags) {
    for (const Zov_Flag g : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::LINE_ADVANCEPATTERN)}) {
      for (const bool bReverse : {false, true}) {
        SCOPED_TRACE(testing::Message() << std::hex << (f | g) << (bReverse ? " reversed" : ""));
        rs.Set(Zelm_RenderState::LINEPATTERNOFFSET, 0.0f);
        Clear(m_pkBmp);
        const Zelm_Vector2 a(13.5f, 1e12f), b(30, 20);
        m_pkBmp->DrawLine(bReverse ? b : a, bReverse ? a : b, kGeoInk, f | g | PAT, 3, 3);
        for (int y = 21; y < H; ++y) EXPECT_NE(Px(30, y), kGeoBack) << y;
        for (int y = 0; y < 18; ++y) EXPECT_EQ(Row(y), std::vector<int>()) << y;
      }
    }
  }
  rs.Set(Zelm_RenderState::LINEPATTERN, static_cast<void*>(nullptr));
  pkPattern->Release();

  // Rising from 5 at x = -3.4e38 to 38.7 at x = 1e6: across the bitmap it
  // lies at y = 38.7, thin where the far end is tiny.
  const float afFar[] = {-3.4e38f, -FLT_MAX, -1e20f, -40000};
  for (const float xFar : afFar) {
    for (const Zov_Flag f : aFlags) {
      for (const float wEnd : {1e-6f, 1e-30f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << xFar << " flags " << std::hex << f << " end width " << wEnd);
        Clear(m_pkBmp);
        m_pkBmp->DrawLine(Zelm_Vector2(xFar, 5), Zelm_Vector2(1e6f, 38.7f), kGeoInk, f, 4, wEnd);
        int iCols = 0;
        for (int x = 0; x < W; ++x) iCols += Px(x, 38) != kGeoBack || Px(x, 39) != kGeoBack;
        if (xFar > -1e19f) continue;  // the nearer far end tilts the line across the bitmap
        EXPECT_EQ(iCols, W);
        for (int y = 0; y < 30; ++y) EXPECT_EQ(Row(y), std::vector<int>()) << y;
      }
    }
  }
  // Both ends far out on either side, and far along the other axis.
  const float big = FLT_MAX;
  for (const Zov_Flag f : aFlags) {
    m_pkBmp->DrawLine(Zelm_Vector2(-big, -big), Zelm_Vector2(big, big), kGeoInk, f, 6, 1e-20f);
    m_pkBmp->DrawLine(Zelm_Vector2(-big, 20.25f), Zelm_Vector2(big, 20.25f), kGeoInk, f, 1, 1);
    m_pkBmp->DrawLine(Zelm_Vector2(17, big), Zelm_Vector2(40, -big), kGeoInk, f, 0.5f, 9);
  }
  EXPECT_NE(Px(30, 20), kGeoBack);
}

}  // namespace
