// The check of a body's cells, the cache that keeps it while the body stays
// as it was, and the kernels and representations that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostMeshVectorPaths.h"
#include "ZelHostMeshVertexRuns.h"
#include "ZelHostPolyhedral.h"
#include "ZelHostVisualization.h"

namespace {

// Bit for bit: the kernels given a check must not even round differently.
// NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const ZelMathPoint& a, const ZelMathPoint& b) {
  return Same(a.GetX(), b.GetX()) && Same(a.GetY(), b.GetY()) && Same(a.GetZ(), b.GetZ());
}

ZelHostMesh CubeWith(std::vector<ZelMathPoint> extraVertices, std::vector<std::array<int, 3>> extraTriangles = {}) {
  ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  cube.vertices.insert(cube.vertices.end(), extraVertices.begin(), extraVertices.end());
  cube.triangles.insert(cube.triangles.end(), extraTriangles.begin(), extraTriangles.end());
  return cube;
}

TEST(MeshCellCheckTest, FindsCellsOutOfRangeAndVerticesThatNothingUses) {
  ZelHostMesh wire = ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  ZelHostMesh badEdge = wire;
  badEdge.edges.push_back({2, 3});
  ZelHostMesh sheetAndEdge = ZelMeshMakeSquareSheet(1);
  sheetAndEdge.vertices.push_back({5, 0, 0});
  sheetAndEdge.edges.push_back({4, 2});  // the fifth vertex is used by an edge alone
  struct Case {
    const char* what;
    ZelHostMesh mesh;
    bool valid, everyVertexUsed;
  } const cases[] = {
      {"cube", ZelMeshMakeBox({0, 0, 0}, {1, 1, 1}), true, true},
      {"sphere", ZelMeshMakeSphere({0, 0, 0}, 1, 7, 4), true, true},
      {"wire", wire, true, true},
      {"a vertex that nothing uses", CubeWith({{5, 5, 5}}), true, false},
      {"a vertex used by an edge only", sheetAndEdge, true, true},
      {"a triangle past the last vertex", CubeWith({}, {{0, 1, 8}}), false, false},
      {"a negative index", CubeWith({}, {{0, -1, 2}}), false, false},
      {"an edge past the last vertex", badEdge, false, false},
      {"isolated points", ZelMeshMakePoints({{0, 0, 0}}), true, false},
      {"nothing at all", ZelHostMesh(), true, true},
  };
  for (const Case& c : cases) {
    const ZelMeshCellCheck check = ZelMeshCheckCells(c.mesh);
    EXPECT_EQ(check.valid, c.valid) << c.what;
    EXPECT_EQ(check.valid, ZelMeshIsValid(c.mesh)) << c.what;
    EXPECT_EQ(check.everyVertexUsed, c.everyVertexUsed) << c.what;
  }
}

// Given the check, the measures skip their range checks and the box its marks;
// nothing else may change, down to the last bit.
TEST(MeshCellCheckTest, MeasuresAndBoxesGivenTheCheckAreTheSame) {
  ZelHostMesh open = ZelMeshMakeSphere({3, -2, 7}, 4, 9, 6);
  open.triangles.pop_back();  // an odd number of triangles
  ZelHostMesh wire = ZelMeshMakePolyline({{0, 0, 0}, {3, 0, 0}, {3, 1, 2}}, true);
  const ZelHostMesh meshes[] = {ZelMeshMakeSphere({1e3, 2e3, -5e2}, 7, 16, 9), open, CubeWith({{50, 50, 50}}), wire,
                                ZelMeshMakePoints({{1, 2, 3}, {-4, 0, 1}})};
  const Zel4x4Matrix turn = Zel4x4Matrix::Rotation({1, 2, 3}, 0.7) * Zel4x4Matrix::Translation({4, -5, 6});
  for (const ZelHostMesh& mesh : meshes) {
    const ZelMeshCellCheck check = ZelMeshCheckCells(mesh);
    ASSERT_TRUE(check.valid);
    for (const Zel4x4Matrix* m : {static_cast<const Zel4x4Matrix*>(nullptr), &turn}) {
      SCOPED_TRACE(testing::Message() << mesh.triangles.size() << " triangles, " << mesh.edges.size() << " edges"
                                      << (m ? ", turned" : ""));
      double v1 = -1, v2 = -1, a1 = -1, a2 = -1, l1 = -1, l2 = -1;
      ZelMathPoint c1, c2, f1, f2, e1, e2;
      EXPECT_EQ(ZelMeshVolume(mesh, m, v1, c1), ZelMeshVolume(mesh, m, v2, c2, &check));
      EXPECT_TRUE(Same(v1, v2) && Same(c1, c2));
      EXPECT_EQ(ZelMeshArea(mesh, m, a1, c1), ZelMeshArea(mesh, m, a2, c2, &check));
      EXPECT_TRUE(Same(a1, a2) && Same(c1, c2));
      EXPECT_EQ(ZelMeshEdgeLength(mesh, m, l1, f1, e1, c1), ZelMeshEdgeLength(mesh, m, l2, f2, e2, c2, &check));
      EXPECT_TRUE(Same(l1, l2) && Same(f1, f2) && Same(e1, e2) && Same(c1, c2));
      ZelMathBox b1, b2;
      ZelMeshAddToBox(mesh, m, b1);
      ZelMeshAddToBox(mesh, m, b2, &check);
      EXPECT_TRUE(Same(b1.GetLow(), b2.GetLow()) && Same(b1.GetHigh(), b2.GetHigh()));
    }
  }
  // The vertex that nothing uses stays out of the box with the check too.
  const ZelHostMesh cube = CubeWith({{50, 50, 50}});
  const ZelMeshCellCheck check = ZelMeshCheckCells(cube);
  ZelMathBox box;
  ZelMeshAddToBox(cube, nullptr, box, &check);
  EXPECT_EQ(box.GetHigh(), ZelMathPoint(1, 1, 1));
}

