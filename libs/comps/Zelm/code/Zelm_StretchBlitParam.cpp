#include "Zelm_StretchBlitParam.h"

#include <cstdint>

#include "Zelm_Bitmap.h"
#include "Zov_Math.h"

namespace {

const int64_t kLimit = Zelm_StretchBlitParam::COORD_LIMIT;

// A whole number of pixels that fits the integer part of a 16.16 value.
inline bool Representable(int64_t v) { return v > -kLimit && v < kLimit; }

// v pixels as 16.16; v must be representable (a multiplication, as shifting
// a negative value left is not defined).
inline Zov_Fixed ToFixed(int64_t v) { return static_cast<Zov_Fixed>(v * 65536); }

// Step per destination pixel and start offset of one axis, S source pixels
// onto D destination pixels (both 1 .. 32767).
void AxisSteps(bool bBilinear, Zov_Int S, Zov_Int D, Zov_Fixed& rfxStep, Zov_Fixed& rfxOffset) {
  if (!bBilinear) {
    // floor(S / D); the remainder goes to the start, so that the last pixel
    // samples exactly one step short of the far edge.
    rfxStep = Zov_FixDiv(ToFixed(S), ToFixed(D));
    rfxOffset = ToFixed(S) - D * rfxStep;
  } else if (D <= 1) {
    rfxStep = 0;
    rfxOffset = 0;
  } else if (S > D) {
    // Shrinking: the samples run from 1 - D/S to S - 1 - (1 - D/S), centred.
    rfxOffset = 0x10000 - Zov_FixDiv(ToFixed(D), ToFixed(S));
    rfxStep = Zov_FixDiv(ToFixed(S - 1) - 2 * rfxOffset, ToFixed(D - 1));
  } else {
    // Enlarging or equal: one unit of the last place short of (S-1)/(D-1),
    // so the last sample stays below S - 1 and its right and lower
    // neighbours lie inside the source rectangle.
    rfxOffset = 0;
    rfxStep = Zov_FixDiv(ToFixed(S - 1), ToFixed(D - 1)) - 1;
  }
}

// The clip rectangle limited to the bitmap's pixels and to what 16.16 can
// hold; false when nothing of it is left.
bool ClipBounds(const Zelm_Bitmap* pkDest, int64_t& rlMinX, int64_t& rlMinY, int64_t& rlMaxX, int64_t& rlMaxY) {
  rlMinX = pkDest->GetClipMinX();
  rlMinY = pkDest->GetClipMinY();
  rlMaxX = pkDest->GetClipMaxX();
  rlMaxY = pkDest->GetClipMaxY();
  const int64_t lLastX = static_cast<int64_t>(pkDest->GetWidth()) - 1;
  const int64_t lLastY = static_cast<int64_t>(pkDest->GetHeight()) - 1;
  if (rlMaxX > lLastX) rlMaxX = lLastX;
  if (rlMaxY > lLastY) rlMaxY = lLastY;
  if (rlMaxX > kLimit - 1) rlMaxX = kLimit - 1;
  if (rlMaxY > kLimit - 1) rlMaxY = kLimit - 1;
  return rlMinX <= rlMaxX && rlMinY <= rlMaxY;
}

}  // namespace

