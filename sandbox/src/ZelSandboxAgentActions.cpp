// The "agents" and "agent" actions. Arguments come checked by kind and by the
// checks below; a command must be started before the other actions reach
// it, else they write a miss line.
#include "ZelSandboxAgentActions.h"

#include <cstdlib>

#include "ZelSandboxAgentCommand.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxCommandActions.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"

namespace {

// The running command of the last "agents start", or null after a miss line.
ZelSandboxAgentCommand* Running(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxAgentCommand* c = r.agents.get();
  if (c && c->IsRunning()) return c;
  r.Miss(a.text + ": no command runs");
  return nullptr;
}

}  // namespace

void ZelSandboxRunAgents(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  const std::string& verb = a.args[0];
  if (verb == "start") {
    r.agents.reset();  // the one before, ended or not, goes first
    r.agents = std::make_unique<ZelSandboxAgentCommand>(a.args[1], r.transcript);
    return;
  }
  if (verb == "read" && r.agents) return r.agents->Read();
  ZelSandboxAgentCommand* c = Running(r, a);
  if (!c) return;
  if (verb == "stop") return c->Stop();
  if (verb == "read") return c->Read();
  if (verb == "enter") return c->SetEnterValidates(a.args[1] == "on");
  if (verb == "leave") {
    if (!c->Leave()) r.Miss(a.text + ": the pointer is over no agent");
    return;
  }
  int code = 0;
  ZelSandboxParseKeyCode(a.args[2], code);
  if (!c->Key(a.args[1].c_str(), code)) r.Miss(a.text + ": " + a.args[1] + " is not activated");
}

// The required count includes the verb itself, while the message leaves it out: "agents key
// Validate" has 2 arguments where 3 are needed, and is told that key takes 2. Each failing return
// uses the comma operator to fill why and yield false.
bool ZelSandboxCheckAgents(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  const std::string& verb = args[0];
  const std::size_t needs = verb == "start" || verb == "enter" ? 2 : verb == "key" ? 3 : 1;
  if (args.size() != needs)
    return why = "agents " + verb + " takes " + std::to_string(needs - 1) + " argument(s)", false;
  if (verb == "enter" && args[1] != "on" && args[1] != "off")
    return why = "agents enter takes on or off, got \"" + args[1] + "\"", false;
  if (verb == "key") {
    int code = 0;
    if (args[1] != ZelSandboxAgentCommand::kBackground && args[1] != ZelSandboxAgentCommand::kValidate)
      return why = "no agent \"" + args[1] + "\" (expected Background or Validate)", false;
    if (!ZelSandboxParseKeyCode(args[2], code))
      return why = "no key \"" + args[2] + "\" (expected Enter, Escape or a number)", false;
  }
  return true;
}

void ZelSandboxRunAgent(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxAgentCommand* c = Running(r, a);
  if (!c) return;
  const char* agent = a.args[0].c_str();
  const std::string& verb = a.args[1];
  const int x = std::atoi(a.args[2].c_str()), y = std::atoi(a.args[3].c_str());
  r.pointer.MoveTo(x, y);  // pictures draw the pointer, and the command's cursor on it
  int keys = 0;
  if (a.args.size() > 4) ZelSandboxParseKeys(a.args[4], keys);
  const bool delivered = verb == "hover"   ? c->Move(agent, x, y)
                         : verb == "press" ? c->Press(agent, keys, x, y)
                                           : c->Release(agent, x, y);
  if (!delivered) r.Miss(a.text + ": nothing was delivered");
}

bool ZelSandboxCheckAgent(const ZelSandboxCheckState&, const std::vector<std::string>& args, std::string& why) {
  // The four arguments before KEYS are the agent, the verb, X and Y, so a size above 4 means KEYS
  // was given.
  if (args.size() > 4 && args[1] != "press") return why = "only a press takes KEYS", false;
  int keys = 0;
  if (args.size() > 4 && !ZelSandboxParseKeys(args[4], keys))
    return why = "no keys \"" + args[4] + "\" (expected ctrl, shift or alt, or several joined by +)", false;
  return true;
}
