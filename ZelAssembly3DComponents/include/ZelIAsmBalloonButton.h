// A balloon button object: the button description it holds (check mode and
// checked state on top of the component identity) and its comparison and
// copy. Generic buttons answer it too, so every button operation applies to
// them as well.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonButton.h"
#include "ZelHostObjectModel.h"

extern ExportedByZelAssembly3DComponents const IID IID_ZelIAsmBalloonButton;

class ZelIAsmBalloonButton_var;

class ExportedByZelAssembly3DComponents ZelIAsmBalloonButton : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIAsmBalloonButton);

 public:
  virtual void SetCheckMode(int checkMode) = 0;
  virtual int GetCheckMode() = 0;
  // S_OK when a check button's state changed; S_FALSE when nothing changed
  // or the button is a push button (its state is stored all the same).
  virtual HRESULT SetCheckedState(unsigned char checkedState) = 0;
  virtual unsigned char GetCheckedState() = 0;
  // The description held by the object (valid while the object lives).
  virtual const ZelAsmBalloonButton& GetButton() = 0;
  // Copies all five fields of the description into the object.
  virtual void SetButton(const ZelAsmBalloonButton& button) = 0;
  // 1 when check mode and checked state are equal (identity not compared);
  // 0 for a null other.
  virtual unsigned char IsSameAs(const ZelIAsmBalloonButton_var& other) = 0;
  // Takes the other's whole description; a null other is reported and gives E_FAIL.
  virtual HRESULT CopyFrom(const ZelIAsmBalloonButton_var& other) = 0;

 protected:
  ~ZelIAsmBalloonButton() override = default;
};

ZelDeclareHandler(ExportedByZelAssembly3DComponents, ZelIAsmBalloonButton);

using ZelListValZelIAsmBalloonButton_var = ZelListVal<ZelIAsmBalloonButton_var>;
