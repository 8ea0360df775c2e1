/*
 * Checks how a configuration object turns the recording state and one environment variable into
 * its switches and its delay. Each case first sets up its state or its variable and then
 * constructs a new configuration, since the values are expected to be those found at construction.
 * The fixture stops the record and deletes the recordings after its tests, so a replay cannot leak
 * from one into the next. The autohide tests need no recording and stand outside the fixture; they
 * empty the host's log before and after each configuration instead.
 */
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "ZelAssemblyUIBaseEnvConfig.h"
#include "ZelHostSystem.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

namespace {

// A plain copy of the answers, so a reading taken before a state change can be compared with one
// taken after it.
struct Switches {
  int cropping, autoExpand, oldLineUpdate;
};

// The braces fill the fields by position, so the calls must stay in the order of the fields.
Switches Read(const ZelAssemblyUIBaseEnvConfig& c) {
  return {c.IsCroppingActivated(), c.IsAutoExpandActivated(), c.IsOldLineUpdateOnDimensionChangesActivated()};
}

class EnvConfigTest : public ::testing::Test {
 protected:
  // Runs also when a failed ASSERT has left the test body early. The record is stopped before the
  // files go, because a replay or a capture may still be using them.
  void TearDown() override {
    ZelHostRecord::Stop();
    for (const std::string& f : _files) std::remove(f.c_str());
  }
  // Gives a path at which no file exists yet and notes it for removal. The process id keeps test
  // programs running side by side apart. Asking twice for one name gives the same path twice, and
  // the second removal then finds nothing, which is harmless.
  std::string TempFile(const char* name) {
    _files.push_back(::testing::TempDir() + "zelasm_" + std::to_string(::getpid()) + "_" + name);
    std::remove(_files.back().c_str());
    return _files.back();
  }
  std::vector<std::string> _files;
};

// A level of 0 or below switches cropping and auto expand off, and the higher levels tried leave
// them on. The old line update is on at level 2 exactly: 1, 3 and 7 leave it off. Without a stored
// level the defaults 1, 1, 0 hold.
TEST_F(EnvConfigTest, SwitchesFollowTheRecordState) {
  struct Case {
    const char* what;
    int state;  // 0 no record, 1 idle, 2 replay with a stored level, 3 replay of a recording without the key
    // Read for state 2 alone; the other rows carry a 0 that has no effect.
    int level;
    Switches expected;
  } cases[] = {
      {"no record", 0, 0, {1, 1, 0}},
      {"neither replay nor capture", 1, 0, {1, 1, 0}},
      {"replay level 0", 2, 0, {0, 0, 0}},
      {"replay level -4", 2, -4, {0, 0, 0}},
      {"replay level 1", 2, 1, {1, 1, 0}},
      {"replay level 2", 2, 2, {1, 1, 1}},
      {"replay level 3", 2, 3, {1, 1, 0}},
      {"replay level 7", 2, 7, {1, 1, 0}},
      {"replay without the key", 3, 0, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = TempFile("replay.rec");
    switch (c.state) {
      case 0:
        ZelHostRecord::Stop();
        break;
      case 1:
        ZelHostRecord::StartIdle();
        break;
      case 2:
        ASSERT_TRUE(
            ZelHostRecord::WriteRecording(file.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, c.level}}));
        ZelHostRecord::StartReplay(file.c_str());
        break;
      case 3:
        // The foreign key holds level 0, so a lookup that ignored the key would switch cropping
        // off and fail the case.
        ASSERT_TRUE(ZelHostRecord::WriteRecording(file.c_str(), {{"SomeOtherLibrary_RecordLevel", 0}}));
        ZelHostRecord::StartReplay(file.c_str());
        break;
    }
    ZelAssemblyUIBaseEnvConfig config;
    const Switches got = Read(config);
    EXPECT_EQ(got.cropping, c.expected.cropping);
    EXPECT_EQ(got.autoExpand, c.expected.autoExpand);
    EXPECT_EQ(got.oldLineUpdate, c.expected.oldLineUpdate);
    ZelHostRecord::Stop();
  }
}

// The replayed level is 2 and the expected captured one is 3, so a capture that merely copied the
// replayed value would be noticed.
TEST_F(EnvConfigTest, CaptureStoresTheLibraryLevelAlsoWhileReplaying) {
  const std::string replayed = TempFile("old.rec");
  const std::string captured = TempFile("new.rec");
  ASSERT_TRUE(ZelHostRecord::WriteRecording(replayed.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, 2}}));
  ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(replayed.c_str(), captured.c_str()));
  {
    ZelAssemblyUIBaseEnvConfig config;
    EXPECT_EQ(config.IsOldLineUpdateOnDimensionChangesActivated(), 1);  // the replayed level 2
  }
  ASSERT_TRUE(ZelHostRecord::Stop());

  // The next session replays what this one captured: level 3.
  ZelHostRecord::StartReplay(captured.c_str());
  // Starts at a value that is not expected, so an output left unwritten cannot pass.
  int level = -1;
  // The key is spelled out here instead of taken from RecordLevelKey, so a change to the
  // constant's text fails the test.
  ASSERT_EQ(ZelRecord::GetMain()->GetSoftwareRecordLevel("ZelAssemblyUIBase_RecordLevel", &level), 0);
  EXPECT_EQ(level, 3);
  ZelAssemblyUIBaseEnvConfig replay;
  EXPECT_EQ(replay.IsCroppingActivated(), 1);
  EXPECT_EQ(replay.IsOldLineUpdateOnDimensionChangesActivated(), 0);
}

