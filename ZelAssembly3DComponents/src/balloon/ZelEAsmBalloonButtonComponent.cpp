/*
 * Registers ZelEAsmBalloonButtonComponent as the extension answering ZelIAsmBalloonComponent for
 * ZelAsmBalloonButtonImpl objects; its behaviour is inherited from the described-component
 * template.
 */
#include "ZelEAsmBalloonButtonComponent.h"

#include "ZelAsmRegistration.h"

ZelAsmImplementClass(ZelEAsmBalloonButtonComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonButtonImpl")

ZelEAsmBalloonButtonComponent::ZelEAsmBalloonButtonComponent() = default;
ZelEAsmBalloonButtonComponent::~ZelEAsmBalloonButtonComponent() = default;

ZelAsmRegisterExtension(ZelIAsmBalloonComponent, ZelEAsmBalloonButtonComponent)
