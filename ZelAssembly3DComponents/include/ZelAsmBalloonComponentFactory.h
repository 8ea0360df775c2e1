// The component factory of the balloon: the one way component objects are
// made, from the value descriptions or as deep copies. Stateless functions.
//
// Each creation clears the output handle first, makes the object and leaves
// the output handle as its only owner:
//
//   ZelIAsmBalloonButton_var button;
//   if (SUCCEEDED(ZelAsmBalloonComponentFactory::CreateButton(description, button))) ...
//
// A creation that yields no object is reported and gives E_FAIL with a null
// handle.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelIAsmBalloonButton.h"
#include "ZelIAsmBalloonCombo.h"
#include "ZelIAsmBalloonComboItem.h"
#include "ZelIAsmBalloonComponent.h"
#include "ZelIAsmBalloonGenericComponent.h"

namespace ZelAsmBalloonComponentFactory {

// A button object holding a copy of the description.
ExportedByZelAssembly3DComponents HRESULT CreateButton(const ZelAsmBalloonButton& description,
                                                       ZelIAsmBalloonButton_var& button);
// A combo object with an item object per item of the description, the first
// one selected.
ExportedByZelAssembly3DComponents HRESULT CreateCombo(const ZelAsmBalloonCombo& description,
                                                      ZelIAsmBalloonCombo_var& combo);
ExportedByZelAssembly3DComponents HRESULT CreateComboItem(const ZelAsmBalloonComboItem& description,
                                                          ZelIAsmBalloonComboItem_var& item);
// A generic button of the kind (1 close, 2 replace), hidden.
ExportedByZelAssembly3DComponents HRESULT CreateGenericComponent(int kind,
                                                                 ZelIAsmBalloonGenericComponent_var& component);

// A deep copy of a button, combo or combo item object: a fresh object of the
// same kind with the same component values (preselected flag included) and
// type-specific state; a combo's items and its selected and preselected items
// are copied too, each as a new object. A generic button is copied as a plain
// button. E_FAIL with a null copy for a null source (not reported) and for an
// object of no such kind (reported). source may be copy itself.
ExportedByZelAssembly3DComponents HRESULT CloneComponent(const ZelIAsmBalloonComponent_var& source,
                                                         ZelIAsmBalloonComponent_var& copy);
// The deep copy of a list is a list service (ZelAsmBalloonServices::CloneComponentList).

}  // namespace ZelAsmBalloonComponentFactory
