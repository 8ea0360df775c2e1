#include "ZelAsmAgentDispatcherSingleton.h"

#include <new>
#include <utility>

#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostDialog.h"

ZelAsmImplementClass(ZelAsmAgentDispatcherSingleton, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelAsmAgentDispatcherSingleton* ZelAsmAgentDispatcherSingleton::_instance = nullptr;

void ZelAsmAgentDispatcherSingleton::GetInstance(ZelAsmAgentDispatcherSingleton*& dispatcher) {
  if (_instance) {
    dispatcher = ZelOmxRetain(_instance).Detach();  // a reference of the caller's own
  } else {
    _instance = new (std::nothrow) ZelAsmAgentDispatcherSingleton;  // its first reference is the caller's
    dispatcher = _instance;
  }
}

ZelAsmAgentDispatcherSingleton::~ZelAsmAgentDispatcherSingleton() {
  // First, so that nothing the releases below run can be handed this one.
  if (_instance == this) _instance = nullptr;
  _agents.Clear();  // every weak reference released
}

void ZelAsmAgentDispatcherSingleton::RegisterAgent(ZelDialogAgent* agent) {
  if (ZelAsmNullPointer(agent)) return;
  ZelBaseUnknown_WR weak(agent);
  if (ZelAsmCheckFailed(!weak.Get())) return;
  if (_agents.Find([&](const ZelBaseUnknown_WR& entry) { return entry.Get() == weak.Get(); }))
    return;  // registered once
  _agents.Add(std::move(weak));
}

void ZelAsmAgentDispatcherSingleton::DispatchNotification(ZelDialogAgent* sender, ZelCommand* command,
                                                          ZelNotification* notification) {
  if (_agents.IsDispatching()) return;  // passed on by this dispatch: not passed on again
  // An agent valued on the way may release the last agent, and this with it.
  ZelKeepAlive self(this);
  _agents.Sweep();  // the agents that no longer exist
  ZelBaseUnknown_WR senderWeak(sender);
  if (ZelAsmCheckFailed(!senderWeak.Get())) return;
  // Agents registered on the way came after the notification: not theirs.
  _agents.Dispatch([&](const ZelBaseUnknown_WR& entry) {
    if (entry.Get() == senderWeak.Get()) return;
    // Gone meanwhile (ended by a valuation on the way): nothing to tell.
    ZelOmxSR<ZelBaseUnknown> alive(entry.GetComponent());
    auto* agent = ZelSysDynamicCast(ZelDialogAgent, alive.Get());
    if (agent && agent->IsActivated()) agent->AnalyseNotification(command, notification);
  });
}

ZelAsmAgentDispatcherSingleton* ZelAsmAgentDispatcherSingleton::Join(ZelDialogAgent* agent) {
  ZelAsmAgentDispatcherSingleton* dispatcher = nullptr;
  GetInstance(dispatcher);
  if (ZelAsmNullPointer(dispatcher)) return nullptr;
  dispatcher->RegisterAgent(agent);
  return dispatcher;
}

ZelNotifPropagationMode ZelAsmAgentDispatcherSingleton::AnalyseAndPassOn(ZelDialogAgent* agent,
                                                                         ZelAsmAgentDispatcherSingleton* dispatcher,
                                                                         ZelCommand* command,
                                                                         ZelNotification* notification) {
  const ZelNotifPropagationMode answer = agent->ZelDialogAgent::AnalyseNotification(command, notification);
  if (dispatcher)
    dispatcher->DispatchNotification(agent, command, notification);
  else
    ZelAsmReportNullPointer(dispatcher);
  return answer;
}
