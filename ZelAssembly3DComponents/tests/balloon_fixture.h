// A balloon in a viewer, as a command would build it, with a recorder of the
// nine events and the drivers that play the user on its drawn bar.
#pragma once

#include <string>
#include <vector>

#include "ZelAsmBalloon.h"
#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelAsmBalloonGenericSYPEvent.h"
#include "ZelAsmBalloonSYPEvent.h"
#include "ZelAsmBalloon_l.h"
#include "ZelHostCommands.h"
#include "ZelHostPathElement.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVisualizationDrivers.h"

// Listens to a balloon's nine events and writes one line per event:
// "<EventName> <component or combo identifier> [<item identifier>]", the
// generic events with their kind. A combo event's item is read through the
// balloon, as an owner would (the preselected item after "ComboPreselect",
// the selected one after "ComboSelect").
class ZelAsmTestBalloonListener : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestBalloonListener);

 public:
  explicit ZelAsmTestBalloonListener(ZelAsmBalloon* balloon);
  // Adds handlers for the nine events on the balloon.
  void Listen();

  std::vector<std::string> lines;
  std::vector<std::string> argumentClasses;
  // Run inside the next handler call, then cleared.
  void (*onNextEvent)(ZelAsmTestBalloonListener*) = nullptr;
  // Run inside every handler call, with the event's name, after onNextEvent.
  void (*onEvent)(ZelAsmTestBalloonListener*, const std::string& name) = nullptr;
  ZelAsmBalloon* balloon;  // not held: the test owns the balloon

 protected:
  ~ZelAsmTestBalloonListener() override = default;

 private:
  void OnComponentEvent(ZelBaseUnknown* sender, ZelAsmBalloonSYPEvent* args);
  void OnGenericEvent(ZelBaseUnknown* sender, ZelAsmBalloonGenericSYPEvent* args);
  void RunHooks(const std::string& name);
};

class BalloonTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A check button "Fix", a push button "Hide", a combo "Mode" of "Rigid",
  // "Flexible", "Free".
  void AddDemoContent();
  // Shows the balloon and lets the application run its pending work, so
  // that the bar is drawn.
  void ShowAndDraw();
  ZelAsmBalloon_l* Widget() const;
  ZelBarView* Bar() const;
  ZelHostDrawnBar Drawn() const { return ZelHostBarViewDriver::Read(Bar()); }
  std::vector<std::string> TakeLines();

  ZelViewer* viewer = nullptr;
  ZelAsmBalloon* balloon = nullptr;               // holds one reference (may be released by a test)
  ZelAsmTestBalloonListener* listener = nullptr;  // holds one reference
};

ZelAsmBalloonButton MakeButton(const char* id, int checkMode = 0, unsigned char checked = 0);
ZelAsmBalloonCombo MakeCombo(const char* id, std::initializer_list<const char*> items);
// A path of one element carrying a pick record at the point (the caller releases it).
ZelPathElement* MakePickedPath(double x, double y, double z);
