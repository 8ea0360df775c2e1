#include <functional>
#include <string>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostTesting.h"

namespace {
const char* const kSelect = "CallbacksTestPublisherSELECTEvt";
const char* const kOther = "CallbacksTestPublisherOTHEREvt";
}  // namespace

struct CallbacksTestCall {
  std::string who;
  std::string event;
  void* sender;
  ZelNotification* notification;
  void* data;
  ZelCallback id;
};
using Call = CallbacksTestCall;

// A subscriber that writes down each call and then runs its action, which may
// change the subscriptions, the publisher or the subscriber itself.
class CallbacksTestSubscriber : public ZelEventSubscriber {
  ZelDeclareClass(CallbacksTestSubscriber);

 public:
  CallbacksTestSubscriber(std::string name, std::vector<Call>& log) : _name(std::move(name)), _log(log) {}
  void OnEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
               ZelCallback id) {
    _log.push_back({_name, event, sender, notification, data, id});
    if (action) {
      std::function<void()> run = action;  // the action may end this object's last outside reference
      run();
    }
  }
  std::function<void()> action;
  std::function<void(CallbacksTestSubscriber*)> onDestroy;

 protected:
  ~CallbacksTestSubscriber() override {
    if (onDestroy) onDestroy(this);
  }

 private:
  std::string _name;
  std::vector<Call>& _log;
};
ZelImplementClassFW(CallbacksTestSubscriber, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelHostTests")

namespace {
std::vector<Call>* g_functionLog = nullptr;
void FunctionCallback(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                      ZelCallback id) {
  g_functionLog->push_back({"function", event, sender, notification, data, id});
}

std::string Names(const std::vector<Call>& log) {
  std::string out;
  for (const Call& call : log) out += (out.empty() ? "" : " ") + call.who;
  return out;
}

// A publisher, a notification and three subscribers A, B and C.
struct World {
  World() {
    publisher = new ZelEventSubscriber;
    publisherWeak = publisher->GetComponentWeakRef();
    notification = new ZelNotification;
    for (const char* name : {"A", "B", "C"}) subscribers.push_back(new CallbacksTestSubscriber(name, log));
    g_functionLog = &log;
  }
  ~World() {
    for (CallbacksTestSubscriber* s : subscribers)
      if (s) s->Release();
    if (publisher) publisher->Release();
    publisherWeak->Release();
    notification->Release();
    g_functionLog = nullptr;
  }
  ZelCallback Subscribe(int which, const char* event = kSelect) {
    return subscribers[which]->AddCallback(publisher, event, &CallbacksTestSubscriber::OnEvent, &subscribers[which]);
  }
  void Dispatch(const char* event = kSelect) {
    GetDefaultCallbackManager(publisher)->DispatchCallbacks(event, notification, publisher);
  }
  bool PublisherAlive() {
    ZelBaseUnknown* alive = publisherWeak->GetComponent();
    if (alive) alive->Release();
    return alive != nullptr;
  }

  std::vector<Call> log;
  ZelEventSubscriber* publisher = nullptr;
  ZelSysWeakRef* publisherWeak = nullptr;
  ZelNotification* notification = nullptr;
  std::vector<CallbacksTestSubscriber*> subscribers;
};

class CallbacksTest : public ::testing::Test, protected World {};

TEST_F(CallbacksTest, DispatchCallsTheEventsSubscribersInSubscriptionOrderWithTheirArguments) {
  ZelCallback a = Subscribe(0);
  ZelCallback bOther = Subscribe(1, kOther);
  int functionData = 0;
  ZelCallback f = subscribers[2]->AddCallback(publisher, kSelect, &FunctionCallback, &functionData);
  ZelCallback b = Subscribe(1);
  ASSERT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, bOther);

  Dispatch();
  ASSERT_EQ(Names(log), "A function B");
  const ZelCallback ids[] = {a, f, b};
  void* data[] = {&subscribers[0], &functionData, &subscribers[1]};
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].event, kSelect);
    EXPECT_EQ(log[i].sender, publisher);
    EXPECT_EQ(log[i].notification, notification);
    EXPECT_EQ(log[i].data, data[i]);
    EXPECT_EQ(log[i].id, ids[i]);
  }

  log.clear();
  Dispatch(kOther);
  EXPECT_EQ(Names(log), "B");
  EXPECT_EQ(log[0].id, bOther);
}

