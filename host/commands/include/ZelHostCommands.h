// Commands group of the host: notifications, event subscribers and their
// callbacks, commands, and the application's deferred calls and time-outs.
//
// Callbacks. Every ZelEventSubscriber can publish callback events and can
// subscribe to those of another subscriber. A subscription names the
// publisher, the event (its event class name), a method of the subscriber (or
// a plain function) and client data; it gets an identifier, which removes it
// again:
//
//   class MyWatcher : public ZelEventSubscriber {
//     void OnSelect(ZelCallbackEvent, void* sender, ZelNotification* n, ZelSubscriberData, ZelCallback);
//   };
//   ZelCallback id = watcher->AddCallback(controller, "MyControllerSELECTEvt", &MyWatcher::OnSelect, nullptr);
//   ...
//   GetDefaultCallbackManager(controller)->DispatchCallbacks("MyControllerSELECTEvt", notification, controller);
//   ...
//   watcher->RemoveCallback(controller, id);
//
// Dispatch is synchronous: every subscriber of the event is called, in the
// order of subscription, before DispatchCallbacks returns. It is re-entrant and
// safe against changes made by the subscribers while it runs (the policy of
// ZelHostSubscriberList, which holds the subscriptions):
//   - the publisher holds a reference on itself for the whole dispatch, so a
//     subscriber may release the last outside reference of the publisher; the
//     publisher goes when the dispatch returns;
//   - a subscription removed during the dispatch (its own or another's) is not
//     called afterwards; one added during the dispatch waits for the next one;
//     nobody is called twice by one dispatch;
//   - a subscriber may dispatch again on the same publisher: that dispatch
//     runs, then the outer one goes on with the subscribers after the caller;
//   - a subscriber is held weakly: a subscriber that is gone (or is being
//     destroyed) is never called, whether or not it removed its callbacks. The
//     dead subscriptions are dropped by the next dispatch or removal of the
//     publisher, as subscriptions are added, and all of them when the
//     publisher goes.
// The subscriber being called is held (one reference) for the duration of its
// call, and so is the notification.
//
// Application. ZelApplication::MainApplication() runs two kinds of later work
// for commands: deferred calls (subscription kind 2), run once when the
// application next processes its pending work, and time-outs, run once when
// the session clock reaches their time. Both are bound to their command
// through its weak reference: when the command is gone by then, the call is
// dropped without being made. A counted client data object is held (one
// reference) by the pending call until it is made or removed. The clock is
// virtual unless a driver makes it real (see ZelHostApplication below).
//
// Threading: everything here runs on the host's user-interface thread and
// nothing is locked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ZelHostObjectModel.h"
#include "ZelHostSubscriberList.h"

// What a publisher sends with a callback event. Event classes of publishers
// have this as their declared base.
class ZelNotification : public ZelBaseUnknown {
  ZelDeclareClass(ZelNotification);

 public:
  ZelNotification();

 protected:
  ~ZelNotification() override;
};

class ZelEventSubscriber;
class ZelCommand;
class ZelCallbackManager;

// ---------------------------------------------------------------- callbacks
// The identity of a callback event: the name of its event class. Publishers
// pass the text the event class's metaclass holds (GetClassName), which a
// dispatch recognises by its address; a copy of that text in any other place
// names the same event and is compared as text.
using ZelCallbackEvent = const char*;
// What a subscriber asked to be given back with each call.
using ZelSubscriberData = void*;
// Identifier of a subscription, unique in the process; 0 is no subscription.
using ZelCallback = int;

// A subscriber's callback. sender is what the publisher passed to the dispatch
// (by convention the publisher itself); clientData is what the subscriber gave
// at subscription; callback is the subscription's identifier.
using ZelSubscriberMethod = void (ZelEventSubscriber::*)(ZelCallbackEvent event, void* sender,
                                                         ZelNotification* notification, ZelSubscriberData clientData,
                                                         ZelCallback callback);
using ZelSubscriberFunction = void (*)(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                       ZelSubscriberData clientData, ZelCallback callback);

// An object that subscribes to callback events and publishes its own.
class ZelEventSubscriber : public ZelBaseUnknown {
  ZelDeclareClass(ZelEventSubscriber);

 public:
  ZelEventSubscriber();

