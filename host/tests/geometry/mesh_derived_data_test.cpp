// What a body's queries keep from call to call must give, bit for bit, what
// the kernels give without it: on a table of bodies, through placements, from
// queries near and far, and after the body or its placement changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostMeshDerivedData.h"
#include "ZelHostVisualization.h"

namespace {

// Bit for bit, on purpose.
// NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const ZelMathPoint& a, const ZelMathPoint& b) {
  return Same(a.GetX(), b.GetX()) && Same(a.GetY(), b.GetY()) && Same(a.GetZ(), b.GetZ());
}

struct Body {
  std::string name;
  ZelHostMesh mesh;
};

// Bodies of every kind the kernels tell apart: solids, surfaces, a wire,
// triangles with edges, an unused vertex, far coordinates, coordinates beyond
// the range of a float, a corner that is not a number, and cells out of range.
std::vector<Body> Bodies() {
  std::vector<Body> bodies;
  bodies.push_back({"sphere", ZelMeshMakeSphere({1, 2, 3}, 10.0, 60, 31)});
  bodies.push_back({"box", ZelMeshMakeBox({-1, -2, -3}, {4, 5, 6})});
  bodies.push_back({"sheet", ZelMeshMakeSquareSheet(3.0)});
  bodies.push_back({"wire", ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 3}}, true)});
  ZelHostMesh far = ZelMeshMakeSphere({1e6, -2e6, 3e5}, 0.5, 40, 21);
  bodies.push_back({"far sphere", far});
  ZelHostMesh mixed = ZelMeshMakeSphere({0, 0, 0}, 2.0, 12, 7);
  mixed.edges = {{0, 5}, {7, 9}};
  bodies.push_back({"triangles and edges", mixed});
  ZelHostMesh lone = ZelMeshMakeSphere({0, 0, 0}, 1.0, 16, 9);
  lone.vertices.push_back({50, 50, 50});
  bodies.push_back({"unused vertex", lone});
  ZelHostMesh nan = ZelMeshMakeSphere({0, 0, 0}, 1.0, 16, 9);
  nan.vertices[5] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  bodies.push_back({"corner not a number", nan});
  // Boxes in single precision reach infinity: their blocks have no centre
  // to place on the tree's curve, and their triangles are answers all the same.
  bodies.push_back({"beyond the range of a float", ZelMeshMakeSphere({1e39, 0, 0}, 2e38, 16, 9)});
  ZelHostMesh broken = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  broken.triangles.push_back({0, 1, 99});
  bodies.push_back({"cell out of range", broken});
  // Equal distances from many triangles: the first in cell order wins.
  ZelHostMesh ties = ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}},
                                          {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}});
  bodies.push_back({"ties", ties});
  // Small triangles ever farther apart along a line: blocks whose places on
  // the tree's curve split off one at a time, and share one place far out.
  std::vector<ZelMathPoint> points;
  std::vector<std::array<int, 3>> cells;
  for (int k = 0; k < 400; ++k) {
    const double x = std::pow(1.2, k) - 1.0;
    const int first = static_cast<int>(points.size());
    points.insert(points.end(), {{x, 0, 0}, {x + 0.1, 0.05 * (k % 3), 0}, {x, 0.1, 0.02 * (k % 5)}});
    cells.push_back({first, first + 1, first + 2});
  }
  bodies.push_back({"spread ever wider", ZelMeshMakeTriangles(points, cells)});
  return bodies;
}

std::vector<Zel4x4Matrix> Placements() {
  // X stays, Y leans towards X: no similarity, so the vertices are mapped.
  const Zel4x4Matrix shear({1, 0, 0}, {0.5, 1, 0}, {0, 0, 1}, {1, 2, 3});
  return {Zel4x4Matrix(), Zel4x4Matrix::Rotation({1, 1, 0}, 0.7, {3, -1, 2}) * Zel4x4Matrix::Translation({30, 5, -2}),
          Zel4x4Matrix::Scaling(2.5) * Zel4x4Matrix::Translation({-4, 0, 1}), shear};
}

