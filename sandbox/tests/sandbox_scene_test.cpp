// Reading scene files: every shape, placements, colours, folders, and meshes
// from OBJ, STL and glTF files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "ZelHostMesh.h"
#include "ZelSandboxMeshFile.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxShapes.h"
#include "sandbox_files.h"

namespace {

using SandboxSceneTest = SandboxFiles;

// The folder and the OBJ file are written before the scene is read, because the scene refers to
// both. A missing resource folder or mesh file is refused, as RefusesWhatIsNotAScene shows.
TEST_F(SandboxSceneTest, ReadsEveryShapeWithItsPlacementAndLooks) {
  Write("icons/readme.txt", "a resource folder");
  // A tetrahedron with three edges of length 1 along the axes, so its volume is 1/6. The order of
  // the indices matters: face 1 3 2 lies in the plane z = 0 and turns its normal to -Z, away from
  // the fourth vertex.
  Write("tetra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
  const std::string path = Write("scene.json", R"({
    "viewer": {"width": 640, "height": 480},
    "camera": {"eye": [1, 2, 3], "sight": [0, 0, -2], "up": [0, 1, 0], "fov": 40},
    "resources": ["icons"],
    "root": [{"product": "Root", "colour": "#ff8000", "children": [
      {"part": "P", "translate": [5, 0, 0], "shown": false, "shapes": [
        {"name": "B", "shape": "box", "min": [0, 0, 0], "max": [1, 2, 3]},
        {"name": "S", "shape": "sphere", "centre": [0, 0, 0], "radius": 2, "segments": 8, "rings": 4},
        {"name": "C", "shape": "cylinder", "base": [0, 0, 0], "axis": [0, 0, 3], "radius": 1, "segments": 12},
        {"name": "Q", "shape": "sheet", "size": 4, "centred": false},
        {"name": "W", "shape": "wire", "points": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "closed": true},
        {"name": "M", "shape": "mesh", "file": "tetra.obj", "solid": true}
      ]}
    ]}]
  })");
  ZelSandboxScene scene;
  std::string error;
  // Fatal on failure, since everything below reads the filled scene.
  ASSERT_TRUE(ZelSandboxReadScene(path, scene, error)) << error;
  EXPECT_EQ(scene.width, 640);
  EXPECT_EQ(scene.height, 480);
  EXPECT_EQ(scene.eye, ZelMathPoint(1, 2, 3));
  EXPECT_EQ(scene.fieldOfView, 40);
  ASSERT_EQ(scene.resourceFolders.size(), 1u);
  // The scene says just "icons"; the reader returns it as a path in the test's folder, where
  // scene.json lies.
  EXPECT_EQ(scene.resourceFolders[0], Path("icons"));

  ASSERT_EQ(scene.roots.size(), 1u);
  const ZelSandboxNode& root = scene.roots[0];
  EXPECT_TRUE(root.hasColour);
  // The green byte of "#ff8000" is 0x80 = 128, and channels are held as fractions of 255, so about
  // 0.502.
  EXPECT_DOUBLE_EQ(root.colour.g, 128 / 255.0);
  const ZelSandboxNode& part = root.children.at(0);
  EXPECT_EQ(part.kind, ZelSandboxNode::Part);
  EXPECT_FALSE(part.shown);
  // The translation ends up in the node's matrix, so the part's origin lands at (5, 0, 0).
  EXPECT_EQ(part.matrix * ZelMathPoint(0, 0, 0), ZelMathPoint(5, 0, 0));

  // Nodes and shapes share one table from name to the word for their kind. Comparing the whole map
  // also catches a surplus entry, not just a missing one.
  const std::map<std::string, std::string> names = {{"Root", "product"}, {"P", "part"},  {"B", "box"},  {"S", "sphere"},
                                                    {"C", "cylinder"},   {"Q", "sheet"}, {"W", "wire"}, {"M", "mesh"}};
  EXPECT_EQ(scene.names, names);
  const auto& shapes = part.shapes;
  // Fatal, because the checks below index shapes by their order in the file: 0 is the box, 4 the
  // wire, 5 the mesh.
  ASSERT_EQ(shapes.size(), 6u);
  double volume = 0;
  ZelMathPoint centre;
  ASSERT_EQ(ZelMeshVolume(shapes[0].mesh, nullptr, volume, centre), ZelMeshSucceeded);
  // The box runs from the origin to (1, 2, 3), so 1 * 2 * 3 = 6.
  EXPECT_NEAR(volume, 6.0, 1e-12);
  // Three points give two segments, and "closed" adds the third from the last point back to the
  // first.
  EXPECT_EQ(shapes[4].mesh.edges.size(), 3u);  // closed
  ASSERT_EQ(ZelMeshVolume(shapes[5].mesh, nullptr, volume, centre), ZelMeshSucceeded);
  EXPECT_NEAR(volume, 1.0 / 6.0, 1e-12);  // the OBJ's faces turn outwards
  EXPECT_EQ(shapes[5].mesh.dimension, ZelMeshSolid);
}

// Each text breaks a rule of the scene format, and the error must name the file, the place in the
// JSON as a path of keys and zero-based indices, and what was expected there. For two parts named
// "A" the place is /root/1/part: the second use is the one refused.
TEST_F(SandboxSceneTest, RefusesWhatIsNotAScene) {
  struct Case {
    const char* text;
    // What follows the file name and ": " in the error. It may be just the beginning of the full
    // message, since it is searched for as a substring.
    const char* message;
  };
  const Case cases[] = {
      {R"([1, 2])", "/: expected a scene object, got an array"},
      {R"({"viewer": {"width": 8}, "root": []})", "/viewer/width: expected a whole number from 16 to 8192, got 8"},
      {R"({"camera": {"fov": "wide"}, "root": []})", "/camera/fov: expected a number in (0, 180), got a string"},
      {R"({"camera": {"sight": [0, 1, 0]}, "root": []})", "/camera/up: expected an up direction across the sight"},
      {R"({"root": [], "lights": 1})",
       "/lights: unknown key (expected one of viewer, camera, environment, resources, references, root)"},
      {R"({"root": [], "environment": {"PATH": "/tmp"}})",
       "/environment/PATH: unknown key (expected one of ZEL_ASM_BALLOON_AUTOHIDE_MS)"},
      {R"({"root": [], "environment": {"ZEL_ASM_BALLOON_AUTOHIDE_MS": true}})",
       "/environment/ZEL_ASM_BALLOON_AUTOHIDE_MS: expected a text or a whole number"},
      {R"({"root": [], "environment": {"ZEL_ASM_BALLOON_AUTOHIDE_MS": "1\u00002"}})",
       "/environment/ZEL_ASM_BALLOON_AUTOHIDE_MS: expected a text without NUL"},
      {R"({"root": [], "environment": 400})", "/environment: expected an object of the library's settings"},
      {R"({})", "/: expected a key \"root\""},
      {R"({"root": [{"part": "A"}, {"part": "A"}]})", "/root/1/part: the name \"A\" is already used"},
      {R"({"root": [{"part": "A", "product": "B"}]})", "/root/0: expected exactly one of the keys"},
      {R"({"root": [{"part": "A", "colour": "blue"}]})",
       "/root/0/colour: expected a colour \"#rrggbb\" or [red, green, blue] (each -1 or 0 to 255), got \"blue\""},
      {R"({"root": [{"part": "A", "color": [0, 256, 0]}]})",
       "/root/0/color/1: expected -1 (not defined) or a whole number from 0 to 255, got 256"},
      {R"({"root": [{"part": "A", "color": [0, 0]}]})", "/root/0/color: expected a colour \"#rrggbb\" or [red"},
      {R"({"root": [{"part": "A", "colour": "#000000", "color": "#000000"}]})",
       "/root/0: expected \"colour\" or \"color\", not both"},
      {R"({"root": [{"product": "A", "alias": 7}]})", "/root/0/alias: expected a string, got a number"},
      {R"({"root": [{"product": "A", "alias": "two\nlines"}]})",
       "/root/0/alias: expected an alias without line breaks"},
      {R"({"root": [{"part": "A", "icon": "../up"}]})",
       "/root/0/icon: expected an icon name (an image file name without \".png\", no folder), got \"../up\""},
      {R"({"root": [{"part": "A"}, {"product": "A.Rep"}]})",
       "/root/1/product: the name \"A.Rep\" is that of the representation of \"A\""},
      {R"({"references": [{"reference": "Bolt"}], "root": [{"occurrence": "B1", "of": "Blot"}]})",
       "/root/0/of: expected a reference of \"references\" (Bolt), got \"Blot\""},
      {R"({"references": [{"reference": "Bolt"}], "root": [{"occurrence": "B1"}]})",
       "/root/0: an occurrence needs a key \"of\""},
      {R"({"root": [{"part": "A"}, {"occurrence": "B1", "of": "A"}]})",
       "/root/1/of: expected a reference of \"references\" (none), got \"A\""},
      {R"({"references": [{"reference": "Bolt", "translate": [1, 0, 0]}], "root": []})",
       "/references/0/translate: unknown key (expected one of reference, shown, alias, icon, colour, color, shapes)"},
      {R"({"references": [{"part": "Bolt"}], "root": []})", "/references/0: expected a key \"reference\""},
      {R"({"references": [{"reference": "Bolt"}], "root": [{"occurrence": "B1", "of": "Bolt", "shapes": []}]})",
       "/root/0/shapes: unknown key (expected one of occurrence, of, matrix, translate, shown, alias, icon, colour, "
       "color)"},
      {R"({"root": [{"part": "A", "shapes": [{"name": "S", "shape": "sphere", "centre": [0, 0], "radius": 1}]}]})",
       "/root/0/shapes/0/centre: expected [x, y, z], three numbers, got an array"},
      {R"({"root": [{"part": "A", "shapes": [{"name": "S", "shape": "sphere", "centre": [0, 0, 0]}]}]})",
       "/root/0/shapes/0: a sphere needs a key \"radius\""},
      {R"({"root": [{"part": "A", "shapes": [{"name": "S", "shape": "mesh", "file": "none.obj"}]}]})",
       "/root/0/shapes/0/file: "},
      {R"({"resources": ["nowhere"], "root": []})", "/resources/0: expected a folder"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so that a message left by one cannot satisfy the next.
    ZelSandboxScene scene;
    std::string error;
    // The text is parsed directly and s.json is not written in this test; its path serves to begin
    // the error message.
    EXPECT_FALSE(ZelSandboxParseScene(c.text, Path("s.json"), scene, error)) << c.text;
    EXPECT_NE(error.find(Path("s.json") + ": " + c.message), std::string::npos) << error;
  }
}

TEST_F(SandboxSceneTest, MeshFilesOfEachFormatBecomeOneBody) {
  // One triangle each; the glTF node moves it by 10 along X.
  Write("one.stl",
        "solid one\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
        "endsolid one\n");
  // The buffer's 44 bytes are three 2-byte indices (6 bytes), 2 bytes of padding so that the
  // positions start at a multiple of 4, and three points of three 4-byte floats (36 bytes).
  // Lengths, offsets and counts must be changed together.
  Write("one.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "translation": [10, 0, 0]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 1}, "indices": 0}]}],
    "buffers": [{"byteLength": 44,
      "uri": "data:application/octet-stream;base64,AAABAAIAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAACAPwAAAAA="}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 6}, {"buffer": 0, "byteOffset": 8, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5123, "count": 3, "type": "SCALAR"},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}]
  })");
  // One face with four corners, which must come out as two triangles; the OFF and PLY files below
  // describe the same square.
  Write("quad.obj", "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nf 1 2 3 4\n");
  // The formats whose headers declare counts, which are checked before the import.
  Write("quad.off", "# a square\nOFF\n4 1 0\n\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n4 0 1 2 3\n");
  // Shared by the text and the binary PLY, which differ in the format line and in how the data
  // after end_header is written.
  const char* const plyHeader =
      "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
  Write("quad.ply", std::string("ply\nformat ascii 1.0\ncomment a square\n") + plyHeader +
                        "0 0 0\n2 0 0\n2 2 0\n0 2 0\n4 0 1 2 3\n");
  // The explicit length 4 is needed: without it the string would end at the first zero byte and be
  // empty. The bytes are little-endian 32-bit floats, 2.0 being 0x40000000.
  const std::string zero("\0\0\0\0", 4), two("\0\0\0\x40", 4);
  std::string indices("\x04", 1);
  // Following the header's "list uchar int", a one-byte count of 4 comes first, then each index as
  // a four-byte little-endian int. Writing just the low byte works because the indices are at most
  // 3.
  for (int i : {0, 1, 2, 3}) indices += std::string(1, static_cast<char>(i)) + std::string(3, '\0');
  // The twelve floats are the corners in turn: (0, 0, 0), (2, 0, 0), (2, 2, 0), (0, 2, 0).
  Write("quad-binary.ply", std::string("ply\nformat binary_little_endian 1.0\n") + plyHeader + zero + zero + zero +
                               two + zero + zero + two + two + zero + zero + two + zero + indices);
  // The same triangle under an upper-case extension, so the format must be recognised whatever the
  // case. Where file names ignore case this overwrites one.stl, which does no harm as the content
  // is equal.
  Write("ONE.STL",
        "solid one\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
        "endfacet\nendsolid one\n");
  struct Case {
    const char* file;
    std::size_t triangles;
    double area;
    double x;  // of the centroid
  };
  // The triangle has legs of 1: area 0.5, centroid at x = (0 + 1 + 0) / 3. The glTF node's
  // translation must be applied to the vertices for its centroid to reach 10 + 1/3. The square of
  // side 2 has area 4 and its centroid at x = 1.
  for (const Case& c : {Case{"one.stl", 1, 0.5, 1.0 / 3}, Case{"one.gltf", 1, 0.5, 10 + 1.0 / 3},
                        Case{"quad.obj", 2, 4.0, 1.0}, Case{"quad.off", 2, 4.0, 1.0}, Case{"quad.ply", 2, 4.0, 1.0},
                        Case{"quad-binary.ply", 2, 4.0, 1.0}, Case{"ONE.STL", 1, 0.5, 1.0 / 3}}) {
    ZelHostMesh mesh;
    std::string error;
    ASSERT_TRUE(ZelSandboxReadMeshFile(Path(c.file), ZelMeshSurface, mesh, error)) << c.file << ": " << error;
    EXPECT_EQ(mesh.triangles.size(), c.triangles) << c.file;
    double area = 0;
    ZelMathPoint centroid;
    ASSERT_EQ(ZelMeshArea(mesh, nullptr, area, centroid), ZelMeshSucceeded) << c.file;
    EXPECT_NEAR(area, c.area, 1e-6) << c.file;
    EXPECT_NEAR(centroid.GetX(), c.x, 1e-6) << c.file;
  }
  // A file without any geometry is an error, not an empty mesh, and the caller's mesh must gain no
  // vertices from it.
  ZelHostMesh untouched;
  std::string error;
  Write("empty.obj", "# nothing\n");
  EXPECT_FALSE(ZelSandboxReadMeshFile(Path("empty.obj"), ZelMeshSurface, untouched, error));
  EXPECT_TRUE(untouched.vertices.empty());
  EXPECT_NE(error.find("not a mesh"), std::string::npos) << error;
}

