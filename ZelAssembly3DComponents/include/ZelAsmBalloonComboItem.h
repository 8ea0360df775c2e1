// The description of one item of a balloon combo: an identifier, a resource
// file and a visible flag, nothing more.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonComponentBase.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonComboItem : public ZelAsmBalloonComponentBase {
 public:
  ZelAsmBalloonComboItem();
  ZelAsmBalloonComboItem(const ZelAsmBalloonComboItem& other);
  ~ZelAsmBalloonComboItem() override;
  ZelAsmBalloonComboItem& operator=(const ZelAsmBalloonComboItem& other);
};
