/*
 * Finds the viewer of the current window, and prunes lists of weak references in which each entry
 * owns one reference.
 */
#include "ZelAssemblyUIBaseServices.h"

#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostVisualization.h"

ZelViewer* ZelAssemblyUIBaseServices::GetViewer() {
  ZelFrmLayout* layout = ZelFrmLayout::GetCurrentLayout();
  if (!layout) {
    ZelAsmReportAssertion();
    return nullptr;
  }
  ZelFrmWindow* window = layout->GetCurrentWindow();
  if (!window) {
    ZelAsmReportAssertion();
    return nullptr;
  }
  return window->GetViewer();
}

void ZelAssemblyUIBaseServices::RemoveDestroyedObject(list<ZelSysWeakRef>& io) {
  list<ZelSysWeakRef> kept;
  for (int i = 1; i <= io.Size(); ++i) {
    ZelSysWeakRef* weak = io[i];
    if (!weak) continue;
    // A live object comes back with a reference of its own, given up below once the entry is kept.
    if (ZelBaseUnknown* object = weak->GetComponent()) {
      kept.Append(weak);
      // SafeRemoveAll releases every entry of the old list, so a kept one needs this second
      // reference to survive the swap.
      weak->AddRef();
      object->Release();
    }
  }
  SafeRemoveAll(io);
  io.Swap(kept);
}

void ZelAssemblyUIBaseServices::SafeRemoveAll(list<ZelSysWeakRef>& io) {
  for (int i = 1; i <= io.Size(); ++i)
    if (ZelSysWeakRef* weak = io[i]) weak->Release();
  io.RemoveAll(ZelCollec::ReleaseAllocation);
}
