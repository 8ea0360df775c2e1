// The flag layout of a viewer: reads the flags and the balloons' bars of the
// viewer's widget container, solves (ZelAsmFlagLayoutSolver.cpp) and moves
// each flag's connection point. See ZelAsmFlagLayout.h.
#include "ZelAsmFlagLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZelAsmClassQuestions.h"
#include "ZelAsmIndicatorFlag.h"
#include "ZelAsmLoadTable.h"
#include "ZelHost3DAppIndicatorFlag.h"
#include "ZelHostBarView.h"
#include "ZelHostCommands.h"
#include "ZelHostMath.h"
#include "ZelHostToolkit.h"
#include "ZelHostVisualization.h"

// The layout of one viewer: a command, so that it can hear the viewer's
// viewpoint and ask the application for a deferred pass.
class ZelAsmFlagLayout_l : public ZelCommand {
  ZelDeclareClass(ZelAsmFlagLayout_l);

 public:
  explicit ZelAsmFlagLayout_l(ZelViewer* viewer);
  bool IsFor(ZelViewer* viewer) const;
  bool ViewerGone() const;
  // Starts hearing the viewer's widget container.
  void Start();
  // Places the flags now.
  void Pass();
  // Gives every flag it moved its own connection point back, and stops
  // hearing the viewpoint.
  void Stop();

 protected:
  ~ZelAsmFlagLayout_l() override;

 private:
  struct Known {
    ZelBaseUnknown_WR flag;
    Zel3DAppIndicatorFlag* raw = nullptr;  // called through only while flag gives it
    ZelMathPoint2Df own;                   // the connection point its own rules gave
    ZelMathPoint2Df written;               // the one the layout gave last
    bool placed = false;                   // written holds the layout's
    int previous = -1;
    int left = -1;  // the candidate left at the last pass
  };
  Known& _Entry(Zel3DAppIndicatorFlag* flag);
  void _OnViewpointModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback);
  // A flag's size or mouse-over changed (expanded under the mouse, a new
  // text), or the viewer's widget container placed its children again.
  void _OnFlagChanged(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  void _Schedule();
  // The placements of a pass whose input (the flags, where they want to be,
  // the bars, the viewer's size: all but their history) was seen at one of
  // the last kMemories passes, as they were then; false when none was.
  bool _Recall(const std::vector<const void*>& who, const std::vector<ZelAsmFlagLayout::Label>& labels,
               const std::vector<ZelAsmFlagLayout::Rect>& bars, float width, float height,
               std::vector<ZelAsmFlagLayout::Placement>& placements);
  void _Remember(std::vector<const void*> who, const std::vector<ZelAsmFlagLayout::Label>& labels,
                 std::vector<ZelAsmFlagLayout::Rect> bars, float width, float height,
                 const std::vector<ZelAsmFlagLayout::Placement>& placements);
  static void _OnDeferred(ZelCommand* command, int id, ZelBaseUnknown* clientData);

  ZelBaseUnknown_WR _viewer;
  ZelBaseUnknown_WR _viewpoint;
  ZelViewer* _rawViewer;  // compared only, never called through without _viewer
  ZelCallback _viewpointCB = 0;
  ZelBaseUnknown_WR _container;                    // the viewer's widget container
  ZelOmxSR<ZelSYPEventHandler> _containerHandler;  // added to it, one reference
  int _deferred = 0;
  bool _stopped = false;
  bool _passing = false;  // placing: its own moves are not news
  std::vector<Known> _known;
  // What the last passes placed, the latest last: turning the camera away
  // and back to where it was gives the placements it had, whatever the
  // flags went through in between.
  static constexpr std::size_t kMemories = 8;
  struct Memory {
    std::vector<const void*> who;  // the flags, compared only
    std::vector<ZelAsmFlagLayout::Label> labels;
    std::vector<ZelAsmFlagLayout::Rect> bars;
    float width = 0, height = 0;
    std::vector<ZelAsmFlagLayout::Placement> placements;
  };
  std::vector<Memory> _memories;
};

ZelAsmImplementClass(ZelAsmFlagLayout_l, TypeOfClass_Implementation, ZelCommand, "ZelNull")

