// Picks at pixels: the ray through the camera, the nearest shown body, the
// point landing back on its pixel; paths through a product structure, named
// by aliases; what the scene's objects are given.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "ZelHostProduct.h"
#include "ZelHostScene.h"
#include "ZelICharacteristicColor.h"
#include "ZelSandboxPick.h"
#include "ZelSandboxRaster.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

// Two boxes, Near in front of Far along the sight, and a hidden Ghost in front
// of both at the right; seen from (0, 0, 20) down -Z.
const char* const kScene = R"({
  "viewer": {"width": 400, "height": 300},
  "camera": {"eye": [0, 0, 20], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
  "root": [{"product": "Root", "children": [
    {"part": "Far", "translate": [0, 0, -5], "shapes": [{"name": "F", "shape": "box", "min": [-3, -3, -1], "max": [3, 3, 1]}]},
    {"part": "Near", "shapes": [{"name": "N", "shape": "box", "min": [-1, -1, -1], "max": [1, 1, 1]}]},
    {"part": "Ghost", "shown": false, "shapes": [{"name": "G", "shape": "box", "min": [1.5, -1, 4], "max": [2.5, 1, 5]}]}
  ]}]
})";

class SandboxPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ZelSandboxParseScene(kScene, "pick.json", scene, error)) << error;
    ASSERT_TRUE(world.Build(scene, error)) << error;
  }
  ZelSandboxScene scene;
  ZelSandboxWorld world;
};

// The bodies drawn by bands of rows on threads: the same image, bit for bit,
// whatever the number of threads, with the near box in front of the far one.
TEST_F(SandboxPickTest, PictureTheSameWhateverTheThreads) {
  const ZelSandboxView view(world.Viewer());
  const ZelSandboxMarks marks{{"Near"}, {"Far"}};
  const ZelSandboxRasterImage one = ZelSandboxRasterize(world, view, 1, marks, 1);
  ASSERT_EQ(one.argb.size(), std::size_t(400) * 300);
  EXPECT_EQ(one.argb[std::size_t(150) * 400 + 200] >> 24, 0xffu);  // the centre: a body
  EXPECT_EQ(one.argb[std::size_t(10) * 400 + 10], 0u);             // a corner: nothing
  for (int threads : {2, 3, 16}) {
    const ZelSandboxRasterImage many = ZelSandboxRasterize(world, view, 1, marks, threads);
    EXPECT_EQ(many.argb, one.argb) << threads << " threads";
  }
}

TEST_F(SandboxPickTest, NearestShownBodyAtThePixelWithItsPoint) {
  struct Case {
    double x, y;
    bool hit;
    const char* object;
    double z;  // of the picked point
  };
  const Case cases[] = {
      {200, 150, true, "Near", 1.0},  // the centre: the near box's front face
      {200, 200, true, "Far", -4.0},  // above the near box: the far one behind it
      {265, 150, true, "Far", -4.0},  // the hidden box in front is not picked
      {5, 5, false, "", 0.0},         // the background
  };
  for (const Case& c : cases) {
    const ZelSandboxPickResult pick = ZelSandboxPick(world, c.x, c.y);
    ASSERT_EQ(pick.hit, c.hit) << c.x << ", " << c.y;
    if (!c.hit) continue;
    EXPECT_EQ(pick.object, c.object);
    EXPECT_NEAR(pick.point.GetZ(), c.z, 1e-9);
    // The picked point lands back on the pixel it was picked at.
    double x, y, depth;
    ZelSandboxView(world.Viewer()).ToPixel(pick.point, x, y, depth);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
  }
}

TEST_F(SandboxPickTest, FollowsPlacementAndShownStateChanges) {
  ZelHostScene& host = world.Scene();
  ASSERT_TRUE(host.SetMatrix("Near", Zel4x4Matrix::Translation({0, 0, 3})));
  ZelSandboxPickResult pick = ZelSandboxPick(world, 200, 150);
  EXPECT_EQ(pick.object, "Near");
  EXPECT_NEAR(pick.point.GetZ(), 4.0, 1e-9);

  ASSERT_TRUE(host.SetShown("Near", false));
  ASSERT_TRUE(host.SetShown("Ghost", true));
  EXPECT_EQ(ZelSandboxPick(world, 200, 150).object, "Far");
  pick = ZelSandboxPick(world, 265, 150);
  EXPECT_EQ(pick.object, "Ghost");
  EXPECT_NEAR(pick.point.GetZ(), 5.0, 1e-9);
}

}  // namespace

