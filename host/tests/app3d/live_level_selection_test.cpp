#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostDialog.h"
#include "ZelHostLiveLevelSelectionDrivers.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostPixelImage.h"
#include "ZelHostScene.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostTesting.h"

// A command as an application derives it: every prefix of the picked path is
// a level (leaf first), shown by its leaf's scene name, with an icon on the
// first; it writes down what the widget tells it.
class LiveLevelTestCmd : public ZelLiveLevelSelectionCmd {
  ZelDeclareClass(LiveLevelTestCmd);

 public:
  void ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths, ZelListValZelUnicodeString& texts,
                               ZelRawCollPV& icons, ZelListValInt& colours) override {
    paths.RemoveAll();
    texts.RemoveAll();
    icons.RemoveAll();
    colours.RemoveAll();
    ZelOmxSR<ZelPathElement> cut(picked->Copy());
    const bool keep = !duringParse || std::exchange(duringParse, nullptr)();  // once
    for (int level = 1; keep && cut->GetSize(); ++level) {
      paths.Append(cut->Copy());
      texts.Append(ZelUnicodeString(ZelHostEditor::ElementText(cut->FindLeaf()).c_str()));
      icons.Append(level == 1 ? new ZelPixelImage(2, 2) : nullptr);
      for (int c : {10 * level, 20 * level, 30 * level}) colours.Append(c);
      cut->RemoveLeafElement();
    }
  }
  void OnLevelPreselection(ZelCallbackEvent e, void* sender, ZelNotification* n, ZelSubscriberData d,
                           ZelCallback c) override {
    Hear("preselect", sender, n);
    ZelLiveLevelSelectionCmd::OnLevelPreselection(e, sender, n, d, c);
    if (onPreselection) std::exchange(onPreselection, nullptr)();  // once
  }
  void OnWidgetSelection(ZelCallbackEvent e, void* sender, ZelNotification* n, ZelSubscriberData d,
                         ZelCallback c) override {
    Hear("select", sender, n);
    ZelLiveLevelSelectionCmd::OnWidgetSelection(e, sender, n, d, c);
    if (onSelection) onSelection();
  }
  void OnActivation() override {
    heard.push_back("activated");
    if (onActivation) std::exchange(onActivation, nullptr)();  // once
  }
  void OnDeactivation() override {
    heard.push_back("deactivated");
    if (onDeactivation) std::exchange(onDeactivation, nullptr)();  // once
  }

  std::vector<std::string> heard;
  std::function<void()> onSelection;
  std::function<void()> onPreselection;
  std::function<void()> onActivation, onDeactivation;
  // Called at the start of the next parse only: whether that parse keeps the
  // picked path's levels (false: it gives none).
  std::function<bool()> duringParse;

 protected:
  ~LiveLevelTestCmd() override = default;

 private:
  // "select 2 Root/Bracket", read from the notification as the host gave it.
  void Hear(const char* what, void* sender, ZelNotification* n) {
    EXPECT_EQ(sender, GetWidget());
    int level = -1;
    ZelPathElement* path = nullptr;
    if (auto* p = ZelSysDynamicCast(ZelLiveSelectionWidget3DPreselectionNotification, n)) {
      p->GetCurrentLevel(level);
      path = p->GetCurrentPath();
    } else if (auto* s = ZelSysDynamicCast(ZelLiveSelectionWidget3DSelectionNotification, n)) {
      s->GetCurrentLevel(level);
      path = s->GetCurrentPath();
    }
    heard.push_back(std::string(what) + " " + std::to_string(level) + " " + ZelHostEditor::ElementText(path));
  }
};
ZelImplementClassFW(LiveLevelTestCmd, TypeOfClass_Implementation, ZelLiveLevelSelectionCmd, "ZelNull", "ZelHostTests")

