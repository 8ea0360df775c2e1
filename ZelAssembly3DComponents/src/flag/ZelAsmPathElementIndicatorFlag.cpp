/*
 * Keeps a text flag attached to an element of the model: its text and icon come from the pointed
 * path, its anchor from the picked point or an anchor operator. Model events on the path's objects
 * only set _dirty; UpdatePosition recomputes the position later, when the main viewpoint changes,
 * the mouse leaves or a caller asks, and only while the flag is visible. The subscriber exists
 * before an element can be pointed, and the connections made on a path are undone with it before
 * the path is dropped.
 */
#include "ZelAsmPathElementIndicatorFlag.h"

#include <cmath>

#include "ZelAsmAnchorOperator.h"
#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostMath.h"
#include "ZelHostModelEvents.h"
#include "ZelHostModify.h"
#include "ZelHostPathElement.h"
#include "ZelHostProduct.h"
#include "ZelHostVisualization.h"
#include "ZelModelEventsSubscriber.h"

ZelAsmImplementClass(ZelAsmPathElementIndicatorFlag, TypeOfClass_Implementation, ZelAsmTextIndicatorFlag, "ZelNull")

namespace {

// The point at length along direction from the anchor, in flag space.
ZelMathPoint2Df ConnectionAlong(double length, const ZelMathDirection2Df& direction) {
  return ZelMathPoint2Df(float(length * direction.GetX()), float(length * direction.GetY()));
}

}  // namespace

ZelAsmPathElementIndicatorFlag::ZelAsmPathElementIndicatorFlag(ZelCommand* father, const ZelString& name)
    : ZelAsmTextIndicatorFlag(father, name) {
  SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0),
                              ConnectionAlong(_initialConnectionLineLength, ZelMathDirection2Df(-1, 1)));
  _anchorOperator = std::make_unique<ZelAsmAnchorOperator>();
  _subscriber.Reset(new ZelModelEventsSubscriber);
  _subscriber->SetCallback(this, &ZelAsmPathElementIndicatorFlag::_OnReceive);
  _activePositionUpdate = 1;
  _AddViewpointCB();
}

ZelAsmPathElementIndicatorFlag::~ZelAsmPathElementIndicatorFlag() {
  // Disconnecting needs both the path and the subscriber, so it comes first; the viewpoint
  // callback is removed before the flag is gone, since it calls back into it.
  if (_pointed && _subscriber) _SetConnectionState(_pointed.Get(), _subscriber.Get(), 0);
  _pointed.Reset();
  _anchorOperator.reset();
  SetElementType(nullptr);
  _RemoveCB();
  _subscriber.Reset();
}

void ZelAsmPathElementIndicatorFlag::SetPointedPathElement(ZelPathElement* element) {
  // The updates announce the new text and size, and move the frame, to
  // handlers that may release the flag.
  ZelKeepAlive self(this);
  if (ZelAsmNullPointer(_subscriber)) return;
  if (!element && !_pointed) return;
  if (element && _pointed) {
    ZelOmxSR<ZelPathElement> current(new ZelPathElement(_pointed.Get()));
    // Compared by value: another path object equal to the pointed one changes nothing and
    // refreshes nothing.
    if (*element == *current.Get()) return;
  }
  // Held before the old one goes, in case both share their last reference.
  ZelOmxSR<ZelPathElement> held = ZelOmxRetain(element);
  if (_pointed) {
    _SetConnectionState(_pointed.Get(), _subscriber.Get(), 0);
    _pointed.Reset();
  }
  if (!element) return;
  _pointed.Reset(held.Detach());
  // UpdatePosition returns at once on a clean flag, so the mark must come before it. If the flag
  // is hidden, the mark stays for a later update.
  _dirty = 1;
  _SetConnectionState(_pointed.Get(), _subscriber.Get(), 1);
  UpdateContent();
  UpdatePosition(1);
}

void ZelAsmPathElementIndicatorFlag::GetPointedPathElement(ZelPathElement*& element) { element = _pointed.Share(); }

void ZelAsmPathElementIndicatorFlag::GetPathElementForPreHighlight(ZelPathElement*& element) {
  GetPointedPathElement(element);
}

unsigned char ZelAsmPathElementIndicatorFlag::IsPointingAPathElement() const { return _pointed ? 1 : 0; }

