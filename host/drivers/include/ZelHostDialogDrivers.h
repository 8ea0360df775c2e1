// Drivers of the dialog engine: what the application and the user do with a
// state command, for tests, examples and the sandbox. Library code never
// calls these.
//
//   ZelHostDialog::Run(cmd);                              // enters the initial state
//   ZelHostDialog::Move(cmd, "Validate", 10, 20);         // ZelPreactivate to it
//   ZelHostDialog::Press(cmd, "Validate", ZelMouseEvent::ControlKey, 10, 20);  // ZelActivate
//   ZelHostDialog::Release(cmd, "Validate", 10, 20);      // ZelEndManipulate
//   ZelHostDialog::Key(cmd, "Validate", ZelKeybdEvent::EnterKey);
//   ZelHostDialog::Pick(cmd, "Pick", path, ZelPathElementAgent::AddModifier);
//   ZelHostDialog::Journal(cmd);  // {"ZelPreactivate > Validate", ..., "valued Validate: 1 > 0", ...}
//
// Agents are named by their command name (ZelCommand::GetName) among the
// live agents of the command's states; a name that finds no activated agent
// delivers nothing and the call returns false. The notification sequence is
// the engine's (ZelHostDialog.h): the pointer and the held button are the
// command's own, so two commands do not share them.
//
// A driver call keeps the command alive for its duration.
#pragma once

#include <string>
#include <vector>

#include "ZelHostDialog.h"

// The cursor calls of one command since it was made.
struct ZelHostCursorCalls {
  int gets = 0;     // GetDefaultCursor
  int sets = 0;     // SetDefaultCursor
  int resets = 0;   // ResetDefaultCursor
  int changes = 0;  // sets and resets that changed the cursor shown
};

class ZelHostDialog {
 public:
  // Starts cmd in its initial state, acquiring its agents. False for a null
  // command, one without states, or one that runs already.
  static bool Run(ZelStateCommand* cmd);
  // Ends cmd (its agents are no longer activated). False when it did not run.
  static bool Stop(ZelStateCommand* cmd);

  // The pointer moves to x, y over the named agent (null: over none of the
  // command's agents). Without a held button: ZelEndPreactivate to the agent
  // it leaves, then ZelPreactivate to the one it comes over, or ZelMove when
  // it stays over the same; with a held button: ZelManipulate to the agent
  // that had the press. True when a notification was delivered.
  static bool Move(ZelStateCommand* cmd, const char* agent, int x, int y);
  // The pointer leaves every agent (Move with no agent).
  static bool Leave(ZelStateCommand* cmd);
  // A button press on the named agent with keyState (ZelMouseEvent::KeyState
  // bits): ZelActivate. False also while a button is held already.
  static bool Press(ZelStateCommand* cmd, const char* agent, int keyState, int x, int y);
  // The release: ZelEndManipulate to the agent that had the press, or, when
  // no button was held, to the named agent.
  static bool Release(ZelStateCommand* cmd, const char* agent, int x, int y);
  // A key press: ZelKeybdEvent with keyCode to the named agent.
  static bool Key(ZelStateCommand* cmd, const char* agent, int keyCode);
  // A pick of path with the modifier keys, as the host's selection gives it to
  // a path element agent: ProcessPath, then, when it gives a path, SetValue
  // and SetValuation. True when the agent was valued.
  static bool Pick(ZelStateCommand* cmd, const char* agent, ZelPathElement* path, int modifier);

  // The named live agent of any of cmd's states, or null. No reference added.
  static ZelDialogAgent* Agent(ZelStateCommand* cmd, const char* agent);
  // The cursor cmd shows: its default cursor while that is defined, else 0
  // (the host's own pointer). Not counted as a GetDefaultCursor call.
  static unsigned int ShownCursor(ZelStateCommand* cmd);
  static ZelHostCursorCalls CursorCalls(ZelStateCommand* cmd);
  // The image of a defined cursor (no reference added) and its hot spot, or
  // null and 0.
  static ZelPixelImage* CursorImage(unsigned int cursor, int* hotSpot = nullptr);
  static int DefinedCursorCount();

  // What the engine did for cmd, one line each, in order:
  //   "<notification class> > <agent>"      a delivery
  //   "valued <agent>"                      a valuation that took no transition
  //   "valued <agent>: <from> > <to>"       one that did (state numbers)
  //   "acquire <agent>"                     an acquisition on entering a state
  //   "cursor <id>"                         a change of the cursor shown
  static const std::vector<std::string>& Journal(ZelStateCommand* cmd);
  static void ClearJournal(ZelStateCommand* cmd);
};
