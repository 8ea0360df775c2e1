/*
 * Defines ZelModify, a notification built around the object given to it.
 */
#include "ZelHostModify.h"

ZelImplementHostClass(ZelModify, TypeOfClass_Implementation, ZelNotification, "ZelNull")

ZelModify::ZelModify(ZelBaseUnknown* object) : _object(object) {}
ZelModify::~ZelModify() = default;
