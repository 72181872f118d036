// What the blit dispatch of the two 32-bit bitmaps (ARGB32 and RGB32) shares:
// views of the existing pixel-access policies that make the shared loop
// templates store what a 32-bit destination needs, the preparation of an
// unscaled blit (clipping and the checks of every bitmap a loop will read),
// and the test whether the firmware's optimised loops may take a call.
//
// The views change only what a policy reads or stores; addressing stays that
// of the policy they wrap, so every loop walks the memory exactly as it would
// with the plain policy.
#ifndef ZELM_BITMAPARGB32_POLICIES_H
#define ZELM_BITMAPARGB32_POLICIES_H

#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelA5_2_Access.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RGB565Loops.h"
#include "Zelm_RenderState.h"
#include "Zelm_RotBlit.h"
#include "Zelm_StretchBlit.h"

// A source read as full 0xAARRGGBB words: the channels of tBase widened to
// 8 bits and its alpha (255 for formats without one) in the top byte. With
// tpl_bOpaqueNearest the unfiltered read reports alpha 255 (loops that
// ignore a source alpha when they do not filter); the bilinear reads always
// carry the mixed alpha. The colour-key value is tBase's own (the 8-bit grey,
// the 12-bit ARGB4444 colour, the 24-bit colour).
template <class tBase, bool tpl_bOpaqueNearest>
class ZelmBitmap32_WideSource {
 public:
  typedef typename tBase::Pixel Pixel;
  typedef typename tBase::Offset Offset;

  static inline Zov_UInt Wide(Zov_UInt p) {
    const Pixel px = static_cast<Pixel>(p);
    return (static_cast<Zov_UInt>(tBase::AlphaFromPixel(px)) << 24) |
           (static_cast<Zov_UInt>(tBase::RedFromPixel(px)) << 16) |
           (static_cast<Zov_UInt>(tBase::GreenFromPixel(px)) << 8) | static_cast<Zov_UInt>(tBase::BlueFromPixel(px));
  }

  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Offset& rkOffset) {
    tBase::GetOffset(pkBitmap, x, y, rkOffset);
  }
  static inline void AddOffset(const Zelm_Bitmap* pkBitmap, Offset kOffset, Zov_Int dx, Zov_Int dy, Offset& rkResult) {
    tBase::AddOffset(pkBitmap, kOffset, dx, dy, rkResult);
  }
  static inline void IncX(const Zelm_Bitmap* pkBitmap, Offset& rkOffset) { tBase::IncX(pkBitmap, rkOffset); }
  static inline void IncY(const Zelm_Bitmap* pkBitmap, Offset& rkOffset) { tBase::IncY(pkBitmap, rkOffset); }

  static inline Zov_UInt GetPixel(const Pixel* kOffset) {
    const Zov_UInt w = Wide(tBase::GetPixel(kOffset));
    return tpl_bOpaqueNearest ? (w | 0xFF000000u) : w;
  }
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* kOffset, Zov_UByte ubX, Zov_UByte ubY) {
    return Wide(tBase::Blend4(pkBitmap, kOffset, ubX, ubY));
  }
  typedef typename ZelmStretch_KeyPixel<decltype(&tBase::ColorKeyTest4)>::type KeyPixel;
  static inline Zov_UInt MixBilinear(KeyPixel p1, KeyPixel p2, KeyPixel p3, KeyPixel p4, Zov_UByte ubX, Zov_UByte ubY) {
    return Wide(tBase::MixBilinear(static_cast<Pixel>(p1), static_cast<Pixel>(p2), static_cast<Pixel>(p3),
                                   static_cast<Pixel>(p4), ubX, ubY));
  }
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Pixel* kOffset, Zelm_Color cKey, KeyPixel& p1,
                                   KeyPixel& p2, KeyPixel& p3, KeyPixel& p4) {
    return tBase::ColorKeyTest4(pkBitmap, kOffset, cKey, p1, p2, p3, p4);
  }
  // The colour-key value of a widened word: narrowed back to tBase (exact,
  // as the widening repeats the high bits).
  static inline Zelm_Color PixelToColor(Zov_UInt w) {
    return static_cast<Zelm_Color>(tBase::PixelToColor(static_cast<Pixel>(tBase::PixelFromColorARGB32(w))));
  }
  static inline Zov_UInt AlphaFromPixel(Zov_UInt w) { return w >> 24; }
};

