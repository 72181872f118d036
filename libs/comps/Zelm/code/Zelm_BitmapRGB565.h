// The bitmap of the board's display format: 16 bits a pixel, red in bits
// 11-15, green 5-10, blue 0-4, rows width x 2 bytes apart. It clears, fills
// and receives the blits of every supported source format; the loops are the
// shared templates instantiated with the RGB565 pixel access.
#ifndef ZELM_BITMAPRGB565_H
#define ZELM_BITMAPRGB565_H

#include "Zelm.h"
#include "Zelm_Bitmap.h"

class Zelm_BitmapRGB565 : public Zelm_Bitmap {
 public:
  // Without a buffer, a BBT_ZELM bitmap gets library memory and any other
  // buffer type gets none (m_pkData null). A BBT_ZELM buffer handed over is
  // owned (freed with the bitmap); BBT_RAM and BBT_ROM buffers stay the
  // caller's. A bitmap without pixels, or over constant memory, is never
  // drawn into.
  Zelm_BitmapRGB565(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBitmapBufferType,
                    void* pBitmapBuffer);
  ~Zelm_BitmapRGB565() override;

  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;

  ZELM_BITMAP_BLIT_OVERRIDES
  // A missing alpha bitmap stands for the source itself with ARGB32 and
  // ARGB4444 sources; with other sources nothing is drawn without one. An
  // alpha bitmap smaller than the source rectangle limits the blit to what
  // it covers.
  // Reads any source as two-colour coverage bytes.
  ZELM_BITMAP_2COLOR_OVERRIDES

  // Stretched, rotated, line and polygon operations live in their own
  // translation units (Zelm_BitmapRGB565_Stretch.cpp and its siblings).
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  // The polygon entry (Zelm_BitmapRGB565_Polygon.cpp): vertex records uiPitch
  // bytes apart, each starting with x and y floats.
  void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                           Zelm_Color kColor) override;

  // Every pixel of the buffer, whatever the clip rectangle; two pixels a
  // 32-bit store.
  void Clear(Zelm_Color clColor) override;
  // Opaque when the colour's alpha is 255 (or 0 with BLIT_COPY_ONLY_ALPHA),
  // else blended by that alpha.
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // The alpha is dropped.
  Zelm_Color ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  // Channels widened to 8 bits by bit replication.
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) override;

  using Zelm_Bitmap::ColorFromRGB;
  using Zelm_Bitmap::DrawDot;

 private:
  // Clips a blit (or, with BLIT_NOCLIP, keeps it inside both bitmaps) and
  // limits it to what a policy of uiSrcBytes bytes a pixel can read of the
  // source; false when nothing is to be drawn.
  bool PrepareBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcBytes, Zov_Flag ulFlags, Zov_UInt& ruiWidth,
                   Zov_UInt& ruiHeight, Zov_UInt& ruiSrcX, Zov_UInt& ruiSrcY, Zov_Int& riDstX, Zov_Int& riDstY);
};

#endif
