// A dialog agent valued when the level selector's widget becomes active or
// inactive, while the agent is the activated one of its command: a client's
// state command waits on it to know that the user is choosing a level.
//
//   ZelAsmLevelSelectorActivationAgent* agent = new ZelAsmLevelSelectorActivationAgent(selector, "Activation");
//   ...
//   if (agent->HasEvent(ZelAsmLevelSelectorActivationAgent::Activation)) ...
//
// Ownership: the agent holds its selector (one reference). Threading:
// user-interface thread.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelHostDialog.h"

class ZelAsmLevelSelector_l;

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorActivationAgent : public ZelDialogAgent {
  ZelDeclareClass(ZelAsmLevelSelectorActivationAgent);

 public:
  enum EventKind { NoEvent = 0, Activation = 1, Deactivation = 2 };

  // Listens to selector's activation and deactivation; a null selector is
  // reported and the agent never receives an event. Behaviour 16.
  ZelAsmLevelSelectorActivationAgent(ZelAsmLevelSelector_l* const selector, const ZelString& name);

  // 1 when an event of that kind came since the last acquisition, else 0.
  unsigned char HasEvent(EventKind kind);
  int GetReceivedEventCount() const { return _events.Size(); }

  // Events back to {NoEvent}.
  void InitializeAcquisition() override;

 protected:
  ~ZelAsmLevelSelectorActivationAgent() override;

 private:
  void _OnLevelSelectorActivationEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                       ZelSubscriberData data, ZelCallback callback);
  void _OnLevelSelectorDeactivationEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                         ZelSubscriberData data, ZelCallback callback);

  ZelCallback _activationCallback = 0;
  ZelCallback _deactivationCallback = 0;
  ZelOmxSR<ZelAsmLevelSelector_l> _selector;  // one reference
  ZelListValInt _events;
};
