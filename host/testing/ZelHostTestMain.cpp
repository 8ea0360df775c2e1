#include <cstdio>
#include <cstring>
#include <memory>

#include "ZelHostSystemDrivers.h"
#include "ZelHostTesting.h"

namespace {
class SessionPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    _liveAtStart = ZelLiveObjectCount();
    _session = std::make_unique<ZelHostSession>();
  }
  // Runs before the result printer reports the test (listeners hear the end
  // of a test in reverse order), so a leak shows as the test's own failure.
  // The session ends first: what it closes must not count as left behind.
  void OnTestEnd(const ::testing::TestInfo&) override {
    _session.reset();
    long leaked = ZelLiveObjectCount() - _liveAtStart;
    if (leaked != 0) ADD_FAILURE() << "the test left " << leaked << " counted object(s) alive";
  }
  std::unique_ptr<ZelHostSession> _session;
  long _liveAtStart = 0;
};
}  // namespace

ZelHostReportWatch::ZelHostReportWatch() : _mark(ZelHostAbendLog::Entries().size()) {}
std::size_t ZelHostReportWatch::Reports() const { return ZelHostAbendLog::Entries().size() - _mark; }

void ZelHostLibraryEnvironment::SetUp() { ASSERT_TRUE(_load()) << _library; }
void ZelHostLibraryEnvironment::TearDown() { ZelHostUnloadLibrary(_library); }

// GoogleTest takes its own options out of the arguments and leaves the ones
// it does not know, and its help, which it has printed; the test programs
// have none of their own. An argument left over is a mistake (a misspelled
// option would otherwise run every test and pass).
bool OnlyHelpIsLeft(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "-?") == 0 ||
        std::strcmp(arg, "/?") == 0)
      continue;
    std::fprintf(stderr, "%s: unknown argument %s (the options are GoogleTest's: --help lists them)\n", argv[0], arg);
    return false;
  }
  return true;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!OnlyHelpIsLeft(argc, argv)) return 2;
  // Test programs run as development processes: every assertion report lands
  // in the abend log, where tests count them.
  ZelHostSystem::SetDevelopmentStage(1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
  return RUN_ALL_TESTS();
}
