/*
 * Reads and drives the bar views and widgets of a viewer the way a user with a mouse would, and
 * writes them out as text. Bar queries work from a snapshot copied out of the bar, while bar
 * actions go straight to the live bar. Widget actions go through one shared pointer whose place
 * lasts between calls, so a press, release or click applies to wherever the last move left it.
 * Positions given by callers start at 1 and are turned into indices from 0 before they reach a
 * bar.
 */
#include "ZelHostToolkitDrivers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ZelHostToolkitPointer.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPTexturedWidget.h"

namespace {
std::string Text(const ZelUnicodeString& text) { return text.ConvertToChar(); }

// %g keeps six significant digits and drops trailing zeros: 12.5 gives "12.5", 100 gives "100" and
// 1234567 gives "1.23457e+06".
std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// Builds one indented line for a cell. With prefix "list " and position 2 it starts with: list 2
// "Name" icon. The marks for an open list and for the mouse are added only where they apply, and
// the line carries its own line end.
std::string ItemLine(const char* prefix, int position, const ZelHostDrawnItem& item, bool opened) {
  std::string line = std::string("  ") + prefix + std::to_string(position) + " \"" + item.name + "\" icon \"" +
                     item.icon + "\" tooltip \"" + item.tooltip + "\" at (" + Number(item.x) + ", " + Number(item.y) +
                     ")";
  if (opened) line += " [open]";
  if (item.underMouse) line += " [mouse]";
  return line + "\n";
}
}  // namespace

// ---------------------------------------------------------------- toolkit

void ZelHostToolkit::RemoveEventFactory() { ZelSYPEventFactory::_removed = true; }
void ZelHostToolkit::RestoreEventFactory() { ZelSYPEventFactory::_removed = false; }

std::vector<ZelBarView*> ZelHostToolkit::BarViews(ZelViewer* viewer) {
  std::vector<ZelBarView*> bars;
  ZelVidContainer* container = ZelGetViewerWidgetContainer(viewer);
  if (!container) return bars;
  // Only direct children of the container are looked at, so a bar nested deeper is not found. The
  // order of the children decides the position that BarView uses.
  for (ZelVidWidget* child : container->GetChildren())
    if (ZelBarView* bar = ZelSysDynamicCast(ZelBarView, child)) bars.push_back(bar);
  return bars;
}

ZelBarView* ZelHostToolkit::BarView(ZelViewer* viewer, int position) {
  std::vector<ZelBarView*> bars = BarViews(viewer);
  // Position 1 is bars[0]. With two bars, 0 and 3 both give null.
  if (position < 1 || position > static_cast<int>(bars.size())) return nullptr;
  return bars[position - 1];
}

std::string ZelHostToolkit::Dump(ZelViewer* viewer) {
  std::string text;
  for (ZelBarView* bar : BarViews(viewer)) text += ZelHostBarViewDriver::Dump(bar);
  return text;
}

// ---------------------------------------------------------------- bar view

ZelHostDrawnBar ZelHostBarViewDriver::Read(ZelBarView* bar) {
  ZelHostDrawnBar drawn;
  // A null bar gives a default snapshot, which lets ItemNames, ListNames and UnderMouse do without
  // a test of their own.
  if (!bar) return drawn;
  drawn.name = bar->GetName().ConvertToChar();
  drawn.visible = bar->GetVisibility() != 0;
  drawn.drawn = bar->_drawn;
  drawn.redraws = bar->_redraws;
  drawn.dockable = bar->GetDockable();
  drawn.discretion = bar->GetDiscretion();
  drawn.anchor = bar->_anchor;
  drawn.anchorPixel = bar->_anchorPixel;
  drawn.x = bar->_left;
  drawn.y = bar->_bottom;
  drawn.width = bar->GetDimension().GetX();
  drawn.height = bar->GetDimension().GetY();
  // One conversion serves both the bar's items and the open list, and it pushes one output per
  // cell, so an index into the bar's cells is also valid in the snapshot.
  auto convert = [bar](const std::vector<ZelBarView::DrawnItem>& cells, ZelBarView::Place place,
                       std::vector<ZelHostDrawnItem>& out) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ZelBarView::DrawnItem& cell = cells[i];
      ZelHostDrawnItem item;
      item.name = Text(cell.name);
      item.icon = Text(cell.icon);
      item.tooltip = Text(cell.tooltip);
      item.type = cell.type;
      item.state = cell.state;
      item.x = cell.x;
      item.y = cell.y;
      item.width = ZelBarView::kItemSize;
      item.height = ZelBarView::kItemSize;
      // The bar keeps a single hover index for both places, so the place has to match too. Index 1
      // with InList marks the second list entry and not the second bar item.
      item.underMouse = bar->_hoverIndex == static_cast<int>(i) && bar->_hoverPlace == place;
      out.push_back(std::move(item));
    }
  };
  convert(bar->_items, ZelBarView::InBar, drawn.items);
  convert(bar->_list, ZelBarView::InList, drawn.list);
  // _opened is an index into the bar's items, negative when no list is open. The lookup has to
  // follow the conversion that fills drawn.items.
  if (bar->_opened >= 0) drawn.openedItem = drawn.items[bar->_opened].name;
  return drawn;
}

