#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "ZelAsmPathElementIndicatorFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostMath.h"
#include "ZelHostModelEvents.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualizationDrivers.h"
#include "ZelModelEventsSubscriber.h"
#include "flag_reads.h"
#include "indicator_widget_fixture.h"

namespace {

// Opens the protected updates to the tests.
class TestFlag : public ZelAsmPathElementIndicatorFlag {
 public:
  using ZelAsmPathElementIndicatorFlag::ZelAsmPathElementIndicatorFlag;
};

// Root ── Bracket (placed) ─┬─ Pad (box near the origin)
//                           └─ Rib (box far along X)
//      └─ Empty (a part that shows nothing)
class PathElementIndicatorFlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The viewer comes first and the flag last, because a new flag follows the viewpoint of the
    // window current at that time.
    ASSERT_TRUE(scene.OpenViewer(800, 600));
    ASSERT_TRUE(scene.AddProduct("Root"));
    ASSERT_TRUE(scene.AddPart("Bracket", "Root"));
    ASSERT_TRUE(scene.Place("Bracket", 10, 0, 0));
    ASSERT_TRUE(scene.AddBox("Pad", "Bracket", 0, 0, 0, 2, 1, 1));
    // Rib stretches Bracket from x = 0 to x = 22 in its own coordinates, far beyond Pad, so an
    // anchor on Bracket can be told from one on Pad.
    ASSERT_TRUE(scene.AddBox("Rib", "Bracket", 20, 0, 0, 22, 1, 1));
    ASSERT_TRUE(scene.AddPart("Empty", "Root"));
    ASSERT_TRUE(scene.SetAlias("Bracket", "Bracket A-12"));
    ASSERT_TRUE(scene.SetIcon("Bracket", "I_Part"));
    ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
    flag = MakeFlag();
  }
  // The mouse leaves before the flag is released, and the pending work then runs while the scene
  // still exists, so nothing left over from one test reaches the next.
  void TearDown() override {
    ZelHostMouse::MoveOff();
    flag.Reset();
    ZelHostApplication::ProcessPendingWork();
  }
  static ZelOmxSR<TestFlag> MakeFlag() {
    ZelOmxSR<TestFlag> made(new TestFlag(nullptr, "Flag"));
    made->SetVisibleFlag(1);
    return made;
  }
  ZelOmxSR<ZelPathElement> Path(const char* name) { return ZelOmxSR<ZelPathElement>(scene.MakePathElement(name)); }
  // The temporary path is released at the end of the statement, so the flag must hold whatever it
  // needs by itself.
  void Point(const char* name) { flag->SetPointedPathElement(Path(name).Get()); }
  std::string Text() { return FlagText(flag.Get()); }
  std::string Icon() { return FlagIcon(flag.Get()); }
  ZelMathPointf Anchor() { return FlagAnchor(flag.Get()); }
  ZelMathPoint2Df Connection() { return FlagConnection(flag.Get()); }
  // The pointer onto the flag (its frame narrows as the text shows whole).
  bool Hover() {
    ZelHostFlag::MoveInto(flag.Get());
    return flag->GetMouseOver() != 0;
  }
  // Counts the receivers connected to an object, which here means the flags listening to it, plus
  // a test's own subscriber if it has one.
  int Receivers(const char* name) { return scene.GetObject(name)->GetReceiverCount(); }
  // A model change that moves what the flag points to.
  void MoveBracket(double x) { ASSERT_TRUE(scene.Place("Bracket", x, 0, 0)); }
  // Moves the eye from (0, 0, 100), as SetUp places it, to (5, 5, 100). A second call in a row
  // sets the same camera again, so tests that need another change first go back to the initial
  // one.
  void TurnCamera() { ASSERT_TRUE(scene.SetCamera(5, 5, 100, 0, 0, -1, 0, 1, 0, 40)); }

  ZelHostScene scene;
  ZelOmxSR<TestFlag> flag;
};

double Length(const ZelMathPoint2Df& p) { return std::hypot(p.GetX(), p.GetY()); }

