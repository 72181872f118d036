// Shared set-up of the image decoder fuzz targets: the libraries started once
// for the whole run, a small screen to attach to and draw into, and a runner
// that offers every input once from constant memory (used in place) and once
// from an ordinary file (copied).
#ifndef FUZZ_PELK_H
#define FUZZ_PELK_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Pelk.h"
#include "Pelk_Bitmap.h"
#include "Zelm.h"
#include "Zelm_Screen.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

typedef bool (*FuzzPelkLoader)(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt uiWidth,
                               Zov_UInt uiHeight, Zov_Flag ulFlags);

inline Zelm_Screen* FuzzPelkScreen() {
  static Zelm_Screen* s_pkScreen = [] {
    Zelm* pkZelm = Zelm::Init();
    Pelk::Init();
    return pkZelm ? pkZelm->CreateScreen(Zelm::BM_RGB565, 64, 64, 1, nullptr, Zelm::BBT_ZELM) : nullptr;
  }();
  return s_pkScreen;
}

// Loads the input through pfnLoad and draws what came of it, so that the
// blits of the attached bitmaps run over the same bytes.
inline int FuzzPelkRun(const uint8_t* pubData, size_t tSize, FuzzPelkLoader pfnLoad) {
  Zelm_Screen* pkScreen = FuzzPelkScreen();
  if (!pkScreen || tSize == 0 || tSize > (1u << 20)) return 0;
  // A copy of its own, aligned as flash data is; the input buffer may be
  // anywhere.
  std::vector<uint8_t> kData(pubData, pubData + tSize);
  for (int iPass = 0; iPass < 2; ++iPass) {
    Zov_ROMFile kRom(kData.data(), static_cast<Zov_UInt>(tSize));
    Zov_MemoryFile kMem(kData.data(), static_cast<Zov_UInt>(tSize), FS_READACCESS);
    Zov_File* pkFile = iPass == 0 ? static_cast<Zov_File*>(&kRom) : &kMem;
    Pelk_Bitmap kImg;
    if (!pfnLoad(pkFile, pkScreen, &kImg, 0, 0, 0)) continue;
    Zelm_Bitmap* pkBitmap = kImg.m_pkBitmap;
    if (!pkBitmap) continue;
    const Zov_UInt w = pkBitmap->GetWidth(), h = pkBitmap->GetHeight();
    pkScreen->Blit(pkBitmap, w, h, 0, 0, -3, -2, 0, 255, 0);
    pkScreen->Blit(pkBitmap, w, h, 0, 0, 5, 7, 0, 128, 0);
    pkScreen->BlitAlpha(pkBitmap, kImg.m_pkAlpha, w, h, 0, 0, 1, 1, 0, 200);
    pkScreen->StretchBlit(pkBitmap, w, h, 0, 0, 2 * w, 2 * h, -1, 0, 0, 255, 0);
    if (kImg.m_pkAlpha) pkScreen->BlitColor(kImg.m_pkAlpha, w, h, 0, 0, 0, 0, 0xFF00FF00u, 0, 255);
  }
  return 0;
}

#endif
