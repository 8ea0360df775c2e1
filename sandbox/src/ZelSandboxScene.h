// A scene of the sandbox as its file describes it: the viewer's size, the
// camera, resource folders, part references defined once, and a tree of
// products, parts holding shapes, and occurrences placing references; each
// object may carry what a user gives it (an alias, an icon, a colour).
//
// Reading checks the whole file before anything is built: every value is
// checked for kind and range, every key is known, every name is unique and
// every mesh file is read (so a mesh that is not one is found here too).
// Each error names the file, the JSON pointer of the value (or the mesh
// file) and what was expected:
//
//   ZelSandboxScene scene;
//   std::string error;
//   if (!ZelSandboxReadScene("examples/balloon/scene.json", scene, error)) {
//     // "examples/balloon/scene.json: /camera/fov: expected a number in (0, 180), got a string"
//   }
//
// The format is described in docs/sandbox.md.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

struct ZelSandboxColour {
  double r = 0.0, g = 0.0, b = 0.0;
};

// A shape of a part, made into its body when the file is read.
struct ZelSandboxShape {
  std::string name;
  std::string kind;  // box, sphere, cylinder, sheet, wire, mesh, step
  ZelHostMesh mesh;
  // Of a shape read from a STEP file: the face of the file's shape each
  // triangle lies in and each edge bounds (empty: faces by their plane).
  std::vector<int> triangleFaces, edgeFaces;
};

// A product (children), a part (shapes), an occurrence (placing a
// reference) or a reference (shapes, placed only by its occurrences).
struct ZelSandboxNode {
  enum Kind { Product, Part, Occurrence, Reference } kind = Product;
  std::string name;
  std::string reference;  // the reference an occurrence places
  bool hasMatrix = false;
  Zel4x4Matrix matrix;
  bool shown = true;
  // The characteristic colour, each component -1 (not defined) or 0 to 255.
  bool hasColor = false;
  int color[3] = {-1, -1, -1};
  // The colour in pictures: the characteristic colour when it defines all
  // three components.
  bool hasColour = false;
  ZelSandboxColour colour;
  bool hasAlias = false;  // an empty alias is an alias
  std::string alias;
  std::string icon;  // empty: none
  std::vector<ZelSandboxNode> children;
  std::vector<ZelSandboxShape> shapes;
};

struct ZelSandboxScene {
  std::string file;  // as given
  double width = 800.0, height = 600.0;
  ZelMathPoint eye{0.0, 0.0, 10.0};
  ZelMathVector sight{0.0, 0.0, -1.0};
  ZelMathVector up{0.0, 1.0, 0.0};
  double fieldOfView = 45.0;
  std::vector<std::string> resourceFolders;  // resolved against the scene file's folder
  std::vector<std::string> resourceNames;    // the same as the file writes them
  // The library's settings from the environment, variable and text, in the
  // file's order: set before the library is loaded for the run, so that a
  // recorded session plays with the settings it was made with.
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<ZelSandboxNode> references;  // defined before the roots that place them
  std::vector<ZelSandboxNode> roots;

  // What each name of the scene is: "product", "part" (an occurrence too),
  // "reference" or the shape's kind.
  std::map<std::string, std::string> names;
};

// Reads and checks a scene file; false, with the reason in error, when it is
// not a valid scene. Once the mesh files read hold ZelSandboxProgressTriangles
// triangles in all, each mesh file read from then on tells progress, when it
// is given (the program gives its standard error, never its transcript):
//
//   zelasm_sandbox: reading big.json: mesh file 2 of 3 (scan.stl, 1000000 triangles), 1500000 triangles read
bool ZelSandboxReadScene(const std::string& path, ZelSandboxScene& scene, std::string& error,
                         std::ostream* progress = nullptr);
// The same from text, path naming it in messages and resolving relative
// folders, mesh and STEP files.
bool ZelSandboxParseScene(const std::string& text, const std::string& path, ZelSandboxScene& scene, std::string& error,
                          std::ostream* progress = nullptr);
// How many triangles read make loading a scene tell how far it is: the
// environment variable ZELASM_SANDBOX_PROGRESS_TRIANGLES (a whole number, 0
// or more; 0 tells every mesh file), else kZelSandboxProgressTriangles.
constexpr long long kZelSandboxProgressTriangles = 1000000;
long long ZelSandboxProgressTriangles();
// Places the eye on the line of sight so that every shown body of the scene
// fits the viewer (its bounding sphere within both fields of view); false
// when nothing is shown.
bool ZelSandboxFitCamera(ZelSandboxScene& scene);