TEST_F(PathElementIndicatorFlagTest, ConstructionGivesALineOfLength100AlongMinusOneOne) {
  EXPECT_EQ(flag->IsPointingAPathElement(), 0);
  EXPECT_EQ(Anchor(), ZelMathPointf(0, 0, 0));
  // The components are about -70.71 and 70.71, whose hypotenuse is 100.
  EXPECT_NEAR(Connection().GetX(), -100 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(Connection().GetY(), 100 / std::sqrt(2.0), 1e-4);
  EXPECT_EQ(flag->GetActivePositionUpdateAtEachFrame(), 1);
  EXPECT_EQ(flag->GetElementType(), nullptr);
}

TEST_F(PathElementIndicatorFlagTest, PointingShowsTheLeafAndListensToEveryElementOfThePath) {
  Point("Bracket");
  EXPECT_EQ(flag->IsPointingAPathElement(), 1);
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  EXPECT_EQ(Receivers("Root"), 1);
  EXPECT_EQ(Receivers("Bracket"), 1);
  // Anchored on the geometry, the line keeping its length.
  EXPECT_NE(Anchor(), ZelMathPointf(0, 0, 0));
  EXPECT_NEAR(Length(Connection()), 100, 1e-3);
  // The getter hands out a reference that belongs to the caller, hence the Release at the end of
  // the test.
  ZelPathElement* pointed = nullptr;
  flag->GetPointedPathElement(pointed);
  ASSERT_NE(pointed, nullptr);
  // The paths are compared by content, since Path builds a new object at each call.
  EXPECT_TRUE(*pointed == *Path("Bracket").Get());
  pointed->Release();
}

TEST_F(PathElementIndicatorFlagTest, PointingTheSameElementAgainDoesNothing) {
  Point("Bracket");
  // The alias and the placement both change without an UpdateView, so the flag is out of date. If
  // pointing again did any work, the new text or anchor would show.
  ASSERT_TRUE(scene.SetAlias("Bracket", "Renamed"));
  const ZelMathPointf anchor = Anchor();
  MoveBracket(40);
  const int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  Point("Bracket");  // a new path, equal to the one pointed
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Anchor(), anchor);
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);
  // Still one: connecting a second time would make the flag hear each change twice.
  EXPECT_EQ(Receivers("Bracket"), 1);
}

TEST_F(PathElementIndicatorFlagTest, PointingNullStopsListeningAndKeepsTextIconAndPosition) {
  Point("Bracket");
  const ZelMathPointf anchor = Anchor();
  const ZelMathPoint2Df connection = Connection();
  flag->SetPointedPathElement(nullptr);
  EXPECT_EQ(flag->IsPointingAPathElement(), 0);
  EXPECT_EQ(Receivers("Root"), 0);
  EXPECT_EQ(Receivers("Bracket"), 0);
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  EXPECT_EQ(Anchor(), anchor);
  EXPECT_EQ(Connection(), connection);
  // A model change, a camera change and an explicit update are tried in turn, as any of them would
  // move a flag that still pointed to the bracket.
  MoveBracket(40);
  TurnCamera();
  flag->UpdateView();
  EXPECT_EQ(Anchor(), anchor);
}

TEST_F(PathElementIndicatorFlagTest, AModelChangeUnderTheMouseWaitsForTheLeaveButAViewpointChangeForcesIt) {
  Point("Bracket");
  const ZelMathPointf before = Anchor();
  ASSERT_TRUE(Hover());
  // From x = 10 to x = 0, a shift of 10 units, twice the threshold checked after the leave.
  MoveBracket(0);
  ASSERT_TRUE(scene.SetAlias("Bracket", "Renamed"));
  // One update treats its two halves differently: the text is refreshed at once, and only the
  // position is held back.
  flag->UpdateView();
  EXPECT_EQ(Text(), "Renamed");
  EXPECT_EQ(Anchor(), before);  // under the mouse: the position waits
  ZelHostFlag::MoveOut(flag.Get());
  const ZelMathPointf moved = Anchor();
  EXPECT_GT(ZelMathPoint(moved).DistanceTo(ZelMathPoint(before)), 5);

  // Forced by the viewpoint, even under the mouse.
  ASSERT_TRUE(Hover());
  // Back from 0 to 10. The flag is still hovered when the anchor is read, so only the camera
  // change can have applied the move.
  MoveBracket(10);
  TurnCamera();
  EXPECT_GT(ZelMathPoint(Anchor()).DistanceTo(ZelMathPoint(moved)), 5);
  ZelHostFlag::MoveOut(flag.Get());
}

