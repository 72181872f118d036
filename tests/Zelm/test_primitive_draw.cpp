// Primitive drawing: what reaches a bitmap's DrawLine, DrawDot and
// RenderPrimitivePoly for every render mode, in 2D, through the
// transformations and with perspective, and a few pixels in RGB565.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ZelmTestBitmap.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Primitive.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

typedef Zelm_Primitive P;
typedef Zelm_Bitmap B;
typedef Zelm_RenderState RS;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const Zov_Flag kRescalePattern = 0x20000000;

// One call the bitmap received.
struct Call {
  char cKind;              // 'L' line, 'D' dot, 'P' polygon
  std::vector<float> akV;  // line: x0 y0 x1 y1; dot: x y radius; polygon: x y per vertex
  Zov_UInt uiColor;
  Zov_Flag ulFlags;
  float w0, w1;                // line widths
  Zov_UInt uiCount, uiPitch;   // polygon
  float vOffset, vRefLen;      // pattern state while the line is drawn
};

// Records DrawLine, DrawDot and RenderPrimitivePoly and runs the real
// primitive drawing of the bitmap base.
class RecBitmap : public ZelmTestBitmap {
 public:
  using ZelmTestBitmap::ZelmTestBitmap;
  using ZelmTestBitmap::DrawDot;

  void DrawPrimitive(Zelm_Primitive* p, Zov_Flag f) override { Zelm_Bitmap::DrawPrimitive(p, f); }
  void DrawPrimitive(Zelm_Primitive* p, const Zelm_Matrix2& r, const Zelm_Vector2& t, Zov_Flag f) override {
    Zelm_Bitmap::DrawPrimitive(p, r, t, f);
  }
  void DrawPrimitive(Zelm_Primitive* p, const Zelm_Matrix3& r, const Zelm_Vector3& t, Zov_Flag f) override {
    Zelm_Bitmap::DrawPrimitive(p, r, t, f);
  }
  void DrawLine(const Zelm_Vector2& s, const Zelm_Vector2& e, Zelm_Color c, Zov_Flag f, Zov_Value w0,
                Zov_Value w1) override {
    Call k{'L', {s.x, s.y, e.x, e.y}, c, f, w0, w1, 0, 0, State(RS::LINEPATTERNOFFSET), State(RS::I_LINPATREFLEN)};
    Add(k);
  }
  void DrawDot(Zov_Value x, Zov_Value y, Zov_Value r, Zelm_Color c, Zov_Flag f) override {
    Add(Call{'D', {x, y, r}, c, f, 0, 0, 0, 0, 0, 0});
  }
  void RenderPrimitivePoly(const void* pv, Zov_UInt n, Zov_UInt uiPitch, Zov_Flag f, Zelm_Color c) override {
    Call k{'P', {}, c, f, 0, 0, n, uiPitch, 0, 0};
    for (Zov_UInt i = 0; i < n; ++i) {
      float av[2];
      std::memcpy(av, static_cast<const uint8_t*>(pv) + static_cast<size_t>(i) * uiPitch, sizeof(av));
      k.akV.push_back(av[0]);
      k.akV.push_back(av[1]);
    }
    Add(k);
  }

  std::vector<Call> m_kCalls;

 private:
  float State(RS::RenderStates e) const { return GetState(e).vValue; }
  void Add(const Call& k) {
    for (float v : k.akV) EXPECT_TRUE(std::isfinite(v)) << "non-finite coordinate handed to " << k.cKind;
    if (k.cKind == 'L') {
      EXPECT_TRUE(std::isfinite(k.w0) && std::isfinite(k.w1));
    }
    m_kCalls.push_back(k);
  }
};

class RecScreen : public ZelmTestScreen {
 public:
  using ZelmTestScreen::ZelmTestScreen;
  Zelm_Bitmap* CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                            void* pBuffer) override {
    return new RecBitmap(this, eFormat, uiWidth, uiHeight, ubBBT, pBuffer, nullptr, m_iNextId++);
  }
};

struct PrimitiveDrawPrimDeleter {
  void operator()(P* p) const {
    if (p) p->Release();
  }
};
typedef std::unique_ptr<P, PrimitiveDrawPrimDeleter> PrimitiveDrawPrimPtr;

// The view of every recording test: w = z, 100 pixels per unit at depth 1,
// centre (50, 40), depth range [1, 100].
const float kP00 = 100.0f, kP11 = 100.0f, kP22 = 1.0f, kCX = 50.0f, kCY = 40.0f, kNear = 1.0f, kFar = 100.0f;

struct V2 {
  double x, y;
};
V2 Proj(double x, double y, double z) { return {kCX + x / (kP22 * z) * kP00, kCY + y / (kP22 * z) * kP11}; }
// The point where the segment a-b meets depth zc.
V2 ProjCut(const double* a, const double* b, double zc) {
  const double t = (zc - a[2]) / (b[2] - a[2]);
  return Proj(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), zc);
}

class PrimitiveDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen.reset(new RecScreen(m_pkZelm, Zelm::BM_RGB565, 100, 80));
    m_pkScreen->Init(1, nullptr, Zelm::BBT_ZELM);
    ASSERT_TRUE(m_pkScreen->IsValid());
    m_pkBmp = static_cast<RecBitmap*>(m_pkScreen->GetBuffer(0));
    Zelm_Matrix3& M = m_pkBmp->m_kPerspective;
    M = Zelm_Matrix3(kP00, 0, 0, 0, kP11, 0, 0, 0, kP22);
    m_pkBmp->m_vCenterX = kCX;
    m_pkBmp->m_vCenterY = kCY;
    m_pkBmp->m_vNear = kNear;
    m_pkBmp->m_vFar = kFar;
    RS& rs = m_pkScreen->RenderState;
    rs.Set(RS::COLOR1, 0xC0C0u);
    rs.Set(RS::LINEWIDTH, 3.0f);
    rs.Set(RS::POINTSIZE, 2.5f);
    rs.Set(RS::BASEDEPTH, 2.0f);
    rs.Set(RS::CULLING, static_cast<Zov_UInt>(RS::CULL_NONE));
    rs.Set(RS::LINEPATTERNENABLE, false);
  }
  void TearDown() override {
    m_kPrims.clear();
    m_pkScreen.reset();
    Zelm::Exit();
  }

  // A primitive of the screen with the given points (2 or 3 floats each).
  P* Make(Zov_UInt uiLayout, std::vector<float> akXY) {
    const Zov_UInt uiDim = (uiLayout & P::CLF_Z) ? 3 : 2;
    P* p = new P(m_pkScreen.get(), uiLayout, static_cast<unsigned short>(akXY.size() / uiDim));
    m_kPrims.emplace_back(p);
    if (!akXY.empty()) {
      float* pf = reinterpret_cast<float*>(p->Lock(P::BT_COORD, P::LF_WRITEONLY));
      std::memcpy(pf, akXY.data(), akXY.size() * sizeof(float));
      p->Unlock(P::BT_COORD);
    }
    return p;
  }
  // Fills the index buffer of usElements elements from the front of kIdx.
  static void SetIndices(P* p, Zov_UInt uiKind, unsigned short usElements, std::vector<unsigned short> kIdx) {
    ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, usElements, uiKind));
    const size_t tEntries = uiKind == P::IBLT_TRILIST    ? 3u * usElements
                            : uiKind == P::IBLT_LINELIST ? 2u * usElements
                                                         : usElements + 2u;
    ASSERT_GE(kIdx.size(), tEntries);
    std::memcpy(p->GetBuffer(P::BT_INDEX, 0), kIdx.data(), tEntries * 2);
  }
  static void SetIndexColours(P* p, std::vector<Zov_UInt> kCols) {
    ASSERT_TRUE(p->AddBuffer(P::BT_INDEXATTRIB, static_cast<unsigned short>(kCols.size()), 0));
    std::memcpy(p->GetBuffer(P::BT_INDEXATTRIB, 0), kCols.data(), kCols.size() * 4);
  }
  // Writes fragment uiFragment (colour or reference length) of the first
  // records.
  template <typename T>
  static void SetAttrib(P* p, Zov_UInt uiFragment, std::vector<T> kVals) {
    Zov_UByte* pub = p->GetBuffer(P::BT_ATTRIB, uiFragment);
    ASSERT_NE(pub, nullptr);
    for (size_t i = 0; i < kVals.size() && i < p->GetCount(P::BT_ATTRIB); ++i) std::memcpy(pub + i * p->GetPitch(P::BT_ATTRIB), &kVals[i], 4);
  }

  std::vector<Call>& Calls() { return m_pkBmp->m_kCalls; }
  RS& State() { return m_pkScreen->RenderState; }

  static void ExpectLine(const Call& k, V2 a, V2 b, double tol = 1e-4) {
    ASSERT_EQ(k.cKind, 'L');
    EXPECT_NEAR(k.akV[0], a.x, tol);
    EXPECT_NEAR(k.akV[1], a.y, tol);
    EXPECT_NEAR(k.akV[2], b.x, tol);
    EXPECT_NEAR(k.akV[3], b.y, tol);
  }
  static void ExpectPoly(const Call& k, const std::vector<V2>& kPts, double tol = 1e-3) {
    ASSERT_EQ(k.cKind, 'P');
    ASSERT_EQ(k.uiCount, kPts.size());
    for (size_t i = 0; i < kPts.size(); ++i) {
      EXPECT_NEAR(k.akV[2 * i], kPts[i].x, tol) << i;
      EXPECT_NEAR(k.akV[2 * i + 1], kPts[i].y, tol) << i;
    }
  }

  Zelm* m_pkZelm = nullptr;
  std::unique_ptr<RecScreen> m_pkScreen;
  RecBitmap* m_pkBmp = nullptr;
  std::vector<PrimitiveDrawPrimPtr> m_kPrims;
};

// --- Line strips in 2D ---------------------------------------------------------

TEST_F(PrimitiveDrawTest, StripSegmentsCapsAndPassedFlags) {
  const std::vector<float> kPts = {0, 0, 10, 0, 10, 10, 0, 10};
  const Zov_Flag R = B::PRIM_ROUND_START | B::PRIM_ROUND_END | B::PRIM_ROUND_CONNECT;
  const Zov_Flag S = B::LINE_ROUND_START, E = B::LINE_ROUND_END;
  struct Case {
    int iVerts;
    Zov_Flag ulFlags;
    bool bPattern;
    std::vector<std::pair<int, int>> kSegs;
    std::vector<Zov_Flag> kCaps;
  } aCases[] = {
      {4, B::PRIM_LINES, false, {{0, 1}, {1, 2}, {2, 3}}, {0, 0, 0}},
      {4, B::PRIM_LINES | B::PRIM_CLOSED, false, {{3, 0}, {0, 1}, {1, 2}, {2, 3}}, {0, 0, 0, 0}},
      {3, B::PRIM_LINES | R, false, {{0, 1}, {1, 2}}, {S | E, E}},
      {4, B::PRIM_LINES | B::PRIM_ROUND_START | B::PRIM_ROUND_END, false, {{0, 1}, {1, 2}, {2, 3}}, {S, 0, E}},
      // Closed without connecting caps: the closing segment comes first.
      {4, B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND_START | B::PRIM_ROUND_END, false,
       {{3, 0}, {0, 1}, {1, 2}, {2, 3}}, {S, 0, 0, E}},
      {4, B::PRIM_LINES | B::PRIM_CLOSED | R, false, {{3, 0}, {0, 1}, {1, 2}, {2, 3}}, {E, E, E, E}},
      // A patterned line gets no caps.
      {3, B::PRIM_LINES | R, true, {{0, 1}, {1, 2}}, {B::LINE_PATTERN, B::LINE_PATTERN}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ulFlags << " pattern " << c.bPattern);
    P* p = Make(P::CLF_XY | P::ALF_COLOR, std::vector<float>(kPts.begin(), kPts.begin() + 2 * c.iVerts));
    SetAttrib<Zov_UInt>(p, P::ALF_COLOR, {1, 2, 3, 4});
    State().Set(RS::LINEPATTERNENABLE, c.bPattern);
    Calls().clear();
    m_pkBmp->DrawPrimitive(p, c.ulFlags);
    ASSERT_EQ(Calls().size(), c.kSegs.size());
    for (size_t i = 0; i < c.kSegs.size(); ++i) {
      const Call& k = Calls()[i];
      const int a = c.kSegs[i].first, b = c.kSegs[i].second;
      ExpectLine(k, {kPts[2 * a], kPts[2 * a + 1]}, {kPts[2 * b], kPts[2 * b + 1]}, 0);
      EXPECT_EQ(k.ulFlags, c.kCaps[i]) << i;
      EXPECT_EQ(k.uiColor, 0xC0C0u) << "strips ignore vertex colours";
      EXPECT_EQ(k.w0, 3.0f);
      EXPECT_EQ(k.w1, 3.0f);
    }
  }

  // Caller bits: anti-aliasing, wide-line and pattern-advance bits reach the
  // line; index, no-clip, 3D width and culling hints do not.
  State().Set(RS::LINEPATTERNENABLE, false);
  P* p = Make(P::CLF_XY, {0, 0, 5, 5});
  Calls().clear();
  const Zov_Flag ulPassed = B::PRIM_ANTIALIAS | B::LINE_WIDE_S | B::PRIM_ADVANCEPATTERN | B::PRIM_HINT_CW;
  m_pkBmp->DrawPrimitive(p, B::PRIM_LINES | ulPassed | B::PRIM_INDEX | B::PRIM_NOCLIP | B::PRIM_NOCULLING |
                                B::PRIM_RHWPRESENT | B::PRIM_3DWIDTH);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].ulFlags, ulPassed);
}

