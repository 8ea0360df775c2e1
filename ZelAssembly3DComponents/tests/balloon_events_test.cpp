// The nine balloon events, as a user raises them on the drawn bar.
#include "ZelAsmBalloonModel.h"
#include "ZelHostSystemDrivers.h"
#include "balloon_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Starts with the demo content already drawn, because the drivers find items by the names on the
// bar. The fixture's SetUp() has to run first, as it makes the balloon and the listener.
class BalloonEventsTest : public BalloonTest {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    AddDemoContent();
    ShowAndDraw();
    // The combo stands on the bar under its item "Rigid", not under its identifier "Mode". That is
    // why the tests open the list by "Rigid" while the recorded lines say "Mode".
    ASSERT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"Fix", "Hide", "Rigid"}));
  }
  // The bar items as the bar view has them, for reports made straight to the controller.
  ZelBaseUnknown_var BarItem(int position) {
    // Positions count from 1: with the demo content, 2 is "Hide" and 3 is the combo.
    ZelListValZelBaseUnknown_var children;
    Bar()->GetModel()->GetChildren(ZelBaseUnknown_var(), children);
    return children[position];
  }
};

TEST_F(BalloonEventsTest, ButtonsRaiseEnterClickAndLeaveWithTheirIdentifier) {
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Hide"));
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Fix"));  // leaves "Hide" first
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  EXPECT_EQ(TakeLines(),
            (Lines{"ButtonEnter Hide", "ButtonClick Hide", "ButtonLeave Hide", "ButtonEnter Fix", "ButtonLeave Fix"}));
}

TEST_F(BalloonEventsTest, EventsCarryTheirArgumentClasses) {
  ASSERT_TRUE(ZelHostBarViewDriver::ClickItem(Bar(), "Hide"));
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::ChooseListItem(Bar(), "Free"));
  ASSERT_EQ(listener->lines.size(), listener->argumentClasses.size());
  for (std::size_t i = 0; i < listener->lines.size(); ++i) {
    const std::string& line = listener->lines[i];
    // True when the line begins with "Combo": rfind with start 0 can match at position 0 only.
    // "ComboSelect Mode Free" therefore expects the combo class and "ButtonClick Hide" the plain
    // one.
    const bool combo = line.rfind("Combo", 0) == 0;
    EXPECT_EQ(listener->argumentClasses[i], combo ? "ZelAsmBalloonComboSYPEvent" : "ZelAsmBalloonSYPEvent") << line;
  }
}

TEST_F(BalloonEventsTest, CheckButtonIsToggledBeforeItsClickHandlerRuns) {
  // Static because the hook is a plain function pointer, so its lambda can't capture a local
  // variable.
  static unsigned char seen = 9;
  // The initialiser of a static runs once per process, so a repeated run would start from the old
  // result. 9 is no checked state and shows whether the hook wrote at all.
  seen = 9;
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Fix"));
  // Discards "ButtonEnter Fix". The hook has to be set after the move as well, since it is used up
  // by the next event, whichever that is.
  TakeLines();
  listener->onNextEvent = [](ZelAsmTestBalloonListener* l) { l->balloon->GetButtonCheckedState("Fix", seen); };
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(TakeLines(), (Lines{"ButtonClick Fix"}));

  // A push button keeps its state.
  unsigned char hide = 7;
  ASSERT_TRUE(ZelHostBarViewDriver::ClickItem(Bar(), "Hide"));
  // S_FALSE doesn't mean that the output is left alone: the 7 is overwritten with 0.
  EXPECT_EQ(balloon->GetButtonCheckedState("Hide", hide), S_FALSE);
  EXPECT_EQ(hide, 0);
}

TEST_F(BalloonEventsTest, GenericButtonsRaiseOnlyGenericEventsWithTheirKind) {
  // The close button is made visible first and yet stands last on the bar, so the positions used
  // below don't follow the order of these two calls.
  ASSERT_EQ(balloon->SetGenericButtonVisibleFlag(ZelAsmBalloon::GenericCloseButton, 1), S_OK);
  ASSERT_EQ(balloon->SetGenericButtonVisibleFlag(ZelAsmBalloon::GenericReplaceButton, 1), S_OK);
  ZelHostApplication::ProcessPendingWork();
  const Lines names = ZelHostBarViewDriver::ItemNames(Bar());
  ASSERT_EQ(names.size(), 5u);
  // Positions 1 to 3 are the demo items, which leaves 4 and 5 for the generic buttons. The
  // recorded lines end in the numeric kind, 1 for close and 2 for replace.
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOntoItem(Bar(), 5));  // close comes last
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOntoItem(Bar(), 4));  // replace before it
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  EXPECT_EQ(TakeLines(), (Lines{"GenericButtonEnter 1", "GenericButtonClick 1", "GenericButtonLeave 1",
                                "GenericButtonEnter 2", "GenericButtonLeave 2"}));
  EXPECT_EQ(listener->argumentClasses.size(), 0u);
}

