// The nine balloon event descriptors are made once per process, also when
// several threads ask for them at the same moment.
#include <array>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "ZelAsmBalloon.h"
#include "ZelHostTesting.h"

namespace {

constexpr int kEvents = 9;
using Accessor = ZelSYPEvent* (*)();
const std::array<Accessor, kEvents> kAccessors = {
    &ZelAsmBalloon::ButtonClick,        &ZelAsmBalloon::ButtonEnter,        &ZelAsmBalloon::ButtonLeave,
    &ZelAsmBalloon::ComboSelect,        &ZelAsmBalloon::ComboPreselect,     &ZelAsmBalloon::ComboAutohide,
    &ZelAsmBalloon::GenericButtonClick, &ZelAsmBalloon::GenericButtonEnter, &ZelAsmBalloon::GenericButtonLeave};
const std::array<const char*, kEvents> kNames = {"ButtonClick",        "ButtonEnter",        "ButtonLeave",
                                                 "ComboSelect",        "ComboPreselect",     "ComboAutohide",
                                                 "GenericButtonClick", "GenericButtonEnter", "GenericButtonLeave"};

// Ends the process with 0 when every thread got the same, rightly named
// descriptor of each event. Run in a process of its own, where none exists
// yet: the threads are the first to ask, each in its own order, so that
// different descriptors are asked for at the same time as well.
[[noreturn]] void AskFromThreadsAtOnce() {
  constexpr int kThreads = 8;
  std::vector<std::array<ZelSYPEvent*, kEvents>> seen(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, &start, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kEvents; ++i) {
        const int which = (i + t) % kEvents;
        seen[t][which] = kAccessors[which]();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  int status = 0;
  for (int which = 0; which < kEvents; ++which) {
    if (!seen[0][which] || std::string(seen[0][which]->GetName()) != kNames[which]) status = 1;
    for (int t = 1; t < kThreads; ++t)
      if (seen[t][which] != seen[0][which]) status = 2;
  }
  std::_Exit(status);
}

TEST(BalloonEventDescriptorsTest, ThreadsAskingAtOnceGetTheSameNineDescriptors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AskFromThreadsAtOnce(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
