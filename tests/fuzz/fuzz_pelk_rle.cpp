// Fuzz target: in-house RLE files through Pelk::Load_ImgRLE, in place and
// copied, followed by drawing the attached bitmaps.
#include "FuzzPelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  return FuzzPelkRun(pubData, tSize, &Pelk::Load_ImgRLE);
}
