/*
 * Plays events from a model object through a subscriber to a target's method and checks who hears
 * them, in what order, and what may be destroyed meanwhile. The fixture connects a new subscriber
 * to a new model; a test sets the callback, dispatches, and compares the shared journal, in which
 * targets and the onward receiver leave entries. The subscriber does not keep its target alive, so
 * the tests hold the targets themselves. The last test runs a table of actions done by a target in
 * the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZelAsmLoadTable.h"
#include "ZelHostModelEvents.h"
#include "ZelHostTesting.h"
#include "ZelModelEventsSubscriber.h"

namespace {

std::vector<std::string> journal;

// A target: it writes down each event given to it, with its name.
class SubscriberTestTarget : public ZelBaseUnknown {
 public:
  explicit SubscriberTestTarget(const char* name) : _name(name) {}
  void OnEvent(ZelNotification&) {
    journal.push_back(_name);
    // The exchange empties onEvent before the action runs, so a later event does not repeat it.
    // The function being called is a temporary of this statement, so it survives even if the
    // action destroys this target.
    if (onEvent) std::exchange(onEvent, nullptr)();  // once
  }
  std::function<void()> onEvent;

 private:
  std::string _name;
};

}  // namespace

// A model object, and a receiver connected to the subscriber, both plain
// model events objects.
class SubscriberTestModel : public ZelExtIModelEvents {
  ZelDeclareClass(SubscriberTestModel);

 public:
  void Receive(ZelNotification& n) override {
    journal.push_back("onward");
    ZelExtIModelEvents::Receive(n);
  }

 protected:
  ~SubscriberTestModel() override = default;
};

ZelImplementClassFW(SubscriberTestModel, TypeOfClass_Implementation, ZelExtIModelEvents, "ZelNull",
                    "ZelAssemblyUIBaseTests")

namespace {

class ModelEventsSubscriberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    // The dictionary is shared by the whole process while SetUp runs for every test, and by hand
    // in the last one, so the adapter is entered once.
    if (!registered) {
      registered = true;
      ZelFillDictionary(SubscriberTestModel::MetaObject(), ZelIModelEvents::MetaObject(),
                        &ZelCreateTIE<TIEZelIModelEvents<SubscriberTestModel>, ZelIModelEvents, SubscriberTestModel>);
    }
    journal.clear();
    model.Reset(new SubscriberTestModel);
    subscriber.Reset(new ZelModelEventsSubscriber);
    ASSERT_EQ(ZelIModelEvents_var(model.Get())->ConnectTo(subscriber.Get()), S_OK);
  }
  void Send() {
    ZelOmxSR<ZelNotification> n(new ZelNotification);
    ZelIModelEvents_var(model.Get())->Dispatch(*n.Get());
  }
  ZelOmxSR<SubscriberTestModel> model;
  ZelOmxSR<ZelModelEventsSubscriber> subscriber;
};

TEST_F(ModelEventsSubscriberTest, AnswersTheModelEventsThroughItsRegisteredChainedAdapter) {
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::CreateTIEZelIModelEventsZelModelEventsSubscriber));
  EXPECT_TRUE(ZelHostDictionary::Implements("ZelModelEventsSubscriber", "ZelIModelEvents"));
  ZelIModelEvents_var itf(subscriber.Get());
  ASSERT_TRUE(itf);
  EXPECT_EQ(itf->GetMetaObject(), TIEZelIModelEventsZelModelEventsSubscriber::MetaObject());
  EXPECT_EQ(itf->GetMetaObject()->GetTypeOfClass(), TypeOfClass_TIEchain);
  EXPECT_TRUE(ZelIModelEvents_var(subscriber.Get()) == itf);  // one adapter per subscriber
  // Unlike SubscriberTestModel, the subscriber does not derive from a model events class, so the
  // interface comes from its adapter.
  EXPECT_STREQ(ZelModelEventsSubscriber::MetaObject()->GetBaseMetaClass()->GetClassName(), "ZelBaseUnknown");
  EXPECT_EQ(itf->GetDispatcher(), subscriber.Get());
}

TEST_F(ModelEventsSubscriberTest, ForwardsOnceAfterTheBaseHandling) {
  ZelOmxSR<SubscriberTestTarget> target(new SubscriberTestTarget("target"));
  subscriber->SetCallback(target.Get(), &SubscriberTestTarget::OnEvent);
  // A receiver behind the subscriber makes the base handling visible: it passes the event on, so
  // "onward" is written before the target is called.
  ZelOmxSR<SubscriberTestModel> onward(new SubscriberTestModel);
  ASSERT_EQ(ZelIModelEvents_var(subscriber.Get())->ConnectTo(onward.Get()), S_OK);
  Send();
  EXPECT_EQ(journal, (std::vector<std::string>{"onward", "target"}));
}

TEST_F(ModelEventsSubscriberTest, DropsEventsWithoutATargetOrOnceItIsGone) {
  Send();  // nothing set
  subscriber->SetCallback(nullptr,
                          static_cast<ZelModelEventsSubscriber::ReceiveMethod>(&SubscriberTestTarget::OnEvent));
  Send();
  auto* target = new SubscriberTestTarget("target");
  subscriber->SetCallback(target, &SubscriberTestTarget::OnEvent);
  Send();
  // The target is held by a bare pointer so that this Release drops the last reference. Of the
  // four sends, the third alone reaches a target.
  target->Release();  // the subscriber did not keep it alive
  Send();
  EXPECT_EQ(journal, (std::vector<std::string>{"target"}));
}

TEST_F(ModelEventsSubscriberTest, ASecondCallbackReplacesTheFirstTarget) {
  ZelOmxSR<SubscriberTestTarget> first(new SubscriberTestTarget("first"));
  ZelOmxSR<SubscriberTestTarget> second(new SubscriberTestTarget("second"));
  subscriber->SetCallback(first.Get(), &SubscriberTestTarget::OnEvent);
  subscriber->SetCallback(second.Get(), &SubscriberTestTarget::OnEvent);
  Send();
  EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_F(ModelEventsSubscriberTest, ATargetMayReleaseTheSubscriberFromItsMethod) {
  struct Dropper : ZelBaseUnknown {
    void OnEvent(ZelNotification&) {
      // The connection is ended first, then Reset drops the fixture's reference, so the subscriber
      // may lose its last one while it is still forwarding. The second Send finds no subscriber,
      // hence a single "dropped".
      ZelIModelEvents_var(model)->DeconnectFrom(subscriber->Get());
      subscriber->Reset();
      journal.push_back("dropped");
    }
    SubscriberTestModel* model = nullptr;
    // Points at the fixture's own holder, since resetting a copy would leave the fixture's
    // reference in place.
    ZelOmxSR<ZelModelEventsSubscriber>* subscriber = nullptr;
  };
  ZelOmxSR<Dropper> target(new Dropper);
  target->model = model.Get();
  target->subscriber = &subscriber;
  subscriber->SetCallback(target.Get(), &Dropper::OnEvent);
  Send();
  Send();
  EXPECT_EQ(journal, (std::vector<std::string>{"dropped"}));
}

// The target of the first subscriber may destroy the model that dispatches,
// the first subscriber, another subscriber or its target, or connect a new
// subscriber, while the model dispatches.
TEST_F(ModelEventsSubscriberTest, ATargetMayDestroyTheModelOrASubscriberOrConnectOneDuringTheDispatch) {
  struct World {
    ZelOmxSR<SubscriberTestModel>* model;
    ZelOmxSR<ZelModelEventsSubscriber>* first;
    ZelOmxSR<ZelModelEventsSubscriber> second, late;
    ZelOmxSR<SubscriberTestTarget> firstTarget, secondTarget, lateTarget;
  };
  using Case = ZelReentryCase<World>;
  // The first list is the journal of the dispatch in which the action runs, the second that of the
  // next dispatch. A subscriber or target destroyed before its turn is skipped at once, while a
  // subscriber connected meanwhile waits for the next dispatch: first, second, then first, second,
  // late. Destroying the model does not cut the dispatch short: second is still called.
  const Case cases[] = {
      {"destroys the model", [](World& w) { w.model->Reset(); }, {"first", "second"}, {}},
      {"destroys its subscriber", [](World& w) { w.first->Reset(); }, {"first", "second"}, {"second"}},
      {"destroys another subscriber", [](World& w) { w.second.Reset(); }, {"first"}, {"first"}},
      {"destroys another target", [](World& w) { w.secondTarget.Reset(); }, {"first"}, {"first"}},
      {"connects a new subscriber",
       [](World& w) { ZelIModelEvents_var(w.model->Get())->ConnectTo(w.late.Get()); },
       {"first", "second"},
       {"first", "second", "late"}},
  };
  for (const Case& c : cases) {
    // Called by hand to give each case a new model and subscriber and an empty journal.
    SetUp();
    World w{&model, &subscriber, {}, {}, {}, {}, {}};
    w.second.Reset(new ZelModelEventsSubscriber);
    w.late.Reset(new ZelModelEventsSubscriber);
    // Connected after the fixture's subscriber, so first is called before second and can affect
    // it; late stays unconnected until its case connects it.
    ASSERT_EQ(ZelIModelEvents_var(model.Get())->ConnectTo(w.second.Get()), S_OK);
    w.firstTarget.Reset(new SubscriberTestTarget("first"));
    w.secondTarget.Reset(new SubscriberTestTarget("second"));
    w.lateTarget.Reset(new SubscriberTestTarget("late"));
    subscriber->SetCallback(w.firstTarget.Get(), &SubscriberTestTarget::OnEvent);
    w.second->SetCallback(w.secondTarget.Get(), &SubscriberTestTarget::OnEvent);
    w.late->SetCallback(w.lateTarget.Get(), &SubscriberTestTarget::OnEvent);
    w.firstTarget->onEvent = [&] { c.during(w); };
    ZelBaseUnknown_WR watchModel(model.Get());
    // Dispatched by the model on itself, the caller holding nothing.
    SubscriberTestModel* source = model.Get();
    ZelOmxSR<ZelNotification> n(new ZelNotification);
    source->Dispatch(*n.Get());
    EXPECT_EQ(journal, c.heard) << c.what;
    // The holder is empty in the case that destroys the model; source then dangles, so the second
    // dispatch must not be reached.
    if (!model) {
      EXPECT_FALSE(watchModel.IsAlive()) << c.what;
      continue;
    }
    journal.clear();
    source->Dispatch(*n.Get());
    EXPECT_EQ(journal, c.heardNext) << c.what;
  }
}

}  // namespace
