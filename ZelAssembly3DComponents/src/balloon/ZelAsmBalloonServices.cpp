/*
 * Comparisons and conversions on lists of balloon components, all counted from position 1. The
 * membership tests go by identifier and look inside combos, while the equality test goes by
 * appearance and then by each type that both components answer. Items are first converted to
 * components, so that one search serves both kinds of list.
 */
#include "ZelAsmBalloonServices.h"

#include "ZelAsmBalloonComponentFactory.h"
#include "ZelAssemblyUIBaseAssert.h"

namespace ZelAsmBalloonServices {

// Each pair is compared once: three items give (1,2), (1,3) and (2,3). An empty list or a single
// item enters no inner comparison and gives 0.
unsigned char HasDuplicateIds(const ZelListValZelAsmBalloonComboItem& items) {
  const int size = items.Size();
  for (int i = 1; i < size; ++i) {
    for (int j = i + 1; j <= size; ++j) {
      if (items[i].GetId() == items[j].GetId()) return 1;
    }
  }
  return 0;
}

namespace {
// The items of a combo, seen as components.
void ComboItemsAsComponents(const ZelIAsmBalloonCombo_var& combo, ZelListValZelIAsmBalloonComponent_var& output) {
  ZelListValZelIAsmBalloonComboItem_var items;
  combo->GetItems(items);
  ToComponentList(items, output);
}
}  // namespace

unsigned char IsComponentInList(const ZelListValZelIAsmBalloonComponent_var& list,
                                const ZelIAsmBalloonComponent_var& component) {
  unsigned char found = 0;
  for (int position = 1; position <= list.Size() && !found; ++position) {
    const ZelIAsmBalloonComponent_var& element = list[position];
    // A null component fails here at each element, so the answer is then 0, with a report per
    // element.
    if (ZelAsmCheckFailed(!element || !component)) continue;
    if (element->IsSameAs(component, ZelAsmCompareLevel::Identifier)) {
      found = 1;
      continue;
    }
    // Items are never combos, so the descent stops one level down.
    if (ZelIAsmBalloonCombo_var elementCombo(element); elementCombo) {
      ZelListValZelIAsmBalloonComponent_var items;
      ComboItemsAsComponents(elementCombo, items);
      // Two combos with different identifiers still match when they share an item. With A holding
      // x and y, and B holding y and z, searching B in a list with A tests x, then y, against B;
      // the other branch then opens B and finds y.
      found = IsComponentInList(items, component);
    } else if (ZelIAsmBalloonCombo_var componentCombo(component); componentCombo) {
      ZelListValZelIAsmBalloonComponent_var items;
      ComboItemsAsComponents(componentCombo, items);
      found = IsComponentInList(items, element);
    }
  }
  return found;
}

unsigned char IsInList(const ZelListValZelIAsmBalloonComboItem_var& items, const ZelIAsmBalloonComboItem_var& item) {
  ZelListValZelIAsmBalloonComponent_var components;
  ToComponentList(items, components);
  return IsComponentInList(components, ZelIAsmBalloonComponent_var(item));
}

namespace {
// 0 when both answer Itf and their own comparison says they differ.
template <class Handle>
bool SameWhereBothAnswer(const ZelIAsmBalloonComponent_var& a, const ZelIAsmBalloonComponent_var& b) {
  Handle first(a);
  Handle second(b);
  // A type that only one side answers decides nothing here; such a difference has to show in the
  // Appearance comparison made before.
  if (!first || !second) return true;
  return first->IsSameAs(second) != 0;
}
}  // namespace

// Order counts: the lists (A, B) and (B, A) are compared A with B first. Two empty lists are
// equal.
unsigned char AreComponentListsEqual(const ZelListValZelIAsmBalloonComponent_var& first,
                                     const ZelListValZelIAsmBalloonComponent_var& second) {
  if (first.Size() != second.Size()) return 0;
  unsigned char equal = 1;
  for (int position = 1; position <= first.Size() && equal; ++position) {
    const ZelIAsmBalloonComponent_var& a = first[position];
    const ZelIAsmBalloonComponent_var& b = second[position];
    if (ZelAsmCheckFailed(!a || !b)) continue;
    if (!a->IsSameAs(b, ZelAsmCompareLevel::Appearance)) {
      equal = 0;
      continue;
    }
    // Every type that both answer is compared: a generic button both as a
    // button and as a generic component.
    if (!SameWhereBothAnswer<ZelIAsmBalloonCombo_var>(a, b)) equal = 0;
    if (!SameWhereBothAnswer<ZelIAsmBalloonButton_var>(a, b)) equal = 0;
    if (!SameWhereBothAnswer<ZelIAsmBalloonComboItem_var>(a, b)) equal = 0;
    if (!SameWhereBothAnswer<ZelIAsmBalloonGenericComponent_var>(a, b)) equal = 0;
  }
  return equal;
}

void CloneComponentList(const ZelListValZelIAsmBalloonComponent_var& source,
                        ZelListValZelIAsmBalloonComponent_var& output) {
  // Built aside first, so that source may be output itself.
  ZelListValZelIAsmBalloonComponent_var copies(source.Size());
  for (int position = 1; position <= source.Size(); ++position) {
    ZelIAsmBalloonComponent_var copy;
    ZelAsmBalloonComponentFactory::CloneComponent(source[position], copy);
    copies.Append(copy);  // a failed copy stays in place as a null handle
  }
  output.RemoveAll(ZelCollec::ReleaseAllocation);
  output.Swap(copies);
}

// Null items are left out, so positions can shift: (a, null, b) gives two descriptions, with b at
// position 2. CloneComponentList, in contrast, keeps one position per source element.
void ToComboItemDescriptions(const ZelListValZelIAsmBalloonComboItem_var& source,
                             ZelListValZelAsmBalloonComboItem& output) {
  output.RemoveAll(ZelCollec::ReleaseAllocation);
  for (int position = 1; position <= source.Size(); ++position) {
    const ZelIAsmBalloonComboItem_var& item = source[position];
    if (ZelAsmCheckFailed(!item)) continue;
    output.Append(item->GetItem());
  }
}

}  // namespace ZelAsmBalloonServices
