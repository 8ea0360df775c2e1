// When the balloon redraws its bar, and where it anchors it.
#include "balloon_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class BalloonRefreshTest : public BalloonTest {};

TEST_F(BalloonRefreshTest, EveryChangeRefreshesButOnlyVisibleChangesRedraw) {
  balloon->SetVisibleFlag(1);
  // Counted after the bar is shown, so a redraw caused by showing it does not enter the
  // differences below.
  const int start = Drawn().redraws;
  ASSERT_EQ(balloon->AppendButton(MakeButton("Fix", 1)), S_OK);
  EXPECT_EQ(Drawn().redraws, start + 1);
  EXPECT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"Fix"}));
  // Nothing visible changes: no redraw.
  EXPECT_EQ(balloon->SetButtonCheckMode("Fix", 1), S_FALSE);
  EXPECT_EQ(Drawn().redraws, start + 1);
  // The identifier "Fix" is taken, so the button is refused and the bar stays as drawn.
  EXPECT_EQ(balloon->AppendButton(MakeButton("Fix")), E_INVALIDARG);
  EXPECT_EQ(Drawn().redraws, start + 1);
  EXPECT_EQ(balloon->SetButtonCheckedState("Fix", 1), S_OK);
  EXPECT_EQ(Drawn().redraws, start + 2);
}

TEST_F(BalloonRefreshTest, NoRedrawDuringAComboPreselectionTheChangeShowsAtTheNextRefresh) {
  AddDemoContent();
  ShowAndDraw();
  // The driver finds the combo by the item it displays, here "Rigid". Moving onto "Free" then
  // starts the preselection; without it the change below would redraw at once and the test would
  // show nothing.
  ASSERT_TRUE(ZelHostBarViewDriver::OpenList(Bar(), "Rigid"));
  ASSERT_TRUE(ZelHostBarViewDriver::MoveMouseOnto(Bar(), "Free"));
  ASSERT_EQ(balloon->IsAComboBeingPreselected(), 1);
  const int before = Drawn().redraws;
  ASSERT_EQ(balloon->SetComponentVisibleFlag("Hide", 0), S_OK);
  EXPECT_EQ(Drawn().redraws, before);                         // not redrawn under the open list
  ASSERT_TRUE(ZelHostBarViewDriver::Click(Bar()));            // "ComboSelect": the preselection ends
  EXPECT_EQ(Drawn().redraws, before);                         // the selection itself makes no refresh
  ASSERT_EQ(balloon->SetButtonCheckedState("Fix", 1), S_OK);  // the next change refreshes
  // One refresh brings both held-back changes: "Hide" is gone, and the combo displays "Free"
  // instead of "Rigid".
  EXPECT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (Lines{"Fix", "Free"}));
}

TEST_F(BalloonRefreshTest, SeveralPointedObjectsBeforeTheApplicationRunsGiveOneRefreshWithTheLastAnchor) {
  AddDemoContent();
  balloon->SetVisibleFlag(1);
  const int before = Drawn().redraws;
  // Only x differs between the paths, so the anchor's x tells which call won: 3 is the last.
  for (double x : {1.0, 2.0, 3.0}) {
    ZelOmxSR<ZelPathElement> path(MakePickedPath(x, 10, 20));
    balloon->SetPointedObject(path);
  }
  EXPECT_EQ(Drawn().redraws, before);  // deferred
  // The three calls share a single piece of pending work, hence 1 here and 0 when asked again.
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 1);
  const ZelHostDrawnBar drawn = Drawn();
  EXPECT_EQ(drawn.redraws, before + 1);
  EXPECT_FLOAT_EQ(drawn.anchor.GetX(), 3.f);
  EXPECT_FLOAT_EQ(drawn.anchor.GetY(), 10.f);
  EXPECT_FLOAT_EQ(drawn.anchor.GetZ(), 20.f);
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);
  EXPECT_EQ(balloon->IsPointingAnObject(), 1);
}

