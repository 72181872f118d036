// Geometry of a stretch blit: turns the integer source and destination
// rectangles into 16.16 sampling parameters, clipped against the
// destination's clip rectangle. Every stretch loop of every pixel format asks
// this first and draws nothing when it says no; the loops then only add the
// steps it returns.
#ifndef ZELM_STRETCHBLITPARAM_H
#define ZELM_STRETCHBLITPARAM_H

#include "Zov_Types.h"

class Zelm_Bitmap;

class Zelm_StretchBlitParam {
 public:
  // Largest magnitude of a coordinate or size that survives the shift into
  // 16.16; anything at or beyond it is refused.
  enum { COORD_LIMIT = 32768 };

  // The sampling mode both this geometry and the loops use: bilinear only
  // when asked for and the source rectangle has a neighbour to mix with in
  // both directions.
  static bool IsBilinear(Zov_Flag ulFlags, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight);

  // True when at least one destination pixel is to be drawn; the outputs are
  // meaningful only then. Row r, column c of the visible part (counted from
  // dst_left, dst_top) samples the source at (src_left + c*dx, src_top + r*dy);
  // iWidth x iHeight pixels are visible. src_right and src_bottom are the
  // source positions of the last visible column and row.
  //
  // Refused (false): a missing bitmap; a zero source or destination size; a
  // coordinate, size or far edge of 32768 or more in magnitude; a source
  // rectangle leaving the source bitmap (or the alpha bitmap, when given);
  // a destination rectangle missing the clip rectangle (which is itself
  // limited to the destination's pixels).
  static Zov_Bool CalcParams(const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkAlpha, const Zelm_Bitmap* pkDest,
                             Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY,
                             Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                             Zov_Flag ulFlags, Zov_Fixed& src_left, Zov_Fixed& src_top, Zov_Fixed& src_right,
                             Zov_Fixed& src_bottom, Zov_Fixed& dst_left, Zov_Fixed& dst_top, Zov_Fixed& dst_right,
                             Zov_Fixed& dst_bottom, Zov_Fixed& dx, Zov_Fixed& dy, Zov_Int& iWidth,
                             Zov_Int& iHeight);
};

#endif
