// Shares a mouse or keyboard notification among the library's interaction
// agents. The dialog engine gives each notification to one agent only; the
// 3D background agents of the running commands and their validation agents
// all want to see the interaction, so each of them, after analysing a
// notification, hands it here and the dispatcher passes it on to every
// other registered agent that is activated.
//
//   // the agent's constructor
//   _dispatcher.Reset(ZelAsmAgentDispatcherSingleton::Join(this));
//   // the end of the agent's AnalyseNotification
//   return ZelAsmAgentDispatcherSingleton::AnalyseAndPassOn(this, _dispatcher.Get(), c, n);
//
// Ownership. There is one dispatcher while some agent holds it: each agent
// holds one reference from its construction to its destruction, and the
// last one to go destroys it. The class-static pointer that GetInstance
// reads holds no reference; the destructor clears it before anything else,
// so a dying dispatcher is never handed out. Registrations are weak: an
// agent never unregisters, its entry is dropped at the first dispatch after
// it is gone.
//
// Re-entrancy. The agents are a ZelHostSubscriberList that drops nested
// dispatches: an agent that is passed a notification hands it back here from
// its own analysis, and the dispatch running already ignores it, so no agent
// analyses one delivery twice. An agent registered during a dispatch came
// after the notification: it is not passed that one. A dispatch holds the
// dispatcher, and each agent while it is called, so an agent valued on the
// way may end commands and release agents, the last one too. An agent that
// goes during the walk is skipped: a valuation that ends another command
// does that normally.
//
// Threading: user-interface thread only; the list guards re-entry, not
// threads.
#pragma once

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSubscriberList.h"

class ZelDialogAgent;

class ZelAsmAgentDispatcherSingleton : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmAgentDispatcherSingleton);

 public:
  // The dispatcher, made when there is none, with one reference for the
  // caller; null only when it cannot be made.
  static void GetInstance(ZelAsmAgentDispatcherSingleton*& dispatcher);

  // Registers agent once (weakly). A null agent, or one without weak
  // reference (being destroyed), is reported and not registered.
  void RegisterAgent(ZelDialogAgent* agent);
  // Passes notification, which sender has analysed, to every other
  // registered agent that is activated, in order of registration. Does
  // nothing while a dispatch runs. A null sender or one without weak
  // reference is reported and nothing is passed on.
  void DispatchNotification(ZelDialogAgent* sender, ZelCommand* command, ZelNotification* notification);

  // ---- what every agent of the library does with the dispatcher
  // The dispatcher with agent registered in it (one reference for the
  // caller), or null after a report.
  static ZelAsmAgentDispatcherSingleton* Join(ZelDialogAgent* agent);
  // The end of an agent's analysis: the dialog agent's own answer, then the
  // notification passed on through dispatcher (a missing one is reported);
  // the answer is returned.
  static ZelNotifPropagationMode AnalyseAndPassOn(ZelDialogAgent* agent, ZelAsmAgentDispatcherSingleton* dispatcher,
                                                  ZelCommand* command, ZelNotification* notification);

 protected:
  ~ZelAsmAgentDispatcherSingleton() override;

 private:
  ZelAsmAgentDispatcherSingleton() = default;

  static ZelAsmAgentDispatcherSingleton* _instance;  // holds no reference
  // In order of registration; each entry holds one reference of its weak
  // reference.
  ZelHostSubscriberList<ZelBaseUnknown_WR, ZelHostNestedDispatch::Drop> _agents;
};
