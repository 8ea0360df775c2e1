// The path element agent of a command that lets the user pick at a chosen
// level. Each pick goes into the editor's CSO (replacing its content, or
// added to it with the add modifier), which the level selector watches to
// open its list of levels; while the selector's list is active the raw pick
// does not value the agent; the selection of a level values it with the
// level's path.
//
//   ZelPathElementAgentForLevelSelector* agent = nullptr;
//   selector->CreatePathElementAgent(agent);     // ZelIAsmLevelSelector; ours
//   cmd->AddTransition(state, agent, state);
//   ...  // in TransitionAction: agent->GetValue() is the pick, or the level's path
//
// The agent starts from the selector's state at its construction (a list
// already active keeps raw picks from valuing it), then follows the
// selector's ACTIVATED and DEACTIVATED events. A selection that carries no
// path is reported and values nothing.
//
// Ownership: the agent holds its selector (one reference) until it is
// destroyed. Threading: user-interface thread only.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelHostDialog.h"

class ZelAsmLevelSelector_l;

class ExportedByZelAssemblyLevelSelector ZelPathElementAgentForLevelSelector : public ZelPathElementAgent {
  ZelDeclareClass(ZelPathElementAgentForLevelSelector);

 public:
  // Listens to selector's selection, activation and deactivation; a null
  // selector is reported and the agent then behaves as a plain path element
  // agent that also fills the CSO.
  ZelPathElementAgentForLevelSelector(ZelAsmLevelSelector_l* selector, const ZelString& name);

  // The base agent's answer; a path it gives goes into the CSO. Null while
  // the selector's list is active.
  ZelPathElement* ProcessPath(ZelPathElement* path, int origin) override;

  // Whether the selector's list is active, as the agent last heard.
  int IsSelectorActive() const { return _selectorActive ? 1 : 0; }

 protected:
  ~ZelPathElementAgentForLevelSelector() override;

 private:
  void _OnLevelSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                         ZelCallback callback);
  void _OnActivation(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                     ZelCallback callback);
  void _OnDeactivation(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                       ZelCallback callback);

  ZelCallback _selectionCallback = 0;
  ZelCallback _activationCallback = 0;
  ZelCallback _deactivationCallback = 0;
  ZelOmxSR<ZelAsmLevelSelector_l> _selector;  // one reference
  unsigned char _selectorActive = 0;
};
