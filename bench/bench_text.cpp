// Speed of the text paths that designer files and typed texts go through:
//
//   escape/<n>          StringOperations::EscapeXML of n units of "<" (every
//                       unit becomes an entity)
//   unescape/<n>        StringOperations::UnescapeXML of n "&lt;" entities
//   escape_passes/<n>   the six ReplaceAll passes that EscapeXML once was (each
//                       pass linear now; when every replacement rebuilt the
//                       whole text, 16384 units took over a second)
//   unescape_passes/<n> likewise for UnescapeXML
//   libxml2_escape/<n>  libxml2's xmlEncodeSpecialChars on the same text in
//                       UTF-8, as a peer (only when libxml2 is found)
//   append/<n>          building a text of n units by n appends of one unit
//   xml_string/<n>      CGUIStreamWriterXML::WriteString and
//                       CGUIStreamReaderXML::ReadString of an n-unit value
//                       through a memory file
//
// The counter is units per second; Google Benchmark's complexity fit (BigO)
// after each family shows the growth.
//
// The text object, on the recording graphics wrapper (recording off) and the
// fixed-metric font (8 x 12 per character), so the figures are the layout's
// and the drawing walk's own work:
//   adapt_text/<words>  a multi-line text of that many words laid out anew
//                       into 300 pixels (words per second)
//   print_clipped/<at>  PrintText of a text of 500 lines whose clip lets 5
//                       lines through, at the top (0) or the bottom (1) of
//                       the text; "drawn" counts the lines drawn per call
//   idle_frame          a redraw of a text field whose text did not change;
//                       "layouts" counts the layouts per frame (0: the
//                       layout is kept between frames)

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUIBaseTextField.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "StringOperations.h"
#include "GUITestWrappers.h"
#include "XmlEscapeModel.h"
#include "Zov_MemoryFile.h"
#include "Zov_String.h"

#ifdef BENCH_HAVE_LIBXML2
#include <libxml/entities.h>
#include <libxml/xmlmemory.h>
#endif

namespace {

Zov_String Repeated(const char* pcUnit, int64_t n) {
  std::string kText;
  for (int64_t i = 0; i < n; ++i) kText += pcUnit;
  return Zov_String(kText.c_str());
}

void Finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

// One in-place text operation on n copies of pcUnit.
void BM_Transform(benchmark::State& state, const char* pcUnit, void (*pfTransform)(Zov_String&)) {
  const Zov_String kInput = Repeated(pcUnit, state.range(0));
  for (auto _ : state) {
    Zov_String kText(kInput);
    pfTransform(kText);
    benchmark::DoNotOptimize(kText.GetInternalUTF16());
  }
  Finish(state);
}

#ifdef BENCH_HAVE_LIBXML2
void BM_Libxml2Escape(benchmark::State& state) {
  const std::string kPlain(static_cast<size_t>(state.range(0)), '<');
  for (auto _ : state) {
    xmlChar* pText = xmlEncodeSpecialChars(nullptr, reinterpret_cast<const xmlChar*>(kPlain.c_str()));
    benchmark::DoNotOptimize(pText);
    xmlFree(pText);
  }
  Finish(state);
}
#endif

void BM_Append(benchmark::State& state) {
  const Zov_String kUnit("x");
  for (auto _ : state) {
    Zov_String kText("");
    for (int64_t i = 0; i < state.range(0); ++i) kText += kUnit;
    benchmark::DoNotOptimize(kText.GetInternalUTF16());
  }
  Finish(state);
}

void BM_XmlString(benchmark::State& state) {
  const Zov_String kValue = Repeated("<", state.range(0));
  // Room for the escaped value ("&lt;" per unit) and the tags.
  std::vector<char> kBuffer(static_cast<size_t>(state.range(0)) * 4 + 64);
  for (auto _ : state) {
    Zov_MemoryFile kOut(kBuffer.data(), static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kOut);
    kWriter.WriteString(kValue, "S");
    const Zov_UInt uiWritten = kOut.GetPosition();
    Zov_MemoryFile kIn(kBuffer.data(), uiWritten, FS_READACCESS);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kIn);
    const Zov_String kRead = kReader.ReadString("S");
    if (kRead.GetLength() != kValue.GetLength()) state.SkipWithError("value did not round-trip");
  }
  Finish(state);
}

// A text whose layout the benchmark can mark stale.
class CBenchText : public CGUIText {
 public:
  using CGUIText::CGUIText;
  using CGUIText::InvalidateLayout;
};

