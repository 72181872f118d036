/*
 * Sets up the A8 bitmap over attached pixels with rows exactly width bytes apart, flags it locked
 * between Lock and Unlock, and gives it a whole-bitmap clear, grey colour conversions and debug
 * text; its DrawLine and DrawPolygon bodies are empty.
 */
#include "Zelm_BitmapA8.h"

#include "Zov_Platform.h"

Zelm_BitmapA8::Zelm_BitmapA8(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                             void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBBT) {
  m_uiType = Zelm::BM_ALPHA8;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  // One byte a pixel with no row padding; Clear still steps rows by the pitch and writes width
  // bytes each.
  m_uiPitch = uiWidth;
}

Zelm_BitmapA8::~Zelm_BitmapA8() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapA8::Lock() {
  m_bLocked = true;
  return m_pkData;
}

// The rectangle is ignored: this only clears the flag Lock set.
void Zelm_BitmapA8::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

// Lines, polygons and fills of this format are drawn by its loop instances;
// until a combination is served it draws nothing.
void Zelm_BitmapA8::DrawLine(const Zelm_Vector2&, const Zelm_Vector2&, Zelm_Color, Zov_Flag, Zov_Value, Zov_Value) {}
void Zelm_BitmapA8::DrawPolygon(const Zelm_Coord2D*, Zov_UInt, Zelm_Color, Zov_Flag) {}

void Zelm_BitmapA8::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  Zov_UByte* pubRow = static_cast<Zov_UByte*>(m_pkData);
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    // Only the low byte of the colour is stored, so 0x1FF fills every pixel with 0xFF.
    Zov_Memset(pubRow, static_cast<Zov_UByte>(clColor), m_uiWidth);
  }
}

Zelm_Color Zelm_BitmapA8::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return Zelm_PixelA8_Access::PixelFromRGB(ubR, ubG, ubB);
}

bool Zelm_BitmapA8::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  // The byte is read as a grey: colour 0x80 gives r, g and b of 0x80; higher bits are dropped, and
  // the result is always true.
  rubR = rubG = rubB = static_cast<Zov_UByte>(uiColor);
  return true;
}

Zov_Int Zelm_BitmapA8::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  // The colour is first turned into this format's pixel for the shared glyph writer.
  return ZelmFormat_DebugFontChar<Zelm_PixelA8_Access>(this, ubChar, uiX, uiY,
                                                       Zelm_PixelA8_Access::ColorToPixel(kColor));
}
