/*
 * Checks deferred calls, time-outs and delayed destruction against a clock the tests move by hand.
 * A test queues work through the ZelApplication interface, then lets it run with
 * ProcessPendingWork, AdvanceClock or RunFor; the Record callback writes down what ran and when,
 * and may run a test's own step from inside the call. The queue and clock belong to the process
 * and Record finds its fixture through globals, so the fixture ends the session before and after
 * each test. Reference counts and weak references show what pending work keeps alive.
 */
#include <functional>
#include <string>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostTesting.h"

namespace {

// One call as Record saw it. The pointers are plain copies that hold no reference, so compare them
// but don't follow them: the command may be gone by then.
struct Made {
  ZelCommand* command;
  int id;
  ZelBaseUnknown* data;
  std::int64_t at;  // the clock during the call
};

// Record is handed over as a bare function and is given no fixture, so SetUp points these globals
// at the members of the running test.
std::vector<Made>* g_made = nullptr;
// Run by Record after writing the call down; may add or remove work.
std::function<void(ZelCommand*, int)>* g_then = nullptr;

void Record(ZelCommand* command, int id, ZelBaseUnknown* data) {
  // The entry is written before the test's own step runs, so calls are listed in the order they
  // started.
  g_made->push_back({command, id, data, ZelHostApplication::Now()});
  if (g_then && *g_then) {
    // Several tests set then to null from inside it. Without the copy, that would destroy the
    // running lambda together with its captures.
    std::function<void(ZelCommand*, int)> run = *g_then;  // it may replace itself
    run(command, id);
  }
}

// GetComponent hands out a reference when the component still exists. It is released at once so
// that asking doesn't keep the component alive; afterwards only the pointer's value is tested.
bool IsAlive(ZelSysWeakRef* weak) {
  ZelBaseUnknown* alive = weak->GetComponent();
  if (alive) alive->Release();
  return alive != nullptr;
}

// A command and a client data object to make calls with, on a virtual clock
// at 0; whatever a test leaves pending is dropped when it ends.
class ApplicationClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starting from an ended session puts the clock at virtual 0, whatever an earlier test left
    // behind.
    ZelHostApplication::EndSession();
    g_made = &made;
    g_then = &then;
    command = new ZelCommand(nullptr, "target");
    data = new ZelNotification;
  }
  void TearDown() override {
    // Pending work goes first, while the globals and the objects it refers to are still valid. The
    // command may be null here, since one test releases it itself.
    ZelHostApplication::EndSession();
    if (command) command->Release();
    data->Release();
    g_made = nullptr;
    g_then = nullptr;
  }
  // Queues a Record call that carries data, for the fixture's command unless another is given. A
  // null target therefore means the default, so the test of a call without a command uses
  // Subscribe directly.
  int Defer(ZelCommand* target = nullptr) {
    int id = -1;
    EXPECT_EQ(app->Subscribe(ZelApplication::DeferredCall, target ? target : command, data, &Record, id), S_OK);
    return id;
  }
  // The delay is in milliseconds, counted from the clock's present time.
  int TimeOut(int delay, ZelCommand* target = nullptr) {
    int id = -1;
    EXPECT_EQ(app->AddTimeOut(delay, target ? target : command, data, &Record, id), S_OK);
    return id;
  }

  ZelApplication* app = ZelApplication::MainApplication();
  std::vector<Made> made;
  std::function<void(ZelCommand*, int)> then;
  ZelCommand* command = nullptr;
  ZelBaseUnknown* data = nullptr;
};

// ---------------------------------------------------------------- deferred calls

TEST_F(ApplicationClockTest, DeferredCallRunsOnceAtTheNextProcessingOfPendingWork) {
  int id = Defer();
  EXPECT_GT(id, 0);
  // One reference is the fixture's own, the other belongs to the pending call; the count is back
  // at 1 once the call has run.
  EXPECT_EQ(ZelHostRefCount(data), 2u);    // held while pending
  ZelHostApplication::AdvanceClock(1000);  // time alone runs no pending work
  EXPECT_TRUE(made.empty());

  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].command, command);
  EXPECT_EQ(made[0].id, id);
  EXPECT_EQ(made[0].data, data);
  EXPECT_EQ(ZelHostRefCount(data), 1u);

  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);  // once only
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(app->RemoveSubscribe(ZelApplication::DeferredCall, id), S_FALSE);  // harmless afterwards
}

