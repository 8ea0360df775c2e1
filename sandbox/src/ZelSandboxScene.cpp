// Reading a scene file: JSON through nlohmann-json (no exceptions: the text
// is parsed with the library's no-throw entry points), then every value
// checked where it stands, with its JSON pointer in the message.
#include "ZelSandboxScene.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "ZelSandboxMeshFile.h"
#include "ZelSandboxShapes.h"
#include "ZelSandboxStepFile.h"
#include "ZelSandboxText.h"

using json = nlohmann::json;

namespace {

// Finds where the text stops being JSON, without exceptions.
class ErrorFinder : public nlohmann::json_sax<json> {
 public:
  // Byte position where parsing stopped, as the library counts it: the number of bytes read, the
  // offending one included. ZelSandboxParseScene therefore subtracts 1 before it asks Place for
  // the line and column.
  std::size_t position = 0;
  std::string message;
  // The value callbacks answer true so that the parser goes on to the error. The values themselves
  // are dropped, since only parse_error leaves something behind.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Called by the parser at the first error. It answers false, so the parse ends there and
  // position and message describe that one error.
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& ex) override {
    position = at;
    // A number too large for a double is JSON still; the library tells it
    // by an exception of its own, whose tag means nothing to a user.
    if (ex.id == 406) {
      outOfRange = true;
      message = "the number " + ZelSandboxShortened(token) + " is out of range (beyond about 1.8e308)";
      return false;
    }
    // The library's message starts with its own tag ("[json.exception.parse_error.101] ")
    // and position ("parse error at line 1, column 3: "): the place is said
    // once, in lines and columns; the reason stays, with what was read last
    // shortened.
    message = ex.what();
    if (const std::size_t tag = message.find("] ");
        message.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
      message.erase(0, tag + 2);
    if (const std::size_t colon = message.find(": ");
        message.rfind("parse error", 0) == 0 && colon != std::string::npos)
      message.erase(0, colon + 2);
    // Shortens the quoted text the parser read last, which can be as long as a whole string value
    // of the file. This is done only when the message ends with the closing quote. Where the
    // library adds something after the quote, the end of the quoted text is not known and the
    // message stays whole.
    const std::string lastRead = "last read: '";
    if (const std::size_t read = message.find(lastRead); read != std::string::npos && message.back() == '\'') {
      const std::size_t start = read + lastRead.size();
      message = message.substr(0, start) + ZelSandboxShortened(message.substr(start, message.size() - 1 - start)) + "'";
    }
    return false;
  }
  // Set for a number beyond the range of a double. ZelSandboxParseScene then gives the message as
  // it is, without wrapping it in "not JSON (...)".
  bool outOfRange = false;
};

// "line L, column C" of the byte at index (0 for the first) of text.
std::string Place(const std::string& text, std::size_t index) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Finds the first key given twice in one object (the parser would keep the
// last silently, and the scene would not be what its file says), as the JSON
// pointer of that object and the key.
class DuplicateKeyFinder : public nlohmann::json_sax<json> {
 public:
  // Set by key() when it meets a duplicate. The caller looks at this and not at what sax_parse
  // returns.
  bool found = false;
  std::string pointer, duplicate;
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  // Objects and arrays push a frame when they start and pop it when they end, so _frames is the
  // path from the root to the place being read. The frames are kept in a vector, so deep nesting
  // in the file costs no call stack here.
  bool start_object(std::size_t) override { return Open(true); }
  // A key comes only inside an object, so there is a frame to look at. For {"root": [{}, {"part":
  // "a", "part": "b"}]} the frames are the scene object (key "root"), the array (next is 2) and
  // the inner object. The second "part" is already in the inner frame's set, so duplicate is
  // "part" and pointer is "/root/1".
  bool key(string_t& key) override {
    Frame& frame = _frames.back();
    if (!frame.keys.insert(key).second) {
      found = true;
      duplicate = key;
      // Appended piece by piece: g++ 12 at -O3 warns (restrict) on "/" + a temporary string.
      for (std::size_t i = 0; i + 1 < _frames.size(); ++i) {
        // The last frame is left out of the path: it is the object that holds the duplicate, and
        // the frames before it say how to reach that object.
        pointer += '/';
        pointer += _frames[i].Step();
      }
      // The duplicate stands in the scene object itself, which has no steps above it. Reader::Fail
      // writes the root in the same way.
      if (pointer.empty()) pointer = "/";
      return false;
    }
    // Kept for Step: if this key's value is an object or an array, the key becomes a part of the
    // path to what is inside.
    frame.key = key;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    std::size_t next = 0;  // of an array: the index of the next value
    // The array's index was moved on when the current value began, so the value being read is at
    // next - 1. While the first element is read, next is 1 and the step is "0".
    std::string Step() const { return object ? key : std::to_string(next - 1); }
  };
  // A value inside an array moves the array on.
  bool Value() {
    // Values inside an object are named by their key and need no counting, and a value at the root
    // has no frame around it.
    if (!_frames.empty() && !_frames.back().object) ++_frames.back().next;
    return true;
  }
  bool Open(bool object) {
    // The object or array being opened is itself a value of the array around it, so it is counted
    // there before its own frame goes on top. After the push, Value would move the new frame on
    // instead.
    Value();
    _frames.push_back(Frame{object, {}, {}, 0});
    return true;
  }
  bool Close() {
    _frames.pop_back();
    return true;
  }
  std::vector<Frame> _frames;
};

// The type with its article, ready to stand after "got " in a message.
std::string TypeOf(const json& j) {
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_boolean()) return "a boolean";
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  return "null";
}

// Turns the parsed JSON into a ZelSandboxScene, checking values as it takes them. The checking
// methods share one convention: true when all is well, false once Fail has written the error. This
// lets checks be chained with ||, the first failure ending the chain and leaving its message as
// the only one. Scene is the entry point, and goes down through Nodes, Node and Shape. The file
// name and the error string are held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const std::string& file, std::string& error, std::ostream* progress)
      : _file(file), _error(error), _progress(progress) {
    // Relative paths in the scene are taken from the scene file's folder, not from the working
    // directory. A bare "scene.json" has an empty parent path, and then the two are the same.
    _folder = std::filesystem::path(file).parent_path();
    _progressTriangles = ZelSandboxProgressTriangles();
  }

