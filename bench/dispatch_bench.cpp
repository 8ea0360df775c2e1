// Cost of dispatching to subscribers and handlers, against a loop of
// std::function calls to as many receivers, in the same run.
//
//   BM_Baseline_FunctionLoop/<n>      n std::function calls, each to a method of its own receiver
//   BM_CallbackDispatch/<n>           one callback event dispatched to n subscribers, the event
//                                     given as publishers give it: its event class's name
//   BM_CallbackDispatchByNameCopy/<n> the same, the event given by a copy of that name
//   BM_SYPEventDispatch/<n>           one SYP event dispatched by a widget to n handlers (Direct);
//                                     the argument object is made once and dispatched again
//   (n = 1 and 100; each row against BM_Baseline_FunctionLoop of the same n)
//   BM_ModelEventsDispatch/<n>        one model event dispatched by an object to the n receivers
//                                     connected to it (n = 10, 100 and 1,000)
//   BM_ModelEventsConnect/<n>         n receivers connected to an object one by one, then all of
//                                     them let go at once as the object leaves the model
//   (each model events row against a loop of n std::function calls, timed in the row)
//
// Counters: ratio_to_baseline (the row's time per dispatch over the loop's,
// timed right after it), baseline_ns; the model events rows also ns_per_receiver
// (the row's time per dispatch or per round of connections, over n), which
// should not grow with n.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "ZelBenchRatio.h"
#include "ZelHostCommands.h"
#include "ZelHostModelEvents.h"
#include "ZelHostSession.h"
#include "ZelHostToolkit.h"

class ZelBenchSubscriber : public ZelEventSubscriber {
  ZelDeclareClass(ZelBenchSubscriber);

 public:
  ZelBenchSubscriber() = default;
  void OnEvent(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) { ++calls; }
  void OnSYPEvent(ZelBaseUnknown*, ZelSYPEventArgs*) { ++calls; }
  long calls = 0;

 protected:
  ~ZelBenchSubscriber() override = default;
};
ZelImplementClassFW(ZelBenchSubscriber, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelBench")

// A model events receiver that counts what it hears and passes nothing on.
class ZelBenchModelReceiver : public ZelExtIModelEvents {
  ZelDeclareClass(ZelBenchModelReceiver);

 public:
  ZelBenchModelReceiver() = default;
  void Receive(ZelNotification&) override { ++calls; }
  long calls = 0;

 protected:
  ~ZelBenchModelReceiver() override = default;
};
ZelImplementClassFW(ZelBenchModelReceiver, TypeOfClass_Implementation, ZelExtIModelEvents, "ZelNull", "ZelBench")

namespace {

// The event's identity, as a publisher declares it: the name of its event class.
const char* EventName() {
  static const char* const name =
      fct_RetrieveMetaObject("ZelBenchPublisherPINGEvt", TypeOfClass_Implementation, ZelNotification::MetaObject(),
                             "ZelNull", "ZelBench", sizeof(ZelNotification))
          ->GetClassName();
  return name;
}

// n receivers and the plain loop that calls each of them once.
struct Receivers {
  explicit Receivers(long n) {
    for (long i = 0; i < n; ++i) {
      subscribers.push_back(new ZelBenchSubscriber);
      ZelBenchSubscriber* s = subscribers.back();
      functions.emplace_back([s](ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                 ZelSubscriberData data,
                                 ZelCallback id) { s->OnEvent(event, sender, notification, data, id); });
    }
  }
  ~Receivers() {
    for (ZelBenchSubscriber* s : subscribers) s->Release();
  }
  void Loop(ZelNotification* notification, void* sender) {
    for (auto& f : functions) f(event, sender, notification, nullptr, 0);
  }
  // Every receiver was called as often as the other ones.
  bool Even() const {
    for (ZelBenchSubscriber* s : subscribers)
      if (s->calls != subscribers.front()->calls) return false;
    return true;
  }

  const char* event = EventName();
  std::vector<ZelBenchSubscriber*> subscribers;  // one reference each
  std::vector<std::function<void(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback)>> functions;
};

void BM_Baseline_FunctionLoop(benchmark::State& state) {
  ZelHostSession session;
  {
    Receivers receivers(state.range(0));
    ZelBenchRatio ratio(state);
    for (auto _ : state) receivers.Loop(nullptr, nullptr);
    ratio.Report([&] { receivers.Loop(nullptr, nullptr); });
  }
}

// Subscribes n receivers to the event and dispatches it given as dispatched.
void DispatchCallbacks(benchmark::State& state, const char* dispatched) {
  ZelHostSession session;
  {
    Receivers receivers(state.range(0));
    auto* publisher = new ZelEventSubscriber;
    auto* notification = new ZelNotification;
    for (ZelBenchSubscriber* s : receivers.subscribers)
      if (!s->AddCallback(publisher, receivers.event, &ZelBenchSubscriber::OnEvent, nullptr))
        state.SkipWithError("subscription refused");
    ZelCallbackManager* manager = GetDefaultCallbackManager(publisher);
    ZelBenchRatio ratio(state);
    for (auto _ : state) manager->DispatchCallbacks(dispatched, notification, publisher);
    ratio.Report([&] { receivers.Loop(notification, publisher); });
    if (!receivers.Even() || receivers.subscribers.front()->calls == 0) state.SkipWithError("a subscriber was missed");
    notification->Release();
    publisher->Release();
  }
}

void BM_CallbackDispatch(benchmark::State& state) { DispatchCallbacks(state, EventName()); }

void BM_CallbackDispatchByNameCopy(benchmark::State& state) {
  const std::string copy = EventName();
  DispatchCallbacks(state, copy.c_str());
}

void BM_SYPEventDispatch(benchmark::State& state) {
  ZelHostSession session;
  {
    Receivers receivers(state.range(0));
    ZelSYPEvent* event = ZelVidWidget::GetEventFactory()->NewEvent(
        "ZelBenchPing", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), ZelBenchSubscriber::MetaObject());
    auto* widget = new ZelVidWidget(nullptr, "Widget");
    for (ZelBenchSubscriber* s : receivers.subscribers) {
      ZelSYPEventHandler* handler = ZelSYPMakeHandler(s, &ZelBenchSubscriber::OnSYPEvent);
      widget->AddHandler(event, handler, 0);
      handler->Release();
    }
    auto* args = new ZelSYPEventArgs(event);
    ZelBenchRatio ratio(state);
    for (auto _ : state)
      if (widget->Dispatch(args) != S_OK) state.SkipWithError("the dispatch failed");
    ratio.Report([&] { receivers.Loop(nullptr, widget); });
    if (!receivers.Even() || receivers.subscribers.front()->calls == 0) state.SkipWithError("a handler was missed");
    args->Release();
    widget->Release();
  }
}

// n model events receivers answering ZelIModelEvents, and the plain loop
// that calls each of them once.
struct ModelReceivers {
  explicit ModelReceivers(long n) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      ZelFillDictionary(
          ZelBenchModelReceiver::MetaObject(), ZelIModelEvents::MetaObject(),
          &ZelCreateTIE<TIEZelIModelEvents<ZelBenchModelReceiver>, ZelIModelEvents, ZelBenchModelReceiver>);
    }
    for (long i = 0; i < n; ++i) {
      receivers.emplace_back(new ZelBenchModelReceiver);
      ZelBenchModelReceiver* r = receivers.back().Get();
      functions.emplace_back([r](ZelNotification& n) { r->Receive(n); });
    }
  }
  void Loop(ZelNotification& n) {
    for (auto& f : functions) f(n);
  }
  bool Even() const {
    for (const auto& r : receivers)
      if (r->calls != receivers.front()->calls) return false;
    return true;
  }
  std::vector<ZelOmxSR<ZelBenchModelReceiver>> receivers;
  std::vector<std::function<void(ZelNotification&)>> functions;
};

