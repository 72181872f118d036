// Lines and dots of the RGB32 bitmap: the line family instantiated with the
// RGB32 pixel access.
#include "Zelm_BitmapRGB32.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelRGB32_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned int, unsigned int*, Zelm_PixelRGB32_Access, false> Zelm_LinedrawRGB32;
}

void Zelm_BitmapRGB32::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawRGB32::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapRGB32::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawRGB32::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}
