// Cost of reading a style file of many parts, against splitting the same text
// into its lines in the same run. Every part's name is checked against those
// taken before it; a ratio that stays flat from 1024 to 65536 parts means a
// reading that grows no faster than the text (a check that walked the parts
// taken grew with their square: minutes at 65536).
//
//   BM_StyleSheetParse/<parts>   a template of that many parts, in one style,
//                                parsed into a sheet, then freed
//   (parts = 1024, 8192 and 65536; baseline: the text cut at each newline,
//   each line copied into a vector of strings)
//
// Counters: ratio_to_baseline (the row's time per file over the baseline's,
// timed right after it), baseline_ns.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "ZelBenchRatio.h"
#include "ZelHostSYPStyleSheet.h"

namespace {

std::string ManyParts(long parts) {
  std::string text = "style Default {\n  template Default {\n";
  for (long i = 0; i < parts; ++i) text += "    ZelVidGPSquare Part" + std::to_string(i) + " {}\n";
  return text + "  }\n}\n";
}

void SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.emplace_back(text.substr(0, newline));
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  }
  benchmark::DoNotOptimize(lines.data());
}

void BM_StyleSheetParse(benchmark::State& state) {
  const std::string text = ManyParts(state.range(0));
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelHostSYPStyle::Sheet sheet;
    int line = 0;
    std::string reason;
    if (!ZelHostSYPStyle::Parse(text, sheet, line, reason)) state.SkipWithError(reason.c_str());
    benchmark::DoNotOptimize(sheet.styles.data());
  }
  ratio.Report([&] { SplitLines(text); });
}
BENCHMARK(BM_StyleSheetParse)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
