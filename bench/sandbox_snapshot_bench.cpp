// Snapshots of the viewer at growing sizes: the memory a picture takes and
// its time. The scene: a box, a pin and a sheet, the box selected and the pin
// pre-highlighted (their outline and glow), a pick with its label and the
// notes at the top right, seen in a square viewer of N x N pixels, the PNG
// written into a scratch folder (never kept).
//
//   build/release/bin/sandbox_snapshot_bench     # N = 256 to 8192 (the largest by hand: seconds, a few GB before
//   tiles) /usr/bin/time -v build/release/bin/sandbox_snapshot_bench --benchmark_filter=/8192
//
//   BM_Snapshot/<N>   ZelSandboxDrawSnapshot of the N x N viewer
//
// Counters:
//   peak_bytes          the most the snapshot held at once on the heap beyond what was held before it,
//                       counted by the allocation hook below (the picture's pixels and the raster's tiles
//                       are ours, and cairo draws them in place: every surface of a picture's or a tile's
//                       size is counted; cairo keeps only icon-sized surfaces and its font caches of its own)
//   picture_bytes       4 bytes per pixel of the picture: what the picture itself may take
//   working_bytes       peak_bytes - picture_bytes: the working memory, within 64 MB whatever N
//   max_rss_bytes       the process's largest resident size so far (sizes run smallest first: this
//                       size's, with the process's own), a check on what the hook does not see
//   ratio_to_baseline   the snapshot's time over one pass writing every pixel of an N x N picture
//                       (ZelBenchRatio), baseline_ns
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ZelBenchHeap.h"
#include "ZelBenchRatio.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostSession.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxWorld.h"

namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelsnapshot-bench-" + std::to_string(getpid()));
  return folder;
}

std::string SceneText(long n) {
  const std::string size = std::to_string(n);
  return R"({
  "viewer": {"width": )" +
         size + R"(, "height": )" + size + R"(},
  "camera": {"eye": [5.5, 4.5, 11], "sight": [-5.5, -4.5, -11], "up": [0, 1, 0], "fov": 30},
  "root": [{"product": "Root", "children": [
    {"part": "Bracket", "colour": "#5b8def",
     "shapes": [{"name": "Pad", "shape": "box", "min": [-1, -1, -1], "max": [1, 1, 1]}]},
    {"part": "Pin", "translate": [2.6, -1, 0], "colour": "#e8915a",
     "shapes": [{"name": "Shaft", "shape": "cylinder", "base": [0, 0, 0], "axis": [0, 2.4, 0], "radius": 0.45}]},
    {"part": "Plate", "matrix": [[1, 0, 0], [0, 0, -1], [0, 1, 0], [0.8, -1, 0]], "colour": "#9aa5b1",
     "shapes": [{"name": "Sheet", "shape": "sheet", "size": 6}]}
  ]}]
})";
}

double MaxRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return 1024.0 * static_cast<double>(usage.ru_maxrss);  // kilobytes on this system
}

void BM_Snapshot(benchmark::State& state) {
  const long n = state.range(0);
  ZelSandboxScene scene;
  ZelSandboxWorld world;
  std::string error;
  if (!ZelSandboxParseScene(SceneText(n), "snapshot.json", scene, error) || !world.Build(scene, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ZelSandboxPicture picture;
  picture.marks.selected = {"Bracket"};
  picture.marks.preselected = {"Pin"};
  picture.selectedNote = "selected Root/Bracket";
  picture.preselectedNote = "preselected Root/Pin";
  picture.hasPick = true;
  picture.pickObject = "Bracket";
  picture.caption = "after line 3";
  std::filesystem::create_directories(Scratch());
  const std::string file = (Scratch() / (std::to_string(n) + ".png")).string();
  long long peak = 0;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    const long long before = ZelBenchHeap::Live();
    ZelBenchHeap::ResetPeak();
    if (!ZelSandboxDrawSnapshot(world, picture, file, error)) state.SkipWithError(error.c_str());
    peak = std::max(peak, ZelBenchHeap::Peak() - before);
  }
  const double pixels = double(n) * double(n);
  std::vector<std::uint32_t> baseline(static_cast<std::size_t>(pixels));
  ratio.Report([&] {
    std::fill(baseline.begin(), baseline.end(), 0x00ddeeffu);
    benchmark::DoNotOptimize(baseline.data());
  });
  state.counters["peak_bytes"] = double(peak);
  state.counters["picture_bytes"] = 4.0 * pixels;
  state.counters["working_bytes"] = double(peak) - 4.0 * pixels;
  state.counters["max_rss_bytes"] = MaxRssBytes();
}

BENCHMARK(BM_Snapshot)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Arg(8192)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  {
    ZelHostSession session;
    benchmark::RunSpecifiedBenchmarks();
    ZelHostApplication::EndSession();
    ZelHostLayout::Close();
    if (session.LeakedObjects() != 0) status = 1;
  }
  ZelSandboxReleaseDrawing();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Scratch(), ec);
  return status;
}
