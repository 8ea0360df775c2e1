#include "ZelSandboxSnapshot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "ZelHostCatalogs.h"
#include "ZelHostCatalogsDrivers.h"
#include "ZelHostPixelImage.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPTexturedWidget.h"
#include "ZelHostVisualization.h"
#include "ZelSandboxFlagPicture.h"
#include "ZelSandboxRaster.h"
#include "ZelSandboxText.h"
#include "ZelSandboxView.h"
#include "ZelSandboxWorld.h"

namespace {

constexpr int kSupersample = 2;
const char* const kFont = "DejaVu Sans";
// The toolkit's labels: a face whose characters all have one advance.
const char* const kMonoFont = "DejaVu Sans Mono";

// The drawing library takes UTF-8 only, and a text that is not puts the
// whole picture in error: a byte that is not part of a character is drawn
// as the replacement character.
std::string Drawable(const std::string& text) {
  std::string out;
  for (const std::string& c : ZelSandboxCharacters(text))
    out += c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80 ? "\uFFFD" : c;
  return out;
}

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.16, 0.19, 0.25};
constexpr Rgb kAccent{0.90, 0.38, 0.18};  // the hovered item
constexpr Rgb kPickColour{0.86, 0.20, 0.36};
constexpr Rgb kAnchorColour{0.05, 0.58, 0.55};
constexpr Rgb kTile{0.33, 0.43, 0.62};
constexpr Rgb kChecked{0.18, 0.55, 0.34};
// Taken from the marks' own colours, so the swatches beside the notes match the marks on the
// bodies.
constexpr Rgb kSelectionNote{ZelSandboxMarks::kSelection[0], ZelSandboxMarks::kSelection[1],
                             ZelSandboxMarks::kSelection[2]};
constexpr Rgb kHighlightNote{ZelSandboxMarks::kHighlight[0], ZelSandboxMarks::kHighlight[1],
                             ZelSandboxMarks::kHighlight[2]};

void Source(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Only adds the outline to the path; the caller fills or strokes it. Starting a new sub-path keeps
// cairo from drawing a line from the current point, such as the end of a text, to the first
// corner.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

double TextWidth(cairo_t* cr, const std::string& text, double size) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, Drawable(text).c_str(), &e);
  return e.x_advance;
}