// Each hover in a row that skipped an update catches up when the mouse leaves.
TEST_F(PathElementIndicatorFlagTest, ASkippedUpdateIsAppliedOnLeaveAtEveryHover) {
  Point("Bracket");
  // Starting from SetUp's x = 10, the shifts are 10, 20 and 20, so each round has a move large
  // enough to detect.
  const double places[] = {0, 20, 0};
  for (double x : places) {
    SCOPED_TRACE(x);
    const ZelMathPointf before = Anchor();
    ASSERT_TRUE(Hover());
    MoveBracket(x);
    flag->UpdateView();
    EXPECT_EQ(Anchor(), before);
    ZelHostFlag::MoveOut(flag.Get());
    EXPECT_GT(ZelMathPoint(Anchor()).DistanceTo(ZelMathPoint(before)), 5);
  }
  // A hover with nothing skipped moves nothing on leave.
  const int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  // The counter is used here because a needless update would compute the same anchor and go
  // unnoticed.
  ASSERT_TRUE(Hover());
  ZelHostFlag::MoveOut(flag.Get());
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);
}

// A change that nobody followed with an update is caught up when the mouse
// leaves too, whether it came during the hover or before it.
TEST_F(PathElementIndicatorFlagTest, AChangeNoUpdateFollowedIsAppliedOnLeave) {
  Point("Bracket");
  const struct {
    const char* when;
    bool duringTheHover;
    double x;
  } rows[] = {{"during the hover", true, 0}, {"before the hover", false, 20}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.when);
    const ZelMathPointf before = Anchor();
    if (!row.duringTheHover) MoveBracket(row.x);
    ASSERT_TRUE(Hover());
    if (row.duringTheHover) MoveBracket(row.x);
    EXPECT_EQ(Anchor(), before);
    ZelHostFlag::MoveOut(flag.Get());
    EXPECT_GT(ZelMathPoint(Anchor()).DistanceTo(ZelMathPoint(before)), 5);
  }
}

TEST_F(PathElementIndicatorFlagTest, APickedPointAnchorsTheFlagAndKeepsTheLinesDirectionAndLength) {
  const ZelMathPoint2Df line(-30, 12);
  // This line is about 32.3 long, not the initial 100, so a flag that fell back on its default
  // line would be caught.
  flag->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), line);
  // The path carries the picked point itself, so the anchor is expected to equal it exactly, with
  // no tolerance.
  ZelOmxSR<ZelPathElement> picked(scene.MakePickedPathElement("Bracket", 11, 0.5, 1));
  flag->SetPointedPathElement(picked.Get());
  EXPECT_EQ(Anchor(), ZelMathPointf(11, 0.5, 1));
  EXPECT_EQ(Connection(), line);
}

TEST_F(PathElementIndicatorFlagTest, AnElementTypeSelectsContentAndAnchorElement) {
  // An untyped flag pointing straight to Bracket supplies the expected anchor, which avoids
  // working it out by hand.
  ZelOmxSR<TestFlag> reference = MakeFlag();
  reference->SetPointedPathElement(Path("Bracket").Get());

  // Without a type: the leaf, a geometric element without alias or icon.
  Point("Pad");
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Icon(), "normal\\");
  const ZelMathPointf onPad = Anchor();

  flag->SetElementType("ZelIPLMNavOccurrence");
  // Pointing to null in between is needed: Pad is already pointed, and pointing to an equal path
  // again does nothing, so the new type would not be applied.
  flag->SetPointedPathElement(nullptr);
  Point("Pad");
  EXPECT_EQ(Text(), "Bracket A-12");
  EXPECT_EQ(Icon(), "normal\\I_Part");
  ZelMathPointf anchor, expected;
  ZelMathPoint2Df connection;
  reference->GetAnchorAndConnectionPoint(expected, connection);
  anchor = Anchor();
  // Pad is still the leaf, but the type selects the occurrence above it, so the anchor must match
  // the reference flag and differ from the untyped one on Pad.
  EXPECT_LT(ZelMathPoint(anchor).DistanceTo(ZelMathPoint(expected)), 1e-4);
  EXPECT_GT(ZelMathPoint(anchor).DistanceTo(ZelMathPoint(onPad)), 1e-3);

  // A name the dictionary does not know is reported and gives an empty content.
  ZelHostReportWatch reports;
  flag->SetElementType("ZelINoSuchInterface");
  // After a change of type, an explicit update is enough to refresh the content; the element need
  // not be pointed again.
  flag->UpdateView();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Icon(), "normal\\");
  EXPECT_GT(reports.Reports(), 0u);
  reference.Reset();
}

