// What the application's event loop does: runs the later work on the session clock.
#include "ZelHostCommandsDrivers.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "ZelHostCommandsWork.h"

using ZelHostWork::Drop;
using ZelHostWork::PendingCall;
using ZelHostWork::Run;
using ZelHostWork::SteadyClock;

int ZelHostApplication::ProcessPendingWork() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  // Only what was pending at the start: a call that asks for another one
  // gets it at the next processing, so the loop always ends.
  const int lastId = work.lastId;
  int made = 0;
  while (!work.deferred.empty() && work.deferred.front().id <= lastId) {
    if (Run(work.Take(work.deferred, 0))) ++made;
  }
  std::vector<ZelOmxSR<ZelCommand>> doomed;
  doomed.swap(work.doomed);
  for (ZelOmxSR<ZelCommand>& command : doomed) command.Reset();
  return made;
}

int ZelHostApplication::AdvanceClock(int ms) {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (!work.virtualClock || ms < 0) return -1;
  const std::int64_t end = work.virtualNow + ms;
  int ran = 0;
  for (int next = work.NextDue(end); next >= 0; next = work.NextDue(end)) {
    PendingCall call = work.Take(work.timeOuts, next);
    work.virtualNow = std::max(work.virtualNow, call.due);
    if (Run(std::move(call))) ++ran;
  }
  work.virtualNow = end;
  return ran;
}

void ZelHostApplication::RunFor(int ms) {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  ProcessPendingWork();
  const std::int64_t end = work.Now() + std::max(ms, 0);
  auto waitUntil = [&work](std::int64_t when) {
    if (work.virtualClock) {
      work.virtualNow = std::max(work.virtualNow, when);
    } else {
      std::int64_t left = when - work.Now();
      if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(left));
    }
  };
  for (int next = work.NextDue(end); next >= 0; next = work.NextDue(end)) {
    waitUntil(work.timeOuts[static_cast<std::size_t>(next)].due);
    // The wait may have let another time-out fall due first (real clock):
    // take whichever is earliest now.
    next = work.NextDue(work.Now());
    if (next < 0) continue;
    Run(work.Take(work.timeOuts, next));
    ProcessPendingWork();
  }
  waitUntil(end);
}

std::int64_t ZelHostApplication::Now() { return ZelApplication::MainApplication()->_work->Now(); }

void ZelHostApplication::UseRealClock() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (!work.virtualClock) return;
  work.realBase = work.virtualNow;
  work.realStart = SteadyClock::now();
  work.virtualClock = false;
}

void ZelHostApplication::UseVirtualClock() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  if (work.virtualClock) return;
  work.virtualNow = work.Now();
  work.virtualClock = true;
}

bool ZelHostApplication::IsClockVirtual() { return ZelApplication::MainApplication()->_work->virtualClock; }

void ZelHostApplication::EndSession() {
  ZelApplication::Work& work = *ZelApplication::MainApplication()->_work;
  // What is released may be the last reference of an object whose destructor
  // removes or adds work, or ends another command: empty the queues first,
  // release afterwards, and go again until nothing is left.
  for (int round = 0; round < 100; ++round) {
    std::vector<PendingCall> deferred;
    std::vector<PendingCall> timeOuts;
    std::vector<ZelOmxSR<ZelCommand>> doomed;
    deferred.swap(work.deferred);
    timeOuts.swap(work.timeOuts);
    doomed.swap(work.doomed);
    if (deferred.empty() && timeOuts.empty() && doomed.empty()) break;
    for (PendingCall& call : deferred) Drop(call);
    for (PendingCall& call : timeOuts) Drop(call);
    for (ZelOmxSR<ZelCommand>& command : doomed) command.Reset();
  }
  work.virtualClock = true;
  work.virtualNow = 0;
}
