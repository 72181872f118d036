/*
 * Builds and checks the read-only run-length bitmaps: the constructor lays the header over the
 * caller's buffer and takes the size from it, CheckImage walks the token stream the way the blits
 * consume it before the data is used, and the destructor returns the buffer through the screen's
 * owner. Drawing calls do nothing, and colours pack as 0x00RRGGBB.
 */
#include "Zelm_BitmapRGB32RLE.h"

#include <cstdint>
#include <cstring>

#include "Zelm_RLECompressedBlits.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"

Zelm_BitmapRGB32RLE::Zelm_BitmapRGB32RLE(Zov_UInt uiType, Zelm_Screen* pkScreen, Zov_UInt uiWidth,
                                         Zov_UInt uiHeight, Zov_UByte ubBBT, void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBBT) {
  m_uiType = uiType;
  m_pkScreen = pkScreen;
  m_uiWidth = uiWidth;
  m_uiHeight = uiHeight;
  m_pkData = pBitmapBuffer;
  // With a buffer the header's size replaces the arguments, so a 1 x 1 request over a 64 x 32
  // image becomes 64 x 32.
  if (pBitmapBuffer) {
    const Zelm_PrecompiledImageInfo* pkInfo = static_cast<const Zelm_PrecompiledImageInfo*>(pBitmapBuffer);
    m_uiWidth = pkInfo->uiWidth;
    m_uiHeight = pkInfo->uiHeight;
  }
  // Four bytes per pixel, as for an RGB32 bitmap of this size, though the data holds tokens rather
  // than rows.
  m_uiPitch = m_uiWidth * 4;
}

Zelm_BitmapRGB32RLE::~Zelm_BitmapRGB32RLE() {
  Zelm* pkOwner = m_pkScreen ? m_pkScreen->GetOwner() : nullptr;
  if (pkOwner) {
    pkOwner->FreeBitmapBuffer(m_pkData, m_ubBBT);
  } else if (m_pkData && m_ubBBT == Zelm::BBT_ZELM) {
    // Without a library object the copy is still plain library heap.
    Zov_Free(m_pkData);
  }
  // Cleared after freeing so HasAlpha and GetImageInfo no longer reach the released buffer.
  m_pkData = nullptr;
}

bool Zelm_BitmapRGB32RLE::CheckImage(const void* pvImage, Zov_UInt uiSize) {
  // Anything shorter than the palette offset cannot hold the header's fixed fields.
  if (!pvImage || uiSize < ZELM_RLE_PALETTE_OFFSET) return false;
  // Byte 8 is ubRLEBits in the header layout, so 8 gives 1-byte units and 16 gives 2-byte units.
  const Zov_UInt uiUnit = static_cast<const Zov_UByte*>(pvImage)[8] / 8;
  Zelm_RLECompressedBlits::ImageView kView;
  if (!Zelm_RLECompressedBlits::OpenImage(pvImage, uiSize, uiUnit, kView)) return false;
  const Zov_UInt uiWidth = kView.uiWidth, uiHeight = kView.uiHeight, uiColors = kView.uiPaletteColorCount;
  // A destination reads the image through the same 32-bit coordinates and
  // offsets as an RGB32 bitmap of its size.
  if (Zelm::GetBitmapBufferSize(Zelm::BM_RGB32, uiWidth, uiHeight) == 0) return false;

  // Walk the tokens as the blits consume them: a token is read only while
  // pixels of the image remain, so nothing behind the last pixel's token (or
  // behind the end marker) is ever read.
  const uint64_t ulPixels = static_cast<uint64_t>(uiWidth) * uiHeight;
  const size_t uiUnits = kView.tStreamUnits;
  const Zov_UByte* pubUnits = kView.pubStream;
  // Little-endian for 16-bit units: bytes 0x34, 0x12 read as 0x1234.
  auto Unit = [pubUnits, uiUnit](Zov_UInt uiIndex) -> Zov_UInt {
    const Zov_UByte* pub = pubUnits + static_cast<size_t>(uiIndex) * uiUnit;
    return uiUnit == 1 ? pub[0] : static_cast<Zov_UInt>(pub[0] | (pub[1] << 8));
  };
  Zov_UInt uiPos = 0;
  uint64_t ulDone = 0;
  // Example, 3 x 1 with 8-bit units: tokens 2, 5 cover two pixels of colour 5, then 0, 1, 7 one
  // literal pixel, leaving ulDone at 3.
  while (ulDone < ulPixels) {
    if (uiPos >= uiUnits) return false;
    const Zov_UInt uiCount = Unit(uiPos++);
    if (uiCount != 0) {
      // A run needs its colour unit inside the stream and inside the palette.
      if (uiPos >= uiUnits || Unit(uiPos++) >= uiColors) return false;
      ulDone += uiCount;
      continue;
    }
    if (uiPos >= uiUnits) return false;
    const Zov_UInt uiLiteral = Unit(uiPos++);
    // An end marker before the last pixel is accepted; the stream may stop early.
    if (uiLiteral == 0) return true;  // the end marker
    // Compared against the units left, so no sum can overflow.
    if (uiLiteral > uiUnits - uiPos) return false;
    for (Zov_UInt i = 0; i < uiLiteral; ++i) {
      if (Unit(uiPos++) >= uiColors) return false;
    }
    ulDone += uiLiteral;
  }
  // Every pixel covered without an end marker is also valid.
  return true;
}

void* Zelm_BitmapRGB32RLE::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapRGB32RLE::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

void Zelm_BitmapRGB32RLE::DrawLine(const Zelm_Vector2&, const Zelm_Vector2&, Zelm_Color, Zov_Flag, Zov_Value,
                                   Zov_Value) {}
void Zelm_BitmapRGB32RLE::DrawPolygon(const Zelm_Coord2D*, Zov_UInt, Zelm_Color, Zov_Flag) {}
void Zelm_BitmapRGB32RLE::Clear(Zelm_Color) {}
void Zelm_BitmapRGB32RLE::FillRect(Zov_UInt, Zov_UInt, Zov_Int, Zov_Int, Zelm_ColorARGB32, Zov_Flag) {}

Zelm_Color Zelm_BitmapRGB32RLE::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return (static_cast<Zov_UInt>(ubR) << 16) | (static_cast<Zov_UInt>(ubG) << 8) | ubB;
}

bool Zelm_BitmapRGB32RLE::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = static_cast<Zov_UByte>(uiColor >> 16);
  rubG = static_cast<Zov_UByte>(uiColor >> 8);
  rubB = static_cast<Zov_UByte>(uiColor);
  return true;
}

bool Zelm_BitmapRGB32RLE::HasAlpha() { return m_pkData && GetImageInfo()->bOpaqueColorsOnly == 0; }
