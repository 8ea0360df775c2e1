#include "ZelAsmBalloonButton.h"

ZelAsmBalloonButton::ZelAsmBalloonButton() = default;
ZelAsmBalloonButton::ZelAsmBalloonButton(const ZelAsmBalloonButton& other) = default;
ZelAsmBalloonButton::~ZelAsmBalloonButton() = default;
ZelAsmBalloonButton& ZelAsmBalloonButton::operator=(const ZelAsmBalloonButton& other) = default;
