#include "ZelModelEventsSubscriber.h"

#include "ZelAsmRegistration.h"

// The adapter lives in this library, so that its metaclass is one.
template class TIEZelIModelEvents<ZelModelEventsSubscriber>;

ZelAsmImplementClass(ZelModelEventsSubscriber, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelAsmRegisterTIE(ZelIModelEvents, ZelModelEventsSubscriber)

ZelModelEventsSubscriber::ZelModelEventsSubscriber() = default;

ZelModelEventsSubscriber::~ZelModelEventsSubscriber() { _receiveMethod = nullptr; }

void ZelModelEventsSubscriber::SetCallback(ZelBaseUnknown* target, ReceiveMethod method) {
  _target.Reset(target);
  _receiveMethod = method;
}

void ZelModelEventsSubscriber::Receive(ZelNotification& n) {
  // The method may release this subscriber's last outside reference.
  ZelKeepAlive self(this);
  ZelExtIModelEvents::Receive(n);
  ZelOmxSR<ZelBaseUnknown> target(_target.GetComponent());
  if (target && _receiveMethod) (target.Get()->*_receiveMethod)(n);
}