// A text with a pale rounded backing, its left end at (x, y) (image pixels,
// y the baseline).
void Label(cairo_t* cr, const std::string& given, double x, double y, double size, const Rgb& ink,
           double backing = 0.85) {
  const std::string text = Drawable(given);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  if (backing > 0) {
    RoundedRect(cr, x - 4, y + e.y_bearing - 3, e.x_advance + 8, e.height + 6, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, backing);
    cairo_fill(cr);
  }
  Source(cr, ink);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// ---------------------------------------------------------------- bodies

// Tile by tile: each tile's core shrunk onto its own pixels of the target,
// the filter reading the tile's margin around it as it would the whole
// image.
void DrawBodies(cairo_t* target, const ZelSandboxWorld& world, const ZelSandboxView& view, const ZelSandboxMarks& marks,
                int supersample, std::size_t tileBytes) {
  ZelSandboxRasterizeTiles(world, view, supersample, marks, tileBytes, [&](const ZelSandboxRasterTile& tile) {
    cairo_surface_t* layer = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(tile.argb), CAIRO_FORMAT_ARGB32, tile.width, tile.height, 4 * tile.width);
    const double s = supersample;
    cairo_save(target);
    cairo_rectangle(target, tile.coreX / s, tile.coreY / s, tile.coreWidth / s, tile.coreHeight / s);
    cairo_clip(target);
    cairo_scale(target, 1.0 / s, 1.0 / s);
    cairo_set_source_surface(target, layer, tile.x, tile.y);
    cairo_pattern_set_filter(cairo_get_source(target), supersample == 1 ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
    cairo_paint(target);
    cairo_restore(target);
    cairo_surface_destroy(layer);
  });
}

// ---------------------------------------------------------------- marks

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c) {
  Source(cr, c);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  // The two barbs lie 12 pixels back from the tip, 0.45 radians to either side of the shaft. For
  // an arrow pointing right to (100, 50) they end near (89.2, 55.2) and (89.2, 44.8).
  const double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 12 * std::cos(a - 0.45), y1 - 12 * std::sin(a - 0.45));
  cairo_line_to(cr, x1 - 12 * std::cos(a + 0.45), y1 - 12 * std::sin(a + 0.45));
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawPick(cairo_t* cr, const ZelSandboxView& view, const ZelSandboxPicture& picture) {
  double x, y, depth;
  view.ToPixel(picture.pick, x, y, depth);
  // A point without a positive depth is not in front of the eye, so its pixel would be
  // meaningless.
  if (depth <= 0) return;
  y = view.Height() - y;
  cairo_set_line_width(cr, 1.5);
  Source(cr, kPickColour);
  // The four strokes run from 5 to 11 pixels out, at quarter turns. Each move_to starts a separate
  // piece, so one stroke call draws them all.
  for (int k = 0; k < 4; ++k) {  // a cross-hair with a gap at its centre
    const double a = k * M_PI / 2;
    cairo_move_to(cr, x + 5 * std::cos(a), y + 5 * std::sin(a));
    cairo_line_to(cr, x + 11 * std::cos(a), y + 11 * std::sin(a));
  }
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  Source(cr, kPickColour);
  cairo_stroke(cr);
  // Below and to the left: a balloon on the pick stands up and to the right.
  const std::string text = "pick " + picture.pickObject;
  // The text ends 12 pixels left of the pick but never starts before 6: at x = 50, a text 80 wide
  // would start at -42 and is moved to 6.
  Label(cr, text, std::max(6.0, x - 12 - TextWidth(cr, text, 11)), y + 18, 11, kPickColour);
}

void DrawAnchor(cairo_t* cr, const ZelSandboxView& view, const ZelSandboxAnchorMark& mark) {
  double x, y, depth;
  view.ToPixel(mark.point, x, y, depth);
  if (depth <= 0) return;
  y = view.Height() - y;
  // Flag space is the pixels' axes turned half a turn: in image rows (y
  // down) the label's way out is (-dx, +dy).
  const double ox = -mark.dx, oy = mark.dy;
  // A mark without a direction gets its diamond and text only. The diamond comes after the arrow
  // and covers its start.
  if (ox != 0.0 || oy != 0.0) Arrow(cr, x, y, x + 56 * ox, y + 56 * oy, kAnchorColour);
  cairo_move_to(cr, x, y - 6);
  cairo_line_to(cr, x + 6, y);
  cairo_line_to(cr, x, y + 6);
  cairo_line_to(cr, x - 6, y);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  Source(cr, kAnchorColour);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  const std::string text = "anchor " + mark.object;
  // The text goes to the side the arrow leads to. With dx = 1, ox is -1, so the arrow runs left
  // and the text ends 12 pixels left of the anchor.
  const double lx = ox < 0 ? x - 12 - TextWidth(cr, text, 11) : x + 12;
  Label(cr, text, lx, y - 10, 11, kAnchorColour);
}

// ---------------------------------------------------------------- widgets

