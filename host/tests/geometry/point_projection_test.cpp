#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostMeshDerivedData.h"

static void PrintTo(const ZelMathPoint& p, std::ostream* os) {
  *os << '(' << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ')';
}

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult Near(const ZelMathPoint& actual, const ZelMathPoint& expected, double tol = 1e-12) {
  if (actual.DistanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol << " of "
                                       << ::testing::PrintToString(expected);
}

struct Projection {
  bool found = false;
  ZelMathPoint closest{-1e9, -1e9, -1e9};
  double distance = -1;
};
Projection Project(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q) {
  Projection p;
  p.found = ZelMeshClosestPoint(mesh, m, q, p.closest, p.distance);
  return p;
}

// The unit cube seen from outside a face, from edge and corner regions, from
// inside and from its surface, in its own frame and through matrices that
// keep angles (the query point is then mapped instead of the cube).
TEST(MeshClosestPointTest, CubeFromEveryRegionThroughAngleKeepingMatrices) {
  const ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  struct Case {
    const char* what;
    ZelMathPoint q, closest;
    double distance;
  } const cases[] = {
      {"outside the top face", {0.5, 0.25, 3}, {0.5, 0.25, 1}, 2},
      {"outside a side face", {-2, 0.5, 0.75}, {0, 0.5, 0.75}, 2},
      {"edge region", {2, 0.5, 2}, {1, 0.5, 1}, std::sqrt(2.0)},
      {"corner region", {2, 2, 2}, {1, 1, 1}, std::sqrt(3.0)},
      {"inside, near the top", {0.5, 0.4, 0.9}, {0.5, 0.4, 1}, 0.1},
      {"inside, near a side", {0.2, 0.5, 0.5}, {0, 0.5, 0.5}, 0.2},
      {"on the surface", {1, 0.3, 0.6}, {1, 0.3, 0.6}, 0},
  };
  const Zel4x4Matrix rigid =
      Zel4x4Matrix::Rotation({1, -2, 0.5}, 2.1, {3, 3, 3}) * Zel4x4Matrix::Translation({7, -1, 4});
  const Zel4x4Matrix scaled = Zel4x4Matrix::Scaling(2.5) * Zel4x4Matrix::Rotation({0, 1, 0}, -0.6);
  const Zel4x4Matrix mirrored = Zel4x4Matrix::Scaling(1, -1, 1) * Zel4x4Matrix::Translation({0, 0, -10});
  struct Frame {
    const char* what;
    const Zel4x4Matrix* m;
    double scale;
  } const frames[] = {
      {"own frame", nullptr, 1}, {"rigid", &rigid, 1}, {"scaled", &scaled, 2.5}, {"mirrored", &mirrored, 1}};
  for (const Frame& f : frames) {
    const Zel4x4Matrix m = f.m ? *f.m : Zel4x4Matrix();
    for (const Case& c : cases) {
      const Projection p = Project(cube, f.m, m * c.q);
      ASSERT_TRUE(p.found) << f.what << ", " << c.what;
      EXPECT_TRUE(Near(p.closest, m * c.closest, 1e-11)) << f.what << ", " << c.what;
      EXPECT_NEAR(p.distance, f.scale * c.distance, 1e-11) << f.what << ", " << c.what;
    }
  }
}

// One triangle, the query point in each of its seven regions.
TEST(MeshClosestPointTest, TriangleRegions) {
  const ZelHostMesh tri = ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  struct Case {
    const char* what;
    ZelMathPoint q, closest;
  } const cases[] = {
      {"face", {0.2, 0.3, 5}, {0.2, 0.3, 0}}, {"vertex a", {-1, -1, 1}, {0, 0, 0}},
      {"vertex b", {2, -0.5, 0}, {1, 0, 0}},  {"vertex c", {-0.5, 2, -3}, {0, 1, 0}},
      {"edge ab", {0.5, -1, 1}, {0.5, 0, 0}}, {"edge ca", {-1, 0.25, 0}, {0, 0.25, 0}},
      {"edge bc", {1, 1, 0}, {0.5, 0.5, 0}},
  };
  for (const Case& c : cases) {
    const Projection p = Project(tri, nullptr, c.q);
    ASSERT_TRUE(p.found) << c.what;
    EXPECT_TRUE(Near(p.closest, c.closest)) << c.what;
    EXPECT_NEAR(p.distance, c.q.DistanceTo(c.closest), 1e-12) << c.what;
  }
}

TEST(MeshClosestPointTest, DegenerateTrianglesActAsTheirSegmentsOrPoints) {
  struct Case {
    const char* what;
    std::vector<ZelMathPoint> vertices;
    ZelMathPoint q, closest;
  } const cases[] = {
      {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1.5, 1, 0}, {1.5, 0, 0}},
      {"collinear, out of order", {{2, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0.5, 0, -2}, {0.5, 0, 0}},
      {"two equal vertices", {{0, 0, 0}, {0, 0, 0}, {0, 3, 0}}, {1, 2, 0}, {0, 2, 0}},
      {"a single point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {1, 1, 3}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const Projection p = Project(ZelMeshMakeTriangles(c.vertices, {{0, 1, 2}}), nullptr, c.q);
    ASSERT_TRUE(p.found) << c.what;
    EXPECT_TRUE(Near(p.closest, c.closest)) << c.what;
    EXPECT_NEAR(p.distance, c.q.DistanceTo(c.closest), 1e-12) << c.what;
  }
}

// Under a shear, the nearest point in the body's frame is not the nearest in
// the caller's: the distance has to be measured after the matrix.
TEST(MeshClosestPointTest, ShearingMatrixMeasuresInTheCallersFrame) {
  const ZelHostMesh wire = ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}});
  const Zel4x4Matrix shear({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 2});
  const Projection p = Project(wire, &shear, {0.5, 1, 2});
  ASSERT_TRUE(p.found);
  EXPECT_TRUE(Near(p.closest, {0.5, 0, 2}));
  EXPECT_NEAR(p.distance, 1, 1e-12);

  // Stretched unevenly, a cube's nearest face changes.
  const ZelHostMesh cube = ZelMeshMakeBox({-1, -1, -1}, {1, 1, 1});
  const Zel4x4Matrix flat = Zel4x4Matrix::Scaling(10, 10, 1);
  const Projection q = Project(cube, &flat, {8, 0, 0.2});
  ASSERT_TRUE(q.found);
  EXPECT_TRUE(Near(q.closest, {8, 0, 1}));
  EXPECT_NEAR(q.distance, 0.8, 1e-12);
}

