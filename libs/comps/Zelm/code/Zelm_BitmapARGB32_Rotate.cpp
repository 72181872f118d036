// The rotated and scaled blits of the ARGB32 bitmap: the choice of the
// instance of the shared rotated-blit loops (Zelm_RotBlit.h) by the source
// (and mask) format. The loops refuse source and mask rectangles that do not
// lie inside their bitmaps; a format without an instance draws nothing.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_RotBlit.h"

namespace {

typedef Zelm_PixelARGB32_Access A32;
typedef Zelm_PixelRGB32_Access A_RGB32;
typedef Zelm_PixelA8_Access AA8;
typedef Zelm_PixelRGB565_Access A565;

template <class tSrc>
using RotFrom = Zelm_RotBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32, Zelm_OffsetARGB32, A32>;
template <class tSrc, class tAlpha>
using RotAlphaFrom = Zelm_RotBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, Zelm_PixelARGB32,
                                       Zelm_OffsetARGB32, A32, typename tAlpha::Pixel, typename tAlpha::Offset, tAlpha>;

// RGB32 samples as opaque words (their top byte is no alpha); A8 samples as
// a grey whose alpha is its level.
typedef ZelmBitmap32_WideSource<A_RGB32, false> OpaqueRGB32;
typedef ZelmBitmap32_WideSource<AA8, false> GreyWithAlpha;

}  // namespace

void Zelm_BitmapARGB32::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                                Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource || !ZelmBitmap32_ReadableAs(pkSource, ZelmBitmap32_SourceBytes(pkSource->m_uiType))) return;
#define ZELM_ARGS                                                                                                \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      if (ulFlags & BLIT_COLORKEY)
        RotFrom<OpaqueRGB32>::RotBlit_Int_CK(ZELM_ARGS, cColorKey);
      else
        RotFrom<OpaqueRGB32>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      // The source word itself, alpha included; the colour key has no effect.
      RotFrom<A32>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      RotFrom<GreyWithAlpha>::RotBlit_Int(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth,
                                     Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX,
                                     Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                     Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                     Zov_UByte ubAlpha) {
  if (!pkSource) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiMask = pkAlpha->m_uiType;
  // Only A8 and ARGB32 masks; an RGB32 or RGB565 source standing for its own
  // missing mask is neither, and draws nothing.
  if (uiMask != Zelm::BM_ALPHA8 && uiMask != Zelm::BM_ARGB32) return;
  if (!ZelmBitmap32_ReadableAs(pkSource, ZelmBitmap32_SourceBytes(pkSource->m_uiType)) ||
      !ZelmBitmap32_ReadableAs(pkAlpha, ZelmBitmap32_SourceBytes(uiMask)))
    return;
  const bool bMask32 = uiMask == Zelm::BM_ARGB32;
#define ZELM_ARGS                                                                                                   \
  pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      // Only the colour of an ARGB32 source enters (read as RGB32); its
      // alpha counts where it is its own mask.
      if (bMask32)
        RotAlphaFrom<A_RGB32, A32>::RotBlit_IntAlpha(ZELM_ARGS);
      else
        RotAlphaFrom<A_RGB32, AA8>::RotBlit_IntAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      if (bMask32)
        RotAlphaFrom<A565, A32>::RotBlit_RGBAlpha(ZELM_ARGS);
      else
        RotAlphaFrom<A565, AA8>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      if (bMask32)
        RotAlphaFrom<AA8, A32>::RotBlit_RGBAlpha(ZELM_ARGS);
      else
        RotAlphaFrom<AA8, AA8>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmBitmap32_ReadableAs(pkSource, ZelmBitmap32_SourceBytes(pkSource->m_uiType))) return;
#define ZELM_ARGS                                                                                                 \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  if (pkSource->m_uiType == Zelm::BM_ALPHA8)
    RotFrom<AA8>::RotBlit_IntCol(ZELM_ARGS);
  else if (pkSource->m_uiType == Zelm::BM_ARGB32)
    RotFrom<ZelmBitmap32_ARGB32AlphaOnly>::RotBlit_IntCol(ZELM_ARGS);
#undef ZELM_ARGS
}
