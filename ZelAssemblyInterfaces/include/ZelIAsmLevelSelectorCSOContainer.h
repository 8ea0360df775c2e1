// What the set of selected objects of an editor answers to keep its current
// level selector (weakly: the clients' references keep it alive).
#pragma once

#include "ExportedByZelAssemblyInterfaces.h"
#include "ZelHostObjectModel.h"

class ZelIAsmLevelSelector;

extern ExportedByZelAssemblyInterfaces const IID IID_ZelIAsmLevelSelectorCSOContainer;

class ExportedByZelAssemblyInterfaces ZelIAsmLevelSelectorCSOContainer : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmLevelSelectorCSOContainer);

 public:
  // The selector kept, or a new one when the one kept is gone; one reference
  // for the caller.
  virtual HRESULT GetLevelSelector(ZelIAsmLevelSelector*& selector) = 0;

 protected:
  ~ZelIAsmLevelSelectorCSOContainer() override = default;
};

ZelDeclareHandler(ExportedByZelAssemblyInterfaces, ZelIAsmLevelSelectorCSOContainer);
