// Pixel access of the RGB565 format (red bits 11-15, green 5-10, blue 0-4),
// the template argument through which every RGB565 loop addresses, reads,
// writes, converts and mixes pixels; and the A5_2 policy the two-colour blits
// read their coverage through.
//
// Channels widen to 8 bits by bit replication and narrow by truncation, so a
// pixel widened and narrowed again comes back unchanged.
#ifndef ZELM_PIXELRGB565_ACCESS_H
#define ZELM_PIXELRGB565_ACCESS_H

#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_ARGB32Rows.h"
#include "Zelm_RGB565Rows.h"
#include "Zov_Types.h"

// Out-of-line forms of the two mixes, for the larger loops (defined in
// Zelm_BitmapRGB565.cpp).
Zov_UInt Zelm_RGB565_MixLinear(Zov_UInt c1, Zov_UInt c2, Zov_UByte ubWeight);
Zov_UInt Zelm_RGB565_MixBilinear(Zov_UInt c00, Zov_UInt c01, Zov_UInt c10, Zov_UInt c11, Zov_UByte ubWX,
                                 Zov_UByte ubWY);

class Zelm_PixelRGB565_Access {
 public:
  typedef uint16_t Pixel;
  typedef uint16_t* Offset;
  enum { BYTES_PER_PIXEL = 2 };

