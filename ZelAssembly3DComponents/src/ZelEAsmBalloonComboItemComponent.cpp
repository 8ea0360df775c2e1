#include "ZelEAsmBalloonComboItemComponent.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

ZelAsmImplementClass(ZelEAsmBalloonComboItemComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonComboItemImpl")

ZelEAsmBalloonComboItemComponent::ZelEAsmBalloonComboItemComponent() = default;
ZelEAsmBalloonComboItemComponent::~ZelEAsmBalloonComboItemComponent() = default;

ZelBaseUnknown* CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboItemComponent(ZelBaseUnknown* object,
                                                                                 ZelBaseUnknown* second) {
  return ZelCreateBOA<ZelIAsmBalloonComponent, ZelEAsmBalloonComboItemComponent>(object, second);
}

namespace {
void Register() {
  ZelFillDictionary(ZelEAsmBalloonComboItemComponent::MetaObject(), ZelIAsmBalloonComponent::MetaObject(),
                    &CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboItemComponent);
}
const ZelAsmLoadStepFiller step15(15, &Register, nullptr);
}  // namespace
