/*
 * Tests the main record, a process-wide object that replays stored levels from a recording,
 * captures new ones into a recording, or does both. ZelHostRecord starts, replaces and stops it,
 * while ZelRecord::GetMain gives the access through which levels are read and stored. The tests
 * compare what the record answers with the text of the recording, which holds one "key=level" line
 * per key. As the record is global, the fixture stops it after each test before it deletes the
 * files.
 */
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZelHostSystem.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

namespace {
using namespace std::string_literals;
// Preset in output arguments to show that a failed query leaves them alone. No test may store 77
// as a level, or a found key would look like a missing one.
constexpr int kUntouched = 77;

// A file that cannot be opened gives "", the same as an empty one. Binary mode keeps line ends as
// they were written.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
// Replaces any former content. The temporary stream closes at the end of the statement, so the
// text is complete before a record reads it.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Recording files unique to the test, removed with it; the main record ends
// with the test, so that no test runs under the record of another.
class RecordReplayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Comes before the removals, because a capture that is ended may still write its file and
    // could bring back one already deleted.
    ZelHostRecord::Stop();
    for (const std::string& path : _paths) {
      std::remove(path.c_str());
      // Also clears a leftover with this suffix. Removing a file that does not exist merely
      // returns an error, which is ignored.
      std::remove((path + ".writing").c_str());
    }
  }
  // Only builds a name and notes it for removal; no file is created. The process id keeps parallel
  // runs apart, the test name and tag keep files within a run apart. The same tag in one test
  // gives the same path again.
  std::string TempPath(const char* tag) {
    std::string path = ::testing::TempDir() + "zel_record_" + std::to_string(getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + tag;
    _paths.push_back(path);
    return path;
  }
  // Level of "Key" in the main record, or kUntouched when it answers non-zero.
  static int ReplayedKey() {
    // Needs a main record, since GetMain() is used without a null check.
    int level = kUntouched;
    if (ZelRecord::GetMain()->GetSoftwareRecordLevel("Key", &level) != 0) {
      EXPECT_EQ(level, kUntouched);
    }
    return level;
  }

 private:
  std::vector<std::string> _paths;
};

TEST_F(RecordReplayTest, EachStateAnswersAsItRuns) {
  enum Setup { kNone, kIdle, kReplayWithKey, kReplayWithoutKey, kCapture, kReplayAndCapture };
  struct Case {
    const char* name;
    Setup setup;
    bool hasMain;
    bool replay;
    bool capture;
    int replayedLevel;  // of "Key"; kUntouched when it is not found
  } cases[] = {
      {"no record", kNone, false, false, false, kUntouched},
      {"idle", kIdle, true, false, false, kUntouched},
      {"replay with the key", kReplayWithKey, true, true, false, 2},
      {"replay without the key", kReplayWithoutKey, true, true, false, kUntouched},
      {"capture", kCapture, true, false, true, kUntouched},
      {"replay and capture", kReplayAndCapture, true, true, true, 2},
  };
  const std::string withKey = TempPath("with"), withoutKey = TempPath("without"), captured = TempPath("capture");
  ASSERT_TRUE(ZelHostRecord::WriteRecording(withKey.c_str(), {{"Key", 2}, {"Other", 5}}));
  ASSERT_TRUE(ZelHostRecord::WriteRecording(withoutKey.c_str(), {{"Other", 5}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the former capture before its file is deleted, so that each case starts with neither a
    // record nor a captured file.
    ZelHostRecord::Stop();
    std::remove(captured.c_str());
    switch (c.setup) {
      case kNone:
        break;
      case kIdle:
        ZelHostRecord::StartIdle();
        break;
      case kReplayWithKey:
        ZelHostRecord::StartReplay(withKey.c_str());
        break;
      case kReplayWithoutKey:
        ZelHostRecord::StartReplay(withoutKey.c_str());
        break;
      case kCapture:
        ASSERT_TRUE(ZelHostRecord::StartCapture(captured.c_str()));
        break;
      case kReplayAndCapture:
        ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(withKey.c_str(), captured.c_str()));
        break;
    }
    ZelRecord* record = ZelRecord::GetMain();
    ASSERT_EQ(record != nullptr, c.hasMain);
    // The case without a record ends here; the checks below go through the pointer.
    if (!record) continue;
    EXPECT_EQ(record->IsReplay() != 0, c.replay);
    EXPECT_EQ(record->IsCapture() != 0, c.capture);
    EXPECT_EQ(ReplayedKey(), c.replayedLevel);
    // Storing succeeds, with 0, only while capturing. An idle or purely replaying record refuses
    // the level.
    EXPECT_EQ(record->SetSoftwareRecordLevel("Key", 4) == 0, c.capture);
    // Storing a level captures it; it never changes what is replayed.
    EXPECT_EQ(ReplayedKey(), c.replayedLevel);
    // In the cases that do not capture, the file was deleted above and must not have come back,
    // which reads as "".
    EXPECT_EQ(ReadFile(captured), c.capture ? "Key=4\n" : "");
  }
  // The recording was replayed twice, once while "Key" was captured as 4 into another file, and
  // must still hold its own levels.
  EXPECT_EQ(ReadFile(withKey), "Key=2\nOther=5\n");
}

TEST_F(RecordReplayTest, CapturedLevelsReplayInTheNextSession) {
  const std::string path = TempPath("rec");
  ASSERT_TRUE(ZelHostRecord::StartCapture(path.c_str()));
  EXPECT_EQ(ReadFile(path), "") << "the capture creates its recording";
  ASSERT_EQ(ZelRecord::GetMain()->SetSoftwareRecordLevel("Key", 3), 0);
  EXPECT_EQ(ReadFile(path), "Key=3\n") << "written as soon as it is stored";
  // A second store of a key replaces its line instead of adding one, so "Key=3" must be gone from
  // the file.
  ASSERT_EQ(ZelRecord::GetMain()->SetSoftwareRecordLevel("Key", 1), 0);
  ASSERT_EQ(ZelRecord::GetMain()->SetSoftwareRecordLevel("Negative", -7), 0);
  EXPECT_EQ(ReadFile(path), "Key=1\nNegative=-7\n") << "a key is stored once, with its last level";
  ASSERT_TRUE(ZelHostRecord::Stop());
  EXPECT_EQ(ZelRecord::GetMain(), nullptr);

  ZelHostRecord::StartReplay(path.c_str());
  int negative = kUntouched;
  EXPECT_EQ(ReplayedKey(), 1);
  EXPECT_EQ(ZelRecord::GetMain()->GetSoftwareRecordLevel("Negative", &negative), 0);
  EXPECT_EQ(negative, -7);
}

TEST_F(RecordReplayTest, ReplayingAndCapturingOneFileReplaysTheOldLevels) {
  const std::string path = TempPath("rec");
  ASSERT_TRUE(ZelHostRecord::WriteRecording(path.c_str(), {{"Key", 2}}));
  // One path serves both roles, so the old levels have to be loaded before the capture empties the
  // file. From then on "Key" answers 2 from memory, while the file receives 3.
  ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(path.c_str(), path.c_str()));
  EXPECT_EQ(ReplayedKey(), 2);
  ASSERT_EQ(ZelRecord::GetMain()->SetSoftwareRecordLevel("Key", 3), 0);
  EXPECT_EQ(ReplayedKey(), 2);
  EXPECT_EQ(ReadFile(path), "Key=3\n");
}

