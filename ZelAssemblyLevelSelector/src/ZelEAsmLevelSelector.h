// ZelIAsmLevelSelector on the library's level selector: what clients reach
// it through. Made by the object model on the first question to a
// ZelAsmLevelSelector_l and lives exactly as long as it.
//
// Each call holds the selector for its duration. Without a selector behind
// it (an extension that extends nothing), a call is reported and gives
// E_FAIL, 0 or null.
//
// The agents it makes are named "SelectorAgent<n>",
// "PathElementAgentFoLevelSelector<n>" (activation agents) and
// "PathElementAgentFoLevelSelector<n>" (path element agents), each kind
// counting on its own from 0 for each selector.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelIAsmLevelSelector.h"

class ZelAsmLevelSelector_l;

class ExportedByZelAssemblyLevelSelector ZelEAsmLevelSelector : public ZelIAsmLevelSelector {
  ZelDeclareClass(ZelEAsmLevelSelector);

 public:
  ZelEAsmLevelSelector();

  HRESULT CreateLevelSelectorAgent(ZelAsmLevelSelectorAgent*& agent) override;
  HRESULT CreateActivationAgent(ZelAsmLevelSelectorActivationAgent*& agent) override;
  HRESULT CreatePathElementAgent(ZelPathElementAgentForLevelSelector*& agent) override;
  HRESULT SetModifierTriggeringState(unsigned char state) override;
  unsigned char GetModifierTriggeringState() override;
  HRESULT ResetSettings() override;
  HRESULT RemoveBufferedPath() override;
  HRESULT SetFilter(ZelBaseUnknown* object, FilterMethod method) override;
  HRESULT AddLevelType(const char* interfaceName) override;
  HRESULT RemoveAllLevelTypes() override;
  const char* GetLevelPreselectionEvent() override;
  const char* GetLevelSelectionEvent() override;

 protected:
  ~ZelEAsmLevelSelector() override;

 private:
  // A handle on the extended selector, or null after a report.
  ZelOmxSR<ZelAsmLevelSelector_l> _Selector();
  // Makes an agent of Agent on the selector, named prefix + counter.
  template <class Agent>
  HRESULT _Create(Agent*& agent, const char* prefix, int& counter);

  int _selectorAgentCount = 0;
  int _pathElementAgentCount = 0;
  int _activationAgentCount = 0;
};