TEST(MeshClosestPointTest, EdgesCountBesideTriangles) {
  ZelHostMesh mesh = ZelMeshMakeSquareSheet(2);
  mesh.vertices.push_back({5, 0, 0});
  mesh.vertices.push_back({5, 0, 3});
  mesh.edges.push_back({4, 5});
  struct Case {
    ZelMathPoint q, closest;
  } const cases[] = {{{6, 0, 1}, {5, 0, 1}}, {{0.5, 0, 1}, {0.5, 0, 0}}, {{5, 0, 7}, {5, 0, 3}}};
  for (const Case& c : cases) {
    const Projection p = Project(mesh, nullptr, c.q);
    ASSERT_TRUE(p.found);
    EXPECT_TRUE(Near(p.closest, c.closest));
  }
}

TEST(MeshClosestPointTest, SphereBetweenItsVertices) {
  // Seen from the equator halfway between two meridians, the nearest point is
  // the middle of the equator edge joining them.
  const int segments = 8;
  const ZelHostMesh sphere = ZelMeshMakeSphere({0, 0, 0}, 1, segments, 4);
  const double half = kPi / segments;
  const Projection p = Project(sphere, nullptr, {5 * std::cos(half), 5 * std::sin(half), 0});
  ASSERT_TRUE(p.found);
  EXPECT_NEAR(p.distance, 5 - std::cos(half), 1e-12);
  EXPECT_TRUE(Near(p.closest, {std::cos(half) * std::cos(half), std::cos(half) * std::sin(half), 0}));
}