// A recording is replayed whole or not at all: a malformed line is named, and
// then no key of the file is replayed, not even those before it.
TEST_F(RecordReplayTest, RecordingIsTakenWholeOrNotAtAll) {
  // 65536 digits, for a level far longer than any int and a line too long for a small fixed
  // buffer.
  const std::string giant(1 << 16, '9');
  // Contents with an embedded NUL carry the s suffix, which keeps their full length. Without it
  // "Key=2\0junk\n" would end at "Key=2", which is a valid recording. The literal that starts with
  // \x7F is split because the E after it would otherwise be read as another hex digit.
  struct Case {
    std::string content;
    // Accepted are blank lines, CR LF line ends, a leading sign and a last line without a line
    // end. Levels must fit an int: 2147483647 is taken and 2147483648 makes the line malformed.
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    int level;        // of "Key"; kUntouched when nothing is replayed
    int malformedAt;  // the line the reader names; 0 for none
  } cases[] = {
      {"Key=2\n", 2, 0},
      {"Key=2", 2, 0},
      {"Other=1\r\nKey=-4\r\n", -4, 0},
      {"\nKey=+5\n\n", 5, 0},
      {"Key=1\nKey=6\n", 6, 0},  // the last line wins
      {"Key=2147483647\n", 2147483647, 0},
      {"Key=-2147483648\n", -2147483647 - 1, 0},
      {"", kUntouched, 0},
      {"Key=2\nbroken\n", kUntouched, 2},
      {"Key=2\n=5\n", kUntouched, 2},
      {"Key=\n", kUntouched, 1},
      {"Key=abc\n", kUntouched, 1},
      {"Key=3x\n", kUntouched, 1},
      {"Key= 3\n", kUntouched, 1},
      {"Key==3\n", kUntouched, 1},
      {"Key=99999999999\n", kUntouched, 1},
      {"Key=2147483648\n", kUntouched, 1},
      {"Key=" + giant + "\n", kUntouched, 1},
      {"Key=2\n" + std::string(1 << 16, 'x') + "\n", kUntouched, 2},
      {"Key=2.0\n", kUntouched, 1},
      {"Key=1e3\n", kUntouched, 1},
      {"Key=0x10\n", kUntouched, 1},
      {"Key=nan\n", kUntouched, 1},
      {"Key=-inf\n", kUntouched, 1},
      {"Key=-\n", kUntouched, 1},
      {"Key=2\0junk\n"s, kUntouched, 1},
      {"Other=1\nKe\0y=2\n"s, kUntouched, 2},
      {"Key=2\nK\rey=3\n", kUntouched, 2},
      {"\x7F"
       "ELF\x02\x01\x01\0\0\0\0\n"s,
       kUntouched, 1},
  };
  const std::string path = TempPath("rec");
  for (const Case& c : cases) {
    // Cut to 40 characters, as some contents are over 65000 long; PrintToString makes control
    // characters visible.
    SCOPED_TRACE(::testing::PrintToString(c.content.substr(0, 40)));
    WriteFile(path, c.content);
    ::testing::internal::CaptureStderr();
    ZelHostRecord::StartReplay(path.c_str());
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Even a malformed recording leaves a record that replays; it just has no keys to answer with.
    ASSERT_TRUE(ZelRecord::GetMain() && ZelRecord::GetMain()->IsReplay());
    EXPECT_EQ(ReplayedKey(), c.level);
    // Compares the whole of the error output, so a good recording must print nothing and a bad one
    // exactly one message.
    EXPECT_EQ(errors, c.malformedAt == 0
                          ? ""
                          : "host: recording " + path + " is malformed at line " + std::to_string(c.malformedAt) +
                                "; it is replayed with no stored keys\n");
    int other = kUntouched;
    if (c.malformedAt) {
      // Matters for the content whose first line, "Other=1", is valid and whose second is not: the
      // valid line must not be replayed either.
      EXPECT_NE(ZelRecord::GetMain()->GetSoftwareRecordLevel("Other", &other), 0);
    }
  }
  ZelHostRecord::StartReplay(TempPath("missing").c_str());
  ASSERT_TRUE(ZelRecord::GetMain() && ZelRecord::GetMain()->IsReplay()) << "a missing recording replays too";
  EXPECT_EQ(ReplayedKey(), kUntouched);
  // A folder in the recording's place opens but does not read.
  ::testing::internal::CaptureStderr();
  ZelHostRecord::StartReplay(::testing::TempDir().c_str());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "host: recording " + ::testing::TempDir() + " could not be read; it is replayed with no stored keys\n");
  EXPECT_EQ(ReplayedKey(), kUntouched);
}

