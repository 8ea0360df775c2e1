// An owner may release its interaction agent from the valuation that one of
// the agent's public calls raises, and a target its model events subscriber
// from the event the subscriber forwards: the call finishes on an object
// that is still whole, the object goes when the call returns, and nothing of
// it is called later.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZelAsm3DBackgroundAgent.h"
#include "ZelAsmCmdValidationAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostModelEvents.h"
#include "ZelHostTesting.h"
#include "ZelModelEventsSubscriber.h"
#include "agent_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using BG = ZelAsm3DBackgroundAgent;

enum class Kind { Background, Validate };

struct AgentCall {
  const char* name;
  Kind kind;
  void (*call)(ZelStateCommand*, ZelDialogAgent*);
  Lines raised;  // the valuations; the owner releases its agent at the first
};

std::string CallName(const ::testing::TestParamInfo<AgentCall>& info) { return info.param.name; }
void PrintTo(const AgentCall& row, std::ostream* out) { *out << row.name; }

const char* AgentName(Kind kind) { return kind == Kind::Background ? "Background" : "Validate"; }

const AgentCall kCalls[] = {
    // ---- the 3D background agent: each mouse notification values it.
    {"BackgroundPress",
     Kind::Background,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Press(c, "Background", 0, 5, 5); },
     {"Background"}},
    {"BackgroundRelease",
     Kind::Background,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Release(c, "Background", 5, 5); },
     {"Background"}},
    {"BackgroundMove",
     Kind::Background,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Move(c, "Background", 5, 5); },
     {"Background"}},
    {"BackgroundKey",
     Kind::Background,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Key(c, "Background", 65); },
     {}},
    {"BackgroundInitializeAcquisition",
     Kind::Background,
     [](ZelStateCommand*, ZelDialogAgent* a) { a->InitializeAcquisition(); },
     {}},
    {"BackgroundGetCurrentInteraction",
     Kind::Background,
     [](ZelStateCommand*, ZelDialogAgent* a) {
       BG::ZelBGInteraction seen;
       static_cast<BG*>(a)->GetCurrentInteraction(seen);
     },
     {}},
    {"BackgroundGetKeys",
     Kind::Background,
     [](ZelStateCommand*, ZelDialogAgent* a) { static_cast<BG*>(a)->GetKeys(); },
     {}},
    // ---- the command validation agent: a click or Enter values it.
    {"ValidateClick",
     Kind::Validate,
     [](ZelStateCommand* c, ZelDialogAgent*) {
       ZelHostDialog::Press(c, "Validate", 0, 5, 5);
       ZelHostDialog::Release(c, "Validate", 5, 5);
     },
     {"Validate"}},
    {"ValidateEnter",
     Kind::Validate,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Key(c, "Validate", ZelKeybdEvent::EnterKey); },
     {"Validate"}},
    {"ValidateMove",
     Kind::Validate,
     [](ZelStateCommand* c, ZelDialogAgent*) { ZelHostDialog::Move(c, "Validate", 5, 5); },
     {}},
    {"ValidateSetValidationByEnterPressState",
     Kind::Validate,
     [](ZelStateCommand*, ZelDialogAgent* a) {
       static_cast<ZelAsmCmdValidationAgent*>(a)->SetValidationByEnterPressState(0);
     },
     {}},
    {"ValidateGetValidationByEnterPressState",
     Kind::Validate,
     [](ZelStateCommand*, ZelDialogAgent* a) {
       static_cast<ZelAsmCmdValidationAgent*>(a)->GetValidationByEnterPressState();
     },
     {}},
};

class AgentReleasedDuringItsCallTest : public ::testing::TestWithParam<AgentCall> {
 protected:
  void SetUp() override {
    const AgentCall& row = GetParam();
    if (row.kind == Kind::Background)
      agent = new BG(AgentName(row.kind));
    else
      agent = new ZelAsmCmdValidationAgent(AgentName(row.kind));
    const int state = cmd->AddState("Waiting");
    cmd->AddTransition(state, agent, state);
    cmd->onTransition = [this](ZelDialogAgent* valued, int, int) {
      lines.push_back(valued->GetName().ConvertToChar());
      if (std::exchange(armed, false)) std::exchange(agent, nullptr)->Release();
    };
    ZelHostDialog::Run(cmd.Get());
  }
  void TearDown() override {
    ZelHostDialog::Stop(cmd.Get());
    if (agent) std::exchange(agent, nullptr)->Release();
    ZelHostApplication::ProcessPendingWork();
  }
  ZelOmxSR<AgentTestCommand> cmd{new AgentTestCommand("Cmd")};
  ZelDialogAgent* agent = nullptr;  // the owner's one reference; null once released
  bool armed = false;
  Lines lines;
};

