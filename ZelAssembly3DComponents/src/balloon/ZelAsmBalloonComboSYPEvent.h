// The argument of the combo events ("ComboSelect", "ComboPreselect",
// "ComboAutohide"): the combo's identifier (read through the exported base)
// and the item's. Handlers read the item through the balloon
// (GetPreselectedItemCombo, GetSelectedItemCombo): there is no reader here.
#pragma once

#include "ZelAsmBalloonSYPEvent.h"

class ZelAsmBalloonComboSYPEvent : public ZelAsmBalloonSYPEvent {
  ZelDeclareClass(ZelAsmBalloonComboSYPEvent);

 public:
  explicit ZelAsmBalloonComboSYPEvent(ZelSYPEvent* event);
  void SetItemId(const ZelUnicodeString& id);

 protected:
  ~ZelAsmBalloonComboSYPEvent() override;

 private:
  ZelUnicodeString _itemId;
};