// The alpha byte of ARGB32 words as a one-byte coverage (for the loops that
// take the coverage from the low byte of a sample).
class ZelmBitmap32_ARGB32AlphaOnly {
 public:
  typedef Zelm_PixelARGB32 Pixel;
  typedef Zelm_OffsetARGB32 Offset;
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int x, Zov_Int y, Offset& rkOffset) {
    Zelm_PixelARGB32_Access::GetOffset(pkBitmap, x, y, rkOffset);
  }
  static inline Zov_UInt GetPixel(const Pixel* kOffset) { return *kOffset >> 24; }
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* kOffset, Zov_UByte ubX, Zov_UByte ubY) {
    return Zelm_PixelARGB32_Access::Blend4(pkBitmap, kOffset, ubX, ubY) >> 24;
  }
};

// An ARGB32 word store into a 32-bit destination whose plain writes are
// opaque: PutPixel sets the top byte to 255. With tpl_bOpaqueDest the
// destination's top byte is no alpha (an RGB32 bitmap run with ARGB32
// arithmetic): the blends read it as 255, so their results are opaque too.
// Converted colours are opaque ARGB32 words; colour words pass unchanged.
template <bool tpl_bOpaqueDest>
class ZelmBitmap32_OpaqueStore : public Zelm_PixelARGB32_Access {
 public:
  static inline Zelm_PixelARGB32 Dest(Zelm_PixelARGB32 d) { return tpl_bOpaqueDest ? (d | 0xFF000000u) : d; }
  static inline void PutPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 p) { *kOffset = p | 0xFF000000u; }
  static inline void BlendPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s, Zov_UByte a) {
    *kOffset = MixLinear(Dest(*kOffset), s, a);
  }
  static inline void BlendPixelSrcAlpha(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s, Zov_UByte a) {
    *kOffset = MixLinearSrcAlpha(Dest(*kOffset), s, a);
  }
  static inline Zelm_ColorARGB32 ColorARGB32FromPixel(Zelm_PixelARGB32 p) { return Dest(p); }
};

// The ARGB32 policy whose plain blend takes the source's alpha into account
// (MixLinearSrcAlpha): the translucent unfiltered stretch of an ARGB32 source
// composites it like the filtered one.
class ZelmBitmap32_SrcAlphaBlend : public Zelm_PixelARGB32_Access {
 public:
  static inline void BlendPixel(Zelm_OffsetARGB32 kOffset, Zelm_PixelARGB32 s, Zov_UByte a) {
    *kOffset = MixLinearSrcAlpha(*kOffset, s, a);
  }
};
// Its opaque filtered stretch stores the ARGB32 source's bilinear mixes.
template <>
struct Zelm_RowLoops<Zelm_PixelARGB32_Access, ZelmBitmap32_SrcAlphaBlend> : Zelm_NoRowLoops {
  static constexpr bool BILINEAR_ROWS = true;
  static void BilinearColumns(Zelm_PixelARGB32* pH, const Zelm_PixelARGB32* pRow, const int32_t* pOx,
                              const uint8_t* pFx, size_t n, const Zelm_PixelARGB32* pLast) {
    ZelmARGB32Rows::BilinearColumns(ZelmARGB32Rows::Words(pH), ZelmARGB32Rows::Words(pRow), pOx, pFx, n,
                                    ZelmARGB32Rows::Words(pLast));
  }
  static void BilinearRows(Zelm_PixelARGB32* pD, const Zelm_PixelARGB32* pTop, const Zelm_PixelARGB32* pBottom,
                           size_t n, uint8_t fy) {
    ZelmARGB32Rows::BilinearRows(ZelmARGB32Rows::Words(pD), ZelmARGB32Rows::Words(pTop),
                                 ZelmARGB32Rows::Words(pBottom), n, fy);
  }
};

// The RGB32 policy whose colour words (fills, colour blits) are stored as
// they come, top byte included, and whose mixes of a colour word read the
// stored pixel as opaque: what the fills and colour blits into RGB32 store.
class ZelmBitmap32_RGB32ColourWords : public Zelm_PixelRGB32_Access {
 public:
  static inline Zelm_PixelRGB32 PixelFromColorARGB32(Zelm_ColorARGB32 c) { return c; }
};
// Its colour blits and translucent fills read the stored pixel as opaque.
template <>
struct Zelm_RowLoops<Zelm_PixelA8_Access, ZelmBitmap32_RGB32ColourWords> : ZelmARGB32Rows::ColourRows<true> {};
template <>
struct Zelm_RowLoops<ZelmBitmap32_RGB32ColourWords, ZelmBitmap32_RGB32ColourWords>
    : Zelm_NoRowLoops, ZelmARGB32Rows::FillBlendRow<true> {
  using ZelmARGB32Rows::FillBlendRow<true>::FILL_BLEND;
};

