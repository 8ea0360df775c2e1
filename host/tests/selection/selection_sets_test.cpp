#include <functional>
#include <string>
#include <vector>

#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostVisualizationDrivers.h"

// Hears the changes of a set: writes down its name and the set's size at each
// call, then runs its action, which may change the set or close the editor.
class SelectionSetsTestWatcher : public ZelEventSubscriber {
  ZelDeclareClass(SelectionSetsTestWatcher);

 public:
  SelectionSetsTestWatcher(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  ZelCallback Watch(ZelSO* set) {
    return AddCallback(set, ZelSO::CHANGED(), &SelectionSetsTestWatcher::OnChanged, set);
  }
  void OnChanged(ZelCallbackEvent, void* sender, ZelNotification* notification, ZelSubscriberData data, ZelCallback) {
    auto* set = static_cast<ZelSO*>(sender);
    EXPECT_EQ(sender, data);
    EXPECT_EQ(notification, nullptr);
    _log.push_back(_name + ":" + std::to_string(set->GetSize()));
    if (action) {
      std::function<void()> run = action;
      run();
    }
  }
  std::function<void()> action;

 protected:
  ~SelectionSetsTestWatcher() override = default;

 private:
  std::string _name;
  std::vector<std::string>& _log;
};
ZelImplementClassFW(SelectionSetsTestWatcher, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull", "ZelHostTests")

// An interface that a library declares on the CSO through an extension.
const IID IID_ZelISelectionTestNote = {0x1B2C3D4E, 0x0013, 0x4000, {0x80, 0, 0, 0, 0, 0, 0x13, 1}};
class ZelISelectionTestNote : public ZelBaseUnknown {
  ZelDeclareInterface(ZelISelectionTestNote);

 public:
  virtual int& Note() = 0;
};
class SelectionTestNoteExtension : public ZelISelectionTestNote {
  ZelDeclareClass(SelectionTestNoteExtension);

 public:
  SelectionTestNoteExtension() { ++alive; }
  int& Note() override { return _note; }
  static inline int alive = 0;

 protected:
  ~SelectionTestNoteExtension() override { --alive; }

 private:
  int _note = 0;
};
ZelImplementInterfaceFW(ZelISelectionTestNote, IID_ZelISelectionTestNote, "ZelHostTests")
ZelImplementClassFW(SelectionTestNoteExtension, TypeOfClass_Extension, ZelISelectionTestNote, "ZelCSO", "ZelHostTests")

// A model object that is no scene object.
class SelectionTestThing : public ZelBaseUnknown {
  ZelDeclareClass(SelectionTestThing);

 protected:
  ~SelectionTestThing() override = default;
};
ZelImplementClassFW(SelectionTestThing, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {

// Root with two parts; the scene opens the layout, and the layout its editor.
struct Assembly {
  Assembly() {
    EXPECT_TRUE(scene.AddProduct("Root"));
    EXPECT_TRUE(scene.AddPart("Bracket", "Root"));
    EXPECT_TRUE(scene.AddPart("Pad", "Root"));
  }
  // A path built anew, as each pick builds one; the handle holds our reference.
  ZelOmxSR<ZelPathElement> Path(const char* name) { return ZelOmxSR<ZelPathElement>(scene.MakePathElement(name)); }
  ZelHostScene scene;
};

// Each case runs on the CSO and on the PSO: both are sets of the same kind.
class SelectionSetsTest : public ::testing::TestWithParam<bool>, protected Assembly {
 protected:
  SelectionSetsTest() : watcher(new SelectionSetsTestWatcher("W", log)) {
    ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
    set = GetParam() ? static_cast<ZelSO*>(editor->GetCSO()) : editor->GetPSO();
    watcher->Watch(set);
  }
  std::vector<std::string> log;
  ZelOmxSR<SelectionSetsTestWatcher> watcher;
  ZelSO* set = nullptr;
};

INSTANTIATE_TEST_SUITE_P(CsoAndPso, SelectionSetsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CSO" : "PSO"; });

TEST_P(SelectionSetsTest, AnElementAddedTwiceIsHeldOnceWithOneReference) {
  auto bracket = Path("Bracket");
  EXPECT_EQ(set->AddElement(bracket.Get(), 1), S_OK);
  EXPECT_EQ(ZelHostRefCount(bracket.Get()), 2u);
  EXPECT_EQ(set->AddElement(bracket.Get(), 1), S_FALSE);
  EXPECT_EQ(ZelHostRefCount(bracket.Get()), 2u);

  // The same path built again is the same element: not taken.
  auto again = Path("Bracket");
  EXPECT_TRUE(set->Contains(again.Get()));
  EXPECT_EQ(set->AddElement(again.Get(), 1), S_FALSE);
  EXPECT_EQ(ZelHostRefCount(again.Get()), 1u);

  auto pad = Path("Pad");
  EXPECT_FALSE(set->Contains(pad.Get()));
  EXPECT_EQ(set->AddElement(pad.Get(), 1), S_OK);
  EXPECT_EQ(set->GetSize(), 2);
  EXPECT_EQ(set->GetElement(0), bracket.Get());
  EXPECT_EQ(set->GetElement(1), pad.Get());
  EXPECT_EQ(set->GetElement(2), nullptr);
  EXPECT_EQ(ZelHostEditor::Read(set), "{Root/Bracket, Root/Pad}");
  EXPECT_EQ(log, (std::vector<std::string>{"W:1", "W:2"}));  // only the two changes were published
  EXPECT_EQ(set->AddElement(nullptr, 1), E_INVALIDARG);
}

TEST_P(SelectionSetsTest, RemovingReleasesTheHeldElementAndAMissingOneChangesNothing) {
  auto bracket = Path("Bracket");
  auto pad = Path("Pad");
  ASSERT_EQ(set->AddElement(bracket.Get(), 1), S_OK);

  EXPECT_EQ(set->RemoveElement(pad.Get(), 1), S_FALSE);
  EXPECT_EQ(ZelHostRefCount(pad.Get()), 1u);
  EXPECT_EQ(set->RemoveElement(nullptr, 1), E_INVALIDARG);
  EXPECT_EQ(set->GetSize(), 1);

  // A path built anew for the leave finds the one added on the entry.
  EXPECT_EQ(set->RemoveElement(Path("Bracket").Get(), 1), S_OK);
  EXPECT_EQ(ZelHostRefCount(bracket.Get()), 1u);
  EXPECT_EQ(set->GetSize(), 0);
  EXPECT_EQ(set->RemoveElement(bracket.Get(), 1), S_FALSE);
  EXPECT_EQ(log, (std::vector<std::string>{"W:1", "W:0"}));
}

TEST_P(SelectionSetsTest, TheNotifyFlagDecidesWhetherAChangeIsPublished) {
  auto bracket = Path("Bracket");
  auto pad = Path("Pad");
  for (int notify : {0, 1}) {
    SCOPED_TRACE(notify);
    log.clear();
    set->AddElement(bracket.Get(), notify);
    set->AddElement(pad.Get(), notify);
    set->RemoveElement(pad.Get(), notify);
    set->AddElement(pad.Get(), notify);
    set->Empty(notify);
    EXPECT_EQ(set->GetSize(), 0);
    EXPECT_EQ(ZelHostRefCount(bracket.Get()), 1u);  // Empty released each element once
    EXPECT_EQ(ZelHostRefCount(pad.Get()), 1u);
    const std::vector<std::string> published{"W:1", "W:2", "W:1", "W:2", "W:0"};
    EXPECT_EQ(log, notify ? published : std::vector<std::string>{});
  }
  log.clear();
  set->Empty(1);  // nothing to empty: nothing changed, nothing published
  EXPECT_TRUE(log.empty());
}

class SelectionSetsCsoTest : public ::testing::Test, protected Assembly {
 protected:
  SelectionSetsCsoTest() {
    static const bool registered = [] {
      ZelFillDictionary(SelectionTestNoteExtension::MetaObject(), ZelISelectionTestNote::MetaObject(),
                        &ZelCreateBOA<ZelISelectionTestNote, SelectionTestNoteExtension>);
      return true;
    }();
    (void)registered;
  }
  ZelCSO* Cso() { return ZelFrmEditor::GetCurrentEditor()->GetCSO(); }
  std::vector<std::string> log;
};

TEST_F(SelectionSetsCsoTest, ASubscriberMayEmptyTheCsoDuringTheDispatch) {
  ZelOmxSR<SelectionSetsTestWatcher> a(new SelectionSetsTestWatcher("A", log));
  ZelOmxSR<SelectionSetsTestWatcher> b(new SelectionSetsTestWatcher("B", log));
  a->Watch(Cso());
  b->Watch(Cso());
  ZelCSO* cso = Cso();
  a->action = [cso] { cso->Empty(1); };

  auto bracket = Path("Bracket");
  EXPECT_EQ(cso->AddElement(bracket.Get(), 1), S_OK);
  // A empties inside the first dispatch, which publishes anew; A's second
  // Empty finds nothing to do. B hears both changes, each time an empty set.
  EXPECT_EQ(log, (std::vector<std::string>{"A:1", "A:0", "B:0", "B:0"}));
  EXPECT_EQ(cso->GetSize(), 0);
  EXPECT_EQ(ZelHostRefCount(bracket.Get()), 1u);
}

TEST_F(SelectionSetsCsoTest, ASubscriberMayCloseTheEditorDuringTheDispatch) {
  ZelOmxSR<SelectionSetsTestWatcher> a(new SelectionSetsTestWatcher("A", log));
  ZelOmxSR<SelectionSetsTestWatcher> b(new SelectionSetsTestWatcher("B", log));
  ZelCSO* cso = Cso();
  a->Watch(cso);
  b->Watch(cso);
  a->action = [] { ZelHostEditor::Close(); };
  ZelBaseUnknown_WR csoWeak(cso);

  auto bracket = Path("Bracket");
  EXPECT_EQ(cso->AddElement(bracket.Get(), 1), S_OK);
  // The CSO stayed whole for B, and went with the dispatch.
  EXPECT_EQ(log, (std::vector<std::string>{"A:1", "B:1"}));
  EXPECT_FALSE(csoWeak.IsAlive());
  EXPECT_EQ(ZelHostRefCount(bracket.Get()), 1u);
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), nullptr);
}

TEST_F(SelectionSetsCsoTest, AnExtensionDeclaredOnTheCsoLivesWithIt) {
  EXPECT_STREQ(Cso()->IsA(), "ZelCSO");
  {
    ZelOmxSR<ZelISelectionTestNote> note(ZelOmxQI<ZelISelectionTestNote>(Cso()));
    ASSERT_TRUE(note);
    note->Note() = 7;
    EXPECT_EQ(note->GetImpl(), Cso());
  }
  // Asked again, the same extension answers, with what it kept.
  ZelOmxSR<ZelISelectionTestNote> again(ZelOmxQI<ZelISelectionTestNote>(Cso()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Note(), 7);
  again.Reset();
  EXPECT_EQ(ZelOmxQI<ZelISelectionTestNote>(ZelFrmEditor::GetCurrentEditor()->GetPSO()), nullptr);

  EXPECT_EQ(SelectionTestNoteExtension::alive, 1);
  ZelHostEditor::Close();
  EXPECT_EQ(SelectionTestNoteExtension::alive, 0);
}

TEST_F(SelectionSetsCsoTest, AnElementIsTheSameSeenThroughItsExtension) {
  // The CSO's extension stands for an element reached through an interface.
  ZelOmxSR<ZelISelectionTestNote> note(ZelOmxQI<ZelISelectionTestNote>(Cso()));
  ASSERT_TRUE(note);
  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  EXPECT_EQ(pso->AddElement(note.Get(), 0), S_OK);
  EXPECT_TRUE(pso->Contains(Cso()));
  EXPECT_EQ(pso->AddElement(Cso(), 0), S_FALSE);
  EXPECT_EQ(pso->RemoveElement(Cso(), 0), S_OK);
  EXPECT_EQ(pso->GetSize(), 0);
}

// ---------------------------------------------------------------- editor

TEST(SelectionEditorTest, EachLayoutOpensWithAnEditorWhoseGettersAddNoReference) {
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), nullptr);  // no layout yet
  ZelHostLayout::Open();
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), editor);
  ASSERT_NE(editor->GetCSO(), nullptr);
  ASSERT_NE(editor->GetPSO(), nullptr);
  ASSERT_NE(editor->GetCompass(0), nullptr);
  EXPECT_EQ(editor->GetCompass(1), nullptr);
  EXPECT_NE(static_cast<ZelSO*>(editor->GetCSO()), static_cast<ZelSO*>(editor->GetPSO()));
  EXPECT_STREQ(editor->GetPSO()->IsA(), "ZelPSO");
  EXPECT_FALSE(editor->GetPSO()->IsAKindOf("ZelCSO"));
  // The layout holds the editor, the editor each of its parts: one reference each.
  EXPECT_EQ(ZelHostRefCount(editor), 1u);
  EXPECT_EQ(ZelHostRefCount(editor->GetCSO()), 1u);
  EXPECT_EQ(ZelHostRefCount(editor->GetPSO()), 1u);
  EXPECT_EQ(ZelHostRefCount(editor->GetCompass(0)), 1u);

