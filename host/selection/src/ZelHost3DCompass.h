// The host's 3D compass behind ZelI3DCompass (ZelHostSelection.h): its event
// publisher and the interaction the user is playing on it. The editor makes it;
// the drivers of ZelHostSelectionDrivers.h play the user through Begin, Step
// and End.
#pragma once

#include "ZelHostSelection.h"

class Zel3DCompass : public ZelI3DCompass {
  ZelDeclareClass(Zel3DCompass);

 public:
  enum Interaction { None = 0, Manipulation = 1, Move = 2 };

  Zel3DCompass();

  ZelEventSubscriber* GetPublisher() override { return _publisher.Get(); }
  ZelCallbackEvent GetBeginManipulateEventName() override;
  ZelCallbackEvent GetManipulateEventName() override;
  ZelCallbackEvent GetEndManipulateEventName() override;
  ZelCallbackEvent GetBeginMoveEventName() override;
  ZelCallbackEvent GetMoveEventName() override;
  ZelCallbackEvent GetEndMoveEventName() override;

  Interaction GetInteraction() const { return _interaction; }
  // Each publishes one event and returns true; false, publishing nothing, for
  // Begin while an interaction runs (or of None), Step and End while none
  // runs. The state changes before the event is published, so a subscriber
  // sees it and may begin or end an interaction itself; nothing of the compass
  // is touched after publishing.
  bool Begin(Interaction interaction);
  bool Step();
  bool End();

 protected:
  ~Zel3DCompass() override;

 private:
  // The first, second or third event (which: 0, 1, 2) of Manipulation or Move.
  static ZelCallbackEvent EventOf(Interaction interaction, int which);
  void Publish(ZelCallbackEvent event);

  ZelOmxSR<ZelEventSubscriber> _publisher;  // holds one reference
  Interaction _interaction = None;
};
