// The renderer's speed table: every operation that fills most of an RGB565
// GUI frame, drawn by the template loops (render state OPTIMIZED_BLIT off),
// by the firmware build's loop table (OB_NEON, through the bitmap operation
// exactly as the GUI calls it) and by pixman, on the same pixels in the same
// run, beside the memset/memcpy bound for fills and copies:
//
//   fill                solid fill
//   fill_alpha50        fill with a colour of alpha 128
//   copy_rgb565         opaque RGB565 copy
//   fill_inner          solid fill of the rectangle one pixel inside the
//                       bitmap's edges (rows that do not lie end to end, as
//                       a widget's, which are filled one at a time)
//   copy_inner          the opaque copy of that rectangle
//   over_argb32         ARGB32 blended by its own alpha (a third transparent,
//                       a third opaque, a third in between)
//   glyph_a8            colour through random A8 coverage (same mix)
//   text_a8             colour through a text-like A8 mask (92% empty)
//   rgb565_alpha50      RGB565 at global alpha 128
//   nearest2x           RGB565 enlarged twice, nearest
//   bilinear2x          RGB565 enlarged twice, bilinear
//   nearest2x_a8        RGB565 through an A8 alpha bitmap (artwork's mix),
//                       enlarged twice, nearest (pixman: OVER, the A8 image
//                       as its mask under the same transform)
//   bilinear2x_a8       the same, bilinear
//
// at 800x480 (one call a measurement) and 64x64 (84 calls a measurement, each
// reading its own source tile, so that branch predictors cannot learn one
// tile by heart). "MPix/s" counts destination megapixels per second.
//
// The rows run interleaved: every round registers all rows once, so that a
// noisy neighbour on the machine slows all of them alike, and the summary
// keeps the best round of each row. --rounds=N (default 3) sets the rounds.
// Pin the program to one core for stable figures:
//
//   cmake -S . -B build/bench-fw -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_BENCH=ON
//         -DONDRIVEL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   ninja -C build/bench-fw zelm_bench_table
//   taskset -c 1 ./build/bench-fw/bench/zelm_bench_table --benchmark_min_time=0.2
//
// A desktop build has no loop table: it leaves the /table rows out.
// The table and the template loops round differently and pixman centres its
// samples and premultiplies, so the rows measure the same work, not the same
// pixels.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

enum class Op {
  Fill,
  FillHalf,
  Copy,
  FillInner,
  CopyInner,
  Over,
  Glyph,
  Text,
  Blend565,
  Nearest2x,
  Bilinear2x,
  Nearest2xA8,
  Bilinear2xA8
};
struct OpInfo {
  Op op;
  const char* name;
};
const OpInfo kOps[] = {{Op::Fill, "fill"},           {Op::FillHalf, "fill_alpha50"},
                       {Op::Copy, "copy_rgb565"},    {Op::FillInner, "fill_inner"},
                       {Op::CopyInner, "copy_inner"}, {Op::Over, "over_argb32"},
                       {Op::Glyph, "glyph_a8"},      {Op::Text, "text_a8"},
                       {Op::Blend565, "rgb565_alpha50"}, {Op::Nearest2x, "nearest2x"},
                       {Op::Bilinear2x, "bilinear2x"},  {Op::Nearest2xA8, "nearest2x_a8"},
                       {Op::Bilinear2xA8, "bilinear2x_a8"}};
struct Size {
  int w, h, calls;
  const char* name;
};
const Size kSizes[] = {{800, 480, 1, "800x480"}, {64, 64, 84, "64x64"}};

const uint32_t kColour = 0xFF3366CC;
const uint32_t kHalfColour = 0x803366CC;
const uint8_t kHalf = 128;

