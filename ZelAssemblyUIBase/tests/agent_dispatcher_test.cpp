// How the agent dispatcher shares one agent's notifications with the other
// activated agents, and how long it lives.
#include <vector>

#include "ZelAsm3DBackgroundAgent.h"
#include "ZelAsmAgentDispatcherSingleton.h"
#include "ZelAsmCmdValidationAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostTesting.h"
#include "agent_test_support.h"

namespace {

using BG = ZelAsm3DBackgroundAgent;

int Bits(BG* agent) {
  BG::ZelBGInteraction bits;
  agent->GetCurrentInteraction(bits);
  return bits;
}

// Notifications as the engine would make them, for an agent the engine does
// not deliver to (it delivers to activated agents only).
template <class N, class... Args>
void Analyse(ZelDialogAgent* agent, ZelCommand* cmd, Args... args) {
  ZelOmxSR<ZelNotification> n(new N(args...));
  agent->AnalyseNotification(cmd, n.Get());
}

// A command of one state waiting on its agents, without transitions.
ZelOmxSR<AgentTestCommand> Command(const char* name, const std::vector<ZelDialogAgent*>& agents, bool run = true) {
  ZelOmxSR<AgentTestCommand> cmd(new AgentTestCommand(name));
  const int state = cmd->AddState("Waiting");
  for (ZelDialogAgent* a : agents) cmd->AddAgent(state, a);
  if (run) ZelHostDialog::Run(cmd.Get());
  return cmd;
}

TEST(AgentDispatcherTest, AClickOnAnInactiveAgentValuesTheActivatedOneOfAnotherCommandNotTheReverse) {
  ZelOmxSR<BG> background(new BG("Background"));
  ZelOmxSR<ZelAsmCmdValidationAgent> validate(new ZelAsmCmdValidationAgent("Validate"));
  ZelOmxSR<AgentTestCommand> idle = Command("Idle", {background.Get()}, false);
  ZelOmxSR<AgentTestCommand> running = Command("Running", {validate.Get()});
  ASSERT_FALSE(background->IsActivated());

  Analyse<ZelActivate>(background.Get(), idle.Get());
  Analyse<ZelEndManipulate>(background.Get(), idle.Get());
  EXPECT_EQ(Bits(background.Get()), BG::BGNone | BG::BGActivate | BG::BGEndManipulate | BG::BGClick);
  EXPECT_EQ(validate->GetValuationCount(), 1);

  ZelHostDialog::Press(running.Get(), "Validate", 0, 10, 10);
  ZelHostDialog::Release(running.Get(), "Validate", 10, 10);
  EXPECT_EQ(validate->GetValuationCount(), 2);
  EXPECT_EQ(background->GetValuationCount(), 2);  // its own two, none passed from the activated agent
  ZelHostDialog::Stop(running.Get());
}

TEST(AgentDispatcherTest, EnterToAnInactiveAgentValuesTheActivatedOneNotTheReverse) {
  ZelOmxSR<ZelAsmCmdValidationAgent> inactive(new ZelAsmCmdValidationAgent("Inactive"));
  ZelOmxSR<ZelAsmCmdValidationAgent> active(new ZelAsmCmdValidationAgent("Active"));
  ZelOmxSR<AgentTestCommand> idle = Command("Idle", {inactive.Get()}, false);
  ZelOmxSR<AgentTestCommand> running = Command("Running", {active.Get()});

  Analyse<ZelKeybdEvent>(inactive.Get(), idle.Get(), ZelKeybdEvent::EnterKey);
  EXPECT_EQ(inactive->GetValuationCount(), 1);
  EXPECT_EQ(active->GetValuationCount(), 1);

  ZelHostDialog::Key(running.Get(), "Active", ZelKeybdEvent::EnterKey);
  EXPECT_EQ(active->GetValuationCount(), 2);
  EXPECT_EQ(inactive->GetValuationCount(), 1);
  ZelHostDialog::Stop(running.Get());
}

TEST(AgentDispatcherTest, NoAgentAnalysesOneDeliveryTwice) {
  // Each agent passes on what it is passed: without the guard the second
  // would hand the notification back to the first, and on to the third again.
  ZelOmxSR<BG> a(new BG("A")), b(new BG("B")), c(new BG("C"));
  ZelOmxSR<AgentTestCommand> cmd = Command("Cmd", {a.Get(), b.Get(), c.Get()});
  int expected = 0;
  auto expectEachValuedOnce = [&](bool delivered) {
    ASSERT_TRUE(delivered);
    ++expected;
    EXPECT_EQ(a->GetValuationCount(), expected);
    EXPECT_EQ(b->GetValuationCount(), expected);
    EXPECT_EQ(c->GetValuationCount(), expected);
  };
  for (const char* on : {"A", "B", "C"}) {
    SCOPED_TRACE(on);
    expectEachValuedOnce(ZelHostDialog::Press(cmd.Get(), on, 0, 1, 1));
    expectEachValuedOnce(ZelHostDialog::Release(cmd.Get(), on, 1, 1));
  }
  ZelHostDialog::Stop(cmd.Get());
}

TEST(AgentDispatcherTest, AnAgentIsRegisteredOnce) {
  ZelOmxSR<BG> a(new BG("A")), b(new BG("B"));
  ZelOmxSR<AgentTestCommand> cmd = Command("Cmd", {a.Get(), b.Get()});
  ZelAsmAgentDispatcherSingleton* dispatcher = nullptr;
  ZelAsmAgentDispatcherSingleton::GetInstance(dispatcher);
  ZelOmxSR<ZelAsmAgentDispatcherSingleton> hold(dispatcher);
  dispatcher->RegisterAgent(b.Get());  // the constructor registered it already
  {
    ZelHostReportWatch watch;
    dispatcher->RegisterAgent(nullptr);
    EXPECT_EQ(watch.Reports(), 1u);
  }
  ZelHostDialog::Move(cmd.Get(), "A", 1, 1);
  EXPECT_EQ(b->GetValuationCount(), 1);
  ZelHostDialog::Stop(cmd.Get());
}

TEST(AgentDispatcherTest, OneDispatcherLivesWhileAnAgentHoldsItAndANewOneComesAfter) {
  ZelOmxSR<BG> background(new BG("Background"));
  ZelOmxSR<ZelAsmCmdValidationAgent> validate(new ZelAsmCmdValidationAgent("Validate"));
  ZelAsmAgentDispatcherSingleton* first = nullptr;
  ZelAsmAgentDispatcherSingleton::GetInstance(first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ZelHostRefCount(first), 3u);  // one per agent and ours: the static pointer holds none
  ZelBaseUnknown_WR watch(first);
  first->Release();
  background.Reset();
  EXPECT_TRUE(watch.IsAlive());
  validate.Reset();
  EXPECT_FALSE(watch.IsAlive());

  ZelAsmAgentDispatcherSingleton* second = nullptr;
  ZelAsmAgentDispatcherSingleton::GetInstance(second);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ZelHostRefCount(second), 1u);
  second->Release();
}

