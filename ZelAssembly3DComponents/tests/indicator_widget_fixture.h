// What the tests of the flag button and the text content share: a log of the
// events a widget raises (with the property named by a property change) and
// the template parts looked up by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZelHostSYPClassRegistry.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkitDrivers.h"

// One line per event heard: its name, and for a property change the
// property's ("PropertyModified CheckState").
class ZelAsmTestEventLog : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestEventLog);

 public:
  ZelAsmTestEventLog() = default;
  // Hears event on widget from now on.
  void Watch(ZelVidWidget* widget, ZelSYPEvent* event);
  // Hears the property changes widget announces.
  void WatchProperties(ZelVidWidget* widget) { Watch(widget, ZelSYPIntrospectableAdapter::PropertyModified()); }
  // The lines heard since the last call, then forgets them.
  std::vector<std::string> Take();
  // Run inside the next call of a handler, then cleared.
  std::function<void(ZelAsmTestEventLog*)> onNext;
  ZelBaseUnknown* victim = nullptr;  // what onNext may release

 protected:
  ~ZelAsmTestEventLog() override = default;

 private:
  void OnEvent(ZelBaseUnknown* sender, ZelSYPEventArgs* args);
  std::vector<std::string> _lines;
};

// The part of a control's template by name, as a T (null when missing).
template <class T>
T* PartOf(ZelVidCtl* control, const char* name) {
  return ZelSysDynamicCast(T, control->RetrieveSypNamedObject(name));
}

// Whether the abend log holds a report naming that check since the watch
// began.
bool ReportedCheck(const ZelHostReportWatch& watch, const char* check);
