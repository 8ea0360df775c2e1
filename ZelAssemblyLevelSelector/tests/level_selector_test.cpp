// The level selector on the host's live level selection command: its
// settings, its events, the balloons and the compass.
#include <functional>
#include <optional>
#include <utility>

#include "ZelAsmLevelSelectorBalloonManager.h"
#include "level_selector_fixture.h"

// A filter object; the selector keeps it weakly.
class LevelSelectorTestFilter : public ZelBaseUnknown {
  ZelDeclareClass(LevelSelectorTestFilter);

 public:
  // Only the address of this method is used here, as the filter method handed to SetFilter; no
  // test relies on its answer.
  unsigned char Keep(ZelPathElement*) { return 1; }

 protected:
  ~LevelSelectorTestFilter() override = default;
};
ZelImplementClassFW(LevelSelectorTestFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

using Lines = std::vector<std::string>;
using Driver = ZelHostLiveLevelSelection;

// The order matters: the tests compare the whole journal with this list, so a setter that is
// moved, repeated or left out makes them fail.
const Lines kResetCalls{"SetModifierTriggeringState 1", "SetAfterwardLevelModificationState 1",
                        "SetLongModifierPressState 1", "SetMouseWheelActivationState 1", "RemoveBufferedPath"};

// The journal is read first as a whole and then by its growth: one entry more for a changed
// setting, none for an unchanged one.
TEST_F(LevelSelectorTest, AFreshSelectorSetsTheHostOnceEachInOrderThenRemovesTheBufferedPath) {
  EXPECT_EQ(Driver::Journal(selector.Get()), kResetCalls);
  EXPECT_EQ(selector->GetModifierTriggeringState(), 1);
  EXPECT_EQ(selector->GetLevelTypes().Size(), 0);
  EXPECT_EQ(selector->GetFilterMethod(), nullptr);

  selector->SetModifierTriggeringState(1);  // no change: the host is not called
  EXPECT_EQ(Driver::Journal(selector.Get()).size(), kResetCalls.size());
  selector->SetModifierTriggeringState(0);
  EXPECT_EQ(Driver::Journal(selector.Get()).back(), "SetModifierTriggeringState 0");
  EXPECT_EQ(Driver::Journal(selector.Get()).size(), kResetCalls.size() + 1);
  EXPECT_EQ(selector->GetModifierTriggeringState(), 0);
}

TEST_F(LevelSelectorTest, ResetForgetsTypesAndFilterAndSetsTheHostAgain) {
  ZelOmxSR<LevelSelectorTestFilter> filter(new LevelSelectorTestFilter);
  // The member pointer is converted to the selector's own method type, the form in which
  // GetFilterMethod gives it back for the comparison below.
  const auto method = static_cast<ZelAsmLevelSelector_l::FilterMethod>(&LevelSelectorTestFilter::Keep);
  selector->AddLevelType("ZelIPLMNavOccurrence");
  selector->AddLevelType("ZelIPLMNavRepOccurrence");
  EXPECT_EQ(selector->GetLevelTypes().Size(), 2);
  // The list counts from 1, so index 2 is the last of the two types.
  EXPECT_EQ(selector->GetLevelTypes()[2], ZelString("ZelIPLMNavRepOccurrence"));
  selector->SetFilter(filter.Get(), method);
  EXPECT_EQ(ZelHostRefCount(filter.Get()), 1u);  // held weakly
  {
    // The smart pointer takes over the reference that comes with the returned object, and the
    // block gives it back before the filter is replaced.
    ZelOmxSR<ZelBaseUnknown> object(selector->GetFilterObject());
    EXPECT_EQ(object.Get(), filter.Get());
  }
  // A null object keeps the method.
  selector->SetFilter(nullptr, method);
  EXPECT_EQ(selector->GetFilterObject(), nullptr);
  EXPECT_EQ(selector->GetFilterMethod(), method);

  // Only this setting is moved off its default. The journal after the reset must still show all
  // five calls, so a reset sends every setting to the host, changed or not.
  selector->SetModifierTriggeringState(0);
  // Without this the calls of the construction and of the setter above would stand before those of
  // the reset.
  ZelHostLiveLevelSelection::ClearJournal(selector.Get());
  selector->ResetSettings();
  EXPECT_EQ(Driver::Journal(selector.Get()), kResetCalls);
  EXPECT_EQ(selector->GetLevelTypes().Size(), 0);
  EXPECT_EQ(selector->GetFilterMethod(), nullptr);
  // The list is already empty here; removing again has to be harmless.
  selector->RemoveAllLevelTypes();
}

TEST_F(LevelSelectorTest, ThePickedPathsLevelsAreTheWidgetsEntries) {
  Pick();
  const std::vector<ZelHostLevelEntry> entries = Driver::Entries(selector.Get());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].path, "Root/Sub/Bracket");
  EXPECT_EQ(entries[1].path, "Root/Sub");
  EXPECT_EQ(entries[2].path, "Root");
  EXPECT_EQ(entries[0].text, "ZelHostScenePart");  // no alias: the class name
  EXPECT_EQ(entries[0].icon, nullptr);
  EXPECT_EQ(entries[0].red, 140);  // an occurrence's colour
  scene.SetAlias("Sub", "Sub-assembly A");
  Pick("Sub");
  EXPECT_EQ(Driver::Entries(selector.Get())[0].text, "Sub-assembly A");
}