TEST_F(PathElementIndicatorFlagTest, TheElementTypeIsACopyOfTheTextGiven) {
  char name[] = "ZelIPLMNavOccurrence";
  flag->SetElementType(name);
  // Overwriting the caller's buffer exposes a flag that kept the pointer instead of the
  // characters.
  std::strcpy(name, "Overwritten");
  ASSERT_NE(flag->GetElementType(), nullptr);
  EXPECT_STREQ(flag->GetElementType(), "ZelIPLMNavOccurrence");
  EXPECT_NE(flag->GetElementType(), name);
  flag->SetElementType(nullptr);
  EXPECT_EQ(flag->GetElementType(), nullptr);
  // An empty type is kept as an empty string, distinct from null, which means no type.
  flag->SetElementType("");
  ASSERT_NE(flag->GetElementType(), nullptr);
  EXPECT_STREQ(flag->GetElementType(), "");
}

TEST_F(PathElementIndicatorFlagTest, FollowingTheViewpointStopsAndRestartsOnce) {
  Point("Bracket");
  const ZelMathPointf before = Anchor();
  flag->SetActivePositionUpdateAtEachFrame(0);
  EXPECT_EQ(flag->GetActivePositionUpdateAtEachFrame(), 0);
  // The bracket moves first, so a camera callback still in place would find a new position and
  // change the anchor.
  MoveBracket(40);
  TurnCamera();
  EXPECT_EQ(Anchor(), before);

  // Registered once however often it is asked: one removal stops it.
  flag->SetActivePositionUpdateAtEachFrame(1);
  flag->SetActivePositionUpdateAtEachFrame(1);
  flag->SetActivePositionUpdateAtEachFrame(0);
  // Returns to the initial camera, which is a real change now and also makes the TurnCamera below
  // one again.
  ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
  EXPECT_EQ(Anchor(), before);

  flag->SetActivePositionUpdateAtEachFrame(1);
  // The flag catches up with the move to x = 40 made while it was not following, 30 units from the
  // old anchor's place.
  TurnCamera();
  EXPECT_GT(ZelMathPoint(Anchor()).DistanceTo(ZelMathPoint(before)), 5);
}

// A failed computation keeps the anchor and the line; a zero-length line
// takes the initial length again.
TEST_F(PathElementIndicatorFlagTest, AFailedAnchorComputationKeepsThePreviousAnchorAndLine) {
  const ZelMathPointf anchor(7, 8, 9);
  // A 30-40-50 triangle: the length is 50, which the later check can tell from the initial 100.
  const ZelMathPoint2Df line(-30, 40);
  flag->SetAnchorAndConnectionPoint(anchor, line);
  // Without a viewer nothing can be computed.
  ZelHostLayout::CloseWindow();
  ZelHostReportWatch reports;
  Point("Bracket");
  EXPECT_GT(reports.Reports(), 0u);
  EXPECT_EQ(Anchor(), anchor);
  EXPECT_EQ(Connection(), line);

  // Forgets the element first, because pointing to an equal path would be ignored and nothing
  // would be computed in the new viewer.
  flag->SetPointedPathElement(nullptr);
  ASSERT_TRUE(scene.OpenViewer(800, 600));
  ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
  Point("Bracket");
  // The line kept through the failure still has its length of 50 once a computation succeeds.
  EXPECT_NEAR(Length(Connection()), 50, 1e-3);

  flag->SetPointedPathElement(nullptr);
  flag->SetAnchorAndConnectionPoint(anchor, ZelMathPoint2Df(0, 0));
  Point("Bracket");
  EXPECT_NEAR(Length(Connection()), 100, 1e-3);
}

TEST_F(PathElementIndicatorFlagTest, ADestroyedFlagHearsNothing) {
  Point("Bracket");
  flag.Reset();
  // Receivers are counted after the pending work, as in TearDown, so that a destruction completed
  // there is included.
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(Receivers("Root"), 0);
  EXPECT_EQ(Receivers("Bracket"), 0);
  MoveBracket(40);
  TurnCamera();  // no callback left on the viewpoint
}