// Top  ── Sub (turned a quarter about Z, raised by 2) ─┬─ Bolt.1 ┐ occurrences of Bolt: Head (box)
//                                                     └─ Bolt.2 ┘
// seen from (0, 0, 30) down -Z. Bolt.1 has an alias of its own with a blank
// and a quote in it; Bolt.2 shows its reference's.
const char* const kProductScene = R"({
  "viewer": {"width": 400, "height": 300},
  "camera": {"eye": [0, 0, 30], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
  "references": [{"reference": "Bolt", "alias": "Bolt M6", "icon": "I_Bolt", "colour": [10, -1, 30],
    "shapes": [{"name": "Head", "shape": "box", "min": [-1, -1, 0], "max": [1, 1, 1]}]}],
  "root": [{"product": "Top", "alias": "", "children": [
    {"product": "Sub", "alias": "Drive/unit", "matrix": [[0, 1, 0], [-1, 0, 0], [0, 0, 1], [0, 0, 2]], "children": [
      {"occurrence": "Bolt.1", "of": "Bolt", "translate": [4, 0, 0], "alias": "front \"A\"", "color": "#ff0000"},
      {"occurrence": "Bolt.2", "of": "Bolt", "translate": [-4, 0, 0]}
    ]}
  ]}]
})";

class SandboxProductPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ZelSandboxParseScene(kProductScene, "product.json", scene, error)) << error;
    ASSERT_TRUE(world.Build(scene, error)) << error;
  }
  // Picks at the pixel where a model point lands.
  ZelSandboxPickResult PickAt(const ZelMathPoint& model, ZelSandboxPickDepth depth) {
    double x, y, d;
    ZelSandboxView(world.Viewer()).ToPixel(model, x, y, d);
    return ZelSandboxPick(world, x, y, depth);
  }
  ZelSandboxScene scene;
  ZelSandboxWorld world;
};

// Sub turns (x, y, z) into (-y, x, z) and raises it by 2: Bolt.1 stands at
// (0, 4, 2), Bolt.2 at (0, -4, 2), the top of each head at z = 3.
TEST_F(SandboxProductPickTest, PathsThroughTheTurnedSubAssemblyNamedByAliases) {
  struct Case {
    ZelMathPoint at;
    ZelSandboxPickDepth depth;
    const char* object;
    const char* text;
    const char* leafClass;
  };
  const Case cases[] = {
      {{0.5, 4.5, 3}, ZelSandboxPickDepth::Part, "Bolt.1", R"(Top/"Drive/unit"/"front \"A\"")", "ZelHostScenePart"},
      {{0.5, -4.5, 3},
       ZelSandboxPickDepth::Element,
       "Bolt.2",
       R"(Top/"Drive/unit"/"Bolt M6"/Bolt.2.Rep/Head)",
       "ZelModelForRep3D"},
      {{-0.5, -3.5, 3},
       ZelSandboxPickDepth::Face,
       "Bolt.2",
       R"(Top/"Drive/unit"/"Bolt M6"/Bolt.2.Rep/Head/Head#)",
       "ZelModelForSubElements"},  // the top face: two triangles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ZelSandboxPickResult pick = PickAt(c.at, c.depth);
    ASSERT_TRUE(pick.hit);
    EXPECT_EQ(pick.object, c.object);
    EXPECT_LT(pick.point.DistanceTo(c.at), 1e-9);
    EXPECT_EQ(ZelSandboxPathText(pick.path.Get()).rfind(c.text, 0), 0u) << ZelSandboxPathText(pick.path.Get());
    EXPECT_STREQ(pick.path->FindLeaf()->IsA(), c.leafClass);
    EXPECT_EQ(pick.path->GetAttachedObjectCount(), 1);  // the pick record
  }
  // A pick of the part is the path the scene makes for it.
  const ZelSandboxPickResult pick = PickAt({0.5, 4.5, 3}, ZelSandboxPickDepth::Part);
  ZelOmxSR<ZelPathElement> made(world.Scene().MakePathElement("Bolt.1"));
  EXPECT_TRUE(*pick.path.Get() == *made.Get());
  EXPECT_EQ(ZelSandboxPickCaption(pick), R"("front \"A\"")");
  EXPECT_EQ(ZelSandboxPickCaption(PickAt({0.5, -4.5, 3}, ZelSandboxPickDepth::Element)), R"("Bolt M6"/Head)");
  EXPECT_FALSE(PickAt({20, 0, 3}, ZelSandboxPickDepth::Face).hit);
}

