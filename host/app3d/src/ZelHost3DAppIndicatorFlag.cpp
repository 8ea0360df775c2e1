/*
 * Shows a flag over the 3D view, keeps it at a fixed pixel offset from a 3D anchor, and reports
 * mouse activity to the command that owns it. Placement stores the anchor and the offset; a
 * viewpoint change projects the anchor again, moves the flag and recomputes both ends of its line.
 * Mouse-over, click and double-click all reach the owner through Notify. Widgets placed in the
 * frame go through SetHeldWidget, and UpdateHolders derives each holder's visibility from the held
 * widgets and the group state. The frame's parts are looked up by name at each use, and the code
 * copes with a missing one.
 */
#include "ZelHost3DAppIndicatorFlag.h"

#include <algorithm>

#include "ZelHostSYPClassRegistry.h"
#include "ZelHostVidCtlButton.h"
#include "ZelHostVidCtlMenuItem.h"
#include "ZelHostVidGPTexturedWidget.h"
#include "ZelHostVisualization.h"

ZelImplementHostClass(Zel3DAppIndicatorFlag, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

namespace {
// The icon's background until a caller sets another.
constexpr ZelVidColor kIconBackground(223, 227, 234);

// The widget container of the current window's viewer, or null.
ZelVidContainer* CurrentViewerContainer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? ZelGetViewerWidgetContainer(window->GetViewer()) : nullptr;
}
}  // namespace

Zel3DAppIndicatorFlag::Zel3DAppIndicatorFlag(ZelCommand* father, const ZelString& name)
    : ZelVidCtl(father, name),
      _iconBackground(kIconBackground),
      _activate(new ZelNotification),
      _doubleClick(new ZelNotification),
      _mouseOverNotification(new ZelNotification) {
  // A father that is a container gives the flag no owner here, so Notify then has nobody to tell.
  // Any other father becomes the owner, and the flag goes into the current viewer's container;
  // without a current window it is made outside any container.
  if (!ZelSysDynamicCast(ZelVidContainer, father)) {
    if (father) {
      _owner.Reset(father);
      _ownerCommand = father;
    }
    if (ZelVidContainer* container = CurrentViewerContainer()) container->AddChild(this);
  }
  SetTemplateName("Default");
  SetCustomStyle("Zel3DAppIndicatorFlag.sypstyle", "Default", "");
  ZelISYPIntrospectable_var introspectable(this);
  // The template name and style are chosen before this load, and named parts such as PanRect are
  // looked up only after it.
  ZelSYP::LoadResources(introspectable);
  // Added before any other handler, so that the mouse-over state is up to
  // date when the others run.
  ZelOmxSR<ZelSYPEventHandler> enter(ZelSYPMakeHandler(this, &Zel3DAppIndicatorFlag::_OnMouseEnter));
  AddHandler(MouseEnter(), enter.Get(), 0);
  ZelOmxSR<ZelSYPEventHandler> leave(ZelSYPMakeHandler(this, &Zel3DAppIndicatorFlag::_OnMouseLeave));
  AddHandler(MouseLeave(), leave.Get(), 0);
  if (auto* frame = ZelSysDynamicCast(ZelVidCtlButton, RetrieveSypNamedObject("PanRect"))) {
    ZelOmxSR<ZelSYPEventHandler> click(ZelSYPMakeHandler(this, &Zel3DAppIndicatorFlag::_OnFrameClick));
    frame->AddHandler(ZelVidCtlButton::Click(), click.Get(), 0);
  }
  // This class's own colour: a derived class is not made yet.
  Zel3DAppIndicatorFlag::SetIconBackgroundColor(kIconBackground);
}

Zel3DAppIndicatorFlag::~Zel3DAppIndicatorFlag() = default;

// The qualified call goes straight to ZelCommand's behaviour.
void Zel3DAppIndicatorFlag::RequestDelayedDestruction() { ZelCommand::RequestDelayedDestruction(); }

const char* Zel3DAppIndicatorFlag::GetResourceFilename(int level) const {
  // Each class in the chain takes one level: 0 is this class's own file, 1 becomes the base's
  // level 0, 2 its level 1. A negative level gives null.
  if (level > 0) return ZelVidCtl::GetResourceFilename(level - 1);
  return level == 0 ? "Zel3DAppIndicatorFlag" : nullptr;
}

