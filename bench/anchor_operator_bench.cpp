// Cost of the anchor computation on a part made of one triangle mesh, and of
// a pick on it, against a baseline that reads the same mesh once, measured in
// the same run.
//
//   BM_Baseline_VisitTriangles/<n>   every triangle visited once, its three vertices summed
//   BM_AnchorCold/<n>                the first UpdateComputation after the mesh was set: nothing kept
//                                    (the cell check, measures, box and blocks are worked out)
//   BM_AnchorIndexBuild/<n>          the second one: it builds the tree over the mesh's blocks
//   BM_AnchorWarm100Flags/<n>        100 flag updates on the part after the camera moved, each from
//                                    a camera turned a little further (the tree built, the placement
//                                    unchanged)
//   BM_PickRay/<n>                   one pixel pick: the ray through a pixel cast on the mesh's
//                                    hierarchy of boxes (built before)
//   BM_PickIndexBuild/<n>            building the hierarchy that picks use, on its own
//   BM_FirstPickAfterSet/<n>         the first pick after the mesh was set: whatever the pick needs is
//                                    worked out, then the ray cast
//   BM_KeptForPickAndAnchor/<n>      the anchor computed twice (its index built) and one pick, on a
//                                    mesh just set; counter kept_bytes_per_mesh_bytes: the heap bytes
//                                    still held after them, over the bytes of the mesh
//   BM_ClosestPointSpread100/<n>     100 closest point queries on the mesh's kept index from sources
//                                    100 away in 100 directions spread over the sphere (the index
//                                    built, each query starting from the last answer); counter
//                                    nodes_per_query: nodes of the index weighed per query
//
// Counters: ratio_to_baseline (the time of what the row names over the time
// of one baseline pass over the same mesh, in this run), baseline_ns (that
// pass, timed right after the row: the fastest of three timings, so that a
// moment in which another process takes the core counts against the row), alloc_bytes_per_mesh_bytes (bytes allocated
// by one call, as the row says, over the bytes of the mesh: one extra copy of the mesh would be 1),
// cache_bytes_per_mesh_bytes (what the mesh's kept data holds, over the same).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ZelAsmAnchorOperator.h"
#include "ZelBenchHeap.h"
#include "ZelBenchMeshes.h"
#include "ZelBenchRatio.h"
#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostMeshDerivedData.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"
#include "ZelHostVisualization.h"

// ---------------------------------------------------------------- meshes

namespace {

double MeshBytes(const ZelHostMesh& m) {
  return double(m.vertices.size() * sizeof(m.vertices[0]) + m.triangles.size() * sizeof(m.triangles[0]) +
                m.edges.size() * sizeof(m.edges[0]));
}

using Clock = ZelBenchRatio::Clock;

void BM_Baseline_VisitTriangles(benchmark::State& state) {
  const long n = state.range(0);
  const ZelHostMesh mesh = ZelBenchSphere(n);
  const double triangles = double(mesh.triangles.size());
  long iterations = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ZelBenchVisitTriangles(mesh));
    ++iterations;
  }
  const double ns = ZelBenchRatio::Ns(start, Clock::now()) / double(iterations);
  state.counters["ns_per_triangle"] = ns / triangles;
  state.counters["triangles"] = triangles;
}

// A placed part off the view centre, the camera at an angle to it, and an
// operator on it.
struct AnchorScene {
  explicit AnchorScene(long n) {
    ZelHostMesh mesh = ZelBenchSphere(n);
    triangles = double(mesh.triangles.size());
    meshBytes = MeshBytes(mesh);
    scene.AddProduct("Root");
    scene.AddPart("Body", "Root");
    scene.Place("Body", 30, 5, -2, 1, 1, 0, 30);
    scene.AddMesh("Mesh", "Body", std::move(mesh));
    Turn(0.0);
    path.Reset(scene.MakePathElement("Body"));
    op.SetPathElement(path.Get());
  }

