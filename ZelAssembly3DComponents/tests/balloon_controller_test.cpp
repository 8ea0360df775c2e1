#include <string>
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
  ZelNotification* notification;
  bool balloonNotification;
  ZelIAsmBalloonComponent_var component;
};

void Record(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data, ZelCallback) {
  Heard heard{event, sender, notification, false, ZelIAsmBalloonComponent_var()};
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
  void SetUp() override {
    for (ZelCallbackEvent event :
         {ZelAsmBalloonController::BALLOON_SELECT(), ZelAsmBalloonController::BALLOON_MOUSEOVER(),
          ZelAsmBalloonController::BALLOON_ENDMOUSEOVER()})
      ASSERT_NE(listener->AddCallback(controller.Get(), event, &Record, &heard), 0);
  }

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
  EXPECT_EQ(ZelAsmBalloonController::MetaObject()->GetBaseMetaClass(), ZelExtIBarViewController::MetaObject());
  EXPECT_EQ(ZelAsmBalloonNotification::MetaObject()->GetBaseMetaClass(), ZelNotification::MetaObject());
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
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, "ZelAsmBalloonControllerBALLOON_SELECTEvt");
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
  EXPECT_EQ(heard[0].notification, heard[1].notification);
  EXPECT_EQ(heard[1].notification, heard[2].notification);
  // The one notification holds the latest item.
  ZelIAsmBalloonComponent_var latest;
  static_cast<ZelAsmBalloonNotification*>(heard[0].notification)->GetComponent(latest);
  EXPECT_TRUE(latest == other);
}

TEST_F(BalloonControllerTest, ItemThatIsNoComponentGivesANullComponent) {
  barView->OnMouseOver(BalloonTest::Button("B"));
  ZelBaseUnknown_var notComponent(listener.Get());
  barView->OnSelect(notComponent);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[1].balloonNotification);
  EXPECT_FALSE(heard[1].component);
}

TEST_F(BalloonControllerTest, OtherReportsRaiseNothing) {
  ZelIAsmBalloonComponent_var button = BalloonTest::Button("B");
  barView->OnActivate(button);
  barView->OnContext(button);
  EXPECT_EQ(barView->IsSelected(button), 0);
  EXPECT_EQ(barView->IsPreSelected(button), 0);
  EXPECT_EQ(barView->IsActive(button), 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(BalloonControllerTest, SubscriberMayReleaseTheControllerDuringTheEvent) {
  struct Releaser {
    static void Run(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData data, ZelCallback) {
      static_cast<BalloonControllerTest*>(data)->controller.Reset();
    }
  };
  ASSERT_NE(listener->AddCallback(controller.Get(), ZelAsmBalloonController::BALLOON_SELECT(), &Releaser::Run,
                                  static_cast<void*>(this)),
            0);
  ZelSysWeakRef* weak = controller->GetComponentWeakRef();
  ZelAsmBalloonController* raw = controller.Get();
  barView = ZelIBarViewController_var();
  raw->OnSelect(BalloonTest::Button("B"));  // only the dispatch itself holds it by now
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(weak->GetComponent(), nullptr);
  weak->Release();
}

}  // namespace
