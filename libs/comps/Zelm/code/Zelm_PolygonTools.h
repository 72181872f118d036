// Geometric tools on vertex lists shared by all pixel formats: the orientation
// of an outline, its extrusion by one pixel and a point-in-polygon test.
#ifndef ZELM_POLYGONTOOLS_H
#define ZELM_POLYGONTOOLS_H

#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"
#include "Zov_Types.h"

// 1 when the outline runs counter-clockwise on the screen (y down), 0 when it
// runs clockwise, is degenerate or has fewer than 3 vertices. Coordinates are
// truncated to integers first; only x and y of a Zelm_Vector3 count.
Zov_Int Zelm_Orientation2D_Polygon(Zov_UInt uiCount, const Zelm_Vector2* akVertices);
Zov_Int Zelm_Orientation2D_Polygon(Zov_UInt uiCount, const Zelm_Vector3* akVertices);

// Moves each of the uiNb vertex records (uiPitch bytes apart, each starting
// with x and y floats) by one pixel along the bisector of its two edges'
// normals, in place: outward unless POLY_HINT_CW / POLY_HINT_CCW in ulFlags
// says which way the outline runs.
void Zelm_Extrude_Polygon(void* pubValue, Zov_UInt uiPitch, Zov_UInt uiNb, Zov_Flag ulFlags);

// Non-zero winding test of kPoint against the closed outline.
bool Zelm_PointIn2D_Polygon(Zov_UInt uiCount, const Zelm_Vector2* akVertices, const Zelm_Vector2& kPoint);
bool Zelm_PointIn2D_Polygon(Zov_UInt uiCount, const Zelm_Vector3* akVertices, const Zelm_Vector2& kPoint);

#endif
