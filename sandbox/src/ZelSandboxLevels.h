// The level selector of the sandbox's "levels ..." actions: one selector made
// by the first of them, as a command gets the current one, with a listener
// that writes its four events to the transcript:
//
//   level ACTIVATED | DEACTIVATED
//   level PRESELECTION | SELECTION LEVEL PATH
//
// and, after each "levels pick", one line per entry of the widget:
//
//   entry LEVEL PATH "TEXT" icon yes|no colour (r, g, b)|none
//
// Lifetime: the runner owns it and releases the selector (and so its widget)
// before the world goes.
#pragma once

#include <string>

#include "ZelHostObjectModel.h"

class ZelAsmLevelSelector_l;
class ZelSandboxLevelListener;
class ZelSandboxRunner;
struct ZelSandboxAction;
struct ZelSandboxPicture;

class ZelSandboxLevels {
 public:
  explicit ZelSandboxLevels(ZelSandboxRunner& runner);
  ~ZelSandboxLevels();
  ZelSandboxLevels(const ZelSandboxLevels&) = delete;
  ZelSandboxLevels& operator=(const ZelSandboxLevels&) = delete;

  ZelAsmLevelSelector_l* Selector() const { return _selector.Get(); }
  ZelOmxSR<ZelBaseUnknown> filter;  // the filter object of "levels filter"; one reference
  bool picked = false;              // a "levels pick" met something
  double pickX = 0.0, pickY = 0.0;  // its pixel

 private:
  ZelOmxSR<ZelAsmLevelSelector_l> _selector;    // one reference
  ZelOmxSR<ZelSandboxLevelListener> _listener;  // one reference
};

// The levels actions (entries of the action table).
void ZelSandboxRunLevelTypes(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelFilter(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelPick(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelHover(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelSelect(ZelSandboxRunner& runner, const ZelSandboxAction& action);

// The active widget's entries into the picture, beside the pick that opened it.
void ZelSandboxDrawnLevels(ZelSandboxRunner& runner, ZelSandboxPicture& picture);
