// An owner may release its level selector, or an agent of it, from any event
// that one of their public calls raises (the four events of the selector,
// its filter, an agent's valuation): the call finishes on an object that is
// still whole, the object goes when the call returns, and nothing of it is
// called later.
#include <utility>

#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelIAsmLevelSelector.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "level_selector_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Driver = ZelHostLiveLevelSelection;

// The selector's owner: hears its four events and is its filter, one line
// each ("ACTIVATED", "PRESELECTION", "Filter"...). Armed, it releases the
// selector (its one reference) at the first.
class SelectorOwner : public ZelEventSubscriber {
 public:
  explicit SelectorOwner(ZelAsmLevelSelector_l* watched) : selector(watched) {
    for (ZelCallbackEvent event : {ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_ACTIVATED(),
                                   ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_DEACTIVATED()})
      AddCallback(watched, event, &SelectorOwner::OnEvent, nullptr);
  }
  unsigned char Filter(ZelPathElement*) {
    Heard("Filter");
    return 1;
  }

  ZelAsmLevelSelector_l* selector;  // the owner's one reference; null once released
  bool armed = false;
  Lines lines;

 protected:
  ~SelectorOwner() override = default;

 private:
  void OnEvent(ZelCallbackEvent event, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    // "ZelAsmLevelSelector_lASM_LEVEL_SELECTOR_LEVEL_SELECTIONEvt" is written "SELECTION".
    std::string name(event);
    name = name.substr(name.rfind('_') + 1);
    Heard(name.substr(0, name.size() - 3));
  }
  void Heard(const std::string& line) {
    lines.push_back(line);
    if (std::exchange(armed, false)) std::exchange(selector, nullptr)->Release();
  }
};

struct SelectorCall {
  const char* name;
  bool active;  // whether the selector's list is shown when the call is made
  void (*call)(ZelAsmLevelSelector_l*);
  Lines raised;  // what the call raises; the owner releases its selector at the first
};

std::string CallName(const ::testing::TestParamInfo<SelectorCall>& info) { return info.param.name; }
void PrintTo(const SelectorCall& row, std::ostream* out) { *out << row.name; }

// The interface on the selector, without a reference of the call's own: the
// owner's is the only one.
ZelIAsmLevelSelector* Itf(ZelAsmLevelSelector_l* selector) {
  ZelIAsmLevelSelector_var itf(selector);
  return itf;
}

ZelCSO* TheCSO() { return ZelFrmEditor::GetCurrentEditor()->GetCSO(); }
ZelHostScene* theScene = nullptr;  // the fixture's, for the calls that pick

void PickBracket() {
  ZelOmxSR<ZelPathElement> path(theScene->MakePathElement("Bracket"));
  TheCSO()->Empty(1);
  TheCSO()->AddElement(path.Get(), 1);
}

template <class Agent>
void Drop(Agent* agent) {
  if (agent) agent->Release();
}

