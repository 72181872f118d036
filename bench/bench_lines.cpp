// Speed of line drawing into RGB565, Zelm beside cairo's image backend
// (CAIRO_FORMAT_RGB16_565) in the same run:
//
//   thin_1px      one pixel wide, no anti-aliasing
//   aa_1px        one pixel wide, anti-aliased
//   wide_8px      eight pixels wide, no anti-aliasing
//   wide_8px_aa   eight pixels wide, anti-aliased
//
// Every line is 100 pixels long in a random direction, inside a 480 x 320
// bitmap (the clipping path is taken, as in a GUI). One iteration draws one
// line; the counters are lines per second and megapixels per second (length
// times width). A summary at the end pairs the rows and prints Zelm/cairo.

#include <benchmark/benchmark.h>
#include <cairo.h>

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

const int kW = 480, kH = 320, kLines = 1024;
const float kLen = 100.0f;

struct Seg {
  float x0, y0, x1, y1;
};
std::vector<Seg> MakeLines() {
  std::vector<Seg> v;
  uint32_t s = 0x12345678u;
  auto rnd = [&s]() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / 16777216.0f;
  };
  for (int i = 0; i < kLines; ++i) {
    const float a = rnd() * 6.2831853f;
    const float cx = 70 + rnd() * (kW - 140), cy = 70 + rnd() * (kH - 140);
    v.push_back({cx - 0.5f * kLen * std::cos(a), cy - 0.5f * kLen * std::sin(a), cx + 0.5f * kLen * std::cos(a),
                 cy + 0.5f * kLen * std::sin(a)});
  }
  return v;
}
const std::vector<Seg>& Lines() {
  static const std::vector<Seg> s_kLines = MakeLines();
  return s_kLines;
}

struct Kind {
  const char* name;
  float width;
  bool aa;
};
const Kind kKinds[] = {{"thin_1px", 1, false}, {"aa_1px", 1, true}, {"wide_8px", 8, false}, {"wide_8px_aa", 8, true}};

void SetCounters(benchmark::State& st, float width) {
  st.counters["lines/s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
  st.counters["MPix/s"] = benchmark::Counter(static_cast<double>(st.iterations()) * kLen * width * 1e-6,
                                             benchmark::Counter::kIsRate);
}

void ZelmLines(benchmark::State& st, Kind k) {
  Zelm* pkZelm = Zelm::Init();
  Zelm_Screen* pkScreen = pkZelm ? pkZelm->CreateScreen(Zelm::BM_RGB565, kW, kH, 1, nullptr, Zelm::BBT_ZELM) : nullptr;
  Zelm_Bitmap* pkBmp =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr) : nullptr;
  if (!pkBmp) {
    st.SkipWithError("no RGB565 bitmap");
    return;
  }
  pkBmp->Clear(0);
  const Zov_Flag f = k.aa ? Zelm_Bitmap::LINE_ANTIALIAS : 0;
  const std::vector<Seg>& v = Lines();
  size_t i = 0;
  for (auto _ : st) {
    const Seg& s = v[i++ & (kLines - 1)];
    pkBmp->DrawLine(Zelm_Vector2(s.x0, s.y0), Zelm_Vector2(s.x1, s.y1), 0x3D8F, f, k.width, k.width);
  }
  benchmark::DoNotOptimize(pkBmp->GetData());
  SetCounters(st, k.width);
  pkBmp->Release();
  pkScreen->Release();
  Zelm::Exit();
}

void CairoLines(benchmark::State& st, Kind k) {
  cairo_surface_t* pkSurf = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kW, kH);
  cairo_t* cr = cairo_create(pkSurf);
  cairo_set_source_rgb(cr, 0.23, 0.69, 0.47);
  cairo_set_line_width(cr, k.width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_antialias(cr, k.aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  const std::vector<Seg>& v = Lines();
  size_t i = 0;
  for (auto _ : st) {
    const Seg& s = v[i++ & (kLines - 1)];
    // Pixel centres at integer coordinates, as in Zelm.
    cairo_move_to(cr, s.x0 + 0.5, s.y0 + 0.5);
    cairo_line_to(cr, s.x1 + 0.5, s.y1 + 0.5);
    cairo_stroke(cr);
  }
  cairo_surface_flush(pkSurf);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(pkSurf));
  SetCounters(st, k.width);
  cairo_destroy(cr);
  cairo_surface_destroy(pkSurf);
}

