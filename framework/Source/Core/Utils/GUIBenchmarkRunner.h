#ifndef GUI_BENCHMARK_RUNNER_H
#define GUI_BENCHMARK_RUNNER_H

#include <cstdint>
#include <vector>

#include "Zov_String.h"

/// What a program asks of one benchmark run: the files to test, the summary
/// font, the counts. The defaults are the benchmark's own; the text tests
/// run when at least one font is given.
struct GUIBenchmarkSettings_t
{
    std::vector<Zov_String> kImages;
    std::vector<Zov_String> kFonts;
    /// Font of the on-screen summaries; "" = trace only.
    Zov_String kSummaryFont;
    uint32_t uiRuns = 10;
    uint32_t uiPrimitives = 50;
    uint32_t uiTexts = 200;
    uint32_t uiBlits = 50;
    /// Seconds the primitives summary stays on the screen.
    uint32_t uiWaitTime = 0;
};

/// Reads one command-line argument of the benchmark into the settings:
/// "--benchmark" (no value), "--benchmark-image=PATH", "--benchmark-font=PATH",
/// "--benchmark-summary-font=PATH", "--benchmark-runs=N",
/// "--benchmark-primitives=N", "--benchmark-texts=N", "--benchmark-blits=N",
/// "--benchmark-wait=S". True when the argument is one of them (a number
/// that does not read is then left as it was and false is returned).
bool GUIBenchmarkParseArgument(const char* pcArgument, GUIBenchmarkSettings_t& rkSettings);

/// Runs the benchmark on the wrappers the program installed (display
/// environment, graphics wrapper, and a font wrapper when fonts or a summary
/// font are given), at the graphics wrapper's screen size, and destroys it.
/// Installs nothing for good: the input media installed before is installed
/// again afterwards. Must be called in the GUI thread while no root object
/// exists. False (traced) without a graphics wrapper, without a font wrapper
/// where one is needed, or while a root object exists.
bool GUIBenchmarkRun(const GUIBenchmarkSettings_t& kSettings);

#endif // GUI_BENCHMARK_RUNNER_H
