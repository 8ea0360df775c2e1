// A pick in the viewer, as the host's viewer makes it: the line of sight
// through a pixel (Zel3DViewpoint::ComputePixelToModelRay, through
// ZelHostScene::Pick) meets the nearest shown triangle of the world, through
// the host's hierarchy of each body's triangles. The picked path runs from
// the root down to the part or occurrence hit, or further: through its
// representation to the geometric element, or to the face.
//
//   ZelSandboxPickResult pick = ZelSandboxPick(world, 400, 300, ZelSandboxPickDepth::Face);
//   // pick.path: Root, Sub, Bolt.1, Bolt.1.Rep, Head, Head#4, with the pick record
//
// Pixels are the viewer's: x to the right, y up, (0, 0) the bottom-left
// corner; the picked point lands back on the pixel it was picked at.
#pragma once

#include <string>

#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"
#include "ZelHostPathElement.h"

class ZelSandboxWorld;

enum class ZelSandboxPickDepth {
  Part,     // the path ends on the part or occurrence
  Element,  // on the geometric element (a body of the part's shape)
  Face,     // on the face of the body (a geometric primitive)
  Edge,     // on an edge of a wire or a point within the host's tolerance of the pixel, else as Face
};

struct ZelSandboxPickResult {
  bool hit = false;
  std::string object;             // the part or occurrence picked
  int objectIndex = -1;           // its place in the path
  ZelMathPoint point;             // model coordinates
  ZelOmxSR<ZelPathElement> path;  // the picked path with its pick record; null when nothing is hit
};

ZelSandboxPickResult ZelSandboxPick(ZelSandboxWorld& world, double x, double y,
                                    ZelSandboxPickDepth depth = ZelSandboxPickDepth::Part);
// A short name of what a pick hit, for pictures: the part or occurrence as
// the transcript writes it, with the element or face below it when the pick
// went that deep ("Housing/Base#10"); empty when nothing was hit.
std::string ZelSandboxPickCaption(const ZelSandboxPickResult& pick);
