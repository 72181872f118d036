// Speed of polygon filling into RGB565, Zelm beside cairo's image backend
// (CAIRO_FORMAT_RGB16_565) in the same run, on a 480 x 320 bitmap:
//
//   aa_poly200      a 200-vertex outline (a wavy ring of about 120 pixels
//                   radius), anti-aliased, even-odd rule
//   solid_poly200   the same outline without anti-aliasing
//   solid_poly16k   16,000 random vertices over the whole bitmap, without
//                   anti-aliasing, even-odd rule: thousands of crossings per
//                   row, so the cost of keeping them in order dominates
//   tex_quad64      a 64 x 64 quad textured 1:1 from a 64 x 64 RGB565 texture
//   tex_quad64_rot  the same quad rotated by 30 degrees, the texture with it
//   tex_quad64_persp  (Zelm only) a 64 x 64 texture on a plane seen in
//                   perspective, about the same screen area
//
// Cairo draws the textured quads as a fill with a repeating source pattern,
// nearest filter, operator SOURCE: the same operation as the affine textured
// fill. Perspective mapping has no cairo counterpart. One iteration draws one
// polygon; "pix/s" counts the polygon's area. A summary at the end prints
// Zelm/cairo per pair.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"

namespace {

const int kW = 480, kH = 320;
typedef Zelm_RenderState RS;

std::vector<Zelm_Coord2D> WavyRing() {
  std::vector<Zelm_Coord2D> v;
  for (int i = 0; i < 200; ++i) {
    const double t = 2 * M_PI * i / 200;
    const double r = 120 + 12 * std::sin(9 * t);
    v.push_back({static_cast<float>(kW / 2 + r * std::cos(t)), static_cast<float>(kH / 2 + r * std::sin(t))});
  }
  return v;
}
// n vertices spread evenly over the bitmap (fixed seed, same every run).
std::vector<Zelm_Coord2D> RandomOutline(int n) {
  std::vector<Zelm_Coord2D> v;
  uint32_t s = 0x9E3779B9u;
  const auto Next = [&s]() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x1000000);
  };
  for (int i = 0; i < n; ++i) {
    const float x = Next() * kW;
    v.push_back({x, Next() * kH});
  }
  return v;
}
double Area(const std::vector<Zelm_Coord2D>& v) {
  double a = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Zelm_Coord2D &p = v[i], &q = v[(i + 1) % v.size()];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::fabs(a) / 2;
}
// The quad of 64 x 64 pixels at (200, 120), turned by deg about its centre.
std::vector<Zelm_Coord2D> Quad(double deg) {
  const double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
  const double cx = 232, cy = 152;
  std::vector<Zelm_Coord2D> v;
  const double corners[4][2] = {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}};
  for (const auto& k : corners)
    v.push_back({static_cast<float>(cx + c * k[0] - s * k[1]), static_cast<float>(cy + s * k[0] + c * k[1])});
  return v;
}

std::vector<uint16_t> TexturePixels() {
  std::vector<uint16_t> t(64 * 64);
  uint32_t s = 0x2545F491u;
  for (auto& p : t) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p = static_cast<uint16_t>(s);
  }
  return t;
}

// --- Zelm --------------------------------------------------------------------

struct ZelmSide {
  Zelm* pkZelm = nullptr;
  Zelm_Screen* pkScreen = nullptr;
  Zelm_Bitmap* pkBmp = nullptr;
  Zelm_Texture* pkTex = nullptr;
  ZelmSide() {
    pkZelm = Zelm::Init();
    pkScreen = pkZelm ? pkZelm->CreateScreen(Zelm::BM_RGB565, kW, kH, 1, nullptr, Zelm::BBT_ZELM) : nullptr;
    pkBmp = pkScreen ? pkScreen->GetBuffer(0) : nullptr;
    if (pkBmp) std::memset(pkBmp->m_pkData, 0, static_cast<size_t>(pkBmp->m_uiPitch) * kH);
    pkTex = pkScreen ? pkScreen->CreateTexture(Zelm::BM_RGB565, 64, 64, 0) : nullptr;
    Zelm_Bitmap* pkLevel = pkTex ? pkTex->GetBitmap(0) : nullptr;
    if (pkLevel) {
      const std::vector<uint16_t> t = TexturePixels();
      for (int y = 0; y < 64; ++y)
        std::memcpy(static_cast<uint8_t*>(pkLevel->m_pkData) + y * pkLevel->m_uiPitch, &t[y * 64], 128);
    }
  }
  bool Ok() const { return pkBmp && pkBmp->GetType() == Zelm::BM_RGB565 && pkTex && pkTex->GetBitmap(0); }
  // Texturing with the texture's pixel (0, 0) at the quad's first corner and
  // its axes along the quad's sides (TM_PLANE2D), or (bPerspective) the
  // texture on a plane leaning back, seen through the default view.
  void Texturing(bool bOn, const std::vector<Zelm_Coord2D>* pkQuad = nullptr, bool bPerspective = false) {
    RS& s = pkScreen->RenderState;
    s.Set(RS::TEXTUREENABLE, bOn);
    if (!bOn) return;
    s.Set(RS::TEXTURE, static_cast<void*>(pkTex));
    s.Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
    if (bPerspective) {
      s.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE3D));
      const float v[9] = {-0.3f, -0.3f, 2.2f, 0.6f, 0.0f, 0.4f, 0.0f, 0.6f, 0.0f};
      for (int i = 0; i < 9; ++i) s.Set(static_cast<RS::RenderStates>(RS::TEXORIGINX + i), v[i]);
      return;
    }
    const std::vector<Zelm_Coord2D>& q = *pkQuad;
    s.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
    s.Set(RS::TEXORIGINX, q[0].x);
    s.Set(RS::TEXORIGINY, q[0].y);
    s.Set(RS::TEXUAXISX, q[1].x - q[0].x);
    s.Set(RS::TEXUAXISY, q[1].y - q[0].y);
    s.Set(RS::TEXVAXISX, q[3].x - q[0].x);
    s.Set(RS::TEXVAXISY, q[3].y - q[0].y);
  }
};
ZelmSide& ZelmState() {
  static ZelmSide s_k;
  return s_k;
}