  // Returns false in all cases so that a caller can write "return Fail(...)" or put it at the end
  // of an || chain. The empty pointer, which is the whole document in JSON pointer terms, is shown
  // as "/".
  bool Fail(const std::string& pointer, const std::string& what) {
    _error = ZelSandboxShortened(_file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + what;
    return false;
  }
  // Names the type found, not the value. A -2 where a positive number is expected thus reads
  // "expected a positive number, got a number". Use Fail where the value itself should be shown.
  bool Expected(const std::string& pointer, const std::string& what, const json& got) {
    return Fail(pointer, "expected " + what + ", got " + TypeOf(got));
  }

  // Every key of the object is one of allowed.
  bool Keys(const json& object, const std::string& pointer, std::initializer_list<const char*> allowed) {
    // A misspelt key is refused, not ignored, as the scene would otherwise silently differ from
    // what its author wrote. The inner loop runs through the whole list even after a match,
    // because the message needs all the allowed keys. A new key of the format has to be added to
    // the list at the call as well as read.
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      std::string list;
      for (const char* key : allowed) {
        known = known || it.key() == key;
        list += std::string(list.empty() ? "" : ", ") + key;
      }
      if (!known)
        return Fail(pointer + "/" + ZelSandboxShortened(it.key()), "unknown key (expected one of " + list + ")");
    }
    return true;
  }
  bool Object(const json& j, const std::string& pointer, const std::string& what) {
    return j.is_object() || Expected(pointer, what, j);
  }
  bool Number(const json& j, const std::string& pointer, double& out) {
    if (!j.is_number()) return Expected(pointer, "a number", j);
    out = j.get<double>();
    return true;
  }
  // Zero is refused too. On failure out keeps what it held, so callers can set a default before
  // the call.
  bool Positive(const json& j, const std::string& pointer, double& out) {
    if (!j.is_number() || !(j.get<double>() > 0.0)) return Expected(pointer, "a positive number", j);
    out = j.get<double>();
    return true;
  }
  // Both bounds are allowed values. The number must be written as an integer: the library reads
  // 32.0 as a floating-point number, so it is refused and the message shows "got 32.0".
  bool Count(const json& j, const std::string& pointer, int low, int high, int& out) {
    if (!j.is_number_integer() || j.get<long long>() < low || j.get<long long>() > high)
      return Fail(pointer, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                               ", got " + (j.is_number() ? j.dump() : TypeOf(j)));
    out = j.get<int>();
    return true;
  }
  bool Bool(const json& j, const std::string& pointer, bool& out) {
    if (!j.is_boolean()) return Expected(pointer, "true or false", j);
    out = j.get<bool>();
    return true;
  }
  // An empty string is refused as well as a value of another type. Aliases do not go through here.
  bool Text(const json& j, const std::string& pointer, std::string& out) {
    if (!j.is_string() || j.get<std::string>().empty()) return Expected(pointer, "a non-empty string", j);
    out = j.get<std::string>();
    return true;
  }
  // The three types are checked before the first number is stored, so out is either written
  // completely or left alone. A wrong component is reported at its own pointer, such as
  // "/camera/eye/1".
  bool Triple(const json& j, const std::string& pointer, double out[3]) {
    if (!j.is_array() || j.size() != 3) return Expected(pointer, "[x, y, z], three numbers", j);
    for (int i = 0; i < 3; ++i)
      if (!j[i].is_number()) return Expected(pointer + "/" + std::to_string(i), "a number", j[i]);
    for (int i = 0; i < 3; ++i) out[i] = j[i].get<double>();
    return true;
  }
  bool Point(const json& j, const std::string& pointer, ZelMathPoint& out) {
    double v[3];
    if (!Triple(j, pointer, v)) return false;
    out.SetCoord(v[0], v[1], v[2]);
    return true;
  }
  // nonZero is asked for directions (a cylinder's axis, the camera's sight and up), which mean
  // nothing without a length. A translation passes false, since [0, 0, 0] is a valid way to stay
  // in place.
  bool Vector(const json& j, const std::string& pointer, ZelMathVector& out, bool nonZero) {
    double v[3];
    if (!Triple(j, pointer, v)) return false;
    out.SetCoord(v[0], v[1], v[2]);
    if (nonZero && out.SquareNorm() == 0.0) return Fail(pointer, "expected a vector with a length, got [0, 0, 0]");
    return true;
  }
  // Four rows of three numbers: the images of the X, Y and Z axes, then of
  // the origin; the axes must span space.
  bool Matrix(const json& j, const std::string& pointer, Zel4x4Matrix& out) {
    const char* what = "4 rows of 3 numbers (the images of the X, Y and Z axes, then of the origin)";
    if (!j.is_array() || j.size() != 4) return Fail(pointer, std::string("expected ") + what + ", got " + TypeOf(j));
    double rows[4][3];
    for (int r = 0; r < 4; ++r) {
      const std::string at = pointer + "/" + std::to_string(r);
      if (!j[r].is_array() || j[r].size() != 3) return Fail(at, std::string("expected a row of 3 numbers of ") + what);
      for (int c = 0; c < 3; ++c) {
        if (!j[r][c].is_number()) return Expected(at + "/" + std::to_string(c), "a number", j[r][c]);
        rows[r][c] = j[r][c].get<double>();
      }
    }
    // Rows are handed over in the order of the file: three axis images, then the origin's. The
    // rows [1,0,0], [0,1,0], [0,0,1], [5,0,0] leave the axes as they are and move the origin to
    // (5, 0, 0).
    Zel4x4Matrix m({rows[0][0], rows[0][1], rows[0][2]}, {rows[1][0], rows[1][1], rows[1][2]},
                   {rows[2][0], rows[2][1], rows[2][2]}, {rows[3][0], rows[3][1], rows[3][2]});
    // Axes that lie in one plane or along one line, such as the same image for X and Y, would
    // squash a part flat. They are refused here, where the message can still point into the file.
    bool invertible = false;
    m.Inverse(&invertible);
    if (!invertible) return Fail(pointer, "expected an invertible matrix, got axes that flatten space");
    out = m;
    return true;
  }
  // "#rrggbb", or [red, green, blue] with each component -1 (not defined)
  // or 0 to 255; the picture colour only when all three are defined.
  bool Colour(const json& j, const std::string& pointer, ZelSandboxNode& node) {
    // Accepts both notations and fills two forms of the result. node.color keeps the three whole
    // numbers, with -1 where a component is not defined. node.colour holds fractions from 0 to 1
    // for pictures. "#ff8000" gives color 255, 128, 0 and colour 1, about 0.502, 0. With [255, -1,
    // 0], hasColor is true and hasColour false.
    const char* what = "a colour \"#rrggbb\" or [red, green, blue] (each -1 or 0 to 255)";
    int rgb[3] = {-1, -1, -1};
    if (j.is_array()) {
      if (j.size() != 3) return Expected(pointer, what, j);
      for (int i = 0; i < 3; ++i) {
        const json& c = j[i];
        if (!c.is_number_integer() || c.get<long long>() < -1 || c.get<long long>() > 255)
          return Fail(pointer + "/" + std::to_string(i),
                      "expected -1 (not defined) or a whole number from 0 to 255, got " +
                          (c.is_number() ? c.dump() : TypeOf(c)));
        rgb[i] = c.get<int>();
      }
    } else {
      // A value that is not a string becomes an empty text, which fails the length test below, so
      // one message covers both cases.
      const std::string text = j.is_string() ? j.get<std::string>() : std::string();
      unsigned value = 0;
      // sscanf alone is not enough. It stops at the first character that is not a hexadecimal
      // digit and still reports success, so "#12zz34" would be read as 0x12. The length test and
      // the search for other characters close that gap.
      if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &value) != 1 ||
          text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return Fail(pointer,
                    std::string("expected ") + what + ", got " + (j.is_string() ? ZelSandboxQuoted(text) : TypeOf(j)));
      rgb[0] = static_cast<int>((value >> 16) & 0xff);
      rgb[1] = static_cast<int>((value >> 8) & 0xff);
      rgb[2] = static_cast<int>(value & 0xff);
    }
    node.hasColor = true;
    std::copy(rgb, rgb + 3, node.color);
    node.hasColour = rgb[0] >= 0 && rgb[1] >= 0 && rgb[2] >= 0;
    if (node.hasColour) node.colour = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
    return true;
  }
  // Checks a name and registers it with its kind. Products, parts, references and shapes share one
  // set of names, so a name can be used once in a scene, whatever it names. Occurrences arrive
  // with the kind "part". The kind stored is what Node later looks up to see whether "of" names a
  // reference.
  bool NewName(const json& j, const std::string& pointer, const std::string& kind, std::string& out,
               ZelSandboxScene& scene) {
    if (!Text(j, pointer, out)) return false;
    if (out.find_first_of(" \t\r\n\"#") != std::string::npos)
      return Fail(pointer, "expected a name without spaces, quotes or '#', got " + ZelSandboxQuoted(out));
    // The host names the representation of every part "<part>.Rep".
    const bool part = kind == "part" || kind == "reference";
    // The representation's name is guarded in both orders. After a part "Bolt", a shape "Bolt.Rep"
    // is refused here. If the shape "Bolt.Rep" came first, the part "Bolt" is refused by the next
    // test.
    if (auto rep = _repNames.find(out); rep != _repNames.end())
      return Fail(pointer, "the name " + ZelSandboxQuoted(out) + " is that of the representation of " +
                               ZelSandboxQuoted(rep->second));
    if (part && scene.names.count(out + ".Rep"))
      return Fail(pointer, "the name " + ZelSandboxQuoted(out + ".Rep") + " of its representation is already used");
    // emplace inserts nothing when the name is there already, so this one call is both the test
    // for a duplicate and the registration.
    if (!scene.names.emplace(out, kind).second)
      return Fail(pointer, "the name " + ZelSandboxQuoted(out) + " is already used");
    // Reserved only once the part's own name has been accepted. These names stay out of
    // scene.names, as the file did not give them.
    if (part) _repNames.emplace(out + ".Rep", out);
    return true;
  }
  // A path relative to the scene's folder, tidied as text only: "../meshes/a.stl" in a scene of
  // the folder "scenes" becomes "meshes/a.stl". The disk is not looked at, so a missing file shows
  // up when it is read. Absolute paths are returned as written.
  std::string Resolve(const std::string& relative) const {
    const std::filesystem::path p(relative);
    return p.is_absolute() ? relative : (_folder / p).lexically_normal().string();
  }

  bool Shape(const json& j, const std::string& pointer, ZelSandboxShape& shape, ZelSandboxScene& scene);
  // What the user gives an object: alias, icon, colour.
  bool Looks(const json& j, const std::string& pointer, ZelSandboxNode& node);
  bool Placement(const json& j, const std::string& pointer, ZelSandboxNode& node);
  bool Shapes(const json& j, const std::string& pointer, ZelSandboxNode& node, ZelSandboxScene& scene);
  bool Node(const json& j, const std::string& pointer, ZelSandboxNode& node, ZelSandboxScene& scene, int depth);
  // A STEP file's assembly, inserted where the entry stands.
  bool Step(const json& j, const std::string& pointer, std::vector<ZelSandboxNode>& into, ZelSandboxScene& scene);
  bool Claim(const ZelSandboxNode& node, const std::string& pointer, ZelSandboxScene& scene);
  // Products, parts, occurrences and STEP entries of an array.
  bool Nodes(const json& list, const std::string& pointer, std::vector<ZelSandboxNode>& into, ZelSandboxScene& scene,
             int depth);
  bool Reference(const json& j, const std::string& pointer, ZelSandboxNode& node, ZelSandboxScene& scene);
  bool Scene(const json& j, ZelSandboxScene& scene);
  void CountMeshes(const json& j);

 private:
  const std::string& _file;
  std::string& _error;
  std::filesystem::path _folder;
  // Filled by NewName and also asked by Step, so that names from a STEP file can be held against
  // it.
  std::map<std::string, std::string> _repNames;  // "<part>.Rep" -> the part
  // How far reading the mesh files is, told once the triangles read reach
  // the threshold.
  std::ostream* _progress;  // not owned; null: nothing told
  long long _progressTriangles = 0;
  // The total comes from CountMeshes before reading starts, the count of files read from MeshRead.
  // Shapes that come out of STEP files are in neither.
  int _meshFiles = 0, _meshFilesRead = 0;
  long long _trianglesRead = 0;
  void MeshRead(const std::string& file, const ZelHostMesh& mesh);
};

