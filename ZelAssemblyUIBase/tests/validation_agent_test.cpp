// When the command validation agent is valued, and which cursor its command
// shows meanwhile.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ZelAsmCmdValidationAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostPixelImage.h"
#include "ZelHostTesting.h"
#include "agent_test_support.h"

namespace {

// Whether the cursor is drawn from the image file of that name, its point the
// top-left pixel.
bool DrawnFrom(unsigned int cursor, const char* imageName) {
  // Starts at -1 so that an unwritten hot spot is not mistaken for 0, the top-left pixel.
  int hotSpot = -1;
  ZelPixelImage* shown = ZelHostDialog::CursorImage(cursor, &hotSpot);
  ZelOmxSR<ZelPixelImage> file(ZelPixelImage::CreateFromFile(ZelGetImagePathName(imageName), 1, 0));
  // The order matters: null images are ruled out first, then differing sizes, so the comparison
  // stays inside both buffers. It covers four bytes a pixel; 32 by 32 pixels would be 4096 bytes.
  return shown && file && hotSpot == 0 && shown->GetWidth() == file->GetWidth() &&
         shown->GetHeight() == file->GetHeight() &&
         std::memcmp(shown->GetPixels(), file->GetPixels(), 4ul * shown->GetWidth() * shown->GetHeight()) == 0;
}

// The command's cursor by what it shows: "own" (the command's own default),
// "validate", "pressed" or "other".
std::string Cursor(ZelStateCommand* cmd) {
  const unsigned int cursor = cmd->GetDefaultCursor();
  if (cursor == 0) return "own";
  if (DrawnFrom(cursor, "I_ZelAsm_Mouse_Validate.png")) return "validate";
  if (DrawnFrom(cursor, "I_ZelAsm_Mouse_ValidatePressed.png")) return "pressed";
  return "other";
}

// A running command of one state waiting on the agent, without a transition.
struct Editing {
  // Members are destroyed in reverse order, so the reference to the agent is dropped while the
  // command still exists.
  ZelOmxSR<AgentTestCommand> cmd{new AgentTestCommand("Cmd")};
  ZelOmxSR<ZelAsmCmdValidationAgent> validate{new ZelAsmCmdValidationAgent("Validate")};
  Editing() {
    cmd->AddAgent(cmd->AddState("Editing"), validate.Get());
    ZelHostDialog::Run(cmd.Get());
  }
  // Stops the command before either member is released. A test may have reset the agent by then,
  // so this uses the command alone.
  ~Editing() { ZelHostDialog::Stop(cmd.Get()); }
};

TEST(ValidationAgentTest, AClickOrEnterValuesTheAgentAndTheCursorFollowsTheMouse) {
  using Step = std::function<void(ZelStateCommand*)>;
  // The steps take the command as a parameter because the table is built before any command
  // exists.
  const Step hover = [](ZelStateCommand* c) { ZelHostDialog::Move(c, "Validate", 10, 10); };
  const Step press = [](ZelStateCommand* c) { ZelHostDialog::Press(c, "Validate", 0, 10, 10); };
  // Moves to another point while the button may be down. After a press this takes the pressed
  // cursor away and the following release is not valued; that release brings the validate cursor
  // back.
  const Step drag = [](ZelStateCommand* c) { ZelHostDialog::Move(c, "Validate", 40, 40); };
  const Step release = [](ZelStateCommand* c) { ZelHostDialog::Release(c, "Validate", 40, 40); };
  const Step leave = [](ZelStateCommand* c) { ZelHostDialog::Leave(c); };
  const Step enter = [](ZelStateCommand* c) { ZelHostDialog::Key(c, "Validate", ZelKeybdEvent::EnterKey); };
  const Step escape = [](ZelStateCommand* c) { ZelHostDialog::Key(c, "Validate", ZelKeybdEvent::EscapeKey); };
  // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a table of cases, its fields in reading order
  struct Case {
    const char* what;
    // Passed to SetValidationByEnterPressState: with 1 the Enter key values the agent, with 0 it
    // does not.
    unsigned char enterState;
    std::vector<Step> steps;
    std::vector<std::string> cursors;  // after each step
    int valuations;
  } cases[] = {
      {"hover, move, leave", 1, {hover, hover, leave}, {"validate", "validate", "own"}, 0},
      {"press and release: valued once", 1, {hover, press, release}, {"validate", "pressed", "pressed"}, 1},
      {"press, drag, release: not valued", 1, {press, drag, release}, {"pressed", "own", "validate"}, 0},
      {"release without a press", 1, {release}, {"validate"}, 0},
      {"Enter", 1, {enter}, {"own"}, 1},
      {"Enter when it does not validate", 0, {enter}, {"own"}, 0},
      {"another key", 1, {escape}, {"own"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new command and agent for each row, so the valuation count starts afresh and no cursor is
    // carried over.
    Editing e;
    e.validate->SetValidationByEnterPressState(c.enterState);
    EXPECT_EQ(e.validate->GetValidationByEnterPressState(), c.enterState);
    std::vector<std::string> cursors;
    for (const Step& step : c.steps) {
      step(e.cmd.Get());
      // Read after each step and not just at the end, so a wrong cursor in between is caught.
      // Press and release, for instance, must still show "pressed" after the release.
      cursors.push_back(Cursor(e.cmd.Get()));
    }
    EXPECT_EQ(cursors, c.cursors);
    EXPECT_EQ(e.validate->GetValuationCount(), c.valuations);
  }
}

TEST(ValidationAgentTest, TheValidateCursorIsSetOnceWhileItIsShown) {
  Editing e;
  ZelHostDialog::Move(e.cmd.Get(), "Validate", 1, 1);  // ZelPreactivate
  ZelHostDialog::Move(e.cmd.Get(), "Validate", 2, 2);  // ZelMove
  ZelHostDialog::Release(e.cmd.Get(), "Validate", 2, 2);
  const ZelHostCursorCalls calls = ZelHostDialog::CursorCalls(e.cmd.Get());
  // Three notifications reach the agent and each would leave the validate cursor shown, but it is
  // set on the first and not repeated.
  EXPECT_EQ(calls.sets, 1);
  EXPECT_EQ(calls.changes, 1);
  EXPECT_EQ(Cursor(e.cmd.Get()), "validate");
}

// The agent is not added to a state here, so the notifications are handed to it directly.
// Preactivate, activate and end of manipulation in that order make up one click.
TEST(ValidationAgentTest, WithoutACommandAClickIsValuedAndNoCursorTouched) {
  ZelOmxSR<ZelAsmCmdValidationAgent> validate(new ZelAsmCmdValidationAgent("Validate"));
  ZelOmxSR<AgentTestCommand> cmd(new AgentTestCommand("Cmd"));
  // The casts give the list one common element type, which the loop needs to deduce it.
  for (ZelNotification* n :
       {static_cast<ZelNotification*>(new ZelPreactivate), static_cast<ZelNotification*>(new ZelActivate),
        static_cast<ZelNotification*>(new ZelEndManipulate)}) {
    validate->AnalyseNotification(cmd.Get(), n);
    // Gives back the reference that came with new.
    n->Release();
  }
  EXPECT_EQ(validate->GetValuationCount(), 1);
  const ZelHostCursorCalls calls = ZelHostDialog::CursorCalls(cmd.Get());
  // The counts cannot be negative, so a sum of 0 means that none of the three calls was made.
  EXPECT_EQ(calls.gets + calls.sets + calls.resets, 0);
}

TEST(ValidationAgentTest, ItsCursorsAreFreedWithItAndTheCommandIsNotLeftOnOne) {
  // Counted before the agent exists, so the difference of 2 is what the agent defines: its
  // validate and its pressed cursor.
  const int defined = ZelHostDialog::DefinedCursorCount();
  Editing e;
  EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), defined + 2);
  ZelHostDialog::Press(e.cmd.Get(), "Validate", 0, 10, 10);
  ZelHostDialog::Release(e.cmd.Get(), "Validate", 10, 10);
  ASSERT_EQ(Cursor(e.cmd.Get()), "pressed");  // a valued click leaves it shown
  // The count can return to its old value only if this was the last reference, so the test also
  // shows that the command does not keep the agent alive.
  e.validate.Reset();
  EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), defined);
  // Back to no cursor, since the command would otherwise hold the identifier of one just freed.
  EXPECT_EQ(e.cmd->GetDefaultCursor(), 0u);
}