// --- cairo -------------------------------------------------------------------

struct CairoSide {
  cairo_surface_t* pkSurface = nullptr;
  cairo_t* pkCr = nullptr;
  cairo_surface_t* pkTex = nullptr;
  std::vector<uint16_t> kTexPixels;
  CairoSide() {
    pkSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kW, kH);
    pkCr = cairo_create(pkSurface);
    kTexPixels = TexturePixels();
    pkTex = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(kTexPixels.data()),
                                                CAIRO_FORMAT_RGB16_565, 64, 64, 128);
  }
  ~CairoSide() {
    cairo_destroy(pkCr);
    cairo_surface_destroy(pkTex);
    cairo_surface_destroy(pkSurface);
  }
  void Path(const std::vector<Zelm_Coord2D>& v) {
    cairo_new_path(pkCr);
    cairo_move_to(pkCr, v[0].x, v[0].y);
    for (size_t i = 1; i < v.size(); ++i) cairo_line_to(pkCr, v[i].x, v[i].y);
    cairo_close_path(pkCr);
  }
};
CairoSide& Cairo() {
  static CairoSide s_k;
  return s_k;
}

void Counters(benchmark::State& state, double area) {
  state.counters["pix/s"] = benchmark::Counter(area * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// --- Benchmarks ----------------------------------------------------------------

void BM_zelm_aa_poly200(benchmark::State& state) {
  ZelmSide& z = ZelmState();
  if (!z.Ok()) return state.SkipWithError("no RGB565 screen");
  z.Texturing(false);
  const std::vector<Zelm_Coord2D> v = WavyRing();
  for (auto _ : state) z.pkBmp->DrawPolygon(v.data(), 200, 0x3333, Zelm_Bitmap::POLY_ANTIALIAS);
  Counters(state, Area(v));
}
void BM_cairo_aa_poly200(benchmark::State& state) {
  CairoSide& c = Cairo();
  const std::vector<Zelm_Coord2D> v = WavyRing();
  cairo_set_fill_rule(c.pkCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_antialias(c.pkCr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(c.pkCr, 0.2, 0.4, 0.6);
  cairo_set_operator(c.pkCr, CAIRO_OPERATOR_OVER);
  for (auto _ : state) {
    c.Path(v);
    cairo_fill(c.pkCr);
  }
  cairo_surface_flush(c.pkSurface);
  Counters(state, Area(v));
}
void BM_zelm_solid_poly200(benchmark::State& state) {
  ZelmSide& z = ZelmState();
  if (!z.Ok()) return state.SkipWithError("no RGB565 screen");
  z.Texturing(false);
  const std::vector<Zelm_Coord2D> v = WavyRing();
  for (auto _ : state) z.pkBmp->DrawPolygon(v.data(), 200, 0x3333, Zelm_Bitmap::POLY_NONE);
  Counters(state, Area(v));
}
void BM_cairo_solid_poly200(benchmark::State& state) {
  CairoSide& c = Cairo();
  const std::vector<Zelm_Coord2D> v = WavyRing();
  cairo_set_fill_rule(c.pkCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_antialias(c.pkCr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(c.pkCr, 0.2, 0.4, 0.6);
  cairo_set_operator(c.pkCr, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    c.Path(v);
    cairo_fill(c.pkCr);
  }
  cairo_surface_flush(c.pkSurface);
  Counters(state, Area(v));
}

// Cairo has the same even-odd fill of the random outline; "pix/s" counts the
// bitmap, which the outline's crossings cover about evenly.
void BM_zelm_solid_poly16k(benchmark::State& state) {
  ZelmSide& z = ZelmState();
  if (!z.Ok()) return state.SkipWithError("no RGB565 screen");
  z.Texturing(false);
  const std::vector<Zelm_Coord2D> v = RandomOutline(16000);
  for (auto _ : state)
    z.pkBmp->DrawPolygon(v.data(), static_cast<Zov_UInt>(v.size()), 0x3333, Zelm_Bitmap::POLY_NONE);
  Counters(state, static_cast<double>(kW) * kH);
}
void BM_cairo_solid_poly16k(benchmark::State& state) {
  CairoSide& c = Cairo();
  const std::vector<Zelm_Coord2D> v = RandomOutline(16000);
  cairo_set_fill_rule(c.pkCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_antialias(c.pkCr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(c.pkCr, 0.2, 0.4, 0.6);
  cairo_set_operator(c.pkCr, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    c.Path(v);
    cairo_fill(c.pkCr);
  }
  cairo_surface_flush(c.pkSurface);
  Counters(state, static_cast<double>(kW) * kH);
}

void ZelmTexQuad(benchmark::State& state, double deg) {
  ZelmSide& z = ZelmState();
  if (!z.Ok()) return state.SkipWithError("no RGB565 screen");
  const std::vector<Zelm_Coord2D> q = Quad(deg);
  z.Texturing(true, &q);
  for (auto _ : state) z.pkBmp->DrawPolygon(q.data(), 4, 0, Zelm_Bitmap::POLY_USE_RENDERSTATE);
  z.Texturing(false);
  Counters(state, 64.0 * 64.0);
}
void CairoTexQuad(benchmark::State& state, double deg) {
  CairoSide& c = Cairo();
  const std::vector<Zelm_Coord2D> q = Quad(deg);
  cairo_pattern_t* pk = cairo_pattern_create_for_surface(c.pkTex);
  cairo_pattern_set_extend(pk, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pk, CAIRO_FILTER_NEAREST);
  // Pattern space is texture space: device -> texture is the inverse of the
  // quad's placement.
  cairo_matrix_t m;
  cairo_matrix_init(&m, q[1].x - q[0].x, q[1].y - q[0].y, q[3].x - q[0].x, q[3].y - q[0].y, q[0].x, q[0].y);
  cairo_matrix_scale(&m, 1.0 / 64, 1.0 / 64);
  cairo_matrix_invert(&m);
  cairo_pattern_set_matrix(pk, &m);
  cairo_set_source(c.pkCr, pk);
  cairo_set_operator(c.pkCr, CAIRO_OPERATOR_SOURCE);
  cairo_set_antialias(c.pkCr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(c.pkCr, CAIRO_FILL_RULE_EVEN_ODD);
  for (auto _ : state) {
    c.Path(q);
    cairo_fill(c.pkCr);
  }
  cairo_surface_flush(c.pkSurface);
  cairo_pattern_destroy(pk);
  Counters(state, 64.0 * 64.0);
}
void BM_zelm_tex_quad64(benchmark::State& state) { ZelmTexQuad(state, 0); }
void BM_cairo_tex_quad64(benchmark::State& state) { CairoTexQuad(state, 0); }
void BM_zelm_tex_quad64_rot(benchmark::State& state) { ZelmTexQuad(state, 30); }
void BM_cairo_tex_quad64_rot(benchmark::State& state) { CairoTexQuad(state, 30); }

void BM_zelm_tex_quad64_persp(benchmark::State& state) {
  ZelmSide& z = ZelmState();
  if (!z.Ok()) return state.SkipWithError("no RGB565 screen");
  z.Texturing(true, nullptr, true);
  const std::vector<Zelm_Coord2D> q = Quad(0);
  for (auto _ : state) z.pkBmp->DrawPolygon(q.data(), 4, 0, Zelm_Bitmap::POLY_USE_RENDERSTATE);
  z.Texturing(false);
  Counters(state, 64.0 * 64.0);
}

BENCHMARK(BM_zelm_aa_poly200);
BENCHMARK(BM_cairo_aa_poly200);
BENCHMARK(BM_zelm_solid_poly200);
BENCHMARK(BM_cairo_solid_poly200);
BENCHMARK(BM_zelm_solid_poly16k);
BENCHMARK(BM_cairo_solid_poly16k);
BENCHMARK(BM_zelm_tex_quad64);
BENCHMARK(BM_cairo_tex_quad64);
BENCHMARK(BM_zelm_tex_quad64_rot);
BENCHMARK(BM_cairo_tex_quad64_rot);
BENCHMARK(BM_zelm_tex_quad64_persp);

// Collects the real time per iteration of every run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // With repetitions only the medians are paired.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      m_kTimes[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  void PrintSummary() const {
    std::printf("\nZelm / cairo (time per polygon; below 1 means Zelm is faster):\n");
    for (const auto& k : m_kTimes) {
      const std::string& n = k.first;
      if (n.compare(0, 8, "BM_zelm_") != 0) continue;
      const std::string other = "BM_cairo_" + n.substr(8);
      auto it = m_kTimes.find(other);
      if (it == m_kTimes.end()) {
        std::printf("  %-20s %10.0f ns  (no cairo counterpart)\n", n.c_str() + 8, k.second);
        continue;
      }
      std::printf("  %-20s %10.0f ns vs %10.0f ns  ratio %.2f\n", n.c_str() + 8, k.second, it->second,
                  k.second / it->second);
    }
  }

 private:
  std::map<std::string, double> m_kTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter kReporter;
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  kReporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
