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
}

}  // namespace
