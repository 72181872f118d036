#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "Zelm_Clipper.h"
#include "Zelm_PolygonBuffers.h"

namespace {

using C = Zelm_Clipper;

class Clipper : public ::testing::Test {
 protected:
  void SetUp() override {
    Zelm_InitPolyDraw();
    C::InitRegionV(0, 0, 99, 49, 0.0001f);
    C::SetOverFlowMargin(0);
  }
  void TearDown() override { Zelm_ExitPolyDraw(); }
  static float XR() { return (99.0f + 1.0f) - 0.0001f; }
  static float YB() { return (49.0f + 1.0f) - 0.0001f; }
};

TEST_F(Clipper, RegionAndClassification) {
  EXPECT_EQ(C::m_akRegion[C::TP_LL], Zelm_Vector2(0, YB()));
  EXPECT_EQ(C::m_akRegion[C::TP_LR], Zelm_Vector2(XR(), YB()));
  EXPECT_EQ(C::m_akRegion[C::TP_UL], Zelm_Vector2(0, 0));
  EXPECT_EQ(C::m_akRegion[C::TP_UR], Zelm_Vector2(XR(), 0));
  EXPECT_EQ(C::m_vXMax, 99.0f);
  EXPECT_EQ(C::m_vYMax, 49.0f);

  struct Case {
    Zelm_Vector2 p;
    Zov_UInt uiFull, uiQuick;
  };
  const Case aCases[] = {
      {{99.5f, 10}, 0, 0},         {{0, 0}, 0, 0},            // edges are inside
      {{XR(), YB()}, 0, 0},        {{-1, -1}, 0x106, 0x6},    // corners carry CL_2BIT
      {{-1, 60}, 0x10C, 0xC},      {{120, -1}, 0x103, 0x3},   {{120, 60}, 0x109, 0x9},
      {{-0.001f, 10}, C::CL_LEFT, C::CL_LEFT},                {{100, 10}, C::CL_RIGHT, C::CL_RIGHT},
      {{50, -0.5f}, C::CL_TOP, C::CL_TOP},                    {{50, 50}, C::CL_BOTTOM, C::CL_BOTTOM},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(C::ClassifyPoint(c.p), c.uiFull) << c.p.x << "," << c.p.y;
    EXPECT_EQ(C::QuickClassifyPoint(c.p), c.uiQuick) << c.p.x << "," << c.p.y;
  }
}

TEST_F(Clipper, LineParametersAndSnapping) {
  Zelm_Vector2 a(-10, 10), b(110, 10);
  float fS = -1, fE = -1;
  EXPECT_EQ(C::ClipLinePara(a, b, fS, fE), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_FLOAT_EQ(fS, 10.0f / 120.0f);
  EXPECT_FLOAT_EQ(fE, (XR() + 10.0f) / 120.0f);
  EXPECT_EQ(a, Zelm_Vector2(0, 10));
  EXPECT_EQ(b, Zelm_Vector2(XR(), 10));  // exactly on the edge, not a hair outside

  // A steep diagonal through two edges lands exactly on both.
  a = Zelm_Vector2(-7.3f, -3.1f);
  b = Zelm_Vector2(60.7f, 71.9f);
  EXPECT_EQ(C::ClipLinePara(a, b, fS, fE), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_EQ(C::ClassifyPoint(a), 0u);
  EXPECT_EQ(C::ClassifyPoint(b), 0u);
  EXPECT_TRUE(a.x == 0.0f || a.y == 0.0f);
  EXPECT_EQ(b.y, YB());

  // Fully left: nothing written.
  a = Zelm_Vector2(-10, 5);
  b = Zelm_Vector2(-1, 40);
  fS = fE = 7;
  EXPECT_EQ(C::ClipLinePara(a, b, fS, fE), 0u);
  EXPECT_EQ(a, Zelm_Vector2(-10, 5));
  EXPECT_EQ(b, Zelm_Vector2(-1, 40));
  EXPECT_EQ(fS, 7.0f);
  EXPECT_EQ(fE, 7.0f);

  // Both inside: visible, parameters 0 and 1.
  a = Zelm_Vector2(1, 1);
  b = Zelm_Vector2(98, 48);
  EXPECT_EQ(C::ClipLinePara(a, b, fS, fE), Zov_UInt(C::CF_VIS));
  EXPECT_EQ(fS, 0.0f);
  EXPECT_EQ(fE, 1.0f);
}

// Lines along or through the region's borders and corners, on the region
// [0, 9] x [0, 9] (epsilon 1 keeps the numbers exact). Ties at the x edges and
// at the top accept a single touching point; at the bottom they reject.
TEST_F(Clipper, TiesAndDegenerateLines) {
  C::InitRegionV(0, 0, 9, 9, 1.0f);
  struct Case {
    Zelm_Vector2 a, b;
    Zov_UInt uiResult;
    Zelm_Vector2 ea, eb;
  };
  const Zov_UInt V = C::CF_VIS, VC = C::CF_VIS | C::CF_CLIPPED;
  const Case aCases[] = {
      {{0, -5}, {0, 20}, VC, {0, 0}, {0, 9}},         // along the left edge
      {{-5, 9}, {20, 9}, VC, {0, 9}, {9, 9}},         // along the bottom edge
      {{7, -2}, {11, 2}, VC, {9, 0}, {9, 0}},         // touches the top-right corner
      {{-2, 7}, {2, 11}, 0, {-2, 7}, {2, 11}},        // touches the bottom-left corner: rejected
      {{-10, 10}, {10, -10}, VC, {0, 0}, {0, 0}},     // through the top-left corner
      {{4, 4}, {4, 4}, V, {4, 4}, {4, 4}},            // a point inside
      {{-4, 4}, {-4, 4}, 0, {-4, 4}, {-4, 4}},        // a point outside
      {{4, -3}, {4, 30}, VC, {4, 0}, {4, 9}},         // vertical, dx = 0
      {{-3, 4}, {30, 4}, VC, {0, 4}, {9, 4}},         // horizontal, dy = 0
      {{30, 4}, {-3, 4}, VC, {9, 4}, {0, 4}},         // the same reversed
      {{-1, -1}, {-1, 20}, 0, {-1, -1}, {-1, 20}},    // vertical, left of the region
  };
  for (const Case& c : aCases) {
    Zelm_Vector2 a = c.a, b = c.b;
    float fS = 0, fE = 0;
    EXPECT_EQ(C::ClipLinePara(a, b, fS, fE), c.uiResult) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    EXPECT_EQ(a, c.ea) << c.a.x << "," << c.a.y;
    EXPECT_EQ(b, c.eb) << c.b.x << "," << c.b.y;
    EXPECT_EQ(C::IsLineVisible(c.a, c.b), c.uiResult != 0);
  }
}

TEST_F(Clipper, OverflowCheckAndWidening) {
  // Margin 0, widened by 5 on every side: the start lies outside the region
  // before widening (overflow) but inside the widened one (unchanged).
  Zelm_Vector2 a(-3, 10), b(50, 10);
  EXPECT_EQ(C::ClipLine(a, b, true, -5, -5, 5, 5), Zov_UInt(C::CF_VIS | C::CF_OVERFLOW));
  EXPECT_EQ(a, Zelm_Vector2(-3, 10));
  EXPECT_EQ(b, Zelm_Vector2(50, 10));
  // The region is back exactly.
  EXPECT_EQ(C::m_akRegion[C::TP_UL], Zelm_Vector2(0, 0));
  EXPECT_EQ(C::m_akRegion[C::TP_LR], Zelm_Vector2(XR(), YB()));

  // Beyond the widening it is clipped to the widened edge.
  a = Zelm_Vector2(-30, 10);
  EXPECT_EQ(C::ClipLine(a, b, true, -5, -5, 5, 5), Zov_UInt(C::CF_VIS | C::CF_CLIPPED | C::CF_OVERFLOW));
  EXPECT_EQ(a, Zelm_Vector2(-5, 10));

  // Inside but within the margin of an edge.
  C::SetOverFlowMargin(2);
  a = Zelm_Vector2(1, 10);
  b = Zelm_Vector2(50, 10);
  EXPECT_EQ(C::ClipLine(a, b, true, 0, 0, 0, 0), Zov_UInt(C::CF_VIS | C::CF_OVERFLOW));
  a = Zelm_Vector2(2, 10);
  EXPECT_EQ(C::ClipLine(a, b, true, 0, 0, 0, 0), Zov_UInt(C::CF_VIS));
  a = Zelm_Vector2(1, 10);
  EXPECT_EQ(C::ClipLine(a, b, false, -5, -5, 5, 5), Zov_UInt(C::CF_VIS));  // no widening without the check
  a = Zelm_Vector2(-3, 10);
  EXPECT_EQ(C::ClipLine(a, b, false, -5, -5, 5, 5), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_EQ(a, Zelm_Vector2(0, 10));
}

// Random segments: the visibility test agrees with the clipper, a clipped
// segment lies in the region and on the original line, and its parameters
// reproduce its ends.
TEST_F(Clipper, RandomLinesAgreeWithVisibility) {
  std::mt19937 kRng(7);
  std::uniform_real_distribution<float> kX(-60, 160), kY(-40, 90);
  for (int i = 0; i < 4000; ++i) {
    const Zelm_Vector2 a0(kX(kRng), kY(kRng)), b0(kX(kRng), kY(kRng));
    Zelm_Vector2 a = a0, b = b0;
    float fS = -1, fE = -1;
    const Zov_UInt r = C::ClipLinePara(a, b, fS, fE);
    ASSERT_EQ(C::IsLineVisible(a0, b0), r != 0) << i;
    if (!r) continue;
    ASSERT_EQ(C::ClassifyPoint(a), 0u) << i;
    ASSERT_EQ(C::ClassifyPoint(b), 0u) << i;
    ASSERT_LE(fS, fE);
    const Zelm_Vector2 d = b0 - a0;
    EXPECT_NEAR(a.x, a0.x + fS * d.x, 1e-3f);
    EXPECT_NEAR(a.y, a0.y + fS * d.y, 1e-3f);
    EXPECT_NEAR(b.x, a0.x + fE * d.x, 1e-3f);
    EXPECT_NEAR(b.y, a0.y + fE * d.y, 1e-3f);
  }
}

// ---------------------------------------------------------------------------
// Polygons

void ExpectOutline(const Zelm_Coord2D* pk, Zov_UInt n, const std::vector<Zelm_Coord2D>& akExpected, float fTol) {
  ASSERT_NE(pk, nullptr);
  ASSERT_EQ(n, akExpected.size());
  for (Zov_UInt i = 0; i < n; ++i) {
    EXPECT_NEAR(pk[i].x, akExpected[i].x, fTol) << "vertex " << i;
    EXPECT_NEAR(pk[i].y, akExpected[i].y, fTol) << "vertex " << i;
  }
}

TEST_F(Clipper, PolygonBasics) {
  C::InitRegionV(0, 0, 100, 50, 0.0001f);
  Zov_UInt n = 99;
  const Zelm_Coord2D* pkOut;
  const Zelm_Coord2D akIn[] = {{10, 10}, {60, 20}, {30, 40}};
  pkOut = C::ClipPolygon(akIn, 3, 8, n);
  ExpectOutline(pkOut, n, {{10, 10}, {60, 20}, {30, 40}}, 0);

  const Zelm_Coord2D akOut[] = {{110, 10}, {160, 20}, {130, 40}};
  n = 99;
  EXPECT_EQ(C::ClipPolygon(akOut, 3, 8, n), nullptr);
  EXPECT_EQ(n, 0u);
  n = 99;
  EXPECT_EQ(C::ClipPolygon(akIn, 2, 8, n), nullptr);
  EXPECT_EQ(n, 0u);
  n = 99;
  EXPECT_EQ(C::ClipPolygon(nullptr, 3, 8, n), nullptr);
  EXPECT_EQ(n, 0u);

  // A square over the bottom-right corner: the passes run top, bottom, left,
  // right, each starting from its input's last vertex, so the cut corners
  // rotate the outline.
  const Zelm_Coord2D akSq[] = {{80, 30}, {120, 30}, {120, 70}, {80, 70}};
  pkOut = C::ClipPolygon(akSq, 4, 8, n);
  ExpectOutline(pkOut, n, {{100, 50}, {80, 50}, {80, 30}, {100, 30}}, 0);

  // Records of 12 bytes (x, y, z): z is ignored.
  const Zelm_Coord3D akTri3[] = {{-10, 10, 5}, {50, 10, 5}, {50, 70, 5}};
  pkOut = C::ClipPolygon(akTri3, 3, 12, n);
  ExpectOutline(pkOut, n, {{30, 50}, {0, 20}, {0, 10}, {50, 10}, {50, 50}}, 1e-4f);
}

// The clip rectangle's own edges count as inside; a polygon lying on an edge
// line or touching only from outside.
TEST_F(Clipper, PolygonOnEdges) {
  C::InitRegionV(0, 0, 100, 50, 0.0001f);
  Zov_UInt n;
  const Zelm_Coord2D* pkOut;
  const Zelm_Coord2D akExact[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  pkOut = C::ClipPolygon(akExact, 4, 8, n);
  ExpectOutline(pkOut, n, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 0);
  const Zelm_Coord2D akAbove[] = {{10, -20}, {40, -20}, {40, 0}, {10, 0}};  // touches the top edge
  const Zelm_Coord2D* pk = C::ClipPolygon(akAbove, 4, 8, n);
  ASSERT_NE(pk, nullptr);
  for (Zov_UInt i = 0; i < n; ++i) EXPECT_EQ(pk[i].y, 0.0f);  // degenerate, but inside the rectangle
  const Zelm_Coord2D akBelow[] = {{10, 50.5f}, {40, 50.5f}, {40, 60}, {10, 60}};
  EXPECT_EQ(C::ClipPolygon(akBelow, 4, 8, n), nullptr);
  EXPECT_EQ(n, 0u);
}

TEST_F(Clipper, PolygonRefusesNonFiniteVertices) {
  C::InitRegionV(0, 0, 100, 50, 0.0001f);
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fInf = std::numeric_limits<float>::infinity();
  Zov_UInt n = 5;
  const Zelm_Coord2D akNaN[] = {{10, 10}, {fNaN, 20}, {30, 40}};
  EXPECT_EQ(C::ClipPolygon(akNaN, 3, 8, n), nullptr);
  EXPECT_EQ(n, 0u);
  const Zelm_Coord2D akInf[] = {{10, 10}, {60, 20}, {30, -fInf}};
  EXPECT_EQ(C::ClipPolygon(akInf, 3, 8, n), nullptr);
  // Huge but finite coordinates are clipped normally.
  const Zelm_Coord2D akHuge[] = {{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}};
  const Zelm_Coord2D* pk = C::ClipPolygon(akHuge, 4, 8, n);
  ASSERT_NE(pk, nullptr);
  for (Zov_UInt i = 0; i < n; ++i) {
    EXPECT_TRUE(pk[i].x >= 0 && pk[i].x <= 100 && pk[i].y >= 0 && pk[i].y <= 50) << i;
  }
}

// A concave comb whose triangular teeth reach above the top edge: every tooth
// becomes two points on the edge, so the outline grows by one vertex per
// tooth. Exact expectations: a tooth with its tip at (xt, -10) between valleys
// (xt -+ 5, 50) meets y = 0 at xt -+ 5/6.
TEST_F(Clipper, ConcaveCombAgainstTheTop) {
  C::InitRegionV(0, 0, 1000, 100, 0.0001f);
  const int kTeeth = 60;
  std::vector<Zelm_Coord2D> akIn = {{5, 90}, {5, 50}};
  std::vector<Zelm_Coord2D> akExpected = {{5, 90}, {5, 50}};
  for (int k = 0; k < kTeeth; ++k) {
    const float xt = 10.0f + 10.0f * k;
    akIn.push_back({xt, -10});
    akIn.push_back({xt + 5, 50});
    akExpected.push_back({xt - 5.0f / 6.0f, 0});
    akExpected.push_back({xt + 5.0f / 6.0f, 0});
    akExpected.push_back({xt + 5, 50});
  }
  akIn.push_back({5 + 10.0f * kTeeth, 90});
  akExpected.push_back({5 + 10.0f * kTeeth, 90});
  Zov_UInt n = 0;
  const Zelm_Coord2D* pk = C::ClipPolygon(akIn.data(), static_cast<Zov_UInt>(akIn.size()), 8, n);
  // The pass against the top runs from the last vertex, so the outline starts
  // where the input does.
  ExpectOutline(pk, n, akExpected, 1e-3f);
}

// A self-crossing zigzag whose tips cross the top and whose valleys cross the
// bottom: each of the two y passes replaces every other vertex by two, so the
// outline doubles. Records of 20 bytes show the stride is honoured. Oracle:
// Green's theorem, the clipped outline's area is the integral of x dy over the
// band 0 <= y <= 100, which for straight edges crossing the whole band is
// 100 * x at mid-height, signed by the edge's direction.
TEST_F(Clipper, SerpentineDoublesTheOutline) {
  C::InitRegionV(0, 0, 10000, 100, 0.0001f);
  struct Rec {
    float x, y, u, v, w;
  };
  const int kTips = 300;
  std::vector<Rec> akIn;
  for (int k = 0; k < kTips; ++k) {
    akIn.push_back({20.0f * k + 5, -50, 1, 2, 3});
    akIn.push_back({20.0f * k + 15, 150, 1, 2, 3});
  }
  double dExpected = 0;
  for (size_t i = 0; i < akIn.size(); ++i) {
    const Rec& a = akIn[i];
    const Rec& b = akIn[(i + 1) % akIn.size()];
    dExpected += 100.0 * (b.y > a.y ? 1 : -1) * (a.x + b.x) / 2.0;
  }

  Zov_UInt n = 0;
  const Zelm_Coord2D* pk = C::ClipPolygon(akIn.data(), static_cast<Zov_UInt>(akIn.size()), sizeof(Rec), n);
  ASSERT_NE(pk, nullptr);
  EXPECT_EQ(n, 2u * akIn.size());
  EXPECT_GE(g_pkClipped2_count, n);
  double dTwiceArea = 0;
  for (Zov_UInt i = 0; i < n; ++i) {
    ASSERT_TRUE(pk[i].x >= 0 && pk[i].x <= 10000 && (pk[i].y == 0 || pk[i].y == 100)) << i;
    const Zelm_Coord2D& q = pk[(i + 1) % n];
    dTwiceArea += static_cast<double>(pk[i].x) * q.y - static_cast<double>(q.x) * pk[i].y;
  }
  EXPECT_NEAR(dTwiceArea / 2.0, dExpected, 1.0);
}

// Clipping a previous result again reads the shared output buffer while the
// passes grow the work buffers: still exact.
TEST_F(Clipper, ReclipOwnResult) {
  C::InitRegionV(0, 0, 100, 100, 0.0001f);
  std::vector<Zelm_Coord2D> akStar;
  for (int k = 0; k < 40; ++k) {
    const float r = (k % 2) ? 30.0f : 90.0f;
    const float a = k * 3.14159265f / 20.0f;
    akStar.push_back({50 + r * std::cos(a), 50 + r * std::sin(a)});
  }
  Zov_UInt n = 0;
  const Zelm_Coord2D* pk = C::ClipPolygon(akStar.data(), 40, 8, n);
  ASSERT_NE(pk, nullptr);
  C::InitRegionV(10, 10, 90, 90, 0.0001f);
  Zov_UInt n2 = 0;
  pk = C::ClipPolygon(pk, n, 8, n2);
  ASSERT_NE(pk, nullptr);
  for (Zov_UInt i = 0; i < n2; ++i) EXPECT_TRUE(pk[i].x >= 10 && pk[i].x <= 90 && pk[i].y >= 10 && pk[i].y <= 90);
  // The same as clipping the original directly to the smaller rectangle.
  Zov_UInt n3 = 0;
  const std::vector<Zelm_Coord2D> akSecond(pk, pk + n2);
  pk = C::ClipPolygon(akStar.data(), 40, 8, n3);
  ASSERT_NE(pk, nullptr);
  double dA = 0, dB = 0;
  for (Zov_UInt i = 0; i < n2; ++i)
    dA += akSecond[i].x * akSecond[(i + 1) % n2].y - akSecond[(i + 1) % n2].x * akSecond[i].y;
  for (Zov_UInt i = 0; i < n3; ++i) dB += pk[i].x * pk[(i + 1) % n3].y - pk[(i + 1) % n3].x * pk[i].y;
  EXPECT_NEAR(dA, dB, 0.5);
}

// ---------------------------------------------------------------------------
// Depth range

TEST_F(Clipper, DepthLines) {
  C::InitRangeV(1, 10, 0);
  Zelm_Vector3 a(0, 0, 0), b(0, 11, 11);
  EXPECT_EQ(C::ZClipLine(a, b), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_EQ(a.z, 1.0f);
  EXPECT_EQ(b.z, 10.0f);
  EXPECT_FLOAT_EQ(a.y, 1.0f);
  EXPECT_FLOAT_EQ(b.y, 10.0f);

  a = Zelm_Vector3(4, 0, 12);
  b = Zelm_Vector3(4, 10, 2);
  float fS = -1, fE = -1;
  EXPECT_EQ(C::ZClipLinePara(a, b, fS, fE), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_FLOAT_EQ(fS, 0.2f);  // cut at the far plane
  EXPECT_FLOAT_EQ(fE, 0.0f);
  EXPECT_EQ(a, Zelm_Vector3(4, 2, 10));

  a = Zelm_Vector3(0, 0, 5);
  b = Zelm_Vector3(0, 0, -5);
  EXPECT_EQ(C::ZClipLinePara(a, b, fS, fE), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  EXPECT_FLOAT_EQ(fS, 0.0f);
  EXPECT_FLOAT_EQ(fE, 0.6f);  // cut at the near plane
  EXPECT_EQ(b.z, 1.0f);

  a = Zelm_Vector3(0, 0, 3);
  b = Zelm_Vector3(0, 0, 4);
  EXPECT_EQ(C::ZClipLine(a, b), Zov_UInt(C::CF_VIS));
  a = Zelm_Vector3(0, 0, 11);
  b = Zelm_Vector3(0, 0, 40);
  EXPECT_EQ(C::ZClipLine(a, b), 0u);
  a = Zelm_Vector3(0, 0, 0.5f);
  b = Zelm_Vector3(0, 0, -4);
  EXPECT_EQ(C::ZClipLine(a, b), 0u);
}

TEST_F(Clipper, DepthPolylines) {
  C::InitRangeV(1, 10, 0);
  // Closed triangle with one vertex before the near plane: four points.
  const Zelm_Vector3 akTri[] = {{0, 0, 0}, {4, 0, 5}, {0, 4, 5}};
  Zelm_Vector3 akOut[6];
  unsigned short us = 3;
  EXPECT_EQ(C::ZClipPolyline(akTri, akOut, us, true), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  ASSERT_EQ(us, 4);
  // Edge (0,4,5) -> (0,0,0) meets z = 1 at (0, 0.8, 1).
  EXPECT_NEAR(akOut[0].y, 0.8f, 1e-6f);
  EXPECT_EQ(akOut[0].z, 1.0f);
  EXPECT_NEAR(akOut[1].x, 0.8f, 1e-6f);
  EXPECT_EQ(akOut[1].z, 1.0f);
  EXPECT_EQ(akOut[2], akTri[1]);
  EXPECT_EQ(akOut[3], akTri[2]);

  // All on the near plane: nothing left.
  const Zelm_Vector3 akFlat[] = {{0, 0, 1}, {4, 0, 1}, {0, 4, 1}};
  us = 3;
  EXPECT_EQ(C::ZClipPolyline(akFlat, akOut, us, true), 0u);
  EXPECT_EQ(us, 0);

  // Open polyline spanning both planes: near crossing first, then far.
  const Zelm_Vector3 akSpan[] = {{0, 0, -10}, {0, 0, 20}};
  us = 2;
  EXPECT_EQ(C::ZClipPolyline(akSpan, akOut, us, false), Zov_UInt(C::CF_VIS | C::CF_CLIPPED));
  ASSERT_EQ(us, 2);
  EXPECT_EQ(akOut[0].z, 1.0f);
  EXPECT_EQ(akOut[1].z, 10.0f);
  // And backwards: far first.
  const Zelm_Vector3 akBack[] = {{0, 0, 20}, {0, 0, -10}};
  us = 2;
  C::ZClipPolyline(akBack, akOut, us, false);
  ASSERT_EQ(us, 2);
  EXPECT_EQ(akOut[0].z, 10.0f);
  EXPECT_EQ(akOut[1].z, 1.0f);
  // Inside entirely.
  const Zelm_Vector3 akIn[] = {{0, 0, 2}, {1, 0, 3}, {2, 0, 4}};
  us = 3;
  EXPECT_EQ(C::ZClipPolyline(akIn, akOut, us, false), Zov_UInt(C::CF_VIS));
  EXPECT_EQ(us, 3);
}

}  // namespace
