// Speed of the drawing operations that fill most of an RGB565 GUI frame,
// measured for Zelm and, in the same run and on the same pixels, for pixman:
//
//   fill_rgb565           solid fill
//   copy_rgb565           opaque RGB565 to RGB565 copy
//   over_argb32_rgb565    ARGB32 source blended by its own alpha ("over")
//   glyph_a8_rgb565       solid colour through an A8 coverage mask (a glyph)
//   blit_rgb565_alpha128  RGB565 source at global alpha 128
//
// each at 800x480 (a whole screen) and 64x64 (an icon). One iteration draws the
// whole rectangle once; the "MPix/s" counter is destination megapixels per
// second. At 64x64 the iterations take their source from 16 different tiles in
// turn: over one tile of 4096 pixels the branch predictor learns a per-pixel
// loop's branches by heart, which would flatter such loops against vector code
// in a way no GUI frame does. After the run a summary pairs the rows by name
// and prints Zelm/pixman. Before the run both libraries draw each operation once from the
// same start, and the summary shows the largest difference between the two
// results, so a row where one side drew nothing (or something else) shows.
//
// Zelm is reached only through the bitmap base and the screen's bitmap
// factory, so a pixel format that is not part of the build yet leaves its rows
// out of the run (the summary says why) instead of breaking the build.
//
// The console output is always this program's own (it collects the pairs);
// for machine-readable figures add --benchmark_out=FILE
// --benchmark_out_format=json.
//
// Extra option: --zelm_table sets the render state OPTIMIZED_BLIT to OB_NEON,
// which selects the loop table in a build that has one.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace {

struct Size {
  int w, h;
  int tiles;  // source tiles of w x h, stacked vertically, drawn in turn
  const char* name;
};
const Size kSizes[] = {{800, 480, 1, "800x480"}, {64, 64, 16, "64x64"}};

enum class Op { Fill, Copy, Over, Glyph, GlobalAlpha };
struct OpInfo {
  Op op;
  const char* name;
};
const OpInfo kOps[] = {
    {Op::Fill, "fill_rgb565"},
    {Op::Copy, "copy_rgb565"},
    {Op::Over, "over_argb32_rgb565"},
    {Op::Glyph, "glyph_a8_rgb565"},
    {Op::GlobalAlpha, "blit_rgb565_alpha128"},
};

// Opaque, so that straight (Zelm) and premultiplied (pixman) colour agree.
const uint32_t kColour = 0xFF3366CC;
const uint8_t kGlobalAlpha = 128;

uint32_t NextRandom(uint32_t& ruiState) {
  ruiState ^= ruiState << 13;
  ruiState ^= ruiState >> 17;
  ruiState ^= ruiState << 5;
  return ruiState;
}

// Alpha as anti-aliased artwork and glyphs have it: a third transparent, a
// third opaque, a third in between. Uniformly random alpha would hide the
// shortcuts both libraries take for 0 and 255.
uint8_t ArtworkAlpha(uint32_t uiRandom) {
  switch (uiRandom % 3) {
    case 0:
      return 0;
    case 1:
      return 255;
    default:
      return static_cast<uint8_t>(uiRandom >> 8);
  }
}

// The input pixels of one size, shared by both libraries. The sources hold
// `tiles` tiles of w x h one below the other.
struct Pixels {
  int w = 0, h = 0, tiles = 1;
  std::vector<uint16_t> dst;          // starting destination, w x h
  std::vector<uint16_t> src565;       // RGB565 source
  std::vector<uint32_t> argb;         // straight alpha, as Zelm keeps it
  std::vector<uint32_t> argbPremul;   // the same pixels premultiplied, as pixman keeps them
  std::vector<uint8_t> mask;          // A8 coverage
};