TEST(SandboxShapesTest, CylinderEnclosesItsPrismVolumeAndStandsOnItsAxis) {
  const int n = 16;
  const double r = 0.5, h = 3.0;
  const ZelHostMesh cylinder = ZelSandboxMakeCylinder({1, 2, 3}, {0, h, 0}, r, n);
  double volume = 0;
  ZelMathPoint centre;
  ASSERT_EQ(ZelMeshVolume(cylinder, nullptr, volume, centre), ZelMeshSucceeded);
  // A prism on a regular n-gon inscribed in the circle; positive: outward faces.
  EXPECT_NEAR(volume, 0.5 * n * r * r * std::sin(2 * std::numbers::pi / n) * h, 1e-12);
  // The first argument is the centre of the base, not of the body: the centroid lies half the
  // height up the axis, at (1, 3.5, 3).
  EXPECT_NEAR(centre.DistanceTo({1, 2 + h / 2, 3}), 0.0, 1e-12);
}

// Loading a scene whose mesh files hold many triangles tells how far it is
// on standard error, once the triangles read reach the threshold the
// environment sets; the transcript is the same with or without it.
TEST_F(SandboxSceneTest, LoadingLargeMeshesTellsProgressOnStandardErrorNotInTheTranscript) {
  // Both parts below use this one file, and its 4 triangles count each time: 4 after the first
  // shape, 8 after the second.
  Write("tetra.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n");
  const std::string scene = R"({
    "camera": {"eye": [0, 0, 10], "sight": [0, 0, -1], "up": [0, 1, 0], "fov": 40},
    "root": [{"product": "Root", "children": [
      {"part": "A", "shapes": [{"name": "MA", "shape": "mesh", "file": "tetra.obj", "solid": true}]},
      {"part": "B", "translate": [2, 0, 0], "shapes": [{"name": "MB", "shape": "mesh", "file": "tetra.obj"}]}
    ]}]
  })";
  const std::string script = "pick 400 300\n";
  // Builds the exact line expected after the given mesh file, with the running total of triangles.
  // "of 2" counts the mesh shapes of the scene, not distinct files.
  auto told = [this](int file, int triangles) {
    return "zelasm_sandbox: reading " + Path("scene.json") + ": mesh file " + std::to_string(file) + " of 2 (" +
           Path("tetra.obj") + ", 4 triangles), " + std::to_string(triangles) + " triangles read\n";
  };
  struct Case {
    const char* threshold;  // null: not set
    std::string told;
  };
  // With 5, the first file's 4 triangles stay silent and the total of 8 is told; with 0 both files
  // are told; 9 is never reached.
  const std::vector<Case> cases = {
      {nullptr, ""}, {"5", told(2, 8)}, {"0", told(1, 4) + told(2, 8)},
      {"9", ""},     {"many", ""},  // not a number: the default, far above these meshes
  };
  std::string transcript;
  for (const Case& c : cases) {
    // The null threshold needs a text of its own, as a null pointer cannot be printed as a string.
    SCOPED_TRACE(c.threshold ? c.threshold : "not set");
    if (c.threshold)
      setenv("ZELASM_SANDBOX_PROGRESS_TRIANGLES", c.threshold, 1);
    else
      unsetenv("ZELASM_SANDBOX_PROGRESS_TRIANGLES");
    const int status = Play(scene, script);
    // Done before the fatal check below, which would leave the test with the variable still set
    // for the tests that follow.
    unsetenv("ZELASM_SANDBOX_PROGRESS_TRIANGLES");
    ASSERT_EQ(status, 0) << err;
    // Compares all of standard error, so any other output there fails the case too.
    EXPECT_EQ(err, c.told);
    EXPECT_EQ(out.find("zelasm_sandbox"), std::string::npos) << out;
    EXPECT_NE(out.find("pick 400 300"), std::string::npos) << out;
    // The first run, with the variable unset, supplies the transcript that the later ones must
    // match exactly.
    if (transcript.empty()) transcript = out;
    EXPECT_EQ(out, transcript);
  }
}

}  // namespace
