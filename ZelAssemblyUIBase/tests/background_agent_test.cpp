// What the 3D background agent records of the mouse, played through the
// dialog engine's drivers.
#include <functional>
#include <vector>

#include "ZelAsm3DBackgroundAgent.h"
#include "ZelAsmCmdValidationAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostTesting.h"
#include "agent_test_support.h"

namespace {

using BG = ZelAsm3DBackgroundAgent;

// The agent fills a reference parameter; returning the bits as an int lets the tests compare them
// with OR-ed enumerators and store them in a vector.
int Bits(BG* agent) {
  BG::ZelBGInteraction bits;
  agent->GetCurrentInteraction(bits);
  return bits;
}

// A running command whose one state waits on the agent without a
// transition: what the agent records stays until the test reads it.
struct Waiting {
  ZelOmxSR<AgentTestCommand> cmd{new AgentTestCommand("Cmd")};
  ZelOmxSR<BG> background{new BG("Background")};
  // With a transition, the state leads back to itself, so a valuation takes the command out of the
  // state and into it again. Without one, the command stays put and the bits add up until they are
  // read.
  explicit Waiting(bool withTransition = false) {
    const int state = cmd->AddState("Waiting");
    if (withTransition)
      cmd->AddTransition(state, background.Get(), state);
    else
      cmd->AddAgent(state, background.Get());
    ZelHostDialog::Run(cmd.Get());
  }
  // The command is stopped in the destructor body, while both members still exist; they are
  // destroyed after it, background first.
  ~Waiting() { ZelHostDialog::Stop(cmd.Get()); }
};

// Every case plays on a new command and agent, so nothing carries over. In the hover case the two
// moves and the leave expect three valuations: the first move counts as the preactivation, the
// second as BGMove. In the drag case the bits and the two valuations are those of a plain click,
// so the move between press and release adds neither.
TEST(BackgroundAgentTest, EachMouseNotificationSetsItsBitAndValuesTheAgent) {
  struct Case {
    const char* what;
    std::function<void(ZelStateCommand*)> play;
    int bits;
    int valuations;
  } cases[] = {
      {"press and release: a click",
       [](ZelStateCommand* c) {
         ZelHostDialog::Press(c, "Background", ZelMouseEvent::ControlKey, 10, 20);
         ZelHostDialog::Release(c, "Background", 10, 20);
       },
       BG::BGNone | BG::BGActivate | BG::BGEndManipulate | BG::BGClick, 2},
      {"release alone: no click", [](ZelStateCommand* c) { ZelHostDialog::Release(c, "Background", 10, 20); },
       BG::BGNone | BG::BGEndManipulate, 1},
      {"a drag between press and release records nothing of its own",
       [](ZelStateCommand* c) {
         ZelHostDialog::Press(c, "Background", 0, 10, 20);
         ZelHostDialog::Move(c, "Background", 30, 40);
         ZelHostDialog::Release(c, "Background", 30, 40);
       },
       BG::BGNone | BG::BGActivate | BG::BGEndManipulate | BG::BGClick, 2},
      {"hover, move, leave",
       [](ZelStateCommand* c) {
         ZelHostDialog::Move(c, "Background", 1, 1);
         ZelHostDialog::Move(c, "Background", 2, 2);
         ZelHostDialog::Leave(c);
       },
       BG::BGNone | BG::BGPreactivate | BG::BGMove | BG::BGEndPreactivate, 3},
      {"a key", [](ZelStateCommand* c) { ZelHostDialog::Key(c, "Background", ZelKeybdEvent::EnterKey); }, BG::BGNone,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Waiting w;
    EXPECT_EQ(Bits(w.background.Get()), BG::BGNone);
    c.play(w.cmd.Get());
    EXPECT_EQ(Bits(w.background.Get()), c.bits);
    EXPECT_EQ(w.background->GetValuationCount(), c.valuations);
  }
}

// A release leaves the keys as they are, and a new press replaces them instead of adding to them:
// Shift and Alt followed by Control reads as Control alone.
TEST(BackgroundAgentTest, TheKeysAreThoseOfTheLastPress) {
  Waiting w;
  EXPECT_EQ(w.background->GetKeys(), 0);
  ZelHostDialog::Press(w.cmd.Get(), "Background", ZelMouseEvent::ShiftKey | ZelMouseEvent::AltKey, 5, 5);
  ZelHostDialog::Release(w.cmd.Get(), "Background", 5, 5);
  EXPECT_EQ(w.background->GetKeys(), ZelMouseEvent::ShiftKey | ZelMouseEvent::AltKey);
  ZelHostDialog::Press(w.cmd.Get(), "Background", ZelMouseEvent::ControlKey, 5, 5);
  EXPECT_EQ(w.background->GetKeys(), ZelMouseEvent::ControlKey);
  ZelHostDialog::Release(w.cmd.Get(), "Background", 5, 5);
}

TEST(BackgroundAgentTest, APressSurvivesTheAcquisitionItsValuationStarts) {
  // Each valuation takes the transition back to the same state: the
  // command reads the bits, then the agent is acquired again.
  Waiting w(true);
  std::vector<int> seen;
  // The bits have to be read inside the transition, since the acquisition that follows sets them
  // back to BGNone before Press returns.
  w.cmd->onTransition = [&](ZelDialogAgent*, int, int) { seen.push_back(Bits(w.background.Get())); };
  ZelHostDialog::Press(w.cmd.Get(), "Background", ZelMouseEvent::ShiftKey, 5, 5);
  EXPECT_EQ(Bits(w.background.Get()), BG::BGNone);  // acquired again
  ZelHostDialog::Release(w.cmd.Get(), "Background", 5, 5);
  // The release still yields BGClick although BGActivate was cleared in between, so the press has
  // to be remembered apart from the bits.
  EXPECT_EQ(seen, (std::vector<int>{BG::BGNone | BG::BGActivate, BG::BGNone | BG::BGEndManipulate | BG::BGClick}));
  EXPECT_EQ(w.background->GetKeys(), ZelMouseEvent::ShiftKey);  // kept through the acquisitions
}

TEST(BackgroundAgentTest, ANotificationItDoesNotRecordIsStillPassedOn) {
  // Enter means nothing to the background agent, but the validation agent
  // beside it hears it through the dispatcher and is valued.
  ZelOmxSR<AgentTestCommand> cmd(new AgentTestCommand("Cmd"));
  ZelOmxSR<BG> background(new BG("Background"));
  ZelOmxSR<ZelAsmCmdValidationAgent> validate(new ZelAsmCmdValidationAgent("Validate"));
  const int state = cmd->AddState("Waiting");
  cmd->AddAgent(state, background.Get());
  cmd->AddAgent(state, validate.Get());
  ZelHostDialog::Run(cmd.Get());
  ASSERT_TRUE(ZelHostDialog::Key(cmd.Get(), "Background", ZelKeybdEvent::EnterKey));
  EXPECT_EQ(Bits(background.Get()), BG::BGNone);
  EXPECT_EQ(background->GetValuationCount(), 0);
  EXPECT_EQ(validate->GetValuationCount(), 1);
  ZelHostDialog::Stop(cmd.Get());
}

TEST(BackgroundAgentTest, ANullCommandOrNotificationIsReportedAndAnsweredAsTheDialogAgentDoes) {
  ZelOmxSR<AgentTestCommand> cmd(new AgentTestCommand("Cmd"));
  ZelOmxSR<BG> background(new BG("Background"));
  ZelOmxSR<ZelNotification> press(new ZelActivate);
  ZelHostReportWatch watch;
  // The method is called directly, with no running command, and each call has one null argument
  // and one valid one. The two reports are therefore one per call, and the bits and the count must
  // stay as they were.
  EXPECT_EQ(background->AnalyseNotification(nullptr, press.Get()), ZelNotifTransmitToFather);
  EXPECT_EQ(background->AnalyseNotification(cmd.Get(), nullptr), ZelNotifTransmitToFather);
  EXPECT_EQ(watch.Reports(), 2u);
  EXPECT_EQ(Bits(background.Get()), BG::BGNone);
  EXPECT_EQ(background->GetValuationCount(), 0);
}

}  // namespace
