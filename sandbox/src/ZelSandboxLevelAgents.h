// The level selector's agents in the sandbox's command: "levels agents"
// makes them through the selector's interface, as a client command does, and
// writes their names:
//
//   agents PathElementAgentFoLevelSelector0 SelectorAgent0 PathElementAgentFoLevelSelector0
//
// (the path element agent, the selector agent and the activation agent).
// Each "command start" after it makes a command whose Pick is the path
// element agent and whose Picking state waits on the other two as well.
#pragma once

#include <memory>
#include <string>

class ZelSandboxCommand;
class ZelSandboxRunner;

// The command of "command start NAME", on the level selector's agents when
// "levels agents" made them.
std::unique_ptr<ZelSandboxCommand> ZelSandboxMakeCommand(ZelSandboxRunner& runner, const std::string& name);
