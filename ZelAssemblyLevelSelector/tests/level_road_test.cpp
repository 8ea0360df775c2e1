// The road of a command that lets the user pick at a chosen level: the
// current selector from the factory, its agents made through its interface,
// a client state command waiting on them, the user's pick, hover and click.
#include <functional>

#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelHostDialogDrivers.h"
#include "ZelIAsmLevelSelectorFactory.h"
#include "ZelIAsmLevelSelectorSessionManager.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "level_selector_fixture.h"

// Writes down what it reads of each valued agent; onValued runs after.
class LevelRoadTestClient : public ZelStateCommand {
  ZelDeclareClass(LevelRoadTestClient);

 public:
  LevelRoadTestClient() : ZelStateCommand("Client") {}
  std::vector<std::string> read;
  std::function<void()> onValued;

 protected:
  ~LevelRoadTestClient() override = default;
  void TransitionAction(ZelDialogAgent* valued, int, int) override {
    if (auto* pick = ZelSysDynamicCast(ZelPathElementAgentForLevelSelector, valued)) {
      read.push_back("pick " + ZelHostEditor::ElementText(pick->GetValue()));
    } else if (auto* agent = ZelSysDynamicCast(ZelAsmLevelSelectorAgent, valued)) {
      ZelPathElement* path = nullptr;
      std::string line;
      if (agent->HasEvent(ZelAsmLevelSelectorAgent::LevelSelection)) {
        agent->GetSelectedLevelPath(path);
        line = "selected " + std::to_string(agent->GetSelectedLevel());
      } else {
        agent->GetPreselectedLevelPath(path);
        line = "preselected " + std::to_string(agent->GetPreselectedLevel());
      }
      read.push_back(line + " " + ZelHostEditor::ElementText(path));
      if (path) path->Release();
    } else if (auto* activation = ZelSysDynamicCast(ZelAsmLevelSelectorActivationAgent, valued)) {
      read.push_back(activation->HasEvent(ZelAsmLevelSelectorActivationAgent::Activation) ? "activated"
                                                                                          : "deactivated");
    }
    if (onValued) onValued();
  }
};
ZelImplementClassFW(LevelRoadTestClient, TypeOfClass_Implementation, ZelStateCommand, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

using Driver = ZelHostLiveLevelSelection;
using Lines = std::vector<std::string>;
constexpr const char* kPick = "PathElementAgentFoLevelSelector0";

template <class Itf>
ZelOmxSR<Itf> MadeByName(const char* name) {
  ZelOmxSR<ZelBaseUnknown> made(ZelCreateObjectByName(name));
  return ZelOmxSR<Itf>(ZelOmxQI<Itf>(made.Get()));
}

// Root / Sub / Bracket and Root / Pin, a balloon shown, the factory, and a
// client whose one state waits on the three agents of the current selector.
class LevelRoadTest : public ::testing::Test {
 protected:
  LevelRoadTest() : factory(MadeByName<ZelIAsmLevelSelectorFactory>("ZelAsmLevelSelectorFactoryImpl")) {
    EXPECT_TRUE(scene.AddProduct("Root"));
    EXPECT_TRUE(scene.AddProduct("Sub", "Root"));
    EXPECT_TRUE(scene.AddPart("Bracket", "Sub"));
    EXPECT_TRUE(scene.AddBox("Pad", "Bracket", -1, -1, -1, 1, 1, 1));
    EXPECT_TRUE(scene.AddPart("Pin", "Root"));
    EXPECT_TRUE(scene.AddBox("Shaft", "Pin", 2, -1, -1, 3, 1, 1));
    balloon.Reset(new ZelAsmBalloon("Shown"));
    balloon->SetVisibleFlag(1);
  }
  ~LevelRoadTest() override {
    if (cmd) ZelHostDialog::Stop(cmd.Get());
    ZelAsmBalloonManager::GetBalloonManager()->EnableBalloons(1);  // process-wide: leave balloons allowed
  }
  ZelOmxSR<ZelIAsmLevelSelector> Current() {
    ZelIAsmLevelSelector* current = nullptr;
    EXPECT_EQ(factory->GetLevelSelector(current), S_OK);
    return ZelOmxSR<ZelIAsmLevelSelector>(current);
  }
  static ZelAsmLevelSelector_l* Impl(ZelIAsmLevelSelector* itf) {
    return ZelSysDynamicCast(ZelAsmLevelSelector_l, itf->GetImpl());
  }
  // The client on the current selector's agents, made through its interface;
  // the path element agent first, so the pick finds it by its shared name.
  void StartClient(ZelIAsmLevelSelector* itf) {
    ZelPathElementAgentForLevelSelector* p = nullptr;
    ZelAsmLevelSelectorAgent* a = nullptr;
    ZelAsmLevelSelectorActivationAgent* act = nullptr;
    ASSERT_EQ(itf->CreatePathElementAgent(p), S_OK);
    ASSERT_EQ(itf->CreateLevelSelectorAgent(a), S_OK);
    ASSERT_EQ(itf->CreateActivationAgent(act), S_OK);
    pick.Reset(p);
    agent.Reset(a);
    activation.Reset(act);
    cmd.Reset(new LevelRoadTestClient);
    const int state = cmd->AddState("Choosing");
    cmd->AddTransition(state, pick.Get(), state);
    cmd->AddTransition(state, agent.Get(), state);
    cmd->AddTransition(state, activation.Get(), state);
    ASSERT_TRUE(ZelHostDialog::Run(cmd.Get()));
  }
  bool UserPicks(const char* name, int keys = 0) {
    ZelOmxSR<ZelPathElement> path(scene.MakePathElement(name));
    return ZelHostDialog::Pick(cmd.Get(), kPick, path.Get(), keys);
  }

  ZelHostScene scene;
  ZelOmxSR<ZelIAsmLevelSelectorFactory> factory;
  ZelOmxSR<ZelAsmBalloon> balloon;
  ZelOmxSR<ZelPathElementAgentForLevelSelector> pick;
  ZelOmxSR<ZelAsmLevelSelectorAgent> agent;
  ZelOmxSR<ZelAsmLevelSelectorActivationAgent> activation;
  ZelOmxSR<LevelRoadTestClient> cmd;
};

TEST_F(LevelRoadTest, PickHoverAndClickReachTheClientThroughItsAgents) {
  ZelOmxSR<ZelIAsmLevelSelector> itf = Current();
  ASSERT_NE(itf.Get(), nullptr);
  EXPECT_EQ(Current().Get(), itf.Get());
  ZelAsmLevelSelector_l* selector = Impl(itf.Get());
  ASSERT_NE(selector, nullptr);
  StartClient(itf.Get());
  EXPECT_EQ(pick->GetName(), "PathElementAgentFoLevelSelector0");
  EXPECT_EQ(agent->GetName(), "SelectorAgent0");
  EXPECT_EQ(activation->GetName(), "PathElementAgentFoLevelSelector0");

  // The pick goes into the CSO and opens the list: balloons hidden, the raw
  // pick values nothing.
  EXPECT_FALSE(UserPicks("Bracket"));
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Sub/Bracket}");
  EXPECT_TRUE(Driver::IsActive(selector));
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  EXPECT_EQ(cmd->read, Lines{"activated"});
  EXPECT_FALSE(UserPicks("Pin", ZelPathElementAgent::AddModifier));
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Sub/Bracket, Root/Pin}");
  EXPECT_FALSE(UserPicks("Bracket"));
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Sub/Bracket}");
  cmd->read.clear();

  const std::vector<ZelHostLevelEntry> entries = Driver::Entries(selector);
  ASSERT_GE(entries.size(), 2u);
  ASSERT_TRUE(Driver::Hover(selector, 2));
  EXPECT_EQ(cmd->read, Lines{"preselected 2 " + entries[1].path});
  ASSERT_TRUE(Driver::Click(selector, 1));
  EXPECT_EQ(cmd->read, (Lines{"preselected 2 " + entries[1].path, "preselected 1 " + entries[0].path,
                              "pick " + entries[0].path, "selected 1 " + entries[0].path, "deactivated"}));

  // Deactivated: balloons allowed, shown again only by their owners.
  EXPECT_FALSE(Driver::IsActive(selector));
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);

  // With the list waiting for its modifier, a pick values the agent itself.
  EXPECT_EQ(itf->SetModifierTriggeringState(0), S_OK);
  EXPECT_TRUE(UserPicks("Pin"));
  EXPECT_EQ(cmd->read.back(), "pick Root/Pin");
}

