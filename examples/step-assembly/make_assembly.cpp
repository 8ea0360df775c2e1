// Writes the example's STEP assembly (assembly.step) with Open CASCADE's
// writer, through the sandbox's: the file is the project's own, made by
//
//   zelasm_step_example_writer examples/step-assembly/assembly.step
//
// A gearbox: a housing, a drive unit (a sub-assembly of a shaft and a gear
// wheel) and one bolt part placed four times, two instances named by the
// user, two left unnamed, one coloured on its own.
#include <cstdio>
#include <string>

#include "ZelSandboxStepFile.h"

namespace {

ZelSandboxStepSolid Box(ZelMathPoint origin, ZelMathVector size) {
  ZelSandboxStepSolid s;
  s.origin = origin;
  s.size = size;
  return s;
}

ZelSandboxStepSolid Cylinder(ZelMathPoint base, double radius, double height) {
  ZelSandboxStepSolid s;
  s.kind = ZelSandboxStepSolid::Cylinder;
  s.origin = base;
  s.radius = radius;
  s.height = height;
  return s;
}

ZelSandboxStepComponent Place(int product, const char* name, ZelMathVector at) {
  ZelSandboxStepComponent c;
  c.product = product;
  c.name = name;
  c.translation = at;
  return c;
}

ZelSandboxStepProduct Part(const char* name, std::vector<ZelSandboxStepSolid> solids, int r, int g, int b) {
  return {name, std::move(solids), {}, true, {r, g, b}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelasm_step_example_writer FILE.step\n");
    return 2;
  }
  enum { Housing, Shaft, Gear, Bolt, DriveUnit, Gearbox };
  ZelSandboxStepDocument d;
  d.products = {
      Part("HOUSING", {Box({0, 0, 0}, {60, 40, 10})}, 150, 160, 170),
      Part("SHAFT", {Cylinder({0, 0, 0}, 4, 30)}, 230, 140, 60),
      Part("GEAR WHEEL", {Cylinder({0, 0, 0}, 12, 5)}, 100, 180, 120),
      Part("BOLT", {Cylinder({0, 0, 0}, 2.5, 6), Cylinder({0, 0, 6}, 4, 3)}, 90, 140, 240),
      {"DRIVE UNIT", {}, {Place(Shaft, "", {0, 0, 0}), Place(Gear, "Gear wheel", {0, 0, 14})}, false, {0, 0, 0}},
      {"GEARBOX",
       {},
       {Place(Housing, "", {0, 0, 0}), Place(DriveUnit, "Drive unit", {30, 20, 10}),
        Place(Bolt, "Bolt front left", {6, 6, 10}), Place(Bolt, "Bolt front right", {54, 6, 10}),
        Place(Bolt, "", {6, 34, 10}), Place(Bolt, "", {54, 34, 10})},
       false,
       {0, 0, 0}},
  };
  // The user's colour on one instance wins over its part's.
  d.products[Gearbox].components[3].hasColour = true;
  d.products[Gearbox].components[3].rgb[0] = 220;
  d.products[Gearbox].components[3].rgb[1] = 60;
  d.products[Gearbox].components[3].rgb[2] = 60;
  std::string error;
  if (!ZelSandboxWriteStepFile(d, argv[1], error)) {
    std::fprintf(stderr, "zelasm_step_example_writer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