// --- Indexed outlines and fills -----------------------------------------------

TEST_F(PrimitiveDrawTest, IndexedOutlinesWalkElementsWithTheirColours) {
  const std::vector<float> kPts = {0, 0, 10, 0, 10, 10, 0, 10, 5, 20};
  struct Case {
    Zov_UInt uiKind;
    unsigned short usElements;
    std::vector<unsigned short> kIdx;
    std::vector<std::pair<int, int>> kLines;  // expected vertex pairs
    std::vector<int> kElement;                // element of each line
  } aCases[] = {
      {P::IBLT_LINELIST, 2, {0, 2, 3, 4}, {{0, 2}, {3, 4}}, {0, 1}},
      // A triangle is drawn (p2, p0), (p0, p1), (p1, p2).
      {P::IBLT_TRILIST, 2, {0, 1, 2, 2, 3, 4}, {{2, 0}, {0, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 4}}, {0, 0, 0, 1, 1, 1}},
      {P::IBLT_STRIPE, 2, {4, 0, 1, 2}, {{1, 4}, {4, 0}, {0, 1}, {2, 0}, {0, 1}, {1, 2}}, {0, 0, 0, 1, 1, 1}},
      {P::IBLT_FAN, 2, {4, 0, 1, 2}, {{1, 4}, {4, 0}, {0, 1}, {2, 4}, {4, 1}, {1, 2}}, {0, 0, 0, 1, 1, 1}},
  };
  const Zov_Flag R = B::PRIM_ROUND_START | B::PRIM_ROUND_END | B::PRIM_ROUND_CONNECT;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.uiKind);
    P* p = Make(P::CLF_XY, kPts);
    SetIndices(p, c.uiKind, c.usElements, c.kIdx);
    SetIndexColours(p, {0x11, 0x22});
    Calls().clear();
    // Closing applies to strips only; connecting caps are ignored.
    m_pkBmp->DrawPrimitive(p, B::PRIM_LINES | B::PRIM_CLOSED | R | B::PRIM_HQAA);
    ASSERT_EQ(Calls().size(), c.kLines.size());
    for (size_t i = 0; i < c.kLines.size(); ++i) {
      const int a = c.kLines[i].first, b = c.kLines[i].second;
      ExpectLine(Calls()[i], {kPts[2 * a], kPts[2 * a + 1]}, {kPts[2 * b], kPts[2 * b + 1]}, 0);
      EXPECT_EQ(Calls()[i].uiColor, c.kElement[i] ? 0x22u : 0x11u) << i;
      EXPECT_EQ(Calls()[i].ulFlags, B::LINE_ROUND_START | B::LINE_ROUND_END | B::LINE_HQAA) << i;
    }

    // Filled: one polygon per triangle in the element colour, never culled in
    // 2D; a line list cannot be filled.
    State().Set(RS::CULLING, static_cast<Zov_UInt>(RS::CULL_CW));
    Calls().clear();
    m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED | B::PRIM_ANTIALIAS | B::PRIM_ROUND_START);
    State().Set(RS::CULLING, static_cast<Zov_UInt>(RS::CULL_NONE));
    if (c.uiKind == P::IBLT_LINELIST) {
      EXPECT_TRUE(Calls().empty());
      continue;
    }
    ASSERT_EQ(Calls().size(), 2u);
    for (int t = 0; t < 2; ++t) {
      const Call& k = Calls()[t];
      // The triangle's corners are p0, p1, p2: the second of its lines starts
      // at p0, the third at p1, the first at p2.
      const int p0 = c.kLines[3 * t + 1].first, p1 = c.kLines[3 * t + 2].first, p2 = c.kLines[3 * t].first;
      ExpectPoly(k, {{kPts[2 * p0], kPts[2 * p0 + 1]}, {kPts[2 * p1], kPts[2 * p1 + 1]},
                     {kPts[2 * p2], kPts[2 * p2 + 1]}});
      EXPECT_EQ(k.uiPitch, 8u);
      EXPECT_EQ(k.uiColor, t ? 0x22u : 0x11u);
      EXPECT_EQ(k.ulFlags, B::POLY_USE_RENDERSTATE | B::POLY_ANTIALIAS);
    }
  }
}

