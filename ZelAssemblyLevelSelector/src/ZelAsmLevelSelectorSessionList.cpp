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
      g_sessionList->RemoveAll(ZelCollec::ReleaseAllocation);
      delete g_sessionList;
      g_sessionList = nullptr;
    })

    ZelListValZelBaseUnknown_var* ZelAsmLevelSelectorSessionList() {
  return g_sessionList;
}
