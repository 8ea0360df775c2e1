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
//
// Counters: ratio_to_baseline (the row's time per dispatch over the loop's,
// timed right after it), baseline_ns.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "ZelBenchRatio.h"
#include "ZelHostCommands.h"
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

}  // namespace

#define ZEL_RECEIVERS Arg(1)->Arg(100)
BENCHMARK(BM_Baseline_FunctionLoop)->ZEL_RECEIVERS;
BENCHMARK(BM_CallbackDispatch)->ZEL_RECEIVERS;
BENCHMARK(BM_CallbackDispatchByNameCopy)->ZEL_RECEIVERS;
BENCHMARK(BM_SYPEventDispatch)->ZEL_RECEIVERS;

BENCHMARK_MAIN();
