// The stretched blits of the RGB32 bitmap, through the shared stretch loops
// (Zelm_StretchBlit.h). RGB565 and ARGB4444 sources and ARGB4444 coverage
// run loops with ARGB32 arithmetic on the RGB32 buffer: they write 255 into
// the top byte of opaque converted pixels and otherwise the ARGB32 alpha
// result (reading the stored top byte as alpha). Loops with RGB32
// arithmetic write 0 there, except the unfiltered opaque copy of an RGB32
// source, which keeps the source's top byte.
//
// As for ARGB32, the firmware's optimised stretch loops are not used; the
// template loops are the reference.
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_StretchBlit.h"

namespace {

using namespace ZelmBitmap32;

}  // namespace

void Zelm_BitmapRGB32::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                   Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                   Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                                   Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources are magnified by whole multiples of their size.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A_RGB32>(this, pkSource, false, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  // RGB555 and A1 have no loop.
  if (!ZelmBitmap32_Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS \
  pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey
  // The keyed bilinear paths differ from the plain ones (see the cases).
  const bool bKeyedFilter = (ulFlags & BLIT_COLORKEY) != 0 &&
                            Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight);
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      // Keyed and filtered, the mix is blended in at weight 255 (127/128 of
      // the way) also at global alpha 255.
      if (bKeyedFilter)
        StretchFrom<A_RGB32, ZelmBitmap32_KeyedFilterBlend<A_RGB32>>::StretchBlit_Int(ZELM_ARGS);
      else
        StretchFrom<A_RGB32, A_RGB32>::StretchBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      // The source's colour; its alpha is not applied.
      StretchFrom<A32, A_RGB32>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      StretchFrom<AA8, A_RGB32>::StretchBlit_RGB(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      StretchFrom<A52, A_RGB32>::StretchBlit_RGB(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_RGB565:
      StretchFrom<A565, A32>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      // Opaque colour unfiltered; filtered, the mixed alpha is kept (below
      // global alpha 255 composed through it, or, keyed, mixed by the global
      // alpha alone).
      if (bKeyedFilter)
        WideStretchFrom<ZelmBitmap32_WideSource<A4444, true>, ZelmBitmap32_KeyedFilterMix<A32>>::StretchBlit_Int(
            ZELM_ARGS);
      else
        WideStretchFrom<ZelmBitmap32_WideSource<A4444, true>, A32>::StretchBlit_Int(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB32::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                        Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                        Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                        Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A_RGB32>(this, pkSource, true, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  // An A5_2 source reads its mask as bytes and is no mask of its own: it
  // draws nothing without one.
  if (!pkAlpha && ZelmBitmap32_IsA5_2(pkSource->m_uiType)) return;
  if (!pkAlpha) pkAlpha = pkSource;
  if (!ZelmBitmap32_Readable(pkSource) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  const bool bMask8 = uiMask == Zelm::BM_ALPHA8;
#define ZELM_ARGS                                                                                              \
  pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, \
      ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<A_RGB32, decltype(kMask), A_RGB32>::StretchBlit_IntAlpha(ZELM_ARGS);
      });
      break;
    case Zelm::BM_ARGB32:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        StretchAlphaFrom<A32, decltype(kMask), A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The mask's raw bytes, an A5_2 mask not decoded.
      if (bMask8 || uiMask == Zelm::BM_ALPHA5_2) StretchAlphaFrom<A52, AA8, A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_ALPHA8:
      if (bMask8) StretchAlphaFrom<AA8, AA8, A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      if (bMask8) StretchAlphaFrom<A565, AA8, A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      if (uiMask == Zelm::BM_ARGB4444)
        StretchAlphaFrom<A4444, A4444, A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      else if (bMask8)
        StretchAlphaFrom<A4444, AA8, A_RGB32>::StretchBlit_RGBAlpha(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB32::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                        Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                        Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags,
                                        Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS \
  pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol, ulFlags, ubAlpha
  switch (pkAlpha->m_uiType) {
    case Zelm::BM_ALPHA8:
      StretchFrom<AA8, A_RGB32>::StretchBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      StretchFrom<A32, A_RGB32>::StretchBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      // ARGB32 arithmetic: filtered at global alpha 255 the colour's own
      // alpha scales the coverage, reading the stored top byte as alpha.
      if (ubAlpha == 255 && Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight))
        StretchFrom<A4444, ZelmBitmap32_SrcAlphaBlend>::StretchBlit_IntCol(ZELM_ARGS);
      else
        StretchFrom<A4444, A32>::StretchBlit_IntCol(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      StretchFrom<A52, A_RGB32>::StretchBlit_IntCol(ZELM_ARGS);
      break;
#endif
    default:
      break;
  }
#undef ZELM_ARGS
}
