/*
 * Implements the ARGB32 bitmap's lifetime, clear, colour packing and alpha tracking, along with
 * pixel-memory and bilinear-mix helpers that the other pixel-format bitmaps share. The constructor
 * gets memory from ZelmFormat_AttachPixels and the destructor returns it through
 * ZelmFormat_ReleasePixels; both find the owning library with PixelOwner. Unlock rescans the
 * pixels to set m_bHasAlpha, which HasAlpha then reports. The RGB32 bilinear mix reuses the ARGB32
 * one and drops the top byte.
 */
#include "Zelm_BitmapARGB32.h"

#include "Zelm_Blit.h"

#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"

// ---------------------------------------------------------------------------
// Shared by the pixel-format bitmaps.

namespace {

// The library that provides a bitmap's memory: its screen's, or the running
// instance for a bitmap made without a screen.
Zelm* PixelOwner(const Zelm_Bitmap* pkBitmap) {
  Zelm* pkOwner = pkBitmap->m_pkScreen ? pkBitmap->m_pkScreen->GetOwner() : nullptr;
  return pkOwner ? pkOwner : Zelm::GetInstance();
}

}  // namespace

void* ZelmFormat_AttachPixels(Zelm_Bitmap* pkBitmap, void* pBitmapBuffer) {
  const Zov_UInt uiType = pkBitmap->m_uiType;
  const Zov_UInt uiW = pkBitmap->m_uiWidth, uiH = pkBitmap->m_uiHeight;
  // A zero width or height skips this size test, so an empty bitmap still keeps a given buffer or
  // asks its library for one.
  if (uiW != 0 && uiH != 0 && Zelm::GetBitmapBufferSize(uiType, uiW, uiH) == 0) {
    // Rows or offsets of this size would wrap the loops' 32-bit arithmetic.
    if (pBitmapBuffer && pkBitmap->m_ubBBT == Zelm::BBT_ZELM) {
      Zelm* pkOwner = PixelOwner(pkBitmap);
      // This is freed the same way ZelmFormat_ReleasePixels frees it: through the owning library,
      // or from the heap when there is none.
      if (pkOwner) {
        pkOwner->FreeBitmapBuffer(pBitmapBuffer, pkBitmap->m_ubBBT);
      } else {
        Zov_Free(pBitmapBuffer);
      }
    }
    return nullptr;
  }
  if (pBitmapBuffer) return pBitmapBuffer;
  Zelm* pkOwner = PixelOwner(pkBitmap);
  // Without an owning library, no memory is attached and m_pkData stays null.
  return pkOwner ? pkOwner->AllocBitmapBuffer(uiType, pkBitmap->m_ubBBT, uiW, uiH) : nullptr;
}

void ZelmFormat_ReleasePixels(Zelm_Bitmap* pkBitmap) {
  // Because m_pkData is cleared below, calling this again does nothing.
  if (!pkBitmap->m_pkData) return;
  Zelm* pkOwner = PixelOwner(pkBitmap);
  if (pkOwner) {
    // The library chooses by buffer type whether to free. Without a library, only BBT_ZELM memory
    // is freed here; other buffer types stay with whoever supplied them.
    pkOwner->FreeBitmapBuffer(pkBitmap->m_pkData, pkBitmap->m_ubBBT);
  } else if (pkBitmap->m_ubBBT == Zelm::BBT_ZELM) {
    // The library is gone, but library memory is plain heap memory.
    Zov_Free(pkBitmap->m_pkData);
  }
  pkBitmap->m_pkData = nullptr;
}

// ---------------------------------------------------------------------------
// Out-of-line mixers of the 32-bit policies and the RGB565 sample.

Zelm_PixelARGB32 Zelm_PixelARGB32_Access::MixBilinear(Zelm_PixelARGB32 pxPixel1, Zelm_PixelARGB32 pxPixel2,
                                                      Zelm_PixelARGB32 pxPixel3, Zelm_PixelARGB32 pxPixel4,
                                                      Zov_UByte ubAlphaX, Zov_UByte ubAlphaY) {
  // The 8-bit weights are halved to 0..127 for Zelm_lerp7Pair. For example, 255 becomes 127 and 1
  // becomes 0.
  const Zov_UInt kx = static_cast<Zov_UInt>(ubAlphaX) >> 1;
  const Zov_UInt ky = static_cast<Zov_UInt>(ubAlphaY) >> 1;
  // Red/blue and alpha/green as two byte pairs.
  const Zov_UInt rbTop = Zelm_lerp7Pair(pxPixel1 & 0x00FF00FFu, pxPixel2 & 0x00FF00FFu, kx);
  const Zov_UInt rbBottom = Zelm_lerp7Pair(pxPixel3 & 0x00FF00FFu, pxPixel4 & 0x00FF00FFu, kx);
  // Shifting by 8 and masking puts alpha in bits 16..23 and green in bits 0..7. Each pair
  // therefore has a spare byte between its values, and the final shift by 8 moves them back.
  const Zov_UInt agTop = Zelm_lerp7Pair((pxPixel1 >> 8) & 0x00FF00FFu, (pxPixel2 >> 8) & 0x00FF00FFu, kx);
  const Zov_UInt agBottom = Zelm_lerp7Pair((pxPixel3 >> 8) & 0x00FF00FFu, (pxPixel4 >> 8) & 0x00FF00FFu, kx);
  return Zelm_lerp7Pair(rbTop, rbBottom, ky) | (Zelm_lerp7Pair(agTop, agBottom, ky) << 8);
}