namespace {

using Lines = std::vector<std::string>;
using Driver = ZelHostLiveLevelSelection;

class LiveLevelSelectionTest : public ::testing::Test {
 protected:
  LiveLevelSelectionTest() {
    EXPECT_TRUE(scene.AddProduct("Root"));
    EXPECT_TRUE(scene.AddPart("Bracket", "Root"));
    EXPECT_TRUE(scene.AddPart("Pad", "Root"));
    cmd.Reset(new LiveLevelTestCmd);
    Driver::ClearJournal(cmd.Get());
  }
  // A pick as the path element agent places it: the CSO emptied, the path added.
  void Pick(const char* name) {
    ZelOmxSR<ZelPathElement> path(scene.MakePathElement(name));
    ZelCSO* cso = ZelFrmEditor::GetCurrentEditor()->GetCSO();
    cso->Empty(1);
    cso->AddElement(path.Get(), 1);
  }
  ZelHostScene scene;
  ZelOmxSR<LiveLevelTestCmd> cmd;
};

TEST_F(LiveLevelSelectionTest, APickIntoTheCSOBuildsAndActivatesTheWidgetBeforeAddElementReturns) {
  Pick("Bracket");
  // Synchronous: activated inside the CSO's change dispatch.
  EXPECT_EQ(cmd->heard, Lines{"activated"});
  EXPECT_TRUE(Driver::IsActive(cmd.Get()));
  EXPECT_EQ(Driver::BufferedPath(cmd.Get()), "Root/Bracket");
  EXPECT_EQ(Driver::Journal(cmd.Get()), (Lines{"buffer 2 elements", "build 2 levels", "activate"}));

  const std::vector<ZelHostLevelEntry> entries = Driver::Entries(cmd.Get());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].level, 1);
  EXPECT_EQ(entries[0].text, "Bracket");
  EXPECT_EQ(entries[0].path, "Root/Bracket");
  EXPECT_NE(entries[0].icon, nullptr);
  EXPECT_EQ((std::vector<int>{entries[0].red, entries[0].green, entries[0].blue}), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(entries[1].text, "Root");
  EXPECT_EQ(entries[1].path, "Root");
  EXPECT_EQ(entries[1].icon, nullptr);
  EXPECT_EQ(entries[1].blue, 60);
}

TEST_F(LiveLevelSelectionTest, HoverAndClickReportTheEntrysLevelAndPathThenTheWidgetIsDeactivated) {
  Pick("Bracket");
  cmd->heard.clear();
  EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
  EXPECT_TRUE(Driver::Hover(cmd.Get(), 2));
  EXPECT_EQ(Driver::PreselectedLevel(cmd.Get()), 2);
  EXPECT_TRUE(Driver::Click(cmd.Get(), 2));  // the mouse is there already: no new preselection
  EXPECT_EQ(cmd->heard, (Lines{"preselect 1 Root/Bracket", "preselect 2 Root", "select 2 Root", "deactivated"}));
  EXPECT_FALSE(Driver::IsActive(cmd.Get()));
  EXPECT_TRUE(Driver::HasWidget(cmd.Get()));           // kept, inactive, until the next pick
  EXPECT_EQ(Driver::BufferedPath(cmd.Get()), "Root");  // the selected level
  // An inactive widget hears no mouse; a level it does not have neither.
  EXPECT_FALSE(Driver::Hover(cmd.Get(), 1));
  EXPECT_FALSE(Driver::Click(cmd.Get(), 1));
  EXPECT_FALSE(Driver::Deactivate(cmd.Get()));
  Pick("Pad");
  EXPECT_FALSE(Driver::Hover(cmd.Get(), 3));
  EXPECT_TRUE(Driver::Click(cmd.Get(), 1));
  EXPECT_EQ(cmd->heard.back(), "deactivated");
  EXPECT_EQ(cmd->heard[cmd->heard.size() - 3], "preselect 1 Root/Pad");
}

TEST_F(LiveLevelSelectionTest, ANewPickWhileActiveDeactivatesTheOldWidgetBeforeTheNewOneIsActivated) {
  Pick("Bracket");
  ZelBaseUnknown_WR first(cmd->GetWidget());
  Driver::ClearJournal(cmd.Get());
  Pick("Pad");
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(cmd->heard, (Lines{"activated", "deactivated", "activated"}));
  EXPECT_EQ(Driver::Journal(cmd.Get()),
            (Lines{"buffer 2 elements", "deactivate", "destroy", "build 2 levels", "activate"}));
  // The CSO emptied, or changed with its last path there already, is no pick.
  Driver::ClearJournal(cmd.Get());
  ZelFrmEditor::GetCurrentEditor()->GetCSO()->Empty(1);
  EXPECT_TRUE(Driver::Journal(cmd.Get()).empty());
}

