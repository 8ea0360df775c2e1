/*
 * Tells a click from a stray release with one flag, set by a press and cleared by the next
 * release, and accepts on a click or Enter.
 */
#include "ZelSandboxClickAgent.h"

ZelImplementClassFW(ZelSandboxClickAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull", "ZelAssemblyUIBase")

ZelSandboxClickAgent::ZelSandboxClickAgent(const char* name) : ZelDialogAgent(name) {}

ZelSandboxClickAgent::~ZelSandboxClickAgent() = default;

ZelNotifPropagationMode ZelSandboxClickAgent::AnalyseNotification(ZelCommand* from, ZelNotification* notification) {
  if (ZelSysDynamicCast(ZelActivate, notification)) {
    _pressed = true;
  } else if (ZelSysDynamicCast(ZelEndManipulate, notification)) {
    // A release without its press (the button went down elsewhere) is no click.
    const bool click = _pressed;
    _pressed = false;
    if (click) Accept();
  } else if (auto* key = ZelSysDynamicCast(ZelKeybdEvent, notification);
             key && key->GetKeyCode() == ZelKeybdEvent::EnterKey) {
    Accept();
  }
  // The base class gets the notification in each case, after any Accept, and its answer decides
  // how it propagates.
  return ZelDialogAgent::AnalyseNotification(from, notification);
}
