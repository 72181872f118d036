/*
 * Clips 2D lines and polygons against a pixel rectangle and 3D segments and polylines against a
 * depth range, using only static state. InitRegionV and InitRangeV must run first, because every
 * routine reads the corners, bounds and range they store. For a line, both ends get region codes;
 * shared bits reject it at once. Otherwise ParametricInterval narrows the kept parameter interval,
 * and ClipLineSegment moves the cut ends and snaps them onto the edges. ClipPolygon runs four
 * Sutherland-Hodgman passes, alternating between the two shared buffers of Zelm_PolygonBuffers.
 */
#include "Zelm_Clipper.h"

#include <cmath>
#include <cstring>

#include "Zelm_PolygonBuffers.h"

// Corners of the line-clipping region. Readers take x from UL/UR and y from UL/LL. The
// m_vXMin..m_vYMax fields below hold the polygon rectangle without the +1 - epsilon reach.
Zelm_Vector2 Zelm_Clipper::m_akRegion[4];
Zov_Value Zelm_Clipper::m_vXMin = 0.0f;
Zov_Value Zelm_Clipper::m_vYMin = 0.0f;
Zov_Value Zelm_Clipper::m_vXMax = 0.0f;
Zov_Value Zelm_Clipper::m_vYMax = 0.0f;
Zov_Value Zelm_Clipper::m_vRangeMin = 0.0f;
Zov_Value Zelm_Clipper::m_vRangeMax = 0.0f;
Zov_Value Zelm_Clipper::m_overFlowProtectionMargin = 0.0f;

void Zelm_Clipper::InitRegionV(Zov_Value vXmin, Zov_Value vYmin, Zov_Value vXmax, Zov_Value vYmax,
                               Zov_Value vEpsilon) {
  const Zov_Value xL = vXmin;
  const Zov_Value yT = vYmin;
  // With vXmax 319 and vEpsilon 0.001, xR is 319.999, so a clipped end may lie anywhere in the
  // last pixel column without reaching 320.
  const Zov_Value xR = (vXmax + 1.0f) - vEpsilon;
  const Zov_Value yB = (vYmax + 1.0f) - vEpsilon;
  // y grows downward here: the upper corners take vYmin and the lower ones the larger yB.
  m_akRegion[TP_LL] = Zelm_Vector2(xL, yB);
  m_akRegion[TP_LR] = Zelm_Vector2(xR, yB);
  m_akRegion[TP_UL] = Zelm_Vector2(xL, yT);
  m_akRegion[TP_UR] = Zelm_Vector2(xR, yT);
  m_vXMin = vXmin;
  m_vYMin = vYmin;
  m_vXMax = vXmax;
  m_vYMax = vYmax;
}

void Zelm_Clipper::InitRangeV(Zov_Value vMin, Zov_Value vMax, Zov_Value vEpsilon) {
  // The range shrinks by vEpsilon at both ends: [0, 1] with 0.01 becomes [0.01, 0.99].
  m_vRangeMin = vMin + vEpsilon;
  m_vRangeMax = vMax - vEpsilon;
}

Zov_UInt Zelm_Clipper::ClassifyPoint(const Zelm_Vector2& vP) {
  const Zov_Value xL = m_akRegion[TP_UL].x, xR = m_akRegion[TP_UR].x;
  const Zov_Value yT = m_akRegion[TP_UL].y, yB = m_akRegion[TP_LL].y;
  // Strict comparisons put points on an edge inside. Outside a corner, the two side bits come with
  // CL_2BIT, which QuickClassifyPoint never sets.
  if (vP.x < xL) {
    if (vP.y < yT) return CL_LEFT | CL_TOP | CL_2BIT;
    if (vP.y > yB) return CL_LEFT | CL_BOTTOM | CL_2BIT;
    return CL_LEFT;
  }
  if (vP.x > xR) {
    if (vP.y < yT) return CL_RIGHT | CL_TOP | CL_2BIT;
    if (vP.y > yB) return CL_RIGHT | CL_BOTTOM | CL_2BIT;
    return CL_RIGHT;
  }
  if (vP.y < yT) return CL_TOP;
  if (vP.y > yB) return CL_BOTTOM;
  return CL_INSIDE;
}

