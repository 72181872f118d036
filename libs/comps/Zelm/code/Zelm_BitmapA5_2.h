// The two-colour coverage bitmap of the desktop build: one byte a pixel,
// rows width bytes apart. Bits 1-2 are a mode (outside, edge between the two
// colours, edge toward the background, inside), bits 3-7 an edge alpha. It
// is only ever read: as the source of the two-colour blits of other
// bitmaps, and, decoded to one value a pixel (Zelm_PixelA5_2_Decoded), as a
// grey source, a coverage or an alpha bitmap. Its own drawing operations
// draw nothing; Clear is the only one that writes its bytes.
#ifndef ZELM_BITMAPA5_2_H
#define ZELM_BITMAPA5_2_H

#ifdef ONDRIVEL_DESKTOP

#include "Zelm.h"
#include "Zelm_Bitmap.h"

class Zelm_BitmapA5_2 : public Zelm_Bitmap {
 public:
  Zelm_BitmapA5_2(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer);
  ~Zelm_BitmapA5_2() override;

  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  // The low byte of the colour into every pixel, raw (no coding), whatever
  // the clip rectangle.
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  // The raw byte of a grey (r + 2g + b) / 4, as A8 makes it.
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // All three the low byte of the colour, not decoded.
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;

  using Zelm_Bitmap::ColorFromRGB;
  using Zelm_Bitmap::DrawDot;
};

#endif  // ONDRIVEL_DESKTOP

#endif
