#include "dialog_test_support.h"

ZelImplementClassFW(TestDialogAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull", "ZelHostTests")
ZelImplementClassFW(TestStateCommand, TypeOfClass_Implementation, ZelStateCommand, "ZelNull", "ZelHostTests")

ZelNotifPropagationMode TestDialogAgent::AnalyseNotification(ZelCommand* from, ZelNotification* notification) {
  std::string line = std::string(GetName().ConvertToChar()) + " " + notification->IsA();
  if (from) {
    ZelOmxSR<ZelBaseUnknown> object(from->SendObject(ZelMouseEvent::ClassName(), notification));
    if (auto* mouse = ZelSysDynamicCast(ZelMouseEvent, object.Get()))
      line += " keys=" + std::to_string(mouse->GetKeyState()) + " at " + std::to_string(mouse->GetX()) + "," +
              std::to_string(mouse->GetY());
  }
  if (auto* key = ZelSysDynamicCast(ZelKeybdEvent, notification)) line += " code=" + std::to_string(key->GetKeyCode());
  _log.push_back(line);
  if (onNotification) {
    auto run = onNotification;  // the action may end this agent
    run(from, notification);
  }
  return ZelDialogAgent::AnalyseNotification(from, notification);
}

void TestDialogAgent::InitializeAcquisition() {
  ZelDialogAgent::InitializeAcquisition();
  if (onAcquisition) {
    auto run = onAcquisition;
    run();
  }
}

void TestStateCommand::TransitionAction(ZelDialogAgent* agent, int from, int to) {
  _log.push_back("action " + std::string(agent->GetName().ConvertToChar()) + " " + std::to_string(from) + ">" +
                 std::to_string(to));
  if (onTransition) {
    auto run = onTransition;
    run(agent, from, to);
  }
}
