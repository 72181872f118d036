// Drawing of primitives into a bitmap: choose the coordinate source,
// transform, clip in depth, project, cull back faces, and hand every point,
// line or polygon to the bitmap's own DrawDot, DrawLine and
// RenderPrimitivePoly. No pixel code lives here, so every pixel format draws
// primitives the same way.
//
// Everything read from a primitive is bounded by what its buffers hold: the
// vertices by GetVertexCount() (and the transformed buffer's count when that
// is the source), indices are checked against the vertices before use, and
// colour and reference-length reads fall back to the render state beyond
// their buffers. Points whose transformation or projection is not finite are
// never passed on.
#include <cmath>
#include <cstring>

#include "Zelm_Bitmap.h"
#include "Zelm_Clipper.h"
#include "Zelm_PolygonTools.h"
#include "Zelm_Primitive.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

typedef Zelm_Primitive P;
typedef Zelm_Bitmap B;
typedef Zelm_RenderState RS;

// Coordinate source of the worker: exactly one of the four in the low byte,
// plus how to draw it.
enum PRIM_FGDC_FLAGS {
  PFI_USE_2D_COORD = 0x1,
  PFI_USE_2D_TRANS = 0x2,
  PFI_USE_3D_COORD = 0x4,
  PFI_USE_3D_TRANS = 0x8,
  PFI_ORTHO = 0x100,         // draw in 2D, no projection
  PFI_TRANSFORM_3D = 0x200,  // the matrix is a Zelm_Matrix3 with a Zelm_Vector3
  PFI_TRANSFORM_2D = 0x400   // the matrix is a Zelm_Matrix2 with a Zelm_Vector2
};

// Caller bits passed on unchanged to polygons and dots, and to lines.
const Zov_Flag kPolyPassFlags = 0x30380;
const Zov_Flag kLinePassFlags = 0x7F030380;
// Line-code flag: the pattern of a strip segment is scaled to its visible
// share of the reference length.
const Zov_Flag kRescalePattern = 0x20000000;
// Points exactly on the near or far plane are kept off them by this margin.
const Zov_Value kDepthEpsilon = 0.0001f;

inline Zov_Float ReadFloat(const Zov_UByte* pub) {
  Zov_Float v;
  std::memcpy(&v, pub, sizeof(v));
  return v;
}
inline Zov_UInt ReadU32(const Zov_UByte* pub) {
  Zov_UInt v;
  std::memcpy(&v, pub, sizeof(v));
  return v;
}
inline bool Finite(Zov_Value v) { return std::isfinite(v); }
inline bool Finite(const Zelm_Vector2& v) { return Finite(v.x) && Finite(v.y); }
// A point Project3d really projected: finite, with a reciprocal depth. A
// depth that is not a number passes the depth clipping but is left
// unprojected (rhw 0) by the projection.
inline bool Projected(const Zelm_Coord3D& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z) && v.z != 0.0f; }

// One drawing call: the set-up of the worker, then one loop per render mode.
class PrimitiveDrawer {
 public:
  PrimitiveDrawer(Zelm_Bitmap& rkBmp, Zelm_Primitive& rkPrim) : m_rkBmp(rkBmp), m_rkPrim(rkPrim) {}
  void Run(const void* pvRot, const void* pvTrans, Zov_Flag ulFlags, Zov_UInt ulHow);

 private:
  bool SetUpSource(const void* pvRot, const void* pvTrans, Zov_UInt ulHow);
  bool IndicesValid() const;

