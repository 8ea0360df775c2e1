#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostProduct.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"

namespace {

bool Near(const ZelMathPoint& a, const ZelMathPoint& b, double tolerance = 1e-9) { return a.DistanceTo(b) < tolerance; }

std::string Names(ZelPathElement* path) {
  std::string text;
  for (int i = 0; path && i < path->GetSize(); ++i) {
    if (i) text += '/';
    text += ZelSysDynamicCast(ZelHostSceneObject, (*path)[i])->GetName();
  }
  return text;
}

// Root (placed) ── Sub (rotated and translated) ─┬─ Bracket (placed) ── Pad (box)
//                                                ├─ Bolt.1 ┐ occurrences of Bolt: Head (box)
//                                                └─ Bolt.2 ┘
// The camera looks down -Z from high above, so that a pixel picks what lies
// under it.
struct Product {
  ZelHostScene scene;
  Product() {
    EXPECT_TRUE(scene.OpenViewer(800, 600));
    EXPECT_TRUE(scene.AddProduct("Root"));
    EXPECT_TRUE(scene.Place("Root", 0, 100, 0));
    EXPECT_TRUE(scene.AddProduct("Sub", "Root"));
    EXPECT_TRUE(scene.Place("Sub", 0, 0, 5, 0, 0, 1, 90));  // rotation about Z first, then the translation
    EXPECT_TRUE(scene.AddPart("Bracket", "Sub"));
    EXPECT_TRUE(scene.Place("Bracket", 10, 0, 0));
    EXPECT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1));
    EXPECT_TRUE(scene.AddReference("Bolt"));
    EXPECT_TRUE(scene.AddBox("Head", "Bolt", -0.5, -0.5, 0, 0.5, 0.5, 1));
    EXPECT_TRUE(scene.AddOccurrence("Bolt.1", "Bolt", "Sub"));
    EXPECT_TRUE(scene.Place("Bolt.1", 20, 0, 0));
    EXPECT_TRUE(scene.AddOccurrence("Bolt.2", "Bolt", "Sub"));
    EXPECT_TRUE(scene.Place("Bolt.2", 30, 0, 0));
    EXPECT_TRUE(scene.SetCamera(0, 100, 200, 0, 0, -1, 0, 1, 0, 40));
  }
  // The pixel at which a model point lands.
  ZelMathPoint2D PixelOf(const ZelMathPoint& model) {
    ZelViewer* viewer = ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer();
    ZelMathPoint2D pixel;
    viewer->GetMain3DViewpoint()->ComputeModelToPixel(model, pixel, 800, 600, 96, 96);
    return pixel;
  }
  ZelPathElement* PickAt(const ZelMathPoint& model, ZelHostScene::PickDepth depth = ZelHostScene::ToElement) {
    const ZelMathPoint2D pixel = PixelOf(model);
    return scene.Pick(pixel.GetX(), pixel.GetY(), depth);
  }
};

// Model coordinates worked out by hand. A point p of Bracket's contents:
// Bracket adds (10, 0, 0); Sub turns (x, y, z) into (-y, x, z) and adds
// (0, 0, 5); Root adds (0, 100, 0).
ZelMathPoint BracketToModel(const ZelMathPoint& p) {
  const ZelMathPoint inSub(p.GetX() + 10, p.GetY(), p.GetZ());
  const ZelMathPoint inRoot(-inSub.GetY(), inSub.GetX(), inSub.GetZ() + 5);
  return {inRoot.GetX(), inRoot.GetY() + 100, inRoot.GetZ()};
}

