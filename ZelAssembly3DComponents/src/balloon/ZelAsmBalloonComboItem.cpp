/*
 * A combo item description adds no logic of its own here: construction, copy and assignment are
 * memberwise.
 */
#include "ZelAsmBalloonComboItem.h"

ZelAsmBalloonComboItem::ZelAsmBalloonComboItem() = default;
ZelAsmBalloonComboItem::ZelAsmBalloonComboItem(const ZelAsmBalloonComboItem& other) = default;
ZelAsmBalloonComboItem::~ZelAsmBalloonComboItem() = default;
ZelAsmBalloonComboItem& ZelAsmBalloonComboItem::operator=(const ZelAsmBalloonComboItem& other) = default;
