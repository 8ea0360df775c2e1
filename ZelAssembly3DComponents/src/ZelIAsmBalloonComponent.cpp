#include "ZelIAsmBalloonComponent.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

const IID IID_ZelIAsmBalloonComponent = {0xC253392C, 0x8C33, 0x450E, {0x8A, 0x41, 0x31, 0x89, 0x26, 0x76, 0x46, 0x67}};

ZelAsmImplementInterface(ZelIAsmBalloonComponent, IID_ZelIAsmBalloonComponent)
ZelImplementHandler(ZelIAsmBalloonComponent, IID_ZelIAsmBalloonComponent)

namespace {
// Enters the interface identifier, making the interface's metaclass on the way.
void EnterInterfaceIdentifier() {
  ZelFillDictionary(IID_ZelIAsmBalloonComponent, CLSID_ZelMetaClass, ZelIAsmBalloonComponent::ClassName(), "MetaObject",
                    &ZelIAsmBalloonComponent::MetaObject);
}
const ZelAsmLoadStepFiller step19(19, &EnterInterfaceIdentifier, nullptr);
}  // namespace