// Query points around and far from the body, and some right on it.
std::vector<ZelMathPoint> Queries(const ZelHostMesh& mesh) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  ZelMathBox box;
  ZelMeshAddToBox(mesh, nullptr, box);
  const ZelMathPoint centre = box.IsEmpty() ? ZelMathPoint() : box.GetLow() + (box.GetHigh() - box.GetLow()) * 0.5;
  const double size = box.IsEmpty() ? 1.0 : std::fmax(box.GetDiagonalLength(), 1e-3);
  std::vector<ZelMathPoint> queries;
  for (double reach : {0.1, 0.6, 2.0, 5.0})
    for (int k = 0; k < 12; ++k)
      queries.push_back(centre + ZelMathVector(unit(random), unit(random), unit(random)) * (reach * size));
  for (std::size_t k = 0; k < mesh.vertices.size() && k < 40; k += 7) queries.push_back(mesh.vertices[k]);
  return queries;
}

// Every kept answer of data against the kernels' for mesh as it is now.
void ExpectSameAsKernels(const ZelHostMesh& mesh, ZelMeshDerivedData& data, const std::string& name) {
  const ZelMeshCellCheck plain = ZelMeshCheckCells(mesh);
  const ZelMeshCellCheck& kept = data.GetCheck(mesh);
  EXPECT_EQ(kept.valid, plain.valid) << name;
  EXPECT_EQ(kept.everyVertexUsed, plain.everyVertexUsed) << name;

  // Twice each: computed, then kept.
  for (int round = 0; round < 2; ++round) {
    double a = -1, b = -1;
    ZelMathPoint ca, cb;
    EXPECT_EQ(data.Volume(mesh, a, ca), ZelMeshVolume(mesh, nullptr, b, cb)) << name;
    EXPECT_TRUE(Same(a, b) && Same(ca, cb)) << name << " volume";
    a = b = -1;
    EXPECT_EQ(data.Area(mesh, a, ca), ZelMeshArea(mesh, nullptr, b, cb)) << name;
    EXPECT_TRUE(Same(a, b) && Same(ca, cb)) << name << " area";
    ZelMathPoint fa, fb, la, lb;
    a = b = -1;
    EXPECT_EQ(data.EdgeLength(mesh, a, fa, la, ca), ZelMeshEdgeLength(mesh, nullptr, b, fb, lb, cb)) << name;
    EXPECT_TRUE(Same(a, b) && Same(ca, cb) && Same(fa, fb) && Same(la, lb)) << name << " length";
  }

  const std::vector<Zel4x4Matrix> placements = Placements();
  for (int round = 0; round < 2; ++round)
    for (std::size_t p = 0; p < placements.size(); ++p) {
      ZelMathBox kept, plainBox;
      data.AddToBox(mesh, &placements[p], kept);
      ZelMeshAddToBox(mesh, &placements[p], plainBox);
      EXPECT_TRUE(Same(kept.GetLow(), plainBox.GetLow()) && Same(kept.GetHigh(), plainBox.GetHigh()))
          << name << " box through placement " << p;
    }

  // The first query runs on the blocks, the second builds the tree, the
  // others start from the answer before.
  for (std::size_t p = 0; p < placements.size(); ++p)
    for (const ZelMathPoint& local : Queries(mesh)) {
      const ZelMathPoint q = placements[p].Apply(local);
      ZelMathPoint pa(7, 7, 7), pb(7, 7, 7);
      double da = -1, db = -1;
      const bool found = ZelMeshClosestPoint(mesh, &placements[p], q, pb, db);
      EXPECT_EQ(data.ClosestPoint(mesh, &placements[p], q, pa, da), found) << name;
      EXPECT_TRUE(Same(pa, pb) && Same(da, db)) << name << " closest point through placement " << p << " from "
                                                << q.GetX() << ' ' << q.GetY() << ' ' << q.GetZ();
    }
}

TEST(MeshDerivedDataTest, EveryKeptAnswerIsTheKernelsToTheBit) {
  for (const Body& body : Bodies()) {
    ZelMeshDerivedData data;
    ExpectSameAsKernels(body.mesh, data, body.name);
    if (body.name == "sphere") {
      EXPECT_TRUE(data.HasTree());
    }
  }
}

