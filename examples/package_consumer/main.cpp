#include <cstdio>

#include "ZelAsmLoadTable.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostSession.h"

int main() {
  ZelHostSession session;
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) return 1;
  const bool configured = ZelAssemblyUIBaseEnvConfigMng != nullptr && ZelAsmLoadTable::IsLoaded();
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
  std::printf("package consumer: library %s\n", configured ? "loaded" : "NOT loaded");
  return configured && session.LeakedObjects() == 0 ? 0 : 1;
}
