// The bodies of a world drawn as the viewer shows them: every shown triangle,
// edge and point under the camera, each pixel taking the nearest (a depth
// buffer, so that large, crossing or touching faces come out right in any
// order), flat-shaded by a light over the viewer's shoulder, with a dark line
// where one body ends in front of another or two faces meet at an angle.
//
// The image is made `scale` times the viewer's size in each direction and is
// meant to be shrunk onto the picture, which smooths its edges; pixels where
// nothing was drawn are transparent.
#pragma once

#include <cstdint>
#include <vector>

class ZelSandboxView;
class ZelSandboxWorld;

struct ZelSandboxRasterImage {
  int width = 0, height = 0;        // pixels, rows from the top
  std::vector<std::uint32_t> argb;  // premultiplied, as cairo's ARGB32 wants it
};

ZelSandboxRasterImage ZelSandboxRasterize(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale);
