/*
 * Makes the level selector's three agents and hands them to commands: the action stores them in
 * the runner's levels, and the command maker takes them from there, so only commands made
 * afterwards get them.
 */
#include "ZelSandboxLevelAgents.h"

#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"

void ZelSandboxRunLevelAgents(ZelSandboxRunner& r, const ZelSandboxAction& a) {
  ZelSandboxLevels& levels = ZelSandboxLevelsOf(r);
  // Asks the selector for its interface; the handle compares equal to nullptr when it has none.
  ZelIAsmLevelSelector_var selector(levels.Selector());
  if (selector == nullptr) return r.Miss("levels agents: the selector does not answer ZelIAsmLevelSelector");
  ZelPathElementAgentForLevelSelector* pick = nullptr;
  ZelAsmLevelSelectorAgent* agent = nullptr;
  ZelAsmLevelSelectorActivationAgent* activation = nullptr;
  // A result line for a call that fails.
  auto made = [&](HRESULT hr) {
    r.Result(a, hr);
    return hr == S_OK;
  };
  // The && stops at the first failure, so the later agents stay null and one result is reported
  // for the failing call. Success is S_OK alone: S_FALSE counts as a failure.
  const bool all = made(selector->CreatePathElementAgent(pick)) && made(selector->CreateLevelSelectorAgent(agent)) &&
                   made(selector->CreateActivationAgent(activation));
  // Ours, made or not: the handles release them.
  levels.pickAgent.Reset(pick);
  levels.selectorAgent.Reset(agent);
  levels.activationAgent.Reset(activation);
  // Also catches a call that answered S_OK but left its pointer null.
  if (!all || !pick || !agent || !activation) return r.Miss("levels agents: the agents were not made");
  r.transcript.Add("agents", std::string(pick->GetName().ConvertToChar()) + " " + agent->GetName().ConvertToChar() +
                                 " " + activation->GetName().ConvertToChar());
}

std::unique_ptr<ZelSandboxCommand> ZelSandboxMakeCommand(ZelSandboxRunner& r, const std::string& name) {
  // The agents are used together or not at all: with one missing, the command is made without
  // them.
  if (!r.levels || !r.levels->pickAgent || !r.levels->selectorAgent || !r.levels->activationAgent)
    return std::make_unique<ZelSandboxCommand>(name, r.transcript);
  return std::make_unique<ZelSandboxCommand>(
      name, r.transcript, r.levels->pickAgent.Get(),
      std::vector<ZelDialogAgent*>{r.levels->selectorAgent.Get(), r.levels->activationAgent.Get()});
}
