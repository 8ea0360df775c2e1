/*
 * Drives a ZelAsmFlagButton with a simulated mouse and compares what it announces with the lines
 * of an event log. The fixture builds a button without a parent and subscribes the log to its
 * Click event and its property changes; the helpers look up its background, icon and label by
 * name. Take hands over the lines logged so far and empties the log, so a test calls it before a
 * step to drop what the preparation announced. The later tests release the button, or the owner of
 * another handler, while an event is being raised, and use weak references to see what is still
 * alive.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelAsmFlagButton.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"
#include "indicator_widget_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A flag button with a log of its clicks and property changes.
class FlagButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = new ZelAsmFlagButton(nullptr, "Button");
    log = new ZelAsmTestEventLog;
    log->Watch(button, ZelAsmFlagButton::Click());
    log->WatchProperties(button);
  }
  // A test that gives up its reference sets button to null, and the check keeps that reference
  // from being released twice. One test also calls this and SetUp by hand to start over with a new
  // button.
  void TearDown() override {
    ZelHostMouse::Reset();
    if (button) button->Release();
    log->Release();
  }
  ZelVidWidget* Background() { return PartOf<ZelVidGPSquare>(button, "ButtonBGHandle"); }
  ZelVidWidget* Icon() { return PartOf<ZelVidGPSquare>(button, "IconSquare"); }
  ZelVidWidget* Label() { return PartOf<ZelVidGPLabel>(button, "GPLabel"); }
  // ASSERT_TRUE returns from this helper only: when the move fails there is no click and the test
  // is marked failed, but its next lines still run.
  void Click() {
    ASSERT_TRUE(ZelHostMouse::MoveOnto(button, "ButtonBGHandle"));
    ZelHostMouse::Click();
  }

  ZelAsmFlagButton* button = nullptr;
  ZelAsmTestEventLog* log = nullptr;
};

TEST_F(FlagButtonTest, IsBuiltFromItsStyleFileWithNothingShown) {
  ASSERT_NE(Background(), nullptr);
  ASSERT_NE(Icon(), nullptr);
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(button->GetCheckState(), 0);
  EXPECT_EQ(button->GetCheckMode(), 0);
  EXPECT_EQ(button->GetLayoutWhenUnvisibleFlag(), 1);
  EXPECT_EQ(button->GetButtonVisibleFlag(), 0);
  EXPECT_EQ(button->GetButtonPickFlag(), 1);
  EXPECT_EQ(button->GetPressedState(), 0);
  // The property is the button's own: the widget itself stays shown.
  EXPECT_EQ(button->GetVisibleFlag(), 1);

  // The texture is loaded at once, while the icon's visibility waits for the button's VisibleFlag
  // property. Setting that property shows the icon and leaves the label hidden, because an icon
  // was given and no text.
  button->SetIcon("I_ZelAsmFlag_Close");
  EXPECT_EQ(Icon()->GetVisibleFlag(), 0);  // not until VisibleFlag is set
  EXPECT_NE(static_cast<ZelVidGPSquare*>(Icon())->GetTexture(), nullptr);
  button->SetButtonVisibleFlag(1);
  EXPECT_EQ(Icon()->GetVisibleFlag(), 1);
  EXPECT_EQ(Label()->GetVisibleFlag(), 0);
  button->SetButtonVisibleFlag(0);
  EXPECT_EQ(Icon()->GetVisibleFlag(), 0);
  EXPECT_EQ(button->GetVisibleFlag(), 1);
}

TEST_F(FlagButtonTest, PressThenReleaseOnTheBackgroundClicks) {
  ASSERT_TRUE(ZelHostMouse::MoveOnto(button, "ButtonBGHandle"));
  ZelHostMouse::Press();
  EXPECT_EQ(button->GetPressedState(), 1);
  ZelHostMouse::Release();
  EXPECT_EQ(button->GetPressedState(), 0);
  // The order is part of the contract: the press raises the first PressedState line, and the
  // release raises Click before the line for PressedState going back to 0.
  EXPECT_EQ(log->Take(), (Lines{"PropertyModified PressedState", "Click", "PropertyModified PressedState"}));
  EXPECT_EQ(button->GetCheckState(), 0);  // push mode
}

TEST_F(FlagButtonTest, PressLeaveReleaseGivesNoClick) {
  button->SetCheckMode(1);
  // Drops the line that SetCheckMode logged, so that the comparison below sees the mouse steps
  // alone.
  log->Take();
  ASSERT_TRUE(ZelHostMouse::MoveOnto(button, "ButtonBGHandle"));
  ZelHostMouse::Press();
  ZelHostMouse::MoveOff();  // the leave ends the press
  EXPECT_EQ(button->GetPressedState(), 0);
  ASSERT_TRUE(ZelHostMouse::MoveOnto(button, "ButtonBGHandle"));
  ZelHostMouse::Release();
  // The two lines are the press (0 to 1) and the leave (1 to 0). The release after coming back
  // adds none, and CheckState stays 0 although check mode is on.
  EXPECT_EQ(log->Take(), (Lines{"PropertyModified PressedState", "PropertyModified PressedState"}));
  EXPECT_EQ(button->GetCheckState(), 0);
  // A release without a press is nothing either.
  ZelHostMouse::Release();
  EXPECT_EQ(log->Take(), Lines{});
}

TEST_F(FlagButtonTest, CheckModeTogglesZeroAndOneAndTakesTwoToZero) {
  struct Case {
    int start, afterOne, afterTwo;
  };
  // The start state is set in push mode, then check mode is switched on. For the last row the
  // first click takes 2 to 0 and the second takes 0 to 1.
  for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 1}}) {
    button->SetCheckMode(0);
    button->SetCheckState(c.start);
    button->SetCheckMode(1);
    log->Take();
    Click();
    EXPECT_EQ(button->GetCheckState(), c.afterOne) << c.start;
    // CheckState is announced before Click, so a click handler already reads the toggled state.
    EXPECT_EQ(log->Take(), (Lines{"PropertyModified PressedState", "PropertyModified CheckState", "Click",
                                  "PropertyModified PressedState"}));
    Click();
    EXPECT_EQ(button->GetCheckState(), c.afterTwo) << c.start;
  }
}

TEST_F(FlagButtonTest, LabelAfterIconSwapsTheVisibleParts) {
  // With VisibleFlag set first, SetIcon and SetLabel take effect on the screen at once, and the
  // one called last decides which part shows. The log at the end has one line for each setter and
  // none for the parts being shown or hidden.
  button->SetButtonVisibleFlag(1);
  button->SetIcon("I_ZelAsmFlag_Replace");
  EXPECT_EQ(Icon()->GetVisibleFlag(), 1);
  EXPECT_EQ(Label()->GetVisibleFlag(), 0);
  button->SetLabel("Undo");
  EXPECT_EQ(Icon()->GetVisibleFlag(), 0);
  EXPECT_EQ(Label()->GetVisibleFlag(), 1);
  EXPECT_EQ(static_cast<ZelVidGPLabel*>(Label())->GetText(), ZelUnicodeString("Undo"));
  button->SetIcon("I_ZelAsmFlag_Close");
  EXPECT_EQ(Icon()->GetVisibleFlag(), 1);
  EXPECT_EQ(Label()->GetVisibleFlag(), 0);
  EXPECT_EQ(log->Take(), (Lines{"PropertyModified VisibleFlag", "PropertyModified Icon", "PropertyModified Label",
                                "PropertyModified Icon"}));
}

TEST_F(FlagButtonTest, UnchangedValuesDispatchNothing) {
  // Each property set to a new value announces it once; set again, nothing.
  ZelISYPIntrospectable_var introspectable(button);
  ASSERT_TRUE(introspectable);
  auto* adapter = ZelSysDynamicCast(ZelSYPIntrospectableAdapter, introspectable->GetIntrospectableAdapter());
  ASSERT_NE(adapter, nullptr);
  struct IntCase {
    const char* name;
    int value;
  };
  // Each value differs from what a new button holds (0, 0, 1, 0, 1, 0 in this order). A value
  // equal to the default would announce nothing and fail the check for one line.
  for (const IntCase& c : {IntCase{"CheckState", 2}, IntCase{"CheckMode", 1}, IntCase{"LayoutWhenUnvisibleFlag", 0},
                           IntCase{"VisibleFlag", 1}, IntCase{"PickFlag", 0}, IntCase{"PressedState", 1}}) {
    int before = -1;
    ASSERT_EQ(adapter->GetProperty(c.name, before), S_OK) << c.name;
    EXPECT_EQ(adapter->SetProperty(c.name, before), S_OK);
    EXPECT_EQ(log->Take(), Lines{}) << c.name;
    EXPECT_EQ(adapter->SetProperty(c.name, c.value), S_OK);
    EXPECT_EQ(log->Take(), Lines{std::string("PropertyModified ") + c.name});
    // The result of the read below is not checked, but -1 is no value of the table, so a read that
    // writes nothing fails the comparison.
    int after = -1;
    adapter->GetProperty(c.name, after);
    EXPECT_EQ(after, c.value) << c.name;
    adapter->SetProperty(c.name, c.value);
    EXPECT_EQ(log->Take(), Lines{}) << c.name;
  }
  for (const char* name : {"Label", "Icon"}) {
    EXPECT_EQ(adapter->SetProperty(name, ZelUnicodeString("Text")), S_OK);
    EXPECT_EQ(log->Take(), Lines{std::string("PropertyModified ") + name});
    adapter->SetProperty(name, ZelUnicodeString("Text"));
    EXPECT_EQ(log->Take(), Lines{}) << name;
  }
  // The property left the widget's own flags alone.
  EXPECT_EQ(button->GetPickFlag(), 1);
  EXPECT_EQ(button->GetVisibleFlag(), 1);
}

TEST_F(FlagButtonTest, AClickHandlerMayReleaseTheButton) {
  // A weak reference does not keep the button alive, so it tells at the end whether the handler's
  // Release was the last one.
  ZelBaseUnknown_WR watch(button);
  log->victim = button;
  button = nullptr;  // the handler takes the test's reference
  ASSERT_TRUE(ZelHostMouse::MoveOnto(static_cast<ZelVidWidget*>(log->victim), "ButtonBGHandle"));
  ZelHostMouse::Press();
  // Drops the PressedState line of the press; otherwise the handler's Take would return it
  // together with Click.
  log->Take();
  // The release announces nothing before the click.
  log->onNext = [](ZelAsmTestEventLog* l) {
    // The log has already stored the event when onNext runs, so the Take inside the handler finds
    // it.
    EXPECT_EQ(l->Take(), Lines{"Click"});
    l->victim->Release();
  };
  ZelHostMouse::Release();
  EXPECT_FALSE(watch.IsAlive());
}

// A handler of the button's click, or of its property changes, may release
// the button, another handler's owner, or add a handler, while the button
// raises the event; one added meanwhile hears the later ones only.
TEST_F(FlagButtonTest, AHandlerMayReleaseTheButtonOrAnotherOrAddOneDuringTheEvent) {
  // What a case may act on. The button is held through the address of the fixture's pointer, so a
  // case can set that pointer to null, which ends the click loop and keeps TearDown from releasing
  // the button again.
  struct World {
    ZelAsmFlagButton** button;
    ZelOmxSR<ZelAsmTestEventLog> first, second, late;
    ZelSYPEvent* event;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> duringTheFirst;
    bool adds = false;
  };
  const Case cases[] = {
      {"releases the button",
       [](World& w) {
         (*w.button)->Release();
         *w.button = nullptr;
       }},
      {"releases another handler's owner", [](World& w) { w.second.Reset(); }},
      {"adds a handler", [](World& w) { w.late->Watch(*w.button, w.event); }, true},
  };
  struct Raised {
    const char* name;
    ZelSYPEvent* event;
    std::size_t perClick;  // a click presses and releases: two changes of PressedState
  };
  const Raised events[] = {{"Click", ZelAsmFlagButton::Click(), 1},
                           {"PropertyModified", ZelSYPIntrospectableAdapter::PropertyModified(), 2}};
  for (const Raised& e : events) {
    for (const Case& c : cases) {
      const std::string what = std::string(e.name) + ": " + c.what;
      // Starts over for each of the six combinations, since the one before may have left no
      // button. The framework's own TearDown cleans up after the last.
      TearDown();
      SetUp();
      World w{&button, ZelOmxSR<ZelAsmTestEventLog>(new ZelAsmTestEventLog),
              ZelOmxSR<ZelAsmTestEventLog>(new ZelAsmTestEventLog),
              ZelOmxSR<ZelAsmTestEventLog>(new ZelAsmTestEventLog), e.event};
      // late is not subscribed here; only the case that adds a handler does that, from inside the
      // event.
      w.first->Watch(button, e.event);
      w.second->Watch(button, e.event);
      ZelAsmTestEventLog* second = w.second.Get();
      ZelBaseUnknown_WR watchButton(button), watchSecond(second);
      // The lambda refers to the loop's case and world, and both outlive the clicks below.
      w.first->onNext = [&](ZelAsmTestEventLog*) { c.duringTheFirst(w); };
      for (int click = 0; click < 2 && button; ++click) {
        ASSERT_TRUE(ZelHostMouse::MoveOnto(button, "ButtonBGHandle")) << what;
        ZelHostMouse::Click();  // the release meets nothing when the press took the button
        ZelHostMouse::MoveOff();
      }
      // Every event of two clicks, or the one that took the button.
      const std::size_t heard = button ? 2 * e.perClick : 1u;
      // With PropertyModified two clicks make 4 changes: first and second hear 4, a late handler
      // 3. With Click the numbers are 2, 2 and 1. When the first event takes the button, first and
      // second hear 1.
      EXPECT_EQ(w.first->Take().size(), heard) << what;
      EXPECT_EQ(watchButton.IsAlive(), button != nullptr) << what;
      EXPECT_EQ(watchSecond.IsAlive(), bool(w.second)) << what;
      if (w.second) {
        // Holds for the case that releases the button as well: second still hears the event during
        // which the button was released.
        EXPECT_EQ(w.second->Take().size(), heard) << what;
      }
      // One added during the first event hears the others only.
      EXPECT_EQ(w.late->Take().size(), c.adds ? heard - 1 : 0u) << what;
    }
  }
}

TEST_F(FlagButtonTest, AHandlerThatOutlivesItsButtonDoesNothing) {
  // The background outlives its button only if someone else holds it.
  ZelVidWidget* background = Background();
  ASSERT_NE(background, nullptr);
  // This extra reference keeps the background, with the handlers the button put on it, alive after
  // the button; it is given back at the end of the test.
  background->AddRef();
  const ZelSYPClass* cls = ZelSYPClass::Find("ZelAsmFlagButton");
  ASSERT_NE(cls, nullptr);
  // Makes a handler bound to this button through the class's published OnPress entry, the second
  // way a press can reach a button that is gone.
  ZelOmxSR<ZelSYPEventHandler> published(cls->FindEventHandler("OnPress")->factory(button));
  ZelBaseUnknown_WR watch(button);
  button->Release();
  button = nullptr;
  // The checks below mean something only if the button is really destroyed, so the test stops here
  // when something else still holds it.
  ASSERT_FALSE(watch.IsAlive());
  // Its own handlers on the background, and a published one, hear a press.
  ZelOmxSR<ZelVidMouseEventArgs> press(new ZelVidMouseEventArgs(ZelVidGP::Press(), ZelMathPoint2Df(4, 4)));
  EXPECT_EQ(background->Dispatch(press.Get()), S_OK);
  published->Handle(background, press.Get());
  EXPECT_EQ(log->Take(), Lines{});
  background->Release();
}

}  // namespace
