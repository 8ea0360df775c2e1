// The viewer's session without its window: lines and inputs played as the
// window plays them, the clock moved in pieces, and the record replayed by
// the sandbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ZelSandboxIcons.h"
#include "ZelSandboxMain.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"
#include "ZelViewerOptions.h"
#include "ZelViewerSession.h"

namespace {

const std::string kExamples = std::string(ZEL_SOURCE_DIR) + "/examples/";

class ViewerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("zelviewer-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A live session on the scene file: play drives it; the transcript it
  // printed and the record it wrote.
  void Live(const std::string& scenePath, const std::function<void(ZelViewerSession&)>& play) {
    ZelSandboxScene scene;
    std::string error;
    ASSERT_TRUE(ZelSandboxReadScene(scenePath, scene, error)) << error;
    std::ostringstream out, record, messages;
    {
      ZelSandboxTranscript transcript(&out);
      {
        ZelSandboxWorld world;
        ASSERT_TRUE(world.Build(scene, error)) << error;
        for (const std::string& missing : ZelSandboxMissingIcons(scene)) transcript.Add("miss", missing);
        ZelViewerSession session(world, transcript, scene, (folder / "live").string(), &record, messages);
        session.WriteHeader(scenePath);
        play(session);
        session.End();
      }
      ZelSandboxReleaseDrawing();
    }
    live = out.str();
    recorded = record.str();
    EXPECT_EQ(messages.str(), "");
  }

  // The sandbox's transcript of a script file on the scene (status 0).
  std::string Replay(const std::string& scenePath, const std::string& script) {
    const std::string path = (folder / "replay.zelscript").string();
    std::ofstream(path, std::ios::binary) << script;
    ZelSandboxOptions options;
    options.scene = scenePath;
    options.script = path;
    options.outFolder = (folder / "replay").string();
    std::ostringstream out, err;
    EXPECT_EQ(ZelSandboxPlay(options, out, err), 0) << err.str();
    return out.str();
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
  std::string live, recorded;
};

// The clock is moved in pieces (each wait of the script split as the case
// says, through ClockTo, as the window's wall clock moves it): the transcript
// is the sandbox's own for the script, and the record, whose waits are the
// pieces merged, replays to it.
TEST_F(ViewerSessionTest, WaitsSplitIntoAnySumGiveTheSameTranscriptAndTheRecordReplaysIt) {
  struct Split {
    const char* name;
    std::vector<int> (*pieces)(int ms);
  };
  const Split splits[] = {
      {"whole", [](int ms) { return std::vector<int>{ms}; }},
      {"ones", [](int ms) { return std::vector<int>(static_cast<std::size_t>(ms), 1); }},
      {"halves",
       [](int ms) {
         return std::vector<int>{ms / 2, ms - ms / 2};
       }},
      // The autohide falls due at 150 ms: a piece ends just before it, one on it.
      {"149 then the rest",
       [](int ms) {
         return ms > 149 ? std::vector<int>{149, 1, ms - 150} : std::vector<int>{ms};
       }},
      {"sevens",
       [](int ms) {
         std::vector<int> p(static_cast<std::size_t>(ms / 7), 7);
         if (ms % 7) p.push_back(ms % 7);
         return p;
       }},
  };
  // Examples that leave the process's editor as they found it (its sets
  // outlive a run), played without their snapshots, which only take time.
  const char* const examples[] = {"balloon", "validation", "text-flag"};
  auto withoutSnapshots = [](const std::string& text, const char* marker) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (line.find(marker) == std::string::npos) kept += line + "\n";
    return kept;
  };
  for (const char* example : examples) {
    const std::string scene = kExamples + example + "/scene.json";
    const std::string script = withoutSnapshots(Read(kExamples + example + "/script.zelscript"), "snapshot ");
    const std::string expected = withoutSnapshots(Read(kExamples + example + "/expected.transcript"), " snapshot ");
    for (const Split& split : splits) {
      SCOPED_TRACE(std::string(example) + ", waits " + split.name);
      Live(scene, [&](ZelViewerSession& session) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
          std::istringstream words(line);
          std::string verb;
          int ms = 0;
          if (words >> verb && verb == "wait" && words >> ms) {
            for (int piece : split.pieces(ms)) session.ClockTo(session.Now() + piece);
          } else {
            ASSERT_TRUE(session.Play(line));
          }
        }
      });
      EXPECT_EQ(live, expected);
      EXPECT_EQ(Replay(scene, recorded), expected) << recorded;
    }
  }
}

