// Speed of the bilinear rotation into RGB565, Zelm beside pixman in the same
// run on the same pixels: a 256x256 image turned by 30 degrees about its
// centre into a 350x350 destination (the turned image's bounding box), from
// an RGB565 and from an ARGB32 source (pixman reads the latter as x8r8g8b8:
// the plain rotated blit ignores source alpha). Both sides fill the same
// destination with a bilinear filter; pixman composites every destination
// pixel (those outside the turned image become 0), Zelm draws only the
// turned image (about 65500 pixels), so the figures are given per
// destination pixel of the whole 350x350 area for both and the comparison
// is one of the whole operation. The "MPix/s" counter is destination
// megapixels per second; after the run a summary prints Zelm/pixman per pair.
//
// Zelm is reached through the bitmap base and the screen's bitmap factory.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

const int kSrcSize = 256;
const int kDstSize = 350;
const double kAngle = 30.0 * 3.14159265358979323846 / 180.0;

struct Case {
  const char* name;
  Zelm::BitmapType eSrc;
  pixman_format_code_t eSrcPixman;
};
const Case kCases[] = {
    {"rotate30_bilinear_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5},
    {"rotate30_bilinear_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8},
};

void BM_Zelm(benchmark::State& state, const Case& c) {
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(c.eSrc, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, kDstSize, kDstSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * kSrcSize);
    const float fCentre = kDstSize * 0.5f;
    for (auto _ : state) {
      pkDst->RotBlit(pkSrc, kSrcSize, kSrcSize, 0, 0, fCentre, fCentre, static_cast<float>(kAngle),
                     Zelm_Bitmap::BLIT_BILINEAR, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(kDstSize) * kDstSize);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Case& c) {
  const int iSrcBpp = PIXMAN_FORMAT_BPP(c.eSrcPixman) / 8;
  std::vector<uint32_t> kSrc(kSrcSize * kSrcSize * iSrcBpp / 4);
  std::vector<uint16_t> kDst(kDstSize * kDstSize);
  BenchFillRandom(kSrc.data(), kSrc.size() * 4);
  pixman_image_t* pkSrc = pixman_image_create_bits(c.eSrcPixman, kSrcSize, kSrcSize, kSrc.data(), kSrcSize * iSrcBpp);
  pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_r5g6b5, kDstSize, kDstSize,
                                                   reinterpret_cast<uint32_t*>(kDst.data()), kDstSize * 2);
  // Destination to source: the turn by -30 degrees about the destination's
  // centre, moved onto the source's centre.
  const double co = std::cos(kAngle), si = std::sin(kAngle);
  const double cd = kDstSize * 0.5, cs = kSrcSize * 0.5;
  pixman_transform_t kT;
  pixman_transform_init_identity(&kT);
  kT.matrix[0][0] = pixman_double_to_fixed(co);
  kT.matrix[0][1] = pixman_double_to_fixed(si);
  kT.matrix[0][2] = pixman_double_to_fixed(cs - (co * cd + si * cd));
  kT.matrix[1][0] = pixman_double_to_fixed(-si);
  kT.matrix[1][1] = pixman_double_to_fixed(co);
  kT.matrix[1][2] = pixman_double_to_fixed(cs - (-si * cd + co * cd));
  pixman_image_set_transform(pkSrc, &kT);
  pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_NONE);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, kDstSize, kDstSize);
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(kDstSize) * kDstSize);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) { return BenchRunPairs(argc, argv, kCases, BM_Zelm, BM_Pixman, false); }
