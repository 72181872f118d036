// Set-up of rotated blits: the clipped edge records, end row and per-column
// source steps for known placements (worked out by hand below), clipping
// against the destination's rows, and refusal of inputs the 16.16 format
// cannot carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ZelmTestBitmap.h"
#include "Zelm_RotBlitParam.h"

namespace {

const float kRotateParamsPi = 3.14159265358979f;

struct Result {
  bool bOk = false;
  Zelm_RotBlitEdgeLeft aL[3] = {};
  Zelm_RotBlitEdgeRight aR[3] = {};
  int nL = 0, nR = 0, iEy = 0;
  Zov_Fixed au = 0, av = 0;
};

struct RotateParamsCall {
  Zov_UInt w = 4, h = 3, sx = 0, sy = 0;
  float dx = 10.0f, dy = 20.0f, angle = 0.0f;
  Zov_Flag flags = 0;
  float stx = 1.0f, sty = 1.0f, px = 0.0f, py = 0.0f;
};

class RotBlitParamTest : public ::testing::Test {
 protected:
  // 640 x 480 destination without pixels: only its clip rows are read.
  RotBlitParamTest() : m_kDst(nullptr, Zelm::BM_RGB565, 640, 480, Zelm::BBT_RAM, nullptr, nullptr, 0) {}

  Result Run(const RotateParamsCall& c) {
    Result r;
    r.bOk = Zelm_RotBlitParam::RotBlitCalc(&m_kDst, c.w, c.h, c.sx, c.sy, c.dx, c.dy, c.angle, c.flags, c.stx, c.sty,
                                           c.px, c.py, r.aL, r.aR, r.nL, r.nR, r.iEy, r.au, r.av);
    return r;
  }

  ZelmTestBitmap m_kDst;
};

void ExpectLeft(const Zelm_RotBlitEdgeLeft& e, Zov_Int y1, Zov_Fixed dx, Zov_Fixed sx, Zov_Fixed v, Zov_Fixed u,
                Zov_Fixed dv, Zov_Fixed du) {
  EXPECT_EQ(e.y1, y1);
  EXPECT_EQ(e.dx, dx);
  EXPECT_EQ(e.sx, sx);
  EXPECT_EQ(e.v, v);
  EXPECT_EQ(e.u, u);
  EXPECT_EQ(e.dv, dv);
  EXPECT_EQ(e.du, du);
}
void ExpectRight(const Zelm_RotBlitEdgeRight& e, Zov_Int y1, Zov_Fixed dx, Zov_Fixed sx) {
  EXPECT_EQ(e.y1, y1);
  EXPECT_EQ(e.dx, dx);
  EXPECT_EQ(e.sx, sx);
}

TEST_F(RotBlitParamTest, IdentityPlacement) {
  // Corners (10,20) (14,20) (10,23) (14,23): the left chain keeps p0 -> p2,
  // the right chain p1 -> p3; the horizontal edges are dropped.
  const Result r = Run(RotateParamsCall());
  ASSERT_TRUE(r.bOk);
  ASSERT_EQ(r.nL, 1);
  ASSERT_EQ(r.nR, 1);
  ExpectLeft(r.aL[0], 20, 0, 0xA0000, 0, 0xFFFF, 0, 0x10000);
  ExpectRight(r.aR[0], 20, 0, 0xE0000);
  EXPECT_EQ(r.iEy, 23);
  EXPECT_EQ(r.av, 0x10000);
  EXPECT_EQ(r.au, 0);
}

TEST_F(RotBlitParamTest, IdentityBilinearMapsOntoOneStepLess) {
  // Steps become 3/4 and 2/3 of a pixel: 0x10000 * 0xC000 and * 0xAAAA.
  RotateParamsCall c;
  c.flags = Zelm_Bitmap::BLIT_BILINEAR;
  const Result r = Run(c);
  ASSERT_TRUE(r.bOk);
  ASSERT_EQ(r.nL, 1);
  ExpectLeft(r.aL[0], 20, 0, 0xA0000, 0, 0xAAA9, 0, 0xAAAA);
  EXPECT_EQ(r.av, 0xC000);
  EXPECT_EQ(r.au, 0);
  EXPECT_EQ(r.iEy, 23);
}

TEST_F(RotBlitParamTest, QuarterTurnClockwise) {
  // sin 1, cos 0: corners (10,20) (10,24) (7,20) (7,24).
  RotateParamsCall c;
  c.angle = kRotateParamsPi / 2;
  const Result r = Run(c);
  ASSERT_TRUE(r.bOk);
  ASSERT_EQ(r.nL, 1);
  ASSERT_EQ(r.nR, 1);
  ExpectLeft(r.aL[0], 20, 0, 0x70000, 0xFFFF, 0x2FFFF, 0x10000, 0);
  ExpectRight(r.aR[0], 20, 0, 0xA0000);
  EXPECT_EQ(r.iEy, 24);
  EXPECT_EQ(r.av, 0);
  EXPECT_EQ(r.au, -0x10000);
}

TEST_F(RotBlitParamTest, HalfTurn) {
  // sin of a float pi truncates to 0, cos is -1: corners (10,20) (6,20)
  // (10,17) (6,17). Left p3 -> p1 starts at the far source corner and walks
  // up the source rows; right p2 -> p0.
  RotateParamsCall c;
  c.angle = kRotateParamsPi;
  const Result r = Run(c);
  ASSERT_TRUE(r.bOk);
  ASSERT_EQ(r.nL, 1);
  ASSERT_EQ(r.nR, 1);
  ExpectLeft(r.aL[0], 17, 0, 0x60000, 0x3FFFF, 0x2FFFF - 0xFFFF, 0, -0x10000);
  ExpectRight(r.aR[0], 17, 0, 0xA0000);
  EXPECT_EQ(r.iEy, 20);
  EXPECT_EQ(r.av, -0x10000);
  EXPECT_EQ(r.au, 0);
}

TEST_F(RotBlitParamTest, EdgeEvaluatedAtBottomOfItsFirstRow) {
  // A vertex half-way down a row is half a row from the evaluation line; one
  // on the boundary a whole row less 1/65536.
  const struct {
    float dy;
    Zov_Fixed u;
  } akCases[] = {{30.5f, 0x7FFF}, {30.0f, 0xFFFF}};
  for (const auto& k : akCases) {
    RotateParamsCall c;
    c.dy = k.dy;
    const Result r = Run(c);
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.aL[0].y1, 30);
    EXPECT_EQ(r.aL[0].u, k.u) << k.dy;
  }
}

