// Cost of the flag layout's solver on N flags with random anchors in a
// 1920 x 1080 viewer (frames of 110 x 26 pixels, each wanting the place up
// and to the left of its anchor), against sorting as many rectangles by their
// left edge in the same run. The solver tests candidates through rasters and
// grids of what is placed, not against every other flag; a flag with no
// free candidate (most of them at 10,000 frames, which cover this viewer
// about 15 times) ranks its candidates by counted rasters, a few reads each.
//
//   BM_FlagLayoutSolve/<N>   a first pass: every flag placed with no history
//   BM_FlagLayoutFrame/<N>   the next frame of a camera pan (anchors moved 1
//                            pixel), each flag starting from its last choice
//   (N = 100, 1,000 and 10,000; baseline: a copy of N rectangles sorted by
//   their left edge)
//
// Counters: ratio_to_baseline, baseline_ns, per_flag_ns; overlapping_pairs
// (Solve rows): the pairs of frames the layout leaves overlapping.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ZelAsmFlagLayout.h"
#include "ZelBenchRatio.h"

namespace {

std::vector<ZelAsmFlagLayout::Label> RandomLabels(int n) {
  std::mt19937 random(35);
  std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
  std::vector<ZelAsmFlagLayout::Label> labels(static_cast<std::size_t>(n));
  for (auto& l : labels) {
    l.anchorX = x(random);
    l.anchorY = y(random);
    l.width = 110;
    l.height = 26;
    l.ownX = -80;
    l.ownY = 60;
  }
  return labels;
}

// The baseline: a copy of the rectangles sorted by their left edge, each
// call from another of several orders of them. Sorting the very same input
// call after call lets the processor learn its branches: at 1,000
// rectangles that sort ran about eight times faster than on an input it had
// not just seen, a baseline no real sort has.
class SortBaseline {
 public:
  explicit SortBaseline(const std::vector<ZelAsmFlagLayout::Rect>& rects) {
    // About a megabyte of orders in all (at least two), so that they stay in
    // the cache as the rectangles of one would.
    const std::size_t count = std::clamp<std::size_t>((1u << 20) / (sizeof(rects[0]) * (rects.size() + 1)), 2, 64);
    std::mt19937 random(36);
    _orders.assign(count, rects);
    for (auto& order : _orders) std::shuffle(order.begin(), order.end(), random);
  }
  void operator()() {
    std::vector<ZelAsmFlagLayout::Rect> copy = _orders[_next];
    _next = (_next + 1) % _orders.size();
    std::sort(copy.begin(), copy.end(),
              [](const ZelAsmFlagLayout::Rect& a, const ZelAsmFlagLayout::Rect& b) { return a.x0 < b.x0; });
    benchmark::DoNotOptimize(copy.data());
  }

 private:
  std::vector<std::vector<ZelAsmFlagLayout::Rect>> _orders;
  std::size_t _next = 0;
};

std::vector<ZelAsmFlagLayout::Rect> RectsOf(const std::vector<ZelAsmFlagLayout::Label>& labels) {
  std::vector<ZelAsmFlagLayout::Rect> rects;
  rects.reserve(labels.size());
  for (const auto& l : labels)
    rects.push_back(
        {l.anchorX + l.ownX, l.anchorY + l.ownY, l.anchorX + l.ownX + l.width, l.anchorY + l.ownY + l.height});
  return rects;
}

// What the layout leaves: pairs of frames (margins included) that overlap.
double OverlappingPairs(const std::vector<ZelAsmFlagLayout::Label>& labels,
                        const std::vector<ZelAsmFlagLayout::Placement>& placed) {
  std::vector<ZelAsmFlagLayout::Rect> frames;
  frames.reserve(labels.size());
  const float m = ZelAsmFlagLayout::kMargin;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const auto& l = labels[i];
    const float x = l.anchorX + placed[i].x, y = l.anchorY + placed[i].y;
    frames.push_back({x - m, y - m, x + l.width + m, y + l.height + m});
  }
  return ZelAsmFlagLayout::CountOverlappingPairs(frames);
}

void BM_FlagLayoutSolve(benchmark::State& state) {
  const std::vector<ZelAsmFlagLayout::Label> labels = RandomLabels(static_cast<int>(state.range(0)));
  const std::vector<ZelAsmFlagLayout::Rect> rects = RectsOf(labels);
  std::vector<ZelAsmFlagLayout::Placement> placed;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelAsmFlagLayout::Solve(labels, {}, 1920, 1080, placed);
    benchmark::DoNotOptimize(placed.data());
  }
  SortBaseline sort(rects);
  const double ns = ratio.Report(sort);
  state.counters["per_flag_ns"] = ns / static_cast<double>(labels.size());
  state.counters["overlapping_pairs"] = OverlappingPairs(labels, placed);
}

void BM_FlagLayoutFrame(benchmark::State& state) {
  std::vector<ZelAsmFlagLayout::Label> labels = RandomLabels(static_cast<int>(state.range(0)));
  std::vector<ZelAsmFlagLayout::Placement> placed;
  ZelAsmFlagLayout::Solve(labels, {}, 1920, 1080, placed);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].previous = placed[i].candidate;
    labels[i].anchorX += 1;
  }
  const std::vector<ZelAsmFlagLayout::Rect> rects = RectsOf(labels);
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelAsmFlagLayout::Solve(labels, {}, 1920, 1080, placed);
    benchmark::DoNotOptimize(placed.data());
  }
  SortBaseline sort(rects);
  const double ns = ratio.Report(sort);
  state.counters["per_flag_ns"] = ns / static_cast<double>(labels.size());
}

BENCHMARK(BM_FlagLayoutSolve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlagLayoutFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
