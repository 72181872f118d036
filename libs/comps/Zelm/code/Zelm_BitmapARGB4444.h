// The 16-bit bitmap with four 4-bit channels (alpha 12-15, red 8-11, green
// 4-7, blue 0-3), rows 2 x width bytes apart. Made by the screen's bitmap
// factory and released through Release.
#ifndef ZELM_BITMAPARGB4444_H
#define ZELM_BITMAPARGB4444_H

#include "Zelm_BitmapARGB32.h"
#include "Zelm_PixelARGB4444_Access.h"

class Zelm_BitmapARGB4444 : public Zelm_Bitmap {
 public:
  void* Lock() override;
  // Makes HasAlpha current: scans the whole bitmap (the rectangle is not used).
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  // Lines and dots (Zelm_BitmapARGB4444_Line.cpp).
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  using Zelm_Bitmap::DrawDot;
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  // Polygons (Zelm_BitmapARGB4444_Polygon.cpp): RenderPrimitivePoly takes vertex
  // records uiPitch bytes apart, each starting with x and y floats.
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;
  // Every pixel of the bitmap, whatever the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  Zelm_Color ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  // Whether a pixel may be translucent: true until the first Unlock.
  bool HasAlpha() override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

  // Blits: unscaled (Zelm_BitmapARGB4444_Blit.cpp, with FillRect), stretched
  // (_Stretch.cpp) and rotated (_Rotate.cpp). The two-colour forms are the
  // desktop build's; the firmware build keeps the base's, which draw nothing.
  ZELM_BITMAP_BLIT_OVERRIDES

  // Red, green and blue of 0xAARRGGBB multiplied by its alpha (floor of
  // c x a / 255); the alpha stays.
  static Zov_UInt Premultiply(Zov_UInt clColorAndAlpha);

#ifdef ONDRIVEL_DESKTOP
  // Two-colour blits of A8 or A5_2 coded bytes (Zelm_BitmapA5_2_TwoColour.cpp).
  ZELM_BITMAP_2COLOR_OVERRIDES
#endif
  using Zelm_Bitmap::ColorFromRGB;

 protected:
  friend class Zelm_Screen;
  Zelm_BitmapARGB4444(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer);
  ~Zelm_BitmapARGB4444() override;

  bool m_bHasAlpha;
};

#endif
