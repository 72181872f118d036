// Speed of the bilinear stretch into RGB565, Zelm beside pixman in the same
// run on the same pixels: a 256x256 image enlarged 2x (to 512x512) and
// shrunk 0.5x (to 128x128), from an RGB565 and from an ARGB32 source (pixman
// reads the latter as x8r8g8b8: the plain stretch ignores source alpha).
// Both sides produce the same output size with a bilinear filter; their
// sample positions differ (pixman samples pixel centres, Zelm spans the
// source corner to corner), so only the speed is compared. The "MPix/s"
// counter is destination megapixels per second; after the run a summary
// prints Zelm/pixman per pair.
//
// Zelm is reached through the bitmap base and the screen's bitmap factory.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

const int kSrcSize = 256;

struct Case {
  const char* name;
  Zelm::BitmapType eSrc;
  pixman_format_code_t eSrcPixman;
  int iDstSize;
};
const Case kCases[] = {
    {"stretch_bilinear_2x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512},
    {"stretch_bilinear_0.5x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128},
    {"stretch_bilinear_2x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 512},
    {"stretch_bilinear_0.5x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 128},
};

void BM_Zelm(benchmark::State& state, const Case& c) {
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(c.eSrc, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, c.iDstSize, c.iDstSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * kSrcSize);
    for (auto _ : state) {
      pkDst->StretchBlit(pkSrc, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0, Zelm_Bitmap::BLIT_BILINEAR,
                         255, 0);
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Case& c) {
  const int iSrcBpp = PIXMAN_FORMAT_BPP(c.eSrcPixman) / 8;
  std::vector<uint32_t> kSrc(kSrcSize * kSrcSize * iSrcBpp / 4);
  std::vector<uint32_t> kDst(c.iDstSize * c.iDstSize / 2);
  BenchFillRandom(kSrc.data(), kSrc.size() * 4);
  pixman_image_t* pkSrc =
      pixman_image_create_bits(c.eSrcPixman, kSrcSize, kSrcSize, kSrc.data(), kSrcSize * iSrcBpp);
  pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_r5g6b5, c.iDstSize, c.iDstSize, kDst.data(), c.iDstSize * 2);
  pixman_transform_t kT;
  const pixman_fixed_t fxScale = pixman_int_to_fixed(kSrcSize) / c.iDstSize;
  pixman_transform_init_scale(&kT, fxScale, fxScale);
  pixman_image_set_transform(pkSrc, &kT);
  pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, c.iDstSize, c.iDstSize);
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) { return BenchRunPairs(argc, argv, kCases, BM_Zelm, BM_Pixman, true); }
