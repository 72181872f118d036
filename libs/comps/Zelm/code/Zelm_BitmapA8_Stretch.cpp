// The stretched blits of the A8 bitmap: each picks, by the source's (and
// alpha bitmap's) format, the instance of the shared stretch loops
// (Zelm_StretchBlit.h) that draws it into this format's bytes. Geometry,
// clipping and the refusal of rectangles outside the source are the loops'
// (Zelm_StretchBlitParam); what is checked here is what they cannot see: the
// format of each bitmap, read in its own format only, and that its memory
// holds whole rows of its pixels.
//
// A source rectangle of one pixel is stretched like any other: it fills the
// clipped destination rectangle (not the clip rectangle) with the source
// pixel at the given position.
#include <type_traits>

#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_StretchBlit.h"

namespace {

using namespace ZelmSmallFormat;

// Coverage and glyph bytes come from A8 bitmaps only.
bool ReadableMask(Zelm_Bitmap* pkDest, const Zelm_Bitmap* pkAlpha) {
  return pkAlpha && ZelmFormat_CanWrite(pkDest) && pkAlpha->m_uiType == Zelm::BM_ALPHA8 &&
         ZelmBitmap32_Readable(pkAlpha);
}

}  // namespace

void Zelm_BitmapA8::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this) || !ZelmBitmap32_Readable(pkSource)) return;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
#define ZELM_ARGS                                                                                                 \
  pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, \
      cColorKey
  switch (pkSource->m_uiType) {
    case Zelm::BM_ALPHA8:
      // A key beyond a byte matches no pixel.
      if (cColorKey > 0xFFu) ulFlags &= ~static_cast<Zov_Flag>(BLIT_COLORKEY);
      StretchFrom<AA8, AA8>::StretchBlit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      StretchFrom<A_RGB32, AA8>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      StretchFrom<A32, AA8>::StretchBlit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      StretchFrom<A565, AA8>::StretchBlit_RGB(ZELM_ARGS);
      break;
    default:
      // ARGB4444 and run-length images have no loop into this format.
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapA8::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                     Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                     Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                     Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this) || !ZelmBitmap32_Readable(pkSource)) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  const Zov_Int iSrcX = ZelmBitmap32_Pos(uiSrcX), iSrcY = ZelmBitmap32_Pos(uiSrcY);
  if (uiType == Zelm::BM_RGB565) {
    // No alpha: the weight is 255 and no alpha bitmap is read (the source
    // walks in its place).
    StretchAlphaFrom<A565, OpaqueMask<A565>, AA8>::StretchBlit_RGBAlpha(pkSource, pkSource, this, uiSrcWidth,
                                                                        uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                                                        uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  // The others take ARGB32 alpha bytes or A8 bytes, each read in its own
  // format; an RGB32 source standing in for its own missing alpha bitmap has
  // none to give.
  if ((uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8) || !ZelmBitmap32_Readable(pkAlpha)) return;
  // An A8 source mixes its own bytes; the others their grey.
  WithImageAndMask(uiType, uiMask, [&](auto kSource, auto kMask) {
    typedef StretchAlphaFrom<decltype(kSource), decltype(kMask), AA8> Loops;
    if constexpr (std::is_same<decltype(kSource), AA8>::value)
      Loops::StretchBlit_IntAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                  uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
    else
      Loops::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                  uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
  });
}

void Zelm_BitmapA8::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                     Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!ReadableMask(this, pkAlpha)) return;
  // The colour is an A8 value: its low byte.
  StretchFrom<AA8, AA8>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, ZelmBitmap32_Pos(uiSrcX),
                                            ZelmBitmap32_Pos(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY,
                                            cCol & 0xFFu, ulFlags, ubAlpha);
}

void Zelm_BitmapA8::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                      Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                      Zov_Int iDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags,
                                      Zov_UByte ubAlpha) {
  if (!ReadableMask(this, pkAlpha)) return;
  // The two colours are A8 values: their low bytes.
  StretchFrom<AA8, AA8>::StretchBlit_Int2Col(pkAlpha, this, uiSrcWidth, uiSrcHeight, ZelmBitmap32_Pos(uiSrcX),
                                             ZelmBitmap32_Pos(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY,
                                             cCol1 & 0xFFu, cCol2 & 0xFFu, ulFlags, ubAlpha);
}