TEST_F(PrimitiveDrawTest, PolygonAndPointsIn2D) {
  P* p = Make(P::CLF_XY | P::ALF_COLOR, {1, 2, 30, 4, 20, 25});
  SetAttrib<Zov_UInt>(p, P::ALF_COLOR, {7, 8, 9});
  State().Set(RS::CULLING, static_cast<Zov_UInt>(RS::CULL_CCW));
  m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED | B::PRIM_FILLEDEXTRUDE | B::PRIM_HINT_CCW | B::PRIM_ROUND);
  ASSERT_EQ(Calls().size(), 1u);
  ExpectPoly(Calls()[0], {{1, 2}, {30, 4}, {20, 25}}, 0);
  EXPECT_EQ(Calls()[0].uiPitch, 8u);
  EXPECT_EQ(Calls()[0].uiColor, 0xC0C0u);
  EXPECT_EQ(Calls()[0].ulFlags, B::POLY_USE_RENDERSTATE | B::POLY_EXTRUDE | B::POLY_HINT_CCW);

  // Dots use COLOR1 and POINTSIZE in 2D, whatever the vertex colours.
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS | B::PRIM_ANTIALIAS | B::LINE_WIDE_S);
  ASSERT_EQ(Calls().size(), 3u);
  const float akXY[] = {1, 2, 30, 4, 20, 25};
  for (int i = 0; i < 3; ++i) {
    const Call& k = Calls()[i];
    EXPECT_EQ(k.cKind, 'D');
    EXPECT_EQ(k.akV, (std::vector<float>{akXY[2 * i], akXY[2 * i + 1], 2.5f}));
    EXPECT_EQ(k.uiColor, 0xC0C0u);
    EXPECT_EQ(k.ulFlags, static_cast<Zov_Flag>(B::DOT_ANTIALIAS));
  }

  // No kind of drawing asked: nothing.
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_CLOSED | B::PRIM_ANTIALIAS);
  EXPECT_TRUE(Calls().empty());
}

// --- Transformations -----------------------------------------------------------

TEST_F(PrimitiveDrawTest, TwoDimensionalMatrixAndOwnTransformedBuffer) {
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  const Zelm_Matrix2 M(2 * c, -s, 3 * s, c);
  const Zelm_Vector2 t(7.5f, -3.25f);
  const std::vector<float> kPts = {1, 2, -4, 6, 9, -1};
  P* p = Make(P::CLF_XY, kPts);
  auto Xf = [&](int i) -> V2 {
    const double x = kPts[2 * i], y = kPts[2 * i + 1];
    return {double(M[0][0]) * x + double(M[0][1]) * y + t.x, double(M[1][0]) * x + double(M[1][1]) * y + t.y};
  };
  m_pkBmp->DrawPrimitive(p, M, t, B::PRIM_LINES);
  ASSERT_EQ(Calls().size(), 2u);
  ExpectLine(Calls()[0], Xf(0), Xf(1));
  ExpectLine(Calls()[1], Xf(1), Xf(2));
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, M, t, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  ExpectPoly(Calls()[0], {Xf(0), Xf(1), Xf(2)});
  EXPECT_EQ(Calls()[0].uiPitch, 12u);

  // The primitive's own 2D transformation is drawn by the plain entry.
  ASSERT_TRUE(p->Transform2d(M, t, 0));
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS);
  ASSERT_EQ(Calls().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Calls()[i].akV[0], Xf(i).x, 1e-4);
    EXPECT_NEAR(Calls()[i].akV[1], Xf(i).y, 1e-4);
  }

  // A 2D matrix cannot place 3D points: nothing.
  P* p3 = Make(P::CLF_XYZ, {0, 0, 5, 1, 1, 5});
  Calls().clear();
  m_pkBmp->DrawPrimitive(p3, M, t, B::PRIM_LINES);
  m_pkBmp->DrawPrimitive(p3, M, t, B::PRIM_POINTS);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PrimitiveDrawTest, ThreeDimensionalMatrixProjectsBothLayouts) {
  const Zelm_Matrix3 M(0.5f, 0.25f, 0.1f, -0.2f, 1.5f, 0.05f, 0.03f, -0.02f, 1.1f);
  const Zelm_Vector3 t(0.5f, -0.25f, 4.0f);
  const std::vector<float> k3 = {1, 2, 3, -2, 1, 2, 0.5f, -1, 6};
  auto Xf = [&](double x, double y, double z) -> V2 {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = M[i][0] * x + M[i][1] * y + M[i][2] * z + t[i];
    return Proj(r[0], r[1], r[2]);
  };
  P* p = Make(P::CLF_XYZ, k3);
  m_pkBmp->DrawPrimitive(p, M, t, B::PRIM_LINES | B::PRIM_CLOSED);
  ASSERT_EQ(Calls().size(), 3u);
  ExpectLine(Calls()[0], Xf(k3[6], k3[7], k3[8]), Xf(k3[0], k3[1], k3[2]), 1e-3);
  ExpectLine(Calls()[1], Xf(k3[0], k3[1], k3[2]), Xf(k3[3], k3[4], k3[5]), 1e-3);
  // 3D strips ask the line code to rescale the pattern.
  EXPECT_EQ(Calls()[0].ulFlags, kRescalePattern);

  // A 2D primitive is placed in 3D with z = 0 before the matrix.
  P* p2 = Make(P::CLF_XY, {1, 2, -2, 1, 0.5f, -1});
  Calls().clear();
  m_pkBmp->DrawPrimitive(p2, M, t, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  ExpectPoly(Calls()[0], {Xf(1, 2, 0), Xf(-2, 1, 0), Xf(0.5, -1, 0)});
  EXPECT_EQ(Calls()[0].uiPitch, 12u);

  // Plain 3D coordinates, and the primitive's own 3D transformation.
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS);
  ASSERT_EQ(Calls().size(), 3u);
  EXPECT_NEAR(Calls()[1].akV[0], Proj(-2, 1, 2).x, 1e-3);
  EXPECT_NEAR(Calls()[1].akV[1], Proj(-2, 1, 2).y, 1e-3);
  ASSERT_TRUE(p->Transform3d(M, t, 0));
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS);
  ASSERT_EQ(Calls().size(), 3u);
  EXPECT_NEAR(Calls()[2].akV[0], Xf(k3[6], k3[7], k3[8]).x, 1e-3);
  EXPECT_NEAR(Calls()[2].akV[1], Xf(k3[6], k3[7], k3[8]).y, 1e-3);
}

// --- Perspective: points, culling, depth clipping --------------------------------

