// The library's load-time registration table.
//
// Loading the library runs a fixed sequence of steps: the classes, extensions,
// adapters and creation functions it enters into the host's dictionary, and
// the few statics it builds. The sequence is fixed here, step by step; each
// module puts the functions of its own steps into their slots while its code is
// being loaded (static initialisation), before the library's entry point runs:
//
//   static const ZelAsmLoadStepFiller step6(6, &MakeCloseButtonId, &DestroyCloseButtonId);
//
// Load runs the load function of every step, 1 to StepCount, in order; Unload
// runs the unload function of every loaded step, in reverse order, so statics
// are destroyed in reverse order of construction. Dictionary entries and
// metaclasses are never removed; a second load enters the same keys again.
//
// Everything runs on the thread that loads the library; nothing is locked.
#pragma once

#include <vector>

#include "ExportedByZelAssemblyUIBase.h"

class ExportedByZelAssemblyUIBase ZelAsmLoadTable {
 public:
  static constexpr int StepCount = 30;
  using StepFunction = void (*)();

  // Puts a module's functions into the slot of step (1 to StepCount); either
  // may be null. A step outside the table is refused (returns 0).
  static int Fill(int step, StepFunction load, StepFunction unload);
  // What the step registers or builds, as the table fixes it; null outside the table.
  static const char* Description(int step);
  static int IsFilled(int step);

  static void Load();    // a second Load without Unload does nothing
  static void Unload();  // nothing when not loaded
  static int IsLoaded();

  // What Load and Unload did, step by step, since the process started.
  struct JournalEntry {
    int step;
    bool loading;  // false: unloading
    bool filled;   // false: the slot was empty, nothing ran
  };
  static const std::vector<JournalEntry>& Journal();
};

struct ZelAsmLoadStepFiller {
  ZelAsmLoadStepFiller(int step, ZelAsmLoadTable::StepFunction load, ZelAsmLoadTable::StepFunction unload) {
    ZelAsmLoadTable::Fill(step, load, unload);
  }
};

// The library's entry points, called by the host when it loads and unloads it.
extern "C" ExportedByZelAssemblyUIBase void ZelAssemblyUIBase_Load();
extern "C" ExportedByZelAssemblyUIBase void ZelAssemblyUIBase_Unload();
