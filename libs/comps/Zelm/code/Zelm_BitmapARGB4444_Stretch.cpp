// The stretched blits of the ARGB4444 bitmap: each picks, by the source's (and
// alpha bitmap's) format, the instance of the shared stretch loops
// (Zelm_StretchBlit.h) that draws it into this format's 16-bit pixels.
// Geometry, clipping and the refusal of rectangles outside the source are the
// loops' (Zelm_StretchBlitParam); what is checked here is what they cannot
// see: the format of each bitmap and that its memory holds whole rows of the
// pixels it is read as.
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_StretchBlit.h"

namespace {

using namespace ZelmSmallFormat;

}  // namespace

void Zelm_BitmapARGB4444::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                      Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                      Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources are magnified by whole multiples of their size.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A4444>(this, pkSource, false, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                             uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  if (!ZelmBitmap32_Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS                                                                                                 \
  pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, \
      cColorKey
  switch (pkSource->m_uiType) {
    // Other formats through red, green and blue: opaque pixels, blended by
    // the global alpha below 255.
    case Zelm::BM_RGB32:
      StretchFrom<A_RGB32, A4444>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      StretchFrom<A32, A4444>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      StretchFrom<AA8, A4444>::StretchBlit_RGB(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      StretchFrom<A52, A4444>::StretchBlit_RGB(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_RGB565:
      StretchFrom<A565, A4444>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      // Copied (alpha included) at 255; below it composed through its own
      // alpha.
      StretchFrom<A4444, ZelmARGB4444_SrcAlphaBlend>::StretchBlit_Int(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB4444::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                           Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                           Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                           Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A4444>(this, pkSource, true, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                             uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  // Alpha bitmaps are ARGB32 alpha bytes or A8 bytes, read in their own
  // format. A run-length image is no alpha bitmap: its memory holds a token
  // stream, not rows of pixels, so the pairing is refused. An RGB32 source
  // standing in for its own missing alpha bitmap has none to give.
  if (uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8 && !ZelmBitmap32_IsA5_2(uiMask)) return;
  if (!ZelmBitmap32_Readable(pkSource) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  WithImageAndMask(
      uiType, uiMask,
      [&](auto kSource, auto kMask) {
        StretchAlphaFrom<decltype(kSource), decltype(kMask), A4444>::StretchBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
            ulFlags, ubAlpha);
      },
      true);
}

void Zelm_BitmapARGB4444::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                           Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                           Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags,
                                           Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !ZelmBitmap32_Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  // The colour as this format's pixel; the coverage weights it over the
  // destination (a coverage of 0 leaves the pixel, alpha included).
  const Zelm_Color cPixel = A4444::PixelFromColorARGB32(cCol);
  WithMask(
      pkAlpha->m_uiType,
      [&](auto kCoverage) {
        StretchFrom<decltype(kCoverage), A4444>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX,
                                                                    iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                                                                    cPixel, ulFlags, ubAlpha);
      },
      false, true);
}
