/*
 * Parks objects by appending a counted handle to the library's session list, and releases them all
 * on request; the state is in that shared list, so every instance of the class works on the same
 * objects.
 */
#include "ZelAsmLevelSelectorSessionManagerImpl.h"

#include "ZelAsmLevelSelectorSessionList.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelAsmLevelSelectorSessionManagerImpl, TypeOfClass_Implementation,
                     ZelIAsmLevelSelectorSessionManager, "0")
ZelAsmRegisterBOA(ZelIAsmLevelSelectorSessionManager, ZelAsmLevelSelectorSessionManagerImpl)
ZelAsmRegisterByName(ZelAsmLevelSelectorSessionManagerImpl)

ZelAsmLevelSelectorSessionManagerImpl::ZelAsmLevelSelectorSessionManagerImpl() = default;
ZelAsmLevelSelectorSessionManagerImpl::~ZelAsmLevelSelectorSessionManagerImpl() = default;

HRESULT ZelAsmLevelSelectorSessionManagerImpl::AddObject(ZelBaseUnknown* object) {
  if (!object) return E_INVALIDARG;
  ZelListValZelBaseUnknown_var* sessions = ZelAsmLevelSelectorSessionList();
  // The list exists only between the library's load and unload steps; outside them nothing is
  // kept.
  if (ZelAsmNullPointer(sessions)) return E_FAIL;
  sessions->Append(ZelBaseUnknown_var(object));
  return S_OK;
}

HRESULT ZelAsmLevelSelectorSessionManagerImpl::RemoveAllObjects() {
  // Does nothing when there is no list, which still counts as success.
  ZelAsmReleaseLevelSelectorSessions();
  return S_OK;
}
