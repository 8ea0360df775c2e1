/*
 * Draws a shown flag back to front with cairo: the connection line and its dot first, when there
 * is one, then the frame, so that the frame covers the line's end.
 */
#include "ZelSandboxFlagPicture.h"

#include "ZelHost3DAppIndicatorFlag.h"

void ZelSandboxDrawFlagFrame(cairo_t* cr, double height, ZelVidWidget* widget) {
  auto* flag = ZelSysDynamicCast(Zel3DAppIndicatorFlag, widget);
  if (!flag || !flag->GetVisibleFlag()) return;
  auto* frame = ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect"));
  if (!frame || !frame->GetVisibleFlag()) return;
  // Brings 0..255 to cairo's 0..1 and scales the opacity of each part: at 128 the frame's fill
  // gets 0.94 * 0.50, about 0.47.
  const double alpha = flag->GetAlphaValue() / 255.0;
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  if (flag->GetVisibilityLine() && flag->GetAnchorAndConnectionPoint(anchor, connection)) {
    const ZelMathPoint2Df& a = flag->GetAttachmentOn3D();
    const ZelMathPoint2Df& f = flag->GetAttachmentOnFrame();
    cairo_set_source_rgba(cr, 0.20, 0.24, 0.32, 0.9 * alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, a.GetX(), height - a.GetY());
    cairo_line_to(cr, f.GetX(), height - f.GetY());
    cairo_stroke(cr);
    cairo_arc(cr, a.GetX(), height - a.GetY(), 3.0, 0, 6.2832);
    cairo_fill(cr);
  }
  // The frame, a little larger than the row it holds.
  const ZelMathPoint2Df o = frame->GetOrigin();
  const ZelMathVector2Df d = frame->GetDimension();
  const double pad = 3.0, r = 4.0;
  // The picture's y is the top edge, hence the height taken off too: viewer height 600, origin y
  // 100 and height 20 give y = 477 and h = 26.
  const double x = o.GetX() - pad, y = height - o.GetY() - d.GetY() - pad;
  const double w = d.GetX() + 2 * pad, h = d.GetY() + 2 * pad;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
  cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.1416);
  cairo_arc(cr, x + r, y + r, r, 3.1416, 4.7124);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.94 * alpha);
  // Keeps the outline for the stroke below; a plain cairo_fill would clear it and leave no ring.
  cairo_fill_preserve(cr);
  if (flag->GetMouseOver())
    cairo_set_source_rgba(cr, 0.96, 0.55, 0.12, alpha);
  else
    cairo_set_source_rgba(cr, 0.45, 0.50, 0.60, alpha);
  cairo_set_line_width(cr, flag->GetMouseOver() ? 2.0 : 1.0);
  cairo_stroke(cr);
}
