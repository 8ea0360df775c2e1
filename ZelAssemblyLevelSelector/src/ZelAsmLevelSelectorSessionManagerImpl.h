// ZelIAsmLevelSelectorSessionManager: parks objects in the library's level
// selector session list (ZelAsmLevelSelectorSessionList.h) for the rest of
// the session. Stateless; made by name
// ("ZelAsmLevelSelectorSessionManagerImpl").
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelIAsmLevelSelectorSessionManager.h"

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorSessionManagerImpl
    : public ZelIAsmLevelSelectorSessionManager {
  ZelDeclareClass(ZelAsmLevelSelectorSessionManagerImpl);

 public:
  ZelAsmLevelSelectorSessionManagerImpl();

  // The list takes one reference; the same object may come more than once.
  // E_INVALIDARG for null.
  HRESULT AddObject(ZelBaseUnknown* object) override;
  // Takes the whole list out, then releases it: an object added by a
  // destructor meanwhile stays parked for the next call.
  HRESULT RemoveAllObjects() override;

 protected:
  ~ZelAsmLevelSelectorSessionManagerImpl() override;
};
