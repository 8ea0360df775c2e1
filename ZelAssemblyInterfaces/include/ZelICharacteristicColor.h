// The colour that characterises an object where it is listed (an entry of
// the level list of a pick). An object answers it only when it has one.
#pragma once

#include "ExportedByZelAssemblyInterfaces.h"
#include "ZelHostObjectModel.h"

extern ExportedByZelAssemblyInterfaces const IID IID_ZelICharacteristicColor;

class ExportedByZelAssemblyInterfaces ZelICharacteristicColor : public ZelBaseUnknown {
  ZelDeclareInterface(ZelICharacteristicColor);

 public:
  // Fills red, green and blue, each 0 to 255, or -1 for a component the
  // object does not define (whoever lists it then takes a colour of its own).
  virtual HRESULT GetCharacteristicColor(int& red, int& green, int& blue) = 0;

 protected:
  ~ZelICharacteristicColor() override = default;
};

ZelDeclareHandler(ExportedByZelAssemblyInterfaces, ZelICharacteristicColor);
