#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "ZelHostFloatBounds.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostVisualization.h"

namespace {

// The nearest hit by trying every triangle on its own: what the tree must
// agree with.
class BruteForce {
 public:
  explicit BruteForce(const ZelHostMesh& mesh) {
    for (const auto& triangle : mesh.triangles) _single.push_back(ZelMeshMakeTriangles(mesh.vertices, {triangle}));
    for (const ZelHostMesh& one : _single) _trees.emplace_back(one);
  }
  bool Hit(const ZelMathPoint& o, const ZelMathVector& d, double& best) const {
    bool found = false;
    for (std::size_t i = 0; i < _single.size(); ++i) {
      ZelMeshRayHit hit;
      if (_trees[i].CastRay(_single[i], o, d, hit) && (!found || hit.t < best)) {
        best = hit.t;
        found = true;
      }
    }
    return found;
  }

 private:
  std::deque<ZelHostMesh> _single;  // stays in place: each tree knows its body by address
  std::vector<ZelMeshBVH> _trees;
};

TEST(MeshBVHTest, RayThroughBoxHitsTheNearFaceAtKnownPoint) {
  const ZelHostMesh box = ZelMeshMakeBox({-1, -1, -1}, {1, 1, 1});
  ZelMeshBVH bvh(box);
  EXPECT_EQ(bvh.GetTriangleCount(), 12u);

  struct Case {
    ZelMathPoint origin;
    ZelMathVector direction;
    bool hits;
    ZelMathPoint point;
    double t;
  };
  const Case cases[] = {
      {{0.25, 0.5, 10}, {0, 0, -1}, true, {0.25, 0.5, 1}, 9.0},  // down the sight onto the top face
      {{0.25, 0.5, 10}, {0, 0, -2}, true, {0.25, 0.5, 1}, 4.5},  // t counts in direction lengths
      {{-5, 0.3, 0.2}, {1, 0, 0}, true, {-1, 0.3, 0.2}, 4.0},    // from the side
      {{0, 0, 0}, {0, 1, 0}, true, {0, 1, 0}, 1.0},              // from inside: the face behind counts
      {{0.25, 0.5, 10}, {0, 0, 1}, false, {}, 0.0},              // away from the box
      {{3, 3, 10}, {0, 0, -1}, false, {}, 0.0},                  // beside it
      {{0, 0, 10}, {0, 0, 0}, false, {}, 0.0},                   // no direction
  };
  for (const Case& c : cases) {
    ZelMeshRayHit hit;
    hit.t = -1;
    ASSERT_EQ(bvh.CastRay(box, c.origin, c.direction, hit), c.hits) << c.origin.GetX() << ' ' << c.origin.GetZ();
    if (!c.hits) {
      EXPECT_EQ(hit.t, -1);  // untouched
      continue;
    }
    EXPECT_NEAR(hit.t, c.t, 1e-12);
    EXPECT_NEAR(hit.point.DistanceTo(c.point), 0.0, 1e-12);
    EXPECT_GE(hit.triangle, 0);
  }
}

TEST(MeshBVHTest, NearestHitLimitedByTMax) {
  const ZelHostMesh box = ZelMeshMakeBox({-1, -1, -1}, {1, 1, 1});
  ZelMeshBVH bvh(box);
  ZelMeshRayHit hit;
  EXPECT_FALSE(bvh.CastRay(box, {0, 0, 10}, {0, 0, -1}, hit, 8.5));
  EXPECT_TRUE(bvh.CastRay(box, {0, 0, 10}, {0, 0, -1}, hit, 9.5));
  EXPECT_NEAR(hit.t, 9.0, 1e-12);
}

TEST(MeshBVHTest, AgreesWithEveryTriangleTriedOnManyRays) {
  const ZelHostMesh sphere = ZelMeshMakeSphere({1, 2, 3}, 2.0, 32, 16);
  ZelMeshBVH bvh(sphere);
  EXPECT_GT(bvh.GetNodeCount(), 1u);
  const BruteForce brute(sphere);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-3.0, 3.0);
  int hits = 0;
  for (int i = 0; i < 200; ++i) {
    const ZelMathPoint origin(1 + spread(random), 2 + spread(random), 10);
    const ZelMathVector direction(0.1 * spread(random), 0.1 * spread(random), -1);
    double expected = 0.0;
    const bool expectHit = brute.Hit(origin, direction, expected);
    ZelMeshRayHit hit;
    ASSERT_EQ(bvh.CastRay(sphere, origin, direction, hit), expectHit) << i;
    if (!expectHit) continue;
    ++hits;
    EXPECT_NEAR(hit.t, expected, 1e-9) << i;
    EXPECT_NEAR(hit.point.DistanceTo({1, 2, 3}), 2.0, 0.05);  // on the (faceted) sphere
  }
  EXPECT_GT(hits, 50);  // the rays were aimed to meet it often
}

