// The working part of the balloon manager: the registered balloon widgets,
// as weak references in order of registration (each entry holds one
// reference on its weak reference).
#pragma once

#include "ZelHostObjectModel.h"

class ZelAsmBalloon_l;

class ZelAsmBalloonManager_l : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmBalloonManager_l);

 public:
  ZelAsmBalloonManager_l();
  // Drops the destroyed balloons, then registers a balloon widget (once); a
  // null handle is reported. Only balloon widgets are taken: the handle says
  // so.
  void AddBalloon(const ZelOmxSR<ZelAsmBalloon_l>& balloon);
  // Drops the destroyed balloons, then gives every living one the flag.
  void EnableBalloons(unsigned char enable);
  int CountRegistered() const { return _balloons.Size(); }

 protected:
  ~ZelAsmBalloonManager_l() override;

 private:
  list<ZelSysWeakRef> _balloons;
};
