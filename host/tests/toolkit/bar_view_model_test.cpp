/*
 * Exercises a bar view's model and controller through their interfaces, with a listener that
 * records the events it hears. An interface handle made from an object gets its adapter through
 * dictionary entries, filled once per process, and the adapter passes calls on to the object.
 * Values set on one side and read on the other show that both reach the same storage. Events are
 * found by publisher and name, and a subscription number ends the model's update subscription.
 */
#include <vector>

#include "ZelHostBarView.h"
#include "ZelHostTesting.h"

// A model answering two questions itself, the rest from the base.
class BarViewTestModel : public ZelExtIBarViewModel {
  ZelDeclareClass(BarViewTestModel);

 public:
  // The tree has one level: a null parent stands for the root and gets the item, and any other
  // parent gets an empty list. The list is emptied first, so entries from an earlier call don't
  // stay.
  void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) override {
    children.RemoveAll();
    if (!parent) children.Append(item);
    lastParent = parent;
  }
  void GetItemName(ZelBaseUnknown_var asked, ZelUnicodeString& name) override { name = asked == item ? "Item" : ""; }
  // The handle holds a reference of its own besides the one that comes from new.
  ZelBaseUnknown_var item{new ZelNotification};
  ZelBaseUnknown_var lastParent;

 protected:
  ~BarViewTestModel() override { item->Release(); }  // the creation reference of item
};
ZelImplementClassFW(BarViewTestModel, TypeOfClass_Implementation, ZelExtIBarViewModel, "ZelNull", "ZelHostTests")

// A controller publishing a selection event of its own.
class BarViewTestController : public ZelExtIBarViewController {
  ZelDeclareClass(BarViewTestController);

 public:
  // Publisher and subscriber both take the event name from here, so the two can't drift apart.
  static const char* SELECT() { return "BarViewTestControllerSELECTEvt"; }
  void OnSelect(ZelBaseUnknown_var item) override {
    // Stored before the event goes out, so a callback already sees the new selection.
    selected = item;
    GetDefaultCallbackManager(this)->DispatchCallbacks(SELECT(), nullptr, this);
  }
  ZelBaseUnknown_var selected;

 protected:
  ~BarViewTestController() override = default;
};
ZelImplementClassFW(BarViewTestController, TypeOfClass_Implementation, ZelExtIBarViewController, "ZelNull",
                    "ZelHostTests")

// Stands for the bar view: counts the update events it hears.
class BarViewTestListener : public ZelEventSubscriber {
  ZelDeclareClass(BarViewTestListener);

 public:
  void OnUpdate(ZelCallbackEvent, void* sender, ZelNotification* notification, ZelSubscriberData data, ZelCallback) {
    ++updates;
    lastSender = sender;
    // The null test comes first, so an event without a notification gives false instead of a call
    // through null.
    lastNotificationKind = notification && notification->IsAKindOf("ZelNotification");
    lastData = data;
  }
  int updates = 0;
  void* lastSender = nullptr;
  bool lastNotificationKind = false;
  void* lastData = nullptr;

