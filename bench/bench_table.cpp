// Speed of the firmware build's optimised loop table beside the template
// loops and pixman, on the same pixels in the same run, all into RGB565:
//
//   fill_rgb565           solid fill
//   copy_rgb565           opaque RGB565 copy
//   over_argb32_rgb565    ARGB32 blended by its own alpha
//   glyph_a8_rgb565       colour through A8 coverage
//   bilinear2x_rgb565     RGB565 enlarged twice, bilinear
//
// at 800x480 and 64x64. Each operation has three rows: /template (render
// state OPTIMIZED_BLIT off), /table (OB_NEON, through the bitmap operation
// exactly as the GUI calls it) and /pixman. "MPix/s" counts destination
// megapixels per second. A build without the table (desktop) leaves the
// /table rows out. Build with
//
//   cmake -S . -B build/bench-fw -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_BENCH=ON
//         -DONDRIVEL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   ninja -C build/bench-fw zelm_bench_table && ./build/bench-fw/bench/zelm_bench_table
//
// The table and the template loops round differently and pixman centres its
// bilinear samples, so the rows measure the same work, not the same pixels.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

enum class Op { Fill, Copy, Over, Glyph, Bilinear2x };
struct OpInfo {
  Op op;
  const char* name;
};
const OpInfo kOps[] = {{Op::Fill, "fill_rgb565"},
                       {Op::Copy, "copy_rgb565"},
                       {Op::Over, "over_argb32_rgb565"},
                       {Op::Glyph, "glyph_a8_rgb565"},
                       {Op::Bilinear2x, "bilinear2x_rgb565"}};
struct Size {
  int w, h;
  const char* name;
};
const Size kSizes[] = {{800, 480, "800x480"}, {64, 64, "64x64"}};

const uint32_t kColour = 0xFF3366CC;

uint32_t NextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
// A third transparent, a third opaque, a third in between, as artwork has it.
uint8_t ArtworkAlpha(uint32_t v) { return v % 3 == 0 ? 0 : v % 3 == 1 ? 255 : static_cast<uint8_t>(v >> 8); }

struct Pixels {
  int w, h;
  std::vector<uint16_t> dst, src565;
  std::vector<uint32_t> argb, argbPremul;
  std::vector<uint8_t> mask;
  explicit Pixels(const Size& size) : w(size.w), h(size.h) {
    const size_t n = static_cast<size_t>(w) * h;
    uint32_t s = 0x2545F491u ^ static_cast<uint32_t>(w * 131 + h);
    dst.resize(n);
    src565.resize(n);
    argb.resize(n);
    argbPremul.resize(n);
    mask.resize(n);
    for (size_t i = 0; i < n; ++i) {
      dst[i] = static_cast<uint16_t>(NextRandom(s));
      src565[i] = static_cast<uint16_t>(NextRandom(s));
      const uint32_t rgb = NextRandom(s) & 0xFFFFFF, a = ArtworkAlpha(NextRandom(s));
      argb[i] = a << 24 | rgb;
      uint32_t p = a << 24;
      for (int sh = 0; sh < 24; sh += 8) p |= (((rgb >> sh) & 0xFF) * a + 127) / 255 << sh;
      argbPremul[i] = p;
      mask[i] = ArtworkAlpha(NextRandom(s));
    }
  }
};

Zelm_Screen* g_pkScreen = nullptr;

