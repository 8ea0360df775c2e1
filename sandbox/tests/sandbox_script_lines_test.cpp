// Scripts checked a line at a time: a refused line changes nothing, so the
// lines after it are checked as if it had never come.
#include <gtest/gtest.h>

#include <string>

#include "ZelSandboxActions.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"

namespace {

TEST(SandboxScriptLinesTest, ARefusedLineOpensNothingAndTheNextOnesAreCheckedWithoutIt) {
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(R"({"root": [{"part": "Bracket"}]})", "lines.json", scene, error)) << error;
  ZelSandboxCheckState state;
  state.scene = &scene;
  ZelSandboxScript script;
  struct Line {
    const char* text;
    bool taken;
  } lines[] = {
      {"balloon B1 on Bracket", true},  {"button B1 A push", true},
      {"button B1 A push", false},                   // the identifier is used
      {"balloon B2 on Nothing", false},              // no such object: B2 stays closed
      {"button B2 C push", false},      {"", true},  // a blank line adds nothing
      {"balloon B2 on Bracket", true},  {"button B2 A push", true},
  };
  int number = 0;
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    std::string why;
    const std::size_t before = script.actions.size();
    EXPECT_EQ(ZelSandboxParseLine(l.text, number + 1, state, script, why), l.taken) << why;
    EXPECT_EQ(why.empty(), l.taken);
    if (l.taken && *l.text) {
      ASSERT_EQ(script.actions.size(), before + 1);
      EXPECT_EQ(script.actions.back().line, ++number);
      EXPECT_EQ(script.actions.back().text, l.text);
    } else {
      EXPECT_EQ(script.actions.size(), before);
    }
  }
  EXPECT_EQ(state.balloons.size(), 2u);
  EXPECT_EQ(state.balloons.at("B2").ids.count("C"), 0u);
}

}  // namespace
