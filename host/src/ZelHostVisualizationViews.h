// The session's current layout and visualization manager, which the host's
// seams read and its drivers open and close. Private to the host.
#pragma once

#include "ZelHostVisualization.h"

struct ZelHostSessionViews {
  static ZelFrmLayout* currentLayout;  // holds one reference
  static ZelVisManager* visManager;    // holds one reference
};
