/*
 * Captures the call stack inside a chain of two named functions and checks the frame texts from
 * the innermost outwards, then checks how one frame is copied into a caller's buffer. The inner
 * function reads its own stack into a vector, so the first test can compare positions after both
 * functions have returned. The second test takes the full text of frame 0 as its reference for
 * shortened and refused reads.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ZelHostSystem.h"
#include "ZelHostTesting.h"

using ::testing::HasSubstr;

// Outside any unnamed namespace, so that the program's symbol table names them.
ZEL_HOST_STACK_FRAME void StackTraceTestHelper(std::vector<std::string>* frames) {
  ZelStackTrace trace;
  char buffer[1024];
  for (int i = 0; i < trace.GetTrace().GetDepth(); ++i) {
    int length = trace.GetTrace().Read(i, buffer, sizeof buffer);
    // The result leaves out the terminating zero, like strlen.
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
    frames->emplace_back(buffer);
  }
}

ZEL_HOST_STACK_FRAME void StackTraceTestCaller(std::vector<std::string>* frames) {
  StackTraceTestHelper(frames);
  __asm__ __volatile__("" ::: "memory");  // not a tail call: this frame must stay
}

namespace {
TEST(StackTraceTest, FramesStartWithCaptureConstructorThenCallers) {
  std::vector<std::string> frames;
  StackTraceTestCaller(&frames);
  // Indexes 0 to 3 are read below, so a shorter stack has to stop the test here.
  ASSERT_GT(frames.size(), 4u);
  EXPECT_THAT(frames[0], HasSubstr("ZelHostCaptureStackTrace"));
  EXPECT_THAT(frames[1], HasSubstr("ZelStackTrace::ZelStackTrace()"));
  EXPECT_THAT(frames[2], HasSubstr("StackTraceTestHelper(std::vector<"));
  EXPECT_THAT(frames[3], HasSubstr("StackTraceTestCaller(std::vector<"));
  EXPECT_THAT(frames[0], HasSubstr("(libZelHost.so+0x")) << "the module and the offset follow the name";
}

TEST(StackTraceTest, ReadCutsToTheBufferAndRefusesBadArguments) {
  ZelStackTrace trace;
  const ZelBasicStackTrace& frames = trace.GetTrace();
  ASSERT_GT(frames.GetDepth(), 1);
  char full[1024];
  int length = frames.Read(0, full, sizeof full);
  ASSERT_GT(length, 4);

  // Five bytes hold 4 characters and the terminating zero, which must replace the last x.
  char cut[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(frames.Read(0, cut, sizeof cut), 4);
  EXPECT_EQ(std::string(cut), std::string(full, 4));
  // Size 1 has room for the terminator only: an empty text with result 0, unlike the -1 of a
  // refusal.
  EXPECT_EQ(frames.Read(0, cut, 1), 0);
  EXPECT_EQ(cut[0], '\0');

  // Each case breaks one argument and keeps the others valid. The depth itself is already one past
  // the last index.
  struct Case {
    int index;
    bool buffer;
    int size;
  } bad[] = {{-1, true, 16}, {frames.GetDepth(), true, 16}, {0, false, 16}, {0, true, 0}, {0, true, -3}};
  for (const Case& c : bad) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " size " << c.size);
    char buffer[16] = "untouched";
    EXPECT_EQ(frames.Read(c.index, c.buffer ? buffer : nullptr, c.size), -1);
    EXPECT_STREQ(buffer, "untouched");
  }
}
}  // namespace