// The destination views of the keyed and colour paths whose arithmetic
// differs from the plain ones. The dispatch picks them only for the calls
// that need them, so the other paths keep their loops unchanged.

// tBase whose plain store mixes at full weight: the keyed bilinear stretch
// of a source in the destination's own layout composes the mix of the four
// neighbours over the destination (the blend of the translucent path at
// weight 255) instead of storing it.
template <class tBase>
class ZelmBitmap32_KeyedFilterBlend : public tBase {
 public:
  static inline void PutPixel(typename tBase::Offset kOffset, typename tBase::Pixel p) {
    tBase::BlendPixelSrcAlpha(kOffset, p, 255);
  }
};

// tBase whose translucent store of a converted sample ignores the sample's
// alpha (MixLinear): the keyed bilinear stretch of a source converted
// through its channels blends the mix by the global alpha alone.
template <class tBase>
class ZelmBitmap32_KeyedFilterMix : public tBase {
 public:
  static inline void BlendPixelSrcAlpha(typename tBase::Offset kOffset, typename tBase::Pixel p, Zov_UByte a) {
    tBase::BlendPixel(kOffset, p, a);
  }
};

// The RGB32 policy storing a keyed sample's colour without the source's top
// byte: the keyed rotated copy of an RGB32 source writes the 24-bit colour.
class ZelmBitmap32_RGB32ColourOnly : public Zelm_PixelRGB32_Access {
 public:
  static inline void PutPixel(Zelm_OffsetRGB32 kOffset, Zelm_PixelRGB32 p) { *kOffset = p & 0x00FFFFFFu; }
};

// An RGB565 source whose opaque colour keeps greys grey (the policy's
// ColorARGB32FromPixel): the masked unscaled blit into RGB32 at global alpha
// 255 mixes that colour in.
class ZelmBitmap32_RGB565GreyKept : public Zelm_PixelRGB565_Access {
 public:
  static inline Zelm_ColorARGB32 OpaqueColour(Pixel p) { return ColorARGB32FromPixel(p); }
};

// --- The loop instances of the dispatch -------------------------------------

// The short names the 32-bit dispatch gives the pixel-access policies, and
// the shared loops instanced for a destination of 32-bit words (ARGB32 and
// RGB32 share the layout) written through policy tDst. tSrc (and tAlpha)
// read their bitmaps in their own pixel type; the Wide forms read whole
// 32-bit words, for the ZelmBitmap32_WideSource views.
namespace ZelmBitmap32 {

typedef Zelm_PixelARGB32_Access A32;
typedef Zelm_PixelRGB32_Access A_RGB32;
typedef Zelm_PixelA8_Access AA8;
typedef Zelm_PixelRGB565_Access A565;
typedef Zelm_PixelARGB4444_Access A4444;
// Two-colour coverage bytes read as their decoded values.
typedef Zelm_PixelA5_2_Decoded A52;

template <class tSrc, class tDst>
using BlitFrom =
    Zelm_Blit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tDst>
using WideBlitFrom = Zelm_Blit<Zov_UInt, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tAlpha, class tDst>
using AlphaBlitFrom = Zelm_AlphaBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tAlpha::Pixel,
                                     typename tAlpha::Offset, tAlpha, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tAlpha, class tDst>
using WideAlphaBlitFrom = Zelm_AlphaBlit<Zov_UInt, typename tSrc::Offset, tSrc, typename tAlpha::Pixel,
                                         typename tAlpha::Offset, tAlpha, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tDst>
using StretchFrom =
    Zelm_StretchBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tDst>
using WideStretchFrom =
    Zelm_StretchBlit<Zov_UInt, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tAlpha, class tDst>
using StretchAlphaFrom = Zelm_StretchBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32,
                                               Zelm_OffsetARGB32, tDst, typename tAlpha::Pixel,
                                               typename tAlpha::Offset, tAlpha>;
template <class tSrc, class tDst>
using RotFrom =
    Zelm_RotBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tAlpha, class tDst>
using RotAlphaFrom = Zelm_RotBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32,
                                       Zelm_OffsetARGB32, tDst, typename tAlpha::Pixel, typename tAlpha::Offset,
                                       tAlpha>;

// Calls fn with the policy that reads an alpha bitmap of type uiMask: the
// alpha bytes of ARGB32 words, or A8 bytes. Any other type calls nothing.
template <class tFn>
inline void WithMask(Zov_UInt uiMask, tFn&& fn) {
  if (uiMask == Zelm::BM_ARGB32)
    fn(A32());
  else if (uiMask == Zelm::BM_ALPHA8)
    fn(AA8());
}

// WithMask, and (desktop build) an A5_2 alpha bitmap read as its decoded
// values.
template <class tFn>
inline void WithMaskOrA5_2(Zov_UInt uiMask, tFn&& fn) {
#ifdef ONDRIVEL_DESKTOP
  if (uiMask == Zelm::BM_ALPHA5_2) {
    fn(A52());
    return;
  }
#endif
  WithMask(uiMask, fn);
}

}  // namespace ZelmBitmap32