std::vector<std::string> ZelHostBarViewDriver::ItemNames(ZelBarView* bar) {
  std::vector<std::string> names;
  for (const ZelHostDrawnItem& item : Read(bar).items) names.push_back(item.name);
  return names;
}

std::vector<std::string> ZelHostBarViewDriver::ListNames(ZelBarView* bar) {
  std::vector<std::string> names;
  for (const ZelHostDrawnItem& item : Read(bar).list) names.push_back(item.name);
  return names;
}

std::string ZelHostBarViewDriver::UnderMouse(ZelBarView* bar) {
  // One snapshot is used for both searches. The result is empty when no cell is marked, which a
  // caller cannot tell from a marked cell with an empty name.
  ZelHostDrawnBar drawn = Read(bar);
  for (const auto* cells : {&drawn.list, &drawn.items})
    for (const ZelHostDrawnItem& item : *cells)
      if (item.underMouse) return item.name;
  return std::string();
}

namespace {
// The position of the drawn item of that name in cells, or -1.
template <class Cells>
int PositionOf(const Cells& cells, const char* name) {
  if (!name) return -1;
  // The first match wins, so a later cell with the same name can only be reached by its position.
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool ZelHostBarViewDriver::MoveMouseOnto(ZelBarView* bar, const char* name) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  // The list is searched before the bar, so when both hold the name, the list entry gets the
  // mouse.
  int index = PositionOf(bar->_list, name);
  if (index >= 0) return bar->UserMoveOnto(ZelBarView::InList, index);
  index = PositionOf(bar->_items, name);
  return index >= 0 && bar->UserMoveOnto(ZelBarView::InBar, index);
}

bool ZelHostBarViewDriver::MoveMouseOntoItem(ZelBarView* bar, int position) {
  // Positions start at 1; zero and negative values are turned away before the subtraction could
  // produce -1, the index that means no cell.
  if (!bar || position < 1) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  return bar->UserMoveOnto(ZelBarView::InBar, position - 1);
}

bool ZelHostBarViewDriver::MoveMouseOntoListItem(ZelBarView* bar, int position) {
  if (!bar || position < 1) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  return bar->UserMoveOnto(ZelBarView::InList, position - 1);
}

bool ZelHostBarViewDriver::MoveMouseTo(ZelBarView* bar, float x, float y) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  // Finds the first cell whose square contains the pixel, edges included. A pixel on an edge
  // shared by two cells therefore belongs to the earlier one.
  auto hit = [x, y](const std::vector<ZelBarView::DrawnItem>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (x >= cells[i].x && x <= cells[i].x + ZelBarView::kItemSize && y >= cells[i].y &&
          y <= cells[i].y + ZelBarView::kItemSize)
        return static_cast<int>(i);
    return -1;
  };
  const ZelMathPoint2Df pixel(x, y);
  // A hidden or undrawn bar has no cell that can be hit, whatever positions its cells still hold.
  if (bar->GetVisibility() && bar->_drawn) {
    // The list is tested first, so it wins where it overlaps the bar's items.
    int index = hit(bar->_list);
    if (index >= 0) return bar->UserMoveOnto(ZelBarView::InList, index, &pixel);
    index = hit(bar->_items);
    if (index >= 0) return bar->UserMoveOnto(ZelBarView::InBar, index, &pixel);
  }
  // A miss is still reported to the bar, with index -1 and the pixel, so that it learns the mouse
  // is on none of its cells. The result is false whatever the bar answers.
  bar->UserMoveOnto(ZelBarView::InBar, -1, &pixel);
  return false;
}

