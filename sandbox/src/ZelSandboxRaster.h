// The bodies of a world drawn as the viewer shows them: every shown triangle,
// edge and point under the camera, each pixel taking the nearest (a depth
// buffer, so that large, crossing or touching faces come out right in any
// order), flat-shaded by a light over the viewer's shoulder, with a dark line
// where one body ends in front of another or two faces meet at an angle.
//
// The image is made `scale` times the viewer's size in each direction and is
// meant to be shrunk onto the picture, which smooths its edges; pixels where
// nothing was drawn are transparent.
//
// Marked products and parts stand out: the selected ones (the editor's
// current selection) are drawn in the selection colour, bright in the shade
// and outlined in a deeper one; the pre-highlighted ones (its pre-selection)
// are lit up and ringed by a glow in the highlight colour, drawn over
// whatever lies around them. A part is marked when it or a
// product above it is named.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ZelSandboxView;
class ZelSandboxWorld;

struct ZelSandboxRasterImage {
  int width = 0, height = 0;        // pixels, rows from the top
  std::vector<std::uint32_t> argb;  // premultiplied, as cairo's ARGB32 wants it
};

struct ZelSandboxMarks {
  std::set<std::string> selected;     // names of products and parts
  std::set<std::string> preselected;  // names of products and parts
  // Red, green and blue of the selection's tint and of the pre-selection's
  // glow, for whatever tells of them beside the bodies.
  static constexpr double kSelection[3] = {1.0, 0.62, 0.0};
  static constexpr double kHighlight[3] = {0.10, 0.80, 1.0};
};

// threads: how many threads draw it, ZelSandboxRasterThreads() when 0; the
// image is the same whatever their number.
ZelSandboxRasterImage ZelSandboxRasterize(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale,
                                          const ZelSandboxMarks& marks = {}, int threads = 0);

// The threads a picture is drawn with: ZELASM_RASTER_THREADS when set to a
// positive number (at most 64), otherwise the machine's cores, at most 8.
int ZelSandboxRasterThreads();
