// Pixel access of the ARGB4444 format: 16-bit pixels, alpha in bits 12-15,
// red 8-11, green 4-7, blue 0-3. A 4-bit channel n widens to 8 bits as
// n x 17 (the nibble repeated), an 8-bit channel narrows to its high nibble.
// Mixing works on the widened channels, red and blue together in one word
// (red in bits 16-23, blue in 0-7).
#ifndef ZELM_PIXELARGB4444_ACCESS_H
#define ZELM_PIXELARGB4444_ACCESS_H

#include "Zelm_PixelARGB32_Access.h"

typedef uint16_t Zelm_PixelARGB4444;
typedef Zelm_PixelARGB4444* Zelm_OffsetARGB4444;

class Zelm_PixelARGB4444_Access {
 public:
  typedef Zelm_PixelARGB4444 Pixel;
  typedef Zelm_OffsetARGB4444 Offset;

  static inline Zov_UInt Widen(Zov_UInt uiNibble) { return (uiNibble & 0xF) * 17; }

  // --- Conversions ---------------------------------------------------------
  static inline Zelm_PixelARGB4444 ColorToPixel(Zelm_Color kColor) { return static_cast<Zelm_PixelARGB4444>(kColor); }
  static inline Zelm_PixelARGB4444 ColorAndAlphaToPixel(Zelm_Color kColor, Zov_UByte ubAlpha) {
    return static_cast<Zelm_PixelARGB4444>((kColor & 0x0FFF) | ((static_cast<Zov_UInt>(ubAlpha) >> 4) << 12));
  }
  static inline Zelm_Color PixelToColor(Zelm_PixelARGB4444 p) { return p & 0x0FFFu; }
  static inline Zelm_Color PixelToColorAndAlpha(Zelm_PixelARGB4444 p, Zov_UByte& rubAlpha) {
    rubAlpha = AlphaFromPixel(p);
    return PixelToColor(p);
  }
  static inline Zelm_PixelARGB4444 PixelFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
    return static_cast<Zelm_PixelARGB4444>(0xF000u | ((static_cast<Zov_UInt>(ubR) >> 4) << 8) | (ubG & 0xF0u) |
                                           (static_cast<Zov_UInt>(ubB) >> 4));
  }
  static inline Zelm_PixelARGB4444 PixelFromColorARGB32(Zelm_ColorARGB32 c) {
    return static_cast<Zelm_PixelARGB4444>(((c >> 16) & 0xF000u) | ((c >> 12) & 0x0F00u) | ((c >> 8) & 0x00F0u) |
                                           ((c >> 4) & 0x000Fu));
  }
  // Always opaque: the pixel's alpha is not carried.
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelARGB4444 p) {
    return 0xFF000000u | (static_cast<Zov_UInt>(RedFromPixel(p)) << 16) |
           (static_cast<Zov_UInt>(GreenFromPixel(p)) << 8) | BlueFromPixel(p);
  }
  static inline Zov_UByte RedFromPixel(Zelm_PixelARGB4444 p) { return static_cast<Zov_UByte>(Widen(p >> 8)); }
  static inline Zov_UByte GreenFromPixel(Zelm_PixelARGB4444 p) { return static_cast<Zov_UByte>(Widen(p >> 4)); }
  static inline Zov_UByte BlueFromPixel(Zelm_PixelARGB4444 p) { return static_cast<Zov_UByte>(Widen(p)); }
  static inline Zov_UByte AlphaFromPixel(Zelm_PixelARGB4444 p) { return static_cast<Zov_UByte>(Widen(p >> 12)); }
  static inline Zov_UInt RedBlueFromPixel(Zelm_PixelARGB4444 p) { return (Widen(p >> 8) << 16) | Widen(p); }
  // Red in bits 8-11 and blue in 0-3 of pxRB, green's high nibble; alpha 0.
  static inline Zelm_PixelARGB4444 PixelFromParts(Zov_UInt pxRB, Zov_UByte ubG) {
    return static_cast<Zelm_PixelARGB4444>((pxRB & 0x0F0Fu) | (ubG & 0xF0u));
  }

  // --- Addressing ----------------------------------------------------------
  // A negative coordinate addresses the first pixel, never memory before it.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int iX, Zov_Int iY, Zelm_OffsetARGB4444& rkResult) {
    Zov_UByte* pubData = static_cast<Zov_UByte*>(pkBitmap->m_pkData);
    if (iX < 0 || iY < 0) {
      rkResult = reinterpret_cast<Zelm_OffsetARGB4444>(pubData);
    } else {
      rkResult = reinterpret_cast<Zelm_OffsetARGB4444>(pubData + static_cast<size_t>(iY) * pkBitmap->m_uiPitch +
                                                       static_cast<size_t>(iX) * 2);
    }
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Zelm_OffsetARGB4444 kOffset, Zov_Int iX, Zov_Int iY,
                               Zelm_OffsetARGB4444& rkResult) {
    rkResult = reinterpret_cast<Zelm_OffsetARGB4444>(reinterpret_cast<Zov_UByte*>(kOffset) +
                                                     static_cast<ptrdiff_t>(iY) *
                                                         static_cast<ptrdiff_t>(pkBitmap->m_uiPitch)) +
               iX;
  }
  static inline void IncX(const Zelm_Bitmap*, Zelm_OffsetARGB4444& rkOffset) { ++rkOffset; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Zelm_OffsetARGB4444& rkOffset) {
    rkOffset = reinterpret_cast<Zelm_OffsetARGB4444>(reinterpret_cast<Zov_UByte*>(rkOffset) + pkBitmap->m_uiPitch);
  }
  static inline Zelm_PixelARGB4444 GetPixel(const Zelm_PixelARGB4444* kOffset) { return *kOffset; }
  static inline Zelm_PixelARGB4444 GetRawPixel(const Zelm_PixelARGB4444* kOffset) { return *kOffset; }
  static inline void PutPixel(Zelm_OffsetARGB4444 kOffset, Zelm_PixelARGB4444 p) { *kOffset = p; }
  static inline void PutSpan(Zelm_OffsetARGB4444& rkOffset, Zelm_PixelARGB4444 p, Zov_Int iCount) {
    for (; iCount > 0; --iCount) *rkOffset++ = p;
  }
  // Texel (uiX, uiY) of a texture whose rows are 2^uiN texels long.
  static inline void TextureOffset(const Zelm_OffsetARGB4444& kBase, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiN,
                                   Zelm_OffsetARGB4444& rkResult) {
    rkResult = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
  }

  // --- Writing with mixing -------------------------------------------------
  static inline void BlendPixel(Zelm_OffsetARGB4444 kOffset, Zelm_PixelARGB4444 pxColor, Zov_UByte ubAlpha) {
    *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
  }
  static inline void BlendPixelSrcAlpha(Zelm_OffsetARGB4444 kOffset, Zelm_PixelARGB4444 pxARGB, Zov_UByte ubAlpha) {
    *kOffset = MixLinearSrcAlpha(*kOffset, pxARGB, ubAlpha);
  }
  static inline void AddPixel(Zelm_OffsetARGB4444 kOffset, Zelm_PixelARGB4444 pxColor) {
    *kOffset = MixAdditive(*kOffset, pxColor);
  }

  // --- Mixing --------------------------------------------------------------
  // Per-nibble average, rounded down.
  static inline Zelm_PixelARGB4444 MixAverage(Zelm_PixelARGB4444 p1, Zelm_PixelARGB4444 p2) {
    return static_cast<Zelm_PixelARGB4444>((p1 & p2) + (((p1 ^ p2) & 0xEEEEu) >> 1));
  }
  // Colour channels summed on 8 bits and saturated; the result is opaque.
  static inline Zelm_PixelARGB4444 MixAdditive(Zelm_PixelARGB4444 pxColor1, Zelm_PixelARGB4444 pxColor2) {
    Zov_UInt r = static_cast<Zov_UInt>(RedFromPixel(pxColor1)) + RedFromPixel(pxColor2);
    Zov_UInt g = static_cast<Zov_UInt>(GreenFromPixel(pxColor1)) + GreenFromPixel(pxColor2);
    Zov_UInt b = static_cast<Zov_UInt>(BlueFromPixel(pxColor1)) + BlueFromPixel(pxColor2);
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    return Pack(255, r, g, b);
  }
  // The destination pxColor1 moved toward pxColor2 by ubAlpha in 7-bit
  // steps; the alpha grows by ubAlpha over the destination's alpha.
  static inline Zelm_PixelARGB4444 MixLinear(Zelm_PixelARGB4444 pxColor1, Zelm_PixelARGB4444 pxColor2,
                                             Zov_UByte ubAlpha) {
    const Zov_UInt f = static_cast<Zov_UInt>(ubAlpha) >> 1;
    const Zov_UInt rb = Zelm_lerp7Pair(RedBlueFromPixel(pxColor1), RedBlueFromPixel(pxColor2), f);
    const Zov_UInt g = Zelm_lerp7(GreenFromPixel(pxColor1), GreenFromPixel(pxColor2), f);
    const Zov_UInt a = ubAlpha + Zelm_div255((255u - ubAlpha) * AlphaFromPixel(pxColor1));
    return Pack(a, rb >> 16, g, rb & 0xFF);
  }
  // The source pxARGB2 with its own alpha, scaled by the global alpha, over
  // the destination pxARGB1. Over an opaque result the colour moves by the
  // effective source alpha, otherwise by the global alpha alone. A source
  // that ends up invisible leaves the destination as it is (its colour would
  // otherwise pull a translucent destination towards an unseen colour).
  static inline Zelm_PixelARGB4444 MixLinearSrcAlpha(Zelm_PixelARGB4444 pxARGB1, Zelm_PixelARGB4444 pxARGB2,
                                                     Zov_UByte ubAlpha) {
    const Zov_UInt s = static_cast<Zov_UInt>(ubAlpha) * AlphaFromPixel(pxARGB2);
    const Zov_UInt as = ((s + (s >> 8) + 1) >> 8) & 0xFF;
    if (as == 0) return pxARGB1;
    const Zov_UInt a = (as + Zelm_div255((255u - as) * AlphaFromPixel(pxARGB1))) & 0xFF;
    const Zov_UInt f = (a == 255) ? (as >> 1) : (static_cast<Zov_UInt>(ubAlpha) >> 1);
    const Zov_UInt rb = Zelm_lerp7Pair(RedBlueFromPixel(pxARGB1), RedBlueFromPixel(pxARGB2), f);
    const Zov_UInt g = Zelm_lerp7(GreenFromPixel(pxARGB1), GreenFromPixel(pxARGB2), f);
    return Pack(a, rb >> 16, g, rb & 0xFF);
  }
  // Bilinear mix of a 2 x 2 block (1, 2 the upper pair, 3, 4 the lower),
  // weights halved to 0..127. Red and blue of each row are cut back to 4 bits
  // before the vertical step; green and alpha keep 8 bits.
  static inline Zelm_PixelARGB4444 MixBilinear(Zelm_PixelARGB4444 pxPixel1, Zelm_PixelARGB4444 pxPixel2,
                                               Zelm_PixelARGB4444 pxPixel3, Zelm_PixelARGB4444 pxPixel4,
                                               Zov_UByte ubAlphaX, Zov_UByte ubAlphaY) {
    const Zov_UInt fx = static_cast<Zov_UInt>(ubAlphaX) >> 1;
    const Zov_UInt fy = static_cast<Zov_UInt>(ubAlphaY) >> 1;
    const Zov_UInt rbT = Requantise(Zelm_lerp7Pair(RedBlueFromPixel(pxPixel1), RedBlueFromPixel(pxPixel2), fx));
    const Zov_UInt rbB = Requantise(Zelm_lerp7Pair(RedBlueFromPixel(pxPixel3), RedBlueFromPixel(pxPixel4), fx));
    const Zov_UInt gT = Zelm_lerp7(GreenFromPixel(pxPixel1), GreenFromPixel(pxPixel2), fx);
    const Zov_UInt gB = Zelm_lerp7(GreenFromPixel(pxPixel3), GreenFromPixel(pxPixel4), fx);
    const Zov_UInt aT = Zelm_lerp7(AlphaFromPixel(pxPixel1), AlphaFromPixel(pxPixel2), fx);
    const Zov_UInt aB = Zelm_lerp7(AlphaFromPixel(pxPixel3), AlphaFromPixel(pxPixel4), fx);
    const Zov_UInt rb = Zelm_lerp7Pair(rbT, rbB, fy);
    return Pack(Zelm_lerp7(aT, aB, fy), rb >> 16, Zelm_lerp7(gT, gB, fy), rb & 0xFF);
  }

  // --- Bilinear sampling (neighbours clamped to the pixel memory) ----------
  static inline Zelm_PixelARGB4444 Blend4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelARGB4444* kOffset,
                                          Zov_UByte ubAlphaX, Zov_UByte ubAlphaY) {
    const Zelm_PixelARGB4444 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return 0;
    return MixBilinear(*kOffset, *pR, *pB, *pBR, ubAlphaX, ubAlphaY);
  }
  // Reads the block top-left, bottom-left, top-right, bottom-right; false as
  // soon as one of them has the colour key as its 12-bit colour (the key is
  // taken to 16 bits, so a key with alpha bits never matches). A block that
  // does not lie in the pixel memory counts as keyed.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelARGB4444* kOffset, Zelm_Color cColorKey,
                                   Zelm_PixelARGB4444& rpxPixel1, Zelm_PixelARGB4444& rpxPixel2,
                                   Zelm_PixelARGB4444& rpxPixel3, Zelm_PixelARGB4444& rpxPixel4) {
    const Zelm_PixelARGB4444 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return false;
    const Zelm_Color cKey = cColorKey & 0xFFFFu;
    rpxPixel1 = *kOffset;
    if (PixelToColor(rpxPixel1) == cKey) return false;
    rpxPixel3 = *pB;
    if (PixelToColor(rpxPixel3) == cKey) return false;
    rpxPixel2 = *pR;
    if (PixelToColor(rpxPixel2) == cKey) return false;
    rpxPixel4 = *pBR;
    return PixelToColor(rpxPixel4) != cKey;
  }

 private:
  // Packs 8-bit channels by their high nibbles.
  static inline Zelm_PixelARGB4444 Pack(Zov_UInt a, Zov_UInt r, Zov_UInt g, Zov_UInt b) {
    return static_cast<Zelm_PixelARGB4444>(((a >> 4) << 12) | ((r >> 4) << 8) | (g & 0xF0u) | ((b >> 4) & 0xFu));
  }
  // A red/blue word cut to 4-bit channels and widened again.
  static inline Zov_UInt Requantise(Zov_UInt rb) { return ((rb >> 4) & 0x000F000Fu) * 17; }
};

#endif
