// Pixel access of the desktop build's RGB555 format (bit 15 unused, red bits
// 10-14, green 5-9, blue 0-4), the template argument through which every
// RGB555 loop addresses, reads, writes, converts and mixes pixels.
//
// The arithmetic is plainer than the 5-6-5 format's: a mix uses its 8-bit
// factor as it is (so a factor of 255 stops one step short of a brighter
// target), and a channel widened to 8 bits for the 32-bit colour mixes is
// only shifted, never filled up with its high bits. Every conversion and mix
// writes 0 into bit 15; the plain 16-bit stores keep whatever they are given.
#ifndef ZELM_PIXELRGB555_ACCESS_H
#define ZELM_PIXELRGB555_ACCESS_H

#ifdef ONDRIVEL_DESKTOP

#include <cstddef>
#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zov_Types.h"

// The right, lower and lower-right neighbours of the pixel at p for a
// bilinear read, clamped to the bitmap: in its last column a pixel is its own
// right neighbour and in its last row its own lower one, so a sample never
// takes a pixel of the next row or of row padding. False when p does not lie
// on a pixel of the bitmap (nothing may be read then).
template <typename tPixel>
inline bool ZelmRGB555_Neighbours(const Zelm_Bitmap* pkBitmap, const tPixel* p, const tPixel*& rpRight,
                                  const tPixel*& rpBelow, const tPixel*& rpBelowRight) {
  const uintptr_t uData = reinterpret_cast<uintptr_t>(pkBitmap->m_pkData);
  const uintptr_t uP = reinterpret_cast<uintptr_t>(p);
  const Zov_UInt uiPitch = pkBitmap->m_uiPitch;
  if (!uData || uP < uData || uiPitch == 0) return false;
  const uint64_t ulOffset = uP - uData;
  const uint64_t ulRow = ulOffset / uiPitch;
  const uint64_t ulByteInRow = ulOffset % uiPitch;
  if (ulRow >= pkBitmap->m_uiHeight || ulByteInRow % sizeof(tPixel) != 0) return false;
  const uint64_t ulColumn = ulByteInRow / sizeof(tPixel);
  if (ulColumn >= pkBitmap->m_uiWidth || (ulColumn + 1) * sizeof(tPixel) > uiPitch) return false;
  const bool bRight = ulColumn + 1 < pkBitmap->m_uiWidth && (ulColumn + 2) * sizeof(tPixel) <= uiPitch;
  const bool bBelow = ulRow + 1 < pkBitmap->m_uiHeight;
  rpRight = bRight ? p + 1 : p;
  rpBelow = bBelow ? reinterpret_cast<const tPixel*>(reinterpret_cast<const uint8_t*>(p) + uiPitch) : p;
  rpBelowRight = bRight ? rpBelow + 1 : rpBelow;
  return true;
}

// The addressing, the plain 16-bit loads and stores, and the colour values
// (the low 16 bits of a word, opaque) are the 5-6-5 policy's: both formats
// only move 16-bit values there. Every conversion and mix below is this
// format's own.
class Zelm_PixelRGB555_Access : public Zelm_PixelRGB565_Access {
 public:
  // Texel (x, y) of a texture whose rows are 2^uiShift texels long.
  static inline void TextureOffset(Offset pBase, Zov_UInt x, Zov_UInt y, Zov_UInt uiShift, Offset& rq) {
    rq = pBase + ((static_cast<size_t>(y) << uiShift) + x);
  }

  // --- Conversions --------------------------------------------------------
  static inline Zov_UInt Red5(Zov_UInt c) { return (c >> 10) & 0x1Fu; }
  static inline Zov_UInt Green5(Zov_UInt c) { return (c >> 5) & 0x1Fu; }
  static inline Zov_UInt Blue5(Zov_UInt c) { return c & 0x1Fu; }
  static inline Zov_UInt Pack5(Zov_UInt r, Zov_UInt g, Zov_UInt b) { return (r << 10) | (g << 5) | b; }
  // 8-bit channels with the top bits repeated below (31 becomes 255).
  static inline Zov_UInt Widen(Zov_UInt v) { return (v << 3) | (v >> 2); }
  static inline Zov_UInt RedFromPixel(Zov_UInt c) { return Widen(Red5(c)); }
  static inline Zov_UInt GreenFromPixel(Zov_UInt c) { return Widen(Green5(c)); }
  static inline Zov_UInt BlueFromPixel(Zov_UInt c) { return Widen(Blue5(c)); }
  static inline Zov_UInt PixelFromRGB(Zov_UInt r, Zov_UInt g, Zov_UInt b) {
    return Pack5((r & 0xFFu) >> 3, (g & 0xFFu) >> 3, (b & 0xFFu) >> 3);
  }
  // The top five bits of each colour channel; the alpha byte is ignored.
  static inline Zov_UInt PixelFromColorARGB32(Zov_UInt argb) {
    return Pack5((argb >> 19) & 0x1Fu, (argb >> 11) & 0x1Fu, (argb >> 3) & 0x1Fu);
  }
  // Opaque, each channel shifted left by three (the low bits stay 0).
  static inline Zov_UInt ColorARGB32FromPixel(Zov_UInt c) {
    return 0xFF000000u | (Red5(c) << 19) | (Green5(c) << 11) | (Blue5(c) << 3);
  }

