// The 8-bit bitmap: one byte per pixel, rows width bytes apart. The byte is
// an alpha or coverage value when the bitmap is a mask, a grey when it is an
// image.
#ifndef ZELM_BITMAPA8_H
#define ZELM_BITMAPA8_H

#include "Zelm_BitmapARGB32.h"
#include "Zelm_PixelA8_Access.h"

class Zelm_BitmapA8 : public Zelm_Bitmap {
 public:
  Zelm_BitmapA8(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer);
  ~Zelm_BitmapA8() override;

  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  // Lines and dots (Zelm_BitmapA8_Line.cpp).
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  using Zelm_Bitmap::DrawDot;
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  // Polygons (Zelm_BitmapA8_Polygon.cpp): RenderPrimitivePoly takes vertex
  // records uiPitch bytes apart, each starting with x and y floats.
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;
  // Every pixel of the bitmap, whatever the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  // Grey (r + 2g + b) / 4.
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

  // Blits: unscaled (Zelm_BitmapA8_Blit.cpp, with FillRect), stretched
  // (_Stretch.cpp) and rotated (_Rotate.cpp).
  ZELM_BITMAP_BLIT_OVERRIDES
  ZELM_BITMAP_2COLOR_OVERRIDES

  using Zelm_Bitmap::ColorFromRGB;
};

#endif
