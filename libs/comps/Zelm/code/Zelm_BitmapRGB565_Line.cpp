// Lines and dots of the RGB565 bitmap: the line family instantiated with the
// RGB565 pixel access.
#include "Zelm_BitmapRGB565.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelRGB565_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned short, unsigned short*, Zelm_PixelRGB565_Access, false> Zelm_LinedrawRGB565;
}

void Zelm_BitmapRGB565::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawRGB565::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapRGB565::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawRGB565::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}
