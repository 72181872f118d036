// Shared runner of the fuzz targets of the decoding formats (BMP, TGA, JPEG,
// PNG): each input goes straight to one decoder, once from constant memory
// and once from an ordinary file, and is decoded into ARGB32 targets sized
// exactly (so that the sanitizers see any write past the image), larger, and
// one pixel too narrow, which the decoder must refuse.
#ifndef FUZZ_PELK_DECODER_H
#define FUZZ_PELK_DECODER_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Pelk_Decoder.h"
#include "Zelm.h"
#include "Zelm_BitmapARGB32.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

inline void FuzzPelkDecodeInto(Pelk_Decoder& kDecoder, Zov_File* pkFile, Zov_UInt uiWidth, Zov_UInt uiHeight,
                               bool bMustFail) {
  if (!kDecoder.Init(pkFile)) return;
  std::vector<uint32_t> kPixels(static_cast<size_t>(uiWidth) * uiHeight);
  Zelm_BitmapARGB32 kBitmap(nullptr, uiWidth, uiHeight, Zelm::BBT_RAM, kPixels.data());
  const bool bLoaded = kDecoder.Load(&kBitmap);
  kDecoder.Release();
  if (bMustFail && bLoaded) std::abort();  // a too small target was written
}

inline int FuzzPelkDecode(Pelk_Decoder& kDecoder, const uint8_t* pubData, size_t tSize) {
  if (tSize == 0 || tSize > (1u << 20)) return 0;
  std::vector<uint8_t> kData(pubData, pubData + tSize);
  for (int iPass = 0; iPass < 2; ++iPass) {
    Zov_ROMFile kRom(kData.data(), static_cast<Zov_UInt>(tSize));
    Zov_MemoryFile kMem(kData.data(), static_cast<Zov_UInt>(tSize), FS_READACCESS);
    Zov_File* pkFile = iPass == 0 ? static_cast<Zov_File*>(&kRom) : &kMem;
    if (!kDecoder.Init(pkFile)) continue;
    const Zov_UInt w = kDecoder.GetWidth(), h = kDecoder.GetHeight();
    kDecoder.Release();
    // Headers may claim any size; the decode itself is what is fuzzed.
    if (w == 0 || h == 0 || static_cast<uint64_t>(w) * h > (1u << 20)) continue;
    FuzzPelkDecodeInto(kDecoder, pkFile, w + iPass, h + iPass, false);
    if (w > 1) FuzzPelkDecodeInto(kDecoder, pkFile, w - 1, h, true);
  }
  return 0;
}

#endif