Zelm_PixelRGB32 Zelm_PixelRGB32_Access::MixBilinear(Zelm_PixelRGB32 pxPixel1, Zelm_PixelRGB32 pxPixel2,
                                                    Zelm_PixelRGB32 pxPixel3, Zelm_PixelRGB32 pxPixel4,
                                                    Zov_UByte ubAlphaX, Zov_UByte ubAlphaY) {
  // RGB32 results carry no alpha: the top byte is zero, whatever the inputs held there.
  return Zelm_PixelARGB32_Access::MixBilinear(pxPixel1, pxPixel2, pxPixel3, pxPixel4, ubAlphaX, ubAlphaY) & 0x00FFFFFFu;
}

// ---------------------------------------------------------------------------
// The ARGB32 bitmap.

Zelm_BitmapARGB32::Zelm_BitmapARGB32(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                     Zov_UByte ubBitmapBufferType, void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBitmapBufferType), m_bHasAlpha(true) {
  // The type and screen must be set before ZelmFormat_AttachPixels, which reads them to size the
  // buffer and find its library.
  m_uiType = Zelm::BM_ARGB32;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  // Rows are unpadded, and the pitch is set even when no memory was attached.
  m_uiPitch = uiWidth * 4;
}

Zelm_BitmapARGB32::~Zelm_BitmapARGB32() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapARGB32::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapARGB32::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) {
  m_bLocked = false;
  // The flag is cleared first, so a bitmap without pixels reports no alpha. The scan stops at the
  // first pixel whose top byte is below 0xFF; for example, 0xFE112233 sets the flag.
  m_bHasAlpha = false;
  if (!m_pkData) return;
  const Zov_UByte* pubRow = static_cast<const Zov_UByte*>(m_pkData);
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    const Zelm_PixelARGB32* pPixel = reinterpret_cast<const Zelm_PixelARGB32*>(pubRow);
    for (Zov_UInt x = 0; x < m_uiWidth; ++x) {
      if ((pPixel[x] >> 24) != 0xFF) {
        m_bHasAlpha = true;
        return;
      }
    }
  }
}

#ifndef ONDRIVEL_DESKTOP
// The firmware build has no two-colour blit for this format (the desktop
// build's is in Zelm_BitmapA5_2_TwoColour.cpp).
void Zelm_BitmapARGB32::Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                   Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32, Zelm_ColorARGB32,
                                   Zov_Flag ulFlags, Zov_UByte) {
  // The format has no two-colour glyph blit: clipped, then nothing drawn.
  if (!(ulFlags & BLIT_NOCLIP)) ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
}
#endif

void Zelm_BitmapARGB32::Clear(Zelm_Color clColor) {
  // A bitmap with no pixels or with BBT_ROM memory is left untouched.
  if (!ZelmFormat_CanWrite(this)) return;
  Zov_UByte* pubRow = static_cast<Zov_UByte*>(m_pkData);
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    Zelm_OffsetARGB32 kPixel = reinterpret_cast<Zelm_OffsetARGB32>(pubRow);
    Zelm_PixelARGB32_Access::PutSpan(kPixel, clColor, static_cast<Zov_Int>(m_uiWidth));
  }
}

Zelm_Color Zelm_BitmapARGB32::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return Zelm_PixelARGB32_Access::PixelFromRGB(ubR, ubG, ubB);
}

Zelm_Color Zelm_BitmapARGB32::ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  // For example, A=0x80, R=0x10, G=0x20 and B=0x30 pack to 0x80102030.
  return (static_cast<Zov_UInt>(ubA) << 24) | (static_cast<Zov_UInt>(ubR) << 16) | (static_cast<Zov_UInt>(ubG) << 8) |
         ubB;
}

// The alpha byte is ignored, and the conversion always reports success.
bool Zelm_BitmapARGB32::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = Zelm_PixelARGB32_Access::RedFromPixel(uiColor);
  rubG = Zelm_PixelARGB32_Access::GreenFromPixel(uiColor);
  rubB = Zelm_PixelARGB32_Access::BlueFromPixel(uiColor);
  return true;
}

bool Zelm_BitmapARGB32::HasAlpha() { return m_bHasAlpha; }

Zov_Int Zelm_BitmapARGB32::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  // The colour is passed to the glyph writer as the pixel value it stores.
  return ZelmFormat_DebugFontChar<Zelm_PixelARGB32_Access>(this, ubChar, uiX, uiY, kColor);
}
