// The state of single components of a balloon model, by identifier and by
// generic button kind: check modes, checked states, visible flags and the
// selection of combos.
#include "ZelAsmBalloonModel.h"
#include "ZelAsmBalloonServices.h"
#include "ZelAssemblyUIBaseAssert.h"

namespace {

void ItemsOf(const ZelIAsmBalloonCombo_var& combo, ZelListValZelIAsmBalloonComponent_var& items) {
  ZelListValZelIAsmBalloonComboItem_var own;
  combo->GetItems(own);
  ZelAsmBalloonServices::ToComponentList(own, items);
}

// A checked state is kept for a push button too, but it shows nothing.
HRESULT CheckedStateResult(ZelIAsmBalloonButton* button) { return button->GetCheckMode() == 0 ? S_FALSE : S_OK; }

// The found component as the interface an operation needs: S_OK; E_INVALIDARG
// when nothing was found; E_FAIL, after a report, when the component does not
// answer the interface.
template <class Handle>
HRESULT As(const ZelIAsmBalloonComponent_var& found, Handle& as) {
  as = Handle();
  if (!found) return E_INVALIDARG;
  as = found;
  if (ZelAsmCheckFailed(!as)) return E_FAIL;
  return S_OK;
}

// The state changes shared by buttons found by identifier and by generic kind.
HRESULT SetCheckModeOf(ZelIAsmBalloonButton* button, int mode) {
  if (button->GetCheckMode() == mode) return S_FALSE;
  button->SetCheckMode(mode);
  return S_OK;
}

HRESULT SetCheckedStateOf(ZelIAsmBalloonButton* button, unsigned char state) {
  if (button->GetCheckedState() == state) return S_FALSE;
  button->SetCheckedState(state);
  return CheckedStateResult(button);
}

// The first visible item of items from position from, walking by step, or a
// null handle; items that are no components are reported and passed over.
ZelIAsmBalloonComponent_var FirstVisible(const ZelListValZelIAsmBalloonComponent_var& items, int from, int step) {
  for (int position = from; position >= 1 && position <= items.Size(); position += step) {
    const ZelIAsmBalloonComponent_var& item = items[position];
    if (ZelAsmCheckFailed(!item)) continue;
    if (item->GetVisibleFlag()) return item;
  }
  return ZelIAsmBalloonComponent_var();
}

}  // namespace

// ---------------------------------------------------------------- searching

