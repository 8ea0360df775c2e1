// The level selector of the sandbox's "levels ..." actions: the current one,
// which the first of them gets from the factory as a command does (held for
// the run), with a listener that writes its four events to the transcript:
//
//   level ACTIVATED | DEACTIVATED
//   level PRESELECTION | SELECTION LEVEL PATH
//
// and, after each "levels pick", one line per entry of the widget:
//
//   entry LEVEL PATH "TEXT" icon yes|no colour (r, g, b)|none
//
// and the same after a press of the command that opened a new list.
// "levels agents" makes the selector's three agents through its interface
// (ZelSandboxLevelAgents.cpp); the commands started after it wait on them.
//
// Lifetime: the runner owns it and releases the selector (and so its widget)
// before the world goes.
#pragma once

#include <string>

#include "ZelHostObjectModel.h"

class ZelAsmLevelSelector_l;
class ZelAsmLevelSelectorActivationAgent;
class ZelAsmLevelSelectorAgent;
class ZelPathElementAgentForLevelSelector;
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
  // The agents of "levels agents" (one reference each), or null.
  ZelOmxSR<ZelPathElementAgentForLevelSelector> pickAgent;
  ZelOmxSR<ZelAsmLevelSelectorAgent> selectorAgent;
  ZelOmxSR<ZelAsmLevelSelectorActivationAgent> activationAgent;
  ZelBaseUnknown_WR listed;  // the widget whose entries were written last, weakly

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
void ZelSandboxRunLevelLeave(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunLevelAgents(ZelSandboxRunner& runner, const ZelSandboxAction& action);

// The levels of a list opened since the entries were last written: the entry
// lines, and the list placed beside the pixel. Nothing without a new list.
void ZelSandboxListLevels(ZelSandboxRunner& runner, double x, double y);
// The levels of the runner (made by the first call).
ZelSandboxLevels& ZelSandboxLevelsOf(ZelSandboxRunner& runner);

// The active widget's entries into the picture, beside the pick that opened it.
void ZelSandboxDrawnLevels(ZelSandboxRunner& runner, ZelSandboxPicture& picture);
