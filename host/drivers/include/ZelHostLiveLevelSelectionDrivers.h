// Drivers of the live level selection: what the user does with the level
// widget of a ZelLiveLevelSelectionCmd, and what tests read of it. Library
// code never calls these.
//
//   cso->AddElement(picked, 1);                                 // the command's widget is active now
//   for (const ZelHostLevelEntry& e : ZelHostLiveLevelSelection::Entries(cmd)) ...  // 1: Root/Part/Part.Rep, ...
//   ZelHostLiveLevelSelection::Hover(cmd, 2);                   // PRESELECTION of level 2
//   ZelHostLiveLevelSelection::Click(cmd, 2);                   // SELECTION of level 2, then deactivated
//   ZelHostLiveLevelSelection::Deactivate(cmd);                 // the user dismisses the widget
//
// A driver call keeps the command alive for its duration, so a handler may
// release it; the widget may be destroyed meanwhile too.
#pragma once

#include <string>
#include <vector>

#include "ZelHostLiveLevelSelection.h"

// An entry of the widget as the user sees it.
struct ZelHostLevelEntry {
  int level = 0;
  std::string text;
  std::string path;               // the entry's path as ZelHostEditor::ElementText writes it
  ZelPixelImage* icon = nullptr;  // no reference added: valid while the widget lives
  int red = -1, green = -1, blue = -1;
};

class ZelHostLiveLevelSelection {
 public:
  // The entries of the command's widget, in level order; none without a widget.
  static std::vector<ZelHostLevelEntry> Entries(ZelLiveLevelSelectionCmd* cmd);
  // Whether the command has a widget, and whether it is active.
  static bool HasWidget(ZelLiveLevelSelectionCmd* cmd);
  static bool IsActive(ZelLiveLevelSelectionCmd* cmd);
  // The level under the mouse, 0 for none (or no widget).
  static int PreselectedLevel(ZelLiveLevelSelectionCmd* cmd);

  // The mouse moves onto the entry of a level of the active widget
  // (PRESELECTION). False, nothing published, without an active widget or
  // for a level it does not have.
  static bool Hover(ZelLiveLevelSelectionCmd* cmd, int level);
  // The mouse moves onto the entry (PRESELECTION, unless it is there
  // already) and clicks (SELECTION); the command then deactivates the widget.
  static bool Click(ZelLiveLevelSelectionCmd* cmd, int level);
  // The mouse leaves the entries of the active widget: no level is under it
  // and the path the command pre-highlighted goes. False when no entry of an
  // active widget was under the mouse.
  static bool Leave(ZelLiveLevelSelectionCmd* cmd);
  // The user dismisses the active widget (Escape): it is deactivated
  // (OnDeactivation) and stays until the next pick. False when not active.
  static bool Deactivate(ZelLiveLevelSelectionCmd* cmd);
  // The user presses the activation modifier: the widget is built for the
  // buffered path and activated, as a pick does with the modifier triggering
  // state at 1. False without a buffered path, or when the command's
  // GetActivationModifier has none of keyState's keys.
  static bool PressActivationModifier(ZelLiveLevelSelectionCmd* cmd, int keyState);

  // The buffered path as ZelHostEditor::ElementText writes it; "" for none.
  static std::string BufferedPath(ZelLiveLevelSelectionCmd* cmd);
  // What the command did, one line a call, in order: the settings
  // ("SetModifierTriggeringState 1", ...), "RemoveBufferedPath", "buffer <n>
  // elements", "build <n> levels", "activate", "deactivate", "destroy".
  static const std::vector<std::string>& Journal(ZelLiveLevelSelectionCmd* cmd);
  static void ClearJournal(ZelLiveLevelSelectionCmd* cmd);
};