TEST_F(BalloonEventsTest, PreselectingAcrossTwoItemsRaisesNoAutohide) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Flexible"));
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 1);
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  // Far more than the 150 ms of the time-out. "Free" is still preselected when that time has
  // passed, so no autohide is raised. In SelectWhileAnAutohideIsPendingRaisesBoth a click has
  // ended the preselection by then, and the event does come.
  ZelHostApplication::AdvanceClock(1000);
  EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Flexible", "ComboPreselect Mode Free"}));
  ZelUnicodeString hovered;
  EXPECT_EQ(balloon->GetPreselectedItemCombo("Mode", hovered), S_OK);
  EXPECT_EQ(hovered, "Free");
}

TEST_F(BalloonEventsTest, AutohideComes150MillisecondsAfterTheLastItemWasLeft) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  // One millisecond short of the limit: nothing has been raised and the combo still counts as
  // preselected. The single millisecond added below makes it 150 and brings both changes.
  ZelHostApplication::AdvanceClock(149);
  EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Free"}));
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 1);
  ZelHostApplication::AdvanceClock(1);
  EXPECT_EQ(TakeLines(), (Lines{"ComboAutohide Mode"}));
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  ZelUnicodeString hovered("unchanged");
  EXPECT_EQ(balloon->GetPreselectedItemCombo("Mode", hovered), S_FALSE);
}

TEST_F(BalloonEventsTest, SelectWhileAnAutohideIsPendingRaisesBoth) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Flexible"));  // leaving Rigid starts the time-out
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
  EXPECT_EQ(TakeLines(),
            (Lines{"ComboPreselect Mode Rigid", "ComboPreselect Mode Flexible", "ComboSelect Mode Flexible"}));
  // The click has ended the preselection at once, but the time-out begun by leaving "Rigid" is
  // still running and raises its event 150 ms later.
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  ZelHostApplication::AdvanceClock(150);
  EXPECT_EQ(TakeLines(), (Lines{"ComboAutohide Mode"}));
  ZelUnicodeString selected;
  EXPECT_EQ(balloon->GetSelectedItemCombo("Mode", selected), S_OK);
  EXPECT_EQ(selected, "Flexible");
}

TEST_F(BalloonEventsTest, ChoosingAnItemEndsThePreselectedItemOfItsCombo) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  ZelUnicodeString hovered;
  ASSERT_EQ(balloon->GetPreselectedItemCombo("Mode", hovered), S_OK);
  ASSERT_EQ(hovered, "Free");
  // Static for the sake of the captureless hook. It starts as a failure, so a hook that never runs
  // can't pass for the expected S_FALSE.
  static HRESULT inHandler = E_FAIL;
  inHandler = E_FAIL;
  listener->onNextEvent = [](ZelAsmTestBalloonListener* l) {
    ZelUnicodeString item("stale");
    inHandler = l->balloon->GetPreselectedItemCombo("Mode", item);
    // Folds the second condition into the one result: the call must also have cleared "stale",
    // otherwise the final check fails.
    if (!item.IsNull()) inHandler = E_FAIL;
  };
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
  EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Free", "ComboSelect Mode Free"}));
  EXPECT_EQ(inHandler, S_FALSE);  // already so when the owner hears "ComboSelect"
  hovered = "stale";
  EXPECT_EQ(balloon->GetPreselectedItemCombo("Mode", hovered), S_FALSE);
  EXPECT_TRUE(hovered.IsNull());
}

TEST_F(BalloonEventsTest, WithoutEventFactoryTheEventsAreMissingByNameAndNothingIsRaised) {
  // Fetched while the factory is still there, to compare with the descriptor returned after the
  // factory is back.
  ZelSYPEvent* const click = ZelAsmBalloon::ButtonClick();
  ASSERT_NE(click, nullptr);
  // Restores the factory in the destructor, because a failing ASSERT returns from the test in the
  // middle of the block and later tests would otherwise run without a factory.
  struct FactoryAway {
    FactoryAway() { ZelHostToolkit::RemoveEventFactory(); }
    ~FactoryAway() { ZelHostToolkit::RestoreEventFactory(); }
  };
  {
    FactoryAway away;
    // The log may hold entries from before, so the loop below begins at this index and looks at
    // the new ones only.
    const std::size_t logged = ZelHostAbendLog::Entries().size();
    ZelHostReportWatch reports;
    EXPECT_EQ(ZelAsmBalloon::ButtonClick(), nullptr);
    EXPECT_EQ(reports.Reports(), 1u);
    // The user plays the bar: every event is missing, each time by name.
    ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Hide"));
    ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));
    ZelHostBarViewDriver::MoveMouseOff(Bar());
    EXPECT_TRUE(TakeLines().empty());
    const std::vector<std::string> entries = ZelHostAbendLog::Entries();
    // Asks for at least two new entries: one from the direct call above and one or more from the
    // user's moves and click.
    ASSERT_GT(entries.size(), logged + 1);
    for (std::size_t i = logged; i < entries.size(); ++i)
      EXPECT_EQ(entries[i].rfind("AssertionFailed: pEventFactory\n", 0), 0u) << entries[i];
  }
  EXPECT_EQ(ZelAsmBalloon::ButtonClick(), click);  // the descriptors made before are back
  // The mouse had left the bar, so clicking the item enters it again and the enter event precedes
  // the click.
  ASSERT_TRUE(ZelHostBarViewDriver::ClickItem(Bar(), "Hide"));
  EXPECT_EQ(TakeLines(), (Lines{"ButtonEnter Hide", "ButtonClick Hide"}));
}

