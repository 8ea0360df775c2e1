/*
 * Registers the ZelIAsmBalloonGenericComponent interface under its own fixed 128-bit identifier.
 */
#include "ZelIAsmBalloonGenericComponent.h"

#include "ZelAsmRegistration.h"

ZelAsmRegisterInterface(ZelIAsmBalloonGenericComponent,
                        {0x43CF57C2, 0x2709, 0x474A, {0x9B, 0xBE, 0xD0, 0x5D, 0x6E, 0x77, 0xEE, 0xB8}})