TEST(AgentDispatcherTest, AnAgentEndedByAValuationOnTheWayIsSkippedSilently) {
  // B's valuation releases C, registered after it: the walk finds C gone.
  ZelOmxSR<BG> a(new BG("A")), b(new BG("B"));
  ZelOmxSR<BG> c(new BG("C"));
  ZelOmxSR<AgentTestCommand> cmd = Command("Cmd", {a.Get(), c.Get()});
  cmd->AddTransition(1, b.Get(), 1);
  ZelBaseUnknown_WR watchC(c.Get());
  cmd->onTransition = [&](ZelDialogAgent* agent, int, int) {
    if (agent == b.Get()) c.Reset();
  };
  ZelHostReportWatch watch;
  ASSERT_TRUE(ZelHostDialog::Move(cmd.Get(), "A", 1, 1));
  EXPECT_FALSE(watchC.IsAlive());
  EXPECT_EQ(b->GetValuationCount(), 1);
  EXPECT_EQ(watch.Reports(), 0u);
  ZelHostDialog::Stop(cmd.Get());
}

TEST(AgentDispatcherTest, AValuationThatReleasesEveryAgentLeavesNothingBehind) {
  // The validation agent's click ends its command, whose action releases
  // both agents, and with them the dispatcher, while each is still in its
  // analysis. Played through the engine on either agent, and by calling the
  // analysis directly (the engine then holds nothing): on the validation
  // agent, and on the background agent of an idle command.
  enum Way { OnBackground, OnValidate, DirectlyOnValidate, DirectlyOnAnIdleBackground };
  for (Way way : {OnBackground, OnValidate, DirectlyOnValidate, DirectlyOnAnIdleBackground}) {
    SCOPED_TRACE(way);
    const int cursors = ZelHostDialog::DefinedCursorCount();
    auto* background = new BG("Background");
    auto* validate = new ZelAsmCmdValidationAgent("Validate");
    ZelOmxSR<AgentTestCommand> cmd(new AgentTestCommand("Cmd"));
    ZelOmxSR<AgentTestCommand> idle(new AgentTestCommand("Idle"));
    const int state = cmd->AddState("Waiting");
    cmd->AddTransition(state, validate, 0);
    if (way == DirectlyOnAnIdleBackground)
      idle->AddAgent(idle->AddState("Waiting"), background);
    else
      cmd->AddAgent(state, background);
    ZelBaseUnknown_WR watchBackground(background), watchValidate(validate);
    ZelAsmAgentDispatcherSingleton* dispatcher = nullptr;
    ZelAsmAgentDispatcherSingleton::GetInstance(dispatcher);
    ZelBaseUnknown_WR watchDispatcher(dispatcher);
    dispatcher->Release();
    int ended = 0;
    cmd->onTransition = [&](ZelDialogAgent*, int, int to) {
      ended += to == 0;
      background->Release();
      validate->Release();
    };
    ZelHostDialog::Run(cmd.Get());
    if (way == DirectlyOnAnIdleBackground || way == DirectlyOnValidate) {
      ZelDialogAgent* on = way == DirectlyOnValidate ? static_cast<ZelDialogAgent*>(validate) : background;
      ZelCommand* from = way == DirectlyOnValidate ? cmd.Get() : idle.Get();
      Analyse<ZelActivate>(on, from);
      Analyse<ZelEndManipulate>(on, from);
    } else {
      const char* on = way == OnBackground ? "Background" : "Validate";
      ZelHostDialog::Press(cmd.Get(), on, 0, 10, 10);
      ZelHostDialog::Release(cmd.Get(), on, 10, 10);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(watchBackground.IsAlive());
    EXPECT_FALSE(watchValidate.IsAlive());
    EXPECT_FALSE(watchDispatcher.IsAlive());
    EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), cursors);
    EXPECT_EQ(cmd->GetDefaultCursor(), 0u);
  }
}

}  // namespace
