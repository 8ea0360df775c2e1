#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostVisualization.h"

namespace {

::testing::AssertionResult Near(const ZelMathPoint& a, const ZelMathPoint& b, double tol = 1e-12) {
  if (a.DistanceTo(b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ() << ") vs ("
                                       << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
}

std::shared_ptr<const ZelHostMesh> Shared(ZelHostMesh mesh) {
  return std::make_shared<const ZelHostMesh>(std::move(mesh));
}

// root ─┬─ a (hidden bag) ── a1
//       ├─ b ─┬─ b1
//       │     └─ b2 (hidden)
//       └─ c (2D)
struct Tree {
  ZelOmxSR<Zel3DBagRep> root{new Zel3DBagRep}, a{new Zel3DBagRep}, b{new Zel3DBagRep};
  ZelOmxSR<ZelRep> a1{new Zel3DRep}, b1{new Zel3DRep}, b2{new Zel3DRep}, c{new Zel2DRep};
  Tree() {
    root->AddChild(a.Get());
    root->AddChild(b.Get());
    root->AddChild(c.Get());
    a->AddChild(a1.Get());
    b->AddChild(b1.Get());
    b->AddChild(b2.Get());
    a->SetShown(false);
    b2->SetShown(false);
  }
  std::string Name(const ZelRep* r) const {
    const std::pair<const ZelRep*, const char*> names[] = {{root.Get(), "root"}, {a.Get(), "a"},   {b.Get(), "b"},
                                                           {a1.Get(), "a1"},     {b1.Get(), "b1"}, {b2.Get(), "b2"},
                                                           {c.Get(), "c"}};
    for (auto& [rep, name] : names)
      if (rep == r) return name;
    return "?";
  }
  // Each visited representation with its path: "root/b/b1".
  std::vector<std::string> Visit(ZelRep* from, const ZelRepFilter& filter) const {
    std::vector<std::string> seen;
    Zel3DRepHierarchyIterator it(from, filter);
    for (ZelRep* r = it.Begin(); r; r = ++it) {
      EXPECT_EQ(it.GetCurrent(), r);
      std::string path;
      ZelRepPathIterator p = it.GetPathIterator();
      for (ZelRep* q = p.Begin(); q; q = p.Next()) {
        if (!path.empty()) path += '/';
        path += Name(q);
      }
      seen.push_back(path);
    }
    return seen;
  }
};

TEST(RepHierarchyIteratorTest, VisitsParentsBeforeChildrenWithTheirPaths) {
  Tree t;
  EXPECT_EQ(t.Visit(t.root.Get(), ZelRepFilter()),
            (std::vector<std::string>{"root", "root/a", "root/a/a1", "root/b", "root/b/b1", "root/b/b2", "root/c"}));
  // Hidden representations are skipped with everything under them.
  EXPECT_EQ(t.Visit(t.root.Get(), SelectRepsInShownState()),
            (std::vector<std::string>{"root", "root/b", "root/b/b1", "root/c"}));
  // The path starts at the iteration's root, wherever it is in the graph.
  EXPECT_EQ(t.Visit(t.b.Get(), SelectRepsInShownState()), (std::vector<std::string>{"b", "b/b1"}));
  EXPECT_EQ(t.Visit(t.a.Get(), SelectRepsInShownState()), std::vector<std::string>{});
  EXPECT_EQ(t.Visit(nullptr, ZelRepFilter()), std::vector<std::string>{});
}

TEST(RepHierarchyIteratorTest, BeginRestartsAndTheEndStaysTheEnd) {
  Tree t;
  Zel3DRepHierarchyIterator it(t.b.Get(), ZelRepFilter());
  EXPECT_EQ(++it, nullptr);  // not started
  EXPECT_EQ(it.Begin(), t.b.Get());
  EXPECT_EQ(++it, t.b1.Get());
  EXPECT_EQ(it.Begin(), t.b.Get());
  EXPECT_EQ(++it, t.b1.Get());
  EXPECT_EQ(++it, t.b2.Get());
  EXPECT_EQ(++it, nullptr);
  EXPECT_EQ(++it, nullptr);
  EXPECT_EQ(it.GetPathIterator().GetSize(), 0);
}

TEST(BagRepTest, HoldsItsChildrenAndRefusesWhatWouldNotEnd) {
  Tree t;
  EXPECT_EQ(ZelHostRefCount(t.b1.Get()), 2u);  // ours and b's
  EXPECT_EQ(t.b->AddChild(nullptr), E_INVALIDARG);
  EXPECT_EQ(t.b->AddChild(t.b1.Get()), E_INVALIDARG);    // already there
  EXPECT_EQ(t.b->AddChild(t.b.Get()), E_INVALIDARG);     // itself
  EXPECT_EQ(t.b->AddChild(t.root.Get()), E_INVALIDARG);  // an ancestor: a cycle
  EXPECT_EQ(t.b->GetChildCount(), 2);
  EXPECT_EQ(t.b->AddChild(t.a1.Get()), S_OK);  // shared by two bags
  EXPECT_EQ(ZelHostRefCount(t.a1.Get()), 3u);
  EXPECT_EQ(t.b->RemoveChild(t.a1.Get()), S_OK);
  EXPECT_EQ(t.b->RemoveChild(t.a1.Get()), E_INVALIDARG);
  EXPECT_EQ(ZelHostRefCount(t.a1.Get()), 2u);
  EXPECT_EQ(t.b->GetChild(0), t.b1.Get());
  EXPECT_EQ(t.b->GetChild(2), nullptr);
  EXPECT_EQ(t.b->GetChild(-1), nullptr);
  EXPECT_EQ(t.b->GetMatrix(), nullptr);
  t.b->SetMatrix(Zel4x4Matrix::Translation({1, 2, 3}));
  ASSERT_NE(t.b->GetMatrix(), nullptr);
  EXPECT_TRUE(t.b->GetMatrix()->IsEqual(Zel4x4Matrix::Translation({1, 2, 3}), 0));
  t.b->RemoveMatrix();
  EXPECT_EQ(t.b->GetMatrix(), nullptr);
  // Kinship as the library asks it, by class name.
  EXPECT_NE(ZelSysDynamicCast(Zel3DRep, t.b.Get()), nullptr);
  EXPECT_NE(ZelSysDynamicCast(ZelRep, t.c.Get()), nullptr);
  EXPECT_EQ(ZelSysDynamicCast(Zel3DRep, t.c.Get()), nullptr);
  EXPECT_EQ(ZelSysDynamicCast(Zel3DBagRep, t.b1.Get()), nullptr);
}

TEST(RepPathTest, HoldsEachRepresentationUntilEmptied) {
  ZelOmxSR<ZelRep> r1(new Zel3DRep), r2(new Zel2DRep);
  {
    ZelRepPath path;
    path.Append(r1.Get());
    path.Append(nullptr);
    path.Append(r2.Get());
    EXPECT_EQ(path.GetSize(), 3);
    EXPECT_EQ(path[0], r1.Get());
    EXPECT_EQ(path[1], nullptr);
    EXPECT_EQ(path[3], nullptr);
    EXPECT_EQ(path.GetLast(), r2.Get());
    EXPECT_EQ(ZelHostRefCount(r1.Get()), 2u);
    path.RemoveAll();
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(path.GetLast(), nullptr);
    EXPECT_EQ(ZelHostRefCount(r1.Get()), 1u);
    path.Append(r2.Get());
  }
  EXPECT_EQ(ZelHostRefCount(r2.Get()), 1u);
}

// A render that records what it is given, with the matrix it was drawn under.
struct RecordingRender : ZelRender {
  explicit RecordingRender(bool hidden = false) : _hidden(hidden) {}
  bool DrawsHidden() const override { return _hidden; }
  void DrawMesh(const ZelHostMesh& mesh) override { drawn.push_back({&mesh, GetCurrentMatrix()}); }
  struct Drawn {
    const ZelHostMesh* mesh;
    Zel4x4Matrix matrix;
  };
  std::vector<Drawn> drawn;
  bool _hidden;
};

TEST(RepDrawTest, BagsPlaceTheirContentsAndLeaveTheirOwnMatrixToTheCaller) {
  ZelOmxSR<Zel3DBagRep> outer(new Zel3DBagRep), inner(new Zel3DBagRep);
  ZelOmxSR<ZelRep> leaf(new Zel3DRep), hidden(new Zel3DRep);
  const auto cube = Shared(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1}));
  leaf->SetGeometry(cube);
  hidden->SetGeometry(cube);
  hidden->SetShown(false);
  outer->SetGeometry(cube);
  outer->SetMatrix(Zel4x4Matrix::Translation({100, 0, 0}));  // not applied by the outer bag itself
  inner->SetMatrix(Zel4x4Matrix::Translation({0, 5, 0}));
  outer->AddChild(inner.Get());
  inner->AddChild(leaf.Get());
  inner->AddChild(hidden.Get());

  RecordingRender shown;
  outer->Draw(shown, 1);
  ASSERT_EQ(shown.drawn.size(), 2u);
  EXPECT_TRUE(shown.drawn[0].matrix.IsIdentity());
  EXPECT_TRUE(shown.drawn[1].matrix.IsEqual(Zel4x4Matrix::Translation({0, 5, 0}), 0));
  EXPECT_TRUE(shown.GetCurrentMatrix().IsIdentity());  // every push was popped

  RecordingRender all(true);
  outer->Draw(all, 1);
  EXPECT_EQ(all.drawn.size(), 3u);

  RecordingRender own;
  outer->Draw(own, 0);
  EXPECT_EQ(own.drawn.size(), 1u);
}

// The box of a cube placed twice (a quarter turn about Z, then a shift), seen
// through a third placement given to the render: the exact box of the drawn
// vertices; a looser one from each body's own box corners; hidden bodies in
// or out.
TEST(BoundingBoxRenderTest, BoxThroughNestedMatricesAndTheGivenTransformation) {
  ZelOmxSR<Zel3DBagRep> part(new Zel3DBagRep), group(new Zel3DBagRep);
  ZelOmxSR<ZelRep> cube(new Zel3DRep), tetra(new Zel3DRep), far(new Zel3DRep);
  cube->SetGeometry(Shared(ZelMeshMakeBox({0, 0, 0}, {1, 1, 1})));
  // Its own box, [0, 1]^3, has corners that are not its vertices.
  tetra->SetGeometry(Shared(ZelMeshMakeTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                                 {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, ZelMeshSolid)));
  far->SetGeometry(Shared(ZelMeshMakeBox({50, 50, 50}, {51, 51, 51})));
  far->SetShown(false);
  group->SetMatrix(Zel4x4Matrix::Rotation({0, 0, 1}, std::numbers::pi / 2) * Zel4x4Matrix::Translation({0, 0, 3}));
  part->AddChild(group.Get());
  group->AddChild(cube.Get());
  part->AddChild(tetra.Get());
  part->AddChild(far.Get());
  // Under the quarter turn the cube spans x in [-1, 0], y in [0, 1]; shifted up by 3.
  const ZelMathTransformation placement(Zel4x4Matrix::Translation({10, 0, 0}));

  ZelSupport support(100, 100, nullptr);
  struct Case {
    const char* what;
    int constraint;
    bool onlyShown;
    ZelMathPoint low, high;
  } const cases[] = {
      {"exact, shown", 1, true, {9, 0, 0}, {11, 1, 4}},
      {"exact, hidden too", 1, false, {9, 0, 0}, {61, 51, 51}},
      {"corners of own boxes", 0, true, {9, 0, 0}, {11, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Zel3DBoundingBoxRender render(support, placement, c.constraint, c.onlyShown);
    EXPECT_EQ(&render.GetSupport(), &support);
    part->Draw(render, 1);
    ZelMathPoint low, high;
    render.GetBoundingBox(low, high);
    EXPECT_TRUE(Near(low, c.low, 1e-12));
    EXPECT_TRUE(Near(high, c.high, 1e-12));
  }

  // Turned an eighth about Z, the tetrahedron reaches y = sqrt(1/2) at its
  // vertices, its own box's corner (1, 1) reaches sqrt(2).
  ZelOmxSR<Zel3DBagRep> turned(new Zel3DBagRep);
  turned->AddChild(tetra.Get());
  turned->SetMatrix(Zel4x4Matrix::Rotation({0, 0, 1}, std::numbers::pi / 4));
  const ZelMathTransformation identity;
  for (int constraint : {1, 0}) {
    Zel3DBoundingBoxRender render(support, identity, constraint, true);
    ZelOmxSR<Zel3DBagRep> holder(new Zel3DBagRep);
    holder->AddChild(turned.Get());
    holder->Draw(render, 1);
    ZelMathPoint low, high;
    render.GetBoundingBox(low, high);
    EXPECT_NEAR(high.GetY(), constraint == 1 ? std::sqrt(0.5) : std::sqrt(2.0), 1e-12) << constraint;
  }

  // Nothing drawn: the empty box.
  Zel3DBoundingBoxRender empty(support, identity, 1, true);
  far->Draw(empty, 1);
  ZelMathPoint low, high;
  empty.GetBoundingBox(low, high);
  EXPECT_TRUE(ZelMathBox(low, high).IsEmpty());
}

}  // namespace