/// n words of 2 to 11 letters, separated by spaces.
Zov_String Words(int64_t n) {
  std::string kText;
  for (int64_t i = 0; i < n; ++i) {
    if (i > 0) kText += ' ';
    kText.append(static_cast<size_t>(2 + (i * 7) % 10), static_cast<char>('a' + i % 26));
  }
  return Zov_String(kText.c_str());
}

void BM_AdaptText(benchmark::State& state) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  CGUIObject kOwner(nullptr, 0, 0, 300, 100, static_cast<ObjectHandle_t>(0));
  CBenchText kText(&kOwner, Words(state.range(0)), 0.0f, 0.0f, false);
  kText.SetTextHeight(3.40282347e38f);
  float w = 0.0f, h = 0.0f;
  for (auto _ : state) {
    kText.InvalidateLayout();
    kText.GetRequiredTextSpace(w, h);
    benchmark::DoNotOptimize(h);
  }
  if (kText.GetNumberOfLines() < 2) state.SkipWithError("the text was not broken");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PrintClipped(benchmark::State& state) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  std::string kLines;
  for (int i = 0; i < 500; ++i) kLines += (i > 0 ? "\nline " : "line ") + std::to_string(i);
  CGUIObject kOwner(nullptr, 0, 0, 300, 6000, static_cast<ObjectHandle_t>(0));
  CBenchText kText(&kOwner, Zov_String(kLines.c_str()), 0.0f, 0.0f, false);
  // Five lines of 12 pixels at the top or at the bottom of the text.
  const float vTop = state.range(0) == 0 ? 0.0f : 495.0f * 12.0f;
  kScope.Gfx().SetInvalidatedRect(0.0f, 0.0f, 800.0f, 6000.0f);
  kScope.Gfx().SetCliprect(CGUIRect(0.0f, vTop, 300.0f, vTop + 5.0f * 12.0f - 1.0f));
  kText.PrintText();
  unsigned long long ullDrawn = 0;
  for (auto _ : state) {
    kScope.Fnt().m_kCalls.clear();
    kText.PrintText();
    ullDrawn += kScope.Fnt().m_kCalls.size();
  }
  if (kText.GetNumberOfLines() != 500) state.SkipWithError("not 500 lines");
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(ullDrawn), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}

void BM_IdleFrame(benchmark::State& state) {
  TestSupport::CGUITestScope<> kScope;
  kScope.Gfx().m_bRecord = false;
  unsigned long long ullMeasured = 0;
  {
    TestSupport::CTestRoot kRoot(800, 480);
    CGUIBaseTextField* pkField = new CGUIBaseTextField(&kRoot, 10, 10, 300, 200, Words(200), true, 0xFF203040u,
                                                       static_cast<ObjectHandle_t>(0));
    kScope.Gfx().RedrawGUI();
    kScope.Gfx().RedrawGUI();
    for (auto _ : state) {
      const unsigned int uiBefore = kScope.Fnt().m_uiMeasurements;
      pkField->InvalidateArea();
      kScope.Gfx().RedrawGUI();
      ullMeasured += kScope.Fnt().m_uiMeasurements - uiBefore;
    }
  }
  state.counters["layouts"] = benchmark::Counter(static_cast<double>(ullMeasured), benchmark::Counter::kAvgIterations);
}

// Every family runs on 4K to 1M units.
void TextSizes(benchmark::internal::Benchmark* pkBench) {
  pkBench->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Transform, escape, "<", &StringOperations::EscapeXML)->Name("escape")->Apply(TextSizes);
BENCHMARK_CAPTURE(BM_Transform, unescape, "&lt;", &StringOperations::UnescapeXML)->Name("unescape")->Apply(TextSizes);
BENCHMARK_CAPTURE(BM_Transform, escape_passes, "<", &TestSupport::XmlEscapeModel)
    ->Name("escape_passes")
    ->Apply(TextSizes);
BENCHMARK_CAPTURE(BM_Transform, unescape_passes, "&lt;", &TestSupport::XmlUnescapeModel)
    ->Name("unescape_passes")
    ->Apply(TextSizes);
#ifdef BENCH_HAVE_LIBXML2
BENCHMARK(BM_Libxml2Escape)->Name("libxml2_escape")->Apply(TextSizes);
#endif
BENCHMARK(BM_Append)->Name("append")->Apply(TextSizes);
BENCHMARK(BM_XmlString)->Name("xml_string")->Apply(TextSizes);

BENCHMARK(BM_AdaptText)->Name("adapt_text")->Arg(2000);
BENCHMARK(BM_PrintClipped)->Name("print_clipped")->Arg(0)->Arg(1);
BENCHMARK(BM_IdleFrame)->Name("idle_frame");

BENCHMARK_MAIN();