  Zelm_Vector2 Vert2(Zov_UInt i) const {
    const Zov_UByte* pub = m_pubCoords + static_cast<size_t>(i) * m_uiCoordPitch;
    return Zelm_Vector2(ReadFloat(pub), ReadFloat(pub + 4));
  }
  Zelm_Vector3 Vert3(Zov_UInt i) const {
    const Zov_UByte* pub = m_pubCoords + static_cast<size_t>(i) * 12u;
    return Zelm_Vector3(ReadFloat(pub), ReadFloat(pub + 4), ReadFloat(pub + 8));
  }
  unsigned short Index(Zov_UInt uiEntry) const {
    unsigned short us;
    std::memcpy(&us, m_pubIndex + static_cast<size_t>(uiEntry) * 2u, sizeof(us));
    return us;
  }
  Zelm_Color Colour(const Zov_UByte* pubCols, Zov_UInt uiPitch, Zov_UInt uiCount, Zov_UInt k) const {
    return (pubCols && k < uiCount) ? ReadU32(pubCols + static_cast<size_t>(k) * uiPitch) : m_clCol;
  }
  Zelm_Color ElementColour(Zov_UInt k) const { return Colour(m_pubCols, m_uiColPitch, m_uiColCount, k); }
  // The three vertex indices of triangle k of an indexed primitive.
  void Triangle(Zov_UInt k, Zov_UInt& p0, Zov_UInt& p1, Zov_UInt& p2) const;

  Zov_Flag StripCaps(bool bFirst, Zov_UInt uiEnd, Zov_UInt uiClip) const;
  void AddPatternOffset(Zov_Value v) const;
  void SetRefLength(Zov_Value v) const;

  void DrawLine2D(Zov_UInt a, Zov_UInt b, Zelm_Color c, Zov_Flag f) const;
  // Projects both ends of a depth-clipped edge and draws it; false when a
  // projection fails or is not finite.
  bool ProjectAndDrawLine(const Zelm_Vector3& kA, const Zelm_Vector3& kB, Zelm_Color c, Zov_Flag f) const;
  void DrawEdge3D(Zov_UInt a, Zov_UInt b, Zelm_Color c, Zov_Flag f) const;
  void DrawIndexedLine(Zov_UInt a, Zov_UInt b, Zelm_Color c, Zov_Flag f) const {
    if (m_b3D)
      DrawEdge3D(a, b, c, f);
    else
      DrawLine2D(a, b, c, f);
  }

  void DrawStrip();
  void DrawIndexedLines() const;
  void DrawPolygon() const;
  void DrawIndexedTriangles() const;
  void DrawPoints() const;

  Zelm_Bitmap& m_rkBmp;
  Zelm_Primitive& m_rkPrim;

  Zov_Flag m_ulFlags = 0;
  Zov_Flag m_ulIntern = 0;
  Zov_UInt m_uiMode = 0;
  Zov_UInt m_uiLoops = 0;
  Zov_UInt m_eCulling = 0;
  Zelm_Color m_clCol = 0;
  bool m_b3D = false;
  bool m_b3DWidth = false;
  Zov_Value m_vWidth = 0.0f;
  Zov_Value m_vDepthScale = 0.0f;

  // Vertices: m_uiVertices records m_uiCoordPitch bytes apart (12 in 3D).
  const Zov_UByte* m_pubCoords = nullptr;
  Zov_UInt m_uiCoordPitch = 0;
  Zov_UInt m_uiVertices = 0;
  // Room for the depth-clipped and projected outline: 2 x m_uiVertices.
  Zelm_Coord3D* m_pkScratch = nullptr;

  // Element colours (vertex attributes, or index attributes for indexed
  // primitives), vertex colours, reference lengths and indices.
  const Zov_UByte* m_pubCols = nullptr;
  Zov_UInt m_uiColPitch = 0;
  Zov_UInt m_uiColCount = 0;
  const Zov_UByte* m_pubVertCols = nullptr;
  const Zov_UByte* m_pubRefLength = nullptr;
  Zov_UInt m_uiAttribPitch = 0;
  Zov_UInt m_uiAttribCount = 0;
  const Zov_UByte* m_pubIndex = nullptr;
};

