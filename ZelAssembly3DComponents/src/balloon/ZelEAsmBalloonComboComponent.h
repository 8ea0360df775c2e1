// The component identity of a combo object. A combo holds no description, so
// its identifier, resource file (always empty for combos built from
// descriptions), visible flag and preselected flag are the adapter's own
// fields, kept here.
//
// Made by the object model on the first ZelIAsmBalloonComponent question to a
// combo object (the combo asks it while it is being built); lives exactly as
// long as that object and counts its references on it.
#pragma once

#include "ZelAsmBalloonComponentAdapter.h"

class ZelEAsmBalloonComboComponent : public ZelAsmBalloonComponentAdapter {
  ZelDeclareClass(ZelEAsmBalloonComboComponent);

 public:
  ZelEAsmBalloonComboComponent();

 protected:
  ~ZelEAsmBalloonComboComponent() override;
};
