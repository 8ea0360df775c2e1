// STEP files in scenes: small assemblies written with Open CASCADE's writer
// (through the sandbox's own) and read back through the scene: the product
// structure with its shared references, placements, names and aliases,
// colours, units, faces and edges, the camera that fits, and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ZelHostMesh.h"
#include "ZelHostObjectModel.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxStepFile.h"
#include "ZelSandboxWorld.h"
#include "sandbox_files.h"

namespace {

ZelSandboxStepComponent Place(int product, const std::string& name, ZelMathVector t) {
  ZelSandboxStepComponent c;
  c.product = product;
  c.name = name;
  c.translation = t;
  return c;
}

// ROOT: the PLATE (20 x 10 x 2, unnamed instance) and SUB, turned a quarter
// about Z and raised by 2, placing the red BOLT (radius 1, height 5) twice:
// "Left bolt" and "Right bolt", the right one blue.
ZelSandboxStepDocument Assembly() {
  ZelSandboxStepDocument d;
  ZelSandboxStepProduct bolt{"BOLT", {}, {}, true, {255, 0, 0}};
  ZelSandboxStepSolid shaft;
  shaft.kind = ZelSandboxStepSolid::Cylinder;
  shaft.radius = 1;
  shaft.height = 5;
  bolt.solids.push_back(shaft);
  ZelSandboxStepProduct plate{"PLATE", {}, {}, false, {0, 0, 0}};
  ZelSandboxStepSolid slab;
  slab.size = {20, 10, 2};
  plate.solids.push_back(slab);
  ZelSandboxStepProduct sub{
      "SUB", {}, {Place(0, "Left bolt", {-2, 0, 0}), Place(0, "Right bolt", {2, 0, 0})}, false, {0, 0, 0}};
  sub.components[1].hasColour = true;
  sub.components[1].rgb[2] = 255;
  ZelSandboxStepProduct root{"ROOT", {}, {Place(1, "", {0, 0, 0}), Place(2, "", {10, 5, 2})}, false, {0, 0, 0}};
  root.components[1].angleDegrees = 90;
  d.products = {bolt, plate, sub, root};
  return d;
}

class SandboxStepTest : public SandboxFiles {
 protected:
  std::string WriteStep(const std::string& name, const ZelSandboxStepDocument& d) {
    std::string error;
    EXPECT_TRUE(ZelSandboxWriteStepFile(d, Path(name), error)) << error;
    return Path(name);
  }
  bool Read(const std::string& scene, ZelSandboxScene& out, std::string& error) {
    return ZelSandboxReadScene(Write("scene.json", scene), out, error);
  }
};

const ZelSandboxNode* Child(const ZelSandboxNode& node, const std::string& name) {
  for (const ZelSandboxNode& c : node.children)
    if (c.name == name) return &c;
  return nullptr;
}

TEST_F(SandboxStepTest, TheFilesStructureBecomesTheScenesWithSharedReferencesPlacementsAndAliases) {
  WriteStep("asm.step", Assembly());
  ZelSandboxScene scene;
  std::string error;
  // Beside a hand-written part named as a product of the file: the file's names step aside.
  ASSERT_TRUE(Read(R"({"root": [
      {"part": "BOLT", "shapes": [{"name": "Cube", "shape": "box", "min": [0, 0, 0], "max": [1, 1, 1]}]},
      {"product": "Top", "children": [{"step": "asm.step"}]}]})",
                   scene, error))
      << error;
  ASSERT_EQ(scene.roots.size(), 2u);
  ASSERT_EQ(scene.roots[1].children.size(), 1u);
  const ZelSandboxNode& root = scene.roots[1].children[0];
  EXPECT_EQ(root.kind, ZelSandboxNode::Product);
  EXPECT_EQ(root.name, "ROOT");
  EXPECT_EQ(root.alias, "ROOT");
  ASSERT_EQ(root.children.size(), 2u);
  // An unnamed instance: no alias, its product's name and number.
  const ZelSandboxNode& plate = root.children[0];
  EXPECT_EQ(plate.name, "PLATE.1");
  EXPECT_EQ(plate.kind, ZelSandboxNode::Occurrence);
  EXPECT_EQ(plate.reference, "PLATE");
  EXPECT_EQ(plate.alias, "PLATE.1");
  EXPECT_FALSE(plate.hasMatrix);
  const ZelSandboxNode& sub = root.children[1];
  EXPECT_EQ(sub.name, "SUB.1");
  EXPECT_EQ(sub.kind, ZelSandboxNode::Product);
  ASSERT_TRUE(sub.hasMatrix);
  EXPECT_EQ(sub.matrix * ZelMathPoint(1, 0, 0), ZelMathPoint(10, 6, 2));  // turned a quarter, then moved
  // One reference placed twice, each instance its own alias and name.
  const ZelSandboxNode* left = Child(sub, "Left_bolt");
  const ZelSandboxNode* right = Child(sub, "Right_bolt");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->reference, "BOLT.2");
  EXPECT_EQ(right->reference, "BOLT.2");
  EXPECT_TRUE(left->hasAlias);
  EXPECT_EQ(left->alias, "Left bolt");
  EXPECT_EQ(right->alias, "Right bolt");
  EXPECT_EQ(left->matrix * ZelMathPoint(0, 0, 0), ZelMathPoint(-2, 0, 0));
  // Colours: the part's on its reference, the instance's on the occurrence.
  EXPECT_FALSE(left->hasColor);
  ASSERT_TRUE(right->hasColour);
  EXPECT_EQ(std::vector<int>(right->color, right->color + 3), (std::vector<int>{0, 0, 255}));
  ASSERT_EQ(scene.references.size(), 2u);
  const ZelSandboxNode& plateRef = scene.references[0];
  const ZelSandboxNode& boltRef = scene.references[1];
  EXPECT_EQ(plateRef.name, "PLATE");
  EXPECT_EQ(plateRef.alias, "PLATE");
  EXPECT_FALSE(plateRef.hasColor);
  EXPECT_EQ(boltRef.name, "BOLT.2");  // a hand-written part is named BOLT
  EXPECT_EQ(boltRef.alias, "BOLT");
  EXPECT_EQ(std::vector<int>(boltRef.color, boltRef.color + 3), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(scene.names.at("BOLT"), "part");
  EXPECT_EQ(scene.names.at("BOLT.2"), "reference");
  EXPECT_EQ(scene.names.at("Left_bolt"), "part");

  // Shapes: one solid body a part, one face of the body a face of the shape
  // (a box's 6, a cylinder's 3), each face's boundary kept as edges.
  ASSERT_EQ(boltRef.shapes.size(), 1u);
  const ZelSandboxShape& shaft = boltRef.shapes[0];
  EXPECT_EQ(shaft.name, "BOLT.2.Solid");
  EXPECT_EQ(shaft.mesh.dimension, ZelMeshSolid);
  EXPECT_EQ(std::set<int>(shaft.triangleFaces.begin(), shaft.triangleFaces.end()).size(), 3u);
  EXPECT_EQ(std::set<int>(shaft.edgeFaces.begin(), shaft.edgeFaces.end()).size(), 3u);
  EXPECT_EQ(shaft.edgeFaces.size(), shaft.mesh.edges.size());
  const ZelSandboxShape& slab = plateRef.shapes.at(0);
  EXPECT_EQ(std::set<int>(slab.triangleFaces.begin(), slab.triangleFaces.end()).size(), 6u);
  double volume = 0;
  ZelMathPoint centre;
  ASSERT_EQ(ZelMeshVolume(slab.mesh, nullptr, volume, centre), ZelMeshSucceeded);
  EXPECT_NEAR(volume, 400, 1e-6);
  ASSERT_EQ(ZelMeshVolume(shaft.mesh, nullptr, volume, centre), ZelMeshSucceeded);
  EXPECT_NEAR(volume, 5 * 3.14159265, 0.2);  // the tessellation lies inside the cylinder
}

