#include "ZelAsmBalloonManager.h"

#include <utility>

#include "ZelAsmBalloonManager_l.h"
#include "ZelAsmBalloon_l.h"
#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelAssemblyUIBaseServices.h"

ZelAsmImplementClass(ZelAsmBalloonManager, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")
ZelAsmImplementClass(ZelAsmBalloonManager_l, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

namespace {
// A plain pointer: GetBalloonManager hands out the slot itself. It carries the
// creation reference, released at unload.
ZelAsmBalloonManager* g_manager = nullptr;
}  // namespace

// Nothing at load; at unload the manager, if any, is released, the slot
// emptied first.
ZelAsmFillStep(BalloonManager, nullptr,
               [] { ZelOmxSR<ZelAsmBalloonManager> manager(std::exchange(g_manager, nullptr)); })

ZelAsmBalloonManager*& ZelAsmBalloonManager::GetBalloonManager() {
  if (!g_manager) {
    g_manager = new ZelAsmBalloonManager;
    // A singleton of the library: it lives until the library is unloaded.
    ZelDeclarePermanentObject(g_manager);
    if (g_manager->_implementation) ZelDeclarePermanentObject(g_manager->_implementation);
  }
  return g_manager;
}

ZelAsmBalloonManager::ZelAsmBalloonManager() : _implementation(new ZelAsmBalloonManager_l) {}

ZelAsmBalloonManager::~ZelAsmBalloonManager() {
  ZelOmxSR<ZelAsmBalloonManager_l> implementation(std::exchange(_implementation, nullptr));  // released here
}

void ZelAsmBalloonManager::EnableBalloons(unsigned char enable) {
  if (ZelAsmCheckFailed(!_implementation)) return;
  _implementation->EnableBalloons(enable);
}

ZelAsmBalloonManager_l::ZelAsmBalloonManager_l() = default;

ZelAsmBalloonManager_l::~ZelAsmBalloonManager_l() { ZelAssemblyUIBaseServices::SafeRemoveAll(_balloons); }

void ZelAsmBalloonManager_l::AddBalloon(const ZelOmxSR<ZelAsmBalloon_l>& balloon) {
  if (ZelAsmCheckFailed(!balloon)) return;
  ZelBaseUnknown_WR weak(balloon.Get());
  if (ZelAsmCheckFailed(!weak.Get())) return;
  // A registration is a pass too: the manager lives for the process, and
  // balloons made and destroyed while nothing forbids them would pile up.
  ZelAssemblyUIBaseServices::RemoveDestroyedObject(_balloons);
  for (int i = _balloons.Size(); i >= 1; --i)
    if (_balloons[i] == weak.Get()) return;  // already known
  _balloons.Append(weak.Detach());           // the list takes the reference
}

void ZelAsmBalloonManager_l::EnableBalloons(unsigned char enable) {
  ZelAssemblyUIBaseServices::RemoveDestroyedObject(_balloons);
  for (int i = 1; i <= _balloons.Size(); ++i) {
    ZelSysWeakRef* weak = _balloons[i];
    if (!weak) break;
    ZelOmxSR<ZelBaseUnknown> object(weak->GetComponent());
    if (!object) continue;
    if (ZelAsmBalloon_l* balloon = ZelSysDynamicCast(ZelAsmBalloon_l, object.Get()))
      balloon->SetManagerEnableFlag(enable);
  }
}
