// The bar view: what it draws from its model, and the user's actions that it
// reports to its controller.
#include "ZelHostBarView.h"

#include <utility>

#include "ZelHostVisualization.h"

namespace {

// The position of item in items, preferring hint when it is there; -1.
template <class Items>
int Find(const Items& items, const ZelBaseUnknown_var& item, int hint) {
  // A null item is never found, whatever the hint. The hint matters when an item occurs twice: in
  // A, B, A with hint 2 the answer is 2, not 0.
  if (!item) return -1;
  if (hint >= 0 && hint < static_cast<int>(items.size()) && items[hint].item == item) return hint;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[i].item == item) return i;
  return -1;
}
}  // namespace

ZelImplementHostClass(ZelBarView, TypeOfClass_Implementation, ZelVidWidget, "ZelNull")

ZelBarView::ZelBarView(const ZelString& name) : ZelVidWidget(nullptr, name) {}

ZelBarView::~ZelBarView() {
  // The model stays alive until our handle goes, after this body.
  if (_model && _updateSubscription) _model->UnRegisterUpdateEvent(this, _updateSubscription);
  _updateSubscription = 0;
  FollowViewpoint(nullptr);
}

void ZelBarView::SetParentContainer(ZelVidContainer* container) {
  ZelKeepAlive self(this);  // a container that owned us may release us
  if (container) {
    container->AddChild(this);
  } else if (ZelVidContainer* former = GetParentContainer()) {
    former->RemoveChild(this);
  }
}

ZelVidContainer* ZelBarView::GetParentContainer() const { return ZelSysDynamicCast(ZelVidContainer, GetFather()); }

// Forget runs while the old model and the controller are still in place, so the controller hears
// the end of a mouse-over on an old item before the new model comes in. Nothing is read here: the
// bar stays undrawn until Redraw runs, as it does on the new model's next update.
void ZelBarView::SetModel(const ZelIBarViewModel_var& model) {
  if (model == _model) return;
  ZelKeepAlive self(this);
  if (_model && _updateSubscription) _model->UnRegisterUpdateEvent(this, _updateSubscription);
  _updateSubscription = 0;
  Forget();
  _model = model;
  if (_model)
    _updateSubscription = _model->RegisterUpdateEvent(this, ZelSubscriberMethodOf(&ZelBarView::OnModelUpdate), nullptr);
}

void ZelBarView::SetController(const ZelIBarViewController_var& controller) { _controller = controller; }

void ZelBarView::OnVisibleFlagChanged() {
  if (GetVisibleFlag()) return;
  // Nothing of a hidden bar is under the mouse, and its list closes.
  EndHover(true);
  UserCloseList();
}

void ZelBarView::OnModelUpdate(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) { Redraw(); }

// Layout calls this whenever it has a viewer, so the same viewpoint with a live subscription
// returns at once instead of adding a second callback. A subscription of 0 counts as not following
// and is tried again.
void ZelBarView::FollowViewpoint(Zel3DViewpoint* viewpoint) {
  ZelOmxSR<ZelBaseUnknown> followed{_viewpoint.GetComponent()};
  if (followed.Get() == viewpoint && (_viewpointSubscription || !viewpoint)) return;
  if (followed && _viewpointSubscription)
    RemoveCallback(ZelSysDynamicCast(ZelEventSubscriber, followed.Get()), _viewpointSubscription);
  _viewpointSubscription = 0;
  _viewpoint.Reset(viewpoint);
  if (viewpoint)
    _viewpointSubscription =
        AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(), &ZelBarView::OnViewpointModified, nullptr);
}

void ZelBarView::OnViewpointModified(ZelCallbackEvent, void* sender, ZelNotification*, ZelSubscriberData, ZelCallback) {
  ZelVidContainer* container = GetParentContainer();
  ZelViewer* viewer = container ? container->GetViewer() : nullptr;
  // A bar moved to another viewer follows that one from its next drawing.
  if (!_drawn || !viewer || sender != viewer->GetMain3DViewpoint()) return;
  ZelKeepAlive self(this);
  Layout();
  // The pointer stays where it was: an item that moved from under it is no
  // longer under the mouse, as one that a redraw took away.
  const std::vector<DrawnItem>& cells = _hoverPlace == InBar ? _items : _list;
  if (_hoverIndex < 0 || _hoverIndex >= static_cast<int>(cells.size())) return;
  const DrawnItem& hovered = cells[_hoverIndex];
  // _mousePixel is the last pointer position reported, while the cells have just been moved by
  // Layout. An item hovered at its centre stays hovered while the bar shifts by up to half of
  // kItemSize along each axis; the edges count as inside.
  const float x = _mousePixel.GetX(), y = _mousePixel.GetY();
  if (x >= hovered.x && x <= hovered.x + kItemSize && y >= hovered.y && y <= hovered.y + kItemSize) return;
  EndHover(true);
}

