#include "ZelAsmLevelSelectorSessionList.h"

#include "ZelAsmLoadTable.h"

namespace {
ZelListValZelBaseUnknown_var* g_sessionList = nullptr;  // owned, with the handles it holds
}  // namespace

ZelAsmFillStep(
    LevelSelectorSessionList,
    [] {
      delete g_sessionList;
      g_sessionList = new ZelListValZelBaseUnknown_var;
    },
    [] {
      if (!g_sessionList) return;
      // Round after round: an object parked by a destructor during a round is
      // released by the next one, so that nothing parked outlives the list.
      while (g_sessionList->Size() > 0) ZelAsmReleaseLevelSelectorSessions();
      delete g_sessionList;
      g_sessionList = nullptr;
    })

ZelListValZelBaseUnknown_var* ZelAsmLevelSelectorSessionList() { return g_sessionList; }

void ZelAsmReleaseLevelSelectorSessions() {
  if (!g_sessionList) return;
  // Released from a list of our own: a destructor that parks an object, or
  // that empties the list, would otherwise change the list under the walk.
  ZelListValZelBaseUnknown_var taken;
  taken.Swap(*g_sessionList);
  taken.RemoveAll();
}
