// The session's current layout and visualization manager, which the host's
// seams read and its drivers open and close. Private to the host.
#pragma once

#include "ZelHostVisualization.h"

struct ZelHostSessionViews {
  // The handles are never destroyed: the session releases what they hold when
  // it ends, while the object model is whole; what a program leaves open at
  // exit is not released into a host whose registries are already gone.
  static ZelOmxSR<ZelFrmLayout>& CurrentLayout();
  static ZelOmxSR<ZelVisManager>& VisManager();
};
