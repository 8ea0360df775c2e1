#include "ZelEAsmBalloonButtonComponent.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

ZelAsmImplementClass(ZelEAsmBalloonButtonComponent, TypeOfClass_Extension, ZelIAsmBalloonComponent,
                     "ZelAsmBalloonButtonImpl")

ZelEAsmBalloonButtonComponent::ZelEAsmBalloonButtonComponent() = default;
ZelEAsmBalloonButtonComponent::~ZelEAsmBalloonButtonComponent() = default;

ZelBaseUnknown* CreateBOAZelIAsmBalloonComponentZelEAsmBalloonButtonComponent(ZelBaseUnknown* object,
                                                                              ZelBaseUnknown* second) {
  return ZelCreateBOA<ZelIAsmBalloonComponent, ZelEAsmBalloonButtonComponent>(object, second);
}

namespace {
void Register() {
  ZelFillDictionary(ZelEAsmBalloonButtonComponent::MetaObject(), ZelIAsmBalloonComponent::MetaObject(),
                    &CreateBOAZelIAsmBalloonComponentZelEAsmBalloonButtonComponent);
}
const ZelAsmLoadStepFiller step13(13, &Register, nullptr);
}  // namespace