void ZelAsmBalloonModel::_FindButton(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const {
  ZelListValZelIAsmBalloonComponent_var buttons;
  ZelAsmBalloonServices::ToComponentList(_buttons, buttons);
  FindInList(found, buttons, id, 0);
}

void ZelAsmBalloonModel::_FindComponent(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const {
  _FindButton(id, found);
  if (found) return;
  ZelListValZelIAsmBalloonComponent_var combos;
  ZelAsmBalloonServices::ToComponentList(_combos, combos);
  FindInList(found, combos, id, 1);
}

void ZelAsmBalloonModel::_FindCombo(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const {
  ZelListValZelIAsmBalloonComponent_var combos;
  ZelAsmBalloonServices::ToComponentList(_combos, combos);
  FindInList(found, combos, id, 0);
}

template <class Handle>
HRESULT ZelAsmBalloonModel::_FindGeneric(int kind, Handle& found) const {
  found = Handle();
  if (kind == 0) return E_INVALIDARG;
  ZelIAsmBalloonGenericComponent_var generic;
  FindGeneric(generic, _generics, kind);
  found = Handle(generic);
  return found ? S_OK : E_FAIL;
}

// ---------------------------------------------------------------- buttons by identifier

HRESULT ZelAsmBalloonModel::GetButtonCheckMode(const ZelUnicodeString& id, int& mode) {
  mode = 0;
  ZelIAsmBalloonComponent_var found;
  _FindButton(id, found);
  ZelIAsmBalloonButton_var button;
  const HRESULT hr = As(found, button);
  if (hr != S_OK) return hr;
  mode = button->GetCheckMode();
  return S_OK;
}

HRESULT ZelAsmBalloonModel::GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state) {
  ZelIAsmBalloonComponent_var found;
  _FindButton(id, found);
  ZelIAsmBalloonButton_var button;
  const HRESULT hr = As(found, button);
  if (hr != S_OK) return hr;
  state = button->GetCheckedState();
  return CheckedStateResult(button);
}

HRESULT ZelAsmBalloonModel::SetButtonCheckMode(const ZelUnicodeString& id, int mode) {
  ZelIAsmBalloonComponent_var found;
  _FindButton(id, found);
  ZelIAsmBalloonButton_var button;
  const HRESULT hr = As(found, button);
  return hr == S_OK ? SetCheckModeOf(button, mode) : hr;
}

HRESULT ZelAsmBalloonModel::SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state) {
  ZelIAsmBalloonComponent_var found;
  _FindButton(id, found);
  ZelIAsmBalloonButton_var button;
  const HRESULT hr = As(found, button);
  return hr == S_OK ? SetCheckedStateOf(button, state) : hr;
}

// ---------------------------------------------------------------- visibility by identifier

HRESULT ZelAsmBalloonModel::GetComponentVisibleFlag(const ZelUnicodeString& id, int& flag) {
  flag = 0;
  ZelIAsmBalloonComponent_var found;
  _FindComponent(id, found);
  if (!found) return E_INVALIDARG;
  flag = found->GetVisibleFlag();
  return S_OK;
}

HRESULT ZelAsmBalloonModel::SetComponentVisibleFlag(const ZelUnicodeString& id, int flag) {
  ZelIAsmBalloonComponent_var found;
  _FindComponent(id, found);
  if (!found) return E_INVALIDARG;
  if (found->GetVisibleFlag() == flag) return S_FALSE;
  if (!ZelAsmBalloonServices::IsComboItem(found)) {
    found->SetVisibleFlag(flag);
    return S_OK;
  }

  ZelIAsmBalloonCombo_var combo(FindComboOwner(found));
  if (!combo) {
    ZelAsmReportAssertion();
    found->SetVisibleFlag(flag);
    return S_OK;
  }
  ZelIAsmBalloonComponent_var selected(combo->GetSelectedItem());
  if (flag != 0 || !selected || !selected->IsSameAs(found, ZelAsmCompareLevel::Identifier)) {
    found->SetVisibleFlag(flag);
    return S_OK;
  }

  // The selected item goes out of sight: the selection moves to the nearest
  // visible item, preferring those before it, so that the combo still shows.
  ZelListValZelIAsmBalloonComponent_var items;
  ItemsOf(combo, items);
  int position = 0;
  for (int at = 1; at <= items.Size() && position == 0; ++at) {
    const ZelIAsmBalloonComponent_var& item = items[at];
    if (ZelAsmCheckFailed(!item)) continue;
    if (item->IsSameAs(found, ZelAsmCompareLevel::Identifier)) position = at;
  }
  if (position == 0) {
    ZelAsmReportAssertion();  // found among the combo's items, yet not there
    found->SetVisibleFlag(flag);
    return S_OK;
  }
  ZelIAsmBalloonComponent_var next = FirstVisible(items, position - 1, -1);
  if (!next) next = FirstVisible(items, position + 1, +1);
  if (next) {
    combo->SetSelectedItem(ZelIAsmBalloonComboItem_var(next));
  } else {
    // Nothing left to show: the combo goes, keeping its selection.
    ZelIAsmBalloonComponent_var asComponent(combo);
    if (asComponent)
      asComponent->SetVisibleFlag(0);
    else
      ZelAsmReportAssertion();
  }
  found->SetVisibleFlag(flag);
  return S_OK;
}

// ---------------------------------------------------------------- combos by identifier

HRESULT ZelAsmBalloonModel::_GetComboSlotItem(const ZelUnicodeString& comboId, bool preselected,
                                              ZelUnicodeString& item) {
  item = ZelUnicodeString();
  ZelIAsmBalloonComponent_var found;
  _FindCombo(comboId, found);
  ZelIAsmBalloonCombo_var combo;
  const HRESULT hr = As(found, combo);
  if (hr != S_OK) return hr;
  const ZelIAsmBalloonComboItem_var& held = preselected ? combo->GetPreselectedItem() : combo->GetSelectedItem();
  // Nothing preselected is an answer; a combo without selected item is not.
  if (preselected && !held) return S_FALSE;
  ZelIAsmBalloonComponent_var slotItem(held);
  if (ZelAsmCheckFailed(!slotItem)) return E_FAIL;
  item = slotItem->GetId();
  return S_OK;
}

HRESULT ZelAsmBalloonModel::GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& item) {
  return _GetComboSlotItem(comboId, true, item);
}

