/*
 * Writes through one interface of a balloon object and reads through another, to pin down where
 * each component value is kept. For buttons and items, the identifier, resource file and visible
 * flag live in the description, so a change on either side shows on the other. A combo hands its
 * identifier and visibility to its component extension when it is created, and the preselected
 * flag stays outside the description. Further cases cover comparison by level and copying between
 * kinds. The last ones create an extension or adapter with new and must release that first
 * reference themselves.
 */
#include "ZelAsmBalloonComponentAdapter.h"
#include "ZelEAsmBalloonButtonComponent.h"
#include "balloon_component_builders.h"

using BalloonTest::Button;
using BalloonTest::Combo;
using BalloonTest::Generic;
using BalloonTest::Item;
using BalloonTest::SameObject;
using BalloonTest::Text;

namespace {

TEST(BalloonComponentExtensionsTest, ButtonIdentityIsTheButtonDescription) {
  // Generic(1) runs through the same steps because a generic component also answers the button
  // interface.
  for (const ZelIAsmBalloonComponent_var& component : {Button("B", 1, 1), Generic(1)}) {
    ZelIAsmBalloonButton_var button(component);
    component->SetId("Renamed");
    component->SetResourceFile("Catalog");
    // A flag of 5 shows that the value is stored as given and not reduced to 0 or 1.
    component->SetVisibleFlag(5);
    const ZelAsmBalloonButton& held = button->GetButton();
    EXPECT_EQ(Text(held.GetId()), "Renamed");
    EXPECT_EQ(Text(held.GetResourceFile()), "Catalog");
    EXPECT_EQ(held.GetVisibleFlag(), 5);

    // Now the opposite direction: replacing the whole description changes what the component
    // interface answers.
    ZelAsmBalloonButton description = BalloonTest::ButtonDescription("New", 1, 0);
    description.SetResourceFile("Other");
    description.SetVisibleFlag(0);
    button->SetButton(description);
    EXPECT_EQ(Text(component->GetId()), "New");
    EXPECT_EQ(Text(component->GetResourceFile()), "Other");
    EXPECT_EQ(component->GetVisibleFlag(), 0);
  }
}

TEST(BalloonComponentExtensionsTest, ItemIdentityIsTheItemDescription) {
  ZelIAsmBalloonComponent_var component = Item("I");
  ZelIAsmBalloonComboItem_var item(component);
  component->SetId("Renamed");
  component->SetVisibleFlag(0);
  EXPECT_EQ(Text(item->GetItem().GetId()), "Renamed");
  EXPECT_EQ(item->GetItem().GetVisibleFlag(), 0);
  ZelAsmBalloonComboItem description = BalloonTest::ItemDescription("New");
  description.SetResourceFile("Catalog");
  item->SetItem(description);
  EXPECT_EQ(Text(component->GetId()), "New");
  EXPECT_EQ(Text(component->GetResourceFile()), "Catalog");
  // SetItem replaces the whole description, so the 0 set earlier is gone and the new description's
  // default of 1 shows.
  EXPECT_EQ(component->GetVisibleFlag(), 1);
}

TEST(BalloonComponentExtensionsTest, PreselectedFlagLivesBesideTheDescription) {
  ZelIAsmBalloonComponent_var component = Button("B");
  ZelIAsmBalloonButton_var button(component);
  component->SetPreselectedFlag(1);
  button->SetButton(BalloonTest::ButtonDescription("Other"));
  EXPECT_EQ(component->GetPreselectedFlag(), 1);
  // Asked again, the object gives the same extension, with the same flag.
  ZelIAsmBalloonComponent_var again(button);
  // Converting the button handle back asks the object for its component interface. Equal pointers
  // mean that no second extension, with a fresh flag, was made.
  EXPECT_EQ(static_cast<ZelIAsmBalloonComponent*>(again), static_cast<ZelIAsmBalloonComponent*>(component));
  EXPECT_EQ(again->GetPreselectedFlag(), 1);
}

TEST(BalloonComponentExtensionsTest, ComboIdentityIsKeptByItsExtension) {
  ZelAsmBalloonCombo description = BalloonTest::ComboDescription("C", {"X"});
  description.SetVisibleFlag(0);
  description.SetResourceFile("NotUsed");
  ZelIAsmBalloonCombo_var combo;
  ASSERT_EQ(ZelAsmBalloonComponentFactory::CreateCombo(description, combo), S_OK);
  ZelIAsmBalloonComponent_var component(combo);
  EXPECT_EQ(Text(component->GetId()), "C");
  EXPECT_EQ(component->GetVisibleFlag(), 0);
  // The combo passes on its identifier and visibility but not its resource file, which stays null
  // until it is set on the component.
  EXPECT_TRUE(component->GetResourceFile().IsNull());
  component->SetResourceFile("Catalog");
  EXPECT_EQ(Text(ZelIAsmBalloonComponent_var(combo)->GetResourceFile()), "Catalog");
}

// Level 0 compares identifiers, level 1 adds the visible flag and resource file, and level 2 adds
// the preselected flag. A hidden "A" therefore equals a visible "A" at level 0 only. Levels 3 and
// -1 answer 0 even for equal components.
TEST(BalloonComponentExtensionsTest, IsSameAsComparesMoreAtEachLevel) {
  struct Case {
    const char* what;
    void (*edit)(const ZelIAsmBalloonComponent_var&);
    unsigned char level0, level1, level2;
  } cases[] = {
      {"alike", [](const ZelIAsmBalloonComponent_var&) {}, 1, 1, 1},
      {"preselected flag", [](const ZelIAsmBalloonComponent_var& c) { c->SetPreselectedFlag(1); }, 1, 1, 0},
      {"visible flag", [](const ZelIAsmBalloonComponent_var& c) { c->SetVisibleFlag(0); }, 1, 0, 0},
      {"resource file", [](const ZelIAsmBalloonComponent_var& c) { c->SetResourceFile("R"); }, 1, 0, 0},
      {"identifier", [](const ZelIAsmBalloonComponent_var& c) { c->SetId("Other"); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Across kinds too: the comparison is of the component values only.
    for (const ZelIAsmBalloonComponent_var& other : {Button("A"), Item("A"), Combo("A", {"X"})}) {
      ZelIAsmBalloonComponent_var a = Button("A");
      // Only the other side is edited. Both sides are built anew for each row, so no edit carries
      // over to the next.
      c.edit(other);
      EXPECT_EQ(a->IsSameAs(other, 0), c.level0);
      EXPECT_EQ(a->IsSameAs(other, 1), c.level1);
      EXPECT_EQ(a->IsSameAs(other, 2), c.level2);
      EXPECT_EQ(a->IsSameAs(other, 3), 0);
      EXPECT_EQ(a->IsSameAs(other, -1), 0);
      EXPECT_EQ(a->IsSameAs(ZelIAsmBalloonComponent_var(), 0), 0);
    }
  }
}

TEST(BalloonComponentExtensionsTest, CopyFromTakesTheFourComponentValues) {
  ZelIAsmBalloonComponent_var source = Item("S");
  source->SetResourceFile("Catalog");
  source->SetVisibleFlag(0);
  source->SetPreselectedFlag(1);
  for (const ZelIAsmBalloonComponent_var& target : {Button("T", 1, 1), Combo("T", {"X"}), Item("T")}) {
    EXPECT_EQ(target->CopyFrom(source), S_OK);
    // Level 2 takes in all four values, so one comparison proves the whole copy.
    EXPECT_EQ(target->IsSameAs(source, 2), 1);
    EXPECT_FALSE(SameObject(target, source));
  }
  ZelIAsmBalloonButton_var button(Button("T", 1, 1));
  ZelIAsmBalloonComponent_var(button)->CopyFrom(source);
  EXPECT_EQ(button->GetCheckMode(), 1);  // the button state is not a component value
  ZelHostReportWatch reports;
  // A null source is reported once and fails, leaving the identifier as it was.
  EXPECT_EQ(source->CopyFrom(ZelIAsmBalloonComponent_var()), E_FAIL);
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_EQ(Text(source->GetId()), "S");
}

// An extension that is not attached to a button has no description to read:
// every call is reported, getters give nothing, setters change nothing.
TEST(BalloonComponentExtensionsTest, ButtonExtensionWithoutButtonReportsEveryCall) {
  // The object starts with the reference from new. The inner block makes the handle let go before
  // the final Release.
  ZelEAsmBalloonButtonComponent* detached = new ZelEAsmBalloonButtonComponent;
  {
    ZelIAsmBalloonComponent_var component(detached);
    ASSERT_TRUE(component);
    ZelHostReportWatch reports;
    component->SetId("X");
    component->SetResourceFile("R");
    component->SetVisibleFlag(1);
    EXPECT_TRUE(component->GetId().IsNull());
    EXPECT_TRUE(component->GetResourceFile().IsNull());
    EXPECT_EQ(component->GetVisibleFlag(), 0);
    // Six reports are three setters plus three getters, one for each call.
    EXPECT_EQ(reports.Reports(), 6u);
    component->SetPreselectedFlag(1);  // its own field: no description needed
    EXPECT_EQ(component->GetPreselectedFlag(), 1);
  }
  detached->Release();
}

TEST(BalloonComponentExtensionsTest, ExtensionPassesOtherQuestionsToItsObject) {
  ZelIAsmBalloonComponent_var component = Button("B");
  ZelIAsmBalloonButton_var button(component);
  ASSERT_TRUE(button);
  EXPECT_EQ(component->GetImpl(), static_cast<ZelBaseUnknown*>(static_cast<ZelIAsmBalloonButton*>(button)));
  EXPECT_FALSE(ZelIAsmBalloonCombo_var(component));
  // The extension does not count for itself: the component handle and the button handle make 2.
  // The combo handle asked for above came back null and added nothing.
  EXPECT_EQ(ZelHostRefCount(button), 2u);  // both handles count on the object
}

TEST(BalloonComponentExtensionsTest, AdapterOnItsOwnAnswersOnlyItsInterface) {
  ZelAsmBalloonComponentAdapter* adapter = new ZelAsmBalloonComponentAdapter;
  {
    ZelIAsmBalloonComponent_var component(adapter);
    ASSERT_TRUE(component);
    EXPECT_TRUE(component->GetId().IsNull());
    EXPECT_EQ(component->GetVisibleFlag(), 1);
    EXPECT_EQ(component->GetPreselectedFlag(), 0);
    component->SetId("A");
    // Level 1 also compares visibility and resource file, so the adapter's defaults must match
    // those of a new button.
    EXPECT_EQ(component->IsSameAs(Button("A"), 1), 1);
    EXPECT_FALSE(ZelIAsmBalloonButton_var(component));
  }
  adapter->Release();
}

}  // namespace
