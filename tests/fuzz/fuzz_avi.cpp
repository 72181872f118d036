// Fuzz target: motion-JPEG AVI files through the video decoder, in place and
// copied. Whatever the bytes, the decoder either refuses the file or hands
// back a frame table inside it, and decoding its first frames writes exactly
// one frame's bytes (see VideoFileCheck.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VideoFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  if (tSize > (1u << 20)) return 0;
  bool bParsed = false;
  const std::string kFault = TestSupport::CheckVideoFile(pubData, tSize, bParsed);
  if (!kFault.empty()) {
    std::fprintf(stderr, "fuzz_avi: %s\n", kFault.c_str());
    std::abort();
  }
  return 0;
}