uint32_t NextRandom(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
// A third transparent, a third opaque, a third in between, as artwork has it.
uint8_t ArtworkAlpha(uint32_t v) { return v % 3 == 0 ? 0 : v % 3 == 1 ? 255 : static_cast<uint8_t>(v >> 8); }
// Text: 92% empty, the rest half solid stems, half anti-aliased edges.
uint8_t TextAlpha(uint32_t v) {
  const uint32_t k = v % 100;
  return k < 92 ? 0 : k < 96 ? 255 : static_cast<uint8_t>(1 + (v >> 8) % 254);
}

// Buffers start on a cache line, so that every row of the table meets the
// same split stores in every run, whatever the allocator hands out.
template <class T>
struct LineAligned {
  typedef T value_type;
  LineAligned() = default;
  template <class U>
  LineAligned(const LineAligned<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(64))); }
  void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(64)); }
  template <class U>
  bool operator==(const LineAligned<U>&) const { return true; }
  template <class U>
  bool operator!=(const LineAligned<U>&) const { return false; }
};
template <class T>
using Buffer = std::vector<T, LineAligned<T>>;

// The pixels of one size: a destination and `calls` source tiles of it,
// stacked one below the other.
struct Pixels {
  int w, h, calls;
  Buffer<uint16_t> dst, src565;
  Buffer<uint32_t> argb, argbPremul;
  Buffer<uint8_t> mask, text;
  explicit Pixels(const Size& size) : w(size.w), h(size.h), calls(size.calls) {
    const size_t nD = static_cast<size_t>(w) * h, n = nD * calls;
    uint32_t s = 0x2545F491u ^ static_cast<uint32_t>(w * 131 + h);
    dst.resize(nD);
    for (size_t i = 0; i < nD; ++i) dst[i] = static_cast<uint16_t>(NextRandom(s));
    src565.resize(n);
    argb.resize(n);
    argbPremul.resize(n);
    mask.resize(n);
    text.resize(n);
    for (size_t i = 0; i < n; ++i) {
      src565[i] = static_cast<uint16_t>(NextRandom(s));
      const uint32_t rgb = NextRandom(s) & 0xFFFFFF, a = ArtworkAlpha(NextRandom(s));
      argb[i] = a << 24 | rgb;
      uint32_t p = a << 24;
      for (int sh = 0; sh < 24; sh += 8) p |= (((rgb >> sh) & 0xFF) * a + 127) / 255 << sh;
      argbPremul[i] = p;
      mask[i] = ArtworkAlpha(NextRandom(s));
      text[i] = TextAlpha(NextRandom(s));
    }
  }
  // Tile i of a source of this many pixels (half size for the stretches).
  template <class T>
  T* Tile(Buffer<T>& v, int i, bool bHalf = false) {
    const size_t n = bHalf ? static_cast<size_t>(w / 2) * (h / 2) : static_cast<size_t>(w) * h;
    return v.data() + n * static_cast<size_t>(i);
  }
};

Zelm_Screen* g_pkScreen = nullptr;

bool Inner(Op op) { return op == Op::FillInner || op == Op::CopyInner; }
bool IsFill(Op op) { return op == Op::Fill || op == Op::FillInner; }
bool IsCopy(Op op) { return op == Op::Copy || op == Op::CopyInner; }
bool IsStretchA8(Op op) { return op == Op::Nearest2xA8 || op == Op::Bilinear2xA8; }