  // Subscribes this object to event of publisher: method is called on this
  // object, or function is called, with data as client data. Returns the
  // identifier, or 0 (nothing subscribed) when publisher, event or the
  // callback is null or this object is being destroyed.
  ZelCallback AddCallback(ZelEventSubscriber* publisher, ZelCallbackEvent event, ZelSubscriberMethod method,
                          ZelSubscriberData data);
  ZelCallback AddCallback(ZelEventSubscriber* publisher, ZelCallbackEvent event, ZelSubscriberFunction function,
                          ZelSubscriberData data);
  // A method of a class derived from ZelEventSubscriber, without a cast. This
  // object must be of that class: otherwise nothing is subscribed (0).
  template <class S>
  ZelCallback AddCallback(ZelEventSubscriber* publisher, ZelCallbackEvent event,
                          void (S::*method)(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback),
                          ZelSubscriberData data) {
    static_assert(std::is_base_of_v<ZelEventSubscriber, S>, "a callback method belongs to an event subscriber");
    if (!method || !dynamic_cast<S*>(this)) return 0;
    return AddCallback(publisher, event, static_cast<ZelSubscriberMethod>(method), data);
  }

  // Removes one of this object's subscriptions on publisher (which must be
  // alive). S_OK when removed; E_INVALIDARG when publisher is null or holds no
  // such subscription of this object (already removed, or another's). May be
  // called while publisher dispatches, and from this object's destructor.
  HRESULT RemoveCallback(ZelEventSubscriber* publisher, ZelCallback callback);

 protected:
  ~ZelEventSubscriber() override;

 private:
  friend ZelCallbackManager* GetDefaultCallbackManager(ZelEventSubscriber* publisher);
  std::unique_ptr<ZelCallbackManager> _callbackManager;  // made on the first subscription or request
};

// A subscriber's method as the base's method type, for interfaces that take a
// ZelSubscriberMethod (the caller's object must be an S).
template <class S>
ZelSubscriberMethod ZelSubscriberMethodOf(void (S::*method)(ZelCallbackEvent, void*, ZelNotification*,
                                                            ZelSubscriberData, ZelCallback)) {
  static_assert(std::is_base_of_v<ZelEventSubscriber, S>, "a callback method belongs to an event subscriber");
  return static_cast<ZelSubscriberMethod>(method);
}

// The subscriptions made on one publisher. It belongs to the publisher and
// lives exactly as long as it; nobody else creates or deletes it.
class ZelCallbackManager {
 public:
  ZelCallbackManager(const ZelCallbackManager&) = delete;
  ZelCallbackManager& operator=(const ZelCallbackManager&) = delete;

  // Calls every live subscriber of event, synchronously, in subscription
  // order, with the notification (may be null) and sender; see the header
  // comment for what subscribers may do meanwhile. A null event calls nobody.
  void DispatchCallbacks(ZelCallbackEvent event, ZelNotification* notification, void* sender);

 private:
  friend class ZelEventSubscriber;
  friend struct std::default_delete<ZelCallbackManager>;
  friend ZelCallbackManager* GetDefaultCallbackManager(ZelEventSubscriber* publisher);
  explicit ZelCallbackManager(ZelEventSubscriber* publisher) : _publisher(publisher) {}
  ~ZelCallbackManager();

  struct Entry {
    std::size_t event;               // position of its event's name in _events
    ZelEventSubscriber* subscriber;  // called only while weak gives the object; else only compared
    ZelBaseUnknown_WR weak;
    ZelSubscriberMethod method;
    ZelSubscriberFunction function;
    ZelSubscriberData data;
    ZelCallback id;  // last: the list's flag fits in the padding after it
    // The subscriber is there and not being destroyed. An entry always has
    // its weak reference (Add refuses a subscriber without one), so only the
    // object is asked: a dispatch asks this of every entry.
    bool IsAlive() const { return weak.Get()->IsAlive(); }
  };
  ZelCallback Add(ZelEventSubscriber* subscriber, ZelCallbackEvent event, ZelSubscriberMethod method,
                  ZelSubscriberFunction function, ZelSubscriberData data);
  HRESULT Remove(const ZelEventSubscriber* owner, ZelCallback id);
  // The position of event's name in _events, or npos when nobody ever
  // subscribed to it here.
  std::size_t FindEvent(ZelCallbackEvent event) const;

  ZelEventSubscriber* _publisher;  // the owner of this manager; not counted here
  // A name subscribed to, and the text of its event class's metaclass (null
  // for a name of no class): an event given by that text is found without
  // reading it.
  struct EventName {
    std::string text;
    const char* classText;
  };
  std::vector<EventName> _events;  // each name once: a dispatch finds its event once, then compares positions
  // In subscription order. A subscriber's call may dispatch again on this
  // publisher, and that dispatch runs.
  ZelHostSubscriberList<Entry, ZelHostNestedDispatch::Run> _entries;
};

