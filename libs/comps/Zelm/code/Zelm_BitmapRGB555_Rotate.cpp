// The rotated and scaled blits of the RGB555 bitmap: the choice of the
// instance of the shared rotated-blit loops (Zelm_RotBlit.h) by the source
// (and map) format. The loops refuse source and map rectangles that do not
// lie inside their bitmaps and hold every sample inside the source
// rectangle; a format without an instance draws nothing.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapRGB555.h"
#include "Zelm_BitmapRGB555_Policies.h"
#include "Zelm_RotBlit.h"

using namespace ZelmRGB555;

void Zelm_BitmapRGB555::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                                Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                   \
  pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, \
      vRotPosY, ubAlpha
  const Zov_UInt uiType = pkSource->m_uiType;
  const bool bKey = (ulFlags & BLIT_COLORKEY) != 0;
  if (uiType == Zelm::BM_RGB555) {
    // The key is compared with the sample (the bilinear mix when
    // filtering), as a 16-bit pixel of this format.
    if (bKey)
      RotFrom<A555, A555>::RotBlit_Int_CK(ZELM_ARGS, cColorKey & 0xFFFFu);
    else
      RotFrom<A555, A555>::RotBlit_Int(ZELM_ARGS);
    return;
  }
  // The 32-bit sources have no keyed rotation: they draw nothing with the
  // key asked for; the 8-bit ones ignore it.
  if (bKey && (uiType == Zelm::BM_RGB32 || uiType == Zelm::BM_ARGB32)) return;
  WithConvertedSource(uiType, [&](auto kSource) { RotFrom<decltype(kSource), A555>::RotBlit_RGB(ZELM_ARGS); });
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                     Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  // The map is read as A8 bytes, so only an A8 map is taken: a map of
  // another format would be read as what it is not (and past the rows of a
  // narrower one).
  if (!pkAlpha || pkAlpha->m_uiType != Zelm::BM_ALPHA8 || !ReadableAs(pkAlpha, 1)) return;
  if (!Readable(pkSource)) return;
#define ZELM_ARGS                                                                                                  \
  pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  if (pkSource->m_uiType == Zelm::BM_RGB555) {
    RotAlphaFrom<A555, Clamped<AA8>, A555>::RotBlit_IntAlpha(ZELM_ARGS);
    return;
  }
  WithConvertedSource(pkSource->m_uiType, [&](auto kSource) {
    RotAlphaFrom<decltype(kSource), Clamped<AA8>, A555>::RotBlit_RGBAlpha(ZELM_ARGS);
  });
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::RotBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  // The coverage: the ARGB32 alpha byte, the A8 byte or the decoded A5_2
  // value; the colour is mixed in as a pixel of this format, unconverted.
  if (!Readable(pkAlpha)) return;
#define ZELM_ARGS                                                                                              \
  pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags, vStretchX, vStretchY, \
      vRotPosX, vRotPosY, ubAlpha
  switch (pkAlpha->m_uiType) {
    case Zelm::BM_ARGB32:
      RotFrom<ARGB32Coverage, A555>::RotBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      RotFrom<Clamped<AA8>, A555>::RotBlit_IntCol(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA5_2:
      RotFrom<Clamped<A52>, A555>::RotBlit_IntCol(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                      Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                      Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                      Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  // The raw coded bytes of an A8 or A5_2 bitmap.
  if (!pkAlpha || (pkAlpha->m_uiType != Zelm::BM_ALPHA8 && pkAlpha->m_uiType != Zelm::BM_ALPHA5_2)) return;
  if (!ReadableAs(pkAlpha, 1)) return;
  RotFrom<AA8, A555>::RotBlit_Int2Col(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2,
                                      vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

#endif  // ONDRIVEL_DESKTOP
