/*
 * Plain storage around one component handle: both accessors assign it without any check, so a null
 * handle passes through in either direction as it stands.
 */
#include "ZelAsmBalloonNotification.h"

#include "ZelAsmClassQuestions.h"

ZelAsmImplementClass(ZelAsmBalloonNotification, TypeOfClass_Implementation, ZelNotification, "ZelNull")

ZelAsmBalloonNotification::ZelAsmBalloonNotification() = default;
ZelAsmBalloonNotification::~ZelAsmBalloonNotification() = default;

void ZelAsmBalloonNotification::SetComponent(const ZelIAsmBalloonComponent_var& component) { _component = component; }

void ZelAsmBalloonNotification::GetComponent(ZelIAsmBalloonComponent_var& component) { component = _component; }
