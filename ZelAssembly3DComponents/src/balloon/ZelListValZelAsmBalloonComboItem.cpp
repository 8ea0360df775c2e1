/*
 * Keeps combo items with value semantics on top of a collection of untyped pointers. Appending
 * stores a heap copy that the list owns, and the list itself deletes these copies when items are
 * removed, replaced or the list goes. Positions run from 1 to Size().
 */
#include "ZelListValZelAsmBalloonComboItem.h"

#include <new>

ZelListValZelAsmBalloonComboItem::ZelListValZelAsmBalloonComboItem() : _items(0) {}

ZelListValZelAsmBalloonComboItem::ZelListValZelAsmBalloonComboItem(int initialCapacity) : _items(initialCapacity) {}

// The second argument is accepted but has no effect.
ZelListValZelAsmBalloonComboItem::ZelListValZelAsmBalloonComboItem(int initialCapacity, int)
    : _items(initialCapacity) {}

ZelListValZelAsmBalloonComboItem::ZelListValZelAsmBalloonComboItem(const ZelListValZelAsmBalloonComboItem& other)
    : _items(other.Size()) {
  Append(other);
}

ZelListValZelAsmBalloonComboItem::~ZelListValZelAsmBalloonComboItem() {
  DeleteItems();
  delete _scratch;
}

ZelListValZelAsmBalloonComboItem& ZelListValZelAsmBalloonComboItem::operator=(
    const ZelListValZelAsmBalloonComboItem& other) {
  // Without this test, assigning a list to itself would delete the items it is about to copy.
  if (this == &other) return *this;
  DeleteItems();
  _items.RemoveAll(ZelCollec::KeepAllocation);
  Append(other);
  return *this;
}

int ZelListValZelAsmBalloonComboItem::operator==(const ZelListValZelAsmBalloonComboItem& other) const {
  return *this != other ? 0 : 1;
}

int ZelListValZelAsmBalloonComboItem::operator!=(const ZelListValZelAsmBalloonComboItem& other) const {
  if (this == &other) return 0;
  if (Size() != other.Size()) return 1;
  for (int position = 1; position <= Size(); ++position) {
    // Position counts: the same items in another order make a different list.
    if (*At(position) != *other.At(position)) return 1;
  }
  return 0;
}

ZelAsmBalloonComboItem& ZelListValZelAsmBalloonComboItem::operator[](int position) { return Slot(position); }

const ZelAsmBalloonComboItem& ZelListValZelAsmBalloonComboItem::operator[](int position) const {
  return Slot(position);
}

void ZelListValZelAsmBalloonComboItem::Append(const ZelAsmBalloonComboItem& item) {
  // A failed allocation ends the append silently; the caller can tell only from Size().
  auto* copy = new (std::nothrow) ZelAsmBalloonComboItem(item);
  if (!copy) return;
  if (_items.Append(copy) == 0) delete copy;  // out of memory: the list stays as it was
}

void ZelListValZelAsmBalloonComboItem::Append(const ZelListValZelAsmBalloonComboItem& other) {
  const int count = other.Size();  // fixed first: other may be this list
  for (int position = 1; position <= count; ++position) Append(*other.At(position));
}

void ZelListValZelAsmBalloonComboItem::RemoveAll(ZelCollec::MemoryHandling handling) {
  DeleteItems();
  _items.RemoveAll(handling);
}

void ZelListValZelAsmBalloonComboItem::RemovePosition(int position) {
  if (position < 1 || position > Size()) return;
  // The pointer is read before its slot goes, since afterwards the position no longer leads to it.
  ZelAsmBalloonComboItem* doomed = At(position);
  _items.RemovePosition(position);
  delete doomed;
}

ZelAsmBalloonComboItem* ZelListValZelAsmBalloonComboItem::At(int position) const {
  return static_cast<ZelAsmBalloonComboItem*>(_items[position]);
}

ZelAsmBalloonComboItem& ZelListValZelAsmBalloonComboItem::Slot(int position) const {
  if (position >= 1 && position <= Size()) return *At(position);
  // A caller's error: hand out a harmless item of our own rather than memory
  // that is no item.
  if (!_scratch) {
    _scratch = new (std::nothrow) ZelAsmBalloonComboItem;
    if (!_scratch) {
      static ZelAsmBalloonComboItem lastResort;
      lastResort = ZelAsmBalloonComboItem();
      return lastResort;
    }
  } else {
    *_scratch = ZelAsmBalloonComboItem();
  }
  // Out-of-range accesses share this item and reset it each time, so nothing written through one
  // bad position is read back through the next.
  return *_scratch;
}

void ZelListValZelAsmBalloonComboItem::DeleteItems() {
  // The deleted pointers stay in _items, so a caller must empty or destroy the collection straight
  // afterwards, before anything reads a position.
  for (int position = Size(); position >= 1; --position) delete At(position);
}