Pixels MakePixels(const Size& size) {
  Pixels px;
  px.w = size.w;
  px.h = size.h;
  px.tiles = size.tiles;
  const size_t nDst = static_cast<size_t>(size.w) * size.h;
  const size_t n = nDst * size.tiles;
  uint32_t uiState = 0x2545F491u ^ static_cast<uint32_t>(size.w * 131 + size.h);
  px.dst.resize(nDst);
  for (size_t i = 0; i < nDst; ++i) px.dst[i] = static_cast<uint16_t>(NextRandom(uiState));
  px.src565.resize(n);
  px.argb.resize(n);
  px.argbPremul.resize(n);
  px.mask.resize(n);
  for (size_t i = 0; i < n; ++i) {
    px.src565[i] = static_cast<uint16_t>(NextRandom(uiState));
    const uint32_t uiRgb = NextRandom(uiState) & 0xFFFFFF;
    const uint32_t a = ArtworkAlpha(NextRandom(uiState));
    px.argb[i] = (a << 24) | uiRgb;
    uint32_t uiPremul = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t c = (uiRgb >> shift) & 0xFF;
      uiPremul |= ((c * a + 127) / 255) << shift;
    }
    px.argbPremul[i] = uiPremul;
    px.mask[i] = ArtworkAlpha(NextRandom(uiState));
  }
  return px;
}

const Pixels& PixelsFor(const Size& size) {
  static std::map<std::string, Pixels> s_kCache;
  auto it = s_kCache.find(size.name);
  if (it == s_kCache.end()) it = s_kCache.emplace(size.name, MakePixels(size)).first;
  return it->second;
}

// ---------------------------------------------------------------------------
// Zelm side

Zelm_Screen* g_pkScreen = nullptr;
const char* g_acZelmMissing = nullptr;

void ZelmStart(bool bTable) {
  if (!Zelm::Init()) {
    g_acZelmMissing = "Zelm::Init refused to start";
    return;
  }
  // An RGB565 screen as the display would have; every bitmap below comes from
  // its factory and reads its render state.
  g_pkScreen = Zelm::GetInstance()->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_RGB565, 800, 480, 1, 0);
  if (!g_pkScreen) {
    g_acZelmMissing = "no RGB565 bitmap in this build";
    return;
  }
  if (bTable) {
    g_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                static_cast<int>(Zelm_RenderState::OB_NEON));
  }
}

void ZelmStop() {
  if (g_pkScreen) g_pkScreen->Release();
  g_pkScreen = nullptr;
  Zelm::Exit();
}

// One Zelm operation ready to draw: a destination over its own copy of the
// starting pixels and the source bitmap the operation reads.
struct ZelmJob {
  Op op;
  int w, h, tiles;
  std::vector<uint16_t> dstPixels;
  Zelm_Bitmap* pkDst = nullptr;
  Zelm_Bitmap* pkSrc = nullptr;
  const char* acMissing = nullptr;

  ZelmJob(Op eOp, const Pixels& px) : op(eOp), w(px.w), h(px.h), tiles(px.tiles), dstPixels(px.dst) {
    if (!g_pkScreen) {
      acMissing = g_acZelmMissing;
      return;
    }
    pkDst = Bitmap(Zelm::BM_RGB565, Zelm::BBT_RAM, dstPixels.data(), 1);
    if (!pkDst) {
      acMissing = "no RGB565 bitmap in this build";
      return;
    }
    switch (op) {
      case Op::Fill:
        break;
      case Op::Copy:
      case Op::GlobalAlpha:
        pkSrc = Bitmap(Zelm::BM_RGB565, Zelm::BBT_ROM, px.src565.data(), tiles);
        if (!pkSrc) acMissing = "no RGB565 bitmap in this build";
        break;
      case Op::Over:
        pkSrc = Bitmap(Zelm::BM_ARGB32, Zelm::BBT_ROM, px.argb.data(), tiles);
        if (!pkSrc) acMissing = "no ARGB32 bitmap in this build";
        break;
      case Op::Glyph:
        pkSrc = Bitmap(Zelm::BM_ALPHA8, Zelm::BBT_ROM, px.mask.data(), tiles);
        if (!pkSrc) acMissing = "no A8 bitmap in this build";
        break;
    }
  }

  ~ZelmJob() {
    if (pkSrc) pkSrc->Release();
    if (pkDst) pkDst->Release();
  }

  ZelmJob(const ZelmJob&) = delete;
  ZelmJob& operator=(const ZelmJob&) = delete;

  Zelm_Bitmap* Bitmap(Zelm::BitmapType eFormat, Zelm::BitmapBufferType eBuffer, const void* pPixels, int iTiles) {
    Zelm_Bitmap* pkBitmap = g_pkScreen->CreateBitmap(eFormat, static_cast<Zov_UInt>(w), static_cast<Zov_UInt>(h * iTiles),
                                                     static_cast<Zov_UByte>(eBuffer), const_cast<void*>(pPixels));
    if (pkBitmap && !pkBitmap->GetData()) {
      pkBitmap->Release();
      pkBitmap = nullptr;
    }
    return pkBitmap;
  }

