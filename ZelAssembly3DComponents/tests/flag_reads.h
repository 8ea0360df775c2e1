// What the flag tests read of a text flag: its text, its icon, its anchor and
// its connection point, each as one value.
#pragma once

#include <string>

#include "ZelAsmTextIndicatorFlag.h"

inline std::string FlagText(ZelAsmTextIndicatorFlag* flag) {
  ZelUnicodeString text;
  flag->GetText(text);
  return text.ConvertToChar();
}
inline std::string FlagIcon(ZelAsmTextIndicatorFlag* flag) { return flag->GetIcon().ConvertToChar(); }
inline ZelMathPointf FlagAnchor(ZelAsmTextIndicatorFlag* flag) {
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  flag->GetAnchorAndConnectionPoint(anchor, connection);
  return anchor;
}
inline ZelMathPoint2Df FlagConnection(ZelAsmTextIndicatorFlag* flag) {
  ZelMathPointf anchor;
  ZelMathPoint2Df connection;
  flag->GetAnchorAndConnectionPoint(anchor, connection);
  return connection;
}