namespace {

// The layouts turned on, one reference each.
std::vector<ZelOmxSR<ZelAsmFlagLayout_l>>& Layouts() {
  static std::vector<ZelOmxSR<ZelAsmFlagLayout_l>> layouts;
  return layouts;
}

struct Priority {
  ZelBaseUnknown_WR flag;
  void* raw;
  int value;
};
std::vector<Priority>& Priorities() {
  static std::vector<Priority> priorities;
  return priorities;
}

// Drops the layouts of viewers that went, and the priorities of flags that went.
void Prune() {
  auto& layouts = Layouts();
  for (std::size_t i = layouts.size(); i-- > 0;)
    if (layouts[i]->ViewerGone()) {
      ZelOmxSR<ZelAsmFlagLayout_l> gone(std::move(layouts[i]));
      layouts.erase(layouts.begin() + static_cast<std::ptrdiff_t>(i));
      gone->Stop();
    }
  auto& priorities = Priorities();
  for (std::size_t i = priorities.size(); i-- > 0;)
    if (!priorities[i].flag.IsAlive()) priorities.erase(priorities.begin() + static_cast<std::ptrdiff_t>(i));
}

ZelAsmFlagLayout_l* LayoutOf(ZelViewer* viewer) {
  for (auto& layout : Layouts())
    if (layout->IsFor(viewer)) return layout.Get();
  return nullptr;
}

int PriorityOf(void* flag) {
  for (const Priority& p : Priorities())
    if (p.raw == flag && p.flag.IsAlive()) return p.value;
  return 0;
}

bool Same(const ZelMathPoint2Df& a, const ZelMathPoint2Df& b) {
  return std::fabs(a.GetX() - b.GetX()) < 0.01f && std::fabs(a.GetY() - b.GetY()) < 0.01f;
}

}  // namespace

ZelAsmFlagLayout_l::ZelAsmFlagLayout_l(ZelViewer* viewer) : _viewer(viewer), _rawViewer(viewer) {
  if (Zel3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr) {
    _viewpointCB =
        AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(), &ZelAsmFlagLayout_l::_OnViewpointModified, nullptr);
    if (_viewpointCB) _viewpoint.Reset(viewpoint);
  }
}

ZelAsmFlagLayout_l::~ZelAsmFlagLayout_l() { Stop(); }

bool ZelAsmFlagLayout_l::IsFor(ZelViewer* viewer) const { return viewer == _rawViewer && _viewer.IsAlive(); }
bool ZelAsmFlagLayout_l::ViewerGone() const { return !_viewer.IsAlive(); }

void ZelAsmFlagLayout_l::Start() {
  // Whatever changes what lies over the viewer (a flag made, shown, hidden,
  // moved by its own rules as its anchor moves with the model, a balloon's
  // bar shown or moved) makes the container place its children again: the
  // layout hears that, not the flags' or the balloons' classes, so neither
  // of those knows the layout and no cycle runs between them.
  ZelOmxSR<ZelBaseUnknown> viewerAlive(_viewer.GetComponent());
  auto* viewer = ZelSysDynamicCast(ZelViewer, viewerAlive.Get());
  ZelVidContainer* container = viewer ? viewer->GetWidgetContainer() : nullptr;
  if (!container) return;
  _containerHandler.Reset(ZelSYPMakeHandler(this, &ZelAsmFlagLayout_l::_OnFlagChanged));
  if (!_containerHandler) return;
  container->AddHandler(ZelVidContainer::ChildrenPlaced(), _containerHandler.Get(), 0);
  _container.Reset(container);
}

void ZelAsmFlagLayout_l::Stop() {
  _stopped = true;
  if (_deferred) {
    ZelApplication::MainApplication()->RemoveSubscribe(ZelApplication::DeferredCall, _deferred, this);
    _deferred = 0;
  }
  if (_viewpointCB) {
    ZelOmxSR<ZelBaseUnknown> viewpoint(_viewpoint.GetComponent());
    if (auto* publisher = ZelSysDynamicCast(ZelViewpoint, viewpoint.Get())) RemoveCallback(publisher, _viewpointCB);
    _viewpointCB = 0;
    _viewpoint.Reset(nullptr);
  }
  if (_containerHandler) {
    ZelOmxSR<ZelBaseUnknown> alive(_container.GetComponent());
    if (auto* container = ZelSysDynamicCast(ZelVidContainer, alive.Get()))
      container->RemoveHandler(ZelVidContainer::ChildrenPlaced(), _containerHandler.Get());
    _containerHandler.Reset(nullptr);
    _container.Reset(nullptr);
  }
  // Each flag the layout moved and that still stands where it was put gets
  // its own place back; one its own rules moved since keeps theirs.
  std::vector<Known> known = std::move(_known);
  _known.clear();
  for (Known& k : known) {
    ZelOmxSR<ZelBaseUnknown> alive(k.flag.GetComponent());
    if (!alive || !k.placed) continue;
    ZelMathPointf anchor;
    ZelMathPoint2Df connection;
    if (k.raw->GetAnchorAndConnectionPoint(anchor, connection) && Same(connection, k.written))
      k.raw->SetAnchorAndConnectionPoint(anchor, k.own);
  }
}