  // The camera turned by degrees about the vertical through the origin,
  // 100 away from it, looking at it.
  void Turn(double degrees) {
    const double a = degrees * M_PI / 180.0;
    scene.SetCamera(100 * std::sin(a), 0, 100 * std::cos(a), -std::sin(a), 0, -std::cos(a), 0, 1, 0, 45);
  }
  // Sets the mesh again, as the scene does when it edits it: what was kept
  // of it is dropped.
  void SetMeshAgain() {
    ZelRep* rep = scene.GetRep("Mesh");
    rep->SetGeometry(rep->GetSharedGeometry());
  }
  // Time and bytes allocated of one computation; false when it fails.
  bool Timed(double& ns, double& bytes) {
    const std::size_t before = ZelBenchHeap::Asked();
    const auto start = Clock::now();
    const bool ok = SUCCEEDED(op.UpdateComputation());
    ns = ZelBenchRatio::Ns(start, Clock::now());
    bytes = double(ZelBenchHeap::Asked() - before);
    return ok;
  }
  // One baseline pass over the part's mesh, in ns: the fastest of three
  // timings of enough passes for a few milliseconds.
  double BaselinePass() {
    const ZelHostMesh& mesh = *scene.GetRep("Mesh")->GetGeometry();
    const long passes = std::max(1L, static_cast<long>(2e6 / triangles));
    return ZelBenchRatio::BaselineNs([&] { benchmark::DoNotOptimize(ZelBenchVisitTriangles(mesh)); }, passes);
  }
  // Call right after the row's timings.
  void Report(benchmark::State& state, double ns, double allocated) {
    const double baseline = BaselinePass();
    state.counters["ratio_to_baseline"] = ns / baseline;
    state.counters["baseline_ns"] = baseline;
    state.counters["alloc_bytes_per_mesh_bytes"] = allocated / meshBytes;
    state.counters["triangles"] = triangles;
  }
  double CacheBytes() { return double(scene.GetRep("Mesh")->GetGeometryData()->GetByteCount()); }

  // The ray from the eye through the part's centre (its placement's
  // origin), in the mesh's frame: the part's bag maps the mesh into the model.
  void PickRay(ZelMathPoint& origin, ZelMathVector& ray) {
    auto* part = dynamic_cast<Zel3DBagRep*>(scene.GetRep("Body"));
    const Zel4x4Matrix toBody = part && part->GetMatrix() ? part->GetMatrix()->Inverse() : Zel4x4Matrix();
    const ZelMathPoint eye(0, 0, 100);
    origin = toBody * eye;
    ray = toBody * (ZelMathPoint(30, 5, -2) - eye);
  }
  // One pick on the mesh as the scene casts it: the body's hierarchy, asked
  // for (and made if need be), then the ray.
  bool Pick(const ZelMathPoint& origin, const ZelMathVector& ray, ZelMeshRayHit& hit) {
    ZelRep* rep = scene.GetRep("Mesh");
    const ZelMeshBVH* bvh = rep->GetGeometryBVH();
    return bvh && bvh->CastRay(*rep->GetGeometry(), origin, ray, hit);
  }

  ZelHostSession session;
  ZelHostScene scene;
  ZelOmxSR<ZelPathElement> path;
  ZelAsmAnchorOperator op;
  double triangles = 0, meshBytes = 0;
};

void BM_AnchorCold(benchmark::State& state) {
  AnchorScene s(state.range(0));
  double sum = 0, allocated = 0, ns = 0;
  long iterations = 0;
  for (auto _ : state) {
    s.SetMeshAgain();
    if (!s.Timed(ns, allocated)) state.SkipWithError("the computation failed");
    sum += ns;
    ++iterations;
  }
  s.Report(state, sum / double(iterations), allocated);
}

