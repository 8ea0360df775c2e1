/*
 * Plays the user's part on a live level selection command and reads back what its widget offers.
 * The widget is fetched from the command at each call, and its absence gives an empty list, 0 or
 * false. Calls that can run handlers hold the command with ZelKeepAlive until they return.
 */
#include "ZelHostLiveLevelSelectionDrivers.h"

#include "ZelHostPathElement.h"
#include "ZelHostSelectionDrivers.h"

std::vector<ZelHostLevelEntry> ZelHostLiveLevelSelection::Entries(ZelLiveLevelSelectionCmd* cmd) {
  std::vector<ZelHostLevelEntry> entries;
  ZelLiveSelectionWidget3D* widget = cmd ? cmd->GetWidget() : nullptr;
  if (!widget) return entries;
  // Levels are 1-based and the last one is included: three entries are levels 1, 2 and 3.
  for (int level = 1; level <= widget->GetEntryCount(); ++level) {
    const ZelLiveSelectionWidget3D::Entry* entry = widget->GetEntry(level);
    ZelHostLevelEntry seen;
    seen.level = level;
    seen.text = entry->text.ConvertToChar();
    seen.path = ZelHostEditor::ElementText(entry->path.Get());
    seen.icon = entry->icon.Get();
    seen.red = entry->red;
    seen.green = entry->green;
    seen.blue = entry->blue;
    entries.push_back(seen);
  }
  return entries;
}

bool ZelHostLiveLevelSelection::HasWidget(ZelLiveLevelSelectionCmd* cmd) { return cmd && cmd->GetWidget(); }

bool ZelHostLiveLevelSelection::IsActive(ZelLiveLevelSelectionCmd* cmd) {
  return HasWidget(cmd) && cmd->GetWidget()->IsActive();
}

int ZelHostLiveLevelSelection::PreselectedLevel(ZelLiveLevelSelectionCmd* cmd) {
  // Entries start at level 1, so the 0 given without a widget matches none of them.
  return HasWidget(cmd) ? cmd->GetWidget()->GetPreselectedLevel() : 0;
}

bool ZelHostLiveLevelSelection::Hover(ZelLiveLevelSelectionCmd* cmd, int level) {
  if (!cmd) return false;
  ZelKeepAlive keep(cmd);
  ZelLiveSelectionWidget3D* widget = cmd->GetWidget();
  if (!widget) return false;
  return widget->Preselect(level);  // which keeps the widget alive
}

bool ZelHostLiveLevelSelection::Click(ZelLiveLevelSelectionCmd* cmd, int level) {
  if (!cmd) return false;
  ZelKeepAlive keep(cmd);
  ZelLiveSelectionWidget3D* widget = cmd->GetWidget();
  if (!widget) return false;
  ZelKeepAlive keepWidget(widget);  // a handler of the preselection may destroy it
  // Selecting needs the level preselected first: with 2 preselected, a click on 3 calls
  // Preselect(3) and then Select(3), while a click on 2 goes straight to Select(2).
  if (widget->GetPreselectedLevel() != level && !widget->Preselect(level)) return false;
  // A handler of the preselection may have had the widget destroyed or
  // deactivated: the click then meets nothing.
  if (cmd->GetWidget() != widget) return false;
  return widget->Select(level);
}

bool ZelHostLiveLevelSelection::Leave(ZelLiveLevelSelectionCmd* cmd) {
  if (!cmd) return false;
  ZelKeepAlive keep(cmd);
  return cmd->_LeaveEntries();
}

bool ZelHostLiveLevelSelection::Deactivate(ZelLiveLevelSelectionCmd* cmd) {
  // Tested first because it also rules out a null command and a missing widget.
  if (!IsActive(cmd)) return false;
  ZelKeepAlive keep(cmd);
  cmd->_Deactivate();
  return true;
}

bool ZelHostLiveLevelSelection::PressActivationModifier(ZelLiveLevelSelectionCmd* cmd, int keyState) {
  // One shared bit is enough: a modifier of 6 accepts a keyState of 2 (6 & 2 = 2) but not 1 or 0.
  if (!cmd || !cmd->GetBufferedPath() || !(cmd->GetActivationModifier() & keyState)) return false;
  ZelKeepAlive keep(cmd);
  cmd->_Trigger();
  return true;
}

std::string ZelHostLiveLevelSelection::BufferedPath(ZelLiveLevelSelectionCmd* cmd) {
  return cmd && cmd->GetBufferedPath() ? ZelHostEditor::ElementText(cmd->GetBufferedPath()) : std::string();
}

const std::vector<std::string>& ZelHostLiveLevelSelection::Journal(ZelLiveLevelSelectionCmd* cmd) {
  // The result is a reference, so a null command needs an empty vector that outlives the call.
  // Otherwise the caller sees the command's own journal, which ClearJournal empties and which must
  // not be used after the command is gone.
  static const std::vector<std::string> none;
  return cmd ? cmd->_journal : none;
}

void ZelHostLiveLevelSelection::ClearJournal(ZelLiveLevelSelectionCmd* cmd) {
  if (cmd) cmd->_journal.clear();
}