TEST_F(RecordReplayTest, BadArgumentsAreRefused) {
  const std::string path = TempPath("rec");
  ASSERT_TRUE(ZelHostRecord::WriteRecording(path.c_str(), {{"Key", 2}}));
  ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(path.c_str(), path.c_str()));
  ZelRecord* record = ZelRecord::GetMain();
  // The cast gives the list one element type, const char*, which a bare nullptr next to string
  // literals would not allow. The other keys are empty or contain '=' or a line break, which would
  // not survive in a "key=level" line: "a\nb" would be spread over two lines.
  for (const char* key : {static_cast<const char*>(nullptr), "", "a=b", "a\nb", "a\rb"}) {
    SCOPED_TRACE(::testing::PrintToString(key));
    EXPECT_NE(record->SetSoftwareRecordLevel(key, 1), 0);
    // The valid key comes first, so this shows that a single bad key makes the whole write fail.
    EXPECT_FALSE(ZelHostRecord::WriteRecording(TempPath("bad").c_str(), {{"Fine", 1}, {key, 1}}));
  }
  // The file held "Key=2" until the capture started and emptied it, so any text here would come
  // from a refused key.
  EXPECT_EQ(ReadFile(path), "") << "a refused key is not captured";
  int level = kUntouched;
  EXPECT_NE(record->GetSoftwareRecordLevel(nullptr, &level), 0);
  EXPECT_EQ(level, kUntouched);
  EXPECT_NE(record->GetSoftwareRecordLevel("Key", nullptr), 0);

  // The tag names a path that was never created, so the folder for the recording is missing. The
  // failed start also leaves no main record, although one was active until now.
  EXPECT_FALSE(ZelHostRecord::StartCapture((TempPath("no_such_dir") + "/rec").c_str()));
  EXPECT_EQ(ZelRecord::GetMain(), nullptr);
  EXPECT_FALSE(ZelHostRecord::StartCapture(nullptr));
  EXPECT_EQ(ZelRecord::GetMain(), nullptr);
}

TEST_F(RecordReplayTest, ReplacingACaptureWritesItFirst) {
  const std::string first = TempPath("first"), second = TempPath("second");
  ASSERT_TRUE(ZelHostRecord::StartCapture(first.c_str()));
  ASSERT_EQ(ZelRecord::GetMain()->SetSoftwareRecordLevel("Key", 8), 0);
  std::remove(first.c_str());  // as if the earlier write had been lost
  // Replays the file that was just deleted. It can only be found if the record being replaced
  // writes "Key=8" again before the new one loads its levels; in the opposite order the replay
  // would have no keys.
  ASSERT_TRUE(ZelHostRecord::StartReplayAndCapture(first.c_str(), second.c_str()));
  EXPECT_EQ(ReadFile(first), "Key=8\n");
  EXPECT_EQ(ReplayedKey(), 8) << "the replay reads what the replaced record has just written";
}
}  // namespace
