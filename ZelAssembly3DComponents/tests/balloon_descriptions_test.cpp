/*
 * Checks the descriptions of balloon buttons and combos, which are plain values, and the lists of
 * combo items they hand out. The helpers build descriptions from short identifiers, and Ids turns
 * a list back into text joined by commas for comparison. Two rules run through the tests:
 * descriptions are told apart by identifier alone, and a copy shares nothing with its source.
 * Positions in a list start at 1.
 */
#include <string>
#include <vector>

#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelAsmBalloonServices.h"
#include "balloon_component_builders.h"

using BalloonTest::Ids;
using BalloonTest::ItemDescription;
using BalloonTest::ItemDescriptions;
using BalloonTest::Text;

namespace {

TEST(BalloonDescriptionsTest, DefaultButtonIsAShownUncheckedPushButtonWithoutIdentity) {
  const ZelAsmBalloonButton button;
  EXPECT_TRUE(button.GetId().IsNull());
  EXPECT_TRUE(button.GetResourceFile().IsNull());
  EXPECT_EQ(button.GetVisibleFlag(), 1);
  EXPECT_EQ(button.GetCheckMode(), 0);
  EXPECT_EQ(button.GetCheckedState(), 0);
  const ZelAsmBalloonCombo combo;
  // Starts with one item, so a size of 0 afterwards shows that an empty combo clears the caller's
  // list and does not merely add nothing to it.
  ZelListValZelAsmBalloonComboItem items = ItemDescriptions({"stale"});
  combo.GetItems(items);
  EXPECT_EQ(items.Size(), 0);
  EXPECT_EQ(combo.GetVisibleFlag(), 1);
}

TEST(BalloonDescriptionsTest, CopiesCarryEveryFieldAndStayIndependent) {
  // Each field below gets a value other than its default, so a field left out of a copy would
  // show.
  ZelAsmBalloonButton button;
  button.SetId("B");
  button.SetResourceFile("Catalog");
  button.SetVisibleFlag(7);  // stored as given
  button.SetCheckMode(2);
  button.SetCheckedState(1);
  ZelAsmBalloonButton copy(button);
  ZelAsmBalloonButton assigned;
  // Assigned after its declaration, so the assignment operator is tested here and not the copy
  // constructor a second time.
  assigned = button;
  for (const ZelAsmBalloonButton* b : {&copy, &assigned}) {
    EXPECT_EQ(Text(b->GetId()), "B");
    EXPECT_EQ(Text(b->GetResourceFile()), "Catalog");
    EXPECT_EQ(b->GetVisibleFlag(), 7);
    EXPECT_EQ(b->GetCheckMode(), 2);
    EXPECT_EQ(b->GetCheckedState(), 1);
  }
  copy.SetId("Changed");
  EXPECT_EQ(Text(button.GetId()), "B");

  ZelAsmBalloonCombo combo = BalloonTest::ComboDescription("C", {"X", "Y"});
  ZelAsmBalloonCombo comboCopy(combo);
  ZelAsmBalloonCombo comboAssigned;
  comboAssigned = combo;
  // Empties the source before the copies are read; a copy that shared its items would come out
  // empty and not as X,Y.
  combo.RemoveAllItems();
  for (const ZelAsmBalloonCombo* c : {&comboCopy, &comboAssigned}) {
    ZelListValZelAsmBalloonComboItem items;
    c->GetItems(items);
    EXPECT_EQ(Text(c->GetId()), "C");
    EXPECT_EQ(Ids(items), "X,Y");
  }
}

TEST(BalloonDescriptionsTest, ComponentsDifferByIdentifierOnly) {
  ZelAsmBalloonComboItem a = ItemDescription("A");
  ZelAsmBalloonComboItem sameId = ItemDescription("A");
  sameId.SetResourceFile("Other");
  sameId.SetVisibleFlag(0);
  EXPECT_FALSE(a != sameId);
  // Identifiers are compared with regard to case, so A and a are two different components.
  EXPECT_TRUE(a != ItemDescription("a"));
  ZelAsmBalloonButton button;
  button.SetId("A");
  EXPECT_FALSE(button != a);  // across description kinds too
}

// An append is all or nothing. With A held and B, C, B appended, no new item clashes with A, but B
// repeats within the new ones, so even the first B and C stay out and the combo still holds just
// A.
TEST(BalloonDescriptionsTest, AppendItemsRefusesAnyRepeatedIdentifierAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<const char*> held;
    std::vector<const char*> appended;
    HRESULT result;
    const char* after;
  } cases[] = {
      {"old and new repeat", {"A"}, {"B", "A"}, E_INVALIDARG, "A"},
      {"new repeat among themselves", {}, {"B", "B"}, E_INVALIDARG, ""},
      {"new repeat, old apart", {"A"}, {"B", "C", "B"}, E_INVALIDARG, "A"},
      {"no repetition", {"A"}, {"B", "C"}, S_OK, "A,B,C"},
      {"case matters", {"A"}, {"a"}, S_OK, "A,a"},
      {"nothing appended", {"A"}, {}, S_OK, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelAsmBalloonCombo combo;
    ZelListValZelAsmBalloonComboItem held;
    for (const char* id : c.held) held.Append(ItemDescription(id));
    // The starting items go in through the same method, so they must be free of repeats
    // themselves; a refusal here would make the case start from the wrong content.
    ASSERT_EQ(combo.AppendItems(held), S_OK);
    ZelListValZelAsmBalloonComboItem appended;
    for (const char* id : c.appended) appended.Append(ItemDescription(id));
    EXPECT_EQ(combo.AppendItems(appended), c.result);
    ZelListValZelAsmBalloonComboItem items;
    combo.GetItems(items);
    EXPECT_EQ(Ids(items), c.after);
  }
}

TEST(BalloonDescriptionsTest, HasDuplicateIdsComparesIdentifiersOfEveryPair) {
  struct Case {
    std::vector<const char*> ids;
    unsigned char duplicate;
  } cases[] = {{{}, 0},
               {{"A"}, 0},
               {{"A", "B"}, 0},
               {{"A", "B", "A"}, 1},
               {{"a", "A"}, 0},
               {{"A", "B", "C", "C"}, 1},
               {{"B", "A", "C", "A"}, 1}};
  // In A, B, A the equal items are not neighbours, and in B, A, C, A the first item is not one of
  // them. Comparing only neighbours, or only against the first item, would therefore miss a case.
  for (const Case& c : cases) {
    ZelListValZelAsmBalloonComboItem items;
    int n = 0;
    for (const char* id : c.ids) {
      ZelAsmBalloonComboItem item = ItemDescription(id);
      // Numbers the files 1, 2, 3 and so on, so two items with the same identifier still differ in
      // another field.
      item.SetResourceFile(ZelUnicodeString::BuildFromNum(++n));  // resource files never count
      items.Append(item);
    }
    EXPECT_EQ(ZelAsmBalloonServices::HasDuplicateIds(items), c.duplicate) << Ids(items);
  }
}

TEST(BalloonDescriptionsTest, ItemListsAreEqualByIdentifiersInOrder) {
  ZelListValZelAsmBalloonComboItem ab = ItemDescriptions({"A", "B"});
  ZelListValZelAsmBalloonComboItem abOtherLooks = ItemDescriptions({"A", "B"});
  // Positions 1 and 2 are the first and second items, so each item of this list differs from its
  // partner in ab by something other than the identifier.
  abOtherLooks[1].SetResourceFile("Other");
  abOtherLooks[2].SetVisibleFlag(0);
  struct Case {
    const char* what;
    ZelListValZelAsmBalloonComboItem other;
    int equal;
  } cases[] = {
      {"itself", ab, 1},
      {"other resource files and flags", abOtherLooks, 1},
      {"other order", ItemDescriptions({"B", "A"}), 0},
      {"shorter", ItemDescriptions({"A"}), 0},
      {"longer", ItemDescriptions({"A", "B", "C"}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ab == c.other, c.equal);
    // The two operators must be exact opposites: 1 - 1 gives 0 for equal lists, and 1 - 0 gives 1
    // for different ones.
    EXPECT_EQ(ab != c.other, 1 - c.equal);
  }
}

TEST(BalloonDescriptionsTest, ItemListOwnsIndependentCopies) {
  ZelListValZelAsmBalloonComboItem abc = ItemDescriptions({"A", "B", "C"});
  ZelListValZelAsmBalloonComboItem copy(abc);
  copy[1].SetId("Changed");
  EXPECT_EQ(Ids(abc), "A,B,C");
  EXPECT_EQ(Ids(copy), "Changed,B,C");

  // Takes out A, and the items behind it move up, so B is now at position 1.
  abc.RemovePosition(1);
  EXPECT_EQ(Ids(abc), "B,C");
  // Two items are left, so valid positions are 1 and 2; 0 and 3 lie just outside on either side.
  abc.RemovePosition(0);  // outside the list: nothing happens
  abc.RemovePosition(3);
  EXPECT_EQ(Ids(abc), "B,C");

  copy = abc;
  EXPECT_EQ(Ids(copy), "B,C");
  ZelListValZelAsmBalloonComboItem& alias = copy;
  // Assigns the list to itself. An assignment that emptied its target before reading the source
  // would lose both items.
  copy = alias;
  EXPECT_EQ(Ids(copy), "B,C");
  // The source grows while it is being appended, so only the two items held at the start may be
  // taken. A loop that followed the growing size would not end.
  copy.Append(copy);
  EXPECT_EQ(Ids(copy), "B,C,B,C");

  // A position outside the list hands out a scratch item; writing to it
  // changes nothing of the list.
  copy[9].SetId("Lost");
  // The second access finds a null identifier, so text written to the scratch item does not carry
  // over to the next access.
  EXPECT_TRUE(copy[9].GetId().IsNull());
  EXPECT_EQ(Ids(copy), "B,C,B,C");

  copy.RemoveAll(ZelCollec::KeepAllocation);
  EXPECT_EQ(copy.Size(), 0);
  const ZelListValZelAsmBalloonComboItem sized(4, 99);
  // Neither constructor argument adds items; the list still starts empty.
  EXPECT_EQ(sized.Size(), 0);
}

TEST(BalloonDescriptionsTest, GetItemsReplacesTheContentOfTheGivenList) {
  const ZelAsmBalloonCombo combo = BalloonTest::ComboDescription("C", {"X", "Y"});
  // Three old items against two new ones: overwriting position by position would leave Old3 at the
  // end.
  ZelListValZelAsmBalloonComboItem items = ItemDescriptions({"Old1", "Old2", "Old3"});
  combo.GetItems(items);
  EXPECT_EQ(Ids(items), "X,Y");
  items[1].SetId("Mine");
  ZelListValZelAsmBalloonComboItem again;
  combo.GetItems(again);
  EXPECT_EQ(Ids(again), "X,Y");  // the caller's list is a copy
}

}  // namespace
