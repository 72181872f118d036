/*
 * Construction, locking, clearing and colour conversion of the ARGB4444 bitmap. The constructor
 * attaches the pixel memory with rows packed at two bytes a pixel. Lock hands that memory out, and
 * Unlock rescans it to refresh m_bHasAlpha, which HasAlpha reports. Clear and DebugFontChar write
 * through the ARGB4444 pixel access, and Premultiply works on 32-bit ARGB values.
 */
#include "Zelm_BitmapARGB4444.h"

Zelm_BitmapARGB4444::Zelm_BitmapARGB4444(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                                         void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBBT), m_bHasAlpha(true) {
  m_uiType = Zelm::BM_ARGB4444;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  // Rows have no padding: a width of 10 gives a pitch of 20 bytes.
  m_uiPitch = uiWidth * 2;
}

Zelm_BitmapARGB4444::~Zelm_BitmapARGB4444() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapARGB4444::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapARGB4444::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) {
  m_bLocked = false;
  // Starts as false, so a bitmap without memory, or one whose pixels all have alpha nibble 0xF,
  // reports no alpha.
  m_bHasAlpha = false;
  if (!m_pkData) return;
  const Zov_UByte* pubRow = static_cast<const Zov_UByte*>(m_pkData);
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    const Zelm_PixelARGB4444* pPixel = reinterpret_cast<const Zelm_PixelARGB4444*>(pubRow);
    for (Zov_UInt x = 0; x < m_uiWidth; ++x) {
      // Any alpha nibble below 0xF ends the scan early: 0xEFFF is enough to set the flag.
      if ((pPixel[x] & 0xF000u) != 0xF000u) {
        m_bHasAlpha = true;
        return;
      }
    }
  }
}

// Lines, polygons and fills of this format are drawn by its loop instances;
// until a combination is served it draws nothing.
void Zelm_BitmapARGB4444::DrawLine(const Zelm_Vector2&, const Zelm_Vector2&, Zelm_Color, Zov_Flag, Zov_Value,
                                   Zov_Value) {}
void Zelm_BitmapARGB4444::DrawPolygon(const Zelm_Coord2D*, Zov_UInt, Zelm_Color, Zov_Flag) {}

void Zelm_BitmapARGB4444::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  const Zelm_PixelARGB4444 px = Zelm_PixelARGB4444_Access::ColorToPixel(clColor);
  Zov_UByte* pubRow = static_cast<Zov_UByte*>(m_pkData);
  for (Zov_UInt y = 0; y < m_uiHeight; ++y, pubRow += m_uiPitch) {
    Zelm_OffsetARGB4444 kPixel = reinterpret_cast<Zelm_OffsetARGB4444>(pubRow);
    Zelm_PixelARGB4444_Access::PutSpan(kPixel, px, static_cast<Zov_Int>(m_uiWidth));
  }
}

Zelm_Color Zelm_BitmapARGB4444::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return Zelm_PixelARGB4444_Access::PixelFromRGB(ubR, ubG, ubB);
}

Zelm_Color Zelm_BitmapARGB4444::ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  // Keeps the top four bits of each channel: A 0xFF, R 0x80, G 0x40, B 0x1F gives 0xF841.
  return ((static_cast<Zov_UInt>(ubA) >> 4) << 12) | ((static_cast<Zov_UInt>(ubR) >> 4) << 8) | (ubG & 0xF0u) |
         (static_cast<Zov_UInt>(ubB) >> 4);
}

bool Zelm_BitmapARGB4444::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  const Zelm_PixelARGB4444 px = Zelm_PixelARGB4444_Access::ColorToPixel(uiColor);
  rubR = Zelm_PixelARGB4444_Access::RedFromPixel(px);
  rubG = Zelm_PixelARGB4444_Access::GreenFromPixel(px);
  rubB = Zelm_PixelARGB4444_Access::BlueFromPixel(px);
  return true;
}

bool Zelm_BitmapARGB4444::HasAlpha() { return m_bHasAlpha; }

Zov_Int Zelm_BitmapARGB4444::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  return ZelmFormat_DebugFontChar<Zelm_PixelARGB4444_Access>(this, ubChar, uiX, uiY,
                                                             Zelm_PixelARGB4444_Access::ColorToPixel(kColor));
}

Zov_UInt Zelm_BitmapARGB4444::Premultiply(Zov_UInt clColorAndAlpha) {
  const Zov_UInt a = clColorAndAlpha >> 24;
  auto Scale = [a](Zov_UInt c) {
    // (t + (t >> 8) + 1) >> 8 stands in for division by 255; with a = 128 and c = 255, t = 32640,
    // which gives 128.
    const Zov_UInt t = a * (c & 0xFF);
    return (t + (t >> 8) + 1) >> 8;
  };
  return (clColorAndAlpha & 0xFF000000u) | (Scale(clColorAndAlpha >> 16) << 16) | (Scale(clColorAndAlpha >> 8) << 8) |
         Scale(clColorAndAlpha);
}