// --- Preparation of unscaled blits ------------------------------------------

// Whether a type is the A5_2 format, which only the desktop build reads.
inline bool ZelmBitmap32_IsA5_2(Zov_UInt uiType) {
#ifdef ONDRIVEL_DESKTOP
  return uiType == Zelm::BM_ALPHA5_2;
#else
  (void)uiType;
  return false;
#endif
}

// Bytes a pixel of a format the 32-bit loops read through its own policy;
// 0 for the formats they do not read (run-length images, RGB555, A1, and
// A5_2 outside the desktop build).
inline Zov_UInt ZelmBitmap32_SourceBytes(Zov_UInt uiType) {
  return ZelmRGB565_SourceBytes(uiType);
}

// Whether the rectangle lies inside pkBitmap, read uiBytes a pixel.
inline bool ZelmBitmap32_Inside(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytes, int64_t lX, int64_t lY, uint64_t ulW,
                                uint64_t ulH) {
  if (!pkBitmap || uiBytes == 0) return false;
  uint64_t ulCols = pkBitmap->m_uiPitch / uiBytes;
  if (ulCols > pkBitmap->m_uiWidth) ulCols = pkBitmap->m_uiWidth;
  return lX >= 0 && lY >= 0 && static_cast<uint64_t>(lX) + ulW <= ulCols &&
         static_cast<uint64_t>(lY) + ulH <= pkBitmap->m_uiHeight;
}

// Clips an unscaled blit from pkSource (read uiSrcBytes a pixel) into
// pkDest (uiDstBytes a pixel; the other formats' dispatch passes its own).
// BLIT_NOCLIP skips the clip rectangle only when the whole area lies
// inside both bitmaps; otherwise the request is clipped like any other. The
// result always lies inside both bitmaps' memory. False when nothing is left.
inline bool ZelmBitmap32_PrepareBlit(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, Zov_UInt uiSrcBytes,
                                     Zov_Flag ulFlags, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight, Zov_UInt& ruiSrcX,
                                     Zov_UInt& ruiSrcY, Zov_Int& riDstX, Zov_Int& riDstY, Zov_UInt uiDstBytes = 4) {
  if (!pkSource || !pkSource->m_pkData || uiSrcBytes == 0 || !ZelmFormat_CanWrite(pkDest)) return false;
  const bool bNoClip = (ulFlags & Zelm_Bitmap::BLIT_NOCLIP) != 0 &&
                       ZelmBitmap32_Inside(pkSource, uiSrcBytes, ruiSrcX, ruiSrcY, ruiWidth, ruiHeight) &&
                       ZelmBitmap32_Inside(pkDest, uiDstBytes, riDstX, riDstY, ruiWidth, ruiHeight);
  if (!bNoClip && !pkDest->ClipBlitrect(pkSource, ruiWidth, ruiHeight, ruiSrcX, ruiSrcY, riDstX, riDstY)) return false;
  if (!ZelmBlit_ClipToBounds(pkSource, pkDest, ruiWidth, ruiHeight, ruiSrcX, ruiSrcY, riDstX, riDstY)) return false;
  return ZelmBlit_ClipToReadable(pkSource, uiSrcBytes, ruiSrcX, ruiSrcY, ruiWidth, ruiHeight);
}

