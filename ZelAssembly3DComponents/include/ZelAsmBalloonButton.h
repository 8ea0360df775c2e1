// The description of a balloon button: a push button (check mode 0) or a
// check button that keeps a checked state (any other check mode).
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonComponentBase.h"

class ExportedByZelAssembly3DComponents ZelAsmBalloonButton : public ZelAsmBalloonComponentBase {
 public:
  // Base defaults, a push button, not checked.
  ZelAsmBalloonButton();
  ZelAsmBalloonButton(const ZelAsmBalloonButton& other);
  ~ZelAsmBalloonButton() override;
  ZelAsmBalloonButton& operator=(const ZelAsmBalloonButton& other);

  int GetCheckMode() const { return _checkMode; }
  void SetCheckMode(int checkMode) { _checkMode = checkMode; }
  // Stored as given, on a push button too.
  unsigned char GetCheckedState() const { return _checkedState; }
  void SetCheckedState(unsigned char checkedState) { _checkedState = checkedState; }

 private:
  int _checkMode = 0;
  unsigned char _checkedState = 0;
};
