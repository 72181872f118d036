// Lines and dots of the ARGB32 bitmap: the line family instantiated with the
// ARGB32 pixel access.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelARGB32_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned int, unsigned int*, Zelm_PixelARGB32_Access, true> Zelm_LinedrawARGB32;
}

void Zelm_BitmapARGB32::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawARGB32::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapARGB32::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawARGB32::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}
