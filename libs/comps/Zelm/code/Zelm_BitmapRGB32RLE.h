// Read-only bitmaps over a precompiled run-length image lying in memory
// exactly as its file holds it: the header below, a palette of 0xAARRGGBB
// colours and a token stream of 8- or 16-bit units. The bitmaps hold no
// decoded pixels and draw nothing themselves; they only serve as sources of
// the run-length blits of the destination formats, which decode the tokens
// straight into the destination.
//
// Token stream (units of ubRLEBits bits, little-endian), row after row, a
// token may run on from one row into the next:
//   n, i          (n != 0)  n pixels of palette colour i
//   0, m, i1..im  (m != 0)  m pixels of the colours i1 .. im
//   0, 0                    end of the image
#ifndef ZELM_BITMAPRGB32RLE_H
#define ZELM_BITMAPRGB32RLE_H

#include "Zelm.h"
#include "Zelm_Bitmap.h"

// Header of a run-length image; the palette starts at acolColorPalette.
struct Zelm_PrecompiledImageInfo {
  Zov_UInt uiZelm;                // "Zelm"
  Zov_UInt ui_RLE;                // "_RLE"
  Zov_UByte ubRLEBits;            // unit width of the token stream: 8 or 16
  Zov_UByte ubVersion;            // not interpreted
  Zov_UByte bOpaqueColorsOnly;    // non-zero: every palette alpha is 255
  Zov_UByte ubReserved;
  Zov_UByte ubColorBitsA;         // bits per channel of the source image
  Zov_UByte ubColorBitsR;
  Zov_UByte ubColorBitsG;
  Zov_UByte ubColorBitsB;
  Zov_UInt uiWidth;
  Zov_UInt uiHeight;
  Zov_UInt uiPaletteColorCount;
  Zov_UInt uiReserved1;
  Zov_UInt uiReserved2;
  Zov_UInt uiStartIndexOfColorIndices;  // byte offset of the tokens from the header's start
  Zelm_ColorARGB32 acolColorPalette[1];

  // The first unit of the token stream. Only for a header whose offset has
  // been checked against the image's data (Zelm_RLECompressedBlits::OpenImage).
  const Zov_UByte* GetRLEDataBytes() const {
    return reinterpret_cast<const Zov_UByte*>(this) + uiStartIndexOfColorIndices;
  }
};
static_assert(sizeof(Zelm_PrecompiledImageInfo) == 44, "the header is laid over file bytes");

// Offset of the palette in the image.
enum { ZELM_RLE_PALETTE_OFFSET = 40 };

class Zelm_BitmapRGB32RLE : public Zelm_Bitmap {
 public:
  ~Zelm_BitmapRGB32RLE() override;

  // True when uiSize bytes at pvImage hold a run-length image that the blits
  // may decode without leaving the data: a header on a 32-bit boundary
  // (it is used in place), both magics, a unit width of 8 or
  // 16, a size of at least 1 x 1 whose 32-bit rows stay addressable, the
  // palette and the token stream inside the data, 16-bit units on 16-bit
  // boundaries in memory, and every token that covers one of the
  // width x height pixels complete and with its palette indices inside the
  // palette. The stream may end (0, 0) before the last pixel. (The blits
  // check the header again and bound every token they read by the size the
  // image decoder hands the bitmap, see SetImageSize.)
  static bool CheckImage(const void* pvImage, Zov_UInt uiSize);

  // Hands out the image header (null without image data).
  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  // Drawing into a run-length image is not supported: these do nothing.
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  // Colours of these bitmaps are packed 0x00RRGGBB.
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  // True when there is image data whose header does not declare every
  // palette colour opaque.
  bool HasAlpha() override;

  using Zelm_Bitmap::ColorFromRGB;

  const Zelm_PrecompiledImageInfo* GetImageInfo() const {
    return static_cast<const Zelm_PrecompiledImageInfo*>(m_pkData);
  }

  // How many bytes of image data lie at the image's address. The blits
  // decode nothing beyond them, and nothing at all while the size is
  // unknown (0): whoever hands the bitmap its data (the image decoder)
  // states its size.
  void SetImageSize(Zov_UInt uiSize) { m_uiImageSize = uiSize; }
  Zov_UInt GetImageSize() const { return m_uiImageSize; }

 protected:
  // Nothing is allocated, copied or validated. With image data the width and
  // height come from its header, otherwise from the arguments; the clip
  // rectangle always spans the arguments.
  Zelm_BitmapRGB32RLE(Zov_UInt uiType, Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                      void* pBitmapBuffer);

 private:
  Zov_UInt m_uiImageSize = 0;
};

#endif
