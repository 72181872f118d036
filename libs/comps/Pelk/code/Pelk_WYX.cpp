#include "Pelk_WYX.h"

#include <cstdint>

#include "Pelk_Bitmap.h"
#include "Zelm_Screen.h"
#include "Zov_File.h"

namespace {

// The header of the last Init.
Pelk_WYXImageInfoHeader g_CurrentWYXImageInfo;

bool HasMagic(const Pelk_WYXImageInfoHeader& kHeader) { return (kHeader.uiWYX_ & 0x00FFFFFFu) == 0x00585957u; }

}  // namespace

bool Pelk_WYX::Init(Zov_File* pkFile) {
  g_CurrentWYXImageInfo.uiWYX_ = 0;
  m_pkFile = pkFile;
  if (!pkFile) return false;
  Zov_UByte aubHeader[HEADER_SIZE];
  if (!pkFile->Seek(0, 0) || pkFile->Read8(aubHeader, HEADER_SIZE) != HEADER_SIZE) return false;
  g_CurrentWYXImageInfo.uiWYX_ = ReadLE32(aubHeader);
  g_CurrentWYXImageInfo.uiWidth = ReadLE32(aubHeader + 4);
  g_CurrentWYXImageInfo.uiHeight = ReadLE32(aubHeader + 8);
  g_CurrentWYXImageInfo.uiNumberOfBytes = ReadLE32(aubHeader + 12);
  g_CurrentWYXImageInfo.uiHasAlpha = ReadLE32(aubHeader + 16);
  return HasMagic(g_CurrentWYXImageInfo);
}

Zov_UInt Pelk_WYX::GetWidth() { return g_CurrentWYXImageInfo.uiWidth; }
Zov_UInt Pelk_WYX::GetHeight() { return g_CurrentWYXImageInfo.uiHeight; }

bool Pelk_WYX::Load(Zelm_Bitmap*) { return false; }

bool Pelk_WYX::AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) {
  if (!pkScreen || !pkImg || !m_pkFile || !HasMagic(g_CurrentWYXImageInfo)) return false;
  const Pelk_WYXImageInfoHeader& kHeader = g_CurrentWYXImageInfo;
  const Zov_UInt uiW = kHeader.uiWidth, uiH = kHeader.uiHeight;
  // The colour size is stated twice (size and byte count); they must agree,
  // or the alpha plane would be looked for in the wrong place.
  const Zov_UInt uiColorBytes = Zelm::GetBitmapBufferSize(Zelm::BM_RGB565, uiW, uiH);
  if (uiColorBytes == 0 || kHeader.uiNumberOfBytes != uiColorBytes) return false;
  const Zov_UInt uiAlphaBytes = kHeader.uiHasAlpha ? Zelm::GetBitmapBufferSize(Zelm::BM_ALPHA8, uiW, uiH) : 0;
  const uint64_t ulPixelBytes = static_cast<uint64_t>(uiColorBytes) + uiAlphaBytes;
  if (HEADER_SIZE + ulPixelBytes > m_pkFile->GetFilesize()) return false;

  Zov_UByte* pubColor;
  Zov_UByte ubBBT;
  const unsigned char* pubData = m_pkFile->GetConstantData();
  if (pubData && IsAligned(pubData + HEADER_SIZE, 2)) {
    pubColor = const_cast<Zov_UByte*>(pubData) + HEADER_SIZE;
    ubBBT = Zelm::BBT_ROM;
  } else {
    pubColor = ReadBlock(m_pkFile, HEADER_SIZE, static_cast<Zov_UInt>(ulPixelBytes));
    if (!pubColor) return false;
    ubBBT = Zelm::BBT_ZELM;
  }
  Zov_UByte* pubAlpha = uiAlphaBytes ? pubColor + uiColorBytes : nullptr;

  Zelm_Bitmap* pkColor = CreateOver(pkScreen, Zelm::BM_RGB565, uiW, uiH, ubBBT, pubColor);
  if (!pkColor) return false;
  pkImg->m_pkBitmap = pkColor;
  pkColor->Lock();
  pkColor->Unlock(0, 0, 0, 0);
  // The alpha plane lies in the colour bitmap's memory and never owns it.
  if (pubAlpha) pkImg->m_pkAlpha = pkScreen->CreateBitmap(Zelm::BM_ALPHA8, uiW, uiH, Zelm::BBT_ROM, pubAlpha);
  return true;
}
