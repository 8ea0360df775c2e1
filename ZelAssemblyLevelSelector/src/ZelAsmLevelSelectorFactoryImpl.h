// ZelIAsmLevelSelectorFactory: gives the current level selector, the one the
// current editor's CSO keeps (ZelEAsmLevelSelectorCSOContainer). Stateless;
// made by name ("ZelAsmLevelSelectorFactoryImpl").
//
//   ZelOmxSR<ZelBaseUnknown> made(ZelCreateObjectByName("ZelAsmLevelSelectorFactoryImpl"));
//   ZelIAsmLevelSelectorFactory_var factory(made.Get());
//   ZelIAsmLevelSelector* selector = nullptr;
//   if (SUCCEEDED(factory->GetLevelSelector(selector))) ...   // ours to release
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelIAsmLevelSelectorFactory.h"

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelectorFactoryImpl : public ZelIAsmLevelSelectorFactory {
  ZelDeclareClass(ZelAsmLevelSelectorFactoryImpl);

 public:
  ZelAsmLevelSelectorFactoryImpl();

  // E_FAIL, silently, without an editor; E_FAIL after a report when its CSO
  // does not keep a selector.
  HRESULT GetLevelSelector(ZelIAsmLevelSelector*& selector) override;

 protected:
  ~ZelAsmLevelSelectorFactoryImpl() override;
};
