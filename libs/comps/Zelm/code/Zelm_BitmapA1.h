// The one-bit bitmap of the desktop build: eight pixels a byte, the leftmost
// in the most significant bit, rows (width + 7) / 8 bytes apart (the unused
// low bits of a row's last byte are padding, written only by Clear). A
// pixel is set or clear, so the class keeps one rule throughout: a pixel an
// operation covers fully, at global alpha 255, takes the bit of the
// operation's colour; a pixel that would be blended stays as it is. Colour
// arguments count as whole words: zero clears, anything else sets.
#ifndef ZELM_BITMAPA1_H
#define ZELM_BITMAPA1_H

#ifdef ONDRIVEL_DESKTOP

#include "Zelm.h"
#include "Zelm_Bitmap.h"

class Zelm_BitmapA1 : public Zelm_Bitmap {
 public:
  Zelm_BitmapA1(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer);
  ~Zelm_BitmapA1() override;

  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;

  // Blits (Zelm_BitmapA1.cpp): from RGB32 (thresholded) and A1 sources; the
  // masks of BlitAlpha, BlitColor and Blit2Color must be A1 bitmaps.
  void Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
            Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) override;
  void BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                 Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;
  void BlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                 Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;
  // Clips and draws nothing: a one-bit source carries no two-colour coding.
  void Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                  Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1, Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags,
                  Zov_UByte ubAlpha) override;
  // RGB32 sources only, without colour key.
  void RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
               Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
               Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha,
               Zelm_Color cColorKey) override;

  // Lines, dots and polygons (Zelm_BitmapA1_Line.cpp, Zelm_BitmapA1_Polygon.cpp).
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  using Zelm_Bitmap::DrawDot;
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;

  // Every byte of the buffer, padding included, whatever the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  // Opaque colours (and a transparent one under BLIT_COPY_ONLY_ALPHA) only.
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  // 1 when r + 2g + b is 512 or more.
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // White for a non-zero colour, black for zero.
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

  using Zelm_Bitmap::ColorFromRGB;
};

#endif  // ONDRIVEL_DESKTOP

#endif