bool PrimitiveDrawer::SetUpSource(const void* pvRot, const void* pvTrans, Zov_UInt ulHow) {
  P& p = m_rkPrim;
  m_uiVertices = p.GetVertexCount();
  const bool bMatrix = pvRot && pvTrans;
  switch (ulHow & 0xFF) {
    case PFI_USE_2D_COORD:
    case PFI_USE_3D_COORD:
      if (!bMatrix) {
        m_pubCoords = p.GetBuffer(P::BT_COORD, 0);
        m_uiCoordPitch = p.GetPitch(P::BT_COORD);
      } else {
        if (m_uiVertices == 0 || !P::ResizeGlobalCoordBuffer(m_uiVertices)) return false;
        Zelm_Coord3D* pkShared = P::GetSharedCoords(m_uiCoordPitch);
        if (!pkShared) return false;
        if (ulHow & PFI_TRANSFORM_2D)
          p.Transform2d(*static_cast<const Zelm_Matrix2*>(pvRot), *static_cast<const Zelm_Vector2*>(pvTrans),
                        pkShared, 0);
        else
          p.Transform3d(*static_cast<const Zelm_Matrix3*>(pvRot), *static_cast<const Zelm_Vector3*>(pvTrans),
                        pkShared, 0);
        m_pubCoords = reinterpret_cast<const Zov_UByte*>(pkShared);
      }
      break;
    case PFI_USE_2D_TRANS:
    case PFI_USE_3D_TRANS:
      m_pubCoords = p.GetBuffer(P::BT_TRANSFORMED, 0);
      m_uiCoordPitch = p.GetPitch(P::BT_TRANSFORMED);
      if (p.GetCount(P::BT_TRANSFORMED) < m_uiVertices) m_uiVertices = p.GetCount(P::BT_TRANSFORMED);
      break;
    default:
      return false;
  }
  if (!m_pubCoords || m_uiVertices == 0 || m_uiCoordPitch < 8) return false;
  if (m_b3D) {
    // 3D vertices are read as x, y, z records.
    if (m_uiCoordPitch != 12) return false;
    // Computed in 32 bits: twice a 16-bit vertex count does not fit 16 bits,
    // and a short buffer would be overrun by the depth-clipped outline.
    if (!P::ResizeGlobalProjectedBuffer(2u * m_uiVertices)) return false;
    Zov_UInt uiPitch;
    m_pkScratch = P::GetSharedProjected(uiPitch);
    if (!m_pkScratch) return false;
  }
  return true;
}

bool PrimitiveDrawer::IndicesValid() const {
  Zov_UInt uiEntries;
  switch (m_uiMode & 0xF) {
    case B::TRILIST:
      uiEntries = m_uiLoops * 3u;
      break;
    case B::LINELIST:
      uiEntries = m_uiLoops * 2u;
      break;
    case B::STRIPE:
    case B::FAN:
      uiEntries = m_uiLoops + 2u;
      break;
    default:
      return false;
  }
  for (Zov_UInt i = 0; i < uiEntries; ++i)
    if (Index(i) >= m_uiVertices) return false;
  return true;
}

void PrimitiveDrawer::Triangle(Zov_UInt k, Zov_UInt& p0, Zov_UInt& p1, Zov_UInt& p2) const {
  switch (m_uiMode & 0xF) {
    case B::TRILIST:
      p0 = Index(3 * k);
      p1 = Index(3 * k + 1);
      p2 = Index(3 * k + 2);
      break;
    case B::STRIPE:
      p0 = Index(k);
      p1 = Index(k + 1);
      p2 = Index(k + 2);
      break;
    default:  // FAN: every triangle shares the centre
      p0 = Index(0);
      p1 = Index(k + 1);
      p2 = Index(k + 2);
      break;
  }
}