TEST(ProductStructureTest, OccurrencesAnswerTheirFathersUpToTheRoot) {
  Product p;
  ZelHostSceneObject* bracket = p.scene.GetObject("Bracket");
  ZelHostSceneObject* sub = p.scene.GetObject("Sub");
  ZelHostSceneObject* root = p.scene.GetObject("Root");
  const ULONG before[] = {ZelHostRefCount(bracket), ZelHostRefCount(sub), ZelHostRefCount(root)};
  {
    ZelIPLMNavOccurrence_var occurrence(bracket);
    ASSERT_TRUE(occurrence);
    std::vector<ZelBaseUnknown*> seen;
    while (occurrence) {
      seen.push_back(occurrence->GetImpl());
      ZelIPLMNavOccurrence* father = nullptr;
      const HRESULT hr = occurrence->GetFather(father);
      EXPECT_EQ(hr, father ? S_OK : S_FALSE);
      ZelOmxSR<ZelIPLMNavOccurrence> held(father);
      occurrence = static_cast<ZelBaseUnknown*>(father);
    }
    EXPECT_EQ(seen, (std::vector<ZelBaseUnknown*>{bracket, sub, root}));
  }
  // Walking took nothing for good.
  EXPECT_EQ(ZelHostRefCount(bracket), before[0]);
  EXPECT_EQ(ZelHostRefCount(sub), before[1]);
  EXPECT_EQ(ZelHostRefCount(root), before[2]);

  // Occurrences of one reference: each its own, placed in Sub, showing the
  // reference's one shape; the reference itself is no occurrence.
  ZelIPLMNavOccurrence_var bolt1(p.scene.GetObject("Bolt.1")), bolt2(p.scene.GetObject("Bolt.2"));
  ASSERT_TRUE(bolt1 && bolt2);
  EXPECT_FALSE(bolt1 == bolt2);
  ZelIPLMNavOccurrence* father = nullptr;
  ASSERT_EQ(bolt2->GetFather(father), S_OK);
  EXPECT_EQ(father->GetImpl(), sub);
  father->Release();
  EXPECT_FALSE(ZelIPLMNavOccurrence_var(p.scene.GetObject("Bolt")));
  EXPECT_EQ(p.scene.GetObject("Bolt.2")->GetReference(), p.scene.GetObject("Bolt"));
  auto* bolt2Bag = ZelSysDynamicCast(Zel3DBagRep, p.scene.GetRep("Bolt.2"));
  ASSERT_NE(bolt2Bag, nullptr);
  EXPECT_EQ(bolt2Bag->GetChild(0), p.scene.GetRep("Bolt"));
  EXPECT_EQ(ZelSysDynamicCast(Zel3DBagRep, p.scene.GetRep("Bolt.1"))->GetChild(0), p.scene.GetRep("Bolt"));

  // Representations: a part's shape in its occurrence, a reference's shape;
  // nothing else answers them.
  ZelIPLMNavRepOccurrence_var shape(p.scene.GetObject("Bracket.Rep"));
  ASSERT_TRUE(shape);
  ASSERT_EQ(shape->GetFather(father), S_OK);
  EXPECT_EQ(father->GetImpl(), bracket);
  father->Release();
  EXPECT_TRUE(ZelIPLMNavRepReference_var(p.scene.GetObject("Bolt.Rep")));
  EXPECT_FALSE(ZelIPLMNavRepReference_var(p.scene.GetObject("Bracket.Rep")));
  EXPECT_FALSE(ZelIPLMNavOccurrence_var(p.scene.GetObject("Bracket.Rep")));
  EXPECT_FALSE(ZelIPLMNavRepOccurrence_var(bracket));
  EXPECT_FALSE(ZelIPLMNavOccurrence_var(p.scene.GetObject("Pad")));
}