// The raw pointer is handed out only while the weak reference says the owner is alive, so the two
// must always be set together.
ZelCommand* Zel3DAppIndicatorFlag::GetOwner() const { return _owner.IsAlive() ? _ownerCommand : nullptr; }

// ---------------------------------------------------------------- icon

void Zel3DAppIndicatorFlag::SetIcon(const ZelUnicodeString& name) {
  _icon = name;
  if (auto* square = ZelSysDynamicCast(ZelVidGPTexturedWidget, RetrieveSypNamedObject("IconSquare"))) {
    square->SetTexture(name);
    // The icon keeps its size whatever the image's.
    square->SetSize(ZelMathVector2Df(16, 16));
  }
  // The icon may have changed size, so the flag is laid out again.
  UpdateComputedMinimumDimension();
}

void Zel3DAppIndicatorFlag::SetIconBackgroundColor(const ZelVidColor& color) {
  _iconBackground = color;
  if (auto* square = ZelSysDynamicCast(ZelVidGP, RetrieveSypNamedObject("IconSquare"))) square->SetColor(color);
}

void Zel3DAppIndicatorFlag::ResetIconBackgroundColor() { SetIconBackgroundColor(kIconBackground); }

// ---------------------------------------------------------------- placement

bool Zel3DAppIndicatorFlag::_ProjectAnchor(ZelMathPoint2Df& pixel) {
  // On failure pixel is left untouched; _AttachLine and the placement methods rely on the result
  // before using it.
  ZelViewer* viewer = _anchored ? GetViewer() : nullptr;
  if (!viewer) return false;
  float width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  const ZelSupport& support = viewer->GetSupport();
  ZelMathPoint2D at;
  viewer->GetMain3DViewpoint()->ComputeModelToPixel(ZelMathPoint(_anchor), at, width, height,
                                                    support.GetHorizontalDpi(), support.GetVerticalDpi());
  pixel = ZelMathPoint2Df(at);
  return true;
}

void Zel3DAppIndicatorFlag::SetAnchorAndConnectionPoint(const ZelMathPointf& anchor,
                                                        const ZelMathPoint2Df& connection) {
  ZelKeepAlive self(this);
  _anchor = anchor;
  _connection = connection;
  _anchored = true;
  _placed = true;
  _FollowViewpoint();
  ZelMathPoint2Df pixel;
  // The offset is in pixels: an anchor projected at (300, 200) with a connection of (40, -25) puts
  // the flag at (340, 175). Without a viewer the flag stays where it is, but the anchor and offset
  // are kept.
  if (_ProjectAnchor(pixel))
    SetPosition(ZelMathPoint2Df(pixel.GetX() + connection.GetX(), pixel.GetY() + connection.GetY()));
  ConnectToFrame();
}

void Zel3DAppIndicatorFlag::_FollowViewpoint() {
  // Subscribes once only. The state stays false when there is no viewer or the subscription gives
  // 0, so the next SetAnchorAndConnectionPoint tries again.
  if (_followsViewpoint) return;
  ZelViewer* viewer = GetViewer();
  if (!viewer) return;
  _followsViewpoint = AddCallback(viewer->GetMain3DViewpoint(), ZelViewpoint::VIEWPOINT_MODIFIED(),
                                  &Zel3DAppIndicatorFlag::_OnViewpointModified, nullptr) != 0;
}

void Zel3DAppIndicatorFlag::_OnViewpointModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                 ZelCallback) {
  ZelMathPoint2Df pixel;
  if (!_ProjectAnchor(pixel)) return;
  // The offset stays constant in pixels, so zooming or turning the view moves the flag with its
  // anchor without changing their distance on screen.
  SetPosition(ZelMathPoint2Df(pixel.GetX() + _connection.GetX(), pixel.GetY() + _connection.GetY()));
  _AttachLine();
}

unsigned char Zel3DAppIndicatorFlag::GetAnchorAndConnectionPoint(ZelMathPointf& anchor,
                                                                 ZelMathPoint2Df& connection) const {
  if (!_anchored) return 0;
  anchor = _anchor;
  connection = _connection;
  return 1;
}

