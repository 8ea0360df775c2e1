#include <cstdio>

#include "ZelAsmLoadTable.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostSession.h"
#include "ZelIAsmLevelSelector.h"
#include "ZelICharacteristicColor.h"

int main() {
  ZelHostSession session;
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"})) return 1;
  const bool configured = ZelAssemblyUIBaseEnvConfigMng != nullptr && ZelAsmLoadTable::IsLoaded();
  // The sibling interfaces are known by name once their module is loaded.
  IID selector{}, colour{};
  const bool interfaces =
      QueryDicoIIDNameByName("ZelIAsmLevelSelector", selector) == S_OK && selector == IID_ZelIAsmLevelSelector &&
      QueryDicoIIDNameByName("ZelICharacteristicColor", colour) == S_OK && colour == ZelICharacteristicColor::ClassId();
  ZelHostUnloadLibrary("ZelAssemblyUIBase");
  std::printf("package consumer: library %s, interfaces %s\n", configured ? "loaded" : "NOT loaded",
              interfaces ? "known" : "NOT known");
  return configured && interfaces && session.LeakedObjects() == 0 ? 0 : 1;
}
