// An ordered list of combo item descriptions at positions 1..Size(). The list
// owns one heap copy of each item: every insertion stores a new copy, every
// removal and the destruction of the list delete the copies concerned, so an
// item changed through operator[] never affects the list it was copied from.
//
//   ZelListValZelAsmBalloonComboItem items;
//   ZelAsmBalloonComboItem item;
//   item.SetId("Red");
//   items.Append(item);
//
// A position outside 1..Size() is a caller's error: operator[] then hands out
// a scratch item of the list's own (reset on every such access, its changes
// lost) and RemovePosition does nothing.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmBalloonComboItem.h"
#include "ZelHostStrings.h"

class ExportedByZelAssembly3DComponents ZelListValZelAsmBalloonComboItem {
 public:
  ZelListValZelAsmBalloonComboItem();
  explicit ZelListValZelAsmBalloonComboItem(int initialCapacity);
  // The second integer is accepted for source compatibility and not used.
  ZelListValZelAsmBalloonComboItem(int initialCapacity, int unused);
  ZelListValZelAsmBalloonComboItem(const ZelListValZelAsmBalloonComboItem& other);
  ~ZelListValZelAsmBalloonComboItem();
  ZelListValZelAsmBalloonComboItem& operator=(const ZelListValZelAsmBalloonComboItem& other);

  // Position by position, by identifier only (ZelAsmBalloonComponentBase::operator!=).
  int operator==(const ZelListValZelAsmBalloonComboItem& other) const;
  int operator!=(const ZelListValZelAsmBalloonComboItem& other) const;

  ZelAsmBalloonComboItem& operator[](int position);
  const ZelAsmBalloonComboItem& operator[](int position) const;

  void Append(const ZelAsmBalloonComboItem& item);
  // Appends a copy of each item of other, in order (other may be this list).
  void Append(const ZelListValZelAsmBalloonComboItem& other);
  // Deletes the items from the last to the first, then empties the collection.
  void RemoveAll(ZelCollec::MemoryHandling handling = ZelCollec::ReleaseAllocation);
  // Deletes the item at position; later items move up by one.
  void RemovePosition(int position);
  int Size() const { return _items.Size(); }

 private:
  ZelAsmBalloonComboItem* At(int position) const;
  ZelAsmBalloonComboItem& Slot(int position) const;
  void DeleteItems();

  ZelRawCollPV _items;                                 // owns the ZelAsmBalloonComboItem copies it points to
  mutable ZelAsmBalloonComboItem* _scratch = nullptr;  // owned; answers out-of-range positions
};
