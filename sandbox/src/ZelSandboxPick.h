// A pick in the viewer: the ray from the eye through a pixel, cast against
// every shown body of the world through the host's hierarchy of each body's
// triangles, the nearest hit winning.
//
// Pixels are the viewer's: x to the right, y up, (0, 0) the bottom-left
// corner; the ray is the inverse of the camera's model-to-pixel map, so the
// picked point lands back on the pixel it was picked at.
#pragma once

#include <string>

#include "ZelHostMath.h"

class ZelSandboxWorld;

struct ZelSandboxPickResult {
  bool hit = false;
  std::string object;  // the product or part picked
  ZelMathPoint point;  // model coordinates
};

ZelSandboxPickResult ZelSandboxPick(const ZelSandboxWorld& world, double x, double y);
