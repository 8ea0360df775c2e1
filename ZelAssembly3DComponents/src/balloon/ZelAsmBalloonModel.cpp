#include "ZelAsmBalloonModel.h"

#include <cmath>

#include "ZelAsmBalloonComponentFactory.h"
#include "ZelAsmBalloonServices.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostCatalogs.h"

ZelAsmImplementClass(ZelAsmBalloonModel, TypeOfClass_Implementation, ZelExtIBarViewModel, "ZelNull")

namespace {
const char* const kGenericIcon = "I_ZelAsmBalloon_GenericIcon";

// The anchor moved visibly when a coordinate left the default tolerance
// around the one shown.
bool SameCoordinate(double current, double shown) {
  const ZelMathTolerance& tolerance = ZelGetDefaultTolerance();
  return std::fabs(current - shown) <
         (std::fabs(current) + tolerance.GetAbsoluteLength()) * tolerance.GetRelativeFactor();
}

bool SameAnchor(const ZelMathPointf& current, const ZelMathPointf& shown) {
  return SameCoordinate(current.GetX(), shown.GetX()) && SameCoordinate(current.GetY(), shown.GetY()) &&
         SameCoordinate(current.GetZ(), shown.GetZ());
}

void ItemsOf(const ZelIAsmBalloonCombo_var& combo, ZelListValZelIAsmBalloonComponent_var& items) {
  ZelListValZelIAsmBalloonComboItem_var own;
  combo->GetItems(own);
  ZelAsmBalloonServices::ToComponentList(own, items);
}

void AppendGeneric(int kind, ZelListValZelIAsmBalloonGenericComponent_var& generics) {
  ZelIAsmBalloonGenericComponent_var generic;
  ZelAsmBalloonComponentFactory::CreateGenericComponent(kind, generic);
  if (ZelAsmCheckFailed(!generic)) return;
  generics.Append(generic);
}

}  // namespace

ZelAsmBalloonModel::ZelAsmBalloonModel() {
  AppendGeneric(ZelAsmGenericKind::Replace, _generics);  // replace first: it stands left of the close button
  AppendGeneric(ZelAsmGenericKind::Close, _generics);
}

ZelAsmBalloonModel::~ZelAsmBalloonModel() = default;

// ---------------------------------------------------------------- bar view questions

void ZelAsmBalloonModel::_CurrentComponents(ZelListValZelIAsmBalloonComponent_var& current) const {
  current = _components;
  ZelAsmBalloonServices::AppendToComponentList(current, _generics);
}

void ZelAsmBalloonModel::GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) {
  children.RemoveAll();
  if (parent) {
    // Only a combo item opens anything: the list of its combo.
    ZelIAsmBalloonComponent_var opened(parent);
    if (!ZelAsmBalloonServices::IsComboItem(opened)) return;
    ZelIAsmBalloonCombo_var combo(FindComboOwner(opened));
    if (ZelAsmCheckFailed(!combo)) return;
    ZelListValZelIAsmBalloonComponent_var items;
    ItemsOf(combo, items);
    for (const ZelIAsmBalloonComponent_var& item : items) {
      if (ZelAsmCheckFailed(!item)) continue;
      if (item->GetVisibleFlag()) children.Append(item);
    }
    return;
  }

  ZelListValZelIAsmBalloonComponent_var current;
  _CurrentComponents(current);
  for (const ZelIAsmBalloonComponent_var& component : current) {
    if (ZelAsmCheckFailed(!component)) continue;
    if (!component->GetVisibleFlag()) continue;
    ZelIAsmBalloonCombo_var combo(component);
    if (!combo) {
      children.Append(component);
      continue;
    }
    // A closed combo is drawn as its selected item.
    ZelIAsmBalloonComponent_var selected(combo->GetSelectedItem());
    if (ZelAsmCheckFailed(!selected)) continue;
    if (selected->GetVisibleFlag()) children.Append(selected);
  }
}

void ZelAsmBalloonModel::GetItemType(ZelBaseUnknown_var, int& type) { type = 1; }

