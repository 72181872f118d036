// Speed of the bilinear stretch into RGB565, Zelm beside pixman in the same
// run on the same pixels: a 256x256 image enlarged 2x (to 512x512) and
// shrunk 0.5x (to 128x128), from an RGB565 and from an ARGB32 source (pixman
// reads the latter as x8r8g8b8: the plain stretch ignores source alpha), and
// the forms the image and nine-patch blits use: RGB565 through an A8 alpha
// bitmap, ARGB32 through its own alpha, at global alpha 255 and 128, and
// RGB565 with a colour key.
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

// How the source comes in: opaque (pixman SRC), with a colour key (pixman
// has none: SRC stands beside it), through an A8 alpha bitmap (pixman OVER
// with the A8 image as a mask under the same transform), through its own
// alpha (pixman OVER of a8r8g8b8). A global alpha below 255 is a solid mask
// on the pixman side (OVER).
enum Kind { OPAQUE, KEYED, ALPHA8, OWN_ALPHA };
struct Case {
  const char* name;
  Zelm::BitmapType eSrc;
  pixman_format_code_t eSrcPixman;
  int iDstSize;
  Kind eKind;
  int iAlpha;
};
const Case kCases[] = {
    {"stretch_bilinear_2x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 255},
    {"stretch_bilinear_0.5x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, OPAQUE, 255},
    {"stretch_bilinear_2x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 512, OPAQUE, 255},
    {"stretch_bilinear_0.5x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 128, OPAQUE, 255},
    {"stretch_bilinear_2x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 255},
    {"stretch_bilinear_0.5x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, ALPHA8, 255},
    {"stretch_bilinear_2x_rgb565_a8_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 128},
    {"stretch_bilinear_2x_argb32_alpha", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 512, OWN_ALPHA, 255},
    {"stretch_bilinear_0.5x_argb32_alpha", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 128, OWN_ALPHA, 255},
    {"stretch_bilinear_2x_argb32_alpha_ga", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 512, OWN_ALPHA, 128},
    {"stretch_bilinear_2x_rgb565_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 128},
    {"stretch_bilinear_2x_rgb565_key", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, KEYED, 255},
};

void BM_Zelm(benchmark::State& state, const Case& c) {
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(c.eSrc, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, c.iDstSize, c.iDstSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkAlpha =
      pkScreen && c.eKind == ALPHA8
          ? pkScreen->CreateBitmap(Zelm::BM_ALPHA8, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr)
          : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData() || (c.eKind == ALPHA8 && !pkAlpha)) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * kSrcSize);
    if (pkAlpha) BenchFillRandom(pkAlpha->GetData(), static_cast<size_t>(pkAlpha->GetPitch()) * kSrcSize);
    const Zov_UByte ubAlpha = static_cast<Zov_UByte>(c.iAlpha);
    for (auto _ : state) {
      if (c.eKind == ALPHA8 || c.eKind == OWN_ALPHA)
        pkDst->StretchBlitAlpha(pkSrc, pkAlpha, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0,
                                Zelm_Bitmap::BLIT_BILINEAR, ubAlpha);
      else
        pkDst->StretchBlit(pkSrc, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0,
                           Zelm_Bitmap::BLIT_BILINEAR | (c.eKind == KEYED ? Zelm_Bitmap::BLIT_COLORKEY : 0), ubAlpha,
                           0xF81F);
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  }
  if (pkSrc) pkSrc->Release();
  if (pkAlpha) pkAlpha->Release();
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
  std::vector<uint32_t> kMaskBits(kSrcSize * kSrcSize / 4);
  BenchFillRandom(kMaskBits.data(), kMaskBits.size() * 4);
  pixman_image_t* pkMask = nullptr;
  if (c.eKind == ALPHA8) {
    pkMask = pixman_image_create_bits(PIXMAN_a8, kSrcSize, kSrcSize, kMaskBits.data(), kSrcSize);
    pixman_image_set_transform(pkMask, &kT);
    pixman_image_set_filter(pkMask, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(pkMask, PIXMAN_REPEAT_PAD);
  } else if (c.iAlpha != 255) {
    const pixman_color_t kGlobal = {0, 0, 0, static_cast<uint16_t>(c.iAlpha * 257)};
    pkMask = pixman_image_create_solid_fill(&kGlobal);
  }
  const pixman_op_t eOp = (c.eKind == ALPHA8 || c.eKind == OWN_ALPHA || c.iAlpha != 255) ? PIXMAN_OP_OVER
                                                                                        : PIXMAN_OP_SRC;
  for (auto _ : state) {
    pixman_image_composite32(eOp, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, c.iDstSize, c.iDstSize);
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  if (pkMask) pixman_image_unref(pkMask);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) { return BenchRunPairs(argc, argv, kCases, BM_Zelm, BM_Pixman, true); }
