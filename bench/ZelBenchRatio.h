// Rows measured against a baseline in the same run: the row's own time per
// call, then the baseline's for as many calls, taken right after it on the
// same machine state, and the counter ratio_to_baseline = row / baseline.
//
//   void BM_Thing(benchmark::State& state) {
//     ZelBenchRatio ratio(state);
//     for (auto _ : state) DoThing();
//     ratio.Report([&] { DoBaseline(); });
//   }
//
// The baseline is timed three times and the fastest kept, so that a moment
// in which another process takes the core counts against the row, never for
// it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

class ZelBenchRatio {
 public:
  using Clock = std::chrono::steady_clock;
  explicit ZelBenchRatio(benchmark::State& state) : _state(state), _start(Clock::now()) {}

  // Call right after the timed loop: the row's time is taken then. Returns
  // the row's time per call.
  template <class Baseline>
  double Report(Baseline&& baseline) {
    const double iterations = double(std::max<benchmark::IterationCount>(_state.iterations(), 1));
    const double rowNs = Ns(_start, Clock::now()) / iterations;
    ReportRow(rowNs, baseline);
    return rowNs;
  }
  // For a row that timed its calls itself (rowNs per call), leaving out what
  // prepared each of them.
  template <class Baseline>
  void ReportRow(double rowNs, Baseline&& baseline) {
    const double baseNs = BaselineNs(baseline, _state.iterations());
    _state.counters["ratio_to_baseline"] = baseNs > 0 ? rowNs / baseNs : 0;
    _state.counters["baseline_ns"] = baseNs;
  }

  // Fastest of three timings of count calls, per call.
  template <class Baseline>
  static double BaselineNs(Baseline&& baseline, benchmark::IterationCount count) {
    if (count < 1) count = 1;
    double best = 0;
    for (int round = 0; round < 3; ++round) {
      const auto start = Clock::now();
      for (benchmark::IterationCount i = 0; i < count; ++i) baseline();
      const double ns = Ns(start, Clock::now()) / double(count);
      best = round == 0 ? ns : std::min(best, ns);
    }
    return best;
  }

  static double Ns(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
  }

 private:
  benchmark::State& _state;
  Clock::time_point _start;
};