// The same for a fill rectangle of pkDest.
inline bool ZelmBitmap32_PrepareFill(Zelm_Bitmap* pkDest, Zov_Flag ulFlags, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight,
                                     Zov_Int& riX, Zov_Int& riY, Zov_UInt uiDstBytes = 4) {
  if (!ZelmFormat_CanWrite(pkDest)) return false;
  const bool bNoClip = (ulFlags & Zelm_Bitmap::BLIT_NOCLIP) != 0 &&
                       ZelmBitmap32_Inside(pkDest, uiDstBytes, riX, riY, ruiWidth, ruiHeight);
  if (!bNoClip && !pkDest->ClipFillrect(ruiWidth, ruiHeight, riX, riY)) return false;
  // The clip rectangle may reach past the pixels (a bitmap made smaller
  // than its clip rectangle): the fill stays on the pixels.
  return Zelm_ClampToPixels(pkDest, ruiWidth, ruiHeight, riX, riY);
}

// The firmware's optimised loops may take a call into pkDest: its screen's
// render state OPTIMIZED_BLIT selects them and no colour key is asked for.
inline bool ZelmBitmap32_TableAllowed(const Zelm_Bitmap* pkDest, Zov_Flag ulFlags) {
  if (ulFlags & Zelm_Bitmap::BLIT_COLORKEY) return false;
  return pkDest->GetState(Zelm_RenderState::OPTIMIZED_BLIT).uiValue == Zelm_RenderState::OB_NEON;
}

// The loop table's plain 32-bit row copy and colour fill (both store exactly
// what the template copies store). False when the table cannot take the
// call (desktop build, table not filled, a bitmap copied onto itself): the
// caller then runs its template loop.
bool ZelmBitmap32_TableCopy(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight,
                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY);
bool ZelmBitmap32_TableFill(Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX, Zov_Int iY,
                            Zov_UInt uiColor);

// Whether the pixel memory of a bitmap a loop reads uiBytes a pixel holds
// whole rows of its width (run-length images and 1-bit bitmaps do not).
inline bool ZelmBitmap32_ReadableAs(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytes) {
  if (!pkBitmap || !pkBitmap->m_pkData || uiBytes == 0) return false;
  switch (pkBitmap->m_uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
    case Zelm::BM_ALPHA8:
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
#endif
      break;
    default:
      return false;
  }
  return static_cast<uint64_t>(pkBitmap->m_uiWidth) * uiBytes <= pkBitmap->m_uiPitch;
}

// A source (or alpha bitmap) the loops can read through its own policy.
inline bool ZelmBitmap32_Readable(const Zelm_Bitmap* pkBitmap) {
  return pkBitmap && ZelmBitmap32_ReadableAs(pkBitmap, ZelmBitmap32_SourceBytes(pkBitmap->m_uiType));
}

// Source positions arrive unsigned; one beyond the signed range becomes
// negative and is refused with the rest of the geometry.
inline Zov_Int ZelmBitmap32_Pos(Zov_UInt uiValue) { return static_cast<Zov_Int>(uiValue); }

// The fill of a prepared rectangle by the loop table, where the table may
// take it and stores what the template loop would: a copy (an opaque colour,
// or the transparent colour that punches a hole with BLIT_COPY_ONLY_ALPHA).
// Translucent colours blend on the template loop (the table would copy them
// under that flag). False when the caller's template loop must fill.
inline bool ZelmBitmap32_TableFillCopy(Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX,
                                       Zov_Int iY, Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  const Zov_UInt a = clColor >> 24;
  const bool bCopy = a == 255 || (a == 0 && (ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA));
  return bCopy && ZelmBitmap32_TableAllowed(pkDest, ulFlags) &&
         ZelmBitmap32_TableFill(pkDest, uiWidth, uiHeight, iX, iY, clColor);
}

// The rotated colour blit of both 32-bit bitmaps into pkDest through tDst:
// the coverage is an A8 bitmap, the alpha of an ARGB32 one or (desktop
// build) the decoded values of an A5_2 one.
template <class tDst>
void ZelmBitmap32_RotBlitColor(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight,
                               Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                               Zelm_ColorARGB32 cCol, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                               Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                   \
  pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  if (ZelmBitmap32_IsA5_2(pkSource->m_uiType))
    ZelmBitmap32::RotFrom<ZelmBitmap32::A52, tDst>::RotBlit_IntCol(ZELM_ARGS);
  else if (pkSource->m_uiType == Zelm::BM_ALPHA8)
    ZelmBitmap32::RotFrom<ZelmBitmap32::AA8, tDst>::RotBlit_IntCol(ZELM_ARGS);
  else if (pkSource->m_uiType == Zelm::BM_ARGB32)
    ZelmBitmap32::RotFrom<ZelmBitmap32_ARGB32AlphaOnly, tDst>::RotBlit_IntCol(ZELM_ARGS);
#undef ZELM_ARGS
}

#endif
