// A place where clients park objects for the rest of the session (the
// session list holds one reference on each).
#pragma once

#include "ExportedByZelAssemblyInterfaces.h"
#include "ZelHostObjectModel.h"

extern ExportedByZelAssemblyInterfaces const IID IID_ZelIAsmLevelSelectorSessionManager;

class ExportedByZelAssemblyInterfaces ZelIAsmLevelSelectorSessionManager : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmLevelSelectorSessionManager);

 public:
  // E_INVALIDARG for null; the same object may be added more than once.
  virtual HRESULT AddObject(ZelBaseUnknown* object) = 0;
  // Releases every object parked.
  virtual HRESULT RemoveAllObjects() = 0;

 protected:
  ~ZelIAsmLevelSelectorSessionManager() override = default;
};

ZelDeclareHandler(ExportedByZelAssemblyInterfaces, ZelIAsmLevelSelectorSessionManager);
