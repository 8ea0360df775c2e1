// Collections of the host: ZelCollecRoot and the raw pointer collection that
// the list templates are built on.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ZelHostStrings.h"

ZelCollecRoot::~ZelCollecRoot() = default;

// If the memory isn't to be had, the collection just starts without storage and InsertAt tries
// again.
ZelRawCollPV::ZelRawCollPV(int initialCapacity) {
  if (initialCapacity > 0) Reserve(initialCapacity);
}

// Copies the pointers, not what they point to. When memory runs out the copy is empty, never
// partly filled.
ZelRawCollPV::ZelRawCollPV(const ZelRawCollPV& other) : ZelCollec(other) {
  if (other._size > 0 && Reserve(other._size)) {
    std::memcpy(_items, other._items, sizeof(void*) * static_cast<std::size_t>(other._size));
    _size = other._size;
  }
}

// The bases hold nothing to move.
ZelRawCollPV::ZelRawCollPV(ZelRawCollPV&& other) noexcept : ZelCollec() { Swap(other); }

ZelRawCollPV& ZelRawCollPV::operator=(const ZelRawCollPV& other) {
  // Needed because the next step empties this collection, which would lose the items of a
  // self-assignment.
  if (this == &other) return *this;
  _size = 0;
  if (other._size > 0 && Reserve(other._size)) {
    std::memcpy(_items, other._items, sizeof(void*) * static_cast<std::size_t>(other._size));
    _size = other._size;
  }
  return *this;
}

ZelRawCollPV& ZelRawCollPV::operator=(ZelRawCollPV&& other) noexcept {
  if (this != &other) {
    // The temporary takes over other's array and leaves other empty; after the swap it holds this
    // collection's old array and frees it.
    ZelRawCollPV(std::move(other)).Swap(*this);
  }
  return *this;
}

// Frees the array only; the items belong to whoever put them in.
ZelRawCollPV::~ZelRawCollPV() { std::free(_items); }

// Positions run from 1 to _size.
void* ZelRawCollPV::operator[](int position) const {
  if (position < 1 || position > _size) return nullptr;
  return _items[position - 1];
}

void*& ZelRawCollPV::operator[](int position) {
  if (position < 1 || position > _size) {
    // A caller error: give it a slot of our own, emptied each time, rather
    // than memory past the array.
    _outOfRange = nullptr;
    return _outOfRange;
  }
  return _items[position - 1];
}

int ZelRawCollPV::Append(void* item) { return InsertAt(_size + 1, item); }

// Returns the position, or 0 with nothing changed when it is out of range or memory ran out. _size
// + 1 is allowed and appends.
int ZelRawCollPV::InsertAt(int position, void* item) {
  if (position < 1 || position > _size + 1) return 0;
  if (_size == _capacity) {
    // Doubling beyond this would overflow int. Capacity otherwise grows 4, 8, 16 and so on.
    if (_capacity > INT_MAX / 2) return 0;
    if (!Reserve(_capacity < 4 ? 4 : _capacity * 2)) return 0;
  }
  void** slot = _items + (position - 1);
  // With 5 items and position 2, the 4 items from there on move up one slot. The ranges overlap,
  // hence memmove.
  std::memmove(slot + 1, slot, sizeof(void*) * static_cast<std::size_t>(_size - (position - 1)));
  *slot = item;
  ++_size;
  return position;
}

void ZelRawCollPV::RemovePosition(int position) {
  if (position < 1 || position > _size) return;
  void** slot = _items + (position - 1);
  std::memmove(slot, slot + 1, sizeof(void*) * static_cast<std::size_t>(_size - position));
  --_size;
}

// Compares addresses, not contents. To find the next match, pass the last position plus 1; 0 means
// there is none.
int ZelRawCollPV::Locate(void* item, int from) const {
  for (int position = from < 1 ? 1 : from; position <= _size; ++position) {
    if (_items[position - 1] == item) return position;
  }
  return 0;
}

void ZelRawCollPV::RemoveAll(MemoryHandling handling) {
  _size = 0;
  if (handling != KeepAllocation) {
    std::free(_items);
    _items = nullptr;
    // Capacity must drop along with the array, or Reserve would believe the slots still exist.
    _capacity = 0;
  }
}

void ZelRawCollPV::Swap(ZelRawCollPV& other) noexcept {
  std::swap(_items, other._items);
  std::swap(_size, other._size);
  std::swap(_capacity, other._capacity);
}

// Grows the storage to at least capacity slots; false, with nothing changed,
// when memory ran out.
bool ZelRawCollPV::Reserve(int capacity) {
  if (capacity <= _capacity) return true;
  // The result is kept apart from _items because a failing realloc leaves the old array valid and
  // still owned here.
  void* grown = std::realloc(_items, sizeof(void*) * static_cast<std::size_t>(capacity));
  if (grown == nullptr) return false;
  _items = static_cast<void**>(grown);
  _capacity = capacity;
  return true;
}
