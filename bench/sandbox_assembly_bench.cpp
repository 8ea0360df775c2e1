// Assemblies of many parts: N occurrences (1 000, 10 000, 100 000) of 300
// part references, each a small body, in four levels of products, generated
// when the benchmark starts (ZelSandboxAssembly) and built through the host
// scene with the calls the sandbox makes for the same scene file.
//
//   build/release/bin/sandbox_assembly_bench
//   build/release/bin/sandbox_assembly_bench --benchmark_filter=/100000
//
// Rows, each against a baseline timed in the same run (counter
// ratio_to_baseline, and baseline_ns):
//   BM_AssemblyBuild/N          the scene built (its destruction untimed); baseline: per occurrence, its
//                               name copied and its placement composed with its product's into a plain
//                               list (PlainAssembly). Counters: ns_per_occurrence, and, from the
//                               allocation hook, bytes_per_occurrence (what the scene and the hierarchy
//                               of its placed bodies keep, less the reference bodies' meshes) and
//                               mesh_bytes_per_occurrence (those meshes)
//   BM_AssemblyPick/N           ZelHostScene::Pick at the middle of the viewer, the hierarchy made;
//                               baseline: the same line of sight cast into one reference's body alone
//   BM_AssemblyPickEveryBody/N  the same pick trying every placed body in turn (how the scene picked
//                               before it kept the hierarchy); same baseline
//   BM_AssemblyPickAfterMove/N  the pick right after one occurrence was placed anew (untimed), which
//                               makes the hierarchy again; baseline: PlainAssembly
//   BM_AssemblyLevelList/N      the level list of the picked path (ParsePickPathElementRGB) and its
//                               release; baseline: the path's prefixes copied as plain lists
//   BM_AssemblyFlagUpdates1000AfterCameraMove/N
//                               one camera move and the updates of 1 000 flags pointing to as many
//                               occurrences spread over the assembly (each flag left out of date by a
//                               change of its occurrence's alias, untimed); baseline: one pass over
//                               the triangles of the 1 000 occurrences' bodies
//   BM_AssemblySnapshot/N       a picture of the viewer from the sandbox's world of the scene file
//                               (N = 1 000 and 10 000); baseline: a pass over every shown triangle
//   BM_AssemblyReadSceneFile/N  the scene file read and checked (N = 1 000 and 10 000); baseline: the
//                               file read into memory and its braces counted
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZelAsmLevelSelector_l.h"
#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelBenchHeap.h"
#include "ZelBenchMeshes.h"
#include "ZelBenchRatio.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelSandboxAssembly.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxWorld.h"

namespace {

using Clock = ZelBenchRatio::Clock;
double Ns(Clock::time_point start) { return ZelBenchRatio::Ns(start, Clock::now()); }

const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / std::string("zelasm-assembly-bench-").append(std::to_string(getpid()));
  return folder;
}

// The plain counterpart of building: per occurrence its name and its
// placement composed with its sub-assembly's, in a list.
struct PlainAssembly {
  explicit PlainAssembly(const ZelSandboxAssembly& a) {
    for (int g = 0; g < a.Occurrences(); ++g) {
      names.push_back(ZelSandboxAssembly::OccurrenceName(g));
      const ZelMathPoint cell = a.CellOf(g);
      placements.push_back(Zel4x4Matrix::Rotation({0, 0, 1}, g * 0.01) *
                           Zel4x4Matrix::Translation({cell.GetX(), cell.GetY(), cell.GetZ()}));
    }
  }
  void Build() {
    std::vector<std::pair<std::string, Zel4x4Matrix>> list;
    list.reserve(names.size());
    const Zel4x4Matrix above = Zel4x4Matrix::Translation({1, 2, 3});
    for (std::size_t i = 0; i < names.size(); ++i) list.emplace_back(names[i], placements[i] * above);
    benchmark::DoNotOptimize(list.data());
  }
  std::vector<std::string> names;
  std::vector<Zel4x4Matrix> placements;
};

// One assembly per size, its scene built once for the rows that read it.
struct Case {
  explicit Case(int n) : assembly(n), plain(assembly) {}
  ZelSandboxAssembly assembly;
  PlainAssembly plain;
  std::unique_ptr<ZelHostScene> scene;
  double meshBytes = 0;  // the reference bodies' meshes