// ---------------------------------------------------------------- drawing

void ZelBarView::ReadItems(ZelIBarViewModel* model, ZelBaseUnknown_var parent, std::vector<DrawnItem>& out) {
  out.clear();
  ZelListValZelBaseUnknown_var children;
  model->GetChildren(std::move(parent), children);
  // The list counts from 1 and out from 0, and skipped nulls close up: children A, null, B give A
  // at 0 and B at 1.
  for (int position = 1; position <= children.Size(); ++position) {
    DrawnItem drawn;
    drawn.item = children[position];
    if (!drawn.item) continue;  // nothing to draw, nothing to report
    model->GetItemName(drawn.item, drawn.name);
    model->GetIcon(drawn.item, 0, drawn.icon);
    model->GetTooltip(drawn.item, drawn.tooltip);
    model->GetItemType(drawn.item, drawn.type);
    drawn.state = model->GetItemState(drawn.item, 0);
    out.push_back(std::move(drawn));
  }
}

void ZelBarView::Redraw() {
  ZelIBarViewModel_var model = _model;  // held while it is read
  if (!model) return;
  ZelKeepAlive self(this);
  // Read into locals first: the old arrays are needed below to find the open and the hovered item
  // again by handle, as their indexes may have changed.
  std::vector<DrawnItem> items;
  ReadItems(model, ZelBaseUnknown_var(), items);
  ZelMathPointf anchor;
  model->GetBarAnchorPoint(anchor);
  // An open list stays open while its item is still drawn; it is read again.
  int opened = _opened >= 0 ? Find(items, _items[_opened].item, _opened) : -1;
  std::vector<DrawnItem> list;
  if (opened >= 0) ReadItems(model, items[opened].item, list);
  // An item left without children closes its list. If the mouse was in that list, the search below
  // runs over an empty one and the mouse-over ends.
  if (list.empty()) opened = -1;
  // The mouse stays over its item if the item is still drawn where it was.
  ZelBaseUnknown_var hovered;
  int hoverIndex = -1;
  if (_hoverIndex >= 0) {
    hovered = (_hoverPlace == InBar ? _items : _list)[_hoverIndex].item;
    hoverIndex = Find(_hoverPlace == InBar ? items : list, hovered, _hoverIndex);
  }
  _items = std::move(items);
  _list = std::move(list);
  _opened = opened;
  _anchor = anchor;
  // The members agree with each other again before ReportEnd lets handlers run. With _hoverIndex
  // at -1 EndHover would report nothing, so the kept handle is reported directly.
  _hoverIndex = hoverIndex;
  _drawn = true;
  ++_redraws;
  Layout();
  if (hovered && hoverIndex < 0) ReportEnd(hovered, true);
}

// Without a container or viewer the anchor counts as pixel (0, 0), and the bar is placed from
// there.
void ZelBarView::Layout() {
  ZelMathPoint2Df pixel(0.0f, 0.0f);
  ZelVidContainer* container = GetParentContainer();
  if (ZelViewer* viewer = container ? container->GetViewer() : nullptr) {
    float width = 0, height = 0;
    viewer->GetGraphicSize(width, height);
    ZelMathPoint2D projected;
    viewer->GetMain3DViewpoint()->ComputeModelToPixel(ZelMathPoint(_anchor), projected, width, height,
                                                      viewer->GetSupport().GetHorizontalDpi(),
                                                      viewer->GetSupport().GetVerticalDpi());
    pixel = ZelMathPoint2Df(projected);
    FollowViewpoint(viewer->GetMain3DViewpoint());
  }
  _anchorPixel = pixel;
  _left = pixel.GetX() + kBarOffset;
  _bottom = pixel.GetY() + kBarOffset;
  constexpr float step = kItemSize + kItemGap;
  for (std::size_t i = 0; i < _items.size(); ++i) {
    _items[i].x = _left + kItemGap + static_cast<float>(i) * step;
    _items[i].y = _bottom + kItemGap;
  }
  for (std::size_t j = 0; j < _list.size(); ++j) {
    // _list may hold cells only while _opened is a valid index of _items, so callers set both
    // before coming here. The cells run towards smaller y, the first one step from the opened
    // item.
    _list[j].x = _items[_opened].x;
    _list[j].y = _items[_opened].y - static_cast<float>(j + 1) * step;
  }
  // Three items make a width of 3 item sizes and 4 gaps: one gap before each item and one after
  // the last.
  const float count = static_cast<float>(_items.size());
  // The widget is the bar without its list: what the hit test finds.
  SetPosition(ZelMathPoint2Df(_left, _bottom));
  SetMinimumDimension(_items.empty() ? ZelMathVector2Df()
                                     : ZelMathVector2Df(kItemGap + count * step, kItemSize + 2 * kItemGap));
}