bool ZelHostBarViewDriver::MoveMouseOff(ZelBarView* bar) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  return bar->UserMoveOnto(ZelBarView::InBar, -1);
}

bool ZelHostBarViewDriver::Click(ZelBarView* bar) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  // No target is passed; the click relies on the hover state that an earlier move left in the bar.
  return bar->UserClick();
}

bool ZelHostBarViewDriver::ClickItem(ZelBarView* bar, const char* name) {
  if (!bar) return false;
  // This hold spans both the move and the click. The one inside MoveMouseOnto ends when that call
  // returns, which would leave the bar unprotected between the two steps.
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  return MoveMouseOnto(bar, name) && bar->UserClick();
}

bool ZelHostBarViewDriver::OpenList(ZelBarView* bar, const char* name) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  // Only the bar's own items are searched, since a list is opened from an item and not from
  // another list entry.
  const int index = PositionOf(bar->_items, name);
  return index >= 0 && bar->UserOpenList(index);
}

bool ZelHostBarViewDriver::ChooseListItem(ZelBarView* bar, const char* name) {
  if (!bar) return false;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  // Only the list is searched, unlike in ClickItem, so a bar item of the same name is never
  // clicked by mistake. The click is skipped when the move fails.
  const int index = PositionOf(bar->_list, name);
  return index >= 0 && bar->UserMoveOnto(ZelBarView::InList, index) && bar->UserClick();
}

void ZelHostBarViewDriver::CloseList(ZelBarView* bar) {
  if (!bar) return;
  ZelKeepAlive hold(bar);  // for the duration of the driver call
  bar->UserCloseList();
}

std::string ZelHostBarViewDriver::Dump(ZelBarView* bar) {
  if (!bar) return std::string();
  ZelHostDrawnBar drawn = Read(bar);
  std::string text = "bar \"" + drawn.name + "\" " + (drawn.visible ? "shown" : "hidden");
  // A bar that is not drawn gets a single line, such as: bar "Tools" hidden, nothing drawn. Its
  // anchor and cells are left out.
  if (!drawn.drawn) return text + ", nothing drawn\n";
  text += ", anchor (" + Number(drawn.anchor.GetX()) + ", " + Number(drawn.anchor.GetY()) + ", " +
          Number(drawn.anchor.GetZ()) + ") at (" + Number(drawn.anchorPixel.GetX()) + ", " +
          Number(drawn.anchorPixel.GetY()) + "), " + std::to_string(drawn.items.size()) + " item(s)\n";
  // Printed positions start at 1, so they can be passed as they are to MoveMouseOntoItem and
  // MoveMouseOntoListItem. The comparison with _opened uses the index from 0, and a negative
  // _opened matches no item.
  for (std::size_t i = 0; i < drawn.items.size(); ++i)
    text += ItemLine("", static_cast<int>(i + 1), drawn.items[i], static_cast<int>(i) == bar->_opened);
  for (std::size_t j = 0; j < drawn.list.size(); ++j)
    text += ItemLine("list ", static_cast<int>(j + 1), drawn.list[j], false);
  return text;
}

// ---------------------------------------------------------------- mouse

namespace Pointer = ZelHostToolkitPointer;

ZelVidWidget* ZelHostMouse::MoveTo(ZelViewer* viewer, float x, float y) {
  return MoveTo(ZelGetViewerWidgetContainer(viewer), x, y);
}

ZelVidWidget* ZelHostMouse::MoveTo(ZelVidWidget* root, float x, float y) {
  Pointer::MoveTo(root, ZelMathPoint2Df(x, y));
  return UnderMouse();
}

