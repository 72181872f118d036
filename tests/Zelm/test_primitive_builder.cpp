/*
 * Tests the Zelm_Zoror shape builders: ellipse arcs, rings, boxes, triangles and cuboid faces.
 * Each test reads the built primitive's coordinate buffer back and compares it with points
 * computed here, with EllipsePoint as the reference formula. SetUp brings up the library and an
 * 8x8 RGB565 test screen. Every primitive a test builds passes through Keep, so TearDown releases
 * it before the screen and library go away. Refilling existing primitives, 16-bit vertex-count
 * limits, zero steps and a missing screen are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ZelmTestBitmap.h"
#include "Zelm.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zelm_Zoror.h"

namespace {

typedef Zelm_Primitive P;
typedef Zelm_Zoror Z;

const double kPrimitiveBuilderPi = 3.14159265358979323846;
const double kPrimitiveBuilderTol = 2e-3;  // single-precision trigonometry on coordinates up to a few hundred

struct Pt {
  double x, y;
};

std::vector<Pt> Points(P* p) {
  std::vector<Pt> k;
  // Reads two floats per vertex, which fits the CLF_XY primitives this file builds. A null
  // coordinate buffer ends the loop at once and yields an empty list.
  const Zov_Float* pf = reinterpret_cast<const Zov_Float*>(p->GetBuffer(P::BT_COORD, 0));
  for (Zov_UInt i = 0; pf && i < p->GetVertexCount(); ++i) k.push_back({pf[2 * i], pf[2 * i + 1]});
  return k;
}

// The ASSERTs here leave only this helper, not the calling test. A size mismatch skips the
// per-point checks. Boxes and triangles pass dTol 0 because their corners come out exact.
void ExpectPoints(P* p, const std::vector<Pt>& kExpect, double dTol = kPrimitiveBuilderTol) {
  ASSERT_NE(p, nullptr);
  const std::vector<Pt> k = Points(p);
  ASSERT_EQ(k.size(), kExpect.size());
  for (size_t i = 0; i < k.size(); ++i) {
    EXPECT_NEAR(k[i].x, kExpect[i].x, dTol) << "point " << i;
    EXPECT_NEAR(k[i].y, kExpect[i].y, dTol) << "point " << i;
  }
}

// The point at angle t (degrees) of the ellipse with centre (cx, cy) and
// semi-axes (a, b), turned clockwise on the screen by rot degrees: the
// y-up ellipse point rotated by -rot, then flipped to y down.
Pt EllipsePoint(double cx, double cy, double a, double b, double t, double rot) {
  // Worked example: centre (50, 25), a 50, b 25, t 0, rot 90 gives u 50, v 0, r -pi/2, so the
  // point is (50, 25 + 50) = (50, 75). This matches the rotation check in
  // PieSliceAndSwappedAngles.
  const double u = a * std::cos(t * kPrimitiveBuilderPi / 180.0);
  const double v = b * std::sin(t * kPrimitiveBuilderPi / 180.0);
  const double r = -rot * kPrimitiveBuilderPi / 180.0;
  return {cx + u * std::cos(r) - v * std::sin(r), cy - (u * std::sin(r) + v * std::cos(r))};
}

class PrimitiveBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Zelm* pkZelm = Zelm::Init();
    ASSERT_NE(pkZelm, nullptr);
    m_pkScreen.reset(new ZelmTestScreen(pkZelm, Zelm::BM_RGB565, 8, 8));
    m_pkScreen->Init(1, nullptr, Zelm::BBT_ZELM);
    ASSERT_TRUE(m_pkScreen->IsValid());
  }
  // Primitives are released before the screen they were built on is reset, and both happen before
  // Zelm::Exit.
  void TearDown() override {
    for (P* p : m_kOwned) p->Release();
    m_pkScreen.reset();
    Zelm::Exit();
  }
  // Keeps a result for release at the end of the test.
  P* Keep(P* p) {
    // Null results are not recorded, so Keep can also wrap calls that are expected to fail.
    if (p) m_kOwned.push_back(p);
    return p;
  }
  // The state must be exactly SF_FILLED, with no other state bits. The lock count must be zero, so
  // the builder left no buffer locked.
  void ExpectFilled(P* p) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
    EXPECT_EQ(p->GetLockCount(), 0u);
    EXPECT_EQ(p->GetLayout(), static_cast<Zov_UInt>(P::CLF_XY));
    EXPECT_EQ(p->GetScreen(), m_pkScreen.get());
  }

  std::unique_ptr<ZelmTestScreen> m_pkScreen;
  std::vector<P*> m_kOwned;
};

TEST_F(PrimitiveBuilderTest, FullEllipseInFourSteps) {
  // Four steps over 0..360 give five points at 0, 90, 180, 270 and 360 degrees. With centre (50,
  // 25), angle 90 lands on the top edge (50, 0) because y points down, and the last point repeats
  // the first.
  P* p = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_OPEN, 4, 0, 360, 0, nullptr));
  ExpectFilled(p);
  ExpectPoints(p, {{100, 25}, {50, 0}, {0, 25}, {50, 50}, {100, 25}});
  // A whole turn needs no closing chord, whatever the arc type.
  const Zov_UInt auiTypes[] = {Z::ARC_ENDPOINT_CLOSED, Z::ARC_MIDPOINT_CLOSED};
  for (Zov_UInt uiType : auiTypes) {
    P* q = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, uiType, 4, 0, 360, 0, nullptr));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetBasesize(), 5) << uiType;
    // The span -90..630 is 720 degrees, a whole number of turns, so it also counts as full and
    // keeps five points.
    P* r = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, uiType, 4, -90, 630, 0, nullptr));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetBasesize(), 5) << uiType;
  }
}

TEST_F(PrimitiveBuilderTest, ArcsFollowTheEllipseFormula) {
  struct Case {
    Zelm_ZOROR_RECT kRect;
    Zov_UInt uiType;
    unsigned short usSteps;
    Zov_Float fStart, fEnd, fRot;
  } akCases[] = {
      {{0, 0, 100, 50}, Z::ARC_OPEN, 8, 30, 250, 0},
      {{100, 50, 0, 0}, Z::ARC_OPEN, 8, 30, 250, 0},  // corners in the other order
      {{10, 80, 210, 20}, Z::ARC_MIDPOINT_CLOSED, 16, -45, 100, 0},
      {{10, 80, 210, 20}, Z::ARC_ENDPOINT_CLOSED, 16, 100, -45, 0},  // angles swapped
      {{-20, -10, 60, 30}, Z::ARC_OPEN, 36, 0, 360, 30},
      {{-20, -10, 60, 30}, Z::ARC_ENDPOINT_CLOSED, 12, 10, 200, -75},
      {{0, 0, 300, 120}, Z::ARC_MIDPOINT_CLOSED, 100, 0, 359, 123.5f},
  };
  for (const Case& c : akCases) {
    SCOPED_TRACE(testing::Message() << c.uiType << " " << c.fStart << ".." << c.fEnd << " rot " << c.fRot);
    // fabs and min make the expected centre and semi-axes independent of corner order, as the
    // swapped-corner case needs.
    const double a = std::fabs(c.kRect.x1 - c.kRect.x2) / 2, b = std::fabs(c.kRect.y1 - c.kRect.y2) / 2;
    const double cx = std::min(c.kRect.x1, c.kRect.x2) + a, cy = std::min(c.kRect.y1, c.kRect.y2) + b;
    const double lo = std::min(c.fStart, c.fEnd), hi = std::max(c.fStart, c.fEnd);
    // A full turn is any span that is a multiple of 360. For a full turn neither closing kind adds
    // points, matching FullEllipseInFourSteps.
    const bool bFull = std::fmod(hi - lo, 360.0) == 0.0;
    std::vector<Pt> kExpect;
    // A pie slice starts and ends at the centre. For example, 0..90 in 4 steps gives 1 + 5 + 1 = 7
    // points, as PieSliceAndSwappedAngles checks.
    if (!bFull && c.uiType == Z::ARC_MIDPOINT_CLOSED) kExpect.push_back({cx, cy});
    for (int k = 0; k <= c.usSteps; ++k) {
      kExpect.push_back(EllipsePoint(cx, cy, a, b, lo + (hi - lo) * k / c.usSteps, c.fRot));
    }
    if (!bFull && c.uiType == Z::ARC_MIDPOINT_CLOSED) kExpect.push_back({cx, cy});
    // Endpoint closing repeats the first arc point, which draws the chord.
    if (!bFull && c.uiType == Z::ARC_ENDPOINT_CLOSED) kExpect.push_back(kExpect.front());
    P* p = Keep(Z::CreateEllipse(m_pkScreen.get(), c.kRect, c.uiType, c.usSteps, c.fStart, c.fEnd, c.fRot, nullptr));
    ExpectFilled(p);
    ExpectPoints(p, kExpect);
  }
}

TEST_F(PrimitiveBuilderTest, PieSliceAndSwappedAngles) {
  P* p = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_MIDPOINT_CLOSED, 4, 0, 90, 0, nullptr));
  ASSERT_NE(p, nullptr);
  const std::vector<Pt> k = Points(p);
  ASSERT_EQ(k.size(), 7u);
  // The centre points are compared exactly, not within a tolerance. k[1] is angle 0 and k[5] is
  // angle 90, the last arc point before the closing centre.
  EXPECT_EQ(k.front().x, 50.0);
  EXPECT_EQ(k.front().y, 25.0);
  EXPECT_EQ(k.back().x, 50.0);
  EXPECT_EQ(k.back().y, 25.0);
  EXPECT_NEAR(k[1].x, 100, kPrimitiveBuilderTol);
  EXPECT_NEAR(k[1].y, 25, kPrimitiveBuilderTol);
  EXPECT_NEAR(k[5].x, 50, kPrimitiveBuilderTol);
  EXPECT_NEAR(k[5].y, 0, kPrimitiveBuilderTol);
  P* q = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_MIDPOINT_CLOSED, 4, 90, 0, 0, nullptr));
  ASSERT_NE(q, nullptr);
  const std::vector<Pt> kq = Points(q);
  ASSERT_EQ(kq.size(), k.size());
  for (size_t i = 0; i < k.size(); ++i) {
    // Swapping the start and end angles must give bit-identical points, so the builder orders the
    // angles before stepping.
    EXPECT_EQ(kq[i].x, k[i].x) << i;
    EXPECT_EQ(kq[i].y, k[i].y) << i;
  }
  // A positive rotation turns clockwise on the screen: angle 0 moves down.
  P* r = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_OPEN, 1, 0, 90, 90, nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(Points(r)[0].x, 50, kPrimitiveBuilderTol);
  EXPECT_NEAR(Points(r)[0].y, 75, kPrimitiveBuilderTol);
}

TEST_F(PrimitiveBuilderTest, RingSegment) {
  // The circle has radius 50 and centre (50, 50). The outer walk at 0, 90, 180 gives (100,50),
  // (50,0), (0,50). The inner walk at radius 40 runs back at 180, 90, 0, giving (10,50), (50,10),
  // (90,50). A final repeat of the first point closes the ring, even with ARC_OPEN.
  P* p = Keep(Z::CreateRing(m_pkScreen.get(), {0, 0, 100, 100}, Z::ARC_OPEN, 2, 10, 0, 180, 0, nullptr));
  ExpectFilled(p);
  ExpectPoints(p, {{100, 50}, {50, 0}, {0, 50}, {10, 50}, {50, 10}, {90, 50}, {100, 50}});
  EXPECT_EQ(Points(p).front().x, Points(p).back().x);

  // An elliptic ring, turned, against the formula: the width comes off both
  // semi-axes.
  const double a = 80, b = 30, w = 12, cx = 90, cy = 40, rot = 20;
  const unsigned short n = 10;
  std::vector<Pt> kExpect;
  for (int k = 0; k <= n; ++k) kExpect.push_back(EllipsePoint(cx, cy, a, b, 15 + 250.0 * k / n, rot));
  for (int k = 0; k <= n; ++k) kExpect.push_back(EllipsePoint(cx, cy, a - w, b - w, 265 - 250.0 * k / n, rot));
  kExpect.push_back(kExpect.front());
  // Unlike an ellipse, a ring of this type gets no centre points, only the closing repeat seen in
  // kExpect.
  P* q = Keep(Z::CreateRing(m_pkScreen.get(), {170, 70, 10, 10}, Z::ARC_MIDPOINT_CLOSED, n, w, 265, 15, rot, nullptr));
  ExpectPoints(q, kExpect);
}

TEST_F(PrimitiveBuilderTest, BoxAndTriangle) {
  // The walk is (x1,y1), (x2,y1), (x2,y2), (x1,y2), then back to the start, taken from the corners
  // as given.
  P* p = Keep(Z::CreateBox(m_pkScreen.get(), {10, 20, 50, 80}, nullptr));
  ExpectFilled(p);
  ExpectPoints(p, {{10, 20}, {50, 20}, {50, 80}, {10, 80}, {10, 20}}, 0);
  // Corners are taken as given.
  P* r = Keep(Z::CreateBox(m_pkScreen.get(), {50, 80, 10, 20}, nullptr));
  ExpectPoints(r, {{50, 80}, {10, 80}, {10, 20}, {50, 20}, {50, 80}}, 0);

  P* t = Keep(Z::CreateTriangle(m_pkScreen.get(), {10, 20, 50, 80}, nullptr));
  ExpectFilled(t);
  // The apex sits at the middle x of the y1 edge, followed by (x2,y2) and (x1,y2). For {50, 80,
  // 11, 0} the apex x is (50 + 11) / 2 = 30.5.
  ExpectPoints(t, {{30, 20}, {50, 80}, {10, 80}, {30, 20}}, 0);
  P* u = Keep(Z::CreateTriangle(m_pkScreen.get(), {50, 80, 11, 0}, nullptr));
  ExpectPoints(u, {{30.5, 80}, {11, 0}, {50, 0}, {30.5, 80}}, 0);
}

TEST_F(PrimitiveBuilderTest, CuboidFaces) {
  Zelm_ZOROR_RECT_3D kRect = {Zelm_Vector3(1, 2, 3), Zelm_Vector3(4, 5, 6)};
  Zelm_ZOROR_FACE_BUFFER_3D* pkFaces = Z::CreateCuboid(m_pkScreen.get(), kRect);
  ASSERT_NE(pkFaces, nullptr);
  EXPECT_EQ(pkFaces->uiNbOfFaces, 6u);
  // Each face: its constant axis and value, then the corners walked over the
  // two other axes.
  const struct {
    int iAxis;
    double dValue;
  } akFace[6] = {{2, 3}, {2, 6}, {0, 4}, {0, 1}, {1, 2}, {1, 5}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    P* p = pkFaces->ppkFace[f];
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLayout(), static_cast<Zov_UInt>(P::CLF_XYZ));
    EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
    EXPECT_TRUE(p->IsCoord3d());
    ASSERT_EQ(p->GetVertexCount(), 4);
    const Zov_Float* pf = reinterpret_cast<const Zov_Float*>(p->GetBuffer(P::BT_COORD, 0));
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(pf[v * 3 + akFace[f].iAxis], akFace[f].dValue) << v;
      for (int k = 0; k < 3; ++k) {
        const Zov_Float f = pf[v * 3 + k];
        EXPECT_TRUE(f == kRect.vecLeftUpperFrontPoint[k] || f == kRect.vecRightBottomBackPoint[k]);
      }
    }
    // Four distinct corners that walk around the face: consecutive corners
    // differ in exactly one coordinate.
    for (int v = 0; v < 4; ++v) {
      int iDiff = 0;
      // The index (v + 1) % 4 also compares the last corner with the first, so the walk must close
      // around the face.
      for (int k = 0; k < 3; ++k) iDiff += pf[v * 3 + k] != pf[((v + 1) % 4) * 3 + k];
      EXPECT_EQ(iDiff, 1) << v;
    }
  }
  // The z1 face in full.
  const Zov_Float* pf0 = reinterpret_cast<const Zov_Float*>(pkFaces->ppkFace[0]->GetBuffer(P::BT_COORD, 0));
  // This is the z = 3 face walked (1,2), (4,2), (4,5), (1,5).
  const Zov_Float afZ1[12] = {1, 2, 3, 4, 2, 3, 4, 5, 3, 1, 5, 3};
  EXPECT_EQ(std::memcmp(pf0, afZ1, sizeof(afZ1)), 0);
  // Slots 6 to 99 of ppkFace must be null.
  for (int f = 6; f < 100; ++f) EXPECT_EQ(pkFaces->ppkFace[f], nullptr) << f;
  Z::ReleaseFaceBuffer(pkFaces);
  // ReleaseFaceBuffer is called with null here, and the test expects that call to return normally.
  Z::ReleaseFaceBuffer(nullptr);
}

TEST_F(PrimitiveBuilderTest, ExistingPrimitivesAreRefilled) {
  P* p = Keep(m_pkScreen->CreatePrimitive(P::CLF_XY | P::ALF_COLOR, 2, 0));
  ASSERT_NE(p, nullptr);
  Zov_UByte* pubAttr = p->GetBuffer(P::BT_ATTRIB, 0);
  // Transform2d adds a transform to the state. Refilling must clear it again.
  ASSERT_TRUE(p->Transform2d(Zelm_Matrix2(true), Zelm_Vector2(), 0));
  EXPECT_EQ(Z::CreateBox(m_pkScreen.get(), {0, 0, 4, 4}, p), p);
  EXPECT_EQ(p->GetBasesize(), 5);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));  // the transform is gone
  EXPECT_EQ(p->GetBuffer(P::BT_ATTRIB, 0), pubAttr);             // other buffers stay
  ExpectPoints(p, {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 0);
  // Smaller outlines reuse the block.
  Zov_UByte* pubCoord = p->GetBuffer(P::BT_COORD, 0);
  // A null screen is accepted when an existing primitive is given. Without one, the builders
  // return null (see ZeroStepsAndMissingScreen).
  EXPECT_EQ(Z::CreateTriangle(nullptr, {0, 0, 4, 4}, p), p);
  EXPECT_EQ(p->GetBuffer(P::BT_COORD, 0), pubCoord);
  EXPECT_EQ(p->GetBasesize(), 4);
  // A full ellipse of 300 steps has 301 points, more than the block held before, and the refill
  // still succeeds.
  EXPECT_EQ(Z::CreateEllipse(nullptr, {0, 0, 4, 4}, Z::ARC_OPEN, 300, 0, 360, 0, p), p);
  EXPECT_EQ(p->GetBasesize(), 301);

  // Points 8 bytes apart do not fit another layout: refused, untouched.
  P* q = Keep(m_pkScreen->CreatePrimitive(P::CLF_XYZ, 2, 0));
  Zov_UByte* pubQ = q->GetBuffer(P::BT_COORD, 0);
  EXPECT_EQ(Z::CreateBox(m_pkScreen.get(), {0, 0, 4, 4}, q), nullptr);
  EXPECT_EQ(Z::CreateRing(m_pkScreen.get(), {0, 0, 4, 4}, 0, 3, 1, 0, 90, 0, q), nullptr);
  EXPECT_EQ(q->GetBuffer(P::BT_COORD, 0), pubQ);
  EXPECT_EQ(q->GetBasesize(), 2);
  // This primitive has only a colour layout and no coordinates. Refusal must not leave it locked.
  P* r = Keep(m_pkScreen->CreatePrimitive(P::ALF_COLOR, 2, 0));
  EXPECT_EQ(Z::CreateTriangle(m_pkScreen.get(), {0, 0, 4, 4}, r), nullptr);
  EXPECT_EQ(r->GetLockCount(), 0u);
}

TEST_F(PrimitiveBuilderTest, CountsThatDoNotFitSixteenBitsAreRefused) {
  const Zelm_ZOROR_RECT kR = {0, 0, 100, 100};
  // 65535 steps: 65536 points even for a full ellipse.
  EXPECT_EQ(Z::CreateEllipse(m_pkScreen.get(), kR, Z::ARC_OPEN, 65535, 0, 360, 0, nullptr), nullptr);
  // A midpoint-closed arc of 65533 steps has 65534 arc points plus 2 centres, which is 65536.
  EXPECT_EQ(Z::CreateEllipse(m_pkScreen.get(), kR, Z::ARC_MIDPOINT_CLOSED, 65533, 0, 90, 0, nullptr), nullptr);
  // An endpoint-closed arc of 65534 steps has 65535 points plus 1 repeat, which is 65536.
  EXPECT_EQ(Z::CreateEllipse(m_pkScreen.get(), kR, Z::ARC_ENDPOINT_CLOSED, 65534, 0, 90, 0, nullptr), nullptr);
  // A ring of 32767 steps has 2 * 32768 points plus the closing repeat, which is 65537.
  EXPECT_EQ(Z::CreateRing(m_pkScreen.get(), kR, 0, 32767, 10, 0, 90, 0, nullptr), nullptr);
  EXPECT_EQ(Z::CreateRing(m_pkScreen.get(), kR, 0, 65535, 10, 0, 90, 0, nullptr), nullptr);
  // An existing primitive is left as it was.
  P* p = Keep(Z::CreateBox(m_pkScreen.get(), kR, nullptr));
  EXPECT_EQ(Z::CreateEllipse(m_pkScreen.get(), kR, Z::ARC_MIDPOINT_CLOSED, 65535, 0, 90, 0, p), nullptr);
  EXPECT_EQ(p->GetBasesize(), 5);
  EXPECT_EQ(p->GetLockCount(), 0u);

  // The largest counts that fit are built in full.
  P* q = Keep(Z::CreateEllipse(m_pkScreen.get(), kR, Z::ARC_MIDPOINT_CLOSED, 65532, 0, 90, 0, nullptr));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetVertexCount(), 65535);
  const std::vector<Pt> kq = Points(q);
  EXPECT_EQ(kq.back().x, 50.0);
  EXPECT_NEAR(kq[kq.size() - 2].x, 50, 0.5);  // the arc ends at 90 degrees
  EXPECT_NEAR(kq[kq.size() - 2].y, 0, 0.5);
  // A ring of 32766 steps has 2 * 32767 + 1 = 65535 points.
  P* r = Keep(Z::CreateRing(m_pkScreen.get(), kR, 0, 32766, 10, 0, 90, 0, nullptr));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetVertexCount(), 65535);
}

TEST_F(PrimitiveBuilderTest, ZeroStepsAndMissingScreen) {
  // Without steps an arc has one point, and nothing turns into NaN.
  P* p = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_ENDPOINT_CLOSED, 0, 0, 90, 0, nullptr));
  // With zero steps the arc is only its start point (100, 25). Endpoint closing then repeats it.
  ExpectPoints(p, {{100, 25}, {100, 25}});
  P* r = Keep(Z::CreateRing(m_pkScreen.get(), {0, 0, 100, 100}, 0, 0, 10, 0, 90, 0, nullptr));
  // The outer point is at the start angle 0, giving (100, 50). The inner walk starts at the end
  // angle 90 with radius 40, giving (50, 10). The repeat of the first point closes the ring.
  ExpectPoints(r, {{100, 50}, {50, 10}, {100, 50}});
  // The span and the step count are both zero here, and every point must still be finite.
  P* e = Keep(Z::CreateEllipse(m_pkScreen.get(), {0, 0, 100, 50}, Z::ARC_OPEN, 0, 45, 45, 0, nullptr));
  ASSERT_NE(e, nullptr);
  for (const Pt& k : Points(e)) EXPECT_TRUE(std::isfinite(k.x) && std::isfinite(k.y));

  EXPECT_EQ(Z::CreateBox(nullptr, {0, 0, 1, 1}, nullptr), nullptr);
  EXPECT_EQ(Z::CreateEllipse(nullptr, {0, 0, 1, 1}, 0, 4, 0, 360, 0, nullptr), nullptr);
  EXPECT_EQ(Z::CreateCuboid(nullptr, {Zelm_Vector3(), Zelm_Vector3(1, 1, 1)}), nullptr);
}

}  // namespace
