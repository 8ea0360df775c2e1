// Assemblies of STEP files (ISO 10303-21: AP203, AP214, AP242) in scenes,
// read and tessellated through Open CASCADE, whose headers only
// ZelSandboxStepFile.cpp includes.
//
// The file's product structure becomes the scene's: every part of the file
// (a product with shapes) one reference, placed by one occurrence per
// instance, so that a part used many times stays one reference; every
// assembly a product, once per instance (the host places products by their
// own matrix, and has no product references), each instance's placement its
// location as the file composes it. Lengths are converted to millimetres.
//
// Names. An instance's name is its occurrence's alias, and the occurrence is
// named by it, unless it is no name of the user's: empty, the label the
// reader makes of an unnamed component ("=>[0:1:1:11]"), or the one name an
// exporter wrote alike on every instance of the file ("Next assembly
// relationship"). Such an occurrence has no alias and is named by its
// product's name and its number among the product's instances, in the order
// of the file ("BOLT.2"). Blanks, quotes and '#' in a name become '_'; a
// name already used in the scene is followed by ".2", ".3"... . A reference
// is named by its product, a body by its reference and its kind
// ("BOLT.Solid", "BOLT.Solid2", "BOLT.Shell", "BOLT.Faces", "BOLT.Edges").
//
// Bodies. Every solid and every shell outside a solid is tessellated into one
// body, faces outside shells into one more and loose edges into a wire: each
// face of the shape is a face of the body (the face each triangle lies in),
// and keeps its boundary as edges of the body (the face each edge bounds).
// The deflection is in millimetres; none (0) takes 0.2 % of the part's size.
//
// The reader's own messages are never written: they are counted, and a
// count of its warnings and failures is one line on standard error. Files of
// 1 MB and more report progress on standard error.
//
//   ZelSandboxStepAssembly assembly;
//   if (!ZelSandboxReadStepFile("gearbox.step", 0, taken, assembly, error)) ...
//   // error: "not a STEP file (it does not begin with ISO-10303-21)"
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZelHostMath.h"
#include "ZelSandboxScene.h"

struct ZelSandboxStepAssembly {
  std::vector<ZelSandboxNode> references;  // the file's parts, each defined once
  std::vector<ZelSandboxNode> roots;       // the file's top products (and parts, as occurrences)
};

// Reads path; taken(name) says whether the scene already uses a name (or its
// representation's). False, with the reason (without the file's name) in
// error, when the file is missing, is not STEP, is damaged, holds no shape or
// its shapes do not translate or tessellate.
bool ZelSandboxReadStepFile(const std::string& path, double deflection,
                            const std::function<bool(const std::string&)>& taken, ZelSandboxStepAssembly& assembly,
                            std::string& error);

// ---- writing, for tests, benchmarks and example generators: a few products
// of boxes and cylinders, assemblies of them, names and colours.

struct ZelSandboxStepSolid {
  enum Kind { Box, Cylinder } kind = Box;
  ZelMathPoint origin;                // a box's lowest corner, a cylinder's base centre (its axis is +Z)
  ZelMathVector size;                 // a box's sides
  double radius = 1.0, height = 1.0;  // a cylinder's
};

struct ZelSandboxStepComponent {
  int product = 0;   // the index of the product it places
  std::string name;  // the instance's name (empty: none)
  ZelMathVector translation;
  ZelMathVector axis{0.0, 0.0, 1.0};  // turned about it by angleDegrees, then translated
  double angleDegrees = 0.0;
  bool hasColour = false;
  int rgb[3] = {0, 0, 0};
};

struct ZelSandboxStepProduct {
  std::string name;
  std::vector<ZelSandboxStepSolid> solids;          // a part's
  std::vector<ZelSandboxStepComponent> components;  // an assembly's
  bool hasColour = false;
  int rgb[3] = {0, 0, 0};
};

struct ZelSandboxStepDocument {
  std::vector<ZelSandboxStepProduct> products;  // those no component places are the file's top ones
  bool inches = false;                          // lengths, and the file's unit, in inches (else millimetres)
};

bool ZelSandboxWriteStepFile(const ZelSandboxStepDocument& document, const std::string& path, std::string& error);
