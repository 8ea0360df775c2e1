// The path element agent for the level selector, on a selector of its own.
#include "ZelHostDialogDrivers.h"
#include "ZelPathElementAgentForLevelSelector.h"
#include "level_selector_fixture.h"

namespace {

using Driver = ZelHostLiveLevelSelection;

// Adds a second part directly under the root, so that two picks give clearly different paths,
// Root/Pin and Root/Sub/Bracket.
class PathElementAgentTest : public LevelSelectorTest {
 protected:
  PathElementAgentTest() {
    EXPECT_TRUE(scene.AddPart("Pin", "Root"));
    EXPECT_TRUE(scene.AddBox("Shaft", "Pin", 2, -1, -1, 3, 1, 1));
  }
  // Makes the agent on first use, so each test decides by its first call whether the agent exists
  // before or after the list opens.
  ZelPathElementAgentForLevelSelector* Agent() {
    if (!agent)
      agent.Reset(new ZelPathElementAgentForLevelSelector(selector.Get(), "PathElementAgentFoLevelSelector0"));
    return agent.Get();
  }
  // The agent's answer to a pick of the named part.
  std::string Offer(const char* name) {
    ZelOmxSR<ZelPathElement> path(scene.MakePathElement(name));
    // The text is made before the local path is released. A null answer reads as an empty string,
    // which is how the tests recognise that the agent gave nothing.
    return ZelHostEditor::ElementText(Agent()->ProcessPath(path.Get(), 0));
  }
  // Dispatches straight on the selector's callback manager, so the agent can be given
  // notifications that no click on the list would produce.
  void Publish(ZelCallbackEvent event, ZelNotification* notification) {
    GetDefaultCallbackManager(selector.Get())->DispatchCallbacks(event, notification, selector.Get());
  }
  // Being a member of the derived fixture, the agent is destroyed before the selector held by the
  // base.
  ZelOmxSR<ZelPathElementAgentForLevelSelector> agent;
};

TEST_F(PathElementAgentTest, APickReplacesTheCSOOrIsAddedWithTheAddModifier) {
  selector->SetModifierTriggeringState(0);  // the list waits: raw picks value the agent
  EXPECT_EQ(Offer("Bracket"), "Root/Sub/Bracket");
  EXPECT_EQ(Offer("Pin"), "Root/Pin");
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Pin}");
  ZelOmxSR<ZelStateCommand> cmd(new ZelStateCommand("Client"));
  const int state = cmd->AddState("Picking");
  // The transition leads back to its own state, so the command goes on listening to the agent
  // after a pick.
  cmd->AddTransition(state, Agent(), state);
  ASSERT_TRUE(ZelHostDialog::Run(cmd.Get()));
  ZelOmxSR<ZelPathElement> bracket(scene.MakePathElement("Bracket"));
  // The name must be the one given to the agent in Agent(), as the driver is told by name which
  // agent to feed.
  EXPECT_TRUE(ZelHostDialog::Pick(cmd.Get(), "PathElementAgentFoLevelSelector0", bracket.Get(),
                                  ZelPathElementAgent::AddModifier));
  EXPECT_EQ(Agent()->GetModifier() & 4, 4);
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Pin, Root/Sub/Bracket}");
  ZelHostDialog::Stop(cmd.Get());
}

TEST_F(PathElementAgentTest, WhileTheListIsActiveAPickGoesIntoTheCSOButGivesNothing) {
  EXPECT_EQ(Offer("Bracket"), "");  // the pick itself opened the list
  EXPECT_EQ(Agent()->IsSelectorActive(), 1);
  EXPECT_TRUE(Driver::IsActive(selector.Get()));
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Sub/Bracket}");
  ASSERT_TRUE(Driver::Deactivate(selector.Get()));
  EXPECT_EQ(Agent()->IsSelectorActive(), 0);
  // With the triggering state left at 1 the next pick would open the list again and the agent
  // would give nothing, as for Bracket above.
  selector->SetModifierTriggeringState(0);
  EXPECT_EQ(Offer("Pin"), "Root/Pin");
}

