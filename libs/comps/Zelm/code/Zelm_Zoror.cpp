/*
 * Fills drawing primitives with outline points for ellipses and elliptic arcs, ring segments,
 * boxes, triangles and the faces of a cuboid. Each 2D builder gets a primitive from BeginPoints,
 * either new or reused, sized to exactly the point count it will write and with its coordinates
 * locked. It writes the x/y pairs through Put and unlocks the primitive before returning it.
 * Ellipses and rings share Arc, which derives the centre, semi-axes, ordered angles, step and
 * rotation, and maps an angle to a screen point.
 */
#include "Zelm_Zoror.h"

#include <cmath>

#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zov_Math.h"

namespace {

// Degrees to radians in single precision.
const Zov_Float kDegToRad = 0.017453292f;

// The primitive to fill with uiCount 2D points, its coordinates locked for
// writing; null (and nothing left locked or allocated) when it cannot be had.
Zov_Float* BeginPoints(Zelm_Screen* pScreen, Zelm_Primitive* pkExisting, Zov_UInt uiCount,
                       Zelm_Primitive*& rpkPrim) {
  rpkPrim = nullptr;
  // Counts are 16-bit: a wrapped count would leave a buffer shorter than the
  // points written into it.
  if (uiCount == 0 || uiCount > 0xFFFF) return nullptr;
  // The cast cannot truncate because of the range check above.
  const unsigned short usCount = static_cast<unsigned short>(uiCount);

  Zelm_Primitive* pkPrim = pkExisting;
  if (pkPrim) {
    // Points are written 8 bytes apart.
    if (pkPrim->GetPitch(Zelm_Primitive::BT_COORD) != 8) return nullptr;
    // A reused primitive is resized to the new count before it is checked and locked.
    if (!pkPrim->ResizeCoordBuffer(usCount)) return nullptr;
  } else {
    if (!pScreen) return nullptr;
    pkPrim = pScreen->CreatePrimitive(Zelm_Primitive::CLF_XY, usCount, 0);
    if (!pkPrim) return nullptr;
  }
  if (!pkPrim->CheckBuffer(Zelm_Primitive::BT_COORD, usCount, 0)) {
    // Only a primitive created here is released; a reused one stays with the caller.
    if (!pkExisting) pkPrim->Release();
    return nullptr;
  }
  Zov_Float* pfOut = reinterpret_cast<Zov_Float*>(pkPrim->Lock(Zelm_Primitive::BT_COORD, Zelm_Primitive::LF_READWRITE));
  if (!pfOut) {
    pkPrim->Unlock(Zelm_Primitive::BT_COORD);
    if (!pkExisting) pkPrim->Release();
    return nullptr;
  }
  rpkPrim = pkPrim;
  return pfOut;
}

// Writes one x/y pair and returns the slot after it, which matches the 8-byte pitch BeginPoints
// requires.
inline Zov_Float* Put(Zov_Float* pf, Zov_Float x, Zov_Float y) {
  pf[0] = x;
  pf[1] = y;
  return pf + 2;
}

// Geometry shared by ellipses and rings.
struct Arc {
  Zov_Float a, b;      // semi-axes
  Zov_Float orX, orY;  // centre
  Zov_Float lo, hi;    // ordered angles in degrees
  Zov_Float step;      // radians per step
  bool bRotate;
  Zov_Float cosR, sinR;

  Arc(const Zelm_ZOROR_RECT& r, unsigned short usVertices, Zov_Value vStart, Zov_Value vEnd, Zov_Value vRot) {
    a = std::fabs(r.x1 - r.x2) * 0.5f;
    b = std::fabs(r.y1 - r.y2) * 0.5f;
    // The larger edge minus the half width is the centre, whichever corner comes first: x1=10,
    // x2=30 gives a=10 and orX=20.
    orX = (r.x1 > r.x2 ? r.x1 : r.x2) - a;
    orY = (r.y1 > r.y2 ? r.y1 : r.y2) - b;
    lo = vStart < vEnd ? vStart : vEnd;
    hi = vStart < vEnd ? vEnd : vStart;
    // Without steps only the first point of an arc is written, so the step
    // is never used; 0 keeps it a number.
    step = usVertices ? ((hi - lo) / static_cast<Zov_Float>(usVertices)) * kDegToRad : 0.0f;
    bRotate = vRot != 0.0f;
    const Zov_Float R = vRot * kDegToRad;
    cosR = Zov_FltCos(R);
    sinR = Zov_FltSin(R);
  }