TEST(ProductStructureTest, TheWrapperBuildsThePathThatAPickGives) {
  Product p;
  // The middle of Pad's top face, in model coordinates.
  const ZelMathPoint top = BracketToModel({1, 0.5, 1});
  ZelOmxSR<ZelPathElement> picked(p.PickAt(top));
  ASSERT_TRUE(picked) << p.scene.LastError();
  EXPECT_EQ(Names(picked.Get()), "Root/Sub/Bracket/Bracket.Rep/Pad");
  EXPECT_STREQ(picked->FindLeaf()->IsA(), "ZelModelForRep3D");
  ZelOmxSR<ZelBaseUnknown> record(picked->SearchObject(ZelGraphicElementIntersection::ClassName()));
  ASSERT_TRUE(record);
  EXPECT_TRUE(Near(static_cast<ZelGraphicElementIntersection*>(record.Get())->GetPoint(), top, 1e-6));

  std::vector<ZelBaseUnknown*> objects;
  objects.reserve(picked->GetSize());
  for (int i = 0; i < picked->GetSize(); ++i) objects.push_back((*picked.Get())[i]);
  std::vector<ULONG> before;
  before.reserve(objects.size());
  for (ZelBaseUnknown* o : objects) before.push_back(ZelHostRefCount(o));

  // The picked path cut at the part is the occurrence's path.
  ZelOmxSR<ZelPathElement> toPart(picked->Copy());
  toPart->RemoveLeafElement();
  toPart->RemoveLeafElement();
  {
    ZelPLMOccurrenceWrapper wrapper{ZelIPLMNavOccurrence_var(p.scene.GetObject("Bracket"))};
    for (int walk = 0; walk < 2; ++walk) {
      ZelOmxSR<ZelPathElement> built(wrapper.BuildPathElement());
      ASSERT_TRUE(built);
      EXPECT_TRUE(*built.Get() == *toPart.Get());
      EXPECT_EQ(built->GetAttachedObjectCount(), 0);
      ZelOmxSR<ZelPathElement> byName(p.scene.MakePathElement("Bracket"));
      EXPECT_TRUE(*built.Get() == *byName.Get());
    }
    // Below a parent path: the parent's elements first.
    ZelOmxSR<ZelPathElement> parent(new ZelPathElement(p.scene.GetObject("Pad")));
    ZelOmxSR<ZelPathElement> below(wrapper.BuildPathElement(parent.Get()));
    EXPECT_EQ(Names(below.Get()), "Pad/Root/Sub/Bracket");
  }
  toPart.Reset();
  // Every walk gave back what it took.
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(ZelHostRefCount(objects[i]), before[i]) << i;

  // Each occurrence of a reference has its own path down to the shared element.
  // (Bolt.1 and Bolt.2 sit 10 and 20 beyond Bracket in Sub.)
  ZelOmxSR<ZelPathElement> bolt1(p.PickAt(BracketToModel({10, 0, 1})));
  ZelOmxSR<ZelPathElement> bolt2(p.PickAt(BracketToModel({20, 0, 1})));
  ASSERT_TRUE(bolt1 && bolt2);
  EXPECT_EQ(Names(bolt1.Get()), "Root/Sub/Bolt.1/Bolt.1.Rep/Head");
  EXPECT_EQ(Names(bolt2.Get()), "Root/Sub/Bolt.2/Bolt.2.Rep/Head");
  EXPECT_EQ(bolt1->FindLeaf(), bolt2->FindLeaf());
  EXPECT_FALSE(*bolt1.Get() == *bolt2.Get());
  // A reference's geometry has no path of its own.
  EXPECT_EQ(p.scene.MakePathElement("Head"), nullptr);
  EXPECT_EQ(p.scene.MakePathElement("Bolt"), nullptr);

  EXPECT_EQ(ZelPLMOccurrenceWrapper(ZelIPLMNavOccurrence_var()).BuildPathElement(), nullptr);
}