TEST_F(LevelSelectorTest, HoverAndClickPublishTheLevelAndItsPathOnTheSameNotifications) {
  Pick();
  ASSERT_TRUE(Driver::IsActive(selector.Get()));
  EXPECT_TRUE(Driver::Hover(selector.Get(), 2));
  EXPECT_TRUE(Driver::Hover(selector.Get(), 1));
  // No hover on level 3 comes first, so the click has to publish the preselection of that level
  // itself, then the selection, then the deactivation.
  EXPECT_TRUE(Driver::Click(selector.Get(), 3));
  EXPECT_EQ(listener->lines, (Lines{"ACTIVATED", "PRESELECTION 2 Root/Sub", "PRESELECTION 1 Root/Sub/Bracket",
                                    "PRESELECTION 3 Root", "SELECTION 3 Root", "DEACTIVATED"}));
  // Two preselections carry the same notification object.
  EXPECT_EQ(listener->notifications[1], listener->notifications[2]);
  // The notifications run parallel to the lines: index 1 is the first preselection and index 4 the
  // selection, which needs an object of its own kind.
  EXPECT_NE(listener->notifications[1], listener->notifications[4]);
}

TEST_F(LevelSelectorTest, AWidgetNotificationOfAnotherKindPublishesNothing) {
  Pick();
  // A plain notification stands for the wrong kind, and the call with null below for none at all.
  // Both handlers must return without publishing, which leaves only the line from the pick.
  ZelOmxSR<ZelNotification> foreign(new ZelNotification);
  selector->OnLevelPreselection(nullptr, nullptr, foreign.Get(), nullptr, 0);
  selector->OnWidgetSelection(nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(listener->lines, Lines{"ACTIVATED"});
}

TEST_F(LevelSelectorTest, TheActiveWidgetForbidsBalloonsAndItsDeactivationAllowsThem) {
  ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
  // The balloon is shown before the pick, so the 0 read afterwards proves that activation hides it
  // and not merely that it never appeared.
  balloon->SetVisibleFlag(1);
  Pick();
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);  // forbidden
  EXPECT_TRUE(Driver::Deactivate(selector.Get()));
  // The request made while balloons were forbidden was refused, so the flag is set again to see
  // that it now takes effect.
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);
  EXPECT_EQ(listener->lines, (Lines{"ACTIVATED", "DEACTIVATED"}));
}

TEST_F(LevelSelectorTest, DestroyingAnActiveSelectorAllowsBalloonsAndLeavesTheManagerAlive) {
  ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
  ZelAsmBalloonManager* manager = Manager();
  // Counted after the selector was made but before the pick. The same count at the end means that
  // whatever the activation took on the manager was given back, and no more.
  const ULONG references = ZelHostRefCount(manager);
  Pick();
  listener->Forget();
  selector.Reset();  // never deactivated
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);
  EXPECT_EQ(Manager(), manager);
  EXPECT_EQ(ZelHostRefCount(manager), references);  // only what it took was released
}

