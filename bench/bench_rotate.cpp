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
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

struct Library {
  Zelm* pkZelm = nullptr;
  Zelm_Screen* pkScreen = nullptr;
  Library() {
    pkZelm = Zelm::Init();
    if (pkZelm) pkScreen = pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, 1, nullptr, Zelm::BBT_ZELM);
  }
  ~Library() {
    if (pkScreen) pkScreen->Release();
    if (pkZelm) Zelm::Exit();
  }
};
Library* g_pkLibrary = nullptr;

void FillRandom(void* pPixels, size_t uiBytes) {
  uint32_t s = 0x2545F491u;
  uint8_t* p = static_cast<uint8_t*>(pPixels);
  for (size_t i = 0; i < uiBytes; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p[i] = static_cast<uint8_t>(s);
  }
}

void SetRate(benchmark::State& state) {
  state.counters["MPix/s"] = benchmark::Counter(static_cast<double>(kDstSize) * kDstSize * 1e-6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Zelm(benchmark::State& state, const Case& c) {
  Zelm_Screen* pkScreen = g_pkLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(c.eSrc, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, kDstSize, kDstSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    FillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * kSrcSize);
    const float fCentre = kDstSize * 0.5f;
    for (auto _ : state) {
      pkDst->RotBlit(pkSrc, kSrcSize, kSrcSize, 0, 0, fCentre, fCentre, static_cast<float>(kAngle),
                     Zelm_Bitmap::BLIT_BILINEAR, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    SetRate(state);
  }
  if (pkSrc) pkSrc->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Case& c) {
  const int iSrcBpp = PIXMAN_FORMAT_BPP(c.eSrcPixman) / 8;
  std::vector<uint32_t> kSrc(kSrcSize * kSrcSize * iSrcBpp / 4);
  std::vector<uint16_t> kDst(kDstSize * kDstSize);
  FillRandom(kSrc.data(), kSrc.size() * 4);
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
  SetRate(state);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

// Console output as usual, and the MPix/s of every row kept for the summary.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("MPix/s");
      if (!r.error_occurred && it != r.counters.end()) m_kRate[r.benchmark_name()] = it->second.value;
    }
  }
  std::map<std::string, double> m_kRate;
};

}  // namespace

int main(int argc, char** argv) {
  Library kLibrary;
  g_pkLibrary = &kLibrary;
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string(c.name) + "/zelm").c_str(), BM_Zelm, c);
    benchmark::RegisterBenchmark((std::string(c.name) + "/pixman").c_str(), BM_Pixman, c);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector kReporter;
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  std::printf("\n%-32s %12s %12s %14s\n", "operation", "Zelm MPix/s", "pixman MPix/s", "Zelm/pixman");
  for (const Case& c : kCases) {
    const auto z = kReporter.m_kRate.find(std::string(c.name) + "/zelm");
    const auto p = kReporter.m_kRate.find(std::string(c.name) + "/pixman");
    if (z == kReporter.m_kRate.end() || p == kReporter.m_kRate.end()) {
      std::printf("%-32s %12s\n", c.name, "(not run)");
      continue;
    }
    std::printf("%-32s %12.1f %12.1f %14.2f\n", c.name, z->second, p->second, z->second / p->second);
  }
  benchmark::Shutdown();
  return 0;
}