namespace {

// Parameter interval [te, tl] of A + t (B - A) inside the region, by the
// region-code shortcuts of the line clipper; false when the segment misses it.
// Divisions by a zero delta give infinities, which the comparisons turn into
// the right answer.
bool ParametricInterval(const Zelm_Vector2& kA, Zov_Value dx, Zov_Value dy, Zov_UInt uiCode, Zov_Value xL,
                        Zov_Value yT, Zov_Value xR, Zov_Value yB, Zov_Value& rte, Zov_Value& rtl) {
  // The interval starts as the whole segment and is only ever narrowed. When the code has no x
  // bits, the x part is skipped and [0, 1] passes to the y part.
  Zov_Value te = 0.0f, tl = 1.0f;
  if (uiCode & (Zelm_Clipper::CL_LEFT | Zelm_Clipper::CL_RIGHT)) {
    // For dx >= 0 the left edge is the entry and the right edge the exit. Example: A.x -10, B.x
    // 10, xL 0, xR 5 gives dx 20, te 0.5 and tl 0.75.
    if (dx >= 0.0f) {
      const Zov_Value t = (xL - kA.x) / dx;
      if (t > 1.0f) return false;
      te = t <= 0.0f ? 0.0f : t;
      const Zov_Value t2 = (xR - kA.x) / dx;
      if (te > t2) return false;
      tl = t2 >= 1.0f ? 1.0f : t2;
    } else {
      const Zov_Value t = (xL - kA.x) / dx;
      if (t < 0.0f) return false;
      tl = t >= 1.0f ? 1.0f : t;
      const Zov_Value t2 = (xR - kA.x) / dx;
      if (tl < t2) return false;
      te = t2 <= 0.0f ? 0.0f : t2;
    }
  }
  // The y crossings narrow the interval left by the x part: te rises to the entry crossing and tl
  // falls to the exit crossing.
  if (uiCode & (Zelm_Clipper::CL_TOP | Zelm_Clipper::CL_BOTTOM)) {
    if (dy >= 0.0f) {
      const Zov_Value t = (yT - kA.y) / dy;
      if (tl < t) return false;
      const Zov_Value m = te >= t ? te : t;
      const Zov_Value t2 = (yB - kA.y) / dy;
      if (m >= t2) return false;
      if (tl > t2) tl = t2;
      te = m;
    } else {
      const Zov_Value t = (yT - kA.y) / dy;
      if (te > t) return false;
      const Zov_Value m = tl <= t ? tl : t;
      const Zov_Value t2 = (yB - kA.y) / dy;
      if (m < t2) return false;
      if (te < t2) te = t2;
      tl = m;
    }
  }
  // The outputs are written only on success.
  rte = te;
  rtl = tl;
  return true;
}

}  // namespace

Zov_UInt Zelm_Clipper::ClipLineSegment(Zelm_Vector2& kA, Zelm_Vector2& kB, Zov_UInt uiCodeA, Zov_UInt uiCodeB,
                                       Zov_Value& vTa, Zov_Value& vTb, bool, Zov_Value, Zov_Value, Zov_Value,
                                       Zov_Value, Zov_UInt uiOverFlowFlag) {
  // A bit set in both codes means both ends lie beyond the same edge.
  if (uiCodeA & uiCodeB) return CF_NOTVIS;
  const Zov_UInt uiCode = uiCodeA | uiCodeB;
  if (uiCode == 0) {
    // Both ends are inside, so nothing moves and the whole segment is kept.
    vTa = 0.0f;
    vTb = 1.0f;
    return uiOverFlowFlag | CF_VIS;
  }
  const Zov_Value xL = m_akRegion[TP_UL].x, xR = m_akRegion[TP_UR].x;
  const Zov_Value yT = m_akRegion[TP_UL].y, yB = m_akRegion[TP_LL].y;
  const Zov_Value dx = kB.x - kA.x;
  const Zov_Value dy = kB.y - kA.y;
  Zov_Value te, tl;
  if (!ParametricInterval(kA, dx, dy, uiCode, xL, yT, xR, yB, te, tl)) return CF_NOTVIS;
  // The parameters refer to the original segment and are set before either end moves.
  vTa = te;
  vTb = tl;

  // Snapping removes the rounding that would leave a clipped end a hair
  // outside the region.
  auto snap = [&](Zelm_Vector2& p) {
    // Each coordinate the end overshoots is set to the edge it crossed.
    const Zov_UInt c = ClassifyPoint(p);
    if (c & CL_LEFT) p.x = xL;
    if (c & CL_RIGHT) p.x = xR;
    if (c & CL_TOP) p.y = yT;
    if (c & CL_BOTTOM) p.y = yB;
  };
  // Both new ends are computed from the original start point and delta.
  const Zelm_Vector2 kA0 = kA;
  // An end is recomputed only when the interval was cut there, so an inside end keeps its exact
  // value.
  if (tl < 1.0f) {
    kB = Zelm_Vector2(kA0.x + tl * dx, kA0.y + tl * dy);
    snap(kB);
  }
  if (te > 0.0f) {
    kA = Zelm_Vector2(kA0.x + te * dx, kA0.y + te * dy);
    snap(kA);
  }
  return uiOverFlowFlag | CF_VIS | CF_CLIPPED;
}

