#include "Pelk_RLE.h"

#include <cstring>

#include "Pelk_Bitmap.h"
#include "Zelm_Screen.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

namespace {

const Zov_UInt kuiMagicZelm = 0x6D6C655Au;  // "Zelm"
const Zov_UInt kuiMagicRLE = 0x454C525Fu;   // "_RLE"

// The header of the last Init (the first palette entry included).
Zelm_PrecompiledImageInfo g_CurrentPrecompiledImageInfo;

}  // namespace

bool Pelk_RLE::Init(Zov_File* pkFile) {
  g_CurrentPrecompiledImageInfo.uiZelm = 0;
  m_pkFile = pkFile;
  if (!pkFile) return false;
  Zov_UByte aubHeader[HEADER_SIZE];
  if (!pkFile->Seek(0, 0) || pkFile->Read8(aubHeader, HEADER_SIZE) != HEADER_SIZE) return false;
  // Both targets are little-endian, as the format is.
  std::memcpy(&g_CurrentPrecompiledImageInfo, aubHeader, HEADER_SIZE);
  return g_CurrentPrecompiledImageInfo.uiZelm == kuiMagicZelm && g_CurrentPrecompiledImageInfo.ui_RLE == kuiMagicRLE;
}

Zov_UInt Pelk_RLE::GetWidth() { return g_CurrentPrecompiledImageInfo.uiWidth; }
Zov_UInt Pelk_RLE::GetHeight() { return g_CurrentPrecompiledImageInfo.uiHeight; }

Zov_UInt Pelk_RLE::GetColorBits() {
  const Zelm_PrecompiledImageInfo& k = g_CurrentPrecompiledImageInfo;
  return static_cast<Zov_UInt>(k.ubColorBitsA) + k.ubColorBitsR + k.ubColorBitsG + k.ubColorBitsB;
}

bool Pelk_RLE::Load(Zelm_Bitmap*) { return false; }

bool Pelk_RLE::AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) {
  if (!pkScreen || !pkImg || !m_pkFile || g_CurrentPrecompiledImageInfo.uiZelm != kuiMagicZelm) return false;
  const Zov_UByte ubBits = g_CurrentPrecompiledImageInfo.ubRLEBits;
  if (ubBits != 8 && ubBits != 16) return false;
  const Zov_UInt uiSize = m_pkFile->GetFilesize();

  void* pData;
  Zov_UByte ubBBT;
  const unsigned char* pubData = m_pkFile->GetConstantData();
  // The blits read the palette as 32-bit words: in place only when aligned.
  if (pubData && IsAligned(pubData, 4)) {
    pData = const_cast<unsigned char*>(pubData);
    ubBBT = Zelm::BBT_ROM;
  } else {
    pData = ReadBlock(m_pkFile, 0, uiSize);
    if (!pData) return false;
    ubBBT = Zelm::BBT_ZELM;
  }
  const Zelm_PrecompiledImageInfo* pkInfo = static_cast<const Zelm_PrecompiledImageInfo*>(pData);
  // The data itself decides (a file need not read back what its constant
  // data holds); the header of Init only chose this decoder.
  if (!Zelm_BitmapRGB32RLE::CheckImage(pData, uiSize) || pkInfo->ubRLEBits != ubBits) {
    if (ubBBT == Zelm::BBT_ZELM) Zov_Free(pData);
    return false;
  }
  const Zelm::BitmapType eType = ubBits == 8 ? Zelm::BM_RGB32RLE8 : Zelm::BM_RGB32RLE16;
  Zelm_Bitmap* pkBitmap = CreateOver(pkScreen, eType, pkInfo->uiWidth, pkInfo->uiHeight, ubBBT, pData);
  if (!pkBitmap) return false;
  // The blits decode no further than the checked data.
  if (Zelm_BitmapRGB32RLE* pkRLE = dynamic_cast<Zelm_BitmapRGB32RLE*>(pkBitmap)) pkRLE->SetImageSize(uiSize);
  pkImg->m_pkBitmap = pkBitmap;
  return true;
}
