// Pixel access of the one-bit format of the desktop build: eight pixels a
// byte, the leftmost in the most significant bit, rows m_uiPitch bytes
// apart. A position is a byte pointer and a one-bit mask. A pixel is set or
// clear: there is no partial coverage, so a blend below full weight leaves
// the pixel as it is and a blend at full weight stores it.
#ifndef ZELM_PIXELA1_ACCESS_H
#define ZELM_PIXELA1_ACCESS_H

#include <cstddef>
#include <cstdint>

#include "Zelm_Bitmap.h"
#include "Zov_Types.h"

typedef Zov_UByte Zelm_PixelA1;

// A pixel position: the byte and the bit in it. It steps like a pointer to
// pixels (++ and + n move right along the row), so the loop templates that
// walk pixel pointers walk bits.
struct Zelm_OffsetA1 {
  Zov_UByte* pub = nullptr;
  Zov_UByte ubMask = 0x80;

  Zelm_OffsetA1() = default;
  // The first pixel of a row (or of a buffer) starting at pv.
  explicit Zelm_OffsetA1(void* pv) : pub(static_cast<Zov_UByte*>(pv)) {}
  explicit Zelm_OffsetA1(const void* pv) : pub(static_cast<Zov_UByte*>(const_cast<void*>(pv))) {}

  // The bit's index in its byte, 0 for the most significant.
  Zov_UInt Bit() const {
    Zov_UInt i = 0;
    for (Zov_UByte m = 0x80; m != ubMask && m != 0; m >>= 1) ++i;
    return i;
  }
  Zelm_OffsetA1& operator++() {
    ubMask >>= 1;
    if (!ubMask) {
      ubMask = 0x80;
      ++pub;
    }
    return *this;
  }
  // n pixels to the right (n >= 0).
  Zelm_OffsetA1 operator+(Zov_Int n) const {
    Zelm_OffsetA1 k;
    const Zov_UInt uiPos = Bit() + static_cast<Zov_UInt>(n);
    k.pub = pub + (uiPos >> 3);
    k.ubMask = static_cast<Zov_UByte>(0x80u >> (uiPos & 7u));
    return k;
  }
  // The byte address, for the loops' memory-order tests.
  operator const void*() const { return pub; }
};

class Zelm_PixelA1_Access {
 public:
  typedef Zelm_PixelA1 Pixel;
  typedef Zelm_OffsetA1 Offset;