  // --- Addressing ---------------------------------------------------------
  // A negative coordinate gives the start of the buffer.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int iX, Zov_Int iY, Offset& rp) {
    uint8_t* pub = static_cast<uint8_t*>(pkBitmap->m_pkData);
    if (iX >= 0 && iY >= 0)
      pub += static_cast<size_t>(iY) * pkBitmap->m_uiPitch + static_cast<size_t>(iX) * BYTES_PER_PIXEL;
    rp = reinterpret_cast<Offset>(pub);
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Offset p, Zov_Int iDX, Zov_Int iDY, Offset& rq) {
    rq = reinterpret_cast<Offset>(reinterpret_cast<uint8_t*>(p + iDX) +
                                   static_cast<ptrdiff_t>(iDY) * static_cast<ptrdiff_t>(pkBitmap->m_uiPitch));
  }
  // The texel at integer row iV and 16.16 column fxU of a texture whose rows
  // are 2^uiShift pixels long.
  static inline void TextureOffset(Offset pBase, Zov_Fixed fxU, Zov_Int iV, Zov_UInt uiShift, Offset& rq) {
    rq = pBase + ((static_cast<ptrdiff_t>(iV) << uiShift) + (fxU >> 16));
  }
  static inline void IncX(const Zelm_Bitmap*, Offset& rp) { ++rp; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Offset& rp) {
    rp = reinterpret_cast<Offset>(reinterpret_cast<uint8_t*>(rp) + pkBitmap->m_uiPitch);
  }

  // --- Reading and writing ------------------------------------------------
  static inline Pixel GetPixel(const Pixel* p) { return *p; }
  static inline Pixel GetRawPixel(const Pixel* p) { return *p; }
  static inline void PutPixel(Offset p, Zov_UInt c) { *p = static_cast<Pixel>(c); }
  // Stores c at iCount pixels from rp and leaves rp behind them.
  static inline void PutSpan(Offset& rp, Zov_UInt c, Zov_Int iCount) {
    if (iCount <= 0) return;
    ZelmRGB565Rows::FillSpan(rp, static_cast<Pixel>(c), static_cast<size_t>(iCount));
    rp += iCount;
  }

  // --- Conversions --------------------------------------------------------
  static inline Zov_UInt PixelToColor(Zov_UInt c) { return c & 0xFFFFu; }
  static inline Zov_UInt ColorToPixel(Zov_UInt c) { return c & 0xFFFFu; }
  static inline Zov_UInt PixelToColorAndAlpha(Zov_UInt c, Zov_UByte& rubAlpha) {
    rubAlpha = 255;
    return c & 0xFFFFu;
  }
  static inline Zov_UInt RedFromPixel(Zov_UInt c) { return ((c >> 8) & 0xF8u) | ((c & 0xFFFFu) >> 13); }
  static inline Zov_UInt GreenFromPixel(Zov_UInt c) { return ((c >> 3) & 0xFCu) | (((c >> 3) & 0xFFu) >> 6); }
  static inline Zov_UInt BlueFromPixel(Zov_UInt c) { return ((c << 3) | ((c >> 2) & 7u)) & 0xFFu; }
  // The format has no alpha: every pixel is opaque.
  static inline Zov_UInt AlphaFromPixel(Zov_UInt) { return 255; }
  static inline Zov_UInt PixelFromRGB(Zov_UInt r, Zov_UInt g, Zov_UInt b) {
    return ((r << 8) & 0xF800u) | ((g << 3) & 0x07E0u) | ((b & 0xFFu) >> 3);
  }
  static inline Zov_UInt PixelFromColorARGB32(Zov_UInt argb) {
    return ((argb >> 8) & 0xF800u) | ((argb >> 5) & 0x07E0u) | ((argb >> 3) & 0x1Fu);
  }
  // Widened channels; a grey pixel (5-bit red and blue equal to the upper five
  // bits of the 6-bit green) becomes an exactly neutral grey that keeps
  // green's sixth bit.
  static inline Zov_UInt ColorARGB32FromPixel(Zov_UInt c) {
    Zov_UInt r = RedFromPixel(c);
    const Zov_UInt g = GreenFromPixel(c);
    Zov_UInt b = BlueFromPixel(c);
    if (r == b && (r >> 3) == (g >> 3)) r = b = g;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
  }

  // --- Mixing -------------------------------------------------------------
  // Weight 0-255 rounded up to an even value out of 256: 0 stays 0, 255 is
  // 256, so the ends of the range give either pixel exactly.
  static inline Zov_Int RoundWeight(Zov_UInt w) { return static_cast<Zov_Int>((w + 1) & 0x1FEu); }
  // x1 + floor(w * (x2 - x1) / 256) on one widened channel.
  static inline Zov_Int MixChannel(Zov_Int x1, Zov_Int x2, Zov_Int w) {
    return static_cast<Zov_Int>(
        Zelm_lerp8(static_cast<Zov_UInt>(x1), static_cast<Zov_UInt>(x2), static_cast<Zov_UInt>(w)));
  }

  static inline Zov_UInt MixLinear(Zov_UInt c1, Zov_UInt c2, Zov_UByte ubWeight) {
    const Zov_Int w = RoundWeight(ubWeight);
    const Zov_Int r = MixChannel(RedFromPixel(c1), RedFromPixel(c2), w);
    const Zov_Int g = MixChannel(GreenFromPixel(c1), GreenFromPixel(c2), w);
    const Zov_Int b = MixChannel(BlueFromPixel(c1), BlueFromPixel(c2), w);
    return PixelFromRGB(static_cast<Zov_UInt>(r), static_cast<Zov_UInt>(g), static_cast<Zov_UInt>(b));
  }
  // c00, c01: upper left and right; c10, c11: lower left and right. Held
  // inline for the loops that take it per pixel (see Blend4Inline).
  __attribute__((always_inline)) static inline Zov_UInt MixBilinear(Zov_UInt c00, Zov_UInt c01, Zov_UInt c10,
                                                                    Zov_UInt c11, Zov_UByte ubWX, Zov_UByte ubWY) {
    const Zov_Int wx = RoundWeight(ubWX), wy = RoundWeight(ubWY);
    const Zov_Int r = MixChannel(MixChannel(RedFromPixel(c00), RedFromPixel(c01), wx),
                                 MixChannel(RedFromPixel(c10), RedFromPixel(c11), wx), wy);
    const Zov_Int g = MixChannel(MixChannel(GreenFromPixel(c00), GreenFromPixel(c01), wx),
                                 MixChannel(GreenFromPixel(c10), GreenFromPixel(c11), wx), wy);
    const Zov_Int b = MixChannel(MixChannel(BlueFromPixel(c00), BlueFromPixel(c01), wx),
                                 MixChannel(BlueFromPixel(c10), BlueFromPixel(c11), wx), wy);
    return PixelFromRGB(static_cast<Zov_UInt>(r) & 0xFFFFu, static_cast<Zov_UInt>(g) & 0xFFFFu,
                        static_cast<Zov_UInt>(b) & 0xFFFFu);
  }
  // The pixel at p, its right neighbour, the pixel one row below and that
  // pixel's right neighbour, mixed bilinearly.
  // Neighbours that would lie behind the pixel memory are clamped to the
  // nearest pixel inside it.
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    return Zelm_PixelRGB565_Blend4(pkBitmap, p, ubWX, ubWY);
  }
  // The same inline, for a loop that takes it per pixel in its own row loop
  // (Blend4 is its out-of-line form). Held inline whatever the optimiser's
  // estimate of its size: a call per pixel cost the rotation a third.
  __attribute__((always_inline)) static inline Zov_UInt Blend4Inline(const Zelm_Bitmap* pkBitmap, const Pixel* p,
                                                                     Zov_UByte ubWX, Zov_UByte ubWY) {
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!Zelm_SampleNeighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return 0;
    return MixBilinear(*p, *pRight, *pBelow, *pBelowRight, ubWX, ubWY);
  }
  // Per channel the widened values added and saturated at 255.
  static inline Zov_UInt MixAdditive(Zov_UInt c1, Zov_UInt c2) {
    Zov_UInt r = RedFromPixel(c1) + RedFromPixel(c2);
    Zov_UInt g = GreenFromPixel(c1) + GreenFromPixel(c2);
    Zov_UInt b = BlueFromPixel(c1) + BlueFromPixel(c2);
    return PixelFromRGB(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
  }
  static inline void AddPixel(Offset p, Zov_UInt c) { *p = static_cast<Pixel>(MixAdditive(*p, c)); }
  static inline void BlendPixel(Offset p, Zov_UInt c, Zov_UByte ubAlpha) {
    *p = static_cast<Pixel>(Zelm_RGB565_MixLinear(*p, c, ubAlpha));
  }
  static inline void BlendPixelSrcAlpha(Offset p, Zov_UInt c, Zov_UByte ubAlpha) { BlendPixel(p, c, ubAlpha); }
  // A blend at weight 255 gives the colour itself and one at 0 the pixel
  // itself (the weight rounds to 256 and 0): loops may store or skip there.
  static constexpr bool BLEND_ENDS_EXACT = true;

  // Reads the 2 x 2 neighbourhood at p; false as soon as one pixel equals
  // the key cut to 16 bits (tested in the order c00, c10, c01, c11). A block
  // that does not lie in the pixel memory counts as keyed; neighbours behind
  // the last row or pixel are clamped as for Blend4.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UInt uiKey, Zov_UInt& rc00,
                                   Zov_UInt& rc01, Zov_UInt& rc10, Zov_UInt& rc11) {
    const Zov_UInt uiK = uiKey & 0xFFFFu;
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!Zelm_SampleNeighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return false;
    rc00 = *p;
    if (rc00 == uiK) return false;
    rc10 = *pBelow;
    if (rc10 == uiK) return false;
    rc01 = *pRight;
    if (rc01 == uiK) return false;
    rc11 = *pBelowRight;
    return rc11 != uiK;
  }
};