void SetRate(benchmark::State& state, const Pixels& px, Op op) {
  const int k = Inner(op) ? 2 : 0;
  state.counters["MPix/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (px.w - k) * (px.h - k) * px.calls / 1e6,
                         benchmark::Counter::kIsRate);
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
  std::vector<Zelm_Bitmap*> apkSrc, apkMap;
  bool bMissing = !pkDst;
  for (int i = 0; i < px.calls && !IsFill(op) && op != Op::FillHalf; ++i) {
    Zelm_Bitmap* pk = nullptr;
    switch (op) {
      case Op::Copy:
      case Op::CopyInner:
      case Op::Blend565:
        pk = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w, h, Zelm::BBT_ROM, px.Tile(px.src565, i));
        break;
      case Op::Nearest2x:
      case Op::Bilinear2x:
        pk = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w / 2, h / 2, Zelm::BBT_ROM, px.Tile(px.src565, i, true));
        break;
      case Op::Nearest2xA8:
      case Op::Bilinear2xA8: {
        pk = g_pkScreen->CreateBitmap(Zelm::BM_RGB565, w / 2, h / 2, Zelm::BBT_ROM, px.Tile(px.src565, i, true));
        Zelm_Bitmap* pkMap =
            g_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, w / 2, h / 2, Zelm::BBT_ROM, px.Tile(px.mask, i, true));
        bMissing |= !pkMap;
        apkMap.push_back(pkMap);
        break;
      }
      case Op::Over:
        pk = g_pkScreen->CreateBitmap(Zelm::BM_ARGB32, w, h, Zelm::BBT_ROM, px.Tile(px.argb, i));
        break;
      case Op::Glyph:
        pk = g_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, w, h, Zelm::BBT_ROM, px.Tile(px.mask, i));
        break;
      case Op::Text:
        pk = g_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, w, h, Zelm::BBT_ROM, px.Tile(px.text, i));
        break;
      default:
        break;
    }
    bMissing |= !pk;
    apkSrc.push_back(pk);
  }
  if (bMissing) {
    state.SkipWithError("bitmap format missing in this build");
  } else {
    for (auto _ : state) {
      for (int i = 0; i < px.calls; ++i) {
        Zelm_Bitmap* pkSrc = apkSrc.empty() ? nullptr : apkSrc[static_cast<size_t>(i)];
        switch (op) {
          case Op::Fill:
            pkDst->FillRect(w, h, 0, 0, kColour, 0);
            break;
          case Op::FillHalf:
            pkDst->FillRect(w, h, 0, 0, kHalfColour, 0);
            break;
          case Op::FillInner:
            pkDst->FillRect(w - 2, h - 2, 1, 1, kColour, 0);
            break;
          case Op::CopyInner:
            pkDst->Blit(pkSrc, w - 2, h - 2, 1, 1, 1, 1, 0, 255, 0);
            break;
          case Op::Copy:
            pkDst->Blit(pkSrc, w, h, 0, 0, 0, 0, 0, 255, 0);
            break;
          case Op::Blend565:
            pkDst->Blit(pkSrc, w, h, 0, 0, 0, 0, 0, kHalf, 0);
            break;
          case Op::Over:
            pkDst->BlitAlpha(pkSrc, nullptr, w, h, 0, 0, 0, 0, 0, 255);
            break;
          case Op::Glyph:
          case Op::Text:
            pkDst->BlitColor(pkSrc, w, h, 0, 0, 0, 0, kColour, 0, 255);
            break;
          case Op::Nearest2x:
            pkDst->StretchBlit(pkSrc, w / 2, h / 2, 0, 0, w, h, 0, 0, 0, 255, 0);
            break;
          case Op::Bilinear2x:
            pkDst->StretchBlit(pkSrc, w / 2, h / 2, 0, 0, w, h, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
            break;
          case Op::Nearest2xA8:
          case Op::Bilinear2xA8:
            pkDst->StretchBlitAlpha(pkSrc, apkMap[static_cast<size_t>(i)], w / 2, h / 2, 0, 0, w, h, 0, 0,
                                    op == Op::Bilinear2xA8 ? Zelm_Bitmap::BLIT_BILINEAR : 0, 255);
            break;
        }
      }
      benchmark::DoNotOptimize(px.dst.data());
      benchmark::ClobberMemory();
    }
    SetRate(state, px, op);
  }
  for (Zelm_Bitmap* pk : apkSrc)
    if (pk) pk->Release();
  for (Zelm_Bitmap* pk : apkMap)
    if (pk) pk->Release();
  if (pkDst) pkDst->Release();
}

pixman_color_t PixmanColour(uint32_t c) {
  // Premultiplied, as pixman keeps colours.
  const uint32_t a = c >> 24;
  auto wide = [a](uint32_t v) { return static_cast<uint16_t>(((v & 0xFF) * a + 127) / 255 * 0x101); };
  return pixman_color_t{wide(c >> 16), wide(c >> 8), wide(c), static_cast<uint16_t>(a * 0x101)};
}