// Names a user did not give: the one name an exporter wrote on every
// instance, and the reader's place labels, are no aliases.
TEST_F(SandboxStepTest, ANameWrittenAlikeOnEveryInstanceIsNoAlias) {
  ZelSandboxStepDocument d = Assembly();
  for (ZelSandboxStepProduct& p : d.products)
    for (ZelSandboxStepComponent& c : p.components) c.name = "Next assembly relationship";
  WriteStep("asm.step", d);
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(Read(R"({"root": [{"step": "asm.step"}]})", scene, error)) << error;
  const ZelSandboxNode& root = scene.roots.at(0);
  EXPECT_EQ(root.name, "ROOT");
  std::vector<std::string> names, aliases;
  for (const ZelSandboxNode& c : root.children.at(1).children) {
    names.push_back(c.name);
    aliases.push_back(c.alias);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BOLT.1", "BOLT.2"}));
  EXPECT_EQ(aliases, names);
  EXPECT_EQ(root.children[0].alias, "PLATE.1");
  EXPECT_EQ(root.children[1].alias, "SUB.1");
}

TEST_F(SandboxStepTest, LengthsInInchesAreReadInMillimetres) {
  ZelSandboxStepDocument d;
  ZelSandboxStepProduct pin{"PIN", {}, {}, false, {0, 0, 0}};
  ZelSandboxStepSolid cube;
  cube.size = {1, 2, 1};
  pin.solids.push_back(cube);
  d.products = {pin, {"BOX", {}, {Place(0, "Pin", {1, 0, 0})}, false, {0, 0, 0}}};
  d.inches = true;
  WriteStep("inch.step", d);
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(Read(R"({"root": [{"step": "inch.step", "deflection": 0.5}]})", scene, error)) << error;
  const ZelSandboxNode& pinNode = scene.roots.at(0).children.at(0);
  EXPECT_EQ(pinNode.matrix * ZelMathPoint(0, 0, 0), ZelMathPoint(25.4, 0, 0));
  double volume = 0;
  ZelMathPoint centre;
  ASSERT_EQ(ZelMeshVolume(scene.references.at(0).shapes.at(0).mesh, nullptr, volume, centre), ZelMeshSucceeded);
  EXPECT_NEAR(volume, 2 * 25.4 * 25.4 * 25.4, 1e-6);
}

// The scene built in the host: the camera fits it, a pick on the bolt's
// round side gives that whole face, the level list and a product flag see
// the file's structure.
TEST_F(SandboxStepTest, TheHostShowsTheFileFaceByFaceUnderAFittedCamera) {
  WriteStep("asm.step", Assembly());
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(Read(R"({"camera": {"fit": true, "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
                       "root": [{"step": "asm.step"}]})",
                   scene, error))
      << error;
  // The whole of it (0..20 x 0..10 x 0..7) in front of the eye, and the eye
  // far enough for its bounding sphere to fit the narrower field.
  EXPECT_NEAR(scene.eye.GetX(), 10, 1e-9);
  EXPECT_NEAR(scene.eye.GetY(), 5, 1e-9);
  const double radius = std::hypot(20, 10, 7) / 2;
  EXPECT_GT(scene.eye.GetZ() - 3.5, radius / std::sin(15 * 3.14159265 / 180));
  EXPECT_LT(scene.eye.GetZ() - 3.5, 1.2 * radius / std::sin(15 * 3.14159265 / 180));

  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  // Right bolt: SUB turns (2, 0, 0) into (0, 2, 0) and moves it to (10, 7, 2);
  // its side faces +X at x = 11, halfway up at z = 4.5.
  ZelMathPoint2D pixel;
  ASSERT_TRUE(world.Scene().SetCamera(40, 7, 4.5, -1, 0, 0, 0, 0, 1, 30));
  world.Camera()->ComputeModelToPixel({11, 7, 4.5}, pixel, 800, 600, 96, 96);
  ZelOmxSR<ZelPathElement> face(world.Scene().Pick(pixel.GetX(), pixel.GetY(), ZelHostScene::ToPrimitive));
  ASSERT_TRUE(face);
  auto* side = ZelSysDynamicCast(ZelHostSceneObject, face->FindLeaf());
  ASSERT_NE(side, nullptr);
  const ZelSandboxShape& shaft = scene.references.at(1).shapes.at(0);
  const int sideFace = shaft.triangleFaces.at(static_cast<std::size_t>(side->GetCells().at(0)));
  const auto count = std::count(shaft.triangleFaces.begin(), shaft.triangleFaces.end(), sideFace);
  EXPECT_GT(count, 8);  // round: many triangles, in many planes
  EXPECT_EQ(static_cast<long>(side->GetCells().size()), count);
}

