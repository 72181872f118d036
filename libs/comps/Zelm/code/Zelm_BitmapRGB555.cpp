// The RGB555 bitmap: construction, colours, clear and fill, and the unscaled
// blits, each picking by the source's format the instance of the shared blit
// loops (Zelm_Blit.h) that draws it into this format. Every bitmap a loop
// reads is first limited to its memory; a source format without a loop
// draws nothing.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapRGB555.h"

#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapRGB555_Policies.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelRGB555_Access.h"

using namespace ZelmRGB555;

Zelm_BitmapRGB555::Zelm_BitmapRGB555(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                                     void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBBT) {
  m_uiType = Zelm::BM_RGB555;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  m_uiPitch = uiWidth * 2;
}

Zelm_BitmapRGB555::~Zelm_BitmapRGB555() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapRGB555::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapRGB555::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

Zelm_Color Zelm_BitmapRGB555::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return A555::PixelFromRGB(ubR, ubG, ubB);
}

bool Zelm_BitmapRGB555::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = static_cast<Zov_UByte>(A555::RedFromPixel(uiColor));
  rubG = static_cast<Zov_UByte>(A555::GreenFromPixel(uiColor));
  rubB = static_cast<Zov_UByte>(A555::BlueFromPixel(uiColor));
  return true;
}

Zov_Int Zelm_BitmapRGB555::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  return ZelmFormat_DebugFontChar<A555>(this, ubChar, uiX, uiY, static_cast<A555::Pixel>(kColor));
}

void Zelm_BitmapRGB555::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  // The rows are contiguous: the whole buffer is one span.
  A555::Offset p = static_cast<A555::Offset>(m_pkData);
  const uint64_t ulPixels = static_cast<uint64_t>(m_uiWidth) * m_uiHeight;
  ZelmRGB565Rows::FillSpan(p, static_cast<A555::Pixel>(clColor), static_cast<size_t>(ulPixels));
}

void Zelm_BitmapRGB555::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1,
                                 Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  if (!ZelmBitmap32_PrepareFill(this, ulFlags, uiWidth, uiHeight, iX1, iY1, 2)) return;
  BlitFrom<A555, A555>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

void Zelm_BitmapRGB555::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                             Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                             Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // ARGB32 (with the other formats without a loop) draws nothing here.
  if (uiType == Zelm::BM_ARGB32) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                iDstY, 2))
    return;
  ulFlags &= ~static_cast<Zov_Flag>(BLIT_NOCLIP);
#define ZELM_ARGS pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey
  switch (uiType) {
    case Zelm::BM_RGB555:
      // Copies keep bit 15 of the source; mixes clear it.
      if (ubAlpha == 255 && ulFlags == 0)
        BlitFrom<A555, A555>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      else
        BlitFrom<A555, A555>::Blit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      BlitFrom<A_RGB32, A555>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      BlitFrom<AA8, A555>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA5_2:
      BlitFrom<A52, A555>::Blit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                  Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                  Zov_UByte ubAlpha) {
  if (!pkSource || !pkAlpha) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (uiType == Zelm::BM_ARGB32) return;
  // The mask's type is not looked at: its pixels are read as bytes, except
  // a run-length image's, whose memory holds far fewer bytes than its rows.
  if (pkAlpha->m_uiType == Zelm::BM_RGB32RLE8 || pkAlpha->m_uiType == Zelm::BM_RGB32RLE16) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                iDstY, 2))
    return;
  // The mask is read at the source position: where it is smaller than the
  // source rectangle, the blit ends with it.
  if (!ZelmBlit_ClipToReadable(pkAlpha, 1, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
#define ZELM_ARGS pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB555:
      AlphaBlitFrom<A555, AA8, A555>::Blit_Int(ZELM_ARGS);
      break;
    case Zelm::BM_RGB32:
      AlphaBlitFrom<A_RGB32, AA8, A555>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      AlphaBlitFrom<AA8, AA8, A555>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA5_2:
      AlphaBlitFrom<A52, AA8, A555>::Blit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                                  Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && uiType != Zelm::BM_ALPHA5_2) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                iDstY, 2))
    return;
#define ZELM_ARGS pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha
  if (uiType == Zelm::BM_ARGB32)
    BlitFrom<A32, A555>::Blit_ColorInt(ZELM_ARGS);
  else if (uiType == Zelm::BM_ALPHA8)
    BlitFrom<AA8, A555>::Blit_ColorInt(ZELM_ARGS);
  else
    BlitFrom<A52, A555>::Blit_ColorInt(ZELM_ARGS);
#undef ZELM_ARGS
}

void Zelm_BitmapRGB555::Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                   Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                                   Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource || pkSource->m_uiType != Zelm::BM_ALPHA5_2) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, 1, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, 2)) return;
  BlitFrom<Zelm_PixelA5_2_Access, A555>::Blit_2ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                        clCol1, clCol2, ubAlpha);
}

#endif  // ONDRIVEL_DESKTOP
