// Bad scenes and scripts: each is refused with one clear message naming where
// the fault is, a non-zero exit, and nothing run (no transcript line, no
// picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "sandbox_files.h"

namespace {

const char* const kPlay = "pick 400 300\nsnapshot shot.png\n";

std::string SceneWithShape(const std::string& shape) {
  return std::string(R"({"root": [{"part": "Bracket", "shapes": [)") + shape + "]}]}";
}

struct BadInput {
  const char* name;
  std::string scene;  // empty: no scene file at all
  std::string script;
  std::string message;  // what the message must hold
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class SandboxBadInputTest : public SandboxFiles, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SandboxBadInputTest, RefusedWithOneMessageAndNothingRun) {
  const BadInput& c = GetParam();
  Write("junk.stl", "this is not a mesh\n");
  const int status = c.scene.empty() ? PlayFiles(Path("missing.json"), Write("play.zelscript", c.script), "")
                                     : Play(c.scene, c.script);
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_NE(err.find("nothing was run"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // the message and "nothing was run"
  EXPECT_EQ(out, "");
  EXPECT_FALSE(std::filesystem::exists(Path("out/shot.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SandboxBadInputTest,
    ::testing::Values(
        BadInput{"MissingFile", "", kPlay, "missing.json: cannot read the scene file (no such file)"},
        BadInput{"BadJson", "{\"root\": [\n  {\"part\": \"A\",,}\n]}", kPlay,
                 "scene.json: line 2, column 16: not JSON"},
        BadInput{"UnknownShape", SceneWithShape(R"({"name": "Pad", "shape": "cube"})"), kPlay,
                 "scene.json: /root/0/shapes/0/shape: unknown shape \"cube\" (expected one of box, sphere, cylinder, "
                 "sheet, wire, mesh)"},
        BadInput{"BadMatrix", R"({"root": [{"part": "Bracket", "matrix": [[1, 0, 0], [0, 1, 0], [0, 0, 1]]}]})", kPlay,
                 "scene.json: /root/0/matrix: expected 4 rows of 3 numbers (the images of the X, Y and Z axes, then "
                 "of the origin), got an array"},
        BadInput{"FlatMatrix",
                 R"({"root": [{"part": "Bracket", "matrix": [[1, 0, 0], [2, 0, 0], [0, 0, 1], [0, 0, 0]]}]})", kPlay,
                 "scene.json: /root/0/matrix: expected an invertible matrix"},
        BadInput{"MeshFileThatIsNoMesh", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "junk.stl"})"),
                 kPlay, "scene.json: /root/0/shapes/0/file: "},
        BadInput{"OccurrenceOfNoReference",
                 R"({"references": [{"reference": "Bolt"}], "root": [{"product": "Root", "children": [
                   {"occurrence": "Bolt.1", "of": "Bolt"}, {"occurrence": "Bolt.2", "of": "Bolt2"}]}]})",
                 kPlay,
                 "scene.json: /root/0/children/1/of: expected a reference of \"references\" (Bolt), got \"Bolt2\""},
        BadInput{"ColourComponentOutOfRange", R"({"root": [{"part": "Bracket", "colour": [255, -2, 0]}]})", kPlay,
                 "scene.json: /root/0/colour/1: expected -1 (not defined) or a whole number from 0 to 255, got -2"},
        BadInput{"IconInAFolder", R"({"root": [{"product": "Root", "icon": "icons/I_Root"}]})", kPlay,
                 "scene.json: /root/0/icon: expected an icon name (an image file name without \".png\", no folder)"},
        BadInput{"UnknownPickDepth", kBoxScene, "pick 400 300 edge\n",
                 "play.zelscript:1: pick: expected one of element, face, got \"edge\""},
        BadInput{"UnknownAction", kBoxScene, "pick 400 300\nwobble Bracket\n",
                 "play.zelscript:2: unknown action \"wobble\""},
        BadInput{"MissingArgument", kBoxScene, "balloon Info on Bracket\nbutton Info\n",
                 "play.zelscript:2: button: missing ID (usage: button BALLOON ID [push|check|checked])"},
        BadInput{"UnknownItem", kBoxScene, "balloon Info on Bracket\nbutton Info Fix\nclick Info Fixx\n",
                 "play.zelscript:3: click: no item \"Fixx\" on balloon Info (expected one of close, replace, Fix)"},
        BadInput{"UnknownObject", kBoxScene, "anchor Brackett\n",
                 "play.zelscript:1: anchor: no product or part named \"Brackett\" in the scene"},
        BadInput{"PickOutsideTheViewer", kBoxScene, "pick 400 300\npick 800 10\n",
                 "play.zelscript:2: pick: the pixel (800, 10) is outside the viewer of 800 x 600 pixels"},
        BadInput{"MalformedNumber", kBoxScene, "wait soon\n",
                 "play.zelscript:1: wait: expected MS as a whole number from 0 to 86400000, got \"soon\""},
        BadInput{"SnapshotOutsideItsFolder", kBoxScene, "snapshot ../shot.png\n",
                 "play.zelscript:1: snapshot: expected a plain file name ending in .png"},
        BadInput{"MouseMoveWithoutPixel", kBoxScene, "mouse press\nmouse move\n",
                 "play.zelscript:2: mouse: mouse move needs the pixel X Y (usage: mouse move|press|release [X Y])"},
        BadInput{"MousePressAtAPixel", kBoxScene, "mouse release 10 10\n",
                 "play.zelscript:1: mouse: mouse release takes no pixel"},
        BadInput{"MouseOutsideTheViewer", kBoxScene, "mouse move 10 600\n",
                 "play.zelscript:1: mouse: the pixel (10, 600) is outside the viewer"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