void PrimitiveDrawer::Run(const void* pvRot, const void* pvTrans, Zov_Flag ulFlags, Zov_UInt ulHow) {
  P& p = m_rkPrim;
  const Zelm_Bitmap& b = m_rkBmp;
  m_ulFlags = ulFlags;
  m_clCol = b.GetState(RS::COLOR1).kValue;
  m_b3D = (ulHow & PFI_ORTHO) == 0;
  m_b3DWidth = (ulFlags & B::PRIM_3DWIDTH) != 0;
  const Zov_Value vBaseDepth = b.GetState(RS::BASEDEPTH).vValue;

  // Colours and reference lengths.
  if (p.CheckBuffer(P::BT_ATTRIB, 0, 0)) {
    m_uiAttribPitch = p.GetPitch(P::BT_ATTRIB);
    m_uiAttribCount = p.GetCount(P::BT_ATTRIB);
    m_pubVertCols = p.GetBuffer(P::BT_ATTRIB, P::ALF_COLOR);
    m_pubRefLength = p.GetBuffer(P::BT_ATTRIB, P::ALF_RL);
    m_pubCols = m_pubVertCols;
    m_uiColPitch = m_uiAttribPitch;
    m_uiColCount = m_uiAttribCount;
  }
  const bool bIndex = p.CheckBuffer(P::BT_INDEX, 0, 0);
  if (bIndex && p.CheckBuffer(P::BT_INDEXATTRIB, 0, P::IALF_COLOR)) {
    m_pubCols = p.GetBuffer(P::BT_INDEXATTRIB, 0);
    m_uiColPitch = 4;
    m_uiColCount = p.GetCount(P::BT_INDEXATTRIB);
  }

  // Index kind.
  if (!(ulFlags & B::PRIM_POINTS) && bIndex) {
    m_pubIndex = p.GetBuffer(P::BT_INDEX, 0);
    if (p.CheckBuffer(P::BT_INDEX, 0, P::IBLT_TRILIST))
      m_uiMode = B::TRILIST;
    else if (p.CheckBuffer(P::BT_INDEX, 0, P::IBLT_LINELIST))
      m_uiMode = B::LINELIST;
    else if (p.CheckBuffer(P::BT_INDEX, 0, P::IBLT_FAN))
      m_uiMode = B::FAN;
    else if (p.CheckBuffer(P::BT_INDEX, 0, P::IBLT_STRIPE))
      m_uiMode = B::STRIPE;
    else
      return;  // an index buffer of no known kind cannot be walked
    m_uiLoops = p.GetCount(P::BT_INDEX);
  }

  // Kind of drawing.
  m_ulIntern = ulFlags & kPolyPassFlags;
  if (ulFlags & B::PRIM_FILLED) {
    m_uiMode += B::POLY;
    m_eCulling = b.GetState(RS::CULLING).uiValue;
  } else if (ulFlags & B::PRIM_LINES) {
    m_ulIntern = ulFlags & kLinePassFlags;
    Zov_UByte ubPattern;
    std::memcpy(&ubPattern, &b.GetState(RS::LINEPATTERNENABLE), 1);
    if (ubPattern) {
      // A patterned line gets no round caps.
      m_ulFlags &= ~static_cast<Zov_Flag>(B::PRIM_ROUND);
      m_ulIntern |= B::LINE_PATTERN;
    }
    m_uiMode += B::LINE;
    if ((ulFlags & B::PRIM_CLOSED) && !m_pubIndex) m_uiMode += B::CLOSED;
    m_vWidth = b.GetState(RS::LINEWIDTH).vValue;
  } else if (ulFlags & B::PRIM_POINTS) {
    m_vWidth = b.GetState(RS::POINTSIZE).vValue;
    m_uiMode = B::POINTS;
  } else {
    return;
  }
  if (m_b3D && m_b3DWidth) m_vDepthScale = b.m_kPerspective.m_aafEntry[2][2] * vBaseDepth * m_vWidth;

  switch (m_uiMode) {
    case B::LINE:
    case B::LINE_CLOSED:
    case B::LINE_LINELIST:
    case B::LINE_TRILIST:
    case B::LINE_STRIPE:
    case B::LINE_FAN:
    case B::POLY:
    case B::POLY_TRILIST:
    case B::POLY_STRIPE:
    case B::POLY_FAN:
    case B::POINTS:
      break;
    default:
      return;  // e.g. a filled line list
  }

  if (!SetUpSource(pvRot, pvTrans, ulHow)) return;
  if (m_pubIndex) {
    // A broken index buffer draws nothing rather than reading beyond the
    // vertices.
    if (!IndicesValid()) return;
  } else {
    m_uiLoops = m_uiVertices;
  }
  if (m_b3D) Zelm_Clipper::InitRangeV(b.m_vNear, b.m_vFar, kDepthEpsilon);

  switch (m_uiMode) {
    case B::LINE:
    case B::LINE_CLOSED:
      DrawStrip();
      break;
    case B::LINE_LINELIST:
    case B::LINE_TRILIST:
    case B::LINE_STRIPE:
    case B::LINE_FAN:
      DrawIndexedLines();
      break;
    case B::POLY:
      DrawPolygon();
      break;
    case B::POLY_TRILIST:
    case B::POLY_STRIPE:
    case B::POLY_FAN:
      DrawIndexedTriangles();
      break;
    default:
      DrawPoints();
      break;
  }
}

