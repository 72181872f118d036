// Pixel access of the A8 format: one byte per pixel, read as alpha or
// coverage when the bitmap is a mask and as a grey when it is an image.
// Every channel of an A8 pixel is the byte itself.
#ifndef ZELM_PIXELA8_ACCESS_H
#define ZELM_PIXELA8_ACCESS_H

#include "Zelm_PixelARGB32_Access.h"

typedef Zov_UByte Zelm_PixelA8;
typedef Zelm_PixelA8* Zelm_OffsetA8;

class Zelm_PixelA8_Access {
 public:
  typedef Zelm_PixelA8 Pixel;
  typedef Zelm_OffsetA8 Offset;

  // --- Conversions ---------------------------------------------------------
  static inline Zelm_PixelA8 ColorToPixel(Zelm_Color kColor) { return static_cast<Zelm_PixelA8>(kColor); }
  static inline Zelm_PixelA8 ColorAndAlphaToPixel(Zelm_Color kColor, Zov_UByte) {
    return static_cast<Zelm_PixelA8>(kColor);
  }
  static inline Zelm_Color PixelToColor(Zelm_PixelA8 p) { return p; }
  // A grey is opaque.
  static inline Zelm_Color PixelToColorAndAlpha(Zelm_PixelA8 p, Zov_UByte& rubAlpha) {
    rubAlpha = 255;
    return p;
  }
  // Grey of a colour: (r + 2g + b) / 4, truncated.
  static inline Zelm_PixelA8 PixelFromRGB(Zov_UByte r, Zov_UByte g, Zov_UByte b) {
    return static_cast<Zelm_PixelA8>((static_cast<Zov_UInt>(r) + 2u * g + b) >> 2);
  }
  static inline Zelm_PixelA8 PixelFromColorARGB32(Zelm_ColorARGB32 c) {
    return PixelFromRGB(static_cast<Zov_UByte>(c >> 16), static_cast<Zov_UByte>(c >> 8), static_cast<Zov_UByte>(c));
  }
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelA8 v) { return 0xFF000000u + v * 0x010101u; }
  static inline Zov_UByte RedFromPixel(Zelm_PixelA8 p) { return p; }
  static inline Zov_UByte GreenFromPixel(Zelm_PixelA8 p) { return p; }
  static inline Zov_UByte BlueFromPixel(Zelm_PixelA8 p) { return p; }
  static inline Zov_UByte AlphaFromPixel(Zelm_PixelA8 p) { return p; }

  // --- Addressing ----------------------------------------------------------
  // A negative coordinate addresses the first pixel, never memory before it.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Zelm_OffsetA8& rkResult) {
    Zelm_OffsetA8 pData = static_cast<Zelm_OffsetA8>(pkBitmap->m_pkData);
    rkResult = (x < 0 || y < 0) ? pData : pData + static_cast<size_t>(y) * pkBitmap->m_uiPitch + x;
  }
  // Texel (x, y) of a texture whose rows are 2^uiN bytes long.
  static inline void TextureOffset(const Zelm_OffsetA8& kBase, Zov_UInt x, Zov_UInt y, Zov_UInt uiN,
                                   Zelm_OffsetA8& rkResult) {
    rkResult = kBase + ((static_cast<size_t>(y) << uiN) + x);
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Zelm_OffsetA8 kOffset, Zov_Int x, Zov_Int y,
                               Zelm_OffsetA8& rkResult) {
    rkResult = kOffset + x + static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pkBitmap->m_uiPitch);
  }
  static inline void IncX(const Zelm_Bitmap*, Zelm_OffsetA8& rkOffset) { ++rkOffset; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Zelm_OffsetA8& rkOffset) { rkOffset += pkBitmap->m_uiPitch; }
  static inline Zelm_PixelA8 GetPixel(const Zelm_PixelA8* kOffset) { return *kOffset; }
  static inline Zelm_PixelA8 GetRawPixel(const Zelm_PixelA8* kOffset) { return *kOffset; }
  static inline void PutPixel(Zelm_OffsetA8 kOffset, Zelm_PixelA8 p) { *kOffset = p; }
  static inline void PutSpan(Zelm_OffsetA8& rkOffset, Zelm_PixelA8 p, Zov_Int iCount) {
    for (; iCount > 0; --iCount) *rkOffset++ = p;
  }

  // --- Mixing --------------------------------------------------------------
  static inline Zelm_PixelA8 MixAverage(Zelm_PixelA8 c1, Zelm_PixelA8 c2) {
    return static_cast<Zelm_PixelA8>((static_cast<Zov_UInt>(c1) + c2) >> 1);
  }
  static inline Zelm_PixelA8 MixAdditive(Zelm_PixelA8 c1, Zelm_PixelA8 c2) {
    const Zov_UInt s = static_cast<Zov_UInt>(c1) + c2;
    return static_cast<Zelm_PixelA8>(s > 255 ? 255 : s);
  }
  // c1 + floor((c2 - c1) x a / 256): toward a larger value a weight of 255
  // stops one short of c2, toward a smaller one it reaches c2.
  static inline Zelm_PixelA8 MixLinear(Zelm_PixelA8 c1, Zelm_PixelA8 c2, Zov_UByte a) {
    return static_cast<Zelm_PixelA8>(Zelm_lerp8(c1, c2, a));
  }
  // Horizontal mixes of both rows, then the vertical one, full 8-bit weights.
  static inline Zelm_PixelA8 MixBilinear(Zelm_PixelA8 p1, Zelm_PixelA8 p2, Zelm_PixelA8 p3, Zelm_PixelA8 p4,
                                         Zov_UByte ax, Zov_UByte ay) {
    return MixLinear(MixLinear(p1, p2, ax), MixLinear(p3, p4, ax), ay);
  }
  static inline void BlendPixel(Zelm_OffsetA8 kOffset, Zelm_PixelA8 c, Zov_UByte a) {
    *kOffset = MixLinear(*kOffset, c, a);
  }
  // An A8 value carries no alpha of its own: the same as BlendPixel.
  static inline void BlendPixelSrcAlpha(Zelm_OffsetA8 kOffset, Zelm_PixelA8 c, Zov_UByte a) {
    *kOffset = MixLinear(*kOffset, c, a);
  }
  static inline void AddPixel(Zelm_OffsetA8 kOffset, Zelm_PixelA8 c) { *kOffset = MixAdditive(*kOffset, c); }

  // --- Bilinear sampling (neighbours clamped to the pixel memory) ----------
  static inline Zelm_PixelA8 Blend4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelA8* kOffset, Zov_UByte ax,
                                    Zov_UByte ay) {
    const Zelm_PixelA8 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return 0;
    return MixBilinear(*kOffset, *pR, *pB, *pBR, ax, ay);
  }
  // Reads the block top-left, bottom-left, top-right, bottom-right; false as
  // soon as one of them equals the low byte of the key. A block that does not
  // lie in the pixel memory counts as keyed.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelA8* kOffset, Zelm_Color kKey,
                                   Zelm_PixelA8& rp1, Zelm_PixelA8& rp2, Zelm_PixelA8& rp3, Zelm_PixelA8& rp4) {
    const Zelm_PixelA8 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return false;
    const Zelm_PixelA8 ubKey = static_cast<Zelm_PixelA8>(kKey);
    rp1 = *kOffset;
    if (rp1 == ubKey) return false;
    rp3 = *pB;
    if (rp3 == ubKey) return false;
    rp2 = *pR;
    if (rp2 == ubKey) return false;
    rp4 = *pBR;
    return rp4 != ubKey;
  }
};

#endif
