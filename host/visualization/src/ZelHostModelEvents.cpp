#include "ZelHostModelEvents.h"

#include <algorithm>

const IID IID_ZelIModelEvents = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x42, 0x07}};

ZelImplementInterfaceFW(ZelIModelEvents, IID_ZelIModelEvents, "ZelHost")
ZelImplementHandler(ZelIModelEvents, IID_ZelIModelEvents)

ZelImplementHostClass(ZelExtIModelEvents, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelExtIModelEvents::ZelExtIModelEvents() = default;
ZelExtIModelEvents::~ZelExtIModelEvents() = default;

HRESULT ZelExtIModelEvents::ChangeComponentState(ZelComponentState from, ZelComponentState to) {
  auto known = [](ZelComponentState s) { return s == ZelComponentLive || s == ZelComponentDeleted; };
  if (!known(from) || !known(to)) return E_INVALIDARG;
  if (to == ZelComponentDeleted) _receivers.clear();
  return S_OK;
}

void ZelExtIModelEvents::Dispatch(ZelNotification& n) {
  // A cycle of connections comes back here: the event has been told already.
  if (_dispatching > 0) return;
  ZelKeepAlive self(this);
  ZelKeepAlive notification(&n);
  ++_dispatching;
  // Those connected or disconnected by a receiver are seen from the next
  // dispatch; the copy keeps the walk valid meanwhile.
  const std::vector<ZelBaseUnknown_WR> receivers = _receivers;
  for (const ZelBaseUnknown_WR& weak : receivers) {
    // Disconnected since the dispatch began: not told.
    bool connected = std::any_of(_receivers.begin(), _receivers.end(),
                                 [&](const ZelBaseUnknown_WR& r) { return r.Get() == weak.Get(); });
    if (!connected) continue;
    ZelBaseUnknown* object = weak.GetComponent();
    if (!object) continue;
    ZelIModelEvents_var receiver(object);
    object->Release();
    if (receiver) receiver->Receive(n);
  }
  --_dispatching;
  // Receivers gone are dropped once nobody walks the list.
  if (_dispatching == 0) std::erase_if(_receivers, [](const ZelBaseUnknown_WR& r) { return !r.IsAlive(); });
}

ZelBaseUnknown* ZelExtIModelEvents::GetDispatcher() { return this; }

HRESULT ZelExtIModelEvents::ConnectTo(ZelBaseUnknown* receiver) {
  if (!receiver || !ZelIModelEvents_var(receiver)) return E_INVALIDARG;
  ZelBaseUnknown_WR weak(receiver);
  if (!weak.Get()) return E_INVALIDARG;  // being destroyed
  for (const ZelBaseUnknown_WR& r : _receivers)
    if (r.Get() == weak.Get()) return S_FALSE;
  _receivers.push_back(std::move(weak));
  return S_OK;
}

HRESULT ZelExtIModelEvents::DeconnectFrom(ZelBaseUnknown* receiver) {
  if (!receiver) return E_INVALIDARG;
  ZelBaseUnknown_WR weak(receiver);
  auto found = std::find_if(_receivers.begin(), _receivers.end(),
                            [&](const ZelBaseUnknown_WR& r) { return weak.Get() && r.Get() == weak.Get(); });
  if (found == _receivers.end()) return S_FALSE;
  _receivers.erase(found);
  return S_OK;
}

void ZelExtIModelEvents::Receive(ZelNotification& n) { Dispatch(n); }

int ZelExtIModelEvents::GetReceiverCount() const {
  return int(
      std::count_if(_receivers.begin(), _receivers.end(), [](const ZelBaseUnknown_WR& r) { return r.IsAlive(); }));
}
