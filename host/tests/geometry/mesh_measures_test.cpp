/*
 * Checks the host mesh builders, then uses the meshes they build to check volume, area, edge
 * length and bounding box against values worked out by hand. The three measures return a status
 * and write their results through reference parameters; the box function instead grows a box
 * passed to it. Each takes an optional matrix, and null means the mesh is measured in its own
 * frame. Cases sit in local tables whose label is streamed into the failure message. Since a
 * failing measure must leave its outputs alone, tests assert success before they read any result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostMesh.h"

// GoogleTest finds this overload by argument-dependent lookup, so it stays at global scope instead
// of moving into the unnamed namespace below. Both Near and a failed EXPECT_EQ on points print
// through it.
static void PrintTo(const ZelMathPoint& p, std::ostream* os) {
  *os << '(' << p.GetX() << ", " << p.GetY() << ", " << p.GetZ() << ')';
}

namespace {

constexpr double kPi = std::numbers::pi;

::testing::AssertionResult Near(const ZelMathPoint& actual, const ZelMathPoint& expected, double tol = 1e-9) {
  // The bound is inclusive and applies to the straight-line distance, not to each coordinate. A
  // NaN distance compares false and so ends up as a failure.
  if (actual.DistanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tol << " of "
                                       << ::testing::PrintToString(expected);
}

// Preloaded into outputs before a call that should fail. The values must differ from anything a
// measure could plausibly write, or an unwanted write would go unnoticed.
const ZelMathPoint kSentinel(-123, 456, -789);
constexpr double kSentinelValue = -4242.0;

// ---------------------------------------------------------------- builders

// Every triangle of a convex solid faces away from its centre.
void ExpectOutward(const ZelHostMesh& mesh, const ZelMathPoint& centre) {
  // Indices are used unchecked here, so the mesh must hold only triangles that point at existing
  // vertices.
  for (const auto& t : mesh.triangles) {
    const ZelMathPoint &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &c = mesh.vertices[t[2]];
    // The cross product follows the corner order by the right-hand rule, so its direction reveals
    // the winding. The parentheses are needed because ^ binds more loosely than minus in C++.
    const ZelMathVector n = (b - a) ^ (c - a);
    const ZelMathPoint mid = (a + b + c) / 3.0;
    // Strictly greater than zero, so a triangle of zero area fails as well as one facing inwards.
    // For a convex solid the centre lies behind every face, which makes the sign of this product
    // decisive.
    EXPECT_GT(Dot(n, mid - centre), 0.0) << t[0] << ' ' << t[1] << ' ' << t[2];
  }
}

TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwards) {
  // The first corner is the higher one on every axis, so the builder has to sort them: the box
  // runs from (0, 1, 1) to (2, 3, 4), with its centre at (1, 2, 2.5).
  const ZelHostMesh box = ZelMeshMakeBox({2, 3, 4}, {0, 1, 1});  // corners in any order
  EXPECT_EQ(box.dimension, ZelMeshSolid);
  EXPECT_EQ(box.vertices.size(), 8u);
  EXPECT_EQ(box.triangles.size(), 12u);
  EXPECT_TRUE(ZelMeshIsValid(box));
  ExpectOutward(box, {1, 2, 2.5});

  const ZelHostMesh sphere = ZelMeshMakeSphere({1, -1, 2}, 3, 12, 6);
  EXPECT_EQ(sphere.dimension, ZelMeshSolid);
  // Six rings leave five inner parallels of 12 vertices each, plus one vertex at each pole: 62.
  EXPECT_EQ(sphere.vertices.size(), 12u * 5 + 2);
  // Each polar cap has 12 triangles and each of the four bands between parallels has 24, giving 24
  // + 96 = 120.
  EXPECT_EQ(sphere.triangles.size(), 2u * 12 * 5);
  EXPECT_TRUE(ZelMeshIsValid(sphere));
  ExpectOutward(sphere, {1, -1, 2});
  for (const ZelMathPoint& v : sphere.vertices) EXPECT_NEAR(v.DistanceTo({1, -1, 2}), 3, 1e-12);

  // Closed: every directed edge is matched by its reverse.
  for (const ZelHostMesh* mesh : {&box, &sphere}) {
    std::vector<std::pair<int, int>> directed;
    for (const auto& t : mesh->triangles)
      for (int k = 0; k < 3; ++k) directed.emplace_back(t[k], t[(k + 1) % 3]);
    // Requiring exactly one reverse catches both a hole, where the count is 0, and a doubled or
    // wrongly wound triangle, where it can be 2 or 0. The scan is quadratic, which is fine for the
    // 360 directed edges of the sphere.
    for (const auto& [from, to] : directed)
      EXPECT_EQ(std::count(directed.begin(), directed.end(), std::make_pair(to, from)), 1) << from << "->" << to;
  }
}

TEST(MeshBuilderTest, SheetWireAndPointsHaveTheirDimension) {
  const ZelHostMesh centred = ZelMeshMakeSquareSheet(2);
  EXPECT_EQ(centred.dimension, ZelMeshSurface);
  EXPECT_EQ(centred.vertices.front(), ZelMathPoint(-1, -1, 0));
  const ZelHostMesh corner = ZelMeshMakeSquareSheet(2, ZelMeshSheetPlacement::FromCorner);
  EXPECT_EQ(corner.vertices.front(), ZelMathPoint(0, 0, 0));
  // Crossing the two edges that leave the first corner gives the facing side of each triangle.
  for (const auto& t : corner.triangles) {
    const ZelMathVector n =
        (corner.vertices[t[1]] - corner.vertices[t[0]]) ^ (corner.vertices[t[2]] - corner.vertices[t[0]]);
    EXPECT_GT(n.GetZ(), 0.0);  // faces +Z
  }

  const std::vector<ZelMathPoint> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // An open line through n points has n - 1 edges; closing it adds one from the last point back to
  // the first. With just two points that edge would retrace the existing one, hence the single
  // edge expected below.
  EXPECT_EQ(ZelMeshMakePolyline(pts).edges.size(), 2u);
  EXPECT_EQ(ZelMeshMakePolyline(pts, true).edges.size(), 3u);
  EXPECT_EQ(ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}}, true).edges.size(), 1u);  // no doubled edge
  EXPECT_EQ(ZelMeshMakePolyline(pts).dimension, ZelMeshWire);
  EXPECT_EQ(ZelMeshMakePoints(pts).dimension, ZelMeshPoints);

  // Three vertices allow indices 0 to 2, so index 3 is the first one past the end. One such
  // triangle makes the whole mesh invalid, even beside a good one.
  const ZelHostMesh bad = ZelMeshMakeTriangles(pts, {{0, 1, 2}, {0, 1, 3}});
  EXPECT_FALSE(ZelMeshIsValid(bad));
  EXPECT_TRUE(ZelMeshIsValid(ZelMeshMakeTriangles(pts, {{0, 1, 2}})));
}

// ---------------------------------------------------------------- volume

TEST(MeshVolumeTest, BoxVolumeAndCentroidInItsFrameAndThroughMatrices) {
  const ZelHostMesh unit = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  // Products apply the left factor first: the cube is turned, then moved. Both steps are rigid, so
  // the volume stays 1.
  const Zel4x4Matrix turn = Zel4x4Matrix::Rotation({1, 2, 3}, 0.8, {5, 0, 0}) * Zel4x4Matrix::Translation({1, 1, 1});
  // This matrix has determinant -1, which flips the winding of the transformed triangles. The
  // measure must make up for that, since the mirrored cube is still expected to have volume +1.
  const Zel4x4Matrix mirror = Zel4x4Matrix::Scaling(-1, 1, 1);
  const Zel4x4Matrix stretch = Zel4x4Matrix::Scaling(2, 1, 1);
  // The cube at 1e6 guards precision: products of three raw coordinates come near 1e18, where
  // neighbouring doubles are 128 apart, so summing them directly could not meet the 1e-9
  // tolerance. The stretched box doubles from 2 * 1 * 4 = 8 to 16, and its centroid x goes from 2
  // to 4.
  struct Case {
    const char* what;
    ZelHostMesh mesh;
    const Zel4x4Matrix* m;
    double volume;
    ZelMathPoint centroid;
  } const cases[] = {
      {"unit cube", unit, nullptr, 1, {0.5, 0.5, 0.5}},
      {"box in its frame", ZelMeshMakeBox({1, 2, 3}, {3, 3, 7}), nullptr, 8, {2, 2.5, 5}},
      {"cube far from the origin",
       ZelMeshMakeBox({1e6, 1e6, 1e6}, {1e6 + 1, 1e6 + 1, 1e6 + 1}),
       nullptr,
       1,
       {1e6 + 0.5, 1e6 + 0.5, 1e6 + 0.5}},
      {"turned and moved cube", unit, &turn, 1, turn * ZelMathPoint(0.5, 0.5, 0.5)},
      {"mirrored cube keeps a positive volume", unit, &mirror, 1, {-0.5, 0.5, 0.5}},
      {"stretched box", ZelMeshMakeBox({1, 2, 3}, {3, 3, 7}), &stretch, 16, {4, 2.5, 5}},
  };
  for (const Case& c : cases) {
    double volume = 0;
    ZelMathPoint centroid;
    // ASSERT rather than EXPECT, because after a failure the outputs still hold their initial
    // values and the checks below would only add noise.
    ASSERT_EQ(ZelMeshVolume(c.mesh, c.m, volume, centroid), ZelMeshSucceeded) << c.what;
    EXPECT_NEAR(volume, c.volume, 1e-9) << c.what;
    EXPECT_TRUE(Near(centroid, c.centroid)) << c.what;
  }
}

TEST(MeshVolumeTest, InwardTrianglesGiveANegativeVolume) {
  ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {2, 2, 2});
  // Swapping two corners reverses the winding of each triangle. The sign of the volume therefore
  // reports the mesh's own orientation, unlike the mirroring matrix above, while the centroid
  // stays put because the sign cancels when the moment is divided by the volume.
  for (auto& t : cube.triangles) std::swap(t[1], t[2]);
  double volume = 0;
  ZelMathPoint centroid;
  ASSERT_EQ(ZelMeshVolume(cube, nullptr, volume, centroid), ZelMeshSucceeded);
  EXPECT_NEAR(volume, -8, 1e-12);
  EXPECT_TRUE(Near(centroid, {1, 1, 1}));
}

// The tessellation lies inside the sphere; its faces stray from it by at most
// the sag of a chord around a parallel plus that of a chord along a meridian,
// and a radius short by a relative e loses about 3e of the volume.
TEST(MeshVolumeTest, SphereVolumeConvergesWithinTheTessellationError) {
  // The lopsided pairs, 64 by 4 and 8 by 32, make one of the two sag terms dominate, so each is
  // tested apart from the other.
  struct Case {
    int segments, rings;
  } const cases[] = {{8, 4}, {16, 8}, {64, 4}, {8, 32}, {64, 32}, {256, 128}};
  const double radius = 2.5;
  const double exact = 4.0 / 3.0 * kPi * radius * radius * radius;
  // The sphere is built around the origin, which the rotation leaves in place, so the translation
  // alone decides the expected centroid (-3, 7, 2).
  const Zel4x4Matrix place = Zel4x4Matrix::Rotation({1, 0, 1}, 1.1) * Zel4x4Matrix::Translation({-3, 7, 2});
  for (const Case& c : cases) {
    const ZelHostMesh sphere = ZelMeshMakeSphere({0, 0, 0}, radius, c.segments, c.rings);
    // Relative to the radius. A chord around a parallel spans 2 pi / segments and one along a
    // meridian pi / rings, and each sag uses half its angle. For 8 by 4 both terms are about
    // 0.076, so the volume may fall short by up to about 46 percent; for 256 by 128 the limit is
    // about 0.05 percent.
    const double sag = (1 - std::cos(kPi / c.segments)) + (1 - std::cos(kPi / (2 * c.rings)));
    double volume = 0;
    ZelMathPoint centroid;
    ASSERT_EQ(ZelMeshVolume(sphere, &place, volume, centroid), ZelMeshSucceeded);
    const std::string what = std::to_string(c.segments) + " x " + std::to_string(c.rings);
    // The vertices lie on the sphere, so the solid is inscribed and its volume stays strictly
    // below the exact one.
    EXPECT_LT(volume, exact) << what;
    EXPECT_GT(volume, exact * (1 - 3 * sag)) << what;
    EXPECT_TRUE(Near(centroid, {-3, 7, 2}, 1e-9)) << what;
  }
}

// ---------------------------------------------------------------- area

TEST(MeshAreaTest, AreaAndCentroidThroughMatrices) {
  const ZelHostMesh centred = ZelMeshMakeSquareSheet(2);
  const ZelHostMesh corner = ZelMeshMakeSquareSheet(3, ZelMeshSheetPlacement::FromCorner);
  // Two triangles of areas 0.5 and 2: the mean of their centroids weighs 1 to 4.
  const ZelHostMesh uneven = ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, {12, 0, 0}, {10, 2, 0}},
                                                  {{0, 1, 2}, {3, 4, 5}});
  const Zel4x4Matrix stretchX = Zel4x4Matrix::Scaling(2, 1, 1);
  const Zel4x4Matrix stretchZ = Zel4x4Matrix::Scaling(1, 1, 5);  // across the sheet: no change
  // The y axis is sent to (1, 1, 0), so a point (x, y) lands on (x + y, y). The area is kept while
  // the centroid moves from (1.5, 1.5) to (3, 1.5).
  const Zel4x4Matrix shear({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 0, 0});
  // The order shows in the result: turning first takes the centroid to (1.5, 0, 1.5), and raising
  // it by 4 then gives z = 5.5.
  const Zel4x4Matrix tilt = Zel4x4Matrix::Rotation({1, 0, 0}, kPi / 2) * Zel4x4Matrix::Translation({0, 0, 4});
  struct Case {
    const char* what;
    const ZelHostMesh* mesh;
    const Zel4x4Matrix* m;
    double area;
    ZelMathPoint centroid;
  } const cases[] = {
      {"centred sheet", &centred, nullptr, 4, {0, 0, 0}},
      {"sheet from its corner", &corner, nullptr, 9, {1.5, 1.5, 0}},
      {"uneven triangles", &uneven, nullptr, 2.5, {8.6, 0.6, 0}},
      {"stretched along the sheet", &corner, &stretchX, 18, {3, 1.5, 0}},
      {"stretched across the sheet", &corner, &stretchZ, 9, {1.5, 1.5, 0}},
      {"sheared in its plane", &corner, &shear, 9, {3, 1.5, 0}},
      {"tilted upright and raised", &corner, &tilt, 9, {1.5, 0, 5.5}},
  };
  for (const Case& c : cases) {
    double area = 0;
    ZelMathPoint centroid;
    ASSERT_EQ(ZelMeshArea(*c.mesh, c.m, area, centroid), ZelMeshSucceeded) << c.what;
    EXPECT_NEAR(area, c.area, 1e-12) << c.what;
    EXPECT_TRUE(Near(centroid, c.centroid, 1e-12)) << c.what;
  }

  double area = 0;
  ZelMathPoint centroid;
  // A closed solid has its whole surface measured; by symmetry the area centroid of a box is its
  // centre.
  ASSERT_EQ(ZelMeshArea(ZelMeshMakeBox({0, 0, 0}, {1, 2, 3}), nullptr, area, centroid), ZelMeshSucceeded);
  EXPECT_NEAR(area, 2 * (2 + 3 + 6), 1e-12);
  EXPECT_TRUE(Near(centroid, {0.5, 1, 1.5}));
}

// ---------------------------------------------------------------- edge length

TEST(MeshEdgeLengthTest, LengthEndsAndCentroidThroughMatrices) {
  const ZelHostMesh bent = ZelMeshMakePolyline({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  const ZelHostMesh square = ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  // Stretching changes the weights as well as the positions. The segments become 6 and 4 long with
  // midpoints (3, 0) and (6, 2), so x = (18 + 24) / 10 = 4.2, not the 33 / 7 that comes from
  // transforming the original centroid.
  const Zel4x4Matrix stretch = Zel4x4Matrix::Scaling(2, 1, 1);
  const Zel4x4Matrix move = Zel4x4Matrix::Rotation({0, 0, 1}, kPi / 2) * Zel4x4Matrix::Translation({0, 0, 1});
  struct Case {
    const char* what;
    const ZelHostMesh* mesh;
    const Zel4x4Matrix* m;
    double length;
    // For a closed line the first and last points coincide, because the closing edge ends where
    // the first edge began.
    ZelMathPoint first, last, centroid;
  } const cases[] = {
      // Midpoints (1.5, 0) and (3, 2) weigh 3 and 4.
      {"bent wire", &bent, nullptr, 7, {0, 0, 0}, {3, 4, 0}, {16.5 / 7, 8.0 / 7, 0}},
      {"stretched bent wire", &bent, &stretch, 10, {0, 0, 0}, {6, 4, 0}, {4.2, 0.8, 0}},
      {"turned and raised bent wire", &bent, &move, 7, {0, 0, 1}, {-4, 3, 1}, {-8.0 / 7, 16.5 / 7, 1}},
      {"closed square", &square, nullptr, 4, {0, 0, 0}, {0, 0, 0}, {0.5, 0.5, 0}},
  };
  for (const Case& c : cases) {
    double length = 0;
    ZelMathPoint first, last, centroid;
    ASSERT_EQ(ZelMeshEdgeLength(*c.mesh, c.m, length, first, last, centroid), ZelMeshSucceeded) << c.what;
    EXPECT_NEAR(length, c.length, 1e-12) << c.what;
    EXPECT_TRUE(Near(first, c.first, 1e-12)) << c.what;
    EXPECT_TRUE(Near(last, c.last, 1e-12)) << c.what;
    EXPECT_TRUE(Near(centroid, c.centroid, 1e-12)) << c.what;
  }
}

// ---------------------------------------------------------------- failures

TEST(MeshMeasureFailureTest, FailingMeasuresLeaveTheirOutputsAlone) {
  const std::vector<ZelMathPoint> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const ZelHostMesh empty;
  const ZelHostMesh wire = ZelMeshMakePolyline(pts);
  const ZelHostMesh sheet = ZelMeshMakeSquareSheet(1);
  // Both triangles refer to missing vertices, so nothing usable is left and the expected status is
  // the one for no geometry, not the degenerate one.
  const ZelHostMesh outOfRange = ZelMeshMakeTriangles(pts, {{0, 1, 7}, {-1, 1, 2}});
  // Here an edge does exist but has length zero, which counts as degenerate. The collinear
  // triangle below is the same situation for area.
  const ZelHostMesh zeroWire = ZelMeshMakePolyline({{1, 1, 1}, {1, 1, 1}});
  const ZelHostMesh zeroArea = ZelMeshMakeTriangles({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {{0, 1, 2}});
  struct Case {
    const char* what;
    const ZelHostMesh* mesh;
    int volume, area, length;  // expected result of each measure
  } const cases[] = {
      {"empty body", &empty, ZelMeshNoGeometry, ZelMeshNoGeometry, ZelMeshNoGeometry},
      {"wire", &wire, ZelMeshNoGeometry, ZelMeshNoGeometry, ZelMeshSucceeded},
      {"open sheet encloses nothing", &sheet, ZelMeshDegenerate, ZelMeshSucceeded, ZelMeshNoGeometry},
      {"triangles out of range", &outOfRange, ZelMeshNoGeometry, ZelMeshNoGeometry, ZelMeshNoGeometry},
      {"zero-length wire", &zeroWire, ZelMeshNoGeometry, ZelMeshNoGeometry, ZelMeshDegenerate},
      {"flat triangle", &zeroArea, ZelMeshDegenerate, ZelMeshDegenerate, ZelMeshNoGeometry},
  };
  // Moving the mesh must not change the status. The unit sheet ends up at z = 3, where a cone from
  // the origin over it would have volume 1, yet an open sheet still has to be reported as
  // degenerate.
  const Zel4x4Matrix move = Zel4x4Matrix::Translation({1, 2, 3});
  for (const Case& c : cases) {
    // The cast gives both list elements the same type; a bare nullptr beside &move would stop the
    // list's element type from being deduced.
    for (const Zel4x4Matrix* m : {static_cast<const Zel4x4Matrix*>(nullptr), &move}) {
      double value = kSentinelValue;
      ZelMathPoint p1 = kSentinel, p2 = kSentinel, p3 = kSentinel;
      EXPECT_EQ(ZelMeshVolume(*c.mesh, m, value, p1), c.volume) << c.what;
      // Rows that expect success are skipped here, since a successful measure does overwrite its
      // outputs.
      if (c.volume != ZelMeshSucceeded) {
        EXPECT_EQ(value, kSentinelValue) << c.what;
        EXPECT_EQ(p1, kSentinel) << c.what;
      }
      // Reset so that each measure is judged on its own writes. The other two points need no reset
      // because only the edge length call receives them.
      value = kSentinelValue;
      p1 = kSentinel;
      EXPECT_EQ(ZelMeshArea(*c.mesh, m, value, p1), c.area) << c.what;
      if (c.area != ZelMeshSucceeded) {
        EXPECT_EQ(value, kSentinelValue) << c.what;
        EXPECT_EQ(p1, kSentinel) << c.what;
      }
      value = kSentinelValue;
      p1 = kSentinel;
      EXPECT_EQ(ZelMeshEdgeLength(*c.mesh, m, value, p1, p2, p3), c.length) << c.what;
      if (c.length != ZelMeshSucceeded) {
        EXPECT_EQ(value, kSentinelValue) << c.what;
        EXPECT_EQ(p1, kSentinel) << c.what;
        EXPECT_EQ(p2, kSentinel) << c.what;
        EXPECT_EQ(p3, kSentinel) << c.what;
      }
    }
  }
}

TEST(MeshMeasureFailureTest, OutOfRangeTrianglesAndEdgesAreIgnored) {
  ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  cube.triangles.push_back(std::array<int, 3>{0, 1, 99});
  // Placed at the front so that code taking its reference point from the first triangle has to
  // skip a bad one first.
  cube.triangles.insert(cube.triangles.begin(), std::array<int, 3>{-5, 1, 2});
  // The one usable edge sits between two bad ones, so the reported first and last points must come
  // from it and not from the ends of the list.
  cube.edges = {{0, 42}, {0, 1}, {-1, 0}};
  EXPECT_FALSE(ZelMeshIsValid(cube));

  double volume = 0, area = 0, length = 0;
  ZelMathPoint c, first, last;
  ASSERT_EQ(ZelMeshVolume(cube, nullptr, volume, c), ZelMeshSucceeded);
  EXPECT_NEAR(volume, 1, 1e-12);
  ASSERT_EQ(ZelMeshArea(cube, nullptr, area, c), ZelMeshSucceeded);
  EXPECT_NEAR(area, 6, 1e-12);
  ASSERT_EQ(ZelMeshEdgeLength(cube, nullptr, length, first, last, c), ZelMeshSucceeded);
  EXPECT_NEAR(length, 1, 1e-12);
  EXPECT_EQ(first, ZelMathPoint(0, 0, 0));
  EXPECT_EQ(last, ZelMathPoint(1, 0, 0));
  // The bad indices must not add points to the box either.
  ZelMathBox box;
  ZelMeshAddToBox(cube, nullptr, box);
  EXPECT_EQ(box.GetHigh(), ZelMathPoint(1, 1, 1));
}

// ---------------------------------------------------------------- box

TEST(MeshBoxTest, BoxesTheDrawnVerticesThroughTheMatrix) {
  ZelHostMesh cube = ZelMeshMakeBox({0, 0, 0}, {1, 1, 1});
  cube.vertices.push_back({50, 50, 50});  // used by nothing: not drawn
  // A 45 degree turn sends corner (1, 0) to (h, h), (0, 1) to (-h, h) and (1, 1) to (0, 2h), which
  // gives the x range -h to h and the y range 0 to 2h expected below.
  const double h = std::sqrt(0.5);
  const Zel4x4Matrix turn = Zel4x4Matrix::Rotation({0, 0, 1}, kPi / 4);
  const ZelHostMesh wire = ZelMeshMakePolyline({{0, 0, 0}, {2, -1, 3}});
  // Vertices of a points mesh count as drawn although no edge or triangle uses them, unlike the
  // stray vertex added to the cube.
  const ZelHostMesh points = ZelMeshMakePoints({{1, 1, 1}, {-1, 4, 0}});
  struct Case {
    const char* what;
    const ZelHostMesh* mesh;
    const Zel4x4Matrix* m;
    ZelMathPoint low, high;
  } const cases[] = {
      {"cube", &cube, nullptr, {0, 0, 0}, {1, 1, 1}},
      // The box of the turned corners, not the turned box of the corners.
      {"turned cube", &cube, &turn, {-h, 0, 0}, {h, 2 * h, 1}},
      {"wire", &wire, nullptr, {0, -1, 0}, {2, 0, 3}},
      {"isolated points", &points, nullptr, {-1, 1, 0}, {1, 4, 1}},
  };
  for (const Case& c : cases) {
    ZelMathBox box;
    ZelMeshAddToBox(*c.mesh, c.m, box);
    ASSERT_FALSE(box.IsEmpty()) << c.what;
    EXPECT_TRUE(Near(box.GetLow(), c.low, 1e-12)) << c.what;
    EXPECT_TRUE(Near(box.GetHigh(), c.high, 1e-12)) << c.what;
  }

  // Adds to what the box holds; a body that draws nothing adds nothing.
  ZelMathBox box({-2, 0.5, 0.5}, {-1, 0.6, 0.6});
  // The low x of -2 survives from the box already there, and the remaining limits come from the
  // cube. The stray vertex at 50 would show up in the high corner.
  ZelMeshAddToBox(cube, nullptr, box);
  EXPECT_EQ(box.GetLow(), ZelMathPoint(-2, 0, 0));
  EXPECT_EQ(box.GetHigh(), ZelMathPoint(1, 1, 1));
  ZelMathBox none;
  ZelMeshAddToBox(ZelHostMesh(), nullptr, none);
  // This mesh has a vertex but no triangle that uses it, so the box must stay empty even with a
  // matrix given.
  ZelMeshAddToBox(ZelMeshMakeTriangles({{1, 2, 3}}, {}), &turn, none);
  EXPECT_TRUE(none.IsEmpty());
}

}  // namespace
