/*
 * Follows change events from the object where they start to those who hear them: receivers
 * connected through ZelIModelEvents, receivers watching objects of a scene, and callback
 * subscribers of a viewpoint. Named listeners write into a shared journal, so one comparison shows
 * who heard, in what order and how often. The reentry tests destroy objects or alter connections
 * from inside a dispatch, then dispatch again to see what remains. The fixture has to register the
 * adapter before a receiver is asked for its interface. The last test turns to the windows of a
 * layout, their focus and their indices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostModelEvents.h"
#include "ZelHostModify.h"
#include "ZelHostScene.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

// A receiver that writes down each event it hears, then lets the base pass
// it on; onReceive runs in between, to change things during a dispatch.
class ModelEventsTestReceiver : public ZelExtIModelEvents {
  ZelDeclareClass(ModelEventsTestReceiver);

 public:
  // Without a journal the receiver still counts and passes events on, which is enough for an
  // object used only as a source.
  explicit ModelEventsTestReceiver(std::vector<std::string>* journal = nullptr, const char* name = "")
      : _journal(journal), _name(name) {}
  // The name is written before the hook and the base call, so a chain from a to d reads a, d. What
  // the hook changes already counts for the passing on: if it destroys d, the base call finds no d
  // to tell.
  void Receive(ZelNotification& n) override {
    ++received;
    if (_journal) _journal->push_back(_name);
    // A plain ZelNotification fails this cast and leaves last as it was.
    if (auto* modify = ZelSysDynamicCastTo<ZelModify>(&n)) {
      // GetObject hands over a reference that must be given back. It is released only after the
      // weak reference has been set, and last then keeps nothing alive.
      ZelBaseUnknown* object = modify->GetObject();
      last.Reset(object);
      if (object) object->Release();
    }
    if (onReceive) onReceive();
    ZelExtIModelEvents::Receive(n);
  }
  int received = 0;
  ZelBaseUnknown_WR last;  // the object of the last ZelModify heard
  std::function<void()> onReceive;

 protected:
  // Protected, so a receiver is let go through Release and cannot be deleted directly from a test.
  ~ModelEventsTestReceiver() override = default;

 private:
  // Not owned: the vector belongs to the test and has to outlive the receivers that write to it.
  std::vector<std::string>* _journal;
  std::string _name;
};
ZelImplementClassFW(ModelEventsTestReceiver, TypeOfClass_Implementation, ZelExtIModelEvents, "ZelNull", "ZelHostTests")

namespace {

// GoogleTest builds a new fixture for each test, so the journal starts empty every time.
class ModelEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test of this fixture and of those derived from it; the static flag
    // lets the dictionary be filled once per process.
    static bool registered = false;
    if (!registered) {
      registered = true;
      // Ties the receiver's class to the interface by way of the function that creates its
      // adapter. The ZelIModelEvents_var built on receivers in the tests depend on this entry.
      ZelFillDictionary(
          ModelEventsTestReceiver::MetaObject(), ZelIModelEvents::MetaObject(),
          &ZelCreateTIE<TIEZelIModelEvents<ModelEventsTestReceiver>, ZelIModelEvents, ModelEventsTestReceiver>);
    }
  }
  // Dispatches a plain notification from source.
  static void Send(ZelExtIModelEvents* source) {
    ZelOmxSR<ZelNotification> n(new ZelNotification);
    // The temporary interface lives until the end of the statement, so for the whole dispatch. The
    // reentry test below calls the source directly instead.
    ZelIModelEvents_var(source)->Dispatch(*n.Get());
  }
  std::vector<std::string> journal;
};

TEST_F(ModelEventsTest, TheAdapterIsChainedAndForwardsToTheObject) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  ZelIModelEvents_var itf(source.Get());
  ASSERT_TRUE(itf);
  // The meta object reached through the interface is the adapter's own; the receiver's class is
  // declared as TypeOfClass_Implementation.
  EXPECT_EQ(itf->GetMetaObject()->GetTypeOfClass(), TypeOfClass_TIEchain);
  EXPECT_EQ(itf->GetDispatcher(), source.Get());
  EXPECT_TRUE(ZelIModelEvents_var(source.Get()) == itf);  // one adapter per object
}

TEST_F(ModelEventsTest, ReceiversHearInConnectionOrderOnceEach) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  ZelOmxSR<ModelEventsTestReceiver> a(new ModelEventsTestReceiver(&journal, "a"));
  ZelOmxSR<ModelEventsTestReceiver> b(new ModelEventsTestReceiver(&journal, "b"));
  ZelIModelEvents_var itf(source.Get());
  EXPECT_EQ(itf->ConnectTo(a.Get()), S_OK);
  EXPECT_EQ(itf->ConnectTo(b.Get()), S_OK);
  // Receivers are told apart by object, not by the pointer they are passed as. The repeat adds no
  // second entry, which is why a is heard once below.
  EXPECT_EQ(itf->ConnectTo(ZelIModelEvents_var(a.Get())), S_FALSE);  // the same object through its interface
  ZelOmxSR<ZelNotification> plain(new ZelNotification);
  EXPECT_EQ(itf->ConnectTo(plain.Get()), E_INVALIDARG);  // no receiver
  EXPECT_EQ(itf->ConnectTo(nullptr), E_INVALIDARG);
  Send(source.Get());
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

  EXPECT_EQ(itf->DeconnectFrom(a.Get()), S_OK);
  // Removing a receiver that is not connected is a harmless S_FALSE, while a null one is an
  // invalid argument.
  EXPECT_EQ(itf->DeconnectFrom(a.Get()), S_FALSE);
  EXPECT_EQ(itf->DeconnectFrom(nullptr), E_INVALIDARG);
  Send(source.Get());
  // The journal was not cleared: the first a and b come from the first dispatch, and only the last
  // b from the second.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(ModelEventsTest, AReceiverIsHeldWeaklyAndSkippedOnceGone) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  // A raw pointer, so that the reference made by new is the only one and the Release below
  // destroys the receiver.
  auto* gone = new ModelEventsTestReceiver(&journal, "gone");
  ZelOmxSR<ModelEventsTestReceiver> kept(new ModelEventsTestReceiver(&journal, "kept"));
  ZelIModelEvents_var(source.Get())->ConnectTo(gone);
  ZelIModelEvents_var(source.Get())->ConnectTo(kept.Get());
  EXPECT_EQ(source->GetReceiverCount(), 2);
  gone->Release();  // the connection kept nothing alive
  // The count leaves out a dead receiver at once, before a dispatch has come across it.
  EXPECT_EQ(source->GetReceiverCount(), 1);
  Send(source.Get());
  EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
}

TEST_F(ModelEventsTest, ChangesDuringADispatchCountFromTheNextOne) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  ZelOmxSR<ModelEventsTestReceiver> a(new ModelEventsTestReceiver(&journal, "a"));
  ZelOmxSR<ModelEventsTestReceiver> b(new ModelEventsTestReceiver(&journal, "b"));
  ZelOmxSR<ModelEventsTestReceiver> c(new ModelEventsTestReceiver(&journal, "c"));
  ZelIModelEvents_var itf(source.Get());
  itf->ConnectTo(a.Get());
  itf->ConnectTo(b.Get());
  // a disconnects b and connects c: b is not told any more, c from the next dispatch.
  a->onReceive = [&] {
    itf->DeconnectFrom(b.Get());
    itf->ConnectTo(c.Get());
  };
  Send(source.Get());
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  // Taken away, or the second dispatch would disconnect and connect once more.
  a->onReceive = nullptr;
  Send(source.Get());
  // The first a is left from the first dispatch; the second one adds a and c.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "c"}));
}

// A receiver a, passing the event on to d along a chain, may destroy the
// source that dispatches, another receiver b of the source or d of its own
// chain, or connect a new receiver c, while the source dispatches.
TEST_F(ModelEventsTest, AReceiverMayDestroyTheSourceOrAnotherOrConnectOneDuringTheDispatch) {
  // Holds one reference to each object. Resetting a member in a case therefore destroys the
  // object, unless the running dispatch still holds it.
  struct World {
    ZelOmxSR<ModelEventsTestReceiver> source, a, b, c, d;
  };
  using Case = ZelReentryCase<World>;
  // A case gives its name, the change made by a's hook, the names heard in that dispatch and those
  // heard in the next. Undisturbed, the order is a, d, b, because a passes the event on to d
  // before the source gets to b. When a destroys itself, d is still heard, so a has to stay alive
  // until its Receive returns; next time only b is left. The empty last list of the first case is
  // not compared, since the source is gone by then.
  const Case cases[] = {
      {"destroys the source", [](World& w) { w.source.Reset(); }, {"a", "d", "b"}, {}},
      {"destroys itself", [](World& w) { w.a.Reset(); }, {"a", "d", "b"}, {"b"}},
      {"destroys another receiver", [](World& w) { w.b.Reset(); }, {"a", "d"}, {"a", "d"}},
      {"destroys the next of its chain", [](World& w) { w.d.Reset(); }, {"a", "b"}, {"a", "b"}},
      {"connects a new receiver",
       [](World& w) { ZelIModelEvents_var(w.source.Get())->ConnectTo(w.c.Get()); },
       {"a", "d", "b"},
       {"a", "d", "b", "c"}},
      // Connected again, b is connected anew: last, and from the next dispatch.
      {"disconnects another receiver and connects it again",
       [](World& w) {
         ZelIModelEvents_var source(w.source.Get());
         source->DeconnectFrom(w.b.Get());
         source->ConnectTo(w.b.Get());
       },
       {"a", "d"},
       {"a", "d", "b"}},
      {"makes the source leave the model",
       [](World& w) { w.source->ChangeComponentState(ZelComponentLive, ZelComponentDeleted); },
       {"a", "d"},
       {}},
  };
  for (const Case& c : cases) {
    journal.clear();
    // Built anew for each case, as a case may destroy or disconnect what the next one needs.
    World w;
    w.source.Reset(new ModelEventsTestReceiver(&journal, "source"));
    // The pairs point to the members of w, so Reset fills the members and not copies. Only the
    // first names std::pair: the type of the list is deduced from it and the others convert.
    for (auto [held, name] : {std::pair{&w.a, "a"}, {&w.b, "b"}, {&w.c, "c"}, {&w.d, "d"}})
      held->Reset(new ModelEventsTestReceiver(&journal, name));
    ZelIModelEvents_var(w.source.Get())->ConnectTo(w.a.Get());
    ZelIModelEvents_var(w.source.Get())->ConnectTo(w.b.Get());
    ZelIModelEvents_var(w.a.Get())->ConnectTo(w.d.Get());
    // Weak, to see whether the source is gone without being what keeps it alive.
    ZelBaseUnknown_WR watchSource(w.source.Get());
    bool done = false;  // once: the next dispatch changes nothing
    w.a->onReceive = [&] {
      // std::exchange sets done before the change runs, so a dispatch started by the change itself
      // could not run it a second time.
      if (!std::exchange(done, true)) c.during(w);
    };
    // Dispatched as the model dispatches its own changes: on itself, with no
    // reference of the caller's held across the call.
    ModelEventsTestReceiver* source = w.source.Get();
    ZelOmxSR<ZelNotification> n(new ZelNotification);
    source->Dispatch(*n.Get());
    EXPECT_EQ(journal, c.heard) << c.what;
    // The case let go of the source while it was dispatching. The object had to last until
    // Dispatch returned, as b was still told, and to go right after. The raw pointer is dangling
    // from here on, so there is no second dispatch.
    if (!w.source) {
      EXPECT_FALSE(watchSource.IsAlive()) << c.what;  // gone once the dispatch returned
      continue;
    }
    journal.clear();
    source->Dispatch(*n.Get());
    // For the source that left the model this list is empty: the object lives on, but its
    // receivers were dropped with the change of state.
    EXPECT_EQ(journal, c.heardNext) << c.what;
  }
}

// A receiver gone is forgotten once dropped: whatever comes to stand where
// its weak reference stood is a stranger, connected as any other.
TEST_F(ModelEventsTest, AReceiverGoneAndDroppedLeavesNothingThatRefusesTheNextOnes) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  ZelIModelEvents_var itf(source.Get());
  // The rounds share one source, while their receivers are new and may be given memory freed in an
  // earlier round. A stale entry taken for one of them would show as S_FALSE instead of S_OK.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    journal.clear();
    auto* gone = new ModelEventsTestReceiver(&journal, "gone");
    ZelOmxSR<ModelEventsTestReceiver> kept(new ModelEventsTestReceiver(&journal, "kept"));
    EXPECT_EQ(itf->ConnectTo(gone), S_OK);
    EXPECT_EQ(itf->ConnectTo(kept.Get()), S_OK);
    gone->Release();
    Send(source.Get());  // finds it gone and drops it
    EXPECT_EQ(journal, std::vector<std::string>{"kept"});
    EXPECT_EQ(itf->DeconnectFrom(kept.Get()), S_OK);
    // One receiver was dropped by the dispatch, the other disconnected, so the next round starts
    // from an empty source.
    EXPECT_EQ(source->GetReceiverCount(), 0);
  }
}

TEST_F(ModelEventsTest, TheBaseReceivePassesEventsOnAndACycleEnds) {
  ZelOmxSR<ModelEventsTestReceiver> a(new ModelEventsTestReceiver(&journal, "a"));
  ZelOmxSR<ModelEventsTestReceiver> b(new ModelEventsTestReceiver(&journal, "b"));
  ZelOmxSR<ModelEventsTestReceiver> c(new ModelEventsTestReceiver(&journal, "c"));
  ZelIModelEvents_var(a.Get())->ConnectTo(b.Get());
  ZelIModelEvents_var(b.Get())->ConnectTo(c.Get());
  ZelIModelEvents_var(c.Get())->ConnectTo(a.Get());  // back to the source
  // Send begins with Dispatch and not with Receive, so a is not written down at the start. Its
  // only entry comes at the end of the round, after b and c.
  Send(a.Get());
  // a hears its own event back once, from c, and does not dispatch it again.
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ModelEventsTest, ADeletedComponentHasNothingMoreToTell) {
  ZelOmxSR<ModelEventsTestReceiver> source(new ModelEventsTestReceiver);
  ZelOmxSR<ModelEventsTestReceiver> a(new ModelEventsTestReceiver(&journal, "a"));
  ZelIModelEvents_var(source.Get())->ConnectTo(a.Get());
  EXPECT_EQ(source->ChangeComponentState(ZelComponentLive, ZelComponentLive), S_OK);
  // 7 is not a known state. The call is refused and the receiver stays connected, as the count of
  // 1 shows.
  EXPECT_EQ(source->ChangeComponentState(ZelComponentLive, ZelComponentState(7)), E_INVALIDARG);
  EXPECT_EQ(source->GetReceiverCount(), 1);
  EXPECT_EQ(source->ChangeComponentState(ZelComponentLive, ZelComponentDeleted), S_OK);
  EXPECT_EQ(source->GetReceiverCount(), 0);
  // Dispatching from a source without receivers is allowed and reaches nobody.
  Send(source.Get());
  EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------- the scene's changes

class SceneModifyTest : public ModelEventsTest {
 protected:
  // The base goes first, since Watch needs the adapter it registers. The scene is Root with the
  // part Bracket; Bracket has the group Holes and the box Pad, and the points Marks are in Holes.
  void SetUp() override {
    ModelEventsTest::SetUp();
    ASSERT_TRUE(scene.AddProduct("Root"));
    ASSERT_TRUE(scene.AddPart("Bracket", "Root"));
    ASSERT_TRUE(scene.AddGroup("Holes", "Bracket"));
    ASSERT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 1, 1, 1));
    ASSERT_TRUE(scene.AddPoints("Marks", "Holes"));
  }
  // A new receiver connected to the named object.
  ModelEventsTestReceiver* Watch(const char* name) {
    // The reference made by new passes to receivers, which keeps the object for the rest of the
    // test because the connection is weak. The pointer returned is only borrowed.
    auto* receiver = new ModelEventsTestReceiver(&journal, name);
    receivers.emplace_back(receiver);
    // EXPECT and not ASSERT, which GoogleTest allows only in functions returning void.
    EXPECT_EQ(ZelIModelEvents_var(scene.GetObject(name))->ConnectTo(receiver), S_OK);
    return receiver;
  }
  // Both sides are read through a ZelBaseUnknown_WR, so pointers of the same type, obtained the
  // same way, are compared.
  static bool Heard(ModelEventsTestReceiver* r, ZelHostSceneObject* object) {
    return r->last.Get() == ZelBaseUnknown_WR(object).Get();
  }
  ZelHostScene scene;
  // Declared after the scene and so destroyed before it; the journal, in the base fixture,
  // outlasts both.
  std::vector<ZelOmxSR<ModelEventsTestReceiver>> receivers;
};

TEST_F(SceneModifyTest, EachChangeIsAModifyOfTheObjectChanged) {
  ModelEventsTestReceiver* bracket = Watch("Bracket");
  ModelEventsTestReceiver* pad = Watch("Pad");
  ModelEventsTestReceiver* root = Watch("Root");
  struct Case {
    const char* what;
    std::function<bool()> change;
    std::vector<std::string> heard;
  };
  // The cases run in order on one scene, so the two removals have a colour and a placement to
  // remove. Hiding Pad is heard on Pad and then on Bracket. Changes to Holes and Marks, which have
  // no receiver here, are heard on Bracket. Nothing changed below Root is heard on Root.
  const Case cases[] = {
      {"alias", [&] { return scene.SetAlias("Bracket", "B-12"); }, {"Bracket"}},
      {"icon", [&] { return scene.SetIcon("Pad", "I_Pad"); }, {"Pad"}},
      {"colour", [&] { return scene.SetColor("Root", 1, 2, 3); }, {"Root"}},
      {"colour removed", [&] { return scene.RemoveColor("Root"); }, {"Root"}},
      {"placement", [&] { return scene.Place("Bracket", 5, 0, 0); }, {"Bracket"}},
      {"placement removed", [&] { return scene.Unplace("Bracket"); }, {"Bracket"}},
      {"hidden", [&] { return scene.SetShown("Pad", false); }, {"Pad", "Bracket"}},
      {"a group placed", [&] { return scene.Place("Holes", 0, 1, 0); }, {"Bracket"}},
      {"geometry in a group", [&] { return scene.AddVertex("Marks", 1, 1, 1); }, {"Bracket"}},
      {"geometry added", [&] { return scene.AddBox("Rib", "Bracket", 0, 0, 0, 1, 2, 1); }, {"Bracket"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    // Stops at the first refused change, since later cases build on the earlier ones.
    ASSERT_TRUE(c.change()) << c.what << ": " << scene.LastError();
    EXPECT_EQ(journal, c.heard) << c.what;
  }
  // last keeps the object of the latest event only. For this receiver that event came from adding
  // Rib, and it names Bracket, not the new box.
  EXPECT_TRUE(Heard(bracket, scene.GetObject("Bracket")));
  EXPECT_TRUE(Heard(pad, scene.GetObject("Pad")));
  EXPECT_TRUE(Heard(root, scene.GetObject("Root")));
  journal.clear();
  EXPECT_FALSE(scene.SetAlias("Nothing", "x"));  // a refused change tells nobody
  EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------- the viewpoint

class ViewpointEventsTest : public ::testing::Test {
 protected:
  class Watcher : public ZelEventSubscriber {
   public:
    // Only the sender is kept: the length of the list gives the number of events, and its entries
    // tell whom they came from.
    void OnModified(ZelCallbackEvent, void* sender, ZelNotification*, ZelSubscriberData, ZelCallback) {
      senders.push_back(sender);
    }
    std::vector<void*> senders;
  };
  void SetUp() override {
    viewpoint.Reset(new Zel3DViewpoint);
    watcher.Reset(new Watcher);
    // The id is what RemoveCallback needs later; zero would mean that nothing was subscribed.
    id = watcher->AddCallback(viewpoint.Get(), ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnModified, nullptr);
    ASSERT_NE(id, 0);
  }
  // Runs before the members are destroyed, so the callback is removed while viewpoint and watcher
  // both exist.
  void TearDown() override { watcher->RemoveCallback(viewpoint.Get(), id); }
  ZelOmxSR<Zel3DViewpoint> viewpoint;
  ZelOmxSR<Watcher> watcher;
  ZelCallback id = 0;
};

TEST_F(ViewpointEventsTest, EveryCameraChangeRaisesOneEventAndNoChangeNone) {
  struct Case {
    const char* what;
    std::function<void(Zel3DViewpoint&)> change;
    size_t events;
  };
  // The cases share one viewpoint and run in order, each starting from the camera the one before
  // left behind.
  const Case cases[] = {
      {"eye",
       [](Zel3DViewpoint& v) {
         v.SetOrigin({1, 2, 3});
       },
       1},
      {"same eye",
       [](Zel3DViewpoint& v) {
         // The eye is already here from the case before, so nothing changes.
         v.SetOrigin({1, 2, 3});
       },
       0},
      {"sight",
       [](Zel3DViewpoint& v) {
         v.SetSightDirection({0, -1, -1});
       },
       1},
      {"up",
       [](Zel3DViewpoint& v) {
         v.SetUpDirection({1, 0, 0});
       },
       1},
      {"field of view", [](Zel3DViewpoint& v) { v.SetFieldOfView(30); }, 1},
      {"field of view refused", [](Zel3DViewpoint& v) { v.SetFieldOfView(200); }, 0},
      {"whole camera",
       [](Zel3DViewpoint& v) {
         // Several values change in this one call, yet a single event is expected.
         v.SetCamera({0, 0, 9}, {0, 0, -1}, {0, 1, 0}, 40);
       },
       1},
      {"same camera",
       [](Zel3DViewpoint& v) {
         // The directions are longer than before but point the same way: (0, 0, -2) along (0, 0,
         // -1) and (0, 3, 0) along (0, 1, 0). Length does not count as a change.
         v.SetCamera({0, 0, 9}, {0, 0, -2}, {0, 3, 0}, 40);
       },
       0},
  };
  for (const Case& c : cases) {
    watcher->senders.clear();
    c.change(*viewpoint.Get());
    EXPECT_EQ(watcher->senders.size(), c.events) << c.what;
    for (void* sender : watcher->senders) EXPECT_EQ(sender, viewpoint.Get()) << c.what;
  }
  // The 40 set by the whole camera case; the repeat after it left it alone.
  EXPECT_FLOAT_EQ(viewpoint->GetFieldOfView(), 40.0f);
}

// A watcher of the viewpoint may destroy the viewpoint, itself or another
// watcher, or subscribe a new one, while the viewpoint tells of a change.
TEST(ViewpointReentryTest, AWatcherMayDestroyTheViewpointOrAWatcherOrSubscribeOneDuringTheEvent) {
  struct Watcher : ZelEventSubscriber {
    Watcher(std::vector<std::string>* journal, const char* name) : journal(journal), name(name) {}
    void OnModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
      journal->push_back(name);
      // The function is moved out into a temporary before it is called. It can therefore destroy
      // the watcher it came from and still run to its end.
      if (onModified) std::exchange(onModified, nullptr)();  // once
    }
    std::vector<std::string>* journal;
    const char* name;
    std::function<void()> onModified;
  };
  struct World {
    ZelOmxSR<Zel3DViewpoint> viewpoint;
    ZelOmxSR<Watcher> first, second, late;
    // Stays zero unless a case subscribes late; the clean-up at the end of the loop goes by it.
    ZelCallback lateId = 0;
  };
  using Case = ZelReentryCase<World>;
  // As in the receiver test, the lists are for the event under way and for the next. A watcher
  // destroyed before its turn is skipped, a new one waits for the next event, and the loss of the
  // viewpoint does not keep second from being told.
  const Case cases[] = {
      {"destroys the viewpoint", [](World& w) { w.viewpoint.Reset(); }, {"first", "second"}, {}},
      {"destroys itself", [](World& w) { w.first.Reset(); }, {"first", "second"}, {"second"}},
      {"destroys another watcher", [](World& w) { w.second.Reset(); }, {"first"}, {"first"}},
      {"subscribes a new watcher",
       [](World& w) {
         w.lateId =
             w.late->AddCallback(w.viewpoint.Get(), ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnModified, nullptr);
       },
       {"first", "second"},
       {"first", "second", "late"}},
  };
  for (const Case& c : cases) {
    // Declared before the world, so it outlives the watchers that write to it.
    std::vector<std::string> journal;
    World w;
    w.viewpoint.Reset(new Zel3DViewpoint);
    w.first.Reset(new Watcher(&journal, "first"));
    w.second.Reset(new Watcher(&journal, "second"));
    w.late.Reset(new Watcher(&journal, "late"));
    const ZelCallback firstId =
        w.first->AddCallback(w.viewpoint.Get(), ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnModified, nullptr);
    const ZelCallback secondId =
        w.second->AddCallback(w.viewpoint.Get(), ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnModified, nullptr);
    ZelBaseUnknown_WR watchViewpoint(w.viewpoint.Get());
    w.first->onModified = [&] { c.during(w); };
    // The camera moved through the viewpoint itself, the caller holding nothing.
    Zel3DViewpoint* viewpoint = w.viewpoint.Get();
    viewpoint->SetOrigin({1, 2, 3});
    EXPECT_EQ(journal, c.heard) << c.what;
    // Gone once SetOrigin has returned. There is nothing left to move or to unsubscribe from, and
    // the raw pointer must not be used again.
    if (!w.viewpoint) {
      EXPECT_FALSE(watchViewpoint.IsAlive()) << c.what;
      continue;
    }
    journal.clear();
    // Another eye than before, because setting the same one raises no event.
    viewpoint->SetOrigin({4, 5, 6});
    EXPECT_EQ(journal, c.heardNext) << c.what;
    // A watcher that the case destroyed has no callback left to remove.
    if (w.first) w.first->RemoveCallback(viewpoint, firstId);
    if (w.second) w.second->RemoveCallback(viewpoint, secondId);
    if (w.lateId) w.late->RemoveCallback(viewpoint, w.lateId);
  }
}

TEST(SceneCameraTest, SetCameraRaisesTheEventOnceOnTheCurrentViewpoint) {
  struct Watcher : ZelEventSubscriber {
    void OnModified(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) { ++count; }
    int count = 0;
  };
  ZelHostScene scene;
  Zel3DViewpoint* viewpoint = ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
  ZelOmxSR<Watcher> watcher(new Watcher);
  ZelCallback id = watcher->AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(), &Watcher::OnModified, nullptr);
  // Position, directions and angle go in with one call, and the current window's viewpoint tells
  // of it once.
  ASSERT_TRUE(scene.SetCamera(0, 0, 50, 0, 0, -1, 0, 1, 0, 30));
  EXPECT_EQ(watcher->count, 1);
  watcher->RemoveCallback(viewpoint, id);
}

// ---------------------------------------------------------------- windows of a layout

TEST(LayoutWindowsTest, WindowsAreAddedSwitchedAndClosedOneByOne) {
  ZelViewer* first = ZelHostLayout::Open(800, 600);
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->GetWindowCount(), 1);
  ZelViewer* second = ZelHostLayout::AddWindow(400, 300);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(layout->GetWindowCount(), 2);
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), second);  // the new one has the focus
  EXPECT_NE(first->GetMain3DViewpoint(), second->GetMain3DViewpoint());

  // Indices start at 0 in the order of opening, so this gives the focus back to the first window.
  EXPECT_TRUE(ZelHostLayout::SetCurrentWindow(0));
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), first);
  // With two windows the valid indices are 0 and 1. A refused index leaves the focus where it was.
  EXPECT_FALSE(ZelHostLayout::SetCurrentWindow(2));
  EXPECT_FALSE(ZelHostLayout::SetCurrentWindow(-1));
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), first);
  EXPECT_EQ(layout->GetWindow(2), nullptr);
  EXPECT_EQ(ZelHostLayout::AddWindow(std::numeric_limits<float>::quiet_NaN(), 300), nullptr);  // refused
  EXPECT_EQ(layout->GetWindowCount(), 2);

  ZelHostLayout::CloseWindow();  // the first one
  // Closing the current window passes the focus to no other; it has to be set again below.
  EXPECT_EQ(layout->GetCurrentWindow(), nullptr);
  ASSERT_EQ(layout->GetWindowCount(), 1);
  // The second window has moved down from index 1 to 0.
  EXPECT_EQ(layout->GetWindow(0)->GetViewer(), second);
  EXPECT_TRUE(ZelHostLayout::SetCurrentWindow(0));
  EXPECT_EQ(layout->GetCurrentWindow()->GetViewer(), second);
  ZelHostLayout::Close();
  EXPECT_EQ(ZelHostLayout::AddWindow(), nullptr);  // no layout
}

}  // namespace
