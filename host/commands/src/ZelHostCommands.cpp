#include "ZelHostCommands.h"

#include <cstring>
#include <utility>

ZelImplementHostClass(ZelNotification, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelNotification::ZelNotification() = default;
ZelNotification::~ZelNotification() = default;

// ---------------------------------------------------------------- subscribers

ZelImplementHostClass(ZelEventSubscriber, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

namespace {
// The name text of the event class called event, as its metaclass holds it,
// or null when event names no class. A metaclass lives for the process and
// never changes its name, so that text is the event's identity: wherever it
// is met again, it still holds that name.
const char* EventClassNameOf(ZelCallbackEvent event) {
  const ZelMetaClass* meta = ZelFindMetaObject(event);
  if (!meta || std::strcmp(meta->GetClassName(), event) != 0) return nullptr;
  return meta->GetClassName();
}

ZelCallback NextCallbackId() {
  static ZelCallback last = 0;
  return ++last;
}
}  // namespace

ZelEventSubscriber::ZelEventSubscriber() = default;

ZelEventSubscriber::~ZelEventSubscriber() { _callbackManager.reset(); }

ZelCallback ZelEventSubscriber::AddCallback(ZelEventSubscriber* publisher, ZelCallbackEvent event,
                                            ZelSubscriberMethod method, ZelSubscriberData data) {
  if (!method) return 0;
  ZelCallbackManager* manager = GetDefaultCallbackManager(publisher);
  return manager ? manager->Add(this, event, method, nullptr, data) : 0;
}

ZelCallback ZelEventSubscriber::AddCallback(ZelEventSubscriber* publisher, ZelCallbackEvent event,
                                            ZelSubscriberFunction function, ZelSubscriberData data) {
  if (!function) return 0;
  ZelCallbackManager* manager = GetDefaultCallbackManager(publisher);
  return manager ? manager->Add(this, event, nullptr, function, data) : 0;
}

HRESULT ZelEventSubscriber::RemoveCallback(ZelEventSubscriber* publisher, ZelCallback callback) {
  if (!publisher || !publisher->_callbackManager) return E_INVALIDARG;
  return publisher->_callbackManager->Remove(this, callback);
}

ZelCallbackManager* GetDefaultCallbackManager(ZelEventSubscriber* publisher) {
  if (!publisher) return nullptr;
  if (!publisher->_callbackManager) publisher->_callbackManager.reset(new ZelCallbackManager(publisher));
  return publisher->_callbackManager.get();
}

// ---------------------------------------------------------------- callback manager

ZelCallbackManager::~ZelCallbackManager() = default;

ZelCallback ZelCallbackManager::Add(ZelEventSubscriber* subscriber, ZelCallbackEvent event, ZelSubscriberMethod method,
                                    ZelSubscriberFunction function, ZelSubscriberData data) {
  if (!subscriber || !event) return 0;
  ZelBaseUnknown_WR weak(subscriber);
  if (!weak.Get()) return 0;  // the subscriber is being destroyed
  // Names nobody subscribes to any more are forgotten, so that publishers of
  // ever new event names do not grow; only with no entry left to point at one.
  if (_entries.IsEmpty()) _events.clear();
  std::size_t name = FindEvent(event);
  if (name == std::string::npos) {
    name = _events.size();
    _events.push_back({event, EventClassNameOf(event)});
  } else if (!_events[name].classText) {
    _events[name].classText = EventClassNameOf(event);  // its class may have been made since
  }
  ZelCallback id = NextCallbackId();
  _entries.Add(Entry{name, subscriber, std::move(weak), method, function, data, id});
  return id;
}

std::size_t ZelCallbackManager::FindEvent(ZelCallbackEvent event) const {
  // An event given by its class's own name text is known by that address;
  // any other text is compared with the names.
  for (std::size_t i = 0; i < _events.size(); ++i)
    if (_events[i].classText == event) return i;
  for (std::size_t i = 0; i < _events.size(); ++i)
    if (std::strcmp(_events[i].text.c_str(), event) == 0) return i;
  return std::string::npos;
}

HRESULT ZelCallbackManager::Remove(const ZelEventSubscriber* owner, ZelCallback id) {
  auto byId = [id](const Entry& entry) { return entry.id == id; };
  const Entry* found = _entries.Find(byId);
  if (!found || found->subscriber != owner) return E_INVALIDARG;
  _entries.Remove(byId);
  return S_OK;
}

void ZelCallbackManager::DispatchCallbacks(ZelCallbackEvent event, ZelNotification* notification, void* sender) {
  if (!event) return;
  const std::size_t name = FindEvent(event);
  if (name == std::string::npos) {
    // Nobody to call; the dead are still dropped, as by any dispatch.
    _entries.Sweep();
    return;
  }
  // The publisher stays whole until the last subscriber has returned, even if
  // one of them drops the last outside reference; this manager goes with it,
  // so nothing here is touched after that release.
  ZelKeepAlive keepPublisher(_publisher);
  ZelKeepAlive keepNotification(notification);
  auto call = [&](const Entry& entry) {
    const ZelHeldComponent alive(entry.weak.Get());
    // Copied out: the call may add entries and move the list's storage.
    ZelEventSubscriber* subscriber = entry.subscriber;
    ZelSubscriberMethod method = entry.method;
    ZelSubscriberFunction function = entry.function;
    ZelSubscriberData data = entry.data;
    ZelCallback id = entry.id;
    if (method)
      (subscriber->*method)(event, sender, notification, data, id);
    else
      function(event, sender, notification, data, id);
  };
  // Most publishers have subscribers to one event only: every entry is then
  // one of its subscriptions, with no name to compare.
  if (_events.size() == 1)
    _entries.Dispatch(call);
  else
    _entries.Dispatch([&](const Entry& entry) {
      if (entry.event == name) call(entry);
    });
}

// ---------------------------------------------------------------- commands

ZelImplementHostClass(ZelCommand, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull")

ZelCommand::ZelCommand(ZelCommand* father, const ZelString& name) : _name(name) { SetFather(father); }

ZelCommand::~ZelCommand() {
  _fatherWeak.Reset();
  _father = nullptr;
}

ZelCommand* ZelCommand::GetFather() const { return _fatherWeak.IsAlive() ? _father : nullptr; }

void ZelCommand::SetFather(ZelCommand* father) {
  // A command cannot sit below itself: the walks up the tree must end.
  for (ZelCommand* above = father; above; above = above->GetFather())
    if (above == this) return;
  _fatherWeak.Reset(father);
  _father = _fatherWeak.Get() ? father : nullptr;
}

ZelNotifPropagationMode ZelCommand::AnalyseNotification(ZelCommand*, ZelNotification*) {
  return ZelNotifTransmitToFather;
}

ZelBaseUnknown* ZelCommand::SendObject(const char* className, ZelNotification* notification) {
  ZelCommand* father = GetFather();
  return father ? father->SendObject(className, notification) : nullptr;
}