void ZelBarView::Forget() {
  // This comes first, as EndHover looks its item up in the arrays cleared below.
  EndHover(true);
  _items.clear();
  _list.clear();
  _opened = -1;
  _drawn = false;
  SetMinimumDimension(ZelMathVector2Df());
}

// ---------------------------------------------------------------- the user

void ZelBarView::ReportEnd(const ZelBaseUnknown_var& item, bool leftBar) {
  ZelKeepAlive self(this);
  // A handle of our own keeps the controller for the whole call, even if it has itself replaced
  // through SetController.
  ZelIBarViewController_var controller = _controller;
  if (controller) controller->OnEndMouseOver(item);
  if (leftBar) DispatchMouseEvent(MouseLeave(), _mousePixel);
}

void ZelBarView::EndHover(bool leavingBar) {
  if (_hoverIndex < 0) return;
  // The handle is copied and the index cleared before anything is reported: a handler that redraws
  // or ends the mouse-over again finds no hover, and the item is not reported twice.
  ZelBaseUnknown_var item = (_hoverPlace == InBar ? _items : _list)[_hoverIndex].item;
  _hoverIndex = -1;
  ReportEnd(item, leavingBar);
}

ZelMathPoint2Df ZelBarView::OffBar() const { return ZelMathPoint2Df(_left - 1.0f, _bottom - 1.0f); }

// Moving from item 0 to item 2 gives OnEndMouseOver, then OnMouseOver, without MouseLeave or
// MouseEnter; coming from outside gives MouseEnter, then OnMouseOver. A negative index means off
// the bar and succeeds even when nothing was hovered.
bool ZelBarView::UserMoveOnto(Place place, int index, const ZelMathPoint2Df* pixel) {
  if (index < 0) {
    _mousePixel = pixel ? *pixel : OffBar();
    EndHover(true);
    return true;
  }
  if (!GetVisibleFlag() || !_drawn) return false;
  const std::vector<DrawnItem>& cells = place == InBar ? _items : _list;
  if (index >= static_cast<int>(cells.size())) return false;
  _mousePixel = pixel ? *pixel : ZelMathPoint2Df(cells[index].x + kItemSize / 2.0f, cells[index].y + kItemSize / 2.0f);
  if (_hoverIndex == index && _hoverPlace == place) return true;
  ZelKeepAlive self(this);
  ZelBaseUnknown_var target = cells[index].item;
  const bool wasOverBar = _hoverIndex >= 0;
  EndHover(false);
  // Ending the previous mouse-over may have changed what is drawn.
  const std::vector<DrawnItem>& now = place == InBar ? _items : _list;
  const int found = GetVisibleFlag() ? Find(now, target, index) : -1;
  if (found < 0) {
    // EndHover(false) kept back the leave because the pointer was to stay on the bar; with no
    // target left it is sent here.
    if (wasOverBar) DispatchMouseEvent(MouseLeave(), _mousePixel);
    return false;
  }
  _hoverPlace = place;
  _hoverIndex = found;
  if (!wasOverBar) DispatchMouseEvent(MouseEnter(), _mousePixel);
  ZelIBarViewController_var controller = _controller;
  if (controller) controller->OnMouseOver(target);
  return true;
}

bool ZelBarView::UserClick() {
  if (_hoverIndex < 0) return false;
  ZelKeepAlive self(this);
  // Place and item are copied before OnSelect, which may redraw or move the mouse.
  const Place place = _hoverPlace;
  ZelBaseUnknown_var item = (place == InBar ? _items : _list)[_hoverIndex].item;
  ZelIBarViewController_var controller = _controller;
  if (controller) controller->OnSelect(item);
  // A choice closes the list it was made in.
  if (place == InList) UserCloseList();
  return true;
}

bool ZelBarView::UserOpenList(int index) {
  if (!GetVisibleFlag() || !_drawn || index < 0 || index >= static_cast<int>(_items.size())) return false;
  ZelIBarViewModel_var model = _model;
  if (!model) return false;
  ZelKeepAlive self(this);
  ZelBaseUnknown_var item = _items[index].item;
  // Closing may end a mouse-over, and the controller may redraw in answer, so the item is searched
  // again by handle. The former list is gone from here on, even if this item turns out to have no
  // children.
  UserCloseList();
  const int found = Find(_items, item, index);
  if (found < 0) return false;
  std::vector<DrawnItem> list;
  ReadItems(model, item, list);
  if (list.empty()) return false;
  _opened = found;
  _list = std::move(list);
  Layout();
  return true;
}

void ZelBarView::UserCloseList() {
  if (_opened < 0) return;
  ZelKeepAlive self(this);
  // This must precede the clearing of _list, since EndHover reads the item from it. A mouse-over
  // in the bar itself goes on.
  if (_hoverPlace == InList) EndHover(true);
  _opened = -1;
  _list.clear();
}