  ZelHostEditor::Close();
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_NE(ZelFrmLayout::GetCurrentLayout(), nullptr);
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "");
  ASSERT_NE(ZelHostEditor::Open(), nullptr);
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{}");

  ZelHostLayout::Close();
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), nullptr);
  EXPECT_EQ(ZelHostEditor::Open(), nullptr);  // no layout to open it on
}

TEST(SelectionEditorTest, WhatTheSetsHoldGoesWithTheirLayout) {
  const long liveAtStart = ZelLiveObjectCount();
  ZelHostLayout::Open();
  ZelFrmEditor* first = ZelFrmEditor::GetCurrentEditor();
  ZelOmxSR<SelectionTestThing> thing(new SelectionTestThing);
  ZelBaseUnknown_WR thingWeak(thing.Get());
  ZelOmxSR<ZelPathElement> path(new ZelPathElement);
  path->AddChildElement(thing.Get());
  ZelBaseUnknown_WR pathWeak(path.Get());
  first->GetCSO()->AddElement(path.Get(), 1);
  first->GetPSO()->AddElement(thing.Get(), 1);
  path.Reset();
  thing.Reset();

  // A new layout comes with a new editor; the former one's sets let go.
  ZelHostLayout::Open();
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor()->GetCSO()->GetSize(), 0);
  EXPECT_FALSE(pathWeak.IsAlive());
  EXPECT_FALSE(thingWeak.IsAlive());

  ZelFrmEditor* second = ZelFrmEditor::GetCurrentEditor();
  ZelOmxSR<SelectionTestThing> other(new SelectionTestThing);
  second->GetCSO()->AddElement(other.Get(), 1);
  other.Reset();
  ZelHostLayout::Close();
  EXPECT_EQ(ZelLiveObjectCount(), liveAtStart);
}

TEST(SelectionEditorTest, ElementsReadAsText) {
  Assembly assembly;
  ZelOmxSR<SelectionTestThing> thing(new SelectionTestThing);
  ZelOmxSR<ZelPathElement> mixed(assembly.scene.MakePathElement("Bracket"));
  mixed->AddChildElement(thing.Get());
  auto pad = assembly.Path("Pad");
  const struct {
    ZelBaseUnknown* element;
    const char* text;
  } cases[] = {
      {pad.Get(), "Root/Pad"},
      {assembly.scene.GetObject("Root"), "Root"},
      {thing.Get(), "SelectionTestThing"},
      {mixed.Get(), "Root/Bracket/SelectionTestThing"},
      {nullptr, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZelHostEditor::ElementText(c.element), c.text);

  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  editor->GetPSO()->AddElement(pad.Get(), 0);
  editor->GetPSO()->AddElement(thing.Get(), 0);
  EXPECT_EQ(ZelHostEditor::ReadPSO(), "{Root/Pad, SelectionTestThing}");
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{}");
  EXPECT_EQ(ZelHostEditor::Read(nullptr), "");
}

}  // namespace
