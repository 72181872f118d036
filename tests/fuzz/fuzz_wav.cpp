// Fuzz target: the WAV reader. Whatever the bytes, it must stay inside them,
// and either refuse with a reason or hand back samples that lie inside the
// file (read in place) or a copy of exactly that length; the PCM check must
// then accept only formats the output can play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SndWaveReader.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

namespace {
void Check(Zov_File& rkFile, const unsigned char* pubBegin, size_t tSize, bool bInPlace) {
  CSndWaveReader::Format_t kFormat;
  CSndWaveReader::Data_t kData;
  Zov_String kError;
  if (!CSndWaveReader::Read(rkFile, kFormat, kData, kError)) {
    if (kError.IsEmpty() || kData.pubData != nullptr || kData.bOwnsData) std::abort();
    return;
  }
  if (kData.uiLength > tSize || kData.uiLength > CSndWaveReader::MAX_DATA_LENGTH) std::abort();
  if (bInPlace) {
    if (kData.bOwnsData || kData.pubData < pubBegin || kData.pubData + kData.uiLength > pubBegin + tSize) std::abort();
  } else if (!kData.bOwnsData) {
    std::abort();
  }
  // Touch every sample byte, so that a wrong pointer or length shows.
  volatile unsigned char ubSum = 0;
  for (unsigned int i = 0; i < kData.uiLength; ++i) ubSum = static_cast<unsigned char>(ubSum + kData.pubData[i]);
  if (CSndWaveReader::CheckPCM(kFormat, kData.uiLength, kError)) {
    if (kFormat.usFormatTag != 1 || kFormat.usChannels < 1 || kFormat.usChannels > 8 ||
        kFormat.usBlockAlign == 0 || kData.uiLength % kFormat.usBlockAlign != 0) {
      std::abort();
    }
  }
  if (kData.bOwnsData) delete[] kData.pubData;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 20)) return 0;
  // Exact-size copies, so that the sanitizer catches a read past the end.
  std::vector<unsigned char> kInPlace(pubData, pubData + tSize);
  Zov_ROMFile kROM(kInPlace.empty() ? nullptr : kInPlace.data(), static_cast<Zov_UInt>(kInPlace.size()));
  Check(kROM, kInPlace.data(), kInPlace.size(), true);
  std::vector<unsigned char> kCopied(pubData, pubData + tSize);
  Zov_MemoryFile kMemory(kCopied.empty() ? nullptr : kCopied.data(), static_cast<Zov_UInt>(kCopied.size()),
                         FS_READACCESS);
  Check(kMemory, kCopied.data(), kCopied.size(), false);
  return 0;
}
