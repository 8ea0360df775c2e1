// One item of a balloon combo, as a counted component object: it holds the
// item description (identifier, resource file, visible flag). Its component
// identity comes from its extension ZelEAsmBalloonComboItemComponent, which
// reads and writes this very description.
//
// Made only by the component factory; it cannot be created by name. A combo
// holds its items through handles, and an item may be held at the same time
// by a combo's list, by its selected or preselected slot and by a copy.
#pragma once

#include "ZelAsmBalloonComboItem.h"
#include "ZelIAsmBalloonComboItem.h"

class ZelAsmBalloonComboItemImpl : public ZelIAsmBalloonComboItem {
  ZelDeclareClass(ZelAsmBalloonComboItemImpl);

 public:
  explicit ZelAsmBalloonComboItemImpl(const ZelAsmBalloonComboItem& item);

  const ZelAsmBalloonComboItem& GetItem() override;
  void SetItem(const ZelAsmBalloonComboItem& item) override;
  unsigned char IsSameAs(const ZelIAsmBalloonComboItem_var& other) override;
  HRESULT CopyFrom(const ZelIAsmBalloonComboItem_var& other) override;

 protected:
  ~ZelAsmBalloonComboItemImpl() override;

 private:
  ZelAsmBalloonComboItem _item;
};
