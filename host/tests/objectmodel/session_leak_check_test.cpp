// The test support itself: a test that leaves a counted object alive fails.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "ZelHostTesting.h"

namespace {

class ZelHostTestLeaked : public ZelBaseUnknown {
 protected:
  ~ZelHostTestLeaked() override = default;
};

// Run only by the test below, in a process of its own.
TEST(SessionLeakCheckTest, DISABLED_LeavesAnObjectAlive) {
  static ZelBaseUnknown* leaked = new ZelHostTestLeaked;
  (void)leaked;
}

TEST(SessionLeakCheckTest, TestThatLeavesAnObjectAliveFails) {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  self[length] = '\0';
  const std::string command = std::string("'") + self +
                              "' --gtest_also_run_disabled_tests "
                              "--gtest_filter=SessionLeakCheckTest.DISABLED_LeavesAnObjectAlive 2>&1";
  std::FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
  const int status = pclose(child);
  EXPECT_NE(status, 0) << output;
  EXPECT_NE(output.find("left 1 counted object(s) alive"), std::string::npos) << output;
  EXPECT_NE(output.find("[  FAILED  ] SessionLeakCheckTest.DISABLED_LeavesAnObjectAlive"), std::string::npos) << output;
}

}  // namespace