// The first closest point of a fresh body, asked after its box as the anchor
// asks it, starts from the runs of vertices boxed with the box: from every
// query, on bodies whose triangles do not come in fours, that span many runs,
// with a corner that is not a number, with extremes at +0 and -0, and with
// triangles listed in no order.
TEST(MeshDerivedDataTest, TheFirstQueryAfterTheBoxIsTheKernels) {
  std::vector<Body> bodies = Bodies();
  bodies.push_back({"odd sphere", ZelMeshMakeSphere({-3, 1, 2}, 5.0, 13, 8)});  // 182 triangles
  ZelHostMesh zeros =
      ZelMeshMakeTriangles({{0.0, 1, -0.0}, {-0.0, 2, 0.0}, {1, -0.0, 0.0}, {-1, 0.0, -0.0}, {0.0, -0.0, 1}},
                           {{0, 1, 2}, {2, 3, 4}, {4, 0, 3}});
  bodies.push_back({"signed zeros", zeros});
  ZelHostMesh nanFar = ZelMeshMakeSphere({0, 0, 0}, 3.0, 30, 16);
  nanFar.vertices[200] = {0, std::numeric_limits<double>::quiet_NaN(), 0};
  bodies.push_back({"a corner not a number among many runs", nanFar});
  // Near cells scattered among far ones, so that the cells let through come
  // alone among those passed over on their indices.
  ZelHostMesh shuffled = ZelMeshMakeSphere({2, 0, -1}, 4.0, 20, 11);
  std::shuffle(shuffled.triangles.begin(), shuffled.triangles.end(), std::mt19937(3));
  bodies.push_back({"a sphere whose triangles come in random order", shuffled});
  for (const Body& body : bodies)
    for (const Zel4x4Matrix& m : Placements())
      for (const ZelMathPoint& local : Queries(body.mesh)) {
        ZelMeshDerivedData data;
        ZelMathBox kept, plain;
        data.AddToBox(body.mesh, &m, kept);
        ZelMeshAddToBox(body.mesh, &m, plain);
        ASSERT_TRUE(Same(kept.GetLow(), plain.GetLow()) && Same(kept.GetHigh(), plain.GetHigh())) << body.name;
        const ZelMathPoint q = m.Apply(local);
        ZelMathPoint pa(7, 7, 7), pb(7, 7, 7);
        double da = -1, db = -1;
        const bool found = ZelMeshClosestPoint(body.mesh, &m, q, pb, db);
        ASSERT_EQ(data.ClosestPoint(body.mesh, &m, q, pa, da), found) << body.name;
        ASSERT_TRUE(Same(pa, pb) && Same(da, db)) << body.name << " from " << ::testing::PrintToString(q);
      }
}

TEST(MeshDerivedDataTest, AnEditedBodyIsWorkedOutAgain) {
  ZelHostMesh mesh = ZelMeshMakeSphere({0, 0, 0}, 3.0, 30, 16);
  ZelMeshDerivedData data;
  ExpectSameAsKernels(mesh, data, "before");
  // Grown in place: a cap of triangles far out, which the kept box, measure,
  // blocks and last answer knew nothing of.
  const int at = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {{20, 0, 0}, {20, 1, 0}, {20, 0, 1}});
  mesh.triangles.push_back({at, at + 1, at + 2});
  ExpectSameAsKernels(mesh, data, "grown");
  // Moved whole into new arrays (the old ones kept alive, so that the new
  // ones cannot take their place).
  std::vector<ZelMathPoint> moved(mesh.vertices);
  for (ZelMathPoint& v : moved) v = v + ZelMathVector(-5, 2, 1);
  mesh.vertices.swap(moved);
  ExpectSameAsKernels(mesh, data, "moved");
}

// Rays from around and far from the body, in random directions and aimed at
// its vertices (where the triangles that share a vertex are met at the same
// t), along the axes, and some lying in the plane of a triangle.
std::vector<std::pair<ZelMathPoint, ZelMathVector>> Rays(const ZelHostMesh& mesh) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<std::pair<ZelMathPoint, ZelMathVector>> rays;
  const std::vector<ZelMathPoint> origins = Queries(mesh);
  for (std::size_t k = 0; k < origins.size(); ++k) {
    const ZelMathPoint& o = origins[k];
    rays.emplace_back(o, ZelMathVector(unit(random), unit(random), unit(random)));
    if (!mesh.vertices.empty()) rays.emplace_back(o, mesh.vertices[(k * 13) % mesh.vertices.size()] - o);
    rays.emplace_back(o, ZelMathVector(0, 0, k % 2 ? 1.0 : -1.0));
  }
  for (std::size_t k = 0; k < mesh.triangles.size() && k < 30; k += 3) {
    const auto& t = mesh.triangles[k];
    const int n = static_cast<int>(mesh.vertices.size());
    if (t[0] < 0 || t[0] >= n || t[1] < 0 || t[1] >= n) continue;
    const ZelMathPoint &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]];
    rays.emplace_back(a + (a - b), b - a);  // along an edge, in the triangle's plane
  }
  return rays;
}