// The viewpoint callback goes with the flag from the viewpoint it was added
// to, even after the current window changed, and only that callback.
TEST_F(PathElementIndicatorFlagTest, TheViewpointCallbackIsRemovedWhereItWasAdded) {
  Point("Bracket");
  // Kept now because GetCurrentWindow returns the other window once one has been added.
  ZelViewer* first = ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer();
  ASSERT_NE(ZelHostLayout::AddWindow(800, 600), nullptr);
  ZelOmxSR<TestFlag> second = MakeFlag();  // follows the second window
  second->SetPointedPathElement(Path("Bracket").Get());

  // The second window is current: removed all the same from the first
  // viewpoint, where it was added.
  flag->SetActivePositionUpdateAtEachFrame(0);
  const ZelMathPointf before = Anchor();
  MoveBracket(20);
  // Goes through the saved viewer, since the first window is no longer the current one.
  first->GetMain3DViewpoint()->SetOrigin(ZelMathPoint(5, 5, 100));
  EXPECT_EQ(Anchor(), before);
  // Added again on the current one, the second.
  flag->SetActivePositionUpdateAtEachFrame(1);
  ASSERT_TRUE(ZelHostLayout::SetCurrentWindow(0));

  // Destroyed while the first window is current: its callback goes from the
  // second viewpoint, and the second flag's stays there.
  flag.Reset();
  ZelHostApplication::ProcessPendingWork();
  ASSERT_TRUE(ZelHostLayout::SetCurrentWindow(1));
  ZelMathPointf secondBefore, secondAfter;
  ZelMathPoint2Df connection;
  second->GetAnchorAndConnectionPoint(secondBefore, connection);
  // The move from x = 20 to 0 gives the second flag something to catch up with; it only does so if
  // its own callback survived the removal of the other flag's.
  MoveBracket(0);
  ASSERT_TRUE(scene.SetCamera(5, 5, 100, 0, 0, -1, 0, 1, 0, 40));
  second->GetAnchorAndConnectionPoint(secondAfter, connection);
  EXPECT_GT(ZelMathPoint(secondAfter).DistanceTo(ZelMathPoint(secondBefore)), 5);
  second.Reset();
}

// What a command watching the model or the camera may do to the flags while
// the flags hear the same change: destroy the flag, another flag, or make a
// new flag on the same element.
class FlagReentryWatcher : public ZelEventSubscriber {
 public:
  void OnEvent(ZelNotification&) { Run(); }
  void OnViewpoint(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) { Run(); }
  std::function<void()> onEvent;

 private:
  void Run() {
    // The action is taken out before it is called, so a notification raised by the action itself
    // finds nothing to run, and each case acts exactly once.
    if (onEvent) std::exchange(onEvent, nullptr)();  // once
  }
};

