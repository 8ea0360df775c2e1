// The receiver that stands between a model object and a user-interface
// object that wants to hear of the model's changes without being kept alive
// by it: it answers the model events, holds its target weakly and forwards
// each event it receives to a method of the target, for as long as the
// target exists.
//
//   _subscriber.Reset(new ZelModelEventsSubscriber);              // ours
//   _subscriber->SetCallback(this, &MyFlag::OnModelEvent);
//   ZelIModelEvents_var(element)->ConnectTo(_subscriber.Get());
//   ...
//   ZelIModelEvents_var(element)->DeconnectFrom(_subscriber.Get()); // before it is released
//
// It answers ZelIModelEvents through its chained adapter
// TIEZelIModelEventsZelModelEventsSubscriber, registered at load. A target
// gone drops the events silently. Threading: user-interface thread; the
// method runs synchronously inside Receive.
#pragma once

#include <type_traits>

#include "ExportedByZelAssemblyUIBase.h"
#include "ZelAsmClassQuestions.h"
#include "ZelHostModelEvents.h"

class ExportedByZelAssemblyUIBase ZelModelEventsSubscriber : public ZelExtIModelEvents {
  ZelDeclareClass(ZelModelEventsSubscriber);

 public:
  // A method of the target taking the event; the target must be an object of
  // the method's class (the template form checks it).
  using ReceiveMethod = void (ZelBaseUnknown::*)(ZelNotification&);

  ZelModelEventsSubscriber();

  // Forwards from now on to method on target, watched weakly (the previous
  // target is no longer watched). A null target drops every event; the method
  // is kept all the same.
  void SetCallback(ZelBaseUnknown* target, ReceiveMethod method);
  template <class Target>
  void SetCallback(Target* target, void (Target::*method)(ZelNotification&)) {
    static_assert(std::is_base_of_v<ZelBaseUnknown, Target>, "the target is a counted object");
    SetCallback(static_cast<ZelBaseUnknown*>(target), static_cast<ReceiveMethod>(method));
  }

  // The base handling first (the event goes on to this subscriber's own
  // receivers), then one call of the method on the target, if it still exists.
  void Receive(ZelNotification& n) override;

 protected:
  ~ZelModelEventsSubscriber() override;

 private:
  ReceiveMethod _receiveMethod = nullptr;
  ZelBaseUnknown_WR _target;  // watched, not held
};

// The adapter that answers ZelIModelEvents for the subscriber.
using TIEZelIModelEventsZelModelEventsSubscriber = TIEZelIModelEvents<ZelModelEventsSubscriber>;
extern template class ExportedByZelAssemblyUIBase TIEZelIModelEvents<ZelModelEventsSubscriber>;
// Makes ZelIModelEvents available on a subscriber (the host's creation
// function of the adapter).
ExportedByZelAssemblyUIBase ZelAsmDeclareTIE(ZelIModelEvents, ZelModelEventsSubscriber);
