/*
 * Drives ZelAsmBalloonModel directly, without a balloon or a view, and checks the state it keeps
 * by return codes, outputs and the content of the bar. The base fixture gives each test an empty
 * model; a derived one fills it with two buttons and a combo. Most checks are table rows run in
 * order on one model, so a row's expected result often rests on what earlier rows left, and moving
 * a row can break those after it. S_FALSE stands for a call that found its target but had nothing
 * to change or show.
 */
#include <functional>
#include <string>

#include "ZelAsmBalloonModel.h"
#include "balloon_component_builders.h"

using BalloonTest::Text;

namespace {

class BalloonModelStatesTest : public ::testing::Test {
 protected:
  // Asking for the children of a null parent gives the top level, which is what the bar shows. A
  // visible combo appears there under its selected item's identifier, not its own: C with I1
  // selected reads "I1".
  std::string Bar() {
    ZelListValZelBaseUnknown_var bar;
    model->GetChildren(ZelBaseUnknown_var(), bar);
    return BalloonTest::Ids(bar);
  }
  // Uses EXPECT because gtest's ASSERT macros return from the function and so cannot be used in
  // one that returns a value.
  std::string Selected(const char* combo) {
    ZelUnicodeString item;
    EXPECT_EQ(model->GetSelectedItemCombo(combo, item), S_OK);
    return Text(item);
  }
  // The visible flags of the listed components, comma separated.
  std::string Flags(std::initializer_list<const char*> ids) {
    std::string flags;
    for (const char* id : ids) {
      // Neither 0 nor 1, so a getter that writes nothing shows up as -1 in the joined text.
      int flag = -1;
      EXPECT_EQ(model->GetComponentVisibleFlag(id, flag), S_OK) << id;
      if (!flags.empty()) flags += ',';
      flags += std::to_string(flag);
    }
    return flags;
  }
  // The combo object of that identifier.
  ZelIAsmBalloonCombo_var Combo(const char* id) {
    // The search takes a combo rather than a name, so one without items, carrying only the
    // identifier, serves as the key.
    ZelIAsmBalloonCombo_var& combo = model->FindComboOwner(BalloonTest::Combo(id, {}));
    EXPECT_TRUE(combo) << id;
    return combo;
  }

  // Must stay declared before model: members are initialised in declaration order, and model takes
  // its pointer from owner. The raw pointer is good only while owner holds the model.
  ZelOmxSR<ZelAsmBalloonModel> owner{new ZelAsmBalloonModel};
  ZelAsmBalloonModel* model = owner.Get();
};

// ---------------------------------------------------------------- visibility and selection

TEST_F(BalloonModelStatesTest, HidingTheSelectedItemMovesTheSelectionThenHidesTheCombo) {
  ASSERT_EQ(model->AddCombo(BalloonTest::ComboDescription("C", {"I1", "I2", "I3"})), S_OK);
  ASSERT_EQ(model->SetSelectedItemCombo("C", "I2"), S_OK);
  // Each row starts from the state the row above left. Hiding I2 leaves I1 and I3 visible and the
  // one before wins; hiding I1 then leaves only I3.
  struct Step {
    const char* id;
    int flag;
    HRESULT result;
    // Still reported when the item or its combo is hidden; hiding the last visible item does not
    // clear it.
    const char* selected;
    const char* flags;  // C, I1, I2, I3
    // The combo shows here only if both it and its selected item are visible. With I3 selected,
    // flags "1,1,0,0" leave the bar empty although I1 is visible; showing I3 fills it.
    const char* bar;
  } steps[] = {
      {"I2", 0, S_OK, "I1", "1,1,0,1", "I1"},   // the nearest visible item before it
      {"I1", 0, S_OK, "I3", "1,0,0,1", "I3"},   // none before: the nearest after it
      {"I3", 0, S_OK, "I3", "0,0,0,0", ""},     // none left: the combo goes, keeping its selection
      {"I3", 0, S_FALSE, "I3", "0,0,0,0", ""},  // hidden already
      {"I1", 1, S_OK, "I3", "0,1,0,0", ""},     // showing an item shows no combo, selects nothing
      {"C", 1, S_OK, "I3", "1,1,0,0", ""},      // the combo is back, its selected item still hidden
      {"I3", 1, S_OK, "I3", "1,1,0,1", "I3"},
      {"I1", 0, S_OK, "I3", "1,0,0,1", "I3"},  // an item that is not selected: only itself
      {"C", 0, S_OK, "I3", "0,0,0,1", ""},     // the combo by its own identifier: only itself
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.id) + " to " + std::to_string(s.flag));
    EXPECT_EQ(model->SetComponentVisibleFlag(s.id, s.flag), s.result);
    EXPECT_EQ(Selected("C"), s.selected);
    EXPECT_EQ(Flags({"C", "I1", "I2", "I3"}), s.flags);
    EXPECT_EQ(Bar(), s.bar);
  }
}

