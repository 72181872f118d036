// The 32-bit bitmap with straight alpha (0xAARRGGBB per pixel, rows 4 x width
// bytes apart). Besides the class, this module holds what every pixel-format
// bitmap of the library shares: attaching and returning the pixel memory, the
// test whether a bitmap may be written, and the debug-font glyph writer.
#ifndef ZELM_BITMAPARGB32_H
#define ZELM_BITMAPARGB32_H

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_DebugFont.h"
#include "Zelm_PixelARGB32_Access.h"

// --- Shared by the pixel-format bitmaps -------------------------------------

// The pixel memory of a new bitmap whose type, size, screen and buffer type
// are set: pBitmapBuffer when given, else a buffer of the screen's library
// (null unless the buffer type is BBT_ZELM). A size whose byte count the
// 32-bit pixel offsets cannot address gets no memory; a library-type buffer
// handed over for it is freed, as the bitmap would have owned it.
void* ZelmFormat_AttachPixels(Zelm_Bitmap* pkBitmap, void* pBitmapBuffer);
// Hands the pixel memory back to the library, which frees only BBT_ZELM
// memory; clears m_pkData.
void ZelmFormat_ReleasePixels(Zelm_Bitmap* pkBitmap);
// Drawing may store into the pixels: there are pixels, and they do not lie
// in constant memory (BBT_ROM).
inline bool ZelmFormat_CanWrite(const Zelm_Bitmap* pkBitmap) {
  return pkBitmap->m_pkData != nullptr && pkBitmap->m_ubBBT != Zelm::BBT_ROM;
}

// One glyph of the debug font with its top-left corner at (uiX, uiY): every
// ink cell stores pxColor, other cells stay. A glyph that does not lie wholly
// inside the clip rectangle is not drawn; as the test is x + width > clip
// maximum, a glyph whose last column or row falls on the clip maximum is not
// drawn either. Returns the glyph width (also when not drawn), 0 without a
// glyph.
template <class tAccess>
Zov_Int ZelmFormat_DebugFontChar(Zelm_Bitmap* pkBitmap, Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY,
                                 typename tAccess::Pixel pxColor) {
  const Zov_UByte* pubGlyph = nullptr;
  Zov_UInt uiW = 0, uiH = 0;
  if (!DebugFont_GetChar(ubChar, &pubGlyph, uiW, uiH) || !pubGlyph) return 0;
  const uint64_t ulRight = static_cast<uint64_t>(uiX) + uiW;
  const uint64_t ulBottom = static_cast<uint64_t>(uiY) + uiH;
  if (uiX < pkBitmap->m_uiClipMinX || uiY < pkBitmap->m_uiClipMinY || ulRight > pkBitmap->m_uiClipMaxX ||
      ulBottom > pkBitmap->m_uiClipMaxY) {
    return static_cast<Zov_Int>(uiW);
  }
  // The clip rectangle of an empty bitmap reaches 0xFFFFFFFF: the glyph must
  // also lie inside the pixels, and they must be writable.
  if (ulRight > pkBitmap->m_uiWidth || ulBottom > pkBitmap->m_uiHeight || !ZelmFormat_CanWrite(pkBitmap)) {
    return static_cast<Zov_Int>(uiW);
  }
  typename tAccess::Offset kRow;
  tAccess::GetOffset(pkBitmap, static_cast<Zov_Int>(uiX), static_cast<Zov_Int>(uiY), kRow);
  for (Zov_UInt y = 0; y < uiH; ++y) {
    typename tAccess::Offset kPixel = kRow;
    for (Zov_UInt x = 0; x < uiW; ++x) {
      if (*pubGlyph++) tAccess::PutPixel(kPixel, pxColor);
      tAccess::IncX(pkBitmap, kPixel);
    }
    tAccess::IncY(pkBitmap, kRow);
  }
  return static_cast<Zov_Int>(uiW);
}

// --- The ARGB32 bitmap ------------------------------------------------------

class Zelm_BitmapARGB32 : public Zelm_Bitmap {
 public:
  Zelm_BitmapARGB32(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBitmapBufferType,
                    void* pBitmapBuffer);
  ~Zelm_BitmapARGB32() override;

  void* Lock() override;
  // Makes HasAlpha current: scans the whole bitmap (the rectangle is not used).
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  ZELM_BITMAP_BLIT_OVERRIDES
  // The stretched and rotated blits live in their own translation units
  // (Zelm_BitmapARGB32_Stretch.cpp, Zelm_BitmapARGB32_Rotate.cpp); the unscaled ones and the
  // fill in Zelm_BitmapARGB32_Blit.cpp.
  void Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                  Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1, Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags,
                  Zov_UByte ubAlpha) override;
  // Lines and dots (Zelm_BitmapARGB32_Line.cpp).
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  using Zelm_Bitmap::DrawDot;
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  // Polygons (Zelm_BitmapARGB32_Polygon.cpp): RenderPrimitivePoly takes vertex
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

 protected:
  bool m_bHasAlpha;
};

#endif