TEST_F(ApplicationClockTest, RemoveSubscribeCancelsOnlyThatCall) {
  int first = Defer();
  int second = Defer();
  ZelCommand* other = new ZelCommand;
  // A command passed here narrows the match: the id is right but the call belongs to another
  // command, so nothing is removed. A null command, or none, matches by id alone.
  EXPECT_EQ(app->RemoveSubscribe(ZelApplication::DeferredCall, first, other), S_FALSE);  // not other's
  EXPECT_EQ(app->RemoveSubscribe(1, first), E_INVALIDARG);
  EXPECT_EQ(app->RemoveSubscribe(ZelApplication::DeferredCall, first, nullptr), S_OK);
  EXPECT_EQ(app->RemoveSubscribe(ZelApplication::DeferredCall, first), S_FALSE);
  ZelHostApplication::ProcessPendingWork();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].id, second);
  EXPECT_EQ(ZelHostRefCount(data), 1u);  // the cancelled call let go of it too
  other->Release();
}

TEST_F(ApplicationClockTest, SubscribeRefusesOtherKindsAndNullCallbacks) {
  int id = -1;
  // The id is set to 0 even on refusal, overwriting the -1. Real ids are above 0, so 0 can't be
  // mistaken for a call.
  EXPECT_EQ(app->Subscribe(1, command, data, &Record, id), E_INVALIDARG);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(app->Subscribe(ZelApplication::DeferredCall, command, data, nullptr, id), E_INVALIDARG);
  EXPECT_EQ(app->AddTimeOut(-1, command, data, &Record, id), E_INVALIDARG);
  EXPECT_EQ(app->AddTimeOut(10, command, data, nullptr, id), E_INVALIDARG);
  // None of the refused requests kept a reference to the data.
  EXPECT_EQ(ZelHostRefCount(data), 1u);
}

TEST_F(ApplicationClockTest, CallMadeDuringProcessingWaitsForTheNextProcessing) {
  int later = 0;
  then = [&](ZelCommand*, int) {
    // Clearing then first makes the second recorded call a plain one; otherwise each call would
    // queue another.
    then = nullptr;
    app->Subscribe(ZelApplication::DeferredCall, command, nullptr, &Record, later);
  };
  Defer();
  // The result is 1 because the pass covers only what was queued when it began. The call added
  // meanwhile is left for the second pass.
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 1);
  ASSERT_GT(later, 0);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 1);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].id, later);
}

TEST_F(ApplicationClockTest, CallRemovedByAnEarlierCallOfTheSamePassDoesNotRun) {
  Defer();
  int second = Defer();
  // Both calls are queued when the pass starts, so the pass has to notice the removal before it
  // reaches the second one. The returned count leaves out the removed call.
  then = [&](ZelCommand*, int) { app->RemoveSubscribe(ZelApplication::DeferredCall, second); };
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 1);
  EXPECT_EQ(made.size(), 1u);
}

// ---------------------------------------------------------------- time-outs

TEST_F(ApplicationClockTest, TimeOutRunsWhenTheClockReachesItsTimeAndNotAMillisecondBefore) {
  int id = TimeOut(150);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(149), 0);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);  // not pending work
  EXPECT_EQ(ZelHostApplication::AdvanceClock(1), 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].id, id);
  EXPECT_EQ(made[0].at, 150);
  EXPECT_EQ(made[0].command, command);
  EXPECT_EQ(made[0].data, data);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(1000), 0);  // once only
  EXPECT_EQ(ZelHostRefCount(data), 1u);
}

