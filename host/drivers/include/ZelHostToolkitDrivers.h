// Drivers of the toolkit: what the user and the application do with widgets,
// for tests, examples and the sandbox. Library code never calls these.
//
// The mouse over widgets (ZelHostMouse): the toolkit's one pointer, moved to a
// pixel or onto a widget or one of its named parts, pressed and released; the
// reports are the toolkit's ("The mouse" in ZelHostToolkit.h):
//
//   ZelHostMouse::MoveOnto(flag, "PanRect");   // enter reports, sent before it returns
//   ZelHostMouse::Click();                     // Press, then ReleaseEvt
//   ZelHostMouse::MoveOff();                   // leave reports
//   std::puts(ZelHostMouse::Dump(ZelGetViewerWidgetContainer(viewer)).c_str());
//
// The bar view's items are not widgets: ZelHostBarViewDriver plays them.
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
#include "ZelHostToolkit.h"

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

class ZelHostMouse {
 public:
  // Moves the pointer to viewer pixel (x, y) over the viewer's widgets (its
  // widget container), or over the tree whose top is root. Returns the
  // innermost widget under the pointer once the reports are sent (no
  // reference added), or null.
  static ZelVidWidget* MoveTo(ZelViewer* viewer, float x, float y);
  static ZelVidWidget* MoveTo(ZelVidWidget* root, float x, float y);
  // Moves the pointer to the centre of widget, or of the widget of that name
  // inside it (FindPart), over the tree widget belongs to. True when the
  // pointer is then over that widget (or over something inside it); false
  // when there is no such part, or it is hidden, has no size, or lies under
  // another widget.
  static bool MoveOnto(ZelVidWidget* widget, const char* part = nullptr);
  // Takes the pointer off every widget (leave reports).
  static void MoveOff();
  // A button press, a release, or both, where the pointer is.
  static void Press();
  static void Release();
  static void Click();

  // The innermost widget under the pointer, and every widget under it from
  // the tree's top; no references added.
  static ZelVidWidget* UnderMouse();
  static std::vector<ZelVidWidget*> AllUnderMouse();
  // Where the pointer is, in viewer pixels.
  static ZelMathPoint2Df Position();

  // The first widget named name inside widget (widget itself included),
  // depth first in the order children were added; null when none. No
  // reference added.
  static ZelVidWidget* FindPart(ZelVidWidget* widget, const char* name);
  // The tree from widget down, one line per widget, indented by depth:
  //   ZelVidGPSquare "Icon" at (10, 4) size (16, 16) texture "I_Fix" [mouse]
  // with "hidden" and "unpickable" where they apply, a label's text, a
  // texture's name, and [mouse] on the widgets under the pointer.
  static std::string Dump(ZelVidWidget* widget);

  // Forgets the pointer without a report (a new session).
  static void Reset();
};
