/*
 * Turns the level selector's events into dialog agents that a command's transitions can wait on.
 * Both agents subscribe to a selector in their constructor, hold a reference on it, and
 * unsubscribe in their destructor. An event handler adds the event's kind to the agent's list and
 * then calls Accept; the level agent first copies the level and path into a record of its own,
 * because the selector overwrites its notification at the next event. Kinds pile up until
 * InitializeAcquisition puts the list back to its lone 0, so HasEvent answers for the time since
 * then.
 */
#include "ZelAsmClassQuestions.h"
#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmLevelSelector_l.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelAsmLevelSelectorAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull")
ZelAsmImplementClass(ZelAsmLevelSelectorActivationAgent, TypeOfClass_Implementation, ZelDialogAgent, "ZelNull")

namespace {
// Replaces "no event" by kind, which is kept once however often it comes.
void Receive(ZelListValInt& events, int kind) {
  // The 0 stands in the list only while nothing has come: {0} becomes {kind} at the first event,
  // stays {kind} when the same kind repeats, and becomes {kind, other} when a second kind follows.
  events.RemoveValue(0);
  if (!events.Locate(kind)) events.Append(kind);
}

void Restart(ZelListValInt& events) {
  events.RemoveAll();
  events.Append(0);
}

// The notification as the class the event carries, or null after a report.
template <class Notification>
Notification* Expected(ZelNotification* notification) {
  // A notification of another class gives null, and the handlers then return before they touch a
  // record, the list or Accept.
  Notification* expected = ZelSysDynamicCast(Notification, notification);
  if (!expected) ZelAsmReportNullPointer(expected);
  return expected;
}

// The level a notification carries, copied into record: its path (the
// notification's reference for us goes with this call) and its level.
template <class Notification>
void CopyLevel(ZelAsmLevelRecord& record, const Notification& notification,
               void (Notification::*getPath)(ZelPathElement*&) const, int (Notification::*getLevel)() const) {
  ZelPathElement* given = nullptr;
  (notification.*getPath)(given);
  // Owns the reference that the getter added. SetPath takes one more for the record, so the path
  // outlives this scope even if the notification is given another one.
  const ZelOmxSR<ZelPathElement> path(given);
  record.SetPath(path.Get());
  record.SetLevel((notification.*getLevel)());
}
}  // namespace

// ---------------------------------------------------------------- level selector agent

ZelAsmLevelSelectorAgent::ZelAsmLevelSelectorAgent(ZelAsmLevelSelector_l* const selector, const ZelString& name)
    : ZelDialogAgent(name, 0, 3), _selector(ZelOmxRetain(selector)) {
  // Without a selector the agent stays unsubscribed and never hears an event; its destructor then
  // takes the branch that reports.
  if (ZelAsmNullPointer(selector)) return;
  _preselectionCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
                                      &ZelAsmLevelSelectorAgent::_OnLevelPreselectionEvent, this);
  _selectionCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                                   &ZelAsmLevelSelectorAgent::_OnLevelSelectionEvent, this);
}

ZelAsmLevelSelectorAgent::~ZelAsmLevelSelectorAgent() {
  // The callbacks carry this agent's address, so they are removed while the reference still keeps
  // the selector alive; only then is it released.
  if (_selector) {
    RemoveCallback(_selector.Get(), _preselectionCallback);
    RemoveCallback(_selector.Get(), _selectionCallback);
    _selector.Reset();
  } else {
    ZelAsmReportNullPointer(_selector);
  }
  _preselected.Clear();
  _selected.Clear();
}

unsigned char ZelAsmLevelSelectorAgent::HasEvent(EventKind kind) { return _events.Locate(kind) ? 1 : 0; }

// Forgets the previous acquisition: no kind received, no path held and level 0 in both records. A
// path read earlier from a record must have its own reference to survive this.
void ZelAsmLevelSelectorAgent::InitializeAcquisition() {
  Restart(_events);
  ZelDialogAgent::InitializeAcquisition();
  _preselected.Clear();
  _selected.Clear();
}