ZelAsmFlagLayout_l::Known& ZelAsmFlagLayout_l::_Entry(Zel3DAppIndicatorFlag* flag) {
  for (Known& k : _known)
    if (k.raw == flag && k.flag.IsAlive()) return k;
  Known k;
  k.flag.Reset(flag);
  k.raw = flag;
  _known.push_back(std::move(k));
  // The handlers hold the layout weakly and stay with the flag: once the
  // layout is off, they do nothing.
  for (ZelSYPEvent* event :
       {ZelVidWidget::MinimumDimensionChanged(), ZelVidWidget::MouseEnter(), ZelVidWidget::MouseLeave()})
    if (ZelOmxSR<ZelSYPEventHandler> handler{ZelSYPMakeHandler(this, &ZelAsmFlagLayout_l::_OnFlagChanged)})
      flag->AddHandler(event, handler.Get(), 0);
  return _known.back();
}

void ZelAsmFlagLayout_l::_OnViewpointModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                              ZelCallback) {
  // After the camera change has been heard by everyone: the flags that
  // anchor themselves anew do it in their own handlers of the same change.
  _Schedule();
}

void ZelAsmFlagLayout_l::_OnFlagChanged(ZelBaseUnknown*, ZelSYPEventArgs*) {
  if (!_stopped && !_passing) _Schedule();
}

void ZelAsmFlagLayout_l::_Schedule() {
  if (_deferred || _stopped) return;
  ZelApplication::MainApplication()->Subscribe(ZelApplication::DeferredCall, this, nullptr,
                                               &ZelAsmFlagLayout_l::_OnDeferred, _deferred);
}

void ZelAsmFlagLayout_l::_OnDeferred(ZelCommand* command, int, ZelBaseUnknown*) {
  auto* layout = dynamic_cast<ZelAsmFlagLayout_l*>(command);
  if (!layout) return;
  layout->_deferred = 0;
  layout->Pass();
}

