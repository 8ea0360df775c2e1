/*
 * Runs the library's numbered start-up steps in ascending order and undoes them in descending
 * order, journalling each one. Modules put their functions in the slots beforehand; a slot filled
 * after the load pass has gone by is not run by that load. One flag makes a repeated load or
 * unload do nothing.
 */
#include "ZelAsmLoadTable.h"

namespace {

struct Slot {
  ZelAsmLoadTable::StepFunction load;
  ZelAsmLoadTable::StepFunction unload;
};
// Constant-initialised: modules fill it from their static initialisation,
// whatever the order in which the modules' statics run.
constinit Slot g_slots[ZelAsmLoadTable::StepCount + 1] = {};
constinit bool g_loaded = false;
constinit ZelAsmLoadTable::StepFunction g_releases[ZelAsmLoadTable::kReleaseCount] = {};
constinit int g_releaseCount = 0;

// Built at the first call, so it exists whenever a step is first journalled.
std::vector<ZelAsmLoadTable::JournalEntry>& JournalStore() {
  static std::vector<ZelAsmLoadTable::JournalEntry> journal;
  return journal;
}

bool InTable(int step) { return step >= 1 && step <= ZelAsmLoadTable::StepCount; }

}  // namespace

// Filling a step again replaces both of its functions.
int ZelAsmLoadTable::Fill(int step, StepFunction load, StepFunction unload) {
  if (!InTable(step)) return 0;
  g_slots[step] = {load, unload};
  return 1;
}

const char* ZelAsmLoadTable::Description(int step) {
  // Steps count from 1 but descriptions from 0: step 1 reads element 0.
  return InTable(step) ? ZelAsmLoadSteps[step - 1].description : nullptr;
}

int ZelAsmLoadTable::IsFilled(int step) {
  return InTable(step) && (g_slots[step].load || g_slots[step].unload) ? 1 : 0;
}

void ZelAsmLoadTable::Load() {
  if (g_loaded) return;
  // Set before the steps run, so a step that calls Load again returns at once.
  g_loaded = true;
  for (int step = 1; step <= StepCount; ++step) {
    const Slot& slot = g_slots[step];
    JournalStore().push_back({step, true, slot.load != nullptr});
    if (slot.load) slot.load();
  }
}

int ZelAsmLoadTable::AtUnload(StepFunction release) {
  // On 0 the function is not kept and will not run at unload.
  if (!release || g_releaseCount >= kReleaseCount) return 0;
  g_releases[g_releaseCount++] = release;
  return 1;
}

void ZelAsmLoadTable::Unload() {
  if (!g_loaded) return;
  // What was built in use goes before the statics it may lean on.
  for (int i = g_releaseCount; i-- > 0;) g_releases[i]();
  for (int step = StepCount; step >= 1; --step) {
    const Slot& slot = g_slots[step];
    JournalStore().push_back({step, false, slot.unload != nullptr});
    if (slot.unload) slot.unload();
  }
  g_loaded = false;
}

int ZelAsmLoadTable::IsLoaded() { return g_loaded ? 1 : 0; }

const std::vector<ZelAsmLoadTable::JournalEntry>& ZelAsmLoadTable::Journal() { return JournalStore(); }

extern "C" void ZelAssemblyUIBase_Load() { ZelAsmLoadTable::Load(); }
extern "C" void ZelAssemblyUIBase_Unload() { ZelAsmLoadTable::Unload(); }
