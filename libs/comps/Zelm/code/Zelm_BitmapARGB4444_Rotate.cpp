// The rotated and scaled blits of the ARGB4444 bitmap: the choice of the
// instance of the shared rotated-blit loops (Zelm_RotBlit.h) by the source
// (and mask) format, each writing this format's 16-bit pixels. The loops
// refuse source and mask rectangles that do not lie inside their bitmaps and
// hold every sample inside the source rectangle; a format without an
// instance draws nothing.
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_RotBlit.h"

namespace {

using namespace ZelmSmallFormat;

}  // namespace

void Zelm_BitmapARGB4444::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                                  Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                  Zov_UByte ubAlpha, Zelm_Color) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                   \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  // The converting loop has no colour key: the key is not used.
  switch (pkSource->m_uiType) {
    case Zelm::BM_ARGB32:
      RotFrom<A32, A4444>::RotBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      RotFrom<AA8, A4444>::RotBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      RotFrom<A_RGB32, A4444>::RotBlit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB4444::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                                       Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                       Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiMask = pkAlpha->m_uiType;
  // Only A8 and ARGB32 masks, each read in its own format; an RGB32 or RGB565
  // source standing in for its own missing mask is neither, and draws nothing.
  if (uiMask != Zelm::BM_ALPHA8 && uiMask != Zelm::BM_ARGB32) return;
  if (!ZelmBitmap32_Readable(pkSource) || !ZelmBitmap32_Readable(pkAlpha)) return;
  auto kRun = [&](auto kSource, auto kMask) {
    RotAlphaFrom<decltype(kSource), decltype(kMask), A4444>::RotBlit_RGBAlpha(
        pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY,
        vRotPosX, vRotPosY, ubAlpha);
  };
  // Only the colour of an ARGB32 source enters; its alpha counts where it is
  // its own mask.
  if (pkSource->m_uiType == Zelm::BM_RGB565)
    WithMask(uiMask, [&](auto kMask) { kRun(A565(), kMask); });
  else
    WithImageAndMask(pkSource->m_uiType, uiMask, kRun);
}

void Zelm_BitmapARGB4444::RotBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                       Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                       Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                       Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!ZelmBitmap32_Readable(pkAlpha)) return;
  // The colour as this format's pixel, weighted by the coverage: the A8 byte
  // or the ARGB32 alpha byte.
  const Zelm_Color cPixel = A4444::PixelFromColorARGB32(cCol);
  if (pkAlpha->m_uiType == Zelm::BM_ALPHA8)
    RotFrom<AA8, A4444>::RotBlit_IntCol(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cPixel, vAngle,
                                        ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
  else if (pkAlpha->m_uiType == Zelm::BM_ARGB32)
    RotFrom<ZelmBitmap32_ARGB32AlphaOnly, A4444>::RotBlit_IntCol(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                                 vDstX, vDstY, cPixel, vAngle, ulFlags, vStretchX,
                                                                 vStretchY, vRotPosX, vRotPosY, ubAlpha);
}
