#include "Pelk_RAW.h"

#include <cstdint>

#include "Pelk_Bitmap.h"
#include "Zelm_Screen.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

namespace {

const Zov_UInt kuiMagicRAW = 0x20574152u;  // "RAW "

// The header of the last Init.
Pelk_RAWImageInfoHeader g_CurrentRAWImageInfo;

// Bytes per pixel of a plane type: its top byte, read as a signed byte.
Zov_Int StoredBytesPerPixel(Zov_UInt eType) { return static_cast<int8_t>(eType >> 24); }

Zov_UInt BitmapBytesPerPixel(Zelm::BitmapType eType) { return Zelm::GetBitmapBufferSize(eType, 1, 1); }

// Grey to RGB565: R = l >> 3, G = l >> 2, B = l >> 3.
void GreyToRGB565(const Zov_UByte* pubGrey, Zov_UByte* pubOut, Zov_UInt uiPixels) {
  for (Zov_UInt i = 0; i < uiPixels; ++i) {
    const Zov_UInt l = pubGrey[i];
    const Zov_UInt uiPixel = ((l >> 2) << 5) + (l >> 3) * 2049u;
    pubOut[2 * i] = static_cast<Zov_UByte>(uiPixel);
    pubOut[2 * i + 1] = static_cast<Zov_UByte>(uiPixel >> 8);
  }
}

// A library block holding a copy of uiBytes at pubFrom; null when none.
Zov_UByte* CopyBlock(const Zov_UByte* pubFrom, Zov_UInt uiBytes) {
  Zov_UByte* pub = static_cast<Zov_UByte*>(Zov_Malloc(uiBytes));
  if (pub) Zov_Memcpy(pub, pubFrom, uiBytes);
  return pub;
}

}  // namespace

Zelm::BitmapType Pelk_RAW::GetRecommendedBitmapType(Zov_UInt eType) {
  switch (eType) {
    case ALPHA_8:
      return Zelm::BM_ALPHA8;
    case LUM_8:
    case RGB_565:
      return Zelm::BM_RGB565;
    case BGRA_4444:
      return Zelm::BM_ARGB4444;
    case BGRA_8888:
      return Zelm::BM_ARGB32;
    case RGB_8888:
      return Zelm::BM_RGB32;
    default:
      return Zelm::BM_UNKNWON;
  }
}

bool Pelk_RAW::Init(Zov_File* pkFile) {
  g_CurrentRAWImageInfo.uiRAW_ = 0;
  m_pkFile = pkFile;
  Zov_UInt w[LE32_HEADER_WORDS];
  if (!ReadLE32Header(pkFile, w)) return false;
  g_CurrentRAWImageInfo = {w[0], w[1], w[2], w[3], w[4]};
  return g_CurrentRAWImageInfo.uiRAW_ == kuiMagicRAW;
}

Zov_UInt Pelk_RAW::GetWidth() { return g_CurrentRAWImageInfo.uiWidth; }
Zov_UInt Pelk_RAW::GetHeight() { return g_CurrentRAWImageInfo.uiHeight; }

Zov_UInt Pelk_RAW::GetColorBits() {
  const Zov_Int iBytes = StoredBytesPerPixel(g_CurrentRAWImageInfo.eColorType);
  return iBytes > 0 ? static_cast<Zov_UInt>(iBytes) * 8 : 0;
}

bool Pelk_RAW::Load(Zelm_Bitmap*) { return false; }

bool Pelk_RAW::AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) {
  if (!pkScreen || !pkImg || !m_pkFile || g_CurrentRAWImageInfo.uiRAW_ != kuiMagicRAW) return false;
  const Pelk_RAWImageInfoHeader& kHeader = g_CurrentRAWImageInfo;
  const Zov_UInt uiW = kHeader.uiWidth, uiH = kHeader.uiHeight;
  const bool bGrey = kHeader.eColorType == LUM_8;
  const Zelm::BitmapType eColorType = GetRecommendedBitmapType(kHeader.eColorType);
  if (eColorType == Zelm::BM_UNKNWON || Zelm::GetBitmapBufferSize(eColorType, uiW, uiH) == 0) return false;
  // Plane sizes follow from the bitmap types (a grey plane has one byte a
  // pixel); the stored bytes per pixel of the table's types agree with them.
  const Zov_UInt uiColorBytes = Zelm::GetBitmapBufferSize(bGrey ? Zelm::BM_ALPHA8 : eColorType, uiW, uiH);
  // An alpha plane whose stored pixel size does not match the bitmap type
  // that would show it cannot be used: it counts as absent.
  Zelm::BitmapType eAlphaType = GetRecommendedBitmapType(kHeader.eAlphaType);
  if (eAlphaType != Zelm::BM_UNKNWON &&
      StoredBytesPerPixel(kHeader.eAlphaType) != static_cast<Zov_Int>(BitmapBytesPerPixel(eAlphaType))) {
    eAlphaType = Zelm::BM_UNKNWON;
  }
  const Zov_UInt uiAlphaBytes =
      eAlphaType != Zelm::BM_UNKNWON ? Zelm::GetBitmapBufferSize(eAlphaType, uiW, uiH) : 0;
  if (eAlphaType != Zelm::BM_UNKNWON && uiAlphaBytes == 0) return false;
  const uint64_t ulPixelBytes = static_cast<uint64_t>(uiColorBytes) + uiAlphaBytes;
  if (HEADER_SIZE + ulPixelBytes > m_pkFile->GetFilesize()) return false;

  Zov_UByte ubBBT;
  Zov_UByte* pubColor = PixelData(m_pkFile, HEADER_SIZE, static_cast<Zov_UInt>(ulPixelBytes),
                                  BitmapBytesPerPixel(eColorType), !bGrey, ubBBT);
  if (!pubColor) return false;
  Zov_UByte* pubAlpha = uiAlphaBytes ? pubColor + uiColorBytes : nullptr;
  // An alpha plane in a block of its own belongs to its bitmap; one inside
  // the colour data never does.
  Zov_UByte ubAlphaBBT = Zelm::BBT_ROM;
  if (pubAlpha && (bGrey || !IsAligned(pubAlpha, BitmapBytesPerPixel(eAlphaType)))) {
    pubAlpha = CopyBlock(pubAlpha, uiAlphaBytes);
    if (!pubAlpha) {
      if (ubBBT == Zelm::BBT_ZELM) Zov_Free(pubColor);
      return false;
    }
    ubAlphaBBT = Zelm::BBT_ZELM;
  }
  if (bGrey) {
    Zov_UByte* pubRGB = static_cast<Zov_UByte*>(Zov_Malloc(static_cast<size_t>(uiColorBytes) * 2));
    if (pubRGB) GreyToRGB565(pubColor, pubRGB, uiColorBytes);
    Zov_Free(pubColor);
    pubColor = pubRGB;
    if (!pubColor) {
      if (ubAlphaBBT == Zelm::BBT_ZELM) Zov_Free(pubAlpha);
      return false;
    }
  }

  Zelm_Bitmap* pkColor = CreateOver(pkScreen, eColorType, uiW, uiH, ubBBT, pubColor);
  if (!pkColor) {
    if (ubAlphaBBT == Zelm::BBT_ZELM) Zov_Free(pubAlpha);
    return false;
  }
  pkImg->m_pkBitmap = pkColor;
  pkColor->Lock();
  pkColor->Unlock(0, 0, 0, 0);
  if (pubAlpha) pkImg->m_pkAlpha = CreateOver(pkScreen, eAlphaType, uiW, uiH, ubAlphaBBT, pubAlpha);
  return true;
}
