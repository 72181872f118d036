// Fuzz target: in-house WYX files through Pelk::Load_ImgWYX, in place and
// copied, followed by drawing the attached bitmaps.
#include "FuzzPelk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize) {
  return FuzzPelkRun(pubData, tSize, &Pelk::Load_ImgWYX);
}