TEST_F(LevelSelectorTest, ASelectorThatGoesLeavesAnotherSelectorsBalloonsForbidden) {
  ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
  // This second selector never forbids balloons itself. If its destruction allowed them without
  // checking that, the flag set below would become 1 under the active widget.
  ZelOmxSR<ZelAsmLevelSelector_l> idle(new ZelAsmLevelSelector_l);
  idle->SetModifierTriggeringState(0);  // hears the pick but shows nothing
  Pick();
  ASSERT_TRUE(Driver::IsActive(selector.Get()));
  ASSERT_FALSE(Driver::HasWidget(idle.Get()));
  idle.Reset();
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);  // the active widget still forbids them
}

// While it lives, the selectors find no balloon manager.
class NoBalloonManager {
 public:
  NoBalloonManager() : _before(ZelAsmLevelSelectorBalloonManager::ReplaceLookup(&None)) {}
  ~NoBalloonManager() { ZelAsmLevelSelectorBalloonManager::ReplaceLookup(_before); }
  NoBalloonManager(const NoBalloonManager&) = delete;
  NoBalloonManager& operator=(const NoBalloonManager&) = delete;

 private:
  static ZelAsmBalloonManager* None() { return nullptr; }
  ZelAsmLevelSelectorBalloonManager::Lookup _before;
};

TEST_F(LevelSelectorTest, EachActivationDeactivationAndDestructionReportsAMissingManagerAndOnlyTheForbidderAllows) {
  enum Kind { Activate, OthersForbid, Deactivate, Destroy };
  struct Step {
    Kind kind;
    bool manager;         // the selector finds the manager
    std::size_t reports;  // made so far in the row
    int shown;            // a balloon asked to show afterwards is shown
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"none ever", {{Activate, false, 1, 1}, {Deactivate, false, 2, 1}, {Destroy, false, 3, 1}}},
      {"never active, none at the end", {{Destroy, false, 1, 1}}},
      {"none at activation, destroyed while active", {{Activate, false, 1, 1}, {Destroy, false, 2, 1}}},
      // Found later, the manager is still not this selector's to allow.
      {"none at activation, others forbid",
       {{Activate, false, 1, 1}, {OthersForbid, true, 1, 0}, {Deactivate, true, 1, 0}, {Destroy, true, 1, 0}}},
      // What it forbade it allows at its destruction when it could not before.
      {"forbidden, none at deactivation", {{Activate, true, 0, 0}, {Deactivate, false, 1, 0}, {Destroy, true, 1, 1}}},
      {"forbidden, none at destruction", {{Activate, true, 0, 0}, {Destroy, false, 1, 0}}},
  };
  listener->Forget();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!selector) selector.Reset(new ZelAsmLevelSelector_l);
    ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
    ZelHostReportWatch reports;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(static_cast<int>(step.kind));
      {
        std::optional<NoBalloonManager> none;
        if (!step.manager) none.emplace();
        switch (step.kind) {
          case Activate:
            Pick();
            EXPECT_EQ(selector->IsActive(), 1);
            break;
          case OthersForbid:
            Manager()->EnableBalloons(0);
            break;
          case Deactivate:
            EXPECT_TRUE(Driver::Deactivate(selector.Get()));
            break;
          case Destroy:
            selector.Reset();
            break;
        }
      }
      EXPECT_EQ(reports.Reports(), step.reports);
      balloon->SetVisibleFlag(1);
      EXPECT_EQ(balloon->GetVisibleFlag(), step.shown);
    }
    Manager()->EnableBalloons(1);
  }
}

