/*
 * Checks what the balloon model hands to a bar view: the bar's items, the items behind an opened
 * combo, names, icons, tooltips and the lookups beneath them. A fixture turns short texts into
 * buttons and combos, adds them to a model, then asks for children; a null parent means the bar
 * itself, a bar item means the combo it stands for. The answers are compared as comma-joined
 * identifiers, so order counts as much as content. The resource tests put scratch catalogs on the
 * search path first. A report watch tells a quiet refusal from one the model reports.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZelAsmBalloonModel.h"
#include "ZelAsmLoadTable.h"
#include "ZelHostCatalogs.h"
#include "balloon_component_builders.h"

using BalloonTest::Ids;
using BalloonTest::Text;

namespace {

// Identifiers the generic buttons carry in a bar listing. SetGenericButtonVisibleFlag names them
// by number instead: 1 is close, 2 is replace.
const char* const kClose = "ZelAsmBalloonGenericCloseButton";
const char* const kReplace = "ZelAsmBalloonGenericReplaceButton";

// A model filled from short texts: "A" a button, "C[X,Y]" a combo with items
// X (selected) and Y; a leading '-' on a component or an item hides it.
class BalloonModelContentTest : public ::testing::Test {
 protected:
  // Builds the component from its text and returns what the model says to it, so a refusal reaches
  // the caller. "-C[X,-Y]" loses its leading '-' and becomes a hidden combo C with a visible X and
  // a hidden Y.
  HRESULT Add(std::string text) {
    const bool hidden = !text.empty() && text[0] == '-';
    if (hidden) text.erase(0, 1);
    const auto open = text.find('[');
    if (open == std::string::npos) {
      ZelAsmBalloonButton button = BalloonTest::ButtonDescription(text.c_str());
      button.SetVisibleFlag(hidden ? 0 : 1);
      return model->AddButton(button);
    }
    ZelAsmBalloonCombo combo;
    combo.SetId(text.substr(0, open).c_str());
    combo.SetVisibleFlag(hidden ? 0 : 1);
    ZelListValZelAsmBalloonComboItem items;
    // Takes what lies between the brackets, trusting the last character to be ']'. For "C[X,-Y]"
    // the size is 7 and open is 1, so 4 characters remain: "X,-Y". "E[]" leaves an empty string,
    // the loop never runs, and the combo goes to the model without items.
    const std::string inner = text.substr(open + 1, text.size() - open - 2);
    for (std::size_t start = 0; start < inner.size();) {
      std::size_t comma = inner.find(',', start);
      if (comma == std::string::npos) comma = inner.size();
      std::string id = inner.substr(start, comma - start);
      ZelAsmBalloonComboItem item;
      // The flag is read before the '-' is erased, since afterwards nothing tells the item was
      // hidden. An empty id is fine here: index 0 of an empty std::string reads as a null
      // character.
      item.SetVisibleFlag(id[0] == '-' ? 0 : 1);
      if (id[0] == '-') id.erase(0, 1);
      item.SetId(id.c_str());
      items.Append(item);
      // After the last item comma equals inner.size(), so start passes the end and the loop stops.
      start = comma + 1;
    }
    EXPECT_EQ(combo.AppendItems(items), S_OK);
    return model->AddCombo(combo);
  }
  // A refused text ends only this function, not the calling test: the remaining texts are not
  // added and the test goes on with a partly filled model.
  void Fill(const std::vector<const char*>& texts) {
    for (const char* text : texts) ASSERT_EQ(Add(text), S_OK) << text;
  }

  std::string Children(const ZelBaseUnknown_var& parent) {
    ZelListValZelBaseUnknown_var children;
    model->GetChildren(parent, children);
    return Ids(children);
  }
  std::string Bar() { return Children(ZelBaseUnknown_var()); }

  // The item of that identifier among those the bar or an opened combo shows.
  ZelBaseUnknown_var Shown(const char* id) {
    // The null parent comes first, so the bar's own items are searched before those of opened
    // combos. With "C[X,Y]", "X" is found on the bar, while "Y" is found only by opening X.
    std::vector<ZelBaseUnknown_var> parents{ZelBaseUnknown_var()};
    ZelListValZelBaseUnknown_var bar;
    model->GetChildren(ZelBaseUnknown_var(), bar);
    for (const ZelBaseUnknown_var& item : bar) parents.push_back(item);
    for (const ZelBaseUnknown_var& parent : parents) {
      ZelListValZelBaseUnknown_var children;
      model->GetChildren(parent, children);
      for (const ZelBaseUnknown_var& child : children) {
        // The conversion gives null for a child without the component interface, and such a child
        // is passed over.
        ZelIAsmBalloonComponent_var component(child);
        if (component && Text(component->GetId()) == id) return child;
      }
    }
    // Records a failure without stopping the test; the caller then works with a null handle.
    ADD_FAILURE() << id << " is not shown";
    return ZelBaseUnknown_var();
  }

  // The handle keeps the model alive and the plain pointer below only borrows it. A test that
  // resets the handle must set the pointer again, or it would go on using the old model. The
  // handle must also stay declared first, because the pointer is initialised from it.
  ZelOmxSR<ZelAsmBalloonModel> owner{new ZelAsmBalloonModel};
  ZelAsmBalloonModel* model = owner.Get();
};

// ---------------------------------------------------------------- bar content

TEST_F(BalloonModelContentTest, BarShowsVisibleComponentsInOrderThenTheShownGenericButtons) {
  struct Case {
    const char* what;
    std::vector<const char*> components;
    int replaceVisible, closeVisible;
    const char* bar;
  } cases[] = {
      {"new model", {}, 0, 0, ""},
      {"combo as its selected item", {"A", "C[C1,C2]"}, 0, 0, "A,C1"},
      {"order of addition", {"B1", "C[X,Y]", "B2"}, 0, 0, "B1,X,B2"},
      {"hidden button", {"-A", "B"}, 0, 0, "B"},
      {"hidden combo", {"-C[X,Y]", "B"}, 0, 0, "B"},
      {"combo whose selected item is hidden", {"C[-X,Y]", "B"}, 0, 0, "B"},
      {"hidden item that is not selected", {"C[X,-Y]"}, 0, 0, "X"},
      {"close button shown", {"A", "C[C1,C2]"}, 0, 1, "A,C1,ZelAsmBalloonGenericCloseButton"},
      {"replace button shown", {"A"}, 1, 0, "A,ZelAsmBalloonGenericReplaceButton"},
      {"both generic buttons", {"A"}, 1, 1, "A,ZelAsmBalloonGenericReplaceButton,ZelAsmBalloonGenericCloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh model for each case, because both the identifiers and the generic button flags would
    // carry over.
    owner.Reset(new ZelAsmBalloonModel);
    model = owner.Get();
    Fill(c.components);
    // Setting a flag to the value it already has answers S_FALSE. Both generic buttons start
    // hidden, so a 0 changes nothing and only a 1 gives S_OK. Replace is number 2, yet it stands
    // before close on the bar.
    EXPECT_EQ(model->SetGenericButtonVisibleFlag(2, c.replaceVisible), c.replaceVisible ? S_OK : S_FALSE);
    EXPECT_EQ(model->SetGenericButtonVisibleFlag(1, c.closeVisible), c.closeVisible ? S_OK : S_FALSE);
    // Watched from here on, so only the listing is held to raising no report.
    ZelHostReportWatch reports;
    EXPECT_EQ(Bar(), c.bar);
    EXPECT_EQ(reports.Reports(), 0u);
  }
}

TEST_F(BalloonModelContentTest, OpeningAComboItemListsTheVisibleItemsOfItsCombo) {
  Fill({"A", "C[X,-Y,Z]", "D[P,Q]"});
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(1, 1), S_OK);
  // X stands for the whole of combo C, so opening it lists X itself again, together with Z; Y is
  // hidden and left out.
  EXPECT_EQ(Children(Shown("X")), "X,Z");
  EXPECT_EQ(Children(Shown("P")), "P,Q");
  // The item shown for the combo on the bar is the combo's selected item.
  ASSERT_EQ(model->SetSelectedItemCombo("C", "Z"), S_OK);
  // Only C's place changes, from X to Z. D still shows P, and the close button stays last.
  EXPECT_EQ(Bar(), std::string("A,Z,P,") + kClose);
  EXPECT_EQ(Children(Shown("Z")), "X,Z");
}

TEST_F(BalloonModelContentTest, OpeningAnythingButAComboItemGivesNothing) {
  Fill({"A", "C[X,Y]"});
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(1, 1), S_OK);
  ZelBaseUnknown_var notComponent(owner.Get());  // the model itself: no component identity
  ZelHostReportWatch reports;
  // A button is a component but has no combo to open. That is an ordinary answer, so neither it
  // nor the object without an identity may raise a report.
  EXPECT_EQ(Children(Shown("A")), "");
  EXPECT_EQ(Children(Shown(kClose)), "");
  EXPECT_EQ(Children(notComponent), "");
  EXPECT_EQ(reports.Reports(), 0u);
}

TEST_F(BalloonModelContentTest, ItemNamedLikeAnEarlierComboOpensItsOwnCombo) {
  // An item may share a combo's identifier, so "C" names both the first combo and the selected
  // item of D. A search by identifier alone would stop at combo C and list C1,C2.
  Fill({"C[C1,C2]", "D[C,D2]"});
  EXPECT_EQ(Bar(), "C1,C");
  ZelBaseUnknown_var itemC = Shown("C");
  EXPECT_EQ(Children(itemC), "C,D2");
  // The owner lookup has to tell the two apart as well: given the item C it must answer D.
  ZelIAsmBalloonComponent_var ownerOfItem(model->FindComboOwner(ZelIAsmBalloonComponent_var(itemC)));
  EXPECT_EQ(Text(ownerOfItem->GetId()), "D");
}

// ---------------------------------------------------------------- adding

TEST_F(BalloonModelContentTest, AddingRefusesIdentifiersAlreadyUsedAndCombosWithoutItems) {
  struct Case {
    const char* added;
    HRESULT result;
    const char* bar;  // afterwards
  } cases[] = {
      {"B", E_INVALIDARG, "B,X"},       // button named like a button
      {"C", E_INVALIDARG, "B,X"},       // ... like a combo
      {"Y", E_INVALIDARG, "B,X"},       // ... like a combo item
      {"B[Q]", E_INVALIDARG, "B,X"},    // combo named like a button
      {"C[Q]", E_INVALIDARG, "B,X"},    // ... like a combo
      {"X[Q]", E_INVALIDARG, "B,X"},    // ... like a combo item
      {"D[Q,B]", E_INVALIDARG, "B,X"},  // combo with an item named like a button
      {"D[Q,Y]", E_INVALIDARG, "B,X"},  // ... like an item of another combo
      {"D[C,Q]", S_OK, "B,X,C"},        // ... like a combo: allowed
      {"E[]", E_INVALIDARG, "B,X"},     // a combo without items: nothing to show it by or to choose
      {"Z", S_OK, "B,X,Z"},
      {"ZelAsmBalloonGenericCloseButton", S_OK, "B,X,ZelAsmBalloonGenericCloseButton"},  // generic buttons not compared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    // Each case starts again from B and C[X,Y], whose bar is "B,X". A refused addition must leave
    // exactly that bar, so nothing may be half added.
    owner.Reset(new ZelAsmBalloonModel);
    model = owner.Get();
    Fill({"B", "C[X,Y]"});
    ZelHostReportWatch reports;
    EXPECT_EQ(Add(c.added), c.result);
    EXPECT_EQ(reports.Reports(), 0u);  // a caller's error, not an inner one
    EXPECT_EQ(Bar(), c.bar);
  }
}

TEST_F(BalloonModelContentTest, RemoveAllComponentsKeepsTheGenericButtons) {
  Fill({"A", "C[X,Y]"});
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(1, 1), S_OK);
  model->RemoveAllComponents();
  EXPECT_EQ(Bar(), kClose);
  int flag = -1;
  // The refusal shows that A is gone from the model, not merely absent from the bar.
  EXPECT_EQ(model->GetComponentVisibleFlag("A", flag), E_INVALIDARG);
  EXPECT_EQ(Add("A"), S_OK);  // its identifier is free again
  // X was an item inside C, so the identifiers of a removed combo's items must be freed too.
  EXPECT_EQ(Add("X"), S_OK);
}

// ---------------------------------------------------------------- item questions

TEST_F(BalloonModelContentTest, ItemQuestionsAnswerFromTheComponent) {
  Fill({"A"});
  ZelBaseUnknown_var a = Shown("A");
  // Starts at a value that is no expected answer, so an output left unwritten would be noticed.
  int type = -1;
  model->GetItemType(a, type);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(model->GetItemState(a, 3), 0);
  ZelUnicodeString name("stale");
  model->GetItemName(a, name);
  EXPECT_EQ(Text(name), "A");

  ZelHostReportWatch reports;
  // For an object that is no component the name is emptied and one report is raised. Icons and
  // tooltips behave differently: they are left as they were.
  model->GetItemName(ZelBaseUnknown_var(owner.Get()), name);
  EXPECT_EQ(Text(name), "");
  EXPECT_EQ(reports.Reports(), 1u);

  model->SetBarConnectionPoint(ZelMathPoint2Df(5.0f, 7.0f));
  // Starts away from the origin to prove that the call writes it. The answer is (0, 0) even though
  // (5, 7) was set just before, whereas the anchor point below comes back as set.
  ZelMathPoint2Df connection(1.0f, 1.0f);
  model->GetBarConnectionPoint(connection);
  EXPECT_EQ(connection, ZelMathPoint2Df(0.0f, 0.0f));
  model->SetBarAnchorPoint(ZelMathPointf(1.0f, 2.0f, 3.0f));
  ZelMathPointf anchor;
  model->GetBarAnchorPoint(anchor);
  EXPECT_EQ(anchor, ZelMathPointf(1.0f, 2.0f, 3.0f));
}

TEST_F(BalloonModelContentTest, BarViewReachesTheModelThroughItsInterface) {
  EXPECT_TRUE(ZelAsmLoadTable::IsFilled(ZelAsmLoadStep::CreateTIEZelIBarViewModelZelAsmBalloonModel));
  EXPECT_TRUE(ZelHostDictionary::Implements("ZelAsmBalloonModel", "ZelIBarViewModel"));
  EXPECT_STREQ(ZelAsmBalloonModel::ClassName(), "ZelAsmBalloonModel");
  EXPECT_EQ(ZelAsmBalloonModel::MetaObject()->GetBaseMetaClass(), ZelExtIBarViewModel::MetaObject());
  EXPECT_EQ(ZelAsmBalloonModel::CreateItself(), nullptr);
  Fill({"A", "C[X,Y]"});
  ZelIBarViewModel_var asModel(owner.Get());
  ASSERT_TRUE(asModel);
  EXPECT_TRUE(ZelIBarViewModel_var(owner.Get()) == asModel);  // one adapter per model
  ZelListValZelBaseUnknown_var children;
  asModel->GetChildren(ZelBaseUnknown_var(), children);
  EXPECT_EQ(Ids(children), "A,X");
  ZelUnicodeString name;
  // These lists count from 1, so in "A,X" the second element is X.
  asModel->GetItemName(children[2], name);
  EXPECT_EQ(Text(name), "X");
}

// ---------------------------------------------------------------- icons and tooltips

// A catalog of our own, in a scratch folder put in front of the search path.
class BalloonModelResourcesTest : public BalloonModelContentTest {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/zel-balloon-model-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::ofstream(folder / "ZelAsmModelTest.zelrsc") << "B.Icon = \"I_B\";\nI.Icon = \"I_Item\";\n";
    std::ofstream(folder / "ZelAsmModelTest.zelmsg") << "B.Tooltip = \"Tip of B\";\nNoIcon.Tooltip = \"Plain\";\n";
    ZelHostResources::PrependSearchFolder(folder.c_str());
  }
  // The search path is set through static calls and not held by the fixture, so it is put back
  // before the folder it points to is deleted. The error_code form keeps a failed deletion from
  // throwing.
  void TearDown() override {
    ZelHostResources::UseDefaultSearchPath();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

TEST_F(BalloonModelResourcesTest, IconsAndTooltipsComeFromTheCatalogOfTheResourceFile) {
  for (const char* id : {"B", "NoIcon"}) {
    ZelAsmBalloonButton button = BalloonTest::ButtonDescription(id);
    button.SetResourceFile("ZelAsmModelTest");
    ASSERT_EQ(model->AddButton(button), S_OK);
  }
  ASSERT_EQ(model->AddButton(BalloonTest::ButtonDescription("NoFile")), S_OK);
  // The combo is made empty and its item appended by hand, so that the item can carry a resource
  // file. The combo has none of its own, so I_Item can come only through the item.
  ZelAsmBalloonCombo combo = BalloonTest::ComboDescription("C", {});
  ZelAsmBalloonComboItem item = BalloonTest::ItemDescription("I");
  item.SetResourceFile("ZelAsmModelTest");
  ZelListValZelAsmBalloonComboItem items;
  items.Append(item);
  ASSERT_EQ(combo.AppendItems(items), S_OK);
  ASSERT_EQ(model->AddCombo(combo), S_OK);
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(1, 1), S_OK);
  ASSERT_EQ(model->SetGenericButtonVisibleFlag(2, 1), S_OK);

  // A missing icon falls back to the generic one and a missing tooltip to an empty text, whether
  // the key or the whole resource file is absent. The generic buttons have their own icon and
  // tooltip although no file is set on them here.
  struct Case {
    const char* id;
    const char* icon;
    const char* tooltip;
  } cases[] = {
      {"B", "I_B", "Tip of B"},
      {"NoIcon", "I_ZelAsmBalloon_GenericIcon", "Plain"},
      {"NoFile", "I_ZelAsmBalloon_GenericIcon", ""},
      {"I", "I_Item", ""},
      {kClose, "I_ZelAsmBalloon_Close", "Close"},
      {kReplace, "I_ZelAsmBalloon_Replace", "Replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ZelBaseUnknown_var shown = Shown(c.id);
    // Filled beforehand so that an empty tooltip in the table means it was cleared, not left
    // alone.
    ZelUnicodeString icon("stale"), tooltip("stale");
    model->GetIcon(shown, 0, icon);
    model->GetTooltip(shown, tooltip);
    EXPECT_EQ(Text(icon), c.icon);
    EXPECT_EQ(Text(tooltip), c.tooltip);
  }
}

TEST_F(BalloonModelResourcesTest, ObjectWithoutComponentIdentityLeavesIconAndTooltipAlone) {
  ZelBaseUnknown_var notComponent(owner.Get());
  ZelUnicodeString icon("kept"), tooltip("kept");
  ZelHostReportWatch reports;
  model->GetIcon(notComponent, 0, icon);
  model->GetTooltip(notComponent, tooltip);
  EXPECT_EQ(Text(icon), "kept");
  EXPECT_EQ(Text(tooltip), "kept");
  // One for the icon and one for the tooltip.
  EXPECT_EQ(reports.Reports(), 2u);
}

// ---------------------------------------------------------------- lookups

TEST_F(BalloonModelContentTest, FindByIdLooksIntoCombosOnlyWithDepth) {
  ZelIAsmBalloonComponent_var combo = BalloonTest::Combo("C", {"X", "Y"});
  struct Case {
    const char* id;
    unsigned char depth;
    const char* found;  // "" none
  } cases[] = {
      {"C", 0, "C"}, {"C", 1, "C"}, {"Y", 0, ""}, {"Y", 1, "Y"}, {"Z", 1, ""},
  };
  for (const Case& c : cases) {
    // std::to_string promotes the unsigned char to int, so the trace shows a digit and not a
    // control character.
    SCOPED_TRACE(std::string(c.id) + " at depth " + std::to_string(c.depth));
    ZelIAsmBalloonComponent_var result = BalloonTest::Button("stale");  // cleared on entry
    ZelAsmBalloonModel::FindById(result, combo, c.id, c.depth);
    EXPECT_EQ(result ? Text(result->GetId()) : "", c.found);
  }
  // The result is cleared on entry, so with one handle in both roles a search that cleared before
  // taking hold of the component would find nothing.
  ZelIAsmBalloonComponent_var result = combo;
  ZelAsmBalloonModel::FindById(result, result, "C", 0);  // the result may be the searched handle
  EXPECT_TRUE(result == combo);

  ZelHostReportWatch reports;
  ZelAsmBalloonModel::FindById(result, ZelIAsmBalloonComponent_var(), "C", 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(reports.Reports(), 1u);
}

TEST_F(BalloonModelContentTest, FindInListTakesTheFirstMatch) {
  ZelListValZelIAsmBalloonComponent_var list = BalloonTest::ListFromText({"A", "C[X,A2]", "X"});
  ZelIAsmBalloonComponent_var result;
  // With depth 1 the combo at position 2 is searched before the button at position 3 is reached,
  // so its item X wins. With depth 0 the combo's items are skipped and the button is found.
  ZelAsmBalloonModel::FindInList(result, list, "X", 1);
  ASSERT_TRUE(result);
  EXPECT_TRUE(ZelAsmBalloonServices::IsComboItem(result));  // the item, not the later button
  ZelAsmBalloonModel::FindInList(result, list, "X", 0);
  EXPECT_TRUE(result == list[3]);
  ZelAsmBalloonModel::FindInList(result, list, "none", 1);
  EXPECT_FALSE(result);
}

TEST_F(BalloonModelContentTest, FindGenericFindsByKindAndSkipsNonGenerics) {
  ZelListValZelIAsmBalloonGenericComponent_var list;
  // The null stands first, so the search for either kind has to step over it and raises one report
  // on the way.
  list.Append(ZelIAsmBalloonGenericComponent_var(BalloonTest::Button("plain")));  // null: no generic button
  list.Append(ZelIAsmBalloonGenericComponent_var(BalloonTest::Generic(2)));
  list.Append(ZelIAsmBalloonGenericComponent_var(BalloonTest::Generic(1)));
  for (int kind : {1, 2}) {
    ZelHostReportWatch reports;
    ZelIAsmBalloonGenericComponent_var result;
    ZelAsmBalloonModel::FindGeneric(result, list, kind);
    ASSERT_TRUE(result) << kind;
    EXPECT_EQ(result->GetGenericButton(), kind);
    EXPECT_EQ(reports.Reports(), 1u);  // the element that is no generic button
  }
  for (int kind : {0, 3}) {
    // Seeded with the kind 2 button, so a null afterwards proves that a failed search clears the
    // result.
    ZelIAsmBalloonGenericComponent_var result(list[2]);
    ZelAsmBalloonModel::FindGeneric(result, list, kind);
    EXPECT_FALSE(result) << kind;
  }
}

// Owners are matched by identifier, not by object: a separately built item "Y" finds C just as the
// model's own Y does.
TEST_F(BalloonModelContentTest, FindComboOwnerByComboOrItemIdentifier) {
  Fill({"A", "C[X,Y]", "D[P]"});
  struct Case {
    ZelIAsmBalloonComponent_var component;
    const char* owner;  // "" none
  } cases[] = {
      {ZelIAsmBalloonComponent_var(Shown("Y")), "C"},
      {ZelIAsmBalloonComponent_var(Shown("P")), "D"},
      {BalloonTest::Combo("D", {}), "D"},  // another object of the combo's identifier
      {BalloonTest::Item("Y"), "C"},
      {ZelIAsmBalloonComponent_var(Shown("A")), ""},
      {BalloonTest::Item("Q"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.component->GetId()));
    ZelIAsmBalloonCombo_var& combo = model->FindComboOwner(c.component);
    EXPECT_EQ(combo ? Text(ZelIAsmBalloonComponent_var(combo)->GetId()) : "", c.owner);
  }
  // "None" is one handle of the model's, null every time it is handed out.
  ZelIAsmBalloonCombo_var& none = model->FindComboOwner(BalloonTest::Item("Q"));
  // Writes combo C into the shared handle through the reference. The next failed lookup must empty
  // it again, or it would hand out C as the owner of Q.
  none = model->FindComboOwner(BalloonTest::Item("X"));
  EXPECT_FALSE(model->FindComboOwner(BalloonTest::Item("Q")));
  EXPECT_EQ(&model->FindComboOwner(BalloonTest::Item("R")), &none);

  ZelHostReportWatch reports;
  EXPECT_FALSE(model->FindComboOwner(ZelIAsmBalloonComponent_var()));
  EXPECT_EQ(reports.Reports(), 1u);
}

}  // namespace
