// Builders that fill primitives with the outlines of simple shapes: ellipses
// and elliptic arcs, ring segments, boxes, triangles (2D, layout CLF_XY) and
// the six faces of a cuboid (3D, layout CLF_XYZ). Points are in pixels with
// y downwards; angles are in degrees and run counter-clockwise on the screen.
#ifndef ZELM_ZOROR_H
#define ZELM_ZOROR_H

#include "Zelm_Vector3.h"
#include "Zov_Types.h"

class Zelm_Screen;
class Zelm_Primitive;

struct Zelm_ZOROR_RECT {
  Zov_Float x1;
  Zov_Float y1;
  Zov_Float x2;
  Zov_Float y2;
};

struct Zelm_ZOROR_RECT_3D {
  Zelm_Vector3 vecLeftUpperFrontPoint;
  Zelm_Vector3 vecRightBottomBackPoint;
};

struct Zelm_ZOROR_FACE_BUFFER_3D {
  Zov_UInt uiNbOfFaces;
  Zelm_Primitive* ppkFace[100];
};

class Zelm_Zoror {
 public:
  enum ARC_TYPE { ARC_OPEN = 0, ARC_MIDPOINT_CLOSED = 1, ARC_ENDPOINT_CLOSED = 2 };

  // Each 2D builder either creates a new primitive through pScreen or, when
  // pkExistingPrimitive is given, refills that one (it must have 8-byte x/y
  // points, layout CLF_XY). The result is in the filled state and belongs to
  // the caller. Null when no primitive can be had or filled: the screen is
  // missing or cannot create one, the existing primitive has another layout,
  // or the point count would not fit 16 bits. An existing primitive stays
  // with the caller in every case.

  // usVertices angle steps from the smaller to the larger angle; vRotAngle
  // turns the shape clockwise on the screen.
  static Zelm_Primitive* CreateEllipse(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rsArcRect, Zov_UInt fArcType,
                                       unsigned short usVertices, Zov_Value vStartAngle, Zov_Value vEndAngle,
                                       Zov_Value vRotAngle, Zelm_Primitive* pkExistingPrimitive);
  // One closed outline: the outer arc forwards, the inner arc (semi-axes
  // less vRingWidth) backwards, and the first point again. fArcType is not
  // examined.
  static Zelm_Primitive* CreateRing(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rsArcRect, Zov_UInt fArcType,
                                    unsigned short usVertices, Zov_Value vRingWidth, Zov_Value vStartAngle,
                                    Zov_Value vEndAngle, Zov_Value vRotAngle, Zelm_Primitive* pkExistingPrimitive);
  static Zelm_Primitive* CreateBox(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rrsBoxRect,
                                   Zelm_Primitive* pkExistingPrimitive);
  // Apex at the middle of the y1 edge, base along y2.
  static Zelm_Primitive* CreateTriangle(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT& rsTriangleRect,
                                        Zelm_Primitive* pkExistingPrimitive);
  // Six faces of four points each; free the result with ReleaseFaceBuffer.
  // Null when a face cannot be created (nothing is left behind).
  static Zelm_ZOROR_FACE_BUFFER_3D* CreateCuboid(Zelm_Screen* pScreen, const Zelm_ZOROR_RECT_3D& rsBoxRect);
  // Releases every face of the buffer and the buffer itself; null is ignored.
  static void ReleaseFaceBuffer(Zelm_ZOROR_FACE_BUFFER_3D* pkFaces);
};

#endif
