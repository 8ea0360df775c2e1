/*
 * Forwards notifications from one object to the receivers connected to it, held weakly so that a
 * connection keeps no receiver alive. Connecting writes to two places, the set of connected
 * identities and the list that is dispatched to, and disconnecting or the deleted state clears
 * both, so they must change together. Receiving is the same as dispatching, so events travel on
 * through chains of connected objects.
 */
#include "ZelHostModelEvents.h"

const IID IID_ZelIModelEvents = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x42, 0x07}};

ZelImplementInterfaceFW(ZelIModelEvents, IID_ZelIModelEvents, "ZelHost")
ZelImplementHandler(ZelIModelEvents, IID_ZelIModelEvents)

ZelImplementHostClass(ZelExtIModelEvents, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelExtIModelEvents::ZelExtIModelEvents() = default;
ZelExtIModelEvents::~ZelExtIModelEvents() = default;

HRESULT ZelExtIModelEvents::ChangeComponentState(ZelComponentState from, ZelComponentState to) {
  auto known = [](ZelComponentState s) { return s == ZelComponentLive || s == ZelComponentDeleted; };
  if (!known(from) || !known(to)) return E_INVALIDARG;
  if (to == ZelComponentDeleted) {
    _connected.clear();
    _receivers.Clear();
  }
  return S_OK;
}

void ZelExtIModelEvents::Dispatch(ZelNotification& n) {
  // A cycle of connections comes back here: the event has been told already.
  if (_receivers.IsDispatching()) return;
  ZelKeepAlive self(this);
  ZelKeepAlive notification(&n);
  _receivers.Dispatch([&](const ZelBaseUnknown_WR& weak) {
    ZelBaseUnknown* object = weak.GetComponent();
    if (!object) return;
    // The interface handle is taken before the reference from GetComponent is given back, so the
    // receiver stays alive while it is being told.
    ZelIModelEvents_var receiver(object);
    object->Release();
    if (receiver) receiver->Receive(n);
  });
}

ZelBaseUnknown* ZelExtIModelEvents::GetDispatcher() { return this; }

HRESULT ZelExtIModelEvents::ConnectTo(ZelBaseUnknown* receiver) {
  if (!receiver || !ZelIModelEvents_var(receiver)) return E_INVALIDARG;
  ZelBaseUnknown_WR weak(receiver);
  if (!weak.Get()) return E_INVALIDARG;  // being destroyed
  // The insertion doubles as the duplicate test: a second connection returns S_FALSE and the
  // receiver is still told once per event.
  if (!_connected.insert(weak.Get()).second) return S_FALSE;
  _receivers.Add(std::move(weak));
  return S_OK;
}

HRESULT ZelExtIModelEvents::DeconnectFrom(ZelBaseUnknown* receiver) {
  if (!receiver) return E_INVALIDARG;
  ZelBaseUnknown_WR weak(receiver);
  if (!weak.Get() || _connected.erase(weak.Get()) == 0) return S_FALSE;
  _receivers.Remove([&](const ZelBaseUnknown_WR& r) { return r.Get() == weak.Get(); });
  return S_OK;
}

void ZelExtIModelEvents::Receive(ZelNotification& n) { Dispatch(n); }

int ZelExtIModelEvents::GetReceiverCount() const {
  int count = 0;
  _receivers.ForEach([&](const ZelBaseUnknown_WR& r) { count += r.IsAlive(); });
  return count;
}
