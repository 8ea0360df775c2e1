// Projection of a point onto the shown geometry under a representation,
// through the representation's own matrix and the nested ones under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostPolyhedral.h"
#include "ZelHostVisualization.h"

namespace {

::testing::AssertionResult Near(const ZelMathPoint& a, const ZelMathPoint& b, double tol = 1e-12) {
  if (a.DistanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << ") vs ("
                                       << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
}

struct Hit {
  ZelMathPoint point;
  double distance;
};

std::vector<Hit> Project(ZelRep* rep, const ZelMathPoint& q) {
  ZelRepPointProjectionOperImpl op(rep);
  ZelRepIntersectionSet* set = nullptr;
  EXPECT_EQ(op.ProjectPoint(q, set), S_OK);
  std::vector<Hit> hits;
  if (!set) return hits;
  for (int more = set->Begin(); more; more = set->Next()) {
    Hit h{};
    EXPECT_EQ(set->GetPoint(h.point), S_OK);
    EXPECT_EQ(set->GetDistance(h.distance), S_OK);
    hits.push_back(h);
  }
  EXPECT_EQ(static_cast<int>(hits.size()), set->GetCount());
  delete set;
  return hits;
}

// part (own matrix: shift by 10 along X)
//   group (a quarter turn about Z, then up by 3) -- unit cube
//   far cube, hidden cube, points
// In the frame the part lies in, the cube spans [9, 10] x [0, 1] x [3, 4].
struct Part {
  ZelOmxSR<Zel3DBagRep> part{new Zel3DBagRep}, group{new Zel3DBagRep};
  ZelOmxSR<ZelRep> cube{new Zel3DRep}, far{new Zel3DRep}, hidden{new Zel3DRep}, points{new Zel3DRep};
  Part() {
    cube->SetGeometry(std::make_shared<const ZelHostMesh>(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1})));
    far->SetGeometry(std::make_shared<const ZelHostMesh>(ZelMeshMakeBox({0, 0, 100}, {1, 1, 101})));
    hidden->SetGeometry(std::make_shared<const ZelHostMesh>(ZelMeshMakeBox({0, 0, 8}, {1, 1, 9})));
    hidden->SetShown(false);
    points->SetGeometry(std::make_shared<const ZelHostMesh>(ZelMeshMakePoints({{9.5, 0.5, 10}})));
    part->SetMatrix(Zel4x4Matrix::Translation({10, 0, 0}));
    group->SetMatrix(Zel4x4Matrix::Rotation({0, 0, 1}, std::numbers::pi / 2) * Zel4x4Matrix::Translation({0, 0, 3}));
    part->AddChild(group.Get());
    group->AddChild(cube.Get());
    part->AddChild(far.Get());
    part->AddChild(hidden.Get());
    part->AddChild(points.Get());
  }
};

TEST(RepPointProjectionTest, ClosestPointsOnFacesThroughNestedMatricesNearestFirst) {
  Part p;
  struct Case {
    const char* what;
    ZelMathPoint q, nearest;
    double distance;
  } const cases[] = {
      {"above the top face", {9.5, 0.5, 10}, {9.5, 0.5, 4}, 6},
      {"beside a side face", {5, 0.25, 3.5}, {9, 0.25, 3.5}, 4},
      {"inside, nearest the bottom", {9.5, 0.5, 3.1}, {9.5, 0.5, 3}, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Hit> hits = Project(p.part.Get(), c.q);
    // The cube and the far cube: the hidden cube and the points are not projected onto.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(Near(hits[0].point, c.nearest, 1e-12));
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-12);
    EXPECT_GT(hits[1].distance, hits[0].distance);
    EXPECT_NEAR(hits[1].point.GetZ(), 100, 1e-12);  // the far cube's bottom, shifted along X only
    EXPECT_NEAR(hits[1].point.GetX(), std::min(std::max(c.q.GetX(), 10.0), 11.0), 1e-12);
  }
  // Projected onto the group alone, the part's own shift is not applied.
  const std::vector<Hit> inGroup = Project(p.group.Get(), {-0.5, 0.5, 10});
  ASSERT_EQ(inGroup.size(), 1u);
  EXPECT_TRUE(Near(inGroup[0].point, {-0.5, 0.5, 4}));
}

TEST(RepPointProjectionTest, NothingToProjectOntoGivesAnEmptySet) {
  Part p;
  p.group->SetShown(false);
  p.far->SetShown(false);
  EXPECT_TRUE(Project(p.part.Get(), {0, 0, 0}).empty());
  ZelOmxSR<ZelRep> bare(new Zel3DBagRep);
  EXPECT_TRUE(Project(bare.Get(), {0, 0, 0}).empty());

  ZelRepPointProjectionOperImpl none(nullptr);
  ZelRepIntersectionSet* set = reinterpret_cast<ZelRepIntersectionSet*>(1);
  EXPECT_EQ(none.ProjectPoint({0, 0, 0}, set), E_INVALIDARG);
  EXPECT_EQ(set, nullptr);
}

TEST(RepIntersectionSetTest, NoCurrentIntersectionBeforeBeginOrPastTheLast) {
  ZelRepIntersectionSet set({{{1, 2, 3}, 0.5}, {{4, 5, 6}, 2}});
  ZelMathPoint p(-1, -1, -1);
  double d = -1;
  EXPECT_EQ(set.GetPoint(p), E_FAIL);
  EXPECT_EQ(set.Next(), 0);
  EXPECT_EQ(set.Begin(), 1);
  EXPECT_EQ(set.GetPoint(p), S_OK);
  EXPECT_EQ(p, ZelMathPoint(1, 2, 3));
  EXPECT_EQ(set.Next(), 1);
  EXPECT_EQ(set.GetDistance(d), S_OK);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(set.Next(), 0);
  p = ZelMathPoint(-1, -1, -1);
  EXPECT_EQ(set.GetPoint(p), E_FAIL);
  EXPECT_EQ(p, ZelMathPoint(-1, -1, -1));
  ZelRepIntersectionSet empty({});
  EXPECT_EQ(empty.Begin(), 0);
  EXPECT_EQ(empty.GetPoint(p), E_FAIL);
}

}  // namespace
