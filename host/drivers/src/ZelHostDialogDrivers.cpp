/*
 * Plays a user's actions on a state command and reads back its cursor and journal. Actions name
 * their agent by text, which _FindAgent resolves on each call before the command's own handler
 * runs and decides the result. A null command is answered with false, zero, null or an empty
 * value.
 */
#include "ZelHostDialogDrivers.h"

#include "ZelHostDialogCursorTable.h"
#include "ZelHostPathElement.h"

bool ZelHostDialog::Run(ZelStateCommand* cmd) { return cmd && cmd->_Start(); }

// True means that a running command was told to stop; a second call returns false once IsRunning
// does.
bool ZelHostDialog::Stop(ZelStateCommand* cmd) {
  if (!cmd || !cmd->IsRunning()) return false;
  cmd->_Stop();
  return true;
}

ZelDialogAgent* ZelHostDialog::Agent(ZelStateCommand* cmd, const char* agent) {
  return cmd ? cmd->_FindAgent(agent) : nullptr;
}

bool ZelHostDialog::Move(ZelStateCommand* cmd, const char* agent, int x, int y) {
  return cmd && cmd->_Move(cmd->_FindAgent(agent), x, y);
}

// Shares _Move with Move: the null agent stands for the mouse being over none.
bool ZelHostDialog::Leave(ZelStateCommand* cmd) { return cmd && cmd->_Move(nullptr, 0, 0); }

bool ZelHostDialog::Press(ZelStateCommand* cmd, const char* agent, int keyState, int x, int y) {
  return cmd && cmd->_Press(cmd->_FindAgent(agent), keyState, x, y);
}

bool ZelHostDialog::Release(ZelStateCommand* cmd, const char* agent, int x, int y) {
  return cmd && cmd->_Release(cmd->_FindAgent(agent), x, y);
}

bool ZelHostDialog::Key(ZelStateCommand* cmd, const char* agent, int keyCode) {
  return cmd && cmd->_Key(cmd->_FindAgent(agent), keyCode);
}

// The cast hands _Pick a null agent when the named one is not a path element agent.
bool ZelHostDialog::Pick(ZelStateCommand* cmd, const char* agent, ZelPathElement* path, int modifier) {
  if (!cmd) return false;
  return cmd->_Pick(ZelSysDynamicCast(ZelPathElementAgent, cmd->_FindAgent(agent)), path, modifier);
}

unsigned int ZelHostDialog::ShownCursor(ZelStateCommand* cmd) {
  if (!cmd || !ZelHostCursorTable::Find(cmd->_cursor, nullptr)) return 0;
  return cmd->_cursor;
}

ZelHostCursorCalls ZelHostDialog::CursorCalls(ZelStateCommand* cmd) {
  if (!cmd) return {};
  return {cmd->_cursorGets, cmd->_cursorSets, cmd->_cursorResets, cmd->_cursorChanges};
}

ZelPixelImage* ZelHostDialog::CursorImage(unsigned int cursor, int* hotSpot) {
  return ZelHostCursorTable::Find(cursor, hotSpot);
}

int ZelHostDialog::DefinedCursorCount() { return ZelHostCursorTable::Count(); }

// Returns the command's own vector, so ClearJournal empties what a caller still holds by
// reference. The static empty one gives a null command something lasting to refer to.
const std::vector<std::string>& ZelHostDialog::Journal(ZelStateCommand* cmd) {
  static const std::vector<std::string> none;
  return cmd ? cmd->_journal : none;
}

void ZelHostDialog::ClearJournal(ZelStateCommand* cmd) {
  if (cmd) cmd->_journal.clear();
}
