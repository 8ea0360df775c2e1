/*
 * Exercises a macro-input flag: where it lies on screen, how its line joins a 3D anchor to its
 * frame, how it answers the mouse, and what it holds and releases. The fixture opens a 400 by 300
 * viewer, then makes a command and a flag that belongs to it; the tests drive the flag by its own
 * methods and by the host's drivers. Notifications from the flag reach the command, which writes
 * them into a text log, so a test can compare their order and number at once.
 */
#include <string>
#include <vector>

#include "ZelHost3DAppMacroInputFlag.h"
#include "ZelHostFlagDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkitDrivers.h"
#include "ZelHostVidCtlMenuItem.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

// A command that a flag is made for: it logs the notifications it is sent,
// by which of the flag's three they are, and the mouse-over state the flag
// has while each MouseLeave handler added after the flag's own runs.
class FlagOwner : public ZelCommand {
  ZelDeclareClass(FlagOwner);

 public:
  FlagOwner() : ZelCommand(nullptr, "Owner") {}
  ZelNotifPropagationMode AnalyseNotification(ZelCommand* from, ZelNotification* notification) override {
    auto* flag = ZelSysDynamicCast(Zel3DAppIndicatorFlag, from);
    // A sender that is no indicator flag is not logged; its notification goes on to the father.
    if (!flag) return ZelNotifTransmitToFather;
    // Notifications are told apart by address: the one received must be the very object the flag
    // hands out.
    if (notification == flag->GetActivateNotification()) log.push_back("activate");
    if (notification == flag->GetDoubleClickNotification()) log.push_back("double-click");
    if (notification == flag->GetMouseOverNotification()) log.push_back("mouse-over");
    return ZelNotifDontTransmitToFather;
  }
  // The sender is cast down without a check, so this handler may be added to indicator flags only.
  void OnLeave(ZelBaseUnknown* sender, ZelVidMouseEventArgs*) {
    log.push_back(
        "leave with mouse-over " +
        std::to_string(static_cast<Zel3DAppIndicatorFlag*>(static_cast<ZelVidWidget*>(sender))->GetMouseOver()));
  }
  std::vector<std::string> log;

 protected:
  ~FlagOwner() override = default;
};
ZelImplementClassFW(FlagOwner, TypeOfClass_Implementation, ZelCommand, "ZelNull", "ZelHostTests")

namespace {

class AppFlagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The viewer comes first because the flag attaches itself to the viewer that is current when
    // it is made.
    viewer = ZelHostLayout::Open(400, 300);
    ASSERT_NE(viewer, nullptr);
    owner.Reset(new FlagOwner);
    flag.Reset(new Zel3DAppMacroInputFlag(owner.Get(), "Flag"));
    flag->SetContent("Bracket");
    flag->SetPositionOnScreen(ZelMathPoint2Df(100, 100));
  }
  // Runs while the fixture still holds its members, so the mouse is off the flag before the flag
  // is released.
  void TearDown() override { ZelHostMouse::MoveOff(); }
  // Gives the frame, looked up by its part name; callers use the result without a null check.
  ZelVidWidget* FramePart() { return ZelSysDynamicCast(ZelVidWidget, flag->RetrieveSypNamedObject("PanRect")); }

  ZelViewer* viewer = nullptr;
  ZelOmxSR<FlagOwner> owner;
  // Declared after the owner, hence released before it: members are destroyed in reverse order.
  ZelOmxSR<Zel3DAppMacroInputFlag> flag;
};

TEST_F(AppFlagTest, LiesOverTheCurrentViewerAndShowsItsIconAndContent) {
  EXPECT_EQ(flag->GetFather(), ZelGetViewerWidgetContainer(viewer));
  EXPECT_EQ(flag->GetOwner(), owner.Get());
  // Icon 16 wide, 3 apart, "Bracket" 7 characters of 7 pixels.
  EXPECT_EQ(FramePart()->GetDimension(), ZelMathVector2Df(16 + 3 + 49, 16));
  EXPECT_EQ(flag->GetDimension(), FramePart()->GetDimension());
  EXPECT_EQ(ZelHostFlag::Dump(flag.Get()),
            "flag Flag at (100, 100) size (68, 16) icon \"\" no line mouse 0 expanded 0 text \"Bracket\" "
            "shown {icon, content}");
  ZelMathPoint2Df at;
  EXPECT_EQ(flag->GetPositionOnScreen(at), 1);
  EXPECT_EQ(at, ZelMathPoint2Df(100, 100));
}

