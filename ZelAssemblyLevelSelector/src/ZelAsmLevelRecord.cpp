#include "ZelAsmLevelRecord.h"

void ZelAsmLevelRecord::GetPath(ZelPathElement*& out) const {
  out = nullptr;
  if (!_path) return;
  _path->AddRef();
  out = _path.Get();
}

void ZelAsmLevelRecord::SetPath(ZelPathElement* path) {
  // Taken before the old one goes: the same path set again stays alive.
  if (path) path->AddRef();
  _path.Reset(path);
}

void ZelAsmLevelRecord::Clear() {
  _path.Reset();
  _level = 0;
}
