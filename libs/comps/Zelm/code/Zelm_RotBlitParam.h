// Set-up of a rotated and scaled blit, shared by the rotate loops of every
// pixel format: the float parameters become 16.16 fixed point, the outline of
// the turned rectangle is split into a left and a right chain of edges,
// clipped to the destination's clip rows, and each edge carries what the
// loops add per row, so that the loops themselves only add.
//
// Source coordinates are named v (column) and u (row); their integer part
// (value >> 16) is the pixel index, bits 8-15 the bilinear weight.
#ifndef ZELM_ROTBLITPARAM_H
#define ZELM_ROTBLITPARAM_H

#include "Zelm_Bitmap.h"
#include "Zov_Types.h"

// One edge of the left chain. It runs from row y1 until the next edge of its
// chain starts, or to the blit's end row.
struct Zelm_RotBlitEdgeLeft {
  Zov_Int y1;    // first destination row (already clipped to the top of the clip range)
  Zov_Fixed dx;  // change of the edge's x per row
  Zov_Fixed sx;  // x of the edge for row y1
  Zov_Fixed v;   // source column at the edge for row y1
  Zov_Fixed u;   // source row at the edge for row y1
  Zov_Fixed dv;  // change of v per row along the edge
  Zov_Fixed du;  // change of u per row along the edge
};

// One edge of the right chain; it carries no source coordinates.
struct Zelm_RotBlitEdgeRight {
  Zov_Int y1;
  Zov_Fixed dx;
  Zov_Fixed sx;
};

class Zelm_RotBlitParam {
 public:
  // Largest coordinate, scale or scaled size (in pixels) the 16.16 format
  // holds; anything at or beyond it in magnitude is refused.
  enum { COORD_LIMIT = 32768 };

  // Computes the clipped edges of the uiWidth x uiHeight rectangle at
  // (uiSrcX, uiSrcY) of a source, turned by vAngle radians (clockwise on the
  // screen), scaled by vStretchX/vStretchY and placed so that its pivot
  // (vRotPosX, vRotPosY, fractions of the scaled size) lands on
  // (vDstX, vDstY). Only the clip rows of pkDst are read; the arrays must
  // hold at least two records each. Rows iEdges[0].y1 .. iEy - 1 are drawn;
  // fixAU/fixAV are the source-row/column steps per destination column.
  //
  // False when nothing is to be drawn: a scale below 0x290/65536, a zero
  // size, a non-finite value or one whose 16.16 form would not fit (no output
  // written then), or an outline outside the clip rows.
  static bool RotBlitCalc(const Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                          Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                          Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                          Zelm_RotBlitEdgeLeft* pEdgesLeft, Zelm_RotBlitEdgeRight* pEdgesRight, int& iEdgeCntLeft,
                          int& iEdgeCntRight, int& iEy, Zov_Fixed& fixAU, Zov_Fixed& fixAV);
};

#endif