// The centre of a part's bounding sphere in model coordinates, the way the
// product flag finds it: the sphere of the part's representation (own matrix
// applied), back through the inverse of that own matrix, then through the
// matrices of the part and each father, the part's first.
TEST(ProductStructureTest, BoundingSphereCentreMapsThroughTheNestedMatrices) {
  Product p;
  ZelI3DGeoVisu_var visu(p.scene.GetObject("Bracket"));
  ASSERT_TRUE(visu);
  auto* bag = ZelSysDynamicCast(Zel3DBagRep, visu->BuildRep());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(visu->GiveRep(), bag);
  const Zel3DBoundingSphere sphere = bag->GetBoundingSphere();
  // Pad's box (0..2, 0..1, 0..1) with Bracket's (10, 0, 0) applied.
  ASSERT_FALSE(sphere.IsEmpty());
  EXPECT_TRUE(Near(sphere.GetCenter(), {11, 0.5, 0.5}));
  EXPECT_NEAR(sphere.GetRadius(), 0.5 * std::sqrt(6.0), 1e-12);

  Zel4x4Matrix abs;
  std::vector<Zel4x4Matrix> chain;  // the part's first
  ZelIPLMNavOccurrence_var occurrence(p.scene.GetObject("Bracket"));
  while (occurrence) {
    ZelI3DGeoVisu_var v(occurrence);
    auto* b = ZelSysDynamicCast(Zel3DBagRep, v ? v->GiveRep() : nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetMatrix(), nullptr);
    chain.push_back(*b->GetMatrix());
    abs = abs * *b->GetMatrix();
    ZelIPLMNavOccurrence* father = nullptr;
    occurrence->GetFather(father);
    ZelOmxSR<ZelIPLMNavOccurrence> held(father);
    occurrence = static_cast<ZelBaseUnknown*>(father);
  }
  ASSERT_EQ(chain.size(), 3u);
  const Zel4x4Matrix& own = chain[0];
  const ZelMathPoint centre = (own.Inverse() * abs) * sphere.GetCenter();
  EXPECT_TRUE(Near(centre, {-0.5, 111, 5.5}));
  EXPECT_TRUE(Near(centre, BracketToModel({1, 0.5, 0.5})));
  // What a wrong order or a missing inverse would give is far from it.
  EXPECT_FALSE(Near((own.Inverse() * (chain[2] * chain[1] * chain[0])) * sphere.GetCenter(), centre, 1.0));
  EXPECT_FALSE(Near(abs * sphere.GetCenter(), centre, 1.0));
  EXPECT_FALSE(Near((abs * own.Inverse()) * sphere.GetCenter(), centre, 1.0));

  // A hidden body does not count; a shape with nothing shown has no sphere.
  ZelOmxSR<Zel3DBagRep> empty(new Zel3DBagRep);
  EXPECT_TRUE(empty->GetBoundingSphere().IsEmpty());
  ASSERT_TRUE(p.scene.SetShown("Pad", false));
  EXPECT_TRUE(bag->GetBoundingSphere().IsEmpty());
}

