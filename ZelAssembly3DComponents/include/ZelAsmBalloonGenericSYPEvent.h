// The argument of the balloon's generic button events ("GenericButtonClick",
// "GenericButtonEnter", "GenericButtonLeave"): which generic button.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloon.h"
#include "ZelHostToolkit.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonGenericSYPEvent : public ZelSYPEventArgs {
  ZelDeclareClass(ZelAsmBalloonGenericSYPEvent);

 public:
  explicit ZelAsmBalloonGenericSYPEvent(ZelSYPEvent* event);

  void SetGenericButton(const ZelAsmBalloon::ZelGenericButton& kind);
  void GetGenericButton(ZelAsmBalloon::ZelGenericButton& kind) const;

 protected:
  ~ZelAsmBalloonGenericSYPEvent() override;

 private:
  ZelAsmBalloon::ZelGenericButton _genericButton;
};
