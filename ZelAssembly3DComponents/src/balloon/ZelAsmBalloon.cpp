// The balloon facade: embeds one balloon widget and forwards every member to
// it, guarding each call against a missing widget.
#include "ZelAsmBalloon.h"

#include "ZelAsmBalloonStatics.h"
#include "ZelAsmBalloon_l.h"
#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostPathElement.h"
#include "ZelIAsmBalloonGenericComponent.h"

ZelAsmImplementClass(ZelAsmBalloon, TypeOfClass_Implementation, ZelVidCtl, "ZelNull")

// The facade's kinds are the component interface's.
static_assert(ZelAsmBalloon::NoGenericButton == ZelAsmGenericKind::None &&
              ZelAsmBalloon::GenericCloseButton == ZelAsmGenericKind::Close &&
              ZelAsmBalloon::GenericReplaceButton == ZelAsmGenericKind::Replace);

ZelAsmBalloon::ZelAsmBalloon(const ZelString& name) : ZelVidCtl(nullptr, name) {
  _widget.Reset(new ZelAsmBalloon_l(this, name));
  SetEmbeddedWidget(_widget.Get());
  SetChildrenLifeCyclePolicy(1);
}

ZelAsmBalloon::~ZelAsmBalloon() { _widget.Reset(); }

ZelSYPEvent* ZelAsmBalloon::ButtonClick() { return ZelAsmBalloon_l::ButtonClick(); }
ZelSYPEvent* ZelAsmBalloon::ButtonEnter() { return ZelAsmBalloon_l::ButtonEnter(); }
ZelSYPEvent* ZelAsmBalloon::ButtonLeave() { return ZelAsmBalloon_l::ButtonLeave(); }
ZelSYPEvent* ZelAsmBalloon::ComboSelect() { return ZelAsmBalloon_l::ComboSelect(); }
ZelSYPEvent* ZelAsmBalloon::ComboPreselect() { return ZelAsmBalloon_l::ComboPreselect(); }
ZelSYPEvent* ZelAsmBalloon::ComboAutohide() { return ZelAsmBalloon_l::ComboAutohide(); }
ZelSYPEvent* ZelAsmBalloon::GenericButtonClick() { return ZelAsmBalloon_l::GenericButtonClick(); }
ZelSYPEvent* ZelAsmBalloon::GenericButtonEnter() { return ZelAsmBalloon_l::GenericButtonEnter(); }
ZelSYPEvent* ZelAsmBalloon::GenericButtonLeave() { return ZelAsmBalloon_l::GenericButtonLeave(); }

// Every member: the widget's member, or a report and the stated answer.
#define ZEL_ASM_FORWARD(fallback, call) \
  if (!_widget) {                       \
    ZelAsmReportAssertion();            \
    return fallback;                    \
  }                                     \
  return _widget->call

// The members that may raise events (a refresh or a hidden bar ends the
// mouse-over of an item): an owner may release its balloon from a handler,
// so the balloon, and with it the widget and its parts, stays whole until
// the call returns.
#define ZEL_ASM_FORWARD_HELD(fallback, call) \
  ZelKeepAlive keepAlive(this);              \
  ZEL_ASM_FORWARD(fallback, call)

HRESULT ZelAsmBalloon::AppendButton(const ZelAsmBalloonButton& button) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, AppendButton(button));
}
HRESULT ZelAsmBalloon::AppendCombo(const ZelAsmBalloonCombo& combo) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, AppendCombo(combo));
}
void ZelAsmBalloon::RemoveAllComponents() { ZEL_ASM_FORWARD_HELD(, RemoveAllComponents()); }

