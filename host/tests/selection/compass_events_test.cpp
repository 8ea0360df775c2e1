/*
 * Drives an interaction on the editor's compass and checks which events reach its subscribers, in
 * what order, and what outlives a closed editor. The fixture opens a layout, keeps a counted
 * handle on the compass and subscribes one watcher; OnEvent then turns each published event into
 * an entry of a log that all watchers of a test share. Tests call Begin, Drag and End and compare
 * the log. A watcher's action runs inside the dispatch, so a test can call back into the drivers
 * from there.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelHostObjectModelDrivers.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualizationDrivers.h"

// Subscribes to the six events of a compass, as a command watching the compass
// does, and writes down each call; then runs its action.
class CompassEventsTestWatcher : public ZelEventSubscriber {
  ZelDeclareClass(CompassEventsTestWatcher);

 public:
  CompassEventsTestWatcher(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

  // Call this for one compass only: a second compass would replace _publisher, and Unwatch would
  // then give it the ids of the first.
  void Watch(ZelI3DCompass* compass) {
    _publisher = compass->GetPublisher();
    for (ZelCallbackEvent event : {compass->GetBeginManipulateEventName(), compass->GetManipulateEventName(),
                                   compass->GetEndManipulateEventName(), compass->GetBeginMoveEventName(),
                                   compass->GetMoveEventName(), compass->GetEndMoveEventName()})
      _ids.push_back(AddCallback(_publisher, event, &CompassEventsTestWatcher::OnEvent, nullptr));
  }
  // What a watcher that goes does: its publisher outlives the editor while
  // the watcher holds the compass.
  void Unwatch() {
    for (ZelCallback id : _ids) EXPECT_EQ(RemoveCallback(_publisher, id), S_OK);
    _ids.clear();
  }

  void OnEvent(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData, ZelCallback) {
    EXPECT_EQ(sender, _publisher);
    EXPECT_EQ(notification, nullptr);
    // The prefix takes 12 characters and "Evt" 3, so this 31-character name leaves 31 - 12 - 3 =
    // 16. A name shorter than 12 would make substr throw.
    std::string name(event);
    // "Zel3DCompassBEGIN_MANIPULATEEvt" is logged as "BEGIN_MANIPULATE".
    _log.push_back(_name + name.substr(12, name.size() - 12 - 3));
    if (action) {
      // Runs a copy, so that an action which replaces or clears itself does not destroy the
      // function being executed. The entry is already logged, so nested events follow it.
      std::function<void()> run = action;
      run();
    }
  }
  std::function<void()> action;

 protected:
  // Protected, so outside code cannot delete a watcher directly; its life ends through Release, as
  // the tests' handles do.
  ~CompassEventsTestWatcher() override = default;

 private:
  std::string _name;
  std::vector<std::string>& _log;
  ZelEventSubscriber* _publisher = nullptr;  // the compass's; not counted here
  std::vector<ZelCallback> _ids;
};
ZelImplementClassFW(CompassEventsTestWatcher, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelHostTests")

namespace {

class CompassEventsTest : public ::testing::Test {
 protected:
  // The layout must be open first, since without one there is no current editor to ask for the
  // compass.
  CompassEventsTest() {
    ZelHostLayout::Open();
    compass = ZelFrmEditor::GetCurrentEditor()->GetCompass(0);
    watcher->Watch(compass);
  }
  // Declared before the watcher, which keeps a reference to it: the log is built first and
  // destroyed last.
  std::vector<std::string> log;
  ZelI3DCompass_var compass;  // one reference, as a command watching the compass keeps
  ZelOmxSR<CompassEventsTestWatcher> watcher{new CompassEventsTestWatcher("", log)};
};

TEST_F(CompassEventsTest, TheEditorsCompassAnswersTheCompassInterface) {
  ASSERT_TRUE(compass);
  ZelBaseUnknown* raw = ZelFrmEditor::GetCurrentEditor()->GetCompass(0);
  EXPECT_EQ(ZelHostRefCount(raw), 2u);  // the editor's and the handle's
  EXPECT_NE(compass->GetPublisher(), nullptr);
  const std::vector<std::string> names{
      compass->GetBeginManipulateEventName(), compass->GetManipulateEventName(), compass->GetEndManipulateEventName(),
      compass->GetBeginMoveEventName(),       compass->GetMoveEventName(),       compass->GetEndMoveEventName()};
  EXPECT_EQ(names, (std::vector<std::string>{"Zel3DCompassBEGIN_MANIPULATEEvt", "Zel3DCompassMANIPULATEEvt",
                                             "Zel3DCompassEND_MANIPULATEEvt", "Zel3DCompassBEGIN_MOVEEvt",
                                             "Zel3DCompassMOVEEvt", "Zel3DCompassEND_MOVEEvt"}));
}

TEST_F(CompassEventsTest, EachInteractionPublishesItsTripleInOrder) {
  EXPECT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));
  EXPECT_TRUE(ZelHostCompass::IsInteracting());
  EXPECT_TRUE(ZelHostCompass::Drag());
  EXPECT_TRUE(ZelHostCompass::Drag());
  EXPECT_TRUE(ZelHostCompass::End());
  EXPECT_FALSE(ZelHostCompass::IsInteracting());
  // Drag and End take no kind; the one given to Begin decides which triple they publish.
  EXPECT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Move));
  EXPECT_TRUE(ZelHostCompass::Drag());
  EXPECT_TRUE(ZelHostCompass::End());
  EXPECT_EQ(log, (std::vector<std::string>{"BEGIN_MANIPULATE", "MANIPULATE", "MANIPULATE", "END_MANIPULATE",
                                           "BEGIN_MOVE", "MOVE", "END_MOVE"}));
}

TEST_F(CompassEventsTest, CallsOutOfTurnPublishNothing) {
  EXPECT_FALSE(ZelHostCompass::Drag());
  EXPECT_FALSE(ZelHostCompass::End());
  ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Move));
  EXPECT_FALSE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));  // one interaction at a time
  EXPECT_FALSE(ZelHostCompass::Begin(ZelHostCompass::Move));
  EXPECT_FALSE(ZelHostCompass::Begin(static_cast<ZelHostCompass::Interaction>(0)));
  // The refused calls left the Move running, so this still publishes END_MOVE.
  ASSERT_TRUE(ZelHostCompass::End());
  EXPECT_EQ(log, (std::vector<std::string>{"BEGIN_MOVE", "END_MOVE"}));

  ZelHostEditor::Close();
  EXPECT_FALSE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));
  EXPECT_FALSE(ZelHostCompass::IsInteracting());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(CompassEventsTest, ASubscriberMayEndTheInteractionOrCloseTheEditorDuringAnEvent) {
  // Subscribed after the fixture's watcher, so it hears each event second.
  ZelOmxSR<CompassEventsTestWatcher> second(new CompassEventsTestWatcher("2:", log));
  second->Watch(compass);

  // Ending from inside the first event: the end is published inside it.
  watcher->action = [this] {
    // The action also runs for END_MANIPULATE; the check on the last entry keeps it from calling
    // End again.
    if (log.back() == "BEGIN_MANIPULATE") ZelHostCompass::End();
  };
  // True means that the interaction began, even though it is already over when Begin returns.
  ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));
  EXPECT_EQ(log,
            (std::vector<std::string>{"BEGIN_MANIPULATE", "END_MANIPULATE", "2:END_MANIPULATE", "2:BEGIN_MANIPULATE"}));
  EXPECT_FALSE(ZelHostCompass::IsInteracting());

  // Closing the editor from inside the first event: the second subscriber
  // still hears it; the compass lives on for whoever holds it.
  log.clear();
  watcher->action = [] { ZelHostEditor::Close(); };
  ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Move));
  EXPECT_EQ(log, (std::vector<std::string>{"BEGIN_MOVE", "2:BEGIN_MOVE"}));
  // Closing the editor ended the interaction without an END_MOVE, so nothing is left to end.
  EXPECT_FALSE(ZelHostCompass::End());
  EXPECT_EQ(ZelHostRefCount(compass.GetUnknown()), 1u);
  // Must come while the fixture's handle still holds the compass, as _publisher does not keep it
  // alive.
  watcher->Unwatch();
  second->Unwatch();
}

}  // namespace