// The rows the RGB565 destination offers the template blits.
template <>
struct Zelm_RowLoops<Zelm_PixelRGB565_Access, Zelm_PixelRGB565_Access> : Zelm_NoRowLoops {
  static constexpr bool FILL_ROWS = true;
  static constexpr bool FILL_BLEND = true;
  static constexpr bool BLEND_GLOBAL = true;
  static constexpr bool NEAREST_COPY = true;
  static constexpr bool BLEND_COLOUR = true;
  static void FillRows(uint16_t* pD, size_t uiPitch, size_t w, size_t h, uint16_t us) {
    ZelmRGB565Rows::FillRows(pD, uiPitch, w, h, us);
  }
  static void FillBlend(uint16_t* pD, size_t n, Zov_UInt clCol, Zov_UByte a) {
    ZelmRGB565Rows::FillBlend(pD, n, clCol, a);
  }
  static void BlendGlobal(uint16_t* pD, const uint16_t* pS, size_t n, Zov_UByte a) {
    ZelmRGB565Rows::BlendGlobal(pD, pS, n, a);
  }
  static void Doubled(uint16_t* pD, uint16_t* pD2, const uint16_t* pS, size_t n, bool bOddHalf) {
    ZelmRGB565Rows::Doubled(pD, pD2, pS, n, bOddHalf);
  }
  static constexpr bool NEAREST_ROWS = true;
  static void NearestColumns(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx, size_t n,
                             Zov_UByte ubAlpha) {
    ZelmRGB565Rows::NearestColumns565(pH, pRow, pARow, pOx, n, ubAlpha);
  }
  static void NearestBlock(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
    ZelmRGB565Rows::NearestBlock565(pD, uiPitch, uiRows, pH, n);
  }
  static void BlendColour(uint16_t* pD, size_t n, Zov_UInt px, Zov_UByte a) {
    ZelmRGB565Rows::BlendColour(pD, n, static_cast<uint16_t>(px), a);
  }
  // RGB565 images by their A8 alpha bitmap.
  static constexpr bool ALPHA_INT = true;
  template <bool tOpaque, class tM>
  static void AlphaInt(uint16_t* pD, const uint16_t* pS, const tM* pM, size_t n, Zov_UByte ubAlpha) {
    static_assert(sizeof(tM) == 1, "A8 coverage only");
    ZelmRGB565Rows::AlphaInt(pD, pS, reinterpret_cast<const uint8_t*>(pM), n, ubAlpha, tOpaque);
  }
  static constexpr bool BLEND_COLUMN = true;
  static void BlendColumn(uint16_t* pD, size_t uiPitch, size_t n, Zov_UInt px, Zov_UByte a) {
    ZelmRGB565Rows::BlendColumn(pD, uiPitch, n, static_cast<uint16_t>(px), a);
  }
  static constexpr bool BILINEAR_MIX = true;
  static constexpr bool BILINEAR_MIX_KEY = true;
  static constexpr bool BILINEAR_MIX_A8 = true;
  static void MixColumns(uint32_t* pH, const uint16_t* pRow, const uint8_t* pARow, const int32_t* pOx,
                         const uint8_t* pFx, size_t n, const uint16_t* pLast, const uint8_t* pALast,
                         ZelmBilinearMix eMix, Zov_UInt uiKey) {
    ZelmRGB565Rows::BilinearColumns565(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, Source(eMix),
                                       static_cast<uint16_t>(uiKey));
  }
  static void MixRows(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                      ZelmBilinearMix eMix, Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearRows565(pD, pTop, pBottom, n, fy, Source(eMix), ubAlpha);
  }
  static void MixConst(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, ZelmBilinearMix eMix,
                       Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearConst565(pD, n, uiTop, uiBottom, fy, Source(eMix), ubAlpha);
  }
  static void MixBlock(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, ZelmBilinearMix eMix,
                       Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearBlock565(pD, uiPitch, uiRows, pH, n, Source(eMix), ubAlpha);
  }

