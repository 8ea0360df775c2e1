// Cost of one anchor computation on a part made of one triangle mesh, against
// a baseline that reads the same mesh once, measured in the same run.
//
//   BM_Baseline_VisitTriangles/<n>                    every triangle visited once, its three vertices summed
//   BM_ZelAsmAnchorOperator_UpdateComputation/<n>      one UpdateComputation on the part, warm: the mesh's
//                                                      cell check is kept from the call before
//   BM_ZelAsmAnchorOperator_UpdateComputationCold/<n>  the first UpdateComputation after the mesh was set:
//                                                      it works out the cell check as well
//
// Counters: ns_per_triangle (time of one call divided by the triangles),
// baseline_ns_per_triangle (the baseline's for the same mesh, in this run),
// ratio_to_baseline (the first over the second), alloc_bytes_per_mesh_bytes
// (bytes allocated by one computation, warm or cold as the row says, over the
// bytes of the mesh: one extra copy of the mesh would be 1).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <new>

#include "ZelAsmAnchorOperator.h"
#include "ZelHostMesh.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSession.h"
#include "ZelHostVisualization.h"

// ---------------------------------------------------------------- counted allocation

namespace {
std::atomic<std::size_t> g_allocatedBytes{0};

void* Allocate(std::size_t size) {
  g_allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// Out of line, so that the compiler does not pair the free with a new it
// inlined elsewhere.
[[gnu::noinline]] void Free(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

// ---------------------------------------------------------------- meshes

namespace {

// A UV sphere has 2 * segments * (rings - 1) triangles.
struct SphereSize {
  int segments, rings;
};
SphereSize SizeFor(long triangles) {
  switch (triangles) {
    case 10000:
      return {100, 51};
    case 100000:
      return {250, 201};
    default:
      return {1000, 501};  // 1 000 000
  }
}

ZelHostMesh MakeMesh(long triangles) {
  const SphereSize s = SizeFor(triangles);
  return ZelMeshMakeSphere({0, 0, 0}, 10.0, s.segments, s.rings);
}

double MeshBytes(const ZelHostMesh& m) {
  return double(m.vertices.size() * sizeof(m.vertices[0]) + m.triangles.size() * sizeof(m.triangles[0]) +
                m.edges.size() * sizeof(m.edges[0]));
}

// The baseline's time per triangle, by mesh size, once measured in this run.
std::map<long, double>& BaselineNs() {
  static std::map<long, double> ns;
  return ns;
}

double VisitTriangles(const ZelHostMesh& mesh) {
  double sx = 0, sy = 0, sz = 0;
  const ZelMathPoint* v = mesh.vertices.data();
  for (const auto& t : mesh.triangles) {
    const ZelMathPoint &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
    sx += a.GetX() + b.GetX() + c.GetX();
    sy += a.GetY() + b.GetY() + c.GetY();
    sz += a.GetZ() + b.GetZ() + c.GetZ();
  }
  return sx + sy + sz;
}

using Clock = std::chrono::steady_clock;

double TimeBaseline(const ZelHostMesh& mesh, long iterations) {
  const auto start = Clock::now();
  for (long i = 0; i < iterations; ++i) benchmark::DoNotOptimize(VisitTriangles(mesh));
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(iterations);
}

void BM_Baseline_VisitTriangles(benchmark::State& state) {
  const long n = state.range(0);
  const ZelHostMesh mesh = MakeMesh(n);
  const double triangles = double(mesh.triangles.size());
  long iterations = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(VisitTriangles(mesh));
    ++iterations;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(iterations);
  BaselineNs()[n] = ns / triangles;
  state.counters["ns_per_triangle"] = ns / triangles;
  state.counters["triangles"] = triangles;
}

// A placed part off the view centre, the camera at an angle to it, and an
// operator on it; the baseline of its mesh, unless the baseline benchmark has
// just measured it.
struct AnchorScene {
  explicit AnchorScene(long n) {
    ZelHostMesh mesh = MakeMesh(n);
    triangles = double(mesh.triangles.size());
    meshBytes = MeshBytes(mesh);
    if (!BaselineNs().count(n)) BaselineNs()[n] = TimeBaseline(mesh, 20) / triangles;
    baseline = BaselineNs()[n];
    scene.AddProduct("Root");
    scene.AddPart("Body", "Root");
    scene.Place("Body", 30, 5, -2, 1, 1, 0, 30);
    scene.AddMesh("Mesh", "Body", std::move(mesh));
    scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 45);
    path.Reset(scene.MakePathElement("Body"));
    op.SetPathElement(path.Get());
  }

  // Sets the mesh again, as the scene does when it edits it: the next
  // computation works out its cell check afresh.
  void ForgetCellCheck() {
    ZelRep* rep = scene.GetRep("Mesh");
    rep->SetGeometry(rep->GetSharedGeometry());
  }
  // Bytes allocated by one computation; false when it fails.
  bool Allocation(double& bytes) {
    const std::size_t before = g_allocatedBytes.load();
    const bool ok = SUCCEEDED(op.UpdateComputation());
    bytes = double(g_allocatedBytes.load() - before);
    return ok;
  }
  void Report(benchmark::State& state, double ns, double allocated) const {
    state.counters["ns_per_triangle"] = ns / triangles;
    state.counters["baseline_ns_per_triangle"] = baseline;
    state.counters["ratio_to_baseline"] = (ns / triangles) / baseline;
    state.counters["alloc_bytes_per_mesh_bytes"] = allocated / meshBytes;
    state.counters["triangles"] = triangles;
  }

  ZelHostSession session;
  ZelHostScene scene;
  ZelOmxSR<ZelPathElement> path;
  ZelAsmAnchorOperator op;
  double triangles = 0, meshBytes = 0, baseline = 0;
};

void BM_ZelAsmAnchorOperator_UpdateComputation(benchmark::State& state) {
  AnchorScene s(state.range(0));
  // The first call is not timed: it works out the mesh's cell check (a pass
  // over the cells and a mark per vertex), which the representation keeps for
  // every later call. The allocation is that of a warm call.
  double allocated = 0;
  if (!s.Allocation(allocated) || !s.Allocation(allocated)) state.SkipWithError("the computation failed");

  long iterations = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.op.UpdateComputation());
    ++iterations;
  }
  s.Report(state, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(iterations),
           allocated);
}

void BM_ZelAsmAnchorOperator_UpdateComputationCold(benchmark::State& state) {
  AnchorScene s(state.range(0));
  double allocated = 0;
  if (!s.Allocation(allocated)) state.SkipWithError("the computation failed");  // the first call is cold

  long iterations = 0;
  double ns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.ForgetCellCheck();
    state.ResumeTiming();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(s.op.UpdateComputation());
    ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    ++iterations;
  }
  s.Report(state, ns / double(iterations), allocated);
}

}  // namespace

BENCHMARK(BM_Baseline_VisitTriangles)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZelAsmAnchorOperator_UpdateComputation)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZelAsmAnchorOperator_UpdateComputationCold)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
