// Vid widgets, containers and controls, and the widget container of a viewer.
#include <utility>

#include "ZelHostToolkit.h"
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
  std::vector<HandlerEntry> handlers;
  handlers.swap(_handlers);
  for (HandlerEntry& entry : handlers)
    if (entry.handler) entry.handler->Release();
}

void ZelVidWidget::SetVisibleFlag(int visible) {
  const int flag = visible ? 1 : 0;
  if (flag == _visible) return;
  _visible = flag;
  // What reacts to the change may drop the last outside reference.
  ZelKeepAlive self(this);
  OnVisibleFlagChanged();
}

void ZelVidWidget::SetMinimumDimension(const ZelMathVector2Df& dimension) {
  if (dimension == _dimension) return;
  _dimension = dimension;
  DispatchPlainEvent(MinimumDimensionChanged());
}

void ZelVidWidget::DispatchPlainEvent(ZelSYPEvent* event) {
  if (!event) return;
  auto* args = new ZelSYPEventArgs(event);  // one reference, ours
  Dispatch(args);
  args->Release();
}

void ZelVidWidget::AddHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler, int handledEventsToo) {
  if (!event || !handler) return;
  for (const HandlerEntry& entry : _handlers)
    if (entry.event == event && entry.handler == handler) return;
  if (_dispatching == 0) CompactHandlers();
  handler->AddRef();
  _handlers.push_back(HandlerEntry{event, handler, handledEventsToo});
}

HRESULT ZelVidWidget::RemoveHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler) {
  for (HandlerEntry& entry : _handlers) {
    if (entry.event != event || entry.handler != handler || !handler) continue;
    // Marked, not erased: a dispatch may be walking the entries by position.
    entry.handler = nullptr;
    handler->Release();
    if (_dispatching == 0) CompactHandlers();
    return S_OK;
  }
  return E_INVALIDARG;
}

void ZelVidWidget::CompactHandlers() {
  std::erase_if(_handlers, [](const HandlerEntry& entry) { return entry.handler == nullptr; });
}

void ZelVidWidget::RunHandlers(ZelSYPEventArgs* args) {
  ZelSYPEvent* event = args->GetEvent();
  ++_dispatching;
  // Handlers added meanwhile sit past this bound and wait for the next
  // dispatch; removed ones are null and skipped.
  const std::size_t count = _handlers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied out: a handler may add others and move the vector.
    const HandlerEntry entry = _handlers[i];
    if (!entry.handler || entry.event != event) continue;
    if (args->IsConsumed() && !entry.handledEventsToo) continue;
    entry.handler->AddRef();
    entry.handler->Handle(this, args);
    entry.handler->Release();
  }
  if (--_dispatching == 0) CompactHandlers();
}

HRESULT ZelVidWidget::Dispatch(ZelSYPEventArgs* args) {
  if (!args) return E_INVALIDARG;
  ZelSYPEvent* event = args->GetEvent();
  if (!event || !args->GetMetaObject()->IsAKindOf(event->GetArgumentMetaClass())) return E_INVALIDARG;
  // The sender and the arguments stay whole until the last handler returned.
  ZelKeepAlive self(this);
  ZelKeepAlive keepArgs(args);
  args->_origin = this;
  args->_originWeak.Reset(this);
  RunHandlers(args);
  if (event->GetPropagation() == ZelSYPEvent::Bubble) {
    ZelVidWidget* level = ZelSysDynamicCast(ZelVidWidget, GetFather());
    if (level) level->AddRef();
    while (level) {
      level->RunHandlers(args);
      ZelVidWidget* above = ZelSysDynamicCast(ZelVidWidget, level->GetFather());
      if (above) above->AddRef();
      level->Release();
      level = above;
    }
  }
  return S_OK;
}

ZelSYPEventFactory* ZelVidWidget::GetEventFactory() {
  return ZelSYPEventFactory::_removed ? nullptr : &ZelSYPEventFactory::Instance();
}

