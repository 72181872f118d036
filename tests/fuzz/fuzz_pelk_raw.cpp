// Fuzz target: in-house RAW files through Pelk::Load_ImgRAW, in place and
// copied, followed by drawing the attached bitmaps.
#include "FuzzPelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  return FuzzPelkRun(pubData, tSize, &Pelk::Load_ImgRAW);
}