// An image of the host's (straight RGBA, rows from the top) as a surface the
// drawing library takes (premultiplied, native-endian ARGB); the caller
// destroys it.
cairo_surface_t* SurfaceOf(const ZelPixelImage& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.GetWidth(), image.GetHeight());
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = image.GetPixels();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned char* p = pixels + 4 * (static_cast<std::size_t>(y) * image.GetWidth() + x);
      const unsigned a = p[3];
      auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
      reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride)[x] =
          (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A text as the toolkit measured it: each character in a cell of the
// toolkit's advance from x on (y the baseline), in a monospaced face sized
// so that its own advance is that cell. The pieces of a text that the
// toolkit laid side by side (a flag's cropped beginning, its dots, its end)
// then meet with no gap and no overlap, whatever face the system gives.
void DrawToolkitText(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_select_font_face(cr, kMonoFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "M", &e);
  const double cell = ZelVidGPLabel::kCharWidth;
  // No taller than the line, should the face found be no monospaced one.
  const double size = e.x_advance > 0 ? std::min(100 * cell / e.x_advance, ZelVidGPLabel::kLineHeight - 2.0) : 11.0;
  cairo_set_font_size(cr, size);
  double at = x;
  for (const std::string& c : ZelSandboxCharacters(Drawable(text))) {
    cairo_move_to(cr, at, y);
    cairo_show_text(cr, c.c_str());
    at += cell;
  }
}

// The widgets over the 3D view, as the toolkit laid them out: textured
// squares show their texture stretched over their rectangle (a square
// without one is filled with its colour), labels their text in their colour.
// Bar views are drawn as bars (DrawBar), flags with their frame and line
// (ZelSandboxFlagPicture.h); hidden widgets hide what is inside.
void DrawWidget(cairo_t* cr, double height, ZelVidWidget* widget) {
  if (!widget->GetVisibleFlag() || ZelSysDynamicCast(ZelBarView, widget)) return;
  ZelSandboxDrawFlagFrame(cr, height, widget);  // a flag's line and frame, under its parts
  const ZelMathPoint2Df o = widget->GetOrigin();
  const ZelMathVector2Df d = widget->GetDimension();
  const double left = o.GetX(), top = height - o.GetY() - d.GetY();
  if (ZelVidGPTexturedWidget* textured = ZelSysDynamicCast(ZelVidGPTexturedWidget, widget)) {
    if (d.GetX() > 0 && d.GetY() > 0) {
      if (ZelPixelImage* texture = textured->GetTexture(); texture && texture->GetWidth() > 0) {
        cairo_surface_t* image = SurfaceOf(*texture);
        cairo_save(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, d.GetX() / static_cast<float>(texture->GetWidth()),
                    d.GetY() / static_cast<float>(texture->GetHeight()));
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
      } else {
        const ZelVidColor& c = textured->GetColor();
        cairo_rectangle(cr, left, top, d.GetX(), d.GetY());
        cairo_set_source_rgba(cr, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0, c.GetAlpha() / 255.0);
        cairo_fill(cr);
      }
    }
  } else if (ZelVidGPLabel* label = ZelSysDynamicCast(ZelVidGPLabel, widget)) {
    const ZelVidColor& c = label->GetColor();
    cairo_set_source_rgba(cr, c.GetRed() / 255.0, c.GetGreen() / 255.0, c.GetBlue() / 255.0, c.GetAlpha() / 255.0);
    DrawToolkitText(cr, label->GetText().ConvertToChar(), left, height - o.GetY() - 3);
  }
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, widget))
    for (ZelVidWidget* child : container->GetChildren()) DrawWidget(cr, height, child);
}

// ---------------------------------------------------------------- balloons