// --- Lines -------------------------------------------------------------------

Zov_Flag PrimitiveDrawer::StripCaps(bool bFirst, Zov_UInt uiEnd, Zov_UInt uiClip) const {
  const Zov_Flag f = m_ulFlags;
  if (!(f & B::PRIM_ROUND)) return 0;
  if (m_uiMode == B::LINE_CLOSED && (f & B::PRIM_ROUND_CONNECT))
    return B::LINE_ROUND_END | ((uiClip & Zelm_Clipper::CF_CLIPPED) ? B::LINE_ROUND_START : 0);
  Zov_Flag caps = 0;
  if (bFirst && (f & B::PRIM_ROUND_START)) caps |= B::LINE_ROUND_START;
  if (uiEnd != m_uiLoops - 1) {
    if (f & B::PRIM_ROUND_CONNECT) caps |= B::LINE_ROUND_END;
  } else if (f & B::PRIM_ROUND_END) {
    caps |= B::LINE_ROUND_END;
  }
  return caps;
}

void PrimitiveDrawer::AddPatternOffset(Zov_Value v) const {
  Zelm_Screen* pkScreen = m_rkBmp.m_pkScreen;
  if (!pkScreen || !Finite(v)) return;
  const Zov_Value vOffset = pkScreen->RenderState.GetValue(RS::LINEPATTERNOFFSET) + v;
  pkScreen->RenderState.Set(RS::LINEPATTERNOFFSET, vOffset);
}

void PrimitiveDrawer::SetRefLength(Zov_Value v) const {
  if (Zelm_Screen* pkScreen = m_rkBmp.m_pkScreen) pkScreen->RenderState.Set(RS::I_LINPATREFLEN, v);
}

void PrimitiveDrawer::DrawLine2D(Zov_UInt a, Zov_UInt b, Zelm_Color c, Zov_Flag f) const {
  const Zelm_Vector2 kA = Vert2(a), kB = Vert2(b);
  if (!Finite(kA) || !Finite(kB) || !Finite(m_vWidth)) return;
  m_rkBmp.DrawLine(kA, kB, c, f, m_vWidth, m_vWidth);
}

bool PrimitiveDrawer::ProjectAndDrawLine(const Zelm_Vector3& kA, const Zelm_Vector3& kB, Zelm_Color c,
                                         Zov_Flag f) const {
  Zelm_Vector2 kPA, kPB;
  Zov_Value vRhwA = 0.0f, vRhwB = 0.0f;
  if (!m_rkBmp.ProjectPoint(kA, kPA, m_b3DWidth ? &vRhwA : nullptr)) return false;
  if (!m_rkBmp.ProjectPoint(kB, kPB, m_b3DWidth ? &vRhwB : nullptr)) return false;
  const Zov_Value vWA = m_b3DWidth ? m_vDepthScale * vRhwA : m_vWidth;
  const Zov_Value vWB = m_b3DWidth ? m_vDepthScale * vRhwB : m_vWidth;
  if (!Finite(kPA) || !Finite(kPB) || !Finite(vWA) || !Finite(vWB)) return false;
  m_rkBmp.DrawLine(kPA, kPB, c, f, vWA, vWB);
  return true;
}

void PrimitiveDrawer::DrawEdge3D(Zov_UInt a, Zov_UInt b, Zelm_Color c, Zov_Flag f) const {
  Zelm_Vector3 kA = Vert3(a), kB = Vert3(b);
  if (Zelm_Clipper::ZClipLine(kA, kB) == Zelm_Clipper::CF_NOTVIS) return;
  ProjectAndDrawLine(kA, kB, c, f);
}

