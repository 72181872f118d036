// The two-colour blits of the desktop build's RGB32, ARGB32 and ARGB4444
// bitmaps: a bitmap of two-colour coded bytes (an A5_2 bitmap, or an A8
// bitmap holding the same bytes) painted with two colours, the second inside
// a shape and the first in a band around it. The loops are the shared
// two-colour members of the blit templates with the destination's pixel
// access; they read the raw bytes (mode and edge alpha), never the decoded
// values.
//
// Only bitmaps of one byte a pixel are read: an A1 bitmap (an eighth of a
// byte a pixel) or a run-length image (a token stream) draws nothing rather
// than being read past its memory.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_Blit.h"
#include "Zelm_RotBlit.h"
#include "Zelm_StretchBlit.h"

namespace {

using namespace ZelmSmallFormat;

// The two-colour bytes of an A8 or A5_2 bitmap whose rows hold its width.
bool TwoColourBytes(const Zelm_Bitmap* pkAlpha) {
  return pkAlpha && (pkAlpha->m_uiType == Zelm::BM_ALPHA8 || pkAlpha->m_uiType == Zelm::BM_ALPHA5_2) &&
         ZelmBitmap32_ReadableAs(pkAlpha, 1);
}

// The direct blit into pkDest (uiDstBytes a pixel) through tDst. The global
// alpha weakens every drawn pixel, the mixed edge band included, as in the
// stretched and rotated forms.
template <class tDst>
void Blit2Colour(Zelm_Bitmap* pkDest, Zov_UInt uiDstBytes, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                 Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                 Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!TwoColourBytes(pkAlpha)) return;
  if (!ZelmBitmap32_PrepareBlit(pkDest, pkAlpha, 1, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                uiDstBytes))
    return;
  BlitFrom<Zelm_PixelA5_2_Access, tDst>::Blit_2ColorInt(pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                         iDstY, clCol1, clCol2, ubAlpha, true);
}

// The stretched form; the colours arrive as pixels of tDst.
template <class tDst>
void StretchBlit2Colour(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                        Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                        Zov_Int iDstY, Zelm_Color cPixel1, Zelm_Color cPixel2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!TwoColourBytes(pkAlpha) || !ZelmFormat_CanWrite(pkDest)) return;
  StretchFrom<AA8, tDst>::StretchBlit_Int2Col(pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, ZelmBitmap32_Pos(uiSrcX),
                                              ZelmBitmap32_Pos(uiSrcY), uiDstWidth, uiDstHeight, iDstX, iDstY,
                                              cPixel1, cPixel2, ulFlags, ubAlpha);
}

// The rotated form; the colours arrive as pixels of tDst.
template <class tDst>
void RotBlit2Colour(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                    Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_Color cPixel1, Zelm_Color cPixel2,
                    Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                    Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!TwoColourBytes(pkAlpha) || !ZelmFormat_CanWrite(pkDest)) return;
  RotFrom<AA8, tDst>::RotBlit_Int2Col(pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cPixel1,
                                      cPixel2, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

}  // namespace

// --- RGB32: colour words stored as given; mixes read the pixel as opaque ----

void Zelm_BitmapRGB32::Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                                  Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  Blit2Colour<ZelmBitmap32_RGB32ColourWords>(this, 4, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1,
                                             clCol2, ulFlags, ubAlpha);
}

void Zelm_BitmapRGB32::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                         Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2,
                                         Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  StretchBlit2Colour<A_RGB32>(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                              iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

void Zelm_BitmapRGB32::RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                     Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                     Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  RotBlit2Colour<A_RGB32>(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle,
                          ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

// --- ARGB32 -------------------------------------------------------------------

void Zelm_BitmapARGB32::Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                   Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                                   Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  Blit2Colour<A32>(this, 4, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1, clCol2, ulFlags,
                   ubAlpha);
}

void Zelm_BitmapARGB32::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                          Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol1,
                                          Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  StretchBlit2Colour<A32>(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                          iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

void Zelm_BitmapARGB32::RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                      Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                      Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags,
                                      Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                                      Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  RotBlit2Colour<A32>(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle, ulFlags,
                      vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

// --- ARGB4444: the destination read as opaque, colours packed to nibbles ------

void Zelm_BitmapARGB4444::Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                                     Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  Blit2Colour<A4444>(this, 2, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1, clCol2, ulFlags,
                     ubAlpha);
}

void Zelm_BitmapARGB4444::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                            Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                            Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags,
                                            Zov_UByte ubAlpha) {
  StretchBlit2Colour<A4444>(this, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                            iDstY, A4444::PixelFromColorARGB32(cCol1), A4444::PixelFromColorARGB32(cCol2), ulFlags,
                            ubAlpha);
}

void Zelm_BitmapARGB4444::RotBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                        Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                        Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags,
                                        Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                                        Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  RotBlit2Colour<A4444>(this, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                        A4444::PixelFromColorARGB32(cCol1), A4444::PixelFromColorARGB32(cCol2), vAngle, ulFlags,
                        vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

#endif  // ONDRIVEL_DESKTOP
