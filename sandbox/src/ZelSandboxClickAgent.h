// A dialog agent of the sandbox's command, valued as a command's validation
// is: by a click on it (a button pressed on it, then released, wherever the
// pointer went meanwhile) or by the Enter key. Other notifications it hears
// and lets be.
//
//   ZelOmxSR<ZelSandboxClickAgent> validate(new ZelSandboxClickAgent("Validate"));
//   command->AddTransition(picking, validate.Get(), 0);   // a click ends the command
//
// Lifetime: counted; its command holds it weakly, the sandbox's command
// (ZelSandboxCommand.h) holds the reference.
#pragma once

#include "ZelHostDialog.h"

class ZelSandboxClickAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelSandboxClickAgent);

 public:
  explicit ZelSandboxClickAgent(const char* name);
  ZelNotifPropagationMode AnalyseNotification(ZelCommand* from, ZelNotification* notification) override;

 protected:
  ~ZelSandboxClickAgent() override;

 private:
  bool _pressed = false;  // a press came and its release did not yet
};