void PrimitiveDrawer::DrawStrip() {
  const Zov_UInt n = m_uiLoops;
  const bool bClosed = m_uiMode == B::LINE_CLOSED;
  const Zov_UInt uiSegments = bClosed ? n : n - 1;
  // Segment s runs from vertex s to s + 1; closed, from s - 1 to s, starting
  // with the closing segment (n - 1, 0).
  auto Ends = [&](Zov_UInt s, Zov_UInt& a, Zov_UInt& b) {
    a = bClosed ? (s == 0 ? n - 1 : s - 1) : s;
    b = bClosed ? s : s + 1;
  };
  bool bFirst = true;
  if (!m_b3D) {
    for (Zov_UInt s = 0; s < uiSegments; ++s) {
      Zov_UInt a, b;
      Ends(s, a, b);
      const Zelm_Vector2 kA = Vert2(a), kB = Vert2(b);
      if (!Finite(kA) || !Finite(kB) || !Finite(m_vWidth)) continue;
      m_rkBmp.DrawLine(kA, kB, m_clCol, m_ulIntern | StripCaps(bFirst, b, 0), m_vWidth, m_vWidth);
      bFirst = false;
    }
    return;
  }

  // In 3D the pattern stays continuous across segments cut or dropped by
  // depth clipping: the pattern offset advances by the hidden parts, and the
  // line code scales the pattern to the visible share of the segment.
  const bool bPattern = (m_ulIntern & B::LINE_PATTERN) != 0;
  const Zov_Flag ulLineFlags = m_ulIntern | kRescalePattern;
  const Zov_Value vSavedRefLen = m_rkBmp.GetState(RS::I_LINPATREFLEN).vValue;
  const Zov_Value vFactor = m_rkBmp.GetState(RS::I_LINPATFACTOR).vValue;
  for (Zov_UInt s = 0; s < uiSegments; ++s) {
    Zov_UInt a, b;
    Ends(s, a, b);
    Zelm_Vector3 kA = Vert3(a), kB = Vert3(b);
    Zov_Value t0, t1;
    const Zov_UInt uiClip = Zelm_Clipper::ZClipLinePara(kA, kB, t0, t1);
    // The reference length of the segment: its own, else the strip's. The
    // value this loop stores for the line code is per segment and must not
    // leak into the next one.
    Zov_Value vL = vSavedRefLen;
    if (m_pubRefLength && a < m_uiAttribCount) {
      const Zov_Value v = ReadFloat(m_pubRefLength + static_cast<size_t>(a) * m_uiAttribPitch);
      if (Finite(v)) vL = v;
    }
    if (uiClip == Zelm_Clipper::CF_NOTVIS) {
      if (bPattern) AddPatternOffset(vL * vFactor);
      continue;
    }
    if (bPattern) AddPatternOffset(vL * vFactor * t0);
    SetRefLength((1.0f - (t0 + t1)) * vL);
    const Zov_Value vTail = vL * vFactor * t1;
    ProjectAndDrawLine(kA, kB, m_clCol, ulLineFlags | StripCaps(bFirst, b, uiClip));
    bFirst = false;
    if (bPattern && vTail != 0.0f) AddPatternOffset(vTail);
  }
  SetRefLength(vSavedRefLen);
}

void PrimitiveDrawer::DrawIndexedLines() const {
  Zov_Flag f = m_ulIntern;
  if (m_ulFlags & B::PRIM_ROUND_START) f |= B::LINE_ROUND_START;
  if (m_ulFlags & B::PRIM_ROUND_END) f |= B::LINE_ROUND_END;
  for (Zov_UInt k = 0; k < m_uiLoops; ++k) {
    const Zelm_Color c = ElementColour(k);
    if (m_uiMode == B::LINE_LINELIST) {
      DrawIndexedLine(Index(2 * k), Index(2 * k + 1), c, f);
      continue;
    }
    Zov_UInt p0, p1, p2;
    Triangle(k, p0, p1, p2);
    DrawIndexedLine(p2, p0, c, f);
    DrawIndexedLine(p0, p1, c, f);
    DrawIndexedLine(p1, p2, c, f);
  }
}

