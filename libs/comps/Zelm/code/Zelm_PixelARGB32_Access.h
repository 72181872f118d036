// Pixel access of the ARGB32 format (0xAARRGGBB words, straight alpha): the
// static operations through which every loop template addresses, reads,
// converts, mixes and writes ARGB32 pixels, whether the bitmap is the
// destination, the source, the alpha mask or the texture.
//
// This header also holds what the other formats share with the 32-bit code:
// the byte arithmetic (div255, lerp7, lerp8), the bounds-safe neighbour
// lookup of the bilinear samplers, the 32-bit colour mix of the fills and
// colour blits (ZelmBlit_MixLinear) and the RGB565 bilinear sample.
#ifndef ZELM_PIXELARGB32_ACCESS_H
#define ZELM_PIXELARGB32_ACCESS_H

#include <cstddef>
#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zov_Types.h"

typedef Zov_UInt Zelm_PixelARGB32;
typedef Zelm_PixelARGB32* Zelm_OffsetARGB32;

// ---------------------------------------------------------------------------
// Byte arithmetic shared by the pixel formats.

// t / 255 for a product of two bytes (0..65025); exact floor over that range.
inline Zov_UInt Zelm_div255(Zov_UInt t) { return (t + (t >> 8) + 1) >> 8; }

// c1 + floor((c2 - c1) x k / 128), k 0..127. The shift of the signed product
// rounds toward minus infinity, so a mix never overshoots either end.
inline Zov_UInt Zelm_lerp7(Zov_UInt c1, Zov_UInt c2, Zov_UInt k) {
  return static_cast<Zov_UInt>(static_cast<Zov_Int>(c1) +
                               ((static_cast<Zov_Int>(c2) - static_cast<Zov_Int>(c1)) * static_cast<Zov_Int>(k) >> 7));
}

// c1 + floor((c2 - c1) x k / 256), k 0..256.
inline Zov_UInt Zelm_lerp8(Zov_UInt c1, Zov_UInt c2, Zov_UInt k) {
  return static_cast<Zov_UInt>(static_cast<Zov_Int>(c1) +
                               ((static_cast<Zov_Int>(c2) - static_cast<Zov_Int>(c1)) * static_cast<Zov_Int>(k) >> 8));
}

// The same two mixes on a pair of bytes held in bits 16-23 and 0-7 of one
// word (red and blue of a masked pixel), one multiplication for both. The
// product is taken modulo 2^32 and shifted logically: the wrap and the
// leaked fraction of the upper byte land only in bits the mask clears, so
// each byte equals its own lerp exactly.
inline Zov_UInt Zelm_lerp7Pair(Zov_UInt uiPair1, Zov_UInt uiPair2, Zov_UInt k) {
  return (uiPair1 + (((uiPair2 - uiPair1) * k) >> 7)) & 0x00FF00FFu;
}
inline Zov_UInt Zelm_lerp8Pair(Zov_UInt uiPair1, Zov_UInt uiPair2, Zov_UInt k) {
  return (uiPair1 + (((uiPair2 - uiPair1) * k) >> 8)) & 0x00FF00FFu;
}

// Mix of two 0xAARRGGBB colours by the weight a (c1 the destination, c2 the
// new colour), used by the fills and colour blits: a = 255 gives c2 itself;
// otherwise the colour channels move a / 256 of the way and the alpha is c1's
// alpha attenuated by (255 - a) / 255 plus a.
inline Zov_UInt ZelmBlit_MixLinear(Zov_UInt c1, Zov_UInt c2, Zov_UByte a) {
  if (a == 255) return c2;
  const Zov_UInt rb = Zelm_lerp8Pair(c1 & 0x00FF00FFu, c2 & 0x00FF00FFu, a);
  const Zov_UInt g = Zelm_lerp8((c1 >> 8) & 0xFF, (c2 >> 8) & 0xFF, a);
  const Zov_UInt alpha = (a + Zelm_div255((255u - a) * (c1 >> 24))) & 0xFF;
  return (alpha << 24) | rb | (g << 8);
}