// The mesh shapes under j, to tell how far reading them is; without
// recursion, as a file may nest arrays deeper than a stack goes (the reader
// refuses it afterwards).
int CountMeshFiles(const json& j) {
  int n = 0;
  // A list of values still to visit takes the place of recursion. The order of the visit does not
  // matter for a count, and the pointers stay valid because the document is not changed meanwhile.
  std::vector<const json*> pending{&j};
  while (!pending.empty()) {
    const json& at = *pending.back();
    pending.pop_back();
    if (at.is_object()) {
      // The type is tested before the text is taken: this runs before any check of the scene, so
      // "shape" may hold anything, and asking the library for a string from another type is an
      // error.
      if (auto kind = at.find("shape"); kind != at.end() && kind->is_string() && kind->get<std::string>() == "mesh")
        ++n;
    }
    if (at.is_object() || at.is_array())
      for (const auto& value : at) pending.push_back(&value);
  }
  return n;
}

void Reader::CountMeshes(const json& j) { _meshFiles = CountMeshFiles(j); }

void Reader::MeshRead(const std::string& file, const ZelHostMesh& mesh) {
  ++_meshFilesRead;
  _trianglesRead += static_cast<long long>(mesh.triangles.size());
  // Small scenes stay silent. With a threshold of 1000 and files of 600 triangles each, the first
  // file says nothing, and the second brings the total to 1200 and writes "mesh file 2 of ...".
  // From there on each further mesh file gets its line.
  if (!_progress || _trianglesRead < _progressTriangles) return;
  *_progress << "zelasm_sandbox: reading " << ZelSandboxPrintable(ZelSandboxShortened(_file)) << ": mesh file "
             << _meshFilesRead << " of " << _meshFiles << " (" << ZelSandboxPrintable(ZelSandboxShortened(file)) << ", "
             << mesh.triangles.size() << " triangles), " << _trianglesRead << " triangles read" << std::endl;
}

