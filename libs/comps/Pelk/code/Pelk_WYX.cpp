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
  Zov_UInt w[LE32_HEADER_WORDS];
  if (!ReadLE32Header(pkFile, w)) return false;
  g_CurrentWYXImageInfo = {w[0], w[1], w[2], w[3], w[4]};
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

  Zov_UByte ubBBT;
  Zov_UByte* pubColor = PixelData(m_pkFile, HEADER_SIZE, static_cast<Zov_UInt>(ulPixelBytes), 2, true, ubBBT);
  if (!pubColor) return false;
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
