/*
 * Exercises event dispatch on toolkit widgets: descriptors made by the factory, handlers added to
 * and removed from widgets, and the order, lifetime and propagation rules of a dispatch. A test
 * usually makes a descriptor with TestEvent, attaches listeners with Listen and sends arguments
 * with Raise or a direct Dispatch. Listeners append "name:event" entries to the one log the
 * fixture owns, and the tests compare it with the expected order. An action set on a listener runs
 * inside the dispatch, which is how targets, widgets and handlers get released or changed midway.
 * Objects are reference counted, so a test that drops a reference the fixture would release in
 * TearDown must also null the fixture's pointer.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostToolkitDrivers.h"

// A handler target that writes what it hears into a shared log and may act
// on it (destroy things, add or remove handlers) while the event runs.
class SypTestListener : public ZelBaseUnknown {
  ZelDeclareClass(SypTestListener);

 public:
  SypTestListener(std::vector<std::string>* log, const char* name) : _log(log), _name(name) {}
  // Listener "a" hearing TestPing logs "a:TestPing". The action comes last, so the entry and the
  // sender are recorded before it can release this listener or the widget.
  void OnEvent(ZelBaseUnknown* sender, ZelSYPEventArgs* args) {
    _log->push_back(_name + ":" + args->GetEvent()->GetName());
    senders.push_back(sender);
    if (action) action(args);
  }
  std::function<void(ZelSYPEventArgs*)> action;
  // Plain pointers that hold no reference: compare them, but do not follow them once the widget
  // may be gone.
  std::vector<ZelBaseUnknown*> senders;

 protected:
  // Protected, so instances must be made with new and end through Release.
  ~SypTestListener() override = default;

 private:
  // Borrowed from the fixture; the log has to outlive every listener that writes to it.
  std::vector<std::string>* _log;
  std::string _name;
};
ZelImplementClassFW(SypTestListener, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

// Arguments of a class of their own, for handlers that take only those.
class SypTestTaggedArgs : public ZelSYPEventArgs {
  ZelDeclareClass(SypTestTaggedArgs);

 public:
  explicit SypTestTaggedArgs(ZelSYPEvent* event) : ZelSYPEventArgs(event) {}
  // Differs from the 3 that a test assigns, so a recorded 3 shows the handler read the very object
  // that was dispatched.
  int tag = 7;

 protected:
  ~SypTestTaggedArgs() override = default;
};
ZelImplementClassFW(SypTestTaggedArgs, TypeOfClass_Implementation, ZelSYPEventArgs, "ZelNull", "ZelHostTests")

class SypTestTaggedListener : public ZelBaseUnknown {
  ZelDeclareClass(SypTestTaggedListener);

 public:
  SypTestTaggedListener() = default;
  void OnTagged(ZelBaseUnknown*, SypTestTaggedArgs* args) { tags.push_back(args->tag); }
  std::vector<int> tags;

 protected:
  ~SypTestTaggedListener() override = default;
};
ZelImplementClassFW(SypTestTaggedListener, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {
// The owner is the same for all events made here, and the factory returns an existing descriptor
// for a known name and owner. Each test therefore needs names of its own: a name first declared as
// Direct would stay Direct even if a later call asked for Bubble.
ZelSYPEvent* TestEvent(const char* name, ZelSYPEvent::Propagation propagation = ZelSYPEvent::Direct,
                       ZelMetaClass* argumentMeta = ZelSYPEventArgs::MetaObject()) {
  return ZelVidWidget::GetEventFactory()->NewEvent(name, propagation, argumentMeta, SypTestListener::MetaObject());
}

class SypEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { widget = new ZelVidWidget(nullptr, "Widget"); }
  void TearDown() override {
    // Covers only listeners made through Listener(). One that a test creates with new must be
    // released by that test.
    for (SypTestListener* listener : listeners) listener->Release();
    if (widget) widget->Release();
    // Done after every test, so the next one finds a factory however this one ended.
    ZelHostToolkit::RestoreEventFactory();
  }
  // The fixture keeps the only reference and releases it in TearDown, so callers must not release
  // the result. Tests that destroy a target midway create it with new instead.
  SypTestListener* Listener(const char* name) {
    listeners.push_back(new SypTestListener(&log, name));
    return listeners.back();
  }
  // Adds a handler of listener on target for event; the target holds it.
  ZelSYPEventHandler* Listen(ZelVidWidget* target, ZelSYPEvent* event, SypTestListener* listener, int too = 0) {
    // The handler does not keep the listener alive; the tests that release a target after Listen
    // rely on this.
    ZelSYPEventHandler* handler = ZelSYPMakeHandler(listener, &SypTestListener::OnEvent);
    // A nonzero too asks for events that an earlier handler has already consumed.
    target->AddHandler(event, handler, too);
    // From here on the returned pointer is borrowed: it is good for RemoveHandler only while the
    // target still holds the handler.
    handler->Release();
    return handler;
  }
  HRESULT Raise(ZelVidWidget* from, ZelSYPEvent* event) {
    // Plain arguments whatever the event, so an event declared for SypTestTaggedArgs is refused
    // when raised this way. A null event is passed on as it is.
    auto* args = new ZelSYPEventArgs(event);
    HRESULT hr = from->Dispatch(args);
    args->Release();
    return hr;
  }

  std::vector<std::string> log;
  std::vector<SypTestListener*> listeners;  // one reference each
  ZelVidWidget* widget = nullptr;           // one reference, or null once a test dropped it
};

// ---------------------------------------------------------------- descriptors

TEST_F(SypEventsTest, FactoryMakesOneDescriptorPerNameAndOwnerForTheWholeProcess) {
  ZelSYPEventFactory* factory = ZelVidWidget::GetEventFactory();
  ASSERT_NE(factory, nullptr);
  ZelSYPEvent* first = factory->NewEvent("TestDescribed", ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(),
                                         SypTestListener::MetaObject());
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetName(), "TestDescribed");
  EXPECT_EQ(first->GetPropagation(), ZelSYPEvent::Bubble);
  // Pins the number as well as the name, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(first->GetPropagation()), 1);
  EXPECT_EQ(first->GetArgumentMetaClass(), ZelSYPEventArgs::MetaObject());
  EXPECT_EQ(first->GetOwnerMetaClass(), SypTestListener::MetaObject());
  // The same name and owner give the same descriptor, as first declared.
  EXPECT_EQ(factory->NewEvent("TestDescribed", ZelSYPEvent::Direct, SypTestTaggedArgs::MetaObject(),
                              SypTestListener::MetaObject()),
            first);
  EXPECT_EQ(first->GetPropagation(), ZelSYPEvent::Bubble);
  // Another publisher has an event of its own under the same name.
  ZelSYPEvent* other = factory->NewEvent("TestDescribed", ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(),
                                         SypTestTaggedListener::MetaObject());
  EXPECT_NE(other, first);
  // Both calls leave the owner null; an empty name and a missing argument class each give null
  // instead of a descriptor.
  EXPECT_EQ(factory->NewEvent("", ZelSYPEvent::Direct, ZelSYPEventArgs::MetaObject(), nullptr), nullptr);
  EXPECT_EQ(factory->NewEvent("TestNoArgs", ZelSYPEvent::Direct, nullptr, nullptr), nullptr);
  // The toolkit's own events are made once as well.
  EXPECT_EQ(ZelVidWidget::MouseEnter(), ZelVidWidget::MouseEnter());
  EXPECT_STREQ(ZelVidWidget::MouseLeave()->GetName(), "MouseLeave");
  EXPECT_STREQ(ZelVidWidget::MinimumDimensionChanged()->GetName(), "MinimumDimensionChanged");
}

TEST_F(SypEventsTest, RemovedFactoryIsNullAndDescriptorsOutliveIt) {
  ZelSYPEvent* event = TestEvent("TestOutlives");
  Listen(widget, event, Listener("a"));
  // The descriptor and its handler exist by now, and the dispatch below has to work without any
  // factory.
  ZelHostToolkit::RemoveEventFactory();
  EXPECT_EQ(ZelVidWidget::GetEventFactory(), nullptr);
  EXPECT_NE(ZelVidWidget::MouseEnter(), nullptr);
  EXPECT_EQ(Raise(widget, event), S_OK);
  EXPECT_EQ(log, std::vector<std::string>{"a:TestOutlives"});
  ZelHostToolkit::RestoreEventFactory();
  ASSERT_NE(ZelVidWidget::GetEventFactory(), nullptr);
  // The restored factory finds the earlier descriptor again, so pointers taken before the removal
  // still compare equal.
  EXPECT_EQ(TestEvent("TestOutlives"), event);
}

// ---------------------------------------------------------------- dispatch

TEST_F(SypEventsTest, HandlersRunSynchronouslyInOrderWithSenderAndOrigin) {
  ZelSYPEvent* ping = TestEvent("TestPing");
  ZelSYPEvent* pong = TestEvent("TestPong");
  SypTestListener* a = Listener("a");
  SypTestListener* b = Listener("b");
  Listen(widget, ping, a);
  // A handler for another event on the same widget; the single sender recorded for a shows that it
  // was not called.
  Listen(widget, pong, a);
  Listen(widget, ping, b);
  ZelVidWidget* seenOrigin = nullptr;
  b->action = [&](ZelSYPEventArgs* args) { seenOrigin = args->GetOrigin(); };

  auto* args = new ZelSYPEventArgs(ping);
  EXPECT_EQ(args->GetOrigin(), nullptr);
  EXPECT_EQ(widget->Dispatch(args), S_OK);
  EXPECT_EQ(log, (std::vector<std::string>{"a:TestPing", "b:TestPing"}));
  EXPECT_EQ(seenOrigin, widget);
  EXPECT_EQ(a->senders, std::vector<ZelBaseUnknown*>{widget});
  EXPECT_EQ(args->GetOrigin(), widget);  // kept after the dispatch while the widget lives
  args->Release();
}

TEST_F(SypEventsTest, DispatchRefusesArgumentsItCannotDeliver) {
  ZelSYPEvent* tagged = TestEvent("TestTaggedOnly", ZelSYPEvent::Direct, SypTestTaggedArgs::MetaObject());
  Listen(widget, tagged, Listener("a"));
  EXPECT_EQ(widget->Dispatch(nullptr), E_INVALIDARG);
  // Here the arguments exist but name no event.
  EXPECT_EQ(Raise(widget, nullptr), E_INVALIDARG);
  EXPECT_EQ(Raise(widget, tagged), E_INVALIDARG);  // plain arguments for an event of tagged ones
  EXPECT_TRUE(log.empty());
  auto* args = new SypTestTaggedArgs(tagged);
  EXPECT_EQ(widget->Dispatch(args), S_OK);
  args->Release();
  EXPECT_EQ(log, std::vector<std::string>{"a:TestTaggedOnly"});
}

TEST_F(SypEventsTest, HandlerCallsOnlyWithArgumentsOfItsClass) {
  // The event is declared for plain arguments, so the dispatch accepts both kinds and it is the
  // handler that turns the plain ones away. Compare TestTaggedOnly, where the dispatch itself
  // refuses them.
  ZelSYPEvent* event = TestEvent("TestMixed");
  auto* listener = new SypTestTaggedListener;
  ZelSYPEventHandler* handler = ZelSYPMakeHandler(listener, &SypTestTaggedListener::OnTagged);
  widget->AddHandler(event, handler, 0);
  handler->Release();
  Raise(widget, event);  // plain arguments: not for this handler
  auto* args = new SypTestTaggedArgs(event);
  args->tag = 3;
  widget->Dispatch(args);
  args->Release();
  EXPECT_EQ(listener->tags, std::vector<int>{3});
  listener->Release();
}

TEST_F(SypEventsTest, HandlerOfDestroyedTargetIsSkipped) {
  ZelSYPEvent* event = TestEvent("TestSkip");
  // Made with new so that the test holds the only reference and the Release below destroys it,
  // while its handler stays on the widget.
  SypTestListener* doomed = new SypTestListener(&log, "doomed");
  Listen(widget, event, doomed);
  Listen(widget, event, Listener("kept"));
  doomed->Release();
  Raise(widget, event);
  EXPECT_EQ(log, std::vector<std::string>{"kept:TestSkip"});
}

TEST_F(SypEventsTest, TargetDestroyedByEarlierHandlerIsNotCalled) {
  ZelSYPEvent* event = TestEvent("TestKill");
  SypTestListener* killer = Listener("killer");
  SypTestListener* victim = new SypTestListener(&log, "victim");
  Listen(widget, event, killer);
  Listen(widget, event, victim);
  killer->action = [&](ZelSYPEventArgs*) {
    // The victim's handler already belongs to the running dispatch, so its target has to be
    // checked right before the call, not just when the dispatch starts.
    victim->Release();
    victim = nullptr;
  };
  Raise(widget, event);
  EXPECT_EQ(log, std::vector<std::string>{"killer:TestKill"});
  EXPECT_EQ(victim, nullptr);
}

TEST_F(SypEventsTest, TargetReleasingItsLastReferenceStaysWholeUntilItsHandlerReturns) {
  ZelSYPEvent* event = TestEvent("TestSelfRelease");
  auto* self = new SypTestListener(&log, "self");
  ZelBaseUnknown_WR watch(self);
  Listen(widget, event, self);
  Listen(widget, event, Listener("next"));
  bool aliveAfterRelease = false;
  self->action = [&](ZelSYPEventArgs*) {
    // The running lambda is stored in self->action, so destroying self at this point would destroy
    // the lambda while it executes. The dispatch has to keep the target until the handler returns.
    self->Release();
    aliveAfterRelease = watch.IsAlive();
  };
  Raise(widget, event);
  EXPECT_TRUE(aliveAfterRelease);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(log, (std::vector<std::string>{"self:TestSelfRelease", "next:TestSelfRelease"}));
}

// The arguments name the widget that dispatched them last, also when they are
// dispatched again, by another widget or after the first one went.
TEST_F(SypEventsTest, ArgumentsDispatchedAgainNameTheirLatestOrigin) {
  ZelSYPEvent* event = TestEvent("TestAgain");
  auto* other = new ZelVidWidget(nullptr, "Other");
  auto* args = new ZelSYPEventArgs(event);
  EXPECT_EQ(widget->Dispatch(args), S_OK);
  EXPECT_EQ(widget->Dispatch(args), S_OK);
  EXPECT_EQ(args->GetOrigin(), widget);
  EXPECT_EQ(other->Dispatch(args), S_OK);
  EXPECT_EQ(args->GetOrigin(), other);
  other->Release();
  // The arguments do not keep their origin alive: it turns null with the widget, and they can
  // still be dispatched again.
  EXPECT_EQ(args->GetOrigin(), nullptr);
  EXPECT_EQ(widget->Dispatch(args), S_OK);
  EXPECT_EQ(args->GetOrigin(), widget);
  args->Release();
}

TEST_F(SypEventsTest, HandlerMayDestroyTheWidgetThatDispatches) {
  ZelSYPEvent* event = TestEvent("TestSelfDestroy");
  SypTestListener* killer = Listener("killer");
  SypTestListener* after = Listener("after");
  Listen(widget, event, killer);
  Listen(widget, event, after);
  ZelBaseUnknown_WR watch(widget);
  bool aliveInHandler = false;
  killer->action = [&](ZelSYPEventArgs* args) {
    widget->Release();  // the last reference outside the dispatch
    // Keeps TearDown from releasing the widget a second time.
    widget = nullptr;
    aliveInHandler = watch.IsAlive() && args->GetOrigin() != nullptr;
  };
  // A copy is needed because the action sets widget to null during the call.
  ZelVidWidget* sender = widget;
  // Built by hand instead of through Raise, so the arguments outlive the dispatch and their origin
  // can be checked afterwards.
  auto* args = new ZelSYPEventArgs(event);
  EXPECT_EQ(sender->Dispatch(args), S_OK);
  EXPECT_TRUE(aliveInHandler);
  // The remaining handlers of the dispatch still ran, then the widget went.
  EXPECT_EQ(log, (std::vector<std::string>{"killer:TestSelfDestroy", "after:TestSelfDestroy"}));
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(args->GetOrigin(), nullptr);
  args->Release();
}

TEST_F(SypEventsTest, HandlersChangedDuringDispatchTakeEffectAtTheNextOne) {
  ZelSYPEvent* event = TestEvent("TestChange");
  SypTestListener* first = Listener("first");
  SypTestListener* removed = Listener("removed");
  SypTestListener* added = Listener("added");
  Listen(widget, event, first);
  ZelSYPEventHandler* removedHandler = Listen(widget, event, removed);
  // Without this guard the second Raise would try the removal again, which then fails, and would
  // add one more handler for "added".
  bool once = true;
  first->action = [&](ZelSYPEventArgs*) {
    if (!once) return;
    once = false;
    EXPECT_EQ(widget->RemoveHandler(event, removedHandler), S_OK);
    Listen(widget, event, added);
  };
  Raise(widget, event);
  // Removal counts at once for a handler whose turn has not come, so "removed" is missing already
  // here. The added handler waits for the next dispatch.
  EXPECT_EQ(log, std::vector<std::string>{"first:TestChange"});
  log.clear();
  Raise(widget, event);
  EXPECT_EQ(log, (std::vector<std::string>{"first:TestChange", "added:TestChange"}));
}

// A handler that removes itself while it runs, the widget's reference being
// its last.
class SypTestSelfRemovingHandler : public ZelSYPEventHandler {
 public:
  // The widget and event are borrowed, and destroyed refers to a local of the test that must
  // outlive this handler.
  SypTestSelfRemovingHandler(ZelVidWidget* widget, ZelSYPEvent* event, bool& destroyed)
      : _widget(widget), _event(event), _destroyed(destroyed) {}
  void Handle(ZelBaseUnknown*, ZelSYPEventArgs*) override {
    // This drops the widget's reference, the last one outside the dispatch, while the handler's
    // own method is running. Only the dispatch keeps it whole for the lines below.
    EXPECT_EQ(_widget->RemoveHandler(_event, this), S_OK);
    EXPECT_EQ(_widget->RemoveHandler(_event, this), E_INVALIDARG);  // removed once only
    EXPECT_FALSE(_destroyed);                                       // still whole after its removal
  }

 protected:
  ~SypTestSelfRemovingHandler() override { _destroyed = true; }

 private:
  ZelVidWidget* _widget;
  ZelSYPEvent* _event;
  bool& _destroyed;
};

TEST_F(SypEventsTest, HandlerRemovedDuringItsCallFinishesItAndGoesWhenTheDispatchEnds) {
  ZelSYPEvent* event = TestEvent("TestSelfRemoval");
  bool destroyed = false;
  auto* handler = new SypTestSelfRemovingHandler(widget, event, destroyed);
  widget->AddHandler(event, handler, 0);
  SypTestListener* after = Listener("after");
  Listen(widget, event, after);
  // Leaves the widget's reference as the only one, so the removal inside Handle would otherwise
  // destroy the handler.
  handler->Release();
  Raise(widget, event);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(log, std::vector<std::string>{"after:TestSelfRemoval"});
  Raise(widget, event);
  // One more entry from "after" makes two; the removed handler is not called again, which would
  // have touched a destroyed object.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SypEventsTest, HandlersAreAddedOnceAndRemovedOnce) {
  ZelSYPEvent* event = TestEvent("TestOnce");
  ZelSYPEvent* other = TestEvent("TestOnceOther");
  SypTestListener* listener = Listener("a");
  // Made without Listen because the test keeps its own reference, needed for the count at the end
  // and for passing the handler after its removal.
  ZelSYPEventHandler* handler = ZelSYPMakeHandler(listener, &SypTestListener::OnEvent);
  widget->AddHandler(event, handler, 0);
  widget->AddHandler(event, handler, 0);
  Raise(widget, event);
  EXPECT_EQ(log.size(), 1u);
  // The handler is known to the widget, but not for this event, so nothing is removed.
  EXPECT_EQ(widget->RemoveHandler(other, handler), E_INVALIDARG);
  EXPECT_EQ(widget->RemoveHandler(event, handler), S_OK);
  EXPECT_EQ(widget->RemoveHandler(event, handler), E_INVALIDARG);
  Raise(widget, event);
  EXPECT_EQ(log.size(), 1u);
  // The repeated add took no extra reference: one removal gave back all that the widget held.
  EXPECT_EQ(ZelHostRefCount(handler), 1u);  // only ours is left
  handler->Release();
}

// ---------------------------------------------------------------- propagation

class SypPropagationTest : public SypEventsTest {
 protected:
  void SetUp() override {
    SypEventsTest::SetUp();
    parent = new ZelVidContainer(nullptr, "Parent");
    child = new ZelVidWidget(parent, "Child");
  }
  void TearDown() override {
    // Either pointer is null when a test has already given up its reference.
    if (child) child->Release();
    if (parent) parent->Release();
    SypEventsTest::TearDown();
  }
  ZelVidContainer* parent = nullptr;
  ZelVidWidget* child = nullptr;
};

TEST_F(SypPropagationTest, BubbleReachesTheFathersAfterTheWidgetAndDirectDoesNot) {
  ZelSYPEvent* bubble = TestEvent("TestBubble", ZelSYPEvent::Bubble);
  ZelSYPEvent* direct = TestEvent("TestDirect", ZelSYPEvent::Direct);
  SypTestListener* above = Listener("above");
  SypTestListener* below = Listener("below");
  for (ZelSYPEvent* event : {bubble, direct}) {
    Listen(parent, event, above);
    Listen(child, event, below);
  }
  Raise(child, bubble);
  Raise(child, direct);
  EXPECT_EQ(log, (std::vector<std::string>{"below:TestBubble", "above:TestBubble", "below:TestDirect"}));
  // The sender is the widget whose handlers are running, so it changes on the way up: the parent's
  // listener gets the parent, not the child that dispatched.
  EXPECT_EQ(above->senders, std::vector<ZelBaseUnknown*>{parent});
}

TEST_F(SypPropagationTest, ConsumedEventReachesOnlyHandlersThatAskForIt) {
  ZelSYPEvent* event = TestEvent("TestConsumed", ZelSYPEvent::Bubble);
  SypTestListener* consumer = Listener("consumer");
  consumer->action = [](ZelSYPEventArgs* args) { args->SetConsumed(1); };
  Listen(child, event, consumer);
  // Sits on the same widget as the consumer, so consuming also stops later handlers there, not
  // only those of the fathers.
  Listen(child, event, Listener("skipped"));
  Listen(parent, event, Listener("parent"));
  Listen(parent, event, Listener("watcher"), 1);
  Raise(child, event);
  EXPECT_EQ(log, (std::vector<std::string>{"consumer:TestConsumed", "watcher:TestConsumed"}));
}

TEST_F(SypPropagationTest, HandlerMayDestroyTheOwnerOfTheDispatchingWidget) {
  // The owner holds the only reference of its child; a child handler drops
  // the owner. The child goes at the end of the dispatch, and nothing runs on
  // the owner any more.
  parent->SetChildrenLifeCyclePolicy(1);
  // Gives up the test's reference, leaving the parent's as the only one; child is nulled below so
  // that TearDown does not release it again.
  child->Release();
  ZelVidWidget* sender = child;
  child = nullptr;
  ZelSYPEvent* event = TestEvent("TestOwnerGone", ZelSYPEvent::Bubble);
  SypTestListener* killer = Listener("killer");
  killer->action = [&](ZelSYPEventArgs*) {
    // Destroys the parent and with it the last outside reference to the dispatching child, whose
    // second handler has yet to run.
    parent->Release();
    parent = nullptr;
  };
  Listen(sender, event, killer);
  Listen(sender, event, Listener("sibling"));
  // Would be reached by bubbling if the parent lived; its absence from the log shows that the
  // climb stops at a father that is gone.
  Listen(parent, event, Listener("owner"));
  ZelBaseUnknown_WR watch(sender);
  Raise(sender, event);
  EXPECT_EQ(log, (std::vector<std::string>{"killer:TestOwnerGone", "sibling:TestOwnerGone"}));
  EXPECT_FALSE(watch.IsAlive());
}

}  // namespace