void ZelAsmBalloonModel::GetIcon(ZelBaseUnknown_var item, int, ZelUnicodeString& icon) {
  ZelIAsmBalloonComponent_var component(item);
  if (ZelAsmCheckFailed(!component)) return;
  ZelUnicodeString value =
      ZelRscCatalog::BuildResource(component->GetResourceFile(), component->GetId() + ZelUnicodeString(".Icon"));
  icon = value.IsNull() ? ZelUnicodeString(kGenericIcon) : value;
}

void ZelAsmBalloonModel::GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip) {
  ZelIAsmBalloonComponent_var component(item);
  if (ZelAsmCheckFailed(!component)) return;
  tooltip =
      ZelMsgCatalog::BuildMessage(component->GetResourceFile(), component->GetId() + ZelUnicodeString(".Tooltip"));
}

void ZelAsmBalloonModel::GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name) {
  name = ZelUnicodeString();
  ZelIAsmBalloonComponent_var component(item);
  if (ZelAsmCheckFailed(!component)) return;
  name = component->GetId();
}

int ZelAsmBalloonModel::GetItemState(ZelBaseUnknown_var, int) { return 0; }

void ZelAsmBalloonModel::GetBarConnectionPoint(ZelMathPoint2Df& connection) { connection = ZelMathPoint2Df(0, 0); }

// ---------------------------------------------------------------- content

HRESULT ZelAsmBalloonModel::_Add(const ZelIAsmBalloonComponent_var& component) {
  if (ZelAsmCheckFailed(!component)) return E_FAIL;
  ZelListValZelIAsmBalloonComponent_var others;
  ZelAsmBalloonServices::ToComponentList(_combos, others);
  if (ZelAsmBalloonServices::IsComponentInList(others, component)) return E_INVALIDARG;
  ZelAsmBalloonServices::ToComponentList(_buttons, others);
  if (ZelAsmBalloonServices::IsComponentInList(others, component)) return E_INVALIDARG;
  return S_OK;
}

template <class Handle>
HRESULT ZelAsmBalloonModel::_AddCreated(const Handle& object, ZelListVal<Handle>& kindList) {
  if (ZelAsmCheckFailed(!object)) return E_FAIL;
  ZelIAsmBalloonComponent_var component(object);
  HRESULT result = _Add(component);
  if (result != S_OK) return result;
  kindList.Append(object);
  _components.Append(component);
  return S_OK;
}

HRESULT ZelAsmBalloonModel::AddButton(const ZelAsmBalloonButton& button) {
  ZelIAsmBalloonButton_var object;
  ZelAsmBalloonComponentFactory::CreateButton(button, object);
  return _AddCreated(object, _buttons);
}

HRESULT ZelAsmBalloonModel::AddCombo(const ZelAsmBalloonCombo& combo) {
  ZelListValZelAsmBalloonComboItem items;
  combo.GetItems(items);
  if (items.Size() == 0) return E_INVALIDARG;  // nothing to show it by, nothing to choose
  ZelIAsmBalloonCombo_var object;
  ZelAsmBalloonComponentFactory::CreateCombo(combo, object);
  return _AddCreated(object, _combos);
}

void ZelAsmBalloonModel::RemoveAllComponents() {
  _buttons.RemoveAll();
  _combos.RemoveAll();
  _components.RemoveAll();
}

HRESULT ZelAsmBalloonModel::Refresh() {
  // The update reaches the owner's handlers (an item that leaves the bar ends
  // its mouse-over); one may release the balloon, and with it this model.
  ZelKeepAlive keepAlive(this);
  ZelMathPointf anchor;
  GetBarAnchorPoint(anchor);
  ZelListValZelIAsmBalloonComponent_var current;
  _CurrentComponents(current);
  if (ZelAsmBalloonServices::AreComponentListsEqual(current, _shownComponents) && SameAnchor(anchor, _shownAnchor))
    return S_OK;
  // The bar view draws from the live objects while it is told; what it drew
  // is remembered as copies, so later edits of the live objects show up.
  const HRESULT result = Update();
  ZelAsmBalloonServices::CloneComponentList(current, _shownComponents);
  _shownAnchor = anchor;
  return result;
}