  // Draws the whole destination once, from source tile iTile.
  void Draw(int iTile) {
    const Zov_UInt uiW = static_cast<Zov_UInt>(w), uiH = static_cast<Zov_UInt>(h);
    const Zov_UInt uiSrcY = static_cast<Zov_UInt>(iTile * h);
    switch (op) {
      case Op::Fill:
        pkDst->FillRect(uiW, uiH, 0, 0, kColour, 0);
        break;
      case Op::Copy:
        pkDst->Blit(pkSrc, uiW, uiH, 0, uiSrcY, 0, 0, 0, 255, 0);
        break;
      case Op::Over:
        // No alpha bitmap: an ARGB32 source blends by its own alpha.
        pkDst->BlitAlpha(pkSrc, nullptr, uiW, uiH, 0, uiSrcY, 0, 0, 0, 255);
        break;
      case Op::Glyph:
        pkDst->BlitColor(pkSrc, uiW, uiH, 0, uiSrcY, 0, 0, kColour, 0, 255);
        break;
      case Op::GlobalAlpha:
        pkDst->Blit(pkSrc, uiW, uiH, 0, uiSrcY, 0, 0, 0, kGlobalAlpha, 0);
        break;
    }
  }
};

// ---------------------------------------------------------------------------
// pixman side

pixman_color_t PixmanColour(uint32_t uiArgb) {
  auto widen = [](uint32_t c) { return static_cast<uint16_t>((c & 0xFF) * 0x101); };
  pixman_color_t kColour;
  kColour.alpha = widen(uiArgb >> 24);
  kColour.red = widen(uiArgb >> 16);
  kColour.green = widen(uiArgb >> 8);
  kColour.blue = widen(uiArgb);
  return kColour;
}

struct PixmanJob {
  Op op;
  int w, h, tiles;
  std::vector<uint16_t> dstPixels;
  pixman_image_t* pkDst = nullptr;
  pixman_image_t* pkSrc = nullptr;
  pixman_image_t* pkMask = nullptr;

  PixmanJob(Op eOp, const Pixels& px) : op(eOp), w(px.w), h(px.h), tiles(px.tiles), dstPixels(px.dst) {
    pkDst = Image(PIXMAN_r5g6b5, dstPixels.data(), w * 2, 1);
    switch (op) {
      case Op::Fill:
        break;
      case Op::Copy:
        pkSrc = Image(PIXMAN_r5g6b5, px.src565.data(), w * 2, tiles);
        break;
      case Op::Over:
        pkSrc = Image(PIXMAN_a8r8g8b8, px.argbPremul.data(), w * 4, tiles);
        break;
      case Op::Glyph: {
        const pixman_color_t kSolid = PixmanColour(kColour);
        pkSrc = pixman_image_create_solid_fill(&kSolid);
        pkMask = Image(PIXMAN_a8, px.mask.data(), w, tiles);
        break;
      }
      case Op::GlobalAlpha: {
        pkSrc = Image(PIXMAN_r5g6b5, px.src565.data(), w * 2, tiles);
        // The global alpha as a solid mask: only its alpha counts.
        const pixman_color_t kAlpha = PixmanColour(kGlobalAlpha * 0x01010101u);
        pkMask = pixman_image_create_solid_fill(&kAlpha);
        break;
      }
    }
  }

  ~PixmanJob() {
    if (pkMask) pixman_image_unref(pkMask);
    if (pkSrc) pixman_image_unref(pkSrc);
    if (pkDst) pixman_image_unref(pkDst);
  }

  PixmanJob(const PixmanJob&) = delete;
  PixmanJob& operator=(const PixmanJob&) = delete;

  pixman_image_t* Image(pixman_format_code_t eFormat, const void* pPixels, int iStride, int iTiles) {
    return pixman_image_create_bits(eFormat, w, h * iTiles, static_cast<uint32_t*>(const_cast<void*>(pPixels)),
                                    iStride);
  }