  // The pixel picked: the middle of the viewer, which the middle of the grid is under.
  static double X() { return ZelSandboxAssembly::ViewerWidth() * 0.5 + 0.5; }
  static double Y() { return ZelSandboxAssembly::ViewerHeight() * 0.5 + 0.5; }

  ZelHostScene* Scene(benchmark::State& state) {
    if (!scene) {
      scene = std::make_unique<ZelHostScene>();
      std::string error;
      if (!assembly.Build(*scene, error)) {
        state.SkipWithError(error.c_str());
        scene.reset();
        return nullptr;
      }
    }
    // The viewer is the session's: another size's scene may have moved its camera.
    const ZelMathPoint eye = assembly.Eye();
    scene->SetCamera(eye.GetX(), eye.GetY(), eye.GetZ(), 0, 0, -1, 0, 1, 0, 40);
    return scene.get();
  }
};

std::map<int, std::unique_ptr<Case>>& Cases() {
  static std::map<int, std::unique_ptr<Case>> cases;
  return cases;
}
Case& Get(benchmark::State& state) {
  std::unique_ptr<Case>& c = Cases()[static_cast<int>(state.range(0))];
  if (!c) c = std::make_unique<Case>(static_cast<int>(state.range(0)));
  return *c;
}

double MeshBytes(const ZelHostMesh& mesh) {
  return double(mesh.vertices.capacity() * sizeof(ZelMathPoint) +
                mesh.triangles.capacity() * sizeof(mesh.triangles[0]) + mesh.edges.capacity() * sizeof(mesh.edges[0]));
}

void BM_AssemblyBuild(benchmark::State& state) {
  Case& c = Get(state);
  c.scene.reset();  // measured alone
  double ns = 0, bytes = 0;
  for (auto _ : state) {
    const long long before = ZelBenchHeap::Live();
    const auto start = Clock::now();
    auto scene = std::make_unique<ZelHostScene>();
    std::string error;
    if (!c.assembly.Build(*scene, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    ns += Ns(start);
    // What the first pick adds: the hierarchy of the placed bodies (and each
    // body's own, which counts with the meshes).
    ZelOmxSR<ZelPathElement> picked;
    picked.Reset(scene->Pick(Case::X(), Case::Y()));
    picked.Reset();
    bytes = double(ZelBenchHeap::Live() - before);
    state.PauseTiming();
    c.meshBytes = 0;
    for (int r = 0; r < c.assembly.References(); ++r) {
      const ZelRep* body = scene->GetRep(ZelSandboxAssembly::BodyName(r).c_str());
      c.meshBytes += MeshBytes(*body->GetGeometry());
    }
    scene.reset();
    state.ResumeTiming();
  }
  const double rowNs = ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  ZelBenchRatio ratio(state);
  ratio.ReportRow(rowNs, [&] { c.plain.Build(); });
  const double n = c.assembly.Occurrences();
  state.counters["ns_per_occurrence"] = rowNs / n;
  state.counters["bytes_per_occurrence"] = (bytes - c.meshBytes) / n;
  state.counters["mesh_bytes_per_occurrence"] = c.meshBytes / n;
}

// The line of sight of the pixel picked, cast into one reference's body
// placed at the origin: what one body of a pick costs.
struct OneBody {
  OneBody() : mesh(ZelMeshMakeSphere({0, 0, 0}, 1.0, 8, 6)), bvh(mesh) {}
  void Cast() const {
    ZelMeshRayHit hit;
    benchmark::DoNotOptimize(bvh.CastRay(mesh, {0.1, 0.2, 30}, {0.001, 0.002, -1}, hit));
  }
  ZelHostMesh mesh;
  ZelMeshBVH bvh;
};

void BM_AssemblyPick(benchmark::State& state) {
  Case& c = Get(state);
  ZelHostScene* scene = c.Scene(state);
  if (!scene) return;
  ZelOmxSR<ZelPathElement> first;
  first.Reset(scene->Pick(Case::X(), Case::Y()));
  if (!first) state.SkipWithError("the pick missed the assembly");
  const OneBody one;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelOmxSR<ZelPathElement> picked;
    picked.Reset(scene->Pick(Case::X(), Case::Y()));
  }
  ratio.Report([&] { one.Cast(); });
}

void BM_AssemblyPickEveryBody(benchmark::State& state) {
  Case& c = Get(state);
  ZelHostScene* scene = c.Scene(state);
  if (!scene) return;
  const OneBody one;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelOmxSR<ZelPathElement> picked;
    picked.Reset(scene->PickEveryBody(Case::X(), Case::Y()));
  }
  ratio.Report([&] { one.Cast(); });
}