bool Zelm_StretchBlitParam::IsBilinear(Zov_Flag ulFlags, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight) {
  return (ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0 && uiSrcWidth > 1 && uiSrcHeight > 1;
}

Zov_Bool Zelm_StretchBlitParam::CalcParams(const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkAlpha,
                                           const Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                           Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                           Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                           Zov_Fixed& src_left, Zov_Fixed& src_top, Zov_Fixed& src_right,
                                           Zov_Fixed& src_bottom, Zov_Fixed& dst_left, Zov_Fixed& dst_top,
                                           Zov_Fixed& dst_right, Zov_Fixed& dst_bottom, Zov_Fixed& dx,
                                           Zov_Fixed& dy, Zov_Int& iWidth, Zov_Int& iHeight) {
  if (!pkSrc || !pkDest) return false;
  // A zero size has nothing to sample or nothing to cover, and would divide
  // by zero below.
  if (uiSrcWidth == 0 || uiSrcHeight == 0 || uiDstWidth == 0 || uiDstHeight == 0) return false;
  // Every position, size and far edge must survive the shift into 16.16.
  const int64_t lSW = uiSrcWidth, lSH = uiSrcHeight, lDW = uiDstWidth, lDH = uiDstHeight;
  if (lSW >= kLimit || lSH >= kLimit || lDW >= kLimit || lDH >= kLimit) return false;
  if (!Representable(iSrcX) || !Representable(iSrcY) || !Representable(iDstX) || !Representable(iDstY)) return false;
  if (!Representable(iSrcX + lSW - 1) || !Representable(iSrcY + lSH - 1) || !Representable(iDstX + lDW - 1) ||
      !Representable(iDstY + lDH - 1))
    return false;

  const Zov_Int S_w = static_cast<Zov_Int>(lSW), S_h = static_cast<Zov_Int>(lSH);
  const Zov_Int D_w = static_cast<Zov_Int>(lDW), D_h = static_cast<Zov_Int>(lDH);
  const bool bBilinear = IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight);
  Zov_Fixed fxCx, fxCy;
  AxisSteps(bBilinear, S_w, D_w, dx, fxCx);
  AxisSteps(bBilinear, S_h, D_h, dy, fxCy);

  src_left = ToFixed(iSrcX) + fxCx;
  src_right = ToFixed(iSrcX + lSW - 1);
  src_top = ToFixed(iSrcY) + fxCy;
  src_bottom = ToFixed(iSrcY + lSH - 1);
  dst_left = ToFixed(iDstX);
  dst_right = ToFixed(iDstX + lDW - 1);
  dst_top = ToFixed(iDstY);
  dst_bottom = ToFixed(iDstY + lDH - 1);

  // The source rectangle must lie inside the source bitmap (no clipping on
  // that side); compared as whole pixels, which the 16.16 tests amount to.
  if (src_left < 0 || src_top < 0) return false;
  if (iSrcX + lSW > static_cast<int64_t>(pkSrc->GetWidth()) || iSrcY + lSH > static_cast<int64_t>(pkSrc->GetHeight()))
    return false;
  if (pkAlpha && (iSrcX + lSW > static_cast<int64_t>(pkAlpha->GetWidth()) ||
                  iSrcY + lSH > static_cast<int64_t>(pkAlpha->GetHeight())))
    return false;

  int64_t lMinX, lMinY, lMaxX, lMaxY;
  if (!ClipBounds(pkDest, lMinX, lMinY, lMaxX, lMaxY)) return false;
  if (iDstX + lDW - 1 < lMinX || iDstX > lMaxX || iDstY + lDH - 1 < lMinY || iDstY > lMaxY) return false;

  // Each correction is a whole number of destination pixels times the step,
  // so the visible part samples exactly where the unclipped blit would.
  if (dst_left < ToFixed(lMinX)) {
    src_left += Zov_FixMul(dx, ToFixed(lMinX) - dst_left);
    dst_left = ToFixed(lMinX);
  }
  if (dst_right > ToFixed(lMaxX)) {
    src_right += Zov_FixMul(dx, ToFixed(lMaxX) - dst_right);
    dst_right = ToFixed(lMaxX);
  }
  if (dst_top < ToFixed(lMinY)) {
    src_top += Zov_FixMul(dy, ToFixed(lMinY) - dst_top);
    dst_top = ToFixed(lMinY);
  }
  if (dst_bottom > ToFixed(lMaxY)) {
    src_bottom += Zov_FixMul(dy, ToFixed(lMaxY) - dst_bottom);
    dst_bottom = ToFixed(lMaxY);
  }

  iWidth = ((dst_right - dst_left) >> 16) + 1;
  iHeight = ((dst_bottom - dst_top) >> 16) + 1;
  return iWidth >= 1 && iHeight >= 1;
}
