// The bar view: a floating bar of items that a library class describes
// through its model and hears through its controller.
#pragma once

#include <vector>

#include "ZelHostBarViewController.h"
#include "ZelHostBarViewModel.h"
#include "ZelHostToolkit.h"

class Zel3DViewpoint;

// ---------------------------------------------------------------- bar view

// A bar of items drawn over the 3D view of a viewer, next to an anchor point.
// It shows what its model says and tells its controller what the user does.
//
//   ZelBarView* bar = new ZelBarView("MyBar");                 // ours
//   bar->SetParentContainer(ZelGetViewerWidgetContainer(viewer));
//   bar->SetModel(ZelIBarViewModel_var(myModel));
//   bar->SetController(ZelIBarViewController_var(myController));
//   myModel->Update();                                          // the bar draws
//
// Drawing. The bar draws nothing until its model raises the update event;
// each update reads the model again: the items of the bar (children of a null
// parent), their names, icons, tooltips, types and states, and the anchor
// point; and, while a list is open, the children of the opened item. What was
// drawn is kept until the next update. Geometry, in the viewer's pixels (x to
// the right, y up): the anchor projects through the viewer's main viewpoint;
// the bar's bottom-left corner lies kBarOffset pixels right of and above it;
// items are kItemSize pixels square, kItemGap apart, left to right; an opened
// list hangs below its item, top to bottom. Once drawn, the bar follows that
// viewpoint as anything shown in the 3D view does: at each change of the
// camera the anchor read last is projected again and the bar and its list
// move with it, without asking the model anything (a redraw is still the
// model's to ask for).
//
// The user. The mouse is over at most one drawn item. Entering another first
// ends the mouse-over of the previous one; an item that disappears from under
// the mouse (hidden bar, redraw without it, closed list) ends its mouse-over,
// and so does one that a change of the camera moves from under the pointer
// (which stays where it was: only the bar moved).
// The controller hears OnMouseOver, OnEndMouseOver and OnSelect with the item;
// the bar view itself dispatches MouseEnter when the mouse comes onto an item
// of the bar from outside it and MouseLeave when it leaves the last one, with
// the pointer's pixel in the mouse arguments (the centre of the item when the
// mouse was moved onto an item by name, the pixel just below and left of the
// bar when it was moved off without a pixel). The items are drawn by the bar,
// not widgets: its own drivers play the user over them
// (ZelHostBarViewDriver in ZelHostToolkitDrivers.h); for the toolkit's
// pointer and hit test, the bar view is one widget covering the bar without
// its list.
//
// Ownership. The bar view holds its model and its controller (one reference
// each, through their handles) and the items it drew; none of them holds the
// bar view: the update subscription is weak, so whoever owns the bar view,
// the model and the controller releases them in any order. The bar view
// unregisters from the update event when the model is replaced and when it is
// destroyed. Every call to the model or the controller holds them (and the
// bar view) for its duration, so a controller may destroy the bar's owner.
// A bar view that goes tells its controller nothing more. The viewpoint it
// follows is watched weakly (the viewer owns it), and the subscription
// removed when the bar view goes.
class ZelBarView : public ZelVidWidget {
  ZelDeclareClass(ZelBarView);

 public:
  static constexpr float kItemSize = 24.0f;
  static constexpr float kItemGap = 2.0f;
  static constexpr float kBarOffset = 16.0f;

  explicit ZelBarView(const ZelString& name);

  // Joins container (leaving the one it was in); null leaves it.
  void SetParentContainer(ZelVidContainer* container);
  // No reference added; null when none (or gone).
  ZelVidContainer* GetParentContainer() const;

  // Replaces the model: unregisters from the old one's update event, forgets
  // what was drawn (ending a mouse-over) and registers with the new one; the
  // bar draws again at the new model's next update.
  void SetModel(const ZelIBarViewModel_var& model);
  const ZelIBarViewModel_var& GetModel() const { return _model; }
  void SetController(const ZelIBarViewController_var& controller);
  const ZelIBarViewController_var& GetController() const { return _controller; }

  void SetDockable(int dockable) { _dockable = dockable; }
  int GetDockable() const { return _dockable; }
  // A discreet bar is drawn faded until the mouse comes over it.
  void SetDiscretion(int discretion) { _discretion = discretion; }
  int GetDiscretion() const { return _discretion; }
  // The visible flag of the widget under the bar view's name.
  void SetVisibility(int visible) { SetVisibleFlag(visible); }
  int GetVisibility() const { return GetVisibleFlag(); }

 protected:
  ~ZelBarView() override;
  void OnVisibleFlagChanged() override;

 private:
  friend class ZelHostBarViewDriver;
  // Where a drawn item lies: in the bar or in the opened list.
  enum Place { InBar = 0, InList = 1 };
  struct DrawnItem {
    ZelBaseUnknown_var item;  // holds one reference
    ZelUnicodeString name;
    ZelUnicodeString icon;
    ZelUnicodeString tooltip;
    int type = 0;
    int state = 0;
    float x = 0, y = 0;  // bottom-left corner, viewer pixels
  };
  void OnModelUpdate(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  // The camera of the viewpoint followed changed: the bar moves with its
  // anchor's pixel.
  void OnViewpointModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  // Follows viewpoint (and no longer the one followed before).
  void FollowViewpoint(Zel3DViewpoint* viewpoint);
  void Redraw();
  void ReadItems(ZelIBarViewModel* model, ZelBaseUnknown_var parent, std::vector<DrawnItem>& out);
  void Layout();
  void Forget();
  // The user's actions; each returns false when it could not be done.
  // 0-based index; -1 moves off the bar. pixel: where the pointer is (null:
  // the item's centre, or just off the bar).
  bool UserMoveOnto(Place place, int index, const ZelMathPoint2Df* pixel = nullptr);
  ZelMathPoint2Df OffBar() const;
  bool UserClick();
  bool UserOpenList(int index);
  void UserCloseList();
  // Ends the mouse-over of the hovered item, if any; leavingBar: the mouse
  // is over no item of the bar afterwards (MouseLeave).
  void EndHover(bool leavingBar);
  void ReportEnd(const ZelBaseUnknown_var& item, bool leftBar);

  ZelIBarViewModel_var _model;            // holds one reference
  ZelIBarViewController_var _controller;  // holds one reference
  int _updateSubscription = 0;            // on _model's update event, 0 when none
  int _dockable = 0;
  int _discretion = 0;

  bool _drawn = false;  // an update was received since the model was set
  int _redraws = 0;
  ZelMathPointf _anchor;
  ZelMathPoint2Df _anchorPixel;
  float _left = 0, _bottom = 0;  // the bar's bottom-left corner
  std::vector<DrawnItem> _items;
  int _opened = -1;  // index in _items of the item whose list is open, or -1
  std::vector<DrawnItem> _list;
  Place _hoverPlace = InBar;
  int _hoverIndex = -1;          // -1: the mouse is over no item of the bar
  ZelMathPoint2Df _mousePixel;   // where the bar's mouse was last, viewer pixels
  ZelBaseUnknown_WR _viewpoint;  // the viewpoint followed, weakly
  ZelCallback _viewpointSubscription = 0;
};