bool PaintIcon(cairo_t* cr, const std::string& icon, double x, double y, double size) {
  if (icon.empty()) return false;
  const std::string file = ZelHostResources::FindFile(icon + ".png");
  if (file.empty()) return false;
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  const bool ok = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(image) > 0;
  if (ok) {
    // Scales by the longer side to keep the proportions: a 32 x 16 icon in a square of 20 becomes
    // 20 x 10, at the square's top left.
    const double s = size / std::max(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Needed after a failed load too; cairo then returns an error surface, which may be destroyed
  // like any other.
  cairo_surface_destroy(image);
  return ok;
}

// The text of a tile without an image, centred in the size x size square at
// x, y, smaller the more characters it has, never wider than the tile.
void TileText(cairo_t* cr, const std::string& glyph, double x, double y, double size, double fontSize) {
  const std::string text = Drawable(glyph);
  const std::size_t characters = ZelSandboxCharacters(text).size();
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, characters > 2 ? fontSize * 0.78 : fontSize);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  if (e.width > size - 2) {
    cairo_set_font_size(cr, (characters > 2 ? fontSize * 0.78 : fontSize) * (size - 2) / e.width);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, x + (size - e.width) / 2 - e.x_bearing, y + (size - e.height) / 2 - e.y_bearing);
  cairo_show_text(cr, text.c_str());
}

// One item cell; x, y its top-left corner in image pixels.
void DrawCell(cairo_t* cr, const ZelHostDrawnItem& item, const ZelSandboxCellLook& look, double x, double y) {
  const double s = item.width;
  RoundedRect(cr, x, y, s, s, 5);
  const Rgb fill = look.checked ? kChecked : look.generic ? Rgb{0.55, 0.57, 0.62} : kTile;
  Source(cr, fill);
  cairo_fill(cr);
  if (!PaintIcon(cr, item.icon, x + 2, y + 2, s - 4)) TileText(cr, look.glyph, x, y, s, 11);
  if (look.combo) {  // the mark of a list that opens below
    cairo_move_to(cr, x + s - 9, y + s - 6);
    cairo_line_to(cr, x + s - 3, y + s - 6);
    cairo_line_to(cr, x + s - 6, y + s - 2.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  }
  if (look.checked) {
    cairo_arc(cr, x + s - 3, y + 3, 4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    Source(cr, kChecked);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  if (item.underMouse) {
    RoundedRect(cr, x - 2.5, y - 2.5, s + 5, s + 5, 7);
    Source(cr, kAccent);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

// The shadow is painted first, moved 2 right and 3 down, so only its right and lower edges show.
// The path is kept after the fill so that the same outline can be stroked.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x + 2, y + 3, w, h, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
  cairo_fill_preserve(cr);
  Source(cr, kInk, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Needs a bar.list that is not empty, because its first and last rows give the plate's extent, and
// a b.list with an entry for each row, as both are read with the same index.
void DrawList(cairo_t* cr, double height, const ZelSandboxBarPicture& b) {
  const ZelHostDrawnBar& bar = b.bar;
  double widest = 0;
  for (const ZelSandboxCellLook& look : b.list) widest = std::max(widest, TextWidth(cr, look.label, 12));
  const ZelHostDrawnItem& first = bar.list.front();
  const ZelHostDrawnItem& last = bar.list.back();
  const double lx = first.x - 3, ly = height - first.y - first.height - 3;
  // The first row is the topmost and has the largest y. Rows 22 high at y = 200, 176 and 152 give
  // 48 + 22 + 6 = 76, which leaves 3 pixels above and below them. The 18 in the width leaves 7
  // before the label and 8 after it.
  const double lw = first.width + widest + 18, lh = (first.y - last.y) + first.height + 6;
  Plate(cr, lx, ly, lw, lh, 6);
  for (std::size_t j = 0; j < bar.list.size(); ++j) {
    const ZelHostDrawnItem& item = bar.list[j];
    const double y = height - item.y - item.height;
    if (item.underMouse) {
      // The tint goes under the cell and its label, so both stay readable.
      RoundedRect(cr, lx + 2, y - 1, lw - 4, item.height + 2, 4);
      Source(cr, kAccent, 0.15);
      cairo_fill(cr);
    }
    DrawCell(cr, item, b.list[j], item.x, y);
    Label(cr, b.list[j].label, item.x + item.width + 7, y + item.height / 2 + 4.5, 12, kInk, 0.0);
  }
}

void DrawBar(cairo_t* cr, double height, const ZelSandboxBarPicture& b) {
  const ZelHostDrawnBar& bar = b.bar;
  // A bar that is hidden, not drawn or without items leaves no trace, not even its line or its
  // name.
  if (!bar.visible || !bar.drawn || bar.items.empty()) return;
  const double ax = bar.anchorPixel.GetX(), ay = height - bar.anchorPixel.GetY();
  const double left = bar.x, top = height - bar.y - bar.height;
  // The line from the bar to what it points at.
  cairo_set_line_width(cr, 1.5);
  const double dash[] = {4.0, 3.0};
  cairo_set_dash(cr, dash, 2, 0);
  Source(cr, kInk, 0.7);
  cairo_move_to(cr, left, top + bar.height);
  cairo_line_to(cr, ax, ay);
  cairo_stroke(cr);
  // The dash would otherwise stay on and break up the outlines stroked after this.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, ax, ay, 3.5, 0, 2 * M_PI);
  Source(cr, kInk);
  cairo_fill(cr);

  // Painted after the line, so the plate covers the part of it that runs behind the bar.
  Plate(cr, left, top, bar.width, bar.height, 7);
  Label(cr, b.balloon, left + 2, top - 6, 10, kInk, 0.0);
  std::string hovered;
  double hoveredX = 0;
  for (std::size_t i = 0; i < bar.items.size(); ++i) {
    const ZelHostDrawnItem& item = bar.items[i];
    // b.items must have an entry for each of bar.items, in the same order.
    DrawCell(cr, item, b.items[i], item.x, height - item.y - item.height);
    if (item.underMouse) {
      hovered = b.items[i].label;
      hoveredX = item.x;
    }
  }
  if (!bar.list.empty()) {
    DrawList(cr, height, b);  // the list's rows carry the labels
    return;
  }
  // The labels of the items, in order, under the bar.
  std::string labels;
  for (const ZelSandboxCellLook& look : b.items) labels += (labels.empty() ? "" : "  \u00b7  ") + look.label;
  Label(cr, labels, left + 3, top + bar.height + 15, 10, kInk, 0.8);
  // Placed above the balloon's name, which sits at top - 6, so the two do not overlap.
  if (!hovered.empty()) Label(cr, hovered, hoveredX, top - 20, 12, kAccent, 0.92);  // the hovered item's tooltip
}

void DrawPointer(cairo_t* cr, double x, double y) {
  cairo_save(cr);
  // The outline's tip is at the origin, so the translation puts the tip exactly on the mouse
  // position.
  cairo_translate(cr, x, y);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, 17);
  cairo_line_to(cr, 4.2, 13);
  cairo_line_to(cr, 7.2, 19.5);
  cairo_line_to(cr, 10, 18.2);
  cairo_line_to(cr, 7, 11.8);
  cairo_line_to(cr, 12.5, 11.8);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.08);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The cursor's image with its hot spot on the pointer (x, y: image pixels),
// pixel for pixel.
void DrawCursor(cairo_t* cr, const ZelSandboxCursorPicture& cursor, double x, double y) {
  if (cursor.rgba.size() < 4 * std::size_t(cursor.width) * std::size_t(cursor.height)) return;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cursor.width, cursor.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int row = 0; row < cursor.height; ++row)
    for (int col = 0; col < cursor.width; ++col) {
      const unsigned char* p = &cursor.rgba[4 * (std::size_t(row) * cursor.width + col)];
      const std::uint32_t a = p[3];
      auto pre = [a](unsigned char c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
      *reinterpret_cast<std::uint32_t*>(data + std::size_t(row) * stride + 4 * std::size_t(col)) =
          (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  cairo_surface_mark_dirty(image);
  const double hx = cursor.hotSpot == 1 ? cursor.width / 2 : 0, hy = cursor.hotSpot == 1 ? cursor.height / 2 : 0;
  cairo_save(cr);
  cairo_set_source_surface(cr, image, std::round(x) - hx, std::round(y) - hy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// The notes at the top right, right-aligned, each with a swatch of the
// colour it is drawn in.
void DrawNotes(cairo_t* cr, double width, const ZelSandboxPicture& picture) {
  struct Note {
    const std::string* text;
    Rgb swatch;
    bool hasSwatch;
  };
  // The notes point to the picture's strings without copying them, which is fine because picture
  // outlives this call.
  const Note notes[] = {{&picture.commandNote, kInk, false},
                        {&picture.selectedNote, kSelectionNote, true},
                        {&picture.preselectedNote, kHighlightNote, true}};
  double y = 22;
  for (const Note& n : notes) {
    // An empty note takes no row: if only the last two have text, they stand at y = 22 and y = 40.
    if (n.text->empty()) continue;
    const double x = width - 12 - TextWidth(cr, *n.text, 11);
    Label(cr, *n.text, x, y, 11, kInk, 0.8);
    if (n.hasSwatch) {
      // The swatch ends 8 pixels before the text, clear of the label's backing, which starts 4
      // before it.
      RoundedRect(cr, x - 18, y - 9, 10, 10, 2);
      Source(cr, n.swatch);
      cairo_fill(cr);
    }
    y += 18;
  }
}

}  // namespace

// ---------------------------------------------------------------- level list

namespace {
// Shared by ZelSandboxLevelRowCentre and DrawLevels, so a point from the first still falls on the
// row the second draws.
constexpr double kLevelRow = 26, kLevelGap = 18, kLevelIcon = 18;
}  // namespace

// Rows count from 1, and y counts upwards, so lower rows have a smaller y. Row 1 gives pickY - 31
// and row 2 gives pickY - 57; DrawLevels draws row 1 from 21 to 47 pixels below the pick.
void ZelSandboxLevelRowCentre(double pickX, double pickY, int row, double& x, double& y) {
  x = pickX + kLevelGap + 60;
  y = pickY - kLevelGap - (row - 0.5) * kLevelRow;
}

namespace {

// The icon's RGBA pixels painted into a size x size square at x, y.
void PaintPixels(cairo_t* cr, const ZelSandboxLevelRow& row, double x, double y, double size) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.iconWidth, row.iconHeight);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int py = 0; py < row.iconHeight; ++py)
    for (int px = 0; px < row.iconWidth; ++px) {
      const unsigned char* in = &row.iconRgba[4 * (static_cast<std::size_t>(py) * row.iconWidth + px)];
      auto* out = reinterpret_cast<std::uint32_t*>(data + std::size_t(py) * stride) + px;
      const unsigned a = in[3];
      *out = (a << 24) | ((in[0] * a / 255) << 16) | ((in[1] * a / 255) << 8) | (in[2] * a / 255);
    }
  cairo_surface_mark_dirty(image);
  const double s = size / std::max(row.iconWidth, row.iconHeight);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// Each row: a band of the level's colour (grey without one), the icon (a
// tile with the text's first letters without one) and the text; the row
// under the mouse ringed in orange.
void DrawLevels(cairo_t* cr, double height, const ZelSandboxPicture& picture) {
  std::vector<std::string> texts;
  for (const ZelSandboxLevelRow& row : picture.levels) texts.push_back(row.text);
  const std::vector<std::string> glyphs = ZelSandboxTileGlyphs(texts);
  double widest = 0;
  for (const ZelSandboxLevelRow& row : picture.levels) widest = std::max(widest, TextWidth(cr, row.text, 12));
  const double x = picture.levelsX + kLevelGap, top = height - picture.levelsY + kLevelGap;
  const double w = kLevelIcon + widest + 34, h = kLevelRow * static_cast<double>(picture.levels.size()) + 6;
  Source(cr, kPickColour, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, picture.levelsX, height - picture.levelsY);
  cairo_line_to(cr, x, top);
  cairo_stroke(cr);
  Plate(cr, x, top, w, h, 6);
  for (std::size_t i = 0; i < picture.levels.size(); ++i) {
    const ZelSandboxLevelRow& row = picture.levels[i];
    const double y = top + 3 + kLevelRow * static_cast<double>(i);
    const bool coloured = row.red >= 0 && row.green >= 0 && row.blue >= 0;
    const Rgb band = coloured ? Rgb{row.red / 255.0, row.green / 255.0, row.blue / 255.0} : Rgb{0.72, 0.74, 0.78};
    RoundedRect(cr, x + 3, y + 1, w - 6, kLevelRow - 2, 4);
    Source(cr, band, coloured ? 0.55 : 0.35);
    cairo_fill(cr);
    const double ix = x + 8, iy = y + (kLevelRow - kLevelIcon) / 2;
    if (!row.iconRgba.empty()) {
      PaintPixels(cr, row, ix, iy, kLevelIcon);
    } else {
      RoundedRect(cr, ix, iy, kLevelIcon, kLevelIcon, 4);
      Source(cr, kTile);
      cairo_fill(cr);
      TileText(cr, glyphs[i], ix, iy, kLevelIcon, 9);
    }
    Label(cr, row.text, ix + kLevelIcon + 8, y + kLevelRow / 2 + 4.5, 12, kInk, 0.0);
    if (row.preselected) {
      RoundedRect(cr, x + 2, y, w - 4, kLevelRow, 5);
      Source(cr, kAccent);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

std::vector<std::string> ZelSandboxTileGlyphs(const std::vector<std::string>& names) {
  auto first = [](const std::string& name, std::size_t count) {
    const std::vector<std::string> characters = ZelSandboxCharacters(name);
    std::string text;
    for (std::size_t i = 0; i < count && i < characters.size(); ++i) text += characters[i];
    return text;
  };
  std::vector<std::string> glyphs(names.size());
  std::map<std::string, std::vector<std::size_t>> byTwo;  // the names sharing their first two characters
  for (std::size_t i = 0; i < names.size(); ++i) byTwo[first(names[i], 2)].push_back(i);
  for (const auto& [two, sharing] : byTwo) {
    if (sharing.size() == 1) {
      glyphs[sharing[0]] = two;
      continue;
    }
    std::map<std::string, int> byThree;
    for (std::size_t i : sharing) ++byThree[first(names[i], 3)];
    const bool threeTell = byThree.size() == sharing.size();
    int number = 0;
    for (std::size_t i : sharing) glyphs[i] = threeTell ? first(names[i], 3) : two + std::to_string(++number);
  }
  return glyphs;
}

namespace {

// The background and the bodies into pixels (w x h, rows of w pixels, cairo's
// RGB24), which are the caller's.
void DrawBackgroundAndBodies(const ZelSandboxWorld& world, const ZelSandboxView& view, const ZelSandboxMarks& marks,
                             bool smooth, std::size_t tileBytes, std::uint32_t* pixels, int w, int h) {
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, 4 * w);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.95, 0.96, 0.98);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.84, 0.90);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  DrawBodies(cr, world, view, marks, smooth ? kSupersample : 1, tileBytes);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

// Everything over the bodies, drawn into pixels that hold them.
void DrawOverBodies(const ZelSandboxWorld& world, const ZelSandboxView& view, const ZelSandboxPicture& picture,
                    std::uint32_t* pixels, int stride) {
  ZelViewer* viewer = world.Viewer();
  const int w = static_cast<int>(view.Width()), h = static_cast<int>(view.Height());
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, stride);
  cairo_t* cr = cairo_create(surface);
  if (picture.hasPick) DrawPick(cr, view, picture);
  for (const ZelSandboxAnchorMark& mark : picture.anchors) DrawAnchor(cr, view, mark);
  if (ZelVidContainer* widgets = ZelGetViewerWidgetContainer(viewer))
    for (ZelVidWidget* widget : widgets->GetChildren()) DrawWidget(cr, view.Height(), widget);
  for (const ZelSandboxBarPicture& bar : picture.bars) DrawBar(cr, view.Height(), bar);
  DrawNotes(cr, w, picture);
  if (!picture.levels.empty()) DrawLevels(cr, view.Height(), picture);
  if (!picture.caption.empty()) Label(cr, picture.caption, 10, h - 12, 12, kInk, 0.75);
  if (picture.hasMouse && picture.cursor.width > 0)
    DrawCursor(cr, picture.cursor, picture.mouseX, view.Height() - picture.mouseY);
  else if (picture.hasMouse)
    DrawPointer(cr, picture.mouseX, view.Height() - picture.mouseY);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace

ZelSandboxBodiesLayer ZelSandboxDrawBodiesLayer(const ZelSandboxWorld& world, const ZelSandboxMarks& marks, bool smooth,
                                                std::size_t tileBytes) {
  ZelSandboxBodiesLayer layer;
  ZelViewer* viewer = world.Viewer();
  if (!viewer) return layer;
  const ZelSandboxView view(viewer);
  layer.width = static_cast<int>(view.Width());
  layer.height = static_cast<int>(view.Height());
  layer.rgb.assign(static_cast<std::size_t>(layer.width) * layer.height, 0);
  DrawBackgroundAndBodies(world, view, marks, smooth, tileBytes, layer.rgb.data(), layer.width, layer.height);
  return layer;
}

void ZelSandboxDrawPicture(const ZelSandboxWorld& world, const ZelSandboxPicture& picture,
                           const ZelSandboxBodiesLayer& layer, std::uint32_t* pixels, int stride) {
  ZelViewer* viewer = world.Viewer();
  if (!viewer) return;
  const ZelSandboxView view(viewer);
  const int w = static_cast<int>(view.Width()), h = static_cast<int>(view.Height());
  if (layer.width == w && layer.height == h)
    for (int y = 0; y < h; ++y)
      std::copy_n(layer.rgb.data() + std::size_t(y) * w, w,
                  reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + std::size_t(y) * stride));
  DrawOverBodies(world, view, picture, pixels, stride);
}

bool ZelSandboxDrawSnapshot(const ZelSandboxWorld& world, const ZelSandboxPicture& picture, const std::string& path,
                            std::string& error) {
  ZelViewer* viewer = world.Viewer();
  if (!viewer) {
    error = "no viewer to draw";
    return false;
  }
  const ZelSandboxView view(viewer);
  const int w = static_cast<int>(view.Width()), h = static_cast<int>(view.Height());
  // The picture's own pixels are the only ones of its size: the bodies are
  // drawn into them tile by tile, everything else over them, and the file is
  // written from them row by row.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
  DrawBackgroundAndBodies(world, view, picture.marks, true, kZelSandboxTileBytes, pixels.data(), w, h);
  DrawOverBodies(world, view, picture, pixels.data(), 4 * w);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_RGB24, w, h, 4 * w);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": cannot write the picture (" + cairo_status_to_string(status) + ")";
    return false;
  }
  return true;
}

int ZelSandboxLevelRowAt(const ZelSandboxPicture& picture, double x, double y) {
  if (picture.levels.empty()) return 0;
  // The plate's width follows its widest text, as DrawLevels measures it.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(surface);
  double widest = 0;
  for (const ZelSandboxLevelRow& row : picture.levels) widest = std::max(widest, TextWidth(cr, row.text, 12));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  const double left = picture.levelsX + kLevelGap, width = kLevelIcon + widest + 34;
  const double below = picture.levelsY - kLevelGap - 3 - y;  // from the first row's top edge, downwards
  if (x < left || x > left + width || below < 0) return 0;
  const int row = static_cast<int>(below / kLevelRow) + 1;
  return row <= static_cast<int>(picture.levels.size()) ? row : 0;
}

// For the end of the program or of a leak check: no cairo object may be alive when it is called.
// cairo goes first, since its cached fonts hold fontconfig data that FcFini expects to be
// released.
void ZelSandboxReleaseDrawing() {
  cairo_debug_reset_static_data();
  FcFini();
}