TEST_F(PrimitiveDrawTest, PointsIn3DUseVertexColoursDepthAndSkipClippedOnes) {
  P* p = Make(P::CLF_XYZ | P::ALF_COLOR, {1, 1, 2, -1, 2, 4, 0, 0, 0.5f, 3, -1, 150});
  SetAttrib<Zov_UInt>(p, P::ALF_COLOR, {0xA, 0xB, 0xC, 0xD});
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS | B::PRIM_HQAA);
  // The vertex before the near plane and the one beyond the far plane go.
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].uiColor, 0xAu);
  EXPECT_EQ(Calls()[1].uiColor, 0xBu);
  EXPECT_NEAR(Calls()[1].akV[0], Proj(-1, 2, 4).x, 1e-4);
  EXPECT_NEAR(Calls()[1].akV[1], Proj(-1, 2, 4).y, 1e-4);
  EXPECT_EQ(Calls()[1].akV[2], 2.5f);
  EXPECT_EQ(Calls()[1].ulFlags, static_cast<Zov_Flag>(B::DOT_HQAA));

  // With depth-scaled width a dot has POINTSIZE at BASEDEPTH (2) and shrinks
  // with 1 / z.
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS | B::PRIM_3DWIDTH);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_NEAR(Calls()[0].akV[2], 2.5, 1e-5);
  EXPECT_NEAR(Calls()[1].akV[2], 2.5 * 2 / 4, 1e-5);

  // Points ignore an index buffer and its element colours.
  SetIndices(p, P::IBLT_TRILIST, 1, {3, 3, 3});
  SetIndexColours(p, {0x77});
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].uiColor, 0xAu);
  EXPECT_EQ(Calls()[1].uiColor, 0xBu);
}

TEST_F(PrimitiveDrawTest, PolygonCullingFollowsProjectedWinding) {
  // Screen-clockwise square (y down) at depth 2, and its reverse.
  const std::vector<float> kCw = {-1, -1, 2, 1, -1, 2, 1, 1, 2, -1, 1, 2};
  std::vector<float> kCcw;
  for (int i = 3; i >= 0; --i) kCcw.insert(kCcw.end(), kCw.begin() + 3 * i, kCw.begin() + 3 * i + 3);
  struct Case {
    Zov_UInt uiCull;
    bool bCwDrawn, bCcwDrawn;
  } aCases[] = {{RS::CULL_NONE, true, true}, {RS::CULL_CW, false, true}, {RS::CULL_CCW, true, false}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.uiCull);
    State().Set(RS::CULLING, c.uiCull);
    for (int iWinding = 0; iWinding < 2; ++iWinding) {
      const std::vector<float>& k = iWinding ? kCcw : kCw;
      P* p = Make(P::CLF_XYZ, k);
      Calls().clear();
      m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
      const bool bWant = iWinding ? c.bCcwDrawn : c.bCwDrawn;
      ASSERT_EQ(Calls().size(), bWant ? 1u : 0u) << iWinding;
      if (!bWant) continue;
      std::vector<V2> kWant;
      for (int i = 0; i < 4; ++i) kWant.push_back(Proj(k[3 * i], k[3 * i + 1], k[3 * i + 2]));
      ExpectPoly(Calls()[0], kWant);
      EXPECT_EQ(Calls()[0].uiPitch, 12u);
      EXPECT_TRUE(p->GetState() & P::SF_PROJECTED);
    }
  }
}

TEST_F(PrimitiveDrawTest, IndexedTriangleCullingKeepsTheOppositeWinding) {
  // Four points at depth 2; triangle (0, 1, 2) runs screen-clockwise.
  const std::vector<float> kPts = {-1, -1, 2, 1, -1, 2, -1, 1, 2, 1, 1, 2};
  auto Back = [&](int a, int b, int c) {
    const V2 p0 = Proj(kPts[3 * a], kPts[3 * a + 1], 2), p1 = Proj(kPts[3 * b], kPts[3 * b + 1], 2),
             p2 = Proj(kPts[3 * c], kPts[3 * c + 1], 2);
    return (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  };
  ASSERT_GT(Back(0, 1, 2), 0);
  ASSERT_LT(Back(1, 2, 3), 0);  // the second triangle of the stripe turns the other way
  struct Case {
    Zov_UInt uiKind;
    std::vector<unsigned short> kIdx;
    Zov_UInt uiCull;
    size_t uiDrawn;
  } aCases[] = {
      {P::IBLT_TRILIST, {0, 1, 2, 2, 1, 3}, RS::CULL_CW, 2},  // both screen-clockwise
      {P::IBLT_TRILIST, {0, 1, 2, 2, 1, 3}, RS::CULL_CCW, 0},
      {P::IBLT_TRILIST, {0, 1, 2, 0, 2, 1}, RS::CULL_CW, 1},
      {P::IBLT_TRILIST, {0, 1, 2, 0, 2, 1}, 3, 0},  // no such mode
      // A stripe's odd triangles count with reversed winding.
      {P::IBLT_STRIPE, {0, 1, 2, 3}, RS::CULL_CW, 2},
      {P::IBLT_STRIPE, {0, 1, 2, 3}, RS::CULL_CCW, 0},
      {P::IBLT_FAN, {0, 1, 3, 2}, RS::CULL_CW, 2},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.uiKind << " cull " << c.uiCull);
    P* p = Make(P::CLF_XYZ, kPts);
    SetIndices(p, c.uiKind, 2, c.kIdx);
    SetIndexColours(p, {0x5, 0x6});
    State().Set(RS::CULLING, c.uiCull);
    Calls().clear();
    m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
    ASSERT_EQ(Calls().size(), c.uiDrawn);
    if (c.uiDrawn == 2) {
      EXPECT_EQ(Calls()[1].uiColor, 0x6u);
      EXPECT_EQ(Calls()[1].uiPitch, 12u);
    }
  }
  // The first triangle of the trilist, drawn: its projected corners.
  P* p = Make(P::CLF_XYZ, kPts);
  SetIndices(p, P::IBLT_TRILIST, 1, {3, 1, 2});
  State().Set(RS::CULLING, static_cast<Zov_UInt>(RS::CULL_NONE));
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  ExpectPoly(Calls()[0], {Proj(1, 1, 2), Proj(1, -1, 2), Proj(-1, 1, 2)});
}