Zov_UInt Zelm_Clipper::ClipLine(Zelm_Vector2& kStart, Zelm_Vector2& kEnd, bool checkOverFlow, Zov_Value x1,
                                Zov_Value y1, Zov_Value x2, Zov_Value y2) {
  Zov_UInt uiOverFlow = 0;
  Zelm_Vector2 akSaved[4];
  if (checkOverFlow) {
    // The overflow test uses the region inset by the margin. With margin 2 and x in [0, 319.999],
    // ends must lie in [2, 317.999]. Failing only sets CF_OVERFLOW; the line is still clipped.
    const Zov_Value m = m_overFlowProtectionMargin;
    const Zov_Value xL = m_akRegion[TP_UL].x + m, xR = m_akRegion[TP_UR].x - m;
    const Zov_Value yT = m_akRegion[TP_UL].y + m, yB = m_akRegion[TP_LL].y - m;
    if (!CheckBoundaries(kStart, xL, yT, xR, yB) || !CheckBoundaries(kEnd, xL, yT, xR, yB)) uiOverFlow = CF_OVERFLOW;
    // The region is saved and then widened by the offsets for this call. It is restored before the
    // single return, so later calls see the original region.
    for (int i = 0; i < 4; ++i) akSaved[i] = m_akRegion[i];
    m_akRegion[TP_LL].x += x1;
    m_akRegion[TP_UL].x += x1;
    m_akRegion[TP_LR].x += x2;
    m_akRegion[TP_UR].x += x2;
    m_akRegion[TP_UL].y += y1;
    m_akRegion[TP_UR].y += y1;
    m_akRegion[TP_LL].y += y2;
    m_akRegion[TP_LR].y += y2;
  }
  Zov_Value vTa = 0.0f, vTb = 1.0f;
  const Zov_UInt uiResult = ClipLineSegment(kStart, kEnd, QuickClassifyPoint(kStart), QuickClassifyPoint(kEnd), vTa,
                                            vTb, uiOverFlow != 0, x1, y1, x2, y2, uiOverFlow);
  if (checkOverFlow) {
    for (int i = 0; i < 4; ++i) m_akRegion[i] = akSaved[i];
  }
  return uiResult;
}

Zov_UInt Zelm_Clipper::ClipLinePara(Zelm_Vector2& kStart, Zelm_Vector2& kEnd, Zov_Value& vStart, Zov_Value& vEnd) {
  // Without overflow checking, the region is not widened, and vStart and vEnd receive te and tl
  // directly.
  return ClipLineSegment(kStart, kEnd, QuickClassifyPoint(kStart), QuickClassifyPoint(kEnd), vStart, vEnd, false,
                         0.0f, 0.0f, 0.0f, 0.0f, 0);
}

bool Zelm_Clipper::IsLineVisible(const Zelm_Vector2& kA, const Zelm_Vector2& kB) {
  const Zov_UInt uiCodeA = QuickClassifyPoint(kA);
  const Zov_UInt uiCodeB = QuickClassifyPoint(kB);
  if (uiCodeA & uiCodeB) return false;
  // The shared-bit reject comes first. After it, one end inside is enough to prove visibility
  // without computing the interval.
  if (uiCodeA == 0 || uiCodeB == 0) return true;
  Zov_Value te, tl;
  return ParametricInterval(kA, kB.x - kA.x, kB.y - kA.y, uiCodeA | uiCodeB, m_akRegion[TP_UL].x,
                            m_akRegion[TP_UL].y, m_akRegion[TP_UR].x, m_akRegion[TP_LL].y, te, tl);
}