// Collects lines/s per row for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      auto it = r.counters.find("lines/s");
      if (it != r.counters.end() && !r.error_occurred) m_kRate[r.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> m_kRate;
};

}  // namespace

// Pixels changed by the first 16 lines of a kind, for each library: a row
// where one side draws nothing (or far more) shows here before the figures.
void PrintCoverage() {
  Zelm* pkZelm = Zelm::Init();
  Zelm_Screen* pkScreen = pkZelm ? pkZelm->CreateScreen(Zelm::BM_RGB565, kW, kH, 1, nullptr, Zelm::BBT_ZELM) : nullptr;
  Zelm_Bitmap* pkBmp =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, kW, kH, Zelm::BBT_ZELM, nullptr) : nullptr;
  std::printf("%-14s %12s %12s\n", "pixels set", "Zelm", "cairo");
  for (const Kind& k : kKinds) {
    long iZelm = -1, iCairo = 0;
    if (pkBmp) {
      pkBmp->Clear(0);
      for (int i = 0; i < 16; ++i) {
        const Seg& s = Lines()[i];
        pkBmp->DrawLine(Zelm_Vector2(s.x0, s.y0), Zelm_Vector2(s.x1, s.y1), 0xFFFF,
                        k.aa ? Zelm_Bitmap::LINE_ANTIALIAS : 0, k.width, k.width);
      }
      iZelm = 0;
      const uint16_t* p = static_cast<const uint16_t*>(pkBmp->GetData());
      for (int i = 0; i < kW * kH; ++i) iZelm += p[i] != 0;
    }
    cairo_surface_t* pkSurf = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kW, kH);
    cairo_t* cr = cairo_create(pkSurf);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, k.width);
    cairo_set_antialias(cr, k.aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    for (int i = 0; i < 16; ++i) {
      const Seg& s = Lines()[i];
      cairo_move_to(cr, s.x0 + 0.5, s.y0 + 0.5);
      cairo_line_to(cr, s.x1 + 0.5, s.y1 + 0.5);
      cairo_stroke(cr);
    }
    cairo_surface_flush(pkSurf);
    const unsigned char* pub = cairo_image_surface_get_data(pkSurf);
    const int iStride = cairo_image_surface_get_stride(pkSurf);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) iCairo += reinterpret_cast<const uint16_t*>(pub + y * iStride)[x] != 0;
    cairo_destroy(cr);
    cairo_surface_destroy(pkSurf);
    std::printf("%-14s %12ld %12ld\n", k.name, iZelm, iCairo);
  }
  if (pkBmp) pkBmp->Release();
  if (pkScreen) pkScreen->Release();
  Zelm::Exit();
}

int main(int argc, char** argv) {
  PrintCoverage();
  for (const Kind& k : kKinds) {
    benchmark::RegisterBenchmark((std::string("zelm/") + k.name).c_str(), ZelmLines, k);
    benchmark::RegisterBenchmark((std::string("cairo/") + k.name).c_str(), CairoLines, k);
  }
  benchmark::Initialize(&argc, argv);
  Reporter kReporter;
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  std::printf("\n%-14s %14s %14s %12s\n", "lines", "Zelm lines/s", "cairo lines/s", "Zelm/cairo");
  for (const Kind& k : kKinds) {
    const double z = kReporter.m_kRate[std::string("zelm/") + k.name];
    const double c = kReporter.m_kRate[std::string("cairo/") + k.name];
    std::printf("%-14s %14.0f %14.0f %12.2f\n", k.name, z, c, c > 0 ? z / c : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
