// Picks given to a path element agent: the path it keeps as its value, the
// modifier keys of the pick, and the paths its base refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZelHostDialogDrivers.h"
#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"
#include "dialog_test_support.h"

namespace {

using Log = std::vector<std::string>;

// A path element agent that keeps a selection of what it takes, replaced by
// each pick unless the pick adds, as a selection-set agent would.
class SelectingAgent : public ZelPathElementAgent {
 public:
  explicit SelectingAgent(const char* elementType = nullptr) : ZelPathElementAgent("Pick", elementType) {}
  ZelPathElement* ProcessPath(ZelPathElement* path, int origin) override {
    ZelPathElement* taken = ZelPathElementAgent::ProcessPath(path, origin);
    if (taken) {
      if (!(GetModifier() & AddModifier)) selection.clear();
      selection.emplace_back(taken);
    }
    return taken;
  }
  std::vector<ZelBaseUnknown_var> selection;

 protected:
  ~SelectingAgent() override = default;
};

ZelPathElement* NewPath(ZelBaseUnknown* leaf) {
  auto* path = new ZelPathElement;
  ZelOmxSR<ZelBaseUnknown> root(new ZelRep);
  path->AddChildElement(root.Get());
  path->AddChildElement(leaf);
  return path;
}

// A command that picks again after each pick and writes down each value.
struct Picking {
  Log log;
  ZelOmxSR<TestStateCommand> cmd{new TestStateCommand(log)};
  ZelOmxSR<SelectingAgent> agent;
  std::vector<ZelPathElement*> values;
  explicit Picking(const char* elementType = nullptr) : agent(new SelectingAgent(elementType)) {
    const int state = cmd->AddState("Picking");
    cmd->AddTransition(state, agent.Get(), state);
    cmd->onTransition = [this](ZelDialogAgent*, int, int) { values.push_back(agent->GetValue()); };
    ZelHostDialog::Run(cmd.Get());
  }
};

TEST(PathElementAgentTest, APickReplacesTheSelectionUnlessItAdds) {
  Picking w;
  ZelOmxSR<ZelBaseUnknown> leaf(new Zel3DBagRep);
  ZelOmxSR<ZelPathElement> a(NewPath(leaf.Get())), b(NewPath(leaf.Get())), c(NewPath(leaf.Get()));
  struct Step {
    ZelPathElement* path;
    int modifier;
    std::vector<ZelPathElement*> selection;
  };
  const int add = ZelPathElementAgent::AddModifier | ZelMouseEvent::ShiftKey;
  for (const Step& step : {Step{a.Get(), 0, {a.Get()}}, Step{b.Get(), add, {a.Get(), b.Get()}},
                           Step{c.Get(), ZelMouseEvent::ShiftKey, {c.Get()}}}) {
    ASSERT_TRUE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", step.path, step.modifier));
    EXPECT_EQ(w.agent->GetModifier(), step.modifier);
    std::vector<ZelPathElement*> selection;
    for (const ZelBaseUnknown_var& p : w.agent->selection)
      selection.push_back(static_cast<ZelPathElement*>(p.GetUnknown()));
    EXPECT_EQ(selection, step.selection);
  }
  // Each pick valued the agent with its path; the next acquisition forgot it.
  EXPECT_EQ(w.values, (std::vector<ZelPathElement*>{a.Get(), b.Get(), c.Get()}));
  EXPECT_EQ(w.agent->GetValuationCount(), 3);
  EXPECT_EQ(w.agent->GetValue(), nullptr);
  EXPECT_EQ(ZelHostRefCount(a.Get()), 1u);
}

TEST(PathElementAgentTest, TheBaseRefusesEmptyPathsAndLeavesOfAnotherType) {
  Picking w("Zel3DRep");
  ZelOmxSR<ZelBaseUnknown> plain(new ZelRep), bag(new Zel3DBagRep);
  ZelOmxSR<ZelPathElement> wrong(NewPath(plain.Get())), right(NewPath(bag.Get())), empty(new ZelPathElement);
  EXPECT_FALSE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", wrong.Get(), 0));
  EXPECT_FALSE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", empty.Get(), 0));
  EXPECT_FALSE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", nullptr, 0));
  EXPECT_EQ(w.agent->GetValuationCount(), 0);
  EXPECT_TRUE(w.agent->selection.empty());
  EXPECT_TRUE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", right.Get(), 0));
  EXPECT_EQ(w.values, std::vector<ZelPathElement*>{right.Get()});
  // A pick reaches only an activated path element agent.
  ZelHostDialog::Stop(w.cmd.Get());
  EXPECT_FALSE(ZelHostDialog::Pick(w.cmd.Get(), "Pick", right.Get(), 0));
}

TEST(PathElementAgentTest, TheValueHoldsOneReference) {
  ZelOmxSR<ZelPathElementAgent> agent(new ZelPathElementAgent("Value", nullptr, 0));
  ZelOmxSR<ZelPathElement> first(new ZelPathElement), second(new ZelPathElement);
  agent->SetValue(first.Get());
  agent->SetValue(first.Get());
  EXPECT_EQ(ZelHostRefCount(first.Get()), 2u);
  agent->SetValue(second.Get());
  EXPECT_EQ(agent->GetValue(), second.Get());
  EXPECT_EQ(ZelHostRefCount(first.Get()), 1u);
  EXPECT_EQ(ZelHostRefCount(second.Get()), 2u);
  // Valued outside any command, it keeps the value and counts.
  agent->SetValuation();
  EXPECT_EQ(agent->GetValuationCount(), 1);
  EXPECT_EQ(agent->IsOutputSet(), 1);
  agent->SetValue(nullptr);
  EXPECT_EQ(ZelHostRefCount(second.Get()), 1u);
  agent->SetValue(second.Get());
  agent.Reset();
  EXPECT_EQ(ZelHostRefCount(second.Get()), 1u);
}

}  // namespace
