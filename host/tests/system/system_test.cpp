/*
 * Checks the process-wide services of the host system: environment variables, the development
 * stage, the fatal error exit and the abend log. The state behind them outlives a single test, so
 * scoped variables and the fixtures' SetUp and TearDown put it back around each use. The fatal
 * error ends its process and is therefore run in a child process. Log texts are checked both in
 * memory and in a temporary file.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZelHostSystem.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {
constexpr const char* kVariable = "ZEL_HOST_SYSTEM_TEST_VARIABLE";

// Gives an empty string when the file can't be opened, because nothing is inserted from the failed
// stream. The check for a log file that was not written relies on this.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
// The process id keeps test processes that run at the same time out of each other's files.
std::string TempPath(const char* tag) {
  return ::testing::TempDir() + "zel_system_" + std::to_string(getpid()) + "_" + tag;
}

// ---------------------------------------------------------------- environment
TEST(EnvironmentTest, SetAndUnsetAreSeenAtOnce) {
  // Starts from an unset variable whatever the caller's environment holds, and puts the earlier
  // state back at the end of the test.
  ZelHostScopedEnv clean(kVariable, nullptr);
  EXPECT_EQ(ZelGetEnv(kVariable), nullptr);
  ASSERT_TRUE(ZelHostEnv::Set(kVariable, "first"));
  EXPECT_STREQ(ZelGetEnv(kVariable), "first");
  ASSERT_TRUE(ZelHostEnv::Set(kVariable, ""));
  EXPECT_STREQ(ZelGetEnv(kVariable), "") << "an empty value is set, not absent";
  ASSERT_TRUE(ZelHostEnv::Unset(kVariable));
  EXPECT_EQ(ZelGetEnv(kVariable), nullptr);
  // A null value acts like Unset. The variable is set first, so that the null has something to
  // remove.
  ASSERT_TRUE(ZelHostEnv::Set(kVariable, "again"));
  ASSERT_TRUE(ZelHostEnv::Set(kVariable, nullptr));
  EXPECT_EQ(ZelGetEnv(kVariable), nullptr);

  // A name can't be null, empty or contain '=', which separates name and value in an environment
  // entry. Reading such a name finds nothing, and changing it reports failure.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "A=B"}) {
    SCOPED_TRACE(::testing::PrintToString(bad));
    EXPECT_EQ(ZelGetEnv(bad), nullptr);
    EXPECT_FALSE(ZelHostEnv::Set(bad, "x"));
    EXPECT_FALSE(ZelHostEnv::Unset(bad));
  }
}

TEST(EnvironmentTest, ScopedVariableGivesBackWhatWasThere) {
  ZelHostScopedEnv clean(kVariable, nullptr);
  {
    ZelHostScopedEnv set(kVariable, "inner");
    EXPECT_STREQ(ZelGetEnv(kVariable), "inner");
  }
  EXPECT_EQ(ZelGetEnv(kVariable), nullptr);
  // Set directly, without a scope of its own; the guard at the top of the test removes it again.
  ZelHostEnv::Set(kVariable, "outer");
  {
    ZelHostScopedEnv unset(kVariable, nullptr);
    EXPECT_EQ(ZelGetEnv(kVariable), nullptr);
  }
  EXPECT_STREQ(ZelGetEnv(kVariable), "outer");
}

// ---------------------------------------------------------------- development stage
class DevelopmentStageTest : public ::testing::Test {
 protected:
  // The stage is remembered for the whole process, so a value left by another test would hide the
  // environment set up here.
  void SetUp() override { ZelHostSystem::ResetDevelopmentStage(); }
  void TearDown() override { ZelHostSystem::ResetDevelopmentStage(); }
};

TEST_F(DevelopmentStageTest, DefaultComesFromTheEnvironment) {
  // The whole value has to be an integer other than 0. "-2" counts, "1x" fails on its trailing
  // letter, and "99999999999" is beyond the range of a 32-bit int and gives false.
  struct Case {
    const char* value;
    bool development;
  } cases[] = {{nullptr, false}, {"", false},    {"0", false},  {"1", true},           {"-2", true},
               {"17", true},     {"abc", false}, {"1x", false}, {"99999999999", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.value));
    ZelHostScopedEnv stage("ZEL_DEVELOPMENT_STAGE", c.value);
    // Has to follow the change of the variable: the answer of the previous case would otherwise
    // still be in use.
    ZelHostSystem::ResetDevelopmentStage();
    EXPECT_EQ(ZelDevelopmentStage(0) != 0, c.development);
  }
}

TEST_F(DevelopmentStageTest, EnvironmentIsReadOnceAndASetValueWins) {
  ZelHostScopedEnv stage("ZEL_DEVELOPMENT_STAGE", "1");
  EXPECT_NE(ZelDevelopmentStage(0), 0);
  ZelHostEnv::Set("ZEL_DEVELOPMENT_STAGE", "0");
  EXPECT_NE(ZelDevelopmentStage(0), 0) << "read at the first use only";
  ZelHostSystem::ResetDevelopmentStage();
  EXPECT_EQ(ZelDevelopmentStage(0), 0);

  // The set value is tested against the opposite environment both ways: 1 while the variable says
  // 0, then 0 while it says 1.
  ZelHostSystem::SetDevelopmentStage(1);
  EXPECT_NE(ZelDevelopmentStage(0), 0);
  ZelHostEnv::Set("ZEL_DEVELOPMENT_STAGE", "1");
  ZelHostSystem::SetDevelopmentStage(0);
  EXPECT_EQ(ZelDevelopmentStage(0), 0);
}

// ---------------------------------------------------------------- fatal error
TEST(FatalErrorTest, WritesEverythingGivenAndEndsTheProcess) {
  // This style starts the test program anew for the child process instead of going on in a plain
  // fork, which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The null between the two texts has to be passed over without printing "(null)". The matcher
  // sees what the child wrote to standard error.
  EXPECT_EXIT(ZelFatalError("AssertionFailed: \nFile: a/b.cpp\n", "first text", nullptr, "third text",
                            "ZelAssemblyUIBase/src/Some Source.cpp", 4217),
              ::testing::ExitedWithCode(ZelHostSystem::kFatalErrorStatus),
              AllOf(HasSubstr("AssertionFailed: \nFile: a/b.cpp\n"), HasSubstr("first text"), HasSubstr("third text"),
                    HasSubstr("ZelAssemblyUIBase/src/Some Source.cpp:4217"), Not(HasSubstr("(null)"))));
  // With all texts null, the file and line number must still come out.
  EXPECT_EXIT(ZelFatalError(nullptr, nullptr, nullptr, nullptr, "x.cpp", 9),
              ::testing::ExitedWithCode(ZelHostSystem::kFatalErrorStatus),
              AllOf(HasSubstr("x.cpp:9"), Not(HasSubstr("(null)"))));
}

// ---------------------------------------------------------------- abend log
class AbendLogTest : public ::testing::Test {
 protected:
  // The entries live in process-wide memory, so each test begins and ends with an empty log.
  void SetUp() override { ZelHostAbendLog::Clear(); }
  void TearDown() override {
    ZelHostAbendLog::Clear();
    std::remove(_file.c_str());
  }
  const std::string _file = TempPath("abend.log");
  // Holds the variable unset for the life of the fixture, so a setting from outside can't direct
  // entries to a file. A test that wants a file nests its own scope inside this one.
  ZelHostScopedEnv _noFile{"ZEL_ABEND_LOG", nullptr};
};

TEST_F(AbendLogTest, KeepsEntriesInOrderUntilCleared) {
  // Four calls leave three entries: null is dropped, while the empty text is kept.
  ZelSysLogAbend("first");
  ZelSysLogAbend(nullptr);
  ZelSysLogAbend("second\nwith a second line\n");
  ZelSysLogAbend("");
  EXPECT_THAT(ZelHostAbendLog::Entries(), ElementsAre("first", "second\nwith a second line\n", ""));
  ZelHostAbendLog::Clear();
  EXPECT_TRUE(ZelHostAbendLog::Entries().empty());
  ZelSysLogAbend("after");
  EXPECT_THAT(ZelHostAbendLog::Entries(), ElementsAre("after"));
  EXPECT_EQ(ReadFile(_file), "") << "no file without ZEL_ABEND_LOG";
}

TEST_F(AbendLogTest, AppendsToTheNamedFile) {
  // Destroyed at the end of the test body, before the fixture's own guard, so the two restore in
  // reverse order.
  ZelHostScopedEnv file("ZEL_ABEND_LOG", _file.c_str());
  ZelSysLogAbend("first");
  ZelSysLogAbend("second\nline\n");
  ZelHostAbendLog::Clear();  // the memory only
  ZelSysLogAbend("third");
  std::string text = ReadFile(_file);
  // The leading line feed in each pattern demands that the message starts on a line of its own,
  // and the trailing one that it ends its line.
  std::size_t first = text.find("\nfirst\n"), second = text.find("\nsecond\nline\n"), third = text.find("\nthird\n");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(third, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(text.rfind("--- abend ", 0), 0u) << text;
  EXPECT_THAT(text, Not(HasSubstr("line\n\n"))) << "a message ending in a line feed gets no second one";
  EXPECT_THAT(ZelHostAbendLog::Entries(), ElementsAre("third"));
}
}  // namespace
