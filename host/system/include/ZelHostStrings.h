// Strings and lists of the host: the byte string ZelString, the Unicode text
// ZelUnicodeString, the raw pointer collection ZelRawCollPV and the two list
// templates built on it, ZelListVal<T> (values) and list<T> (pointers).
//
// Positions. Every collection here counts positions from 1 to Size(), as the
// rest of the host does. A position outside that range is a caller error; it
// never touches memory outside the collection:
//   - a read returns a null pointer (raw and pointer lists) or a
//     default-constructed scratch value owned by the list (value lists);
//   - a write through operator[] lands in that scratch slot and is lost;
//   - InsertAt returns 0 and inserts nothing, RemovePosition does nothing.
//
// Texts. ZelString holds bytes and counts bytes. ZelUnicodeString always
// holds valid UTF-8 (invalid input bytes are replaced by U+FFFD when the text
// is built) and counts code points in every length, position and count it
// takes or returns; its positions are 0-based, like character indices.
//
// Nothing here throws. When memory runs out an insertion reports failure
// (0) and leaves the collection as it was.
//
// Threading: none of these classes is synchronised; like the rest of the host
// they are used from the user-interface thread.
#ifndef ZelHostStrings_h
#define ZelHostStrings_h

#include <cstddef>
#include <iterator>
#include <new>
#include <string>
#include <utility>

// ---------------------------------------------------------------------------
// ZelString: a byte string (UTF-8 or plain ASCII) with value semantics.
//
//   ZelString name("Panel");
//   name += ZelString::BuildFromNum(2);          // "Panel2"
//   if (name == "Panel2") { ... }
class ZelString {
 public:
  ZelString() = default;
  ZelString(const char* text);  // NOLINT: implicit on purpose; null gives the empty string
  ZelString(const ZelString&) = default;
  ZelString(ZelString&& other) noexcept;
  ZelString& operator=(const ZelString&) = default;
  ZelString& operator=(ZelString&& other) noexcept;
  ZelString& operator=(const char* text);
  ~ZelString() = default;

  // The bytes, terminated by a zero; never null. Valid until the next change.
  const char* ConvertToChar() const { return _bytes.c_str(); }
  // Number of bytes.
  int GetLengthInChar() const { return static_cast<int>(_bytes.size()); }
  // Non-zero when the string is empty.
  int IsNull() const { return _bytes.empty() ? 1 : 0; }

  void Append(const ZelString& tail) { _bytes += tail._bytes; }
  ZelString& operator+=(const ZelString& tail) {
    Append(tail);
    return *this;
  }
  friend ZelString operator+(const ZelString& head, const ZelString& tail) {
    ZelString sum(head);
    sum.Append(tail);
    return sum;
  }

  // Byte order (bytes as unsigned): negative, 0 or positive.
  int Compare(const ZelString& other) const;
  bool operator==(const ZelString& other) const { return _bytes == other._bytes; }
  bool operator!=(const ZelString& other) const { return !(*this == other); }
  bool operator<(const ZelString& other) const { return Compare(other) < 0; }
  bool operator==(const char* text) const;  // null equals the empty string
  bool operator!=(const char* text) const { return !(*this == text); }

  // The value written with a printf format of one integer conversion
  // (d, i, o, u, x or X, with flags, a width and a precision up to 255, and
  // any literal text around it). Any other format is refused: the value is
  // then written with "%d", so a caller's format can never read what was not
  // passed.
  static ZelString BuildFromNum(int value, const char* format = "%d");

 private:
  std::string _bytes;
};

// ---------------------------------------------------------------------------
// ZelUnicodeString: Unicode text. Lengths, positions and counts are in code
// points: "é漢" has length 2 although it takes five bytes.
//
//   ZelUnicodeString text("Pièce 漢字");
//   text.GetLengthInChar();                 // 8
//   text.SubString(0, 5);                   // "Pièce"
//   text.SearchSubString("漢");             // 6
//
// Ranges given as (start, count) are clamped to the text: the part of
// [start, start + count) that lies inside it is used, so a negative start or
// an over-long count never fails, and a negative count means nothing.
class ZelUnicodeString {
 public:
  // How SearchSubString walks the text.
  enum SearchMode {
    Backward = -1,  // the last match that starts at or before the start
    Forward = 1     // the first match that starts at or after the start
  };

  ZelUnicodeString() = default;
  ZelUnicodeString(const char* utf8);  // NOLINT: implicit on purpose; null gives the empty text
  explicit ZelUnicodeString(const ZelString& utf8);
  ZelUnicodeString(const ZelUnicodeString&) = default;
  ZelUnicodeString(ZelUnicodeString&& other) noexcept;
  ZelUnicodeString& operator=(const ZelUnicodeString&) = default;
  ZelUnicodeString& operator=(ZelUnicodeString&& other) noexcept;
  ZelUnicodeString& operator=(const char* utf8);
  ~ZelUnicodeString() = default;