  // --- Conversions ---------------------------------------------------------
  // Every colour word counts whole: zero clears, anything else sets (an
  // opaque black, 0xFF000000, sets).
  static inline Zelm_PixelA1 ColorToPixel(Zelm_Color c) { return c != 0 ? 1 : 0; }
  static inline Zelm_PixelA1 ColorAndAlphaToPixel(Zelm_Color c, Zov_UByte) { return ColorToPixel(c); }
  static inline Zelm_Color PixelToColor(Zelm_PixelA1 p) { return p; }
  static inline Zelm_Color PixelToColorAndAlpha(Zelm_PixelA1 p, Zov_UByte& rubAlpha) {
    rubAlpha = 255;
    return p;
  }
  // Set when r + 2g + b reaches 512: the A8 grey of the colour is 128 or more.
  static inline Zelm_PixelA1 PixelFromRGB(Zov_UByte r, Zov_UByte g, Zov_UByte b) {
    return static_cast<Zelm_PixelA1>(((static_cast<Zov_UInt>(r) + 2u * g + b) >> 9) & 1u);
  }
  static inline Zelm_PixelA1 PixelFromColorARGB32(Zelm_ColorARGB32 c) { return ColorToPixel(c); }
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelA1 p) { return p ? 0xFFFFFFFFu : 0xFF000000u; }
  static inline Zov_UByte RedFromPixel(Zelm_PixelA1 p) { return p ? 255 : 0; }
  static inline Zov_UByte GreenFromPixel(Zelm_PixelA1 p) { return p ? 255 : 0; }
  static inline Zov_UByte BlueFromPixel(Zelm_PixelA1 p) { return p ? 255 : 0; }
  // A bit read as a mask: full or no coverage.
  static inline Zov_UByte AlphaFromPixel(Zelm_PixelA1 p) { return p ? 255 : 0; }

  // --- Addressing ----------------------------------------------------------
  // Callers pass positions inside the bitmap; a negative coordinate gives
  // the first pixel of the buffer, never memory before it.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Zelm_OffsetA1& rkResult) {
    rkResult = Zelm_OffsetA1(pkBitmap->m_pkData);
    if (x < 0 || y < 0) return;
    rkResult.pub += static_cast<size_t>(y) * pkBitmap->m_uiPitch + (static_cast<Zov_UInt>(x) >> 3);
    rkResult.ubMask = static_cast<Zov_UByte>(0x80u >> (x & 7));
  }
  // Texel (x, y) of a texture 2^uiN texels wide: its rows are whole bytes,
  // at least one.
  static inline void TextureOffset(const Zelm_OffsetA1& kBase, Zov_UInt x, Zov_UInt y, Zov_UInt uiN,
                                   Zelm_OffsetA1& rkResult) {
    const size_t tRowBytes = uiN >= 3 ? (static_cast<size_t>(1) << (uiN - 3)) : 1;
    rkResult.pub = kBase.pub + static_cast<size_t>(y) * tRowBytes + (x >> 3);
    rkResult.ubMask = static_cast<Zov_UByte>(0x80u >> (x & 7u));
  }
  // x >= 0 and any y.
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Zelm_OffsetA1 kOffset, Zov_Int x, Zov_Int y,
                               Zelm_OffsetA1& rkResult) {
    rkResult = kOffset + x;
    rkResult.pub += static_cast<ptrdiff_t>(y) * static_cast<ptrdiff_t>(pkBitmap->m_uiPitch);
  }
  static inline void IncX(const Zelm_Bitmap*, Zelm_OffsetA1& rkOffset) { ++rkOffset; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Zelm_OffsetA1& rkOffset) {
    rkOffset.pub += pkBitmap->m_uiPitch;
  }
  static inline Zelm_PixelA1 GetPixel(const Zelm_OffsetA1& kOffset) { return (*kOffset.pub & kOffset.ubMask) ? 1 : 0; }
  static inline Zelm_PixelA1 GetRawPixel(const Zelm_OffsetA1& kOffset) { return GetPixel(kOffset); }
  static inline void PutPixel(const Zelm_OffsetA1& kOffset, Zov_UInt p) {
    if (p)
      *kOffset.pub = static_cast<Zov_UByte>(*kOffset.pub | kOffset.ubMask);
    else
      *kOffset.pub = static_cast<Zov_UByte>(*kOffset.pub & ~kOffset.ubMask);
  }
  static inline void PutSpan(Zelm_OffsetA1& rkOffset, Zov_UInt p, Zov_Int iCount) {
    for (; iCount > 0; --iCount, ++rkOffset) PutPixel(rkOffset, p);
  }

  // --- Mixing --------------------------------------------------------------
  static inline Zelm_PixelA1 MixAverage(Zelm_PixelA1 c1, Zelm_PixelA1 c2) { return c1 & c2; }
  static inline Zelm_PixelA1 MixAdditive(Zelm_PixelA1 c1, Zelm_PixelA1 c2) { return (c1 | c2) ? 1 : 0; }
  // Only full weight reaches the second value.
  static inline Zelm_PixelA1 MixLinear(Zelm_PixelA1 c1, Zelm_PixelA1 c2, Zov_UByte a) { return a == 255 ? c2 : c1; }
  static inline Zelm_PixelA1 MixBilinear(Zelm_PixelA1 p1, Zelm_PixelA1 p2, Zelm_PixelA1 p3, Zelm_PixelA1 p4,
                                         Zov_UByte ax, Zov_UByte ay) {
    return MixLinear(MixLinear(p1, p2, ax), MixLinear(p3, p4, ax), ay);
  }
  // A partly covered or translucent pixel stays; a fully covered one is
  // stored.
  static inline void BlendPixel(const Zelm_OffsetA1& kOffset, Zov_UInt p, Zov_UByte a) {
    if (a == 255) PutPixel(kOffset, p);
  }
  static inline void BlendPixelSrcAlpha(const Zelm_OffsetA1& kOffset, Zov_UInt p, Zov_UByte a) {
    BlendPixel(kOffset, p, a);
  }
  static inline void AddPixel(const Zelm_OffsetA1& kOffset, Zov_UInt p) {
    PutPixel(kOffset, MixAdditive(GetPixel(kOffset), p ? 1 : 0));
  }
};

#endif
