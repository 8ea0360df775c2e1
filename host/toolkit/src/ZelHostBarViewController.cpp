/*
 * Defines the interface through which a bar reports what the user does with its items, and a base
 * class in which each report does nothing and each question is answered with 0. A controller
 * derives from the base and overrides just the operations it needs.
 */
#include "ZelHostBarViewController.h"

// Differs from the identifier of ZelIBarViewModel in the last byte alone; the two must stay
// distinct.
const IID IID_ZelIBarViewController = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x42, 0x02}};

ZelImplementInterfaceFW(ZelIBarViewController, IID_ZelIBarViewController, "ZelHost")
ZelImplementHandler(ZelIBarViewController, IID_ZelIBarViewController)

// ---------------------------------------------------------------- controller base

ZelImplementHostClass(ZelExtIBarViewController, TypeOfClass_Implementation, ZelCommand, "ZelNull")

ZelExtIBarViewController::ZelExtIBarViewController(ZelCommand* father, const ZelString& name)
    : ZelCommand(father, name) {}
ZelExtIBarViewController::~ZelExtIBarViewController() = default;

// The bar view's operations take the item's handle by value, as the
// interface declares them and every override does.
// NOLINTBEGIN(performance-unnecessary-value-param)
void ZelExtIBarViewController::OnSelect(ZelBaseUnknown_var) {}
void ZelExtIBarViewController::OnActivate(ZelBaseUnknown_var) {}
void ZelExtIBarViewController::OnContext(ZelBaseUnknown_var) {}
void ZelExtIBarViewController::OnMouseOver(ZelBaseUnknown_var) {}
// 0 means no, so items are unselected and inactive unless overridden.
int ZelExtIBarViewController::IsSelected(ZelBaseUnknown_var) { return 0; }
int ZelExtIBarViewController::IsPreSelected(ZelBaseUnknown_var) { return 0; }
int ZelExtIBarViewController::IsActive(ZelBaseUnknown_var) { return 0; }
void ZelExtIBarViewController::OnEndMouseOver(ZelBaseUnknown_var) {}
// NOLINTEND(performance-unnecessary-value-param)
