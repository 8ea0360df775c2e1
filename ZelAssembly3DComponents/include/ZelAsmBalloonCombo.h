// The description of a balloon combo: its identifier and visible flag, and
// its items in the order in which they are shown when the combo is opened.
// The first item is the combo's initial selection. A combo is shown through
// its items, so its own resource file is not used.
//
// Item identifiers never repeat within a combo: AppendItems refuses a list
// that would make one repeat.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonComponentBase.h"
#include "ZelHostObjectModel.h"
#include "ZelListValZelAsmBalloonComboItem.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonCombo : public ZelAsmBalloonComponentBase {
 public:
  // Base defaults, no items.
  ZelAsmBalloonCombo();
  ZelAsmBalloonCombo(const ZelAsmBalloonCombo& other);
  ~ZelAsmBalloonCombo() override;
  ZelAsmBalloonCombo& operator=(const ZelAsmBalloonCombo& other);

  // Appends copies of the items, in order, and returns S_OK; returns
  // E_INVALIDARG and changes nothing when two identifiers among the combo's
  // items and the new ones would be equal.
  HRESULT AppendItems(const ZelListValZelAsmBalloonComboItem& items);
  // Replaces the content of items by copies of the combo's items.
  void GetItems(ZelListValZelAsmBalloonComboItem& items) const;
  void RemoveAllItems();

 private:
  ZelListValZelAsmBalloonComboItem _items;
};