void BenchPixman(benchmark::State& state, Op op, const Size* pkSize) {
  Pixels px(*pkSize);
  const int w = px.w, h = px.h;
  pixman_image_t* pkDst =
      pixman_image_create_bits(PIXMAN_r5g6b5, w, h, reinterpret_cast<uint32_t*>(px.dst.data()), w * 2);
  std::vector<pixman_image_t*> apkSrc, apkMap;
  pixman_image_t* pkMask = nullptr;
  pixman_image_t* pkSolid = nullptr;
  const pixman_color_t kSolid = PixmanColour(kColour), kHalfSolid = PixmanColour(kHalfColour);
  const pixman_color_t kHalfGrey = {0, 0, 0, static_cast<uint16_t>(kHalf * 0x101)};
  if (op == Op::Blend565) pkMask = pixman_image_create_solid_fill(&kHalfGrey);
  if (op == Op::Glyph || op == Op::Text) pkSolid = pixman_image_create_solid_fill(&kSolid);
  for (int i = 0; i < px.calls; ++i) {
    pixman_image_t* pk = nullptr;
    switch (op) {
      case Op::Copy:
      case Op::CopyInner:
      case Op::Blend565:
        pk = pixman_image_create_bits(PIXMAN_r5g6b5, w, h, reinterpret_cast<uint32_t*>(px.Tile(px.src565, i)), w * 2);
        break;
      case Op::Nearest2x:
      case Op::Bilinear2x:
      case Op::Nearest2xA8:
      case Op::Bilinear2xA8: {
        pk = pixman_image_create_bits(PIXMAN_r5g6b5, w / 2, h / 2,
                                      reinterpret_cast<uint32_t*>(px.Tile(px.src565, i, true)), (w / 2) * 2);
        pixman_image_t* pkMap =
            IsStretchA8(op)
                ? pixman_image_create_bits(PIXMAN_a8, w / 2, h / 2,
                                           reinterpret_cast<uint32_t*>(px.Tile(px.mask, i, true)), w / 2)
                : nullptr;
        pixman_transform_t kScale;
        pixman_transform_init_scale(&kScale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        const bool bBilinear = op == Op::Bilinear2x || op == Op::Bilinear2xA8;
        for (pixman_image_t* pkImage : {pk, pkMap}) {
          if (!pkImage) continue;
          pixman_image_set_transform(pkImage, &kScale);
          pixman_image_set_filter(pkImage, bBilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
          pixman_image_set_repeat(pkImage, PIXMAN_REPEAT_PAD);
        }
        apkMap.push_back(pkMap);
        break;
      }
      case Op::Over:
        pk = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, px.Tile(px.argbPremul, i), w * 4);
        break;
      case Op::Glyph:
        pk = pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(px.Tile(px.mask, i)), w);
        break;
      case Op::Text:
        pk = pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(px.Tile(px.text, i)), w);
        break;
      default:
        break;
    }
    apkSrc.push_back(pk);
  }
  const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
  const pixman_rectangle16_t kInner = {1, 1, static_cast<uint16_t>(w - 2), static_cast<uint16_t>(h - 2)};
  for (auto _ : state) {
    for (int i = 0; i < px.calls; ++i) {
      pixman_image_t* pkSrc = apkSrc[static_cast<size_t>(i)];
      switch (op) {
        case Op::Fill:
          pixman_image_fill_rectangles(PIXMAN_OP_SRC, pkDst, &kSolid, 1, &kRect);
          break;
        case Op::FillHalf:
          pixman_image_fill_rectangles(PIXMAN_OP_OVER, pkDst, &kHalfSolid, 1, &kRect);
          break;
        case Op::FillInner:
          pixman_image_fill_rectangles(PIXMAN_OP_SRC, pkDst, &kSolid, 1, &kInner);
          break;
        case Op::CopyInner:
          pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 1, 1, 0, 0, 1, 1, w - 2, h - 2);
          break;
        case Op::Copy:
        case Op::Nearest2x:
        case Op::Bilinear2x:
          pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, w, h);
          break;
        case Op::Over:
          pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, w, h);
          break;
        case Op::Blend565:
          pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, w, h);
          break;
        case Op::Nearest2xA8:
        case Op::Bilinear2xA8:
          pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, apkMap[static_cast<size_t>(i)], pkDst, 0, 0, 0, 0, 0, 0, w,
                                   h);
          break;
        case Op::Glyph:
        case Op::Text:
          pixman_image_composite32(PIXMAN_OP_OVER, pkSolid, pkSrc, pkDst, 0, 0, 0, 0, 0, 0, w, h);
          break;
      }
    }
    benchmark::DoNotOptimize(px.dst.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, px, op);
  for (pixman_image_t* pk : apkSrc)
    if (pk) pixman_image_unref(pk);
  for (pixman_image_t* pk : apkMap)
    if (pk) pixman_image_unref(pk);
  if (pkSolid) pixman_image_unref(pkSolid);
  if (pkMask) pixman_image_unref(pkMask);
  pixman_image_unref(pkDst);
}