TEST_F(AppFlagTest, TheLineRunsFromTheAnchorsPixelToTheNearestPointOfTheFrame) {
  // The default camera looks down -Z from (0, 0, 10): the origin lands at the
  // viewer's centre.
  flag->SetAnchorAndConnectionPoint(ZelMathPointf(0, 0, 0), ZelMathPoint2Df(30, 20));
  // The anchor's pixel (200, 150) plus the connection (30, 20).
  EXPECT_EQ(flag->GetOrigin(), ZelMathPoint2Df(230, 170));
  EXPECT_EQ(flag->GetAttachmentOn3D(), ZelMathPoint2Df(200, 150));
  // The frame covers 230 to 298 by 170 to 186, so its corner at the origin is the point nearest to
  // (200, 150).
  EXPECT_EQ(flag->GetAttachmentOnFrame(), ZelMathPoint2Df(230, 170));
  // Moved on screen: the connection point follows, the line is attached anew.
  flag->SetPositionOnScreen(ZelMathPoint2Df(100, 140));
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  ASSERT_EQ(flag->GetAnchorAndConnectionPoint(anchor, connection), 1);
  // The new position less the anchor's pixel: (100, 140) - (200, 150).
  EXPECT_EQ(connection, ZelMathPoint2Df(-100, -10));
  // The frame now spans 100 to 168 and lies left of the anchor, whose height 150 is within 140 to
  // 156: the nearest point is straight across, on the right edge.
  EXPECT_EQ(flag->GetAttachmentOnFrame(), ZelMathPoint2Df(168, 150));
  const int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  EXPECT_EQ(calls, 3);  // placed in SetUp, anchored, moved
  // A bigger frame alone leaves the line where it was.
  ZelHostFlag::ChangeMinimumDimension(flag.Get(), ZelMathVector2Df(40, 16));
  // 40 + 3 + 49: the minimum width replaces the icon's 16.
  EXPECT_EQ(flag->GetDimension(), ZelMathVector2Df(92, 16));
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);
  EXPECT_EQ(flag->GetAttachmentOnFrame(), ZelMathPoint2Df(168, 150));
  flag->ConnectToFrame();
  // Attached again on request, the line meets the new right edge, 100 + 92.
  EXPECT_EQ(flag->GetAttachmentOnFrame(), ZelMathPoint2Df(192, 150));
}

TEST_F(AppFlagTest, AnAnchoredFlagFollowsTheCameraOfItsViewer) {
  flag->SetAnchorAndConnectionPoint(ZelMathPointf(1, 0, 0), ZelMathPoint2Df(30, 20));
  // Counted after anchoring, so that the last check sees only what the camera's move causes: flag
  // and line shift together, with no new attachment.
  const int calls = ZelHostFlag::ConnectToFrameCalls(flag.Get());
  // The eye moved one unit along +X: the anchor lands at the centre.
  viewer->GetMain3DViewpoint()->SetOrigin(ZelMathPoint(1, 0, 10));
  EXPECT_EQ(flag->GetOrigin(), ZelMathPoint2Df(230, 170));
  EXPECT_EQ(flag->GetAttachmentOn3D(), ZelMathPoint2Df(200, 150));
  EXPECT_EQ(flag->GetAttachmentOnFrame(), ZelMathPoint2Df(230, 170));
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  ASSERT_EQ(flag->GetAnchorAndConnectionPoint(anchor, connection), 1);
  EXPECT_EQ(connection, ZelMathPoint2Df(30, 20));
  EXPECT_EQ(ZelHostFlag::ConnectToFrameCalls(flag.Get()), calls);
}

TEST_F(AppFlagTest, MouseOverFollowsTheFrameEdgesIncludedAndIsClearedBeforeOtherLeaveHandlers) {
  // Added after the flag's own handler, so it sees the state which that one leaves behind.
  ZelOmxSR<ZelSYPEventHandler> onLeave(ZelSYPMakeHandler(owner.Get(), &FlagOwner::OnLeave));
  flag->AddHandler(ZelVidWidget::MouseLeave(), onLeave.Get(), 0);
  ZelHostFlag::MoveToFrame(flag.Get(), 1, 1);  // the far corner
  EXPECT_EQ(flag->GetMouseOver(), 1);
  ZelHostFlag::MoveInto(flag.Get(), "IconSquare");  // a part inside: still over
  EXPECT_EQ(flag->GetMouseOver(), 1);
  ZelHostFlag::MoveOut(flag.Get());
  EXPECT_EQ(flag->GetMouseOver(), 0);
  // The whole stay gives one mouse-over notification but two leaves: the first while the flag
  // still counts as under the mouse, the second once the state is cleared.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"mouse-over", "leave with mouse-over 1", "leave with mouse-over 0"}));
}

