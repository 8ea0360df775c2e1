#include "ZelAsmAgentDispatcherSingleton.h"

#include <new>

#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseServices.h"
#include "ZelHostDialog.h"

ZelAsmImplementClass(ZelAsmAgentDispatcherSingleton, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelAsmAgentDispatcherSingleton* ZelAsmAgentDispatcherSingleton::_instance = nullptr;

void ZelAsmAgentDispatcherSingleton::GetInstance(ZelAsmAgentDispatcherSingleton*& dispatcher) {
  if (_instance) {
    _instance->AddRef();
  } else {
    _instance = new (std::nothrow) ZelAsmAgentDispatcherSingleton;  // its first reference is the caller's
  }
  dispatcher = _instance;
}

ZelAsmAgentDispatcherSingleton::~ZelAsmAgentDispatcherSingleton() {
  // First, so that nothing the releases below run can be handed this one.
  if (_instance == this) _instance = nullptr;
  ZelAssemblyUIBaseServices::SafeRemoveAll(_agents);
}

void ZelAsmAgentDispatcherSingleton::RegisterAgent(ZelDialogAgent* agent) {
  if (!agent) {
    ZelAsmReportNullPointer(agent);
    return;
  }
  ZelBaseUnknown_WR weak(agent);
  if (!weak.Get()) {
    ZelAsmReportAssertion();
    return;
  }
  for (int i = _agents.Size(); i >= 1; --i)
    if (_agents[i] == weak.Get()) return;         // registered once
  if (_agents.Append(weak.Get())) weak.Detach();  // the list's reference
}

void ZelAsmAgentDispatcherSingleton::DispatchNotification(ZelDialogAgent* sender, ZelCommand* command,
                                                          ZelNotification* notification) {
  if (_dispatching) return;  // passed on by this dispatch: not passed on again
  // An agent valued on the way may release the last agent, and this with it.
  ZelKeepAlive self(this);
  _dispatching = 1;
  ZelAssemblyUIBaseServices::RemoveDestroyedObject(_agents);
  ZelBaseUnknown_WR senderWeak(sender);
  if (!senderWeak.Get()) {
    ZelAsmReportAssertion();
  } else {
    // Agents registered on the way came after the notification: not theirs.
    const int count = _agents.Size();
    for (int i = 1; i <= count && i <= _agents.Size(); ++i) {
      ZelSysWeakRef* entry = _agents[i];
      if (!entry) break;
      if (entry == senderWeak.Get()) continue;
      // Gone meanwhile (ended by a valuation on the way): nothing to tell.
      ZelOmxSR<ZelBaseUnknown> alive(entry->GetComponent());
      auto* agent = ZelSysDynamicCast(ZelDialogAgent, alive.Get());
      if (agent && agent->IsActivated()) agent->AnalyseNotification(command, notification);
    }
  }
  _dispatching = 0;
}

ZelAsmAgentDispatcherSingleton* ZelAsmAgentDispatcherSingleton::Join(ZelDialogAgent* agent) {
  ZelAsmAgentDispatcherSingleton* dispatcher = nullptr;
  GetInstance(dispatcher);
  if (!dispatcher) {
    ZelAsmReportNullPointer(dispatcher);
    return nullptr;
  }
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
