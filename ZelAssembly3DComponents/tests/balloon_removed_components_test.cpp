// Components removed while the user is on them: the balloon forgets them at
// once, names them in no event, and is never left waiting for an autohide of
// a combo that is gone.
#include "balloon_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class BalloonRemovedComponentsTest : public BalloonTest {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    AddDemoContent();
    ShowAndDraw();
    ASSERT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"Fix", "Hide", "Rigid"}));
  }
  ZelBaseUnknown_var BarItem(int position) {
    ZelListValZelBaseUnknown_var children;
    Bar()->GetModel()->GetChildren(ZelBaseUnknown_var(), children);
    return children[position];
  }
};

TEST_F(BalloonRemovedComponentsTest, ComboRemovedUnderTheMouseEndsThePreselectionAndTheBarRedrawsAgain) {
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Flexible"));
  ASSERT_EQ(balloon->IsAComboBeingPreselected(), 1);
  EXPECT_EQ(TakeLines(), (Lines{"ComboPreselect Mode Flexible"}));

  ZelHostReportWatch reports;
  balloon->RemoveAllComponents();
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  EXPECT_TRUE(ZelHostBarViewDriver::ItemNames(Bar()).empty());  // redrawn at once
  ZelHostBarViewDriver::MoveMouseOff(Bar());
  ZelHostApplication::AdvanceClock(1000);
  EXPECT_TRUE(TakeLines().empty());                             // no autohide of a combo that is gone
  EXPECT_FALSE(ZelHostBarViewDriver::ClickItem(Bar(), "Fix"));  // no stale button to click
  EXPECT_EQ(reports.Reports(), 0u);

  // The bar follows every change again.
  ASSERT_EQ(balloon->AppendButton(MakeButton("New")), S_OK);
  EXPECT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"New"}));
  ASSERT_TRUE(ZelHostBarViewDriver::ClickItem(Bar(), "New"));
  EXPECT_EQ(TakeLines(), (Lines{"ButtonEnter New", "ButtonClick New"}));
}

TEST_F(BalloonRemovedComponentsTest, PendingAutohideOfARemovedComboRaisesNothing) {
  struct Case {
    const char* what;
    bool (*road)(ZelBarView*);
    Lines raised;
  } cases[] = {
      // The list left: the autohide is pending and the preselection still on.
      {"left the list",
       [](ZelBarView* bar) {
         return ZelHostBarViewDriver::OpenList(bar, "Rigid") && ZelHostBarViewDriver::MoveMouseOnto(bar, "Free") &&
                ZelHostBarViewDriver::MoveMouseOff(bar);
       },
       {"ComboPreselect Mode Free"}},
      // An item chosen less than the delay after another was left: the
      // preselection is over, the autohide still pending.
      {"chose an item",
       [](ZelBarView* bar) {
         return ZelHostBarViewDriver::OpenList(bar, "Rigid") && ZelHostBarViewDriver::MoveMouseOnto(bar, "Rigid") &&
                ZelHostBarViewDriver::MoveMouseOnto(bar, "Free") && ZelHostBarViewDriver::Click(bar);
       },
       {"ComboPreselect Mode Rigid", "ComboPreselect Mode Free", "ComboSelect Mode Free"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    balloon->RemoveAllComponents();
    AddDemoContent();
    ZelHostBarViewDriver::MoveMouseOff(Bar());
    ZelHostApplication::AdvanceClock(1000);
    TakeLines();

    ASSERT_TRUE(c.road(Bar()));
    EXPECT_EQ(TakeLines(), c.raised);
    balloon->RemoveAllComponents();
    ZelHostApplication::AdvanceClock(1000);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  }
}

TEST_F(BalloonRemovedComponentsTest, ReportsAboutRemovedComponentsRaiseNothing) {
  const ZelBaseUnknown_var fix = BarItem(1);
  const ZelBaseUnknown_var rigid = BarItem(3);  // the combo's item
  balloon->RemoveAllComponents();
  ZelIBarViewController_var controller = Bar()->GetController();
  ASSERT_TRUE(controller);
  ZelHostReportWatch reports;
  for (const ZelBaseUnknown_var& item : {fix, rigid}) {
    controller->OnMouseOver(item);
    controller->OnSelect(item);
    controller->OnEndMouseOver(item);
  }
  ZelHostApplication::AdvanceClock(1000);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  EXPECT_EQ(reports.Reports(), 0u);
  unsigned char state = 9;
  EXPECT_EQ(balloon->GetButtonCheckedState("Fix", state), E_INVALIDARG);  // nothing toggled either
}

}  // namespace