  // Replaces the text by the given UTF-8 (null gives the empty text). Each
  // maximal ill-formed byte sequence (a stray continuation byte, a truncated
  // sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes
  // one U+FFFD, so the content is always valid.
  void BuildFromChar(const char* utf8);

  // The UTF-8 bytes, zero-terminated; never null. Valid until the next change.
  const char* ConvertToChar() const { return _utf8.c_str(); }
  void ConvertToChar(ZelString& out) const { out = _utf8.c_str(); }

  // Number of code points.
  int GetLengthInChar() const { return _length; }
  // Non-zero when the text is empty.
  int IsNull() const { return _length == 0 ? 1 : 0; }
  // The code point at the 0-based index, 0 outside the text.
  char32_t GetChar(int index) const;

  // The code points [start, start + length), clamped to the text.
  ZelUnicodeString SubString(int start, int length) const;
  // Removes the code points [start, start + count), clamped to the text.
  void Remove(int start, int count);
  // Code-point index of a match of sub, or -1 when there is none. Forward
  // finds the first match at or after start (start below 0 searches from 0);
  // Backward the last match at or before start (start past the end searches
  // from the end, below 0 finds nothing). An empty sub matches at the clamped
  // start.
  int SearchSubString(const ZelUnicodeString& sub, int start = 0, int mode = Forward) const;

  void Append(const ZelUnicodeString& tail);
  ZelUnicodeString& operator+=(const ZelUnicodeString& tail) {
    Append(tail);
    return *this;
  }
  friend ZelUnicodeString operator+(const ZelUnicodeString& head, const ZelUnicodeString& tail) {
    ZelUnicodeString sum(head);
    sum.Append(tail);
    return sum;
  }

  // Code-point order: negative, 0 or positive.
  int Compare(const ZelUnicodeString& other) const;
  bool operator==(const ZelUnicodeString& other) const { return _utf8 == other._utf8; }
  bool operator!=(const ZelUnicodeString& other) const { return !(*this == other); }
  bool operator<(const ZelUnicodeString& other) const { return Compare(other) < 0; }
  // Compares with the text that the UTF-8 would build (so invalid bytes
  // compare as U+FFFD); null equals the empty text.
  bool operator==(const char* utf8) const;
  bool operator!=(const char* utf8) const { return !(*this == utf8); }

  // As ZelString::BuildFromNum.
  static ZelUnicodeString BuildFromNum(int value, const char* format = "%d");

  // Case mapping of the ASCII letters only; other code points stay.
  void ToUpper();
  void ToLower();

 private:
  std::string _utf8;  // always valid UTF-8
  int _length = 0;    // code points in _utf8
};

// ---------------------------------------------------------------------------
// Collections.
class ZelCollecRoot {
 public:
  ZelCollecRoot() = default;
  ZelCollecRoot(const ZelCollecRoot&) = default;
  ZelCollecRoot& operator=(const ZelCollecRoot&) = default;
  virtual ~ZelCollecRoot();
};

class ZelCollec : public ZelCollecRoot {
 public:
  // What emptying a collection does with its storage.
  enum MemoryHandling {
    KeepAllocation = 0,    // keep the storage for the next insertions
    ReleaseAllocation = 1  // free it: Capacity() becomes 0
  };
};

// ZelRawCollPV: a growable array of raw void* at positions 1..Size(). It does
// not own what the pointers point to and never dereferences them; null
// pointers may be stored.
class ZelRawCollPV : public ZelCollec {
 public:
  explicit ZelRawCollPV(int initialCapacity = 0);
  // Copies the pointers; the copy's capacity is the source's size.
  ZelRawCollPV(const ZelRawCollPV& other);
  ZelRawCollPV(ZelRawCollPV&& other) noexcept;
  ZelRawCollPV& operator=(const ZelRawCollPV& other);
  ZelRawCollPV& operator=(ZelRawCollPV&& other) noexcept;
  ~ZelRawCollPV() override;

  int Size() const { return _size; }
  int Capacity() const { return _capacity; }

  // 1-based; see the header comment for positions out of range.
  void* operator[](int position) const;
  void*& operator[](int position);

