/*
 * Implements the shared event log, which turns each event heard into a line of text, and the
 * search of the abend log for a failed check.
 */
#include "indicator_widget_fixture.h"

#include <utility>

#include "ZelHostSystemDrivers.h"

ZelImplementClassFW(ZelAsmTestEventLog, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelAssemblyUIBaseTests")

void ZelAsmTestEventLog::Watch(ZelVidWidget* widget, ZelSYPEvent* event) {
  ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, &ZelAsmTestEventLog::OnEvent));
  widget->AddHandler(event, handler.Get(), 0);
}

std::vector<std::string> ZelAsmTestEventLog::Take() {
  std::vector<std::string> lines;
  lines.swap(_lines);
  return lines;
}

void ZelAsmTestEventLog::OnEvent(ZelBaseUnknown*, ZelSYPEventArgs* args) {
  std::string line = args->GetEvent()->GetName();
  if (auto* property = ZelSysDynamicCast(ZelSYPPropertyEventArgs, args))
    line += std::string(" ") + property->GetPropertyName();
  _lines.push_back(line);
  // The callback is taken out before it runs, so it may set a new onNext, and an event raised
  // inside it does not run it again.
  if (onNext) std::exchange(onNext, nullptr)(this);
}

bool ReportedCheck(const ZelHostReportWatch& watch, const char* check) {
  const auto& entries = ZelHostAbendLog::Entries();
  const std::string head = std::string("AssertionFailed: ") + check + "\n";
  // Only the newest entries count: with 5 entries and 2 reports, indices 3 and 4 are searched.
  for (std::size_t i = entries.size() - watch.Reports(); i < entries.size(); ++i)
    if (entries[i].rfind(head, 0) == 0) return true;
  return false;
}