TEST(ProductStructureTest, ObjectsAnswerAliasAndIconOnlyWhenGivenThem) {
  Product p;
  ASSERT_TRUE(p.scene.SetAlias("Bracket", "Bracket A-12"));
  ASSERT_TRUE(p.scene.SetIcon("Bracket", "I_Part"));
  ASSERT_TRUE(p.scene.SetAlias("Pad", ""));
  ASSERT_TRUE(p.scene.SetAlias("Bolt", "Bolt M8"));
  ASSERT_TRUE(p.scene.SetIcon("Bolt", "I_Bolt"));
  ASSERT_TRUE(p.scene.SetAlias("Bolt.2", "Spare bolt"));
  ASSERT_TRUE(p.scene.SetIcon("Bracket.Rep", "I_Shape"));
  struct Case {
    const char* name;
    const char* alias;  // null: does not answer ZelIAlias
    const char* icon;   // null: does not answer ZelIIcon
  } const cases[] = {
      {"Bracket", "Bracket A-12", "I_Part"},
      {"Root", nullptr, nullptr},
      {"Pad", "", nullptr},                // an empty alias is an alias
      {"Bolt.1", "Bolt M8", "I_Bolt"},     // an occurrence shows its reference's
      {"Bolt.2", "Spare bolt", "I_Bolt"},  // unless it has its own
      {"Bracket.Rep", nullptr, "I_Shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelIAlias_var alias(p.scene.GetObject(c.name));
    ZelIIcon_var icon(p.scene.GetObject(c.name));
    ASSERT_EQ(bool(alias), c.alias != nullptr);
    ASSERT_EQ(bool(icon), c.icon != nullptr);
    ZelUnicodeString text("unchanged");
    if (alias) {
      EXPECT_EQ(alias->GetAlias(text), S_OK);
      EXPECT_STREQ(text.ConvertToChar(), c.alias);
    }
    if (icon) {
      EXPECT_EQ(icon->GetIconName(text), S_OK);
      EXPECT_STREQ(text.ConvertToChar(), c.icon);
    }
  }
  // Taken back, the interface is no longer answered, though asked before.
  ASSERT_TRUE(p.scene.SetAlias("Bracket", nullptr));
  EXPECT_FALSE(ZelIAlias_var(p.scene.GetObject("Bracket")));
  EXPECT_FALSE(p.scene.SetAlias("Nothing", "x"));
  EXPECT_FALSE(p.scene.SetColor("Bracket", 0, 256, 0));
  EXPECT_FALSE(p.scene.SetColor("Bracket", -2, 0, 0));

  // Colours are kept as values; the host itself answers no interface for them.
  ASSERT_TRUE(p.scene.SetColor("Bolt", 10, -1, 30));
  int rgb[3] = {0, 0, 0};
  EXPECT_FALSE(p.scene.GetObject("Root")->GetColor(rgb[0], rgb[1], rgb[2]));
  ASSERT_TRUE(p.scene.GetObject("Bolt.1")->GetColor(rgb[0], rgb[1], rgb[2]));
  EXPECT_EQ(rgb[1], -1);
  ASSERT_TRUE(p.scene.RemoveColor("Bolt"));
  EXPECT_FALSE(p.scene.GetObject("Bolt.1")->GetColor(rgb[0], rgb[1], rgb[2]));
}

TEST(ProductStructureTest, APickOnAFaceEndsOnItsGeometricElementOrOnTheFace) {
  Product p;
  ASSERT_TRUE(p.scene.AddPart("Sheet", "Root"));
  ASSERT_TRUE(p.scene.Place("Sheet", 0, -40, 0));
  ASSERT_TRUE(p.scene.AddTriangles("Tri", "Sheet", 2));
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {0.0, 4.0}}) ASSERT_TRUE(p.scene.AddVertex("Tri", x, y, 0));
  ASSERT_TRUE(p.scene.AddTriangle("Tri", 0, 1, 2));

  const ZelMathPoint onPad = BracketToModel({0.5, 0.25, 1});
  ZelOmxSR<ZelPathElement> element(p.PickAt(onPad));
  ASSERT_TRUE(element);
  EXPECT_STREQ(element->FindLeaf()->IsA(), "ZelModelForRep3D");

  // Further down: the top face of the box, two triangles, the same object
  // from any point of it; the paths of two picks there are equal.
  ZelOmxSR<ZelPathElement> face(p.PickAt(onPad, ZelHostScene::ToPrimitive));
  ZelOmxSR<ZelPathElement> again(p.PickAt(BracketToModel({1.5, 0.75, 1}), ZelHostScene::ToPrimitive));
  ASSERT_TRUE(face && again);
  EXPECT_EQ(face->GetSize(), 6);
  auto* top = ZelSysDynamicCast(ZelHostSceneObject, face->FindLeaf());
  ASSERT_NE(top, nullptr);
  EXPECT_STREQ(top->IsA(), "ZelModelForSubElements");
  EXPECT_EQ(top->GetCells().size(), 2u);
  EXPECT_TRUE(*face.Get() == *again.Get());
  EXPECT_EQ(face->FindFather(top), element->FindLeaf());
  // A face of one triangle is a single primitive.
  ZelOmxSR<ZelPathElement> tri(p.PickAt({1, 100 - 40 + 1, 0}, ZelHostScene::ToPrimitive));
  ASSERT_TRUE(tri);
  EXPECT_EQ(Names(tri.Get()), "Root/Sheet/Sheet.Rep/Tri/Tri#0");
  EXPECT_STREQ(tri->FindLeaf()->IsA(), "ZelModelForSubElement");

  // Nothing there, or only hidden things there: no path.
  EXPECT_EQ(p.PickAt({300, 300, 0}), nullptr);
  ASSERT_TRUE(p.scene.SetShown("Bracket", false));
  EXPECT_EQ(p.PickAt(onPad), nullptr);
  EXPECT_FALSE(std::string(p.scene.LastError()).empty());
}

