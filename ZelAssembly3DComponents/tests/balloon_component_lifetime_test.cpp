/*
 * Checks when balloon objects die, by watching them through weak references and counting live
 * objects. Strong handles, a combo's item list and its slots keep an object alive; a weak
 * reference does not. The live count also shows whether extensions, adapters and items went with
 * their object.
 */
#include "balloon_component_builders.h"

using BalloonTest::Button;
using BalloonTest::Combo;
using BalloonTest::Generic;
using BalloonTest::Item;
using BalloonTest::ItemsOf;

namespace {

// Whether the object behind a weak reference still exists.
bool Alive(ZelSysWeakRef* weak) {
  // GetComponent hands out a counted reference, so it must be released here, or the probe itself
  // would keep the object alive.
  ZelBaseUnknown* object = weak->GetComponent();
  if (object) object->Release();
  return object != nullptr;
}

TEST(BalloonComponentLifetimeTest, ObjectsDieWithTheirLastHandle) {
  struct Case {
    const char* what;
    ZelIAsmBalloonComponent_var (*make)();
  } cases[] = {
      {"button", [] { return Button("B"); }},
      {"combo",
       [] {
         return Combo("C", {"X", "Y"});
       }},
      {"combo item", [] { return Item("I"); }},
      {"generic button", [] { return Generic(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const long before = ZelLiveObjectCount();
    ZelIAsmBalloonComponent_var component = c.make();
    ZelSysWeakRef* weak = component->GetComponentWeakRef();
    {
      // Handles of every interface the object answers keep it alive.
      ZelIAsmBalloonButton_var button(component);
      ZelIAsmBalloonCombo_var combo(component);
      ZelIAsmBalloonGenericComponent_var generic(component);
      ZelIAsmBalloonComboItem_var item(component);
      // From here only the handles above hold the object. For the plain button that is the button
      // handle alone, as the other three are null.
      component = static_cast<ZelBaseUnknown*>(nullptr);
      EXPECT_TRUE(Alive(weak));
    }
    EXPECT_FALSE(Alive(weak));
    weak->Release();
    EXPECT_EQ(ZelLiveObjectCount(), before);  // extensions, adapters and items went too
  }
}

TEST(BalloonComponentLifetimeTest, ComboKeepsItsItemsAlive) {
  ZelIAsmBalloonComponent_var combo = Combo("C", {"X", "Y"});
  // The list from ItemsOf is a temporary and lets go of its handles at the end of this statement.
  ZelSysWeakRef* second = ItemsOf(combo)[2]->GetComponentWeakRef();
  EXPECT_TRUE(Alive(second));  // no handle of ours left on it, only the combo's
  combo = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_FALSE(Alive(second));
  second->Release();
}

TEST(BalloonComponentLifetimeTest, SelectedItemOutlivesTheListThroughItsSlot) {
  ZelIAsmBalloonComponent_var component = Combo("C", {"X", "Y"});
  ZelIAsmBalloonCombo_var combo(component);
  ZelSysWeakRef* first = ItemsOf(component)[1]->GetComponentWeakRef();
  ZelSysWeakRef* second = ItemsOf(component)[2]->GetComponentWeakRef();
  // The list gives up both items, but X was selected at creation and so has a second holder; Y has
  // none.
  combo->RemoveAllItems();
  EXPECT_TRUE(Alive(first));  // still selected
  EXPECT_FALSE(Alive(second));
  // Both handles hold the same combo, so its slot lets go of X only after the second one is
  // cleared.
  component = static_cast<ZelBaseUnknown*>(nullptr);
  combo = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_FALSE(Alive(first));
  first->Release();
  second->Release();
}

TEST(BalloonComponentLifetimeTest, ExtensionLivesExactlyAsLongAsItsObject) {
  ZelIAsmBalloonButton_var button(Button("B"));
  // Button() returns a component handle, so the extension already exists when the count is taken;
  // the loop must not add another.
  const long withExtension = ZelLiveObjectCount();
  for (int i = 0; i < 3; ++i) {
    ZelIAsmBalloonComponent_var component(button);
    component->SetPreselectedFlag(1);
  }
  EXPECT_EQ(ZelLiveObjectCount(), withExtension);  // made once, kept with the button
  // The handles of the loop are gone, so the flag can only have been kept by the extension on the
  // button.
  EXPECT_EQ(ZelIAsmBalloonComponent_var(button)->GetPreselectedFlag(), 1);
  EXPECT_EQ(ZelHostRefCount(button), 1u);
}

}  // namespace