// The check and measure of a solid, taken four triangles at a time where the
// processor can, against the plain check and volume and against the same
// pass forced onto its plain loop: the same check, result and bits. The
// bodies reach the four-wide loop with every count of triangles left over, a
// corner not a number or infinite, a cell out of range in each lane of a four
// and in the tail, cells that enclose nothing, and far coordinates, where a
// term rounded differently would show. With the vertex runs given, both
// record the lowest and highest vertex index of each group of cells.
class MeshCheckAndMeasureTest : public testing::Test {
 protected:
  void TearDown() override { ZelMeshAllowVectorPaths(true); }
};

TEST_F(MeshCheckAndMeasureTest, FourAtATimeIsThePlainCheckAndVolumeToTheBit) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const ZelHostMesh far = ZelMeshMakeSphere({1e6, -1e6, 3e6}, 0.75, 17, 9);  // 272 triangles
  struct Body {
    std::string what;
    ZelHostMesh mesh;
  };
  std::vector<Body> bodies;
  for (int left = 0; left < 4; ++left) {
    ZelHostMesh cut = far;
    cut.triangles.resize(cut.triangles.size() - left);
    bodies.push_back({"far sphere, " + std::to_string(left) + " triangles short", cut});
  }
  for (std::size_t count = 1; count <= 5; ++count) {
    ZelHostMesh few = far;
    few.triangles.resize(count);
    bodies.push_back({std::to_string(count) + " triangles", few});
  }
  for (const double corner : {nan, inf, -inf}) {
    ZelHostMesh odd = far;
    odd.vertices[20].SetY(corner);
    bodies.push_back({"a corner at " + std::to_string(corner), odd});
  }
  // Lanes 0 to 3 of the third four, then the last triangle (in the tail).
  for (const std::size_t at : {8, 9, 10, 11, 270}) {
    for (const int index : {-1, int(far.vertices.size())}) {
      ZelHostMesh bad = ZelMeshMakeSphere({1e6, -1e6, 3e6}, 0.75, 17, 9);
      bad.triangles.pop_back();
      bad.triangles[at][at % 3] = index;
      bodies.push_back({"index " + std::to_string(index) + " in triangle " + std::to_string(at), bad});
    }
  }
  ZelHostMesh lone = far;
  lone.vertices.push_back({1e6, 1e6, 1e6});
  bodies.push_back({"a vertex that nothing uses", lone});
  ZelHostMesh repeated = far;
  for (std::size_t t = 0; t < repeated.triangles.size(); t += 3) repeated.triangles[t][1] = repeated.triangles[t][0];
  bodies.push_back({"cells with a corner twice", repeated});
  ZelHostMesh flat = ZelMeshMakeSquareSheet(2.0);
  flat.dimension = ZelMeshSolid;
  flat.triangles.insert(flat.triangles.end(), flat.triangles.begin(), flat.triangles.end());
  flat.triangles.push_back({0, 1, 2});
  bodies.push_back({"a flat solid", flat});
  ZelHostMesh inward = far;
  for (auto& t : inward.triangles) std::swap(t[1], t[2]);
  bodies.push_back({"faces inward", inward});
  bodies.push_back({"triangles and no vertex",
                    ZelMeshMakeTriangles({}, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}}, ZelMeshSolid)});
  // Groups of cells whole and cut, and cells in no order: each lane of a
  // four holds its own indices.
  for (const std::size_t count : {31, 32, 33, 64, 65}) {
    ZelHostMesh cut = far;
    cut.triangles.resize(count);
    bodies.push_back({"far sphere, " + std::to_string(count) + " triangles", cut});
  }
  ZelHostMesh shuffled = far;
  std::shuffle(shuffled.triangles.begin(), shuffled.triangles.end(), std::mt19937(3));
  bodies.push_back({"far sphere, triangles shuffled", shuffled});

  // The lowest and highest index of each group of cells, by hand.
  const auto expectSpans = [](const ZelHostMesh& mesh, const ZelMeshVertexRuns& runs) {
    const ZelMeshVertexRuns::CellSpan* spans = runs.GetCellSpans(mesh);
    ASSERT_NE(spans, nullptr);
    const std::size_t group = ZelMeshVertexRuns::kRunSize;
    for (std::size_t g = 0; g * group < mesh.triangles.size(); ++g) {
      std::uint32_t low = UINT32_MAX, high = 0;
      for (std::size_t k = g * group; k < std::min((g + 1) * group, mesh.triangles.size()); ++k)
        for (const int corner : mesh.triangles[k]) {
          low = std::min<std::uint32_t>(low, corner);
          high = std::max<std::uint32_t>(high, corner);
        }
      EXPECT_EQ(spans[g].low, low) << "group " << g;
      EXPECT_EQ(spans[g].high, high) << "group " << g;
    }
  };

  for (const Body& body : bodies) {
    SCOPED_TRACE(body.what);
    const ZelMeshCellCheck plain = ZelMeshCheckCells(body.mesh);
    double volume = -1;
    ZelMathPoint centroid(7, 7, 7);
    const int result = ZelMeshVolume(body.mesh, nullptr, volume, centroid);
    ZelMeshMeasure measures[2];
    for (const bool vector : {true, false}) {
      ZelMeshAllowVectorPaths(vector);
      ZelMeshMeasure& measure = measures[vector];
      ZelMeshVertexRuns runs;
      const ZelMeshCellCheck check = ZelMeshCheckAndMeasure(body.mesh, measure, &runs);
      EXPECT_EQ(check.valid, plain.valid);
      EXPECT_EQ(check.everyVertexUsed, plain.everyVertexUsed);
      if (!plain.valid) {
        EXPECT_EQ(runs.GetCellSpans(body.mesh), nullptr);
        continue;
      }
      expectSpans(body.mesh, runs);
      EXPECT_EQ(measure.result, result);
      if (result == ZelMeshSucceeded) {
        EXPECT_TRUE(Same(measure.value, volume) && Same(measure.centroid, centroid));
      }
    }
    EXPECT_EQ(measures[0].result, measures[1].result);
    EXPECT_TRUE(Same(measures[0].value, measures[1].value) && Same(measures[0].centroid, measures[1].centroid));
  }
}