HRESULT ZelAsmBalloon::GetButtonCheckMode(const ZelUnicodeString& id, int& mode) const {
  ZEL_ASM_FORWARD(E_FAIL, GetButtonCheckMode(id, mode));
}
HRESULT ZelAsmBalloon::SetButtonCheckMode(const ZelUnicodeString& id, int mode) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetButtonCheckMode(id, mode));
}
HRESULT ZelAsmBalloon::GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state) const {
  ZEL_ASM_FORWARD(E_FAIL, GetButtonCheckedState(id, state));
}
HRESULT ZelAsmBalloon::SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetButtonCheckedState(id, state));
}
HRESULT ZelAsmBalloon::GetComponentVisibleFlag(const ZelUnicodeString& id, int& visible) const {
  ZEL_ASM_FORWARD(E_FAIL, GetComponentVisibleFlag(id, visible));
}
HRESULT ZelAsmBalloon::SetComponentVisibleFlag(const ZelUnicodeString& id, int visible) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetComponentVisibleFlag(id, visible));
}
HRESULT ZelAsmBalloon::GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const {
  ZEL_ASM_FORWARD(E_FAIL, GetPreselectedItemCombo(comboId, itemId));
}
HRESULT ZelAsmBalloon::GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& itemId) const {
  ZEL_ASM_FORWARD(E_FAIL, GetSelectedItemCombo(comboId, itemId));
}
HRESULT ZelAsmBalloon::SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetSelectedItemCombo(comboId, itemId));
}
unsigned char ZelAsmBalloon::IsAComboBeingPreselected() const { ZEL_ASM_FORWARD(0, IsAComboBeingPreselected()); }

HRESULT ZelAsmBalloon::GetGenericButtonCheckModeState(ZelGenericButton kind, int& mode) const {
  ZEL_ASM_FORWARD(E_FAIL, GetGenericButtonCheckModeState(kind, mode));
}
HRESULT ZelAsmBalloon::SetGenericButtonCheckModeState(ZelGenericButton kind, int mode) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetGenericButtonCheckModeState(kind, mode));
}
HRESULT ZelAsmBalloon::GetGenericButtonCheckedState(ZelGenericButton kind, unsigned char& state) const {
  ZEL_ASM_FORWARD(E_FAIL, GetGenericButtonCheckedState(kind, state));
}
HRESULT ZelAsmBalloon::SetGenericButtonCheckedState(ZelGenericButton kind, unsigned char state) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetGenericButtonCheckedState(kind, state));
}
HRESULT ZelAsmBalloon::GetGenericButtonVisibleFlag(ZelGenericButton kind, int& visible) const {
  ZEL_ASM_FORWARD(E_FAIL, GetGenericButtonVisibleFlag(kind, visible));
}
HRESULT ZelAsmBalloon::SetGenericButtonVisibleFlag(ZelGenericButton kind, int visible) {
  ZEL_ASM_FORWARD_HELD(E_FAIL, SetGenericButtonVisibleFlag(kind, visible));
}

void ZelAsmBalloon::SetVisibleFlag(int visible) { ZEL_ASM_FORWARD_HELD(, SetVisibleFlag(visible)); }
int ZelAsmBalloon::GetVisibleFlag() const { ZEL_ASM_FORWARD(0, GetVisibleFlag()); }
void ZelAsmBalloon::SetEnableFlag(unsigned char enable) { ZEL_ASM_FORWARD_HELD(, SetEnableFlag(enable)); }
unsigned char ZelAsmBalloon::GetEnableFlag() const { ZEL_ASM_FORWARD(0, GetEnableFlag()); }

void ZelAsmBalloon::SetPointedObject(const ZelOmxSR<ZelPathElement>& object) {
  ZEL_ASM_FORWARD_HELD(, SetPointedObject(object));
}
void ZelAsmBalloon::GetPointedObject(ZelOmxSR<ZelPathElement>& object) { ZEL_ASM_FORWARD(, GetPointedObject(object)); }
unsigned char ZelAsmBalloon::IsPointingAnObject() const { ZEL_ASM_FORWARD(0, IsPointingAnObject()); }

#undef ZEL_ASM_FORWARD_HELD
#undef ZEL_ASM_FORWARD