TEST_F(CallbacksTest, EventIsMatchedByItsNameWhereverTheTextLies) {
  std::string subscribed = kSelect;
  ZelCallback a = Subscribe(0, subscribed.c_str());
  subscribed.assign(subscribed.size(), 'x');  // the caller's text changes; the subscription keeps its name
  const std::string dispatched = kSelect;
  Dispatch(dispatched.c_str());
  Dispatch(subscribed.c_str());
  EXPECT_EQ(Names(log), "A");

  // With the last subscription of a name gone, names of other events still
  // find theirs and the old one finds nobody.
  ASSERT_EQ(subscribers[0]->RemoveCallback(publisher, a), S_OK);
  Subscribe(1, kOther);
  log.clear();
  Dispatch(kSelect);
  Dispatch(kOther);
  EXPECT_EQ(Names(log), "B");
}

// Publishers give an event by the text of its event class's metaclass; a
// copy of that text anywhere else is the same event.
TEST_F(CallbacksTest, EventClassNameAndCopiesOfItAreOneEvent) {
  auto eventClass = [](const char* name) {
    return fct_RetrieveMetaObject(name, TypeOfClass_Implementation, ZelNotification::MetaObject(), "ZelNull",
                                  "ZelHostTests", sizeof(ZelNotification))
        ->GetClassName();
  };
  const char* select = eventClass(kSelect);
  ASSERT_NE(select, kSelect);
  Subscribe(0, select);
  Subscribe(1, kSelect);
  // A subscription made by a text before its class exists.
  std::string later = "CallbacksTestPublisherLATEREvt";
  Subscribe(2, later.c_str());
  const char* laterClass = eventClass(later.c_str());
  later.assign(later.size(), 'x');
  const char* unsubscribed = eventClass("CallbacksTestPublisherNOBODYEvt");

  const std::string selectCopy = kSelect;
  const std::pair<const char*, const char*> cases[] = {
      {select, "A B"}, {selectCopy.c_str(), "A B"}, {laterClass, "C"}, {later.c_str(), ""}, {unsubscribed, ""}};
  for (const auto& [event, called] : cases) {
    log.clear();
    Dispatch(event);
    EXPECT_EQ(Names(log), called) << event;
  }

  // Subscribed to again by its class's text, the early name is still one event.
  Subscribe(0, laterClass);
  log.clear();
  Dispatch(laterClass);
  Dispatch("CallbacksTestPublisherLATEREvt");
  EXPECT_EQ(Names(log), "C A C A");
}

TEST_F(CallbacksTest, RemovedSubscriptionIsNotCalledAndOnlyItsOwnerRemovesIt) {
  ZelCallback a = Subscribe(0);
  ZelCallback b = Subscribe(1);
  EXPECT_EQ(subscribers[0]->RemoveCallback(publisher, b), E_INVALIDARG);  // B's, not A's
  EXPECT_EQ(subscribers[0]->RemoveCallback(publisher, a), S_OK);
  EXPECT_EQ(subscribers[0]->RemoveCallback(publisher, a), E_INVALIDARG);  // already gone
  EXPECT_EQ(subscribers[0]->RemoveCallback(nullptr, a), E_INVALIDARG);
  Dispatch();
  EXPECT_EQ(Names(log), "B");
}

TEST_F(CallbacksTest, SubscriptionWithoutPublisherEventOrFittingMethodIsRefused) {
  EXPECT_EQ(subscribers[0]->AddCallback(nullptr, kSelect, &CallbacksTestSubscriber::OnEvent, nullptr), 0);
  EXPECT_EQ(subscribers[0]->AddCallback(publisher, nullptr, &CallbacksTestSubscriber::OnEvent, nullptr), 0);
  EXPECT_EQ(subscribers[0]->AddCallback(publisher, kSelect, static_cast<ZelSubscriberFunction>(nullptr), nullptr), 0);
  // The method of a class the object is not of would be called on the wrong object.
  ZelEventSubscriber* plain = new ZelEventSubscriber;
  EXPECT_EQ(plain->AddCallback(publisher, kSelect, &CallbacksTestSubscriber::OnEvent, nullptr), 0);
  plain->Release();
  Dispatch();
  EXPECT_TRUE(log.empty());
}

TEST_F(CallbacksTest, DestroyedSubscriberIsNeverCalled) {
  Subscribe(0);
  Subscribe(1);
  subscribers[0]->Release();  // without removing its subscription
  subscribers[0] = nullptr;
  Dispatch();
  EXPECT_EQ(Names(log), "B");
}

