/*
 * Checks how the three switches of the library configuration depend on the record session in force
 * when a configuration object is built. A test first puts the host into a state (no record, idle,
 * replay, or replay with capture), then builds a configuration and reads its switches. Recordings
 * are temporary files that the fixture lists and deletes. The last test looks at the configuration
 * the loaded library already holds, which must not follow later changes.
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

struct Switches {
  int cropping, autoExpand, oldLineUpdate;
};

Switches Read(const ZelAssemblyUIBaseEnvConfig& c) {
  return {c.IsCroppingActivated(), c.IsAutoExpandActivated(), c.IsOldLineUpdateOnDimensionChangesActivated()};
}

class EnvConfigTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too. The session is stopped before the files are removed, since a
  // replay or capture may still be using them.
  void TearDown() override {
    ZelHostRecord::Stop();
    for (const std::string& f : _files) std::remove(f.c_str());
  }
  // The process id keeps test programs running side by side off each other's files, and a leftover
  // of the same name is removed first. A repeated name is listed again, which is harmless:
  // removing a file that is gone merely fails.
  std::string TempFile(const char* name) {
    _files.push_back(::testing::TempDir() + "zelasm_" + std::to_string(::getpid()) + "_" + name);
    std::remove(_files.back().c_str());
    return _files.back();
  }
  std::vector<std::string> _files;
};

// Levels 0 and -4 switch cropping and automatic expansion off, and level 2 alone brings back the
// old line update; the other rows all read {1, 1, 0}.
TEST_F(EnvConfigTest, SwitchesFollowTheRecordState) {
  struct Case {
    const char* what;
    int state;  // 0 no record, 1 idle, 2 replay with a stored level, 3 replay of a recording without the key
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
        // The foreign key holds 0, the level that would switch cropping off, so reading {1, 1, 0}
        // shows that the level is looked up by the library's own key.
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

TEST_F(EnvConfigTest, CaptureStoresTheLibraryLevelAlsoWhileReplaying) {
  const std::string replayed = TempFile("old.rec");
  const std::string captured = TempFile("new.rec");
  ASSERT_TRUE(ZelHostRecord::WriteRecording(replayed.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, 2}}));
  ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(replayed.c_str(), captured.c_str()));
  {
    // Building this object is the one step the test takes between start and stop: it reads the
    // replayed level, while the capture must receive the library's own.
    ZelAssemblyUIBaseEnvConfig config;
    EXPECT_EQ(config.IsOldLineUpdateOnDimensionChangesActivated(), 1);  // the replayed level 2
  }
  ASSERT_TRUE(ZelHostRecord::Stop());

  // The next session replays what this one captured: level 3.
  ZelHostRecord::StartReplay(captured.c_str());
  int level = -1;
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
  // Level 0 would turn both switches off in a newly built configuration, so unchanged values show
  // that the object made at load is not computed again.
  ASSERT_TRUE(ZelHostRecord::WriteRecording(file.c_str(), {{ZelAssemblyUIBaseEnvConfig::RecordLevelKey, 0}}));
  ZelHostRecord::StartReplay(file.c_str());
  const Switches after = Read(*ZelAssemblyUIBaseEnvConfigMng);
  EXPECT_EQ(after.cropping, before.cropping);
  EXPECT_EQ(after.autoExpand, before.autoExpand);
}

}  // namespace