// Reads one shape: its kind first, then the keys that kind allows, the mesh built from them, and
// the name last. A name is therefore registered only for a shape whose geometry was accepted.
bool Reader::Shape(const json& j, const std::string& p, ZelSandboxShape& shape, ZelSandboxScene& scene) {
  if (!Object(j, p, "a shape object")) return false;
  if (!j.contains("shape")) return Fail(p, "expected a key \"shape\" (box, sphere, cylinder, sheet, wire or mesh)");
  if (!Text(j["shape"], p + "/shape", shape.kind)) return false;
  const std::string& kind = shape.kind;
  // Has to come before the key is read with j["..."]. On a const object the library does not
  // insert a missing key, and reading one is undefined. The || chains below rely on this order:
  // Keys, then need, then the values.
  auto need = [&](const char* key) {
    return j.contains(key) || Fail(p, std::string("a ") + kind + " needs a key \"" + key + "\"");
  };
  if (kind == "box") {
    ZelMathPoint low, high;
    if (!Keys(j, p, {"name", "shape", "min", "max"}) || !need("min") || !need("max") ||
        !Point(j["min"], p + "/min", low) || !Point(j["max"], p + "/max", high))
      return false;
    shape.mesh = ZelMeshMakeBox(low, high);
  } else if (kind == "sphere") {
    ZelMathPoint centre;
    double radius = 0.0;
    // These defaults hold when the keys are missing, as Count is then not called. The other
    // optional keys of the shapes work in the same way. The upper limit on segments and rings
    // bounds the size of the mesh a scene can ask for.
    int segments = 32, rings = 16;
    if (!Keys(j, p, {"name", "shape", "centre", "radius", "segments", "rings"}) || !need("centre") || !need("radius") ||
        !Point(j["centre"], p + "/centre", centre) || !Positive(j["radius"], p + "/radius", radius) ||
        (j.contains("segments") && !Count(j["segments"], p + "/segments", 3, 4096, segments)) ||
        (j.contains("rings") && !Count(j["rings"], p + "/rings", 2, 4096, rings)))
      return false;
    shape.mesh = ZelMeshMakeSphere(centre, radius, segments, rings);
  } else if (kind == "cylinder") {
    ZelMathPoint base;
    ZelMathVector axis;
    double radius = 0.0;
    int segments = 32;
    if (!Keys(j, p, {"name", "shape", "base", "axis", "radius", "segments"}) || !need("base") || !need("axis") ||
        !need("radius") || !Point(j["base"], p + "/base", base) || !Vector(j["axis"], p + "/axis", axis, true) ||
        !Positive(j["radius"], p + "/radius", radius) ||
        (j.contains("segments") && !Count(j["segments"], p + "/segments", 3, 4096, segments)))
      return false;
    shape.mesh = ZelSandboxMakeCylinder(base, axis, radius, segments);
  } else if (kind == "sheet") {
    double size = 0.0;
    bool centred = true;
    if (!Keys(j, p, {"name", "shape", "size", "centred"}) || !need("size") || !Positive(j["size"], p + "/size", size) ||
        (j.contains("centred") && !Bool(j["centred"], p + "/centred", centred)))
      return false;
    shape.mesh =
        ZelMeshMakeSquareSheet(size, centred ? ZelMeshSheetPlacement::Centred : ZelMeshSheetPlacement::FromCorner);
  } else if (kind == "wire") {
    bool closed = false;
    if (!Keys(j, p, {"name", "shape", "points", "closed"}) || !need("points") ||
        (j.contains("closed") && !Bool(j["closed"], p + "/closed", closed)))
      return false;
    const json& points = j["points"];
    // One point makes no line, so at least two are needed. Their coordinates are then checked one
    // by one, a wrong one being reported with its index, such as "/points/3/0".
    if (!points.is_array() || points.size() < 2)
      return Expected(p + "/points", "an array of at least 2 points", points);
    std::vector<ZelMathPoint> read(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
      if (!Point(points[i], p + "/points/" + std::to_string(i), read[i])) return false;
    shape.mesh = ZelMeshMakePolyline(read, closed);
  } else if (kind == "mesh") {
    std::string file;
    bool solid = false;
    if (!Keys(j, p, {"name", "shape", "file", "solid"}) || !need("file") || !Text(j["file"], p + "/file", file) ||
        (j.contains("solid") && !Bool(j["solid"], p + "/solid", solid)))
      return false;
    std::string why;
    const std::string resolved = Resolve(file);
    // "solid" decides only whether the mesh is read as a solid or as a surface, a surface when the
    // key is missing. The reason given by the mesh reader goes into the message after the resolved
    // path, which shows where the file was looked for.
    if (!ZelSandboxReadMeshFile(resolved, solid ? ZelMeshSolid : ZelMeshSurface, shape.mesh, why))
      return Fail(p + "/file", ZelSandboxShortened(resolved) + ": " + why);
    MeshRead(resolved, shape.mesh);
  } else {
    return Fail(p + "/shape", "unknown shape " + ZelSandboxQuoted(kind) +
                                  " (expected one of box, sphere, cylinder, sheet, wire, mesh)");
  }
  if (!j.contains("name")) return Fail(p, "a shape needs a key \"name\"");
  // Shape names are registered under the shape's kind ("box", "mesh"...), so an occurrence cannot
  // name a shape as its reference.
  return NewName(j["name"], p + "/name", kind, shape.name, scene);
}

// All the keys here are optional, and a missing one leaves the node's default. In the alias check,
// c >= 0 is needed where char is signed: the bytes of letters beyond ASCII are negative there and
// would pass for control characters.
bool Reader::Looks(const json& j, const std::string& p, ZelSandboxNode& node) {
  if (j.contains("alias")) {
    if (!j["alias"].is_string()) return Expected(p + "/alias", "a string", j["alias"]);
    node.alias = j["alias"].get<std::string>();
    // The transcript writes aliases into its lines.
    if (std::any_of(node.alias.begin(), node.alias.end(), [](char c) { return c >= 0 && c < 0x20; }))
      return Fail(p + "/alias", "expected an alias without line breaks, tabs or other control characters");
    // Kept apart from the text, so that a node given an alias can be told from one that has none.
    node.hasAlias = true;
  }
  if (j.contains("icon")) {
    // The icon is a bare name, so both kinds of slash are refused on every platform. A scene then
    // reads the same on each.
    const json& icon = j["icon"];
    if (!icon.is_string() || icon.get<std::string>().empty() ||
        icon.get<std::string>().find_first_of("/\\") != std::string::npos)
      return Fail(p + "/icon", "expected an icon name (an image file name without \".png\", no folder), got " +
                                   (icon.is_string() ? ZelSandboxQuoted(icon.get<std::string>()) : TypeOf(icon)));
    node.icon = icon.get<std::string>();
  }
  // The two spellings mean the same thing. With both present one would silently win, so the scene
  // has to choose.
  if (j.contains("colour") && j.contains("color")) return Fail(p, "expected \"colour\" or \"color\", not both");
  for (const char* key : {"colour", "color"})
    if (j.contains(key) && !Colour(j[key], p + "/" + key, node)) return false;
  return j.contains("shown") ? Bool(j["shown"], p + "/shown", node.shown) : true;
}

// "matrix" and "translate" both end up in node.matrix. hasMatrix stays false when neither is
// given, which keeps "no placement" distinct from a placement that moves nothing.
bool Reader::Placement(const json& j, const std::string& p, ZelSandboxNode& node) {
  if (j.contains("matrix") && j.contains("translate")) return Fail(p, "expected \"matrix\" or \"translate\", not both");
  if (j.contains("matrix")) {
    if (!Matrix(j["matrix"], p + "/matrix", node.matrix)) return false;
    node.hasMatrix = true;
  }
  if (j.contains("translate")) {
    ZelMathVector t;
    if (!Vector(j["translate"], p + "/translate", t, false)) return false;
    node.matrix = Zel4x4Matrix::Translation(t);
    node.hasMatrix = true;
  }
  return true;
}

bool Reader::Shapes(const json& j, const std::string& p, ZelSandboxNode& node, ZelSandboxScene& scene) {
  if (!j.contains("shapes")) return true;
  const json& list = j["shapes"];
  if (!list.is_array()) return Expected(p + "/shapes", "an array", list);
  // Sized once before reading, so the elements are filled in place and do not move while Shape
  // holds a reference to one of them.
  node.shapes.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!Shape(list[i], p + "/shapes/" + std::to_string(i), node.shapes[i], scene)) return false;
  return true;
}