// --- Polygons ----------------------------------------------------------------

void PrimitiveDrawer::DrawPolygon() const {
  const Zov_Flag f = m_ulIntern | B::POLY_USE_RENDERSTATE;
  if (!m_b3D) {
    for (Zov_UInt i = 0; i < m_uiLoops; ++i)
      if (!Finite(Vert2(i))) return;
    m_rkBmp.RenderPrimitivePoly(m_pubCoords, m_uiLoops, m_uiCoordPitch, f, m_clCol);
    return;
  }
  unsigned short usCount = static_cast<unsigned short>(m_uiLoops);
  Zelm_Vector3* pkOut = reinterpret_cast<Zelm_Vector3*>(m_pkScratch);
  Zelm_Clipper::ZClipPolyline(reinterpret_cast<const Zelm_Vector3*>(m_pubCoords), pkOut, usCount, true);
  if (usCount == 0) return;
  const Zelm_Bitmap& b = m_rkBmp;
  m_rkPrim.Project3d(b.m_kPerspective, Zelm_Vector2(b.m_vCenterX, b.m_vCenterY), b.m_vNear, b.m_vFar, m_pkScratch,
                     m_pkScratch, usCount, 0);
  for (Zov_UInt i = 0; i < usCount; ++i)
    if (!Projected(m_pkScratch[i])) return;
  if (m_eCulling != RS::CULL_NONE) {
    const Zov_Int iOrient = Zelm_Orientation2D_Polygon(usCount, pkOut);
    if (!((m_eCulling == RS::CULL_CW && iOrient == 1) || (m_eCulling == RS::CULL_CCW && iOrient == 0))) return;
  }
  m_rkBmp.RenderPrimitivePoly(m_pkScratch, usCount, 12, f, m_clCol);
}

void PrimitiveDrawer::DrawIndexedTriangles() const {
  const Zov_Flag f = m_ulIntern | B::POLY_USE_RENDERSTATE;
  const Zelm_Bitmap& b = m_rkBmp;
  const Zelm_Vector2 kCenter(b.m_vCenterX, b.m_vCenterY);
  const Zov_Value s = 0.00390625f;
  for (Zov_UInt k = 0; k < m_uiLoops; ++k) {
    Zov_UInt p0, p1, p2;
    Triangle(k, p0, p1, p2);
    const Zelm_Color c = ElementColour(k);
    if (!m_b3D) {
      const Zelm_Vector2 akV[3] = {Vert2(p0), Vert2(p1), Vert2(p2)};
      if (!Finite(akV[0]) || !Finite(akV[1]) || !Finite(akV[2])) continue;
      Zelm_Coord2D akLocal[3];
      for (int j = 0; j < 3; ++j) akLocal[j] = Zelm_Coord2D{akV[j].x, akV[j].y};
      m_rkBmp.RenderPrimitivePoly(akLocal, 3, sizeof(Zelm_Coord2D), f, c);
      continue;
    }
    // A triangle cut by both planes has at most six corners.
    Zelm_Coord3D akLocal[6];
    Zelm_Vector3 akOut[6];
    const Zelm_Vector3 akIn[3] = {Vert3(p0), Vert3(p1), Vert3(p2)};
    unsigned short usCount = 3;
    Zelm_Clipper::ZClipPolyline(akIn, akOut, usCount, true);
    if (usCount == 0) continue;
    m_rkPrim.Project3d(b.m_kPerspective, kCenter, b.m_vNear, b.m_vFar, reinterpret_cast<const Zelm_Coord3D*>(akOut),
                       akLocal, usCount, 0);
    bool bProjected = true;
    for (Zov_UInt i = 0; i < usCount; ++i) bProjected = bProjected && Projected(akLocal[i]);
    if (!bProjected) continue;
    if (m_eCulling != RS::CULL_NONE) {
      Zov_Value vBack = ((akLocal[1].x - akLocal[0].x) * s) * ((akLocal[2].y - akLocal[0].y) * s) -
                        ((akLocal[1].y - akLocal[0].y) * s) * ((akLocal[2].x - akLocal[0].x) * s);
      // Every other triangle of a stripe runs the other way round.
      if (m_uiMode == B::POLY_STRIPE && (k & 1)) vBack = -vBack;
      const bool bDraw =
          (vBack > 0.0f && m_eCulling == RS::CULL_CW) || (vBack <= 0.0f && m_eCulling == RS::CULL_CCW);
      if (!bDraw) continue;
    }
    m_rkBmp.RenderPrimitivePoly(akLocal, usCount, sizeof(Zelm_Coord3D), f, c);
  }
}

