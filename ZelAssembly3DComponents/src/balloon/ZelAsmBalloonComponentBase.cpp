/*
 * Memberwise copying for the common part of the descriptions, plus an inequality that goes by
 * identifier.
 */
#include "ZelAsmBalloonComponentBase.h"

ZelAsmBalloonComponentBase::ZelAsmBalloonComponentBase() = default;
ZelAsmBalloonComponentBase::ZelAsmBalloonComponentBase(const ZelAsmBalloonComponentBase& other) = default;
ZelAsmBalloonComponentBase::~ZelAsmBalloonComponentBase() = default;
ZelAsmBalloonComponentBase& ZelAsmBalloonComponentBase::operator=(const ZelAsmBalloonComponentBase& other) = default;

// Two descriptions with the same identifier do not count as different, whatever else differs.
bool ZelAsmBalloonComponentBase::operator!=(const ZelAsmBalloonComponentBase& other) const { return _id != other._id; }