// ---------------------------------------------------------------------------
// Neighbours of a bilinear sample. The samplers mix the pixel at p with its
// right neighbour, the pixel one row below and that pixel's right neighbour.
// At the last pixel of the buffer and in the last row those would lie behind
// the pixel memory: a neighbour that does not lie wholly inside the buffer is
// replaced by the nearest one that does (the row below by the row itself,
// the right neighbour by the pixel), which is also the edge-clamped sample.
// False when p itself lies outside the buffer: nothing may be read then.
// The right neighbour of any other row's last pixel is what follows it in
// memory (row padding or the next row's first pixel). No loop gives it a
// weight: the stretch and rotate geometry keeps every bilinear sample short
// of the source rectangle's last column (a rectangle one pixel wide is
// sampled with weight 0 toward it). Telling a row's end apart here would
// cost a division per sample.
template <typename tPixel>
inline bool Zelm_SampleNeighbours(const Zelm_Bitmap* pkBitmap, const tPixel* p, const tPixel*& rpRight,
                                  const tPixel*& rpBelow, const tPixel*& rpBelowRight) {
  const uintptr_t uiData = reinterpret_cast<uintptr_t>(pkBitmap->m_pkData);
  const uintptr_t uiP = reinterpret_cast<uintptr_t>(p);
  const uint64_t ulSize = static_cast<uint64_t>(pkBitmap->m_uiPitch) * pkBitmap->m_uiHeight;
  if (!uiData || uiP < uiData) return false;
  const uint64_t ulOffset = static_cast<uint64_t>(uiP - uiData);
  const uint64_t ulPixel = sizeof(tPixel);
  const Zov_UByte* pubP = reinterpret_cast<const Zov_UByte*>(p);
  if (ulOffset + ulPixel > ulSize) return false;
  rpRight = (ulOffset + 2 * ulPixel <= ulSize) ? p + 1 : p;
  if (ulOffset + pkBitmap->m_uiPitch + ulPixel <= ulSize) {
    rpBelow = reinterpret_cast<const tPixel*>(pubP + pkBitmap->m_uiPitch);
    rpBelowRight = (ulOffset + pkBitmap->m_uiPitch + 2 * ulPixel <= ulSize) ? rpBelow + 1 : rpBelow;
  } else {
    rpBelow = p;
    rpBelowRight = rpRight;
  }
  return true;
}

// ---------------------------------------------------------------------------

class Zelm_PixelARGB32_Access {
 public:
  typedef Zelm_PixelARGB32 Pixel;
  typedef Zelm_OffsetARGB32 Offset;

  static inline Zov_UInt div255(Zov_UInt t) { return Zelm_div255(t); }
  static inline Zov_UInt lerp7(Zov_UInt c1, Zov_UInt c2, Zov_UInt k) { return Zelm_lerp7(c1, c2, k); }
  static inline Zov_UInt lerp8(Zov_UInt c1, Zov_UInt c2, Zov_UInt k) { return Zelm_lerp8(c1, c2, k); }