 protected:
  ~BarViewTestListener() override = default;
};
ZelImplementClassFW(BarViewTestListener, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelHostTests")

namespace {
// Has the plain function form that the dictionary stores, and wraps the object in the adapter for
// the model interface.
ZelBaseUnknown* CreateTIEZelIBarViewModelBarViewTestModel(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  return ZelCreateTIE<TIEZelIBarViewModel<BarViewTestModel>, ZelIBarViewModel, BarViewTestModel>(object, second);
}
ZelBaseUnknown* CreateTIEZelIBarViewControllerBarViewTestController(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  return ZelCreateTIE<TIEZelIBarViewController<BarViewTestController>, ZelIBarViewController, BarViewTestController>(
      object, second);
}

class BarViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dictionary lives as long as the process, while SetUp runs for each test. The flag keeps
    // the entries from being made twice.
    static bool registered = false;
    if (!registered) {
      registered = true;
      // Ties a class and an interface to the function that makes the adapter. This has to happen
      // before a test builds an interface handle.
      ZelFillDictionary(BarViewTestModel::MetaObject(), ZelIBarViewModel::MetaObject(),
                        &CreateTIEZelIBarViewModelBarViewTestModel);
      ZelFillDictionary(BarViewTestController::MetaObject(), ZelIBarViewController::MetaObject(),
                        &CreateTIEZelIBarViewControllerBarViewTestController);
    }
    model = new BarViewTestModel;
    listener = new BarViewTestListener;
  }
  void TearDown() override {
    // Gives back the creation references from SetUp. A test that adds references has to drop them
    // itself.
    listener->Release();
    model->Release();
  }
  int Register(ZelIBarViewModel* through, void* data = nullptr) {
    // Returns the subscription number, which UnRegisterUpdateEvent needs later; 0 means refused.
    return through->RegisterUpdateEvent(listener, ZelSubscriberMethodOf(&BarViewTestListener::OnUpdate), data);
  }
  BarViewTestModel* model = nullptr;
  BarViewTestListener* listener = nullptr;
};

TEST_F(BarViewModelTest, ModelAnswersItsInterfaceThroughTheTieWhichForwardsEveryOperation) {
  // The handle asks the object for the interface and is false if none is found, so the next check
  // also proves the dictionary entry.
  ZelIBarViewModel_var itf(model);
  ASSERT_TRUE(itf);
  EXPECT_NE(static_cast<void*>(static_cast<ZelIBarViewModel*>(itf)), static_cast<void*>(model));  // an adapter
  EXPECT_EQ(itf->GetImpl(), model);

  // The operations the class answers itself.
  ZelListValZelBaseUnknown_var children;
  children.Append(ZelBaseUnknown_var(model));  // replaced, not added to
  itf->GetChildren(ZelBaseUnknown_var(), children);
  ASSERT_EQ(children.Size(), 1);
  // The list counts from 1, so index 1 is its only entry.
  EXPECT_TRUE(children[1] == model->item);
  itf->GetChildren(model->item, children);
  EXPECT_EQ(children.Size(), 0);
  EXPECT_TRUE(model->lastParent == model->item);  // the argument went through
  // Output arguments start with a recognisable value, so a call that leaves them alone can't pass
  // for one that writes an empty answer.
  ZelUnicodeString text("stale");
  itf->GetItemName(model->item, text);
  EXPECT_EQ(text, "Item");

  // The base's storage, set through one side and read through the other.
  itf->SetBarAnchorPoint(ZelMathPointf(1.5f, -2.0f, 3.25f));
  ZelMathPointf anchor;
  model->GetBarAnchorPoint(anchor);
  EXPECT_EQ(anchor, ZelMathPointf(1.5f, -2.0f, 3.25f));
  model->SetBarConnectionPoint(ZelMathPoint2Df(4.0f, 5.0f));
  ZelMathPoint2Df connection;
  itf->GetBarConnectionPoint(connection);
  EXPECT_EQ(connection, ZelMathPoint2Df(4.0f, 5.0f));
  itf->SetBarRightCornerPosition(640, 12);
  int x = 0, y = 0;
  model->GetBarRightCornerPosition(x, y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 12);

  // The base's empty answers.
  int type = 7;
  itf->GetItemType(model->item, type);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(itf->GetItemState(model->item, 3), 0);
  using TextQuestion = void (ZelIBarViewModel::*)(ZelBaseUnknown_var, ZelUnicodeString&);
  // The four questions share one signature, so a pointer to member runs them all through the
  // adapter with the same check.
  for (TextQuestion question : {&ZelIBarViewModel::GetTooltip, &ZelIBarViewModel::GetHelp,
                                &ZelIBarViewModel::GetLongHelp, &ZelIBarViewModel::GetTitle}) {
    text = "stale";
    (itf.operator->()->*question)(model->item, text);
    EXPECT_EQ(text, "");
  }
  text = "stale";
  itf->GetIcon(model->item, 0, text);
  EXPECT_EQ(text, "");
  ZelUnicodeString catalog("stale"), key("stale");
  itf->GetTooltipResourcesInfo(model->item, catalog, key);
  EXPECT_EQ(catalog, "");
  EXPECT_EQ(key, "");
}

