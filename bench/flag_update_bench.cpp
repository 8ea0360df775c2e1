// Cost of the path element flags following the camera: 100 flags point to one
// placed part made of one triangle mesh; one camera move raises the main
// viewpoint's change, and each flag anchors itself on the part again. Measured
// against one streaming pass over the part's mesh, in the same run.
//
//   BM_WarmFlagUpdates100AfterCameraMove/<n>  one camera move (turned 2 degrees further each time)
//                                             and the 100 flag updates it forces; the part's kept
//                                             data built by the first moves, before the timing. A
//                                             flag that is up to date ignores the camera, so each
//                                             move follows a change of the part's alias (untimed),
//                                             which leaves every flag to be updated
//
// Counters: ratio_to_baseline (the move and its 100 updates over one pass
// that visits every triangle and sums its three vertices), baseline_ns (that
// pass), per_anchor_update_ratio (the same time over 100 anchor computations
// on the part from the camera moved as far, without flags: what the flags add
// to the anchor operator's own cost), triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZelAsmAnchorOperator.h"
#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelBenchMeshes.h"
#include "ZelBenchRatio.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"

namespace {

constexpr int kFlags = 100;

// The part off the view centre, the camera 100 away from the origin at an
// angle to it, and kFlags flags pointing to the part.
struct FlagScene {
  explicit FlagScene(benchmark::State& state) {
    ZelHostMesh made = ZelBenchSphere(state.range(0));
    triangles = double(made.triangles.size());
    mesh = made;
    if (!scene.OpenViewer(800, 600) || !scene.AddProduct("Root") || !scene.AddPart("Body", "Root") ||
        !scene.Place("Body", 30, 5, -2, 1, 1, 0, 30) || !scene.AddMesh("Mesh", "Body", std::move(made)) || !Turn(0)) {
      state.SkipWithError("the scene could not be built");
      return;
    }
    path.Reset(scene.MakePathElement("Body"));
    for (int i = 0; i < kFlags; ++i) {
      flags.emplace_back(new ZelAsmPathElementIndicatorFlag(nullptr, "Flag"));
      flags.back()->SetVisibleFlag(1);
      flags.back()->SetPointedPathElement(path.Get());
    }
    op.SetPathElement(path.Get());
  }
  ~FlagScene() {
    flags.clear();
    ZelHostApplication::ProcessPendingWork();
  }

  // The camera turned by degrees about the vertical through the origin,
  // looking at it: a change of the main viewpoint.
  bool Turn(double degrees) {
    const double a = degrees * M_PI / 180.0;
    return scene.SetCamera(100 * std::sin(a), 0, 100 * std::cos(a), -std::sin(a), 0, -std::cos(a), 0, 1, 0, 45);
  }
  // A change of the part's alias (untimed) leaves every flag to be updated,
  // without touching its geometry or placement; then the camera move and the
  // updates it forces, timed (ns).
  double Move(double degrees) {
    scene.SetAlias("Body", ++aliases % 2 ? "Body A" : "Body B");
    const auto start = ZelBenchRatio::Clock::now();
    if (!Turn(degrees)) return 0;
    return ZelBenchRatio::Ns(start, ZelBenchRatio::Clock::now());
  }
  // How many times each flag was attached to its line (at least once per
  // update).
  std::vector<int> Attachments() const {
    std::vector<int> calls;
    for (const auto& flag : flags) calls.push_back(ZelHostFlag::ConnectToFrameCalls(flag.Get()));
    return calls;
  }
  // Whether every flag was updated at least moves times since before.
  bool EachUpdated(const std::vector<int>& before, long moves) const {
    const std::vector<int> now = Attachments();
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i] - before[i] < moves) return false;
    return now.size() == std::size_t(kFlags);
  }

  ZelHostScene scene;
  ZelHostMesh mesh;  // a copy, for the streaming pass
  ZelOmxSR<ZelPathElement> path;
  std::vector<ZelOmxSR<ZelAsmPathElementIndicatorFlag>> flags;
  ZelAsmAnchorOperator op;
  double triangles = 0;
  long aliases = 0;
};

bool LoadLibrary(benchmark::State& state) {
  if (ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents"})) return true;
  state.SkipWithError("the library does not load");
  return false;
}

void BM_WarmFlagUpdates100AfterCameraMove(benchmark::State& state) {
  ZelHostSession session;
  if (!LoadLibrary(state)) return;
  {
    FlagScene s(state);
    double degrees = 0;
    // The first moves build what the part keeps for the anchor queries.
    for (int warm = 0; warm < 2; ++warm) s.Move(degrees += 2.0);
    const std::vector<int> before = s.Attachments();
    double ns = 0;
    for (auto _ : state) ns += s.Move(degrees += 2.0);
    if (!s.EachUpdated(before, long(state.iterations()))) state.SkipWithError("a flag did not follow the camera");
    const double rowNs = ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    ZelBenchRatio ratio(state);
    ratio.ReportRow(rowNs, [&] { benchmark::DoNotOptimize(ZelBenchVisitTriangles(s.mesh)); });
    // 100 anchor computations from as many camera moves, the operator alone:
    // the flags stop following the camera first.
    for (auto& flag : s.flags) flag->SetActivePositionUpdateAtEachFrame(0);
    const double operatorNs = ZelBenchRatio::BaselineNs(
        [&] {
          s.Turn(degrees += 2.0);
          for (int i = 0; i < kFlags; ++i) benchmark::DoNotOptimize(s.op.UpdateComputation());
        },
        std::max<benchmark::IterationCount>(state.iterations() / 4, 1));
    state.counters["per_anchor_update_ratio"] = operatorNs > 0 ? rowNs / operatorNs : 0;
    state.counters["triangles"] = s.triangles;
  }
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
}

}  // namespace

BENCHMARK(BM_WarmFlagUpdates100AfterCameraMove)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
