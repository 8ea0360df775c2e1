/*
 * Pins down the behaviour of the button, combo, item and generic objects that the component
 * factory creates: what their setters return, how they compare and what a copy takes over. Objects
 * are built from short texts, changed through one interface and read back through the same or
 * another one. The combo cases centre on its item list and its selected and preselected slots,
 * which hold handles of their own and so can differ from the list. Where a null matters, a report
 * watch counts whether it was treated as an inconsistency or as an ordinary answer.
 */
#include <string>
#include <vector>

#include "ZelAsmBalloonStatics.h"
#include "balloon_component_builders.h"

using BalloonTest::Button;
using BalloonTest::Combo;
using BalloonTest::Generic;
using BalloonTest::Ids;
using BalloonTest::Item;
using BalloonTest::ItemsOf;
using BalloonTest::SameObject;
using BalloonTest::Text;

namespace {

// ---------------------------------------------------------------- buttons

TEST(BalloonComponentObjectsTest, SetCheckedStateTellsWhetherAVisibleStateChanged) {
  // The result and the stored state are separate matters. S_OK needs a check mode other than 0 and
  // a state that differs. A push button going from 0 to 1 answers S_FALSE, yet holds 1 afterwards,
  // both in the object and in its description.
  struct Case {
    const char* what;
    int checkMode;
    unsigned char held, given;
    HRESULT result;
  } cases[] = {
      {"check button, same state", 1, 1, 1, S_FALSE},    {"check button, new state", 1, 0, 1, S_OK},
      {"check button, unchecked", 1, 1, 0, S_OK},        {"push button, same state", 0, 0, 0, S_FALSE},
      {"push button, new state kept", 0, 0, 1, S_FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelIAsmBalloonButton_var button(Button("B", c.checkMode, c.held));
    EXPECT_EQ(button->SetCheckedState(c.given), c.result);
    EXPECT_EQ(button->GetCheckedState(), c.given);
    EXPECT_EQ(button->GetButton().GetCheckedState(), c.given);
  }
}

TEST(BalloonComponentObjectsTest, ButtonsCompareByCheckModeAndStateOnly) {
  ZelIAsmBalloonButton_var a(Button("A", 1, 1));
  ZelIAsmBalloonButton_var b(Button("B", 1, 1));
  EXPECT_EQ(a->IsSameAs(b), 1);
  // The same pair differs as components even at level 0, because that comparison looks at the
  // identifiers "A" and "B", which the button comparison ignores.
  EXPECT_EQ(ZelIAsmBalloonComponent_var(a)->IsSameAs(ZelIAsmBalloonComponent_var(b), 0), 0);
  b->SetCheckedState(0);
  EXPECT_EQ(a->IsSameAs(b), 0);
  // The state is put back first, so that the check mode is the only difference in the next
  // comparison.
  b->SetCheckedState(1);
  b->SetCheckMode(2);
  EXPECT_EQ(a->IsSameAs(b), 0);
  ZelHostReportWatch reports;
  EXPECT_EQ(a->IsSameAs(ZelIAsmBalloonButton_var()), 0);
  EXPECT_EQ(reports.Reports(), 0u);  // a null other is no inconsistency here
}

// This copy takes identifier, resource file and visibility along with the button state, because
// all of them are part of the description. The component's own CopyFrom leaves the button state
// alone.
TEST(BalloonComponentObjectsTest, ButtonCopyTakesTheWholeDescription) {
  ZelIAsmBalloonButton_var target(Button("T"));
  ZelAsmBalloonButton description = BalloonTest::ButtonDescription("S", 1, 1);
  description.SetResourceFile("Catalog");
  description.SetVisibleFlag(0);
  ZelIAsmBalloonButton_var source;
  ASSERT_EQ(ZelAsmBalloonComponentFactory::CreateButton(description, source), S_OK);
  EXPECT_EQ(target->CopyFrom(source), S_OK);
  const ZelAsmBalloonButton& copied = target->GetButton();
  EXPECT_EQ(Text(copied.GetId()), "S");
  EXPECT_EQ(Text(copied.GetResourceFile()), "Catalog");
  EXPECT_EQ(copied.GetVisibleFlag(), 0);
  EXPECT_EQ(copied.GetCheckMode(), 1);
  EXPECT_EQ(copied.GetCheckedState(), 1);
}

// ---------------------------------------------------------------- combos

TEST(BalloonComponentObjectsTest, ComboSelectsItsFirstItemAndTakesIdentifierAndVisibility) {
  ZelAsmBalloonCombo description = BalloonTest::ComboDescription("C", {"A", "B", "C1"});
  description.SetVisibleFlag(0);
  description.SetResourceFile("NotUsed");
  ZelIAsmBalloonCombo_var combo;
  ASSERT_EQ(ZelAsmBalloonComponentFactory::CreateCombo(description, combo), S_OK);
  ZelIAsmBalloonComponent_var component(combo);
  EXPECT_EQ(Text(component->GetId()), "C");
  EXPECT_EQ(component->GetVisibleFlag(), 0);
  EXPECT_TRUE(component->GetResourceFile().IsNull());
  ZelListValZelIAsmBalloonComponent_var items = ItemsOf(component);
  EXPECT_EQ(Ids(items), "A,B,C1");
  // List positions start at 1. The selection is the list's own first object and not a copy, so a
  // change made through one is seen through the other.
  EXPECT_TRUE(SameObject(combo->GetSelectedItem(), items[1]));
  EXPECT_FALSE(combo->GetPreselectedItem());
}

TEST(BalloonComponentObjectsTest, ComboWithoutItemsHasNoSelectionAndRefusesANullOne) {
  ZelIAsmBalloonCombo_var combo(Combo("C", {}));
  EXPECT_FALSE(combo->GetSelectedItem());
  // The selected slot does not accept null, not even when it is already empty. The preselected
  // slot does, and is cleared by it.
  EXPECT_EQ(combo->SetSelectedItem(ZelIAsmBalloonComboItem_var()), E_INVALIDARG);
  EXPECT_EQ(combo->SetSelectedItem(ZelIAsmBalloonComboItem_var(Item("X"))), E_INVALIDARG);  // not in the combo
  EXPECT_FALSE(combo->GetSelectedItem());
}

// The item slot rule, the same for both slots; only a null item differs.
TEST(BalloonComponentObjectsTest, ItemSlotsTakeItemsOfTheComboByIdentifier) {
  // The four kinds of item a caller can hand to a slot. The combo holds A and B, so "A" matches
  // what the slot already holds, "B" is another valid choice and "Z" matches nothing.
  enum Given { SameIdOtherObject, OtherItemInList, NotInList, NullItem };
  // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a table of cases, its fields in reading order
  struct Case {
    const char* what;
    bool selected;  // else the preselected slot
    Given given;
    HRESULT result;
    const char* heldAfter;  // "-" for an empty slot
    // True when the slot must end up with the very object given. An equal identifier is not
    // enough: in the first row the slot still reads "A", but keeps its earlier object.
    bool holdsGiven;
  } cases[] = {
      {"selected: same identifier, other object", true, SameIdOtherObject, S_FALSE, "A", false},
      {"selected: other item of the combo", true, OtherItemInList, S_OK, "B", true},
      {"selected: item of no identifier in the combo", true, NotInList, E_INVALIDARG, "A", false},
      {"selected: null", true, NullItem, E_INVALIDARG, "A", false},
      {"preselected: same identifier, other object", false, SameIdOtherObject, S_FALSE, "A", false},
      {"preselected: other item of the combo", false, OtherItemInList, S_OK, "B", true},
      {"preselected: item of no identifier in the combo", false, NotInList, E_INVALIDARG, "A", false},
      {"preselected: null clears", false, NullItem, S_OK, "-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelIAsmBalloonComponent_var component = Combo("C", {"A", "B"});
    ZelIAsmBalloonCombo_var combo(component);
    ZelListValZelIAsmBalloonComponent_var items = ItemsOf(component);
    // Both slots start on A, the very list element.
    ASSERT_EQ(combo->SetPreselectedItem(ZelIAsmBalloonComboItem_var(items[1])), S_OK);
    // A reference to the combo's own slot, taken before the setter runs. Reading it afterwards
    // shows the new content without asking again, while a copied handle would still hold the old
    // item.
    ZelIAsmBalloonComboItem_var& slot = c.selected ? combo->GetSelectedItem() : combo->GetPreselectedItem();
    ZelIAsmBalloonComboItem_var given;
    switch (c.given) {
      case SameIdOtherObject:
        // A new object with the identifier already held. The setter compares identifiers, sees no
        // change and answers S_FALSE without swapping the objects.
        given = Item("A");
        break;
      case OtherItemInList:
        given = items[2];
        break;
      case NotInList:
        given = Item("Z");
        break;
      case NullItem:
        break;
    }
    const HRESULT result = c.selected ? combo->SetSelectedItem(given) : combo->SetPreselectedItem(given);
    EXPECT_EQ(result, c.result);
    ZelIAsmBalloonComponent_var held(slot);
    // The dash stands for an empty slot, which only the row that clears the preselection expects.
    EXPECT_EQ(held ? Text(held->GetId()) : "-", c.heldAfter);
    if (held && !c.holdsGiven) {
      EXPECT_TRUE(SameObject(held, items[1]));  // the slot kept what it held
    }
    if (c.holdsGiven) {
      EXPECT_TRUE(SameObject(slot, given));
    }
  }
}

// An item is accepted when its identifier is in the list, but the slot stores the handle it was
// given. After this the combo has two objects called "B", one in the list and one in the slot, so
// code must not assume that the selection is a list element.
TEST(BalloonComponentObjectsTest, SlotStoresTheGivenHandleEvenWhenItIsNotTheListElement) {
  ZelIAsmBalloonComponent_var component = Combo("C", {"A", "B"});
  ZelIAsmBalloonCombo_var combo(component);
  ZelIAsmBalloonComboItem_var outsider(Item("B"));
  EXPECT_EQ(combo->SetSelectedItem(outsider), S_OK);
  EXPECT_TRUE(SameObject(combo->GetSelectedItem(), outsider));
  EXPECT_FALSE(SameObject(combo->GetSelectedItem(), ItemsOf(component)[2]));
}

// Appending is all or nothing when identifiers repeat. With {"Z", "A"} the clash is on "A", yet
// "Z" is left out as well and the combo stays at A,B. Repeats inside the appended list count too,
// as {"Y", "Y"} shows.
TEST(BalloonComponentObjectsTest, ComboAppendItemsRefusesRepeatedIdentifiers) {
  struct Case {
    const char* what;
    std::vector<const char*> appended;
    HRESULT result;
    const char* after;
  } cases[] = {
      {"identifier already in the combo", {"Z", "A"}, E_INVALIDARG, "A,B"},
      {"two new items of equal identifier", {"Y", "Y"}, E_INVALIDARG, "A,B"},
      {"new identifiers", {"Y", "Z"}, S_OK, "A,B,Y,Z"},
      {"nothing", {}, S_OK, "A,B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelIAsmBalloonComponent_var component = Combo("C", {"A", "B"});
    ZelListValZelIAsmBalloonComboItem_var appended;
    for (const char* id : c.appended) appended.Append(ZelIAsmBalloonComboItem_var(Item(id)));
    EXPECT_EQ(ZelIAsmBalloonCombo_var(component)->AppendItems(appended), c.result);
    EXPECT_EQ(Ids(ItemsOf(component)), c.after);
  }
}

TEST(BalloonComponentObjectsTest, ComboAppendItemsReportsAndLeavesOutANullHandle) {
  ZelIAsmBalloonComponent_var component = Combo("C", {"A"});
  ZelListValZelIAsmBalloonComboItem_var appended;
  appended.Append(ZelIAsmBalloonComboItem_var(Item("B")));
  appended.Append(ZelIAsmBalloonComboItem_var());
  ZelHostReportWatch reports;
  // Unlike a repeated identifier, a null handle does not refuse the call: it is reported once and
  // skipped, and "B" is still appended.
  EXPECT_EQ(ZelIAsmBalloonCombo_var(component)->AppendItems(appended), S_OK);
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_EQ(Ids(ItemsOf(component)), "A,B");
}

TEST(BalloonComponentObjectsTest, GetItemsHandsOutTheComboOwnObjects) {
  ZelIAsmBalloonComponent_var component = Combo("C", {"A", "B"});
  ZelIAsmBalloonCombo_var combo(component);
  ZelListValZelIAsmBalloonComboItem_var first;
  // An entry already in the output list must be gone after the call. If GetItems only appended,
  // the size checked below would be 3 and not 2.
  first.Append(ZelIAsmBalloonComboItem_var(Item("Stale")));
  combo->GetItems(first);
  ZelListValZelIAsmBalloonComboItem_var second;
  combo->GetItems(second);
  ASSERT_EQ(first.Size(), 2);
  EXPECT_TRUE(SameObject(first[1], second[1]));
  EXPECT_TRUE(SameObject(first[2], second[2]));
  // The handles lead to the combo's own items, so renaming one through the list renames it in the
  // combo.
  ZelIAsmBalloonComponent_var(first[2])->SetId("Renamed");
  EXPECT_EQ(Ids(ItemsOf(component)), "A,Renamed");
}

TEST(BalloonComponentObjectsTest, RemoveAllItemsLeavesTheSlotsHolding) {
  ZelIAsmBalloonComponent_var component = Combo("C", {"A", "B"});
  ZelIAsmBalloonCombo_var combo(component);
  // A new combo has nothing preselected, so this slot has to be filled before the list is emptied.
  combo->SetPreselectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(component)[2]));
  combo->RemoveAllItems();
  EXPECT_EQ(ItemsOf(component).Size(), 0);
  ZelIAsmBalloonComponent_var selected(combo->GetSelectedItem());
  ZelIAsmBalloonComponent_var preselected(combo->GetPreselectedItem());
  ASSERT_TRUE(selected);
  ASSERT_TRUE(preselected);
  EXPECT_EQ(Text(selected->GetId()), "A");  // still alive through the slot
  EXPECT_EQ(Text(preselected->GetId()), "B");
}

// Combo comparison looks at the selected item and the items, visibility included. It ignores the
// combo's own identifier, which belongs to the component comparison, and the preselected item.
TEST(BalloonComponentObjectsTest, CombosCompareSelectionAndItemsButNotPreselection) {
  struct Case {
    const char* what;
    void (*edit)(const ZelIAsmBalloonComponent_var&);
    unsigned char same;
  } cases[] = {
      {"built alike", [](const ZelIAsmBalloonComponent_var&) {}, 1},
      {"other identifier (not compared here)", [](const ZelIAsmBalloonComponent_var& c) { c->SetId("D"); }, 1},
      {"other preselected item",
       [](const ZelIAsmBalloonComponent_var& c) {
         // Item 2 is B, while the other combo has nothing preselected. The two still count as the
         // same.
         ZelIAsmBalloonCombo_var(c)->SetPreselectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(c)[2]));
       },
       1},
      {"other selected item",
       [](const ZelIAsmBalloonComponent_var& c) {
         ZelIAsmBalloonCombo_var(c)->SetSelectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(c)[2]));
       },
       0},
      {"selected item hidden", [](const ZelIAsmBalloonComponent_var& c) { ItemsOf(c)[1]->SetVisibleFlag(0); }, 0},
      {"other item visibility", [](const ZelIAsmBalloonComponent_var& c) { ItemsOf(c)[2]->SetVisibleFlag(0); }, 0},
      {"no items left", [](const ZelIAsmBalloonComponent_var& c) { ZelIAsmBalloonCombo_var(c)->RemoveAllItems(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelIAsmBalloonComponent_var first = Combo("C", {"A", "B"});
    ZelIAsmBalloonComponent_var second = Combo("C", {"A", "B"});
    c.edit(second);
    ZelHostReportWatch reports;
    EXPECT_EQ(ZelIAsmBalloonCombo_var(first)->IsSameAs(ZelIAsmBalloonCombo_var(second)), c.same);
    // The comparison is asked from both sides, since the answer must not depend on which combo is
    // edited.
    EXPECT_EQ(ZelIAsmBalloonCombo_var(second)->IsSameAs(ZelIAsmBalloonCombo_var(first)), c.same);
    // Nothing is reported even in the row without items: removing them leaves the selection in its
    // slot, so both combos still have one and only their lists differ.
    EXPECT_EQ(reports.Reports(), 0u);
  }
  ZelIAsmBalloonCombo_var combo(Combo("C", {"A"}));
  EXPECT_EQ(combo->IsSameAs(ZelIAsmBalloonCombo_var()), 0);
}

// A combo created without items has no selection, and comparison treats that as an inconsistency.
// Two such combos therefore differ although they were built alike, and the comparison makes one
// report even when both sides lack a selection.
TEST(BalloonComponentObjectsTest, ComboWithoutSelectionIsReportedAndDiffersFromAnyCombo) {
  struct Case {
    const char* what;
    bool firstHasItems;
    bool secondHasItems;
  } cases[] = {
      {"first without items", false, true},
      {"second without items", true, false},
      {"both without items", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelIAsmBalloonCombo_var first(c.firstHasItems ? Combo("C", {"A"}) : Combo("C", {}));
    ZelIAsmBalloonCombo_var second(c.secondHasItems ? Combo("C", {"A"}) : Combo("C", {}));
    ZelHostReportWatch reports;
    EXPECT_EQ(first->IsSameAs(second), 0);
    EXPECT_EQ(reports.Reports(), 1u);
  }
}

TEST(BalloonComponentObjectsTest, ComboCopyReplacesWhatTheComboHeld) {
  ZelIAsmBalloonComponent_var source = Combo("S", {"X", "Y"});
  ZelIAsmBalloonCombo_var(source)->SetPreselectedItem(ZelIAsmBalloonComboItem_var(ItemsOf(source)[2]));
  // The target shares "X" with the source on purpose. Its old items have to go before the new ones
  // come, since a combo refuses a repeated identifier, and "Old" must not survive.
  ZelIAsmBalloonComponent_var target = Combo("T", {"Old", "X"});
  ZelIAsmBalloonCombo_var combo(target);
  EXPECT_EQ(combo->CopyFrom(ZelIAsmBalloonCombo_var(source)), S_OK);
  EXPECT_EQ(Ids(ItemsOf(target)), "X,Y");
  EXPECT_EQ(Text(ZelIAsmBalloonComponent_var(combo->GetSelectedItem())->GetId()), "X");
  EXPECT_EQ(Text(ZelIAsmBalloonComponent_var(combo->GetPreselectedItem())->GetId()), "Y");
  EXPECT_EQ(Text(target->GetId()), "T");  // the component identity is not the combo's to copy
  // Onto itself: the content stays, as new objects.
  ZelListValZelIAsmBalloonComponent_var before = ItemsOf(target);
  EXPECT_EQ(combo->CopyFrom(combo), S_OK);
  EXPECT_EQ(Ids(ItemsOf(target)), "X,Y");
  // The list taken before the copy keeps the old items alive, so a new item cannot reuse an old
  // one's address and pass for the same object.
  EXPECT_FALSE(SameObject(ItemsOf(target)[1], before[1]));
}

// ---------------------------------------------------------------- items

TEST(BalloonComponentObjectsTest, ItemsAreAlwaysTheSameByTypeAndCopyTheirDescription) {
  ZelIAsmBalloonComboItem_var a(Item("A"));
  ZelIAsmBalloonComboItem_var b(Item("B"));
  // Comparing two items through their own interface answers 1 whatever their identifiers. Telling
  // "A" from "B" takes the component comparison.
  EXPECT_EQ(a->IsSameAs(b), 1);
  EXPECT_EQ(a->CopyFrom(b), S_OK);
  EXPECT_EQ(Text(a->GetItem().GetId()), "B");
  EXPECT_FALSE(SameObject(a, b));
}

// ---------------------------------------------------------------- nulls

TEST(BalloonComponentObjectsTest, NullOthersAreReportedWhereTheyAreInconsistencies) {
  ZelIAsmBalloonButton_var button(Button("B"));
  ZelIAsmBalloonCombo_var combo(Combo("C", {"A"}));
  ZelIAsmBalloonComboItem_var item(Item("I"));
  ZelIAsmBalloonGenericComponent_var generic(Generic(1));
  struct Case {
    const char* what;
    long result;
    long expected;
  };
  // The watch has to exist before the table, because the calls under test run while the table's
  // rows are being initialised. Created later, it would count none of the six reports.
  ZelHostReportWatch reports;
  const Case cases[] = {
      {"button copy", button->CopyFrom(ZelIAsmBalloonButton_var()), E_FAIL},
      {"combo copy", combo->CopyFrom(ZelIAsmBalloonCombo_var()), E_FAIL},
      {"item copy", item->CopyFrom(ZelIAsmBalloonComboItem_var()), E_FAIL},
      {"item comparison", item->IsSameAs(ZelIAsmBalloonComboItem_var()), 0},
      {"generic copy", generic->CopyFrom(ZelIAsmBalloonGenericComponent_var()), E_FAIL},
      {"generic comparison", generic->IsSameAs(ZelIAsmBalloonGenericComponent_var()), 0},
  };
  EXPECT_EQ(reports.Reports(), 6u);
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  // The failed copies must leave their targets as they were, checked here on the button and the
  // combo.
  EXPECT_EQ(Text(button->GetButton().GetId()), "B");  // nothing copied
  EXPECT_EQ(Ids(ItemsOf(ZelIAsmBalloonComponent_var(combo))), "A");
}

// ---------------------------------------------------------------- generic buttons

TEST(BalloonComponentObjectsTest, GenericButtonsTakeTheirIdentityFromTheirKind) {
  // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a table of cases, its fields in reading order
  struct Case {
    // The factory also accepts numbers that name no kind. For 3 and 0 it still returns S_OK and a
    // working button, but the object answers kind 0.
    int kind;
    const char* id;
    int answeredKind;
  } cases[] = {
      {1, "ZelAsmBalloonGenericCloseButton", 1},
      {2, "ZelAsmBalloonGenericReplaceButton", 2},
      {3, "", 0},
      {0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ZelIAsmBalloonGenericComponent_var generic;
    ASSERT_EQ(ZelAsmBalloonComponentFactory::CreateGenericComponent(c.kind, generic), S_OK);
    ZelIAsmBalloonComponent_var component(generic);
    ZelIAsmBalloonButton_var button(generic);
    ASSERT_TRUE(component);
    ASSERT_TRUE(button);
    EXPECT_EQ(Text(component->GetId()), c.id);
    EXPECT_EQ(Text(component->GetResourceFile()), "ZelAsmBalloon");
    // A generic component starts with visible flag 0 whatever its kind, while a plain button
    // starts with 1. Code that wants it shown has to set the flag.
    EXPECT_EQ(component->GetVisibleFlag(), 0);
    EXPECT_EQ(button->GetCheckMode(), 0);
    EXPECT_EQ(generic->GetGenericButton(), c.answeredKind);
  }
}

TEST(BalloonComponentObjectsTest, SetGenericButtonMakesAPushButtonOfTheKind) {
  ZelIAsmBalloonGenericComponent_var generic(Generic(3));
  ZelIAsmBalloonButton_var button(generic);
  // A check mode other than 0 makes the next two steps tell apart: an unknown kind leaves it at 1,
  // a known kind resets it to 0.
  button->SetCheckMode(1);
  generic->SetGenericButton(5);
  EXPECT_EQ(button->GetCheckMode(), 1);  // no kind: the check mode stays
  generic->SetGenericButton(2);
  EXPECT_EQ(generic->GetGenericButton(), 2);
  EXPECT_EQ(button->GetCheckMode(), 0);
  EXPECT_EQ(Text(button->GetButton().GetId()), "ZelAsmBalloonGenericReplaceButton");

  // The kind follows the identifier, whoever sets it.
  ZelIAsmBalloonComponent_var(generic)->SetId(ZelAsmBalloonStatics::GenericCloseButtonId());
  // The kind is worked out from the identifier and not stored beside it. Setting the close
  // button's identifier through the component interface therefore turns kind 2 into kind 1.
  EXPECT_EQ(generic->GetGenericButton(), 1);
  ZelIAsmBalloonGenericComponent_var replace(Generic(2));
  EXPECT_EQ(generic->IsSameAs(replace), 0);
  replace->SetGenericButton(1);
  // Generic components compare by kind: 1 against 2 differs, and both at 1 are the same.
  EXPECT_EQ(generic->IsSameAs(replace), 1);
  EXPECT_EQ(generic->CopyFrom(replace), S_OK);
}

TEST(BalloonComponentObjectsTest, HandlesOfInterfacesAnObjectDoesNotAnswerAreNull) {
  EXPECT_FALSE(ZelIAsmBalloonButton_var(Item("I")));
  EXPECT_FALSE(ZelIAsmBalloonCombo_var(Button("B")));
  EXPECT_FALSE(ZelIAsmBalloonGenericComponent_var(Button("B")));
  EXPECT_FALSE(ZelIAsmBalloonComboItem_var(Combo("C", {"X"})));
  // The relation goes one way: a generic component is also a button, but a plain button does not
  // answer the generic interface.
  EXPECT_TRUE(ZelIAsmBalloonButton_var(Generic(1)));
}

}  // namespace