// The counterpart of the test above: the agent may take back its own cursors but must not reset
// one that somebody else set.
TEST(ValidationAgentTest, DestroyedWhileTheCommandShowsAnotherCursorItLeavesThatOne) {
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(8, 8));
  const unsigned int other = ZelDlgDefCur(8, 1, image.Get());
  {
    // The inner block ends the command before the cursor it shows is freed.
    Editing e;
    e.cmd->SetDefaultCursor(other);
    e.validate.Reset();
    EXPECT_EQ(e.cmd->GetDefaultCursor(), other);
  }
  ZelDialog::FreeCursor(other);
}

TEST(ValidationAgentTest, WithoutItsImagesItDefinesNoCursorAndLeavesTheCommandsAlone) {
  struct SearchPathBack {
    // Declared first and so destroyed last, this restores the search path for the following tests
    // on every way out.
    ~SearchPathBack() { ZelHostResources::UseDefaultSearchPath(); }
  } back;
  // Must come before the agent is made, because its cursors are already defined once it is
  // constructed.
  ZelHostResources::SetSearchPath("");
  // Taken before the test defines its own cursor, which is why one more is expected below.
  const int defined = ZelHostDialog::DefinedCursorCount();
  ZelOmxSR<ZelPixelImage> image(new ZelPixelImage(8, 8));
  const unsigned int other = ZelDlgDefCur(8, 1, image.Get());
  {
    Editing e;
    EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), defined + 1);  // the test's own only
    e.cmd->SetDefaultCursor(other);
    ZelHostDialog::Move(e.cmd.Get(), "Validate", 1, 1);
    ZelHostDialog::Press(e.cmd.Get(), "Validate", 0, 1, 1);
    ZelHostDialog::Release(e.cmd.Get(), "Validate", 1, 1);
    EXPECT_EQ(e.cmd->GetDefaultCursor(), other);
    EXPECT_EQ(ZelHostDialog::CursorCalls(e.cmd.Get()).sets, 1);  // the test's
    // The click is still valued: missing images cost the agent its cursors, not its function.
    EXPECT_EQ(e.validate->GetValuationCount(), 1);
  }
  EXPECT_EQ(ZelDialog::FreeCursor(other), S_OK);  // not freed by the agent
}

}  // namespace
