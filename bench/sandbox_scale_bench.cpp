// The sandbox at scale: a scene of 100 parts, one of them a mesh of about N
// triangles read from a file (a sphere written as binary STL into a scratch
// folder when the benchmark starts, never kept), loaded, picked at a pixel,
// anchored and drawn.
//
//   build/release/bin/sandbox_scale_bench                          # N = 20 000 and 1 000 000
//   build/release/bin/sandbox_scale_bench --benchmark_filter=/20000
//
// Load: the scene file read (the mesh through the importer) and built in the
// host, with the hierarchy of each body's boxes for picking. FirstPick: a
// pick after the body was set again (as a scene edit does), so that the host
// builds the body's hierarchy anew; Pick: the pixel pick.
// Anchor: the anchor operator on the meshed part. Snapshot: a picture of the
// viewer.
//
// Counters: ratio_to_baseline (the row's time per call over one streaming
// pass over the scan's triangles, every triangle's three vertices summed,
// timed in the same run: BM_Baseline_VisitTriangles), baseline_ns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "ZelAsmAnchorOperator.h"
#include "ZelBenchMeshes.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostMesh.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxWorld.h"

namespace {

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelsandbox-bench-" + std::to_string(getpid()));
  return folder;
}

// The scene file of the benchmark: the meshed sphere "Scan" of radius 5 at
// the origin and 99 small parts on a ring around it, in 9 products.
std::string WriteScene(int triangles) {
  const int segments = static_cast<int>(std::lround(std::sqrt(static_cast<double>(triangles))));
  const int rings = triangles / (2 * segments) + 1;
  const std::string folder = (Scratch() / std::to_string(triangles)).string();
  std::filesystem::create_directories(folder);
  ZelBenchWriteBinaryStl(ZelMeshMakeSphere({0, 0, 0}, 5.0, segments, rings),
                         std::filesystem::path(folder) / "scan.stl");
  std::string json = R"({"viewer": {"width": 1024, "height": 768},
  "camera": {"eye": [0, 16, 34], "sight": [0, -16, -34], "up": [0, 1, 0], "fov": 40},
  "root": [{"product": "Root", "children": [
    {"part": "Scan", "colour": "#8fb3e0", "shapes": [{"name": "ScanMesh", "shape": "mesh", "file": "scan.stl", "solid": true}]})";
  int part = 0;
  for (int p = 0; p < 9; ++p) {
    json += ",\n    {\"product\": \"Row" + std::to_string(p) + "\", \"children\": [";
    for (int k = 0; k < 11; ++k, ++part) {
      const double a = 2 * M_PI * part / 99.0;
      char placed[128];
      std::snprintf(placed, sizeof placed, "[%.4f, 0, %.4f]", 12 * std::cos(a), 12 * std::sin(a));
      const std::string name = "Part" + std::to_string(part);
      const char* shapes[] = {
          R"({"name": "S%d", "shape": "box", "min": [-0.4, -0.4, -0.4], "max": [0.4, 0.4, 0.4]})",
          R"({"name": "S%d", "shape": "sphere", "centre": [0, 0, 0], "radius": 0.45})",
          R"({"name": "S%d", "shape": "cylinder", "base": [0, -0.4, 0], "axis": [0, 0.8, 0], "radius": 0.35})"};
      char shape[160];
      std::snprintf(shape, sizeof shape, shapes[part % 3], part);
      json += std::string(k ? "," : "") + "\n      {\"part\": \"" + name + "\", \"translate\": " + placed +
              ", \"shapes\": [" + shape + "]}";
    }
    json += "]}";
  }
  json += "\n  ]}]}\n";
  const std::string path = folder + "/scene.json";
  std::ofstream(path) << json;
  return path;
}

struct Loaded {
  ZelSandboxScene scene;
  ZelSandboxWorld world;
};

std::unique_ptr<Loaded> Load(const std::string& path, std::string& error) {
  auto loaded = std::make_unique<Loaded>();
  if (!ZelSandboxReadScene(path, loaded->scene, error) || !loaded->world.Build(loaded->scene, error)) return nullptr;
  return loaded;
}

using Clock = std::chrono::steady_clock;
double Ns(Clock::time_point start) { return std::chrono::duration<double, std::nano>(Clock::now() - start).count(); }

// The fastest of 5 passes over the mesh, in ns.
double TimePass(const ZelHostMesh& mesh) {
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ZelBenchVisitTriangles(mesh));
    const double ns = Ns(start);
    best = round == 0 ? ns : std::min(best, ns);
  }
  return best;
}