namespace {

enum ClipEdge { CE_YMIN, CE_YMAX, CE_XMIN, CE_XMAX };

// Strict comparisons keep vertices lying on the edge.
inline bool Outside(ClipEdge eEdge, Zov_Value x, Zov_Value y, Zov_Value e) {
  switch (eEdge) {
    case CE_YMIN: return y < e;
    case CE_YMAX: return y > e;
    case CE_XMIN: return x < e;
    default: return x > e;
  }
}

// One Sutherland-Hodgman pass against one edge. Each input vertex emits at most
// two vertices, so uiCapacity >= 2 * uiCount always suffices; the capacity is
// still checked per vertex, and ~0u reports an overrun.
Zov_UInt ClipPass(const unsigned char* pubSrc, size_t tStride, Zov_UInt uiCount, Zelm_Coord2D* pkDst,
                  Zov_UInt uiCapacity, ClipEdge eEdge, Zov_Value e) {
  // memcpy reads the two floats at any pitch, whatever the record's alignment.
  auto read = [&](Zov_UInt i, Zov_Value& rx, Zov_Value& ry) {
    Zov_Value av[2];
    std::memcpy(av, pubSrc + static_cast<size_t>(i) * tStride, sizeof(av));
    rx = av[0];
    ry = av[1];
  };
  Zov_UInt uiOut = 0;
  auto emit = [&](Zov_Value x, Zov_Value y) {
    if (uiOut >= uiCapacity) return false;
    pkDst[uiOut].x = x;
    pkDst[uiOut].y = y;
    ++uiOut;
    return true;
  };
  const bool bHorizontal = eEdge == CE_YMIN || eEdge == CE_YMAX;
  // For a horizontal edge, solve for x at y = e. Example: p (0, -4), c (8, 4), e 0 gives (4, 0).
  // The two ends lie on opposite sides, so the divisor is never zero.
  auto intersect = [&](Zov_Value px, Zov_Value py, Zov_Value cx, Zov_Value cy) {
    if (bHorizontal) return emit(px + (cx - px) * ((e - py) / (cy - py)), e);
    return emit(e, py + (cy - py) * ((e - px) / (cx - px)));
  };

  Zov_Value px, py;
  // The previous vertex starts as the last one, so the closing edge is handled first. This needs
  // uiCount >= 1, which ClipPolygon ensures before each pass.
  read(uiCount - 1, px, py);
  bool bPrevOut = Outside(eEdge, px, py, e);
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    Zov_Value cx, cy;
    read(i, cx, cy);
    const bool bCurOut = Outside(eEdge, cx, cy, e);
    bool bOk = true;
    // Inside to inside emits the current vertex. Inside to outside emits the crossing. Outside to
    // inside emits the crossing, then the current vertex. Outside to outside emits nothing.
    if (!bPrevOut && !bCurOut) {
      bOk = emit(cx, cy);
    } else if (!bPrevOut && bCurOut) {
      bOk = intersect(px, py, cx, cy);
    } else if (bPrevOut && !bCurOut) {
      bOk = intersect(px, py, cx, cy) && emit(cx, cy);
    }
    if (!bOk) return ~0u;
    px = cx;
    py = cy;
    bPrevOut = bCurOut;
  }
  return uiOut;
}

}  // namespace

