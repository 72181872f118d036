// Lines and dots of the one-bit bitmap: the line family instantiated with
// the one-bit pixel access. Spans store the colour bit; the pixels the
// family would blend (anti-aliased edges) stay as they are, and fully
// covered pixels handed to the blend are stored.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapA1.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelA1_Access.h"

namespace {
typedef Zelm_Linedraw<Zelm_PixelA1, Zelm_OffsetA1, Zelm_PixelA1_Access, false> LinedrawA1;

// The colour bit of a colour word (the loops cut colours to the pixel type).
inline Zelm_Color Bit(Zelm_Color kColor) { return kColor != 0 ? 1 : 0; }
}  // namespace

void Zelm_BitmapA1::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor,
                             Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
  if (!ZelmFormat_CanWrite(this)) return;
  if (vEndWidth == 0.0f) vEndWidth = vStartWidth;
  LinedrawA1::DrawBitmapLine(this, kStart, kEnd, Bit(kColor), ulFlags, vStartWidth, vEndWidth);
}

void Zelm_BitmapA1::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                            Zov_Flag uiFlags) {
  if (!ZelmFormat_CanWrite(this)) return;
  // The dot is always clipped.
  LinedrawA1::DrawDot(this, vCenterX, vCenterY, vRadius, Bit(kColor),
                      uiFlags & ~static_cast<Zov_Flag>(DOT_NOCLIP));
}

#endif  // ONDRIVEL_DESKTOP