  // --- Mixing -------------------------------------------------------------
  // x1 + floor((x2 - x1) * w / 256), the shift arithmetic.
  static inline Zov_Int MixChannel(Zov_Int x1, Zov_Int x2, Zov_Int w) {
    const Zov_Int d = (x2 - x1) * w;
    return x1 + (d >= 0 ? (d >> 8) : ~((~d) >> 8));
  }
  // Per 5-bit channel, the factor used as given: 0 gives c1 (bit 15
  // cleared), 255 falls one step short of a larger channel of c2.
  static inline Zov_UInt MixLinear(Zov_UInt c1, Zov_UInt c2, Zov_UByte ubWeight) {
    auto kChannel = [ubWeight](Zov_UInt a, Zov_UInt b) {
      return static_cast<Zov_UInt>(MixChannel(static_cast<Zov_Int>(a), static_cast<Zov_Int>(b), ubWeight));
    };
    return Pack5(kChannel(Red5(c1), Red5(c2)), kChannel(Green5(c1), Green5(c2)), kChannel(Blue5(c1), Blue5(c2)));
  }
  // c00, c01: upper left and right; c10, c11: lower left and right. Each
  // channel is mixed widened to 8 bits (shifted by three) and narrowed back.
  static inline Zov_UInt MixBilinear(Zov_UInt c00, Zov_UInt c01, Zov_UInt c10, Zov_UInt c11, Zov_UByte ubWX,
                                     Zov_UByte ubWY) {
    auto kChannel = [ubWX, ubWY](Zov_UInt a, Zov_UInt b, Zov_UInt c, Zov_UInt d) {
      const Zov_Int iTop = MixChannel(static_cast<Zov_Int>(a << 3), static_cast<Zov_Int>(b << 3), ubWX);
      const Zov_Int iBottom = MixChannel(static_cast<Zov_Int>(c << 3), static_cast<Zov_Int>(d << 3), ubWX);
      return static_cast<Zov_UInt>(MixChannel(iTop, iBottom, ubWY)) >> 3;
    };
    return Pack5(kChannel(Red5(c00), Red5(c01), Red5(c10), Red5(c11)),
                 kChannel(Green5(c00), Green5(c01), Green5(c10), Green5(c11)),
                 kChannel(Blue5(c00), Blue5(c01), Blue5(c10), Blue5(c11)));
  }
  // The pixel at p and its right, lower and lower-right neighbours (clamped
  // to the bitmap) mixed bilinearly; 0 for an address off the pixels.
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!ZelmRGB555_Neighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return 0;
    return MixBilinear(*p, *pRight, *pBelow, *pBelowRight, ubWX, ubWY);
  }
  // Per channel the sum, saturated at 31.
  static inline Zov_UInt MixAdditive(Zov_UInt c1, Zov_UInt c2) {
    auto kSum = [](Zov_UInt a, Zov_UInt b) { return a + b > 31u ? 31u : a + b; };
    return Pack5(kSum(Red5(c1), Red5(c2)), kSum(Green5(c1), Green5(c2)), kSum(Blue5(c1), Blue5(c2)));
  }
  static inline void AddPixel(Offset p, Zov_UInt c) { *p = static_cast<Pixel>(MixAdditive(*p, c)); }
  static inline void BlendPixel(Offset p, Zov_UInt c, Zov_UByte ubAlpha) {
    *p = static_cast<Pixel>(MixLinear(*p, c, ubAlpha));
  }
  static inline void BlendPixelSrcAlpha(Offset p, Zov_UInt c, Zov_UByte ubAlpha) { BlendPixel(p, c, ubAlpha); }
  // The rotated loops' step from the first pixel of a span to the second,
  // fixStep x t / 65536 (t the 16.16 part of the first pixel right of the
  // span's left edge): in single-precision floating point, truncated toward
  // zero, as the desktop build computes it.
  static inline Zov_Fixed RotSpanStart(Zov_Fixed fixStep, Zov_Fixed t) {
    const float f = static_cast<float>(fixStep) * static_cast<float>(t) / 65536.0f;
    // (A step near the end of the range can round past it.)
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<Zov_Fixed>(f);
  }
  // A blend at weight 255 is not the colour itself: loops must mix there.
  static constexpr bool BLEND_ENDS_EXACT = false;

  // The keyed bilinear read of a same-format stretch: false when the
  // top-left, the lower-left or the top-right pixel equals the key (cut to
  // 16 bits); otherwise the block with the top-right pixel standing in for
  // the lower-right one, which is neither tested nor read.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UInt uiKey, Zov_UInt& rc00,
                                   Zov_UInt& rc01, Zov_UInt& rc10, Zov_UInt& rc11) {
    const Zov_UInt uiK = uiKey & 0xFFFFu;
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!ZelmRGB555_Neighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return false;
    rc00 = *p;
    rc10 = *pBelow;
    rc01 = *pRight;
    if (rc00 == uiK || rc10 == uiK || rc01 == uiK) return false;
    rc11 = rc01;
    return true;
  }
};

#endif  // ONDRIVEL_DESKTOP

#endif
