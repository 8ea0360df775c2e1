// The controller of every balloon bar: it turns what the host's bar view
// reports about an item (selected, mouse entered, mouse left) into three
// callback events of its own, each carrying the item's component object in
// a ZelAsmBalloonNotification. Everything else the bar view reports is left
// to the base's default behaviour.
//
// It is reached as ZelIBarViewController through a tie adapter
// (TIEZelIBarViewController<ZelAsmBalloonController>, its load step), which
// holds a reference on the controller:
//
//   ZelAsmBalloonController* controller = new ZelAsmBalloonController;   // one reference, ours
//   ZelIBarViewController_var forBarView(controller);
//   widget->AddCallback(controller, ZelAsmBalloonController::BALLOON_SELECT(), &Widget::OnSelect, nullptr);
//
// Dispatch is synchronous: every subscriber runs before OnSelect, OnMouseOver
// or OnEndMouseOver returns. The sender of each dispatch is the controller.
// The notification is one object, reused by every event (see
// ZelAsmBalloonNotification); the host holds it and the controller for the
// time of a dispatch, so a subscriber may release the controller meanwhile.
//
// Threading: the user-interface thread only.
#pragma once

#include "ZelAsmClassQuestions.h"
#include "ZelHostBarViewController.h"

class ZelAsmBalloonNotification;

class ZelAsmBalloonController : public ZelExtIBarViewController {
  ZelDeclareClass(ZelAsmBalloonController);

 public:
  ZelAsmBalloonController();

  // The event names ("ZelAsmBalloonControllerBALLOON_SELECTEvt", ...), to
  // subscribe with AddCallback on the controller.
  ZelAsmDeclareEvent(BALLOON_SELECT);
  ZelAsmDeclareEvent(BALLOON_MOUSEOVER);
  ZelAsmDeclareEvent(BALLOON_ENDMOUSEOVER);

  void OnSelect(ZelBaseUnknown_var item) override;
  void OnMouseOver(ZelBaseUnknown_var item) override;
  void OnEndMouseOver(ZelBaseUnknown_var item) override;

 protected:
  ~ZelAsmBalloonController() override;

 private:
  void _Raise(ZelCallbackEvent event, const ZelBaseUnknown_var& item);

  ZelOmxSR<ZelAsmBalloonNotification> _notification;
};