Zelm_Coord2D* Zelm_Clipper::ClipPolygon(const void* pvInput, Zov_UInt uiCount, Zov_UInt uiPitch,
                                        Zov_UInt& uiNewCount) {
  // The count is cleared before any early return, so every failure reports 0.
  uiNewCount = 0;
  // Each pass can at most double the count, so four passes need 16 x uiCount
  // entries at the very worst; that must stay representable.
  if (!pvInput || uiCount <= 2 || uiCount > 0x0FFFFFFFu) return nullptr;

  const unsigned char* pubInput = static_cast<const unsigned char*>(pvInput);
  // Not-a-number or infinite vertices have no place in the fills' integer
  // arithmetic; refuse the outline here.
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    Zov_Value av[2];
    std::memcpy(av, pubInput + static_cast<size_t>(i) * uiPitch, sizeof(av));
    if (!std::isfinite(av[0]) || !std::isfinite(av[1])) return nullptr;
  }

  // A concave outline can grow at every edge. Each pass's destination is
  // sized for twice the pass's input before the pass runs; the destination of
  // a pass never holds data still needed, so growing it (which discards its
  // contents) is safe.
  Zelm_Coord2D* pkBuf1 = Zelm_PolyGetClippedBuffer1(2 * uiCount);
  if (!pkBuf1) return nullptr;
  Zov_UInt uiN = ClipPass(pubInput, uiPitch, uiCount, pkBuf1, g_pkClipped1_count, CE_YMIN, m_vYMin);
  // Zero vertices means the outline missed this edge entirely.
  if (uiN == 0 || uiN == ~0u) return nullptr;

  Zelm_Coord2D* pkBuf2 = Zelm_PolyGetClippedBuffer2(2 * uiN);
  if (!pkBuf2) return nullptr;
  uiN = ClipPass(reinterpret_cast<const unsigned char*>(pkBuf1), sizeof(Zelm_Coord2D), uiN, pkBuf2,
                 g_pkClipped2_count, CE_YMAX, m_vYMax);
  if (uiN == 0 || uiN == ~0u) return nullptr;

  // Buffer 1's first-pass contents were already consumed by the second pass, so it can be the
  // destination again.
  pkBuf1 = Zelm_PolyGetClippedBuffer1(2 * uiN);
  if (!pkBuf1) return nullptr;
  uiN = ClipPass(reinterpret_cast<const unsigned char*>(pkBuf2), sizeof(Zelm_Coord2D), uiN, pkBuf1,
                 g_pkClipped1_count, CE_XMIN, m_vXMin);
  if (uiN == 0 || uiN == ~0u) return nullptr;

  pkBuf2 = Zelm_PolyGetClippedBuffer2(2 * uiN);
  if (!pkBuf2) return nullptr;
  uiN = ClipPass(reinterpret_cast<const unsigned char*>(pkBuf1), sizeof(Zelm_Coord2D), uiN, pkBuf2,
                 g_pkClipped2_count, CE_XMAX, m_vXMax);
  if (uiN < 3 || uiN == ~0u) return nullptr;

  // Each vertex is clamped into the rectangle, so rounding in the interpolated coordinate cannot
  // leave it a hair outside.
  for (Zov_UInt i = 0; i < uiN; ++i) {
    Zov_Value x = pkBuf2[i].x, y = pkBuf2[i].y;
    x = x < m_vXMax ? x : m_vXMax;
    x = m_vXMin > x ? m_vXMin : x;
    y = y < m_vYMax ? y : m_vYMax;
    y = m_vYMin > y ? m_vYMin : y;
    pkBuf2[i].x = x;
    pkBuf2[i].y = y;
  }
  uiNewCount = uiN;
  return pkBuf2;
}

Zov_UInt Zelm_Clipper::ZClipLinePara(Zelm_Vector3& kVec1, Zelm_Vector3& kVec2, Zov_Value& vStart, Zov_Value& vEnd) {
  // vStart and vEnd are the fractions of the original segment cut away at each end, 0 where
  // nothing is cut.
  vStart = 0.0f;
  vEnd = 0.0f;
  const Zov_Value vNear = m_vRangeMin, vFar = m_vRangeMax;
  if (kVec1.z > vFar && kVec2.z > vFar) return CF_NOTVIS;
  if (kVec1.z < vNear && kVec2.z < vNear) return CF_NOTVIS;
  const Zelm_Vector3 d = kVec2 - kVec1;

  Zov_UInt uiResult;
  int iCut1 = 0;  // 1: cut at the near plane, 2: at the far plane
  // Example: z1 -1, z2 3 and near 0 give d.z 4 and t 0.25. z is then set exactly so rounding
  // cannot leave the point before the plane.
  if (kVec1.z < vNear) {
    const Zov_Value t = (vNear - kVec1.z) / d.z;
    kVec1 += d * t;
    kVec1.z = vNear;
    vStart = t;
    uiResult = CF_VIS | CF_CLIPPED;
    iCut1 = 1;
  } else if (kVec1.z > vFar) {
    // Here z2 <= far < z1, so d.z < 0 and t is negative. Example: z1 10, z2 2 and far 8 give t
    // -0.25, moving kVec1 a quarter forward, so vStart is 0.25.
    const Zov_Value t = (kVec1.z - vFar) / d.z;
    kVec1 -= d * t;
    kVec1.z = vFar;
    vStart = -t;
    uiResult = CF_VIS | CF_CLIPPED;
    iCut1 = 2;
  } else {
    uiResult = CF_VIS;
  }

  // d still comes from the original ends, so kVec2 is cut correctly even after kVec1 moved.
  // Example: z1 4, z2 -4 and near 0 give t -0.5, so vEnd is 0.5.
  if (kVec2.z < vNear) {
    if (iCut1 == 1) return CF_NOTVIS;
    const Zov_Value t = (vNear - kVec2.z) / d.z;
    kVec2 += d * t;
    kVec2.z = vNear;
    vEnd = -t;
    uiResult |= CF_CLIPPED;
  } else if (kVec2.z > vFar) {
    if (iCut1 == 2) return CF_NOTVIS;
    const Zov_Value t = (kVec2.z - vFar) / d.z;
    kVec2 -= d * t;
    kVec2.z = vFar;
    vEnd = t;
    uiResult |= CF_CLIPPED;
  }
  return uiResult;
}