void ZelAsmPathElementIndicatorFlag::SetElementType(const char* type) {
  // The separate boolean keeps a null type, for which the leaf element is used, apart from an
  // empty name. The content follows only at the next UpdateContent.
  _hasElementType = type != nullptr;
  _elementType = type ? type : "";
}

const char* ZelAsmPathElementIndicatorFlag::GetElementType() const {
  return _hasElementType ? _elementType.c_str() : nullptr;
}

void ZelAsmPathElementIndicatorFlag::SetActivePositionUpdateAtEachFrame(unsigned char on) {
  // Compared as on or off, so 1 followed by 2 is no change: registering twice would overwrite
  // _viewpointCB and lose the first callback.
  if ((on != 0) == (_activePositionUpdate != 0)) return;
  _activePositionUpdate = on;
  if (on)
    _AddViewpointCB();
  else
    _RemoveCB();
}

void ZelAsmPathElementIndicatorFlag::UpdateView() {
  ZelKeepAlive self(this);
  UpdateContent();
  UpdatePosition(0);
}

void ZelAsmPathElementIndicatorFlag::UpdateContent() {
  if (!_pointed) return;
  // A handler of the new text may release the flag before the icon is set.
  ZelKeepAlive self(this);
  ZelOmxSR<ZelBaseUnknown> object;
  if (const char* type = GetElementType()) {
    IID iid;
    if (SUCCEEDED(QueryDicoIIDNameByName(type, iid)))
      object.Reset(_pointed->FindElement(iid));
    else
      ZelAsmReportNullPointer(iid);
  } else {
    _pointed->InitToLeafElement();
    object = ZelOmxRetain(_pointed->NextFatherElement());
    if (!object) ZelAsmReportNullPointer(object);
  }
  // Both stay empty when no object is found or it lacks the interface, which clears what the
  // previous element showed.
  ZelUnicodeString text, icon;
  if (object) {
    if (ZelIAlias_var alias{object.Get()}) alias->GetAlias(text);
    if (ZelIIcon_var iconItf{object.Get()}) iconItf->GetIconName(icon);
    object.Reset();
  }
  SetText(text);
  SetIcon(icon);
}

// force overrides only the wait for the mouse to leave; a hidden or clean flag is skipped either
// way, and a hidden one keeps its mark.
void ZelAsmPathElementIndicatorFlag::UpdatePosition(unsigned char force) {
  if (!_pointed || !GetVisibleFlag() || !_dirty) return;
  // Skipped for the mouse: caught up when it leaves.
  if (GetMouseOver() && !force) return;
  // The frame may move from under the pointer, whose reports may release the
  // flag before it is marked clean.
  ZelKeepAlive self(this);
  ZelMathPointf anchor(0, 0, 0);
  ZelMathPoint2Df connection(0, 0);
  // A failure keeps the anchor and line there were rather than collapsing them.
  GetAnchorAndConnectionPoint(anchor, connection);
  ZelMathPointf picked;
  // A picked point wins over the operator and replaces only the anchor: the connection keeps the
  // value read above.
  if (_GetPickedPointFromPathElement(picked)) {
    anchor = picked;
  } else if (!_anchorOperator) {
    ZelAsmReportNullPointer(_anchorOperator);
  } else {
    _pointed->InitToLeafElement();
    const char* type = GetElementType();
    ZelOmxSR<ZelPathElement> used =
        type ? ZelOmxSR<ZelPathElement>(_pointed->GetSubPath(type)) : ZelOmxRetain(_pointed.Get());
    if (!used) {
      ZelAsmReportNullPointer(used);
    } else {
      if (SUCCEEDED(_anchorOperator->SetPathElement(used.Get())) && SUCCEEDED(_anchorOperator->UpdateComputation())) {
        ZelMathDirection2Df direction(1, 0);
        _anchorOperator->GetAnchor(anchor);
        _anchorOperator->GetDirection(direction);
        // The operator gives only a direction, so the line keeps its present length: a connection
        // of (30, 40) measures 50 and along (1, 0) becomes (50, 0). A length of 0 would leave the
        // line collapsed at each update, hence the initial length.
        double length = _GetCurrentConnectionLineLength();
        if (length == 0) length = _initialConnectionLineLength;
        connection = ConnectionAlong(length, direction);
      } else {
        ZelAsmReportAssertion();
      }
    }
  }
  SetAnchorAndConnectionPoint(anchor, connection);
  ConnectToFrame();
  // Cleared after a failed computation too, so the failure is not repeated at each viewpoint
  // change; a ZelModify notification marks the flag again.
  _dirty = 0;
}

