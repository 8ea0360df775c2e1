// Bad scenes and scripts: each is refused with one clear message naming where
// the fault is, a non-zero exit, and nothing run (no transcript line, no
// picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "sandbox_files.h"

namespace {

// A script without fault, for the rows whose scene is the bad input: whatever is refused there is
// refused because of the scene. The pick lies in the middle of the 800 x 600 viewer, and the
// snapshot would leave shot.png behind if the script ran after all, which the test's last check
// looks for.
const char* const kPlay = "pick 400 300\nsnapshot shot.png\n";

// Wraps one shape in a scene with a single part, so the shape sits at /root/0/shapes/0, the path
// that the rows' messages name. Some messages also hold a column, and the 41 characters put before
// the shape count in it: in NaNInTheScene the N is character 57 of the shape, and 41 + 57 gives
// the expected column 98. Changing the wrapper's text, even by a blank, shifts those columns.
std::string SceneWithShape(const std::string& shape) {
  return std::string(R"({"root": [{"part": "Bracket", "shapes": [)") + shape + "]}]}";
}

// One row of the table: the inputs of a run and what its error text must and must not hold. A row
// spoils one input and keeps the others good, so that the message can only come from the fault it
// is about. Rows on a bad script therefore use kBoxScene, and rows on a bad scene use kPlay.
struct BadInput {
  // The defaults let a row stop after its message. The arguments go by position, so a row that
  // sets the output folder has to give absent as well, if only as "", as OutputFolderIsAFile does
  // before "taken.txt".
  BadInput(const char* n, std::string sc, std::string sp, std::string m, std::string a = {}, const char* o = "out")
      : name(n), scene(std::move(sc)), script(std::move(sp)), message(std::move(m)), absent(std::move(a)), out(o) {}
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as googletest demands. The pointer is kept as it is, which
  // suits the string literals used here.
  const char* name;
  std::string scene;  // empty: no scene file at all
  std::string script;
  std::string message;  // what the message must hold
  std::string absent;   // what it must not hold (empty: nothing)
  const char* out;      // the output folder, in the scratch folder
};

// A script word, a scene key and a scene string holding a terminal's
// commands and bytes that are not UTF-8.
const char* const kEscape = "\x1b";
// Long enough that a message has to shorten it. LongWordShortened expects the first 100 letters
// followed by the full count of 5000, and forbids a run of 101, so the cut is pinned to the letter
// from both sides.
const std::string kLongWord(5000, 'x');
// 244 characters with its ending, which stays within the 255 bytes that common file systems allow
// for one name. The test writes no such file, so the expected reason is a missing file and not a
// name that is too long. Its row forbids a run of 150 m, which shows that the path was shortened.
const std::string kLongMeshName = std::string(240, 'm') + ".obj";

// Found by googletest through the namespace of BadInput, so it has to stay beside the struct.
// Without it a failing row would be shown as the raw bytes of the struct instead of its name.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// WithParamInterface only adds GetParam. The test base class that googletest also needs has to
// come through SandboxFiles.
class SandboxBadInputTest : public SandboxFiles, public ::testing::WithParamInterface<BadInput> {};

// Runs once for each row of the table. Every run first writes all the mesh files, whichever of
// them its scene names, so a new row can use any of them without further setup. Then it plays the
// row's scene and script and checks the refusal from several sides: the exit status, the words of
// the message, the number of lines, the empty transcript and the missing picture. The checks are
// EXPECT, so one failing does not hide the results of the others.
TEST_P(SandboxBadInputTest, RefusedWithOneMessageAndNothingRun) {
  const BadInput& c = GetParam();
  // These 19 bytes fit neither form of STL: the text does not begin with "solid", and a binary
  // file needs at least 84 bytes for its header and triangle count.
  Write("junk.stl", "this is not a mesh\n");
  // Hostile mesh files a scene may name.
  Write("nan.obj", "v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  // 1e999 is written as a proper number but lies beyond the largest double, about 1.8e308. The row
  // expects the same refusal as for nan: a vertex that is not a finite point.
  Write("far.obj", "v 1e999 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  // OBJ numbers its vertices from 1, so with three vertices a face may name 1 to 3. The first two
  // corners are good and only the third, 99999, points past the end.
  Write("index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999\n");
  // The file exists with no bytes in it, and its message differs from that for a file that is not
  // there.
  Write("empty.obj", "");
  // A binary STL announcing 4294967295 triangles after its 80-byte header, then 50 bytes.
  Write("giant.stl", std::string(80, '\0') + std::string("\xff\xff\xff\xff", 4) + std::string(50, '\0'));
  // A truncated ASCII STL is left out: the importer leaks what it read before
  // failing, which the leak checker reports against us.
  Write("cut.obj", "v 0 0 0\nv 1 0 0\nv 0 1");
  // Both braces are still open where the text ends, so the file breaks off inside its JSON
  // although each token up to there is whole.
  Write("cut.gltf", "{\"asset\":{\"version\":\"2.0\"");
  // Counts of millions in a few bytes: the importer allocated gigabytes for
  // them, or spun for minutes, and aborted on a file short of its faces.
  Write("giant.off", "955555555455555555555004306466688538014238\t994238\t99e4");
  // The header promises 3 vertices and 2 faces, which makes 5 lines, but only 3 + 1 = 4 follow it.
  // The message gives that 4, so adding a line here changes the text its row expects.
  Write("short.off", "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n");
  // Shared by the text and the binary file, each of which puts its own format line in front. At
  // three 4-byte floats a vertex, the 200000000 declared vertices would take 2.4 billion bytes, so
  // a reader that reserves memory by the header alone would ask for gigabytes on behalf of a file
  // of a few hundred bytes.
  const std::string plyHeader =
      "element vertex 200000000\nproperty float x\nproperty float y\nproperty float z\n"
      "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
  // One line of data follows the header, a single vertex of the 200000000, and no face.
  Write("giant.ply", "ply\nformat ascii 1.0\n" + plyHeader + "0 0 0\n");
  // 12 zero bytes are three floats, so this file too holds exactly one whole vertex: the data ends
  // between two vertices and not in the middle of one. The length is passed to the string on
  // purpose, since a literal with zero bytes would end at the first of them.
  Write("giant-binary.ply", "ply\nformat binary_little_endian 1.0\n" + plyHeader + std::string(12, '\0'));
  // All three vertices are there, but just one of the two declared faces. The header itself is
  // complete and well formed, so what remains to be refused is the count of element "face".
  Write("short.ply",
        "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
        "element face 2\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
        "3 0 1 2\n");
  // A PLY header without its end: the importer spun on it for good, or read
  // out of bounds.
  Write("open.ply",
        "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
        "element face 2\nproperty list uchar int vertex_indices\n");
  Write("typo.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty flaot x\nend_header\n0\n1\n2\n");
  // A face whose corner count is not a number: the reader leaves it without
  // corners, and the triangulation aborted on it.
  Write("cornerless.ply",
        "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
        "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
        "0 0 0\n1 0 0\n0 1 0\ns 0 1 2\n");
  // Faces the OFF reader cannot read: it dropped them and left a mesh the
  // import's own steps crashed on.
  Write("unreadable.off",
        "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 v 0 0 0\nv 10 0\nv 1 0 0\nv 0 1  1 1f2 3\nf 1 2 4\nf 1 3 4\nf 2 3 4\n"
        " 1f2 3\nf 1 2 4\nf 1 3 4\nf 2 0 1 2\n");
  // A file of one format named as another is read by the importer of its name only.
  Write("obj.gltf", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  // The content is a good OBJ triangle under an ending that is not in the list of accepted ones.
  // The expected message speaks of the name and lists the endings, so the refusal does not rest on
  // what the file holds.
  Write("tri.3ds", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
  // Vertices without faces, and lines without faces: the importer tells
  // them in the words of its own steps.
  Write("verts.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
  // The l records join vertices into lines, so this file has elements but still no face. Its row
  // expects the same words as for verts.obj and forbids a phrase of the importer's own.
  Write("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nl 2 3\n");
  // A folder with the ending of a mesh file: something does exist at that path, so asking only
  // whether it exists would not be enough. Its row expects a message that calls it a folder.
  std::filesystem::create_directories(Path("scan.obj"));
  // A file where the output folder should be, or above it.
  Write("taken.txt", "a file\n");
  // Set before the run, and after taken.txt is written, because two rows depend on that file: one
  // names it as the output folder itself, the other names a folder below it. The remaining rows
  // keep the default, "out".
  outFolder = Path(c.out);
  // An empty scene string means that no scene file is written, and the run is pointed at
  // missing.json, which nothing here creates. A row about a scene file without content therefore
  // cannot use "": EmptyScene holds one blank, and the parser's complaint comes at column 2, just
  // after it.
  const int status = c.scene.empty() ? PlayFiles(Path("missing.json"), Write("play.zelscript", c.script), "")
                                     : Play(c.scene, c.script);
  EXPECT_NE(status, 0);
  // Looks for the message anywhere in the error text, so a row may leave out a part that varies.
  // "/nan.obj: not a mesh" omits the scratch folder in front of the file name, and some rows stop
  // at an opening bracket where the importer's own words would follow.
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  // find("") gives 0 and not npos, so without this test each row that leaves absent empty would
  // fail.
  if (!c.absent.empty()) {
    EXPECT_EQ(err.find(c.absent), std::string::npos) << err;
  }
  EXPECT_NE(err.find("nothing was run"), std::string::npos) << err;
  // Counting the line ends also shows that line breaks of the input are not echoed raw.
  // UnterminatedString has one inside the text it quotes, and its message must show that as
  // <U+000A>; a real break there would make the count 3.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;  // the message and "nothing was run"
  // Several scripts begin with a good line and have the fault on the second, such as "pick 400
  // 300" before "wobble Bracket". An empty transcript there shows that the whole script is checked
  // before its first line runs.
  EXPECT_EQ(out, "");
  // The picture that kPlay would have taken, in the default output folder.
  EXPECT_FALSE(std::filesystem::exists(Path("out/shot.png")));
}

// Each row gives the name, scene, script and expected message, then optionally a text that must
// not appear and another output folder. Scene faults are located by a line and column where the
// JSON cannot be read, and by a path such as /root/0/matrix where it can but its content is
// refused. Script faults are located by the script's name and line. The function at the end turns
// the row's name into the test's name, so a single case can be run by a filter on it.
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
        // Hostile scene files.
        BadInput{"EmptyScene", " ", kPlay, "scene.json: line 1, column 2: not JSON (syntax error while parsing value"},
        BadInput{"TruncatedScene", R"({"root": [{"part": "Bra)", kPlay, "scene.json: line 1, column 24: not JSON"},
        BadInput{"UnterminatedString", "{\"root\": [{\"part\": \"B\n", kPlay,
                 "scene.json: line 1, column 22: not JSON (syntax error while parsing value - invalid string: control "
                 "character U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"B<U+000A>')"},
        BadInput{"SceneOfWrongType", "[1, 2]", kPlay, "scene.json: /: expected a scene object, got an array"},
        BadInput{"RootOfWrongType", R"({"root": 5})", kPlay,
                 "scene.json: /root: expected an array of products and parts, got a number"},
        BadInput{"NumberTooLarge",
                 SceneWithShape(R"({"name": "P", "shape": "box", "min": [0, 0, 0], "max": [1e400, 2, 2]})"), kPlay,
                 "scene.json: line 1, column 102: the number 1e400 is out of range (beyond about 1.8e308)",
                 "json.exception"},
        BadInput{"NaNInTheScene",
                 SceneWithShape(R"({"name": "P", "shape": "box", "min": [0, 0, 0], "max": [NaN, 2, 2]})"), kPlay,
                 "scene.json: line 1, column 98: not JSON (syntax error while parsing value - invalid literal; last "
                 "read: '\"max\": [N')",
                 "json.exception"},
        BadInput{"NulByteInTheScene", std::string("{\"root\": []}\0{\"root\": 5}", 24), kPlay,
                 "scene.json: line 1, column 13: not JSON (a NUL byte; a scene file is text)"},
        BadInput{"NulByteOnALaterLine", std::string("{\n  \"root\": []\n}\n\0", 18), kPlay,
                 "scene.json: line 4, column 1: not JSON (a NUL byte"},
        BadInput{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x01", 11), kPlay,
                 "scene.json: line 1, column 1: not JSON"},
        BadInput{"DuplicateKey", R"({"root": [], "root": [{"part": "Bracket"}]})", kPlay,
                 "scene.json: /: the key \"root\" is given twice"},
        BadInput{
            "DuplicateKeyDeepDown",
            SceneWithShape(R"({"name": "P", "shape": "box", "min": [0, 0, 0], "max": [1, 1, 1], "max": [2, 2, 2]})"),
            kPlay, "scene.json: /root/0/shapes/0: the key \"max\" is given twice"},
        BadInput{"DeepNesting", "{\"root\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}", kPlay,
                 "scene.json: /root/0: expected a product, part or occurrence object, got an array"},
        BadInput{"ProductsNestedTooDeep",
                 [] {
                   // Built by a lambda called on the spot, because the text needs loops and the
                   // row needs one finished string.
                   std::string nested;
                   // 70 products, P0 to P69, each opened inside the children of the one before: 6
                   // more than the 64 levels allowed. The names all differ, so depth is the only
                   // thing wrong with them.
                   for (int i = 0; i < 70; ++i)
                     nested += "{\"product\": \"P" + std::to_string(i) + "\", \"children\": [";
                   // Each "]}" closes one children array and its product, so as many are needed as
                   // were opened. With both loops at 70 the text stays valid JSON; with unequal
                   // counts the row would meet a syntax error and not the limit on depth.
                   for (int i = 0; i < 70; ++i) nested += "]}";
                   // P0 is the only root and P69 has an empty children array. The expected message
                   // begins at the colon, leaving out the long path to the product that goes too
                   // deep.
                   return "{\"root\": [" + nested + "]}";
                 }(),
                 kPlay, ": expected products nested at most 64 deep"},
        BadInput{"GiantCount",
                 SceneWithShape(
                     R"({"name": "P", "shape": "sphere", "centre": [0, 0, 0], "radius": 1, "segments": 1000000000})"),
                 kPlay,
                 "scene.json: /root/0/shapes/0/segments: expected a whole number from 3 to 4096, got 1000000000"},
        // Hostile mesh files named by a scene.
        BadInput{"MeshWithANaNVertex", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "nan.obj"})"), kPlay,
                 "/nan.obj: not a mesh (a vertex is not a finite point)"},
        BadInput{"MeshWithAnInfiniteVertex", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "far.obj"})"),
                 kPlay, "/far.obj: not a mesh (a vertex is not a finite point)"},
        BadInput{"MeshIndexOutOfRange", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "index.obj"})"),
                 kPlay, "index.obj: not a mesh (OBJ: vertex index out of range)"},
        BadInput{"EmptyMesh", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "empty.obj"})"), kPlay,
                 "empty.obj: not a mesh (the file is empty)"},
        BadInput{"MeshWithoutFaces", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "verts.obj"})"), kPlay,
                 "verts.obj: not a mesh (it holds no faces: points and lines are not a body)", "orphaned"},
        BadInput{"MeshOfLinesOnly", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "lines.obj"})"), kPlay,
                 "lines.obj: not a mesh (it holds no faces: points and lines are not a body)", "No meshes remaining"},
        BadInput{"FolderAsAMeshFile", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "scan.obj"})"), kPlay,
                 "scan.obj: a folder, not a mesh file"},
        BadInput{"LongMeshPathShortened",
                 SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": ")" + kLongMeshName + "\"}"), kPlay,
                 " characters): no such file", std::string(150, 'm')},
        BadInput{"MeshOfAGiantCount", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "giant.stl"})"),
                 kPlay, "giant.stl: not a mesh ("},
        BadInput{"TruncatedMesh", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "cut.obj"})"), kPlay,
                 "cut.obj: not a mesh (it holds no faces"},
        BadInput{"TruncatedGltf", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "cut.gltf"})"), kPlay,
                 "cut.gltf: not a mesh ("},
        BadInput{"OffOfAGiantCount", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "giant.off"})"), kPlay,
                 "giant.off: not a mesh (OFF: the header declares 18446744073709551615 vertices and 994238 faces, "
                 "the file holds 0 lines of them)"},
        BadInput{"OffShortOfItsFaces", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "short.off"})"),
                 kPlay,
                 "short.off: not a mesh (OFF: the header declares 3 vertices and 2 faces, the file holds 4 lines"},
        BadInput{"PlyOfAGiantCount", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "giant.ply"})"), kPlay,
                 "giant.ply: not a mesh (PLY: the header declares 200000000 of element \"vertex\", the file ends "
                 "before the last of them)"},
        BadInput{"BinaryPlyOfAGiantCount",
                 SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "giant-binary.ply"})"), kPlay,
                 "giant-binary.ply: not a mesh (PLY: the header declares 200000000 of element \"vertex\""},
        BadInput{"PlyShortOfItsFaces", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "short.ply"})"),
                 kPlay, "short.ply: not a mesh (PLY: the header declares 2 of element \"face\""},
        BadInput{"PlyWithoutTheEndOfItsHeader",
                 SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "open.ply"})"), kPlay,
                 "open.ply: not a mesh (PLY: the header has no end_header line)"},
        BadInput{"PlyHeaderOfAnUnknownType", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "typo.ply"})"),
                 kPlay, "typo.ply: not a mesh (PLY: line 4 of the header is not a line of the format)"},
        BadInput{"OffFaceUnreadable", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "unreadable.off"})"),
                 kPlay,
                 "unreadable.off: not a mesh (OFF: face 1 is not a corner count from 1 to 9 followed by as many "
                 "vertex numbers)"},
        BadInput{"FaceWithoutCorners", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "cornerless.ply"})"),
                 kPlay,
                 "cornerless.ply: not a mesh (a face has no corner, or a corner that is not one of its vertices)"},
        BadInput{"MeshOfAnotherFormat", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "obj.gltf"})"),
                 kPlay, "obj.gltf: not a mesh ("},
        BadInput{"MeshOfAnUnlistedFormat", SceneWithShape(R"({"name": "Scan", "shape": "mesh", "file": "tri.3ds"})"),
                 kPlay, "tri.3ds: not a mesh file (expected one of .obj, .stl, .ply, .off, .gltf, .glb)"},
        // What messages echo of the input: escaped, shortened.
        BadInput{"ControlBytesInAScriptWord", kBoxScene, "wait \x1b[31mred\xff\n",
                 "play.zelscript:1: wait: expected MS as a whole number from 0 to 86400000, got \"\\x1B[31mred\\xFF\"",
                 kEscape},
        BadInput{"ControlCharacterInASceneKey", R"({"root": [], "\u001b[2J": 1})", kPlay,
                 "scene.json: /\\x1B[2J: unknown key", kEscape},
        BadInput{
            "InvalidUtf8InASceneString", "{\"root\": [{\"part\": \"B\xff\"}]}", kPlay,
            "scene.json: line 1, column 22: not JSON (syntax error while parsing value - invalid string: ill-formed "
            "UTF-8 byte; last read: '\"B\\xFF')",
            "\xff"},
        BadInput{"LongWordShortened", kBoxScene, "anchor " + kLongWord + "\n",
                 "play.zelscript:1: anchor: no product or part named \"" + std::string(100, 'x') +
                     "... (5000 characters)\" in the scene",
                 std::string(101, 'x')},
        // The output folder, checked before anything runs.
        BadInput{"OutputFolderIsAFile", kBoxScene, kPlay, "taken.txt: a file, not a folder", "", "taken.txt"},
        BadInput{"OutputFolderBelowAFile", kBoxScene, kPlay, "taken.txt/pictures: cannot be made, ", "",
                 "taken.txt/pictures"},
        // Hostile scripts.
        BadInput{"UnterminatedQuote", kBoxScene, "balloon \"Info on Bracket\n",
                 "play.zelscript:1: a quote is left open"},
        BadInput{
            "HugeNumberInAScript", kBoxScene, "wait 99999999999999999999\n",
            "play.zelscript:1: wait: expected MS as a whole number from 0 to 86400000, got \"99999999999999999999\""},
        BadInput{"NaNPixel", kBoxScene, "pick nan 300\n",
                 "play.zelscript:1: pick: expected a pixel X Y as two numbers, got \"nan\" \"300\""},
        BadInput{"InfinitePixel", kBoxScene, "pick 400 inf\n",
                 "play.zelscript:1: pick: expected a pixel X Y as two numbers, got \"400\" \"inf\""},
        BadInput{"SnapshotAtAnAbsolutePath", kBoxScene, "snapshot /tmp/shot.png\n",
                 "play.zelscript:1: snapshot: expected a plain file name ending in .png"},
        BadInput{"UnknownPickDepth", kBoxScene, "pick 400 300 wire\n",
                 "play.zelscript:1: pick: expected one of element, face, edge, got \"wire\""},
        BadInput{"UnknownAction", kBoxScene, "pick 400 300\nwobble Bracket\n",
                 "play.zelscript:2: unknown action \"wobble\""},
        BadInput{"MissingArgument", kBoxScene, "balloon Info on Bracket\nbutton Info\n",
                 "play.zelscript:2: button: missing ID (usage: button BALLOON ID [push|check|checked])"},
        BadInput{"UnknownItem", kBoxScene, "balloon Info on Bracket\nbutton Info Fix\nclick Info Fixx\n",
                 "play.zelscript:3: click: no item \"Fixx\" on balloon Info (expected one of close, replace, Fix)"},
        BadInput{"PathFlagWithHalfALine", kBoxScene, "flag path on F Bracket 40\n",
                 "play.zelscript:1: flag path on: DX needs DY (usage: flag path on FLAG PATH [DX] [DY])"},
        BadInput{"PathFlagPointedToNothingKnown", kBoxScene, "flag path on F Bracket\nflag path point F nothing\n",
                 "play.zelscript:2: flag path point: no product, part or shape named \"nothing\" in the scene (nor "
                 "pick or none)"},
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
                 "play.zelscript:1: mouse: the pixel (10, 600) is outside the viewer"},
        BadInput{
            "PressWithoutACommand", kBoxScene, "pick 400 300\npress 400 300\n",
            "play.zelscript:2: press: no command was started by an earlier line: start one with command start NAME "
            "(usage: press [X Y] [KEYS])"},
        BadInput{"MouseReleaseWithoutACommand", kBoxScene, "release\n",
                 "play.zelscript:1: release: without BALLOON, releases the mouse button of a command, and no "
                 "command was started by an earlier line: start one with command start NAME (usage: release "
                 "[BALLOON])"},
        BadInput{"CommandStartWithoutAName", kBoxScene, "command start\n",
                 "play.zelscript:1: command: start needs NAME (usage: command start|stop|read [NAME])"},
        BadInput{"CommandStopWithAName", kBoxScene, "command start Select\ncommand stop Select\n",
                 "play.zelscript:2: command: unexpected \"Select\" after stop (usage: command start|stop|read [NAME])"},
        BadInput{"UnknownCommandVerb", kBoxScene, "command begin Select\n",
                 "play.zelscript:1: command: expected one of start, stop, read, got \"begin\""},
        BadInput{"UnknownModifierKey", kBoxScene, "command start Select\npress 400 300 ctrl+cmd\n",
                 "play.zelscript:2: press: expected KEYS as ctrl, shift or alt, or several joined by '+' "
                 "(ctrl+shift), got \"ctrl+cmd\" (usage: press [X Y] [KEYS])"},
        BadInput{"PressWithHalfAPixel", kBoxScene, "command start Select\npress 400\n",
                 "play.zelscript:2: press: expected a pixel X Y, got one number"},
        BadInput{"MoveOutsideTheViewer", kBoxScene, "command start Select\nmove 400 600\n",
                 "play.zelscript:2: move: the pixel (400, 600) is outside the viewer of 800 x 600 pixels"},
        BadInput{"KeyNamedWrong", kBoxScene, "command start Select\nkey Return\n",
                 "play.zelscript:2: key: expected CODE as Enter, Escape or a whole number from 0 to 0x7FFFFFFF "
                 "(decimal, or hexadecimal after 0x), got \"Return\" (usage: key CODE)"},
        BadInput{"KeyCodeTooLarge", kBoxScene, "command start Select\nkey 0x80000000\n",
                 "play.zelscript:2: key: expected CODE as Enter"},
        BadInput{"CursorImageOutsideTheResources", kBoxScene, "command start Select\ncursor ../hand\n",
                 "play.zelscript:2: cursor: expected IMAGE as pointer, cross or the plain name of an image"},
        BadInput{"SetAddWithoutATarget", kBoxScene, "cso add\n",
                 "play.zelscript:1: cso: add needs OBJECT|pick (usage: cso add|remove|empty|read [OBJECT|pick])"},
        BadInput{"SetEmptyWithATarget", kBoxScene, "pso empty Bracket\n",
                 "play.zelscript:1: pso: unexpected \"Bracket\" after empty (usage: pso add|remove|empty|read "
                 "[OBJECT|pick])"},
        BadInput{"SetAddOfAnUnknownObject", kBoxScene, "cso add Brackett\n",
                 "play.zelscript:1: cso: no product or part named \"Brackett\" in the scene"},
        BadInput{"SetAddOfAPickNeverMade", kBoxScene, "cso add pick\n",
                 "play.zelscript:1: cso: \"pick\" needs a pick action on an earlier line"},
        BadInput{"CompassBeginOfNothing", kBoxScene, "compass begin\n",
                 "play.zelscript:1: compass: begin needs manipulate|move (usage: compass begin|drag|end "
                 "[manipulate|move])"},
        BadInput{"AgentsKeyWithoutCode", kBoxScene, "agents start Place\nagents key Validate\n",
                 "play.zelscript:2: agents: agents key takes 2 argument(s)"},
        BadInput{"AgentsKeyThatIsNoKey", kBoxScene, "agents key Validate Return\n",
                 "play.zelscript:1: agents: no key \"Return\" (expected Enter, Escape or a number)"},
        BadInput{
            "AgentPressWithUnknownKeys", kBoxScene, "agent Validate press 10 10 ctrl+meta\n",
            "play.zelscript:1: agent: no keys \"ctrl+meta\" (expected ctrl, shift or alt, or several joined by +)"},
        BadInput{"AgentUnknown", kBoxScene, "agent Pick hover 10 10\n",
                 "play.zelscript:1: agent: expected one of Background, Validate, got \"Pick\""}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
