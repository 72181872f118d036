// Fuzz target: JPEG files straight through Pelk_Jpeg, in place and copied, into
// exact, larger and too small ARGB32 targets.
#include "FuzzPelkDecoder.h"
#include "Pelk_Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  static Pelk_Jpeg s_kDecoder;
  return FuzzPelkDecode(s_kDecoder, pubData, tSize);
}
