// Where the level selector finds the balloon manager it forbids and allows
// the balloons through. The library's manager is made on first demand, so a
// loaded library always answers one; the lookup can be replaced so that what
// a selector does without a manager (an assertion report at its activation,
// its deactivation and its destruction) can be seen at all.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"

class ZelAsmBalloonManager;

namespace ZelAsmLevelSelectorBalloonManager {
// The manager, no reference added, or null for none.
using Lookup = ZelAsmBalloonManager* (*)();
// Puts lookup in force for every selector (null: the library's own,
// ZelAsmBalloonManager::GetBalloonManager) and returns the one in force
// before, null for the library's own.
ExportedByZelAssemblyLevelSelector Lookup ReplaceLookup(Lookup lookup);
}  // namespace ZelAsmLevelSelectorBalloonManager
