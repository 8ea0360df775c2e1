// Valuations of dialog agents and what the state command makes of them:
// transitions, re-acquisition, valuations made from outside a delivery or
// during a transition, and agents or commands that go while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostDialogDrivers.h"
#include "dialog_test_support.h"

namespace {

using Log = std::vector<std::string>;

// A click values Pick (state 1 -> 2), Enter values Confirm (2 -> 1).
struct ClickThenConfirm {
  Log log;
  ZelOmxSR<TestStateCommand> cmd{new TestStateCommand(log)};
  ZelOmxSR<TestDialogAgent> pick{new TestDialogAgent("Pick", log)};
  ZelOmxSR<TestDialogAgent> confirm{new TestDialogAgent("Confirm", log)};
  int picking = 0, confirming = 0;
  ClickThenConfirm() {
    picking = cmd->AddState("Picking");
    confirming = cmd->AddState("Confirming");
    cmd->AddTransition(picking, pick.Get(), confirming);
    cmd->AddTransition(confirming, confirm.Get(), picking);
    pick->onNotification = [this](ZelCommand*, ZelNotification* n) {
      if (n->IsAKindOf(ZelEndManipulate::ClassName())) pick->Accept(n, 7);
    };
    confirm->onNotification = [this](ZelCommand*, ZelNotification* n) {
      auto* key = ZelSysDynamicCast(ZelKeybdEvent, n);
      if (key && key->GetKeyCode() == ZelKeybdEvent::EnterKey) confirm->Accept();
    };
  }
  void Click() {
    ZelHostDialog::Press(cmd.Get(), "Pick", 0, 1, 1);
    ZelHostDialog::Release(cmd.Get(), "Pick", 1, 1);
  }
  const Log& Journal() { return ZelHostDialog::Journal(cmd.Get()); }
};

TEST(DialogValuationTest, AValuationRunsTheActionThenAcquiresTheNextState) {
  ClickThenConfirm w;
  ASSERT_TRUE(ZelHostDialog::Run(w.cmd.Get()));
  EXPECT_EQ(w.pick->GetAcquisitionCount(), 1);
  EXPECT_EQ(w.confirm->GetAcquisitionCount(), 0);

  // The action still sees what the agent accepted.
  int seenOutput = -1, seenInfo = -1;
  bool seenObject = false;
  w.cmd->onTransition = [&](ZelDialogAgent* agent, int, int) {
    seenOutput = agent->IsOutputSet();
    seenInfo = agent->GetAcceptedInfo();
    seenObject = agent->GetAcceptedObject() != nullptr;
  };
  w.Click();
  EXPECT_EQ(w.cmd->GetCurrentState(), w.confirming);
  EXPECT_EQ(w.cmd->GetActivatedAgent(), w.pick.Get());
  EXPECT_EQ(seenOutput, 1);
  EXPECT_EQ(seenInfo, 7);
  EXPECT_TRUE(seenObject);
  EXPECT_EQ(w.pick->GetValuationCount(), 1);
  EXPECT_EQ(w.confirm->GetAcquisitionCount(), 1);
  EXPECT_EQ(w.Journal(), (Log{"acquire Pick", "ZelActivate > Pick", "ZelEndManipulate > Pick", "valued Pick: 1 > 2",
                              "acquire Confirm"}));

  // Back to the first state: Pick is acquired again and has forgotten.
  w.cmd->onTransition = nullptr;
  ZelHostDialog::ClearJournal(w.cmd.Get());
  EXPECT_TRUE(ZelHostDialog::Key(w.cmd.Get(), "Confirm", ZelKeybdEvent::EnterKey));
  EXPECT_EQ(w.cmd->GetCurrentState(), w.picking);
  EXPECT_EQ(w.cmd->GetActivatedAgent(), w.confirm.Get());
  EXPECT_EQ(w.pick->GetAcquisitionCount(), 2);
  EXPECT_EQ(w.pick->IsOutputSet(), 0);
  EXPECT_EQ(w.pick->GetAcceptedObject(), nullptr);
  EXPECT_EQ(w.Journal(), (Log{"ZelKeybdEvent > Confirm", "valued Confirm: 2 > 1", "acquire Pick"}));
}

TEST(DialogValuationTest, ATransitionBackToItsStateAcquiresTheAgentAgain) {
  Log log;
  ZelOmxSR<TestStateCommand> cmd(new TestStateCommand(log));
  ZelOmxSR<TestDialogAgent> agent(new TestDialogAgent("Again", log));
  const int only = cmd->AddState("Only");
  cmd->AddTransition(only, agent.Get(), only);
  ZelHostDialog::Run(cmd.Get());
  log.clear();
  agent->onAcquisition = [&] { log.push_back("acquired"); };
  agent->Accept();
  agent->Accept();
  EXPECT_EQ(log, (Log{"action Again 1>1", "acquired", "action Again 1>1", "acquired"}));
  EXPECT_EQ(agent->GetValuationCount(), 2);
  EXPECT_EQ(agent->GetAcquisitionCount(), 3);
  EXPECT_EQ(agent->IsOutputSet(), 0);
}

TEST(DialogValuationTest, AValuationOutsideTheCurrentStateChangesNothing) {
  ClickThenConfirm w;
  ZelHostDialog::Run(w.cmd.Get());
  w.confirm->Accept();  // waited on by the second state only
  EXPECT_EQ(w.cmd->GetCurrentState(), w.picking);
  EXPECT_EQ(w.confirm->GetValuationCount(), 1);
  EXPECT_EQ(w.confirm->IsOutputSet(), 1);
  EXPECT_EQ(w.cmd->GetActivatedAgent(), nullptr);
  EXPECT_EQ(w.Journal().back(), "valued Confirm");
  // A command that does not run takes no transition either.
  ZelHostDialog::Stop(w.cmd.Get());
  w.pick->Accept();
  EXPECT_EQ(w.cmd->GetCurrentState(), 0);
  EXPECT_EQ(w.log, Log{});
}

// A publisher's event, heard by an agent that values itself from the
// callback, as the level selector's agents do: the command moves before the
// dispatch goes on to the next subscriber.
class ValuingSubscriber : public ZelEventSubscriber {
 public:
  ValuingSubscriber(ZelDialogAgent* agent, Log& log) : _agent(agent), _log(log) {}
  void OnEvent(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    _log.push_back("callback");
    if (_agent) _agent->Accept(nullptr, 0);
  }

