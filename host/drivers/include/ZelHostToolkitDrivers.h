// Drivers of the toolkit: what the user and the application do with widgets,
// for tests, examples and the sandbox. Library code never calls these.
//
// Every function takes and returns plain values (a bar view pointer, names,
// positions, texts), so that a script can call them one by one:
//
//   ZelBarView* bar = ZelHostToolkit::BarView(viewer, 1);
//   ZelHostBarViewDriver::ClickItem(bar, "Fix");           // enter, select
//   ZelHostBarViewDriver::OpenList(bar, "Rigid");          // the combo shown as "Rigid"
//   ZelHostBarViewDriver::MoveMouseOnto(bar, "Flexible");  // in the opened list
//   ZelHostBarViewDriver::MoveMouseOff(bar);
//   std::puts(ZelHostBarViewDriver::Dump(bar).c_str());
//
// The mouse model is the bar view's (ZelHostToolkit.h): entering an item
// first ends the mouse-over of the one before; the calls to the controller
// happen before the driver returns. The clock is driven by
// ZelHostApplication (ZelHostCommands.h).
//
// A driver call keeps the bar view alive for its duration; a call that makes
// the bar's owner destroy the bar leaves the pointer dangling afterwards, as
// any pointer to a destroyed widget.
#pragma once

#include <string>
#include <vector>

#include "ZelHostBarView.h"

// One item as drawn: texts from the model, geometry in viewer pixels (x to
// the right, y up; x, y is the bottom-left corner).
struct ZelHostDrawnItem {
  std::string name;
  std::string icon;
  std::string tooltip;
  int type = 0;
  int state = 0;
  float x = 0, y = 0, width = 0, height = 0;
  bool underMouse = false;
};

// A bar view as the user sees it.
struct ZelHostDrawnBar {
  std::string name;
  bool visible = false;
  bool drawn = false;  // an update of the model was received
  int redraws = 0;     // updates received since the bar view was made
  int dockable = 0;
  int discretion = 0;
  ZelMathPointf anchor;                       // model coordinates, as read at the last update
  ZelMathPoint2Df anchorPixel;                // where the anchor lies in the viewer
  float x = 0, y = 0, width = 0, height = 0;  // the bar without its list
  std::vector<ZelHostDrawnItem> items;        // in display order
  std::string openedItem;                     // the item whose list is open, empty when none
  std::vector<ZelHostDrawnItem> list;         // the open list, top to bottom
};

class ZelHostToolkit {
 public:
  // Takes the event factory away (ZelVidWidget::GetEventFactory gives null)
  // and gives it back. Descriptors already made stay valid.
  static void RemoveEventFactory();
  static void RestoreEventFactory();

  // The bar views living in the viewer's widget container, in the order they
  // joined it. No references added.
  static std::vector<ZelBarView*> BarViews(ZelViewer* viewer);
  // The bar view at a 1-based position of that list, or null.
  static ZelBarView* BarView(ZelViewer* viewer, int position);
  // Dump of every bar view of the viewer, one after the other.
  static std::string Dump(ZelViewer* viewer);
};

class ZelHostBarViewDriver {
 public:
  static ZelHostDrawnBar Read(ZelBarView* bar);
  // The names of the drawn items, and of the items of the open list.
  static std::vector<std::string> ItemNames(ZelBarView* bar);
  static std::vector<std::string> ListNames(ZelBarView* bar);
  // The name of the item under the mouse, empty when none.
  static std::string UnderMouse(ZelBarView* bar);

  // Each returns whether the mouse is over the item afterwards: false for a
  // hidden or undrawn bar, a name or position that is not drawn, or when the
  // item went away meanwhile.
  // By name: in the open list first (it lies on top), then in the bar.
  static bool MoveMouseOnto(ZelBarView* bar, const char* name);
  // By 1-based position in the bar, or in the open list.
  static bool MoveMouseOntoItem(ZelBarView* bar, int position);
  static bool MoveMouseOntoListItem(ZelBarView* bar, int position);
  // By viewer pixel; a pixel over no item moves the mouse off the bar.
  static bool MoveMouseTo(ZelBarView* bar, float x, float y);
  // Off the bar: ends the mouse-over, if any. False only for a null bar.
  static bool MoveMouseOff(ZelBarView* bar);

  // Clicks the item under the mouse (the controller's OnSelect); an item of
  // the open list closes the list. False when the mouse is over no item.
  static bool Click(ZelBarView* bar);
  // Moves onto the named item (as MoveMouseOnto) and clicks it.
  static bool ClickItem(ZelBarView* bar, const char* name);
  // Opens the list of the named bar item: the bar view asks the model for
  // its children and draws them. False when the item is not drawn or has no
  // children. A list already open closes first.
  static bool OpenList(ZelBarView* bar, const char* name);
  // Moves onto the named item of the open list and clicks it.
  static bool ChooseListItem(ZelBarView* bar, const char* name);
  static void CloseList(ZelBarView* bar);

  // What is drawn, as text: a line for the bar, then one line per item and
  // per item of the open list.
  static std::string Dump(ZelBarView* bar);
};