// With the check of the cells, the search starts from the nearest vertex and
// skips the cells that lie beyond it; the point found must be the very same,
// wherever q is: far, near, inside, on a vertex, over a large face whose
// vertices are all far, or next to a vertex that nothing uses (where the
// nearest vertex says nothing and must not be trusted).
TEST(MeshClosestPointTest, CheckedCellsFindTheSamePoint) {
  ZelHostMesh bigFace = ZelMeshMakeTriangles({{-100, -100, 0}, {100, -100, 0}, {0, 100, 0}}, {{0, 1, 2}});
  bigFace.vertices.push_back({0, 0, 30});
  bigFace.vertices.push_back({0, 0, 31});
  bigFace.edges.push_back({3, 4});
  ZelHostMesh lone = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  lone.vertices.push_back({0.5, 0.5, 2.05});
  struct Case {
    const char* what;
    ZelHostMesh mesh;
  } const cases[] = {
      {"cube", ZelMeshMakeBox({0, 0, 0}, {1, 1, 1})},
      {"sphere", ZelMeshMakeSphere({1, -2, 0.5}, 2, 12, 7)},
      {"large face and a wire", bigFace},
      {"a vertex that nothing uses", lone},
  };
  const Zel4x4Matrix rigid = Zel4x4Matrix::Rotation({1, -2, 0.5}, 2.1) * Zel4x4Matrix::Translation({7, -1, 4});
  const Zel4x4Matrix shear({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 2});
  for (const Case& c : cases) {
    const ZelMeshCellCheck check = ZelMeshCheckCells(c.mesh);
    // On every vertex, then around the body from close by to far off.
    std::vector<ZelMathPoint> queries = c.mesh.vertices;
    for (int i = 0; i < 40; ++i) {
      const double r = 0.05 * (1 << (i % 8));
      queries.emplace_back(0.5 + r * std::cos(2.4 * i), 0.5 + r * std::sin(2.4 * i), 0.5 + r * std::cos(1.7 * i));
    }
    queries.emplace_back(0.5, 0.5, 2.1);  // next to the lone vertex
    for (const Zel4x4Matrix* m : {static_cast<const Zel4x4Matrix*>(nullptr), &rigid, &shear}) {
      for (const ZelMathPoint& local : queries) {
        const ZelMathPoint q = m ? *m * local : local;
        const Projection plain = Project(c.mesh, m, q);
        Projection checked;
        checked.found = ZelMeshClosestPoint(c.mesh, m, q, checked.closest, checked.distance, &check);
        ASSERT_TRUE(plain.found) << c.what;
        ASSERT_EQ(checked.found, plain.found) << c.what;
        EXPECT_EQ(checked.closest, plain.closest) << c.what << " from " << ::testing::PrintToString(q);
        EXPECT_EQ(checked.distance, plain.distance) << c.what << " from " << ::testing::PrintToString(q);
      }
    }
  }
  // Next to the lone vertex, the nearest point is the top face's, not the vertex.
  const Projection p = Project(lone, nullptr, {0.5, 0.5, 2.1});
  EXPECT_TRUE(Near(p.closest, {0.5, 0.5, 1}));
}