void ZelAsmFlagLayout_l::Pass() {
  ZelOmxSR<ZelBaseUnknown> viewerAlive(_viewer.GetComponent());
  auto* viewer = ZelSysDynamicCast(ZelViewer, viewerAlive.Get());
  if (!viewer) return;
  ZelKeepAlive self(this);
  struct Passing {
    bool& flag;
    ~Passing() { flag = false; }
  } passing{_passing};
  _passing = true;
  float width = 0, height = 0;
  viewer->GetGraphicSize(width, height);
  // Forget the flags that went.
  for (std::size_t i = _known.size(); i-- > 0;)
    if (!_known[i].flag.IsAlive()) _known.erase(_known.begin() + static_cast<std::ptrdiff_t>(i));

  struct Item {
    Zel3DAppIndicatorFlag* flag;
    ZelMathPointf anchor;
    ZelMathPoint2Df connection;
    float offsetX, offsetY;  // from the connection point's pixel to the rectangle's corner
    bool anchored;
  };
  std::vector<Item> items;
  std::vector<ZelAsmFlagLayout::Label> labels;
  std::vector<ZelAsmFlagLayout::Rect> bars;
  std::vector<ZelOmxSR<ZelVidWidget>> held;  // the widgets read, alive for the pass
  for (ZelVidWidget* child : viewer->GetWidgetContainer()->GetChildren()) {
    if (!child->GetVisibleFlag()) continue;
    held.push_back(ZelOmxRetain(child));
    if (auto* bar = ZelSysDynamicCast(ZelBarView, child)) {
      const ZelMathPoint2Df o = bar->GetOrigin();
      const ZelMathVector2Df d = bar->GetDimension();
      if (d.GetX() > 0 && d.GetY() > 0) bars.push_back({o.GetX(), o.GetY(), o.GetX() + d.GetX(), o.GetY() + d.GetY()});
      continue;
    }
    auto* flag = ZelSysDynamicCast(Zel3DAppIndicatorFlag, child);
    if (!flag) continue;
    auto* frame = ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect"));
    if (!frame || !frame->GetVisibleFlag()) continue;
    Item item{flag, {}, {}, 0, 0, false};
    item.anchored = flag->GetAnchorAndConnectionPoint(item.anchor, item.connection) != 0;
    const ZelMathPoint2Df fo = frame->GetOrigin();
    const ZelMathVector2Df fd = frame->GetDimension();
    ZelAsmFlagLayout::Label label;
    label.width = fd.GetX() + 2 * ZelAsmFlagLayout::kFrameBorder;
    label.height = fd.GetY() + 2 * ZelAsmFlagLayout::kFrameBorder;
    label.priority = PriorityOf(flag);
    const float cornerX = fo.GetX() - ZelAsmFlagLayout::kFrameBorder,
                cornerY = fo.GetY() - ZelAsmFlagLayout::kFrameBorder;
    if (!item.anchored) {
      // Placed at a pixel, without a line: it stays, an obstacle.
      label.anchorX = cornerX;
      label.anchorY = cornerY;
      label.fixed = true;
      labels.push_back(label);
      items.push_back(item);
      continue;
    }
    const ZelMathPoint2Df& a = flag->GetAttachmentOn3D();
    label.anchorX = a.GetX();
    label.anchorY = a.GetY();
    item.offsetX = cornerX - (a.GetX() + item.connection.GetX());
    item.offsetY = cornerY - (a.GetY() + item.connection.GetY());
    Known& k = _Entry(flag);
    if (!k.placed || !Same(item.connection, k.written)) {
      // The flag's own rules placed it (anew): that is its own place. A flag
      // that keeps its line's length from the place it has (the path flags)
      // comes back with the length the layout gave it: it gets the length
      // of its own place back. Any other length is the flag's (or its
      // owner's) new choice, and stands.
      ZelMathPoint2Df own = item.connection;
      if (k.placed) {
        const float ownLength = std::hypot(k.own.GetX(), k.own.GetY());
        const float length = std::hypot(own.GetX(), own.GetY());
        const float writtenLength = std::hypot(k.written.GetX(), k.written.GetY());
        if (length > 0 && ownLength > 0 && std::fabs(length - writtenLength) < 0.01f)
          own = ZelMathPoint2Df(own.GetX() * ownLength / length, own.GetY() * ownLength / length);
        k.previous = -1;
        k.left = -1;
      }
      k.own = own;
      k.placed = false;
    }
    // The flag under the mouse stays where it is, and nothing covers it.
    const ZelMathPoint2Df& at = flag->GetMouseOver() ? item.connection : k.own;
    label.fixed = flag->GetMouseOver() != 0;
    label.ownX = at.GetX() + item.offsetX;
    label.ownY = at.GetY() + item.offsetY;
    label.previous = label.fixed ? -1 : k.previous;
    label.left = label.fixed ? -1 : k.left;
    labels.push_back(label);
    items.push_back(item);
  }
  std::vector<ZelAsmFlagLayout::Placement> placements;
  std::vector<const void*> who;
  who.reserve(items.size());
  for (const Item& item : items) who.push_back(item.flag);
  if (!_Recall(who, labels, bars, width, height, placements)) {
    ZelAsmFlagLayout::Solve(labels, bars, width, height, placements);
    _Remember(std::move(who), labels, std::move(bars), width, height, placements);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (!item.anchored || labels[i].fixed) continue;
    Known& k = _Entry(item.flag);
    k.left = k.previous >= 0 && k.previous != placements[i].candidate ? k.previous : -1;
    k.previous = placements[i].candidate;
    const ZelMathPoint2Df connection(placements[i].x - item.offsetX, placements[i].y - item.offsetY);
    if (!Same(connection, item.connection)) item.flag->SetAnchorAndConnectionPoint(item.anchor, connection);
    k.written = connection;
    k.placed = true;
  }
}