const SelectorCall kCalls[] = {
    // ---- the selector's own
    {"AddLevelType", true, [](ZelAsmLevelSelector_l* s) { s->AddLevelType("ZelIPLMNavOccurrence"); }, {}},
    {"RemoveAllLevelTypes", true, [](ZelAsmLevelSelector_l* s) { s->RemoveAllLevelTypes(); }, {}},
    {"GetLevelTypes", true, [](ZelAsmLevelSelector_l* s) { s->GetLevelTypes(); }, {}},
    {"SetFilter", true, [](ZelAsmLevelSelector_l* s) { s->SetFilter(nullptr, nullptr); }, {}},
    {"GetFilterMethod", true, [](ZelAsmLevelSelector_l* s) { s->GetFilterMethod(); }, {}},
    {"GetFilterObject", true, [](ZelAsmLevelSelector_l* s) { Drop(s->GetFilterObject()); }, {}},
    {"SetModifierTriggeringState", true, [](ZelAsmLevelSelector_l* s) { s->SetModifierTriggeringState(0); }, {}},
    {"GetModifierTriggeringState", true, [](ZelAsmLevelSelector_l* s) { s->GetModifierTriggeringState(); }, {}},
    {"ResetSettings", true, [](ZelAsmLevelSelector_l* s) { s->ResetSettings(); }, {}},
    {"IsActive", true, [](ZelAsmLevelSelector_l* s) { s->IsActive(); }, {}},
    // The filter runs on each level: the owner goes at the first.
    {"ParsePickPathElementRGB",
     false,
     [](ZelAsmLevelSelector_l* s) {
       ZelOmxSR<ZelPathElement> picked(theScene->MakePathElement("Bracket"));
       ZelRawCollPV paths, icons;
       ZelListValZelUnicodeString texts;
       ZelListValInt colours;
       s->ParsePickPathElementRGB(picked.Get(), paths, texts, icons, colours);
       for (int i = 1; i <= paths.Size(); ++i) Drop(static_cast<ZelPathElement*>(paths[i]));
       for (int i = 1; i <= icons.Size(); ++i) Drop(static_cast<ZelBaseUnknown*>(icons[i]));
     },
     {"Filter", "Filter", "Filter"}},
    // The widget's calls, as the user makes them.
    {"OnActivation", false, [](ZelAsmLevelSelector_l*) { PickBracket(); }, {"Filter", "Filter", "Filter", "ACTIVATED"}},
    {"OnLevelPreselection", true, [](ZelAsmLevelSelector_l* s) { Driver::Hover(s, 2); }, {"PRESELECTION"}},
    {"OnWidgetSelection",
     true,
     [](ZelAsmLevelSelector_l* s) { Driver::Click(s, 1); },
     {"PRESELECTION", "SELECTION", "DEACTIVATED"}},
    {"OnDeactivation", true, [](ZelAsmLevelSelector_l* s) { Driver::Deactivate(s); }, {"DEACTIVATED"}},

    // ---- through its interface
    {"ItfCreateLevelSelectorAgent",
     true,
     [](ZelAsmLevelSelector_l* s) {
       ZelAsmLevelSelectorAgent* agent = nullptr;
       Itf(s)->CreateLevelSelectorAgent(agent);
       Drop(agent);
     },
     {}},
    {"ItfCreateActivationAgent",
     true,
     [](ZelAsmLevelSelector_l* s) {
       ZelAsmLevelSelectorActivationAgent* agent = nullptr;
       Itf(s)->CreateActivationAgent(agent);
       Drop(agent);
     },
     {}},
    {"ItfCreatePathElementAgent",
     true,
     [](ZelAsmLevelSelector_l* s) {
       ZelPathElementAgentForLevelSelector* agent = nullptr;
       Itf(s)->CreatePathElementAgent(agent);
       Drop(agent);
     },
     {}},
    {"ItfSetModifierTriggeringState",
     true,
     [](ZelAsmLevelSelector_l* s) { Itf(s)->SetModifierTriggeringState(0); },
     {}},
    {"ItfGetModifierTriggeringState", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->GetModifierTriggeringState(); }, {}},
    {"ItfResetSettings", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->ResetSettings(); }, {}},
    {"ItfRemoveBufferedPath", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->RemoveBufferedPath(); }, {}},
    {"ItfSetFilter", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->SetFilter(nullptr, nullptr); }, {}},
    {"ItfAddLevelType", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->AddLevelType("ZelIPLMNavOccurrence"); }, {}},
    {"ItfRemoveAllLevelTypes", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->RemoveAllLevelTypes(); }, {}},
    {"ItfGetLevelPreselectionEvent", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->GetLevelPreselectionEvent(); }, {}},
    {"ItfGetLevelSelectionEvent", true, [](ZelAsmLevelSelector_l* s) { Itf(s)->GetLevelSelectionEvent(); }, {}},
};

class SelectorReleasedDuringItsCallTest : public LevelSelectorTest, public ::testing::WithParamInterface<SelectorCall> {
 protected:
  void SetUp() override {
    theScene = &scene;
    listener->Forget();
    listener.Reset();
    owner.Reset(new SelectorOwner(selector.Get()));
    selector->SetFilter(owner.Get(), static_cast<ZelAsmLevelSelector_l::FilterMethod>(&SelectorOwner::Filter));
    if (GetParam().active) Pick();
    ASSERT_EQ(Driver::IsActive(selector.Get()), GetParam().active);
    owner->selector = selector.Get();
    (void)selector.Detach();  // the owner's reference, from now on
  }
  void TearDown() override {
    if (owner->selector) std::exchange(owner->selector, nullptr)->Release();
    ZelHostApplication::ProcessPendingWork();
    theScene = nullptr;
  }
  ZelOmxSR<SelectorOwner> owner;
};

