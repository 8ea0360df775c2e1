/*
 * Finds the level selector by going from the current editor to its CSO and asking the container
 * interface there, whose own result is handed back unchanged.
 */
#include "ZelAsmLevelSelectorFactoryImpl.h"

#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostSelection.h"
#include "ZelIAsmLevelSelectorCSOContainer.h"

ZelAsmImplementClass(ZelAsmLevelSelectorFactoryImpl, TypeOfClass_Implementation, ZelIAsmLevelSelectorFactory, "0")
ZelAsmRegisterBOA(ZelIAsmLevelSelectorFactory, ZelAsmLevelSelectorFactoryImpl)
ZelAsmRegisterByName(ZelAsmLevelSelectorFactoryImpl)

ZelAsmLevelSelectorFactoryImpl::ZelAsmLevelSelectorFactoryImpl() = default;
ZelAsmLevelSelectorFactoryImpl::~ZelAsmLevelSelectorFactoryImpl() = default;

HRESULT ZelAsmLevelSelectorFactoryImpl::GetLevelSelector(ZelIAsmLevelSelector*& selector) {
  // Set before the first exit, so a caller that gets E_FAIL from the checks below holds null and
  // not a stale pointer.
  selector = nullptr;
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (!editor) return E_FAIL;
  ZelCSO* cso = editor->GetCSO();
  if (!cso) return E_FAIL;
  ZelOmxSR<ZelIAsmLevelSelectorCSOContainer> container(ZelOmxQI<ZelIAsmLevelSelectorCSOContainer>(cso));
  if (ZelAsmNullPointer(container)) return E_FAIL;
  return container->GetLevelSelector(selector);
}
