// What the level selector sends with its level selection event: the
// selected level and its path. The selector makes one for its life and
// reuses it for every event, so each event overwrites the one before.
//
//   ZelPathElement* path = nullptr;
//   notification->GetSelectedLevelPath(path);   // ours to release, or null
//   int level = notification->GetSelectedLevel();
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelAsmLevelRecord.h"
#include "ZelHostCommands.h"

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorSelectionNotification : public ZelNotification {
  ZelDeclareClass(ZelAsmLevelSelectorSelectionNotification);

 public:
  // No path, level 0.
  ZelAsmLevelSelectorSelectionNotification();

  int GetSelectedLevel() const { return _record.GetLevel(); }
  void SetSelectedLevel(int level) { _record.SetLevel(level); }
  // path := null, then the held path with one reference for the caller.
  void GetSelectedLevelPath(ZelPathElement*& path) const { _record.GetPath(path); }
  // Holds path (adds a reference; null: none), releasing the one held before.
  void SetSelectedLevelPath(ZelPathElement* path) { _record.SetPath(path); }

 protected:
  ~ZelAsmLevelSelectorSelectionNotification() override;

 private:
  ZelAsmLevelRecord _record;
};
