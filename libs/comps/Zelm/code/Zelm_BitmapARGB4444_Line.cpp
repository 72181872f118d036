// Lines and dots of the ARGB4444 bitmap: the line family instantiated with the
// ARGB4444 pixel access.
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelARGB4444_Access.h"

namespace {
typedef Zelm_Linedraw<unsigned short, unsigned short*, Zelm_PixelARGB4444_Access, true> Zelm_LinedrawARGB4444;
}

void Zelm_BitmapARGB4444::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                 Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  Zelm_LinedrawARGB4444::DrawBitmapLine(this, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapARGB4444::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                                Zov_Flag uiFlags) {
  Zelm_LinedrawARGB4444::DrawDot(this, vCenterX, vCenterY, vRadius, kColor, uiFlags);
}