// The scene gives objects what the file gives them, and nothing to those it
// gives nothing; an occurrence without its own shows its reference's.
TEST_F(SandboxProductPickTest, ObjectsAnswerTheirAliasIconAndColour) {
  struct Case {
    const char* name;
    const char* alias;  // null: does not answer
    const char* icon;
    bool coloured;
    int rgb[3];
  };
  const Case cases[] = {
      {"Top", "", nullptr, false, {}},
      {"Sub", "Drive/unit", nullptr, false, {}},
      {"Bolt.1", "front \"A\"", "I_Bolt", true, {255, 0, 0}},
      {"Bolt.2", "Bolt M6", "I_Bolt", true, {10, -1, 30}},
      {"Head", nullptr, nullptr, false, {}},
  };
  ZelHostScene& host = world.Scene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZelHostSceneObject* object = host.GetObject(c.name);
    ASSERT_NE(object, nullptr);
    ZelIAlias_var alias(object);
    ASSERT_EQ(bool(alias), c.alias != nullptr);
    ZelUnicodeString text;
    if (alias) {
      EXPECT_EQ(alias->GetAlias(text), S_OK);
      EXPECT_STREQ(text.ConvertToChar(), c.alias);
    }
    ZelIIcon_var icon(object);
    ASSERT_EQ(bool(icon), c.icon != nullptr);
    if (icon) {
      EXPECT_EQ(icon->GetIconName(text), S_OK);
      EXPECT_STREQ(text.ConvertToChar(), c.icon);
    }
    ZelICharacteristicColor_var colour(object);
    ASSERT_EQ(bool(colour), c.coloured);
    int rgb[3] = {7, 7, 7};
    if (colour) {
      EXPECT_EQ(colour->GetCharacteristicColor(rgb[0], rgb[1], rgb[2]), S_OK);
      EXPECT_EQ(std::vector<int>(rgb, rgb + 3), std::vector<int>(c.rgb, c.rgb + 3));
    }
  }
  // Pictures: Bolt.1 in its own red; Bolt.2 in a palette colour, its
  // reference's colour leaving green undefined.
  std::map<std::string, ZelSandboxColour> drawn;
  for (const ZelSandboxDrawable& d : world.ShownGeometry()) drawn[d.object] = d.colour;
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn["Bolt.1"].r, 1.0);
  EXPECT_EQ(drawn["Bolt.1"].g, 0.0);
  EXPECT_GT(drawn["Bolt.2"].g, 0.0);
}

namespace {

// A sheet facing the eye with wires across it: one just in front, one just
// behind (within what 4 pixels span at its depth), one well behind (seen
// through the sheet), and one beside the sheet in the open.
const char* const kWireScene = R"({
  "viewer": {"width": 400, "height": 300},
  "camera": {"eye": [0, 0, 20], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
  "root": [{"product": "Root", "children": [
    {"part": "Plate", "shapes": [
      {"name": "Sheet", "shape": "sheet", "size": 4, "centred": true},
      {"name": "Front", "shape": "wire", "points": [[0.5, -1.5, 0.001], [0.5, 1.5, 0.001]]},
      {"name": "Close", "shape": "wire", "points": [[1.2, -1.5, -0.01], [1.2, 1.5, -0.01]]},
      {"name": "Behind", "shape": "wire", "points": [[-0.5, -1.5, -1], [-0.5, 1.5, -1]]},
      {"name": "Open", "shape": "wire", "points": [[3, -1.5, -1], [3, 0, -1], [4, 0, -1]]}
    ]}
  ]}]
})";

TEST(SandboxEdgePickTest, AnEdgeWithinFourPixelsWinsUnlessTheFaceHidesIt) {
  ZelSandboxScene scene;
  ZelSandboxWorld world;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kWireScene, "wires.json", scene, error)) << error;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  const ZelSandboxView view(world.Viewer());
  struct Case {
    const char* what;
    ZelMathPoint on;  // a model point the pixel is taken at
    double dx, dy;    // then moved this many pixels right and up
    const char* leaf;
  };
  const Case cases[] = {
      {"on a wire in front of the face", {0.5, 0.3, 0.001}, 0, 0, "Front#edge0"},
      {"3 pixels beside it", {0.5, 0.3, 0.001}, 3, 0, "Front#edge0"},
      {"5 pixels beside it: the face", {0.5, 0.3, 0.001}, 5, 0, "Sheet#0"},
      {"just behind the face, within the tolerance", {1.2, -0.4, -0.01}, -2, 0, "Close#edge0"},
      {"seen through the face: the face", {-0.5, 0.3, -1}, 0, 0, "Sheet#0"},
      {"in the open", {3, -0.7, -1}, 1, 0, "Open#edge0"},
      {"in the open, on its second edge", {3.5, 0, -1}, 0, 2, "Open#edge1"},
      {"in the open, 6 pixels off: nothing", {3.5, 0, -1}, 0, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double x, y, depth;
    view.ToPixel(c.on, x, y, depth);
    x = std::round(x) + c.dx;
    y = std::round(y) + c.dy;
    const ZelSandboxPickResult pick = ZelSandboxPick(world, x, y, ZelSandboxPickDepth::Edge);
    if (!*c.leaf) {
      EXPECT_FALSE(pick.hit);
      continue;
    }
    ASSERT_TRUE(pick.hit);
    EXPECT_EQ(ZelSandboxElementText(pick.path->FindLeaf()), c.leaf);
    EXPECT_EQ(pick.object, "Plate");
  }
  // Without the edge kind, wires are never picked.
  double x, y, depth;
  view.ToPixel({3, -0.7, -1}, x, y, depth);
  EXPECT_FALSE(ZelSandboxPick(world, std::round(x), std::round(y), ZelSandboxPickDepth::Face).hit);
}

}  // namespace