void BM_AssemblyPickAfterMove(benchmark::State& state) {
  Case& c = Get(state);
  ZelHostScene* scene = c.Scene(state);
  if (!scene) return;
  const std::string moved = ZelSandboxAssembly::OccurrenceName(c.assembly.Occurrences() - 1);
  double ns = 0, shift = 0;
  for (auto _ : state) {
    scene->Place(moved.c_str(), shift += 0.01, 0, 0);
    const auto start = Clock::now();
    ZelOmxSR<ZelPathElement> picked;
    picked.Reset(scene->Pick(Case::X(), Case::Y()));
    ns += Ns(start);
  }
  ZelBenchRatio ratio(state);
  ratio.ReportRow(ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1)), [&] { c.plain.Build(); });
}

void BM_AssemblyLevelList(benchmark::State& state) {
  Case& c = Get(state);
  ZelHostScene* scene = c.Scene(state);
  if (!scene) return;
  ZelOmxSR<ZelPathElement> picked;
  picked.Reset(scene->Pick(Case::X(), Case::Y()));
  if (!picked) {
    state.SkipWithError("the pick missed the assembly");
    return;
  }
  std::vector<ZelBaseUnknown*> plainPath;
  std::vector<std::string> names;
  for (int i = 0; i < picked->GetSize(); ++i) {
    plainPath.push_back((*picked.Get())[i]);
    names.emplace_back(ZelSysDynamicCast(ZelHostSceneObject, (*picked.Get())[i])->GetName());
  }
  ZelOmxSR<ZelAsmLevelSelector_l> selector(new ZelAsmLevelSelector_l);
  ZelRawCollPV paths, icons;
  ZelListValZelUnicodeString texts;
  ZelListValInt colours;
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    selector->ParsePickPathElementRGB(picked.Get(), paths, texts, icons, colours);
    if (paths.Size() != picked->GetSize()) state.SkipWithError("a level is missing");
    for (int i = 1; i <= paths.Size(); ++i)
      if (auto* path = static_cast<ZelPathElement*>(paths[i])) path->Release();
    for (int i = 1; i <= icons.Size(); ++i)
      if (auto* icon = static_cast<ZelBaseUnknown*>(icons[i])) icon->Release();
    paths.RemoveAll();
    icons.RemoveAll();
  }
  ratio.Report([&] {
    std::vector<std::vector<ZelBaseUnknown*>> prefixes;
    std::vector<std::string> leafNames;
    for (std::size_t size = plainPath.size(); size > 0; --size) {
      prefixes.emplace_back(plainPath.begin(), plainPath.begin() + static_cast<std::ptrdiff_t>(size));
      leafNames.push_back(names[size - 1]);
    }
    benchmark::DoNotOptimize(prefixes.data());
  });
}

constexpr int kFlags = 1000;