// A vertex that is not a finite number makes the cells that use it no part of
// the body, whichever cell comes first and whether the search starts from the
// nearest vertex or not; a distance that is not finite is never found, so
// finite coordinates whose squares overflow are out of reach.
TEST(MeshClosestPointTest, NonFiniteVerticesGiveTheSameSoundAnswerWithAndWithoutTheCheck) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  // The cube with one more vertex, used by one more cell: last, or first.
  const auto withCell = [&](const ZelMathPoint& extra, bool first, bool edge) {
    ZelHostMesh m = cube;
    m.vertices.push_back(extra);
    if (edge)
      m.edges.push_back({8, 0});
    else if (first)
      m.triangles.insert(m.triangles.begin(), {8, 0, 1});
    else
      m.triangles.push_back({0, 8, 1});
    return m;
  };
  // The cube after a block of triangles (as many as the index boxes
  // together) whose first corner is all NaN: that block's box spans nothing.
  const auto afterNaNBlock = [&] {
    ZelHostMesh m = cube;
    m.vertices.push_back({nan, nan, nan});
    for (int k = 0; k < 8; ++k) m.triangles.insert(m.triangles.begin(), {8, k, (k + 1) % 8});
    return m;
  };
  struct Case {
    const char* what;
    ZelHostMesh mesh;
    bool found;  // the cube's own answer is expected when found
  } const cases[] = {
      {"a block whose first corners are NaN", afterNaNBlock(), true},
      {"a NaN vertex in the last cell", withCell({nan, 0, 0}, false, false), true},
      {"a NaN vertex in the first cell", withCell({0.5, nan, 0.5}, true, false), true},
      {"an infinite vertex", withCell({inf, 0, 0}, true, false), true},
      {"a vertex at minus infinity on an edge", withCell({0, 0, -inf}, false, true), true},
      {"every vertex NaN", ZelMeshMakeTriangles({{nan, nan, nan}, {nan, 0, 0}, {0, nan, 0}}, {{0, 1, 2}}), false},
      {"a NaN wire", ZelMeshMakePolyline({{nan, 0, 0}, {0, inf, 0}}), false},
      {"coordinates whose squares overflow", ZelMeshMakeBox({1e170, 1e170, 1e170}, {2e170, 2e170, 2e170}), false},
  };
  const Zel4x4Matrix rigid = Zel4x4Matrix::Rotation({1, -2, 0.5}, 2.1) * Zel4x4Matrix::Translation({7, -1, 4});
  const Zel4x4Matrix shear({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 2});
  const ZelMathPoint queries[] = {{0.5, 0.5, 3}, {-2, 0.2, 0.4}, {0.9, 0.5, 0.5}, {1, 1, 1}};
  for (const Case& c : cases) {
    const ZelMeshCellCheck check = ZelMeshCheckCells(c.mesh);
    ASSERT_TRUE(check.valid && check.everyVertexUsed) << c.what;  // so the check is used
    for (const Zel4x4Matrix* m : {static_cast<const Zel4x4Matrix*>(nullptr), &rigid, &shear}) {
      // Asked again and again, as an anchor is: from the second query on,
      // through the index of blocks.
      ZelMeshDerivedData asked;
      for (const ZelMathPoint& local : queries) {
        SCOPED_TRACE(testing::Message() << c.what << (m ? ", through a matrix" : "") << ", from "
                                        << ::testing::PrintToString(local));
        const ZelMathPoint q = m ? *m * local : local;
        const Projection plain = Project(c.mesh, m, q);
        Projection checked;
        checked.found = ZelMeshClosestPoint(c.mesh, m, q, checked.closest, checked.distance, &check);
        Projection again;
        again.found = asked.ClosestPoint(c.mesh, m, q, again.closest, again.distance);
        ASSERT_EQ(plain.found, c.found);
        ASSERT_EQ(checked.found, plain.found);
        ASSERT_EQ(again.found, plain.found);
        if (!c.found) {
          EXPECT_EQ(checked.closest, ZelMathPoint(-1e9, -1e9, -1e9));  // untouched
          EXPECT_EQ(checked.distance, -1);
          EXPECT_EQ(again.closest, ZelMathPoint(-1e9, -1e9, -1e9));
          EXPECT_EQ(again.distance, -1);
          continue;
        }
        EXPECT_EQ(checked.closest, plain.closest);
        EXPECT_EQ(checked.distance, plain.distance);
        EXPECT_EQ(again.closest, plain.closest);
        EXPECT_EQ(again.distance, plain.distance);
        EXPECT_FALSE(std::isnan(plain.distance));
        EXPECT_TRUE(std::isfinite(plain.closest.GetX()) && std::isfinite(plain.closest.GetY()) &&
                    std::isfinite(plain.closest.GetZ()));
        const Projection own = Project(cube, m, q);
        EXPECT_EQ(plain.closest, own.closest);
        EXPECT_EQ(plain.distance, own.distance);
      }
    }
  }
  // A query point that is not a number is at no distance of anything.
  Projection p;
  const ZelMeshCellCheck check = ZelMeshCheckCells(cube);
  EXPECT_FALSE(ZelMeshClosestPoint(cube, nullptr, {nan, 0, 0}, p.closest, p.distance, &check));
  EXPECT_FALSE(ZelMeshClosestPoint(cube, nullptr, {nan, 0, 0}, p.closest, p.distance));
}