// The pick index a body keeps casts every ray as the plain cast does, to the
// bit: triangle, t and point, the lowest triangle index among equal t. It is
// the index its closest point queries use, so that they need not build one.
TEST(MeshDerivedDataTest, RayCastsThroughTheKeptIndexAreThePlainCasts) {
  std::vector<Body> bodies = Bodies();
  // The same triangle listed twice, far apart in cell order (in different
  // blocks): the first one listed is the one met.
  ZelHostMesh twice = ZelMeshMakeSphere({0, 0, 0}, 2.0, 12, 7);
  twice.triangles.insert(twice.triangles.begin() + 3, twice.triangles[40]);
  bodies.push_back({"a triangle listed twice", twice});
  ZelHostMesh shuffled = ZelMeshMakeSphere({2, 0, -1}, 4.0, 20, 11);
  std::shuffle(shuffled.triangles.begin(), shuffled.triangles.end(), std::mt19937(5));
  bodies.push_back({"a sphere whose triangles come in random order", shuffled});
  int hits = 0;
  for (const Body& body : bodies) {
    ZelMeshDerivedData data;
    const ZelMeshBVH& index = data.GetPickIndex(body.mesh);
    for (const auto& [origin, direction] : Rays(body.mesh))
      for (const double tMax : {std::numeric_limits<double>::infinity(), 3.0}) {
        ZelMeshRayHit a, b;
        a.t = b.t = -1;
        const bool found = ZelMeshCastRay(body.mesh, origin, direction, b, tMax);
        ASSERT_EQ(index.CastRay(body.mesh, origin, direction, a, tMax), found)
            << body.name << " from " << ::testing::PrintToString(origin);
        ASSERT_TRUE(Same(a.t, b.t) && a.triangle == b.triangle && Same(a.point, b.point))
            << body.name << " from " << ::testing::PrintToString(origin) << ": " << a.triangle << " " << b.triangle;
        hits += found ? 1 : 0;
      }
    if (body.name == "sphere") {
      EXPECT_TRUE(data.HasTree());
      // The first closest point query uses the index the pick made.
      ZelMathPoint pa, pb;
      double da = -1, db = -1;
      ASSERT_TRUE(data.ClosestPoint(body.mesh, nullptr, {30, 1, 2}, pa, da));
      ASSERT_TRUE(ZelMeshClosestPoint(body.mesh, nullptr, {30, 1, 2}, pb, db));
      EXPECT_TRUE(Same(pa, pb) && Same(da, db));
      EXPECT_EQ(&data.GetBlocks(), &index.GetBlocks());
    }
  }
  EXPECT_GT(hits, 300);  // the rays were aimed to meet the bodies often
}

// Casts the plain way must agree with each triangle tried alone, nearest
// first: a table of rays on two squares, with their known hits.
TEST(MeshDerivedDataTest, ThePlainCastMeetsTheNearestTriangleLowestIndexFirst) {
  // Two squares of two triangles each, one above the other, and a copy of
  // the upper one listed last: a ray down meets the upper one first.
  const ZelHostMesh squares =
      ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
                           {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}, {6, 5, 4}}, ZelMeshSurface);
  struct Case {
    ZelMathPoint origin;
    ZelMathVector direction;
    double tMax;
    int triangle;  // -1: none
    double t;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{0.7, 0.2, 5}, {0, 0, -1}, inf, 2, 4.0},  // the upper square, not its copy listed later
      {{0.7, 0.2, 5}, {0, 0, -1}, 3.5, -1, 0},   // not as far as it
      {{0.7, 0.2, 0.5}, {0, 0, -2}, inf, 0, 0.25}, {{0.7, 0.2, 0.5}, {0, 0, 2}, inf, 2, 0.25},
      {{0.5, 0.5, 5}, {0, 0, -1}, inf, 2, 4.0},  // on the diagonal two triangles share: the lower index
      {{0.2, 0.7, 5}, {0, 0, -1}, inf, 3, 4.0},    {{2, 2, 5}, {0, 0, -1}, inf, -1, 0},  // beside them
      {{0.5, 0.5, 5}, {0, 0, 0}, inf, -1, 0},                                            // no direction
      {{0.5, 0.5, 5}, {0, 0, -1}, -1, -1, 0},                                            // a limit below 0
      {{0.5, inf, 5}, {0, 0, -1}, inf, -1, 0},                                           // an origin that is not finite
      {{-1, 0.5, 0}, {1, 0, 0}, inf, -1, 0},  // in the plane of the lower square
  };
  ZelMeshDerivedData data;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.origin));
    ZelMeshRayHit hit, indexed;
    hit.t = indexed.t = -1;
    const bool found = ZelMeshCastRay(squares, c.origin, c.direction, hit, c.tMax);
    EXPECT_EQ(data.GetPickIndex(squares).CastRay(squares, c.origin, c.direction, indexed, c.tMax), found);
    ASSERT_EQ(found, c.triangle >= 0);
    if (!found) {
      EXPECT_EQ(hit.t, -1);  // untouched
      continue;
    }
    EXPECT_EQ(hit.triangle, c.triangle);
    EXPECT_EQ(indexed.triangle, c.triangle);
    EXPECT_DOUBLE_EQ(hit.t, c.t);
    EXPECT_TRUE(Same(hit.point, c.origin + c.direction * hit.t));
  }
}

