/*
 * Compares the live object count from before each host session with the count after it ends, and
 * aborts the process on any difference.
 */
#include "ZelFuzzSession.h"

#include <cstdio>
#include <cstdlib>

#include "ZelHostObjectModel.h"
#include "ZelHostSession.h"
#include "ZelHostSystemDrivers.h"

void ZelFuzzLoadLibrary() {
  // A development process, as the sandbox: assertion reports are logged,
  // not shown in a dialog.
  ZelHostSystem::SetDevelopmentStage(1);
  if (!ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"}))
    ZelFuzzFail("the library could not be loaded");
}

void ZelFuzzFail(const std::string& reason) {
  std::fprintf(stderr, "fuzz: %s\n", reason.c_str());
  std::abort();
}

// Members initialize in declaration order, so the count is taken before the session exists.
ZelFuzzSession::ZelFuzzSession() : _liveAtStart(ZelLiveObjectCount()), _session(std::make_unique<ZelHostSession>()) {}

ZelFuzzSession::~ZelFuzzSession() {
  // Ended before counting, or objects it still holds would count as leaked.
  _session.reset();
  const long leaked = ZelLiveObjectCount() - _liveAtStart;
  if (leaked != 0 && beforeFailing) beforeFailing();
  // A drop fails too: 10 at the start and 9 now gives -1.
  if (leaked != 0) ZelFuzzFail(std::to_string(leaked) + " counted object(s) left alive by the input");
}
