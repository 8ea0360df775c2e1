// A generated assembly of many parts, as a product of a real design is made:
// a few hundred part references, each a small body (a box, a sphere or a
// cylinder of its own size), placed by any number of occurrences in nested
// sub-assemblies, four levels of products from the root down to the
// occurrences, each product and occurrence with its own placement. For the
// benchmarks and tests of large scenes, so that nothing large is kept in the
// source tree: the same assembly is written as a scene file or built straight
// into a host scene, with the same calls in the same order as the sandbox
// makes for that file.
//
//   ZelSandboxAssembly assembly(10000);            // 10 000 occurrences of 300 references
//   std::ofstream("big.json") << assembly.SceneFile();
//   ZelHostScene scene;
//   std::string error;
//   assembly.Build(scene, error);                  // what the sandbox builds from big.json
//
// Layout: occurrence g stands on cell g of a square grid in the XY plane
// (Spacing() apart, row after row, the first at the origin), turned about Z;
// a sub-assembly holds neighbouring occurrences and is placed at its first
// one. The camera looks down on the middle of the grid from a fixed height,
// so that the view is the same whatever the size.
#pragma once

#include <string>

#include "ZelHostMath.h"

class ZelHostScene;

class ZelSandboxAssembly {
 public:
  explicit ZelSandboxAssembly(int occurrences, int references = 300);

  int Occurrences() const { return _occurrences; }
  int References() const { return _references; }
  // Products under the root at each level, and under each of them.
  int Branching() const { return _branching; }
  static double Spacing() { return 2.5; }
  // The names: "Asm" the root, "A<i>", "A<i>B<j>", "A<i>B<j>C<k>" the
  // sub-assemblies, "O<g>" occurrence g, "R<r>" reference r and "R<r>s" its body.
  static std::string OccurrenceName(int g) { return std::string("O").append(std::to_string(g)); }
  static std::string ReferenceName(int r) { return std::string("R").append(std::to_string(r)); }
  static std::string BodyName(int r) { return ReferenceName(r).append("s"); }
  // The reference occurrence g places.
  int ReferenceOf(int g) const;
  // Where occurrence g's cell is, in model coordinates.
  ZelMathPoint CellOf(int g) const;
  // The eye of the camera, above the cell in the middle of the grid (it looks down -Z,
  // up +Y, 40 degrees), and the viewer's size.
  ZelMathPoint Eye() const;
  static int ViewerWidth() { return 400; }
  static int ViewerHeight() { return 300; }

  // The scene file: references, then the root product and its tree.
  std::string SceneFile() const;
  // The same scene built in the host: the viewer and camera, the references
  // and their bodies, then the products and occurrences, depth first. False,
  // with the scene's reason in error, when the host refuses a call.
  bool Build(ZelHostScene& scene, std::string& error) const;

 private:
  // The first and one-past-last occurrence of the sub-assembly at level
  // (1 to 3) whose index counts across its level.
  int FirstOf(int level, int index) const;
  int EndOf(int level, int index) const { return FirstOf(level, index + 1); }
  // Hands visit.Open each product and occurrence, depth first, and
  // visit.Close the end of each.
  template <class Visit>
  void Walk(Visit&& visit) const;

  int _occurrences;
  int _references;
  int _branching;
  int _side;  // cells per row of the grid
};