TEST_F(RotBlitParamTest, ScaleLimit) {
  const struct {
    float stx, sty;
    bool bOk;
  } akCases[] = {{0.01f, 1.0f, false}, {0.0101f, 1.0f, true}, {1.0f, 0.01f, false},
                 {-1.0f, 1.0f, false}, {1.0f, -2.0f, false}};
  for (const auto& k : akCases) {
    RotateParamsCall c;
    c.w = 400;
    c.h = 400;
    c.stx = k.stx;
    c.sty = k.sty;
    EXPECT_EQ(Run(c).bOk, k.bOk) << k.stx << " " << k.sty;
  }
}

TEST_F(RotBlitParamTest, ClipAboveAdvancesByWholeRows) {
  // A 30 degree turn with sloped edges: clipping the top must give the same
  // edges as the unclipped set-up advanced by whole rows to the clip row.
  RotateParamsCall c;
  c.w = 40;
  c.h = 30;
  c.dx = 100.0f;
  c.dy = 100.0f;
  c.angle = kRotateParamsPi / 6;
  c.px = 0.5f;
  c.py = 0.5f;
  const Result kFull = Run(c);
  ASSERT_TRUE(kFull.bOk);
  ASSERT_EQ(kFull.nL, 2);
  ASSERT_EQ(kFull.nR, 2);
  const Zov_Int iTop = kFull.aL[0].y1;
  ASSERT_EQ(kFull.aR[0].y1, iTop);
  // Clip inside the first left edge and inside the first right edge.
  const Zov_Int iClip = iTop + 5;
  ASSERT_LT(iClip, kFull.aL[1].y1);
  ASSERT_LT(iClip, kFull.aR[1].y1);
  m_kDst.SetCliprect(0, static_cast<Zov_UInt>(iClip), 639, 479);
  const Result r = Run(c);
  ASSERT_TRUE(r.bOk);
  ASSERT_EQ(r.nL, 2);
  const Zelm_RotBlitEdgeLeft& e = kFull.aL[0];
  ExpectLeft(r.aL[0], iClip, e.dx, e.sx + 5 * e.dx, e.v + 5 * e.dv, e.u + 5 * e.du, e.dv, e.du);
  ExpectRight(r.aR[0], iClip, kFull.aR[0].dx, kFull.aR[0].sx + 5 * kFull.aR[0].dx);
  // The second edges start below the clip row and are unchanged.
  EXPECT_EQ(r.aL[1].y1, kFull.aL[1].y1);
  EXPECT_EQ(r.aL[1].sx, kFull.aL[1].sx);
  EXPECT_EQ(r.aR[1].sx, kFull.aR[1].sx);
  EXPECT_EQ(r.iEy, kFull.iEy);
  EXPECT_EQ(r.av, kFull.av);
  EXPECT_EQ(r.au, kFull.au);
}