TEST_F(SandboxStepTest, ALevelListAndProductFlagsSeeTheFilesStructure) {
  WriteStep("asm.step", Assembly());
  const int status = Play(R"({"camera": {"fit": true, "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 30},
                              "root": [{"step": "asm.step"}]})",
                          "levels pick 400 300 face\nlevels select 1\n"
                          "flag product on F1 Left_bolt\nflag read F1\nflag product on F2 Right_bolt\nflag read F2\n");
  ASSERT_EQ(status, 0) << out << err;
  // The plate's top face under the middle of the view, two triangles of one face.
  EXPECT_NE(out.find("cso {ROOT/PLATE.1/PLATE.1.Rep/PLATE.Solid/PLATE.Solid#"), std::string::npos) << out;
  EXPECT_NE(out.find("entry 4 ROOT/PLATE.1 \"PLATE.1\""), std::string::npos) << out;
  EXPECT_NE(out.find("entry 5 ROOT \"ROOT\""), std::string::npos) << out;
  EXPECT_NE(out.find("text \"Left bolt\""), std::string::npos) << out;
  EXPECT_NE(out.find("occurrence Left_bolt"), std::string::npos) << out;
  EXPECT_NE(out.find("text \"Right bolt\""), std::string::npos) << out;
  EXPECT_NE(out.find("occurrence Right_bolt"), std::string::npos) << out;
  // Nothing of the reader's own on the transcript.
  EXPECT_EQ(out.find("***"), std::string::npos) << out;
}

