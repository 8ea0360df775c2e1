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

constexpr const char* kDescriptions[ZelAsmLoadTable::StepCount + 1] = {
    nullptr,
    "ZelAsmBalloonButtonImpl implements ZelIAsmBalloonButton (BOA)",
    "ZelAsmBalloonComboImpl implements ZelIAsmBalloonCombo (BOA)",
    "ZelAsmBalloonComboItemImpl implements ZelIAsmBalloonComboItem (BOA)",
    "ZelAsmBalloonController implements ZelIBarViewController (TIE)",
    "ZelAsmBalloonGenericButtonImpl implements ZelIAsmBalloonGenericComponent (TIE)",
    "static string \"ZelAsmBalloonGenericCloseButton\"",
    "static string \"ZelAsmBalloonGenericReplaceButton\"",
    "static string holding ZelAsmBalloon::ClassName()",
    "balloon manager singleton (released at unload)",
    "ZelAsmBalloonModel implements ZelIBarViewModel (TIE)",
    "by name: ZelAsmFlagButtonSYPMetaClassBuilder",
    "by name: ZelAsmIndicatorTextContentSYPMetaClassBuilder",
    "ZelEAsmBalloonButtonComponent implements ZelIAsmBalloonComponent (BOA)",
    "ZelEAsmBalloonComboComponent implements ZelIAsmBalloonComponent (BOA)",
    "ZelEAsmBalloonComboItemComponent implements ZelIAsmBalloonComponent (BOA)",
    "interface identifier IID_ZelIAsmBalloonButton",
    "interface identifier IID_ZelIAsmBalloonCombo",
    "interface identifier IID_ZelIAsmBalloonComboItem",
    "interface identifier IID_ZelIAsmBalloonComponent",
    "interface identifier IID_ZelIAsmBalloonGenericComponent",
    "ZelAsmLevelSelectorFactoryImpl implements ZelIAsmLevelSelectorFactory (BOA)",
    "by name: ZelAsmLevelSelectorFactoryImpl",
    "ZelAsmLevelSelectorSessionManagerImpl implements ZelIAsmLevelSelectorSessionManager (BOA)",
    "by name: ZelAsmLevelSelectorSessionManagerImpl",
    "level selector session list, empty",
    "by name: ZelAsmLevelSelector_l",
    "ZelEAsmLevelSelector implements ZelIAsmLevelSelector (BOA)",
    "ZelEAsmLevelSelectorCSOContainer implements ZelIAsmLevelSelectorCSOContainer (BOA)",
    "ZelAssemblyUIBaseEnvConfigMng constructed",
    "ZelModelEventsSubscriber implements ZelIModelEvents (TIE)",
};

std::vector<ZelAsmLoadTable::JournalEntry>& JournalStore() {
  static std::vector<ZelAsmLoadTable::JournalEntry> journal;
  return journal;
}

bool InTable(int step) { return step >= 1 && step <= ZelAsmLoadTable::StepCount; }

}  // namespace

int ZelAsmLoadTable::Fill(int step, StepFunction load, StepFunction unload) {
  if (!InTable(step)) return 0;
  g_slots[step] = {load, unload};
  return 1;
}

const char* ZelAsmLoadTable::Description(int step) { return InTable(step) ? kDescriptions[step] : nullptr; }

int ZelAsmLoadTable::IsFilled(int step) {
  return InTable(step) && (g_slots[step].load || g_slots[step].unload) ? 1 : 0;
}

void ZelAsmLoadTable::Load() {
  if (g_loaded) return;
  g_loaded = true;
  for (int step = 1; step <= StepCount; ++step) {
    const Slot& slot = g_slots[step];
    JournalStore().push_back({step, true, slot.load != nullptr});
    if (slot.load) slot.load();
  }
}

void ZelAsmLoadTable::Unload() {
  if (!g_loaded) return;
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