TEST_F(LevelSelectorTest, ACompassInteractionRemovesTheWidgetAndDeactivatesOnce) {
  ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
  for (ZelHostCompass::Interaction interaction : {ZelHostCompass::Manipulation, ZelHostCompass::Move}) {
    // Each round is compared with exactly two lines, so those of the round before must go first.
    listener->lines.clear();
    Pick();
    ASSERT_TRUE(ZelHostCompass::Begin(interaction));
    // The widget is already gone when the interaction begins. The drag and the end that follow
    // must add no second DEACTIVATED.
    EXPECT_FALSE(Driver::HasWidget(selector.Get()));
    EXPECT_TRUE(ZelHostCompass::Drag());
    EXPECT_TRUE(ZelHostCompass::End());
    EXPECT_EQ(listener->lines, (Lines{"ACTIVATED", "DEACTIVATED"}));
    balloon->SetVisibleFlag(1);
    EXPECT_EQ(balloon->GetVisibleFlag(), 1);
  }
  // Without a widget the compass changes nothing.
  listener->lines.clear();
  ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));
  EXPECT_TRUE(ZelHostCompass::End());
  EXPECT_TRUE(listener->lines.empty());
}

// Runs its deed once, at the first event it listens to.
class EventDeed : public ZelEventSubscriber {
 public:
  EventDeed(ZelEventSubscriber* publisher, ZelCallbackEvent event, std::function<void()> deed)
      : _deed(std::move(deed)) {
    AddCallback(publisher, event, &EventDeed::OnEvent, nullptr);
  }

 protected:
  ~EventDeed() override = default;

 private:
  void OnEvent(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    if (auto deed = std::move(_deed)) deed();
    _deed = nullptr;
  }
  std::function<void()> _deed;
};

// The list a compass interaction takes down may set off a new one (a pick
// from a handler of the pre-selection its going clears, or of its
// deactivation): the old list's deactivation is said first, once, and the
// new list stays shown and active.
TEST_F(LevelSelectorTest, AListShownWhileTheCompassTakesTheOldOneDownComesAfterItsDeactivation) {
  struct Case {
    const char* what;
    ZelEventSubscriber* publisher;
    ZelCallbackEvent event;
  } cases[] = {
      {"the pre-selection cleared", ZelFrmEditor::GetCurrentEditor()->GetPSO(), ZelSO::CHANGED()},
      {"the deactivation", selector.Get(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pick();
    ASSERT_TRUE(Driver::Hover(selector.Get(), 1));
    listener->lines.clear();
    ZelOmxSR<EventDeed> deed(new EventDeed(c.publisher, c.event, [this] { Pick("Sub"); }));
    ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));
    EXPECT_EQ(listener->lines, (Lines{"DEACTIVATED", "ACTIVATED"}));
    EXPECT_TRUE(Driver::IsActive(selector.Get()));
    EXPECT_NE(selector->IsActive(), 0);
    EXPECT_EQ(Driver::Entries(selector.Get())[0].path, "Root/Sub");
    EXPECT_TRUE(ZelHostCompass::End());
    deed.Reset();
    EXPECT_TRUE(Driver::Deactivate(selector.Get()));
    EXPECT_EQ(selector->IsActive(), 0);
  }
}

TEST_F(LevelSelectorTest, ASelectorOutlivingItsEditorGoesCleanlyAndTheNextEditorsCompassIsUntouched) {
  // Two selectors now outlive the editor: this one is released while no editor is open, the
  // fixture's own while the next editor exists.
  ZelOmxSR<ZelAsmLevelSelector_l> other(new ZelAsmLevelSelector_l);
  ZelHostEditor::Close();  // the selectors still hold the compass
  other.Reset();
  ZelHostEditor::Open();
  ASSERT_TRUE(ZelHostCompass::Begin(ZelHostCompass::Manipulation));  // the new editor's compass
  EXPECT_TRUE(ZelHostCompass::End());
}

TEST_F(LevelSelectorTest, WithoutAnEditorTheSelectorReportsAndWorksWithoutCompass) {
  ZelHostEditor::Close();
  // The watch starts after the editor is closed and before the selector is made, so the single
  // report counted is that of the construction.
  ZelHostReportWatch reports;
  ZelOmxSR<ZelAsmLevelSelector_l> lonely(new ZelAsmLevelSelector_l);
  EXPECT_EQ(reports.Reports(), 1u);
  EXPECT_EQ(Driver::Journal(lonely.Get()), kResetCalls);
}

}  // namespace

