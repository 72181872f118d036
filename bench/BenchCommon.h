// What the paired benchmarks (Zelm beside pixman on the same pixels, one
// rate counter a row and a Zelm/pixman summary after the run) share: the
// library and its screen, the pseudo-random pixels, the rate counter, the
// collecting reporter and the main that registers and runs the pairs.
#ifndef BENCH_BENCHCOMMON_H
#define BENCH_BENCHCOMMON_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Screen.h"

// Zelm with an RGB565 screen, whose bitmap factory makes the bitmaps.
struct BenchLibrary {
  Zelm* pkZelm = nullptr;
  Zelm_Screen* pkScreen = nullptr;
  BenchLibrary() {
    pkZelm = Zelm::Init();
    if (pkZelm) pkScreen = pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, 1, nullptr, Zelm::BBT_ZELM);
  }
  ~BenchLibrary() {
    if (pkScreen) pkScreen->Release();
    if (pkZelm) Zelm::Exit();
  }
};
// The library of the running BenchRunPairs.
inline BenchLibrary* g_pkBenchLibrary = nullptr;

// The same pseudo-random bytes on every call (xorshift32).
inline void BenchFillRandom(void* pPixels, size_t uiBytes) {
  uint32_t s = 0x2545F491u;
  uint8_t* p = static_cast<uint8_t*>(pPixels);
  for (size_t i = 0; i < uiBytes; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    p[i] = static_cast<uint8_t>(s);
  }
}

// The "MPix/s" counter: dPixels destination pixels an iteration.
inline void BenchSetRate(benchmark::State& state, double dPixels) {
  state.counters["MPix/s"] = benchmark::Counter(dPixels * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// Console output as usual, and the MPix/s of every row kept for the summary.
// With bMedian, under --benchmark_repetitions the median stands for the row;
// without it every row is kept under its full name.
class BenchRateCollector : public benchmark::ConsoleReporter {
 public:
  explicit BenchRateCollector(bool bMedian) : m_bMedian(bMedian) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("MPix/s");
      if (r.error_occurred || it == r.counters.end()) continue;
      if (!m_bMedian) {
        m_kRate[r.benchmark_name()] = it->second.value;
        continue;
      }
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      m_kRate[r.run_name.str()] = it->second.value;
    }
  }
  std::map<std::string, double> m_kRate;

 private:
  bool m_bMedian;
};

// The rows of interleaved rounds: every round registers each row once under
// "<row>/r<k>", and the best MPix/s of a row over the rounds stands for it.
class BenchBestRate : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      auto it = r.counters.find("MPix/s");
      if (r.error_occurred || it == r.counters.end()) continue;
      std::string sName = r.benchmark_name();
      sName = sName.substr(0, sName.rfind("/r"));
      double& rd = m_kBest[sName];
      if (it->second.value > rd) rd = it->second.value;
    }
  }
  double Get(const std::string& s) const {
    auto it = m_kBest.find(s);
    return it == m_kBest.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> m_kBest;
};

// Takes --rounds=N out of the arguments (before Google Benchmark sees them);
// the rounds, at least 1, default 3.
inline int BenchTakeRounds(int& argc, char** argv) {
  int iRounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
      iRounds = std::atoi(argv[i] + 9);
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }
  return iRounds < 1 ? 1 : iRounds;
}

// Registers "<name>/zelm" and "<name>/pixman" for every case (a type with a
// name member), runs them and prints the Zelm/pixman summary.
template <class tCase, size_t N>
int BenchRunPairs(int argc, char** argv, const tCase (&akCases)[N], void (*pfZelm)(benchmark::State&, const tCase&),
                  void (*pfPixman)(benchmark::State&, const tCase&), bool bMedian) {
  BenchLibrary kLibrary;
  g_pkBenchLibrary = &kLibrary;
  for (const tCase& c : akCases) {
    benchmark::RegisterBenchmark((std::string(c.name) + "/zelm").c_str(), pfZelm, c);
    benchmark::RegisterBenchmark((std::string(c.name) + "/pixman").c_str(), pfPixman, c);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRateCollector kReporter(bMedian);
  benchmark::RunSpecifiedBenchmarks(&kReporter);
  std::printf("\n%-32s %12s %12s %14s\n", "operation", "Zelm MPix/s", "pixman MPix/s", "Zelm/pixman");
  for (const tCase& c : akCases) {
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

#endif
