// One button of a balloon, as a counted component object: it holds the button
// description (identifier, resource file, visible flag, check mode, checked
// state). Its component identity (ZelIAsmBalloonComponent) comes from its
// extension ZelEAsmBalloonButtonComponent, which reads and writes this very
// description, so the two views never disagree.
//
// Made only by the component factory (ZelAsmBalloonComponentFactory), which
// hands out a handle as the only owner; it cannot be created by name.
#pragma once

#include "ZelAsmBalloonButton.h"
#include "ZelIAsmBalloonButton.h"

class ZelAsmBalloonButtonImpl : public ZelIAsmBalloonButton {
  ZelDeclareClass(ZelAsmBalloonButtonImpl);

 public:
  // Copies the five fields of the description.
  explicit ZelAsmBalloonButtonImpl(const ZelAsmBalloonButton& button);

  void SetCheckMode(int checkMode) override;
  int GetCheckMode() override;
  HRESULT SetCheckedState(unsigned char checkedState) override;
  unsigned char GetCheckedState() override;
  const ZelAsmBalloonButton& GetButton() override;
  void SetButton(const ZelAsmBalloonButton& button) override;
  unsigned char IsSameAs(const ZelIAsmBalloonButton_var& other) override;
  HRESULT CopyFrom(const ZelIAsmBalloonButton_var& other) override;

 protected:
  ~ZelAsmBalloonButtonImpl() override;

 private:
  ZelAsmBalloonButton _button;
};
