// Fuzz target: drawing an arbitrary run-length image, unchecked by any
// decoder, into every destination format with every blit that takes one.
// The first 16 bytes of the input choose the geometry; the rest is the image
// (header, palette and tokens), held in memory of exactly its size.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Zelm.h"
#include "Zelm_BitmapRGB32RLE.h"
#include "Zelm_Screen.h"

namespace {

enum { PARAM_BYTES = 16, DEST_W = 48, DEST_H = 40 };

struct FuzzRleTargets {
  Zelm_Screen* pkScreen = nullptr;
  Zelm_Bitmap* apkDest[4] = {};
};

FuzzRleTargets& Targets() {
  static FuzzRleTargets s_k = [] {
    FuzzRleTargets k;
    Zelm* pkZelm = Zelm::Init();
    if (!pkZelm) return k;
    k.pkScreen = pkZelm->CreateScreen(Zelm::BM_RGB565, DEST_W, DEST_H, 1, nullptr, Zelm::BBT_ZELM);
    if (!k.pkScreen) return k;
    const Zelm::BitmapType aeTypes[] = {Zelm::BM_RGB565, Zelm::BM_ARGB32, Zelm::BM_RGB32, Zelm::BM_ARGB4444};
    for (int i = 0; i < 4; ++i)
      k.apkDest[i] = k.pkScreen->CreateBitmap(aeTypes[i], DEST_W, DEST_H, Zelm::BBT_ZELM, nullptr);
    return k;
  }();
  return s_k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  FuzzRleTargets& k = Targets();
  if (!k.pkScreen || tSize < PARAM_BYTES || tSize > (1u << 20)) return 0;
  const uint8_t* p = pubData;
  // A run-length bitmap is made over at least a whole header (its size is
  // read from there); what follows the header is arbitrary.
  if (tSize < PARAM_BYTES + ZELM_RLE_PALETTE_OFFSET) return 0;
  std::vector<uint8_t> kImage(pubData + PARAM_BYTES, pubData + tSize);
  kImage.shrink_to_fit();
  const Zelm::BitmapType eType = (p[0] & 1) ? Zelm::BM_RGB32RLE16 : Zelm::BM_RGB32RLE8;
  Zelm_Bitmap* pkSource = k.pkScreen->CreateBitmap(eType, 1, 1, Zelm::BBT_ROM, kImage.data());
  if (!pkSource) return 0;
  if (Zelm_BitmapRGB32RLE* pkRLE = dynamic_cast<Zelm_BitmapRGB32RLE*>(pkSource))
    pkRLE->SetImageSize(static_cast<Zov_UInt>(kImage.size()));

  // Source rectangle near the image, destination anywhere around the
  // destination, magnification up to 255 and beyond the destination, a clip
  // rectangle of any shape (empty ones included).
  const Zov_UInt uiSrcX = p[1], uiSrcY = p[2], uiW = p[3], uiH = p[4];
  const Zov_Int iX = static_cast<int8_t>(p[5]) * 3, iY = static_cast<int8_t>(p[6]) * 3;
  const Zov_UInt uiDstW = uiW * p[7] + p[9], uiDstH = uiH * p[8] + p[10];
  const Zov_UByte ubAlpha = p[11];
  const Zov_Flag ulFlags = (p[0] & 2) ? Zelm_Bitmap::BLIT_NOCLIP : 0;
  for (int i = 0; i < 4; ++i) {
    Zelm_Bitmap* pkDest = k.apkDest[i];
    if (!pkDest) continue;
    pkDest->SetCliprect(p[12] % DEST_W, p[13] % DEST_H, p[14] % (DEST_W + 8), p[15] % (DEST_H + 8));
    pkDest->Blit(pkSource, uiW, uiH, uiSrcX, uiSrcY, iX, iY, ulFlags, ubAlpha, 0);
    pkDest->BlitAlpha(pkSource, nullptr, uiW, uiH, uiSrcX, uiSrcY, iX, iY, ulFlags, 255);
    pkDest->StretchBlit(pkSource, uiW, uiH, uiSrcX, uiSrcY, uiDstW, uiDstH, iX, iY, ulFlags, 255, 0);
    pkDest->StretchBlitAlpha(pkSource, nullptr, uiW, uiH, uiSrcX, uiSrcY, uiDstW, uiDstH, iX, iY, ulFlags, ubAlpha);
  }
  pkSource->Release();
  return 0;
}