 private:
  static ZelmRGB565Rows::BilinearSource Source(ZelmBilinearMix eMix) {
    return eMix == ZBM_KEY ? ZelmRGB565Rows::BS_KEY
                           : (eMix == ZBM_ALPHA ? ZelmRGB565Rows::BS_A8 : ZelmRGB565Rows::BS_OPAQUE);
  }
};
template <>
struct Zelm_RowLoops<Zelm_PixelA8_Access, Zelm_PixelRGB565_Access> : Zelm_NoRowLoops {
  static constexpr bool COLOR_INT = true;
  template <bool tOpaque>
  static void ColorInt(uint16_t* pD, const uint8_t* pM, size_t n, Zov_UInt clCol, Zov_UByte ubAlpha) {
    ZelmRGB565Rows::ColorInt<tOpaque>(pD, pM, n, clCol, ubAlpha);
  }
};
template <>
struct Zelm_RowLoops<Zelm_PixelARGB32_Access, Zelm_PixelRGB565_Access> : Zelm_NoRowLoops {
  static constexpr bool ALPHA_RGB = true;
  static void AlphaRGB(uint16_t* pD, const Zelm_PixelARGB32* pS, const Zelm_PixelARGB32* pA, size_t n) {
    // The row loops take 32-bit words as uint32_t, which is another type
    // than Zov_UInt on the board; they read them by memcpy only.
    ZelmRGB565Rows::AlphaRGB(pD, reinterpret_cast<const uint32_t*>(pS), reinterpret_cast<const uint32_t*>(pA), n);
  }
  // The ARGB32 source's horizontal mixes are those of the ARGB32 rows.
  static constexpr bool BILINEAR_MIX = true;
  static constexpr bool BILINEAR_MIX_OWN_ALPHA = true;
  static void MixColumns(uint32_t* pH, const Zelm_PixelARGB32* pRow, const uint8_t*, const int32_t* pOx,
                         const uint8_t* pFx, size_t n, const Zelm_PixelARGB32* pLast, const uint8_t*, ZelmBilinearMix,
                         Zov_UInt) {
    ZelmARGB32Rows::BilinearColumns(pH, reinterpret_cast<const uint32_t*>(pRow), pOx, pFx, n,
                                    reinterpret_cast<const uint32_t*>(pLast));
  }
  static void MixRows(uint16_t* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy,
                      ZelmBilinearMix eMix, Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearRowsARGB32(pD, pTop, pBottom, n, fy, eMix == ZBM_ALPHA, ubAlpha);
  }
  static void MixConst(uint16_t* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy, ZelmBilinearMix eMix,
                       Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearConstARGB32(pD, n, uiTop, uiBottom, fy, eMix == ZBM_ALPHA, ubAlpha);
  }
  static void MixBlock(uint16_t* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n, ZelmBilinearMix eMix,
                       Zov_UByte ubAlpha) {
    ZelmRGB565Rows::BilinearBlockARGB32(pD, uiPitch, uiRows, pH, n, eMix == ZBM_ALPHA, ubAlpha);
  }
};

