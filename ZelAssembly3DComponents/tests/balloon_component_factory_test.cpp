/*
 * Checks the component factory: creation from descriptions, and CloneComponent, which makes a new
 * object of the source's kind. The creation tests look at reference counts, because the output
 * handle must be the only owner of what it receives. The clone tests compare values through
 * IsSameAs and identity through SameObject, so that a copy must be equal and yet separate. Failing
 * clones must leave the output handle empty.
 */
#include "ZelAsmBalloonComponentAdapter.h"
#include "balloon_component_builders.h"

using namespace ZelAsmBalloonComponentFactory;
using BalloonTest::Button;
using BalloonTest::Combo;
using BalloonTest::Generic;
using BalloonTest::Ids;
using BalloonTest::Item;
using BalloonTest::ItemsOf;
using BalloonTest::SameObject;
using BalloonTest::Text;

namespace {

TEST(BalloonComponentFactoryTest, CreationsLeaveTheOutputHandleTheOnlyOwner) {
  // The handle starts on another button, so the creation must replace what an output handle
  // already holds.
  ZelIAsmBalloonButton_var button(Button("Stale"));
  ASSERT_EQ(CreateButton(BalloonTest::ButtonDescription("B", 1, 1), button), S_OK);
  EXPECT_EQ(ZelHostRefCount(button), 1u);
  EXPECT_EQ(Text(button->GetButton().GetId()), "B");
  EXPECT_EQ(button->GetCheckedState(), 1);

  ZelIAsmBalloonCombo_var combo;
  ASSERT_EQ(CreateCombo(BalloonTest::ComboDescription("C", {"X", "Y"}), combo), S_OK);
  EXPECT_EQ(ZelHostRefCount(combo), 1u);

  ZelIAsmBalloonComboItem_var item;
  ASSERT_EQ(CreateComboItem(BalloonTest::ItemDescription("I"), item), S_OK);
  EXPECT_EQ(ZelHostRefCount(item), 1u);

  // The generic handle holds the tie adapter, which holds the button.
  ZelIAsmBalloonGenericComponent_var generic;
  ASSERT_EQ(CreateGenericComponent(1, generic), S_OK);
  EXPECT_EQ(ZelHostRefCount(generic), 1u);
  EXPECT_EQ(ZelHostRefCount(generic->GetImpl()), 1u);
}

// Every value differs from the default that the builders give, so one forgotten by the clone would
// be noticed.
TEST(BalloonComponentFactoryTest, CloneOfAButtonCarriesEveryValueIntoANewObject) {
  ZelAsmBalloonButton description = BalloonTest::ButtonDescription("B", 1, 1);
  description.SetResourceFile("Catalog");
  description.SetVisibleFlag(0);
  ZelIAsmBalloonButton_var button;
  ASSERT_EQ(CreateButton(description, button), S_OK);
  ZelIAsmBalloonComponent_var source(button);
  // This flag is not in the button description, so copying the description alone would lose it.
  source->SetPreselectedFlag(1);  // hovered

  ZelIAsmBalloonComponent_var copy;
  ASSERT_EQ(CloneComponent(source, copy), S_OK);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(SameObject(copy, source));
  // Level 2 covers the four component values; check mode and checked state belong to the button
  // and are checked separately below.
  EXPECT_EQ(copy->IsSameAs(source, 2), 1);
  ZelIAsmBalloonButton_var copiedButton(copy);
  EXPECT_EQ(copiedButton->GetCheckMode(), 1);
  EXPECT_EQ(copiedButton->GetCheckedState(), 1);
  EXPECT_EQ(copy->GetPreselectedFlag(), 1);
}

// The clone keeps the identifier of the generic button but not its generic interface, so code that
// needs the kind cannot get it from a clone.
TEST(BalloonComponentFactoryTest, CloneOfAGenericButtonIsAPlainButton) {
  ZelIAsmBalloonComponent_var source = Generic(1);
  ZelIAsmBalloonComponent_var copy;
  ASSERT_EQ(CloneComponent(source, copy), S_OK);
  EXPECT_TRUE(ZelIAsmBalloonButton_var(copy));
  EXPECT_FALSE(ZelIAsmBalloonGenericComponent_var(copy));
  EXPECT_EQ(Text(copy->GetId()), "ZelAsmBalloonGenericCloseButton");
  EXPECT_EQ(copy->IsSameAs(source, 1), 1);
  EXPECT_EQ(ZelIAsmBalloonButton_var(copy)->IsSameAs(ZelIAsmBalloonButton_var(source)), 1);
}

TEST(BalloonComponentFactoryTest, CloneOfAComboCopiesItsItemsAndSlotsAsNewObjects) {
  ZelIAsmBalloonComponent_var source = Combo("C", {"I1", "I2"});
  source->SetVisibleFlag(0);
  ZelIAsmBalloonCombo_var sourceCombo(source);
  ZelListValZelIAsmBalloonComponent_var sourceItems = ItemsOf(source);
  // Creation selected I1, so preselecting I2 gives the slots different items and a mix-up between
  // them would show.
  sourceCombo->SetPreselectedItem(ZelIAsmBalloonComboItem_var(sourceItems[2]));

  ZelIAsmBalloonComponent_var copy;
  ASSERT_EQ(CloneComponent(source, copy), S_OK);
  ZelIAsmBalloonCombo_var copyCombo(copy);
  ASSERT_TRUE(copyCombo);
  EXPECT_EQ(Text(copy->GetId()), "C");
  EXPECT_EQ(copy->GetVisibleFlag(), 0);
  ZelListValZelIAsmBalloonComponent_var items = ItemsOf(copy);
  EXPECT_EQ(Ids(items), "I1,I2");
  // Equal identifiers are not enough: a clone that shared its items would pass the check above and
  // fail here.
  for (int i = 1; i <= 2; ++i) EXPECT_FALSE(SameObject(items[i], sourceItems[i]));

  // The selected item is a third object of the identifier I1.
  ZelIAsmBalloonComponent_var selected(copyCombo->GetSelectedItem());
  ASSERT_TRUE(selected);
  EXPECT_EQ(Text(selected->GetId()), "I1");
  EXPECT_FALSE(SameObject(selected, items[1]));
  EXPECT_FALSE(SameObject(selected, sourceItems[1]));
  ZelIAsmBalloonComponent_var preselected(copyCombo->GetPreselectedItem());
  ASSERT_TRUE(preselected);
  EXPECT_EQ(Text(preselected->GetId()), "I2");
  // The preselected slot, too, holds an object of its own and not the list element of the copy.
  EXPECT_FALSE(SameObject(preselected, items[2]));

  // The combo comparison does not look at object identity, so it accepts the new items.
  EXPECT_EQ(copyCombo->IsSameAs(sourceCombo), 1);
  sourceItems[1]->SetId("Changed");  // the copy does not follow its source
  EXPECT_EQ(Ids(ItemsOf(copy)), "I1,I2");
}

TEST(BalloonComponentFactoryTest, CloneOfAnItemIsAnItem) {
  ZelIAsmBalloonComponent_var source = Item("I");
  source->SetResourceFile("Catalog");
  ZelIAsmBalloonComponent_var copy;
  ASSERT_EQ(CloneComponent(source, copy), S_OK);
  EXPECT_TRUE(ZelIAsmBalloonComboItem_var(copy));
  EXPECT_EQ(copy->IsSameAs(source, 2), 1);
  EXPECT_FALSE(SameObject(copy, source));
}

TEST(BalloonComponentFactoryTest, CloneFailsOnNullAndOnObjectsOfNoComponentKind) {
  // The stale button shows that a failing clone empties the output instead of leaving the old
  // object in it.
  ZelIAsmBalloonComponent_var copy = Button("Stale");
  {
    ZelHostReportWatch reports;
    EXPECT_EQ(CloneComponent(ZelIAsmBalloonComponent_var(), copy), E_FAIL);
    EXPECT_FALSE(copy);
    // A null source fails silently, while an object of unknown kind, below, fails with one report.
    EXPECT_EQ(reports.Reports(), 0u);
  }
  ZelAsmBalloonComponentAdapter* bare = new ZelAsmBalloonComponentAdapter;  // a component of no kind
  {
    // The adapter answers the component interface but is neither button, combo nor item, so the
    // factory finds no kind to create.
    ZelIAsmBalloonComponent_var source(bare);
    copy = Button("Stale");
    ZelHostReportWatch reports;
    EXPECT_EQ(CloneComponent(source, copy), E_FAIL);
    EXPECT_FALSE(copy);
    EXPECT_EQ(reports.Reports(), 1u);
  }
  bare->Release();
}

TEST(BalloonComponentFactoryTest, CloneIntoTheSourceHandleReplacesItByTheCopy) {
  ZelIAsmBalloonComponent_var handle = Button("B", 1, 1);
  // The second handle keeps the source object alive for the comparison, once the first has moved
  // on to the copy.
  const ZelIAsmBalloonComponent_var original(handle);
  ASSERT_EQ(CloneComponent(handle, handle), S_OK);
  ASSERT_TRUE(handle);
  EXPECT_FALSE(SameObject(handle, original));
  EXPECT_EQ(handle->IsSameAs(original, 2), 1);
}

}  // namespace
