/*
 * Keeps the four component values in the object and answers the component interface for it.
 * IsSameAs and CopyFrom use the virtual getters and setters instead of the fields, so they also
 * work for extensions that store the values elsewhere. Reading a field directly in either would
 * compare or copy the adapter's unused defaults for such an extension.
 */
#include "ZelAsmBalloonComponentAdapter.h"

#include "ZelAssemblyUIBaseAssert.h"

ZelAsmBalloonComponentAdapter::ZelAsmBalloonComponentAdapter() = default;
ZelAsmBalloonComponentAdapter::~ZelAsmBalloonComponentAdapter() = default;

// A null out is not handled here but passed on to the base with the question.
HRESULT ZelAsmBalloonComponentAdapter::QueryInterface(const IID& iid, void** out) {
  if (out && iid == IID_ZelIAsmBalloonComponent) {
    // The caller's reference (an extension counts on the object it extends).
    *out = static_cast<ZelIAsmBalloonComponent*>(ZelOmxRetain(this).Detach());
    return S_OK;
  }
  return ZelBaseUnknown::QueryInterface(iid, out);
}

void ZelAsmBalloonComponentAdapter::SetId(const ZelUnicodeString& id) { _id = id; }
const ZelUnicodeString& ZelAsmBalloonComponentAdapter::GetId() { return _id; }
void ZelAsmBalloonComponentAdapter::SetResourceFile(const ZelUnicodeString& resourceFile) {
  _resourceFile = resourceFile;
}
const ZelUnicodeString& ZelAsmBalloonComponentAdapter::GetResourceFile() { return _resourceFile; }
void ZelAsmBalloonComponentAdapter::SetVisibleFlag(int visibleFlag) { _visibleFlag = visibleFlag; }
int ZelAsmBalloonComponentAdapter::GetVisibleFlag() { return _visibleFlag; }
void ZelAsmBalloonComponentAdapter::SetPreselectedFlag(unsigned char preselectedFlag) {
  _preselectedFlag = preselectedFlag;
}
unsigned char ZelAsmBalloonComponentAdapter::GetPreselectedFlag() { return _preselectedFlag; }

// The levels build on each other: Identifier compares the identifier, Appearance adds resource
// file and visible flag, Everything adds the preselected flag. Two components that differ in the
// preselected flag alone give 1 at Appearance and 0 at Everything. A null other or a level out of
// range gives 0.
unsigned char ZelAsmBalloonComponentAdapter::IsSameAs(const ZelIAsmBalloonComponent_var& other, int level) {
  if (!other || level < ZelAsmCompareLevel::Identifier || level > ZelAsmCompareLevel::Everything) return 0;
  if (level >= ZelAsmCompareLevel::Everything && GetPreselectedFlag() != other->GetPreselectedFlag()) return 0;
  if (level >= ZelAsmCompareLevel::Appearance &&
      (GetResourceFile() != other->GetResourceFile() || GetVisibleFlag() != other->GetVisibleFlag()))
    return 0;
  return GetId() == other->GetId() ? 1 : 0;
}

// The identifier is copied as well, so afterwards both components answer to the same one.
HRESULT ZelAsmBalloonComponentAdapter::CopyFrom(const ZelIAsmBalloonComponent_var& other) {
  if (ZelAsmCheckFailed(!other)) return E_FAIL;
  SetId(other->GetId());
  SetResourceFile(other->GetResourceFile());
  SetVisibleFlag(other->GetVisibleFlag());
  SetPreselectedFlag(other->GetPreselectedFlag());
  return S_OK;
}
