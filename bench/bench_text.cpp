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

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "StringOperations.h"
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

BENCHMARK_MAIN();