TEST_F(AppFlagTest, AClickOnTheFrameActivatesAndTheExpanderOpens) {
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  ZelHostMouse::Click();
  flag->OnDoubleClick();
  EXPECT_EQ(owner->log, (std::vector<std::string>{"mouse-over", "activate", "double-click"}));

  ZelOmxSR<ZelVidGPLabel> more(new ZelVidGPLabel(nullptr, "More"));
  more->SetText("12345");
  flag->SetExpanderWidget(more.Get());
  EXPECT_EQ(flag->GetDimension().GetX(), 68);  // closed: takes no room
  // Any open state is expected to read back as 1 here, even though 2 is passed.
  flag->SetExpanderWidgetExpandState(2);
  EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 1);
  // The open expander adds a gap of 3 and 5 characters of 7 pixels, 106 in all.
  EXPECT_EQ(flag->GetDimension().GetX(), 68 + 3 + 35);
  EXPECT_EQ(ZelHostFlag::ShownText(flag.Get()), "Bracket12345");
  flag->OnGroup();
  EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 0);
  flag->OnCollapseGroup(nullptr, nullptr);
  EXPECT_EQ(ZelHostFlag::ShownText(flag.Get()), "");
  // Only the content returns, because OnGroup had closed the expander before the collapse.
  flag->OnExpandGroup(nullptr, nullptr);
  EXPECT_EQ(ZelHostFlag::ShownText(flag.Get()), "Bracket");
}

TEST_F(AppFlagTest, HoldsOneReferenceOnItsWidgetsAndMenuItems) {
  ZelOmxSR<ZelVidGPLabel> content(new ZelVidGPLabel(nullptr, "Content"));
  // A weak reference tells whether the object is alive without keeping it so.
  ZelBaseUnknown_WR weak(content.Get());
  flag->SetContentWidget(content.Get());
  ZelOmxSR<ZelVidCtlMenuItem> a(new ZelVidCtlMenuItem(nullptr, "A"));
  ZelOmxSR<ZelVidCtlMenuItem> b(new ZelVidCtlMenuItem(nullptr, "B"));
  ZelBaseUnknown_WR weakB(b.Get());
  flag->AddItemToContextualMenu(a.Get());
  flag->AddItemToContextualMenu(b.Get());
  // Added twice on purpose: a second reference taken here would keep the item alive after its
  // removal by name.
  flag->AddItemToContextualMenu(b.Get());
  // With the test's own references dropped, only the flag's can keep these two objects alive.
  content.Reset();
  b.Reset();
  EXPECT_TRUE(weak.IsAlive());
  ZelListValZelString names;
  names.Append("B");
  flag->RemoveItemsFromContextualMenu(names);
  EXPECT_FALSE(weakB.IsAlive());
  EXPECT_EQ(flag->GetContextualMenuItems(), std::vector<ZelVidCtlMenuItem*>{a.Get()});
  flag->EmptyContextualMenu();
  EXPECT_TRUE(flag->GetContextualMenuItems().empty());
  flag->SetContentWidget(nullptr);
  EXPECT_FALSE(weak.IsAlive());
}

TEST_F(AppFlagTest, DelayedDestructionHidesAtOnceAndReleasesOnce) {
  // The mouse must be over the flag first, or the mouse-over check below would pass without
  // anything being cleared.
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  ZelBaseUnknown_WR weak(flag.Get());
  // A plain pointer, still usable after the detach, but only until the pending work has run.
  Zel3DAppIndicatorFlag* asBase = flag.Get();
  asBase->RequestDelayedDestruction();  // the macro-input flag's, through the base
  (void)flag.Detach();                  // the application holds our reference now
  EXPECT_TRUE(weak.IsAlive());
  EXPECT_EQ(asBase->GetVisibleFlag(), 0);
  EXPECT_EQ(asBase->GetMouseOver(), 0);
  // The release waits for this call; afterwards the weak reference is the only valid way to ask
  // about the flag.
  ZelHostApplication::ProcessPendingWork();
  EXPECT_FALSE(weak.IsAlive());
}

TEST_F(AppFlagTest, IconAndTransparency) {
  flag->SetIcon("normal\\I_Missing");
  EXPECT_EQ(flag->GetIcon(), "normal\\I_Missing");
  flag->SetAlphaValue(128);
  EXPECT_EQ(flag->IsTransparencyRequested(), 1);
  ASSERT_TRUE(ZelHostFlag::MoveInto(flag.Get()));
  EXPECT_EQ(flag->IsTransparencyRequested(), 0);  // the macro-input flag is opaque under the mouse
  flag->SetIconBackgroundColor(ZelVidColor(1, 2, 3));
  // A colour is set first so that the reset has something to undo; the check then expects the
  // default back.
  flag->ResetIconBackgroundColor();
  EXPECT_EQ(flag->GetIconBackgroundColor(), ZelVidColor(223, 227, 234));
}

}  // namespace
