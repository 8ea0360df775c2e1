/*
 * Reads an indicator flag as the user sees it and moves the mouse over it. The flag's frame is its
 * part named "PanRect", looked up afresh at each call; without it there is no text, no point is
 * held and MoveToFrame gives null. A part counts as shown only if the widgets from it up to the
 * flag are visible too. MoveToFrame and MoveOut turn the frame's geometry into pixels and hand
 * them to ZelHostMouse with the topmost widget as root.
 */
#include "ZelHostFlagDrivers.h"

#include <cstdio>

#include "ZelHost3DAppMacroInputFlag.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPTexturedWidget.h"
#include "ZelHostVisualization.h"

namespace {

std::string Pair(float x, float y) {
  // %g drops trailing zeros and keeps six significant digits, so 10.0 and 4.5 give "(10, 4.5)".
  char text[64];
  std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
  return text;
}

ZelVidWidget* Part(Zel3DAppIndicatorFlag* flag, const char* name) {
  return ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject(name));
}

// Whether widget and every widget above it up to the flag are shown.
bool Shown(ZelVidWidget* widget, ZelVidWidget* top) {
  for (ZelVidWidget* w = widget; w; w = ZelSysDynamicCast(ZelVidWidget, w->GetFather())) {
    if (!w->GetVisibleFlag()) return false;
    if (w == top) return true;
  }
  // The chain of fathers ended without meeting top; every widget on it was visible, so this counts
  // as shown.
  return true;
}

// Goes depth first and joins the texts in child order with no separator: "Fix" then "Rigid" gives
// "FixRigid". A hidden widget cuts off everything below it.
void CollectTexts(ZelVidWidget* widget, ZelVidWidget* top, std::string& out) {
  if (!widget->GetVisibleFlag()) return;
  if (auto* label = ZelSysDynamicCast(ZelVidGPLabel, widget)) {
    // The descent tested only the widgets from the frame down; this also covers those above the
    // frame, up to the flag itself.
    if (Shown(label, top)) out += label->GetText().ConvertToChar();
    return;
  }
  if (auto* container = ZelSysDynamicCast(ZelVidContainer, widget))
    for (ZelVidWidget* child : container->GetChildren()) CollectTexts(child, top, out);
}

ZelVidWidget* Top(ZelVidWidget* widget) {
  ZelVidWidget* top = widget;
  while (auto* father = ZelSysDynamicCast(ZelVidWidget, top->GetFather())) top = father;
  return top;
}

}  // namespace

std::string ZelHostFlag::ShownText(Zel3DAppIndicatorFlag* flag) {
  std::string text;
  if (ZelVidWidget* frame = Part(flag, "PanRect")) CollectTexts(frame, flag, text);
  return text;
}

bool ZelHostFlag::FrameHolds(Zel3DAppIndicatorFlag* flag, double x, double y) {
  ZelVidWidget* frame = Part(flag, "PanRect");
  if (!frame || !Shown(frame, flag)) return false;
  const double left = frame->GetOrigin().GetX(), bottom = frame->GetOrigin().GetY();
  // The edges belong to the frame: with left 10 and width 16, x = 26 is held and 26.5 is not.
  return x >= left && x <= left + frame->GetDimension().GetX() && y >= bottom &&
         y <= bottom + frame->GetDimension().GetY();
}

std::string ZelHostFlag::Dump(Zel3DAppIndicatorFlag* flag) {
  std::string line = std::string("flag ") + flag->GetName().ConvertToChar();
  ZelVidWidget* frame = Part(flag, "PanRect");
  if (frame) {
    line += " at " + Pair(frame->GetOrigin().GetX(), frame->GetOrigin().GetY());
    line += " size " + Pair(frame->GetDimension().GetX(), frame->GetDimension().GetY());
  }
  line += std::string(" icon \"") + flag->GetIcon().ConvertToChar() + "\"";
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  // Only the result of the first call matters here: the line printed runs between the flag's two
  // attachment points, not anchor and connection.
  if (flag->GetAnchorAndConnectionPoint(anchor, connection) && flag->GetVisibilityLine()) {
    const ZelMathPoint2Df& a = flag->GetAttachmentOn3D();
    const ZelMathPoint2Df& f = flag->GetAttachmentOnFrame();
    line += " line " + Pair(a.GetX(), a.GetY()) + " > " + Pair(f.GetX(), f.GetY());
  } else {
    line += " no line";
  }
  line += " mouse " + std::to_string(flag->GetMouseOver());
  if (auto* macro = ZelSysDynamicCast(Zel3DAppMacroInputFlag, flag))
    line += " expanded " + std::to_string(macro->GetExpanderWidgetExpandState());
  line += " text \"" + ShownText(flag) + "\" shown {";
  const char* const parts[][2] = {
      {"IconSquare", "icon"}, {"ContentHolder", "content"}, {"BarHolder", "bar"}, {"ExpanderHolder", "expander"}};
  bool first = true;
  for (const auto& p : parts) {
    ZelVidWidget* part = Part(flag, p[0]);
    if (!part || !Shown(part, flag)) continue;
    if (!first) line += ", ";
    line += p[1];
    first = false;
  }
  return line + "}";
}

int ZelHostFlag::ConnectToFrameCalls(const Zel3DAppIndicatorFlag* flag) { return flag->_connectCalls; }

bool ZelHostFlag::MoveInto(Zel3DAppIndicatorFlag* flag, const char* part) {
  return ZelHostMouse::MoveOnto(flag, part ? part : "PanRect");
}

ZelVidWidget* ZelHostFlag::MoveToFrame(Zel3DAppIndicatorFlag* flag, float u, float v) {
  ZelVidWidget* frame = Part(flag, "PanRect");
  if (!frame) return nullptr;
  const ZelMathPoint2Df o = frame->GetOrigin();
  const ZelMathVector2Df d = frame->GetDimension();
  // u and v are fractions from the bottom-left corner and are not clamped: with origin x 10 and
  // width 16, u = 0.25 gives 14 and u = 1.5 gives 34, right of the frame.
  return ZelHostMouse::MoveTo(Top(flag), o.GetX() + u * d.GetX(), o.GetY() + v * d.GetY());
}

void ZelHostFlag::MoveOut(Zel3DAppIndicatorFlag* flag) {
  ZelVidWidget* frame = Part(flag, "PanRect");
  // The target lies 3 pixels left of the frame, so a left edge of 10 gives x = 7. Below 4 there is
  // too little room, and the pointer leaves every widget instead.
  if (!frame || frame->GetOrigin().GetX() < 4) {
    ZelHostMouse::MoveOff();
    return;
  }
  const ZelMathPoint2Df o = frame->GetOrigin();
  ZelHostMouse::MoveTo(Top(flag), o.GetX() - 3, o.GetY() + frame->GetDimension().GetY() / 2);
}

void ZelHostFlag::ChangeMinimumDimension(Zel3DAppIndicatorFlag* flag, const ZelMathVector2Df& iconSize) {
  if (auto* icon = ZelSysDynamicCast(ZelVidGPTexturedWidget, flag->RetrieveSypNamedObject("IconSquare")))
    icon->SetSize(iconSize);
}