TEST_P(SelectorReleasedDuringItsCallTest, OwnerReleasingAtTheFirstEventCausesNoCrashNoLeakAndNoLaterCall) {
  const SelectorCall& row = GetParam();
  ZelBaseUnknown_WR weak(owner->selector);
  owner->lines.clear();
  owner->armed = true;

  row.call(owner->selector);
  ZelHostApplication::ProcessPendingWork();

  EXPECT_EQ(owner->lines, row.raised);
  if (row.raised.empty()) {
    EXPECT_TRUE(weak.IsAlive());
    owner->armed = false;
  } else {
    EXPECT_FALSE(weak.IsAlive());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, SelectorReleasedDuringItsCallTest, ::testing::ValuesIn(kCalls), CallName);

}  // namespace

namespace {

// The command that waits on an agent of the selector, as a client's would:
// it writes one line per valuation and, armed, releases the agent (its
// owner's one reference) at the first.
class AgentOwner : public ZelStateCommand {
 public:
  AgentOwner() : ZelStateCommand("Owner") {}
  ZelDialogAgent* agent = nullptr;  // the one reference; null once released
  bool armed = false;
  Lines lines;

 protected:
  ~AgentOwner() override = default;
  void TransitionAction(ZelDialogAgent* valued, int, int) override {
    lines.push_back(valued->GetName().ConvertToChar());
    if (std::exchange(armed, false)) std::exchange(agent, nullptr)->Release();
  }
};

enum class AgentKind { Level, Activation, Path };

struct AgentCall {
  const char* name;
  AgentKind kind;
  bool active;  // whether the selector's list is shown when the call is made
  void (*call)(ZelDialogAgent*, ZelAsmLevelSelector_l*);
  Lines raised;  // the valuations; the owner releases its agent at the first
};

std::string AgentCallName(const ::testing::TestParamInfo<AgentCall>& info) { return info.param.name; }
void PrintTo(const AgentCall& row, std::ostream* out) { *out << row.name; }

ZelAsmLevelSelectorAgent* AsLevel(ZelDialogAgent* a) { return static_cast<ZelAsmLevelSelectorAgent*>(a); }
ZelAsmLevelSelectorActivationAgent* AsActivation(ZelDialogAgent* a) {
  return static_cast<ZelAsmLevelSelectorActivationAgent*>(a);
}
ZelPathElementAgentForLevelSelector* AsPath(ZelDialogAgent* a) {
  return static_cast<ZelPathElementAgentForLevelSelector*>(a);
}

const AgentCall kAgentCalls[] = {
    // ---- the level agent: valued by the selector's two level events.
    {"LevelHasEvent",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsLevel(a)->HasEvent(ZelAsmLevelSelectorAgent::NoEvent); },
     {}},
    {"LevelGetPreselectedLevel",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsLevel(a)->GetPreselectedLevel(); },
     {}},
    {"LevelGetSelectedLevel",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsLevel(a)->GetSelectedLevel(); },
     {}},
    {"LevelGetPreselectedLevelPath",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) {
       ZelPathElement* path = nullptr;
       AsLevel(a)->GetPreselectedLevelPath(path);
       Drop(path);
     },
     {}},
    {"LevelGetSelectedLevelPath",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) {
       ZelPathElement* path = nullptr;
       AsLevel(a)->GetSelectedLevelPath(path);
       Drop(path);
     },
     {}},
    {"LevelGetReceivedEventCount",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsLevel(a)->GetReceivedEventCount(); },
     {}},
    {"LevelInitializeAcquisition",
     AgentKind::Level,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsLevel(a)->InitializeAcquisition(); },
     {}},
    // The user's hover and click, valuing the agent inside the selector's dispatch.
    {"LevelValuedByAPreselection",
     AgentKind::Level,
     true,
     [](ZelDialogAgent*, ZelAsmLevelSelector_l* s) { Driver::Hover(s, 2); },
     {"SelectorAgent0"}},
    {"LevelValuedByASelection",
     AgentKind::Level,
     true,
     [](ZelDialogAgent*, ZelAsmLevelSelector_l* s) { Driver::Click(s, 1); },
     {"SelectorAgent0"}},

    // ---- the activation agent
    {"ActivationHasEvent",
     AgentKind::Activation,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) {
       AsActivation(a)->HasEvent(ZelAsmLevelSelectorActivationAgent::Activation);
     },
     {}},
    {"ActivationGetReceivedEventCount",
     AgentKind::Activation,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsActivation(a)->GetReceivedEventCount(); },
     {}},
    {"ActivationInitializeAcquisition",
     AgentKind::Activation,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsActivation(a)->InitializeAcquisition(); },
     {}},
    {"ActivationValuedByAnActivation",
     AgentKind::Activation,
     false,
     [](ZelDialogAgent*, ZelAsmLevelSelector_l*) { PickBracket(); },
     {"Activation0"}},
    {"ActivationValuedByADeactivation",
     AgentKind::Activation,
     true,
     [](ZelDialogAgent*, ZelAsmLevelSelector_l* s) { Driver::Deactivate(s); },
     {"Activation0"}},

    // ---- the path element agent: its pick goes into the CSO, which opens
    // the selector's list while the agent is still in its call.
    {"PathProcessPath",
     AgentKind::Path,
     false,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) {
       ZelOmxSR<ZelPathElement> path(theScene->MakePathElement("Bracket"));
       AsPath(a)->ProcessPath(path.Get(), 0);
     },
     {}},
    {"PathProcessPathWhileActive",
     AgentKind::Path,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) {
       ZelOmxSR<ZelPathElement> path(theScene->MakePathElement("Bracket"));
       AsPath(a)->ProcessPath(path.Get(), 0);
     },
     {}},
    {"PathIsSelectorActive",
     AgentKind::Path,
     true,
     [](ZelDialogAgent* a, ZelAsmLevelSelector_l*) { AsPath(a)->IsSelectorActive(); },
     {}},
    {"PathValuedByASelection",
     AgentKind::Path,
     true,
     [](ZelDialogAgent*, ZelAsmLevelSelector_l* s) { Driver::Click(s, 1); },
     {"PathAgent"}},
};

