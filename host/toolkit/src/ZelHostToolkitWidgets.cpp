// Vid widgets, containers and controls, and the widget container of a viewer.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "ZelHostSYPClassRegistry.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitPointer.h"
#include "ZelHostVisualization.h"

// ---------------------------------------------------------------- widget

ZelImplementHostClass(ZelVidWidget, TypeOfClass_Implementation, ZelCommand, "ZelNull")

ZelVidWidget::ZelVidWidget(ZelCommand* parent, const ZelString& name) : ZelCommand(parent, name) {
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, parent)) container->AddChild(this);
}

ZelVidWidget::~ZelVidWidget() {
  // A container that is itself going has lost its weak reference already, so
  // only a living one is told.
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, GetFather())) container->ForgetChild(this);
  _handlers.Clear();  // the handlers go with the list already empty
}

void ZelVidWidget::SetVisibleFlag(int visible) {
  const int flag = visible ? 1 : 0;
  if (flag == _visible) return;
  _visible = flag;
  // What reacts to the change may drop the last outside reference.
  ZelKeepAlive self(this);
  OnVisibleFlagChanged();
  LayoutChanged();
}

void ZelVidWidget::SetMinimumDimension(const ZelMathVector2Df& dimension) {
  if (dimension == _dimension) return;
  ZelKeepAlive self(this);
  _dimension = dimension;
  // The widget hears of its own change first, then its fathers take it in
  // (and tell theirs).
  DispatchPlainEvent(MinimumDimensionChanged());
  LayoutChanged();
}

void ZelVidWidget::SetPosition(const ZelMathPoint2Df& position) {
  if (position == _position) return;
  ZelKeepAlive self(this);
  _position = position;
  LayoutChanged();
}

void ZelVidWidget::LayoutChanged() {
  if (ZelVidContainer* father = ZelSysDynamicCast(ZelVidContainer, GetFather())) {
    father->UpdateLayout(this);
    return;
  }
  MoveTo(_position);
  ZelHostToolkitPointer::Refresh();
}

bool ZelVidWidget::Contains(const ZelMathPoint2Df& pixel) const {
  const float w = _dimension.GetX(), h = _dimension.GetY();
  if (w <= 0.0f || h <= 0.0f) return false;
  const float x = pixel.GetX() - _origin.GetX(), y = pixel.GetY() - _origin.GetY();
  return x >= 0.0f && y >= 0.0f && x <= w && y <= h;
}

ZelVidWidget* ZelVidWidget::HitTest(const ZelMathPoint2Df& pixel) {
  if (!_visible || !Contains(pixel)) return nullptr;
  if (ZelVidContainer* container = ZelSysDynamicCast(ZelVidContainer, this)) {
    // Walked in place: a hit test calls nothing that could change the list.
    const auto& children = container->_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (it->weak.IsAlive())
        if (ZelVidWidget* inner = it->widget->HitTest(pixel)) return inner;
  }
  return _pickable ? this : nullptr;
}

bool ZelVidWidget::IsUnderPointer() const {
  for (ZelVidWidget* widget : ZelHostToolkitPointer::UnderPointer())
    if (widget == this) return true;
  return false;
}

void ZelVidWidget::SetPickFlag(int pickable) {
  const int flag = pickable ? 1 : 0;
  if (flag == _pickable) return;
  _pickable = flag;
  ZelHostToolkitPointer::Refresh();
}

const char* ZelVidWidget::ResourceFilenameOf(ZelMetaClass* cls, int level) {
  if (level < 0) return nullptr;
  for (; cls && level > 0; --level) {
    if (cls == ZelVidWidget::MetaObject()) return nullptr;
    cls = cls->GetBaseMetaClass();
  }
  return cls ? cls->GetClassName() : nullptr;
}

const char* ZelVidWidget::GetResourceFilename(int level) const {
  return ResourceFilenameOf(ZelVidWidget::MetaObject(), level);
}

void ZelVidWidget::DispatchPlainEvent(ZelSYPEvent* event) {
  if (!event) return;
  ZelOmxSR<ZelSYPEventArgs> args(new ZelSYPEventArgs(event));
  Dispatch(args.Get());
}

void ZelVidWidget::DispatchMouseEvent(ZelSYPEvent* event, const ZelMathPoint2Df& pixel) {
  if (!event) return;
  ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(event, pixel));
  Dispatch(args.Get());
}

