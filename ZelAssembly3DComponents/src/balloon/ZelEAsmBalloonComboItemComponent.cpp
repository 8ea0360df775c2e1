/*
 * Registers ZelEAsmBalloonComboItemComponent as the extension answering ZelIAsmBalloonComponent
 * for ZelAsmBalloonComboItemImpl objects; its behaviour is inherited from the described-component
 * template.
 */
#include "ZelEAsmBalloonComboItemComponent.h"

#include "ZelAsmRegistration.h"

ZelAsmImplementClass(ZelEAsmBalloonComboItemComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonComboItemImpl")

ZelEAsmBalloonComboItemComponent::ZelEAsmBalloonComboItemComponent() = default;
ZelEAsmBalloonComboItemComponent::~ZelEAsmBalloonComboItemComponent() = default;

ZelAsmRegisterExtension(ZelIAsmBalloonComponent, ZelEAsmBalloonComboItemComponent)
