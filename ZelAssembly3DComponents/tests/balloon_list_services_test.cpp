/*
 * Exercises the functions that work on lists of balloon components: collision search, deep
 * comparison, copying, conversion between list types and type tests. The lists count from 1 and
 * may hold null handles, and much of what is checked is how a null is treated: reported, skipped,
 * kept in its place or dropped. Components are often written as short texts, where "A" is a button
 * and "C[X,Y]" a combo C with the items X and Y. A ZelHostReportWatch made just before a call
 * counts the reports of that call.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelAsmBalloonComponentAdapter.h"
#include "ZelAsmBalloonServices.h"
#include "balloon_component_builders.h"

using namespace ZelAsmBalloonServices;
using BalloonTest::Button;
using BalloonTest::Combo;
using BalloonTest::FromText;
using BalloonTest::Generic;
using BalloonTest::Ids;
using BalloonTest::Item;
using BalloonTest::ItemsOf;
using BalloonTest::ListFromText;
using BalloonTest::SameObject;

namespace {

// A handle without an object, used as a list element as well as an argument.
const ZelIAsmBalloonComponent_var kNull;

// ---------------------------------------------------------------- collisions

TEST(BalloonListServicesTest, IsComponentInListDescendsIntoCombosBothWays) {
  // The component's own identifier is compared with those of the elements and of their combo
  // items. A new combo's items are compared with buttons and with other combos' items, but not
  // with a combo element's own identifier. So "D[B]" collides with the button B, while "D[C]"
  // doesn't collide with "C[C1]".
  struct Case {
    const char* what;
    std::vector<const char*> list;
    const char* component;
    unsigned char found;
  } cases[] = {
      {"empty list", {}, "Z", 0},
      {"equal identifier", {"A", "B"}, "B", 1},
      {"no equal identifier", {"A", "C[Y]"}, "Q", 0},
      {"button on an item of a combo element", {"C[X]"}, "X", 1},
      {"button on a combo element's own identifier", {"C[Y]"}, "C", 1},
      {"item of a new combo on a button", {"B"}, "D[B]", 1},
      {"item of a new combo on an item of a combo element", {"C[Y]"}, "D[Y]", 1},
      {"new combo's own identifier on an item of a combo element", {"D[C]"}, "C[Z]", 1},
      {"combo element's identifier is not compared with a new combo's items", {"C[C1]"}, "D[C]", 0},
      {"found further down the list", {"A", "C[P,Q]", "E"}, "Q", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelListValZelIAsmBalloonComponent_var list;
    for (const char* text : c.list) list.Append(FromText(text));
    ZelHostReportWatch reports;
    EXPECT_EQ(IsComponentInList(list, FromText(c.component)), c.found);
    // None of these lists holds a null, so a plain search must stay silent whether it finds
    // something or not.
    EXPECT_EQ(reports.Reports(), 0u);
  }
}

TEST(BalloonListServicesTest, IsComponentInListReportsAndSkipsNulls) {
  ZelListValZelIAsmBalloonComponent_var list = ListFromText({"A"});
  // The null goes in front of "A", so the search has to get past it to find the match.
  list.InsertAt(1, kNull);
  {
    ZelHostReportWatch reports;
    EXPECT_EQ(IsComponentInList(list, Button("A")), 1);  // the null does not stop the walk
    EXPECT_EQ(reports.Reports(), 1u);
  }
  {
    // A new watch starts counting at zero again. With a null component, both the null element and
    // "A" cause a report, which makes two.
    ZelHostReportWatch reports;
    EXPECT_EQ(IsComponentInList(list, kNull), 0);
    EXPECT_EQ(reports.Reports(), 2u);  // once per element
  }
}

TEST(BalloonListServicesTest, IsInListLooksItemsUpByIdentifier) {
  ZelIAsmBalloonComponent_var combo = Combo("C", {"X", "Y"});
  ZelListValZelIAsmBalloonComboItem_var items;
  ZelIAsmBalloonCombo_var(combo)->GetItems(items);
  EXPECT_EQ(IsInList(items, ZelIAsmBalloonComboItem_var(Item("Y"))), 1);  // another object, same identifier
  EXPECT_EQ(IsInList(items, ZelIAsmBalloonComboItem_var(Item("Z"))), 0);
  // An empty list contains nothing and is a valid argument.
  EXPECT_EQ(IsInList(ZelListValZelIAsmBalloonComboItem_var(), ZelIAsmBalloonComboItem_var(Item("X"))), 0);
}

// ---------------------------------------------------------------- comparison

TEST(BalloonListServicesTest, AreComponentListsEqualComparesDeeplyButNotThePreselectedFlag) {
  using Edit = std::function<void(ZelListValZelIAsmBalloonComponent_var&)>;
  // These helpers turn the general handle at a position into the interface whose setters the edits
  // need.
  auto button = [](ZelListValZelIAsmBalloonComponent_var& l, int i) { return ZelIAsmBalloonButton_var(l[i]); };
  auto combo = [](ZelListValZelIAsmBalloonComponent_var& l, int i) { return ZelIAsmBalloonCombo_var(l[i]); };
  struct Case {
    const char* what;
    Edit edit;  // applied to the second of two lists built alike: A (check button), C[X,Y], I (item)
    unsigned char equal;
  } cases[] = {
      {"built alike", [](auto&) {}, 1},
      {"checked state", [&](auto& l) { button(l, 1)->SetCheckedState(1); }, 0},
      {"check mode", [&](auto& l) { button(l, 1)->SetCheckMode(0); }, 0},
      {"preselected flag", [](auto& l) { l[1]->SetPreselectedFlag(1); }, 1},
      {"visible flag", [](auto& l) { l[3]->SetVisibleFlag(0); }, 0},
      {"resource file", [](auto& l) { l[1]->SetResourceFile("Other"); }, 0},
      {"identifier", [](auto& l) { l[3]->SetId("J"); }, 0},
      {"combo's selected item",
       [&](auto& l) { combo(l, 2)->SetSelectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(l[2])[2])); }, 0},
      {"combo's preselected item",
       [&](auto& l) { combo(l, 2)->SetPreselectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(l[2])[2])); }, 1},
      {"combo's items",
       [&](auto& l) {
         ZelListValZelIAsmBalloonComboItem_var more;
         more.Append(ZelIAsmBalloonComboItem_var(Item("Z")));
         combo(l, 2)->AppendItems(more);
       },
       0},
      {"other order",
       [](auto& l) {
         ZelIAsmBalloonComponent_var first = l[1];
         l.RemovePosition(1);
         l.Append(first);
       },
       0},
      {"shorter", [](auto& l) { l.RemovePosition(3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelListValZelIAsmBalloonComponent_var first;
    ZelListValZelIAsmBalloonComponent_var second;
    // Both lists get objects of their own, so equality can only come from the contents and not
    // from shared components.
    for (auto* l : {&first, &second}) {
      l->Append(Button("A", 1));
      l->Append(Combo("C", {"X", "Y"}));
      l->Append(Item("I"));
    }
    // The edits address the elements by position: 1 is A, 2 is C[X,Y] and 3 is I.
    c.edit(second);
    EXPECT_EQ(AreComponentListsEqual(first, second), c.equal);
    // The result must not depend on which list comes first.
    EXPECT_EQ(AreComponentListsEqual(second, first), c.equal);
  }
}

TEST(BalloonListServicesTest, AreComponentListsEqualComparesOnlyTheTypesBothAnswer) {
  // A generic button and its copy, a plain button: compared as buttons.
  ZelListValZelIAsmBalloonComponent_var generic;
  generic.Append(Generic(1));
  ZelListValZelIAsmBalloonComponent_var copy;
  CloneComponentList(generic, copy);
  EXPECT_EQ(AreComponentListsEqual(generic, copy), 1);
  // Shows that the pair really is compared as buttons: one changed button property is enough to
  // make the lists differ.
  ZelIAsmBalloonButton_var(copy[1])->SetCheckedState(1);
  EXPECT_EQ(AreComponentListsEqual(generic, copy), 0);

  // A button and an item of the same identity have no type in common.
  ZelListValZelIAsmBalloonComponent_var button;
  // The check mode and checked state have no counterpart in an item, so they can't make the lists
  // differ; the properties that both have are alike.
  button.Append(Button("A", 1, 1));
  ZelListValZelIAsmBalloonComponent_var item;
  item.Append(Item("A"));
  EXPECT_EQ(AreComponentListsEqual(button, item), 1);

  EXPECT_EQ(AreComponentListsEqual(ZelListValZelIAsmBalloonComponent_var(), ZelListValZelIAsmBalloonComponent_var()),
            1);
}

TEST(BalloonListServicesTest, AreComponentListsEqualReportsNullPositionsWithoutFailingOnThem) {
  ZelListValZelIAsmBalloonComponent_var first = ListFromText({"A", "B"});
  ZelListValZelIAsmBalloonComponent_var second = ListFromText({"A", "B"});
  // Only the first list gets the null. A null facing a real component is reported and passed over,
  // and does not count as a difference.
  first[1] = kNull;
  ZelHostReportWatch reports;
  EXPECT_EQ(AreComponentListsEqual(first, second), 1);
  // Checked before the second comparison, which passes the same null again.
  EXPECT_EQ(reports.Reports(), 1u);
  // Position 2 lies behind the null, so this difference is found only if the walk continues.
  second[2]->SetId("Other");
  EXPECT_EQ(AreComponentListsEqual(first, second), 0);  // the walk goes on past the null
}

// ---------------------------------------------------------------- copies

TEST(BalloonListServicesTest, CloneComponentListKeepsAFailedCopyAsANullAtItsPosition) {
  // An adapter of the base class, whose copy fails. The inner block ends the lists before the test
  // releases its own reference to it.
  ZelAsmBalloonComponentAdapter* bare = new ZelAsmBalloonComponentAdapter;
  bare->SetId("Bare");
  {
    ZelListValZelIAsmBalloonComponent_var source;
    source.Append(Button("A"));
    source.Append(ZelIAsmBalloonComponent_var(bare));
    source.Append(Combo("C", {"X"}));
    // Longer than the source, so the old contents must be replaced and not just overwritten from
    // the front: four elements become three.
    ZelListValZelIAsmBalloonComponent_var output = BalloonTest::ListFromText({"Old1", "Old2", "Old3", "Old4"});
    ZelHostReportWatch reports;
    CloneComponentList(source, output);
    EXPECT_EQ(reports.Reports(), 1u);
    // A null is written as "-". Keeping it lets position 3 of the copy still match position 3 of
    // the source.
    EXPECT_EQ(Ids(output), "A,-,C");
    EXPECT_FALSE(SameObject(output[1], source[1]));
    EXPECT_FALSE(SameObject(output[3], source[3]));

    // With one list as source and output, emptying the output first would lose the elements before
    // they are copied.
    CloneComponentList(output, output);  // onto itself
    EXPECT_EQ(Ids(output), "A,-,C");
  }
  bare->Release();
}

// ---------------------------------------------------------------- conversions

TEST(BalloonListServicesTest, ConversionsKeepPositionsWithNullHandles) {
  ZelListValZelIAsmBalloonComponent_var mixed;
  mixed.Append(Button("B"));
  mixed.Append(Item("I"));
  ZelListValZelIAsmBalloonComboItem_var items;
  items.Append(ZelIAsmBalloonComboItem_var(Item("Stale")));
  ToComboItemList(mixed, items);
  // Two, not one: the button is no combo item, but its position stays in the result as a null, and
  // "Stale" is gone.
  ASSERT_EQ(items.Size(), 2);
  EXPECT_FALSE(items[1]);
  EXPECT_TRUE(BalloonTest::SameObject(items[2], mixed[2]));

  ZelListValZelIAsmBalloonComponent_var back = ListFromText({"Stale"});
  ToComponentList(items, back);
  // Converting back doesn't recover the button; its null is carried over in the same place.
  EXPECT_EQ(Ids(back), "-,I");
}

TEST(BalloonListServicesTest, AppendToComponentListKeepsWhatTheOutputHeld) {
  ZelListValZelIAsmBalloonComponent_var output = ListFromText({"A", "B"});
  ZelListValZelIAsmBalloonButton_var buttons;
  buttons.Append(ZelIAsmBalloonButton_var(Button("C")));
  buttons.Append(ZelIAsmBalloonButton_var(Generic(2)));
  AppendToComponentList(output, buttons);
  EXPECT_EQ(Ids(output), "A,B,C,ZelAsmBalloonGenericReplaceButton");
  // The list grows while it is being read, so the walk has to stop at the original size. Four
  // elements become eight, where a walk that followed the growing size would never end.
  AppendToComponentList(output, output);  // onto itself: each element once more
  EXPECT_EQ(Ids(output), "A,B,C,ZelAsmBalloonGenericReplaceButton,A,B,C,ZelAsmBalloonGenericReplaceButton");
  // Unlike the appending function, this one replaces the output, so it must not clear the list
  // before it has read it.
  ToComponentList(output, output);  // onto itself: unchanged
  EXPECT_EQ(output.Size(), 8);
}

TEST(BalloonListServicesTest, ToComboItemDescriptionsCopiesTheItemsAndReportsNulls) {
  ZelListValZelIAsmBalloonComboItem_var items;
  items.Append(ZelIAsmBalloonComboItem_var(Item("X")));
  // The null stands in the middle, so that "Y" behind it must still arrive.
  items.Append(ZelIAsmBalloonComboItem_var());
  items.Append(ZelIAsmBalloonComboItem_var(Item("Y")));
  ZelListValZelAsmBalloonComboItem descriptions = BalloonTest::ItemDescriptions({"Old"});
  ZelHostReportWatch reports;
  ToComboItemDescriptions(items, descriptions);
  EXPECT_EQ(reports.Reports(), 1u);
  // Here the null is left out instead of keeping its place: three items give two descriptions, and
  // positions behind a null shift by one.
  EXPECT_EQ(Ids(descriptions), "X,Y");
  // Editing a description must not reach the item it came from, which still answers "X".
  descriptions[1].SetId("Changed");
  EXPECT_EQ(BalloonTest::Text(items[1]->GetItem().GetId()), "X");
}

TEST(BalloonListServicesTest, TypeTestsAnswerByInterface) {
  struct Case {
    const char* what;
    ZelIAsmBalloonComponent_var component;
    // The expected answers of the three type tests. At most one is 1 in a row, and a plain button
    // answers 0 to all of them.
    unsigned char combo, item, generic;
  } cases[] = {
      {"button", Button("B"), 0, 0, 0},   {"combo", Combo("C", {"X"}), 1, 0, 0},
      {"combo item", Item("I"), 0, 1, 0}, {"generic button", Generic(1), 0, 0, 1},
      {"null", kNull, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsCombo(c.component), c.combo);
    EXPECT_EQ(IsComboItem(c.component), c.item);
    EXPECT_EQ(IsGenericComponent(c.component), c.generic);
    // The same answers through a handle of another interface.
    const ZelBaseUnknown_var object(c.component);
    EXPECT_EQ(IsGenericComponent(ZelIAsmBalloonButton_var(object)), c.generic);
    EXPECT_EQ(IsCombo(ZelIAsmBalloonCombo_var(object)), c.combo);
  }
}

}  // namespace
