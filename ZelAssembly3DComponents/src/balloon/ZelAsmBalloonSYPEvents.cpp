/*
 * Argument objects that carry the details of a balloon event to its handlers. One names a
 * component by its identifier, one names a generic button by its kind, and the combo one derives
 * from the first and adds an item identifier. Setters and getters copy whole values.
 */
#include "ZelAsmBalloonComboSYPEvent.h"
#include "ZelAsmBalloonGenericSYPEvent.h"
#include "ZelAsmBalloonSYPEvent.h"
#include "ZelAsmClassQuestions.h"

ZelAsmImplementClass(ZelAsmBalloonSYPEvent, TypeOfClass_Implementation, ZelSYPEventArgs, "ZelNull")
ZelAsmImplementClass(ZelAsmBalloonGenericSYPEvent, TypeOfClass_Implementation, ZelSYPEventArgs, "ZelNull")
ZelAsmImplementClass(ZelAsmBalloonComboSYPEvent, TypeOfClass_Implementation, ZelAsmBalloonSYPEvent, "ZelNull")

ZelAsmBalloonSYPEvent::ZelAsmBalloonSYPEvent(ZelSYPEvent* event) : ZelSYPEventArgs(event) {}
ZelAsmBalloonSYPEvent::~ZelAsmBalloonSYPEvent() = default;
void ZelAsmBalloonSYPEvent::SetComponentId(const ZelUnicodeString& id) { _componentId = id; }
void ZelAsmBalloonSYPEvent::GetComponentId(ZelUnicodeString& id) const { id = _componentId; }

// The kind starts at NoGenericButton, so a reader that comes before any SetGenericButton gets a
// defined value.
ZelAsmBalloonGenericSYPEvent::ZelAsmBalloonGenericSYPEvent(ZelSYPEvent* event)
    : ZelSYPEventArgs(event), _genericButton(ZelAsmBalloon::NoGenericButton) {}
ZelAsmBalloonGenericSYPEvent::~ZelAsmBalloonGenericSYPEvent() = default;
void ZelAsmBalloonGenericSYPEvent::SetGenericButton(const ZelAsmBalloon::ZelGenericButton& kind) {
  _genericButton = kind;
}
void ZelAsmBalloonGenericSYPEvent::GetGenericButton(ZelAsmBalloon::ZelGenericButton& kind) const {
  kind = _genericButton;
}

// The component identifier stays in the base class, which starts with the same event.
ZelAsmBalloonComboSYPEvent::ZelAsmBalloonComboSYPEvent(ZelSYPEvent* event) : ZelAsmBalloonSYPEvent(event) {}
ZelAsmBalloonComboSYPEvent::~ZelAsmBalloonComboSYPEvent() = default;
void ZelAsmBalloonComboSYPEvent::SetItemId(const ZelUnicodeString& id) { _itemId = id; }