TEST_F(PrimitiveDrawTest, PolygonCrossingTheNearPlaneIsClippedBeforeFilling) {
  // Two corners in front of the near plane (z = 0.5), two behind it (z = 3).
  const double a[4][3] = {{-1, -1, 0.5}, {1, -1, 0.5}, {1, 1, 3}, {-1, 1, 3}};
  std::vector<float> k;
  for (auto& v : a) k.insert(k.end(), {float(v[0]), float(v[1]), float(v[2])});
  P* p = Make(P::CLF_XYZ, k);
  m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  const double zn = double(kNear + 0.0001f);
  // The closed walk: edge 3-0 enters the cut, 1-2 leaves it.
  ExpectPoly(Calls()[0], {ProjCut(a[3], a[0], zn), ProjCut(a[1], a[2], zn), Proj(1, 1, 3), Proj(-1, 1, 3)});

  // An outline whose every edge crosses the plane grows to 1.5 n points: the
  // scratch room (2 n) is counted beyond 16 bits for a large primitive.
  const int n = 40000;
  std::vector<float> kZig;
  for (int i = 0; i < n; ++i) {
    const double ang = 2 * 3.14159265358979 * i / n;
    kZig.insert(kZig.end(), {float(std::cos(ang)), float(std::sin(ang)), (i & 1) ? 0.5f : 2.0f});
  }
  P* pBig = Make(P::CLF_XYZ, kZig);
  Calls().clear();
  m_pkBmp->DrawPrimitive(pBig, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].uiCount, static_cast<Zov_UInt>(n + n / 2));
  EXPECT_GE(P::GetSharedProjectedCapacity(), 2u * n);
}

TEST_F(PrimitiveDrawTest, LineStripsInDepthKeepThePatternContinuous) {
  // The middle segment lies beyond the far plane; the outer ones cross it.
  const double v[4][3] = {{-1, 0, 2}, {-1, 0, 150}, {1, 0, 150}, {1, 0, 2}};
  std::vector<float> k;
  for (auto& p : v) k.insert(k.end(), {float(p[0]), float(p[1]), float(p[2])});
  P* p = Make(P::CLF_XYZ | P::ALF_RL, k);
  SetAttrib<float>(p, P::ALF_RL, {10, 20, 30, 40});
  State().Set(RS::LINEPATTERNSCALE, 4.0f);  // factor 0.25, reference length 4
  State().Set(RS::LINEPATTERNENABLE, true);
  State().Set(RS::LINEPATTERNOFFSET, 1.0f);
  const double F = 0.25;
  const double zf = double(kFar - 0.0001f);
  const double t = (150 - zf) / 148;  // share cut off each outer segment

  m_pkBmp->DrawPrimitive(p, B::PRIM_LINES | B::PRIM_ROUND);
  ASSERT_EQ(Calls().size(), 2u);
  const Call& k0 = Calls()[0];
  const Call& k1 = Calls()[1];
  ExpectLine(k0, Proj(-1, 0, 2), ProjCut(v[0], v[1], zf), 1e-3);
  ExpectLine(k1, ProjCut(v[2], v[3], zf), Proj(1, 0, 2), 1e-3);
  EXPECT_EQ(k0.ulFlags, B::LINE_PATTERN | kRescalePattern);
  EXPECT_EQ(k1.ulFlags, B::LINE_PATTERN | kRescalePattern);
  // First segment: nothing cut at its start; the line code sees its visible
  // share of the reference length.
  EXPECT_NEAR(k0.vOffset, 1.0, 1e-4);
  EXPECT_NEAR(k0.vRefLen, (1 - t) * 10, 1e-3);
  // Then its cut tail, the whole hidden segment and the second cut start.
  const double o1 = 1.0 + 10 * F * t + 20 * F + 30 * F * t;
  EXPECT_NEAR(k1.vOffset, o1, 1e-3);
  EXPECT_NEAR(k1.vRefLen, (1 - t) * 30, 1e-3);
  EXPECT_NEAR(State().GetValue(RS::LINEPATTERNOFFSET), o1, 1e-3);
  EXPECT_EQ(State().GetValue(RS::I_LINPATREFLEN), 4.0f);

  // Without reference lengths every segment counts the pattern scale, also
  // after a cut one.
  P* q = Make(P::CLF_XYZ, k);
  State().Set(RS::LINEPATTERNOFFSET, 0.0f);
  Calls().clear();
  m_pkBmp->DrawPrimitive(q, B::PRIM_LINES);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_NEAR(Calls()[1].vRefLen, (1 - t) * 4, 1e-3);
  EXPECT_NEAR(State().GetValue(RS::LINEPATTERNOFFSET), 4 * F * t + 4 * F + 4 * F * t, 1e-4);

  // Caps without the pattern: the first visible segment starts round, the
  // one ending at the last vertex ends round, and a depth-cut segment of a
  // closed strip with connections starts round.
  State().Set(RS::LINEPATTERNENABLE, false);
  Calls().clear();
  m_pkBmp->DrawPrimitive(q, B::PRIM_LINES | B::PRIM_ROUND_START | B::PRIM_ROUND_END);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].ulFlags, kRescalePattern | B::LINE_ROUND_START);
  EXPECT_EQ(Calls()[1].ulFlags, kRescalePattern | B::LINE_ROUND_END);
  Calls().clear();
  m_pkBmp->DrawPrimitive(q, B::PRIM_LINES | B::PRIM_CLOSED | B::PRIM_ROUND_CONNECT);
  ASSERT_EQ(Calls().size(), 3u);  // (3, 0), (0, 1), (2, 3)
  EXPECT_EQ(Calls()[0].ulFlags, kRescalePattern | B::LINE_ROUND_END);
  EXPECT_EQ(Calls()[1].ulFlags, kRescalePattern | B::LINE_ROUND_END | B::LINE_ROUND_START);
  EXPECT_EQ(Calls()[2].ulFlags, kRescalePattern | B::LINE_ROUND_END | B::LINE_ROUND_START);

  // Indexed edges in depth: clipped, width scaled with depth, no rescaling.
  P* r = Make(P::CLF_XYZ, k);
  SetIndices(r, P::IBLT_LINELIST, 2, {0, 1, 3, 0});
  Calls().clear();
  m_pkBmp->DrawPrimitive(r, B::PRIM_LINES | B::PRIM_3DWIDTH);
  ASSERT_EQ(Calls().size(), 2u);
  ExpectLine(Calls()[0], Proj(-1, 0, 2), ProjCut(v[0], v[1], zf), 1e-3);
  EXPECT_EQ(Calls()[0].ulFlags, 0u);
  EXPECT_NEAR(Calls()[0].w0, 3.0, 1e-5);  // LINEWIDTH at BASEDEPTH
  EXPECT_NEAR(Calls()[0].w1, 3.0 * 2 / zf, 1e-5);
}

