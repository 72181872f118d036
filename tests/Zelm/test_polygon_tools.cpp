#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Zelm_Bitmap.h"
#include "Zelm_PolygonTools.h"

namespace {

const float kPolygonToolsH = 0.70710678f;  // sqrt(1/2)

TEST(PolygonTools, Orientation) {
  const Zelm_Vector2 akCw[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // clockwise on the screen
  const Zelm_Vector2 akCcw[] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  EXPECT_EQ(Zelm_Orientation2D_Polygon(4, akCw), 0);
  EXPECT_EQ(Zelm_Orientation2D_Polygon(4, akCcw), 1);
  EXPECT_EQ(Zelm_Orientation2D_Polygon(2, akCcw), 0);
  EXPECT_EQ(Zelm_Orientation2D_Polygon(0, static_cast<const Zelm_Vector2*>(nullptr)), 0);

  const Zelm_Vector3 akCcw3[] = {{0, 10, 7}, {10, 10, -3}, {10, 0, 1}, {0, 0, 0}};
  EXPECT_EQ(Zelm_Orientation2D_Polygon(4, akCcw3), 1);

  // Coordinates are truncated first: a sliver thinner than a pixel counts as
  // degenerate (sum 0, so 0).
  const Zelm_Vector2 akSliver[] = {{0.2f, 0.2f}, {0.9f, 0.3f}, {0.4f, 0.8f}};
  EXPECT_EQ(Zelm_Orientation2D_Polygon(3, akSliver), 0);

  // Huge and non-finite coordinates saturate instead of misbehaving.
  const float fInf = std::numeric_limits<float>::infinity();
  const Zelm_Vector2 akHuge[] = {{-1e30f, fInf}, {1e30f, 5}, {std::nanf(""), -1e20f}};
  const Zov_Int iHuge = Zelm_Orientation2D_Polygon(3, akHuge);
  EXPECT_TRUE(iHuge == 0 || iHuge == 1);
}

TEST(PolygonTools, ExtrudeUnitSquareOutward) {
  Zelm_Coord2D ak[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Zelm_Extrude_Polygon(ak, 8, 4, 0);
  const Zelm_Coord2D akExpected[] = {{-kPolygonToolsH, -kPolygonToolsH},
                                     {1 + kPolygonToolsH, -kPolygonToolsH},
                                     {1 + kPolygonToolsH, 1 + kPolygonToolsH},
                                     {-kPolygonToolsH, 1 + kPolygonToolsH}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(ak[i].x, akExpected[i].x, 1e-5f) << i;
    EXPECT_NEAR(ak[i].y, akExpected[i].y, 1e-5f) << i;
  }

  // The reversed outline also moves outward without a hint...
  Zelm_Coord2D akRev[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  Zelm_Extrude_Polygon(akRev, 8, 4, 0);
  EXPECT_NEAR(akRev[3].x, -kPolygonToolsH, 1e-5f);
  EXPECT_NEAR(akRev[3].y, -kPolygonToolsH, 1e-5f);

  // ...while a hint overrides the computed winding: CW forces the factor -1.
  Zelm_Coord2D akHint[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Zelm_Extrude_Polygon(akHint, 8, 4, Zelm_Bitmap::POLY_HINT_CW);
  EXPECT_NEAR(akHint[0].x, kPolygonToolsH, 1e-5f);
  EXPECT_NEAR(akHint[0].y, kPolygonToolsH, 1e-5f);
  Zelm_Coord2D akHint2[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Zelm_Extrude_Polygon(akHint2, 8, 4, Zelm_Bitmap::POLY_HINT_CCW | Zelm_Bitmap::POLY_EXTRUDE);
  EXPECT_NEAR(akHint2[0].x, -kPolygonToolsH, 1e-5f);
}

// Edges come from the outline before the call, the stride is honoured for
// the winding as well as for the moves, and the rest of each record stays.
TEST(PolygonTools, ExtrudeLongRecordsAndTriangle) {
  struct Rec {
    float x, y, u, v, w;
  };
  // Counter-clockwise on the screen, so the computed factor is -1.
  Rec ak[] = {{0, 0, 1, 2, 3}, {0, 4, 4, 5, 6}, {3, 0, 7, 8, 9}};
  Zelm_Extrude_Polygon(ak, sizeof(Rec), 3, 0);
  // Vertex (0,0): edges (3,0)->(0,0) and (0,0)->(0,4); normals (0,1) and
  // (1,0); bisector (h, h); moved by -1 times it.
  EXPECT_NEAR(ak[0].x, -kPolygonToolsH, 1e-5f);
  EXPECT_NEAR(ak[0].y, -kPolygonToolsH, 1e-5f);
  // Vertex (0,4): edges (0,0)->(0,4) normal (1,0) and (0,4)->(3,0) normal
  // (-0.8,-0.6); sum (0.2,-0.6).
  const float fL = std::sqrt(0.2f * 0.2f + 0.6f * 0.6f);
  EXPECT_NEAR(ak[1].x, 0 - 0.2f / fL, 1e-5f);
  EXPECT_NEAR(ak[1].y, 4 + 0.6f / fL, 1e-5f);
  EXPECT_EQ(ak[1].u, 4);
  EXPECT_EQ(ak[2].w, 9);
}

TEST(PolygonTools, ExtrudeDegenerateInput) {
  // Two equal consecutive vertices: that edge counts as direction (1, 0).
  Zelm_Coord2D ak[] = {{0, 0}, {0, 0}, {4, 0}, {4, 4}};
  Zelm_Extrude_Polygon(ak, 8, 4, Zelm_Bitmap::POLY_HINT_CCW);
  for (const Zelm_Coord2D& p : ak) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
  // Vertex 1: edges (0,0)->(0,0) normal (0,-1) and (0,0)->(4,0) normal (0,-1).
  EXPECT_NEAR(ak[1].x, 0, 1e-6f);
  EXPECT_NEAR(ak[1].y, -1, 1e-6f);
  // Nothing happens for a null list or records shorter than x and y.
  Zelm_Extrude_Polygon(nullptr, 8, 4, 0);
  Zelm_Coord2D akShort[] = {{1, 1}, {2, 2}};
  Zelm_Extrude_Polygon(akShort, 4, 2, 0);
  EXPECT_EQ(akShort[0].x, 1);
  EXPECT_EQ(akShort[1].y, 2);
}

TEST(PolygonTools, PointInPolygon) {
  const Zelm_Vector2 akCw[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Zelm_Vector2 akCcw[] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  // A pentagram: its centre is wound twice (non-zero rule: inside).
  std::vector<Zelm_Vector2> akStar;
  for (int k = 0; k < 5; ++k) {
    const float a = -3.14159265f / 2 + k * 4 * 3.14159265f / 5;
    akStar.push_back(Zelm_Vector2(50 + 40 * std::cos(a), 50 + 40 * std::sin(a)));
  }
  // Two overlapping squares with opposite windings cancel in the overlap.
  const Zelm_Vector2 akCancel[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                   {5, 5}, {5, 15}, {15, 15}, {15, 5}, {5, 5}};
  struct Case {
    const Zelm_Vector2* pk;
    Zov_UInt n;
    Zelm_Vector2 p;
    bool b;
  };
  const Case aCases[] = {
      {akCw, 4, {5, 5}, true},          {akCcw, 4, {5, 5}, true},       {akCw, 4, {15, 5}, false},
      {akCw, 4, {5, -0.5f}, false},     {akCcw, 4, {-3, 5}, false},     {akStar.data(), 5, {50, 50}, true},
      {akStar.data(), 5, {50, 20}, true}, {akStar.data(), 5, {5, 5}, false},
      {akCancel, 10, {2, 2}, true},     {akCancel, 10, {7, 7}, false},  {akCancel, 10, {12, 12}, true},
      {akCw, 0, {5, 5}, false},
  };
  for (size_t i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
    const Case& c = aCases[i];
    EXPECT_EQ(Zelm_PointIn2D_Polygon(c.n, c.pk, c.p), c.b) << "case " << i;
  }
  const Zelm_Vector3 akCw3[] = {{0, 0, 9}, {10, 0, 9}, {10, 10, 9}, {0, 10, 9}};
  EXPECT_TRUE(Zelm_PointIn2D_Polygon(4, akCw3, Zelm_Vector2(5, 5)));
  EXPECT_FALSE(Zelm_PointIn2D_Polygon(4, akCw3, Zelm_Vector2(11, 5)));
}

}  // namespace