void Zel3DAppIndicatorFlag::SetPositionOnScreen(const ZelMathPoint2Df& position) {
  ZelKeepAlive self(this);
  _placed = true;
  ZelMathPoint2Df pixel;
  // The reverse of SetAnchorAndConnectionPoint: a position of (340, 175) with the anchor at (300,
  // 200) gives an offset of (40, -25), which later viewpoint changes then keep.
  if (_ProjectAnchor(pixel))
    _connection = ZelMathPoint2Df(position.GetX() - pixel.GetX(), position.GetY() - pixel.GetY());
  SetPosition(position);
  ConnectToFrame();
}

unsigned char Zel3DAppIndicatorFlag::GetPositionOnScreen(ZelMathPoint2Df& position) const {
  if (!_placed) return 0;
  position = GetOrigin();
  return 1;
}

void Zel3DAppIndicatorFlag::ConnectToFrame() {
  // Counts explicit requests only; viewpoint changes call _AttachLine directly.
  ++_connectCalls;
  _AttachLine();
}

void Zel3DAppIndicatorFlag::_AttachLine() {
  auto* frame = ZelSysDynamicCast(ZelVidWidget, RetrieveSypNamedObject("PanRect"));
  const ZelMathPoint2Df corner = frame ? frame->GetOrigin() : GetOrigin();
  const ZelMathVector2Df size = frame ? frame->GetDimension() : GetDimension();
  ZelMathPoint2Df pixel = corner;
  if (!_ProjectAnchor(pixel)) pixel = corner;
  // With the frame's corner at (340, 175), a size of 100 by 30 and the anchor at (300, 200), the
  // frame end is (340, 200): x is clamped, y is already inside. Without a projected anchor both
  // ends fall on the corner.
  _attachmentOn3D = pixel;
  // The point of the frame nearest to the anchor's pixel.
  _attachmentOnFrame = ZelMathPoint2Df(std::clamp(pixel.GetX(), corner.GetX(), corner.GetX() + size.GetX()),
                                       std::clamp(pixel.GetY(), corner.GetY(), corner.GetY() + size.GetY()));
}

void Zel3DAppIndicatorFlag::UpdateComputedMinimumDimension() {
  // Lays the flag out again: its dimension is its frame's.
  SetLayout(GetLayout(), GetSpacing());
}

// ---------------------------------------------------------------- mouse

bool Zel3DAppIndicatorFlag::_IsOverFrame(const ZelVidMouseEventArgs* args) {
  auto* frame = ZelSysDynamicCast(ZelVidWidget, RetrieveSypNamedObject("PanRect"));
  if (!frame || !args || !frame->GetVisibleFlag() || !GetVisibleFlag()) return false;
  // A frame that another widget covers there, or that the pointer left for
  // no widget at all, is not under it, whatever the pixel of the report.
  if (!frame->IsUnderPointer()) return false;
  const ZelMathPoint2Df p = args->GetMousePosition(frame);
  const ZelMathVector2Df d = frame->GetDimension();
  return p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() <= d.GetX() && p.GetY() <= d.GetY();
}

void Zel3DAppIndicatorFlag::_OnMouseEnter(ZelBaseUnknown*, ZelVidMouseEventArgs* args) {
  if (_IsOverFrame(args)) SetMouseOver(1);
}

void Zel3DAppIndicatorFlag::_OnMouseLeave(ZelBaseUnknown*, ZelVidMouseEventArgs* args) {
  // A leave event that still finds the pointer over the frame is ignored; one without arguments
  // counts as having left.
  if (!_IsOverFrame(args)) SetMouseOver(0);
}

void Zel3DAppIndicatorFlag::SetMouseOver(const unsigned char& over) {
  const unsigned char state = over ? 1 : 0;
  // Only a real change goes further, and only entering is notified. The state is stored first, so
  // the owner reads the new value while handling it.
  if (state == _mouseOver) return;
  _mouseOver = state;
  if (state) Notify(_mouseOverNotification.Get());
}

void Zel3DAppIndicatorFlag::_OnFrameClick(ZelBaseUnknown*, ZelSYPEventArgs*) { OnRelease(); }

void Zel3DAppIndicatorFlag::OnRelease() { Notify(_activate.Get()); }

void Zel3DAppIndicatorFlag::OnDoubleClick() { Notify(_doubleClick.Get()); }

void Zel3DAppIndicatorFlag::Notify(ZelNotification* notification) {
  ZelCommand* owner = GetOwner();
  if (!owner) return;
  // The owner may release the flag while it handles the notification.
  ZelKeepAlive self(this);
  ZelKeepAlive keepOwner(owner);
  owner->AnalyseNotification(this, notification);
}

