// Pixel access of the RGB32 format: 32-bit words with red, green and blue in
// bits 16-23, 8-15 and 0-7. Every pixel is opaque; the top byte is no
// channel: no operation reads it, and the mixes store 0 there.
#ifndef ZELM_PIXELRGB32_ACCESS_H
#define ZELM_PIXELRGB32_ACCESS_H

#include "Zelm_PixelARGB32_Access.h"

typedef Zov_UInt Zelm_PixelRGB32;
typedef Zelm_PixelRGB32* Zelm_OffsetRGB32;

class Zelm_PixelRGB32_Access {
 public:
  typedef Zelm_PixelRGB32 Pixel;
  typedef Zelm_OffsetRGB32 Offset;

  // Texture coordinates above this are taken as broken: the column falls
  // back to the first texel of the row.
  enum { TEXTURE_COORD_LIMIT = 20000 };

  // --- Conversions ---------------------------------------------------------
  static inline Zelm_PixelRGB32 ColorToPixel(Zelm_Color c) { return c & 0x00FFFFFFu; }
  static inline Zelm_PixelRGB32 ColorAndAlphaToPixel(Zelm_Color c, Zov_UByte) { return c & 0x00FFFFFFu; }
  static inline Zelm_Color PixelToColor(Zelm_PixelRGB32 p) { return p & 0x00FFFFFFu; }
  // The reported alpha is that of an opaque pixel; callers ignore it.
  static inline Zelm_Color PixelToColorAndAlpha(Zelm_PixelRGB32 p, Zov_UByte& rubAlpha) {
    rubAlpha = 255;
    return PixelToColor(p);
  }
  static inline Zelm_PixelRGB32 PixelFromRGB(Zov_UByte r, Zov_UByte g, Zov_UByte b) {
    return (static_cast<Zov_UInt>(r) << 16) | (static_cast<Zov_UInt>(g) << 8) | b;
  }
  static inline Zelm_PixelRGB32 PixelFromColorARGB32(Zelm_ColorARGB32 c) { return c & 0x00FFFFFFu; }
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelRGB32 p) { return p | 0xFF000000u; }
  static inline Zov_UByte RedFromPixel(Zelm_PixelRGB32 p) { return static_cast<Zov_UByte>(p >> 16); }
  static inline Zov_UByte GreenFromPixel(Zelm_PixelRGB32 p) { return static_cast<Zov_UByte>(p >> 8); }
  static inline Zov_UByte BlueFromPixel(Zelm_PixelRGB32 p) { return static_cast<Zov_UByte>(p); }
  // An RGB32 source always counts as opaque.
  static inline Zov_UByte AlphaFromPixel(Zelm_PixelRGB32) { return 255; }
  static inline Zelm_PixelRGB32 RedBlueFromPixel(Zelm_PixelRGB32 p) { return p & 0x00FF00FFu; }
  static inline Zelm_PixelRGB32 PixelFromParts(Zelm_PixelRGB32 rb, Zov_UByte g) {
    return (rb & 0x00FF00FFu) | ((static_cast<Zov_UInt>(g) << 8) & 0xFF00u);
  }

  // --- Addressing (as ARGB32) ----------------------------------------------
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Zelm_OffsetRGB32& rkOffset) {
    Zelm_PixelARGB32_Access::GetOffset(pkBitmap, x, y, rkOffset);
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Zelm_OffsetRGB32 kOffset, Zov_Int dx, Zov_Int dy,
                               Zelm_OffsetRGB32& rkResult) {
    Zelm_PixelARGB32_Access::AddOffset(pkBitmap, kOffset, dx, dy, rkResult);
  }
  static inline void IncX(const Zelm_Bitmap*, Zelm_OffsetRGB32& rkOffset) { ++rkOffset; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Zelm_OffsetRGB32& rkOffset) {
    Zelm_PixelARGB32_Access::IncY(pkBitmap, rkOffset);
  }
  static inline Zelm_PixelRGB32 GetPixel(const Zelm_PixelRGB32* kOffset) { return *kOffset; }
  static inline Zelm_PixelRGB32 GetRawPixel(const Zelm_PixelRGB32* kOffset) { return *kOffset; }
  static inline void PutPixel(Zelm_OffsetRGB32 kOffset, Zelm_PixelRGB32 p) { *kOffset = p; }
  static inline void PutSpan(Zelm_OffsetRGB32& rkOffset, Zelm_PixelRGB32 p, Zov_Int iCount) {
    for (; iCount > 0; --iCount) *rkOffset++ = p;
  }
  // Texel (x, y) of a texture whose rows are 2^uiShift texels long; the
  // column becomes 0 when either coordinate is out of any texture's range.
  static inline void TextureOffset(const Zelm_OffsetRGB32& kBase, Zov_UInt x, Zov_UInt y, Zov_UInt uiShift,
                                   Zelm_OffsetRGB32& rkResult) {
    if (x > TEXTURE_COORD_LIMIT || y > TEXTURE_COORD_LIMIT) x = 0;
    rkResult = kBase + ((static_cast<size_t>(y) << uiShift) + x);
  }

  // --- Writing with mixing -------------------------------------------------
  static inline void BlendPixel(Zelm_OffsetRGB32 kOffset, Zelm_PixelRGB32 s, Zov_UByte a) {
    *kOffset = MixLinear(*kOffset, s, a);
  }
  // The source's top byte is no alpha: the same as BlendPixel.
  static inline void BlendPixelSrcAlpha(Zelm_OffsetRGB32 kOffset, Zelm_PixelRGB32 s, Zov_UByte a) {
    *kOffset = MixLinear(*kOffset, s, a);
  }
  static inline void AddPixel(Zelm_OffsetRGB32 kOffset, Zelm_PixelRGB32 s) { *kOffset = MixAdditive(*kOffset, s); }

  // --- Mixing (the ARGB32 arithmetic on the colour channels, top byte 0) ---
  static inline Zelm_PixelRGB32 MixAverage(Zelm_PixelRGB32 p1, Zelm_PixelRGB32 p2) {
    return Zelm_PixelARGB32_Access::MixAverage(p1, p2) & 0x00FFFFFFu;
  }
  static inline Zelm_PixelRGB32 MixAdditive(Zelm_PixelRGB32 p1, Zelm_PixelRGB32 p2) {
    return Zelm_PixelARGB32_Access::MixAdditive(p1, p2) & 0x00FFFFFFu;
  }
  static inline Zelm_PixelRGB32 MixLinear(Zelm_PixelRGB32 pxColor1, Zelm_PixelRGB32 pxColor2, Zov_UByte ubAlpha) {
    const Zov_UInt k = static_cast<Zov_UInt>(ubAlpha) >> 1;
    const Zov_UInt rb = Zelm_lerp7Pair(pxColor1 & 0x00FF00FFu, pxColor2 & 0x00FF00FFu, k);
    const Zov_UInt g = Zelm_lerp7((pxColor1 >> 8) & 0xFF, (pxColor2 >> 8) & 0xFF, k);
    return rb | (g << 8);
  }
  static Zelm_PixelRGB32 MixBilinear(Zelm_PixelRGB32 pxPixel1, Zelm_PixelRGB32 pxPixel2, Zelm_PixelRGB32 pxPixel3,
                                     Zelm_PixelRGB32 pxPixel4, Zov_UByte ubAlphaX, Zov_UByte ubAlphaY);

  // --- Bilinear sampling (neighbours clamped to the pixel memory) ----------
  static inline Zelm_PixelRGB32 Blend4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelRGB32* kOffset, Zov_UByte ubAlphaX,
                                       Zov_UByte ubAlphaY) {
    const Zelm_PixelRGB32 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return 0;
    return MixBilinear(*kOffset, *pR, *pB, *pBR, ubAlphaX, ubAlphaY);
  }
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelRGB32* kOffset, Zelm_Color cKey,
                                   Zelm_PixelRGB32& rpx1, Zelm_PixelRGB32& rpx2, Zelm_PixelRGB32& rpx3,
                                   Zelm_PixelRGB32& rpx4) {
    return Zelm_PixelARGB32_Access::ColorKeyTest4(pkBitmap, kOffset, cKey, rpx1, rpx2, rpx3, rpx4);
  }
};

#endif
