#include "ZelAsmLevelRecord.h"

void ZelAsmLevelRecord::GetPath(ZelPathElement*& out) const { out = _path.Share(); }

void ZelAsmLevelRecord::SetPath(ZelPathElement* path) {
  // Taken before the old one goes: the same path set again stays alive.
  _path = ZelOmxRetain(path);
}

void ZelAsmLevelRecord::Clear() {
  _path.Reset();
  _level = 0;
}
