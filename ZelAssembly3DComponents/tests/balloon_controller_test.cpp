/*
 * Drives a balloon controller and checks what its subscribers hear. A report made on barView
 * passes through the adapter to the controller, which puts the item's component in its
 * notification and raises the matching event; Record then adds an entry to a list that the test
 * reads. The callbacks run inside the report call, so the list is complete when the call returns.
 * The last test replaces the controller and listener for each of its cases, because its callbacks
 * release them.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZelAsmBalloonController.h"
#include "ZelAsmBalloonNotification.h"
#include "ZelAsmLoadTable.h"
#include "balloon_component_builders.h"

namespace {

// What a subscriber heard of one event.
struct Heard {
  std::string event;
  void* sender;
  // A bare address that holds no reference. It is compared with others, and read later only while
  // the fixture still holds the controller.
  ZelNotification* notification;
  bool balloonNotification;
  // Fetched during the event, because the controller uses its notification again and the next
  // report overwrites the component in it.
  ZelIAsmBalloonComponent_var component;
};

// The subscriber data is the address of the list to fill, so the same function serves the
// fixture's listener and the late subscriber of the last test.
void Record(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data, ZelCallback) {
  Heard heard{event, sender, notification, false, ZelIAsmBalloonComponent_var()};
  // The class is checked before the cast, since the callback receives a plain ZelNotification
  // pointer. A null or different notification is still recorded, with the flag false and the
  // component null.
  if (notification && notification->IsAKindOf(ZelAsmBalloonNotification::ClassName())) {
    heard.balloonNotification = true;
    static_cast<ZelAsmBalloonNotification*>(notification)->GetComponent(heard.component);
  }
  static_cast<std::vector<Heard>*>(data)->push_back(heard);
}

// A controller reached as the bar view reaches it, and a subscriber to its
// three events.
class BalloonControllerTest : public ::testing::Test {
 public:
  // Runs before each test, once all members are built. The last test calls it again to subscribe
  // its new listener to its new controller. AddCallback answers 0 when it fails.
  void SetUp() override {
    for (ZelCallbackEvent event :
         {ZelAsmBalloonController::BALLOON_SELECT(), ZelAsmBalloonController::BALLOON_MOUSEOVER(),
          ZelAsmBalloonController::BALLOON_ENDMOUSEOVER()})
      ASSERT_NE(listener->AddCallback(controller.Get(), event, &Record, &heard), 0);
  }

  // The order of these members matters: barView is obtained from the controller, so the controller
  // must be built before it.
  ZelOmxSR<ZelAsmBalloonController> controller{new ZelAsmBalloonController};
  ZelIBarViewController_var barView{controller.Get()};
  ZelOmxSR<ZelEventSubscriber> listener{new ZelEventSubscriber};
  std::vector<Heard> heard;
};

TEST_F(BalloonControllerTest, IsRegisteredWithItsEvents) {
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::CreateTIEZelIBarViewControllerZelAsmBalloonController));
  EXPECT_TRUE(ZelHostDictionary::Implements("ZelAsmBalloonController", "ZelIBarViewController"));
  ASSERT_TRUE(barView);
  EXPECT_TRUE(ZelIBarViewController_var(controller.Get()) == barView);  // one adapter per controller
  // The adapter does not show in the class hierarchy: the controller's base is
  // ZelExtIBarViewController, while the interface itself is found through the dictionary.
  EXPECT_EQ(ZelAsmBalloonController::MetaObject()->GetBaseMetaClass(), ZelExtIBarViewController::MetaObject());
  EXPECT_EQ(ZelAsmBalloonNotification::MetaObject()->GetBaseMetaClass(), ZelNotification::MetaObject());
  // An event name joins the class name, the event's own name and Evt. The same string also names a
  // metaclass derived from ZelNotification, which is looked up below.
  EXPECT_STREQ(ZelAsmBalloonController::BALLOON_SELECT(), "ZelAsmBalloonControllerBALLOON_SELECTEvt");
  EXPECT_STREQ(ZelAsmBalloonController::BALLOON_MOUSEOVER(), "ZelAsmBalloonControllerBALLOON_MOUSEOVEREvt");
  EXPECT_STREQ(ZelAsmBalloonController::BALLOON_ENDMOUSEOVER(), "ZelAsmBalloonControllerBALLOON_ENDMOUSEOVEREvt");
  ZelMetaClass* eventClass = ZelFindMetaObject(ZelAsmBalloonController::BALLOON_SELECT());
  ASSERT_NE(eventClass, nullptr);
  EXPECT_EQ(eventClass->GetBaseMetaClass(), ZelNotification::MetaObject());
}

TEST_F(BalloonControllerTest, SelectionRaisesOneEventWithTheItemsComponent) {
  ZelIAsmBalloonComponent_var button = BalloonTest::Button("B");
  barView->OnSelect(button);
  // Asserted, because heard[0] would be out of range if nothing had been raised.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, "ZelAsmBalloonControllerBALLOON_SELECTEvt");
  // The sender is the controller itself, although the report was made on its adapter.
  EXPECT_EQ(heard[0].sender, static_cast<void*>(controller.Get()));
  EXPECT_TRUE(heard[0].balloonNotification);
  EXPECT_TRUE(heard[0].component == button);
}

TEST_F(BalloonControllerTest, MouseOverAndOutCarryTheSameComponentInOneNotification) {
  ZelIAsmBalloonComponent_var item = BalloonTest::Item("I");
  ZelIAsmBalloonComponent_var other = BalloonTest::Generic(1);
  barView->OnMouseOver(item);
  barView->OnEndMouseOver(item);
  barView->OnSelect(other);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].event, ZelAsmBalloonController::BALLOON_MOUSEOVER());
  EXPECT_EQ(heard[1].event, ZelAsmBalloonController::BALLOON_ENDMOUSEOVER());
  EXPECT_TRUE(heard[0].component == item);
  EXPECT_TRUE(heard[1].component == item);
  EXPECT_TRUE(heard[2].component == other);
  // Three reports share one notification object, yet the components recorded above differ, because
  // Record took each one during its own event.
  EXPECT_EQ(heard[0].notification, heard[1].notification);
  EXPECT_EQ(heard[1].notification, heard[2].notification);
  // The one notification holds the latest item.
  ZelIAsmBalloonComponent_var latest;
  static_cast<ZelAsmBalloonNotification*>(heard[0].notification)->GetComponent(latest);
  EXPECT_TRUE(latest == other);
}

TEST_F(BalloonControllerTest, ItemThatIsNoComponentGivesANullComponent) {
  // Fills the notification with a real component first, so the null expected below also shows that
  // the earlier component is not left in it.
  barView->OnMouseOver(BalloonTest::Button("B"));
  // The listener stands in as an object that is no balloon component. Its selection must still
  // raise an event.
  ZelBaseUnknown_var notComponent(listener.Get());
  barView->OnSelect(notComponent);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[1].balloonNotification);
  EXPECT_FALSE(heard[1].component);
}

TEST_F(BalloonControllerTest, OtherReportsRaiseNothing) {
  ZelIAsmBalloonComponent_var button = BalloonTest::Button("B");
  // The button is a proper component, so the silence comes from the kind of report and not from an
  // unfit item.
  barView->OnActivate(button);
  barView->OnContext(button);
  EXPECT_EQ(barView->IsSelected(button), 0);
  EXPECT_EQ(barView->IsPreSelected(button), 0);
  EXPECT_EQ(barView->IsActive(button), 0);
  EXPECT_TRUE(heard.empty());
}

// A subscriber may release the controller, release another subscriber or
// subscribe a new one while the controller raises a selection; the one
// subscribed meanwhile hears the next selection, not this one.
TEST_F(BalloonControllerTest, SubscriberMayReleaseTheControllerOrAnotherOrSubscribeOneDuringTheEvent) {
  // Gives an action what it may touch: the fixture, and a subscriber that is not yet subscribed
  // and has a list of its own.
  struct World {
    BalloonControllerTest* test = nullptr;
    ZelOmxSR<ZelEventSubscriber> late{new ZelEventSubscriber};
    std::vector<Heard> heardByLate;
    std::function<void(World&)> during;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> during;
    // Releasing the controller ends the loop after one selection, which the listener still hears:
    // 1. Releasing the listener comes before its turn in the first selection: 0. Subscribing a new
    // one leaves the listener its 2, and the new one hears only the second: 1.
    std::size_t heardByListener;  // of two selections
    std::size_t heardByLate;
  };
  const Case cases[] = {
      {"releases the controller", [](World& w) { w.test->controller.Reset(); }, 1, 0},
      {"releases another subscriber", [](World& w) { w.test->listener.Reset(); }, 0, 0},
      {"subscribes a new one",
       [](World& w) {
         w.late->AddCallback(w.test->controller.Get(), ZelAsmBalloonController::BALLOON_SELECT(), &Record,
                             &w.heardByLate);
       },
       2, 1},
  };
  struct First {
    static void Run(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData data, ZelCallback) {
      World& w = *static_cast<World*>(data);
      // The exchange empties the member before the action runs, so the second selection finds
      // nothing to do. The action itself lives on in the returned temporary until it has finished.
      if (w.during) std::exchange(w.during, nullptr)(w);  // once
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    controller.Reset(new ZelAsmBalloonController);
    // Emptied so that no adapter obtained here holds a controller. The new one then depends on the
    // controller handle alone, which the first case needs in order to destroy it.
    barView = ZelIBarViewController_var();
    listener.Reset(new ZelEventSubscriber);
    heard.clear();
    World w;
    w.test = this;
    w.during = c.during;
    // The first subscriber acts; the listener of the fixture comes after it.
    ZelOmxSR<ZelEventSubscriber> first(new ZelEventSubscriber);
    // Must come before SetUp, since the expected counts rely on this callback running ahead of the
    // listener's.
    ASSERT_NE(first->AddCallback(controller.Get(), ZelAsmBalloonController::BALLOON_SELECT(), &First::Run, &w), 0);
    SetUp();
    // A weak handle does not keep the controller alive, so it can tell afterwards whether the
    // object is gone.
    ZelBaseUnknown_WR watch(controller.Get());
    ZelAsmBalloonController* raw = controller.Get();
    // The handle is tested before each round, so the raw pointer is not used again once an action
    // has released the controller.
    for (int selection = 0; selection < 2 && controller; ++selection)
      raw->OnSelect(BalloonTest::Button("B"));  // only the dispatch itself holds it when it goes
    EXPECT_EQ(heard.size(), c.heardByListener);
    EXPECT_EQ(w.heardByLate.size(), c.heardByLate);
    // In the first case the controller must really be destroyed once the dispatch lets go of it;
    // in the other two it must still live.
    EXPECT_EQ(watch.IsAlive(), bool(controller));
  }
}

}  // namespace