TEST_F(EnvConfigTest, LoadedLibraryHoldsOneConfigurationAndAStateChangeLaterHasNoEffect) {
  ASSERT_NE(ZelAssemblyUIBaseEnvConfigMng, nullptr);
  const ZelAssemblyUIBaseEnvConfig* atLoad = ZelAssemblyUIBaseEnvConfigMng;
  const Switches before = Read(*atLoad);
  const std::string file = TempFile("zero.rec");
  // A configuration made under this replay would have cropping and auto expand off, whereas the
  // one made at load must keep its answers.
  ASSERT_TRUE(ZelHostRecord::WriteRecording(file.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, 0}}));
  ZelHostRecord::StartReplay(file.c_str());
  const Switches after = Read(*ZelAssemblyUIBaseEnvConfigMng);
  EXPECT_EQ(after.cropping, before.cropping);
  EXPECT_EQ(after.autoExpand, before.autoExpand);
}

}  // namespace

// The balloons' autohide delay, read from the environment when the
// configuration is made: the default, a longer delay or none, and a refused
// value that keeps the default with one log line of its own, not an
// assertion report (which would end a test run).
TEST(EnvConfigAutohideTest, DelayComesFromTheEnvironmentOrStaysTheDefault) {
  struct Case {
    const char* what;
    const char* value;  // null: the variable is not set
    int expected;
    bool logged;
  } cases[] = {
      {"not set", nullptr, 150, false},
      {"a longer delay", "400", 400, false},
      {"none", "0", 0, false},
      {"a minute, the largest", "60000", 60000, false},
      {"leading zeros", "0250", 250, false},
      {"beyond a minute", "60001", 150, true},
      {"far beyond", "99999999999999999999", 150, true},
      {"negative", "-5", 150, true},
      {"not a number", "slow", 150, true},
      {"a unit after it", "300ms", 150, true},
      {"a blank before it", " 300", 150, true},
      {"empty", "", 150, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelHostScopedEnv variable(ZelAssemblyUIBaseEnvConfig::BalloonAutohideVariable, c.value);
    // The log is shared by the cases, so it is emptied for the count below to cover this
    // configuration alone.
    ZelHostAbendLog::Clear();
    ZelAssemblyUIBaseEnvConfig config;
    EXPECT_EQ(config.GetBalloonAutohideDelay(), c.expected);
    const std::vector<std::string>& log = ZelHostAbendLog::Entries();
    // Fatal on purpose: the checks below index the first entry.
    ASSERT_EQ(log.size(), c.logged ? 1U : 0U);
    if (c.logged) {
      // Searching backwards from position 0 can match at the very start only, which makes this a
      // prefix test.
      EXPECT_EQ(log[0].rfind("ZelAssemblyUIBase: ", 0), 0U) << log[0];
      EXPECT_EQ(log[0].find('\n'), std::string::npos);
      // The message shows at most 40 characters of the value. The rows that expect a log line all
      // have a non-null value, so building the string is valid.
      EXPECT_NE(log[0].find("ZEL_ASM_BALLOON_AUTOHIDE_MS=\"" + std::string(c.value).substr(0, 40) + "\" refused"),
                std::string::npos)
          << log[0];
      EXPECT_NE(log[0].find("default 150 ms is kept"), std::string::npos) << log[0];
    }
    ZelHostAbendLog::Clear();
  }
}

TEST(EnvConfigAutohideTest, RefusedValueIsShownOnOneShortLine) {
  ZelHostScopedEnv variable(ZelAssemblyUIBaseEnvConfig::BalloonAutohideVariable,
                            "12\nthirty\tfour and a very long tail that goes on and on and on");
  ZelHostAbendLog::Clear();
  ZelAssemblyUIBaseEnvConfig config;
  EXPECT_EQ(config.GetBalloonAutohideDelay(), 150);
  ASSERT_EQ(ZelHostAbendLog::Entries().size(), 1U);
  const std::string line = ZelHostAbendLog::Entries()[0];
  EXPECT_EQ(line.find_first_of("\n\t"), std::string::npos) << line;
  // The newline and the tab each became a question mark, and the text was cut after 40 characters,
  // which here ends exactly behind "that".
  EXPECT_NE(line.find("=\"12?thirty?four and a very long tail that\" refused"), std::string::npos) << line;
  ZelHostAbendLog::Clear();
}