void BM_ModelEventsDispatch(benchmark::State& state) {
  ZelHostSession session;
  {
    const long n = state.range(0);
    ModelReceivers receivers(n);
    ZelOmxSR<ZelBenchModelReceiver> source(new ZelBenchModelReceiver);
    ZelIModelEvents_var events(source.Get());
    for (const auto& r : receivers.receivers)
      if (events->ConnectTo(r.Get()) != S_OK) state.SkipWithError("connection refused");
    ZelOmxSR<ZelNotification> notification(new ZelNotification);
    ZelBenchRatio ratio(state);
    for (auto _ : state) events->Dispatch(*notification.Get());
    const double rowNs = ratio.Report([&] { receivers.Loop(*notification.Get()); });
    state.counters["ns_per_receiver"] = rowNs / double(n);
    if (!receivers.Even() || receivers.receivers.front()->calls == 0) state.SkipWithError("a receiver was missed");
  }
}

void BM_ModelEventsConnect(benchmark::State& state) {
  ZelHostSession session;
  {
    const long n = state.range(0);
    ModelReceivers receivers(n);
    ZelOmxSR<ZelBenchModelReceiver> source(new ZelBenchModelReceiver);
    ZelIModelEvents_var events(source.Get());
    ZelOmxSR<ZelNotification> notification(new ZelNotification);
    bool refused = false;
    ZelBenchRatio ratio(state);
    for (auto _ : state) {
      for (const auto& r : receivers.receivers) refused |= events->ConnectTo(r.Get()) != S_OK;
      source->ChangeComponentState(ZelComponentLive, ZelComponentDeleted);
    }
    const double rowNs = ratio.Report([&] { receivers.Loop(*notification.Get()); });
    state.counters["ns_per_receiver"] = rowNs / double(n);
    if (refused) state.SkipWithError("connection refused");
  }
}

}  // namespace

#define ZEL_RECEIVERS Arg(1)->Arg(100)
#define ZEL_MODEL_RECEIVERS Arg(10)->Arg(100)->Arg(1000)
BENCHMARK(BM_Baseline_FunctionLoop)->ZEL_RECEIVERS;
BENCHMARK(BM_CallbackDispatch)->ZEL_RECEIVERS;
BENCHMARK(BM_CallbackDispatchByNameCopy)->ZEL_RECEIVERS;
BENCHMARK(BM_SYPEventDispatch)->ZEL_RECEIVERS;
BENCHMARK(BM_ModelEventsDispatch)->ZEL_MODEL_RECEIVERS;
BENCHMARK(BM_ModelEventsConnect)->ZEL_MODEL_RECEIVERS;

BENCHMARK_MAIN();