// Reads one product, part or occurrence and, for a product, everything below it. The name is
// registered before the children are read, so a child that repeats its parent's name is the one
// reported.
bool Reader::Node(const json& j, const std::string& p, ZelSandboxNode& node, ZelSandboxScene& scene, int depth) {
  if (!Object(j, p, "a product, part or occurrence object")) return false;
  // Counting the three keys catches both an entry with none of them and one with several. The
  // choices of key and kind below rely on exactly one being present.
  const int kinds = int(j.contains("product")) + int(j.contains("part")) + int(j.contains("occurrence"));
  if (kinds != 1) return Fail(p, "expected exactly one of the keys \"product\", \"part\" and \"occurrence\"");
  const char* key = j.contains("product") ? "product" : j.contains("part") ? "part" : "occurrence";
  node.kind = j.contains("product") ? ZelSandboxNode::Product
              : j.contains("part")  ? ZelSandboxNode::Part
                                    : ZelSandboxNode::Occurrence;
  // Each kind has its own list: only a product has children, only a part has shapes, and an
  // occurrence has "of" instead, as its shapes are those of its reference.
  if (!Keys(j, p,
            node.kind == ZelSandboxNode::Product
                ? std::initializer_list<const char*>{"product", "matrix", "translate", "shown", "alias", "icon",
                                                     "colour", "color", "children"}
            : node.kind == ZelSandboxNode::Part
                ? std::initializer_list<const char*>{"part", "matrix", "translate", "shown", "alias", "icon", "colour",
                                                     "color", "shapes"}
                : std::initializer_list<const char*>{"occurrence", "of", "matrix", "translate", "shown", "alias",
                                                     "icon", "colour", "color"}))
    return false;
  // An occurrence is a part in the structure: scripts name it as one.
  if (!NewName(j[key], p + "/" + key, node.kind == ZelSandboxNode::Product ? "product" : "part", node.name, scene) ||
      !Placement(j, p, node) || !Looks(j, p, node))
    return false;
  if (node.kind == ZelSandboxNode::Occurrence) {
    if (!j.contains("of")) return Fail(p, "an occurrence needs a key \"of\": the reference it places");
    if (!Text(j["of"], p + "/of", node.reference)) return false;
    // The reference must be known already. Those of "references" are, since Scene reads them
    // first. Those of a STEP entry are known only to the entries after it. A name that exists but
    // belongs to a part or a shape is refused as well.
    auto it = scene.names.find(node.reference);
    if (it == scene.names.end() || it->second != "reference") {
      std::string list;
      // The names known so far, so that the message shows what could have been written.
      for (const ZelSandboxNode& r : scene.references) list += (list.empty() ? "" : ", ") + r.name;
      return Fail(p + "/of", "expected a reference of \"references\" (" + (list.empty() ? "none" : list) + "), got " +
                                 ZelSandboxQuoted(node.reference));
    }
    return true;
  }
  if (node.kind == ZelSandboxNode::Part) return Shapes(j, p, node, scene);
  if (!j.contains("children")) return true;
  const json& list = j["children"];
  const std::string lp = p + "/children";
  if (!list.is_array()) return Expected(lp, "an array", list);
  // Node and Nodes call each other once per level, so this limit also bounds the call stack for a
  // file that nests products without end.
  if (depth > 64) return Fail(lp, "expected products nested at most 64 deep");
  return Nodes(list, lp, node.children, scene, depth + 1);
}

