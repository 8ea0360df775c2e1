#include "ZelEAsmBalloonComboComponent.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

ZelAsmImplementClass(ZelEAsmBalloonComboComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonComboImpl")

ZelEAsmBalloonComboComponent::ZelEAsmBalloonComboComponent() = default;
ZelEAsmBalloonComboComponent::~ZelEAsmBalloonComboComponent() = default;

ZelBaseUnknown* CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboComponent(ZelBaseUnknown* object,
                                                                             ZelBaseUnknown* second) {
  return ZelCreateBOA<ZelIAsmBalloonComponent, ZelEAsmBalloonComboComponent>(object, second);
}

namespace {
void Register() {
  ZelFillDictionary(ZelEAsmBalloonComboComponent::MetaObject(), ZelIAsmBalloonComponent::MetaObject(),
                    &CreateBOAZelIAsmBalloonComponentZelEAsmBalloonComboComponent);
}
const ZelAsmLoadStepFiller step14(14, &Register, nullptr);
}  // namespace