TEST(MeshBVHTest, BodiesWithoutTrianglesOrWithBadCellsAreLeftOut) {
  const ZelHostMesh wire = ZelMeshMakePolyline({{0, 0, 0}, {1, 0, 0}});
  ZelMeshBVH none(wire);
  ZelMeshRayHit hit;
  EXPECT_FALSE(none.CastRay(wire, {0.5, 0, 5}, {0, 0, -1}, hit));

  // One triangle names a vertex that does not exist: the other still counts.
  const ZelHostMesh broken =
      ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 7}, {0, 1, 2}}, ZelMeshSurface);
  ZelMeshBVH bvh(broken);
  EXPECT_EQ(bvh.GetTriangleCount(), 1u);
  ASSERT_TRUE(bvh.CastRay(broken, {0.2, 0.2, 1}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.triangle, 1);

  // A tree answers only for the body it was built for.
  const ZelHostMesh other = broken;  // NOLINT(performance-unnecessary-copy-initialization): another body, alike
  EXPECT_FALSE(bvh.CastRay(other, {0.2, 0.2, 1}, {0, 0, -1}, hit));
}

TEST(MeshBVHTest, RepresentationRenewsItsTreeWhenTheBodyIsSetAgain) {
  auto* rep = new Zel3DRep;
  EXPECT_EQ(rep->GetGeometryBVH(), nullptr);
  auto mesh = std::make_shared<ZelHostMesh>(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1}));
  rep->SetGeometry(mesh);
  const ZelMeshBVH* first = rep->GetGeometryBVH();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rep->GetGeometryBVH(), first);  // kept
  ZelMeshRayHit hit;
  EXPECT_FALSE(first->CastRay(*mesh, {5.5, 0.5, 5}, {0, 0, -1}, hit));

  // The scene edits the body (another box beside it) and sets it again.
  *mesh = ZelMeshMakeBox({5, 0, 0}, {6, 1, 1});
  rep->SetGeometry(mesh);
  const ZelMeshBVH* renewed = rep->GetGeometryBVH();
  ASSERT_NE(renewed, nullptr);
  ASSERT_TRUE(renewed->CastRay(*mesh, {5.5, 0.5, 5}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.point.GetZ(), 1.0, 1e-12);

  // A body grown in place, without being set again, is caught by its counts.
  const std::size_t before = renewed->GetTriangleCount();
  mesh->vertices.push_back({20, 0, 0});
  mesh->vertices.push_back({21, 0, 0});
  mesh->vertices.push_back({20, 1, 0});
  const int n = static_cast<int>(mesh->vertices.size());
  mesh->triangles.push_back({n - 3, n - 2, n - 1});
  EXPECT_EQ(rep->GetGeometryBVH()->GetTriangleCount(), before + 1);
  rep->Release();
}

}  // namespace

// Boxes in floats hold the doubles they were made from: each bound is the
// float next to the double on its side, as std::nextafter steps, at zero of
// either sign, subnormals, the largest finite floats and beyond them.
TEST(FloatBoundsTest, BoundsAreTheNearestFloatsOnEachSide) {
  constexpr float fmax = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (const float f : {0.0f, -0.0f, tiny, -tiny, 1.0f, -1.0f, 1.5e-38f, -1.5e-38f, fmax, -fmax, 3.25f, -7e20f}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(ZelNextFloat(f, true), std::nextafter(f, inf));
    EXPECT_EQ(ZelNextFloat(f, false), std::nextafter(f, -inf));
  }
  const double values[] = {0.1, -0.1, 1e-45, -1e-45, 1e39, -1e39, 3.0, 1.0 / 3.0, -2.0 / 3.0, 1e-300};
  for (const double v : values) {
    SCOPED_TRACE(v);
    const float low = ZelFloatDown(v), high = ZelFloatUp(v);
    EXPECT_LE(low, v);
    EXPECT_GE(high, v);
    EXPECT_GT(std::nextafter(low, inf), v) << "the float below is the nearest";
    EXPECT_LT(std::nextafter(high, -inf), v) << "the float above is the nearest";
  }
  EXPECT_TRUE(std::signbit(ZelNextFloat(-tiny, true))) << "up from the negative subnormal is -0";
  EXPECT_EQ(ZelNextFloat(inf, false), fmax);
  EXPECT_EQ(ZelNextFloat(-inf, true), -fmax);
  EXPECT_EQ(ZelFloatUp(3.0), 3.0f);  // exact values stay
  EXPECT_EQ(ZelFloatDown(-0.5), -0.5f);
  EXPECT_TRUE(std::isnan(ZelFloatUp(std::nan(""))));
}
