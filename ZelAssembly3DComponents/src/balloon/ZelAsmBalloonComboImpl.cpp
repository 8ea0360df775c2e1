/*
 * Builds a combo object from a description and keeps its item list and two slots in step. Items
 * enter the list through the constructor or AppendItems; a slot then accepts an item whose
 * identifier is found in the list, so the list has to be filled before a slot is set. Comparison
 * and copy work on the items through their component interface, with the list conversions left to
 * ZelAsmBalloonServices. The combo's own identifier and visible flag are written once here,
 * through the extension, and are not touched by CopyFrom.
 */
#include "ZelAsmBalloonComboImpl.h"

#include "ZelAsmBalloonComponentFactory.h"
#include "ZelAsmBalloonServices.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelAsmBalloonComboImpl, TypeOfClass_Implementation, ZelIAsmBalloonCombo, "0")

ZelAsmBalloonComboImpl::ZelAsmBalloonComboImpl(const ZelAsmBalloonCombo& combo) {
  ZelListValZelAsmBalloonComboItem descriptions;
  combo.GetItems(descriptions);
  // Lists count from 1, so the last valid position is Size() itself.
  for (int position = 1; position <= descriptions.Size(); ++position) {
    ZelIAsmBalloonComboItem_var item;
    if (ZelAsmCheckFailed(FAILED(ZelAsmBalloonComponentFactory::CreateComboItem(descriptions[position], item)) ||
                          !item))
      continue;
    // Appended without a test for repeats: the description's own AppendItems has already refused
    // them.
    _items.Append(item);
  }
  // The identity lives in the component extension, which this question makes.
  ZelIAsmBalloonComponent_var component(this);
  if (component) {
    component->SetId(combo.GetId());
    component->SetVisibleFlag(combo.GetVisibleFlag());
  } else {
    // The combo is still built, but the description's identifier and visible flag are then lost.
    ZelAsmReportAssertion();
  }
  // With no items the selection stays null, and a later AppendItems does not choose one:
  // SetSelectedItem has to be called.
  if (_items.Size() > 0) _selectedItem = _items[1];
}

ZelAsmBalloonComboImpl::~ZelAsmBalloonComboImpl() = default;

// All or nothing for repeated identifiers: the test runs over the held and the new items together,
// before the list changes. It also catches a repeat within the new items alone.
HRESULT ZelAsmBalloonComboImpl::AppendItems(const ZelListValZelIAsmBalloonComboItem_var& items) {
  ZelListValZelAsmBalloonComboItem descriptions;
  ZelListValZelAsmBalloonComboItem added;
  ZelAsmBalloonServices::ToComboItemDescriptions(_items, descriptions);
  ZelAsmBalloonServices::ToComboItemDescriptions(items, added);  // reports null handles
  descriptions.Append(added);
  if (ZelAsmBalloonServices::HasDuplicateIds(descriptions)) return E_INVALIDARG;
  const int count = items.Size();
  for (int position = 1; position <= count; ++position) {
    // A null handle is no item: the list would only carry it into every later use.
    if (items[position]) _items.Append(items[position]);
  }
  return S_OK;
}

// The caller gets a list of its own, but its handles lead to the same item objects: a change to an
// item shows in the combo.
void ZelAsmBalloonComboImpl::GetItems(ZelListValZelIAsmBalloonComboItem_var& items) { items = _items; }

// Empties the list alone; neither slot is cleared.
void ZelAsmBalloonComboImpl::RemoveAllItems() { _items.RemoveAll(ZelCollec::ReleaseAllocation); }

// Gives S_OK when the slot changed, S_FALSE when it already held an item of that identifier, and a
// failure with the slot untouched otherwise. S_FALSE passes a FAILED test, so a caller that wants
// to know about a real change must compare with S_OK.
HRESULT ZelAsmBalloonComboImpl::_SetSlot(ZelIAsmBalloonComboItem_var& slot, const ZelIAsmBalloonComboItem_var& item) {
  if (!ZelAsmBalloonServices::IsInList(_items, item)) return E_INVALIDARG;
  ZelIAsmBalloonComponent_var given(item);
  if (ZelAsmCheckFailed(!given)) return E_FAIL;
  // An empty slot has no component to compare with, so it is filled directly.
  if (!slot) {
    slot = item;
    return S_OK;
  }
  ZelIAsmBalloonComponent_var held(slot);
  if (ZelAsmCheckFailed(!held)) return E_FAIL;
  // The old handle stays: if the slot holds one object with identifier a and is given another
  // object with identifier a, it keeps the first. Given b, it switches and returns S_OK.
  if (held->IsSameAs(given, ZelAsmCompareLevel::Identifier)) return S_FALSE;
  slot = item;
  return S_OK;
}

// Null means that no item is hovered and clears the slot, always with S_OK, even if it was empty
// already.
HRESULT ZelAsmBalloonComboImpl::SetPreselectedItem(const ZelIAsmBalloonComboItem_var& item) {
  if (!item) {
    _preselectedItem = static_cast<ZelBaseUnknown*>(nullptr);
    return S_OK;
  }
  return _SetSlot(_preselectedItem, item);
}

