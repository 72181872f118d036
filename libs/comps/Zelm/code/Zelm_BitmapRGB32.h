// The 32-bit bitmap without alpha: red, green and blue in bits 16-23, 8-15
// and 0-7 of a word, rows 4 x width bytes apart. Every pixel is opaque; the
// top byte holds whatever the drawing stored and means nothing.
#ifndef ZELM_BITMAPRGB32_H
#define ZELM_BITMAPRGB32_H

#include "Zelm_BitmapARGB32.h"
#include "Zelm_PixelRGB32_Access.h"

class Zelm_BitmapRGB32 : public Zelm_Bitmap {
 public:
  Zelm_BitmapRGB32(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBitmapBufferType,
                   void* pBitmapBuffer);
  ~Zelm_BitmapRGB32() override;

  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  ZELM_BITMAP_BLIT_OVERRIDES
  // The stretched and rotated blits live in their own translation units
  // (Zelm_BitmapRGB32_Stretch.cpp, Zelm_BitmapRGB32_Rotate.cpp); the unscaled ones and the
  // fill in Zelm_BitmapRGB32_Blit.cpp.
  void Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                  Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1, Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags,
                  Zov_UByte ubAlpha) override;
  // Lines and dots (Zelm_BitmapRGB32_Line.cpp).
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  using Zelm_Bitmap::DrawDot;
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  // Polygons (Zelm_BitmapRGB32_Polygon.cpp): RenderPrimitivePoly takes vertex
  // records uiPitch bytes apart, each starting with x and y floats.
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;
  // Every pixel of the bitmap, whatever the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // The alpha is dropped: the same value as ColorFromRGB.
  Zelm_Color ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

#ifdef ONDRIVEL_DESKTOP
  // Two-colour blits of A8 or A5_2 coded bytes (Zelm_BitmapA5_2_TwoColour.cpp).
  void StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                         Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                         Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;
  void RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                     Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2,
                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) override;
#endif
  using Zelm_Bitmap::ColorFromRGB;
};

#endif