// Two-colour coverage bytes: bits 1-2 are the mode, bits 3-7 the alpha.
// Mode 2 (b AND 6 = 2) carries a partial alpha, mode 6 full coverage, modes 0
// and 4 read as no coverage.
class Zelm_PixelA5_2_Access {
 public:
  typedef uint8_t Pixel;
  typedef uint8_t* Offset;
  enum { BYTES_PER_PIXEL = 1 };

  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int iX, Zov_Int iY, Offset& rp) {
    uint8_t* pub = static_cast<uint8_t*>(pkBitmap->m_pkData);
    if (iX >= 0 && iY >= 0) pub += static_cast<size_t>(iY) * pkBitmap->m_uiPitch + static_cast<size_t>(iX);
    rp = pub;
  }
  static inline void IncX(const Zelm_Bitmap*, Offset& rp) { ++rp; }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Offset& rp) { rp += pkBitmap->m_uiPitch; }
  static inline Pixel GetPixel(const Pixel* p) { return *p; }
  static inline Pixel GetRawPixel(const Pixel* p) { return *p; }
  static inline Zov_UInt AlphaFromPixel(Zov_UInt b) {
    switch (b & 6u) {
      case 2:
        return (b | (b >> 5)) & 0xFFu;
      case 6:
        return 255;
      default:
        return 0;
    }
  }
  // The four decoded bytes at p, p + 1, p + pitch and p + pitch + 1 mixed
  // with the raw weights (no rounding); neighbours outside the pixel memory
  // are clamped, an offset outside it gives 0.
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!Zelm_SampleNeighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return 0;
    const Zov_Int a00 = static_cast<Zov_Int>(AlphaFromPixel(*p));
    const Zov_Int a01 = static_cast<Zov_Int>(AlphaFromPixel(*pRight));
    const Zov_Int a10 = static_cast<Zov_Int>(AlphaFromPixel(*pBelow));
    const Zov_Int a11 = static_cast<Zov_Int>(AlphaFromPixel(*pBelowRight));
    const Zov_Int top = a00 + ((ubWX * (a01 - a00)) >> 8);
    const Zov_Int bottom = a10 + ((ubWX * (a11 - a10)) >> 8);
    return static_cast<Zov_UInt>(top + ((ubWY * (bottom - top)) >> 8)) & 0xFFu;
  }
};

#endif
