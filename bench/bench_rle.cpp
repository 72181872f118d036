// Speed of drawing an 800x480 run-length image into RGB565 straight from its
// tokens, beside decoding it into an RGB565 buffer first and copying that:
// a photo-like image (256 colours, mostly short literals, 8-bit units) and an
// icon-like one (a few flat colours in long runs with transparent areas,
// 16-bit units). Rows:
//   direct        Blit of the run-length image (what the GUI does)
//   decode_copy   the same decoding into a RAM buffer, then a copy blit
//   copy_only     the copy blit alone: the per-frame cost when the decoded
//                 image is kept in RAM (800 x 480 x 2 bytes)
// The "MPix/s" counter is destination megapixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "../tests/Pelk/PelkFixtures.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapRGB32RLE.h"
#include "Zelm_Screen.h"

namespace {

const uint32_t kW = 800, kH = 480;

struct Library {
  Zelm* pkZelm = Zelm::Init();
  Zelm_Screen* pkScreen = pkZelm ? pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, 1, nullptr, Zelm::BBT_ZELM) : nullptr;
  ~Library() {
    if (pkScreen) pkScreen->Release();
    if (pkZelm) Zelm::Exit();
  }
};
Library& Lib() {
  static Library s_k;
  return s_k;
}

// Header, palette and the tokens of the index image: runs for repeats of at
// least 3, literals for the rest, tokens running on across rows.
std::vector<uint8_t> Encode(int iBits, const std::vector<uint32_t>& aPal, const std::vector<uint32_t>& aIdx,
                            bool bOpaque) {
  std::vector<uint32_t> v;
  const size_t tMax = iBits == 8 ? 255 : 65535;
  size_t i = 0;
  while (i < aIdx.size()) {
    size_t n = 1;
    while (i + n < aIdx.size() && aIdx[i + n] == aIdx[i] && n < tMax) ++n;
    if (n >= 3) {
      v.push_back(static_cast<uint32_t>(n));
      v.push_back(aIdx[i]);
      i += n;
      continue;
    }
    size_t m = 0;
    while (i + m < aIdx.size() && m < tMax &&
           !(i + m + 2 < aIdx.size() && aIdx[i + m] == aIdx[i + m + 1] && aIdx[i + m] == aIdx[i + m + 2]))
      ++m;
    v.push_back(0);
    v.push_back(static_cast<uint32_t>(m));
    v.insert(v.end(), aIdx.begin() + i, aIdx.begin() + i + m);
    i += m;
  }
  v.push_back(0);
  v.push_back(0);
  return PelkFixture::Rle(static_cast<uint8_t>(iBits), kW, kH, aPal, v, bOpaque ? 1 : 0);
}

// A smooth gradient with fine noise, quantised to 256 grey-blue levels.
std::vector<uint8_t> PhotoLike() {
  std::vector<uint32_t> aPal, aIdx(kW * kH);
  for (uint32_t i = 0; i < 256; ++i) aPal.push_back(0xFF000000u | i << 16 | (255 - i) << 8 | (i / 2 + 64));
  uint32_t s = 0x2545F491u;
  for (uint32_t y = 0; y < kH; ++y)
    for (uint32_t x = 0; x < kW; ++x) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      const int v = static_cast<int>((x * 160 / kW + y * 96 / kH) + (s & 7)) - 3;
      aIdx[y * kW + x] = static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  return Encode(8, aPal, aIdx, true);
}

// Flat rounded tiles of 6 colours on a transparent background.
std::vector<uint8_t> IconLike() {
  const std::vector<uint32_t> aPal = {0x00000000u, 0xFF2060C0u, 0xFFE0E0E0u, 0xFF30A040u,
                                      0xFFC03030u, 0x80000000u, 0xFFFFC000u};
  std::vector<uint32_t> aIdx(kW * kH, 0);
  for (uint32_t y = 0; y < kH; ++y)
    for (uint32_t x = 0; x < kW; ++x) {
      const uint32_t tx = x % 100, ty = y % 96;
      if (tx < 8 || tx > 91 || ty < 8 || ty > 87) continue;
      const bool bShadow = tx > 86 || ty > 82;
      aIdx[y * kW + x] =
          bShadow ? 5 : 1 + ((x / 100 + y / 96) % 4) + (tx > 30 && tx < 60 && ty > 30 && ty < 60 ? 1 : 0);
    }
  return Encode(16, aPal, aIdx, false);
}

