// The rotated and scaled blits of the A8 bitmap: the choice of the instance
// of the shared rotated-blit loops (Zelm_RotBlit.h) by the source (and mask)
// format, each writing this format's bytes. The loops refuse source and mask
// rectangles that do not lie inside their bitmaps and hold every sample
// inside the source rectangle (bilinearly with weight 0 towards a neighbour
// past a one-pixel edge); a format without an instance draws nothing, and
// every bitmap is read in its own format only.
#include <type_traits>

#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_RotBlit.h"

namespace {

using namespace ZelmSmallFormat;

// Coverage and glyph bytes come from A8 bitmaps only.
bool ReadableMask(const Zelm_Bitmap* pkAlpha) {
  return pkAlpha && pkAlpha->m_uiType == Zelm::BM_ALPHA8 && ZelmBitmap32_Readable(pkAlpha);
}

}  // namespace

void Zelm_BitmapA8::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                            Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                            Zov_UByte ubAlpha, Zelm_Color) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                   \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  switch (pkSource->m_uiType) {
    case Zelm::BM_ALPHA8:
      // The colour key is not used.
      RotFrom<AA8, AA8>::RotBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      // The converting loop has no colour key: a keyed request draws nothing
      // rather than drawing the key.
      if (!(ulFlags & BLIT_COLORKEY)) RotFrom<A_RGB32, AA8>::RotBlit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapA8::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                 Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                                 Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                                 Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!ZelmBitmap32_Readable(pkSource)) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  if (uiType == Zelm::BM_RGB565) {
    // No alpha: the weight is 255 and no alpha bitmap is read (the source
    // walks in its place).
    RotAlphaFrom<A565, OpaqueMask<A565>, AA8>::RotBlit_RGBAlpha(pkSource, pkSource, this, uiWidth, uiHeight, uiSrcX,
                                                                uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
                                                                vStretchY, vRotPosX, vRotPosY, ubAlpha);
    return;
  }
  // The others take ARGB32 alpha bytes or A8 bytes, each read in its own
  // format; an RGB32 source standing in for its own missing mask has none.
  if ((uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8) || !ZelmBitmap32_Readable(pkAlpha)) return;
  WithImageAndMask(uiType, uiMask, [&](auto kSource, auto kMask) {
    typedef RotAlphaFrom<decltype(kSource), decltype(kMask), AA8> Loops;
    if constexpr (std::is_same<decltype(kSource), AA8>::value)
      Loops::RotBlit_IntAlpha(pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                              vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
    else
      Loops::RotBlit_RGBAlpha(pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                              vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
  });
}

void Zelm_BitmapA8::RotBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                 Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                 Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                 Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!ReadableMask(pkAlpha)) return;
  // The colour is an A8 value: its low byte.
  RotFrom<AA8, AA8>::RotBlit_IntCol(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol & 0xFFu,
                                    vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void Zelm_BitmapA8::RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                  Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                  Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!ReadableMask(pkAlpha)) return;
  // The two colours are A8 values: their low bytes.
  RotFrom<AA8, AA8>::RotBlit_Int2Col(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1 & 0xFFu,
                                     cCol2 & 0xFFu, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}
