// A state command for the interaction agent tests: it runs what the test
// asks of it on each transition (read an agent, release agents, end).
#pragma once

#include <functional>

#include "ZelHostDialog.h"

class AgentTestCommand : public ZelStateCommand {
  ZelDeclareClass(AgentTestCommand);

 public:
  explicit AgentTestCommand(const char* name) : ZelStateCommand(name) {}
  std::function<void(ZelDialogAgent* agent, int from, int to)> onTransition;

 protected:
  ~AgentTestCommand() override = default;
  void TransitionAction(ZelDialogAgent* agent, int from, int to) override {
    if (onTransition) {
      auto run = onTransition;  // the action may end this command
      run(agent, from, to);
    }
  }
};