// The toolkit's own events do not depend on the factory being handed out.
ZelSYPEvent* ZelVidWidget::MouseEnter() {
  static ZelSYPEvent* const event = ZelSYPEventFactory::Instance().NewEvent(
      "MouseEnter", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), ZelVidWidget::MetaObject());
  return event;
}
ZelSYPEvent* ZelVidWidget::MouseLeave() {
  static ZelSYPEvent* const event = ZelSYPEventFactory::Instance().NewEvent(
      "MouseLeave", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), ZelVidWidget::MetaObject());
  return event;
}
ZelSYPEvent* ZelVidWidget::MinimumDimensionChanged() {
  static ZelSYPEvent* const event = ZelSYPEventFactory::Instance().NewEvent(
      "MinimumDimensionChanged", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), ZelVidWidget::MetaObject());
  return event;
}

// ---------------------------------------------------------------- container

ZelImplementHostClass(ZelVidContainer, TypeOfClass_Implementation, ZelVidWidget, "ZelNull")

ZelVidContainer::ZelVidContainer(ZelCommand* parent, const ZelString& name) : ZelVidWidget(parent, name) {}

ZelVidContainer::~ZelVidContainer() {
  std::vector<Child> children;
  children.swap(_children);
  for (Child& child : children)
    if (child.owned) child.widget->Release();
}

void ZelVidContainer::SetChildrenLifeCyclePolicy(int policy) {
  if ((policy != ChildrenKnown && policy != ChildrenOwned) || policy == _policy) return;
  _policy = policy;
  std::vector<ZelVidWidget*> released;
  for (Child& child : _children) {
    if (policy == ChildrenOwned && !child.owned && child.weak.IsAlive()) {
      child.widget->AddRef();
      child.owned = true;
    } else if (policy == ChildrenKnown && child.owned) {
      child.owned = false;
      released.push_back(child.widget);
    }
  }
  // After the walk: a child that goes tells this container, which changes
  // the list.
  for (ZelVidWidget* widget : released) widget->Release();
}

HRESULT ZelVidContainer::AddChild(ZelVidWidget* child) {
  if (!child) return E_INVALIDARG;
  for (ZelCommand* above = this; above; above = above->GetFather())
    if (above == child) return E_INVALIDARG;
  std::erase_if(_children, [](const Child& c) { return !c.owned && !c.weak.IsAlive(); });
  for (const Child& c : _children)
    if (c.widget == child) return S_FALSE;
  // Held while it moves: its former container may own it.
  child->AddRef();
  ZelVidContainer* former = ZelSysDynamicCast(ZelVidContainer, child->GetFather());
  if (former && former != this) former->RemoveChild(child);
  const bool owned = _policy == ChildrenOwned;
  if (owned) child->AddRef();
  _children.push_back(Child{child, ZelBaseUnknown_WR(child), owned});
  child->SetFather(this);
  child->Release();
  return S_OK;
}

HRESULT ZelVidContainer::RemoveChild(ZelVidWidget* child) {
  for (auto it = _children.begin(); it != _children.end(); ++it) {
    if (it->widget != child || !it->weak.IsAlive()) continue;
    const bool owned = it->owned;
    _children.erase(it);
    if (child->GetFather() == this) child->SetFather(nullptr);
    if (owned) child->Release();
    return S_OK;
  }
  return E_INVALIDARG;
}

void ZelVidContainer::ForgetChild(ZelVidWidget* child) {
  std::erase_if(_children, [child](const Child& c) { return c.widget == child; });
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

// ---------------------------------------------------------------- control

ZelImplementHostClass(ZelVidCtl, TypeOfClass_Implementation, ZelVidContainer, "ZelNull")

ZelVidCtl::ZelVidCtl(ZelCommand* parent, const ZelString& name) : ZelVidContainer(parent, name) {}

ZelVidCtl::~ZelVidCtl() { SetEmbeddedWidget(nullptr); }

void ZelVidCtl::SetEmbeddedWidget(ZelVidWidget* widget) {
  if (widget == _embedded) return;
  if (widget) widget->AddRef();
  ZelVidWidget* former = _embedded;
  _embedded = widget;
  if (former) former->Release();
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
    if (!_container) _container = new ZelVidContainer(nullptr, "ZelViewerWidgetContainer");
    return _container;
  }

 protected:
  ~ZelEHostViewerWidgets() override {
    if (_container) _container->Release();
  }

 private:
  ZelVidContainer* _container = nullptr;  // holds one reference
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
  }
  return container;
}

ZelVidContainer* ZelViewer::GetWidgetContainer() { return ZelGetViewerWidgetContainer(this); }