  // Draws the whole destination once, from source tile iTile.
  void Draw(int iTile) {
    const int iSrcY = iTile * h;
    switch (op) {
      case Op::Fill: {
        const pixman_color_t kSolid = PixmanColour(kColour);
        const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, pkDst, &kSolid, 1, &kRect);
        break;
      }
      case Op::Copy:
        pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, iSrcY, 0, 0, 0, 0, w, h);
        break;
      case Op::Over:
      case Op::GlobalAlpha:
        pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, iSrcY, 0, 0, 0, 0, w, h);
        break;
      case Op::Glyph:
        // The coverage is the mask here, the colour the source.
        pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, iSrcY, 0, 0, w, h);
        break;
    }
  }
};

// ---------------------------------------------------------------------------
// Benchmarks

template <class Job>
void SetRate(benchmark::State& state, const Job& job) {
  const double dPixels = static_cast<double>(state.iterations()) * job.w * job.h;
  state.counters["MPix/s"] = benchmark::Counter(dPixels / 1e6, benchmark::Counter::kIsRate);
}

void BenchZelm(benchmark::State& state, Op op, const Size* pkSize) {
  ZelmJob job(op, PixelsFor(*pkSize));
  if (job.acMissing) {
    state.SkipWithError(job.acMissing);
    return;
  }
  int iTile = 0;
  for (auto _ : state) {
    job.Draw(iTile);
    if (++iTile == job.tiles) iTile = 0;
    benchmark::DoNotOptimize(job.dstPixels.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, job);
}

void BenchPixman(benchmark::State& state, Op op, const Size* pkSize) {
  PixmanJob job(op, PixelsFor(*pkSize));
  int iTile = 0;
  for (auto _ : state) {
    job.Draw(iTile);
    if (++iTile == job.tiles) iTile = 0;
    benchmark::DoNotOptimize(job.dstPixels.data());
    benchmark::ClobberMemory();
  }
  SetRate(state, job);
}

std::string RowKey(const OpInfo& op, const Size& size) { return std::string(op.name) + "/" + size.name; }

// ---------------------------------------------------------------------------
// Same-work check: one draw of each side from the same start.

struct Check {
  const char* acZelmMissing = nullptr;  // why Zelm cannot draw this operation in this build
  bool bRan = false;
  int iMaxSteps = 0;           // largest channel difference, in RGB565 steps
  bool bZelmUnchanged = false;  // Zelm left the destination as it was while pixman did not
};

int ChannelSteps(uint16_t a, uint16_t b) {
  const int dr = std::abs(((a >> 11) & 31) - ((b >> 11) & 31));
  const int dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63));
  const int db = std::abs((a & 31) - (b & 31));
  return std::max(dr, std::max(dg, db));
}

Check CompareOnce(const OpInfo& op, const Size& size) {
  Check kCheck;
  const Pixels& px = PixelsFor(size);
  ZelmJob zelm(op.op, px);
  kCheck.acZelmMissing = zelm.acMissing;
  if (zelm.acMissing) return kCheck;
  PixmanJob pixman(op.op, px);
  zelm.Draw(0);
  pixman.Draw(0);
  kCheck.bRan = true;
  for (size_t i = 0; i < px.dst.size(); ++i) {
    kCheck.iMaxSteps = std::max(kCheck.iMaxSteps, ChannelSteps(zelm.dstPixels[i], pixman.dstPixels[i]));
  }
  kCheck.bZelmUnchanged = zelm.dstPixels == px.dst && pixman.dstPixels != px.dst;
  return kCheck;
}

// ---------------------------------------------------------------------------
// Console output plus the pairs for the summary.

class PairingReporter : public benchmark::ConsoleReporter {
 public:
  explicit PairingReporter(OutputOptions eOptions) : ConsoleReporter(eOptions) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) Record(run);
    ConsoleReporter::ReportRuns(runs);
  }

  struct Row {
    double dMPix = 0.0;
    bool bHave = false;
    bool bFromMedian = false;
    std::string sError;
  };
  std::map<std::string, Row> m_kRows;  // by registered name

 private:
  void Record(const Run& run) {
    Row& row = m_kRows[run.run_name.function_name];
    if (run.error_occurred) {
      row.sError = run.error_message;
      return;
    }
    const bool bMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !bMedian) return;
    if (row.bFromMedian && !bMedian) return;
    auto it = run.counters.find("MPix/s");
    if (it == run.counters.end()) return;
    row.dMPix = it->second.value;
    row.bHave = true;
    row.bFromMedian = bMedian;
  }
};