// The balloon's road as the window plays it, from the pointer's pixels and
// times: the record names what was under the pointer, holds the lines played
// (the pointer clamped into the viewer) and replays to the live transcript.
TEST_F(ViewerSessionTest, ThePointerPlaysTheBalloonAndTheRecordReplaysIt) {
  const std::string scene = kExamples + "balloon/scene.json";
  Live(scene, [](ZelViewerSession& s) {
    s.PointerMove(300, 260, 10);
    s.StartRoad(ZelViewerSession::Road::Balloon);
    s.ButtonDown(300, 260, "", 20);
    s.ButtonUp(300, 260, 25);
    s.PointerMove(329, 289, 40);  // onto Fix
    s.ButtonDown(329, 289, "", 50);
    s.ButtonUp(329, 289, 60);
    s.ButtonDown(382, 289, "", 70);  // the combo: its list opens
    s.ButtonUp(382, 289, 75);
    s.PointerMove(382, 237, 80);  // onto Flexible in the list
    s.PointerMove(-40, 900, 90);  // off the window: clamped
    s.ClockTo(300);               // the list closes by itself
    s.Orbit(12, -5, 310);
    s.FitAll(320);
  });
  auto at = [this](const std::string& text) { return live.find(text); };
  ASSERT_NE(at("20 pick 300 260 Root/Bracket"), std::string::npos) << live;
  EXPECT_LT(at("pick 300 260"), at("50 event B1 ButtonClick Fix"));
  EXPECT_LT(at("ButtonClick Fix"), at("80 event B1 ComboPreselect Mode Flexible"));
  EXPECT_NE(at("240 event B1 ComboAutohide Mode"), std::string::npos) << live;
  EXPECT_NE(recorded.find("mouse move 329 289  # balloon B1 item Fix\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("open B1 Mode  # balloon B1 item Rigid\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("mouse move 0 599  # over the empty view\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nwait 210\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\ncamera "), std::string::npos) << recorded;
  EXPECT_EQ(Replay(scene, recorded), live);
}

// A pointer move onto a flag's frame is recorded with the flag's name, as a
// move onto a bar item is with the item's.
TEST_F(ViewerSessionTest, TheRecordNamesTheFlagUnderThePointer) {
  const std::string scene = kExamples + "product-flag/scene.json";
  // The drive's flag stands at (530.351, 531.098), 89 by 16 pixels (the
  // example's transcript says so): (574, 539) is inside its frame.
  Live(scene, [](ZelViewerSession& s) {
    ASSERT_TRUE(s.Play("flag product on Drive Drive"));
    s.PointerMove(574, 539, 10);
    s.PointerMove(5, 5, 20);
  });
  EXPECT_NE(live.find("10 pso {Gearbox/Drive}"), std::string::npos) << live;  // the pointer is on it
  EXPECT_NE(recorded.find("mouse move 574 539  # flag Drive\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("mouse move 5 5  # over the empty view\n"), std::string::npos) << recorded;
  // Replayed in this process, after the live session left the pointer on
  // the view: the replay's flag is built under it.
  EXPECT_EQ(Replay(scene, recorded), live);
}

TEST(ViewerArgumentsTest, FilesOptionsAndRefusals) {
  struct Case {
    std::vector<const char*> argv;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {{"v", "a.json"}, true, ""},
      {{"v", "a.json", "b.zelscript", "--record", "r", "--size", "1024x768"}, true, ""},
      {{"v", "--help"}, true, ""},
      {{"v"}, false, "a scene is needed"},
      {{"v", "a", "b", "c"}, false, "unexpected argument c"},
      {{"v", "a", "--colour"}, false, "unknown option --colour"},
      {{"v", "a", "--record"}, false, "--record needs a value"},
      {{"v", "a", "--size", "800"}, false, "--size 800: expected WxH, 16 to 8192 pixels each"},
      {{"v", "a", "--size", "8x600"}, false, "--size 8x600: expected WxH, 16 to 8192 pixels each"},
  };
  for (const Case& c : cases) {
    ZelViewerOptions options;
    std::string error;
    EXPECT_EQ(ZelViewerParseArguments(static_cast<int>(c.argv.size()), c.argv.data(), options, error), c.ok)
        << c.argv.back();
    EXPECT_EQ(error, c.error);
  }
  ZelViewerOptions options;
  std::string error;
  const char* full[] = {"v", "a.json", "b.zelscript", "--record", "r", "--size", "1024x768"};
  ASSERT_TRUE(ZelViewerParseArguments(7, full, options, error));
  EXPECT_EQ(options.script, "b.zelscript");
  EXPECT_EQ(options.record, "r");
  EXPECT_EQ(options.width, 1024);
  EXPECT_EQ(options.height, 768);
}

}  // namespace