// The callback manager of publisher (made on first request; it belongs to the
// publisher, no reference is involved), or null for a null publisher.
ZelCallbackManager* GetDefaultCallbackManager(ZelEventSubscriber* publisher);

// ---------------------------------------------------------------- commands
// What a command answers after analysing a notification: whether its father
// should be given the notification too.
enum ZelNotifPropagationMode {
  ZelNotifDontTransmitToFather = 0,
  ZelNotifTransmitToFather = 1,
};

// A command: an event subscriber with a name and a father in the tree of
// commands. The father is held weakly: GetFather() is null once it is gone.
class ZelCommand : public ZelEventSubscriber {
  ZelDeclareClass(ZelCommand);

 public:
  explicit ZelCommand(ZelCommand* father = nullptr, const ZelString& name = ZelString());

  const ZelString& GetName() const { return _name; }
  void SetName(const ZelString& name) { _name = name; }
  // The father, or null (none, or gone). No reference is added.
  ZelCommand* GetFather() const;
  // Refused (nothing changes) when father is this command or one below it.
  void SetFather(ZelCommand* father);

  // A notification sent by from (may be null). The base keeps nothing and
  // lets the father have it.
  virtual ZelNotifPropagationMode AnalyseNotification(ZelCommand* from, ZelNotification* notification);
  // An object of the named class that the command can give about the
  // notification (one reference for the caller), or null. The base asks the
  // father, if any.
  virtual ZelBaseUnknown* SendObject(const char* className, ZelNotification* notification);

  // Ends the command once the current processing is over: the application
  // takes over one reference of the caller and releases it when it next
  // processes its pending work. A second request before then does nothing.
  void RequestDelayedDestruction();

 protected:
  ~ZelCommand() override;

 private:
  ZelString _name;
  ZelCommand* _father = nullptr;  // called through only while _fatherWeak gives it
  ZelBaseUnknown_WR _fatherWeak;
  bool _destructionRequested = false;
};

// ---------------------------------------------------------------- application
// A deferred call or a time-out: command is the command it was made for (null
// when it was made for none), id its identifier and clientData the object
// given with it (may be null). command and clientData are held for the call.
using ZelApplicationCallback = void (*)(ZelCommand* command, int id, ZelBaseUnknown* clientData);

// The application's later work, on the session clock. One per process.
//
//   app->Subscribe(ZelApplication::DeferredCall, this, nullptr, &OnDeferred, _deferredId);
//   app->AddTimeOut(150, this, combo, &OnTimeOut, _timeOutId);   // combo is held until then
//   ...
//   app->RemoveTimeOut(150, _timeOutId);
//
// Identifiers are unique in the process and never reused, so removing an
// identifier that has already run or been removed is harmless (S_FALSE).
class ZelApplication {
 public:
  enum SubscriptionKind { DeferredCall = 2 };

  // The application of the process; never null.
  static ZelApplication* MainApplication();

  // A deferred call (kind 2 only): callback runs once, the next time the
  // application processes its pending work, unless removed first. id receives
  // the identifier. E_INVALIDARG (id 0) for another kind or a null callback;
  // E_FAIL (id 0) when command is being destroyed.
  HRESULT Subscribe(int kind, ZelCommand* command, ZelBaseUnknown* clientData, ZelApplicationCallback callback,
                    int& id);
  // Removes a pending deferred call of that kind; when command is given, only
  // if the call was made for it. S_OK when removed, S_FALSE when nothing was
  // pending under that identifier (run, removed, or another command's),
  // E_INVALIDARG for another kind.
  HRESULT RemoveSubscribe(int kind, int id, ZelCommand* command = nullptr);

  // A time-out: callback runs once when the session clock reaches now + delay
  // (milliseconds, not negative), unless removed first. Time-outs due at the
  // same time run in the order they were added. id receives the identifier.
  // E_INVALIDARG (id 0) for a negative delay or a null callback; E_FAIL (id
  // 0) when command is being destroyed.
  HRESULT AddTimeOut(int delay, ZelCommand* command, ZelBaseUnknown* clientData, ZelApplicationCallback callback,
                     int& id);
  // Removes a pending time-out added with that delay (and, when command is
  // given, for that command). S_OK when removed, S_FALSE when nothing matched.
  HRESULT RemoveTimeOut(int delay, int id, ZelCommand* command = nullptr);

  ZelApplication(const ZelApplication&) = delete;
  ZelApplication& operator=(const ZelApplication&) = delete;

 private:
  friend class ZelHostApplication;
  friend class ZelCommand;
  ZelApplication();
  ~ZelApplication();
  struct Work;
  std::unique_ptr<Work> _work;
};
