/*
 * Sets up the RGB32 bitmap over its pixel memory and gives it the plain operations: the
 * constructor attaches the buffer with rows 4 x width bytes apart, Lock and Unlock only set and
 * clear the locked flag around handing out that memory, and Clear, the colour conversions and the
 * debug font all go through the RGB32 pixel access. Clear walks rows by the pitch set here, so it
 * depends on the constructor having run first.
 */
#include "Zelm_BitmapRGB32.h"

Zelm_BitmapRGB32::Zelm_BitmapRGB32(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                   Zov_UByte ubBitmapBufferType, void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBitmapBufferType) {
  m_uiType = Zelm::BM_RGB32;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  // Rows are packed with no padding: a width of 10 gives rows 40 bytes apart, and Clear steps by
  // exactly this.
  m_uiPitch = uiWidth * 4;
}

Zelm_BitmapRGB32::~Zelm_BitmapRGB32() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapRGB32::Lock() {
  m_bLocked = true;
  return m_pkData;
}

// The rectangle is ignored; unlocking only clears the flag Lock set.
void Zelm_BitmapRGB32::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

#ifndef ONDRIVEL_DESKTOP
// The firmware build has no two-colour blit for this format (the desktop
// build's is in Zelm_BitmapA5_2_TwoColour.cpp).
void Zelm_BitmapRGB32::Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32, Zelm_ColorARGB32,
                                  Zov_Flag ulFlags, Zov_UByte) {
  // The format has no two-colour glyph blit: clipped, then nothing drawn.
  if (!(ulFlags & BLIT_NOCLIP)) ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
}
#endif

void Zelm_BitmapRGB32::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  Zov_UByte* pubRow = static_cast<Zov_UByte*>(m_pkData);
  // A byte pointer advances by m_uiPitch so the row step follows the pitch rather than assuming
  // width words per row.
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    Zelm_OffsetRGB32 kPixel = reinterpret_cast<Zelm_OffsetRGB32>(pubRow);
    Zelm_PixelRGB32_Access::PutSpan(kPixel, clColor, static_cast<Zov_Int>(m_uiWidth));
  }
}

Zelm_Color Zelm_BitmapRGB32::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return Zelm_PixelRGB32_Access::PixelFromRGB(ubR, ubG, ubB);
}

Zelm_Color Zelm_BitmapRGB32::ColorFromARGB(Zov_UByte, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return Zelm_PixelRGB32_Access::PixelFromRGB(ubR, ubG, ubB);
}

bool Zelm_BitmapRGB32::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = Zelm_PixelRGB32_Access::RedFromPixel(uiColor);
  rubG = Zelm_PixelRGB32_Access::GreenFromPixel(uiColor);
  rubB = Zelm_PixelRGB32_Access::BlueFromPixel(uiColor);
  // Always true, since every RGB32 colour splits into the three channels.
  return true;
}

Zov_Int Zelm_BitmapRGB32::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  return ZelmFormat_DebugFontChar<Zelm_PixelRGB32_Access>(this, ubChar, uiX, uiY, kColor);
}