// What a subscriber of the selector does during the dispatch of the
// selection: drops the last reference on the selector, destroys the other
// subscriber, or subscribes a new one.
class LevelSelectorReentrantListener : public ZelEventSubscriber {
  ZelDeclareClass(LevelSelectorReentrantListener);

 public:
  enum Act { DropSelector, DestroyOther, SubscribeNew };
  // The smart pointers are taken by reference, not copied: a reset inside the callback empties the
  // test's own variables, and this listener adds no reference that would keep the selector alive.
  LevelSelectorReentrantListener(Act act, ZelOmxSR<ZelAsmLevelSelector_l>& selector,
                                 ZelOmxSR<LevelSelectorTestListener>& other)
      : _act(act), _selector(selector), _other(other) {
    AddCallback(selector.Get(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                &LevelSelectorReentrantListener::OnSelection, nullptr);
  }
  int calls = 0;
  // Holds the listener made during the dispatch, which would otherwise have no owner once the
  // callback returns.
  ZelOmxSR<LevelSelectorTestListener> added;

 protected:
  ~LevelSelectorReentrantListener() override = default;

 private:
  void OnSelection(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    // Counted before anything is dropped, so the test can see that the callback ran exactly once
    // in each case.
    ++calls;
    if (_act == DropSelector) {
      _other->Forget();
      _selector.Reset();
    } else if (_act == DestroyOther) {
      _other.Reset();  // its callbacks stay registered: a weak subscriber that goes
    } else if (!added) {
      // The check on added lets at most one new listener be made, even if another selection is
      // heard.
      added.Reset(new LevelSelectorTestListener(_selector.Get()));
    }
  }
  Act _act;
  ZelOmxSR<ZelAsmLevelSelector_l>& _selector;
  ZelOmxSR<LevelSelectorTestListener>& _other;
};
ZelImplementClassFW(LevelSelectorReentrantListener, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

TEST_F(LevelSelectorTest, ASubscriberMayDropTheSelectorDestroyAnotherOrSubscribeDuringTheSelection) {
  using L = LevelSelectorReentrantListener;
  for (L::Act act : {L::DropSelector, L::DestroyOther, L::SubscribeNew}) {
    SCOPED_TRACE(static_cast<int>(act));
    // The first round uses the fixture's selector and listener. Every round ends by resetting
    // both, so later rounds make their own pair, the selector first because the listener
    // subscribes to it.
    if (!selector) {
      selector.Reset(new ZelAsmLevelSelector_l);
      listener.Reset(new LevelSelectorTestListener(selector.Get()));
    }
    ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
    ZelOmxSR<L> reentrant(new L(act, selector, listener));
    Pick();
    ASSERT_TRUE(Driver::IsActive(selector.Get()));
    // The driver's call keeps the selector alive to its end, as the host's
    // dispatch of the user's click does.
    EXPECT_TRUE(Driver::Click(selector.Get(), 1));
    EXPECT_EQ(reentrant->calls, 1);
    if (act == L::DropSelector) {
      EXPECT_FALSE(selector);  // gone with the call, leaving nothing behind
      balloon->SetVisibleFlag(1);
      EXPECT_EQ(balloon->GetVisibleFlag(), 1);
    } else if (act == L::DestroyOther) {
      EXPECT_FALSE(listener);
    } else {
      // Subscribed during the dispatch: heard from the next event on.
      ASSERT_TRUE(reentrant->added);
      // The first listener hears all four events. The one added during the selection misses that
      // selection and hears only the deactivation that follows it in the same click.
      EXPECT_EQ(listener->lines,
                (Lines{"ACTIVATED", "PRESELECTION 1 Root/Sub/Bracket", "SELECTION 1 Root/Sub/Bracket", "DEACTIVATED"}));
      EXPECT_EQ(reentrant->added->lines, Lines{"DEACTIVATED"});
      reentrant->added->Forget();
    }
    // The reentrant listener goes first because it refers to the two variables reset after it.
    // Resetting one that its own action already emptied does nothing.
    reentrant.Reset();
    selector.Reset();
    listener.Reset();
  }
}

}  // namespace