void BM_AnchorIndexBuild(benchmark::State& state) {
  AnchorScene s(state.range(0));
  double sum = 0, allocated = 0, ns = 0;
  long iterations = 0;
  for (auto _ : state) {
    s.SetMeshAgain();
    if (!s.Timed(ns, allocated) || !s.Timed(ns, allocated)) state.SkipWithError("the computation failed");
    sum += ns;  // the second call's
    ++iterations;
  }
  s.Report(state, sum / double(iterations), allocated);
  state.counters["cache_bytes_per_mesh_bytes"] = s.CacheBytes() / s.meshBytes;
}

void BM_AnchorWarm100Flags(benchmark::State& state) {
  AnchorScene s(state.range(0));
  double ns = 0, allocated = 0, sum = 0, bytes = 0;
  if (!s.Timed(ns, allocated) || !s.Timed(ns, allocated)) state.SkipWithError("the computation failed");
  long iterations = 0;
  double degrees = 0;
  for (auto _ : state) {
    degrees += 2.0;  // the camera move
    for (int flag = 0; flag < 100; ++flag) {
      s.Turn(degrees + 0.01 * flag);
      if (!s.Timed(ns, allocated)) state.SkipWithError("the computation failed");
      sum += ns;
      bytes = allocated;
    }
    ++iterations;
  }
  s.Report(state, sum / double(iterations), bytes);
  state.counters["cache_bytes_per_mesh_bytes"] = s.CacheBytes() / s.meshBytes;
}

void BM_PickRay(benchmark::State& state) {
  AnchorScene s(state.range(0));
  ZelRep* rep = s.scene.GetRep("Mesh");
  const ZelMeshBVH* bvh = rep->GetGeometryBVH();
  ZelMathPoint origin;
  ZelMathVector ray;
  s.PickRay(origin, ray);
  ZelMeshRayHit hit;
  if (!bvh || !bvh->CastRay(*rep->GetGeometry(), origin, ray, hit)) state.SkipWithError("the pick missed the mesh");
  long iterations = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bvh->CastRay(*rep->GetGeometry(), origin, ray, hit));
    ++iterations;
  }
  const double ns = ZelBenchRatio::Ns(start, Clock::now()) / double(iterations);
  s.Report(state, ns, 0);
}

void BM_PickIndexBuild(benchmark::State& state) {
  AnchorScene s(state.range(0));
  const ZelHostMesh& mesh = *s.scene.GetRep("Mesh")->GetGeometry();
  double sum = 0;
  std::size_t allocated = 0;
  long iterations = 0;
  for (auto _ : state) {
    const std::size_t before = ZelBenchHeap::Asked();
    const auto start = Clock::now();
    ZelMeshBVH bvh(mesh);
    sum += ZelBenchRatio::Ns(start, Clock::now());
    allocated = ZelBenchHeap::Asked() - before;
    benchmark::DoNotOptimize(bvh.GetNodeCount());
    ++iterations;
  }
  s.Report(state, sum / double(iterations), double(allocated));
}

void BM_FirstPickAfterSet(benchmark::State& state) {
  AnchorScene s(state.range(0));
  ZelMathPoint origin;
  ZelMathVector ray;
  s.PickRay(origin, ray);
  double sum = 0;
  std::size_t allocated = 0;
  long iterations = 0;
  for (auto _ : state) {
    s.SetMeshAgain();
    ZelMeshRayHit hit;
    const std::size_t before = ZelBenchHeap::Asked();
    const auto start = Clock::now();
    if (!s.Pick(origin, ray, hit)) state.SkipWithError("the pick missed the mesh");
    sum += ZelBenchRatio::Ns(start, Clock::now());
    allocated = ZelBenchHeap::Asked() - before;
    ++iterations;
  }
  s.Report(state, sum / double(iterations), double(allocated));
}

