// The level selector as its clients see it: the one that lets the user choose
// at which level of the product structure a pick is meant (root product,
// sub-assembly, part, representation, geometry). Clients configure it (the
// interfaces whose elements are levels, a filter), create the agents that
// hear the choice, and read the events it publishes.
//
// Obtained from ZelIAsmLevelSelectorFactory; the handle or pointer a client
// holds keeps the selector alive.
#pragma once

#include "ExportedByZelAssemblyInterfaces.h"
#include "ZelHostObjectModel.h"

class ZelAsmLevelSelectorAgent;
class ZelAsmLevelSelectorActivationAgent;
class ZelPathElementAgentForLevelSelector;
class ZelPathElement;

extern ExportedByZelAssemblyInterfaces const IID IID_ZelIAsmLevelSelector;

class ExportedByZelAssemblyInterfaces ZelIAsmLevelSelector : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmLevelSelector);

 public:
  // A client's filter: called on the filter object with one level path;
  // non-zero keeps the level. A method of a class derived from
  // ZelBaseUnknown is given through static_cast to this type.
  using FilterMethod = unsigned char (ZelBaseUnknown::*)(ZelPathElement* levelPath);

  // Each creates a new agent, one reference for the caller; S_OK.
  virtual HRESULT CreateLevelSelectorAgent(ZelAsmLevelSelectorAgent*& agent) = 0;
  virtual HRESULT CreateActivationAgent(ZelAsmLevelSelectorActivationAgent*& agent) = 0;
  virtual HRESULT CreatePathElementAgent(ZelPathElementAgentForLevelSelector*& agent) = 0;
  virtual HRESULT SetModifierTriggeringState(unsigned char state) = 0;
  virtual unsigned char GetModifierTriggeringState() = 0;
  // Back to the settings of a new selector.
  virtual HRESULT ResetSettings() = 0;
  // Forgets the path kept from the last pick.
  virtual HRESULT RemoveBufferedPath() = 0;
  // The selector keeps the object weakly; null keeps the method alone.
  virtual HRESULT SetFilter(ZelBaseUnknown* object, FilterMethod method) = 0;
  // interfaceName: the name of an interface whose elements are levels.
  virtual HRESULT AddLevelType(const char* interfaceName) = 0;
  virtual HRESULT RemoveAllLevelTypes() = 0;
  // The identities of the events published when the user preselects and
  // selects a level.
  virtual const char* GetLevelPreselectionEvent() = 0;
  virtual const char* GetLevelSelectionEvent() = 0;

 protected:
  ~ZelIAsmLevelSelector() override = default;
};

ZelDeclareHandler(ExportedByZelAssemblyInterfaces, ZelIAsmLevelSelector);
