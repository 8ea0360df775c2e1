// The component identity of a combo item object: the identifier, resource
// file and visible flag of the item's description (see
// ZelAsmBalloonDescribedComponent), and a preselected flag of its own.
//
// Made by the object model on the first ZelIAsmBalloonComponent question to a
// combo item object; lives exactly as long as that object and counts its
// references on it.
#pragma once

#include "ZelAsmBalloonDescribedComponent.h"
#include "ZelIAsmBalloonComboItem.h"

class ZelEAsmBalloonComboItemComponent
    : public ZelAsmBalloonDescribedComponent<ZelIAsmBalloonComboItem, ZelAsmBalloonComboItem,
                                             &ZelIAsmBalloonComboItem::GetItem, &ZelIAsmBalloonComboItem::SetItem> {
  ZelDeclareClass(ZelEAsmBalloonComboItemComponent);

 public:
  ZelEAsmBalloonComboItemComponent();

 protected:
  ~ZelEAsmBalloonComboItemComponent() override;
};
