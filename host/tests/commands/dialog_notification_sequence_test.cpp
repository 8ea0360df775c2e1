// What a running state command's agents hear of the mouse and the keyboard:
// the notification sequence of hovering, clicking, dragging and keys, each
// delivered to the right agent, with the mouse event the command gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZelHostDialogDrivers.h"
#include "dialog_test_support.h"

namespace {

using Log = std::vector<std::string>;

// One running command whose state waits on First and Second, and a third
// agent that only its second state waits on.
struct TwoAgents {
  Log log;
  ZelOmxSR<TestStateCommand> cmd{new TestStateCommand(log)};
  ZelOmxSR<TestDialogAgent> first{new TestDialogAgent("First", log)};
  ZelOmxSR<TestDialogAgent> second{new TestDialogAgent("Second", log)};
  ZelOmxSR<TestDialogAgent> later{new TestDialogAgent("Later", log)};
  TwoAgents() {
    const int waiting = cmd->AddState("Waiting");
    const int next = cmd->AddState("Next");
    cmd->AddAgent(waiting, first.Get());
    cmd->AddAgent(waiting, second.Get());
    cmd->AddAgent(next, later.Get());
    ZelHostDialog::Run(cmd.Get());
    log.clear();
  }
};

struct SequenceCase {
  const char* name;
  std::function<void(ZelStateCommand*)> play;
  Log heard;
};

class NotificationSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(NotificationSequenceTest, EachActionReachesTheAgentItConcerns) {
  TwoAgents world;
  GetParam().play(world.cmd.Get());
  EXPECT_EQ(world.log, GetParam().heard);
}

const int kEnter = ZelKeybdEvent::EnterKey;
const int kControl = ZelMouseEvent::ControlKey;

INSTANTIATE_TEST_SUITE_P(
    DialogEngine, NotificationSequenceTest,
    ::testing::Values(SequenceCase{"Hover",
                                   [](ZelStateCommand* c) {
                                     ZelHostDialog::Move(c, "First", 1, 1);
                                     ZelHostDialog::Move(c, "First", 2, 1);
                                     ZelHostDialog::Move(c, "Second", 3, 1);
                                     ZelHostDialog::Leave(c);
                                   },
                                   {"First ZelPreactivate keys=0 at 1,1", "First ZelMove keys=0 at 2,1",
                                    "First ZelEndPreactivate keys=0 at 3,1", "Second ZelPreactivate keys=0 at 3,1",
                                    "Second ZelEndPreactivate keys=0 at 0,0"}},
                      SequenceCase{"Click",
                                   [](ZelStateCommand* c) {
                                     ZelHostDialog::Press(c, "Second", kControl, 5, 6);
                                     ZelHostDialog::Release(c, "Second", 5, 6);
                                   },
                                   {"Second ZelActivate keys=4 at 5,6", "Second ZelEndManipulate keys=4 at 5,6"}},
                      // The drag stays with the agent that had the press, wherever the
                      // pointer goes, and ends there; the pointer then comes over First.
                      SequenceCase{"Drag",
                                   [](ZelStateCommand* c) {
                                     ZelHostDialog::Press(c, "Second", ZelMouseEvent::ShiftKey, 5, 6);
                                     ZelHostDialog::Move(c, "Second", 7, 6);
                                     ZelHostDialog::Move(c, "First", 9, 6);
                                     ZelHostDialog::Release(c, "First", 9, 6);
                                     ZelHostDialog::Move(c, "First", 9, 7);
                                   },
                                   {"Second ZelActivate keys=1 at 5,6", "Second ZelManipulate keys=1 at 7,6",
                                    "Second ZelManipulate keys=1 at 9,6", "Second ZelEndManipulate keys=1 at 9,6",
                                    "First ZelPreactivate keys=0 at 9,7"}},
                      SequenceCase{"Key",
                                   [](ZelStateCommand* c) {
                                     ZelHostDialog::Key(c, "First", kEnter);
                                     ZelHostDialog::Key(c, "Second", 'a');
                                   },
                                   {"First ZelKeybdEvent code=14680064", "Second ZelKeybdEvent code=97"}},
                      SequenceCase{"ReleaseWithoutPress",
                                   [](ZelStateCommand* c) { ZelHostDialog::Release(c, "First", 4, 4); },
                                   {"First ZelEndManipulate keys=0 at 4,4"}},
                      // An agent of another state, an unknown name and a second press
                      // while the button is held reach nobody.
                      SequenceCase{"NobodyElse",
                                   [](ZelStateCommand* c) {
                                     ZelHostDialog::Move(c, "Later", 1, 1);
                                     ZelHostDialog::Key(c, "Nobody", kEnter);
                                     ZelHostDialog::Press(c, "Later", 0, 1, 1);
                                     ZelHostDialog::Press(c, "First", 0, 1, 1);
                                     ZelHostDialog::Press(c, "Second", 0, 1, 1);
                                   },
                                   {"First ZelActivate keys=0 at 1,1"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(DialogEngineTest, DriverCallsSayWhetherTheyDelivered) {
  TwoAgents world;
  EXPECT_TRUE(ZelHostDialog::Move(world.cmd.Get(), "First", 0, 0));
  EXPECT_TRUE(ZelHostDialog::Move(world.cmd.Get(), "Later", 0, 0));  // First hears the pointer leave
  EXPECT_FALSE(ZelHostDialog::Move(world.cmd.Get(), "Later", 0, 0));
  EXPECT_FALSE(ZelHostDialog::Key(world.cmd.Get(), "Later", kEnter));
  EXPECT_FALSE(ZelHostDialog::Release(world.cmd.Get(), "Nobody", 0, 0));
  EXPECT_TRUE(ZelHostDialog::Press(world.cmd.Get(), "First", 0, 0, 0));
  EXPECT_FALSE(ZelHostDialog::Press(world.cmd.Get(), "First", 0, 0, 0));
  EXPECT_EQ(ZelHostDialog::Journal(world.cmd.Get()).back(), "ZelActivate > First");
  EXPECT_TRUE(ZelHostDialog::Stop(world.cmd.Get()));
  EXPECT_FALSE(world.first->IsActivated());
  EXPECT_FALSE(ZelHostDialog::Release(world.cmd.Get(), "First", 0, 0));
  EXPECT_FALSE(ZelHostDialog::Stop(world.cmd.Get()));
}

TEST(DialogEngineTest, ActivatedAgentsAreThoseOfTheCurrentStateOfARunningCommand) {
  Log log;
  ZelOmxSR<TestStateCommand> cmd(new TestStateCommand(log));
  ZelOmxSR<TestDialogAgent> agent(new TestDialogAgent("A", log)), other(new TestDialogAgent("B", log));
  const int one = cmd->AddState("One"), two = cmd->AddState("Two");
  EXPECT_EQ(cmd->AddTransition(one, agent.Get(), two), S_OK);
  EXPECT_EQ(cmd->AddAgent(two, other.Get()), S_OK);
  EXPECT_EQ(agent->GetCallingCommand(), cmd.Get());
  EXPECT_EQ(agent->IsActivated(), 0);  // not running yet

  ASSERT_TRUE(ZelHostDialog::Run(cmd.Get()));
  EXPECT_FALSE(ZelHostDialog::Run(cmd.Get()));
  EXPECT_EQ(cmd->GetCurrentState(), one);
  EXPECT_STREQ(cmd->GetStateName(one), "One");
  EXPECT_EQ(agent->IsActivated(), 1);
  EXPECT_EQ(other->IsActivated(), 0);
  agent->Accept();
  EXPECT_EQ(agent->IsActivated(), 0);
  EXPECT_EQ(other->IsActivated(), 1);

  // An agent belongs to one command; a bad state or a null agent is refused.
  ZelOmxSR<TestStateCommand> another(new TestStateCommand(log));
  const int state = another->AddState("Elsewhere");
  EXPECT_EQ(another->AddAgent(state, agent.Get()), E_FAIL);
  EXPECT_EQ(another->AddAgent(state + 1, other.Get()), E_INVALIDARG);
  EXPECT_EQ(another->AddAgent(state, nullptr), E_INVALIDARG);
  EXPECT_EQ(another->AddTransition(state, other.Get(), 7), E_INVALIDARG);
  EXPECT_EQ(agent->GetCallingCommand(), cmd.Get());

  // The calling command is held weakly.
  cmd.Reset();
  EXPECT_EQ(agent->GetCallingCommand(), nullptr);
  EXPECT_EQ(agent->IsActivated(), 0);
}

TEST(DialogEngineTest, TheMouseEventIsGivenOnlyForTheNotificationBeingDelivered) {
  TwoAgents world;
  ZelOmxSR<ZelNotification> foreign(new ZelActivate);
  int answered = -1;
  world.first->onNotification = [&](ZelCommand* from, ZelNotification*) {
    ZelOmxSR<ZelBaseUnknown> mouse(from->SendObject(ZelMouseEvent::ClassName(), foreign.Get()));
    ZelOmxSR<ZelBaseUnknown> other(from->SendObject("ZelPathElement", nullptr));
    answered = (mouse ? 1 : 0) + (other ? 1 : 0);
  };
  ZelHostDialog::Press(world.cmd.Get(), "First", kControl, 1, 2);
  EXPECT_EQ(answered, 0);
  ZelOmxSR<ZelBaseUnknown> after(world.cmd->SendObject(ZelMouseEvent::ClassName(), foreign.Get()));
  EXPECT_FALSE(after);
  ASSERT_EQ(world.log.size(), 1u);
  EXPECT_EQ(world.log[0], "First ZelActivate keys=4 at 1,2");
}

// The agent's command mode, behaviour and the notification classes, as the
// library's agents read and classify them.
TEST(DialogEngineTest, AgentsKeepTheirModeAndNotificationsAreSiblings) {
  ZelOmxSR<ZelDialogAgent> agent(new ZelDialogAgent("A", 0, 3));
  EXPECT_EQ(agent->GetCommandMode(), 3);
  agent->SetBehavior(16);
  EXPECT_EQ(agent->GetBehavior(), 16);
  ZelMetaClass* const siblings[] = {ZelActivate::MetaObject(),      ZelManipulate::MetaObject(),
                                    ZelEndManipulate::MetaObject(), ZelPreactivate::MetaObject(),
                                    ZelMove::MetaObject(),          ZelEndPreactivate::MetaObject()};
  ZelOmxSR<ZelNotification> activate(new ZelActivate), key(new ZelKeybdEvent(kEnter));
  for (ZelMetaClass* meta : siblings) {
    const std::string name = meta->GetClassName();
    EXPECT_EQ(meta->GetBaseMetaClass(), ZelNotification::MetaObject()) << name;
    EXPECT_EQ(activate->IsAKindOf(name.c_str()) != 0, name == "ZelActivate") << name;
  }
  EXPECT_TRUE(key->IsAKindOf(ZelKeybdEvent::ClassName()));
  EXPECT_TRUE(key->IsAKindOf(ZelNotification::ClassName()));
  EXPECT_FALSE(activate->IsAKindOf(ZelKeybdEvent::ClassName()));
}

}  // namespace
