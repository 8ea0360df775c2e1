// What the balloon controller sends with each of its events: the component
// object of the bar item concerned (a null handle when the item is no
// component object).
//
// A controller keeps one notification for all its events and sets its
// component before each dispatch, so the component is that of the latest
// event; a subscriber that needs it later copies the handle:
//
//   if (auto* balloonNotification = ZelSysDynamicCast(ZelAsmBalloonNotification, notification)) {
//     ZelIAsmBalloonComponent_var component;
//     balloonNotification->GetComponent(component);
//   }
#pragma once

#include "ZelHostCommands.h"
#include "ZelIAsmBalloonComponent.h"

class ZelAsmBalloonNotification : public ZelNotification {
  ZelDeclareClass(ZelAsmBalloonNotification);

 public:
  ZelAsmBalloonNotification();

  // Holds component (a reference of its own), dropping the one held before.
  void SetComponent(const ZelIAsmBalloonComponent_var& component);
  // Copies the held handle into component.
  void GetComponent(ZelIAsmBalloonComponent_var& component);

 protected:
  ~ZelAsmBalloonNotification() override;

 private:
  ZelIAsmBalloonComponent_var _component;  // holds one reference; null at first
};