// Hands out the slot itself, not a copy: a later change of the slot shows through the reference,
// so a caller that needs the earlier item must take its own handle.
ZelIAsmBalloonComboItem_var& ZelAsmBalloonComboImpl::GetPreselectedItem() { return _preselectedItem; }

// Null is refused, unlike for the preselected item: a selection can be replaced here but not
// cleared.
HRESULT ZelAsmBalloonComboImpl::SetSelectedItem(const ZelIAsmBalloonComboItem_var& item) {
  if (!item) return E_INVALIDARG;
  return _SetSlot(_selectedItem, item);
}

ZelIAsmBalloonComboItem_var& ZelAsmBalloonComboImpl::GetSelectedItem() { return _selectedItem; }

// Compares the selected items first, then the whole lists. The preselected item of either combo is
// not looked at, nor are the combos' own identifiers.
unsigned char ZelAsmBalloonComboImpl::IsSameAs(const ZelIAsmBalloonCombo_var& other) {
  if (!other) return 0;
  const ZelIAsmBalloonComboItem_var mine(_selectedItem);
  const ZelIAsmBalloonComboItem_var theirs(other->GetSelectedItem());
  const ZelIAsmBalloonComponent_var a(mine);
  const ZelIAsmBalloonComponent_var b(theirs);
  // A balloon's combo always has a selection (it is refused without items):
  // one without, on either side, is an inner error.
  if (ZelAsmCheckFailed(!a || !b)) return 0;
  // Both questions are needed: the item's own IsSameAs covers its type-specific state, the
  // component's covers identifier, resource file and visible flag. The Appearance level leaves the
  // preselected flag out.
  if (!mine->IsSameAs(theirs) || !a->IsSameAs(b, ZelAsmCompareLevel::Appearance)) return 0;
  ZelListValZelIAsmBalloonComboItem_var theirItems;
  other->GetItems(theirItems);
  ZelListValZelIAsmBalloonComponent_var first;
  ZelListValZelIAsmBalloonComponent_var second;
  ZelAsmBalloonServices::ToComponentList(_items, first);
  ZelAsmBalloonServices::ToComponentList(theirItems, second);
  return ZelAsmBalloonServices::AreComponentListsEqual(first, second);
}

// Copies items and slots; the combo's identifier and visible flag belong to its component
// extension and are copied by that component's own CopyFrom.
HRESULT ZelAsmBalloonComboImpl::CopyFrom(const ZelIAsmBalloonCombo_var& other) {
  if (ZelAsmCheckFailed(!other)) return E_FAIL;
  // Everything is read before anything of ours changes: other may be this combo.
  const ZelIAsmBalloonComponent_var preselected(other->GetPreselectedItem());
  // Handles of our own, not the references the getters return: if other is this combo, clearing
  // the slots below would empty those references too.
  const ZelIAsmBalloonComponent_var selected(other->GetSelectedItem());
  ZelListValZelIAsmBalloonComboItem_var theirItems;
  other->GetItems(theirItems);
  ZelListValZelIAsmBalloonComponent_var components;
  ZelListValZelIAsmBalloonComponent_var copies;
  ZelAsmBalloonServices::ToComponentList(theirItems, components);
  ZelAsmBalloonServices::CloneComponentList(components, copies);
  ZelListValZelIAsmBalloonComboItem_var itemCopies;
  ZelAsmBalloonServices::ToComboItemList(copies, itemCopies);

  // A copy replaces what the combo held, rather than adding to it.
  _items.RemoveAll(ZelCollec::ReleaseAllocation);
  // The slots must be emptied before they are set again: _SetSlot keeps the old handle when the
  // identifiers match, so the former object would stay instead of the copy.
  _selectedItem = static_cast<ZelBaseUnknown*>(nullptr);
  _preselectedItem = static_cast<ZelBaseUnknown*>(nullptr);
  // Must come before the slots are set, because _SetSlot looks each item up in _items.
  AppendItems(itemCopies);

  // The slots get clones of their own, separate objects from the clones in the list; they are
  // accepted because the lookup goes by identifier.
  ZelIAsmBalloonComponent_var selectedCopy;
  ZelIAsmBalloonComponent_var preselectedCopy;
  ZelAsmBalloonComponentFactory::CloneComponent(selected, selectedCopy);  // null stays null
  ZelAsmBalloonComponentFactory::CloneComponent(preselected, preselectedCopy);
  // If other had no selection, the null is refused and the slot simply stays empty.
  SetSelectedItem(ZelIAsmBalloonComboItem_var(selectedCopy));
  SetPreselectedItem(ZelIAsmBalloonComboItem_var(preselectedCopy));
  return S_OK;
}

ZelAsmRegisterBOA(ZelIAsmBalloonCombo, ZelAsmBalloonComboImpl)
