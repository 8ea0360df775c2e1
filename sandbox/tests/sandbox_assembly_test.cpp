// A generated assembly read from its scene file builds the tree that the
// same assembly built straight into a host scene has: the same products and
// occurrences under the same fathers, the same placements and bodies to the
// bit, and so the same picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxAssembly.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxWorld.h"

namespace {

std::string Names(ZelPathElement* raw) {
  ZelOmxSR<ZelPathElement> path;
  path.Reset(raw);
  std::string text;
  for (int i = 0; path && i < path->GetSize(); ++i) {
    if (i) text += '/';
    text += ZelSysDynamicCast(ZelHostSceneObject, (*path.Get())[i])->GetName();
  }
  return text;
}

// The names down a picked path and the point hit, every bit of it; empty for no hit.
std::string Picked(ZelPathElement* raw) {
  if (!raw) return {};
  ZelOmxSR<ZelBaseUnknown> record(raw->SearchObject(ZelGraphicElementIntersection::ClassName()));
  const ZelMathPoint& p = static_cast<ZelGraphicElementIntersection*>(record.Get())->GetPoint();
  char point[96];
  std::snprintf(point, sizeof point, " at %a %a %a", p.GetX(), p.GetY(), p.GetZ());
  return Names(raw) + point;
}

bool SameMatrix(ZelRep* a, ZelRep* b) {
  const Zel4x4Matrix* m = static_cast<Zel3DBagRep*>(a)->GetMatrix();
  const Zel4x4Matrix* n = static_cast<Zel3DBagRep*>(b)->GetMatrix();
  if (!m || !n) return m == n;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m->GetCoef(r, c) != n->GetCoef(r, c)) return false;
  return true;
}

bool SameBody(const ZelHostMesh& a, const ZelHostMesh& b) {
  if (a.vertices.size() != b.vertices.size() || a.triangles != b.triangles || a.dimension != b.dimension) return false;
  for (std::size_t i = 0; i < a.vertices.size(); ++i)
    if (a.vertices[i].GetX() != b.vertices[i].GetX() || a.vertices[i].GetY() != b.vertices[i].GetY() ||
        a.vertices[i].GetZ() != b.vertices[i].GetZ())
      return false;
  return true;
}

TEST(SandboxAssemblyTest, TheSceneFileBuildsTheTreeThatTheAssemblyBuildsStraight) {
  const ZelSandboxAssembly assembly(150, 12);
  ZelSandboxScene read;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(assembly.SceneFile(), "assembly.json", read, error)) << error;
  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(read, error)) << error;
  ZelHostScene straight;
  ASSERT_TRUE(assembly.Build(straight, error)) << error;
  ZelHostScene& fromFile = world.Scene();

  // Four levels of products above each occurrence, every one placed alike.
  ASSERT_GE(assembly.Branching(), 2);
  int placedProducts = 0;
  for (int g = 0; g < assembly.Occurrences(); ++g) {
    const std::string name = ZelSandboxAssembly::OccurrenceName(g);
    SCOPED_TRACE(name);
    const std::string path = Names(fromFile.MakePathElement(name.c_str()));
    EXPECT_EQ(path, Names(straight.MakePathElement(name.c_str())));
    EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 4);
    EXPECT_TRUE(SameMatrix(fromFile.GetRep(name.c_str()), straight.GetRep(name.c_str())));
    // Its sub-assembly (the level above) is placed alike too.
    const std::string above = path.substr(0, path.rfind('/')), product = above.substr(above.rfind('/') + 1);
    EXPECT_TRUE(SameMatrix(fromFile.GetRep(product.c_str()), straight.GetRep(product.c_str())));
    placedProducts += static_cast<Zel3DBagRep*>(straight.GetRep(product.c_str()))->GetMatrix() ? 1 : 0;
  }
  EXPECT_EQ(placedProducts, assembly.Occurrences());
  EXPECT_EQ(fromFile.GetRep("O150"), nullptr);
  EXPECT_EQ(straight.GetRep("O150"), nullptr);
  for (int r = 0; r < assembly.References(); ++r) {
    const std::string body = ZelSandboxAssembly::BodyName(r);
    SCOPED_TRACE(body);
    ASSERT_NE(straight.GetRep(body.c_str()), nullptr);
    ASSERT_NE(fromFile.GetRep(body.c_str()), nullptr);
    EXPECT_GT(straight.GetRep(body.c_str())->GetGeometry()->triangles.size(), 0u);
    EXPECT_TRUE(SameBody(*fromFile.GetRep(body.c_str())->GetGeometry(), *straight.GetRep(body.c_str())->GetGeometry()));
  }

  // Picks over the viewer hit the same occurrence's body at the same point.
  int hits = 0;
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 12; ++j) {
      const double x = (i + 0.3) * ZelSandboxAssembly::ViewerWidth() / 16;
      const double y = (j + 0.3) * ZelSandboxAssembly::ViewerHeight() / 12;
      const std::string a = Picked(fromFile.Pick(x, y)), b = Picked(straight.Pick(x, y));
      EXPECT_EQ(a, b);
      hits += a.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(hits, 16 * 12 / 8);
}

}  // namespace
