// Speed of the editable text, on the recording graphics wrapper (recording
// off) and the fixed-metric font (8 x 12 per character), so the figures are
// the width list's own bookkeeping; "measures" counts the font wrapper's
// RequiredSpace calls per operation:
//
//   insert_middle/<n>  one character typed in the middle of a single-line
//                      text of n characters (and taken out again, untimed)
//   insert_end/<n>     the same at the end of a multi-line text of n
//                      characters wrapping at 300 pixels
//   init/<n>           constructing a multi-line text of n characters
//   set_font/<n>       switching that text between two fonts

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "GUIEditableText.h"
#include "GUITestWrappers.h"
#include "Zov_String.h"

namespace {

Zov_String Words(int64_t n) {
  std::string kText;
  for (int64_t i = 0; i < n; ++i) kText += (i % 7 == 6) ? ' ' : static_cast<char>('a' + i % 26);
  return Zov_String(kText.c_str());
}

void Count(benchmark::State& state, TestSupport::CGUITestScope<>& rkScope, unsigned int uiBefore) {
  state.counters["measures"] = benchmark::Counter(static_cast<double>(rkScope.Fnt().m_uiMeasurements - uiBefore),
                                                  benchmark::Counter::kAvgIterations);
}

// One character typed at a place of the text and taken out again (untimed).
void TypeOne(benchmark::State& state, bool bWrap) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  CGUIEditableText kText(nullptr, Words(state.range(0)), 0.0f, 0.0f, 300.0f, bWrap);
  // A single line is typed into in its middle, a multi-line text at its end.
  const unsigned int uiChar = bWrap ? 0xFFFFu : static_cast<unsigned int>(state.range(0) / 2);
  const Zov_String kChar("x");
  unsigned int uiMeasured = 0;
  for (auto _ : state) {
    kText.SetCursorPosition(uiChar, bWrap ? 0xFFFFu : 0u);
    const CGUIEditableText::CursorPos_t kAt = kText.GetCursorPosition();
    const unsigned int uiBefore = kScope.Fnt().m_uiMeasurements;
    kText.Insert(kChar);
    uiMeasured += kScope.Fnt().m_uiMeasurements - uiBefore;
    state.PauseTiming();
    kText.Delete(kAt.m_uiCharIndex, kAt.m_uiCharIndex + 1, kAt.m_uiLineIndex, kAt.m_uiLineIndex);
    state.ResumeTiming();
  }
  state.counters["measures"] =
      benchmark::Counter(static_cast<double>(uiMeasured), benchmark::Counter::kAvgIterations);
}

void BM_InsertMiddle(benchmark::State& state) { TypeOne(state, false); }
void BM_InsertEnd(benchmark::State& state) { TypeOne(state, true); }

void BM_Init(benchmark::State& state) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  const Zov_String kWords = Words(state.range(0));
  const unsigned int uiBefore = kScope.Fnt().m_uiMeasurements;
  for (auto _ : state) {
    CGUIEditableText kText(nullptr, kWords, 0.0f, 0.0f, 300.0f, true);
    benchmark::DoNotOptimize(kText.GetTextHeight());
  }
  Count(state, kScope, uiBefore);
}

void BM_SetFont(benchmark::State& state) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  CGUIEditableText kText(nullptr, Words(state.range(0)), 0.0f, 0.0f, 300.0f, true);
  const FontResource_t aeFonts[2] = {static_cast<FontResource_t>(2), static_cast<FontResource_t>(3)};
  unsigned int uiTurn = 0;
  const unsigned int uiBefore = kScope.Fnt().m_uiMeasurements;
  for (auto _ : state) {
    kText.SetFont(aeFonts[uiTurn++ % 2]);
  }
  Count(state, kScope, uiBefore);
}

}  // namespace

BENCHMARK(BM_InsertMiddle)->Name("insert_middle")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertEnd)->Name("insert_end")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Init)->Name("init")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetFont)->Name("set_font")->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
