// What a command sees of a new balloon through the exported facade.
#include "balloon_fixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BalloonFacadeTest : public BalloonTest {};

TEST_F(BalloonFacadeTest, ClassQuestions) {
  EXPECT_EQ(ZelAsmBalloon::CreateItself(), nullptr);
  EXPECT_STREQ(balloon->IsA(), "ZelAsmBalloon");
  EXPECT_TRUE(balloon->IsAKindOf("ZelAsmBalloon"));
  EXPECT_TRUE(balloon->IsAKindOf(ZelVidCtl::ClassName()));
  // The widget's class is a separate one: the facade embeds a widget and is not derived from it.
  EXPECT_FALSE(balloon->IsAKindOf("ZelAsmBalloon_l"));
  EXPECT_STREQ(ZelAsmBalloon::MetaObject()->GetFWname(), "ZelAssemblyUIBase");
  EXPECT_EQ(ZelAsmBalloon::MetaObject()->GetBaseMetaClass(), ZelVidCtl::MetaObject());
}

TEST_F(BalloonFacadeTest, EventDescriptorsAreSharedWithTheWidget) {
  struct Case {
    ZelSYPEvent* (*facade)();
    ZelSYPEvent* (*widget)();
    const char* name;
  } cases[] = {
      {&ZelAsmBalloon::ButtonClick, &ZelAsmBalloon_l::ButtonClick, "ButtonClick"},
      {&ZelAsmBalloon::ButtonEnter, &ZelAsmBalloon_l::ButtonEnter, "ButtonEnter"},
      {&ZelAsmBalloon::ButtonLeave, &ZelAsmBalloon_l::ButtonLeave, "ButtonLeave"},
      {&ZelAsmBalloon::ComboSelect, &ZelAsmBalloon_l::ComboSelect, "ComboSelect"},
      {&ZelAsmBalloon::ComboPreselect, &ZelAsmBalloon_l::ComboPreselect, "ComboPreselect"},
      {&ZelAsmBalloon::ComboAutohide, &ZelAsmBalloon_l::ComboAutohide, "ComboAutohide"},
      {&ZelAsmBalloon::GenericButtonClick, &ZelAsmBalloon_l::GenericButtonClick, "GenericButtonClick"},
      {&ZelAsmBalloon::GenericButtonEnter, &ZelAsmBalloon_l::GenericButtonEnter, "GenericButtonEnter"},
      {&ZelAsmBalloon::GenericButtonLeave, &ZelAsmBalloon_l::GenericButtonLeave, "GenericButtonLeave"},
  };
  // Each descriptor is asked for twice through the facade and once through the widget. Getting one
  // pointer three times shows that both classes share a single object, whose owner class is the
  // widget's.
  for (const Case& c : cases) {
    ZelSYPEvent* event = c.facade();
    ASSERT_NE(event, nullptr) << c.name;
    EXPECT_EQ(c.facade(), event) << c.name;
    EXPECT_EQ(c.widget(), event) << c.name;
    EXPECT_STREQ(event->GetName(), c.name);
    EXPECT_EQ(event->GetPropagation(), ZelSYPEvent::Bubble);
    EXPECT_EQ(event->GetArgumentMetaClass(), ZelSYPEventArgs::MetaObject());
    EXPECT_EQ(event->GetOwnerMetaClass(), ZelAsmBalloon_l::MetaObject());
  }
}

TEST_F(BalloonFacadeTest, NewBalloonIsHiddenEmptyAndPointsAtNothing) {
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  EXPECT_EQ(balloon->GetEnableFlag(), 0);
  EXPECT_EQ(balloon->IsPointingAnObject(), 0);
  EXPECT_EQ(balloon->IsAComboBeingPreselected(), 0);
  // 9 is neither shown nor hidden, so the 0 below must have been written by the call.
  int visible = 9;
  EXPECT_EQ(balloon->GetGenericButtonVisibleFlag(ZelAsmBalloon::GenericCloseButton, visible), S_OK);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(balloon->SetGenericButtonVisibleFlag(ZelAsmBalloon::NoGenericButton, 1), E_INVALIDARG);
  ZelOmxSR<ZelPathElement> pointed;
  balloon->GetPointedObject(pointed);
  EXPECT_FALSE(pointed);
  balloon->SetVisibleFlag(1);
  ZelHostApplication::ProcessPendingWork();
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);
}

// The steps build on one another, starting from the hidden balloon. Either setter has to undo what
// the other did, and both getters must agree after each step.
TEST_F(BalloonFacadeTest, VisibleAndEnableFlagsAreOneState) {
  struct Step {
    void (*set)(ZelAsmBalloon*);
    int shown;
  } steps[] = {
      {[](ZelAsmBalloon* b) { b->SetVisibleFlag(1); }, 1},
      {[](ZelAsmBalloon* b) { b->SetEnableFlag(0); }, 0},  // hides the shown balloon
      {[](ZelAsmBalloon* b) { b->SetEnableFlag(1); }, 1},
      {[](ZelAsmBalloon* b) { b->SetVisibleFlag(0); }, 0},
  };
  int at = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(++at);
    step.set(balloon);
    EXPECT_EQ(balloon->GetVisibleFlag(), step.shown);
    EXPECT_EQ(balloon->GetEnableFlag(), step.shown);
    // No pending work is run in this loop, so the bar has to follow the flag at once.
    EXPECT_EQ(Bar()->GetVisibility(), step.shown);
  }
}

TEST_F(BalloonFacadeTest, RefusedComponentsLeaveTheBalloonAsItWas) {
  ASSERT_EQ(balloon->AppendButton(MakeButton("A")), S_OK);
  // The identifier alone decides: a different check mode doesn't make a second "A" acceptable.
  EXPECT_EQ(balloon->AppendButton(MakeButton("A", 1, 1)), E_INVALIDARG);
  // The combo's own identifier "B" is free, but its item "A" collides with the button, and the
  // combo is refused as a whole.
  EXPECT_EQ(balloon->AppendCombo(MakeCombo("B", {"A"})), E_INVALIDARG);
  ZelHostReportWatch reports;
  EXPECT_EQ(balloon->AppendCombo(MakeCombo("E", {})), E_INVALIDARG);  // a combo needs items
  ZelUnicodeString selected("stale");
  // Asking for "E" shows that the refused combo was not kept. The zero reports below show that a
  // refusal is told by the return code alone.
  EXPECT_EQ(balloon->GetSelectedItemCombo("E", selected), E_INVALIDARG);
  EXPECT_EQ(reports.Reports(), 0u);
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(ZelHostBarViewDriver::ItemNames(Bar()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(reports.Reports(), 0u);
  int mode = 9;
  EXPECT_EQ(balloon->GetButtonCheckMode("A", mode), S_OK);
  EXPECT_EQ(mode, 0);
  balloon->RemoveAllComponents();
  // The same question was answered with S_OK just before, so the removal has made "A" unknown.
  EXPECT_EQ(balloon->GetButtonCheckMode("A", mode), E_INVALIDARG);
}

TEST_F(BalloonFacadeTest, BalloonWithoutViewerReportsAndDrawsNothing) {
  // Closed after SetUp(), so the fixture's balloon was still made with a viewer. The watch starts
  // afterwards and counts only what the second balloon causes.
  ZelHostLayout::Close();
  ZelHostReportWatch reports;
  ZelAsmBalloon* blind = new ZelAsmBalloon("Blind");
  EXPECT_GE(reports.Reports(), 1u);
  // A missing viewer doesn't make the balloon refuse content.
  EXPECT_EQ(blind->AppendButton(MakeButton("A")), S_OK);
  blind->Release();
}

}  // namespace