HRESULT ZelAsmBalloonModel::GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& item) {
  return _GetComboSlotItem(comboId, false, item);
}

HRESULT ZelAsmBalloonModel::SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId) {
  ZelIAsmBalloonComponent_var found;
  _FindCombo(comboId, found);
  ZelIAsmBalloonCombo_var combo;
  const HRESULT hr = As(found, combo);
  if (hr != S_OK) return hr;
  ZelListValZelIAsmBalloonComponent_var items;
  ItemsOf(combo, items);
  ZelIAsmBalloonComponent_var item;
  FindInList(item, items, itemId, 0);
  if (!item) return E_INVALIDARG;
  const HRESULT result = combo->SetSelectedItem(ZelIAsmBalloonComboItem_var(item));
  // A selected item is meant to be seen; a refused selection changes nothing.
  if (SUCCEEDED(result) && item->GetVisibleFlag() == 0) item->SetVisibleFlag(1);
  return result;
}

// ---------------------------------------------------------------- generic buttons by kind

HRESULT ZelAsmBalloonModel::GetGenericButtonCheckModeState(int kind, int& mode) {
  ZelIAsmBalloonButton_var button;
  const HRESULT found = _FindGeneric(kind, button);
  if (found != S_OK) return found;
  mode = button->GetCheckMode();
  return S_OK;
}

HRESULT ZelAsmBalloonModel::GetGenericButtonCheckedState(int kind, unsigned char& state) {
  ZelIAsmBalloonButton_var button;
  const HRESULT found = _FindGeneric(kind, button);
  if (found != S_OK) return found;
  state = button->GetCheckedState();
  return CheckedStateResult(button);
}

HRESULT ZelAsmBalloonModel::GetGenericButtonVisibleFlag(int kind, int& flag) {
  ZelIAsmBalloonComponent_var component;
  const HRESULT found = _FindGeneric(kind, component);
  if (found != S_OK) return found;
  flag = component->GetVisibleFlag();
  return S_OK;
}

HRESULT ZelAsmBalloonModel::SetGenericButtonCheckModeState(int kind, int mode) {
  ZelIAsmBalloonButton_var button;
  const HRESULT found = _FindGeneric(kind, button);
  return found == S_OK ? SetCheckModeOf(button, mode) : found;
}

HRESULT ZelAsmBalloonModel::SetGenericButtonCheckedState(int kind, unsigned char state) {
  ZelIAsmBalloonButton_var button;
  const HRESULT found = _FindGeneric(kind, button);
  return found == S_OK ? SetCheckedStateOf(button, state) : found;
}

HRESULT ZelAsmBalloonModel::SetGenericButtonVisibleFlag(int kind, int flag) {
  ZelIAsmBalloonComponent_var component;
  const HRESULT found = _FindGeneric(kind, component);
  if (found != S_OK) return found;
  if (component->GetVisibleFlag() == flag) return S_FALSE;
  component->SetVisibleFlag(flag);
  return S_OK;
}