bool Reader::Nodes(const json& list, const std::string& p, std::vector<ZelSandboxNode>& into, ZelSandboxScene& scene,
                   int depth) {
  // Room for one node per entry. A STEP entry can add several, and the vector may then grow and
  // move its nodes. That does no harm, as no reference into it is held from one entry to the next.
  into.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = p + "/" + std::to_string(i);
    // A STEP entry is not a node itself: the roots of its assembly take its place in the list,
    // between the entries before and after it. It is recognised here, before Node would refuse it
    // for lacking a product, part or occurrence key.
    if (list[i].is_object() && list[i].contains("step")) {
      if (!Step(list[i], at, into, scene)) return false;
      continue;
    }
    // The node is added first and filled in place. Node works on its children, not on this vector,
    // so the reference from back() stays valid during the call.
    into.emplace_back();
    if (!Node(list[i], at, into.back(), scene, depth)) return false;
  }
  return true;
}

// Registers the names of a node that was built from a STEP file, with its shapes and everything
// below it. The names go through the same NewName as those written in the scene, so they follow
// the same rules. Any failure is reported at the "step" key, as the node has no place of its own
// in the scene file.
bool Reader::Claim(const ZelSandboxNode& node, const std::string& p, ZelSandboxScene& scene) {
  // Only receives what NewName writes out; the node already has its name.
  std::string name;
  const char* kind = node.kind == ZelSandboxNode::Product     ? "product"
                     : node.kind == ZelSandboxNode::Reference ? "reference"
                                                              : "part";
  if (!NewName(json(node.name), p, kind, name, scene)) return false;
  for (const ZelSandboxShape& shape : node.shapes)
    if (!NewName(json(shape.name), p, shape.kind, name, scene)) return false;
  for (const ZelSandboxNode& child : node.children)
    if (!Claim(child, p, scene)) return false;
  return true;
}