void PrintSummary(const PairingReporter& reporter, const std::map<std::string, Check>& checks, bool bTable) {
  std::printf("\nZelm beside pixman, destination megapixels per second (higher is faster)\n");
  std::printf("Zelm loops: %s\n", bTable ? "loop table requested (OPTIMIZED_BLIT = OB_NEON)" : "template loops");
  std::printf("%-22s %-8s %12s %12s %12s  %s\n", "operation", "size", "Zelm", "pixman", "Zelm/pixman",
              "max diff (RGB565 steps)");
  for (const OpInfo& op : kOps) {
    for (const Size& size : kSizes) {
      const std::string sKey = RowKey(op, size);
      auto zIt = reporter.m_kRows.find(sKey + "/zelm");
      auto pIt = reporter.m_kRows.find(sKey + "/pixman");
      if (zIt == reporter.m_kRows.end() && pIt == reporter.m_kRows.end()) continue;  // filtered out
      char acZelm[32] = "-", acPixman[32] = "-", acRatio[32] = "-";
      const bool bZelm = zIt != reporter.m_kRows.end() && zIt->second.bHave;
      const bool bPixman = pIt != reporter.m_kRows.end() && pIt->second.bHave;
      if (bZelm) std::snprintf(acZelm, sizeof acZelm, "%.1f", zIt->second.dMPix);
      if (bPixman) std::snprintf(acPixman, sizeof acPixman, "%.1f", pIt->second.dMPix);
      if (bZelm && bPixman && pIt->second.dMPix > 0.0) {
        std::snprintf(acRatio, sizeof acRatio, "%.2f", zIt->second.dMPix / pIt->second.dMPix);
      }
      std::string sNote;
      auto cIt = checks.find(sKey);
      if (cIt != checks.end() && cIt->second.acZelmMissing) {
        sNote = std::string("Zelm not run: ") + cIt->second.acZelmMissing;
      } else if (zIt != reporter.m_kRows.end() && !zIt->second.sError.empty()) {
        sNote = "Zelm skipped: " + zIt->second.sError;
      } else if (cIt != checks.end() && cIt->second.bRan) {
        sNote = std::to_string(cIt->second.iMaxSteps);
        if (cIt->second.bZelmUnchanged) sNote += "  (Zelm drew nothing: not implemented?)";
      }
      std::printf("%-22s %-8s %12s %12s %12s  %s\n", op.name, size.name, acZelm, acPixman, acRatio, sNote.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Our own option first, so that the benchmark library does not reject it.
  // The console output is ours, so it follows --benchmark_color itself.
  bool bTable = false;
  bool bColour = isatty(STDOUT_FILENO) != 0;
  int iKept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--zelm_table") == 0) {
      bTable = true;
      continue;
    }
    if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0) {
      const char* acValue = argv[i] + 18;
      bColour = std::strcmp(acValue, "true") == 0 || std::strcmp(acValue, "yes") == 0 ||
                std::strcmp(acValue, "1") == 0 || (std::strcmp(acValue, "auto") == 0 && bColour);
    }
    argv[iKept++] = argv[i];
  }
  argc = iKept;
  argv[argc] = nullptr;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  ZelmStart(bTable);

  std::map<std::string, Check> checks;
  for (const OpInfo& op : kOps) {
    for (const Size& size : kSizes) {
      const std::string sKey = RowKey(op, size);
      checks[sKey] = CompareOnce(op, size);
      // A Zelm row this build cannot draw is left out of the run (the summary
      // names the reason) rather than reported as an error row.
      if (!checks[sKey].acZelmMissing) {
        benchmark::RegisterBenchmark((sKey + "/zelm").c_str(), BenchZelm, op.op, &size);
      }
      benchmark::RegisterBenchmark((sKey + "/pixman").c_str(), BenchPixman, op.op, &size);
    }
  }

  PairingReporter reporter(bColour ? benchmark::ConsoleReporter::OO_ColorTabular
                                   : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter, checks, bTable);
  std::printf("(Figures from a shared machine are noisy; compare ratios from the same run.)\n");

  benchmark::Shutdown();
  ZelmStop();
  return 0;
}
