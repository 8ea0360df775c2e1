// A rectangle primitive, filled with its colour or drawn with its texture: a
// button's background, an icon.
#pragma once

#include "ZelHostVidGPTexturedWidget.h"

class ZelVidGPSquare : public ZelVidGPTexturedWidget {
  ZelDeclareClass(ZelVidGPSquare);

 public:
  explicit ZelVidGPSquare(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

 protected:
  ~ZelVidGPSquare() override;
};
