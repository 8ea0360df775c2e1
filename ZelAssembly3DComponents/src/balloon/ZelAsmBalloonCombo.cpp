/*
 * Value operations of a combo description: copies are memberwise, and AppendItems keeps item
 * identifiers from repeating.
 */
#include "ZelAsmBalloonCombo.h"

#include "ZelAsmBalloonServices.h"

ZelAsmBalloonCombo::ZelAsmBalloonCombo() = default;
ZelAsmBalloonCombo::ZelAsmBalloonCombo(const ZelAsmBalloonCombo& other) = default;
ZelAsmBalloonCombo::~ZelAsmBalloonCombo() = default;
ZelAsmBalloonCombo& ZelAsmBalloonCombo::operator=(const ZelAsmBalloonCombo& other) = default;

HRESULT ZelAsmBalloonCombo::AppendItems(const ZelListValZelAsmBalloonComboItem& items) {
  // Test the combined list before touching ours, so a refusal changes nothing.
  ZelListValZelAsmBalloonComboItem combined(_items);
  combined.Append(items);
  // With a and b held, adding b and c gives a, b, b, c: refused, so c is not added either.
  if (ZelAsmBalloonServices::HasDuplicateIds(combined)) return E_INVALIDARG;
  _items.Append(items);
  return S_OK;
}

// Replaces what items held before.
void ZelAsmBalloonCombo::GetItems(ZelListValZelAsmBalloonComboItem& items) const { items = _items; }

void ZelAsmBalloonCombo::RemoveAllItems() { _items.RemoveAll(ZelCollec::ReleaseAllocation); }
