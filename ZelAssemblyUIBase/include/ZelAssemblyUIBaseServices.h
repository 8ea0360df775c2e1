// Static services shared by the whole library: the current viewer, and the
// upkeep of the lists of weak references that the library's registries keep.
//
// A list<ZelSysWeakRef> of a registry owns one reference on each of its weak
// references; entries are never null. The services keep that rule.
#pragma once

#include "ExportedByZelAssemblyUIBase.h"
#include "ZelHostObjectModel.h"

class ZelViewer;

class ExportedByZelAssemblyUIBase ZelAssemblyUIBaseServices {
 public:
  // The viewer of the current window of the current layout (no reference
  // added), or null, after an assertion report, when there is no layout or no
  // window.
  static ZelViewer* GetViewer();
  // Drops every weak reference whose object no longer exists, releasing the
  // list's reference on it; the others stay in their order, their counts
  // unchanged.
  static void RemoveDestroyedObject(list<ZelSysWeakRef>& io);
  // Releases every weak reference of the list and empties it.
  static void SafeRemoveAll(list<ZelSysWeakRef>& io);
};
