// The script actions that play the library's interaction agents in a
// command (their entries are in the table of ZelSandboxActions.cpp; the
// command is ZelSandboxAgentCommand.h):
//
//   agents start NAME | stop | read | enter on|off | leave | key AGENT CODE
//   agent AGENT hover|press|release X Y [KEYS]
//
// AGENT is Background or Validate; KEYS the modifier keys of a press
// ("ctrl", "shift+alt"); CODE Enter, Escape or a number (as the command's
// own press and key actions read them).
#pragma once

#include <string>
#include <vector>

class ZelSandboxRunner;
struct ZelSandboxAction;
struct ZelSandboxCheckState;

void ZelSandboxRunAgents(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckAgents(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
void ZelSandboxRunAgent(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckAgent(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