struct BadStep {
  const char* name;
  std::string file;  // written as bad.step (empty: none)
  std::string message;
};

void PrintTo(const BadStep& c, std::ostream* os) { *os << c.name; }

class SandboxBadStepTest : public SandboxStepTest, public ::testing::WithParamInterface<BadStep> {};

const char* const kHeader =
    "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('bad','',(''),(''),'','','');\n"
    "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";

TEST_P(SandboxBadStepTest, RefusedWithOneMessageNamingTheFile) {
  const BadStep& c = GetParam();
  if (c.file == "truncated") {
    const std::string whole = WriteStep("whole.step", Assembly());
    std::ifstream in(whole, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write("bad.step", text.substr(0, text.size() / 2));
  } else if (!c.file.empty()) {
    Write("bad.step", c.file);
  }
  const int status = Play(R"({"root": [{"product": "Top", "children": [{"step": "bad.step"}]}]})", "pick 400 300\n");
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("/root/0/children/0/step: " + Path("bad.step") + ": " + c.message), std::string::npos) << err;
  EXPECT_NE(err.find("nothing was run."), std::string::npos) << err;
  EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SandboxBadStepTest,
    ::testing::Values(
        BadStep{"Missing", "", "cannot read the STEP file (no such file)"},
        BadStep{"NotStep", "solid cube\nfacet normal 0 0 1\n", "not a STEP file (it does not begin with ISO-10303-21)"},
        BadStep{"Truncated", "truncated", "a damaged STEP file"},
        BadStep{"NoShapes",
                std::string(kHeader) + "#1=PRODUCT('P','P','',(#2));\n#2=PRODUCT_CONTEXT('',#3,'');\n"
                                       "#3=APPLICATION_CONTEXT('');\nENDSEC;\nEND-ISO-10303-21;\n",
                "it holds no shapes"},
        BadStep{"ShapesDoNotTranslate",
                // A solid whose shell holds a point: no face to make of it.
                std::string(kHeader) + "#1=MANIFOLD_SOLID_BREP('S',#2);\n#2=CLOSED_SHELL('',(#3));\n"
                                       "#3=CARTESIAN_POINT('',(0.,0.,0.));\n"
                                       "#9=ADVANCED_BREP_SHAPE_REPRESENTATION('',(#1),#10);\n"
                                       "#10=GEOMETRIC_REPRESENTATION_CONTEXT(3);\nENDSEC;\nEND-ISO-10303-21;\n",
                "its shapes could not be translated"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