TEST_F(CallbacksTest, SubscriberMayRemoveItsCallbacksFromItsDestructor) {
  ZelCallback a = Subscribe(0);
  HRESULT removed = E_FAIL;
  subscribers[0]->onDestroy = [&](CallbacksTestSubscriber* self) { removed = self->RemoveCallback(publisher, a); };
  subscribers[0]->Release();
  subscribers[0] = nullptr;
  EXPECT_EQ(removed, S_OK);
}

// What the first subscriber (A) does during its call, with B and C subscribed
// after it; and who is called by this dispatch and by the next one.
struct ReentryCase {
  const char* what;
  std::function<void(World&, std::vector<ZelCallback>&)> action;
  const char* firstDispatch;
  const char* nextDispatch;  // null: the publisher is gone
};

const ReentryCase kReentryCases[] = {
    {"removes itself",
     [](World& w, std::vector<ZelCallback>& ids) { w.subscribers[0]->RemoveCallback(w.publisher, ids[0]); }, "A B C",
     "B C"},
    {"removes C, not called yet",
     [](World& w, std::vector<ZelCallback>& ids) { w.subscribers[2]->RemoveCallback(w.publisher, ids[2]); }, "A B",
     "A B"},
    {"destroys C, not called yet",
     [](World& w, std::vector<ZelCallback>&) {
       w.subscribers[2]->Release();
       w.subscribers[2] = nullptr;
     },
     "A B", "A B"},
    {"releases its own last reference",
     [](World& w, std::vector<ZelCallback>&) {
       w.subscribers[0]->Release();
       w.subscribers[0] = nullptr;
     },
     "A B C", "B C"},
    {"subscribes D",
     [](World& w, std::vector<ZelCallback>&) {
       auto* d = new CallbacksTestSubscriber("D", w.log);
       w.subscribers.push_back(d);
       d->AddCallback(w.publisher, kSelect, &CallbacksTestSubscriber::OnEvent, nullptr);
     },
     "A B C", "A B C D"},
    {"dispatches again", [](World& w, std::vector<ZelCallback>&) { w.Dispatch(); }, "A A B C B C", "A B C"},
    {"makes B remove itself inside a nested dispatch",
     [](World& w, std::vector<ZelCallback>& ids) {
       w.subscribers[1]->action = [&w, &ids] {
         w.subscribers[1]->action = nullptr;
         w.subscribers[1]->RemoveCallback(w.publisher, ids[1]);
       };
       w.Dispatch();
     },
     "A A B C C", "A C"},
    {"releases the publisher's last reference",
     [](World& w, std::vector<ZelCallback>&) {
       w.publisher->Release();
       w.publisher = nullptr;
     },
     "A B C", nullptr},
};

// The dispatch holds each subscriber for its call: one that drops its own last
// reference is destroyed only once the call has returned, and not leaked.
TEST_F(CallbacksTest, SubscriberReleasingItsLastReferenceStaysWholeUntilItsCallReturns) {
  Subscribe(0);
  Subscribe(1);
  bool destroyed = false, destroyedDuringCall = true;
  subscribers[0]->onDestroy = [&](CallbacksTestSubscriber*) { destroyed = true; };
  subscribers[0]->action = [&] {
    subscribers[0]->Release();
    destroyedDuringCall = destroyed;
    subscribers[0] = nullptr;
  };
  Dispatch();
  EXPECT_FALSE(destroyedDuringCall);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Names(log), "A B");
}

TEST(CallbacksReentryTest, ChangesMadeBySubscribersDuringADispatchAreSafe) {
  for (const ReentryCase& c : kReentryCases) {
    SCOPED_TRACE(c.what);
    World w;
    std::vector<ZelCallback> ids = {w.Subscribe(0), w.Subscribe(1), w.Subscribe(2)};
    bool publisherAliveInC = false;
    w.subscribers[0]->action = [&] {
      w.subscribers[0]->action = nullptr;  // once
      c.action(w, ids);
    };
    if (!c.nextDispatch) w.subscribers[2]->action = [&] { publisherAliveInC = w.PublisherAlive(); };
    w.Dispatch();
    EXPECT_EQ(Names(w.log), c.firstDispatch);
    w.log.clear();
    if (c.nextDispatch) {
      w.Dispatch();
      EXPECT_EQ(Names(w.log), c.nextDispatch);
    } else {
      EXPECT_TRUE(publisherAliveInC);  // whole until the dispatch returned
      EXPECT_FALSE(w.PublisherAlive());
    }
  }
}

}  // namespace