TEST_F(LevelRoadTest, AClientThatReleasesItsAgentsInsideTheSelectionLeavesAFreshSelectorForTheNext) {
  ZelOmxSR<ZelIAsmLevelSelector> itf = Current();
  ASSERT_NE(itf.Get(), nullptr);
  ZelAsmLevelSelector_l* selector = Impl(itf.Get());  // alive while its agents are
  ZelBaseUnknown_WR watch(selector);
  StartClient(itf.Get());
  itf.Reset();  // only the agents hold it now
  EXPECT_FALSE(UserPicks("Bracket"));
  ASSERT_TRUE(Driver::IsActive(selector));
  EXPECT_EQ(balloon->GetVisibleFlag(), 0);
  selector->SetModifierTriggeringState(0);  // a setting a fresh selector does not have

  // The client ends and drops its agents as soon as the level is chosen.
  cmd->onValued = [this, &watch] {
    if (cmd->read.back().rfind("pick ", 0) != 0) return;
    ZelHostDialog::Stop(cmd.Get());
    pick.Reset();
    agent.Reset();
    activation.Reset();
    EXPECT_TRUE(watch.IsAlive());  // the dispatch still holds it
  };
  ASSERT_TRUE(Driver::Click(selector, 1));
  EXPECT_FALSE(watch.IsAlive());  // gone once the dispatch returned
  EXPECT_EQ(cmd->read.back(), "pick Root/Sub/Bracket");
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);

  ZelOmxSR<ZelIAsmLevelSelector> next = Current();
  ASSERT_NE(next.Get(), nullptr);
  EXPECT_EQ(next->GetModifierTriggeringState(), 1);  // default settings
  EXPECT_NE(ZelBaseUnknown_WR(next->GetImpl()).Get(), watch.Get());
}

