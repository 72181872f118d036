#include "Zelm_RotBlitParam.h"

#include <cmath>
#include <cstdint>

#include "Zov_Math.h"

namespace {

// A float the 16.16 format can take: finite and below the coordinate limit
// in magnitude. The conversion of anything else would saturate or be
// meaningless, so such blits are refused before any arithmetic.
bool Representable(Zov_Value v) {
  return std::isfinite(v) && std::fabs(v) < static_cast<Zov_Value>(Zelm_RotBlitParam::COORD_LIMIT);
}

// 32-bit wrapping sum, as the loops' adders give it.
inline Zov_Fixed Add(Zov_Fixed a, Zov_Fixed b) { return Zov_LowInt32(static_cast<int64_t>(a) + b); }
// 32-bit wrapping product of a whole count and a 16.16 step.
inline Zov_Fixed Times(Zov_Int k, Zov_Fixed f) { return Zov_LowInt32(static_cast<int64_t>(k) * f); }
// 16.16 product kept whole (Zov_FixMul where that fits in 32 bits).
inline int64_t Mul64(int64_t a, Zov_Fixed b) { return Zov_Asr64(a * b, 16); }
inline Zov_Int RowOf(Zov_Fixed y) { return static_cast<Zov_Int>(Zov_Asr64(y, 16)); }

struct Corner {
  Zov_Fixed x, y, v, u;
};

// Per edge kind: the slope and the source steps per row along the edge.
struct EdgeKind {
  Zov_Fixed dx, dv, du;
};

// Chains by orientation: the three vertices of the left and of the right
// chain (top vertex first, bottom vertex last).
struct Chains {
  int idx;
  int aiLeft[3];
  int aiRight[3];
};

const Chains s_akChains[] = {
    {0, {0, 2, 3}, {0, 1, 3}},   // cos >= 0, sin = 0
    {2, {0, 2, 3}, {0, 1, 3}},   // cos >= 0, sin > 0
    {4, {1, 0, 2}, {1, 3, 2}},   // cos >= 0, sin < 0
    {9, {2, 3, 1}, {2, 0, 1}},   // cos < 0, sin = 0
    {11, {2, 3, 1}, {2, 0, 1}},  // cos < 0, sin > 0
    {13, {3, 1, 0}, {3, 2, 0}},  // cos < 0, sin < 0
};

// Edges along the source's top and bottom sides (p0-p1, p2-p3) are of kind
// A, those along its left and right sides (p0-p2, p1-p3) of kind B.
bool IsKindA(int a, int b) { return (a >> 1) == (b >> 1); }

const Zov_UInt CLIP_ROW_LIMIT = 0x1000000;

}  // namespace

