// Commands group of the host: notifications (and, as they are needed,
// commands, callbacks and the application's deferred calls and time-outs).
#pragma once

#include "ZelHostObjectModel.h"

// What a publisher sends with a callback event. Event classes of publishers
// have this as their declared base.
class ZelNotification : public ZelBaseUnknown {
  ZelDeclareClass(ZelNotification);

 public:
  ZelNotification();

 protected:
  ~ZelNotification() override;
};