// No item is selected explicitly: adding the combo selects its first item, I1. Nothing stands
// before I1, so the search goes on to I2.
TEST_F(BalloonModelStatesTest, HidingTheFirstSelectedItemSelectsTheNextOne) {
  ASSERT_EQ(model->AddCombo(BalloonTest::ComboDescription("C", {"I1", "I2"})), S_OK);
  EXPECT_EQ(model->SetComponentVisibleFlag("I1", 0), S_OK);
  EXPECT_EQ(Selected("C"), "I2");
  EXPECT_EQ(Bar(), "I2");
}

TEST_F(BalloonModelStatesTest, SelectingAnItemShowsItButNotItsCombo) {
  ZelAsmBalloonCombo description = BalloonTest::ComboDescription("C", {"X", "Y"});
  ASSERT_EQ(model->AddCombo(description), S_OK);
  ZelListValZelIAsmBalloonComboItem_var items;
  // These are the model's own items, not copies, so hiding one here changes the flags the model
  // reports. The list counts from 1: items[1] is X and items[2] is Y.
  Combo("C")->GetItems(items);
  ZelIAsmBalloonComponent_var(items[1])->SetVisibleFlag(0);  // hidden behind the model's back: still selected
  ZelIAsmBalloonComponent_var(items[2])->SetVisibleFlag(0);

  EXPECT_EQ(model->SetSelectedItemCombo("C", "X"), S_FALSE);  // selected already, yet shown
  EXPECT_EQ(Flags({"C", "X", "Y"}), "1,1,0");
  // Selecting Y shows it and leaves X visible: the item that loses the selection is not hidden.
  EXPECT_EQ(model->SetSelectedItemCombo("C", "Y"), S_OK);
  EXPECT_EQ(Flags({"C", "X", "Y"}), "1,1,1");
  EXPECT_EQ(Selected("C"), "Y");

  // Hides the combo alone. Selecting X afterwards still succeeds and moves the selection, but the
  // combo's flag stays 0.
  ASSERT_EQ(model->SetComponentVisibleFlag("C", 0), S_OK);
  EXPECT_EQ(model->SetSelectedItemCombo("C", "X"), S_OK);
  EXPECT_EQ(Flags({"C", "X", "Y"}), "0,1,1");
}

// ---------------------------------------------------------------- return codes by identifier

// Buttons K (check mode 1) and P (push), a combo C[X,Y].
class BalloonModelStateResultsTest : public BalloonModelStatesTest {
 protected:
  // K starts unchecked, which the first row of the button table relies on. If an ASSERT fails
  // here, gtest skips the test body.
  void SetUp() override {
    ASSERT_EQ(model->AddButton(BalloonTest::ButtonDescription("K", 1, 0)), S_OK);
    ASSERT_EQ(model->AddButton(BalloonTest::ButtonDescription("P")), S_OK);
    ASSERT_EQ(model->AddCombo(BalloonTest::ComboDescription("C", {"X", "Y"})), S_OK);
  }
};