bool Zelm_RotBlitParam::RotBlitCalc(const Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                    Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                                    Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                                    Zov_Value vRotPosY, Zelm_RotBlitEdgeLeft* pEdgesLeft,
                                    Zelm_RotBlitEdgeRight* pEdgesRight, int& iEdgeCntLeft, int& iEdgeCntRight,
                                    int& iEy, Zov_Fixed& fixAU, Zov_Fixed& fixAV) {
  if (!pkDst || !pEdgesLeft || !pEdgesRight) return false;
  // Inputs the 16.16 arithmetic cannot carry. A zero size has nothing to
  // draw (and would divide by zero in bilinear mode); the far source corner
  // must stay below the limit as its coordinate is formed as (x << 16) - 1.
  if (!Representable(vDstX) || !Representable(vDstY) || !Representable(vAngle) || !Representable(vStretchX) ||
      !Representable(vStretchY) || !Representable(vRotPosX) || !Representable(vRotPosY))
    return false;
  if (uiWidth == 0 || uiHeight == 0) return false;
  if (static_cast<uint64_t>(uiSrcX) + uiWidth >= COORD_LIMIT || static_cast<uint64_t>(uiSrcY) + uiHeight >= COORD_LIMIT)
    return false;

  const bool bBilinear = (ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0;

  // 1. Conversion.
  const Zov_Fixed fixStretchX = Zov_FixFromFloat(vStretchX);
  const Zov_Fixed fixStretchY = Zov_FixFromFloat(vStretchY);
  const Zov_Fixed fixRotPosX = Zov_FixFromFloat(vRotPosX);
  const Zov_Fixed fixRotPosY = Zov_FixFromFloat(vRotPosY);
  const Zov_Fixed fixSin = Zov_FixFromFloat(Zov_FltSin(vAngle));
  const Zov_Fixed fixCos = Zov_FixFromFloat(Zov_FltCos(vAngle));
  const Zov_Fixed fixDstX = Zov_FixFromFloat(vDstX);
  const Zov_Fixed fixDstY = Zov_FixFromFloat(vDstY);

  // 2. Scale limit (no mirroring: negative scales never draw).
  if (fixStretchY < 0x290 || fixStretchX < 0x290) return false;

  // 3. Edge slopes.
  EdgeKind kA, kB;
  kA.dx = fixSin != 0 ? Zov_FixDiv(fixCos, fixSin) : 0;
  kB.dx = fixCos != 0 ? Zov_FixDiv(-fixSin, fixCos) : 0;

  // 4. Scaled size; it too must stay below the coordinate limit.
  const int64_t lWidth = static_cast<int64_t>(uiWidth) * fixStretchX;
  const int64_t lHeight = static_cast<int64_t>(uiHeight) * fixStretchY;
  if (lWidth > INT32_MAX || lHeight > INT32_MAX) return false;
  const Zov_Fixed fixWidth = static_cast<Zov_Fixed>(lWidth);
  const Zov_Fixed fixHeight = static_cast<Zov_Fixed>(lHeight);

  // 5. Source step per destination pixel. In bilinear mode the scaled
  // rectangle maps onto width - 1 by height - 1 source steps, so that the
  // right and lower neighbours the mix reads stay inside the rectangle.
  Zov_Fixed invX = Zov_FixDiv(0x10000, fixStretchX);
  Zov_Fixed invY = Zov_FixDiv(0x10000, fixStretchY);
  if (bBilinear) {
    const Zov_UInt qX = ((uiWidth - 1) << 16) / uiWidth;
    const Zov_UInt qY = ((uiHeight - 1) << 16) / uiHeight;
    invX = Zov_FixMul(invX, static_cast<Zov_Fixed>(qX));
    invY = Zov_FixMul(invY, static_cast<Zov_Fixed>(qY));
  }

  // 6. Source steps per row along the edges (the replacement values belong
  // to horizontal edges, which are dropped below).
  kA.dv = fixSin != 0 ? Zov_FixMul(Zov_FixDiv(0x10000, fixSin), invX) : 0x10000;
  kA.du = 0;
  kB.dv = 0;
  kB.du = fixCos != 0 ? Zov_FixMul(Zov_FixDiv(0x10000, fixCos), invY) : 0;

  // 7. Corners, exact in 64 bits; an outline reaching beyond the 16.16
  // range is refused rather than wrapped.
  const int64_t wc = Zov_FixMul(fixWidth, fixCos);
  const int64_t ws = Zov_FixMul(fixWidth, fixSin);
  const int64_t hs = Zov_FixMul(fixHeight, -fixSin);
  const int64_t hc = Zov_FixMul(fixHeight, fixCos);
  int64_t alX[4], alY[4];
  alX[0] = static_cast<int64_t>(fixDstX) - Mul64(wc, fixRotPosX) - Mul64(hs, fixRotPosY);
  alY[0] = static_cast<int64_t>(fixDstY) - Mul64(ws, fixRotPosX) - Mul64(hc, fixRotPosY);
  alX[1] = alX[0] + wc;
  alY[1] = alY[0] + ws;
  alX[2] = alX[0] + hs;
  alY[2] = alY[0] + hc;
  alX[3] = alX[2] + wc;
  alY[3] = alY[2] + ws;
  Corner akP[4];
  for (int i = 0; i < 4; ++i) {
    if (alX[i] < INT32_MIN || alX[i] > INT32_MAX || alY[i] < INT32_MIN || alY[i] > INT32_MAX) return false;
    akP[i].x = static_cast<Zov_Fixed>(alX[i]);
    akP[i].y = static_cast<Zov_Fixed>(alY[i]);
  }

  // 8. Source coordinates of the corners (all below 32768 << 16).
  const Zov_UInt uiFarW = bBilinear ? uiWidth - 1 : uiWidth;
  const Zov_UInt uiFarH = bBilinear ? uiHeight - 1 : uiHeight;
  const Zov_Fixed fixV0 = static_cast<Zov_Fixed>(uiSrcX << 16);
  const Zov_Fixed fixU0 = static_cast<Zov_Fixed>(uiSrcY << 16);
  const Zov_Fixed fixV1 = static_cast<Zov_Fixed>(((uiSrcX + uiFarW) << 16)) - 1;
  const Zov_Fixed fixU1 = static_cast<Zov_Fixed>(((uiSrcY + uiFarH) << 16)) - 1;
  akP[0].v = fixV0;
  akP[0].u = fixU0;
  akP[1].v = fixV1;
  akP[1].u = fixU0;
  akP[2].v = fixV0;
  akP[2].u = fixU1;
  akP[3].v = fixV1;
  akP[3].u = fixU1;

  // 9. Orientation from the signs of the rotation matrix (cos, sin, -sin, cos).
  const int idx = 8 * (fixCos < 0) + 4 * (fixSin < 0) + 2 * (-fixSin < 0) + (fixCos < 0);
  const Chains* pkChains = nullptr;
  for (const Chains& k : s_akChains)
    if (k.idx == idx) pkChains = &k;
  if (!pkChains) return false;

  // 10. End row and steps per destination column.
  iEy = RowOf(akP[pkChains->aiLeft[2]].y);
  fixAV = fixCos;
  fixAU = -fixSin;
  // (A clip row beyond any real bitmap is held at a bound the sums below
  // cannot overflow with.)
  const Zov_Int iClipMinY = static_cast<Zov_Int>(pkDst->m_uiClipMinY < CLIP_ROW_LIMIT ? pkDst->m_uiClipMinY
                                                                                     : CLIP_ROW_LIMIT);
  const Zov_Int iClipMaxY = static_cast<Zov_Int>(pkDst->m_uiClipMaxY < CLIP_ROW_LIMIT ? pkDst->m_uiClipMaxY
                                                                                     : CLIP_ROW_LIMIT) + 1;
  if (iEy < iClipMinY) return false;
  if (iEy > iClipMaxY) iEy = iClipMaxY;
  fixAV = Zov_FixMul(fixAV, invX);
  fixAU = Zov_FixMul(fixAU, invY);

  // 11./12. Edges of both chains, each evaluated at the bottom boundary of
  // its rows and advanced by whole rows past the top of the clip range.
  iEdgeCntLeft = 0;
  iEdgeCntRight = 0;
  for (int iSide = 0; iSide < 2; ++iSide) {
    const int* aiChain = iSide == 0 ? pkChains->aiLeft : pkChains->aiRight;
    for (int e = 0; e < 2; ++e) {
      const Corner& kA0 = akP[aiChain[e]];
      const Corner& kB0 = akP[aiChain[e + 1]];
      const Zov_Int sy = RowOf(kA0.y);
      const Zov_Int ey = RowOf(kB0.y);
      if (sy == ey || sy >= iClipMaxY || ey <= iClipMinY) continue;
      const EdgeKind& kKind = IsKindA(aiChain[e], aiChain[e + 1]) ? kA : kB;
      // Distance from the vertex down to the bottom of its row, less 1/65536.
      const Zov_Fixed fixFrac = 0xFFFF - (kA0.y & 0xFFFF);
      const Zov_Int k = sy < iClipMinY ? iClipMinY - sy : 0;
      const Zov_Fixed fixSx = Add(Add(kA0.x, Zov_FixMul(fixFrac, kKind.dx)), Times(k, kKind.dx));
      if (iSide == 0) {
        Zelm_RotBlitEdgeLeft& r = pEdgesLeft[iEdgeCntLeft++];
        r.y1 = sy + k;
        r.dx = kKind.dx;
        r.sx = fixSx;
        r.v = Add(Add(kA0.v, Zov_FixMul(kKind.dv, fixFrac)), Times(k, kKind.dv));
        r.u = Add(Add(kA0.u, Zov_FixMul(kKind.du, fixFrac)), Times(k, kKind.du));
        r.dv = kKind.dv;
        r.du = kKind.du;
      } else {
        Zelm_RotBlitEdgeRight& r = pEdgesRight[iEdgeCntRight++];
        r.y1 = sy + k;
        r.dx = kKind.dx;
        r.sx = fixSx;
      }
    }
  }

  // 13.
  return iEdgeCntLeft != 0 && iEdgeCntRight != 0;
}