TEST_F(ApplicationClockTest, TimeOutsRunInTimeOrderEachAtItsOwnTime) {
  // Starting at 5 separates due times from delays: a delay of 30 falls due at 35. Equal delays
  // keep the order in which they were added, and a delay of 0 is due at 5, before the clock moves.
  ZelHostApplication::AdvanceClock(5);
  int thirty = TimeOut(30);
  int tenFirst = TimeOut(10);
  int twenty = TimeOut(20);
  int tenSecond = TimeOut(10);
  int zero = TimeOut(0);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(100), 5);
  ASSERT_EQ(made.size(), 5u);
  const int ids[] = {zero, tenFirst, tenSecond, twenty, thirty};
  const std::int64_t at[] = {5, 15, 15, 25, 35};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(made[i].id, ids[i]) << i;
    EXPECT_EQ(made[i].at, at[i]) << i;
  }
  // After the last call at 35 the clock still goes on to the full 5 + 100.
  EXPECT_EQ(ZelHostApplication::Now(), 105);
}

TEST_F(ApplicationClockTest, TimeOutAddedByATimeOutRunsInTheSameAdvanceWhenItFallsDue) {
  int inside = 0;
  int outside = 0;
  // Both delays count from 10, the time shown during the call, and not from 100, where the advance
  // ends. The one due at 30 thus still runs in this advance, and the one due at 210 stays pending.
  then = [&](ZelCommand*, int) {
    then = nullptr;
    app->AddTimeOut(20, command, nullptr, &Record, inside);    // due at 30
    app->AddTimeOut(200, command, nullptr, &Record, outside);  // due at 210
  };
  TimeOut(10);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(100), 2);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1].id, inside);
  EXPECT_EQ(made[1].at, 30);
}

TEST_F(ApplicationClockTest, RemoveTimeOutCancelsIt) {
  int id = TimeOut(150);
  // The delay is part of the match along with the id, and so is the command when one is given.
  EXPECT_EQ(app->RemoveTimeOut(100, id), S_FALSE);  // not the delay it was added with
  ZelCommand* other = new ZelCommand;
  EXPECT_EQ(app->RemoveTimeOut(150, id, other), S_FALSE);
  other->Release();
  EXPECT_EQ(app->RemoveTimeOut(150, id, nullptr), S_OK);
  EXPECT_EQ(app->RemoveTimeOut(150, id, nullptr), S_FALSE);
  EXPECT_EQ(ZelHostRefCount(data), 1u);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(1000), 0);
  EXPECT_TRUE(made.empty());
}

// ---------------------------------------------------------------- targets

TEST_F(ApplicationClockTest, CallsOfADestroyedCommandNeverRun) {
  ZelCommand* doomed = new ZelCommand(nullptr, "doomed");
  Defer(doomed);
  TimeOut(50, doomed);
  TimeOut(50);  // the test's own command: still runs
  // Pending calls hold their data but not their command, so this is the last reference and the
  // command is destroyed with both calls still queued.
  doomed->Release();
  EXPECT_EQ(ZelHostApplication::ProcessPendingWork(), 0);
  EXPECT_EQ(ZelHostApplication::AdvanceClock(50), 1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].command, command);
  EXPECT_EQ(ZelHostRefCount(data), 1u);  // dropped calls let go of their data
}

TEST_F(ApplicationClockTest, CommandStaysAliveForTheCallThatReleasesIt) {
  ZelSysWeakRef* weak = command->GetComponentWeakRef();
  std::string nameAfterRelease;
  // The application holds its own reference while the call runs, so target is still usable after
  // the release. Setting command to null keeps TearDown from releasing it again.
  then = [&](ZelCommand* target, int) {
    command->Release();  // the last outside reference
    command = nullptr;
    nameAfterRelease = target->GetName().ConvertToChar();
  };
  TimeOut(10);
  ZelHostApplication::AdvanceClock(10);
  EXPECT_EQ(nameAfterRelease, "target");
  EXPECT_FALSE(IsAlive(weak));  // gone once the call returned
  weak->Release();
}

TEST_F(ApplicationClockTest, CallWithoutCommandRuns) {
  int id = 0;
  ASSERT_EQ(app->Subscribe(ZelApplication::DeferredCall, nullptr, nullptr, &Record, id), S_OK);
  ZelHostApplication::ProcessPendingWork();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].command, nullptr);
  EXPECT_EQ(made[0].data, nullptr);
}