TEST_P(AgentReleasedDuringItsCallTest, OwnerReleasingAtTheFirstValuationCausesNoCrashNoLeakAndNoLaterCall) {
  const AgentCall& row = GetParam();
  ZelBaseUnknown_WR weak(agent);
  armed = true;

  row.call(cmd.Get(), agent);
  ZelHostApplication::ProcessPendingWork();

  EXPECT_EQ(lines, row.raised);
  if (row.raised.empty()) {
    EXPECT_TRUE(weak.IsAlive());
    armed = false;
  } else {
    EXPECT_FALSE(weak.IsAlive());
    // The command goes on without it: nothing more is delivered to it.
    EXPECT_FALSE(ZelHostDialog::Move(cmd.Get(), AgentName(row.kind), 6, 6));
    EXPECT_EQ(lines, row.raised);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, AgentReleasedDuringItsCallTest, ::testing::ValuesIn(kCalls), CallName);

// A target of the subscriber, which releases the subscriber (its one
// reference) at the first event forwarded to it.
class ReleasingTarget : public ZelBaseUnknown {
 public:
  void OnEvent(ZelNotification&) {
    ++heard;
    if (subscriber) std::exchange(subscriber, nullptr)->Release();
  }
  ZelModelEventsSubscriber* subscriber = nullptr;
  int heard = 0;
};

struct SubscriberCall {
  const char* name;
  void (*call)(ZelModelEventsSubscriber*, ReleasingTarget*);
  int raised;  // the events forwarded; the target releases the subscriber at the first
};

std::string SubscriberCallName(const ::testing::TestParamInfo<SubscriberCall>& info) { return info.param.name; }
void PrintTo(const SubscriberCall& row, std::ostream* out) { *out << row.name; }

const SubscriberCall kSubscriberCalls[] = {
    {"Receive",
     [](ZelModelEventsSubscriber* s, ReleasingTarget*) {
       ZelOmxSR<ZelNotification> n(new ZelNotification);
       s->Receive(*n.Get());
     },
     1},
    {"SetCallback",
     [](ZelModelEventsSubscriber* s, ReleasingTarget* t) { s->SetCallback(t, &ReleasingTarget::OnEvent); }, 0},
};

class SubscriberReleasedDuringItsCallTest : public ::testing::TestWithParam<SubscriberCall> {};

TEST_P(SubscriberReleasedDuringItsCallTest, TargetReleasingAtTheFirstEventCausesNoCrashNoLeakAndNoLaterCall) {
  const SubscriberCall& row = GetParam();
  ZelOmxSR<ReleasingTarget> target(new ReleasingTarget);
  auto* subscriber = new ZelModelEventsSubscriber;  // the target's one reference
  subscriber->SetCallback(target.Get(), &ReleasingTarget::OnEvent);
  // A receiver connected to the subscriber: the event goes on to it first.
  ZelOmxSR<ZelModelEventsSubscriber> onward(new ZelModelEventsSubscriber);
  ASSERT_EQ(ZelIModelEvents_var(subscriber)->ConnectTo(onward.Get()), S_OK);
  target->subscriber = subscriber;
  ZelBaseUnknown_WR weak(subscriber);

  row.call(subscriber, target.Get());

  EXPECT_EQ(target->heard, row.raised);
  EXPECT_EQ(weak.IsAlive(), row.raised == 0);
  if (target->subscriber) std::exchange(target->subscriber, nullptr)->Release();
  EXPECT_FALSE(weak.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, SubscriberReleasedDuringItsCallTest, ::testing::ValuesIn(kSubscriberCalls),
                         SubscriberCallName);

}  // namespace
