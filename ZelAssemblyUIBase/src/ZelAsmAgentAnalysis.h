// The analysis of a notification by the library's interaction agents (the 3D
// background agent, the command validation agent), framed once: the agent
// stays whole through it, a missing command or notification is reported and
// looked at no further, and whatever the agent made of it, the dialog
// agent's own answer is given and the notification is passed on to the
// other agents through the dispatcher.
//
//   ZelNotifPropagationMode MyAgent::AnalyseNotification(ZelCommand* command, ZelNotification* notification) {
//     return ZelAsmAnalyseAndPassOn(this, _dispatcher.Get(), command, notification, [&](const ZelMetaClass* kind) {
//       if (kind->IsAKindOf(ZelActivate::MetaObject())) ...
//     });
//   }
#pragma once

#include "ZelAsmAgentDispatcherSingleton.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostDialog.h"

// record is called with the notification's metaclass, only when there are a
// command and a notification. The answer is the dialog agent's.
template <class Record>
ZelNotifPropagationMode ZelAsmAnalyseAndPassOn(ZelDialogAgent* agent, ZelAsmAgentDispatcherSingleton* dispatcher,
                                               ZelCommand* command, ZelNotification* notification, Record&& record) {
  // Valuing may end the command and release the agent (and the dispatcher
  // with the last agent); both are used afterwards.
  ZelKeepAlive self(agent);
  if (!command || !notification) {
    ZelAsmReportAssertion();
  } else {
    record(notification->GetMetaObject());
  }
  return ZelAsmAgentDispatcherSingleton::AnalyseAndPassOn(agent, dispatcher, command, notification);
}