// The placed box of a body whose vertices are all used, and the boxes of the
// runs of its vertices made in the same read, taken four vertices at a time
// where the processor can, against the same pass forced onto its plain loop,
// the box of the marked vertices and the runs built on their own: the same
// bits. The bodies end in every count of vertices left over by the fours and
// the runs, hold a coordinate not a number, infinite or a zero of either sign
// in each lane, and lie far out, through placements that turn, move, shear
// and keep the sign of a zero.
TEST_F(MeshCheckAndMeasureTest, FourVerticesAtATimeAreThePlainBoxAndRunsToTheBit) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::mt19937 random(25);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  // A strip of triangles over the vertices uses every one of them.
  const auto strip = [](std::vector<ZelMathPoint> vertices) {
    std::vector<std::array<int, 3>> triangles;
    for (int i = 0; i + 2 < int(vertices.size()); ++i) triangles.push_back({i, i + 1, i + 2});
    return ZelMeshMakeTriangles(std::move(vertices), std::move(triangles));
  };
  const auto cloud = [&](std::size_t n, const ZelMathPoint& centre) {
    std::vector<ZelMathPoint> points;
    for (std::size_t i = 0; i < n; ++i)
      points.push_back(centre + ZelMathVector(unit(random), unit(random), unit(random)));
    return points;
  };
  struct Body {
    std::string what;
    ZelHostMesh mesh;
  };
  std::vector<Body> bodies;
  for (const std::size_t n : {3, 4, 5, 6, 7, 31, 32, 33, 35, 64, 67, 101})
    bodies.push_back({std::to_string(n) + " vertices far out", strip(cloud(n, {1e6, -1e6, 2e6}))});
  // Lanes 0 to 3 of a four in the second run, then the tail after the runs.
  for (const double odd : {nan, inf, -inf})
    for (const std::size_t at : {40, 41, 42, 43, 66})
      for (int axis = 0; axis < 3; ++axis) {
        std::vector<ZelMathPoint> points = cloud(67, {3, -2, 1});
        double c[3];
        points[at].GetCoord(c[0], c[1], c[2]);
        c[axis] = odd;
        points[at] = {c[0], c[1], c[2]};
        bodies.push_back({std::to_string(odd) + " at vertex " + std::to_string(at) + " axis " + std::to_string(axis),
                          strip(points)});
      }
  // Zeros of both signs as the least x and the greatest y, in lanes and runs
  // where the first of them met is not the one a lane would pick; y and z
  // below zero, so that the placement below keeps the zeros' signs.
  const std::vector<std::vector<std::pair<std::size_t, double>>> zeros = {
      {{5, -0.0}, {8, 0.0}},   {{5, 0.0}, {8, -0.0}},   {{1, -0.0}, {0, 0.0}},   {{3, 0.0}, {2, -0.0}, {6, -0.0}},
      {{33, -0.0}, {34, 0.0}}, {{20, 0.0}, {36, -0.0}}, {{64, -0.0}, {65, 0.0}}, {{9, -0.0}, {66, 0.0}}};
  for (const auto& at : zeros) {
    std::vector<ZelMathPoint> points;
    points.reserve(67);
    for (int i = 0; i < 67; ++i) points.push_back({0.5 + 0.5 * unit(random), -1.5 + 0.5 * unit(random), -0.75});
    std::string what = "zeros at";
    for (const auto& [i, zero] : at) {
      points[i].SetX(zero);
      points[i].SetY(zero);
      what += ' ';
      what += std::to_string(i);
      what += std::signbit(zero) ? " -0" : " +0";
    }
    bodies.push_back({what, strip(points)});
  }

  const Zel4x4Matrix keepsZeros({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.0, -0.0, -0.0});
  const Zel4x4Matrix shear({1, 0, 0}, {0.5, 1, 0}, {0, 0.25, 1}, {1, 2, 3});
  const Zel4x4Matrix placements[] = {
      keepsZeros, shear,
      Zel4x4Matrix::Rotation({1, 2, 3}, 0.7, {1e6, -1e6, 2e6}) * Zel4x4Matrix::Translation({4e5, -5, 6}),
      Zel4x4Matrix::Scaling(2.5) * Zel4x4Matrix::Translation({-4, 0, 1})};
  const auto same = [](const ZelMathBox& a, const ZelMathBox& b) {
    return Same(a.GetLow(), b.GetLow()) && Same(a.GetHigh(), b.GetHigh());
  };
  for (const Body& body : bodies) {
    const ZelMeshCellCheck check = ZelMeshCheckCells(body.mesh);
    ASSERT_TRUE(check.valid && check.everyVertexUsed) << body.what;
    ZelMeshVertexRuns built;
    built.Build(body.mesh.vertices.data(), body.mesh.vertices.size());
    for (const Zel4x4Matrix* m :
         {static_cast<const Zel4x4Matrix*>(nullptr), &placements[0], &placements[1], &placements[2], &placements[3]}) {
      SCOPED_TRACE(body.what + (m ? ", placement " + std::to_string(m - placements) : ", unplaced"));
      ZelMathBox marked;
      ZelMeshAddToBox(body.mesh, m, marked);  // without the check: the marked vertices' loop
      for (const bool vector : {true, false}) {
        ZelMeshAllowVectorPaths(vector);
        ZelMathBox box, alone;
        ZelMeshVertexRuns runs;
        ZelMeshAddToBox(body.mesh, m, box, &check, &runs);
        ZelMeshAddToBox(body.mesh, m, alone, &check);
        EXPECT_TRUE(same(box, marked)) << (vector ? "vector" : "plain");
        EXPECT_TRUE(same(alone, marked)) << (vector ? "vector" : "plain");
        ASSERT_TRUE(runs.IsMadeFor(body.mesh));
        ASSERT_EQ(runs.GetRunCount(), built.GetRunCount());
        EXPECT_EQ(runs.IsFinite(), built.IsFinite());
        EXPECT_EQ(std::memcmp(runs.GetBoxes(), built.GetBoxes(), built.GetRunCount() * sizeof(*built.GetBoxes())), 0)
            << (vector ? "vector" : "plain");
      }
    }
  }
}