TEST_F(LiveLevelSelectionTest, DestroyWidgetRemovesTheActiveWidgetWithoutDeactivatingIt) {
  Pick("Bracket");
  cmd->DestroyWidget();
  EXPECT_FALSE(Driver::HasWidget(cmd.Get()));
  EXPECT_EQ(cmd->heard, Lines{"activated"});
  EXPECT_FALSE(Driver::Hover(cmd.Get(), 1));
}

TEST_F(LiveLevelSelectionTest, WithModifierTriggeringOffAPickWaitsForTheActivationModifier) {
  cmd->SetModifierTriggeringState(0);
  Pick("Bracket");
  EXPECT_FALSE(Driver::HasWidget(cmd.Get()));
  EXPECT_EQ(Driver::BufferedPath(cmd.Get()), "Root/Bracket");
  EXPECT_FALSE(Driver::PressActivationModifier(cmd.Get(), ZelMouseEvent::ControlKey));
  EXPECT_TRUE(Driver::PressActivationModifier(cmd.Get(), ZelMouseEvent::ShiftKey));
  EXPECT_TRUE(Driver::IsActive(cmd.Get()));
  cmd->RemoveBufferedPath();
  EXPECT_FALSE(Driver::PressActivationModifier(cmd.Get(), ZelMouseEvent::ShiftKey));
}

TEST_F(LiveLevelSelectionTest, EverySettingCallIsJournaledAndReadBack) {
  cmd->SetAfterwardLevelModificationState(0);
  cmd->SetLongModifierPressState(0);
  cmd->SetMouseWheelActivationState(1);
  cmd->SetModifierTriggeringState(1);
  cmd->RemoveBufferedPath();
  EXPECT_EQ(Driver::Journal(cmd.Get()),
            (Lines{"SetAfterwardLevelModificationState 0", "SetLongModifierPressState 0",
                   "SetMouseWheelActivationState 1", "SetModifierTriggeringState 1", "RemoveBufferedPath"}));
  EXPECT_EQ(cmd->GetAfterwardLevelModificationState(), 0);
  EXPECT_EQ(cmd->GetLongModifierPressState(), 0);
  EXPECT_EQ(cmd->GetMouseWheelActivationState(), 1);
}

TEST_F(LiveLevelSelectionTest, AHandlerOfTheSelectionMayReleaseTheCommand) {
  Pick("Bracket");
  ZelBaseUnknown_WR watch(cmd.Get());
  cmd->onSelection = [this] { cmd.Reset(); };
  LiveLevelTestCmd* raw = cmd.Get();
  EXPECT_TRUE(Driver::Click(raw, 1));
  EXPECT_FALSE(watch.IsAlive());
}

// While the widget tells of a preselection, the command's own handler (the
// first subscriber) may release the command, destroy the widget, release
// another subscriber or subscribe a new one; one subscribed meanwhile hears
// the next preselection only.
TEST_F(LiveLevelSelectionTest, APreselectionHandlerMayDestroyTheWidgetOrAnotherSubscriberOrSubscribeOne) {
  struct Watcher : ZelEventSubscriber {
    void OnPreselection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) { ++heard; }
    int heard = 0;
  };
  struct World {
    ZelOmxSR<LiveLevelTestCmd>* cmd;
    ZelOmxSR<Watcher> other, late;
  };
  struct Case {
    const char* what;
    std::function<void(World&)> during;
    bool widgetStays;  // the second hover meets it
    int heardByOther;  // of the two hovers
    int heardByLate;
  };
  const Case cases[] = {
      {"releases the command", [](World& w) { w.cmd->Reset(); }, false, 1, 0},
      {"destroys the widget", [](World& w) { (*w.cmd)->DestroyWidget(); }, false, 1, 0},
      {"releases another subscriber", [](World& w) { w.other.Reset(); }, true, 0, 0},
      {"subscribes a new one",
       [](World& w) {
         w.late->AddCallback((*w.cmd)->GetWidget(), ZelLiveSelectionWidget3D::PRESELECTION(), &Watcher::OnPreselection,
                             nullptr);
       },
       true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cmd.Reset(new LiveLevelTestCmd);
    Pick("Bracket");
    ZelLiveSelectionWidget3D* widget = cmd->GetWidget();
    ASSERT_NE(widget, nullptr);
    World w{&cmd, ZelOmxSR<Watcher>(new Watcher), ZelOmxSR<Watcher>(new Watcher)};
    Watcher* other = w.other.Get();
    ASSERT_NE(other->AddCallback(widget, ZelLiveSelectionWidget3D::PRESELECTION(), &Watcher::OnPreselection, nullptr),
              0);
    ZelBaseUnknown_WR watchCmd(cmd.Get()), watchWidget(widget), watchOther(other);
    cmd->onPreselection = [&] { c.during(w); };
    LiveLevelTestCmd* raw = cmd.Get();
    EXPECT_TRUE(Driver::Hover(raw, 1));
    EXPECT_EQ(watchCmd.IsAlive(), bool(cmd));
    EXPECT_EQ(watchWidget.IsAlive(), c.widgetStays);
    if (cmd) {
      EXPECT_EQ(Driver::Hover(raw, 2), c.widgetStays);
    }
    EXPECT_EQ(watchOther.IsAlive(), bool(w.other));
    if (w.other) {
      EXPECT_EQ(w.other->heard, c.heardByOther);
    }
    EXPECT_EQ(w.late->heard, c.heardByLate);
  }
}