TEST_F(BalloonRefreshTest, PickRecordAnchorsAtThePickedPointWithoutTheAnchorOperator) {
  AddDemoContent();
  // Starts watching before the object is set, so an error reported by either the call or the
  // refresh is counted.
  ZelHostReportWatch reports;
  // A path with no representation at all: the anchor operator could not run.
  ZelOmxSR<ZelPathElement> path(MakePickedPath(-4.5, 0.25, 8));
  balloon->SetPointedObject(path);
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(reports.Reports(), 0u);
  const ZelHostDrawnBar drawn = Drawn();
  EXPECT_FLOAT_EQ(drawn.anchor.GetX(), -4.5f);
  EXPECT_FLOAT_EQ(drawn.anchor.GetY(), 0.25f);
  EXPECT_FLOAT_EQ(drawn.anchor.GetZ(), 8.f);
  ZelOmxSR<ZelPathElement> back;
  balloon->GetPointedObject(back);
  // The balloon returns the very path it was given, not a copy.
  EXPECT_EQ(back.Get(), path.Get());
}

TEST_F(BalloonRefreshTest, NullPointedObjectLeavesTheAnchorUnchanged) {
  AddDemoContent();
  ZelOmxSR<ZelPathElement> path(MakePickedPath(5, 6, 7));
  balloon->SetPointedObject(path);
  ZelHostApplication::ProcessPendingWork();
  // Taken once the first refresh has run, so any later difference would come from the null object.
  const int redraws = Drawn().redraws;
  balloon->SetPointedObject(ZelOmxSR<ZelPathElement>());
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);  // nothing scheduled
  EXPECT_EQ(Drawn().redraws, redraws);
  EXPECT_FLOAT_EQ(Drawn().anchor.GetX(), 5.f);
  EXPECT_EQ(balloon->IsPointingAnObject(), 0);
}

}  // namespace

#include "ZelHostScene.h"

namespace {

class BalloonAnchorTest : public BalloonTest {};

// The box spans x 4 to 6, with y and z from -1 to 1. The camera at (0, 0, 20) looks along -z, so
// the view centre is at x 0 and the nearest face is x = 4. The expected anchor (4, 0, 0) is the
// middle of that face.
TEST_F(BalloonAnchorTest, WithoutPickRecordTheAnchorOperatorPlacesTheBar) {
  ZelHostScene scene;
  ASSERT_TRUE(scene.AddProduct("Root"));
  ASSERT_TRUE(scene.AddPart("Cube", "Root"));
  ASSERT_TRUE(scene.AddBox("Body", "Cube", 4, -1, -1, 6, 1, 1));  // right of the view centre
  ASSERT_TRUE(scene.SetCamera(0, 0, 20, 0, 0, -1, 0, 1, 0, 30)) << scene.LastError();
  AddDemoContent();
  ZelOmxSR<ZelPathElement> path(scene.MakePathElement("Cube"));
  ASSERT_TRUE(path);
  ZelHostReportWatch reports;
  balloon->SetPointedObject(path);
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(reports.Reports(), 0u);
  // The anchor lies on the face towards the view centre.
  const ZelHostDrawnBar drawn = Drawn();
  // The anchor is computed here rather than copied from a pick, so it is compared with a
  // tolerance.
  EXPECT_NEAR(drawn.anchor.GetX(), 4.f, 1e-4);
  EXPECT_NEAR(drawn.anchor.GetY(), 0.f, 1e-4);
  EXPECT_NEAR(drawn.anchor.GetZ(), 0.f, 1e-4);
}

TEST_F(BalloonAnchorTest, FailingAnchorComputationKeepsThePreviousAnchorAndSchedulesNothing) {
  AddDemoContent();
  ZelOmxSR<ZelPathElement> picked(MakePickedPath(1, 2, 3));
  balloon->SetPointedObject(picked);
  // Runs the refresh of the good pick first. It sets the anchor to (1, 2, 3) and leaves nothing
  // pending, so the 0 below speaks for the failing call alone.
  ZelHostApplication::ProcessPendingWork();
  ZelOmxSR<ZelPathElement> bare(new ZelPathElement);  // no representation, no pick record
  ZelHostReportWatch reports;
  balloon->SetPointedObject(bare);
  // The failure is reported during the call itself, before any pending work runs.
  EXPECT_GE(reports.Reports(), 1u);
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);
  EXPECT_FLOAT_EQ(Drawn().anchor.GetX(), 1.f);
  EXPECT_EQ(balloon->IsPointingAnObject(), 1);  // stored all the same
}

}  // namespace
