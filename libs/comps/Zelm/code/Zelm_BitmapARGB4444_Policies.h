// What the blit dispatch of the two small formats (ARGB4444 and A8) shares:
// the shared loop templates instanced for a destination of any pixel width
// through its policy, and views of the ARGB4444 policy that make those loops
// store what an ARGB4444 destination needs. Every store goes through the
// destination's own policy, so a loop writes pixels of the destination's
// width and nothing wider.
//
// The views change only what a policy reads or stores; addressing stays that
// of the policy they wrap.
#ifndef ZELM_BITMAPARGB4444_POLICIES_H
#define ZELM_BITMAPARGB4444_POLICIES_H

#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_RotBlit.h"
#include "Zelm_StretchBlit.h"

namespace ZelmSmallFormat {

// The 32-bit dispatch's short names of the pixel-access policies.
using ZelmBitmap32::A32;
using ZelmBitmap32::A4444;
using ZelmBitmap32::A565;
using ZelmBitmap32::A_RGB32;
using ZelmBitmap32::AA8;

// The loops from a source read through tSrc (and an alpha bitmap read
// through tAlpha) into a destination written through tDst; every policy
// brings its own pixel and pointer types.
template <class tSrc, class tDst>
using BlitFrom =
    Zelm_Blit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tDst::Pixel, typename tDst::Offset, tDst>;
template <class tSrc, class tAlpha, class tDst>
using AlphaBlitFrom =
    Zelm_AlphaBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tAlpha::Pixel, typename tAlpha::Offset,
                   tAlpha, typename tDst::Pixel, typename tDst::Offset, tDst>;
template <class tSrc, class tDst>
using StretchFrom = Zelm_StretchBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tDst::Pixel,
                                     typename tDst::Offset, tDst>;
template <class tSrc, class tAlpha, class tDst>
using StretchAlphaFrom =
    Zelm_StretchBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tDst::Pixel,
                          typename tDst::Offset, tDst, typename tAlpha::Pixel, typename tAlpha::Offset, tAlpha>;
template <class tSrc, class tDst>
using RotFrom =
    Zelm_RotBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tDst::Pixel, typename tDst::Offset, tDst>;
template <class tSrc, class tAlpha, class tDst>
using RotAlphaFrom =
    Zelm_RotBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tDst::Pixel, typename tDst::Offset,
                      tDst, typename tAlpha::Pixel, typename tAlpha::Offset, tAlpha>;

// The ARGB4444 policy as the destination of the 32-bit colour mixes (fills,
// colour blits, alpha blits): the destination enters with its real alpha,
// so the result's alpha is the colour's weight over the alpha the pixel had.
// A glyph drawn on a transparent layer leaves it translucent around the ink
// instead of making its whole box opaque.
class ZelmARGB4444_RealAlpha : public Zelm_PixelARGB4444_Access {
 public:
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelARGB4444 p) {
    return (static_cast<Zov_UInt>(AlphaFromPixel(p)) << 24) |
           (Zelm_PixelARGB4444_Access::ColorARGB32FromPixel(p) & 0x00FFFFFFu);
  }
};

// The ARGB4444 policy whose plain blend takes the source pixel's own alpha
// into account (MixLinearSrcAlpha): same-format stretches below global
// alpha 255 compose the source like the unscaled blits do.
class ZelmARGB4444_SrcAlphaBlend : public Zelm_PixelARGB4444_Access {
 public:
  static inline void BlendPixel(Zelm_OffsetARGB4444 kOffset, Zelm_PixelARGB4444 px, Zov_UByte ubAlpha) {
    *kOffset = MixLinearSrcAlpha(*kOffset, px, ubAlpha);
  }
};

// The ARGB4444 destination of the unscaled converting blit, storing pixels
// of a source read through tSrc: opaque at global alpha 255 (the source's
// alpha is not used), below it the narrowed colour with the source's alpha
// composed over the destination (MixLinearSrcAlpha).
template <class tSrc>
class ZelmARGB4444_From : public Zelm_PixelARGB4444_Access {
 public:
  typedef typename tSrc::Pixel SourcePixel;
  static inline Zelm_PixelARGB4444 Opaque(SourcePixel s) {
    return PixelFromRGB(tSrc::RedFromPixel(s), tSrc::GreenFromPixel(s), tSrc::BlueFromPixel(s));
  }
  static inline void PutPixel(Zelm_OffsetARGB4444 kOffset, SourcePixel s) { *kOffset = Opaque(s); }
  static inline void BlendPixelSrcAlpha(Zelm_OffsetARGB4444 kOffset, SourcePixel s, Zov_UByte ubAlpha) {
    *kOffset = MixLinearSrcAlpha(*kOffset, ColorAndAlphaToPixel(Opaque(s), tSrc::AlphaFromPixel(s)), ubAlpha);
  }
};

// An alpha bitmap that is opaque everywhere, for sources without alpha whose
// loops take one: it walks the addresses of the bitmap it is given (the
// source itself) and reads none of its memory.
template <class tBase>
class OpaqueMask : public tBase {
 public:
  typedef typename tBase::Pixel Pixel;
  static inline Zov_UInt GetPixel(const Pixel*) { return 0xFFFFFFFFu; }
  static inline Zov_UInt Blend4(const Zelm_Bitmap*, const Pixel*, Zov_UByte, Zov_UByte) { return 0xFFFFFFFFu; }
  static inline Zov_UByte AlphaFromPixel(Zov_UInt) { return 255; }
};

// Calls fn with the policy that reads an alpha (or coverage) bitmap of type
// uiMask in its own format: the alpha byte of ARGB32 words, A8 bytes, and
// with b4444 the alpha nibble of ARGB4444 pixels. Any other type calls
// nothing.
template <class tFn>
inline void WithMask(Zov_UInt uiMask, tFn&& fn, bool b4444 = false) {
  if (uiMask == Zelm::BM_ARGB32)
    fn(A32());
  else if (uiMask == Zelm::BM_ALPHA8)
    fn(AA8());
  else if (b4444 && uiMask == Zelm::BM_ARGB4444)
    fn(A4444());
}

// Calls fn(source policy, alpha policy) for an image source of type uiType
// (ARGB32, A8 or RGB32, read through its own policy) under an alpha bitmap
// of type uiMask read in its own format (see WithMask). Any other pair calls
// nothing.
template <class tFn>
inline void WithImageAndMask(Zov_UInt uiType, Zov_UInt uiMask, tFn&& fn) {
  auto kWith = [&](auto kSource) { WithMask(uiMask, [&](auto kMask) { fn(kSource, kMask); }); };
  switch (uiType) {
    case Zelm::BM_ARGB32:
      kWith(A32());
      break;
    case Zelm::BM_ALPHA8:
      kWith(AA8());
      break;
    case Zelm::BM_RGB32:
      kWith(A_RGB32());
      break;
    default:
      break;
  }
}

}  // namespace ZelmSmallFormat

#endif