unsigned char Zel3DAppIndicatorFlag::IsTransparencyRequested() { return _alpha < 255 ? 1 : 0; }

// ---------------------------------------------------------------- grouping

void Zel3DAppIndicatorFlag::OnGroup() { _grouped = 1; }

void Zel3DAppIndicatorFlag::OnUngroup() {
  _grouped = 0;
  // Clearing the collapse as well lets content hidden by a collapsed group show again.
  _groupCollapsed = 0;
  UpdateHolders();
}

void Zel3DAppIndicatorFlag::OnCollapseGroup(ZelBaseUnknown*, ZelSYPEventArgs*) {
  // A flag outside a group cannot be collapsed.
  if (!_grouped) return;
  _groupCollapsed = 1;
  UpdateHolders();
}

void Zel3DAppIndicatorFlag::OnExpandGroup(ZelBaseUnknown*, ZelSYPEventArgs*) {
  _groupCollapsed = 0;
  UpdateHolders();
}

// ---------------------------------------------------------------- contextual menu

void Zel3DAppIndicatorFlag::AddItemToContextualMenu(ZelVidCtlMenuItem* item) {
  if (!item) return;
  for (const auto& held : _menu)
    if (held.Get() == item) return;
  // The smart pointer takes over a reference without adding one, so the menu's own is added first.
  item->AddRef();
  _menu.emplace_back(item);
}

void Zel3DAppIndicatorFlag::RemoveItemsFromContextualMenu(ZelListValZelString& names) {
  std::vector<ZelOmxSR<ZelVidCtlMenuItem>> kept;
  std::vector<ZelOmxSR<ZelVidCtlMenuItem>> removed;
  for (auto& held : _menu) {
    bool named = false;
    // The name list is counted from 1.
    for (int i = 1; i <= names.Size() && !named; ++i) named = names[i] == held->GetName();
    (named ? removed : kept).push_back(std::move(held));
  }
  // The menu is whole again before the removed items are released.
  _menu.swap(kept);
}

void Zel3DAppIndicatorFlag::EmptyContextualMenu() {
  std::vector<ZelOmxSR<ZelVidCtlMenuItem>> removed;
  // The menu is already empty when the items are released at the end of the scope.
  removed.swap(_menu);
}

std::vector<ZelVidCtlMenuItem*> Zel3DAppIndicatorFlag::GetContextualMenuItems() const {
  std::vector<ZelVidCtlMenuItem*> items;
  // The pointers carry no reference of their own.
  for (const auto& held : _menu) items.push_back(held.Get());
  return items;
}

// ---------------------------------------------------------------- frame widgets

void Zel3DAppIndicatorFlag::SetHeldWidget(ZelOmxSR<ZelVidWidget>& held, const char* holderName, ZelVidWidget* widget) {
  if (widget == held.Get()) return;
  ZelKeepAlive self(this);
  auto* holder = ZelSysDynamicCast(ZelVidContainer, RetrieveSypNamedObject(holderName));
  // The old widget is taken out only if the holder is still its father; it may have been moved
  // elsewhere since.
  if (ZelVidWidget* old = held.Get())
    if (holder && old->GetFather() == holder) holder->RemoveChild(old);
  if (widget) {
    widget->AddRef();
    if (holder) holder->AddChild(widget);
  }
  // Must come before UpdateHolders, which reads the held widgets to decide what is shown.
  held.Reset(widget);
  UpdateHolders();
  UpdateComputedMinimumDimension();
}

void Zel3DAppIndicatorFlag::UpdateHolders() {
  // A holder shows only when it has a widget. Content also needs an uncollapsed group, and the
  // expander needs IsExpanderOpen, which derived classes answer. A collapsed group therefore hides
  // the content but leaves the bar visible.
  const struct {
    const char* name;
    bool shown;
  } holders[] = {{"ContentHolder", _content.Get() && !_groupCollapsed},
                 {"BarHolder", _bar.Get() != nullptr},
                 {"ExpanderHolder", _expander.Get() && IsExpanderOpen()}};
  for (const auto& h : holders)
    if (auto* holder = ZelSysDynamicCast(ZelVidWidget, RetrieveSypNamedObject(h.name)))
      holder->SetVisibleFlag(h.shown ? 1 : 0);
}