TEST_F(BalloonModelStateResultsTest, ButtonOperationsSearchTheButtonsOnly) {
  // The rows share one model: K is checked by the second row, and P turns from a push button into
  // mode 2. Identifiers of a combo or an item are refused just like an unknown one, even though
  // the model holds them.
  struct Case {
    const char* what;
    std::function<HRESULT(ZelAsmBalloonModel*)> call;
    HRESULT result;
  } cases[] = {
      {"same checked state", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckedState("K", 0); }, S_FALSE},
      {"checked", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckedState("K", 1); }, S_OK},
      {"push button checked", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckedState("P", 1); }, S_FALSE},
      {"checked state of an item", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckedState("X", 1); },
       E_INVALIDARG},
      {"same check mode", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckMode("K", 1); }, S_FALSE},
      {"check mode changed", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckMode("P", 2); }, S_OK},
      {"check mode of a combo", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckMode("C", 1); }, E_INVALIDARG},
      {"check mode of an item", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckMode("X", 1); }, E_INVALIDARG},
      {"check mode of nothing", [](ZelAsmBalloonModel* m) { return m->SetButtonCheckMode("no", 1); }, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(model), c.result);
  }
  // Results are those of the state the calls left.
  int mode = -1;
  EXPECT_EQ(model->GetButtonCheckMode("P", mode), S_OK);
  EXPECT_EQ(mode, 2);
  // Neither 0 nor 1, so a getter that succeeds without writing its output is noticed.
  unsigned char state = 9;
  EXPECT_EQ(model->GetButtonCheckedState("K", state), S_OK);
  EXPECT_EQ(state, 1);
  ASSERT_EQ(model->SetButtonCheckMode("P", 0), S_OK);
  EXPECT_EQ(model->GetButtonCheckedState("P", state), S_FALSE);  // kept, but a push button shows none
  EXPECT_EQ(state, 1);

  // The preset 7 separates the two ways of failing: the mode getter sets its output to 0 before it
  // searches, the state getter does not touch it.
  mode = 7;
  EXPECT_EQ(model->GetButtonCheckMode("C", mode), E_INVALIDARG);
  EXPECT_EQ(mode, 0);  // cleared before the search
  state = 7;
  EXPECT_EQ(model->GetButtonCheckedState("no", state), E_INVALIDARG);
  EXPECT_EQ(state, 7);  // left alone
}

