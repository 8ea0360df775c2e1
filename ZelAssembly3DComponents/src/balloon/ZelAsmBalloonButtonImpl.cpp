#include "ZelAsmBalloonButtonImpl.h"

#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"

ZelAsmImplementClass(ZelAsmBalloonButtonImpl, TypeOfClass_Implementation, ZelIAsmBalloonButton, "0")

ZelAsmBalloonButtonImpl::ZelAsmBalloonButtonImpl(const ZelAsmBalloonButton& button) : _button(button) {}
ZelAsmBalloonButtonImpl::~ZelAsmBalloonButtonImpl() = default;

void ZelAsmBalloonButtonImpl::SetCheckMode(int checkMode) { _button.SetCheckMode(checkMode); }
int ZelAsmBalloonButtonImpl::GetCheckMode() { return _button.GetCheckMode(); }

HRESULT ZelAsmBalloonButtonImpl::SetCheckedState(unsigned char checkedState) {
  if (checkedState == _button.GetCheckedState()) return S_FALSE;
  _button.SetCheckedState(checkedState);
  // A push button keeps the value but has no state to show: nothing changed for it.
  return _button.GetCheckMode() == 0 ? S_FALSE : S_OK;
}

unsigned char ZelAsmBalloonButtonImpl::GetCheckedState() { return _button.GetCheckedState(); }
const ZelAsmBalloonButton& ZelAsmBalloonButtonImpl::GetButton() { return _button; }
void ZelAsmBalloonButtonImpl::SetButton(const ZelAsmBalloonButton& button) { _button = button; }

unsigned char ZelAsmBalloonButtonImpl::IsSameAs(const ZelIAsmBalloonButton_var& other) {
  if (!other) return 0;
  return GetCheckMode() == other->GetCheckMode() && GetCheckedState() == other->GetCheckedState() ? 1 : 0;
}

HRESULT ZelAsmBalloonButtonImpl::CopyFrom(const ZelIAsmBalloonButton_var& other) {
  if (ZelAsmCheckFailed(!other)) return E_FAIL;
  SetButton(other->GetButton());
  return S_OK;
}

ZelAsmRegisterBOA(ZelIAsmBalloonButton, ZelAsmBalloonButtonImpl)
