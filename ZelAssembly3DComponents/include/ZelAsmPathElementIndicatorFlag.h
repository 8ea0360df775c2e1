// The text flag that points to a path element of the assembly: it shows the
// alias and icon of the pointed object, anchors itself on the object's
// geometry (ZelAsmAnchorOperator) and follows the model lazily.
//
//   auto* flag = new ZelAsmPathElementIndicatorFlag(command, "Flag");
//   flag->SetElementType("ZelIPLMNavOccurrence");  // optional: the occurrence of the path
//   flag->SetPointedPathElement(path);             // content and position now
//
// A model change of any element of the pointed path only marks the position
// dirty; it is recomputed on the next change of the main 3D viewpoint the
// flag follows (forced, even under the mouse), on UpdateView (not while the
// mouse is over the flag), or when the mouse leaves the flag: a change made
// during a hover is caught up then, whether or not an update was asked.
// A pick record in the path anchors the flag at the picked point and keeps
// the line's direction and length.
//
// A failed anchor computation is reported and leaves the anchor and line as
// they were. Lifetime: the flag holds one reference on the pointed element,
// owns its anchor operator and its model events subscriber (which holds the
// flag weakly), and watches the viewpoint it follows weakly.
#pragma once

#include <memory>
#include <string>

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmTextIndicatorFlag.h"

class ZelAsmAnchorOperator;
class ZelModelEventsSubscriber;
class ZelNotification;
class Zel3DViewpoint;

class ExportedByZelAssembly3DComponents ZelAsmPathElementIndicatorFlag : public ZelAsmTextIndicatorFlag {
  ZelDeclareClass(ZelAsmPathElementIndicatorFlag);

 public:
  ZelAsmPathElementIndicatorFlag(ZelCommand* father, const ZelString& name);

  // Nothing when element equals the pointed one. Null forgets the pointed
  // element and stops listening, keeping text, icon and position. Otherwise
  // holds element, listens to its path and updates content and position.
  virtual void SetPointedPathElement(ZelPathElement* element);
  // Null, or the pointed element with one reference for the caller.
  void GetPointedPathElement(ZelPathElement*& element);
  unsigned char IsPointingAPathElement() const;

  // The name of an interface: content and anchor come from the element of the
  // path that answers it. The text is copied; null clears it. No update.
  void SetElementType(const char* type);
  // The text set, or null when none.
  const char* GetElementType() const;

  void SetActivePositionUpdateAtEachFrame(unsigned char on);
  unsigned char GetActivePositionUpdateAtEachFrame() const { return _activePositionUpdate; }

  // The content, then a non-forced position update.
  void UpdateView();

 protected:
  ~ZelAsmPathElementIndicatorFlag() override;
  void OnMouseLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs* args) override;
  void GetPathElementForPreHighlight(ZelPathElement*& element) override;
  virtual void UpdatePosition(unsigned char force);
  virtual void UpdateContent();

 private:
  void _AddViewpointCB();
  void _RemoveCB();
  static Zel3DViewpoint* _Get3DViewpoint();
  void _OnMainViewpointChanged(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                               ZelSubscriberData data, ZelCallback callback);
  void _OnReceive(ZelNotification& notification);
  unsigned char _GetPickedPointFromPathElement(ZelMathPointf& point);
  double _GetCurrentConnectionLineLength() const;
  static void _SetConnectionState(ZelPathElement* element, ZelBaseUnknown* subscriber, unsigned char connect);

  ZelOmxSR<ZelPathElement> _pointed;  // holds one reference
  std::string _elementType;
  bool _hasElementType = false;
  int _initialConnectionLineLength = 100;
  ZelCallback _viewpointCB = 0;
  ZelBaseUnknown_WR _viewpoint;  // the viewpoint _viewpointCB was added to
  unsigned char _activePositionUpdate = 0;
  std::unique_ptr<ZelAsmAnchorOperator> _anchorOperator;
  ZelOmxSR<ZelModelEventsSubscriber> _subscriber;  // holds one reference
  unsigned char _dirty = 1;
};
