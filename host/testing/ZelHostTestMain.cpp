#include <memory>

#include "ZelHostTesting.h"

namespace {
class SessionPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { _session = std::make_unique<ZelHostSession>(); }
  // Runs before the result printer reports the test (listeners hear the end
  // of a test in reverse order), so a leak shows as the test's own failure.
  void OnTestEnd(const ::testing::TestInfo&) override {
    long leaked = _session->LeakedObjects();
    _session.reset();
    if (leaked != 0) ADD_FAILURE() << "the test left " << leaked << " counted object(s) alive";
  }
  std::unique_ptr<ZelHostSession> _session;
};
}  // namespace

void ZelHostLibraryEnvironment::SetUp() {
  ASSERT_TRUE(ZelHostLoadLibrary("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"}));
}
void ZelHostLibraryEnvironment::TearDown() { ZelHostUnloadLibrary("ZelAssemblyUIBase"); }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
  return RUN_ALL_TESTS();
}