TEST(MeshClosestPointTest, NoTrianglesOrEdgesFindsNothing) {
  const ZelHostMesh cases[] = {ZelHostMesh(), ZelMeshMakePoints({{0, 0, 0}, {1, 1, 1}}),
                               ZelMeshMakeTriangles({{0, 0, 0}}, {{0, 1, 2}})};
  const Zel4x4Matrix shear({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0});
  for (const ZelHostMesh& mesh : cases) {
    for (const Zel4x4Matrix* m : {static_cast<const Zel4x4Matrix*>(nullptr), &shear}) {
      const Projection p = Project(mesh, m, {0, 0, 0});
      EXPECT_FALSE(p.found);
      EXPECT_EQ(p.closest, ZelMathPoint(-1e9, -1e9, -1e9));
      EXPECT_EQ(p.distance, -1);
      std::vector<ZelMeshPointCandidate> candidates;
      EXPECT_FALSE(ZelMeshAppendClosestPoint(mesh, m, {0, 0, 0}, candidates));
      EXPECT_TRUE(candidates.empty());
    }
  }
}

TEST(MeshClosestPointTest, CandidatesOfSeveralBodiesSortNearestFirst) {
  const ZelHostMesh unit = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  const Zel4x4Matrix far = Zel4x4Matrix::Translation({10, 0, 0});
  const Zel4x4Matrix mirrored = Zel4x4Matrix::Scaling(-1, 1, 1) * Zel4x4Matrix::Translation({10, 0, 0});  // [9, 10]
  const ZelHostMesh wire = ZelMeshMakePolyline({{5, 3, 0}, {5, 3, 1}});
  const ZelMathPoint q(5, 0.5, 0.5);

  std::vector<ZelMeshPointCandidate> candidates;
  EXPECT_TRUE(ZelMeshAppendClosestPoint(unit, &far, q, candidates));       // 5 away
  EXPECT_TRUE(ZelMeshAppendClosestPoint(unit, &mirrored, q, candidates));  // 4 away
  EXPECT_FALSE(ZelMeshAppendClosestPoint(ZelHostMesh(), nullptr, q, candidates));
  EXPECT_TRUE(ZelMeshAppendClosestPoint(unit, nullptr, q, candidates));  // 4 away too
  EXPECT_TRUE(ZelMeshAppendClosestPoint(wire, nullptr, q, candidates));  // 2.5 away
  ASSERT_EQ(candidates.size(), 4u);

  ZelMeshSortCandidates(candidates);
  const ZelMathPoint order[] = {{5, 3, 0.5}, {9, 0.5, 0.5}, {1, 0.5, 0.5}, {10, 0.5, 0.5}};
  const double distances[] = {2.5, 4, 4, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(candidates[i].point, order[i])) << i;
    EXPECT_NEAR(candidates[i].distance, distances[i], 1e-12) << i;
  }
}

}  // namespace