class AgentReleasedDuringItsCallTest : public LevelSelectorTest, public ::testing::WithParamInterface<AgentCall> {
 protected:
  void SetUp() override {
    theScene = &scene;
    const AgentCall& row = GetParam();
    switch (row.kind) {
      case AgentKind::Level:
        owner->agent = new ZelAsmLevelSelectorAgent(selector.Get(), "SelectorAgent0");
        break;
      case AgentKind::Activation:
        owner->agent = new ZelAsmLevelSelectorActivationAgent(selector.Get(), "Activation0");
        break;
      case AgentKind::Path:
        owner->agent = new ZelPathElementAgentForLevelSelector(selector.Get(), "PathAgent");
        break;
    }
    const int state = owner->AddState("Choosing");
    owner->AddTransition(state, owner->agent, state);
    ZelHostDialog::Run(owner.Get());
    if (row.active) Pick();
    ASSERT_EQ(Driver::IsActive(selector.Get()), row.active);
  }
  void TearDown() override {
    ZelHostDialog::Stop(owner.Get());
    if (owner->agent) std::exchange(owner->agent, nullptr)->Release();
    ZelHostApplication::ProcessPendingWork();
    theScene = nullptr;
  }
  ZelOmxSR<AgentOwner> owner{new AgentOwner};
};

TEST_P(AgentReleasedDuringItsCallTest, OwnerReleasingAtTheFirstValuationCausesNoCrashNoLeakAndNoLaterCall) {
  const AgentCall& row = GetParam();
  ZelBaseUnknown_WR weak(owner->agent);
  owner->lines.clear();
  owner->armed = true;

  row.call(owner->agent, selector.Get());
  ZelHostApplication::ProcessPendingWork();

  EXPECT_EQ(owner->lines, row.raised);
  if (row.raised.empty()) {
    EXPECT_TRUE(weak.IsAlive());
    owner->armed = false;
  } else {
    EXPECT_FALSE(weak.IsAlive());
    // The selector it held is still whole and still answers the user.
    Driver::Deactivate(selector.Get());
    Pick();
    EXPECT_TRUE(Driver::IsActive(selector.Get()));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, AgentReleasedDuringItsCallTest, ::testing::ValuesIn(kAgentCalls), AgentCallName);

}  // namespace