void SetRate(benchmark::State& state, int w, int h) {
  state.counters["MPix/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * w * h / 1e6, benchmark::Counter::kIsRate);
}

void BenchZelm(benchmark::State& state, Op op, const Size* pkSize, bool bTable) {
  if (!g_pkScreen) {
    state.SkipWithError("Zelm did not start");
    return;
  }
  g_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                              static_cast<Zov_UInt>(bTable ? Zelm_RenderState::OB_NEON : Zelm_RenderState::OB_NONE));
  Pixels px(*pkSize);
  const Zov_UInt w = static_cast<Zov_UInt>(px.w), h = static_cast<Zov_UInt>(px.h);
  Zelm_Bitmap* pkDst = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w, h, Zelm::BBT_RAM, px.dst.data());
  Zelm_Bitmap* pkSrc = nullptr;
  switch (op) {
    case Op::Fill:
      break;
    case Op::Copy:
      pkSrc = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w, h, Zelm::BBT_ROM, px.src565.data());
      break;
    case Op::Bilinear2x:
      pkSrc = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w / 2, h / 2, Zelm::BBT_ROM, px.src565.data());
      break;
    case Op::Over:
      pkSrc = g_pkScreen->CreateBitmap(Zelm::BM_ARGB32, w, h, Zelm::BBT_ROM, px.argb.data());
      break;
    case Op::Glyph:
      pkSrc = g_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, w, h, Zelm::BBT_ROM, px.mask.data());
      break;
  }
  if (!pkDst || (op != Op::Fill && !pkSrc)) {
    state.SkipWithError("bitmap format missing in this build");
  } else {
    for (auto _ : state) {
      switch (op) {
        case Op::Fill:
          pkDst->FillRect(w, h, 0, 0, kColour, 0);
          break;
        case Op::Copy:
          pkDst->Blit(pkSrc, w, h, 0, 0, 0, 0, 0, 255, 0);
          break;
        case Op::Over:
          pkDst->BlitAlpha(pkSrc, nullptr, w, h, 0, 0, 0, 0, 0, 255);
          break;
        case Op::Glyph:
          pkDst->BlitColor(pkSrc, w, h, 0, 0, 0, 0, kColour, 0, 255);
          break;
        case Op::Bilinear2x:
          pkDst->StretchBlit(pkSrc, w / 2, h / 2, 0, 0, w, h, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
          break;
      }
      benchmark::DoNotOptimize(px.dst.data());
      benchmark::ClobberMemory();
    }
    SetRate(state, px.w, px.h);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

pixman_color_t PixmanColour(uint32_t c) {
  auto wide = [](uint32_t v) { return static_cast<uint16_t>((v & 0xFF) * 0x101); };
  return pixman_color_t{wide(c >> 16), wide(c >> 8), wide(c), wide(c >> 24)};
}

void BenchPixman(benchmark::State& state, Op op, const Size* pkSize) {
  Pixels px(*pkSize);
  const int w = px.w, h = px.h;
  pixman_image_t* pkDst =
      pixman_image_create_bits(PIXMAN_r5g6b5, w, h, reinterpret_cast<uint32_t*>(px.dst.data()), w * 2);
  pixman_image_t* pkSrc = nullptr;
  pixman_image_t* pkMask = nullptr;
  const pixman_color_t kSolid = PixmanColour(kColour);
  switch (op) {
    case Op::Fill:
      break;
    case Op::Copy:
      pkSrc = pixman_image_create_bits(PIXMAN_r5g6b5, w, h, reinterpret_cast<uint32_t*>(px.src565.data()), w * 2);
      break;
    case Op::Bilinear2x: {
      pkSrc = pixman_image_create_bits(PIXMAN_r5g6b5, w / 2, h / 2, reinterpret_cast<uint32_t*>(px.src565.data()),
                                       (w / 2) * 2);
      pixman_transform_t kScale;
      pixman_transform_init_scale(&kScale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
      pixman_image_set_transform(pkSrc, &kScale);
      pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
      break;
    }
    case Op::Over:
      pkSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px.argbPremul.data(), w * 4);
      break;
    case Op::Glyph:
      pkSrc = pixman_image_create_solid_fill(&kSolid);
      pkMask = pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(px.mask.data()), w);
      break;
  }
  const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
  for (auto _ : state) {
    switch (op) {
      case Op::Fill:
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, pkDst, &kSolid, 1, &kRect);
        break;
      case Op::Copy:
      case Op::Bilinear2x:
        pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, w, h);
        break;
      case Op::Over:
      case Op::Glyph:
        pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, w, h);
        break;
    }
    benchmark::DoNotOptimize(px.dst.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, w, h);
  if (pkMask) pixman_image_unref(pkMask);
  if (pkSrc) pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (Zelm::Init()) g_pkScreen = Zelm::GetInstance()->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_RGB565, 800, 480, 1, 0);
#ifdef ONDRIVEL_FIRMWARE
  const bool bHaveTable = true;
#else
  const bool bHaveTable = false;
  std::printf("This build has no loop table (configure with -DONDRIVEL_TARGET=firmware): /table rows left out.\n");
#endif
  for (const OpInfo& op : kOps) {
    for (const Size& size : kSizes) {
      const std::string sKey = std::string(op.name) + "/" + size.name;
      benchmark::RegisterBenchmark((sKey + "/template").c_str(), BenchZelm, op.op, &size, false);
      if (bHaveTable) benchmark::RegisterBenchmark((sKey + "/table").c_str(), BenchZelm, op.op, &size, true);
      benchmark::RegisterBenchmark((sKey + "/pixman").c_str(), BenchPixman, op.op, &size);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_pkScreen) g_pkScreen->Release();
  Zelm::Exit();
  return 0;
}