// A face in the plane of two axes has a box of no thickness, which the ray
// enters at the t of the face, worked out another way than the exact test's:
// neither may round the face away. Rays from awkward points onto the faces
// of boxes, each aimed well inside a face.
TEST(MeshDerivedDataTest, RaysOntoFacesAlongTheAxesMeetThem) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int rays = 0;
  for (int b = 0; b < 8; ++b) {
    // Corners that are floats: the boxes kept in floats are then no thicker
    // than the faces.
    const auto f = [](double v) { return double(static_cast<float>(v)); };
    const ZelMathPoint low(f(-3.1 + unit(random)), f(0.3 * unit(random) - 0.7), f(1e3 * unit(random)));
    const ZelMathPoint high(f(low.GetX() + 0.1 + unit(random)), f(low.GetY() + 0.3 + 2 * unit(random)),
                            f(low.GetZ() + 0.7 + unit(random)));
    const ZelHostMesh box = ZelMeshMakeBox(low, high);
    ZelMeshDerivedData data;
    for (int k = 0; k < 60; ++k) {
      // A point well inside one of the six faces, and an origin off that face.
      const int axis = k % 3;
      const bool upper = (k / 3) % 2 == 1;
      double target[3], from[3];
      const double lows[3] = {low.GetX(), low.GetY(), low.GetZ()}, highs[3] = {high.GetX(), high.GetY(), high.GetZ()};
      for (int a = 0; a < 3; ++a) {
        target[a] = lows[a] + (0.1 + 0.8 * unit(random)) * (highs[a] - lows[a]);
        from[a] = target[a] + (unit(random) - 0.5) * 3.0;
      }
      target[axis] = upper ? highs[axis] : lows[axis];
      from[axis] = upper ? highs[axis] + 0.1 + 7 * unit(random) : lows[axis] - 0.1 - 7 * unit(random);
      const ZelMathPoint origin(from[0], from[1], from[2]);
      const ZelMathVector direction = ZelMathPoint(target[0], target[1], target[2]) - origin;
      ZelMeshRayHit plain, indexed;
      ASSERT_TRUE(ZelMeshCastRay(box, origin, direction, plain)) << b << ' ' << k;
      ASSERT_TRUE(data.GetPickIndex(box).CastRay(box, origin, direction, indexed)) << b << ' ' << k;
      EXPECT_TRUE(Same(plain.t, indexed.t) && plain.triangle == indexed.triangle);
      EXPECT_NEAR(plain.t, 1.0, 1e-12);
      ++rays;
    }
  }
  EXPECT_EQ(rays, 480);
}

