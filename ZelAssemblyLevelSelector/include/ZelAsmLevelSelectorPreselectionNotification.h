// What the level selector sends with its level preselection event: the
// preselected level and its path. The selector makes one for its life and
// reuses it for every event, so each event overwrites the one before.
//
//   ZelPathElement* path = nullptr;
//   notification->GetPreselectedLevelPath(path);   // ours to release, or null
//   int level = notification->GetPreselectedLevel();
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelAsmLevelRecord.h"
#include "ZelHostCommands.h"

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorPreselectionNotification : public ZelNotification {
  ZelDeclareClass(ZelAsmLevelSelectorPreselectionNotification);

 public:
  // No path, level 0.
  ZelAsmLevelSelectorPreselectionNotification();

  int GetPreselectedLevel() const { return _record.GetLevel(); }
  void SetPreselectedLevel(int level) { _record.SetLevel(level); }
  // path := null, then the held path with one reference for the caller.
  void GetPreselectedLevelPath(ZelPathElement*& path) const { _record.GetPath(path); }
  // Holds path (adds a reference; null: none), releasing the one held before.
  void SetPreselectedLevelPath(ZelPathElement* path) { _record.SetPath(path); }

 protected:
  ~ZelAsmLevelSelectorPreselectionNotification() override;

 private:
  ZelAsmLevelRecord _record;
};