void BM_AssemblyFlagUpdates1000AfterCameraMove(benchmark::State& state) {
  Case& c = Get(state);
  ZelHostScene* scene = c.Scene(state);
  if (!scene) return;
  const int n = c.assembly.Occurrences();
  std::vector<std::string> pointed;
  std::vector<ZelOmxSR<ZelAsmPathElementIndicatorFlag>> flags;
  std::vector<const ZelHostMesh*> bodies;
  for (int k = 0; k < kFlags; ++k) {
    const int g = static_cast<int>(static_cast<long long>(k) * n / kFlags);
    pointed.push_back(ZelSandboxAssembly::OccurrenceName(g));
    ZelOmxSR<ZelPathElement> path;
    path.Reset(scene->MakePathElement(pointed.back().c_str()));
    flags.emplace_back(new ZelAsmPathElementIndicatorFlag(nullptr, "Flag"));
    flags.back()->SetVisibleFlag(1);
    flags.back()->SetPointedPathElement(path.Get());
    bodies.push_back(scene->GetRep(ZelSandboxAssembly::BodyName(c.assembly.ReferenceOf(g)).c_str())->GetGeometry());
  }
  const ZelMathPoint eye = c.assembly.Eye();
  double degrees = 0;
  long aliases = 0;
  auto move = [&] {
    // Each flag left out of date first, untimed.
    for (const std::string& name : pointed) scene->SetAlias(name.c_str(), ++aliases % 2 ? "A" : "B");
    degrees += 1.0;
    const auto start = Clock::now();
    scene->SetCamera(eye.GetX() + std::sin(degrees * M_PI / 180.0), eye.GetY(), eye.GetZ(), 0, 0, -1, 0, 1, 0, 40);
    return Ns(start);
  };
  for (int warm = 0; warm < 2; ++warm) move();  // what the bodies keep for the anchors, made first
  auto attached = [&] {
    long calls = 0;
    for (const auto& flag : flags) calls += ZelHostFlag::ConnectToFrameCalls(flag.Get());
    return calls;
  };
  const long before = attached();
  double ns = 0;
  for (auto _ : state) ns += move();
  if (attached() - before < long(state.iterations()) * kFlags) state.SkipWithError("a flag did not follow the camera");
  ZelBenchRatio ratio(state);
  ratio.ReportRow(ns / double(std::max<benchmark::IterationCount>(state.iterations(), 1)), [&] {
    double sum = 0;
    for (const ZelHostMesh* body : bodies) sum += ZelBenchVisitTriangles(*body);
    benchmark::DoNotOptimize(sum);
  });
  for (const std::string& name : pointed) scene->SetAlias(name.c_str(), nullptr);
  flags.clear();
  ZelHostApplication::ProcessPendingWork();
}

// The scene file of a size, written once into the scratch folder.
std::string SceneFile(const Case& c) {
  const std::filesystem::path path =
      Scratch() / std::string("assembly-").append(std::to_string(c.assembly.Occurrences())).append(".json");
  if (!std::filesystem::exists(path)) {
    std::filesystem::create_directories(Scratch());
    std::ofstream(path) << c.assembly.SceneFile();
  }
  return path.string();
}

void BM_AssemblyReadSceneFile(benchmark::State& state) {
  Case& c = Get(state);
  const std::string path = SceneFile(c);
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    ZelSandboxScene read;
    std::string error;
    if (!ZelSandboxReadScene(path, read, error)) state.SkipWithError(error.c_str());
  }
  ratio.Report([&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    benchmark::DoNotOptimize(std::count(s.begin(), s.end(), '{'));
  });
}

void BM_AssemblySnapshot(benchmark::State& state) {
  Case& c = Get(state);
  c.scene.reset();  // one scene at a time in the viewer
  ZelSandboxScene read;
  ZelSandboxWorld world;
  std::string error;
  if (!ZelSandboxReadScene(SceneFile(c), read, error) || !world.Build(read, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<ZelSandboxDrawable> shown = world.ShownGeometry();
  const std::string file = (Scratch() / "snapshot.png").string();
  ZelSandboxPicture picture;
  ZelBenchRatio ratio(state);
  for (auto _ : state)
    if (!ZelSandboxDrawSnapshot(world, picture, file, error)) state.SkipWithError(error.c_str());
  ratio.Report([&] {
    double sum = 0;
    for (const ZelSandboxDrawable& d : shown) sum += ZelBenchVisitTriangles(*d.rep->GetGeometry());
    benchmark::DoNotOptimize(sum);
  });
}

#define ZEL_ASSEMBLY_SIZES Arg(1000)->Arg(10000)->Arg(100000)
BENCHMARK(BM_AssemblyBuild)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssemblyPick)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssemblyPickEveryBody)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssemblyPickAfterMove)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AssemblyLevelList)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssemblyFlagUpdates1000AfterCameraMove)->ZEL_ASSEMBLY_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssemblySnapshot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AssemblyReadSceneFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  {
    ZelHostSession session;
    if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) {
      std::fprintf(stderr, "sandbox_assembly_bench: the library does not load\n");
      return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    Cases().clear();
    ZelHostUnloadLibrary("ZelAssemblyUIBase");
    ZelSandboxReleaseDrawing();
    ZelHostApplication::EndSession();
    ZelHostLayout::Close();
    if (session.LeakedObjects() != 0) status = 1;
  }
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(Scratch(), ec);
  return status;
}
