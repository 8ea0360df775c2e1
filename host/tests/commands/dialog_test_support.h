// Agents and a state command for the dialog engine tests: each writes down
// what it hears in one shared log and runs what the test asks of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZelHostDialog.h"

// Hears notifications as "<name> <class>", with " keys=<k> at <x>,<y>" when
// the command gives a mouse event for it and " code=<c>" for a key.
class TestDialogAgent : public ZelDialogAgent {
  ZelDeclareClass(TestDialogAgent);

 public:
  TestDialogAgent(const char* name, std::vector<std::string>& log) : ZelDialogAgent(name, 0, 3), _log(log) {}
  ZelNotifPropagationMode AnalyseNotification(ZelCommand* from, ZelNotification* notification) override;
  void InitializeAcquisition() override;

  // Run after the notification is written down; may value the agent or
  // release anything, this agent included.
  std::function<void(ZelCommand* from, ZelNotification* notification)> onNotification;
  std::function<void()> onAcquisition;

 protected:
  ~TestDialogAgent() override = default;

 private:
  std::vector<std::string>& _log;
};

// Writes "action <agent> <from>><to>" for each transition, then runs onTransition.
class TestStateCommand : public ZelStateCommand {
  ZelDeclareClass(TestStateCommand);

 public:
  explicit TestStateCommand(std::vector<std::string>& log) : ZelStateCommand("TestCommand"), _log(log) {}
  std::function<void(ZelDialogAgent* agent, int from, int to)> onTransition;

 protected:
  ~TestStateCommand() override = default;
  void TransitionAction(ZelDialogAgent* agent, int from, int to) override;

 private:
  std::vector<std::string>& _log;
};