// --- Screen and hostile input -------------------------------------------------

TEST_F(PrimitiveDrawTest, ScreenForwardsToItsActiveBuffer) {
  P* p = Make(P::CLF_XY, {0, 0, 4, 4});
  m_pkScreen->DrawPrimitive(p, B::PRIM_LINES);
  m_pkScreen->DrawPrimitive(p, Zelm_Matrix2(1, 0, 0, 1), Zelm_Vector2(1, 1), B::PRIM_LINES);
  m_pkScreen->DrawPrimitive(p, Zelm_Matrix3(true), Zelm_Vector3(0, 0, 2), B::PRIM_LINES);
  ASSERT_EQ(Calls().size(), 3u);
  ExpectLine(Calls()[1], {1, 1}, {5, 5}, 0);
  ExpectLine(Calls()[2], Proj(0, 0, 2), Proj(4, 4, 2));
}

TEST_F(PrimitiveDrawTest, HostileCountsAndIndicesAreRefused) {
  // Index beyond the vertices: the whole primitive is refused, in every mode.
  for (Zov_UInt uiKind : {P::IBLT_TRILIST, P::IBLT_LINELIST, P::IBLT_STRIPE, P::IBLT_FAN}) {
    for (bool b3d : {false, true}) {
      P* p = b3d ? Make(P::CLF_XYZ, {0, 0, 2, 1, 0, 2, 1, 1, 2, 0, 1, 2}) : Make(P::CLF_XY, {0, 0, 1, 0, 1, 1, 0, 1});
      SetIndices(p, uiKind, 2, {0, 1, 0xFFFF, 7, 2, 3});
      Calls().clear();
      m_pkBmp->DrawPrimitive(p, B::PRIM_LINES);
      m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
      EXPECT_TRUE(Calls().empty()) << uiKind << " " << b3d;
    }
  }

  // More vertices in use than the coordinate buffer holds (borrowed
  // attributes of a larger primitive): only the held vertices are read.
  P* pBig = Make(P::CLF_XY | P::ALF_COLOR, std::vector<float>(2 * 50, 1.0f));
  P* p = Make(P::CLF_XYZ | P::ALF_COLOR, {0, 0, 2, 1, 0, 2, 1, 1, 2});
  ASSERT_TRUE(p->ShareBufferFrom(pBig, P::BT_ATTRIB));
  ASSERT_EQ(p->GetBasesize(), 50);
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_POINTS);
  EXPECT_EQ(Calls().size(), 3u);
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_LINES | B::PRIM_CLOSED);
  EXPECT_EQ(Calls().size(), 3u);
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, B::PRIM_FILLED);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].uiCount, 3u);

  // Vertices grown past the attribute records: the extra ones take COLOR1.
  P* q = Make(P::CLF_XYZ | P::ALF_COLOR, {0, 0, 2, 1, 0, 2});
  SetAttrib<Zov_UInt>(q, P::ALF_COLOR, {0x1, 0x2});
  ASSERT_TRUE(q->ResizeCoordBuffer(4));
  float* pf = reinterpret_cast<float*>(q->Lock(P::BT_COORD, P::LF_WRITEONLY));
  const float akAll[] = {0, 0, 2, 1, 0, 2, 1, 1, 2, 0, 1, 2};
  std::memcpy(pf, akAll, sizeof(akAll));
  q->Unlock(P::BT_COORD);
  Calls().clear();
  m_pkBmp->DrawPrimitive(q, B::PRIM_POINTS);
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[1].uiColor, 0x2u);
  EXPECT_EQ(Calls()[3].uiColor, 0xC0C0u);

  // A transformed buffer shorter than the vertices bounds the drawing.
  P* r = Make(P::CLF_XY, {0, 0, 1, 0, 1, 1, 0, 1, 5, 5});
  ASSERT_TRUE(r->AddBuffer(P::BT_TRANSFORMED, 2, 0));
  float* pt = reinterpret_cast<float*>(r->Lock(P::BT_TRANSFORMED, P::LF_WRITEONLY));
  const float akT[] = {0, 0, 2, 1, 1, 3};
  std::memcpy(pt, akT, sizeof(akT));
  r->Unlock(P::BT_TRANSFORMED);
  Calls().clear();
  m_pkBmp->DrawPrimitive(r, B::PRIM_POINTS);
  EXPECT_EQ(Calls().size(), 2u);

  // No coordinates at all.
  P* e = Make(P::CLF_XY, {});
  Calls().clear();
  m_pkBmp->DrawPrimitive(e, B::PRIM_LINES);
  m_pkBmp->DrawPrimitive(e, Zelm_Matrix3(true), Zelm_Vector3(0, 0, 2), B::PRIM_FILLED);
  m_pkBmp->DrawPrimitive(nullptr, B::PRIM_FILLED);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PrimitiveDrawTest, NonFiniteCoordinatesAreNeverHandedOn) {
  // The recorder fails the test on any non-finite value; here only the
  // counts of what gets through are checked.
  struct Case {
    Zov_UInt uiLayout;
    std::vector<float> kPts;
    Zov_Flag ulFlags;
    size_t uiCalls;
  } aCases[] = {
      {P::CLF_XY, {0, 0, kNaN, 1, 2, 2, 3, 3}, B::PRIM_LINES, 1},          // segments touching the NaN go
      {P::CLF_XY, {0, 0, kInf, 1, 2, 2}, B::PRIM_FILLED, 0},
      {P::CLF_XY, {0, 0, kInf, 1, 2, 2}, B::PRIM_POINTS, 2},
      {P::CLF_XYZ, {0, 0, 2, 1, 0, kNaN, 1, 1, 2}, B::PRIM_LINES, 0},       // both segments touch it
      {P::CLF_XYZ, {0, 0, 2, 1, 0, kNaN, 1, 1, 2, 0, 1, 3}, B::PRIM_LINES, 1},
      {P::CLF_XYZ, {0, 0, 2, 1, 0, kNaN, 1, 1, 2}, B::PRIM_FILLED, 0},
      {P::CLF_XYZ, {0, 0, 2, kNaN, 0, 2, 1, 1, 2}, B::PRIM_FILLED, 0},
      {P::CLF_XYZ, {0, 0, 2, 1e38f, 0, 2e-38f, 1, 1, 2}, B::PRIM_FILLED, 0},  // projects to infinity
      {P::CLF_XYZ, {0, 0, 2, 1, 0, kNaN, 1, 1, 2}, B::PRIM_POINTS, 2},
  };
  for (const Case& c : aCases) {
    P* p = Make(c.uiLayout, c.kPts);
    Calls().clear();
    m_pkBmp->DrawPrimitive(p, c.ulFlags);
    EXPECT_EQ(Calls().size(), c.uiCalls) << &c - aCases;
  }
  // A matrix that overflows every point.
  P* p = Make(P::CLF_XY, {1, 1, 2, 1, 2, 2});
  Calls().clear();
  m_pkBmp->DrawPrimitive(p, Zelm_Matrix2(3e38f, 0, 0, 3e38f), Zelm_Vector2(3e38f, 3e38f), B::PRIM_LINES);
  m_pkBmp->DrawPrimitive(p, Zelm_Matrix2(3e38f, 0, 0, 3e38f), Zelm_Vector2(3e38f, 3e38f), B::PRIM_FILLED);
  m_pkBmp->DrawPrimitive(p, Zelm_Matrix3(kNaN, 0, 0, 0, 1, 0, 0, 0, 1), Zelm_Vector3(0, 0, 2), B::PRIM_FILLED);
  EXPECT_TRUE(Calls().empty());
}