TEST_F(PathElementIndicatorFlagTest, AWatcherOfTheModelOrCameraMayDestroyOrMakeFlagsDuringTheChange) {
  enum class Heard { BeforeTheFlags, AfterTheFlags, Camera };
  enum class Does { DestroyTheFlag, DestroyAnotherFlag, MakeAFlag };
  struct Case {
    const char* what;
    Heard heard;
    Does does;
  };
  const Case cases[] = {
      {"model, before the flags: destroys the flag", Heard::BeforeTheFlags, Does::DestroyTheFlag},
      {"model, after the flags: destroys the flag", Heard::AfterTheFlags, Does::DestroyTheFlag},
      {"model, before the flags: destroys the other flag", Heard::BeforeTheFlags, Does::DestroyAnotherFlag},
      {"model, after the flags: destroys the other flag", Heard::AfterTheFlags, Does::DestroyAnotherFlag},
      {"model: makes a flag", Heard::BeforeTheFlags, Does::MakeAFlag},
      {"camera, before the flags: destroys the flag", Heard::Camera, Does::DestroyTheFlag},
      {"camera, before the flags: destroys the other flag", Heard::Camera, Does::DestroyAnotherFlag},
      {"camera: makes a flag", Heard::Camera, Does::MakeAFlag},
  };
  Zel3DViewpoint* viewpoint = ZelFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->GetMain3DViewpoint();
  for (const Case& c : cases) {
    // The previous case left the bracket at x = 70, so each one starts again from the placement
    // and camera of SetUp.
    ASSERT_TRUE(scene.Place("Bracket", 10, 0, 0));
    ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
    ZelOmxSR<FlagReentryWatcher> watcher(new FlagReentryWatcher);
    ZelOmxSR<ZelModelEventsSubscriber> subscriber(new ZelModelEventsSubscriber);
    subscriber->SetCallback(watcher.Get(), &FlagReentryWatcher::OnEvent);
    ZelIModelEvents_var bracket(scene.GetObject("Bracket"));
    ZelCallback cameraId = 0;
    // The order of connection sets the order in which a change is heard: connecting here puts the
    // watcher ahead of the flags made below, and connecting after them puts it behind.
    if (c.heard == Heard::BeforeTheFlags) bracket->ConnectTo(subscriber.Get());
    if (c.heard == Heard::Camera)
      cameraId = watcher->AddCallback(viewpoint, ZelViewpoint::VIEWPOINT_MODIFIED(), &FlagReentryWatcher::OnViewpoint,
                                      nullptr);
    flag = MakeFlag();
    Point("Bracket");
    ZelOmxSR<TestFlag> other = MakeFlag();
    other->SetPointedPathElement(Path("Bracket").Get());
    if (c.heard == Heard::AfterTheFlags) bracket->ConnectTo(subscriber.Get());
    // Weak references show whether a flag is gone without keeping it alive themselves.
    ZelBaseUnknown_WR watchFlag(flag.Get()), watchOther(other.Get());
    ZelOmxSR<TestFlag> made;
    // Captures the locals of this round by reference, which holds because it runs within the
    // change made below, in the same round.
    watcher->onEvent = [&] {
      switch (c.does) {
        case Does::DestroyTheFlag:
          flag.Reset();
          break;
        case Does::DestroyAnotherFlag:
          other.Reset();
          break;
        case Does::MakeAFlag:
          made = MakeFlag();
          made->SetPointedPathElement(Path("Bracket").Get());
          break;
      }
    };
    // Taken as a baseline so that the watcher's own connection, present only in the model cases,
    // does not matter; only the difference of one flag is checked.
    const int before = Receivers("Bracket");

    if (c.heard == Heard::Camera)
      TurnCamera();
    else
      MoveBracket(40);
    ZelHostApplication::ProcessPendingWork();
    switch (c.does) {
      case Does::DestroyTheFlag:
        EXPECT_FALSE(watchFlag.IsAlive()) << c.what;
        // The destroyed flag has disconnected and the other has not, hence one less and not two.
        EXPECT_EQ(Receivers("Bracket"), before - 1) << c.what;
        break;
      case Does::DestroyAnotherFlag:
        EXPECT_FALSE(watchOther.IsAlive()) << c.what;
        EXPECT_EQ(Receivers("Bracket"), before - 1) << c.what;
        break;
      case Does::MakeAFlag:
        ASSERT_TRUE(made) << c.what;
        // The flag made in the middle of the notification is connected once, like one made at any
        // other time.
        EXPECT_EQ(Receivers("Bracket"), before + 1) << c.what;
        break;
    }
    // The flags left follow the next change; the one made too.
    std::vector<TestFlag*> left;
    // A destroyed flag, or one that was never made, is null here and is left out, so two flags
    // remain after a destruction and three after a creation.
    for (TestFlag* f : {flag.Get(), other.Get(), made.Get()})
      if (f) left.push_back(f);
    std::vector<ZelMathPointf> anchors;
    for (TestFlag* f : left) {
      ZelMathPointf anchor;
      ZelMathPoint2Df connection;
      f->GetAnchorAndConnectionPoint(anchor, connection);
      anchors.push_back(anchor);
    }
    // The bracket stands at x = 40 in the model cases and at 10 in the camera cases, so this
    // shifts it by 30 or 60.
    MoveBracket(70);
    TurnCamera();
    // In the camera cases the camera is already turned and TurnCamera repeats it, so this return
    // to the initial camera guarantees a real change in each case.
    ASSERT_TRUE(scene.SetCamera(0, 0, 100, 0, 0, -1, 0, 1, 0, 40));
    for (std::size_t i = 0; i < left.size(); ++i) {
      ZelMathPointf anchor;
      ZelMathPoint2Df connection;
      left[i]->GetAnchorAndConnectionPoint(anchor, connection);
      EXPECT_GT(ZelMathPoint(anchor).DistanceTo(ZelMathPoint(anchors[i])), 5) << c.what << ", flag " << i;
    }
    // The id stays 0 when the case watches the model, and there is then no callback to remove.
    if (cameraId) watcher->RemoveCallback(viewpoint, cameraId);
    bracket->DeconnectFrom(subscriber.Get());
    flag.Reset();
    other.Reset();
    made.Reset();
    // Finishes the destructions before the next case takes its own receiver count.
    ZelHostApplication::ProcessPendingWork();
  }
}

}  // namespace