void ZelAsmLevelSelectorAgent::_OnLevelPreselectionEvent(ZelCallbackEvent, void*, ZelNotification* notification,
                                                         ZelSubscriberData, ZelCallback) {
  auto* n = Expected<ZelAsmLevelSelectorPreselectionNotification>(notification);
  if (!n) return;
  CopyLevel(_preselected, *n, &ZelAsmLevelSelectorPreselectionNotification::GetPreselectedLevelPath,
            &ZelAsmLevelSelectorPreselectionNotification::GetPreselectedLevel);
  // Record and kind are both in place before Accept, so whatever it sets off can already read
  // them.
  Receive(_events, LevelPreselection);
  Accept(nullptr, 0);
}

void ZelAsmLevelSelectorAgent::_OnLevelSelectionEvent(ZelCallbackEvent, void*, ZelNotification* notification,
                                                      ZelSubscriberData, ZelCallback) {
  auto* n = Expected<ZelAsmLevelSelectorSelectionNotification>(notification);
  if (!n) return;
  CopyLevel(_selected, *n, &ZelAsmLevelSelectorSelectionNotification::GetSelectedLevelPath,
            &ZelAsmLevelSelectorSelectionNotification::GetSelectedLevel);
  // A preselection received earlier in the same acquisition stays listed beside the selection, so
  // HasEvent can answer 1 for both kinds, each with its own record.
  Receive(_events, LevelSelection);
  Accept(nullptr, 0);
}

// ---------------------------------------------------------------- activation agent

ZelAsmLevelSelectorActivationAgent::ZelAsmLevelSelectorActivationAgent(ZelAsmLevelSelector_l* const selector,
                                                                       const ZelString& name)
    : ZelDialogAgent(name, 0, 3), _selector(ZelOmxRetain(selector)) {
  SetBehavior(16);
  if (ZelAsmNullPointer(selector)) return;
  // These two events come without a notification, so the handlers look at none of their arguments.
  // The selector's present state is not read here: an agent made while the list is already active
  // hears only of the next change.
  _activationCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
                                    &ZelAsmLevelSelectorActivationAgent::_OnLevelSelectorActivationEvent, this);
  _deactivationCallback = AddCallback(selector, ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED(),
                                      &ZelAsmLevelSelectorActivationAgent::_OnLevelSelectorDeactivationEvent, this);
}

ZelAsmLevelSelectorActivationAgent::~ZelAsmLevelSelectorActivationAgent() {
  if (_selector) {
    RemoveCallback(_selector.Get(), _activationCallback);
    RemoveCallback(_selector.Get(), _deactivationCallback);
    _selector.Reset();
  } else {
    ZelAsmReportNullPointer(_selector);
  }
}

unsigned char ZelAsmLevelSelectorActivationAgent::HasEvent(EventKind kind) { return _events.Locate(kind) ? 1 : 0; }

void ZelAsmLevelSelectorActivationAgent::InitializeAcquisition() {
  Restart(_events);
  ZelDialogAgent::InitializeAcquisition();
}

void ZelAsmLevelSelectorActivationAgent::_OnLevelSelectorActivationEvent(ZelCallbackEvent, void*, ZelNotification*,
                                                                         ZelSubscriberData, ZelCallback) {
  // An event that comes while the agent itself is not activated is dropped, not kept for later.
  // The level agent has no such test.
  if (!IsActivated()) return;
  Receive(_events, Activation);
  Accept(nullptr, 0);
}

void ZelAsmLevelSelectorActivationAgent::_OnLevelSelectorDeactivationEvent(ZelCallbackEvent, void*, ZelNotification*,
                                                                           ZelSubscriberData, ZelCallback) {
  if (!IsActivated()) return;
  // An earlier Activation is not taken out, so HasEvent(Activation) tells that one was received,
  // not that the selector is still active.
  Receive(_events, Deactivation);
  Accept(nullptr, 0);
}
