/*
 * Registers the ZelIAsmBalloonComponent interface under its own fixed 128-bit identifier.
 */
#include "ZelIAsmBalloonComponent.h"

#include "ZelAsmRegistration.h"

ZelAsmRegisterInterface(ZelIAsmBalloonComponent,
                        {0xC253392C, 0x8C33, 0x450E, {0x8A, 0x41, 0x31, 0x89, 0x26, 0x76, 0x46, 0x67}})
