// One combo of a balloon, as a counted component object: its item objects in
// the order in which they are shown, a selected item and a preselected
// (hovered) item. The list and both slots hold handles (each one reference),
// so the combo keeps its items alive, and an item that left the list stays
// alive in a slot that still holds it.
//
// A combo holds no description of its own: its identifier and visible flag
// live in its component extension ZelEAsmBalloonComboComponent, set while the
// combo is built; its resource file stays empty.
//
// Item identifiers never repeat in the list. The slots match items by
// identifier: a slot holds the handle it was given, which need not be the
// very list element of that identifier.
//
// Made only by the component factory; it cannot be created by name.
#pragma once

#include "ZelAsmBalloonCombo.h"
#include "ZelIAsmBalloonCombo.h"

class ZelAsmBalloonComboImpl : public ZelIAsmBalloonCombo {
  ZelDeclareClass(ZelAsmBalloonComboImpl);

 public:
  // An item object for each item of the description, in order (one that
  // cannot be made is reported and left out); the identifier and visible flag
  // of the description as component identity; the first item selected.
  explicit ZelAsmBalloonComboImpl(const ZelAsmBalloonCombo& combo);

  HRESULT AppendItems(const ZelListValZelIAsmBalloonComboItem_var& items) override;
  void GetItems(ZelListValZelIAsmBalloonComboItem_var& items) override;
  void RemoveAllItems() override;
  HRESULT SetPreselectedItem(const ZelIAsmBalloonComboItem_var& item) override;
  ZelIAsmBalloonComboItem_var& GetPreselectedItem() override;
  HRESULT SetSelectedItem(const ZelIAsmBalloonComboItem_var& item) override;
  ZelIAsmBalloonComboItem_var& GetSelectedItem() override;
  unsigned char IsSameAs(const ZelIAsmBalloonCombo_var& other) override;
  HRESULT CopyFrom(const ZelIAsmBalloonCombo_var& other) override;

 protected:
  ~ZelAsmBalloonComboImpl() override;

 private:
  // The rule shared by both slots for a non-null item.
  HRESULT _SetSlot(ZelIAsmBalloonComboItem_var& slot, const ZelIAsmBalloonComboItem_var& item);

  ZelListValZelIAsmBalloonComboItem_var _items;
  ZelIAsmBalloonComboItem_var _preselectedItem;
  ZelIAsmBalloonComboItem_var _selectedItem;
};