bool Reader::Step(const json& j, const std::string& p, std::vector<ZelSandboxNode>& into, ZelSandboxScene& scene) {
  std::string file;
  // Handed on as 0 when the key is missing. A scene cannot write 0 itself, since Positive refuses
  // it, so 0 means "not given".
  double deflection = 0.0;
  if (!Keys(j, p, {"step", "deflection"}) || !Text(j["step"], p + "/step", file) ||
      (j.contains("deflection") && !Positive(j["deflection"], p + "/deflection", deflection)))
    return false;
  const std::string resolved = Resolve(file);
  ZelSandboxStepAssembly assembly;
  std::string why;
  // Tells the STEP reader which names are in use, those of representations included. It knows only
  // what stands before this entry: a name written further on in the scene that meets one of the
  // assembly's is refused there, by NewName.
  const auto taken = [&](const std::string& name) { return scene.names.count(name) > 0 || _repNames.count(name) > 0; };
  if (!ZelSandboxReadStepFile(resolved, deflection, taken, assembly, why))
    return Fail(p + "/step", ZelSandboxShortened(resolved) + ": " + why);
  // Claim comes before the move, as the node is empty of its contents afterwards. From here on,
  // later entries of the scene can place these references through "of".
  for (ZelSandboxNode& reference : assembly.references) {
    if (!Claim(reference, p + "/step", scene)) return false;
    scene.references.push_back(std::move(reference));
  }
  for (ZelSandboxNode& root : assembly.roots) {
    if (!Claim(root, p + "/step", scene)) return false;
    into.push_back(std::move(root));
  }
  return true;
}

bool Reader::Reference(const json& j, const std::string& p, ZelSandboxNode& node, ZelSandboxScene& scene) {
  if (!Object(j, p, "a reference object")) return false;
  if (!j.contains("reference")) return Fail(p, "expected a key \"reference\": the name of the part it defines");
  node.kind = ZelSandboxNode::Reference;
  // "matrix" and "translate" are not among the keys: a reference only defines a part, and its
  // occurrences say where it stands. The && chain stops at the first failure, like the || chains
  // elsewhere.
  return Keys(j, p, {"reference", "shown", "alias", "icon", "colour", "color", "shapes"}) &&
         NewName(j["reference"], p + "/reference", "reference", node.name, scene) && Looks(j, p, node) &&
         Shapes(j, p, node, scene);
}

// Reads the whole document. The order of the sections is fixed here, whatever their order in the
// file: the references come before the root, which names them, and the fitting of the camera comes
// last, as it needs the finished scene.
bool Reader::Scene(const json& j, ZelSandboxScene& scene) {
  if (!Object(j, "", "a scene object")) return false;
  bool fit = false;
  if (!Keys(j, "", {"viewer", "camera", "environment", "resources", "references", "root"})) return false;
  if (j.contains("environment")) {
    const json& e = j["environment"];
    if (!Object(e, "/environment", "an object of the library's settings {\"ZEL_ASM_BALLOON_AUTOHIDE_MS\": \"400\"}") ||
        !Keys(e, "/environment", {"ZEL_ASM_BALLOON_AUTOHIDE_MS"}))
      return false;
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string p = "/environment/" + it.key();
      // A text, as the environment holds it (a refused one too: the library
      // says so in its log); a whole number is written as its digits.
      std::string value;
      // The library stores an integer without a minus sign as unsigned, so 400 becomes "400",
      // while -5 and 2.5 are refused as numbers. They can still be given as texts.
      if (it->is_number_unsigned())
        value = std::to_string(it->get<unsigned long long>());
      else if (it->is_string())
        value = it->get<std::string>();
      else
        return Expected(p, "a text or a whole number", *it);
      if (value.find('\0') != std::string::npos) return Expected(p, "a text without NUL", *it);
      scene.environment.emplace_back(it.key(), value);
    }
  }
  if (j.contains("viewer")) {
    const json& v = j["viewer"];
    if (!Object(v, "/viewer", "an object {\"width\", \"height\"}") || !Keys(v, "/viewer", {"width", "height"}))
      return false;
    // Used for whichever of the two keys is missing: {"width": 1024} gives a picture of 1024 by
    // 600.
    int w = 800, h = 600;
    if ((v.contains("width") && !Count(v["width"], "/viewer/width", 16, 8192, w)) ||
        (v.contains("height") && !Count(v["height"], "/viewer/height", 16, 8192, h)))
      return false;
    scene.width = w;
    scene.height = h;
  }
  if (j.contains("camera")) {
    const json& c = j["camera"];
    if (!Object(c, "/camera", "an object {\"eye\", \"sight\", \"up\", \"fov\"}") ||
        !Keys(c, "/camera", {"eye", "sight", "up", "fov", "fit"}))
      return false;
    // Only remembered here, and applied at the end of this method. "fit": false together with an
    // "eye" is accepted, since nothing is then fitted.
    if (c.contains("fit") && !Bool(c["fit"], "/camera/fit", fit)) return false;
    if (fit && c.contains("eye")) return Fail("/camera", "expected an \"eye\" or \"fit\": true, not both");
    if ((c.contains("eye") && !Point(c["eye"], "/camera/eye", scene.eye)) ||
        (c.contains("sight") && !Vector(c["sight"], "/camera/sight", scene.sight, true)) ||
        (c.contains("up") && !Vector(c["up"], "/camera/up", scene.up, true)))
      return false;
    // The cross product is zero when the two directions are parallel or opposite, which leaves the
    // camera's roll undefined. The test runs on the final values, so giving only one of the two is
    // checked against the scene's default for the other.
    if (Cross(scene.sight, scene.up).SquareNorm() == 0.0)
      return Fail("/camera/up", "expected an up direction across the sight, got one along it");
    if (c.contains("fov")) {
      const json& f = c["fov"];
      // Both ends are excluded: at 0 degrees nothing is seen, and at 180 the perspective has no
      // finite picture plane.
      if (!f.is_number() || !(f.get<double>() > 0.0 && f.get<double>() < 180.0))
        return Expected("/camera/fov", "a number in (0, 180)", f);
      scene.fieldOfView = f.get<double>();
    }
  }
  if (j.contains("resources")) {
    const json& r = j["resources"];
    if (!r.is_array()) return Expected("/resources", "an array of folders", r);
    for (std::size_t i = 0; i < r.size(); ++i) {
      std::string folder;
      const std::string p = "/resources/" + std::to_string(i);
      if (!Text(r[i], p, folder)) return false;
      const std::string resolved = Resolve(folder);
      std::error_code ec;
      // The form with an error code does not throw. A path that does not exist simply counts as no
      // folder.
      if (!std::filesystem::is_directory(resolved, ec))
        return Fail(p, "expected a folder, " + ZelSandboxShortened(resolved) + " is none");
      // The two lists go together: the same index gives the folder as resolved and as the scene
      // wrote it.
      scene.resourceFolders.push_back(resolved);
      scene.resourceNames.push_back(folder);
    }
  }
  // References first, wherever they stand in the file: occurrences name them.
  if (j.contains("references")) {
    const json& r = j["references"];
    if (!r.is_array()) return Expected("/references", "an array of part references", r);
    // Sized before the loop so that the references are filled in place. The vector grows again
    // only later, when STEP entries under "root" add theirs.
    scene.references.resize(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
      if (!Reference(r[i], "/references/" + std::to_string(i), scene.references[i], scene)) return false;
  }
  if (!j.contains("root")) return Fail("", "expected a key \"root\": the products and parts at the root");
  const json& root = j["root"];
  if (!root.is_array()) return Expected("/root", "an array of products and parts", root);
  // The root entries are at depth 0. Nodes passes the depth on unchanged, and Node adds 1 when it
  // goes into a product's children.
  if (!Nodes(root, "/root", scene.roots, scene, 0)) return false;
  // Fitting looks at the finished scene, so it can only happen after the root has been read.
  // Without "fit" the first term is true and nothing is computed.
  return !fit || ZelSandboxFitCamera(scene) || Fail("/camera/fit", "the scene shows nothing to fit the camera to");
}

}  // namespace