// The bound of fills and copies: memset and memcpy over the same rows, one
// call a row.
void BenchBound(benchmark::State& state, Op op, const Size* pkSize) {
  Pixels px(*pkSize);
  const int k = Inner(op) ? 1 : 0;
  const size_t uiRow = static_cast<size_t>(px.w - 2 * k) * 2;
  for (auto _ : state) {
    for (int i = 0; i < px.calls; ++i) {
      const uint16_t* pSrc = px.Tile(px.src565, i) + k;
      for (int y = k; y < px.h - k; ++y) {
        uint16_t* pRow = px.dst.data() + static_cast<size_t>(y) * px.w + k;
        if (IsFill(op))
          std::memset(pRow, 0x5A, uiRow);
        else
          std::memcpy(pRow, pSrc + static_cast<size_t>(y) * px.w, uiRow);
      }
    }
    benchmark::DoNotOptimize(px.dst.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, px, op);
}

}  // namespace

int main(int argc, char** argv) {
  const int iRounds = BenchTakeRounds(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (Zelm::Init()) g_pkScreen = Zelm::GetInstance()->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_RGB565, 800, 480, 1, 0);
#ifdef ONDRIVEL_FIRMWARE
  const bool bHaveTable = true;
#else
  const bool bHaveTable = false;
  std::printf("This build has no loop table (configure with -DONDRIVEL_TARGET=firmware): /table rows left out.\n");
#endif
  for (int k = 0; k < iRounds; ++k) {
    const std::string sRound = "/r" + std::to_string(k);
    for (const Size& size : kSizes) {
      for (const OpInfo& op : kOps) {
        const std::string sKey = std::string(op.name) + "/" + size.name;
        benchmark::RegisterBenchmark((sKey + "/pixman" + sRound).c_str(), BenchPixman, op.op, &size);
        benchmark::RegisterBenchmark((sKey + "/template" + sRound).c_str(), BenchZelm, op.op, &size, false);
        if (bHaveTable)
          benchmark::RegisterBenchmark((sKey + "/table" + sRound).c_str(), BenchZelm, op.op, &size, true);
        if (IsFill(op.op) || IsCopy(op.op))
          benchmark::RegisterBenchmark((sKey + "/bound" + sRound).c_str(), BenchBound, op.op, &size);
      }
    }
  }
  BenchBestRate kReporter;
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  std::printf("\nMPix/s, best of %d rounds; ratios to pixman (bound: memset/memcpy for fill and copy)\n", iRounds);
  std::printf("%-22s %10s %10s %7s %10s %7s %10s %7s %7s\n", "operation", "pixman", "template", "ratio", "table",
              "ratio", "bound", "tpl/bnd", "tbl/bnd");
  for (const Size& size : kSizes) {
    for (const OpInfo& op : kOps) {
      const std::string sKey = std::string(op.name) + "/" + size.name;
      const double p = kReporter.Get(sKey + "/pixman"), t = kReporter.Get(sKey + "/template"),
                   f = kReporter.Get(sKey + "/table"), b = kReporter.Get(sKey + "/bound");
      std::printf("%-22s %10.0f %10.0f %7.2f", sKey.c_str(), p, t, p > 0 ? t / p : 0.0);
      if (f > 0)
        std::printf(" %10.0f %7.2f", f, p > 0 ? f / p : 0.0);
      else
        std::printf(" %10s %7s", "-", "-");
      if (b > 0)
        std::printf(" %10.0f %7.2f %7.2f\n", b, t / b, f / b);
      else
        std::printf(" %10s %7s %7s\n", "-", "-", "-");
    }
  }
  benchmark::Shutdown();
  if (g_pkScreen) g_pkScreen->Release();
  Zelm::Exit();
  return 0;
}
