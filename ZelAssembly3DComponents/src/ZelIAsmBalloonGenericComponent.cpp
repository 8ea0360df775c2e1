#include "ZelIAsmBalloonGenericComponent.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

const IID IID_ZelIAsmBalloonGenericComponent = {
    0x43CF57C2, 0x2709, 0x474A, {0x9B, 0xBE, 0xD0, 0x5D, 0x6E, 0x77, 0xEE, 0xB8}};

ZelAsmImplementInterface(ZelIAsmBalloonGenericComponent, IID_ZelIAsmBalloonGenericComponent)
ZelImplementHandler(ZelIAsmBalloonGenericComponent, IID_ZelIAsmBalloonGenericComponent)

namespace {
// Enters the interface identifier, making the interface's metaclass on the way.
void EnterInterfaceIdentifier() {
  ZelFillDictionary(IID_ZelIAsmBalloonGenericComponent, CLSID_ZelMetaClass, ZelIAsmBalloonGenericComponent::ClassName(),
                    "MetaObject", &ZelIAsmBalloonGenericComponent::MetaObject);
}
const ZelAsmLoadStepFiller step20(20, &EnterInterfaceIdentifier, nullptr);
}  // namespace
