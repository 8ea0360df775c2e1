// The level selector session list (built by its load step): handles on the level
// selectors of the session, empty at load, emptied and destroyed at unload
// (which releases the handles it still holds).
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelHostObjectModel.h"

// The list while the library is loaded, else null.
ExportedByZelAssemblyLevelSelector ZelListValZelBaseUnknown_var* ZelAsmLevelSelectorSessionList();

// Releases the handles the list holds now. Those parked while they are
// released (by a destructor) stay in the list.
ExportedByZelAssemblyLevelSelector void ZelAsmReleaseLevelSelectorSessions();