// ---------------------------------------------------------------- lookups

unsigned char ZelAsmBalloonModel::Holds(const ZelIAsmBalloonComponent_var& component) const {
  if (!component) return 0;
  ZelListValZelIAsmBalloonComponent_var current;
  _CurrentComponents(current);
  for (const ZelIAsmBalloonComponent_var& element : current) {
    if (element == component) return 1;
    ZelIAsmBalloonCombo_var combo(element);
    if (!combo) continue;
    if (ZelIAsmBalloonComponent_var(combo->GetSelectedItem()) == component ||
        ZelIAsmBalloonComponent_var(combo->GetPreselectedItem()) == component)
      return 1;
    ZelListValZelIAsmBalloonComponent_var items;
    ItemsOf(combo, items);
    for (const ZelIAsmBalloonComponent_var& item : items)
      if (item == component) return 1;
  }
  return 0;
}

unsigned char ZelAsmBalloonModel::HasPreselectedComboItem() const {
  for (const ZelIAsmBalloonCombo_var& combo : _combos)
    if (combo && combo->GetPreselectedItem()) return 1;
  return 0;
}

ZelIAsmBalloonCombo_var& ZelAsmBalloonModel::FindComboOwner(const ZelIAsmBalloonComponent_var& component) {
  _nullCombo = ZelIAsmBalloonCombo_var();  // whatever a caller may have written through the last "none"
  if (ZelAsmCheckFailed(!component)) return _nullCombo;
  // An item may be named like an earlier combo: its own combo is the one
  // that lists it, never the combo of that name.
  const bool item = ZelAsmBalloonServices::IsComboItem(component);
  const ZelUnicodeString& id = component->GetId();
  for (ZelIAsmBalloonCombo_var& combo : _combos) {
    ZelIAsmBalloonComponent_var asComponent(combo);
    if (ZelAsmCheckFailed(!asComponent)) continue;
    if (!item && asComponent->GetId() == id) return combo;
    ZelListValZelIAsmBalloonComponent_var items;
    ItemsOf(combo, items);
    ZelIAsmBalloonComponent_var found;
    FindInList(found, items, id, 0);
    if (found) return combo;
  }
  return _nullCombo;
}

void ZelAsmBalloonModel::FindById(ZelIAsmBalloonComponent_var& result, const ZelIAsmBalloonComponent_var& component,
                                  const ZelUnicodeString& id, unsigned char depth) {
  // A copy: result may be component itself, and is emptied first.
  const ZelIAsmBalloonComponent_var searched(component);  // NOLINT(performance-unnecessary-copy-initialization)
  result = ZelIAsmBalloonComponent_var();
  if (ZelAsmCheckFailed(!searched)) return;
  if (searched->GetId() == id) {
    result = searched;
    return;
  }
  if (!depth) return;
  ZelIAsmBalloonCombo_var combo(searched);
  if (!combo) return;
  ZelListValZelIAsmBalloonComponent_var items;
  ItemsOf(combo, items);
  FindInList(result, items, id, 0);
}

void ZelAsmBalloonModel::FindInList(ZelIAsmBalloonComponent_var& result,
                                    const ZelListValZelIAsmBalloonComponent_var& list, const ZelUnicodeString& id,
                                    unsigned char depth) {
  ZelIAsmBalloonComponent_var found;
  for (const ZelIAsmBalloonComponent_var& element : list) {
    FindById(found, element, id, depth);
    if (found) break;
  }
  result = found;
}

void ZelAsmBalloonModel::FindGeneric(ZelIAsmBalloonGenericComponent_var& result,
                                     const ZelListValZelIAsmBalloonGenericComponent_var& list, int kind) {
  ZelIAsmBalloonGenericComponent_var found;
  for (const ZelIAsmBalloonGenericComponent_var& element : list) {
    if (ZelAsmCheckFailed(!element)) continue;
    if (element->GetGenericButton() == kind) {
      found = element;
      break;
    }
  }
  result = found;
}

// ---------------------------------------------------------------- registration

ZelAsmRegisterTIE(ZelIBarViewModel, ZelAsmBalloonModel)