// Closest points from sources all round a large curved body, near and far,
// through the frames of the tree's nodes: each the plain search's, to the bit.
TEST(MeshDerivedDataTest, ClosestPointsFromSpreadSourcesAreTheKernels) {
  std::vector<Body> bodies;
  bodies.push_back({"sphere", ZelMeshMakeSphere({1, -2, 3}, 10.0, 60, 31)});
  // A lumpy sphere: neighbouring blocks turned apart.
  ZelHostMesh lumpy = ZelMeshMakeSphere({0, 0, 0}, 5.0, 50, 26);
  std::mt19937 random(2);
  std::uniform_real_distribution<double> bump(-0.3, 0.3);
  for (ZelMathPoint& v : lumpy.vertices) v = v + ZelMathVector(bump(random), bump(random), bump(random));
  bodies.push_back({"lumpy sphere", lumpy});
  bodies.push_back({"box", ZelMeshMakeBox({-1, -2, -3}, {4, 5, 6})});
  for (const Body& body : bodies) {
    ZelMeshDerivedData data;
    data.GetPickIndex(body.mesh);
    for (int i = 0; i < 40; ++i) {
      const double z = 1.0 - (2.0 * i + 1.0) / 40.0, r = std::sqrt(1.0 - z * z), turn = 2.39996323 * i;
      const ZelMathVector direction(r * std::cos(turn), r * std::sin(turn), z);
      for (const double distance : {0.5, 6.0, 11.0, 40.0, 1000.0}) {
        const ZelMathPoint q = ZelMathPoint(1, -2, 3) + direction * distance;
        ZelMathPoint pa(7, 7, 7), pb(7, 7, 7);
        double da = -1, db = -1;
        ASSERT_TRUE(ZelMeshClosestPoint(body.mesh, nullptr, q, pb, db));
        ASSERT_TRUE(data.ClosestPoint(body.mesh, nullptr, q, pa, da));
        ASSERT_TRUE(Same(pa, pb) && Same(da, db)) << body.name << " from " << ::testing::PrintToString(q);
        int hint = -1;  // and from no hint, as the first query after a pick starts
        ASSERT_TRUE(data.GetBlocks().ClosestPoint(body.mesh, q, hint, pa, da));
        ASSERT_TRUE(Same(pa, pb) && Same(std::sqrt(da), db)) << body.name;
      }
    }
  }
}

// Through a representation: its box through a placement that changes, and
// its body set again.
TEST(MeshDerivedDataTest, RepresentationAnswersFollowPlacementAndBody) {
  auto mesh = std::make_shared<ZelHostMesh>(ZelMeshMakeSphere({0, 0, 0}, 4.0, 40, 21));
  ZelOmxSR<Zel3DBagRep> rep(new Zel3DBagRep);
  rep->SetGeometry(mesh);
  const auto box = [&](const Zel4x4Matrix& m) {
    ZelSupport support(100, 100, ZelSupport::OffScreen);
    ZelMathTransformation transformation;
    transformation.Set(m);
    Zel3DBoundingBoxRender render(support, transformation, 1, true);
    rep->Draw(render, 1);
    ZelMathPoint low, high;
    render.GetBoundingBox(low, high);
    ZelMathBox plain;
    ZelMeshAddToBox(*mesh, &m, plain);
    return Same(low, plain.GetLow()) && Same(high, plain.GetHigh());
  };
  for (const Zel4x4Matrix& m : Placements()) {
    EXPECT_TRUE(box(m));
    EXPECT_TRUE(box(m));  // kept
  }
  const std::shared_ptr<ZelMeshDerivedData> before = rep->GetGeometryData();
  // Rewritten in place and set again, as an edit does: the representation
  // starts afresh.
  for (ZelMathPoint& v : mesh->vertices) v = v + ZelMathVector(0, 0, 10);
  rep->SetGeometry(mesh);
  EXPECT_NE(rep->GetGeometryData(), before);
  for (const Zel4x4Matrix& m : Placements()) EXPECT_TRUE(box(m));
  ZelMathPoint a, b;
  double da = 0, db = 0;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(rep->GetGeometryData()->ClosestPoint(*mesh, nullptr, {9, 1, 20.0 + k}, a, da));
    ASSERT_TRUE(ZelMeshClosestPoint(*mesh, nullptr, {9, 1, 20.0 + k}, b, db));
    EXPECT_TRUE(Same(a, b) && Same(da, db));
  }
  EXPECT_LT(rep->GetGeometryData()->GetByteCount(),
            mesh->vertices.size() * sizeof(ZelMathPoint) + mesh->triangles.size() * sizeof(mesh->triangles[0]));
  // A pick uses the same index: nothing more is kept.
  const std::size_t kept = rep->GetGeometryData()->GetByteCount();
  ASSERT_NE(rep->GetGeometryBVH(), nullptr);
  EXPECT_EQ(&rep->GetGeometryBVH()->GetBlocks(), &rep->GetGeometryData()->GetBlocks());
  EXPECT_EQ(rep->GetGeometryData()->GetByteCount(), kept);
}

}  // namespace
