/*
 * Ties ZelEAsmBalloonComboComponent to ZelAsmBalloonComboImpl as its extension for
 * ZelIAsmBalloonComponent; fields and behaviour come from ZelAsmBalloonComponentAdapter.
 */
#include "ZelEAsmBalloonComboComponent.h"

#include "ZelAsmRegistration.h"

ZelAsmImplementClass(ZelEAsmBalloonComboComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonComboImpl")

ZelEAsmBalloonComboComponent::ZelEAsmBalloonComboComponent() = default;
ZelEAsmBalloonComboComponent::~ZelEAsmBalloonComboComponent() = default;

ZelAsmRegisterExtension(ZelIAsmBalloonComponent, ZelEAsmBalloonComboComponent)