TEST_F(BalloonModelStateResultsTest, VisibilitySearchesButtonsCombosAndItemsButNoGenericButton) {
  // The generic close button exists in the model but is not found by its identifier; its flag is
  // reached by kind, through the GenericButton calls. A failed search sets the flag to 0.
  struct Case {
    const char* id;
    HRESULT result;
    int flag;
  } cases[] = {
      {"K", S_OK, 1},
      {"C", S_OK, 1},
      {"Y", S_OK, 1},
      {"no", E_INVALIDARG, 0},
      {"ZelAsmBalloonGenericCloseButton", E_INVALIDARG, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int flag = 7;
    EXPECT_EQ(model->GetComponentVisibleFlag(c.id, flag), c.result);
    EXPECT_EQ(flag, c.flag);
    // Writes back the flag just read, so a component that exists answers S_FALSE and the loop
    // changes nothing for the checks below it.
    EXPECT_EQ(model->SetComponentVisibleFlag(c.id, flag), c.result == S_OK ? S_FALSE : E_INVALIDARG);
  }
  EXPECT_EQ(model->SetComponentVisibleFlag("K", 0), S_OK);
  EXPECT_EQ(Flags({"K", "P"}), "0,1");
}

TEST_F(BalloonModelStateResultsTest, ComboOperationsSearchTheCombosOwnIdentifiers) {
  // The preset text shows that the output is overwritten. With no preselected item the getter
  // answers S_FALSE and empties it, so "X" from the call before does not linger.
  ZelUnicodeString item("stale");
  EXPECT_EQ(model->GetSelectedItemCombo("C", item), S_OK);
  EXPECT_EQ(Text(item), "X");
  EXPECT_EQ(model->GetPreselectedItemCombo("C", item), S_FALSE);
  EXPECT_EQ(Text(item), "");
  ZelListValZelIAsmBalloonComboItem_var items;
  Combo("C")->GetItems(items);
  // The preselection is set on the combo itself; the model's getter then reports it. items[2] is
  // Y, as the list counts from 1.
  ASSERT_EQ(Combo("C")->SetPreselectedItem(items[2]), S_OK);
  EXPECT_EQ(model->GetPreselectedItemCombo("C", item), S_OK);
  EXPECT_EQ(Text(item), "Y");

  using Call = std::function<HRESULT(ZelAsmBalloonModel*, ZelUnicodeString&)>;
  // The order matters: X must still be selected for "select the selected", and the last row reads
  // the Y chosen just before it. "select nothing" finds combo C, but K is a button and not one of
  // its items.
  struct Case {
    const char* what;
    Call call;
    HRESULT result;
    // Getters empty the text when the combo is not found. The selecting rows ignore it, so "stale"
    // remains.
    const char* out;  // the text output afterwards
  } cases[] = {
      {"selected of an item",
       [](ZelAsmBalloonModel* m, ZelUnicodeString& s) { return m->GetSelectedItemCombo("X", s); }, E_INVALIDARG, ""},
      {"preselected of a button",
       [](ZelAsmBalloonModel* m, ZelUnicodeString& s) { return m->GetPreselectedItemCombo("K", s); }, E_INVALIDARG, ""},
      {"select in an item", [](ZelAsmBalloonModel* m, ZelUnicodeString&) { return m->SetSelectedItemCombo("X", "Y"); },
       E_INVALIDARG, "stale"},
      {"select nothing", [](ZelAsmBalloonModel* m, ZelUnicodeString&) { return m->SetSelectedItemCombo("C", "K"); },
       E_INVALIDARG, "stale"},
      {"select the selected",
       [](ZelAsmBalloonModel* m, ZelUnicodeString&) { return m->SetSelectedItemCombo("C", "X"); }, S_FALSE, "stale"},
      {"select another", [](ZelAsmBalloonModel* m, ZelUnicodeString&) { return m->SetSelectedItemCombo("C", "Y"); },
       S_OK, "stale"},
      {"selected after that",
       [](ZelAsmBalloonModel* m, ZelUnicodeString& s) { return m->GetSelectedItemCombo("C", s); }, S_OK, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelUnicodeString out("stale");
    EXPECT_EQ(c.call(model, out), c.result);
    EXPECT_EQ(Text(out), c.out);
  }
}

// ---------------------------------------------------------------- return codes by generic kind

TEST_F(BalloonModelStatesTest, GenericButtonsAreFoundByKind) {
  // Kinds 1 (close) and 2 (replace) are there without being added, and both start as hidden push
  // buttons. Checking a push button returns S_FALSE yet stores the state: once kind 2 is a check
  // button, setting 1 again is no change, and setting 0 is.
  struct Case {
    const char* what;
    std::function<HRESULT(ZelAsmBalloonModel*)> call;
    HRESULT result;
  } cases[] = {
      {"hidden already", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonVisibleFlag(1, 0); }, S_FALSE},
      {"close shown", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonVisibleFlag(1, 1); }, S_OK},
      {"push button already", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonCheckModeState(2, 0); }, S_FALSE},
      {"push button checked", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonCheckedState(2, 1); }, S_FALSE},
      {"replace made a check button", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonCheckModeState(2, 1); },
       S_OK},
      {"same checked state", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonCheckedState(2, 1); }, S_FALSE},
      {"unchecked", [](ZelAsmBalloonModel* m) { return m->SetGenericButtonCheckedState(2, 0); }, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(model), c.result);
  }
  int flag = -1, mode = -1;
  unsigned char state = 9;
  EXPECT_EQ(model->GetGenericButtonVisibleFlag(1, flag), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(model->GetGenericButtonVisibleFlag(2, flag), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(model->GetGenericButtonCheckModeState(2, mode), S_OK);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(model->GetGenericButtonCheckedState(2, state), S_OK);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(model->GetGenericButtonCheckedState(1, state), S_FALSE);  // the close button is a push button
  // The replace button was changed but never shown, so it is absent from the bar.
  EXPECT_EQ(Bar(), "ZelAsmBalloonGenericCloseButton");
}

TEST_F(BalloonModelStatesTest, GenericKindsZeroAndUnknownAreRefused) {
  // Kind 0 gets a different error from numbers outside the known kinds, such as 3 and -1. Getters
  // and setters agree on the code for each.
  struct Case {
    int kind;
    HRESULT result;
  } cases[] = {{0, E_INVALIDARG}, {3, E_FAIL}, {-1, E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    int flag = 7, mode = 7;
    unsigned char state = 7;
    EXPECT_EQ(model->GetGenericButtonCheckModeState(c.kind, mode), c.result);
    EXPECT_EQ(model->GetGenericButtonCheckedState(c.kind, state), c.result);
    EXPECT_EQ(model->GetGenericButtonVisibleFlag(c.kind, flag), c.result);
    EXPECT_EQ(model->SetGenericButtonCheckModeState(c.kind, 1), c.result);
    EXPECT_EQ(model->SetGenericButtonCheckedState(c.kind, 1), c.result);
    EXPECT_EQ(model->SetGenericButtonVisibleFlag(c.kind, 1), c.result);
    EXPECT_EQ(flag, 7);  // outputs left alone
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(state, 7);
  }
  // The refused setters all asked for 1; an empty bar shows that none of them made a generic
  // button visible.
  EXPECT_EQ(Bar(), "");
}

}  // namespace
