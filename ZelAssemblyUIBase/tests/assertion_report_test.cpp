// The assertion mode is process-wide and computed at the first report, so each
// mode runs in a process of its own (death tests re-run this program).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostSystem.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

// A caller with a name of its own, so that the message can be seen listing it
// as the first frame after the report machinery. The store after the call
// keeps it out of tail position, where an optimising g++ would jump to the
// report and leave no frame of the caller.
volatile int g_reportsMade = 0;
ZEL_HOST_STACK_FRAME void ZelAsmTestCallerOfReport() {
  ZelAsmReportAssertion();
  g_reportsMade = g_reportsMade + 1;
}
ZEL_HOST_STACK_FRAME void ZelAsmTestCallerOfPointerCheck(const void* pEventFactory) {
  if (!pEventFactory) ZelAsmReportNullPointer(pEventFactory);
  g_reportsMade = g_reportsMade + 1;
}
// The one-line checks: what they give back, and the report they make, the
// caller's own (line numbers: the two reports lie on the lines below).
const int kCheckFailedLine = __LINE__ + 2;
ZEL_HOST_STACK_FRAME int ZelAsmTestCallerOfOneLineChecks(int failed, const void* pointer) {
  if (ZelAsmCheckFailed(failed != 0)) return -1;
  if (ZelAsmNullPointer(pointer)) return -2;
  return 0;
}

namespace {

void SetMode(int developmentStage, bool testRun, bool noAbend) {
  ZelHostSystem::SetDevelopmentStage(developmentStage);
  if (testRun)
    ZelHostEnv::Set("ADL_ODT_IN", "1");
  else
    ZelHostEnv::Unset("ADL_ODT_IN");
  if (noAbend)
    ZelHostEnv::Set("CP_NO_ABEND", "1");
  else
    ZelHostEnv::Unset("CP_NO_ABEND");
  ZelHostAbendLog::Clear();
}

// Ends the child with the number of abend entries as its status, after
// writing them to standard error.
[[noreturn]] void ExitWithLog() {
  const auto entries = ZelHostAbendLog::Entries();
  for (const std::string& e : entries) std::fputs(e.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(static_cast<int>(entries.size()));
}

class AssertionReportTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(AssertionReportTest, ProductionIsSilent) {
  EXPECT_EXIT(
      {
        SetMode(0, false, false);
        ZelAsmTestCallerOfReport();
        ExitWithLog();
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST_F(AssertionReportTest, DevelopmentLogsTheFullMessageAndReturns) {
  EXPECT_EXIT(
      {
        SetMode(1, false, false);
        ZelAsmTestCallerOfReport();
        ExitWithLog();
      },
      ::testing::ExitedWithCode(1),
      "^AssertionFailed: \nFile: ZelAssemblyUIBase/tests/assertion_report_test\\.cpp\nLine: [0-9]+\n"
      "Function: ZelAsmTestCallerOfReport\n"
      "ZelAsmTestCallerOfReport\\(\\)[^\n]*\n");
}

TEST_F(AssertionReportTest, PointerCheckNamesThePointerAfterTheColon) {
  EXPECT_EXIT(
      {
        SetMode(1, false, false);
        ZelAsmTestCallerOfPointerCheck(nullptr);
        ExitWithLog();
      },
      ::testing::ExitedWithCode(1),
      "^AssertionFailed: pEventFactory\nFile: ZelAssemblyUIBase/tests/assertion_report_test\\.cpp\nLine: [0-9]+\n"
      "Function: ZelAsmTestCallerOfPointerCheck\n"
      "ZelAsmTestCallerOfPointerCheck\\(void const\\*\\)[^\n]*\n");
}

TEST_F(AssertionReportTest, OneLineChecksReportOnlyWhenTheyFailAndGiveTheFailureBack) {
  EXPECT_EXIT(
      {
        SetMode(1, false, false);
        int pointee = 0;
        // Passing checks report nothing and let the caller go on.
        if (ZelAsmTestCallerOfOneLineChecks(0, &pointee) != 0) std::_Exit(100);
        if (!ZelHostAbendLog::Entries().empty()) std::_Exit(101);
        if (ZelAsmTestCallerOfOneLineChecks(1, &pointee) != -1) std::_Exit(102);
        if (ZelAsmTestCallerOfOneLineChecks(0, nullptr) != -2) std::_Exit(103);
        ExitWithLog();
      },
      ::testing::ExitedWithCode(2),
      "^AssertionFailed: \nFile: ZelAssemblyUIBase/tests/assertion_report_test\\.cpp\nLine: " +
          std::to_string(kCheckFailedLine) +
          "\nFunction: ZelAsmTestCallerOfOneLineChecks\n(.|\n)*AssertionFailed: pointer\nFile: [^\n]*\nLine: " +
          std::to_string(kCheckFailedLine + 1) + "\nFunction: ZelAsmTestCallerOfOneLineChecks\n");
}

TEST_F(AssertionReportTest, TestRunEndsTheProcessWithTheMessageThePathAndTheLine) {
  EXPECT_EXIT(
      {
        SetMode(0, true, false);
        ReportAssertion("ZelAssemblyLevelSelector/src/ZelAsmLevelSelectorAgent.cpp", 77);
        ExitWithLog();  // not reached
      },
      ::testing::ExitedWithCode(ZelHostSystem::kFatalErrorStatus),
      // The host names the source and line, then gives the message.
      "ZelAssemblyLevelSelector/src/ZelAsmLevelSelectorAgent\\.cpp:77(.|\n)*"
      "AssertionFailed: \nFile: ZelAssemblyLevelSelector/src/ZelAsmLevelSelectorAgent\\.cpp\nLine: 77\n");
}

TEST_F(AssertionReportTest, NoAbendSilencesEveryMode) {
  struct Case {
    int stage;
    bool testRun;
  } cases[] = {{1, false}, {0, true}, {1, true}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          SetMode(c.stage, c.testRun, true);
          ZelAsmTestCallerOfReport();
          ExitWithLog();
        },
        ::testing::ExitedWithCode(0), "^$")
        << "stage " << c.stage << " test run " << c.testRun;
  }
}

TEST_F(AssertionReportTest, ModeIsComputedOnceAtTheFirstReport) {
  EXPECT_EXIT(
      {
        SetMode(1, false, false);
        ZelAsmTestCallerOfReport();
        ZelHostEnv::Set("ADL_ODT_IN", "1");  // too late: the mode is kept
        ZelAsmTestCallerOfReport();
        ZelHostEnv::Set("CP_NO_ABEND", "1");
        ZelAsmTestCallerOfReport();
        std::_Exit(static_cast<int>(ZelHostAbendLog::Entries().size()));
      },
      ::testing::ExitedWithCode(3), "");
}

TEST_F(AssertionReportTest, NullSourcePathStillGivesTheMessageForm) {
  EXPECT_EXIT(
      {
        SetMode(1, false, false);
        ReportAssertion(nullptr, -2);
        ExitWithLog();
      },
      ::testing::ExitedWithCode(1), "^AssertionFailed: \nFile: \nLine: -2\n");
}

}  // namespace