TEST_F(BarViewModelTest, NewModelIsAnchoredAtTheOrigin) {
  // Starts away from the origin, so the zeros must come from the model and not from the local
  // variable.
  ZelMathPointf anchor(9, 9, 9);
  model->GetBarAnchorPoint(anchor);
  EXPECT_EQ(anchor, ZelMathPointf(0, 0, 0));
  ZelMathPoint2Df connection(9, 9);
  model->GetBarConnectionPoint(connection);
  EXPECT_EQ(connection, ZelMathPoint2Df(0, 0));
}

TEST_F(BarViewModelTest, UpdateRaisesTheEventOncePerCallUntilUnregistered) {
  ZelIBarViewModel_var itf(model);
  int data = 0;
  int subscription = Register(itf, &data);
  ASSERT_NE(subscription, 0);
  EXPECT_EQ(model->Update(), S_OK);
  EXPECT_EQ(listener->updates, 1);
  // The sender arrives as an untyped pointer to the ZelEventSubscriber part of the model.
  // Converting to that base first matters, because a base may lie at another address than the
  // whole object.
  EXPECT_EQ(listener->lastSender, static_cast<void*>(static_cast<ZelEventSubscriber*>(model)));
  EXPECT_TRUE(listener->lastNotificationKind);
  // The address given at registration comes back unchanged; it is not read.
  EXPECT_EQ(listener->lastData, &data);
  model->Update();
  EXPECT_EQ(listener->updates, 2);

  itf->UnRegisterUpdateEvent(listener, subscription);
  // Update still succeeds when nobody listens.
  EXPECT_EQ(model->Update(), S_OK);
  EXPECT_EQ(listener->updates, 2);
}

TEST_F(BarViewModelTest, RegisteringWithoutSubscriberOrMethodIsRefused) {
  // Each call leaves out one of the two parts a subscription needs. The Update afterwards shows
  // that a refused call left no subscription behind.
  EXPECT_EQ(model->RegisterUpdateEvent(nullptr, ZelSubscriberMethodOf(&BarViewTestListener::OnUpdate), nullptr), 0);
  EXPECT_EQ(model->RegisterUpdateEvent(listener, nullptr, nullptr), 0);
  model->Update();
  EXPECT_EQ(listener->updates, 0);
}

TEST_F(BarViewModelTest, ControllerAnswersItsInterfaceThroughTheTieAndPublishesItsEvents) {
  BarViewTestController* controller = new BarViewTestController;
  int selections = 0;
  struct Count {
    static void Selected(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData data, ZelCallback) {
      ++*static_cast<int*>(data);
    }
  };
  // Subscribes with a static function instead of a method. It reaches the counter only through the
  // data pointer, so the counter has to outlive the last event.
  listener->AddCallback(controller, BarViewTestController::SELECT(), &Count::Selected, &selections);
  {
    // The inner block ends the life of both handles before the controller's creation reference is
    // given back.
    ZelIBarViewController_var itf(controller);
    ASSERT_TRUE(itf);
    ZelBaseUnknown_var item(new ZelNotification);
    item->Release();  // the handle keeps it
    itf->OnSelect(item);
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(controller->selected == item);
    // The base reacts to nothing else and answers 0.
    itf->OnActivate(item);
    itf->OnContext(item);
    itf->OnMouseOver(item);
    itf->OnEndMouseOver(item);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(itf->IsSelected(item), 0);
    EXPECT_EQ(itf->IsPreSelected(item), 0);
    EXPECT_EQ(itf->IsActive(item), 0);
    // Drops the reference to the item that OnSelect stored.
    controller->selected = static_cast<ZelBaseUnknown*>(nullptr);
  }
  controller->Release();
}

}  // namespace
