// The process-wide registry of balloons, through which every balloon of the
// application can be forbidden (and allowed again) at once: the level
// selector forbids them while it is active.
//
//   ZelAsmBalloonManager* manager = ZelAsmBalloonManager::GetBalloonManager();
//   if (manager) manager->EnableBalloons(0);   // hides every shown balloon
//   ...
//   if (manager) manager->EnableBalloons(1);   // allows; hidden ones stay hidden
//
// There is one manager, made on first demand and released when the library
// is unloaded. It keeps weak references only: it never keeps a balloon
// alive, and it forgets destroyed balloons at its next pass.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostObjectModel.h"

class ZelAsmBalloonManager_l;

class ExportedByZelAssembly3DComponents ZelAsmBalloonManager : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmBalloonManager);

 public:
  // The static handle of the single manager, filled on the first call (the
  // handle holds the creation reference). No reference is added.
  static ZelAsmBalloonManager*& GetBalloonManager();

  ZelAsmBalloonManager();
  ZelAsmBalloonManager_l*& GetImplementation() { return _implementation; }
  // 0 forbids showing balloons, non-zero allows it.
  void EnableBalloons(unsigned char enable);

 protected:
  ~ZelAsmBalloonManager() override;

 private:
  // A plain pointer: GetImplementation hands out the field itself. It carries
  // the reference the constructor made, released by the destructor.
  ZelAsmBalloonManager_l* _implementation;
};
