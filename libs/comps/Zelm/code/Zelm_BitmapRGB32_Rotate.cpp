// The rotated and scaled blits of the RGB32 bitmap, through the shared
// rotated-blit loops (Zelm_RotBlit.h). The RGB32 arithmetic carries no alpha
// and writes 0 into the top byte, except the unfiltered opaque unkeyed copy
// of an RGB32 source, which keeps the source word whole. ARGB4444 sources
// write through the ARGB32 arithmetic: their alpha lands in the top byte.
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_RotBlit.h"

namespace {

using namespace ZelmBitmap32;

}  // namespace

void Zelm_BitmapRGB32::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                               Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                               Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                               Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
  const bool bKey = (ulFlags & BLIT_COLORKEY) != 0;
#define ZELM_ARGS                                                                                                \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB32:
      // Keyed, the 24-bit colour is written (nearest and opaque, the
      // source's top byte is left out).
      if (bKey)
        RotFrom<A_RGB32, ZelmBitmap32_RGB32ColourOnly>::RotBlit_Int_CK(ZELM_ARGS, cColorKey);
      else
        RotFrom<A_RGB32, A_RGB32>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      // Its colour only: transparent areas are drawn in their stored colour.
      RotFrom<A32, A_RGB32>::RotBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      RotFrom<AA8, A_RGB32>::RotBlit_RGB(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The decoded grey; the colour key has no effect.
      RotFrom<A52, A_RGB32>::RotBlit_RGB(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_ARGB4444:
      // No colour-keyed loop for this source: nothing is drawn with a key.
      if (!bKey) RotFrom<ZelmBitmap32_WideSource<A4444, false>, A32>::RotBlit_Int(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB32::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                                    Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                    Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // ARGB32 and ARGB4444 sources are their own mask when none is given; the
  // others need one.
  if (!pkAlpha && (uiType == Zelm::BM_ARGB32 || uiType == Zelm::BM_ARGB4444)) pkAlpha = pkSource;
  if (!pkAlpha) return;
  const Zov_UInt uiMask = pkAlpha->m_uiType;
  // Each mask is read in the format the instance names, and only when it
  // really is a bitmap of that format: a mask of another type draws nothing
  // rather than being read with the wrong pixel size.
  if (!ZelmBitmap32_ReadableAs(pkSource, ZelmBitmap32_SourceBytes(uiType)) ||
      !ZelmBitmap32_ReadableAs(pkAlpha, ZelmBitmap32_SourceBytes(uiMask)))
    return;
  const bool bMask8 = uiMask == Zelm::BM_ALPHA8;
#define ZELM_ARGS                                                                                                   \
  pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMaskOrA5_2(uiMask, [&](auto kMask) {
        RotAlphaFrom<A_RGB32, decltype(kMask), A_RGB32>::RotBlit_RGBAlpha(ZELM_ARGS);
      });
      break;
    case Zelm::BM_ARGB32:
      WithMaskOrA5_2(uiMask,
                     [&](auto kMask) { RotAlphaFrom<A32, decltype(kMask), A_RGB32>::RotBlit_RGBAlpha(ZELM_ARGS); });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The mask's raw bytes, an A5_2 mask not decoded.
      if (bMask8 || uiMask == Zelm::BM_ALPHA5_2) RotAlphaFrom<A52, AA8, A_RGB32>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_ALPHA8:
      if (bMask8) RotAlphaFrom<AA8, AA8, A_RGB32>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      if (bMask8) RotAlphaFrom<A565, AA8, A_RGB32>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      if (uiMask == Zelm::BM_ARGB4444) RotAlphaFrom<A4444, A4444, A32>::RotBlit_RGBAlpha(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB32::RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                    Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                    Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                    Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  ZelmBitmap32_RotBlitColor<A_RGB32>(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle,
                                     ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}
