#include "ZelHostCommands.h"

ZelImplementHostClass(ZelNotification, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelNotification::ZelNotification() = default;
ZelNotification::~ZelNotification() = default;
