// Speed of the blits into the 32-bit formats, Zelm beside pixman in the same
// run on the same pixels:
//   argb32_over_argb32        an ARGB32 image blended by its own alpha
//                             (BlitAlpha without alpha bitmap; pixman OVER
//                             of the premultiplied image)
//   argb32_over_rgb32         the same into an RGB32 destination (pixman
//                             OVER into x8r8g8b8)
//   rgb32_copy                an RGB32 image copied into RGB32 (pixman SRC)
//   a8_glyph_into_argb32      a colour through A8 coverage (BlitColor;
//                             pixman OVER of a solid colour through an a8 mask)
//   fill_alpha50_argb32       a fill at alpha 128 (FillRect; pixman OVER of a
//                             solid colour)
//   bilinear_2x_into_argb32   an ARGB32 image enlarged 2x, bilinear (pixman
//                             SRC with a bilinear scale; its sample positions
//                             differ, so only the speed compares)
// at 512x512 (one call a measurement) and 64x64 (64 calls a measurement, each
// on its own tile of the 512x512 pixels, so that the per-call work counts).
// "MPix/s" is destination megapixels per second.
//
// The rows run interleaved: every round registers all rows once, so that a
// noisy neighbour on the machine slows all of them alike, and the summary
// keeps the best round of each row (--rounds=N, default 3). Pin the program
// to one core:
//   taskset -c 1 ./build/bench/bench/zelm_bench_argb32 --benchmark_min_time=0.2
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_ARGB32Rows.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

const int kArgb32BenchSize = 512;

enum Argb32BenchOp { OVER, OVER_RGB32, COPY, GLYPH, FILL50, BILINEAR };

struct Argb32BenchCase {
  const char* name;
  Argb32BenchOp eOp;
};
const Argb32BenchCase kArgb32BenchCases[] = {
    {"argb32_over_argb32", OVER}, {"argb32_over_rgb32", OVER_RGB32},      {"rgb32_copy", COPY},
    {"a8_glyph_into_argb32", GLYPH}, {"fill_alpha50_argb32", FILL50}, {"bilinear_2x_into_argb32", BILINEAR},
};
struct Argb32BenchSize {
  int iTile;  // the side of one call's rectangle
  const char* name;
};
const Argb32BenchSize kArgb32BenchSizes[] = {{512, "512x512"}, {64, "64x64"}};
const uint32_t kArgb32BenchColour = 0xFF3080E0u;

// The tiles of one measurement: (x, y) of each call's rectangle.
std::vector<std::pair<int, int>> Tiles(int iTile) {
  std::vector<std::pair<int, int>> k;
  for (int y = 0; y < kArgb32BenchSize; y += iTile)
    for (int x = 0; x < kArgb32BenchSize; x += iTile) k.push_back({x, y});
  return k;
}

