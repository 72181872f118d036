// Lines and dots of the A8 bitmap: the line family instantiated with the
// A8 pixel access.
#include "Zelm_BitmapA8.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelA8_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned char, unsigned char*, Zelm_PixelA8_Access, false> Zelm_LinedrawA8;
}

void Zelm_BitmapA8::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawA8::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapA8::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawA8::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}
