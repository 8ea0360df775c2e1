/*
 * Answers interface calls on behalf of the level selector this extension is attached to. The
 * interface methods first get a counted handle from _Selector, so the selector cannot go while a
 * call runs, even if a filter drops the last outside reference. The agent factories share _Create
 * and differ in agent class, name prefix and counter. The setters have one macro as their whole
 * body.
 */
#include "ZelEAsmLevelSelector.h"

#include <cstdio>
#include <new>

#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelPathElementAgentForLevelSelector.h"

ZelAsmImplementClass(ZelEAsmLevelSelector, TypeOfClass_Extension, ZelIAsmLevelSelector, "ZelAsmLevelSelector_l")
ZelAsmRegisterExtension(ZelIAsmLevelSelector, ZelEAsmLevelSelector)

ZelEAsmLevelSelector::ZelEAsmLevelSelector() = default;
ZelEAsmLevelSelector::~ZelEAsmLevelSelector() = default;

ZelOmxSR<ZelAsmLevelSelector_l> ZelEAsmLevelSelector::_Selector() {
  ZelAsmLevelSelector_l* selector = ZelSysDynamicCast(ZelAsmLevelSelector_l, GetImpl(0));
  if (ZelAsmNullPointer(selector)) return ZelOmxSR<ZelAsmLevelSelector_l>();
  // The cast only borrows the pointer; the reference added here is the one the handle gives back
  // when it goes out of scope.
  return ZelOmxRetain(selector);
}

template <class Agent>
HRESULT ZelEAsmLevelSelector::_Create(Agent*& agent, const char* prefix, int& counter) {
  agent = nullptr;
  ZelOmxSR<ZelAsmLevelSelector_l> selector(_Selector());
  // Leaving before the counter moves means that a call without a selector uses up no number.
  if (!selector) return E_FAIL;
  char name[64];
  // The longest prefix has 31 characters, so with ten digits and the terminator a name takes at
  // most 42 of the 64 bytes.
  std::snprintf(name, sizeof name, "%s%d", prefix, counter);
  ++counter;  // counts the calls that came this far, made or not
  agent = new (std::nothrow) Agent(selector.Get(), ZelString(name));
  return S_OK;
}

HRESULT ZelEAsmLevelSelector::CreateLevelSelectorAgent(ZelAsmLevelSelectorAgent*& agent) {
  return _Create(agent, "SelectorAgent", _selectorAgentCount);
}

HRESULT ZelEAsmLevelSelector::CreateActivationAgent(ZelAsmLevelSelectorActivationAgent*& agent) {
  return _Create(agent, "PathElementAgentFoLevelSelector", _activationAgentCount);
}

HRESULT ZelEAsmLevelSelector::CreatePathElementAgent(ZelPathElementAgentForLevelSelector*& agent) {
  return _Create(agent, "PathElementAgentFoLevelSelector", _pathElementAgentCount);
}

// Runs change on the held selector: S_OK, or E_FAIL without one.
#define ZelEAsmOnSelector(change)                        \
  ZelOmxSR<ZelAsmLevelSelector_l> selector(_Selector()); \
  if (!selector) return E_FAIL;                          \
  selector->change;                                      \
  return S_OK

// S_OK from this and the other macro-based setters says only that the call was passed on, not what
// the selector made of it.
HRESULT ZelEAsmLevelSelector::SetModifierTriggeringState(unsigned char state) {
  ZelEAsmOnSelector(SetModifierTriggeringState(state));
}

// A result of 0 may also mean that there was no selector to ask.
unsigned char ZelEAsmLevelSelector::GetModifierTriggeringState() {
  ZelOmxSR<ZelAsmLevelSelector_l> selector(_Selector());
  return selector ? selector->GetModifierTriggeringState() : 0;
}

HRESULT ZelEAsmLevelSelector::ResetSettings() { ZelEAsmOnSelector(ResetSettings()); }

HRESULT ZelEAsmLevelSelector::RemoveBufferedPath() { ZelEAsmOnSelector(RemoveBufferedPath()); }

// A method without its object filters nothing. A filter set while a list is being built counts
// from the next build.
HRESULT ZelEAsmLevelSelector::SetFilter(ZelBaseUnknown* object, FilterMethod method) {
  ZelEAsmOnSelector(SetFilter(object, method));
}

HRESULT ZelEAsmLevelSelector::AddLevelType(const char* interfaceName) {
  ZelEAsmOnSelector(AddLevelType(interfaceName));
}

HRESULT ZelEAsmLevelSelector::RemoveAllLevelTypes() { ZelEAsmOnSelector(RemoveAllLevelTypes()); }

#undef ZelEAsmOnSelector

// The name comes from a static function; the selector only decides between it and null.
const char* ZelEAsmLevelSelector::GetLevelPreselectionEvent() {
  ZelOmxSR<ZelAsmLevelSelector_l> selector(_Selector());
  return selector ? ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION() : nullptr;
}

const char* ZelEAsmLevelSelector::GetLevelSelectionEvent() {
  ZelOmxSR<ZelAsmLevelSelector_l> selector(_Selector());
  return selector ? ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION() : nullptr;
}
