// The stretched blits of the ARGB32 bitmap: each picks, by the source's (and
// alpha bitmap's) format, the instance of the shared stretch loops
// (Zelm_StretchBlit.h) that draws it. Geometry, clipping and the refusal of
// rectangles outside the source are the loops' (Zelm_StretchBlitParam); what
// is checked here is what they cannot see: the format of each bitmap and
// that its memory holds whole rows of pixels of the size it is read with.
//
// The firmware's optimised stretch loops are not used: they derive their own
// steps and round differently, so they do not store what the template loops
// store, which are the reference.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_StretchBlit.h"

namespace {

typedef Zelm_PixelARGB32_Access A32;
typedef Zelm_PixelRGB32_Access A_RGB32;
typedef Zelm_PixelA8_Access AA8;
typedef Zelm_PixelRGB565_Access A565;

template <class tSrc, class tDst = A32>
using StretchFrom =
    Zelm_StretchBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tDst = A32>
using WideStretchFrom = Zelm_StretchBlit<Zov_UInt, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, tDst>;
template <class tSrc, class tAlpha>
using StretchAlphaFrom = Zelm_StretchBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32,
                                               Zelm_OffsetARGB32, A32, typename tAlpha::Pixel,
                                               typename tAlpha::Offset, tAlpha>;

// Source positions arrive unsigned; one beyond the signed range becomes
// negative and is refused with the rest of the geometry.
inline Zov_Int Pos(Zov_UInt uiValue) { return static_cast<Zov_Int>(uiValue); }

// A source (or alpha bitmap) the loops can read through its own policy.
bool Readable(const Zelm_Bitmap* pkBitmap) {
  return pkBitmap && ZelmBitmap32_ReadableAs(pkBitmap, ZelmBitmap32_SourceBytes(pkBitmap->m_uiType));
}

}  // namespace

void Zelm_BitmapARGB32::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                    Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                                    Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources are magnified by the run-length blits once they are
  // part of this build; ARGB4444 and the other formats have no loop here.
  if (pkSource->m_uiType == Zelm::BM_ARGB4444 || !Readable(pkSource)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      StretchFrom<A_RGB32>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                            uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_ARGB32:
      // Copied (alpha included) when opaque; blended through its own alpha
      // otherwise.
      StretchFrom<A32, ZelmBitmap32_SrcAlphaBlend>::StretchBlit_Int(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX,
                                                                    iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                                                                    ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_ALPHA8:
      // Opaque grey unfiltered; filtered, a grey whose alpha is its level.
      WideStretchFrom<ZelmBitmap32_WideSource<AA8, true>>::StretchBlit_Int(pkSource, this, uiSrcWidth, uiSrcHeight,
                                                                           iSrcX, iSrcY, uiDstWidth, uiDstHeight,
                                                                           iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_RGB565:
      StretchFrom<A565>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                         uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    default:
      break;
  }
}

void Zelm_BitmapARGB32::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                         Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                         Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  if (uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8) return;
  if (!Readable(pkSource) || !Readable(pkAlpha)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  const bool bMask32 = uiMask == Zelm::BM_ARGB32;
#define ZELM_ARGS                                                                                              \
  pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, \
      ubAlpha
  switch (uiType) {
    case Zelm::BM_ARGB32:
      if (bMask32)
        StretchAlphaFrom<A32, A32>::StretchBlit_IntAlpha(ZELM_ARGS);
      else
        StretchAlphaFrom<A32, AA8>::StretchBlit_IntAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      if (bMask32)
        StretchAlphaFrom<AA8, A32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      else
        StretchAlphaFrom<AA8, AA8>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      if (bMask32)
        StretchAlphaFrom<A_RGB32, A32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      else
        StretchAlphaFrom<A_RGB32, AA8>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
    default:
      // RGB565 and ARGB4444 have no alpha loop here; run-length sources wait
      // for the run-length blits.
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                         Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !Readable(pkAlpha)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  if (pkAlpha->m_uiType == Zelm::BM_ALPHA8)
    StretchFrom<AA8>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                         uiDstHeight, iDstX, iDstY, cCol, ulFlags, ubAlpha);
  else if (pkAlpha->m_uiType == Zelm::BM_ARGB32)
    StretchFrom<A32>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                         uiDstHeight, iDstX, iDstY, cCol, ulFlags, ubAlpha);
}
