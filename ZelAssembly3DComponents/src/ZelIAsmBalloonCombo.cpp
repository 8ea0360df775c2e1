/*
 * Defines the identifier, metaclass and handle support of the combo interface, and leaves a load
 * step that enters the identifier in the dictionary.
 */
#include "ZelIAsmBalloonCombo.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

const IID IID_ZelIAsmBalloonCombo = {0xDB4B7473, 0x0957, 0x485B, {0xA5, 0x63, 0xFD, 0xB3, 0x2D, 0x5E, 0x39, 0x41}};

ZelAsmImplementInterface(ZelIAsmBalloonCombo, IID_ZelIAsmBalloonCombo)
ZelImplementHandler(ZelIAsmBalloonCombo, IID_ZelIAsmBalloonCombo)

namespace {
// Enters the interface identifier, making the interface's metaclass on the way.
void EnterInterfaceIdentifier() {
  ZelFillDictionary(IID_ZelIAsmBalloonCombo, CLSID_ZelMetaClass, ZelIAsmBalloonCombo::ClassName(), "MetaObject",
                    &ZelIAsmBalloonCombo::MetaObject);
}
// The filler must stay a namespace-scope object: its construction hands over the step.
const ZelAsmLoadStepFiller step17(17, &EnterInterfaceIdentifier, nullptr);
}  // namespace
