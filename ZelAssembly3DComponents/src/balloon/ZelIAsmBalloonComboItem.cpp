/*
 * Registers the ZelIAsmBalloonComboItem interface under its own fixed 128-bit identifier.
 */
#include "ZelIAsmBalloonComboItem.h"

#include "ZelAsmRegistration.h"

ZelAsmRegisterInterface(ZelIAsmBalloonComboItem,
                        {0xF2DAFAA0, 0xFD69, 0x4AEF, {0x87, 0x5B, 0x4F, 0xD4, 0xBF, 0x19, 0xD3, 0x7E}})
