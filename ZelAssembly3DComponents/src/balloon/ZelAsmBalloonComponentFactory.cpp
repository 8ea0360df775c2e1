#include "ZelAsmBalloonComponentFactory.h"

#include <new>

#include "ZelAsmBalloonButtonImpl.h"
#include "ZelAsmBalloonComboImpl.h"
#include "ZelAsmBalloonComboItemImpl.h"
#include "ZelAsmBalloonGenericButtonImpl.h"
#include "ZelAssemblyUIBaseAssert.h"

namespace ZelAsmBalloonComponentFactory {

namespace {
// Makes a Cls from argument and hands it out through the interface of output,
// which ends up its only owner.
template <class Cls, class Handle, class Argument>
HRESULT Create(const Argument& argument, Handle& output) {
  output = static_cast<ZelBaseUnknown*>(nullptr);
  // The creation reference, released once the handle has its own.
  if (const ZelOmxSR<Cls> object(new (std::nothrow) Cls(argument)); object)
    output = object.Get();  // asks the interface: a reference of the handle
  if (ZelAsmCheckFailed(!output)) return E_FAIL;
  return S_OK;
}

// A fresh object of one kind, made by create from a default description,
// with the component values and the type-specific state of source; null when
// it cannot be made (reported).
template <class Handle, class Description>
ZelIAsmBalloonComponent_var FreshCopy(const ZelIAsmBalloonComponent_var& source, const Handle& typedSource,
                                      HRESULT (*create)(const Description&, Handle&)) {
  Handle fresh;
  if (FAILED(create(Description(), fresh))) return ZelIAsmBalloonComponent_var();
  ZelIAsmBalloonComponent_var component(fresh);
  if (ZelAsmCheckFailed(!component)) return component;
  component->CopyFrom(source);
  fresh->CopyFrom(typedSource);
  return component;
}
}  // namespace

HRESULT CreateButton(const ZelAsmBalloonButton& description, ZelIAsmBalloonButton_var& button) {
  return Create<ZelAsmBalloonButtonImpl>(description, button);
}

HRESULT CreateCombo(const ZelAsmBalloonCombo& description, ZelIAsmBalloonCombo_var& combo) {
  return Create<ZelAsmBalloonComboImpl>(description, combo);
}

HRESULT CreateComboItem(const ZelAsmBalloonComboItem& description, ZelIAsmBalloonComboItem_var& item) {
  return Create<ZelAsmBalloonComboItemImpl>(description, item);
}

HRESULT CreateGenericComponent(int kind, ZelIAsmBalloonGenericComponent_var& component) {
  return Create<ZelAsmBalloonGenericButtonImpl>(kind, component);
}

HRESULT CloneComponent(const ZelIAsmBalloonComponent_var& source, ZelIAsmBalloonComponent_var& copy) {
  // Kept: source may be copy itself.
  const ZelIAsmBalloonComponent_var original(source);  // NOLINT(performance-unnecessary-copy-initialization)
  copy = static_cast<ZelBaseUnknown*>(nullptr);
  if (!original) return E_FAIL;
  // The first kind that answers decides: a generic button answers the button
  // interface and so becomes a plain button.
  ZelIAsmBalloonComponent_var made;
  if (ZelIAsmBalloonButton_var button(original); button) {
    made = FreshCopy(original, button, &CreateButton);
  } else if (ZelIAsmBalloonCombo_var combo(original); combo) {
    made = FreshCopy(original, combo, &CreateCombo);
  } else if (ZelIAsmBalloonComboItem_var item(original); item) {
    made = FreshCopy(original, item, &CreateComboItem);
  }
  if (ZelAsmCheckFailed(!made)) return E_FAIL;
  copy = made;
  return S_OK;
}

}  // namespace ZelAsmBalloonComponentFactory