// One scene file per size, and one world built from it, kept for the run;
// the time of one pass over its scan's triangles, once measured.
struct Case {
  std::string path;
  std::unique_ptr<Loaded> loaded;
  double passNs = 0;
  const ZelHostMesh& Scan() const { return loaded->scene.roots[0].children[0].shapes[0].mesh; }
  // Sets the counters of a row that took ns per call in total over the state's iterations.
  void Report(benchmark::State& state, double ns) {
    if (passNs == 0) passNs = TimePass(Scan());
    state.counters["ratio_to_baseline"] =
        ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / passNs;
    state.counters["baseline_ns"] = passNs;
  }
};
std::map<int, Case>& Cases() {
  static std::map<int, Case> cases;
  return cases;
}
Case* Get(benchmark::State& state) {
  const int triangles = static_cast<int>(state.range(0));
  Case& c = Cases()[triangles];
  if (c.path.empty()) c.path = WriteScene(triangles);
  std::string error;
  if (!c.loaded && !(c.loaded = Load(c.path, error))) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return &c;
}

void BM_Load(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  c->loaded.reset();  // one world at a time: the session has one viewer
  double ns = 0;
  for (auto _ : state) {
    std::string error;
    const auto start = Clock::now();
    c->loaded = Load(c->path, error);
    ns += Ns(start);
    if (!c->loaded) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  c->Report(state, ns);
  state.counters["triangles"] =
      static_cast<double>(c->loaded->scene.roots[0].children[0].shapes[0].mesh.triangles.size());
  state.counters["parts"] = static_cast<double>(c->loaded->world.ShownGeometry().size());
}

void BM_FirstPick(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  ZelRep* rep = c->loaded->world.Scene().GetRep("ScanMesh");
  double ns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rep->SetGeometry(rep->GetSharedGeometry());  // as a scene edit does: the hierarchy is built again
    state.ResumeTiming();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ZelSandboxPick(c->loaded->world, 512, 384));
    ns += Ns(start);
  }
  c->Report(state, ns);
}

void BM_Pick(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  ZelSandboxPickResult pick = ZelSandboxPick(c->loaded->world, 512, 384);
  if (pick.object != "Scan") state.SkipWithError("the pick missed the mesh");
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ZelSandboxPick(c->loaded->world, 512, 384));
  c->Report(state, Ns(start));
}

void BM_Anchor(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  ZelOmxSR<ZelPathElement> path(c->loaded->world.Scene().MakePathElement("Scan"));
  ZelAsmAnchorOperator op;
  op.SetPathElement(path.Get());
  const auto start = Clock::now();
  for (auto _ : state)
    if (op.UpdateComputation() != S_OK) state.SkipWithError("no anchor");
  c->Report(state, Ns(start));
}

void BM_Snapshot(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  const std::string file = (Scratch() / (std::to_string(state.range(0)) + ".png")).string();
  ZelSandboxPicture picture;
  picture.hasPick = true;
  picture.pick = ZelSandboxPick(c->loaded->world, 512, 384).point;
  picture.pickObject = "Scan";
  const auto start = Clock::now();
  for (auto _ : state) {
    std::string error;
    if (!ZelSandboxDrawSnapshot(c->loaded->world, picture, file, error)) state.SkipWithError(error.c_str());
  }
  c->Report(state, Ns(start));
}

// The baseline itself, as a row of its own.
void BM_Baseline_VisitTriangles(benchmark::State& state) {
  Case* c = Get(state);
  if (!c) return;
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ZelBenchVisitTriangles(c->Scan()));
  c->Report(state, Ns(start));
}

#define ZEL_SCALE_CASES Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Baseline_VisitTriangles)->ZEL_SCALE_CASES;
BENCHMARK(BM_Load)->ZEL_SCALE_CASES->Iterations(1);
BENCHMARK(BM_FirstPick)->ZEL_SCALE_CASES->Iterations(3);
BENCHMARK(BM_Pick)->ZEL_SCALE_CASES;
BENCHMARK(BM_Anchor)->ZEL_SCALE_CASES;
BENCHMARK(BM_Snapshot)->ZEL_SCALE_CASES->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  {
    ZelHostSession session;
    benchmark::RunSpecifiedBenchmarks();
    Cases().clear();
    ZelHostApplication::EndSession();
    ZelHostLayout::Close();
    if (session.LeakedObjects() != 0) status = 1;
  }
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Scratch(), ec);
  return status;
}