namespace {

bool SameInput(const ZelAsmFlagLayout::Label& a, const ZelAsmFlagLayout::Label& b) {
  return a.anchorX == b.anchorX && a.anchorY == b.anchorY && a.width == b.width && a.height == b.height &&
         a.ownX == b.ownX && a.ownY == b.ownY && a.priority == b.priority && a.fixed == b.fixed;
}

bool SameRect(const ZelAsmFlagLayout::Rect& a, const ZelAsmFlagLayout::Rect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

bool ZelAsmFlagLayout_l::_Recall(const std::vector<const void*>& who,
                                 const std::vector<ZelAsmFlagLayout::Label>& labels,
                                 const std::vector<ZelAsmFlagLayout::Rect>& bars, float width, float height,
                                 std::vector<ZelAsmFlagLayout::Placement>& placements) {
  for (std::size_t m = _memories.size(); m-- > 0;) {
    const Memory& memory = _memories[m];
    if (memory.who != who || memory.width != width || memory.height != height ||
        !std::equal(labels.begin(), labels.end(), memory.labels.begin(), memory.labels.end(), SameInput) ||
        !std::equal(bars.begin(), bars.end(), memory.bars.begin(), memory.bars.end(), SameRect))
      continue;
    placements = memory.placements;
    // The latest again: it stays while others come and go.
    std::rotate(_memories.begin() + static_cast<std::ptrdiff_t>(m),
                _memories.begin() + static_cast<std::ptrdiff_t>(m) + 1, _memories.end());
    return true;
  }
  return false;
}

void ZelAsmFlagLayout_l::_Remember(std::vector<const void*> who, const std::vector<ZelAsmFlagLayout::Label>& labels,
                                   std::vector<ZelAsmFlagLayout::Rect> bars, float width, float height,
                                   const std::vector<ZelAsmFlagLayout::Placement>& placements) {
  if (_memories.size() >= kMemories) _memories.erase(_memories.begin());
  _memories.push_back({std::move(who), labels, std::move(bars), width, height, placements});
}

int ZelAsmFlagLayout::SetActive(ZelViewer* viewer, int active) {
  Prune();
  if (!viewer) return E_INVALIDARG;
  ZelAsmFlagLayout_l* layout = LayoutOf(viewer);
  if ((layout != nullptr) == (active != 0)) return S_FALSE;
  if (active) {
    Layouts().emplace_back(new ZelAsmFlagLayout_l(viewer));
    Layouts().back()->Start();
    Layouts().back()->Pass();
    return S_OK;
  }
  auto& layouts = Layouts();
  for (std::size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i].Get() == layout) {
      ZelOmxSR<ZelAsmFlagLayout_l> off(std::move(layouts[i]));
      layouts.erase(layouts.begin() + static_cast<std::ptrdiff_t>(i));
      off->Stop();
      break;
    }
  return S_OK;
}

int ZelAsmFlagLayout::IsActive(ZelViewer* viewer) { return viewer && LayoutOf(viewer) ? 1 : 0; }

void ZelAsmFlagLayout::Update(ZelViewer* viewer) {
  Prune();
  if (ZelAsmFlagLayout_l* layout = viewer ? LayoutOf(viewer) : nullptr) layout->Pass();
}

void ZelAsmFlagLayout::SetPriority(ZelAsmIndicatorFlag* flag, int priority) {
  Prune();
  if (!flag) return;
  Zel3DAppIndicatorFlag* host = flag;
  for (Priority& p : Priorities())
    if (p.raw == host && p.flag.IsAlive()) {
      p.value = priority;
      return;
    }
  Priorities().push_back({ZelBaseUnknown_WR(host), host, priority});
}

int ZelAsmFlagLayout::GetPriority(ZelAsmIndicatorFlag* flag) {
  return flag ? PriorityOf(static_cast<Zel3DAppIndicatorFlag*>(flag)) : 0;
}

void ZelAsmFlagLayout::Reset() {
  std::vector<ZelOmxSR<ZelAsmFlagLayout_l>> layouts = std::move(Layouts());
  Layouts().clear();
  for (auto& layout : layouts) layout->Stop();
  Priorities().clear();
}

// The layouts turned on go at the library's unload: each flag gets its own
// place back, and no layout outlives the library's code.
ZelAsmReleaseAtUnload(FlagLayouts, &ZelAsmFlagLayout::Reset)