TEST_F(ApplicationClockTest, DelayedDestructionHappensAtTheNextProcessing) {
  ZelCommand* flag = new ZelCommand(nullptr, "flag");
  ZelSysWeakRef* weak = flag->GetComponentWeakRef();
  // The request takes over the caller's reference, so there is no Release of flag in this test.
  // The object lives until the next processing.
  flag->RequestDelayedDestruction();  // hands over our reference
  flag->RequestDelayedDestruction();  // a second request changes nothing
  EXPECT_TRUE(IsAlive(weak));
  ZelHostApplication::ProcessPendingWork();
  EXPECT_FALSE(IsAlive(weak));
  weak->Release();
}

// ---------------------------------------------------------------- event loop and session

TEST_F(ApplicationClockTest, RunForProcessesPendingWorkAroundEachTimeOut) {
  int deferredByTimeOut = 0;
  then = [&](ZelCommand*, int) {
    then = nullptr;
    app->Subscribe(ZelApplication::DeferredCall, command, nullptr, &Record, deferredByTimeOut);
  };
  // The time-out is added before the deferred call, yet runs after it: pending work is processed
  // at 0, the clock goes to 40 for the time-out, the call queued there runs at 40, and the clock
  // then goes on to 100.
  int timeOut = TimeOut(40);
  int deferred = Defer();
  ZelHostApplication::RunFor(100);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].id, deferred);
  EXPECT_EQ(made[0].at, 0);
  EXPECT_EQ(made[1].id, timeOut);
  EXPECT_EQ(made[2].id, deferredByTimeOut);
  EXPECT_EQ(made[2].at, 40);
  EXPECT_EQ(ZelHostApplication::Now(), 100);
}

TEST_F(ApplicationClockTest, RealClockIsNotAdvancedByHand) {
  ZelHostApplication::AdvanceClock(500);
  ZelHostApplication::UseRealClock();
  EXPECT_FALSE(ZelHostApplication::IsClockVirtual());
  // The -1 tells a refused advance from one that ran nothing, which gives 0.
  EXPECT_EQ(ZelHostApplication::AdvanceClock(10), -1);
  std::int64_t start = ZelHostApplication::Now();
  EXPECT_GE(start, 500);  // goes on from the time it showed
  TimeOut(0);
  ZelHostApplication::RunFor(0);  // due now: runs without waiting
  EXPECT_EQ(made.size(), 1u);
  EXPECT_GE(ZelHostApplication::Now(), start);
  ZelHostApplication::UseVirtualClock();
  EXPECT_TRUE(ZelHostApplication::IsClockVirtual());
  // Going back to the virtual clock keeps the time reached; only EndSession sets it to 0. The real
  // clock may have moved on, hence no exact value.
  EXPECT_GE(ZelHostApplication::Now(), start);
}

TEST_F(ApplicationClockTest, EndSessionDropsPendingWorkAndResetsTheClock) {
  ZelCommand* flag = new ZelCommand;
  ZelSysWeakRef* weak = flag->GetComponentWeakRef();
  // The reference now belongs to the pending request, so EndSession has to carry out this
  // destruction and not merely forget it. The weak reference below shows that it does.
  flag->RequestDelayedDestruction();
  Defer();
  TimeOut(10);
  // The clock stops at 5, short of the time-out at 10, so both calls are still pending when the
  // session ends.
  ZelHostApplication::AdvanceClock(5);
  ZelHostApplication::UseRealClock();
  ZelHostApplication::EndSession();
  EXPECT_EQ(ZelHostRefCount(data), 1u);
  EXPECT_FALSE(IsAlive(weak));
  EXPECT_TRUE(ZelHostApplication::IsClockVirtual());
  EXPECT_EQ(ZelHostApplication::Now(), 0);
  ZelHostApplication::ProcessPendingWork();
  // This passes the old due time of 10, so a time-out that had outlived the session would show up
  // in made.
  ZelHostApplication::AdvanceClock(100);
  EXPECT_TRUE(made.empty());
  weak->Release();
}

}  // namespace
