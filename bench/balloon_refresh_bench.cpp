// Cost of a balloon's refresh with n buttons, against comparing (and, when
// one differs, copying) n plain records of the same fields, in the same run:
// a ratio that stays flat from 10 to 1000 buttons means a linear refresh.
//
//   BM_BalloonRefreshUnchanged/<n>       Refresh when nothing changed since the last one (no redraw)
//   BM_BalloonRefreshOneStateChanged/<n> Refresh after the checked state of one button changed
//                                        (a redraw; the change itself is not timed)
//   (n = 10, 100 and 1000 buttons; baselines: n records compared, and compared then copied)
//
// Counters: ratio_to_baseline (the row's time per refresh over its
// baseline's, timed right after it), baseline_ns.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "ZelAsmBalloonModel.h"
#include "ZelBenchRatio.h"
#include "ZelHostSession.h"

namespace {

// What a refresh compares of a button, as plain data.
struct PlainButton {
  std::string id, resourceFile;
  int checkMode = 1, visible = 1;
  unsigned char checked = 0;
  bool operator==(const PlainButton&) const = default;
};

struct PlainBar {
  explicit PlainBar(long n) {
    for (long i = 0; i < n; ++i) current.push_back({"Button" + std::to_string(i), "ZelBench"});
    shown = current;
  }
  bool Unchanged() {
    benchmark::DoNotOptimize(current.data());
    return current == shown;
  }
  void CompareAndCopy() {
    if (Unchanged()) return;
    shown = current;
    benchmark::DoNotOptimize(shown.data());
  }
  std::vector<PlainButton> current, shown;
};

std::string ButtonId(long i) { return "Button" + std::to_string(i); }

// A balloon model of n check buttons, refreshed once.
struct Bar {
  explicit Bar(benchmark::State& state) : plain(state.range(0)) {
    for (long i = 0; i < state.range(0); ++i) {
      ZelAsmBalloonButton button;
      button.SetId(ButtonId(i).c_str());
      button.SetResourceFile("ZelBench");
      button.SetCheckMode(1);
      if (model->AddButton(button) != S_OK) state.SkipWithError("the button was refused");
    }
    middle = ButtonId(state.range(0) / 2).c_str();
    model->Refresh();
  }
  ZelOmxSR<ZelAsmBalloonModel> model{new ZelAsmBalloonModel};
  ZelUnicodeString middle;
  PlainBar plain;
};

bool LoadLibrary(benchmark::State& state) {
  if (ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents"})) return true;
  state.SkipWithError("the library does not load");
  return false;
}

void BM_BalloonRefreshUnchanged(benchmark::State& state) {
  ZelHostSession session;
  if (!LoadLibrary(state)) return;
  {
    Bar bar(state);
    ZelBenchRatio ratio(state);
    for (auto _ : state)
      if (bar.model->Refresh() != S_OK) state.SkipWithError("the refresh failed");
    ratio.Report([&] { benchmark::DoNotOptimize(bar.plain.Unchanged()); });
  }
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
}

void BM_BalloonRefreshOneStateChanged(benchmark::State& state) {
  ZelHostSession session;
  if (!LoadLibrary(state)) return;
  {
    Bar bar(state);
    unsigned char checked = 0;
    double ns = 0;
    for (auto _ : state) {
      checked = !checked;
      if (bar.model->SetButtonCheckedState(bar.middle, checked) != S_OK) state.SkipWithError("no such button");
      const auto start = ZelBenchRatio::Clock::now();
      if (bar.model->Refresh() != S_OK) state.SkipWithError("the refresh failed");
      ns += ZelBenchRatio::Ns(start, ZelBenchRatio::Clock::now());
    }
    ZelBenchRatio ratio(state);
    const std::size_t middle = bar.plain.current.size() / 2;
    ratio.ReportRow(ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1)), [&] {
      bar.plain.current[middle].checked ^= 1;
      bar.plain.CompareAndCopy();
    });
  }
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
}

}  // namespace

#define ZEL_BUTTONS Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_BalloonRefreshUnchanged)->ZEL_BUTTONS;
BENCHMARK(BM_BalloonRefreshOneStateChanged)->ZEL_BUTTONS;

BENCHMARK_MAIN();