struct Fixture {
  std::vector<uint8_t> kImage;
  Zelm_Bitmap* pkRle = nullptr;
  Zelm_Bitmap* pkBuffer = nullptr;
  Zelm_Bitmap* pkDst = nullptr;
  explicit Fixture(std::vector<uint8_t> kData, Zelm::BitmapType eType) : kImage(std::move(kData)) {
    Zelm_Screen* pkScreen = Lib().pkScreen;
    if (!pkScreen) return;
    pkRle = pkScreen->CreateBitmap(eType, kW, kH, Zelm::BBT_ROM, kImage.data());
    if (Zelm_BitmapRGB32RLE* p = dynamic_cast<Zelm_BitmapRGB32RLE*>(pkRle))
      p->SetImageSize(static_cast<Zov_UInt>(kImage.size()));
    pkBuffer = pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr);
    pkDst = pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr);
  }
  ~Fixture() {
    for (Zelm_Bitmap* pk : {pkRle, pkBuffer, pkDst})
      if (pk) pk->Release();
  }
  bool Ok() const { return pkRle && pkBuffer && pkDst; }
};

enum Mode { DIRECT, DECODE_COPY, COPY_ONLY };

void Run(benchmark::State& state, Fixture& k, Mode eMode, bool bAlpha) {
  if (!k.Ok()) {
    state.SkipWithError("bitmaps not available");
    return;
  }
  auto Draw = [&](Zelm_Bitmap* pkTo) {
    if (bAlpha)
      pkTo->BlitAlpha(k.pkRle, nullptr, kW, kH, 0, 0, 0, 0, 0, 255);
    else
      pkTo->Blit(k.pkRle, kW, kH, 0, 0, 0, 0, 0, 255, 0);
  };
  if (eMode == COPY_ONLY) Draw(k.pkBuffer);
  for (auto _ : state) {
    if (eMode == DIRECT) {
      Draw(k.pkDst);
    } else {
      if (eMode == DECODE_COPY) Draw(k.pkBuffer);
      k.pkDst->Blit(k.pkBuffer, kW, kH, 0, 0, 0, 0, 0, 255, 0);
    }
    benchmark::DoNotOptimize(k.pkDst->GetData());
    benchmark::ClobberMemory();
  }
  state.counters["MPix/s"] = benchmark::Counter(kW * kH * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv) {
  Fixture kPhoto(PhotoLike(), Zelm::BM_RGB32RLE8), kIcon(IconLike(), Zelm::BM_RGB32RLE16);
  std::printf("photo-like: %zu bytes of run-length data, icon-like: %zu bytes (decoded RGB565: %u bytes)\n",
              kPhoto.kImage.size(), kIcon.kImage.size(), kW * kH * 2);
  const struct {
    const char* acName;
    Fixture* pk;
    Mode e;
    bool bAlpha;
  } akRows[] = {
      {"photo_direct", &kPhoto, DIRECT, false},
      {"photo_decode_copy", &kPhoto, DECODE_COPY, false},
      {"photo_copy_only", &kPhoto, COPY_ONLY, false},
      {"icon_alpha_direct", &kIcon, DIRECT, true},
      {"icon_alpha_decode_copy", &kIcon, DECODE_COPY, true},
      {"icon_copy_only", &kIcon, COPY_ONLY, true},
  };
  for (const auto& r : akRows)
    benchmark::RegisterBenchmark(r.acName, [r](benchmark::State& s) {
      Run(s, *r.pk, r.e, r.bAlpha);
    })->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
