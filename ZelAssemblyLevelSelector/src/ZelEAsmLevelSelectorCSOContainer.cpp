/*
 * Hands out one shared level selector for as long as some client holds it, and makes another once
 * it has gone.
 */
#include "ZelEAsmLevelSelectorCSOContainer.h"

#include <new>

#include "ZelAsmLevelSelector_l.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelEAsmLevelSelectorCSOContainer, TypeOfClass_Extension, ZelIAsmLevelSelectorCSOContainer,
                     "ZelCSO")
ZelAsmRegisterExtension(ZelIAsmLevelSelectorCSOContainer, ZelEAsmLevelSelectorCSOContainer)

ZelEAsmLevelSelectorCSOContainer::ZelEAsmLevelSelectorCSOContainer() = default;
ZelEAsmLevelSelectorCSOContainer::~ZelEAsmLevelSelectorCSOContainer() = default;

HRESULT ZelEAsmLevelSelectorCSOContainer::GetLevelSelector(ZelIAsmLevelSelector*& selector) {
  selector = nullptr;
  // This handle keeps the selector alive up to the query below; the weak reference alone would let
  // a new one go at once.
  ZelOmxSR<ZelBaseUnknown> current(_current.GetComponent());
  if (!current) {
    current.Reset(new (std::nothrow) ZelAsmLevelSelector_l);
    if (ZelAsmNullPointer(current)) return E_FAIL;
    _current.Reset(current.Get());
  }
  void* out = nullptr;
  // The reference gained here is the caller's, and outlasts the local handle.
  const HRESULT result = current->QueryInterface(IID_ZelIAsmLevelSelector, &out);
  selector = static_cast<ZelIAsmLevelSelector*>(static_cast<ZelBaseUnknown*>(out));
  return result;
}