Zov_UInt Zelm_Clipper::ZClipLine(Zelm_Vector3& kVec1, Zelm_Vector3& kVec2) {
  Zov_Value vStart, vEnd;
  // The cut fractions are discarded.
  return ZClipLinePara(kVec1, kVec2, vStart, vEnd);
}

Zov_UInt Zelm_Clipper::ZClipPolyline(const Zelm_Vector3* pkSource, Zelm_Vector3* pkDest, unsigned short& usCount,
                                     bool bClosed) {
  // The count is read before usCount is cleared, so every early return reports 0 points.
  const Zov_UInt uiCount = usCount;
  usCount = 0;
  if (!pkSource || !pkDest || uiCount == 0) return CF_NOTVIS;
  const Zov_Value vNear = m_vRangeMin, vFar = m_vRangeMax;
  auto code = [&](const Zelm_Vector3& p) -> Zov_UInt {
    // A point exactly on the near plane counts as before it, while the far test is strict.
    if (p.z <= vNear) return CP_MIN;
    if (p.z > vFar) return CP_MAX;
    return CP_NONE;
  };
  Zov_UInt uiOut = 0;  // at most 2 x uiCount, the room the caller provides
  auto intersect = [&](const Zelm_Vector3& p, const Zelm_Vector3& d, Zov_Value e) {
    Zelm_Vector3 q = p + d * ((e - p.z) / d.z);
    q.z = e;
    pkDest[uiOut++] = q;
  };

  bool bClipped = false;
  Zov_UInt uiFirst;
  Zelm_Vector3 kPrev;
  // A closed outline starts from its last vertex, so the closing edge is clipped. An open one
  // emits its first vertex if inside and starts the loop at 1. Either way at most two points come
  // per vertex.
  if (bClosed) {
    kPrev = pkSource[uiCount - 1];
    uiFirst = 0;
  } else {
    kPrev = pkSource[0];
    if (code(kPrev) == CP_NONE) pkDest[uiOut++] = kPrev;
    uiFirst = 1;
  }
  Zov_UInt uiPrevCode = code(kPrev);
  for (Zov_UInt i = uiFirst; i < uiCount; ++i) {
    const Zelm_Vector3& kCur = pkSource[i];
    const Zov_UInt uiCurCode = code(kCur);
    // A code change means the edge crosses one plane, or both planes in turn.
    if (uiPrevCode != uiCurCode) {
      const Zelm_Vector3 d = kCur - kPrev;
      const Zov_UInt uiBoth = uiPrevCode | uiCurCode;
      if (uiBoth == CP_MIN) {
        intersect(kPrev, d, vNear);
      } else if (uiBoth == CP_MAX) {
        intersect(kPrev, d, vFar);
      } else if (uiPrevCode == CP_MIN) {
        intersect(kPrev, d, vNear);
        intersect(kPrev, d, vFar);
      } else {
        intersect(kPrev, d, vFar);
        intersect(kPrev, d, vNear);
      }
      bClipped = true;
    }
    // An inside vertex follows any crossing emitted before it.
    if (uiCurCode == CP_NONE) pkDest[uiOut++] = kCur;
    kPrev = kCur;
    uiPrevCode = uiCurCode;
  }
  // The count travels back in 16 bits; an outline that grew beyond that is
  // refused rather than cut short.
  if (uiOut == 0 || uiOut > 0xFFFFu) return CF_NOTVIS;
  usCount = static_cast<unsigned short>(uiOut);
  return bClipped ? (CF_VIS | CF_CLIPPED) : CF_VIS;
}