  // Appends; returns the new position, or 0 when memory ran out.
  int Append(void* item);
  // Inserts so that item ends up at position (1..Size() + 1); returns the
  // position, or 0 when it is out of range or memory ran out.
  int InsertAt(int position, void* item);
  // Removes the position; later items move up by one.
  void RemovePosition(int position);
  // First position at or after from (from below 1 searches from 1) that
  // holds item; 0 when there is none.
  int Locate(void* item, int from = 1) const;
  void RemoveAll(MemoryHandling handling = ReleaseAllocation);
  void Swap(ZelRawCollPV& other) noexcept;

 private:
  bool Reserve(int capacity);

  void** _items = nullptr;  // owned storage of _capacity slots
  int _size = 0;
  int _capacity = 0;
  void* _outOfRange = nullptr;  // what an out-of-range write reaches
};

namespace ZelHostLists {
// Iterator of the list templates: walks a collection by position, handing out
// what Access gives for each position.
template <class Value, class Reference, class Collection, class Access>
class PositionIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Reference;

  PositionIterator() = default;
  PositionIterator(Collection* collection, int position) : _collection(collection), _position(position) {}
  Reference operator*() const { return Access::Get(*_collection, _position); }
  PositionIterator& operator++() {
    ++_position;
    return *this;
  }
  PositionIterator operator++(int) {
    PositionIterator before(*this);
    ++_position;
    return before;
  }
  bool operator==(const PositionIterator& other) const {
    return _collection == other._collection && _position == other._position;
  }
  bool operator!=(const PositionIterator& other) const { return !(*this == other); }

 private:
  Collection* _collection = nullptr;
  int _position = 1;
};
}  // namespace ZelHostLists

// ---------------------------------------------------------------------------
// ZelListVal<T>: an ordered list of values at positions 1..Size(). The list
// owns one heap copy of each element: every insertion stores a new copy,
// every removal and the destruction of the list delete the copies concerned.
// A reference to an element stays valid until that element is removed,
// whatever else is inserted or removed.
//
//   ZelListValZelString types;
//   types.Append("ZelIProduct");
//   for (const ZelString& type : types) { ... }
template <class T>
class ZelListVal {
  struct Access;
  struct ConstAccess;

 public:
  using iterator = ZelHostLists::PositionIterator<T, T&, ZelListVal, Access>;
  using const_iterator = ZelHostLists::PositionIterator<T, const T&, const ZelListVal, ConstAccess>;

  ZelListVal() = default;
  explicit ZelListVal(int initialCapacity) : _items(initialCapacity) {}
  ZelListVal(const ZelListVal& other) : _items(other.Size()) { Append(other); }
  ZelListVal(ZelListVal&& other) noexcept { Swap(other); }
  ZelListVal& operator=(const ZelListVal& other) {
    if (this != &other) {
      DeleteElements();
      _items.RemoveAll(ZelCollec::KeepAllocation);
      Append(other);
    }
    return *this;
  }
  ZelListVal& operator=(ZelListVal&& other) noexcept {
    if (this != &other) {
      ZelListVal(std::move(other)).Swap(*this);
    }
    return *this;
  }
  ~ZelListVal() {
    DeleteElements();
    delete _scratch;
  }

  // Element-wise with T's ==.
  bool operator==(const ZelListVal& other) const {
    if (this == &other) return true;
    if (Size() != other.Size()) return false;
    for (int position = 1; position <= Size(); ++position) {
      if (!(*At(position) == *other.At(position))) return false;
    }
    return true;
  }
  bool operator!=(const ZelListVal& other) const { return !(*this == other); }

  int Size() const { return _items.Size(); }
  int Capacity() const { return _items.Capacity(); }

  // 1-based; out of range gives the list's scratch value, reset to T().
  T& operator[](int position) { return Slot(position); }
  const T& operator[](int position) const { return Slot(position); }

  // Appends a copy; returns the new position, or 0 when memory ran out.
  int Append(const T& value) { return Store(_items.Size() + 1, new (std::nothrow) T(value)); }
  int Append(T&& value) { return Store(_items.Size() + 1, new (std::nothrow) T(std::move(value))); }
  // Appends a copy of each element of other, in order (other may be this list).
  void Append(const ZelListVal& other) {
    const int count = other.Size();
    for (int position = 1; position <= count; ++position) {
      Append(*other.At(position));
    }
  }
  // Inserts a copy at position (1..Size() + 1); returns the position, or 0
  // when it is out of range or memory ran out.
  int InsertAt(int position, const T& value) {
    if (position < 1 || position > Size() + 1) return 0;
    return Store(position, new (std::nothrow) T(value));
  }
  // Deletes the element at position; later elements move up by one.
  void RemovePosition(int position) {
    if (position < 1 || position > Size()) return;
    T* doomed = At(position);
    _items.RemovePosition(position);
    delete doomed;
  }
  // Removes the first element equal to value; returns its position, or 0.
  int RemoveValue(const T& value) {
    const int position = Locate(value);
    RemovePosition(position);
    return position;
  }
  // First position at or after from that holds a value equal to value, or 0.
  int Locate(const T& value, int from = 1) const {
    for (int position = from < 1 ? 1 : from; position <= Size(); ++position) {
      if (*At(position) == value) return position;
    }
    return 0;
  }
  // Deletes every element, from the last to the first, then empties the
  // collection with the given memory handling.
  void RemoveAll(ZelCollec::MemoryHandling handling = ZelCollec::ReleaseAllocation) {
    DeleteElements();
    _items.RemoveAll(handling);
  }
  void Swap(ZelListVal& other) noexcept {
    _items.Swap(other._items);
    std::swap(_scratch, other._scratch);
  }

