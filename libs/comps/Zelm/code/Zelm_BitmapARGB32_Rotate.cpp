// The rotated and scaled blits of the ARGB32 bitmap: the choice of the
// instance of the shared rotated-blit loops (Zelm_RotBlit.h) by the source
// (and mask) format. The loops refuse source and mask rectangles that do not
// lie inside their bitmaps; a format without an instance draws nothing.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_RotBlit.h"

namespace {

using namespace ZelmBitmap32;

// RGB32 samples as opaque words (their top byte is no alpha); A8 samples as
// a grey whose alpha is its level.
typedef ZelmBitmap32_WideSource<A_RGB32, false> OpaqueRGB32;
typedef ZelmBitmap32_WideSource<AA8, false> GreyWithAlpha;

}  // namespace

void Zelm_BitmapARGB32::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                                Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      if (ulFlags & BLIT_COLORKEY)
        RotFrom<OpaqueRGB32, A32>::RotBlit_Int_CK(ZELM_ARGS, cColorKey);
      else
        RotFrom<OpaqueRGB32, A32>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      // The source word itself, alpha included; the colour key has no effect.
      RotFrom<A32, A32>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      RotFrom<GreyWithAlpha, A32>::RotBlit_Int(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The decoded grey with its level as alpha; the colour key has no effect.
      RotFrom<ZelmBitmap32_WideSource<A52, false>, A32>::RotBlit_Int(ZELM_ARGS);
      break;
#endif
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
  if (uiMask != Zelm::BM_ALPHA8 && uiMask != Zelm::BM_ARGB32 && !ZelmBitmap32_IsA5_2(uiMask)) return;
  if (!ZelmBitmap32_Readable(pkSource) ||
      !ZelmBitmap32_ReadableAs(pkAlpha, ZelmBitmap32_SourceBytes(uiMask)))
    return;
#define ZELM_ARGS                                                                                                   \
  pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      // Only the colour of an ARGB32 source enters (read as RGB32); its
      // alpha counts where it is its own mask.
      WithMaskOrA5_2(uiMask,
                     [&](auto kMask) { RotAlphaFrom<A_RGB32, decltype(kMask), A32>::RotBlit_IntAlpha(ZELM_ARGS); });
      break;
    case Zelm::BM_RGB565:
      WithMaskOrA5_2(uiMask,
                     [&](auto kMask) { RotAlphaFrom<A565, decltype(kMask), A32>::RotBlit_RGBAlpha(ZELM_ARGS); });
      break;
    case Zelm::BM_ALPHA8:
      WithMaskOrA5_2(uiMask,
                     [&](auto kMask) { RotAlphaFrom<AA8, decltype(kMask), A32>::RotBlit_RGBAlpha(ZELM_ARGS); });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      WithMaskOrA5_2(uiMask,
                     [&](auto kMask) { RotAlphaFrom<A52, decltype(kMask), A32>::RotBlit_RGBAlpha(ZELM_ARGS); });
      break;
#endif
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  ZelmBitmap32_RotBlitColor<A32>(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle,
                                 ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}
