// The 16-bit bitmap of the desktop build with five bits each of red (bits
// 10-14), green (5-9) and blue (0-4), bit 15 unused, rows 2 x width bytes
// apart. It is a drawing target for blits, fills, dots, lines and polygons;
// as a blit source only its own class takes it. The loops are the shared
// templates instantiated with Zelm_PixelRGB555_Access.
//
// Colour arguments come in two forms: Clear, DrawDot, DrawLine, DrawPolygon,
// RenderPrimitivePoly and the stretched and rotated colour blits take a
// pixel of this format (as ColorFromRGB makes it) and never convert it;
// BlitColor, Blit2Color and FillRect take 32-bit ARGB colours.
#ifndef ZELM_BITMAPRGB555_H
#define ZELM_BITMAPRGB555_H

#ifdef ONDRIVEL_DESKTOP

#include "Zelm.h"
#include "Zelm_Bitmap.h"

class Zelm_BitmapRGB555 : public Zelm_Bitmap {
 public:
  // Without a buffer, a BBT_ZELM bitmap gets library memory and any other
  // buffer type gets none. A BBT_ZELM buffer handed over is owned (freed
  // with the bitmap); BBT_RAM and BBT_ROM buffers stay the caller's.
  Zelm_BitmapRGB555(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer);
  ~Zelm_BitmapRGB555() override;

  void* Lock() override;
  // The rectangle is not used.
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;

  // Unscaled blits (Zelm_BitmapRGB555.cpp), stretched (_Stretch.cpp) and
  // rotated (_Rotate.cpp), each dispatching on the source's format; a
  // source format an operation does not take draws nothing.
  ZELM_BITMAP_BLIT_OVERRIDES
  ZELM_BITMAP_2COLOR_OVERRIDES

  // Lines and dots (Zelm_BitmapRGB555_Line.cpp); polygons
  // (Zelm_BitmapRGB555_Polygon.cpp), whose vertex records lie uiPitch bytes
  // apart, each starting with x and y floats.
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor, Zov_Flag uiFlags) override;
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;

  // The low 16 bits of the colour into every pixel of the buffer, whatever
  // the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  // Opaque when the colour's alpha is 255 (or 0 with BLIT_COPY_ONLY_ALPHA),
  // else blended by that alpha.
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  // Each channel truncated to its top five bits.
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // Channels widened by repeating their top bits (31 becomes 255).
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

  using Zelm_Bitmap::ColorFromRGB;
  using Zelm_Bitmap::DrawDot;
};

#endif  // ONDRIVEL_DESKTOP

#endif
