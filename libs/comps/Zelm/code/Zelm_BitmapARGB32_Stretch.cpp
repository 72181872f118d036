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
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_StretchBlit.h"

namespace {

using namespace ZelmBitmap32;

}  // namespace

void Zelm_BitmapARGB32::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                    Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                                    Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources are magnified by whole multiples of their size.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A32>(this, pkSource, false, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  // ARGB4444 and the other formats have no loop here.
  if (pkSource->m_uiType == Zelm::BM_ARGB4444 || !ZelmBitmap32_Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  // The keyed bilinear paths differ from the plain ones (see the cases).
  const bool bKeyedFilter = (ulFlags & BLIT_COLORKEY) != 0 &&
                            Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight);
#define ZELM_ARGS \
  pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      StretchFrom<A_RGB32, A32>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      // Copied (alpha included) when opaque; blended through its own alpha
      // otherwise. Keyed and filtered, the mix is composed through its own
      // alpha also at global alpha 255.
      if (bKeyedFilter)
        StretchFrom<A32, ZelmBitmap32_KeyedFilterBlend<ZelmBitmap32_SrcAlphaBlend>>::StretchBlit_Int(ZELM_ARGS);
      else
        StretchFrom<A32, ZelmBitmap32_SrcAlphaBlend>::StretchBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      // Opaque grey unfiltered; filtered, a grey whose alpha is its level,
      // composed through that alpha below global alpha 255, or (keyed) mixed
      // by the global alpha alone.
      if (bKeyedFilter)
        WideStretchFrom<ZelmBitmap32_WideSource<AA8, true>, ZelmBitmap32_KeyedFilterMix<A32>>::StretchBlit_Int(
            ZELM_ARGS);
      else
        WideStretchFrom<ZelmBitmap32_WideSource<AA8, true>, A32>::StretchBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      StretchFrom<A565, A32>::StretchBlit_RGB(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // As A8: opaque grey unfiltered, grey with its level as alpha filtered.
      WideStretchFrom<ZelmBitmap32_WideSource<A52, true>, A32>::StretchBlit_Int(ZELM_ARGS);
      break;
#endif
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                         Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                         Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A32>(this, pkSource, true, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  if (uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8 && !ZelmBitmap32_IsA5_2(uiMask)) return;
  if (!ZelmBitmap32_Readable(pkSource) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS                                                                                              \
  pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, \
      ubAlpha
  switch (uiType) {
    case Zelm::BM_ARGB32:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<A32, decltype(kMask), A32>::StretchBlit_IntAlpha(ZELM_ARGS);
      });
      break;
    case Zelm::BM_ALPHA8:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<AA8, decltype(kMask), A32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      });
      break;
    case Zelm::BM_RGB32:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<A_RGB32, decltype(kMask), A32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // Through an A5_2 (or no), A8 or ARGB32 alpha bitmap: the last drawn
      // as the unscaled and rotated masked blits draw it.
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<A52, decltype(kMask), A32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      });
      break;
#endif
    default:
      // RGB565 and ARGB4444 have no alpha loop here.
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                         Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS \
  pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol, ulFlags, ubAlpha
  if (ZelmBitmap32_IsA5_2(pkAlpha->m_uiType)) {
    StretchFrom<A52, A32>::StretchBlit_IntCol(ZELM_ARGS);
  } else if (pkAlpha->m_uiType == Zelm::BM_ALPHA8 || pkAlpha->m_uiType == Zelm::BM_ARGB32) {
    // Filtered at global alpha 255 the colour's own alpha scales the
    // coverage (the colour is composed through it).
    const bool bComposed = ubAlpha == 255 && Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight);
    if (pkAlpha->m_uiType == Zelm::BM_ALPHA8) {
      if (bComposed)
        StretchFrom<AA8, ZelmBitmap32_SrcAlphaBlend>::StretchBlit_IntCol(ZELM_ARGS);
      else
        StretchFrom<AA8, A32>::StretchBlit_IntCol(ZELM_ARGS);
    } else if (bComposed) {
      StretchFrom<A32, ZelmBitmap32_SrcAlphaBlend>::StretchBlit_IntCol(ZELM_ARGS);
    } else {
      StretchFrom<A32, A32>::StretchBlit_IntCol(ZELM_ARGS);
    }
  }
#undef ZELM_ARGS
}
