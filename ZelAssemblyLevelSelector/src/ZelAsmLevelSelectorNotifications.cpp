/*
 * Ties the preselection and selection notifications, which the selector fills with a level's path
 * and number, into the ZelNotification classes, so that listeners can ask IsAKindOf before they
 * cast. Their constructors and destructors are defaulted.
 */
#include "ZelAsmClassQuestions.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"

ZelAsmImplementClass(ZelAsmLevelSelectorPreselectionNotification, TypeOfClass_Implementation, ZelNotification, "0")
ZelAsmImplementClass(ZelAsmLevelSelectorSelectionNotification, TypeOfClass_Implementation, ZelNotification, "0")

ZelAsmLevelSelectorPreselectionNotification::ZelAsmLevelSelectorPreselectionNotification() = default;
ZelAsmLevelSelectorPreselectionNotification::~ZelAsmLevelSelectorPreselectionNotification() = default;
ZelAsmLevelSelectorSelectionNotification::ZelAsmLevelSelectorSelectionNotification() = default;
ZelAsmLevelSelectorSelectionNotification::~ZelAsmLevelSelectorSelectionNotification() = default;
