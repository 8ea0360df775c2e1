// A level as the level selector reports it: the level number the host's
// widget gave the entry and that level's path. Held by the two notifications
// and by the level selector agent, which hand it on.
//
//   record.SetPath(path);            // holds path (adds a reference)
//   ZelPathElement* out;
//   record.GetPath(out);             // out: the path with one reference for the caller, or null
//
// Setting the path it holds already keeps it alive: the new reference is taken
// before the old one is released.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelHostObjectModel.h"
#include "ZelHostPathElement.h"

class ExportedByZelAssemblyLevelSelector ZelAsmLevelRecord {
 public:
  int GetLevel() const { return _level; }
  void SetLevel(int level) { _level = level; }
  // out := null, then the held path with one reference for the caller.
  void GetPath(ZelPathElement*& out) const;
  // Holds path (null: none), releasing the path held before.
  void SetPath(ZelPathElement* path);
  // Back to no path and level 0.
  void Clear();

 private:
  ZelOmxSR<ZelPathElement> _path;  // one reference
  int _level = 0;
};