// The number of triangles read from which MeshRead reports progress. The environment variable
// replaces the default: "0" reports from the first mesh file on, while "12k", "-1" or a number too
// large for long long keep the default.
long long ZelSandboxProgressTriangles() {
  const char* set = std::getenv("ZELASM_SANDBOX_PROGRESS_TRIANGLES");
  if (!set || !*set) return kZelSandboxProgressTriangles;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would make a good number look bad.
  errno = 0;
  const long long n = std::strtoll(set, &end, 10);
  // A value that is not a whole number of 0 or more keeps the default.
  return *end || errno || n < 0 ? kZelSandboxProgressTriangles : n;
}

// Reads a scene from its text in stages: NUL bytes, JSON syntax, keys given twice, then the
// contents. A later stage relies on the earlier ones having passed. On failure error holds one
// message and scene is left as it was.
bool ZelSandboxParseScene(const std::string& text, const std::string& path, ZelSandboxScene& scene, std::string& error,
                          std::ostream* progress) {
  const std::string shown = ZelSandboxShortened(path);
  // The parser takes a NUL byte for the end of the text and would leave
  // what follows unread: the scene would not be what its file says.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    error = shown + ": " + Place(text, nul) + ": not JSON (a NUL byte; a scene file is text)";
    return false;
  }
  // With false as the last argument the library does not throw on bad text but returns a discarded
  // value. That value does not say what was wrong or where, so the text is parsed once more with
  // ErrorFinder, on this path only.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    error = shown + ": " + Place(text, finder.position > 0 ? finder.position - 1 : 0) + ": " +
            (finder.outOfRange ? finder.message : "not JSON (" + finder.message + ")");
    return false;
  }
  // Needs a pass over the text of its own, because in j the earlier of two equal keys is already
  // gone. The text is known to be valid JSON by now, so this pass ends early only at a duplicate.
  DuplicateKeyFinder duplicates;
  json::sax_parse(text, &duplicates);
  if (duplicates.found) {
    error =
        shown + ": " + duplicates.pointer + ": the key " + ZelSandboxQuoted(duplicates.duplicate) + " is given twice";
    return false;
  }
  // Filled apart from the caller's scene and moved there only when all has been read, so a failure
  // halfway leaves no partial scene behind.
  ZelSandboxScene read;
  read.file = path;
  Reader reader(path, error, progress);
  // Before Scene, because the progress messages give the total number of mesh files from the first
  // one on.
  reader.CountMeshes(j);
  if (!reader.Scene(j, read)) return false;
  scene = std::move(read);
  return true;
}

bool ZelSandboxReadScene(const std::string& path, ZelSandboxScene& scene, std::string& error, std::ostream* progress) {
  // Opened as binary so that the bytes, and with them the places in error messages, are those of
  // the file, with no line ends converted.
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // On some platforms opening a folder as a stream succeeds and only reading it fails, so the
  // folder is asked for separately.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = ZelSandboxShortened(path) + ": cannot read the scene file (" +
            (std::filesystem::is_directory(path, ec) ? "a folder, not a file" : "no such file") + ")";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ZelSandboxParseScene(text.str(), path, scene, error, progress);
}
