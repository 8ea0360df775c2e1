/*
 * Checks when the model tells its bar view to update. A counter subscribes to the model's update
 * event, and the tests measure how far it moves during one Refresh. Refresh compares the present
 * content with what it last showed, so a test first refreshes to set that baseline, then makes a
 * change and refreshes again. An event raised outside Refresh would not be counted by that
 * measure.
 */
#include <functional>

#include "ZelAsmBalloonModel.h"
#include "balloon_component_builders.h"

// Stands for the bar view: counts the update events it is sent.
class BalloonModelUpdateCounter : public ZelEventSubscriber {
  ZelDeclareClass(BalloonModelUpdateCounter);

 public:
  // The signature is the one the subscription expects of a callback; only the sender is kept, for
  // comparing its address.
  void OnUpdate(ZelCallbackEvent, void* sender, ZelNotification*, ZelSubscriberData, ZelCallback) {
    ++updates;
    lastSender = sender;
  }
  int updates = 0;
  void* lastSender = nullptr;

 protected:
  // Protected, so the counter cannot live on the stack or be deleted directly; it is held through
  // a counted handle and goes with its last reference.
  ~BalloonModelUpdateCounter() override = default;
};
ZelImplementClassFW(BalloonModelUpdateCounter, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull",
                    "ZelAssembly3DComponentsTests")

namespace {
// A model with a check button K, a push button P and a combo C[X,Y], watched
// by a counter registered as the bar view would.
class BalloonModelRefreshTest : public ::testing::Test {
 public:
  void SetUp() override { Fill(); }
  // Runs before the members are destroyed, so model and counter both still exist when the
  // subscription ends.
  void TearDown() override { model->UnRegisterUpdateEvent(counter.Get(), subscription); }

  // Subscribes last, once the components are in. K is a check button, unchecked; P takes the
  // defaults. A failed step leaves the function early, with no subscription made.
  void Fill() {
    ASSERT_EQ(model->AddButton(BalloonTest::ButtonDescription("K", 1, 0)), S_OK);
    ASSERT_EQ(model->AddButton(BalloonTest::ButtonDescription("P")), S_OK);
    ASSERT_EQ(model->AddCombo(BalloonTest::ComboDescription("C", {"X", "Y"})), S_OK);
    subscription =
        model->RegisterUpdateEvent(counter.Get(), ZelSubscriberMethodOf(&BalloonModelUpdateCounter::OnUpdate), nullptr);
    ASSERT_NE(subscription, 0);
  }
  // A fresh model, filled and watched the same way.
  void Renew() {
    // Must come before the reset, while the pointer and the subscription number still belong to
    // the old model; Fill then overwrites the number. The counter is kept, so its total runs on
    // across models.
    TearDown();
    owner.Reset(new ZelAsmBalloonModel);
    model = owner.Get();
    Fill();
  }

  // The number of updates that one Refresh raised.
  int UpdatesOfRefresh() {
    // Counted as a difference because the total is never set back to zero.
    const int before = counter->updates;
    EXPECT_EQ(model->Refresh(), S_OK);
    return counter->updates - before;
  }
  // A component of the model, through the bar or its opened combo.
  ZelIAsmBalloonComponent_var Component(const char* id) {
    ZelListValZelBaseUnknown_var bar;
    model->GetChildren(ZelBaseUnknown_var(), bar);
    // A copy, so that appending to it does not lengthen the list being walked. Bar items stay in
    // front and win over the same item met again in an opened combo; Y is reached only by opening
    // X.
    ZelListValZelBaseUnknown_var all(bar);
    for (const ZelBaseUnknown_var& item : bar) {
      ZelListValZelBaseUnknown_var opened;
      model->GetChildren(item, opened);
      all.Append(opened);
    }
    for (const ZelBaseUnknown_var& item : all) {
      ZelIAsmBalloonComponent_var component(item);
      if (component && BalloonTest::Text(component->GetId()) == id) return component;
    }
    ADD_FAILURE() << id << " is not shown";
    return ZelIAsmBalloonComponent_var();
  }

