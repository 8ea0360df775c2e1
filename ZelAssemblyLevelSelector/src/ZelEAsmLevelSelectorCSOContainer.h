// ZelIAsmLevelSelectorCSOContainer on the host's CSO ("ZelCSO"): the CSO's
// current level selector, kept weakly, so each editor has at most one at a
// time and it goes once its clients have released it. Made by the object
// model on the first question to a CSO and lives exactly as long as it.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelIAsmLevelSelectorCSOContainer.h"

class ExportedByZelAssemblyLevelSelector ZelEAsmLevelSelectorCSOContainer : public ZelIAsmLevelSelectorCSOContainer {
  ZelDeclareClass(ZelEAsmLevelSelectorCSOContainer);

 public:
  ZelEAsmLevelSelectorCSOContainer();

  // The selector kept while it lives, else a new one (default settings),
  // kept from now on; one reference for the caller. E_FAIL, after a report,
  // when none can be made.
  HRESULT GetLevelSelector(ZelIAsmLevelSelector*& selector) override;

 protected:
  ~ZelEAsmLevelSelectorCSOContainer() override;

 private:
  ZelBaseUnknown_WR _current;  // the current ZelAsmLevelSelector_l, weakly
};