  // Point at angle t (radians) on the ellipse with semi-axes (p, q).
  Zov_Float* Point(Zov_Float* pf, Zov_Float t, Zov_Float p, Zov_Float q) const {
    const Zov_Float c = Zov_FltCos(t);
    const Zov_Float s = Zov_FltSin(t);
    Zov_Float x, y;
    if (bRotate) {
      x = p * c * cosR + q * s * sinR;
      // This turns the point by -R in y-up terms, and the y flip in Put makes that clockwise on
      // screen. With R=90° and t=0, x=0 and y=-p, so the rightmost point lands p pixels below the
      // centre.
      y = q * s * cosR - p * c * sinR;
    } else {
      x = c * p;
      y = s * q;
    }
    // Subtracting y makes positive angles run counter-clockwise, because screen y grows downwards.
    return Put(pf, orX + x, orY - y);
  }
};

}  // namespace

Zelm_Primitive* Zelm_Zoror::CreateEllipse(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rsArcRect, Zov_UInt fArcType,
                                          unsigned short usVertices, Zov_Value vStartAngle, Zov_Value vEndAngle,
                                          Zov_Value vRotAngle, Zelm_Primitive* pkExistingPrimitive) {
  const Arc kArc(rsArcRect, usVertices, vStartAngle, vEndAngle, vRotAngle);
  // Whole turns make a full ellipse whatever the arc type.
  const bool bOpenArc = std::fmod(kArc.hi - kArc.lo, 360.0f) != 0.0f;
  // Any arc type other than the two closed ones is drawn open.
  const bool bMidpoint = bOpenArc && fArcType == ARC_MIDPOINT_CLOSED;
  const bool bEndpoint = bOpenArc && fArcType == ARC_ENDPOINT_CLOSED;
  // The arc itself takes usVertices+1 points. Midpoint closing adds the centre before and after
  // the arc, and endpoint closing repeats the first arc point. For example, usVertices=4, 0..90°
  // and midpoint closing give 7 points: the centre, points at 0, 22.5, 45, 67.5 and 90°, then the
  // centre again.
  const Zov_UInt uiCount = static_cast<Zov_UInt>(usVertices) + (bMidpoint ? 3u : (bEndpoint ? 2u : 1u));

  Zelm_Primitive* pkPrim;
  Zov_Float* pf = BeginPoints(pScreen, pkExistingPrimitive, uiCount, pkPrim);
  if (!pf) return nullptr;

  if (bMidpoint) pf = Put(pf, kArc.orX, kArc.orY);
  // Marks the first arc point, after any leading centre, so that endpoint closing copies the arc
  // start.
  const Zov_Float* pfFirst = pf;
  Zov_Float t = kArc.lo * kDegToRad;
  // The loop includes both ends, so it writes usVertices+1 points; with usVertices 0 it writes
  // only the start point.
  for (Zov_UInt k = 0; k <= usVertices; ++k) {
    pf = kArc.Point(pf, t, kArc.a, kArc.b);
    t += kArc.step;
  }
  if (bMidpoint) {
    Put(pf, kArc.orX, kArc.orY);
  } else if (bEndpoint) {
    Put(pf, pfFirst[0], pfFirst[1]);
  }

  pkPrim->Unlock(Zelm_Primitive::BT_COORD);
  return pkPrim;
}

Zelm_Primitive* Zelm_Zoror::CreateRing(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rsArcRect, Zov_UInt,
                                       unsigned short usVertices, Zov_Value vRingWidth, Zov_Value vStartAngle,
                                       Zov_Value vEndAngle, Zov_Value vRotAngle, Zelm_Primitive* pkExistingPrimitive) {
  const Arc kArc(rsArcRect, usVertices, vStartAngle, vEndAngle, vRotAngle);
  // The count is the outer arc and inner arc (usVertices+1 points each) plus one closing point.
  // From usVertices=32767 upwards the count passes 0xFFFF (32767 gives 65537), so BeginPoints
  // returns null.
  const Zov_UInt uiCount = 2u * usVertices + 3u;

  Zelm_Primitive* pkPrim;
  Zov_Float* pf = BeginPoints(pScreen, pkExistingPrimitive, uiCount, pkPrim);
  if (!pf) return nullptr;

  const Zov_Float* pfFirst = pf;
  Zov_Float t = kArc.lo * kDegToRad;
  for (Zov_UInt k = 0; k <= usVertices; ++k) {
    pf = kArc.Point(pf, t, kArc.a, kArc.b);
    t += kArc.step;
  }
  // The width comes off both semi-axes alike.
  const Zov_Float ai = kArc.a - vRingWidth;
  const Zov_Float bi = kArc.b - vRingWidth;
  // The inner arc runs from hi back to lo, so the outline moves from the outer arc's end to the
  // inner arc's end without crossing itself.
  t = kArc.hi * kDegToRad;
  for (Zov_UInt k = 0; k <= usVertices; ++k) {
    pf = kArc.Point(pf, t, ai, bi);
    t -= kArc.step;
  }
  // Closes the outline at the outer arc's first point.
  Put(pf, pfFirst[0], pfFirst[1]);

  pkPrim->Unlock(Zelm_Primitive::BT_COORD);
  return pkPrim;
}