void ZelVidWidget::AddHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler, int handledEventsToo) {
  if (!event || !handler) return;
  if (_handlers.Find([&](const HandlerEntry& entry) { return entry.event == event && entry.handler.Get() == handler; }))
    return;
  handler->AddRef();
  _handlers.Add(HandlerEntry{event, ZelOmxSR<ZelSYPEventHandler>(handler), handledEventsToo});
}

HRESULT ZelVidWidget::RemoveHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler) {
  // Outside a dispatch the reference goes at once, once the list is whole
  // again (the handler's destructor may add or remove handlers here); during
  // one, when it ends.
  const bool removed = _handlers.Remove(
      [&](const HandlerEntry& entry) { return entry.event == event && entry.handler.Get() == handler; });
  return removed ? S_OK : E_INVALIDARG;
}

// Written into Dispatch, its one caller (this file): a call less per level.
[[gnu::always_inline]] inline void ZelVidWidget::RunHandlers(ZelSYPEventArgs* args) {
  ZelSYPEvent* event = args->GetEvent();
  _handlers.Dispatch([&](const HandlerEntry& entry) {
    if (entry.event != event) return;
    if (args->IsConsumed() && !entry.handledEventsToo) return;
    // Held by its entry until this dispatch ends, even if removed meanwhile.
    entry.handler->Handle(this, args);
  });
}

HRESULT ZelVidWidget::Dispatch(ZelSYPEventArgs* args) {
  if (!args) return E_INVALIDARG;
  ZelSYPEvent* event = args->GetEvent();
  if (!event) return E_INVALIDARG;
  if (!args->_ofArgumentClass) {
    if (!args->GetMetaObject()->IsAKindOf(event->GetArgumentMetaClass())) return E_INVALIDARG;
    args->_ofArgumentClass = true;
  }
  // The sender and the arguments stay whole until the last handler returned.
  ZelKeepAlive self(this);
  ZelKeepAlive keepArgs(args);
  // Arguments dispatched again by the same widget already designate it.
  if (args->_origin != this || !args->_originWeak.IsAlive()) {
    args->_origin = this;
    args->_originWeak.Reset(this);
  }
  RunHandlers(args);
  if (event->GetPropagation() == ZelSYPEvent::Bubble) {
    ZelBaseUnknown_var level = ZelSysDynamicCast(ZelVidWidget, GetFather());
    while (level) {
      auto* widget = static_cast<ZelVidWidget*>(level.GetUnknown());
      widget->RunHandlers(args);
      level = ZelSysDynamicCast(ZelVidWidget, widget->GetFather());
    }
  }
  return S_OK;
}

ZelSYPEventFactory* ZelVidWidget::GetEventFactory() {
  return ZelSYPEventFactory::_removed ? nullptr : &ZelSYPEventFactory::Instance();
}

// The toolkit's own events do not depend on the factory being handed out.
ZelSYPEvent* ZelVidWidget::NewToolkitEvent(const char* name, ZelSYPEvent::Propagation propagation,
                                           ZelMetaClass* argumentMeta, ZelMetaClass* ownerMeta) {
  return ZelSYPEventFactory::Instance().NewEvent(name, propagation, argumentMeta, ownerMeta);
}

ZelSYPEvent* ZelVidWidget::MouseEnter() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("MouseEnter", ZelSYPEvent::Bubble, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}
ZelSYPEvent* ZelVidWidget::MouseLeave() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("MouseLeave", ZelSYPEvent::Bubble, ZelVidMouseEventArgs::MetaObject(), MetaObject());
  return event;
}
ZelSYPEvent* ZelVidWidget::MinimumDimensionChanged() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("MinimumDimensionChanged", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

// ---------------------------------------------------------------- container

ZelImplementHostClass(ZelVidContainer, TypeOfClass_Implementation, ZelVidWidget, "ZelNull")

namespace {
// Bit for bit, so that a corner at -0 is not taken for one at +0.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const ZelMathPoint2Df& a, const ZelMathPoint2Df& b) {
  return SameBits(a.GetX(), b.GetX()) && SameBits(a.GetY(), b.GetY());
}
bool SameBits(const ZelMathVector2Df& a, const ZelMathVector2Df& b) {
  return SameBits(a.GetX(), b.GetX()) && SameBits(a.GetY(), b.GetY());
}
}  // namespace