// --- End to end into RGB565 ------------------------------------------------------

class PrimitiveDrawRGB565Test : public ::testing::Test {
 protected:
  static const int W = 64, H = 48;
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, W, H, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->GetBuffer(0);
    ASSERT_EQ(m_pkBmp->GetType(), static_cast<Zov_UInt>(Zelm::BM_RGB565));
    // 10 pixels per unit at depth 1, centre (32, 24).
    m_pkBmp->m_kPerspective = Zelm_Matrix3(10, 0, 0, 0, 10, 0, 0, 0, 1);
    m_pkBmp->m_vCenterX = 32;
    m_pkBmp->m_vCenterY = 24;
    m_pkBmp->m_vNear = 1;
    m_pkBmp->m_vFar = 100;
    m_pkScreen->RenderState.Set(RS::COLOR1, static_cast<Zov_UInt>(kInk));
    m_pkScreen->RenderState.Set(RS::LINEWIDTH, 1.0f);
    m_pkBmp->Clear(kBack);
  }
  void TearDown() override {
    m_kPrims.clear();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  P* Make(Zov_UInt uiLayout, std::vector<float> k) {
    const Zov_UInt uiDim = (uiLayout & P::CLF_Z) ? 3 : 2;
    P* p = new P(m_pkScreen, uiLayout, static_cast<unsigned short>(k.size() / uiDim));
    m_kPrims.emplace_back(p);
    float* pf = reinterpret_cast<float*>(p->Lock(P::BT_COORD, P::LF_WRITEONLY));
    std::memcpy(pf, k.data(), k.size() * sizeof(float));
    p->Unlock(P::BT_COORD);
    return p;
  }
  uint16_t Px(int x, int y) const {
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(m_pkBmp->m_pkData) + y * m_pkBmp->m_uiPitch)[x];
  }
  // Every pixel is ink exactly inside [x0, x1] x [y0, y1].
  void ExpectRect(int x0, int y0, int x1, int y1) {
    int iBad = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool bIn = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        if (Px(x, y) != (bIn ? kInk : kBack) && iBad++ < 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
      }
    EXPECT_EQ(iBad, 0);
  }

  static const uint16_t kInk = 0xF81F, kBack = 0x0841;
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
  std::vector<PrimitiveDrawPrimPtr> m_kPrims;
};

TEST_F(PrimitiveDrawRGB565Test, FilledSquaresIn2DAnd3D) {
  // A square with integer corners fills the pixels from its top-left corner
  // up to one short of its bottom-right corner.
  m_pkScreen->DrawPrimitive(Make(P::CLF_XY, {4, 6, 14, 6, 14, 16, 4, 16}), B::PRIM_FILLED);
  ExpectRect(4, 6, 13, 15);

  // The square (±1, ±1) at depth 2 projects to (27, 19) - (37, 29).
  m_pkBmp->Clear(kBack);
  m_pkScreen->DrawPrimitive(Make(P::CLF_XYZ, {-1, -1, 2, 1, -1, 2, 1, 1, 2, -1, 1, 2}), B::PRIM_FILLED);
  ExpectRect(27, 19, 36, 28);

  // The same square placed by a 3D matrix: scaled by 2 about the origin and
  // pushed to depth 4 gives the same picture; a CLF_XY triangle list as well.
  m_pkBmp->Clear(kBack);
  P* p = Make(P::CLF_XY, {-1, -1, 1, -1, 1, 1, -1, 1});
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));
  const unsigned short aus[] = {0, 1, 2, 0, 2, 3};
  std::memcpy(p->GetBuffer(P::BT_INDEX, 0), aus, sizeof(aus));
  m_pkScreen->DrawPrimitive(p, Zelm_Matrix3(2, 0, 0, 0, 2, 0, 0, 0, 1), Zelm_Vector3(0, 0, 4), B::PRIM_FILLED);
  ExpectRect(27, 19, 36, 28);
}

TEST_F(PrimitiveDrawRGB565Test, ThinLinesOfAStrip) {
  // A closed 2D strip drawn one pixel wide: the outline of the rectangle
  // (10, 10) - (30, 20), every border pixel set, inside and outside clear.
  m_pkScreen->DrawPrimitive(Make(P::CLF_XY, {10, 10, 30, 10, 30, 20, 10, 20}), B::PRIM_LINES | B::PRIM_CLOSED);
  int iBad = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool bOn = (x >= 10 && x <= 30 && (y == 10 || y == 20)) || (y >= 10 && y <= 20 && (x == 10 || x == 30));
      if (Px(x, y) != (bOn ? kInk : kBack) && iBad++ < 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(iBad, 0);
}

}  // namespace
