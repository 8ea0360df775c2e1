/*
 * Checks the contract of three host containers: a collection of raw pointers, a list that owns
 * copies of its values, and a list of typed pointers that owns nothing. Small builders turn a
 * string such as "ABC" into a list and Render turns a list back into a string, so most tests edit
 * a list and compare text. The raw collection and the value list run through the same table of
 * edits. Ownership is measured with Tracked, whose static counter is shared by the tests and reset
 * by the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "ZelHostStrings.h"

namespace {

// The letters the raw and pointer lists point to; a list renders as the
// letters in position order, '.' for a null entry.
char gLetters[] = "ABCDEFGHX";
// Each letter occurs once in gLetters, so a letter stands for exactly one address and comparing
// pointers compares letters. A letter that is not in gLetters would give null and render as '.'.
void* Letter(char letter) { return std::strchr(gLetters, letter); }

// Reads through a const reference and so uses the const operator[], which returns the entry
// itself. Every non-null entry must point to a char.
std::string Render(const ZelRawCollPV& items) {
  std::string out;
  for (int position = 1; position <= items.Size(); ++position) {
    out += items[position] != nullptr ? *static_cast<char*>(items[position]) : '.';
  }
  return out;
}

ZelRawCollPV RawOf(const char* letters) {
  ZelRawCollPV items;
  for (const char* c = letters; *c != '\0'; ++c) items.Append(Letter(*c));
  return items;
}

std::string Render(const ZelListValZelString& values) {
  std::string out;
  for (const ZelString& value : values) out += value.ConvertToChar();
  return out;
}

// The one-character std::string supplies the terminating NUL that c_str() needs; a bare char has
// none.
ZelListValZelString ValuesOf(const char* letters) {
  ZelListValZelString values;
  for (const char* c = letters; *c != '\0'; ++c) values.Append(ZelString(std::string(1, *c).c_str()));
  return values;
}

// A value that counts its live instances, to see what a list deletes.
struct Tracked {
  // Number of Tracked objects alive now, wherever they are: locals and temporaries count as much
  // as the copies in a list.
  static int live;
  int id = 0;
  Tracked() { ++live; }
  explicit Tracked(int value) : id(value) { ++live; }
  // Declaring a copy constructor leaves the type without an implicit move constructor, so moving a
  // Tracked also makes a counted copy. A list can therefore only keep the count unchanged on a
  // move by taking over the existing elements.
  Tracked(const Tracked& other) : id(other.id) { ++live; }
  // Assignment overwrites an object that is already counted, so the count must stay as it is.
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
  bool operator==(const Tracked& other) const { return id == other.id; }
};
int Tracked::live = 0;

class ValueListOwnershipTest : public testing::Test {
 protected:
  void SetUp() override { Tracked::live = 0; }
  // Runs after the locals of the test body are destroyed, so the count must be back at 0. A
  // positive rest means a copy was never deleted, a negative one that something was destroyed
  // twice.
  void TearDown() override { EXPECT_EQ(Tracked::live, 0) << "a list leaked or over-deleted its copies"; }
};

// --- the edits shared by the raw collection and the value list -------------

struct Edit {
  const char* name;
  char op;  // 'i' InsertAt, 'r' RemovePosition
  int position;
  // InsertAt accepts 1 to Size() + 1 and returns the position used, or 0 when it refuses. With
  // three entries, 4 appends and 5 is refused. Rows with 'r' leave this at 0 and it is not
  // compared.
  int result;  // what InsertAt returns
  const char* expected;
};
const Edit kEdits[] = {
    {"insert first", 'i', 1, 1, "XABC"},       {"insert middle", 'i', 2, 2, "AXBC"},
    {"insert after last", 'i', 4, 4, "ABCX"},  {"insert past the end", 'i', 5, 0, "ABC"},
    {"insert at 0", 'i', 0, 0, "ABC"},         {"remove first", 'r', 1, 0, "BC"},
    {"remove middle", 'r', 2, 0, "AC"},        {"remove last", 'r', 3, 0, "AB"},
    {"remove past the end", 'r', 4, 0, "ABC"}, {"remove at 0", 'r', 0, 0, "ABC"},
    {"remove negative", 'r', -1, 0, "ABC"},
};

TEST(RawCollectionTest, InsertAtAndRemovePositionUseOneBasedPositions) {
  for (const Edit& edit : kEdits) {
    // A fresh list for each row, so that no edit sees the result of the one before it.
    ZelRawCollPV items = RawOf("ABC");
    if (edit.op == 'i') {
      EXPECT_EQ(items.InsertAt(edit.position, Letter('X')), edit.result) << edit.name;
    } else {
      items.RemovePosition(edit.position);
    }
    EXPECT_EQ(Render(items), edit.expected) << edit.name;
  }
}

TEST(ValueListTest, InsertAtAndRemovePositionUseOneBasedPositions) {
  for (const Edit& edit : kEdits) {
    ZelListValZelString values = ValuesOf("ABC");
    if (edit.op == 'i') {
      EXPECT_EQ(values.InsertAt(edit.position, "X"), edit.result) << edit.name;
    } else {
      values.RemovePosition(edit.position);
    }
    EXPECT_EQ(Render(values), edit.expected) << edit.name;
  }
}

// --- ZelRawCollPV ------------------------------------------------------------

TEST(RawCollectionTest, PositionsRunFromOneToSize) {
  ZelRawCollPV items;
  EXPECT_EQ(items.Append(Letter('A')), 1);
  EXPECT_EQ(items.Append(nullptr), 2);  // null entries are kept
  EXPECT_EQ(items.Append(Letter('C')), 3);
  EXPECT_EQ(items.Size(), 3);
  EXPECT_EQ(items[1], Letter('A'));
  EXPECT_EQ(items[2], nullptr);
  EXPECT_EQ(items[3], Letter('C'));
  items[2] = Letter('B');
  EXPECT_EQ(Render(items), "ABC");
}

TEST(RawCollectionTest, OutOfRangePositionsTouchNothing) {
  ZelRawCollPV items = RawOf("AB");
  const ZelRawCollPV& readOnly = items;
  EXPECT_EQ(readOnly[0], nullptr);
  EXPECT_EQ(readOnly[3], nullptr);
  items[0] = Letter('C');
  items[3] = Letter('D');
  EXPECT_EQ(items[3], nullptr);  // the write went nowhere
  EXPECT_EQ(Render(items), "AB");
}

TEST(RawCollectionTest, GrowingKeepsOrder) {
  ZelRawCollPV items;
  // The index i % 8 cycles through A to H, so each pointer is stored 125 times. That is allowed:
  // the collection does not reject duplicates.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(items.Append(&gLetters[i % 8]), i + 1);
  EXPECT_GE(items.Capacity(), 1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(items[i + 1], &gLetters[i % 8]) << i;
}

// The second argument is the position where the search starts, and the answer still counts from
// the front of the list. In "ABAC", searching 'A' from 2 gives 3 and from 4 gives 0. A start below
// 1 searches from the beginning, so 'C' from -5 gives 4; a start past the end finds nothing.
TEST(RawCollectionTest, LocateFindsTheFirstPositionFrom) {
  const ZelRawCollPV items = RawOf("ABAC");
  struct Case {
    char letter;
    int from;
    int expected;
  } const cases[] = {{'A', 1, 1}, {'A', 2, 3}, {'A', 4, 0}, {'C', -5, 4}, {'D', 1, 0}, {'C', 9, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(items.Locate(Letter(c.letter), c.from), c.expected) << c.letter << " from " << c.from;
  }
  EXPECT_EQ(items.Locate(nullptr), 0);
}

TEST(RawCollectionTest, RemoveAllKeepsOrFreesTheStorage) {
  struct Case {
    ZelCollec::MemoryHandling handling;
    int capacity;
  } const cases[] = {{ZelCollec::KeepAllocation, 10}, {ZelCollec::ReleaseAllocation, 0}};
  for (const Case& c : cases) {
    // The constructor argument reserves capacity and adds no entries, so the first Append below
    // still lands at position 1.
    ZelRawCollPV items(10);
    EXPECT_EQ(items.Capacity(), 10);
    items.Append(Letter('A'));
    items.Append(Letter('B'));
    items.RemoveAll(c.handling);
    EXPECT_EQ(items.Size(), 0) << c.handling;
    EXPECT_EQ(items.Capacity(), c.capacity) << c.handling;
    EXPECT_EQ(items.Append(Letter('C')), 1);  // usable again
    EXPECT_EQ(Render(items), "C");
  }
  ZelRawCollPV byDefault = RawOf("AB");
  // Without an argument RemoveAll releases the storage, as ReleaseAllocation does.
  byDefault.RemoveAll();
  EXPECT_EQ(byDefault.Capacity(), 0);
}

TEST(RawCollectionTest, CopiesAreIndependentOfTheirSource) {
  ZelRawCollPV source = RawOf("ABC");
  ZelRawCollPV copy(source);
  EXPECT_EQ(copy.Capacity(), 3);
  // The copy goes from "ABC" to "BC", and writing its new first entry gives "DC". Storage shared
  // with the source would show up in the source's text.
  copy.RemovePosition(1);
  copy[1] = Letter('D');
  EXPECT_EQ(Render(source), "ABC");
  EXPECT_EQ(Render(copy), "DC");

  ZelRawCollPV assigned = RawOf("EFGH");
  assigned = source;
  // The source becomes "ABCD" only after the assignment, so assigned must stay at "ABC", while the
  // move further down carries all four entries.
  source.Append(Letter('D'));
  EXPECT_EQ(Render(assigned), "ABC");
  const ZelRawCollPV& alias = assigned;
  assigned = alias;  // self-assignment keeps the content
  EXPECT_EQ(Render(assigned), "ABC");

  ZelRawCollPV moved(std::move(source));
  EXPECT_EQ(Render(moved), "ABCD");
  // The moved-from collection is empty.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(source.Size(), 0);
}

TEST(RawCollectionTest, SwapExchangesContentAndStorage) {
  ZelRawCollPV left(8);
  left.Append(Letter('A'));
  ZelRawCollPV right = RawOf("BC");
  // The growth policy decides this number, so it is read before the swap rather than written down.
  const int rightCapacity = right.Capacity();
  left.Swap(right);
  EXPECT_EQ(Render(left), "BC");
  EXPECT_EQ(left.Capacity(), rightCapacity);
  EXPECT_EQ(Render(right), "A");
  EXPECT_EQ(right.Capacity(), 8);
}

// --- ZelListVal --------------------------------------------------------------

TEST(ValueListTest, StoresCopiesAtOneBasedPositions) {
  ZelListValZelString values;
  ZelString type("ZelIProduct");
  EXPECT_EQ(values.Append(type), 1);
  EXPECT_EQ(values.Append("ZelIPart"), 2);
  type = "changed";  // the list holds its own copy
  EXPECT_EQ(values.Size(), 2);
  EXPECT_EQ(values[1], "ZelIProduct");
  EXPECT_EQ(values[2], "ZelIPart");
  values[2] = "ZelIShape";
  EXPECT_EQ(values[2], "ZelIShape");
}

TEST(ValueListTest, ElementReferencesSurviveOtherEdits) {
  ZelListValZelString values = ValuesOf("AB");
  // This reference must stay valid while the elements around it shift. After 100 insertions "B" is
  // at position 102, and removing one X brings it to 101. The address comparison below shows that
  // the element itself never moved.
  ZelString& second = values[2];
  for (int i = 0; i < 100; ++i) values.InsertAt(1, "X");
  values.RemovePosition(1);
  EXPECT_EQ(second, "B");
  EXPECT_EQ(&values[101], &second);  // 99 X, then A, then B
}

TEST(ValueListTest, OutOfRangePositionsGiveADefaultValue) {
  ZelListValZelString values = ValuesOf("AB");
  values[0] = "written";  // lost
  // An access out of range hands out a writable scratch value. It has to be back at its default on
  // the next access, or the text written above would be read here.
  EXPECT_EQ(values[0], "");
  const ZelListValZelString& readOnly = values;
  EXPECT_EQ(readOnly[3], "");
  EXPECT_EQ(Render(values), "AB");
  ZelListValInt numbers;
  EXPECT_EQ(numbers[1], 0);
}

TEST(ValueListTest, CopiesAreIndependentOfTheirSource) {
  ZelListValZelString source = ValuesOf("ABC");
  ZelListValZelString copy(source);
  EXPECT_EQ(copy.Capacity(), 3);
  copy[1] = "D";
  copy.RemovePosition(3);
  EXPECT_EQ(Render(source), "ABC");
  EXPECT_EQ(Render(copy), "DB");

  ZelListValZelString assigned = ValuesOf("EF");
  assigned = source;
  source[2] = "X";
  EXPECT_EQ(Render(assigned), "ABC");
  const ZelListValZelString& alias = assigned;
  assigned = alias;  // self-assignment keeps the content
  EXPECT_EQ(Render(assigned), "ABC");

  ZelListValZelString moved(std::move(source));
  EXPECT_EQ(Render(moved), "AXC");
  // The moved-from list is empty.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(source.Size(), 0);
  source = std::move(moved);
  EXPECT_EQ(Render(source), "AXC");
}

TEST(ValueListTest, AppendListAddsCopiesInOrderEvenFromItself) {
  ZelListValZelString values = ValuesOf("AB");
  values.Append(ValuesOf("CD"));
  EXPECT_EQ(Render(values), "ABCD");
  // The argument is the list being extended. The number of elements to add must be settled before
  // the first is added, since a loop that followed the growing size would never end.
  values.Append(values);
  EXPECT_EQ(Render(values), "ABCDABCD");
}

TEST(ValueListTest, LocateAndRemoveValueFindTheFirstEqual) {
  ZelListValZelString values = ValuesOf("ABAC");
  EXPECT_EQ(values.Locate("A"), 1);
  EXPECT_EQ(values.Locate("A", 2), 3);
  EXPECT_EQ(values.Locate("A", 4), 0);
  EXPECT_EQ(values.Locate("Z"), 0);
  // Returns the position it removed, or 0 when no element is equal. Only the first "A" goes; the
  // one at position 3 moves up to 2.
  EXPECT_EQ(values.RemoveValue("A"), 1);
  EXPECT_EQ(Render(values), "BAC");
  EXPECT_EQ(values.RemoveValue("Z"), 0);
  EXPECT_EQ(Render(values), "BAC");
}

// Both operators are tried on each pair. "AB" against "ABC" covers a common start with different
// lengths, and "AB" against "BA" equal elements in another order.
TEST(ValueListTest, EqualityComparesElementsInOrder) {
  struct Case {
    const char* left;
    const char* right;
    bool equal;
  } const cases[] = {{"", "", true}, {"AB", "AB", true}, {"AB", "BA", false}, {"AB", "ABC", false}, {"A", "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ValuesOf(c.left) == ValuesOf(c.right), c.equal) << c.left << " vs " << c.right;
    EXPECT_EQ(ValuesOf(c.left) != ValuesOf(c.right), !c.equal) << c.left << " vs " << c.right;
  }
}

TEST(ValueListTest, RemoveAllKeepsOrFreesTheStorage) {
  struct Case {
    ZelCollec::MemoryHandling handling;
    int capacity;
  } const cases[] = {{ZelCollec::KeepAllocation, 6}, {ZelCollec::ReleaseAllocation, 0}};
  for (const Case& c : cases) {
    ZelListValInt numbers(6);
    numbers.Append(1);
    numbers.Append(2);
    numbers.RemoveAll(c.handling);
    EXPECT_EQ(numbers.Size(), 0) << c.handling;
    EXPECT_EQ(numbers.Capacity(), c.capacity) << c.handling;
    numbers.Append(3);
    EXPECT_EQ(numbers[1], 3);
  }
}

TEST(ValueListTest, SwapAndRangeForSeeEachOthersElements) {
  ZelListValZelUnicodeString left;
  left.Append("\xC3\xA9");
  ZelListValZelUnicodeString right;
  right.Append("x");
  right.Append("\xE6\xBC\xA2");
  left.Swap(right);
  int length = 0;
  for (const ZelUnicodeString& text : left) length += text.GetLengthInChar();
  // "x" and the three-byte text count one character each, so the sum is 2; counting bytes would
  // give 4.
  EXPECT_EQ(length, 2);
  EXPECT_EQ(right.Size(), 1);
  EXPECT_TRUE(right[1] == "\xC3\xA9");
  // Iterating by non-const reference reaches the stored elements, so the assignment changes the
  // list itself.
  for (ZelUnicodeString& text : left) text = "y";
  EXPECT_TRUE(left[2] == "y");
}

TEST_F(ValueListOwnershipTest, EveryRemovalDeletesItsCopy) {
  Tracked kept(7);
  {
    ZelListVal<Tracked> values;
    // The temporary Tracked(id) dies at the end of each statement, which leaves four copies in the
    // list plus kept: 5.
    for (int id = 1; id <= 4; ++id) values.Append(Tracked(id));
    EXPECT_EQ(Tracked::live, 5);
    values.RemovePosition(2);
    EXPECT_EQ(Tracked::live, 4);
    // After the removal of 2 the list holds 1, 3, 4, so the value 3 is found at position 2. The
    // temporary used for the search is gone before the next count.
    EXPECT_EQ(values.RemoveValue(Tracked(3)), 2);
    EXPECT_EQ(Tracked::live, 3);

    ZelListVal<Tracked> other;
    other.Append(kept);
    other = values;  // the former copy goes, two new ones come
    EXPECT_EQ(Tracked::live, 5);
    other.RemoveAll(ZelCollec::KeepAllocation);
    EXPECT_EQ(Tracked::live, 3);
    other.Append(kept);
    // The count stays at 4, because the move takes over the stored element instead of copying it.
    ZelListVal<Tracked> moved(std::move(other));
    EXPECT_EQ(Tracked::live, 4);
    (void)values[0];  // the scratch value is the list's too
  }
  EXPECT_EQ(Tracked::live, 1);  // only kept
}

// --- list<T> -----------------------------------------------------------------

struct Opaque;  // never defined: a pointer list needs no complete type

TEST(PointerListTest, HoldsPointersOfAnIncompleteType) {
  list<Opaque> handles;
  // The addresses only serve as distinct handles. They are never dereferenced, which an incomplete
  // type would not allow anyway.
  auto* first = reinterpret_cast<Opaque*>(Letter('A'));
  auto* second = reinterpret_cast<Opaque*>(Letter('B'));
  EXPECT_EQ(handles.Append(first), 1);
  EXPECT_EQ(handles.Append(second), 2);
  EXPECT_EQ(handles[2], second);
  EXPECT_EQ(handles[3], nullptr);
  EXPECT_EQ(handles.Locate(second), 2);
  EXPECT_EQ(handles.RemoveValue(first), 1);
  EXPECT_EQ(handles[1], second);
}

// The objects are locals, so a list that deleted its entries would lower the count. Removal by
// position, RemoveAll and the destruction of a list that still holds an entry are each covered.
TEST_F(ValueListOwnershipTest, PointerListOwnsNothing) {
  Tracked a(1);
  Tracked b(2);
  {
    list<Tracked> pointers;
    pointers.Append(&a);
    pointers.Append(&b);
    pointers.RemovePosition(1);
    pointers.RemoveAll();
    pointers.Append(&a);
  }
  EXPECT_EQ(Tracked::live, 2);
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(b.id, 2);
}

TEST(PointerListTest, CopiesSwapsAndIterationUsePositions) {
  Tracked a(1);
  Tracked b(2);
  Tracked c(3);
  list<Tracked> source;
  source.Append(&a);
  source.Append(&c);
  EXPECT_EQ(source.InsertAt(2, &b), 2);
  list<Tracked> copy(source);
  copy.RemovePosition(1);
  EXPECT_EQ(source.Size(), 3);
  EXPECT_EQ(copy[1], &b);

  int ids = 0;
  // Folds the ids into one number that also shows their order: 1, then 12, then 123.
  for (Tracked* entry : source) ids = ids * 10 + entry->id;
  EXPECT_EQ(ids, 123);

  list<Tracked> other;
  other.Append(&c);
  other.Swap(source);
  EXPECT_EQ(source.Size(), 1);
  EXPECT_EQ(other.Size(), 3);
  EXPECT_EQ(other.Locate(&c), 3);
  EXPECT_EQ(other.Locate(&c, 4), 0);

  // With a const element type the list takes pointers to const, and &a converts to one implicitly.
  list<const Tracked> readOnly;
  readOnly.Append(&a);
  EXPECT_EQ(readOnly.Locate(&a), 1);
  EXPECT_EQ(readOnly[1]->id, 1);
}

}  // namespace
