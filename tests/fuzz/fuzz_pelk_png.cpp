// Fuzz target: PNG files straight through Pelk_Png, in place and copied, into
// exact, larger and too small ARGB32 targets.
#include "FuzzPelkDecoder.h"
#include "Pelk_Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  static Pelk_Png s_kDecoder;
  return FuzzPelkDecode(s_kDecoder, pubData, tSize);
}