bool ZelHostMouse::MoveOnto(ZelVidWidget* widget, const char* part) {
  // With a part name the target is searched for in the widget and everything below it; without one
  // the widget itself is the target.
  ZelVidWidget* target = part ? FindPart(widget, part) : widget;
  if (!target) return false;
  ZelKeepAlive hold(target);  // for the duration of the driver call
  ZelBaseUnknown_WR watch(target);
  // The pointer is moved within a root widget, so the climb goes on until a father is missing or
  // is not a widget.
  ZelVidWidget* root = target;
  while (ZelVidWidget* above = ZelSysDynamicCast(ZelVidWidget, root->GetFather())) root = above;
  const ZelMathPoint2Df origin = target->GetOrigin();
  const ZelMathVector2Df size = target->GetDimension();
  // Aims at the centre: origin (10, 20) with size (40, 16) gives (30, 28).
  MoveTo(root, origin.GetX() + size.GetX() / 2.0f, origin.GetY() + size.GetY() / 2.0f);
  const std::vector<ZelVidWidget*> under = AllUnderMouse();
  // The target may stand anywhere in the list, so a move still succeeds when another widget is
  // reported after it, for example a child lying over its centre.
  return std::find(under.begin(), under.end(), target) != under.end();
}

// The null root takes the pointer off the widgets, while the current pixel is handed back
// unchanged.
void ZelHostMouse::MoveOff() { Pointer::MoveTo(nullptr, Pointer::Pixel()); }
void ZelHostMouse::Press() { Pointer::Press(); }
void ZelHostMouse::Release() { Pointer::Release(); }
void ZelHostMouse::Click() {
  Pointer::Press();
  Pointer::Release();
}

ZelVidWidget* ZelHostMouse::UnderMouse() {
  std::vector<ZelVidWidget*> under = Pointer::UnderPointer();
  // The last entry of the pointer's list counts as the widget under the mouse; an empty list gives
  // null.
  return under.empty() ? nullptr : under.back();
}
std::vector<ZelVidWidget*> ZelHostMouse::AllUnderMouse() { return Pointer::UnderPointer(); }
ZelMathPoint2Df ZelHostMouse::Position() { return Pointer::Pixel(); }
void ZelHostMouse::Reset() { Pointer::Reset(); }

ZelVidWidget* ZelHostMouse::FindPart(ZelVidWidget* widget, const char* name) {
  if (!widget || !name) return nullptr;
  // The search is depth first and starts with the widget itself. A parent wins over its
  // descendants, and a match deep inside the first child wins over the second child.
  if (widget->GetName() == name) return widget;
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, widget))
    for (ZelVidWidget* child : container->GetChildren())
      if (ZelVidWidget* found = FindPart(child, name)) return found;
  return nullptr;
}

namespace {
// Writes one line for the widget and then its children, each level indented by two more spaces.
// The list of widgets under the mouse is fetched once by the caller and passed down, so all lines
// describe the same moment.
void DumpWidget(ZelVidWidget* widget, int depth, const std::vector<ZelVidWidget*>& under, std::string& text) {
  const ZelMathPoint2Df origin = widget->GetOrigin();
  const ZelMathVector2Df size = widget->GetDimension();
  text += std::string(2 * static_cast<std::size_t>(depth), ' ') + widget->IsA() + " \"" +
          widget->GetName().ConvertToChar() + "\" at (" + Number(origin.GetX()) + ", " + Number(origin.GetY()) +
          ") size (" + Number(size.GetX()) + ", " + Number(size.GetY()) + ")";
  if (!widget->GetVisibleFlag()) text += " hidden";
  if (!widget->GetPickFlag()) text += " unpickable";
  if (ZelVidGPLabel* label = ZelSysDynamicCast(ZelVidGPLabel, widget))
    text += " text \"" + Text(label->GetText()) + "\"";
  // There are three outcomes: a loaded texture is shown with name and size, a name without a
  // texture is shown as missing, and with neither nothing is added.
  if (ZelVidGPTexturedWidget* textured = ZelSysDynamicCast(ZelVidGPTexturedWidget, widget)) {
    if (ZelPixelImage* texture = textured->GetTexture())
      text += " texture \"" + Text(textured->GetTextureName()) + "\" " + std::to_string(texture->GetWidth()) + "x" +
              std::to_string(texture->GetHeight());
    else if (textured->GetTextureName().GetLengthInChar() > 0)
      text += " texture \"" + Text(textured->GetTextureName()) + "\" missing";
  }
  if (std::find(under.begin(), under.end(), widget) != under.end()) text += " [mouse]";
  text += "\n";
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, widget))
    for (ZelVidWidget* child : container->GetChildren()) DumpWidget(child, depth + 1, under, text);
}
}  // namespace

std::string ZelHostMouse::Dump(ZelVidWidget* widget) {
  std::string text;
  if (widget) DumpWidget(widget, 0, Pointer::UnderPointer(), text);
  return text;
}