 protected:
  ~ValuingSubscriber() override = default;

 private:
  ZelDialogAgent* _agent;
  Log& _log;
};

TEST(DialogValuationTest, AcceptFromACallbackOfAnotherDispatchTakesTheTransitionAtOnce) {
  ClickThenConfirm w;
  ZelHostDialog::Run(w.cmd.Get());
  ZelOmxSR<ZelEventSubscriber> publisher(new ZelEventSubscriber);
  ZelOmxSR<ValuingSubscriber> valuing(new ValuingSubscriber(w.pick.Get(), w.log));
  ZelOmxSR<ValuingSubscriber> after(new ValuingSubscriber(nullptr, w.log));
  const char* const event = "DialogValuationTestLEVELEvt";
  ASSERT_NE(valuing->AddCallback(publisher.Get(), event, &ValuingSubscriber::OnEvent, nullptr), 0);
  ASSERT_NE(after->AddCallback(publisher.Get(), event, &ValuingSubscriber::OnEvent, nullptr), 0);
  int stateSeenAfter = -1;
  w.cmd->onTransition = [&](ZelDialogAgent*, int, int) {
    w.log.push_back("state " + std::to_string(w.cmd->GetCurrentState()));
  };
  w.confirm->onAcquisition = [&] { stateSeenAfter = w.cmd->GetCurrentState(); };

  ZelOmxSR<ZelNotification> notification(new ZelNotification);
  GetDefaultCallbackManager(publisher.Get())->DispatchCallbacks(event, notification.Get(), publisher.Get());
  EXPECT_EQ(w.log, (Log{"callback", "action Pick 1>2", "state 1", "callback"}));
  EXPECT_EQ(stateSeenAfter, w.confirming);
  EXPECT_EQ(w.cmd->GetCurrentState(), w.confirming);
  EXPECT_EQ(w.pick->GetValuationCount(), 1);
}

// An agent that is valued as soon as it is acquired: its valuation waits
// until the state it is acquired for has been entered, then moves on.
TEST(DialogValuationTest, AValuationDuringATransitionIsTakenAfterIt) {
  Log log;
  ZelOmxSR<TestStateCommand> cmd(new TestStateCommand(log));
  ZelOmxSR<TestDialogAgent> first(new TestDialogAgent("First", log));
  ZelOmxSR<TestDialogAgent> eager(new TestDialogAgent("Eager", log));
  ZelOmxSR<TestDialogAgent> witness(new TestDialogAgent("Witness", log));
  ZelOmxSR<TestDialogAgent> last(new TestDialogAgent("Last", log));
  const int one = cmd->AddState("One"), two = cmd->AddState("Two"), three = cmd->AddState("Three");
  cmd->AddTransition(one, first.Get(), two);
  cmd->AddTransition(two, eager.Get(), three);
  cmd->AddAgent(two, witness.Get());
  cmd->AddAgent(three, last.Get());
  eager->onAcquisition = [&] { eager->Accept(); };
  ZelHostDialog::Run(cmd.Get());
  first->Accept();
  EXPECT_EQ(cmd->GetCurrentState(), three);
  EXPECT_EQ(ZelHostDialog::Journal(cmd.Get()), (Log{"acquire First", "valued First: 1 > 2", "acquire Eager",
                                                    "acquire Witness", "valued Eager: 2 > 3", "acquire Last"}));
  EXPECT_EQ(log, (Log{"action First 1>2", "action Eager 2>3"}));
}

// The same when the command starts: the initial state is entered whole
// before the eager agent's valuation moves the command.
TEST(DialogValuationTest, AValuationDuringTheFirstAcquisitionIsTakenOnceTheStateIsEntered) {
  Log log;
  ZelOmxSR<TestStateCommand> cmd(new TestStateCommand(log));
  ZelOmxSR<TestDialogAgent> eager(new TestDialogAgent("Eager", log));
  ZelOmxSR<TestDialogAgent> witness(new TestDialogAgent("Witness", log));
  const int one = cmd->AddState("One"), two = cmd->AddState("Two");
  cmd->AddTransition(one, eager.Get(), two);
  cmd->AddAgent(one, witness.Get());
  eager->onAcquisition = [&] {
    if (eager->GetAcquisitionCount() == 1) eager->Accept();
  };
  ASSERT_TRUE(ZelHostDialog::Run(cmd.Get()));
  EXPECT_EQ(cmd->GetCurrentState(), two);
  EXPECT_EQ(ZelHostDialog::Journal(cmd.Get()), (Log{"acquire Eager", "acquire Witness", "valued Eager: 1 > 2"}));
}

TEST(DialogValuationTest, AnAgentDestroyedWhileItsCommandRunsHearsNothingMore) {
  ClickThenConfirm w;
  ZelHostDialog::Run(w.cmd.Get());
  ZelOmxSR<TestDialogAgent> other(new TestDialogAgent("Other", w.log));
  w.cmd->AddAgent(w.picking, other.Get());
  ZelHostDialog::Move(w.cmd.Get(), "Pick", 1, 1);
  ZelHostDialog::Press(w.cmd.Get(), "Pick", 0, 1, 1);
  w.log.clear();
  ZelHostDialog::ClearJournal(w.cmd.Get());

  // The pressed and hovered agent goes: its release, the end of its
  // hovering and the next acquisition of its state pass it by.
  w.pick.Reset();
  EXPECT_EQ(ZelHostDialog::Agent(w.cmd.Get(), "Pick"), nullptr);
  EXPECT_FALSE(ZelHostDialog::Release(w.cmd.Get(), "Pick", 1, 1));
  EXPECT_TRUE(ZelHostDialog::Move(w.cmd.Get(), "Other", 2, 2));
  w.cmd->AddTransition(w.picking, other.Get(), w.picking);
  other->Accept();
  EXPECT_EQ(w.log, (Log{"Other ZelPreactivate keys=0 at 2,2", "action Other 1>1"}));
  EXPECT_EQ(ZelHostDialog::Journal(w.cmd.Get()),
            (Log{"ZelPreactivate > Other", "valued Other: 1 > 1", "acquire Other"}));
}

TEST(DialogValuationTest, AnAgentMayEndItselfOrItsCommandWhileItIsCalled) {
  Log log;
  auto* cmd = new TestStateCommand(log);
  auto* agent = new TestDialogAgent("Ending", log);
  ZelOmxSR<ZelSysWeakRef> cmdWeak(cmd->GetComponentWeakRef()), agentWeak(agent->GetComponentWeakRef());
  const int only = cmd->AddState("Only");
  cmd->AddTransition(only, agent, 0);
  ZelHostDialog::Run(cmd);
  // The press: the agent drops its own last reference, then values itself;
  // the action drops the command's. Both live until the calls return.
  agent->onNotification = [&](ZelCommand*, ZelNotification*) {
    agent->Release();
    agent->Accept();
    log.push_back(agent->IsOutputSet() ? "still whole" : "?");
  };
  cmd->onTransition = [&](ZelDialogAgent*, int, int to) {
    cmd->Release();
    log.push_back("ends at " + std::to_string(to));
  };
  EXPECT_TRUE(ZelHostDialog::Press(cmd, "Ending", 0, 0, 0));
  EXPECT_EQ(log, (Log{"Ending ZelActivate keys=0 at 0,0", "action Ending 1>0", "ends at 0", "still whole"}));
  ZelOmxSR<ZelBaseUnknown> cmdAlive(cmdWeak->GetComponent()), agentAlive(agentWeak->GetComponent());
  EXPECT_FALSE(cmdAlive);
  EXPECT_FALSE(agentAlive);
}

}  // namespace
