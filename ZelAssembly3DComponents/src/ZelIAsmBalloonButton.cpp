/*
 * Defines the identifier, metaclass and handle support of the button interface, and leaves a load
 * step that enters the identifier in the dictionary.
 */
#include "ZelIAsmBalloonButton.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

const IID IID_ZelIAsmBalloonButton = {0x35ED7E6F, 0xEEA8, 0x4951, {0xB8, 0xF5, 0x4A, 0x07, 0x5C, 0x4E, 0x14, 0x85}};

ZelAsmImplementInterface(ZelIAsmBalloonButton, IID_ZelIAsmBalloonButton)
ZelImplementHandler(ZelIAsmBalloonButton, IID_ZelIAsmBalloonButton)

namespace {
// Enters the interface identifier, making the interface's metaclass on the way.
void EnterInterfaceIdentifier() {
  ZelFillDictionary(IID_ZelIAsmBalloonButton, CLSID_ZelMetaClass, ZelIAsmBalloonButton::ClassName(), "MetaObject",
                    &ZelIAsmBalloonButton::MetaObject);
}
// Step 16 is this interface's own number; the combo interface holds 17.
const ZelAsmLoadStepFiller step16(16, &EnterInterfaceIdentifier, nullptr);
}  // namespace
