// The stretched blits of the RGB555 bitmap: each picks, by the source's (and
// alpha map's) format, the instance of the shared stretch loops
// (Zelm_StretchBlit.h) that draws it into this format. Geometry, clipping and
// the refusal of rectangles outside the source and the map are the loops'
// (Zelm_StretchBlitParam); checked here is what they cannot see: each
// bitmap's format and that its memory holds whole rows of its pixels.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapRGB555.h"
#include "Zelm_BitmapRGB555_Policies.h"
#include "Zelm_StretchBlit.h"

using namespace ZelmRGB555;

void Zelm_BitmapRGB555::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                    Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                    Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!ZelmFormat_CanWrite(this) || !Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS                                                                                                 \
  pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, \
      cColorKey
  if (pkSource->m_uiType == Zelm::BM_RGB555) {
    // The keyed bilinear sample is mixed in at the global alpha, also at
    // 255; every other path stores at 255.
    if ((ulFlags & BLIT_COLORKEY) && Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight))
      StretchFrom<A555, MixAtFull>::StretchBlit_Int(ZELM_ARGS);
    else
      StretchFrom<A555, A555>::StretchBlit_Int(ZELM_ARGS);
    return;
  }
  WithConvertedSource(pkSource->m_uiType,
                      [&](auto kSource) { StretchFrom<decltype(kSource), A555>::StretchBlit_RGB(ZELM_ARGS); });
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                         Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                         Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  // Only an A8 map is taken.
  if (!pkAlpha || pkAlpha->m_uiType != Zelm::BM_ALPHA8 || !ReadableAs(pkAlpha, 1)) return;
  if (!ZelmFormat_CanWrite(this) || !Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS                                                                                                 \
  pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, \
      ubAlpha
  if (pkSource->m_uiType == Zelm::BM_RGB555) {
    StretchAlphaFrom<A555, Clamped<AA8>, A555>::StretchBlit_IntAlpha(ZELM_ARGS);
    return;
  }
  WithConvertedSource(pkSource->m_uiType, [&](auto kSource) {
    StretchAlphaFrom<decltype(kSource), Clamped<AA8>, A555>::StretchBlit_RGBAlpha(ZELM_ARGS);
  });
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                         Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags,
                                         Zov_UByte ubAlpha) {
  if (!ZelmFormat_CanWrite(this) || !Readable(pkAlpha)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  // The coverage: the ARGB32 alpha byte, the A8 byte or the decoded A5_2
  // value; the colour is mixed in as a pixel of this format, unconverted.
#define ZELM_ARGS \
  pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, cCol, ulFlags, ubAlpha
  switch (pkAlpha->m_uiType) {
    case Zelm::BM_ARGB32:
      StretchFrom<Clamped<A32>, A555>::StretchBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      StretchFrom<Clamped<AA8>, A555>::StretchBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA5_2:
      StretchFrom<Clamped<A52>, A555>::StretchBlit_IntCol(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                          Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2,
                                          Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  // The raw coded bytes of an A8 or A5_2 bitmap.
  if (!pkAlpha || (pkAlpha->m_uiType != Zelm::BM_ALPHA8 && pkAlpha->m_uiType != Zelm::BM_ALPHA5_2)) return;
  if (!ZelmFormat_CanWrite(this) || !ReadableAs(pkAlpha, 1)) return;
  StretchFrom<AA8, A555>::StretchBlit_Int2Col(pkAlpha, this, uiSrcWidth, uiSrcHeight, ZelmBitmap32_Pos(uiSrcX),
                                              ZelmBitmap32_Pos(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY, cCol1,
                                              cCol2, ulFlags, ubAlpha);
}

#endif  // ONDRIVEL_DESKTOP
