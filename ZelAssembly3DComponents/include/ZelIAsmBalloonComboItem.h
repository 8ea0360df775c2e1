// One item object of a balloon combo: the item description it holds.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelHostObjectModel.h"

extern ExportedByZelAssembly3DComponents const IID IID_ZelIAsmBalloonComboItem;

class ZelIAsmBalloonComboItem_var;

class ExportedByZelAssembly3DComponents ZelIAsmBalloonComboItem : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmBalloonComboItem);

 public:
  // The description held by the object (valid while the object lives).
  virtual const ZelAsmBalloonComboItem& GetItem() = 0;
  virtual void SetItem(const ZelAsmBalloonComboItem& item) = 0;
  // An item has no state beyond its component identity: 1 for any other
  // item; a null other is reported and gives 0.
  virtual unsigned char IsSameAs(const ZelIAsmBalloonComboItem_var& other) = 0;
  // Takes the other's description; a null other is reported and gives E_FAIL.
  virtual HRESULT CopyFrom(const ZelIAsmBalloonComboItem_var& other) = 0;

 protected:
  ~ZelIAsmBalloonComboItem() override = default;
};

ZelDeclareHandler(ExportedByZelAssembly3DComponents, ZelIAsmBalloonComboItem);

using ZelListValZelIAsmBalloonComboItem_var = ZelListVal<ZelIAsmBalloonComboItem_var>;
