// The smallest program on the installed package: it opens a host session,
// loads the library as the host application does (its modules, then its
// entry point), checks that the load configured it, unloads it, and fails
// when the session was left with counted objects alive. A command developer's
// program starts the same way, then builds its scene and uses the library.
#include <cstdio>
#include <cstring>

#include "ZelAsmLoadTable.h"
#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostSession.h"
#include "ZelIAsmLevelSelector.h"
#include "ZelICharacteristicColor.h"

int main(int argc, char** argv) {
  const char* usage =
      "usage: package_consumer [--help]\nLoads the installed library in a host session and says whether it loaded.\n";
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0 && argc == 2;
    std::fputs(usage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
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