TEST_F(LevelRoadTest, ClosingTheEditorWithASelectorParkedThenRemovingAllUsesNothingDead) {
  ZelOmxSR<ZelIAsmLevelSelectorSessionManager> sessions =
      MadeByName<ZelIAsmLevelSelectorSessionManager>("ZelAsmLevelSelectorSessionManagerImpl");
  ASSERT_NE(sessions.Get(), nullptr);
  ZelOmxSR<ZelIAsmLevelSelector> itf = Current();
  ASSERT_NE(itf.Get(), nullptr);
  ZelBaseUnknown_WR watch(itf->GetImpl());
  StartClient(itf.Get());
  EXPECT_EQ(sessions->AddObject(itf.Get()), S_OK);
  itf.Reset();
  EXPECT_FALSE(UserPicks("Bracket"));  // the list is active when the editor goes
  ZelHostDialog::Stop(cmd.Get());
  pick.Reset();
  agent.Reset();
  activation.Reset();

  ZelHostEditor::Close();
  EXPECT_TRUE(watch.IsAlive());  // parked
  EXPECT_EQ(sessions->RemoveAllObjects(), S_OK);
  EXPECT_FALSE(watch.IsAlive());
  balloon->SetVisibleFlag(1);
  EXPECT_EQ(balloon->GetVisibleFlag(), 1);  // its destruction allowed them again
}

}  // namespace
