// Lines and dots of the RGB555 bitmap: the line family instantiated with the
// RGB555 pixel access. Plain spans store the colour as it is (bit 15
// included); anti-aliased spans mix every pixel they touch, so even full
// coverage stops one step short of a brighter colour.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapRGB555.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelRGB555_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned short, unsigned short*, Zelm_PixelRGB555_Access, false> Zelm_LinedrawRGB555;
}

void Zelm_BitmapRGB555::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawRGB555::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapRGB555::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawRGB555::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}

#endif  // ONDRIVEL_DESKTOP
