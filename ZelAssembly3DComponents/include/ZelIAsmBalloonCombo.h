// A balloon combo object: an ordered list of item objects whose identifiers
// never repeat, a selected item and a preselected (hovered) item.
//
// The combo's list and its two slots hold handles, so a combo keeps its items
// alive, and an item stays alive in a slot after it left the list. The slots
// match items by identifier: the handle a slot holds need not be the very
// object of the list that has that identifier.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostObjectModel.h"
#include "ZelIAsmBalloonComboItem.h"

extern ExportedByZelAssembly3DComponents const IID IID_ZelIAsmBalloonCombo;

class ZelIAsmBalloonCombo_var;

class ExportedByZelAssembly3DComponents ZelIAsmBalloonCombo : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmBalloonCombo);

 public:
  // Appends the items, in order, and returns S_OK; E_INVALIDARG and nothing
  // appended when an identifier would repeat.
  virtual HRESULT AppendItems(const ZelListValZelIAsmBalloonComboItem_var& items) = 0;
  // Replaces the content of items by handles to the combo's own item objects.
  virtual void GetItems(ZelListValZelIAsmBalloonComboItem_var& items) = 0;
  // Empties the item list; the two slots keep what they hold.
  virtual void RemoveAllItems() = 0;
  // A null item clears the slot (S_OK). Otherwise: E_INVALIDARG for an item
  // whose identifier is not in the combo, S_FALSE when the slot already holds
  // that identifier, S_OK when it changed; E_FAIL (reported) for an object
  // without component identity.
  virtual HRESULT SetPreselectedItem(const ZelIAsmBalloonComboItem_var& item) = 0;
  virtual ZelIAsmBalloonComboItem_var& GetPreselectedItem() = 0;
  // As SetPreselectedItem, except that a null item is refused with E_INVALIDARG.
  virtual HRESULT SetSelectedItem(const ZelIAsmBalloonComboItem_var& item) = 0;
  virtual ZelIAsmBalloonComboItem_var& GetSelectedItem() = 0;
  // 1 when the selected items and the item lists are the same (preselected
  // items are not compared); 0 for a null other.
  virtual unsigned char IsSameAs(const ZelIAsmBalloonCombo_var& other) = 0;
  // Makes this combo a deep copy of other's items and slots; a null other is
  // reported and gives E_FAIL.
  virtual HRESULT CopyFrom(const ZelIAsmBalloonCombo_var& other) = 0;

 protected:
  ~ZelIAsmBalloonCombo() override = default;
};

ZelDeclareHandler(ExportedByZelAssembly3DComponents, ZelIAsmBalloonCombo);

using ZelListValZelIAsmBalloonCombo_var = ZelListVal<ZelIAsmBalloonCombo_var>;