  // --- Conversions ---------------------------------------------------------
  static inline Zelm_PixelARGB32 ColorToPixel(Zelm_Color c) { return c; }
  static inline Zelm_PixelARGB32 ColorAndAlphaToPixel(Zelm_Color c, Zov_UByte a) {
    return (c & 0x00FFFFFFu) | (static_cast<Zov_UInt>(a) << 24);
  }
  static inline Zelm_Color PixelToColor(Zelm_PixelARGB32 p) { return p & 0x00FFFFFFu; }
  static inline Zelm_Color PixelToColorAndAlpha(Zelm_PixelARGB32 p, Zov_UByte& rubAlpha) {
    rubAlpha = static_cast<Zov_UByte>(p >> 24);
    return p & 0x00FFFFFFu;
  }
  static inline Zelm_PixelARGB32 PixelFromRGB(Zov_UByte r, Zov_UByte g, Zov_UByte b) {
    return 0xFF000000u | (static_cast<Zov_UInt>(r) << 16) | (static_cast<Zov_UInt>(g) << 8) | b;
  }
  static inline Zelm_PixelARGB32 PixelFromColorARGB32(Zelm_ColorARGB32 c) { return c; }
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelARGB32 p) { return p; }
  static inline Zov_UByte RedFromPixel(Zelm_PixelARGB32 p) { return static_cast<Zov_UByte>(p >> 16); }
  static inline Zov_UByte GreenFromPixel(Zelm_PixelARGB32 p) { return static_cast<Zov_UByte>(p >> 8); }
  static inline Zov_UByte BlueFromPixel(Zelm_PixelARGB32 p) { return static_cast<Zov_UByte>(p); }
  static inline Zov_UByte AlphaFromPixel(Zelm_PixelARGB32 p) { return static_cast<Zov_UByte>(p >> 24); }
  static inline Zelm_PixelARGB32 RedBlueFromPixel(Zelm_PixelARGB32 p) { return p & 0x00FF00FFu; }
  static inline Zelm_PixelARGB32 PixelFromParts(Zelm_PixelARGB32 rb, Zov_UByte g) {
    return (rb & 0x00FF00FFu) | ((static_cast<Zov_UInt>(g) << 8) & 0xFF00u);
  }

  // --- Addressing ----------------------------------------------------------
  // A negative coordinate addresses the first pixel, never memory before it.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Zelm_OffsetARGB32& rkOffset) {
    Zov_UByte* pubData = static_cast<Zov_UByte*>(pkBitmap->m_pkData);
    if (x < 0 || y < 0) {
      rkOffset = reinterpret_cast<Zelm_OffsetARGB32>(pubData);
    } else {
      rkOffset = reinterpret_cast<Zelm_OffsetARGB32>(pubData + static_cast<size_t>(y) * pkBitmap->m_uiPitch +
                                                     static_cast<size_t>(x) * 4);
    }
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Zelm_OffsetARGB32 kOffset, Zov_Int dx, Zov_Int dy,
                               Zelm_OffsetARGB32& rkResult) {
    rkResult =
        reinterpret_cast<Zelm_OffsetARGB32>(reinterpret_cast<Zov_UByte*>(kOffset) +
                                            static_cast<ptrdiff_t>(dy) * static_cast<ptrdiff_t>(pkBitmap->m_uiPitch)) +
        dx;
  }
  static inline void IncX(const Zelm_Bitmap*, Zelm_OffsetARGB32& rkOffset) { ++rkOffset; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Zelm_OffsetARGB32& rkOffset) {
    rkOffset = reinterpret_cast<Zelm_OffsetARGB32>(reinterpret_cast<Zov_UByte*>(rkOffset) + pkBitmap->m_uiPitch);
  }
  static inline Zelm_PixelARGB32 GetPixel(const Zelm_PixelARGB32* kOffset) { return *kOffset; }
  static inline Zelm_PixelARGB32 GetRawPixel(const Zelm_PixelARGB32* kOffset) { return *kOffset; }
  static inline void PutPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 p) { *kOffset = p; }
  static inline void PutSpan(Zelm_OffsetARGB32& rkOffset, Zelm_PixelARGB32 p, Zov_Int iCount) {
    for (; iCount > 0; --iCount) *rkOffset++ = p;
  }
  // Texel (x, y) of a texture whose rows are 2^uiShift texels long.
  static inline void TextureOffset(const Zelm_OffsetARGB32& kBase, Zov_UInt x, Zov_UInt y, Zov_UInt uiShift,
                                   Zelm_OffsetARGB32& rkResult) {
    rkResult = kBase + ((static_cast<size_t>(y) << uiShift) + x);
  }

  // --- Writing with mixing -------------------------------------------------
  static inline void BlendPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s, Zov_UByte a) {
    *kOffset = MixLinear(*kOffset, s, a);
  }
  static inline void BlendPixelSrcAlpha(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s, Zov_UByte a) {
    *kOffset = MixLinearSrcAlpha(*kOffset, s, a);
  }
  static inline void AddPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s) { *kOffset = MixAdditive(*kOffset, s); }

  // --- Mixing --------------------------------------------------------------
  // Per-byte average, rounded down.
  static inline Zelm_PixelARGB32 MixAverage(Zelm_PixelARGB32 p1, Zelm_PixelARGB32 p2) {
    return (p1 & p2) + (((p1 ^ p2) & 0xFEFEFEFEu) >> 1);
  }
  // Colour channels summed and saturated; the result is opaque.
  static inline Zelm_PixelARGB32 MixAdditive(Zelm_PixelARGB32 p1, Zelm_PixelARGB32 p2) {
    Zov_UInt r = ((p1 >> 16) & 0xFF) + ((p2 >> 16) & 0xFF);
    Zov_UInt g = ((p1 >> 8) & 0xFF) + ((p2 >> 8) & 0xFF);
    Zov_UInt b = (p1 & 0xFF) + (p2 & 0xFF);
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  // pxColor1 (the stored pixel) moved toward pxColor2 by ubAlpha / 256 in
  // 7-bit steps; the alpha grows by ubAlpha over the stored alpha.
  static inline Zelm_PixelARGB32 MixLinear(Zelm_PixelARGB32 pxColor1, Zelm_PixelARGB32 pxColor2, Zov_UByte ubAlpha) {
    const Zov_UInt k = static_cast<Zov_UInt>(ubAlpha) >> 1;
    const Zov_UInt rb = Zelm_lerp7Pair(pxColor1 & 0x00FF00FFu, pxColor2 & 0x00FF00FFu, k);
    const Zov_UInt g = Zelm_lerp7((pxColor1 >> 8) & 0xFF, (pxColor2 >> 8) & 0xFF, k);
    const Zov_UInt a = ubAlpha + Zelm_div255((255u - ubAlpha) * (pxColor1 >> 24));
    return (a << 24) | rb | (g << 8);
  }
  // The source pxARGB2 over the destination pxARGB1, the source's alpha
  // scaled by the global alpha. Over an opaque result the colour moves by the
  // effective source alpha, otherwise by the global alpha alone. A source
  // whose effective alpha is 0 leaves the pixel as it is: over a translucent
  // destination the global-alpha weight would otherwise pull its colour
  // toward the colour of an invisible pixel.
  static inline Zelm_PixelARGB32 MixLinearSrcAlpha(Zelm_PixelARGB32 pxARGB1, Zelm_PixelARGB32 pxARGB2,
                                                   Zov_UByte ubAlpha) {
    const Zov_UInt t = static_cast<Zov_UInt>(ubAlpha) * (pxARGB2 >> 24);
    const Zov_UInt e = Zelm_div255(t);
    if (e == 0) return pxARGB1;
    const Zov_UInt r = (e + Zelm_div255((255u - e) * (pxARGB1 >> 24))) & 0xFF;
    const Zov_UInt k = (r == 255) ? (((t + (t >> 8) + 1) >> 9) & 0x7F) : (static_cast<Zov_UInt>(ubAlpha) >> 1);
    const Zov_UInt rb = Zelm_lerp7Pair(pxARGB1 & 0x00FF00FFu, pxARGB2 & 0x00FF00FFu, k);
    const Zov_UInt g = Zelm_lerp7((pxARGB1 >> 8) & 0xFF, (pxARGB2 >> 8) & 0xFF, k);
    return (r << 24) | rb | (g << 8);
  }
  // Bilinear mix of a 2 x 2 block (1, 2 the upper pair, 3, 4 the lower pair),
  // every channel including alpha, weights halved to 0..127.
  static Zelm_PixelARGB32 MixBilinear(Zelm_PixelARGB32 pxPixel1, Zelm_PixelARGB32 pxPixel2, Zelm_PixelARGB32 pxPixel3,
                                      Zelm_PixelARGB32 pxPixel4, Zov_UByte ubAlphaX, Zov_UByte ubAlphaY);

  // --- Bilinear sampling ---------------------------------------------------
  static inline Zelm_PixelARGB32 Blend4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelARGB32* kOffset,
                                        Zov_UByte ubAlphaX, Zov_UByte ubAlphaY) {
    const Zelm_PixelARGB32 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return 0;
    return MixBilinear(*kOffset, *pR, *pB, *pBR, ubAlphaX, ubAlphaY);
  }
  // Reads the block top-left, bottom-left, top-right, bottom-right and
  // reports false as soon as one of them carries the colour key (compared as
  // a whole word, so a key with a top byte never matches). A block that does
  // not lie in the pixel memory counts as keyed: nothing is drawn from it.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelARGB32* kOffset, Zelm_Color cKey,
                                   Zelm_PixelARGB32& rpx1, Zelm_PixelARGB32& rpx2, Zelm_PixelARGB32& rpx3,
                                   Zelm_PixelARGB32& rpx4) {
    const Zelm_PixelARGB32 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return false;
    rpx1 = *kOffset;
    if (PixelToColor(rpx1) == cKey) return false;
    rpx3 = *pB;
    if (PixelToColor(rpx3) == cKey) return false;
    rpx2 = *pR;
    if (PixelToColor(rpx2) == cKey) return false;
    rpx4 = *pBR;
    return PixelToColor(rpx4) != cKey;
  }
};

// Bilinear sample of an RGB565 source (the RGB565 pixel access's Blend4):
// the pixel at kOffset, its right neighbour, the pixel one row below and
// that pixel's right neighbour, each widened to 8-bit channels by bit
// replication, mixed with the weights (w + 1) & 0x1FE out of 256 (so 255
// reaches the neighbour exactly), horizontally then vertically, and packed to
// 5-6-5 by truncation. Neighbours outside the pixel memory are clamped as for
// every sampler; an offset outside it gives 0.
uint16_t Zelm_PixelRGB565_Blend4(const Zelm_Bitmap* pkBitmap, const uint16_t* kOffset, Zov_UByte ubAlphaX,
                                 Zov_UByte ubAlphaY);

// The 32-bit destinations' row loops, visible wherever the policy is.
#include "Zelm_ARGB32Rows.h"

#endif
