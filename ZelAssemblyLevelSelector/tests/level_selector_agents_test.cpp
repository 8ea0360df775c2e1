// The two agents and the two notifications of the level selector.
#include "ZelAsmLevelSelectorActivationAgent.h"
#include "ZelAsmLevelSelectorAgent.h"
#include "ZelHostDialogDrivers.h"
#include "level_selector_fixture.h"

// A client command: writes down what it reads of a valued agent in its
// transition, before the agent is acquired again.
class LevelSelectorTestClient : public ZelStateCommand {
  ZelDeclareClass(LevelSelectorTestClient);

 public:
  LevelSelectorTestClient() : ZelStateCommand("Client") {}
  std::vector<std::string> read;

 protected:
  ~LevelSelectorTestClient() override = default;
  // Both transitions end in this one action, so the dynamic cast tells which of the two agents was
  // valued.
  void TransitionAction(ZelDialogAgent* valued, int, int) override {
    if (auto* agent = ZelSysDynamicCast(ZelAsmLevelSelectorAgent, valued)) {
      // The path getters hand out a reference of their own, so both pointers start at null and are
      // released below once their text is written.
      ZelPathElement* pre = nullptr;
      ZelPathElement* sel = nullptr;
      agent->GetPreselectedLevelPath(pre);
      agent->GetSelectedLevelPath(sel);
      std::string line = "pre ";  // in steps: g++ 12 release warns on a literal plus a string
      // A null path writes as empty text. Without a preselection the line therefore begins "pre 0
      // " with nothing after the space, which the expected strings below spell out.
      line += std::to_string(agent->GetPreselectedLevel()) + " " + ZelHostEditor::ElementText(pre);
      line += " sel ";
      line += std::to_string(agent->GetSelectedLevel()) + " " + ZelHostEditor::ElementText(sel);
      // Marks a line read from an agent that holds no event. No expected line ends in "none", so a
      // transition run without an event would fail the comparison.
      if (agent->HasEvent(ZelAsmLevelSelectorAgent::NoEvent)) line += " none";
      read.push_back(line);
      if (pre) pre->Release();
      if (sel) sel->Release();
    } else if (auto* activation = ZelSysDynamicCast(ZelAsmLevelSelectorActivationAgent, valued)) {
      // Whatever is not an activation is written as "deactivated", so an agent valued without any
      // event would also show up under that word.
      read.push_back(activation->HasEvent(ZelAsmLevelSelectorActivationAgent::Activation) ? "activated"
                                                                                          : "deactivated");
    }
  }
};
ZelImplementClassFW(LevelSelectorTestClient, TypeOfClass_Implementation, ZelStateCommand, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

using Driver = ZelHostLiveLevelSelection;
using Lines = std::vector<std::string>;

// A client command waiting on both agents in its one state; it reads the
// agents as they are valued, before they are acquired again.
class LevelSelectorAgentsTest : public LevelSelectorTest {
 protected:
  // The selector is a member of the base fixture and so exists before the agents are built on it.
  // The command comes last because its transitions need both agents.
  LevelSelectorAgentsTest()
      : agent(new ZelAsmLevelSelectorAgent(selector.Get(), "SelectorAgent0")),
        activation(new ZelAsmLevelSelectorActivationAgent(selector.Get(), "Activation0")),
        cmd(new LevelSelectorTestClient) {
    const int state = cmd->AddState("Choosing");
    // The transition leads back to the state it starts from, so the command goes on waiting and
    // reads every further event of a sequence.
    cmd->AddTransition(state, agent.Get(), state);
    cmd->AddTransition(state, activation.Get(), state);
    ZelHostDialog::Run(cmd.Get());
  }
  // The command is stopped before the members are released. A test that has already stopped it
  // gets here with a second Stop.
  ~LevelSelectorAgentsTest() override { ZelHostDialog::Stop(cmd.Get()); }
  ZelOmxSR<ZelAsmLevelSelectorAgent> agent;
  ZelOmxSR<ZelAsmLevelSelectorActivationAgent> activation;
  ZelOmxSR<LevelSelectorTestClient> cmd;
};

// Takes over the caller's reference: the text is copied first, then the path is released, so the
// caller must not use the pointer afterwards.
std::string PathText(ZelPathElement* path) {
  std::string text = ZelHostEditor::ElementText(path);
  if (path) path->Release();
  return text;
}

TEST_F(LevelSelectorAgentsTest, TheAgentsAreValuedInsideTheDispatchWithLevelAndPath) {
  EXPECT_EQ(agent->GetBehavior(), 0);
  EXPECT_EQ(agent->GetCommandMode(), 3);
  EXPECT_EQ(agent->HasEvent(ZelAsmLevelSelectorAgent::NoEvent), 1);
  // The variable's own address serves as a non-null start value that is never dereferenced. With
  // null here, a getter that left its output untouched would pass unnoticed.
  ZelPathElement* path = reinterpret_cast<ZelPathElement*>(&path);
  agent->GetSelectedLevelPath(path);  // nulls its output before any selection
  EXPECT_EQ(path, nullptr);

  // The pick places Bracket in the CSO, which activates the selector. Levels then count upwards
  // from the picked element: 1 is Root/Sub/Bracket, 2 is Root/Sub and 3 is Root.
  Pick();  // activation: read by the command before AddElement returned
  EXPECT_EQ(cmd->read, Lines{"activated"});
  ASSERT_TRUE(Driver::Hover(selector.Get(), 2));
  EXPECT_EQ(cmd->read.back(), "pre 2 Root/Sub sel 0 ");  // before Hover returned
  // A click on level 1 while level 2 is preselected gives three readings: preselection of 1,
  // selection of 1, then deactivation. The selection line starts with "pre 0" because the agent
  // was acquired again in between, which cleared the preselected level.
  ASSERT_TRUE(Driver::Click(selector.Get(), 1));
  EXPECT_EQ(cmd->read, (Lines{"activated", "pre 2 Root/Sub sel 0 ", "pre 1 Root/Sub/Bracket sel 0 ",
                              "pre 0  sel 1 Root/Sub/Bracket", "deactivated"}));
}

TEST_F(LevelSelectorAgentsTest, EventsAccumulateOnceEachUntilTheNextAcquisition) {
  // Read without re-acquisition: the agent's command is not waiting on it.
  ZelHostDialog::Stop(cmd.Get());
  Pick();
  // Going 2, 1, 2 changes the level every time and gives three preselections. The click on 3 adds
  // a fourth before its selection.
  for (int level : {2, 1, 2}) ASSERT_TRUE(Driver::Hover(selector.Get(), level));
  ASSERT_TRUE(Driver::Click(selector.Get(), 3));
  EXPECT_EQ(agent->HasEvent(ZelAsmLevelSelectorAgent::LevelPreselection), 1);
  EXPECT_EQ(agent->HasEvent(ZelAsmLevelSelectorAgent::LevelSelection), 1);
  // The count is of different events, not of arrivals: five notifications came in, but only the
  // two kinds are held.
  EXPECT_EQ(agent->GetReceivedEventCount(), 2);  // four preselections, one selection
  // The values are those of the latest event: after 2, 1, 2 and 3 the preselected level is 3.
  EXPECT_EQ(agent->GetPreselectedLevel(), 3);
  EXPECT_EQ(agent->GetSelectedLevel(), 3);
  ZelPathElement* path = nullptr;
  agent->GetSelectedLevelPath(path);
  EXPECT_EQ(PathText(path), "Root");

  // This is the step the running command would otherwise cause. It drops the events together with
  // their levels and paths.
  agent->InitializeAcquisition();
  EXPECT_EQ(agent->HasEvent(ZelAsmLevelSelectorAgent::NoEvent), 1);
  // NoEvent itself counts as one, so a cleared agent reports 1 and not 0.
  EXPECT_EQ(agent->GetReceivedEventCount(), 1);
  EXPECT_EQ(agent->GetSelectedLevel(), 0);
  // The variable still has the old address, whose reference PathText gave back. The getter has to
  // overwrite it with null.
  agent->GetSelectedLevelPath(path);
  EXPECT_EQ(path, nullptr);
}

TEST_F(LevelSelectorAgentsTest, TheActivationAgentHearsActivationAndDeactivationOnlyWhileActivated) {
  EXPECT_EQ(activation->GetBehavior(), 16);
  EXPECT_EQ(activation->GetCommandMode(), 3);
  Pick();
  EXPECT_EQ(cmd->read, Lines{"activated"});
  // Taken while the activation has already been counted, so the comparison at the end shows
  // whether the deactivation added a valuation.
  const int valued = activation->GetValuationCount();
  ZelHostDialog::Stop(cmd.Get());  // no longer activated
  // Clears the activation left from the pick. Otherwise NoEvent could not be expected after the
  // deactivation.
  activation->InitializeAcquisition();
  ASSERT_TRUE(Driver::Deactivate(selector.Get()));
  EXPECT_EQ(activation->HasEvent(ZelAsmLevelSelectorActivationAgent::Deactivation), 0);
  EXPECT_EQ(activation->HasEvent(ZelAsmLevelSelectorActivationAgent::NoEvent), 1);
  EXPECT_EQ(activation->GetValuationCount(), valued);
}

TEST_F(LevelSelectorAgentsTest, AgentsKeepTheirSelectorAliveAndReleaseIt) {
  // A weak reference observes the selector without keeping it alive.
  ZelBaseUnknown_WR watch(selector.Get());
  // The listener removes its callbacks through a plain pointer to the selector, so this must come
  // before the fixture's reference is dropped.
  listener->Forget();
  selector.Reset();
  EXPECT_TRUE(watch.IsAlive());
  agent.Reset();
  EXPECT_TRUE(watch.IsAlive());
  // The command still waits on the activation agent. It is stopped first, so that the reset below
  // can end the last hold on the selector.
  ZelHostDialog::Stop(cmd.Get());
  activation.Reset();
  EXPECT_FALSE(watch.IsAlive());
}

TEST(LevelSelectorNullAgentsTest, AgentsOnANullSelectorReportAndNeverReceiveEvents) {
  ZelHostReportWatch reports;
  ZelOmxSR<ZelAsmLevelSelectorAgent> agent(new ZelAsmLevelSelectorAgent(nullptr, "SelectorAgent0"));
  ZelOmxSR<ZelAsmLevelSelectorActivationAgent> activation(new ZelAsmLevelSelectorActivationAgent(nullptr, "A0"));
  // One report for each constructor. The watch keeps a running total, which is why the check after
  // destruction expects 4 and not 2.
  EXPECT_EQ(reports.Reports(), 2u);
  EXPECT_EQ(agent->GetValuationCount(), 0);
  agent.Reset();
  activation.Reset();
  EXPECT_EQ(reports.Reports(), 4u);  // and again at destruction
}

// Both notifications, through one table of accessors.
struct NotificationCase {
  // Also becomes the suffix of the generated test's name.
  const char* name;
  // Returns a new notification whose single reference passes to the caller.
  ZelNotification* (*make)();
  void (*set)(ZelNotification*, ZelPathElement*);
  // Gives the path with a reference the caller must release, or null when none is set.
  void (*get)(ZelNotification*, ZelPathElement*&);
};
// Built on the selector fixture because its scene supplies the path element.
class LevelNotificationTest : public LevelSelectorTest, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(LevelNotificationTest, SettingTheHeldPathAgainKeepsItAliveAndNullReleasesIt) {
  const NotificationCase& c = GetParam();
  ZelOmxSR<ZelNotification> n(c.make());
  ZelPathElement* path = scene.MakePathElement("Bracket");
  ZelBaseUnknown_WR watch(path);
  c.set(n.Get(), path);
  path->Release();  // the notification holds the only reference
  // The path is now both the old and the new value, with one reference left. A setter that
  // released the old value before taking the new one would destroy it here.
  c.set(n.Get(), path);
  ASSERT_TRUE(watch.IsAlive());
  ZelPathElement* out = nullptr;
  c.get(n.Get(), out);
  EXPECT_EQ(out, path);
  // One reference belongs to the notification and one to the getter's output.
  EXPECT_EQ(ZelHostRefCount(out), 2u);
  out->Release();
  c.set(n.Get(), nullptr);
  EXPECT_FALSE(watch.IsAlive());
  // The path is destroyed by now. Its address is only a non-null value for the getter to replace
  // and must not be dereferenced.
  out = path;
  c.get(n.Get(), out);
  EXPECT_EQ(out, nullptr);
}

// The lambdas capture nothing, so they convert to the plain function pointers of the table. Each
// downcast relies on receiving the notification made by the same case.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, LevelNotificationTest,
    ::testing::Values(
        NotificationCase{"Preselection",
                         [] { return static_cast<ZelNotification*>(new ZelAsmLevelSelectorPreselectionNotification); },
                         [](ZelNotification* n, ZelPathElement* p) {
                           static_cast<ZelAsmLevelSelectorPreselectionNotification*>(n)->SetPreselectedLevelPath(p);
                         },
                         [](ZelNotification* n, ZelPathElement*& p) {
                           static_cast<ZelAsmLevelSelectorPreselectionNotification*>(n)->GetPreselectedLevelPath(p);
                         }},
        NotificationCase{"Selection",
                         [] { return static_cast<ZelNotification*>(new ZelAsmLevelSelectorSelectionNotification); },
                         [](ZelNotification* n, ZelPathElement* p) {
                           static_cast<ZelAsmLevelSelectorSelectionNotification*>(n)->SetSelectedLevelPath(p);
                         },
                         [](ZelNotification* n, ZelPathElement*& p) {
                           static_cast<ZelAsmLevelSelectorSelectionNotification*>(n)->GetSelectedLevelPath(p);
                         }}),
    [](const ::testing::TestParamInfo<NotificationCase>& info) { return info.param.name; });

// The same rule checked through the selector itself: the second hover preselects a level whose
// path is already held, and the listener must still be able to read its text.
TEST_F(LevelSelectorTest, TheSamePathPreselectedTwiceThroughTheWidgetStaysAlive) {
  Pick();
  ASSERT_TRUE(Driver::Hover(selector.Get(), 1));
  ASSERT_TRUE(Driver::Hover(selector.Get(), 1));
  EXPECT_EQ(listener->lines.back(), "PRESELECTION 1 Root/Sub/Bracket");
}

}  // namespace