void BM_KeptForPickAndAnchor(benchmark::State& state) {
  AnchorScene s(state.range(0));
  ZelMathPoint origin;
  ZelMathVector ray;
  s.PickRay(origin, ray);
  double sum = 0, kept = 0, allocated = 0, ns = 0;
  long iterations = 0;
  for (auto _ : state) {
    s.SetMeshAgain();
    const long long before = ZelBenchHeap::Live();
    const std::size_t allocatedBefore = ZelBenchHeap::Asked();
    const auto start = Clock::now();
    ZelMeshRayHit hit;
    if (!s.Timed(ns, allocated) || !s.Timed(ns, allocated)) state.SkipWithError("the computation failed");
    if (!s.Pick(origin, ray, hit)) state.SkipWithError("the pick missed the mesh");
    sum += ZelBenchRatio::Ns(start, Clock::now());
    kept = double(ZelBenchHeap::Live()) - double(before);
    allocated = double(ZelBenchHeap::Asked() - allocatedBefore);
    ++iterations;
  }
  s.Report(state, sum / double(iterations), allocated);
  state.counters["kept_bytes_per_mesh_bytes"] = kept / s.meshBytes;
}

// n directions spread evenly over the sphere (a spiral of equal areas).
std::vector<ZelMathVector> SpreadDirections(int n) {
  std::vector<ZelMathVector> directions;
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < n; ++i) {
    const double z = 1.0 - (2.0 * i + 1.0) / n, r = std::sqrt(1.0 - z * z);
    directions.emplace_back(r * std::cos(golden * i), r * std::sin(golden * i), z);
  }
  return directions;
}

constexpr double kSpreadDistance = 100;
void BM_ClosestPointSpread100(benchmark::State& state) {
  AnchorScene s(state.range(0));
  ZelRep* rep = s.scene.GetRep("Mesh");
  const ZelHostMesh& mesh = *rep->GetGeometry();
  ZelMeshDerivedData& data = *rep->GetGeometryData();
  std::vector<ZelMathPoint> sources;
  for (const ZelMathVector& d : SpreadDirections(100)) sources.push_back(ZelMathPoint(0, 0, 0) + d * kSpreadDistance);
  ZelMathPoint closest;
  double distance = 0;
  // Two queries: the second builds the index.
  if (!data.ClosestPoint(mesh, nullptr, sources[0], closest, distance) ||
      !data.ClosestPoint(mesh, nullptr, sources[1], closest, distance) || !data.HasTree())
    state.SkipWithError("no index was built");
  long iterations = 0;
  const std::size_t allocatedBefore = ZelBenchHeap::Asked();
  const auto start = Clock::now();
  for (auto _ : state) {
    for (const ZelMathPoint& q : sources)
      benchmark::DoNotOptimize(data.ClosestPoint(mesh, nullptr, q, closest, distance));
    ++iterations;
  }
  const double ns = ZelBenchRatio::Ns(start, Clock::now()) / double(iterations);
  const double allocated = double(ZelBenchHeap::Asked() - allocatedBefore) / double(iterations);
  // The nodes weighed, counted on the same queries in the same order.
  std::size_t visited = 0;
  int hint = -1;
  ZelMathPoint p;
  double d2 = 0;
  for (const ZelMathPoint& q : sources) data.GetBlocks().ClosestPoint(mesh, q, hint, p, d2, &visited);
  s.Report(state, ns, allocated);
  state.counters["nodes_per_query"] = double(visited) / double(sources.size());
}

}  // namespace

#define ZEL_MESH_SIZES Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Baseline_VisitTriangles)->ZEL_MESH_SIZES;
BENCHMARK(BM_AnchorCold)->ZEL_MESH_SIZES;
BENCHMARK(BM_AnchorIndexBuild)->ZEL_MESH_SIZES;
BENCHMARK(BM_AnchorWarm100Flags)->ZEL_MESH_SIZES;
BENCHMARK(BM_PickRay)->ZEL_MESH_SIZES;
BENCHMARK(BM_PickIndexBuild)->ZEL_MESH_SIZES;
BENCHMARK(BM_FirstPickAfterSet)->ZEL_MESH_SIZES;
BENCHMARK(BM_KeptForPickAndAnchor)->ZEL_MESH_SIZES;
BENCHMARK(BM_ClosestPointSpread100)->ZEL_MESH_SIZES;

BENCHMARK_MAIN();
