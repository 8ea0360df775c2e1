/*
 * Builds small scenes by name through ZelHostScene and checks what the rest of the host then sees:
 * path elements, representations, matrices, measured bodies and the main viewpoint. A parent is
 * added before its children, because calls refer to it by name. Building calls answer false when
 * they refuse, and lookups of unknown names answer null. The viewer is reached through the current
 * layout, not through the scene, so a test that closes the window affects whatever reads
 * CurrentViewer afterwards. Path elements are counted references that the caller must release,
 * while objects and representations got from the scene are borrowed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "ZelHostMesh.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostPolyhedral.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

// Allows for rounding: a rotation by 90 degrees goes through a sine and cosine that need not come
// out as exactly 0 and 1. Points that are merely stored and read back are compared with ==
// instead.
bool Near(const ZelMathPoint& a, const ZelMathPoint& b) { return a.DistanceTo(b) < 1e-12; }

// Null when there is no current layout or when its window is closed, so tests can use it to check
// that no viewer is open.
ZelViewer* CurrentViewer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  return layout && layout->GetCurrentWindow() ? layout->GetCurrentWindow()->GetViewer() : nullptr;
}

// Root ── Sub (placed) ─┬─ Bracket (placed) ── Holes (group) ── Pin (box)
//                       │                   └─ Pad (box)
//                       └─ Note (annotation)
struct Built {
  ZelHostScene scene;
  // These are EXPECTs because a fatal ASSERT returns from its function, which gtest does not allow
  // in a constructor. A failed step is therefore reported and the test body still runs.
  Built() {
    EXPECT_TRUE(scene.AddProduct("Root"));
    EXPECT_TRUE(scene.AddProduct("Sub", "Root"));
    EXPECT_TRUE(scene.Place("Sub", 0, 0, 5, 0, 0, 1, 90));
    EXPECT_TRUE(scene.AddPart("Bracket", "Sub"));
    EXPECT_TRUE(scene.Place("Bracket", 10, 0, 0));
    EXPECT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1));
    EXPECT_TRUE(scene.AddGroup("Holes", "Bracket"));
    EXPECT_TRUE(scene.AddBox("Pin", "Holes", 0, 0, 0, 1, 1, 1));
    EXPECT_TRUE(scene.AddAnnotation("Note", "Sub", 1, 2, 3, 2));
  }
};

TEST(SceneBuilderTest, ElementsBecomePathElementsShownByTheirRepresentations) {
  Built b;
  ASSERT_NE(CurrentViewer(), nullptr);
  // MakePathElement hands over a reference and the smart pointer takes it without adding one, so
  // the path goes at the end of the test.
  ZelOmxSR<ZelPathElement> path(b.scene.MakePathElement("Bracket"));
  ASSERT_TRUE(path);
  ASSERT_EQ(path->GetSize(), 3);
  EXPECT_EQ((*path.Get())[0], b.scene.GetObject("Root"));
  EXPECT_EQ((*path.Get())[1], b.scene.GetObject("Sub"));
  EXPECT_EQ(path->FindLeaf(), b.scene.GetObject("Bracket"));
  EXPECT_EQ(b.scene.GetObject("Bracket")->GetKind(), ZelHostSceneObject::Part);
  EXPECT_STREQ(b.scene.GetObject("Bracket")->GetName(), "Bracket");
  // A body placed in a part's shape is a geometric element; one in a group
  // belongs to the group's.
  ASSERT_NE(b.scene.GetObject("Pad"), nullptr);
  EXPECT_STREQ(b.scene.GetObject("Pad")->IsA(), "ZelModelForRep3D");
  EXPECT_STREQ(b.scene.GetObject("Holes")->IsA(), "ZelModelForRep3D");
  EXPECT_EQ(b.scene.GetObject("Pin"), nullptr);

  ZelRepPath reps;
  ASSERT_EQ(ZelVisManager::GetVisManager()->GenerateRepPathFromPathElement(
                path.Get(), CurrentViewer()->GetMain3DViewpoint(), reps, 0, 1, 0),
            S_OK);
  // One representation for each of the three path elements, in the same order, so index 2 belongs
  // to the leaf, Bracket.
  ASSERT_EQ(reps.GetSize(), 3);
  EXPECT_EQ(reps[2], b.scene.GetRep("Bracket"));
  // The graph follows the structure: a product's bag holds its children's.
  auto* sub = ZelSysDynamicCast(Zel3DBagRep, b.scene.GetRep("Sub"));
  ASSERT_NE(sub, nullptr);
  // Bracket and Note, in the order they were added. Holes, Pad and Pin lie deeper, under Bracket,
  // and are not counted.
  EXPECT_EQ(sub->GetChildCount(), 2);
  EXPECT_EQ(sub->GetChild(0), b.scene.GetRep("Bracket"));
  EXPECT_NE(ZelSysDynamicCast(Zel2DRep, b.scene.GetRep("Note")), nullptr);
  EXPECT_EQ(ZelSysDynamicCast(Zel3DRep, b.scene.GetRep("Note")), nullptr);

  // Place: the rotation about the local origin, then the translation.
  ASSERT_NE(sub->GetMatrix(), nullptr);
  // With 90 degrees about z, (1, 0, 0) turns to (0, 1, 0), and the translation by (0, 0, 5) then
  // gives (0, 1, 5).
  EXPECT_TRUE(Near(*sub->GetMatrix() * ZelMathPoint(1, 0, 0), ZelMathPoint(0, 1, 5)));
  EXPECT_TRUE(b.scene.Unplace("Sub"));
  // An unplaced product has no matrix at all rather than an identity, so callers must test for
  // null.
  EXPECT_EQ(sub->GetMatrix(), nullptr);

  ZelOmxSR<ZelPathElement> picked(b.scene.MakePickedPathElement("Note", 1, 2, 3));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->GetSize(), 3);
  ZelOmxSR<ZelBaseUnknown> pick(picked->SearchObject(ZelGraphicElementIntersection::ClassName()));
  ASSERT_TRUE(pick);
  // The downcast relies on the object having been searched for by this very class name.
  EXPECT_EQ(static_cast<ZelGraphicElementIntersection*>(pick.Get())->GetPoint(), ZelMathPoint(1, 2, 3));
}

// Each kind of object has a class of its own (the only thing that tells
// objects without alias apart), and every one is a scene object.
TEST(SceneBuilderTest, EachKindOfObjectHasAClassOfItsOwn) {
  Built b;
  ASSERT_TRUE(b.scene.AddReference("Bolt"));
  ASSERT_TRUE(b.scene.AddOccurrence("Bolt.1", "Bolt", "Sub"));
  // The names ending in ".Rep" were not added by the test: the scene answers them with the
  // representation object of the element named before the suffix. An occurrence such as Bolt.1
  // counts as a part, while the Bolt it refers to is a reference.
  struct Case {
    const char* name;
    const char* className;
    ZelHostSceneObject::Kind kind;
  } const cases[] = {
      {"Root", "ZelHostSceneProduct", ZelHostSceneObject::Product},
      {"Sub", "ZelHostSceneProduct", ZelHostSceneObject::Product},
      {"Bracket", "ZelHostScenePart", ZelHostSceneObject::Part},
      {"Bolt.1", "ZelHostScenePart", ZelHostSceneObject::Part},
      {"Note", "ZelHostSceneAnnotation", ZelHostSceneObject::Annotation},
      {"Bracket.Rep", "ZelHostSceneRep", ZelHostSceneObject::Representation},
      {"Bolt", "ZelHostSceneReference", ZelHostSceneObject::Reference},
      {"Bolt.Rep", "ZelHostSceneRepReference", ZelHostSceneObject::RepReference},
      {"Pad", "ZelModelForRep3D", ZelHostSceneObject::GeometricElement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelHostSceneObject* object = b.scene.GetObject(c.name);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->IsA(), c.className);
    EXPECT_EQ(object->GetKind(), c.kind);
    EXPECT_TRUE(object->IsAKindOf(ZelHostSceneObject::ClassName()));
    // Going up to the base and back must give the same pointer, which needs the class to be
    // declared as derived from ZelHostSceneObject.
    EXPECT_EQ(ZelSysDynamicCast(ZelHostSceneObject, static_cast<ZelBaseUnknown*>(object)), object);
  }
}

TEST(SceneBuilderTest, GeometryBuiltPointByPointIsMeasuredAsGiven) {
  ZelHostScene scene;
  ASSERT_TRUE(scene.AddPart("P"));
  ASSERT_TRUE(scene.AddWire("W", "P"));
  for (double x : {0.0, 1.0, 3.0}) ASSERT_TRUE(scene.AddWirePoint("W", x, 0, 0));
  ASSERT_TRUE(scene.AddTriangles("T", "P", 2));
  ASSERT_TRUE(scene.AddVertex("T", 0, 0, 0));
  ASSERT_TRUE(scene.AddVertex("T", 2, 0, 0));
  ASSERT_TRUE(scene.AddVertex("T", 0, 2, 0));
  ASSERT_TRUE(scene.AddTriangle("T", 0, 1, 2));
  ASSERT_TRUE(scene.AddSphere("S", "P", 0, 0, 0, 1, 8, 4));
  ASSERT_TRUE(scene.AddSquareSheet("Q", "P", 2, false));
  ASSERT_TRUE(scene.AddPoints("V", "P"));
  ASSERT_TRUE(scene.AddVertex("V", 1, 1, 1));
  ASSERT_TRUE(scene.AddMesh("M", "P", ZelMeshMakeBox({0, 0, 0}, {1, 2, 3})));

  // W runs from 0 to 1 to 3, so its length is 1 + 2 = 3. T is a right triangle with legs of 2, so
  // its area is 2 * 2 / 2 = 2. Q has side 2 and area 4, and M is a box of 1 * 2 * 3 = 6. V has
  // points alone, so no computation runs and the value stays at its initial 0.
  struct Measured {
    const char* name;
    int dimension;
    double measure;
  } const expected[] = {{"W", 1, 3}, {"T", 2, 2}, {"Q", 2, 4}, {"M", 3, 6}, {"V", 0, 0}};
  for (const Measured& m : expected) {
    SCOPED_TRACE(m.name);
    ZelPolyBody* body = nullptr;
    ZelPolyBodyDiagnosis* diagnosis = nullptr;
    ASSERT_EQ(ZelPolyBodyRepAdapter().Run(scene.GetRep(m.name), body, diagnosis, 7), S_OK);
    ASSERT_NE(body->GetAttributes(), nullptr);
    EXPECT_TRUE(body->GetAttributes()->HasDimension(m.dimension));
    ZelMathPoint c, p1, p2;
    double value = 0;
    if (m.dimension == 1) ZelPolyBodyLength::ComputeEdgesLength(body, value, p1, p2, c);
    if (m.dimension == 2) ZelPolyBodyArea::ComputeBodyArea(body, c, value);
    if (m.dimension == 3) ZelPolyBodyVolume(0).ComputeBodyVolumeAndInertia(body, c, value, ZelGetDefaultTolerance());
    EXPECT_NEAR(value, m.measure, 1e-12);
    // The caller owns both results of the adapter. The body is reference counted and is released,
    // whereas the diagnosis is deleted, which does nothing if it was left null.
    body->Release();
    delete diagnosis;
  }
}

TEST(SceneBuilderTest, RefusesWhatItCannotBuildAndSaysWhy) {
  Built b;
  // The calls run in order while the table is being initialised, before the loop looks at any
  // result. The name X can be reused because a refused call must not claim it; had one succeeded,
  // the later ones would be refused as repeated names and would no longer test their own reason.
  struct Case {
    const char* what;
    bool done;
  } const cases[] = {
      {"repeated name", b.scene.AddPart("Pad", "Sub")},
      {"no name", b.scene.AddProduct("")},
      {"unknown parent", b.scene.AddPart("X", "Nowhere")},
      {"part under a part", b.scene.AddPart("X", "Bracket")},
      {"geometry under a product", b.scene.AddBox("X", "Sub", 0, 0, 0, 1, 1, 1)},
      {"geometry at the root", b.scene.AddBox("X", nullptr, 0, 0, 0, 1, 1, 1)},
      {"group at the root", b.scene.AddGroup("X", nullptr)},
      {"annotation in a group", b.scene.AddAnnotation("X", "Holes", 0, 0, 0, 1)},
      {"placing geometry", b.scene.Place("Pad", 1, 0, 0)},
      {"wire point on a box", b.scene.AddWirePoint("Pad", 1, 0, 0)},
      {"vertex of nothing", b.scene.AddVertex("Nothing", 1, 0, 0)},
      {"triangles of dimension 1", b.scene.AddTriangles("X", "Bracket", 1)},
      {"sphere without radius", b.scene.AddSphere("X", "Bracket", 0, 0, 0, 0)},
      {"camera along its up", b.scene.SetCamera(0, 0, 0, 0, 1, 0, 0, 2, 0)},
      {"camera without sight", b.scene.SetCamera(0, 0, 0, 0, 0, 0, 0, 1, 0)},
      {"flat field of view", b.scene.SetCamera(0, 0, 0, 0, 0, -1, 0, 1, 0, 180)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.done) << c.what;
  }
  EXPECT_FALSE(std::string(b.scene.LastError()).empty());
  // Pin was built, but as a body inside the Holes group it has no object of its own, so there is
  // nothing to end a path with.
  EXPECT_EQ(b.scene.MakePathElement("Pin"), nullptr);
  EXPECT_EQ(b.scene.MakePathElement("Nothing"), nullptr);
  EXPECT_EQ(b.scene.GetRep("Nothing"), nullptr);
  // This comes last because it takes the viewer away. The camera that follows is well formed, with
  // its sight along -z and its up along y, so the closed window is what makes it fail.
  ZelHostLayout::CloseWindow();
  EXPECT_FALSE(b.scene.SetCamera(0, 0, 10, 0, 0, -1, 0, 1, 0));
}

TEST(SceneBuilderTest, CameraAndViewerSizeReachTheMainViewpoint) {
  ZelHostScene scene;
  ASSERT_TRUE(scene.OpenViewer(1024, 512));
  // Sight and up are given with lengths 2 and 5 on purpose: the viewpoint must return them as unit
  // directions.
  ASSERT_TRUE(scene.SetCamera(1, 2, 3, 0, 0, -2, 0, 5, 0, 30));
  ZelViewer* viewer = CurrentViewer();
  ASSERT_NE(viewer, nullptr);
  float w = 0, h = 0;
  viewer->GetGraphicSize(w, h);
  EXPECT_EQ(w, 1024.0f);
  EXPECT_EQ(h, 512.0f);
  Zel3DViewpoint* vp = viewer->GetMain3DViewpoint();
  EXPECT_EQ(vp->GetOrigin(), ZelMathPoint(1, 2, 3));
  EXPECT_EQ(vp->GetSightDirection(), ZelMathDirectionf(0, 0, -1));
  EXPECT_EQ(vp->GetUpDirection(), ZelMathDirectionf(0, 1, 0));
  EXPECT_EQ(vp->GetFieldOfView(), 30.0f);
  // With the window closed, OpenViewer opens a new layout; the scene stays attached.
  ASSERT_TRUE(scene.AddPart("P"));
  ZelHostLayout::CloseWindow();
  ASSERT_TRUE(scene.OpenViewer(300, 200));
  ASSERT_NE(CurrentViewer(), nullptr);
  EXPECT_EQ(ZelVisManager::GetVisManager()->GetRep(scene.GetObject("P")), scene.GetRep("P"));
}

// The scene refuses a viewer size that is not a number of pixels, in double
// (beyond float's range too) and once narrowed, whether it opens a viewer or
// resizes the one that is open.
TEST(SceneBuilderTest, ViewerSizesThatAreNotPixelsAreRefused) {
  ZelHostScene scene;
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // The value 2147483600 is below 2^31, but floats are 128 apart there and the nearest one is
  // 2147483648, which no longer fits an int. It passes as a double and must be refused once
  // narrowed.
  const std::pair<double, double> refused[] = {{nan, 600},          {800, inf}, {-inf, 600}, {1e300, 600},
                                               {800, 2147483600.0}, {0, 600},   {800, -1}};
  // The open case runs first, so that the second round has a window to close.
  for (bool open : {true, false}) {
    if (open)
      ASSERT_TRUE(scene.OpenViewer(640, 480));
    else
      ZelHostLayout::CloseWindow();
    for (auto [width, height] : refused) {
      SCOPED_TRACE(testing::Message() << width << " x " << height << (open ? ", resizing" : ", opening"));
      EXPECT_FALSE(scene.OpenViewer(width, height));
      EXPECT_THAT(scene.LastError(), ::testing::HasSubstr("is not a number of pixels"));
      ZelViewer* viewer = CurrentViewer();
      // A refused size must have no side effect: no viewer appears when none was open, and an open
      // one keeps its 640 by 480.
      if (!open) {
        EXPECT_EQ(viewer, nullptr);
        continue;
      }
      ASSERT_NE(viewer, nullptr);
      float w = 0, h = 0;
      viewer->GetGraphicSize(w, h);
      EXPECT_EQ(w, 640.0f);
      EXPECT_EQ(h, 480.0f);
    }
  }
  // The largest float below 2^31 is still accepted, which fixes the limit from the other side. The
  // loop ended with the window closed, so this call opens a viewer.
  EXPECT_TRUE(scene.OpenViewer(2147483520.0, 1));
}

// The scene's objects and representations go with it; path elements made
// from it keep what they hold.
TEST(SceneBuilderTest, PathElementsOutliveTheSceneAndHoldTheirElements) {
  // Raw pointers, so that they survive the block and add nothing to the counts checked below. The
  // path is owned here, while part is borrowed and lives only as long as something else holds it.
  ZelPathElement* path = nullptr;
  ZelBaseUnknown* part = nullptr;
  {
    Built b;
    path = b.scene.MakePathElement("Bracket");
    part = b.scene.GetObject("Bracket");
    EXPECT_EQ(ZelHostRefCount(part), 2u);  // the scene's and the path's
    // Its representation object, made when first asked for, holds one more.
    ASSERT_NE(b.scene.GetObject("Bracket.Rep"), nullptr);
    EXPECT_EQ(ZelHostRefCount(part), 3u);
  }
  ASSERT_NE(path, nullptr);
  // Of the three references, the scene's and the representation object's went with the scene,
  // leaving the path's.
  EXPECT_EQ(ZelHostRefCount(part), 1u);
  EXPECT_EQ(path->FindLeaf(), part);
  EXPECT_EQ(ZelVisManager::GetVisManager()->GetRep(part), nullptr);
  // Drops the reference MakePathElement gave, and with the path goes the last hold on part, which
  // must not be used after this.
  path->Release();
}

}  // namespace