void BM_Zelm(benchmark::State& state, const Argb32BenchCase& c, const Argb32BenchSize& size) {
  const int n = kArgb32BenchSize;
  const int iSrc = c.eOp == BILINEAR ? n / 2 : n;
  const Zelm::BitmapType eSrc = c.eOp == COPY ? Zelm::BM_RGB32 : (c.eOp == GLYPH ? Zelm::BM_ALPHA8 : Zelm::BM_ARGB32);
  const Zelm::BitmapType eDst = (c.eOp == COPY || c.eOp == OVER_RGB32) ? Zelm::BM_RGB32 : Zelm::BM_ARGB32;
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(eSrc, iSrc, iSrc, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst = pkScreen ? pkScreen->CreateBitmap(eDst, n, n, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * iSrc);
    BenchFillRandom(pkDst->GetData(), static_cast<size_t>(pkDst->GetPitch()) * n);
    const int t = size.iTile;
    const std::vector<std::pair<int, int>> kTiles = Tiles(t);
    for (auto _ : state) {
      for (const auto& xy : kTiles) {
        const int x = xy.first, y = xy.second;
        switch (c.eOp) {
          case OVER:
          case OVER_RGB32:
            pkDst->BlitAlpha(pkSrc, nullptr, t, t, x, y, x, y, 0, 255);
            break;
          case COPY:
            pkDst->Blit(pkSrc, t, t, x, y, x, y, 0, 255, 0);
            break;
          case GLYPH:
            pkDst->BlitColor(pkSrc, t, t, x, y, x, y, kArgb32BenchColour, 0, 255);
            break;
          case FILL50:
            pkDst->FillRect(t, t, x, y, (kArgb32BenchColour & 0xFFFFFFu) | 0x80000000u, 0);
            break;
          case BILINEAR:
            pkDst->StretchBlit(pkSrc, t / 2, t / 2, x / 2, y / 2, t, t, x, y, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
            break;
        }
      }
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(n) * n);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Argb32BenchCase& c, const Argb32BenchSize& size) {
  const int n = kArgb32BenchSize;
  const int iSrc = c.eOp == BILINEAR ? n / 2 : n;
  std::vector<uint32_t> kSrc(static_cast<size_t>(iSrc) * iSrc);
  std::vector<uint32_t> kDst(static_cast<size_t>(n) * n);
  BenchFillRandom(kSrc.data(), kSrc.size() * 4);
  BenchFillRandom(kDst.data(), kDst.size() * 4);
  if (c.eOp == OVER || c.eOp == OVER_RGB32) {
    // pixman composites premultiplied colour.
    for (uint32_t& p : kSrc) {
      const uint32_t a = p >> 24;
      p = a << 24 | (((p >> 16) & 255) * a / 255) << 16 | (((p >> 8) & 255) * a / 255) << 8 | ((p & 255) * a / 255);
    }
  }
  const pixman_format_code_t eDstFormat = (c.eOp == COPY || c.eOp == OVER_RGB32) ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  pixman_image_t* pkDst = pixman_image_create_bits(eDstFormat, n, n, kDst.data(), n * 4);
  pixman_image_t* pkSrc = nullptr;
  pixman_image_t* pkMask = nullptr;
  pixman_op_t eOp = PIXMAN_OP_SRC;
  if (c.eOp == GLYPH || c.eOp == FILL50) {
    const pixman_color_t kC = {0x3030, 0x8080, 0xE0E0, 0xFFFF};
    const pixman_color_t kHalf = {0x1818, 0x4040, 0x7070, 0x8080};
    pkSrc = pixman_image_create_solid_fill(c.eOp == GLYPH ? &kC : &kHalf);
    if (c.eOp == GLYPH) pkMask = pixman_image_create_bits(PIXMAN_a8, n, n, kSrc.data(), n);
    eOp = PIXMAN_OP_OVER;
  } else {
    pkSrc = pixman_image_create_bits(c.eOp == COPY ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, iSrc, iSrc, kSrc.data(),
                                     iSrc * 4);
    if (c.eOp == OVER || c.eOp == OVER_RGB32) eOp = PIXMAN_OP_OVER;
    if (c.eOp == BILINEAR) {
      pixman_transform_t kT;
      const pixman_fixed_t fxScale = pixman_int_to_fixed(1) / 2;
      pixman_transform_init_scale(&kT, fxScale, fxScale);
      pixman_image_set_transform(pkSrc, &kT);
      pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
    }
  }
  const int t = size.iTile;
  const std::vector<std::pair<int, int>> kTiles = Tiles(t);
  for (auto _ : state) {
    for (const auto& xy : kTiles) {
      const int x = xy.first, y = xy.second;
      pixman_image_composite32(eOp, pkSrc, pkMask, pkDst, x, y, x, y, x, y, t, t);
    }
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(n) * n);
  if (pkMask) pixman_image_unref(pkMask);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) {
  const int iRounds = BenchTakeRounds(argc, argv);
  BenchLibrary kLibrary;
  g_pkBenchLibrary = &kLibrary;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (int k = 0; k < iRounds; ++k) {
    const std::string sRound = "/r" + std::to_string(k);
    for (const Argb32BenchSize& size : kArgb32BenchSizes) {
      for (const Argb32BenchCase& c : kArgb32BenchCases) {
        const std::string sKey = std::string(c.name) + "/" + size.name;
        benchmark::RegisterBenchmark((sKey + "/zelm" + sRound).c_str(), BM_Zelm, c, size);
        benchmark::RegisterBenchmark((sKey + "/pixman" + sRound).c_str(), BM_Pixman, c, size);
      }
    }
  }
  BenchBestRate kReporter;
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  std::printf("\nMPix/s, best of %d rounds (32-bit rows: %s)\n", iRounds, ZelmARGB32Rows::Variant());
  std::printf("%-34s %12s %12s %8s\n", "operation", "Zelm", "pixman", "ratio");
  for (const Argb32BenchSize& size : kArgb32BenchSizes) {
    for (const Argb32BenchCase& c : kArgb32BenchCases) {
      const std::string sKey = std::string(c.name) + "/" + size.name;
      const double z = kReporter.Get(sKey + "/zelm"), p = kReporter.Get(sKey + "/pixman");
      std::printf("%-34s %12.1f %12.1f %8.2f\n", sKey.c_str(), z, p, p > 0 ? z / p : 0.0);
    }
  }
  benchmark::Shutdown();
  return 0;
}