// A pick made while the command is at work on another: from inside the parse
// of the levels (as a filter that chooses another object does, dropping the
// levels of the first or keeping them), or from a handler of the deactivation
// of the widget it replaces, or of the activation. Whatever the road, the
// activations and deactivations alternate, the widget held is the active one
// and it shows the last pick, which is also the buffered path.
TEST_F(LiveLevelSelectionTest, APickDuringAnotherPicksWorkIsShownAfterItAndActivationsAlternate) {
  struct Case {
    const char* what;
    bool pickedBefore;  // Bracket shown already when Bracket is picked again
    std::function<void(LiveLevelTestCmd&, std::function<void()>)> arm;
    Lines heard;    // from the pick of Bracket
    Lines journal;  // the same
  };
  const Case cases[] = {
      {"a filter that drops the levels",
       false,
       [](LiveLevelTestCmd& c, const std::function<void()>& pick) {
         c.duringParse = [pick] {
           pick();
           return false;
         };
       },
       {"activated"},
       {"buffer 2 elements", "buffer 2 elements", "build 0 levels", "destroy", "build 2 levels", "activate"}},
      {"a filter that keeps every level",
       false,
       [](LiveLevelTestCmd& c, const std::function<void()>& pick) {
         c.duringParse = [pick] {
           pick();
           return true;
         };
       },
       {"activated"},
       {"buffer 2 elements", "buffer 2 elements", "build 2 levels", "destroy", "build 2 levels", "activate"}},
      {"the deactivation of the widget replaced",
       true,
       [](LiveLevelTestCmd& c, const std::function<void()>& pick) { c.onDeactivation = pick; },
       {"deactivated", "activated"},
       {"buffer 2 elements", "deactivate", "buffer 2 elements", "destroy", "build 2 levels", "destroy",
        "build 2 levels", "activate"}},
      {"the activation",
       false,
       [](LiveLevelTestCmd& c, const std::function<void()>& pick) { c.onActivation = pick; },
       {"activated", "deactivated", "activated"},
       {"buffer 2 elements", "build 2 levels", "activate", "buffer 2 elements", "deactivate", "destroy",
        "build 2 levels", "activate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cmd.Reset(new LiveLevelTestCmd);
    if (c.pickedBefore) Pick("Bracket");
    ASSERT_EQ(Driver::IsActive(cmd.Get()), c.pickedBefore);
    cmd->heard.clear();
    Driver::ClearJournal(cmd.Get());
    c.arm(*cmd.Get(), [this] { Pick("Pad"); });
    Pick("Bracket");
    EXPECT_EQ(cmd->heard, c.heard);
    EXPECT_EQ(Driver::Journal(cmd.Get()), c.journal);
    EXPECT_TRUE(Driver::IsActive(cmd.Get()));
    EXPECT_EQ(Driver::BufferedPath(cmd.Get()), "Root/Pad");
    const std::vector<ZelHostLevelEntry> entries = Driver::Entries(cmd.Get());
    EXPECT_EQ(entries.size(), 2u);
    if (!entries.empty()) {
      EXPECT_EQ(entries[0].path, "Root/Pad");
    }
    // The widget shown is the one deactivated, once.
    EXPECT_TRUE(Driver::Deactivate(cmd.Get()));
    EXPECT_EQ(cmd->heard.back(), "deactivated");
    EXPECT_FALSE(Driver::Deactivate(cmd.Get()));
  }
}

// A derived command may build the widget itself while one is active: the
// one replaced is deactivated first.
TEST_F(LiveLevelSelectionTest, BuildingTheWidgetAgainDeactivatesTheActiveOneFirst) {
  Pick("Bracket");
  ZelBaseUnknown_WR first(cmd->GetWidget());
  cmd->BuildWidget();
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(cmd->heard, (Lines{"activated", "deactivated"}));
  EXPECT_TRUE(Driver::HasWidget(cmd.Get()));
  EXPECT_FALSE(Driver::IsActive(cmd.Get()));
  // A pick from its parse is shown once the build is done.
  cmd->duringParse = [this] {
    Pick("Pad");
    return true;
  };
  cmd->BuildWidget();
  EXPECT_EQ(cmd->heard, (Lines{"activated", "deactivated", "activated"}));
  EXPECT_TRUE(Driver::IsActive(cmd.Get()));
  EXPECT_EQ(Driver::Entries(cmd.Get())[0].path, "Root/Pad");
}

TEST_F(LiveLevelSelectionTest, ACommandOutlivingItsEditorWatchesNothing) {
  ZelHostEditor::Close();
  cmd.Reset();                      // its CSO is gone: nothing to unsubscribe from
  cmd.Reset(new LiveLevelTestCmd);  // made without an editor
  EXPECT_FALSE(Driver::HasWidget(cmd.Get()));
}

// The PSO as text, its paths in the order they were added.
std::string PsoText() {
  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  std::string text;
  for (int i = 0; i < pso->GetSize(); ++i)
    text += (i ? ", " : "") + ZelHostEditor::ElementText(ZelSysDynamicCast(ZelPathElement, pso->GetElement(i)));
  return "{" + text + "}";
}

// While the mouse is over an entry, the view shows what a click would select:
// the entry's path is in the PSO, and goes when the mouse leaves the entry or
// the list ends, whichever way.
TEST_F(LiveLevelSelectionTest, TheEntryUnderTheMouseIsPreHighlightedUntilTheMouseLeavesOrTheListEnds) {
  struct Case {
    const char* what;
    std::function<void()> end;
    const char* psoAfter;
  } cases[] = {
      {"the mouse leaves the entries", [this] { EXPECT_TRUE(Driver::Leave(cmd.Get())); }, "{}"},
      {"a click selects the entry", [this] { EXPECT_TRUE(Driver::Click(cmd.Get(), 2)); }, "{}"},
      {"the user dismisses the list", [this] { EXPECT_TRUE(Driver::Deactivate(cmd.Get())); }, "{}"},
      {"the widget is destroyed", [this] { cmd->DestroyWidget(); }, "{}"},
      {"a new pick", [this] { Pick("Pad"); }, "{}"},
      {"the command goes", [this] { cmd.Reset(); }, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!cmd) cmd.Reset(new LiveLevelTestCmd);
    Pick("Bracket");
    EXPECT_EQ(PsoText(), "{}");
    EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
    EXPECT_EQ(PsoText(), "{Root/Bracket}");
    EXPECT_TRUE(Driver::Hover(cmd.Get(), 2));  // onto another entry: only its path
    EXPECT_EQ(PsoText(), "{Root}");
    EXPECT_TRUE(Driver::Hover(cmd.Get(), 2));  // the same again: nothing changes
    EXPECT_EQ(PsoText(), "{Root}");
    c.end();
    EXPECT_EQ(PsoText(), c.psoAfter);
  }
  EXPECT_FALSE(Driver::Leave(cmd.Get()));  // no entry under the mouse
}

// What others put into the PSO is theirs: the list takes out only the path it
// added, and a handler of the preselection that ends the list leaves nothing.
TEST_F(LiveLevelSelectionTest, PreHighlightLeavesWhatOthersPutIntoThePsoAndWhatAHandlerEnded) {
  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  ZelOmxSR<ZelPathElement> flagged(scene.MakePathElement("Pad"));
  pso->AddElement(flagged.Get(), 1);  // a flag's pre-highlight, say
  Pick("Bracket");
  EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
  EXPECT_EQ(PsoText(), "{Root/Pad, Root/Bracket}");
  EXPECT_TRUE(Driver::Leave(cmd.Get()));
  EXPECT_EQ(PsoText(), "{Root/Pad}");
  EXPECT_FALSE(Driver::Leave(cmd.Get()));
  // A handler heard before the command's own pre-highlight dismisses the list:
  // the entry is under the mouse of no shown list, nothing is highlighted.
  cmd->onPreselection = [this] { Driver::Deactivate(cmd.Get()); };
  EXPECT_TRUE(Driver::Hover(cmd.Get(), 2));
  EXPECT_EQ(PsoText(), "{Root/Pad}");
  pso->Empty(1);
}

// Runs its deed once, at the first change of the set it listens to.
class SetChangeDeed : public ZelEventSubscriber {
 public:
  SetChangeDeed(ZelSO* set, std::function<void()> deed) : _deed(std::move(deed)) {
    AddCallback(set, ZelSO::CHANGED(), &SetChangeDeed::OnChanged, nullptr);
  }

 protected:
  ~SetChangeDeed() override = default;

 private:
  void OnChanged(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    if (auto deed = std::move(_deed)) deed();
    _deed = nullptr;
  }
  std::function<void()> _deed;
};

// A handler of the PSO's change that the end of a hover publishes, as the
// list is taken down, may pick again: the new list is shown once the old
// one's deactivation is said, so that the two alternate.
TEST_F(LiveLevelSelectionTest, APickHeardWhileTheListIsTakenDownIsShownAfterItsDeactivation) {
  struct Case {
    const char* what;
    std::function<void()> end;
    Lines heard;
  } cases[] = {
      {"the user dismisses the list",
       [this] { EXPECT_TRUE(Driver::Deactivate(cmd.Get())); },
       {"activated", "preselect 1 Root/Bracket", "deactivated", "activated"}},
      {"a click selects the entry",
       [this] { EXPECT_TRUE(Driver::Click(cmd.Get(), 1)); },
       {"activated", "preselect 1 Root/Bracket", "select 1 Root/Bracket", "deactivated", "activated"}},
  };
  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cmd.Reset(new LiveLevelTestCmd);
    Pick("Bracket");
    EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
    ZelOmxSR<SetChangeDeed> deed(new SetChangeDeed(pso, [this] { Pick("Pad"); }));
    c.end();
    EXPECT_EQ(cmd->heard, c.heard);
    EXPECT_TRUE(Driver::IsActive(cmd.Get()));
    EXPECT_EQ(Driver::Entries(cmd.Get())[0].path, "Root/Pad");
    EXPECT_EQ(PsoText(), "{}");
  }
}

// A handler of the PSO's change that the pre-highlight publishes may end the
// hover before the command hears back from the set: the path it just added
// goes again, and the list's next pre-highlight is its own.
TEST_F(LiveLevelSelectionTest, AHoverEndedByAHandlerOfItsOwnPreHighlightLeavesThePsoEmpty) {
  struct Case {
    const char* what;
    std::function<void()> deed;
  } cases[] = {
      {"a new pick", [this] { Pick("Pad"); }},
      {"the user dismisses the list", [this] { Driver::Deactivate(cmd.Get()); }},
      {"the mouse leaves the entries", [this] { Driver::Leave(cmd.Get()); }},
      {"the widget is destroyed", [this] { cmd->DestroyWidget(); }},
  };
  ZelPSO* pso = ZelFrmEditor::GetCurrentEditor()->GetPSO();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pick("Bracket");
    ZelOmxSR<SetChangeDeed> deed(new SetChangeDeed(pso, c.deed));
    EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
    EXPECT_EQ(PsoText(), "{}");
    deed.Reset();
    // The command holds no stale pre-highlight: a hover of the list shown
    // now is its own, and the leave takes it out.
    if (Driver::IsActive(cmd.Get())) {
      EXPECT_TRUE(Driver::Hover(cmd.Get(), 1));
      EXPECT_EQ(PsoText(), "{" + Driver::Entries(cmd.Get())[0].path + "}");
      EXPECT_TRUE(Driver::Leave(cmd.Get()));
    }
    EXPECT_EQ(PsoText(), "{}");
  }
}

}  // namespace
