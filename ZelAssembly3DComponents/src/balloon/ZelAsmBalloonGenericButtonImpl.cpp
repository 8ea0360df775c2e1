/*
 * Implements a button whose generic kind is stored as its component identifier. SetGenericButton
 * translates a kind into one of the identifiers from ZelAsmBalloonStatics, and GetGenericButton
 * translates it back. All identity values go through the component extension, which writes them
 * into the button description held by the base class, so that description must be built first.
 */
#include "ZelAsmBalloonGenericButtonImpl.h"

#include "TIEZelIAsmBalloonGenericComponent.h"
#include "ZelAsmBalloonStatics.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelIAsmBalloonComponent.h"

ZelAsmImplementClass(ZelAsmBalloonGenericButtonImpl, TypeOfClass_Implementation, ZelAsmBalloonButtonImpl, "0")

ZelAsmBalloonGenericButtonImpl::ZelAsmBalloonGenericButtonImpl(int kind)
    : ZelAsmBalloonButtonImpl(ZelAsmBalloonButton()) {
  ZelAsmBalloonGenericButtonImpl::SetGenericButton(kind);  // this class's own, while it is being built
  ZelIAsmBalloonComponent_var component(this);
  if (ZelAsmCheckFailed(!component)) return;
  component->SetVisibleFlag(0);  // shown only when the balloon's owner asks for it
  component->SetResourceFile(ZelAsmBalloonStatics::BalloonClassName());
}

ZelAsmBalloonGenericButtonImpl::~ZelAsmBalloonGenericButtonImpl() = default;

// SetGenericButton(2) stores the replace identifier, and GetGenericButton then finds it and
// returns 2. Changing the identifier through the component interface therefore changes the kind
// too.
void ZelAsmBalloonGenericButtonImpl::SetGenericButton(int kind) {
  ZelIAsmBalloonComponent_var component(this);
  if (ZelAsmCheckFailed(!component)) return;
  switch (kind) {
    case ZelAsmGenericKind::Close:
      component->SetId(ZelAsmBalloonStatics::GenericCloseButtonId());
      SetCheckMode(0);
      break;
    case ZelAsmGenericKind::Replace:
      component->SetId(ZelAsmBalloonStatics::GenericReplaceButtonId());
      SetCheckMode(0);
      break;
    default:
      // An empty identifier makes GetGenericButton answer None. The check mode is left as it was.
      component->SetId(ZelUnicodeString());
      break;
  }
}

int ZelAsmBalloonGenericButtonImpl::GetGenericButton() {
  ZelIAsmBalloonComponent_var component(this);
  if (ZelAsmCheckFailed(!component)) return 0;
  const ZelUnicodeString& id = component->GetId();
  // Must come before the comparisons: while the known identifiers are empty as well, an empty
  // identifier would match the first one and pass for Close.
  if (id.IsNull()) return ZelAsmGenericKind::None;  // also while the identifiers are not loaded
  if (id == ZelAsmBalloonStatics::GenericCloseButtonId()) return ZelAsmGenericKind::Close;
  if (id == ZelAsmBalloonStatics::GenericReplaceButtonId()) return ZelAsmGenericKind::Replace;
  return ZelAsmGenericKind::None;
}

// Compares the kind alone: two buttons that are both None are the same here, even if their
// identifiers differ.
unsigned char ZelAsmBalloonGenericButtonImpl::IsSameAs(const ZelIAsmBalloonGenericComponent_var& other) {
  if (ZelAsmCheckFailed(!other)) return 0;
  return GetGenericButton() == other->GetGenericButton() ? 1 : 0;
}

HRESULT ZelAsmBalloonGenericButtonImpl::CopyFrom(const ZelIAsmBalloonGenericComponent_var& other) {
  if (ZelAsmCheckFailed(!other)) return E_FAIL;
  return S_OK;  // the kind travels with the identifier, which the component copy carries
}

ZelAsmRegisterTIE(ZelIAsmBalloonGenericComponent, ZelAsmBalloonGenericButtonImpl)