ZelVidContainer::ZelVidContainer(ZelCommand* parent, const ZelString& name) : ZelVidWidget(parent, name) {}

ZelVidContainer::~ZelVidContainer() {
  std::vector<Child> children;
  children.swap(_children);
}

void ZelVidContainer::SetChildrenLifeCyclePolicy(int policy) {
  if ((policy != ChildrenKnown && policy != ChildrenOwned) || policy == _policy) return;
  _policy = policy;
  std::vector<ZelOmxSR<ZelVidWidget>> released;
  for (Child& child : _children) {
    if (policy == ChildrenOwned && !child.owned && child.weak.IsAlive()) {
      child.widget->AddRef();
      child.owned.Reset(child.widget);
    } else if (policy == ChildrenKnown && child.owned) {
      released.push_back(ZelOmxSR<ZelVidWidget>(child.owned.Detach()));
    }
  }
  // Released after the walk, when `released` goes: a child that goes tells
  // this container, which changes the list.
}

HRESULT ZelVidContainer::AddChild(ZelVidWidget* child) {
  if (!child) return E_INVALIDARG;
  for (ZelCommand* above = this; above; above = above->GetFather())
    if (above == child) return E_INVALIDARG;
  std::erase_if(_children, [](const Child& c) { return !c.owned && !c.weak.IsAlive(); });
  for (const Child& c : _children)
    if (c.widget == child) return S_FALSE;
  // Held while it moves: its former container may own it.
  ZelKeepAlive hold(child);
  ZelKeepAlive self(this);
  ZelVidContainer* former = ZelSysDynamicCast(ZelVidContainer, child->GetFather());
  if (former && former != this) former->RemoveChild(child);
  ZelOmxSR<ZelVidWidget> owned;
  if (_policy == ChildrenOwned) {
    child->AddRef();
    owned.Reset(child);
  }
  _children.push_back(Child{child, ZelBaseUnknown_WR(child), std::move(owned)});
  child->SetFather(this);
  UpdateLayout();
  return S_OK;
}

HRESULT ZelVidContainer::RemoveChild(ZelVidWidget* child) {
  for (auto it = _children.begin(); it != _children.end(); ++it) {
    if (it->widget != child || !it->weak.IsAlive()) continue;
    ZelKeepAlive self(this);
    ZelOmxSR<ZelVidWidget> owned(it->owned.Detach());  // released last, when the child is out
    _children.erase(it);
    if (child->GetFather() == this) child->SetFather(nullptr);
    UpdateLayout();
    return S_OK;
  }
  return E_INVALIDARG;
}

void ZelVidContainer::ForgetChild(ZelVidWidget* child) {
  const std::size_t before = _children.size();
  std::erase_if(_children, [child](const Child& c) { return c.widget == child; });
  if (_children.size() != before) UpdateLayout();
}

std::vector<ZelVidWidget*> ZelVidContainer::GetChildren() const {
  std::vector<ZelVidWidget*> alive;
  for (const Child& c : _children)
    if (c.weak.IsAlive()) alive.push_back(c.widget);
  return alive;
}

ZelViewer* ZelVidContainer::GetViewer() const {
  if (_viewerWeak.IsAlive()) return _viewer;
  ZelVidContainer* above = ZelSysDynamicCast(ZelVidContainer, GetFather());
  return above ? above->GetViewer() : nullptr;
}

void ZelVidContainer::SetLayout(int layout, float spacing) {
  if (layout != LayoutFree && layout != LayoutRow && layout != LayoutColumn) return;
  _layout = layout;
  _spacing = spacing > 0.0f ? spacing : 0.0f;
  UpdateLayout();
}

