// Load-time values of the balloon module (built by their load steps): the identifiers
// of the two generic buttons and the resource file they take their icons and
// tooltips from (the balloon facade's class name). They exist while the library is loaded; before the load and
// after the unload the accessors give an empty text.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostStrings.h"

namespace ZelAsmBalloonStatics {
ExportedByZelAssembly3DComponents const ZelUnicodeString& GenericCloseButtonId();
ExportedByZelAssembly3DComponents const ZelUnicodeString& GenericReplaceButtonId();
ExportedByZelAssembly3DComponents const ZelUnicodeString& BalloonClassName();
}  // namespace ZelAsmBalloonStatics
