// The component identity of a button object, and so of a generic button,
// which is a button object: the identifier, resource file and visible flag of
// the button's description (see ZelAsmBalloonDescribedComponent), and a
// preselected flag of its own.
//
// Made by the object model on the first ZelIAsmBalloonComponent question to a
// button object; lives exactly as long as that object and counts its
// references on it.
#pragma once

#include "ZelAsmBalloonDescribedComponent.h"
#include "ZelIAsmBalloonButton.h"

class ZelEAsmBalloonButtonComponent
    : public ZelAsmBalloonDescribedComponent<ZelIAsmBalloonButton, ZelAsmBalloonButton,
                                             &ZelIAsmBalloonButton::GetButton, &ZelIAsmBalloonButton::SetButton> {
  ZelDeclareClass(ZelEAsmBalloonButtonComponent);

 public:
  ZelEAsmBalloonButtonComponent();

 protected:
  ~ZelEAsmBalloonButtonComponent() override;
};
