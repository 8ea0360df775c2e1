/*
 * Defines the level selector factory interface's identifier and enters its metaclass at load.
 */
#include "ZelIAsmLevelSelectorFactory.h"

#include "ZelAsmInterfaceDefinition.h"

ZelAsmDefineInterface(ZelIAsmLevelSelectorFactory,
                      {0x7D3A51C0, 0x2B19, 0x4E6F, {0xA4, 0x8C, 0x0E, 0x55, 0x93, 0x21, 0x6B, 0x02}})
