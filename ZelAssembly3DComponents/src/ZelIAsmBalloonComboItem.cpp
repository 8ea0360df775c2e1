#include "ZelIAsmBalloonComboItem.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

const IID IID_ZelIAsmBalloonComboItem = {0xF2DAFAA0, 0xFD69, 0x4AEF, {0x87, 0x5B, 0x4F, 0xD4, 0xBF, 0x19, 0xD3, 0x7E}};

ZelAsmImplementInterface(ZelIAsmBalloonComboItem, IID_ZelIAsmBalloonComboItem)
ZelImplementHandler(ZelIAsmBalloonComboItem, IID_ZelIAsmBalloonComboItem)

namespace {
// Enters the interface identifier, making the interface's metaclass on the way.
void EnterInterfaceIdentifier() {
  ZelFillDictionary(IID_ZelIAsmBalloonComboItem, CLSID_ZelMetaClass, ZelIAsmBalloonComboItem::ClassName(), "MetaObject",
                    &ZelIAsmBalloonComboItem::MetaObject);
}
const ZelAsmLoadStepFiller step18(18, &EnterInterfaceIdentifier, nullptr);
}  // namespace
