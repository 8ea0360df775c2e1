// The argument of the balloon's button events ("ButtonClick", "ButtonEnter",
// "ButtonLeave") and the base of its combo events: the identifier of the
// component concerned (for a combo event, the combo's).
//
// The balloon makes one argument object per event, dispatches it and releases
// it; a handler that keeps it beyond its call takes a reference of its own.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelHostStrings.h"
#include "ZelHostToolkit.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonSYPEvent : public ZelSYPEventArgs {
  ZelDeclareClass(ZelAsmBalloonSYPEvent);

 public:
  explicit ZelAsmBalloonSYPEvent(ZelSYPEvent* event);

  void SetComponentId(const ZelUnicodeString& id);
  // Overwrites id with the component's identifier.
  void GetComponentId(ZelUnicodeString& id) const;

 protected:
  ~ZelAsmBalloonSYPEvent() override;

 private:
  ZelUnicodeString _componentId;
};