// The four-wide loop runs wherever the processor has it, unless forbidden.
TEST_F(MeshCheckAndMeasureTest, TheVectorLoopRunsWhereTheProcessorHasIt) {
#if defined(__x86_64__)
  EXPECT_EQ(ZelMeshUsesVectorPaths(), bool(__builtin_cpu_supports("avx2")));
#endif
  ZelMeshAllowVectorPaths(false);
  EXPECT_FALSE(ZelMeshUsesVectorPaths());
}

TEST(MeshCellCheckCacheTest, RedoesTheCheckWhenTheBodyGrowsOrIsRebuilt) {
  ZelHostMesh mesh = CubeWith({{5, 5, 5}});
  ZelMeshCellCheckCache cache;
  EXPECT_EQ(cache.Peek(mesh), nullptr);  // nothing worked out yet
  EXPECT_TRUE(cache.Get(mesh).valid);
  EXPECT_FALSE(cache.Get(mesh).everyVertexUsed);
  ASSERT_NE(cache.Peek(mesh), nullptr);
  EXPECT_FALSE(cache.Peek(mesh)->everyVertexUsed);

  // A cell appended: the kept check no longer fits.
  mesh.triangles.push_back({8, 0, 1});
  EXPECT_EQ(cache.Peek(mesh), nullptr);
  EXPECT_TRUE(cache.Get(mesh).everyVertexUsed);
  mesh.edges.push_back({0, 9});
  EXPECT_FALSE(cache.Get(mesh).valid);

  // Rebuilt whole.
  mesh = ZelMeshMakeSphere({0, 0, 0}, 1, 5, 3);
  EXPECT_TRUE(cache.Get(mesh).valid);
  EXPECT_TRUE(cache.Get(mesh).everyVertexUsed);

  // Another body with the same arrays' lengths is another body.
  const ZelHostMesh twin = mesh;
  EXPECT_EQ(cache.Peek(twin), nullptr);

  // Rewritten in place: whoever rewrites it says so.
  mesh.triangles.front() = {0, 1, 99};
  cache.Forget();
  EXPECT_EQ(cache.Peek(mesh), nullptr);
  EXPECT_FALSE(cache.Get(mesh).valid);
}