Zelm_Primitive* Zelm_Zoror::CreateBox(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& r,
                                      Zelm_Primitive* pkExistingPrimitive) {
  Zelm_Primitive* pkPrim;
  Zov_Float* pf = BeginPoints(pScreen, pkExistingPrimitive, 5, pkPrim);
  if (!pf) return nullptr;
  pf = Put(pf, r.x1, r.y1);
  pf = Put(pf, r.x2, r.y1);
  pf = Put(pf, r.x2, r.y2);
  pf = Put(pf, r.x1, r.y2);
  // The fifth point repeats the first to close the outline.
  Put(pf, r.x1, r.y1);
  pkPrim->Unlock(Zelm_Primitive::BT_COORD);
  return pkPrim;
}

Zelm_Primitive* Zelm_Zoror::CreateTriangle(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& r,
                                           Zelm_Primitive* pkExistingPrimitive) {
  Zelm_Primitive* pkPrim;
  Zov_Float* pf = BeginPoints(pScreen, pkExistingPrimitive, 4, pkPrim);
  if (!pf) return nullptr;
  // The apex is the middle of the y1 edge, and the fourth point repeats it to close the outline.
  const Zov_Float xm = r.x1 + (r.x2 - r.x1) * 0.5f;
  pf = Put(pf, xm, r.y1);
  pf = Put(pf, r.x2, r.y2);
  pf = Put(pf, r.x1, r.y2);
  Put(pf, xm, r.y1);
  pkPrim->Unlock(Zelm_Primitive::BT_COORD);
  return pkPrim;
}

Zelm_ZOROR_FACE_BUFFER_3D* Zelm_Zoror::CreateCuboid(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT_3D& rsBoxRect) {
  if (!pScreen) return nullptr;
  const Zov_Float x1 = rsBoxRect.vecLeftUpperFrontPoint.x;
  const Zov_Float y1 = rsBoxRect.vecLeftUpperFrontPoint.y;
  const Zov_Float z1 = rsBoxRect.vecLeftUpperFrontPoint.z;
  const Zov_Float x2 = rsBoxRect.vecRightBottomBackPoint.x;
  const Zov_Float y2 = rsBoxRect.vecRightBottomBackPoint.y;
  const Zov_Float z2 = rsBoxRect.vecRightBottomBackPoint.z;
  const Zov_Float aafFace[6][12] = {
      {x1, y1, z1, x2, y1, z1, x2, y2, z1, x1, y2, z1},  // z1 side
      {x1, y1, z2, x2, y1, z2, x2, y2, z2, x1, y2, z2},  // z2 side
      {x2, y1, z1, x2, y1, z2, x2, y2, z2, x2, y2, z1},  // x2 side
      {x1, y1, z1, x1, y1, z2, x1, y2, z2, x1, y2, z1},  // x1 side
      {x1, y1, z1, x2, y1, z1, x2, y1, z2, x1, y1, z2},  // y1 side
      {x1, y2, z1, x2, y2, z1, x2, y2, z2, x1, y2, z2},  // y2 side
  };

  Zelm_ZOROR_FACE_BUFFER_3D* pkFaces = new Zelm_ZOROR_FACE_BUFFER_3D();
  pkFaces->uiNbOfFaces = 6;
  for (Zov_UInt i = 0; i < 6; ++i) {
    // Each face is four 3D points; the pitch check below requires three floats (12 bytes) per
    // point, which is why each face row holds 12 values.
    Zelm_Primitive* pkFace = pScreen->CreatePrimitive(Zelm_Primitive::CLF_XYZ, 4, 0);
    // The face is stored before it is checked, so ReleaseFaceBuffer also releases a face that
    // failed to lock.
    pkFaces->ppkFace[i] = pkFace;
    Zov_Float* pf = nullptr;
    if (pkFace && pkFace->CheckBuffer(Zelm_Primitive::BT_COORD, 4, 0) &&
        pkFace->GetPitch(Zelm_Primitive::BT_COORD) == 12) {
      pf = reinterpret_cast<Zov_Float*>(pkFace->Lock(Zelm_Primitive::BT_COORD, Zelm_Primitive::LF_READWRITE));
    }
    if (!pf) {
      ReleaseFaceBuffer(pkFaces);
      return nullptr;
    }
    for (Zov_UInt j = 0; j < 12; ++j) pf[j] = aafFace[i][j];
    pkFace->Unlock(Zelm_Primitive::BT_COORD);
  }
  return pkFaces;
}

void Zelm_Zoror::ReleaseFaceBuffer(Zelm_ZOROR_FACE_BUFFER_3D* pkFaces) {
  if (!pkFaces) return;
  // The loop visits all 100 slots. Unused ones are null because new with () zero-initializes the
  // struct.
  for (Zov_UInt i = 0; i < 100; ++i) {
    if (pkFaces->ppkFace[i]) pkFaces->ppkFace[i]->Release();
    pkFaces->ppkFace[i] = nullptr;
  }
  delete pkFaces;
}