  ZelOmxSR<ZelAsmBalloonModel> owner{new ZelAsmBalloonModel};
  ZelAsmBalloonModel* model = owner.Get();
  ZelOmxSR<BalloonModelUpdateCounter> counter{new BalloonModelUpdateCounter};
  int subscription = 0;
};

// Nothing has been shown before the first Refresh, so it updates whatever the content is. The
// second finds the same content and stays silent.
TEST_F(BalloonModelRefreshTest, FirstRefreshUpdatesAndARepeatedOneDoesNot) {
  EXPECT_EQ(UpdatesOfRefresh(), 1);
  EXPECT_EQ(counter->lastSender, static_cast<void*>(owner.Get()));
  EXPECT_EQ(UpdatesOfRefresh(), 0);
}

TEST_F(BalloonModelRefreshTest, UpdatesExactlyWhenSomethingVisibleChanged) {
  struct Case {
    const char* what;
    // Takes the fixture so that the change acts on the model Renew has just made. The lambdas
    // reach it through a base class reference, which is why the fixture's members are public.
    std::function<void(BalloonModelRefreshTest&)> change;
    int updates;
  } cases[] = {
      {"nothing", [](BalloonModelRefreshTest&) {}, 0},
      {"preselected flag", [](BalloonModelRefreshTest& t) { t.Component("K")->SetPreselectedFlag(1); }, 0},
      {"preselected item of a combo",
       [](BalloonModelRefreshTest& t) {
         ZelIAsmBalloonCombo_var combo(t.model->FindComboOwner(t.Component("X")));
         combo->SetPreselectedItem(ZelIAsmBalloonComboItem_var(t.Component("Y")));
       },
       0},
      {"check switched and switched back",
       [](BalloonModelRefreshTest& t) {
         // K is back at 0, the state last shown. Refresh compares states and does not count calls,
         // so nothing is raised.
         t.model->SetButtonCheckedState("K", 1);
         t.model->SetButtonCheckedState("K", 0);
       },
       0},
      {"check switched", [](BalloonModelRefreshTest& t) { t.model->SetButtonCheckedState("K", 1); }, 1},
      {"push button state", [](BalloonModelRefreshTest& t) { t.model->SetButtonCheckedState("P", 1); }, 1},
      {"check mode", [](BalloonModelRefreshTest& t) { t.model->SetButtonCheckMode("P", 1); }, 1},
      {"button hidden", [](BalloonModelRefreshTest& t) { t.model->SetComponentVisibleFlag("P", 0); }, 1},
      {"item hidden", [](BalloonModelRefreshTest& t) { t.model->SetComponentVisibleFlag("Y", 0); }, 1},
      {"combo selection", [](BalloonModelRefreshTest& t) { t.model->SetSelectedItemCombo("C", "Y"); }, 1},
      {"close button shown", [](BalloonModelRefreshTest& t) { t.model->SetGenericButtonVisibleFlag(1, 1); }, 1},
      {"button added", [](BalloonModelRefreshTest& t) { t.model->AddButton(BalloonTest::ButtonDescription("N")); }, 1},
      {"all components removed", [](BalloonModelRefreshTest& t) { t.model->RemoveAllComponents(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Renew();
    // Without this baseline each case would report 1, even "nothing", because the first refresh of
    // a new model updates regardless.
    ASSERT_EQ(UpdatesOfRefresh(), 1);
    c.change(*this);
    EXPECT_EQ(UpdatesOfRefresh(), c.updates);
    EXPECT_EQ(UpdatesOfRefresh(), 0);  // what was shown is remembered
  }
}

TEST_F(BalloonModelRefreshTest, AnchorCountsAsMovedOnlyBeyondTheDefaultTolerance) {
  // With the default tolerance a coordinate c is unchanged within about
  // (|c| + 1e-3) * 1e-6 of the one shown.
  struct Case {
    const char* what;
    // At 1000 the tolerance is about 0.001: a move of 0.00012 stays inside it and one of 0.01 is
    // ten times beyond. At 0 it shrinks to about 1e-9, so even 1e-4 counts as a move.
    ZelMathPointf shown, moved;
    int updates;
  } cases[] = {
      {"same point", {1000, 1000, 1000}, {1000, 1000, 1000}, 0},
      {"far below the tolerance", {1000, 1000, 1000}, {1000.00012f, 1000, 1000}, 0},
      {"well beyond it, in z", {1000, 1000, 1000}, {1000, 1000, 1000.01f}, 1},
      {"small move near the origin", {0, 0, 0}, {0, 1e-4f, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->SetBarAnchorPoint(c.shown);
    // Makes the starting point the one last shown. Its own updates are not checked, since they
    // depend on where the previous case left the same model.
    model->Refresh();
    model->SetBarAnchorPoint(c.moved);
    EXPECT_EQ(UpdatesOfRefresh(), c.updates);
  }
}

TEST_F(BalloonModelRefreshTest, FirstRefreshAfterRemovingAllUpdatesAndGenericButtonsStay) {
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(1, 1), S_OK);
  ASSERT_EQ(UpdatesOfRefresh(), 1);
  model->RemoveAllComponents();
  EXPECT_EQ(UpdatesOfRefresh(), 1);
  // Starts at 0 so that the 1 read below must come from the model.
  int flag = 0;
  EXPECT_EQ(model->GetGenericButtonVisibleFlag(1, flag), S_OK);
  EXPECT_EQ(flag, 1);
  ZelListValZelBaseUnknown_var bar;
  model->GetChildren(ZelBaseUnknown_var(), bar);
  EXPECT_EQ(BalloonTest::Ids(bar), "ZelAsmBalloonGenericCloseButton");
}

TEST_F(BalloonModelRefreshTest, UnregisteredBarViewHearsNothing) {
  model->UnRegisterUpdateEvent(counter.Get(), subscription);
  // For a watched model this first refresh would count 1, and so would the one after K is
  // switched.
  EXPECT_EQ(UpdatesOfRefresh(), 0);
  model->SetButtonCheckedState("K", 1);
  EXPECT_EQ(UpdatesOfRefresh(), 0);
}

}  // namespace