// A representation keeps the check of its body; the bodies made from it and
// its bounding box follow the body as cells are added after the first use.
TEST(RepCellCheckTest, BodiesAndBoxesFollowCellsAddedAfterTheFirstUse) {
  auto mesh = std::make_shared<ZelHostMesh>(CubeWith({{50, 50, 50}}));
  ZelOmxSR<ZelRep> rep(new Zel3DRep);
  rep->SetGeometry(mesh);
  ZelSupport support(100, 100, nullptr);
  const ZelMathTransformation identity;
  const auto high = [&] {
    Zel3DBoundingBoxRender render(support, identity, 1, true);
    rep->Draw(render, 1);
    ZelMathPoint low, high;
    render.GetBoundingBox(low, high);
    return high;
  };
  const auto run = [&](ZelPolyBody*& body) {
    ZelPolyBodyDiagnosis* diagnosis = nullptr;
    const HRESULT hr = ZelPolyBodyRepAdapter().Run(rep.Get(), body, diagnosis, ZelPolyBodyRepAdapter::AllCells);
    delete diagnosis;
    return hr;
  };

  EXPECT_EQ(high(), ZelMathPoint(1, 1, 1));  // the lone vertex is not drawn
  ZelPolyBody* body = nullptr;
  ASSERT_EQ(run(body), S_OK);
  ASSERT_NE(body->GetCellCheck(), nullptr);
  EXPECT_TRUE(body->GetCellCheck()->valid);

  // A triangle now uses the lone vertex: it is drawn, and the body made
  // before shares the check worked out anew for the body as it is now.
  mesh->triangles.push_back({8, 0, 1});
  EXPECT_EQ(high(), ZelMathPoint(50, 50, 50));
  ASSERT_NE(body->GetCellCheck(), nullptr);
  EXPECT_TRUE(body->GetCellCheck()->everyVertexUsed);
  ZelMathPoint centroid;
  double area = 0;
  EXPECT_EQ(ZelPolyBodyArea::ComputeBodyArea(body, centroid, area), S_OK);
  body->Release();

  // A triangle naming a vertex that is not there: no body any more.
  mesh->triangles.push_back({0, 1, 99});
  body = nullptr;
  EXPECT_EQ(run(body), E_FAIL);
  EXPECT_EQ(body, nullptr);

  // Mended in place and set again: the representation checks anew.
  mesh->triangles.back() = {0, 2, 1};
  rep->SetGeometry(mesh);
  ASSERT_EQ(run(body), S_OK);
  body->Release();
}

}  // namespace
