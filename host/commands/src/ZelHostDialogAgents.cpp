/*
 * Implements the notifications a state command delivers and the agents that turn them into
 * valuations. Entering a state calls InitializeAcquisition on its live agents; a later Accept or
 * pick marks the agent valued and reports to the calling command, which may then take a
 * transition. Agents reach that command through a weak reference, so they may outlive it.
 */
#include "ZelHostDialog.h"
#include "ZelHostPathElement.h"

#define ZelImplementDialogNotification(Cls)                                          \
  ZelImplementHostClass(Cls, TypeOfClass_Implementation, ZelNotification, "ZelNull") \
  Cls::Cls() = default;                                                              \
  Cls::~Cls() = default;

ZelImplementDialogNotification(ZelActivate)
ZelImplementDialogNotification(ZelManipulate)
ZelImplementDialogNotification(ZelEndManipulate)
ZelImplementDialogNotification(ZelPreactivate)
ZelImplementDialogNotification(ZelMove)
ZelImplementDialogNotification(ZelEndPreactivate)

ZelImplementHostClass(ZelKeybdEvent, TypeOfClass_Implementation, ZelNotification, "ZelNull")
ZelKeybdEvent::~ZelKeybdEvent() = default;

// Not a notification: an agent obtains it from the command's SendObject while a delivery is
// running.
ZelImplementHostClass(ZelMouseEvent, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelMouseEvent::~ZelMouseEvent() = default;

// ---------------------------------------------------------------- dialog agents

ZelImplementHostClass(ZelDialogAgent, TypeOfClass_Implementation, ZelCommand, "ZelNull")

ZelDialogAgent::ZelDialogAgent(const ZelString& name, int behavior, int commandMode)
    : ZelCommand(nullptr, name), _behavior(behavior), _commandMode(commandMode) {}

ZelDialogAgent::~ZelDialogAgent() = default;

// Clears the last result but not _acquisitions, which counts across states.
void ZelDialogAgent::InitializeAcquisition() {
  ++_acquisitions;
  _valued = false;
  _accepted = nullptr;
  _acceptedInfo = 0;
}

int ZelDialogAgent::IsActivated() const {
  ZelStateCommand* command = GetCallingCommand();
  return command ? command->IsInCurrentState(this) : 0;
}

ZelStateCommand* ZelDialogAgent::GetCallingCommand() const {
  ZelOmxSR<ZelBaseUnknown> alive(_callingWeak.GetComponent());
  return alive ? _calling : nullptr;  // alive all the same after the release: the weak reference gives it
}

void ZelDialogAgent::Accept(ZelBaseUnknown* object, int info) {
  _accepted = object;
  _acceptedInfo = info;
  _Valuate();
}

// _valued is set before the command hears of it, because the transition may acquire this same
// agent again and clear the flag; setting it afterwards would undo that.
void ZelDialogAgent::_Valuate() {
  ++_valuations;
  _valued = true;
  if (ZelStateCommand* command = GetCallingCommand()) command->_AgentValued(this);
}

// ---------------------------------------------------------------- path element agents

ZelImplementHostClass(ZelPathElementAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull")

ZelPathElementAgent::ZelPathElementAgent(const ZelString& name, const char* elementType, int behavior)
    : ZelDialogAgent(name, behavior), _elementType(elementType) {}

ZelPathElementAgent::~ZelPathElementAgent() = default;

// A null result makes _Pick stop without valuing the agent. The size is tested before FindLeaf,
// and a null _elementType accepts any leaf.
ZelPathElement* ZelPathElementAgent::ProcessPath(ZelPathElement* path, int) {
  if (!path || path->GetSize() == 0) return nullptr;
  if (!_elementType.IsNull() && !path->FindLeaf()->IsAKindOf(_elementType.ConvertToChar())) return nullptr;
  return path;
}

// Stores only; _Pick calls SetValuation afterwards, so the transition finds the path in place.
void ZelPathElementAgent::SetValue(ZelPathElement* path) { _value = path; }

ZelPathElement* ZelPathElementAgent::GetValue() const { return static_cast<ZelPathElement*>(_value.GetUnknown()); }

void ZelPathElementAgent::InitializeAcquisition() {
  ZelDialogAgent::InitializeAcquisition();
  _value = nullptr;
}
