// A picture of the viewer as the user would see it, drawn with cairo into a
// PNG file of the viewer's size:
//
//   - the shown bodies of the world under the scene's camera, shaded by a
//     light over the viewer's shoulder and drawn far to near (closed solids
//     without their back faces), on a soft background;
//   - the last picked point, and each anchor computed, with the direction in
//     which a label stands off from it;
//   - the widgets over the 3D view as the toolkit laid them out: textured
//     squares with their texture (else filled with their colour), labels
//     with their text, each character in the cell of the toolkit's fixed
//     advance (ZelVidGPLabel::kCharWidth) in a monospaced face of that
//     advance, so that a text the toolkit cut into pieces (a cropped flag
//     text) reads as one where the pieces meet;
//   - every shown balloon as the host's bar view laid it out: a bar of icons
//     (the catalog's image when the resource path has "<icon>.png", else a
//     tile with the item's first letters, ZelSandboxTileGlyphs), the item under the mouse ringed and
//     labelled, an open list with its labels, the line to the bar's anchor;
//   - the editor's selection tinted and its pre-selection glowing (see
//     ZelSandboxRaster.h), with a note of both sets and of the running
//     command at the top right;
//   - the mouse pointer: the running command's cursor (its pixel image, its
//     hot spot on the pointer) or the host's own arrow; and a caption saying
//     after which line the picture was taken.
//
// The bodies are drawn on a surface twice the size without anti-aliasing and
// shrunk, so that neighbouring triangles show no seams, a tile of it at a
// time (within kZelSandboxTileBytes, whatever the viewer's size); everything
// else is drawn anti-aliased at the viewer's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelSandboxRaster.h"

class ZelSandboxWorld;

// How one drawn item of a bar looks beyond what the bar view tells.
struct ZelSandboxCellLook {
  std::string label;  // the tooltip, else the identifier
  std::string glyph;  // drawn on a tile without an image (ZelSandboxTileGlyphs)
  bool checked = false;
  bool combo = false;    // a closed combo (drawn as its selected item)
  bool generic = false;  // the close or replace button
};

struct ZelSandboxBarPicture {
  std::string balloon;
  ZelHostDrawnBar bar;
  std::vector<ZelSandboxCellLook> items;  // one per bar.items
  std::vector<ZelSandboxCellLook> list;   // one per bar.list
};

// An anchor computed by the anchor operator: its point and its direction (in
// flag space: the screen's pixel axes turned half a turn).
struct ZelSandboxAnchorMark {
  std::string object;
  ZelMathPoint point;
  double dx = 0.0, dy = 0.0;
};

// A cursor made from a pixel image, as the picture draws it at the pointer.
struct ZelSandboxCursorPicture {
  int width = 0, height = 0;        // 0: no image, the host's own arrow
  int hotSpot = 0;                  // 0: the top-left pixel is the point; 1: the centre pixel
  std::vector<unsigned char> rgba;  // 8-bit red, green, blue, alpha; rows from the top
};

// One entry of the level selector's active widget: its text, its icon (RGBA
// rows from the top; empty: none) and its colour (-1: none of its own).
struct ZelSandboxLevelRow {
  std::string text;
  int iconWidth = 0, iconHeight = 0;
  std::vector<unsigned char> iconRgba;
  int red = -1, green = -1, blue = -1;
  bool preselected = false;
};

// Where the level list is drawn: beside the pixel of the pick that opened
// it, one row after the other downwards. The centre of a row (1 is the
// first), in viewer pixels (y up).
void ZelSandboxLevelRowCentre(double pickX, double pickY, int row, double& x, double& y);

struct ZelSandboxPicture;
// The row of the picture's level list drawn under a viewer pixel (y up), 1
// for the first; 0 when the pixel is on none (or no list is drawn).
int ZelSandboxLevelRowAt(const ZelSandboxPicture& picture, double x, double y);

struct ZelSandboxPicture {
  std::vector<ZelSandboxBarPicture> bars;
  bool hasPick = false;
  ZelMathPoint pick;
  std::string pickObject;
  std::vector<ZelSandboxAnchorMark> anchors;
  // The level list, drawn while the widget is active, beside levelsX, levelsY.
  std::vector<ZelSandboxLevelRow> levels;
  double levelsX = 0.0, levelsY = 0.0;
  bool hasMouse = false;
  double mouseX = 0.0, mouseY = 0.0;  // viewer pixels, y up
  ZelSandboxCursorPicture cursor;
  ZelSandboxMarks marks;
  // Notes at the top right, each left out when empty: the running command
  // and its state, the selection and the pre-selection as text.
  std::string commandNote, selectedNote, preselectedNote;
  std::string caption;
};

// The texts of the tiles drawn for items without an image, one per name, that
// tell the names apart: the first two characters of each name, or its first
// three where others share its first two ("Lock", "Loose": "Loc", "Loo"),
// or, where even three do not tell them apart ("Lock", "Locked"; two rows of
// one text), the first two and the name's number among those that share
// them ("Lo1", "Lo2"). Characters are whole UTF-8 characters, never cut.
std::vector<std::string> ZelSandboxTileGlyphs(const std::vector<std::string>& names);

// The background and the shown bodies at the viewer's size, shrunk from the
// supersampled raster: what every picture of one camera, one scene and one
// set of marks starts with. A window keeps it between frames and makes it
// again when the camera, the scene or the marks change, so that a pointer
// move redraws only what lies over the bodies. Pixels as cairo's RGB24 wants
// them (0x00RRGGBB), rows from the top.
struct ZelSandboxBodiesLayer {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};
// The working memory the bodies are drawn in, beyond the picture itself and
// what the world's vertices take: the raster's tiles (ZelSandboxRasterizeTiles).
constexpr std::size_t kZelSandboxTileBytes = std::size_t(56) << 20;

// smooth false: drawn at the viewer's size itself, without the supersampled
// raster's smoothing, in a fraction of the time (a window's frames while the
// camera moves, drawn smooth again when it stops). tileBytes: the raster's
// tiles' memory.
ZelSandboxBodiesLayer ZelSandboxDrawBodiesLayer(const ZelSandboxWorld& world, const ZelSandboxMarks& marks,
                                                bool smooth = true, std::size_t tileBytes = kZelSandboxTileBytes);

// Draws the picture over layer (made for the world's viewer as it is now)
// into pixels: the viewer's width and height, rows of stride bytes, each
// pixel 0x00RRGGBB (cairo's RGB24). Ownership stays the caller's.
void ZelSandboxDrawPicture(const ZelSandboxWorld& world, const ZelSandboxPicture& picture,
                           const ZelSandboxBodiesLayer& layer, std::uint32_t* pixels, int stride);

// Draws the picture into path (a PNG file); false, with the reason, when the
// file cannot be written.
bool ZelSandboxDrawSnapshot(const ZelSandboxWorld& world, const ZelSandboxPicture& picture, const std::string& path,
                            std::string& error);

// Gives back what the drawing library keeps for the process (font caches), so
// that the process ends owning nothing; the next picture makes them again.
void ZelSandboxReleaseDrawing();
