// Gives the current level selector: the one the current editor's set of
// selected objects keeps, made when there is none.
#pragma once

#include "ExportedByZelAssemblyInterfaces.h"
#include "ZelHostObjectModel.h"

class ZelIAsmLevelSelector;

extern ExportedByZelAssemblyInterfaces const IID IID_ZelIAsmLevelSelectorFactory;

class ExportedByZelAssemblyInterfaces ZelIAsmLevelSelectorFactory : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmLevelSelectorFactory);

 public:
  // The selector, one reference for the caller; E_FAIL (selector null)
  // without an editor or its set of selected objects.
  virtual HRESULT GetLevelSelector(ZelIAsmLevelSelector*& selector) = 0;

 protected:
  ~ZelIAsmLevelSelectorFactory() override = default;
};

ZelDeclareHandler(ExportedByZelAssemblyInterfaces, ZelIAsmLevelSelectorFactory);
