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

#include <cstddef>
#include <cstdint>
#include <functional>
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

// A piece of the image drawn in tiles: the pixels [x, x + width) x [y, y +
// height) of the whole image, of which those of the core are final (the
// others, a margin, are drawn only for what reaches the core from them: they
// may differ from the whole image's). The cores of all tiles cover the image
// once, each a whole number of scale x scale blocks.
struct ZelSandboxRasterTile {
  int x = 0, y = 0, width = 0, height = 0;
  int coreX = 0, coreY = 0, coreWidth = 0, coreHeight = 0;
  // Rows of width pixels, premultiplied ARGB. The raster's: valid until the
  // taker returns, and the taker may change them.
  std::uint32_t* argb = nullptr;
};
using ZelSandboxTileTaker = std::function<void(const ZelSandboxRasterTile&)>;

// The working memory of a tile, in bytes per pixel of it.
constexpr std::size_t kZelSandboxRasterBytesPerPixel = 28;

// The image of ZelSandboxRasterize, given to take tile by tile (on the
// calling thread, row after row of tiles), each tile with its margin within
// budget bytes (at least one scale x scale block with its margin, however
// small the budget): one tile, without a margin, when the whole image fits.
// Beyond the tiles it keeps each shown vertex's place, whatever the image's
// size. The cores are the same, bit for bit, as the whole image's.
void ZelSandboxRasterizeTiles(const ZelSandboxWorld& world, const ZelSandboxView& view, int scale,
                              const ZelSandboxMarks& marks, std::size_t budget, const ZelSandboxTileTaker& take,
                              int threads = 0);

// The threads a picture is drawn with: ZELASM_RASTER_THREADS when set to a
// positive number (at most 64), otherwise the machine's cores, at most 8.
int ZelSandboxRasterThreads();