TEST_F(BalloonEventsTest, RepeatedMouseOverAndEndWithoutStartRaiseNothing) {
  ZelIBarViewController_var controller = Bar()->GetController();
  ASSERT_TRUE(controller);
  controller->OnEndMouseOver(BarItem(2));  // never entered: nothing, no time-out
  controller->OnMouseOver(BarItem(2));
  // The second report for the same item must not raise a second "ButtonEnter".
  controller->OnMouseOver(BarItem(2));
  EXPECT_EQ(TakeLines(), (Lines{"ButtonEnter Hide"}));
  controller->OnEndMouseOver(BarItem(3));  // the combo's item, never entered
  EXPECT_EQ(ZelHostApplication::AdvanceClock(1000), 0);
  EXPECT_TRUE(TakeLines().empty());
}

// ---------------------------------------------------------------- destruction during dispatch

TEST_F(BalloonEventsTest, HandlerThatDestroysItsBalloonCausesNoCrashNoLeakAndNoLaterCall) {
  // The user's road to the event whose handler destroys the balloon.
  struct Case {
    const char* event;
    bool (*road)(ZelBarView*);
    Lines raised;
  } cases[] = {
      {"ButtonEnter",
       [](ZelBarView* bar) { return ZelHostBarViewDriver::MoveMouseOnto(bar, "Hide"); },
       {"ButtonEnter Hide"}},
      {"ComboPreselect",
       [](ZelBarView* bar) {
         return ZelHostBarViewDriver::OpenList(bar, "Rigid") && ZelHostBarViewDriver::MoveMouseOnto(bar, "Free");
       },
       {"ComboPreselect Mode Free"}},
      {"ComboSelect",
       [](ZelBarView* bar) {
         return ZelHostBarViewDriver::OpenList(bar, "Rigid") && ZelHostBarViewDriver::MoveMouseOnto(bar, "Free") &&
                ZelHostBarViewDriver::Click(bar);
       },
       {"ComboPreselect Mode Free", "ComboSelect Mode Free"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // The test's pointer is null after a round whose handler released the balloon. The same
    // listener is reused, but it must register again because the new balloon has none of its
    // handlers.
    if (!balloon) {  // the previous case destroyed it: a new one, as the fixture made it
      balloon = new ZelAsmBalloon("TestBalloon");
      listener->balloon = balloon;
      listener->Listen();
      AddDemoContent();
      ShowAndDraw();
    }
    // Static so that the captureless lambda can read it; it is set anew for each case.
    static const char* destroyOn = nullptr;
    destroyOn = c.event;
    listener->onEvent = [](ZelAsmTestBalloonListener* l, const std::string& name) {
      // The name matters because the road to "ComboSelect" raises "ComboPreselect" first, which
      // must not destroy the balloon. The null test prevents a second release.
      if (name != destroyOn || !l->balloon) return;
      l->balloon->Release();  // the test's only reference
      // Keeps the listener from using the dead balloon, and serves below as the proof that the
      // hook ran.
      l->balloon = nullptr;
    };
    // Fetched before the road is taken, since Bar() goes through the balloon and the road ends
    // with the balloon gone.
    ZelBarView* bar = Bar();
    EXPECT_TRUE(c.road(bar));
    // The reference was given up in the handler. Without this, Bar() in the next round and
    // TearDown() would use a destroyed object.
    balloon = nullptr;
    EXPECT_EQ(listener->balloon, nullptr);
    EXPECT_EQ(TakeLines(), c.raised);
    ZelHostApplication::RunFor(1000);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_TRUE(ZelHostToolkit::BarViews(viewer).empty());
    // Otherwise the hook would stay armed while the next balloon is built and drawn.
    listener->onEvent = nullptr;
  }
}

TEST_F(BalloonEventsTest, PendingTimeOutAndDeferredRefreshOfADestroyedBalloonNeverFire) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  ZelHostBarViewDriver::MoveMouseOff(Bar());  // an autohide is pending
  ZelOmxSR<ZelPathElement> path(MakePickedPath(1, 2, 3));
  balloon->SetPointedObject(path);  // a deferred refresh is pending
  // Clears the preselect line, so that the last check sees only what comes after the destruction.
  TakeLines();
  balloon->Release();
  // Tells TearDown() that there is nothing left to release.
  balloon = nullptr;
  // The two zeros belong to the two things left pending: this one to the deferred refresh, the
  // next to the autohide time-out.
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(1000), 0);
  EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