// --- Points ------------------------------------------------------------------

void PrimitiveDrawer::DrawPoints() const {
  if (!m_b3D) {
    // Vertex colours are not used in 2D.
    for (Zov_UInt i = 0; i < m_uiLoops; ++i) {
      const Zelm_Vector2 v = Vert2(i);
      if (!Finite(v) || !Finite(m_vWidth)) continue;
      m_rkBmp.DrawDot(v.x, v.y, m_vWidth, m_clCol, m_ulIntern);
    }
    return;
  }
  for (Zov_UInt i = 0; i < m_uiLoops; ++i) {
    Zelm_Vector2 kP;
    Zov_Value vRhw = 0.0f;
    if (!m_rkBmp.ProjectPoint(Vert3(i), kP, m_b3DWidth ? &vRhw : nullptr)) continue;
    const Zov_Value vRadius = m_b3DWidth ? m_vDepthScale * vRhw : m_vWidth;
    if (!Finite(kP) || !Finite(vRadius)) continue;
    // A dot takes the colour of its vertex (index colours belong to
    // triangles and lines, not to vertices).
    m_rkBmp.DrawDot(kP.x, kP.y, vRadius, Colour(m_pubVertCols, m_uiAttribPitch, m_uiAttribCount, i), m_ulIntern);
  }
}

void DrawPrimitiveWorker(Zelm_Bitmap& rkBmp, Zelm_Primitive* pkPrim, const void* pvRot, const void* pvTrans,
                         Zov_Flag ulFlags, Zov_UInt ulHow) {
  if (!pkPrim) return;
  PrimitiveDrawer(rkBmp, *pkPrim).Run(pvRot, pvTrans, ulFlags, ulHow);
}

}  // namespace

void Zelm_Bitmap::DrawPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags) {
  if (!pkPrimitive) return;
  const bool bTransformed = pkPrimitive->CheckBuffer(P::BT_TRANSFORMED, 0, 0);
  Zov_UInt ulHow;
  if (pkPrimitive->IsCoord3d())
    ulHow = bTransformed ? PFI_USE_3D_TRANS : PFI_USE_3D_COORD;
  else
    ulHow = PFI_ORTHO | (bTransformed ? PFI_USE_2D_TRANS : PFI_USE_2D_COORD);
  DrawPrimitiveWorker(*this, pkPrimitive, nullptr, nullptr, ulFlags, ulHow);
}

void Zelm_Bitmap::DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix2& kRotation,
                                const Zelm_Vector2& kTranslation, Zov_Flag ulFlags) {
  // A 2D matrix cannot place 3D points.
  if (!pkPrimitive || pkPrimitive->IsCoord3d()) return;
  DrawPrimitiveWorker(*this, pkPrimitive, &kRotation, &kTranslation, ulFlags,
                      PFI_TRANSFORM_2D | PFI_ORTHO | PFI_USE_2D_COORD);
}

void Zelm_Bitmap::DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix3& kRotation,
                                const Zelm_Vector3& kTranslation, Zov_Flag ulFlags) {
  if (!pkPrimitive) return;
  // A 2D primitive is placed in 3D space and drawn with perspective.
  const Zov_UInt ulHow = PFI_TRANSFORM_3D | (pkPrimitive->IsCoord3d() ? PFI_USE_3D_COORD : PFI_USE_2D_COORD);
  DrawPrimitiveWorker(*this, pkPrimitive, &kRotation, &kTranslation, ulFlags, ulHow);
}
