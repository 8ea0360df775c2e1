/*
 * Finds the current window's viewer, and prunes or empties lists of weak references whose entries
 * each own a reference that must be released by hand.
 */
#include "ZelAssemblyUIBaseServices.h"

#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostVisualization.h"

ZelViewer* ZelAssemblyUIBaseServices::GetViewer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  if (ZelAsmCheckFailed(!layout)) return nullptr;
  ZelFrmWindow* window = layout->GetCurrentWindow();
  if (ZelAsmCheckFailed(!window)) return nullptr;
  return window->GetViewer();
}

void ZelAssemblyUIBaseServices::RemoveDestroyedObject(list<ZelSysWeakRef>& io) {
  list<ZelSysWeakRef> kept;
  for (int i = 1; i <= io.Size(); ++i) {
    // The entry's reference: handed on to the kept list, or released here.
    ZelOmxSR<ZelSysWeakRef> entry(io[i]);
    // Detach only after a successful append: otherwise the entry's reference is released here.
    // Live, dead, live leaves two entries, in their order.
    if (entry && entry->IsAlive() && kept.Append(entry.Get())) entry.Detach();
  }
  // Drops the old slots without releasing again, since each reference was settled in the loop.
  io.RemoveAll(ZelCollec::ReleaseAllocation);
  io.Swap(kept);
}

void ZelAssemblyUIBaseServices::SafeRemoveAll(list<ZelSysWeakRef>& io) {
  for (int i = 1; i <= io.Size(); ++i) {
    ZelOmxSR<ZelSysWeakRef> entry(io[i]);  // the entry's reference, released here
  }
  io.RemoveAll(ZelCollec::ReleaseAllocation);
}