  iterator begin() { return iterator(this, 1); }
  iterator end() { return iterator(this, Size() + 1); }
  const_iterator begin() const { return const_iterator(this, 1); }
  const_iterator end() const { return const_iterator(this, Size() + 1); }

 private:
  struct Access {
    static T& Get(ZelListVal& values, int position) { return values.Slot(position); }
  };
  struct ConstAccess {
    static const T& Get(const ZelListVal& values, int position) { return values.Slot(position); }
  };

  T* At(int position) const { return static_cast<T*>(_items[position]); }

  T& Slot(int position) const {
    if (position >= 1 && position <= Size()) return *At(position);
    // A caller error: hand out a harmless value of our own rather than memory
    // that is not an element.
    if (_scratch == nullptr) {
      _scratch = new (std::nothrow) T();
    } else {
      *_scratch = T();
    }
    return *_scratch;
  }

  int Store(int position, T* copy) {
    if (copy == nullptr) return 0;
    const int stored = _items.InsertAt(position, copy);
    if (stored == 0) delete copy;
    return stored;
  }

  void DeleteElements() {
    for (int position = Size(); position >= 1; --position) {
      delete At(position);
    }
  }

  ZelRawCollPV _items;            // owns the T copies it points to
  mutable T* _scratch = nullptr;  // owned; answers out-of-range positions
};

// ---------------------------------------------------------------------------
// list<T>: an ordered list of T* at positions 1..Size(). The list neither
// adds nor releases references and never deletes what it points to: code
// that stores counted objects in it adds one reference per entry and releases
// it when it drops the entry. T may be an incomplete type.
//
//   list<ZelSysWeakRef> refs;
//   refs.Append(weak);        // the caller gave this entry its reference
//   for (ZelSysWeakRef* ref : refs) { ... }
template <class T>
class list {
  struct Access {
    static T* Get(const list& pointers, int position) { return pointers[position]; }
  };

 public:
  using iterator = ZelHostLists::PositionIterator<T*, T*, const list, Access>;
  using const_iterator = iterator;

  list() = default;
  explicit list(int initialCapacity) : _items(initialCapacity) {}

  int Size() const { return _items.Size(); }
  int Capacity() const { return _items.Capacity(); }
  // 1-based; null out of range.
  T* operator[](int position) const { return static_cast<T*>(_items[position]); }

  // Appends; returns the new position, or 0 when memory ran out.
  int Append(T* item) { return _items.Append(Raw(item)); }
  // Inserts at position (1..Size() + 1); returns it, or 0.
  int InsertAt(int position, T* item) { return _items.InsertAt(position, Raw(item)); }
  void RemovePosition(int position) { _items.RemovePosition(position); }
  // Removes the first entry equal to item; returns its position, or 0.
  int RemoveValue(T* item) {
    const int position = Locate(item);
    _items.RemovePosition(position);
    return position;
  }
  // First position at or after from that holds item, or 0.
  int Locate(T* item, int from = 1) const { return _items.Locate(Raw(item), from); }
  void RemoveAll(ZelCollec::MemoryHandling handling = ZelCollec::ReleaseAllocation) { _items.RemoveAll(handling); }
  void Swap(list& other) noexcept { _items.Swap(other._items); }

  iterator begin() const { return iterator(this, 1); }
  iterator end() const { return iterator(this, Size() + 1); }

 private:
  // The collection stores void*; a list of const objects hands it theirs.
  static void* Raw(T* item) { return const_cast<void*>(static_cast<const void*>(item)); }

  ZelRawCollPV _items;  // the pointers, not owned
};

using ZelListValZelString = ZelListVal<ZelString>;
using ZelListValZelUnicodeString = ZelListVal<ZelUnicodeString>;
using ZelListValInt = ZelListVal<int>;

#endif  // ZelHostStrings_h