TEST_F(PathElementAgentTest, AnAgentMadeWhileTheListIsActiveStartsActive) {
  // The pick comes before the first call of Agent(), so the agent has missed the activation event
  // and must learn the state from the selector when it is made.
  Pick();
  ASSERT_TRUE(Driver::IsActive(selector.Get()));
  EXPECT_EQ(Agent()->IsSelectorActive(), 1);
  selector->SetModifierTriggeringState(0);  // the list stays as it is
  EXPECT_EQ(Offer("Pin"), "");
}

TEST_F(PathElementAgentTest, ARejectedPickLeavesTheCSOAsItWas) {
  // Fills the CSO first, so that a rejected path which cleared or replaced it would show.
  Pick();
  ZelOmxSR<ZelPathElement> empty(new ZelPathElement);
  EXPECT_EQ(Agent()->ProcessPath(empty.Get(), 0), nullptr);
  EXPECT_EQ(Agent()->ProcessPath(nullptr, 0), nullptr);
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root/Sub/Bracket}");
}

TEST_F(PathElementAgentTest, ALevelSelectionReplacesTheValueByTheLevelsPath) {
  ZelOmxSR<ZelPathElement> pin(scene.MakePathElement("Pin"));
  Agent()->SetValue(pin.Get());
  Pick();
  // The entries are copied before the click, because the click closes the list. Level 2 is then
  // entries[1], here Root/Sub.
  const std::vector<ZelHostLevelEntry> entries = Driver::Entries(selector.Get());
  ASSERT_GE(entries.size(), 2u);
  // Compared by difference, so that only the valuation caused by the click counts.
  const int valued = Agent()->GetValuationCount();
  ASSERT_TRUE(Driver::Click(selector.Get(), 2));
  EXPECT_EQ(Agent()->GetValuationCount(), valued + 1);
  EXPECT_EQ(ZelHostEditor::ElementText(Agent()->GetValue()), entries[1].path);
  EXPECT_EQ(Agent()->IsSelectorActive(), 0);  // the click closed the list
}

TEST_F(PathElementAgentTest, ASelectionWithoutAPathOrOfAnotherKindIsReportedAndValuesNothing) {
  ZelOmxSR<ZelPathElement> pin(scene.MakePathElement("Pin"));
  Agent()->SetValue(pin.Get());
  ZelHostReportWatch reports;
  ZelOmxSR<ZelAsmLevelSelectorSelectionNotification> noPath(new ZelAsmLevelSelectorSelectionNotification);
  // A level number alone is not enough: the notification carries no path, so there is nothing to
  // value the agent with.
  noPath->SetSelectedLevel(1);
  Publish(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(), noPath.Get());
  ZelOmxSR<ZelAsmLevelSelectorPreselectionNotification> other(new ZelAsmLevelSelectorPreselectionNotification);
  Publish(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(), other.Get());
  Publish(ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(), nullptr);
  // One report for each publication: no path, the wrong kind, and null.
  EXPECT_EQ(reports.Reports(), 3u);
  EXPECT_EQ(Agent()->GetValuationCount(), 0);
  EXPECT_EQ(Agent()->GetValue(), pin.Get());  // the raw pick is not passed off as a level
}

// Uses no fixture, since the fixture would bring a selector; the scene and its root are made here
// instead.
TEST(PathElementAgentNullTest, OnANullSelectorItReportsAndStillFillsTheCSO) {
  ZelHostScene scene;
  ASSERT_TRUE(scene.AddProduct("Root"));
  ZelHostReportWatch reports;
  ZelOmxSR<ZelPathElementAgentForLevelSelector> agent(new ZelPathElementAgentForLevelSelector(nullptr, "P0"));
  EXPECT_EQ(reports.Reports(), 1u);
  ZelOmxSR<ZelPathElement> root(scene.MakePathElement("Root"));
  EXPECT_EQ(agent->ProcessPath(root.Get(), 0), root.Get());
  EXPECT_EQ(ZelHostEditor::ReadCSO(), "{Root}");
  ZelHostEditor::Close();
  EXPECT_EQ(agent->ProcessPath(root.Get(), 0), root.Get());  // no editor: reported, the answer all the same
  EXPECT_EQ(reports.Reports(), 2u);
  agent.Reset();
  // The reports add up as one from the construction without a selector, one from the pick without
  // an editor and one from the destruction.
  EXPECT_EQ(reports.Reports(), 3u);
}

}  // namespace