TEST_F(RotBlitParamTest, ClipBelowAndOutside) {
  RotateParamsCall c;
  m_kDst.SetCliprect(0, 0, 639, 21);
  Result r = Run(c);
  ASSERT_TRUE(r.bOk);
  EXPECT_EQ(r.iEy, 22);

  // Bottom row above the clip range, top row below it, or the whole outline
  // within one row: nothing.
  m_kDst.SetCliprect(0, 100, 639, 479);
  EXPECT_FALSE(Run(c).bOk);
  c.dy = 300.0f;
  m_kDst.SetCliprect(0, 0, 639, 200);
  EXPECT_FALSE(Run(c).bOk);
  m_kDst.SetCliprect(0, 0, 639, 479);
  c.h = 1;
  c.sty = 0.5f;
  c.dy = 40.25f;
  EXPECT_FALSE(Run(c).bOk);
}

TEST_F(RotBlitParamTest, RefusesWhatSixteenSixteenCannotHold) {
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fInf = std::numeric_limits<float>::infinity();
  std::vector<RotateParamsCall> akBad;
  for (float f : {fNaN, fInf, -fInf, 32768.0f, -40000.0f, 1e30f}) {
    RotateParamsCall c;
    c.dx = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.dy = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.angle = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.stx = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.sty = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.px = f;
    akBad.push_back(c);
    c = RotateParamsCall();
    c.py = f;
    akBad.push_back(c);
  }
  RotateParamsCall c;
  c.w = 0;  // zero sizes, with and without bilinear sampling
  akBad.push_back(c);
  c.flags = Zelm_Bitmap::BLIT_BILINEAR;
  akBad.push_back(c);
  c = RotateParamsCall();
  c.h = 0;
  c.flags = Zelm_Bitmap::BLIT_BILINEAR;
  akBad.push_back(c);
  c = RotateParamsCall();
  c.sx = 32765;  // far source corner beyond 16.16
  akBad.push_back(c);
  c = RotateParamsCall();
  c.sy = 0xFFFFFFFEu;  // wraps in 32 bits
  akBad.push_back(c);
  c = RotateParamsCall();
  c.w = 1000;  // scaled width of 40000 pixels
  c.stx = 40.0f;
  akBad.push_back(c);
  c = RotateParamsCall();
  c.dx = 30000.0f;  // corner beyond the range
  c.w = 2000;
  c.stx = 2.0f;
  akBad.push_back(c);
  c = RotateParamsCall();
  c.px = 20000.0f;  // pivot far outside moves the outline beyond the range
  c.w = 30;
  akBad.push_back(c);

  for (size_t i = 0; i < akBad.size(); ++i) {
    Result r;
    r.nL = r.nR = 0;
    r.aL[0].y1 = 12345;
    r.bOk = Zelm_RotBlitParam::RotBlitCalc(&m_kDst, akBad[i].w, akBad[i].h, akBad[i].sx, akBad[i].sy, akBad[i].dx,
                                           akBad[i].dy, akBad[i].angle, akBad[i].flags, akBad[i].stx, akBad[i].sty,
                                           akBad[i].px, akBad[i].py, r.aL, r.aR, r.nL, r.nR, r.iEy, r.au, r.av);
    EXPECT_FALSE(r.bOk) << "case " << i;
    EXPECT_EQ(r.nL, 0) << "case " << i;
    EXPECT_EQ(r.aL[0].y1, 12345) << "case " << i;
  }
  Result r;
  EXPECT_FALSE(Zelm_RotBlitParam::RotBlitCalc(nullptr, 4, 3, 0, 0, 10, 20, 0, 0, 1, 1, 0, 0, r.aL, r.aR, r.nL, r.nR,
                                              r.iEy, r.au, r.av));
}

}  // namespace