void ZelAsmPathElementIndicatorFlag::OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) {
  ZelAsmTextIndicatorFlag::OnMouseLeave(sender, args);
  // Whatever marked the flag while the mouse was over it (an update skipped
  // for the mouse, or a model change that nobody followed with an update)
  // is caught up now; a clean flag stays where it is.
  UpdatePosition(0);
}

Zel3DViewpoint* ZelAsmPathElementIndicatorFlag::_Get3DViewpoint() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ZelFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZelViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer ? viewer->GetMain3DViewpoint() : nullptr;
}

void ZelAsmPathElementIndicatorFlag::_AddViewpointCB() {
  Zel3DViewpoint* viewpoint = _Get3DViewpoint();
  if (!viewpoint) return;
  _viewpointCB = AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(),
                             &ZelAsmPathElementIndicatorFlag::_OnMainViewpointChanged, this);
  // The viewpoint is remembered only along with a callback, so that _RemoveCB can find the
  // publisher it was added to.
  if (_viewpointCB) _viewpoint.Reset(viewpoint);
}

void ZelAsmPathElementIndicatorFlag::_RemoveCB() {
  if (!_viewpointCB) return;
  // Removed where it was added: the current window may have changed since.
  ZelOmxSR<ZelBaseUnknown> viewpoint(_viewpoint.GetComponent());
  if (auto* publisher = ZelSysDynamicCast(ZelViewpoint, viewpoint.Get())) RemoveCallback(publisher, _viewpointCB);
  _viewpointCB = 0;
  _viewpoint.Reset(nullptr);
}

void ZelAsmPathElementIndicatorFlag::_OnMainViewpointChanged(ZelCallbackEvent, void*, ZelNotification*,
                                                             ZelSubscriberData, ZelCallback) {
  // Runs at each viewpoint change but does little for a clean flag. The update is forced, so after
  // a model change the flag follows even under the mouse.
  ZelKeepAlive self(this);
  UpdatePosition(1);
}

void ZelAsmPathElementIndicatorFlag::_OnReceive(ZelNotification& notification) {
  // Only marks, so a burst of modifications leads to a single recomputation at the next update.
  if (notification.IsAKindOf(ZelModify::ClassName())) _dirty = 1;
}

void ZelAsmPathElementIndicatorFlag::_SetConnectionState(ZelPathElement* element, ZelBaseUnknown* subscriber,
                                                         unsigned char connect) {
  if (ZelAsmCheckFailed(!element || !subscriber)) return;
  element->InitToLeafElement();
  // The walk covers the leaf and its fathers, since moving a father moves the leaf too. Connecting
  // and disconnecting take the same walk, so the calls pair up.
  for (ZelBaseUnknown* e = element->NextFatherElement(); e; e = element->NextFatherElement()) {
    ZelIModelEvents_var events(e);
    if (!events) continue;
    if (connect)
      events->ConnectTo(subscriber);
    else
      events->DeconnectFrom(subscriber);
  }
}

unsigned char ZelAsmPathElementIndicatorFlag::_GetPickedPointFromPathElement(ZelMathPointf& point) {
  if (ZelAsmNullPointer(_pointed)) return 0;
  ZelOmxSR<ZelBaseUnknown> found(_pointed->SearchObject(ZelGraphicElementIntersection::ClassName()));
  auto* intersection = ZelSysDynamicCast(ZelGraphicElementIntersection, found.Get());
  // Without an intersection in the path, point is left untouched and the 0 returned sends
  // UpdatePosition on to the anchor operator.
  if (intersection) point = ZelMathPointf(intersection->GetPoint());
  return intersection ? 1 : 0;
}

double ZelAsmPathElementIndicatorFlag::_GetCurrentConnectionLineLength() const {
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  GetAnchorAndConnectionPoint(anchor, connection);
  const double x = connection.GetX(), y = connection.GetY();
  return std::sqrt(x * x + y * y);
}