ZelMathVector2Df ZelVidContainer::Measure() const {
  if (_viewerWeak.IsAlive()) {
    float width = 0, height = 0;
    _viewer->GetGraphicSize(width, height);
    return ZelMathVector2Df(width, height);
  }
  float along = 0.0f, across = 0.0f, farX = 0.0f, farY = 0.0f;
  int shown = 0;
  // Measuring and placing call nothing that could change the list, so they
  // walk it in place.
  for (const Child& c : _children) {
    if (!c.weak.IsAlive()) continue;
    const ZelVidWidget* child = c.widget;
    if (!child->GetVisibleFlag()) continue;
    const ZelMathVector2Df d = child->GetDimension();
    ++shown;
    if (_layout == LayoutRow) {
      along += d.GetX();
      across = std::max(across, d.GetY());
    } else if (_layout == LayoutColumn) {
      along += d.GetY();
      across = std::max(across, d.GetX());
    } else {
      farX = std::max(farX, child->GetPosition().GetX() + d.GetX());
      farY = std::max(farY, child->GetPosition().GetY() + d.GetY());
    }
  }
  if (shown > 1) along += _spacing * static_cast<float>(shown - 1);
  if (_layout == LayoutRow) return ZelMathVector2Df(along, across);
  if (_layout == LayoutColumn) return ZelMathVector2Df(across, along);
  return ZelMathVector2Df(farX, farY);
}

void ZelVidContainer::PlaceChildren(const ZelMathVector2Df& dimension) {
  const ZelMathPoint2Df origin = GetOrigin();
  _placedAt = origin;
  _placedFor = dimension;
  _placed = true;
  float x = origin.GetX();
  float top = origin.GetY() + dimension.GetY();
  for (const Child& c : _children) {
    if (!c.weak.IsAlive()) continue;
    ZelVidWidget* child = c.widget;
    const ZelMathVector2Df d = child->GetDimension();
    if (_layout == LayoutFree) {
      PlaceFree(child, origin);
      continue;
    }
    if (!child->GetVisibleFlag()) {
      // Takes no room; lies where the next shown child starts.
      child->MoveTo(_layout == LayoutRow ? ZelMathPoint2Df(x, origin.GetY()) : ZelMathPoint2Df(origin.GetX(), top));
      continue;
    }
    if (_layout == LayoutRow) {
      child->MoveTo(ZelMathPoint2Df(x, origin.GetY()));
      x += d.GetX() + _spacing;
    } else {
      top -= d.GetY();
      child->MoveTo(ZelMathPoint2Df(origin.GetX(), top));
      top -= _spacing;
    }
  }
}

void ZelVidContainer::MoveTo(const ZelMathPoint2Df& origin) {
  ZelVidWidget::MoveTo(origin);
  // Whatever else decides where the children lie (the list, the layout, a
  // child's position, dimension or visibility) lays them out at once when it
  // changes, so children placed from this corner at this dimension already
  // lie where placing them again would put them. A father laying out its
  // children moves every one of them, and this keeps that from walking the
  // whole tree under each.
  if (_placed && SameBits(origin, _placedAt) && SameBits(GetDimension(), _placedFor)) return;
  PlaceChildren(GetDimension());
}

void ZelVidContainer::PlaceFree(ZelVidWidget* child, const ZelMathPoint2Df& origin) {
  child->MoveTo(
      ZelMathPoint2Df(origin.GetX() + child->GetPosition().GetX(), origin.GetY() + child->GetPosition().GetY()));
}

bool ZelVidContainer::PlaceChangedChild(ZelVidWidget* changed, const ZelMathVector2Df& dimension) {
  // Placed freely, a child lies at the corner plus its own position whatever
  // the others do; so while the corner stays where the children were placed
  // from, only the child that changed moves.
  if (!changed || _layout != LayoutFree || !_placed || !SameBits(GetOrigin(), _placedAt)) return false;
  for (const Child& c : _children) {
    if (c.widget != changed || !c.weak.IsAlive()) continue;
    PlaceFree(changed, _placedAt);
    _placedFor = dimension;
    return true;
  }
  return false;
}

void ZelVidContainer::UpdateLayout(ZelVidWidget* changed) {
  ZelKeepAlive self(this);
  const ZelMathVector2Df dimension = Measure();
  if (!PlaceChangedChild(changed, dimension)) PlaceChildren(dimension);
  if (dimension == GetDimension()) {
    // Only what lies inside moved: nothing above changes, but what lies under
    // the pointer may have.
    ZelHostToolkitPointer::Refresh();
  } else {
    SetMinimumDimension(dimension);
  }
  DispatchPlainEvent(ChildrenPlaced());
}

