/*
 * Holds one item description and hands it out or replaces it whole; the component extension edits
 * the item through this same GetItem and SetItem pair.
 */
#include "ZelAsmBalloonComboItemImpl.h"

#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelAsmBalloonComboItemImpl, TypeOfClass_Implementation, ZelIAsmBalloonComboItem, "0")

ZelAsmBalloonComboItemImpl::ZelAsmBalloonComboItemImpl(const ZelAsmBalloonComboItem& item) : _item(item) {}
ZelAsmBalloonComboItemImpl::~ZelAsmBalloonComboItemImpl() = default;

// A reference to the held description: a later SetItem changes what the caller sees through it.
const ZelAsmBalloonComboItem& ZelAsmBalloonComboItemImpl::GetItem() { return _item; }
void ZelAsmBalloonComboItemImpl::SetItem(const ZelAsmBalloonComboItem& item) { _item = item; }

unsigned char ZelAsmBalloonComboItemImpl::IsSameAs(const ZelIAsmBalloonComboItem_var& other) {
  if (ZelAsmCheckFailed(!other)) return 0;
  return 1;  // an item has no state beyond its component identity
}

HRESULT ZelAsmBalloonComboItemImpl::CopyFrom(const ZelIAsmBalloonComboItem_var& other) {
  if (ZelAsmCheckFailed(!other)) return E_FAIL;
  // Takes the whole description, identifier included.
  SetItem(other->GetItem());
  return S_OK;
}

ZelAsmRegisterBOA(ZelIAsmBalloonComboItem, ZelAsmBalloonComboItemImpl)
