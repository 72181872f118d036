// Speed of the blits into the 32-bit formats, Zelm beside pixman in the same
// run on the same pixels (512x512 destinations):
//   argb32_over_argb32        an ARGB32 image blended by its own alpha
//                             (BlitAlpha without alpha bitmap; pixman OVER
//                             of the premultiplied image)
//   rgb32_copy                an RGB32 image copied into RGB32 (pixman SRC)
//   a8_glyph_into_argb32      a colour through A8 coverage (BlitColor;
//                             pixman OVER of a solid colour through an a8 mask)
//   bilinear_2x_into_argb32   a 256x256 ARGB32 image enlarged 2x, bilinear
//                             (pixman SRC with a bilinear scale; its sample
//                             positions differ, so only the speed compares)
// The "MPix/s" counter is destination megapixels per second; after the run a
// summary prints Zelm/pixman per pair.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

const int kArgb32BenchSize = 512;

enum Argb32BenchOp { OVER, COPY, GLYPH, BILINEAR };

struct Argb32BenchCase {
  const char* name;
  Argb32BenchOp eOp;
};
const Argb32BenchCase kArgb32BenchCases[] = {
    {"argb32_over_argb32", OVER},
    {"rgb32_copy", COPY},
    {"a8_glyph_into_argb32", GLYPH},
    {"bilinear_2x_into_argb32", BILINEAR},
};
const uint32_t kArgb32BenchColour = 0xFF3080E0u;

void BM_Zelm(benchmark::State& state, const Argb32BenchCase& c) {
  const int n = kArgb32BenchSize;
  const int iSrc = c.eOp == BILINEAR ? n / 2 : n;
  const Zelm::BitmapType eSrc = c.eOp == COPY ? Zelm::BM_RGB32 : (c.eOp == GLYPH ? Zelm::BM_ALPHA8 : Zelm::BM_ARGB32);
  const Zelm::BitmapType eDst = c.eOp == COPY ? Zelm::BM_RGB32 : Zelm::BM_ARGB32;
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(eSrc, iSrc, iSrc, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst = pkScreen ? pkScreen->CreateBitmap(eDst, n, n, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * iSrc);
    BenchFillRandom(pkDst->GetData(), static_cast<size_t>(pkDst->GetPitch()) * n);
    for (auto _ : state) {
      switch (c.eOp) {
        case OVER:
          pkDst->BlitAlpha(pkSrc, nullptr, n, n, 0, 0, 0, 0, 0, 255);
          break;
        case COPY:
          pkDst->Blit(pkSrc, n, n, 0, 0, 0, 0, 0, 255, 0);
          break;
        case GLYPH:
          pkDst->BlitColor(pkSrc, n, n, 0, 0, 0, 0, kArgb32BenchColour, 0, 255);
          break;
        case BILINEAR:
          pkDst->StretchBlit(pkSrc, iSrc, iSrc, 0, 0, n, n, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
          break;
      }
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(n) * n);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Argb32BenchCase& c) {
  const int n = kArgb32BenchSize;
  const int iSrc = c.eOp == BILINEAR ? n / 2 : n;
  std::vector<uint32_t> kSrc(static_cast<size_t>(iSrc) * iSrc);
  std::vector<uint32_t> kDst(static_cast<size_t>(n) * n);
  BenchFillRandom(kSrc.data(), kSrc.size() * 4);
  BenchFillRandom(kDst.data(), kDst.size() * 4);
  if (c.eOp == OVER) {
    // pixman composites premultiplied colour.
    for (uint32_t& p : kSrc) {
      const uint32_t a = p >> 24;
      p = a << 24 | (((p >> 16) & 255) * a / 255) << 16 | (((p >> 8) & 255) * a / 255) << 8 | ((p & 255) * a / 255);
    }
  }
  const pixman_format_code_t eFormat = c.eOp == COPY ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  pixman_image_t* pkDst = pixman_image_create_bits(eFormat, n, n, kDst.data(), n * 4);
  pixman_image_t* pkSrc = nullptr;
  pixman_image_t* pkMask = nullptr;
  pixman_op_t eOp = PIXMAN_OP_SRC;
  if (c.eOp == GLYPH) {
    const pixman_color_t kC = {0x3030, 0x8080, 0xE0E0, 0xFFFF};
    pkSrc = pixman_image_create_solid_fill(&kC);
    pkMask = pixman_image_create_bits(PIXMAN_a8, n, n, kSrc.data(), n);
    eOp = PIXMAN_OP_OVER;
  } else {
    pkSrc = pixman_image_create_bits(eFormat, iSrc, iSrc, kSrc.data(), iSrc * 4);
    if (c.eOp == OVER) eOp = PIXMAN_OP_OVER;
    if (c.eOp == BILINEAR) {
      pixman_transform_t kT;
      const pixman_fixed_t fxScale = pixman_int_to_fixed(iSrc) / n;
      pixman_transform_init_scale(&kT, fxScale, fxScale);
      pixman_image_set_transform(pkSrc, &kT);
      pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
    }
  }
  for (auto _ : state) {
    pixman_image_composite32(eOp, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, n, n);
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(n) * n);
  if (pkMask) pixman_image_unref(pkMask);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) { return BenchRunPairs(argc, argv, kArgb32BenchCases, BM_Zelm, BM_Pixman, true); }