// A modeller's face is curved or folded: the faces a body is given decide
// what a pick down to the primitive picks, not the plane of the hit triangle.
TEST(ProductStructureTest, APickOnAFaceGivenByTheModellerEndsOnItsWholeFace) {
  Product p;
  ASSERT_TRUE(p.scene.AddPart("Fold", "Root"));
  ASSERT_TRUE(p.scene.Place("Fold", 0, -40, 0));
  // Two triangles folded along a diagonal (one face), a third beside them, higher.
  ASSERT_TRUE(p.scene.AddMesh(
      "Skin", "Fold",
      ZelMeshMakeTriangles({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {8, 4, 2}, {10, 0, 1}, {12, 0, 1}, {10, 2, 1}},
                           {{0, 1, 2}, {1, 3, 2}, {4, 5, 6}})));
  const ZelMathPoint onFlat{1, 100 - 40 + 1, 0};
  ZelOmxSR<ZelPathElement> byPlane(p.PickAt(onFlat, ZelHostScene::ToPrimitive));
  ASSERT_TRUE(byPlane);
  EXPECT_EQ(ZelSysDynamicCast(ZelHostSceneObject, byPlane->FindLeaf())->GetCells(), std::vector<int>{0});

  EXPECT_FALSE(p.scene.SetFaces("Skin", {0, 0}));      // one a triangle
  EXPECT_FALSE(p.scene.SetFaces("Skin", {0, 0, -1}));  // no negative face
  EXPECT_FALSE(p.scene.SetFaces("Fold", {0, 0, 1}));   // a part is no body
  // Given after a pick: the face picked before is not kept.
  ASSERT_TRUE(p.scene.SetFaces("Skin", {7, 7, 3}));
  ZelOmxSR<ZelPathElement> folded(p.PickAt({4, 100 - 40 + 8.0 / 3, 2.0 / 3}, ZelHostScene::ToPrimitive));
  ASSERT_TRUE(folded);
  EXPECT_EQ(Names(folded.Get()), "Root/Fold/Fold.Rep/Skin/Skin#0");
  EXPECT_EQ(ZelSysDynamicCast(ZelHostSceneObject, folded->FindLeaf())->GetCells(), (std::vector<int>{0, 1}));
  ZelOmxSR<ZelPathElement> beside(p.PickAt({10.5, 100 - 40 + 0.5, 1}, ZelHostScene::ToPrimitive));
  ASSERT_TRUE(beside);
  EXPECT_EQ(ZelSysDynamicCast(ZelHostSceneObject, beside->FindLeaf())->GetCells(), std::vector<int>{2});
}

TEST(ProductStructureTest, ShownObjectsGiveTheirRepresentation) {
  Product p;
  ASSERT_TRUE(p.scene.AddAnnotation("Note", "Sub", 0, 0, 0, 1));
  for (const char* name : {"Root", "Bracket", "Bolt.1", "Pad", "Note"}) {
    SCOPED_TRACE(name);
    ZelI3DGeoVisu_var visu(p.scene.GetObject(name));
    ASSERT_TRUE(visu);
    EXPECT_EQ(visu->GiveRep(), p.scene.GetRep(name));
    EXPECT_EQ(visu->BuildRep(), p.scene.GetRep(name));
  }
  // A shape in context and a reference are not shown by a representation of their own.
  EXPECT_FALSE(ZelI3DGeoVisu_var(p.scene.GetObject("Bracket.Rep")));
  EXPECT_FALSE(ZelI3DGeoVisu_var(p.scene.GetObject("Bolt")));
  // The product interfaces are known by name from the start.
  IID iid{};
  EXPECT_EQ(QueryDicoIIDNameByName("ZelIPLMNavRepInstance", iid), S_OK);
  EXPECT_EQ(iid, IID_ZelIPLMNavRepInstance);
}

TEST(ProductStructureTest, RefusesStructureItCannotBuild) {
  Product p;
  struct Case {
    const char* what;
    bool done;
  } const cases[] = {
      {"occurrence of nothing", p.scene.AddOccurrence("X", "Nothing", "Sub")},
      {"occurrence of a part", p.scene.AddOccurrence("X", "Bracket", "Sub")},
      {"occurrence in a part", p.scene.AddOccurrence("X", "Bolt", "Bracket")},
      {"geometry in an occurrence", p.scene.AddBox("X", "Bolt.1", 0, 0, 0, 1, 1, 1)},
      {"name of a representation", p.scene.AddPart("Bracket.Rep", "Sub")},
      {"annotation in a reference", p.scene.AddAnnotation("X", "Bolt", 0, 0, 0, 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.done) << c.what;
  ASSERT_TRUE(p.scene.AddBox("Pad.Rep", "Bracket", 0, 0, 0, 1, 1, 1));
  EXPECT_FALSE(p.scene.AddPart("Pad", "Sub"));
}

}  // namespace
