// Geometric clipper of the software renderer (static state only): lines are
// clipped parametrically against a rectangle region, polygons against the
// region's four edges, and 3D lines and polylines against a depth range. One
// region and one range are in force at a time; clipping runs on the drawing
// thread only.
#ifndef ZELM_CLIPPER_H
#define ZELM_CLIPPER_H

#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"
#include "Zov_Types.h"

class Zelm_Clipper {
 public:
  enum RegionCodes {
    CL_INSIDE = 0,
    CL_RIGHT = 0x1,
    CL_TOP = 0x2,
    CL_LEFT = 0x4,
    CL_BOTTOM = 0x8,
    CL_2BIT = 0x100  // set together with two side bits: a corner region
  };
  enum ClipFlags { CF_NOTVIS = 0, CF_VIS = 0x1, CF_CLIPPED = 0x2, CB_OUTOFBOUND = 0x4, CF_OVERFLOW = 0x8 };
  enum PlaneCodes {
    CP_NONE = 0,
    CP_MIN = 1,  // at or before the near plane
    CP_MAX = 2   // beyond the far plane
  };
  enum TurningPoints { TP_LL = 0, TP_LR = 1, TP_UL = 2, TP_UR = 3, TP_NONE = -1 };

  // Loads the line region [vXmin, vXmax + 1 - vEpsilon] x [vYmin, vYmax + 1 -
  // vEpsilon] (reaching almost to the far edge of the last pixel) and the
  // polygon rectangle [vXmin, vXmax] x [vYmin, vYmax].
  static void InitRegionV(Zov_Value vXmin, Zov_Value vYmin, Zov_Value vXmax, Zov_Value vYmax, Zov_Value vEpsilon);
  // InitRegionV over whole pixel bounds (a bitmap's clip rectangle).
  static void InitRegion(Zov_UInt uiXmin, Zov_UInt uiYmin, Zov_UInt uiXmax, Zov_UInt uiYmax, Zov_Value vEpsilon) {
    InitRegionV(static_cast<Zov_Value>(uiXmin), static_cast<Zov_Value>(uiYmin), static_cast<Zov_Value>(uiXmax),
                static_cast<Zov_Value>(uiYmax), vEpsilon);
  }
  static void InitRangeV(Zov_Value vMin, Zov_Value vMax, Zov_Value vEpsilon);
  static void SetOverFlowMargin(Zov_Value margin) { m_overFlowProtectionMargin = margin; }

  // Region code with CL_2BIT for corners; points on an edge are inside.
  static Zov_UInt ClassifyPoint(const Zelm_Vector2& vP);
  static Zov_UInt QuickClassifyPoint(const Zelm_Vector2& p) {
    const Zov_UInt uiX = p.x < m_akRegion[TP_UL].x ? CL_LEFT : (p.x > m_akRegion[TP_UR].x ? CL_RIGHT : 0);
    const Zov_UInt uiY = p.y < m_akRegion[TP_UL].y ? CL_TOP : (p.y > m_akRegion[TP_LL].y ? CL_BOTTOM : 0);
    return uiX | uiY;
  }
  // True when p lies in [vXmin, vXmax] x [vYmin, vYmax] (edges inside).
  static bool CheckBoundaries(const Zelm_Vector2& p, Zov_Value vXmin, Zov_Value vYmin, Zov_Value vXmax,
                              Zov_Value vYmax) {
    return !(p.x < vXmin || p.x > vXmax || p.y < vYmin || p.y > vYmax);
  }

  // Clips the segment in place. With checkOverFlow, CF_OVERFLOW reports an end
  // point outside the region inset by the overflow margin, and the region is
  // widened by x1, y1 (left, top; negative) and x2, y2 (right, bottom) for
  // this call only.
  static Zov_UInt ClipLine(Zelm_Vector2& kStart, Zelm_Vector2& kEnd, bool checkOverFlow, Zov_Value x1, Zov_Value y1,
                           Zov_Value x2, Zov_Value y2);
  // As ClipLine without the overflow test; vStart and vEnd receive the kept
  // parameter interval of the original segment (untouched when invisible).
  static Zov_UInt ClipLinePara(Zelm_Vector2& kStart, Zelm_Vector2& kEnd, Zov_Value& vStart, Zov_Value& vEnd);
  static bool IsLineVisible(const Zelm_Vector2& kA, const Zelm_Vector2& kB);
  static Zov_UInt ClipLineSegment(Zelm_Vector2& kA, Zelm_Vector2& kB, Zov_UInt uiCodeA, Zov_UInt uiCodeB,
                                  Zov_Value& vTa, Zov_Value& vTb, bool checkOverFlow, Zov_Value x1, Zov_Value y1,
                                  Zov_Value x2, Zov_Value y2, Zov_UInt uiOverFlowFlag);

  // Clips the closed outline (uiCount records uiPitch bytes apart, each
  // starting with x and y floats) against the polygon rectangle. Returns the
  // clipped outline in a shared buffer (valid until the next call) with
  // uiNewCount vertices, or null with uiNewCount 0 when fewer than 3 vertices
  // remain, a vertex is not finite or the work memory cannot be had.
  static Zelm_Coord2D* ClipPolygon(const void* pvInput, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_UInt& uiNewCount);

  // Depth clipping against [m_vRangeMin, m_vRangeMax].
  static Zov_UInt ZClipLine(Zelm_Vector3& kVec1, Zelm_Vector3& kVec2);
  static Zov_UInt ZClipLinePara(Zelm_Vector3& kVec1, Zelm_Vector3& kVec2, Zov_Value& vStart, Zov_Value& vEnd);
  // Clips a polyline (or closed polygon) into pkDest, which holds 2 * usCount
  // points; usCount becomes the number of points written.
  static Zov_UInt ZClipPolyline(const Zelm_Vector3* pkSource, Zelm_Vector3* pkDest, unsigned short& usCount,
                                bool bClosed);

  static Zelm_Vector2 m_akRegion[4];
  static Zov_Value m_vXMin, m_vYMin, m_vXMax, m_vYMax;
  static Zov_Value m_vRangeMin, m_vRangeMax;
  static Zov_Value m_overFlowProtectionMargin;
};

#endif