ZelSYPEvent* ZelVidContainer::ChildrenPlaced() {
  static ZelSYPEvent* const event =
      NewToolkitEvent("ChildrenPlaced", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

// ---------------------------------------------------------------- control

ZelImplementHostClass(ZelVidCtl, TypeOfClass_Implementation, ZelVidContainer, "ZelNull")

ZelVidCtl::ZelVidCtl(ZelCommand* parent, const ZelString& name) : ZelVidContainer(parent, name) {
  // Every control answers its introspection through the toolkit's adapter,
  // an extension made on the first question.
  static const bool introspectable = [] {
    ZelFillDictionary(ZelSYPIntrospectableAdapter::MetaObject(), ZelISYPIntrospectable::MetaObject(),
                      &ZelCreateBOA<ZelISYPIntrospectable, ZelSYPIntrospectableAdapter>);
    return true;
  }();
  (void)introspectable;
}

ZelVidCtl::~ZelVidCtl() = default;

void ZelVidCtl::SetEmbeddedWidget(ZelVidWidget* widget) {
  if (widget == _embedded.Get()) return;
  if (widget) widget->AddRef();
  _embedded.Reset(widget);
}

const char* ZelVidCtl::GetResourceFilename(int level) const {
  return ResourceFilenameOf(ZelVidCtl::MetaObject(), level);
}

void ZelVidCtl::SetCustomStyle(const ZelString& styleFile, const ZelString& styleName, const ZelString& variant) {
  _styleFile = styleFile;
  _styleName = styleName;
  _styleVariant = variant;
}

void ZelVidCtl::GetCustomStyle(ZelString& styleFile, ZelString& styleName, ZelString& variant) const {
  styleFile = _styleFile;
  styleName = _styleName;
  variant = _styleVariant;
}

// ---------------------------------------------------------------- viewer container

// The viewer keeps its widget container through an extension: extensions live
// exactly as long as their object, so the container goes with the viewer
// without the viewer knowing about widgets.
namespace {
const IID IID_ZelIHostViewerWidgets = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x43, 0x01}};
}

class ZelIHostViewerWidgets : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIHostViewerWidgets);

 public:
  // The container of the viewer extended, made on first request.
  virtual ZelVidContainer* GetContainer() = 0;
};

class ZelEHostViewerWidgets : public ZelIHostViewerWidgets {
  ZelDeclareClass(ZelEHostViewerWidgets);

 public:
  ZelEHostViewerWidgets() = default;
  ZelVidContainer* GetContainer() override {
    if (!_container) _container.Reset(new ZelVidContainer(nullptr, "ZelViewerWidgetContainer"));
    return _container.Get();
  }

 protected:
  ~ZelEHostViewerWidgets() override = default;

 private:
  ZelOmxSR<ZelVidContainer> _container;  // holds one reference
};

ZelImplementInterfaceFW(ZelIHostViewerWidgets, IID_ZelIHostViewerWidgets, "ZelHost")
ZelImplementHostClass(ZelEHostViewerWidgets, TypeOfClass_Extension, ZelIHostViewerWidgets, "ZelViewer")

ZelVidContainer* ZelGetViewerWidgetContainer(ZelViewer* viewer) {
  // A viewer that is going can no longer take an extension.
  if (!viewer || !ZelBaseUnknown_WR(viewer).IsAlive()) return nullptr;
  static const bool registered = [] {
    ZelFillDictionary(ZelEHostViewerWidgets::MetaObject(), ZelIHostViewerWidgets::MetaObject(),
                      &ZelCreateBOA<ZelIHostViewerWidgets, ZelEHostViewerWidgets>);
    return true;
  }();
  (void)registered;
  void* out = nullptr;
  if (FAILED(viewer->QueryInterface(IID_ZelIHostViewerWidgets, &out)) || !out) return nullptr;
  auto* widgets = static_cast<ZelIHostViewerWidgets*>(static_cast<ZelBaseUnknown*>(out));
  ZelVidContainer* container = widgets->GetContainer();
  widgets->Release();  // the reference went to the viewer, which stays
  if (!container->_viewerWeak.IsAlive()) {
    container->_viewer = viewer;
    container->_viewerWeak.Reset(viewer);
    container->UpdateLayout();  // it covers the viewer
  }
  return container;
}

ZelVidContainer* ZelViewer::GetWidgetContainer() { return ZelGetViewerWidgetContainer(this); }
