// Driver: what the application's event loop does, for tests, examples and the
// sandbox. Library code never calls it.
//
// The clock starts virtual at 0 ms: it moves only when a driver advances it,
// so a test plays time exactly and never sleeps. Examples switch to the real
// clock, on which RunFor waits for real.
//
//   ZelHostApplication::ProcessPendingWork();   // deferred calls, delayed destructions
//   ZelHostApplication::AdvanceClock(149);      // a 150 ms time-out has not run
//   ZelHostApplication::AdvanceClock(1);        // now it has
#pragma once

#include <cstdint>

#include "ZelHostCommands.h"

class ZelHostApplication {
 public:
  // Runs the deferred calls pending when it starts, in the order they were
  // made (those made meanwhile wait for the next time), then ends the
  // commands whose delayed destruction was requested. Returns the number of
  // calls made.
  static int ProcessPendingWork();
  // Virtual clock only: moves the clock forward by ms, running each time-out
  // that falls due, in time order, with the clock at its time (a time-out
  // added meanwhile runs too if it falls due before the end). Returns the
  // number of time-outs run; -1, doing nothing, on the real clock or for a
  // negative ms.
  static int AdvanceClock(int ms);
  // One stretch of the event loop: processes the pending work, then lets ms
  // go by (virtually, or waiting on the real clock), running each time-out
  // when it falls due and processing the pending work after it.
  static void RunFor(int ms);
  // The session clock in milliseconds.
  static std::int64_t Now();
  // Switches the clock; it goes on from the time it shows.
  static void UseRealClock();
  static void UseVirtualClock();
  static bool IsClockVirtual();
  // Ends the session's later work: pending calls and time-outs are dropped
  // without being made (releasing what they hold), delayed destructions are
  // carried out, and the clock is virtual at 0 again. The session calls it
  // when it ends.
  static void EndSession();
};
